// The owner of every live active entity of the world (players, monsters, items,
// explosions) and of their step: it buckets them into a coarse grid of 4 x 4
// tile cells, pairs up the ones that touch, calls their updates in a fixed
// order, removes the marked ones after the state handler and keeps the list in
// depth order for drawing. It also keeps the renderer's light list, the bucket
// grid of the level's tile-like entities that the collision queries read, and
// the draw lists the world render passes fill.
//
// The Game creates one at scene set-up and calls PrepareCollisionPass before
// the state handler and RemoveMarkedAndSort after it; the world state handlers
// call UpdateAll inside their step.
#pragma once

#include <cmath>
#include <cstdint>

class Entity;
class EntityActive;

constexpr int kEntityListCapacity = 1280;
constexpr int kVisibleCapacity = 3072;
constexpr int kLayerEntityCapacity = 2048;
constexpr int kBucketColumns = 12;
constexpr int kBucketRows = 26;
constexpr int kBucketCells = kBucketColumns * kBucketRows;  // 312
constexpr int kBucketSize = 128;  // touch entries per cell; later ones skip touches this step
// Tile-like entries per cell. Blocks and rope pieces sit one per tile, so a
// 4 x 4 cell holds about 16; the room for 48 keeps every one visible to the
// queries even with moving blocks between tiles. Past it an entry is dropped.
constexpr int kTileLikeBucketSize = 48;
constexpr int kNoBucketCell = -1;
constexpr int32_t kAngryShopkeepersCalmed = -1;  // the calm music has been restored

// The bucket cell of a point: column trunc(x / 4) x 26 + row trunc(y / 4), or
// kNoBucketCell when the column is outside 0..11 or the row outside 0..25.
inline int BucketCellAt(float x, float y) {
    const float cx = std::trunc(x / 4.0f);
    const float cy = std::trunc(y / 4.0f);
    if (!(cx >= 0.0f && cx < kBucketColumns && cy >= 0.0f && cy < kBucketRows)) return kNoBucketCell;
    return static_cast<int>(cx) * kBucketRows + static_cast<int>(cy);
}

class EntityList {
public:
    EntityList() = default;
    // Deletes every entity still listed, as Clear does.
    ~EntityList();
    EntityList(const EntityList&) = delete;
    EntityList& operator=(const EntityList&) = delete;

    // Appends, taking ownership; a light source also joins the light list.
    // The 1,281st entity is fatal: "Error entity overflow.".
    void Add(Entity* entity);
    bool AddLight(Entity* entity);
    // Removes the first occurrence, moving the last light into its place.
    bool RemoveLight(Entity* entity);
    // Unlinks the entity from everything that refers to it, calls its Die
    // (not for monsters, which die before they are marked), deletes it and
    // moves the last entry into its slot. False when its slot is not its own.
    bool Remove(Entity* entity);
    // Removes every marked entity in one forward scan; the entry moved into a
    // freed slot is looked at in the next step.
    void RemoveMarked();
    // Deletes every entity without Die and empties every list and grid.
    void Clear();

    bool AnyOverlap(float x, float y, float margin) const;
    bool RemoveAt(float x, float y);
    // A telefrag: kills the monsters and other players overlapping the point
    // within 0.5. attacker is the player index, -1 for a croc man's teleport.
    bool KillAt(float x, float y, int32_t attacker);

    void BuildTileLikeBuckets();
    // Saves the players' velocities, rebuilds the tile-like buckets, calls
    // BeginCollisionPass on every entity and buckets those that touch.
    void PrepareCollisionPass();
    // The entity pass: computer players, touch pairs, saved velocities back,
    // updates (tile-like items first), sway buffers, ankh revival, calm shops.
    void UpdateAll();
    // When set, called just before (true) and just after (false) the computer
    // players' think steps of every UpdateAll: the developer tool times them.
    static inline void (*thinkStepWatch)(bool starting) = nullptr;
    // The touch pairs of this step's buckets (part of UpdateAll).
    void RunTouchPairs();
    // The updates of UpdateAll, in their order.
    void RunUpdates();
    // Removal, then the depth sort of the list and of the level's decorations.
    void RemoveMarkedAndSort();
    // Exchange sort by depth, only when some neighbours are out of order;
    // listIndex follows every swap. True when it sorted.
    bool SortByDepth();

    // Visits the bucketed tile-like entities of the 3 x 3 cells around the
    // point, columns outer, rows inner; returns the first the test accepts.
    template <typename Test>
    Entity* FindTileLikeNear(float x, float y, Test test) const {
        const float cx = std::trunc(x / 4.0f);
        const float cy = std::trunc(y / 4.0f);
        if (!(cx > -2.0f && cx < kBucketColumns + 1 && cy > -2.0f && cy < kBucketRows + 1)) return nullptr;
        const int column = static_cast<int>(cx);
        const int row = static_cast<int>(cy);
        for (int c = column - 1; c <= column + 1; ++c) {
            if (c < 0 || c >= kBucketColumns) continue;
            for (int r = row - 1; r <= row + 1; ++r) {
                if (r < 0 || r >= kBucketRows) continue;
                const int cell = c * kBucketRows + r;
                for (int k = 0; k < tileLikeCounts[cell]; ++k) {
                    Entity* e = tileLikeBuckets[cell][k];
                    if (e && test(*e)) return e;
                }
            }
        }
        return nullptr;
    }

    Entity* entities[kEntityListCapacity] = {};        // sorted by depth after each step
    Entity* visible[kVisibleCapacity] = {};            // this frame's draw list
    Entity* lights[kEntityListCapacity] = {};          // entities with castsLight
    Entity* layerEntities[kLayerEntityCapacity] = {};  // grid entities of the layer lists; Entity::drawSlot
    int32_t layerCount = 0;
    int32_t lightCount = 0;
    int32_t visibleCount = 0;
    int32_t count = 0;
    int32_t angryShopkeepers = 0;  // living hostile shopkeepers; -1 once calmed
    EntityActive* buckets[kBucketCells][kBucketSize] = {};
    int32_t bucketCounts[kBucketCells] = {};
    int32_t tileLikeCounts[kBucketCells] = {};
    Entity* tileLikeBuckets[kBucketCells][kTileLikeBucketSize] = {};

    // Clears every listed entity's links to an entity that is going (a listed
    // one, or a tile the level destroys).
    void ForgetReferencesTo(Entity* entity);

private:
    void RestorePlayerVelocities();
    void StartAnkhRevivals();
    void CalmShops();
};

// One of 21 equally likely pickups (513 and 517 never).
int32_t RandomPickupType();
// On ice-cave levels: fits the frames of the ice backgrounds to the tiles
// around them. ResetIceBackgrounds marks them fitted; true when any changed.
void RefitIceBackgrounds();
bool ResetIceBackgrounds();
