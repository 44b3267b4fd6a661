// CPU time of drawing one frame of the world: the visible list, the five tile
// layer lists and the scene's passes, for a full 46 x 102 level of terrain with
// 300 entities, on the recording device (what the program itself spends, not
// the driver) and on the OpenGL device under the offscreen driver (what the
// program and the driver spend submitting it), with the frame's draw calls.
// The OpenGL frames are also timed part by part (backdrop, back walls, tiles,
// liquids, entities, particles, the light map's passes, the full-screen
// effects, the HUD), with a table of the costliest parts printed, for that
// world and for a level as the loader builds it, with its player and HUD.
// Run from the build folder: tarvbench --benchmark_filter=World; on the
// software rasteriser pin it (LP_NUM_THREADS=2 taskset -c X,Y).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/GameOnOpenGl.h"
#include "bench/OpenGlFrames.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/LoadedTexture.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/BackLayers.h"
#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/SaveFile.h"
#include "game/WorldRender.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/EndingDriver.h"

namespace {

constexpr int kEntities = 300;

using opengl_frames::OpenFrameDevice;

class WorldScene {
public:
    // On the scene's own recording device.
    bool Open() {
        backend.device.recordCalls = false;
        return Build(&backend);
    }
    // On another backend's device, with a first frame drawn that builds the
    // layer lists and the batches, as the level's first frame does.
    bool Open(platform::Backend* on) {
        if (!Build(on)) return false;
        DrawGameFrame();
        return true;
    }
    bool Build(platform::Backend* on) {
        platform::EnterDataRoot();
        platform::Install(on);
        if (!OpenFrameDevice(*on)) return false;
        gCamera = new Camera();
        gGame = new Game();
        if (!gGame->entityList) gGame->entityList = new EntityList();
        if (!gGame->level) gGame->level = new Level();
        gGame->state = STATE_PLAYING;
        gGame->irisRadius = 1500.0f;
        gGame->screenFade = 0.0f;  // in play: the iris open and no fade
        gGame->levelNumber = 10;   // the ice caves draw the reflection source too
        for (float& c : gGame->ambientLight) c = 0.4f;

        texture.width = texture.height = 512;
        texture.pixels.assign(512 * 512 * 4, 200);
        CreateDeviceTexture(texture);
        sheet.texture = &texture;
        sheet.textureWidth = sheet.textureHeight = 512;
        sheet.cellWidth = sheet.cellHeight = 64;

        SeedRandom(2140);
        Level& level = *gGame->level;
        for (int row = 0; row < kLevelRows; ++row)
            for (int column = 0; column < kLevelColumns; ++column) {
                const bool border =
                    row < 3 || row >= kLevelRows - 3 || column < 3 || column >= kLevelColumns - 3;
                if (!border && RandomRange(0.0f, 1.0f, 0.001f) > 0.45f) continue;
                auto tile = std::make_unique<EntityFloor>(static_cast<float>(column) + 0.5f,
                                                          static_cast<float>(kLevelRows - row) - 0.5f);
                tile->texture = &sheet;
                const int pick = RandomInt(9, 0);
                tile->depth = pick < 6 ? 18.5f : pick < 8 ? 16.0f : 17.0f;
                tile->reflective = pick == 8 ? 1 : 0;
                if (pick == 9) {
                    tile->isLiquid = 1;
                    tile->type = TYPE_WATER;
                    tile->frame = 8;
                }
                // Every other tile wears a decoration or two.
                if (RandomInt(1, 0)) {
                    auto d = std::make_unique<Entity>(tile->x, tile->y + 0.5f, 1.0f, 0.5f);
                    d->texture = &sheet;
                    d->depth = tile->depth - 0.1f;
                    d->reflective = RandomInt(3, 0) == 0 ? 1 : 0;
                    tile->decorationChain = d.get();
                    owned.push_back(std::move(d));
                }
                level.tiles[row * kLevelColumns + column] = tile.get();
                owned.push_back(std::move(tile));
            }

        std::vector<float> depths;
        for (int i = 0; i < kEntities; ++i) depths.push_back(RandomRange(5.0f, 32.0f, 0.01f));
        std::sort(depths.begin(), depths.end());
        EntityList& list = *gGame->entityList;
        auto* light = new EntityItem(23.0f, 50.0f);
        light->type = TYPE_LIGHT;
        light->castsLight = 1;
        light->stage = 1;
        light->lightRadius = 6.0f;
        light->lightColor[0] = light->lightColor[1] = light->lightColor[2] = 0.3f;
        light->castsShadow = 0;
        list.Add(light);
        for (int i = 0; i < kEntities; ++i) {
            auto* e = new EntityItem(RandomRange(3.0f, 43.0f, 0.01f), RandomRange(3.0f, 99.0f, 0.01f));
            e->texture = &sheet;
            e->depth = depths[static_cast<size_t>(i)];
            e->reflective = i % 13 == 0 ? 1 : 0;
            e->isAdditive = i % 17 == 0 ? 1 : 0;
            list.Add(e);
        }
        // The camera in the middle of a crowd: about a third of the entities in view.
        gCamera->x = 23.0f;
        gCamera->y = 50.0f;
        return true;
    }
    // The game's own frame in which no tile changed (the layer lists kept),
    // its draw calls counted from zero.
    void Frame() {
        RenderState::device->ClearDrawCalls();
        gGame->rebuildTileLists = 0;
        DrawGameFrame();
    }
    ~WorldScene() {
        if (gGame) {
            for (Entity*& tile : gGame->level->tiles) tile = nullptr;
            // Every tile and decoration is owned here: no tile deletes its chain.
            for (auto& e : owned) {
                e->decorationChain = nullptr;
                for (Entity*& slot : e->decorationSlots) slot = nullptr;
            }
            owned.clear();
            delete gGame;
            gGame = nullptr;
        }
        ReleaseDeviceTexture(texture);
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
    }

    platform::HeadlessBackend backend;
    LoadedTexture texture;
    TextureRecord sheet;
    std::vector<std::unique_ptr<Entity>> owned;
};

void Counters(benchmark::State& state, WorldScene& scene) {
    state.counters["visible"] = gGame->entityList->visibleCount;
    state.counters["layered"] = gGame->entityList->layerCount;
    state.counters["draws"] = static_cast<double>(scene.backend.device.draws.size());
}

void BM_WorldBuildVisibleList(benchmark::State& state) {
    WorldScene scene;
    if (!scene.Open()) return state.SkipWithError("no recording device");
    for (auto _ : state) {
        BuildVisibleList();
        benchmark::DoNotOptimize(gGame->entityList->visibleCount);
    }
    Counters(state, scene);
}
BENCHMARK(BM_WorldBuildVisibleList)->Unit(benchmark::kMicrosecond);

void BM_WorldBuildLayerLists(benchmark::State& state) {
    WorldScene scene;
    if (!scene.Open()) return state.SkipWithError("no recording device");
    for (auto _ : state) {
        BuildLayerLists();
        benchmark::DoNotOptimize(gGame->entityList->layerCount);
    }
    Counters(state, scene);
}
BENCHMARK(BM_WorldBuildLayerLists)->Unit(benchmark::kMicrosecond);

void BM_WorldRenderScene(benchmark::State& state) {
    WorldScene scene;
    if (!scene.Open()) return state.SkipWithError("no recording device");
    BuildVisibleList();
    BuildLayerLists();
    for (auto _ : state) {
        scene.backend.device.ClearLog();
        RenderScene();
        benchmark::DoNotOptimize(scene.backend.device.draws.data());
    }
    Counters(state, scene);
}
BENCHMARK(BM_WorldRenderScene)->Unit(benchmark::kMicrosecond);

// A whole drawn frame as the main loop runs it, with the layer lists rebuilt
// (a frame in which a tile was destroyed).
void BM_WorldFrame(benchmark::State& state) {
    WorldScene scene;
    if (!scene.Open()) return state.SkipWithError("no recording device");
    for (auto _ : state) {
        scene.backend.device.ClearLog();
        BuildVisibleList();
        BuildLayerLists();
        RenderScene();
        benchmark::DoNotOptimize(scene.backend.device.draws.data());
    }
    Counters(state, scene);
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

// The same world's frame on OpenGL, the lists kept as in most frames: its
// submission (what the device still draws when it returns left out), the
// whole frame drawn, and the frame part by part.
void WorldCounters(benchmark::State& s, WorldScene&) {
    s.counters["visible"] = gGame->entityList->visibleCount;
    s.counters["layered"] = gGame->entityList->layerCount;
    s.counters["drawCalls"] = RenderState::device->DrawCalls();
    s.SetItemsProcessed(s.iterations());
}

void BM_WorldFrameOpenGL(benchmark::State& state) {
    TimeFramesOnOpenGl<WorldScene>(state, WorldCounters);
}
BENCHMARK(BM_WorldFrameOpenGL)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameOpenGLDrawn(benchmark::State& state) {
    TimeDrawnFramesOnOpenGl<WorldScene>(state, WorldCounters);
}
BENCHMARK(BM_WorldFrameOpenGLDrawn)->Unit(benchmark::kMicrosecond);

void BM_WorldFrameOpenGLParts(benchmark::State& state) {
    TimeFrameSectionsOnOpenGl<WorldScene>(state, "full level, 300 entities", WorldCounters);
}
BENCHMARK(BM_WorldFrameOpenGLParts)->Unit(benchmark::kMicrosecond);

// A level as the loader builds it from a fixed seed, with one player, its HUD
// and the level's own lights and emitters, drawn by the game's frame on
// OpenGL. The argument is the level (1 the mines, 9 the ice caves, where the
// reflection source is drawn too). Saves go to a scratch folder.
class LoadedLevel : public GameOnOpenGl {
public:
    bool Open(platform::Backend* on) {
        if (!OpenGame(on, "frames")) return false;
        Game& g = *gGame;
        RunLoadingStage(0);
        RunLoadingStage(2);
        SeedRandom(1);
        ending_drive::Driver& drive = Drive();
        drive.JoinPlayers(1);
        if (level == kCamp) {
            // As character selection leaves for the camp.
            g.state = STATE_LOADING;
            g.subState = SUB_TO_LOBBY;
            g.previousState = STATE_CHARSELECT;
            if (!drive.StepUntil([&] { return g.state == STATE_LOBBY && g.players[0]; }, 600)) return false;
        } else {
            drive.StartRunToDie(1);
            g.levelNumber = level - 1;  // the loader goes on to the next level
            if (!drive.StepUntil([&] { return g.state == STATE_PLAYING && g.levelNumber == level; }, 600))
                return false;
        }
        // A player reaches a level through the title and the menus, which fade
        // the screen in; started straight into play, it would stay faded out
        // and every frame would be composed black.
        g.screenFade = 0.0f;
        // Until the iris has opened and the level's name has gone, drawing as the main loop does.
        int open = 0;
        if (!drive.StepUntil(
                [&] {
                    DrawGameFrame();
                    return g.irisRadius >= kIrisOpen && ++open >= 240;
                },
                600))
            return false;
        return g.players[0] != nullptr;
    }
    void Frame() {
        RenderState::device->ClearDrawCalls();
        DrawGameFrame();
        // The texts a frame adds (the HUD's counters) live until the next
        // step ages them; without it they would pile up frame after frame.
        gGame->textRenderer->Update();
    }

    static int32_t level;  // or kCamp
    static constexpr int32_t kCamp = 0;
};
int32_t LoadedLevel::level = 1;

void LevelCounters(benchmark::State& s, LoadedLevel&) {
    s.counters["visible"] = gGame->entityList->visibleCount;
    s.counters["drawCalls"] = RenderState::device->DrawCalls();
    s.SetItemsProcessed(s.iterations());
}

void BM_WorldLevelFrameOpenGLDrawn(benchmark::State& state) {
    LoadedLevel::level = static_cast<int32_t>(state.range(0));
    TimeDrawnFramesOnOpenGl<LoadedLevel>(state, LevelCounters);
}
BENCHMARK(BM_WorldLevelFrameOpenGLDrawn)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

// The same level in play: before each frame the game runs the two steps a
// frame of 33 ms owes, with player 0 walking on the pad, turning every four
// seconds, so the camera follows a player as in a game (the steps' time is
// in the figure; on its own a step takes a tenth of a millisecond or less).
class PlayedLevel : public LoadedLevel {
public:
    void Frame() {
        platform::PadState& pad = scripted.input.Pad(0);
        for (int i = 0; i < 2; ++i) {
            const bool right = (steps++ / 240) % 2 == 0;
            pad.dpadRight = right;
            pad.dpadLeft = !right;
            drive->Step();
        }
        LoadedLevel::Frame();
        ++frames;
        keptFrames += KeptBackLayersDrawn();
    }
    int steps = 0, frames = 0, keptFrames = 0;
};

void BM_WorldLevelFrameOpenGLPlayed(benchmark::State& state) {
    LoadedLevel::level = static_cast<int32_t>(state.range(0));
    TimeDrawnFramesOnOpenGl<PlayedLevel>(state, [](benchmark::State& s, PlayedLevel& played) {
        LevelCounters(s, played);
        // The share of frames that drew the back layers through their kept target.
        s.counters["kept"] = played.frames ? static_cast<double>(played.keptFrames) / played.frames : 0.0;
    });
}
// Argument 0 is the camp, reached as character selection leaves for it.
BENCHMARK(BM_WorldLevelFrameOpenGLPlayed)->Arg(0)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_WorldLevelFrameOpenGLPlayedParts(benchmark::State& state) {
    LoadedLevel::level = static_cast<int32_t>(state.range(0));
    const std::string title =
        LoadedLevel::level == LoadedLevel::kCamp
            ? std::string("the camp in play, one player walking")
            : "level " + std::to_string(LoadedLevel::level) + " in play, one player walking";
    TimeFrameSectionsOnOpenGl<PlayedLevel>(state, title.c_str(), LevelCounters);
}
BENCHMARK(BM_WorldLevelFrameOpenGLPlayedParts)->Arg(0)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

void BM_WorldLevelFrameOpenGLParts(benchmark::State& state) {
    LoadedLevel::level = static_cast<int32_t>(state.range(0));
    const std::string title = "level " + std::to_string(LoadedLevel::level) + " as loaded, one player";
    TimeFrameSectionsOnOpenGl<LoadedLevel>(state, title.c_str(), LevelCounters);
}
BENCHMARK(BM_WorldLevelFrameOpenGLParts)->Arg(1)->Arg(9)->Unit(benchmark::kMicrosecond);

}  // namespace
