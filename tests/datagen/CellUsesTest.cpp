// The cell-use table against the painted sheets: every listed cell is a cell
// of a registered grid, shows something (or is the exact flat it stands for),
// does not overlap another listed cell, and no two purposes look the same; on
// a sheet whose uses are complete, a cell nothing draws is clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/AnimationTable.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/CellUses.h"
#include "tools/datagen/Generator.h"
#include "tools/datagen/SpriteLayout.h"

namespace {

using datagen::CellLook;
using datagen::CellUse;

// Returns a pointer into the vector passed in, so it stays valid only while that vector lives
// unchanged. A name that is not in the list gives null, and callers that dereference the result at
// once rely on the file being in the pack.
const datagen::TextureFile* FileNamed(const std::vector<datagen::TextureFile>& files,
                                      const std::string& name) {
    for (const datagen::TextureFile& f : files)
        if (f.name == name) return &f;
    return nullptr;
}

struct Rect {
    int x, y, w, h;
};

// Frames count row by row from the top left. On a sheet 640 wide with 80x80 cells there are 8
// columns, so frame 10 is column 2 of row 1 and the rectangle starts at (160, 80). The sheet must
// be at least one cell wide, or the column count would be zero.
Rect RectOf(const datagen::TextureFile& file, const CellUse& use) {
    const int columns = file.width / use.cellWidth;
    return {(use.frame % columns) * use.cellWidth, (use.frame / columns) * use.cellHeight, use.cellWidth,
            use.cellHeight};
}

std::string Describe(const CellUse& use) {
    return std::string(use.file) + " " + std::to_string(use.cellWidth) + "x" +
           std::to_string(use.cellHeight) + " frame " + std::to_string(use.frame) + " (" + use.purpose + ")";
}

class CellUsesTest : public testing::Test {
protected:
    // Runs once before the suite's first test, so all tests read the same painted pixels and none
    // of them may change them.
    static void SetUpTestSuite() {
        files = datagen::TextureFiles();
        for (const CellUse& use : datagen::CellUses()) {
            // Many uses name the same file; the first one paints it and the rest find it here.
            if (painted.count(use.file)) continue;
            const datagen::TextureFile* file = FileNamed(files, use.file);
            // A use with an unknown file is passed over here, so that
            // EveryUseIsACellOfARegisteredGrid can report it by name.
            if (!file) continue;
            datagen::Canvas canvas(file->width, file->height);
            datagen::PaintTexture(*file, canvas);
            painted.emplace(use.file, canvas.Pixels());
        }
    }
    // Copies one cell out of its painted sheet as tightly packed four-byte pixels, so that cells
    // can be compared as whole vectors. The use must name a file that SetUpTestSuite painted.
    static std::vector<uint8_t> Cell(const CellUse& use) {
        const datagen::TextureFile& file = *FileNamed(files, use.file);
        const std::vector<uint8_t>& px = painted.at(use.file);
        const Rect r = RectOf(file, use);
        std::vector<uint8_t> out;
        out.reserve(size_t(r.w) * r.h * 4);
        // A cell's rows are not adjacent in the sheet, so each is cut out by itself. For the cell
        // at (160, 80) on a 640 wide sheet the first row starts at byte (80 * 640 + 160) * 4 =
        // 205440 and runs for 320 bytes.
        for (int y = r.y; y < r.y + r.h; ++y)
            out.insert(out.end(), px.begin() + (size_t(y) * file.width + r.x) * 4,
                       px.begin() + (size_t(y) * file.width + r.x + r.w) * 4);
        return out;
    }

    static inline std::vector<datagen::TextureFile> files;
    static inline std::map<std::string, std::vector<uint8_t>> painted;
};

TEST_F(CellUsesTest, EveryUseIsACellOfARegisteredGrid) {
    for (const CellUse& use : datagen::CellUses()) {
        const datagen::TextureFile* file = FileNamed(files, use.file);
        ASSERT_NE(file, nullptr) << Describe(use) << ": no such file in the pack";
        // A file can be addressed with several grids; width and height must both match the same
        // one.
        const bool registered =
            std::any_of(file->grids.begin(), file->grids.end(), [&](const datagen::Grid& g) {
                return g.cellWidth == use.cellWidth && g.cellHeight == use.cellHeight;
            });
        EXPECT_TRUE(registered) << Describe(use) << ": no record addresses the file with this grid";
        // Division drops a partial cell at the edge: a 1024x1024 sheet in 200x200 cells has 5 * 5
        // = 25 of them, so frame 24 is the last.
        const int cells = (file->width / use.cellWidth) * (file->height / use.cellHeight);
        EXPECT_GE(use.frame, 0) << Describe(use);
        EXPECT_LT(use.frame, cells) << Describe(use) << ": past the sheet's last cell";
        // Compares addresses, not contents. Two rows with the same file, size and frame get the
        // same row back from the lookup, so at least one of them fails.
        EXPECT_EQ(datagen::FindCellUse(use.file, use.cellWidth, use.cellHeight, use.frame), &use)
            << Describe(use) << ": listed twice";
    }
}

TEST_F(CellUsesTest, NoTwoListedCellsOverlap) {
    const auto uses = datagen::CellUses();
    // Starting j after i looks at each pair once and never sets a cell against itself.
    for (size_t i = 0; i < uses.size(); ++i)
        for (size_t j = i + 1; j < uses.size(); ++j) {
            if (std::string(uses[i].file) != uses[j].file) continue;
            const datagen::TextureFile& file = *FileNamed(files, uses[i].file);
            const Rect a = RectOf(file, uses[i]), b = RectOf(file, uses[j]);
            // The right and bottom edges are exclusive, so neighbours may touch: cells at x 0 and
            // x 80, both 80 wide, do not overlap because 80 < 80 is false. Cells of different
            // grids can collide, as frame 1 of a 64 grid lies inside frame 0 of a 128 grid.
            const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << Describe(uses[i]) << " and " << Describe(uses[j]) << " share pixels";
        }
}

TEST_F(CellUsesTest, EveryListedCellShowsWhatItIsFor) {
    for (const CellUse& use : datagen::CellUses()) {
        const std::vector<uint8_t> px = Cell(use);
        const size_t pixels = px.size() / 4;
        if (use.look == CellLook::Drawn) {
            size_t covered = 0;
            // Only pixels with an alpha of 32 or more count, so a faint haze is no picture. An
            // 80x80 cell has 6400 pixels and needs 200 of them.
            for (size_t i = 0; i < pixels; ++i) covered += px[i * 4 + 3] >= 32;
            // A glyph, an item or an edge piece covers a good part of its
            // cell; a stray dot would not pass.
            EXPECT_GE(covered, pixels / 32)
                << Describe(use) << ": only " << covered << " of " << pixels << " pixels are drawn";
        } else {
            // Every look other than Drawn is held to a flat colour, and FlatBlack alone means
            // black. The match is exact in all four channels, since one pixel that is off already
            // fails.
            const uint8_t v = use.look == CellLook::FlatBlack ? 0 : 255;
            size_t wrong = 0;
            for (size_t i = 0; i < pixels; ++i)
                wrong += px[i * 4] != v || px[i * 4 + 1] != v || px[i * 4 + 2] != v || px[i * 4 + 3] != 255;
            EXPECT_EQ(wrong, 0u) << Describe(use) << ": not a flat opaque " << (v ? "white" : "black");
        }
    }
}

TEST_F(CellUsesTest, NoTwoPurposesLookTheSame) {
    std::map<std::vector<uint8_t>, const CellUse*> seen;
    for (const CellUse& use : datagen::CellUses()) {
        std::vector<uint8_t> key = Cell(use);
        // Two cells of different shape can hold the same bytes, such as a flat 64x128 and a flat
        // 128x64. The size in the key keeps them apart.
        key.push_back(uint8_t(use.cellWidth & 255));
        key.push_back(uint8_t(use.cellHeight & 255));
        // When the key is already there, emplace leaves the map as it was and returns the earlier
        // use, which the message then names.
        auto [it, added] = seen.emplace(std::move(key), &use);
        // Identical pictures are allowed as long as the purpose text is identical too.
        if (!added)
            EXPECT_EQ(std::string(it->second->purpose), use.purpose)
                << Describe(use) << " is drawn exactly like " << Describe(*it->second);
    }
}

// The sheets whose every use the table lists (with the sprite layout's strips
// on them): no cell outside those is painted, so a cell the game draws that
// nobody named shows up blank instead of as a stray picture.
struct CompleteSheet {
    const char* file;
    int cellWidth, cellHeight;  // the grid the unlisted cells are checked in
};
// A sheet belongs here only when everything painted on it lies in a listed cell or a placed strip.
const CompleteSheet kCompleteSheets[] = {
    {"items.png", 80, 80},         {"rubble.png", 128, 128},      {"effects.png", 64, 64},
    {"effectsbig.png", 128, 128},  {"journalmons.png", 128, 128}, {"journalbgs.png", 200, 200},
    {"levelsketch.png", 330, 190},
};

TEST_F(CellUsesTest, AnUnlistedCellOfACompleteSheetIsClear) {
    for (const CompleteSheet& sheet : kCompleteSheets) {
        const datagen::TextureFile* file = FileNamed(files, sheet.file);
        ASSERT_NE(file, nullptr) << sheet.file;
        // Only files with a listed use are painted, so without this check the lookup below would
        // throw.
        ASSERT_TRUE(painted.count(sheet.file)) << sheet.file << " has no listed cell";
        const std::vector<uint8_t>& px = painted.at(sheet.file);
        // Pixels some listed cell or placed strip owns, on any grid of the file.
        std::vector<char> owned(size_t(file->width) * file->height, 0);
        // Clips at the right and bottom edges, because a rectangle reaching past the sheet would
        // write outside the mask.
        auto own = [&](Rect r) {
            for (int y = r.y; y < std::min(r.y + r.h, file->height); ++y)
                for (int x = r.x; x < std::min(r.x + r.w, file->width); ++x)
                    owned[size_t(y) * file->width + x] = 1;
        };
        for (const CellUse& use : datagen::CellUses())
            if (std::string(use.file) == sheet.file) own(RectOf(*file, use));
        for (const datagen::PlacedStrip& strip :
             datagen::StripsOnSheet(datagen::SpriteLayout(), sheet.file)) {
            const int columns = file->width / strip.cellWidth;
            // A strip may run on into the next row: with 8 columns, 4 frames from cell 6 take
            // cells 6 and 7 of the first row and the first two of the second.
            for (int f = 0; f < strip.frames; ++f) {
                const int cell = strip.firstCell + f;
                own({(cell % columns) * strip.cellWidth, (cell / columns) * strip.cellHeight, strip.cellWidth,
                     strip.cellHeight});
            }
        }
        const int columns = file->width / sheet.cellWidth, rows = file->height / sheet.cellHeight;
        for (int cell = 0; cell < columns * rows; ++cell) {
            const int x0 = (cell % columns) * sheet.cellWidth, y0 = (cell / columns) * sheet.cellHeight;
            size_t stray = 0;
            for (int y = y0; y < y0 + sheet.cellHeight; ++y)
                for (int x = x0; x < x0 + sheet.cellWidth; ++x) {
                    const size_t i = size_t(y) * file->width + x;
                    // Any alpha above zero counts here, a stricter bound than the 32 that makes a
                    // pixel drawn.
                    stray += !owned[i] && px[i * 4 + 3] > 0;
                }
            EXPECT_EQ(stray, 0u) << sheet.file << " cell " << cell << ": " << stray
                                 << " pixels painted where the table names nothing";
        }
    }
}

// The frame boxes join: the edge pieces continue each other across the cell
// seams (the last column of a left piece is the first of the edge beside it).
TEST_F(CellUsesTest, FrameBoxPiecesJoinAtTheirSeams) {
    // A box is a block of three by three frames on a sheet of 8 columns, with base at its top
    // left. Base 24 gives frames 24 to 26, 32 to 34 and 40 to 42.
    struct Box {
        int base;
        const char* name;
    };
    const datagen::TextureFile& file = *FileNamed(files, "hudelements.png");
    const std::vector<uint8_t>& px = painted.at("hudelements.png");
    auto at = [&](int frame, int x, int y) {
        const int cx = (frame % 8) * 64 + x, cy = (frame / 8) * 64 + y;
        return &px[(size_t(cy) * file.width + cx) * 4];
    };
    // Allows each channel to differ by up to 40, so shading may change a little across a seam.
    auto near = [](const uint8_t* a, const uint8_t* b) {
        for (int k = 0; k < 4; ++k)
            if (std::abs(int(a[k]) - int(b[k])) > 40) return false;
        return true;
    };
    for (const Box& box : {Box{0, "dark box"}, Box{24, "speech box"}}) {
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 2; ++col) {
                const int left = box.base + row * 8 + col, right = left + 1;
                int mismatched = 0;
                for (int y = 0; y < 64; ++y) mismatched += !near(at(left, 63, y), at(right, 0, y));
                EXPECT_LE(mismatched, 2)
                    << box.name << ": frames " << left << " and " << right << " do not join";
            }
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col) {
                const int top = box.base + row * 8 + col, below = top + 8;
                int mismatched = 0;
                for (int x = 0; x < 64; ++x) mismatched += !near(at(top, x, 63), at(below, x, 0));
                EXPECT_LE(mismatched, 2)
                    << box.name << ": frames " << top << " and " << below << " do not join";
            }
        // The middle pieces repeat: a box of any size tiles them.
        int seams = 0;
        // base + 9 is one row down and one across, the centre piece. Its last column is held
        // against its own first, as when it is laid beside itself, and both directions share one
        // allowance of 2 mismatches.
        for (int y = 0; y < 64; ++y) seams += !near(at(box.base + 9, 63, y), at(box.base + 9, 0, y));
        for (int x = 0; x < 64; ++x) seams += !near(at(box.base + 9, x, 63), at(box.base + 9, x, 0));
        EXPECT_LE(seams, 2) << box.name << ": the inside does not tile";
    }
}

// An animation row names an entry the generated animation table defines, once,
// and says what it shows.
TEST(AnimationUsesTest, EveryRowNamesADefinedEntryOnce) {
    // Parses the text straight from the generator, so this test does not depend on a table file on
    // disk.
    const std::string text = datagen::AnimationTableText();
    AnimationTable table;
    std::string error;
    ASSERT_TRUE(table.Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error)) << error;
    for (const CellUse& use : datagen::AnimationUses()) {
        const std::string name = "animation " + std::to_string(use.animationGroup) + "/" +
                                 std::to_string(use.animation) + " (" + use.purpose + ")";
        // A null file marks an animation row; the loop at the end checks that cell rows do have
        // one.
        EXPECT_EQ(use.file, nullptr) << name;
        // These range checks stop the test, because the Entry call below must not be reached with
        // a group or index outside the table.
        ASSERT_TRUE(use.animationGroup >= 0 && use.animationGroup < table.GroupCount())
            << name << ": no such group";
        ASSERT_TRUE(use.animation >= 0 && use.animation < kAnimationsPerGroup) << name << ": no such entry";
        EXPECT_NE(table.Entry(use.animationGroup, use.animation).id, -1)
            << name << ": the table leaves it undefined";
        EXPECT_EQ(datagen::FindAnimationUse(use.animationGroup, use.animation), &use)
            << name << ": listed twice";
        EXPECT_GT(std::string(use.purpose).size(), 0u) << name;
    }
    for (const CellUse& use : datagen::CellUses()) EXPECT_NE(use.file, nullptr);
}

}  // namespace
