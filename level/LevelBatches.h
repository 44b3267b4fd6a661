// The level as the batch builders see it: each frame's rebuild copies the
// front and back grids (with the tiles' decorations and the flesh blocks'
// jiggle grids) and the entity list's lights into batch cells. Called by
// Game::RebuildRenderBatches before RebuildBatches.
#pragma once

#include <vector>

#include "engine/Batches.h"

class Level;
class EntityList;
class Entity;

class LevelBatches {
public:
    void Gather(const Level& level, const EntityList* lights);
    BatchScene Scene(float cameraX, float cameraY) const;

private:
    static void Copy(const Entity& from, BatchTile& to);

    std::vector<BatchTile> front_, back_, decorations_;
    std::vector<const BatchTile*> frontCells_, backCells_;
    std::vector<BatchLight> lights_;
    std::vector<const BatchLight*> lightList_;
};
