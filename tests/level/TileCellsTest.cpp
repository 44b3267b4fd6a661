// The tile atlas cells the levels really show are the ones the cell-use table
// names: every area and special level, the tutorial and every arena are
// built, their tiles take their first steps (frames by their neighbours, caps,
// edges, frost, spike bases), and every cell shown by a tile, a back
// tile, a decoration on a tile, a decoration of the level or an entity drawn
// from a tile set must be listed, so no cell a player meets is left blank or
// painted for another use.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/Random.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "level/ArenaLayouts.h"
#include "level/EntityBackground.h"
#include "tests/game/RunFixture.h"
#include "tools/datagen/CellUses.h"
#include "tools/devlib/LevelGenerateRequest.h"

namespace tile_cells_test {

using levelgen::LevelRequest;

struct LevelCase {
    const char* name;
    LevelRequest request;
};

LevelRequest Request(int32_t level, void (*set)(LevelRequest&) = nullptr) {
    LevelRequest r;
    r.level = level;
    if (set) set(r);
    return r;
}

const LevelCase kLevels[] = {
    {"mines 1", Request(1)},
    {"mines 2", Request(2)},
    {"mines 3", Request(3)},
    {"mines 4", Request(4)},
    {"dark mines", Request(3, [](LevelRequest& r) { r.dark = true; })},
    {"tutorial 1", Request(1, [](LevelRequest& r) { r.tutorial = true; })},
    {"tutorial 2", Request(2, [](LevelRequest& r) { r.tutorial = true; })},
    {"tutorial 3", Request(3, [](LevelRequest& r) { r.tutorial = true; })},
    {"jungle 5", Request(5)},
    {"jungle 7", Request(7)},
    {"jungle 8", Request(8)},
    {"market", Request(6, [](LevelRequest& r) { r.market = true; })},
    {"haunted castle", Request(7, [](LevelRequest& r) { r.castle = true; })},
    {"lake", Request(6, [](LevelRequest& r) { r.lake = true; })},
    {"restless dead", Request(6, [](LevelRequest& r) { r.restless = true; })},
    {"worm", Request(6, [](LevelRequest& r) { r.worm = true; })},
    {"ice caves 9", Request(9)},
    {"ice caves 11", Request(11)},
    {"ice caves 12", Request(12)},
    {"mothership", Request(11, [](LevelRequest& r) { r.mothership = true; })},
    {"yeti cave", Request(10, [](LevelRequest& r) { r.yetiCave = true; })},
    {"temple 13", Request(13)},
    {"temple 14", Request(14)},
    {"temple 15", Request(15)},
    {"city of gold", Request(15, [](LevelRequest& r) { r.cityOfGold = true; })},
    {"level 16", Request(16)},
    {"hell 17", Request(17)},
    {"hell 19", Request(19)},
    {"hell 20", Request(20)},
};

// The tile set and its own frame of an atlas cell.
std::string CellName(int cell) {
    const int block = (cell / 256) * 4 + (cell % 32) / 8;
    const int frame = ((cell / 32) % 8) * 8 + cell % 8;
    return "tile set " + std::to_string(TileSetIdOfBlock(block)) + " frame " + std::to_string(frame) +
           " (cell " + std::to_string(cell) + ")";
}

class TileCells : public RunFixture {
protected:
    // The cells shown now, each with the places and the types that show it.
    void Gather(const std::string& where) {
        const Level& level = *game().level;
        for (int i = 0; i < kGridCells; ++i) {
            Take(level.tiles[i], where);
            Take(level.backTiles[i], where);
        }
        for (int i = 0; i < level.decorationCount; ++i) Take(level.decorations[i], where);
        const EntityList& list = *game().entityList;
        for (int32_t i = 0; i < list.count; ++i) Take(list.entities[i], where);
    }
    void Take(const Entity* e, const std::string& where) {
        if (!e) return;
        for (const Entity* d = e->decorationChain; d; d = d->decorationChain) Take(d, where);
        for (const Entity* d : e->decorationSlots) Take(d, where);
        if (!e->texture || TileAtlasBlock(e->texture->id) < 0 || e->alpha <= 0.0f || e->hidden) return;
        // A scenery piece that shows the whole sheet is no cell of it.
        if (const auto* piece = dynamic_cast<const EntityBackground*>(e); piece && piece->textureMode != 2)
            return;
        shown[e->frame].insert(where + ": type " + std::to_string(e->type));
    }
    // The tiles' first steps, as the play states walk them after a level is built.
    void FirstSteps() {
        for (int step = 0; step < 2; ++step) {
            game().rebuildTileBatch = 1;
            game().entityList->BuildTileLikeBuckets();
            game().level->RunTilePasses();
        }
    }

    std::map<int, std::set<std::string>> shown;
};

TEST_F(TileCells, EveryCellALevelShowsHasAUse) {
    game().state = STATE_PLAYING;
    for (const LevelCase& c : kLevels)
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            LevelRequest request = c.request;
            request.seed = seed;
            levelgen::GenerateRequestedLevel(game(), request);
            game().state = STATE_PLAYING;
            FirstSteps();
            Gather(c.name);
        }
    for (int index = 0; index < kArenaCount; ++index) {
        game().level->Clear();
        game().entityList->Clear();
        game().levelNumber = 0;
        game().wormLevel = game().mothership = game().cityOfGold = 0;
        game().iceWeatherEffect = 0;
        game().arenaIndex = index;
        game().subState = SUB_TO_DEATHMATCH;
        game().state = STATE_DEATHMATCH;
        SeedRandom(1);
        game().level->BuildArena();
        FirstSteps();
        Gather(std::string("arena ") + kArenaSources[index].key);
    }
    // The scenes: the intro's cave, the camp, the room between levels and the
    // ending's four.
    const struct {
        const char* name;
        void (Level::*build)();
    } kScenes[] = {{"intro", &Level::BuildIntroScene},
                   {"camp", &Level::BuildLobbyScene},
                   {"room between levels", &Level::BuildTunnelScene},
                   {"ending inside", &Level::BuildEndingInsideScene},
                   {"ending volcano", &Level::BuildEndingVolcanoScene},
                   {"ending outside", &Level::BuildEndingOutsideScene},
                   {"ending treasure", &Level::BuildEndingTreasureScene}};
    for (const auto& scene : kScenes)
        for (int32_t level : {4, 8, 12, 16}) {
            game().level->Clear();
            game().entityList->Clear();
            game().levelNumber = level;
            game().wormLevel = game().mothership = game().cityOfGold = 0;
            game().state = STATE_PLAYING;
            game().subState = SUB_NORMAL;
            SeedRandom(level);
            (game().level->*scene.build)();
            FirstSteps();
            Gather(scene.name);
        }
    // The gathering reaches what it is for: a mines block, a jungle ladder,
    // a back wall and a border wall.
    for (const auto& [set, frame] : {std::pair{0, 8}, {1, 2}, {424, 10}, {419, 0}})
        EXPECT_TRUE(shown.count(TileAtlasCell(set, frame)))
            << CellName(TileAtlasCell(set, frame)) << " not seen";
    for (const auto& [cell, who] : shown) {
        if (datagen::FindCellUse(kTileSheetFile, 64, 64, cell)) continue;
        // One place for each type that shows the cell.
        std::map<std::string, std::string> byType;
        for (const std::string& w : who) byType.emplace(w.substr(w.rfind(": ") + 2), w);
        std::string text;
        for (const auto& [type, w] : byType) text += "\n  " + w;
        ADD_FAILURE() << CellName(cell) << " is shown but the table does not say what for:" << text;
    }
}

}  // namespace tile_cells_test
