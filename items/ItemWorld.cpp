#include "items/ItemWorld.h"

#include <string>

#include "game/EntityActive.h"
#include "game/Game.h"
#include "level/StandInServices.h"

namespace items {

namespace {
constexpr size_t kLogLimit = 4096;  // a long run keeps only the latest requests
}

void Note(const char* what, float x, float y) {
    auto& log = standin::Log();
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
