// Data/config.txt: the display mode, the language and three graphics options.
// Read once before the window exists; written whole when the language choice
// ends and with every save of the settings.
#pragma once

#include <cstdint>
#include <string>

struct Config {
    static uint8_t windowed;     // 1 windowed, 0 full screen
    static int32_t screenWidth;  // display or client size in pixels
    static int32_t screenHeight;
    static int32_t language;              // 0 English .. 4 Spanish; below 0: not chosen yet
    static int32_t fullscreenEffects;     // 0 off, 1 low, 2 high
    static uint8_t dynamicShadows;        // 1 on
    static uint8_t proHud;                // 1 the alternative HUD style
    static int32_t preferredRefreshRate;  // Hz asked of the device, 0 any

    // Restores the built-in values (the state before the file is read).
    static void ResetToBuiltIn();
};

constexpr const char* kConfigPath = "Data/config.txt";

// Reads the file into Config and settles the display mode. A missing file is
// replaced by the default one; an unwritable folder is fatal.
void ReadConfig();
// Writes the default file of four pairs.
void WriteDefaultConfig();

// The values WriteConfig stores that live outside Config once the game runs.
struct ConfigSnapshot {
    int32_t language = -1;
    int32_t fullscreenEffects = 2;
    uint8_t dynamicShadows = 1;
    uint8_t proHud = 0;
};
// Writes all eight pairs: the display mode from Config, the rest from the game.
// Fatal ("Error saving config data.") when it cannot be written.
void WriteConfig(const ConfigSnapshot& game);
// The same without the fatal ending; false when the file could not be replaced.
bool TryWriteConfig(const ConfigSnapshot& game);

// True when the primary display offers Config::screenWidth x Config::screenHeight.
bool IsDisplayModeAvailable();

// Parses the text of a config file into Config (pairs by position, keys ignored,
// each value range-checked). Exposed for tests.
void ParseConfigText(const std::string& text);
