// What the level's set pieces share (the worm and its tongue, the idol, Olmec):
// the rubble burst they throw, the hole backdrop a burst leaves in the wall,
// breaking a grid tile away, and sounds played at a point; and Olmec's states.
#pragma once

#include <cstdint>

class Entity;
class EntityActive;

// Olmec's behaviour, kept in EntityActive::aiState (its introduction's
// collapse piece waits in OLMEC_WAITING beside it).
enum OlmecState : int32_t {
    OLMEC_RESTING = 0,
    OLMEC_TAKING_OFF = 2,
    OLMEC_FALLING = 3,
    OLMEC_STEERING = 4,  // in the air over the target
    OLMEC_WAITING = 10,  // until the introduction lets it go
};

namespace items {

// Whole-hundredths draw: (draw mod `mod` + base) x 0.01.
float Hundredths(uint32_t mod, int32_t base);
// One rubble piece at (x, y): velocityX (draw mod 41 - 20) x 0.01, velocityY
// (draw mod 21 + 10) x 0.01, height and width each (draw mod sizeMod +
// sizeBase) x 0.01, no touches, its hitbox from its size, the frame.
EntityActive* BurstRubble(float x, float y, int32_t frame, uint32_t sizeMod, int32_t sizeBase);
// The same piece one tile off diagonally: x and y each moved by +1 or -1.
EntityActive* BurstRubbleDiagonal(float x, float y, int32_t frame, uint32_t sizeMod, int32_t sizeBase);
// The hole a burst leaves in the back wall: a frame of the hole sheet, square,
// behind the world; dropped when the level's decoration list is full.
void AddHoleBackdrop(float x, float y, float size, int32_t frame);
// The grid tile is broken (its rubble, contents and consequences) and taken
// out of the grid. A null tile is skipped.
void BreakAndRemoveTile(Entity* tile);
// A positional sound at the point (moved off the camera's centre line).
void SoundAt(const char* name, float x, float y);

}  // namespace items
