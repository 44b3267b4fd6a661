// player: builds a level from an ASCII map (tools/devlib/AsciiMap.h has the legend;
// 'X' is an open exit door), puts a player body on the map's 'a' marker and
// runs the entity pass with a scripted input string (tools/devlib/PlayerScript.h
// has its letters), printing the body's position, velocity, animation and
// state flags per step, what it asked for (sounds, effects, creations,
// messages), and the game state it leaves behind.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devlib/HeardSounds.h"
#include "tools/devlib/PlayerScript.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/MapWorld.h"

namespace devtool {
namespace {

// A room with a floating ledge, a ladder and the exit door; 'a' is the start.
// clang-format off
const std::vector<std::string> kPlayerSampleMap = {
    "====================",
    "=..................=",
    "=.......H..........=",
    "=..###..H..........=",
    "=.......H..........=",
    "=a......H......X...=",
    "=##################=",
    "====================",
};
// clang-format on
const char* kSampleScript = "R*20 RJ*14 R*90 U*40 .*10 D*40 RS*46 .*12 P .*70";

}  // namespace

int RunPlayer(const Args& args) {
    std::vector<std::string> map;
    if (!MapFromArgs(args, "player", kPlayerSampleMap, map)) return 2;
    std::vector<PlayerScriptStep> script;
    std::string error;
    if (!ParsePlayerScript(Option(args, "--script", kSampleScript), script, error)) {
        std::fprintf(stderr, "player: %s\n", error.c_str());
        return 2;
    }
    const int32_t levelNumber = std::atoi(Option(args, "--level", "1").c_str());

    // The game's data (animations, strings, sounds) when a Data/ folder is found.
    MapWorld world(map, levelNumber, true);
    world.LoadAnimations();
    Game* game = world.game;
    if (!game->inputManager) game->inputManager = new InputManager();
    Level& level = world.level();
    EntityList& list = world.list();
    Camera& camera = world.camera;
    // The level has faded in: a closed iris lets through only the sounds made
    // at the camera, and the body walks away from it.
    game->irisRadius = kIrisOpen;
    const ascii_level::Marker at = world.StartFrom(args);
    const float x = at.x, y = at.y;

    auto* p = static_cast<EntityPlayer*>(game->CreateEntity(x, y, TYPE_PLAYER, true));
    PlayerRecord& record = game->playerRecords[0];
    record.playerIndex = 0;
    record.health = 4;
    record.bombs = std::atoi(Option(args, "--bombs", "4").c_str());
    record.ropes = std::atoi(Option(args, "--ropes", "4").c_str());
    record.isLeader = 1;
    p->record = &record;
    p->input = &game->inputManager->players[0];
    p->input->enabled = 1;
    p->inputManager = game->inputManager;
    p->facingLeft = 0;
    game->players[0] = p;
    game->playersSpawned = 1;
    camera.x = x;
    camera.y = y;
    camera.target = p;

    std::printf("player: %zu x %zu map, level %d, start (%.3f, %.3f), %zu scripted steps%s\n", map[0].size(),
                map.size(), levelNumber, x, y, script.size(),
                game->animationTable ? "" : " (no animation table)");
    std::printf("%5s %8s %8s %8s %8s %4s %4s %-10s %3s  %s\n", "step", "x", "y", "vx", "vy", "anim", "frm",
                "flags", "hp", "events");
    HeardSounds heard;  // the voices started, from the sound bank
    heard.Reset(game->soundSystem);
    int step = 0;
    for (const PlayerScriptStep& s : script) {
        ++step;
        ApplyPlayerScriptStep(s, *game->inputManager, game->inputManager->players[0]);
        list.PrepareCollisionPass();
        list.UpdateAll();
        level.RunTilePasses();
        game->rebuildTileBatch = 0;
        if (p && p->pendingRemoval) {
            std::printf("%5d  the body is removed\n", step);
            p = nullptr;
        }
        list.RemoveMarkedAndSort();
        if (!p) break;
        std::string events;
        events += heard.Line(game->soundSystem);
        if (p->counterB > 0) events += "[door " + std::to_string(p->counterB) + "] ";
        std::printf("%5d %8.4f %8.4f %8.4f %8.4f %4d %4d %-10s %3d  %s\n", step, p->x, p->y, p->velocityX,
                    p->velocityY, p->animation, p->animFrame, DescribePlayerFlags(*p).c_str(), p->hitPoints,
                    events.c_str());
    }
    std::printf("after the run: state %d, sub-state %d, money %d, bombs %d, ropes %d, health %d\n",
                game->state, game->subState, game->money, record.bombs, record.ropes, record.health);

    return 0;
}

}  // namespace devtool
