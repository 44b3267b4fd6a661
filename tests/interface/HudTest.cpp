/*
 * Tests the in-game overlay by drawing it on the recording device and counting what comes out:
 * draws by texture, live text items and the fields the drawing code advances. Join prepares the
 * player slots and records, Body puts real player entities in the world relative to the camera,
 * and each overlay frame moves the money count and the slide on by one step. Text items and logged
 * draws pile up across frames, so tests that count them clear them first. The off-screen markers
 * and shop prompts are also driven by calling their own methods directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "tests/interface/InterfaceFixture.h"

class HudTest : public InterfaceTest {
protected:
    // Every slot gets a character and full records, joined or not, so only the ready flag tells
    // the slots apart. The slide is set to 0, the position in which the panels are fully in.
    void Join(int players) {
        game().joinedPlayers = players;
        for (int i = 0; i < kMaxPlayers; ++i) {
            ui().charSlots[i].ready = i < players ? 1 : 0;
            ui().charSlots[i].character = i;
            PlayerRecord& r = game().playerRecords[i];
            r.health = r.shownHealth = 4;
            r.bombs = 4;
            r.ropes = 4;
        }
        ui().hudSlide = 0.0f;
    }
    // The body goes both into the entity list and into the player slot. Offsets are world units
    // from the camera, so a dx beyond 10 lies outside the 20 unit wide view.
    EntityPlayer* Body(int slot, float dx, float dy) {
        auto* p = new EntityPlayer(gCamera->x + dx, gCamera->y + dy);
        p->hitPoints = 4;
        p->texture = game().textureManager->FindById(402);
        game().entityList->Add(p);
        game().players[slot] = p;
        return p;
    }
    int HudNumbers() {
        int n = 0;
        for (int i = 0; i < texts().itemCount; ++i) n += texts().items[i]->font == kFontHud;
        return n;
    }
};

struct PanelCase {
    int players;
    bool pro;
    int sheetDraws;  // draws on the panel's own sheet
    int numbers;     // HUD-font texts: three a player and the money (pro: with the times and level)
    float timeY;     // the pro time text, top or bottom row
};

TEST_F(HudTest, PanelsPerPlayerCount) {
    // Standard rows expect 3 texts a player plus 1, so four players give 13; pro rows expect 3 a
    // player plus 3, so three give 12. Pro panels take two draws each. The time moves to the other
    // row at three players, and standard rows leave timeY unused.
    const PanelCase cases[] = {
        {1, false, 1, 4, 0},    {2, false, 2, 7, 0},    {4, false, 4, 13, 0},
        {1, true, 2, 6, 1.06f}, {2, true, 4, 9, 1.06f}, {3, true, 6, 12, 10.26f},
    };
    for (const PanelCase& c : cases) {
        SettleIn(STATE_PLAYING);
        Join(c.players);
        ui().proHud = c.pro ? 1 : 0;
        // Both stores still hold the previous case's output, which would be added to this one's
        // counts.
        texts().DeleteAll();
        device().ClearLog();
        OverlayFrame();
        // The pro sheets share one picture: the time, level and money bars are on it too.
        const int panelDraws = DrawsWith(c.pro ? 466 : 421) - (c.pro ? 3 : 0);
        EXPECT_EQ(panelDraws, c.sheetDraws) << c.players << (c.pro ? " pro" : "");
        EXPECT_EQ(DrawsWith(422), c.pro ? 0 : 1) << "the standard money box";
        EXPECT_EQ(HudNumbers(), c.numbers) << c.players << (c.pro ? " pro" : "");
        if (c.pro) {
            // The time text is recognised by its " / " separator. The flag makes the case fail
            // when no such text was drawn, since the position check alone would then never run.
            bool found = false;
            for (int i = 0; i < texts().itemCount; ++i)
                if (std::wstring(texts().items[i]->text).find(L" / ") != std::wstring::npos) {
                    EXPECT_EQ(texts().items[i]->y, c.timeY) << c.players;
                    found = true;
                }
            EXPECT_TRUE(found);
        }
    }
}

TEST_F(HudTest, ADeadPlayersPanelShowsItsDeadFrameAndNothingElse) {
    SettleIn(STATE_PLAYING);
    Join(1);
    game().playerRecords[0].health = game().playerRecords[0].shownHealth = 0;
    OverlayFrame();
    EXPECT_EQ(DrawsWith(421), 1);
    EXPECT_EQ(HudNumbers(), 1) << "only the money";
}

TEST_F(HudTest, AGainIsHeldThenCountedInBigStepsFirst) {
    SettleIn(STATE_PLAYING);
    Join(1);
    ui().proHud = 0;
    ui().hudMoneyShown = 0;
    ui().hudLastMoney = 0;
    game().money = 12345;
    std::vector<int32_t> shown;
    // The limit of 100 ends the loop if the count never arrives, and the size check below then
    // fails.
    for (int step = 0; step < 100 && ui().hudMoneyShown != game().money; ++step) {
        texts().DeleteAll();
        OverlayFrame();
        shown.push_back(ui().hudMoneyShown);
    }
    // 60 steps of hold, then 2500 x3, 1000 x4, 100 x8, 10 x4 and the last 5.
    ASSERT_EQ(shown.size(), 61u + 20u - 1u);
    // Index 59 is the last held frame and index 60 the first counted one. Three steps of 2500
    // reach 7500 at index 62, four of 1000 reach 11500 at 66, eight of 100 reach 12300 at 74, four
    // of 10 reach 12340 at 78, and the last 5 lands at 79.
    EXPECT_EQ(shown[59], 0);
    EXPECT_EQ(shown[60], 2500);
    EXPECT_EQ(shown[62], 7500);
    EXPECT_EQ(shown[66], 11500);
    EXPECT_EQ(shown[74], 12300);
    EXPECT_EQ(shown[78], 12340);
    EXPECT_EQ(shown.back(), 12345);
    texts().DeleteAll();
    OverlayFrame();
    EXPECT_EQ(ItemsReading(L"+$0"), 0) << "no delta once the count has arrived";
}

TEST_F(HudTest, ALossCountsDownWithoutWaitingForTheRevivalAndTheProStyleNeverHolds) {
    SettleIn(STATE_PLAYING);
    Join(1);
    game().subState = SUB_ANKH_REVIVAL;
    // The shown and last amounts start equal, so the drop to 0 is the only change and the delta
    // reads the full 500.
    ui().hudMoneyShown = 500;
    ui().hudLastMoney = 500;
    game().money = 0;  // a purchase
    OverlayFrame();
    EXPECT_NE(ItemReading(L"-$500"), nullptr);
    for (int i = 0; i < 80; ++i) OverlayFrame();
    EXPECT_EQ(ui().hudMoneyShown, 0) << "a loss counts down even during the revival";

    ui().proHud = 1;
    game().subState = SUB_NORMAL;
    ui().hudMoneyShown = 0;
    game().money = 50;
    OverlayFrame();
    EXPECT_EQ(ui().hudMoneyShown, 10) << "no hold in the pro style: the first step counts";
    game().subState = SUB_ANKH_REVIVAL;
    game().money = 0;
    OverlayFrame();
    EXPECT_EQ(ui().hudMoneyShown, 10) << "the revival stops the pro count both ways";
}

TEST_F(HudTest, TheSlideEasesInDuringPlayAndOutWhilePaused) {
    SettleIn(STATE_PLAYING);
    Join(1);
    ui().hudSlide = 5.0f;
    for (int i = 0; i < 40; ++i) OverlayFrame();
    // The comparison is exact, so the easing has to land on its end value within 40 frames and not
    // merely come close.
    EXPECT_EQ(ui().hudSlide, 0.0f);
    game().state = STATE_PAUSED;
    game().previousState = STATE_PLAYING;
    ui().currentMenu = ui().pauseMenu;
    for (int i = 0; i < 40; ++i) OverlayFrame();
    EXPECT_EQ(ui().hudSlide, 5.0f);
    SettleIn(STATE_PLAYING);
    game().subState = SUB_YAMA_SCENE;
    // A value between the two ends would show a movement in either direction.
    ui().hudSlide = 3.0f;
    OverlayFrame();
    EXPECT_EQ(ui().hudSlide, 3.0f) << "a boss introduction holds it";
}

TEST_F(HudTest, APlayerLeftOutsideTheViewIsMarkedThenDies) {
    SettleIn(STATE_PLAYING);
    Join(2);
    EntityPlayer* inside = Body(0, 0.0f, 0.0f);
    EntityPlayer* away = Body(1, 30.0f, 0.0f);
    int steps = 0;
    // The marker call itself advances the count and finally kills the player, with no frame needed
    // around it. At 60 steps a second, 960 steps make sixteen seconds; the limit of 2000 ends the
    // loop if the player never dies.
    while (away->hitPoints > 0 && steps < 2000) {
        ui().DrawOffscreenMarkers();
        ++steps;
    }
    EXPECT_EQ(steps, 960) << "sixteen seconds";
    EXPECT_EQ(inside->offscreenTicks, 0);
    EXPECT_GT(inside->hitPoints, 0);
    // Outside play the count stands still.
    away->hitPoints = 4;
    away->offscreenTicks = 0;
    game().state = STATE_LOBBY;
    for (int i = 0; i < 100; ++i) ui().DrawOffscreenMarkers();
    EXPECT_EQ(away->offscreenTicks, 0);
}

TEST_F(HudTest, TwoMarkersOnOneSideAreCrowdedInward) {
    SettleIn(STATE_PLAYING);
    Join(2);
    Body(0, 30.0f, 0.0f);
    // At 0.2 units apart the two markers would overlap on the right edge.
    Body(1, 30.0f, 0.2f);
    device().ClearLog();
    BeginFrame();
    BeginEffectPass(kPassOverlay);
    ui().DrawOffscreenMarkers();
    EndEffectPass();
    EndFrame();
    // Pointer and face of each (the digit only once fewer than ten seconds are left).
    ASSERT_EQ(device().draws.size(), 4u);
    // Each player draws a pointer and then a face, so draws 0 and 2 are the pointers. Row 3 of the
    // matrix holds the translation, and 64 pixels are one world unit.
    const float firstX = device().draws[0].matObj.m[3][0];
    const float secondX = device().draws[2].matObj.m[3][0];
    EXPECT_NEAR(firstX - secondX, 64.0f, 2.0f) << "the second sits one unit further in";
}

TEST_F(HudTest, APriceBubbleGrowsForTheLeaderOnly) {
    SettleIn(STATE_PLAYING);
    Join(1);
    Body(0, 0.0f, 0.0f);
    auto* goods = static_cast<EntityActive*>(game().CreateEntity(gCamera->x + 1, gCamera->y, 500, true));
    ASSERT_NE(goods, nullptr);
    goods->forSale = 1;
    goods->value = 1200;
    goods->toucherPlayer = 0;
    game().playerRecords[0].isLeader = 0;
    ui().UpdateShopPrompts();
    EXPECT_EQ(goods->priceBubble, 0) << "a non-leader gets no bubble";
    game().playerRecords[0].isLeader = 1;
    for (int i = 0; i < 12; ++i) ui().UpdateShopPrompts();
    // The bubble grows by one an update and stops at 10, so twelve updates do not overshoot. Four
    // updates without a toucher then take it down to 6.
    EXPECT_EQ(goods->priceBubble, 10);
    goods->toucherPlayer = kNoPlayer;
    for (int i = 0; i < 4; ++i) ui().UpdateShopPrompts();
    EXPECT_EQ(goods->priceBubble, 6) << "it shrinks once nobody stands there";
}
