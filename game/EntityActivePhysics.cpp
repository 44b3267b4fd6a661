// The shared movement of every active entity: gravity and friction, the speed
// limits, the substepped move against the tile grid and the tile-like entities
// (landing, bouncing, wall hits, boulders, push blocks, carried riders),
// pushing out of overlaps, fall damage, crushing, freezing and spikes.
// EntityActive::Update runs ApplyGravity, MoveAndCollide and ClampVelocity in
// that order; the player class calls the same pieces in its own order.
#include <algorithm>
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/CollisionQueries.h"
#include "game/DeathCause.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityExplosion.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"

using namespace levelctx;

namespace {

// From rest the default speed limit of 0.4 is reached after 40 steps.
constexpr float kGravity = 0.01f;
constexpr float kLiquidSink = 0.0025f;
constexpr float kFrozenFloat = 0.002f;
// Added once per falling step whatever the speed, so the 3.8 threshold is passed after about 39
// steps.
constexpr float kFallPerStep = 0.1f;
// Kept in counterC of a fragile push block. Impacts set it, and ResolveCrush then treats the block
// as an explosive.
constexpr int32_t kArmedPowderKeg = 666;
constexpr int32_t kSpikesRemapCell = 52;
constexpr int32_t kRoomVladTop = 19;
constexpr int32_t kRoomVladBottom = 21;
constexpr int32_t kFrozenSteps = 120;

// Fall damage by the distance fallen, furthest first.
struct FallDamage {
    // The distance must be greater than this; an equal one does not count.
    float beyond;
    int32_t damage;
    float knockY;
};
constexpr FallDamage kFallDamage[] = {{8.4f, 99, 0.3f}, {6.2f, 2, 0.2f}, {3.8f, 1, 0.1f}};

// Types that explode when crushed.
constexpr int32_t kExplodeWhenCrushed[] = {TYPE_BOMB,     TYPE_JETPACK, TYPE_LASERGUN, TYPE_MINE,
                                           TYPE_FIREFROG, TYPE_TURRET,  TYPE_UFO};

Level* TheLevelOrNull() {
    return gGame ? gGame->level : nullptr;
}

bool IsItem(const Entity* e) {
    return e && e->kind == KIND_ITEM;
}
bool IsPlayer(const EntityActive& e) {
    return e.kind == KIND_PLAYER;
}
bool IsMonster(const EntityActive& e) {
    return e.kind == KIND_MONSTER;
}
// Null for plain tiles as well as for null, so the result doubles as a test.
EntityActive* AsActive(Entity* e) {
    return dynamic_cast<EntityActive*>(e);
}

// The longer drawn side, not the hitbox, decides how heavy a landing or knock sounds.
float Size(const EntityActive& e) {
    return std::max(e.width, e.height);
}

EntityPlayer* AsPlayer(EntityActive& e) {
    return IsPlayer(e) ? static_cast<EntityPlayer*>(&e) : nullptr;
}
// Null for everything but players, so callers can pass any entity.
PlayerRecord* RecordOf(EntityActive& e) {
    EntityPlayer* player = AsPlayer(e);
    return player ? player->record : nullptr;
}
bool HasVladsAmulet(EntityActive& e) {
    const PlayerRecord* record = RecordOf(e);
    return record && record->vladsAmulet;
}
// The record keeps the player dead between levels; a crushed player also loses
// what it wore on its back.
void KillPlayerRecord(EntityActive& e, bool loseBackGear) {
    PlayerRecord* record = RecordOf(e);
    if (!record) return;
    record->health = 0;
    if (loseBackGear) record->jetpack = record->cape = record->vladsWings = 0;
}
// A boomerang stays in flight after a wall while it has a thrower to fly back to.
bool BoomerangReturning(EntityActive& e) {
    if (!IsItem(&e)) return false;
    const auto* item = dynamic_cast<const EntityItem*>(&e);
    return item && item->partner;
}

// Clears both ends of the link; the item then falls freely from its next update.
void LetGoOfHeld(EntityActive& e) {
    if (e.heldItem) {
        e.heldItem->holder = nullptr;
        e.heldItem = nullptr;
    }
}

// The knock and bounce sound.
const char* KnockSound(const EntityActive& e, bool bounceOnGround) {
    if (e.IsCritter() && e.type != TYPE_CRITTER_1068 && e.counterC > 0) return "ani_squeak.wav";
    if (WormLevel()) return "worm_contact.wav";
    if (e.type == TYPE_ARROW) return "arrowhitwall.wav";
    if (e.isMetal) {
        if (bounceOnGround && e.type == TYPE_FINAL_CHEST && State() == STATE_ENDING_OUTSIDE)
            return "frog_big_land.wav";
        return "metal_clank.wav";
    }
    if (IsItem(&e)) return "bounce_light.wav";
    return "bounce.wav";
}

const char* LandingSound(const EntityActive& e, bool onPlatform) {
    if (WormLevel()) return "worm_contact.wav";
    if (e.isMetal && !onPlatform) return "metal_clank.wav";
    if (Size(e) > 1.5f && e.type != TYPE_HANGING_STRAND) return "frog_big_land.wav";
    return "land.wav";
}

// The louder the faster: the sound system scales the next voice by the speed.
void ImpactSound(EntityActive& e, const char* name, float speed) {
    // The scale applies to the next sound, so nothing may play between these two calls.
    if (gGame && gGame->soundSystem) gGame->soundSystem->SetNextSoundVolumeScale(std::fabs(speed));
    e.PlaySound(name);
}

// Platform landings pass a null floor, as they have no tile to test for frost.
void LandingEffects(EntityActive& e, bool onPlatform, float speed, const EntityFloor* floor) {
    const float feet = e.y - e.hitboxDown;
    if (floor && floor->frosted) SpawnImpactDust(e.x, feet);
    SpawnImpactPuff(e.x, feet);
    SpawnBounceDust(e.x, onPlatform ? feet - 0.2f : feet);
    // Critters, spiders and the results screen are silent on solid floors only; platforms always
    // sound.
    const bool quiet = !onPlatform && (e.IsCritter() || e.type == TYPE_SPIDER || e.type == TYPE_HANGSPIDER ||
                                       State() == STATE_DEATHMATCH_RESULTS);
    if (!quiet) ImpactSound(e, LandingSound(e, onPlatform), speed);
}

// A tile has to be broken and taken out of the level's grid, while an entity is only flagged for
// removal.
void BreakBlocker(Entity* blocker) {
    if (EntityFloor* floor = AsFloorTile(blocker)) {
        floor->Break();
        if (Level* level = TheLevelOrNull()) level->DestroyTile(blocker);
    } else {
        blocker->pendingRemoval = 1;
    }
}

}  // namespace

// Only the centre point is tested, so feet dipping into the liquid do not count.
bool EntityActive::IsInLiquid() const {
    Level* level = TheLevelOrNull();
    return level && level->IsLiquidAt(x, y);
}

// The limit of -0.001 matches the speed CheckSpikes leaves on an impaled body, so such a body
// keeps passing this test.
bool EntityActive::IsStuckOnSpikes() const {
    if (!isBody || !(IsMonster(*this) || IsPlayer(*this))) return false;
    Level* level = TheLevelOrNull();
    return level && level->IsTileTypeAt(x, y, TYPE_SPIKES) && velocityY <= -0.001f;
}

// Changes velocity only; moving is left to MoveAndCollide. It picks one vertical force from the
// surroundings, applies friction, then adds to the fall distance that ApplyFallDamage judges on
// landing.
void EntityActive::ApplyGravity() {
    const bool inLiquid = IsInLiquid();
    const bool onSpikes = IsStuckOnSpikes();
    // Only an unbroken descent through air counts, so liquid, hanging or any upward speed starts
    // the count again.
    if (inLiquid || hanging || velocityY >= 0.0f) fallDistance = 0.0f;
    const bool frozen = frozenTimer > 0;

    // Ice overrides noGravity, so a flyer that is frozen drops.
    if (!onGround && !hanging && !climbing && !riding && (!noGravity || frozen)) {
        if (hitPoints < 1 && onSpikes) {
            // A corpse on spikes twitches now and then. counterC falls step by step and at -10
            // restarts between 100 and 300. From there down to 0 the body shows animation 16; from
            // -1 to -9 one that bleeds shows 15, with blood at -1 only.
            counterC -= 1;
            if (counterC <= -10) counterC = 100 + static_cast<int32_t>(NextRandom() % 201);
            if (counterC >= 0) {
                SetAnimation(16);
            } else if (!IsBloodless()) {
                SetAnimation(15);
                if (counterC == -1) SpawnBloodDrops(1, x, y);
            }
        } else if (inLiquid) {
            Level* level = TheLevelOrNull();
            const Entity* liquid = level ? level->GetTileAt(x, y) : nullptr;
            // Lava takes hold once the point halfway down the lower hitbox is under the tile's
            // centre. With hitboxDown 0.625 and lava at y 50 that means y below 50.3125.
            if (liquid && liquid->type == TYPE_LAVA && y - 0.5f * hitboxDown < liquid->y) {
                if (IsPlayer(*this) && !HasVladsAmulet(*this)) {
                    hitPoints = 0;
                    velocityY = -0.002f;
                    velocityX = 0.0f;
                    climbing = hanging = 0;
                    ::SetDeathCause(this, CAUSE_LAVA);
                } else if (IsPlayer(*this)) {
                    // With the amulet a player sinks in lava just as in any other liquid.
                    velocityY -= kLiquidSink;
                } else if (type != TYPE_ANUBIS) {
                    velocityY = -0.002f;
                    velocityX = 0.0f;
                    // Runs only while it still has hit points, so the sinking remains do not take
                    // the hit again.
                    if (hitPoints > 0) TakeDamage(99, 0, 0, 0.0f, 0.0f);
                }
            } else if (frozen) {
                // Ice floats: the speed rises by 0.002 a step up to 0.1.
                velocityY = std::min(velocityY + kFrozenFloat, 0.1f);
            } else {
                velocityY -= kLiquidSink;
            }
        } else {
            velocityY -= kGravity;
        }
    }

    // A body under its own control brakes in the air too; a stunned or dead
    // one, like everything else, only on the ground.
    const bool controlled = input != nullptr && !stunned && !(noGravity && !frozen);
    // Stops at zero instead of overshooting: with friction 0.015, a speed of 0.02 goes to 0.005
    // and then to 0.
    auto applyFriction = [this] {
        if (std::fabs(velocityX) > friction)
            velocityX += velocityX > 0.0f ? -friction : friction;
        else
            velocityX = 0.0f;
    };
    if (controlled) {
        applyFriction();
    } else if (onGround) {
        applyFriction();
        // Resting on the bottom skips the float above, so the lift is applied here or the ice
        // would stay down.
        if (frozen && inLiquid) velocityY = std::min(velocityY + kFrozenFloat, 0.1f);
    }

    if (tracksFall && !onGround && !stunned && (!noGravity || frozen) && velocityY < 0.0f)
        fallDistance += kFallPerStep;
    if (hanging || climbing) fallDistance = 0.0f;
}

// Flight without gravity keeps whatever speed it was given.
void EntityActive::ClampVelocity() {
    if (noGravity) return;
    velocityX = std::clamp(velocityX, -maxSpeedX, maxSpeedX);
    if (climbing) {
        velocityY = std::clamp(velocityY, -maxClimbSpeedY, maxClimbSpeedY);
        return;
    }
    // Holds a corpse on the spikes at a sink of 0.001 a step, slow enough to look pinned yet still
    // seen by IsStuckOnSpikes.
    if (IsStuckOnSpikes() && hitPoints < 1 && velocityY > -0.1f) {
        velocityX = 0.0f;
        if (velocityY < -0.001f) velocityY = -0.001f;
        velocityY = std::min(velocityY, maxSpeedY);
        return;
    }
    // Going over the limit in liquid drops to half of it: with a limit of 0.4, -0.45 becomes -0.2.
    // In the temple a sinking body all but stops.
    if (IsInLiquid() && std::fabs(velocityY) > maxSpeedY) {
        if (InTemple() && velocityY < -0.001f)
            velocityY = -0.0001f;
        else
            velocityY = velocityY > 0.0f ? maxSpeedY * 0.5f : -maxSpeedY * 0.5f;
        return;
    }
    velocityY = std::clamp(velocityY, -maxSpeedY, maxSpeedY);
}

// Moves by an offset with full collision by lending it to the velocity. Position and contact flags
// keep the result, while any bounce in the speed is discarded.
void EntityActive::MoveBy(float dx, float dy) {
    const float savedX = velocityX, savedY = velocityY;
    velocityX = dx;
    velocityY = dy;
    MoveAndCollide(false);
    velocityX = savedX;
    velocityY = savedY;
}

// The substeps of a move: one for slow movers, up to four for fast ones (by
// the signed larger component, so leftward and downward motion take the
// fewest), and one more for a player.
int EntityActive::SubstepCount() const {
    // A largest component of 0.23 gives 2 substeps and 0.4 or more gives 4. A straight fall at
    // -0.4 has 0 as its larger component and gives 1, or 2 for a player.
    const float m10 = 10.0f * std::max(velocityX, velocityY);
    int count = 1;
    if (m10 >= 4.0f)
        count = 4;
    else if (m10 > 1.0f)
        count = static_cast<int>(m10);
    if (IsPlayer(*this)) count += 1;
    return count;
}

// Each substep leaves overlaps, carries riders, applies the ledge rules and looks for a blocker.
// Then it either moves freely or splits the move by axis, vertical first. Carried entities return
// at once, since UpdateCarried places them.
void EntityActive::MoveAndCollide(bool allowLedgeGrab) {
    if (!physicsEnabled || !collidesWithLevel || holder) return;
    Level* level = TheLevelOrNull();
    const int count = SubstepCount();
    for (int step = 0; step < count; ++step) {
        // Read again in every substep, so a bounce or stop in one steers those that follow.
        float dx = velocityX / static_cast<float>(count);
        float dy = velocityY / static_cast<float>(count);
        LeaveSolidOverlap();
        CarryRiders(dx, dy);
        ApplyLedgeRules(allowLedgeGrab, dy, level);

        // 4. The move's blocker; bodies check the spikes first.
        Entity* s = FindSolidOverlap(*this, dx, dy);
        // An impaled body is done moving, so the remaining substeps and the crush test are
        // skipped.
        if ((IsPlayer(*this) || IsMonster(*this)) && CheckSpikes()) return;

        // 5. Free.
        if (!s) {
            x += dx;
            y += dy;
            onGround = 0;
            onPlatform = 0;
            // Ice lowers friction on contact only, so the normal value comes back as soon as
            // nothing is touched.
            friction = baseFriction;
            continue;
        }

        OnBlocked(s);
        const bool pushBlock = type == TYPE_PUSH_BLOCK;
        // Slightly narrower for the vertical probe, so a wall flush with the block's side does not
        // hold it up as a floor would.
        if (pushBlock) hitboxHalfWidth -= 0.01f;
        // Landing comes first: it sets the feet on the surface before the walls are probed from
        // there.
        MoveVertically(dy, count);
        if (pushBlock) hitboxHalfWidth += 0.01f;
        MoveHorizontally(dx, count, level);
    }

    if (collidesWithLevel && crushable && !hanging) {
        // The position before the push goes to ResolveCrush, which returns a crushed entity to it.
        const float oldX = x, oldY = y;
        PushOutOfOverlaps(1);
        ResolveCrush(oldX, oldY);
    }
}

// 1. Already inside a solid.
void EntityActive::LeaveSolidOverlap() {
    if (Entity* inside = FindSolidOverlap(*this, 0.0f, 0.0f)) {
        PushOutOfOverlaps(2);
        hanging = 0;
        // An item moving up or down into a climber knocks it off its rope or ladder.
        if (IsItem(inside) && AsActive(inside) && AsActive(inside)->velocityY != 0.0f) climbing = 0;
    }
}

// 2. A moving tile-like entity carries what stands on it.
void EntityActive::CarryRiders(float dx, float dy) {
    if (!isTileLike || (velocityX == 0.0f && velocityY == 0.0f) || type == TYPE_ROPE || !gGame ||
        !gGame->entityList)
        return;
    EntityList& list = *gGame->entityList;
    const float top = y + hitboxUp;
    for (int i = 0; i < list.count; ++i) {
        Entity* other = list.entities[i];
        EntityActive* rider = AsActive(other);
        if (!rider || rider == this) continue;
        auto& e = *rider;
        if (!e.collidesWithLevel || e.noGravity || e.holder) continue;
        // The strip is a little narrower than the carrier, so something pressed against its side
        // is not picked up, and at least 0.02 high so a level move still finds riders.
        if (!e.OverlapsRect(x, y + hitboxUp, 1.99f * hitboxHalfWidth, std::max(2.0f * dy, 0.02f))) continue;
        if (std::fabs((e.y - e.hitboxDown) - top) > 0.1f) continue;
        // A rider rising faster than the carrier is jumping off and is left alone, such as 0.14
        // against a carrier moving sideways.
        if (!(velocityY >= e.velocityY || (velocityY < 0.0f && e.velocityY <= 0.0f))) continue;
        if (e.climbing) break;
        // The carrier is made neither tile-like nor solid for the rider's move, or the rider would
        // collide with what it stands on. Both flags must be put back before going on.
        const uint8_t wasTileLike = isTileLike, wasSolid = isSolid;
        isTileLike = 0;
        isSolid = 0;
        e.velocityY = 0.0f;
        e.MoveBy(dx, dy);
        // Tells whether the carrier can make its own vertical move. If it is blocked, the rider is
        // set on the present top instead of dy further.
        const bool probeFree = FindSolidOverlapNoPlatforms(*this, 0.0f, dy) == nullptr;
        isTileLike = wasTileLike;
        isSolid = wasSolid;
        if (!e.isTileLike) {
            e.y = top + e.hitboxDown + (probeFree ? dy : 0.0f);
        } else {
            e.y = top + e.hitboxDown + (dy != 0.0f ? dy + 0.002f : 0.0f);
            e.PushOutOfOverlaps(1);
            Entity* floorTile = FindSolidOverlapNoPlatforms(e, 0.0f, 0.0f);
            // A stacked tile-like entity may be crushed only while it overlaps a real floor tile,
            // and Olmec not at all.
            e.crushable = AsFloorTile(floorTile) && e.type != TYPE_OLMEC;
        }
        if (!hanging && !climbing) {
            e.onGround = 1;
            e.velocityY = 0.0f;
        }
    }
}

// 3. The player's ledge grab and the slide over a ledge edge.
void EntityActive::ApplyLedgeRules(bool allowLedgeGrab, float& dy, Level* level) {
    if (!IsPlayer(*this)) return;
    if (allowLedgeGrab) {
        if (EntityPlayer* player = AsPlayer(*this)) player->TryGrabLedge();
        // A grab made in this substep cancels the fall, including the part of the move still to
        // come.
        if (hanging) {
            fallDistance = 0.0f;
            velocityY = 0.0f;
            dy = 0.0f;
        }
    }
    if (!ledgeDrop && !attacking && velocityY <= 0.0f && allowLedgeGrab) {
        // The edge away from the facing. When ground lies under it but not 0.1 further ahead, the
        // player stands on its last bit of support.
        const float back = facingLeft ? x + hitboxHalfWidth : x - hitboxHalfWidth;
        const float inward = facingLeft ? -0.1f : 0.1f;
        const float feet = y - hitboxDown - 0.1f;
        // Facing right at x 5 with half width 0.2, on ground ending at 4.85: 4.8 is solid and 4.9
        // is not. With room below, the player is moved to 5.1 and clears the edge.
        if (FindSolidAtPoint(back, feet) && !FindSolidAtPoint(back + inward, feet) &&
            !FindSolidOverlap(*this, inward, -0.9f) &&
            !(level && level->IsPlatformAt(facingLeft ? x + 0.5f : x - 0.5f, y - 1.0f))) {
            x += inward;
            // A crouching player slides over on purpose, so control is held back until it hangs.
            if (ducking && onGround) {
                ledgeDrop = 1;
                controllable = 0;
            }
        }
    }
}

// 6. Blocked: what meeting a blocker does before the move is split by axis.
void EntityActive::OnBlocked(Entity* s) {
    // The components are summed as absolute values: 0.12 sideways and 0.1 down make 0.22, enough
    // to shatter.
    if ((isFragile || frozenTimer > 0) && std::fabs(velocityX) + std::fabs(velocityY) > 0.2f) {
        if (IsPlayer(*this) && hitPoints > 0) {
            // Shattering leaves the back gear in the record, unlike being crushed.
            KillPlayerRecord(*this, false);
            ::SetDeathCause(this, CAUSE_SHATTERED);
        }
        hitPoints = 0;
        // A monster's death runs its own Die at once; other things are flagged, apart from push
        // blocks, which only lose their hit points.
        if (IsMonster(*this))
            Die();
        else if (type != TYPE_PUSH_BLOCK)
            pendingRemoval = 1;
    }
    if (isSticky) {
        PlaySound("bomb_glue.wav");
        velocityX = velocityY = 0.0f;
        attachedTo = s;
        // The offset is taken at contact, so the entity can keep its place relative to what it
        // stuck to.
        attachOffsetX = x - s->x;
        attachOffsetY = y - s->y;
        if (AsFloorTile(s)) stuckToTile = 1;
    }
    if (type == TYPE_WEB_SHOT) {
        PlaySound("bomb_glue.wav");
        pendingRemoval = 1;
    }
    // A player's touch starts the falling block's countdown.
    if (IsPlayer(*this) && s->type == TYPE_FALLING_BLOCK)
        if (auto* block = dynamic_cast<EntityItem*>(s)) block->stage = 1;
}

// 7. Vertical phase.
void EntityActive::MoveVertically(float& dy, int count) {
    const bool ordinaryItem = IsItem(this) && !isTileLike && type != TYPE_RUBBLE;
    Entity* s2 =
        ordinaryItem ? FindSolidOverlapNoPlatforms(*this, 0.0f, dy) : FindSolidOverlap(*this, 0.0f, dy);
    if (!s2) {
        y += dy;
        onGround = 0;
        onPlatform = 0;
    } else if (type == TYPE_BOULDER) {
        // Falling faster than 0.1 or rising faster than 0.15, a boulder smashes what it meets and
        // rebounds: -0.3 becomes 0.18. Slower ones settle and roll.
        if (!s2->indestructible && (velocityY < -0.1f || velocityY > 0.15f)) {
            PlaySound("boulderhit.wav");
            velocityY *= -0.6f;
            dy *= -0.6f;
            if (velocityY > 0.0f) onGround = 0;
            BreakBlocker(s2);
            ShakeCamera(5, 10);
        } else if (velocityY < 0.0f) {
            if (std::fabs(velocityX) <= friction)
                velocityX = 0.0f;
            else
                velocityX += (velocityX > 0.0f ? -friction : friction) / static_cast<float>(count);
            onGround = 1;
            onPlatform = 0;
            friction = baseFriction;
        } else {
            PlaySound("boulderhit.wav");
            velocityY *= -0.6f;
            dy *= -0.6f;
        }
    } else if (s2->isPlatform) {
        // Judged before landing clears the speed, because a damaging fall bounces instead of
        // settling. A blinking entity is spared that bounce.
        const bool hard = ApplyFallDamage() && blinkTimer == 0;
        const float top = s2->y + s2->hitboxUp;
        if (ordinaryItem || noGravity) {
            y += dy;
        } else if ((stunned || hard) && velocityY < -0.1f) {
            // Kept from before the rebound, so loudness follows the impact. At impulseScale 1 a
            // fall of -0.3 comes back as 0.15.
            const float speed = velocityY;
            velocityY *= -0.5f * impulseScale;
            dy *= -0.5f * impulseScale;
            y = top + hitboxDown;
            onGround = 0;
            onPlatform = 0;
            // Marks the next contact as a follow-up, so it makes no landing dust or sound.
            bounced = 1;
            if (WormLevel()) {
                if (Size(*this) >= 0.9f) ImpactSound(*this, "worm_contact.wav", speed);
            } else if (IsItem(this)) {
                PlaySound("bounce_light.wav");
            } else if (Size(*this) >= 0.9f) {
                ImpactSound(*this, "bounce.wav", speed);
            }
        } else if (!climbing && velocityY <= 0.0f && top + hitboxDown <= y) {
            const bool wasAirborne = !onGround;
            const float speed = velocityY;
            y = top + hitboxDown;
            if (wasAirborne && type != TYPE_BLOOD && Size(*this) > 0.7f && !bounced && speed < -0.1f)
                LandingEffects(*this, true, speed, nullptr);
            velocityY = 0.0f;
            dy = 0.0f;
            onGround = 1;
            onPlatform = 1;
        }
    } else {
        // The same order as on platforms: fall damage is settled while the impact speed is still
        // known.
        const bool hard = ApplyFallDamage() && blinkTimer == 0;
        EntityFloor* floorTile = AsFloorTile(s2);
        if (floorTile && floorTile->isJiggly) floorTile->Jiggle(0.4f);
        const float top = s2->y + s2->hitboxUp;
        // Feet at or above the blocker's centre count as landing on it. With a centre at 10 and a
        // top at 10.5, feet at 10.3 are lifted to 10.5.
        if (y - hitboxDown >= s2->y && velocityY <= 0.0f) {
            // A fragile block that lands faster than 0.2 becomes armed.
            if (type == TYPE_PUSH_BLOCK && isFragile && velocityY < -0.2f) counterC = kArmedPowderKeg;
            if ((stunned || hard) && velocityY < -0.1f) {
                const float speed = velocityY;
                velocityY *= -0.5f * impulseScale;
                dy *= -0.5f * impulseScale;
                y = top + hitboxDown;
                onGround = 0;
                onPlatform = 0;
                bounced = 1;
                friction = baseFriction;
                if (Size(*this) >= 0.9f) ImpactSound(*this, KnockSound(*this, true), speed);
            } else if (!noGravity) {
                const bool wasAirborne = !onGround;
                const float speed = velocityY;
                if (wasAirborne && type != TYPE_BLOOD && Size(*this) > 0.7f && !bounced && speed < -0.1f)
                    LandingEffects(*this, false, speed, floorTile);
                velocityY = 0.0f;
                dy = 0.0f;
                onGround = 1;
                onPlatform = 0;
                // Set exactly on the surface, so small overlaps do not build up from step to step.
                y = top + hitboxDown;
                OnStandOn(s2);
                // On ice the default 0.015 becomes 0.0015, so stopping from 0.15 takes about 100
                // steps instead of 10.
                friction = (slipsOnIce && s2->type == TYPE_ICE_BLOCK) ? baseFriction * 0.1f : baseFriction;
            }
        } else if (y + hitboxUp <= s2->y && velocityY > 0.0f && !climbing) {
            const float speed = velocityY;
            const bool squeak = IsCritter() && type != TYPE_CRITTER_1068 && counterC > 0;
            if (squeak || (speed > 0.15f && Size(*this) >= 0.9f))
                ImpactSound(*this, KnockSound(*this, false), speed);
            velocityY = 0.0f;
            dy = 0.0f;
            // The gap of 0.002 keeps the head from overlapping the ceiling at the next probe.
            y = s2->y - s2->hitboxDown - hitboxUp - 0.002f;
            // A ceiling ends straight flight and gives gravity back, except for a boomerang.
            if (thrown && type != TYPE_BOOMERANG) {
                thrown = 0;
                noGravity = 0;
            }
        }
    }
}

// 8. Horizontal phase, probed with the hitbox a little shorter.
void EntityActive::MoveHorizontally(float& dx, int count, Level* level) {
    // Feet rest exactly on the floor after landing, and trimming both ends keeps that floor from
    // being read as a wall. Every path has to reach the matching restore at the end, so no branch
    // may return early.
    hitboxDown -= 0.01f;
    hitboxUp -= 0.01f;
    Entity* s3 = FindSolidOverlapNoPlatforms(*this, dx, 0.0f);
    if (!s3) {
        x += dx;
    } else if (type == TYPE_BOULDER) {
        // Rolling faster than 0.03, a boulder breaks the wall, keeps its speed and moves on into
        // the gap.
        if (!s3->indestructible && std::fabs(velocityX) > 0.03f) {
            PlaySound("boulderhit.wav");
            BreakBlocker(s3);
            ShakeCamera(5, 2);
            x += dx;
        } else {
            velocityX *= -0.6f * impulseScale;
            dx *= -0.6f * impulseScale;
        }
    } else {
        EntityActive* blocker = AsActive(s3);
        EntityFloor* floorTile = AsFloorTile(s3);
        // A stunned body flung into a fragile block arms it, but only while the block's canHit is
        // set.
        if (stunned && blocker && blocker->type == TYPE_PUSH_BLOCK && blocker->isFragile && blocker->canHit &&
            (std::fabs(velocityX) > 0.04f || std::fabs(velocityY) > 0.04f))
            blocker->counterC = kArmedPowderKeg;
        if (floorTile && floorTile->isJiggly) floorTile->Jiggle(0.4f);

        if (IsPlayer(*this) && blocker && IsItem(s3)) {
            // Pushing needs both on the ground, so a player jumping against a block does not shift
            // it.
            if (blocker->type == TYPE_PUSH_BLOCK && onGround && blocker->onGround &&
                std::fabs(velocityX) >= 0.01f) {
                SetAnimation(29);
                const float dir = velocityX > 0.0f ? 1.0f : -1.0f;
                // The push is half the player's speed, at most half its walk: with a walkSpeed of
                // 0.1 no substep adds more than 0.05.
                blocker->velocityX += dir * std::min(std::fabs(velocityX) / 2.0f, walkSpeed / 2.0f);
                const float farEdge = dir > 0.0f ? blocker->x + blocker->hitboxHalfWidth + 0.01f
                                                 : blocker->x - blocker->hitboxHalfWidth - 0.01f;
                // Stops the block when something solid lies just past its far side, so it is not
                // driven into a wall.
                if (level && level->IsSolidAt(farEdge, y, true)) blocker->velocityX = 0.0f;
                // Records the direction of the push: 1 right, 2 left, 0 when it stands still.
                blocker->counterA = blocker->velocityX > 0.0f ? 1 : blocker->velocityX < 0.0f ? 2 : 0;
                // The block is credited to the player pushing it (by slot), so
                // what it crushes counts for him.
                const int32_t pusher = static_cast<const EntityPlayer*>(this)->PlayerIndex();
                blocker->creditedPlayer = pusher >= 0 ? pusher : kNoPlayer;
                dx = 0.0f;
            } else if (!blocker->isTileLike) {
                // Rebounds relative to the item: at 0.1 against one at rest the player gets -0.1,
                // moves by that, then keeps a fifth, -0.02.
                velocityX = 2.0f * blocker->velocityX - velocityX;
                x += velocityX / static_cast<float>(count);
                velocityX *= 0.2f;
                dx = velocityX / static_cast<float>(count);
            } else {
                // Other tile-like items act as a wall with a weak rebound, again a fifth of the
                // speed.
                velocityX *= -0.2f;
                dx *= -0.2f;
                x += dx;
            }
        } else {
            const float speed = velocityX;
            if (IsCritter() && type != TYPE_CRITTER_1068 && counterC > 0) {
                ImpactSound(*this, "ani_squeak.wav", velocityX);
            } else if ((IsItem(this) || (stunned && (IsMonster(*this) || IsPlayer(*this)))) &&
                       std::fabs(speed) > 0.15f && Size(*this) >= 0.9f) {
                ImpactSound(*this, KnockSound(*this, false), speed);
            }
            // SetPositionAndLaunch sets this to 1, so one wall hit after a launch costs a hit
            // point. It is taken directly, without going through TakeDamage.
            if (wallHitDamage > 0) {
                hitPoints -= 1;
                wallHitDamage -= 1;
                SpawnShardRing(x, y);
            }
            bool substepEnds = false;
            if (IsItem(this) && type != TYPE_PUSH_BLOCK && blocker) {
                // Rubble, blood and critters never arm a fragile block.
                const bool inert = type == TYPE_RUBBLE || type == TYPE_BLOOD || IsCritter();
                if (blocker->type == TYPE_PUSH_BLOCK && blocker->isFragile && !blocker->expired && !inert &&
                    std::fabs(speed) > 0.01f)
                    blocker->counterC = kArmedPowderKeg;
                // The first item to hit flesh starts its counter at 200 and bounces off. While the
                // counter is nonzero, later items neither bounce nor move sideways in this
                // substep.
                if (blocker->type == TYPE_FLESH_BLOCK) {
                    if (blocker->counterA == 0)
                        blocker->counterA = 200;
                    else
                        substepEnds = true;
                }
            }
            if (!substepEnds) {
                // A quarter of the speed comes back, scaled by impulseScale: 0.23 turns into
                // -0.0575.
                velocityX *= -0.25f * impulseScale;
                dx *= -0.25f * impulseScale;
                x += dx;
                if (thrown) {
                    if (type == TYPE_BOOMERANG && BoomerangReturning(*this)) {
                        // The flight goes on without gravity while there is a partner; any other
                        // thrown thing drops from here.
                        counterA = 8;
                    } else {
                        thrown = 0;
                        noGravity = 0;
                    }
                }
            }
        }
    }
    hitboxDown += 0.01f;
    hitboxUp += 0.01f;
}

// Each try clears one overlapping solid along one axis, then searches again, since that shift may
// have run into another.
void EntityActive::PushOutOfOverlaps(int tries) {
    if (!physicsEnabled || isTileLike || !collidesWithLevel) return;
    hitboxDown -= 0.01f;
    Entity* b = FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f);
    for (int n = 0; b && n < tries; ++n) {
        if (const EntityActive* boulder = b->type == TYPE_BOULDER ? AsActive(b) : nullptr) {
            // A boulder at 0.2 or faster is not dodged. The overlap stays, and ResolveCrush deals
            // with it.
            if (std::fabs(boulder->velocityX) >= 0.2f || std::fabs(boulder->velocityY) >= 0.2f) break;
        }
        float targetX = x, targetY = y;
        // The axis with the larger distance between centres is the shorter way out. A tile at (10,
        // 10) with half width 0.5 and an entity at (10.6, 10.2) with 0.2 give x = 10 + 0.5 + 0.2 +
        // 0.01 = 10.71.
        if (std::fabs(b->x - x) >= std::fabs(b->y - y)) {
            if (b->x > x)
                targetX = b->x - b->hitboxHalfWidth - hitboxHalfWidth - 0.01f;
            else if (b->x < x)
                targetX = b->x + b->hitboxHalfWidth + hitboxHalfWidth + 0.01f;
        } else {
            // The probe's hitbox is 0.01 short below; the target uses the real extent.
            if (b->y > y)
                targetY = b->y - b->hitboxDown - hitboxUp - 0.01f;
            else
                targetY = b->y + b->hitboxUp + hitboxDown + 0.01f;
        }
        // A shift of more than half a tile is refused, so an entity caught deep stays inside
        // instead of jumping through the wall.
        if (std::fabs(targetX - x) <= 0.5f && std::fabs(targetY - y) <= 0.5f) {
            x = targetX;
            y = targetY;
        }
        b = FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f);
    }
    hitboxDown += 0.01f;
}

// Called on contact with a floor. The result tells the landing code to bounce the entity.
bool EntityActive::ApplyFallDamage() {
    if (stunned || !tracksFall) return false;
    // The dead take no more damage but still report a hard landing, so corpses bounce.
    if (hitPoints < 1) return true;
    bool hurt = false;
    for (const FallDamage& row : kFallDamage) {
        if (fallDistance <= row.beyond) continue;
        TakeDamage(row.damage, 100, 0, velocityX, row.knockY);
        hurt = true;
        break;
    }
    if (hurt && State() == STATE_ENDING_OUTSIDE) PlaySound("bounce.wav");
    if (hurt && IsPlayer(*this) && hitPoints < 1) ::SetDeathCause(this, CAUSE_LONGFALL);
    if (hurt)
        for (float ox : {-0.3f, -0.1f, 0.1f, 0.3f}) SpawnSmallPuff(x + ox, y - 0.5f);
    // Cleared on harmless landings too, so short drops do not add up.
    fallDistance = 0.0f;
    return hurt;
}

// Decides whether the entity is still wedged after the push and, if so, kills it along with its
// part in the shop, the credit and anything it carried.
void EntityActive::ResolveCrush(float oldX, float oldY) {
    if (!crushable || type == TYPE_RUBBLE || type == TYPE_BLOOD) return;
    const uint8_t wasTileLike = isTileLike;
    // Stays down during the test and the lookups; both ways out put the old value back.
    isTileLike = 0;
    const float up = hitboxUp, down = hitboxDown, half = hitboxHalfWidth;
    // Testing at 90 percent of the hitbox forgives shallow contact, so brushing a wall does not
    // kill.
    hitboxUp *= 0.9f;
    hitboxDown *= 0.9f;
    hitboxHalfWidth *= 0.9f;
    const bool crushed = FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f) != nullptr;
    hitboxUp = up;
    hitboxDown = down;
    hitboxHalfWidth = half;
    if (!crushed) {
        isTileLike = wasTileLike;
        return;
    }
    Level* level = TheLevelOrNull();
    x = oldX;
    y = oldY;
    if (IsPlayer(*this) && hitPoints > 0) {
        KillPlayerRecord(*this, true);
        LetGoOfHeld(*this);
        // Searches an area a little larger than the hitbox, since the crusher may only be
        // touching, to find what to name as the cause of death.
        const EntityActive* by =
            level ? level->FindTileLikeInRect(x, y, 2.5f * hitboxHalfWidth, 1.25f * (hitboxUp + hitboxDown))
                  : nullptr;
        if (by && by->type == TYPE_BOULDER)
            ::SetDeathCause(this, by->height > 1.5f ? CAUSE_BOULDER : CAUSE_SPIKEBALL);
        else if (by && by->type == TYPE_CRUSHTRAP)
            ::SetDeathCause(this, CAUSE_CRUSHTRAP);
        else if (by && by->type == TYPE_CEILINGTRAP)
            ::SetDeathCause(this, CAUSE_CEILINGTRAP);
        else if (by && by->type == TYPE_OLMEC)
            ::SetDeathCause(this, TYPE_OLMEC);
        else {
            const EntityPlayer* player = AsPlayer(*this);
            ::SetDeathCause(this, player && player->shieldShoved ? CAUSE_BLACKKNIGHT : CAUSE_CRUSHED);
        }
    }
    // Done while hitPoints still shows it alive, so a dead shopkeeper is not counted off a second
    // time.
    if (type == TYPE_SHOPKEEPER && hitPoints > 0) {
        if (gGame) gGame->shopkeeperGrudge = 99;
        if (gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, ANGER_YOULL_PAY);
        if (gGame && gGame->entityList) gGame->entityList->angryShopkeepers -= 1;
    }
    if (level)
        if (const Entity* by = level->FindTileLikeAt(x, y)) creditedPlayer = by->creditedPlayer;
    hitPoints = 0;
    Die();
    pendingRemoval = 1;
    SpawnHitBurst(x, y, this);
    // Both pointers are saved first, because letting go clears them and they are needed for the
    // checks below.
    EntityActive* held = heldItem;
    EntityActive* worn = backItem;
    LetGoOfHeld(*this);
    if (worn) {
        worn->holder = nullptr;
        backItem = nullptr;
    }
    // Carried things face the same test at the same old position and survive if they fit. With the
    // links already cut, the calls cannot loop back.
    if (held) held->ResolveCrush(oldX, oldY);
    if (worn) worn->ResolveCrush(oldX, oldY);
    forSale = 0;
    if (Size(*this) >= 0.5f) {
        SpawnCrushDebris(x, y, this);
        PlaySound("crushhit.wav");
    }
    // A push block explodes only when armed; the listed types always do.
    const bool explosive = std::find(std::begin(kExplodeWhenCrushed), std::end(kExplodeWhenCrushed), type) !=
                               std::end(kExplodeWhenCrushed) ||
                           (type == TYPE_PUSH_BLOCK && counterC == kArmedPowderKeg);
    if (explosive && gGame) CreateExplosion(*gGame, x, y, creditedPlayer, 0);
    isTileLike = wasTileLike;
}

void EntityActive::Freeze() {
    // A second freeze restarts the 120 steps but adds no second shell.
    if (frozenTimer <= 0) {
        if (EntityActive* shell = CreateActive(x, y, TYPE_ICE_SHELL)) {
            shell->attachedTo = this;
            shell->attachOffsetX = shell->attachOffsetY = 0.0f;
            shell->width = 1.2f * width;
            shell->height = 1.2f * height;
        }
    }
    frozenTimer = kFrozenSteps;
    PlaySound("frozen.wav");
    if (type == TYPE_SHOPKEEPER && hitPoints > 0)
        if (gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, ANGER_YOULL_PAY);
    // Ice breaks the grip on a ledge, so the frozen body falls.
    hanging = 0;
    regrabDelay = 0;
    if (EntityActive* held = heldItem) {
        // The held item hops forward out of the hands instead of staying inside the ice.
        held->velocityX = facingLeft ? -0.1f : 0.1f;
        held->velocityY = 0.05f;
        LetGoOfHeld(*this);
    }
}

// Impales a body that falls onto spikes. Returns true when it struck, which makes MoveAndCollide
// stop.
bool EntityActive::CheckSpikes() {
    Level* level = TheLevelOrNull();
    if (!level) return false;
    Entity* tile = level->GetTileAt(x, y);
    // Also looks a little lower, 0.156 for a hitboxDown of 0.625, to catch a body just above the
    // tile.
    if (!tile) tile = level->GetTileAt(x, y - 0.25f * hitboxDown);
    // Only a fall faster than 0.1 is deadly, so walking or climbing through spikes does no harm.
    if (!tile || tile->type != TYPE_SPIKES || velocityY >= -0.1f) return false;
    // A boss that walks off a ledge into a pit of spikes before any player
    // has come near is not ended by its own room: it waits for the players.
    if (auto* monster = dynamic_cast<EntityMonster*>(this); monster && monster->WaitsForPlayers())
        return false;

    PlaySound("spike_hit.wav");
    velocityX = 0.0f;
    // Leaves just enough downward speed for IsStuckOnSpikes to recognise the body afterwards.
    velocityY = -0.001f;
    if (IsPlayer(*this) && hitPoints > 0) ::SetDeathCause(this, CAUSE_SPIKES);
    // Spikes that already carry a decoration are left as they are, so blood is not stacked on
    // them.
    const bool decorated = tile->decorationChain || tile->decorationSlots[0] || tile->decorationSlots[1] ||
                           tile->decorationSlots[2] || tile->decorationSlots[3];
    EntityFloor* spikes = AsFloorTile(tile);
    if (!IsBloodless() && !decorated && spikes) {
        const int32_t roomKind = level->roomKinds[level->RoomIndexAt(tile->x, tile->y)];
        // The offset from the atlas's own spikes cell, so the blood matches the variant of spikes
        // shown.
        const int32_t base =
            tile->frame - TileAtlasCell(tile->texture ? tile->texture->id : -1, kSpikesRemapCell);
        int32_t bloodFrame = base + 59;
        if (WormLevel())
            bloodFrame = base + 54;
        else if (roomKind == kRoomVladTop || roomKind == kRoomVladBottom)
            bloodFrame = 62;
        spikes->AttachDecoration(bloodFrame, tile->x, tile->y, TYPE_BLOODY_SPIKES);
        // The new decoration changes how the tile looks, so the tiles have to be built again.
        RequestTileRebuild();
    }
    // Ends stun and any remaining protection before the fatal hit is dealt.
    stunned = 0;
    vulnerable = 1;
    TakeDamage(99, 0, 0, 0.0f, 0.0f);
    LetGoOfHeld(*this);
    return true;
}
