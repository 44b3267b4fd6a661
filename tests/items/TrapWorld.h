// The traps' test world: the items' world with what players need to move
// through it for real (the animation table, the string table, the journal and
// the input manager), player bodies spawned as the spawning code leaves them,
// scripted controls, and the few reads the trap tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AnimationTable.h"
#include "engine/InputManager.h"
#include "interface/GameOverTexts.h"
#include "interface/JournalSection.h"
#include "interface/UserInterface.h"
#include "tests/items/ItemWorld.h"
#include "tools/devlib/PlayerScript.h"

class TrapWorld : public ItemWorld {
protected:
    void SetUp() override {
        ItemWorld::SetUp();
        testing_support::LinkGeneratedData("Localization");
        game->LoadStrings();
        if (!game->animationTable) {
            game->animationTable = new AnimationTable();
            game->animationTable->Load();
        }
        if (!game->inputManager) game->inputManager = new InputManager();
        game->joinedPlayers = 1;
        game->userInterface->BuildJournal();
    }

    // A player body of slot index at (x, y), facing right, as the spawning code leaves it.
    EntityPlayer* Spawn(float x, float y, int index = 0) {
        auto* p = static_cast<EntityPlayer*>(game->CreateEntity(x, y, TYPE_PLAYER, true));
        PlayerRecord& r = game->playerRecords[index];
        r.playerIndex = index;
        r.health = 4;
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
    EntityPlayer* Spawn(ascii_level::Marker at, int index = 0) { return Spawn(at.x, at.y, index); }

    // One step of play as the play handler runs it: the collision pass, the
    // entity pass, the tile passes and the removal of marked entities.
    void PlayStep(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            list->PrepareCollisionPass();
            list->UpdateAll();
            level->RunTilePasses();
            list->RemoveMarkedAndSort();
        }
    }
    // Steps the whole world with player 0 given the script's controls, one set per step.
    void Play(const std::string& script) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        ASSERT_TRUE(ParsePlayerScript(script, steps, error)) << error;
        for (const PlayerScriptStep& s : steps) {
            ApplyPlayerScriptStep(s, *game->inputManager, game->inputManager->players[0]);
            PlayStep();
        }
    }

    // Steps with the same controls until the test holds; the steps taken, or -1.
    template <typename Test>
    int PlayUntil(const std::string& controls, Test test, int limit = 600) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        EXPECT_TRUE(ParsePlayerScript(controls, steps, error)) << error;
        if (steps.empty()) return -1;
        for (int n = 1; n <= limit; ++n) {
            ApplyPlayerScriptStep(steps[0], *game->inputManager, game->inputManager->players[0]);
            PlayStep();
            if (test()) return n;
        }
        return -1;
    }

    // A terrain tile of the type made by the factory and put in the cell at the point.
    EntityFloor* PutTile(int32_t type, ascii_level::Marker at) {
        EntityFloor* tile = AsFloorTile(game->CreateEntity(at.x, at.y, type, false));
        EXPECT_NE(tile, nullptr) << "tile type " << type;
        if (!tile) return nullptr;
        tile->firstUpdate = 0;
        const int column = static_cast<int>(at.x), row = kGridRows - static_cast<int>(at.y);
        level->PlaceTile(row * kGridColumns + column, tile);
        return tile;
    }
    void BreakTileAt(float x, float y) {
        Entity* tile = level->GetTileAt(x, y);
        ASSERT_NE(tile, nullptr);
        if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
        level->DestroyTile(tile);
    }

    // A journal with no page met yet, in the interface and in the save.
    void ForgetJournal() {
        for (auto& section : game->saveData.journalKnown)
            for (int32_t& known : section) known = 0;
        for (JournalSection& section : game->userInterface->journalSections)
            for (JournalEntry& entry : section.entries) entry.seen = entry.isNew = 0;
    }
    // Replaces the world's map; the camera looks at its 'a' marker when it has one.
    void Reload(const std::vector<std::string>& map) {
        list->Clear();
        level->Clear();
        Load(map, 1, 40);
        if (markers.count('a')) camera->x = At('a').x, camera->y = At('a').y;
    }

    // The trap page of the journal has been met.
    bool TrapPageSeen(int32_t id) const {
        const JournalSection& s = game->userInterface->journalSections[SECTION_TRAPS];
        for (int i = 0; i < s.count; ++i)
            if (s.entries[i].id == id) return s.entries[i].seen != 0;
        return false;
    }
    // The trap page is kept as met in the save the run writes.
    bool TrapPageSaved(int32_t id) const {
        const JournalSection& s = game->userInterface->journalSections[SECTION_TRAPS];
        for (int i = 0; i < s.count; ++i)
            if (s.entries[i].id == id) return game->saveData.journalKnown[SECTION_TRAPS][i] == 1;
        return false;
    }
    std::wstring MessageLine1() const { return game->userInterface->messageLine1; }
    // The verdict line the game over screen shows a lone player for the run's cause of death.
    std::wstring GameOverVerdict() const { return game_over::VerdictKey(*game); }
    std::wstring Text(const wchar_t* key) { return game->GetString(key); }
};
