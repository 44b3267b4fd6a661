// particles: starts one effect preset in an empty level and draws it with the
// game's renderer (OpenGL on the offscreen driver) over a number of steps,
// every few steps one cell of a contact sheet centred on the effect; --list
// prints the presets, and every run prints the emitters and live particles per
// sampled step. Presets that follow an entity get a still one, or one walking
// right with --walk.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

constexpr float kTilePixels = 64.0f;

// One row of the table that both --list and --preset read. The effect functions differ in their
// parameters, so each row wraps its own in a callable of one common shape.
struct Preset {
    const char* name;
    // Only changes what --list prints, where it adds "(screen)" after the name; the drawing loop
    // never looks at it. The rows that set it start their effect at (0, 0), so --x and --y do not
    // move them.
    bool screenSpace;
    std::function<void(float x, float y, Entity* e)> start;
};

const std::vector<Preset>& Presets() {
    // Built once, on the first call, and kept until the program ends, so RunParticles can hold a
    // pointer to a row for the whole run.
    static const std::vector<Preset> presets = {
        {"SpawnBloodDrops", false, [](float x, float y, Entity*) { SpawnBloodDrops(3, x, y); }},
        {"SpawnBloodDrop", false, [](float x, float y, Entity*) { SpawnBloodDrop(x, y, 0.05f, 0.15f); }},
        {"AttachFireBurst", false, [](float, float, Entity* e) { AttachFireBurst(e); }},
        {"AttachSparkleTrail", false, [](float, float, Entity* e) { AttachSparkleTrail(e); }},
        {"SpawnImpactDust", false, [](float x, float y, Entity*) { SpawnImpactDust(x, y); }},
        {"SpawnLiquidSplash", false, [](float x, float y, Entity*) { SpawnLiquidSplash(x, y); }},
        {"SpawnSplashDroplets", false, [](float x, float y, Entity*) { SpawnSplashDroplets(x, y); }},
        {"SpawnTintedSplash", false, [](float x, float y, Entity*) { SpawnTintedSplash(x, y); }},
        {"SpawnTintedSplashDroplets", false,
         [](float x, float y, Entity*) { SpawnTintedSplashDroplets(x, y); }},
        {"AttachBubbleStream", false, [](float x, float y, Entity* e) { AttachBubbleStream(x, y, e); }},
        {"SpawnBubblePuff", false, [](float x, float y, Entity*) { SpawnBubblePuff(x, y); }},
        {"SpawnBossFaceoffEffect", false, [](float, float, Entity* e) { SpawnBossFaceoffEffect(e); }},
        {"SpawnFloorSparkle", false, [](float x, float y, Entity*) { SpawnFloorSparkle(x, y); }},
        {"SpawnFloorDrip", false, [](float x, float y, Entity*) { SpawnFloorDrip(x, y); }},
        {"SpawnFloorSteam", false, [](float x, float y, Entity*) { SpawnFloorSteam(x, y); }},
        {"SpawnBounceDust", false, [](float x, float y, Entity*) { SpawnBounceDust(x, y); }},
        {"SpawnColdBreath", false, [](float, float, Entity* e) { SpawnColdBreath(e); }},
        {"SpawnArrowTrail", false, [](float x, float y, Entity*) { SpawnArrowTrail(x, y); }},
        {"SpawnSmallPuff", false, [](float x, float y, Entity*) { SpawnSmallPuff(x, y); }},
        {"SpawnImpactPuff", false, [](float x, float y, Entity*) { SpawnImpactPuff(x, y); }},
        {"SpawnBossSlamDebris", false, [](float x, float y, Entity*) { SpawnBossSlamDebris(x, y); }},
        {"SpawnSpringPuff", false, [](float x, float y, Entity*) { SpawnSpringPuff(x, y); }},
        {"SpawnLandingPuff", false, [](float x, float y, Entity*) { SpawnLandingPuff(x, y); }},
        {"SpawnSinglePuff", false, [](float x, float y, Entity*) { SpawnSinglePuff(x, y, true); }},
        {"AttachFuseSparks", false, [](float, float, Entity* e) { AttachFuseSparks(e); }},
        {"AttachJetpackExhaust", false, [](float, float, Entity* e) { AttachJetpackExhaust(e); }},
        {"AttachFlyCloud", false, [](float, float, Entity* e) { AttachFlyCloud(e); }},
        {"AttachPuffTrail", false, [](float, float, Entity* e) { AttachPuffTrail(e); }},
        {"AttachFlameEmitters", false, [](float, float, Entity* e) { AttachFlameEmitters(e); }},
        {"AttachVanishEffect", false, [](float x, float y, Entity* e) { AttachVanishEffect(x, y, e); }},
        {"SpawnCrushDebris", false, [](float x, float y, Entity* e) { SpawnCrushDebris(x, y, e); }},
        {"SpawnZapFlash", false, [](float x, float y, Entity*) { SpawnZapFlash(x, y); }},
        {"SpawnHomingFlash", false, [](float x, float y, Entity*) { SpawnHomingFlash(x, y); }},
        {"SpawnShatterShard", false, [](float x, float y, Entity*) { SpawnShatterShard(x, y); }},
        {"SpawnShatterBurst", false, [](float x, float y, Entity*) { SpawnShatterBurst(x, y); }},
        {"SpawnShardRing", false, [](float x, float y, Entity*) { SpawnShardRing(x, y); }},
        {"SpawnHitBurst", false, [](float x, float y, Entity* e) { SpawnHitBurst(x, y, e); }},
        {"SpawnCrateDust", false, [](float x, float y, Entity* e) { SpawnCrateDust(x, y, e); }},
        {"AttachRingEmitters", false, [](float, float, Entity* e) { AttachRingEmitters(e); }},
        {"SpawnFlashAt", false, [](float x, float y, Entity*) { SpawnFlashAt(x, y); }},
        {"SpawnSacrificeEffect", false, [](float, float, Entity* e) { SpawnSacrificeEffect(e); }},
        {"SpawnMonsterSacrificeEffect", false,
         [](float, float, Entity* e) { SpawnMonsterSacrificeEffect(e); }},
        {"SpawnTeleportFlash", false, [](float, float, Entity* e) { SpawnTeleportFlash(e); }},
        {"AttachLiquidBubbles", false, [](float, float, Entity* e) { AttachLiquidBubbles(e, 0.4f, 20); }},
        {"SpawnTitleTorchFire", false, [](float, float, Entity* e) { SpawnTitleTorchFire(e); }},
        {"SpawnVolcanoSceneEffect", false, [](float x, float y, Entity*) { SpawnVolcanoSceneEffect(x, y); }},
        {"SpawnMenuSparkles", false, [](float x, float y, Entity*) { SpawnMenuSparkles(x, y); }},
        {"AttachTikiFireEmitters", false, [](float, float, Entity* e) { AttachTikiFireEmitters(e); }},
        {"AttachBurningFlames", false, [](float, float, Entity* e) { AttachBurningFlames(e); }},
        {"AttachTorchFlameEmitters", false, [](float, float, Entity* e) { AttachTorchFlameEmitters(e); }},
        {"SpawnPortalAppearEffect", false, [](float, float, Entity* e) { SpawnPortalAppearEffect(e); }},
        {"AttachRopeFireEmitters", false, [](float, float, Entity* e) { AttachRopeFireEmitters(e); }},
        {"AttachGhostMist", false, [](float, float, Entity* e) { AttachGhostMist(e); }},
        {"SpawnAmbientClouds", false, [](float, float, Entity*) { SpawnAmbientClouds(); }},
        {"SpawnAmbientMist", false, [](float, float, Entity*) { SpawnAmbientMist(true); }},
        {"SpawnAmbientMotes", false, [](float x, float y, Entity*) { SpawnAmbientMotes(x, y); }},
        {"SpawnAmbientColumn", false, [](float x, float, Entity*) { SpawnAmbientColumn(x); }},
        {"SpawnSnowballBurst", false, [](float x, float y, Entity*) { SpawnSnowballBurst(x, y); }},
        {"SpawnSummonEffect", false, [](float x, float y, Entity*) { SpawnSummonEffect(x, y); }},
        {"SpawnBoneBurst", false, [](float x, float y, Entity*) { SpawnBoneBurst(x, y); }},
        {"SpawnBubbleAt", false, [](float x, float y, Entity*) { SpawnBubbleAt(x, y); }},
        {"SpawnSmallDust", false, [](float x, float y, Entity*) { SpawnSmallDust(x, y); }},
        {"AttachFinalPickupEmitters", false, [](float, float, Entity* e) { AttachFinalPickupEmitters(e); }},
        {"SpawnIceShardRing", false, [](float x, float y, Entity*) { SpawnIceShardRing(x, y); }},
        {"AttachBossHitEffect", false, [](float, float, Entity* e) { AttachBossHitEffect(e); }},
        {"AttachFrostEffect", false, [](float, float, Entity* e) { AttachFrostEffect(e); }},
        {"AttachFrostTrail", false, [](float, float, Entity* e) { AttachFrostTrail(e); }},
        {"SpawnFrostPuff", false, [](float x, float y, Entity*) { SpawnFrostPuff(x, y); }},
        {"SpawnFrostSpecks", false, [](float x, float y, Entity*) { SpawnFrostSpecks(x, y); }},
        {"SpawnFireworkBurst", false, [](float x, float y, Entity*) { SpawnFireworkBurst(x, y); }},
        {"AttachForceFieldSparks", false,
         [](float x, float y, Entity* e) { AttachForceFieldSparks(x, y, e); }},
        {"AttachDustTrail", false, [](float, float, Entity* e) { AttachDustTrail(e); }},
        {"SpawnDustSpecks", false, [](float x, float y, Entity*) { SpawnDustSpecks(x, y); }},
        {"SpawnGlints", false, [](float x, float y, Entity*) { SpawnGlints(x, y); }},
        {"SpawnFlyingGlint", false, [](float x, float y, Entity*) { SpawnFlyingGlint(x, y); }},
        {"SpawnMoneySparkle", true, [](float, float, Entity*) { SpawnMoneySparkle(0, 0); }},
        {"SpawnHeartPuff", true, [](float, float, Entity*) { SpawnHeartPuff(0, 0); }},
        {"SpawnIntroSand", false, [](float, float, Entity*) { SpawnIntroSand(); }},
        {"SpawnConfetti", false, [](float x, float y, Entity*) { SpawnConfetti(x, y); }},
        {"SpawnItemThrowEffect", false, [](float x, float y, Entity*) { SpawnItemThrowEffect(x, y); }},
        {"SpawnRubbleCloud", false, [](float x, float, Entity*) { SpawnRubbleCloud(x); }},
        {"SpawnLevelAmbientGrid", false, [](float, float, Entity*) { SpawnLevelAmbientGrid(); }},
        {"SpawnLevelAmbientRow", false, [](float, float, Entity*) { SpawnLevelAmbientRow(); }},
    };
    return presets;
}

// Draws every emitter in its pass (additive ones in the additive pass).
void DrawEmitters(const ParticleSystem& system, float cameraX, float cameraY) {
    // The plain pass comes first, so the additive emitters add their light to what is already
    // drawn. The list is walked once per pass, but an emitter draws in only one of them.
    for (int pass : {kPassParticles, kPassAdditiveParticles}) {
        BeginEffectPass(pass);
        for (int i = 0; i < system.count; ++i) {
            const ParticleEmitter& e = *system.emitters[i];
            // Both sides are truth values, so they agree either for an additive emitter in the
            // additive pass or for a plain one in the plain pass. Comparing with 0 first lets any
            // nonzero flag count as additive.
            if ((e.additive != 0) == (pass == kPassAdditiveParticles)) e.Draw(cameraX, cameraY);
        }
        EndEffectPass();
    }
}

// Adds up the particles of the emitters still in the list. An emitter without live particles adds
// 0 here but still counts in system.count, so the two printed figures can part ways.
int LiveParticles(const ParticleSystem& system) {
    int live = 0;
    for (int i = 0; i < system.count; ++i) live += system.emitters[i]->LiveCount();
    return live;
}

// Copies a cellW x cellH window (times scale, box-filtered down by scale) of the
// frame centred at (cx, cy) pixels from the frame's centre, y up, into the sheet.
void CopyCell(const std::vector<uint8_t>& frame, int fw, int fh, float cx, float cy, int scale,
              std::vector<uint8_t>& sheet, int sw, int ox, int oy, int cellW, int cellH) {
    // The window covers cellW * scale by cellH * scale frame pixels. For a 1280 x 720 frame, a 320
    // x 180 cell and cx = cy = 0, scale 1 gives left 480 and top 270, while scale 4 gives 0 and 0,
    // the whole frame.
    const int left = static_cast<int>(fw / 2 + cx) - cellW * scale / 2;
    // Frame rows count downward while cy points up, hence the subtraction here against the
    // addition for cx.
    const int top = static_cast<int>(fh / 2 - cy) - cellH * scale / 2;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x) {
            // n counts the source pixels that really lie in the frame. Dividing by it instead of
            // scale * scale keeps a cell that hangs over the frame's edge from darkening there.
            int sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx) {
                    const int px = left + x * scale + dx, py = top + y * scale + dy;
                    // The window may reach past the frame, for instance with few columns and a
                    // large scale, so pixels outside are left out before the frame is indexed.
                    if (px < 0 || py < 0 || px >= fw || py >= fh) continue;
                    for (int c = 0; c < 4; ++c) sum[c] += frame[(static_cast<size_t>(py) * fw + px) * 4 + c];
                    ++n;
                }
            uint8_t* out = &sheet[(static_cast<size_t>(oy + y) * sw + ox + x) * 4];
            // A sheet pixel with no source pixel at all becomes opaque black: 0 for the colours
            // and 255 for the fourth channel. Otherwise the mean is rounded down.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(n ? sum[c] / n : (c == 3 ? 255 : 0));
        }
}

}  // namespace

// Returns 0 on success, 2 when the preset is missing or unknown, and 1 when the data folder, the
// device, the frame or the output file fails. The list and the preset check come before any window
// is opened, so they work without a graphics device.
int RunParticles(const Args& args) {
    if (Flag(args, "--list")) {
        for (const Preset& p : Presets()) std::printf("%s%s\n", p.name, p.screenSpace ? " (screen)" : "");
        return 0;
    }
    const std::string name = Option(args, "--preset", "");
    // Stays null when no row matches, which is the usage error below. The comparison is exact,
    // including upper and lower case.
    const Preset* preset = nullptr;
    for (const Preset& p : Presets())
        if (name == p.name) preset = &p;
    if (!preset) {
        std::fprintf(stderr, "particles: --preset NAME names one of the presets (--list shows them)\n");
        return 2;
    }
    // atoi gives 0 for text that is not a number, so the lower bounds here and below also catch
    // bad input.
    const int steps = std::max(1, std::atoi(Option(args, "--steps", "60").c_str()));
    const int cells = std::clamp(std::atoi(Option(args, "--frames", "16").c_str()), 1, 64);
    // Needs cells to be settled first, since it is the upper limit: more columns than cells would
    // leave empty columns in the sheet. As cells is at least 1, the clamp's range is always valid.
    const int columns = std::clamp(std::atoi(Option(args, "--columns", "4").c_str()), 1, cells);
    const int scale = std::clamp(std::atoi(Option(args, "--scale", "1").c_str()), 1, 4);
    const float x = static_cast<float>(std::atof(Option(args, "--x", "20").c_str()));
    const float y = static_cast<float>(std::atof(Option(args, "--y", "82").c_str()));
    // Distance the entity moves right per step: 60 steps carry it 3 units.
    const float walk = Flag(args, "--walk") ? 0.05f : 0.0f;
    const std::string out = UserPath(Option(args, "--out", "particles.png"));
    if (!InScratchRoot()) {
        std::fprintf(stderr, "particles: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }

    // The last argument 0 keeps a video driver already set in the environment. It has to be set
    // before the backend brings SDL's video up, as SDL picks its driver then.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) return 1;
    // Only a raw pointer is handed over and the unique_ptr stays the owner, so each later return
    // first installs nullptr, before the backend is destroyed.
    platform::Install(backend.get());
    Config::ResetToBuiltIn();
    // These overrides follow the reset so that it cannot undo them. The cell sizes further down
    // are worked out from the same 1280 x 720.
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
    Config::language = 0;
    platform::WindowDesc desc;
    desc.title = "tarvtool particles";
    // The order matters and the chain stops at the first failure: window, then device, then scene
    // resources. The two Init calls report success as 0.
    if (!backend->GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
        std::fprintf(stderr, "particles: no OpenGL device\n");
        platform::Install(nullptr);
        return 1;
    }
    gCamera = new Camera();
    gGame = new Game();
    gGame->textureManager->LoadPack();
    gGame->InitScene();
    for (const char* file : {"items.png", "explosion.jpg", "effects.png", "effectsbig.png"})
        gGame->textureManager->LoadFile(file);
    // Seeded after the setup and just before the effect starts, so random numbers drawn while
    // loading do not shift the ones the preset gets.
    SeedRandom(static_cast<uint32_t>(std::atoi(Option(args, "--seed", "1").c_str())));
    ParticleSystem& system = *gGame->particleSystem;
    // Drops any emitter the scene's setup may have started, so the printed counts belong to the
    // preset alone.
    system.Clear();

    // Made for every preset, even those that ignore it, because its x is also the centre of the
    // view. It has to outlive the emitters that may follow it.
    auto* holder = new Entity(x, y, 1, 1);
    preset->start(x, y, holder);
    // Division rounded up: 16 cells in 4 columns make 4 rows, and 10 cells make 13 / 4 = 3, the
    // last one partly filled.
    const int rows = (cells + columns - 1) / columns;
    // Cells are 16:9 unless the rows would then exceed 720 pixels. 16 cells in 4 columns are 320 x
    // 180 each; 64 cells in 4 columns make 16 rows, so the height drops to 720 / 16 = 45. Even 64
    // rows leave 11 pixels, so neither side reaches 0.
    const int cellW = 1280 / columns, cellH = std::min(720 / rows, cellW * 9 / 16);
    // Zero filled, so cells that never get a picture stay fully transparent. With --steps 5 and 16
    // cells, only steps 0 to 5 are drawn and ten cells stay empty.
    std::vector<uint8_t> sheet(static_cast<size_t>(cellW) * columns * cellH * rows * 4, 0);
    // Rounded down, so the sheet may fill before the last step. The defaults give 60 / 16 = 3:
    // pictures at steps 0, 3, up to 45, after which the loop ends. The minimum of 1 also keeps the
    // remainder test below from dividing by zero.
    const int every = std::max(1, steps / cells);
    int status = 0, drawn = 0;
    std::printf("%s at (%.2f, %.2f): %d emitters after the start\n", preset->name, x, y, system.count);
    for (int step = 0; step <= steps && drawn < cells; ++step) {
        // Step 0 is drawn without an update, so the first cell shows the effect just as the preset
        // left it.
        if (step > 0) {
            holder->x += walk;  // the camera walks along with it
            gCamera->x = holder->x, gCamera->y = y;
            system.Update(holder->x, y);
        }
        // The steps in between still move the effect on; they are just not drawn.
        if (step % every != 0) continue;
        BeginFrame();
        SetSceneTarget(0, 1);
        RenderState::device->Clear(0xff282830u);
        DrawEmitters(system, holder->x, y);
        int fw = 0, fh = 0;
        std::vector<uint8_t> rgba;
        // Read from the scene target while the frame is still open. The sizes start at 0, so a
        // read that sets nothing is caught below, after EndFrame has closed the frame.
        RenderState::device->ReadPixels(RenderState::sceneTarget, fw, fh, rgba);
        EndFrame();
        if (fw <= 0 || fh <= 0) {
            std::fprintf(stderr, "particles: the frame could not be read\n");
            // Leaves the loop instead of returning, so the teardown at the end still runs and no
            // sheet is written.
            status = 1;
            break;
        }
        // The camera stands on the effect (screen-space ones start at the centre).
        CopyCell(rgba, fw, fh, 0.0f, 0.0f, scale, sheet, cellW * columns, (drawn % columns) * cellW,
                 (drawn / columns) * cellH, cellW, cellH);
        std::printf("  step %4d: %3d emitters, %5d live particles\n", step, system.count,
                    LiveParticles(system));
        // Numbers the cells left to right, then down, and ends the loop when the sheet is full.
        // With the default layout, picture 5 goes to column 1, row 1, at pixel (320, 180).
        ++drawn;
    }
    if (status == 0) {
        if (!platform::SavePng(out, cellW * columns, cellH * rows, sheet)) {
            std::fprintf(stderr, "particles: cannot write %s\n", out.c_str());
            status = 1;
        } else {
            std::printf("wrote %s (%d x %d, %d cells of %d x %d, every %d steps, scale 1/%d)\n", out.c_str(),
                        cellW * columns, cellH * rows, drawn, cellW, cellH, every, scale);
        }
    }
    // Emitters go before the entity they may be attached to, so none is left pointing at a deleted
    // holder.
    system.Clear();
    delete holder;
    delete gGame;
    gGame = nullptr;
    ReleaseRenderTargets();
    delete gCamera;
    gCamera = nullptr;
    ReleaseSceneResources(true);
    // Comes after the graphics resources are released, while the backend still exists; the backend
    // itself is destroyed when the function returns.
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
