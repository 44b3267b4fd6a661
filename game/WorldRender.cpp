#include "game/WorldRender.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/LightMap.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "game/BackLayers.h"
#include "game/Entity.h"
#include "game/EntityDraw.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/PropTypes.h"
#include "platform/Matrix.h"

// ---------------------------------------------------------------------------
// The pieces of the world that the passes hand to their owners: the particle
// groups, the light map and the batches' drawers.
// ---------------------------------------------------------------------------
namespace hooks {

// The particle system's emitters, by the groups the passes draw.
enum class Emitters {
    BehindPlain,
    BehindAdditive,
    WorldPlain,  // neither late, screen-space nor behind; ambient ones only with effects 2
    WorldAdditive,
    Late,
    ScreenPlain,
    ScreenAdditive,
    AmbientPlain,
    AmbientAdditive,
};
bool HasEmitters(const ParticleSystem& particles) {
    return particles.count > 0;
}

// Which group an emitter belongs to. Ambient emitters go through the light map
// with full-screen effects 1, with the others only with 2, and never with 0.
bool InGroup(const ParticleEmitter& e, Emitters group, int fullscreenEffects) {
    const bool late = e.latePass, additive = e.additive, screen = e.screenSpace, behind = e.behindEntities;
    const bool ambientShown = !e.ambientLayer || fullscreenEffects == 2;
    switch (group) {
        case Emitters::BehindPlain:
            return behind && !late && !additive && !screen && ambientShown;
        case Emitters::BehindAdditive:
            return behind && !late && additive && !screen && ambientShown;
        case Emitters::WorldPlain:
            return !behind && !late && !additive && !screen && ambientShown;
        case Emitters::WorldAdditive:
            return !behind && !late && additive && !screen && ambientShown;
        case Emitters::Late:
            return late && ambientShown;
        case Emitters::ScreenPlain:
            return screen && !behind && !late && !additive;
        case Emitters::ScreenAdditive:
            return screen && !behind && !late && additive;
        case Emitters::AmbientPlain:
            return e.ambientLayer && !behind && !late && !additive && !screen;
        case Emitters::AmbientAdditive:
            return e.ambientLayer && !behind && !late && additive && !screen;
    }
    return false;
}

void DrawEmitters(Emitters group, int fullscreenEffects) {
    if (!gGame || !gGame->particleSystem || !RenderState::CanDraw()) return;
    const ParticleSystem& particles = *gGame->particleSystem;
    const float cx = gCamera ? gCamera->x : 0.0f, cy = gCamera ? gCamera->y : 0.0f;
    for (int32_t i = 0; i < particles.count; ++i) {
        const ParticleEmitter* e = particles.emitters[i];
        if (e && InGroup(*e, group, fullscreenEffects)) e->Draw(cx, cy);
    }
}

void SetSeparateAlphaBlend(bool enabled) {
    if (RenderState::CanDraw()) RenderState::device->SetSeparateAlphaBlend(enabled);
}

// The tutorial signs' button prompts.
void DrawWorldButtonPrompts() {
    if (gGame && gGame->userInterface) gGame->userInterface->DrawWorldButtonPrompts();
}

// The light map and the batches' drawers.
using ::AdvanceLiquidScroll;
using ::ApplyLightMap;
using ::BeginLightMap;
using ::ClearLightAccum;
using ::CompositeScene;
using ::DrawBackgroundBatch;
using ::DrawDeformBatch;
using ::DrawLightSprites;
using ::DrawLiquidBatch;
using ::PresentScene;
using ::SetLightAccumTarget;
using ::SetNormalTarget;

BatchLight LightOf(const Entity& e) {
    BatchLight light;
    light.x = e.x;
    light.y = e.y;
    light.lightRadius = e.lightRadius;
    for (int i = 0; i < 3; ++i) light.lightColor[i] = e.lightColor[i];
    light.castsLight = e.castsLight;
    light.type = e.type;
    light.stage = e.kind == KIND_ITEM ? static_cast<const EntityItem&>(e).stage : 0;
    return light;
}
void DrawLightQuad(const Entity* e) {
    if (!e) return ::DrawLightQuad(nullptr);
    const BatchLight light = LightOf(*e);
    ::DrawLightQuad(&light);
}
void DrawTileShadows(const Entity& light) {
    ::DrawTileShadows(light.x, light.y, light.lightRadius, light.lightColor);
}
using ::DrawLitTileBatch;
using ::DrawTileBatch;

}  // namespace hooks

namespace {

void Draw(Entity& e) {
    DrawEntity(static_cast<const Entity&>(e));
}

// What the opaque texels of the layers drawn after the far entities hide: the
// tile batch's, and with them the background batch's for what is drawn before
// that batch. Made once a frame before the far walk.
struct FarCovers {
    ScreenCover tiles;
    ScreenCover tilesAndBackWalls;
    bool on = false;         // some pixel is hidden
    bool frameGrid = false;  // the scene target is the frame the covers are kept for
};
FarCovers gFarCovers;

bool gCoverFarLayers = true;
bool gOpaqueFarQuads = true;

void MakeFarCovers(bool backWallsDrawn) {
    FarCovers& c = gFarCovers;
    c.on = c.frameGrid = false;
    c.tiles.Clear();
    c.tilesAndBackWalls.Clear();
    if (!gCoverFarLayers || !RenderState::CanDraw()) return;
    int width = 0, height = 0;
    if (!RenderState::device->TextureSize(RenderState::sceneTarget, width, height) ||
        width != kFrameCoverWidth || height != kFrameCoverHeight)
        return;
    c.frameGrid = true;
    if (!BeginCover(c.tiles)) return;
    AddTileBatchCover(c.tiles);
    c.tilesAndBackWalls = c.tiles;
    if (backWallsDrawn) AddBackgroundBatchCover(c.tilesAndBackWalls);
    c.on = c.tilesAndBackWalls.any;
}

void DrawCovered(Entity& e, const QuadSource& quad, const ScreenCover& cover, int pass) {
    if (gFarCovers.on || (gFarCovers.frameGrid && pass == kPassFar))
        DrawEntityUncovered(quad, cover, pass == kPassFar);
    else
        Draw(e);
}

// The pass that is begun, so a walk changes it only when an entity needs another.
struct PassTracker {
    int current = 0;
    void Begin(int pass) {
        BeginEffectPass(pass);
        current = pass;
    }
    void Switch(int pass) {
        if (pass == current) return;
        EndEffectPass();
        Begin(pass);
    }
    void End() {
        EndEffectPass();
        current = 0;
    }
};

bool IsLiquidType(int32_t type) {
    return type == TYPE_WATER || type == TYPE_LAVA || type == TYPE_ACID;
}

EntityFloor* AsFloor(Entity* e) {
    return e && e->kind == KIND_FLOOR ? static_cast<EntityFloor*>(e) : nullptr;
}

bool OutOfView(const Entity& e, float cx, float cy) {
    return e.hidden || std::fabs(e.x - cx) > e.width + kVisibleReachX ||
           std::fabs(e.y - cy) > e.height + kVisibleReachY;
}

bool CastsShadowHere(const Entity& e) {
    return !e.isAdditive && !e.hidden && e.castsShadow == 1;
}

void SelectTarget(platform::TextureId target, bool clear) {
    if (!RenderState::CanDraw()) return;
    RenderState::device->SetRenderTarget(target);
    if (clear) RenderState::device->Clear(0xff000000u);
}

void SelectLayout(platform::VertexLayout layout) {
    if (!RenderState::CanDraw()) return;
    RenderState::device->SetVertexLayout(layout);
}

void SelectPosUvQuad() {
    if (!RenderState::CanDraw()) return;
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    BindStream(RenderState::unitQuad, 20);
}

bool IsCameraLight(const Entity& e, float cx, float cy) {
    if (!e.castsLight || e.type != TYPE_LIGHT || e.kind != KIND_ITEM) return false;
    const float dx = e.x - cx, dy = e.y - cy;
    if (dx * dx + dy * dy > kCameraLightReachSquared) return false;
    return static_cast<const EntityItem&>(e).stage == 1;
}

// Step 4: the shadowed light of the camera light.
void DrawCameraLights(Game& game, const Camera& camera) {
    EntityList& list = *game.entityList;
    const LayerListView deep = LayerList(TILE_LIST_DEEP);
    const bool shadows = game.userInterface && game.userInterface->dynamicShadows;
    for (int32_t i = 0; i < list.lightCount; ++i) {
        Entity* light = list.lights[i];
        if (!light || !IsCameraLight(*light, camera.x, camera.y)) continue;
        hooks::BeginLightMap((light->lightColor[0] + light->lightColor[1] + light->lightColor[2]) *
                             3.3333333f);
        if (shadows) {
            const float reach = light->lightRadius * light->lightRadius + 4.0f;
            BeginEffectPass(kPassShadowCasters);
            for (int32_t k = 0; k < list.count; ++k) {
                Entity* e = list.entities[k];
                if (!e || !CastsShadowHere(*e)) continue;
                const float dx = e->x - light->x, dy = e->y - light->y;
                if (dx * dx + dy * dy < reach) DrawShadowCaster(*e, *light);
            }
            for (int k = 0; k < deep.count; ++k)
                if (Entity* e = deep.entries[k]; e && e->castsShadow && !e->hidden)
                    DrawShadowCaster(*e, *light);
            EndEffectPass();
            BeginEffectPass(kPassTileShadows);
            hooks::DrawTileShadows(*light);
            EndEffectPass();
        }
        hooks::SetLightAccumTarget();
        BeginEffectPass(kPassLightToAccum);
        hooks::DrawLightQuad(light);
        EndEffectPass();
    }
}

// Whether this frame drew the reflection source into the light map; when it
// did not, the map is clear black and a reflective surface mirrors nothing.
bool gReflectionSourceDrawn = false;
bool gBareReflections = true;

// The back layers of the far walk: its leading entities that only the back
// light lights (none of the reflective layer or additive, and none reflective
// while the reflection source mirrors something), and the back walls, which
// are drawn under the first entity shallower than them (so only when there is
// one). The back walls are among them only when every entity deeper than them
// is: one the far walk draws itself must lie under them, not over them.
struct BackLayerList {
    int count = 0;
    bool backWalls = false;       // the far walk draws the back walls
    bool keepsBackWalls = false;  // and the kept back layers hold them
};
BackLayerList BackLayersOf(const WorldDrawLists& lists) {
    BackLayerList back;
    while (back.count < lists.visibleCount) {
        const Entity& e = *lists.visible[back.count];
        if (e.depth <= kFarWalkEnd || (e.reflective && gReflectionSourceDrawn) || e.reflectiveLayer ||
            e.isAdditive)
            break;
        ++back.count;
    }
    for (int32_t i = 0; i < lists.visibleCount && !back.backWalls; ++i)
        back.backWalls = lists.visible[i]->depth < kBackgroundDepth;
    back.keepsBackWalls = back.backWalls && (back.count == lists.visibleCount ||
                                             lists.visible[back.count]->depth < kBackgroundDepth);
    return back;
}

// The pass the far walk draws an entity in: one that writes it over the frame
// where blending would replace what is under it anyway.
int FarPass(const Entity& e, const QuadSource& quad) {
    if (e.reflective) {
        if (!gReflectionSourceDrawn && gBareReflections) return kPassReflectiveFarBare;
        return gOpaqueFarQuads && DrawsOpaqueReflective(quad) ? kPassReflectiveFarOpaque : kPassReflectiveFar;
    }
    if (e.reflectiveLayer) return kPassFarReflective;
    if (e.isAdditive) return kPassAdditive;
    return gOpaqueFarQuads && DrawsOpaque(quad) ? kPassFarOpaque : kPassFar;
}

// Step 10: the entities behind the tiles, with the back walls under the first
// one shallower than them.
void DrawFarEntities() {
    const WorldDrawLists lists = DrawLists();
    const BackLayerList back = BackLayersOf(lists);
    // Only when the back walls are drawn do they hide what is drawn before them.
    const bool backWallsDrawn = back.backWalls;
    MakeFarCovers(backWallsDrawn);
    MarkFrameSection(FrameSection::Backdrop);
    int32_t first = 0;
    bool backgroundDrawn = false;
    if (DrawKeptBackLayers(gFarCovers.frameGrid ? &gFarCovers.tiles : nullptr)) {
        first = KeptLayerCount();
        backgroundDrawn = KeptBackWalls();
        MarkFrameSection(FrameSection::FarEntities);
    }
    PassTracker pass;
    pass.Begin(kPassFar);
    for (int32_t i = first; i < lists.visibleCount; ++i) {
        Entity& e = *lists.visible[i];
        if (!backgroundDrawn && e.depth < kBackgroundDepth) {
            pass.End();
            MarkFrameSection(FrameSection::BackWalls);
            BeginEffectPass(kPassBackground);
            hooks::DrawBackgroundBatch(gFarCovers.on ? &gFarCovers.tiles : nullptr);
            EndEffectPass();
            MarkFrameSection(FrameSection::FarEntities);
            pass.Begin(kPassFar);
            backgroundDrawn = true;
        }
        if (e.depth <= kFarWalkEnd) break;
        const QuadSource quad = QuadSourceOf(e);
        pass.Switch(FarPass(e, quad));
        DrawCovered(e, quad, backgroundDrawn ? gFarCovers.tiles : gFarCovers.tilesAndBackWalls, pass.current);
    }
    pass.End();
}

// Step 16: the entities in front of the deep tiles, with the tile layers under
// the first one of depth 16 or less.
void DrawNearEntities() {
    const WorldDrawLists lists = DrawLists();
    MarkFrameSection(FrameSection::NearEntities);
    PassTracker pass;
    pass.Begin(kPassNear);
    bool layersDrawn = false;
    for (int32_t i = 0; i < lists.visibleCount; ++i) {
        Entity& e = *lists.visible[i];
        if (e.depth > kFarWalkEnd) continue;
        if (!layersDrawn && e.depth <= kTileLayersDepth) {
            pass.End();
            DrawLayers();
            MarkFrameSection(FrameSection::NearEntities);
            pass.current = kPassNear;
            layersDrawn = true;
        }
        if (e.depth <= kNearWalkEnd) break;
        pass.Switch(e.reflective ? kPassReflective : e.isAdditive ? kPassAdditive : kPassNear);
        Draw(e);
    }
    pass.End();
    if (!layersDrawn) {
        DrawLayers();
        EndEffectPass();
    }
}

void DrawEmitterPass(int pass, hooks::Emitters group, int effects) {
    BeginEffectPass(pass);
    hooks::DrawEmitters(group, effects);
    EndEffectPass();
}

// Appends to a layer list while it has room; a full list drops the entity.
struct LocalList {
    Entity* entries[kLayerListEntries];
    int count = 0;
    void Add(Entity* e) {
        if (count < kLayerListEntries) entries[count++] = e;
    }
};

}  // namespace

void SetFarCulling(bool on) {
    gCoverFarLayers = on;
}
void SetOpaqueFarQuads(bool on) {
    gOpaqueFarQuads = on;
}
void SetBareReflections(bool on) {
    gBareReflections = on;
}

WorldDrawLists DrawLists() {
    if (gGame && gGame->entityList) {
        EntityList& list = *gGame->entityList;
        return {list.visible, list.visibleCount, list.layerEntities, list.layerCount};
    }
    // Without a world the lists are empty.
    static Entity* noVisible[kVisibleEntries] = {};
    static Entity* noLayers[kLayerDrawEntries] = {};
    static int32_t noCount = 0;
    noCount = 0;
    return {noVisible, noCount, noLayers, noCount};
}

LayerListView LayerList(TileLayerList list) {
    const WorldDrawLists lists = DrawLists();
    if (!gGame) return {lists.layerEntities, 0};
    const int32_t* bounds = gGame->tileListBounds;
    int begin = bounds[list * 2], end = bounds[list * 2 + 1];
    // Bounds come from BuildLayerLists; never read past what it stored.
    if (begin < 0) begin = 0;
    if (end > lists.layerCount) end = lists.layerCount;
    if (end < begin) end = begin;
    return {lists.layerEntities + begin, end - begin};
}

void BuildVisibleList() {
    WorldDrawLists lists = DrawLists();
    for (int i = 0; i < kVisibleEntries; ++i) lists.visible[i] = nullptr;
    lists.visibleCount = 0;
    if (!gGame || !gGame->entityList || !gCamera) return;
    const EntityList& entities = *gGame->entityList;
    const Level* level = gGame->level;
    const float cx = gCamera->x, cy = gCamera->y;

    int ei = entities.count - 1;
    int di = level ? std::min(level->decorationCount, kMaxDecorations) - 1 : -1;
    auto entityHead = [&]() -> Entity* { return ei >= 0 ? entities.entities[ei] : nullptr; };
    auto decorationHead = [&]() -> Entity* { return di >= 0 ? level->decorations[di] : nullptr; };
    int32_t n = 0;
    while (n < kVisibleEntries) {
        Entity* e = entityHead();
        Entity* d = decorationHead();
        if (!e && !d) break;
        Entity* take;
        if (d && (!e || d->depth >= e->depth)) {
            take = d;
            --di;
        } else {
            take = e;
            --ei;
        }
        if (!OutOfView(*take, cx, cy)) lists.visible[n++] = take;
    }
    lists.visibleCount = n;
}

void BuildLayerLists() {
    if (!gGame) return;
    Game& game = *gGame;
    WorldDrawLists lists = DrawLists();
    game.rebuildTileLists = 0;
    lists.layerCount = 0;
    for (int i = 0; i < kLayerDrawEntries; ++i) lists.layerEntities[i] = nullptr;
    for (int32_t& b : game.tileListBounds) b = 0;
    if (!game.level) return;
    // Every grid entity loses its slot first, so one that left the lists (a
    // hidden tile, a dropped surplus) does not keep pointing into them. The
    // grid is walked rather than the old lists: their tiles may be gone.
    Entity* const* cells = game.level->tiles;
    for (int cell = 0; cell < kFrontGridCells; ++cell) {
        Entity* t = cells[cell];
        if (!t) continue;
        t->drawSlot = kNoDrawSlot;
        for (Entity* c = t->decorationChain; c; c = c->decorationChain) c->drawSlot = kNoDrawSlot;
        for (int s = 0; s < kDecorationSlots; ++s)
            if (Entity* slot = t->decorationSlots[s]) slot->drawSlot = kNoDrawSlot;
    }

    static LocalList local[kTileLayerLists];
    for (LocalList& l : local) l.count = 0;
    LocalList& deep = local[TILE_LIST_DEEP];
    LocalList& reflectiveLayer = local[TILE_LIST_REFLECTIVE_LAYER];
    LocalList& liquids = local[TILE_LIST_LIQUID_SURFACES];
    LocalList& reflective = local[TILE_LIST_REFLECTIVE];
    LocalList& near = local[TILE_LIST_NEAR_DECORATIONS];

    Entity* const* grid = cells;
    for (int cell = 0; cell < kFrontGridCells; ++cell) {
        Entity* t = grid[cell];
        if (!t || t->hidden) continue;
        const float d = t->depth;
        EntityFloor* floor = AsFloor(t);
        if (t->reflectiveLayer) {
            reflectiveLayer.Add(t);
        } else if (d >= kDeepTileDepth && !IsLiquidType(t->type)) {
            deep.Add(t);
            for (Entity* c = t->decorationChain; c; c = c->decorationChain) deep.Add(c);
            for (int s = 0; s < kDecorationSlots; ++s)
                if (Entity* slot = t->decorationSlots[s]) deep.Add(slot);
        } else if (t->reflective) {
            if (!(floor && floor->isJiggly)) reflective.Add(t);
            for (int s = 0; s < kDecorationSlots; ++s) {
                Entity* slot = t->decorationSlots[s];
                if (!slot || slot->depth > kNearDecorationDepth) continue;
                if (slot->reflective)
                    reflective.Add(slot);
                else if (d <= kNearDecorationDepth)
                    near.Add(slot);
            }
        } else if (floor && floor->isLiquid && (t->frame == 8 || t->frame == 10)) {
            liquids.Add(t);
        }
    }
    for (int cell = 0; cell < kFrontGridCells; ++cell) {
        Entity* t = grid[cell];
        if (!t || t->hidden) continue;
        for (Entity* c = t->decorationChain; c; c = c->decorationChain) {
            if (c->reflective)
                reflective.Add(c);
            else if (t->depth <= kNearDecorationDepth)
                near.Add(c);
        }
    }

    int32_t n = 0;
    for (int l = 0; l < kTileLayerLists; ++l) {
        game.tileListBounds[l * 2] = n;
        for (int i = 0; i < local[l].count && n < kLayerDrawEntries; ++i) {
            Entity* e = local[l].entries[i];
            lists.layerEntities[n] = e;
            e->drawSlot = n;
            ++n;
        }
        game.tileListBounds[l * 2 + 1] = n;
    }
    lists.layerCount = n;
}

void DrawLayers() {
    MarkFrameSection(FrameSection::Liquids);
    BeginEffectPass(kPassTileBatch);
    hooks::DrawLiquidBatch();
    EndEffectPass();

    BeginEffectPass(kPassLiquidTiles);
    const LayerListView liquids = LayerList(TILE_LIST_LIQUID_SURFACES);
    for (int i = 0; i < liquids.count; ++i) {
        if (!liquids.entries[i]) continue;
        Entity& e = *liquids.entries[i];
        const float scroll = e.uvScroll;
        e.uvScroll = 0;
        e.SetFrame(e.frame + 1);
        DrawEntityPlain(static_cast<const Entity&>(e));
        e.SetFrame(e.frame - 1);
        e.uvScroll = scroll;
    }
    EndEffectPass();

    MarkFrameSection(FrameSection::Tiles);
    BeginEffectPass(kPassReflectiveTiles);
    const LayerListView reflectiveLayer = LayerList(TILE_LIST_REFLECTIVE_LAYER);
    for (int i = 0; i < reflectiveLayer.count; ++i)
        if (Entity* e = reflectiveLayer.entries[i]) Draw(*e);
    EndEffectPass();

    BeginEffectPass(kPassDeform);
    hooks::DrawDeformBatch();
    EndEffectPass();

    MarkFrameSection(FrameSection::TileBatch);
    BeginEffectPass(kPassTileBatch);
    hooks::DrawLitTileBatch(kPassTileBatch, kPassTilesOpaque);
    EndEffectPass();

    MarkFrameSection(FrameSection::TileLists);
    BeginEffectPass(kPassReflective);
    const LayerListView reflective = LayerList(TILE_LIST_REFLECTIVE);
    for (int i = 0; i < reflective.count; ++i)
        if (Entity* e = reflective.entries[i]) Draw(*e);
    EndEffectPass();

    BeginEffectPass(kPassNear);
    const LayerListView near = LayerList(TILE_LIST_NEAR_DECORATIONS);
    for (int i = 0; i < near.count; ++i)
        if (Entity* e = near.entries[i]) Draw(*e);
}

void DrawParticles() {
    MarkFrameSection(FrameSection::AmbientLight);
    hooks::BeginLightMap(0);
    SelectLayout(RenderState::declParticle);
    DrawEmitterPass(kPassParticles, hooks::Emitters::AmbientPlain, 1);
    hooks::ApplyLightMap(kPassLightMapAfterParticles);

    hooks::BeginLightMap(0);
    SelectLayout(RenderState::declParticle);
    BeginEffectPass(kPassLateAdditive);
    hooks::SetSeparateAlphaBlend(true);
    hooks::DrawEmitters(hooks::Emitters::AmbientAdditive, 1);
    hooks::SetSeparateAlphaBlend(false);
    EndEffectPass();
    hooks::ApplyLightMap(kPassNear);
}

namespace {

// ---------------------------------------------------------------------------
// The world kept while it stands still. In the pause and the journal no step
// moves the world: a frame composes it as the frame before did, and only what
// is drawn over it changes. The second such frame keeps its composed world and
// what the passes left in the effect; the frames after copy it back, for as
// long as nothing the world's picture depends on has changed. The liquids'
// scroll moves on every frame, so a world with liquids in view is drawn.
// ---------------------------------------------------------------------------

bool gKeepWorld = true;

struct WorldKey {
    int32_t state = 0, subState = 0, levelNumber = 0, cityOfGold = 0, wormLevel = 0;
    int32_t entities = 0, visible = 0, layered = 0, emitters = 0, lights = 0;
    int effects = 0, shadows = 0;
    uint32_t targetsMade = 0;
    const void* cameraTarget = nullptr;
    float camera[3] = {};  // x, y (snapped), zoom
    float iris = 0, fade = 0;
    float ambient[3] = {}, flash[3] = {}, screenEffect[4] = {};
    uint64_t drawn = 0;  // a digest of what the world's entities and particles look like and where
    bool operator==(const WorldKey& o) const {
        return drawn == o.drawn && state == o.state && subState == o.subState &&
               levelNumber == o.levelNumber && cityOfGold == o.cityOfGold && wormLevel == o.wormLevel &&
               entities == o.entities && visible == o.visible && layered == o.layered &&
               emitters == o.emitters && lights == o.lights && effects == o.effects && shadows == o.shadows &&
               targetsMade == o.targetsMade && cameraTarget == o.cameraTarget &&
               std::equal(camera, camera + 3, o.camera) && iris == o.iris && fade == o.fade &&
               std::equal(ambient, ambient + 3, o.ambient) && std::equal(flash, flash + 3, o.flash) &&
               std::equal(screenEffect, screenEffect + 4, o.screenEffect);
    }
};

struct KeptWorld {
    bool valid = false;      // the target holds the world of the key
    bool lastStill = false;  // the frame before drew a world standing still, of the key
    WorldKey key;
    std::vector<uint8_t> values;  // the effect's values as the world's passes left them
    int32_t currentPass = 0;
    int liquidDraws = 0;  // the liquid batch draws the world's passes made
};
KeptWorld gKeptWorld;

// The states whose steps leave the world as it is, with no liquid in view.
bool WorldStandsStill(const Game& game) {
    return (game.state == STATE_PAUSED || game.state == STATE_JOURNAL) && game.entityList &&
           RenderState::batchCounts[kBatchLiquid] == 0;
}

// Folds values into a digest (FNV-1a over their bytes).
struct Digest {
    uint64_t value = 1469598103934665603ull;
    template <typename T>
    void Add(const T& v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        for (unsigned char b : bytes) value = (value ^ b) * 1099511628211ull;
    }
    void Add(const float* v, int n) {
        for (int i = 0; i < n; ++i) Add(v[i]);
    }
};

void AddQuad(Digest& d, const Entity* e) {
    if (!e) return d.Add(0);
    const QuadSource q = QuadSourceOf(*e);
    d.Add(q.x), d.Add(q.y), d.Add(q.width), d.Add(q.height), d.Add(q.depth), d.Add(q.alpha);
    d.Add(q.angle), d.Add(q.uvScroll), d.Add(q.pivotX), d.Add(q.pivotY);
    d.Add(q.uvRect, 4), d.Add(q.tint, 4);
    d.Add(q.facingLeft), d.Add(q.reflective), d.Add(q.reflectiveLayer), d.Add(q.texture), d.Add(q.sways);
    d.Add(q.swayCurrent, kSwayRows), d.Add(q.waveHeights, kWaveHeights);
    d.Add(e->lightColor, 3), d.Add(e->lightRadius), d.Add(e->castsLight), d.Add(e->castsShadow),
        d.Add(e->hidden);
}

// What every entity the world's passes draw (the list's, the visible ones and
// the tile layers') and every particle look like and where they are: a world
// of the same counts in which something moved or changed its picture has
// another digest.
uint64_t DrawnDigest(const Game& game) {
    Digest d;
    const EntityList& list = *game.entityList;
    for (int32_t i = 0; i < list.count; ++i) AddQuad(d, list.entities[i]);
    for (int32_t i = 0; i < list.visibleCount; ++i) AddQuad(d, list.visible[i]);
    for (int32_t i = 0; i < list.layerCount; ++i) AddQuad(d, list.layerEntities[i]);
    if (const ParticleSystem* particles = game.particleSystem)
        for (int32_t i = 0; i < particles->count; ++i) {
            const ParticleEmitter* e = particles->emitters[i];
            if (!e) continue;
            d.Add(e->count), d.Add(e->colour, 4);
            for (int32_t k = 0; k < e->count; ++k) {
                const Particle& p = e->particles[static_cast<size_t>(k)];
                d.Add(p.x), d.Add(p.y), d.Add(p.w), d.Add(p.h), d.Add(p.uv, 4), d.Add(p.angle),
                    d.Add(p.alpha);
                d.Add(p.age), d.Add(p.lifetime), d.Add(p.texture);
            }
        }
    return d.value;
}

WorldKey KeyOf(const Game& game, const Camera& camera) {
    WorldKey k;
    k.state = game.state;
    k.subState = game.subState;
    k.levelNumber = game.levelNumber;
    k.cityOfGold = game.cityOfGold;
    k.wormLevel = game.wormLevel;
    const EntityList& list = *game.entityList;
    k.entities = list.count;
    k.visible = list.visibleCount;
    k.layered = list.layerCount;
    k.lights = list.lightCount;
    k.emitters = game.particleSystem ? game.particleSystem->count : 0;
    if (const UserInterface* ui = game.userInterface) {
        k.effects = ui->fullscreenEffects;
        k.shadows = ui->dynamicShadows;
    }
    k.targetsMade = RenderState::targetsMade;
    k.cameraTarget = camera.target;
    k.camera[0] = camera.x;
    k.camera[1] = camera.y;
    k.camera[2] = camera.zoom;
    k.iris = game.irisRadius;
    k.fade = game.screenFade;
    for (int i = 0; i < 3; ++i) {
        k.ambient[i] = game.ambientLight[i];
        k.flash[i] = game.flashLight[i];
    }
    for (int i = 0; i < 4; ++i) k.screenEffect[i] = game.screenEffectParams[i];
    k.drawn = DrawnDigest(game);
    return k;
}

// Copies the kept world into the alternate scene target and leaves the effect
// and the device as the world's passes would; false when it must be drawn.
bool DrawKeptWorld(Game& game, const Camera& camera) {
    if (!gKeepWorld || !gKeptWorld.valid || !RenderState::CanDraw() || !WorldStandsStill(game)) return false;
    if (!(KeyOf(game, camera) == gKeptWorld.key)) return false;
    if (!RenderState::device->CopyTarget(RenderState::keptWorldTarget, RenderState::altSceneTarget))
        return false;
    RenderState::effect->RestoreValues(gKeptWorld.values);
    game.currentPass = gKeptWorld.currentPass;
    hooks::AdvanceLiquidScroll(gKeptWorld.liquidDraws);
    SelectPosUvQuad();
    SelectTarget(RenderState::altSceneTarget, false);
    RenderState::boundTexture = 0;
    MarkFrameSection(FrameSection::Composite);
    return true;
}

// After the world's passes: keeps the composed world while it stands still,
// once a second frame has found it as the first did (what a frame keeps for
// the next, such as whether the normal map was left flat, has then settled).
void KeepWorld(Game& game, const Camera& camera, int liquidDraws) {
    gKeptWorld.valid = false;
    const bool still = gKeepWorld && RenderState::CanDraw() && WorldStandsStill(game);
    const WorldKey key = still ? KeyOf(game, camera) : WorldKey{};
    const bool settled = still && gKeptWorld.lastStill && key == gKeptWorld.key;
    gKeptWorld.lastStill = still;
    gKeptWorld.key = key;
    if (!settled) return;
    if (!RenderState::effect->SaveValues(gKeptWorld.values)) return;
    if (!RenderState::device->CopyTarget(RenderState::altSceneTarget, RenderState::keptWorldTarget)) return;
    RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
    gKeptWorld.currentPass = game.currentPass;
    gKeptWorld.liquidDraws = liquidDraws;
    gKeptWorld.valid = true;
}

// ---------------------------------------------------------------------------
// The world hidden under the overlay. The game over's book lays its backdrop
// of opaque texels over the whole frame before anything else it draws, so
// what the world's passes compose under it never shows: while it lies so, the
// passes are left out, and what they leave in the effect and the device is
// put back as the last world drawn in the same state left it (the overlay
// after them reads no value that the world's step changes).
// ---------------------------------------------------------------------------

bool gHideWorld = true;

struct HiddenWorld {
    bool valid = false;  // values are what a world drawn in state left
    int32_t state = 0;
    uint32_t targetsMade = 0;
    std::vector<uint8_t> values;
    int32_t currentPass = 0;
    int liquidDraws = 0;
};
HiddenWorld gHiddenWorld;

bool OverlayHidesWorld(const Game& game) {
    return game.state == STATE_GAMEOVER && game.userInterface && game.userInterface->GameOverHidesWorld();
}

// Leaves the world out when the overlay hides it; false when it must be drawn.
bool DrawHiddenWorld(Game& game) {
    const HiddenWorld& h = gHiddenWorld;
    if (!gHideWorld || !h.valid || h.state != game.state || h.targetsMade != RenderState::targetsMade ||
        !RenderState::CanDraw() || !OverlayHidesWorld(game))
        return false;
    RenderState::effect->RestoreValues(h.values);
    game.currentPass = h.currentPass;
    hooks::AdvanceLiquidScroll(h.liquidDraws);
    SelectPosUvQuad();
    SelectTarget(RenderState::altSceneTarget, false);
    RenderState::boundTexture = 0;
    MarkFrameSection(FrameSection::Composite);
    return true;
}

// After the world's passes in a state whose overlay may hide the world: what
// they left, for the frames that leave them out.
void KeepHiddenWorldValues(Game& game, int liquidDraws) {
    HiddenWorld& h = gHiddenWorld;
    h.valid = false;
    if (!gHideWorld || game.state != STATE_GAMEOVER || !RenderState::CanDraw()) return;
    if (!RenderState::effect->SaveValues(h.values)) return;
    h.state = game.state;
    h.targetsMade = RenderState::targetsMade;
    h.currentPass = game.currentPass;
    h.liquidDraws = liquidDraws;
    h.valid = true;
}

// Steps 3 to 20: the world lit, shadowed, reflected and composed into the
// alternate scene target.
void DrawWorld(Game& game, Camera& camera, UserInterface* ui, int effects) {
    hooks::ClearLightAccum(0);

    MarkFrameSection(FrameSection::CameraLight);
    if (game.entityList) DrawCameraLights(game, camera);

    // Light sprites into the accumulation.
    MarkFrameSection(FrameSection::LightSprites);
    SelectLayout(RenderState::declPosUv);
    SelectTarget(RenderState::lightAccumTarget, false);
    BeginEffectPass(LightSpritesPass(kPassLightSpritesToAccum));
    hooks::DrawLightSprites(-0.5f);
    EndEffectPass();

    // The shadow-caster map.
    MarkFrameSection(FrameSection::ShadowMap);
    const LayerListView deep = LayerList(TILE_LIST_DEEP);
    hooks::BeginLightMap(1);
    BeginEffectPass(kPassShadowEntities);
    if (game.entityList)
        for (int32_t i = 0; i < game.entityList->count; ++i) {
            Entity* e = game.entityList->entities[i];
            if (e && CastsShadowHere(*e)) Draw(*e);
        }
    for (int i = 0; i < deep.count; ++i)
        if (Entity* e = deep.entries[i]; e && e->castsShadow && !e->hidden) Draw(*e);
    EndEffectPass();
    BeginEffectPass(kPassTileNormalsLight);
    hooks::DrawTileBatch(1);
    EndEffectPass();
    SelectTarget(RenderState::lightAccumTarget, false);
    BeginEffectPass(kPassShadowMapToAccum);
    hooks::DrawLightQuad(nullptr);
    EndEffectPass();

    // The reflection source: only the ice caves, the city of gold, the tunnel
    // and the camp show reflections.
    MarkFrameSection(FrameSection::Reflection);
    hooks::BeginLightMap(0);
    gReflectionSourceDrawn = (game.levelNumber >= 9 && game.levelNumber <= 12) || game.cityOfGold ||
                             game.state == STATE_TUNNEL || game.state == STATE_LOBBY;
    if (gReflectionSourceDrawn) {
        BeginEffectPass(kPassOverlay);
        if (game.entityList)
            for (int32_t i = 0; i < game.entityList->count; ++i) {
                Entity* e = game.entityList->entities[i];
                if (e && !e->isAdditive && !e->hidden) Draw(*e);
            }
        EndEffectPass();
        BeginEffectPass(kPassReflectionSource);
        hooks::DrawTileBatch(0);
        EndEffectPass();
    }

    // Light sprites through the normals.
    MarkFrameSection(FrameSection::LightSprites);
    hooks::SetNormalTarget();
    SelectTarget(RenderState::lightSpriteTarget, true);
    BeginEffectPass(LightSpritesPass(kPassLightSprites));
    hooks::DrawLightSprites(0.75f);
    EndEffectPass();

    // The back layers the frame shows anew, into the target that keeps them.
    MarkFrameSection(FrameSection::BackLayers);
    {
        const WorldDrawLists lists = DrawLists();
        const BackLayerList back = BackLayersOf(lists);
        KeepBackLayers(lists.visible, back.count, back.keepsBackWalls);
    }

    // The scene.
    SelectPosUvQuad();
    SelectTarget(RenderState::sceneTarget, true);
    SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
    SetEffectTexture(EffectParams::shadow_texture, RenderState::lightAccumTarget);
    DrawFarEntities();

    if (game.state == STATE_TUTORIAL ||
        ((game.state == STATE_LEVEL_FADE_IN || game.state == STATE_LEVEL_FADE_OUT) &&
         game.subState == SUB_TO_TUTORIAL))
        hooks::DrawWorldButtonPrompts();

    SetEffectVector(EffectParams::lightamb_color, game.ambientLight[0] + game.flashLight[0],
                    game.ambientLight[1] + game.flashLight[1], game.ambientLight[2] + game.flashLight[2], 1);
    MarkFrameSection(FrameSection::DeepTiles);
    hooks::ClearLightAccum(1);
    SetEffectTexture(EffectParams::shadow_texture, RenderState::lightAccumTarget);
    SelectPosUvQuad();
    SelectTarget(RenderState::sceneTarget, false);

    BeginEffectPass(kPassNear);
    if (ui && ui->previousMenu != ui->pauseMenu) ui->DrawAttractScreens();
    {
        PassTracker pass;
        pass.current = kPassNear;
        for (int i = 0; i < deep.count; ++i) {
            if (!deep.entries[i]) continue;
            Entity& e = *deep.entries[i];
            pass.Switch(e.reflective ? kPassReflective : kPassNear);
            Draw(e);
        }
        pass.End();
    }

    MarkFrameSection(FrameSection::Particles);
    SelectLayout(RenderState::declParticle);
    DrawEmitterPass(kPassParticles, hooks::Emitters::BehindPlain, effects);
    DrawEmitterPass(kPassAdditiveParticles, hooks::Emitters::BehindAdditive, effects);

    SelectPosUvQuad();
    DrawNearEntities();

    if (effects == 1) DrawParticles();
    MarkFrameSection(FrameSection::Particles);
    SelectLayout(RenderState::declParticle);
    DrawEmitterPass(kPassParticles, hooks::Emitters::WorldPlain, effects);
    DrawEmitterPass(kPassAdditiveParticles, hooks::Emitters::WorldAdditive, effects);

    // Distortion.
    MarkFrameSection(FrameSection::Distortion);
    hooks::SetNormalTarget();
    BeginEffectPass(kPassLiquidNormals);
    hooks::DrawLiquidBatch();
    EndEffectPass();
    SelectLayout(RenderState::declParticle);
    MarkFrameSection(FrameSection::Particles);
    DrawEmitterPass(kPassLateAdditive, hooks::Emitters::Late, effects);

    // Composite.
    MarkFrameSection(FrameSection::Composite);
    SelectPosUvQuad();
    SelectTarget(RenderState::altSceneTarget, false);
    hooks::CompositeScene();
}

}  // namespace

void SetKeptWorld(bool on) {
    gKeepWorld = on;
    gKeptWorld.valid = gKeptWorld.lastStill = false;
}

void SetHiddenWorld(bool on) {
    gHideWorld = on;
    gHiddenWorld.valid = false;
}

void RenderScene() {
    if (RenderState::deviceLost) return;
    if (!gGame) return;
    Game& game = *gGame;
    if (game.state == STATE_LOADING) {
        RenderUiOnlyFrame();
        return;
    }
    Camera fallbackCamera;
    Camera& camera = gCamera ? *gCamera : fallbackCamera;
    const float keptX = camera.x, keptY = camera.y;
    // Snapping to whole texels of the frame keeps tiles from shimmering as the
    // camera glides.
    camera.x = std::floor(camera.x * 64.0f) / 64.0f - 1.0f / 128.0f;
    camera.y = std::floor(camera.y * 64.0f) / 64.0f + 1.0f / 128.0f;

    MarkFrameSection(FrameSection::Start);
    BeginFrame();
    SetAmbientLight();

    UserInterface* ui = game.userInterface;
    const int effects = ui ? ui->fullscreenEffects : 0;
    if (!DrawHiddenWorld(game) && !DrawKeptWorld(game, camera)) {
        const int liquidDraws = LiquidBatchDraws();
        DrawWorld(game, camera, ui, effects);
        KeepWorld(game, camera, LiquidBatchDraws() - liquidDraws);
        KeepHiddenWorldValues(game, LiquidBatchDraws() - liquidDraws);
    }

    MarkFrameSection(FrameSection::Hud);
    if (game.irisRadius > 0 && ui) {
        BeginEffectPass(kPassOverlay);
        ui->DrawOverlay();
        EndEffectPass();
    }
    if (game.particleSystem && hooks::HasEmitters(*game.particleSystem) &&
        (game.state == STATE_PLAYING || game.state == STATE_TUTORIAL ||
         game.state == STATE_DEATHMATCH_RESULTS)) {
        SelectLayout(RenderState::declParticle);
        DrawEmitterPass(kPassParticles, hooks::Emitters::ScreenPlain, effects);
        DrawEmitterPass(kPassLateAdditive, hooks::Emitters::ScreenAdditive, effects);
    }

    if (ui) {
        ui->EaseCameraZoom();
        ui->EaseFadeOverlay();
    }
    BeginEffectPass(kPassOverlay);
    if (ui) {
        if (ui->fadeOverlay) {
            ui->fadeOverlay->SetFrame(63);
            if (ui->fadeOverlay->alpha > 0) Draw(*ui->fadeOverlay);
        }
        ui->DrawLayer(LAYER_SAVING, false);
        ui->DrawBrightnessOverlay(true);
    }
    EndEffectPass();
    BeginEffectPass(kPassOverlay);
    if (ui) ui->DrawMouseCursor();
    EndEffectPass();

    MarkFrameSection(FrameSection::Present);
    SelectTarget(RenderState::backBuffer, true);
    BeginEffectPass(kPassOverlay);
    hooks::PresentScene(true);
    EndEffectPass();
    EndFrame();
    MarkFrameSection(FrameSection::End);

    camera.x = keptX;
    camera.y = keptY;
}

void RenderUiOnlyFrame() {
    if (RenderState::deviceLost || !gGame) return;
    Game& game = *gGame;
    for (float& c : game.ambientLight) c = 1.0f;
    BeginFrame();
    SelectTarget(RenderState::backBuffer, true);
    SetSceneTarget(0, 1);
    BeginEffectPass(kPassOverlay);
    if (UserInterface* ui = game.userInterface) {
        ui->DrawLayer(LAYER_LOADING, false);
        ui->DrawLayer(LAYER_SAVING, false);
        ui->DrawBrightnessOverlay(true);
    }
    EndEffectPass();
    SelectTarget(RenderState::backBuffer, true);
    BeginEffectPass(kPassOverlay);
    hooks::PresentScene(false);
    EndEffectPass();
    EndFrame();
}

void RenderLoadingFrame(int) {
    if (RenderState::deviceLost) return;
    BeginFrame();
    SelectTarget(RenderState::backBuffer, true);
    SetSceneTarget(1, 1);
    BeginEffectPass(kPassOverlay);
    if (gGame && gGame->userInterface) gGame->userInterface->DrawLayer(LAYER_LOGO, false);
    EndEffectPass();
    SelectTarget(RenderState::backBuffer, true);
    BeginEffectPass(kPassOverlay);
    hooks::PresentScene(false);
    EndEffectPass();
    EndFrame();
}

void IntroLogoStep(int tick) {
    if (tick != kLogoFadeTick && tick != kLogoLeaveTick) return;
    if (!gGame || !gGame->userInterface) return;
    gGame->userInterface->SetPropPhaseByType(PROP_STARTUP_LOGO, tick == kLogoFadeTick ? 1 : 2, 0);
}
