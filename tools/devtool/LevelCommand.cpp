// tarvtool level: generates an adventure level (or the tutorial) from a seed
// with the game's own generator on the headless backend and prints it as
// text: the room plan, the grid with its doors, monsters and items by the
// legend of tools/devlib/LevelGenerateMap.h, and a tally; --png draws the same map
// with a few pixels per cell. The level is built by the loader of a run started
// as tarvtool play starts one (a special level entered as a run enters it), so
// both show one level for one seed, level and flags; only a dark level, which
// the loader draws for itself, is generated directly.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "level/Level.h"
#include "level/RoomTemplates.h"
#include "platform/Paths.h"
#include "platform/PngFile.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/LevelGenerateMap.h"
#include "tools/devlib/LevelGenerateRequest.h"
#include "tools/devlib/LevelReach.h"
#include "tools/devlib/LevelReachSweep.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/HeadlessGame.h"

namespace devtool {

namespace {

struct GlyphColour {
    char glyph;
    uint8_t r, g, b;
};

constexpr GlyphColour kColours[] = {
    {'=', 60, 60, 70},    {'#', 130, 100, 70},  {'%', 150, 120, 100}, {'-', 170, 150, 110},
    {'w', 50, 100, 220},  {'l', 230, 90, 30},   {'a', 120, 220, 60},  {'H', 200, 160, 80},
    {'T', 220, 190, 110}, {'^', 200, 200, 200}, {'I', 170, 220, 250}, {'<', 240, 60, 60},
    {'>', 240, 60, 60},   {'t', 240, 120, 60},  {'S', 200, 80, 200},  {'E', 60, 240, 60},
    {'X', 250, 250, 60},  {'P', 255, 255, 255}, {'K', 240, 160, 240}, {'D', 255, 150, 200},
    {'M', 220, 30, 30},   {'$', 255, 215, 0},   {'s', 0, 220, 220},   {'B', 150, 110, 60},
    {'C', 120, 120, 120}, {'o', 180, 180, 255},
};

bool WritePng(const std::string& path, const std::vector<std::string>& map) {
    constexpr int kCell = 8;
    const int width = static_cast<int>(map.empty() ? 0 : map[0].size()) * kCell;
    const int height = static_cast<int>(map.size()) * kCell;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 0);
    for (int r = 0; r < static_cast<int>(map.size()); ++r)
        for (int c = 0; c < static_cast<int>(map[r].size()); ++c) {
            uint8_t colour[3] = {16, 16, 24};
            for (const GlyphColour& gc : kColours)
                if (gc.glyph == map[r][c]) colour[0] = gc.r, colour[1] = gc.g, colour[2] = gc.b;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    uint8_t* p = &rgba[((static_cast<size_t>(r) * kCell + y) * width + c * kCell + x) * 4];
                    p[0] = colour[0], p[1] = colour[1], p[2] = colour[2], p[3] = 255;
                }
        }
    return platform::SavePng(path, width, height, rgba);
}

// The rows of the plan and of the grid a built level uses.
int PlanRowsOf(const Game& game) {
    return game.wormLevel ? 12 : (game.lakeLevel || game.yetiCave || game.mothership) ? 5 : 4;
}
int MapRowsOf(const Game& game, int levelNumber) {
    if (game.wormLevel || levelNumber == 16) return 102;
    if (game.lakeLevel) return 46;
    if (levelNumber >= 9 && levelNumber <= 12) return 70;
    return 38;
}

void PrintRoomPlan(const Game& game, const Level& level) {
    for (int r = 0; r < PlanRowsOf(game); ++r) {
        std::printf("  ");
        for (int c = 0; c < 4; ++c) std::printf("%6d", level.roomKinds[r * 4 + c]);
        std::printf("\n");
    }
}

// The special level it is, by the names of its flags: "special: castle".
void PrintSpecial(const Game& game) {
    const std::pair<const char*, bool> specials[] = {
        {"worm", game.wormLevel != 0},         {"market", game.blackMarket != 0},
        {"castle", game.hauntedCastle != 0},   {"mothership", game.mothership != 0},
        {"gold", game.cityOfGold != 0},        {"yeti", game.yetiCave != 0},
        {"lake", game.lakeLevel != 0},         {"restless", game.restlessDead != 0},
        {"chest", game.lockedChestLevel != 0}, {"dark", game.darkLevel != 0}};
    std::string named;
    for (const auto& [name, on] : specials)
        if (on) named += std::string(" ") + name;
    if (!named.empty()) std::printf("special:%s\n", named.c_str());
}

// Whether a comma-separated list of area names holds the name.
bool AreaListed(const std::string& list, const std::string& name) {
    size_t start = 0;
    while (start <= list.size()) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (list.compare(start, end - start, name) == 0) return true;
        start = end + 1;
    }
    return false;
}

// --check: every area from a run of seeds, each sealed level by its seed and
// the room where the search stops (the level tarvtool level --seed prints and
// draws for that seed), and a line per area. The tutorial's rope
// lesson, whose exit on foot stops at the ledge its rope climbs, is counted
// apart from the sealed ones.
int RunReachCheck(const Args& args) {
    const uint32_t first =
        static_cast<uint32_t>(std::strtoul(Option(args, "--from", "1").c_str(), nullptr, 10));
    const int count = std::atoi(Option(args, "--seeds", "200").c_str());
    const std::string only = Option(args, "--area", "");
    const int listed = std::atoi(Option(args, "--list", "5").c_str());
    // --maps: each listed sealed level's room plan and its map, '+' where the search went.
    const bool maps = Flag(args, "--maps");
    if (count < 1) {
        std::fprintf(stderr, "level: --seeds takes a count of 1 or more\n");
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "level: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // Past the start-up load as tarvtool level's own run, so that the sweep
    // builds each seed's level as tarvtool level --seed prints it.
    levelgen::RunStart start;
    start.seed = first;
    HeadlessGame session(start);
    // With --maps, the codes each room was built from (by room index, the
    // last level's), printed beside the sealed level's map.
    std::map<int32_t, std::string> builtRooms;
    if (maps)
        WatchBuiltRooms(
            [](int32_t roomIndex, const char* room, void* self) {
                (*static_cast<std::map<int32_t, std::string>*>(self))[roomIndex] =
                    std::string(room, kRoomTemplateCells);
            },
            &builtRooms);
    int built = 0, sealed = 0, areas = 0, roped = 0;
    std::printf("reach check: seeds %u..%u\n", first, first + static_cast<uint32_t>(count) - 1);
    for (const levelgen::ReachArea& area : levelgen::ReachSweepAreas()) {
        if (!only.empty() && !AreaListed(only, area.name)) continue;
        ++areas;
        int shown = 0;
        std::string lines;
        std::map<std::string, int> causes;
        const levelgen::ReachSweep sweep =
            levelgen::SweepReach(*gGame, area, first, count, [&](const levelgen::SealedLevel& s) {
                ++causes[s.cause ? s.cause : "none of the traps or blocks"];
                if (shown++ >= listed) return;
                char line[200];
                std::snprintf(
                    line, sizeof line,
                    "    sealed%s: seed %u, the search stops at cell (%d, %d) in room %d (%d, %d)%s%s\n",
                    s.walled ? " by a wall" : "", s.seed, s.result.stopColumn, s.result.stopRow,
                    s.result.stopRoom, s.result.stopRoom % 4, s.result.stopRoom / 4,
                    s.cause ? "; it opens without its " : "", s.cause ? s.cause : "");
                lines += line;
                if (!maps) return;
                const Game& game = *gGame;
                const Level& level = *game.level;
                std::fflush(stdout);
                std::printf("    seed %u: entrance room (%d, %d), exit room (%d, %d); room plan:\n", s.seed,
                            level.startRoomColumn, level.startRoomRow, level.exitRoomColumn,
                            level.exitRoomRow);
                PrintRoomPlan(game, level);
                const std::vector<std::string> map = levelgen::MarkReached(
                    levelgen::RenderLevelMap(level, game.entityList, MapRowsOf(game, area.request.level)),
                    s.result, kGridColumns);
                for (size_t row = 0; row < map.size(); ++row) {
                    std::string codes;
                    const int roomRow = (static_cast<int>(row) - kLevelBorder) / kRoomTemplateRows;
                    if (row >= static_cast<size_t>(kLevelBorder) && roomRow < PlanRowsOf(game))
                        for (int c = 0; c < 4; ++c) {
                            const auto room = builtRooms.find(roomRow * 4 + c);
                            const int r = (static_cast<int>(row) - kLevelBorder) % kRoomTemplateRows;
                            codes += room == builtRooms.end() ? std::string(kRoomTemplateColumns, ' ')
                                                              : room->second.substr(r * kRoomTemplateColumns,
                                                                                    kRoomTemplateColumns);
                        }
                    std::printf("    %2zu %s   %s\n", row, map[row].c_str(), codes.c_str());
                }
            });
        built += sweep.built;
        sealed += sweep.sealed;
        std::printf("  %-18s %4d built, %4d sealed (%.1f%%), %d of them by a wall", area.name, sweep.built,
                    sweep.sealed, sweep.built ? 100.0 * sweep.sealed / sweep.built : 0.0, sweep.walled);
        if (area.ropeLesson)
            std::printf("; %d stop on foot at the rope lesson's ledge, as taught", sweep.roped);
        std::printf("\n");
        roped += sweep.roped;
        if (!causes.empty()) {
            std::printf("    what opens them:");
            for (const auto& [cause, n] : causes) std::printf(" %s %d;", cause.c_str(), n);
            std::printf("\n");
        }
        std::printf("%s", lines.c_str());
    }
    WatchBuiltRooms(nullptr, nullptr);
    if (areas == 0) {
        std::fprintf(stderr, "level: no area is called \"%s\"; the areas are:", only.c_str());
        for (const levelgen::ReachArea& area : levelgen::ReachSweepAreas())
            std::fprintf(stderr, " \"%s\"", area.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::printf("reach check: %d levels built, %d sealed", built, sealed);
    if (roped) std::printf(" (and %d rope lesson levels climbed by the rope, apart)", roped);
    std::printf("\n");
    return sealed == 0 ? 0 : 1;
}

}  // namespace

int RunLevel(const Args& args) {
    if (Flag(args, "--check")) return RunReachCheck(args);
    levelgen::LevelRequest request;
    request.level = std::atoi(Option(args, "--level", "1").c_str());
    request.seed = static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10));
    request.tutorial = Flag(args, "--tutorial");
    request.dark = Flag(args, "--dark");
    request.worm = Flag(args, "--worm");
    request.market = Flag(args, "--market");
    request.castle = Flag(args, "--castle");
    request.mothership = Flag(args, "--mothership");
    request.cityOfGold = Flag(args, "--gold");
    request.yetiCave = Flag(args, "--yeti");
    request.lake = Flag(args, "--lake");
    request.restless = Flag(args, "--restless");
    request.lockedChest = Flag(args, "--chest");
    const std::string png = Option(args, "--png", "");
    if (request.level < 1 || request.level > 20) {
        std::fprintf(stderr, "level: --level takes 1 to 20\n");
        return 2;
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "level: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    // A dark level is the loader's own draw, which no flag of a run asks for:
    // it alone is generated directly.
    const bool direct = request.dark;
    levelgen::RunStart start;
    start.seed = request.seed;
    start.firstLevel = request.level;
    start.tutorial = request.tutorial;
    start.special = SpecialFlags(args);
    std::optional<HeadlessGame> session;
    if (direct)
        session.emplace();
    else
        session.emplace(start);
    Game& game = *gGame;
    // --rooms: the template each room was built from, in the order they were built.
    // The rooms as their selectors filled them, markers expanded.
    std::vector<const char*> placed;
    std::vector<std::pair<int32_t, std::string>> built;
    const bool rooms = Flag(args, "--rooms");
    if (rooms) {
        WatchPlacedTemplates(
            [](const char* roomTemplate, void* self) {
                static_cast<std::vector<const char*>*>(self)->push_back(roomTemplate);
            },
            &placed);
        WatchBuiltRooms(
            [](int32_t roomIndex, const char* room, void* self) {
                static_cast<std::vector<std::pair<int32_t, std::string>>*>(self)->emplace_back(
                    roomIndex, std::string(room, kRoomTemplateCells));
            },
            &built);
    }
    if (direct) {
        levelgen::GenerateRequestedLevel(game, request);
    } else {
        levelgen::StepLoaderToLevel(game);
    }
    WatchPlacedTemplates(nullptr, nullptr);
    WatchBuiltRooms(nullptr, nullptr);
    const Level& level = *game.level;

    std::printf("level %d seed %u%s: entrance room (%d, %d) at (%g, %g), exit room (%d, %d) at (%g, %g)",
                request.level, request.seed, request.tutorial ? " (tutorial)" : "", level.startRoomColumn,
                level.startRoomRow, double(level.entranceX), double(level.entranceY), level.exitRoomColumn,
                level.exitRoomRow, double(level.exitX), double(level.exitY));
    if (level.altExitX != 0.0f || level.altExitY != 0.0f)
        std::printf(", second exit at (%g, %g)", double(level.altExitX), double(level.altExitY));
    std::printf("\nshop kind %d\n", level.shopKind);
    PrintSpecial(game);
    std::printf("room plan:\n");
    PrintRoomPlan(game, level);
    for (size_t i = 0; i < placed.size(); ++i) {
        std::printf("template %zu (room (%zu, %zu) when every room took one):", i, i % 4, i / 4);
        for (int r = 0; r < kRoomTemplateRows; ++r)
            std::printf(" %.*s", kRoomTemplateColumns, placed[i] + r * kRoomTemplateColumns);
        std::printf("\n");
    }
    for (const auto& [index, room] : built) {
        std::printf("room %d (%d, %d) kind %d built as:", index, index % 4, index / 4,
                    level.roomKinds[index]);
        for (int r = 0; r < kRoomTemplateRows; ++r)
            std::printf(" %.*s", kRoomTemplateColumns, room.c_str() + r * kRoomTemplateColumns);
        std::printf("\n");
    }
    std::vector<std::string> map =
        levelgen::RenderLevelMap(level, game.entityList, MapRowsOf(game, request.level));
    const bool reach = Flag(args, "--reach");
    levelgen::ReachResult reached;
    if (reach) {
        reached = levelgen::SearchLevelReach(level);
        map = levelgen::MarkReached(map, reached, kGridColumns);
    }
    for (const std::string& line : map) std::printf("%s\n", line.c_str());
    std::map<char, int> tally;
    for (const std::string& line : map)
        for (char ch : line) ++tally[ch];
    std::printf("entities %d (of %d), decorations %d (of %d), tile-like %d, lights %d\n",
                game.entityList->count, kEntityListCapacity, level.decorationCount, kMaxDecorations,
                level.tileLikeCount, game.entityList->lightCount);
    std::printf("cells:");
    for (const auto& [glyph, count] : tally) std::printf(" %c %d", glyph, count);
    std::printf("\n");
    if (reach) {
        if (reached.reached)
            std::printf(
                "reach: the exit can be reached on foot ('+' marks the cells the search passed, %d)\n",
                reached.visitedCount);
        else
            std::printf(
                "reach: SEALED: the search stops at cell (%d, %d) in room %d (column %d, row %d) after %d "
                "cells\n",
                reached.stopColumn, reached.stopRow, reached.stopRoom, reached.stopRoom % 4,
                reached.stopRoom / 4, reached.visitedCount);
    }
    int rc = 0;
    if (!png.empty()) {
        if (WritePng(png, map)) {
            std::printf("-> %s\n", png.c_str());
        } else {
            std::fprintf(stderr, "level: cannot write %s\n", png.c_str());
            rc = 1;
        }
    }

    return rc;
}

}  // namespace devtool
