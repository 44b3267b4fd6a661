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
#include "engine/SoundSystem.h"
#include "engine/TextureRecord.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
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
        game = SharedGame();
        gGame = game;
        ResetGame(*game);
        game->entityList = new EntityList();
        game->level = new Level();
        list = game->entityList;
        level = game->level;
    }
    void TearDown() override {
        list->Clear();
        for (Entity*& tile : level->tiles) {
            delete tile;
            tile = nullptr;
        }
        delete game->entityList;
        game->entityList = nullptr;
        delete game->level;
        game->level = nullptr;
        gGame = nullptr;
        gCamera = nullptr;
        delete camera;
        HeadlessTest::TearDown();
    }

    // One Game for the whole run: making one reads the string tables, which
    // would cost every test a third of a second. Each test starts from the
    // fields the entity code reads, reset here, and its own list and level.
    static Game* SharedGame() {
        static Game* shared = [] {
            auto* g = new Game();
            // The sound system would keep the first test's backend; these
            // tests play no sound.
            if (g->soundSystem) g->soundSystem->Shutdown();
            delete g->soundSystem;
            g->soundSystem = nullptr;
            ::testing::AddGlobalTestEnvironment(new GameKeeper(g));
            return g;
        }();
        return shared;
    }
    static void ResetGame(Game& g) {
        g.state = STATE_LANGUAGE_SELECT;
        g.subState = SUB_NORMAL;
        g.levelNumber = 0;
        g.shopsAngry = 0;
        g.wormLevel = 0;
        g.ankhRevivalCountdown = 0;
        g.shopkeeperGrudge = 0;
        g.cameraLight = nullptr;
        for (EntityPlayer*& p : g.players) p = nullptr;
        for (PlayerRecord& r : g.playerRecords) r = PlayerRecord{};
        if (g.userInterface) g.userInterface->messageLine1[0] = 0;
    }
    class GameKeeper : public ::testing::Environment {
    public:
        explicit GameKeeper(Game* g) : game(g) {}
        void TearDown() override {
            delete game;
            game = nullptr;
        }
        Game* game;
    };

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
};

// Only the calls of one kind, in order.
inline CallLog Only(const CallLog& log, const std::string& call) {
    CallLog out;
    for (const std::string& s : log)
        if (s.find(":" + call) != std::string::npos) out.push_back(s);
    return out;
}

}  // namespace entity_test
