// Stand-in until the effect presets land: the presets the game core starts.
// Nothing is spawned yet. The particle issue replaces it.
#pragma once

inline void SpawnBloodDrops(int /*count*/, float /*x*/, float /*y*/) {}

class Entity;

inline void AttachBurningFlames(Entity* /*entity*/) {}
inline void SpawnSmallDust(float /*x*/, float /*y*/) {}
