// The items' test world: the ASCII-map world with the whole entity pass (touch
// pairs, updates, sway swap, removal), items made through the factory, bodies
// to hold them, and counts of what the items made or asked for.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "tests/support/AsciiLevel.h"

class ItemWorld : public AsciiWorld {
protected:
    void SetUp() override {
        AsciiWorld::SetUp();
        game->irisRadius = kIrisOpen;  // a closed screen would silence the world
        SeedRandom(1234);
    }

    // An item of that type born through the factory and added to the world.
    EntityItem* Make(int32_t type, float x, float y) {
        Entity* e = game->CreateEntity(x, y, type, true);
        EXPECT_NE(e, nullptr) << "type " << type;
        if (!e) return nullptr;
        EXPECT_EQ(e->kind, KIND_ITEM) << "type " << type;
        return static_cast<EntityItem*>(e);
    }
    EntityItem* Make(int32_t type, ascii_level::Marker at) { return Make(type, at.x, at.y); }

    // A player body with record p (not stepped by these tests unless asked).
    EntityPlayer* MakePlayer(float x, float y, int p = 0) {
        auto* player = new EntityPlayer(x, y);
        player->type = TYPE_PLAYER;
        player->record = &game->playerRecords[p];
        player->record->playerIndex = p;
        player->input = &inputs[p];
        player->hitPoints = 4;
        list->Add(player);
        return player;
    }
    // A plain creature body.
    EntityActive* MakeBody(float x, float y, int32_t kind = KIND_MONSTER, int32_t type = TYPE_CAVEMAN) {
        return ascii_level::Drop(*list, x, y, kind, type);
    }

    static void Hold(EntityActive& holder, EntityItem& item) {
        holder.heldItem = &item;
        item.holder = &holder;
        item.facingLeft = holder.facingLeft;
        item.x = holder.x + (holder.facingLeft ? -item.holdOffsetX : item.holdOffsetX);
        item.y = holder.y + item.holdOffsetY;
    }

    // One whole entity pass as a play step runs it, then removal.
    void Pass(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            list->PrepareCollisionPass();
            list->UpdateAll();
            list->RemoveMarkedAndSort();
        }
    }
    // Only the given item's update, its pass bookkeeping first.
    void UpdateOnly(EntityItem& item, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            list->BuildTileLikeBuckets();
            item.BeginCollisionPass();
            item.Update();
            if (item.sways) item.SwapSwayBuffers();
        }
    }

    int CountType(int32_t type) const {
        int n = 0;
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == type && !list->entities[i]->pendingRemoval) ++n;
        return n;
    }
    EntityActive* FirstOfType(int32_t type) const {
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == type && !list->entities[i]->pendingRemoval)
                return static_cast<EntityActive*>(list->entities[i]);
        return nullptr;
    }
    // The fireballs the real explosion code left in the world.
    std::vector<const Entity*> Blasts() const {
        std::vector<const Entity*> blasts;
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->kind == KIND_EXPLOSION) blasts.push_back(list->entities[i]);
        return blasts;
    }
    bool Alive(const Entity* e) const {
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] == e) return !e->pendingRemoval;
        return false;
    }
    static int Logged(const std::string& what) { return items::CountNoted(what); }
    static int LoggedCreate(int32_t type) { return items::CountNoted("create " + std::to_string(type)); }

    PlayerInput inputs[kMaxPlayers] = {};
};

// A closed room, 12 x 10 cells, floor at its bottom; 'a' stands on the floor.
// clang-format off
inline const std::vector<std::string> kRoom = {
    "============",
    "=..........=",
    "=..........=",
    "=..........=",
    "=..........=",
    "=..........=",
    "=..........=",
    "=..........=",
    "=....a.....=",
    "============",
};
// clang-format on
