// tarvtool arena: prints a deathmatch arena as the game builds it (its name,
// theme, level and flags, its layout and the built 20 x 12 corner of the grid
// by the legend of tools/devlib/LevelGenerateMap.h, and with --decorations every
// piece that stands behind the field), draws it through the world
// render passes with --png, or runs the layout checks over the whole
// catalogue with --check. With --screen it plays the game from its title to
// a deathmatch screen (the arena choice, the rules, a round in the arena,
// the results) with scripted pads and draws the game's own frame of it, as
// the golden frames do.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/ArenaLayouts.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/PngFile.h"
#include "platform/sdl/SdlBackend.h"
#include "tools/devlib/ArenaCheck.h"
#include "tools/devlib/LevelGenerateMap.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/DeathmatchDriver.h"
#include "tools/devtool/HeadlessGame.h"
#include "tools/devtool/MenuScreens.h"

namespace devtool {

void BuildArenaRound(Game& game, int index, uint32_t seed, bool computerPlayers) {
    UserInterface& ui = *game.userInterface;
    ui.dmBots = computerPlayers ? 1 : 0;
    for (int n = 0; n < kMaxPlayers; ++n) {
        CharSelectSlot& slot = ui.charSlots[n];
        slot.joined = computerPlayers ? 0 : 1;
        slot.ready = 1;
        slot.bot = computerPlayers ? 1 : 0;
        slot.character = n;
        game.playerRecords[n].joined = 1;
    }
    game.joinedPlayers = computerPlayers ? 0 : kMaxPlayers;
    game.NewRun(false);
    game.arenaIndex = index;
    game.fixedBuildSeed = seed;
    game.level->Clear();
    game.entityList->Clear();
    game.subState = SUB_TO_DEATHMATCH;
    game.state = STATE_LOADING;
    game.ApplyArenaTheme();
    game.BuildDestination();
}

namespace {

int CheckAll() {
    const auto problems = arena_check::CheckCatalogue();
    for (const std::string& p : problems) std::printf("%s\n", p.c_str());
    for (int i = 0; i < kArenaCount; ++i) {
        const std::string layout = ArenaLayoutText(i);
        std::printf("%2d %-20s theme %3d: bombs to join %d\n", i, kArenaSources[i].key,
                    kArenaSources[i].theme,
                    arena_check::BombsToJoin(layout, kArenaSources[i].theme, 1, nullptr));
    }
    std::printf("arena: %zu problems in %d layouts\n", problems.size(), kArenaCount);
    return problems.empty() ? 0 : 1;
}

// A deathmatch screen reached through the game and its frame written to png.
int DrawScreen(const std::string& screen, int index, const std::string& png) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::unique_ptr<platform::Backend> sdl = platform::CreateSdlBackend();
    if (!sdl) return 1;
    menu_screens::ScriptedInputBackend gl(std::move(sdl));
    platform::Install(&gl);
    gl.input.PlugPad(0);
    Config::ResetToBuiltIn();
    Config::language = 0;  // no language choice: the game's texts in English
    Config::screenWidth = 1280;
    Config::screenHeight = 720;
    Config::windowed = 1;
    RenderState::drawEnabled = 1;
    platform::WindowDesc desc;
    desc.title = "tarvtool arena";
    if (!gl.GetWindow().Open(desc) || InitDirect3D() != 0 || InitScene() != 0) {
        std::fprintf(stderr, "arena: no graphics device\n");
        platform::Install(nullptr);
        return 1;
    }
    gCamera = new Camera();
    gGame = new Game();
    menu_screens::LoadStartUpTextures();
    gCamera->x = 10.0f;
    gCamera->y = 6.0f;
    gGame->fixedBuildSeed = 1;
    int status = 0;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const bool reached = dm_drive::DriveToScreen(screen, index, gl.input);
    if (!reached) {
        std::fprintf(
            stderr,
            "arena: the game did not reach the %s screen (arenaselect, rules, round, blast, results)\n",
            screen.c_str());
        status = 1;
    } else if (!dm_drive::DrawScreenFrame(width, height, rgba) ||
               !platform::SavePng(png, width, height, rgba)) {
        std::fprintf(stderr, "arena: cannot read the frame or write %s\n", png.c_str());
        status = 1;
    } else {
        std::printf("arena %s of arena %d (state %d, round %d) -> %s (%d x %d)\n", screen.c_str(),
                    gGame->arenaIndex, gGame->state, gGame->deathmatchRoundsPlayed, png.c_str(), width,
                    height);
    }
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    ReleaseRenderTargets();
    ReleaseSceneResources(true);
    platform::Install(nullptr);
    return status;
}

}  // namespace

int RunArena(const Args& args) {
    if (Flag(args, "--check")) return CheckAll();
    const std::string index = Option(args, "--index", "0");
    const std::string png = Option(args, "--png", "");
    const std::string seed = Option(args, "--seed", "1");
    const std::string screen = Option(args, "--screen", "");
    if (!screen.empty() && png.empty()) {
        std::fprintf(stderr, "arena: --screen draws a frame: give --png OUT\n");
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "arena: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    if (!screen.empty()) return DrawScreen(screen, std::atoi(index.c_str()), png);
    if (!png.empty()) return RunWorld({"--arena", index, "--seed", seed, "--out", png});
    HeadlessGame session;
    Game& game = *gGame;
    const int asked = std::atoi(index.c_str());
    // The game builds the first arena for a number outside the catalogue; so does the tool, and says so.
    if (ArenaIndexOrFirst(asked) != asked)
        std::printf("arena %d is outside 0..%d: the game builds arena 0 instead\n", asked, kArenaCount - 1);
    BuildArenaRound(game, asked, static_cast<uint32_t>(std::strtoul(seed.c_str(), nullptr, 10)));
    const ArenaDef& arena = game.level->ArenaAt(game.arenaIndex);
    std::printf("arena %d \"%s\" (%s) theme %d: level %d%s%s%s%s, state %d\n", game.arenaIndex,
                game.ToNarrow(arena.name), kArenaSources[game.arenaIndex].key, arena.theme, game.levelNumber,
                game.wormLevel ? " worm" : "", game.mothership ? " mothership" : "",
                game.cityOfGold ? " gold" : "", game.darkLevel ? " dark" : "", game.state);
    std::printf("layout:\n");
    for (int r = 0; r < kArenaRows; ++r) std::printf("  %.20s\n", arena.layout + r * kArenaColumns);
    std::printf("built:\n");
    const std::vector<std::string> map = levelgen::RenderLevelMap(*game.level, game.entityList, kArenaRows);
    for (const std::string& line : map) std::printf("  %s\n", line.substr(0, kArenaColumns).c_str());
    for (int i = 0; i < kArenaStarts; ++i)
        std::printf("start %c at (%g, %g)%s\n", 'a' + i, double(game.level->arenaStarts[i][0]),
                    double(game.level->arenaStarts[i][1]), game.players[i] ? ", player there" : "");
    std::printf("entities %d, decorations %d\n", game.entityList->count, game.level->decorationCount);
    // --decorations lists what stands behind the field: each piece's type,
    // texture record and frame, where it stands and how large it is drawn.
    if (Flag(args, "--decorations"))
        for (int i = 0; i < game.level->decorationCount; ++i)
            if (const Entity* d = game.level->decorations[i])
                std::printf(
                    "  decoration %3d: type %4d texture %3d frame %4d at (%6.2f, %6.2f) %5.2f x %5.2f depth "
                    "%5.2f\n",
                    i, d->type, d->texture ? d->texture->id : -1, d->frame, double(d->x), double(d->y),
                    double(d->width), double(d->height), double(d->depth));
    if (Flag(args, "--decorations"))
        for (int i = 0; i < kGridCells; ++i)
            if (const Entity* b = game.level->backTiles[i];
                b && i / kGridColumns < kArenaRows && i % kGridColumns < kArenaColumns)
                std::printf("  back piece at (%2d, %2d): type %4d texture %3d frame %4d front %d\n",
                            i % kGridColumns, i / kGridColumns, b->type, b->texture ? b->texture->id : -1,
                            b->frame, game.level->tiles[i] ? game.level->tiles[i]->type : -1);
    return 0;
}

}  // namespace devtool
