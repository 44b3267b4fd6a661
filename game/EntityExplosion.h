// Every explosion of the game goes through CreateExplosion: bombs, powder
// kegs, mines, crushed explosives, fire frogs and anything else that blows up.
// It makes the visible EntityExplosion (a fireball that only animates, lights
// its surroundings and fades), shakes the camera, plays the blast, adds the
// particle effects, destroys the terrain near the centre and throws, hurts,
// opens, arms or breaks the entities within reach. The factory also builds an
// EntityExplosion for the shotgun blast, which shares the animation and light.
#pragma once

#include <cstdint>

#include "game/EntityActive.h"

class Game;

class EntityExplosion : public EntityActive {
public:
    EntityExplosion(float x, float y);
    ~EntityExplosion() override;
    // Light fade and animation; it never moves. Marked for removal once the
    // animation passes its last frame.
    void Update() override;
};

// What blew up, for the cause of death of a player it kills.
enum ExplosionSource : int32_t {
    EXPLOSION_BOMB = 0,         // a bomb or anything without a cause of its own
    EXPLOSION_POWDERKEG = 121,  // TYPE_PUSH_BLOCK made fragile
    EXPLOSION_MINE = 92,
    EXPLOSION_FIREFROG = 1021,
};

constexpr int32_t kExplosionHeatPerBlast = 3;
constexpr int32_t kExplosionHeatForEffects = 4;  // below this after the rise the particles are made
constexpr float kBlastTerrainRadius2 = 3.75f;    // squared tiles from the centre to a tile's centre
constexpr float kBlastReach2 = 16.0f;            // squared tiles to an entity's centre
constexpr int32_t kBlastDamage = 10;
constexpr int32_t kArmedKegMark = 666;   // counterC of a powder keg that will go off
constexpr int32_t kBombChainFuse = 147;  // a lit bomb's fuse ends at 149
constexpr int32_t kFleshBlockQuiver = 200;

// killer: the index of the credited player (-99 or -1 for none).
// Returns the explosion entity (already in the EntityList), or null without a
// game or a list.
EntityExplosion* CreateExplosion(Game& game, float x, float y, int32_t killer, int32_t sourceType);
// A bomb's explosion.
EntityExplosion* CreateExplosionAt(int32_t killer, float x, float y);
