// The uncompressed DDS pages: each 32-bit channel order decodes to the right
// RGBA, and damaged, compressed or narrower files are refused without reading
// past their end.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/DdsImage.h"

namespace {

// Builds a file in memory: 128 header bytes, then the data exactly as given. The data length is
// not matched to the width and height, which lets the damaged cases ask for more pixels than they
// carry.
std::vector<uint8_t> Dds(int width, int height, uint32_t bits, const uint32_t masks[4], uint32_t flags,
                         const std::vector<uint8_t>& data) {
    std::vector<uint8_t> file(128, 0);
    std::memcpy(file.data(), "DDS ", 4);
    // Copies the four bytes in the machine's own order, which gives the little-endian fields of a
    // DDS file on a little-endian machine.
    auto put = [&file](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    put(4, 124);
    put(12, static_cast<uint32_t>(height));
    put(16, static_cast<uint32_t>(width));
    put(76, 32);
    put(80, masks[3] ? flags | 0x1 : flags);  // alpha pixels flag with an alpha mask
    put(88, bits);
    // The masks go to offsets 92, 96, 100 and 104, in the order red, green, blue, alpha.
    for (int i = 0; i < 4; ++i) put(92 + 4 * static_cast<size_t>(i), masks[i]);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST(DdsImageTest, FormatsDecodeToRgba) {
    struct Case {
        const char* name;
        uint32_t bits;
        uint32_t masks[4];
        std::vector<uint8_t> pixel;
        uint8_t expected[4];
    };
    // A mask selects a byte of the little-endian pixel: 0xff0000 picks the third, so 30 20 10 80
    // gives red 10, green 20, blue 30. With an alpha mask of 0 the stored fourth byte is ignored
    // and the pixel comes out opaque, 0xff.
    const Case cases[] = {
        {"A8R8G8B8",
         32,
         {0xff0000, 0xff00, 0xff, 0xff000000u},
         {0x30, 0x20, 0x10, 0x80},
         {0x10, 0x20, 0x30, 0x80}},
        {"X8R8G8B8", 32, {0xff0000, 0xff00, 0xff, 0}, {0x30, 0x20, 0x10, 0x00}, {0x10, 0x20, 0x30, 0xff}},
        {"A8B8G8R8",
         32,
         {0xff, 0xff00, 0xff0000, 0xff000000u},
         {0x10, 0x20, 0x30, 0x40},
         {0x10, 0x20, 0x30, 0x40}},
    };
    for (const Case& c : cases) {
        const auto file = Dds(1, 1, c.bits, c.masks, 0x40, c.pixel);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        // A failed decode must stop the test here, because the loop below indexes four bytes of
        // rgba.
        ASSERT_TRUE(DecodeDds(file.data(), file.size(), w, h, rgba, error)) << c.name << ": " << error;
        EXPECT_EQ(w, 1);
        EXPECT_EQ(h, 1);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(rgba[static_cast<size_t>(i)], c.expected[i]) << c.name << " " << i;
    }
}

TEST(DdsImageTest, DamagedFilesAreRefused) {
    const uint32_t masks[4] = {0xff0000, 0xff00, 0xff, 0xff000000u};
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    // Apart from its first letter this is a complete 2x2 image with all 16 bytes of data, so only
    // the signature can be the reason to refuse it.
    std::vector<uint8_t> notDds = Dds(2, 2, 32, masks, 0x40, std::vector<uint8_t>(16, 1));
    notDds[0] = 'X';
    // A 4x4 image at 32 bits needs 64 bytes, so 60 is one pixel short. The 16-bit file carries its
    // full two bytes, which leaves the pixel depth as the reason.
    const Case cases[] = {
        {"short data", Dds(4, 4, 32, masks, 0x40, std::vector<uint8_t>(60, 0))},
        {"compressed", Dds(4, 4, 0, masks, 0x4, std::vector<uint8_t>(64, 0))},
        {"16-bit", Dds(1, 1, 16, masks, 0x40, std::vector<uint8_t>(2, 0))},
        {"too large", Dds(9000, 1, 32, masks, 0x40, {})},
        {"zero size", Dds(0, 4, 32, masks, 0x40, {})},
        {"no magic", notDds},
        {"header only", std::vector<uint8_t>(notDds.begin(), notDds.begin() + 60)},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        EXPECT_FALSE(DecodeDds(c.file.data(), c.file.size(), w, h, rgba, error)) << c.name;
        // Returning false is not enough; the caller must also get a reason to report.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
