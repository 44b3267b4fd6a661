/*
 * Keeps a grid of batch tiles together with the memory they live in, and fills such grids with a
 * sample cave. Tiles and decorations are appended to one deque, while the cells and decoration
 * slots only point into it, so the grid must outlive any View taken from it. At creates a tile on
 * demand, and Decorate needs that tile to exist already.
 */
#include "tools/devlib/BatchGrid.h"

#include "engine/TextureRecord.h"

// Sizes below 1 become 1. The cell array is sized from the corrected members, which works because
// they are declared before it.
BatchGrid::BatchGrid(int columns, int rows)
    : columns_(columns > 0 ? columns : 1),
      rows_(rows > 0 ? rows : 1),
      cells_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), nullptr) {}

BatchTile* BatchGrid::At(int column, int row) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return nullptr;
    const BatchTile*& cell =
        cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)];
    if (!cell) {
        // A deque does not move its elements when it grows at the end, so pointers handed out
        // earlier stay valid.
        BatchTile& t = storage_.emplace_back();
        t.x = static_cast<float>(column);
        t.y = static_cast<float>(rows_ - row);
        cell = &t;
    }
    return const_cast<BatchTile*>(cell);
}

// Only unlinks the tile; its memory stays in storage_, and a later At makes a fresh one.
void BatchGrid::Empty(int column, int row) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
    cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)] = nullptr;
}

BatchTile* BatchGrid::Decorate(int column, int row, int slot) {
    if (slot < 0 || slot >= kBatchDecorationSlots || column < 0 || column >= columns_ || row < 0 ||
        row >= rows_)
        return nullptr;
    BatchTile* t = const_cast<BatchTile*>(
        cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column)]);
    if (!t) return nullptr;
    BatchTile& d = storage_.emplace_back();
    d.x = t->x;
    d.y = t->y;
    d.depth = 14;
    // Decorating the same slot again replaces the pointer, and the earlier decoration stays in
    // storage_ unused.
    t->decorationSlots[slot] = &d;
    return &d;
}

void SheetCellRect(const TextureRecord& sheet, int cell, float out[4]) {
    FrameRect(sheet, cell, out);
}

void FillSampleCave(BatchGrid& front, BatchGrid& back, const TextureRecord* sheet, bool full) {
    // Without a sheet the cave keeps its shape and only the texture rectangles are left unset.
    auto rect = [&](BatchTile* t, int cell) {
        if (t && sheet) SheetCellRect(*sheet, cell, t->uvRect);
    };
    const int columns = front.columns(), rows = front.rows();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            rect(back.At(c, r), 3);
            const bool border = c == 0 || r == 0 || c == columns - 1 || r == rows - 1;
            // Three full rows at the bottom, with a bump above them in columns 2, 7, 12 and so on.
            const bool floor = r >= rows - 3 || (r == rows - 4 && c % 5 == 2);
            const bool ledge = r % 6 == 3 && c % 9 >= 3 && c % 9 <= 6;
            // Skipped before At is called, because At would create a tile and fill the cell.
            if (!(full || border || floor || ledge)) continue;
            BatchTile* t = front.At(c, r);
            rect(t, (c + r) % 2);
            t->facingLeft = static_cast<uint8_t>((c * 7 + r) % 3 == 0);
            const int decorations = full ? kBatchDecorationSlots : (ledge ? 1 : 0);
            for (int s = 0; s < decorations; ++s) {
                BatchTile* d = front.Decorate(c, r, s);
                rect(d, 4 + s % 2);
                d->y += 0.5f;
                d->height = 0.5f;
                d->depth = s % 2 ? 12.0f : 14.0f;
            }
        }
    if (full) return;
    // A pool of water in a dip of the floor, two cells deep.
    for (int c = columns / 2 - 3; c <= columns / 2 + 1; ++c)
        for (int r = rows - 3; r <= rows - 2; ++r) {
            // Needs at least 6 columns and 3 rows, or At returns null. With 46 by 102 the pool
            // covers columns 20 to 24 in rows 99 and 100, leaving row 101 as its bed.
            BatchTile* t = front.At(c, r);
            *t = BatchTile{};
            // The reset above cleared the position along with the floor tile's other values, so it
            // is set again.
            t->x = static_cast<float>(c);
            t->y = static_cast<float>(rows - r);
            t->type = kBatchTypeWater;
            t->frame = r == rows - 3 ? 0 : 2;
            rect(t, t->frame + 1);
        }
}
