// What a particle asks of the world it flies through: is this point solid
// (tile-like entities included) or liquid. The ParticleSystem holds one and
// passes it to every emitter update; the default asks the Game's level, and
// tests and tools put their own in.
#pragma once

struct ParticleTerrain {
    bool (*isSolid)(const void* context, float x, float y) = nullptr;
    bool (*isLiquid)(const void* context, float x, float y) = nullptr;
    const void* context = nullptr;

    bool SolidAt(float x, float y) const { return isSolid && isSolid(context, x, y); }
    bool LiquidAt(float x, float y) const { return isLiquid && isLiquid(context, x, y); }
};

// The terrain of the global Game's level (none while there is no Game or
// level): what every ParticleSystem starts with. The game fills it in
// (game/GameParticleTerrain.cpp).
ParticleTerrain GameLevelTerrain();
