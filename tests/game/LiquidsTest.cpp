// Liquids, ice platforms and the altar: splashes on crossing a surface, burning
// and sinking in lava, the cracking platform under players, and sacrifices
// with their favour and gifts.
#include <gtest/gtest.h>

#include "game/DeathCause.h"
#include "game/EntityExplosion.h"
#include "level/EntityFloor.h"
#include "tests/game/PlayWorld.h"

namespace {

// Liquid tests call UpdateLiquids on one entity directly instead of stepping the game, so movement
// and other rules cannot disturb the positions and speeds they set.
class Liquids : public PlayWorld {
protected:
    // A pool of the liquid in columns 11..15, surface row 41 (y 61), body row 42 (y 60).
    void LoadPool(char liquid) {
        // Rows are listed from the top down while y grows upwards, so row 40, the open one, is y
        // 62 and row 43, the bottom, is y 59. An entity put at y 62.5 is therefore out of the
        // pool.
        const std::string body(5, liquid);
        Load({"=.....=", "=" + body + "=", "=" + body + "=", "======="}, 10, 40);
        level().RunTilePasses();  // settles the surface frames
    }
    // The entity falls into the surface tile this step.
    static void Enter(EntityActive& e) {
        e.x = 13.0f;
        e.y = 61.0f;
        e.velocityY = -0.1f;
        // Clearing the flag makes the call below count as a crossing from outside, even if the
        // entity was already in the pool.
        e.wasInLiquid = 0;
        e.UpdateLiquids();
    }
};

TEST_F(Liquids, TheSurfaceTileShowsItsSurfaceFrame) {
    LoadPool('W');
    ASSERT_NE(level().GetTileAt(13.0f, 61.0f), nullptr);
    EXPECT_EQ(level().GetTileAt(13.0f, 61.0f)->frame, kWaterSurfaceFrame);
}

TEST_F(Liquids, OnlyBigEnoughEntitiesSplash) {
    LoadPool('W');
    struct Case {
        float width, height;
        bool splashes;
    };
    // One side of 0.8 is enough, whichever it is; 0.79 on both sides is not. The entity is still
    // marked as being in the liquid when it is too small to splash.
    for (const Case& c : {Case{0.79f, 0.79f, false}, Case{0.8f, 0.5f, true}, Case{0.5f, 0.8f, true}}) {
        EntityMonster* m = AddMonster(13.0f, 61.0f, TYPE_SNAKE);
        m->width = c.width;
        m->height = c.height;
        Enter(*m);
        EXPECT_EQ(m->splashCooldown > 0, c.splashes) << c.width << " x " << c.height;
        EXPECT_EQ(m->wasInLiquid, 1);
    }
}

TEST_F(Liquids, EnteringTwiceWithinThirtyStepsSplashesOnce) {
    LoadPool('W');
    EntityMonster* m = AddMonster(13.0f, 61.0f, TYPE_SNAKE);
    m->width = m->height = 1.0f;
    Enter(*m);
    ASSERT_EQ(m->splashCooldown, 30);
    // Ten timer steps bring the cooldown from 30 to 20. A second splash would put it back to 30,
    // so finding 20 after re-entry proves there was none; twenty more steps bring it to 0 and the
    // next entry splashes again.
    for (int i = 0; i < 10; ++i) m->UpdateTimers();
    m->y = 62.5f;  // out
    m->UpdateLiquids();
    Enter(*m);
    EXPECT_EQ(m->splashCooldown, 20) << "no second splash";
    for (int i = 0; i < 20; ++i) m->UpdateTimers();
    m->y = 62.5f;
    m->UpdateLiquids();
    EXPECT_EQ(m->splashCooldown, 0) << "leaving makes no splash";
    Enter(*m);
    EXPECT_EQ(m->splashCooldown, 30) << "entering once the cooldown ran out splashes";
}

TEST_F(Liquids, ASplashDisturbsTheSurface) {
    LoadPool('W');
    EntityMonster* m = AddMonster(13.0f, 61.0f, TYPE_SNAKE);
    m->width = m->height = 1.0f;
    Enter(*m);
    auto* surface = AsFloorTile(level().GetTileAt(13.0f, 61.0f));
    ASSERT_NE(surface, nullptr);
    float energy = 0.0f;
    // The heights are summed because the test does not care which part of the surface the splash
    // moves.
    for (float h : surface->waveHeights) energy += h;
    EXPECT_GT(energy, 0.0f);
}

TEST_F(Liquids, LavaBurnsAMonsterAndLeavesAHusk) {
    LoadPool('L');
    EntityMonster* m = AddMonster(13.0f, 61.0f, TYPE_CAVEMAN, 4);
    m->width = m->height = 1.0f;
    Enter(*m);
    EXPECT_LE(m->hitPoints, 0);
    EXPECT_EQ(m->stunned, 1);
    // Frame and light are checked along with the type, so that ordinary rubble is not taken for
    // the husk.
    EXPECT_EQ(Count([](const Entity& e) { return e.type == TYPE_RUBBLE && e.frame == 9 && e.castsLight; }),
              1);
}

TEST_F(Liquids, LavaKillsAPlayerUnlessHeWearsTheAmulet) {
    LoadPool('L');
    // The amulet case has to run first: the death cause belongs to the game and nothing in this
    // loop resets it, so after a death in lava the survivor's check for CAUSE_NONE would fail.
    for (bool amulet : {true, false}) {
        EntityPlayer* p = AddPlayer(13.0f, 61.0f, 0, 4);
        p->record->vladsAmulet = amulet;
        p->width = p->height = 1.0f;
        Enter(*p);
        EXPECT_EQ(p->hitPoints > 0, amulet);
        // Health is held both by the body and by the player's record, and the lava must bring the
        // two down together.
        EXPECT_EQ(p->record->health > 0, amulet);
        EXPECT_EQ(game().deathCause, amulet ? CAUSE_NONE : CAUSE_LAVA);
        p->pendingRemoval = 1;
        list().RemoveMarked();
    }
}

TEST_F(Liquids, ALitBombInLavaExplodesAtOnce) {
    LoadPool('L');
    auto* bomb = static_cast<EntityActive*>(Make(13.0f, 61.0f, TYPE_BOMB));
    ASSERT_NE(bomb, nullptr);
    bomb->width = bomb->height = 1.0f;
    Enter(*bomb);
    // No timer or game step runs between the entry and these checks, so the explosion has to come
    // from the liquid update itself.
    EXPECT_EQ(bomb->pendingRemoval, 1);
    EXPECT_EQ(CountType(TYPE_EXPLOSION), 1);
}

TEST_F(Liquids, WhatGoesUnderInLavaIsGoneExceptTheSpared) {
    LoadPool('L');
    // The body row with lava above: at or below the tile's centre it sinks.
    struct Case {
        int32_t type;
        bool carried;
        bool sinks;
    };
    // At y 59.9 the monster is just below the centre of the body row, y 60. Anubis and Olmec are
    // spared for their type, while the second caveman is spared only because someone holds him.
    for (const Case& c : {Case{TYPE_CAVEMAN, false, true}, Case{TYPE_ANUBIS, false, false},
                          Case{TYPE_CAVEMAN, true, false}, Case{TYPE_OLMEC, false, false}}) {
        EntityMonster* m = AddMonster(13.0f, 59.9f, c.type, 4);
        EntityPlayer* holder = c.carried ? AddPlayer(30.0f, 60.0f) : nullptr;
        m->holder = holder;
        // Already in the liquid, the monster is not treated as entering it, which leaves sinking
        // as the thing under test.
        m->wasInLiquid = 1;
        m->UpdateLiquids();
        EXPECT_EQ(m->pendingRemoval != 0, c.sinks) << c.type << (c.carried ? " carried" : "");
        // The link is cut before both are removed, so the monster never points to a holder that is
        // gone.
        m->holder = nullptr;
        m->pendingRemoval = 1;
        if (holder) holder->pendingRemoval = 1;
        list().RemoveMarked();
    }
}

// Altar tests hand the altar straight to OnStandOn, one call per step of resting, so neither
// falling nor collision is needed to bring a victim onto it.
class Altar : public PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        altar = game().CreateEntity(20.0f, 59.0f, TYPE_ALTAR, false);
        ASSERT_NE(altar, nullptr);
        ASSERT_EQ(altar->type, TYPE_ALTAR);
    }
    void TearDown() override {
        // The fixture deletes the altar itself, before the world is torn down. TearDown also runs
        // after a failed SetUp, and deleting a null pointer does nothing.
        delete altar;
        PlayWorld::TearDown();
    }
    // Rests the entity on the altar for the 20 steps a sacrifice takes.
    void Rest(EntityActive& e) {
        for (int i = 0; i < 20; ++i) e.OnStandOn(altar);
    }
    // Makes a stunned caveman, since an awake one is not accepted. A dead victim has 0 hit points
    // and a living one 2, which decides whether the full value counts.
    EntityMonster* Victim(int32_t value, bool dead) {
        EntityMonster* m = AddMonster(20.0f, 60.0f, TYPE_CAVEMAN, dead ? 0 : 2);
        m->stunned = 1;
        m->sacrificeValue = value;
        return m;
    }
    std::wstring Line2() { return ui().messageLine2; }
    Entity* altar = nullptr;
};

TEST_F(Altar, TheSacrificeTakesTwentySteps) {
    EntityMonster* m = Victim(8, false);
    for (int i = 0; i < 19; ++i) m->OnStandOn(altar);
    EXPECT_EQ(m->pendingRemoval, 0);
    EXPECT_EQ(game().kaliFavour, 0);
    m->OnStandOn(altar);
    // The victim is only marked for removal at the twentieth step, so its fields can still be read
    // here.
    EXPECT_EQ(m->pendingRemoval, 1);
    EXPECT_EQ(m->hitPoints, 0);
    EXPECT_EQ(ui().messageLine1, Text(L"IDS_KALI_ACCEPTS"));
}

TEST_F(Altar, ADeadBodyGivesHalfItsValue) {
    struct Case {
        int32_t value;
        bool dead;
        int32_t favour;
    };
    // Halving is done in whole numbers: a dead body worth 8 gives 4, and one worth 1 gives 1 / 2 =
    // 0. Favour adds up between sacrifices, so it is reset for each row.
    for (const Case& c : {Case{8, true, 4}, Case{1, true, 0}, Case{8, false, 8}, Case{3, false, 3}}) {
        game().kaliFavour = 0;
        game().kaliGiftLevel = 3;  // no gifts in the way
        EntityMonster* m = Victim(c.value, c.dead);
        Rest(*m);
        EXPECT_EQ(game().kaliFavour, c.favour) << c.value << (c.dead ? " dead" : " alive");
    }
}

TEST_F(Altar, AnAwakeMonsterIsNoSacrifice) {
    EntityMonster* m = AddMonster(20.0f, 60.0f, TYPE_CAVEMAN, 2);
    Rest(*m);
    EXPECT_EQ(m->pendingRemoval, 0);
    // The timer has not even begun to count, so time spent awake on the altar earns nothing
    // towards a later sacrifice.
    EXPECT_EQ(m->altarTimer, 0);
}

TEST_F(Altar, TheFirstGiftComesAtEightThenKaliIsOnlyHappy) {
    Rest(*Victim(8, false));
    EXPECT_EQ(game().kaliGiftLevel, 1);
    EXPECT_EQ(Line2(), Text(L"IDS_KALI_BESTOWS"));
    // The gift may be the cape or one of a run of item types, so the test counts them together and
    // asks for exactly one.
    const int gifts =
        Count([](const Entity& e) { return e.type >= TYPE_SPECTACLES && e.type <= TYPE_COMPASS; }) +
        CountType(TYPE_CAPE);
    EXPECT_EQ(gifts, 1);
    // 9 + 3 = 12 is above the eight that earned the first gift, yet the gift level stays at 1:
    // passing eight again brings nothing more.
    game().kaliFavour = 9;
    Rest(*Victim(3, false));
    EXPECT_EQ(game().kaliFavour, 12);
    EXPECT_EQ(Line2(), Text(L"IDS_KALI_HAPPY"));
    EXPECT_EQ(game().kaliGiftLevel, 1);
}

TEST_F(Altar, AnOwnerOfEverythingGetsTheJetpackThenABombBox) {
    PlayerRecord& r = game().playerRecords[0];
    r.cape = r.climbingGloves = r.spectacles = r.pitchersMitt = 1;
    // With these eight items owned, no ordinary gift is left to give and the jetpack takes its
    // place; once that is owned too, the bomb box does.
    r.springShoes = r.spikeShoes = r.paste = r.compass = 1;
    Rest(*Victim(8, false));
    EXPECT_EQ(CountType(TYPE_JETPACK), 1);
    r.jetpack = 1;
    // Favour and gift level both go back to 0 so that the second sacrifice of 8 earns a first gift
    // again.
    game().kaliFavour = 0;
    game().kaliGiftLevel = 0;
    Rest(*Victim(8, false));
    EXPECT_EQ(CountType(TYPE_BOMBBOX), 1);
}

TEST_F(Altar, FavourLinesByTheNewFavour) {
    struct Case {
        int32_t before;
        int32_t value;
        const wchar_t* line;
    };
    // The line follows the sum: -5 + 6 = 1 is forgiven, -20 + 1 = -19 is very angry, -10 + 3 = -7
    // is angry and 30 + 5 = 35 is invigorated.
    const Case cases[] = {
        {-5, 6, L"IDS_KALI_FORGIVEN"}, {0, 3, L"IDS_KALI_PLEASED"},      {-20, 1, L"IDS_KALI_VERY_ANGRY"},
        {-10, 3, L"IDS_KALI_ANGRY"},   {30, 5, L"IDS_KALI_INVIGORATED"},
    };
    for (const Case& c : cases) {
        game().kaliFavour = c.before;
        game().kaliGiftLevel = 2;
        Rest(*Victim(c.value, false));
        EXPECT_EQ(Line2(), Text(c.line)) << c.before << " + " << c.value;
    }
}

TEST_F(Altar, ALivingStunnedPlayerIsSacrificed) {
    EntityPlayer* p = AddPlayer(20.0f, 60.0f, 0, 4);
    p->stunned = 1;
    Rest(*p);
    EXPECT_EQ(p->pendingRemoval, 1);
    EXPECT_EQ(p->hitPoints, 0);
    EXPECT_EQ(p->record->health, 0);
    EXPECT_EQ(game().deathCause, CAUSE_SACRIFICED);
}

TEST_F(Altar, AnIdolOfferingBringsTheGoldMonkey) {
    auto* idol = static_cast<EntityActive*>(Make(20.0f, 60.0f, TYPE_IDOL));
    ASSERT_NE(idol, nullptr);
    Rest(*idol);
    EXPECT_EQ(idol->pendingRemoval, 1);
    EXPECT_EQ(CountType(TYPE_GOLDMONKEY), 1);
    // An idol needs no stunning and is paid for with the monkey alone, so favour stays where it
    // was.
    EXPECT_EQ(game().kaliFavour, 0);
}

TEST_F(Altar, NoSacrificeDuringAnAnkhRevival) {
    game().subState = SUB_ANKH_REVIVAL;
    // This victim would be taken after twenty steps in normal play, so only the substate can hold
    // the sacrifice back.
    EntityMonster* m = Victim(8, false);
    Rest(*m);
    EXPECT_EQ(m->pendingRemoval, 0);
}

TEST_F(Altar, OnlyAPlayerCracksTheIcePlatform) {
    auto* platform = static_cast<EntityItem*>(Make(20.0f, 59.0f, TYPE_ICE_PLATFORM));
    ASSERT_NE(platform, nullptr);
    platform->counterA = 100;
    EntityMonster* m = AddMonster(20.0f, 60.0f, TYPE_CAVEMAN);
    // The platform shares the altar's position, which does no harm because the call names what is
    // stood on. A monster's weight leaves the counter at 100.
    m->OnStandOn(platform);
    EXPECT_EQ(platform->counterA, 100);
    EntityPlayer* p = AddPlayer(20.0f, 60.0f);
    p->OnStandOn(platform);
    // The platform's frames are cells of the tile atlas; count from its first.
    const int32_t first = platform->frame;
    struct Step {
        int32_t counter;
        int32_t frame;
    };
    // The player's first step has already brought the counter to 99. The frame is unchanged at 93
    // and moves on at 92, after 8 of the 100 are used up. The rows must run downwards, because the
    // loop can only lower the counter.
    for (const Step& s : {Step{99, 0}, Step{93, 0}, Step{92, 1}, Step{84, 2}, Step{64, 4}, Step{16, 7}}) {
        while (platform->counterA > s.counter) p->OnStandOn(platform);
        EXPECT_EQ(platform->frame - first, s.frame) << s.counter;
    }
    EXPECT_EQ(platform->stage, 1);
    while (platform->counterA > 0) p->OnStandOn(platform);
    EXPECT_EQ(platform->pendingRemoval, 1);
}

}  // namespace
