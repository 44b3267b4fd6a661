// The ASCII map's '=' is the border the level and arena builders make: in real
// play, stepped by the game with the player on the pad, a bomb laid against a
// wall of it and a boulder rolled into it leave it standing, where the same
// blast and the same roll break a wall of '#' blocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Playtest.h"

namespace {

struct BorderCase {
    const char* name;
    char wall;     // what the map's inner wall is drawn with
    bool boulder;  // a boulder dropped at 'o' rolls at the player behind the wall; else he lays a bomb by it
    bool wallStands;  // every cell of the wall is still there at the end
};

// The player beside a wall three blocks square ('W'), as a bomb is laid by a wall.
// clang-format off
const std::vector<std::string> kBorderBombMap = {
    "==========================",
    "=........................=",
    "=........................=",
    "=........................=",
    "=.............WWW........=",
    "=.............WWW........=",
    "=............aWWW........=",
    "==========================",
};
// A boulder high on the left; the player on the right, behind a wall two blocks
// high. It drops onto a block of the floor: only a breakable floor throws it
// back up, and a boulder starts to roll on its first bounce.
const std::vector<std::string> kBorderBoulderMap = {
    "==========================",
    "=........................=",
    "=..o.....................=",
    "=........................=",
    "=........................=",
    "=..................W.....=",
    "=..................W..a..=",
    "===#======================",
    "==========================",
};
// clang-format on

// The map with its wall drawn in the character.
std::vector<std::string> WithBorderWall(std::vector<std::string> rows, char wall) {
    for (std::string& row : rows)
        for (char& c : row)
            if (c == 'W') c = wall;
    return rows;
}

class BorderInPlay : public Playtest, public testing::WithParamInterface<BorderCase> {
protected:
    // The cells of the map's wall ('W') that still hold a tile.
    int Standing(const std::vector<std::string>& map) {
        int n = 0;
        for (size_t r = 0; r < map.size(); ++r)
            for (size_t c = 0; c < map[r].size(); ++c) {
                if (map[r][c] != 'W') continue;
                const ascii_level::Marker at =
                    ascii_level::CellCentre(kMapColumn + static_cast<int>(c), kMapRow + static_cast<int>(r));
                if (TileAt(at.x, at.y)) ++n;
            }
        return n;
    }
    void Play(const std::string& script) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParsePlayerScript(script, steps, error)) << error;
        for (const PlayerScriptStep& s : steps) StepWith(s);
    }
};

TEST_P(BorderInPlay, TheWallStandsOnlyWhenItIsTheBorder) {
    const BorderCase& c = GetParam();
    const std::vector<std::string>& map = c.boulder ? kBorderBoulderMap : kBorderBombMap;
    ASSERT_TRUE(EnterMap(WithBorderWall(map, c.wall))) << "the game reached play";
    const int built = Standing(map);
    ASSERT_EQ(built, c.boulder ? 2 : 9);
    if (c.boulder) {
        EntityActive* boulder = Put('o', TYPE_BOULDER);
        ASSERT_NE(boulder, nullptr);
        const float wallX = At('a').x - 3.0f;
        float farthest = boulder->x;
        for (int step = 0; step < 300; ++step) {
            StepWith(PlayerScriptStep{});
            if (!Alive(boulder)) break;
            farthest = std::max(farthest, boulder->x);
        }
        EXPECT_GT(farthest, wallX - 2.0f) << "it rolled at the player";
        if (c.wallStands) {
            EXPECT_TRUE(Alive(boulder));
            EXPECT_LT(farthest, wallX) << "it stays on its side of the border";
            EXPECT_GT(Record().health, 0) << "the player behind it is safe";
        }
    } else {
        Play("D*3 DB L*60 .*200");
        EXPECT_EQ(CountType(TYPE_BOMB), 0) << "the bomb went off";
        EXPECT_GT(Record().health, 0) << "the player walked clear of it";
    }
    const int left = Standing(map);
    if (c.wallStands)
        EXPECT_EQ(left, built);
    else
        EXPECT_LT(left, built);
}

const BorderCase kBorderCases[] = {
    {"BombByBorder", '=', false, true},
    {"BombByBlocks", '#', false, false},
    {"BoulderAtBorder", '=', true, true},
    {"BoulderAtBlocks", '#', true, false},
};

INSTANTIATE_TEST_SUITE_P(AsciiMap, BorderInPlay, testing::ValuesIn(kBorderCases),
                         [](const testing::TestParamInfo<BorderCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
