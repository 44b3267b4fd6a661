// The playtest world: a whole game started as character selection leaves it,
// its level built by the real loader from a fixed seed, and player 0 on pad 0,
// pressed step by step by the player-script letters as a person would press
// them; each step is followed by the frame's interface routines with drawing
// off, as the main loop runs them. The step polls the pad after its entity
// pass, so the body acts on a step's controls in the step after.
//
// A row that wants a small room of its own has the loaded level's terrain and
// inhabitants torn down as the loader tears them down, the ASCII map
// (tools/devlib/AsciiMap.h has the legend) built in their place with its marker 'a'
// as the entrance, and the players spawned there by the game's own spawning.
// Everything after the set-up is done with the pad alone.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "tests/game/RunFixture.h"
#include "tests/support/PadButtons.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devlib/PlayerScript.h"

class Playtest : public RunFixture {
public:
    using RunFixture::CountType;
    using RunFixture::game;
    using RunFixture::input;
    using RunFixture::ui;

    // The map's top-left character sits at this grid cell: inside the level's
    // border, high up where level 1's rooms are.
    static constexpr int kMapColumn = 2;
    static constexpr int kMapRow = 2;

    // Level 1 of seed 1 running with the player in control, then the map in
    // place of its terrain (a dark level when asked); false when the game
    // never got there.
    bool EnterMap(const std::vector<std::string>& rows, bool dark = false) {
        if (!StartAtLevel(1, 1)) return false;
        Level& level = *game().level;
        if (gCamera) gCamera->target = nullptr;
        game().cameraLight = nullptr;
        level.Clear();
        if (game().particleSystem) game().particleSystem->Clear();
        game().entityList->Clear();
        input().ClearAll();
        markers = ascii_level::Build(level, rows, kMapColumn, kMapRow);
        if (!markers.count('a')) return false;
        level.entranceX = markers.at('a').x;
        level.entranceY = markers.at('a').y;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                if (rows[r][c] == 'X') {
                    const ascii_level::Marker door = ascii_level::CellCentre(kMapColumn + static_cast<int>(c),
                                                                             kMapRow + static_cast<int>(r));
                    level.exitX = door.x;
                    level.exitY = door.y;
                }
        game().rebuildTileBatch = game().rebuildBackgroundBatch = 1;
        game().darkLevel = dark ? 1 : 0;
        game().SpawnPlayers();
        if (gCamera) gCamera->Update();
        return Settle();
    }
    EntityPlayer* Player() { return game().players[0]; }

    // One step of play with the pad showing the script step's controls, and its frame.
    void StepWith(const PlayerScriptStep& s) {
        platform::PadState& pad = backend.input.Pad(0);
        pad = platform::PadState{};
        pad.thumbX = static_cast<int16_t>(s.stickX * 1000);
        pad.thumbY = static_cast<int16_t>(s.stickY * 1000);
        const PlayerInput& in = input().players[0];
        const uint8_t held[6] = {s.whip, s.jump, s.bomb, s.rope, s.run, s.purchase};
        for (int action = 0; action < 6; ++action)
            if (held[action]) testing_support::SetPadButton(pad, in.padMap[action], true);
        game().Step();
        const uint8_t drawing = RenderState::drawEnabled;
        RenderState::drawEnabled = 0;
        ui().DrawOverlay();
        ui().EaseCameraZoom();
        ui().EaseFadeOverlay();
        RenderState::drawEnabled = drawing;
    }
    // Steps with the same controls until the test holds; the steps taken, or -1.
    template <typename Test>
    int PlayUntil(const std::string& controls, Test test, int limit = 600) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        EXPECT_TRUE(ParsePlayerScript(controls, steps, error)) << error;
        if (steps.empty()) return -1;
        for (int n = 1; n <= limit; ++n) {
            StepWith(steps[0]);
            if (test()) return n;
        }
        return -1;
    }
    // Starts a one-player run at the level built from the seed and steps until
    // it plays with the iris open.
    bool StartAtLevel(int32_t levelNumber, uint32_t seed) {
        StartRun(1);
        game().fixedBuildSeed = seed;
        game().levelNumber = levelNumber - 1;
        return StepUntil([&] { return game().state == STATE_PLAYING && game().irisRadius >= kIrisOpen; },
                         400) &&
               game().levelNumber == levelNumber;
    }
    // Plays a table row's script through the pad, one step at a time. After
    // every step `each` (given the step's number, from 1) does the row's own
    // bookkeeping and says whether the row's effect holds; the effect must
    // hold after the last step. What `measured` says then is printed with the
    // first step the effect held at. The result: whether it held at the end.
    template <typename Each>
    bool PlayRow(const char* name, const char* script, const std::string& measured, Each each) {
        std::vector<PlayerScriptStep> steps;
        std::string error;
        EXPECT_TRUE(ParsePlayerScript(script, steps, error)) << error;
        int first = -1;
        bool held = false;
        for (size_t n = 0; n < steps.size(); ++n) {
            StepWith(steps[n]);
            if (!Player()) {
                ADD_FAILURE() << name << ": the player left the world at step " << n + 1;
                return false;
            }
            held = each(static_cast<int>(n) + 1);
            if (held && first < 0) first = static_cast<int>(n) + 1;
        }
        std::printf("[ playtest ] %-24s %s; first held at step %d of %zu\n", name, measured.c_str(), first,
                    steps.size());
        return held;
    }
    // Whether the entity is still in the world.
    bool Alive(const Entity* e) {
        EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i)
            if (list.entities[i] == e) return e && !e->pendingRemoval;
        return false;
    }

    // The loaded level as it is (a generated level and its seed).
    bool EnterLevel(int32_t levelNumber, uint32_t seed) {
        return StartAtLevel(levelNumber, seed) && Settle();
    }

    // Steps with the pad at rest until the player stands in control, then
    // turns him to face right with the stick pushed too little to walk.
    bool Settle() {
        EntityPlayer* p = Player();
        if (!p) return false;
        return PlayUntil(
                   ".", [&] { return p->controllable && !p->scripted && p->onGround; }, 300) > 0 &&
               PlayUntil(
                   "r", [&] { return !p->facingLeft; }, 5) > 0 &&
               PlayUntil(".", [] { return true; }) > 0;
    }

    ascii_level::Marker At(char marker) const { return markers.at(marker); }
    // An entity made by the factory at the map's marker and added to the world.
    EntityActive* Put(char marker, int32_t type) {
        return static_cast<EntityActive*>(game().CreateEntity(At(marker).x, At(marker).y, type, true));
    }
    EntityFloor* TileAt(float x, float y) { return AsFloorTile(game().level->GetTileAt(x, y)); }
    bool SolidAt(char marker, float dx = 0.0f, float dy = 0.0f) {
        return TileAt(At(marker).x + dx, At(marker).y + dy) != nullptr;
    }
    PlayerRecord& Record() { return game().playerRecords[0]; }

    std::map<char, ascii_level::Marker> markers;
};
