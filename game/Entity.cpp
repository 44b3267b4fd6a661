#include "game/Entity.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/EntityList.h"
#include "game/Game.h"

Entity::Entity(float x, float y, float width, float height)
    : cellColumn(static_cast<int32_t>(x / kBucketCellSize)),
      cellRow(static_cast<int32_t>(y / kBucketCellSize)),
      x(x),
      y(y),
      width(width),
      height(height) {}

Entity::~Entity() {
    if (drawSlot < 0 || !gGame || !gGame->entityList) return;
    EntityList& list = *gGame->entityList;
    if (drawSlot < kLayerEntityCapacity && list.layerEntities[drawSlot] == this) {
        list.layerEntities[drawSlot] = nullptr;
        // The lists lost an entry (a tile blown up in this step): the next frame builds them anew.
        gGame->rebuildTileLists = 1;
    }
}

bool Entity::IsNearCamera() const {
    if (!gCamera) return false;
    return std::fabs(x - gCamera->x) <= kNearCameraX && std::fabs(y - gCamera->y) <= kNearCameraY;
}

void CellTextureRect(const TextureRecord& record, int32_t cell, float out[4]) {
    // A record without a cell grid (the font pages) has no cells to pick from;
    // its rectangle stays as it was rather than dividing by zero.
    if (record.textureWidth <= 0 || record.textureHeight <= 0 || record.cellWidth <= 0 ||
        record.cellHeight <= 0 || record.cellWidth > record.textureWidth)
        return;
    const int32_t columns = record.textureWidth / record.cellWidth;
    const float uSize = static_cast<float>(record.cellWidth) / static_cast<float>(record.textureWidth);
    const float vSize = static_cast<float>(record.cellHeight) / static_cast<float>(record.textureHeight);
    int32_t column = cell % columns;
    int32_t row = cell / columns;
    if (column < 0) {  // floor division for the negative frames some scratch values hold
        column += columns;
        row -= 1;
    }
    out[0] = static_cast<float>(column) * uSize;
    out[1] = static_cast<float>(row) * vSize;
    out[2] = out[0] + uSize;
    out[3] = out[1] + vSize;
}

void Entity::SetFrame(int32_t newFrame) {
    if (gGame && texture) newFrame = TileAtlasCell(texture->id, newFrame);
    frame = newFrame;
    if (texture) CellTextureRect(*texture, frame, uvRect);
}

void Entity::ScaleSize(float factor) {
    width *= factor;
    height *= factor;
    hitboxDown *= factor;
    hitboxUp *= factor;
    hitboxHalfWidth *= factor;
}

void Entity::SetLabel(const wchar_t* text) {
    int i = 0;
    for (; text && text[i] && i < kEntityLabelLength - 1; ++i) label[i] = text[i];
    label[i] = 0;
}

bool Entity::IsPointAboveBottom(float px, float py) const {
    return px >= Left() && px <= Right() && py >= Bottom();
}

bool Entity::OverlapsPoint(float px, float py, float margin) const {
    return px >= Left() - margin && px <= Right() + margin && py >= Bottom() - margin && py <= Top() + margin;
}
