// What a player does to, and suffers from, what it overlaps. The touch pass
// calls this both ways for every touching pair before the updates. Nothing
// here changes the player's velocity directly: pushes go into the saved
// velocity, which the entity pass writes back once all pairs are done, so the
// order of the pairs never decides how a player is knocked about.
#include <cmath>

#include "creatures/AIBot.h"
#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "engine/AnimationTable.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

constexpr float kFlyingSpeed = 0.15f;  // faster than this an object or a stunned body is flying
constexpr int32_t kHitCooldown = 30;   // steps a struck player is not hittable
constexpr int32_t kKapalaFill = 8;     // drops of blood that give a heart
constexpr int32_t kSuccubusSheet = 426;

// Each axis is tested by itself and the limit is strict: 0.14 on both axes is not flying, 0.16 on
// one is.
bool Flying(const EntityActive& e) {
    return std::fabs(e.velocityX) > kFlyingSpeed || std::fabs(e.velocityY) > kFlyingSpeed;
}

void MakeUnhittable(EntityActive& e) {
    e.canHit = 0;
    e.hitCooldown = kHitCooldown;
}

// The treasure's sound by type.
const char* TreasureSound(int32_t type) {
    switch (type) {
        case TYPE_BIG_TREASURE:
            return "gem5.wav";
        case TYPE_GEM_1600:
            return "gem4.wav";
        case TYPE_GEM_1200:
            return "gem3.wav";
        case TYPE_GEM_800:
            return "gem2.wav";
        case TYPE_TREASURE_400:
        case TYPE_TREASURE_300:
        case TYPE_TREASURE_200:
            return "gem1.wav";
        case TYPE_GOLD_NUGGET:
        case TYPE_GOLD_BARS:
        case TYPE_GILDED_SKULL:
            return "chime3.wav";
        default:
            return "chime.wav";
    }
}

// Once the list is full, further loot is dropped from it without notice; the money is added
// separately by AddMoney and still counts.
void AddLoot(PlayerRecord* record, int32_t type) {
    if (record && record->levelLootCount < kLevelLootCapacity)
        record->levelLoot[record->levelLootCount++] = type;
}

// The game's shared total grows even when the player has no record to credit.
void AddMoney(PlayerRecord* record, int32_t amount) {
    if (record) {
        record->runMoney += amount;
        record->levelMoney += amount;
    }
    if (gGame) gGame->money += amount;
}

// Leaves its holder's hands, if any.
void TakeFromHolder(EntityActive& e) {
    // The holder's hand is emptied only if it still points at this item, so a holder that has
    // since taken something else keeps it. Callers set the new holder afterwards, since this
    // clears the field.
    if (e.holder && e.holder->heldItem == &e) e.holder->heldItem = nullptr;
    e.holder = nullptr;
}

}  // namespace

// Sorts a touch by what the other entity is. Blood is dealt with first and ends the call, then the
// toucher is noted, then the handler for its kind runs. TouchItem returning true also keeps the
// web and tongue handling from running.
void EntityPlayer::OnTouch(EntityActive* other) {
    if (!other || other == this) return;
    // 1. Blood feeds the kapala.
    if (other->type == TYPE_BLOOD) {
        EntityItem* drop = AsItem(other);
        // The pendingRemoval test keeps a drop from being counted twice, and a drop must be more
        // than 5 ticks old before it can be collected.
        if (drop && !drop->pendingRemoval && hitPoints > 0 && record && record->kapala && drop->ticks > 5) {
            drop->pendingRemoval = 1;
            record->kapalaBlood += 1;
            // The eighth drop empties the kapala and pays one heart. Both the record's health and
            // the live hitPoints rise, so the two stay in step.
            if (record->kapalaBlood >= kKapalaFill) {
                record->kapalaBlood = 0;
                record->health += 1;
                hitPoints += 1;
            }
        }
        return;
    }
    // 2. Who touched this player last.
    if (other->kind == KIND_PLAYER) toucherPlayer = static_cast<EntityPlayer*>(other)->PlayerIndex();
    // 3. By the other's kind.
    switch (other->kind) {
        case KIND_ITEM:
            if (TouchItem(other)) return;
            TouchWebOrTongue(other);
            break;
        case KIND_MONSTER:
            TouchMonster(other);
            break;
        case KIND_PLAYER:
            TouchPlayer(static_cast<EntityPlayer*>(other));
            break;
        default:
            break;
    }
}

// Items 1-14. True when the handler is done.
bool EntityPlayer::TouchItem(EntityActive* other) {
    EntityItem* item = AsItem(other);
    const int32_t index = PlayerIndex();
    const int32_t type = other->type;

    // 1. A swing aimed this way by another holder passes by until it strikes.
    if ((type == TYPE_WHIP || type == TYPE_MACHETE || type == TYPE_MATTOCK) && other->holder &&
        other->holder != this && other->SwingStillBehind()) {
        // The holder faces this player while the weapon is still behind, as with a holder at x 4
        // facing right and the player at x 5. Returning here skips all the damage tests below.
        const EntityActive& h = *other->holder;
        if ((h.facingLeft && h.x > x) || (!h.facingLeft && h.x < x)) return true;
    }
    // 2. Torches light each other.
    if (heldItem && heldItem->type == TYPE_TORCH) {
        EntityActive* torch = heldItem;
        // counterA is 1 on a burning hand torch. A wall torch takes fire from it at counterC 0 and
        // gives fire at 1000; the 999 set here matches neither test, so one contact cannot pass
        // the flame back and forth.
        if (torch->counterA == 1 && type == TYPE_WALL_TORCH && other->counterC == 0) {
            other->counterC = 999;
            return true;
        }
        if (torch->counterA == 0 && type == TYPE_WALL_TORCH && other->counterC == 1000 && gGame) {
            // The flame is an entity of its own, tied to the torch through partner. The torch
            // counts as lit even if no flame item comes back.
            if (EntityItem* flame =
                    AsItem(gGame->CreateEntity(torch->x, torch->y - 0.2f, TYPE_TORCH_FLAME, true)))
                flame->partner = torch;
            torch->counterA = 1;
            Sound(*torch, "torchlightshort.wav");
        }
    }
    // 3.
    if (type == TYPE_LEADER_TOKEN) return true;
    // 4. The turret's laser.
    if (type == TYPE_TURRET_LASER && hitPoints >= 1 && hitPoints <= other->contactDamage) {
        // Entered only when the laser's damage would use up the remaining hit points: 2 against 3
        // qualifies, 4 against 3 does not. A cause already recorded is kept, and no damage is
        // dealt here.
        if (gGame && gGame->deathCause == 0 && !bot) {
            WriteCause(*this, CAUSE_TURRET);
            Unlock(108, kJournalTraps);
        }
    }
    // 5. The shield guard shoves.
    if (type == TYPE_SHIELD_GUARD && other->creditedPlayer != index) {
        // The side is chosen by the way the player faces. Facing left, with the guard at x 10 and
        // half-widths of 0.4 and 0.3, the player is put at 9.26, just clear of the overlap, and
        // any speed back toward the guard is reversed.
        if (facingLeft) {
            x = other->x - other->hitboxHalfWidth - hitboxHalfWidth - 0.04f;
            if (velocityX > 0.0f) velocityX = -velocityX;
        } else {
            x = other->x + other->hitboxHalfWidth + hitboxHalfWidth + 0.04f;
            if (velocityX < 0.0f) velocityX = -velocityX;
        }
        shieldShoved = 1;
    }
    // 6. The giant worm swallows.
    if (type == TYPE_GIANT_WORM && item && item->stage == 18) {
        // The swallowed player stays in the level but is hidden and cut off from gravity, touches
        // and terrain. What it holds is hidden too, or it would be seen floating.
        alpha = 0.0f;
        castsShadow = 0;
        noGravity = 1;
        touchesOthers = 0;
        collidesWithLevel = 0;
        if (heldItem) {
            heldItem->alpha = 0.0f;
            heldItem->castsShadow = 0;
        }
        // Set for a living player; swallowing a dead body leaves the worm's value as it was.
        if (hitPoints > 0) other->value = 1;
    }
    // 7. The journal on the ground.
    if (type == TYPE_JOURNAL_PICKUP && item) {
        // The player is stopped on every touch, but the sound, the stage change and the new home
        // 1.5 above happen once, guarded by stage 0. Without that guard, home would climb with the
        // item on repeated touches.
        if (input) input->enabled = 0;
        SetAnimation(PLAYER_ANIM_STAND);
        LetGoOfHeldItem(heldItem ? heldItem->velocityX : 0.0f);
        if (item->stage == 0) {
            Sound(*item, "collect.wav");
            item->stage = 1;
            item->homeX = item->x;
            item->homeY = item->y + 1.5f;
            item->noGravity = 1;
        }
    }
    // 8. Springs.
    if (type == TYPE_SPRING && onGround && !riding && !wasRiding) {
        Level* level = TheLevel();
        // A solid tile directly overhead leaves no room to launch, so the spring does nothing.
        if (!(level && level->IsSolidAt(x, y + 1.0f, true))) {
            onGround = 0;
            ducking = 0;
            // The launch goes into the saved velocity, scaled by impulseScale, so it survives the
            // write-back after the touch pass.
            savedVelocityY = 0.3f * impulseScale;
            Sound(*other, "spring.wav");
            Unlock(106, kJournalTraps);
            if (gGame) gGame->CreateEntity(other->x, other->y - 0.25f, TYPE_HIT_RING, true);
            if (stunTimer > 0) {
                // A spring shakes off 50 steps of stun. From 70 the player stays stunned with 20
                // left; from 40 the timer is clamped to 0 and every stun-related state is reset
                // together, giving control back.
                stunTimer -= 50;
                if (stunTimer <= 0) {
                    stunTimer = 0;
                    stunned = 0;
                    bounced = 0;
                    flinchTimer = 0;
                    controllable = 1;
                    aiState = 0;
                }
            }
        }
    }
    // 9. What breaks when a body lands in it.
    if (other->breaksWhenCrushed) {
        // A laser shot is flagged through counterC instead of being removed here, and it makes no
        // puff.
        if (type == TYPE_LASER_SHOT) {
            other->counterC = 1;
        } else {
            other->pendingRemoval = 1;
            SpawnSmallPuff(x, y);
        }
    }
    // 10. Pickups.
    if (hitPoints > 0 && !stunned && (!bot || bot->arena) && CollectPickup(other)) return true;
    // 11. The freeze ray's shot.
    if (type == TYPE_FREEZE_SHOT) {
        Freeze();
        // With its horizontal speed gone, the shot counts as slow in the flying-object test below,
        // unless it still moves fast vertically, so freezing does not also bring a knock.
        other->velocityX = 0.0f;
        other->pendingRemoval = 1;
    }
    // 12. Jelly, bundles and treasure.
    if (hitPoints > 0) {
        // Refused to a player whose record has a negative index. One with no record at all may
        // still eat it and gains hit points alone.
        if (type == TYPE_ROYALJELLY && !(record && record->playerIndex < 0)) {
            Sound(*other, "jelly_get.wav");
            SpawnSmallDust(other->x, other->y);
            if (record) record->health += 4;
            hitPoints += 4;
            other->pendingRemoval = 1;
            Unlock(TYPE_ROYALJELLY, kJournalItems);
            return true;
        }
        if (type == TYPE_SUPPLY_BUNDLE) return true;
        // Treasure cannot be taken until its expired flag is set. The pendingRemoval test stops a
        // second player touching it in the same pass from being paid again.
        if (other->isTreasure && other->expired && !other->pendingRemoval) {
            Sound(*other, TreasureSound(type));
            SpawnSmallDust(other->x, other->y);
            AddMoney(record, other->value);
            AddLoot(record, type);
            other->pendingRemoval = 1;
            // The gilded skull leaves a bone in its place, turned and tilted as the skull was.
            if (type == TYPE_GILDED_SKULL && gGame) {
                if (EntityActive* bone =
                        AsActiveEntity(gGame->CreateEntity(other->x, other->y, TYPE_BONE, true))) {
                    bone->facingLeft = other->facingLeft;
                    bone->angle = other->angle;
                    bone->counterC = 1;
                }
            }
            return true;
        }
    }
    // 13. Flying objects.
    const bool mayHurtThrower =
        other->throwCooldownDone && canHit && !(type == TYPE_BOOMERANG && other->creditedPlayer == index);
    // A negative index cannot own an object, so matching credit values do not protect such a
    // player.
    const bool ownObject = index >= 0 && other->creditedPlayer == index;
    // Vertical speed counts only if it also differs from the player's own by more than 0.1. An
    // object falling at -0.3 beside a player falling at -0.25 is slow and harmless; the same
    // object hits a player who stands still.
    const bool slow =
        std::fabs(other->velocityX) <= kFlyingSpeed &&
        !(std::fabs(other->velocityY) > kFlyingSpeed && std::fabs(other->velocityY - velocityY) > 0.1f);
    // The idol is left out, so a thrown one can hurt although it is treasure.
    const bool treasure = other->isTreasure && type != TYPE_IDOL;
    const bool flyingObject = !treasure && type != TYPE_CAPE && type != TYPE_VLADSWINGS &&
                              !(ownObject && !mayHurtThrower) && !slow && !other->touchesWhenHeld;
    // This and the hazard test below ask for opposite values of touchesWhenHeld, so an object
    // whose flag stays put is handled by one or the other.
    if (flyingObject) TouchFlyingObject(other);

    // 14. Hazards that hurt also while held or fixed.
    const bool hazard = other->touchesWhenHeld && canHit && other->holder != this &&
                        (type == TYPE_HOMING_SHOT || other->creditedPlayer != index || index < 0);
    // Reached while the player can be hit and is not the holder. Credit for the object shields a
    // player from it, except from a homing shot, which can strike the one it is credited to.
    if (hazard) return TouchHeldHazard(other);

    // Anything else: a flying stunned body breaks it open, a ducking player picks it up.
    if (stunned && Flying(*this)) {
        // A container is opened so that its contents are dealt with; other fragile things are
        // simply removed.
        if (item && item->openable)
            item->OpenContainer();
        else if (other->isFragile)
            other->pendingRemoval = 1;
    }
    // Picking up needs an empty hand, a duck and a fresh press of the whip button. The press is
    // consumed so that it does not also serve as a swing.
    if (input && inputManager && hitPoints > 0 && !stunned && ducking && !heldItem && other->isPickable &&
        !other->pendingRemoval && inputManager->WasPressed(BUTTON_WHIP, *input)) {
        inputManager->Consume(BUTTON_WHIP, *input);
        const char* sound = type == TYPE_SHOTGUN   ? "shotgunpump.wav"
                            : type == TYPE_MACHETE ? "knifepickup.wav"
                                                   : "pickup.wav";
        Sound(*this, sound);
        // Must come before the new holder is set, because it clears the holder field. It also
        // empties the hand of whoever held the item.
        TakeFromHolder(*other);
        other->holder = this;
        other->onGround = 0;
        heldItem = other;
        // An item still for sale is not entered in the journal by being lifted.
        if (!other->forSale) Unlock(type, kJournalItems);
        useReady = 0;
        return true;
    }
    return false;
}

// Runs from the harmless cases to the harmful one: a gust only pushes, a sticky object clings, and
// the rest strike if the player can be hit. The push is 0.8 of the object's horizontal speed, so
// 0.5 gives 0.4, plus a small lift.
void EntityPlayer::TouchFlyingObject(EntityActive* other) {
    const int32_t type = other->type;
    const float knockX = other->velocityX * 0.8f;
    // Handled ahead of the canHit test, so a gust blows even a player still in the cooldown from
    // an earlier hit, and starts no new cooldown.
    if (type == TYPE_GUST) {
        savedVelocityX = knockX;
        savedVelocityY = 0.1f;
        TakeDamage(0, 20, 20, knockX, 0.1f);
        return;
    }
    if (other->isSticky) {
        // The player takes over the object's credit, so that what the player causes next can be
        // put down to whoever threw it. The stored offset is the object's place relative to the
        // player.
        creditedPlayer = other->creditedPlayer;
        other->attachedTo = this;
        other->attachOffsetX = other->x - x;
        other->attachOffsetY = other->y - y;
        return;
    }
    if (type == TYPE_WEB_SHOT || !canHit) return;
    savedVelocityX = knockX;
    savedVelocityY = 0.1f;
    // An arrow breaks on impact whether or not it is marked fragile, and leaves a spent arrow
    // where it struck.
    if (other->isFragile || type == TYPE_ARROW) {
        other->pendingRemoval = 1;
        if (type == TYPE_ARROW && gGame) gGame->CreateEntity(other->x, other->y, TYPE_SPENT_ARROW, true);
    }
    if (vulnerable) {
        if (other->contactDamage > 0)
            SpawnSpringPuff(other->x, other->y);
        else
            SpawnLandingPuff(other->x, other->y);
    }
    // A carried creature takes the damage in the player's place and drops from the hands. The
    // player still gets the knock set above and the cooldown below.
    if (EntityActive* carried = heldItem; carried && IsCreature(carried)) {
        TakeFromHolder(*carried);
        carried->TakeDamage(other->contactDamage, 80, 20, knockX, 0.1f);
    } else {
        // The cause has to be settled before the damage, because SetDeathCauseFromProjectile
        // ignores a player whose hit points are already gone.
        if (other->contactDamage >= hitPoints) SetDeathCauseFromProjectile(this, other);
        TakeDamage(other->contactDamage, 80, 20, knockX, 0.1f);
    }
    MakeUnhittable(*this);
}

// Item 14. True when the handler is done.
bool EntityPlayer::TouchHeldHazard(EntityActive* other) {
    const int32_t type = other->type;
    const int32_t damage = other->contactDamage;
    if (type == TYPE_TIKI_SPIKE) {
        // The spike hurts only while moving toward the player: rightward with the player to its
        // right, or leftward with the player to its left or level with it.
        const bool thrusting =
            (other->velocityX > 0.0f && x > other->x) || (other->velocityX < 0.0f && x <= other->x);
        if (!thrusting) {
            MakeUnhittable(*this);
            return false;
        }
        Unlock(104, kJournalTraps);
        if (vulnerable) {
            const float ahead = other->x + (other->facingLeft ? -1.0f : 1.0f);
            if (hitPoints <= 0 || damage <= 0)
                SpawnLandingPuff(ahead, other->y);
            else
                SpawnSpringPuff(ahead, other->y);
        }
        if (TakeDamage(damage, 80, 0, other->velocityX * 0.8f, 0.1f)) WriteCause(*this, CAUSE_TIKITRAP);
        // Set after TakeDamage so that this push is the one the entity pass writes back.
        savedVelocityX = other->velocityX * 0.8f;
        savedVelocityY = 0.1f;
        MakeUnhittable(*this);
        return false;
    }
    // A whip does no damage but stuns and pushes 0.1 away from its holder: with the holder at x 3
    // and the player at 4, the push is to the right. A whip swung by whatever this player carries
    // is left to the code below.
    if (type == TYPE_WHIP && other->holder && other->holder != heldItem) {
        const float away = other->holder->x < x ? 0.1f : -0.1f;
        SpawnLandingPuff(x, y);
        TakeDamage(0, 20, 0, away, 0.1f);
        savedVelocityX = away;
        savedVelocityY = 0.1f;
        MakeUnhittable(*this);
        return false;
    }
    // Causes are picked before any damage, while hitPoints still tells whether this blow is enough
    // to kill.
    if (damage >= hitPoints) {
        if (type == TYPE_SPIKEBALL) {
            WriteCause(*this, CAUSE_SPIKEBALL);
            Unlock(113, kJournalTraps);
        } else if (type == TYPE_FLY) {
            SetDeathCause(*this, CAUSE_MUMMY);
        } else if (type == TYPE_FORCEFIELD_BEAM) {
            WriteCause(*this, CAUSE_FORCEFIELD);
            Unlock(109, kJournalTraps);
        } else {
            SetDeathCauseFromProjectile(this, other);
        }
    }
    // Both values are taken before TakeDamage may change them; the puff below depends on whether
    // the player was vulnerable and whether hit points were really lost.
    const int32_t before = hitPoints;
    const bool couldTakeDamage = vulnerable;
    EntityActive* h = other->holder;
    // For a weapon in another's hands the push follows the way its holder faces, not the weapon's
    // own speed. Held types not named here deal no damage, but the push and the cooldown further
    // down still apply.
    if (h && h != heldItem) {
        const float d = h->facingLeft ? -1.0f : 1.0f;
        if (type == TYPE_MACHETE || type == TYPE_MATTOCK) {
            TakeDamage(damage, 80, 0, 0.1f * d, 0.1f);
        } else if (type == TYPE_WHIP_ALT) {
            // When TakeDamage reports true the touch ends here, without the puff, the push or the
            // cooldown.
            if (TakeDamage(100, 200, 0, 0.1f * d, 0.1f)) return true;
        } else if (type == TYPE_FORCEFIELD_BEAM) {
            Unlock(109, kJournalTraps);
            // The beam is a wall: the player is set 0.02 outside its edge on the side it came
            // from. Horizontal speed is turned back only if it points into the beam; otherwise the
            // push is zero.
            const float gap = other->hitboxHalfWidth + hitboxHalfWidth + 0.02f;
            x = x < other->x ? other->x - gap : other->x + gap;
            const bool toward = (velocityX > 0.0f && x < other->x) || (velocityX < 0.0f && x > other->x);
            TakeDamage(damage, 80, 0, toward ? -velocityX : 0.0f, 0.0f);
        }
    } else {
        TakeDamage(damage, 80, 0, other->velocityX * 0.8f, 0.1f);
    }
    if (couldTakeDamage) {
        if (hitPoints >= before)
            SpawnLandingPuff(other->x, other->y);
        else
            SpawnSpringPuff(other->x, other->y);
    }
    // The 0.04 parts the two even when the object is at rest: one standing still to the right
    // gives -0.04.
    savedVelocityX = other->velocityX * 0.8f + (other->x > x ? -0.04f : 0.04f);
    savedVelocityY = 0.1f;
    if (type == TYPE_SPIKEBALL) Unlock(113, kJournalTraps);
    // A hazard that breaks on contact starts no cooldown, so another can strike straight after it.
    if (!other->breaksWhenCrushed) MakeUnhittable(*this);
    return false;
}

// Item 15.
void EntityPlayer::TouchWebOrTongue(EntityActive* other) {
    const int32_t type = other->type;
    EntityItem* web = AsItem(other);
    if (!web) return;
    // First contact with the tongue. The limit on velocityY lets a player rising at 0.1 or faster
    // pass through. Later touches find attachedTo already set and go to the snare code instead.
    if (type == TYPE_WORM_TONGUE && attachedTo != other && velocityY < 0.1f) {
        web->wobbleVelX += velocityX * 0.25f;  // the tongue's wobble takes a quarter of the rider's speed
        web->wobbleVelY += velocityY * 0.25f;
        attachedTo = other;
        // The offset is the player's place relative to the tongue, the reverse of a sticky
        // object's, because here the player is the one attached.
        attachOffsetX = x - other->x;
        attachOffsetY = y - other->y;
        riding = 1;
        savedVelocityX *= 0.9f;
        savedVelocityY *= 0.9f;
        thrown = 0;
        noGravity = 0;
        return;
    }
    const bool snare =
        type == TYPE_WEB || type == TYPE_SPIDERWEB || (type == TYPE_WORM_TONGUE && attachedTo == other);
    if (snare && velocityY < 0.1f) {
        // Halved on every touch while caught, so 0.2 becomes 0.1 and then 0.05.
        savedVelocityX *= 0.5f;
        savedVelocityY *= 0.5f;
        // The counter starts only from 0, so struggling on does not restart it, and a motionless
        // body does not set it off.
        if (type == TYPE_SPIDERWEB && other->counterC == 0 &&
            (std::fabs(velocityX) > 0.01f || std::fabs(velocityY) > 0.01f))
            other->counterC = 30;
        // The web breaks the fall, so the height dropped before it no longer counts.
        fallDistance = 0.0f;
        riding = 1;
        if (type == TYPE_SPIDERWEB) ridingSpiderWeb = 1;
        thrown = 0;
        noGravity = 0;
        const bool still = std::fabs(web->wobbleVelX) <= 0.05f && std::fabs(web->wobbleVelY) <= 0.05f;
        Level* level = TheLevel();
        const bool footing = level && level->IsSolidAt(x, y - hitboxDown - 0.05f, true);
        const bool jumping = input && inputManager && inputManager->WasPressed(BUTTON_JUMP, *input);
        // The riding flag set above is taken back unless the web is nearly still and the player is
        // either not moving sideways or has footing. A wobble of 0.08 is enough to lose hold. A
        // stunned, hanging or climbing player, or one pressing jump on this step, keeps it.
        if (!(still && (velocityX == 0.0f || footing)) && !stunned && !hanging && !climbing && !jumping) {
            riding = 0;
            ridingSpiderWeb = 0;
            attachedTo = nullptr;
            attachOffsetX = attachOffsetY = 0.0f;
            // Losing hold turns an upward speed into a slight sinking, so the player cannot ride
            // the web's release upward.
            if (savedVelocityY >= 0.02f) savedVelocityY = -0.02f;
        }
    }
    // A burning torch sets the web alight. The timer is refilled only once it is under 50, not on
    // every step of contact.
    if (type == TYPE_WEB && heldItem && heldItem->type == TYPE_TORCH && heldItem->counterA == 1 &&
        other->burnTimer < 50)
        other->burnTimer = 100;
}

// Sets the bounce speed, stands the player on top of the monster and lets the two share upward
// motion. Damage, sound and puffs are left to TouchMonster.
bool EntityPlayer::StompBounce(EntityActive* m) {
    const bool jumpHeld = input && inputManager && inputManager->IsDown(BUTTON_JUMP, *input);
    const float b = record && record->springShoes ? 1.25f : 1.0f;
    // Being frozen outranks a held jump. Spring shoes scale the result, turning 0.16 into 0.2 and
    // 0.22 into 0.275.
    savedVelocityY = b * (frozenTimer > 0 ? 0.02f : jumpHeld ? 0.22f : 0.16f);
    const float oldY = y;
    // Puts the feet a hair above the monster's top so the two no longer overlap. If that spot lies
    // inside terrain the old height is restored, but the bounce stands.
    y = m->y + m->hitboxUp + hitboxDown + 0.001f;
    if (FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f)) y = oldY;
    if (m->velocityY > 0.0f) {
        // The bounce is saved before the monster's half is added, so the boost is not fed back.
        // With 0.16 against a monster rising at 0.1, the player gets 0.21 and the monster 0.18.
        const float mine = savedVelocityY;
        savedVelocityY += 0.5f * m->velocityY;
        m->velocityY += 0.5f * mine;
    }
    return true;
}

// First works out whether the monster counts as a threat and whether it can be stomped or struck
// by a flung body. Then one of three things happens: the flung player hits it, the player stomps
// it, or it acts on the player. Branches that do not return go on to the pickup and scarab steps
// at the end.
void EntityPlayer::TouchMonster(EntityActive* m) {
    if (forSale) return;
    const int32_t type = m->type;
    const int32_t index = PlayerIndex();
    // A dead, harmless or stunned creature is no threat and can go straight to the pickup step.
    // The magma man and the skeleton are exceptions and count in any state.
    bool counts = m->hitPoints > 0 && !m->harmless && !(m->stunned && m->isBody);
    if (type == TYPE_MAGMAMAN) counts = true;
    if (type == TYPE_SKELETON) {
        counts = true;
        m->harmless = 0;
    }
    bool canStomp = true, canFlyHit = true;
    // A stunned player cannot stomp or ram these three, which leaves them free to toss it.
    if (stunned && (type == TYPE_YETI || type == TYPE_HAWKMAN || type == TYPE_SHOPKEEPER))
        canStomp = canFlyHit = false;
    if (type == TYPE_MANTRAP || type == TYPE_MAGMAMAN || type == TYPE_KINGYAMA) canStomp = canFlyHit = false;
    if (type == TYPE_DEVIL) canFlyHit = false;
    // 3. The ghost takes the player at once.
    if (type == TYPE_GHOST) {
        SpawnSacrificeEffect(this);
        pendingRemoval = 1;
        // The cause is recorded while the player still has hit points; they are cleared
        // afterwards. No TakeDamage call is involved, so its checks do not come into play.
        SetDeathCause(*this, CAUSE_GHOST);
        if (record) record->heldItemType = 0;
        hitPoints = 0;
        return;
    }
    // 4.
    if (type == TYPE_CELL) {
        // A cell dies at a touch, whichever side it comes from, and the ice rule below leaves it
        // out so that it gives no bounce.
        m->Die();
        canStomp = false;
    }
    // 5-6. Ice takes away what keeps a monster from being stomped: a frozen
    // mantrap, magma man or King Yama shatters under a boot like any other.
    const bool frozen = m->frozenTimer > 0;
    if (frozen) {
        counts = true;
        if (type != TYPE_CELL) canStomp = true;
    }
    // Placed after the ice rule so that it has the last word: in liquid even a frozen monster
    // cannot be stomped.
    if (IsInLiquid()) canStomp = false;
    // A stomp needs the player to be falling and more than 0.1 above the monster's centre; side
    // contact counts as the monster's touch.
    const bool stomp = canStomp && velocityY < 0.0f && y > m->y + 0.1f;
    // A hired hand flung or falling onto a boss before any player is near
    // leaves the boss whole: the boss waits for the players.
    auto* boss = index < 0 && m->kind == KIND_MONSTER ? dynamic_cast<EntityMonster*>(m) : nullptr;
    const bool spared = boss && boss->WaitsForPlayers();

    if (counts) {
        if (stunned && Flying(*this) && canFlyHit) {
            // An indestructible or spared monster takes nothing, but this branch is still used up,
            // so it does not strike the flung player either.
            if (!m->indestructible && !spared) m->TakeDamage(1, 100, 1, velocityX * 0.8f, 0.1f);
        } else if (stomp) {
            // Stomping an unfrozen devil hurts the stomper instead and drives the two apart, the
            // player up and the devil down.
            if (type == TYPE_DEVIL && !frozen) {
                if (TakeDamage(1, 20, 0, 0.0f, 0.2f)) SetDeathCause(*this, CAUSE_DEVIL);
                savedVelocityY = 0.2f;
                m->velocityY = -0.2f;
                return;
            }
            m->creditedPlayer = index >= 0 ? index : kNoPlayer;
            StompBounce(m);
            // With terrain close overhead the bounce has nowhere to go, so the player is sent
            // sideways at 0.2 the way it faces. A wall on that side turns it around first: facing
            // left against a wall, it leaves to the right.
            if (IsSolidTerrainAt(x, y + 0.5f)) {
                const bool wallLeft = IsSolidTerrainAt(x - 0.5f, y);
                const bool wallRight = IsSolidTerrainAt(x + 0.5f, y);
                if (facingLeft) {
                    if (wallLeft) {
                        facingLeft = 0;
                        savedVelocityX = 0.2f;
                    } else {
                        savedVelocityX = -0.2f;
                    }
                } else if (wallRight) {
                    facingLeft = 1;
                    savedVelocityX = -0.2f;
                } else {
                    savedVelocityX = 0.2f;
                }
            }
            // The cast holds because OnTouch sends only KIND_MONSTER here.
            const auto* monster = static_cast<const EntityMonster*>(m);
            // Spike shoes or ice make up for a monster that cannot normally be stomped, but a boss
            // still waiting for the players is spared regardless.
            const bool hurts = (monster->stompable || (record && record->spikeShoes) || frozen) && !spared;
            if (hurts) {
                // A stomp does 1, or 3 with spike shoes. A fall of more than 6.2 replaces either
                // with 99, which is why fallDistance is reset only after this.
                int32_t damage = record && record->spikeShoes ? 3 : 1;
                if (fallDistance > 6.2f) damage = 99;
                m->TakeDamage(damage, 300, 0, m->x < x ? -0.1f : 0.1f, 0.1f);
            }
            SpawnSinglePuff(x, y - 0.5f, hurts);
            fallDistance = 0.0f;
            const char* sound = frozen                     ? "newshatter.wav"
                                : type == TYPE_UFO         ? "rubble_metal1.wav"
                                : type == TYPE_GREENKNIGHT ? "metal_clank.wav"
                                : hurts                    ? "squish.wav"
                                                           : "immortal_bounce.wav";
            Sound(*this, sound);
            return;
        } else {
            // The monster touches the player.
            if ((type == TYPE_MAGMAMAN && record && record->vladsAmulet) || !vulnerable) {
                // The touch does nothing here, so the live velocity is brought back to the saved
                // one before leaving.
                velocityX = savedVelocityX;
                velocityY = savedVelocityY;
                return;
            }
            // The shield works only toward the side the player faces: facing right, it stops a
            // monster at a greater x.
            const bool shieldBlocks = heldItem && heldItem->type == TYPE_SHIELD &&
                                      ((facingLeft && m->x < x) || (!facingLeft && m->x > x));
            Level* level = TheLevel();
            auto solid = [level](float px, float py) { return level && level->IsSolidAt(px, py, true); };
            // The toss needs open space above the monster and at both upper corners, or the player
            // would be put inside a wall. A player who is riding something is not grabbed.
            const bool tosser = (type == TYPE_YETI || type == TYPE_HAWKMAN || type == TYPE_SHOPKEEPER) &&
                                m->hitPoints > 0 && !m->stunned && !riding && !solid(m->x, m->y + 0.6f) &&
                                !solid(m->x - 0.5f, m->y + 0.5f) && !solid(m->x + 0.5f, m->y + 0.5f);
            if (frozen || shieldBlocks) {
                // Nothing reaches the player.
            } else if (tosser) {
                // The first touch starts the toss; later touches leave the state and counter alone
                // so that the animation can play on.
                if (m->aiState != WALKER_TOSS) {
                    m->aiState = WALKER_TOSS;
                    m->counterA = 10;
                }
                const AnimEntry* entry = m->animations && m->animation >= 0
                                             ? &m->animations[m->animation % kAnimationsPerEntity]
                                             : nullptr;
                // The throw waits for the end of the animation: with lastFrame at 20 it comes from
                // frame 18 on. The player is lifted above the thrower and sent to the side it was
                // already on.
                if (entry && m->animFrame >= entry->lastFrame - 2) {
                    const float vx = m->x > x ? -0.3f : 0.3f;
                    SetPositionAndLaunch(m->x, m->y + 0.5f, vx, 0.2f);
                    m->facingLeft = vx < 0.0f ? 1 : 0;
                    // There is no TakeDamage call in the toss, so for a player on its last hit
                    // point the thrower is noted as the cause in advance.
                    if (hitPoints == 1) SetDeathCause(*this, type);
                    Sound(*m, "yeti_toss.wav");
                    savedVelocityX = vx;
                    savedVelocityY = 0.2f;
                }
                return;
            } else if ((type == TYPE_MONKEY || type == TYPE_SUCCUBUS) && !stunned) {
                // A monster that is already clinging, or whose counterB has not run down to 0,
                // leaves the player alone.
                if (!m->attachedTo && m->counterB == 0) {
                    m->attachedTo = this;
                    m->attachOffsetX = -0.1f;
                    m->attachOffsetY = 0.3f;
                    // The remainder runs from 0 to 50, so counterA starts between 50 and 100.
                    m->counterA = static_cast<int32_t>(NextRandom() % 51 + 50);
                    if (type == TYPE_SUCCUBUS && gGame && gGame->textureManager)
                        m->texture = gGame->textureManager->FindById(kSuccubusSheet);
                } else {
                    return;
                }
            } else if (type == TYPE_MANTRAP) {
                if (!pendingRemoval) {
                    m->facingLeft = x < m->x ? 1 : 0;
                    m->aiState = MANTRAP_BITE;
                    // A held thing that is active in the hand is swallowed along with the player,
                    // and both links are cleared so that neither points at something gone.
                    if (heldItem && heldItem->touchesWhenHeld) {
                        heldItem->pendingRemoval = 1;
                        heldItem->holder = nullptr;
                        heldItem = nullptr;
                    }
                    LetGoOfBackItem();
                    if (record) record->jetpack = record->cape = record->vladsWings = 0;
                    pendingRemoval = 1;
                    // Checked before hitPoints is cleared, so a body that was already dead keeps
                    // its earlier cause.
                    if (hitPoints > 0) SetDeathCause(*this, CAUSE_MANTRAP);
                    hitPoints = 0;
                }
            } else {
                // A hunting piranha drops to its slow state after a bite instead of turning to
                // face the player.
                if (type == TYPE_PIRANHA && m->aiState == SWIMMER_HUNT) {
                    m->aiState = SWIMMER_SLOW;
                    m->counterA = 60;
                } else if (type != TYPE_KINGYAMA_HAND) {
                    m->facingLeft = x < m->x ? 1 : 0;
                }
                if (type == TYPE_SNAKE) m->aiState = SNAKE_BITE;
                if (type == TYPE_COBRA) m->aiState = COBRA_BITE;
                if (type == TYPE_BAT) m->aiState = FLYER_IDLE;
                // A monkey gets this far when the player is stunned, and then does no damage.
                if (type != TYPE_MONKEY) {
                    TakeDamage(m->contactDamage, 0, 80, m->x > x ? -0.2f : 0.2f, 0.1f);
                    flinchTimer = 40;
                    // Copied after TakeDamage so that the velocity it left behind is not undone
                    // when the saved one is written back.
                    savedVelocityX = velocityX;
                    savedVelocityY = velocityY;
                }
                if (type == TYPE_MAGMAMAN || type == TYPE_KINGYAMA) burnTimer = 100;
                // Read after the damage. With an ankh the player is not finished, so no cause is
                // recorded.
                if (hitPoints <= 0 && !(record && record->ankh) && State() == STATE_PLAYING)
                    SetDeathCause(*this, type);
            }
        }
    }

    // 8. Picking up a stunned, harmless or dead creature; collecting a scarab.
    const bool pickable = m->isPickable && (m->stunned || m->harmless || m->hitPoints <= 0);
    if (input && inputManager && ducking && !heldItem && pickable &&
        inputManager->WasPressed(BUTTON_WHIP, *input)) {
        inputManager->Consume(BUTTON_WHIP, *input);
        // Clears the old holder first; doing it after the next line would wipe out the new one.
        TakeFromHolder(*m);
        m->holder = this;
        heldItem = m;
        m->bounced = 0;
        useReady = 0;
        Sound(*this, "pickup.wav");
        // A skeleton is lifted as a dead thing. Any other creature not yet stunned gets a stun of
        // 100, while one already stunned keeps the time it has left.
        if (type == TYPE_SKELETON) {
            m->hitPoints = 0;
        } else if (!m->stunned) {
            m->stunned = 1;
            m->stunTimer = 100;
        }
        return;
    }
    // The pendingRemoval test pays the scarab out once, even if two players touch it in the same
    // pass.
    if (type == TYPE_SCARAB && hitPoints > 0 && !m->pendingRemoval && gGame) {
        AddMoney(record, gGame->ScalePrice(5000));
        AddLoot(record, type);
        Sound(*m, "scarab_get.wav");
        SpawnSmallDust(m->x, m->y);
        Unlock(1024, kJournalMonsters);
        m->pendingRemoval = 1;
        // Marks the kill as already counted, since a collected scarab was not killed.
        m->killCounted = 1;
    }
}

// Handles this player's side of the meeting: a stomp on a frozen player, then lifting the other.
// The stomp does not return, so both can be tried on the same touch.
void EntityPlayer::TouchPlayer(EntityPlayer* other) {
    // 1. Stomping a frozen player shatters a hit off it.
    if (other->frozenTimer > 0 && velocityY < 0.0f && y > other->y + 0.1f) {
        const bool jumpHeld = input && inputManager && inputManager->IsDown(BUTTON_JUMP, *input);
        // The same bounce speeds as in StompBounce, but spring shoes add nothing here.
        savedVelocityY = frozenTimer > 0 ? 0.02f : jumpHeld ? 0.22f : 0.16f;
        const float oldY = y;
        y = other->y + other->hitboxUp + hitboxDown + 0.001f;
        if (FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f)) y = oldY;
        Sound(*this, "shatter.wav");
        if (other->velocityY > 0.0f) {
            // As with monsters, the first bounce speed is kept so that the other player's share
            // does not include its own contribution.
            const float mine = savedVelocityY;
            savedVelocityY += 0.5f * other->velocityY;
            other->velocityY += 0.5f * mine;
        }
        other->TakeDamage(1, 0, 0, other->x < x ? -0.1f : 0.1f, 0.1f);
        fallDistance = 0.0f;
    }
    // 2. Picking up another player.
    const bool canCarry = input && inputManager && (!bot || bot->arena);
    // A player being held cannot lift anyone, so two ducking players who press together cannot end
    // up holding each other.
    if (canCarry && ducking && !heldItem && !holder && other->isPickable && !other->hanging &&
        !other->climbing && inputManager->WasPressed(BUTTON_WHIP, *input)) {
        inputManager->Consume(BUTTON_WHIP, *input);
        TakeFromHolder(*other);
        other->holder = this;
        other->holdOffsetX = 0.35f;
        other->holdOffsetY = 0.07f;
        // The lifted player's own motion is stopped so that it does not carry on in the holder's
        // hands.
        other->velocityX = other->velocityY = 0.0f;
        heldItem = other;
        useReady = 0;
    }
}

// Call this before applying the damage, as it does nothing once hitPoints is at zero. The
// shooter's type, when known, outranks the projectile's own, so a monster's shot is put down to
// the monster.
void EntityPlayer::SetDeathCauseFromProjectile(EntityPlayer* player, EntityActive* projectile) {
    if (!player || !projectile || player->hitPoints <= 0 || player->bot) return;
    if (projectile->shooterType != kNoShooterType) {
        SetDeathCause(*player, projectile->shooterType);
        return;
    }
    switch (projectile->type) {
        case TYPE_HOMING_SHOT:
            WriteCause(*player, CAUSE_SCEPTRE_SHOT);
            break;
        case TYPE_ARROW:
            WriteCause(*player, CAUSE_ARROWTRAP);
            Unlock(101, kJournalTraps);
            break;
        case TYPE_BULLET:
            // Reached when the bullet carries no shooter type; the shooter pointer, which may be
            // null, then tells a shopkeeper's shot from any other.
            if (projectile->shooter && projectile->shooter->type == TYPE_SHOPKEEPER) {
                Unlock(TYPE_SHOPKEEPER, kJournalMonsters);
                WriteCause(*player, CAUSE_SHOPKEEPER_SHOT);
            } else {
                WriteCause(*player, CAUSE_BULLET);
            }
            break;
        default:
            SetDeathCause(*player, CAUSE_BRAINDAMAGE);
            break;
    }
}
