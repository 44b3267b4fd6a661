// The one home of the image decoder's implementation in the game.
#include "engine/ImageDecode.h"

#include <climits>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb_image refuses a wider or taller image, which bounds the decoded pixels at 8192 x 8192 x 4 =
// 268,435,456 bytes.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

bool DecodeImage(const uint8_t* data, size_t size, DecodedImage& out, std::string& error) {
    out = DecodedImage{};
    // stb_image takes the length as an int, so a larger size must be turned away before the cast.
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        error = "empty or oversized image data";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes the library expand each image to RGBA; channels only receives the count
    // stored in the file.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "cannot decode image";
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied into the vector so that the library's own block can be released at
    // once.
    out.pixels.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

// On failure width and height keep the caller's values, unlike DecodeImage, which resets its
// output first.
bool ReadImageSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height, std::string& error) {
    if (!data || size == 0 || size > static_cast<size_t>(INT_MAX)) {
        error = "empty or oversized image data";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        error = reason ? reason : "not an image";
        return false;
    }
    width = w;
    height = h;
    return true;
}
