// The character-select screen through the real state handler, InputManager
// and frame operations, with up to four scripted pads: joining and leaving
// (and who leads the menus), choosing, refusals, the cycle over locked
// characters, the back-out, un-readying and the start walk.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Camera.h"
#include "game/EntityActive.h"
#include "level/EntityBackground.h"
#include "platform/KeyCodes.h"
#include "tests/game/GameFixture.h"
#include "tools/devtool/MenuScreens.h"

namespace ms = menu_screens;

class CharacterSelectTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int p = 1; p < 4; ++p) backend.input.PlugPad(p);
        input().probePads = 1;
    }
    // The room entered from the main menu, zoomed in and clear.
    void EnterRoom() {
        // As the main menu leaves them: nobody joined.
        for (PlayerRecord& record : game().playerRecords) record.joined = 0;
        game().state = STATE_CHARSELECT;
        game().subState = SUB_ENTER;
        game().previousState = -1;
        ms::Step();
        ASSERT_TRUE(ms::StepUntil([] { return gCamera->zoom == 0.0f && gGame->FadeAlpha() <= 0.0f; }, 300));
    }
    void Press(int pad, ms::Pad button) { ms::Press(backend.input, pad, button); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) ms::Step();
    }
    // One push of the stick to the right; the slide then runs by itself.
    void SlideRight(int pad) {
        backend.input.Pad(pad).thumbX = 32000;
        ms::Step();
        backend.input.Pad(pad) = platform::PadState{};
        ASSERT_TRUE(ms::StepUntil([&] { return ui().charSlots[pad].settled != 0; }, 200));
    }
    void Join(int pad) {
        Press(pad, ms::Pad::A);
        Steps(40);  // the door opens
    }
    void LockAllFrom(int firstLocked) {
        for (int c = 4; c < 20; ++c) game().saveData.charactersUnlocked[c - 4] = c < firstLocked ? 1 : 0;
    }
    const CharSelectSlot& Slot(int i) { return ui().charSlots[i]; }
    // A key held for one step, then let go for a step.
    void Tap(int code) {
        backend.input.SetKey(code, true);
        ms::Step();
        backend.input.SetKey(code, false);
        ms::Step();
    }
    // The slot's door, as the frame last sized it.
    const EntityBackground* Door(int slot) {
        for (int k = 0; k < ui().propCount && k < kMaxProps; ++k) {
            const auto* prop = static_cast<const EntityBackground*>(ui().props[k]);
            if (prop && prop->type == kCharSelectDoorType && prop->slot == slot) return prop;
        }
        return nullptr;
    }
    static constexpr int32_t kCharSelectDoorType = 407;
};

TEST_F(CharacterSelectTest, TheFirstToJoinLeadsAndTheHighestRemainingTakesOver) {
    EnterRoom();
    Join(1);
    EXPECT_TRUE(Slot(1).joined);
    EXPECT_EQ(game().primaryPlayer, 1);
    EXPECT_EQ(game().menuPlayer, 1);
    EXPECT_EQ(game().leadPlayer, 1);
    EXPECT_EQ(game().firstJoinedPlayer, 1);
    EXPECT_TRUE(game().playerRecords[1].joined);
    EXPECT_NE(ui().slotEmitters[1], nullptr);
    Join(3);
    Join(2);
    EXPECT_EQ(game().primaryPlayer, 1) << "later joins keep the leader";

    struct Leave {
        int pad;
        int32_t leader;
    };
    for (const Leave l : {Leave{1, 3}, Leave{3, 2}, Leave{2, 0}}) {
        Press(l.pad, ms::Pad::B);
        EXPECT_FALSE(Slot(l.pad).joined);
        EXPECT_FALSE(game().playerRecords[l.pad].joined);
        EXPECT_EQ(ui().slotEmitters[l.pad], nullptr);
        EXPECT_EQ(game().primaryPlayer, l.leader) << "after pad " << l.pad << " left";
        EXPECT_EQ(game().menuPlayer, l.leader);
    }
}

TEST_F(CharacterSelectTest, TwoPlayersAreNeverReadyWithTheSameCharacter) {
    game().saveData.chosenCharacters[0] = game().saveData.chosenCharacters[1] = 2;
    EnterRoom();
    Join(0);
    Join(1);
    Press(0, ms::Pad::A);
    EXPECT_TRUE(Slot(0).ready);
    Press(1, ms::Pad::A);
    EXPECT_FALSE(Slot(1).ready) << "refused: the character is taken";
    Steps(2);
    const Entity* figure = ui().selectFigures[1];
    ASSERT_NE(figure, nullptr);
    EXPECT_FLOAT_EQ(figure->tint[0], 0.3f) << "a taken character shows blue-grey";
    EXPECT_FLOAT_EQ(figure->tint[2], 0.6f);
    SlideRight(1);
    EXPECT_EQ(Slot(1).character, 3);
    Press(1, ms::Pad::A);
    EXPECT_TRUE(Slot(1).ready);
}

TEST_F(CharacterSelectTest, TheCycleShowsOnlyTheLowestLockedCharacter) {
    struct Case {
        int firstLocked;  // 20: everything open
        std::vector<int32_t> rightFromThree;
    };
    const Case cases[] = {{20, {4, 5, 6, 7}}, {6, {4, 5, 6, 0, 1}}, {4, {4, 0}}};
    for (const Case& c : cases) {
        LockAllFrom(c.firstLocked);
        game().saveData.chosenCharacters[0] = 3;
        EnterRoom();
        Join(0);
        for (int32_t expected : c.rightFromThree) {
            SlideRight(0);
            EXPECT_EQ(Slot(0).character, expected) << "first locked " << c.firstLocked;
        }
        Press(0, ms::Pad::B);
        Steps(40);
    }
    // The shown locked one cannot be chosen.
    LockAllFrom(4);
    game().saveData.chosenCharacters[0] = 3;
    EnterRoom();
    Join(0);
    SlideRight(0);
    ASSERT_EQ(Slot(0).character, 4);
    Press(0, ms::Pad::A);
    EXPECT_FALSE(Slot(0).ready);
}

TEST_F(CharacterSelectTest, BackingOutWaitsUntilNobodyIsJoined) {
    EnterRoom();
    Join(1);
    Press(0, ms::Pad::B);  // pad 0 has not joined: a back-out press of the menu player
    EXPECT_EQ(ui().zoomTarget, 0.0f) << "somebody is in";
    Press(1, ms::Pad::B);  // leaves
    Steps(40);             // the door comes down
    Press(game().menuPlayer, ms::Pad::B);
    EXPECT_EQ(ui().zoomTarget, 4.0f);
    EXPECT_EQ(ui().fadeTarget, 1.0f);
}

TEST_F(CharacterSelectTest, AReadyPlayerStepsOutAndBackButNotOnceTheWalkBegan) {
    EnterRoom();
    Join(0);
    Press(0, ms::Pad::A);
    ASSERT_TRUE(ms::StepUntil([&] { return Slot(0).stepDown == 36; }, 100));
    EXPECT_TRUE(ui().AllPlayersReady());
    Press(0, ms::Pad::B);
    EXPECT_FALSE(Slot(0).ready);
    ASSERT_TRUE(ms::StepUntil([&] { return Slot(0).stepDown == 0; }, 100));
    EXPECT_EQ(static_cast<const EntityActive*>(ui().selectFigures[0])->animation, 0);

    Press(0, ms::Pad::A);
    ASSERT_TRUE(ms::StepUntil([&] { return ui().AllPlayersReady(); }, 100));
    ui().charSlots[0].walkX = 0.15f;  // the start walk is under way
    Press(0, ms::Pad::B);
    EXPECT_TRUE(Slot(0).ready) << "no un-ready during the start walk";
}

TEST_F(CharacterSelectTest, TheRightColumnWaitsForTheLeftOnlyWhenTheLeftTakesPart) {
    struct Case {
        std::vector<int> pads;
        int32_t delay1, delay3;
    };
    const Case cases[] = {{{1, 3}, 0, 0}, {{0, 1}, 32, 30}};
    for (const Case& c : cases) {
        EnterRoom();
        for (int pad : c.pads) Join(pad);
        for (int pad : c.pads) Press(pad, ms::Pad::A);
        ASSERT_TRUE(ms::StepUntil([&] { return ui().AllPlayersReady(); }, 100));
        Press(game().menuPlayer, ms::Pad::A);
        ASSERT_TRUE(ui().charSelectStarting);
        // The delays were set by the start and count down from there.
        EXPECT_LE(Slot(1).walkDelay, c.delay1);
        EXPECT_GE(Slot(1).walkDelay, c.delay1 - 2);
        EXPECT_LE(Slot(3).walkDelay, c.delay3);
        EXPECT_GE(Slot(3).walkDelay, c.delay3 - 2);
        EXPECT_GT(Slot(0).walkX, 0.0f);
        EXPECT_LT(Slot(1).walkX, 0.0f);
        // The figures reach the middle, drop, and the screen fades out.
        ASSERT_TRUE(ms::StepUntil([&] { return game().state == STATE_LOADING; }, 600));
        EXPECT_EQ(game().joinedPlayers, 2);
    }
}

TEST_F(CharacterSelectTest, EscTakesEveryoneOutOfTheirSlotsAndThenOutOfTheRoom) {
    // Pad 0 is pulled out in the room: its player goes on on the keyboard.
    EnterRoom();
    backend.input.UnplugPad(0);
    Steps(2);
    ASSERT_EQ(input().players[0].deviceKind, DEVICE_KEYBOARD);
    Tap(keycode::kZ);  // jump: the keyboard player's A
    Join(2);
    Steps(40);
    ASSERT_TRUE(Slot(0).joined);
    ASSERT_TRUE(Slot(2).joined);
    ASSERT_EQ(game().menuPlayer, 0);

    Tap(keycode::kEscape);
    EXPECT_FALSE(Slot(0).joined) << "the keyboard player left";
    EXPECT_FALSE(Slot(2).joined) << "and so did the pad player";
    EXPECT_EQ(ui().zoomTarget, 0.0f) << "still in the room";
    Steps(40);  // the doors come down
    Tap(keycode::kEscape);
    EXPECT_EQ(ui().zoomTarget, 4.0f) << "backed out";
    EXPECT_EQ(ui().fadeTarget, 1.0f);
}

TEST_F(CharacterSelectTest, LeavingClosesTheDoorOverTheFigure) {
    EnterRoom();
    const EntityBackground* door = Door(1);
    ASSERT_NE(door, nullptr);
    const float closed = door->height;
    const float restY = door->y;
    Join(1);
    EXPECT_LT(door->height, 0.5f) << "the door rolled up";
    Press(1, ms::Pad::B);
    Steps(60);
    EXPECT_FALSE(Slot(1).joined);
    // Down again as the frame draws it (its last roll may take it one step past
    // where it stood).
    EXPECT_GE(door->height, closed);
    EXPECT_NEAR(door->y, restY, 0.06f);
}
