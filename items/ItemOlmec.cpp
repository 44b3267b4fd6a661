// Olmec, the stone head that guards the temple's last level. A scripted
// introduction shows it first (stone falls off it while the camera rests on
// it), then it hops after the nearest player, hovers over him and slams down,
// breaking the ground it lands on and now and then throwing burning blasts.
// Nothing hurts it: it is beaten only by being lured down into the lava at the
// bottom of its chamber, which opens the level's exit door.
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "items/ItemSetPieces.h"
#include "items/ItemTrapRules.h"
#include "items/ItemWorld.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

constexpr int32_t kOlmecBeaten = 1;  // value: it has been down in the liquid

// Steering phases (counterB in the air).
constexpr int32_t kSpeedUp = 0;
constexpr int32_t kSlowDown = 1;
constexpr int32_t kStopped = 2;

constexpr float kNoTargetDistance = 9999.0f;
constexpr float kHopRangeSquared = 100.0f;  // a player within 10 tiles makes it hop
constexpr float kHopSpeed = 0.25f;
constexpr int32_t kTakeOffSteps = 8;
constexpr float kSteerStart = 0.02f;
constexpr float kSteerStep = 0.01f;
constexpr float kSteerTop = 0.2f;
constexpr float kHoverReach = 2.0f;  // tiles to either side of a player below it
constexpr int32_t kHoverSteps = 40;
constexpr float kSlamSpeed = -0.5f;
constexpr int32_t kRestAfterSlam = 80;
constexpr int32_t kRestAfterIntro = 10;
constexpr int32_t kSlamPoints = 8;
constexpr float kSlamPointStep = 0.5f;
constexpr int32_t kBlastCount = 3;
constexpr int32_t kOlmecJournalEntry = 1055;
constexpr int32_t kMonsterSection = 3;

// The introduction's clock (counterA).
constexpr int32_t kIntroCameraStep = 1;
constexpr int32_t kIntroFirstPiece = 200;
constexpr int32_t kIntroSecondPiece = 300;
constexpr int32_t kIntroLastPieces = 400;
constexpr int32_t kIntroChime = 460;
constexpr int32_t kIntroEnd = 500;
constexpr int32_t kIntroRubble = 15;
constexpr int32_t kIntroRubbleFrame = 39;
constexpr float kIntroCameraStepSize = 0.2f;
constexpr float kIntroIris = 2000.0f;

// The scene outlasts the introduction item: UpdateOlmec ends it after the first slam.
bool IntroRuns() {
    return gGame && gGame->subState == SUB_OLMEC_SCENE;
}

// A stone piece falling off the head: the burst recipe with the intro's sizes
// and the given sideways speed.
void IntroPiece(float px, float py, float velocityX) {
    EntityActive* r = items::Create(px, py, TYPE_RUBBLE);
    if (!r) return;
    r->velocityX = velocityX;
    r->velocityY = items::Hundredths(21, 10);
    r->height = items::Hundredths(41, 80);
    r->width = items::Hundredths(41, 80);
    r->touchesOthers = 0;
    // The hitbox is taken from the random size just drawn, so it has to be set after height and
    // width.
    r->hitboxDown = r->height * 0.625f;
    r->hitboxUp = r->height * 0.2f;
    r->hitboxHalfWidth = r->width * 0.2f;
    r->SetFrame(kIntroRubbleFrame);
}

}  // namespace

// Runs on a separate item whose partner is the head. Its clock, counterA, cracks the stone three
// times, and at the end it wakes the head, which does nothing while its aiState is OLMEC_WAITING.
void EntityItem::UpdateOlmecIntro() {
    if (aiState != OLMEC_WAITING) return;
    // Tested before the clock advances, so the camera and scene are set up on the step that begins
    // with the clock at 1.
    if (counterA == kIntroCameraStep && gGame) {
        if (gCamera) {
            gCamera->maxStep = kIntroCameraStepSize;
            gCamera->target = partner;
        }
        gGame->subState = SUB_OLMEC_SCENE;
        gGame->irisRadius = kIntroIris;
    }
    ++counterA;
    if (counterA == kIntroFirstPiece || counterA == kIntroSecondPiece || counterA == kIntroLastPieces) {
        // Each of the three cracks moves on to the next frame, so these frames must follow one
        // another.
        SetFrame(frame + 1);
        Sound("boulderhit.wav");
        items::ShakeCamera(10, 5);
    }
    // The first pieces fall from the upper left, the second from the upper right, and the last two
    // groups from the lower half on both sides.
    if (counterA == kIntroFirstPiece) {
        for (int i = 0; i < kIntroRubble; ++i) {
            const float px = x - 1.0f + RandomRange(-0.8f, 0.8f, 0.01f);
            const float py = y + 1.0f + RandomRange(-0.8f, 0.8f, 0.01f);
            IntroPiece(px, py, items::Hundredths(21, -20));
        }
    } else if (counterA == kIntroSecondPiece) {
        for (int i = 0; i < kIntroRubble; ++i) {
            const float px = x + 1.0f + RandomRange(-0.8f, 0.8f, 0.01f);
            const float py = y + 1.0f + RandomRange(-0.8f, 0.8f, 0.01f);
            IntroPiece(px, py, items::Hundredths(21, 0));
        }
    } else if (counterA == kIntroLastPieces) {
        for (int i = 0; i < kIntroRubble; ++i) {
            const float px = x - 1.8f + items::Hundredths(161, 0);
            const float py = y - 1.8f + items::Hundredths(161, 0);
            IntroPiece(px, py, items::Hundredths(21, -20));
        }
        for (int i = 0; i < kIntroRubble; ++i) {
            const float px = x + 0.2f + items::Hundredths(161, 0);
            const float py = y - 1.8f + items::Hundredths(161, 0);
            IntroPiece(px, py, items::Hundredths(21, 0));
        }
    }
    if (counterA == kIntroChime) {
        SpawnSmallDust(x, y + 1.0f);
        Sound("chime.wav");
    }
    if (counterA == kIntroEnd) {
        pendingRemoval = 1;
        if (partner) {
            // The head is woken as if standing, so its resting branch can hop on its next update.
            // The scene's subState stays set, which makes that hop happen whatever the distance to
            // the players.
            partner->aiState = OLMEC_RESTING;
            partner->onGround = 1;
        }
    }
}

void EntityItem::OlmecPuffs() {
    const float bottom = y - hitboxDown;
    for (int i = -2; i <= 2; ++i) SpawnImpactPuff(x + static_cast<float>(i), bottom);
}

// Returns true on every step once the head is beaten. The caller then stops, which ends all
// hopping and steering.
bool EntityItem::OlmecInLiquid() {
    Level* level = items::CurrentLevel();
    if (!level) return false;
    // Once down in it, it stays beaten: sunk to the floor under the liquid its
    // bottom no longer lies in it, and it must not rise again from there.
    const EntityFloor* below = AsFloorTile(level->GetTileAt(x, y - hitboxDown));
    if (value != kOlmecBeaten && (!below || !below->isLiquid)) return false;
    value = kOlmecBeaten;
    aiState = OLMEC_RESTING;
    EntityFloor* door = AsFloorTile(level->GetTileAt(level->exitX, level->exitY));
    // The closed door doubles as the mark that the kill is not yet counted: once it is open, or if
    // there is none, the reward below is skipped.
    if (!door || door->doorOpen) return true;
    door->doorOpen = 1;
    door->alpha = 0.0f;
    door->hidden = 1;
    if (gGame) {
        // Nobody strikes the final blow, so the kill goes to the leading player.
        gGame->RecordKill(gGame->leadPlayer, TYPE_OLMEC);
        if (gGame->userInterface)
            gGame->userInterface->UnlockJournalEntry(kOlmecJournalEntry, kMonsterSection);
    }
    items::ListenerSound("secret.wav");
    return true;
}

// Breaks what lies right under the head. It is tried on each falling step until a point below is
// solid, and then counterB stops it from running again during this fall.
void EntityItem::OlmecSlam() {
    Level* level = items::CurrentLevel();
    const float left = x - hitboxHalfWidth;
    // Half a tile under the bottom edge, so the ground is found just before or as the head reaches
    // it.
    const float below = y - hitboxDown - kSlamPointStep;
    bool hit = false;
    // Eight points half a tile apart cover 3.5 tiles from the left edge; one solid point is
    // enough.
    for (int i = 0; i < kSlamPoints && !hit; ++i)
        hit = items::SolidAt(left + kSlamPointStep * static_cast<float>(i), below);
    if (!hit || !level) return;
    for (int j = 0; j < kSlamPoints; ++j) {
        const float px = left + kSlamPointStep * static_cast<float>(j);
        Entity* tile = level->GetTileAt(px, below);
        // Platforms are spared. Neighbouring points can fall in the same tile, so it is looked up
        // afresh for each.
        if (tile && !tile->isPlatform) items::BreakAndRemoveTile(tile);
        // The removal flag is checked because two points may meet the same block, which must die
        // only once; the head itself is left out as well.
        if (Entity* block = level->FindTileLikeAt(px, below);
            block && block != this && !block->pendingRemoval) {
            if (auto* active = dynamic_cast<EntityActive*>(block)) {
                active->pendingRemoval = 1;
                active->Die();
            }
        }
    }
    // Marks the slam as done for this fall; resting sets it back to 0.
    counterB = 1;
    items::ShakeCamera(20, 50);
    OlmecPuffs();
    Sound("kaboom.wav");
    items::ListenerSound("kaboombass.wav");
    // In the introduction the slam silences the music, leaving room for the boss theme that starts
    // at the next rest, and throws no blasts. Later about one slam in three throws them.
    if (IntroRuns()) {
        if (gGame && gGame->soundSystem) gGame->soundSystem->StopAllMusic();
    } else if (NextRandom() % 3 == 0) {
        for (int b = 0; b < kBlastCount; ++b) {
            EntityActive* blast = items::Create(x, y + 1.5f, TYPE_OLMEC_BLAST);
            if (!blast) continue;
            blast->velocityX = RandomRange(-0.15f, 0.15f, 0.001f);
            blast->velocityY = RandomRange(0.05f, 0.15f, 0.001f);
            AttachBossHitEffect(blast);
        }
    }
}

// The counters change meaning with aiState. counterA is the rest, the steering delay or the hover
// time; counterB is the steering phase in the air and the slam mark in a fall. A state must
// therefore leave them as the next one expects.
void EntityItem::UpdateOlmec() {
    if (aiState == OLMEC_WAITING || !gGame) return;
    // 1. The nearest player body, living or not; the lower slot wins a tie.
    const EntityPlayer* target = nullptr;
    // Compared with squared distances. It matters only without any player: being above the hop
    // range, it keeps the head at rest.
    float d2 = kNoTargetDistance;
    for (const EntityPlayer* player : gGame->players) {
        if (!player) continue;
        const float dx = player->x - x, dy = player->y - y;
        const float d = dx * dx + dy * dy;
        if (!target || d < d2) {
            target = player;
            d2 = d;
        }
    }
    // 2. Down in the lava it is beaten.
    if (OlmecInLiquid()) return;
    // 3. Dropping without a hover is a fall.
    if (!noGravity && !onGround && velocityY < 0.0f && aiState != OLMEC_STEERING) aiState = OLMEC_FALLING;
    // 4. Hovering over a player, then the slam.
    if (noGravity) {
        // The hover set to 40 drops the head on the fortieth step; gravity comes back together
        // with the downward speed.
        if (counterA > 0) --counterA;
        if (counterA == 0) {
            noGravity = 0;
            velocityY = kSlamSpeed;
            aiState = OLMEC_FALLING;
        }
        return;
    }
    const bool intro = IntroRuns();
    switch (aiState) {
        case OLMEC_RESTING:
            counterB = 0;
            // Until it stands, the rest does not count down.
            if (!onGround) break;
            velocityX = 0.0f;
            if (counterA > 0) {
                --counterA;
                break;
            }
            if (d2 >= kHopRangeSquared && !intro) break;
            // Counts the times it was ready to hop. In the introduction the first one hops and
            // slams, and the second ends the scene.
            ++counterC;
            if (intro && counterC >= 2) {
                gGame->AddLevelJournalPlace();
                if (gGame->soundSystem) gGame->soundSystem->PlayMusic(0, "A04_boss.ogg", false, true, false);
                gGame->subState = SUB_NORMAL;
                // With the camera let go, a carried leader token takes it back to its carrier on
                // its next update.
                if (gCamera) gCamera->target = nullptr;
                counterA = kRestAfterIntro;
                break;
            }
            velocityY = kHopSpeed;
            aiState = OLMEC_TAKING_OFF;
            if (target) facingLeft = x > target->x ? 1 : 0;
            break;
        case OLMEC_TAKING_OFF:
            ++stage;
            // Waits until the ninth step at least and until the ground is left, since the steering
            // state would take contact with the ground for a landing.
            if (!onGround && stage > kTakeOffSteps) {
                aiState = OLMEC_STEERING;
                stage = 0;
                // Steering counts this down to 1 on its first step and picks the direction at
                // once.
                counterA = 2;
            }
            break;
        case OLMEC_STEERING:
            // Came down without hovering over anyone: a soft landing that breaks nothing, then 50
            // to 100 steps of rest.
            if (onGround) {
                OlmecPuffs();
                Sound("boulderhit.wav");
                items::ShakeCamera(8, 20);
                aiState = OLMEC_RESTING;
                velocityX = velocityY = 0.0f;
                counterA = 50 + static_cast<int32_t>(NextRandom() % 51);
                break;
            }
            if (!target) break;
            if (counterA > 1) --counterA;
            if (counterA == 1) {
                // The direction is chosen once per hop and not corrected, so a player can run out
                // from under it. Exactly above him the speed stays 0.
                velocityX = x > target->x ? -kSteerStart : x < target->x ? kSteerStart : 0.0f;
                counterA = 0;
                counterB = kSpeedUp;
            } else if (counterA == 0) {
                const float speed = std::fabs(velocityX);
                const float sign = velocityX < 0.0f ? -1.0f : velocityX > 0.0f ? 1.0f : 0.0f;
                // Speed grows from 0.02 by 0.01 a step to about 0.2, then falls off at the same
                // rate until it stops.
                if (counterB == kSpeedUp) {
                    velocityX = sign * (speed + kSteerStep);
                    if (std::fabs(velocityX) >= kSteerTop) counterB = kSlowDown;
                } else if (counterB == kSlowDown) {
                    velocityX = sign * std::max(0.0f, speed - kSteerStep);
                    if (std::fabs(velocityX) < kSteerStart) {
                        velocityX = 0.0f;
                        counterB = kStopped;
                    }
                }
            }
            // Needs the player to be lower and less than 2 tiles to the side. In the introduction
            // the start of slowing down is enough, so the scene gets its slam even when no player
            // is near.
            if (target->y < y && (std::fabs(target->x - x) < kHoverReach ||
                                  (intro && counterA == 0 && counterB == kSlowDown))) {
                velocityX = velocityY = 0.0f;
                noGravity = 1;
                counterA = kHoverSteps;
                // Must be cleared: left at kSlowDown, which is 1, it would pass for a slam already
                // done and the ground would not break.
                counterB = 0;
            }
            break;
        case OLMEC_FALLING:
            // Tried before the landing test, so the ground can still be broken on the step that
            // touches it.
            if (counterB == 0) OlmecSlam();
            if (onGround) {
                Sound("boulderhit.wav");
                OlmecPuffs();
                items::ShakeCamera(8, 20);
                aiState = OLMEC_RESTING;
                counterA = kRestAfterSlam;
            }
            break;
        default:
            break;
    }
}

// Stage becomes 1 once the blast has been in the open, so one that starts inside something solid
// gets out first; only after that does solid ground end it.
void EntityItem::UpdateOlmecBlast() {
    if (!items::SolidAt(x, y)) {
        stage = 1;
    } else if (stage == 1) {
        pendingRemoval = 1;
        Sound("queenblast.wav");
    }
    // The blast's own pull downward, added each step to the upward throw.
    velocityY -= 0.002f;
    // A new size from 0.2 to 1.4 and one of three frames each step make it flicker.
    width = height = 0.2f + static_cast<float>(NextRandom() % 121) * 0.01f;
    SetAnimationFrame(27 + static_cast<int32_t>(NextRandom() % 3));
}
