// What the engine asks of the game (engine/GameLinks.h), answered from the
// global Game at each call.
#include "engine/GameLinks.h"

#include "game/Entity.h"
#include "game/Game.h"

// Each answer reads gGame afresh, so no pointer into a game is kept between calls. Without a game
// the getters fall back to null, false, kNoGamePass or a default GameScreen, and the setters do
// nothing.
TextureManager* GameTextureManager() {
    return gGame ? gGame->textureManager : nullptr;
}

ParticleSystem* GameParticleSystem() {
    return gGame ? gGame->particleSystem : nullptr;
}

int32_t GameCurrentPass() {
    return gGame ? gGame->currentPass : kNoGamePass;
}

void NoteGameCurrentPass(int32_t pass) {
    if (gGame) gGame->currentPass = pass;
}

bool GameAmbientLight(float rgb[3]) {
    if (!gGame) return false;
    // The sum is not clamped: an ambient 0.8 with a flash of 0.5 gives 1.3. When the answer is
    // false, rgb is left unwritten.
    for (int i = 0; i < 3; ++i) rgb[i] = gGame->ambientLight[i] + gGame->flashLight[i];
    return true;
}

bool GameInIceCaves() {
    return gGame && gGame->IsIceCaves();
}

bool GameOnWormLevel() {
    return gGame && gGame->wormLevel;
}

GameScreen ReadGameScreen() {
    GameScreen screen;
    if (!gGame) return screen;
    screen.irisRadius = gGame->irisRadius;
    screen.screenFade = gGame->screenFade;
    // Both tests are needed, because subState already names the deathmatch before state changes to
    // it.
    screen.irisOnTarget = gGame->state != STATE_DEATHMATCH && gGame->subState != SUB_TO_DEATHMATCH;
    screen.effectParams = gGame->screenEffectParams;
    return screen;
}

void MarkGameBatchesStale() {
    if (!gGame) return;
    gGame->rebuildBackgroundBatch = 1;
    gGame->rebuildIndexBuffer = 1;
    gGame->rebuildTileBatch = 1;
    gGame->rebuildLiquidBatch = 1;
}

EntityPlace PlaceOf(const Entity& entity) {
    return {entity.x, entity.y};
}

bool EmitsParticles(const Entity& entity) {
    return entity.emitterActive != 0;
}
