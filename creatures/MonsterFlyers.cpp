// The creatures that fly or float: the bat that sleeps under the ceiling,
// the imp that drops its load on players, the bees, the ghost, the UFO that
// bombs from above and drops an alien when shot down, the scorpion fly that
// loses its wings when stunned, and the drifting scarab.
#include <algorithm>
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/CollisionQueries.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"

namespace {

// Each update is called once per step, picks an animation and a velocity from aiState, and leaves
// the moving to other code. The creatures share their fields but not the meaning: counterA is
// mostly a pause, counterB and counterC are timers or flags by type, and loopChannel holds the
// current voice. Drift, SteerTowardTarget and the turn states recur, with a turn flipping
// facingLeft only once its animation is done. Changing a helper therefore touches several
// creatures at once.
constexpr float kDriftStep = 0.0005f;
// The distance limits are squares, to match TargetDistance2 without a root: 36 stands for 6 units
// and 64 for 8.
constexpr float kWakeDistance2 = 36.0f;
constexpr float kImpDropDistance2 = 64.0f;
constexpr float kUfoNear2 = 64.0f;
constexpr float kImpSpeed = 0.04f;
constexpr float kLevelFlight = 0.04f;
constexpr float kUfoSpeed = 0.02f;
constexpr int32_t kUfoShotCooldown = 60;
constexpr int32_t kUfoAimSteps = 30;
constexpr int32_t kUfoAlienAfter = 30;
constexpr int32_t kAnimHover = 0;
constexpr int32_t kAnimFly = 1;
constexpr int32_t kAnimEmerge = 2;
constexpr int32_t kAnimFlyFast = 3;
constexpr int32_t kAnimSleepWake = 6;
constexpr int32_t kAnimStunned = 9;
constexpr int32_t kAnimSleep = 12;
constexpr int32_t kAnimFiring = 17;
constexpr int32_t kAnimTurn = 20;
constexpr int32_t kAnimThroughDoor = 21;
constexpr int32_t kAnimAppear = 27;
constexpr int32_t kAnimAppearEnd = 28;

Level* TheLevel() {
    return gGame ? gGame->level : nullptr;
}

bool SolidAt(float x, float y) {
    Level* level = TheLevel();
    // Without a level nothing is solid, so a hanging bat would find its ceiling gone.
    return level && level->IsSolidAt(x, y, true);
}

bool InSubState(int32_t sub) {
    return gGame && gGame->subState == sub;
}

int32_t Pause() {
    // The result is 50 to 100 steps.
    return 50 + static_cast<int32_t>(NextRandom() % 51u);
}

// One step of drift toward rest on each axis.
void Drift(EntityActive& m) {
    for (float* v : {&m.velocityX, &m.velocityY}) {
        // Speeds below one step are cleared at once, and the second test clears what a step leaves
        // over: 0.0012 becomes 0.0007, then 0.0002, which is set to 0. The exact zero matters,
        // because the scarab and the scorpion fly compare with 0.0 to see that they have come to
        // rest.
        if (std::fabs(*v) < kDriftStep)
            *v = 0.0f;
        else
            *v += *v > 0.0f ? -kDriftStep : kDriftStep;
        if (std::fabs(*v) < kDriftStep) *v = 0.0f;
    }
}

// Velocity that points against the facing (moving right while facing left).
bool MovesAgainstFacing(const EntityActive& m) {
    // A creature at rest sideways never counts as moving against its facing, so it does not start
    // a turn.
    return (m.facingLeft && m.velocityX > 0.0f) || (!m.facingLeft && m.velocityX < 0.0f);
}

void FaceVelocity(EntityActive& m) {
    // At zero speed neither line applies and the old facing stays.
    if (m.velocityX < 0.0f) m.facingLeft = 1;
    if (m.velocityX > 0.0f) m.facingLeft = 0;
}

bool ChannelPlaying(const platform::Channel& c) {
    return c && c.IsPlaying();
}

void StopChannel(platform::Channel& c) {
    if (c) c.Stop();
    // The empty handle is what tells the updates that a new voice may start, so stopping alone
    // would not be enough.
    c = platform::Channel{};
}

// A looping voice that fades in and follows the camera (the ghost's).
void MixLoopChannel(EntityActive& m) {
    if (!m.loopChannel || !gGame || !gGame->soundSystem || !gCamera) return;
    // The larger of the two axis distances counts, so the sound fades over a square around the
    // camera and not a circle.
    const float d = std::max(std::fabs(m.x - gCamera->x), std::fabs(m.y - gCamera->y));
    // The volume falls in a straight line to nothing at 28 units. With auxValue at 0.8 and full
    // effects volume, a distance of 7 gives 0.8 * 21 / 28 = 0.6; beyond 28 the result is negative
    // and is clamped on the next line.
    const float volume = m.auxValue * gGame->soundSystem->sfxVolume * (28.0f - d) / 28.0f;
    m.loopChannel.SetVolume(std::max(volume, 0.0f));
    m.loopChannel.SetPan((m.x - gCamera->x) * 0.02f);
    // auxValue is the fade-in level: it gains 0.02 a step, so from 0 it takes about 40 steps to
    // reach 0.8.
    if (m.auxValue < 0.8f) m.auxValue += 0.02f;
}

EntityActive* CreateActive(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    // The cast is valid only for active entities, so floor and background results come back as
    // null, just like a failed creation.
    if (!e || e->kind == KIND_FLOOR || e->kind == KIND_BACKGROUND) return nullptr;
    return static_cast<EntityActive*>(e);
}

}  // namespace

void EntityMonster::UpdateBat() {
    if (InSubState(SUB_YAMA_SCENE)) return;
    if (hanging) {
        // A hanging bat sleeps for counterA steps, plays the waking animation once and then sleeps
        // again for 200 to 400 steps.
        if (counterA > 0) {
            SetAnimation(kAnimSleep);
            --counterA;
        } else {
            SetAnimation(kAnimSleepWake);
            if (IsAnimationDone(kAnimSleepWake)) counterA = 200 + static_cast<int32_t>(NextRandom() % 201u);
        }
        const bool ceilingGone = !SolidAt(x, y + 1.0f);
        // Only a target within 6 units and more than 0.2 below wakes it; one level with it or
        // above does not.
        const bool prey = target && TargetDistance2() < kWakeDistance2 && target->y < y - 0.2f;
        if (ceilingGone || prey) {
            if (!ceilingGone) counterB = 0;
            aiState = FLYER_CHASE;
            hanging = 0;
            PlaySound("batoneflap.wav");
        }
        return;
    }
    if (aiState == FLYER_IDLE) {
        SetAnimation(kAnimFly);
        // An idle bat waits out counterA and then gives chase, whether or not a target is near.
        if (counterA > 0)
            --counterA;
        else
            aiState = FLYER_CHASE;
    } else if (aiState == FLYER_CHASE) {
        SetAnimation(kAnimFly);
        // A player going through a door is not followed.
        if (target && target->animation == kAnimThroughDoor) {
            velocityX = 0.0f;
            velocityY = 0.0f;
        } else {
            SteerTowardTarget();
            FaceVelocity(*this);
        }
    }
}

void EntityMonster::UpdateImp() {
    // The flap sounds once per wing beat, on the beat's second frame.
    if ((animation == kAnimHover || animation == kAnimFly) && animations) {
        // The table holds the animation's first frame, so the beat is counted from there and fits
        // whichever of the two animations is running.
        const int32_t beat = animations[animation % kAnimationsPerEntity].firstFrame + 1;
        // The handle works as a latch: while it is held the sound is not started again on the same
        // frame, and leaving the frame lets it go. Dropping the handle does not stop the sound.
        if (!loopChannel && animFrame == beat)
            loopChannel = PlaySound("imp_flap.wav");
        else if (loopChannel && animFrame != beat)
            loopChannel = platform::Channel{};
    }
    if (aiState == IMP_EMERGE) {
        SetAnimation(kAnimEmerge);
        if (IsAnimationDone(kAnimEmerge)) aiState = FLYER_IDLE;
        return;
    }
    auto turning = [this] {
        // It returns true for as long as a turn is running, including the step that ends it, so
        // the caller leaves speed and animation alone. The facing flips only at the end, together
        // with a fresh pause.
        if (aiState != FLYER_TURN) return false;
        SetAnimation(kAnimTurn);
        if (IsAnimationDone(kAnimTurn)) {
            facingLeft = !facingLeft;
            aiState = FLYER_IDLE;
            SetAnimation(kAnimHover);
            counterA = Pause();
        }
        return true;
    };
    // Without a load the imp simply steers at its target; with one it patrols level between walls
    // until a player is underneath.
    if (!heldItem) {
        walkSpeed = kImpSpeed;
        SteerTowardTarget();
        if (turning()) return;
        SetAnimation(kAnimHover);
        if (MovesAgainstFacing(*this)) aiState = FLYER_TURN;
        return;
    }
    // Both the imp's own row and the one below are probed, so a wall in either row turns it.
    const bool wallLeft = SolidAt(x - 0.6f, y) || SolidAt(x - 0.6f, y - 1.0f);
    const bool wallRight = SolidAt(x + 0.6f, y) || SolidAt(x + 0.6f, y - 1.0f);
    // The empty branch is deliberate in its effect: a turning imp skips the patrol but still
    // reaches the drop test below, while an imp that has just met a wall returns before it.
    if (turning()) {
    } else if (wallLeft && wallRight) {
        SetAnimation(kAnimFly);
        velocityX = 0.0f;
    } else {
        SetAnimation(kAnimHover);
        if (facingLeft ? wallLeft : wallRight) {
            aiState = FLYER_TURN;
            velocityX = 0.0f;
            return;
        }
        if (!riding) velocityX = facingLeft ? -kLevelFlight : kLevelFlight;
    }
    if (InSubState(SUB_YAMA_SCENE) || !target) return;
    // The load falls when the target is nearer than 8 units, lower than the imp and less than 1
    // unit to either side.
    if (TargetDistance2() < kImpDropDistance2 && target->y < y && std::fabs(target->x - x) < 1.0f) {
        EntityActive* load = heldItem;
        // The load is marked as the imp's shot, then the link is cut at both ends. From the next
        // update the imp has empty hands and gives chase.
        load->shooterType = TYPE_IMP;
        load->holder = nullptr;
        heldItem = nullptr;
    }
}

void EntityMonster::UpdateBee() {
    SetAnimation(kAnimHover);
    if (riding) return;
    if (aiState == FLYER_IDLE) {
        Drift(*this);
        if (counterA > 0) {
            --counterA;
        } else {
            // A stunned bee recovers only when this count runs out; until then it returns below
            // and has no jitter.
            stunned = 0;
            if (target && TargetDistance2() < kWakeDistance2) {
                aiState = FLYER_CHASE;
            } else {
                // Each axis gets -1, 0 or 1 times walkSpeed, so one draw in nine leaves the bee
                // hovering. Drift wears the speed down until the next choice, 20 to 30 steps
                // later.
                velocityX = (static_cast<float>(NextRandom() % 3u) - 1.0f) * walkSpeed;
                velocityY = (static_cast<float>(NextRandom() % 3u) - 1.0f) * walkSpeed;
            }
            counterA = 20 + static_cast<int32_t>(NextRandom() % 11u);
        }
        if (stunned) return;
    } else if (aiState == FLYER_CHASE) {
        if (target) {
            SteerTowardTarget();
            FaceVelocity(*this);
        } else {
            aiState = FLYER_IDLE;
        }
    }
    // The buzz: a small jitter whose direction changes every fifth step.
    if (++counterC > 4) {
        counterC = 0;
        const float jx = static_cast<float>(NextRandom() % 201u) - 100.0f;
        const float jy = static_cast<float>(NextRandom() % 201u) - 100.0f;
        // The lower bound keeps a draw of 0 and 0 from dividing by zero; the jitter is then simply
        // nothing.
        const float length = std::fmax(std::sqrt(jx * jx + jy * jy), 0.0001f);
        // The direction is scaled to a fixed length, larger in a chase. A draw of 60 and -80 has
        // length 100 and gives 0.048 and -0.064 while chasing.
        const float scale = aiState == FLYER_CHASE ? 0.08f : 0.0025f;
        auxX = jx / length * scale;
        auxY = jy / length * scale;
    }
    velocityX += auxX;
    velocityY += auxY;
    // Liquid just below turns a falling bee upward at the same speed, after the jitter so that the
    // jitter cannot push it in.
    if (Level* level = TheLevel(); level && level->IsLiquidAt(x, y - 0.25f) && velocityY < 0.0f)
        velocityY = -velocityY;
    if (target) facingLeft = target->x < x;
    // A buzz that has ended gives up its handle here, so the lines below can pick a new one in the
    // same step.
    if (loopChannel && !ChannelPlaying(loopChannel)) loopChannel = platform::Channel{};
    if (pendingRemoval || hitPoints <= 0) {
        StopChannel(loopChannel);
    } else if (!loopChannel) {
        static const char* const kBuzz[] = {"bee.wav", "bee2.wav", "bee3.wav"};
        loopChannel = PlaySound(kBuzz[NextRandom() % 3u]);
    }
}

void EntityMonster::UpdateGhost() {
    if (InSubState(SUB_OLMEC_SCENE)) return;
    if (aiState == GHOST_APPEARING) {
        SetAnimation(kAnimAppear);
        velocityX = velocityY = 0.0f;
        // The ghost holds still while counterA runs, then goes on to the end of its appearance in
        // the same step.
        if (counterA > 0) {
            --counterA;
            return;
        }
        aiState = GHOST_APPEAR_END;
    }
    if (aiState == GHOST_APPEAR_END) {
        SetAnimation(kAnimAppearEnd);
        if (IsAnimationDone(kAnimAppearEnd)) aiState = FLYER_IDLE;
    } else if (aiState == FLYER_TURN) {
        SetAnimation(kAnimTurn);
        if (IsAnimationDone(kAnimTurn)) {
            aiState = FLYER_IDLE;
            SetAnimation(kAnimHover);
            // After a turn the ghost cannot start another for 50 steps with a target, so passing
            // back and forth over a player does not make it spin.
            counterA = 50;
            facingLeft = !facingLeft;
        }
    } else {
        SetAnimation(kAnimHover);
    }
    if (target) {
        // The speed changes by 0.001 a step, so the ghost swings wide before it comes back. At
        // full speed toward a target on its left, the second branch takes over and adds 0.001,
        // which keeps the speed wavering around the limit.
        if (x > target->x && velocityX > -walkSpeed)
            velocityX -= 0.001f;
        else if (velocityX < walkSpeed)
            velocityX += 0.001f;
        if (y > target->y && velocityY > -walkSpeed)
            velocityY -= 0.001f;
        else if (velocityY < walkSpeed)
            velocityY += 0.001f;
        if (counterA > 0)
            --counterA;
        else if (aiState != FLYER_TURN && MovesAgainstFacing(*this))
            aiState = FLYER_TURN;
    } else {
        // Wandering: up and down and to and fro within fixed bounds.
        if (velocityY <= 0.0f) {
            velocityY = -0.01f;
            // counterB swings between -11 and 11, so each leg lasts 22 steps of 0.01, or 0.22
            // units. Sideways, counterC swings between -51 and 51, which is 102 steps of 0.02, or
            // 2.04 units.
            if (--counterB < -10) velocityY = 0.01f;
        } else {
            velocityY = 0.01f;
            if (++counterB > 10) velocityY = -0.01f;
        }
        if (velocityX <= 0.0f) {
            velocityX = -0.02f;
            if (--counterC < -50) velocityX = 0.02f;
        } else {
            velocityX = 0.02f;
            if (++counterC > 50) velocityX = -0.02f;
        }
        if (MovesAgainstFacing(*this)) aiState = FLYER_TURN;
    }
    if (loopChannel && !ChannelPlaying(loopChannel)) StopChannel(loopChannel);
    // A loop started in the else branch is first mixed for volume and pan on the next step.
    if (loopChannel)
        MixLoopChannel(*this);
    else if (gGame && gGame->soundSystem)
        loopChannel = gGame->soundSystem->PlaySound("ghostloop.wav", x, y, true);
}

void EntityMonster::UpdateUfo() {
    if (aiState != UFO_SHOT_DOWN) {
        if (loopChannel && !ChannelPlaying(loopChannel)) StopChannel(loopChannel);
        if (!loopChannel) loopChannel = PlaySoundLooping(true, "ufo_loop.wav");
    } else if (loopChannel) {
        StopChannel(loopChannel);
    }
    // At zero hit points the UFO does not die yet but starts to fall. The test stands before the
    // aiming state, so a hit also cancels a shot being prepared.
    if (hitPoints <= 0 && aiState != UFO_SHOT_DOWN) {
        aiState = UFO_SHOT_DOWN;
        PlaySound("rubble_metal1.wav");
        counterB = 0;
        return;
    }
    if (aiState == UFO_AIMING) {
        // Aiming lasts 30 steps with the UFO held still. Then it fires from 0.7 below its centre
        // and attackTimer is loaded with the cooldown of 60.
        --attackTimer;
        velocityX = velocityY = 0.0f;
        if (attackTimer <= 0) {
            if (EntityActive* shot = CreateActive(x, y - 0.7f, TYPE_UFO_SHOT)) shot->shooterType = TYPE_UFO;
            PlaySound("ufo_shot.wav");
            aiState = FLYER_IDLE;
            attackTimer = kUfoShotCooldown;
        }
        return;
    }
    if (aiState == UFO_SHOT_DOWN) {
        ++counterB;
        noGravity = 0;
        // The equality lets the alien out once, on the 30th step of the fall. A UFO that lands
        // sooner dies without releasing one.
        if (counterB == kUfoAlienAfter) {
            if (EntityActive* alien = CreateActive(x, y + 0.25f, TYPE_ALIEN)) {
                alien->velocityY = 0.12f;
                alien->counterA = 1;
            }
            SetAnimation(kAnimFlyFast);
        }
        // Die finds no death sound for a UFO and makes an explosion instead.
        if (onGround) Die();
        return;
    }
    if (aiState != FLYER_IDLE) return;
    SetAnimation(kAnimFly);
    velocityX = 0.0f;
    const bool wallLeft = SolidAt(x - 0.6f, y);
    const bool wallRight = SolidAt(x + 0.6f, y);
    // A missing target counts as standing at x = 0.
    const float targetX = target ? target->x : 0.0f;
    if (facingLeft) {
        if (!riding) velocityX = -kUfoSpeed;
        --counterA;
        // counterA counts down while flying left and up while flying right. Without a wall the UFO
        // turns after 250 steps when the target is behind it and after 400 when it is ahead, so it
        // stays around the target.
        if (wallLeft || (counterA < -400 && targetX < x) || (counterA < -250 && targetX >= x)) {
            facingLeft = 0;
            counterA = 0;
        }
    } else {
        if (!riding) velocityX = kUfoSpeed;
        ++counterA;
        if (wallRight || (counterA > 400 && targetX > x) || (counterA > 250 && targetX <= x)) {
            facingLeft = 1;
            counterA = 0;
        }
    }
    if (!target || TargetDistance2() >= kUfoNear2) return;
    float vy = velocityY;
    // A target above sets counterB, and the UFO climbs until it is 3 units higher than the target.
    // Otherwise it keeps its height up to 6 units above and sinks beyond that: at y 10 over a
    // target at y 3 it goes down.
    if (target->y > y && counterB == 0) {
        counterB = 1;
        vy = kUfoSpeed;
    } else if (counterB == 1) {
        vy = kUfoSpeed;
        if (y - target->y >= 3.0f) counterB = 0;
    } else {
        vy = y - target->y <= 6.0f ? 0.0f : -kUfoSpeed;
    }
    if (!riding) velocityY = vy;
    // The cooldown runs only on steps with the target within 8 units, so it waits while nobody is
    // near.
    --attackTimer;
    if (std::fabs(x - target->x) <= 0.5f && attackTimer < 1 && target->y < y) {
        attackTimer = kUfoAimSteps;
        aiState = UFO_AIMING;
        SetAnimation(kAnimFiring);
    }
}

void EntityMonster::UpdateScorpionFly() {
    if (hitPoints < 1) {
        // The voice is stopped after the death as well, since this return skips the channel care
        // at the end.
        Die();
        StopChannel(loopChannel);
        return;
    }
    if (stunned) {
        SetAnimation(kAnimStunned);
        // Its wings are lost on the first stunned step it is not flung.
        if (!thrown && noGravity) {
            // Nothing in this update sets noGravity again, so from here on the creature takes the
            // walking and leaping paths.
            noGravity = 0;
            StopChannel(loopChannel);
        }
        if (onGround) {
            // Stun time passes only on the ground.
            if (stunTimer > 0) {
                --stunTimer;
            } else {
                stunned = 0;
                bounced = 0;
                aiState = FLYER_IDLE;
                counterA = Pause();
                if (holder) {
                    // Recovering frees it from a carrier. The carrier's hand is cleared only if it
                    // still holds this creature.
                    if (holder->heldItem == this) holder->heldItem = nullptr;
                    holder = nullptr;
                }
            }
        }
        return;
    }
    const bool flying = noGravity != 0;
    switch (aiState) {
        case SCORPIONFLY_CHASE_TURN:
            SetAnimation(kAnimTurn);
            if (IsAnimationDone(kAnimTurn)) {
                facingLeft = !facingLeft;
                aiState = FLYER_CHASE;
                SetAnimation(kAnimFlyFast);
            }
            return;
        case FLYER_CHASE:
            SetAnimation(kAnimFlyFast);
            SteerTowardTarget();
            if (MovesAgainstFacing(*this)) aiState = SCORPIONFLY_CHASE_TURN;
            break;
        case FLYER_IDLE:
            if (flying) {
                SetAnimation(kAnimFlyFast);
                Drift(*this);
                // The test for exact zero works because Drift ends on 0. Only then does the pause
                // run, and after it a new random push follows.
                if (velocityX == 0.0f && velocityY == 0.0f) {
                    if (counterA > 0) {
                        --counterA;
                    } else {
                        velocityX = RandomRange(-1.0f, 1.0f, 0.1f) * walkSpeed;
                        velocityY = RandomRange(-1.0f, 1.0f, 0.1f) * walkSpeed;
                        counterA = 20 + static_cast<int32_t>(NextRandom() % 11u);
                    }
                }
                if (MovesAgainstFacing(*this)) aiState = SCORPIONFLY_TURN;
            } else {
                SetAnimation(kAnimHover);
                if (onGround) {
                    velocityX = 0.0f;
                    if (counterA > 0) {
                        --counterA;
                    } else {
                        aiState = SCORPIONFLY_WALK;
                        velocityX = facingLeft ? -0.04f : 0.04f;
                        counterA = Pause();
                    }
                }
            }
            break;
        case SCORPIONFLY_WALK: {
            SetAnimation(kAnimFly);
            const float lx = x - hitboxHalfWidth - 0.1f;
            const float rx = x + hitboxHalfWidth + 0.1f;
            const bool wallLeft = SolidAt(lx, y);
            const bool wallRight = SolidAt(rx, y);
            // A side counts as blocked by a wall or by a missing floor 0.8 below the probe.
            const bool blockedLeft = wallLeft || !SolidAt(lx, y - 0.8f);
            const bool blockedRight = wallRight || !SolidAt(rx, y - 0.8f);
            if (onGround) {
                // A wall turns it at any time, a ledge only in the last 10 steps of the walk;
                // before that it walks over the edge.
                if (facingLeft && (wallLeft || (blockedLeft && counterA < 10)))
                    facingLeft = 0;
                else if (!facingLeft && (wallRight || (blockedRight && counterA < 10)))
                    facingLeft = 1;
            }
            if (!riding) velocityX = facingLeft ? -0.06f : 0.06f;
            if (wallLeft && wallRight) {
                facingLeft = 0;
                velocityX = 0.0f;
            }
            if (onGround) {
                if (counterA > 0) {
                    --counterA;
                } else {
                    aiState = FLYER_IDLE;
                    counterA = Pause();
                }
            }
            break;
        }
        case SCORPIONFLY_LEAP:
            SetAnimation(kAnimEmerge);
            // The leap state waits for the feet to leave the ground, because the airborne state
            // takes onGround as the landing.
            if (!onGround) {
                PlaySound("scorpion.wav");
                aiState = SCORPIONFLY_AIRBORNE;
            }
            break;
        case SCORPIONFLY_AIRBORNE:
            SetAnimation(kAnimEmerge);
            if (onGround) {
                aiState = FLYER_IDLE;
                velocityX = velocityY = 0.0f;
                // This is a rest of 10 grounded steps before the next leap; the sight test below
                // counts it down.
                counterB = 10;
            }
            break;
        case SCORPIONFLY_TURN:
            SetAnimation(kAnimTurn);
            if (IsAnimationDone(kAnimTurn)) {
                facingLeft = !facingLeft;
                aiState = FLYER_IDLE;
                SetAnimation(kAnimHover);
                counterA = Pause();
            }
            break;
        default:
            break;
    }
    // A running turn is left to finish, as a new state here would cut it off before the facing
    // flips.
    if (aiState != SCORPIONFLY_TURN && aiState != SCORPIONFLY_CHASE_TURN) {
        if (flying) {
            if (target && TargetDistance2() < kWakeDistance2) aiState = FLYER_CHASE;
        } else if (onGround) {
            bool spotted = false;
            if (gGame) {
                for (int i = 0; i < kMaxPlayers; ++i) {
                    const EntityPlayer* p = gGame->players[i];
                    if (!p) continue;
                    // Sight is tested by shifting its own box 0 to 5 units ahead, one at a time. A
                    // solid in the way ends the search for that player, so nobody is seen through
                    // a wall.
                    for (int j = 0; j <= 5; ++j) {
                        const float d = facingLeft ? -static_cast<float>(j) : static_cast<float>(j);
                        if (FindSolidOverlap(*this, d, 0.01f)) break;
                        if (OverlapsWithOffset(*p, *this, d, 0.0f)) {
                            creditedPlayer = i;
                            spotted = true;
                            break;
                        }
                    }
                }
            }
            if (counterB > 0) {
                --counterB;
            } else if (spotted) {
                // The leap goes 0.16 up and 0.18 forward, the way it faces and not toward a chosen
                // player.
                velocityY = 0.16f;
                aiState = SCORPIONFLY_LEAP;
                velocityX = facingLeft ? -0.18f : 0.18f;
            }
        }
    }
    // Only a winged one buzzes, and a sound that has ended is started again here.
    if (noGravity) {
        if (loopChannel && !ChannelPlaying(loopChannel)) StopChannel(loopChannel);
        if (!loopChannel) loopChannel = PlaySound("fly_loop.wav");
    }
}

void EntityMonster::UpdateScarab() {
    if (aiState != FLYER_IDLE) return;
    Drift(*this);
    // The scarab moves in separate pushes: each has to drift to a full stop, and then the pause
    // has to run out, before the next is chosen.
    if (velocityX != 0.0f || velocityY != 0.0f) return;
    if (counterA > 0) {
        --counterA;
        return;
    }
    if (target && TargetDistance2() < kWakeDistance2 && target->y < y - 0.2f) {
        // It flees a player below it.
        const float dx = target->x - x;
        const float dy = target->y - y;
        // The bound avoids a division by zero. A player 3 to the right and 4 below gives length 5,
        // so the scarab leaves at 0.6 of walkSpeed to the left and 0.8 upward.
        const float length = std::fmax(std::sqrt(dx * dx + dy * dy), 0.0001f);
        velocityX = -dx / length * walkSpeed;
        velocityY = -dy / length * walkSpeed;
    } else {
        velocityX = RandomRange(-1.0f, 1.0f, 0.1f) * walkSpeed;
        velocityY = RandomRange(-1.0f, 1.0f, 0.1f) * walkSpeed;
    }
    // The next pause is 20 to 30 steps and starts to count only once the scarab is at rest again.
    counterA = 20 + static_cast<int32_t>(NextRandom() % 11u);
}
