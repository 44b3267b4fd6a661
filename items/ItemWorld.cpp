#include "items/ItemWorld.h"

#include <algorithm>
#include <string>

#include "engine/Camera.h"
#include "game/EntityActive.h"
#include "game/Game.h"

namespace items {

namespace {
constexpr size_t kLogLimit = 4096;  // a long run keeps only the latest requests
std::vector<Request> gRequests;
}  // namespace

std::vector<Request>& Requests() {
    return gRequests;
}

int CountNoted(const std::string& what) {
    return static_cast<int>(std::count_if(gRequests.begin(), gRequests.end(),
                                          [&](const Request& r) { return r.what == what; }));
}

void ShakeCamera(int32_t steps, int32_t magnitude) {
    if (!gCamera) return;
    gCamera->shakeSteps += steps;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, magnitude);
}

void Note(const char* what, float x, float y) {
    auto& log = gRequests;
    if (log.size() >= kLogLimit) log.erase(log.begin(), log.begin() + kLogLimit / 2);
    log.push_back({what, x, y});
}

EntityActive* Create(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    if (!e) return nullptr;
    auto* active = dynamic_cast<EntityActive*>(e);
    if (!active) {  // a terrain or scenery type is nobody's to keep here
        delete e;
        return nullptr;
    }
    Note(("create " + std::to_string(type)).c_str(), x, y);
    return active;
}

}  // namespace items
