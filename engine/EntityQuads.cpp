#include "engine/EntityQuads.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/DrawCensus.h"
#include "engine/Font.h"
#include "engine/GameLinks.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"

using platform::Matrix;

namespace {

constexpr float kTile = 64.0f;   // pixels to a tile
constexpr float kViewX = 12.0f;  // half the view in tiles, with a margin
constexpr float kViewY = 7.0f;
constexpr float kClearTestArea = 16.0f;  // square tiles of a quad worth testing for clear texels

struct Rect {
    float u0, v0, u1, v1;
};

void CameraPosition(float& x, float& y) {
    x = gCamera ? gCamera->x : 0.0f;
    y = gCamera ? gCamera->y : 0.0f;
}

void HalfTexel(const TextureRecord& record, float& hx, float& hy) {
    hx = record.textureWidth > 0 ? 0.5f / static_cast<float>(record.textureWidth) : 0.0f;
    hy = record.textureHeight > 0 ? 0.5f / static_cast<float>(record.textureHeight) : 0.0f;
}

bool OutsideView(const QuadSource& e, float cx, float cy) {
    return std::fabs(e.x - cx) - e.width / 2 > kViewX || std::fabs(e.y - cy) - e.height / 2 > kViewY;
}

bool IsLiquid(const QuadSource& e) {
    return e.type == kQuadTypeWater || e.type == kQuadTypeLava || e.type == kQuadTypeAcid;
}

// The entity's rectangle: scrolled, inset by half a texel unless pixel-exact,
// mirrored when facing left.
Rect EntityRect(const QuadSource& e, bool scroll, bool inset) {
    const TextureRecord& record = *e.texture;
    Rect r{e.uvRect[0], e.uvRect[1], e.uvRect[2], e.uvRect[3]};
    if (scroll && e.uvScroll > 0 && record.textureWidth > 0) {
        const float du =
            e.uvScroll * static_cast<float>(record.cellWidth) / static_cast<float>(record.textureWidth);
        r.u0 += du;
        r.u1 += du;
    }
    if (inset) {
        float hx, hy;
        HalfTexel(record, hx, hy);
        r.u0 += hx;
        r.v0 += hy;
        r.u1 -= hx;
        r.v1 -= hy;
    }
    if (e.facingLeft) std::swap(r.u0, r.u1);
    return r;
}

void SetRect(const Rect& r) {
    SetEffectVector(EffectParams::tileUVs, r.u0, r.v0, r.u1, r.v1);
}

void SetLiquidWaves(const QuadSource& e) {
    if (!IsLiquid(e)) return;
    const float* w = e.waveHeights;
    SetEffectVector(EffectParams::custom1, w[0] + 0.5f, w[1] + 0.5f, w[2] + 0.5f, w[3] + 0.5f);
    SetEffectVector(EffectParams::custom2, w[4] + 0.5f, w[5] + 0.5f, w[6] + 0.5f, w[7] + 0.5f);
}

// The reflective textures last given to the effect; cleared with the texture cache.
platform::TextureId gBoundNormal2 = 0;
platform::TextureId gBoundFloat = 0;
platform::TextureId gBoundReflect = 0;
platform::TextureId gCacheKey = 0;  // RenderState::boundTexture when these were set

// Sets the diffuse texture through the cache, and for reflective entities the
// three reflection textures.
void BindEntityTextures(const QuadSource& e, bool withReflection) {
    NoteCellDrawn(e.texture, e.uvRect);
    const platform::TextureId diffuse = DeviceTextureOf(e.texture->texture);
    const bool changed = diffuse != RenderState::boundTexture || RenderState::boundTexture == 0;
    if (changed) {
        SetEffectTexture(EffectParams::diffuse_texture, diffuse);
        RenderState::boundTexture = diffuse;
    }
    if (!withReflection || !(e.reflective || e.reflectiveLayer)) return;
    const TextureManager* textures = GameTextureManager();
    const bool ice = e.type == kQuadTypeIceBlock || (e.kind == kQuadKindBackground && GameInIceCaves());
    const platform::TextureId floatTexture =
        textures ? DeviceTextureOf(ice ? textures->iceTexture : textures->shineTexture) : 0;
    const platform::TextureId normal2 = DeviceTextureOf(e.texture->normalTexture);
    // The reflection textures follow the entity, not only a change of its diffuse
    // texture: two reflective entities on one sheet may want different sheens.
    const bool stale = gCacheKey != RenderState::boundTexture || gBoundNormal2 != normal2 ||
                       gBoundFloat != floatTexture || gBoundReflect != RenderState::lightMapTarget;
    if (!changed && !stale) return;
    SetEffectTexture(EffectParams::reflect_texture, RenderState::lightMapTarget);
    SetEffectTexture(EffectParams::normal2_texture, normal2);
    SetEffectTexture(EffectParams::float_texture, floatTexture);
    gBoundReflect = RenderState::lightMapTarget;
    gBoundNormal2 = normal2;
    gBoundFloat = floatTexture;
    gCacheKey = RenderState::boundTexture;
}

void DrawUnitQuad() {
    BindStream(RenderState::unitQuad, 20);
    RenderState::device->DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
}

void DrawStrip(const QuadSource& item) {
    float vertices[kStripVertices][5];
    BuildStripVertices(item, vertices);
    RenderState::device->SetStreamSource(0, 0);
    RenderState::boundStream = 0;
    RenderState::device->DrawPrimitiveUp(platform::PrimitiveType::TriangleStrip, kStripVertices - 2, vertices,
                                         20);
}

bool IsIdentityTint(const float t[4]) {
    return t[0] == 1 && t[1] == 1 && t[2] == 1 && t[3] == 1;
}

bool CanDrawEntity(const QuadSource& e) {
    return RenderState::CanDraw() && e.texture;
}

// A quad whose alpha is scaled to nothing or less (opacity times the tint's
// alpha) in a pass that fades quads by it: the alpha test drops its fragments,
// and blended they would leave the frame as it was. Such quads (faded-out HUD
// panels, texts not yet shown) are not drawn.
bool Invisible(float scale) {
    return scale <= 0 && QuadFadesWithOpacity(GameCurrentPass());
}

}  // namespace

void ResetQuadTextureCache() {
    gBoundNormal2 = gBoundFloat = gBoundReflect = gCacheKey = 0;
}

bool QuadFadesWithOpacity(int pass) {
    switch (pass) {
        case kPassTextNow:
        case kPassFarReflective:
        case kPassNear:
        case kPassFar:
        case kPassAdditive:
        case kPassOverlay:
        case kPassReflectiveTiles:
        case kPassReflective:
        case kPassReflectiveFar:
        case kPassReflectiveUnlit:
        case kPassReflectiveFarBare:
            return true;
        default:
            return false;
    }
}

Matrix EntityObjectMatrix(const QuadSource& e, float px, float py, float z, float scaleX, float scaleY) {
    const Matrix S = Matrix::Scaling(scaleX, scaleY, 0);
    const Matrix T = Matrix::Translation(px, py, z);
    const Matrix Pm = Matrix::Translation(-e.pivotX * kTile, -e.pivotY * kTile, 0);
    const Matrix R = Matrix::RotationZ(e.angle);
    const Matrix Pp = Matrix::Translation(e.pivotX * kTile, e.pivotY * kTile, 0);
    // A bomb turns about its pivot before it is scaled, a player after.
    if (e.type == kQuadTypeBomb) return Pm * R * Pp * S * T;
    if (e.kind == kQuadKindPlayer) return S * Pm * R * Pp * T;
    return Pm * S * R * Pp * T;
}

namespace {

// A swaying strip's vertices (unit-quad pixels) to frame pixels: about its
// pivot, scaled, turned, then to its place relative to the camera.
Matrix StripObjectMatrix(const QuadSource& item, float px, float py) {
    return Matrix::Translation(-item.pivotX * kTile, -item.pivotY * kTile, 0) *
           Matrix::Scaling(item.width, item.height, 0) * Matrix::RotationZ(item.angle) *
           Matrix::Translation(item.pivotX * kTile, item.pivotY * kTile, 0) *
           Matrix::Translation(px, py, item.depth);
}

}  // namespace

void BuildStripVertices(const QuadSource& item, float out[kStripVertices][5]) {
    int n = 0;
    auto row = [&item](int i, bool right, float* v) {
        v[0] = item.swayCurrent[i] * kTile + (right ? 32.0f : -32.0f);
        v[1] = -32.0f + 64.0f * static_cast<float>(i) / 9.0f;
        v[2] = 0.0f;
        v[3] = right ? 1.0f : 0.0f;
        v[4] = static_cast<float>(i) / 9.0f;
    };
    for (int r = 0; r < kSwayRows - 1; ++r) {
        row(r, false, out[n++]);
        row(r + 1, false, out[n++]);
        row(r, true, out[n++]);
        row(r + 1, true, out[n++]);
    }
}

namespace {

// The vertices (unit-quad positions and texture coordinates, as the unit quad
// has them) of the parts of an upright quad over the blocks the cover leaves
// shown, in rectangles of blocks; false when the quad is not upright or its
// scale is not positive. Empty when every block is hidden.
// Where a texture is clear (alpha 0): counts of the texels that are not, summed
// so that any rectangle of them is read at once. Made once a texture.
struct ClearTexels {
    const LoadedTexture* texture = nullptr;
    const uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    std::vector<int32_t> sums;  // (width + 1) x (height + 1), a row and a column of zeros first

    // Every texel of x0..x1 x y0..y1 (inclusive) is clear; false for texels
    // outside the texture (the sampler would wrap to others).
    bool Clear(int x0, int y0, int x1, int y1) const {
        if (x0 < 0 || y0 < 0 || x1 >= width || y1 >= height || x0 > x1 || y0 > y1) return false;
        const size_t w = static_cast<size_t>(width) + 1;
        auto at = [&](int x, int y) { return sums[static_cast<size_t>(y) * w + static_cast<size_t>(x)]; };
        return at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0) == 0;
    }
};

const ClearTexels* ClearTexelsOf(const LoadedTexture* t) {
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->pixels.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
        return nullptr;
    static ClearTexels kept[4];
    static int nextSlot = 0;
    for (const ClearTexels& k : kept)
        if (k.texture == t && k.pixels == t->pixels.data() && k.width == t->width && k.height == t->height)
            return &k;
    ClearTexels& k = kept[nextSlot];
    nextSlot = (nextSlot + 1) % 4;
    k.texture = t;
    k.pixels = t->pixels.data();
    k.width = t->width;
    k.height = t->height;
    const size_t w = static_cast<size_t>(t->width) + 1;
    k.sums.assign(w * (static_cast<size_t>(t->height) + 1), 0);
    for (int y = 0; y < t->height; ++y) {
        int32_t row = 0;
        for (int x = 0; x < t->width; ++x) {
            row +=
                t->pixels[(static_cast<size_t>(y) * static_cast<size_t>(t->width) + static_cast<size_t>(x)) *
                              4 +
                          3] != 0;
            k.sums[(static_cast<size_t>(y) + 1) * w + static_cast<size_t>(x) + 1] =
                k.sums[static_cast<size_t>(y) * w + static_cast<size_t>(x) + 1] + row;
        }
    }
    return &k;
}

// Whether every texel of a texture is opaque, worked out once a texture; false
// for one whose pixels are not kept.
bool AllTexelsOpaque(const LoadedTexture* t) {
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->pixels.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
        return false;
    struct Known {
        const uint8_t* pixels;
        int width, height;
        bool opaque;
    };
    static std::unordered_map<const LoadedTexture*, Known> known;
    auto it = known.find(t);
    if (it != known.end() && it->second.pixels == t->pixels.data() && it->second.width == t->width &&
        it->second.height == t->height)
        return it->second.opaque;
    bool opaque = true;
    const size_t count = static_cast<size_t>(t->width) * static_cast<size_t>(t->height);
    for (size_t i = 0; i < count && opaque; ++i) opaque = t->pixels[i * 4 + 3] == 255;
    known[t] = Known{t->pixels.data(), t->width, t->height, opaque};
    return opaque;
}

// The texels a run of samples from s0 to s1 (texel units) reads, however the
// interpolation rounds: with linear filtering the two about each sample.
void SampledTexels(float s0, float s1, bool point, int& first, int& last) {
    if (s0 > s1) std::swap(s0, s1);
    const float slack = 0.01f + 1e-5f * std::max(std::fabs(s0), std::fabs(s1));
    if (point) {
        first = static_cast<int>(std::floor(s0 - slack));
        last = static_cast<int>(std::floor(s1 + slack));
    } else {
        first = static_cast<int>(std::floor(s0 - 0.5f - slack));
        last = static_cast<int>(std::floor(s1 - 0.5f + slack)) + 1;
    }
}

// What of a quad's own picture is clear: its texture's clear texels, the
// rectangle of them it shows and how they are sampled.
struct QuadPicture {
    const ClearTexels* clear = nullptr;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // as tileUVs
    bool point = false;
};

bool UncoveredParts(const Matrix& m, const ScreenCover& cover, const QuadPicture& picture,
                    std::vector<float>& out) {
    out.clear();
    const float sx = m.m[0][0], sy = m.m[1][1], tx = m.m[3][0], ty = m.m[3][1];
    if (m.m[0][1] != 0 || m.m[1][0] != 0 || !(sx > 0) || !(sy > 0)) return false;
    const float halfW = kFrameCoverWidth / 2.0f, halfH = kFrameCoverHeight / 2.0f;
    // Frame pixel column c has its centre at x = c - halfW, row r (top first)
    // at y = halfH - r.
    const float left = tx - 32 * sx, right = tx + 32 * sx, bottom = ty - 32 * sy, top = ty + 32 * sy;
    PixelSpan span{};
    if (!PixelsUnder(left, right, bottom, top, span)) return false;
    if (span.Empty()) return true;
    const int bx0 = span.c0 / kCoverBlock, bx1 = span.c1 / kCoverBlock;
    const int by0 = span.r0 / kCoverBlock, by1 = span.r1 / kCoverBlock;
    // A block edge in unit-quad units; the quad's own edge where the part
    // reaches it, so that edge is the very one the whole quad has.
    auto unitX = [&](int bx) {
        if (bx <= bx0) return -32.0f;
        if (bx > bx1) return 32.0f;
        return std::clamp((static_cast<float>(bx * kCoverBlock) - 0.5f - halfW - tx) / sx, -32.0f, 32.0f);
    };
    auto unitY = [&](int by) {  // the top edge of block row by
        if (by <= by0) return 32.0f;
        if (by > by1) return -32.0f;
        return std::clamp((halfH + 0.5f - static_cast<float>(by * kCoverBlock) - ty) / sy, -32.0f, 32.0f);
    };
    auto emit = [&](int x0, int x1, int y0, int y1) {  // blocks [x0, x1) x [y0, y1)
        const float ax0 = unitX(x0), ax1 = unitX(x1), ayTop = unitY(y0), ayBottom = unitY(y1);
        const float corners[6][2] = {{ax0, ayBottom}, {ax0, ayTop}, {ax1, ayBottom},
                                     {ax1, ayBottom}, {ax0, ayTop}, {ax1, ayTop}};
        for (const auto& c : corners) {
            const float u = c[0] == -32.0f ? 0.0f : c[0] == 32.0f ? 1.0f : (c[0] + 32.0f) / 64.0f;
            const float v = c[1] == -32.0f ? 0.0f : c[1] == 32.0f ? 1.0f : (c[1] + 32.0f) / 64.0f;
            out.insert(out.end(), {c[0], c[1], 0.0f, u, v});
        }
    };
    // A block is left out where the cover hides it or where the quad's own
    // texels there are all clear (blended, they leave the frame as it was).
    const int w = bx1 - bx0 + 1, h = by1 - by0 + 1;
    static std::vector<uint8_t> hidden;
    hidden.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    static std::vector<int> columnFirst, columnLast, rowFirst, rowLast;
    if (picture.clear) {
        const float tw = static_cast<float>(picture.clear->width),
                    th = static_cast<float>(picture.clear->height);
        columnFirst.resize(static_cast<size_t>(w));
        columnLast.resize(static_cast<size_t>(w));
        rowFirst.resize(static_cast<size_t>(h));
        rowLast.resize(static_cast<size_t>(h));
        auto sAt = [&](int c) {  // texel units at the centre of frame column c
            const float a = ((static_cast<float>(c) - halfW - tx) / sx + 32.0f) / 64.0f;
            return (picture.u0 + (picture.u1 - picture.u0) * a) * tw;
        };
        auto tAt = [&](int r) {
            const float a = ((halfH - static_cast<float>(r) - ty) / sy + 32.0f) / 64.0f;
            return (picture.v1 + (picture.v0 - picture.v1) * a) * th;
        };
        for (int i = 0; i < w; ++i) {
            const int first = std::max(span.c0, (bx0 + i) * kCoverBlock),
                      last = std::min(span.c1, (bx0 + i) * kCoverBlock + kCoverBlock - 1);
            SampledTexels(sAt(first), sAt(last), picture.point, columnFirst[static_cast<size_t>(i)],
                          columnLast[static_cast<size_t>(i)]);
        }
        for (int j = 0; j < h; ++j) {
            const int first = std::max(span.r0, (by0 + j) * kCoverBlock),
                      last = std::min(span.r1, (by0 + j) * kCoverBlock + kCoverBlock - 1);
            SampledTexels(tAt(first), tAt(last), picture.point, rowFirst[static_cast<size_t>(j)],
                          rowLast[static_cast<size_t>(j)]);
        }
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            bool gone = cover.BlockHidden(bx0 + i, by0 + j);
            if (!gone && picture.clear)
                gone = picture.clear->Clear(
                    columnFirst[static_cast<size_t>(i)], rowFirst[static_cast<size_t>(j)],
                    columnLast[static_cast<size_t>(i)], rowLast[static_cast<size_t>(j)]);
            hidden[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)] = gone;
        }
    static std::vector<ScreenCover::Blocks> shown;
    if (!ShownRectangles(hidden.data(), w, h, shown)) return false;  // nothing of it is left out: drawn whole
    for (const ScreenCover::Blocks& r : shown) emit(r.x0 + bx0, r.x1 + bx0, r.y0 + by0, r.y1 + by0);
    return true;
}

// A quad's picture as a grid of cells of its own, each about kClearCell frame
// pixels on a side, with the cells whose sampled texels are all clear left
// out: triangles of (x, y, z, u, v) in unit-quad units, which the quad's own
// matrix places as it does the whole quad (so the parts of an upright quad
// cover the very pixels of it that they hold). False when no cell is left out
// (the quad is drawn whole).
constexpr float kClearCell = 64.0f;
constexpr int kMostClearCells = 24;

bool UnclearCells(const QuadPicture& picture, float width, float height, std::vector<float>& out) {
    out.clear();
    if (!picture.clear) return false;
    const int nx = std::clamp(static_cast<int>(std::ceil(width * kTile / kClearCell)), 1, kMostClearCells);
    const int ny = std::clamp(static_cast<int>(std::ceil(height * kTile / kClearCell)), 1, kMostClearCells);
    if (nx * ny < 4) return false;
    const float tw = static_cast<float>(picture.clear->width), th = static_cast<float>(picture.clear->height);
    // Texel columns sampled across cell column i and rows across cell row j
    // (row 0 at the quad's bottom, where v is the rectangle's v1).
    static std::vector<int> columnFirst, columnLast, rowFirst, rowLast;
    columnFirst.resize(static_cast<size_t>(nx));
    columnLast.resize(static_cast<size_t>(nx));
    rowFirst.resize(static_cast<size_t>(ny));
    rowLast.resize(static_cast<size_t>(ny));
    auto edge = [](int k, int n) { return static_cast<float>(k) / static_cast<float>(n); };
    for (int i = 0; i < nx; ++i)
        SampledTexels((picture.u0 + (picture.u1 - picture.u0) * edge(i, nx)) * tw,
                      (picture.u0 + (picture.u1 - picture.u0) * edge(i + 1, nx)) * tw, picture.point,
                      columnFirst[static_cast<size_t>(i)], columnLast[static_cast<size_t>(i)]);
    for (int j = 0; j < ny; ++j)
        SampledTexels((picture.v1 + (picture.v0 - picture.v1) * edge(j, ny)) * th,
                      (picture.v1 + (picture.v0 - picture.v1) * edge(j + 1, ny)) * th, picture.point,
                      rowFirst[static_cast<size_t>(j)], rowLast[static_cast<size_t>(j)]);
    static std::vector<uint8_t> hidden;
    hidden.assign(static_cast<size_t>(nx) * static_cast<size_t>(ny), 0);
    bool any = false;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const size_t c = static_cast<size_t>(i), r = static_cast<size_t>(j);
            const bool clear = picture.clear->Clear(
                std::min(columnFirst[c], columnLast[c]), std::min(rowFirst[r], rowLast[r]),
                std::max(columnFirst[c], columnLast[c]), std::max(rowFirst[r], rowLast[r]));
            // Rows of the hidden grid run top first, as ShownRectangles reads them.
            hidden[static_cast<size_t>(ny - 1 - j) * static_cast<size_t>(nx) + c] = clear;
            any = any || clear;
        }
    if (!any) return false;
    static std::vector<ScreenCover::Blocks> shown;
    if (!ShownRectangles(hidden.data(), nx, ny, shown)) return false;
    // A cell edge in unit-quad units: the quad's own edges where a part reaches them.
    auto unit = [](int k, int n) {
        return k <= 0   ? -32.0f
               : k >= n ? 32.0f
                        : -32.0f + 64.0f * static_cast<float>(k) / static_cast<float>(n);
    };
    auto uv = [](float a) { return a == -32.0f ? 0.0f : a == 32.0f ? 1.0f : (a + 32.0f) / 64.0f; };
    for (const ScreenCover::Blocks& b : shown) {
        // Blocks rows are top first: row y0 is cell row ny - 1 - y0.
        const float x0 = unit(b.x0, nx), x1 = unit(b.x1, nx);
        const float top = unit(ny - b.y0, ny), bottom = unit(ny - b.y1, ny);
        const float corners[6][2] = {{x0, bottom}, {x0, top}, {x1, bottom},
                                     {x1, bottom}, {x0, top}, {x1, top}};
        for (const auto& c : corners) out.insert(out.end(), {c[0], c[1], 0.0f, uv(c[0]), uv(c[1])});
    }
    return true;
}

// Every texel of columns x0..x1 and rows y0..y1 is clear, the texture
// repeating as the samplers repeat it: a range past an edge reads the texels
// of the other edge.
bool ClearRepeated(const ClearTexels& clear, int x0, int y0, int x1, int y1) {
    const int w = clear.width, h = clear.height;
    if (x1 - x0 >= w || y1 - y0 >= h) return clear.Clear(0, 0, w - 1, h - 1);
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    // Each range as one or two ranges inside the texture.
    int xs[2][2], ys[2][2], nx = 0, ny = 0;
    const int ax = wrap(x0, w), bx = ax + (x1 - x0), ay = wrap(y0, h), by = ay + (y1 - y0);
    xs[nx][0] = ax, xs[nx++][1] = std::min(bx, w - 1);
    if (bx >= w) xs[nx][0] = 0, xs[nx++][1] = bx - w;
    ys[ny][0] = ay, ys[ny++][1] = std::min(by, h - 1);
    if (by >= h) ys[ny][0] = 0, ys[ny++][1] = by - h;
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            if (!clear.Clear(xs[i][0], ys[j][0], xs[i][1], ys[j][1])) return false;
    return true;
}

// A turned quad's picture over the frame, in blocks of kScissorBlock pixels:
// the rectangles of blocks where some pixel may sample a texel that is not
// clear, for draws of the whole quad each kept to one of them by the scissor.
// The quad's triangles are the same in every draw, so no pixel is drawn
// twice or left between two parts, and each is shaded as the whole quad
// shades it (a software rasteriser steps its interpolation from where the
// scissor starts it, which can move a magnified soft texel by a level or
// three); the blocks left out show only clear texels, which leave the frame
// as it was. False when no block is left out (the quad is drawn whole).
static_assert(kScissorBlocksX * kScissorBlock >= kFrameCoverWidth &&
                  kScissorBlocksY * kScissorBlock >= kFrameCoverHeight,
              "the blocks cover the frame");

// Marks the blocks (clears none) where the quad may sample a texel that is not
// clear; false, marking nothing, when that cannot be told.
bool MarkUnclearBlocksOf(const Matrix& m, const QuadPicture& picture, uint8_t* shown) {
    if (!picture.clear) return false;
    const float m00 = m.m[0][0], m01 = m.m[0][1], m10 = m.m[1][0], m11 = m.m[1][1];
    const float tx = m.m[3][0], ty = m.m[3][1];
    const float det = m00 * m11 - m10 * m01;
    if (!std::isfinite(det) || std::fabs(det) < 1e-6f) return false;
    // The frame rectangle about the quad's corners.
    float left = 1e30f, right = -1e30f, bottom = 1e30f, top = -1e30f;
    for (const float a : {-32.0f, 32.0f})
        for (const float b : {-32.0f, 32.0f}) {
            const float x = a * m00 + b * m10 + tx, y = a * m01 + b * m11 + ty;
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
    PixelSpan span{};
    if (!PixelsUnder(left - 1, right + 1, bottom - 1, top + 1, span)) return false;
    const float tw = static_cast<float>(picture.clear->width), th = static_cast<float>(picture.clear->height);
    // The texel range of the quad's own rectangle: a pixel it covers samples
    // inside it (a texel of slack for the rounding of the interpolation).
    const float sLow = std::min(picture.u0, picture.u1) * tw - 1,
                sHigh = std::max(picture.u0, picture.u1) * tw + 1;
    const float tLow = std::min(picture.v0, picture.v1) * th - 1,
                tHigh = std::max(picture.v0, picture.v1) * th + 1;
    const float halfW = kFrameCoverWidth / 2.0f, halfH = kFrameCoverHeight / 2.0f;
    if (!span.Empty())
        for (int by = span.r0 / kScissorBlock; by <= span.r1 / kScissorBlock; ++by)
            for (int bx = span.c0 / kScissorBlock; bx <= span.c1 / kScissorBlock; ++bx) {
                const int c0 = std::max(span.c0, bx * kScissorBlock),
                          c1 = std::min(span.c1, bx * kScissorBlock + kScissorBlock - 1);
                const int r0 = std::max(span.r0, by * kScissorBlock),
                          r1 = std::min(span.r1, by * kScissorBlock + kScissorBlock - 1);
                // The block's pixel centres back on the quad, in texels: their
                // place is inside the rectangle about its corners' places.
                float s0 = 1e30f, s1 = -1e30f, t0 = 1e30f, t1 = -1e30f;
                for (const int c : {c0, c1})
                    for (const int r : {r0, r1}) {
                        const float x = static_cast<float>(c) - halfW - tx,
                                    y = halfH - static_cast<float>(r) - ty;
                        const float a = (x * m11 - y * m10) / det, b = (y * m00 - x * m01) / det;
                        const float s = (picture.u0 + (picture.u1 - picture.u0) * (a + 32.0f) / 64.0f) * tw;
                        const float t = (picture.v1 + (picture.v0 - picture.v1) * (b + 32.0f) / 64.0f) * th;
                        s0 = std::min(s0, s), s1 = std::max(s1, s), t0 = std::min(t0, t),
                        t1 = std::max(t1, t);
                    }
                s0 = std::max(s0, sLow), s1 = std::min(s1, sHigh);
                t0 = std::max(t0, tLow), t1 = std::min(t1, tHigh);
                bool clear = s0 > s1 || t0 > t1;  // the quad covers none of it
                if (!clear) {
                    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
                    SampledTexels(s0, s1, picture.point, x0, x1);
                    SampledTexels(t0, t1, picture.point, y0, y1);
                    clear = ClearRepeated(*picture.clear, x0, y0, x1, y1);
                }
                if (!clear) shown[by * kScissorBlocksX + bx] = 1;
            }
    return true;
}

bool UnclearScissors(const Matrix& m, const QuadPicture& picture, std::vector<ScreenCover::Blocks>& out) {
    out.clear();
    static uint8_t hidden[kScissorBlocksX * kScissorBlocksY];
    std::fill(std::begin(hidden), std::end(hidden), 0);
    if (!MarkUnclearBlocksOf(m, picture, hidden)) return false;
    for (uint8_t& h : hidden) h = !h;
    return ShownRectangles(hidden, kScissorBlocksX, kScissorBlocksY, out);
}

bool TargetIsTheFrame() {
    int width = 0, height = 0;
    return RenderState::device->TextureSize(RenderState::device->RenderTarget(), width, height) &&
           width == kFrameCoverWidth && height == kFrameCoverHeight;
}

// DrawEntity, over the parts the cover leaves shown when there is one.
// Where DrawEntity puts a quad and what of its texture it shows: its object
// matrix, its rectangle and whether it is drawn a texel to a pixel.
void QuadPlacement(const QuadSource& e, Matrix& object, Rect& rect, bool& pixelExact) {
    const TextureRecord& record = *e.texture;
    float cx, cy;
    CameraPosition(cx, cy);
    float px = (e.x - cx) * kTile;
    float py = (e.y - cy) * kTile;
    pixelExact = static_cast<float>(record.cellWidth) == e.width * kTile &&
                 static_cast<float>(record.cellHeight) == e.height * kTile;
    if (pixelExact) {
        px = std::floor(px) - 0.5f;
        py = std::floor(py) + 0.5f;
    }
    object = EntityObjectMatrix(e, px, py, e.depth, e.width, e.height);
    rect = EntityRect(e, true, !pixelExact);
}

void DrawEntityQuad(const QuadSource& e, const ScreenCover* cover, bool clearLeftOut) {
    if (Invisible(e.alpha * e.tint[3])) return;
    if (e.kind == kQuadKindItem && e.sways) {
        DrawEntityStrip(e);
        return;
    }
    if (!CanDrawEntity(e)) return;
    float cx, cy;
    CameraPosition(cx, cy);
    if (OutsideView(e, cx, cy)) return;
    Matrix object;
    Rect rect{};
    bool pixelExact = false;
    QuadPlacement(e, object, rect, pixelExact);
    static std::vector<float> parts;
    bool inParts = false;
    static std::vector<ScreenCover::Blocks> scissors;
    bool scissored = false;
    if (cover) {
        QuadPicture picture;
        // Clear texels leave the frame as it was only where nothing but alpha
        // scales the texel on its way out.
        // Only large quads are worth the texture's sums (made once for each of a
        // few textures): the backdrop and its shadow patches.
        if (clearLeftOut && IsIdentityTint(e.tint) && !e.reflective && !e.reflectiveLayer &&
            e.width * e.height >= kClearTestArea)
            picture.clear = ClearTexelsOf(e.texture->texture);
        picture.u0 = rect.u0, picture.v0 = rect.v0, picture.u1 = rect.u1, picture.v1 = rect.v1;
        picture.point = pixelExact;
        inParts = UncoveredParts(object, *cover, picture, parts);
    } else if (clearLeftOut && e.angle == 0 && IsIdentityTint(e.tint) && !e.reflective &&
               !e.reflectiveLayer && e.width * e.height >= kClearTestArea) {
        // Only upright: the parts of a turned quad meet along turned edges
        // whose rounding may leave a pixel to neither part, or to both.
        QuadPicture picture;
        picture.clear = ClearTexelsOf(e.texture->texture);
        picture.u0 = rect.u0, picture.v0 = rect.v0, picture.u1 = rect.u1, picture.v1 = rect.v1;
        picture.point = pixelExact;
        inParts = UnclearCells(picture, e.width, e.height, parts);
    } else if (clearLeftOut && e.angle != 0 && !e.reflective && !e.reflectiveLayer &&
               e.width * e.height >= kClearTestArea && TargetIsTheFrame()) {
        // Turned, it is cut by the scissor instead: its parts would meet
        // along turned edges whose rounding may leave a pixel to neither
        // part, or to both. Whatever its tint, a clear texel's alpha is
        // nothing, and in these passes such a fragment leaves the frame as it
        // was.
        QuadPicture picture;
        picture.clear = ClearTexelsOf(e.texture->texture);
        picture.u0 = rect.u0, picture.v0 = rect.v0, picture.u1 = rect.u1, picture.v1 = rect.v1;
        picture.point = pixelExact;
        scissored = UnclearScissors(object, picture, scissors);
        if (scissored && scissors.empty()) return;
    }
    if (inParts && parts.empty()) return;
    SetRect(rect);
    SetEffectMatrix(EffectParams::matObj, object);
    SetEffectFloat(EffectParams::opacity, e.alpha);
    SetEffectVector(EffectParams::light1_color, e.tint[0], e.tint[1], e.tint[2], e.tint[3]);
    SetLiquidWaves(e);
    BindEntityTextures(e, true);

    RenderState::effect->CommitChanges();
    if (pixelExact) RenderState::device->SetSamplerFilter(0, platform::TextureFilter::Point);
    if (inParts) {
        RenderState::device->SetStreamSource(0, 0);
        RenderState::boundStream = 0;
        RenderState::device->DrawPrimitiveUp(platform::PrimitiveType::TriangleList,
                                             static_cast<int>(parts.size() / 15), parts.data(), 20);
    } else if (scissored) {
        for (const ScreenCover::Blocks& b : scissors) {
            const int x0 = b.x0 * kScissorBlock, y0 = b.y0 * kScissorBlock;
            RenderState::device->SetScissor(x0, y0, std::min(b.x1 * kScissorBlock, kFrameCoverWidth) - x0,
                                            std::min(b.y1 * kScissorBlock, kFrameCoverHeight) - y0);
            DrawUnitQuad();
        }
        RenderState::device->SetScissor(0, 0, 0, 0);
    } else {
        DrawUnitQuad();
    }
    if (!IsIdentityTint(e.tint)) SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
    if (pixelExact) RenderState::device->SetSamplerFilter(0, platform::TextureFilter::Linear);
}

}  // namespace

bool QuadReach(const QuadSource& e, float& left, float& right, float& bottom, float& top) {
    if (!CanDrawEntity(e)) return false;
    float cx, cy;
    CameraPosition(cx, cy);
    float px = (e.x - cx) * kTile;
    float py = (e.y - cy) * kTile;
    static float corners[kStripVertices][5];
    int count = 0;
    Matrix object;
    if (e.kind == kQuadKindItem && e.sways) {
        // As DrawEntityStrip lays the swaying strip out.
        BuildStripVertices(e, corners);
        count = kStripVertices;
        object = StripObjectMatrix(e, px, py);
    } else {
        const TextureRecord& record = *e.texture;
        if (static_cast<float>(record.cellWidth) == e.width * kTile &&
            static_cast<float>(record.cellHeight) == e.height * kTile) {
            px = std::floor(px) - 0.5f;
            py = std::floor(py) + 0.5f;
        }
        object = EntityObjectMatrix(e, px, py, e.depth, e.width, e.height);
        const float unit[4][2] = {{-32, -32}, {-32, 32}, {32, -32}, {32, 32}};
        for (const auto& corner : unit) {
            corners[count][0] = corner[0];
            corners[count][1] = corner[1];
            ++count;
        }
    }
    left = bottom = 1e30f;
    right = top = -1e30f;
    for (int i = 0; i < count; ++i) {
        float at[3];
        object.TransformPoint(corners[i][0], corners[i][1], 0, at);
        left = std::min(left, at[0]);
        right = std::max(right, at[0]);
        bottom = std::min(bottom, at[1]);
        top = std::max(top, at[1]);
    }
    // The vertex shader's half-pixel shift, and a pixel more.
    left -= 2;
    bottom -= 2;
    right += 2;
    top += 2;
    return std::isfinite(left) && std::isfinite(right) && std::isfinite(bottom) && std::isfinite(top);
}

bool MarkUnclearBlocks(const QuadSource& e, uint8_t* blocks) {
    if (!CanDrawEntity(e) || (e.kind == kQuadKindItem && e.sways) || e.reflective || e.reflectiveLayer)
        return false;
    Matrix object;
    Rect rect{};
    bool pixelExact = false;
    QuadPlacement(e, object, rect, pixelExact);
    QuadPicture picture;
    picture.clear = ClearTexelsOf(e.texture->texture);
    picture.u0 = rect.u0, picture.v0 = rect.v0, picture.u1 = rect.u1, picture.v1 = rect.v1;
    picture.point = pixelExact;
    return MarkUnclearBlocksOf(object, picture, blocks);
}

void DrawEntity(const QuadSource& e) {
    DrawEntityQuad(e, nullptr, false);
}

void DrawEntityClearLeftOut(const QuadSource& e) {
    DrawEntityQuad(e, nullptr, true);
}

void DrawEntityUncovered(const QuadSource& e, const ScreenCover& cover, bool clearLeftOut) {
    DrawEntityQuad(e, &cover, clearLeftOut);
}

bool DrawsOpaqueReflective(const QuadSource& e) {
    return e.texture && e.tint[3] == 1 && e.alpha == 1 && !e.sways && e.reflective && !e.reflectiveLayer &&
           AllTexelsOpaque(e.texture->texture);
}

bool DrawsOpaque(const QuadSource& e) {
    return e.texture && e.tint[3] == 1 && e.alpha == 1 && !e.sways && !e.reflective && !e.reflectiveLayer &&
           AllTexelsOpaque(e.texture->texture);
}

namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

bool SameQuad(const QuadSource& a, const QuadSource& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.width, b.width) &&
           SameBits(a.height, b.height) && SameBits(a.depth, b.depth) && SameBits(a.alpha, b.alpha) &&
           SameBits(a.angle, b.angle) && SameBits(a.uvScroll, b.uvScroll) && SameBits(a.pivotX, b.pivotX) &&
           SameBits(a.pivotY, b.pivotY) && SameBits(a.uvRect, b.uvRect) && SameBits(a.tint, b.tint) &&
           a.facingLeft == b.facingLeft && a.reflective == b.reflective &&
           a.reflectiveLayer == b.reflectiveLayer && a.texture == b.texture && a.kind == b.kind &&
           a.type == b.type && a.sways == b.sways && SameBits(a.swayCurrent, b.swayCurrent) &&
           SameBits(a.waveHeights, b.waveHeights);
}

void DrawEntityStrip(const QuadSource& item) {
    if (!CanDrawEntity(item)) return;
    float cx, cy;
    CameraPosition(cx, cy);
    if (item.kind != kQuadKindBackground && (std::fabs(item.x - cx) - item.width + 1 > kViewX ||
                                             std::fabs(item.y - cy) - item.height + 1 > kViewY))
        return;
    const float px = (item.x - cx) * kTile;
    const float py = (item.y - cy) * kTile;
    SetRect(EntityRect(item, false, true));
    RenderState::device->SetStreamSource(0, 0);
    RenderState::boundStream = 0;
    SetEffectMatrix(EffectParams::matObj, StripObjectMatrix(item, px, py));
    SetEffectFloat(EffectParams::opacity, item.alpha);
    SetEffectVector(EffectParams::light1_color, item.tint[0], item.tint[1], item.tint[2], item.tint[3]);
    BindEntityTextures(item, true);
    RenderState::effect->CommitChanges();
    DrawStrip(item);
    SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
}

void DrawEntityPlain(const QuadSource& e) {
    if (!CanDrawEntity(e)) return;
    float cx, cy;
    CameraPosition(cx, cy);
    if (e.kind != kQuadKindBackground && (std::fabs(e.x - cx) > kViewX || std::fabs(e.y - cy) > kViewY))
        return;
    const float px = (e.x - cx) * kTile;
    const float py = (e.y - cy) * kTile;
    SetRect(EntityRect(e, true, true));
    SetEffectMatrix(EffectParams::matObj,
                    Matrix::Scaling(e.width, e.height, 0) * Matrix::Translation(px, py, e.depth));
    SetLiquidWaves(e);
    BindEntityTextures(e, false);
    RenderState::effect->CommitChanges();
    DrawUnitQuad();
}

void DrawSprite(const QuadSource& e) {
    // The pass's tint is white here (every tinted quad puts it back).
    if (!CanDrawEntity(e) || Invisible(e.alpha)) return;
    float cx, cy;
    CameraPosition(cx, cy);
    if (OutsideView(e, cx, cy)) return;
    const float px = (e.x - cx) * kTile;
    const float py = (e.y - cy) * kTile;
    SetRect(EntityRect(e, true, true));
    SetEffectMatrix(EffectParams::matObj,
                    Matrix::Scaling(e.width, e.height, 0) * Matrix::Translation(px, py, e.depth));
    SetEffectFloat(EffectParams::opacity, e.alpha);
    SetLiquidWaves(e);
    BindEntityTextures(e, false);
    RenderState::effect->CommitChanges();
    DrawUnitQuad();
}

namespace {
bool gSpriteRuns = true;
}  // namespace

void SetSpriteRuns(bool on) {
    gSpriteRuns = on;
}

void DrawSprites(const QuadSource* sprites, int count) {
    if (count <= 0 || !RenderState::CanDraw()) return;
    const QuadSource& first = sprites[0];
    bool together = gSpriteRuns && CanDrawEntity(first) && !IsLiquid(first);
    for (int i = 1; i < count && together; ++i)
        together = sprites[i].texture == first.texture && sprites[i].alpha == first.alpha;
    if (!together) {
        for (int i = 0; i < count; ++i) DrawSprite(sprites[i]);
        return;
    }
    if (Invisible(first.alpha)) return;
    float cx, cy;
    CameraPosition(cx, cy);
    // The corners DrawSprite's object matrix makes of the unit quad's, each in
    // one rounding as the vertex shader's product makes them, with the
    // rectangle's texture coordinates as the shader's rectangle gives them.
    static std::vector<float> vertices;
    vertices.clear();
    for (int i = 0; i < count; ++i) {
        const QuadSource& e = sprites[i];
        if (OutsideView(e, cx, cy)) continue;
        NoteCellDrawn(e.texture, e.uvRect);
        const float px = (e.x - cx) * kTile, py = (e.y - cy) * kTile;
        const float x0 = -32 * e.width + px, x1 = 32 * e.width + px;
        const float y0 = -32 * e.height + py, y1 = 32 * e.height + py;
        const Rect r = EntityRect(e, true, true);
        const float quad[6][5] = {{x0, y0, e.depth, r.u0, r.v1}, {x0, y1, e.depth, r.u0, r.v0},
                                  {x1, y0, e.depth, r.u1, r.v1}, {x1, y0, e.depth, r.u1, r.v1},
                                  {x0, y1, e.depth, r.u0, r.v0}, {x1, y1, e.depth, r.u1, r.v0}};
        for (const auto& v : quad) vertices.insert(vertices.end(), v, v + 5);
    }
    if (vertices.empty()) return;
    // The vertices carry their own texture coordinates: the rectangle passes them on.
    SetEffectVector(EffectParams::tileUVs, 0, 1, 1, 0);
    SetEffectMatrix(EffectParams::matObj, Matrix::Identity());
    SetEffectFloat(EffectParams::opacity, first.alpha);
    BindEntityTextures(first, false);
    RenderState::effect->CommitChanges();
    RenderState::device->SetStreamSource(0, 0);
    RenderState::boundStream = 0;
    RenderState::device->DrawPrimitiveUp(platform::PrimitiveType::TriangleList,
                                         static_cast<int>(vertices.size() / 15), vertices.data(), 20);
}

void DrawShadowCaster(const QuadSource& e, const QuadSource& light) {
    if (!CanDrawEntity(e)) return;
    float cx, cy;
    CameraPosition(cx, cy);
    if (OutsideView(e, cx, cy)) return;
    float hx, hy;
    HalfTexel(*e.texture, hx, hy);
    const float* r = e.uvRect;
    if (e.facingLeft)
        SetEffectVector(EffectParams::tileUVs, r[2] + hx, r[1] + hy, r[0] - hx, r[3] - hy);
    else
        SetEffectVector(EffectParams::tileUVs, r[0] + hx, r[1] + hy, r[2] - hx, r[3] - hy);
    const float px = (e.x - cx) * kTile;
    const float py = (e.y - cy) * kTile;
    SetEffectMatrix(EffectParams::matObj,
                    EntityObjectMatrix(e, px, py, 8.0f, e.width + 0.1f, e.height + 0.1f));
    SetEffectMatrix(EffectParams::matRot, Matrix::RotationZ(e.angle));
    SetEffectFloat(EffectParams::opacity, 0.0f);
    SetEffectVector(EffectParams::light1_color, light.lightColor[0], light.lightColor[1], light.lightColor[2],
                    light.lightRadius);
    SetEffectVector(EffectParams::light1_pos, (light.x - cx) * kTile, (light.y - cy) * kTile, 0, 0);
    BindEntityTextures(e, false);
    RenderState::effect->CommitChanges();
    if (e.kind == kQuadKindItem && e.sways)
        DrawStrip(e);
    else
        DrawUnitQuad();
}

void DrawGlyph(Font& font) {
    // A page that is not loaded would bind no texture and draw the glyph as a
    // black box; the loading step makes a missing page fatal, so here it is
    // only skipped.
    if (!RenderState::CanDraw() || !font.texture || !font.texture->texture) return;
    const float width = font.scale * font.quadScale[0];
    const float height = font.scale * font.quadScale[1];
    font.x += width / 2;
    font.y += height / 2 - static_cast<float>(font.yOffset) * font.scale / 128.0f;
    if (Invisible(font.alpha)) return;
    const float px = (font.x - 10.0f) * kTile;
    const float py = (5.625f - font.y) * kTile;
    SetEffectMatrix(EffectParams::matObj, Matrix::Scaling(width, height, 0) * Matrix::Translation(px, py, 0));
    SetEffectVector(EffectParams::tileUVs, font.uv[0], font.uv[1], font.uv[2], font.uv[3]);
    SetEffectFloat(EffectParams::opacity, font.alpha);
    SetEffectInt(EffectParams::outline, font.outline);
    SetEffectVector(EffectParams::light1_color, font.tint[0], font.tint[1], font.tint[2], 1);
    const platform::TextureId page = DeviceTextureOf(font.texture->texture);
    if (page != RenderState::boundTexture || page == 0) {
        SetEffectTexture(EffectParams::diffuse_texture, page);
        RenderState::boundTexture = page;
    }
    RenderState::effect->CommitChanges();
    DrawUnitQuad();
    SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
    SetEffectInt(EffectParams::outline, 1);
}
