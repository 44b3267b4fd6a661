// The guardians whose patterns a small ASCII map shows best, through the
// monster frame: the alien lord's casting rhythm and stun, the yeti king's
// roar with its gusts and the ice it shakes loose, horsehead's jump at a gap
// and his lit bombs, and the turret's aim, its drop and its sideways fire when
// carried.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/EntityType.h"
#include "interface/UserInterface.h"
#include "tests/creatures/MonsterWorld.h"

namespace {

// clang-format off
const std::vector<std::string> kHall = {
    "========================",
    "=......................=",
    "=......................=",
    "=......................=",
    "=......................=",
    "=......a.......p.......=",
    "========================",
};
// Ice above the yeti king's left: one block hanging free, one on a block.
const std::vector<std::string> kIceHall = {
    "==================",
    "=................=",
    "=....I...........=",
    "=................=",
    "=......I.........=",
    "=......#.........=",
    "=................=",
    "=.......p...k....=",
    "==================",
};
// A ledge for the yeti king, the floor below it open to the bottom of the
// level under the drop's first columns, or closed.
const std::vector<std::string> kLedgeOverTheBottom = {
    "==================",
    "=................=",
    "=................=",
    "=...k............=",
    "=#######.........=",
    "=#######.........=",
    "=#######.........=",
    "========....======",
};
const std::vector<std::string> kLedgeOverAFloor = {
    "==================",
    "=................=",
    "=................=",
    "=...k............=",
    "=#######.........=",
    "=#######.........=",
    "=#######.........=",
    "==================",
};
// A floor with a gap three cells wide.
const std::vector<std::string> kGap = {
    "======================",
    "=....................=",
    "=....................=",
    "=....................=",
    "=.....h...p..........=",
    "=########...#########=",
    "=########...#########=",
    "======================",
};
// A ceiling for the turret, open below it.
const std::vector<std::string> kShipHall = {
    "================",
    "=######t#######=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..........q...=",
    "=..............=",
    "=......p.......=",
    "================",
};
// clang-format on

class BossPatterns : public MonsterWorld {
protected:
    // Steps the monster n times; returns the steps (1-based) at which the
    // count of that type went up.
    std::vector<int> StepsMaking(EntityMonster* m, int32_t type, int n) {
        std::vector<int> at;
        int count = CountOfType(type);
        for (int i = 1; i <= n; ++i) {
            StepMonster(m);
            const int now = CountOfType(type);
            if (now > count) at.push_back(i);
            count = now;
        }
        return at;
    }
};

TEST_F(BossPatterns, TheAlienLordCastsOnceEvery101StepsWithinEightAndNeverWhileStunned) {
    Load(kHall, 0, 40);
    EntityMonster* lord = Spawn(TYPE_ALIENLORD, 'a');
    Settle(lord);
    EntityPlayer* p = AddPlayer(0, 'p');
    p->physicsEnabled = 0;
    p->x = lord->x + 8.1f;  // just out of reach
    p->y = lord->y;
    EXPECT_TRUE(StepsMaking(lord, TYPE_HOMING_SHOT, 300).empty());
    p->x = lord->x + 5.0f;
    lord->retargetTimer = 0;
    const std::vector<int> casts = StepsMaking(lord, TYPE_HOMING_SHOT, 400);
    ASSERT_GE(casts.size(), 3u);
    for (size_t i = 1; i < casts.size(); ++i) EXPECT_EQ(casts[i] - casts[i - 1], 101);
    const int32_t clock = lord->counterA;
    lord->stunned = 1;
    lord->stunTimer = 200;
    EXPECT_TRUE(StepsMaking(lord, TYPE_HOMING_SHOT, 200).empty());
    EXPECT_EQ(lord->counterA, clock) << "his clock waits while he is stunned";
    EXPECT_EQ(StepsMaking(lord, TYPE_HOMING_SHOT, 102).size(), 1u) << "and goes on after the stun";
}

TEST_F(BossPatterns, TheYetiKingsRoarBlowsThreeGustsAndShakesLooseOnlyTheHangingIce) {
    Load(kIceHall, 0, 40);
    EntityMonster* king = Spawn(TYPE_YETIKING, 'k');
    Settle(king);
    const ascii_level::Marker hanging{5.0f, static_cast<float>(102 - 42)};
    const ascii_level::Marker grounded{7.0f, static_cast<float>(102 - 44)};
    Entity* hangingIce = level->GetTileAt(hanging.x, hanging.y);
    Entity* groundedIce = level->GetTileAt(grounded.x, grounded.y);
    ASSERT_NE(hangingIce, nullptr);
    ASSERT_NE(groundedIce, nullptr);
    ASSERT_EQ(hangingIce->type, TYPE_ICE_BLOCK);
    AddPlayer(0, 'p');  // 4 to his left
    king->retargetTimer = 0;
    int gustSteps = 0, falling = 0;
    for (int i = 0; i < 200; ++i) {
        const int gusts = CountOfType(TYPE_GUST), pieces = CountOfType(TYPE_FALLING_ICE);
        StepMonster(king);
        if (CountOfType(TYPE_GUST) > gusts) {
            ++gustSteps;
            EXPECT_EQ(CountOfType(TYPE_GUST) - gusts, 3);
            EXPECT_EQ(king->counterA, 30);
        }
        falling += CountOfType(TYPE_FALLING_ICE) - pieces;
    }
    EXPECT_TRUE(king->facingLeft);
    EXPECT_GE(gustSteps, 3) << "he roars again while the player stays within 6";
    EXPECT_EQ(falling, 1) << "only the ice with nothing below falls, once";
    EXPECT_EQ(level->GetTileAt(hanging.x, hanging.y), nullptr);
    EXPECT_EQ(level->GetTileAt(grounded.x, grounded.y), groundedIce);
}

// Waiting for the players, the yeti king walks his ledge to and fro but turns
// back from a drop that would take him out of the level's open bottom; a
// drop onto a floor he walks off, and once a player has come near he walks
// off any.
TEST_F(BossPatterns, TheWaitingYetiKingTurnsBackFromADropOutOfTheLevel) {
    struct Case {
        const char* name;
        const std::vector<std::string>* map;
        bool playerNear;
        bool staysOnTheLedge;
    };
    const Case cases[] = {
        {"a drop out of the level, no player near", &kLedgeOverTheBottom, false, true},
        {"a drop onto a floor", &kLedgeOverAFloor, false, false},
        {"a drop out of the level with a player near", &kLedgeOverTheBottom, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->Clear();
        for (EntityPlayer*& p : game->players) p = nullptr;
        level->Clear();
        Load(*c.map, 0, 40);
        EntityMonster* king = Spawn(TYPE_YETIKING, 'k');
        Settle(king);
        const float ledge = king->y;
        if (c.playerNear) {
            EntityPlayer* p = AddPlayer(0, king->x + 10.5f, ledge + 4.0f);  // beyond his roar
            p->physicsEnabled = 0;
        }
        float lowest = ledge;
        for (int i = 0; i < 2400 && !king->pendingRemoval; ++i) {
            StepMonster(king);
            lowest = std::min(lowest, king->y);
        }
        EXPECT_EQ(lowest > ledge - 0.5f, c.staysOnTheLedge) << "lowest " << lowest << ", the ledge " << ledge;
        if (c.map == &kLedgeOverTheBottom && !c.staysOnTheLedge)
            EXPECT_LT(lowest, 102.0f - 48.0f) << "he falls out through the open bottom";
    }
}

TEST_F(BossPatterns, HorseheadAlwaysJumpsAGapAndThrowsLitBombsAtAClosePlayerOtherwise) {
    Load(kGap, 0, 40);
    EntityMonster* horse = Spawn(TYPE_HORSEHEAD, 'h');
    Settle(horse);
    ASSERT_FALSE(horse->facingLeft);
    // Held in the King Yama scene, nothing moves.
    game->subState = SUB_YAMA_SCENE;
    const float x0 = horse->x;
    Run(horse, 200);
    EXPECT_FLOAT_EQ(horse->x, x0);
    EXPECT_EQ(horse->aiState, 0);
    game->subState = SUB_NORMAL;
    // Walking to the gap with a player within 4 he jumps it, every time.
    AddPlayer(0, 'p');
    bool jumped = false, threw = false;
    for (int i = 0; i < 600 && !jumped; ++i) {
        StepMonster(horse);
        jumped = horse->aiState == 3;
        threw = threw || horse->aiState == 6;
    }
    ASSERT_TRUE(jumped);
    EXPECT_FALSE(threw) << "no throw on the way: the gap came first";
    EXPECT_GT(std::fabs(horse->velocityX), 0.1f);
    // On flat ground beside a close player, about half the draws throw.
    for (int i = 0; i < 200 && !(horse->onGround && horse->aiState == 0); ++i) StepMonster(horse);
    int bombs = 0;
    for (int i = 0; i < 3000 && bombs == 0; ++i) {
        game->players[0]->x = horse->x + (horse->facingLeft ? -2.0f : 2.0f);
        game->players[0]->y = horse->y;
        const int before = CountOfType(TYPE_BOMB);
        StepMonster(horse);
        if (CountOfType(TYPE_BOMB) > before) {
            ++bombs;
            for (int32_t k = 0; k < list->count; ++k) {
                auto* b = static_cast<EntityActive*>(list->entities[k]);
                if (!b || b->type != TYPE_BOMB) continue;
                EXPECT_EQ(b->shooterType, TYPE_HORSEHEAD);
                EXPECT_FLOAT_EQ(b->velocityY, 0.05f);
                EXPECT_FLOAT_EQ(std::fabs(b->velocityX), 0.1f);
                EXPECT_NEAR(std::fabs(b->x - horse->x), 0.6f, 1e-4);
            }
        }
    }
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(horse->aiState, 5) << "after the throw";
}

TEST_F(BossPatterns, TheTurretAimsAtAPlayerBelowFiresEvery151StepsDropsWhenHitAndFiresSidewaysCarried) {
    Load(kShipHall, 0, 40);
    EntityMonster* turret = Spawn(TYPE_TURRET, 't');  // under the border's ceiling
    EntityPlayer* p = AddPlayer(0, 'p');
    p->physicsEnabled = 0;
    // The player level with it: its clock runs but it never fires.
    p->x = turret->x + 3.0f;
    p->y = turret->y;
    turret->retargetTimer = 0;
    EXPECT_TRUE(StepsMaking(turret, TYPE_TURRET_LASER, 200).empty());
    EXPECT_GT(turret->counterA, 150);
    // Below it: it fires at once, then every 151 steps.
    p->x = turret->x + 1.0f;
    p->y = turret->y - 4.0f;
    const std::vector<int> shots = StepsMaking(turret, TYPE_TURRET_LASER, 400);
    ASSERT_GE(shots.size(), 2u);
    EXPECT_EQ(shots[0], 1);
    EXPECT_EQ(shots[1] - shots[0], 151);
    EXPECT_FALSE(game->userInterface->MarkJournalEntry(108, 5, false)) << "the turret's trap entry is known";
    // A player straight below is aimed at exactly.
    p->x = turret->x;
    Run(turret, 30);
    EXPECT_NEAR(std::remainder(turret->angle, 6.28318f), 0.0f, 1e-3);
    // Far off to the side the aim is held 0.4 pi from straight down.
    p->x = turret->x + 5.0f;
    p->y = turret->y - 0.5f;
    Run(turret, 60);
    EXPECT_NEAR(turret->angle, 1.25664f, 1e-3);
    // One hit drops it upside down; nobody holding it, it does nothing.
    turret->TakeDamage(1, 0, 0, 0.0f, 0.0f);
    StepMonster(turret);
    EXPECT_EQ(turret->noGravity, 0);
    EXPECT_EQ(turret->physicsEnabled, 1);
    EXPECT_FLOAT_EQ(turret->angle, 3.14159f);
    EXPECT_EQ(turret->hitPoints, 8);
    p->x = turret->x + 1.0f;
    p->y = turret->y - 3.0f;
    EXPECT_TRUE(StepsMaking(turret, TYPE_TURRET_LASER, 300).empty());
    // Carried, it fires the way its holder faces.
    p->facingLeft = 1;
    p->x = turret->x;
    p->y = turret->y;
    p->heldItem = turret;
    turret->holder = p;
    std::set<const Entity*> earlier;
    for (int32_t k = 0; k < list->count; ++k)
        if (list->entities[k] && list->entities[k]->type == TYPE_TURRET_LASER)
            earlier.insert(list->entities[k]);
    int fired = 0;
    for (int i = 0; i < 200 && fired == 0; ++i) {
        StepMonster(turret);
        for (int32_t k = 0; k < list->count; ++k) {
            auto* laser = static_cast<EntityActive*>(list->entities[k]);
            if (!laser || laser->type != TYPE_TURRET_LASER || earlier.count(laser)) continue;
            ++fired;
            EXPECT_FLOAT_EQ(laser->velocityX, -0.25f);
            EXPECT_FLOAT_EQ(laser->velocityY, 0.0f);
        }
    }
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(turret->angle, -1.5708f);
    p->heldItem = nullptr;
    turret->holder = nullptr;
}

TEST_F(BossPatterns, AHangingTurretWhoseCeilingIsGoneDrops) {
    Load(kShipHall, 0, 40);
    EntityMonster* turret = Spawn(TYPE_TURRET, 'q');  // nothing above it
    StepMonster(turret);
    EXPECT_EQ(turret->noGravity, 0);
    EXPECT_FLOAT_EQ(turret->angle, 3.14159f);
}

}  // namespace
