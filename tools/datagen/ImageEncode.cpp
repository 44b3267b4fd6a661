// The one home of the image writer's implementation.
#include "tools/datagen/ImageEncode.h"

#include "tools/datagen/Canvas.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace datagen {

namespace {
// Encodes RGBA pixels to PNG or JPEG bytes in memory by giving stb a callback that appends each
// chunk it emits to the caller's vector, so the pieces build up in order until the function
// returns them.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    // The row stride is width * 4 bytes, so the caller's rows must be tightly packed.
    stbi_write_png_to_func(Append, &out, width, height, 4, rgba, width * 4);
    return out;
}

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
    return EncodePng(canvas.Width(), canvas.Height(), canvas.Pixels().data());
}

std::vector<uint8_t> EncodeJpg(const Canvas& canvas, int quality) {
    std::vector<uint8_t> rgb(size_t(canvas.Width()) * canvas.Height() * 3);
    const std::vector<uint8_t>& px = canvas.Pixels();
    // Each colour is scaled by its alpha, which is what blending over black comes to: 200 at alpha
    // 128 gives 200 * 128 / 255 = 100. The product is computed as int, so it cannot wrap at 255.
    for (size_t i = 0, n = size_t(canvas.Width()) * canvas.Height(); i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = uint8_t(px[i * 4 + c] * px[i * 4 + 3] / 255);
    std::vector<uint8_t> out;
    stbi_write_jpg_to_func(Append, &out, canvas.Width(), canvas.Height(), 3, rgb.data(), quality);
    return out;
}

}  // namespace datagen
