// The Level's room and point queries: what lies at a spot of the grid, in the
// room plan and among the tile-like entities bucketed by the EntityList.
#include <algorithm>
#include <cmath>

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "level/Level.h"

namespace {

// Answers position questions from the room plan, the tile grid, the decoration list and the
// buckets of tile-like entities. Room queries turn a point into an index with RoomIndexAt and read
// the kind stored there. Tile queries go through TileAtIndex, which gives null off the grid, so
// callers test only the pointer. Bucket queries share ScanTileLikeBuckets and differ in the test
// they pass; IsSolidAt and ClimbableAt combine buckets with tiles.
constexpr int32_t kShopRoomRightUnbuilt = 4;
constexpr int32_t kShopRoomLeftUnbuilt = 5;
constexpr int32_t kBuiltShopLeftFirst = 100;
constexpr int32_t kBuiltShopLeftLast = 108;
// A right-hand shop of kind 3 is stored as 10103, a left-hand one as 103.
constexpr int32_t kBuiltShopRightBase = 10100;
constexpr int32_t kBuiltShopRightFirst = 10000;

bool ContainsPoint(const Entity& e, float x, float y) {
    return e.y - e.hitboxDown <= y && y <= e.y + e.hitboxUp && e.x - e.hitboxHalfWidth <= x &&
           x <= e.x + e.hitboxHalfWidth;
}

}  // namespace

// Returns the first entity the visitor accepts, by column, then row, then slot. The backwards flag
// reverses only the slots within a bucket, not the order of the buckets.
template <typename Visit>
Entity* Level::ScanTileLikeBuckets(float x, float y, bool backwards, Visit visit) const {
    if (!game || !game->entityList) return nullptr;
    const EntityList& list = *game->entityList;
    // Buckets are 4 units wide: x = 10 gives bx 2, so columns 1 to 3 are searched, catching boxes
    // that reach over a bucket's edge.
    const int bx = static_cast<int>(x * 0.25f);  // truncation toward zero
    const int by = static_cast<int>(y * 0.25f);
    for (int column = bx - 1; column <= bx + 1; ++column) {
        if (column < 0 || column >= kBucketColumns) continue;
        for (int row = by - 1; row <= by + 1; ++row) {
            if (row < 0 || row >= kBucketRows) continue;
            const int cell = column * kBucketRows + row;
            // A count above the bucket's capacity must not run the loop past its slots.
            const int count = std::min(list.tileLikeCounts[cell], kTileLikeBucketSize);
            for (int k = 0; k < count; ++k) {
                Entity* entry = list.tileLikeBuckets[cell][backwards ? count - 1 - k : k];
                if (entry && visit(*entry)) return entry;
            }
        }
    }
    return nullptr;
}

// Rooms are 10 by 8 units and rows count downward: (17, 90) gives column 1 and row 11 - 10 = 1.
// The clamp acts on the combined index, so it keeps reads inside roomKinds but does not hold a
// column within its row.
int32_t Level::RoomIndexAt(float x, float y) const {
    const int column = static_cast<int>(std::floor((x + 0.5f - 3.0f) * 0.1f));
    const int roomRow = 11 - static_cast<int>(std::floor((y - 1.0f - 3.0f) * 0.125f));
    return std::clamp(column + roomRow * kRoomPlanColumns, 0, kRoomCount - 1);
}

bool Level::IsShopRoomAt(float x, float y) const {
    const int index = RoomIndexAt(x, y);
    const int32_t kind = roomKinds[index];
    if (kind == kShopRoomRightUnbuilt || kind == kShopRoomLeftUnbuilt) return true;
    if (kind >= kBuiltShopLeftFirst && kind <= kBuiltShopLeftLast) return true;
    if (kind >= kBuiltShopRightFirst) return true;
    // Tutorial rooms have kinds from 1000 up, outside the shop ranges, so this one is recognised
    // by its index.
    return game && game->subState == SUB_TO_TUTORIAL && game->levelNumber == 3 && index == 7;
}

bool Level::IsShopRoomAtTile(int column, int row) const {
    return IsShopRoomAt(static_cast<float>(column), static_cast<float>(102 - row));
}

// Unbuilt shop rooms give -1 here although IsShopRoomAt accepts them.
int32_t Level::ShopKindAt(float x, float y) const {
    const int32_t kind = roomKinds[RoomIndexAt(x, y)];
    if (kind >= kBuiltShopRightFirst) return kind - kBuiltShopRightBase;
    if (kind >= kBuiltShopLeftFirst && kind <= kBuiltShopLeftLast) return kind - kBuiltShopLeftFirst;
    return -1;
}

Entity* Level::TileAtIndex(int index) const {
    return index >= 0 && index < kGridCells ? tiles[index] : nullptr;
}

Entity* Level::GetTileAt(float x, float y) const {
    return TileAtIndex(GridIndexAt(x, y));
}

int32_t Level::CellIndexAt(float x, float y) const {
    return GridIndexAt(x, y);
}

bool Level::IsSolidCell(int index) const {
    const Entity* tile = TileAtIndex(index);
    return tile && tile->isSolid;
}

bool Level::IsIceBlockCell(int index) const {
    const Entity* tile = TileAtIndex(index);
    return tile && tile->isSolid && tile->type == TYPE_ICE_BLOCK;
}

bool Level::IsTileTypeAt(float x, float y, int32_t type) const {
    const Entity* tile = GetTileAt(x, y);
    return tile && tile->type == type;
}

bool Level::IsPlatformAt(float x, float y) const {
    const Entity* tile = GetTileAt(x, y);
    return tile && tile->isPlatform;
}

// Goes by type, so a lake tile that DestroyTile has turned into TYPE_WATER counts at once.
bool Level::IsLiquidAt(float x, float y) const {
    const Entity* tile = GetTileAt(x, y);
    return tile && (tile->type == TYPE_WATER || tile->type == TYPE_LAVA || tile->type == TYPE_ACID);
}

bool Level::IsSolidAt(float x, float y, bool withTileLike) const {
    const Entity* tile = GetTileAt(x, y);
    if (tile && tile->isSolid) return true;
    if (!withTileLike) return false;
    // The cast relies on the buckets holding only EntityActive objects.
    return ScanTileLikeBuckets(x, y, false, [&](const Entity& e) {
               const auto& active = static_cast<const EntityActive&>(e);
               return active.isTileLike && e.type != TYPE_ROPE && ContainsPoint(e, x, y);
           }) != nullptr;
}

Entity* Level::FindRopeAt(float x, float y) const {
    return ScanTileLikeBuckets(
        x, y, true, [&](const Entity& e) { return e.type == TYPE_ROPE && ContainsPoint(e, x, y); });
}

Entity* Level::FindTileLikeAt(float x, float y) const {
    return ScanTileLikeBuckets(
        x, y, false, [&](const Entity& e) { return e.type != TYPE_ROPE && ContainsPoint(e, x, y); });
}

// Only the nine buckets around (x, y) are searched, whatever the rectangle's size.
EntityActive* Level::FindTileLikeInRect(float x, float y, float width, float height) const {
    return static_cast<EntityActive*>(ScanTileLikeBuckets(x, y, false, [&](const Entity& e) {
        if (e.type == TYPE_ROPE || e.type == TYPE_PUSH_BLOCK) return false;
        return static_cast<const EntityActive&>(e).OverlapsRect(x, y, width, height);
    }));
}

// A rope wins over a ladder in the same spot: 2 for rope, 1 for ladder, 0 for neither.
int32_t Level::ClimbableAt(float x, float y) const {
    if (FindRopeAt(x, y)) return 2;
    const Entity* tile = GetTileAt(x, y);
    if (tile && (tile->type == TYPE_LADDER || tile->type == TYPE_LADDER_TOP)) return 1;
    return 0;
}

bool Level::IsDecorationAt(float x, float y, float margin) const {
    for (const Entity* decoration : decorations)
        if (decoration && decoration->OverlapsPoint(x, y, margin)) return true;
    return false;
}

// On the grid (7.3, 95.8) becomes (7, 95); off it the same half-unit shifts apply without
// rounding.
void Level::SnapToCell(float x, float y, float& outX, float& outY) const {
    if (GridIndexAt(x, y) != kNoCell) {
        outX = std::floor(x + 0.5f);
        outY = std::floor(y - 0.5f);
    } else {
        outX = x + 0.5f;
        outY = y - 0.5f;
    }
}
