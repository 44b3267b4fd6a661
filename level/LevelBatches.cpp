/*
 * Copies what the batch builders read out of the live entities into vectors this object owns, and
 * hands them out as a scene of pointers. Gather refills the cell arrays, where an empty cell is
 * null and a filled one points into the copies; Scene then only wraps those arrays. A scene
 * therefore holds good until the next Gather, and no longer than this object. Jiggle grids are not
 * copied, so the flesh blocks must also outlive its use.
 */
#include "level/LevelBatches.h"

#include <cstring>

#include "game/Entity.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

// The kind test has to come first, because the cast is unchecked and only a floor tile has
// isJiggly.
bool IsFlesh(const Entity& e) {
    return e.kind == KIND_FLOOR && static_cast<const EntityFloor&>(e).isJiggly;
}

}  // namespace

void LevelBatches::Copy(const Entity& from, BatchTile& to) {
    to.x = from.x;
    to.y = from.y;
    to.width = from.width;
    to.height = from.height;
    to.depth = from.depth;
    std::memcpy(to.uvRect, from.uvRect, sizeof(to.uvRect));
    to.type = from.type;
    to.frame = from.frame;
    to.texture = from.texture;
    to.facingLeft = from.facingLeft;
    to.hidden = from.hidden;
    to.reflective = from.reflective;
    to.reflectiveLayer = from.reflectiveLayer;
    to.jiggly = 0;
    to.jiggleX = to.jiggleY = nullptr;
    if (from.kind == KIND_FLOOR) {
        const auto& floor = static_cast<const EntityFloor&>(from);
        if (floor.isJiggly) {
            to.jiggly = 1;
            // These point at the first elements of layers 0 and 2 inside the entity itself.
            to.jiggleX = &floor.jiggleGrids[0][0][0];
            to.jiggleY = &floor.jiggleGrids[2][0][0];
        }
    }
}

void LevelBatches::Gather(const Level& level, const EntityList* list, bool grids) {
    // Nulling every cell drops tiles that have gone since the last call; after a partial gather
    // the back cells stay null.
    frontCells_.assign(kGridCells, nullptr);
    backCells_.assign(kGridCells, nullptr);
    if (!grids) {
        // Only what the liquid and deform batches, built anew each frame for
        // the camera, read: the liquids and the flesh blocks.
        front_.resize(kGridCells);
        for (int i = 0; i < kGridCells; ++i)
            if (const Entity* t = level.tiles[i]; t && (IsLiquidBatchType(t->type) || IsFlesh(*t))) {
                // Copy leaves decorationSlots alone, so the reset is what clears links set by an
                // earlier full gather.
                front_[static_cast<size_t>(i)] = BatchTile{};
                Copy(*t, front_[static_cast<size_t>(i)]);
                frontCells_[static_cast<size_t>(i)] = &front_[static_cast<size_t>(i)];
            }
    } else {
        GatherGrids(level);
    }
    GatherLights(list);
}

void LevelBatches::GatherGrids(const Level& level) {
    // All three vectors get their full size before an address is taken; growing one later would
    // leave the stored pointers dangling.
    front_.assign(kGridCells, BatchTile{});
    back_.assign(kGridCells, BatchTile{});
    decorations_.assign(static_cast<size_t>(kGridCells) * kBatchDecorationSlots, BatchTile{});
    for (int i = 0; i < kGridCells; ++i) {
        if (const Entity* t = level.tiles[i]) {
            Copy(*t, front_[static_cast<size_t>(i)]);
            for (int s = 0; s < kBatchDecorationSlots && s < kDecorationSlots; ++s)
                if (const Entity* d = t->decorationSlots[s]) {
                    // Each cell owns a run of kBatchDecorationSlots entries, so the index stays
                    // unique per cell and slot.
                    BatchTile& copy =
                        decorations_[static_cast<size_t>(i) * kBatchDecorationSlots + static_cast<size_t>(s)];
                    Copy(*d, copy);
                    front_[static_cast<size_t>(i)].decorationSlots[s] = &copy;
                }
            frontCells_[static_cast<size_t>(i)] = &front_[static_cast<size_t>(i)];
        }
        if (const Entity* b = level.backTiles[i]) {
            Copy(*b, back_[static_cast<size_t>(i)]);
            backCells_[static_cast<size_t>(i)] = &back_[static_cast<size_t>(i)];
        }
    }
}

void LevelBatches::GatherLights(const EntityList* list) {
    lights_.clear();
    lightList_.clear();
    const int count = list ? list->lightCount : 0;
    // A negative count would turn into a huge size_t, hence the clamp.
    lights_.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (int i = 0; i < count && i < kEntityListCapacity; ++i) {
        const Entity* e = list->lights[i];
        if (!e) continue;
        BatchLight& l = lights_.emplace_back();
        l.x = e->x;
        l.y = e->y;
        l.lightRadius = e->lightRadius;
        std::memcpy(l.lightColor, e->lightColor, sizeof(l.lightColor));
        l.castsLight = e->castsLight;
        l.type = e->type;
        // Only a light that is an item has a stage to read; the kind test guards the cast.
        l.stage =
            e->type == TYPE_LIGHT && e->kind == KIND_ITEM ? static_cast<const EntityItem*>(e)->stage : 0;
    }
    // Pointers are taken after the last emplace_back, since growth may move the elements.
    for (const BatchLight& l : lights_) lightList_.push_back(&l);
}

BatchScene LevelBatches::Scene(float cameraX, float cameraY) const {
    return {{frontCells_.data(), static_cast<int>(frontCells_.size())},
            {backCells_.data(), static_cast<int>(backCells_.size())},
            {lightList_.data(), static_cast<int>(lightList_.size())},
            cameraX,
            cameraY};
}
