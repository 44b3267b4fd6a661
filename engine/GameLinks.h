// What the engine floor asks of the game above it: the global Game's texture
// manager and particle system, the effect pass it draws in, its light, the
// state of its screen for the composite, the flags that rebuild its batches,
// and where an entity stands. The engine declares them and the game fills them
// in (game/GameLinks.cpp), reading the Game when asked, so that tests which
// swap a Game's parts are seen. Without a Game each answers as if there were
// none: no textures, no particles, no pass, an open screen.
#pragma once

#include <cstdint>

#include "engine/GameStates.h"

class Entity;
class ParticleSystem;
class TextureManager;

// Game::textureManager and Game::particleSystem; nullptr without a Game.
TextureManager* GameTextureManager();
ParticleSystem* GameParticleSystem();

// Game::currentPass, the pass BeginEffectPass began last; kNoGamePass without
// a Game. Noting a pass does nothing without a Game.
constexpr int32_t kNoGamePass = -1;
int32_t GameCurrentPass();
void NoteGameCurrentPass(int32_t pass);

// The Game's ambient light with its flash added, in rgb; false (and rgb as it
// was) without a Game.
bool GameAmbientLight(float rgb[3]);
// Game::IsIceCaves and Game::wormLevel; false without a Game.
bool GameInIceCaves();
bool GameOnWormLevel();

// What the composite reads of the Game's screen.
struct GameScreen {
    float irisRadius = kIrisOpen;  // Game::irisRadius
    float screenFade = 0.0f;       // Game::screenFade
    // The iris centres on the camera's target: a Game outside the deathmatch
    // and the way into it.
    bool irisOnTarget = false;
    const float* effectParams = nullptr;  // Game::screenEffectParams, four values
};
GameScreen ReadGameScreen();

// After a device reset: the Game rebuilds its background, index, tile and
// liquid batches before it draws them again.
void MarkGameBatchesStale();

// Entity::x and Entity::y, the centre in tiles.
struct EntityPlace {
    float x = 0.0f, y = 0.0f;
};
EntityPlace PlaceOf(const Entity& entity);
// Entity::emitterActive: the emitters attached to the entity emit.
bool EmitsParticles(const Entity& entity);
