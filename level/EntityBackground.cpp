#include "level/EntityBackground.h"

EntityBackground::EntityBackground(float x, float y, float width, float height)
    : Entity(x, y, width, height), baseX(x), baseY(y) {
    kind = KIND_BACKGROUND;
}

EntityBackground::~EntityBackground() = default;
