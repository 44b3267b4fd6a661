// scene: builds one fixed scene through the game's own path (the intro state's
// enter block, the loader's camp or room between levels) from chosen save
// values and level flags, runs some steps in it, and prints its grid by the
// legend of tools/devlib/LevelGenerateMap.h with the doors, the entrance, the
// decorations and the entities; --png draws the frame the game shows on the
// offscreen OpenGL device. The save values go into a scratch save folder, so
// the player's save is never read or written. The ending's scenes and the
// game over (ending-inside, ending-volcano, ending-outside, ending-treasure,
// gameover) are played to as tarvtool ending does, with its options.
//
//   tarvtool scene --name camp --plays 30 --shortcut 2
//   tarvtool scene --name tunnel --level 4 --shortcut 0 --steps 300 --png tunnel.png
//
// --cells draws every step's frame on the headless device and prints each
// drawn cell without a use, as tarvtool play --cells does (--cells-list every
// drawn cell first).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/SaveFile.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/CellCensusReport.h"
#include "tools/devlib/CensusDrawing.h"
#include "tools/devlib/LevelGenerateMap.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/SceneDriver.h"

namespace devtool {

namespace {

using scene_drive::kScenes;
using scene_drive::SceneEntry;
using scene_drive::SceneOptions;

void PrintScene(const Game& g, int rows) {
    const Level& level = *g.level;
    std::printf("state %s sub %d, level %d, entrance (%g, %g), exit (%g, %g)\n", GameStateName(g.state),
                g.subState, g.levelNumber, double(level.entranceX), double(level.entranceY),
                double(level.exitX), double(level.exitY));
    std::printf("save: plays %d wins %d special %d best %d ms, camp progress %d, shortcut %d, payments %d\n",
                g.saveData.plays, g.saveData.wins, g.saveData.specialWins, g.saveData.bestTimeMs,
                g.saveData.campProgress, g.saveData.shortcutProgress, g.saveData.shortcutPaymentsLeft);
    for (const std::string& line : levelgen::RenderLevelMap(level, g.entityList, rows))
        std::printf("%s\n", line.c_str());
    for (int i = 0; i < kGridCells; ++i) {
        const Entity* t = level.tiles[i];
        if (!t || (t->type != TYPE_EXIT && t->type != TYPE_ENTRANCE)) continue;
        const auto* floor = AsFloorTile(const_cast<Entity*>(t));
        std::printf("door %s at (%g, %g) target %d%s\n", t->type == TYPE_EXIT ? "exit" : "entrance",
                    double(t->x), double(t->y), t->doorTarget, floor && !floor->doorOpen ? " (shut)" : "");
    }
    std::printf("decorations %d:", level.decorationCount);
    for (int i = 0; i < level.decorationCount; ++i) {
        const Entity* d = level.decorations[i];
        if (d) std::printf(" %d/%d@(%.1f,%.1f)", d->type, d->frame, double(d->x), double(d->y));
    }
    std::printf("\nentities %d:", g.entityList->count);
    for (int i = 0; i < g.entityList->count; ++i) {
        const Entity* e = g.entityList->entities[i];
        if (e) std::printf(" %d@(%.1f,%.1f)", e->type, double(e->x), double(e->y));
    }
    std::printf("\nshortcut builder %s", g.tunnelBuilderPresent ? "present" : "absent");
    if (g.userInterface && g.state == STATE_TUNNEL)
        std::printf(", tally stage %d, time %.2f, counts %d %d %d %d, dialogue stage %d, request %d",
                    g.userInterface->tallyStage, double(g.userInterface->tallyTime),
                    g.userInterface->tallyCounts[0], g.userInterface->tallyCounts[1],
                    g.userInterface->tallyCounts[2], g.userInterface->tallyCounts[3],
                    g.userInterface->tunnelDialogStage, g.userInterface->tunnelRequest);
    std::printf("\n");
}

bool WriteSceneFrame(const std::string& out) {
    gGame->RebuildRenderBatches();
    BuildVisibleList();
    BuildLayerLists();
    RenderScene();
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    return RenderState::device &&
           RenderState::device->ReadPixels(RenderState::altSceneTarget, width, height, rgba) &&
           platform::SavePng(out, width, height, rgba);
}

int Int(const Args& args, const char* name, int fallback) {
    return std::atoi(Option(args, name, std::to_string(fallback)).c_str());
}

}  // namespace

int RunScene(const Args& args) {
    const std::string name = Option(args, "--name", "");
    // The ending's scenes and the game over are reached by playing the end of a run.
    if (IsEndingScene(name)) return RunEnding(args);
    const SceneEntry* scene = nullptr;
    for (const SceneEntry& s : kScenes)
        if (name == s.name) scene = &s;
    if (!scene) {
        std::fprintf(stderr, "scene: --name takes one of:");
        for (const SceneEntry& s : kScenes) std::fprintf(stderr, " %s", s.name);
        std::fprintf(stderr, " ending-inside ending-volcano ending-outside ending-treasure gameover\n");
        return 2;
    }
    SceneOptions o;
    o.steps = Int(args, "--steps", 0);
    o.players = std::clamp(Int(args, "--players", 1), 1, kMaxPlayers);
    o.level = std::clamp(Int(args, "--level", 1), 1, 20);
    o.castle = Flag(args, "--castle");
    o.worm = Flag(args, "--worm");
    o.mothership = Flag(args, "--mothership");
    o.cityOfGold = Flag(args, "--gold");
    o.damsel = Flag(args, "--damsel");
    o.loot = Int(args, "--loot", 0);
    o.kills = Int(args, "--kills", 0);
    const std::string png = Option(args, "--png", "");
    const bool cells = Flag(args, "--cells") && png.empty();

    if (!InScratchRoot()) {
        std::fprintf(stderr, "scene: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    platform::HeadlessBackend headless;
    std::unique_ptr<platform::Backend> sdl;
    Config::ResetToBuiltIn();
    if (png.empty()) {
        platform::Install(&headless);
        if (cells && !census::OpenDrawing(headless)) {
            std::fprintf(stderr, "scene: cannot draw on the headless device\n");
            platform::Install(nullptr);
            return 1;
        }
    } else {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl = platform::CreateSdlBackend();
        if (!sdl) return 1;
        platform::Install(sdl.get());
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        platform::WindowDesc desc;
        desc.title = "tarvtool scene";
        RenderState::drawEnabled = 1;
        if (!sdl->GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
            std::fprintf(stderr, "scene: no OpenGL device\n");
            platform::Install(nullptr);
            return 1;
        }
    }
    // The save values, in a save folder of their own.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tarvtool-scene-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    SetSaveFolder(folder.string());
    Config::language = 0;
    SeedRandom(static_cast<uint32_t>(Int(args, "--seed", 1)));
    std::unique_ptr<CellCensus> cellCensus;
    if (cells) cellCensus = std::make_unique<CellCensus>();
    gCamera = new Camera();
    gGame = new Game();
    Game& g = *gGame;
    RunLoadingStage(0);
    RunLoadingStage(2);
    g.fixedBuildSeed = static_cast<uint32_t>(Int(args, "--seed", 1));
    SaveData& save = g.saveData;
    save.plays = Int(args, "--plays", 0);
    save.wins = Int(args, "--wins", 0);
    save.specialWins = Int(args, "--special-wins", 0);
    save.bestTimeMs = Int(args, "--best-time", 0);
    save.campProgress = Int(args, "--camp-progress", 0);
    save.shortcutProgress = Int(args, "--shortcut", 0);
    save.shortcutPaymentsLeft = Int(args, "--payments", 0);
    int status = 0;
    if (const char* fault = FindSaveDataFault(save)) {
        std::fprintf(stderr, "scene: the save would be refused: %s\n", fault);
        status = 2;
    } else {
        // The intro reads the save file; the other scenes use the block as it is.
        WriteSaveBlock(save);
        scene->enter(g, o);
        scene_drive::StepScene(
            g, [] { return false; }, o.steps);
        PrintScene(g, scene->rows);
        // A scene reached here never passed the intro, whose own fade leaves
        // the frame's fade clear.
        if (g.state != STATE_INTRO) g.screenFade = 0.0f;
        if (!png.empty()) {
            if (WriteSceneFrame(png)) {
                std::printf("-> %s\n", png.c_str());
            } else {
                std::fprintf(stderr, "scene: cannot draw or write %s\n", png.c_str());
                status = 1;
            }
        }
    }
    if (cellCensus && Flag(args, "--cells-list")) census::PrintDrawn(*cellCensus);
    if (cellCensus) census::Print(*cellCensus);
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    cellCensus.reset();
    if (!png.empty()) {
        ReleaseRenderTargets();
        ReleaseSceneResources(true);
    } else if (cells) {
        census::CloseDrawing();
    }
    SetSaveFolder("");
    std::filesystem::remove_all(folder);
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
