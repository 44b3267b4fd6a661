// The level generation driver: an adventure level or the tutorial, built into
// the emptied Level from the seeded generator. It rolls the level-wide
// effects, has the room plan made with its side rooms, builds the terrain,
// marks the blocks that hold up doors, may hide a second exit in the jungle
// and runs the population passes in their fixed order. The loader calls it
// right after reseeding and runs BuildBackdrop after it.
#include <cstring>
#include <vector>

#include "creatures/MonsterStates.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "items/EntityItem.h"
#include "items/ItemSetPieces.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

constexpr int kFirstHiddenExitCell = 230;
constexpr float kLakeSurfaceY = 72.0f;

bool PlainBlock(const Entity* tile) {
    if (!tile || (tile->type != TYPE_BLOCK_JUNGLE && tile->type != TYPE_BLOCK_TEMPLE)) return false;
    if (tile->indestructible || tile->keepPlain) return false;
    const EntityFloor* floor = AsFloorTile(tile);
    return !(floor && (floor->isShopProperty || floor->isDoorSupport));
}

void MarkDoorSupport(Level& level, float x, float y) {
    if (EntityFloor* support = Floor(level.GetTileAt(x, y))) support->isDoorSupport = 1;
}

// Level 16: the temple boss waits with his court for the players to arrive.
void PlaceOlmecCourt() {
    auto* olmec = dynamic_cast<EntityActive*>(Add(25.0f, 78.0f, TYPE_OLMEC));
    auto* collapse = dynamic_cast<EntityItem*>(Add(25.0f, 78.0f, TYPE_OLMEC_INTRO));
    for (EntityActive* e : {olmec, static_cast<EntityActive*>(collapse)}) {
        if (!e) continue;
        e->y -= 0.5f;
        e->aiState = OLMEC_WAITING;
    }
    if (collapse) collapse->partner = olmec;
    for (float x : {21.0f, 20.0f, 19.0f})
        if (auto* caveman = dynamic_cast<EntityActive*>(Add(x, 76.0f, TYPE_CAVEMAN))) {
            caveman->aiState = WALKER_SCENE;
            caveman->backItem = olmec;
        }
    if (auto* hawkman = dynamic_cast<EntityActive*>(Add(22.25f, 76.0f, TYPE_HAWKMAN))) {
        hawkman->aiState = WALKER_SCENE;
        hawkman->backItem = collapse;
    }
}

// A door room whose template held no door (or lost it under another piece)
// still gets its door: on the lowest open cell of the room that stands on a
// solid tile, or else on a block laid in the room's bottom middle. Without it
// the players would appear inside the border or could never leave.
void EnsureDoor(Level& level, int32_t doorFlag, int roomColumn, int roomRow) {
    const bool entrance = doorFlag == kDoorEntrance;
    const float placedX = entrance ? level.entranceX : level.exitX;
    const float placedY = entrance ? level.entranceY : level.exitY;
    // (Level 20's entrance stands half a cell right of its cell: the door's own
    // cell, not the point's, tells whether it was built.)
    const int placed = DoorCellIndexAt(placedX, placedY);
    if (placed != kNoCell && IsType(level.tiles[placed], entrance ? TYPE_ENTRANCE : TYPE_EXIT)) return;
    const int x0 = kLevelBorder + kRoomWidth * roomColumn, y0 = kLevelBorder + kRoomHeight * roomRow;
    char codes[kRoomWidth * kRoomHeight + 1];
    std::memset(codes, '0', kRoomWidth * kRoomHeight);
    codes[kRoomWidth * kRoomHeight] = '\0';
    int cell = -1;
    for (int r = kRoomHeight - 2; r >= 0 && cell < 0; --r)
        for (int c = 1; c < kRoomWidth - 1 && cell < 0; ++c) {
            const int gc = x0 + c, gr = y0 + r;
            if (!TileAt(level, gc, gr) && !TileAt(level, gc, gr - 1) &&
                IsSolidTile(TileAt(level, gc, gr + 1)))
                cell = r * kRoomWidth + c;
        }
    if (cell < 0) {
        const int c = kRoomWidth / 2, r = kRoomHeight - 2;
        level.PlaceTile(CellOf(x0 + c, y0 + r), nullptr);
        if (!IsSolidTile(TileAt(level, x0 + c, y0 + r + 1))) PutTile(level, x0 + c, y0 + r + 1, TYPE_BLOCK);
        cell = r * kRoomWidth + c;
    }
    codes[cell] = '9';
    level.FillRoomFromCodes(doorFlag, x0, y0, roomRow * kRoomPlanColumns + roomColumn, codes);
}

// The mothership's path runs upward (its entrance is where the walk of the
// plan ends), but its drop rooms open only downward and no room of it holds a
// ladder: each drop of the path gets a ladder from its gap down to the floor
// the player climbs from, from one cell above the drop room's floor so that
// he steps off onto it. Of the gap's columns it takes one open above the
// floor, reaching the floor of the room below, reaching lowest, the leftmost
// of equals, in that order. Only empty cells take a ladder; nothing is drawn.
void LadderUpEveryDrop(Level& level) {
    for (int room = 0; room < 3 * kRoomPlanColumns; ++room) {
        const int32_t kind = level.roomKinds[room];
        if (kind != ROOM_PATH_DROP && kind != ROOM_COFFIN_DROP) continue;
        const int x0 = kLevelBorder + kRoomWidth * (room % kRoomPlanColumns);
        const int floorRow = kLevelBorder + kRoomHeight * (room / kRoomPlanColumns) + kRoomHeight - 1;
        // A column is better when the cell above the floor is open, then when
        // its run reaches the floor of the room below, then the longer run.
        int bestColumn = -1, bestBottom = floorRow, bestScore = -1;
        for (int c = x0; c < x0 + kRoomWidth; ++c) {
            if (TileAt(level, c, floorRow)) continue;
            int bottom = floorRow;
            while (bottom + 1 < kGridRows && !TileAt(level, c, bottom + 1)) ++bottom;
            if (bottom == floorRow) continue;
            const int score =
                (TileAt(level, c, floorRow - 1) ? 0 : 2) + (bottom >= floorRow + kRoomHeight - 1 ? 1 : 0);
            if (score > bestScore || (score == bestScore && bottom > bestBottom))
                bestColumn = c, bestBottom = bottom, bestScore = score;
        }
        if (bestColumn < 0) continue;
        const int top = TileAt(level, bestColumn, floorRow - 1) ? floorRow : floorRow - 1;
        for (int r = top; r <= bestBottom; ++r) PutTile(level, bestColumn, r, TYPE_LADDER_PLAIN);
    }
}

}  // namespace

void Level::Generate() {
    if (!gGame) return;
    Game& g = G();
    const int32_t n = g.levelNumber;
    const bool normal = g.subState == SUB_NORMAL;
    const bool tutorial = g.subState == SUB_TO_TUTORIAL;

    // 1. Restless dead.
    bool restless = g.restlessDead != 0;
    if (!restless && n >= 5 && n <= 8 && !g.wormLevel && !g.hauntedCastle) restless = OneIn(12);
    if (restless) {
        g.restlessDead = 1;
        const int a = 1 + static_cast<int>(NextRandom() & 1u);
        const int b = 1 + static_cast<int>(NextRandom() & 1u);
        if (!g.cemeteryRoomPlaced && n != 8) {
            roomKinds[b * kRoomPlanColumns + a] = ROOM_CEMETARY;
            g.cemeteryRoomPlaced = 1;
        }
        SpawnAmbientMist(true);
        ShowFeeling("IDS_LEVELFEELING_CEMETARY");
    }
    // 2, 3. Ice weather and the hell ambience.
    if (n >= 9 && n <= 12 && !g.yetiCave && !g.mothership && !g.wormLevel && (NextRandom() & 3u) == 0) {
        g.iceWeatherEffect = 1;
        SpawnLevelAmbientRow();
    }
    if (n >= 17 && n <= 20) SpawnLevelAmbientGrid();

    // 4-6. The plan and its side rooms.
    PlanRooms();
    const bool sideRoomLevel =
        normal && !g.wormLevel && !g.mothership && !levelctx::CityOfGold() && n >= 2 && n <= 15;
    if (sideRoomLevel && Draw(n) < 2) PlaceShopRoom();
    const int32_t coffin = g.textureManager ? g.textureManager->coffinCharacter : -1;
    if (normal && coffin != -1 && !g.coffinPlaced && !levelctx::CityOfGold() && !g.wormLevel &&
        !g.hauntedCastle && !g.spiderLair && !g.jungleHutVariant && !g.lakeLevel && n >= 2 && n <= 15)
        PlaceCoffinRoom();

    // 7, 8. Terrain and the blocks under the doors.
    entranceX = entranceY = exitX = exitY = 0.0f;  // a clear sheet: the rooms set them anew
    Build();
    if (n != 16) {
        EnsureDoor(*this, kDoorEntrance, startRoomColumn, startRoomRow);
        EnsureDoor(*this, kDoorExit, exitRoomColumn, exitRoomRow);
    }
    if (g.mothership) LadderUpEveryDrop(*this);
    if (n != 20) MarkDoorSupport(*this, entranceX, entranceY - 1.0f);
    MarkDoorSupport(*this, exitX, exitY - 1.0f);

    // 9. A second exit hidden in a jungle block, once per run.
    if (n >= 5 && n <= 7 && !g.wormLevel && !g.jungleHiddenDoorPlaced && Draw(8 - n) == 0) {
        std::vector<int> candidates;
        for (int i = kFirstHiddenExitCell; i < kGridCells; ++i) {
            const Entity* tile = tiles[i];
            if (!PlainBlock(tile)) continue;
            const int c = i % kGridColumns, r = i / kGridColumns;
            const Entity* below = TileAt(*this, c, r + 1);
            if (!PlainBlock(below)) continue;
            if (IsType(TileAt(*this, c - 1, r), TYPE_WATER) || IsType(TileAt(*this, c + 1, r), TYPE_WATER) ||
                IsType(TileAt(*this, c, r - 1), TYPE_WATER))
                continue;
            if (g.lakeLevel && !(below->y > kLakeSurfaceY)) continue;
            candidates.push_back(i);
        }
        if (!candidates.empty()) {
            const int i = candidates[Draw(static_cast<int32_t>(candidates.size()))];
            EntityFloor* block = Floor(tiles[i]);
            if (block) {
                block->hidesExit = 1;
                block->keepPlain = 1;
                altExitX = block->x;
                altExitY = block->y;
                if (EntityFloor* support = Floor(tiles[i + kGridColumns])) support->isDoorSupport = 1;
                AddDecoration(*this, block->x, block->y - 0.08f, TYPE_DOOR_FRAME, 2, kDoorFrameSize,
                              kDoorFrameSize);
                g.jungleHiddenDoorPlaced = 1;
            }
        }
    }

    // 10-17. The trap and block passes see the tile-like entities made so far.
    if (g.entityList) g.entityList->BuildTileLikeBuckets();
    FillDiagonalGaps();
    if (((n >= 5 && n <= 8) || (n >= 13 && n <= 15) || (n >= 17 && n <= 20)) && !g.wormLevel)
        PlaceTikiTraps(45, 36);
    if (!g.wormLevel && !(n >= 13 && n <= 16)) MergeTileSprites(false, 3, 35, 3, 43);
    if (((n >= 1 && n <= 4) || (n >= 13 && n <= 15)) && normal) PlaceArrowTraps();
    if (n >= 13 && n <= 15) PlaceCrushTraps();
    if ((n >= 1 && n <= 4) || (n >= 13 && n <= 16)) PlacePushBlocks();
    if (n >= 17 && n <= 20) PlaceChainBalls();

    // 18, 19. Ladders grow down to their floor; level 16's court.
    ExtendLadders();
    if (n == 16) PlaceOlmecCourt();

    // 20-22. Floor items, the per-cell population, the back walls.
    if (!tutorial) {
        if (g.wormLevel)
            PlaceFloorItems(25, 101);
        else if (g.yetiCave)
            PlaceFloorItems(45, 45);
        else
            PlaceFloorItems(45, 37);
    }
    if (g.wormLevel)
        DecorateAndPopulate(1, 101, 45);
    else if (g.lakeLevel)
        DecorateAndPopulate(1, 46, 46);
    else
        DecorateAndPopulate(1, 38, 46);
    BuildBackWalls();
}
