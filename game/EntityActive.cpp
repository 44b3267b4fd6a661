#include "game/EntityActive.h"

EntityActive::EntityActive(float x, float y) : Entity(x, y, 1.0f, 1.0f) {
    kind = KIND_ACTIVE;
}

EntityActive::~EntityActive() = default;
