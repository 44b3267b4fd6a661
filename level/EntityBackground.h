// Stand-in until the backdrop entities land: a decoration, backdrop piece or
// interface prop with the layer, phase and slot the interface and the scene
// builders set. The level issue replaces it with the animated props.
#pragma once

#include <cstdint>

#include "game/Entity.h"

class EntityBackground : public Entity {
public:
    EntityBackground(float x, float y, float width, float height);
    ~EntityBackground() override;

    int32_t layer = 0;  // PropLayer of an interface prop
    int32_t phase = 0;  // per-type animation phase
    int32_t slot = 0;   // position in its scene's sequence
    // Takes the frame only when the texture has a cell grid; a picture drawn
    // whole stays whole.
    void SetFrameIfIndexed(int32_t newFrame);

    int32_t textureMode = 0;
    float baseX = 0.0f;  // rest position
    float baseY = 0.0f;
};
