// bot: runs computer players and traces one of them per step: its position,
// mode, pending action and target, the goal cell and the planned path from
// its waypoint, and the input it wrote (stick, buttons, run). With --arena N
// four computer players fight a deathmatch round in arena N through the
// game's own states; with --map FILE a computer player stands on the map's
// 'a' marker (a deathmatch bot, or with --hand a hired hand) and a still
// player on 'b' when the map has one. With --soak four computer players
// fight a whole match through the menus, rounds and results, and the tool
// prints each round's winner, the kills and deaths of every seat, the
// longest time any of them stood in one place, how often a seat stalled (ten
// seconds in one place) and what the think steps took. The soak plays the rules page
// as the game starts it (--wins and --life change those two) over every
// arena in turn, --matches N matches in a row (with --rounds R only until R
// rounds are fought, from arena --from-arena A on; --round-steps N cuts each
// fight short), and says which
// rules it plays; with --cells it draws the steps' frames headless (every
// K-th with --cells-every K) and prints each drawn cell without a use.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/Config.h"
#include "engine/InputManager.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "game/SaveFile.h"
#include "interface/UserInterface.h"
#include "level/Level.h"
#include "platform/Paths.h"
#include "tools/devlib/CellCensusReport.h"
#include "tools/devlib/CensusDrawing.h"
#include "tools/devtool/Commands.h"
#include "tools/devtool/DeathmatchDriver.h"
#include "tools/devtool/HeadlessGame.h"
#include "tools/devtool/MapWorld.h"
#include "tools/devtool/MenuScreens.h"

namespace devtool {
namespace {

// A floor with a ledge, a ladder up to it and a gap; 'a' the bot, 'b' its quarry.
// clang-format off
const std::vector<std::string> kSampleMap = {
    "====================",
    "=..................=",
    "=..........b.......=",
    "=.....#########T...=",
    "=..............H...=",
    "=..............H...=",
    "=a.............H...=",
    "=#######...#########",
    "=#######^^^########=",
    "====================",
};
// clang-format on

const char* ModeName(int32_t mode) {
    static const char* const kNames[] = {"hunt", "fetch", "wander", "follow", "roam", "hold"};
    return mode >= 0 && mode <= BOTMODE_HOLD ? kNames[mode] : "?";
}

const char* ActionName(int32_t action) {
    static const char* const kNames[] = {"attack",     "attack+pick", "pick-up", "place-bomb",
                                         "throw-bomb", "rope",        "drop"};
    return action >= 0 && action <= BOTACTION_DROP_ITEM ? kNames[action] : "-";
}

std::string PathText(const AIBot& bot) {
    std::string text;
    int shown = 0;
    for (const PathCell* c = bot.waypoint; c && shown < kBotGridCells; c = c->next, ++shown) {
        if (shown == 8) {
            text += ">...";
            break;
        }
        if (shown > 0) text += ">";
        text += std::to_string(c->tileX) + "," + std::to_string(c->tileY);
    }
    return text.empty() ? "-" : text;
}

std::string InputText(const PlayerInput& in) {
    std::string text = "stick " + std::to_string(in.stickX) + "," + std::to_string(in.stickY) + " ";
    struct Button {
        int index;
        char name;
    };
    // The bot pad map: whip X, jump A, bomb B, rope Y.
    for (const Button b :
         {Button{BUTTON_X, 'W'}, Button{BUTTON_A, 'J'}, Button{BUTTON_B, 'B'}, Button{BUTTON_Y, 'R'}}) {
        if (!in.down[b.index])
            text += '.';
        else
            text +=
                in.prevDown[b.index] ? static_cast<char>(b.name + ('a' - 'A')) : b.name;  // lower case: held
    }
    text += in.triggerDown[BUTTON_RT - BUTTON_LT] ? " run" : "    ";
    return text;
}

std::string TraceText(int step, const EntityPlayer& p) {
    const AIBot& bot = *p.bot;
    const std::string goal = bot.goalCell
                                 ? std::to_string(bot.goalCell->tileX) + "," +
                                       std::to_string(bot.goalCell->tileY) + (bot.goalReached ? "" : "?")
                                 : "-";
    char line[512];
    std::snprintf(line, sizeof line, "%5d %7.3f %7.3f %3d %-6s %-11s %-8s %s  %s", step, p.x, p.y,
                  p.hitPoints, ModeName(bot.mode), ActionName(bot.pendingAction), goal.c_str(),
                  PathText(bot).c_str(), p.input ? InputText(*p.input).c_str() : "(no input)");
    return line;
}

void TraceLine(int step, const EntityPlayer& p) {
    std::printf("%s\n", TraceText(step, p).c_str());
}

// The traced bot's grid as its last plan left it, top row first: '#' solid,
// 'H' climbable, '^' spikes, '~' water, 'L' lava, 's' spring, 't' beside a
// trunk, '.' open; the cells of the plan drawn as '*', its start 'S' and its
// goal 'G', the owner's cell '@'.
void GridDump(const AIBot& bot, const EntityPlayer& p) {
    int ox = 0, oy = 0;
    bot.InWindow(p.x, p.y, ox, oy);
    std::printf("      grid, columns %d..%d, rows %d (top) .. %d:\n", bot.Cell(0, 0)->tileX,
                bot.Cell(kBotGridColumns - 1, 0)->tileX, bot.Cell(0, kBotGridRows - 1)->tileY,
                bot.Cell(0, 0)->tileY);
    for (int gy = kBotGridRows - 1; gy >= 0; --gy) {
        std::string row = "      ";
        for (int gx = 0; gx < kBotGridColumns; ++gx) {
            const PathCell* c = bot.Cell(gx, gy);
            char ch = '.';
            switch (c->type) {
                case CELL_SOLID:
                    ch = '#';
                    break;
                case CELL_CLIMBABLE:
                    ch = 'H';
                    break;
                case CELL_SPIKES:
                    ch = '^';
                    break;
                case CELL_WATER:
                    ch = '~';
                    break;
                case CELL_LAVA:
                    ch = 'L';
                    break;
                case CELL_SPRING:
                    ch = 's';
                    break;
                case CELL_TRUNK_LEFT:
                case CELL_TRUNK_RIGHT:
                    ch = 't';
                    break;
                default:
                    break;
            }
            if (c->onPath) ch = '*';
            if (c == bot.startCell) ch = 'S';
            if (c == bot.goalCell) ch = 'G';
            if (gx == ox && gy == oy) ch = '@';
            row += ch;
        }
        std::printf("%s\n", row.c_str());
    }
}

// What a computer player was doing at one step, kept for the last two
// seconds of each seat so that a death in lava can be put down to the move
// it had set out on.
struct BotSample {
    bool supported = false;  // on the ground, climbing or hanging
    bool climbing = false;   // on a ladder or rope, or hanging from a ledge
    bool riding = false;     // held by a web
    bool helpless = false;   // stunned, carried or thrown: its controls do nothing
    int hitPoints = 0;
    bool path = false;         // a waypoint with a next cell
    int dx = 0, dy = 0;        // from the waypoint to its next cell, in cells
    bool landingOpen = false;  // nothing to stand on under that next cell
    bool loops = false;        // the path from the waypoint runs round in a loop
};

BotSample SampleOf(const EntityPlayer& p) {
    BotSample s;
    s.supported = p.onGround || p.climbing || p.hanging;
    s.climbing = p.climbing || p.hanging;
    s.riding = p.ridingSpiderWeb != 0;
    s.helpless = p.stunned || p.holder || p.thrown;
    s.hitPoints = p.hitPoints;
    const AIBot& bot = *p.bot;
    const PathCell* w = bot.waypoint;
    if (w && w->next) {
        s.path = true;
        s.dx = w->next->gx - w->gx;
        s.dy = w->next->gy - w->gy;
        const int32_t below = bot.CellTypeAt(w->next, 0, -1);
        const int32_t t = w->next->type;
        s.landingOpen = below != CELL_SOLID && t != CELL_CLIMBABLE && t != CELL_TRUNK_LEFT &&
                        t != CELL_TRUNK_RIGHT && t != CELL_WATER;
    }
    std::set<const PathCell*> seen;
    for (const PathCell* c = w; c; c = c->next) {
        if (seen.count(c)) {
            s.loops = true;
            break;
        }
        seen.insert(c);
    }
    return s;
}

// The move a seat had set out on when it last stood, climbed or hung, in
// words: what a death in lava is counted under.
std::string LavaCause(const std::vector<BotSample>& samples) {
    bool loops = false;
    for (const BotSample& s : samples) loops = loops || s.loops;
    std::string cause;
    auto last = samples.rbegin();
    while (last != samples.rend() && !last->supported) ++last;
    // Knocked out of control on its way down (stunned, carried or thrown),
    // or hurt: a blow's knock sends the body off whatever its stick says.
    bool helpless = false, hurt = false;
    for (auto s = samples.rbegin(); s != samples.rend(); ++s) {
        helpless = helpless || s->helpless;
        if (s + 1 != samples.rend() && (s + 1)->hitPoints > s->hitPoints) hurt = true;
        if (s == last) break;
    }
    if (helpless) {
        cause = "stunned, carried or thrown";
    } else if (hurt) {
        cause = "knocked by a blow";
    } else if (last == samples.rend()) {
        cause = "in the air for the whole two seconds";
    } else if (last->riding) {
        cause = "out of a web";
    } else if (!last->path) {
        cause =
            std::string(last->climbing ? "off a ladder, rope or ledge" : "off the ground") + " with no path";
    } else {
        const int ax = std::abs(last->dx);
        std::string move;
        if (last->dy == 0 && ax <= 1)
            move = "a walk";
        else if (last->dy == 0)
            move = "a gap jump of " + std::to_string(ax);
        else if (last->dy > 0)
            move = "a jump up";
        else if (ax == 0)
            move = "a fall straight down";
        else
            move = "a drop " + std::to_string(ax) + " over and " + std::to_string(-last->dy) + " down";
        cause = move + (last->climbing ? " from a ladder, rope or ledge" : "");
        if (last->landingOpen) cause += " into a cell with nothing under it";
    }
    if (loops) cause += ", its path looping";
    return cause;
}

void Header() {
    std::printf("%5s %7s %7s %3s %-6s %-11s %-8s %s  %s\n", "step", "x", "y", "hp", "mode", "action", "goal",
                "path from the waypoint", "input (W whip J jump B bomb R rope; lower case held)");
}

int RunArenaBots(const Args& args, int steps, uint32_t seed, int traced) {
    if (!InScratchRoot()) {
        std::fprintf(stderr, "bot: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    HeadlessGame session;
    Game& game = *gGame;
    const int index = std::atoi(Option(args, "--arena", "0").c_str());
    // --grid A[-B]: the traced bot's grid after each of those steps.
    const std::string grid = Option(args, "--grid", "");
    const int gridFrom = grid.empty() ? -1 : std::atoi(grid.c_str());
    const size_t dash = grid.find('-');
    const int gridTo = dash == std::string::npos ? gridFrom : std::atoi(grid.c_str() + dash + 1);
    BuildArenaRound(game, index, seed, true);
    game.userInterface->dmLife = std::atoi(Option(args, "--life", "4").c_str());
    std::printf("bot: arena %d, seed %u, %d steps, tracing player %d\n", game.arenaIndex, seed, steps,
                traced);
    Header();
    int lastState = game.state;
    for (int step = 1; step <= steps; ++step) {
        menu_screens::Step();
        if (game.state != lastState) {
            std::printf("%5d state %d -> %d\n", step, lastState, game.state);
            lastState = game.state;
        }
        if (game.state != STATE_DEATHMATCH) continue;
        const EntityPlayer* p = game.players[traced];
        if (!p || !p->bot) continue;
        TraceLine(step, *p);
        if (step >= gridFrom && step <= gridTo) GridDump(*p->bot, *p);
    }
    for (int i = 0; i < kMaxPlayers; ++i) {
        const EntityPlayer* p = game.players[i];
        std::printf("player %d: %s, hp %d, bombs %d, ropes %d, kills credited %.0f\n", i,
                    p ? (p->bot ? "computer" : "human") : "gone", p ? p->hitPoints : 0,
                    game.playerRecords[i].bombs, game.playerRecords[i].ropes,
                    double(game.playerRecords[i].deathmatchScore));
    }
    std::printf("state %d, winner %d\n", game.state, game.deathmatchWinner);
    return 0;
}

int RunMapBot(const Args& args, int steps, uint32_t seed) {
    std::vector<std::string> map;
    if (!MapFromArgs(args, "bot", kSampleMap, map)) return 2;
    const bool hand = Flag(args, "--hand");
    MapWorld world(map, std::atoi(Option(args, "--level", "1").c_str()), true);
    world.LoadAnimations();
    Game* game = world.game;
    if (!game->inputManager) game->inputManager = new InputManager();
    if (std::filesystem::exists("Data/Localization")) game->LoadStrings();
    game->state = hand ? STATE_PLAYING : STATE_DEATHMATCH;
    // A still quarry would be blasted by the idling rule's targets.
    if (game->userInterface) game->userInterface->dmTargets = 0;
    SeedRandom(seed);

    auto spawn = [&](const ascii_level::Marker& at, int index) {
        auto* p = static_cast<EntityPlayer*>(game->CreateEntity(at.x, at.y, TYPE_PLAYER, true));
        PlayerRecord& r = game->playerRecords[index];
        r.playerIndex = index;
        r.health = 4;
        r.bombs = std::atoi(Option(args, "--bombs", "4").c_str());
        r.ropes = std::atoi(Option(args, "--ropes", "4").c_str());
        p->record = &r;
        p->input = &game->inputManager->players[index];
        p->inputManager = game->inputManager;
        game->players[index] = p;
        return p;
    };
    const ascii_level::Marker start = world.StartFrom(args);
    EntityPlayer* body = spawn(start, 0);
    if (world.markers.count('b')) {
        EntityPlayer* quarry = spawn(world.markers.at('b'), 1);
        quarry->input->enabled = 0;  // stands still
    }
    game->playersSpawned = world.markers.count('b') ? 2 : 1;
    body->bot = new AIBot(body);
    body->bot->arena = hand ? 0 : 1;
    body->bot->hiredHand = hand ? 1 : 0;
    auto* input = new PlayerInput();
    input->ClearFlags();
    input->enabled = 1;
    input->padMap = {BUTTON_X, BUTTON_A, BUTTON_B, BUTTON_Y, BUTTON_RT, BUTTON_RB, 0};
    body->bot->ownInput = input;
    body->input = input;
    if (hand && game->players[1]) {
        body->leader = game->players[1];
        game->players[1]->follower = body;
        body->record->playerIndex = -1;
    }
    world.camera.x = body->x;
    world.camera.y = body->y;

    std::printf("bot: %zu x %zu map, %s, seed %u, %d steps, start (%.3f, %.3f)\n", map[0].size(), map.size(),
                hand ? "hired hand" : "deathmatch bot", seed, steps, body->x, body->y);
    Header();
    for (int step = 1; step <= steps; ++step) {
        world.list().PrepareCollisionPass();
        world.list().UpdateAll();
        world.level().RunTilePasses();
        game->rebuildTileBatch = 0;
        if (body->pendingRemoval) {
            std::printf("%5d  the bot's body is removed\n", step);
            world.list().RemoveMarkedAndSort();
            return 0;
        }
        world.list().RemoveMarkedAndSort();
        TraceLine(step, *body);
    }
    return 0;
}

// The computer players' think steps of each fighting step, timed where the
// entity pass makes them.
struct ThinkClock {
    static inline std::chrono::steady_clock::time_point began;
    static inline double total = 0.0, worst = 0.0;  // seconds
    static inline int64_t steps = 0;
    static void Watch(bool starting) {
        const auto now = std::chrono::steady_clock::now();
        if (starting) {
            began = now;
            return;
        }
        if (!gGame || gGame->state != STATE_DEATHMATCH || gGame->subState != SUB_NORMAL) return;
        const double took = std::chrono::duration<double>(now - began).count();
        total += took;
        worst = std::max(worst, took);
        ++steps;
    }
};

int RunSoak(const Args& args, uint32_t seed) {
    if (!InScratchRoot()) {
        std::fprintf(stderr, "bot: no Data/ folder next to the tool or in the working folder\n");
        return 1;
    }
    const std::string winsText = Option(args, "--wins", ""), lifeText = Option(args, "--life", "");
    const int wins = winsText.empty() ? 0 : std::atoi(winsText.c_str());
    const int life = lifeText.empty() ? 0 : std::atoi(lifeText.c_str());
    const int matches = std::atoi(Option(args, "--matches", "1").c_str());
    // --rounds R: matches go on (up to --matches) until R rounds have been fought.
    const int rounds = std::atoi(Option(args, "--rounds", "0").c_str());
    // --from-arena A: the first match starts in arena A (every match goes on
    // from where the last one stopped), so a census of every arena splits.
    const int fromArena = std::atoi(Option(args, "--from-arena", "0").c_str());
    if (fromArena < 0 || fromArena >= kArenaCount) {
        std::fprintf(stderr, "bot: --from-arena takes 0 to %d\n", kArenaCount - 1);
        return 2;
    }
    if ((!winsText.empty() && (wins < 1 || wins > 10)) || (!lifeText.empty() && (life < 1 || life > 10))) {
        std::fprintf(stderr, "bot: --wins and --life take 1 to 10\n");
        return 2;
    }
    if (matches < 1 || matches > 1000) {
        std::fprintf(stderr, "bot: --matches takes 1 to 1000\n");
        return 2;
    }
    // The match's save (what the title reads, what unlocks write) in a
    // scratch folder of its own, never the player's.
    const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("tarvtool-bot-save-" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
    std::filesystem::create_directories(saves, ec);
    SetSaveFolder(saves.string());
    platform::HeadlessBackend backend;
    platform::Install(&backend);
    backend.input.PlugPad(0);
    Config::ResetToBuiltIn();
    Config::language = 0;
    const bool cells = Flag(args, "--cells");
    if (cells) {
        if (!census::OpenDrawing(backend)) {
            std::fprintf(stderr, "bot: cannot draw on the headless device\n");
            platform::Install(nullptr);
            return 1;
        }
        census::SetFrameEvery(std::atoi(Option(args, "--cells-every", "1").c_str()));
    }
    std::unique_ptr<CellCensus> cellCensus;
    if (cells) cellCensus = std::make_unique<CellCensus>();
    gCamera = new Camera();
    gGame = new Game();
    // The start-up load, as the shell's countdown runs it: the tiles, the
    // monsters, the sheets every screen draws and the fonts.
    RunLoadingStage(0);
    RunLoadingStage(2);
    gGame->fixedBuildSeed = seed;
    SeedRandom(seed);
    EntityList::thinkStepWatch = ThinkClock::Watch;

    dm_drive::BotMatchLog log;
    int match = 0;
    log.onStuck = [&log, &match](int seat) {
        std::printf(
            "seat %d stands still for 10 s in match %d, round %d of the soak (arena %d, sub-state %d, last "
            "one standing for"
            " %d steps):\n",
            seat, match + 1, log.rounds + 1, gGame->arenaIndex, gGame->subState, gGame->lastManStandingTimer);
        Header();
        if (const EntityPlayer* p = gGame->players[seat]; p && p->bot) {
            TraceLine(log.steps, *p);
            if (const Entity* t = p->bot->target)
                std::printf("      its target: kind %d type %d at (%.3f, %.3f)\n", t->kind, t->type, t->x,
                            t->y);
        }
        for (int i = 0; i < kMaxPlayers; ++i)
            if (const EntityPlayer* q = gGame->players[i])
                std::printf("      seat %d at (%.2f, %.2f): hp %d, record health %d\n", i, q->x, q->y,
                            q->hitPoints, gGame->playerRecords[i].health);
    };
    // The last two seconds of every seat, and what each death in lava is put
    // down to; --trace-lava prints those two seconds and the grid as well.
    const bool traceLava = Flag(args, "--trace-lava");
    constexpr size_t kTraceSteps = 120;
    std::vector<std::string> recent[kMaxPlayers];
    std::vector<BotSample> samples[kMaxPlayers];
    std::map<std::string, int> lavaCauses;
    // Every round ends with at most one player left: the seats that are out
    // when the winner is named, against the deaths seen in the fight.
    int roundDeaths = 0, unseenOuts = 0;
    bool roundChecked = false;
    bool seated[kMaxPlayers] = {};
    // --round-steps N: a round's fight is cut after N steps, every seat but the
    // first one standing falling at once (a census of every arena wants a
    // short look at each, not the whole fight).
    const int roundSteps = std::atoi(Option(args, "--round-steps", "0").c_str());
    int fightSteps = 0;
    log.eachStep = [&recent, &samples, &log, traceLava, &roundDeaths, &unseenOuts, &roundChecked, &seated,
                    roundSteps, &fightSteps] {
        if (gGame->state == STATE_DEATHMATCH && gGame->subState == SUB_DM_COUNTDOWN) {
            roundDeaths = 0;
            roundChecked = false;
            fightSteps = 0;
            for (int i = 0; i < kMaxPlayers; ++i) seated[i] = gGame->players[i] != nullptr;
        }
        if (roundSteps > 0 && gGame->state == STATE_DEATHMATCH && gGame->subState == SUB_NORMAL &&
            ++fightSteps == roundSteps) {
            bool standing = false;
            for (EntityPlayer* q : gGame->players) {
                if (!q || q->hitPoints <= 0) continue;
                if (standing) q->hitPoints = 0;
                standing = true;
            }
        }
        if (gGame->state == STATE_DEATHMATCH && gGame->subState == SUB_LEAVE && !roundChecked) {
            roundChecked = true;
            int out = 0;
            for (int i = 0; i < kMaxPlayers; ++i) {
                const EntityPlayer* q = gGame->players[i];
                out += seated[i] && (!q || q->hitPoints <= 0) ? 1 : 0;
            }
            if (out > roundDeaths) {
                unseenOuts += out - roundDeaths;
                std::printf("round %d (arena %d): %d seats out, %d deaths seen in the fight:", log.rounds + 1,
                            gGame->arenaIndex, out, roundDeaths);
                for (int i = 0; i < kMaxPlayers; ++i) {
                    const EntityPlayer* q = gGame->players[i];
                    std::printf(" seat %d %s", i, !q ? "gone" : q->hitPoints <= 0 ? "dead" : "alive");
                }
                std::printf("\n");
            }
        }
        if (gGame->state != STATE_DEATHMATCH || gGame->subState != SUB_NORMAL) return;
        for (int i = 0; i < kMaxPlayers; ++i) {
            const EntityPlayer* q = gGame->players[i];
            if (!q || !q->bot || q->hitPoints <= 0) continue;
            if (samples[i].size() == kTraceSteps) samples[i].erase(samples[i].begin());
            samples[i].push_back(SampleOf(*q));
            if (!traceLava) continue;
            if (recent[i].size() == kTraceSteps) recent[i].erase(recent[i].begin());
            recent[i].push_back(TraceText(log.steps, *q));
        }
    };
    log.onDeath = [&recent, &samples, &lavaCauses, &match, &log, traceLava, &roundDeaths](int seat,
                                                                                          bool lava) {
        ++roundDeaths;
        if (lava) {
            std::string cause = LavaCause(samples[seat]);
            if (const EntityPlayer* q = gGame->players[seat]; q && dm_drive::KillerOf(*q, seat) >= 0)
                cause += ", another player's blow, throw or blast on it";
            ++lavaCauses[cause];
            if (traceLava) {
                std::printf("seat %d dies in lava in match %d, round %d of the soak (arena %d), after %s:\n",
                            seat, match + 1, log.rounds + 1, gGame->arenaIndex, cause.c_str());
                Header();
                for (const std::string& line : recent[seat]) std::printf("%s\n", line.c_str());
                if (const EntityPlayer* q = gGame->players[seat]; q && q->bot) {
                    TraceLine(log.steps, *q);
                    GridDump(*q->bot, *q);
                }
            }
        }
        recent[seat].clear();
        samples[seat].clear();
    };
    // The rules the page starts with, but for what the options change; the
    // arenas 0 to 71 in turn, the next match going on where the last ended.
    dm_drive::MatchRules rules = dm_drive::RulesOnThePage();
    if (wins) rules.wins = wins;
    if (life) rules.life = life;
    bool played = menu_screens::EnterTitle(true) && menu_screens::TitleToMainMenu(backend.input);
    // Every arena open, as after a game played through (the deathmatch menu
    // reads the locks from the save as it opens).
    gGame->saveData.deepestLevel = 20;
    gGame->saveData.wormVisited = gGame->saveData.mothershipVisited = 1;
    for (int32_t& killed : gGame->saveData.bossesKilled) killed = 1;
    bool rulesShown = false;
    int wonBy[kMaxPlayers] = {};
    for (; played && match < matches && (rounds <= 0 || match == 0 || log.rounds < rounds); ++match) {
        std::vector<int> arenas;
        for (int i = 0; i < kArenaCount; ++i) arenas.push_back((fromArena + log.rounds + i) % kArenaCount);
        const int roundsBefore = log.rounds;
        // Each match builds its arenas from a seed of its own, so an arena
        // met again in a later match is a new round.
        gGame->fixedBuildSeed = seed + static_cast<uint32_t>(match);
        played = dm_drive::PlayComputerMatch(backend.input, rules, arenas, 60 * 60 * 5, log);
        if (!rulesShown) {
            std::printf("bot: soak of %d match%s, seed %u, rules: %s\n", matches, matches == 1 ? "" : "es",
                        seed, dm_drive::RulesText().c_str());
            rulesShown = true;
        }
        for (int r = roundsBefore; r < log.rounds; ++r)
            std::printf("match %d round %d: arena %d, winner %d, %d crates dropped\n", match + 1,
                        r - roundsBefore + 1, log.arenas[r], log.winners[r], log.crates[r]);
        if (played)
            for (int p = 0; p < kMaxPlayers; ++p)
                if (gGame->playerRecords[p].deathmatchScore >= static_cast<float>(rules.wins)) ++wonBy[p];
    }
    for (int p = 0; p < kMaxPlayers; ++p)
        std::printf("seat %d: %d kills, %d deaths (%d in lava), %d matches won, stood still at most %.2f s\n",
                    p, log.kills[p], log.deaths[p], log.lavaDeaths[p], wonBy[p], log.longestStill[p] / 60.0);
    const int deaths = log.Deaths(), lava = log.LavaDeaths();
    std::printf("%d rounds in %d arenas, %d deaths, %d in lava (%.1f %%)", log.rounds,
                static_cast<int>(std::set<int>(log.arenas.begin(), log.arenas.end()).size()), deaths, lava,
                deaths ? 100.0 * lava / deaths : 0.0);
    if (!log.lavaDeathsByArena.empty()) {
        std::printf(": arena");
        for (const auto& [arena, count] : log.lavaDeathsByArena) std::printf(" %d x%d", arena, count);
    }
    if (!lavaCauses.empty()) {
        std::printf(
            "\ndeaths in lava by the move the computer player had set out on when it last stood, climbed or "
            "hung:");
        std::vector<std::pair<int, std::string>> byCount;
        for (const auto& [cause, count] : lavaCauses) byCount.emplace_back(-count, cause);
        std::sort(byCount.begin(), byCount.end());
        for (const auto& [count, cause] : byCount) std::printf("\n  %3d  %s", -count, cause.c_str());
    }
    int crates = 0;
    for (int c : log.crates) crates += c;
    std::printf("\n%d crates dropped, the first at %.1f s of the run clock\n", crates,
                log.earliestCrateSeconds);
    std::printf("%d seats out of their rounds without a death seen in the fight\n", unseenOuts);
    std::printf(
        "%d deaths no other player caused (their own blasts, traps, falls), %d steps of fighting (%.1f "
        "s)%s\n",
        log.unclaimedDeaths, log.steps, log.steps / 60.0, played ? "" : "; the match did not run to its end");
    std::printf("%d stalls (a seat standing within a tile of one spot for %d s)\n", log.stalls,
                dm_drive::BotMatchLog::kStuckSteps / 60);
    EntityList::thinkStepWatch = nullptr;
    if (ThinkClock::steps > 0)
        std::printf(
            "think steps of the computer players: %.1f us a step of fighting on average, %.1f us at worst, "
            "over %lld steps\n",
            ThinkClock::total / static_cast<double>(ThinkClock::steps) * 1e6, ThinkClock::worst * 1e6,
            static_cast<long long>(ThinkClock::steps));
    if (cellCensus) census::Print(*cellCensus);
    delete gGame;
    gGame = nullptr;
    delete gCamera;
    gCamera = nullptr;
    cellCensus.reset();
    if (cells) census::CloseDrawing();
    platform::Install(nullptr);
    SetSaveFolder("");
    std::filesystem::remove_all(saves, ec);
    return played ? 0 : 1;
}

}  // namespace

int RunBot(const Args& args) {
    const int steps = std::atoi(Option(args, "--steps", "300").c_str());
    const auto seed = static_cast<uint32_t>(std::strtoul(Option(args, "--seed", "1").c_str(), nullptr, 10));
    if (steps < 0) {
        std::fprintf(stderr, "bot: --steps must not be negative\n");
        return 2;
    }
    if (Flag(args, "--soak")) return RunSoak(args, seed);
    if (!Option(args, "--arena", "").empty()) {
        const int traced = std::atoi(Option(args, "--player", "0").c_str());
        if (traced < 0 || traced >= kMaxPlayers) {
            std::fprintf(stderr, "bot: --player must be 0..3\n");
            return 2;
        }
        const int arena = std::atoi(Option(args, "--arena", "0").c_str());
        if (arena < 0 || arena >= kArenaCount) {
            std::fprintf(stderr, "bot: --arena must be 0..%d\n", kArenaCount - 1);
            return 2;
        }
        return RunArenaBots(args, steps, seed, traced);
    }
    return RunMapBot(args, steps, seed);
}

}  // namespace devtool
