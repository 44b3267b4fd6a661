/*
 * Calls the drawing methods of several small screens directly and checks the text items, props and
 * fade level they leave behind. Only the title test opens a frame and a pass, because it counts
 * draws. The tests first set the counters and alphas that the screens read, since these decide
 * whether anything is shown.
 */
#include <gtest/gtest.h>

#include "tests/interface/InterfaceFixture.h"

using SmallScreensTest = InterfaceTest;

TEST_F(SmallScreensTest, TheAutosaveNoticeShowsItsTextAndIconFromTheFifthFrame) {
    // A saving icon of the test's own, appended to the prop list, so its phase can be watched
    // before and after the notice appears.
    auto* icon = new EntityBackground(0, 0, 1, 1);
    icon->type = 427;
    icon->layer = LAYER_SAVING;
    ui().props[ui().propCount++] = icon;
    SettleIn(STATE_AUTOSAVE_WARNING);
    ui().introTicks = 0;
    const std::wstring text = game().GetString(L"IDS_WARNING_AUTOSAVING");
    // Starting from introTicks 0, four calls show nothing and the fifth adds the text.
    for (int frame = 0; frame < 4; ++frame) ui().DrawAutosaveWarning();
    EXPECT_EQ(ItemsReading(text), 0);
    EXPECT_EQ(icon->phase, 0);
    ui().DrawAutosaveWarning();
    ASSERT_EQ(ItemsReading(text), 1);
    EXPECT_EQ(ItemReading(text)->lifetime, 180);
    EXPECT_NE(icon->phase, 0) << "the saving indicator shows (its own script runs on from phase 1)";
    while (ui().introTicks <= 194) ui().DrawAutosaveWarning();
    // Past tick 194, one call is enough to bring a half-covered screen back to clear.
    ui().fadeOverlay->alpha = 0.5f;
    ui().DrawAutosaveWarning();
    EXPECT_EQ(ui().fadeOverlay->alpha, 0.0f) << "kept clear";
}

TEST_F(SmallScreensTest, HowToPlayShowsOnlyTheCurrentPagesTexts) {
    for (int page = 0; page < 4; ++page) {
        // Texts from the previous page would otherwise still be listed and counted as shown.
        texts().DeleteAll();
        ui().howToPlayPage = page;
        ui().helpPageAlpha = 0.0f;
        ui().DrawHowToPlay();
        for (int p = 0; p < 4; ++p)
            for (int i = 1; i <= 4; ++i) {
                // Keys count pages from 1: page index 0 with i = 3 gives IDS_HOWTOPLAY1_3.
                wchar_t key[32];
                std::swprintf(key, 32, L"IDS_HOWTOPLAY%d_%d", p + 1, i);
                const std::wstring text = game().GetString(key);
                // Drawn at once, so they are already expired but still listed.
                EXPECT_EQ(ItemsReading(text) > 0, p == page)
                    << "page " << page << " key " << p + 1 << "_" << i;
            }
        const TextItem* turn = ItemReading(L"@{");
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(turn->clickableGlyphs, 0) << "the page-turn glyphs are not clickable";
    }
    EXPECT_EQ(ui().clickableGlyphs, 1) << "switched on again";
}

TEST_F(SmallScreensTest, TheCampPauseHintWaitsForTheFade) {
    SettleIn(STATE_PAUSED);
    const std::wstring hint = game().GetString(L"IDS_JOURNALPICKUP");
    // Any cover left by the fade holds the hint back; the same call at 0 adds it.
    ui().fadeOverlay->alpha = 0.4f;
    ui().DrawJournalPickupHint();
    EXPECT_EQ(ItemsReading(hint), 0);
    ui().fadeOverlay->alpha = 0.0f;
    ui().DrawJournalPickupHint();
    EXPECT_EQ(ItemsReading(hint), 1);
}

TEST_F(SmallScreensTest, TheTitleDrawsItsPictureUnderTheLogo) {
    SettleIn(STATE_TITLE);
    game().textureManager->LoadFile("temptitle.jpg");
    BeginFrame();
    BeginEffectPass(kPassNear);
    ui().DrawTitleLogo();
    EndEffectPass();
    EndFrame();
    EXPECT_EQ(DrawsWith(203), 1);
    EXPECT_EQ(ui().splashPicture->width, 22.6f);
}
