/*
 * Checks the path from a text font description to glyphs on a texture page: parsing the
 * description, finding glyphs by character, decoding the page image and choosing cells of a fixed
 * grid. The parser tests join header lines and generated glyph lines into one string and damage it
 * in chosen places. The generated-font test loads the real data through TextRenderer and
 * TextureManager and compares both sides, so the data folders must be set before the load calls.
 * The image test encodes a tiny picture, decodes it and then spoils single header fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/DdsImage.h"
#include "engine/FontGlyphTable.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"

namespace {

// Values are taken by their position and not by their key, so the number of pairs on this line
// matters as much as their content.
const char* kInfo =
    "info face=\"T\" size=32 bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
    "padding=1,1,1,1 "
    "spacing=1,1 outline=1\n";
const char* kCommon =
    "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 "
    "blueChnl=0\npage id=0 file=\"t_0.dds\"\n";

// Id, x and advance vary while the other fields stay fixed, so tests can expect y 2, width 10,
// height 20 and offsets 1 and 3 for each glyph built here.
std::string Char(int id, int x, int advance) {
    return "char id=" + std::to_string(id) + " x=" + std::to_string(x) +
           " y=2 width=10 height=20 xoffset=1 yoffset=3 xadvance=" + std::to_string(advance) +
           " page=0 chnl=15\n";
}

bool Parse(FontGlyphTable& table, const std::string& text, std::string& error) {
    // The size leaves out the terminating zero, so the parser has to stop by length; texts cut off
    // in the middle of a line depend on this.
    return table.Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
}

TEST(FontGlyphTableTest, ReadsHeaderAndGlyphsByPosition) {
    FontGlyphTable table;
    std::string error;
    ASSERT_TRUE(Parse(
        table, std::string(kInfo) + kCommon + "chars count=2\n" + Char(65, 5, 12) + Char(66, 20, 14), error));
    EXPECT_EQ(table.lineHeight, 40);
    EXPECT_EQ(table.scaleW, 256);
    EXPECT_EQ(table.scaleH, 128);
    EXPECT_EQ(table.pages, 1);
    ASSERT_EQ(table.count, 2);
    // 'B' is 66, the second glyph line, so x 20 and advance 14 are expected rather than the 5 and
    // 12 of 'A'.
    const FontGlyph* b = table.Find('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 20);
    EXPECT_EQ(b->y, 2);
    EXPECT_EQ(b->width, 10);
    EXPECT_EQ(b->height, 20);
    EXPECT_EQ(b->xoffset, 1);
    EXPECT_EQ(b->yoffset, 3);
    EXPECT_EQ(b->xadvance, 14);
    EXPECT_EQ(table.Find('C'), nullptr);
}

TEST(FontGlyphTableTest, TheFirstOfTwoEqualIdsIsUsed) {
    FontGlyphTable table;
    std::string error;
    ASSERT_TRUE(Parse(
        table, std::string(kInfo) + kCommon + "chars count=2\n" + Char(65, 5, 12) + Char(65, 50, 99), error));
    // Both lines carry id 65; an advance of 99 would mean that the later one had replaced the
    // first.
    EXPECT_EQ(table.Find('A')->xadvance, 12);
}

TEST(FontGlyphTableTest, AnInfoLineOneKeyShortShiftsEveryValue) {
    std::string info = kInfo;
    // The ten characters are the space and "outline=1". With one value fewer ahead of it, each
    // header field takes its right neighbour: line height gets base 30, page width gets 128 and
    // page height gets the page count 1.
    info.erase(info.find(" outline=1"), 10);
    FontGlyphTable table;
    std::string error;
    // packed=1 so that the shifted page count still names one page.
    std::string common = kCommon;
    common.replace(common.find("packed=0"), 8, "packed=1");
    ASSERT_TRUE(Parse(table, info + common + "chars count=1\n" + Char(65, 5, 12), error)) << error;
    EXPECT_EQ(table.lineHeight, 30) << "the line height comes from the base value";
    EXPECT_EQ(table.scaleW, 128);
    EXPECT_EQ(table.scaleH, 1);
    EXPECT_EQ(table.count, 1);
}

// The ok field is the expected return value of Parse and glyphs the expected table count
// afterwards, which is 0 for the refused rows. The why text names the row in a failure message.
struct DamagedCase {
    std::string text;
    bool ok;
    int glyphs;
    const char* why;
};

TEST(FontGlyphTableTest, DamagedDescriptionsAreRefusedOrCutSafely) {
    const std::string header = std::string(kInfo) + kCommon;
    // Damage in the header or in the glyph count refuses the whole description, while a glyph list
    // that ends early keeps its complete glyphs. A count of 3 followed by one glyph line gives 1,
    // and a second glyph cut off after y is dropped as a whole.
    const std::vector<DamagedCase> cases = {
        {"", false, 0, "an empty file"},
        {std::string(kInfo), false, 0, "a file ending inside the common line"},
        {std::string(kInfo) + "common lineHeight=40 base=30 scaleW=0 scaleH=128 pages=1 packed=0 alphaChnl=0 "
                              "redChnl=0 greenChnl=0 blueChnl=0\n",
         false, 0, "a page width of zero"},
        {std::string(kInfo) +
             "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=-3 packed=0 alphaChnl=0 "
             "redChnl=0 greenChnl=0 blueChnl=0\n",
         false, 0, "a negative page count"},
        {std::string(kInfo) + "common lineHeight=40 base=30 scaleW=256 scaleH=128 pages=99999999 packed=0 "
                              "alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n",
         false, 0, "a page count past any file"},
        {header, false, 0, "no chars count"},
        {header + "chars count=-5\n", false, 0, "a negative glyph count"},
        {header + "chars count=3\n" + Char(65, 5, 12), true, 1, "fewer glyphs than counted"},
        {header + "chars count=2\n" + Char(65, 5, 12) + "char id=66 x=1 y=2", true, 1, "a glyph cut off"},
        {header + "chars count=99999999999\n" + Char(65, 5, 12), true, 1, "an enormous count"},
    };
    for (const DamagedCase& c : cases) {
        FontGlyphTable table;
        std::string error;
        EXPECT_EQ(Parse(table, c.text, error), c.ok) << c.why;
        EXPECT_EQ(table.count, c.glyphs) << c.why;
        // The count and the vector must agree, since users of the table may loop over either; a
        // half-read glyph must not stay in the vector.
        EXPECT_EQ(static_cast<int>(table.glyphs.size()), table.count) << c.why;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.why;
        }
    }
}

TEST(FontGlyphTableTest, MoreThanTheTableHoldsKeepsTheFirstGlyphs) {
    // 8200 is eight more than the limit of 8192. The ids all differ, so a shorter table can come
    // from the limit alone and not from merged duplicates.
    std::string text = std::string(kInfo) + kCommon + "chars count=8200\n";
    for (int i = 0; i < 8200; ++i) text += Char(i, 0, 10);
    FontGlyphTable table;
    std::string error;
    ASSERT_TRUE(Parse(table, text, error));
    EXPECT_EQ(table.count, kMaxFontGlyphs);
    // Parse succeeds here and still fills the error text, so a caller must judge by the return
    // value and not by whether the text is empty.
    EXPECT_NE(error.find("8192"), std::string::npos) << error;
}

// Stream buffer iterators copy raw bytes without skipping white space. A file that cannot be
// opened gives an empty vector and no error, so callers have to check that they got data.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The generated fonts, through the game's own reader: every character the
// string files use has a glyph inside the page, and the page holds it.
TEST(GeneratedFontsTest, EveryFontCoversTheTextsAndFitsItsPage) {
    std::set<int> used;
    for (const char* file : {"strings", "french", "italian", "german", "spanish"})
        for (uint8_t byte : ReadBytes(std::string(TARVOXEN_DATA_DIR) + "/Localization/" + file + ".pct"))
            if (byte >= 32) used.insert(byte);
    // If the text files were missing the set would be empty and the glyph loop below would check
    // nothing, so a minimum number of different characters is required first.
    ASSERT_GT(used.size(), 80u);
    used.erase('@');  // markup, never drawn as a glyph
    used.erase('*');
    used.erase('#');
    // The quote is checked even when no text contains it.
    used.insert('"');

    // Width and height of the page expected for each font slot, in slot order.
    const int pageSizes[3][2] = {{512, 512}, {512, 256}, {512, 512}};
    TextRenderer renderer;
    renderer.dataFolder = TARVOXEN_DATA_DIR;
    renderer.LoadFonts();
    TextureManager pack;
    pack.dataFolder = TARVOXEN_DATA_DIR;
    pack.LoadPack();
    for (int slot = 0; slot < 3; ++slot) {
        SCOPED_TRACE(kFontSlotFiles[slot].description);
        const FontGlyphTable& table = renderer.glyphTables[slot];
        EXPECT_EQ(table.scaleW, pageSizes[slot][0]);
        EXPECT_EQ(table.scaleH, pageSizes[slot][1]);
        EXPECT_EQ(table.pages, 1);
        EXPECT_GT(table.lineHeight, 30);
        EXPECT_EQ(renderer.fonts[slot]->yOffset, table.lineHeight);
        // Bytes were collected as unsigned values, so accented letters above 127 are looked up as
        // positive ids.
        for (int c : used) EXPECT_NE(table.Find(c), nullptr) << "character " << c;

        // The page is in the pack, in the group the start-up loads.
        std::string page = kFontSlotFiles[slot].description;
        // The four characters of the extension become the suffix of page 0, so "x.fnt" gives
        // "x_0.dds". One name is enough because the table has a single page.
        page.replace(page.find(".fnt"), 4, "_0.dds");
        const PackEntry* entry = pack.FindPackEntry(page.c_str());
        ASSERT_NE(entry, nullptr) << page;
        EXPECT_STREQ(entry->group, "FONTS");
        // The entry's offset counts bytes from the start of packData, and the copy is the image
        // file exactly as DecodeDds expects it.
        const std::vector<uint8_t> bytes(pack.packData.begin() + entry->offset,
                                         pack.packData.begin() + entry->offset + entry->size);
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        std::string error;
        ASSERT_TRUE(DecodeDds(bytes.data(), bytes.size(), width, height, rgba, error)) << error;
        EXPECT_EQ(width, table.scaleW);
        EXPECT_EQ(height, table.scaleH);
        for (const FontGlyph& g : table.glyphs) {
            EXPECT_GE(g.x, 0);
            EXPECT_GE(g.y, 0);
            // The right edge is exclusive, so x + width may equal the page width; one more would
            // sample outside the page.
            EXPECT_LE(g.x + g.width, width) << g.id;
            EXPECT_LE(g.y + g.height, height) << g.id;
        }
        // The letter A is on the page: a white fill, and for the outlined fonts a dark rim.
        const FontGlyph* a = table.Find('A');
        ASSERT_NE(a, nullptr);
        int fill = 0, rim = 0;
        for (int y = a->y; y < a->y + a->height; ++y)
            for (int x = a->x; x < a->x + a->width; ++x) {
                // Four bytes per pixel, row by row: on a page 512 wide, x 3 and y 2 start at (2 *
                // 512 + 3) * 4 = 4108. Byte 0 is red and byte 3 is alpha.
                const uint8_t* t = &rgba[static_cast<size_t>((y * width + x) * 4)];
                // Soft edge pixels with middle values count as neither fill nor rim.
                if (t[3] > 200 && t[0] > 200) ++fill;
                if (t[3] > 200 && t[0] < 50) ++rim;
            }
        EXPECT_GT(fill, 50);
        if (slot != kFontKid) {
            EXPECT_GT(rim, 50);
        }
    }
}

TEST(DdsImageTest, RoundTripsAndRefusesWhatItCannotRead) {
    // The four channels of the first pixel all differ, so a swap of red and blue between writing
    // and reading would show.
    const uint8_t rgba[8] = {10, 20, 30, 40, 250, 128, 0, 255};
    std::vector<uint8_t> file = EncodeDds(2, 1, rgba);
    ASSERT_EQ(file.size(), kDdsHeaderSize + 8);
    int w = 0, h = 0;
    std::vector<uint8_t> back;
    std::string error;
    ASSERT_TRUE(DecodeDds(file.data(), file.size(), w, h, back, error)) << error;
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(back, std::vector<uint8_t>(rgba, rgba + 8));

    EXPECT_FALSE(DecodeDds(file.data(), file.size() - 1, w, h, back, error)) << "short pixels";
    EXPECT_FALSE(DecodeDds(file.data(), 100, w, h, back, error)) << "short header";
    std::vector<uint8_t> huge = file;
    // Bytes 16 to 19 of a DDS file hold the width, lowest byte first, so the width becomes
    // 0x00FFFFFF = 16777215 with only 8 bytes of pixels behind the header.
    huge[16] = huge[17] = huge[18] = 0xFF;
    EXPECT_FALSE(DecodeDds(huge.data(), huge.size(), w, h, back, error)) << "impossible width";
    std::vector<uint8_t> compressed = file;
    // Byte 80 starts the pixel format flags, and 0x4 marks a format named by a four-character
    // code, as compressed images use.
    compressed[80] = 0x4;
    EXPECT_FALSE(DecodeDds(compressed.data(), compressed.size(), w, h, back, error)) << "compressed";
}

}  // namespace

namespace {

// The 256 by 128 page holds 8 columns and 4 rows of 32-pixel cells. Character 25 is glyph 9, row 1
// and column 1, so its left edge is 32 / 256 = 0.125 and its top 32 / 128 = 0.25.
TEST(FontSelectGlyphTest, FixedGridCellsFromCharacterSixteen) {
    TextureRecord page;
    page.textureWidth = 256;
    page.textureHeight = 128;
    page.cellWidth = 32;
    page.cellHeight = 32;
    Font font;
    font.texture = &page;
    struct Case {
        int character;
        float uv[4];
    };
    const Case cases[] = {
        {16, {0, 0, 0.125f, 0.25f}},             // the first cell
        {16 + 9, {0.125f, 0.25f, 0.25f, 0.5f}},  // second row, second column
        {16 + 7, {0.875f, 0, 1, 0.25f}},         // end of the first row
    };
    for (const Case& c : cases) {
        Font::SelectGlyph(c.character, font);
        EXPECT_EQ(font.glyph, c.character - 16);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(font.uv[i], c.uv[i]) << c.character << " " << i;
    }
    // No grid (the fonts described by files): nothing to select, and no division by zero.
    page.cellWidth = 0;
    // The last row above left uv[2] at 1, so a value of 0 proves that the old rectangle is cleared
    // and not merely kept.
    Font::SelectGlyph('A', font);
    EXPECT_FLOAT_EQ(font.uv[2], 0);
    font.texture = nullptr;
    Font::SelectGlyph('A', font);
    EXPECT_FLOAT_EQ(font.uv[2], 0);
}

}  // namespace
