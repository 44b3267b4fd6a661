/*
 * Finds what a mover or a point would hit in two stages: the grid cells around the position, then,
 * if none of them hits, the tile-like entities of the list in gGame. Both mover queries run one
 * shared search and differ only in which grid tiles count. A grid hit is the first in scan order,
 * not the nearest. The two overlap predicates work on hitboxes alone and need no game state.
 */
#include "game/CollisionQueries.h"

#include <algorithm>
#include <cmath>

#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "level/Level.h"

namespace {

enum class TileRule { WithPlatforms, SolidOnly };

// Column and row are checked one by one: a cell left or right of the grid is
// outside, never the edge cell of a neighbouring row.
Entity* GridTile(const Level& level, int column, int row) {
    if (column < 0 || column >= kLevelColumns || row < 0 || row >= kLevelRows) return nullptr;
    return level.tiles[row * kLevelColumns + column];
}

bool TileCounts(const Entity& tile, const EntityActive& mover, TileRule rule) {
    if (rule == TileRule::SolidOnly) return tile.isSolid && !tile.isPlatform;
    // A platform follows this rule even when it is also solid. The mover's present bottom is
    // compared, not the moved one, so a mover still below the top passes through from beneath.
    if (tile.isPlatform) return mover.Bottom() >= tile.Top();
    return tile.isSolid != 0;
}

bool BlocksLikeTile(const Entity& e) {
    // isTileLike is a field of EntityActive, so e must be one.
    return static_cast<const EntityActive&>(e).isTileLike && e.type != kTypeRopeSegment;
}

Entity* FindOverlap(const EntityActive& mover, float dx, float dy, TileRule rule) {
    if (!gGame) return nullptr;
    if (const Level* level = gGame->level) {
        const int c = static_cast<int>(std::floor(mover.x));
        // Rows count downward while y grows upward, hence the subtraction.
        const int r = kLevelRows - static_cast<int>(std::floor(mover.y));
        // The larger side rounded up is the reach: a mover 1.2 wide scans 2 cells each way, 25 in
        // all. The cells surround the position before the move, so dx and dy must stay small
        // beside that reach.
        const int g = static_cast<int>(std::ceil(std::max(mover.width, mover.height)));
        for (int i = -g; i <= g; ++i) {
            for (int j = -g; j <= g; ++j) {
                Entity* tile = GridTile(*level, c + i, r + j);
                if (!tile || !TileCounts(*tile, mover, rule)) continue;
                const bool hit = mover.isRound ? CircleOverlapsBox(*tile, mover, dx, dy)
                                               : OverlapsWithOffset(*tile, mover, dx, dy);
                if (hit) return tile;
            }
        }
    }
    if (!gGame->entityList) return nullptr;
    // The rule is not applied here: tile-like entities block under both rules, and are tested as
    // boxes even against a round mover. The mover may be tile-like itself, so it is skipped.
    return gGame->entityList->FindTileLikeNear(mover.x, mover.y, [&](Entity& e) {
        return &e != &mover && BlocksLikeTile(e) && OverlapsWithOffset(e, mover, dx, dy);
    });
}

}  // namespace

Entity* FindSolidOverlap(const EntityActive& mover, float dx, float dy) {
    return FindOverlap(mover, dx, dy, TileRule::WithPlatforms);
}

Entity* FindSolidOverlapNoPlatforms(const EntityActive& mover, float dx, float dy) {
    return FindOverlap(mover, dx, dy, TileRule::SolidOnly);
}

Entity* FindSolidAtPoint(float x, float y) {
    if (!gGame) return nullptr;
    if (const Level* level = gGame->level) {
        const int c = static_cast<int>(std::floor(x));
        const int r = kLevelRows - static_cast<int>(std::floor(y));
        for (int i = -2; i <= 2; ++i) {
            for (int j = -2; j <= 2; ++j) {
                Entity* tile = GridTile(*level, c + i, r + j);
                if (!tile || !(tile->isSolid || tile->isPlatform)) continue;
                // With tile y 10 and hitboxDown 0.5 the limit is 10.0: a point at 9.9 passes, one
                // at 10.2 can hit.
                if (tile->isPlatform && y < tile->y + 0.5f - tile->hitboxDown) continue;
                if (tile->OverlapsPoint(x, y, 0.0f)) return tile;
            }
        }
    }
    if (!gGame->entityList) return nullptr;
    return gGame->entityList->FindTileLikeNear(
        x, y, [&](Entity& e) { return BlocksLikeTile(e) && e.OverlapsPoint(x, y, 0.0f); });
}

bool OverlapsWithOffset(const Entity& a, const EntityActive& mover, float dx, float dy) {
    const float mx = mover.x + dx;
    const float my = mover.y + dy;
    // With a half width of 0.5, a mover at x 3 reaches 3.5005 and so overlaps a box whose left
    // edge is at 3.5.
    const float down = kMoverExtentScale * mover.hitboxDown;
    const float up = kMoverExtentScale * mover.hitboxUp;
    const float half = kMoverExtentScale * mover.hitboxHalfWidth;
    if (a.Top() < my - down) return false;
    if (a.Bottom() > my + up) return false;
    if (a.Left() > mx + half) return false;
    if (a.Right() < mx - half) return false;
    return true;
}

bool CircleOverlapsBox(const Entity& box, const EntityActive& mover, float dx, float dy) {
    const float cx = mover.x + dx;
    const float cy = mover.y + dy;
    const float px = std::clamp(cx, box.Left(), box.Right());
    const float py = std::clamp(cy, box.Bottom(), box.Top());
    // Squares are compared, so no root is needed: hitboxDown 0.25 means a radius of 0.5. Unlike
    // the box test, a bare touch does not count.
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) < mover.hitboxDown;
}

bool IsSolidTerrainAt(float x, float y) {
    return gGame && gGame->level && gGame->level->IsSolidAt(x, y, true);
}
