// One laid-out character of a text item: where its quad goes, its cell on the
// font page, and the state of its enter and exit animations. TextRenderer
// fills one per character at layout and animates and draws them.
#pragma once

#include <cstdint>

struct GlyphQuad {
    int32_t character = 0;  // 0: an empty record (a skipped space, a '*' line break)
    float x = 0;            // top-left in screen tiles
    float y = 0;
    float uv[4] = {0, 0, 0, 0};  // left u, top v, right u, bottom v on the page
    float width = 0;             // in units of 64 page pixels (an icon: its width in tiles)
    float height = 0;
    float targetX = 0;  // resting position
    float targetY = 0;
    float size = 0;  // current size
    float targetSize = 0;
    float exitSize = 0;  // what the exit animation grows or shrinks to
    float alpha = 0;
    float enterDelay = 0;  // counted down by 2 a step
    float exitDelay = 0;
    float lineY = 0;  // pen y of its line; equal values make a line
    float page = 0;   // font page of the glyph
    float colour[3] = {0, 0, 0};
};
