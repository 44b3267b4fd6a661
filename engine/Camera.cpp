/*
 * Moves the game's camera one step at a time: it eases toward a target entity, keeps that entity
 * inside an inner window of the view, adds shake, and clamps the result to bounds chosen from the
 * game state and level. Positions are in tiles, and x and y are the centre of the view. The
 * followed position is saved before shake and bounds are applied, and a step without a target
 * starts again from that saved position. The lower bound carries over between steps, while the
 * other three are worked out anew in each step that reaches them.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/GameLinks.h"
#include "engine/GameStates.h"
#include "engine/Random.h"

Camera* gCamera = nullptr;

namespace {

constexpr float kDeadZone = 1.0f / 32.0f;
constexpr float kStepGrain = 8192.0f;  // follow steps are whole multiples of 1/8192 tile
constexpr float kHalfViewWidth = 10.0f;
constexpr float kHalfViewHeight = 5.625f;
constexpr float kLookOffset = 4.0f;
constexpr float kLookSlack = 2.0f;
constexpr float kRestSlack = 4.0f;

bool IsJungle(int level) {
    return level >= 5 && level <= 8;
}
bool IsIceCaves(int level) {
    return level >= 9 && level <= 12;
}

// Moves value toward aim by the follow rule; nothing inside the dead zone.
float Follow(float value, float aim, float followSpeed, float maxStep) {
    // At speed 1 a distance of 4 gives 0.501, floored to 4104/8192, about 0.50098. A step under
    // 1/8192 floors to zero, so a very small followSpeed leaves the value where it is.
    const float distance = std::fabs(value - aim);
    if (distance <= kDeadZone) return value;
    float step = std::min((distance * 0.125f + 0.001f) * followSpeed, maxStep);
    step = std::floor(step * kStepGrain) / kStepGrain;
    return aim > value ? value + step : value - step;
}

}  // namespace

// Lowest centre the view may take in play. 70.125 less the half height of 5.625 puts the view's
// bottom edge at 64.5. The worm test comes first, so it wins over the jungle and ice cave ranges.
float Camera::PlayingMinY(const CameraContext& c) {
    if (c.levelNumber == 16 || c.wormLevel) return 6.125f;
    if (IsJungle(c.levelNumber) && c.lakeLevel) return 62.125f;
    if (IsIceCaves(c.levelNumber)) return 54.125f;
    return 70.125f;
}

void Camera::Update(const CameraContext& c) {
    // Fixed views and frozen states.
    if (c.state == STATE_PAUSED || c.state == STATE_LEVEL_FADE_OUT || c.state == STATE_ENDING_TREASURE)
        return;
    if (c.state == STATE_TUNNEL ||
        (c.state == STATE_LEVEL_FADE_IN && (c.subState == SUB_TO_TUNNEL || c.subState == SUB_TUNNEL_TALK))) {
        x = 11.5f;
        y = 95.5f;
        return;
    }
    if (c.state == STATE_DEATHMATCH) {
        x = 9.53125f;
        y = 96.85f;
        return;
    }

    // The previous shake comes off before following, so that the new offset replaces it instead of
    // adding to it.
    x -= shakeX;
    y -= shakeY;

    const bool intro = c.state == STATE_INTRO;
    if (target) {
        const EntityPlace at = PlaceOf(*target);
        float look = 0.0f;
        if (lookUp) look = kLookOffset;
        if (lookDown) look = -kLookOffset;
        if (intro) {
            // The intro's fall accelerates the camera as it goes.
            if (y <= 97.0f) {
                followSpeed *= 1.01f;
            } else {
                followSpeed += 0.00008f;
            }
        } else {
            followSpeed = 1.0f;
        }
        x = Follow(x, at.x, followSpeed, maxStep);
        y = Follow(y, at.y + look, followSpeed, maxStep);

        // Slack narrows the vertical window: at 4 the target stays within 1.625 tiles of the
        // centre, at 2 within 3.625, which also stops a look short of its full offset of 4.
        // Growing back by 0.1 a step takes about 20 steps, so the view does not snap back after a
        // look.
        if (lookUp || lookDown) {
            verticalSlack = kLookSlack;
        } else if (verticalSlack < kRestSlack) {
            verticalSlack += 0.1f;
        }

        // The intro and the boss appearances frame the scene themselves.
        const bool scripted = intro || c.subState == SUB_OLMEC_SCENE || c.subState == SUB_YAMA_SCENE;
        // This correction is not limited by maxStep, so a target that outruns the follow step
        // still drags the view along.
        if (!scripted) {
            const float right = x + kHalfViewWidth - keepInWindow;
            const float left = x - kHalfViewWidth + keepInWindow;
            if (right < at.x) {
                x += at.x - right;
            } else if (left > at.x) {
                x -= left - at.x;
            }
            const float bottom = y - kHalfViewHeight + verticalSlack;
            const float top = y + kHalfViewHeight - verticalSlack;
            if (bottom > at.y) {
                y -= bottom - at.y;
            } else if (top < at.y) {
                y += at.y - top;
            }
        }
        savedX = x;
        savedY = y;
        savedZoom = zoom;
    } else {
        x = savedX;
        y = savedY;
        zoom = savedZoom;
    }

    if (shakeSteps > 0) {
        shakeX = static_cast<float>(RandomInt(shakeMagnitude, -shakeMagnitude)) * 0.01f;
        shakeY = static_cast<float>(RandomInt(shakeMagnitude, -shakeMagnitude)) * 0.01f;
        --shakeSteps;
    } else {
        shakeX = shakeY = 0.0f;
        shakeMagnitude = 0;
    }
    x += shakeX;
    y += shakeY;

    // Bounds of this step.
    const bool lobby = c.state == STATE_LOBBY || c.subState == SUB_TO_LOBBY;
    const bool lobbyLeftBound =
        c.state == STATE_LOBBY || (c.state == STATE_LEVEL_FADE_IN && c.subState == SUB_TO_LOBBY);
    if (intro) {
        minX = -99999.0f;
    } else if (lobbyLeftBound) {
        // The camp opens to the left as its shortcuts are built.
        if (c.plays < 3 && c.shortcutProgress < 1) {
            minX = 33.5f;
        } else if (c.shortcutProgress < 2) {
            minX = 28.5f;
        } else {
            minX = 9.5f;
        }
    } else {
        minX = 9.5f;
    }
    maxY = intro ? 99999.0f : 96.875f;
    if (intro) {
        maxX = 9.0f;
    } else if (c.wormLevel) {
        maxX = 15.5f;
    } else if (lobby) {
        maxX = 33.5f;
    } else {
        maxX = 35.5f;
    }
    // Other states keep the minY already set unless a case below replaces it.
    if (c.state == STATE_PLAYING) minY = PlayingMinY(c);
    if (c.subState == SUB_TO_TUTORIAL) minY = 70.125f;
    if (c.state == STATE_MAINMENU) {
        minX = minY = -9999.0f;
        maxX = maxY = 9999.0f;
    }
    // The other bounds were reset above and can be widened in place. minY persists, so it is
    // derived afresh from PlayingMinY; subtracting from it would lower it further every step.
    if (c.state == STATE_GAMEOVER) {
        minX -= 4.0f;
        maxX += 10.75f;
        maxY += 1.5f;
        if (!(IsIceCaves(c.levelNumber) && !c.wormLevel)) minY = PlayingMinY(c) - 5.25f;
    }

    if (intro) y = std::max(y, 96.5f);
    if (c.state == STATE_ENDING_INSIDE) y = 95.5f;
    if (lobby) y = 96.5f;

    // The camp's bounds can meet: with minX and maxX both 33.5, a zero margin holds x at exactly
    // 33.5, where 0.0625 would make the limits cross.
    const float margin = lobby ? 0.0f : 0.0625f;
    if (x < minX + margin) {
        x = minX + margin;
    } else if (x > maxX - margin) {
        x = maxX - margin;
    }
    if (y < minY + margin) {
        y = minY + margin;
    } else if (y > maxY - margin) {
        y = maxY - margin;
    }

    // A look request lasts for one full update, so it has to be set again before each step.
    lookUp = lookDown = 0;
}
