// EntityFloor's liquids and flesh: the surface waves and bubbles of water,
// lava and acid, the levelling of pools through the surface frames, the
// draining of unsupported liquid, and the jiggle of the worm level's blocks.
#include <algorithm>
#include <utility>

#include "creatures/MonsterStates.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityType.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"

using namespace levelctx;

namespace {

constexpr float kWaveLimit = 0.5f;
constexpr int kSurfaceScanCells = 18;
constexpr float kLakeWaterLine = 72.0f;

// Null for an empty cell and also for a solid piece that is not an EntityFloor. Code that must
// tell those two apart uses AnyTileAt.
EntityFloor* FloorAt(float x, float y) {
    Level* level = TheLevel();
    Entity* tile = level ? level->GetTileAt(x, y) : nullptr;
    return AsFloorTile(tile);
}

Entity* AnyTileAt(float x, float y) {
    Level* level = TheLevel();
    return level ? level->GetTileAt(x, y) : nullptr;
}

bool IsLiquid(const EntityFloor* tile) {
    return tile && tile->isLiquid;
}

bool ShowsCell(const Entity* tile, int32_t cell) {
    return tile->frame == AtlasCell(tile, cell);
}

bool ShowsSurface(const EntityFloor* tile) {
    return IsLiquid(tile) && (ShowsCell(tile, kWaterSurfaceFrame) || ShowsCell(tile, kLavaSurfaceFrame));
}

float ClampWave(float h) {
    return std::clamp(h, -kWaveLimit, kWaveLimit);
}

// Wave heights of a neighbour: a non-liquid neighbour is always flat.
float EdgeHeight(const Entity* tile, int column) {
    const EntityFloor* floor = AsFloorTile(tile);
    return floor && floor->isLiquid ? floor->waveHeights[column] : 0.0f;
}

}  // namespace

// There is no separate surface flag. The frame shown is the state, so changing a liquid tile's
// frame also decides whether it makes waves and bubbles.
bool EntityFloor::IsSurface() const {
    return ShowsCell(this, kWaterSurfaceFrame) || ShowsCell(this, kLavaSurfaceFrame);
}

void EntityFloor::SetSurface(bool surface) {
    const bool lava = type == TYPE_LAVA;
    const int32_t wanted =
        surface ? (lava ? kLavaSurfaceFrame : kWaterSurfaceFrame) : (lava ? kLavaBodyFrame : kWaterBodyFrame);
    if (!ShowsCell(this, wanted)) SetFrame(wanted);
}

// One wave step reads waveHeights and writes the result into waveHeightsPrev. SwapLiquidBuffers
// has to follow once the tiles have been updated; swapping earlier would let a neighbour read
// heights from the wrong step.
void EntityFloor::UpdateLiquid() {
    // The texture scroll comes before the surface test, so body tiles scroll as well.
    uvScroll += 0.003f;
    if (uvScroll >= 1.0f) uvScroll = 0.0f;
    if (!IsSurface()) return;
    timer += 2;

    if (type == TYPE_LAVA) {
        // The timer gains 2 a step, so from 0 it gets here after 75 steps. On an even number it
        // restarts between 0 and -300, which makes the next round 75 to 225 steps away. On an odd
        // one it stays above the limit, so the puff and the coin toss repeat on the next step.
        if (timer >= 150) {
            if ((NextRandom() & 1) == 0) {
                DisturbLiquid(3, 0.1f);
                timer = -static_cast<int32_t>(Draw(301));
            }
            SpawnBubblePuff(x, y);
        }
        if (Draw(30) == 0) SpawnFloorDrip(x, y);
        // At zero the countdown waits for one of the two playing states. The new wait of 300 to
        // 3000 steps is set even if the creation failed.
        if (spawnTimer > 0) {
            --spawnTimer;
        } else if (State() == STATE_PLAYING || State() == STATE_DEATHMATCH) {
            if (EntityActive* magmaMan = CreateActive(x, y - 0.5f, TYPE_MAGMAMAN)) {
                magmaMan->aiState = MAGMAMAN_IN_LAVA;
                magmaMan->noGravity = 1;
            }
            spawnTimer = 300 + static_cast<int32_t>(Draw(2701));
        }
    } else if (type == TYPE_ACID) {
        if (timer >= 150) {
            if ((NextRandom() & 1) == 0) {
                DisturbLiquid(3, 0.2f);
                timer = -static_cast<int32_t>(Draw(301));
            }
            SpawnFloorSparkle(x, y);
        }
        if (Draw(30) == 0) SpawnFloorSteam(x, y);
        if (Draw(1000) == 0) {
            CreateActive(x, y, TYPE_BUBBLE);
            PlaySoundAt("snail_bubble.wav", x, y);
        }
    }
    // hasEmitter limits the tile to one stream and tells Break that there is something to remove.
    if (type == TYPE_LAVA && ShowsCell(this, kLavaSurfaceFrame) && !hasEmitter) {
        AttachBubbleStream(x, y - 0.1f, this);
        hasEmitter = 1;
    }

    const float k = type == TYPE_LAVA ? 0.97f : 0.98f;
    float* cur = waveHeights;
    float* next = waveHeightsPrev;
    // next still holds the height of two steps ago, which is what the subtraction needs. In flat
    // water with just column 3 raised to 0.2, columns 2 and 4 become 0.98 * 0.2 = 0.196 and column
    // 3 becomes 0, so the bump splits and travels outwards. The factor below 1 makes it die away.
    for (int i = 1; i < kWaveColumns - 1; ++i) next[i] = ClampWave(k * (cur[i - 1] + cur[i + 1] - next[i]));
    // The edge columns are shared with the neighbours' edge columns.
    if (const Entity* left = AnyTileAt(x - 1.0f, y))
        next[0] = ClampWave(k * (EdgeHeight(left, kWaveColumns - 2) + cur[1] - next[0]));
    // The neighbour's column 0 is the same point as this tile's column 7, so the wave looks past
    // it to column 1. A non-liquid tile counts as height 0. With no tile at all, the edge is not
    // recomputed.
    if (const Entity* right = AnyTileAt(x + 1.0f, y))
        next[kWaveColumns - 1] =
            ClampWave(k * (EdgeHeight(right, 1) + cur[kWaveColumns - 2] - next[kWaveColumns - 1]));
}

// Adds to the current heights, unclamped until the next UpdateLiquid. In water, energy 0.3 at
// column 7 adds 0.3 there and 0.1 to column 6, then 0.3 to column 0 and 0.1 to column 1 of a
// liquid tile on the right, which keeps the shared edge equal.
void EntityFloor::DisturbLiquid(int column, float energy) {
    if (column < 0 || column >= kWaveColumns) return;
    const float d = type == TYPE_LAVA ? 1.5f : 3.0f;
    waveHeights[column] += energy;
    if (column > 0) waveHeights[column - 1] += energy / d;
    if (column < kWaveColumns - 1) waveHeights[column + 1] += energy / d;
    EntityFloor* right = FloorAt(x + 1.0f, y);
    EntityFloor* left = FloorAt(x - 1.0f, y);
    if (!IsLiquid(right)) right = nullptr;
    if (!IsLiquid(left)) left = nullptr;
    if (right && column == 7) {
        right->waveHeights[0] += energy;
        right->waveHeights[1] += energy / d;
    }
    if (right && column == 6) right->waveHeights[0] += energy / d;
    if (left && column == 0) {
        left->waveHeights[7] += energy;
        left->waveHeights[6] += energy / d;
    }
    if (left && column == 1) left->waveHeights[7] += energy / d;
}

void EntityFloor::SwapLiquidBuffers() {
    if (!isLiquid) return;
    for (int i = 0; i < kWaveColumns; ++i) std::swap(waveHeights[i], waveHeightsPrev[i]);
}

void EntityFloor::Jiggle(float amplitude) {
    if (!isJiggly || !IsNearCamera()) return;
    jiggleGrids[0][2][2] = amplitude;
    jiggleGrids[2][2][2] = amplitude;
    const float half = amplitude * 0.5f;
    // This ends the recursion between neighbouring tiles. Starting at 0.5, the calls pass on 0.25
    // and then 0.125; the next half, 0.0625, is too small and goes no further.
    if (half <= 0.1f) return;
    const float offsets[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (const auto& offset : offsets) {
        EntityFloor* other = FloorAt(x + offset[0], y + offset[1]);
        if (other && other->isJiggly) other->Jiggle(half);
    }
}

// The same scheme as the liquid waves in two dimensions, run for grids A and B. Just the inner 3
// by 3 cells are computed, so the rim stays fixed. With the centre alone at 0.4, a cell beside it
// becomes 0.9 * (0.4 / 4 * 2) = 0.18.
void EntityFloor::UpdateJiggle() {
    for (int pair = 0; pair < 4; pair += 2) {
        const auto& cur = jiggleGrids[pair];
        auto& next = jiggleGrids[pair + 1];
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 3; ++c)
                next[r][c] =
                    0.9f * ((cur[r - 1][c] + cur[r][c - 1] + cur[r][c + 1] + cur[r + 1][c]) / 4.0f * 2.0f -
                            next[r][c]);
    }
}

void EntityFloor::SwapJiggleBuffers() {
    // Has to match the camera test in Update. Swapping a tile that was not computed would flip it
    // between two old states.
    if (!isJiggly || !IsNearCamera()) return;
    for (int pair = 0; pair < 4; pair += 2)
        for (int r = 0; r < kJiggleSize; ++r)
            for (int c = 0; c < kJiggleSize; ++c)
                std::swap(jiggleGrids[pair][r][c], jiggleGrids[pair + 1][r][c]);
}

void EntityFloor::UpdateLiquidSurfaceFrame() {
    EntityFloor* up = FloorAt(x, y + 1.0f);
    // Kept apart from up because a solid piece that is not an EntityFloor still covers the liquid,
    // although up is null for it.
    const Entity* upTile = AnyTileAt(x, y + 1.0f);
    const EntityFloor* left = FloorAt(x - 1.0f, y);
    const EntityFloor* right = FloorAt(x + 1.0f, y);
    // Raising this tile to the surface means no liquid may stay on top of it, so the liquid tile
    // above is broken and marked.
    auto levelOut = [this, up] {
        SetSurface(true);
        if (IsLiquid(up)) {
            up->Break();
            up->pendingRemoval = 1;
        }
    };
    const bool leftApplied = ShowsSurface(left);
    if (leftApplied) levelOut();
    if (ShowsSurface(right)) {
        levelOut();
        return;
    }
    if (leftApplied) return;
    if (!upTile) {
        SetSurface(true);
        return;
    }
    if (IsLiquid(up)) {
        SetSurface(false);
        return;
    }
    // Covered by something that is not liquid: the surface is where the pool
    // beside it is open above.
    Level* level = TheLevel();
    // Looks left, then right, up to 18 cells each way. Indestructible tiles end a scan, while
    // other solid tiles and empty cells are passed over. If neither side decides, the frame stays
    // as it was.
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 1; i <= kSurfaceScanCells; ++i) {
            const float sx = x + static_cast<float>(side * i);
            const Entity* here = AnyTileAt(sx, y);
            if (here && here->indestructible) break;
            const bool hereLiquid = IsLiquid(FloorAt(sx, y));
            const bool aboveLiquid = IsLiquid(FloorAt(sx, y + 1.0f));
            const bool aboveSolid = level && level->IsSolidAt(sx, y + 1.0f, true);
            if (!aboveLiquid && !aboveSolid && hereLiquid) {
                SetSurface(true);
                // Leaves just the scan of this side, so the right side can still turn the tile
                // back into a body tile.
                break;
            }
            if (aboveLiquid && hereLiquid) {
                SetSurface(false);
                return;  // the right scan is skipped
            }
        }
    }
}

// Liquid stays where it has tiles to the left, right and below that are not marked for removal.
// Otherwise it goes, and the loss spreads: sideways by recursion, upwards by the loop.
void EntityFloor::DrainIfUnsupported() {
    EntityFloor* tile = this;
    while (tile) {
        if (LakeLevel() && InJungle() && !WormLevel() && tile->y <= kLakeWaterLine) return;
        const float tx = tile->x, ty = tile->y;
        Entity* left = AnyTileAt(tx - 1.0f, ty);
        Entity* right = AnyTileAt(tx + 1.0f, ty);
        Entity* below = AnyTileAt(tx, ty - 1.0f);
        if (left && right && below && !left->pendingRemoval && !right->pendingRemoval &&
            !below->pendingRemoval)
            return;
        tile->Break();
        // Marked before the neighbours are visited, so they see this side as gone and do not call
        // back into this tile.
        tile->pendingRemoval = 1;
        for (Entity* side : {left, right}) {
            EntityFloor* floor = AsFloorTile(side);
            if (floor && !floor->pendingRemoval && floor->isLiquid) floor->DrainIfUnsupported();
        }
        EntityFloor* up = FloorAt(tx, ty + 1.0f);
        tile = up && up->isLiquid && !up->pendingRemoval ? up : nullptr;
    }
}
