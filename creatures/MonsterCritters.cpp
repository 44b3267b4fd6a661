// Ground creatures that walk by simple timers: the small walking critters and
// the penguin (harmless animals a player may carry), the alien that hops about
// and opens its parachute after its saucer is shot, the alien tank that lobs
// bombs, and the mammoth that breathes freezing shots.
#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "creatures/MonsterProbes.h"
#include "game/EffectPresets.h"
#include "items/EntityItem.h"

using namespace monster_probes;

namespace {

// Runs one step of each walking creature, choosing behaviour by aiState and timing it with
// counterA, counterB and counterC. Critter, tank and mammoth share a cycle of walking, turning and
// acting: a blocked side leads to the turn state, and TurnBackToWalk leads back to walking. The
// penguin has its own chain of states, and the alien uses counters alone. Carried and stunned
// checks come first and end the step, and many timers advance only on the ground, so order and
// early returns decide how long each phase lasts.
constexpr float kCritterProbe = 0.3f;
constexpr float kCritterSpeed = 0.04f;
// A squared distance, so 16 stands for 4 units.
constexpr float kCritterNear2 = 16.0f;
constexpr int32_t kCarriedRestart = 10;  // the countdown a dropped critter starts again with
constexpr int32_t kAnimPenguinHop = 2;
constexpr int32_t kAnimPenguinSlide = 3;
constexpr int32_t kAnimRest = 17;
constexpr float kPenguinWaddle = 0.02f;
constexpr float kPenguinHopX = 0.06f;
constexpr float kPenguinHopY = 0.1f;
constexpr float kSlideDrag = 0.95f;
constexpr float kSlideStop = 0.01f;
constexpr float kAlienSpeed = 0.04f;
constexpr float kParachuteBelow = 0.15f;  // upward speed under which the parachute opens
constexpr int32_t kHopPauseFrom = 170;
constexpr int32_t kHopAt = 200;
constexpr float kHopSpeed = 0.2f;
constexpr float kTankSpeed = 0.04f;
constexpr float kTankNear2 = 16.0f;
constexpr float kTankRange2 = 36.0f;
constexpr float kTankReachBelow = 2.0f;
constexpr int32_t kTankCooldown = 150;
constexpr int32_t kTankAfterShot = 200;
constexpr float kMammothSpeed = 0.03f;
constexpr int32_t kBreathShotStep = 9;  // counterA before the step that breathes the shot
constexpr float kFreezeShotSpeed = 0.25f;

// A carried critter or penguin is held still and starts again afresh.
bool HoldStillWhileCarried(EntityMonster& m) {
    if (!m.holder) return false;
    m.SetAnimation(kAnimStand);
    m.onGround = 0;
    m.velocityX = 0.0f;
    m.velocityY = 0.0f;
    m.counterA = kCarriedRestart;
    m.aiState = MONSTER_REST;
    return true;
}

// Samples one point on either side at body height and one 0.8 below it. With x at 5 and a reach of
// 0.3 it looks at 4.7 and 5.3. The platforms flag chooses GroundAt over SolidAt for the lower
// points. A side is blocked by a wall or by missing ground, so a ledge stops a creature just as a
// wall does.
EntityMonster::Surroundings ProbeAt(const EntityMonster& m, float reach, bool platforms) {
    EntityMonster::Surroundings s;
    s.wallLeft = s.wallLeft6 = SolidAt(m.x - reach, m.y);
    s.wallRight = s.wallRight6 = SolidAt(m.x + reach, m.y);
    s.groundLeft = platforms ? GroundAt(m.x - reach, m.y - 0.8f) : SolidAt(m.x - reach, m.y - 0.8f);
    s.groundRight = platforms ? GroundAt(m.x + reach, m.y - 0.8f) : SolidAt(m.x + reach, m.y - 0.8f);
    s.blockedLeft = s.wallLeft || !s.groundLeft;
    s.blockedRight = s.wallRight || !s.groundRight;
    return s;
}

bool FacingBlocked(const Entity& m, const EntityMonster::Surroundings& s) {
    return m.facingLeft ? s.blockedLeft : s.blockedRight;
}

bool FacingWall(const Entity& m, const EntityMonster::Surroundings& s) {
    return m.facingLeft ? s.wallLeft : s.wallRight;
}

// A turn that ends in CRITTER_WALK with a fresh walk countdown.
void TurnBackToWalk(EntityMonster& m) {
    if (!FinishTurn(m)) return;
    m.aiState = CRITTER_WALK;
    m.SetAnimation(kAnimStand);
    m.counterA = Pause();
}

}  // namespace

// Walks until counterA runs out, plays the rest animation once, then walks again with a new
// countdown. The countdown runs only during unblocked steps on the ground; in the air or boxed in
// it stands still.
void EntityMonster::UpdateWalkingCritter() {
    if (HoldStillWhileCarried(*this)) return;
    if (onGround) counterC = 0;
    const Surroundings s = ProbeAt(*this, kCritterProbe, true);
    const bool near = TargetDistance2() < kCritterNear2;
    if (aiState == CRITTER_TURN) {
        TurnBackToWalk(*this);
    } else if (aiState == CRITTER_WALK) {
        if (onGround && s.blockedLeft && s.blockedRight) {
            SetAnimation(kAnimStand);
            velocityX = 0.0f;
            return;
        }
        SetAnimation(kAnimWalk);
        if (onGround) {
            if (FacingBlocked(*this, s)) {
                aiState = CRITTER_TURN;
                velocityX = 0.0f;
                return;
            }
            // A target within 4 units doubles the pace from 0.04 to 0.08.
            if (!riding) velocityX = ByFacing(*this, near ? 2.0f * kCritterSpeed : kCritterSpeed);
            if (counterA > 0) --counterA;
            if (counterA == 0) aiState = CRITTER_ACT;
        } else if (FacingWall(*this, s)) {
            velocityX = 0.0f;
        }
    } else if (aiState == CRITTER_ACT) {
        SetAnimation(kAnimRest);
        if (IsAnimationDone(kAnimRest)) {
            aiState = CRITTER_WALK;
            counterA = Wait(100, 301u);
        }
    }
}

// Goes from standing to waddling, hopping, airborne and sliding, then back to standing. The hop,
// airborne and slide states must still run off the ground, whereas a penguin that falls while
// standing or waddling just shows the hop animation with its timer frozen.
void EntityMonster::UpdatePenguin() {
    if (HoldStillWhileCarried(*this)) return;
    if (onGround) {
        counterC = 0;
    } else if (aiState != PENGUIN_HOP && aiState != PENGUIN_SLIDE && aiState != PENGUIN_AIRBORNE) {
        SetAnimation(kAnimPenguinHop);
        return;
    }
    switch (aiState) {
        case PENGUIN_STAND:
            SetAnimation(kAnimStand);
            // Hop and slide leave counterA at 0, so after a slide the penguin stands for a single
            // step before it waddles again.
            if (counterA > 0) --counterA;
            if (counterA == 0) {
                aiState = PENGUIN_WADDLE;
                counterA = Wait(100, 101u);
            }
            break;
        case PENGUIN_WADDLE: {
            SetAnimation(kAnimWalk);
            // Only walls are looked at, so a waddling penguin walks off ledges.
            const bool wallLeft = SolidAt(x - kCritterProbe, y);
            const bool wallRight = SolidAt(x + kCritterProbe, y);
            if (facingLeft && wallLeft)
                facingLeft = 0;
            else if (!facingLeft && wallRight)
                facingLeft = 1;
            velocityX = ByFacing(*this, kPenguinWaddle);
            if (wallLeft && wallRight) {
                facingLeft = 0;
                velocityX = 0.0f;
            }
            if (counterA > 0) --counterA;
            if (counterA == 0 && onGround) {
                aiState = PENGUIN_HOP;
                velocityX = ByFacing(*this, kPenguinHopX);
                velocityY = kPenguinHopY;
                PlaySound("penguin.wav");
            }
            break;
        }
        case PENGUIN_HOP:
            SetAnimation(kAnimPenguinHop);
            // The launch speed is set one step earlier, while onGround is still set, so this state
            // waits until the penguin has really left the ground. Moving on at once would let the
            // slide's drag act before take-off.
            if (!onGround) {
                stunned = 0;
                aiState = PENGUIN_AIRBORNE;
            }
            break;
        case PENGUIN_AIRBORNE:
            SetAnimation(kAnimPenguinHop);
            // Lasts one step whatever the height, so the slide animation already shows in flight.
            aiState = PENGUIN_SLIDE;
            break;
        case PENGUIN_SLIDE:
            SetAnimation(kAnimPenguinSlide);
            if (onGround) {
                // Drag applies on the ground only. From the hop speed of 0.06 it takes 35 steps to
                // fall below 0.01; the cut-off is needed because multiplying by 0.95 only creeps
                // towards zero.
                velocityX *= kSlideDrag;
                if (std::fabs(velocityX) < kSlideStop) {
                    velocityX = 0.0f;
                    aiState = PENGUIN_STAND;
                }
            }
            break;
        default:
            break;
    }
}

// Walks and turns at walls and ledges, while counterB paces its hops. counterA at 1 means a
// parachute is still to be opened.
void EntityMonster::UpdateAlien() {
    if (UpdatePlainStun()) return;
    const Surroundings s = ProbeCrawler();
    if (facingLeft && s.blockedLeft)
        facingLeft = 0;
    else if (!facingLeft && s.blockedRight)
        facingLeft = 1;
    // Waits until the upward speed has dropped below 0.15, then holds it at that value. Clearing
    // counterA first makes this happen once, even if no parachute could be created.
    if (counterA == 1 && velocityY < kParachuteBelow) {
        counterA = 0;
        // The kind is checked because partner belongs to EntityItem, and the cast is valid only
        // for items.
        if (EntityActive* chute = CreateActive(x, y, TYPE_PARACHUTE_OPEN); chute && chute->kind == KIND_ITEM)
            static_cast<EntityItem*>(chute)->partner = this;
        if (!riding) velocityY = kParachuteBelow;
    }
    if (!riding) velocityX = ByFacing(*this, kAlienSpeed);
    if (s.blockedLeft && s.blockedRight) {
        velocityX = 0.0f;
        facingLeft = s.wallLeft ? 0 : 1;
        SetAnimation(kAnimStand);
    } else {
        SetAnimation(kAnimWalk);
    }
    // Counts ground steps only: 170 walking, 30 standing still, then the hop, after which the
    // count restarts. This has to follow the walking code above, since it cancels the speed set
    // there. While riding, the count restarts without a hop.
    if (counterB >= kHopPauseFrom && counterB < kHopAt) {
        if (onGround) {
            velocityX = 0.0f;
            ++counterB;
        }
    } else if (counterB < kHopPauseFrom) {
        if (onGround) ++counterB;
    } else if (onGround) {
        if (!riding) {
            velocityY += kHopSpeed;
            PlaySound("alien_jump.wav");
        }
        counterB = 0;
    }
    // Flipping every airborne step keeps a falling alien from drifting sideways.
    if (!onGround) TurnAbout(*this);
}

// Patrols and, whenever it ends a step in the walk state, may lob a bomb. counterB is the reload
// time; counterA serves the walk and also the wait after a shot.
void EntityMonster::UpdateAlienTank() {
    if (UpdatePlainStun()) return;
    const Surroundings s = ProbeAt(*this, 0.6f, false);
    if (aiState == CRITTER_TURN) {
        TurnBackToWalk(*this);
    } else if (aiState == CRITTER_WALK) {
        if (onGround && s.blockedLeft && s.blockedRight) {
            SetAnimation(kAnimStand);
            velocityX = 0.0f;
            // A tank with no room to move still turns towards a target within 4 units behind it;
            // otherwise it goes on to the firing code and can shoot from where it stands.
            if (TargetDistance2() < kTankNear2 && TargetBehind(*this)) {
                aiState = CRITTER_TURN;
                return;
            }
        } else {
            SetAnimation(kAnimWalk);
            if (onGround) {
                if (FacingBlocked(*this, s)) {
                    aiState = CRITTER_TURN;
                    velocityX = 0.0f;
                    return;
                }
                if (counterA > 0) --counterA;
                if (counterA == 0) counterA = Pause();
                if (!riding) velocityX = ByFacing(*this, kTankSpeed);
            } else if (FacingWall(*this, s)) {
                velocityX = 0.0f;
            }
        }
    } else if (aiState == CRITTER_ACT) {
        // The shot leaves counterA as it was, so this wait lasts for whatever remained of the walk
        // countdown.
        if (counterA > 0) --counterA;
        if (counterA == 0) {
            counterA = kTankAfterShot;
            aiState = CRITTER_WALK;
        }
    }
    // The reload counts down only in the walk state, so its 150 steps begin once the wait after
    // the shot is over.
    if (aiState != CRITTER_WALK) return;
    if (counterB > 0) {
        --counterB;
        return;
    }
    // Fires only at a target in front, closer than 6 units and no more than 2 units below. The
    // null test must stay first, because the next one reads the target.
    if (!target || target->y < y - kTankReachBelow || TargetDistance2() >= kTankRange2 || TargetBehind(*this))
        return;
    const float side = facingLeft ? -1.0f : 1.0f;
    if (EntityActive* bomb = CreateActive(x + side * 0.6f, y + 0.1f, TYPE_BOMB)) {
        bomb->velocityX = side * 0.12f;
        bomb->velocityY = 0.08f;
        bomb->shooterType = TYPE_ALIENTANK;
    }
    // State and reload change even if no bomb could be created, which keeps the tank from trying
    // again on every step.
    aiState = CRITTER_ACT;
    counterB = kTankCooldown;
    PlaySound("tank.wav");
}

// Walks while counterA climbs to counterC, then breathes one shot and draws a new walk length for
// counterC.
void EntityMonster::UpdateMammoth() {
    if (UpdatePlainStun()) return;
    // The probe points lie 0.04 outside the hitbox, so they follow its width. Two heights are
    // tested for walls, so an obstacle at either level counts.
    const float xl = x - hitboxHalfWidth - 0.04f;
    const float xr = x + hitboxHalfWidth + 0.04f;
    const bool wallLeft = SolidAt(xl, y + 0.5f) || SolidAt(xl, y - 0.5f);
    const bool wallRight = SolidAt(xr, y + 0.5f) || SolidAt(xr, y - 0.5f);
    const bool blockedLeft = wallLeft || !SolidAt(xl, y - 1.5f);
    const bool blockedRight = wallRight || !SolidAt(xr, y - 1.5f);
    if (aiState == CRITTER_WALK) {
        SetAnimation(kAnimWalk);
        if (onGround && (facingLeft ? blockedLeft : blockedRight)) {
            aiState = CRITTER_TURN;
            velocityX = 0.0f;
            return;
        }
        if (!riding) velocityX = ByFacing(*this, kMammothSpeed);
        if (counterA < counterC) {
            ++counterA;
        } else {
            aiState = CRITTER_ACT;
            counterA = 0;
        }
    } else if (aiState == CRITTER_TURN) {
        TurnBackToWalk(*this);
    } else if (aiState == CRITTER_ACT) {
        SetAnimation(kAnimRest);
        // Read before the increment, so the shot comes on the tenth step of the act, when counterA
        // is 9, and only once per act.
        const bool breathes = counterA == kBreathShotStep;
        ++counterA;
        velocityX = 0.0f;
        if (breathes) {
            PlaySound("freezeray.wav");
            const float side = facingLeft ? -1.0f : 1.0f;
            if (EntityActive* shot = CreateActive(x + side * 0.8f, y - 0.25f, TYPE_FREEZE_SHOT)) {
                shot->facingLeft = facingLeft;
                shot->velocityX = side * kFreezeShotSpeed;
                shot->velocityY = 0.0f;
                AttachFrostEffect(shot);
            }
        }
        if (IsAnimationDone(kAnimRest)) {
            counterA = 0;
            aiState = CRITTER_WALK;
            counterC = Wait(80, 21u);
        }
    }
    // A walking mammoth never arrives here boxed in, because it has already returned to start its
    // turn. With a wall on the left it faces right, otherwise left.
    if (onGround && blockedLeft && blockedRight) {
        velocityX = 0.0f;
        facingLeft = wallLeft ? 0 : 1;
        SetAnimation(kAnimStand);
    }
}
