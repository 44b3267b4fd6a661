// Stand-in until the explosions land: the class the factory builds for the
// shotgun blast (type 301). The entity issue replaces it with the blast's
// damage and its update.
#pragma once

#include "game/EntityActive.h"

class EntityExplosion : public EntityActive {
public:
    EntityExplosion(float x, float y);
    ~EntityExplosion() override;
};
