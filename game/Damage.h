// The point query that the hit code and the player share: a thin wrapper over
// the level's grid query that answers "nothing here" while no level exists.
// EntityActive::TakeDamage, the one door every hit goes through, is declared
// with EntityActive and defined in Damage.cpp beside it.
#pragma once

// A solid tile or a tile-like entity holds the point.
bool IsSolidTerrainAt(float x, float y);
