// The game states that Game::Step dispatches once per step. Several state keys
// double as texture group names (TITLE, MAINMENU, CHARSELECT, LOBBY, ...).
#pragma once

#include <cstdint>

enum GameState : int32_t {
    STATE_PLAYING = 0,
    STATE_LOADING = 1,
    STATE_LEVEL_FADE_IN = 2,
    STATE_LEVEL_FADE_OUT = 3,
    STATE_PAUSED = 4,
    STATE_TITLE = 5,
    STATE_TITLE_RETURN = 6,
    STATE_LEADERBOARD = 7,
    STATE_HELPNOPTIONS = 8,
    STATE_TO_MAINMENU = 9,
    STATE_TUNNEL = 11,
    STATE_INTRO = 14,
    STATE_MAINMENU = 15,
    STATE_SPLASH = 16,
    STATE_CHARSELECT = 17,
    STATE_ENDING_INSIDE = 18,
    STATE_ENDING_VOLCANO = 19,
    STATE_ENDING_OUTSIDE = 20,
    STATE_PROFILE = 21,
    STATE_LOBBY = 22,
    STATE_DEATHMATCH = 23,
    STATE_ARENA_SELECT = 25,
    STATE_TUTORIAL = 26,
    STATE_DEATHMATCH_SETUP = 27,
    STATE_DEATHMATCH_RESULTS = 28,
    STATE_JOURNAL = 29,
    STATE_GAMEOVER = 30,
    STATE_ENDING_TREASURE = 31,
    STATE_AUTOSAVE_WARNING = 32,
    STATE_LANGUAGE_SELECT = 34,
};

constexpr int32_t kStateCount = 35;  // the dispatch table's size

// The phase of the current state, or for loading and the level fades their destination.
enum GameSubState : int32_t {
    SUB_NORMAL = 0,        // running; as a destination: the next adventure level
    SUB_TO_TUNNEL = 1,     // destination: the tunnel room after every level
    SUB_TO_ENDING = 13,    // destination: the ending; also the ending states' entry code
    SUB_TO_TUTORIAL = 22,  // destination: the tutorial; also the tutorial's running value
    SUB_TO_GAMEOVER = 26,  // all players dead: the level fade-out goes to the game over
};
