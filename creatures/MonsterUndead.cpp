// The undead and infernal creatures: the skeleton that rises from a pile of
// bones, the mummy that vomits flies, the vampire (and Vlad) who sleeps as a
// bat, walks, leaps and flies, the magma man that climbs out of lava and
// burns out, and the devil that charges and smashes walls.
#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "creatures/MonsterProbes.h"
#include "game/EffectPresets.h"
#include "level/EntityFloor.h"
#include "level/RoomKind.h"

using namespace monster_probes;

namespace {

// Animation numbers belong to one creature's own set, so values repeat here: 2 is both the
// skeleton's rise and the magma man's landing, 3 both the collapse and the burning.
constexpr int32_t kAnimRise = 2;
constexpr int32_t kAnimCollapse = 3;
constexpr int32_t kAnimBurning = 3;
constexpr int32_t kAnimLanding = 2;
constexpr float kWalk = 0.04f;
// Constants ending in 2 are compared with TargetDistance2() and hold squared lengths: 16 means 4
// units, 36 means 6 and 64 means 8.
constexpr float kSkeletonRise2 = 16.0f;
constexpr int32_t kSummonedLife = 600;
constexpr float kMummyReach2 = 36.0f;
constexpr float kMummyRows = 3.0f;
constexpr int32_t kVomitSound = 36;
// Both ends are included, so counterB passes through eight values here and each of them tries to
// create one fly.
constexpr int32_t kFliesFrom = 40, kFliesTo = 47;
constexpr int32_t kDropsFrom = 40, kDropsTo = 45;
constexpr float kVampireWake2 = 36.0f;
constexpr float kVampireNear2 = 64.0f;
constexpr float kVampireLeap2 = 36.0f;
constexpr float kVampireWalk = 0.06f;
constexpr float kVampireRun = 0.08f;
constexpr float kVampireBatAbove = 3.0f;
constexpr int32_t kVampireFlight = 20;
constexpr int32_t kBatSlideFlip = 25;
constexpr int32_t kLedgeTurnBelow = 10;  // a walker turns at a ledge only late in its walk
constexpr float kLeapUp = 0.22f;
constexpr float kLeapX = 0.12f;
constexpr float kMagmaRise = 0.01f;
constexpr int32_t kMagmaSurfaceSteps = 100;
constexpr int32_t kMagmaLife = 500;
constexpr float kDevilCharge = 0.2f;
constexpr int32_t kDevilDaze = 200;

// The 5 and 6 in the names are the side distances probed, 0.5 and 0.6; blocked means a wall or a
// missing floor on that side.
struct Probe {
    bool wallLeft5, wallRight5, wallLeft6, wallRight6, groundLeft, groundRight, blockedLeft, blockedRight;
};

// Takes one snapshot before the state code runs, so later moves in the same step don't change it.
// The ground probes lie 0.6 to the side and 0.8 down, which finds a ledge before the body's middle
// has passed it.
Probe ProbeAround(const Entity& m) {
    Probe p{};
    p.wallLeft5 = SolidAt(m.x - 0.5f, m.y);
    p.wallRight5 = SolidAt(m.x + 0.5f, m.y);
    p.wallLeft6 = SolidAt(m.x - 0.6f, m.y);
    p.wallRight6 = SolidAt(m.x + 0.6f, m.y);
    p.groundLeft = GroundAt(m.x - 0.6f, m.y - 0.8f);
    p.groundRight = GroundAt(m.x + 0.6f, m.y - 0.8f);
    p.blockedLeft = p.wallLeft6 || !p.groundLeft;
    p.blockedRight = p.wallRight6 || !p.groundRight;
    return p;
}

bool InIntroScene() {
    return InSubState(SUB_OLMEC_SCENE) || InSubState(SUB_YAMA_SCENE);
}

// Boxed in between two blocks it settles on the grid: x snaps beside the left one.
void SnapBetweenWalls(EntityActive& m) {
    // With the left block at x 4 and the creature at 5.05, the probe at 4.45 finds the block and x
    // becomes 5.0. Without a tile there x stays as it is.
    if (Entity* wall = TileAt(m.x - 0.6f, m.y)) m.x = wall->x + 1.0f;
}

// The walk of the vampire and the devil: it turns at a wall, or at a ledge once
// its walk is nearly over.
void TurnOnWalk(EntityActive& m, const Probe& p) {
    if (m.facingLeft) {
        // With counterA at 25 a ledge is ignored and the creature walks off it; at 9 the same
        // ledge turns it round. A wall turns it whatever the count.
        if (p.wallLeft6 || (p.blockedLeft && m.counterA < kLedgeTurnBelow)) m.facingLeft = 0;
    } else if (p.wallRight6 || (p.blockedRight && m.counterA < kLedgeTurnBelow)) {
        m.facingLeft = 1;
    }
}

// A standing walker counts down and sets off.
void WaitThenWalk(EntityActive& m) {
    // A count of 1 drops to 0 and starts the walk in the same call, and a count already at 0
    // starts it at once, so counterA never goes negative here. The state changes even while
    // riding, which only withholds the speed.
    m.velocityX = 0.0f;
    if (m.counterA > 0) --m.counterA;
    if (m.counterA > 0) return;
    m.aiState = UNDEAD_WALK;
    if (!m.riding) m.velocityX = ByFacing(m, kWalk);
    m.counterA = Pause();
}

// A walker's walk counts down on the ground; at 0 it stands again.
void WalkCountdown(EntityActive& m) {
    // Steps in the air don't count, so a creature that walks off a ledge is still walking when it
    // lands.
    if (!m.onGround) return;
    if (m.counterA > 0) --m.counterA;
    if (m.counterA > 0) return;
    m.aiState = UNDEAD_STAND;
    m.counterA = Pause();
}

void LandFromLeap(EntityActive& m) {
    // Callers enter UNDEAD_AIRBORNE only after onGround has cleared. Entered earlier, this would
    // take the floor it is leaving for the landing and cancel the leap.
    if (!m.onGround) return;
    m.aiState = UNDEAD_STAND;
    m.velocityX = 0.0f;
    m.velocityY = 0.0f;
    m.counterA = Pause();
}

bool InVladColumn(const Entity& m) {
    Level* level = TheLevel();
    if (!level) return false;
    const int32_t kind = level->roomKinds[level->RoomIndexAt(m.x, m.y)];
    // The range test relies on the Vlad room kinds being consecutive values, with top lowest and
    // bottom highest.
    return kind >= ROOM_VLAD_TOP && kind <= ROOM_VLAD_BOTTOM;
}

}  // namespace

void EntityMonster::UpdateSkeleton() {
    if (InIntroScene()) return;
    if (counterA > 0) --counterA;
    // counterB advances only for a skeleton with castsLight set, which dies on its 600th counted
    // step, even if it is still a pile of bones. Others have no such limit.
    if (castsLight && ++counterB >= kSummonedLife) {
        Die();
        return;
    }
    const Probe p = ProbeAround(*this);
    // The turn comes before the state code, so the walk below already uses the new facing.
    if (facingLeft && p.wallLeft5)
        facingLeft = 0;
    else if (!facingLeft && p.wallRight5)
        facingLeft = 1;
    if (hitPoints <= 0) {
        velocityX = 0.0f;
        Die();
        return;
    }
    const bool boxedIn = p.wallLeft6 && p.wallRight6;
    switch (aiState) {
        case UNDEAD_STAND:
            // Bones are made harmless again on each standing step; rising or walking clears the
            // flag.
            harmless = 1;
            velocityX = 0.0f;
            SetAnimation(kAnimStand);
            break;
        case SKELETON_RISE:
            // Between two walls the rise stalls here, leaving the animation and flags untouched
            // until one side opens.
            if (boxedIn) return;
            // The flag left by the bones also marks the first step of the rise, so the sound plays
            // once per rise.
            if (harmless) {
                harmless = 0;
                PlaySound("skeleton_arise.wav");
            }
            velocityX = 0.0f;
            SetAnimation(kAnimRise);
            if (IsAnimationDone(kAnimRise)) {
                aiState = UNDEAD_WALK;
                SetAnimation(kAnimWalk);
                if (target) {
                    // Once up, it turns only if its back is to the target and there is no wall on
                    // the target's side; the wall check at the top would turn it straight back
                    // from such a wall.
                    if (x > target->x) {
                        if (!p.wallLeft5 && !facingLeft) aiState = UNDEAD_TURN;
                    } else if (!p.wallRight5 && facingLeft) {
                        aiState = UNDEAD_TURN;
                    }
                }
            }
            break;
        case UNDEAD_TURN:
            if (FinishTurn(*this)) {
                aiState = UNDEAD_WALK;
                SetAnimation(kAnimWalk);
            }
            break;
        case UNDEAD_WALK:
            harmless = 0;
            if (animation != kAnimCollapse) {
                SetAnimation(kAnimWalk);
                if (onGround) {
                    if (!riding) velocityX = ByFacing(*this, kWalk);
                } else if (facingLeft ? p.wallLeft5 : p.wallRight5) {
                    velocityX = 0.0f;
                }
            } else if (IsAnimationDone(kAnimCollapse)) {
                aiState = UNDEAD_STAND;
            }
            // Boxed in, it starts to fall apart. Later steps see the collapse animation, skip the
            // walk and, once it is done, go back to harmless bones.
            if (boxedIn) {
                velocityX = 0.0f;
                SetAnimation(kAnimCollapse);
            }
            break;
        default:
            break;
    }
    // Only a target level with the bones or below them, less than 4 units away, wakes them. Coming
    // after the switch, this can raise a skeleton on the very step its collapse ended.
    if (aiState == UNDEAD_STAND && target && TargetDistance2() < kSkeletonRise2 && target->y <= y)
        aiState = SKELETON_RISE;
}

void EntityMonster::UpdateMummy() {
    // A turn or a vomit under way is left to finish. A target 5 across and 2 up qualifies, since
    // 25 + 4 = 29 is under 36 and 2 is under 3 rows; one 4 across and 4 up fails on the rows.
    if (aiState != UNDEAD_TURN && aiState != UNDEAD_ACT && target && TargetDistance2() < kMummyReach2 &&
        std::fabs(target->y - y) < kMummyRows) {
        // A target at exactly the same x counts as not in front and leads to a turn.
        const bool inFront = facingLeft ? x > target->x : x < target->x;
        aiState = inFront ? UNDEAD_ACT : UNDEAD_TURN;
    }
    switch (aiState) {
        case UNDEAD_STAND:
            SetAnimation(kAnimStand);
            if (!onGround) return;
            velocityX = 0.0f;
            if (counterA > 0) {
                --counterA;
                return;
            }
            aiState = UNDEAD_WALK;
            velocityX = ByFacing(*this, kWalk);
            counterA = Pause();
            break;
        case UNDEAD_TURN:
            if (FinishTurn(*this)) {
                aiState = UNDEAD_STAND;
                SetAnimation(kAnimStand);
                counterA = Pause();
            }
            break;
        case UNDEAD_WALK: {
            SetAnimation(kAnimWalk);
            // The wall is probed just outside the hitbox at two heights, so a block at either
            // level turns the mummy. No ground is probed: it walks off ledges.
            const float side = facingLeft ? x - hitboxHalfWidth - 0.04f : x + hitboxHalfWidth + 0.04f;
            if (SolidAt(side, y + 0.5f) || SolidAt(side, y - 0.5f)) {
                aiState = UNDEAD_TURN;
                velocityX = 0.0f;
                return;
            }
            if (!riding) velocityX = ByFacing(*this, kWalk);
            if (!onGround) return;
            if (counterA > 0) {
                --counterA;
                return;
            }
            aiState = UNDEAD_STAND;
            counterA = Pause();
            break;
        }
        case UNDEAD_ACT: {
            // A different animation marks the first step of the act, and counterB then times the
            // whole vomit from 0.
            if (animation != kAnimAct) {
                counterB = 0;
                SetAnimation(kAnimAct);
            }
            velocityX = 0.0f;
            if (counterB == kVomitSound) PlaySound("vomitflies.wav");
            const float side = facingLeft ? -1.0f : 1.0f;
            if (counterB >= kFliesFrom && counterB <= kFliesTo) {
                const float fy =
                    y + 0.1f * static_cast<float>(Draw() % 3u) * static_cast<float>(RandomSign());
                if (EntityActive* fly = CreateActive(x + side * 0.6f, fy, TYPE_FLY)) {
                    fly->facingLeft = facingLeft;
                    fly->shooterType = TYPE_MUMMY;
                    // The sideways speed runs from 0.04 to 0.12, and the vertical one from -0.025
                    // to 0.015, so the swarm tends downwards.
                    fly->velocityX = 2.0f * side * (0.02f + 0.001f * static_cast<float>(Draw() % 41u));
                    fly->velocityY = 2.0f * (0.00025f * (static_cast<float>(Draw() % 81u) - 40.0f) - 0.0025f);
                }
            }
            ++counterB;
            // The count has already gone up here, so the first drop falls one step before the
            // first fly: counterB enters the step as 39 and is 40 by this test.
            if (counterB >= kDropsFrom && counterB <= kDropsTo) {
                const float dy =
                    y + 0.1f * static_cast<float>(Draw() % 3u) * static_cast<float>(RandomSign());
                SpawnBloodDrop(x + side * 0.6f, dy, side * RandomRange(0.04f, 0.06f, 0.001f),
                               RandomRange(0.0f, 0.04f, 0.001f));
            }
            if (IsAnimationDone(kAnimAct)) {
                aiState = UNDEAD_STAND;
                // Leaving the act's animation is what lets the next vomit reset counterB. Without
                // it a target still in reach would start an act whose count is already past the
                // flies.
                SetAnimation(kAnimStand);
            }
            break;
        }
        default:
            break;
    }
}

void EntityMonster::UpdateVampire() {
    if (hitPoints < 1) {
        Die();
        return;
    }
    if (stunned) {
        noGravity = 0;
        hanging = 0;
        // The hell boss's scene holds a stunned vampire: the stun neither counts down nor ends.
        const int32_t kept = stunTimer;
        const bool held = InSubState(SUB_YAMA_SCENE);
        // Raised before the call so that a timer on its last step can't run out inside
        // UpdateStunned(); the saved value goes back afterwards.
        if (held) ++stunTimer;
        UpdateStunned();
        if (held) stunTimer = kept;
        return;
    }
    if (hanging) {
        SetAnimation(kAnimHang);
        bool wakes = false;
        // When the block it hangs from is gone, it drops out of the bat's sleep straight into the
        // run, whose state turns gravity on.
        if (!SolidAt(x, y + 1.0f)) {
            aiState = UNDEAD_ACT;
            wakes = true;
        } else if (target && !InSubState(SUB_YAMA_SCENE) && TargetDistance2() < kVampireWake2 &&
                   target->y < y - 0.2f && (!InVladColumn(*this) || std::fabs(target->x - x) <= 1.0f)) {
            aiState = VAMPIRE_BAT;
            wakes = true;
        }
        if (wakes) {
            hanging = 0;
            PlaySound("batoneflap.wav");
        }
        return;
    }
    const Probe p = ProbeAround(*this);
    switch (aiState) {
        case VAMPIRE_BAT:
            SetAnimation(kAnimAct);
            if (target) {
                const float dx = target->x - x;
                const float dy = target->y - y;
                // The floor on the length keeps a bat exactly on its target from dividing by zero;
                // its velocity is then simply 0.
                const float length = std::fmax(std::sqrt(dx * dx + dy * dy), 0.0001f);
                velocityX = dx / length * walkSpeed;
                velocityY = dy / length * walkSpeed;
            }
            // Each axis is tried alone, sideways first, and the blocked speed is passed first to
            // the slide. Both slide counters restart once the way is clear on both axes.
            if (FindSolidOverlap(*this, velocityX, 0.0f))
                SlideAlongWall(velocityX, velocityY, counterC, counterB, kBatSlideFlip);
            else if (FindSolidOverlap(*this, 0.0f, velocityY))
                SlideAlongWall(velocityY, velocityX, counterC, counterB, kBatSlideFlip);
            else
                counterC = counterB = 0;
            FaceVelocity(*this);
            // After a take-off from the run, 20 steps must pass before a floor below can end the
            // flight; otherwise it would land where it started.
            if (counterA > 0)
                --counterA;
            else if (SolidAt(x, y - 1.0f))
                aiState = UNDEAD_STAND;
            if (riding) velocityX = velocityY = 0.0f;
            break;
        case UNDEAD_STAND:
            noGravity = 0;
            hanging = 0;
            SetAnimation(kAnimStand);
            if (onGround) WaitThenWalk(*this);
            // Checked after the wait, so a target within 8 units overrides a walk that has just
            // begun.
            if (target && TargetDistance2() < kVampireNear2) {
                FaceTarget(*this, 0.0f);
                aiState = UNDEAD_ACT;
            }
            break;
        case UNDEAD_WALK:
            SetAnimation(kAnimWalk);
            TurnOnWalk(*this, p);
            if (!riding) velocityX = ByFacing(*this, kVampireWalk);
            if (p.wallLeft6 && p.wallRight6) {
                velocityX = 0.0f;
                SnapBetweenWalls(*this);
            }
            WalkCountdown(*this);
            break;
        case UNDEAD_ACT:
            noGravity = 0;
            hanging = 0;
            SetAnimation(kAnimWalk);
            if (facingLeft && p.wallLeft6)
                facingLeft = 0;
            else if (!facingLeft && p.wallRight6)
                facingLeft = 1;
            if (!riding) velocityX = ByFacing(*this, kVampireRun);
            // Within 6 units the height decides. A target 4 across and 2 up gets a leap; one 4
            // across and 4 up is more than 3 above and is chased as a bat.
            if (target && TargetDistance2() < kVampireLeap2) {
                if (target->y - y > kVampireBatAbove) {
                    aiState = VAMPIRE_BAT;
                    noGravity = 1;
                    counterA = kVampireFlight;
                } else {
                    aiState = UNDEAD_TAKE_OFF;
                    velocityY = kLeapUp;
                    velocityX = FaceTarget(*this, kLeapX);
                }
            }
            break;
        case UNDEAD_TAKE_OFF:
            // The sound must come before SetAnimation(), because the old animation is what shows
            // that this is the first step.
            if (animation != kAnimLeap) PlaySound("zombie_jump.wav");
            SetAnimation(kAnimLeap);
            if (!onGround) aiState = UNDEAD_AIRBORNE;
            break;
        case UNDEAD_AIRBORNE:
            SetAnimation(kAnimLeap);
            LandFromLeap(*this);
            break;
        default:
            break;
    }
}

void EntityMonster::UpdateMagmaMan() {
    if (aiState == MAGMAMAN_IN_LAVA) {
        SetAnimation(kAnimBurning);
        // Lava is needed just below the middle throughout this phase; if it drains away the magma
        // man dies. Liquid 0.4 above means it is still submerged and keeps rising.
        if (!LiquidAt(x, y - 0.2f)) {
            Die();
            return;
        }
        if (LiquidAt(x, y + 0.4f)) {
            velocityY = kMagmaRise;
            return;
        }
        velocityY = 0.0f;
        // It waits at the surface and leaps out on the 100th step there. Its 500 steps of life
        // start only with that leap, so time in the lava costs nothing.
        if (++counterC < kMagmaSurfaceSteps) return;
        noGravity = 0;
        aiState = MAGMAMAN_HOP;
        counterB = kMagmaLife;
        // The draw gives 4 to 10 hundredths, so it leaps sideways at 0.04 to 0.10, to either side.
        const float speed = 0.01f * static_cast<float>(4 + Draw() % 7u);
        velocityX = (Draw() & 1u) ? speed : -speed;
        y += 0.25f;
        velocityY = 0.2f;
        return;
    }
    if (frozenTimer <= 0 && Draw() % 10u == 0) SpawnBubblePuff(x, y);
    if (aiState == MAGMAMAN_HOP) {
        if (!onGround) {
            SetAnimation(kAnimBurning);
            FaceVelocity(*this);
        } else {
            SetAnimation(kAnimLanding);
            if (IsAnimationDone(kAnimLanding)) {
                aiState = UNDEAD_STAND;
                counterA = Wait(100, 501u);
            }
        }
    }
    // Life runs down while it hops, lands and walks alike. The credit has to be cleared before
    // Die() is called.
    if (counterB < 1) {
        creditedPlayer = kNoPlayer;  // it burned out: nobody killed it
        Die();
        return;
    }
    --counterB;
    if (aiState != UNDEAD_STAND) return;
    // UNDEAD_STAND is the magma man's walk: it moves for counterA steps, turning at walls but not
    // at ledges, then hops forward.
    if (counterA > 0) {
        --counterA;
        const Probe p = ProbeAround(*this);
        if (facingLeft && p.wallLeft6)
            facingLeft = 0;
        else if (!facingLeft && p.wallRight6)
            facingLeft = 1;
        velocityX = ByFacing(*this, kWalk);
        SetAnimation(kAnimWalk);
        if (p.wallLeft6 && p.wallRight6) {
            velocityX = 0.0f;
            facingLeft = 0;
            SetAnimation(kAnimStand);
            SnapBetweenWalls(*this);
        }
        return;
    }
    velocityX = ByFacing(*this, 0.1f);
    velocityY = 0.2f;
    aiState = MAGMAMAN_HOP;
}

void EntityMonster::UpdateDevil() {
    if (InSubState(SUB_YAMA_SCENE)) return;
    // While this reports a stun, the states and the search for players are both skipped.
    if (UpdateStunned()) return;
    const Probe p = ProbeAround(*this);
    switch (aiState) {
        case UNDEAD_STAND:
            SetAnimation(kAnimStand);
            // A boxed-in devil doesn't set off walking, but the search for players below still
            // runs, so it can charge and smash its way out.
            if (p.wallLeft6 && p.wallRight6) {
                velocityX = 0.0f;
                SnapBetweenWalls(*this);
            } else if (onGround) {
                WaitThenWalk(*this);
            }
            break;
        case UNDEAD_WALK:
            SetAnimation(kAnimWalk);
            TurnOnWalk(*this, p);
            if (!riding) velocityX = ByFacing(*this, kWalk);
            if (p.wallLeft6 && p.wallRight6) {
                aiState = UNDEAD_STAND;
                velocityX = 0.0f;
                return;
            }
            WalkCountdown(*this);
            break;
        case UNDEAD_TAKE_OFF:
            SetAnimation(kAnimLeap);
            if (!onGround) aiState = UNDEAD_AIRBORNE;
            break;
        case UNDEAD_AIRBORNE:
            LandFromLeap(*this);
            break;
        case UNDEAD_ACT: {
            SetAnimation(kAnimAct);
            // The charge has no timer; in this function only a wall ahead ends it.
            if (!riding) velocityX = ByFacing(*this, kDevilCharge);
            const bool wallAhead = facingLeft ? p.wallLeft6 : p.wallRight6;
            if (wallAhead) {
                // The state is set back to standing now so that the devil resumes from there when
                // the daze ends. Meanwhile it bounces away from the wall, unless it is riding.
                stunned = 1;
                stunTimer = kDevilDaze;
                aiState = UNDEAD_STAND;
                if (!riding) {
                    velocityX = facingLeft ? 0.05f : -0.05f;
                    velocityY = 0.1f;
                }
                Entity* wall = TileAt(facingLeft ? x - 0.6f : x + 0.6f, y);
                // The kind test makes the cast to EntityFloor valid. Break() must come before
                // DestroyTile(), and the tile isn't used after that.
                if (wall && !wall->indestructible && wall->kind == KIND_FLOOR) {
                    static_cast<EntityFloor*>(wall)->Break();
                    if (Level* level = TheLevel()) level->DestroyTile(wall);
                    PlaySound("boulderhit.wav");
                }
            } else if (onGround && !(facingLeft ? p.groundLeft : p.groundRight) && !riding) {
                velocityY = 0.1f;
            }
            break;
        }
        default:
            break;
    }
    // Only a devil standing or walking on the ground looks for players, so a charge or leap isn't
    // started again midway.
    if (hitPoints <= 0 || stunned || !onGround || (aiState != UNDEAD_STAND && aiState != UNDEAD_WALK) ||
        !gGame)
        return;
    bool ahead = false, above = false;
    for (int i = 0; i < kMaxPlayers; ++i) {
        const EntityPlayer* player = gGame->players[i];
        if (!player) continue;
        if (SeesAhead(*this, *player)) {
            ahead = true;
            // With several players in sight the last one found gets the credit, which makes
            // SetGoingByAPlayer() hold for the devil.
            creditedPlayer = i;
        }
        if (SeesAbove(*this, *player)) {
            above = true;
            creditedPlayer = i;
        }
    }
    if (ahead) {
        PlaySound("demon.wav");
        aiState = UNDEAD_ACT;
    }
    // Coming second, this wins over a charge: with one player ahead and another above, the cry
    // sounds but the devil leaps straight up.
    if (above) {
        aiState = UNDEAD_TAKE_OFF;
        velocityY = kLeapUp;
        velocityX = 0.0f;
    }
}
