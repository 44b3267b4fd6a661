/*
 * Checks how texts are laid out, drawn and aged, without a graphics device or shipped fonts. The
 * fixture writes one synthetic description to the font slots, loads it and connects a TextLinks
 * that records calls, so expected positions are plain arithmetic on fixed metrics. Tests add an
 * item and read the glyph quads that layout left in it, or draw it and look at what was recorded.
 * Drawing and ageing are separate steps: an expired item stays in the list until Update or
 * DeleteAll removes it, which is why the item counts are checked after those calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DeviceResources.h"
#include "engine/TextRenderer.h"

namespace {

// Every glyph of the test font: 30 x 40 pixels at offset (1, 2), advancing 32.
// At size 1 a glyph advances 32 x 1.05 / 64 = 0.525 tiles, and a wrapped word
// measures 0.5 tiles a character.
constexpr float kAdvance = 0.525f;
constexpr float kMeasure = 0.5f;
// At size 1 a tile is 64 pixels, so the quad is 0.46875 tiles wide. The 5 percent widening applies
// to the advance alone, not to the quad or its offset.
constexpr float kGlyphWidth = 30.0f / 64.0f;
constexpr float kXOffset = 1.0f / 64.0f;

// The character lines are collected in a string of their own because the count line has to stand
// before them and is known only after the loop.
std::string TestFontDescription() {
    std::string text =
        "info face=\"T\" size=32 bold=1 italic=0 charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 "
        "padding=1,1,1,1 spacing=1,1 outline=1\n"
        "common lineHeight=48 base=38 scaleW=512 scaleH=256 pages=1 packed=0 alphaChnl=0 redChnl=0 "
        "greenChnl=0 blueChnl=0\npage id=0 file=\"t_0.dds\"\n";
    std::string chars;
    int count = 0;
    for (int c = 32; c < 127; ++c) {
        if (c == '~') continue;  // a character the font lacks
        // Each character gets its own x, so a texture coordinate identifies the glyph: 'A' (65)
        // lies at 33 x 4 = 132. The last one, '}' (125), starts at 372 and ends at 402, still
        // inside the 512-pixel page.
        chars += "char id=" + std::to_string(c) + " x=" + std::to_string((c - 32) * 4) +
                 " y=8 width=30 height=40 xoffset=1 yoffset=2 xadvance=32 page=0 chnl=15\n";
        ++count;
    }
    return text + "chars count=" + std::to_string(count) + "\n" + chars;
}

// The values are copied out of the Font at the moment of drawing, so a record does not depend on
// what happens to that Font afterwards.
struct DrawnGlyph {
    float x, y, scale, width, height, alpha;
    int outline;
    float tint[3];
};

// Answers the renderer's questions about input with a tiny fixed mapping and records the draw
// calls. 'A' leads to button 0, key 28 and the name "ENTER"; 'L' leads to button 20 and key 203,
// which has no name. Other characters and buttons give -1.
class FakeLinks : public TextLinks {
public:
    bool IsPadPlayer(int32_t player) const override { return player == padPlayer; }
    int32_t KeyForButton(int32_t, int32_t button) const override {
        return button == 0 ? 28 : button == 20 ? 203 : -1;
    }
    std::wstring KeyName(int32_t key) const override { return key == 28 ? L"ENTER" : L""; }
    int32_t GlyphToButton(wchar_t c) const override { return c == L'A' ? 0 : c == L'L' ? 20 : -1; }
    void DrawGlyph(Font& font) override {
        // The values are listed in the field order of DrawnGlyph; a field added there must be
        // added here at the same place.
        glyphs.push_back({font.x,
                          font.y,
                          font.scale,
                          font.quadScale[0],
                          font.quadScale[1],
                          font.alpha,
                          font.outline,
                          {font.tint[0], font.tint[1], font.tint[2]}});
    }
    void DrawKeyCap(int32_t frame, float width, float, float, float, float, bool, float) override {
        capFrames.push_back(frame);
        capWidths.push_back(width);
    }
    void DrawPadIcon(wchar_t c, float x, float, float, float) override {
        padIcons.push_back(c);
        padIconX.push_back(x);
    }

    // With -1 no player from 0 up counts as a pad player, so markup takes the keyboard path unless
    // a test sets this to 0.
    int padPlayer = -1;
    std::vector<DrawnGlyph> glyphs;
    std::vector<int> capFrames;
    std::vector<float> capWidths;
    std::vector<wchar_t> padIcons;
    std::vector<float> padIconX;
};

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test programs that run at the same time from
        // sharing, and then deleting, one folder.
        folder = std::filesystem::temp_directory_path() /
                 ("tarvoxen-text-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "Textures");
        // The slots receive identical metrics, so a difference between two fonts in a test comes
        // from the renderer's own scaling. The temporary stream closes at the end of the
        // statement, so the files are complete before LoadFonts reads them.
        for (const FontSlotFile& slot : kFontSlotFiles)
            std::ofstream(folder / "Textures" / slot.description, std::ios::binary) << TestFontDescription();
        renderer.dataFolder = folder.string();
        renderer.links = &links;
        renderer.LoadFonts();
        // This switch is static and not part of the renderer, so it is set for each test instead
        // of relying on what an earlier one left.
        RenderState::drawEnabled = 1;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    FakeLinks links;
    TextRenderer renderer;
};

TEST_F(TextRendererTest, GlyphsAdvanceFivePercentWiderThanTheFont) {
    TextItem* item = renderer.AddText(L"AB", 1, 2, true, 1, kFontMain);
    EXPECT_FLOAT_EQ(item->glyphs[0].x, 1 + kXOffset);
    EXPECT_FLOAT_EQ(item->glyphs[1].x, 1 + kAdvance + kXOffset);
    EXPECT_FLOAT_EQ(item->glyphs[0].y, 2 + 2.0f / 64);
    EXPECT_FLOAT_EQ(item->glyphs[0].width, kGlyphWidth);
    // 'A' is character 65 and so cell 33 of the description. The bottom edge below is y 8 plus
    // height 40, thus 48 of 256 pixels.
    EXPECT_FLOAT_EQ(item->glyphs[0].uv[0], 33 * 4 / 512.0f);
    EXPECT_FLOAT_EQ(item->glyphs[0].uv[3], 48 / 256.0f);
}

// Only leftAligned is an argument of AddText; rightAligned is set on the finished item.
struct AlignCase {
    const wchar_t* text;
    bool leftAligned;
    bool rightAligned;
    float size;
    float expectedFirstX;  // of glyph 0, the anchor at x = 10
    const char* why;
};

TEST_F(TextRendererTest, AlignmentMovesEachLine) {
    // A line's width runs from its first glyph to the right edge of its last,
    // so a right-aligned line ends at x plus its first glyph's offset.
    const float two = kAdvance + kGlyphWidth;        // "AB" at size 1
    // This is 1.51875 tiles. The half-size case therefore expects its first glyph at 10 +
    // 0.0078125 - 0.759375 = 9.2484375.
    const float three = 2 * kAdvance + kGlyphWidth;  // "ABC"
    const AlignCase cases[] = {
        {L"AB", true, false, 1, 10 + kXOffset, "left-aligned starts at x"},
        {L"AB", false, false, 1, 10 + kXOffset - two / 2, "centred on x"},
        {L"AB", false, true, 1, 10 + kXOffset - two, "right-aligned ends at x"},
        {L"AB", true, true, 1, 10 + kXOffset - two, "right alignment wins over left"},
        {L"ABC", false, true, 0.5f, 10 + 0.5f * kXOffset - 0.5f * three, "right-aligned at half size"},
    };
    for (const AlignCase& c : cases) {
        TextItem* item = renderer.AddText(c.text, 10, 5, c.leftAligned, c.size, kFontMain);
        item->rightAligned = c.rightAligned;
        // AddText has already laid the item out with its first alignment, so the changed flag
        // takes effect only through a second layout.
        renderer.LayoutItem(item);
        EXPECT_NEAR(item->glyphs[0].x, c.expectedFirstX, 1e-5) << c.why;
        // Layout writes the resting position along with the current one; the enter animations
        // depend on that target.
        EXPECT_FLOAT_EQ(item->glyphs[0].targetX, item->glyphs[0].x) << c.why;
        if (c.rightAligned) {
            const int last = static_cast<int>(std::wcslen(c.text)) - 1;
            // A glyph's width is stored for size 1 and has to be multiplied by the item's size to
            // find its right edge.
            EXPECT_NEAR(item->glyphs[last].x + c.size * item->glyphs[last].width, 10 + c.size * kXOffset,
                        1e-5)
                << c.why;
        }
    }
}

TEST_F(TextRendererTest, CentredLinesSeparatedByAStarAreCentredEachOnItsOwn) {
    TextItem* item = renderer.AddText(L"AB*ABCD", 10, 5, false, 1, kFontMain);
    // Glyph indices follow text indices, so the '*' still occupies index 2 and the second line
    // begins at 3.
    EXPECT_EQ(item->glyphs[2].character, 0) << "the '*' has no glyph";
    EXPECT_NEAR(item->glyphs[3].y - item->glyphs[0].y, 1.05f, 1e-5);
    // The middle lies between the left edge of the first glyph and the right edge of the last.
    // Both lines must share it although they hold two and four letters, which fails if the item is
    // centred as one block.
    const float mid1 = (item->glyphs[0].x + item->glyphs[1].x + kGlyphWidth) / 2;
    const float mid2 = (item->glyphs[3].x + item->glyphs[6].x + kGlyphWidth) / 2;
    EXPECT_NEAR(mid1, 10 + kXOffset, 1e-4);
    EXPECT_NEAR(mid2, 10 + kXOffset, 1e-4);
}

// An empty lineStarts means that the whole text stays on one line. Index 0 is not listed, although
// it begins the first line.
struct WrapCase {
    const wchar_t* text;
    float wrapWidth;
    std::vector<int> lineStarts;  // glyph indices that begin a new line
    const char* why;
};

TEST_F(TextRendererTest, WrappingBreaksWhenTheNextWordPassesTheBox) {
    // "AAA AAA": at the space the pen is 3 x 0.525 = 1.575 past x and the next
    // word measures 1.5, so the line breaks for a box narrower than 3.075.
    const std::vector<WrapCase> cases = {
        {L"AAA AAA", 3.0f, {4}, "the word does not fit"},
        {L"AAA AAA", 3.1f, {}, "the word just fits"},
        {L"AAA AAA", -99, {}, "no wrapping"},
        {L"AA AA AA", 1.9f, {3, 6}, "every word on its own line"},
        {L"AA AA AA", 2.1f, {6}, "two words on the first line"},
        {L"AAAAAAAAAA", 1.0f, {}, "a word longer than the box is never split"},
        {L"AAA-AAA", 2.0f, {4}, "after a hyphen"},
        {L"AAA !!", 1.7f, {}, "never before a character that may not start a line"},
    };
    // For "AA AA AA" the pen stands at 1.05 at the first space and the next word measures 1.0. The
    // sum of 2.05 passes 1.9 but fits 2.1. At the second space 2.625 + 1.0 passes both widths, so
    // the wider box breaks only at index 6.
    for (const WrapCase& c : cases) {
        TextItem* item = renderer.AddWrapped(c.text, 1, 1, true, c.wrapWidth, 1, kFontMain);
        std::vector<int> starts;
        float lineY = item->glyphs[0].lineY;
        const int n = static_cast<int>(std::wcslen(c.text));
        for (int i = 1; i < n; ++i) {
            const GlyphQuad& g = item->glyphs[i];
            // A space dropped at a break has character 0 and is passed over, so that only glyphs
            // with a character are compared with the current line.
            if (!g.character) continue;
            // lineY is the position of the line itself, whereas y also contains the glyph's own
            // offset.
            if (g.lineY != lineY) {
                starts.push_back(i);
                // A wrapped line steps by 0.8 at size 1, less than the 1.05 of a line started by
                // '*'.
                EXPECT_NEAR(g.lineY - lineY, 0.8f, 1e-5) << c.why;
                EXPECT_NEAR(g.x, 1 + kXOffset, 1e-5) << c.why << ": a new line starts at x";
                lineY = g.lineY;
            }
        }
        EXPECT_EQ(starts, c.lineStarts) << c.why;
        // The space at a break is skipped.
        for (int start : c.lineStarts)
            if (c.text[start - 1] == L' ') {
                // Only a space disappears at a break; a hyphen ends its line and keeps its glyph,
                // so that case is left out here.
                EXPECT_EQ(item->glyphs[start - 1].character, 0) << c.why;
            }
    }
}

TEST_F(TextRendererTest, WrappedCentredTextMovesUpByHalfItsLines) {
    TextItem* wrapped = renderer.AddWrapped(L"AA AA AA", 5, 5, false, 1.9f, 1, kFontMain);
    // The same text, left-aligned, supplies the height without the shift. Both wrap into three
    // lines because the box is 1.9 wide.
    TextItem* left = renderer.AddWrapped(L"AA AA AA", 5, 5, true, 1.9f, 1, kFontMain);
    // Three lines: line count 1.6, so up by 0.8.
    EXPECT_NEAR(wrapped->glyphs[0].y, left->glyphs[0].y - 0.8f, 1e-5);
    // The target has to move with the glyph, otherwise an animation would bring the text back to
    // the unshifted height.
    EXPECT_NEAR(wrapped->glyphs[0].targetY, wrapped->glyphs[0].y, 1e-6);
}

TEST_F(TextRendererTest, KidFontStepsLinesCloserAndScalesTheSize) {
    // The requested size 1 becomes 1.15 in the kid font. Its line step of 0.65 is multiplied by
    // that size, giving 0.7475 tiles.
    TextItem* item = renderer.AddWrapped(L"AA AA", 1, 1, true, 1.3f, 1, kFontKid);
    EXPECT_FLOAT_EQ(item->size, 1.15f);
    EXPECT_NEAR(item->glyphs[3].lineY - item->glyphs[0].lineY, 0.65f * 1.15f, 1e-5);
    EXPECT_FLOAT_EQ(renderer.AddText(L"1", 0, 0, true, 1, kFontHud)->size, 1.25f);
}

TEST_F(TextRendererTest, PadIconPairSitsAtOnePenPositionAndAdvancesInHalves) {
    // The choice between pad icon and key cap affects the width, so the player has to be a pad
    // player before the text is laid out.
    links.padPlayer = 0;
    TextItem* item = renderer.AddText(L"@AB", 2, 3, true, 1, kFontMain);
    const GlyphQuad& at = item->glyphs[0];
    const GlyphQuad& a = item->glyphs[1];
    // The pair takes no glyph offset: '@' sits exactly at the pen and the letter half a tile
    // further. Each half advances by 0.5, so 'B' starts one full size after the pair.
    EXPECT_FLOAT_EQ(at.x, 2);
    EXPECT_FLOAT_EQ(a.x, 2.5f);
    EXPECT_FLOAT_EQ(at.width, 0.5f);
    EXPECT_FLOAT_EQ(at.height, 0.5f);
    EXPECT_FLOAT_EQ(a.height, 0.5f);
    EXPECT_FLOAT_EQ(a.width, 0.5f);
    EXPECT_FLOAT_EQ(item->glyphs[2].x, 2 + 1 + kXOffset) << "the pair advances by the size";
    renderer.DrawItem(item);
    ASSERT_EQ(links.padIcons.size(), 1u);
    EXPECT_EQ(links.padIcons[0], L'A');
    EXPECT_FLOAT_EQ(links.padIconX[0], a.x) << "the icon is drawn at the glyph after '@'";
    EXPECT_EQ(links.glyphs.size(), 1u) << "only 'B' is a font glyph";
    EXPECT_TRUE(links.capFrames.empty());
}

TEST_F(TextRendererTest, KeyboardPlayerSeesAKeyCapAsWideAsTheKeyName) {
    TextItem* item = renderer.AddText(L"@AB", 2, 3, true, 1, kFontMain);
    // "ENTER" in the kid font at 0.8 x 1.15 = 0.92: four advances plus 0.8 of its size.
    const float nested = 0.92f;
    // This comes to 1.932 + 0.736 = 2.668 tiles. Four advances separate the five letters, and the
    // last term stands in for the fifth letter and the margin.
    const float capWidth = 4 * kAdvance * nested + 0.8f * nested;
    EXPECT_NEAR(item->glyphs[1].width, capWidth, 1e-5);
    EXPECT_NEAR(item->glyphs[2].x, 2 + capWidth + kXOffset, 1e-5);
    const int before = renderer.itemCount;
    renderer.DrawItem(item);
    ASSERT_EQ(links.capFrames.size(), 1u);
    EXPECT_EQ(links.capFrames[0], 73);
    EXPECT_NEAR(links.capWidths[0], capWidth, 1e-5);
    // The key name is drawn in black without outline, then expired.
    EXPECT_EQ(links.glyphs.size(), 5u + 1u);
    EXPECT_EQ(links.glyphs[0].outline, 0);
    EXPECT_FLOAT_EQ(links.glyphs[0].tint[0], 0);
    // Drawing the key name adds an item of its own, which is already expired but still counted
    // until Update.
    EXPECT_EQ(renderer.itemCount, before + 1);
    renderer.Update();
    EXPECT_FALSE(renderer.Contains(item)) << "a lifetime-0 item is gone after Update";
    EXPECT_EQ(renderer.itemCount, 0);
}

TEST_F(TextRendererTest, ArrowKeysShowAnArrowCapOfFixedWidth) {
    TextItem* item = renderer.AddText(L"@L", 2, 3, true, 1, kFontMain);
    // Key 203 has no name in the fake either, yet the cap is 0.8 and not the 0.92 of a nameless
    // key: arrows are chosen by the key and not by a missing name.
    EXPECT_FLOAT_EQ(item->glyphs[1].width, 0.8f);
    renderer.DrawItem(item);
    ASSERT_EQ(links.capFrames.size(), 1u);
    EXPECT_EQ(links.capFrames[0], 80);
}

TEST_F(TextRendererTest, KeyWithoutANameStillGetsACapOfTheNestedSize) {
    // 'A' bound to key 28 named; make the binding nameless.
    struct Nameless : FakeLinks {
        // Only the name is overridden, so 'A' still leads through button 0 to key 28.
        std::wstring KeyName(int32_t) const override { return L""; }
    } nameless;
    renderer.links = &nameless;
    TextItem* item = renderer.AddText(L"@A", 2, 3, true, 1, kFontMain);
    EXPECT_NEAR(item->glyphs[1].width, 0.92f, 1e-5);
}

TEST_F(TextRendererTest, WithMarkupOffTheMarkupCharactersAreOrdinary) {
    renderer.iconsEnabled = 0;
    TextItem* item = renderer.AddText(L"@A*#", 0, 0, true, 1, kFontMain);
    // With markup off, '@', '*' and '#' advance like letters, and the '*' starts no new line.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(item->glyphs[i].x, i * kAdvance + kXOffset, 1e-5) << i;
    EXPECT_EQ(item->text[3], L'#');
    renderer.iconsEnabled = 1;
    TextItem* marked = renderer.AddText(L"say #hi#", 0, 0, true, 1, kFontMain);
    // With markup on, each '#' is replaced in the stored text by a double quote. It is one
    // character for one, so the glyph indices do not move.
    EXPECT_STREQ(marked->text, L"say \"hi\"");
}

TEST_F(TextRendererTest, CharacterWithoutAGlyphIsAnEmptyCellThatDoesNotAdvance) {
    TextItem* item = renderer.AddText(L"A~B", 0, 0, true, 1, kFontMain);
    // The empty cell sits at the bare pen position without an offset, and 'B' follows from that
    // same pen.
    EXPECT_FLOAT_EQ(item->glyphs[1].width, 1);
    EXPECT_FLOAT_EQ(item->glyphs[1].x, kAdvance);
    EXPECT_FLOAT_EQ(item->glyphs[2].x, kAdvance + kXOffset);
}

TEST_F(TextRendererTest, FontThatFailedToLoadShowsNothing) {
    std::ofstream(folder / "Textures" / "broken.fnt") << "info face=";
    // SetUp had loaded this slot successfully. A failed read must not leave the old metrics in
    // use, which the unmoved second glyph below confirms.
    EXPECT_FALSE(renderer.ReadFontFile(kFontHud, "broken.fnt"));
    EXPECT_FALSE(renderer.lastFontError.empty());
    EXPECT_FALSE(renderer.ReadFontFile(kFontHud, "missing.fnt"));
    TextItem* item = renderer.AddText(L"AB", 0, 0, true, 1, kFontHud);
    EXPECT_FLOAT_EQ(item->glyphs[1].x, 0) << "nothing advances";
    TextItem* unknown = renderer.AddText(L"AB", 0, 0, true, 1, 7);
    EXPECT_EQ(unknown->glyphs[0].character, 0) << "a slot without a font lays out nothing";
    renderer.DrawItem(unknown);
    EXPECT_TRUE(links.glyphs.empty());
}

TEST_F(TextRendererTest, MeasureWrappedGrowsWithTheLines) {
    // The result is the height added after the first line, so a text that fits on one line gives
    // 0.
    EXPECT_FLOAT_EQ(renderer.MeasureWrapped(kFontMain, L"AA"), 0);
    // At size 0.6 fourteen letters advance 4.41 and measure 4.2: two lines in 8 tiles.
    EXPECT_NEAR(renderer.MeasureWrapped(kFontMain, L"AAAAAAAAAAAAAA AAAAAAAAAAAAAA"), 0.6f * 0.8f, 1e-5);
    // Thirteen letters advance 4.095 and measure 3.9. Together they make 7.995, just inside the 8
    // tiles.
    EXPECT_FLOAT_EQ(renderer.MeasureWrapped(kFontMain, L"AAAAAAAAAAAAA AAAAAAAAAAAAA"), 0);
    EXPECT_NEAR(renderer.MeasureWrapped(kFontMain, L"A*A"), 0.65f, 1e-5);
    EXPECT_EQ(renderer.itemCount, 0) << "measuring adds no item";
}

// Runs without the fixture, as the stored text does not depend on a loaded font. Each part is
// clamped by itself and nothing carries over: 75 seconds become 59, not one more minute. Seconds
// are padded to two digits and milliseconds to three, but minutes are not padded.
TEST(TextTimeTest, TimesAreClampedAndPadded) {
    TextRenderer renderer;
    struct Case {
        int m, s, ms;
        bool withMs;
        const wchar_t* text;
    };
    const Case cases[] = {
        {2, 5, 7, true, L"2:05.007"}, {3, 7, 45, true, L"3:07.045"},   {3, 75, 0, false, L"3:59"},
        {150, 7, 0, false, L"99:07"}, {0, 0, 1500, true, L"0:00.999"}, {12, 34, 567, true, L"12:34.567"},
    };
    for (const Case& c : cases) {
        TextItem* item = renderer.AddTime(c.m, c.s, c.ms, 1, 1, 1, kFontMain, c.withMs);
        EXPECT_STREQ(item->text, c.text);
        EXPECT_EQ(item->leftAligned, 1);
    }
    EXPECT_STREQ(renderer.AddInteger(-42, 0, 0, true, 1, 0)->text, L"-42");
    // The bytes c3 a9 are one character in UTF-8, while ff can occur nowhere in valid UTF-8 and
    // becomes a '?'.
    EXPECT_STREQ(renderer.AddTextUtf8("caf\xc3\xa9 \xff", 0, 0, true, 1)->text, L"caf\u00e9 ?");
}

TEST_F(TextRendererTest, ShadowedTextIsABlackCopyBelowAndAGoldOneAbove) {
    TextItem* top = renderer.AddTextShadowed(L"A", kFontMain, 10, 5, 1);
    ASSERT_EQ(renderer.itemCount, 2);
    TextItem* shadow = renderer.items[0];
    // The returned pointer is the gold item, so a caller that changes its lifetime does not change
    // that of the shadow.
    EXPECT_EQ(renderer.items[1], top);
    EXPECT_FLOAT_EQ(shadow->y, 5.05f);
    EXPECT_FLOAT_EQ(top->y, 4.95f);
    EXPECT_FLOAT_EQ(shadow->colour[0], 0);
    EXPECT_FLOAT_EQ(top->colour[1], 0.75f);
}

TEST_F(TextRendererTest, LifetimesDecideHowLongItemsAreDrawn) {
    TextItem* once = renderer.AddText(L"A", 0, 0, true, 1, kFontMain);
    TextItem* three = renderer.AddText(L"B", 0, 0, true, 1, kFontMain);
    three->lifetime = 3;
    std::vector<size_t> drawn;
    for (int step = 0; step < 5; ++step) {
        links.glyphs.clear();
        // Drawing comes before Update, so an item of lifetime 0 is still seen once. Step 0 draws
        // both items, steps 1 and 2 only the one with lifetime 3, and then nothing is left.
        renderer.DrawAll();
        drawn.push_back(links.glyphs.size());
        renderer.Update();
    }
    EXPECT_EQ(drawn, (std::vector<size_t>{2, 1, 1, 0, 0}));
    EXPECT_EQ(renderer.itemCount, 0);
    (void)once;
}

TEST_F(TextRendererTest, DrawNowDrawsOnceAndExpires) {
    TextItem* item = renderer.AddText(L"AB", 0, 0, true, 1, kFontMain);
    // A long lifetime shows that DrawNow overrules it: the item is not drawn again, though it
    // remains in the list until Update.
    item->lifetime = 50;
    renderer.DrawNow(item);
    EXPECT_EQ(links.glyphs.size(), 2u);
    links.glyphs.clear();
    renderer.DrawAll();
    EXPECT_TRUE(links.glyphs.empty());
    renderer.Update();
    EXPECT_EQ(renderer.itemCount, 0);
}

TEST_F(TextRendererTest, DeletedItemsClearTheInterfaceReferences) {
    TextItem* message = nullptr;
    TextItem* notification = nullptr;
    std::wstring notificationText = L"page found";
    // The references hold the addresses of the owner's pointers, so the renderer can set those
    // pointers to null when it deletes an item. They can be connected before an item exists.
    renderer.references.messageItem1 = &message;
    renderer.references.notificationItem = &notification;
    renderer.references.notificationText = &notificationText;
    message = renderer.AddText(L"A", 0, 0, true, 1, kFontMain);
    message->lifetime = 1;
    notification = renderer.AddText(L"B", 0, 0, true, 1, kFontMain);
    notification->lifetime = 5;
    // One Update ends the message with lifetime 1 but not the notification with lifetime 5, so
    // only the reference to the deleted item may be cleared.
    renderer.Update();
    EXPECT_EQ(message, nullptr);
    EXPECT_NE(notification, nullptr);
    renderer.DeleteAll();
    EXPECT_EQ(notification, nullptr);
    EXPECT_TRUE(notificationText.empty());
    EXPECT_EQ(renderer.itemCount, 0);
    EXPECT_EQ(renderer.drawCount, 0);
}

TEST_F(TextRendererTest, AFullListRefusesItemsButHandsOutASpare) {
    for (int i = 0; i < kMaxTextItems; ++i) renderer.AddText(L"A", 0, 0, true, 1, kFontMain);
    EXPECT_EQ(renderer.itemCount, kMaxTextItems);
    // The spare item keeps callers from having to check for null. It is in neither list, and this
    // one call counts as one refusal even though its text contains markup.
    TextItem* extra = renderer.AddText(L"@A too many", 0, 0, true, 1, kFontMain);
    ASSERT_NE(extra, nullptr);
    extra->lifetime = 10;  // callers may still write to it
    EXPECT_EQ(renderer.itemCount, kMaxTextItems);
    EXPECT_EQ(renderer.drawCount, kMaxTextItems);
    EXPECT_FALSE(renderer.Contains(extra));
    EXPECT_EQ(renderer.refusedItems, 1);
    renderer.Expire(extra);
    EXPECT_EQ(extra->lifetime, 10) << "Expire ignores items outside the list";
    renderer.Update();
    EXPECT_EQ(renderer.itemCount, 0);
}

TEST_F(TextRendererTest, OverlongTextsAreCutToTheItem) {
    const std::wstring text(3000, L'A');
    TextItem* item = renderer.AddText(text.c_str(), 0, 0, true, 1, kFontMain);
    // One place of the capacity is kept for the terminating zero, so the last visible character
    // has index kTextItemCapacity - 2.
    EXPECT_EQ(std::wcslen(item->text), static_cast<size_t>(kTextItemCapacity - 1));
    EXPECT_NEAR(item->glyphs[kTextItemCapacity - 2].x, (kTextItemCapacity - 2) * kAdvance + kXOffset, 1e-2);
}

TEST_F(TextRendererTest, SlideInPopsGlyphsInOneAfterAnother) {
    TextItem* item = renderer.AddText(L"AB", 1, 1, true, 1, kFontMain);
    item->lifetime = 100;
    renderer.StartSlideIn(item, 3.0f, 1.0f);
    EXPECT_FLOAT_EQ(item->glyphs[0].size, 3.0f);
    // The glyphs wait 20 and 22 steps, two more for each following glyph. StepEnterAnimation
    // returns true once they have settled, and the limit of 100 turns an endless animation into a
    // failure.
    EXPECT_FLOAT_EQ(item->glyphs[0].enterDelay, 20);
    EXPECT_FLOAT_EQ(item->glyphs[1].enterDelay, 22);
    int steps = 0;
    while (!renderer.StepEnterAnimation(item) && steps < 100) ++steps;
    EXPECT_LT(steps, 100);
    EXPECT_FLOAT_EQ(item->glyphs[1].size, 1);
    EXPECT_FLOAT_EQ(item->glyphs[1].alpha, 1);
    // An animated item does not age while its glyphs are still entering.
    TextItem* entering = renderer.AddText(L"AB", 1, 1, true, 1, kFontMain);
    entering->lifetime = 100;
    renderer.StartSlideIn(entering, 3.0f, 1.0f);
    renderer.Update();
    EXPECT_EQ(entering->age, 0);
}

TEST_F(TextRendererTest, AnimatedItemStaysUntilItsExitIsDone) {
    TextItem* item = renderer.AddText(L"AB", 1, 1, true, 1, kFontMain);
    item->lifetime = 1;
    renderer.StartJiggle(item);
    // y grows downwards, so the first glyph starts one tile below its target and the second one
    // tile above.
    EXPECT_FLOAT_EQ(item->glyphs[0].y, item->glyphs[0].targetY + 1);
    EXPECT_FLOAT_EQ(item->glyphs[1].y, item->glyphs[1].targetY - 1);
    int steps = 0;
    // Without the animation a lifetime of 1 would end at the first Update. The count of steps
    // shows that the item outlives it until its glyphs have left.
    while (renderer.Contains(item) && steps < 200) {
        renderer.Update();
        ++steps;
    }
    EXPECT_FALSE(renderer.Contains(item));
    EXPECT_GT(steps, 10) << "the glyphs grew and faded before the item went";
}

}  // namespace
