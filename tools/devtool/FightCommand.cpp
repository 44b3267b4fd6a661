// monster --fight: a boss fight on its real level. The level is generated from
// the seed with the game's own generator (with the special-level flags asked
// for), the player spawns at the entrance, and the whole game steps: the
// entity pass, the camera, the tile passes. Each step prints the boss (the
// first monster of --type, or the nth with --nth) and the other parts of the
// same boss, the player, the sub-state and what the step made. --px/--py hold
// the player at a point (relative to the boss with --near), --safe keeps him
// unharmed, --hit-at STEP:N deals N hit points to the boss at that step.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "tools/devtool/BossFightDriver.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/HeadlessGame.h"

namespace devtool {
namespace {

// The parts that make up one boss, traced together.
std::vector<int32_t> PartsOf(int32_t type) {
    switch (type) {
        case TYPE_KINGYAMA:
        case TYPE_KINGYAMA_HAND:
            return {TYPE_KINGYAMA, TYPE_KINGYAMA_HAND};
        case TYPE_ALIENQUEEN:
        case TYPE_ALIEN_QUEEN_EYE:
            return {TYPE_ALIENQUEEN, TYPE_ALIEN_QUEEN_EYE};
        case TYPE_HORSEHEAD:
        case TYPE_OXFACE:
            return {TYPE_HORSEHEAD, TYPE_OXFACE};
        case TYPE_ANUBIS:
        case TYPE_ANUBISII:
            return {TYPE_ANUBIS, TYPE_ANUBISII};
        default:
            return {type};
    }
}

std::string Name(int32_t type) {
    const CatalogueEntry* e = FindCatalogueEntry(type);
    std::string name = e ? e->name : std::to_string(type);
    return name.rfind("TYPE_", 0) == 0 ? name.substr(5) : name;
}

}  // namespace

int RunFight(const Args& args, int32_t type, int steps) {
    levelgen::LevelRequest request;
    request.level = std::atoi(Option(args, "--level", "20").c_str());
    request.seed = static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10));
    request.mothership = Flag(args, "--mothership");
    request.yetiCave = Flag(args, "--yeti");
    request.worm = Flag(args, "--worm");
    request.cityOfGold = Flag(args, "--gold");
    request.castle = Flag(args, "--castle");
    request.market = Flag(args, "--market");
    if (request.level < 1 || request.level > 20) {
        std::fprintf(stderr, "monster: --level takes 1 to 20\n");
        return 2;
    }
    const int nth = std::atoi(Option(args, "--nth", "0").c_str());
    const bool safe = Flag(args, "--safe");
    const bool near = Flag(args, "--near");
    const bool holds = Flag(args, "--px") || Flag(args, "--py");
    int hitAt = -1, hitPoints = 0;
    if (const std::string hit = Option(args, "--hit-at", ""); !hit.empty()) {
        hitAt = std::atoi(hit.c_str());
        const size_t colon = hit.find(':');
        hitPoints = colon == std::string::npos ? 1 : std::atoi(hit.c_str() + colon + 1);
    }
    if (!InScratchRoot()) {
        std::fprintf(stderr, "monster: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    HeadlessGame session;
    Game& g = session.game();
    EntityPlayer* player = boss_fight::BuildLevel(g, request);
    EntityMonster* boss = boss_fight::FindMonster(g, type, nth);
    if (!boss) {
        std::fprintf(stderr, "monster: no %s on level %d seed %u%s%s\n", Name(type).c_str(), request.level,
                     request.seed, request.mothership ? " (mothership)" : "", request.yetiCave ? " (yeti cave)" : "");
        return 1;
    }
    float px = player ? player->x : 0.0f, py = player ? player->y : 0.0f;
    if (holds) {
        px = std::strtof(Option(args, "--px", "0").c_str(), nullptr) + (near ? boss->x : 0.0f);
        py = std::strtof(Option(args, "--py", "0").c_str(), nullptr) + (near ? boss->y : 0.0f);
    }
    const std::vector<int32_t> parts = PartsOf(type);
    std::vector<EntityMonster*> traced;
    for (int32_t part : parts)
        for (int k = 0; EntityMonster* m = boss_fight::FindMonster(g, part, k); ++k) traced.push_back(m);
    std::printf("fight: %s on level %d seed %u, %zu part(s); player %s at (%.2f, %.2f)%s\n", Name(type).c_str(),
                request.level, request.seed, traced.size(), holds ? "held" : "from the entrance", px, py,
                safe ? ", unharmed" : "");
    std::printf("%5s %3s", "step", "sub");
    for (EntityMonster* m : traced)
        std::printf(" | %-12s %7s %7s %3s %6s %4s %3s", Name(m->type).c_str(), "x", "y", "st", "cntA", "anim", "hp");
    std::printf(" | %-15s made\n", "player");
    for (int step = 1; step <= steps; ++step) {
        if (player && !boss_fight::IsAlive(g, player)) player = nullptr;
        if (player) {
            if (holds) {
                player->x = px;
                player->y = py;
                player->velocityX = player->velocityY = 0.0f;
            }
            if (safe) player->vulnerable = 0;
        }
        if (step == hitAt && boss_fight::IsAlive(g, boss)) {
            std::printf("      -- the boss takes %d hit point(s)\n", hitPoints);
            boss->TakeDamage(hitPoints, 0, 0, 0.0f, 0.0f);
        }
        std::map<int32_t, int> before;
        for (int32_t i = 0; i < g.entityList->count; ++i)
            if (const Entity* e = g.entityList->entities[i]) ++before[e->type];
        g.Step();
        if (g.userInterface) g.userInterface->EaseFadeOverlay();
        std::map<int32_t, int> after;
        for (int32_t i = 0; i < g.entityList->count; ++i)
            if (const Entity* e = g.entityList->entities[i]) ++after[e->type];
        std::string made;
        for (const auto& [t, n] : after)
            if (n > before[t] && t != TYPE_RUBBLE) made += Name(t) + (n - before[t] > 1 ? " x" + std::to_string(n - before[t]) : "") + " ";
        std::printf("%5d %3d", step, g.subState);
        for (EntityMonster*& m : traced) {
            if (m && !boss_fight::IsAlive(g, m)) m = nullptr;
            if (!m) {
                std::printf(" | %-12s %7s %7s %3s %6s %4s %3s", "(gone)", "", "", "", "", "", "");
                continue;
            }
            std::printf(" | %-12s %7.2f %7.2f %3d %6d %4d %3d", Name(m->type).c_str(), m->x, m->y, m->aiState,
                        m->counterA, m->animation, m->hitPoints);
        }
        if (player)
            std::printf(" | (%6.2f,%6.2f) %s", player->x, player->y, made.c_str());
        else
            std::printf(" | (gone)          %s", made.c_str());
        std::printf("\n");
    }
    return 0;
}

}  // namespace devtool
