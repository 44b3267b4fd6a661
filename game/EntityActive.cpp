#include "game/EntityActive.h"

#include "engine/AnimationTable.h"

EntityActive::EntityActive(float x, float y) : Entity(x, y, 1.0f, 1.0f) {
    kind = KIND_ACTIVE;
}

EntityActive::~EntityActive() = default;

void EntityActive::SetAnimation(int32_t index) {
    if (animation == index) return;
    animation = index;
    animDone = 0;
    if (animations) animFrame = animations[((index % 40) + 40) % 40].firstFrame;
}
