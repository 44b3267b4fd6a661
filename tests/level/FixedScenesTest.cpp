// What the camp and the room between levels place for the save values and
// special-level flags they read: the camp's passage, workshop, shortcut doors
// with their creatures and the tutorial door; the room's shortcut builder with
// the shortcut stage it opens, and its door frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/EntityType.h"
#include "level/Level.h"
#include "tests/support/AsciiLevel.h"

namespace {

class FixedScenes : public AsciiWorld {
protected:
    // A grid cell (column, row) of the scene: world point (column, 102 - row).
    Entity* Cell(int column, int row) const { return level->tiles[row * kGridColumns + column]; }
    int32_t CellType(int column, int row) const { return Cell(column, row) ? Cell(column, row)->type : -1; }
    // An entity of the type placed at the point (spawned ones settle within a tile of it).
    bool ActiveAt(int32_t type, float x, float y) const {
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (e && e->type == type && std::fabs(e->x - x) < 1.0f && std::fabs(e->y - y) < 1.0f) return true;
        }
        return false;
    }
    bool ActiveOfType(int32_t type) const {
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == type) return true;
        return false;
    }
    // The door frame appended for the door at a point (found by its place:
    // appended pieces carry no type of their own).
    const Entity* FrameOfDoor(float x, float y) const {
        for (int i = 0; i < level->decorationCount; ++i) {
            const Entity* d = level->decorations[i];
            if (d->x == x && d->y == y - 0.08f) return d;
        }
        return nullptr;
    }
};

// Camp: P plays, S shortcut stage, C camp progress, W wins, J joined players.
struct CampCase {
    int32_t plays, shortcut, camp, wins, specialWins, joined;
    bool passageOpen;  // "S": a ladder beside the passage rather than a block
    bool workshop;     // "Z": the workshop's floor rather than a lamp
    int doors;         // "A", "B", "C" shown
    bool critter, penguin, lastCritter;
    int32_t tutorial;  // at "Y": TYPE_EXIT (the tutorial door), TYPE_JOURNAL_PICKUP, or -1 nothing
};

class Camp : public FixedScenes, public ::testing::WithParamInterface<CampCase> {};

TEST_P(Camp, TheSaveOpensWhatItHasEarned) {
    const CampCase& c = GetParam();
    SaveData& save = game->saveData;
    save.plays = c.plays;
    save.shortcutProgress = c.shortcut;
    save.campProgress = c.camp;
    save.wins = c.wins;
    save.specialWins = c.specialWins;
    game->joinedPlayers = c.joined;
    level->BuildLobbyScene();

    // Passage at cell (24, 5): its ladder two cells right, or the camp's block there.
    const int32_t block = CellType(0, 0);
    ASSERT_NE(block, -1);
    EXPECT_EQ(CellType(26, 5), c.passageOpen ? TYPE_LADDER : block);
    EXPECT_EQ(CellType(24, 5), c.passageOpen ? -1 : block);
    // Workshop at cell (21, 4), world (21, 98).
    EXPECT_EQ(CellType(21, 5), c.workshop ? TYPE_CAMP_SIGN : -1);
    EXPECT_EQ(ActiveAt(TYPE_LAMP, 21.0f, 98.0f), !c.workshop);

    // Shortcut doors at cells (7, 7), (11, 7), (15, 7): world y 95.
    const int columns[] = {7, 11, 15};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const bool shown = k < c.doors;
        ASSERT_EQ(CellType(columns[k], 7), shown ? TYPE_EXIT : -1);
        if (!shown) continue;
        EXPECT_EQ(Cell(columns[k], 7)->doorTarget, k + 2);
        const Entity* frame = FrameOfDoor(static_cast<float>(columns[k]), 95.0f);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->reflective != 0, k == 1);
    }
    EXPECT_EQ(ActiveAt(TYPE_CRITTER_1059, 7.0f, 95.0f), c.critter);
    EXPECT_EQ(ActiveAt(TYPE_PENGUIN, 11.0f, 95.0f), c.penguin);
    EXPECT_EQ(ActiveAt(TYPE_CRITTER_1067, 15.0f, 95.0f), c.lastCritter);

    // Tutorial door at cell (28, 9), world (28, 93).
    EXPECT_EQ(CellType(28, 9) == TYPE_EXIT, c.tutorial == TYPE_EXIT);
    if (c.tutorial == TYPE_EXIT) EXPECT_EQ(Cell(28, 9)->doorTarget, 1);
    EXPECT_EQ(ActiveAt(TYPE_JOURNAL_PICKUP, 28.0f, 93.0f), c.tutorial == TYPE_JOURNAL_PICKUP);
    EXPECT_FLOAT_EQ(level->entranceX, 41.0f);
    EXPECT_FLOAT_EQ(level->entranceY, 93.0f);
}

INSTANTIATE_TEST_SUITE_P(SaveValues, Camp,
                         ::testing::Values(
                             //        P  S  C  W  SW J  passage workshop doors critter penguin last  at Y
                             CampCase{0, 0, 0, 0, 0, 1, false, false, 0, false, false, false,
                                      TYPE_JOURNAL_PICKUP},
                             CampCase{2, 0, 1, 0, 0, 1, false, false, 0, false, false, false, -1},
                             CampCase{3, 0, 1, 0, 0, 1, true, true, 0, false, false, false, -1},
                             CampCase{0, 1, 2, 0, 0, 1, true, true, 0, false, false, false, TYPE_EXIT},
                             CampCase{3, 2, 2, 0, 0, 1, true, false, 1, false, false, false, TYPE_EXIT},
                             CampCase{3, 3, 2, 0, 0, 2, true, false, 1, true, false, false, -1},
                             CampCase{9, 5, 2, 0, 0, 1, true, false, 2, true, true, false, TYPE_EXIT},
                             CampCase{9, 6, 2, 0, 0, 1, true, false, 3, true, true, false, TYPE_EXIT},
                             CampCase{9, 6, 2, 1, 0, 1, true, false, 3, true, true, true, TYPE_EXIT},
                             CampCase{9, 6, 0, 0, 1, 3, true, false, 3, true, true, true, -1}));

// Room between levels: the level just finished, the shortcut stage and the
// players against the shortcut builder and the stage it opens.
struct TunnelCase {
    int32_t level, shortcut, payments, joined;
    bool builder;
    int32_t shortcutAfter, paymentsAfter;
    int32_t exitFrame;
    bool exitReflective;
    int32_t entranceFrame;
};

class Tunnel : public FixedScenes, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(Tunnel, TheBuilderComesAtTheLevelsOfItsStages) {
    const TunnelCase& c = GetParam();
    game->levelNumber = c.level;
    game->joinedPlayers = c.joined;
    game->saveData.shortcutProgress = c.shortcut;
    game->saveData.shortcutPaymentsLeft = c.payments;
    level->BuildTunnelScene();

    EXPECT_EQ(game->tunnelBuilderPresent != 0, c.builder);
    EXPECT_EQ(ActiveAt(TYPE_TUNNELMAN, 9.0f, 92.0f), c.builder);
    EXPECT_EQ(game->saveData.shortcutProgress, c.shortcutAfter);
    EXPECT_EQ(game->saveData.shortcutPaymentsLeft, c.paymentsAfter);
    // Doors: entrance at cell (4, 10), exit at (19, 10), world y 92.
    EXPECT_EQ(CellType(4, 10), TYPE_ENTRANCE);
    EXPECT_EQ(CellType(19, 10), TYPE_EXIT);
    const Entity* exit = FrameOfDoor(19.0f, 92.0f);
    const Entity* entrance = FrameOfDoor(4.0f, 92.0f);
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(exit->frame, c.exitFrame);
    EXPECT_EQ(exit->reflective != 0, c.exitReflective);
    EXPECT_EQ(entrance->frame, c.entranceFrame);
    EXPECT_FALSE(ActiveOfType(TYPE_DAMSEL)) << "no damsel was delivered";
}

INSTANTIATE_TEST_SUITE_P(
    Stages, Tunnel,
    ::testing::Values(
        //          lvl S  pay J  builder S' pay' exit refl  entrance
        TunnelCase{4, 0, 0, 1, true, 1, 3, 2, false, 1}, TunnelCase{4, 1, 2, 1, true, 1, 2, 2, false, 1},
        TunnelCase{4, 0, 0, 2, false, 0, 0, 2, false, 1}, TunnelCase{4, 2, 0, 1, false, 2, 0, 2, false, 1},
        TunnelCase{8, 2, 0, 1, true, 3, 3, 4, true, 3}, TunnelCase{8, 1, 1, 1, false, 1, 1, 4, true, 3},
        TunnelCase{12, 4, 0, 1, true, 5, 3, 6, false, 5}, TunnelCase{12, 6, 0, 1, false, 6, 0, 6, false, 5},
        TunnelCase{5, 0, 0, 1, false, 0, 0, 2, false, 3}, TunnelCase{16, 5, 1, 1, false, 5, 1, 8, false, 7},
        TunnelCase{2, 0, 0, 1, false, 0, 0, 0, false, 1}));

TEST_F(FixedScenes, ADeliveredDamselWaitsInTheRoomFacingLeft) {
    game->levelNumber = 3;
    game->joinedPlayers = 1;
    game->damselDeliveredThisLevel = 1;
    level->BuildTunnelScene();
    bool found = false;
    for (int32_t i = 0; i < list->count; ++i) {
        const Entity* e = list->entities[i];
        if (e && e->type == TYPE_DAMSEL) {
            found = true;
            EXPECT_FLOAT_EQ(e->x, 14.0f);
            EXPECT_TRUE(e->facingLeft);
        }
    }
    EXPECT_TRUE(found);
}

// The camp's great door keeps the factory's frame 0 and shows that cell of its
// sheet, on the first visits (under the props of the breaking door) and once
// it stands open, where it is the only picture of the way out.
TEST_F(FixedScenes, TheCampsMainDoorShowsItsFirstCell) {
    for (int32_t progress : {0, 2}) {
        SCOPED_TRACE(progress);
        game->joinedPlayers = 1;
        game->saveData.campProgress = progress;
        level->BuildLobbyScene();
        // Door "X" at cell (34, 9), world (34, 93); the door stands 1.5 above
        // it, appended before the breaking door's props at the same point.
        const Entity* door = nullptr;
        for (int i = 0; i < level->decorationCount && !door; ++i) {
            const Entity* d = level->decorations[i];
            if (d->x == 34.0f && d->y == 94.5f) door = d;
        }
        ASSERT_NE(door, nullptr);
        ASSERT_NE(door->texture, nullptr);
        EXPECT_EQ(door->frame, 0);
        EXPECT_FLOAT_EQ(door->uvRect[0], 0.0f);
        EXPECT_FLOAT_EQ(door->uvRect[1], 0.0f);
        EXPECT_FLOAT_EQ(door->uvRect[2], 0.5f);
        EXPECT_FLOAT_EQ(door->uvRect[3], 0.25f);
    }
}

}  // namespace
