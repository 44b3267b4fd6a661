// A grid of batch cells with its own storage: what the level hands the batch
// builders (one front and one back grid, 46 columns by 102 rows, row 0 at the
// top, cell (c, r) centred on (c, 102 - r)), and a sample cave of tiles,
// decorations, water and back walls for the developer tool and the benchmark.
#pragma once

#include <deque>
#include <vector>

#include "engine/Batches.h"

constexpr int kBatchGridColumns = 46;
constexpr int kBatchGridRows = 102;
constexpr int kBatchGridCells = kBatchGridColumns * kBatchGridRows;  // 4,692

class BatchGrid {
public:
    BatchGrid(int columns = kBatchGridColumns, int rows = kBatchGridRows);

    // The cell's tile, made on first use at the cell's centre; null outside.
    BatchTile* At(int column, int row);
    void Empty(int column, int row);
    // A decoration of a placed tile (slot 0..3); null without a tile or slot.
    BatchTile* Decorate(int column, int row, int slot);

    TileGridView View() const { return {cells_.data(), static_cast<int>(cells_.size())}; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }

private:
    int columns_, rows_;
    std::deque<BatchTile> storage_;  // stable addresses
    std::vector<const BatchTile*> cells_;
};

// A sheet cell's rectangle (cells counted left to right, top to bottom).
void SheetCellRect(const TextureRecord& sheet, int cell, float out[4]);

// Fills the grids with a cave: a solid border, a floor with bumps, ledges,
// decorated tiles and a pool of water, and back walls everywhere. With every
// cell filled and decorated four times when full is set (the heaviest level).
void FillSampleCave(BatchGrid& front, BatchGrid& back, const TextureRecord* sheet, bool full);
