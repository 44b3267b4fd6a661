#include "level/EntityFloor.h"

EntityFloor::EntityFloor(float x, float y) : Entity(x, y, 1.0f, 1.0f) {
    kind = KIND_FLOOR;
    isSolid = 1;
}

EntityFloor::~EntityFloor() = default;
