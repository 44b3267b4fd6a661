// The box and point tests that every moving entity uses against the terrain:
// which solid a mover would overlap if it moved by (dx, dy), which solid holds
// a point, a point of the tile grid alone, and the small overlap predicates
// between hitboxes. They look at the
// level's tile grid around the mover and at the tile-like entities that the
// EntityList buckets each step; ordinary monsters, items and players are never
// returned. The physics, the carried-item wall check, the touch pass and the
// level's point queries call them.
#pragma once

#include "game/EntityType.h"

class Entity;
class EntityActive;

constexpr float kMoverExtentScale = 1.001f;  // movers are taken this much larger
constexpr int kTypeRopeSegment = TYPE_ROPE;  // tile-like, but never blocks

// The first tile or tile-like entity that the mover, moved by (dx, dy), would
// overlap. Platforms count while the mover's bottom is at or above their top.
Entity* FindSolidOverlap(const EntityActive& mover, float dx, float dy);
// The same, counting only solid tiles that are not platforms.
Entity* FindSolidOverlapNoPlatforms(const EntityActive& mover, float dx, float dy);
// The first tile or tile-like entity whose hitbox holds the point; platforms
// only from half a tile below their top upward.
Entity* FindSolidAtPoint(float x, float y);
// a's hitbox overlaps the mover's, moved by (dx, dy) and taken 1.001 times as
// large. Touching edges overlap.
bool OverlapsWithOffset(const Entity& a, const EntityActive& mover, float dx, float dy);
// Round movers: the point of the box nearest to the mover's moved centre is
// closer than the radius (hitboxDown holds the squared radius).
bool CircleOverlapsBox(const Entity& box, const EntityActive& mover, float dx, float dy);
// A solid tile or a tile-like entity holds the point; "nothing here" while no
// level exists (the hit code and the player share it).
bool IsSolidTerrainAt(float x, float y);
