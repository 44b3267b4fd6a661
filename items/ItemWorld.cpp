/*
 * Makes active entities through the game's factory and adds to the camera's shake; without a game
 * or a camera the calls do nothing.
 */
#include "items/ItemWorld.h"

#include <algorithm>

#include "engine/Camera.h"
#include "game/EntityActive.h"
#include "game/Game.h"

namespace items {

void ShakeCamera(int32_t steps, int32_t magnitude) {
    if (!gCamera) return;
    // Steps add up but magnitudes do not: 5 at 2, then 50 at 20, gives 55 at 20.
    gCamera->shakeSteps += steps;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, magnitude);
}

EntityActive* Create(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    if (!e) return nullptr;
    auto* active = dynamic_cast<EntityActive*>(e);
    if (!active) {  // a terrain or scenery type is nobody's to keep here
        delete e;
        return nullptr;
    }
    return active;
}

}  // namespace items
