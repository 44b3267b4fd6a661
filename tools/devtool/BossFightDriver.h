// A boss's level ready to fight in, for tarvtool monster --fight and the boss
// tests: one joined player, the level built by the game's own generator from a
// seed (with the special-level flags of the request), the players spawned at
// the entrance and the play state running with the iris open. Needs gGame
// built as the shell builds it (pack and scene set-up).
#pragma once

#include <functional>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "tools/devlib/LevelGenerateRequest.h"

namespace boss_fight {

inline EntityPlayer* BuildLevel(Game& g, const levelgen::LevelRequest& request) {
    if (UserInterface* ui = g.userInterface) {
        for (int n = 0; n < kMaxPlayers; ++n) {
            CharSelectSlot& slot = ui->charSlots[n];
            slot.joined = slot.ready = n == 0 ? 1 : 0;
            slot.bot = 0;
            slot.character = n;
        }
    }
    for (int n = 0; n < kMaxPlayers; ++n) g.playerRecords[n].joined = n == 0 ? 1 : 0;
    g.joinedPlayers = 1;
    levelgen::GenerateRequestedLevel(g, request);
    for (int n = 0; n < kMaxPlayers; ++n) g.playerRecords[n].joined = n == 0 ? 1 : 0;
    g.playerRecords[0].health = 4;
    g.state = STATE_PLAYING;
    g.subState = SUB_NORMAL;
    g.SpawnPlayers();
    g.irisRadius = kIrisOpen;
    g.screenFade = 0.0f;
    if (UserInterface* ui = g.userInterface) {
        ui->fadeTarget = 0.0f;
        if (ui->fadeOverlay) ui->fadeOverlay->alpha = 0.0f;
    }
    return g.players[0];
}

// The nth living monster of that type, or null.
inline EntityMonster* FindMonster(const Game& g, int32_t type, int nth = 0) {
    if (!g.entityList) return nullptr;
    const EntityList& list = *g.entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (e && e->type == type && e->kind == KIND_MONSTER && !e->pendingRemoval && nth-- == 0)
            return static_cast<EntityMonster*>(e);
    }
    return nullptr;
}

inline int CountAlive(const Game& g, int32_t type) {
    int n = 0;
    if (!g.entityList) return 0;
    const EntityList& list = *g.entityList;
    for (int32_t i = 0; i < list.count; ++i)
        if (list.entities[i] && list.entities[i]->type == type && !list.entities[i]->pendingRemoval) ++n;
    return n;
}

// The entity is still in the list and not marked for removal.
inline bool IsAlive(const Game& g, const Entity* e) {
    if (!e || !g.entityList) return false;
    const EntityList& list = *g.entityList;
    for (int32_t i = 0; i < list.count; ++i)
        if (list.entities[i] == e) return !e->pendingRemoval;
    return false;
}

}  // namespace boss_fight
