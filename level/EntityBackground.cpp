#include "level/EntityBackground.h"

#include "engine/TextureRecord.h"

EntityBackground::EntityBackground(float x, float y, float width, float height)
    : Entity(x, y, width, height), baseX(x), baseY(y) {
    kind = KIND_BACKGROUND;
}

EntityBackground::~EntityBackground() = default;

void EntityBackground::SetFrameIfIndexed(int32_t newFrame) {
    if (texture && texture->cellWidth > 0 && texture->cellHeight > 0) SetFrame(newFrame);
}
