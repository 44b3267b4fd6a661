#include "game/Entity.h"

#include <cmath>

#include "engine/Camera.h"

Entity::Entity(float x, float y, float width, float height)
    : cellColumn(static_cast<int32_t>(x / 4.0f)),
      cellRow(static_cast<int32_t>(y / 4.0f)),
      x(x),
      y(y),
      width(width),
      height(height) {}

Entity::~Entity() = default;

void Entity::SetLabel(const wchar_t* text) {
    int i = 0;
    for (; text && text[i] && i < kEntityLabelLength - 1; ++i) label[i] = text[i];
    label[i] = 0;
}

void Entity::ScaleSize(float factor) {
    width *= factor;
    height *= factor;
    hitboxUp *= factor;
    hitboxDown *= factor;
    hitboxHalfWidth *= factor;
}

bool Entity::IsNearCamera() const {
    if (!gCamera) return false;
    return std::fabs(x - gCamera->x) <= 11.0f && std::fabs(y - gCamera->y) <= 7.0f;
}
