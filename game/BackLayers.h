// The back layers kept between frames. The back wall, what hangs on it, the
// back walls and what hangs before them change rarely, and the camera moves by
// whole frame pixels, so they are kept unlit in a target anchored to the world: a world pixel has its
// place there at its column and row wrapped by the target's size. A frame
// draws into it only what it shows that the frame before did not (all of it
// when a back layer changed), and lights the target's pixels with the back
// light in one pass: every back layer is lit by the same light at a pixel, so
// that gives what lighting each of them does, to a level of rounding.
#pragma once

#include <vector>

class Entity;
struct ScreenCover;

// Frame pixels [x0, x1) x [y0, y1), columns from the left and rows from the top.
struct PixelRect {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

// A part of frame pixels and the place of its first pixel in the kept target.
struct KeptPiece {
    PixelRect frame;
    int targetX = 0, targetY = 0;
};

// The frame pixels a frame whose first pixel is world pixel (column, row)
// shows that a frame at (previousColumn, previousRow) did not (world rows
// down), both frames width x height: all of them when the two do not meet.
void NewlyShown(int column, int row, int previousColumn, int previousRow, int width, int height,
                std::vector<PixelRect>& out);
// The parts of frame pixels (within a frame whose first pixel is world pixel
// (column, row)) that stay unbroken in a target of width x height where world
// pixels wrap, with their places there.
void KeptPieces(const PixelRect& frame, int column, int row, int width, int height,
                std::vector<KeptPiece>& out);

// On by default; off, the far walk draws the back layers itself each frame.
void SetKeptBackLayers(bool on);

// Before the scene target is begun: brings the kept target up to this frame.
// The layers are the far walk's first `count` entities, which only the back
// light lights, deepest first; with backWalls the background batch goes under
// the first of them shallower than it. A reflective layer among them (only
// while its reflection source mirrors nothing) lays its sheen over the frame,
// not the world: it is as it was only while the camera stands still. The
// target keeps them up to the first that changed since the frame before, or in
// the last second, and the back walls when that run takes in every layer
// deeper than them. A frame that finds what the target keeps
// changed keeps nothing, and the far walk draws the back layers itself; the
// next frame draws the target anew if they then stay as they are.
void KeepBackLayers(Entity* const* layers, int count, bool backWalls);
// How many of the far walk's first entities, and whether the back walls, this
// frame draws through the kept target (none while it draws nothing there).
int KeptLayerCount();
bool KeptBackWalls();
// Draws the kept back layers under the back light over the frame pixels the
// cover leaves shown (all when null or hiding nothing); false, drawing
// nothing, when this frame keeps none.
bool DrawKeptBackLayers(const ScreenCover* cover);
// Whether the last frame drew the back layers through the kept target.
bool KeptBackLayersDrawn();
