// ending: the ending of a won run or a death, headless, through the game's own
// states: "--name trace" prints every state change from the last level's exit
// to the main menu (or, with --death, from a death to the camp) with the save's
// counts; "--name ending-inside|ending-volcano|ending-outside|ending-treasure|
// gameover" runs up to that scene, --steps more steps, and prints what it holds
// (the chamber's grid as characters, the entities by type, the screen's texts);
// with --png the run happens on the OpenGL device (offscreen driver) and the
// frame is written to a PNG; --cells draws every step headless and prints each
// drawn cell without a use, as tarvtool play --cells does.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Renderer.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/WorldRender.h"
#include "interface/GameOverTexts.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/CellCensus.h"
#include "tools/devlib/CellCensusReport.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/EndingDriver.h"

namespace devtool {

namespace {

// Ties a name given to --name to the game state that scene runs in. IsEndingScene and RunEnding
// both search the one table below, so a scene added there is recognised by both.
struct Scene {
    const char* name;
    int32_t state;
};
constexpr Scene kEndingScenes[] = {{"ending-inside", STATE_ENDING_INSIDE},
                                   {"ending-volcano", STATE_ENDING_VOLCANO},
                                   {"ending-outside", STATE_ENDING_OUTSIDE},
                                   {"ending-treasure", STATE_ENDING_TREASURE},
                                   {"gameover", STATE_GAMEOVER}};

// Reads the first 15 rows of the tile array, which is stored row by row: row 2, column 3 is
// tiles[2 * kGridColumns + 3]. An empty slot stays '.', and a tile of a type without a letter of
// its own shows as '#'.
void PrintChamber(const Level& level) {
    std::printf("chamber (rows 0-14, # block, T temple, h hell floor, ~ lava, H ladder):\n");
    for (int r = 0; r < 15; ++r) {
        std::string row;
        for (int c = 0; c < kGridColumns; ++c) {
            const Entity* t = level.tiles[r * kGridColumns + c];
            char ch = '.';
            if (t) {
                switch (t->type) {
                    case TYPE_BLOCK_TEMPLE:
                        ch = 'T';
                        break;
                    case TYPE_FLOOR_74:
                        ch = 'h';
                        break;
                    case TYPE_LAVA:
                        ch = '~';
                        break;
                    case TYPE_LADDER:
                        ch = 'H';
                        break;
                    default:
                        ch = '#';
                        break;
                }
            }
            row += ch;
        }
        std::printf("  %s\n", row.c_str());
    }
    std::printf("entrance (%.2f, %.2f)\n", level.entranceX, level.entranceY);
}

// Prints what the game holds at this moment without stepping it. The counts are gathered in an
// ordered map, so the types come out in ascending number whatever their order in the entity list.
// Null slots are skipped, so the counts can add up to less than the entity total on the first
// line.
void PrintScene(const Game& g) {
    std::map<int32_t, int> types;
    for (int32_t i = 0; i < g.entityList->count; ++i)
        if (const Entity* e = g.entityList->entities[i]) ++types[e->type];
    std::printf("state %s sub %d level %d, %d entities, %d decorations, iris %.0f, fade %.2f, ambient %.2f\n",
                GameStateName(g.state), g.subState, g.levelNumber, g.entityList->count,
                g.level->decorationCount, g.irisRadius,
                g.userInterface->fadeOverlay ? g.userInterface->fadeOverlay->alpha : 0.0f, g.ambientLight[0]);
    for (const auto& [type, n] : types) {
        // A type without a catalogue entry is still listed, under "?", so its count is not lost.
        const CatalogueEntry* entry = FindCatalogueEntry(type);
        std::printf("  %-24s x %d\n", entry ? entry->name : "?", n);
    }
    // The extra parts depend on the state the game is in now, not on the scene asked for: if
    // --steps has carried the run past the chamber, its grid is not printed.
    if (g.state == STATE_ENDING_INSIDE) PrintChamber(*g.level);
    if (g.state == STATE_GAMEOVER) {
        std::wprintf(L"verdict %ls, description %ls\n", game_over::VerdictKey(g),
                     game_over::DescriptionKey(g));
    }
    if (g.textRenderer) {
        for (int32_t i = 0; i < g.textRenderer->itemCount; ++i)
            if (const TextItem* t = g.textRenderer->items[i])
                std::printf("  text at (%.2f, %.2f): %s\n", t->x, t->y, gGame->ToNarrow(t->text));
    }
}

// Draws the current state once and saves it. False when there is no device, the pixels cannot be
// read back or the PNG cannot be written; the chain stops at the first of these, so nothing is
// saved from a failed read.
bool WriteFrame(const std::string& out) {
    // A run started here never passed the intro, whose own fade leaves the
    // frame's fade clear: show the world as a player coming from it sees it.
    gGame->screenFade = 0.0f;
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

}  // namespace

// The match is exact and case-sensitive. "trace" is not a scene and gives false, though RunEnding
// accepts it as a name.
bool IsEndingScene(const std::string& name) {
    for (const Scene& s : kEndingScenes)
        if (name == s.name) return true;
    return false;
}

// Sets up a backend, builds the game, drives it to the end state and reports. Returns 2 for an
// unknown name, 1 when the setup fails, the state is not reached or the picture cannot be made,
// and 0 otherwise. It owns gGame and gCamera for the length of the run.
int RunEnding(const Args& args) {
    const std::string name = Option(args, "--name", "trace");
    const bool hell = Flag(args, "--hell");
    // The game over scene is reached by dying, so asking for it implies --death.
    const bool death = Flag(args, "--death") || name == "gameover";
    // Text that is not a number reads as 0 and is raised to 1; a number above kMaxPlayers is
    // lowered to it.
    const int players = std::clamp(std::atoi(Option(args, "--players", "1").c_str()), 1, kMaxPlayers);
    const int extra = std::max(0, std::atoi(Option(args, "--steps", "0").c_str()));
    const std::string png = Option(args, "--png", "");
    // The census draws on the headless device, which a PNG run does not install, so --png wins
    // over --cells.
    const bool cells = Flag(args, "--cells") && png.empty();
    // -1 stands for a trace, which has no scene to stop at; the checks on target below rely on it.
    int32_t target = -1;
    for (const Scene& s : kEndingScenes)
        if (name == s.name) target = s.state;
    if (target < 0 && name != "trace") {
        std::fprintf(stderr, "ending: unknown scene %s\n", name.c_str());
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "ending: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // The run's save and configuration stay in the tool's scratch folder.
    platform::HeadlessBackend headless;
    headless.input.PlugPad(0);
    std::unique_ptr<platform::Backend> sdl;
    // Wraps the SDL backend and the headless input by reference. Declared after both, it is
    // destroyed before them.
    std::unique_ptr<ending_drive::ScriptedInputBackend> drawn;
    Config::ResetToBuiltIn();
    Config::language = 0;
    if (png.empty()) {
        platform::Install(&headless);
        if (cells && !census::OpenDrawing(headless)) {
            std::fprintf(stderr, "ending: cannot draw on the headless device\n");
            // The installed backend is a local of this function, so the early returns after
            // installing take it out again rather than leave a dangling pointer.
            platform::Install(nullptr);
            return 1;
        }
    } else {
        // The final 0 keeps a video driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        sdl = platform::CreateSdlBackend();
        if (!sdl) return 1;
        drawn = std::make_unique<ending_drive::ScriptedInputBackend>(*sdl, headless.input);
        platform::Install(drawn.get());
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        platform::WindowDesc desc;
        desc.title = "tarvtool ending";
        RenderState::drawEnabled = 1;
        if (!sdl->GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
            std::fprintf(stderr, "ending: no OpenGL device\n");
            platform::Install(nullptr);
            return 1;
        }
    }
    std::unique_ptr<CellCensus> cellCensus;
    if (cells) cellCensus = std::make_unique<CellCensus>();
    gCamera = new Camera();
    gGame = new Game();
    Game& g = *gGame;
    // The start-up load, as the shell's countdown runs it.
    RunLoadingStage(0);
    RunLoadingStage(2);
    // The driver presses A on the scripted pad, on either backend.
    ending_drive::Driver drive(g, headless.input.Pad(0));
    // Matches no state, so the first call of the hook prints a line; after that a line appears
    // only when the state changes.
    int32_t last = -1;
    drive.onStep = [&](const Game& game) {
        if (game.state == last) return;
        std::printf("%6d %-16s sub %2d  level %2d  money %7d\n", drive.steps, GameStateName(game.state),
                    game.subState, game.levelNumber, game.money);
        last = game.state;
    };
    drive.JoinPlayers(players);
    if (death) {
        drive.StartRunToDie(1);
        // The deaths wait for play to begin with the iris fully open. A timeout here is not
        // checked: the run goes on and the final wait decides the status.
        drive.StepUntil([&] { return g.state == STATE_PLAYING && g.irisRadius >= kIrisOpen; }, 600);
        std::printf("       -- every player dies\n");
        for (EntityPlayer* p : g.players)
            if (p) p->hitPoints = 0;
    } else {
        std::printf("       -- the exit of level %d\n", hell ? 20 : 16);
        drive.TakeTheLastExit(hell ? 20 : 16, 12345);
    }
    // A named scene is its own end; a trace ends in STATE_LOBBY with --death and in STATE_MAINMENU
    // without.
    const int32_t end = target >= 0 ? target : (death ? STATE_LOBBY : STATE_MAINMENU);
    // Off when game over is the target, so that the extra steps stay on that screen.
    drive.pressOnGameOver = target != STATE_GAMEOVER;
    drive.skipCredits = !Flag(args, "--watch-credits");
    const bool reached = drive.StepUntilState(end, 20000);
    // These run even when the end state was not reached, and the scene is printed then too, which
    // shows where the run got stuck.
    for (int i = 0; i < extra; ++i) drive.Step();
    int status = reached ? 0 : 1;
    if (!reached) std::fprintf(stderr, "ending: %s not reached\n", GameStateName(end));
    if (target >= 0) PrintScene(g);
    std::printf("save: plays %d, wins %d, special wins %d, deaths %d\n", g.saveData.plays, g.saveData.wins,
                g.saveData.specialWins, g.saveData.deaths);
    if (!png.empty()) {
        if (WriteFrame(png)) {
            std::printf("-> %s\n", png.c_str());
        } else {
            std::fprintf(stderr, "ending: cannot draw or write %s\n", png.c_str());
            status = 1;
        }
    }
    // The report and the picture come before the teardown, while the game still exists.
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
    // Uninstalled last, after the game and the render resources are gone, and before the backends
    // are destroyed on return.
    platform::Install(nullptr);
    return status;
}

}  // namespace devtool
