// What the application shell shares with the game it runs: whether the
// window is active, the quit request the game's quit paths set and the main
// loop ends on, the window's close, the start-up stages done, the simulated
// time owed to the fixed steps and the start-up seed. The shell (app/) owns
// the loop; the game only writes the quit request and empties the time owed
// when it loads.
#pragma once

#include <cstdint>

struct AppState {
    static inline uint8_t appActive = 0;       // 1 while the window is active
    static inline uint8_t quitRequested = 0;   // set by the game's quit paths; the loop ends on it
    static inline uint8_t quitReceived = 0;    // the window was closed (also latched during start-up)
    static inline int32_t loadingDone = 0;     // finished start-up loading stages
    static inline double stepAccumulator = 0;  // simulated seconds owed
    static inline uint32_t startCounter = 0;   // low 32 bits of the counter at start-up: the seed
};
