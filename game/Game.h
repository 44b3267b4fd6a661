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

    // Area tests by Game::levelNumber: 5-8, 9-12, 13-16, 17-20. The mines (1-4)
    // have none; they are the case no test matches.
    bool IsJungle() const;
    bool IsIceCaves() const;
    bool IsTemple() const;
    bool IsHell() const;
    // A price grown by a quarter of itself per area beyond the mines; unchanged
    // in the tutorial and outside levels 1-20.
    int32_t ScalePrice(int32_t price) const;
    // The price a shop good of that type and base is born with on this level.
    int32_t ShopPriceAtBirth(int32_t type, int32_t basePrice) const;

    uint8_t hauntedCastle = 0;
    uint8_t blackMarket = 0;
    wchar_t levelName[128] = {};
    uint8_t wormEntered = 0;
    uint8_t darkLevel = 0;
    uint8_t restlessDead = 0;         // a cemetery level
    uint8_t anubisPortalPending = 0;  // the next Anubis is the summoning portal's
    int32_t damselSetting = 0;        // 0 female, 1 male, 2 dog, 3 random
    int32_t damselKind = 0;           // the kind used in the current level
    int32_t slothDamsel = 0;
    int32_t shopkeeperGrudge = 0;     // levels a shopkeeper waits at the exit; 99 for good
    int32_t leadPlayer = 0;
};

// The one global pointer that reaches the game.
extern Game* gGame;
