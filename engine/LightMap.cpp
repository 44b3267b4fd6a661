#include "engine/LightMap.h"

#include <algorithm>
#include <cmath>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/GameLinks.h"
#include "engine/GameStates.h"
#include "engine/Renderer.h"

using platform::Matrix;
using platform::TextureFilter;

namespace {

constexpr float kTile = 64.0f;
constexpr float kFrameTilesX = 20.0f;
constexpr float kFrameTilesY = 11.25f;
constexpr int kAlphaReference = 2;
constexpr float kLightReachMargin = 8.0f;  // frame pixels, about three light-map texels
constexpr float kIrisSoftEdge = 6.0f;      // frame pixels over which the iris closes

// A grey level of 0..255 from any value, wrapping as a byte would.
unsigned Grey(double value) {
    if (!std::isfinite(value)) return 0;
    const long long g = static_cast<long long>(std::fmod(std::trunc(value), 256.0));
    return static_cast<unsigned>((g % 256 + 256) % 256);
}

void SelectPosUv() {
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
}

void SetPointFilter(bool point) {
    const TextureFilter f = point ? TextureFilter::Point : TextureFilter::Linear;
    for (int s = 0; s < 3; ++s) RenderState::device->SetSamplerFilter(s, f);
}

void SetShiftedRect() {
    SetEffectVector(EffectParams::tileUVs, kShiftedFrameRect[0], kShiftedFrameRect[1], kShiftedFrameRect[2],
                    kShiftedFrameRect[3]);
}

void DrawFrameQuad() {
    BindStream(RenderState::unitQuad, 20);
    RenderState::effect->CommitChanges();
    RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
}

// The normal map as SetNormalTarget left it: the device's draw count at its
// clear, and the frame it was cleared in. While nothing has been drawn into it
// since, it is the flat normal everywhere.
int gNormalClearDraws = -1;
uint32_t gNormalClearFrame = 0;
uint32_t gFrame = 0;
// The frame whose composite found the map still flat.
uint32_t gNormalFlatAtComposite = ~0u;

// The light map as BeginLightMap left it: the device's draw count at its clear,
// the frame of that clear and whether it was cleared white.
int gLightMapClearDraws = -1;
uint32_t gLightMapClearFrame = 0;
bool gLightMapClearWhite = false;

// Nothing has been drawn since the light map was cleared white in this frame:
// every texel of it is white.
bool LightMapWhite() {
    return gLightMapClearWhite && gLightMapClearFrame == gFrame &&
           gLightMapClearDraws == RenderState::device->DrawCalls();
}

// What has been drawn into the normal map since its clear, by draws that said
// where they reach (in frame pixels about the camera, y up): their count and
// the rectangle about all of them. Outside it the map is flat while every
// draw since the clear is one of them.
int gNormalReachDraws = 0;
float gNormalReach[4] = {0, 0, 0, 0};  // left, bottom, right, top

bool NormalMapFlatThisFrame() {
    return gNormalClearFrame == gFrame && gNormalClearDraws == RenderState::device->DrawCalls() &&
           RenderState::device->RenderTarget() != RenderState::normalTarget;
}

// The map is flat in this frame as above, or at the start of the next one as
// the composite left it: the frame's drawing into it ends there, and the next
// frame draws into it only after clearing it again.
bool NormalMapFlat() {
    if (gNormalClearFrame == gFrame) return NormalMapFlatThisFrame();
    return gNormalFlatAtComposite == gNormalClearFrame && gFrame == gNormalClearFrame + 1;
}

}  // namespace

unsigned LightMapClearColour(float level) {
    // The level is truncated before it is scaled: only whole levels give light.
    const double whole = std::trunc(static_cast<double>(level));
    const unsigned g = Grey(std::fmod(whole, 256.0) * 255.0);
    return (g << 16) | (g << 8) | g;
}

unsigned LightAccumClearColour(float level) {
    const unsigned g = Grey(static_cast<double>(level) * 255.0);
    return 0xff000000u | (g << 16) | (g << 8) | g;
}

void SetNormalTarget() {
    if (!RenderState::CanDraw()) return;
    SelectPosUv();
    BindStream(RenderState::unitQuad, 20);
    RenderState::device->SetRenderTarget(RenderState::normalTarget);
    RenderState::device->Clear(0xff8080ffu);
    gNormalClearDraws = RenderState::device->DrawCalls();
    gNormalClearFrame = gFrame;
    gNormalReachDraws = 0;
}

void NoteNormalMapReach(float left, float bottom, float right, float top) {
    if (!RenderState::CanDraw() || RenderState::device->RenderTarget() != RenderState::normalTarget) return;
    if (!(left <= right && bottom <= top)) return;  // reaches nowhere: the draw stays unaccounted for
    if (gNormalReachDraws == 0) {
        gNormalReach[0] = left, gNormalReach[1] = bottom, gNormalReach[2] = right, gNormalReach[3] = top;
    } else {
        gNormalReach[0] = std::min(gNormalReach[0], left);
        gNormalReach[1] = std::min(gNormalReach[1], bottom);
        gNormalReach[2] = std::max(gNormalReach[2], right);
        gNormalReach[3] = std::max(gNormalReach[3], top);
    }
    ++gNormalReachDraws;
}

bool NormalMapBentRect(int& x, int& y, int& width, int& height) {
    if (gNormalClearFrame != gFrame || gNormalClearDraws < 0) return false;
    const int drawn = RenderState::device->DrawCalls() - gNormalClearDraws;
    if (drawn <= 0 || drawn != gNormalReachDraws) return false;
    // A map texel is 2.5 x 2.8 frame pixels: a draw reaches the texels about
    // its edge, which the composite reads over the pixels they cover.
    constexpr float kMargin = 8.0f;
    const float halfWidth = kFrameTilesX * kTile / 2, halfHeight = kFrameTilesY * kTile / 2;
    const float left = std::max(gNormalReach[0] - kMargin + halfWidth, 0.0f);
    const float right = std::min(gNormalReach[2] + kMargin + halfWidth, 2 * halfWidth);
    const float top = std::max(halfHeight - gNormalReach[3] - kMargin, 0.0f);
    const float bottom = std::min(halfHeight - gNormalReach[1] + kMargin, 2 * halfHeight);
    x = static_cast<int>(std::floor(left));
    y = static_cast<int>(std::floor(top));
    width = static_cast<int>(std::ceil(right)) - x;
    height = static_cast<int>(std::ceil(bottom)) - y;
    return true;
}

void NoteFrameBegun() {
    ++gFrame;
}

void NoteLightTargetsMade() {
    gNormalClearDraws = -1;
    gLightMapClearDraws = -1;
    gNormalFlatAtComposite = ~0u;
}

int LightSpritesPass(int pass) {
    if (!RenderState::CanDraw()) return pass;
    return NormalMapFlat() ? kPassLightSpritesFlat : pass;
}

void BeginLightMap(float level) {
    if (!RenderState::CanDraw()) return;
    SelectPosUv();
    RenderState::device->SetRenderTarget(RenderState::lightMapTarget);
    const unsigned colour = LightMapClearColour(level);
    RenderState::device->Clear(colour);
    gLightMapClearDraws = RenderState::device->DrawCalls();
    gLightMapClearFrame = gFrame;
    gLightMapClearWhite = (colour & 0xffffffu) == 0xffffffu;
}

void SetLightAccumTarget() {
    if (!RenderState::CanDraw()) return;
    SelectPosUv();
    RenderState::device->SetRenderTarget(RenderState::lightAccumTarget);
}

void ClearLightAccum(float level) {
    if (!RenderState::CanDraw()) return;
    RenderState::device->SetRenderTarget(RenderState::lightAccumTarget);
    RenderState::device->Clear(LightAccumClearColour(level));
}

void DrawLightQuad(const BatchLight* light) {
    if (!RenderState::CanDraw()) return;
    // The whole frame, or the part of it a light reaches: its falloff is
    // nothing from its radius on, so its map adds nothing beyond (a light near
    // the camera reaches about half of the frame).
    float left = -kFrameTilesX * kTile / 2, right = -left;
    float bottom = -kFrameTilesY * kTile / 2, top = -bottom;
    if (light) {
        const float cx = gCamera ? gCamera->x : 0.0f;
        const float cy = gCamera ? gCamera->y : 0.0f;
        const float x = (light->x - cx) * kTile, y = (light->y - cy) * kTile;
        SetEffectVector(EffectParams::light1_color, light->lightColor[0], light->lightColor[1],
                        light->lightColor[2], light->lightRadius);
        SetEffectVector(EffectParams::light1_pos, x, y, 0, 0);
        // A few light-map texels beyond the radius, so the square's edge only
        // ever cuts where nothing is added.
        const float reach = std::max(light->lightRadius * kTile, 1.0f) + kLightReachMargin;
        if (std::isfinite(reach) && std::isfinite(x) && std::isfinite(y)) {
            left = std::max(left, x - reach);
            right = std::min(right, x + reach);
            bottom = std::max(bottom, y - reach);
            top = std::min(top, y + reach);
        }
    }
    SetEffectTexture(EffectParams::diffuse_texture, RenderState::lightMapTarget);
    if (left >= right || bottom >= top) return;  // the light reaches nothing in the frame
    // The whole map multiplied over the accumulation (the shadow-caster map)
    // leaves it as it is while no caster has darkened the white it was cleared to.
    if (!light && GameCurrentPass() == kPassShadowMapToAccum && LightMapWhite()) return;
    SetEffectMatrix(EffectParams::matObj, Matrix::Scaling((right - left) / kTile, (top - bottom) / kTile, 0) *
                                              Matrix::Translation((left + right) / 2, (bottom + top) / 2, 8));
    // The map's texels under the quad, v = 0 on the frame's top row.
    const float frameWidth = kFrameTilesX * kTile, frameHeight = kFrameTilesY * kTile;
    SetEffectVector(EffectParams::tileUVs, left / frameWidth + 0.5f, 0.5f - top / frameHeight,
                    right / frameWidth + 0.5f, 0.5f - bottom / frameHeight);
    DrawFrameQuad();
}

void ApplyLightMap(int pass) {
    if (!RenderState::CanDraw()) return;
    RenderState::device->SetRenderTarget(RenderState::sceneTarget);
    SelectPosUv();
    BeginEffectPass(pass);
    RenderState::device->SetAlphaTest(false, kAlphaReference);
    SetEffectMatrix(EffectParams::matObj, Matrix::Scaling(kFrameTilesX, kFrameTilesY, 0));
    SetShiftedRect();
    SetEffectFloat(EffectParams::opacity, 1);
    SetEffectTexture(EffectParams::diffuse_texture, RenderState::lightMapTarget);
    DrawFrameQuad();
    RenderState::device->SetAlphaTest(true, kAlphaReference);
    EndEffectPass();
}

int CompositePass(float irisRadius, float screenFade) {
    return irisRadius >= kIrisOpen && screenFade <= 0 ? kPassCompositePlain : kPassComposite;
}

bool IrisClearOfFrame(float irisRadius, float targetX, float targetY) {
    if (irisRadius >= kIrisOpen) return true;
    if (!std::isfinite(irisRadius) || !std::isfinite(targetX) || !std::isfinite(targetY)) return false;
    // The iris darkens from its radius less its soft edge outwards; the pixel
    // centre farthest from its middle is a frame corner's, and a pixel more
    // keeps the rounding of the interpolated positions out of it.
    const float dx = std::fabs(targetX) + kFrameTilesX * kTile / 2 + 1;
    const float dy = std::fabs(targetY) + kFrameTilesY * kTile / 2 + 1;
    return std::sqrt(dx * dx + dy * dy) <= irisRadius - kIrisSoftEdge;
}

bool CompositeIsBlack(float irisRadius, float screenFade) {
    // The iris lets nothing through from its radius outwards, and every pixel
    // is at least that far from the target when the radius is nothing.
    return screenFade >= 1.0f || irisRadius <= 0.0f;
}

void CompositeScene() {
    if (!RenderState::CanDraw()) return;
    SelectPosUv();
    const GameScreen screen = ReadGameScreen();
    const float iris = screen.irisRadius;
    const float fade = screen.screenFade;
    BeginEffectPass(CompositePass(iris, fade));
    SetEffectMatrix(EffectParams::matObj, Matrix::Scaling(kFrameTilesX, kFrameTilesY, 0));
    float tx = 0, ty = 0;
    if (gCamera && gCamera->target && screen.irisOnTarget) {
        const EntityPlace target = PlaceOf(*gCamera->target);
        tx = (target.x - gCamera->x) * kTile;
        ty = (target.y - gCamera->y) * kTile;
    }
    SetEffectVector(EffectParams::custom1, tx, ty, iris, fade);
    const float* fx = screen.effectParams;
    if (fx) SetEffectVector(EffectParams::custom2, fx[0], fx[1], fx[2], fx[3]);
    SetShiftedRect();
    SetEffectTexture(EffectParams::normal_texture, RenderState::normalTarget);
    SetEffectTexture(EffectParams::diffuse_texture, RenderState::sceneTarget);
    const bool flat = NormalMapFlatThisFrame();
    if (flat) gNormalFlatAtComposite = gFrame;
    // A screen faded out, or an iris closed to nothing, leaves every pixel
    // black whatever the scene: a clear gives the same frame without shading
    // a full screen (the frames of a level's fade in and out).
    if (CompositeIsBlack(iris, fade)) {
        RenderState::device->Clear(0xff000000u);
        EndEffectPass();
        return;
    }
    // With the iris open and no fade the composite is the scene bent by the
    // distortion map; the flat normal bends by less than a tenth of a texel,
    // so over a map left flat it is the scene as it is, which the device may
    // copy instead of drawing.
    // An iris that reaches no pixel of the frame leaves the composite that
    // plain one (the menus keep it a little short of open).
    const bool plain = fade <= 0 && IrisClearOfFrame(iris, tx, ty);
    const platform::TextureId into = RenderState::device->RenderTarget();
    const bool copied = plain && flat && RenderState::device->CopyTarget(RenderState::sceneTarget, into);
    if (!copied) {
        // Where only draws that said where they reach have bent the map, the
        // rest of it is flat: the scene is copied and only their rectangle
        // is drawn bent (the same pixels there as the whole frame's draw).
        int x = 0, y = 0, width = 0, height = 0;
        const bool bentPart = plain && NormalMapBentRect(x, y, width, height);
        if (bentPart && (width <= 0 || height <= 0)) {
            RenderState::device->CopyTarget(RenderState::sceneTarget, into);
            EndEffectPass();
            return;
        }
        const bool scissored = bentPart && RenderState::device->CopyTarget(RenderState::sceneTarget, into);
        if (scissored) RenderState::device->SetScissor(x, y, width, height);
        SetPointFilter(true);
        DrawFrameQuad();
        SetPointFilter(false);
        if (scissored) RenderState::device->SetScissor(0, 0, 0, 0);
    }
    EndEffectPass();
}

float PresentHeight(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return kFrameTilesY;
    return static_cast<float>(screenWidth) / static_cast<float>(screenHeight) * 0.5625f * kFrameTilesY;
}

void PresentScene(bool useAlternate) {
    if (!RenderState::CanDraw()) return;
    SelectPosUv();
    SetEffectMatrix(
        EffectParams::matObj,
        Matrix::Scaling(kFrameTilesX, PresentHeight(Config::screenWidth, Config::screenHeight), 0));
    SetShiftedRect();
    SetEffectFloat(EffectParams::opacity, 1);
    SetEffectTexture(EffectParams::diffuse_texture,
                     useAlternate ? RenderState::altSceneTarget : RenderState::sceneTarget);
    // Only a frame shown at its own width is drawn pixel for pixel.
    const bool exact = Config::screenWidth == kFrameWidth;
    // At the frame's own size the blit is a copy, texel for texel (the frame
    // is opaque and drawn over the whole target): the device may copy it.
    if (exact && Config::screenHeight == kFrameHeight &&
        RenderState::device->CopyTarget(useAlternate ? RenderState::altSceneTarget : RenderState::sceneTarget,
                                        RenderState::device->RenderTarget()))
        return;
    if (exact) SetPointFilter(true);
    DrawFrameQuad();
    if (exact) SetPointFilter(false);
}
