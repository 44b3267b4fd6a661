// The per-cell population pass's view of one cell and the lists it keeps over
// one run, shared by the pass (FloorPopulation.cpp) and its area branches
// (FloorPopulationAreas.cpp). Only those two files include it.
#pragma once

#include <cstdint>
#include <vector>

#include "level/LevelGenerateSupport.h"

namespace levelgen {

struct Spot {
    float x, y;
};

// What the per-cell pass keeps during one run.
struct PopulationRun {
    static constexpr int kSpotLimit = 255;
    static constexpr int kGraveLimit = 127;
    std::vector<Spot> spots;    // spot list A
    std::vector<Spot> torches;  // torch list B: floor cells of a dark level
    std::vector<int> graves;    // grid indexes of graves
    bool queenBeePlaced = false;
    bool giantSpiderPlaced = false;
    bool toggle = true;  // alternates for the every-other spot lists

    bool SpotsHaveRoom() const { return static_cast<int>(spots.size()) < kSpotLimit; }
    // Appends on every other call (the toggle flips each time).
    void AppendEveryOther(Spot spot) {
        if (toggle) spots.push_back(spot);
        toggle = !toggle;
    }
};

// One cell of the pass: column c, row r, its world point (x, y), its room's
// kind K and index I.
struct PopulationCell {
    Level& level;
    PopulationRun& run;
    int c, r;
    float x, y;
    int32_t K, I;

    Entity* T(int dc, int dr) const { return TileAt(level, c + dc, r + dr); }
    bool Empty(int dc = 0, int dr = 0) const { return T(dc, dr) == nullptr; }
    bool Solid(int dc, int dr) const { return IsSolidTile(T(dc, dr)); }
    bool SolidPoint(float px, float py) const { return level.IsSolidAt(px, py, true); }
    bool Is(int dc, int dr, int32_t type) const { return IsType(T(dc, dr), type); }
    // Clear(cell, w, h) and Filled(cell, w, h) from the cell dc right, dr down.
    bool Clear(int dc, int dr, int w, int h) const {
        return InGrid(c + dc, r + dr) && level.IsBlockClear(CellOf(c + dc, r + dr), w, h, false);
    }
    bool Filled(int dc, int dr, int w, int h) const {
        return InGrid(c + dc, r + dr) && level.IsBlockClear(CellOf(c + dc, r + dr), w, h, true);
    }
    bool RBAS(int32_t a, int32_t b, int32_t cc) const { return level.RollByAreaStage(a, b, cc); }
    bool AnyoneNear(float margin) const;

    // Ways of creating.
    Entity* Spawn(int32_t type) const { return level.SpawnAtTile(type, c, r); }
    Entity* SpawnOver(int32_t type) const { return level.SpawnAtTileWithOverlap(true, type, c, r); }
    Entity* Make(int32_t type) const { return Add(x, y, type); }
    Entity* MakeAt(float px, float py, int32_t type) const { return Add(px, py, type); }
    // The decoration just added by a successful add, or null.
    Entity* Last(bool added) const { return added ? level.decorations[level.decorationCount - 1] : nullptr; }
    Entity* Big(int32_t n, int32_t frame, float px, float py) const {
        return Last(level.TryAddDecorationDefaultDepth(n, px, py, 4.0f, 4.0f, TYPE_BG_DECOR, frame, false));
    }
    Entity* Small(int32_t frame, float px, float py, int32_t chance = 1) const {
        return Last(
            level.TryAddDecorationDefaultDepth(chance, px, py, 1.0f, 1.0f, TYPE_TREE_CANOPY, frame, true));
    }
    Entity* Piece(int32_t type, int32_t frame, float w, float h, float px, float py, int32_t chance = 1,
                  float depth = -1.0f, bool overlapTested = false) const {
        return Last(level.TryAddDecoration(chance, px, py, w, h, type, frame, depth, !overlapTested));
    }
    void Attach(Entity* tile, int32_t frame, int32_t type, float px, float py) const {
        if (EntityFloor* floor = Floor(tile)) floor->AttachDecoration(frame, px, py, type);
    }
    // The first roll of the chain that succeeds spawns its type; the type
    // rolled (0 when every roll failed) and, in spawned, what was made.
    struct Roll {
        int32_t a, b, c, type;
    };
    int32_t SpawnChain(std::initializer_list<Roll> chain, Entity** spawned = nullptr) const;
    void HangingSpiderGroup() const;
    // A tikiman with a boomerang, or on a dark level with a torch.
    void TikimanHolding(Entity* tikiman, bool torch) const;
};

void PopulateMines(PopulationCell& cell);
void PopulateWorm(PopulationCell& cell);
void PopulateCastle(PopulationCell& cell);
void PopulateJungle(PopulationCell& cell);
void PopulateMothership(PopulationCell& cell);
void PopulateIceCaves(PopulationCell& cell);
void PopulateCityOfGold(PopulationCell& cell);
void PopulateTemple(PopulationCell& cell);
void PopulateHell(PopulationCell& cell);

}  // namespace levelgen
