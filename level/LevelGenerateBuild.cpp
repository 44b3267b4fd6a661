// The terrain of a planned level: the indestructible border, the level's shop
// kind, every planned room through the room interpreter, the built shop rooms
// recorded in the plan, and the fixed arena of level 16. Then the sprite merge
// that gives neighbouring blocks joint frames so the ground reads as larger
// stones (also run by the fixed scenes).
#include <vector>

#include "engine/TextureManager.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

// Sizes of the bordered area and its room plan. A right border at 43 leaves columns 3 to 42
// inside, 40 columns for four rooms.
struct Extent {
    int rows;         // grid rows of the bordered area
    int rightBorder;  // first column of the right border
    int roomColumns;
    int roomRows;
};

constexpr int kBorderThickness = 3;
// The faces of the top and bottom border take the rough seam that runs along
// a row; the face decoration's own frame is a side face, a strip down the
// cell's edge, which along a row stood up as one tab per tile (and through a
// liquid in the bottom row as a band of hooks).
constexpr int32_t kRowFaceFrame = 13;
constexpr int kMarketShopKinds = 5;
constexpr int kMarketKindRange = 7;
constexpr int kMarketKeepsKindRoom = 11;

// The first match wins, so the level flags outrank the level number: a mothership at level 10 gets
// five room rows, not four. Level 16 has no planned rooms because BuildOlmecArena fills its own.
Extent LevelExtent(const Game& g) {
    if (g.wormLevel) return {kGridRows, 23, kWormPlanColumns, kWormPlanRows};
    if (g.lakeLevel) return {46, 43, 4, 5};
    if (g.yetiCave || g.mothership) return {70, 43, 4, 5};
    if (g.levelNumber >= 9 && g.levelNumber <= 12) return {70, 43, 4, 4};
    if (g.levelNumber == 16) return {kGridRows, 43, 0, 0};
    return {38, 43, 4, 4};
}

// Tells whether other can share a joint sprite with tile: solid terrain of the same type that no
// earlier group has taken. The index is the cell of other, not of tile.
bool JoinsWith(const Entity* tile, const Entity* other, const uint8_t* marked, int index) {
    return other && other->isSolid && other->isTerrain && !marked[index] && tile->type == other->type;
}

}  // namespace

// Needs the room plan and the start and exit rooms set beforehand. All rolls come from the one
// generator, so adding, dropping or reordering a draw changes everything built after it from the
// same seed.
void Level::Build() {
    Game& g = G();
    const Extent extent = LevelExtent(g);
    const int rows = extent.rows;
    const int right = extent.rightBorder;
    const bool worm = g.wormLevel != 0;
    const bool openBottom = levelctx::InIceCaves() && !worm;
    const bool mothership = g.mothership != 0;

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            const bool top = r < kBorderThickness;
            const bool bottom = r >= rows - kBorderThickness;
            // The right border is three columns wide. On the worm level it covers columns 23 to
            // 25, and the cells beyond it get walls only in the top and bottom rows.
            const bool side = c < kBorderThickness || (c >= right && c < right + kBorderThickness);
            if (!top && !bottom && !side) continue;
            // An open bottom keeps only the side walls in its last three rows; with 70 rows those
            // are rows 67 to 69.
            if (bottom && !side && openBottom) continue;
            if (Entity* wall = PutTile(*this, c, r, TYPE_BORDER_WALL)) {
                wall->SetFrame(0);
                wall->indestructible = 1;
            }
        }
    }
    if (!worm) {
        // Hangs a face decoration on a border tile, shifted towards the inside of the level. A
        // cell without a border wall is skipped, which is how the open bottom of the ice caves
        // goes without faces.
        auto face = [&](int c, int r, float dx, float dy, bool mirrored, int32_t frame = -1) {
            EntityFloor* wall = Floor(TileAt(*this, c, r));
            if (!wall || wall->type != TYPE_BORDER_WALL) return;
            const int slot =
                wall->AttachDecorationInSlot(0, frame, wall->x + dx, wall->y + dy, TYPE_BORDER_WALL_ALT);
            // A negative slot means nothing was attached, so there is nothing to mirror.
            if (slot >= 0 && mirrored) wall->decorationSlots[slot]->facingLeft = 1;
        };
        // The last row is the one just above the bottom border: with 38 rows the faces run from
        // row 3 to row 34.
        for (int r = kBorderThickness; r <= rows - 4; ++r) {
            face(kBorderThickness - 1, r, 0.7f, 0.0f, false);
            face(right, r, -0.7f, 0.0f, true);
        }
        for (int c = kBorderThickness; c < right; ++c) {
            face(c, kBorderThickness - 1, 0.0f, mothership ? -0.1f : -0.2f, false, kRowFaceFrame);
            face(c, rows - kBorderThickness, 0.0f, mothership ? 0.7f : 0.6f, false, kRowFaceFrame);
        }
        // Border stones: 2 x 2 groups of border tiles joined with random variants.
        auto stone = [&](int c, int r) {
            Entity* quad[4] = {TileAt(*this, c, r), TileAt(*this, c + 1, r), TileAt(*this, c, r + 1),
                               TileAt(*this, c + 1, r + 1)};
            // The check stands before the draw, so a group with a missing tile uses up no random
            // number.
            for (Entity* t : quad)
                if (!IsType(t, TYPE_BORDER_WALL)) return;
            // Bit 0 picks the group two frames to the right, bit 1 the one 16 frames on. Variant 3
            // gives h = 2 and v = 2, so the frames are 50, 51, 58 and 59.
            const uint32_t variant = NextRandom() & 3u;
            const int32_t h = (variant & 1u) ? 2 : 0, v = (variant & 2u) ? 2 : 0;
            quad[0]->SetFrame(32 + h + 8 * v);
            quad[1]->SetFrame(33 + h + 8 * v);
            quad[2]->SetFrame(40 + h + 8 * v);
            quad[3]->SetFrame(41 + h + 8 * v);
        };
        // The side stones cover the outer two border columns, 0 and 1 on the left and 44 and 45 on
        // the right. The innermost column, which carries the faces, keeps frame 0.
        for (int r = 0; r + 1 < rows; r += 2) {
            stone(0, r);
            stone(right + 1, r);
        }
        // The last group starts at column 41 and covers 41 and 42, the last columns inside the
        // right border.
        for (int c = 3; c <= 41; c += 2) {
            stone(c, 0);
            stone(c, rows - 2);
        }
    }

    if (g.levelNumber == 16) {
        BuildOlmecArena();
        return;
    }

    // Level 2 draws from the first five kinds only, other levels from all eight values of the
    // mask.
    shopKind = g.levelNumber == 2 ? static_cast<int32_t>(Draw(5)) : static_cast<int32_t>(NextRandom() & 7u);
    // The swap comes after the draw, so it does not shift the random sequence.
    if (g.damselShopPlaced && shopKind == SHOP_DAMSEL) shopKind = SHOP_HIREDHAND;

    // Five different kinds out of seven. A kind already taken steps up by one and wraps: if 5 and
    // 6 are taken, a draw of 5 goes to 6 and then to 0. At most four are taken at any time, so a
    // free one is always found. The draws are made on levels without a black market too.
    int32_t marketKinds[kMarketShopKinds];
    marketKinds[0] = static_cast<int32_t>(Draw(kMarketKindRange));
    for (int i = 1; i < kMarketShopKinds; ++i) {
        int32_t kind = static_cast<int32_t>(Draw(kMarketKindRange));
        for (int tries = 0; tries < kMarketKindRange; ++tries) {
            bool taken = false;
            for (int j = 0; j < i; ++j) taken = taken || marketKinds[j] == kind;
            if (!taken) break;
            kind = (kind + 1) % kMarketKindRange;
        }
        marketKinds[i] = kind;
    }
    int nextMarketKind = 0;

    const bool tutorial = g.subState == SUB_TO_TUTORIAL;
    for (int row = 0; row < extent.roomRows; ++row) {
        for (int column = 0; column < extent.roomColumns; ++column) {
            const int x0 = kLevelBorder + kRoomWidth * column;
            const int y0 = kLevelBorder + kRoomHeight * row;
            const int index = row * kRoomPlanColumns + column;
            // Must come before roomKinds is read, since the plan holds kRoomCount entries.
            if (index >= kRoomCount) continue;
            int32_t doorFlag = kDoorNone;
            // A room that is both start and exit counts as the entrance.
            if (column == startRoomColumn && row == startRoomRow)
                doorFlag = kDoorEntrance;
            else if (column == exitRoomColumn && row == exitRoomRow)
                doorFlag = kDoorExit;
            const int32_t kind = roomKinds[index];
            if (tutorial) {
                shopKind = SHOP_GENERAL;
            } else if (g.blackMarket) {
                // The room at kMarketKeepsKindRoom, and any right-hand shop after the five kinds
                // are used up, keeps whatever shopKind was set last.
                if (kind == ROOM_SHOP_RIGHT && index != kMarketKeepsKindRoom &&
                    nextMarketKind < kMarketShopKinds)
                    shopKind = marketKinds[nextMarketKind++];
                else if (kind == ROOM_SHOP_LEFT)
                    shopKind = SHOP_PRIZEWHEEL;
            }
            // shopKind must be settled by now, as the same value is written into the plan below.
            // The plan entry is read afresh afterwards, so a change made to it during the fill
            // counts.
            FillRoom(doorFlag, x0, y0, index);
            if (tutorial && g.levelNumber == 3 && roomKinds[index] == ROOM_TUTORIAL_LAST)
                roomKinds[index] = ROOM_SHOP_BUILT_LEFT;
            else if (roomKinds[index] == ROOM_SHOP_RIGHT)
                roomKinds[index] = ROOM_SHOP_BUILT_RIGHT + shopKind;
            else if (roomKinds[index] == ROOM_SHOP_LEFT)
                roomKinds[index] = ROOM_SHOP_BUILT_LEFT + shopKind;
        }
    }
}

// Lays the arena from the top down: the floor with both doors on it, the hidden exit, the rooms,
// then the lava over a block bottom. Planned rooms are not used; the room rows are filled at fixed
// places.
void Level::BuildOlmecArena() {
    Game& g = G();
    for (int r = 27; r <= 28; ++r)
        for (int c = 3; c <= 42; ++c) PutTile(*this, c, r, TYPE_BLOCK);
    if (Entity* entrance = PutTile(*this, 4, 26, TYPE_ENTRANCE)) {
        entrance->alpha = 0.0f;
        entranceX = entrance->x;
        entranceY = entrance->y;
        AddDecoration(*this, entrance->x, entrance->y - 0.08f, TYPE_DOOR_FRAME, 7, kDoorFrameSize,
                      kDoorFrameSize);
        AddDecoration(*this, 4.0f, 77.5f, TYPE_BG_DECOR, 8, 4.0f, 4.0f);
    }
    if (Entity* exit = PutTile(*this, 41, 26, TYPE_EXIT)) {
        exit->alpha = 1.0f;
        exit->hidden = 0;
        exit->SetFrame(1);
        if (EntityFloor* door = Floor(exit)) door->doorOpen = 0;
        exitX = exit->x;
        exitY = exit->y;
        AddDecoration(*this, exit->x, exit->y - 0.08f, TYPE_DOOR_FRAME, 6, kDoorFrameSize, kDoorFrameSize);
        if (Entity* art = AddDecoration(*this, 41.0f, 77.5f, TYPE_BG_DECOR, 8, 4.0f, 4.0f))
            art->facingLeft = 1;
    }
    // Lands on a whole column from 8 to 38.
    const float floorX = 4.0f + static_cast<float>(4 + Draw(31));
    if (EntityFloor* hidden = Floor(PutTileAtPoint(*this, floorX, 65.0f, TYPE_EXIT))) {
        hidden->SetFrame(3);
        hidden->hidesExit = 1;
        bool book = false;
        // One player's record with the book is enough to open the door, and an open one starts
        // with alpha 0.
        for (const PlayerRecord& record : g.playerRecords) book = book || record.bookOfDead;
        hidden->doorOpen = book ? 1 : 0;
        hidden->alpha = book ? 0.0f : 1.0f;
        altExitX = hidden->x;
        altExitY = hidden->y;
        AddDecoration(*this, hidden->x, hidden->y, TYPE_DOOR_FRAME, 6, kDoorFrameSize, kDoorFrameSize);
    }
    // Has to precede the room fills, because entries 0 to 3 are the top row of rooms filled next.
    // The number is drawn only when the condition holds.
    if (g.textureManager && g.textureManager->coffinCharacter == 14)
        roomKinds[NextRandom() & 3u] = ROOM_COFFIN_PATH;
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c <= 3; ++c) FillRoom(kDoorNone, 3 + 10 * c, 3 + 8 * r, 4 * r + c);
    // These rooms start right below the two floor rows and use plan entries 12 to 15; entries 8 to
    // 11 are not filled here.
    for (int c = 0; c <= 3; ++c) FillRoom(kDoorNone, 3 + 10 * c, 29, 12 + c);
    for (int r = 39; r <= 44; ++r)
        for (int c = 3; c <= 42; ++c) PutTile(*this, c, r, TYPE_LAVA);
    for (int r = 45; r <= 46; ++r)
        for (int c = 3; c <= 42; ++c) PutTile(*this, c, r, TYPE_BLOCK);
    // The floor exit hangs in the open row over the lava: a block under it
    // lets a player stand in the door. It breaks like any block, so Olmec
    // still smashes through it into the lava.
    if (altExitY > 0.0f) {
        if (EntityFloor* support = Floor(PutTileAtPoint(*this, altExitX, altExitY - 1.0f, TYPE_BLOCK)))
            support->isDoorSupport = 1;
    }
}

// Scans row by row and tries, for each free solid tile, a 2 x 2 group, then a pair side by side,
// then a pair one above the other, and last a single frame. Groups reach only right and down, so a
// tile already passed is never joined later. The end row and column are exclusive; wholeGrid lifts
// the range but not the last merged row. Only frames change, never the tiles.
void Level::MergeTileSprites(bool wholeGrid, int rowStart, int rowEnd, int columnStart, int columnEnd) {
    constexpr int kLastMergedRow = 37;
    std::vector<uint8_t> marked(kGridCells, 0);
    for (int r = 0; r <= kLastMergedRow; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            if (!wholeGrid && (c < columnStart || c >= columnEnd || r < rowStart || r >= rowEnd)) continue;
            const int index = CellOf(c, r);
            Entity* tile = tiles[index];
            if (!tile) continue;
            if (!tile->isTerrain || tile->type == TYPE_HIVE_BLOCK || tile->type == TYPE_FLOOR_74) {
                // A hive block to the right or below is not yet marked when its neighbour looks at
                // it; there the type comparison keeps it out of the group.
                marked[index] = 1;
                continue;
            }
            if (!tile->isSolid || tile->keepSprite || marked[index]) continue;
            const int rightIndex = index + 1, belowIndex = index + kGridColumns;
            // At the last column index + 1 would already be the first cell of the next row.
            Entity* rightTile = c + 1 < kGridColumns ? tiles[rightIndex] : nullptr;
            Entity* belowTile = r + 1 < kGridRows ? tiles[belowIndex] : nullptr;
            auto usable = [&](const Entity* t, int i) {
                return t && t->isSolid && t->isTerrain && !marked[i];
            };
            // The draw stands first so that it is made for each tile that gets here, whatever its
            // position. The limits keep the partners within column 42 and row 34, and make the
            // corner lookup stay inside the grid.
            if (Draw(5) == 0 && c < 42 && r < 34) {
                Entity* corner = tiles[belowIndex + 1];
                if (usable(rightTile, rightIndex) && usable(belowTile, belowIndex) &&
                    usable(corner, belowIndex + 1)) {
                    if (JoinsWith(tile, rightTile, marked.data(), rightIndex) &&
                        JoinsWith(tile, belowTile, marked.data(), belowIndex) &&
                        JoinsWith(tile, corner, marked.data(), belowIndex + 1)) {
                        const uint32_t variant = NextRandom() & 3u;
                        const int32_t h = (variant & 1u) ? 2 : 0, v = (variant & 2u) ? 2 : 0;
                        tile->SetFrame(32 + h + 8 * v);
                        rightTile->SetFrame(33 + h + 8 * v);
                        belowTile->SetFrame(40 + h + 8 * v);
                        corner->SetFrame(41 + h + 8 * v);
                        marked[index] = marked[rightIndex] = marked[belowIndex] = marked[belowIndex + 1] = 1;
                    }
                    // Four usable tiles of mixed types end the turn as well: the tile keeps its
                    // frame and no pair is tried.
                    continue;
                }
            }
            if ((NextRandom() & 3u) == 0 && c < 42 && r < 35) {
                if (usable(rightTile, rightIndex)) {
                    if (rightTile->type == tile->type) {
                        // Gives frames 24 and 25, or 26 and 27.
                        const int32_t h = (NextRandom() & 1u) ? 2 : 0;
                        tile->SetFrame(24 + h);
                        rightTile->SetFrame(25 + h);
                        marked[index] = marked[rightIndex] = 1;
                    }
                    // As above, a usable neighbour of another type still uses up the turn.
                    continue;
                }
            }
            if ((NextRandom() & 3u) == 0 && c < 43 && r < 34) {
                if (usable(belowTile, belowIndex)) {
                    if (belowTile->type == tile->type) {
                        // Gives frame 10 over 18, or 11 over 19.
                        const int32_t v = static_cast<int32_t>(NextRandom() & 1u);
                        tile->SetFrame(10 + v);
                        belowTile->SetFrame(18 + v);
                        marked[index] = marked[belowIndex] = 1;
                    }
                    continue;
                }
            }
            // An unjoined tile takes frame 9, 16 or 17, or keeps its own, with equal chance.
            switch (NextRandom() & 3u) {
                case 0:
                    tile->SetFrame(9);
                    break;
                case 1:
                    tile->SetFrame(16);
                    break;
                case 2:
                    tile->SetFrame(17);
                    break;
                default:
                    break;
            }
        }
    }
}
