#include "game/EntityExplosion.h"

EntityExplosion::EntityExplosion(float x, float y) : EntityActive(x, y) {
    kind = KIND_EXPLOSION;
    width = height = 1.25f;
}

EntityExplosion::~EntityExplosion() = default;
