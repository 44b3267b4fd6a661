// What the item behaviours ask of the world, in one place: making entities
// through the factory and shaking the camera. Everything else an item does it
// asks of the real systems directly (the sound system, the effect presets and
// their particle system, the interface, the level), and the tests and the
// developer tool read those systems. Only the item code calls these.
#pragma once

#include <cstdint>

class EntityActive;

namespace items {

// A new active entity of that type at (x, y), added to the world; null when
// the factory made nothing or something that is not active.
EntityActive* Create(float x, float y, int32_t type);

// The camera shakes for steps more, with at least that magnitude.
void ShakeCamera(int32_t steps, int32_t magnitude);

}  // namespace items
