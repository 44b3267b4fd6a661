// The desert intro before the title: its save read, its walk and lines, the
// way on to the title, and the quick start to the camp that two camp visits
// open; a save with progress out of range is refused by its own checks and the
// intro goes on from the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <string>

#include "creatures/EntityPlayer.h"
#include "engine/SoundSystem.h"
#include "engine/TextItem.h"
#include "game/SaveData.h"
#include "interface/UserInterfaceDraw.h"
#include "level/Level.h"
#include "tests/game/SceneRun.h"

namespace {

class Intro : public SceneRun {
protected:
    // A save file on disk, as the intro's enter block reads it.
    void SaveWith(int32_t campProgress, int32_t shortcutProgress) {
        SaveData block{};
        block.SetDefaults();
        block.campProgress = campProgress;
        block.shortcutProgress = shortcutProgress;
        ASSERT_TRUE(WriteSaveBlock(block));
    }
    // The same, written byte for byte past the save's own checks.
    void DamagedSaveWith(int32_t campProgress, int32_t shortcutProgress) {
        SaveData block{};
        block.SetDefaults();
        block.campProgress = campProgress;
        block.shortcutProgress = shortcutProgress;
        std::ofstream(SavePath(SaveSlot::CURRENT), std::ios::binary)
            .write(reinterpret_cast<const char*>(&block), sizeof block);
    }
};

TEST_F(Intro, TheEnterBlockBuildsTheDesertAroundTheWalker) {
    EnterIntro();
    EXPECT_EQ(game().state, STATE_INTRO);
    EXPECT_EQ(game().subState, SUB_NORMAL);
    EXPECT_EQ(game().levelNumber, 1);
    EXPECT_FLOAT_EQ(game().level->entranceX, -27.0f);
    EXPECT_FLOAT_EQ(game().level->entranceY, 93.0f);
    ASSERT_NE(game().players[0], nullptr);
    EXPECT_FLOAT_EQ(game().players[0]->x, -27.0f);
    EXPECT_EQ(game().players[0]->castsLight, 0);
    EXPECT_FLOAT_EQ(game().ambientLight[0], 1.0f);
    EXPECT_STREQ(game().soundSystem->musicSlots[0].name, "amb_desert.ogg");
    EXPECT_GT(game().level->decorationCount, 0) << "the desert's backdrop";
}

TEST_F(Intro, TheWalkEndsAtTheTitleThroughTheWhiteFade) {
    EnterIntro();
    ASSERT_TRUE(TickUntil([&] { return game().subState == SUB_TO_TITLE; }, 1600));
    const EntityPlayer* walker = game().players[0];
    ASSERT_NE(walker, nullptr);
    EXPECT_GE(walker->x, 21.0f) << "the walker reached the cave's far side";
    ASSERT_TRUE(TickUntilState(STATE_TITLE, 80));
    EXPECT_GE(game().screenFade, 1.0f);
    EXPECT_EQ(game().subState, SUB_NORMAL);
    EXPECT_EQ(game().level->decorationCount, 0) << "the scene is cleared";
    EXPECT_EQ(game().level->tiles[9 * kGridColumns + 10], nullptr);
}

TEST_F(Intro, StartOrALeavesForTheTitleAtOnce) {
    for (int button : {BUTTON_START, BUTTON_A}) {
        SCOPED_TRACE(button);
        EnterIntro();
        for (int i = 0; i < 30; ++i) Tick();
        Tap(button);
        EXPECT_EQ(game().subState, SUB_TO_TITLE);
        for (TextItem* line : ui().introLineItems) EXPECT_EQ(line, nullptr);
        // 0.02 a step from where the walk left the fade.
        ASSERT_TRUE(TickUntilState(STATE_TITLE, 60));
    }
}

// Every line the intro may choose, in every language, stays on the screen:
// a long one is drawn smaller rather than running off both edges.
TEST_F(Intro, EveryIntroLineFitsAcrossTheScreenInEveryLanguage) {
    EnterIntro();
    float widest = 0.0f;
    for (int32_t language = 0; language < 5; ++language) {
        game().language = language;
        game().LoadStrings();
        for (int line = 1; line <= 3; ++line) {
            for (int n = 1; n <= 8; ++n) {
                wchar_t key[32];
                std::swprintf(key, 32, L"IDS_INTRO%d_%d", line, n);
                std::wcsncpy(ui().introLines[0], ui_draw::Text(key), 127);
                ui().introLines[0][127] = 0;
                ui().introTicks = 99;  // the first line comes at its 100th step
                Frame();
                TextItem* item = ui().introLineItems[0];
                ASSERT_NE(item, nullptr);
                float left = 99.0f, right = -99.0f;
                for (int i = 0; item->text[i]; ++i) {
                    const GlyphQuad& q = item->glyphs[i];
                    if (q.width <= 0.0f) continue;
                    left = std::min(left, q.targetX);
                    right = std::max(right, q.targetX + q.width * item->size);
                }
                SCOPED_TRACE("language " + std::to_string(language) + " line " + std::to_string(line) + "_" +
                             std::to_string(n));
                EXPECT_GE(left, 0.0f);
                EXPECT_LE(right, 20.0f);
                widest = std::max(widest, right - left);
                item->lifetime = 0;
                ui().introLineItems[0] = nullptr;
            }
        }
    }
    EXPECT_GT(widest, 15.0f) << "the lines were laid out";
}

TEST_F(Intro, XGoesStraightToTheCampOnlyAfterTwoCampVisits) {
    struct Case {
        int32_t campProgress;
        bool toCamp;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.campProgress);
        SaveWith(c.campProgress, 0);
        EnterIntro();
        EXPECT_EQ(game().saveData.campProgress, c.campProgress) << "the intro reads the save";
        for (int i = 0; i < 30; ++i) Tick();
        Tap(BUTTON_X);
        EXPECT_EQ(game().subState, c.toCamp ? SUB_QUICK_RESTART : SUB_NORMAL);
        if (!c.toCamp) continue;
        ASSERT_TRUE(TickUntilState(STATE_LOADING, 60));
        EXPECT_EQ(game().subState, SUB_TO_LOBBY);
        EXPECT_EQ(game().previousState, STATE_GAMEOVER);
        EXPECT_EQ(game().joinedPlayers, 1);
        EXPECT_EQ(ui().charSlots[0].ready, 1);
        EXPECT_EQ(ui().freshStart, 0);
        ASSERT_TRUE(TickUntilOpen(STATE_LOBBY, 200));
        ASSERT_NE(game().players[0], nullptr);
        EXPECT_EQ(game().level->exitX, 34.0f) << "the camp's main door";
    }
}

// With no whole file beside it, a file whose progress value is out of range
// is used: that value takes its fresh installation's value, the other is kept.
TEST_F(Intro, AProgressValueOutOfRangeIsPutBackInRangeAloneAndTheOtherKept) {
    struct Case {
        int32_t campProgress, shortcutProgress;
        int32_t keptCamp, keptShortcut;
    };
    for (const Case c : {Case{3, 0, 0, 0}, Case{-1, 0, 0, 0}, Case{2, 7, 2, 0}, Case{2, -1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << c.campProgress << " " << c.shortcutProgress);
        DamagedSaveWith(c.campProgress, c.shortcutProgress);
        EnterIntro();
        EXPECT_EQ(game().saveData.campProgress, c.keptCamp);
        EXPECT_EQ(game().saveData.shortcutProgress, c.keptShortcut);
        if (c.keptCamp != 0) continue;
        for (int i = 0; i < 30; ++i) Tick();
        Tap(BUTTON_X);
        EXPECT_EQ(game().subState, SUB_NORMAL) << "no quick start without camp progress";
    }
}

}  // namespace
