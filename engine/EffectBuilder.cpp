/*
 * Turns the chained settings into a live emitter: At and On construct it from s, then both pass it
 * through Finish.
 */
#include "engine/EffectBuilder.h"

#include "engine/GameLinks.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureManager.h"

namespace effects {

Fx::Fx(int32_t sheet, int32_t frame) {
    s.SetDefaults();
    s.frame = frame;
    // An unregistered sheet leaves the emitter without a texture.
    if (TextureManager* textures = GameTextureManager()) s.texture = textures->FindById(sheet);
}

ParticleEmitter* Fx::At(float x, float y) const {
    if (!GameParticleSystem()) return nullptr;
    auto* e = new ParticleEmitter(nullptr, s);
    // Placed before Finish, whose advance steps already run from this position.
    e->x = x, e->y = y;
    return Finish(e);
}

ParticleEmitter* Fx::On(Entity* entity) const {
    if (!entity || !GameParticleSystem()) return nullptr;
    return Finish(new ParticleEmitter(entity, s));
}

ParticleEmitter* Fx::Finish(ParticleEmitter* e) const {
    // These flags go straight onto the emitter, after its constructor has taken s.
    if (behind) e->behindEntities = 1;
    if (late) e->latePass = 1;
    if (ambient) e->ambientLayer = 1;
    if (noJitter) e->noSizeJitter = 1;
    if (killsAfter) e->killInSolid = e->killInLiquid = 1;
    if (symmetricAfter) e->symmetricVelocity = 1;
    ParticleSystem& system = *GameParticleSystem();
    if (!system.Add(e)) return nullptr;
    // Advance(30) means 30 updates before the caller gets the emitter; the default 0 runs none.
    for (int32_t i = 0; i < advance; ++i) e->Update(system.terrain);
    return e;
}

}  // namespace effects
