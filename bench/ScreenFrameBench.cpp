// The frame of every screen a player meets, on the OpenGL device (offscreen
// video driver; on a machine without a graphics card the software
// rasteriser): each screen is reached from a freshly built game through the
// game's own states with scripted pads, then played as the main loop plays it
// at 60 frames a second, one step and one drawn frame after another (a level
// with its player walking, turning every four seconds; a menu left alone).
//
// Each screen's figure is also given in floors: the wall time of one
// full-screen textured quad drawn onto a 1280 x 720 target through the game's
// own device and pass (the unit quad, linearly filtered, the overlay pass's
// blend), measured on the same device right after the screen's frames, so that
// a busy machine raises both alike. BM_FrameFloorOpenGL times that quad and a
// clear of the target on their own.
//
// BM_ScreenFrameOpenGL/<screen>: the whole frame, drawn (wall time, all
// threads' CPU in allThreadsCpu, the draw calls; floors the wall time in
// floors, cpuFloors all threads' CPU in the floor's all threads' CPU, which a
// busy machine inflates less).
// BM_ScreenFrameOpenGLParts/<screen>: the same frames part by part (each part
// drained, so the parts add up to more than the frame).
//
// Run from the build folder, pinned on the software rasteriser:
//   LP_NUM_THREADS=2 taskset -c 2,3 ./tarvbench --benchmark_filter='ScreenFrameOpenGL/|FrameFloor'
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "bench/GameOnOpenGl.h"
#include "bench/OpenGlFrames.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/LightMap.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/SaveFile.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/DeathmatchDriver.h"
#include "tools/devtool/EndingDriver.h"
#include "tools/devtool/MenuScreens.h"
#include "tools/devtool/SceneDriver.h"

namespace {

namespace ms = menu_screens;

// ---------------------------------------------------------------- the floor

struct FloorTimes {
    double quadWall = 0, quadCpu = 0;    // one textured full-screen quad, seconds
    double clearWall = 0, clearCpu = 0;  // one clear of the target
    bool drawn = false;                  // every quad reached the device
};

// The quad and the clear, each drawn and drained `count` times onto a target
// of their own, from a full-frame picture of their own (the game's targets and
// what they keep are left alone).
FloorTimes MeasureFloor(int count) {
    using opengl_frames::Seconds;
    FloorTimes t;
    platform::Device& device = *RenderState::device;
    const platform::TextureId into =
        device.CreateRenderTarget(kFrameWidth, kFrameHeight, platform::TargetFormat::Opaque);
    std::vector<uint8_t> rgba(static_cast<size_t>(kFrameWidth) * kFrameHeight * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : (i * 7) % 251);
    const platform::TextureId picture = device.CreateTexture(kFrameWidth, kFrameHeight, rgba.data());
    if (!into || !picture || !RenderState::effect) {
        device.ReleaseTexture(into);
        device.ReleaseTexture(picture);
        return t;
    }
    const uint8_t drawing = RenderState::drawEnabled;
    RenderState::drawEnabled = 1;
    // The parameters' handles and the render states a frame begins with: the
    // floor may be measured where no frame has been drawn yet.
    FetchEffectParameters();
    device.SetAlphaTest(true, 2);
    device.Finish();
    const int drawsBefore = device.DrawCalls();
    for (int i = 0; i < count; ++i) {
        const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        device.SetRenderTarget(into);
        device.Clear(0xff000000u);
        device.Finish();
        t.clearWall += Seconds(CLOCK_MONOTONIC) - wall;
        t.clearCpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    }
    for (int i = 0; i < count; ++i) {
        const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
        device.SetRenderTarget(into);
        device.SetVertexLayout(RenderState::declPosUv);
        BindStream(RenderState::unitQuad, 20);
        RenderState::effect->Begin();
        BeginEffectPass(kPassOverlay);
        SetEffectMatrix(EffectParams::matWVP, RenderState::projection);
        SetEffectMatrix(EffectParams::matObj,
                        platform::Matrix::Scaling(kFrameWidth / 64.0f, kFrameHeight / 64.0f, 0));
        SetEffectVector(EffectParams::tileUVs, kShiftedFrameRect[0], kShiftedFrameRect[1],
                        kShiftedFrameRect[2], kShiftedFrameRect[3]);
        SetEffectFloat(EffectParams::opacity, 1);
        SetEffectTexture(EffectParams::diffuse_texture, picture);
        device.SetSamplerFilter(0, platform::TextureFilter::Linear);
        RenderState::effect->CommitChanges();
        device.DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        EndEffectPass();
        RenderState::effect->End();
        device.Finish();
        t.quadWall += Seconds(CLOCK_MONOTONIC) - wall;
        t.quadCpu += Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu;
    }
    // A quad that drew nothing would make a floor of no cost.
    t.drawn = device.DrawCalls() - drawsBefore == count;
    RenderState::drawEnabled = drawing;
    RenderState::boundStream = 0;
    RenderState::boundTexture = 0;
    device.SetRenderTarget(0);
    device.ReleaseTexture(picture);
    device.ReleaseTexture(into);
    const double n = count;
    t.quadWall /= n;
    t.quadCpu /= n;
    t.clearWall /= n;
    t.clearCpu /= n;
    return t;
}

constexpr int kFloorDraws = 20;

// ---------------------------------------------------------------- the screens

struct ScreenCase {
    const char* name;
    // From a game past its start-up load, English, nothing joined: true once
    // the screen stands.
    std::function<bool(platform::ScriptedInput&, ending_drive::Driver&)> reach;
    bool walk = false;  // player 0 walks on the pad while the screen plays
};

Game& G() {
    return *gGame;
}

bool Menu(platform::ScriptedInput& input, const char* screen) {
    return ms::DriveTo(screen, input);
}

bool PlayMenu(platform::ScriptedInput& input) {
    if (!ms::DriveTo("mainmenu", input) || !ms::SelectRow(input, 0)) return false;
    UserInterface& ui = *G().userInterface;
    ms::Press(input, 0, ms::Pad::A);
    return ms::StepUntil([&] { return ui.currentMenu == ui.playMenu && ui.playMenu->alpha >= 1.0f; }, 200);
}

bool Settled(ending_drive::Driver& drive, int32_t state, int after) {
    Game& g = G();
    if (!drive.StepUntil([&] { return g.state == state && g.irisRadius >= kIrisOpen; }, 6000)) return false;
    for (int i = 0; i < after; ++i) drive.Step();
    return g.state == state;
}

// A level of the run as the loader builds it (seed 1), one player, the iris
// open and its name gone. special sets a special level's flags first.
bool Level(ending_drive::Driver& drive, int level, const std::function<void(Game&)>& special = nullptr) {
    Game& g = G();
    drive.JoinPlayers(1);
    drive.StartRunToDie(1);
    g.levelNumber = level - 1;  // the loader goes on to the next level
    if (special) special(g);
    if (!drive.StepUntil([&] { return g.state == STATE_PLAYING && g.levelNumber == level; }, 900))
        return false;
    // Reached through the title and the menus, the screen is faded in.
    g.screenFade = 0.0f;
    if (!drive.StepUntil([&] { return g.irisRadius >= kIrisOpen; }, 600)) return false;
    for (int i = 0; i < 240; ++i) drive.Step();
    return g.state == STATE_PLAYING && g.players[0] != nullptr;
}

bool Ending(ending_drive::Driver& drive, int32_t lastLevel, int32_t state, int after) {
    drive.JoinPlayers(1);
    drive.TakeTheLastExit(lastLevel, 12345);
    return Settled(drive, state, after);
}

bool GameOver(ending_drive::Driver& drive) {
    Game& g = G();
    drive.JoinPlayers(1);
    drive.pressOnGameOver = false;
    drive.StartRunToDie(1);
    if (!drive.StepUntil([&] { return g.state == STATE_PLAYING && g.irisRadius >= kIrisOpen; }, 600))
        return false;
    g.screenFade = 0.0f;
    EntityPlayer* hero = g.players[0];
    if (!hero || !drive.StepUntil([&] { return hero->controllable && hero->onGround; }, 600)) return false;
    hero->hitPoints = 1;
    hero->record->health = 1;
    hero->blinkTimer = 0;
    if (!g.CreateEntity(hero->x, hero->y, TYPE_SNAKE, true)) return false;
    return drive.StepUntil(
        [&] {
            return g.state == STATE_GAMEOVER && g.subState == SUB_NORMAL &&
                   g.userInterface->fadeOverlay->alpha <= 0.0f;
        },
        3000);
}

bool Deathmatch(platform::ScriptedInput& input, const char* screen, int arena) {
    return dm_drive::DriveToScreen(screen, arena, input);
}

const ScreenCase kScreens[] = {
    {"language", [](auto& in, auto&) { return Menu(in, "language"); }},
    {"intro",
     [](auto&, auto&) {
         Game& g = G();
         scene_drive::EnterIntro(g, {});
         scene_drive::StepScene(
             g, [&] { return g.userInterface->introTicks >= 330; }, 900);
         return g.state == STATE_INTRO;
     }},
    {"title", [](auto& in, auto&) { return Menu(in, "title"); }},
    {"mainmenu", [](auto& in, auto&) { return Menu(in, "mainmenu"); }},
    {"playmenu", [](auto& in, auto&) { return PlayMenu(in); }},
    {"options", [](auto& in, auto&) { return Menu(in, "options"); }},
    {"howtoplay", [](auto& in, auto&) { return Menu(in, "howtoplay"); }},
    {"controls", [](auto& in, auto&) { return Menu(in, "controls"); }},
    {"settings", [](auto& in, auto&) { return Menu(in, "settings"); }},
    {"graphics", [](auto& in, auto&) { return Menu(in, "graphics"); }},
    {"profile", [](auto& in, auto&) { return Menu(in, "profile"); }},
    {"charselect", [](auto& in, auto&) { return Menu(in, "charselect"); }},
    {"camp",
     [](auto&, auto& drive) {
         Game& g = G();
         drive.JoinPlayers(1);
         scene_drive::EnterCamp(g, {});
         g.screenFade = 0.0f;
         return drive.StepUntil(
             [&] {
                 const EntityPlayer* p = g.players[0];
                 return g.state == STATE_LOBBY && p && p->controllable && p->onGround &&
                        g.campIntroTimer > 420;
             },
             1200);
     },
     true},
    {"level1_mines", [](auto&, auto& d) { return Level(d, 1); }, true},
    {"level5_jungle", [](auto&, auto& d) { return Level(d, 5); }, true},
    {"level9_ice", [](auto&, auto& d) { return Level(d, 9); }, true},
    {"level13_temple", [](auto&, auto& d) { return Level(d, 13); }, true},
    {"level16_olmec", [](auto&, auto& d) { return Level(d, 16); }, true},
    {"level17_hell", [](auto&, auto& d) { return Level(d, 17); }, true},
    {"level20_yama", [](auto&, auto& d) { return Level(d, 20); }, true},
    {"worm", [](auto&, auto& d) { return Level(d, 7, [](Game& g) { g.wormLevel = 1; }); }, true},
    {"castle", [](auto&, auto& d) { return Level(d, 6, [](Game& g) { g.hauntedCastle = 1; }); }, true},
    {"market", [](auto&, auto& d) { return Level(d, 6, [](Game& g) { g.blackMarket = 1; }); }, true},
    {"mothership", [](auto&, auto& d) { return Level(d, 12, [](Game& g) { g.mothership = 1; }); }, true},
    {"cityofgold", [](auto&, auto& d) { return Level(d, 15, [](Game& g) { g.cityOfGold = 1; }); }, true},
    {"pause", [](auto& in, auto&) { return Menu(in, "pause"); }},
    {"journal", [](auto& in, auto&) { return Menu(in, "journal"); }},
    {"tunnel_tally",
     [](auto&, auto&) {
         scene_drive::SceneOptions options;
         options.level = 2;
         options.loot = 3;
         options.kills = 2;
         Game& g = G();
         scene_drive::EnterTunnel(g, options);
         g.screenFade = 0.0f;
         scene_drive::StepScene(
             g, [] { return false; }, 120);
         return g.state == STATE_TUNNEL;
     }},
    {"gameover", [](auto&, auto& d) { return GameOver(d); }},
    {"ending_inside", [](auto&, auto& d) { return Ending(d, 16, STATE_ENDING_INSIDE, 60); }},
    {"ending_volcano", [](auto&, auto& d) { return Ending(d, 16, STATE_ENDING_VOLCANO, 60); }},
    {"ending_outside", [](auto&, auto& d) { return Ending(d, 16, STATE_ENDING_OUTSIDE, 120); }},
    {"ending_treasure",
     [](auto&, auto& d) {
         Game& g = G();
         if (!Ending(d, 16, STATE_ENDING_INSIDE, 0)) return false;
         g.state = STATE_ENDING_TREASURE;
         g.subState = SUB_ENTER;
         d.skipCredits = false;
         return d.StepUntil(
             [&] { return g.userInterface->creditsPage == 1 && g.userInterface->creditsTimer > 150; }, 1500);
     }},
    {"ending_hell", [](auto&, auto& d) { return Ending(d, 20, STATE_ENDING_INSIDE, 60); }},
    {"dm_arenaselect", [](auto& in, auto&) { return Deathmatch(in, "arenaselect", 0); }},
    {"dm_rules", [](auto& in, auto&) { return Deathmatch(in, "rules", 2); }},
    {"dm_round", [](auto& in, auto&) { return Deathmatch(in, "round", 0); }},
    {"dm_results", [](auto& in, auto&) { return Deathmatch(in, "results", 1); }},
};

// One screen's game on a device of its own, in a scratch save folder.
class ScreenGame : public GameOnOpenGl {
public:
    bool Open(platform::Backend* on) {
        if (!OpenGame(on, std::string("screens-") + current->name)) return false;
        Game& g = *gGame;
        ms::LoadStartUpTextures();
        gCamera->x = 10.0f;
        gCamera->y = 6.0f;
        SeedRandom(1);
        g.fixedBuildSeed = 1;
        if (!current->reach(scripted.input, Drive())) return false;
        state = g.state;
        // The first drawn frame fills what the undrawn steps left (the shared
        // quad index buffer, the batches, the kept layers); a few more settle
        // what a frame keeps for the next.
        g.rebuildIndexBuffer = 1;
        for (int i = 0; i < 4; ++i) Frame();
        return true;
    }
    // One step and its frame, as the main loop runs them at 60 frames a second.
    void Frame() {
        Game& g = *gGame;
        if (current->walk) {
            platform::PadState& pad = scripted.input.Pad(0);
            const bool right = (steps / 240) % 2 == 0;
            pad.dpadRight = right;
            pad.dpadLeft = !right;
        }
        ++steps;
        g.AdvanceTimers(kStepSeconds);
        g.Step();
        RenderState::device->ClearDrawCalls();
        DrawGameFrame();
        ++frames;
        stayed += g.state == state ? 1 : 0;
    }

    static const ScreenCase* current;
    int32_t state = 0;
    int steps = 0, frames = 0, stayed = 0;
};
const ScreenCase* ScreenGame::current = nullptr;

// The counters every screen reports; the floor is measured now, on the same
// device and under the same load as the frames just timed.
void ScreenCounters(benchmark::State& s, ScreenGame& screen, double frameWall, double frameCpu) {
    s.counters["drawCalls"] = RenderState::device->DrawCalls();
    // The share of the timed frames that stayed on the screen reached.
    s.counters["onScreen"] = screen.frames ? static_cast<double>(screen.stayed) / screen.frames : 0.0;
    const FloorTimes floor = MeasureFloor(kFloorDraws);
    if (!floor.drawn) return s.SkipWithError("the floor's quad was not drawn");
    s.counters["floorMs"] = floor.quadWall * 1e3;
    s.counters["floors"] = floor.quadWall > 0 ? frameWall / floor.quadWall : 0.0;
    // The same in CPU time of all threads, which a busy machine inflates less.
    s.counters["floorCpuMs"] = floor.quadCpu * 1e3;
    s.counters["cpuFloors"] = floor.quadCpu > 0 ? frameCpu / floor.quadCpu : 0.0;
}

void BM_ScreenFrameOpenGL(benchmark::State& state, const ScreenCase* screen) {
    ScreenGame::current = screen;
    TimeDrawnFramesOnOpenGl<ScreenGame>(state, [](benchmark::State& s, ScreenGame& game) {
        ScreenCounters(s, game, opengl_frames::gLoopWall / static_cast<double>(s.iterations()),
                       opengl_frames::gLoopCpu / static_cast<double>(s.iterations()));
    });
}

void BM_ScreenFrameOpenGLParts(benchmark::State& state, const ScreenCase* screen) {
    ScreenGame::current = screen;
    const std::string title = std::string(screen->name) + ", one step and one frame at a time";
    TimeFrameSectionsOnOpenGl<ScreenGame>(state, title.c_str(), [](benchmark::State& s, ScreenGame& game) {
        ScreenCounters(s, game, opengl_frames::gLoopWall / static_cast<double>(s.iterations()),
                       opengl_frames::gLoopCpu / static_cast<double>(s.iterations()));
    });
}

// Frames a screen is timed for: a second of play, the same for every screen,
// so that one that changes as it plays (the intro's walk, the credits) is
// timed over the same part of it in every run.
constexpr int kScreenFrames = 60;

const bool kRegistered = [] {
    for (const ScreenCase& screen : kScreens) {
        benchmark::RegisterBenchmark((std::string("BM_ScreenFrameOpenGL/") + screen.name).c_str(),
                                     BM_ScreenFrameOpenGL, &screen)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kScreenFrames)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BM_ScreenFrameOpenGLParts/") + screen.name).c_str(),
                                     BM_ScreenFrameOpenGLParts, &screen)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kScreenFrames)
            ->UseRealTime();
    }
    return true;
}();

// The floor on its own: the game's window and device opened as the shell
// opens them, then the quad and the clear.
struct FloorOnly {
    bool Open(platform::Backend* on) {
        platform::EnterDataRoot();
        platform::Install(on);
        return opengl_frames::OpenFrameDevice(*on);
    }
    void Frame() {}
    ~FloorOnly() {
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
        Config::ResetToBuiltIn();
        platform::Install(nullptr);
    }
};

void BM_FrameFloorOpenGL(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) return state.SkipWithError("no SDL video");
    FloorOnly scene;  // released before the backend
    if (!scene.Open(backend.get())) return state.SkipWithError("no OpenGL device");
    FloorTimes sum;
    int64_t rounds = 0;
    for (auto _ : state) {
        const FloorTimes t = MeasureFloor(1);
        if (!t.drawn) return state.SkipWithError("the floor's quad was not drawn");
        state.SetIterationTime(t.quadWall);
        sum.quadWall += t.quadWall;
        sum.quadCpu += t.quadCpu;
        sum.clearWall += t.clearWall;
        sum.clearCpu += t.clearCpu;
        ++rounds;
    }
    // Which rasteriser drew it, and how wide its vectors are ("llvmpipe (LLVM
    // 15.0.6, 256 bits)"): a figure holds for that one.
    if (const GLubyte* renderer = glGetString(GL_RENDERER))
        state.SetLabel(reinterpret_cast<const char*>(renderer));
    if (rounds > 0) {
        const double n = static_cast<double>(rounds);
        state.counters["quadAllThreadsCpuMs"] = sum.quadCpu / n * 1e3;
        state.counters["clearMs"] = sum.clearWall / n * 1e3;
        state.counters["clearAllThreadsCpuMs"] = sum.clearCpu / n * 1e3;
    }
}
BENCHMARK(BM_FrameFloorOpenGL)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

}  // namespace
