// What the SoundSystem reads of the game: the state, the screen iris, the level
// kind for the reverb and the water, and the listener (the camera). Taken from
// the global Game and Camera in play; tests give their own.
#pragma once

#include <cstdint>

struct SoundContext {
    int32_t state = 0;
    int32_t subState = 0;
    float irisRadius = 1500.0f;  // at most 100: the screen is closed
    int32_t levelNumber = 0;
    bool wormLevel = false;
    bool mothership = false;
    bool cityOfGold = false;
    bool lakeLevel = false;
    float cameraX = 0.0f;  // the listener
    float cameraY = 0.0f;
};

// The global Game's and Camera's values (the defaults above for what is
// missing). The game fills these two in (game/GameSoundContext.cpp).
SoundContext ReadGameSoundContext();
// Sets Game::shopkeeperMusicOn on the global Game, when there is one.
void SetGameShopkeeperMusicOn();
