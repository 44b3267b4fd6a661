// A small world for the entity tests: a Game with its level and entity list,
// a camera, the throwing fatal-error handler, and helpers to place tiles and
// entities that record what the entity pass does to them.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/TextureRecord.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "tests/support/TestSupport.h"

namespace entity_test {

// Every call the pass makes, in order, as "name:call".
using CallLog = std::vector<std::string>;

template <typename Base>
class Recording : public Base {
public:
    Recording(float x, float y, CallLog* log, std::string name)
        : Base(x, y), log(log), name(std::move(name)) {}
    ~Recording() override {
        if (log) log->push_back(name + ":delete");
    }
    void Update() override {
        if (log) log->push_back(name + ":update");
        if (onUpdate) onUpdate(*this);
    }
    void OnTouch(EntityActive* other) override {
        if (log) log->push_back(name + ":touch:" + static_cast<Recording*>(other)->name);
    }
    void Die() override {
        if (log) log->push_back(name + ":die");
    }
    void BeginCollisionPass() override {
        if (log) log->push_back(name + ":begin");
    }

    CallLog* log;
    std::string name;
    void (*onUpdate)(Recording&) = nullptr;
};

using Item = Recording<EntityItem>;
using Monster = Recording<EntityMonster>;
using Player = Recording<EntityPlayer>;

class World : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        camera = new Camera();
        gCamera = camera;
        game = new Game();
        gGame = game;
        if (!game->entityList) {
            game->entityList = new EntityList();
            ownsList = true;
        }
        if (!game->level) {
            game->level = new Level();
            ownsLevel = true;
        }
        list = game->entityList;
        level = game->level;
    }
    void TearDown() override {
        list->Clear();
        for (Entity*& tile : level->tiles) {
            delete tile;
            tile = nullptr;
        }
        if (ownsList) {
            delete game->entityList;
            game->entityList = nullptr;
        }
        if (ownsLevel) {
            delete game->level;
            game->level = nullptr;
        }
        gGame = nullptr;
        delete game;
        gCamera = nullptr;
        delete camera;
        HeadlessTest::TearDown();
    }

    // A solid (or platform) tile in the cell of the point.
    Entity* PlaceTile(float x, float y, bool platform = false) {
        const int index = GridIndexAt(x, y);
        auto* tile = new EntityBackground(std::floor(x + 0.5f), std::floor(y - 0.5f) + 1.0f, 1.0f, 1.0f);
        tile->kind = KIND_FLOOR;
        tile->isSolid = platform ? 0 : 1;
        tile->isPlatform = platform ? 1 : 0;
        delete level->tiles[index];
        level->tiles[index] = tile;
        return tile;
    }

    template <typename T>
    T* Spawn(float x, float y, const std::string& name) {
        auto* e = new T(x, y, &log, name);
        list->Add(e);
        return e;
    }

    Camera* camera = nullptr;
    Game* game = nullptr;
    EntityList* list = nullptr;
    Level* level = nullptr;
    CallLog log;
    bool ownsList = false;
    bool ownsLevel = false;
};

// Only the calls of one kind, in order.
inline CallLog Only(const CallLog& log, const std::string& call) {
    CallLog out;
    for (const std::string& s : log)
        if (s.find(":" + call) != std::string::npos) out.push_back(s);
    return out;
}

}  // namespace entity_test
