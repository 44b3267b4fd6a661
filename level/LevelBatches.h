// The level as the batch builders see it: a rebuild copies the front and back
// grids (with the tiles' decorations and the flesh blocks' jiggle grids) and
// the entity list's lights into batch cells. Called by
// Game::RebuildRenderBatches before RebuildBatches each frame; a frame that
// rebuilds neither the tile batch nor the background batch copies of the
// front grid only the liquids and the flesh blocks (the liquid and deform
// batches are built anew every frame for the camera), and the lights.
#pragma once

#include <vector>

#include "engine/Batches.h"

class Level;
class EntityList;
class Entity;

class LevelBatches {
public:
    void Gather(const Level& level, const EntityList* lights, bool grids = true);
    BatchScene Scene(float cameraX, float cameraY) const;

private:
    static void Copy(const Entity& from, BatchTile& to);
    void GatherGrids(const Level& level);
    void GatherLights(const EntityList* list);

    std::vector<BatchTile> front_, back_, decorations_;
    std::vector<const BatchTile*> frontCells_, backCells_;
    std::vector<BatchLight> lights_;
    std::vector<const BatchLight*> lightList_;
};
