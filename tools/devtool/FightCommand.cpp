// monster --fight: a boss fight on its real level. The level is generated from
// the seed with the game's own generator (with the special-level flags asked
// for), the player spawns at the entrance, and the whole game steps: the
// entity pass, the camera, the tile passes. Each step prints the boss (the
// first monster of --type, or the nth with --nth) and the other parts of the
// same boss, the player, the sub-state and what the step made. --px/--py hold
// the player at a point (relative to the boss with --near; a point in solid
// ground, where the game crushes him on the first step, is reported and the
// run stops), --safe keeps him unharmed by blows, --hit-at STEP:N deals N hit points to the boss at that step
// and lists what the hit made (a killing hit's remains, drops and gore). The last line gives each part's hit
// points at the start and at the end (Olmec, who has none to lose, whether it went down into the lava and
// opened the door).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "game/CollisionQueries.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "tools/devtool/BossFightDriver.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/HeadlessGame.h"

namespace devtool {
namespace {

// Whether the player's body, set at (x, y), overlaps solid ground (the tiles
// and the blocks that collide like tiles) as the crush rule sees it: its box
// shrunk to nine tenths, platforms left out.
bool InSolidGround(EntityPlayer& player, float x, float y) {
    const float oldX = player.x, oldY = player.y;
    const float up = player.hitboxUp, down = player.hitboxDown, half = player.hitboxHalfWidth;
    player.x = x;
    player.y = y;
    player.hitboxUp *= 0.9f;
    player.hitboxDown *= 0.9f;
    player.hitboxHalfWidth *= 0.9f;
    const bool solid = FindSolidOverlapNoPlatforms(player, 0.0f, 0.0f) != nullptr;
    player.hitboxUp = up;
    player.hitboxDown = down;
    player.hitboxHalfWidth = half;
    player.x = oldX;
    player.y = oldY;
    return solid;
}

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
        case TYPE_OLMEC:
            return {TYPE_OLMEC};
        default:
            return {type};
    }
}

// The nth active entity of that type still in the world (a monster, or Olmec,
// who is an item), or null.
EntityActive* FindBoss(const Game& g, int32_t type, int nth) {
    if (!g.entityList) return nullptr;
    const EntityList& list = *g.entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (!e || e->type != type || e->pendingRemoval) continue;
        if (e->kind != KIND_MONSTER && e->kind != KIND_ITEM) continue;
        if (nth-- == 0) return static_cast<EntityActive*>(e);
    }
    return nullptr;
}

std::map<int32_t, int> CountTypes(const Game& g) {
    std::map<int32_t, int> counts;
    for (int32_t i = 0; i < g.entityList->count; ++i)
        if (const Entity* e = g.entityList->entities[i]) ++counts[e->type];
    return counts;
}

std::string Name(int32_t type) {
    const CatalogueEntry* e = FindCatalogueEntry(type);
    std::string name = e ? e->name : std::to_string(type);
    return name.rfind("TYPE_", 0) == 0 ? name.substr(5) : name;
}

// What moves within three tiles of the part, with its speed and whether it is
// stunned: read before a step, shown when that step hurt the part.
std::string Around(const Game& g, const EntityActive& part) {
    std::string near;
    for (int32_t i = 0; i < g.entityList->count; ++i) {
        const Entity* e = g.entityList->entities[i];
        if (!e || e == &part || e->pendingRemoval || e->kind < KIND_ACTIVE || e->kind == KIND_BACKGROUND)
            continue;
        if (std::fabs(e->x - part.x) > 3.0f || std::fabs(e->y - part.y) > 3.0f) continue;
        const auto* a = static_cast<const EntityActive*>(e);
        char text[128];
        const std::string credit =
            a->creditedPlayer >= 0 ? " player " + std::to_string(a->creditedPlayer) : "";
        std::snprintf(text, sizeof text, " %s(%.2f,%.2f v %.2f,%.2f%s%s)", Name(e->type).c_str(),
                      a->x - part.x, a->y - part.y, a->velocityX, a->velocityY, a->stunned ? " stunned" : "",
                      credit.c_str());
        near += text;
    }
    return near.empty() ? " nothing" : near;
}

// What stands in the world now that did not before, by type.
std::string Made(const std::map<int32_t, int>& before, const std::map<int32_t, int>& after, bool withRubble) {
    std::string made;
    for (const auto& [t, n] : after) {
        const auto was = before.find(t);
        const int more = n - (was == before.end() ? 0 : was->second);
        if (more > 0 && (withRubble || t != TYPE_RUBBLE))
            made += Name(t) + (more > 1 ? " x" + std::to_string(more) : "") + " ";
    }
    return made;
}

}  // namespace

int RunFight(const Args& args, int32_t type, int steps) {
    levelgen::LevelRequest request;
    // Olmec is met on level 16, the other bosses' parts on level 20 unless told.
    request.level = std::atoi(Option(args, "--level", type == TYPE_OLMEC ? "16" : "20").c_str());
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
    EntityActive* boss = FindBoss(g, type, nth);
    if (!boss) {
        std::fprintf(stderr, "monster: no %s on level %d seed %u%s%s\n", Name(type).c_str(), request.level,
                     request.seed, request.mothership ? " (mothership)" : "",
                     request.yetiCave ? " (yeti cave)" : "");
        return 1;
    }
    float px = player ? player->x : 0.0f, py = player ? player->y : 0.0f;
    if (holds) {
        px = std::strtof(Option(args, "--px", "0").c_str(), nullptr) + (near ? boss->x : 0.0f);
        py = std::strtof(Option(args, "--py", "0").c_str(), nullptr) + (near ? boss->y : 0.0f);
    }
    // Where the body is clear of the ground from the held point up, should
    // the game crush him there.
    float openAbove = py;
    if (holds && player) {
        if (g.entityList) g.entityList->BuildTileLikeBuckets();
        while (openAbove < py + 20.0f && InSolidGround(*player, px, openAbove)) openAbove += 0.5f;
    }
    const std::vector<int32_t> parts = PartsOf(type);
    std::vector<EntityActive*> traced;
    for (int32_t part : parts)
        for (int k = 0; EntityActive* m = FindBoss(g, part, k); ++k) traced.push_back(m);
    struct Start {
        int32_t type, hitPoints;
    };
    std::vector<Start> starts;
    for (const EntityActive* m : traced) starts.push_back({m->type, m->hitPoints});
    std::vector<int32_t> ends, lowest;
    for (const Start& start : starts) ends.push_back(start.hitPoints), lowest.push_back(start.hitPoints);
    std::printf("fight: %s on level %d seed %u, %zu part(s); player %s at (%.2f, %.2f)%s\n",
                Name(type).c_str(), request.level, request.seed, traced.size(),
                holds ? "held" : "from the entrance", px, py, safe ? ", unharmed" : "");
    std::printf("%5s %3s", "step", "sub");
    for (EntityActive* m : traced)
        std::printf(" | %-12s %7s %7s %3s %6s %4s %3s", Name(m->type).c_str(), "x", "y", "st", "cntA", "anim",
                    "hp");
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
        std::map<int32_t, int> before = CountTypes(g);
        if (step == hitAt && type == TYPE_OLMEC) {
            std::printf("      -- Olmec cannot be hurt: no hit dealt; it is beaten only down in the lava\n");
        } else if (step == hitAt && boss_fight::IsAlive(g, boss)) {
            const bool killed = boss->TakeDamage(hitPoints, 0, 0, 0.0f, 0.0f);
            const std::string hitMade = Made(before, CountTypes(g), true);
            std::printf("      -- the boss takes %d hit point(s)%s; the hit made: %s\n", hitPoints,
                        killed ? " and dies" : "", hitMade.empty() ? "nothing" : hitMade.c_str());
            before = CountTypes(g);
        }
        std::vector<std::string> around;
        std::vector<float> wasX, wasY;
        for (EntityActive* m : traced) {
            around.push_back(m ? Around(g, *m) : "");
            wasX.push_back(m ? m->x : 0.0f);
            wasY.push_back(m ? m->y : 0.0f);
        }
        const bool downBefore =
            type == TYPE_OLMEC && boss->kind == KIND_ITEM && static_cast<const EntityItem*>(boss)->value == 1;
        const bool heldAlive = holds && player && boss_fight::IsAlive(g, player);
        g.Step();
        if (g.userInterface) g.userInterface->EaseFadeOverlay();
        if (heldAlive && step == 1 && !boss_fight::IsAlive(g, player)) {
            // The game crushes a body set in rock, vulnerable or not: the
            // point is no place to hold him, whatever --safe says.
            std::fprintf(
                stderr,
                "monster: the player held at (%.2f, %.2f) was crushed on the first step: the point lies "
                "in solid ground (open from (%.2f, %.2f) up)\n",
                px, py, px, openAbove);
            return 2;
        }
        if (type == TYPE_OLMEC && !downBefore && boss->kind == KIND_ITEM &&
            static_cast<const EntityItem*>(boss)->value == 1) {
            // Its beating: what the step it went down in the lava made.
            const std::string downMade = Made(before, CountTypes(g), true);
            const EntityFloor* door =
                g.level ? AsFloorTile(g.level->GetTileAt(g.level->exitX, g.level->exitY)) : nullptr;
            std::printf(
                "      -- Olmec goes down into the lava at (%.2f, %.2f); the exit door %s; the step made: "
                "%s\n",
                boss->x, boss->y, door && door->doorOpen ? "opens" : "stays shut",
                downMade.empty() ? "nothing" : downMade.c_str());
        }
        for (size_t k = 0; k < traced.size(); ++k) {
            EntityActive* m = traced[k];
            if (!m) continue;
            const bool gone = !boss_fight::IsAlive(g, m);
            if (!gone && m->hitPoints >= ends[k]) continue;
            std::printf("      -- %s %s at (%.2f, %.2f); near it before the step:%s\n",
                        Name(starts[k].type).c_str(),
                        gone ? "dies" : ("falls to " + std::to_string(m->hitPoints) + " hit points").c_str(),
                        wasX[k], wasY[k], around[k].c_str());
        }
        const std::string made = Made(before, CountTypes(g), false);
        std::printf("%5d %3d", step, g.subState);
        for (size_t k = 0; k < traced.size(); ++k) {
            EntityActive*& m = traced[k];
            if (m && !boss_fight::IsAlive(g, m)) m = nullptr;
            if (!m) {
                std::printf(" | %-12s %7s %7s %3s %6s %4s %3s", "(gone)", "", "", "", "", "", "");
                continue;
            }
            ends[k] = m->hitPoints;
            lowest[k] = std::min(lowest[k], m->hitPoints);
            std::printf(" | %-12s %7.2f %7.2f %3d %6d %4d %3d", Name(m->type).c_str(), m->x, m->y, m->aiState,
                        m->counterA, m->animation, m->hitPoints);
        }
        if (player)
            std::printf(" | (%6.2f,%6.2f) %s", player->x, player->y, made.c_str());
        else
            std::printf(" | (gone)          %s", made.c_str());
        std::printf("\n");
    }
    // The closing tally: each part's hit points from the first step to the last.
    int lost = 0;
    std::printf("fight: hit points after %d steps:", steps);
    for (size_t k = 0; k < traced.size(); ++k) {
        const bool gone = traced[k] == nullptr;
        if (gone || lowest[k] < starts[k].hitPoints) ++lost;
        std::printf(" %s %d->%d", Name(starts[k].type).c_str(), starts[k].hitPoints, gone ? 0 : ends[k]);
        if (gone)
            std::printf(" (dead)");
        else if (lowest[k] < ends[k])
            std::printf(" (down to %d)", lowest[k]);
    }
    if (type == TYPE_OLMEC) {
        const EntityActive* olmec = traced.empty() ? nullptr : traced[0];
        const bool beaten =
            olmec && olmec->kind == KIND_ITEM && static_cast<const EntityItem*>(olmec)->value == 1;
        const EntityFloor* door =
            g.level ? AsFloorTile(g.level->GetTileAt(g.level->exitX, g.level->exitY)) : nullptr;
        if (beaten) ++lost;
        std::printf("; %s, the exit door %s", beaten ? "down in the lava" : "not in the lava",
                    door && door->doorOpen ? "open" : "shut");
    }
    std::printf("; %d part(s) hurt\n", lost);
    return 0;
}

}  // namespace devtool
