/*
 * Sets off a blast and then plays out its flash. CreateExplosion does all the harm within one
 * call: it adds the explosion entity to the list, starts shake, sound and particles, breaks
 * terrain, then sweeps the entity list and lets BlastEntity decide what happens to each one in
 * reach. The entity left behind harms nothing; its Update only fades the light and steps the
 * animation until it marks itself for removal. The heat counter in Game is shared by successive
 * blasts and decides whether a new one still gets particles.
 */
#include "game/EntityExplosion.h"

#include <algorithm>
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundSystem.h"
#include "engine/TextureManager.h"
#include "game/CollisionQueries.h"
#include "game/DeathCause.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

constexpr int32_t kExplosionTexture = 301;
constexpr float kExplosionDepth = 11.0f;
constexpr int32_t kLightUpFrame = 2;
constexpr int32_t kShakeSteps = 8;
constexpr int32_t kShakeMagnitude = 20;
constexpr int kTerrainReach = 3;         // cells around the centre's cell
constexpr float kPushCentreDrop = 0.8f;  // pushes are measured from this far below the centre
constexpr float kPushReach = 3.0f;
constexpr float kPushDivisor = 9.0f;
constexpr int32_t kBurnSteps = 100;
// A burn timer under this value is raised to the full kBurnSteps, and a higher one is left alone:
// 49 becomes 100, while 60 stays 60.
constexpr int32_t kBurnRefreshBelow = 50;
constexpr int32_t kMonsterBlastStun = 200;
constexpr int32_t kPlayerBlastStun = 100;
constexpr int32_t kGrudgeForGood = 99;

// The five emitters of a blast, attached to the explosion entity.
struct BlastEmitter {
    int32_t texture;
    int32_t maxParticles;
    int32_t lifetime;
    int32_t frame;
    float rate;
    float radius;
    float size;
    float growth;
    float gravity;
    float speed;
    float opacity;
    uint8_t facesVelocity;
    float wobble;
    // Nonzero sets latePass on the emitter; only the last row of the table does so.
    uint8_t late;
};

constexpr BlastEmitter kBlastEmitters[] = {
    {301, 20, 100, 14, 5.0f, 1.0f, 2.0f, 0.02f, 0.0005f, 20.0f, 0.5f, 0, 0.0f, 0},
    {301, 10, 20, 0, 5.0f, 1.0f, 0.4f, -0.02f, 0.0f, 50.0f, 1.0f, 0, 0.0f, 0},
    {302, 20, 25, 23, 4.0f, 0.0f, 1.0f, -0.02f, -0.004f, 200.0f, 1.5f, 1, 0.0f, 0},
    {301, 8, 10, 4, 2.0f, 1.0f, 1.0f, 0.03f, -0.004f, 90.0f, 1.0f, 0, 0.0f, 0},
    {303, 1, 20, 12, 1.0f, 0.0f, 0.1f, 0.35f, 0.0f, 0.0f, 2.0f, 0, 0.02f, 1},
};

void AddBlastEmitters(Game& game, EntityExplosion* explosion) {
    if (!game.particleSystem) return;
    for (const BlastEmitter& def : kBlastEmitters) {
        EmitterSettings s;
        s.SetDefaults();
        s.texture = game.textureManager ? game.textureManager->FindById(def.texture) : nullptr;
        s.maxParticles = def.maxParticles;
        s.lifetime = def.lifetime;
        s.frame = def.frame;
        s.emitRate = def.rate;
        s.spawnRadius = def.radius;
        s.sizeX = s.sizeY = def.size;
        s.sizeGrowth = def.growth;
        s.gravity = def.gravity;
        s.speed = def.speed;
        s.opacity = def.opacity;
        s.fadeOut = 1;
        s.faceVelocity = def.facesVelocity;
        s.wobbleAmplitude = def.wobble;
        auto* emitter = new ParticleEmitter(explosion, s);
        // Has to be set before Add, which already advances the emitter.
        if (def.late) emitter->latePass = 1;
        game.particleSystem->Add(emitter);  // advances it once
    }
}

// Visits the 7 by 7 cells around the blast's cell and destroys solid or platform tiles whose
// centres lie strictly inside the blast radius. Indestructible tiles stay.
void DestroyTerrain(Game& game, float x, float y) {
    Level* level = game.level;
    if (!level) return;
    const int c0 = static_cast<int>(std::floor(x + 0.5f));
    // Rows count downward from the top while y grows upward, hence the subtraction. Adding 0.5
    // before the floor picks the nearest cell: y = 2.3 gives 2 and y = 2.6 gives 3, one row higher
    // up.
    const int r0 = kGridRows - static_cast<int>(std::floor(y + 0.5f));
    for (int c = c0 - kTerrainReach; c <= c0 + kTerrainReach; ++c) {
        // A column beside the grid would alias the neighbouring row's cell.
        if (c < 0 || c >= kGridColumns) continue;
        for (int r = r0 - kTerrainReach; r <= r0 + kTerrainReach; ++r) {
            if (r < 0 || r >= kGridRows) continue;
            Entity* tile = level->tiles[r * kGridColumns + c];
            if (!tile || (!tile->isSolid && !tile->isPlatform) || tile->indestructible) continue;
            const float dx = tile->x - x;
            const float dy = tile->y - y;
            if (dx * dx + dy * dy >= kBlastTerrainRadius2) continue;
            // Marked before Break and DestroyTile, so that both run with the flag already in
            // place.
            tile->destroyedByBlast = 1;
            if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
            level->DestroyTile(tile);
        }
    }
}

// The push points away from the blast and weakens with distance along this axis: an offset of 0
// gives 3/9 = 0.33, 1 gives 2/9 = 0.22, -1 gives -0.22, and 3 gives nothing. An offset of exactly
// 0 counts as positive.
float PushComponent(float d) {
    const float s = d >= 0.0f ? kPushReach : -kPushReach;
    return (s - d) / kPushDivisor;
}

// Sources without a case of their own, EXPLOSION_BOMB among them, share the general cause.
int32_t CauseForSource(int32_t sourceType) {
    switch (sourceType) {
        case EXPLOSION_FIREFROG:
            return CAUSE_FIREFROG;
        case EXPLOSION_POWDERKEG:
            return CAUSE_POWDERKEG;
        case EXPLOSION_MINE:
            return CAUSE_MINE;
        default:
            return CAUSE_EXPLOSION;
    }
}

// An entity must touch others and also either collide with the level or be tile-like;
// TYPE_ANUBISII is excused from the second condition. The three types in the last line are passed
// over whatever their flags say.
bool InBlastSweep(const EntityActive& e) {
    if (!e.touchesOthers) return false;
    if (!e.collidesWithLevel && !e.isTileLike && e.type != TYPE_ANUBISII) return false;
    return e.type != TYPE_ROPE && e.type != TYPE_TIKI_SPIKE && e.type != TYPE_OLMEC;
}

// The order of the checks matters: the early returns pick out entities that react in their own way
// or are shielded, and only what gets past them is credited to the killer and then broken, pushed
// or hurt.
void BlastEntity(Game& game, EntityActive& e, float x, float y, int32_t killer, int32_t sourceType) {
    if (e.type == TYPE_FLESH_BLOCK) {
        e.counterA = kFleshBlockQuiver;
        return;
    }
    // The first blast only sets the mark. A later one finds it, skips this branch and reaches the
    // fragile check below, so this test has to stay ahead of that one.
    if (e.type == TYPE_PUSH_BLOCK && e.isFragile && e.counterC != kArmedKegMark) {
        e.counterC = kArmedKegMark;
        return;
    }
    if (e.type == TYPE_ICE_PLATFORM) {
        e.pendingRemoval = 1;
        return;
    }
    if (e.isFragile && !e.pendingRemoval) {
        // Set before Die, so a blast started from within Die would not kill the same entity a
        // second time.
        e.pendingRemoval = 1;
        e.Die();
        return;
    }
    if (e.holder) {
        if (e.kind == KIND_ITEM) return;  // what a hand carries is shielded by it
        // Both ends of the link are cleared, so that neither the holder nor the held creature
        // keeps pointing at the other.
        if (e.holder->heldItem == &e) e.holder->heldItem = nullptr;
        e.holder = nullptr;
    }
    if (e.indestructible && e.type != TYPE_BOULDER) return;

    const float pushX = PushComponent(e.x - x);
    // Measuring from below the centre favours an upward push: an entity level with the blast has
    // an offset of 0.8 and gets (3 - 0.8) / 9 = 0.24 upward.
    const float pushY = PushComponent(e.y - (y - kPushCentreDrop));
    e.creditedPlayer = killer;

    if (e.breakable) {
        e.destroyedByBlast = 1;
        e.pendingRemoval = 1;
    } else if (e.type == TYPE_WEB) {
        e.pendingRemoval = 1;
    } else if (e.kind == KIND_ITEM) {
        auto& item = static_cast<EntityItem&>(e);
        item.attachedTo = nullptr;
        item.riding = 0;
        item.velocityX = pushX;
        item.velocityY = pushY;
        // A bomb caught in the blast has its ticks set to the chain value, unless it is already
        // due for removal.
        if (item.type == TYPE_BOMB && !item.pendingRemoval) item.ticks = kBombChainFuse;
        if (item.type == TYPE_CRATE || item.type == TYPE_CHEST || item.type == TYPE_COFFIN)
            item.OpenContainer();
    } else if (e.kind == KIND_MONSTER) {
        // A blast no player set off passes a boss that waits for the players.
        auto* monster = dynamic_cast<EntityMonster*>(&e);
        if ((killer < 0 || killer >= kMaxPlayers) && monster && monster->WaitsForPlayers()) return;
        e.vulnerable = 1;
        e.damageCooldown = 0;
        // Tested before TakeDamage, while hitPoints still tells whether this blast is enough to
        // kill. A negative killer leaves the grudge unchanged.
        if (e.type == TYPE_SHOPKEEPER && e.hitPoints <= kBlastDamage && killer >= 0)
            game.shopkeeperGrudge = kGrudgeForGood;
        e.TakeDamage(kBlastDamage, kMonsterBlastStun, 0, pushX, pushY);
        if (e.burnTimer < kBurnRefreshBelow) e.burnTimer = kBurnSteps;
    } else if (e.kind == KIND_PLAYER) {
        auto& player = static_cast<EntityPlayer&>(e);
        if (player.burnTimer < kBurnRefreshBelow) player.burnTimer = kBurnSteps;
        player.vulnerable = 1;
        player.damageCooldown = 0;
        // The cause is recorded before the damage, and only if this hit uses up the remaining hit
        // points. A player already at zero is left out, so an earlier cause is not overwritten.
        if (player.hitPoints >= 1 && player.hitPoints <= kBlastDamage)
            SetDeathCause(&player, CauseForSource(sourceType));
        player.savedVelocityX = pushX;
        player.savedVelocityY = pushY;
        player.TakeDamage(kBlastDamage, kPlayerBlastStun, 0, pushX, pushY);
    }
}

}  // namespace

EntityExplosion::EntityExplosion(float x, float y) : EntityActive(x, y) {
    // The hitbox extends 1.6 each way from the centre, matching the 3.2 square that is drawn.
    width = height = 3.2f;
    hitboxUp = hitboxDown = hitboxHalfWidth = 1.6f;
    animation = 0;
    animFrame = 0;
    kind = KIND_EXPLOSION;
    isAdditive = 1;
    castsLight = 1;
    lightColor[0] = 2.0f;
    lightColor[1] = 2.0f;
    lightColor[2] = 1.75f;
    lightRadius = 5.0f;
    uvRect[0] = uvRect[1] = 0.0f;
    uvRect[2] = uvRect[3] = 0.25f;
}

EntityExplosion::~EntityExplosion() = default;

void EntityExplosion::Update() {
    // The light is reset to orange on every step of this frame. Afterwards both sets of
    // subtractions apply, so red loses 0.05 a step, green 0.0275 and blue 0.0075. Those are in the
    // same ratio as the starting colour, so the hue holds while all three reach zero after about
    // 20 steps.
    if (animFrame == kLightUpFrame) {
        lightColor[0] = 1.0f;
        lightColor[1] = 0.55f;
        lightColor[2] = 0.15f;
        lightRadius = 5.0f;
    } else if (animFrame > kLightUpFrame) {
        lightColor[0] -= 1.0f / 30.0f;
        lightColor[1] -= 0.018333f;
        lightColor[2] -= 0.005f;
        lightRadius -= 0.05f;
    }
    lightColor[0] -= 1.0f / 60.0f;
    lightColor[1] -= 0.0091667f;
    lightColor[2] -= 0.0025f;
    lightRadius -= 0.025f;
    for (float& c : lightColor) c = std::max(c, 0.0f);

    if (!animations) return;
    animation %= kAnimationsPerEntity;
    // The remainder of a negative number stays negative in C++, so the modulo above does not rule
    // out a negative index.
    if (animation < 0) return;
    const AnimEntry& entry = animations[animation];
    if (++animTicks < entry.ticksPerFrame) return;
    animTicks = 0;
    const int32_t next = animFrame + 1;
    if (next > entry.lastFrame) {
        // With no size, nothing of the quad remains to be seen while the entity waits in the list
        // to be removed.
        width = height = 0.0f;
        pendingRemoval = 1;
    }
    SetAnimationFrame(next);
}

EntityExplosion* CreateExplosion(Game& game, float x, float y, int32_t killer, int32_t sourceType) {
    if (!game.entityList) return nullptr;
    // Raised before the check further down, so a blast counts its own heat. Too many in a row lose
    // their particles but keep their full damage.
    game.explosionHeat += kExplosionHeatPerBlast;

    auto* explosion = new EntityExplosion(x, y);
    explosion->type = TYPE_EXPLOSION;
    explosion->texture = game.textureManager ? game.textureManager->FindById(kExplosionTexture) : nullptr;
    explosion->depth = explosion->baseDepth = kExplosionDepth;
    if (game.animationTable) explosion->animations = game.animationTable->Group(ANIM_EXPLOSION);
    explosion->isPickable = 0;
    explosion->touchesOthers = 0;
    game.entityList->Add(explosion);

    if (gCamera) {
        // Steps add up over several blasts while the magnitude takes the maximum, so two at once
        // shake for longer but no harder.
        gCamera->shakeSteps += kShakeSteps;
        gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, kShakeMagnitude);
    }
    if (game.soundSystem) {
        game.soundSystem->PlaySoundAt("kaboom.wav", x, y);
        // The bass is placed at the camera when there is one, so its position does not depend on
        // how far away the blast is.
        game.soundSystem->PlaySoundAt("kaboombass.wav", gCamera ? gCamera->x : x, gCamera ? gCamera->y : y);
    }
    if (game.explosionHeat < kExplosionHeatForEffects) AddBlastEmitters(game, explosion);

    DestroyTerrain(game, x, y);

    // What the blast itself spawns (blood, nuggets, a container's contents)
    // joins the list behind the entities found so far and is swept too, so it
    // flies out with the rest instead of staying where it was made.
    EntityList& list = *game.entityList;
    // Both count and entities are read afresh on each pass because BlastEntity can make the list
    // grow; a saved count or pointer would miss the additions or go stale.
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* candidate = list.entities[i];
        if (!candidate || candidate == explosion || candidate->kind < KIND_ACTIVE ||
            candidate->kind == KIND_BACKGROUND)
            continue;
        auto& e = static_cast<EntityActive&>(*candidate);
        if (!InBlastSweep(e)) continue;
        const float dx = e.x - x;
        const float dy = e.y - y;
        // The cheap distance test between centres comes first, and the overlap test runs only for
        // what passes it. Both must hold.
        if (dx * dx + dy * dy > kBlastReach2) continue;
        if (!CircleOverlapsBox(e, *explosion, 0.0f, 0.0f)) continue;
        BlastEntity(game, e, x, y, killer, sourceType);
    }
    return explosion;
}

// Shorthand for a bomb blast in the current game, returning null when there is none. The killer
// comes first here but after the position in CreateExplosion.
EntityExplosion* CreateExplosionAt(int32_t killer, float x, float y) {
    return gGame ? CreateExplosion(*gGame, x, y, killer, EXPLOSION_BOMB) : nullptr;
}
