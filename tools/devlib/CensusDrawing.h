// Frames for the census of drawn cells (game/CellCensus.h), drawn on the
// headless backend's recording device: the renderer really walks every quad,
// tile and particle of the frame while nothing is rasterised. While it is
// open the drivers that step the game (the scenes', the ending's) draw a
// census frame after each step instead of running the frame's interface
// routines with drawing off.
#pragma once

namespace platform {
class HeadlessBackend;
}

namespace census {

// Opens the headless window and the scene's device resources with drawing on,
// as the game's start does on a real device; false when they cannot be made.
bool OpenDrawing(platform::HeadlessBackend& backend);
// Releases what OpenDrawing made (call before the backend goes).
void CloseDrawing();
bool DrawingOpen();
// One frame as the main loop draws it after a step, its device log dropped.
void DrawFrame();
// Draws a frame only every k-th step (and on every step that changed the
// game's state since the last frame), for the long runs: 1 after OpenDrawing.
void SetFrameEvery(int k);
// After a step, while drawing is open: draws a census frame when one is due
// and says so; false (and nothing drawn) otherwise, when the caller runs the
// frame's interface routines with drawing off as a catch-up step does. A
// frame the screen's fade covers whole is not drawn: nothing under it shows.
bool FrameAfterStep();

}  // namespace census
