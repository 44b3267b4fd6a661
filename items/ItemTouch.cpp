// The touch rules of every item: what an item does to itself, and to the
// other entity, when the entity pass finds the two overlapping. The pass calls
// this both ways, so each rule acts on the side it names.
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/EntityFactory.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr float kSwayTouchSpeed = 0.01f;
constexpr float kNudgeSpeed = 0.04f;
constexpr float kStrikeSpeed = 0.15f;
constexpr float kKnockX = 0.08f;
constexpr float kKnockY = 0.05f;
constexpr int32_t kStrikeCooldown = 30;
constexpr int32_t kWormSwallowStage = 10;
constexpr int32_t kMineJournalEntry = 107;
constexpr int32_t kTrapSection = 5;
constexpr int32_t kBoomerangCatchSteps = 8;
constexpr int32_t kFleshBlockDestroyed = 200;
constexpr int32_t kSpiderWebPulse = 30;
constexpr float kTongueShake = 0.03f;
constexpr int32_t kCauseBlasted = 1210;

int32_t PlayerIndexOf(const EntityActive& e) {
    if (e.kind != KIND_PLAYER) return kNoPlayer;
    const auto& player = static_cast<const EntityPlayer&>(e);
    return player.record ? player.record->playerIndex : kNoPlayer;
}

bool WaitingBoss(EntityActive& e) {
    auto* monster = e.kind == KIND_MONSTER ? dynamic_cast<EntityMonster*>(&e) : nullptr;
    return monster && monster->WaitsForPlayers();
}

bool DrivenByBot(const EntityActive& e) {
    return e.kind == KIND_PLAYER && static_cast<const EntityPlayer&>(e).bot != nullptr;
}

bool Moving(const EntityActive& e, float threshold) {
    return e.touchesWhenHeld || std::fabs(e.velocityX) > threshold || std::fabs(e.velocityY) > threshold;
}

bool SolidAt(float x, float y) {
    return gGame && gGame->level && gGame->level->IsSolidAt(x, y, true);
}

EntityItem* AsItem(EntityActive& e) {
    return e.kind == KIND_ITEM ? static_cast<EntityItem*>(&e) : nullptr;
}

void Detach(EntityActive& e) {
    e.attachedTo = nullptr;
    e.attachOffsetX = e.attachOffsetY = 0.0f;
    e.riding = 0;
}

void SpawnFlutterBits(float x, float y) {
    for (int i = 0; i < 3; ++i) {
        const int32_t size = static_cast<int32_t>(NextRandom() % 51u) + 50;
        SpawnDebris(TYPE_FLUTTER_BIT, 41, x, y, size, size, 0.2f, 0.2f);
    }
}

}  // namespace

void EntityItem::OnTouch(EntityActive* otherPtr) {
    if (!otherPtr) return;
    EntityActive& other = *otherPtr;
    // 1. Blood drops touch nothing.
    if (other.type == TYPE_BLOOD) return;
    // 2. Rope fire sets a rope piece burning.
    if (type == TYPE_ROPE && other.type == TYPE_ROPE_FIRE && counterB == 0) counterB = 1;
    // 3. Anything passing sideways sets a swaying strand moving.
    if (sways && std::fabs(other.velocityX) > kSwayTouchSpeed) AddSwayImpulse(other.velocityX * 0.25f);
    // 4. Rope fire does nothing else.
    if (type == TYPE_ROPE_FIRE || other.type == TYPE_ROPE_FIRE) return;
    // 5. The key opens the locked chest.
    if (type == TYPE_LOCKED_CHEST && other.kind == KIND_PLAYER && other.heldItem &&
        other.heldItem->type == TYPE_KEY) {
        EntityActive* key = other.heldItem;
        openable = 1;
        OpenContainer();
        key->pendingRemoval = 1;
        key->holder = nullptr;
        other.heldItem = nullptr;
    }
    // 6. Who touched it last.
    if (other.kind == KIND_PLAYER) toucherPlayer = PlayerIndexOf(other);
    // 7. The giant worm swallows.
    if (type != TYPE_ROPE && other.type == TYPE_GIANT_WORM && other.kind == KIND_ITEM &&
        static_cast<EntityItem&>(other).stage == kWormSwallowStage)
        pendingRemoval = 1;
    // 8. Springs.
    if (other.type == TYPE_SPRING && !riding && !wasRiding && impulseScale > 0.2f && onGround &&
        !SolidAt(x, y + 1.0f) && !holder && physicsEnabled) {
        velocityY = impulseScale * 0.3f;
        if (EntityItem* spring = AsItem(other)) spring->Sound("spring.wav");
        items::Create(other.x, other.y - 0.25f, TYPE_HIT_RING);
    }
    // 9. A mine arms under a player or a creature.
    if (type == TYPE_MINE && counterA == 0 &&
        (other.kind == KIND_PLAYER || (other.kind == KIND_MONSTER && other.type != TYPE_GHOST))) {
        counterA = 1;
        if (other.kind == KIND_PLAYER && gGame && gGame->userInterface)
            gGame->userInterface->UnlockJournalEntry(kMineJournalEntry, kTrapSection);
    }
    // 10. Item against item.
    if (other.kind == KIND_ITEM && TouchItemRules(other)) return;
    // 11. Web shots stop on what they hit.
    if (type == TYPE_WEB_SHOT && ((other.physicsEnabled && other.collidesWithLevel) ||
                                  other.type == TYPE_TURRET || other.type == TYPE_KINGYAMA))
        pendingRemoval = 1;
    // 12. The leader token goes with the player who takes it.
    if (type == TYPE_LEADER_TOKEN &&
        ((other.kind == KIND_PLAYER && other.hitPoints > 0 && !DrivenByBot(other)) || &other == partner)) {
        attachedTo = &other;
        if (gGame && other.kind == KIND_PLAYER) gGame->menuPlayer = PlayerIndexOf(other);
    }
    // 13. A returning boomerang is caught by its thrower.
    if (type == TYPE_BOOMERANG && &other == partner && counterA >= kBoomerangCatchSteps) {
        if (!other.stunned && other.hitPoints > 0 && !other.heldItem) {
            other.heldItem = this;
            holder = &other;
            touchesWhenHeld = 0;
            Sound("catch_boomerang.wav");
        } else {
            noGravity = 0;
            thrown = 0;
            touchesWhenHeld = 0;
            partner = nullptr;
        }
    }
    // 14. The UFO's shot; it passes a boss that waits for the players by, as
    // the UFO's freeze shot does.
    if (type == TYPE_UFO_SHOT && !WaitingBoss(other)) {
        if (other.kind == KIND_MONSTER || other.kind == KIND_PLAYER) {
            other.TakeDamage(contactDamage, 100, 0, other.velocityX * 0.8f, 0.1f);
            if (other.kind == KIND_PLAYER) {
                other.stunned = 1;
                other.stunTimer = 100;
                if (other.hitPoints <= 0 && !DrivenByBot(other) && gGame && gGame->deathCause == 0)
                    gGame->deathCause = kCauseBlasted;
            }
            pendingRemoval = 1;
        } else if (other.kind == KIND_ITEM && other.isTileLike && other.isSolid) {
            other.pendingRemoval = 1;
            other.Die();
            pendingRemoval = 1;
        }
    }
    // 15. Something heavy falling onto a fragile item.
    if (isFragile && other.impulseScale < 1.0f && other.velocityY < -kStrikeSpeed) pendingRemoval = 1;
    // 16. Webs and the worm tongue hold what they catch.
    const bool snare =
        other.type == TYPE_WEB || other.type == TYPE_SPIDERWEB || other.type == TYPE_WORM_TONGUE;
    if (snare && !holder && canBeSnared) {
        auto* snarer = AsItem(other);
        const bool shaking = snarer && (std::fabs(snarer->wobbleVelX) > kTongueShake ||
                                        std::fabs(snarer->wobbleVelY) > kTongueShake);
        if (other.type == TYPE_WORM_TONGUE && !riding) {
            if (snarer) {
                snarer->wobbleVelX += velocityX * 0.25f;
                snarer->wobbleVelY += velocityY * 0.25f;
            }
            attachedTo = &other;
            attachOffsetX = x - other.x;
            attachOffsetY = y - other.y;
            riding = 1;
            velocityX = velocityY = 0.0f;
            thrown = 0;
            noGravity = 0;
            const bool nowShaking = snarer && (std::fabs(snarer->wobbleVelX) > kTongueShake ||
                                               std::fabs(snarer->wobbleVelY) > kTongueShake);
            if (nowShaking && type != TYPE_BOMB) {
                Detach(*this);
                velocityY = -0.01f;
            }
        } else {
            velocityX *= 0.25f;
            velocityY *= 0.25f;
            if (other.type == TYPE_SPIDERWEB && other.counterC == 0 &&
                (std::fabs(velocityX) > 0.01f || std::fabs(velocityY) > 0.01f))
                other.counterC = kSpiderWebPulse;
            riding = 1;
            if (type == TYPE_FLY || type == TYPE_ARROW) noGravity = 0;
            if (thrown) {
                thrown = 0;
                noGravity = 0;
            }
            if (shaking && type != TYPE_BOMB) {
                Detach(*this);
                if (velocityY > -0.01f) velocityY = -0.01f;
            }
        }
    }
    // 17. A web wears thin under what struggles in it.
    if (type == TYPE_WEB) {
        if (other.canBeSnared && (other.velocityX != 0.0f || other.velocityY != 0.0f)) alpha -= 0.01f;
        if (alpha < 0.1f) pendingRemoval = 1;
    }
    // 18. A push block shoves what presses into its sides.
    if (type == TYPE_PUSH_BLOCK && other.type != TYPE_PUSH_BLOCK && other.type != TYPE_BULLET &&
        other.type != TYPE_FLY && other.physicsEnabled && other.collidesWithLevel && other.y - 0.5f <= y) {
        if (other.x > x) {
            if (!SolidAt(other.x + 0.25f, other.y)) {
                other.x = x + hitboxHalfWidth + other.hitboxHalfWidth + 0.02f;
                other.velocityX += 0.02f;
            }
        } else if (other.x < x) {
            if (!SolidAt(other.x - 0.25f, other.y)) {
                other.x = x - hitboxHalfWidth - other.hitboxHalfWidth - 0.02f;
                other.velocityX -= 0.02f;
            }
        }
    }
}

// The rules for an item touching another item; true when the touch ends here.
bool EntityItem::TouchItemRules(EntityActive& other) {
    // 1-3. Torches light wall torches, burn webs and take fire from lit wall torches.
    if (type == TYPE_TORCH) {
        if (counterA == 1 && other.type == TYPE_WALL_TORCH && other.counterC == 0) {
            other.counterC = kTorchLitMark;
            return true;
        }
        if (counterA == 1 && other.type == TYPE_WEB && other.burnTimer < 50) other.burnTimer = 100;
        if (counterA == 0 && other.type == TYPE_WALL_TORCH && other.counterC == kTorchBurningMark) {
            if (EntityActive* flame = items::Create(x, y - 0.2f, TYPE_TORCH_FLAME)) {
                if (flame->kind == KIND_ITEM) static_cast<EntityItem*>(flame)->partner = this;
            }
            counterA = 1;
            Sound("torchlightshort.wav");
        }
    }
    // 4. Cutting a web.
    if (type == TYPE_WEB && (other.type == TYPE_WHIP_ALT || (other.type == TYPE_MACHETE && other.holder)) &&
        !pendingRemoval) {
        SpawnFlutterBits(x, y);
        pendingRemoval = 1;
    }
    // 5. A knock arms the powder keg.
    if (type == TYPE_PUSH_BLOCK && isFragile && canHit && Moving(other, kNudgeSpeed))
        counterC = kPowderKegArmed;
    // 6. Strikes.
    if (Moving(other, kStrikeSpeed) && canHit) {
        const bool coffinAllowed = type != TYPE_COFFIN || other.creditedPlayer != kNoPlayer;
        if (openable) {
            if (coffinAllowed) OpenContainer();
        } else if (other.holder) {
            const bool knockable = (onGround || creditedPlayer != other.creditedPlayer) && !holder &&
                                   !isTileLike && physicsEnabled && canBeSnared && type != TYPE_TIKI_SPIKE;
            if (knockable) {
                velocityX = x > other.holder->x ? kKnockX : -kKnockX;
                velocityY = kKnockY;
                if (thrown) {
                    thrown = 0;
                    noGravity = 0;
                }
            }
        }
        if (isFragile) {
            ReleaseFromHolder();
            pendingRemoval = 1;
        }
        if (type == TYPE_FLESH_BLOCK) counterA = kFleshBlockDestroyed;
        if (type == TYPE_BUBBLE && other.type != TYPE_BUBBLE) {
            Die();
            pendingRemoval = 1;
        }
        canHit = 0;
        hitCooldown = kStrikeCooldown;
    }
    // 7. Force-field beams turn items back.
    if (other.type == TYPE_FORCEFIELD_BEAM && physicsEnabled && !isTileLike && type != TYPE_HOMING_SHOT) {
        if (x < other.x) {
            x = other.x - other.hitboxHalfWidth - hitboxHalfWidth - 0.02f;
            if (velocityX > 0.0f) velocityX = -velocityX;
            facingLeft = 1;
        } else {
            x = other.x + other.hitboxHalfWidth + hitboxHalfWidth + 0.02f;
            if (velocityX < 0.0f) velocityX = -velocityX;
            facingLeft = 0;
        }
        creditedPlayer = kNoPlayer;
    }
    // 8. A shield deflects what hits it, and counts it as its owner's.
    if (other.type == TYPE_SHIELD_GUARD) {
        const bool freeShield = type != TYPE_SHIELD || (!holder && !partner);
        if (physicsEnabled && !isTileLike && type != TYPE_TIKI_SPIKE && type != TYPE_SPIKEBALL &&
            freeShield) {
            const float side = other.facingLeft ? -1.0f : 1.0f;
            x = other.x + side * (other.hitboxHalfWidth + hitboxHalfWidth + 0.04f);
            velocityX = side * std::fabs(velocityX);
            facingLeft = other.facingLeft;
            creditedPlayer = other.creditedPlayer;
        } else if (type == TYPE_SPIKEBALL && std::fabs(x - other.x) <= 0.5f && stunTimer <= 0) {
            creditedPlayer = other.creditedPlayer;
            stunTimer = 20;
            SpawnLandingPuff(other.x, other.y);
            Sound("metal_clank.wav");
        } else if (type == TYPE_TIKI_SPIKE && std::fabs(x - other.x) <= 0.5f && counterB == 0) {
            velocityX = 0.0f;
            counterB = 1;
            x = facingLeft ? other.x + other.hitboxHalfWidth + 0.05f
                           : other.x - other.hitboxHalfWidth - 0.05f;
            SpawnLandingPuff(other.x, other.y);
            Sound("metal_clank.wav");
        }
    }
    // 9. Gusts blow items along. Not one another: the three a roar throws out
    // side by side would lift each other up through the rock.
    if (other.type == TYPE_GUST && type != TYPE_GUST && !isTileLike && physicsEnabled &&
        type != TYPE_TIKI_SPIKE) {
        velocityY += 0.01f;
        velocityX += other.facingLeft ? -0.01f : 0.01f;
    }
    return false;
}
