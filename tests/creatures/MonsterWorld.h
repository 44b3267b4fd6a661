// The monster tests' world: the ASCII-map world of the terrain tests with the
// animation table loaded, monsters made by the entity factory, and plain
// player bodies standing in Game::players with their records alive. A step
// runs the monster's collision-pass part and its update, as the entity pass
// does for it.
#pragma once

#include <map>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Random.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "tests/support/AsciiLevel.h"

class MonsterWorld : public AsciiWorld {
protected:
    void SetUp() override {
        AsciiWorld::SetUp();
        if (!game->animationTable) {
            game->animationTable = new AnimationTable();
            ownsAnimations = true;
        }
        game->animationTable->Load();
        SeedRandom(1234);
    }
    void TearDown() override {
        list->Clear();
        if (ownsAnimations) {
            delete game->animationTable;
            game->animationTable = nullptr;
        }
        AsciiWorld::TearDown();
    }

    // A monster of that type from the factory, in the world.
    EntityMonster* Spawn(int32_t type, float x, float y) {
        Entity* e = game->CreateEntity(x, y, type, true);
        EXPECT_NE(e, nullptr) << type;
        EXPECT_EQ(e ? e->kind : -1, KIND_MONSTER) << type;
        return static_cast<EntityMonster*>(e);
    }
    EntityMonster* Spawn(int32_t type, char marker) { return Spawn(type, At(marker).x, At(marker).y); }

    // Any entity from the factory, in the world.
    EntityActive* Make(int32_t type, float x, float y) {
        Entity* e = game->CreateEntity(x, y, type, true);
        EXPECT_NE(e, nullptr) << type;
        return static_cast<EntityActive*>(e);
    }

    // A player body in slot index, alive, standing still.
    EntityPlayer* AddPlayer(int index, float x, float y) {
        auto* p = new EntityPlayer(x, y);
        p->type = TYPE_PLAYER;
        PlayerRecord& r = game->playerRecords[index];
        r.health = 4;
        r.playerIndex = index;
        p->record = &r;
        game->players[index] = p;
        list->Add(p);
        return p;
    }
    EntityPlayer* AddPlayer(int index, char marker) { return AddPlayer(index, At(marker).x, At(marker).y); }
    // A hired hand following the end of leader's chain.
    EntityPlayer* AddHiredHand(EntityPlayer* leader, float x, float y) {
        while (leader->follower) leader = leader->follower;
        auto* hand = new EntityPlayer(x, y);
        hand->type = TYPE_PLAYER;
        hand->record = &handRecords[handCount++ % 4];
        hand->record->health = 4;
        hand->record->playerIndex = -1;
        hand->leader = leader;
        leader->follower = hand;
        list->Add(hand);
        return hand;
    }

    // One step of a monster, as the entity pass gives it.
    void StepMonster(EntityMonster* m) {
        list->BuildTileLikeBuckets();
        m->BeginCollisionPass();
        m->Update();
    }
    void Run(EntityMonster* m, int steps) {
        for (int i = 0; i < steps && !m->pendingRemoval; ++i) StepMonster(m);
    }
    // Steps until the monster stands on the ground (at most 200 steps).
    void Settle(EntityMonster* m) {
        for (int i = 0; i < 200 && !m->onGround; ++i) StepMonster(m);
        ASSERT_TRUE(m->onGround);
    }

    // The entities of that type in the list.
    int CountOfType(int32_t type) const {
        int n = 0;
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == type) ++n;
        return n;
    }
    std::map<int32_t, int> TypesMadeSince(int32_t firstIndex) const {
        std::map<int32_t, int> made;
        for (int32_t i = firstIndex; i < list->count; ++i)
            if (list->entities[i]) ++made[list->entities[i]->type];
        return made;
    }

    bool ownsAnimations = false;
    PlayerRecord handRecords[4];
    int handCount = 0;
};
