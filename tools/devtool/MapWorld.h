// The developer tool's small ASCII-map worlds (drop, item, monster, player): a
// Game with its Level and EntityList, the map built with its top-left at
// column 1, row 1 (the grid keeps a cell around it), the camera and,
// optionally, the headless backend; all undone on destruction.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/ParticleSystem.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "level/Level.h"
#include "platform/Platform.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/AsciiMap.h"
#include "tools/devtool/Commands.h"

namespace devtool {

// The rows of a map file, without line-end carriage returns.
inline std::vector<std::string> ReadMapFile(const std::string& path) {
    std::vector<std::string> rows;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(line);
    }
    return rows;
}

// The map of --map FILE, or the command's own; false (with the reason on
// stderr) when it does not fit the grid.
inline bool MapFromArgs(const Args& args, const char* command, const std::vector<std::string>& builtIn,
                        std::vector<std::string>& map) {
    const std::string path = Option(args, "--map", "");
    map = path.empty() ? builtIn : ReadMapFile(path);
    if (map.empty() || static_cast<int>(map.size()) > kGridRows - 2) {
        std::fprintf(stderr, "%s: the map must have 1..%d rows\n", command, kGridRows - 2);
        return false;
    }
    return true;
}

class MapWorld {
public:
    MapWorld(const std::vector<std::string>& map, int32_t levelNumber, bool headless) {
        if (headless) {
            backend.emplace();
            platform::Install(&*backend);
        }
        gCamera = &camera;
        game = new Game();
        gGame = game;
        // The messages items and creatures show come from the text tables: the
        // tool's own language is English (no file there, no table).
        game->language = game->confirmedLanguage = 0;
        game->LoadStrings();
        // Without the scene set-up the Game has no world of its own yet.
        if (!game->entityList) game->entityList = ownedList = new EntityList();
        if (!game->level) game->level = ownedLevel = new Level();
        // The effects go to a real particle system, as in play (the Game deletes it).
        if (!game->particleSystem) game->particleSystem = new ParticleSystem();
        game->level->game = game;
        game->state = STATE_PLAYING;
        game->levelNumber = levelNumber;
        markers = ascii_level::Build(level(), map, 1, 1);
    }
    ~MapWorld() {
        list().Clear();
        level().Clear();
        if (ownedList) game->entityList = nullptr;
        if (ownedLevel) game->level = nullptr;
        if (ownedAnimations) game->animationTable = nullptr;
        delete ownedList;
        delete ownedLevel;
        delete ownedAnimations;
        gGame = nullptr;
        delete game;
        gCamera = nullptr;
        if (backend) platform::Install(nullptr);
    }
    MapWorld(const MapWorld&) = delete;
    MapWorld& operator=(const MapWorld&) = delete;

    // The animation table, when the Game has none and Data/ holds one.
    void LoadAnimations() {
        if (game->animationTable || !std::filesystem::exists(kAnimationFile)) return;
        game->animationTable = ownedAnimations = new AnimationTable();
        ownedAnimations->Load();
    }

    Level& level() { return *game->level; }
    EntityList& list() { return *game->entityList; }
    // --x and --y, by default the map's 'a' marker (or cell 2, 2).
    ascii_level::Marker StartFrom(const Args& args) const {
        const auto start = markers.count('a') ? markers.at('a') : ascii_level::CellCentre(2, 2);
        return {std::strtof(Option(args, "--x", std::to_string(start.x)).c_str(), nullptr),
                std::strtof(Option(args, "--y", std::to_string(start.y)).c_str(), nullptr)};
    }

    std::optional<platform::HeadlessBackend> backend;  // first made, last gone
    Camera camera;
    Game* game = nullptr;
    std::map<char, ascii_level::Marker> markers;

private:
    EntityList* ownedList = nullptr;
    Level* ownedLevel = nullptr;
    AnimationTable* ownedAnimations = nullptr;
};

}  // namespace devtool
