// PNG files of RGBA pixels (rows top to bottom): the golden frames of the
// pixel tests and the developer tool's renders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// False when the file is missing or not an image.
bool LoadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace platform
