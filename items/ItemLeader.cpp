// The leader token and the pickup popups. In a game of several players one of
// them carries the token: the camera follows the carrier, who alone may buy.
// When the carrier dies the token floats to the nearest player still alive,
// who takes it by touch. The popups are the icons that rise over a player when
// something is collected; the journal picked up in the camp rises the same way
// and then opens the page that leads to the tutorial.
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"

namespace {

constexpr int32_t kExitWalkAnimation = 21;  // the carrier walks into the exit door
constexpr int32_t kTokenOnBackFrame = 106;
constexpr int32_t kTokenOverheadFrame = 223;
constexpr float kDrawNudge = 0.000025f;  // depth step that puts it just behind or in front
constexpr float kFreeDepth = 12.0f;
constexpr float kNoCandidate = 1.0e8f;

// Olmec is run by the item code, so its type is tested besides the monster kind.
bool CameraOnMonster() {
    const Entity* t = gCamera ? gCamera->target : nullptr;
    return t && (t->kind == KIND_MONSTER || t->type == TYPE_OLMEC);
}

bool AnyPlayerAlive() {
    if (!gGame) return false;
    for (const EntityPlayer* p : gGame->players)
        if (p && !p->pendingRemoval && p->hitPoints > 0) return true;
    return false;
}

// Reads the player records and not the bodies, so an ankh counts even while its owner has no body
// in the players list.
bool AnyAnkhOwner() {
    if (!gGame) return false;
    for (const PlayerRecord& r : gGame->playerRecords)
        if (r.ankh) return true;
    return false;
}

// Rise and settle speeds of the two popups.
struct PopupPace {
    // riseShare is the part of the remaining way covered per step, riseMin the least step, and
    // sink a constant speed down.
    float riseShare, riseMin, sink;
};
constexpr PopupPace kPickupPace = {0.2f, 0.04f, 0.04f};
constexpr PopupPace kJournalPace = {0.1f, 0.02f, 0.02f};
constexpr int32_t kPopupFlare = 20;
constexpr int32_t kPopupFaded = 99;
constexpr int32_t kPopupGone = 110;

}  // namespace

// Runs in one of three ways each step: carried (attachedTo set), floating toward a chosen player
// (partner alive), or looking for one. Carrying clears partner, so a dropped token always starts
// with a fresh search.
void EntityItem::UpdateLeaderToken() {
    throwCooldownDone = 0;  // never picked up as an item
    if (!partner || partner->hitPoints <= 0) velocityX = velocityY = 0.0f;

    if (attachedTo) {
        auto* carrier = static_cast<EntityActive*>(attachedTo);
        // The starting pace for the next flight; the floating branch adds to it each step.
        walkSpeed = 0.1f;
        partner = nullptr;
        velocityX = velocityY = 0.0f;
        collidesWithLevel = 0;
        if (gCamera && !CameraOnMonster()) gCamera->target = carrier;
        facingLeft = carrier->facingLeft;
        attachOffsetX = (carrier->facingLeft ? 0.4f : -0.4f) * carrier->width;
        attachOffsetY = carrier->height * 0.3f;
        if (carrier->ducking && !carrier->holder) attachOffsetY -= 0.2f;

        auto* player = carrier->kind == KIND_PLAYER ? static_cast<EntityPlayer*>(carrier) : nullptr;
        if (player && player->record) {
            player->record->isLeader = 1;
            const int32_t index = player->record->playerIndex;
            // The index is checked before it is stored, and the three player indices change
            // together.
            if (gGame && index >= 0 && index < kMaxPlayers)
                gGame->primaryPlayer = gGame->leadPlayer = gGame->menuPlayer = index;
        }
        // The token is either invisible or opaque: a carrier faded to 0.5 still shows it at 1.
        alpha = carrier->alpha == 0.0f ? 0.0f : 1.0f;
        // With nobody left alive the token stays on the body. Otherwise it is let go, and the code
        // falls through to the search below in this same step.
        if (carrier->hitPoints <= 0 && AnyPlayerAlive()) {
            if (player && player->record) player->record->isLeader = 0;
            attachedTo = nullptr;
        } else if (carrier->animation == kExitWalkAnimation) {
            // At the exit the token takes the carrier's tint and shrinks by 0.01 a step along with
            // the walk, and is removed once its width is down to 0.1.
            for (int i = 0; i < 4; ++i) tint[i] = carrier->tint[i];
            width -= 0.01f;
            height -= 0.01f;
            depth = carrier->depth - kDrawNudge;
            if (width <= 0.1f) {
                alpha = 0.0f;
                castsShadow = 0;
                pendingRemoval = 1;
            }
        }
        // Tested again because the death branch above may have cleared it.
        if (attachedTo) {
            // The two poses lie on opposite sides of the carrier in depth, so the sign of the
            // nudge must change with the frame.
            if (carrier->climbing || carrier->animation == kExitWalkAnimation) {
                SetFrame(kTokenOverheadFrame);
                x = carrier->x;
                y = carrier->y + carrier->height * 0.1f;
                depth = carrier->depth - kDrawNudge;
            } else {
                SetFrame(kTokenOnBackFrame);
                x = carrier->x + attachOffsetX;
                y = carrier->y + attachOffsetY;
                depth = carrier->depth + kDrawNudge;
            }
            // A carried token must not be taken by touch; the free branch turns this on again.
            touchesOthers = 0;
            return;
        }
    }

    if (hidden) return;
    depth = kFreeDepth;
    touchesOthers = 1;
    if (gCamera && !(gCamera->target && gCamera->target->kind == KIND_MONSTER)) gCamera->target = this;
    // The pull gains 0.002 a step, so a fleeing player is caught in the end. The velocity is only
    // set here, not the position.
    if (partner && partner->hitPoints > 0) {
        walkSpeed += 0.002f;
        const float dx = partner->x - x, dy = partner->y - y;
        // The floor keeps the division valid when token and player share one spot.
        const float d = std::max(std::sqrt(dx * dx + dy * dy), 0.0001f);
        const float pullX = dx / d * walkSpeed, pullY = dy / d * walkSpeed;
        // From rest the velocity starts at the full pull, which the blend below leaves as it is
        // (0.9 + 0.1 of the same value). Later the blend turns the flight gradually when the
        // player moves.
        if (velocityX == 0.0f && velocityY == 0.0f) {
            velocityX = pullX;
            velocityY = pullY;
        }
        velocityX = velocityX * 0.9f + pullX * 0.1f;
        velocityY = velocityY * 0.9f + pullY * 0.1f;
        return;
    }
    partner = nullptr;
    // Distances are compared squared, so this limit stands for 10000 tiles.
    float best = kNoCandidate;
    if (gGame) {
        for (EntityPlayer* p : gGame->players) {
            if (!p || p->pendingRemoval) continue;
            // A dead player with an ankh may still be chosen. The token does not fly to him, since
            // floating needs hit points; it stands still and searches again each step until he
            // lives or another is nearer.
            if (p->hitPoints <= 0 && !(p->record && p->record->ankh)) continue;
            const float dx = p->x - x, dy = p->y - y;
            const float d = dx * dx + dy * dy;
            if (d < best) {
                best = d;
                partner = p;
            }
        }
    }
    if (partner) return;
    // As long as an ankh may bring a player back, the token waits; otherwise it vanishes for good.
    if (AnyAnkhOwner() || (gGame && gGame->subState == SUB_ANKH_REVIVAL)) return;
    SpawnHitBurst(x, y, this);
    Sound("vanish.wav");
    pendingRemoval = 1;
}

// Driven by stage: 1 rises, 2 sinks back to homeY, 3 to 19 waits, 20 fades, 99 and up counts on
// until the caller acts at 110. At stage 0 nothing happens, so the popup has to be started at 1.
void EntityItem::RunPopup(bool journal) {
    const PopupPace& pace = journal ? kJournalPace : kPickupPace;
    if (stage == 1) {
        const float target = homeY + 0.5f;
        // A pickup 0.5 below its target first moves 0.1. Once less than 0.2 is left the minimum of
        // 0.04 takes over, without which it would only creep closer and never arrive.
        y += std::max((target - y) * pace.riseShare, pace.riseMin);
        if (y >= target) {
            y = target;
            stage = 2;
        }
    } else if (stage == 2) {
        y -= pace.sink;
        if (y <= homeY) {
            y = homeY;
            stage = 3;
        }
    } else if (stage >= 3 && stage < kPopupFlare) {
        ++stage;
    } else if (stage == kPopupFlare) {
        // True only on the first fading step, so the effect and the sound come once.
        if (alpha >= 1.0f) {
            AttachVanishEffect(x, y, this);
            Sound("vanish.wav");
        }
        alpha -= 0.05f;
        // The icon swells on the first step, at alpha 0.95, then shrinks by a tenth each step
        // until it is gone.
        if (alpha > 0.9f) {
            width *= 1.2f;
            height *= 1.2f;
        } else {
            width *= 0.9f;
            height *= 0.9f;
            lightRadius *= 0.9f;
        }
        // Skips the unused stages; eleven more steps then lead to 110.
        if (alpha <= 0.0f) stage = kPopupFaded;
    } else if (stage >= kPopupFaded) {
        ++stage;
        castsLight = 0;
    }
}

void EntityItem::UpdatePickupPopup() {
    RunPopup(false);
    if (stage >= kPopupGone) pendingRemoval = 1;
}

void EntityItem::UpdateTutorialPickup() {
    canHit = 0;
    hitCooldown = 9999;
    RunPopup(true);
    // The removal flag also guards what follows, so the page is opened once.
    if (stage < kPopupGone || pendingRemoval) return;
    pendingRemoval = 1;
    if (!gGame) return;
    gGame->state = STATE_PAUSED;
    gGame->subState = SUB_TUTORIAL_PAGE;
    gGame->previousState = STATE_LOBBY;
    // The page that now asks for the journal shows the book itself.
    if (gGame->textureManager) gGame->textureManager->LoadGroup("JOURNAL");
    if (UserInterface* ui = gGame->userInterface) {
        // Drops any state change still waiting, and keeps the camera position in the interface
        // while the page is up.
        ui->nextState = kNoNextState;
        if (gCamera) {
            ui->savedCameraX = gCamera->x;
            ui->savedCameraY = gCamera->y;
        }
    }
}
