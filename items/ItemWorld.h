// What the item behaviours ask of the world, in one place: making entities
// through the factory, shaking the camera, and noting each request (sounds,
// effects, creations, removals) in the items' request log that the tests and
// the developer tool read beside the real calls. Only the item code calls
// these.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EntityActive;

namespace items {

// A new active entity of that type at (x, y), added to the world; null when
// the factory made nothing or something that is not active.
EntityActive* Create(float x, float y, int32_t type);
// Notes a request in the log (a sound name, an effect preset, "create ...").
void Note(const char* what, float x, float y);

// The camera shakes for steps more, with at least that magnitude.
void ShakeCamera(int32_t steps, int32_t magnitude);

// What was noted, oldest first; a long run keeps only the latest requests.
struct Request {
    std::string what;
    float x, y;
};
std::vector<Request>& Requests();
int CountNoted(const std::string& what);

}  // namespace items
