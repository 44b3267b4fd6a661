// monster: builds a level from an ASCII map (tools/devlib/AsciiMap.h has the legend),
// places a monster of a type there and optionally a player standing still,
// and runs the monster's collision-pass step and update for N steps, printing
// per step its position, velocity, behaviour state, counters, animation and
// flags, and the entities its behaviour made. With --fight the monster (or
// Olmec) is met on its real level instead (FightCommand.cpp).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/MapWorld.h"

namespace devtool {
namespace {

// A room with a ledge and a raised shelf: 'a' is where the monster starts,
// 'p' where the player stands.
// clang-format off
const std::vector<std::string> kMonsterMap = {
    "====================",
    "=..................=",
    "=..................=",
    "=..................=",
    "=.........####.....=",
    "=..................=",
    "=..................=",
    "=..a..........p....=",
    "=########....#######",
    "=########....#######",
    "====================",
};
// clang-format on

std::string Flags(const EntityMonster& m) {
    std::string f;
    if (m.onGround) f += "G";
    if (m.facingLeft)
        f += "<";
    else
        f += ">";
    if (m.stunned) f += "S";
    if (m.hanging) f += "H";
    if (m.riding) f += "R";
    if (m.frozenTimer > 0) f += "F";
    if (m.noGravity) f += "N";
    if (m.target) f += "T";
    if (m.pendingRemoval) f += "X";
    return f;
}

}  // namespace

int RunMonster(const Args& args) {
    std::vector<std::string> map;
    if (!MapFromArgs(args, "monster", kMonsterMap, map)) return 2;
    const int32_t type = TypeFromText(Option(args, "--type", "TYPE_CAVEMAN"));
    const bool fight = Flag(args, "--fight");
    // Olmec is a boss met on its level, though the factory makes it an item.
    const bool fightsOlmec = fight && type == TYPE_OLMEC;
    if (!fightsOlmec && (!EntityMonster::FindBehaviour(type) || !IsFactoryRequest(type))) {
        std::fprintf(stderr, "monster: --type must name a monster type (1001-1068 or TYPE_...)\n");
        return 2;
    }
    const int steps = std::atoi(Option(args, "--steps", "120").c_str());
    if (steps < 0 || steps > 100000) {
        std::fprintf(stderr, "monster: --steps 0..100000\n");
        return 2;
    }
    if (fight) return RunFight(args, type, steps);
    const int32_t levelNumber = std::atoi(Option(args, "--level", "1").c_str());

    MapWorld world(map, levelNumber, true);
    world.LoadAnimations();
    Game* game = world.game;
    EntityList& list = world.list();
    Camera& camera = world.camera;
    SeedRandom(static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10)));
    const auto& markers = world.markers;
    const auto start = markers.count('a') ? markers.at('a') : ascii_level::CellCentre(2, 2);
    const ascii_level::Marker at = world.StartFrom(args);
    const float x = at.x, y = at.y;

    auto* m = static_cast<EntityMonster*>(game->CreateEntity(x, y, type, true));
    if (Flag(args, "--left")) m->facingLeft = 1;
    if (Flag(args, "--right")) m->facingLeft = 0;
    m->aiState = std::atoi(Option(args, "--state", std::to_string(m->aiState)).c_str());
    if (Flag(args, "--stunned")) m->stunned = 1, m->stunTimer = 60;

    EntityPlayer* player = nullptr;
    if (!Flag(args, "--no-player") && (markers.count('p') || Flag(args, "--px"))) {
        const auto p = markers.count('p') ? markers.at('p') : start;
        const float px = std::strtof(Option(args, "--px", std::to_string(p.x)).c_str(), nullptr);
        const float py = std::strtof(Option(args, "--py", std::to_string(p.y)).c_str(), nullptr);
        player = new EntityPlayer(px, py);
        player->type = TYPE_PLAYER;
        PlayerRecord& record = game->playerRecords[0];
        record.playerIndex = 0;
        record.health = 4;
        player->record = &record;
        player->physicsEnabled = 0;  // the player stands where he is put
        game->players[0] = player;
        list.Add(player);
    }
    camera.x = x;
    camera.y = y;

    const EntityMonster::BehaviourRow* row = EntityMonster::FindBehaviour(type);
    std::printf("monster: %s (%d) running %s%s at (%.3f, %.3f), level %d", FindCatalogueEntry(type)->name,
                type, row->routine, row->behaviour ? "" : " (not built: the shared frame only)", x, y,
                levelNumber);
    if (player) std::printf(", player at (%.3f, %.3f)", player->x, player->y);
    std::printf("%s\n", game->animationTable ? "" : " (no animation table)");
    std::printf("%5s %9s %9s %8s %8s %5s %6s %6s %6s %5s %4s %-10s %s\n", "step", "x", "y", "vx", "vy",
                "state", "cntA", "cntB", "cntC", "anim", "hp", "flags", "made");
    for (int step = 1; step <= steps && !m->pendingRemoval; ++step) {
        const int32_t before = list.count;
        list.BuildTileLikeBuckets();
        m->BeginCollisionPass();
        m->Update();
        std::map<std::string, int> made;
        for (int32_t i = before; i < list.count; ++i)
            if (const CatalogueEntry* e =
                    list.entities[i] ? FindCatalogueEntry(list.entities[i]->type) : nullptr)
                ++made[e->name];
        std::string madeText;
        for (const auto& [name, n] : made) madeText += name + (n > 1 ? " x" + std::to_string(n) : "") + " ";
        std::printf("%5d %9.4f %9.4f %8.4f %8.4f %5d %6d %6d %6d %5d %4d %-10s %s\n", step, m->x, m->y,
                    m->velocityX, m->velocityY, m->aiState, m->counterA, m->counterB, m->counterC,
                    m->animation, m->hitPoints, Flags(*m).c_str(), madeText.c_str());
    }
    std::printf(
        "flags: G on the ground, < > facing, S stunned, H hanging, R riding, F frozen, N no gravity, T has a "
        "target, X removed\n");

    return 0;
}

}  // namespace devtool
