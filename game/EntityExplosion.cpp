#include "game/EntityExplosion.h"

EntityExplosion::EntityExplosion(float x, float y) : EntityActive(x, y) {
    width = height = 3.2f;
    hitboxUp = hitboxDown = hitboxHalfWidth = 1.6f;
    animation = 0;
    animFrame = 0;
    kind = KIND_EXPLOSION;
    isAdditive = 1;
    castsLight = 1;
    lightColor[0] = 2.0f;
    lightColor[1] = 2.0f;
    lightColor[2] = 1.75f;
    lightRadius = 5.0f;
    uvRect[0] = uvRect[1] = 0.0f;
    uvRect[2] = uvRect[3] = 0.25f;
}

EntityExplosion::~EntityExplosion() = default;
