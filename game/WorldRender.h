// The world render passes: the order in which a frame of the world is drawn.
// Once per drawn frame the shell builds the visible list (BuildVisibleList),
// rebuilds the five tile layer lists while the Game asks for it
// (BuildLayerLists) and draws the frame (RenderScene). The start-up countdown
// draws its reduced frames (IntroLogoStep, RenderLoadingFrame) once per step,
// and the loading state and the texture group loader draw RenderUiOnlyFrame.
#pragma once

#include <cstdint>

class Entity;

#include "game/EntityList.h"

constexpr int kVisibleEntries = kVisibleCapacity;        // this frame's draw list
constexpr int kLayerDrawEntries = kLayerEntityCapacity;  // the five layer lists one after the other
constexpr int kLayerListEntries = 1'024;                 // one layer list while it is built
constexpr int kTileLayerLists = 5;
constexpr int kFrontGridCells = 4'692;  // 46 x 102

// The five tile layer lists, in the order they are stored.
enum TileLayerList : int {
    TILE_LIST_DEEP = 0,
    TILE_LIST_REFLECTIVE_LAYER = 1,
    TILE_LIST_LIQUID_SURFACES = 2,
    TILE_LIST_REFLECTIVE = 3,
    TILE_LIST_NEAR_DECORATIONS = 4,
};

// Depths that split the walks over the visible list.
constexpr float kBackgroundDepth = 27.0f;  // the back walls go under anything shallower
constexpr float kFarWalkEnd = 24.0f;       // the far walk stops at this depth or less
constexpr float kTileLayersDepth = 16.0f;  // the tile layers go under this depth or less
constexpr float kNearWalkEnd = 10.0f;      // this depth or less is not drawn by the walks
constexpr float kDeepTileDepth = 18.0f;    // a tile this deep joins the deep list
constexpr float kNearDecorationDepth = 16.0f;

// Reach of the visible list around the camera, beyond an entity's own size.
constexpr float kVisibleReachX = 12.0f;
constexpr float kVisibleReachY = 7.0f;
// The camera light gets the shadowed light map within this squared distance.
constexpr float kCameraLightReachSquared = 225.0f;

// The start-up countdown ticks at which the logo props move on.
constexpr int kLogoFadeTick = 460;
constexpr int kLogoLeaveTick = 540;

void BuildVisibleList();
void BuildLayerLists();
void RenderScene();
// The tile layers; leaves pass 3 begun for the caller.
void DrawLayers();
// Ambient particles through the light map.
void DrawParticles();
void RenderUiOnlyFrame();
// The layers behind the tiles are drawn only over the pixels the tiles and the
// back walls leave shown, which leaves the frame as it would be drawn whole;
// off (the pixel tests' check of that) draws them whole.
void SetFarCulling(bool on);
// The far sprites whose texels are all opaque, drawn at full opacity (and the
// reflective ones among them, such as the city of gold's back wall), are
// written over what is under them without blending, which gives the same
// frame; off (the pixel tests' check of that) blends them as the others.
void SetOpaqueFarQuads(bool on);
// On by default; off, a reflective far entity takes the reflecting program even
// while nothing is mirrored (the tests' measure of the program without the mirror).
void SetBareReflections(bool on);
// The world composed once and copied back while the pause or the journal
// leaves it as it is, which gives the same frames; off (the pixel tests'
// check of that) composes it every frame.
void SetKeptWorld(bool on);
// The world's passes left out while the game over's book hides the whole
// frame, which gives the same frames; off (the pixel tests' check of that)
// draws the world under the book every frame.
void SetHiddenWorld(bool on);
void RenderLoadingFrame(int tick);
void IntroLogoStep(int tick);

// The draw lists of the current frame: the visible list (deepest first) and
// the layer lists with their bounds in Game::tileListBounds.
struct WorldDrawLists {
    Entity** visible;
    int32_t& visibleCount;
    Entity** layerEntities;
    int32_t& layerCount;
};
WorldDrawLists DrawLists();
// The entities of one layer list (a view into the layer entities). An entry
// is null where its entity was deleted since the lists were built.
struct LayerListView {
    Entity* const* entries;
    int count;
};
LayerListView LayerList(TileLayerList list);
