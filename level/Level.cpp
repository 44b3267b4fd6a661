#include "level/Level.h"

#include <algorithm>
#include <cmath>

#include "game/EntityActive.h"

void Level::AddTileLikeEntity(EntityActive* entity) {
    if (!entity || tileLikeCount >= kTileLikeCapacity) return;
    tileLikeEntities[tileLikeCount++] = entity;
    entity->isTileLike = 1;
}

void Level::RemoveTileLikeEntity(EntityActive* entity) {
    for (int i = 0; i < tileLikeCount; ++i) {
        if (tileLikeEntities[i] != entity) continue;
        tileLikeEntities[i] = tileLikeEntities[tileLikeCount - 1];
        tileLikeEntities[--tileLikeCount] = nullptr;
        return;
    }
}

bool Level::IsSolidAt(float x, float y, bool withTileLike) const {
    const int column = static_cast<int>(std::floor(x + 0.5f));
    const int row = 102 - static_cast<int>(std::floor(y + 0.5f));
    if (column >= 0 && column < kLevelColumns && row >= 0 && row < kLevelRows) {
        const Entity* tile = tiles[row * kLevelColumns + column];
        if (tile && tile->isSolid) return true;
    }
    if (!withTileLike) return false;
    for (int i = 0; i < tileLikeCount; ++i) {
        const EntityActive* e = tileLikeEntities[i];
        if (!e || !e->isTileLike || e->type == 137) continue;
        if (std::fabs(x - e->x) <= e->hitboxHalfWidth && y >= e->y - e->hitboxDown && y <= e->y + e->hitboxUp)
            return true;
    }
    return false;
}

int32_t Level::RoomIndexAt(float x, float y) const {
    const int column = static_cast<int>(std::floor((x + 0.5f - 3.0f) * 0.1f));
    const int roomRow = 11 - static_cast<int>(std::floor((y - 1.0f - 3.0f) * 0.125f));
    return std::clamp(column + roomRow * 4, 0, kRoomCount - 1);
}

int GridIndexAt(float x, float y) {
    const float column = std::floor(x + 0.5f);
    const float row = std::floor(102.5f - y);
    if (!(column >= 0 && column < kLevelColumns && row >= 0 && row < kLevelRows)) return -99;
    return static_cast<int>(row) * kLevelColumns + static_cast<int>(column);
}

Entity* Level::GetTileAt(float x, float y) const {
    const int index = GridIndexAt(x, y);
    return index < 0 ? nullptr : tiles[index];
}
