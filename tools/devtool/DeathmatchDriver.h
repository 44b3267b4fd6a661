// Drives a deathmatch through the game's real states with scripted pads: from
// the standing main menu into the arena choice, an arena and the rules, the
// character selection with up to four pads, a round fought to its end (the
// winner's bomb takes the others, who wait beside it), the results and on to
// the next round, another arena or the main menu; or a match of four
// computer players, with a log of their kills and of how long each stood in
// one place; or the way to one deathmatch screen for a picture of it. Shared
// by tarvtool arena --screen, tarvtool bot --soak and the tests, so all of
// them play the same match. Built on the menu screens' driver: the caller
// installs a backend whose input is the scripted source and builds the Game.
#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/ParticleSystem.h"
#include "engine/TextRenderer.h"
#include "game/EntityList.h"
#include "level/ArenaGroup.h"
#include "level/Level.h"
#include "tools/devtool/MenuScreens.h"

namespace dm_drive {

namespace ms = menu_screens;

// One step as the main loop runs it at 60 frames a second: the frame's
// clocks first (the run clock, which a round's crate drop waits on), then the
// fixed step and its undrawn frame.
inline void Step() {
    gGame->AdvanceTimers(kStepSeconds);
    ms::Step();
}

// Steps until done holds; false when it still does not after limit steps.
inline bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
}

using PadSetter = std::function<void(platform::PadState&)>;

// A pad's buttons held for one step, then released for quiet steps.
inline void Tap(platform::ScriptedInput& input, int pad, const PadSetter& set, int quiet = 1) {
    set(input.Pad(pad));
    Step();
    input.Pad(pad) = platform::PadState{};
    for (int i = 0; i < quiet; ++i) Step();
}
inline const PadSetter kA = [](platform::PadState& p) { p.a = true; };
inline const PadSetter kB = [](platform::PadState& p) { p.b = true; };
inline const PadSetter kX = [](platform::PadState& p) { p.x = true; };
inline const PadSetter kRb = [](platform::PadState& p) { p.rightShoulder = true; };
inline const PadSetter kUp = [](platform::PadState& p) { p.dpadUp = true; };
inline const PadSetter kDown = [](platform::PadState& p) { p.dpadDown = true; };
inline const PadSetter kLeft = [](platform::PadState& p) { p.dpadLeft = true; };
inline const PadSetter kRight = [](platform::PadState& p) { p.dpadRight = true; };
// Menus and the rules page take a new move only after ten quiet steps.
constexpr int kMoveQuiet = 11;

inline bool ScreenSettled() {
    const UserInterface& ui = *gGame->userInterface;
    return gCamera->zoom == ui.zoomTarget && ui.fadeOverlay->alpha <= 0.0f;
}

// From the standing main menu: play, deathmatch, and the zoom into the arena choice.
inline bool MainMenuToArenaSelect(platform::ScriptedInput& input) {
    UserInterface& ui = *gGame->userInterface;
    Tap(input, 0, kA);  // play game
    if (!StepUntil([&] { return ui.currentMenu == ui.playMenu && ui.playMenu->alpha >= 1.0f; }, 200))
        return false;
    Tap(input, 0, kDown, kMoveQuiet);
    Tap(input, 0, kA);  // deathmatch
    return StepUntil([] { return gGame->state == STATE_ARENA_SELECT && ScreenSettled(); }, 600);
}

// In the arena choice: the arena's group with the right shoulder, its row,
// and A. Before the first round this opens the rules page; after a round's
// results the next round starts on it.
inline bool ChooseArena(platform::ScriptedInput& input, int index) {
    UserInterface& ui = *gGame->userInterface;
    const int group = index / kArenasPerGroup;
    for (int i = 0; i < kArenaMenuCount && ui.arenaPack != group; ++i) Tap(input, 0, kRb);
    if (ui.arenaPack != group || !ui.currentMenu) return false;
    const int row = index % kArenasPerGroup;
    for (int i = 0; i < kArenasPerGroup && ui.currentMenu->selected != row; ++i)
        Tap(input, 0, ui.currentMenu->selected < row ? kDown : kUp, kMoveQuiet);
    if (ui.currentMenu->selected != row) return false;
    const bool afterResults = gGame->previousState == STATE_DEATHMATCH_RESULTS;
    Tap(input, 0, kA);
    if (!afterResults) return gGame->state == STATE_DEATHMATCH_SETUP;
    return StepUntil([] { return gGame->state == STATE_LOADING; }, 200);
}

// The rules a match is played with, as the rules page holds them.
struct MatchRules {
    int wins = 4, life = 4;
    bool bots = false, ghosts = true, targets = true;
};

// The rules on the page now.
inline MatchRules RulesOnThePage() {
    const UserInterface& ui = *gGame->userInterface;
    return {ui.dmWins, ui.dmLife, ui.dmBots != 0, ui.dmGhosts != 0, ui.dmTargets != 0};
}

// The rules the page holds, in words: what a match driven from it plays.
inline std::string RulesText() {
    const UserInterface& ui = *gGame->userInterface;
    int items = 0;
    for (uint8_t on : ui.deathmatchItems) items += on ? 1 : 0;
    auto onOff = [](int v) { return v ? "on" : "off"; };
    return "first to " + std::to_string(ui.dmWins) + " wins, " + std::to_string(ui.dmLife) + " hearts, " +
           std::to_string(ui.dmBombs) + " bombs, " + std::to_string(ui.dmRopes) +
           " ropes, computer players " + onOff(ui.dmBots) + ", ghosts " + onOff(ui.dmGhosts) + ", targets " +
           onOff(ui.dmTargets) + ", " + std::to_string(items) + " of " +
           std::to_string(kDeathmatchItemToggles) + " items in the crates";
}

// On the rules page: the given rules set with the pad (rounds to win,
// hearts, computer players in the empty seats, ghosts, targets); then A and
// the zoom into the character selection.
inline bool SetRulesAndGoOn(platform::ScriptedInput& input, const MatchRules& rules) {
    UserInterface& ui = *gGame->userInterface;
    auto toRow = [&](int row) {
        for (int i = 0; i < 7 && ui.rulesRow != row; ++i) Tap(input, 0, kDown, kMoveQuiet);
        return ui.rulesRow == row;
    };
    auto toValue = [&](int32_t& field, int value) {
        for (int i = 0; i < 100 && field != value; ++i)
            Tap(input, 0, field > value ? kLeft : kRight, kMoveQuiet);
        return field == value;
    };
    auto toggle = [&](int row, auto& field, bool on) {
        if (!toRow(row)) return false;
        if ((field != 0) != on) Tap(input, 0, kRight, kMoveQuiet);
        return (field != 0) == on;
    };
    if (!toRow(0) || !toValue(ui.dmWins, rules.wins) || !toRow(1) || !toValue(ui.dmLife, rules.life))
        return false;
    if (!toggle(4, ui.dmBots, rules.bots) || !toggle(5, ui.dmGhosts, rules.ghosts) ||
        !toggle(6, ui.dmTargets, rules.targets))
        return false;
    Tap(input, 0, kA);
    return StepUntil([] { return gGame->state == STATE_CHARSELECT && ScreenSettled(); }, 600);
}

// The rules of a quick match: rounds to win, hearts, computer players in the
// empty seats or none, no ghosts or targets.
inline bool SetRulesAndGoOn(platform::ScriptedInput& input, int wins, int life, bool bots = false) {
    return SetRulesAndGoOn(input, MatchRules{wins, life, bots, false, false});
}

// Pads 0..players-1 join, each picks a character of its own (walking on past
// a taken one), and the menu player starts the match.
inline bool JoinAndStart(platform::ScriptedInput& input, int players) {
    UserInterface& ui = *gGame->userInterface;
    for (int p = 1; p < players; ++p) input.PlugPad(p);
    gGame->inputManager->probePads = 1;
    Step();
    for (int p = 0; p < players; ++p) Tap(input, p, kA);
    if (!StepUntil(
            [&] {
                for (int p = 0; p < players; ++p)
                    if (!ui.charSlots[p].joined) return false;
                return true;
            },
            20))
        return false;
    for (int i = 0; i < 40; ++i) Step();  // past the doors' opening
    for (int p = 0; p < players; ++p) {
        for (int tries = 0; tries < 6 && !ui.charSlots[p].ready; ++tries) {
            if (!StepUntil([&] { return ui.charSlots[p].settled != 0; }, 200)) return false;
            Tap(input, p, kA);
            if (StepUntil([&] { return ui.charSlots[p].ready != 0; }, 10)) break;
            Tap(input, p, [](platform::PadState& s) { s.thumbX = 32000; });
        }
        if (!ui.charSlots[p].ready) return false;
    }
    if (!StepUntil([&] { return ui.AllPlayersReady(); }, 300)) return false;
    Tap(input, 0, kA);
    return StepUntil([] { return gGame->state == STATE_LOADING; }, 600);
}

// From the character selection (the rules set with computer players): the
// four seats go to computer players and the match starts as the selection's
// own start hands over to the loader. The selection itself needs a human to
// press start, so the hand-over is made here.
inline bool SeatComputerPlayersAndStart() {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    if (game.state != STATE_CHARSELECT || !ui.dmBots) return false;
    for (int n = 0; n < kMaxPlayers; ++n) {
        CharSelectSlot& slot = ui.charSlots[n];
        slot = CharSelectSlot{};
        slot.ready = 1;
        slot.bot = 1;
        slot.character = n;
    }
    const int32_t arena = game.arenaIndex;
    game.subState = SUB_TO_DEATHMATCH;
    game.state = STATE_LOADING;
    game.previousState = STATE_CHARSELECT;
    game.NewRun(false);
    game.arenaIndex = arena;
    ui.currentMenu = ui.previousMenu = nullptr;
    if (ui.fadeOverlay) ui.fadeOverlay->alpha = 0.0f;
    ui.fadeTarget = 0.0f;
    for (ParticleEmitter*& emitter : ui.slotEmitters) {
        if (emitter && game.particleSystem) game.particleSystem->Remove(emitter);
        emitter = nullptr;
    }
    return StepUntil([] { return gGame->state == STATE_DEATHMATCH; }, 600);
}

// The fight of a round once GO has been called.
inline bool WaitForTheFight() {
    return StepUntil([] { return gGame->state == STATE_DEATHMATCH && gGame->subState == SUB_NORMAL; }, 1200);
}

// The winner crouches and drops a bomb where it stands and steps away to
// another start point; every other player waits on the bomb. Then the round
// runs out to its results. eachStep, when given, runs after every step.
inline bool WinRoundWithABomb(platform::ScriptedInput& input, int winner,
                              const std::function<void()>& eachStep = {}) {
    auto stepUntil = [&](const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
            if (eachStep) eachStep();
        }
        return done();
    };
    Game& game = *gGame;
    if (!WaitForTheFight()) return false;
    EntityPlayer* bomber = game.players[winner];
    if (!bomber) return false;
    input.Pad(winner).dpadDown = true;
    for (int i = 0; i < 4; ++i) Step();
    Tap(input, winner, [](platform::PadState& s) {
        s.dpadDown = true;
        s.b = true;
    });
    const float bombX = bomber->x, bombY = bomber->y;
    const int refuge = (winner + 1) % kMaxPlayers;
    bomber->x = game.level->arenaStarts[refuge][0];
    bomber->y = game.level->arenaStarts[refuge][1];
    auto gather = [&](float x, float y) {
        for (int p = 0; p < kMaxPlayers; ++p) {
            EntityPlayer* victim = game.players[p];
            if (p == winner || !victim || victim->hitPoints <= 0) continue;
            victim->x = x + 0.2f * static_cast<float>(p - 1);
            victim->y = y;
            victim->velocityX = victim->velocityY = 0.0f;
        }
    };
    gather(bombX, bombY);
    // A bomb let go on a slope or at a ledge's edge rolls away: the others
    // follow it wherever it comes to lie.
    auto bomb = [&game]() -> const Entity* {
        const EntityList& list = *game.entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_BOMB) return list.entities[i];
        return nullptr;
    };
    const bool othersDown = stepUntil(
        [&] {
            if (const Entity* b = bomb(); b && std::hypot(b->x - bombX, b->y - bombY) > 1.0f)
                gather(b->x, b->y);
            for (int p = 0; p < kMaxPlayers; ++p)
                if (p != winner && game.players[p] && game.players[p]->hitPoints > 0) return false;
            return true;
        },
        400);
    if (!othersDown) return false;
    return stepUntil([] { return gGame->state == STATE_DEATHMATCH_RESULTS; }, 800);
}

// The results once their guide shows (the point counted and, after a won
// match, the losers buried) and their keys are taken.
inline bool GuideShown() {
    const TextRenderer& texts = *gGame->textRenderer;
    const std::wstring next = gGame->GetString(L"IDS_DMRESULTS_GUIDE");
    const std::wstring won = gGame->GetString(L"IDS_DMWINNER_GUIDE");
    for (int i = 0; i < texts.itemCount; ++i)
        if (next == texts.items[i]->text || won == texts.items[i]->text) return true;
    return false;
}
inline bool WaitForTheGuide() {
    UserInterface& ui = *gGame->userInterface;
    return StepUntil(
        [&] {
            return gGame->state == STATE_DEATHMATCH_RESULTS && ui.fadeOverlay->alpha <= 0.5f &&
                   GuideShown() && (ui.resultsPhase == 1 || ui.resultsPhase == 3);
        },
        600);
}

// From the results (no match winner yet): X to the arena choice, then the
// next arena, straight into its round.
inline bool NextRoundIn(platform::ScriptedInput& input, int arena) {
    if (!WaitForTheGuide()) return false;
    Tap(input, 0, kX);
    if (!StepUntil([] { return gGame->state == STATE_ARENA_SELECT && ScreenSettled(); }, 300)) return false;
    return ChooseArena(input, arena);
}

// From the results of a won match: B back to the main menu, until it stands
// shown and takes presses again.
inline bool LeaveForTheMainMenu(platform::ScriptedInput& input) {
    if (!WaitForTheGuide()) return false;
    Tap(input, 0, kB);
    UserInterface& ui = *gGame->userInterface;
    return StepUntil(
        [&] {
            return gGame->state == STATE_MAINMENU && ui.currentMenu == ui.mainMenu &&
                   ui.mainMenu->alpha >= 1.0f && ScreenSettled();
        },
        600);
}

// In a round under way: the seat crouches and lets go of a bomb, and the
// round goes on until the blast is the given number of steps old.
inline bool BombGoneOff(platform::ScriptedInput& input, int seat, int stepsAfter) {
    Game& game = *gGame;
    for (int i = 0; i < 60; ++i) Step();
    input.Pad(seat).dpadDown = true;
    for (int i = 0; i < 4; ++i) Step();
    Tap(input, seat, [](platform::PadState& s) {
        s.dpadDown = true;
        s.b = true;
    });
    input.Pad(seat).dpadDown = false;
    auto blast = [&game] {
        const EntityList& list = *game.entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_EXPLOSION) return true;
        return false;
    };
    if (!StepUntil(blast, 400)) return false;
    for (int i = 0; i < stepsAfter; ++i) Step();
    return game.state == STATE_DEATHMATCH;
}

// The deathmatch screens the tool and the golden frames show, each driven
// from a freshly built game at the title through the real states with the
// pads: "arenaselect" (the choice turned to the jungle's group, locked on a
// fresh save), "arenaselect-ice" (on to the ice caves' group, whose long name
// stands between the shoulder glyphs), "rules" (the rules page of arena N), "round" (four players
// fighting in arena N, a second after GO), "blast" (that round with the top
// right seat's bomb gone off a third of a second before) and "results" (the standings after
// the first player has won that round). For the rules, a round and its results
// every arena is open, as after a game played through. False for another name or
// when the game did not get there.
inline bool DriveToScreen(const std::string& screen, int arena, platform::ScriptedInput& input) {
    Game& game = *gGame;
    UserInterface& ui = *game.userInterface;
    const bool fight = screen == "round" || screen == "blast" || screen == "results";
    if (!fight && screen != "arenaselect" && screen != "arenaselect-ice" && screen != "rules") return false;
    // The rules page of any arena needs the arena open to be chosen.
    if (fight || screen == "rules") {
        game.saveData.deepestLevel = 20;
        game.saveData.wormVisited = game.saveData.mothershipVisited = 1;
        for (int32_t& killed : game.saveData.bossesKilled) killed = 1;
    }
    if (!ms::EnterTitle(true) || !ms::TitleToMainMenu(input) || !MainMenuToArenaSelect(input)) return false;
    if (screen == "arenaselect") {
        Tap(input, 0, kRb, kMoveQuiet);
        return ui.arenaPack == 1 && ui.currentMenu == ui.arenaMenus[1];
    }
    if (screen == "arenaselect-ice") {
        Tap(input, 0, kRb, kMoveQuiet);
        Tap(input, 0, kRb, kMoveQuiet);
        return ui.arenaPack == 2 && ui.currentMenu == ui.arenaMenus[2];
    }
    if (!ChooseArena(input, arena)) return false;
    for (int i = 0; i < kMoveQuiet; ++i) Step();
    if (screen == "rules") return game.state == STATE_DEATHMATCH_SETUP && ScreenSettled();
    if (!SetRulesAndGoOn(input, 3, 1) || !JoinAndStart(input, kMaxPlayers) || !WaitForTheFight())
        return false;
    if (screen == "round") {
        for (int i = 0; i < 60; ++i) Step();
        return game.state == STATE_DEATHMATCH;
    }
    if (screen == "blast") return BombGoneOff(input, kMaxPlayers - 1, 20);
    return WinRoundWithABomb(input, 0) && WaitForTheGuide();
}

// Draws the frame the main loop would draw now, as the first drawn frame of
// the game (the steps that led here drew none, so the shared quad index
// buffer is filled now), and reads the composed picture (1280 x 720).
inline bool DrawScreenFrame(int& width, int& height, std::vector<uint8_t>& rgba) {
    gGame->rebuildIndexBuffer = 1;
    return ms::DrawFrame(width, height, rgba);
}

// Who killed a player that has just died, or -1: the player its own credit
// names (a blast, or being carried or thrown by someone), else the player
// credited with a weapon, shot, thrown object or thrown body that touches it
// now. The game itself credits a player's death only in the first way (a
// blow or a thrown object hurts without naming its player, and nothing in a
// match counts kills), so with one heart most deaths need the second.
inline int KillerOf(const EntityPlayer& victim, int seat) {
    auto other = [seat](int credit) { return credit >= 0 && credit < kMaxPlayers && credit != seat; };
    if (other(victim.creditedPlayer)) return victim.creditedPlayer;
    constexpr float kReach = 0.25f;
    const EntityList& list = *gGame->entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        const Entity* e = list.entities[i];
        if (!e || e == &victim || (e->kind != KIND_ITEM && e->kind != KIND_PLAYER) ||
            !other(e->creditedPlayer))
            continue;
        if (e->Right() + kReach < victim.Left() || e->Left() - kReach > victim.Right()) continue;
        if (e->Top() + kReach < victim.Bottom() || e->Bottom() - kReach > victim.Top()) continue;
        return e->creditedPlayer;
    }
    return -1;
}

// Whether a player that has just died lies in lava: its centre or its feet in
// a lava tile (the lava kills a player as it crosses the surface).
inline bool InLava(const EntityPlayer& p) {
    const Level* level = gGame->level;
    if (!level) return false;
    const Entity* at = level->GetTileAt(p.x, p.y);
    const Entity* feet = level->GetTileAt(p.x, p.y - p.hitboxDown);
    return (at && at->type == TYPE_LAVA) || (feet && feet->type == TYPE_LAVA);
}

// What the computer players did in a match: for each seat its kills (by
// KillerOf), its deaths and its deaths in lava, the longest time it stood
// alive within a tile of one spot while a round was being fought, in steps,
// and the crates the rounds dropped.
struct BotMatchLog {
    static constexpr int kStuckSteps = 600;  // ten seconds
    int kills[kMaxPlayers] = {};
    int deaths[kMaxPlayers] = {};
    int lavaDeaths[kMaxPlayers] = {};
    std::map<int, int> lavaDeathsByArena;
    int unclaimedDeaths = 0;  // deaths no other player caused, as far as KillerOf sees
    int longestStill[kMaxPlayers] = {};
    int stalls = 0;  // times a seat has stood within a tile of one spot for ten seconds
    int rounds = 0;
    int steps = 0;  // steps of fighting
    std::vector<int> arenas;
    std::vector<int> winners;
    std::vector<int> crates;  // crates each round dropped
    // The run clock, in seconds, at the earliest crate drop of any round; -1 before the first.
    double earliestCrateSeconds = -1.0;
    // Called once when a seat has stood within a tile of one spot for ten seconds.
    std::function<void(int seat)> onStuck;
    // Called when a seat dies in a round's fight, with whether it died in lava.
    std::function<void(int seat, bool lava)> onDeath;
    // Called at the end of every observed step.
    std::function<void()> eachStep;

    int Deaths() const { return deaths[0] + deaths[1] + deaths[2] + deaths[3]; }
    int LavaDeaths() const { return lavaDeaths[0] + lavaDeaths[1] + lavaDeaths[2] + lavaDeaths[3]; }

    // Once per step.
    void Observe() {
        Game& game = *gGame;
        const bool fighting = game.state == STATE_DEATHMATCH && game.subState == SUB_NORMAL;
        if (fighting) ++steps;
        const int dropped = fighting && game.level ? game.level->arenaDropCount : 0;
        if (fighting && dropped > cratesBefore) {
            const double clock = game.runMinutes * 60.0 + game.runSeconds + game.runMilliseconds / 1000.0;
            if (earliestCrateSeconds < 0.0 || clock < earliestCrateSeconds) earliestCrateSeconds = clock;
        }
        if (fighting) cratesBefore = dropped;
        for (int p = 0; p < kMaxPlayers; ++p) {
            const EntityPlayer* player = game.players[p];
            const int hp = player ? player->hitPoints : 0;
            if (fighting && player && hpBefore[p] > 0 && hp <= 0) {
                ++deaths[p];
                const bool lava = InLava(*player);
                if (lava) {
                    ++lavaDeaths[p];
                    ++lavaDeathsByArena[game.arenaIndex];
                }
                if (onDeath) onDeath(p, lava);
                const int killer = KillerOf(*player, p);
                if (killer >= 0)
                    ++kills[killer];
                else
                    ++unclaimedDeaths;
            }
            hpBefore[p] = fighting ? hp : 0;
            if (!fighting || !player || hp <= 0) {
                still[p] = 0;
                anchored[p] = false;
                continue;
            }
            if (!anchored[p] || std::hypot(player->x - anchorX[p], player->y - anchorY[p]) > 1.0f) {
                anchorX[p] = player->x;
                anchorY[p] = player->y;
                anchored[p] = true;
                still[p] = 0;
            } else if (++still[p] > longestStill[p]) {
                longestStill[p] = still[p];
                if (still[p] == kStuckSteps) {
                    ++stalls;
                    if (onStuck) onStuck(p);
                }
            }
        }
        if (eachStep) eachStep();
    }

    // When a round's fight begins: its crates are counted from none.
    void BeginRound() { cratesBefore = 0; }
    void EndRound() { crates.push_back(cratesBefore); }

private:
    int hpBefore[kMaxPlayers] = {};
    float anchorX[kMaxPlayers] = {}, anchorY[kMaxPlayers] = {};
    bool anchored[kMaxPlayers] = {};
    int still[kMaxPlayers] = {};
    int cratesBefore = 0;
};

// A round fought by whoever sits in the seats until its results, logged;
// false when it has not ended after limit steps.
inline bool FightRoundToItsResults(BotMatchLog& log, int limit) {
    if (!WaitForTheFight()) return false;
    log.arenas.push_back(gGame->arenaIndex);
    log.BeginRound();
    for (int i = 0; i < limit && gGame->state != STATE_DEATHMATCH_RESULTS; ++i) {
        Step();
        log.Observe();
    }
    if (gGame->state != STATE_DEATHMATCH_RESULTS) return false;
    ++log.rounds;
    log.winners.push_back(gGame->deathmatchWinner);
    log.EndRound();
    return true;
}

// A match of four computer players from the standing main menu, under the
// given rules (computer players on whatever they say): the arenas in turn
// (cycled), each round fought to its results within roundLimit steps, until
// a match winner; then back to the main menu.
inline bool PlayComputerMatch(platform::ScriptedInput& input, MatchRules rules,
                              const std::vector<int>& arenas, int roundLimit, BotMatchLog& log) {
    rules.bots = true;
    if (arenas.empty() || !MainMenuToArenaSelect(input) || !ChooseArena(input, arenas[0])) return false;
    if (!SetRulesAndGoOn(input, rules) || !SeatComputerPlayersAndStart()) return false;
    for (size_t r = 0;; ++r) {
        if (r > 0 && !NextRoundIn(input, arenas[r % arenas.size()])) return false;
        if (!FightRoundToItsResults(log, roundLimit) || !WaitForTheGuide()) return false;
        if (gGame->userInterface->resultsPhase == 3) break;  // the match winner's boulders have fallen
    }
    return LeaveForTheMainMenu(input);
}

// The same with the rules of a quick match: rounds to win and hearts, no
// ghosts or targets.
inline bool PlayComputerMatch(platform::ScriptedInput& input, int wins, int life,
                              const std::vector<int>& arenas, int roundLimit, BotMatchLog& log) {
    return PlayComputerMatch(input, MatchRules{wins, life, true, false, false}, arenas, roundLimit, log);
}

}  // namespace dm_drive
