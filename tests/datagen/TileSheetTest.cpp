// The painted tile atlas against the tile rows of the cell-use table: each
// listed cell has its cover where its use needs it (a frost cap on its block's
// top line, a spike ledge under the spikes' lower half, a side's rim on its
// side, marks clear of the rim), every block set is painted in its own area's
// colours, and the cells no use names are left clear.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/TextureTable.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/Palette.h"
#include "tools/datagen/TileCells.h"

namespace tile_sheet_test {

using datagen::TileCell;
using datagen::TileLook;

constexpr int kCell = 64;

class TileSheet : public testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const datagen::TextureFile& f : datagen::TextureFiles())
            if (f.name == kTileSheetFile) {
                width = f.width;
                datagen::Canvas canvas(f.width, f.height);
                datagen::PaintTexture(f, canvas);
                pixels = canvas.Pixels();
            }
    }
    // The alpha of pixel (x, y) of an atlas cell.
    static int Alpha(int cell, int x, int y) {
        const int px = (cell % 32) * kCell + x, py = (cell / 32) * kCell + y;
        return pixels[(size_t(py) * width + px) * 4 + 3];
    }
    // Pixels of the cell's box [x0, x1) x [y0, y1) with some cover.
    static int Covered(int cell, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += Alpha(cell, x, y) >= 24;
        return n;
    }
    static std::string Name(const TileCell& c) {
        return "tile set " + std::to_string(c.set) + " frame " + std::to_string(c.frame) + " (" + c.purpose +
               ")";
    }

    static inline int width = 0;
    static inline std::vector<uint8_t> pixels;
};

TEST_F(TileSheet, EveryListedCellHasItsCoverWhereItsUseNeedsIt) {
    ASSERT_FALSE(pixels.empty());
    constexpr int kLine = 29;  // the block's top line in a piece drawn 0.45 up
    struct Rule {
        TileLook look;
        const char* what;
        std::function<bool(int cell)> holds;
    };
    const Rule kRules[] = {
        {TileLook::TopCap, "a thin cap on the top line: the block's face below it shows",
         [](int c) { return Covered(c, 0, 40, 64, 64) == 0 && Covered(c, 0, kLine - 8, 64, kLine) > 64; }},
        {TileLook::TopGrowth, "stands on the top line, not inside the block's face",
         [](int c) { return Covered(c, 0, kLine + 5, 64, 64) == 0 && Covered(c, 0, 0, 64, kLine) > 12; }},
        {TileLook::SpikeBase, "a ledge that leaves the spikes' lower half clear",
         [](int c) {
             return Covered(c, 0, 0, 64, kLine - 7) == 0 && Covered(c, 0, kLine - 4, 64, kLine + 6) > 256;
         }},
        {TileLook::SurfaceMark, "a mark kept clear of the block's rim",
         [](int c) {
             return Covered(c, 0, 0, 64, 14) + Covered(c, 0, 50, 64, 64) + Covered(c, 0, 0, 14, 64) +
                            Covered(c, 50, 0, 64, 64) ==
                        0 &&
                    Covered(c, 14, 14, 50, 50) > 12;
         }},
        {TileLook::EdgeLeft, "a rim on the block's left side only",
         [](int c) { return Covered(c, 44, 0, 64, 64) == 0 && Covered(c, 16, 0, 32, 64) > 256; }},
        {TileLook::EdgeRight, "a rim on the block's right side only",
         [](int c) { return Covered(c, 0, 0, 20, 64) == 0 && Covered(c, 32, 0, 48, 64) > 256; }},
        {TileLook::EdgeBottom, "a rim under the block only",
         [](int c) { return Covered(c, 0, 0, 64, 20) == 0 && Covered(c, 0, 32, 64, 48) > 256; }},
        {TileLook::Spikes, "points rising from the cell's floor",
         [](int c) { return Covered(c, 0, 0, 64, 12) == 0 && Covered(c, 0, 56, 64, 64) > 300; }},
        {TileLook::Ladder, "rails through the whole cell",
         [](int c) { return Covered(c, 0, 0, 64, 2) > 8 && Covered(c, 0, 62, 64, 64) > 8; }},
        {TileLook::LadderTop, "a cap bar to stand on, rails going down",
         [](int c) {
             return Covered(c, 0, 0, 64, 2) == 0 && Covered(c, 0, 6, 64, 11) > 150 &&
                    Covered(c, 0, 62, 64, 64) > 8;
         }},
        {TileLook::LadderBottom, "rails resting on the floor",
         [](int c) { return Covered(c, 0, 0, 64, 2) > 8 && Covered(c, 0, 62, 64, 64) == 0; }},
        {TileLook::TikiHead, "a head with a spike port on each side",
         [](int c) { return Covered(c, 0, 26, 4, 40) > 10 && Covered(c, 60, 26, 64, 40) > 10; }},
        {TileLook::TikiCap, "a cap on the post's top line",
         [](int c) {
             return Covered(c, 0, kLine + 5, 64, 64) == 0 && Covered(c, 0, kLine - 8, 64, kLine) > 150;
         }},
        {TileLook::PushBlock, "a whole block", [](int c) { return Covered(c, 8, 8, 56, 56) == 48 * 48; }},
        {TileLook::ArrowTrap, "a whole block", [](int c) { return Covered(c, 8, 8, 56, 56) == 48 * 48; }},
    };
    for (const TileCell& c : datagen::TileCells()) {
        const int cell = TileAtlasCell(c.set, c.frame);
        for (const Rule& r : kRules)
            if (r.look == c.look) {
                EXPECT_TRUE(r.holds(cell)) << Name(c) << ": not " << r.what;
            }
        if (c.look == TileLook::Block) {
            // A block covers its inside, and its open sides leave the cell's edge clear.
            EXPECT_EQ(Covered(cell, 16, 16, 48, 48), 32 * 32) << Name(c) << ": the block has a hole";
            const struct {
                uint8_t side;
                int x0, y0, x1, y1;
            } kSides[] = {{datagen::kOpenUp, 12, 0, 52, 3},
                          {datagen::kOpenDown, 12, 63, 52, 64},
                          {datagen::kOpenLeft, 0, 12, 3, 52},
                          {datagen::kOpenRight, 61, 12, 64, 52}};
            for (const auto& s : kSides) {
                const int n = Covered(cell, s.x0, s.y0, s.x1, s.y1);
                if (c.open & s.side)
                    EXPECT_EQ(n, 0) << Name(c) << ": an open side is drawn to the cell's edge";
                else
                    EXPECT_EQ(n, (s.x1 - s.x0) * (s.y1 - s.y0))
                        << Name(c) << ": a joined side does not reach its edge";
            }
        }
    }
}

// The powder keg says it goes off: a red warning mark on the keg.
TEST_F(TileSheet, ThePowderKegShowsItsWarning) {
    const int cell = TileAtlasCell(0, 55);
    const int px0 = (cell % 32) * kCell, py0 = (cell / 32) * kCell;
    int red = 0;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const uint8_t* p = &pixels[(size_t(py0 + y) * width + px0 + x) * 4];
            red += p[3] > 200 && p[0] > 170 && p[1] < 80 && p[2] < 80;
        }
    EXPECT_GT(red, 100);
}

// Every block set is painted in its area's colours: the inside block's mean
// hue lies nearer its own area's rock than any other area's.
TEST_F(TileSheet, EveryBlockSetTakesItsAreasColours) {
    using datagen::Area;
    const struct {
        int set;
        Area area;
    } kSets[] = {{0, Area::Mine}, {1, Area::Lush},  {2, Area::Ice},   {3, Area::Temple},     {4, Area::Gold},
                 {5, Area::Hell}, {10, Area::Worm}, {12, Area::Hive}, {15, Area::Mothership}};
    const Area kAll[] = {Area::Mine, Area::Lush, Area::Ice,        Area::Temple, Area::Hell,
                         Area::Worm, Area::Gold, Area::Mothership, Area::Hive};
    for (const auto& s : kSets) {
        const int cell = TileAtlasCell(s.set, 8);
        const int px0 = (cell % 32) * kCell, py0 = (cell / 32) * kCell;
        double sum[3] = {0, 0, 0};
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                for (int k = 0; k < 3; ++k)
                    sum[k] += pixels[(size_t(py0 + y) * width + px0 + x) * 4 + k] / 255.0;
        // Compare hues, not brightness: shading darkens every block alike.
        const double total = sum[0] + sum[1] + sum[2];
        for (double& v : sum) v /= total;
        auto distance = [&](Area a) {
            const datagen::Color rock = datagen::PaletteOf(a).rock;
            const double t = rock.r + rock.g + rock.b;
            return std::hypot(sum[0] - rock.r / t, sum[1] - rock.g / t, sum[2] - rock.b / t);
        };
        for (Area other : kAll)
            if (other != s.area) {
                EXPECT_LT(distance(s.area), distance(other))
                    << "tile set " << s.set << " looks more like area " << int(other)
                    << "'s rock than its own";
            }
    }
}

// A cell no use names is clear: nothing fills the sheet to look busy.
TEST_F(TileSheet, EveryUnlistedCellIsClear) {
    std::vector<bool> listed(32 * 32, false);
    for (const TileCell& c : datagen::TileCells()) listed[TileAtlasCell(c.set, c.frame)] = true;
    for (int cell = 0; cell < 32 * 32; ++cell)
        if (!listed[cell]) {
            EXPECT_EQ(Covered(cell, 0, 0, kCell, kCell), 0) << "atlas cell " << cell << " has no use";
        }
}

}  // namespace tile_sheet_test
