// Lit layers of a menu scene kept between frames. A run of large quads drawn
// in the lit pass that stand as they stood in the frame before (the title's
// picture and logo, its hills) is drawn once, unlit, into a target of the
// frame's size, and from then on lit out of it in one pass: the front light
// is the same for every one of them at a pixel, so lighting what they make
// together gives what lighting each of them does, to a level of rounding.
// The light itself (the title's flickering torch) is read anew every frame,
// and what moves between or over the layers (rings of dust, bats) is drawn
// as it always is. Called by the interface inside the lit pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/EntityQuads.h"
#include "platform/Device.h"

// A quad of a kept layer, and how the scene draws it when it is not kept.
struct KeptQuad {
    QuadSource quad;
    bool clearLeftOut = false;  // through DrawEntityClearLeftOut rather than DrawEntity
};

class KeptLayer {
public:
    // An opaque layer covers the frame with opaque texels and replaces what is
    // under it; another is laid over what is drawn before it by its alpha.
    KeptLayer(platform::TextureId* target, bool opaque) : target(target), opaque(opaque) {}

    // Draws the quads in the lit pass the caller has begun, which stays begun:
    // through the kept target once two frames in a row have drawn them alike,
    // one by one otherwise. Nothing while drawing is off.
    void Draw(const std::vector<KeptQuad>& quads);
    // Whether the last drawn frame lit this layer out of its target.
    bool DrawnKept() const { return drawnKept; }
    void Forget();

private:
    void Build();
    void DrawLit();

    platform::TextureId* target;
    bool opaque;
    std::vector<KeptQuad> last;                 // what the frame before drew
    std::vector<platform::TextureId> pictures;  // and the device textures it drew them from
    bool listed = false;                        // last and pictures are the frame before's
    bool built = false;                         // the target holds last, unlit
    bool drawnKept = false;
    uint32_t targetsMade = 0;
};

// On by default; off, every kept layer draws its quads one by one.
void SetKeptLayers(bool on);
// Frames' layers lit out of a kept target since the program started.
int KeptLayerDraws();
