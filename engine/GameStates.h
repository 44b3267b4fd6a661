// The game states that Game::Step dispatches once per step, the sub-states that
// give a state's phase (or, for loading and the level fades, the destination),
// the modal dialog codes the step answers, and the iris's radii. Several state keys double as
// texture group names (TITLE, MAINMENU, CHARSELECT, LOBBY, ...). The codes live
// on the engine floor because the camera, the input manager, the sound system
// and the light map read the state they are in; the game floor sets them and
// names them (GameStateName, game/GameStateNames.cpp).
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

// The state's name ("PLAYING", "TITLE", ...), or "-" for a value with none.
const char* GameStateName(int32_t state);

constexpr int32_t kStateCount = 35;  // the dispatch table's size; 10, 12, 13, 24 and 33 run nothing

// Values not listed are private phases of single handlers (the title's 14, for
// one), named where they are used.
enum GameSubState : int32_t {
    SUB_NORMAL = 0,          // running; as a destination: the next adventure level
    SUB_TO_TUNNEL = 1,       // destination: the tunnel room after every level
    SUB_INTRO_ENTER = 12,    // entry code of the intro
    SUB_TO_ENDING = 13,      // destination: the ending; also the ending states' entry code
    SUB_TUNNEL_TALK = 15,    // the shortcut builder's dialogue runs
    SUB_TUNNEL_PAY = 16,     // the shortcut builder asks for a payment
    SUB_TO_LOBBY = 18,       // destination: the camp
    SUB_TO_TITLE = 19,       // the intro (or the splash) fades toward the title
    SUB_TO_DEATHMATCH = 21,  // destination: a deathmatch arena
    SUB_TO_TUTORIAL = 22,    // destination: the tutorial; also the tutorial's running value
    SUB_DM_COUNTDOWN = 25,   // deathmatch: between the get-ready text and GO
    SUB_TO_GAMEOVER = 26,    // all players dead: the level fade-out goes to the game over
    SUB_ENTER = 27,          // the handler runs its enter block once
    SUB_LEAVE = 28,          // leaving through the screen fade toward UserInterface::nextState
    SUB_TUTORIAL_PAGE = 29,  // pause: the tutorial's invitation page
    SUB_OLMEC_SCENE = 32,    // the temple boss's introduction: no pause, no journal
    SUB_CREDITS = 33,        // the treasure ending's credits
    SUB_CREDITS_DONE = 34,   // the treasure ending is over
    SUB_ANKH_REVIVAL = 35,   // an ankh revival runs
    SUB_ENDING_DIALOGUE = 36,
    SUB_YAMA_SCENE = 37,     // the hell boss's scene: no pause, no journal
    SUB_QUICK_RESTART = 38,  // game over: restart the run; intro: straight to the camp
    SUB_TO_WORM = 39,        // destination: the worm level, then the tunnel
};

// Game::pendingDialog: raised and drawn by the interface, answered by the step.
enum DialogCode : int32_t {
    DIALOG_NONE = 0,
    DIALOG_UNSAVED = 10,          // confirms the menu item that raised it
    DIALOG_NOTSAVED = 16,         // leave to the main menu
    DIALOG_DEATHMATCH_BOTS = 22,  // a notice with only a continue answer
    DIALOG_RESET_SAVE = 28,       // three confirmations before the save is reset
    DIALOG_RESET_SAVE_CONFIRM = 29,
    DIALOG_RESET_SAVE_FINAL = 30,
};

// Game::irisRadius, the iris of the adventure's transitions: the level fades
// move it by 25 per step between open and closed; the light map's composite
// draws it.
constexpr float kIrisOpen = 1500.0f;
constexpr float kIrisClosed = -500.0f;
constexpr float kIrisDialogs = 1100.0f;  // pausing and the modal dialogs need the iris above this
constexpr float kIrisClocks = 1000.0f;   // the run clock needs the iris above this
