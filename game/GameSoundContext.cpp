// What the sound system reads of the game in play, and the one thing it
// writes back: filled in here for the engine's SoundContext.
#include "engine/Camera.h"
#include "engine/SoundContext.h"
#include "game/Game.h"

SoundContext ReadGameSoundContext() {
    SoundContext c;
    if (gGame) {
        c.state = gGame->state;
        c.subState = gGame->subState;
        c.irisRadius = gGame->irisRadius;
        c.levelNumber = gGame->levelNumber;
        c.wormLevel = gGame->wormLevel != 0;
        c.mothership = gGame->mothership != 0;
        c.cityOfGold = gGame->cityOfGold != 0;
        c.lakeLevel = gGame->lakeLevel != 0;
    }
    if (gCamera) {
        c.cameraX = gCamera->x;
        c.cameraY = gCamera->y;
    }
    return c;
}

void SetGameShopkeeperMusicOn() {
    if (gGame) gGame->shopkeeperMusicOn = 1;
}
