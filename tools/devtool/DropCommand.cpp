// drop: builds a level from an ASCII map (tools/devlib/AsciiMap.h has the legend),
// drops an entity in and runs the shared physics and the tile passes for N
// steps, printing the entity's trajectory and state per step, what the level
// asked for on the way (sounds, effects, creations), and the map at the end.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/Level.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devlib/HeardSounds.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/MapWorld.h"

namespace devtool {
namespace {

// A room with a ledge, a pool, spikes and a block hiding an exit; 'a' is the
// drop point.
// clang-format off
const std::vector<std::string> kBuiltInMap = {
    "==============",
    "=.....a......=",
    "=............=",
    "=............=",
    "=.....####...=",
    "=............=",
    "=............=",
    "=#..^^..#WWW#=",
    "=##########S#=",
    "==============",
};
// clang-format on

int32_t KindNamed(const std::string& name) {
    if (name == "item") return KIND_ITEM;
    if (name == "player") return KIND_PLAYER;
    return KIND_MONSTER;
}

}  // namespace

int RunDrop(const Args& args) {
    std::vector<std::string> map;
    if (!MapFromArgs(args, "drop", kBuiltInMap, map)) return 2;
    const int steps = std::atoi(Option(args, "--steps", "60").c_str());
    if (steps < 0 || steps > 100000) {
        std::fprintf(stderr, "drop: --steps 0..100000\n");
        return 2;
    }
    const int32_t levelNumber = std::atoi(Option(args, "--level", "1").c_str());

    MapWorld world(map, levelNumber, false);
    Game* game = world.game;
    Level& level = world.level();
    EntityList& list = world.list();
    Camera& camera = world.camera;
    const ascii_level::Marker at = world.StartFrom(args);
    const float x = at.x, y = at.y;

    auto* e = new EntityActive(x, y);
    e->kind = KindNamed(Option(args, "--kind", "monster"));
    e->type = std::atoi(Option(args, "--type", "0").c_str());
    e->velocityX = std::strtof(Option(args, "--vx", "0").c_str(), nullptr);
    e->velocityY = std::strtof(Option(args, "--vy", "0").c_str(), nullptr);
    e->hitPoints = std::atoi(Option(args, "--hp", "4").c_str());
    e->tracksFall = 1;
    e->isBody = 1;
    e->stunned = Flag(args, "--stunned") ? 1 : 0;
    list.Add(e);
    camera.x = x;
    camera.y = y;

    std::printf("drop: %zu x %zu map, level %d, entity kind %d type %d at (%.3f, %.3f) v (%.3f, %.3f)\n",
                map[0].size(), map.size(), levelNumber, e->kind, e->type, x, y, e->velocityX, e->velocityY);
    std::printf("%5s %9s %9s %8s %8s %6s %5s %5s %4s  %s\n", "step", "x", "y", "vx", "vy", "fall", "grnd",
                "plat", "hp", "events");
    HeardSounds heard;  // the voices started, from the sound bank
    heard.Reset(game->soundSystem);
    int32_t emitters = 0;  // the particle system's live emitters
    for (int step = 1; step <= steps; ++step) {
        list.BuildTileLikeBuckets();
        if (!e->pendingRemoval) {
            e->ApplyGravity();
            e->MoveAndCollide(true);
            e->ClampVelocity();
        }
        level.RunTilePasses();
        game->rebuildTileBatch = 0;  // the frame's batch rebuild
        std::string events;
        events += heard.Line(game->soundSystem);
        if (game->particleSystem && game->particleSystem->count != emitters) {
            emitters = game->particleSystem->count;
            events += "[emitters " + std::to_string(emitters) + "] ";
        }
        std::printf("%5d %9.4f %9.4f %8.4f %8.4f %6.2f %5d %5d %4d  %s%s\n", step, e->x, e->y, e->velocityX,
                    e->velocityY, e->fallDistance, e->onGround, e->onPlatform, e->hitPoints,
                    e->pendingRemoval ? "[removed] " : "", events.c_str());
        if (e->pendingRemoval) break;
    }
    std::printf("map after the run:\n");
    for (const std::string& row :
         ascii_level::Render(level, 1, 1, static_cast<int>(map[0].size()), static_cast<int>(map.size())))
        std::printf("  %s\n", row.c_str());

    return 0;
}

}  // namespace devtool
