// King Yama, the last boss of the hell arena: a giant head set into the back
// wall and two hands resting on the arena floor. The hands play the staged
// introduction, then lunge, spew magma men and slam the floor together so
// that bones rain from the ceiling. The head watches while both hands live,
// summons imps once one is dead, and at the face-off leaves the wall, turns
// red, roams, rams the ceiling and spews magma men. The deaths of head and
// hands are in MonsterDeath.cpp, the eggplant change in MonsterTouch.cpp.
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/MonsterProbes.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"

using namespace monster_probes;

namespace {

// The arena is measured from where the level builder puts the parts: each
// hand rests on its home, the head's home is 0.85 above where it sits in the
// wall. In the arena as laid out, home is (19.8, 91.2) and (25.2, 91.2) for
// the hands and (22.5, 94) for the head; the offsets below are from there.
constexpr float kHeadSeatDrop = 0.85f;  // the head sits this far below its home
constexpr float kHandsApart = 5.4f;
constexpr float kIntroBonesLeft = -4.0f;  // the first intro bone, from the left hand's home
constexpr float kIntroBonesRight = 2.0f;  // ... from the right hand's home
constexpr float kSlamBonesUp = 8.0f;
constexpr float kArenaHalfWidth = 8.5f;     // the floor the head guards, from its home
constexpr float kLedgeBelowHome = 1.0f;     // a player this high outside it is rammed at
constexpr float kFloorBelowHome = 6.0f;     // a player this high inside it is chased
constexpr float kBoneRainAboveHome = 5.2f;  // just under the arena's ceiling
constexpr float kArrive = 0.05f;            // close enough to a point to be put on it

// The introduction's clock.
constexpr int32_t kIntroStart = 1;
constexpr int32_t kIntroRiseFrom = 200, kIntroRiseTo = 300;
constexpr int32_t kIntroFall = 301;
constexpr int32_t kIntroLanded = 302;
constexpr int32_t kIntroEnd = 360;
constexpr float kIntroIris = 2000.0f;
constexpr float kIntroCameraStep = 0.2f;

constexpr int32_t kMaxImps = 20;
constexpr int32_t kImpWait = 200;
constexpr float kHeadReach2 = 36.0f;  // the head acts only with a player this close

constexpr int32_t kAnimOpen = 2;   // mouth opening (spew wind-up, summons, break-out)
constexpr int32_t kAnimClose = 3;  // mouth closing
constexpr int32_t kAnimEggplant = 33;

constexpr float kBoneFall = -0.16f;
constexpr int32_t kMagmaLife = 500;

void Shake(int32_t steps, int32_t magnitude) {
    if (!gCamera) return;
    gCamera->shakeSteps += steps;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, magnitude);
}

void SlamSound() {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener("yama_slam.wav");
}

void Bone(float x, float y) {
    if (EntityActive* bone = CreateActive(x, y, TYPE_BONE)) bone->velocityY = kBoneFall;
}

// Three bones in a row around x, one apart.
void BoneRain(float x, float y) {
    for (float dx : {-1.0f, 0.0f, 1.0f}) Bone(x + dx, y);
}

EntityActive* MagmaMan(float x, float y) {
    EntityActive* m = CreateActive(x, y, TYPE_MAGMAMAN);
    if (!m) return nullptr;
    m->aiState = MAGMAMAN_HOP;
    m->counterB = kMagmaLife;
    return m;
}

// A hand's home (auxX, auxY) and the head's (auxX, auxY) are taken at their
// first step, before anything has moved them.
void KeepHome(EntityActive& m, float seatDrop) {
    if (m.auxX != 0.0f || m.auxY != 0.0f) return;
    m.auxX = m.x;
    m.auxY = m.y + seatDrop;
}

bool IsRightHand(const EntityActive& hand) {
    return hand.counterC == 1;
}

void Stop(EntityActive& m) {
    m.velocityX = 0.0f;
    m.velocityY = 0.0f;
}

// The end-check change of a hand that must give up: a spew closes its mouth,
// anything else flies home slowly.
void GiveUp(EntityActive& hand) {
    Stop(hand);
    if (hand.aiState == YAMA_HAND_WIND_UP || hand.aiState == YAMA_HAND_SPEW) {
        hand.aiState = YAMA_HAND_CLOSE_SPEW;
    } else if (hand.aiState != YAMA_HAND_CLOSE_SPEW) {
        hand.aiState = YAMA_HAND_HOME;
        hand.walkSpeed = 0.03f;
    }
}

template <typename F>
void ForEachHand(F&& f) {
    if (!gGame || !gGame->entityList) return;
    EntityList& list = *gGame->entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (e && e->type == TYPE_KINGYAMA_HAND && e->kind == KIND_MONSTER && !e->pendingRemoval)
            f(static_cast<EntityActive&>(*e));
    }
}

}  // namespace

void EntityMonster::UpdateKingYamaHand() {
    KeepHome(*this, 0.0f);
    const float floorY = auxY;  // the line the hands rest and land on
    if (aiState == YAMA_HAND_INTRO) {
        if (counterA == kIntroStart) {
            // Only the first hand knows the head; the other leaves the camera alone,
            // so the camera always glides to the head whichever hand updates last.
            if (gCamera && shooter) {
                gCamera->target = shooter;
                gCamera->maxStep = kIntroCameraStep;
            }
            if (gGame) {
                gGame->subState = SUB_YAMA_SCENE;
                gGame->irisRadius = kIntroIris;
            }
        }
        if (counterA >= kIntroRiseFrom && counterA <= kIntroRiseTo) {
            velocityX = 0.0f;
            velocityY = 0.015f;
        }
        if (counterA == kIntroFall) {
            velocityY = -0.12f;
            if (y - floorY < kArrive) {
                y = floorY;
                Stop(*this);
                Shake(20, 20);
                SpawnBossSlamDebris(x, y - hitboxDown);
                const float middle =
                    IsRightHand(*this) ? auxX - kHandsApart * 0.5f : auxX + kHandsApart * 0.5f;
                const float first = x < middle ? auxX + kIntroBonesLeft : auxX + kIntroBonesRight;
                for (int i = 0; i < 3; ++i) Bone(first + static_cast<float>(i), y + kSlamBonesUp);
                SlamSound();
                if (gGame && gGame->soundSystem) gGame->soundSystem->StopAllMusic();
                counterA = kIntroLanded;
            }
            return;
        }
        if (counterA == kIntroEnd) {
            if (gCamera && gCamera->target && gCamera->target->kind == KIND_MONSTER)
                gCamera->target = nullptr;
            if (gGame) {
                gGame->AddLevelJournalPlace();
                if (gGame->soundSystem) gGame->soundSystem->PlayMusic(0, "A05_boss.ogg", false, true, false);
                gGame->subState = SUB_NORMAL;
            }
            aiState = YAMA_HAND_REST;
            return;
        }
        ++counterA;
        return;
    }

    auto* other = heldItem;  // the other hand, null once it is dead
    switch (aiState) {
        case YAMA_HAND_REST: {
            SetAnimation(0);
            Stop(*this);
            if (value == YAMA_HAND_DONE) return;
            if (counterA > 0) {
                --counterA;
                break;
            }
            if (TargetDistance2() < 36.0f && other && other->aiState != YAMA_HAND_RISE) {
                if (Draw() % 3u == 0) {
                    aiState = YAMA_HAND_WIND_UP;
                } else {
                    aimX = target->x;
                    aimY = target->y;
                    aiState = YAMA_HAND_LUNGE;
                    harmless = 0;
                    walkSpeed = 0.2f;
                    const float dx = aimX - x, dy = aimY - y;
                    const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
                    velocityX = walkSpeed * dx / length;
                    velocityY = walkSpeed * dy / length;
                }
            } else if (target && target->y >= y - 2.0f) {
                aiState = YAMA_HAND_RISE;
                counterA = 100;
            }
            break;
        }
        case YAMA_HAND_LUNGE:
            if (walkSpeed > 0.001f) {
                walkSpeed *= 0.58f;
            } else {
                Stop(*this);
                walkSpeed = 0.03f;
                aiState = YAMA_HAND_HOME;
            }
            break;
        case YAMA_HAND_HOME: {
            SetAnimation(0);
            harmless = 1;
            const float hx = auxX;
            const float dx = hx - x, dy = floorY - y;
            const float length = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
            velocityX = walkSpeed * dx / length;
            velocityY = walkSpeed * dy / length;
            if (std::fabs(dx) < kArrive && std::fabs(dy) < kArrive) {
                x = hx;
                y = floorY;
                Stop(*this);
                aiState = YAMA_HAND_REST;
                counterA = 100;
            }
            break;
        }
        case YAMA_HAND_WIND_UP:
            Stop(*this);
            SetAnimation(kAnimOpen);
            if (IsAnimationDone(kAnimOpen)) {
                aiState = YAMA_HAND_SPEW;
                counterA = 100;
                counterB = 0;
            }
            break;
        case YAMA_HAND_SPEW:
            velocityX = 0.0f;
            velocityY = 0.01f;
            // The clock runs 0 to 20 and spews as it wraps: one magma man every
            // 21 steps, four in a spew of 100.
            if (counterB > 19) {
                counterB = 0;
                if (EntityActive* magma = MagmaMan(x, y + 0.5f)) {
                    magma->velocityX = RandomRange(-0.1f, 0.1f, 0.01f);
                    magma->velocityY = RandomRange(0.1f, 0.2f, 0.01f);
                }
            } else {
                ++counterB;
            }
            if (counterA > 0) --counterA;
            if (counterA == 0) aiState = YAMA_HAND_CLOSE_SPEW;
            break;
        case YAMA_HAND_CLOSE_SPEW:
            Stop(*this);
            SetAnimation(kAnimClose);
            if (IsAnimationDone(kAnimClose)) {
                aiState = YAMA_HAND_HOME;
                walkSpeed = 0.03f;
                velocityY = -0.05f;
            }
            break;
        case YAMA_HAND_RISE:
            if (other && counterA != 0 && other->aiState != YAMA_HAND_RISE) {
                Stop(*this);  // waits for the other hand to rise with it
                break;
            }
            velocityX = 0.0f;
            velocityY = 0.015f;
            if (counterA > 0) --counterA;
            if (counterA == 0) {
                if (other) other->counterA = 0;
                aiState = YAMA_HAND_SLAM;
            }
            break;
        case YAMA_HAND_SLAM:
            harmless = 0;
            velocityY = -0.12f;
            // At or past the floor line: a slam of 0.12 a step can pass over the
            // 0.05 window and would then press on the floor below for good.
            if (y - floorY < kArrive) {
                y = floorY;
                harmless = 1;
                aiState = YAMA_HAND_REST;
                Stop(*this);
                if (counterA == 0 && target) {
                    Shake(20, 20);
                    SpawnBossSlamDebris(x, y - hitboxDown);
                    BoneRain(target->x, y + kSlamBonesUp);
                }
                counterA = 100;
                const float down = hitboxDown;
                ForEachHand([down](EntityActive& hand) {
                    if (hand.aiState != YAMA_HAND_SLAM) return;
                    hand.counterA = 100;
                    SpawnBossSlamDebris(hand.x, hand.y - down);
                });
                SlamSound();
            }
            break;
        default:
            break;
    }

    // The end check: a hand that is ridden, or whose head has died, gives up.
    if (!riding && value != YAMA_HAND_HEAD_DIED) return;
    if (aiState == YAMA_HAND_RISE) ForEachHand([](EntityActive& hand) { GiveUp(hand); });
    GiveUp(*this);
    value = YAMA_HAND_DONE;
}

void EntityMonster::UpdateKingYamaHead() {
    if (aiState == YAMA_HEAD_EGGPLANT) {
        SetAnimation(kAnimEggplant);
        Stop(*this);
        if (Draw() % 6u == 0) {
            SpawnFlyingGlint(x + 0.4f, y + 0.1f);
            SpawnFlyingGlint(x - 0.4f, y + 0.1f);
        }
        return;
    }
    KeepHome(*this, kHeadSeatDrop);
    const float homeY = auxY;
    if (hitPoints <= 20 && !physicsEnabled) StartKingYamaFaceoff();

    if (!physicsEnabled) {
        // In the wall: nothing at all happens without a player within 6.
        if (TargetDistance2() >= kHeadReach2) return;
        switch (aiState) {
            case YAMA_HEAD_WAIT_IMP:
                SetAnimation(0);
                if (value >= kMaxImps) break;
                if (counterA > 0) --counterA;
                if (counterA == 0) {
                    ++value;
                    aiState = YAMA_HEAD_SUMMON;
                }
                break;
            case YAMA_HEAD_SUMMON:
                SetAnimation(kAnimOpen);
                if (IsAnimationDone(kAnimOpen)) {
                    if (EntityActive* imp = CreateActive(x, y - 0.5f, TYPE_IMP)) {
                        imp->aiState = IMP_EMERGE;
                        imp->facingLeft = target && x > target->x ? 1 : 0;
                    }
                    SpawnBubblePuff(x, y - 0.5f);
                    aiState = YAMA_HEAD_CLOSE;
                }
                break;
            case YAMA_HEAD_CLOSE:
                SetAnimation(kAnimClose);
                if (IsAnimationDone(kAnimClose)) {
                    counterA = kImpWait;
                    aiState = YAMA_HEAD_WAIT_IMP;
                }
                break;
            default:
                break;  // idle while both hands live
        }
        return;
    }

    // The face-off.
    harmless = 0;
    if (tint[1] > 0.5f) {
        tint[1] -= 0.02f;
        tint[2] -= 0.02f;
    }
    switch (aiState) {
        case YAMA_HEAD_IDLE: {
            SetAnimation(0);
            bool roams = true;
            if (counterB > 0) {
                velocityY = -0.05f;  // sinks back after a ram
                if (y <= homeY) counterB = 0;
                roams = false;
            } else if (target) {
                const bool outside = target->x < auxX - kArenaHalfWidth || target->x > auxX + kArenaHalfWidth;
                if (outside && target->y >= homeY - kLedgeBelowHome && counterA <= 1) {
                    counterA = 12;
                    aiState = YAMA_HEAD_DIP;
                    roams = false;
                } else if (!outside && target->y >= homeY - kFloorBelowHome && counterA <= 1) {
                    counterA = 0;
                    if (y < target->y && std::fabs(target->x - x) < 1.0f) {
                        counterA = 12;
                        aiState = YAMA_HEAD_DIP;
                    } else {
                        SteerTowardTarget();
                    }
                    roams = false;
                }
            }
            if (roams) {
                if (counterA == 0)
                    counterA = 51;
                else if (counterA > 1)
                    --counterA;
                if (y < homeY) {
                    SteerTowardHome();
                } else {
                    if (velocityY != 0.0f) facingLeft = velocityX < 0.0f ? 1 : 0;
                    velocityY = 0.0f;
                    const float reach = hitboxHalfWidth + 0.1f;
                    if (facingLeft && SolidAt(x - reach, y))
                        facingLeft = 0;
                    else if (!facingLeft && SolidAt(x + reach, y))
                        facingLeft = 1;
                    velocityX = facingLeft ? -0.05f : 0.05f;
                }
            }
            if (counterC > 0) --counterC;
            if (counterC == 0) aiState = YAMA_HEAD_SPEW;
            break;
        }
        case YAMA_HEAD_DIP:
            velocityX = 0.0f;
            velocityY = -0.1f;
            if (SolidAt(x, y - hitboxDown - 0.1f)) counterA = 0;
            if (counterA > 0) --counterA;
            if (counterA == 0) aiState = YAMA_HEAD_RAM;
            break;
        case YAMA_HEAD_RAM:
            velocityX = 0.0f;
            velocityY = 0.3f;
            // Rock over any part of its crown stops it: a ceiling edge off its
            // centre would otherwise hold it there, ramming for good.
            if (SolidAt(x, y + hitboxUp + 0.1f) || SolidAt(x - hitboxHalfWidth, y + hitboxUp + 0.1f) ||
                SolidAt(x + hitboxHalfWidth, y + hitboxUp + 0.1f)) {
                aiState = YAMA_HEAD_RAMMED;
                Stop(*this);
                counterA = 50;
            }
            break;
        case YAMA_HEAD_RAMMED:
            Stop(*this);
            if (counterA == 50) {
                Shake(20, 20);
                if (target) BoneRain(target->x, homeY + kBoneRainAboveHome);
                PlaySound("yama_slam.wav");
            }
            if (counterA > 0) --counterA;
            if (counterA == 0) {
                aiState = YAMA_HEAD_IDLE;
                counterB = 1;
            }
            break;
        case YAMA_HEAD_SPEW:
            PlaySound("yamaspew.wav");
            MagmaMan(x, y - 0.5f);
            SpawnBubblePuff(x, y - 0.5f);
            aiState = YAMA_HEAD_CLOSE;
            break;
        case YAMA_HEAD_CLOSE:
            SetAnimation(kAnimClose);
            if (IsAnimationDone(kAnimClose)) {
                counterC = 50;
                aiState = YAMA_HEAD_IDLE;
            }
            break;
        case YAMA_HEAD_SUMMON:  // breaking out of the wall
            SetAnimation(kAnimOpen);
            SpawnBubblePuff(x, y - 0.5f);
            velocityX = 0.0f;
            velocityY = 0.01f;
            if (counterA <= 0) {
                aiState = YAMA_HEAD_IDLE;
            } else {
                if (counterA % 2 == 0) {
                    const float dy = RandomRange(-0.2f, 0.2f, 0.01f);
                    const float dx = RandomRange(-0.5f, 0.5f, 0.01f);
                    SpawnBloodDrops(1, x + dx, y - 0.5f + dy);
                }
                --counterA;
            }
            break;
        case YAMA_HEAD_REEL:
            SetAnimation(kAnimOpen);
            SpawnBubblePuff(x, y - 0.5f);
            velocityX = 0.0f;
            velocityY = 0.01f;
            if (counterA > 0) --counterA;
            if (counterA == 0) aiState = YAMA_HEAD_IDLE;
            break;
        default:
            break;
    }
}

void EntityMonster::StartKingYamaFaceoff() {
    if (type != TYPE_KINGYAMA) return;
    Shake(50, 20);
    SpawnBossFaceoffEffect(this);
    walkSpeed = 0.06f;
    physicsEnabled = 1;
    depth = baseDepth = 20.2f;  // in front of the wall now
    castsShadow = 1;
    aiState = YAMA_HEAD_SUMMON;
    counterA = 100;
    counterB = 0;
    if (gGame && gGame->soundSystem) {
        float sx = x;
        if (gCamera && sx == gCamera->x) sx += 0.01f;
        gGame->soundSystem->PlaySound("yama_faceoff.wav", sx, y, false);
    }
}
