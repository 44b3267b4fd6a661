// A bare game for the entity benchmarks: its own camera, entity list and
// level, the tutorial state (the whole height is in play), and solid blocks
// put in the level's grid; everything is released with the world.
#pragma once

#include "engine/Camera.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "level/EntityBackground.h"
#include "level/Level.h"

class BenchWorld {
public:
    BenchWorld() {
        gCamera = &camera;
        game = new Game();
        gGame = game;
        if (!game->entityList) game->entityList = ownedList = new EntityList();
        if (!game->level) game->level = ownedLevel = new Level();
        game->state = STATE_TUTORIAL;
    }
    ~BenchWorld() {
        game->entityList->Clear();
        for (Entity*& tile : game->level->tiles) {
            delete tile;
            tile = nullptr;
        }
        if (ownedList) game->entityList = nullptr;
        if (ownedLevel) game->level = nullptr;
        delete ownedList;
        delete ownedLevel;
        gGame = nullptr;
        delete game;
        gCamera = nullptr;
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    static bool IsBorder(int row, int column) {
        return row < 3 || row >= kLevelRows - 3 || column < 3 || column >= kLevelColumns - 3;
    }
    // A solid block in the grid cell (rows counted from the top).
    void PutBlock(int row, int column) {
        auto* tile = new EntityBackground(static_cast<float>(column), static_cast<float>(kLevelRows - row),
                                          1.0f, 1.0f);
        tile->kind = KIND_FLOOR;
        tile->isSolid = 1;
        game->level->tiles[row * kLevelColumns + column] = tile;
    }

    // One entity pass: touch pairs and updates, then removal and the depth sort.
    void Pass() {
        EntityList& list = *game->entityList;
        list.PrepareCollisionPass();
        list.UpdateAll();
        list.RemoveMarkedAndSort();
    }

    Camera camera;
    Game* game = nullptr;

private:
    EntityList* ownedList = nullptr;
    Level* ownedLevel = nullptr;
};
