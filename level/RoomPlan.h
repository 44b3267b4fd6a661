// What the level generation code shares about the room plan beyond the room
// and shop kinds themselves: the door flags of a room, the plan's sizes and
// small tests of a room kind.
#pragma once

#include <cstdint>

#include "level/RoomKind.h"
#include "level/ShopKind.h"

// Room doors passed to the selectors and the interpreter.
constexpr int32_t kDoorNone = 0;
constexpr int32_t kDoorEntrance = 1;
constexpr int32_t kDoorExit = 2;

constexpr int kPlanRows = 4;  // room rows of an ordinary level
constexpr int kWormPlanRows = 12;
constexpr int kWormPlanColumns = 2;

inline bool IsPathKind(int32_t kind) {
    return kind >= ROOM_PATH && kind <= ROOM_PATH_LANDING;
}
inline bool IsTutorialRoom(int32_t kind) {
    return kind >= ROOM_TUTORIAL_FIRST && kind <= ROOM_TUTORIAL_LAST;
}
