// tarvtool arena: prints a deathmatch arena as the game builds it (its name,
// theme, level and flags, its layout and the built 20 x 12 corner of the grid
// by the legend of level/LevelGenerateMap.h), draws it through the world
// render passes with --png, or runs the layout checks over the whole
// catalogue with --check.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/ArenaCheck.h"
#include "level/ArenaLayouts.h"
#include "level/Level.h"
#include "level/LevelGenerateMap.h"
#include "platform/Paths.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/HeadlessGame.h"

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
        std::printf("%2d %-20s theme %3d: bombs to join %d\n", i, kArenaSources[i].key, kArenaSources[i].theme,
                    arena_check::BombsToJoin(layout, kArenaSources[i].theme, 1, nullptr));
    }
    std::printf("arena: %zu problems in %d layouts\n", problems.size(), kArenaCount);
    return problems.empty() ? 0 : 1;
}

}  // namespace

int RunArena(const Args& args) {
    if (Flag(args, "--check")) return CheckAll();
    const std::string index = Option(args, "--index", "0");
    const std::string png = Option(args, "--png", "");
    const std::string seed = Option(args, "--seed", "1");
    if (!png.empty()) return RunWorld({"--arena", index, "--seed", seed, "--out", png});
    if (!platform::EnterDataRoot()) {
        std::fprintf(stderr, "arena: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    HeadlessGame session;
    Game& game = *gGame;
    BuildArenaRound(game, std::atoi(index.c_str()), static_cast<uint32_t>(std::strtoul(seed.c_str(), nullptr, 10)));
    const ArenaDef& arena = game.level->ArenaAt(game.arenaIndex);
    std::printf("arena %d \"%s\" (%s) theme %d: level %d%s%s%s%s, state %d\n", game.arenaIndex,
                game.ToNarrow(arena.name), kArenaSources[game.arenaIndex].key, arena.theme, game.levelNumber,
                game.wormLevel ? " worm" : "", game.mothership ? " mothership" : "", game.cityOfGold ? " gold" : "",
                game.darkLevel ? " dark" : "", game.state);
    std::printf("layout:\n");
    for (int r = 0; r < kArenaRows; ++r) std::printf("  %.20s\n", arena.layout + r * kArenaColumns);
    std::printf("built:\n");
    const std::vector<std::string> map = levelgen::RenderLevelMap(*game.level, game.entityList, kArenaRows);
    for (const std::string& line : map) std::printf("  %s\n", line.substr(0, kArenaColumns).c_str());
    for (int i = 0; i < kArenaStarts; ++i)
        std::printf("start %c at (%g, %g)%s\n", 'a' + i, double(game.level->arenaStarts[i][0]),
                    double(game.level->arenaStarts[i][1]), game.players[i] ? ", player there" : "");
    std::printf("entities %d, decorations %d\n", game.entityList->count, game.level->decorationCount);
    return 0;
}

}  // namespace devtool
