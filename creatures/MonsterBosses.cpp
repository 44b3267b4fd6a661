// The guardians with fixed attack patterns: Anubis, who hovers in the temple
// and casts homing shots, and Anubis II, whom the book of the dead calls up,
// who drifts through walls and raises red skeletons; the alien lord who casts
// from where he stands, the alien queen who marks the player's spot with blast
// charges, and her eye that watches the player; the yeti king who roars a gust
// and shakes the ice loose; horsehead and oxface, the hell guards who pace,
// jump gaps and throw lit bombs; and the mothership's ceiling turret.
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/MonsterProbes.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"

using namespace monster_probes;

namespace {

constexpr int32_t kAnimCast = 17;
// Thresholds ending in 2 are compared directly with TargetDistance2(), so a change here must be
// made in that function's unit.
constexpr float kCastReach2 = 64.0f;  // a player this close is cast at
constexpr int32_t kCastPause = 50;
constexpr int32_t kShotLife = 400;
constexpr int32_t kShotSeekDelay = 20;
constexpr float kShotSize = 10.0f;
constexpr float kShotDrift = -0.02f;
constexpr float kAnubisNear2 = 16.0f;
// With kAnubisNear2 and kCastReach2 this splits Anubis's distances into bands: below 16 he weaves,
// above 64 and below 121 he steers toward the target, and elsewhere he keeps the velocity he had.
// Anubis II steers at any distance from 16 up.
constexpr float kAnubisFar2 = 121.0f;
// Added once per step to alpha and to the tint, so a full fade from 0 to 1 takes about 50 steps.
constexpr float kFadeStep = 0.02f;
constexpr float kAnubisIIDepth = 12.5f;
constexpr float kAnubisIISpeed = 0.03f;

constexpr int32_t kLordPause = 100;
constexpr float kQueenReach2 = 144.0f;
constexpr int32_t kQueenCharge = 100;
constexpr int32_t kInnerMarkerFrame = 15;
constexpr int32_t kAnimEyeStunA = 9, kAnimEyeStunB = 10;

constexpr float kRoarReach2 = 36.0f;
constexpr int32_t kAnimRoar = 17;
constexpr int32_t kRoarSteps = 50;
constexpr int32_t kGustAt = 30;
constexpr float kGustSpeed = 0.35f;
// Parks counterA far from 0 once the blast has gone off. The roar state tests for counterA == 0 on
// each step, so leaving it at 0 would repeat the blast until the animation ends.
constexpr int32_t kBlastDone = 999999;
constexpr float kYetiKingWalk = 0.04f;
constexpr int32_t kTrapsSection = 5;
constexpr int32_t kTurretEntry = 108;

constexpr int32_t kAnimCrouch = 2, kAnimAir = 3, kAnimThrow = 8;
constexpr float kGuardThrowReach2 = 16.0f;

constexpr float kPi = 3.14159f;
constexpr float kTwoPi = 6.28318f;
// Turret angles count from 0 at straight down, growing toward the right, so the left side lies
// just under a full turn. The band between the two limits is out of the barrel's reach.
constexpr float kAimLimitLow = 1.25664f;   // 0.4 pi either side of straight down
constexpr float kAimLimitHigh = 5.02655f;  // 1.6 pi
constexpr float kTurretReach2 = 36.0f;
constexpr int32_t kTurretReload = 150;
constexpr float kLaserSpeed = 0.25f;

// A homing shot of an enemy: it drifts for 20 steps, then seeks a player.
EntityActive* EnemyHomingShot(const EntityMonster& caster, float x, float y, float cruise) {
    EntityActive* shot = CreateActive(x, y, TYPE_HOMING_SHOT);
    // Returns null when no shot could be made; a caller that reads the shot's position must test
    // for it first.
    if (!shot) return nullptr;
    shot->velocityX = kShotDrift;
    shot->shooterType = caster.type;
    shot->walkSpeed = cruise;
    shot->counterA = 1;
    shot->width = shot->height = kShotSize;
    shot->value = kShotLife;
    // The kind is tested before the downcast because cooldown is reached through EntityItem, and
    // CreateActive hands back the base type.
    if (shot->kind == KIND_ITEM) static_cast<EntityItem*>(shot)->cooldown = kShotSeekDelay;
    return shot;
}

// Player slots may be null and are skipped. Without a game nobody counts as standing there.
bool PlayerStandsAt(float x, float y) {
    if (!gGame) return false;
    for (const EntityPlayer* p : gGame->players)
        if (p && p->OverlapsPoint(x, y, 0.5f)) return true;
    return false;
}

// Anubis II's cast: red skeletons rise from the ground around him, one tile in
// three, never under a solid tile nor where a player stands.
void RaiseSkeletons(const EntityMonster& m) {
    Level* level = TheLevel();
    if (!level) return;
    const int32_t column0 = static_cast<int32_t>(std::floor(m.x));
    const int32_t row0 = static_cast<int32_t>(std::floor(m.y));
    // Seven columns by eight rows are searched. The row falls as his y grows, since grid rows run
    // against the y axis: at a floored y of 20 the rows are 80 to 87.
    for (int32_t column = column0 - 3; column <= column0 + 3; ++column) {
        // The column needs its own test. The index check below would accept column -1, which lands
        // on the last cell of the row before.
        if (column < 0 || column >= kGridColumns) continue;
        for (int32_t row = 100 - row0; row <= 107 - row0; ++row) {
            const int32_t index = row * kGridColumns + column;
            if (index < 0 || index >= kGridCells) continue;
            const Entity* tile = level->tiles[index];
            if (!tile || !(tile->isSolid || tile->isPlatform) || tile->indestructible) continue;
            // The draw comes after the cheap tile tests and before the space tests, so one random
            // number is used up per suitable tile. Moving it would change the sequence for
            // whatever draws next.
            if (Draw() % 3u != 0) continue;
            if (SolidAt(tile->x, tile->y + 1.0f) || PlayerStandsAt(tile->x, tile->y)) continue;
            EntityActive* skeleton = CreateActive(tile->x, tile->y + 1.0f, TYPE_SKELETON);
            SpawnSummonEffect(tile->x, tile->y + 0.75f);
            // The summoning effect above appears even when the skeleton could not be created; from
            // here on the pointer is needed.
            if (!skeleton) continue;
            skeleton->aiState = SKELETON_RISE;
            const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
            for (int c = 0; c < 4; ++c) skeleton->tint[c] = red[c];
            skeleton->castsLight = 1;
            skeleton->lightColor[0] = 0.15f;
            skeleton->lightColor[1] = 0.0f;
            skeleton->lightColor[2] = 0.0f;
            skeleton->lightRadius = 1.0f;
            if (gGame && gGame->entityList) gGame->entityList->AddLight(skeleton);
        }
    }
}

// The stun shared by the alien lord and queen: true while it still holds.
bool AlienStun(EntityActive& m) {
    if (!m.stunned) return false;
    m.velocityX = 0.0f;
    if (m.stunTimer > 0) {
        --m.stunTimer;
        return true;
    }
    m.stunned = 0;
    return false;
}

void Shake(int32_t steps, int32_t magnitude) {
    if (!gCamera) return;
    // Lengths add up while strengths take the larger value. A shake of 15 steps at 10 on top of 5
    // steps left at 20 gives 20 steps at 20.
    gCamera->shakeSteps += steps;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, magnitude);
}

// The yeti king's blast: the tiles in front of him are shaken; ice blocks with
// nothing under them fall, one in two.
void ShakeLooseTheIce(const EntityMonster& m) {
    Level* level = TheLevel();
    if (!level) return;
    const int32_t column0 = static_cast<int32_t>(std::floor(m.x));
    const int32_t row0 = static_cast<int32_t>(std::floor(m.y));
    // Seven columns, starting two tiles away from his own. With column0 at 20 he reaches 12 to 18
    // facing left and 22 to 28 facing right.
    const int32_t from = m.facingLeft ? column0 - 8 : column0 + 2;
    for (int32_t column = from; column <= from + 6; ++column) {
        if (column < 0 || column >= kGridColumns) continue;
        // Rising rows mean falling y, so a column is worked from the top down and a block is
        // tested while whatever lies beneath it is still in place.
        for (int32_t row = 92 - row0; row <= 102 - row0; ++row) {
            const int32_t index = row * kGridColumns + column;
            if (index < 0 || index >= kGridCells) continue;
            Entity* tile = level->tiles[index];
            if (!tile || !(tile->isSolid || tile->isPlatform) || tile->indestructible) continue;
            // The mark goes on each breakable solid or platform tile in the area, not just on ice;
            // the ice test comes after it.
            tile->destroyedByBlast = 1;
            if (tile->type != TYPE_ICE_BLOCK) continue;
            if (Draw() % 2u != 0 || SolidAt(tile->x, tile->y - 1.0f)) continue;
            // The falling piece is made before the tile is destroyed because it takes its position
            // from the tile. The tile goes even if no piece could be created.
            if (EntityActive* piece = CreateActive(tile->x, tile->y, TYPE_FALLING_ICE)) {
                piece->shooterType = TYPE_YETIKING;
                AttachFrostEffect(piece);
            }
            level->DestroyTile(tile);
            // The grid slot is cleared along with the tile, so that later scans of level->tiles do
            // not find a destroyed entity.
            level->tiles[index] = nullptr;
        }
    }
}

// Brings an angle into the range of one turn by adding or subtracting a single turn, so the input
// must be less than one turn outside it. For example, -0.5 becomes 5.78318.
float Wrap(float a) {
    if (a >= kTwoPi) return a - kTwoPi;
    if (a < 0.0f) return a + kTwoPi;
    return a;
}

}  // namespace

void EntityMonster::UpdateAnubis() {
    // Which of the two guardians this is depends on the game's flag, not on the entity's own type,
    // and it is read afresh on each step.
    const bool second = gGame && gGame->anubisPortalPending;
    if (counterC > 0) --counterC;
    if (second) {
        // He becomes solid and touchable on the step after the fade ends, because the step that
        // brings alpha to 1 still returns below.
        if (alpha >= 1.0f) {
            touchesOthers = 1;
            isSolid = 1;
            physicsEnabled = 1;
        }
        collidesWithLevel = 0;  // he drifts through walls
        depth = kAnubisIIDepth;
        walkSpeed = kAnubisIISpeed;
        // Red alone is tested for all three channels, so they are expected to brighten together.
        if (tint[0] < 1.0f)
            for (int c = 0; c < 3; ++c) tint[c] += kFadeStep;
        if (alpha < 1.0f) {
            alpha += kFadeStep;
            return;
        }
    }
    const float d2 = TargetDistance2();
    if (animation == kAnimCast) {
        // The cast takes effect when its animation has finished. Until then the method returns
        // here, leaving movement and state as they were.
        if (!IsAnimationDone(kAnimCast)) return;
        if (second) {
            PlaySound("anubisII_summons.wav");
            RaiseSkeletons(*this);
        } else {
            EnemyHomingShot(*this, x, y + 1.0f, 0.02f);
            PlaySound("homing1.wav");
        }
        SetAnimation(0);
        // The pause runs from the end of a cast. counterC is counted down at the top of the
        // method, before any of the early returns.
        counterC = kCastPause;
    } else if (counterC == 0 && d2 < kCastReach2) {
        SetAnimation(kAnimCast);
        return;
    }
    if (aiState == BOSS_IDLE) {
        aiState = ANUBIS_FLY;
        return;
    }
    if (aiState != ANUBIS_FLY) return;
    SetAnimation(0);
    if (target && d2 < kAnubisNear2) {
        // Weaving past the player: the aim flips from below to above him and back.
        const float aimY = counterB == 0 ? target->y - 0.5f : target->y + 0.5f;
        // counterB remembers which side he is heading for: 0 aims half a tile below the target, 1
        // half a tile above. It flips once he has passed that height, so he does not hover at one
        // level.
        if (counterB == 0 && y < target->y - 0.5f)
            counterB = 1;
        else if (counterB == 1 && y > target->y + 0.5f)
            counterB = 0;
        const float dx = target->x - x, dy = aimY - y;
        // The floor on the length avoids a division by zero when he is exactly at the aim point.
        // With dx 1.5, dy 2 and a speed of 0.03 the length is 2.5 and Anubis II moves by 0.018 and
        // 0.024.
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
        const float sign = second ? 1.0f : -1.0f;  // Anubis backs away, Anubis II closes in
        velocityX = sign * walkSpeed * dx / length;
        velocityY = sign * walkSpeed * dy / length;
        if (FindSolidOverlap(*this, velocityX, 0.0f))
            velocityX = 0.0f;
        else if (FindSolidOverlap(*this, 0.0f, velocityY))
            velocityY = 0.0f;
        // Liquid just beneath him turns a descent into a climb of the same speed.
        if (LiquidAt(x, y - 0.25f) && velocityY < 0.0f) velocityY = -velocityY;
    } else if (target && ((d2 > kCastReach2 && d2 < kAnubisFar2) || second)) {
        SteerTowardTarget();
    } else if (!target) {
        velocityX = velocityY = 0.0f;
    }
    FaceVelocity(*this);
    if (riding) velocityX = velocityY = 0.0f;
}

void EntityMonster::UpdateAlienLord() {
    if (AlienStun(*this)) return;
    if (aiState != ALIENLORD_CAST) {
        // Reaching 0 and casting fall on different steps, so with a target in range and no stun,
        // casts come 101 steps apart. Out of range the counter rests at 0 and he casts as soon as
        // a target comes close.
        if (counterA > 0)
            --counterA;
        else if (TargetDistance2() < kCastReach2)
            aiState = ALIENLORD_CAST;
    }
    if (aiState == ALIENLORD_CAST) {
        // The flash needs the shot's position, so it is skipped without one. The pause, the return
        // to idle and the sound follow either way, all within this same step.
        if (EntityActive* shot = EnemyHomingShot(*this, x, y, 0.06f)) SpawnHomingFlash(shot->x, shot->y);
        counterA = kLordPause;
        aiState = BOSS_IDLE;
        PlaySound("homing1.wav");
    }
    if (aiState == BOSS_IDLE) SetAnimation(0);
}

void EntityMonster::UpdateAlienQueen() {
    if (AlienStun(*this)) return;
    if (hitPoints <= 0) {
        SetAnimation(9);
        return;
    }
    SetAnimation(0);
    if (!target) {
        counterA = 0;
        return;
    }
    // The charge builds whenever there is a target, even one out of range. A player who steps into
    // range after more than 100 steps is therefore marked at once, while losing the target starts
    // the count over.
    ++counterA;
    if (TargetDistance2() < kQueenReach2 && counterA > kQueenCharge) {
        CreateActive(x, y + 1.0f, TYPE_QUEEN_PULSE);
        // Two charges go on the same spot, where the target is at this step; the first is set to
        // its own frame to tell it from the second.
        if (EntityActive* inner = CreateActive(target->x, target->y, TYPE_BLAST_CHARGE))
            inner->SetFrame(kInnerMarkerFrame);
        CreateActive(target->x, target->y, TYPE_BLAST_CHARGE);
        counterA = 0;
    }
}

void EntityMonster::UpdateAlienQueenEye() {
    if (stunned) {
        if (animation != kAnimEyeStunA && animation != kAnimEyeStunB) SetAnimation(kAnimEyeStunA);
        // A new animation starts from its first frame.
        if (IsAnimationDone(kAnimEyeStunA))
            SetAnimation(kAnimEyeStunB);
        else if (IsAnimationDone(kAnimEyeStunB))
            SetAnimation(kAnimEyeStunA);
        if (stunTimer > 0) {
            --stunTimer;
            return;
        }
        stunned = 0;
    }
    // Its pose is its animation: 0 ahead, 1 left, 2 right, 3..8 the turns.
    if (target) {
        // A target within two tiles to either side counts as ahead. Turns start from the resting
        // poses 0, 1 and 2 alone, so a turn under way is played out before the eye reacts again.
        if (std::fabs(target->x - x) < 2.0f) {
            if (animation == 1) SetAnimation(4);
            if (animation == 2) SetAnimation(6);
        } else if (target->x < x) {
            if (animation == 0) SetAnimation(3);
            if (animation == 2) SetAnimation(8);
        } else {
            if (animation == 0) SetAnimation(5);
            if (animation == 1) SetAnimation(7);
        }
    }
    if (animDone) {
        // Maps a finished turn to its resting pose. Looking left in pose 1 with the target now far
        // to the right, the eye plays 7 and settles in 2.
        static constexpr int32_t kSettlesIn[9] = {0, 1, 2, 1, 0, 2, 0, 2, 1};
        // The range test also keeps the stun animations 9 and 10 from indexing past the nine
        // entries.
        if (animation >= 3 && animation <= 8) animation = kSettlesIn[animation];
    }
}

namespace {

// No ground under a column down to the bottom of the grid.
bool OverTheOpenBottom(float x, float y) {
    // Probes go down one tile at a time: from y 3.5 they fall at 2.5, 1.5 and 0.5. Liquid counts
    // as a floor here.
    for (float below = y - 1.0f; below > 0.0f; below -= 1.0f)
        if (GroundAt(x, below) || LiquidAt(x, below)) return false;
    return true;
}

}  // namespace

void EntityMonster::UpdateYetiKing() {
    // Any state but the roar itself can be cut short. The target is read without a null test,
    // which rests on TargetDistance2() being under the reach only when there is a target.
    if (aiState != YETIKING_ROAR && TargetDistance2() < kRoarReach2) {
        facingLeft = x > target->x ? 1 : 0;
        aiState = YETIKING_ROAR;
    }
    switch (aiState) {
        case BOSS_IDLE:
            SetAnimation(0);
            if (!onGround) break;
            velocityX = 0.0f;
            // Counting down before testing lets the step that reaches 0 go on at once, so a pause
            // of 1 costs no idle step.
            if (counterA > 0) --counterA;
            if (counterA > 0) break;
            aiState = YETIKING_WALK;
            if (!riding) velocityX = ByFacing(*this, kYetiKingWalk);
            counterA = Pause();
            break;
        case YETIKING_WALK: {
            SetAnimation(1);
            // The probes sit 0.04 beyond the hitbox, as far as he walks in one step, and at two
            // heights so that a block at either one stops him.
            const float reach = hitboxHalfWidth + 0.04f;
            const bool wallLeft = SolidAt(x - reach, y + 0.5f) || SolidAt(x - reach, y - 0.5f);
            const bool wallRight = SolidAt(x + reach, y + 0.5f) || SolidAt(x + reach, y - 0.5f);
            // Waiting for the players, he turns back from a drop that would
            // take him out through the ice caves' open bottom.
            const bool dropAhead =
                onGround && WaitsForPlayers() && OverTheOpenBottom(x + ByFacing(*this, reach), y);
            // The else lets him turn at most once per step; with walls on both sides he would
            // otherwise turn straight back.
            if (facingLeft && (wallLeft || dropAhead))
                facingLeft = 0;
            else if (!facingLeft && (wallRight || dropAhead))
                facingLeft = 1;
            if (!riding) velocityX = ByFacing(*this, kYetiKingWalk);
            if (!onGround) break;
            if (counterA > 0) --counterA;
            if (counterA > 0) break;
            aiState = BOSS_IDLE;
            counterA = Pause();
            break;
        }
        case YETIKING_ROAR:
            // The animation doubles as the entry test: it differs from the roar just on the first
            // step, which sets up the counters and the sound.
            if (animation != kAnimRoar) {
                counterB = 0;
                counterA = kRoarSteps;
                SetAnimation(kAnimRoar);
                PlaySound("yeti_roar.wav");
            }
            if (counterA > 0) {
                // The setup step counts too, so the gust leaves on the 20th step of the roar and
                // the blast comes on the 50th, provided the animation lasts that long.
                if (--counterA == kGustAt) {
                    const float side = facingLeft ? -1.0f : 1.0f;
                    for (int i = 0; i < 3; ++i)
                        if (EntityActive* gust = CreateActive(
                                x + 0.5f * side, y - 0.2f - 0.2f * static_cast<float>(i), TYPE_GUST)) {
                            gust->facingLeft = facingLeft;
                            gust->velocityX = kGustSpeed * side;
                        }
                }
            }
            if (counterA == 0) {
                Shake(15, 10);
                ShakeLooseTheIce(*this);
                counterA = kBlastDone;
            }
            if (IsAnimationDone(kAnimRoar)) {
                aiState = BOSS_IDLE;
                // Leaving the roar animation is also what lets the next roar pass its entry test.
                // If the target is still near, that roar starts on the next step, whatever the
                // pause set below.
                SetAnimation(0);  // from its first frame
                counterA = kRoarSteps;
            }
            break;
        default:
            break;
    }
}

void EntityMonster::UpdateHorseheadOxface() {
    if (InSubState(SUB_YAMA_SCENE)) return;
    // Each gap is probed just outside the hitbox and 1.5 below the centre, where the floor he
    // would step onto next should be.
    const bool gapLeft = !SolidAt(x - hitboxHalfWidth - 0.04f, y - 1.5f);
    const bool gapRight = !SolidAt(x + hitboxHalfWidth + 0.04f, y - 1.5f);
    // counterB tells the two uses of the crouch apart: 0 is the gathering before a leap, 1 the
    // landing after it.
    auto jump = [this] {
        aiState = GUARD_CROUCH;
        counterB = 0;
        counterA = Pause();
    };
    switch (aiState) {
        case GUARD_STAND:
            SetAnimation(0);
            if (TargetBehind(*this)) {
                aiState = GUARD_TURN;
                velocityX = 0.0f;
                break;
            }
            if (!onGround) break;
            velocityX = 0.0f;
            if (counterA > 0) --counterA;
            if (counterA > 0) break;
            aiState = GUARD_WALK;
            velocityX = ByFacing(*this, 0.04f);
            counterA = Pause();
            break;
        case GUARD_TURN:
            SetAnimation(kAnimTurn);
            if (IsAnimationDone(kAnimTurn)) {
                TurnAbout(*this);
                aiState = GUARD_STAND;
                SetAnimation(0);
                counterA = Pause();
            }
            break;
        case GUARD_WALK:
            SetAnimation(1);
            // The gap test comes before the walking speed is set again, so at an edge he crouches
            // instead of taking another step.
            if (facingLeft ? gapLeft : gapRight) {
                jump();
                break;
            }
            if (!riding) velocityX = ByFacing(*this, 0.04f);
            if (!onGround) break;
            if (TargetDistance2() < kGuardThrowReach2) {
                // Close to the target he always breaks off the walk: half the time to throw,
                // otherwise to leap.
                if (Draw() % 2u == 0) {
                    aiState = GUARD_THROW;
                    PlaySound("throw_item.wav");
                } else {
                    jump();
                }
                break;
            }
            if (counterA > 0) --counterA;
            if (counterA > 0) break;
            aiState = GUARD_STAND;
            counterA = Pause();
            break;
        case GUARD_CROUCH:
            SetAnimation(kAnimCrouch);
            if (!IsAnimationDone(kAnimCrouch)) break;
            if (counterB == 1) {
                aiState = GUARD_STAND;
                counterA = Pause();
            } else {
                aiState = GUARD_AIR;
                PlaySound(type == TYPE_HORSEHEAD ? "horsehead.wav" : "oxface.wav");
                velocityY = 0.22f;
                // Three times the walking speed. The air state leaves it alone, so this one push
                // carries him across until he lands.
                velocityX = ByFacing(*this, 0.12f);
            }
            break;
        case GUARD_AIR:
            SetAnimation(kAnimAir);
            if (onGround) {
                aiState = GUARD_CROUCH;
                counterB = 1;
                velocityX = velocityY = 0.0f;
            }
            break;
        case GUARD_THROW:
            SetAnimation(kAnimThrow);
            if (IsAnimationDone(kAnimThrow)) {
                // The bomb leaves at the end of the throwing animation, 0.6 in front of him. He
                // moves on to the follow-through even if no bomb could be created.
                if (EntityActive* bomb = CreateActive(x + ByFacing(*this, 0.6f), y, TYPE_BOMB)) {
                    // The factory's bomb is already lit, as a thrown one is.
                    bomb->shooterType = type;
                    bomb->velocityX = ByFacing(*this, 0.1f);
                    bomb->velocityY = 0.05f;
                }
                aiState = GUARD_THROWN;
            }
            break;
        case GUARD_THROWN:
            SetAnimation(kAnimAct);
            if (IsAnimationDone(kAnimAct)) {
                aiState = GUARD_STAND;
                velocityX = 0.0f;
                // A fixed rest after a throw, where the other ways back to standing take theirs
                // from Pause().
                counterA = 100;
            }
            break;
        default:
            break;
    }
}

void EntityMonster::UpdateTurret() {
    facingLeft = 0;
    if (!SolidAt(x, y + 1.0f) && noGravity) hitPoints = 9;  // its ceiling is gone
    // Hit points of 9 or less mean the turret has come off its mount. Setting them to 8 keeps it
    // in this branch on later steps, so it does not go back to hanging.
    if (hitPoints <= 9) {
        angle = kPi;  // dropped, upside down
        noGravity = 0;
        physicsEnabled = 1;
        hitPoints = 8;
    }
    // Once dropped it works only while someone holds it; on the ground its reload is held at 0.
    if (!noGravity && !holder) {
        counterA = 0;
        return;
    }
    // With nobody in reach the reload starts over and aim stays 0, so a mounted barrel swings back
    // to straight down.
    EntityPlayer* aimed = TargetDistance2() <= kTurretReach2 ? target : nullptr;
    if (!aimed) counterA = 0;
    float aim = 0.0f;
    if (aimed) {
        const float dx = (aimed->x - x) * 100.0f, dy = (aimed->y - y) * 100.0f;
        const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
        const float ux = dx / length, uy = dy / length;
        // The quarter turn moves zero from the right to straight down. A target directly below
        // gives -1.57 + 1.57 = 0.
        aim = std::atan2(aimed->y - y - uy, aimed->x - x - ux) + 1.57f;
    }
    angle = Wrap(angle);
    aim = Wrap(aim);
    // A target level with it on the right gives 1.57, which is held at 1.25664; one level on the
    // left gives 4.71, which is raised to 5.02655.
    if (aim > kAimLimitLow && aim <= kPi)
        aim = kAimLimitLow;
    else if (aim > kPi && aim < kAimLimitHigh)
        aim = kAimLimitHigh;
    // The snap distance is wider than the 0.1 turning step, so the barrel settles instead of
    // swinging back and forth around the aim.
    if (std::fabs(angle - aim) <= 0.2f) {
        angle = aim;
    } else {
        const float diff = aim - angle;
        const float sign = diff < 0.0f ? -1.0f : 1.0f;
        // Turns the shorter way round. From 0.5 to 5.5 the difference is 5.0 but the other way is
        // 1.28, so the angle falls past 0 and is wrapped on the next step. Swinging between the
        // two limits likewise passes through straight down.
        angle += std::fabs(diff) <= std::fabs(kTwoPi - std::fabs(diff)) ? 0.1f * sign : -0.1f * sign;
    }
    // In someone's hands the barrel points level in the direction they face, replacing the angle
    // worked out above.
    if (holder) {
        facingLeft = holder->facingLeft;
        angle = holder->facingLeft ? -1.5708f : 1.5708f;
    }
    if (!aimed) return;
    if (gGame && gGame->userInterface) gGame->userInterface->UnlockJournalEntry(kTurretEntry, kTrapsSection);
    // The shot comes on the 151st step in a row with a target in reach, since losing it clears
    // counterA.
    if (++counterA <= kTurretReload) return;
    // A mounted turret fires just at a player below it. Otherwise counterA is not cleared, so the
    // shot goes off as soon as the player drops below.
    if (!holder && y > aimed->y) {
        if (EntityActive* laser = CreateActive(x, y, TYPE_TURRET_LASER)) {
            PlaySound("turretlaser.wav");
            // Takes the quarter turn off again for the usual angle: aim 0 gives a velocity of
            // about 0 and -0.25, straight down. The shot follows the limited aim, not the barrel,
            // which may still be turning.
            laser->velocityX = kLaserSpeed * std::cos(aim - 1.5708f);
            laser->velocityY = kLaserSpeed * std::sin(aim - 1.5708f);
            laser->x += laser->velocityX;
            laser->y += laser->velocityY;
            // The laser is moved on by one step and updated right away, so it acts within the step
            // that fires it.
            laser->Update();
        }
        counterA = 0;
    } else if (holder) {
        if (EntityActive* laser = CreateActive(x, y, TYPE_TURRET_LASER)) {
            PlaySound("turretlaser.wav");
            // A held turret ignores the aim and shoots level, yet it still needs a target in reach
            // to get this far.
            const float vx = holder->facingLeft ? -kLaserSpeed : kLaserSpeed;
            laser->velocityX = vx;
            laser->velocityY = 0.0f;
            laser->x += vx;
            laser->Update();
        }
        counterA = 0;
    }
}
