// The entity factory's helpers outside the Game: applying a birth record to a
// built entity, and the flying debris that damage and deaths throw about.
// Game::CreateEntity and the makers (declared with the Game) are defined in
// EntityFactory.cpp beside them.
#pragma once

#include <cstdint>

#include "game/BirthValues.h"
#include "level/RoomKind.h"

class Entity;
class EntityActive;
class Game;

constexpr float kDepthJitterStep = 0.0001f;  // added to Game::depthJitter per creation
constexpr float kDepthJitterWrap = 0.1f;     // the jitter returns to 0 once it reaches this
constexpr int32_t kRopeSegmentFrame = 49;
constexpr int32_t kRopeTopFrame = 48;
constexpr int32_t kRopeTopOnBlockFrame = 143;
constexpr int32_t kRopeEndFrame = 77;

// Sets every field the record names on an entity of the record's class (the
// texture looked up by id, the animation group, flags, light, labels).
void ApplyBirthValues(Game& game, Entity& entity, const BirthValues& values);

// A fragment (rubble, gore, bones) made through the factory, added to the world
// and sent upward: three draws, vertical speed, horizontal speed, facing.
EntityActive* SpawnDebris(int32_t type, int32_t frame, float x, float y, int32_t heightPercent,
                          int32_t widthPercent, float halfWidthFactor, float hitboxUpFactor);
