/*
 * Converts between RGBA pixels and uncompressed 32-bit DDS files. The encoder writes one fixed
 * layout, while the decoder takes the channel masks from the header and so reads other orders too.
 * Decoding makes its checks before it touches the outputs, so a failure changes nothing but the
 * error text.
 */
#include "engine/DdsImage.h"

#include <cstring>

namespace {

constexpr uint32_t kFlagsCaps = 0x1, kFlagsHeight = 0x2, kFlagsWidth = 0x4, kFlagsPitch = 0x8,
                   kFlagsPixelFormat = 0x1000;
constexpr uint32_t kPixelAlpha = 0x1, kPixelFourCc = 0x4, kPixelRgb = 0x40;
constexpr uint32_t kCapsTexture = 0x1000;

void Put32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Each byte is widened before its shift; as a plain int, a top byte of 128 or more would be
// shifted into the sign bit.
uint32_t Get32(const uint8_t* bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The channel a mask selects, as 0..255 (masks of fewer than 8 bits are widened).
uint8_t Channel(uint32_t pixel, uint32_t mask) {
    // No mask means no such channel and gives full intensity, which makes an image without alpha
    // opaque.
    if (!mask) return 255;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    // With mask 0x7C00 the shift is 10 and max is 31, so a stored 16 becomes 16 * 255 / 31 = 131.
    // The 64-bit product keeps masks wider than 24 bits from overflowing.
    const uint64_t max = mask >> shift;
    return static_cast<uint8_t>(static_cast<uint64_t>((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

std::vector<uint8_t> EncodeDds(int width, int height, const uint8_t* rgba) {
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> out(kDdsHeaderSize + pixels * 4, 0);
    std::memcpy(out.data(), "DDS ", 4);
    Put32(out, 4, 124);
    Put32(out, 8, kFlagsCaps | kFlagsHeight | kFlagsWidth | kFlagsPitch | kFlagsPixelFormat);
    Put32(out, 12, static_cast<uint32_t>(height));
    Put32(out, 16, static_cast<uint32_t>(width));
    Put32(out, 20, static_cast<uint32_t>(width) * 4);
    Put32(out, 76, 32);  // pixel format size
    Put32(out, 80, kPixelRgb | kPixelAlpha);
    Put32(out, 88, 32);
    // The masks apply to the pixel read as a little-endian number, so blue, the lowest byte, comes
    // first in memory; the loop below swaps red and blue to match.
    Put32(out, 92, 0x00FF0000);
    Put32(out, 96, 0x0000FF00);
    Put32(out, 100, 0x000000FF);
    Put32(out, 104, 0xFF000000);
    Put32(out, 108, kCapsTexture);
    uint8_t* dst = out.data() + kDdsHeaderSize;
    for (size_t i = 0; i < pixels; ++i) {
        dst[4 * i + 0] = rgba[4 * i + 2];
        dst[4 * i + 1] = rgba[4 * i + 1];
        dst[4 * i + 2] = rgba[4 * i + 0];
        dst[4 * i + 3] = rgba[4 * i + 3];
    }
    return out;
}

bool DecodeDds(const uint8_t* bytes, size_t size, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& error) {
    // The size is tested first, which keeps all the header reads inside the data.
    if (size < kDdsHeaderSize || std::memcmp(bytes, "DDS ", 4) != 0 || Get32(bytes, 4) != 124) {
        error = "not a DDS file";
        return false;
    }
    const uint32_t h = Get32(bytes, 12);
    const uint32_t w = Get32(bytes, 16);
    const uint32_t flags = Get32(bytes, 80);
    const uint32_t bits = Get32(bytes, 88);
    if (flags & kPixelFourCc) {
        error = "compressed DDS pixels are not supported";
        return false;
    }
    if (!(flags & kPixelRgb) || bits != 32) {
        error = "only uncompressed 32-bit DDS pixels are supported";
        return false;
    }
    if (w == 0 || h == 0 || w > 16384 || h > 16384) {
        error = "DDS size out of range";
        return false;
    }
    const size_t pixels = static_cast<size_t>(w) * h;
    // The subtraction cannot wrap, since size is known to cover the header by now. Bytes beyond
    // the first image are ignored.
    if (size - kDdsHeaderSize < pixels * 4) {
        error = "DDS file shorter than its pixels";
        return false;
    }
    const uint32_t masks[4] = {Get32(bytes, 92), Get32(bytes, 96), Get32(bytes, 100),
                               (flags & kPixelAlpha) ? Get32(bytes, 104) : 0u};
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    rgba.resize(pixels * 4);
    const uint8_t* src = bytes + kDdsHeaderSize;
    for (size_t i = 0; i < pixels; ++i) {
        const uint32_t pixel = Get32(src, 4 * i);
        for (int c = 0; c < 4; ++c) rgba[4 * i + c] = Channel(pixel, masks[c]);
    }
    return true;
}
