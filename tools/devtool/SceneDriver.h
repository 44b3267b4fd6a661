// The fixed scenes as the game enters them: the intro through its state's
// enter block, the camp and the room between levels through the loader, each
// from the save values and level flags given. Shared by tarvtool scene and the
// golden frames of the scenes, so both show the same pictures.
#pragma once

#include <functional>

#include "engine/DeviceResources.h"
#include "game/Entity.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "interface/UserInterface.h"
#include "tools/devlib/CensusDrawing.h"

namespace scene_drive {

struct SceneOptions {
    int steps = 0;
    int players = 1;
    int level = 1;
    bool castle = false, worm = false, mothership = false, cityOfGold = false, damsel = false;
    int loot = 0, kills = 0;
};

// Joins the first `players` slots as character selection leaves them.
inline void JoinPlayers(Game& g, int players) {
    for (int n = 0; n < kMaxPlayers; ++n) {
        CharSelectSlot& slot = g.userInterface->charSlots[n];
        slot.joined = slot.ready = n < players ? 1 : 0;
        slot.bot = 0;
        slot.character = n;
        g.playerRecords[n].joined = n < players ? 1 : 0;
    }
    g.joinedPlayers = players;
    g.NewRun(false);
}

// Steps the game with its frame's eases (the interface's frame routines with
// drawing off) until done or the limit.
inline void StepScene(Game& g, const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
        g.Step();
        if (census::FrameAfterStep()) continue;
        const uint8_t drawing = RenderState::drawEnabled;
        RenderState::drawEnabled = 0;
        g.userInterface->DrawOverlay();
        g.userInterface->EaseCameraZoom();
        g.userInterface->EaseFadeOverlay();
        RenderState::drawEnabled = drawing;
    }
}

inline bool Arrived(const Game& g, int32_t state) {
    return g.state == state && g.irisRadius >= kIrisOpen;
}

// One fixed scene: how the game enters it, and the rows its grid takes.
struct SceneEntry {
    const char* name;
    int rows;
    void (*enter)(Game& g, const SceneOptions& o);
};

inline void EnterIntro(Game& g, const SceneOptions&) {
    g.state = g.previousState = STATE_INTRO;
    g.subState = SUB_INTRO_ENTER;
    g.Step();
}

inline void EnterCamp(Game& g, const SceneOptions& o) {
    JoinPlayers(g, o.players);
    g.state = STATE_LOADING;
    g.subState = SUB_TO_LOBBY;
    g.previousState = STATE_CHARSELECT;
    StepScene(
        g, [&] { return Arrived(g, STATE_LOBBY); }, 400);
}

inline void EnterTunnel(Game& g, const SceneOptions& o) {
    JoinPlayers(g, o.players);
    g.levelNumber = o.level;
    g.hauntedCastle = o.castle;
    g.wormEntered = o.worm;
    g.mothershipEntered = o.mothership;
    g.cityOfGoldEntered = o.cityOfGold;
    g.damselDeliveredThisLevel = o.damsel;
    for (int n = 0; n < o.players; ++n) {
        PlayerRecord& r = g.playerRecords[n];
        const int32_t loot[] = {TYPE_GOLD_NUGGET, TYPE_GEM_800, TYPE_GOLD_BAR, TYPE_BIG_TREASURE};
        for (int k = 0; k < o.loot && r.levelLootCount < kLevelLootCapacity; ++k) {
            r.levelLoot[r.levelLootCount++] = loot[k % 4];
            r.levelMoney += 500;
        }
        for (int k = 0; k < o.kills && r.levelKillCount < kLevelKillCapacity; ++k)
            r.levelKills[r.levelKillCount++] = TYPE_SNAKE;
    }
    g.state = STATE_LEVEL_FADE_OUT;
    g.subState = SUB_TO_TUNNEL;
    g.irisRadius = kIrisClosed;
    StepScene(
        g, [&] { return Arrived(g, STATE_TUNNEL); }, 400);
}

inline constexpr SceneEntry kScenes[] = {
    {"intro", 12, EnterIntro},
    {"camp", 12, EnterCamp},
    {"tunnel", 14, EnterTunnel},
};

}  // namespace scene_drive
