// The test world for everything that runs on terrain: AsciiWorld, a fixture
// with a Game, its EntityList, Level and Camera on the headless backend, that
// builds its level from an ASCII map (tools/devlib/AsciiMap.h has the legend) and
// steps the shared physics and the tile passes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/ParticleSystem.h"
#include "engine/SoundSystem.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"
#include "tests/support/TestSupport.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devlib/HeardSounds.h"

namespace ascii_level {

// A plain active body of the given kind dropped into the world (added to the
// entity list, which owns it).
inline EntityActive* Drop(EntityList& list, float x, float y, int32_t kind = KIND_MONSTER, int32_t type = 0) {
    auto* e = new EntityActive(x, y);
    e->kind = kind;
    e->type = type;
    list.Add(e);
    return e;
}

// The step the shared physics takes for one entity, as EntityActive::Update
// runs it.
inline void StepPhysics(EntityActive& e) {
    e.ApplyGravity();
    e.MoveAndCollide(true);
    e.ClampVelocity();
}

}  // namespace ascii_level

class AsciiWorld : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Config::ResetToBuiltIn();
        for (const char* data : {"Textures", "Sounds", "Animations"})
            testing_support::LinkGeneratedData(data);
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
        // The effects of the world go to a real particle system, as in play
        // (the Game deletes it).
        if (!game->particleSystem) game->particleSystem = new ParticleSystem();
        list = game->entityList;
        level = game->level;
        level->game = game;
        game->state = STATE_PLAYING;
        game->levelNumber = 1;
        game->irisRadius = kIrisOpen;  // a closed iris lets only the listener's own sounds through
        ListenAgain();
    }
    void TearDown() override {
        level->Clear();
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
        Config::ResetToBuiltIn();
        HeadlessTest::TearDown();
    }

    // Builds the map with its top-left character at (column0, row0).
    void Load(const std::vector<std::string>& rows, int column0 = 0, int row0 = 0) {
        markers = ascii_level::Build(*level, rows, column0, row0);
        mapColumn = column0;
        mapRow = row0;
        mapColumns = 0;
        for (const std::string& r : rows) mapColumns = std::max(mapColumns, static_cast<int>(r.size()));
        mapRows = static_cast<int>(rows.size());
    }
    std::vector<std::string> Map() const {
        return ascii_level::Render(*level, mapColumn, mapRow, mapColumns, mapRows);
    }
    ascii_level::Marker At(char marker) const { return markers.at(marker); }
    EntityFloor* FloorAt(float x, float y) const { return AsFloorTile(level->GetTileAt(x, y)); }

    // One step: the tile-like buckets, the given entities' physics, the tile passes.
    void Step(std::initializer_list<EntityActive*> movers = {}) {
        list->BuildTileLikeBuckets();
        for (EntityActive* e : movers) ascii_level::StepPhysics(*e);
        level->RunTilePasses();
    }

    // Sounds as the mixer has them: whether the bank sound was played since
    // the last ListenAgain (a new voice, or a repeat merged into its voice),
    // and how often. Positional sounds farther than the hearing range from the
    // camera start none, so listening puts the camera (the listener) at the
    // first player when there is one; a test without a player puts it near
    // with HearFrom. ListenAgain also forgets the particle emitters started
    // so far.
    void ListenAgain() {
        if (game && game->players[0] && camera) HearFrom(game->players[0]->x, game->players[0]->y);
        ForgetSoFar();
    }
    // The same with the camera left where it is.
    virtual void ForgetSoFar() {
        listener.Reset(game ? game->soundSystem : nullptr);
        heard.clear();
        plays.clear();
        emittersBefore = game && game->particleSystem ? game->particleSystem->startedEmitters : 0;
    }
    // Every sound played since, with how often.
    const std::map<std::string, int>& AllPlays() {
        Plays("");
        return plays;
    }
    bool Heard(const char* name) { return Plays(name) > 0; }
    int Plays(const char* name) {
        for (HeardSounds::Played& p : listener.Counted(game ? game->soundSystem : nullptr)) {
            heard.insert(p.name);
            plays[p.name] += p.times;
        }
        const auto found = plays.find(name);
        return found == plays.end() ? 0 : found->second;
    }
    int LiveEmitters() const { return game && game->particleSystem ? game->particleSystem->count : 0; }
    // The emitters the particle system took on since the last ListenAgain and
    // still keeps (finished ones go only when the particles are stepped).
    std::vector<const ParticleEmitter*> NewEmitters() const {
        std::vector<const ParticleEmitter*> started;
        if (!game || !game->particleSystem) return started;
        const ParticleSystem& particles = *game->particleSystem;
        for (int32_t i = 0; i < particles.count; ++i)
            if (particles.emitters[i]->serial > emittersBefore) started.push_back(particles.emitters[i]);
        return started;
    }
    void HearFrom(float x, float y) {
        camera->x = x;
        camera->y = y;
    }

    HeardSounds listener;
    std::set<std::string> heard;
    std::map<std::string, int> plays;
    uint32_t emittersBefore = 0;
    Camera* camera = nullptr;
    Game* game = nullptr;
    EntityList* list = nullptr;
    Level* level = nullptr;
    bool ownsList = false;
    bool ownsLevel = false;
    std::map<char, ascii_level::Marker> markers;
    int mapColumn = 0, mapRow = 0, mapColumns = 0, mapRows = 0;
    testing_support::ScratchFolder folder;  // the Game's config writes stay here
};
