// What the item behaviours ask of the world, in one place: making entities
// through the factory and noting each request (sounds, effects, creations,
// removals) in the shared request log that the tests and the developer tool
// read. Only the item code calls these.
#pragma once

#include <cstdint>

class EntityActive;

namespace items {

// A new active entity of that type at (x, y), added to the world; null when
// the factory made nothing or something that is not active.
EntityActive* Create(float x, float y, int32_t type);
// Notes a request in the log (a sound name, an effect preset, "create ...").
void Note(const char* what, float x, float y);

}  // namespace items
