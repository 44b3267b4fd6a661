/*
 * Turns the texture rectangle of each draw back into a cell of its sheet and tallies it. CellDrawn
 * hands the rectangle to CellOf, looks the tally up first in a cache keyed by record and then in
 * the map keyed by file, and stamps it with CensusPlace on the first draw. The constructor and
 * destructor swap the global gDrawCensus, so nested censuses must end in the reverse order of
 * their creation.
 */
#include "tools/devlib/CellCensus.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"
#include "game/GameState.h"

CellCensus::CellCensus() : before(gDrawCensus) {
    gDrawCensus = this;
}

CellCensus::~CellCensus() {
    gDrawCensus = before;
}

std::string CensusPlace() {
    if (!gGame) return "";
    return std::string(GameStateName(gGame->state)) + " level " + std::to_string(gGame->levelNumber);
}

bool CellCensus::CellOf(const TextureRecord& sheet, const float uv[4], int& cellWidth, int& cellHeight,
                        int& cellFrame) {
    if (sheet.cellWidth <= 0 || sheet.cellHeight <= 0 || sheet.textureWidth <= 0 || sheet.textureHeight <= 0)
        return false;
    const float W = static_cast<float>(sheet.textureWidth), H = static_cast<float>(sheet.textureHeight);
    // A mirrored draw has its u or v ends swapped; ordering them makes it count as the same cell.
    const float u0 = std::min(uv[0], uv[2]), u1 = std::max(uv[0], uv[2]);
    const float v0 = std::min(uv[1], uv[3]), v1 = std::max(uv[1], uv[3]);
    const float w = (u1 - u0) * W, h = (v1 - v0) * H;
    int cw = sheet.cellWidth, ch = sheet.cellHeight;
    auto error = [&](int gw, int gh) { return std::fabs(float(gw) - w) + std::fabs(float(gh) - h); };
    // A total difference of up to one pixel keeps the record's own grid. An 80x80 rectangle on a
    // 128x128 grid is off by 96, so the other records of the file are tried, the earlier one
    // winning a tie.
    if (error(cw, ch) > 1.0f && gGame && gGame->textureManager) {
        const TextureManager& textures = *gGame->textureManager;
        for (int i = 0; i < textures.recordCount; ++i) {
            const TextureRecord& r = textures.records[i];
            if (r.cellWidth <= 0 || r.cellHeight <= 0 || std::strcmp(r.file, sheet.file) != 0) continue;
            if (error(r.cellWidth, r.cellHeight) < error(cw, ch)) cw = r.cellWidth, ch = r.cellHeight;
        }
    }
    // A sheet of one cell is drawn whole, however often a rectangle repeats it.
    if (cw >= sheet.textureWidth && ch >= sheet.textureHeight) {
        cellWidth = cw;
        cellHeight = ch;
        cellFrame = 0;
        return true;
    }
    const int columns = std::max(1, sheet.textureWidth / cw);
    // The centre picks the cell, so small errors at the edges cannot tip it into a neighbour. On a
    // 512 pixel wide sheet of 128x128 cells, centre (192, 320) gives column 1, row 2, frame 2 * 4
    // + 1 = 9.
    const float cx = (u0 + u1) / 2 * W, cy = (v0 + v1) / 2 * H;
    // A rectangle past the sheet's last row keeps the number the drawing code
    // asked for (the sampler would show it as a wrapped cell), which no table
    // lists.
    const int column = std::clamp(static_cast<int>(std::floor(cx / float(cw))), 0, columns - 1);
    const int row = static_cast<int>(std::floor(cy / float(ch)));
    cellWidth = cw;
    cellHeight = ch;
    cellFrame = row * columns + column;
    return true;
}

void CellCensus::CellDrawn(const TextureRecord& sheet, const float uvRect[4]) {
    int w = 0, h = 0, frame = 0;
    if (!CellOf(sheet, uvRect, w, h, frame)) return;
    Seen*& known = recent[Drawn{&sheet, w, h, frame}];
    // Records that share a file and grid lead to one tally. The cached pointer stays good because
    // a std::map does not move its entries on insertion; erasing from cells would leave it
    // dangling.
    if (!known) known = &cells[Cell{sheet.file, w, h, frame}];
    Seen& seen = *known;
    if (seen.draws++ == 0) seen.first = CensusPlace();
    if (!sheet.texture && seen.unloaded.empty()) seen.unloaded = CensusPlace();
}

void CellCensus::AnimationShown(int group, int animation) {
    Seen& seen = animations[{group, animation}];
    if (seen.draws++ == 0) seen.first = CensusPlace();
}
