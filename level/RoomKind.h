// The kinds of room a generated level is planned with: the values of
// Level::roomKinds. The room planner writes them, the room template selectors
// pick a template by them, Level::Build records the built shops in them and the
// population passes read them to leave special rooms alone.
#pragma once

#include <cstdint>

enum RoomKind : int32_t {
    ROOM_NONE = -1,  // the "room" above row 0 or beside the plan's edge
    ROOM_SIDE = 0,
    ROOM_PATH = 1,          // the path runs through it left and right
    ROOM_PATH_DROP = 2,     // the path leaves it downward
    ROOM_PATH_LANDING = 3,  // the path enters it from above
    ROOM_SHOP_RIGHT = 4,    // the shop opens to the path room on its right
    ROOM_SHOP_LEFT = 5,     // the shop opens to the path room on its left
    ROOM_SNAKEPIT_TOP = 6,
    ROOM_SNAKEPIT_MIDDLE = 7,
    ROOM_SNAKEPIT_BOTTOM = 8,
    ROOM_LAKE_SURFACE = 9,
    ROOM_LAKE_DEEP = 10,
    ROOM_LAKE_JAWS = 11,
    ROOM_ASHIP_START = 12,
    ROOM_ASHIP_MIDDLE = 13,
    ROOM_ASHIP_END = 14,
    ROOM_ICE_CHAMBER = 15,
    ROOM_SACPIT_TOP = 16,
    ROOM_SACPIT_MIDDLE = 17,
    ROOM_SACPIT_BOTTOM = 18,
    ROOM_VLAD_TOP = 19,
    ROOM_VLAD_MIDDLE = 20,
    ROOM_VLAD_BOTTOM = 21,
    ROOM_HIVE = 22,
    ROOM_HIVE_TOP = 24,     // a hive that goes on in the room below
    ROOM_HIVE_BOTTOM = 25,  // a hive that goes on in the room above
    ROOM_COG_LEFT = 26,
    ROOM_COG_RIGHT = 27,
    ROOM_JULY_TOP = 28,
    ROOM_JULY_BOTTOM = 29,
    ROOM_CASTLE_TOP = 30,
    ROOM_CASTLE_TOWER = 31,
    ROOM_CASTLE_HALL = 32,
    ROOM_CASTLE_HALL_ALT = 33,
    ROOM_CASTLE_BASE = 34,
    ROOM_CASTLE_BASE_ALT = 35,
    ROOM_CASTLE_STAIR = 36,
    ROOM_CASTLE_STAIR_ALT = 37,
    ROOM_CASTLE_KEEP = 38,
    ROOM_CASTLE_KEEP_ALT = 39,
    ROOM_CASTLE_MOAT = 40,
    ROOM_WORM_POOL_LEFT = 41,
    ROOM_WORM_POOL_RIGHT = 42,
    ROOM_COFFIN_PATH = 43,  // a path room holding a dead player's coffin (path kind + 42)
    ROOM_COFFIN_DROP = 44,
    ROOM_COFFIN_LANDING = 45,
    ROOM_MOTHERSHIP_TOP = 46,
    ROOM_CEMETARY = 47,
    ROOM_CEMETARY_SIDE = 48,
    ROOM_YAMA_TOP_LEFT = 49,
    ROOM_YAMA_TOP_MIDLEFT = 50,
    ROOM_YAMA_TOP_MIDRIGHT = 51,
    ROOM_YAMA_TOP_RIGHT = 52,
    ROOM_YAMA_UPPER_MIDLEFT = 53,
    ROOM_YAMA_UPPER_MIDRIGHT = 54,
    ROOM_YAMA_SIDE_LEFT = 55,
    ROOM_YAMA_LOWER_MIDLEFT = 56,
    ROOM_YAMA_LOWER_MIDRIGHT = 57,
    ROOM_YAMA_SIDE_RIGHT = 58,
    ROOM_YAMA_BOTTOM_LEFT = 59,
    ROOM_YAMA_BOTTOM_MIDLEFT = 60,
    ROOM_YAMA_BOTTOM_MIDRIGHT = 61,
    ROOM_YAMA_BOTTOM_RIGHT = 62,
    ROOM_SPIDER_LEFT = 63,
    ROOM_SPIDER_RIGHT = 64,
    ROOM_SPIDER_DROP_LEFT = 65,   // the left half of the lair, made from a drop room
    ROOM_SPIDER_DROP_RIGHT = 66,  // the right half of the lair, made from a drop room
    ROOM_VAULT = 67,
    ROOM_ICE_POOL = 68,
    ROOM_ICE_POOL_TOP = 69,
    ROOM_ICE_POOL_BOTTOM = 70,
    ROOM_TEMPLE_FIRE = 72,        // written by the temple selector over a side room
    ROOM_COFFIN_SIDE_RIGHT = 73,  // a coffin side room opening to the path on its right
    ROOM_COFFIN_SIDE_LEFT = 74,
    ROOM_WORM_FLESH = 75,
    ROOM_YETI = 76,
    ROOM_YETI_DROP = 77,
    ROOM_YETI_LANDING = 78,
    ROOM_SHOP_BUILT_LEFT = 100,  // + shop kind, after a left-hand shop room was built
    ROOM_TUTORIAL_FIRST = 1000,  // tutorial rooms are 1000 + room index
    ROOM_TUTORIAL_LAST = 1015,
    ROOM_SHOP_BUILT_RIGHT = 10100,  // + shop kind, after a right-hand shop room was built
};
