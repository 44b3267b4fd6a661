// The names of the game states, as traces and the developer tool print them.
#include "game/GameState.h"

// Turns a state number into a short printable word through one switch, where each case returns its
// constant's name without the STATE_ prefix. The results are string literals, so the pointer stays
// valid for the whole run and the caller must not free or change it. Nothing but the argument is
// read and nothing is stored, so a call needs no game to be running. The result is never null: a
// number without a case gives a dash, which can go straight into a format string.
const char* GameStateName(int32_t state) {
    switch (state) {
        case STATE_PLAYING:
            return "PLAYING";
        case STATE_LOADING:
            return "LOADING";
        case STATE_LEVEL_FADE_IN:
            return "LEVEL_FADE_IN";
        case STATE_LEVEL_FADE_OUT:
            return "LEVEL_FADE_OUT";
        case STATE_PAUSED:
            return "PAUSED";
        case STATE_TITLE:
            return "TITLE";
        case STATE_TITLE_RETURN:
            return "TITLE_RETURN";
        case STATE_LEADERBOARD:
            return "LEADERBOARD";
        case STATE_HELPNOPTIONS:
            return "HELPNOPTIONS";
        case STATE_TO_MAINMENU:
            return "TO_MAINMENU";
        case STATE_TUNNEL:
            return "TUNNEL";
        case STATE_INTRO:
            return "INTRO";
        case STATE_MAINMENU:
            return "MAINMENU";
        case STATE_SPLASH:
            return "SPLASH";
        case STATE_CHARSELECT:
            return "CHARSELECT";
        case STATE_ENDING_INSIDE:
            return "ENDING_INSIDE";
        case STATE_ENDING_VOLCANO:
            return "ENDING_VOLCANO";
        case STATE_ENDING_OUTSIDE:
            return "ENDING_OUTSIDE";
        case STATE_PROFILE:
            return "PROFILE";
        case STATE_LOBBY:
            return "LOBBY";
        case STATE_DEATHMATCH:
            return "DEATHMATCH";
        case STATE_ARENA_SELECT:
            return "ARENA_SELECT";
        case STATE_TUTORIAL:
            return "TUTORIAL";
        case STATE_DEATHMATCH_SETUP:
            return "DEATHMATCH_SETUP";
        case STATE_DEATHMATCH_RESULTS:
            return "DEATHMATCH_RESULTS";
        case STATE_JOURNAL:
            return "JOURNAL";
        case STATE_GAMEOVER:
            return "GAMEOVER";
        case STATE_ENDING_TREASURE:
            return "ENDING_TREASURE";
        case STATE_AUTOSAVE_WARNING:
            return "AUTOSAVE_WARNING";
        case STATE_LANGUAGE_SELECT:
            return "LANGUAGE_SELECT";
        // The parameter is a plain integer, so unused numbers can arrive too. A new state constant
        // needs its own case above, or it prints as this dash.
        default:
            return "-";
    }
}
