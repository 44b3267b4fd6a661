// The creatures that move by leaping at a player: the frog, the fire frog
// (a walking bomb once killed, unless liquid douses it), the giant frog that
// spits frogs, the hopping critters, the jiangshi, and three spiders: the one
// that drops from the ceiling, the hang spider that rises and sinks on its
// thread, and the giant spider that crawls under ceilings and spits webs.
#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "creatures/MonsterProbes.h"
#include "engine/AnimationTable.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"

using namespace monster_probes;

namespace {

// Limits ending in 2 are compared with TargetDistance2(), so they are squared: 64 is a reach of 8
// units, 49 of 7 and 36 of 6.
constexpr float kLeapReach2 = 64.0f;
constexpr float kFrogLeapX = 0.12f;
constexpr float kCritterLeapX = 0.08f;
constexpr float kCritterLeapY = 0.16f;
constexpr float kJiangshiLeapX = 0.04f;
constexpr float kJiangshiLeapY = 0.11f;
constexpr int32_t kCricketSheet = 405;
constexpr int32_t kAnimFallen = 3;
constexpr int32_t kAnimFuse = 9;
constexpr int32_t kAnimBlink = 1;
constexpr int32_t kAnimCrouch = 6;
constexpr int32_t kAnimRecover = 8;
constexpr int32_t kFrogGroup = 8;
// Values of counterD at which the burning frog gets new sparks. The counter runs down by one per
// step, so a fuse that starts below 150 misses the earlier bursts.
constexpr int32_t kFuseSparksAt[] = {150, 100, 50};
constexpr float kFuseFadeStart = 0.1f;
constexpr float kFuseFalloff = 1.5f;
constexpr float kGiantFrogNear2 = 36.0f;
constexpr int32_t kGiantFrogSpits = 5;
constexpr int32_t kGiantFrogAfterSpit = 200;
constexpr float kSpiderDrop2 = 49.0f;
constexpr float kSpiderDropX = 0.4f;
constexpr float kSpiderLeapX = 0.1f;
constexpr float kSpiderLeapY = 0.2f;
// Height grows upward, so the negative speed lowers the spider and kHangClimb raises it at a third
// of that pace.
constexpr float kHangSink = -0.12f;
constexpr float kHangBrake = 0.05f;
constexpr float kHangClimb = 0.04f;
constexpr int32_t kHangBottomWait = 20;
constexpr float kGiantSpiderDrop2 = 64.0f;
constexpr float kGiantSpiderDropX = 1.0f;
constexpr int32_t kGiantSpiderGrip = 10;  // hit points it needs to keep hanging
constexpr float kGiantSpiderCrawl = 0.04f;

bool IsLiquidTile(const Entity* tile) {
    return tile && (tile->type == TYPE_WATER || tile->type == TYPE_LAVA || tile->type == TYPE_ACID);
}

// The critters that hop by the leap cycle (the others of the family walk or swim).
bool IsHoppingCritter(int32_t type) {
    return type == TYPE_CRITTER_1059 || type == TYPE_CRITTER_1061 || type == TYPE_CRITTER_1067;
}

// The leap of each type that runs the shared cycle.
struct Leap {
    float vx, vy;
    const char* startSound;
};

// Rolls a fresh leap on each call, so call it once per take-off. vx is a magnitude without
// direction; LeapCycle passes it through FaceTarget. Spiders set their own speeds and enter the
// cycle after the take-off, so they have no case here.
Leap LeapOf(const EntityMonster& m) {
    static const char* const kFrogCroaks[] = {"frog1.wav", "frog2.wav", "frog3.wav"};
    switch (m.type) {
        case TYPE_JIANGSHI: {
            // The jiangshi's height speed is 0.11 or 0.22 and its sideways speed 0.04, 0.08 or
            // 0.12, drawn independently, so a high leap can still be a short one. It has no start
            // sound because AirborneSound supplies one.
            const float vy = kJiangshiLeapY * static_cast<float>(1 + (Draw() & 1u));
            const float vx = kJiangshiLeapX * static_cast<float>(1 + Draw() % 3u);
            return {vx, vy, nullptr};
        }
        case TYPE_CRITTER_1059:
        case TYPE_CRITTER_1061:
        case TYPE_CRITTER_1067: {
            const bool cricket = m.texture && m.texture->id == kCricketSheet;
            return {kCritterLeapX, kCritterLeapY, cricket ? "cricket.wav" : "frog_mini.wav"};
        }
        default: {
            const float vy = RandomRange(0.18f, 0.22f, 0.01f);
            return {kFrogLeapX, vy, kFrogCroaks[Draw() % 3u]};
        }
    }
}

// Sound for the moment the ground is left. Types that already sound at the start of the leap get
// null here, so one leap makes one sound.
const char* AirborneSound(int32_t type) {
    switch (type) {
        case TYPE_JIANGSHI:
            return "zombie_jump.wav";
        case TYPE_SPIDER:
        case TYPE_HANGSPIDER:
        case TYPE_GIANTSPIDER:
            return "spider_jump.wav";
        default:
            return nullptr;
    }
}

// The spider's life off its thread: falling, waiting and leaping at the target.
void SpiderOnFoot(EntityMonster& m) {
    // A spider let out of a pot is dazed for a while. It leaps on through the
    // daze, but once the daze is over it is no longer a stunned body that
    // hurts every creature it leaps into.
    if (m.stunned && m.hitPoints > 0) {
        // The timer is tested again after the decrement, so a count of 1 ends the daze in this
        // very step. A body without hit points does not get here and stays stunned.
        if (m.stunTimer > 0) --m.stunTimer;
        if (m.stunTimer <= 0) m.stunned = 0;
    }
    // The pause set by Drop is not counted during the fall. It starts to run in the rest state, so
    // the spider waits its full length after landing.
    if (m.aiState == LEAPER_FALLEN) {
        m.SetAnimation(kAnimFallen);
        if (m.onGround) {
            m.aiState = LEAPER_REST;
            m.velocityX = 0.0f;
        }
    } else if (m.aiState == LEAPER_REST) {
        m.SetAnimation(kAnimWalk);
        // If the floor vanishes under a resting spider, it goes back to falling and keeps what is
        // left of its wait.
        if (!m.onGround) {
            m.aiState = LEAPER_FALLEN;
            return;
        }
        m.velocityX = 0.0f;
        if (m.counterA > 0) --m.counterA;
        if (m.counterA == 0) {
            m.velocityY = kSpiderLeapY;
            m.aiState = LEAPER_TAKE_OFF;
            // Without a target the spider leaps to the right. The sound follows in LeapCycle, once
            // it is off the ground.
            m.velocityX = m.target && m.target->x < m.x ? -kSpiderLeapX : kSpiderLeapX;
        }
    } else {
        // Take-off and flight are shared with the other leapers. On landing LeapCycle sets
        // LEAPER_REST and a new pause, and the rest branch above takes over from there, so
        // LeapCycle's own rest branch with its reach test is not used by spiders on foot.
        m.LeapCycle();
    }
}

// Clearing hanging hands the next update to the code for life off the ceiling. It does not touch
// noGravity, so a spider that hangs with gravity switched off must restore it separately, as
// UpdateHangSpider does.
void Drop(EntityMonster& m) {
    m.aiState = LEAPER_FALLEN;
    m.hanging = 0;
    m.counterA = Pause();
}

}  // namespace

// Runs one state per call: rest, take-off, airborne, then rest again. It sets speeds and reads
// onGround but does not move the body. States other than these three pass through untouched, so
// callers can add their own around it.
void EntityMonster::LeapCycle() {
    if (aiState == LEAPER_REST) {
        SetAnimation(kAnimStand);
        if (!onGround) return;
        velocityX = 0.0f;
        // The pause runs on the ground only. Once it is 0 it stays 0, and the distance is tested
        // at each step, so the leap comes as soon as the target is within reach.
        if (counterA > 0) {
            --counterA;
        } else if (TargetDistance2() < kLeapReach2) {
            const Leap leap = LeapOf(*this);
            aiState = LEAPER_TAKE_OFF;
            velocityY = leap.vy;
            velocityX = FaceTarget(*this, leap.vx);
            if (leap.startSound) PlaySound(leap.startSound);
        }
    } else if (aiState == LEAPER_TAKE_OFF) {
        // This state waits for onGround to clear. Going straight to airborne would let a ground
        // flag left from before the leap count as a landing, which would zero the speed and cancel
        // the leap.
        SetAnimation(kAnimLeap);
        if (!onGround) {
            if (const char* sound = AirborneSound(type)) PlaySound(sound);
            // A stunned critter recovers by leaving the ground, not by a timer here.
            if (IsHoppingCritter(type)) stunned = 0;
            aiState = LEAPER_AIRBORNE;
        }
    } else if (aiState == LEAPER_AIRBORNE) {
        SetAnimation(kAnimLeap);
        if (onGround) {
            aiState = LEAPER_REST;
            velocityX = 0.0f;
            velocityY = 0.0f;
            counterA = Pause();
        }
    }
}

void EntityMonster::UpdateFrog() {
    LeapCycle();
}

void EntityMonster::UpdateHoppingCritter() {
    // While held, the critter has its speed cleared and its wait set back to 10 at each step, so
    // the wait cannot run out in the holder's hands.
    if (holder) {
        SetAnimation(kAnimStand);
        onGround = 0;
        velocityX = 0.0f;
        velocityY = 0.0f;
        counterA = 10;
        aiState = MONSTER_REST;
        return;
    }
    if (onGround) counterC = 0;
    LeapCycle();
}

void EntityMonster::UpdateJiangshi() {
    // Leaving early keeps aiState, counterA and the speeds as they are, so the cycle later resumes
    // where it stopped.
    if (InSubState(SUB_YAMA_SCENE)) return;
    LeapCycle();
}

// Three phases follow from hitPoints and counterD: alive it leaps, without hit points it burns
// while counterD lasts, and then it explodes. The liquid test at the end covers the first two
// phases, so a living fire frog can be turned into an ordinary one as well.
void EntityMonster::UpdateFireFrog() {
    // The charge sound belongs to the fuse animation. If anything else is shown, the loop must
    // stop or it would go on without a burning fuse.
    if (animation != kAnimFuse) StopChannel(loopChannel);
    if (hitPoints > 0) {
        LeapCycle();
    } else if (counterD > 0) {
        // The test comes before the decrement, so each listed value matches in a single step.
        for (int32_t at : kFuseSparksAt)
            if (counterD == at) AttachFuseSparks(this);
        SetAnimation(kAnimFuse);
        --counterD;
        // A channel that has stopped playing is forgotten, so the next test starts the loop anew
        // and resets auxValue for the fade.
        if (loopChannel && !ChannelPlaying(loopChannel)) loopChannel = platform::Channel{};
        if (!loopChannel) {
            loopChannel = PlaySoundLooping(true, "frog_bomb_charge.wav");
            auxValue = kFuseFadeStart;
        } else {
            MixLoopChannel(*this, kFuseFalloff);
        }
    } else {
        // The blast takes its position, credit and type from the frog. The return below matters: a
        // frog exploding in liquid would otherwise go on to become an ordinary frog with 1 hit
        // point.
        if (gGame) CreateExplosion(*gGame, x, y, creditedPlayer, type);
        Die();
        StopChannel(loopChannel);
        return;
    }
    // Liquid puts the fuse out for good: it is an ordinary frog from now on.
    if (!IsLiquidTile(TileAt(x, y))) return;
    type = TYPE_FROG;
    stunTimer = 0;
    stunned = 0;
    counterA = 0;
    if (gGame && gGame->animationTable) animations = gGame->animationTable->Group(kFrogGroup);
    // The fuse pose is replaced by standing, while other poses are kept. animation is cleared
    // between reading and setting it, so that SetAnimation treats the pose as new and takes it
    // from the group just assigned.
    const int32_t shown = animation == kAnimFuse ? kAnimStand : animation;
    animation = kNoAnimation;
    SetAnimation(shown);
    // A frog doused while burning comes back to life with 1 hit point; one that was still alive
    // keeps what it had.
    if (hitPoints <= 0) hitPoints = 1;
    AttachFuseSparks(this);
    StopChannel(loopChannel);
}

// counterA times the blinking, counterB is the rest before the next action, and counterC counts
// the frogs spat so far.
void EntityMonster::UpdateGiantFrog() {
    if (UpdatePlainStun()) return;
    switch (aiState) {
        case LEAPER_REST:
            // Turning comes before everything else in this state, so neither blinking nor counterB
            // advances while the target is behind.
            if (TargetBehind(*this)) {
                aiState = GIANTFROG_TURN;
                return;
            }
            if (animation == kAnimStand) {
                if (counterA > 0) --counterA;
                if (counterA == 0) SetAnimation(kAnimBlink);
            } else if (IsAnimationDone(kAnimBlink)) {
                SetAnimation(kAnimStand);
                // Wait adds a random part to its base, so the eyes stay open for 20 to 50 steps.
                counterA = Wait(20, 31u);
            }
            if (counterB > 0) {
                --counterB;
                return;
            }
            if (TargetDistance2() < kGiantFrogNear2) {
                // While fewer than five frogs are out, spitting and leaping are equally likely.
                // Nothing in this method lowers counterC, so after the fifth spit each action is a
                // leap.
                if (counterC < kGiantFrogSpits && (Draw() & 1u) == 0) {
                    aiState = LEAPER_ACT;
                    ++counterC;
                } else {
                    aiState = GIANTFROG_CROUCH;
                }
            }
            break;
        case GIANTFROG_CROUCH:
            SetAnimation(kAnimCrouch);
            if (IsAnimationDone(kAnimCrouch)) {
                aiState = GIANTFROG_SPRING;
                velocityX = ByFacing(*this, 0.06f);
                // The speed is set as the crouch ends, and GIANTFROG_SPRING then waits for the
                // ground flag to clear, just as LEAPER_TAKE_OFF does in LeapCycle.
                velocityY = 0.16f;
            }
            break;
        case GIANTFROG_SPRING:
            SetAnimation(kAnimLeap);
            if (!onGround) aiState = LEAPER_AIRBORNE;
            break;
        case LEAPER_AIRBORNE:
            SetAnimation(kAnimLeap);
            if (onGround) {
                aiState = LEAPER_REST;
                SetAnimation(kAnimStand);
                velocityX = 0.0f;
                velocityY = 0.0f;
                counterB = Wait(100, 101u);
            }
            break;
        case LEAPER_ACT:
            // The animation doubles as an entry flag: this block runs on the first step of the
            // state, so each spit makes one sound and at most one frog.
            if (animation != kAnimAct) {
                SetAnimation(kAnimAct);
                PlaySound("sr_frogburp.wav");
                const float side = facingLeft ? -1.0f : 1.0f;
                if (EntityActive* frog = CreateActive(x + side * 0.5f, y, TYPE_FROG)) {
                    frog->facingLeft = facingLeft;
                    frog->velocityX = side * kFrogLeapX;
                    frog->velocityY = 0.07f;
                    // Starting airborne lets the new frog keep the speed given here; in the rest
                    // state its first grounded step would zero velocityX.
                    frog->aiState = LEAPER_AIRBORNE;
                }
            }
            if (IsAnimationDone(kAnimAct)) {
                aiState = LEAPER_REST;
                SetAnimation(kAnimStand);
                counterB = kGiantFrogAfterSpit;
            }
            break;
        case GIANTFROG_TURN:
            if (FinishTurn(*this)) {
                aiState = LEAPER_REST;
                SetAnimation(kAnimStand);
            }
            break;
        default:
            break;
    }
}

void EntityMonster::UpdateSpider() {
    if (hanging) {
        SetAnimation(kAnimHang);
        if (counterA > 0) --counterA;
        // A lost ceiling makes the spider fall at once, even during its wait. Prey counts only
        // after the wait, within 7 units, lower than the spider and less than 0.4 to either side.
        const bool ceiling = SolidAt(x, y + 1.0f);
        const bool prey = target && counterA == 0 && TargetDistance2() < kSpiderDrop2 && target->y < y &&
                          std::fabs(target->x - x) < kSpiderDropX;
        if (!ceiling || prey) Drop(*this);
        return;
    }
    SpiderOnFoot(*this);
}

void EntityMonster::UpdateHangSpider() {
    if (!hanging) {
        noGravity = 0;
        SpiderOnFoot(*this);
        return;
    }
    // The first hanging step stores the top of the thread. A position of exactly 0, 0 stands for
    // not stored yet. Both the sideways check and the end of the climb rely on it.
    if (auxX == 0.0f && auxY == 0.0f) {
        auxX = x;
        auxY = y;
    }
    SetAnimation(kAnimHang);
    if (std::fabs(x - auxX) > 0.001f) {
        // Knocked sideways off its thread.
        hanging = 0;
        // The thread holds the spider by noGravity, so the flag has to go together with hanging or
        // the spider would float.
        noGravity = 0;
        aiState = LEAPER_FALLEN;
        counterA = Pause();
        return;
    }
    const bool below = SolidAt(x, y - 0.6f);
    switch (aiState) {
        case LEAPER_REST:
            if (counterA > 0) --counterA;
            if (counterA == 0) {
                aiState = HANGSPIDER_SINK;
                velocityY = kHangSink;
                // It sinks at full speed for 10 to 40 steps before braking.
                counterA = Wait(10, 31u);
            }
            break;
        case HANGSPIDER_SINK:
            // Braking takes three steps: -0.12 becomes -0.07, then -0.02, then 0.03, which passes
            // the test below. Ground within 0.6 beneath ends the descent early, and the bottom
            // state then clears the speed.
            if (counterA > 0)
                --counterA;
            else
                velocityY += kHangBrake;
            if (below || velocityY >= 0.0f) {
                aiState = HANGSPIDER_BOTTOM;
                counterA = kHangBottomWait;
            }
            break;
        case HANGSPIDER_BOTTOM:
            velocityY = 0.0f;
            if (counterA > 0) --counterA;
            if (counterA == 0) aiState = HANGSPIDER_CLIMB;
            break;
        case HANGSPIDER_CLIMB:
            velocityY = kHangClimb;
            // The climb ends at the stored height, not after a number of steps, so sinks of
            // different length all return to the same top.
            if (y >= auxY) {
                aiState = LEAPER_REST;
                velocityY = 0.0f;
                counterA = Pause();
            }
            break;
        default:
            aiState = LEAPER_REST;
            break;
    }
}

void EntityMonster::UpdateGiantSpider() {
    // The wall probes lie 0.04 outside the hitbox. The overhead probes lie 0.4 above its top and
    // reach 0.4 past both sides, so a ceiling counts a little before the spider is under it and a
    // little after.
    const float xl = x - hitboxHalfWidth - 0.04f;
    const float xr = x + hitboxHalfWidth + 0.04f;
    const bool wallLeft = SolidAt(xl, y + 0.2f);
    const bool wallRight = SolidAt(xr, y + 0.2f);
    const float top = y + hitboxUp + 0.4f;
    const bool overhead = SolidAt(x - hitboxHalfWidth - 0.4f, top) || SolidAt(x, top) ||
                          SolidAt(x + hitboxHalfWidth + 0.4f, top);
    // While the timer runs the spider can do no harm and nothing else is updated. The step that
    // ends the stun goes on below with no wait left, so the spider may act at once.
    if (stunned) {
        harmless = 1;
        if (stunTimer > 0) --stunTimer;
        if (stunTimer > 0) return;
        harmless = 0;
        stunned = 0;
        aiState = LEAPER_REST;
        counterA = 0;
    }
    // A low ceiling overrides any other state on the ground, including a web shot in progress,
    // because there is no room to leap.
    if (overhead && onGround && aiState != GIANTSPIDER_CRAWL) {
        if (target) {
            // It heads for the target unless a wall is there. With the target to the left and a
            // wall on that side it goes right instead; if the right is the blocked side, it keeps
            // its facing.
            if (x > target->x && !wallLeft)
                facingLeft = 1;
            else if (!wallRight)
                facingLeft = 0;
        } else {
            facingLeft = (Draw() & 1u) ? 1 : 0;
        }
        aiState = GIANTSPIDER_CRAWL;
        // Walled in on both sides it cannot crawl, so it rests with no wait and chooses an action
        // in this same step.
        if (wallLeft && wallRight) {
            aiState = LEAPER_REST;
            counterA = 0;
        }
    }
    if (hanging) {
        SetAnimation(kAnimHang);
        if (counterA > 0) --counterA;
        // Besides a ceiling, holding on takes at least 10 hit points, so a spider hurt down to 9
        // falls whatever its wait or target.
        const bool grip = SolidAt(x, y + 1.0f) && hitPoints >= kGiantSpiderGrip;
        if (!grip) {
            velocityX = 0.0f;
            Drop(*this);
        } else if (target && counterA == 0 && TargetDistance2() < kGiantSpiderDrop2 && target->y < y &&
                   std::fabs(target->x - x) < kGiantSpiderDropX) {
            Drop(*this);
        }
        return;
    }
    switch (aiState) {
        case LEAPER_REST:
            SetAnimation(kAnimStand);
            if (!onGround) return;
            velocityX = 0.0f;
            if (counterA > 0) --counterA;
            if (counterA > 0) return;
            // One choice in four is a web shot, the others are leaps.
            if ((Draw() & 3u) == 0) {
                aiState = LEAPER_ACT;
            } else {
                aiState = LEAPER_TAKE_OFF;
                // For a target higher up the leap is strong, 0.2 to 0.25. Otherwise it ranges from
                // 0.05 to 0.25. The sideways speed is 0.025 to 0.15, to the right if there is no
                // target.
                const bool above = target && target->y > y;
                velocityY = above ? 0.025f * static_cast<float>(8 + Draw() % 3u)
                                  : 0.025f * static_cast<float>(2 + Draw() % 9u);
                const float speed = 0.025f * static_cast<float>(1 + Draw() % 6u);
                velocityX = target && target->x < x ? -speed : speed;
            }
            break;
        case GIANTSPIDER_CRAWL:
            SetAnimation(kAnimWalk);
            if (facingLeft) {
                if (wallLeft) facingLeft = 0;
            } else if (wallRight) {
                facingLeft = 1;
            }
            velocityX = ByFacing(*this, kGiantSpiderCrawl);
            // Once all three overhead probes are clear it stops and returns to the normal rest.
            if (!overhead) {
                aiState = LEAPER_REST;
                velocityX = 0.0f;
            }
            break;
        case LEAPER_TAKE_OFF:
        // LeapCycle is entered in these two states only, so its own choice of leap does not
        // replace the speeds set at rest.
        case LEAPER_AIRBORNE:
            LeapCycle();
            break;
        case LEAPER_FALLEN:
            SetAnimation(kAnimFallen);
            if (onGround) {
                aiState = LEAPER_REST;
                velocityX = 0.0f;
            }
            break;
        case LEAPER_ACT:
            SetAnimation(kAnimAct);
            // The web leaves when the animation ends, and the change to GIANTSPIDER_RECOVER makes
            // it a single shot even if the web could not be created.
            if (IsAnimationDone(kAnimAct)) {
                PlaySound("spidershot.wav");
                if (EntityActive* web = CreateActive(x, y + 1.0f, TYPE_WEB_SHOT)) {
                    web->shooterType = TYPE_GIANTSPIDER;
                    const float speed = 0.01f * static_cast<float>(8 + Draw() % 5u);
                    // The side is random and ignores the target: 0.08 to 0.12 either way, with
                    // 0.10 to 0.18 upward.
                    web->velocityX = (Draw() & 1u) == 0 ? speed : -speed;
                    web->velocityY = 0.01f * static_cast<float>(10 + Draw() % 9u);
                }
                aiState = GIANTSPIDER_RECOVER;
            }
            break;
        case GIANTSPIDER_RECOVER:
            SetAnimation(kAnimRecover);
            if (IsAnimationDone(kAnimRecover)) {
                aiState = LEAPER_REST;
                counterA = Pause();
            }
            break;
        default:
            aiState = LEAPER_REST;
            break;
    }
}
