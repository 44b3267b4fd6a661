// world: draws one frame of a small ASCII-map cave with the world render
// passes (OpenGL on the offscreen driver) and writes it to a 1280 x 720 PNG;
// --map FILE reads another map in the ASCII legend of tools/devlib/AsciiMap.h;
// --level N [--seed S] draws a level as the game's loader builds it for
// tarvtool level and tarvtool play (with --worm, --market, --castle,
// --mothership, --gold, --yeti, --lake, --restless or --chest the special
// level a run enters there) at its entrance (or with --camera X,Y at that
// point) instead, and
// --arena N [--seed S] a deathmatch arena as the loader builds a round in it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureTable.h"
#include "game/EntityList.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/RunStart.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/WorldFrame.h"

namespace devtool {

namespace {

constexpr int kWorldLoaderSteps = 600;  // far more than the loader takes

// Steps the loader a run was handed to until it has built its level.
bool StepLoaderToLevel(Game& game) {
    for (int step = 0; step < kWorldLoaderSteps && game.state == STATE_LOADING; ++step) {
        game.AdvanceTimers(1.0 / 60.0);
        game.Step();
    }
    return game.state != STATE_LOADING && game.level;
}

}  // namespace

int RunWorld(const Args& args) {
    const std::string out = UserPath(Option(args, "--out", "world.png"));
    std::vector<std::string> map = world_frame::DefaultMap();
    const std::string mapFile = Option(args, "--map", "");
    if (!mapFile.empty()) {
        std::ifstream in(mapFile);
        if (!in) {
            std::fprintf(stderr, "world: cannot read %s\n", mapFile.c_str());
            return 1;
        }
        map.clear();
        for (std::string line; std::getline(in, line);) map.push_back(line);
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "world: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
    if (!backend) return 1;
    platform::Install(backend.get());
    Config::ResetToBuiltIn();
    Config::language = 0;  // no language choice: the game's texts in English
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
    platform::WindowDesc desc;
    desc.title = "tarvtool world";
    RenderState::drawEnabled = 1;
    if (!backend->GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
        std::fprintf(stderr, "world: no OpenGL device\n");
        platform::Install(nullptr);
        return 1;
    }
    int status = 0;
    const int generatedLevel = std::atoi(Option(args, "--level", "0").c_str());
    const std::string arena = Option(args, "--arena", "");
    const uint32_t seed =
        static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10));
    const bool tutorial = Flag(args, "--tutorial");
    // A level (the tutorial, a special level too) is built by the game's
    // loader, started as tarvtool play and tarvtool level start a run, so that
    // one seed, level and flags draw the level they print and play.
    const bool loaded = arena.empty() && generatedLevel > 0;
    if (loaded) {
        levelgen::RunStart start;
        start.seed = seed;
        start.firstLevel = generatedLevel;
        start.tutorial = tutorial;
        start.special = SpecialFlags(args);
        levelgen::MakeSeededGame(seed);
        levelgen::HandRunToLoader(*gGame, start);
    } else {
        gCamera = new Camera();
        gGame = new Game();
        gGame->textureManager->LoadPack();
        gGame->InitScene();
    }
    auto report = [&](int width, int height, const std::vector<uint8_t>& rgba) {
        if (!platform::SavePng(out, width, height, rgba)) {
            std::fprintf(stderr, "world: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf(
            "world: %d visible, %d in the layer lists (deep %d, reflective layer %d, liquid %d,"
            " reflective %d, near %d) -> %s\n",
            gGame->entityList->visibleCount, gGame->entityList->layerCount, LayerList(TILE_LIST_DEEP).count,
            LayerList(TILE_LIST_REFLECTIVE_LAYER).count, LayerList(TILE_LIST_LIQUID_SURFACES).count,
            LayerList(TILE_LIST_REFLECTIVE).count, LayerList(TILE_LIST_NEAR_DECORATIONS).count, out.c_str());
        return 0;
    };
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (loaded && !StepLoaderToLevel(*gGame)) {
        std::fprintf(stderr, "world: the loader did not build level %d\n", generatedLevel);
        status = 1;
    } else if (!arena.empty()) {
        for (const char* group : TextureGroupKeys()) gGame->textureManager->LoadGroup(group);
        BuildArenaRound(*gGame, std::atoi(arena.c_str()), seed);
        Game& game = *gGame;
        // The loader leaves the shared quad index buffer to the frames before;
        // this is the first frame.
        game.rebuildIndexBuffer = 1;
        game.irisRadius = kIrisOpen;
        game.screenFade = 0.0f;
        for (float& c : game.ambientLight) c = 0.55f;
        gCamera->target = nullptr;
        gCamera->x = gCamera->savedX = 9.5f;
        gCamera->y = gCamera->savedY = 96.5f;
        game.entityList->SortByDepth();
        status = world_frame::DrawFrame(width, height, rgba) ? report(width, height, rgba) : 1;
    } else if (generatedLevel > 0) {
        Game& game = *gGame;
        // Every texture group, as the loader would for this level and more.
        for (const char* group : TextureGroupKeys()) game.textureManager->LoadGroup(group);
        std::printf("world: level %d seed %u by the loader: entrance at (%g, %g), %d entities\n",
                    generatedLevel, seed, double(game.level->entranceX), double(game.level->entranceY),
                    game.entityList->count);
        // The tutorial's signs and cave paintings, to aim --camera at.
        if (tutorial)
            for (int i = 0; i < game.level->decorationCount; ++i)
                if (const Entity* d = game.level->decorations[i];
                    d && (d->type == TYPE_TUTORIAL_SIGN || d->type == TYPE_BG_TUTORIAL_CAVE))
                    std::printf("sign type %d frame %d at (%g, %g)\n", d->type, d->frame, double(d->x),
                                double(d->y));
        game.state = STATE_PLAYING;
        // The tiles' first update, as the first step of play runs it before
        // any frame: the veins, the cavemen frozen in ice and the surface
        // marks are attached then.
        game.RunTilePasses();
        for (const Entity* tile : game.level->tiles)
            for (const Entity* d = tile ? tile->decorationChain : nullptr; d; d = d->decorationChain)
                if (d->type == TYPE_FROZEN_CAVEMAN)
                    std::printf("frozen caveman at (%g, %g)\n", double(d->x), double(d->y));
        game.irisRadius = kIrisOpen;
        game.screenFade = 0.0f;
        for (float& c : game.ambientLight) c = 0.55f;
        if (UserInterface* ui = game.userInterface) {
            ui->fadeTarget = 0.0f;
            if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
        }
        gCamera->target = nullptr;
        gCamera->savedX = game.level->entranceX;
        gCamera->savedY = game.level->entranceY + 1.5f;
        // --camera X,Y looks at another point of the level (a shop, a vault).
        if (const std::string at = Option(args, "--camera", ""); !at.empty()) {
            float cx = 0, cy = 0;
            if (std::sscanf(at.c_str(), "%f,%f", &cx, &cy) != 2) {
                std::fprintf(stderr, "world: --camera wants X,Y\n");
                return 1;
            }
            gCamera->savedX = cx;
            gCamera->savedY = cy;
        }
        // The game's camera keeps the view inside the level's bounds.
        gCamera->Update();
        game.entityList->SortByDepth();
        status = world_frame::DrawFrame(width, height, rgba) ? report(width, height, rgba) : 1;
    } else {
        world_frame::Scene scene;
        scene.Build(map);
        status = scene.Draw(width, height, rgba) ? report(width, height, rgba) : 1;
    }
    if (status) std::fprintf(stderr, "world: cannot draw the frame\n");
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    ReleaseRenderTargets();
    ReleaseSceneResources(true);
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
