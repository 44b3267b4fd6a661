// Decodes the PNG and JPEG files of the texture pack into 8-bit RGBA pixels.
// Called by the TextureManager when it creates a texture and by the developer
// tool when it looks at a sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows top to bottom
};

// False (with a reason) for data that is not a PNG or JPEG this decoder reads, or
// an image larger than 8192 pixels on a side.
bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error);

// Width and height from the file's header without decoding the pixels; false for
// data the decoder would refuse by its header.
bool ReadImageSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height, std::string& error);
