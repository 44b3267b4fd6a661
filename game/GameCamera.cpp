// The camera's step in play: what it reads of the global Game.
#include "engine/Camera.h"
#include "game/Game.h"

void Camera::Update() {
    CameraContext context;
    if (gGame) {
        context.state = gGame->state;
        context.subState = gGame->subState;
        context.plays = gGame->saveData.plays;
        context.shortcutProgress = gGame->saveData.shortcutProgress;
        context.levelNumber = gGame->levelNumber;
        context.wormLevel = gGame->wormLevel != 0;
        context.lakeLevel = gGame->lakeLevel != 0;
    }
    Update(context);
}
