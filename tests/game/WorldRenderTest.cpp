// The world render passes on the recording device: the order of one frame's
// passes and their targets, which pass draws which list, the walks' depth
// splits, the layer lists' capacity and draw slots, the loading frames and the
// logo timing of the start-up countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/DeviceTextures.h"
#include "engine/EmitterSettings.h"
#include "engine/LightMap.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/GameState.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/PropTypes.h"
#include "tests/engine/RenderTestSupport.h"

namespace {

using platform::CallType;
using platform::TextureId;

// A pass number with the target bound while it ran. The defaulted equality lets a test compare a
// whole frame's passes as one vector, or count a single pair with std::count.
struct PassAt {
    int pass;
    TextureId target;
    bool operator==(const PassAt&) const = default;
};

// gtest prints the vectors of a failed comparison through this, so a mismatch reads as pass@target
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const PassAt& p) {
    return out << p.pass << "@" << p.target;
}

// A test places its entities with Listed, Tile, Decoration and CameraLight, runs Frame, then reads
// the device's log back through Passes, DrawsOf and DrawOrderIn. Listed entities and lights are
// handed to the entity list as raw pointers; tiles and decorations stay owned by the fixture.
class WorldRenderTest : public testing_support::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // What the scene set-up makes for the world.
        if (!gGame->entityList) gGame->entityList = new EntityList();
        if (!gGame->level) gGame->level = new Level();
        gCamera->x = 20.0f;
        gCamera->y = 50.0f;
        gGame->state = STATE_PLAYING;
        // The pass order test feeds this radius and the fade to CompositePass to learn which pass
        // to expect.
        gGame->irisRadius = 1500.0f;
        // Level 1 has no reflection source, so pass 18 is missing from the expected frame unless a
        // test changes the level or the state.
        gGame->levelNumber = 1;
    }
    void TearDown() override {
        // The grid holds raw pointers to tiles the fixture owns, so it is emptied before they are
        // freed.
        for (Entity*& tile : gGame->level->tiles) tile = nullptr;
        // A tile deletes its decorations; here the test owns them all.
        for (auto& owned : tiles) {
            // Decorations can lead to further decorations, as "shine" does to "far tuft", so each
            // owned entity is unlinked and not just the floor tiles.
            owned->decorationChain = nullptr;
            for (Entity*& slot : owned->decorationSlots) slot = nullptr;
        }
        // This goes before the base tear-down because deleting a tile that sits in a layer list
        // still reaches the game: it raises gGame->rebuildTileLists.
        tiles.clear();
        RenderTest::TearDown();
    }

    // An entity of the list with a sheet of its own, so its draws can be told apart.
    Entity* Listed(const std::string& name, float depth, float dx = 0.0f) {
        // The place is relative to the camera, so a test that moves the camera must do so before
        // it calls this. Callers add their entities in ascending depth.
        auto* e = new Entity(gCamera->x + dx, gCamera->y, 1.0f, 1.0f);
        e->kind = KIND_ACTIVE;
        e->depth = depth;
        Name(*e, name);
        gGame->entityList->Add(e);
        return e;
    }
    // A tile of the front grid at a cell near the camera.
    template <typename T = EntityFloor>
    T* Tile(const std::string& name, int cell, float depth) {
        // The tile stands at the camera whatever its cell; the cell only picks its slot in the
        // level's grid, and with it the order in which the list build meets it.
        auto tile = std::make_unique<T>(gCamera->x, gCamera->y);
        tile->depth = depth;
        Name(*tile, name);
        // The plain pointer is taken before the move, which leaves the unique_ptr empty.
        T* raw = tile.get();
        gGame->level->tiles[cell] = raw;
        tiles.push_back(std::move(tile));
        return raw;
    }
    // The decoration is only made and owned here. It is drawn once the test links it to a tile's
    // decorationChain or puts it in the level's decorations.
    Entity* Decoration(const std::string& name, float depth) {
        auto d = std::make_unique<Entity>(gCamera->x, gCamera->y, 1.0f, 1.0f);
        d->depth = depth;
        Name(*d, name);
        Entity* raw = d.get();
        tiles.push_back(std::move(d));
        return raw;
    }
    // The device log knows a draw only by its diffuse texture, so each entity gets a sheet of its
    // own and the texture's id is mapped to the name. An entity drawn with a shared sheet cannot
    // be found by name.
    void Name(Entity& e, const std::string& name) {
        e.texture = Sheet(64, 64, 64, 64);
        names[DeviceTextureOf(e.texture->texture)] = name;
    }
    // A light that meets the conditions for the shadowed light map: TYPE_LIGHT, stage 1 and at the
    // camera. It gets no sheet, so DrawsOf cannot report it.
    EntityItem* CameraLight() {
        auto* light = new EntityItem(gCamera->x, gCamera->y);
        light->type = TYPE_LIGHT;
        light->castsLight = 1;
        light->stage = 1;
        light->lightRadius = 40.0f;
        light->lightColor[0] = light->lightColor[1] = light->lightColor[2] = 0.3f;
        light->castsShadow = 0;
        gGame->entityList->Add(light);
        return light;
    }

    void ClearList() {
        gGame->entityList->Clear();
        // The count is reset along with the entries, so that a light of one case is not counted in
        // the next.
        gGame->entityList->lightCount = 0;
    }
    // RenderScene draws from the two lists, so they are built first. The log is cleared after that
    // and holds the calls of this one frame alone.
    void Frame() {
        BuildVisibleList();
        BuildLayerLists();
        device().ClearLog();
        RenderScene();
    }
    // Every pass begun, with the target it drew into.
    std::vector<PassAt> Passes() const {
        std::vector<PassAt> out;
        TextureId target = 0;
        for (const auto& call : backend.device.calls) {
            // BeginPass records only its number, so the last target set is carried along. A pass
            // that begins without a new SetTarget is listed with the target of the pass before it.
            if (call.type == CallType::SetTarget) target = call.object;
            if (call.type == CallType::BeginPass) out.push_back({call.value, target});
        }
        return out;
    }
    // The passes an entity was drawn in, in draw order.
    std::vector<PassAt> DrawsOf(const std::string& name) const {
        // An entity drawn twice in a pass is listed twice. Draws with a texture that has no name,
        // such as those of the tile batch, are skipped.
        std::vector<PassAt> out;
        for (const auto& draw : backend.device.draws) {
            auto it = names.find(draw.diffuse);
            if (it != names.end() && it->second == name) out.push_back({draw.pass, draw.target});
        }
        return out;
    }
    // The order in which the named entities were first drawn in a pass.
    std::vector<std::string> DrawOrderIn(int pass) const {
        // Repeated draws stay in the list; a caller that wants the first one gets it with
        // std::find.
        std::vector<std::string> out;
        for (const auto& draw : backend.device.draws) {
            auto it = names.find(draw.diffuse);
            if (draw.pass == pass && it != names.end()) out.push_back(it->second);
        }
        return out;
    }

    // Device texture to entity name, filled by Name and looked up for each recorded draw.
    std::map<TextureId, std::string> names;
    // Owns the decorations as well as the tiles. The level, the chains and the layer lists only
    // point at them.
    std::vector<std::unique_ptr<Entity>> tiles;
};

TEST_F(WorldRenderTest, OneFrameRunsThePassesInOrderWithTheirTargets) {
    // The list is kept in ascending depth.
    CameraLight();
    Listed("front", 10.0f);
    Listed("player", 15.0f);
    // 24 and 24.5 sit on either side of the split between the near walk (pass 3) and the far walk
    // (pass 31).
    Listed("near", 24.0f);
    Listed("farer", 24.5f);
    Listed("far", 30.0f);
    Tile("deep", 100, 20.0f);
    Tile("sheet", 101, 17.0f)->reflectiveLayer = 1;
    EntityFloor* water = Tile("water", 102, 17.0f);
    water->isLiquid = 1;
    water->type = TYPE_WATER;
    // A liquid counts as a surface only at frame 8 or 10; with another frame this tile would be
    // missing from pass 10.
    water->frame = 8;
    Tile("ice", 103, 17.0f)->reflective = 1;
    // At depth 16 the ground itself goes into the tile batch, but its chained decoration is drawn
    // on its own, which is why "tuft" has a draw and "ground" has none.
    Tile("ground", 104, 16.0f)->decorationChain = Decoration("tuft", 16.0f);
    Frame();

    const TextureId back = RenderState::backBuffer, scene = RenderState::sceneTarget,
                    alt = RenderState::altSceneTarget, map = RenderState::lightMapTarget,
                    accum = RenderState::lightAccumTarget, sprites = RenderState::lightSpriteTarget,
                    normal = RenderState::normalTarget;
    // The composite's pass follows the iris and the fade. The light sprites
    // through the normals go over the map just cleared, which they leave unread.
    // The sprites here are all opaque texels at full opacity, so the far walk
    // draws them in its pass without blending.
    const int composite = CompositePass(gGame->irisRadius, gGame->screenFade);
    // The comparison covers order, number and targets at once. Passes 4 and 31 come twice because
    // the back walls interrupt the far walk: "far" at 30 is drawn, then "farer" at 24.5 is the
    // first entity shallower than 27, so pass 15 runs, and the walk begins again to draw it.
    const std::vector<PassAt> expected = {
        {7, map},         {17, map},   {8, accum},  {29, accum}, {25, map},   {26, map},    {9, accum},
        {32, sprites},    {4, scene},  {31, scene}, {15, scene}, {4, scene},  {31, scene},  {3, scene},
        {23, scene},      {30, scene}, {3, scene},  {13, scene}, {10, scene}, {14, scene},  {27, scene},
        {13, scene},      {21, scene}, {3, scene},  {23, scene}, {30, scene}, {20, normal}, {24, normal},
        {composite, alt}, {6, alt},    {1, alt},    {6, alt},    {6, alt},    {6, back},
    };
    EXPECT_EQ(Passes(), expected);
    EXPECT_EQ(device().Count(CallType::Present), 1);

    // Which pass draws which list.
    using Draws = std::vector<PassAt>;
    EXPECT_EQ(DrawsOf("far"), (Draws{{7, map}, {25, map}, {31, scene}}));
    EXPECT_EQ(DrawsOf("farer"), (Draws{{7, map}, {25, map}, {31, scene}})) << "24.5 is drawn in the far walk";
    EXPECT_EQ(DrawsOf("near"), (Draws{{7, map}, {25, map}, {3, scene}})) << "24 is drawn in the near walk";
    EXPECT_EQ(DrawsOf("player"), (Draws{{7, map}, {25, map}, {3, scene}}));
    EXPECT_EQ(DrawsOf("front"), (Draws{{7, map}, {25, map}})) << "depth 10 is not drawn in the scene";
    // The rest of the tiles come in the tile batch, not one by one.
    EXPECT_EQ(DrawsOf("deep"), (Draws{{7, map}, {25, map}, {3, scene}}));
    EXPECT_EQ(DrawsOf("sheet"), (Draws{{14, scene}}));
    EXPECT_EQ(DrawsOf("water"), (Draws{{10, scene}}));
    EXPECT_EQ(DrawsOf("ice"), (Draws{{21, scene}}));
    EXPECT_TRUE(DrawsOf("ground").empty());
    EXPECT_EQ(DrawsOf("tuft"), (Draws{{3, scene}}));
    // The tiles go between the near entities: the decoration under the player.
    const std::vector<std::string> nearOrder = DrawOrderIn(3);
    // Gives the index of a name's first draw in pass 3, or the size of the list if it is not
    // there. The DrawsOf checks above have already shown that the four names used here are drawn
    // in that pass.
    const auto at = [&](const char* n) {
        return std::find(nearOrder.begin(), nearOrder.end(), n) - nearOrder.begin();
    };
    EXPECT_LT(at("deep"), at("near"));
    EXPECT_LT(at("near"), at("tuft"));
    EXPECT_LT(at("tuft"), at("player"));
}

// Without dynamic shadows the two passes that prepare the shadowed light map, 7 and 17, drop out,
// while pass 8 still adds the light to the accumulation once.
TEST_F(WorldRenderTest, ShadowsOffStillLightTheAccumulation) {
    CameraLight();
    Listed("far", 30.0f);
    gGame->userInterface->dynamicShadows = 0;
    Frame();
    const std::vector<PassAt> passes = Passes();
    EXPECT_EQ(std::count(passes.begin(), passes.end(), PassAt{8, RenderState::lightAccumTarget}), 1);
    for (int pass : {7, 17})
        EXPECT_EQ(
            std::count_if(passes.begin(), passes.end(), [&](const PassAt& p) { return p.pass == pass; }), 0)
            << pass;
}

TEST_F(WorldRenderTest, OnlyTheCameraLightGetsTheShadowedLightMap) {
    struct Case {
        const char* what;
        int stage;
        float dx;
        int32_t type;
        // Pass 8 runs into the accumulation once for each light that qualifies, so its count tells
        // whether the light was taken.
        int lightPasses;
    } cases[] = {
        {"the camera light", 1, 0.0f, TYPE_LIGHT, 1},
        {"another light", 0, 0.0f, TYPE_LIGHT, 0},
        {"beyond 15 tiles", 1, 15.5f, TYPE_LIGHT, 0},
        {"just inside 15 tiles of the snapped camera", 1, 14.99f, TYPE_LIGHT, 1},
    };
    for (const Case& c : cases) {
        // The light of the case before has to go, or it would add a pass 8 of its own.
        ClearList();
        EntityItem* light = CameraLight();
        light->stage = c.stage;
        // The light is moved sideways from the camera: 14.99 tiles still counts and 15.5 does not.
        light->x += c.dx;
        light->type = c.type;
        Frame();
        const std::vector<PassAt> passes = Passes();
        EXPECT_EQ(std::count(passes.begin(), passes.end(), PassAt{8, RenderState::lightAccumTarget}),
                  c.lightPasses)
            << c.what;
    }
}

TEST_F(WorldRenderTest, ReflectionSourceIsDrawnWhereTheLevelReflects) {
    // The rows set level, cityOfGold and state together, so nothing carries over from the row
    // before. Levels 9 and 12 reflect by their number, 14 is tested with cityOfGold set, and the
    // lobby and the tunnel reflect by their state at level 0.
    struct Case {
        int level;
        uint8_t cityOfGold;
        int32_t state;
        bool drawn;
    } cases[] = {
        {1, 0, STATE_PLAYING, false},  {9, 0, STATE_PLAYING, true},  {12, 0, STATE_PLAYING, true},
        {13, 0, STATE_PLAYING, false}, {14, 1, STATE_PLAYING, true}, {0, 0, STATE_LOBBY, true},
        {0, 0, STATE_TUNNEL, true},
    };
    for (const Case& c : cases) {
        gGame->levelNumber = c.level;
        gGame->cityOfGold = c.cityOfGold;
        gGame->state = c.state;
        Frame();
        const std::vector<PassAt> passes = Passes();
        // Exactly one pass 18 counts as drawn; a second one would fail the rows that expect it.
        const bool drawn =
            std::count(passes.begin(), passes.end(), PassAt{18, RenderState::lightMapTarget}) == 1;
        EXPECT_EQ(drawn, c.drawn) << "level " << c.level << " state " << c.state;
    }
}

TEST_F(WorldRenderTest, BackWallsGoUnderTheFirstEntityShallowerThan27) {
    struct Case {
        std::vector<float> depths;
        // The back walls' pass is set off by an entity met in the walk: with 28 and 30 nothing is
        // shallower than 27 and with an empty list nothing is met, so neither draws it, while 26.9
        // or a lone 20 does.
        bool background;
    } cases[] = {{{28.0f, 30.0f}, false}, {{26.9f, 30.0f}, true}, {{}, false}, {{20.0f}, true}};
    for (const Case& c : cases) {
        ClearList();
        for (float d : c.depths) Listed("e", d);
        Frame();
        const std::vector<PassAt> passes = Passes();
        EXPECT_EQ(std::count_if(passes.begin(), passes.end(), [](const PassAt& p) { return p.pass == 15; }),
                  c.background ? 1 : 0);
    }
}

TEST_F(WorldRenderTest, NothingIsDrawnWhileTheDeviceIsLost) {
    Listed("far", 30.0f);
    Tile("deep", 100, 20.0f);
    // The lists are filled first, so that an empty log comes from the lost device and not from
    // having nothing to draw.
    BuildVisibleList();
    BuildLayerLists();
    for (auto frame : {RenderScene, RenderUiOnlyFrame}) {
        // Set anew in each round, so that each frame function is tried with the device lost
        // whatever the one before did to the flag.
        RenderState::deviceLost = 1;
        device().ClearLog();
        frame();
        RenderLoadingFrame(10);
        EXPECT_TRUE(device().calls.empty());
        EXPECT_TRUE(device().draws.empty());
    }
    // The flag is static and would outlive this test, so it is put back for the tests that follow.
    RenderState::deviceLost = 0;
}

TEST_F(WorldRenderTest, AFailedPresentMarksTheDeviceLost) {
    for (auto result : {platform::DeviceResult::DeviceLost, platform::DeviceResult::DeviceRemoved}) {
        // Cleared before each result, so the second failure has to raise the flag by itself.
        RenderState::deviceLost = 0;
        device().presentResult = result;
        RenderScene();
        EXPECT_EQ(RenderState::deviceLost, 1);
    }
    device().presentResult = platform::DeviceResult::Ok;
    RenderState::deviceLost = 0;
}

TEST_F(WorldRenderTest, CameraIsSnappedForTheFrameAndRestored) {
    // At 64 pixels to a tile these lie between pixels (0.3 x 64 = 19.2 and 0.71 x 64 = 45.44), so
    // a snap to whole pixels moves both and a missing restore would show.
    gCamera->x = 20.3f;
    gCamera->y = 50.71f;
    Listed("far", 30.0f);
    Frame();
    EXPECT_FLOAT_EQ(gCamera->x, 20.3f);
    EXPECT_FLOAT_EQ(gCamera->y, 50.71f);
}

TEST_F(WorldRenderTest, LoadingStateDrawsTheInterfaceOnly) {
    // An entity in view, so that the absence of its draws shows that the world is skipped while
    // loading.
    Listed("far", 30.0f);
    gGame->state = STATE_LOADING;
    Frame();
    EXPECT_EQ(Passes(), (std::vector<PassAt>{{6, RenderState::sceneTarget}, {6, RenderState::backBuffer}}));
    EXPECT_TRUE(DrawsOf("far").empty());
    // The ambient light must be exactly full in each channel, though no world pass runs.
    for (float c : gGame->ambientLight) EXPECT_EQ(c, 1.0f);
}

TEST_F(WorldRenderTest, LoadingFrameDrawsTheLogoLayerOnWhite) {
    // This test does not go through Frame, so it clears the log itself.
    device().ClearLog();
    RenderLoadingFrame(12);
    EXPECT_EQ(Passes(), (std::vector<PassAt>{{6, RenderState::sceneTarget}, {6, RenderState::backBuffer}}));
    bool whiteClear = false;
    TextureId target = 0;
    for (const auto& call : device().calls) {
        if (call.type == CallType::SetTarget) target = call.object;
        // The recorded clear keeps its colour in object. Each clear of the scene target overwrites
        // the result, so the last one has to be opaque white.
        if (call.type == CallType::Clear && target == RenderState::sceneTarget)
            whiteClear = call.object == 0xffffffffu;
    }
    EXPECT_TRUE(whiteClear);
    EXPECT_EQ(device().Count(CallType::Present), 1);
}

TEST_F(WorldRenderTest, LogoPropsFadeAt460AndLeaveAt540) {
    UserInterface& ui = *gGame->userInterface;
    auto prop = [&](int32_t type, int32_t slot, int32_t layer, int32_t phase) {
        auto* p = new EntityBackground(0, 0, 1, 1);
        p->type = type;
        p->slot = slot;
        p->layer = layer;
        p->phase = phase;
        // propCount is both the number of props and the next free index, so the new prop is
        // appended.
        ui.props[ui.propCount++] = p;
        return p;
    };
    // Only this prop may change. Of the other three, one differs in its slot, one in its type and
    // one in its layer and starting phase.
    EntityBackground* logo = prop(PROP_STARTUP_LOGO, 0, LAYER_LOGO, 0);
    EntityBackground* second = prop(PROP_STARTUP_LOGO, 1, LAYER_LOGO, 0);
    EntityBackground* other = prop(410, 0, LAYER_LOGO, 0);
    EntityBackground* hiddenScroll = prop(PROP_STARTUP_LOGO, 0, LAYER_NAME_SCROLL, 2);
    // The ticks rise and the props are kept between rows, so the rows at 461, 539 and 541 also
    // show that a phase once set stays.
    struct Step {
        int tick;
        int32_t logoPhase;
    } steps[] = {{459, 0}, {460, 1}, {461, 1}, {539, 1}, {540, 2}, {541, 2}};
    for (const Step& s : steps) {
        IntroLogoStep(s.tick);
        EXPECT_EQ(logo->phase, s.logoPhase) << s.tick;
        EXPECT_EQ(second->phase, 0) << "slot 1 keeps its phase";
        EXPECT_EQ(other->phase, 0) << "another type keeps its phase";
        EXPECT_EQ(hiddenScroll->phase, 2) << "a hidden name scroll keeps its phase";
    }
}

TEST_F(WorldRenderTest, VisibleListIsDeepestFirstAndLeavesOutHiddenAndFarEntities) {
    Listed("a", 5.0f);
    Listed("b", 12.0f);
    // The sideways limit lies between this entity, 13.5 tiles from the camera and left out, and
    // "d" at 12.9, which is kept.
    Listed("far right", 20.0f, 13.5f);
    Listed("c", 30.0f)->hidden = 1;
    Listed("d", 40.0f, 12.9f);
    BuildVisibleList();
    const WorldDrawLists lists = DrawLists();
    ASSERT_EQ(lists.visibleCount, 3);
    EXPECT_EQ(lists.visible[0]->depth, 40.0f);
    EXPECT_EQ(lists.visible[1]->depth, 12.0f);
    EXPECT_EQ(lists.visible[2]->depth, 5.0f);
    // The entry after the last visible one is null, so the array can also be walked up to a null.
    EXPECT_EQ(lists.visible[3], nullptr);
}

TEST_F(WorldRenderTest, VisibleListMergesTheLevelDecorationsByDepth) {
    Entity* e10 = Listed("e10", 10.0f);
    Entity* e20 = Listed("e20", 20.0f);
    Entity* e30 = Listed("e30", 30.0f);
    Level& level = *gGame->level;
    Entity* d20 = Decoration("d20", 20.0f);
    Entity* d25 = Decoration("d25", 25.0f);
    Entity* hidden = Decoration("hidden", 26.0f);
    hidden->hidden = 1;
    Entity* d40 = Decoration("d40", 40.0f);
    // The level takes the decorations as plain pointers in ascending depth, like the entity list;
    // the build merges the two and turns the order round.
    for (Entity* d : {d20, d25, hidden, d40}) level.decorations[level.decorationCount++] = d;
    BuildVisibleList();
    const WorldDrawLists lists = DrawLists();
    const std::vector<Entity*> got(lists.visible, lists.visible + lists.visibleCount);
    EXPECT_EQ(got, (std::vector<Entity*>{d40, e30, d25, d20, e20, e10}))
        << "on equal depth the decoration first";
    // The fixture owns these decorations, so the level must forget them before they are freed.
    level.decorationCount = 0;
    for (Entity*& d : level.decorations) d = nullptr;
}

TEST_F(WorldRenderTest, LayerListsSortTilesAndSetTheirBounds) {
    Entity* deep = Tile("deep", 10, 20.0f);
    Entity* chained = Decoration("chained", 20.0f);
    // The chained decoration joins the deep list right behind its tile.
    deep->decorationChain = chained;
    // As deep as "deep", but a liquid at frame 10 goes to the surfaces and not to the deep list.
    EntityFloor* lava = Tile("lava", 11, 20.0f);
    lava->type = TYPE_LAVA;
    lava->isLiquid = 1;
    lava->frame = 10;
    Tile("sheet", 12, 17.0f)->reflectiveLayer = 1;
    EntityFloor* jiggly = Tile("flesh", 13, 16.0f);
    // Reflective alone would put the tile in the reflective list; isJiggly keeps it out.
    jiggly->reflective = 1;
    jiggly->isJiggly = 1;
    Tile("hidden", 14, 16.0f)->hidden = 1;
    // Depth 17 keeps this tile out of the deep list. It is here for its chain, a reflective
    // decoration followed by a plain one.
    Entity* deepTile = Tile("shallow", 15, 17.0f);
    Entity* shine = Decoration("shine", 17.0f);
    shine->reflective = 1;
    Entity* farTuft = Decoration("far tuft", 17.0f);
    shine->decorationChain = farTuft;
    deepTile->decorationChain = shine;
    EntityFloor* surface = Tile("surface", 16, 17.0f);
    surface->isLiquid = 1;
    surface->frame = 9;  // only frames 8 and 10 are surfaces
    // Raised by hand, so that the check after the build shows that BuildLayerLists lowers it.
    gGame->rebuildTileLists = 1;
    BuildLayerLists();
    EXPECT_EQ(gGame->rebuildTileLists, 0);

    auto list = [](TileLayerList l) {
        std::vector<Entity*> out;
        const LayerListView v = LayerList(l);
        out.assign(v.entries, v.entries + v.count);
        return out;
    };
    EXPECT_EQ(list(TILE_LIST_DEEP), (std::vector<Entity*>{deep, chained}));
    EXPECT_EQ(list(TILE_LIST_REFLECTIVE_LAYER), (std::vector<Entity*>{gGame->level->tiles[12]}));
    EXPECT_EQ(list(TILE_LIST_LIQUID_SURFACES), (std::vector<Entity*>{lava}));
    // The deep tile's chain comes again in the chain walk: reflective ones to the
    // reflective list; the others only beside tiles of depth 16 or less.
    EXPECT_EQ(list(TILE_LIST_REFLECTIVE), (std::vector<Entity*>{shine}));
    EXPECT_TRUE(list(TILE_LIST_NEAR_DECORATIONS).empty());
    const int32_t* b = gGame->tileListBounds;
    // The bounds are pairs of start and end: list l runs from b[2l] up to b[2l + 1], and each list
    // starts where the one before ended. b[9] closes the fifth list, so it equals the total, here
    // 2 + 1 + 1 + 1 + 0 = 5.
    for (int l = 1; l < kTileLayerLists; ++l) EXPECT_EQ(b[l * 2], b[l * 2 - 1]) << l;
    EXPECT_EQ(b[9], DrawLists().layerCount);
    // drawSlot is the entity's index in layerEntities, counted through all the lists and not from
    // the start of its own.
    for (int32_t i = 0; i < DrawLists().layerCount; ++i) EXPECT_EQ(DrawLists().layerEntities[i]->drawSlot, i);
}

TEST_F(WorldRenderTest, FullLayerListsDropTheSurplusAndNeverPassTheirCapacity) {
    // Every cell a deep tile with a chain of two decorations: the deep list fills
    // at 1,024; every cell a reflective tile with a reflective chain fills the
    // reflective list; together they stop at 2,048.
    for (int cell = 0; cell < kFrontGridCells; ++cell) {
        auto tile = std::make_unique<EntityFloor>(0.0f, 0.0f);
        // Odd cells are deep and not reflective, even cells reflective and not deep. Each has one
        // reflective decoration, so both lists are offered more than they can take.
        tile->depth = cell % 2 ? 20.0f : 12.0f;
        tile->reflective = cell % 2 ? 0 : 1;
        auto d = std::make_unique<Entity>(0.0f, 0.0f, 1.0f, 1.0f);
        d->reflective = 1;
        tile->decorationChain = d.get();
        gGame->level->tiles[cell] = tile.get();
        tiles.push_back(std::move(tile));
        tiles.push_back(std::move(d));
    }
    BuildLayerLists();
    const int32_t* b = gGame->tileListBounds;
    EXPECT_EQ(b[1] - b[0], kLayerListEntries);
    // The deep list stops at its own limit of 1,024, which leaves 2,048 - 1,024 = 1,024 entries
    // for the reflective list.
    EXPECT_EQ(b[7] - b[6], kLayerDrawEntries - kLayerListEntries) << "what is left of the 2,048";
    EXPECT_EQ(DrawLists().layerCount, kLayerDrawEntries);
    // The check from the entities' side: a slot must lead back to the entity that holds it, so no
    // two can share one. With the count equal to the capacity, the surplus must have kNoDrawSlot.
    int slotted = 0;
    for (const auto& e : tiles)
        if (e->drawSlot != kNoDrawSlot) {
            ++slotted;
            // An assertion, because the next line uses the slot as an index.
            ASSERT_LT(e->drawSlot, kLayerDrawEntries);
            EXPECT_EQ(DrawLists().layerEntities[e->drawSlot], e.get());
        }
    EXPECT_EQ(slotted, kLayerDrawEntries);
}

TEST_F(WorldRenderTest, RebuildingTheListsResetsTheDrawSlotsOfTilesThatLeft) {
    Entity* first = Tile("first", 20, 20.0f);
    Entity* second = Tile("second", 21, 20.0f);
    BuildLayerLists();
    // Slots follow the order of the cells: cell 20 gets 0 and cell 21 gets 1.
    EXPECT_EQ(first->drawSlot, 0);
    EXPECT_EQ(second->drawSlot, 1);
    first->hidden = 1;  // a tile that stops being drawn
    BuildLayerLists();
    // The tile that left must lose its slot, because "second" moves up from 1 to 0 and the two
    // would otherwise claim the same entry.
    EXPECT_EQ(first->drawSlot, kNoDrawSlot);
    EXPECT_EQ(second->drawSlot, 0);
}

// A tile blown up in play is deleted at the end of its step, after the frame
// before had built the layer lists: the next frame passes over its emptied
// entry (it used to draw through it and crash) and builds the lists anew.
TEST_F(WorldRenderTest, ATileDeletedAfterTheListsWereBuiltIsPassedOverAndTheListsRebuilt) {
    struct Case {
        const char* list;
        // 20 puts the tiles in the deep list; 12 keeps them out of it, so that the reflective
        // flags alone choose the list.
        float depth;
        bool reflective, reflectiveLayer;
    };
    const Case cases[] = {{"deep", 20.0f, false, false},
                          {"reflective", 12.0f, true, false},
                          {"reflective layer", 12.0f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string keptName = std::string("kept ") + c.list, goneName = std::string("gone ") + c.list;
        Entity* kept = Tile(keptName, 20, c.depth);
        Entity* gone = Tile(goneName, 21, c.depth);
        for (Entity* t : {kept, gone}) {
            t->reflective = c.reflective ? 1 : 0;
            t->reflectiveLayer = c.reflectiveLayer ? 1 : 0;
            t->castsShadow = 1;
        }
        BuildVisibleList();
        BuildLayerLists();
        // The starting point has to hold: the tile is in a list and the rebuild flag is down, so
        // the flag seen below can only come from the deletion.
        ASSERT_NE(gone->drawSlot, kNoDrawSlot);
        ASSERT_EQ(gGame->rebuildTileLists, 0);

        gGame->level->tiles[21] = nullptr;  // the step's removal deletes the tile
        // Erasing the owner frees the tile. From here on gone must not be read through, so the
        // checks below go by its name.
        std::erase_if(tiles, [&](const std::unique_ptr<Entity>& t) { return t.get() == gone; });
        EXPECT_EQ(gGame->rebuildTileLists, 1) << "the lists lost an entry";

        device().ClearLog();
        BuildVisibleList();  // built every frame; the layer lists as they stand, with the emptied entry
        RenderScene();
        EXPECT_FALSE(DrawsOf(keptName).empty());
        EXPECT_TRUE(DrawsOf(goneName).empty());

        device().ClearLog();
        DrawGameFrame();  // as the main loop draws the next frame: the lists built anew
        EXPECT_FALSE(DrawsOf(keptName).empty());
        EXPECT_EQ(DrawLists().layerCount, 1);
        EXPECT_EQ(DrawLists().layerEntities[0], kept);

        // The grid lets go of the kept tile before it is freed, and the next case uses the same
        // two cells. These tiles have no decorations, so clearing needs no unlinking.
        gGame->level->tiles[20] = nullptr;
        tiles.clear();
    }
}

TEST_F(WorldRenderTest, AmbientEmittersFollowTheFullScreenEffects) {
    struct Case {
        int effects;
        // With effects at 1 the ambient particles get a light map pass for the plain emitters (23)
        // and one for the additive (24), even with no emitter added here. At 0 they are not drawn,
        // and at 2 they go with the others into the scene.
        int lightMapsAfterScene;  // the two light maps of the ambient particle pass
    } cases[] = {{0, 0}, {1, 2}, {2, 0}};
    for (const Case& c : cases) {
        gGame->userInterface->fullscreenEffects = c.effects;
        Frame();
        const std::vector<PassAt> passes = Passes();
        // The first pass 20 on the normal target marks the end of the scene; the light map passes
        // are counted only up to it.
        const auto near = std::find(passes.begin(), passes.end(), PassAt{20, RenderState::normalTarget});
        ASSERT_NE(near, passes.end());
        const int ambient = static_cast<int>(std::count_if(passes.begin(), near, [](const PassAt& p) {
            return p.target == RenderState::lightMapTarget && (p.pass == 23 || p.pass == 24);
        }));
        EXPECT_EQ(ambient, c.lightMapsAfterScene) << c.effects;
    }
}

// Each emitter is drawn once, in the pass and target of its group, and
// emitters behind the entities come before the near walk, the others after it.
TEST_F(WorldRenderTest, EmittersAreDrawnInTheirGroupsPassAndTarget) {
    // Bits that a case can combine: kBehind | kAdditive is 3 and sets both fields of the emitter.
    enum Flag { kBehind = 1, kAdditive = 2, kLate = 4, kScreen = 8, kAmbient = 16 };
    struct Case {
        const char* what;
        int flags;
        int effects;
        std::vector<PassAt> draws;
        bool beforeNearEntity;
        bool separateAlpha;
    };
    const TextureId scene = RenderState::sceneTarget, alt = RenderState::altSceneTarget,
                    normals = RenderState::normalTarget, lightMap = RenderState::lightMapTarget;
    const Case cases[] = {
        {"world", 0, 0, {{23, scene}}, false, false},
        {"world additive", kAdditive, 0, {{30, scene}}, false, false},
        {"behind", kBehind, 0, {{23, scene}}, true, false},
        {"behind additive", kBehind | kAdditive, 0, {{30, scene}}, true, false},
        {"late", kLate, 0, {{24, normals}}, false, false},
        {"screen", kScreen, 0, {{23, alt}}, false, false},
        {"screen additive", kScreen | kAdditive, 0, {{24, alt}}, false, false},
        {"ambient, effects off", kAmbient, 0, {}, false, false},
        {"ambient through the light map", kAmbient, 1, {{23, lightMap}}, false, false},
        {"ambient additive through the light map", kAmbient | kAdditive, 1, {{24, lightMap}}, false, true},
        {"ambient with the others", kAmbient, 2, {{23, scene}}, false, false},
    };
    // The Game deletes it.
    if (!gGame->particleSystem) gGame->particleSystem = new ParticleSystem();
    for (const Case& c : cases) {
        ClearList();
        gGame->particleSystem->Clear();
        gGame->userInterface->fullscreenEffects = c.effects;
        // The marker for the near walk: drawn once in pass 3, it shows whether the emitter came
        // before or after.
        Listed("near entity", 15.0f);
        // Only lends its named sheet to the emitter. It is never added to the entity list, so it
        // has no draws of its own.
        Entity holder(gCamera->x, gCamera->y, 1.0f, 1.0f);
        Name(holder, "emitter");
        EmitterSettings settings;
        settings.SetDefaults();
        settings.maxParticles = 4;
        settings.emitRate = 4;
        settings.lifetime = 60;
        settings.opacity = 1;
        settings.texture = holder.texture;
        auto* emitter = new ParticleEmitter(nullptr, settings);
        // A screen-space emitter gets a place on the screen and not the camera's place in the
        // world.
        emitter->x = c.flags & kScreen ? 10.0f : gCamera->x;
        emitter->y = c.flags & kScreen ? 5.0f : gCamera->y;
        emitter->behindEntities = c.flags & kBehind ? 1 : 0;
        emitter->additive = c.flags & kAdditive ? 1 : 0;
        emitter->latePass = c.flags & kLate ? 1 : 0;
        emitter->screenSpace = c.flags & kScreen ? 1 : 0;
        emitter->ambientLayer = c.flags & kAmbient ? 1 : 0;
        ASSERT_NE(gGame->particleSystem->Add(emitter), nullptr);
        // There must be live particles before the frame; otherwise the case that expects no draws
        // would pass with nothing to draw.
        ASSERT_GT(emitter->LiveCount(), 0) << c.what;
        Frame();
        // One entry for each expected draw, so the particles of an emitter, four at most, have to
        // go out in a single draw.
        EXPECT_EQ(DrawsOf("emitter"), c.draws) << c.what;
        if (!c.draws.empty()) {
            std::vector<std::string> order;
            bool separate = false;
            for (const auto& draw : backend.device.draws) {
                auto it = names.find(draw.diffuse);
                if (it == names.end()) continue;
                // The near entity is also drawn into the light map in passes 7 and 25, before the
                // scene, so only its draw in pass 3 is taken. Emitter draws are taken from any
                // pass, which leaves two names to compare.
                if (draw.pass == 3 || it->second == "emitter") order.push_back(it->second);
                if (it->second == "emitter") separate = draw.separateAlphaBlend;
            }
            ASSERT_EQ(order.size(), 2u) << c.what;
            EXPECT_EQ(order.front() == "emitter", c.beforeNearEntity) << c.what;
            EXPECT_EQ(separate, c.separateAlpha) << c.what;
        }
        // Emptied at the end of the round too, so that no emitter is left over for the tear-down.
        gGame->particleSystem->Clear();
    }
}

}  // namespace
