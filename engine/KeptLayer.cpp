#include "engine/KeptLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/Batches.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/GameLinks.h"
#include "engine/LightMap.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "platform/Matrix.h"

namespace {

bool gOn = true;
int gKeptDraws = 0;

platform::TextureId PictureOf(const QuadSource& q) {
    return q.texture ? DeviceTextureOf(q.texture->texture) : 0;
}

bool IsTheFrame(platform::TextureId target) {
    int width = 0, height = 0;
    return target && RenderState::device->TextureSize(target, width, height) && width == kFrameCoverWidth &&
           height == kFrameCoverHeight;
}

void DrawOne(const KeptQuad& q) {
    if (q.clearLeftOut)
        DrawEntityClearLeftOut(q.quad);
    else
        DrawEntity(q.quad);
}

}  // namespace

void SetKeptLayers(bool on) {
    gOn = on;
}

int KeptLayerDraws() {
    return gKeptDraws;
}

void KeptLayer::Forget() {
    listed = built = drawnKept = false;
    last.clear();
    pictures.clear();
}

void KeptLayer::Draw(const std::vector<KeptQuad>& quads) {
    if (!RenderState::CanDraw()) return;
    drawnKept = false;
    platform::Device& device = *RenderState::device;
    const bool can = gOn && *target && IsTheFrame(*target) && IsTheFrame(device.RenderTarget()) &&
                     GameCurrentPass() == kPassNear;
    // Pictures and targets of a device made anew are not those listed before.
    bool same = can && listed && targetsMade == RenderState::targetsMade && last.size() == quads.size();
    for (size_t i = 0; same && i < quads.size(); ++i)
        same = quads[i].clearLeftOut == last[i].clearLeftOut && SameQuad(quads[i].quad, last[i].quad) &&
               PictureOf(quads[i].quad) == pictures[i];
    if (!same) {
        built = false;
        last = quads;
        pictures.clear();
        for (const KeptQuad& q : quads) pictures.push_back(PictureOf(q.quad));
        listed = can;
        targetsMade = RenderState::targetsMade;
        for (const KeptQuad& q : quads) DrawOne(q);
        return;
    }
    if (!built) Build();
    DrawLit();
}

// The quads unlit into the target, as the overlay pass draws them: the lit
// pass's picture before the light is laid on, over opaque black or, for a
// layer laid over others, over nothing (its colours then stand multiplied by
// their alpha, as the layer is laid over).
void KeptLayer::Build() {
    platform::Device& device = *RenderState::device;
    const platform::TextureId scene = device.RenderTarget();
    EndEffectPass();
    device.SetRenderTarget(*target);
    device.Clear(opaque ? 0xff000000u : 0x00000000u);
    BeginEffectPass(kPassOverlay);
    for (const KeptQuad& q : last) DrawOne(q);
    EndEffectPass();
    device.SetRenderTarget(scene);
    BeginEffectPass(kPassNear);
    built = true;
}

// The target over the frame, a texel to a pixel, under the front light; a
// layer laid over others only over the blocks where one of its quads shows a
// texel that is not clear (elsewhere it holds nothing).
void KeptLayer::DrawLit() {
    platform::Device& device = *RenderState::device;
    static std::vector<ScreenCover::Blocks> parts;
    parts.clear();
    bool told = !opaque;
    if (!opaque) {
        static uint8_t hidden[kScissorBlocksX * kScissorBlocksY];
        std::fill(std::begin(hidden), std::end(hidden), 0);
        for (const KeptQuad& q : last) told = MarkUnclearBlocks(q.quad, hidden) && told;
        for (uint8_t& h : hidden) h = !h;
        if (told && !ShownRectangles(hidden, kScissorBlocksX, kScissorBlocksY, parts)) told = false;
    }
    if (!told) parts.assign(1, {0, kScissorBlocksX, 0, kScissorBlocksY});
    EndEffectPass();
    BeginEffectPass(opaque ? kPassKeptLit : kPassKeptLitOver);
    SetEffectMatrix(EffectParams::matObj,
                    platform::Matrix::Scaling(kFrameCoverWidth / 64.0f, kFrameCoverHeight / 64.0f, 0));
    SetEffectVector(EffectParams::tileUVs, kShiftedFrameRect[0], kShiftedFrameRect[1], kShiftedFrameRect[2],
                    kShiftedFrameRect[3]);
    SetEffectFloat(EffectParams::opacity, 1);
    SetEffectTexture(EffectParams::diffuse_texture, *target);
    BindStream(RenderState::unitQuad, 20);
    RenderState::effect->CommitChanges();
    const platform::TextureFilter filter = device.SamplerFilter(0);
    device.SetSamplerFilter(0, platform::TextureFilter::Point);
    for (const ScreenCover::Blocks& b : parts) {
        const int x0 = b.x0 * kScissorBlock, y0 = b.y0 * kScissorBlock;
        if (told)
            device.SetScissor(x0, y0, std::min(b.x1 * kScissorBlock, kFrameCoverWidth) - x0,
                              std::min(b.y1 * kScissorBlock, kFrameCoverHeight) - y0);
        device.DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
    }
    if (told) device.SetScissor(0, 0, 0, 0);
    device.SetSamplerFilter(0, filter);
    EndEffectPass();
    BeginEffectPass(kPassNear);
    drawnKept = true;
    ++gKeptDraws;
}
