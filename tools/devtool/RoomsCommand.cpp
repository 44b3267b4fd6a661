// tarvtool rooms: runs a room template selector for one room kind (or every
// kind the selector serves) and prints the expanded room as an 8 x 10 grid of
// tile codes, with the seed, the template's draws and the flags it raised.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplates.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/Commands.h"

namespace devtool {

namespace {

// Runs the level generator's template choice for single rooms, without building a level around
// them. RunRooms finds the Area, sets up a headless backend, a Game and a Level that point at each
// other, and copies the options into their fields. BuildOne then places one kind in the room plan,
// seeds the generator, lets the level fill a character buffer and prints it. Since the selector is
// chosen from the game's state, the area's hook and the level number must be set before any room
// is built.
struct Area {
    const char* name;
    int level;
    void (*set)(Game&);
};

// An empty hook means that the level number alone marks the area; market and worm share level 6
// and differ only by their flag. The names are repeated in the error text of RunRooms, which has
// to follow a change here.
const Area kAreas[] = {
    {"tutorial", 1, [](Game& g) { g.subState = SUB_TO_TUTORIAL; }},
    {"mines", 1, [](Game&) {}},
    {"jungle", 5, [](Game&) {}},
    {"market", 6, [](Game& g) { g.blackMarket = 1; }},
    {"castle", 7, [](Game& g) { g.hauntedCastle = 1; }},
    {"worm", 6, [](Game& g) { g.wormLevel = 1; }},
    {"ice", 9, [](Game&) {}},
    {"mothership", 11, [](Game& g) { g.mothership = 1; }},
    {"yeti", 10, [](Game& g) { g.yetiCave = 1; }},
    {"temple", 13, [](Game&) {}},
    {"olmec", 16, [](Game&) {}},
    {"hell", 17, [](Game&) {}},
};

// The buffer holds the rows back to back without line ends, so the precision in the format is what
// cuts each row off.
void PrintRoom(const char* buffer) {
    for (int r = 0; r < kRoomTemplateRows; ++r)
        std::printf("  %.*s\n", kRoomTemplateColumns, buffer + r * kRoomTemplateColumns);
}

// The flags as they were before a room, to tell one raised by this room from one already set by an
// option or an earlier room of --all.
struct PlacedFlags {
    uint8_t rare, pit;
};

void BuildOne(Game& game, Level& level, int index, int kind, int above, int door, uint32_t seed) {
    std::fill(std::begin(level.roomKinds), std::end(level.roomKinds), 0);
    level.roomKinds[index] = kind;
    // Rooms of the top row have no slot above them; the index would be negative.
    if (index >= kRoomPlanColumns) level.roomKinds[index - kRoomPlanColumns] = above;
    SeedRandom(seed);
    const PlacedFlags before{game.rareRoomPlaced, game.sacrificialPitPlaced};
    char buffer[kRoomTemplateBuffer] = {};
    level.SelectRoomTemplate(index, door, buffer);
    uint32_t draws = 0;
    {
        // Count the outputs the room used by finding the next one in a fresh run.
        const uint32_t next = NextRandom();
        // The value drawn after the room marks where the room stopped. If the room took 3 draws,
        // next is the fourth output, and the replay passes three others before it meets it. The
        // limit of 1000 bounds the search.
        SeedRandom(seed);
        while (NextRandom() != next && draws < 1000) ++draws;
    }
    std::printf("%s kind %d above %d room %d door %d seed %u: %u draws%s%s%s\n",
                RoomSelectorName(ChooseRoomSelector(game)), kind, above, index, door, seed, draws,
                !before.rare && game.rareRoomPlaced ? ", sets rareRoomPlaced" : "",
                !before.pit && game.sacrificialPitPlaced ? ", sets sacrificialPitPlaced" : "",
                level.roomKinds[index] != kind ? ", rewrites the room's kind" : "");
    PrintRoom(buffer);
}

}  // namespace

int RunRooms(const Args& args) {
    const std::string areaName = Option(args, "--area", "mines");
    const Area* area = nullptr;
    for (const Area& a : kAreas)
        if (areaName == a.name) area = &a;
    if (!area) {
        std::fprintf(stderr,
                     "rooms: unknown --area %s (tutorial mines jungle market castle worm ice mothership"
                     " yeti temple olmec hell)\n",
                     areaName.c_str());
        return 2;
    }
    platform::HeadlessBackend backend;
    platform::Install(&backend);
    Config::ResetToBuiltIn();
    Config::language = 0;
    gCamera = new Camera();
    gGame = new Game();
    Game& game = *gGame;
    Level level;
    level.game = &game;
    game.level = &level;

    game.state = STATE_PLAYING;
    area->set(game);
    // Set after the area's hook, so --level has the last word on the level number.
    game.levelNumber = std::atoi(Option(args, "--level", std::to_string(area->level)).c_str());
    game.spiderLair = Flag(args, "--spider");
    game.rareRoomPlaced = Flag(args, "--rare-placed");
    game.sacrificialPitPlaced = Flag(args, "--pit-placed");
    game.jungleHutVariant = Flag(args, "--hut");
    game.lakeLevel = Flag(args, "--lake");
    game.restlessDead = Flag(args, "--restless");
    game.cityOfGold = Flag(args, "--gold");
    level.shopKind = std::atoi(Option(args, "--shop", "0").c_str());
    level.layoutVariant = std::atoi(Option(args, "--layout", "1").c_str());
    if (game.textureManager)
        game.textureManager->coffinCharacter = std::atoi(Option(args, "--coffin", "-1").c_str());

    const int door = std::atoi(Option(args, "--door", "0").c_str());
    const uint32_t seed =
        static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10));
    const int index = std::atoi(Option(args, "--index", "5").c_str());
    // The default follows the index: kind 1 above a lower room, -1 for a room in the top row.
    const int above = std::atoi(Option(args, "--above", index >= kRoomPlanColumns ? "1" : "-1").c_str());
    int rc = 0;
    // Checked before BuildOne uses the index to write into the room plan; setting rc instead of
    // returning lets the cleanup run.
    if (index < 0 || index >= kRoomCount) {
        std::fprintf(stderr, "rooms: --index must be 0..%d\n", kRoomCount - 1);
        rc = 2;
    } else if (Flag(args, "--all")) {
        for (int32_t kind : RoomKindsServedBy(ChooseRoomSelector(game))) {
            // Tutorial kinds have their own places in the plan: ROOM_TUTORIAL_FIRST + 2 is built
            // in room 2, whatever --index says. Other kinds use the index.
            const int room = kind >= ROOM_TUTORIAL_FIRST && kind <= ROOM_TUTORIAL_LAST
                                 ? kind - ROOM_TUTORIAL_FIRST
                                 : index;
            BuildOne(game, level, room, kind, room >= kRoomPlanColumns ? above : ROOM_NONE, door, seed);
        }
    } else {
        BuildOne(game, level, index, std::atoi(Option(args, "--kind", "1").c_str()), above, door, seed);
    }

    // The level is a local of this function, so it is unlinked before the game is deleted.
    game.level = nullptr;
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    platform::Install(nullptr);
    return rc;
}

}  // namespace devtool
