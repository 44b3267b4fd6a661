// The golden idol: left on its altar it springs nothing; lifted or knocked
// from its place it springs the trap of its area (the mines' boulder through
// the ceiling, the jungle's collapsing altar floor or the cemetery's ghost,
// the temple's ceiling traps and gates; nothing in the ice caves, hell or the
// tutorial); at rest on the floor of a calm shop it is bought at once for the
// area's price. Small maps stepped as the play handler steps a level; what
// the traps do is read from the world, the mixer and the particle system.
#include <algorithm>
#include <cmath>

#include "game/EntityExplosion.h"
#include "level/EntityFloor.h"
#include "tests/items/TrapWorld.h"

namespace {

constexpr int32_t kTempleRubbleFrame = 10;  // the stone a falling ceiling trap sheds
constexpr int32_t kMinesRubbleFrame = 4;    // and the ceiling the mines' boulder breaks through

// clang-format off
// An altar room: the idol's cell 'i' on a floor of the area's blocks, a high
// ceiling, the player's start 'p', ceiling-trap spots 'c', 'd', 'e' and a gate spot 'g'.
const std::vector<std::string> kAltarRoom = {
    "================",
    "=..............=",
    "=..............=",
    "=..c..d..e.....=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=.p.....i....g.=",
    "=##############=",
    "================",
};
// clang-format on

class IdolTest : public TrapWorld {
protected:
    void SetUp() override {
        TrapWorld::SetUp();
        LoadFor(2);
    }
    // The altar room built for a level of that number.
    void LoadFor(int32_t levelNumber, const std::vector<std::string>& room = kAltarRoom) {
        game->levelNumber = levelNumber;
        Reload(room);
        camera->x = At('i').x, camera->y = At('i').y;
    }
    // The idol as the level builders place it: on the line between two cells.
    EntityItem* PlaceIdol() {
        EntityItem* idol = Make(TYPE_IDOL, At('i').x + 0.5f, At('i').y - 0.14f);
        PlayStep();  // the first update takes its home
        return idol;
    }
    // Whether the floor cell dx cells right of the idol's cell still holds a tile.
    bool FloorCell(int dx) const { return level->GetTileAt(At('i').x + dx, At('i').y - 1.0f) != nullptr; }
    // The pieces the ceiling's burst threw: a piece thrown with hardly any
    // sideways speed breaks at once into two bits of 0.4 its size (and such a
    // bit again), so a bit counts as half of what it broke from. Whole pieces
    // are 1 to 2 cells large.
    double BurstPieces(int32_t frame) const {
        double pieces = 0.0;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (!e || e->type != TYPE_RUBBLE || e->pendingRemoval || e->frame != frame) continue;
            double share = 1.0;
            for (float size = std::max(e->width, e->height); size < 0.999f; size /= 0.4f) share *= 0.5;
            pieces += share;
        }
        return pieces;
    }
    int FloorCells() const {
        int n = 0;
        for (int dx = -4; dx <= 5; ++dx) n += FloorCell(dx) ? 1 : 0;
        return n;
    }
    // The player walks to the idol, ducks and picks it up; false when it never held it.
    bool PickUp(EntityPlayer* p, EntityItem* idol) {
        const int walked = PlayUntil(
            "R", [&] { return p->x >= idol->x - 0.3f; }, 200);
        if (walked < 0) return false;
        Play(".*10 D*3 DW");
        return p->heldItem == idol;
    }
};

TEST_F(IdolTest, AnIdolLeftOnItsAltarSpringsNothingInAnyArea) {
    for (int32_t levelNumber : {2, 6, 10, 14, 18}) {
        SCOPED_TRACE(levelNumber);
        LoadFor(levelNumber);
        EntityItem* idol = PlaceIdol();
        const float homeX = idol->x, homeY = idol->y;
        PlayStep(300);
        ASSERT_TRUE(Alive(idol));
        EXPECT_EQ(idol->stage, 0);
        EXPECT_FLOAT_EQ(idol->homeX, homeX);
        EXPECT_FLOAT_EQ(idol->homeY, homeY);
        EXPECT_EQ(FloorCells(), 10);
        EXPECT_EQ(CountType(TYPE_BOULDER), 0);
    }
}

TEST_F(IdolTest, LiftedInTheMinesItBringsABoulderThroughTheCeiling161StepsLater) {
    // A ladder left of the altar: the player climbs it with the idol, out of
    // the way of the boulder, which rolls to and fro between the room's walls.
    std::vector<std::string> room = kAltarRoom;
    for (int row = 5; row <= 10; ++row) room[row][6] = 'H';
    LoadFor(2, room);
    EntityPlayer* p = Spawn(At('p'));
    EntityItem* idol = PlaceIdol();
    const float homeX = idol->homeX, homeY = idol->homeY;
    ASSERT_TRUE(PickUp(p, idol));
    // The lift is the step the idol first stands off its home.
    EXPECT_EQ(idol->stage, 1);
    EXPECT_EQ(Plays("bouldercoming.wav"), 1);
    EXPECT_GE(camera->shakeSteps, 150);
    EXPECT_GE(camera->shakeMagnitude, 10);
    // It is carried away; the ceiling breaks above its home all the same.
    const int decorations = level->decorationCount;
    ListenAgain();
    Play("L*40 U*60 .*59");
    EXPECT_TRUE(p->climbing) << "up the ladder with the idol";
    EXPECT_EQ(idol->stage, 160);
    EXPECT_EQ(Plays("kaboom.wav"), 1) << "at 150";
    EXPECT_EQ(Plays("kaboombass.wav"), 1);
    EXPECT_EQ(CountType(TYPE_BOULDER), 0);
    EXPECT_GT(camera->shakeMagnitude, 40) << "the rumble grows from 120";
    PlayStep();
    EXPECT_EQ(idol->stage, -99);
    ASSERT_EQ(CountType(TYPE_BOULDER), 1);
    const EntityActive* boulder = FirstOfType(TYPE_BOULDER);
    EXPECT_NEAR(boulder->x, homeX, 0.01f);
    EXPECT_NEAR(boulder->y, homeY + 5.0f, 0.5f);
    EXPECT_LT(boulder->velocityY, -0.2f) << "thrown down";
    EXPECT_EQ(boulder->creditedPlayer, 0) << "the player who lifted it";
    EXPECT_DOUBLE_EQ(BurstPieces(kMinesRubbleFrame), 10.0);
    ASSERT_EQ(level->decorationCount, decorations + 1);
    const Entity* hole = level->decorations[decorations];
    EXPECT_FLOAT_EQ(hole->x, homeX);
    EXPECT_FLOAT_EQ(hole->y, homeY + 6.05f);
    EXPECT_FLOAT_EQ(hole->width, 4.5f);
    EXPECT_EQ(hole->frame, 1);
    EXPECT_TRUE(TrapPageSeen(103));
    // Sprung once: it never starts again.
    PlayStep(200);
    ASSERT_TRUE(Alive(idol)) << "still in the hands of the player on the ladder";
    EXPECT_EQ(idol->stage, -99);
    EXPECT_LE(CountType(TYPE_BOULDER), 1) << "no second boulder";
}

TEST_F(IdolTest, ALooseIdolTakesItsPlaceWhereItFirstComesToRest) {
    // Thrown into the world, as a shark's loot is.
    EntityItem* idol = Make(TYPE_IDOL, At('i').x - 3.0f, At('i').y + 4.0f);
    idol->velocityX = 0.15f;
    idol->velocityY = 0.2f;
    const int landed = PlayUntil(
        ".", [&] { return idol->onGround && idol->homeY != 0.0f; }, 200);
    ASSERT_GT(landed, 0);
    EXPECT_EQ(idol->stage, 0) << "its flight springs nothing";
    PlayStep(30);
    EXPECT_EQ(idol->stage, 0);
    EXPECT_FLOAT_EQ(idol->homeX, idol->x);
    EXPECT_FLOAT_EQ(idol->homeY, idol->y);
    idol->x += 0.5f;  // then moved from there
    PlayStep();
    EXPECT_EQ(idol->stage, 1);
}

TEST_F(IdolTest, AnExplosionThatKnocksTheIdolSpringsTheTrapToo) {
    EntityItem* idol = PlaceIdol();
    CreateExplosion(*game, idol->x - 0.8f, idol->y + 0.3f, kNoPlayer, TYPE_BOMB);
    const int steps = PlayUntil(
        ".", [&] { return idol->stage != 0; }, 20);
    ASSERT_GT(steps, 0) << "knocked off its place";
    EXPECT_EQ(idol->stage, 1);
    EXPECT_EQ(Plays("bouldercoming.wav"), 1);
}

TEST_F(IdolTest, InTheJungleTheAltarFloorFallsAwayFromTheOutsideIn) {
    LoadFor(6);
    EntityItem* idol = PlaceIdol();
    idol->x += 0.2f;  // nudged
    PlayStep();
    ASSERT_EQ(idol->stage, 1);
    EXPECT_GE(camera->shakeSteps, 90);
    EXPECT_EQ(FloorCells(), 10) << "nothing falls in the step of the lift";
    struct Collapse {
        int stage;
        int outer, inner;  // the pair of cells, left of the altar's line and right of it
    };
    const Collapse collapses[] = {{2, -2, 3}, {14, -1, 2}, {26, 0, 1}};
    int gone = 0;
    for (const Collapse& c : collapses) {
        SCOPED_TRACE(c.stage);
        PlayUntil(
            ".", [&] { return idol->stage >= c.stage; }, 40);
        EXPECT_EQ(idol->stage, c.stage);
        EXPECT_FALSE(FloorCell(c.outer));
        EXPECT_FALSE(FloorCell(c.inner));
        gone += 2;
        EXPECT_EQ(FloorCells(), 10 - gone) << "only that pair";
    }
    EXPECT_EQ(Plays("blocksmash.wav"), 3);
    PlayStep(100);
    EXPECT_EQ(FloorCells(), 4);
}

TEST_F(IdolTest, AJungleLakeHasNoTrapAndACemeteryCallsTheGhost) {
    struct Case {
        const char* name;
        bool lake, restless;
        int32_t stage;
        int ghosts;
    };
    const Case cases[] = {{"lake", true, false, 0, 0}, {"cemetery", false, true, 999, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->lakeLevel = c.lake;
        game->restlessDead = c.restless;
        LoadFor(7);
        Spawn(At('p'));
        EntityItem* idol = PlaceIdol();
        idol->x -= 0.3f;
        PlayStep();
        EXPECT_EQ(idol->stage, c.stage);
        EXPECT_EQ(CountType(TYPE_GHOST), c.ghosts);
        if (c.restless) EXPECT_EQ(MessageLine1(), Text(L"IDS_CHILL"));
        PlayStep(40);
        EXPECT_EQ(FloorCells(), 10) << "the floor stays";
        EXPECT_EQ(idol->stage, c.restless ? 1039 : 0) << "the cemetery's clock counts on harmlessly";
    }
}

TEST_F(IdolTest, InTheTempleTheCeilingTrapsFallAndTheGateDrops) {
    struct Case {
        const char* name;
        std::vector<char> traps;
        bool floorGives;
    };
    const Case cases[] = {{"two traps", {'c', 'd'}, true}, {"three traps", {'c', 'd', 'e'}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFor(14);
        camera->shakeSteps = 0;
        camera->shakeMagnitude = 0;
        std::vector<EntityItem*> traps;
        for (char at : c.traps) traps.push_back(Make(TYPE_CEILINGTRAP, At(at)));
        EntityItem* gate = Make(TYPE_CASTLE_GATE, At('g'));
        EntityItem* idol = PlaceIdol();
        ListenAgain();
        const std::set<const Entity*> before = Listed();
        for (EntityItem* trap : traps) ASSERT_EQ(trap->stage, 0);
        idol->y += 0.3f;    // lifted
        UpdateOnly(*idol);  // the idol's own step, before any piece moves or splits
        EXPECT_EQ(idol->stage, 1);
        for (EntityItem* trap : traps) EXPECT_GE(trap->stage, 100) << "it falls";
        EXPECT_GE(gate->stage, 100) << "it drops";
        for (EntityItem* trap : traps)
            EXPECT_EQ(RubbleMade(before, kTempleRubbleFrame, trap->x, trap->y - 0.75f, 0.6f), 4)
                << "from under the trap";
        if (c.floorGives) {
            EXPECT_FALSE(FloorCell(-1));
            EXPECT_FALSE(FloorCell(0));
            EXPECT_FALSE(FloorCell(1));
            EXPECT_FALSE(FloorCell(2));
            EXPECT_TRUE(FloorCell(-2));
            EXPECT_TRUE(FloorCell(3));
            EXPECT_EQ(Plays("blocksmash.wav"), 1);
        } else {
            EXPECT_EQ(FloorCells(), 10) << "three falling traps shake the room instead";
            EXPECT_GE(camera->shakeSteps, 290);
            EXPECT_GE(camera->shakeMagnitude, 5);
        }
        const float trapY = traps[0]->y;
        PlayStep(10);
        EXPECT_LT(traps[0]->y, trapY) << "falling";
        PlayStep(60);
        EXPECT_EQ(idol->stage, 1) << "sprung once";
    }
}

TEST_F(IdolTest, TheIceCavesHellAndTheTutorialHaveNoIdolTrap) {
    struct Case {
        const char* name;
        int32_t levelNumber, state;
    };
    const Case cases[] = {
        {"ice caves", 10, STATE_PLAYING}, {"hell", 18, STATE_PLAYING}, {"tutorial", 2, STATE_TUTORIAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFor(c.levelNumber);
        game->state = c.state;
        EntityItem* idol = PlaceIdol();
        ListenAgain();
        idol->x += 1.0f;
        PlayStep(200);
        EXPECT_EQ(idol->stage, 0);
        EXPECT_EQ(FloorCells(), 10);
        EXPECT_EQ(CountType(TYPE_BOULDER), 0);
        EXPECT_EQ(Plays("bouldercoming.wav"), 0);
        EXPECT_EQ(camera->shakeSteps, 0);
    }
}

TEST_F(IdolTest, ACalmShopBuysTheIdolAtTheAreasPrice) {
    struct Case {
        const char* name;
        int32_t levelNumber;
        bool restless;
        int32_t price;
    };
    const Case cases[] = {{"mines", 3, false, 5000},    {"jungle", 6, false, 10000},
                          {"cemetery", 6, true, 15000}, {"ice caves", 10, false, 15000},
                          {"temple", 14, false, 20000}, {"hell", 18, false, 25000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->restlessDead = c.restless;
        LoadFor(c.levelNumber);
        for (int dx = -4; dx <= 5; ++dx) FloorAt(At('i').x + dx, At('i').y - 1.0f)->isShopProperty = 1;
        PlayerRecord& record = game->playerRecords[0];
        record = PlayerRecord{};
        game->money = 100;
        ListenAgain();
        EntityItem* idol = Make(TYPE_IDOL, At('i').x + 0.5f, At('i').y - 0.14f);
        idol->creditedPlayer = 0;
        PlayStep();
        PlayStep();
        EXPECT_FALSE(Alive(idol)) << "bought on the first step it stands on the shop floor";
        EXPECT_EQ(record.runMoney, c.price);
        EXPECT_EQ(record.levelMoney, c.price);
        EXPECT_EQ(game->money, 100 + c.price);
        ASSERT_EQ(record.levelLootCount, 1);
        EXPECT_EQ(record.levelLoot[0], TYPE_IDOL);
        EXPECT_EQ(Plays("deposit.wav"), 1);
        EXPECT_EQ(Started(kSmallDust), 1);
        EXPECT_EQ(MessageLine1(), Text(L"IDS_SHOPBUYIDOL"));
        EXPECT_EQ(std::wstring(game->userInterface->messageLine2), L"");
        EXPECT_EQ(CountType(TYPE_BOULDER), 0) << "a sale springs nothing";
        EXPECT_EQ(Plays("bouldercoming.wav"), 0);
    }
}

TEST_F(IdolTest, AnAngryShopKeepsOutOfTheDealUntilItIsCalm) {
    LoadFor(10);
    for (int dx = -4; dx <= 5; ++dx) FloorAt(At('i').x + dx, At('i').y - 1.0f)->isShopProperty = 1;
    game->shopsAngry = 1;
    EntityItem* idol = Make(TYPE_IDOL, At('i').x + 0.5f, At('i').y - 0.14f);
    idol->creditedPlayer = 1;
    PlayStep(100);
    ASSERT_TRUE(Alive(idol));
    EXPECT_EQ(game->playerRecords[1].runMoney, 0);
    game->shopsAngry = 0;
    PlayStep();
    EXPECT_FALSE(Alive(idol));
    EXPECT_EQ(game->playerRecords[1].runMoney, 15000);
}

TEST_F(IdolTest, AnIdolNobodyIsCreditedWithIsBoughtForThePartyAlone) {
    LoadFor(14);
    for (int dx = -4; dx <= 5; ++dx) FloorAt(At('i').x + dx, At('i').y - 1.0f)->isShopProperty = 1;
    game->money = 0;
    EntityItem* idol = Make(TYPE_IDOL, At('i').x + 0.5f, At('i').y - 0.14f);
    ASSERT_EQ(idol->creditedPlayer, kNoPlayer);
    PlayStep(2);
    EXPECT_FALSE(Alive(idol));
    EXPECT_EQ(game->money, 20000);
    for (const PlayerRecord& record : game->playerRecords) {
        EXPECT_EQ(record.runMoney, 0);
        EXPECT_EQ(record.levelLootCount, 0);
    }
}

TEST_F(IdolTest, AThrownIdolThatLandsOnTheShopFloorIsBoughtForItsThrower) {
    LoadFor(10);
    for (int dx = -8; dx <= 6; ++dx)
        if (EntityFloor* f = FloorAt(At('i').x + dx, At('i').y - 1.0f)) f->isShopProperty = 1;
    EntityPlayer* p = Spawn(At('p'));
    EntityItem* idol = Make(TYPE_IDOL, At('p'));
    Hold(*p, *idol);
    Play(".*3");
    ASSERT_TRUE(Alive(idol)) << "held, it stands on no floor";
    Play("W");
    ASSERT_EQ(p->heldItem, nullptr);
    const int steps = PlayUntil(
        ".", [&] { return !Alive(idol); }, 300);
    ASSERT_GT(steps, 0) << "it comes to rest on the shop floor";
    EXPECT_EQ(game->playerRecords[0].runMoney, 15000);
}

}  // namespace
