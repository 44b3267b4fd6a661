// The point queries that the hit code, the creatures and the items share:
// thin wrappers over the level's grid queries that answer "nothing here"
// while no level exists. EntityActive::TakeDamage, the one door every hit goes
// through, is declared with EntityActive and defined in Damage.cpp beside
// these.
#pragma once

#include <cstdint>

// The cell-aligned position of (x, y).
void SnapToGrid(float out[2], float x, float y);
// A solid tile or a tile-like entity holds the point.
bool IsSolidTerrainAt(float x, float y);
// The tile at the point exists and is a one-way platform.
bool IsPlatformAt(float x, float y);
// 2 a rope segment, 1 a ladder or ladder top, 0 nothing.
int32_t ClimbableAtPoint(float x, float y);
