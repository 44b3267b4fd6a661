// Uncompressed 32-bit DDS images, the format of the font pages: written by the
// data generator's font module and read back into RGBA by whoever uploads or
// checks a page (the device textures, the tests, the developer tool).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr size_t kDdsHeaderSize = 128;  // "DDS " and the 124-byte header

// The image as a DDS file: 32 bits a pixel, stored B, G, R, A (masks
// 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000), rows top to bottom.
// rgba holds width x height x 4 bytes, R, G, B, A.
std::vector<uint8_t> EncodeDds(int width, int height, const uint8_t* rgba);

// Decodes a DDS file of uncompressed 32-bit pixels (any channel order the
// masks describe, with or without alpha) into RGBA rows top to bottom. False,
// with a reason in error, for anything else: a short or damaged header, a
// compressed format, sizes that the data does not cover.
bool DecodeDds(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error);
