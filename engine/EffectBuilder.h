// The one way every effect preset makes an emitter: the settings written as a
// chain (sheet and frame first, then the values, then the flags), placed at a
// point or on an entity, handed to Game::particleSystem and, for long-lived
// ambience, advanced a few steps at once. Used only by the EffectPresets files.
#pragma once

#include <cstdint>

#include "engine/EmitterSettings.h"

class Entity;
class ParticleEmitter;

namespace effects {

constexpr int32_t kSheetItems = 7;
constexpr int32_t kSheetExplosion = 301;
constexpr int32_t kSheetEffects = 302;
constexpr int32_t kSheetBigEffects = 303;

class Fx {
public:
    Fx(int32_t sheet, int32_t frame);

    Fx& Max(int32_t n) {
        s.maxParticles = n;
        return *this;
    }
    Fx& Rate(float r) {
        s.emitRate = r;
        return *this;
    }
    Fx& Life(int32_t steps) {
        s.lifetime = steps;
        return *this;
    }
    Fx& Size(float size, float growth = 0) {
        s.sizeX = s.sizeY = size;
        s.sizeGrowth = growth;
        return *this;
    }
    Fx& Size2(float w, float h) {
        s.sizeX = w;
        s.sizeY = h;
        return *this;
    }
    Fx& Growth(float growth) {
        s.sizeGrowth = growth;
        return *this;
    }
    Fx& Speed(float v) {
        s.speed = v;
        return *this;
    }
    Fx& Radius(float r) {
        s.spawnRadius = r;
        return *this;
    }
    Fx& Gravity(float g) {
        s.gravity = g;
        return *this;
    }
    Fx& Opacity(float o) {
        s.opacity = o;
        return *this;
    }
    Fx& FadeOut() {
        s.fadeOut = 1;
        return *this;
    }
    Fx& FadeIn() {
        s.fadeIn = 1;
        return *this;
    }
    Fx& FadeInOut() {
        s.fadeOut = s.fadeIn = 1;
        return *this;
    }
    Fx& Continuous() {
        s.continuous = 1;
        return *this;
    }
    Fx& DiesInSolid() {
        s.killInSolid = 1;
        return *this;
    }
    Fx& DiesInLiquid() {
        s.killInLiquid = 1;
        return *this;
    }
    Fx& DiesOutOfLiquid() {
        s.killOutOfLiquid = 1;
        return *this;
    }
    Fx& ScreenSpace() {
        s.screenSpace = 1;
        return *this;
    }
    Fx& Additive() {
        s.additive = 1;
        return *this;
    }
    Fx& FacesMotion() {
        s.faceVelocity = 1;
        return *this;
    }
    Fx& Symmetric() {
        s.symmetricVelocity = 1;
        return *this;
    }
    Fx& Spin(float v) {
        s.spin = v;
        return *this;
    }
    Fx& Drift(float v) {
        s.driftX = v;
        return *this;
    }
    Fx& Accel(float v) {
        s.accelY = v;
        return *this;
    }
    Fx& Wobble(float amplitude, float step) {
        s.wobbleAmplitude = amplitude;
        s.wobbleStep = step;
        return *this;
    }
    Fx& MaxSpeed(float v) {
        s.maxSpeed = v;
        return *this;
    }
    Fx& Colour(float r, float g, float b, float a) {
        s.colour[0] = r;
        s.colour[1] = g;
        s.colour[2] = b;
        s.colour[3] = a;
        return *this;
    }
    // Draw flags and settings given after construction.
    Fx& Behind() {
        behind = 1;
        return *this;
    }
    Fx& Late() {
        late = 1;
        return *this;
    }
    Fx& Ambient() {
        ambient = 1;
        return *this;
    }
    Fx& NoJitter() {
        noJitter = 1;
        return *this;
    }
    Fx& KillsAfter() {
        killsAfter = 1;
        return *this;
    }  // dies in solids and liquid, set late
    Fx& SymmetricAfter() {
        symmetricAfter = 1;
        return *this;
    }
    Fx& Advance(int32_t steps) {
        advance = steps;
        return *this;
    }

    // Unattached at (x, y); null when the system is missing or full.
    ParticleEmitter* At(float x, float y) const;
    // Following the entity from construction on.
    ParticleEmitter* On(Entity* entity) const;

    EmitterSettings s;

private:
    ParticleEmitter* Finish(ParticleEmitter* e) const;

    uint8_t behind = 0, late = 0, ambient = 0, noJitter = 0, killsAfter = 0, symmetricAfter = 0;
    int32_t advance = 0;
};

}  // namespace effects
