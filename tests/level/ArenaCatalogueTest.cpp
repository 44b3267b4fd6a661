// The 72 arena layouts as the program writes them: each has its border, its
// four starts and only the builder's codes, stands its starts on something
// safe, joins the four starts by walking, jumping, climbing and a rope, and no
// layout repeats another. Broken layouts show that each check bites.
#include <gtest/gtest.h>

#include <string>

#include "level/ArenaLayouts.h"
#include "tools/devlib/ArenaCheck.h"

namespace {

using arena_check::CheckLayout;

// CheckCatalogue returns its findings as text, so each one becomes a non-fatal failure of its own
// and a single run lists them together. An empty result passes.
TEST(ArenaCatalogue, EveryLayoutPassesEveryCheck) {
    for (const std::string& problem : arena_check::CheckCatalogue()) ADD_FAILURE() << problem;
}

TEST(ArenaCatalogue, TheNewLayoutsNeedNoBombToJoinTheirStarts) {
    // The loop starts at 0 and runs over the whole catalogue, and the bound it applies is
    // kFirstLayoutBombs rather than zero. Each layout is judged under the theme its own source
    // entry gives.
    for (int i = 0; i < kArenaCount; ++i) {
        const std::string layout = ArenaLayoutText(i);
        const int bombs = arena_check::BombsToJoin(layout, kArenaSources[i].theme, 1, nullptr);
        // A negative count would slip under the upper bound on the next line, so it has to be
        // ruled out separately.
        EXPECT_GE(bombs, 0) << kArenaSources[i].key;
        EXPECT_LE(bombs, arena_check::kFirstLayoutBombs) << kArenaSources[i].key;
    }
    // A layout of the first ten that does need them: the hive's closed cells.
    EXPECT_GT(arena_check::BombsToJoin(ArenaLayoutText(69), THEME_HIVE, 0, nullptr), 0);
}

TEST(ArenaCatalogue, EveryGroupKeepsToItsThemeTable) {
    // Indexed by arena. The first 40 entries are five runs of eight, then come two runs of four,
    // and from index 48 on each entry stands for itself: index 52 is 103, and index 69 is 7, the
    // layout used for the hive check above. If kArenaCount grows without new entries here, the
    // language fills the tail with 0, which reads as theme 0.
    const int32_t themes[kArenaCount] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2,   2,
                                         2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 6, 6, 6,   6,
                                         6, 6, 6, 6, 4, 4, 4, 4, 5, 5, 5, 5, 1, 3, 2, 5, 103, 5,
                                         0, 2, 5, 1, 0, 4, 3, 0, 2, 1, 2, 0, 3, 3, 2, 7, 3,   8};
    for (int i = 0; i < kArenaCount; ++i)
        EXPECT_EQ(kArenaSources[i].theme, themes[i]) << kArenaSources[i].key;
}

// A small open room whose four starts stand on one floor: it passes, and each
// case below breaks it one way.
std::string Room(const char* const* rows) {
    // Cells outside the drawn rows keep 'B', so the drawing sits two cells in from the left and
    // top edges. With 20 columns, the 'a' at row 6, column 0 of a drawing lands at (6 + 2) * 20 +
    // 0 + 2 = 162.
    std::string layout(kArenaCells, 'B');
    // The loops read exactly eight rows of sixteen characters without checking lengths, so a
    // shorter row would be read past its end.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 16; ++c) layout[(r + 2) * kArenaColumns + c + 2] = rows[r][c];
    return layout;
}

// One drawing, the theme to judge it under and the outcome. Only the inner 8 by 16 cells are
// given, because Room supplies the rest.
struct BrokenCase {
    const char* what;
    const char* rows[8];
    // Part of the case because the same drawing can pass under one theme and fail under another,
    // as the two 'w' pools show.
    int32_t theme;
    // Null means that the layout must produce no problem at all.
    const char* expected;  // a part of the problem reported
};

// In the open room row 6 holds the starts, at columns 0, 3, 12 and 15, and row 7 is the floor
// under them. The single-fault cases aim at those columns: the pit is the '0' at column 12 of the
// floor, below 'c', while the '2' in the floor and the 'H' in the top row are both at column 3,
// the column of 'b'.
const BrokenCase kBroken[] = {
    {"an open room passes",
     {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "a00b00000000c00d", "1111111111111111"},
     THEME_MINES,
     nullptr},
    {"a start twice",
     {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "a00a00000000c00d", "1111111111111111"},
     THEME_MINES,
     "one of each start"},
    {"a code the builder does not know",
     {"0000000000000000", "00000000000000%0", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "a00b00000000c00d", "1111111111111111"},
     THEME_MINES,
     "unknown code"},
    {"a chunk marker",
     {"0000000000000000", "0000050000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "a00b00000000c00d", "1111111111111111"},
     THEME_MINES,
     "chunk marker"},
    {"a start over a pit",
     {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "a00b00000000c00d", "1111111111110111"},
     THEME_MINES,
     "start c has nothing sure"},
    {"a start on a block that may not be there",
     {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "a00b00000000c00d", "1112111111111111"},
     THEME_MINES,
     "start b has nothing sure"},
    {"a start under a crusher",
     {"000H000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "a00b00000000c00d", "1111111111111111"},
     THEME_MINES,
     "start b stands under 'H'"},
    {"a wall from floor to ceiling",
     {"0000001000000000", "0000001000000000", "0000001000000000", "0000001000000000", "0000001000000000",
      "0000001000000000", "a00b001000000c0d", "1111111111111111"},
     THEME_MINES,
     "to reach start c"},
    {"a spiked floor too wide to jump",
     {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "ab000000000000cd", "11ssssssssssss11"},
     THEME_MINES,
     "cannot reach"},
    {"a pool to swim across in the jungle",
     {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "ab000000000000cd", "11wwwwwwwwwwww11"},
     THEME_JUNGLE,
     nullptr},
    {"the same pool is lava in hell",
     {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
      "0000000000000000", "ab000000000000cd", "11wwwwwwwwwwww11"},
     THEME_HELL,
     "cannot reach"},
    {"a ladder up a cliff",
     {"0000000000000000", "0000000000000000", "0000000000000000", "000000000000c00d", "000000p111111111",
      "000000L111111111", "ab0000L111111111", "1111111111111111"},
     THEME_MINES,
     nullptr},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.what;
}

class BrokenLayout : public testing::TestWithParam<BrokenCase> {};

// Runs one case through Room and CheckLayout. A clean case demands an empty list, while a broken
// one asks for its text among the problems, so further problems caused by the same fault do not
// fail it.
TEST_P(BrokenLayout, IsReported) {
    const BrokenCase& c = GetParam();
    const auto problems = CheckLayout(Room(c.rows), c.theme, 0);
    if (!c.expected) {
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        return;
    }
    bool found = false;
    // A substring match leaves the rest of the message, such as positions, free to change.
    // Rewording the quoted part in the checker means changing the table too.
    for (const std::string& p : problems) found = found || p.find(c.expected) != std::string::npos;
    // This can fail with an empty list, when the checker missed the fault, and calling front() on
    // an empty vector is undefined; hence the fixed text for that case.
    EXPECT_TRUE(found) << c.what << ": " << (problems.empty() ? "no problem reported" : problems.front());
}

// Each entry of kBroken becomes a test of its own, so a new case needs nothing beyond its row in
// the table.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenLayout, testing::ValuesIn(kBroken));

TEST(ArenaCatalogue, LikenessCountsMirrorImagesAndIgnoresSharedEmptiness) {
    const std::string a = ArenaLayoutText(2);
    EXPECT_DOUBLE_EQ(arena_check::Likeness(a, a), 1.0);
    std::string mirrored = a;
    // Column 0 takes column 19, column 1 takes column 18, and so on. The 19 is the last column of
    // a 20-column row and must follow if the width changes; rows keep their place, so this is a
    // left-to-right mirror only.
    for (int r = 0; r < kArenaRows; ++r)
        for (int c = 0; c < kArenaColumns; ++c)
            mirrored[r * kArenaColumns + c] = a[r * kArenaColumns + 19 - c];
    EXPECT_DOUBLE_EQ(arena_check::Likeness(a, mirrored), 1.0);
    // Two nearly empty rooms share their emptiness, not their cells.
    const char* one[8] = {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
                          "0000000000000000", "0000000000000000", "a00b00000000c00d", "1111111111111111"};
    // Differs from the first room in the floor alone, 'i' in place of '1'; the empty cells and the
    // four starts are identical.
    const char* other[8] = {"0000000000000000", "0000000000000000", "0000000000000000", "0000000000000000",
                            "0000000000000000", "0000000000000000", "a00b00000000c00d", "iiiiiiiiiiiiiiii"};
    // Of the 128 drawn cells 112 are equal, so a plain cell-by-cell comparison would give 0.875 or
    // more. A result below 0.3 shows that shared empty cells and the common border are not what
    // counts.
    EXPECT_LT(arena_check::Likeness(Room(one), Room(other)), 0.3);
}

TEST(ArenaCatalogue, AnIndexOutsideTheCatalogueGivesTheFirstArena) {
    // -1 and 72 lie just outside the valid range. 72 alone could not tell a fallback from wrapping
    // round, since 72 % 72 is 0 as well, but 1000 would wrap to 64.
    for (int index : {-1, -100, 72, 1000}) EXPECT_EQ(ArenaLayoutText(index), ArenaLayoutText(0)) << index;
    // 71 is the last valid index and comes back unchanged; 72 goes to the first arena and is not
    // clamped to the last.
    EXPECT_EQ(ArenaIndexOrFirst(71), 71);
    EXPECT_EQ(ArenaIndexOrFirst(72), 0);
}

}  // namespace
