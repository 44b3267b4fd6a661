// The one game object. Stand-in for the shell: it holds the state codes and
// answers the calls the main loop makes, until the real Game replaces it.
#pragma once

#include <cstdint>

#include "game/GameState.h"

class TextureManager;
class InputManager;
class UserInterface;

class Game {
public:
    Game();
    ~Game();

    void InitScene();
    void Step();
    void AdvanceTimers(double frameSeconds);
    void OnDeactivate();
    void RebuildRenderBatches();

    TextureManager* textureManager = nullptr;
    InputManager* inputManager = nullptr;
    UserInterface* userInterface = nullptr;

    int32_t state = STATE_LANGUAGE_SELECT;
    int32_t previousState = STATE_LANGUAGE_SELECT;
    int32_t subState = 0;
    int32_t language = -1;
    uint8_t rebuildTileLists = 0;
    // Requests to the frame and the renderer's view of the game.
    uint8_t rebuildBackgroundBatch = 1;
    uint8_t rebuildIndexBuffer = 1;
    uint8_t rebuildTileBatch = 1;
    uint8_t rebuildLiquidBatch = 1;
    int32_t currentPass = 0;  // the effect pass being drawn
    float ambientLight[3] = {0, 0, 0};
    float flashLight[3] = {0, 0, 0};
    uint8_t iceCaves = 0;
    bool IsIceCaves() const { return iceCaves != 0; }
    bool sceneReady = false;
    uint64_t steps = 0;          // fixed steps run since start-up
    double wallClockSeconds = 0; // wall-clock time handed over by AdvanceTimers
    int32_t deactivations = 0;

    // Read by the sound system: the screen iris and the kind of level.
    float irisRadius = -500.0f;  // -500 closed .. 1500 open
    int32_t levelNumber = 0;     // 1..20; 0 before the first level of a run
    uint8_t lakeLevel = 0;
    uint8_t mothership = 0;
    uint8_t cityOfGold = 0;
    uint8_t wormLevel = 0;
    uint8_t shopkeeperMusicOn = 0;
};

// The one global pointer that reaches the game.
extern Game* gGame;
