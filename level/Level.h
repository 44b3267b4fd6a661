// The terrain of the scene in play: the 46 x 102 tile grid and its back-wall
// twin, the room plan a level is generated from, the decorations the level
// owns, the active entities that collide like tiles, the door positions, the
// shop kind and the deathmatch arena catalogue. One Level lives as long as the
// Game; it is cleared and rebuilt for every level and fixed scene. Its point
// queries answer "what is here" for movement, monsters, items, the camera and
// the population passes; DestroyTile is the one way a tile leaves the grid in
// play, and RunTilePasses is the per-step walk of the play states.
#pragma once

#include <cstdint>

#include "level/ArenaGroup.h"

class Entity;
class EntityActive;
class Game;

constexpr int kGridColumns = 46;
constexpr int kGridRows = 102;
constexpr int kGridCells = kGridColumns * kGridRows;  // 4,692
constexpr int kNoCell = -99;                          // CellIndexAt outside the grid
constexpr int kMaxDecorations = 512;
constexpr int kMaxTileLikeEntities = 720;
constexpr int kRoomPlanColumns = 4;
constexpr int kRoomPlanRows = 12;
constexpr int kRoomCount = kRoomPlanColumns * kRoomPlanRows;  // 48
constexpr int kLevelBorder = 3;                               // cells of border around the room plan
constexpr int kRoomWidth = 10;                                // cells
constexpr int kRoomHeight = 8;                                // cells
constexpr int kArenaStarts = 4;
// The same sizes under the names the factory's code uses.
constexpr int kLevelColumns = kGridColumns;
constexpr int kLevelRows = kGridRows;
constexpr int kLevelCells = kGridCells;
constexpr int kTileLikeCapacity = kMaxTileLikeEntities;

// Grid geometry, shared by everything that turns a point into a cell.
// Column floor(x + 0.5), row floor(102.5 - y); cell (c, r) is centred on (c, 102 - r).
int GridColumnAt(float x);
int GridRowAt(float y);
// The cell index of a point, or kNoCell when its column or its row is off the
// grid (the two are checked separately, so no point aliases another row).
int GridIndexAt(float x, float y);
// The cell of a door from the point stored for it: a door stands on its cell's
// centre or half a cell to the right of it (level 20's entrance), never in the
// next column. kNoCell off the grid.
int DoorCellIndexAt(float x, float y);

class Level {
public:
    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Lifecycle and lists.
    void Clear();
    void AddTileLikeEntity(EntityActive* entity);
    void RemoveTileLikeEntity(EntityActive* entity);
    // The deathmatch arena catalogue: InitArenaCatalogue writes all twelve
    // groups (names in the current language, layouts, themes, starting
    // locks); BuildArena builds the arena of Game::arenaIndex into the
    // cleared Level; ArenaAt is an arena by index, arena 0 for an index
    // outside the catalogue; ApplyArenaTheme sets the level number and
    // special flags a theme gives a round (the dark themes their area's
    // level).
    void InitArenaCatalogue();
    void BuildArena();
    const ArenaDef& ArenaAt(int32_t index) const;
    static void ApplyArenaTheme(Game& game, int32_t theme);

    // Area predicates on Game::levelNumber.
    bool IsJungle() const;
    bool IsIceCaves() const;
    bool IsTemple() const;
    bool IsHell() const;

    // Room queries. A point in the border or outside the plan clamps to the
    // nearest room index.
    int32_t RoomIndexAt(float x, float y) const;
    bool IsShopRoomAt(float x, float y) const;
    bool IsShopRoomAtTile(int column, int row) const;
    int32_t ShopKindAt(float x, float y) const;

    // Grid queries; outside the grid they answer as for an empty cell.
    Entity* GetTileAt(float x, float y) const;
    int32_t CellIndexAt(float x, float y) const;
    Entity* TileAtIndex(int index) const;  // null outside 0..4691
    bool IsSolidCell(int index) const;
    bool IsIceBlockCell(int index) const;
    bool IsTileTypeAt(float x, float y, int32_t type) const;
    bool IsPlatformAt(float x, float y) const;
    bool IsLiquidAt(float x, float y) const;
    bool IsSolidAt(float x, float y, bool withTileLike) const;
    bool IsBlockedAt(float x, float y) const { return IsSolidAt(x, y, true); }
    Entity* FindRopeAt(float x, float y) const;
    Entity* FindTileLikeAt(float x, float y) const;
    EntityActive* FindTileLikeInRect(float x, float y, float width, float height) const;
    int32_t ClimbableAt(float x, float y) const;
    bool IsDecorationAt(float x, float y, float margin) const;
    void SnapToCell(float x, float y, float& outX, float& outY) const;

    // Removes a tile blown up, dug out or crushed in play and puts in its place
    // what belongs there (lake water, a lower ladder piece, a secret exit, a
    // door's support block). False for a null tile.
    bool DestroyTile(Entity* tile);

    // The per-step walk of the tile grid that the play states run: every tile's
    // update with removal of the marked ones, the liquid and jiggle buffer
    // swaps with the drain check, and the liquid surface frames. Without
    // breakMarked (the ending's chamber) the first pass only updates and the
    // marked tiles leave in the second, without breaking.
    void RunTilePasses(bool breakMarked = true);

    // Room templates (level/RoomTemplates*.cpp). Level::FillRoom calls
    // SelectRoomTemplate once per room: it picks the area's selector for the
    // level in hand and has it fill buffer (kRoomTemplateBuffer = 81 chars: 80
    // codes, row 0 first, and a zero) with the room's template, its chunk
    // markers already expanded. doorFlag is 1 for the entrance room, 2 for the
    // exit room, 0 otherwise. The selectors read roomKinds, shopKind,
    // layoutVariant and the Game's level flags, draw on the one generator and
    // may set the Game's rare-room flags (and, in the temple, rewrite the
    // room's own plan entry). A room index outside the plan gets the filler.
    void SelectRoomTemplate(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectTutorialRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectMinesRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectJungleRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectMarketRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectCastleRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectWormRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectIceCavesRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectMothershipRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectYetiCaveRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectTempleRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectOlmecRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);
    void SelectHellRoom(int32_t roomIndex, int32_t doorFlag, char* buffer);

    // Stores a tile in its cell (the builders' and the replacements' way in):
    // the tile's listIndex becomes the cell; a tile already there is deleted.
    // Out-of-grid cells refuse the tile and delete it.
    void PlaceTile(int index, Entity* tile);

    // Level generation. Generate builds an adventure level or the tutorial
    // into the emptied Level from the seeded generator: the room plan, the
    // rooms from their templates, the sprite merge and the population passes;
    // the loader runs BuildBackdrop right after it.
    void Generate();
    void PlanRooms();
    void PlaceShopRoom();
    void PlaceCoffinRoom();
    void Build();
    void BuildOlmecArena();  // level 16's fixed arena, laid by Build
    void MergeTileSprites(bool wholeGrid, int rowStart, int rowEnd, int columnStart, int columnEnd);
    void BuildBackdrop();
    // The ending's scenes, built into the emptied Level by the ending states:
    // the treasure chamber from its fixed grid, and the volcano, the desert
    // outside and the closing tableau placed around the camera.
    void BuildEndingInsideScene();
    void BuildEndingVolcanoScene();
    void BuildEndingOutsideScene();
    void BuildEndingTreasureScene();
    // The fixed scenes, each built from its own text grid into the emptied
    // Level (level/FixedScenes*.cpp): the intro's desert cave, the camp, and
    // the room between levels (which may open a shortcut stage in the save).
    void BuildIntroScene();
    void BuildLobbyScene();
    void BuildTunnelScene();

    // The room interpreter: FillRoom has the area's selector write the room's
    // 80 codes and then builds them; FillRoomFromCodes builds a given buffer
    // (81 characters, the last a terminating zero; '3' cells are rewritten).
    void FillRoom(int32_t doorFlag, int x0, int y0, int roomIndex);
    void FillRoomFromCodes(int32_t doorFlag, int x0, int y0, int roomIndex, char* codes);
    // Stand a new entity on the floor of the point's cell; null when another
    // entity is within 0.4 (unless overlap is allowed) or nothing was made.
    Entity* SpawnAt(float x, float y, int32_t type);
    Entity* SpawnAtWithOverlap(float x, float y, int32_t type, bool allowOverlap);
    Entity* SpawnAtTile(int32_t type, int column, int row);
    Entity* SpawnAtTileWithOverlap(bool allowOverlap, int32_t type, int column, int row);
    void GrowTree(int cell, float x, float y);
    // Fills a shop counter from the 'S' cell; the last price tag made, or null.
    Entity* StockShop(float x, float y, int32_t kind);

    // Shared routines of the population code.
    bool IsEarlyLevelOfArea() const;
    bool IsLateLevelOfArea() const;
    bool RollByAreaStage(int32_t a, int32_t b, int32_t c) const;
    bool IsBlockClear(int index, int width, int height, bool solidMode) const;
    bool TryAddDecoration(int32_t chance, float x, float y, float width, float height, int32_t type,
                          int32_t frame, float depth, bool ignoreOverlap);
    bool TryAddDecorationDefaultDepth(int32_t chance, float x, float y, float width, float height,
                                      int32_t type, int32_t frame, bool ignoreOverlap);
    // Appends a made decoration while the list has room; deletes it otherwise.
    bool AppendDecoration(Entity* decoration);
    // The population passes, in the order generation runs them.
    void FillDiagonalGaps();
    void PlaceTikiTraps(int columns, int rows);
    void PlaceArrowTraps();
    void PlaceCrushTraps();
    void PlacePushBlocks();
    void PlaceChainBalls();
    void ExtendLadders();
    void PlaceFloorItems(int columns, int rows);
    void DecorateAndPopulate(int firstRow, int rows, int columns);
    void DecorateTunnel();
    void BuildBackWalls();
    void SpawnArenaDrop();
    void ChooseCoffinCharacter();
    // The shop-cell and entrance-room tests the passes share.
    bool IsShopCell(int column, int row) const;
    bool InEntranceRoomExact(int column, int row) const;
    bool InEntranceRoomCoarse(int column, int row) const;

    Entity* decorations[kMaxDecorations] = {};
    int32_t decorationCount = 0;
    int32_t layoutVariant = 0;
    EntityActive* tileLikeEntities[kMaxTileLikeEntities] = {};
    int32_t tileLikeCount = 0;
    Entity* tiles[kGridCells] = {};
    Entity* backTiles[kGridCells] = {};
    int32_t roomKinds[kRoomCount] = {};
    ArenaGroup arenaGroups[kArenaGroupSlots];
    Game* game = nullptr;
    int32_t shopKind = 0;
    int32_t startRoomColumn = 0, startRoomRow = 0;
    int32_t exitRoomColumn = 0, exitRoomRow = 0;
    float arenaStarts[kArenaStarts][2] = {};
    float entranceX = 0.0f, entranceY = 0.0f;
    float exitX = 0.0f, exitY = 0.0f;
    float altExitX = 0.0f, altExitY = 0.0f;  // (0, 0) when there is none
    int32_t arenaDropCount = 0;

private:
    // Visits the bucketed tile-like entities of the 3 x 3 bucket cells around
    // the point; the visitor returns true to stop. Entries are visited last to
    // first when backwards is set.
    template <typename Visit>
    Entity* ScanTileLikeBuckets(float x, float y, bool backwards, Visit visit) const;
    void DeleteGrid(Entity** grid);
};
