// Using a held item: the attack action of whoever carries it. Weapons fire,
// tools swing, the camera flashes, the teleporter jumps, the boomerang flies, a
// held container opens with the stick up, and anything else is thrown. The
// prize wheel's parts answer to the wheel's own update whether held or not.
#include <algorithm>
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr int32_t kSwingAnimation = 17;
constexpr int32_t kThrowAnimation = 8;
// Loaded into the holder's attackTimer by Swing, so it counts steps of the swing, not frames of
// the animation.
constexpr int32_t kSwingSteps = 24;
constexpr int32_t kFlashStun = 75;
// Counts the starting row too: the jump looks at its target row and the three above it.
constexpr int32_t kTeleportTries = 4;

bool In(int32_t type, std::initializer_list<int32_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The sign of the facing: multiplied into offsets and speeds, so one line of code serves both
// directions.
float Side(const Entity& e) {
    return e.facingLeft ? -1.0f : 1.0f;
}

// The gun's kick on its holder: a shake and a moment without control.
void GunKick(EntityActive& h) {
    // A holder hanging from a ledge loses its grip with the shot. GunKick leaves velocity alone;
    // each gun adds its own lift and recoil.
    h.hanging = 0;
    items::ShakeCamera(5, 2);
    h.controllable = 0;
    h.flinchTimer = 10;
}

// The recoil pushes the holder away from the firing side.
void Recoil(EntityActive& h, const EntityItem& gun, float recoil) {
    // The direction comes from the gun's facing, not the holder's. A gun facing right with recoil
    // 0.2 takes 0.2 off velocityX.
    h.velocityX -= Side(gun) * recoil;
}

// Starts the swing on both sides: the holder gets the animation and the attack timer, the tool its
// sound and an offset that holds it up and behind. Cooldowns are the caller's to check.
void Swing(EntityActive& h, EntityItem& tool) {
    h.SetAnimation(kSwingAnimation);
    tool.Sound("knifeattack.wav");
    h.attacking = 1;
    h.attackTimer = kSwingSteps;
    tool.holdOffsetX = -0.3f;
    tool.holdOffsetY = 0.3f;
}

int32_t CreditOf(const EntityItem& item) {
    return item.creditedPlayer;
}

void FadeOutSlot(SoundSystem& sound, int slot) {
    MusicSlot& m = sound.musicSlots[slot];
    // The two fade flags are set as a pair, so the slot is not left marked as rising and falling
    // at once.
    m.fadingIn = 0;
    m.fadingOut = 1;
    m.releaseWhenSilent = 0;
}

// The leader who teleports into or out of a calm shop takes the shop music with him.
void FollowShopMusic(EntityActive& h) {
    // Anyone but a human leader leaves the music alone, and so do angry shops. The kind is tested
    // first because the cast below relies on it.
    if (h.kind != KIND_PLAYER || !gGame || gGame->shopsAngry || !gGame->soundSystem || !gGame->level) return;
    auto& player = static_cast<EntityPlayer&>(h);
    if (player.bot || !player.record || !player.record->isLeader) return;
    SoundSystem& sound = *gGame->soundSystem;
    // Slot 1's level tells whether the shop music is already up. Only a mismatch between it and
    // the room changes anything, so a jump within the shop, or wholly outside it, restarts no
    // fade.
    const bool shopAudible = sound.musicSlots[1].level > 0.0f;
    const bool inShop = gGame->level->IsShopRoomAt(h.x, h.y);
    if (!inShop && shopAudible) {
        player.insideShop = 0;
        FadeOutSlot(sound, 1);
        sound.FadeInMusicSlot(0);
    } else if (inShop && !shopAudible) {
        player.insideShop = 1;
        sound.FadeInMusicSlot(1);
        FadeOutSlot(sound, 0);
    }
}

void Kill(EntityActive& e, int32_t credit) {
    // Health and credit are set before Die, so that Die already finds both in place.
    e.hitPoints = 0;
    e.creditedPlayer = credit;
    e.Die();
}

}  // namespace

// Works in two passes. The first serves the wheel's parts and needs no holder; the second needs
// one and either acts, opens or throws. In the second switch a return ends the whole use, while a
// break goes on to the container check and the throw.
void EntityItem::Use() {
    switch (type) {
        case TYPE_PRIZE_WHEEL: {
            forSale = 0;
            auxValue = RandomRange(0.25f, 0.35f, 0.001f);
            counterA = 100;
            Level* level = gGame ? gGame->level : nullptr;
            for (int i = 0; level && i < level->tileLikeCount; ++i) {
                EntityActive* e = level->tileLikeEntities[i];
                if (!e || e->type != TYPE_PRIZE_DISPENSER || e->kind != KIND_ITEM) continue;
                auto* dispenser = static_cast<EntityItem*>(e);
                // Only a dispenser in stage 1, the stage its own use sets, moves on to stage 2.
                // One already there is not started again by another spin.
                if (dispenser->stage != 1) continue;
                dispenser->stage = 2;
                dispenser->auxValue = 1.0f;
                // The direction points away from the wheel: -1 for a dispenser on its left, 1 on
                // its right or at the same x.
                dispenser->counterA = dispenser->x < x ? -1 : 1;
            }
            break;
        }
        case TYPE_WHEEL_POINTER:
            auxValue = 0.4f;
            break;
        case TYPE_PRIZE_DISPENSER:
            stage = 1;
            auxValue = 1.0f;
            break;
        default:
            break;
    }
    EntityActive* hp = holder;
    if (!hp) return;
    EntityActive& h = *hp;
    // A holder without input never counts as throwing by ducking, so it always uses the weapon
    // itself.
    const bool duckThrow = h.input && h.ducking;
    const float s = Side(*this);
    bool toThrow = false;

    switch (type) {
        case TYPE_MATTOCK:
            // The ground is required even for a throw: in the air the mattock can be neither swung
            // nor dropped this way.
            if (cooldown > 0 || !h.onGround) return;
            if (duckThrow) {
                toThrow = true;
            } else {
                Swing(h, *this);
                SetFrame(58);
            }
            break;
        case TYPE_MACHETE:
            if (cooldown > 0) return;
            if (duckThrow) {
                toThrow = true;
            } else {
                Swing(h, *this);
                // Raised behind the holder at once.
                x = facingLeft ? h.x + 0.3f : h.x - 0.3f;
                y = h.y + 0.3f;
            }
            break;
        case TYPE_SCEPTRE:
            if (cooldown > 0) return;
            if (duckThrow) {
                toThrow = true;
            } else {
                EntityActive* shot = items::Create(x + s * 0.8f, y, TYPE_HOMING_SHOT);
                Sound("homing2.wav");
                // Set before the shot is checked, so the sceptre has to wait even when no shot was
                // made.
                cooldown = 50;
                if (shot) {
                    shot->velocityX = h.velocityX + s * 0.08f;
                    if (shot->kind == KIND_ITEM) static_cast<EntityItem*>(shot)->cooldown = 20;
                    shot->value = 400;
                    shot->creditedPlayer = CreditOf(*this);
                    SpawnHomingFlash(shot->x, shot->y);
                }
            }
            break;
        case TYPE_BOOMERANG:
            // The boomerang has no use but the throw. It may touch things from now on and
            // remembers its thrower in partner, both set before Throw runs.
            touchesWhenHeld = 1;
            partner = &h;
            toThrow = true;
            break;
        case TYPE_CAMERA:
            if (cooldown > 0) return;
            if (duckThrow) {
                toThrow = true;
            } else {
                Sound("camera.wav");
                cooldown = 50;
                stage = 100;
                counterC = -1;
                // The flash is centred two tiles ahead of the camera, on the side the holder
                // faces.
                const float fx = h.facingLeft ? x - 2.0f : x + 2.0f;
                SpawnFlashAt(fx, y);
                CameraFlash(fx, y);
            }
            break;
        case TYPE_TELEPORTER:
            if (cooldown > 0) return;
            // Ducking alone is not enough here: the stick must also be held down past the
            // threshold. Otherwise the teleporter jumps.
            if (h.ducking && h.input && h.input->stickY < -kStickThreshold)
                toThrow = true;
            else
                TeleportJump(h);
            break;
        case TYPE_SHOTGUN:
            if (cooldown > 0) return;
            if (duckThrow) {
                toThrow = true;
                break;
            }
            // A climbing holder gets neither this lift nor the recoil below, so the shot does not
            // push it off its ladder or rope.
            if (!h.climbing) h.velocityY += 0.05f;
            GunKick(h);
            Sound("shotgun.wav");
            if (EntityActive* blast = items::Create(x + s * 0.75f, y + 0.1f, TYPE_SHOTGUN_BLAST))
                blast->facingLeft = facingLeft;
            SpawnItemThrowEffect(x + s * 0.75f, y + 0.1f);
            for (int i = 0; i < 6; ++i) {
                EntityActive* pellet = items::Create(x + s * 0.3f, y + 0.1f, TYPE_BULLET);
                // Speeds run from 0.2 to 0.4 forward and from -0.025 to 0.025 up or down; draws of
                // 10 and 10 give 0.3 and 0. Both numbers are drawn before the null check, so a
                // failed pellet uses up as many random numbers as a real one.
                const float vx = s * (0.2f + static_cast<float>(NextRandom() % 21u) * 0.01f);
                const float vy = static_cast<float>(NextRandom() % 21u) * 0.0025f - 0.025f;
                if (!pellet) continue;
                pellet->velocityX = vx + h.velocityX;
                pellet->velocityY = vy;
                pellet->creditedPlayer = CreditOf(*this);
                // Only a monster is recorded as the shooter; a player's pellets carry just the
                // credit.
                if (h.kind == KIND_MONSTER) pellet->shooter = &h;
            }
            if (!h.climbing) Recoil(h, *this, 0.2f);
            cooldown = 50;
            break;
        case TYPE_WEBGUN: {
            if (cooldown > 0) return;
            if (duckThrow) {
                toThrow = true;
                break;
            }
            if (!h.climbing) h.velocityY += 0.05f;
            GunKick(h);
            Sound("webshot.wav");
            if (!h.climbing) Recoil(h, *this, 0.15f);
            float vy = 0.02f;
            // Shots come in threes, counted by counterC: the first rises at 0.05 and the second at
            // 0.1, each with a wait of 10, then the third at 0.02 with a wait of 60, which starts
            // the count again.
            if (counterC == 0 || counterC == 1) {
                vy = counterC == 0 ? 0.05f : 0.1f;
                ++counterC;
                cooldown = 10;
            } else {
                cooldown = 60;
                counterC = 0;
            }
            if (EntityActive* shot = items::Create(x + s * 0.5f, y, TYPE_WEB_SHOT)) {
                shot->velocityX = s * 0.3f;
                shot->velocityY = vy;
            }
            break;
        }
        case TYPE_LASERGUN:
            if (cooldown > 0) return;
            if (duckThrow) {
                toThrow = true;
                break;
            }
            // Unlike the other guns, this one ends the climb first, so its lift and recoil apply
            // to every holder.
            h.climbing = 0;
            h.velocityY += 0.08f;
            GunKick(h);
            Sound("lasergun.wav");
            Recoil(h, *this, 0.6f);
            if (EntityActive* shot = items::Create(x + s * 0.5f, h.y, TYPE_LASER_SHOT)) {
                shot->facingLeft = facingLeft;
                shot->velocityX = s * 0.4f;
                shot->velocityY = 0.0f;
                shot->creditedPlayer = CreditOf(*this);
                // The row is cut to a whole number before it is scaled: fired at height 97.6, the
                // shot stores 9700.
                shot->counterA = static_cast<int32_t>(std::trunc(h.y)) * 100;
                shot->attachedTo = shot;
                AttachFrostEffect(shot);
                AttachFrostTrail(shot);
            }
            cooldown = 150;
            break;
        case TYPE_FREEZERAY:
            if (cooldown > 0) return;
            if (duckThrow) {
                toThrow = true;
                break;
            }
            if (!h.climbing) h.velocityY += 0.05f;
            GunKick(h);
            Sound("freezeray.wav");
            if (!h.climbing) Recoil(h, *this, 0.2f);
            if (EntityActive* shot = items::Create(x + s * 0.4f, h.y, TYPE_FREEZE_SHOT)) {
                shot->facingLeft = facingLeft;
                shot->velocityX = s * 0.25f;
                shot->velocityY = 0.0f;
                shot->creditedPlayer = CreditOf(*this);
                AttachFrostEffect(shot);
            }
            cooldown = 50;
            break;
        default:
            toThrow = true;
            break;
    }

    // Checked before the throw, so stick up with an openable item opens it and keeps it from being
    // thrown.
    if (h.input && h.input->stickY > kStickThreshold && openable) {
        OpenContainer();
        return;
    }
    // The action above may have changed who holds the item; it is thrown only if the same holder
    // still has it.
    if (!toThrow || holder != &h) return;
    bool straight = false;
    if (h.kind == KIND_PLAYER) {
        if (!h.ducking) h.SetAnimation(kThrowAnimation);
        const auto& player = static_cast<const EntityPlayer&>(h);
        straight = (player.record && player.record->pitchersMitt) || type == TYPE_BOOMERANG;
    } else if (h.kind == KIND_MONSTER) {
        straight = type == TYPE_BOOMERANG;
    }
    Throw(straight);
}

// Goes through the entity list and picks monsters, players and player ghosts that overlap a box
// around (fx, fy). Ghosts are stunned, players are jolted, and monsters answer by type.
void EntityItem::CameraFlash(float fx, float fy) {
    if (!gGame || !gGame->entityList) return;
    EntityList& list = *gGame->entityList;
    const int32_t credit = creditedPlayer;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (!e || e == this) continue;
        const bool monster = e->kind == KIND_MONSTER;
        const bool player = e->kind == KIND_PLAYER;
        const bool ghost = e->kind == KIND_ITEM && e->type == TYPE_PLAYER_GHOST;
        // This filter also guards the cast below: past it, only the three active kinds are left.
        if (!monster && !player && !ghost) continue;
        auto& a = static_cast<EntityActive&>(*e);
        if (!a.OverlapsRect(fx, fy, 3.0f, 2.0f)) continue;
        SpawnFrostPuff(a.x, a.y - 0.25f);
        if (ghost) {
            a.stunned = 1;
            a.stunTimer = kFlashStun;
            continue;
        }
        if (player) {
            a.climbing = 0;
            if (a.hanging) {
                a.hanging = 0;
                // A hanging player is shaken loose with a small push against the camera's facing;
                // one who is not hanging gets no push.
                a.TakeDamage(0, 50, 0, facingLeft ? 0.02f : -0.02f, 0.0f);
            } else {
                a.TakeDamage(0, 50, 0, 0.0f, 0.0f);
            }
            continue;
        }
        // The first match wins, so the order matters. A piranha dies when the dead are restless
        // and is merely stunned otherwise, and vampires and Vlad skip the body case to reach the
        // killing list further down.
        const int32_t t = a.type;
        if (t == TYPE_KINGYAMA) {
            // A flash in his eyes brings him out of the wall, or makes him reel.
            if (!a.physicsEnabled) {
                if (a.kind == KIND_MONSTER) static_cast<EntityMonster&>(a).StartKingYamaFaceoff();
            } else {
                items::ShakeCamera(50, 20);
                a.aiState = YAMA_HEAD_REEL;
                a.counterA = 75;
            }
        } else if (t == TYPE_GHOST) {
            a.aiState = GHOST_APPEARING;
            a.counterA = 100;
        } else if (a.isBody && t != TYPE_VAMPIRE && t != TYPE_VLAD) {
            a.creditedPlayer = credit;
            a.TakeDamage(0, kFlashStun, 0, 0.0f, 0.0f);
        } else if (t == TYPE_PIRANHA && gGame->restlessDead) {
            Kill(a, credit);
        } else if (In(t, {TYPE_SNAKE, TYPE_COBRA, TYPE_MAMMOTH, TYPE_CELL, TYPE_ALIENTANK, TYPE_ALIENQUEEN,
                          TYPE_ALIENLORD, TYPE_GIANTFROG, TYPE_PIRANHA, TYPE_JAWS})) {
            a.stunned = 1;
            a.stunTimer = kFlashStun;
        } else if (In(t, {TYPE_FROG, TYPE_FIREFROG, TYPE_MONKEY}) && !a.onGround) {
            a.velocityX *= 0.4f;
        } else if (t == TYPE_UFO) {
            // Only health and credit change here; unlike Kill, this does not call Die.
            a.hitPoints = 0;
            a.creditedPlayer = credit;
        } else if (In(t, {TYPE_BAT, TYPE_WORMBABY, TYPE_SKELETON, TYPE_MUMMY, TYPE_VAMPIRE, TYPE_VLAD,
                          TYPE_JIANGSHI, TYPE_IMP, TYPE_SUCCUBUS})) {
            Kill(a, credit);
        } else {
            // Whatever matched nothing above is put to rest for 75 steps, including frogs and
            // monkeys standing on the ground.
            a.SetAnimation(0);
            a.counterA = kFlashStun;
            a.aiState = MONSTER_REST;
            a.creditedPlayer = credit;
            if (a.hanging) {
                a.velocityY = 0.0f;
                a.hanging = 0;
                a.noGravity = 0;
                // Must come after the rest state set above, which it replaces.
                a.aiState = LEAPER_FALLEN;
            } else if (a.noGravity) {
                a.velocityX = a.velocityY = 0.0f;
                a.stunned = 1;
            }
        }
    }
}

// Frees the holder from its own carrier, picks a landing cell, clamps it to the level, kills what
// stands there and flashes at both ends. The holder keeps the teleporter.
void EntityItem::TeleportJump(EntityActive& h) {
    if (EntityActive* carrier = h.holder) {
        if (carrier->heldItem == &h) carrier->heldItem = nullptr;
        h.holder = nullptr;
    }
    Sound("teleport.wav");
    // Captures the holder by reference, so the same call flashes at the old place before the move
    // and at the new one after it.
    auto flash = [&h]() {
        if (EntityActive* f = items::Create(h.x, h.y, TYPE_TELEPORT_FLASH)) {
            f->facingLeft = h.facingLeft;
            SpawnTeleportFlash(f);
        }
    };
    flash();
    const int32_t stickX = h.input ? h.input->stickX : 0;
    const int32_t stickY = h.input ? h.input->stickY : 0;
    // Four to eight tiles.
    const float d = static_cast<float>(NextRandom() % 5u + 4u);
    float dir = stickX < -kStickThreshold ? -1.0f : stickX > kStickThreshold ? 1.0f : Side(h);
    float d2 = 0.0f;
    if (stickY > kStickThreshold) {
        d2 = static_cast<float>(NextRandom() % 5u + 4u);
        dir = 0.0f;
    } else if (stickY < -kStickThreshold && !h.onGround) {
        // Five to nine tiles down, and only in the air. The draw is made signed before 9 is taken
        // off, since an unsigned 0 - 9 would wrap to a huge number.
        d2 = static_cast<float>(static_cast<int32_t>(NextRandom() % 5u) - 9);
        dir = 0.0f;
    }
    const float tx = h.x + dir * d;
    const float ty = h.y + d2;
    Level* level = gGame ? gGame->level : nullptr;
    for (int k = 0; k < kTeleportTries; ++k) {
        const float ky = ty + static_cast<float>(k);
        // Takes the first row that is not solid, going up. With a target row of 90 it tries 90, 91
        // and 92, then accepts 93 without looking.
        if (k == kTeleportTries - 1 || !level || !level->IsSolidAt(tx, ky, true)) {
            // Rounds to the nearest cell centre: 12.4 becomes 12 and 12.6 becomes 13.
            h.x = std::floor(tx + 0.5f);
            h.y = std::floor(ky + 0.5f);
            break;
        }
    }
    if (gGame && gGame->state == STATE_DEATHMATCH) {
        h.x = std::clamp(h.x, 1.0f, 18.0f);
        h.y = std::clamp(h.y, 92.0f, 101.0f);
    } else {
        float rows = 38.0f;
        if (gGame && (gGame->lakeLevel || gGame->yetiCave)) rows = 46.0f;
        // Tested last, so 102 rows win over 46 when both apply. The lowest height is 104 less the
        // rows: 66, 58 or 2.
        if (gGame && (gGame->IsIceCaves() || gGame->wormLevel || gGame->levelNumber == 16)) rows = 102.0f;
        h.x = std::clamp(h.x, 2.0f, 44.0f);
        h.y = std::clamp(h.y, 104.0f - rows, 100.0f);
    }
    // Waits for the clamps, so that it strikes at the final landing place.
    if (gGame && gGame->entityList) gGame->entityList->KillAt(h.x, h.y, creditedPlayer);
    flash();
    FollowShopMusic(h);
}
