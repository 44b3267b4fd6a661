// item: builds a level from an ASCII map (tools/devlib/AsciiMap.h has the legend),
// drops an item of a type in through the entity factory, optionally has a
// player hold and use or throw it, breaks or opens it at a given step, and runs
// the whole entity pass for N steps, printing the item's position, stage,
// ticks and value per step and what really happened on the way (the sounds
// the mixer played, the emitters started, the entities made and gone, tiles
// broken, shakes, music, messages), then the entities left and the map. For the
// traps a stepped player can walk the map (--player, at its 'p' marker, with
// --script controls) and --stage and --counter-a set the trap's state; a tiki
// spike gets its trap block in the drop cell.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devlib/PlayerScript.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/MapWorld.h"
#include "tools/devtool/WorldWatch.h"

namespace devtool {
namespace {

// A room with a ledge; 'a' is the drop point (and where a holder stands).
// clang-format off
const std::vector<std::string> kItemMap = {
    "================",
    "=..............=",
    "=..............=",
    "=..............=",
    "=..............=",
    "=......####....=",
    "=..............=",
    "=..............=",
    "=......a.......=",
    "=#............#=",
    "================",
};
// clang-format on

std::string TypeName(int32_t type) {
    const CatalogueEntry* entry = FindCatalogueEntry(type);
    return entry ? entry->name : std::to_string(type);
}

bool Listed(const EntityList& list, const Entity* e) {
    for (int32_t i = 0; i < list.count; ++i)
        if (list.entities[i] == e) return true;
    return false;
}

}  // namespace

int RunItem(const Args& args) {
    const std::string typeText = Option(args, "--type", "");
    if (typeText.empty()) {
        std::fprintf(stderr, "item: --type N is required (an item type such as 107 for the bomb)\n");
        return 2;
    }
    const int32_t type = TypeFromText(typeText);
    if (type < 0) {
        std::fprintf(stderr, "item: no type is called %s\n", typeText.c_str());
        return 2;
    }
    std::vector<std::string> map;
    if (!MapFromArgs(args, "item", kItemMap, map)) return 2;
    const int steps = std::atoi(Option(args, "--steps", "60").c_str());
    if (steps < 0 || steps > 100000) {
        std::fprintf(stderr, "item: --steps 0..100000\n");
        return 2;
    }
    const std::string action = Option(args, "--action", "none");
    if (action != "none" && action != "use" && action != "throw" && action != "break" && action != "open") {
        std::fprintf(stderr, "item: --action none|use|throw|break|open\n");
        return 2;
    }
    const int actionStep = std::atoi(Option(args, "--at", "1").c_str());
    // The prize wheel is used where it stands (a bought spin); other items in a holder's hands.
    const bool held =
        Flag(args, "--held") || (action == "use" && type != TYPE_PRIZE_WHEEL) || action == "throw";
    const int32_t levelNumber = std::atoi(Option(args, "--level", "1").c_str());
    SeedRandom(static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10)));

    // Sounds play on the silent headless mixer, so looping voices keep playing
    // as they would in the game (the bank comes from ./Data/Sounds when present).
    MapWorld world(map, levelNumber, true);
    Game* game = world.game;
    Level& level = world.level();
    EntityList& list = world.list();
    Camera& camera = world.camera;
    if (Flag(args, "--deathmatch")) game->state = STATE_DEATHMATCH;
    if (game->userInterface) game->userInterface->BuildJournal();  // the trap pages a run marks
    game->irisRadius = kIrisOpen;
    const ascii_level::Marker at = world.StartFrom(args);
    const float x = at.x, y = at.y;
    camera.x = x;
    camera.y = y;

    // An item takes its animations from the table when it is made: a walker's
    // table is loaded first, or a machete held by the walker never swings.
    const bool walks = Flag(args, "--player") || !Option(args, "--script", "").empty();
    if (walks) world.LoadAnimations();
    Entity* made = game->CreateEntity(x, y, type, true);
    if (!made || made->kind != KIND_ITEM) {
        std::fprintf(stderr, "item: type %d is no item the factory makes\n", type);
        if (made && !Listed(list, made)) delete made;
        return 2;
    }
    auto* item = static_cast<EntityItem*>(made);
    item->velocityX = std::strtof(Option(args, "--vx", std::to_string(item->velocityX)).c_str(), nullptr);
    item->velocityY = std::strtof(Option(args, "--vy", std::to_string(item->velocityY)).c_str(), nullptr);
    if (Flag(args, "--sticky")) item->isSticky = 1;
    item->value = std::atoi(Option(args, "--value", std::to_string(item->value)).c_str());
    item->stage = std::atoi(Option(args, "--stage", std::to_string(item->stage)).c_str());
    item->counterA = std::atoi(Option(args, "--counter-a", std::to_string(item->counterA)).c_str());
    if (type == TYPE_TIKI_SPIKE && !level.GetTileAt(x, y)) {
        // A spike lives only while linked to its trap block: the block goes where it was dropped.
        const int column = static_cast<int>(x), row = kGridRows - static_cast<int>(y);
        if (EntityFloor* block = AsFloorTile(game->CreateEntity(x, y, TYPE_TIKITRAP, false))) {
            block->firstUpdate = 0;
            level.PlaceTile(row * kGridColumns + column, block);
            block->linkedEntity = item;
            item->linkedEntity = block;
        }
    }

    // A player who walks the map as in play, for the traps that answer one.
    std::vector<PlayerScriptStep> script;
    EntityPlayer* walker = nullptr;
    if (walks) {
        std::string error;
        if (!ParsePlayerScript(Option(args, "--script", "."), script, error)) {
            std::fprintf(stderr, "item: --script: %s\n", error.c_str());
            return 2;
        }
        if (!game->inputManager) game->inputManager = new InputManager();
        const ascii_level::Marker p =
            world.markers.count('p') ? world.markers.at('p') : ascii_level::Marker{x + 3.0f, y};
        walker = static_cast<EntityPlayer*>(game->CreateEntity(p.x, p.y, TYPE_PLAYER, true));
        PlayerRecord& r = game->playerRecords[0];
        r.playerIndex = 0;
        r.health = 4;
        walker->record = &r;
        walker->hitPoints = r.health;
        walker->input = &game->inputManager->players[0];
        walker->input->enabled = 1;
        walker->inputManager = game->inputManager;
        game->players[0] = walker;
        game->joinedPlayers = 1;
    }

    PlayerInput input;
    input.stickX = std::atoi(Option(args, "--stick-x", "0").c_str());
    input.stickY = std::atoi(Option(args, "--stick-y", "0").c_str());
    EntityPlayer* player = nullptr;
    if (held) {
        player = new EntityPlayer(x, y);
        player->type = TYPE_PLAYER;
        player->record = &game->playerRecords[0];
        player->input = &input;
        player->hitPoints = 4;
        player->onGround = 1;
        player->ducking = Flag(args, "--duck") ? 1 : 0;
        player->facingLeft = Flag(args, "--left") ? 1 : 0;
        // The body stays put: only the item's code runs on it.
        player->physicsEnabled = 0;
        player->touchesOthers = 0;
        list.Add(player);
        player->heldItem = item;
        item->holder = player;
    }

    std::printf("item: %zu x %zu map, level %d, type %d (%s) at (%.3f, %.3f)%s, action %s at step %d\n",
                map[0].size(), map.size(), levelNumber, type, TypeName(type).c_str(), x, y,
                held ? " held" : "", action.c_str(), actionStep);
    std::printf("%5s %9s %9s %8s %8s %6s %6s %6s %5s %6s %7s %5s  %s\n", "step", "x", "y", "vx", "vy",
                "stage", "ticks", "value", "frame", "cA", "angle", "list", "events");
    WorldWatch watch;  // what the real systems did, step by step
    watch.Reset(*game);
    bool gone = false;
    for (int step = 1; step <= steps; ++step) {
        if (!gone && step == actionStep) {
            if (action == "use") {
                item->Use();
            } else if (action == "throw") {
                item->Throw(false);
            } else if (action == "open") {
                item->openable = 1;
                item->OpenContainer();
            } else if (action == "break") {
                item->isFragile = 1;
                item->pendingRemoval = 1;
            }
        }
        if (walker && !script.empty()) {
            const PlayerScriptStep& controls =
                script[std::min(static_cast<size_t>(step - 1), script.size() - 1)];
            ApplyPlayerScriptStep(controls, *game->inputManager, game->inputManager->players[0]);
        }
        list.PrepareCollisionPass();
        list.UpdateAll();
        level.RunTilePasses();
        // The trace reads the item before the removal deletes it; once it is
        // gone the world runs on, to show what it left (a rope's pieces unrolling).
        char state[128] = "  (gone)";
        const bool marked = !gone && item->pendingRemoval;
        if (!gone) {
            const int32_t frame = item->animFrame >= 0 ? item->animFrame : item->frame;
            std::snprintf(state, sizeof state, "%9.4f %9.4f %8.4f %8.4f %6d %6d %6d %5d %6d %7.3f", item->x,
                          item->y, item->velocityX, item->velocityY, item->stage, item->ticks, item->value,
                          frame, item->counterA, item->angle);
        }
        list.RemoveMarkedAndSort();
        game->rebuildTileBatch = 0;
        const std::string events = watch.Since(*game);
        // The walking player is shown after the entity count, keeping the item's columns.
        char who[64] = "";
        if (walker && game->players[0] == walker)
            std::snprintf(who, sizeof who, "player %.2f,%.2f hp %d  ", walker->x, walker->y,
                          walker->hitPoints);
        std::printf("%5d %-73s %5d  %s%s%s\n", step, state, list.count, who, marked ? "[removed] " : "",
                    events.c_str());
        gone = gone || marked;
    }
    std::map<std::string, int> left;
    for (int32_t i = 0; i < list.count; ++i)
        if (list.entities[i]) ++left[TypeName(list.entities[i]->type)];
    if (walker) std::printf("player: cause of death %d\n", game->deathCause);
    std::printf("entities left:");
    for (const auto& [name, n] : left) std::printf(" %s x%d", name.c_str(), n);
    std::printf("\nmap after the run:\n");
    for (const std::string& row :
         ascii_level::Render(level, 1, 1, static_cast<int>(map[0].size()), static_cast<int>(map.size())))
        std::printf("  %s\n", row.c_str());

    return 0;
}

}  // namespace devtool
