// Whole runs as a player plays them, through the real handlers, the real
// InputManager fed by a scripted pad and the frame routines of the main loop:
// from start-up through the menus and the camp into level 1, every level left
// by its exit door, every room between levels with its tally, into an ending,
// the credits and back; a death into the game over screen; the tutorial. Each
// run's state trace is checked against the road it must take.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "creatures/EntityPlayer.h"
#include "engine/TextureManager.h"
#include "game/DeathCause.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/GameState.h"
#include "game/PlayerRecord.h"
#include "game/SaveData.h"
#include "game/SaveFile.h"
#include "interface/Menu.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"
#include "tools/devtool/DeathmatchDriver.h"
#include "tools/devtool/EndingDriver.h"
#include "tools/devtool/MenuScreens.h"

namespace ms = menu_screens;

namespace {

std::string Names(const std::vector<int32_t>& states) {
    std::ostringstream out;
    for (int32_t s : states) out << GameStateName(s) << " ";
    return out.str();
}

// True when every state of `road` comes in `trace` in this order.
bool FollowsRoad(const std::vector<int32_t>& trace, const std::vector<int32_t>& road) {
    size_t at = 0;
    for (int32_t s : trace)
        if (at < road.size() && s == road[at]) ++at;
    return at == road.size();
}

class WholeRunTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SetSaveFolder("Data");
        ms::stateTrace = &trace;
    }
    void TearDown() override {
        ms::stateTrace = nullptr;
        SetSaveFolder("Data");
        GameFixture::TearDown();
    }
    platform::PadState& Pad() { return backend.input.Pad(0); }
    bool StepUntil(const std::function<bool()>& done, int limit) { return ms::StepUntil(done, limit); }
    bool StepUntilState(int32_t state, int limit) {
        return StepUntil([&] { return game().state == state; }, limit);
    }
    // In a world state with the iris fully open.
    bool StepUntilOpen(int32_t state, int limit) {
        return StepUntil([&] { return game().state == state && game().irisRadius >= kIrisOpen; }, limit);
    }
    // A button held for a step and let go for a step.
    void Tap(bool platform::PadState::*button) {
        Pad().*button = true;
        ms::Step();
        Pad().*button = false;
        ms::Step();
    }

    // Start-up with no language chosen yet, through the language choice and
    // the intro to the title, the main menu and character selection, where
    // the pad's player joins alone, picks and starts.
    void FromStartUpToTheCamp() {
        FromStartUpToTheMainMenu();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(ms::MainMenuToCharacterSelect(backend.input)) << Names(trace);
        Tap(&platform::PadState::a);  // join
        ASSERT_TRUE(StepUntil([&] { return ui().charSlots[0].joined != 0; }, 10));
        for (int i = 0; i < 40; ++i) ms::Step();
        Tap(&platform::PadState::a);  // this character
        ASSERT_TRUE(StepUntil([&] { return ui().AllPlayersReady(); }, 200));
        Tap(&platform::PadState::a);  // start
        ASSERT_TRUE(StepUntilOpen(STATE_LOBBY, 900)) << Names(trace);
    }
    void FromStartUpToTheMainMenu() {
        std::filesystem::remove("Data/config.txt");
        game().fixedBuildSeed = 1;  // each level from this plus its number
        trace.push_back(game().state);
        ASSERT_TRUE(StepUntilState(STATE_INTRO, 200)) << Names(trace);
        ASSERT_TRUE(StepUntil([&] { return game().subState == SUB_NORMAL; }, 10));
        for (int i = 0; i < 30; ++i) ms::Step();
        Tap(&platform::PadState::start);  // past the intro's walk
        ASSERT_TRUE(StepUntilState(STATE_TITLE, 300)) << Names(trace);
        ASSERT_TRUE(StepUntil([&] { return ui().titleReveal == 0.0f; }, 600));
        ASSERT_TRUE(ms::TitleToMainMenu(backend.input)) << Names(trace);
    }

    EntityPlayer* Hero() { return game().players[0]; }
    // The player kept alive and unhurt: the run is about the road, not the fights.
    void KeepAlive() {
        if (EntityPlayer* hero = Hero()) {
            hero->hitPoints = 4;
            if (hero->record) hero->record->health = 4;
            hero->stunned = 0;
        }
    }
    // The player set down on the level's exit door, then the door button.
    bool TakeTheExit() {
        Level* level = game().level;
        return level && TakeTheDoorAt(level->exitX, level->exitY);
    }
    // The camp's door of that destination (the tutorial's is 1).
    Entity* CampDoor(int32_t target) {
        Level* level = game().level;
        for (int i = 0; level && i < kGridCells; ++i) {
            Entity* t = level->tiles[i];
            if (t && t->type == TYPE_EXIT && t->doorTarget == target) return t;
        }
        return nullptr;
    }
    bool TakeTheDoorAt(float doorX, float doorY) {
        EntityPlayer* hero = Hero();
        Level* level = game().level;
        if (!hero || !level) return false;
        // Whatever walk the level opens with ends first.
        if (!StepUntil(
                [&] {
                    KeepAlive();
                    return hero->controllable && !hero->scripted && hero->onGround;
                },
                900))
            return false;
        hero->x = doorX;
        hero->y = doorY;
        hero->velocityX = hero->velocityY = 0.0f;
        ms::Step();
        if (!StepUntil(
                [&] {
                    KeepAlive();
                    return hero->onGround != 0;
                },
                60))
            return false;
        Pad().rightShoulder = true;
        ms::Step();
        Pad().rightShoulder = false;
        return StepUntil(
            [&] {
                KeepAlive();
                return hero->counterB > 0;
            },
            20);
    }

    // Level 16's door opens when its guardian falls into the lava; the run is
    // about the road, so it is opened as the fall opens it.
    void OpenTheLastDoor() {
        Level* level = game().level;
        Entity* door = level ? level->GetTileAt(level->exitX, level->exitY) : nullptr;
        ASSERT_NE(door, nullptr);
        ASSERT_EQ(door->kind, KIND_FLOOR);
        static_cast<EntityFloor*>(door)->doorOpen = 1;
    }

    // Plays levels `first`..`last` by their exit doors, through each room
    // between levels with its tally; the shortcut builder's talk (after
    // levels 4, 8 and 12) takes presses of its own before the room can be
    // left. `atLevel` runs once each level has opened; it may choose the door.
    void PlayLevels(int32_t first, int32_t last,
                    const std::function<void(int32_t, float&, float&)>& atLevel) {
        for (int32_t n = first; n <= last; ++n) {
            ASSERT_TRUE(StepUntil(
                [&] {
                    KeepAlive();
                    return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen;
                },
                1500))
                << "level " << n << ": " << Names(trace);
            ASSERT_EQ(game().levelNumber, n);
            float doorX = game().level->exitX, doorY = game().level->exitY;
            if (atLevel) atLevel(n, doorX, doorY);
            ASSERT_FALSE(HasFatalFailure());
            ASSERT_TRUE(TakeTheDoorAt(doorX, doorY)) << "level " << n << " " << Names(trace);
            if (n == last) break;
            ASSERT_TRUE(StepUntilOpen(STATE_TUNNEL, 900)) << "after level " << n << ": " << Names(trace);
            for (int i = 0; i < 60 && game().state == STATE_TUNNEL; ++i) {
                for (int k = 0; k < 30; ++k) ms::Step();
                Tap(&platform::PadState::a);
            }
            ASSERT_NE(game().state, STATE_TUNNEL) << "after level " << n << ", sub " << game().subState;
        }
    }
    // A snake at the player's feet, the player down to its last heart.
    void DieToASnake() {
        EntityPlayer* hero = Hero();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(StepUntil([&] { return hero->controllable && hero->onGround; }, 600));
        hero->hitPoints = 1;
        hero->record->health = 1;
        hero->blinkTimer = 0;
        ASSERT_NE(game().CreateEntity(hero->x, hero->y, TYPE_SNAKE, true), nullptr);
        ASSERT_TRUE(StepUntilState(STATE_GAMEOVER, 1500)) << Names(trace);
    }
    // A on the game over screen, once it has faded in, leads to the camp.
    void FromTheGameOverToTheCamp() {
        ASSERT_TRUE(
            StepUntil([&] { return game().subState == SUB_NORMAL && ui().fadeOverlay->alpha <= 0.0f; }, 600));
        for (int i = 0; i < 30; ++i) ms::Step();
        Tap(&platform::PadState::a);
        ASSERT_TRUE(StepUntilOpen(STATE_LOBBY, 900)) << Names(trace);
        ASSERT_TRUE(StepUntil([&] { return Hero() && Hero()->controllable && !Hero()->scripted; }, 900));
    }
    int32_t Count(int32_t from, int32_t to) const {
        int count = 0;
        for (size_t i = 1; i < trace.size(); ++i)
            if (trace[i - 1] == from && trace[i] == to) ++count;
        return count;
    }

    std::vector<int32_t> trace;
};

TEST_F(WholeRunTest, FromStartUpThroughTheCampAndEveryLevelIntoTheFirstEndingAndBack) {
    SaveData earlier;
    earlier.SetDefaults();
    earlier.plays = 3;
    earlier.campProgress = 2;  // the camp's door stands open to a returning player
    ASSERT_TRUE(WriteSaveBlock(earlier));
    FromStartUpToTheCamp();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(TakeTheExit()) << "the camp's main door " << Names(trace);
    PlayLevels(1, 16, [&](int32_t n, float&, float&) {
        if (n == 16) OpenTheLastDoor();
    });
    ASSERT_FALSE(HasFatalFailure());
    // Through the chamber, the volcano, the score scroll and the closing
    // tableau with its credits, pressing A where the ending waits for it.
    ending_drive::Driver drive(game(), Pad());
    drive.onStep = [](const Game&) { ms::NoteState(); };
    ASSERT_TRUE(drive.StepUntil([&] { return game().state == STATE_MAINMENU; }, 8000)) << Names(trace);

    const std::vector<int32_t> road = {STATE_LANGUAGE_SELECT, STATE_INTRO,           STATE_TITLE,
                                       STATE_TO_MAINMENU,     STATE_MAINMENU,        STATE_CHARSELECT,
                                       STATE_LOADING,         STATE_LOBBY,           STATE_LOADING,
                                       STATE_PLAYING,         STATE_LEVEL_FADE_OUT,  STATE_TUNNEL,
                                       STATE_PLAYING,         STATE_ENDING_INSIDE,   STATE_ENDING_VOLCANO,
                                       STATE_ENDING_OUTSIDE,  STATE_ENDING_TREASURE, STATE_MAINMENU};
    EXPECT_TRUE(FollowsRoad(trace, road)) << Names(trace);
    const std::set<int32_t> allowed = {
        STATE_LANGUAGE_SELECT, STATE_INTRO,          STATE_TITLE,          STATE_TO_MAINMENU,
        STATE_MAINMENU,        STATE_CHARSELECT,     STATE_LOADING,        STATE_LOBBY,
        STATE_LEVEL_FADE_IN,   STATE_PLAYING,        STATE_LEVEL_FADE_OUT, STATE_TUNNEL,
        STATE_ENDING_INSIDE,   STATE_ENDING_VOLCANO, STATE_ENDING_OUTSIDE, STATE_ENDING_TREASURE};
    for (int32_t s : trace) EXPECT_TRUE(allowed.count(s)) << GameStateName(s) << " is off the road";
    EXPECT_EQ(Count(STATE_LOADING, STATE_PLAYING), 16);
    EXPECT_EQ(Count(STATE_LOADING, STATE_TUNNEL), 15) << "a room after each of levels 1..15";

    // The save on the disk counts this run and its win.
    SaveData after;
    std::string reason;
    ASSERT_TRUE(ReadSaveFile(SavePath(SaveSlot::CURRENT), after, &reason)) << reason;
    EXPECT_EQ(after.plays, 4);
    EXPECT_EQ(after.wins, 1);
}

// The second road: a player who carries the book of the dead finds level
// 16's floor exit open, goes down through hell and, once its king is beaten,
// through level 20's door into the last ending.
TEST_F(WholeRunTest, ThroughLevelSixteensFloorExitAndHellIntoTheLastEnding) {
    SaveData earlier;
    earlier.SetDefaults();
    earlier.plays = 3;
    earlier.campProgress = 2;
    ASSERT_TRUE(WriteSaveBlock(earlier));
    FromStartUpToTheCamp();
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(TakeTheExit()) << "the camp's main door " << Names(trace);
    PlayLevels(1, 20, [&](int32_t n, float& doorX, float& doorY) {
        Level* level = game().level;
        // The book is bought on the way down, before level 16 is built.
        if (n == 15) Hero()->record->bookOfDead = 1;
        if (n == 16) {
            ASSERT_GT(level->altExitY, 0.0f) << "level 16 has its floor exit";
            auto* door = static_cast<EntityFloor*>(level->GetTileAt(level->altExitX, level->altExitY));
            ASSERT_NE(door, nullptr);
            ASSERT_EQ(door->type, TYPE_EXIT);
            EXPECT_TRUE(door->doorOpen) << "the book opens the floor exit";
            EXPECT_EQ(door->alpha, 0.0f) << "and keeps it hidden";
            // The way down is dug out above it, as Olmec or bombs would.
            for (float y = level->altExitY + 1.0f; y < level->entranceY - 1.0f; y += 1.0f)
                if (Entity* t = level->GetTileAt(level->altExitX, y)) level->DestroyTile(t);
            doorX = level->altExitX;
            doorY = level->altExitY;
        }
        if (n == 20) OpenTheLastDoor();
    });
    ASSERT_FALSE(HasFatalFailure());
    ending_drive::Driver drive(game(), Pad());
    drive.onStep = [](const Game&) { ms::NoteState(); };
    ASSERT_TRUE(drive.StepUntil([&] { return game().state == STATE_MAINMENU; }, 12000)) << Names(trace);

    const std::vector<int32_t> road = {STATE_TITLE,          STATE_MAINMENU,        STATE_CHARSELECT,
                                       STATE_LOBBY,          STATE_PLAYING,         STATE_TUNNEL,
                                       STATE_PLAYING,        STATE_ENDING_INSIDE,   STATE_ENDING_VOLCANO,
                                       STATE_ENDING_OUTSIDE, STATE_ENDING_TREASURE, STATE_MAINMENU};
    EXPECT_TRUE(FollowsRoad(trace, road)) << Names(trace);
    EXPECT_EQ(Count(STATE_LOADING, STATE_PLAYING), 20);
    EXPECT_EQ(Count(STATE_LOADING, STATE_TUNNEL), 19) << "a room after each of levels 1..19, 16 included";
    SaveData after;
    std::string reason;
    ASSERT_TRUE(ReadSaveFile(SavePath(SaveSlot::CURRENT), after, &reason)) << reason;
    EXPECT_EQ(after.plays, 4);
    EXPECT_EQ(after.wins, 0) << "the hell ending is counted apart";
    EXPECT_EQ(after.specialWins, 1);
    EXPECT_EQ(after.deepestLevel, 20);
}

TEST_F(WholeRunTest, ADeathOnLevelTwoEndsInTheGameOverAndLeadsBackToTheMainMenu) {
    SaveData earlier;
    earlier.SetDefaults();
    earlier.campProgress = 2;
    ASSERT_TRUE(WriteSaveBlock(earlier));
    FromStartUpToTheCamp();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TakeTheExit()) << Names(trace);
    ASSERT_TRUE(StepUntilOpen(STATE_PLAYING, 1500)) << Names(trace);
    ASSERT_TRUE(TakeTheExit()) << Names(trace);
    ASSERT_TRUE(StepUntilOpen(STATE_TUNNEL, 900)) << Names(trace);
    for (int i = 0; i < 60 && game().state == STATE_TUNNEL; ++i) {
        for (int k = 0; k < 30; ++k) ms::Step();
        Tap(&platform::PadState::a);
    }
    ASSERT_TRUE(StepUntilOpen(STATE_PLAYING, 1500)) << Names(trace);
    ASSERT_EQ(game().levelNumber, 2);

    DieToASnake();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game().deathCause, CAUSE_SNAKE);

    // A on the game over screen goes to the camp; its pause returns to the main menu.
    FromTheGameOverToTheCamp();
    ASSERT_FALSE(HasFatalFailure());
    Tap(&platform::PadState::start);
    ASSERT_TRUE(
        StepUntil([&] { return game().state == STATE_PAUSED && ui().currentMenu == ui().pauseMenu; }, 60))
        << Names(trace);
    for (int i = 0; i < 8 && ui().pauseMenu->SelectedAction() != MENU_RETURN; ++i) {
        Pad().dpadDown = true;
        ms::Step();
        Pad().dpadDown = false;
        for (int k = 0; k < 8; ++k) ms::Step();
    }
    ASSERT_EQ(ui().pauseMenu->SelectedAction(), MENU_RETURN);
    Tap(&platform::PadState::a);
    // The pause asks before it leaves the run; A answers yes.
    ASSERT_TRUE(StepUntil([&] { return game().pendingDialog != 0; }, 60));
    for (int i = 0; i < 10 && game().pendingDialog != 0; ++i) {
        for (int k = 0; k < 10; ++k) ms::Step();
        Tap(&platform::PadState::a);
    }
    ASSERT_TRUE(StepUntilState(STATE_MAINMENU, 600)) << Names(trace);

    const std::vector<int32_t> road = {STATE_LOBBY,    STATE_PLAYING, STATE_TUNNEL, STATE_PLAYING,
                                       STATE_GAMEOVER, STATE_LOBBY,   STATE_PAUSED, STATE_MAINMENU};
    EXPECT_TRUE(FollowsRoad(trace, road)) << Names(trace);
    SaveData after;
    std::string reason;
    ASSERT_TRUE(ReadSaveFile(SavePath(SaveSlot::CURRENT), after, &reason)) << reason;
    EXPECT_EQ(after.killedBy[CAUSE_SNAKE - kFirstMonsterCause], 1) << "the snake's kill is counted";
    EXPECT_EQ(after.plays, 1);
    EXPECT_EQ(after.wins, 0);
}

// The shortcut builder waits in the room after level 4. He asks for one
// payment a visit (bombs, then ropes, then the money), and once the last is
// paid the camp opens a door straight to the jungle. Each visit is a run from
// the camp's main door that ends in a death on level 5 and the game over.
TEST_F(WholeRunTest, TheShortcutBuilderIsPaidOverThreeVisitsAndTheCampOpensItsShortcut) {
    SaveData earlier;
    earlier.SetDefaults();
    earlier.campProgress = 2;
    ASSERT_TRUE(WriteSaveBlock(earlier));
    FromStartUpToTheCamp();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(CampDoor(2), nullptr) << "no shortcut before the builder is paid";

    struct Visit {
        int32_t request;     // what he asks for: 3 bombs, 2 ropes, 1 the money
        int32_t stageAfter;  // the dialogue's stage once paid
        int32_t progressAfter, paymentsAfter;
        int32_t bombsAfter, ropesAfter, moneyAfter;
    };
    const Visit visits[] = {
        {3, 3, 1, 2, 3, 4, 10000},
        {2, 3, 1, 1, 4, 3, 10000},
        {1, 4, 2, 0, 4, 4, 0},
    };
    for (int v = 0; v < 3; ++v) {
        SCOPED_TRACE("visit " + std::to_string(v + 1));
        const Visit& want = visits[v];
        ASSERT_TRUE(TakeTheExit()) << "the camp's main door " << Names(trace);
        PlayLevels(1, 4, [&](int32_t n, float&, float&) {
            if (n < 4) return;
            PlayerRecord& record = *Hero()->record;
            record.bombs = 4;
            record.ropes = 4;
            game().money = 10000;
        });
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntilOpen(STATE_TUNNEL, 900)) << "after level 4: " << Names(trace);

        // The builder greets, asks, is paid, and the talk ends.
        ASSERT_TRUE(game().tunnelBuilderPresent);
        ASSERT_TRUE(StepUntil([&] { return game().subState == SUB_TUNNEL_TALK; }, 300));
        for (int k = 0; k < 30; ++k) ms::Step();
        Tap(&platform::PadState::a);
        EXPECT_EQ(ui().tunnelRequest, want.request);
        Tap(&platform::PadState::a);
        ASSERT_EQ(game().subState, SUB_TUNNEL_PAY);
        Tap(&platform::PadState::a);
        EXPECT_EQ(ui().tunnelDialogStage, want.stageAfter);
        EXPECT_EQ(game().saveData.shortcutProgress, want.progressAfter);
        EXPECT_EQ(game().saveData.shortcutPaymentsLeft, want.paymentsAfter);
        const PlayerRecord& record = *Hero()->record;
        EXPECT_EQ(record.bombs, want.bombsAfter);
        EXPECT_EQ(record.ropes, want.ropesAfter);
        EXPECT_EQ(game().money, want.moneyAfter);
        Tap(&platform::PadState::a);
        ASSERT_EQ(game().subState, SUB_NORMAL);
        ms::Step();
        // The room has saved the builder's progress.
        SaveData saved;
        std::string reason;
        ASSERT_TRUE(ReadSaveFile(SavePath(SaveSlot::CURRENT), saved, &reason)) << reason;
        EXPECT_EQ(saved.shortcutProgress, want.progressAfter);
        EXPECT_EQ(saved.shortcutPaymentsLeft, want.paymentsAfter);

        // On into level 5, where a snake ends the run.
        Tap(&platform::PadState::a);
        ASSERT_TRUE(StepUntilOpen(STATE_PLAYING, 1500)) << Names(trace);
        ASSERT_EQ(game().levelNumber, 5);
        DieToASnake();
        ASSERT_FALSE(HasFatalFailure());
        FromTheGameOverToTheCamp();
        ASSERT_FALSE(HasFatalFailure());
        if (v < 2) EXPECT_EQ(CampDoor(2), nullptr) << "the shortcut opens only once it is paid for";
    }

    // The camp's new door leads straight to the jungle's first level.
    Entity* shortcut = CampDoor(2);
    ASSERT_NE(shortcut, nullptr) << "the paid shortcut's door stands in the camp";
    EXPECT_EQ(CampDoor(3), nullptr);
    ASSERT_TRUE(TakeTheDoorAt(shortcut->x, shortcut->y)) << Names(trace);
    ASSERT_TRUE(StepUntil(
        [&] {
            KeepAlive();
            return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen;
        },
        1500))
        << Names(trace);
    EXPECT_EQ(game().levelNumber, 5);

    const std::vector<int32_t> visit = {STATE_LOBBY,  STATE_PLAYING, STATE_TUNNEL,  STATE_PLAYING,
                                        STATE_TUNNEL, STATE_PLAYING, STATE_TUNNEL,  STATE_PLAYING,
                                        STATE_TUNNEL, STATE_PLAYING, STATE_GAMEOVER};
    std::vector<int32_t> road;
    for (int v = 0; v < 3; ++v) road.insert(road.end(), visit.begin(), visit.end());
    road.push_back(STATE_LOBBY);
    road.push_back(STATE_PLAYING);
    EXPECT_TRUE(FollowsRoad(trace, road)) << Names(trace);
}

TEST_F(WholeRunTest, TheTutorialFromTheCampToItsEndAndBack) {
    SaveData earlier;
    earlier.SetDefaults();
    earlier.campProgress = 2;  // the tutorial's door stands in the camp from the second visit on
    ASSERT_TRUE(WriteSaveBlock(earlier));
    FromStartUpToTheCamp();
    ASSERT_FALSE(HasFatalFailure());
    Entity* door = CampDoor(1);
    ASSERT_NE(door, nullptr) << "the tutorial's door";
    ASSERT_TRUE(TakeTheDoorAt(door->x, door->y)) << Names(trace);
    for (int32_t n = 1; n <= 3; ++n) {
        // The tutorial's picture pages come first on each level; A turns them.
        int waited = 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                KeepAlive();
                // The book turns its pages in drawn frames, as the main loop draws them.
                if (game().state == STATE_LEVEL_FADE_IN) DrawGameFrame();
                if (game().state == STATE_LEVEL_FADE_IN && ++waited % 40 == 0) Pad().a = !Pad().a;
                return game().state == STATE_TUTORIAL && game().irisRadius >= 1200.0f;
            },
            3000))
            << "tutorial level " << n << ": " << Names(trace) << " sub " << game().subState << " iris "
            << game().irisRadius << " level " << game().levelNumber << " page " << ui().journalPage
            << " pictures " << game().tutorialPictureCounter << " fade " << ui().fadeOverlay->alpha;
        Pad().a = false;
        ASSERT_EQ(game().levelNumber, n);
        ASSERT_TRUE(TakeTheExit()) << "tutorial level " << n << " " << Names(trace);
        ASSERT_TRUE(StepUntil([&] { return game().state != STATE_TUTORIAL; }, 200));
    }
    // The closing notes, then the camp.
    int waited = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (game().state == STATE_LEVEL_FADE_IN) DrawGameFrame();
            if (game().state == STATE_LEVEL_FADE_IN && ++waited % 40 == 0) Pad().a = !Pad().a;
            return game().state == STATE_LOBBY && game().irisRadius >= kIrisOpen;
        },
        3000))
        << Names(trace);
    EXPECT_EQ(game().saveData.campProgress, 2) << "kept";
    const std::vector<int32_t> road = {STATE_LOBBY,          STATE_LEVEL_FADE_OUT, STATE_TUTORIAL,
                                       STATE_LEVEL_FADE_OUT, STATE_TUTORIAL,       STATE_LEVEL_FADE_OUT,
                                       STATE_TUTORIAL,       STATE_LEVEL_FADE_OUT, STATE_LOBBY};
    EXPECT_TRUE(FollowsRoad(trace, road)) << Names(trace);
    for (int32_t s : trace) EXPECT_NE(s, STATE_PLAYING) << "the tutorial never plays a run's level";
}

// A new player's first camp is dark: the journal lies on the ground, and
// picking it up asks for the journal on a page that shows the book; the
// journal button then leads into the tutorial, where every player is the
// tutorial's own explorer with that explorer's heart on the HUD. Each of these
// sheets must be loaded when it is drawn, or it shows as a black square.
TEST_F(WholeRunTest, AFirstVisitPicksUpTheJournalAndEntersTheTutorialAsItsOwnExplorer) {
    FromStartUpToTheCamp();  // a fresh save: the first visit to the camp
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(game().saveData.campProgress, 0);
    TextureManager& textures = *game().textureManager;
    auto loaded = [&](int32_t id) {
        const TextureRecord* record = textures.FindById(id);
        return record && record->texture != nullptr;
    };
    EntityList& list = *game().entityList;
    Entity* journal = nullptr;
    for (int32_t i = 0; i < list.count && !journal; ++i)
        if (list.entities[i] && list.entities[i]->type == TYPE_JOURNAL_PICKUP) journal = list.entities[i];
    ASSERT_NE(journal, nullptr) << "the journal lies in the first camp";
    const float journalX = journal->x, journalY = journal->y;
    EntityPlayer* hero = Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(StepUntil([&] { return hero->controllable && !hero->scripted && hero->onGround; }, 900));
    hero->x = journalX;
    hero->y = journalY;
    hero->velocityX = hero->velocityY = 0.0f;
    ASSERT_TRUE(
        StepUntil([&] { return game().state == STATE_PAUSED && game().subState == SUB_TUTORIAL_PAGE; }, 600))
        << Names(trace);
    constexpr int32_t kJournalBook = 264;  // the book the page shows
    EXPECT_TRUE(loaded(kJournalBook)) << "the page's book is drawn from a loaded sheet";

    for (int i = 0; i < 30; ++i) ms::Step();
    Tap(&platform::PadState::back);  // open the journal: the tutorial
    int waited = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (game().state == STATE_LEVEL_FADE_IN) DrawGameFrame();
            if (game().state == STATE_LEVEL_FADE_IN && ++waited % 40 == 0) Pad().a = !Pad().a;
            return game().state == STATE_TUTORIAL && game().irisRadius >= 1200.0f;
        },
        3000))
        << Names(trace);
    Pad().a = false;
    ASSERT_NE(Hero(), nullptr);
    const TextureRecord* explorer = textures.FindById(textures.skinIds[kTutorialCharacter]);
    EXPECT_EQ(Hero()->texture, explorer) << "the tutorial's own explorer";
    EXPECT_TRUE(loaded(textures.skinIds[kTutorialCharacter])) << "the explorer's sheet is loaded";
    EXPECT_TRUE(loaded(textures.skinIds[kTutorialCharacter] - 20)) << "and so is the sheet of its HUD heart";
}

TEST_F(WholeRunTest, AFourSeatDeathmatchOfOneHumanAndThreeComputerPlayersToItsWinner) {
    FromStartUpToTheMainMenu();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(dm_drive::MainMenuToArenaSelect(backend.input)) << Names(trace);
    ASSERT_TRUE(dm_drive::ChooseArena(backend.input, 2)) << Names(trace);
    ASSERT_TRUE(dm_drive::SetRulesAndGoOn(backend.input, 2, 1, true)) << Names(trace);
    ASSERT_TRUE(dm_drive::JoinAndStart(backend.input, 1)) << Names(trace);
    // The human stands by; the computer players fight it out round by round.
    dm_drive::BotMatchLog log;
    const int arenas[] = {2, 5, 7, 0, 3, 6};  // the first group: a new save has no other
    for (int r = 0; r < 12; ++r) {
        SCOPED_TRACE("round " + std::to_string(r + 1));
        if (r > 0) ASSERT_TRUE(dm_drive::NextRoundIn(backend.input, arenas[r % 6])) << Names(trace);
        ASSERT_TRUE(dm_drive::FightRoundToItsResults(log, 60 * 60 * 3)) << Names(trace);
        ASSERT_TRUE(dm_drive::WaitForTheGuide());
        if (ui().resultsPhase == 3) break;
    }
    ASSERT_EQ(ui().resultsPhase, 3) << "a match winner";
    const int winner = game().deathmatchWinner;
    ASSERT_GE(winner, 0);
    EXPECT_GE(game().playerRecords[winner].deathmatchScore, 2) << "the winner has its two rounds";
    ASSERT_TRUE(dm_drive::LeaveForTheMainMenu(backend.input)) << Names(trace);

    const std::vector<int32_t> road = {STATE_MAINMENU,           STATE_ARENA_SELECT, STATE_DEATHMATCH_SETUP,
                                       STATE_CHARSELECT,         STATE_LOADING,      STATE_DEATHMATCH,
                                       STATE_DEATHMATCH_RESULTS, STATE_MAINMENU};
    EXPECT_TRUE(FollowsRoad(trace, road)) << Names(trace);
    int deaths = 0;
    for (int p = 0; p < kMaxPlayers; ++p) deaths += log.deaths[p];
    EXPECT_GE(deaths, 3 * log.rounds) << "every round is fought until one is left";
}

}  // namespace
