// Stand-in until the level issue's terrain tiles land: a tile of the grid with
// the fields the entity factory gives it at birth. The level issue replaces it
// with the tile behaviours (breaking, liquids, decorations).
#pragma once

#include <cstdint>

#include "game/Entity.h"

class EntityFloor : public Entity {
public:
    // A 1 x 1 solid tile with a hitbox of 0.5 on every side.
    EntityFloor(float x, float y);
    ~EntityFloor() override;

    int32_t timer = 0;       // per-type step counter; lava and acid start it negative
    int32_t spawnTimer = 0;  // steps until a lava tile lets out its next bubble
    uint8_t isLiquid = 0;
    uint8_t isJiggly = 0;        // the worm level's flesh blocks
    uint8_t hangsFromAbove = 0;  // a ladder or vine that hangs from the tile above
};
