// The census of what the game draws: installed as the renderer's DrawCensus,
// it turns each drawn rectangle back into the cell of its sheet (file, grid
// and frame) and keeps every cell drawn, how often, where it was first drawn
// (state and level) and whether it was ever drawn while its file was not
// loaded, and every animation (group, entry) the entities took. The tool and
// the tests hold the census against the table of what each cell is painted for.
#pragma once

#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/DrawCensus.h"

class CellCensus : public DrawCensus {
public:
    // (file, cell width, cell height, frame)
    using Cell = std::tuple<std::string, int, int, int>;
    struct Seen {
        int draws = 0;
        std::string first;     // the state and level of the first draw
        std::string unloaded;  // the state and level of the first draw without its file, empty if none
    };

    // Installs itself as the renderer's census for its lifetime.
    CellCensus();
    ~CellCensus() override;
    CellCensus(const CellCensus&) = delete;
    CellCensus& operator=(const CellCensus&) = delete;

    void CellDrawn(const TextureRecord& sheet, const float uvRect[4]) override;
    void AnimationShown(int group, int animation) override;

    // The cell of the sheet's file a rectangle shows: of the record's grid, or
    // when the rectangle is another size, of the grid of the file's records
    // nearest that size; false for a record without a grid.
    static bool CellOf(const TextureRecord& sheet, const float uvRect[4], int& cellWidth, int& cellHeight,
                       int& frame);

    std::map<Cell, Seen> cells;
    std::map<std::pair<int, int>, Seen> animations;

private:
    // The cells met so far by record, grid and frame: most draws repeat one.
    struct Drawn {
        const TextureRecord* record;
        int cellWidth, cellHeight, frame;
        bool operator==(const Drawn&) const = default;
    };
    struct DrawnHash {
        size_t operator()(const Drawn& d) const {
            return std::hash<const void*>()(d.record) ^
                   (size_t(d.frame) * 131 + size_t(d.cellWidth) * 7 + size_t(d.cellHeight));
        }
    };
    std::unordered_map<Drawn, Seen*, DrawnHash> recent;
    DrawCensus* before = nullptr;
};

// Where the game is now, for the census: "PLAYING level 3".
std::string CensusPlace();
