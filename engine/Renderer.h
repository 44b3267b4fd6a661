// The renderer core: how the program talks to the effect. The twenty named
// parameters, the frame protocol (begin, numbered passes, present), the
// ambient light and the scene target. Called by the scene render, the quad
// routines, the batches and the text renderer; every routine is a no-op while
// drawing is off.
#pragma once

#include <cstdint>

#include "platform/Device.h"
#include "platform/Matrix.h"

// Handles of the effect parameters, fetched at the start of every frame.
struct EffectParams {
    static int matWVP;
    static int matObj;
    static int matRot;
    static int light1_pos;
    static int light1_color;
    static int opacity;
    static int outline;
    static int scroll;
    static int exact;
    static int lightamb_color;
    static int tileUVs;
    static int custom1;
    static int custom2;
    static int theCamera;
    static int diffuse_texture;
    static int normal_texture;
    static int reflect_texture;
    static int normal2_texture;
    static int float_texture;
    static int shadow_texture;
};

// The passes the program selects by number.
constexpr int kPassTextNow = 1;
constexpr int kPassFarReflective = 2;
constexpr int kPassNear = 3;
constexpr int kPassFar = 4;
constexpr int kPassAdditive = 5;
constexpr int kPassOverlay = 6;
constexpr int kPassShadowCasters = 7;
constexpr int kPassLightToAccum = 8;
constexpr int kPassShadowMapToAccum = 9;
constexpr int kPassLiquidTiles = 10;
constexpr int kPassComposite = 11;
constexpr int kPassCompositePlain = 12;
constexpr int kPassTileBatch = 13;
constexpr int kPassReflectiveTiles = 14;
constexpr int kPassBackground = 15;
constexpr int kPassLightSprites = 16;
constexpr int kPassTileShadows = 17;
constexpr int kPassReflectionSource = 18;
constexpr int kPassLiquidNormals = 20;
constexpr int kPassReflective = 21;
constexpr int kPassReflectiveFar = 22;
constexpr int kPassParticles = 23;
constexpr int kPassLateAdditive = 24;
constexpr int kPassShadowEntities = 25;
constexpr int kPassTileNormalsLight = 26;
constexpr int kPassDeform = 27;
constexpr int kPassLightMapAfterParticles = 28;
constexpr int kPassLightSpritesToAccum = 29;
constexpr int kPassAdditiveParticles = 30;
constexpr int kPassFarOpaque = 31;
constexpr int kPassLightSpritesFlat = 32;
constexpr int kPassBackWallsUnlit = 33;
constexpr int kPassBackLayers = 34;
constexpr int kPassKeptLit = 36;        // a kept lit layer over the frame
constexpr int kPassKeptLitOver = 37;    // a kept lit layer laid over what is under it
constexpr int kPassShadowMapOver = 38;  // a shadow map over a tile grid drawn alone
constexpr int kPassTilesOpaque = 40;    // tiles of opaque texels written over the frame
// A reflective far entity unlit into the kept back layers, nothing mirrored.
constexpr int kPassReflectiveUnlit = 45;
// Reflective far entities while the reflection source is empty.
constexpr int kPassReflectiveFarBare = 46;
constexpr int kPassReflectiveFarOpaque = 47;  // reflective far entities of opaque texels at full opacity

void FetchEffectParameters();
void BeginFrame();
void BeginEffectPass(int pass);
void EndEffectPass();
void EndFrame();
void SetAmbientLight();
// colour 0: the scene target cleared black; 1: cleared white; -1: the alternate
// scene target (cleared black).
void SetSceneTarget(int colour, int clear);

// Parameter setters that do nothing while no effect is loaded.
void SetEffectMatrix(int parameter, const platform::Matrix& matrix);
void SetEffectVector(int parameter, float x, float y, float z, float w);
void SetEffectFloat(int parameter, float value);
void SetEffectInt(int parameter, int value);
void SetEffectTexture(int parameter, platform::TextureId texture);

// Selects a vertex layout and binds a buffer to stream 0 through the cache.
void BindStream(platform::BufferId buffer, int stride);

// The parts of a drawn frame, for a measuring tool that wants to know what each
// costs (the world frame benchmark). The scene render marks where each begins;
// the game itself installs no watcher, so a mark costs it one test.
enum class FrameSection {
    Start,         // the frame's set-up and the light accumulation's clear
    CameraLight,   // the shadowed light that follows the camera
    LightSprites,  // light sprites into the accumulation and through the normals
    ShadowMap,     // the shadow-caster map into the accumulation
    Reflection,    // the reflection source
    BackLayers,    // the back layers the frame shows anew, into the target that keeps them
    Backdrop,      // the far walk before the back walls
    BackWalls,     // the background batch
    FarEntities,   // the far walk after the back walls
    DeepTiles,     // the deep tile list (and the attract screens)
    Particles,     // every world emitter pass
    NearEntities,  // the near walk
    Liquids,       // the liquid batch and the liquid surface tiles
    Tiles,         // the reflective layer and the deform batch
    TileBatch,     // the tile batch
    TileLists,     // the reflective list and the near decorations
    AmbientLight,  // ambient particles through the light map (full-screen effects 1)
    Distortion,    // the liquids' ripple into the normal map
    Composite,     // the full-screen composite
    Hud,           // the interface overlay, screen-space emitters, fades and cursor
    Present,       // the scaled blit onto the back buffer and the present
    End,           // the frame is done
};
constexpr int kFrameSections = static_cast<int>(FrameSection::End) + 1;
using FrameSectionWatcher = void (*)(FrameSection begun);
extern FrameSectionWatcher gFrameSectionWatcher;
inline void MarkFrameSection(FrameSection begun) {
    if (gFrameSectionWatcher) gFrameSectionWatcher(begun);
}
