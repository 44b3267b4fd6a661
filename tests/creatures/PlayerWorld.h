// The player test world: an AsciiWorld with the animation table, the string
// table and an input manager, a player body spawned into it as the spawning
// code would, and whole entity-pass steps driven by scripted controls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/InputManager.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "tests/support/AsciiLevel.h"
#include "tools/devlib/PlayerScript.h"

class PlayerWorld : public AsciiWorld {
protected:
    void SetUp() override {
        AsciiWorld::SetUp();
        testing_support::LinkGeneratedData("Localization");
        game->LoadStrings();
        if (!game->animationTable) {
            game->animationTable = new AnimationTable();
            game->animationTable->Load();
        }
        if (!game->inputManager) game->inputManager = new InputManager();
        game->joinedPlayers = 1;
    }

    // A player body of slot index at (x, y), facing right, as the spawning code leaves it.
    EntityPlayer* Spawn(float x, float y, int index = 0) {
        auto* p = static_cast<EntityPlayer*>(game->CreateEntity(x, y, TYPE_PLAYER, true));
        PlayerRecord& r = game->playerRecords[index];
        r.playerIndex = index;
        r.health = 4;
        r.bombs = 4;
        r.ropes = 4;
        r.isLeader = index == 0;
        r.finishPlace = -1;
        p->record = &r;
        p->input = &game->inputManager->players[index];
        p->input->enabled = 1;
        p->inputManager = game->inputManager;
        p->facingLeft = 0;
        game->players[index] = p;
        game->playersSpawned = std::max(game->playersSpawned, index + 1);
        return p;
    }

    // An item of the type made through the factory and added to the world.
    EntityActive* Make(float x, float y, int32_t type) {
        return static_cast<EntityActive*>(game->CreateEntity(x, y, type, true));
    }

    // One step of play as the play handler runs it: the collision pass, the
    // entity pass, the tile passes and the removal of marked entities.
    void StepWorld() {
        list->PrepareCollisionPass();
        list->UpdateAll();
        level->RunTilePasses();
        list->RemoveMarkedAndSort();
    }

    // Feeds the script to player index's controls, one set per step.
    void Play(const std::string& script, int index = 0) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParsePlayerScript(script, steps, error)) << error;
        for (const PlayerScriptStep& s : steps) {
            ApplyPlayerScriptStep(s, *game->inputManager, game->inputManager->players[index]);
            StepWorld();
        }
    }

    // Steps until the test holds, at most limit steps; the steps taken.
    template <typename Test>
    int PlayUntil(const std::string& controls, Test test, int limit = 600) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        EXPECT_TRUE(ParsePlayerScript(controls, steps, error)) << error;
        if (steps.empty()) return -1;
        for (int n = 1; n <= limit; ++n) {
            ApplyPlayerScriptStep(steps[0], *game->inputManager, game->inputManager->players[0]);
            StepWorld();
            if (test()) return n;
        }
        return -1;
    }

    // Standing height on a floor block whose centre is at floorY.
    static float StandY(float floorY) { return floorY + 0.5f + 0.5f; }

    int Created(int32_t type) const {
        int n = 0;
        for (int i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == type && !list->entities[i]->pendingRemoval)
                ++n;
        return n;
    }
    EntityActive* First(int32_t type) const {
        for (int i = 0; i < list->count; ++i)
            if (list->entities[i] && list->entities[i]->type == type)
                return static_cast<EntityActive*>(list->entities[i]);
        return nullptr;
    }
    std::wstring Text(const wchar_t* key) { return game->GetString(key); }
};
