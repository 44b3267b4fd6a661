// The ending of a won run through the real game: the last level's exit into
// the treasure chamber, the chest and the eruption, the volcano, the score
// scroll outside, the credits over the closing tableau and the main menu, with
// the win counted in the save; the hell ending's dialogue; and a death through
// the game over screen to the camp.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/Config.h"
#include "engine/TextureManager.h"
#include "game/EntityType.h"
#include "game/SaveFile.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "tests/game/RunFixture.h"
#include "tools/devtool/EndingDriver.h"

namespace {

class Ending : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        drive = std::make_unique<ending_drive::Driver>(game(), backend.input.Pad(0));
        drive->JoinPlayers(1);
    }
    // The exit of the last level taken, as the door of level 16 or 20 leaves
    // it: the fade-out toward the ending.
    void ReachTheEndOf(int32_t lastLevel) { drive->TakeTheLastExit(lastLevel, 12345); }
    bool StepUntil(const std::function<bool()>& done, int limit = 600) {
        return drive->StepUntil(done, limit);
    }
    bool StepUntilState(int32_t state, int limit = 600) { return drive->StepUntilState(state, limit); }
    void StepAndFrame() { drive->Step(); }
    int Count(int32_t type) {
        int n = 0;
        for (int32_t i = 0; i < game().entityList->count; ++i)
            if (game().entityList->entities[i] && game().entityList->entities[i]->type == type) ++n;
        return n;
    }
    EntityItem* First(int32_t type) {
        for (int32_t i = 0; i < game().entityList->count; ++i) {
            Entity* e = game().entityList->entities[i];
            if (e && e->type == type && e->kind == KIND_ITEM) return static_cast<EntityItem*>(e);
        }
        return nullptr;
    }
    // From the closing tableau's credits to the main menu; the driver skips
    // the pages with A once that is allowed.
    void SkipTheCredits() {
        ASSERT_TRUE(StepUntilState(STATE_MAINMENU, 2000));
        EXPECT_GE(ui().endCreditsTicks, 800) << "A skipped to the closing fade";
    }

    // The credits' black backdrop (type 436, slot 0) among the interface's props.
    const Entity* CreditsBackdrop() {
        for (int k = 0; k < ui().propCount && k < kMaxProps; ++k) {
            const auto* prop = static_cast<const EntityBackground*>(ui().props[k]);
            if (prop && prop->type == 436 && prop->slot == 0) return prop;
        }
        return nullptr;
    }

    std::unique_ptr<ending_drive::Driver> drive;
};

TEST_F(Ending, TheEndOfLevel16PlaysEveryEndingSceneAndCountsTheWin) {
    ReachTheEndOf(16);
    ASSERT_TRUE(StepUntilState(STATE_ENDING_INSIDE));
    StepAndFrame();  // the chamber's enter block
    EXPECT_EQ(game().levelNumber, 16);
    EXPECT_EQ(game().saveData.charactersUnlocked[7 - 4], 1) << "the temple ending frees character 7";
    EXPECT_EQ(Count(TYPE_FINAL_CHEST), 1);
    EXPECT_EQ(Count(TYPE_ENDING_RISER_A), 6);
    EXPECT_EQ(Count(TYPE_WHITE_FIGURE), 0) << "only the hell ending brings the white figure";
    // The run is recorded once, in the chamber's first step, and saved.
    EXPECT_EQ(game().saveData.wins, 1);
    EXPECT_EQ(game().saveData.plays, 1);
    StepAndFrame();
    EXPECT_EQ(game().saveData.wins, 1) << "the scene's steps repeat, the record does not";

    // The players walk to the chest; it opens, the column rises, the screen fades.
    ASSERT_TRUE(StepUntil([&] { return Count(TYPE_COIN_FOUNTAIN) == 1; }, 1500));
    EXPECT_GT(Count(TYPE_RUBBLE), 0);
    ASSERT_TRUE(StepUntilState(STATE_ENDING_VOLCANO, 600));
    StepAndFrame();
    EXPECT_EQ(Count(TYPE_VOLCANO_SHOT), 2) << "one figure for the survivor and the fixed one";
    EXPECT_EQ(Count(TYPE_ENDING_STAR), 0);

    ASSERT_TRUE(StepUntilState(STATE_ENDING_OUTSIDE, 600));
    StepAndFrame();
    EXPECT_EQ(Count(TYPE_COIN_FOUNTAIN), 1);
    EXPECT_EQ(Count(TYPE_PUSH_BLOCK), 20);
    ASSERT_NE(game().players[0], nullptr);

    // The scroll counts the money up to what the run made and moves on.
    ASSERT_TRUE(StepUntilState(STATE_ENDING_TREASURE, 3000));
    EXPECT_EQ(ui().endingMoneyShown, 12345 + 50000) << "the win's bonus is shown at the end";
    EXPECT_EQ(game().money, 12345 + 50000);
    StepAndFrame();
    EXPECT_EQ(game().subState, SUB_CREDITS);
    EXPECT_EQ(Count(TYPE_CUTSCENE_WALKER), 1);
    EXPECT_EQ(Count(TYPE_CAVEMAN), 2);
    SkipTheCredits();
    EXPECT_EQ(ui().currentMenu, ui().mainMenu);
    EXPECT_EQ(game().entityList->count, 0);

    // The win is in the save file, not only in memory.
    const SaveData won = game().saveData;
    ResetSaveData(false);
    EXPECT_EQ(game().saveData.wins, 0);
    LoadSave();
    EXPECT_EQ(game().saveData.wins, won.wins);
    EXPECT_EQ(game().saveData.plays, won.plays);
}

// A save that cannot be written is tried once in the chamber, as at every
// other save point; the progress stays marked as unsaved for the next one.
// Each try rewrites the configuration too, so its file's replacements count
// the tries.
TEST_F(Ending, ASaveThatCannotBeWrittenIsTriedOnceInTheChamber) {
    ReachTheEndOf(16);
    const std::filesystem::path blocker = std::filesystem::path(SavePath(SaveSlot::WRITING)) / "in-the-way";
    std::filesystem::create_directories(blocker);
    ASSERT_TRUE(StepUntilState(STATE_ENDING_INSIDE));
    auto configFile = [] {
        struct stat s {};
        return ::stat(kConfigPath, &s) == 0 ? s.st_ino : ino_t{0};
    };
    ino_t last = configFile();
    int tries = 0;
    for (int step = 0; step < 120; ++step) {
        StepAndFrame();
        const ino_t now = configFile();
        if (now != last) ++tries;
        last = now;
    }
    EXPECT_EQ(game().state, STATE_ENDING_INSIDE);
    EXPECT_EQ(game().saveData.wins, 1);
    EXPECT_EQ(game().saveUnwritten, 1) << "the win is still only in memory";
    EXPECT_EQ(tries, 1) << "the save was tried " << tries << " times";
    std::filesystem::remove_all(blocker);
}

TEST_F(Ending, TheEndOfLevel20HoldsTheChamberForTheDialogue) {
    ReachTheEndOf(20);
    ASSERT_TRUE(StepUntilState(STATE_ENDING_INSIDE));
    StepAndFrame();
    EXPECT_EQ(game().levelNumber, 20);
    EXPECT_EQ(game().saveData.charactersUnlocked[0], 1) << "the hell ending frees character 4";
    EXPECT_EQ(game().saveData.specialWins, 1);
    EXPECT_EQ(Count(TYPE_WHITE_FIGURE), 1);
    ASSERT_TRUE(StepUntil([&] { return game().subState == SUB_ENDING_DIALOGUE; }, 1500));
    EXPECT_EQ(ui().yangLine, 0);
    // Before the interlude the world holds still.
    EntityItem* chest = First(TYPE_FINAL_CHEST);
    ASSERT_NE(chest, nullptr);
    const int32_t held = chest->stage;
    for (int i = 0; i < 20; ++i) StepAndFrame();
    EXPECT_EQ(chest->stage, held);
    // The driver answers each line with A; the interlude waits for the
    // treasure to rest, whatever is pressed.
    ASSERT_TRUE(StepUntil([&] { return ui().yangLine == 7; }, 400));
    for (int i = 0; i < 30; ++i) StepAndFrame();
    EXPECT_EQ(ui().yangLine, 7);
    ASSERT_TRUE(StepUntil([&] { return ui().yangLine >= 8; }, 600));
    ASSERT_TRUE(StepUntil([&] { return game().subState == SUB_NORMAL; }, 60))
        << "the box fades and the scene runs";
    ASSERT_TRUE(StepUntilState(STATE_ENDING_VOLCANO, 600));
    StepAndFrame();
    EXPECT_EQ(Count(TYPE_VOLCANO_SHOT), 3) << "the survivor, the fixed figure and the white character";
    EXPECT_EQ(Count(TYPE_ENDING_STAR), 20);
    ASSERT_TRUE(StepUntilState(STATE_ENDING_OUTSIDE, 600));
    ASSERT_TRUE(StepUntilState(STATE_ENDING_TREASURE, 3000));
    EXPECT_EQ(game().money, 12345 + 100000);
    StepAndFrame();
    EXPECT_EQ(Count(TYPE_ENDING_CLOUD), 4);
    SkipTheCredits();
}

// The chamber draws only sheets the loader brought in: outside hell it is
// built as the mines' level, its back wall the mines' wall; in hell, hell's.
class EndingSheets : public Ending, public testing::WithParamInterface<int32_t> {};

TEST_P(EndingSheets, TheChamberDrawsOnlySheetsTheLoaderBroughtIn) {
    // The groups the start-up load brings in (the fixture has made the scene).
    for (const char* group : {"ALLTILES", "MONSTERS", "ATSTART", "FONTS", "INTRO", "ITEMS"})
        game().textureManager->LoadGroup(group);
    ReachTheEndOf(GetParam());
    ASSERT_TRUE(StepUntilState(STATE_ENDING_INSIDE));
    StepAndFrame();
    const Level& level = *game().level;
    int backdrops = 0;
    for (int i = 0; i < level.decorationCount; ++i) {
        const Entity* d = level.decorations[i];
        if (!d || !d->texture) continue;
        backdrops += d->type == TYPE_BACKDROP;
        EXPECT_NE(d->texture->texture, nullptr)
            << "decoration type " << d->type << ": " << d->texture->file << " is not loaded";
    }
    EXPECT_GT(backdrops, 0) << "the chamber has its back wall";
    for (int i = 0; i < kGridCells; ++i)
        if (const Entity* t = level.tiles[i]; t && t->texture) {
            EXPECT_NE(t->texture->texture, nullptr) << "tile type " << t->type << ": " << t->texture->file;
        }
}

INSTANTIATE_TEST_SUITE_P(TheLastLevels, EndingSheets, testing::Values(16, 20));

TEST_F(Ending, CreditsLeftToRunWalkOffAndEndEvenWithoutMusic) {
    ReachTheEndOf(16);
    ASSERT_TRUE(StepUntilState(STATE_ENDING_INSIDE));
    drive->skipCredits = false;
    // Straight to the closing tableau: the scroll's own end.
    game().state = STATE_ENDING_TREASURE;
    game().subState = SUB_ENTER;
    StepAndFrame();
    ASSERT_TRUE(StepUntil([&] { return game().subState == SUB_NORMAL; }, 1200));
    EXPECT_EQ(ui().creditsPage, 0) << "the title line comes first";
    ASSERT_TRUE(StepUntil([&] { return ui().creditsPage == 1; }, 500));
    ui().creditsPage = 19;
    ui().creditsTimer = 1;
    ASSERT_TRUE(StepUntil([&] { return game().subState == SUB_CREDITS_DONE; }, 500));
    ASSERT_TRUE(StepUntil([&] { return ui().endCreditsTicks >= 500; }, 1000))
        << "the walker cues the closing texts";
    // The black backdrop comes back before the thanks line shows over it.
    const Entity* backdrop = CreditsBackdrop();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_LT(backdrop->alpha, 0.1f) << "the pages ran over the scene";
    ASSERT_TRUE(StepUntil([&] { return ui().endCreditsTicks > 600; }, 200));
    EXPECT_GE(backdrop->alpha, 1.0f) << "faded back in by the thanks line";
    ASSERT_TRUE(StepUntilState(STATE_MAINMENU, 800));
}

TEST_F(Ending, ADeathLeadsThroughTheGameOverScreenToTheCamp) {
    drive->StartRunToDie(kBuildSeed);
    ASSERT_TRUE(StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; }));
    KillEveryone();
    drive->pressOnGameOver = false;
    ASSERT_TRUE(StepUntilState(STATE_GAMEOVER, 400));
    StepAndFrame();
    EXPECT_TRUE(ui().overlayTrace.Has("game-over"));
    EXPECT_EQ(game().saveData.deaths, 1);
    for (int i = 0; i < 60; ++i) StepAndFrame();
    EXPECT_EQ(game().state, STATE_GAMEOVER) << "the screen waits for the player";
    drive->pressOnGameOver = true;
    ASSERT_TRUE(StepUntilState(STATE_LOBBY, 300));
}

}  // namespace
