// The effects of the scenes and the level-wide ambience: title torches, the
// volcano, the menu sparkles, sand and confetti, and the clouds, mist, motes
// and columns laid over a generated level.
#include "engine/EffectBuilder.h"
#include "engine/ParticleEmitter.h"
#include "game/EffectPresets.h"

using effects::Fx;
using effects::kSheetBigEffects;
using effects::kSheetEffects;

namespace {

// Clouds and mist both sit on this point, so moving it shifts the two together. Its x of 20 is the
// middle of the 0 to 40 span that the motes grid covers.
constexpr float kAmbientCentreX = 20.0f;
constexpr float kAmbientCentreY = 82.0f;
constexpr float kColumnRowY = 104.0f;

// Returns a builder, not a placed emitter: nothing is spawned until the caller ends the chain with
// At. Each call yields separate settings, so a caller can override some without touching another
// layer.
Fx VolcanoEmbers() {
    return Fx(kSheetBigEffects, 6)
        .Max(250)
        .Rate(0.25f)
        .Life(250)
        .Size(0.15f, 0.035f)
        .Speed(0.0002f)
        .Radius(0.1f)
        .Gravity(0.0004f)
        .Opacity(0.75f)
        .FadeOut()
        .Additive()
        .Accel(0.0002f)
        .Wobble(0.006f, 0.00003f)
        .Continuous();
}

}  // namespace

// Builds three layers, each ended with On, which ties it to the entity instead of a fixed point.
void SpawnTitleTorchFire(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(100)
        .Rate(0.15f)
        .Life(150)
        .Size(0.3f, 0.02f)
        .Speed(0.02f)
        .Radius(0.15f)
        .Gravity(0.0001f)
        .Opacity(0.25f)
        .Accel(0.001f)
        .Wobble(0.001f, 0.00001f)
        .FadeOut()
        .Continuous()
        .On(entity);
    Fx(kSheetEffects, 6)
        .Max(80)
        .Rate(0.25f)
        .Life(80)
        .Size(4, -0.04f)
        .Speed(10)
        .Radius(0.2f)
        .Gravity(0.001f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .On(entity);
    Fx(kSheetEffects, 33)
        .Max(50)
        .Rate(0.2f)
        .Life(150)
        .Size(0.4f, 0.04f)
        .Radius(0.2f)
        .Gravity(0.001f)
        .Opacity(0.2f)
        .Wobble(0.001f, 0.00001f)
        .Late()
        .FadeOut()
        .Continuous()
        .On(entity);
}

void SpawnVolcanoSceneEffect(float x, float y) {
    VolcanoEmbers().Behind().Advance(250).At(x, y);
    // The overrides have to come after the helper, which has already set these values. Max and
    // rate are halved (250 to 125, 0.25 to 0.125) and opacity drops from 0.75 to 0.15, giving a
    // faint second layer that, unlike the first, isn't marked Behind.
    VolcanoEmbers().Max(125).Rate(0.125f).Opacity(0.15f).Advance(125).At(x, y);
    Fx(kSheetEffects, 6)
        .Max(80)
        .Rate(0.25f)
        .Life(150)
        .Size(0.8f, -0.01f)
        .Speed(100)
        .Radius(0.2f)
        .Gravity(-0.002f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .At(x, y);
    Fx(kSheetEffects, 15)
        .Max(100)
        .Rate(0.25f)
        .Life(100)
        .Size(0.6f, -0.004f)
        .Speed(10)
        .Radius(1.25f)
        .Gravity(0.0005f)
        .Opacity(1)
        .FadeInOut()
        .Continuous()
        .At(x, y);
    Fx(kSheetEffects, 33)
        .Max(50)
        .Rate(0.2f)
        .Life(150)
        .Size(1.5f, 0.04f)
        .Speed(1)
        .Gravity(0.001f)
        .Opacity(0.4f)
        .FadeOut()
        .Late()
        .Continuous()
        .At(x, y);
}

// Returns what At yields, because the emitter is continuous and the caller needs the pointer to
// change or stop it later.
ParticleEmitter* SpawnMenuSparkles(float x, float y) {
    return Fx(kSheetEffects, 12)
        .Max(100)
        .Rate(1)
        .Life(80)
        .Size(0.45f, 0.01f)
        .Speed(10)
        .Radius(0.1f)
        .Gravity(0.0005f)
        .Opacity(0.1f)
        .FadeOut()
        .Continuous()
        .At(x, y);
}

// Takes no position: the emitter is fixed at (25, 93), so a change to the scene's layout must be
// matched here.
void SpawnIntroSand() {
    Fx(kSheetBigEffects, 8)
        .Max(500)
        .Rate(1)
        .Life(500)
        .Size(3)
        .Speed(-0.001f)
        .Radius(2)
        .Opacity(0.05f)
        .Continuous()
        .Additive()
        .Spin(0.05f)
        .Drift(-0.001f)
        .Advance(100)
        .At(25, 93);
}

void SpawnConfetti(float x, float y) {
    // One emitter per frame, all at the same point. Max applies to each, so the three together
    // allow 900 particles, not 300.
    for (int32_t frame : {57, 58, 59})
        Fx(kSheetEffects, frame)
            .Max(300)
            .Rate(1)
            .Life(300)
            .Size(0.5f)
            .Speed(0.1f)
            .Radius(2.5f)
            .Gravity(-0.0005f)
            .Opacity(1)
            .Continuous()
            .Additive()
            .Spin(0.05f)
            .Wobble(0.001f, 0.0001f)
            .At(x, y);
}

void SpawnAmbientClouds() {
    Fx(kSheetBigEffects, 13)
        .Max(40)
        .Rate(0.05f)
        .Life(500)
        .Size(6, 0.01f)
        .Speed(2)
        .Radius(20)
        .Opacity(0.4f)
        .FadeInOut()
        .Continuous()
        .Spin(0.0002f)
        .Ambient()
        .Advance(100)
        .At(kAmbientCentreX, kAmbientCentreY);
}

// With prewarm the emitter is advanced 500, half its life setting of 1000, so mist is already
// present when it first shows. Without it the advance is 0 and the mist builds up from nothing.
void SpawnAmbientMist(bool prewarm) {
    Fx(kSheetBigEffects, 0)
        .Max(100)
        .Rate(0.1f)
        .Life(1000)
        .Size(6, 0.01f)
        .Speed(2)
        .Radius(20)
        .Opacity(0.12f)
        .FadeInOut()
        .Continuous()
        .Spin(0.0002f)
        .Ambient()
        .Advance(prewarm ? 500 : 0)
        .At(kAmbientCentreX, kAmbientCentreY);
}

// Makes two emitters per call, with limits of 20 and 10. The level grid calls this for 30 points,
// so raising either limit costs thirty times as much there.
void SpawnAmbientMotes(float x, float y) {
    Fx(kSheetEffects, 15)
        .Max(20)
        .Rate(0.05f)
        .Life(400)
        .Size(0.3f)
        .Radius(4)
        .Gravity(0.0001f)
        .Opacity(3)
        .FadeInOut()
        .Continuous()
        .Wobble(0.001f, 0.000001f)
        .MaxSpeed(0.03f)
        .Ambient()
        .Advance(250)
        .At(x, y);
    // Advanced by 1000, five times its life of 200, whereas the layer above advances 250 of 400.
    Fx(kSheetEffects, 32)
        .Max(10)
        .Rate(0.04f)
        .Life(200)
        .Size(7)
        .Radius(5)
        .Gravity(0.0001f)
        .Opacity(0.25f)
        .FadeInOut()
        .Continuous()
        .Wobble(0.001f, 0.000001f)
        .MaxSpeed(0.03f)
        .Additive()
        .Late()
        .Ambient()
        .Advance(1000)
        .At(x, y);
}

// Only x varies; every column shares the height kColumnRowY.
void SpawnAmbientColumn(float x) {
    Fx(kSheetBigEffects, 2)
        .Max(200)
        .Rate(0.1f)
        .Life(1400)
        .Size(2)
        .Radius(2)
        .Gravity(-0.0001f)
        .Opacity(1)
        .Continuous()
        .Wobble(0.001f, 0.000001f)
        .MaxSpeed(0.05f)
        .Ambient()
        .Advance(1000)
        .At(x, kColumnRowY);
}

// The clouds have a fixed centre, so they are spawned once, outside the loops. Six x values (0 to
// 40) times five y values (64 to 96) give 30 points and 60 mote emitters. Swapping the loops or
// moving the cloud call would change the order of draws from the shared generator.
void SpawnLevelAmbientGrid() {
    SpawnAmbientClouds();
    for (int x = 0; x <= 40; x += 8)
        for (int y = 64; y <= 96; y += 8) SpawnAmbientMotes(static_cast<float>(x), static_cast<float>(y));
}

// Both ends are included: x = 0, 2, ... 44 makes 23 columns, each its own emitter, spawned left to
// right.
void SpawnLevelAmbientRow() {
    for (int x = 0; x <= 44; x += 2) SpawnAmbientColumn(static_cast<float>(x));
}
