// The items' test world: the ASCII-map world with the whole entity pass (touch
// pairs, updates, sway swap, removal), items made through the factory, bodies
// to hold them, and reads of what the items made: entities by type, the
// sounds the mixer played and the emitters the particle system started.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "tests/support/AsciiLevel.h"

// How the emitters of one effect preset look in the particle system: the cell
// of the effects sheet they draw, their particles' lifetime and the radius
// they are born in.
struct EmitterLook {
    int32_t frame;
    int32_t lifetime;
    float spawnRadius;
    bool Matches(const ParticleEmitter& e) const {
        return e.frame == frame && e.lifetime == lifetime && e.spawnRadius == spawnRadius;
    }
};
inline constexpr EmitterLook kImpactPuff{1, 100, 0.25f};
inline constexpr EmitterLook kSmallDust{22, 15, 0.2f};
inline constexpr EmitterLook kDustSpecks{22, 15, 0.4f};
inline constexpr EmitterLook kGlints{36, 25, 0.1f};
inline constexpr EmitterLook kSmallPuff{62, 10, 0.05f};
inline constexpr EmitterLook kBoneBurst{45, 50, 0.25f};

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
    // Whole passes, counting the entities of the type that came into the world
    // on the way: looked at after every pass, so one made in the memory of one
    // that went counts all the same.
    int PassCountingMade(int steps, int32_t type) {
        std::set<const Entity*> before;
        int made = 0;
        for (int i = 0; i < steps; ++i) {
            Pass();
            std::set<const Entity*> now;
            for (int32_t k = 0; k < list->count; ++k)
                if (list->entities[k] && list->entities[k]->type == type) now.insert(list->entities[k]);
            for (const Entity* e : now) made += before.count(e) ? 0 : 1;
            before = std::move(now);
        }
        return made;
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
            if (list->entities[i] && list->entities[i]->type == type && !list->entities[i]->pendingRemoval)
                ++n;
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
            if (list->entities[i] && list->entities[i]->kind == KIND_EXPLOSION)
                blasts.push_back(list->entities[i]);
        return blasts;
    }
    bool Alive(const Entity* e) const {
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i] == e) return !e->pendingRemoval;
        return false;
    }
    // Forgets the sounds, emitters and entities so far (the camera stays):
    // what the items make from now on is counted by Made and MadeOf.
    void ForgetSoFar() override {
        AsciiWorld::ForgetSoFar();
        listedBefore = Listed();
    }
    // The entities that came into the world since the last ForgetSoFar or
    // ListenAgain and are still in it (not marked for removal), by type. Exact while no step has run
    // since (a step's removal may free memory that a later entity reuses).
    std::map<int32_t, int> Made() const {
        std::map<int32_t, int> made;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (e && !e->pendingRemoval && !listedBefore.count(e)) ++made[e->type];
        }
        return made;
    }
    int MadeOf(int32_t type) const {
        const auto made = Made();
        const auto found = made.find(type);
        return found == made.end() ? 0 : found->second;
    }
    // Nothing heard, no effect started and nothing made since.
    bool NothingHappened() { return AllPlays().empty() && NewEmitters().empty() && Made().empty(); }

    // The entities in the world now, to tell the ones made after: look again
    // after one step, as within a step nothing listed is deleted, so a new
    // entity never has the memory of a listed one.
    std::set<const Entity*> Listed() const {
        std::set<const Entity*> listed;
        for (int32_t i = 0; i < list->count; ++i)
            if (list->entities[i]) listed.insert(list->entities[i]);
        return listed;
    }
    // Rubble pieces made since before (all the rubble when before is empty),
    // of one frame only when frame is given, and around the point (where a
    // burst a step ago has taken them) when reach is given.
    int RubbleMade(const std::set<const Entity*>& before, int32_t frame = -1, float x = 0.0f, float y = 0.0f,
                   float reach = -1.0f) const {
        int n = 0;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (!e || e->type != TYPE_RUBBLE || e->pendingRemoval || before.count(e)) continue;
            if (frame >= 0 && e->frame != frame) continue;
            if (reach >= 0.0f && (std::fabs(e->x - x) >= reach || std::fabs(e->y - y) >= reach)) continue;
            ++n;
        }
        return n;
    }
    // The particle emitters that follow the entity.
    int EmittersOn(const Entity* e) const {
        int n = 0;
        for (int32_t i = 0; game->particleSystem && i < game->particleSystem->count; ++i)
            n += game->particleSystem->emitters[i]->attachedTo == e ? 1 : 0;
        return n;
    }
    // The emitters of one look started since the last ListenAgain.
    int Started(const EmitterLook& look) const {
        int n = 0;
        for (const ParticleEmitter* e : NewEmitters()) n += look.Matches(*e) ? 1 : 0;
        return n;
    }
    // "boulderhit.wav" plays as itself or as one of its three variants.
    int BoulderHits() {
        return Plays("boulderhit.wav") + Plays("boulderhit2.wav") + Plays("boulderhit3.wav") +
               Plays("boulderhit4.wav");
    }
    // Forgets what was played and the emitters started so far, as ListenAgain
    // does, but leaves the camera (the listener) where it is.
    void Forget() {
        listener.Reset(game->soundSystem);
        heard.clear();
        plays.clear();
        emittersBefore = game->particleSystem ? game->particleSystem->startedEmitters : 0;
    }
    // The names of every sound played since the last look back.
    const std::set<std::string>& HeardAny() {
        Plays("");  // takes in what the mixer played since the last look
        return heard;
    }
    // The emitters started since the last look back that look as the preset
    // makes them. The preset runs once into a scratch particle system (the
    // random sequence put back afterwards), and an emitter matches when its
    // sheet, frame, lifetime, size and growth, speed, rate, gravity, radius and
    // opacity are those of the first emitter the preset made there (a preset
    // may draw its particle count).
    template <typename Preset>
    std::vector<const ParticleEmitter*> EmittersLike(Preset preset) {
        std::vector<const ParticleEmitter*> found;
        ParticleSystem* live = game->particleSystem;
        if (!live) return found;
        const std::mt19937 sequence = RandomEngine();
        ParticleSystem scratch;
        game->particleSystem = &scratch;
        preset();
        game->particleSystem = live;
        RandomEngine() = sequence;
        EXPECT_GT(scratch.count, 0) << "the preset makes no emitter";
        if (scratch.count == 0) return found;
        const ParticleEmitter& shape = *scratch.emitters[0];
        for (const ParticleEmitter* e : NewEmitters()) {
            if (e->texture == shape.texture && e->frame == shape.frame && e->lifetime == shape.lifetime &&
                e->sizeX == shape.sizeX && e->sizeY == shape.sizeY && e->sizeGrowth == shape.sizeGrowth &&
                e->speed == shape.speed && e->emitRate == shape.emitRate && e->gravity == shape.gravity &&
                e->spawnRadius == shape.spawnRadius && e->opacity == shape.opacity)
                found.push_back(e);
        }
        return found;
    }

    PlayerInput inputs[kMaxPlayers] = {};
    std::set<const Entity*> listedBefore;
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
