// The light map and the composite: selecting and clearing the small lighting
// targets, carrying a light's map into the accumulation, laying the light map
// over the scene, the full-screen post pass (iris, fade, distortion) and the
// final scaling of the frame onto the back buffer. The scene render calls them
// in its order of passes; each does nothing while drawing is off.
#pragma once

struct BatchLight;

// The full-frame texture rectangle, shifted by half a texel of the 1280 x 720 targets.
constexpr float kShiftedFrameRect[4] = {0.5f / 1280.0f, 0.5f / 720.0f, 1.0f + 0.5f / 1280.0f,
                                        1.0f + 0.5f / 720.0f};

// The clear colours (0xAARRGGBB) of the light map and the accumulation for a level.
unsigned LightMapClearColour(float level);
unsigned LightAccumClearColour(float level);

void SetNormalTarget();
// A draw just made into the normal map reaches no further than this rectangle
// (frame pixels about the camera, y up). While every draw into the map since
// its clear has said so, the composite bends only that part of the frame.
void NoteNormalMapReach(float left, float bottom, float right, float top);
// The part of the frame (target pixels, top row first) the normal map may
// bend: false unless the map was cleared in this frame and drawn into since
// only by draws that said where they reach.
bool NormalMapBentRect(int& x, int& y, int& width, int& height);
// Called by BeginFrame: a normal map cleared in an earlier frame counts as
// drawn, unless the composite of the frame just before found it flat.
void NoteFrameBegun();
// Called once the targets are made anew: nothing drawn before is in them.
void NoteLightTargetsMade();
// The pass that draws the light sprites in the given pass's place: over a
// normal map that is flat everywhere, the one that leaves the map unread.
int LightSpritesPass(int pass);
void BeginLightMap(float level);
void SetLightAccumTarget();
void ClearLightAccum(float level);
// With a light, its colour, radius and place go to the effect first, and only
// the part of the frame it reaches is drawn; without one, the whole frame,
// unless nothing has been drawn since the map was cleared white in this frame
// (the shadow-caster map multiplied over the accumulation then changes nothing).
void DrawLightQuad(const BatchLight* light);
void ApplyLightMap(int pass);
// The pass CompositeScene begins for the Game's iris and fade.
int CompositePass(float irisRadius, float screenFade);
// Whether an iris of that radius about that point (frame pixels about the
// camera) lets every pixel of the frame through whole, as an open one does.
bool IrisClearOfFrame(float irisRadius, float targetX, float targetY);
// Whether the composite with this iris and fade is black all over.
bool CompositeIsBlack(float irisRadius, float screenFade);
void CompositeScene();
// The height in tiles the frame is drawn at on a screen of that size.
float PresentHeight(int screenWidth, int screenHeight);
void PresentScene(bool useAlternate);
