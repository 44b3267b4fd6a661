/*
 * Exercises the interface's state without comparing pictures: camera zoom and fade easing, timed
 * screen changes, messages, journal, arena locks, character select, hotspots and menu hover. The
 * tests write fields of ui(), game() and the global camera directly, call one method and read the
 * same fields back. Several of these methods act on game().state, so the state has to be set
 * before the call. Some transitions happen inside Update or DrawLayer, which means that updating
 * or drawing can itself move the game to another state.
 */
#include <gtest/gtest.h>

#include "app/App.h"
#include "engine/Random.h"
#include "engine/TextRenderer.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"

using UserInterfaceTest = GameFixture;

// Each step is |zoom| x 0.05 + 0.01, so the speed depends on the current zoom and not on the
// distance left.
TEST_F(UserInterfaceTest, ZoomStartsSlowAndSnapsAtTheTarget) {
    gCamera->zoom = 0.0f;
    ui().zoomTarget = -4.0f;
    ui().EaseCameraZoom();
    EXPECT_FLOAT_EQ(gCamera->zoom, -0.01f) << "|0| x 0.05 + 0.01";
    EXPECT_FLOAT_EQ(gCamera->savedZoom, -0.01f);
    ui().EaseCameraZoom();
    // From -0.01 the step is 0.0005 + 0.01 = 0.0105, which brings the zoom to -0.0205.
    EXPECT_FLOAT_EQ(gCamera->zoom, -0.01f - (0.01f * 0.05f + 0.01f)) << "faster as |zoom| grows";
    int frames = 2;
    // Starts from the two calls already made and is capped, so a zoom that never arrives fails the
    // test instead of hanging it.
    while (gCamera->zoom != -4.0f && frames < 500) {
        ui().EaseCameraZoom();
        ++frames;
    }
    EXPECT_EQ(gCamera->zoom, -4.0f) << "snapped exactly";
    EXPECT_LT(frames, 100);
    // Near the target a call overshoots and comes back; the pair settles
    // within 0.01 and then snaps.
    gCamera->zoom = 2.995f;
    ui().zoomTarget = 3.0f;
    ui().EaseCameraZoom();
    // One call steps both ways here: 2.995 + 0.15975 = 3.15475 passes the target, then 3.15475 -
    // 0.16774 = 2.98701 comes back below it.
    EXPECT_NEAR(gCamera->zoom, 2.98701f, 1e-4f);
    for (frames = 1; gCamera->zoom != 3.0f && frames < 100; ++frames) ui().EaseCameraZoom();
    EXPECT_EQ(gCamera->zoom, 3.0f);
    EXPECT_EQ(gCamera->savedZoom, 3.0f);
}

// Alpha moves by fadeStep towards fadeTarget in either direction and stops at the target, except
// that a requested quit forces full cover.
TEST_F(UserInterfaceTest, FadeCoversInFiveFramesAndQuittingIsOpaque) {
    Entity& overlay = *ui().fadeOverlay;
    overlay.alpha = 0.0f;
    ui().fadeTarget = 1.0f;
    ui().fadeStep = 0.2f;
    for (int frame = 1; frame <= 5; ++frame) {
        ui().EaseFadeOverlay();
        // Compared with a tolerance because five additions of 0.2f gather rounding error; the
        // extra call below must then give exactly 1.
        EXPECT_NEAR(overlay.alpha, 0.2f * frame, 1e-5f);
    }
    ui().EaseFadeOverlay();
    EXPECT_EQ(overlay.alpha, 1.0f) << "never past the target";
    ui().fadeTarget = 0.3f;
    ui().fadeStep = 0.5f;
    // Going down from 1.0 by 0.5 gives 0.5. The next full step would reach 0.0, so it is cut off
    // at 0.3.
    ui().EaseFadeOverlay();
    EXPECT_FLOAT_EQ(overlay.alpha, 0.5f);
    ui().EaseFadeOverlay();
    EXPECT_FLOAT_EQ(overlay.alpha, 0.3f) << "never below the target";
    gCamera->x = 12.0f;
    // Target and step alone would lower the alpha from 0.3 to 0, so a result of 1 can only come
    // from the quit request.
    AppState::quitRequested = 1;
    ui().fadeTarget = 0.0f;
    ui().EaseFadeOverlay();
    // The flag is global and outlives this test, so it is put back before the checks.
    AppState::quitRequested = 0;
    EXPECT_EQ(overlay.alpha, 1.0f);
    EXPECT_EQ(overlay.x, 12.0f) << "kept on the camera";
}

// The change of state happens while the logo layer is drawn, once the zoom has reached its target,
// and it takes the state from nextState.
TEST_F(UserInterfaceTest, OnlyANegativeZoomTargetLeavesTheMainMenu) {
    game().state = STATE_MAINMENU;
    ui().nextState = STATE_CHARSELECT;
    for (float target : {2.0f, 0.0f}) {
        // Setting both makes the zoom count as arrived at once, which leaves the sign of the
        // target as the only difference between the cases.
        gCamera->zoom = ui().zoomTarget = target;
        ui().DrawLayer(LAYER_LOGO, false);
        EXPECT_EQ(game().state, STATE_MAINMENU) << target;
    }
    gCamera->zoom = ui().zoomTarget = -4.0f;
    ui().DrawLayer(LAYER_LOGO, false);
    EXPECT_EQ(game().state, STATE_CHARSELECT);
    EXPECT_EQ(game().subState, SUB_ENTER);
    // The screen is fully covered at the moment of the change, so the new state starts hidden.
    EXPECT_EQ(ui().fadeOverlay->alpha, 1.0f);
}

// Arriving at a target is not enough in the camp: at -1.5 the game stays in the lobby, and at -2
// it goes on to loading with the iris closed.
TEST_F(UserInterfaceTest, CampStartDoorZoomsIntoTheFirstLevel) {
    game().state = STATE_LOBBY;
    gCamera->zoom = ui().zoomTarget = -1.5f;
    ui().DrawLayer(LAYER_LOBBY_INTRO, false);
    EXPECT_EQ(game().state, STATE_LOBBY);
    gCamera->zoom = ui().zoomTarget = -2.0f;
    ui().DrawLayer(LAYER_LOBBY_INTRO, false);
    EXPECT_EQ(game().state, STATE_LOADING);
    EXPECT_EQ(game().irisRadius, kIrisClosed);
    EXPECT_EQ(game().subState, SUB_NORMAL);
}

TEST_F(UserInterfaceTest, TitleCountdownLeadsToTheMainMenuAtFifty) {
    game().state = STATE_TITLE;
    ui().titleCountdown = 100;
    int steps = 0;
    // The cap ends the loop should the title never be left; the step count below then shows the
    // failure.
    while (game().state == STATE_TITLE && steps < 200) {
        ui().Update();
        ++steps;
    }
    // The countdown drops by one per update, so going from 100 to 50 takes 50 updates.
    EXPECT_EQ(steps, 50);
    EXPECT_EQ(game().state, STATE_TO_MAINMENU);
    EXPECT_EQ(ui().fadeTarget, 1.0f);
    EXPECT_EQ(ui().screenTicks, 0);
    ui().Update();
    EXPECT_EQ(ui().titleReveal, 2.0f) << "leaving the title hides it again";
}

TEST_F(UserInterfaceTest, PulseSwingsBetweenMinusOneAndOne) {
    float low = 0.0f, high = 0.0f;
    for (int i = 0; i < 100; ++i) {
        ui().Update();
        low = std::min(low, ui().pulse);
        high = std::max(high, ui().pulse);
        EXPECT_LE(std::fabs(ui().pulse), 1.0f);
    }
    // Exact values, so the swing has to stop on its limits rather than merely come near them; 100
    // updates are enough to reach both.
    EXPECT_EQ(low, -1.0f);
    EXPECT_EQ(high, 1.0f);
}

// For one state, which of the three kinds of message are accepted.
struct MessageCase {
    int32_t state;
    bool message;
    bool notification;
    bool top;
};

// The three calls have separate rules: loading accepts a message but neither notification, while
// STATE_ENDING_INSIDE accepts only the ordinary notification.
TEST_F(UserInterfaceTest, MessagesShowOnlyInTheirStates) {
    const MessageCase cases[] = {
        {STATE_PLAYING, true, true, true},
        {STATE_LOADING, true, false, false},
        {STATE_LOBBY, true, true, true},
        {STATE_DEATHMATCH, true, true, true},
        {STATE_TUTORIAL, true, true, true},
        {STATE_ENDING_INSIDE, false, true, false},
        {STATE_MAINMENU, false, false, false},
        {STATE_GAMEOVER, false, false, false},
        {STATE_LEVEL_FADE_IN, false, false, false},
    };
    for (const MessageCase& c : cases) {
        game().state = c.state;
        // Cleared for each state, as text accepted in an earlier case would otherwise look
        // accepted here too.
        ui().messageLine1[0] = 0;
        ui().notificationText.clear();
        ui().topNotificationText[0] = 0;
        // A leftover second line, so that its being emptied, or being left alone when the message
        // is refused, can be seen.
        ui().messageLine2[0] = L'x';
        ui().ShowMessage(L"A feeling");
        ui().ShowNotification(L"New entry", 3);
        ui().ShowTopNotification(L"The Mines");
        EXPECT_EQ(std::wstring(ui().messageLine1) == L"A feeling", c.message) << c.state;
        EXPECT_EQ(ui().messageLine2[0] == 0, c.message) << "line 2 emptied with line 1, state " << c.state;
        EXPECT_EQ(ui().notificationText == L"New entry", c.notification) << c.state;
        EXPECT_EQ(std::wstring(ui().topNotificationText) == L"The Mines", c.top) << c.state;
    }
}

// Both texts keep the first 127 of 300 characters. notificationText is a string that could hold
// more, so its limit is a rule of its own.
TEST_F(UserInterfaceTest, LongMessagesAreCutToTheirLines) {
    game().state = STATE_PLAYING;
    const std::wstring longText(300, L'w');
    ui().ShowMessage(longText.c_str());
    ui().ShowNotification(longText.c_str(), 0);
    EXPECT_EQ(std::wstring(ui().messageLine1).size(), 127u);
    EXPECT_EQ(ui().notificationText.size(), 127u);
}

// The search takes the first entry with the id that is not yet seen, and marking makes it seen.
// Repeated calls therefore walk through the entries sharing an id, and return false once none is
// left.
TEST_F(UserInterfaceTest, MarkingFindsTheFirstUnseenEntryAndItsEvenPage) {
    JournalSection& monsters = ui().journalSections[SECTION_MONSTERS];
    monsters.count = 8;
    for (int i = 0; i < 8; ++i) monsters.entries[i].id = 1000 + i;
    monsters.entries[6].id = 1005;  // a second page of the same monster
    EXPECT_TRUE(ui().MarkJournalEntry(1005, SECTION_MONSTERS, true));
    EXPECT_EQ(ui().journalOpenSection, SECTION_MONSTERS);
    // Pages open in pairs, so the index is rounded down to an even number: 5 opens page 4, and 6
    // stays at 6.
    EXPECT_EQ(ui().journalOpenPage, 4) << "index 5 opens on page 4";
    EXPECT_TRUE(monsters.entries[5].isNew);
    EXPECT_TRUE(ui().MarkJournalEntry(1005, SECTION_MONSTERS, false));
    EXPECT_EQ(ui().journalOpenPage, 6);
    // The last argument decides whether the entry is flagged as new; it is opened and marked seen
    // either way.
    EXPECT_FALSE(monsters.entries[6].isNew);
    EXPECT_FALSE(ui().MarkJournalEntry(1005, SECTION_MONSTERS, true)) << "both seen";
    EXPECT_FALSE(ui().MarkJournalEntry(4242, SECTION_MONSTERS, true)) << "absent";
    // The section is checked against both ends of its range before it is used as an index.
    EXPECT_FALSE(ui().MarkJournalEntry(1000, 8, true)) << "no such section";
    EXPECT_FALSE(ui().MarkJournalEntry(1000, -1, true));
}

TEST_F(UserInterfaceTest, UnlockingRecordsTheEntryInTheSaveOutsideDeathmatchAndGameOver) {
    JournalSection& traps = ui().journalSections[SECTION_TRAPS];
    traps.count = 3;
    traps.entries[2].id = 103;
    game().saveData.journalKnown[SECTION_TRAPS][10] = 1;  // beyond the count: kept
    // Refused calls must leave the entry unseen, otherwise the later unlock in play would count as
    // a repeat.
    for (int32_t state : {STATE_DEATHMATCH, STATE_GAMEOVER}) {
        game().state = state;
        EXPECT_FALSE(ui().UnlockJournalEntry(103, SECTION_TRAPS)) << state;
    }
    EXPECT_FALSE(traps.entries[2].seen);
    game().state = STATE_PLAYING;
    EXPECT_TRUE(ui().UnlockJournalEntry(103, SECTION_TRAPS));
    EXPECT_EQ(game().saveData.journalKnown[SECTION_TRAPS][2], 1);
    EXPECT_EQ(game().saveData.journalKnown[SECTION_TRAPS][10], 1);
    EXPECT_FALSE(ui().notificationText.empty()) << "the new-entry notification";
    EXPECT_EQ(ui().notificationKind, 0);
    EXPECT_FALSE(ui().UnlockJournalEntry(103, SECTION_TRAPS)) << "only once";

    // Clears only the flag in memory; the save still holds a 1 for index 2, and loading must bring
    // it back.
    traps.entries[2].seen = 0;
    ui().LoadJournalFlags();
    EXPECT_TRUE(traps.entries[2].seen) << "read back from the save";
}

// A state of the save with the locks expected from it. Entries left out of the open table are
// zero, meaning locked.
struct ArenaLockCase {
    const char* name;
    int32_t deepest, worm, mothership;
    int32_t bosses[3];
    bool open[9][2];  // arenas 0 and 7 of each group
    // For groups 6 to 8 only, so group g is found at index g - 6.
    bool groupEnabled[3];
};

// Groups 1 to 4 open with deepestLevel, where 5 opens one of them and 17 all four. Group 5 is
// split: the worm opens its arena 0 and the mothership its arena 7. Groups 6 to 8 follow
// bossesKilled one to one, so bosses 0 and 2 open groups 6 and 8.
TEST_F(UserInterfaceTest, ArenaLocksFollowTheSave) {
    const ArenaLockCase cases[] = {
        {"fresh", 0, 0, 0, {0, 0, 0}, {{1, 1}}, {0, 0, 0}},
        {"jungle reached", 5, 0, 0, {0, 0, 0}, {{1, 1}, {1, 1}}, {0, 0, 0}},
        {"deep", 17, 0, 0, {0, 0, 0}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}, {0, 0, 0}},
        {"worm only", 0, 1, 0, {0, 0, 0}, {{1, 1}, {}, {}, {}, {}, {1, 0}}, {0, 0, 0}},
        {"mothership only", 0, 0, 1, {0, 0, 0}, {{1, 1}, {}, {}, {}, {}, {0, 1}}, {0, 0, 0}},
        {"bosses", 0, 0, 0, {1, 0, 1}, {{1, 1}, {}, {}, {}, {}, {}, {1, 1}, {}, {1, 1}}, {1, 0, 1}},
    };
    for (const ArenaLockCase& c : cases) {
        game().saveData.deepestLevel = c.deepest;
        game().saveData.wormVisited = c.worm;
        game().saveData.mothershipVisited = c.mothership;
        for (int b = 0; b < 3; ++b) game().saveData.bossesKilled[b] = c.bosses[b];
        // Reset for each case, so a group enabled by an earlier row cannot pass for one enabled by
        // this row.
        for (ArenaGroup& g : game().level->arenaGroups) g.enabled = 0;
        ui().UpdateArenaLocks();
        for (int g = 0; g < 9; ++g) {
            const int arenas[2] = {0, 7};
            for (int k = 0; k < 2; ++k) {
                const int j = arenas[k];
                EXPECT_EQ(game().level->arenaGroups[g].arenas[j].enabled, c.open[g][k])
                    << c.name << " group " << g << " arena " << j;
                // The lock is kept twice, in the level's arena and in the menu item, and the two
                // must agree.
                EXPECT_EQ(ui().arenaMenus[g]->ItemAt(j)->enabled, c.open[g][k]) << c.name << " menu " << g;
            }
        }
        for (int g = 6; g < 9; ++g)
            EXPECT_EQ(game().level->arenaGroups[g].enabled, c.groupEnabled[g - 6])
                << c.name << " group " << g;
    }
    for (int g = 9; g < 12; ++g) EXPECT_EQ(ui().arenaMenus[g]->itemCount, 0) << "menus 9-11 have no items";
}

// The number is 100 + 8 x group + arena: group 5, arena 7 gives 147, the next group starts at 148,
// and group 8, arena 7 gives 171.
TEST_F(UserInterfaceTest, ArenaMenusCarryTheArenaNumbers) {
    EXPECT_EQ(ui().arenaMenus[0]->ItemAt(0)->value, 100);
    EXPECT_EQ(ui().arenaMenus[5]->ItemAt(7)->value, 147);
    EXPECT_EQ(ui().arenaMenus[6]->ItemAt(0)->value, 148);
    EXPECT_EQ(ui().arenaMenus[8]->ItemAt(7)->value, 171);
    EXPECT_EQ(ui().arenaMenus[3]->ItemAt(2)->action, MENU_ARENA);
}

TEST_F(UserInterfaceTest, CharacterSelectNeedsEveryJoinedPlayerReady) {
    // Chosen before the reset, which is what copies the saved characters into the slots.
    game().saveData.chosenCharacters[2] = 11;
    ui().ResetCharacterSelect();
    EXPECT_EQ(ui().charSlots[2].character, 11);
    EXPECT_EQ(gCamera->zoom, 5.0f);
    EXPECT_FALSE(ui().AllPlayersReady()) << "nobody joined";
    ui().charSlots[0].joined = 1;
    EXPECT_FALSE(ui().AllPlayersReady());
    ui().charSlots[0].ready = 1;
    EXPECT_TRUE(ui().AllPlayersReady());
    ui().charSlots[3].joined = 1;
    // One joined player who is not ready blocks the start, even though slot 0 is ready.
    EXPECT_FALSE(ui().AllPlayersReady());
    ui().charSlots[2].ready = 1;  // ready without joining counts for nothing
    EXPECT_FALSE(ui().AllPlayersReady());
}

TEST_F(UserInterfaceTest, ButtonGlyphFrames) {
    const std::pair<wchar_t, int32_t> cases[] = {{L'A', 3},  {L'B', 4},  {L'X', 11}, {L'Y', 12}, {L'{', 6},
                                                 {L'}', 7},  {L'[', 14}, {L']', 15}, {L'=', 5},  {L'-', 13},
                                                 {L'<', 91}, {L'>', 92}, {L'L', 20}, {L'$', 22}, {L'Q', 23},
                                                 {L'K', 74}, {L'Z', 0},  {L'@', 0}};
    for (const auto& [character, frame] : cases)
        EXPECT_EQ(UserInterface::ButtonGlyphFrame(character), frame) << static_cast<char>(character);
}

TEST_F(UserInterfaceTest, HotspotsStopAtThirtyTwoAndAreClearedEachStep) {
    // The return value is null once the table is full, so a caller has to check it before using
    // the hotspot.
    for (int i = 0; i < kMaxHotspots; ++i) EXPECT_NE(ui().AddHotspot(0, i, 0, 1, 1, i), nullptr);
    EXPECT_EQ(ui().AddHotspot(0, 0, 0, 1, 1, 0), nullptr);
    ui().ClearHotspots();
    EXPECT_EQ(ui().hotspotCount, 0);
    EXPECT_NE(ui().AddHotspot(0, 0, 0, 1, 1, 0), nullptr);
}

TEST_F(UserInterfaceTest, HoverTestSelectsTheMenuRowUnderTheCursor) {
    Menu* menu = ui().currentMenu = ui().pauseMenu;
    ui().mouseX = 5.0f;
    ui().mouseY = 3.0f;
    // A null hotspot is accepted and changes nothing.
    ui().HoverTest(nullptr);
    MouseHotspot* away = ui().AddHotspot(0, 0, 0, 1, 1, 2);
    ui().HoverTest(away);
    EXPECT_EQ(ui().testedHotspot, nullptr);
    // Placed 0.2 and 0.1 away from the cursor at 5,3, which still counts as under it. The last
    // argument, 3, is the row that becomes selected.
    MouseHotspot* over = ui().AddHotspot(0, 5.2f, 3.1f, 1, 1, 3);
    ui().HoverTest(over);
    EXPECT_EQ(ui().testedHotspot, over);
    EXPECT_EQ(menu->selected, 3);
    // Also under the cursor but carrying row 1, so a selection that stays at 3 shows that the kind
    // was respected.
    MouseHotspot* slider = ui().AddHotspot(102, 5, 3, 1, 1, 1);
    ui().HoverTest(slider);
    EXPECT_EQ(ui().testedHotspot, slider);
    EXPECT_EQ(menu->selected, 3) << "kind 102 selects no row";
    ui().HoverTest(away);
    EXPECT_EQ(ui().testedHotspot, slider) << "never cleared by a miss";
}

// The results screen, the journal and the pause menu do not count as gameplay, while the fades,
// the tunnel and game over do. Of the three endings listed, only STATE_ENDING_VOLCANO is excluded.
TEST_F(UserInterfaceTest, GameplayStates) {
    const std::pair<int32_t, bool> cases[] = {
        {STATE_PLAYING, true},         {STATE_LEVEL_FADE_IN, true},
        {STATE_LEVEL_FADE_OUT, true},  {STATE_TUNNEL, true},
        {STATE_CHARSELECT, true},      {STATE_ENDING_INSIDE, true},
        {STATE_LOBBY, true},           {STATE_DEATHMATCH, true},
        {STATE_TUTORIAL, true},        {STATE_GAMEOVER, true},
        {STATE_ENDING_TREASURE, true}, {STATE_PAUSED, false},
        {STATE_MAINMENU, false},       {STATE_LOADING, false},
        {STATE_JOURNAL, false},        {STATE_LANGUAGE_SELECT, false},
        {STATE_ENDING_VOLCANO, false}, {STATE_DEATHMATCH_RESULTS, false},
    };
    for (const auto& [state, gameplay] : cases) {
        game().state = state;
        EXPECT_EQ(IsGameplayState(), gameplay) << state;
    }
}

TEST_F(UserInterfaceTest, IntroLinesTakeOneOfEightVariants) {
    // A fixed seed makes the choice repeatable. Choices run from 1 to 8, so 0 is not a valid
    // variant.
    SeedRandom(7);
    ui().ChooseIntroLines();
    for (int line = 0; line < 3; ++line) {
        EXPECT_GE(ui().introLineChoice[line], 1);
        EXPECT_LE(ui().introLineChoice[line], 8);
        EXPECT_NE(ui().introLines[line][0], 0);
    }
}

TEST_F(UserInterfaceTest, ArenaUnlockNoticeWaitsForAQuietPlayStep) {
    ui().arenaUnlockNotice = 1;
    game().state = STATE_MAINMENU;
    ui().Update();
    EXPECT_EQ(ui().arenaUnlockNotice, 1) << "only in play";
    game().state = STATE_PLAYING;
    // Written directly rather than through ShowNotification, so only the pending text can hold the
    // notice back.
    ui().notificationText = L"something else";
    ui().Update();
    EXPECT_EQ(ui().arenaUnlockNotice, 1) << "another notification is pending";
    ui().notificationText.clear();
    ui().Update();
    // The request goes to -1 rather than back to 0 once the notice has been posted.
    EXPECT_EQ(ui().arenaUnlockNotice, -1);
    EXPECT_EQ(ui().notificationKind, 2);
    EXPECT_FALSE(ui().notificationText.empty());
}

TEST_F(UserInterfaceTest, ANewMessageEndsTheShownOnes) {
    game().state = STATE_PLAYING;
    TextRenderer& texts = *game().textRenderer;
    ui().messageItem1 = texts.AddText(L"old line", 10, 5, false, 0.5f, 0);
    ui().messageItem2 = texts.AddText(L"old second line", 10, 6, false, 0.5f, 0);
    ASSERT_NE(ui().messageItem1, nullptr);
    // Long enough that the lines cannot run out by themselves in one update; only the new message
    // can end them.
    ui().messageItem1->lifetime = ui().messageItem2->lifetime = 500;
    ui().ShowMessage(L"new line");
    // ShowMessage ends the old items, but they are removed in the renderer's update, so the
    // pointers are checked only after it.
    texts.Update();
    EXPECT_EQ(ui().messageItem1, nullptr) << "the renderer deleted it and cleared the pointer";
    EXPECT_EQ(ui().messageItem2, nullptr);
    EXPECT_EQ(std::wstring(ui().messageLine1), L"new line");
}
