/*
 * Saves and loads 8-bit RGBA images through the stb libraries.
 */
#include "platform/PngFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace platform {

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // The writer reads width * height * 4 bytes, so a shorter buffer is refused; 2 x 2 needs 16.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

bool LoadPng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) return false;
    // Four channels were requested, so an RGB file also arrives with 4 bytes per pixel.
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace platform
