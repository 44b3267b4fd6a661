// The arena choice, the rules page with its crate-item grid and the results
// between rounds, driven pass by pass as the main loop drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/WorldRender.h"
#include "level/Level.h"
#include "tests/interface/InterfaceFixture.h"

namespace {

// The helpers build on each other: OpenRulesPage goes through OpenArenaSelect, which waits in
// Settle. An ASSERT inside a helper returns from that helper only, so the calling test runs on
// after the failure.
class DeathmatchScreensTest : public MainLoopTest {
protected:
    // Until the screen stands still: no zoom and no fade under way.
    void Settle() {
        // The cap of 300 frames keeps a transition that never ends from hanging the run; the
        // checks after it then report the wrong state.
        for (int i = 0; i < 300 && (gCamera->zoom != ui().zoomTarget || ui().fadeOverlay->alpha > 0.0f); ++i)
            Frame();
    }
    // The arena choice as the deathmatch entry of the main menu opens it.
    void OpenArenaSelect() {
        SettleIn(STATE_ARENA_SELECT);
        game().previousState = -1;
        // SettleIn has already brought the state to rest, so the entry is asked for again here,
        // after the fields it starts from are put back. The frame below then runs it.
        game().subState = SUB_ENTER;
        // Starting on the main menu gives the last assert its meaning: the screen itself must have
        // switched to the first arena menu.
        ui().currentMenu = ui().mainMenu;
        ui().arenaPack = 0;
        ui().UpdateArenaLocks();
        Frame();
        Settle();
        ASSERT_EQ(game().state, STATE_ARENA_SELECT);
        ASSERT_EQ(ui().currentMenu, ui().arenaMenus[0]);
    }
    void OpenRulesPage() {
        OpenArenaSelect();
        Tap(BUTTON_A);
        ASSERT_EQ(game().state, STATE_DEATHMATCH_SETUP);
    }
    bool TextShown(const wchar_t* key) { return ItemReading(game().GetString(key)) != nullptr; }
    // The results screen after a round, entered as the round's leave does.
    void OpenResults(int32_t roundWinner, float scoreBefore, int32_t wins) {
        // All four players take part and start from zero, so a score left by an earlier round
        // can't pass for a counted one.
        for (int p = 0; p < kMaxPlayers; ++p) {
            ui().charSlots[p].ready = ui().charSlots[p].joined = 1;
            ui().charSlots[p].character = p;
            game().playerRecords[p].joined = 1;
            game().playerRecords[p].deathmatchScore = 0.0f;
        }
        game().joinedPlayers = kMaxPlayers;
        ui().dmWins = wins;
        // A negative winner stands for a round nobody won; it must not index the records, and
        // every score then stays at zero.
        if (roundWinner >= 0) game().playerRecords[roundWinner].deathmatchScore = scoreBefore;
        game().deathmatchWinner = roundWinner;
        SettleIn(STATE_DEATHMATCH_RESULTS);
        // As for the arena choice, the entry is requested after settling, and the frame that
        // follows is already the first one of the results. Tests that count frames have to include
        // it.
        game().subState = SUB_ENTER;
        Frame();
    }
};

TEST_F(DeathmatchScreensTest, TheShouldersCycleThroughTheOpenGroupsOnly) {
    struct Case {
        const char* name;
        bool bossesKilled;
        int button;
        int32_t from;
        int32_t expected;
    };
    // Groups 0 to 5 are open from the start and killed bosses add 6 to 8. So the same press from
    // group 5 gives 0 in the second case and 6 in the fourth, and left from 0 gives 5 or 8.
    const Case cases[] = {
        {"right steps to the next group", false, BUTTON_RB, 0, 1},
        {"right from the last open group wraps to the first", false, BUTTON_RB, 5, 0},
        {"left from the first wraps to the last open group", false, BUTTON_LB, 0, 5},
        {"the bosses' packs join the cycle once opened", true, BUTTON_RB, 5, 6},
        {"left from the first reaches the last opened pack", true, BUTTON_LB, 0, 8},
    };
    for (const Case& c : cases) {
        // The flags are set in both directions for each case, because the cases share one save;
        // the catalogue is built again afterwards so that its open groups follow them.
        for (int32_t& killed : game().saveData.bossesKilled) killed = c.bossesKilled ? 1 : 0;
        game().level->InitArenaCatalogue();
        OpenArenaSelect();
        ui().arenaPack = c.from;
        ui().currentMenu = ui().arenaMenus[c.from];
        // A row other than the first, so that the check for row 0 below proves the switch resets
        // the cursor.
        ui().currentMenu->selected = 3;
        Tap(c.button);
        EXPECT_EQ(ui().arenaPack, c.expected) << c.name;
        EXPECT_EQ(ui().currentMenu, ui().arenaMenus[c.expected]) << c.name;
        EXPECT_EQ(ui().currentMenu->selected, 0) << c.name;
    }
}

TEST_F(DeathmatchScreensTest, OnlyGroupZeroOpenKeepsTheChoiceOnIt) {
    OpenArenaSelect();
    // The groups are closed after the screen is open, leaving group 0 alone. The search for an
    // open group must then come round to its start in both directions instead of running on.
    for (int g = 1; g < kArenaGroupSlots; ++g) game().level->arenaGroups[g].enabled = 0;
    Tap(BUTTON_RB);
    EXPECT_EQ(ui().arenaPack, 0);
    Tap(BUTTON_LB);
    EXPECT_EQ(ui().arenaPack, 0);
}

TEST_F(DeathmatchScreensTest, TheChosenArenaLeadsToTheRulesAndBackWithB) {
    OpenArenaSelect();
    // Two steps down from row 0 reach row 2, which is the arena index expected after A.
    Tap(BUTTON_DOWN);
    Tap(BUTTON_DOWN);
    Tap(BUTTON_A);
    EXPECT_EQ(game().state, STATE_DEATHMATCH_SETUP);
    EXPECT_EQ(game().arenaIndex, 2);
    EXPECT_EQ(game().randomArena, 0);
    EXPECT_TRUE(TextShown(L"IDS_DEATHMATCH_BEGINMATCH")) << "the rules page's footer";
    Tap(BUTTON_B);
    EXPECT_EQ(game().state, STATE_ARENA_SELECT) << "back at once, with no transition";
    EXPECT_EQ(ui().currentMenu, ui().arenaMenus[0]);
    EXPECT_EQ(gCamera->zoom, 0.0f);
}

TEST_F(DeathmatchScreensTest, BLeavesForThePlayMenuOrAsksInTheMiddleOfAMatch) {
    OpenArenaSelect();
    // Having come from the results is what marks a match as under way; with -1 further down, the
    // same button leaves without a question.
    game().previousState = STATE_DEATHMATCH_RESULTS;
    Tap(BUTTON_B, 1);
    EXPECT_EQ(game().pendingDialog, DIALOG_NOTSAVED) << "a match under way asks before it is left";
    EXPECT_EQ(ui().nextState, kNoNextState);

    // The open question has to be cleared by hand, or the next press would still meet it.
    game().pendingDialog = DIALOG_NONE;
    game().previousState = -1;
    Tap(BUTTON_B, 1);
    EXPECT_EQ(ui().nextState, STATE_MAINMENU);
    EXPECT_EQ(ui().zoomTarget, 3.0f);
    // nextState only announces the change; the state itself follows once the zoom out is done, so
    // the frames run until it does, with a cap.
    for (int i = 0; i < 300 && game().state == STATE_ARENA_SELECT; ++i) Frame();
    EXPECT_EQ(game().state, STATE_MAINMENU);
    EXPECT_EQ(ui().currentMenu, ui().playMenu);
    EXPECT_EQ(ui().previousMenu, ui().mainMenu);
    EXPECT_EQ(ui().playMenu->selected, 1) << "the deathmatch row";
}

TEST_F(DeathmatchScreensTest, ALockedArenaShowsNoMapAndAnOpenOneItsCells) {
    OpenArenaSelect();
    // The device's log adds up over draws, so it is emptied to make the count that follows cover
    // one scene.
    device().ClearLog();
    RenderScene();
    const int openDraws = DrawsWith(420);
    EXPECT_FALSE(TextShown(L"IDS_LOCKED"));
    Tap(BUTTON_RB);  // the jungle, locked on a fresh save
    ASSERT_EQ(ui().arenaPack, 1);
    device().ClearLog();
    RenderScene();
    // Both screens may draw other pieces from the same sheet. Taking the difference cancels those,
    // and what remains must cover at least 18 * 10 = 180 cells.
    EXPECT_GE(openDraws - DrawsWith(420), 18 * 10) << "the open arena's minimap, a cell for each field cell";
    EXPECT_TRUE(TextShown(L"IDS_LOCKED"));
    Tap(BUTTON_A);
    EXPECT_EQ(game().state, STATE_ARENA_SELECT) << "a locked arena is refused";
    Tap(BUTTON_X);
    EXPECT_EQ(game().state, STATE_DEATHMATCH_SETUP) << "X on a locked arena still starts a random round";
    EXPECT_EQ(game().randomArena, 1);
    EXPECT_GE(game().arenaIndex, 0);
    EXPECT_LT(game().arenaIndex, kArenaCount);
}

// A damaged arena item (its number outside the 72 arenas) previews and
// chooses the first arena instead of reading past the catalogue.
TEST_F(DeathmatchScreensTest, AnArenaNumberOutsideTheCatalogueGivesTheFirstArena) {
    // The minimap as drawn: the sheet cell of every piece, in order.
    auto minimap = [&](int32_t value) {
        // The screen is opened afresh on each call, because the loop below leaves it for the rules
        // page with every A.
        OpenArenaSelect();
        MenuItem* item = ui().arenaMenus[0]->ItemAt(2);
        item->value = value;
        ui().arenaMenus[0]->selected = 2;
        device().ClearLog();
        RenderScene();
        std::vector<float> cells;
        const platform::TextureId sheet = TextureOf(420);
        // Keeps the first two texture coordinates of each piece from the sheet. They tell which
        // cell was drawn, so two equal lists mean the same map in the same order.
        for (const platform::RecordedDraw& d : device().draws)
            if (d.diffuse == sheet) cells.insert(cells.end(), d.tileUVs, d.tileUVs + 2);
        return cells;
    };
    const std::vector<float> first = minimap(100);
    // These two checks guard the loop: if the reference were empty, or every arena drew alike, the
    // comparisons with it would prove nothing.
    ASSERT_FALSE(first.empty());
    ASSERT_NE(minimap(101), first) << "another arena draws another map";
    // An item's value is 100 plus its arena number, so 100 to 171 cover the 72 arenas. 99 gives -1
    // and 172 gives 72, one step outside each end; the rest lie far outside.
    for (int32_t value : {99, 172, 100 + 95, -5000, 1 << 30}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(minimap(value), first) << "the first arena's minimap";
        // A number other than 0, so that the 0 expected below must have been written by the
        // choice.
        game().arenaIndex = 33;
        Tap(BUTTON_A);
        EXPECT_EQ(game().state, STATE_DEATHMATCH_SETUP);
        EXPECT_EQ(game().arenaIndex, 0);
    }
}

TEST_F(DeathmatchScreensTest, TheRulesWrapAtTheirEndsAndTheSwitchesToggle) {
    struct Case {
        const char* name;
        int32_t row;
        int32_t start;
        int button;
        int32_t expected;
    };
    const Case cases[] = {
        {"rounds to win below 1 wrap to 99", 0, 1, BUTTON_LEFT, 99},
        {"rounds to win above 99 wrap to 1", 0, 99, BUTTON_RIGHT, 1},
        {"health below 1 wraps to 99", 1, 1, BUTTON_LEFT, 99},
        {"bombs below 0 wrap to 99", 2, 0, BUTTON_LEFT, 99},
        {"ropes above 99 wrap to 0", 3, 99, BUTTON_RIGHT, 0},
        {"a number steps by one", 2, 4, BUTTON_RIGHT, 5},
        {"the computer players switch off", 4, 1, BUTTON_RIGHT, 0},
        {"the ghosts switch back on", 5, 0, BUTTON_LEFT, 1},
        {"the targets switch off", 6, 1, BUTTON_LEFT, 0},
    };
    OpenRulesPage();
    // Rows 0 to 4 are 32-bit numbers reached through this table by row. The ghosts and targets of
    // rows 5 and 6 are single bytes, so they can't share its pointer type and are handled apart.
    int32_t* fields[] = {&ui().dmWins, &ui().dmLife, &ui().dmBombs, &ui().dmRopes, &ui().dmBots};
    for (const Case& c : cases) {
        ui().rulesRow = c.row;
        if (c.row < 5) *fields[c.row] = c.start;
        if (c.row == 5) ui().dmGhosts = static_cast<uint8_t>(c.start);
        if (c.row == 6) ui().dmTargets = static_cast<uint8_t>(c.start);
        Tap(c.button);
        const int32_t value = c.row < 5 ? *fields[c.row] : c.row == 5 ? ui().dmGhosts : ui().dmTargets;
        EXPECT_EQ(value, c.expected) << c.name;
    }
    // The seven rows are numbered 0 to 6, so down from 6 must give 0 and up from 0 must give 6.
    ui().rulesRow = 6;
    Tap(BUTTON_DOWN);
    EXPECT_EQ(ui().rulesRow, 0) << "the cursor wraps";
    Tap(BUTTON_UP);
    EXPECT_EQ(ui().rulesRow, 6);
}

TEST_F(DeathmatchScreensTest, AHeldDirectionRepeatsOnlyEveryTenSteps) {
    OpenRulesPage();
    ui().rulesRow = 2;
    ui().dmBombs = 4;
    Hold(BUTTON_RIGHT, true);
    // The press moves once and repeats come ten steps apart, which makes three moves in 25 steps:
    // 4 becomes 7. A move on every step would give 29.
    Frames(25);
    Hold(BUTTON_RIGHT, false);
    EXPECT_EQ(ui().dmBombs, 7) << "25 steps held: the first move and two repeats";
}

TEST_F(DeathmatchScreensTest, TheCrateGridTogglesAndKeepsItsCursorInside) {
    OpenRulesPage();
    Tap(BUTTON_X);
    ASSERT_EQ(ui().itemTogglesOpen, 1);
    EXPECT_TRUE(TextShown(L"IDS_DEATHMATCH_TOGGLE_ALL"));

    struct Move {
        const char* name;
        int32_t from;
        int button;
        int32_t expected;
    };
    // The grid is six cells wide: down from 3 gives 9, cell 6 starts the second row and cell 11
    // ends it. Cell 14 lies in the third and last row. An edge stops the cursor; it neither wraps
    // nor slips into the next row.
    const Move moves[] = {
        {"up in the top row is ignored", 3, BUTTON_UP, 3},
        {"down in the bottom row is ignored", 14, BUTTON_DOWN, 14},
        {"left in the first column is ignored", 6, BUTTON_LEFT, 6},
        {"right in the last column is ignored", 11, BUTTON_RIGHT, 11},
        {"down moves a row", 3, BUTTON_DOWN, 9},
        {"left moves a cell", 8, BUTTON_LEFT, 7},
    };
    for (const Move& m : moves) {
        ui().itemToggleCursor = m.from;
        Tap(m.button);
        EXPECT_EQ(ui().itemToggleCursor, m.expected) << m.name;
    }

    ui().itemToggleCursor = 4;
    Tap(BUTTON_A);
    EXPECT_EQ(ui().deathmatchItems[4], 0) << "A toggles the cursor's item";
    // Together with item 4 this leaves a mixed grid. X must still switch everything off, so its
    // choice depends on the bomb box alone and not on whether some items are off.
    ui().deathmatchItems[7] = 0;
    Tap(BUTTON_X);
    for (uint8_t on : ui().deathmatchItems) EXPECT_EQ(on, 0) << "the bomb box on: X switches all off";
    Tap(BUTTON_X);
    for (uint8_t on : ui().deathmatchItems) EXPECT_EQ(on, 1) << "the bomb box off: X switches all on";
    Tap(BUTTON_B);
    EXPECT_EQ(ui().itemTogglesOpen, 0);
    EXPECT_EQ(game().state, STATE_DEATHMATCH_SETUP) << "B closes the grid and stays on the rules";
}

TEST_F(DeathmatchScreensTest, AOnTheRulesZoomsOutToTheCharacterSelection) {
    OpenRulesPage();
    // The target state is looked at straight after the tap, while the rules page is still zooming
    // out; the loop below waits for the change itself.
    Tap(BUTTON_A, 1);
    EXPECT_EQ(ui().nextState, STATE_CHARSELECT);
    EXPECT_EQ(game().previousState, STATE_DEATHMATCH_SETUP);
    for (int i = 0; i < 300 && game().state == STATE_DEATHMATCH_SETUP; ++i) Frame();
    EXPECT_EQ(game().state, STATE_CHARSELECT);
}

TEST_F(DeathmatchScreensTest, TheRoundWinnersPointIsCountedOntoTheScore) {
    OpenResults(2, 1.0f, 4);
    // The helper has already run one frame, so 19 more make the 20 of the wait, and the score must
    // be untouched at its end.
    Frames(19);
    EXPECT_FLOAT_EQ(game().playerRecords[2].deathmatchScore, 1.0f) << "the count waits 20 frames";
    // This stops in the middle of the count, where the score lies between 1 and 2 and the phase
    // hasn't moved on. The 40 frames after it take the count past its end.
    Frames(22);
    EXPECT_GT(game().playerRecords[2].deathmatchScore, 1.0f);
    EXPECT_LT(game().playerRecords[2].deathmatchScore, 2.0f);
    EXPECT_EQ(ui().resultsPhase, 0);
    Frames(40);
    EXPECT_EQ(game().playerRecords[2].deathmatchScore, 2.0f) << "snapped to the whole point";
    EXPECT_EQ(ui().resultsPhase, 1);
    EXPECT_TRUE(TextShown(L"IDS_DMRESULTS_GUIDE"));
    EXPECT_TRUE(TextShown(L"IDS_DEATHMATCH_STANDINGS"));
    for (int p : {0, 1, 3}) EXPECT_EQ(game().playerRecords[p].deathmatchScore, 0.0f);
}

TEST_F(DeathmatchScreensTest, ARoundWithNoWinnerSkipsTheCountAndWaitsForTheFade) {
    OpenResults(-1, 0.0f, 4);
    // With the helper's frame this makes 46, still short of the guide's 50; the ten below bring it
    // to 56.
    Frames(45);
    EXPECT_EQ(ui().resultsPhase, 1) << "nothing to count";
    EXPECT_FALSE(TextShown(L"IDS_DMRESULTS_GUIDE")) << "the guide waits 50 frames";
    Frames(10);
    EXPECT_TRUE(TextShown(L"IDS_DMRESULTS_GUIDE"));
    // Alpha and target are set together so that the fade stands at 0.6 instead of moving on during
    // the tap.
    ui().fadeOverlay->alpha = 0.6f;
    ui().fadeTarget = 0.6f;
    Tap(BUTTON_A, 1);
    EXPECT_EQ(ui().nextState, kNoNextState) << "the keys wait for the fade to fall to 0.5";
    ui().fadeOverlay->alpha = ui().fadeTarget = 0.0f;
    Tap(BUTTON_X, 1);
    EXPECT_EQ(ui().nextState, STATE_ARENA_SELECT);
    for (int i = 0; i < 20 && game().state == STATE_DEATHMATCH_RESULTS; ++i) Frame();
    EXPECT_EQ(game().state, STATE_ARENA_SELECT);
    EXPECT_EQ(game().previousState, STATE_DEATHMATCH_RESULTS) << "the match goes on";
}

TEST_F(DeathmatchScreensTest, TheMatchWinnerIsCelebratedAndTheOthersBuried) {
    // The round's point takes the winner from 2 to 3, which equals the wins needed, so the results
    // go on to the celebration instead of waiting for another round.
    OpenResults(1, 2.0f, 3);
    for (int i = 0; i < 200 && ui().resultsPhase < 3; ++i) Frame();
    EXPECT_EQ(ui().resultsPhase, 3);
    EXPECT_EQ(game().playerRecords[1].deathmatchScore, 3.0f);
    EXPECT_TRUE(TextShown(L"IDS_DM_PLAYER_2_WINS"));
    int boulders = 0;
    for (int i = 0; i < game().entityList->count; ++i) {
        const Entity* e = game().entityList->entities[i];
        // Slots of the list may be null, and an entity waiting for its removal no longer counts as
        // a boulder.
        if (e && e->type == TYPE_BOULDER && !e->pendingRemoval) ++boulders;
    }
    EXPECT_EQ(boulders, 3) << "one for every player but the winner";
    Frames(60);
    EXPECT_TRUE(TextShown(L"IDS_DMWINNER_GUIDE"));
    Tap(BUTTON_A, 1);
    for (int i = 0; i < 20 && game().state == STATE_DEATHMATCH_RESULTS; ++i) Frame();
    EXPECT_EQ(game().state, STATE_ARENA_SELECT);
    EXPECT_EQ(game().previousState, STATE_MAINMENU) << "a won match leaves the choice free to go";
}

TEST_F(DeathmatchScreensTest, AnotherRoundKeepsTheArenaAndTheScores) {
    OpenResults(0, 0.0f, 4);
    // Set after the screen was entered, so the value has to survive the way from the results to
    // the loading state.
    game().arenaIndex = 13;
    for (int i = 0; i < 200 && !TextShown(L"IDS_DMRESULTS_GUIDE"); ++i) Frame();
    Tap(BUTTON_A, 1);
    for (int i = 0; i < 20 && game().state == STATE_DEATHMATCH_RESULTS; ++i) Frame();
    EXPECT_EQ(game().state, STATE_LOADING);
    EXPECT_EQ(game().subState, SUB_TO_DEATHMATCH);
    EXPECT_EQ(game().arenaIndex, 13);
    EXPECT_EQ(game().playerRecords[0].deathmatchScore, 1.0f);
}

}  // namespace

// Every group's name stands clear of the shoulder glyphs beside it, however
// long it is in our font (the deep groups' names are the longest).
TEST_F(DeathmatchScreensTest, EveryGroupNameStandsBetweenTheShoulderGlyphs) {
    // The deepest level and the killed bosses are set before the catalogue is built, so that all
    // nine groups can be shown with their names.
    game().saveData.deepestLevel = 20;  // the underworld's group shows its name
    for (int32_t& killed : game().saveData.bossesKilled) killed = 1;
    game().level->InitArenaCatalogue();
    OpenArenaSelect();
    // Finds the horizontal span of a text. The bounds start reversed, so the first glyph sets
    // both. A text glyph's width is multiplied by the item's size, while an icon's width is taken
    // as it is.
    auto extent = [](const TextItem& item, bool icon, float& left, float& right) {
        left = 1e9f;
        right = -1e9f;
        for (const GlyphQuad& g : item.glyphs) {
            // A quad without a character belongs to no visible glyph and would pull the span to
            // its position.
            if (!g.character) continue;
            left = std::min(left, g.targetX);
            right = std::max(right, g.targetX + (icon ? g.width : g.width * item.size));
        }
    };
    for (int32_t pack = 0; pack <= 8; ++pack) {
        ui().arenaPack = pack;
        ui().currentMenu = ui().arenaMenus[pack];
        // The menu is switched directly, so a frame has to run before the texts on screen belong
        // to the new group.
        Frame();
        const TextItem* lb = ItemReading(L"@{");
        const TextItem* rb = ItemReading(L"@}");
        const TextItem* title = ItemReading(ui().arenaMenus[pack]->title);
        ASSERT_TRUE(lb && rb && title) << "pack " << pack;
        float lbLeft, lbRight, rbLeft, rbRight, left, right;
        extent(*lb, true, lbLeft, lbRight);
        extent(*rb, true, rbLeft, rbRight);
        extent(*title, false, left, right);
        EXPECT_GT(left, lbRight) << "pack " << pack;
        EXPECT_LT(right, rbLeft) << "pack " << pack;
    }
}
