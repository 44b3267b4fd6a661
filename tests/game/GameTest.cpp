/*
 * Checks what Game holds after construction and scene set-up, and what its methods change outside
 * a step: new run, new level, timers, deactivation and the answers given to the text renderer.
 * Tests of a reset first fill the fields with values that cannot be mistaken for the defaults,
 * then call one method and compare. Table tests reuse one game for their rows, so each row has to
 * set again what the previous one may have changed.
 */
#include <gtest/gtest.h>

#include "creatures/EntityPlayer.h"
#include "engine/SoundSystem.h"
#include "engine/TextLinks.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "tests/game/GameFixture.h"

using GameTest = GameFixture;

class UnconfiguredGameTest : public GameFixture {
protected:
    void SetUp() override {
        // Must come before the base set-up, which copies the value into the configuration and then
        // builds the game from it. Set afterwards, it would have no effect on the language choice.
        configuredLanguage = -1;
        GameFixture::SetUp();
    }
};

TEST_F(UnconfiguredGameTest, NoLanguageLeavesTheChoiceOpenInEnglish) {
    EXPECT_EQ(ui().languageChoiceOpen, 1);
    // Language 0 serves as the fallback for the texts while the choice is still open.
    EXPECT_EQ(game().language, 0);
    EXPECT_EQ(game().confirmedLanguage, 0);
}

TEST_F(GameTest, ConfiguredLanguageClosesTheChoice) {
    // The language is 0 with and without a configured one, so only this flag tells the two cases
    // apart.
    EXPECT_EQ(ui().languageChoiceOpen, 0);
    EXPECT_EQ(game().language, 0);
}

TEST_F(GameTest, ConstructionStartsInTheLanguageChoice) {
    EXPECT_EQ(game().state, STATE_LANGUAGE_SELECT);
    EXPECT_EQ(game().previousState, STATE_LANGUAGE_SELECT);
    EXPECT_EQ(game().subState, SUB_NORMAL);
    EXPECT_EQ(game().splashTimer, 200);
    EXPECT_EQ(game().irisRadius, kIrisClosed);
    EXPECT_EQ(game().screenFade, 1.0f);
    EXPECT_EQ(game().joinedPlayers, 1);
    EXPECT_EQ(game().deathmatchWinner, -1);
    EXPECT_EQ(game().rebuildTileLists, 1);
    EXPECT_EQ(game().rebuildLiquidBatch, 1);
    // No record is marked as joined yet although the count of joined players starts at 1, so the
    // two must not be derived from each other at this point.
    for (const PlayerRecord& r : game().playerRecords) EXPECT_EQ(r.joined, 0);
    // A lower bound rather than an exact number, so adding a texture does not break the test.
    EXPECT_GT(game().textureManager->recordCount, 200) << "every texture record is registered";
}

TEST_F(GameTest, SaveDefaultsAreInPlace) {
    const SaveData& s = game().saveData;
    EXPECT_EQ(s.lastKilledBy, -1);
    EXPECT_EQ(s.musicVolume, 75);
    EXPECT_EQ(s.sfxVolume, 100);
    EXPECT_EQ(s.brightness, 50);
    for (int p = 0; p < 4; ++p) {
        // Each player starts with the character of the same number, so no two of them share one by
        // default.
        EXPECT_EQ(s.chosenCharacters[p], p);
        // The four players share one pad layout, indexed by action with the pad button as value.
        // The keyboard layout is the same for them too and is sampled at three entries.
        const int32_t pad[7] = {2, 0, 1, 3, 7, 5, 0};
        for (int a = 0; a < 7; ++a) EXPECT_EQ(s.padBindings[p][a], pad[a]) << p << " " << a;
        EXPECT_EQ(s.keyBindings[p][0], 0x2C);
        EXPECT_EQ(s.keyBindings[p][6], -1);
        EXPECT_EQ(s.keyBindings[p][21], 0xCD);
    }
    EXPECT_EQ(s.plays, 0);
    EXPECT_EQ(s.journalKnown[7][63], 0);
}

TEST_F(GameTest, SceneSetUpMakesEverySubObjectAndTheFixedSprites) {
    EXPECT_NE(game().entityList, nullptr);
    EXPECT_NE(game().level, nullptr);
    // The level needs its way back to this very game, so the pointer is compared rather than just
    // tested for null.
    EXPECT_EQ(game().level->game, gGame);
    EXPECT_NE(game().inputManager, nullptr);
    EXPECT_NE(game().animationTable, nullptr);
    EXPECT_NE(game().particleSystem, nullptr);
    EXPECT_NE(game().textRenderer, nullptr);
    EXPECT_NE(game().soundSystem, nullptr);
    // These pointers are asserted because the lines after them read through them; a plain
    // expectation would go on and crash.
    ASSERT_NE(ui().fadeOverlay, nullptr);
    EXPECT_EQ(ui().fadeOverlay->frame, 63);
    EXPECT_EQ(ui().fadeOverlay->width, 22.0f);
    ASSERT_NE(ui().messageBox, nullptr);
    // The phase belongs to the background class, not to the base entity, hence the cast.
    EXPECT_EQ(static_cast<EntityBackground*>(ui().messageBox)->phase, 2);
    EXPECT_EQ(ui().messageBox->alpha, 0.0f);
    ASSERT_NE(ui().monsterIconSprite, nullptr);
    EXPECT_EQ(ui().monsterIconSprite->kind, KIND_MONSTER);
    EXPECT_EQ(ui().monsterIconSprite->depth, 10.0f);
    // Slot 2 is left out because it must stay empty, as checked below. Slots 11 to 14 are not
    // covered by this list.
    for (int slot : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19})
        EXPECT_NE(ui().screenSprites[slot], nullptr);
    EXPECT_EQ(ui().screenSprites[16]->frame, 2);
    EXPECT_EQ(ui().screenSprites[2], nullptr);
    EXPECT_EQ(game().entityList->count, 0) << "the interface's sprites stay out of the world";
    EXPECT_NE(ui().pauseMenu, nullptr);
    EXPECT_EQ(ui().titleMenu, nullptr) << "never built";
    EXPECT_EQ(game().saveDone, 1) << "the scene set-up ends with a new run";
}

// The number of joined players with the bombs and ropes expected in each of the four record slots.
struct SupplyCase {
    int joined;
    int bombs[4];
    int ropes[4];
};

TEST_F(GameTest, NewRunSuppliesByJoinedPlayers) {
    // The joined players share four bombs and four ropes. Two get 2 of each; with three, the first
    // gets the spare bomb (2 + 1 + 1) and the second the spare rope (1 + 2 + 1). Slots beyond the
    // joined players are filled as well.
    const SupplyCase cases[] = {
        {1, {4, 4, 4, 4}, {4, 4, 4, 4}},
        {2, {2, 2, 2, 2}, {2, 2, 2, 2}},
        {3, {2, 1, 1, 1}, {1, 2, 1, 1}},
        {4, {1, 1, 1, 1}, {1, 1, 1, 1}},
    };
    for (const SupplyCase& c : cases) {
        game().joinedPlayers = c.joined;
        game().NewRun(false);
        for (int i = 0; i < 4; ++i) {
            const PlayerRecord& r = game().playerRecords[i];
            EXPECT_EQ(r.bombs, c.bombs[i]) << c.joined << " players, slot " << i;
            EXPECT_EQ(r.ropes, c.ropes[i]) << c.joined << " players, slot " << i;
            EXPECT_EQ(r.health, 4);
            EXPECT_EQ(r.playerIndex, i);
            EXPECT_EQ(r.finishPlace, -1);
        }
    }
}

TEST_F(GameTest, NewRunKeepsTheDeathmatchProgressOnlyWhenAsked) {
    // The same dirty values are set in both passes, so the argument is the only difference. Arena,
    // rounds and score follow it; money, equipment and kills are cleared either way.
    for (bool keep : {true, false}) {
        game().arenaIndex = 17;
        game().deathmatchRoundsPlayed = 3;
        game().playerRecords[2].deathmatchScore = 2.0f;
        game().money = 5000;
        game().playerRecords[1].jetpack = 1;
        game().playerRecords[1].levelKills[0] = 1001;
        game().playerRecords[1].levelKillCount = 1;
        game().hauntedCastle = 1;
        game().saveDone = 0;
        game().NewRun(keep);
        EXPECT_EQ(game().arenaIndex, keep ? 17 : 0);
        EXPECT_EQ(game().deathmatchRoundsPlayed, keep ? 3 : 0);
        EXPECT_EQ(game().playerRecords[2].deathmatchScore, keep ? 2.0f : 0.0f);
        EXPECT_EQ(game().money, 0);
        EXPECT_EQ(game().playerRecords[1].jetpack, 0);
        EXPECT_EQ(game().playerRecords[1].levelKillCount, 0);
        EXPECT_EQ(game().playerRecords[1].levelKills[0], 0);
        // The reset value of this array is a default sprite, not 0, so clearing the record to
        // zeros is not enough.
        EXPECT_EQ(game().playerRecords[1].hiredHandSprites[7], kDefaultHiredHandSprite);
        EXPECT_EQ(game().hauntedCastle, 0);
        EXPECT_EQ(game().saveDone, 1);
    }
}

TEST_F(GameTest, NewRunCopiesTheFirstJoinedPlayerIntoTheRoles) {
    // Player 2 is used because the roles would be 0 or 1 too easily by default. The new run copies
    // it into the primary, lead and menu roles.
    game().firstJoinedPlayer = 2;
    game().NewRun(false);
    EXPECT_EQ(game().primaryPlayer, 2);
    EXPECT_EQ(game().leadPlayer, 2);
    EXPECT_EQ(game().menuPlayer, 2);
    // The roll is random, so only its range of 0 to 4 is checked.
    EXPECT_GE(game().gameOverTextRoll, 0);
    EXPECT_LE(game().gameOverTextRoll, 4);
}

TEST_F(GameTest, NewLevelClearsTheVaultOnlyAtAreaEndsOutsideTheMothership) {
    struct Case {
        int level;
        uint8_t mothership;
        // Levels 4, 8 and 12 clear the flag, but 16 does not although it is a multiple of four, so
        // a plain remainder test would be wrong. Level 8 inside the mothership keeps it too.
        uint8_t vaultAfter;
    } cases[] = {{4, 0, 0}, {8, 0, 0}, {12, 0, 0}, {8, 1, 1}, {7, 0, 1}, {16, 0, 1}};
    for (const Case& c : cases) {
        game().levelNumber = c.level;
        game().mothership = c.mothership;
        // Raised again for each row, since a row that clears it would otherwise decide the next
        // one.
        game().vaultPlaced = 1;
        game().NewLevel();
        EXPECT_EQ(game().vaultPlaced, c.vaultAfter)
            << "level " << c.level << " mothership " << int(c.mothership);
    }
}

TEST_F(GameTest, NewLevelStartsTheLevelClockAndKeepsTheRunClock) {
    game().levelMinutes = 2;
    game().levelSeconds = 5;
    game().levelMilliseconds = 300.0;
    game().runMinutes = 10;
    game().runSeconds = 1;
    game().darkLevel = 1;
    game().tunnelBuilderPresent = 1;
    game().playerRecords[0].levelMoney = 90;
    gCamera->shakeSteps = 8;
    game().NewLevel();
    // 2 minutes 5 seconds make 125 seconds, or 125000 ms; the 300 ms are dropped. The run clock of
    // 10:01 gives 601000 in the same way. The old level time has to be stored before the level
    // clock is set to zero.
    EXPECT_EQ(game().lastLevelTimeMs, 125000);
    EXPECT_EQ(game().runTimeAtLevelStartMs, 601000);
    EXPECT_EQ(game().levelMinutes, 0);
    EXPECT_EQ(game().levelSeconds, 0);
    EXPECT_EQ(game().levelMilliseconds, 0.0);
    EXPECT_EQ(game().runMinutes, 10);
    EXPECT_EQ(game().darkLevel, 0);
    EXPECT_EQ(game().tunnelBuilderPresent, 0);
    EXPECT_EQ(game().playerRecords[0].levelMoney, 0);
    // The camera is a separate global object, so a shake left from the previous level has to be
    // stopped explicitly.
    EXPECT_EQ(gCamera->shakeSteps, 0);
    EXPECT_EQ(gCamera->shakeMagnitude, 0);
    EXPECT_EQ(ui().hudSlide, 5.0f);
}

// A situation in which the window loses focus and whether the game should pause in it.
struct DeactivateCase {
    int32_t state;
    int32_t subState;
    int32_t ankhCountdown;
    bool pauses;
};

TEST_F(GameTest, DeactivationPausesOnlyARunningGame) {
    // A running level pauses even in a sub-state such as the one leading to the tutorial. A
    // revival blocks it in two ways: through its sub-state, or through a countdown that is still
    // above 0.
    const DeactivateCase cases[] = {
        {STATE_PLAYING, SUB_NORMAL, 0, true},
        {STATE_TUTORIAL, SUB_TO_TUTORIAL, 0, true},
        {STATE_LOBBY, SUB_NORMAL, 0, true},
        {STATE_DEATHMATCH, SUB_NORMAL, 0, true},
        {STATE_PLAYING, SUB_ANKH_REVIVAL, 0, false},
        {STATE_PLAYING, SUB_NORMAL, 30, false},
        {STATE_LANGUAGE_SELECT, SUB_NORMAL, 0, false},
        {STATE_INTRO, SUB_NORMAL, 0, false},
        {STATE_PAUSED, SUB_NORMAL, 0, false},
        {STATE_MAINMENU, SUB_NORMAL, 0, false},
        {STATE_GAMEOVER, SUB_NORMAL, 0, false},
    };
    game().primaryPlayer = 1;
    for (const DeactivateCase& c : cases) {
        // The pause is made by setting a button flag, which would still be there in the next row
        // if it were not cleared.
        ReleaseAll();
        game().state = c.state;
        game().subState = c.subState;
        game().ankhRevivalCountdown = c.ankhCountdown;
        game().OnDeactivate();
        for (int p = 0; p < 4; ++p) {
            // The pause shows up as a START press in the input record of the primary player, not
            // as a change of state. With player 1 as primary, the other three must stay untouched.
            const bool held = input().IsDown(BUTTON_START, input().players[p]);
            EXPECT_EQ(held, c.pauses && p == 1)
                << "state " << c.state << " sub " << c.subState << " player " << p;
        }
    }
}

TEST_F(GameTest, RunClockFollowsWallTimeOnlyInARunningLevel) {
    game().state = STATE_PLAYING;
    game().irisRadius = kIrisOpen;
    // State and iris already allow the clock to run, so the missing player is the only thing that
    // stops it.
    game().AdvanceTimers(1.0);
    EXPECT_EQ(game().runSeconds, 0) << "no player present";
    game().players[0] = new EntityPlayer(20.0f, 80.0f);
    game().entityList->Add(game().players[0]);
    // 61.25 seconds carry over into 1 minute, 1 second and 250 ms. The earlier second without a
    // player is not made up for.
    game().AdvanceTimers(61.25);
    EXPECT_EQ(game().runMinutes, 1);
    EXPECT_EQ(game().runSeconds, 1);
    EXPECT_NEAR(game().runMilliseconds, 250.0, 1e-6);
    EXPECT_EQ(game().levelSeconds, 1);
    game().irisRadius = 1000.0f;
    game().AdvanceTimers(5.0);
    EXPECT_EQ(game().runSeconds, 1) << "the iris must be above 1000";
    game().irisRadius = kIrisOpen;
    // 99 more minutes would lead to 100:01.250. The clock is held at 99:00.000, with the seconds
    // and milliseconds dropped instead of left over.
    game().AdvanceTimers(99.0 * 60.0);
    EXPECT_EQ(game().runMinutes, 99);
    EXPECT_EQ(game().runSeconds, 0);
    EXPECT_EQ(game().runMilliseconds, 0.0) << "the clock stops at 99:00.000";
}

TEST_F(GameTest, PlayerDestructorClearsItsSlot) {
    auto* player = new EntityPlayer(1.0f, 2.0f);
    game().players[3] = player;
    // The list deletes the player, and the destructor empties the slot. Without that, the game
    // would keep a pointer to freed memory.
    player->pendingRemoval = 1;
    game().entityList->Add(player);
    game().entityList->RemoveMarkedAndSort();
    EXPECT_EQ(game().players[3], nullptr);
}

TEST_F(GameTest, TextsAskTheGameAboutPlayersAndKeys) {
    // The renderer must hold the game's own link object, so that the answers tested here are the
    // ones used when texts are drawn.
    ASSERT_EQ(game().textRenderer->links, game().textLinks);
    TextLinks& links = *game().textLinks;
    EXPECT_TRUE(links.IsPadPlayer(0)) << "pad 0 answered at start-up";
    EXPECT_FALSE(links.IsPadPlayer(1));
    // 7 is no player slot, and the answer must be a plain false.
    EXPECT_FALSE(links.IsPadPlayer(7));
    // Changed after the links were made, which shows that they read the current value from the
    // game.
    game().menuPlayer = 2;
    EXPECT_EQ(links.MenuPlayer(), 2);
    ui().clickableGlyphs = 0;
    EXPECT_FALSE(links.ClickableGlyphs());
    EXPECT_EQ(links.GlyphToButton(L'A'), BUTTON_A);
    // In texts a character stands for a button symbol; the equals sign is the one for START.
    EXPECT_EQ(links.GlyphToButton(L'='), BUTTON_START);
    // 57 is the keyboard scan code of the space bar.
    EXPECT_EQ(links.KeyName(57), L"Space");
    // Player 9 does not exist, so there is no key to name and -1 comes back.
    EXPECT_EQ(links.KeyForButton(9, BUTTON_A), -1);
}
