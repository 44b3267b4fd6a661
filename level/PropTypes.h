// The types of the interface's props and of the scripted screen pieces
// (Entity::type of an EntityBackground), which EntityBackground::Update
// dispatches on. Their numbers share the range of the entity types (503 is
// also TYPE_SPECTACLES) but never meet them: a prop lives in the interface's
// prop list, not among the entities, so the two are kept as separate names.
#pragma once

#include <cstdint>

enum PropType : int32_t {
    PROP_SCENE_PIECE = 20,  // a still piece of a menu scene (character select, main menu)
    PROP_MESSAGE_BOX = 80,
    PROP_MENU_DOOR_FRAME_TOP = 400,  // the main menu's door, first of its six pieces
    PROP_MENU_DOOR_FRAME_LEFT = 401,
    PROP_MENU_DOOR_FRAME_RIGHT = 402,
    PROP_MENU_DOOR_FRAME_BOTTOM = 403,
    PROP_MENU_DOOR_LEAF = 404,
    PROP_MENU_DOOR_SINKING = 405,  // last of the door's pieces
    PROP_FLICKER = 406,
    PROP_CHARSELECT_DOOR = 407,  // a player's door, a scroll that rolls up and down
    PROP_HELP_PIECE = 408,
    PROP_JOURNAL_COVER = 409,
    PROP_SCREEN_PIECE = 410,
    PROP_CAMP_CENTREPIECE = 411,
    PROP_CAMP_HALF_LEFT = 412,
    PROP_CAMP_HALF_RIGHT = 413,
    PROP_CAMP_BACKDROP = 414,  // the camp's start sequence, behind its artwork
    PROP_CAMP_GLOW = 415,
    PROP_STILL_SPRITE = 416,  // no behaviour of its own: frames, backdrops, headers, the bot marker
    PROP_TALLY_PAPER = 417,
    PROP_TALLY_ROLL = 418,
    PROP_RESULT_BAR = 419,
    PROP_CAMERA_PINNED_A = 420,
    PROP_CAMERA_PINNED_B = 421,
    PROP_CAMP_DOOR = 422,
    PROP_LOADING_RING = 423,
    PROP_STARTUP_LOGO = 426,
    PROP_SAVING_ICON = 427,
    PROP_TITLE_BAT = 428,
    PROP_LEADERBOARD_MARKER = 429,
    PROP_TAB_THIRD = 430,
    PROP_TAB_FIRST = 431,
    PROP_TAB_SECOND = 432,
    PROP_ROW_BAR = 433,
    PROP_JOURNAL_PANEL = 434,
    PROP_RESULT_DIGIT = 435,
    PROP_CREDITS_BACKDROP = 436,
    PROP_SPEAR = 437,  // the main menu scene's spear
    PROP_SPEAR_TIP = 438,
    PROP_DUST_RING = 439,
    PROP_SIGN = 440,
    PROP_CHAIN = 441,
    PROP_BUBBLE = 442,  // a ready bubble
    PROP_BUBBLE_TAIL = 443,
    PROP_CHARSELECT_HIDDEN = 444,  // a character selection piece kept invisible
    PROP_TUTORIAL_BUTTON = 445,
    PROP_DEATHMATCH_BANNER = 446,  // the arena splash
    PROP_SPLASH_RING = 447,        // the podium
    PROP_WINNER_MARKER = 448,
    PROP_DUST_CURTAIN = 450,
    PROP_CAMP_SPINNER = 451,
    PROP_NOTICE_LEFT = 500,
    PROP_NOTICE_RIGHT = 501,
    PROP_NOTICE_PICTURE = 502,
    PROP_NAME_SCROLL = 503,
};
