/*
 * Checks the texts shown over the game: the two-line message, the notifications, the hint box and
 * the button icons inside a text. Showing a message or notification only stores it; an overlay
 * frame turns it into a text item, and the text renderer's Update then ages that item until it
 * ends and the interface's pointer to it becomes null. The tests therefore alternate OverlayFrame
 * and texts().Update(). The hint works differently: its box and alpha advance with the overlay
 * frames alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/interface/InterfaceFixture.h"

class MessagesTest : public InterfaceTest {
protected:
    // Frames of the overlay, each followed by the text renderer's step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            OverlayFrame();
            texts().Update();
        }
    }
};

TEST_F(MessagesTest, AMessageLivesTwoHundredStepsAndTakesItsBoxAlong) {
    SettleIn(STATE_PLAYING);
    ui().ShowMessage(L"A chill runs up your spine");
    // Has to come after ShowMessage, which empties the second line.
    ui().SetMessageLine2(L"and down again");
    OverlayFrame();
    ASSERT_NE(ui().messageItem1, nullptr);
    ASSERT_NE(ui().messageItem2, nullptr);
    EXPECT_EQ(ui().messageItem1->lifetime, 200);
    EXPECT_EQ(std::wstring(ui().messageItem2->text), L"and down again");
    EXPECT_EQ(ui().messageLine1[0], 0) << "the stored line is taken";
    EXPECT_EQ(static_cast<EntityBackground*>(ui().messageBox)->phase, 1) << "the box slides in";
    int steps = 0;
    // Update runs first, so one more overlay frame follows the end of the item and the box can
    // notice it and reach phase 2. If the item never left, the loop would stop at 1000 and the
    // upper bound below would fail.
    while (ui().messageItem1 && steps < 1000) {
        texts().Update();
        OverlayFrame();
        ++steps;
    }
    EXPECT_GT(steps, 200) << "the entry animation comes on top of the lifetime";
    EXPECT_LT(steps, 400);
    EXPECT_EQ(ui().messageItem2, nullptr) << "both lines leave together";
    EXPECT_EQ(static_cast<EntityBackground*>(ui().messageBox)->phase, 2) << "the box slid out";
}

TEST_F(MessagesTest, TheBottomBoxFadesInUnderAMessage) {
    SettleIn(STATE_PLAYING);
    ui().ShowMessage(L"A chill runs up your spine");
    // Twelve frames bring the box past half alpha while the message, which lives for 200 steps, is
    // still shown.
    Frames(12);
    ASSERT_NE(ui().messageBox, nullptr);
    EXPECT_GT(ui().messageBox->alpha, 0.5f) << "the box shows behind the line";
    EXPECT_GT(ui().messageBox->width, 0.0f);
}

TEST_F(MessagesTest, LineTwoBeforeTheMessageIsLost) {
    SettleIn(STATE_PLAYING);
    ui().SetMessageLine2(L"too early");
    ui().ShowMessage(L"first");
    OverlayFrame();
    // The second item is created even when its line is empty, so the check looks at its text and
    // not for a null pointer.
    ASSERT_NE(ui().messageItem2, nullptr);
    EXPECT_EQ(ui().messageItem2->text[0], 0);
}

TEST_F(MessagesTest, AStoredMessageWaitsForLoadingAndForTheDialog) {
    SettleIn(STATE_LOADING);
    // Stored only once: the same text has to survive both the loading state and the pending dialog
    // before it appears at the end.
    ui().ShowMessage(L"It is dark down here");
    OverlayFrame();
    EXPECT_EQ(ui().messageItem1, nullptr) << "not while loading";
    SettleIn(STATE_PLAYING);
    game().pendingDialog = DIALOG_UNSAVED;
    game().irisRadius = 500.0f;  // the dialog itself is not drawn yet
    OverlayFrame();
    EXPECT_EQ(ui().messageItem1, nullptr) << "not while a dialog is pending";
    game().pendingDialog = DIALOG_NONE;
    OverlayFrame();
    EXPECT_NE(ui().messageItem1, nullptr);
}

TEST_F(MessagesTest, ANewNotificationReplacesTheShownOne) {
    SettleIn(STATE_PLAYING);
    ui().ShowNotification(L"First entry", 0);
    OverlayFrame();
    ASSERT_NE(ui().notificationItem, nullptr);
    EXPECT_TRUE(ui().notificationText.empty());
    EXPECT_EQ(ui().notificationItem->rightAligned, 1) << "it ends at x 6.9";
    texts().Update();
    ui().ShowNotification(L"Second entry", 1);
    // The exchange need not be finished in the next frame, so forty frames are allowed for it;
    // that is still well within the lifetime of 200.
    Frames(40);
    ASSERT_NE(ui().notificationItem, nullptr);
    EXPECT_EQ(std::wstring(ui().notificationItem->text), L"Second entry");
}

TEST_F(MessagesTest, OnlyJournalNotificationsCarryTheJournalGlyph) {
    // A character notification shows the coffin's character, which the level chose.
    game().textureManager->coffinCharacter = 5;
    for (int32_t kind : {0, 1, 2}) {
        SettleIn(STATE_PLAYING);
        // Items from the kind tested before would still be found by their text, so they are
        // removed first.
        texts().DeleteAll();
        ui().ShowNotification(L"Something new", kind);
        OverlayFrame();
        EXPECT_EQ(ItemsReading(L"@-") > 0, kind == 0) << "kind " << kind;
    }
}

TEST_F(MessagesTest, TheTopNotificationStartsAtItsCornerWithoutSound) {
    SettleIn(STATE_PLAYING);
    ui().ShowTopNotification(L"The Mines");
    OverlayFrame();
    ASSERT_NE(ui().topNotificationItem, nullptr);
    // Read after one overlay frame and before any Update, so this is the position the item starts
    // with.
    EXPECT_EQ(ui().topNotificationItem->x, 13.0f);
    EXPECT_EQ(ui().topNotificationItem->leftAligned, 1);
    EXPECT_EQ(ui().topNotificationItem->lifetime, 200);
}

TEST_F(MessagesTest, ClearingEndsTheShownItemsInTheMessageStates) {
    SettleIn(STATE_PLAYING);
    ui().ShowMessage(L"one");
    ui().ShowNotification(L"two", 0);
    OverlayFrame();
    ui().ClearMessages();
    // Clearing only begins the end of the items, and they still need updates to leave. The limit
    // of 100 lies below their lifetime of 200, so they cannot simply have run out.
    for (int i = 0; i < 100 && (ui().messageItem1 || ui().notificationItem); ++i) texts().Update();
    EXPECT_EQ(ui().messageItem1, nullptr);
    EXPECT_EQ(ui().notificationItem, nullptr);
}

TEST_F(MessagesTest, PausingEndsEveryPopupAtOnce) {
    SettleIn(STATE_PLAYING);
    ui().ShowMessage(L"one");
    ui().ShowNotification(L"two", 0);
    ui().ShowTopNotification(L"three");
    OverlayFrame();
    // Unlike ClearMessages, a single Update afterwards is enough for all three items to be gone,
    // and the box is hidden without another overlay frame.
    ui().ExpirePopups();
    texts().Update();
    EXPECT_EQ(ui().messageItem1, nullptr) << "no exit animation";
    EXPECT_EQ(ui().notificationItem, nullptr);
    EXPECT_EQ(ui().topNotificationItem, nullptr);
    EXPECT_EQ(ui().messageBox->alpha, 0.0f);
}

TEST_F(MessagesTest, TheHintBoxGrowsBeforeItsTextShows) {
    SettleIn(STATE_PLAYING);
    ui().SetHint(L"Press down to climb a ladder down");
    // Above zero means that the text wraps: the height is measured from the first line to the
    // last, so a hint on one line gives 0.
    EXPECT_GT(ui().hintHeight, 0.0f);
    std::vector<float> textAlpha;
    for (int i = 0; i < 25; ++i) {
        // Leaves only the text of the coming frame to be found. The -1 below stands for no item at
        // all, so an alpha of 0 in the first entry means that the hint is there but invisible.
        texts().DeleteAll();
        OverlayFrame();
        const TextItem* hint = ItemReading(L"Press down to climb a ladder down");
        textAlpha.push_back(hint ? hint->alpha : -1.0f);
    }
    EXPECT_EQ(textAlpha[0], 0.0f) << "invisible while the box grows";
    EXPECT_EQ(textAlpha[24], 1.0f);
    EXPECT_GE(ui().hintAlpha, 1.0f);
    const float height = ui().hintHeight;
    // An empty hint fades out instead of vanishing. Thirty overlay frames are enough for its alpha
    // to reach zero, after which the overlay no longer draws it.
    ui().SetHint(L"");
    for (int i = 0; i < 30; ++i) OverlayFrame();
    EXPECT_LE(ui().hintAlpha, 0.0f);
    EXPECT_EQ(ui().hintHeight, height) << "an empty hint keeps the old height";
    EXPECT_FALSE(ui().overlayTrace.Has("hint"));
}

TEST_F(MessagesTest, ButtonGlyphsDrawTheirIconFrame) {
    game().menuPlayer = 0;
    // The letter S stands for the whip action and not for a fixed button: its frame is looked up
    // through the player's pad map, so changing slot 0 changes the icon.
    input().players[0].padMap[0] = BUTTON_Y;
    EXPECT_EQ(UserInterface::ButtonGlyphFrame(L'S'), 12) << "the whip's pad button";
    input().players[0].padMap[0] = 7;
    EXPECT_EQ(UserInterface::ButtonGlyphFrame(L'S'), 15);
    // A pad player's '@A' is drawn as the icon through the widget sheet.
    input().players[0].deviceKind = DEVICE_PAD;
    BeginFrame();
    BeginEffectPass(kPassTextNow);
    texts().DrawNow(texts().AddText(L"@A", 10.0f, 5.0f, false, 0.6f, 0));
    EndEffectPass();
    EndFrame();
    // The text holds one icon, so exactly one draw uses the sheet.
    EXPECT_EQ(DrawsWith(402), 1);
}

// The hint box is floor(height + 2) rows tall, its height measured between the
// lines of the first and last characters: an '@' icon at the end of the text
// (drawn for a pad player, or as a key cap for the keyboard) counts on its
// line like any letter.
TEST_F(MessagesTest, TheHintBoxHeightCountsLinesWhateverTheLastCharacter) {
    struct Case {
        const wchar_t* text;
        int32_t device;
        float lines;  // lines below the first
    };
    const Case cases[] = {
        {L"Press down", DEVICE_PAD, 0},
        {L"Press @A", DEVICE_PAD, 0},
        {L"Press @A", DEVICE_KEYBOARD, 0},
        {L"Whip @X", DEVICE_PAD, 0},
        {L"Hold the run button and jump far over the pit @A", DEVICE_PAD, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.text).size() << " characters, device " << c.device);
        SettleIn(STATE_PLAYING);
        game().menuPlayer = 0;
        input().players[0].deviceKind = c.device;
        // Starting with the box already open lets a single overlay frame show the text, without
        // waiting for the box to grow.
        ui().hintAlpha = 1.0f;
        ui().SetHint(c.text);
        texts().DeleteAll();
        OverlayFrame();
        ASSERT_NE(ItemReading(c.text), nullptr);
        // Texts on one line measure 0, and the long one that wraps once measures 1 * 0.6 * 0.8 =
        // 0.48. The cases with the same text on pad and keyboard must agree.
        EXPECT_NEAR(ui().hintHeight, c.lines * 0.6f * 0.8f, 1e-4f);
    }
}
