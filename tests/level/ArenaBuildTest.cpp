// The arena builder through the real game: each of the 72 arenas builds its
// border, its invisible starts where the layout puts them and the theme's
// level and flags; the loader plays a round in the chosen arena; an index
// outside the catalogue builds arena 0; the crate toggles, the dark themes,
// the ice weather and the arena's own light behave as the rules say.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Random.h"
#include "game/EntityType.h"
#include "level/ArenaLayouts.h"
#include "tests/game/RunFixture.h"

namespace {

class ArenaBuild : public RunFixture {
protected:
    void Build(int32_t index, uint32_t seed = 1) {
        game().level->Clear();
        game().entityList->Clear();
        game().levelNumber = 0;
        game().wormLevel = game().mothership = game().cityOfGold = 0;
        game().iceWeatherEffect = 0;
        game().arenaIndex = index;
        game().subState = SUB_TO_DEATHMATCH;
        SeedRandom(seed);
        game().level->BuildArena();
    }
    Entity* Tile(int c, int r) { return game().level->tiles[r * kGridColumns + c]; }
};

TEST_F(ArenaBuild, EveryArenaBuildsItsBorderStartsAndTheme) {
    struct ThemeLevel {
        int32_t theme, level;
        uint8_t worm, mothership, gold;
    };
    const ThemeLevel kLevels[] = {{0, 1, 0, 0, 0},  {1, 5, 0, 0, 0}, {2, 9, 0, 0, 0},
                                  {3, 13, 0, 0, 0}, {4, 5, 1, 0, 0}, {5, 9, 0, 1, 0},
                                  {6, 17, 0, 0, 0}, {7, 5, 0, 0, 0}, {8, 13, 0, 0, 1}};
    for (int index = 0; index < kArenaCount; ++index) {
        SCOPED_TRACE(kArenaSources[index].key);
        Build(index);
        const std::string layout = ArenaLayoutText(index);
        for (int r = 0; r < kArenaRows; ++r) {
            for (int c = 0; c < kArenaColumns; ++c) {
                const char code = layout[r * kArenaColumns + c];
                Entity* tile = Tile(c, r);
                if (code == 'B') {
                    ASSERT_NE(tile, nullptr);
                    EXPECT_EQ(tile->type, TYPE_BORDER_WALL);
                    EXPECT_EQ(tile->indestructible, 1);
                } else if (code >= 'a' && code <= 'd') {
                    ASSERT_NE(tile, nullptr);
                    EXPECT_EQ(tile->type, TYPE_ENTRANCE);
                    EXPECT_FLOAT_EQ(tile->alpha, 0.0f);
                    EXPECT_FLOAT_EQ(game().level->arenaStarts[code - 'a'][0], static_cast<float>(c));
                    EXPECT_FLOAT_EQ(game().level->arenaStarts[code - 'a'][1], static_cast<float>(102 - r));
                } else if (code == '1' || code == 'i') {
                    ASSERT_NE(tile, nullptr) << c << "," << r;
                    EXPECT_TRUE(tile->isSolid);
                }
            }
        }
        EXPECT_FLOAT_EQ(game().level->entranceX, game().level->arenaStarts[0][0]);
        EXPECT_FLOAT_EQ(game().level->entranceY, game().level->arenaStarts[0][1]);
        const int32_t theme = kArenaSources[index].theme;
        for (const ThemeLevel& t : kLevels) {
            if (t.theme != theme) continue;
            EXPECT_EQ(game().levelNumber, t.level);
            EXPECT_EQ(game().wormLevel, t.worm);
            EXPECT_EQ(game().mothership, t.mothership);
            EXPECT_EQ(game().cityOfGold, t.gold);
        }
    }
}

TEST_F(ArenaBuild, TheLiquidIsTheThemes) {
    struct Case {
        int32_t index;  // an arena with 'w' cells
        int32_t liquid;
    };
    const Case kCases[] = {{12, TYPE_WATER}, {39, TYPE_LAVA}, {40, TYPE_ACID}, {24, TYPE_LAVA}};
    for (const Case& c : kCases) {
        Build(c.index);
        const std::string layout = ArenaLayoutText(c.index);
        int liquids = 0;
        for (int i = 0; i < kArenaCells; ++i) {
            if (layout[i] != 'w') continue;
            Entity* tile = Tile(i % kArenaColumns, i / kArenaColumns);
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->type, c.liquid) << kArenaSources[c.index].key;
            ++liquids;
        }
        EXPECT_GT(liquids, 0);
    }
}

TEST_F(ArenaBuild, AnIndexOutsideTheCatalogueBuildsTheFirstArena) {
    for (int32_t index : {-5, 72, 4000}) {
        Build(index);
        EXPECT_FLOAT_EQ(game().level->arenaStarts[0][0], 3.0f) << index;  // MINES1's 'a'
        EXPECT_FLOAT_EQ(game().level->arenaStarts[0][1], 100.0f) << index;
        EXPECT_EQ(game().levelNumber, 1);
    }
    EXPECT_EQ(&game().level->ArenaAt(99), &game().level->ArenaAt(0));
}

TEST_F(ArenaBuild, CratesComeOnlyWhileSomeItemMayComeOutOfThem) {
    Build(0);
    EXPECT_EQ(CountType(TYPE_CRATE), 2);  // MINES1's two 'C' cells
    std::fill(std::begin(ui().deathmatchItems), std::end(ui().deathmatchItems), 0);
    Build(0);
    EXPECT_EQ(CountType(TYPE_CRATE), 0);
}

TEST_F(ArenaBuild, TheArenasOwnDimLightReachesOverItsField) {
    Build(52);  // a dark temple, where no light follows the camera
    const Entity* light = nullptr;
    for (int i = 0; i < game().entityList->count; ++i)
        if (Entity* e = game().entityList->entities[i]; e && e->type == TYPE_LIGHT) light = e;
    ASSERT_NE(light, nullptr);
    EXPECT_GT(light->lightColor[0], 0.0f);
    // It stands in the arena and reaches well past the field's middle.
    const float fieldTop = 102.0f - 2.0f, fieldBottom = 102.0f - 9.0f;
    EXPECT_GE(light->y, fieldBottom - 1.0f) << "the light stands under the arena at y " << light->y;
    EXPECT_LE(light->y, fieldTop);
    EXPECT_LE(std::hypot(9.5f - light->x, 0.5f * (fieldTop + fieldBottom) - light->y),
              0.6f * light->lightRadius);
}

TEST_F(ArenaBuild, ADarkArenaKeepsTheLevelTheLoaderSet) {
    game().level->Clear();
    game().entityList->Clear();
    game().arenaIndex = 52;  // a dark temple
    game().levelNumber = 13;
    game().darkLevel = 1;
    game().level->BuildArena();
    EXPECT_EQ(game().levelNumber, 13);
    EXPECT_EQ(game().darkLevel, 1);
    // The loader gives a dark theme its area's level, and darkness.
    Level::ApplyArenaTheme(game(), THEME_DARK_JUNGLE);
    EXPECT_EQ(game().levelNumber, 5);
}

TEST_F(ArenaBuild, IceWeatherFallsInAboutAQuarterOfIceRoundsAndNeverOnTheMothership) {
    int snowy = 0;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        Build(16, seed);  // an ice arena
        snowy += game().iceWeatherEffect;
        Build(44, seed);  // a mothership arena
        EXPECT_EQ(game().iceWeatherEffect, 0);
    }
    EXPECT_GT(snowy, 8);
    EXPECT_LT(snowy, 35);
}

TEST_F(ArenaBuild, RandomCellsDifferBetweenBuilds) {
    // MINES3 has '2' cells: some build differs from the first.
    auto solidTwos = [&] {
        const std::string layout = ArenaLayoutText(2);
        std::string mask;
        for (int i = 0; i < kArenaCells; ++i)
            if (layout[i] == '2') mask += Tile(i % kArenaColumns, i / kArenaColumns) ? '1' : '0';
        return mask;
    };
    Build(2, 1);
    const std::string first = solidTwos();
    bool differs = false;
    for (uint32_t seed = 2; seed <= 12 && !differs; ++seed) {
        Build(2, seed);
        differs = solidTwos() != first;
    }
    EXPECT_TRUE(differs);
}

TEST_F(ArenaBuild, TheLoaderPlaysARoundInTheChosenArenaWithThePlayersOnTheirStarts) {
    StartRun(4, SUB_TO_DEATHMATCH);
    game().arenaIndex = 26;  // a temple arena
    ASSERT_TRUE(StepUntilState(STATE_DEATHMATCH, 10));
    EXPECT_EQ(game().levelNumber, 13);
    for (int i = 0; i < kMaxPlayers; ++i) {
        ASSERT_NE(game().players[i], nullptr);
        EXPECT_NEAR(game().players[i]->x, game().level->arenaStarts[i][0], 0.01f);
    }
    // The arena sits in the grid's top-left corner, not the old fixed cave.
    EXPECT_EQ(Tile(0, 0)->type, TYPE_BORDER_WALL);
    EXPECT_EQ(Tile(25, 5), nullptr);
}

}  // namespace
