/*
 * Holds a finished census against the cell-use table and the decoded sheets, and prints the
 * outcome. CellFaults collects the faults of one cell, asking BlankOnSheet, which reads the pixels
 * PackPixels keeps decoded between calls. Print lists only what has a fault or no table entry and
 * returns the count, while PrintDrawn lists the drawn cells without judging them. Both walk the
 * census maps, so lines come in key order and not in the order of drawing.
 */
#include "tools/devlib/CellCensusReport.h"

#include <map>

#include "engine/LoadedTexture.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "tools/datagen/CellUses.h"

namespace census {

namespace {

// The pixels of a file of the pack, decoded once; empty when it is not there.
const LoadedTexture& PackPixels(const std::string& file) {
    static std::map<std::string, LoadedTexture> decoded;
    // The empty entry goes in before anything is decoded, so a failure is remembered too: a file
    // first asked for without a texture manager stays empty on later calls.
    auto [it, added] = decoded.try_emplace(file);
    if (!added || !gGame || !gGame->textureManager) return it->second;
    const TextureManager& textures = *gGame->textureManager;
    const PackEntry* entry = textures.FindPackEntry(file.c_str());
    // The entry's range has to lie inside the pack data before iterators are formed from it.
    if (!entry || entry->offset < 0 || size_t(entry->offset) + size_t(entry->size) > textures.packData.size())
        return it->second;
    LoadedTexture& t = it->second;
    t.file = file;
    t.fileBytes.assign(textures.packData.begin() + entry->offset,
                       textures.packData.begin() + entry->offset + entry->size);
    if (!DecodeTexturePixels(t)) t.pixels.clear();
    return t;
}

// True when no pixel of the cell has any cover to speak of.
bool BlankOnSheet(const CellCensus::Cell& cell) {
    const auto& [file, w, h, frame] = cell;
    const LoadedTexture& t = PackPixels(file);
    // False here means the cell cannot be judged, so a sheet without pixels is not reported as
    // blank.
    if (t.pixels.empty() || t.width < w || w <= 0 || h <= 0) return false;
    const int columns = t.width / w;
    // Frames run along the rows: on a 512 pixel wide sheet of 128x128 cells, frame 9 starts at x
    // 128, y 256.
    const int x0 = (frame % columns) * w, y0 = (frame / columns) * h;
    if (frame < 0 || y0 + h > t.height) return false;  // past the sheet: not in the table either
    // Pixels are four bytes each and the fourth is tested; a single value of 16 or more makes the
    // cell count as painted.
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (t.pixels[(size_t(y) * t.width + x) * 4 + 3] >= 16) return false;
    return true;
}

}  // namespace

std::vector<std::string> CellFaults(const CellCensus::Cell& cell, const CellCensus::Seen& seen) {
    std::vector<std::string> faults;
    const auto& [file, w, h, frame] = cell;
    if (!datagen::FindCellUse(file, w, h, frame)) faults.push_back("not in the table");
    if (BlankOnSheet(cell)) faults.push_back("blank on its sheet");
    if (!seen.unloaded.empty())
        faults.push_back("drawn while its sheet is not loaded (" + seen.unloaded + ")");
    return faults;
}

int Print(const CellCensus& census, std::FILE* out) {
    int without = 0;
    for (const auto& [cell, seen] : census.cells) {
        const std::vector<std::string> faults = CellFaults(cell, seen);
        if (faults.empty()) continue;
        // Counts cells, not faults: a cell both missing from the table and blank adds one. The
        // summary's "without a use" therefore also covers cells the table does name but that have
        // another fault.
        ++without;
        std::string text;
        for (const std::string& f : faults) text += (text.empty() ? "" : "; ") + f;
        const auto& [file, w, h, frame] = cell;
        std::fprintf(out, "cell %s %dx%d frame %d: %s (first drawn %s)\n", file.c_str(), w, h, frame,
                     text.c_str(), seen.first.c_str());
    }
    int animationsWithout = 0;
    for (const auto& [animation, seen] : census.animations) {
        if (datagen::FindAnimationUse(animation.first, animation.second)) continue;
        ++animationsWithout;
        std::fprintf(out, "animation %d/%d: not in the table (first shown %s)\n", animation.first,
                     animation.second, seen.first.c_str());
    }
    std::fprintf(out, "%zu cells drawn, %d without a use\n", census.cells.size(), without);
    std::fprintf(out, "%zu animations shown, %d without a use\n", census.animations.size(),
                 animationsWithout);
    // Zero means that no drawn cell had a fault and the table names every animation shown.
    return without + animationsWithout;
}

void PrintDrawn(const CellCensus& census, std::FILE* out) {
    for (const auto& [cell, seen] : census.cells) {
        const auto& [file, w, h, frame] = cell;
        const datagen::CellUse* use = datagen::FindCellUse(file, w, h, frame);
        std::fprintf(out, "drawn %s %dx%d frame %d: %s (first drawn %s)\n", file.c_str(), w, h, frame,
                     use ? use->purpose : "-", seen.first.c_str());
    }
}

}  // namespace census
