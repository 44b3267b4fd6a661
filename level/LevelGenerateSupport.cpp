/*
 * Creates entities through the game's factory and places them: tiles go into the level's grid,
 * decorations into its capped list, and the rest into the world. The two cell-based tile makers
 * share one path, since PutTile works out the cell's own point and hands over to PutTileInCell.
 * Bounds and a missing game are checked before the factory runs, so a call refused there leaves
 * nothing to free.
 */
#include "level/LevelGenerateSupport.h"

#include <string>

#include "interface/UserInterface.h"
#include "level/EntityBackground.h"

namespace levelgen {

Entity* PutTile(Level& level, int column, int row, int32_t type) {
    return PutTileInCell(level, column, row, static_cast<float>(column), static_cast<float>(kGridRows - row),
                         type);
}

Entity* PutTileInCell(Level& level, int column, int row, float x, float y, int32_t type) {
    if (!InGrid(column, row) || !gGame) return nullptr;
    Entity* tile = gGame->CreateEntity(x, y, type, false);
    if (!tile) return nullptr;
    level.PlaceTile(CellOf(column, row), tile);
    return tile;
}

Entity* PutTileAtPoint(Level& level, float x, float y, int32_t type) {
    const int index = GridIndexAt(x, y);
    if (index == kNoCell || !gGame) return nullptr;
    Entity* tile = gGame->CreateEntity(x, y, type, false);
    if (!tile) return nullptr;
    level.PlaceTile(index, tile);
    return tile;
}

Entity* Add(float x, float y, int32_t type) {
    return gGame ? gGame->CreateEntity(x, y, type, true) : nullptr;
}

Entity* AddDecoration(Level& level, float x, float y, int32_t type, int32_t frame, float width, float height,
                      float depth) {
    // Tested before creation because AppendDecoration deletes what it cannot store, and the
    // pointer returned below would then dangle.
    if (level.decorationCount >= kMaxDecorations || !gGame) return nullptr;
    Entity* decoration = gGame->CreateEntity(x, y, type, false);
    if (!decoration) return nullptr;
    decoration->width = width;
    decoration->height = height;
    if (auto* background = dynamic_cast<EntityBackground*>(decoration)) background->textureMode = 2;
    // A negative frame or depth keeps what the factory set.
    if (frame >= 0) decoration->SetFrame(frame);
    if (depth >= 0.0f) decoration->depth = decoration->baseDepth = depth;
    level.AppendDecoration(decoration);
    return decoration;
}

void ShowFeeling(const char* key) {
    if (!gGame || !gGame->userInterface) return;
    const std::wstring wide(key, key + std::char_traits<char>::length(key));
    gGame->userInterface->ShowMessage(gGame->GetString(wide.c_str()));
    gGame->userInterface->SetMessageLine2(L"");
}

}  // namespace levelgen
