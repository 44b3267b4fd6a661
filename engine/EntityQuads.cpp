#include "engine/EntityQuads.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/DeviceTextures.h"
#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"

using platform::Matrix;

namespace {

constexpr float kTile = 64.0f;   // pixels to a tile
constexpr float kViewX = 12.0f;  // half the view in tiles, with a margin
constexpr float kViewY = 7.0f;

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
        const float du = e.uvScroll * static_cast<float>(record.cellWidth) / static_cast<float>(record.textureWidth);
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

void SetRect(const Rect& r) { SetEffectVector(EffectParams::tileUVs, r.u0, r.v0, r.u1, r.v1); }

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
    const platform::TextureId diffuse = DeviceTextureOf(e.texture->texture);
    const bool changed = diffuse != RenderState::boundTexture || RenderState::boundTexture == 0;
    if (changed) {
        SetEffectTexture(EffectParams::diffuse_texture, diffuse);
        RenderState::boundTexture = diffuse;
    }
    if (!withReflection || !(e.reflective || e.reflectiveLayer)) return;
    const TextureManager* textures = gGame ? gGame->textureManager : nullptr;
    const bool ice = e.type == kQuadTypeIceBlock || (e.kind == kQuadKindBackground && gGame && gGame->IsIceCaves());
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
    RenderState::device->DrawPrimitiveUp(platform::PrimitiveType::TriangleStrip, kStripVertices - 2, vertices, 20);
}

bool IsIdentityTint(const float t[4]) { return t[0] == 1 && t[1] == 1 && t[2] == 1 && t[3] == 1; }

bool CanDrawEntity(const QuadSource& e) { return RenderState::CanDraw() && e.texture; }

}  // namespace

void ResetQuadTextureCache() {
    gBoundNormal2 = gBoundFloat = gBoundReflect = gCacheKey = 0;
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
bool UncoveredParts(const Matrix& m, const ScreenCover& cover, std::vector<float>& out) {
    out.clear();
    const float sx = m.m[0][0], sy = m.m[1][1], tx = m.m[3][0], ty = m.m[3][1];
    if (m.m[0][1] != 0 || m.m[1][0] != 0 || !(sx > 0) || !(sy > 0)) return false;
    const float halfW = kFrameCoverWidth / 2.0f, halfH = kFrameCoverHeight / 2.0f;
    // Frame pixel column c has its centre at x = c - halfW, row r (top first)
    // at y = halfH - r.
    const float left = tx - 32 * sx, right = tx + 32 * sx, bottom = ty - 32 * sy, top = ty + 32 * sy;
    if (!(std::fabs(left) < 1e6f && std::fabs(right) < 1e6f && std::fabs(bottom) < 1e6f && std::fabs(top) < 1e6f))
        return false;
    const int c0 = std::max(0, static_cast<int>(std::ceil(left + halfW)));
    const int c1 = std::min(kFrameCoverWidth - 1, static_cast<int>(std::floor(right + halfW)));
    const int r0 = std::max(0, static_cast<int>(std::ceil(halfH - top)));
    const int r1 = std::min(kFrameCoverHeight - 1, static_cast<int>(std::floor(halfH - bottom)));
    if (c0 > c1 || r0 > r1) return true;
    const int bx0 = c0 / kCoverBlock, bx1 = c1 / kCoverBlock, by0 = r0 / kCoverBlock, by1 = r1 / kCoverBlock;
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
    // Runs of shown blocks a row, a run carried down while the next row has
    // the same one.
    struct Run {
        int x0, x1, y0;
        bool kept;
    };
    static std::vector<Run> open, next;
    open.clear();
    bool anyHidden = false;
    for (int by = by0; by <= by1 + 1; ++by) {
        next.clear();
        for (int bx = bx0; by <= by1 && bx <= bx1;) {
            if (cover.BlockHidden(bx, by)) {
                anyHidden = true;
                ++bx;
                continue;
            }
            int end = bx + 1;
            while (end <= bx1 && !cover.BlockHidden(end, by)) ++end;
            next.push_back({bx, end, by, false});
            bx = end;
        }
        for (Run& o : open) {
            for (Run& n : next)
                if (!n.kept && n.x0 == o.x0 && n.x1 == o.x1) {
                    n.y0 = o.y0;
                    n.kept = o.kept = true;
                    break;
                }
            if (!o.kept) emit(o.x0, o.x1, o.y0, by);
        }
        for (Run& n : next) n.kept = false;
        std::swap(open, next);
    }
    if (!anyHidden) {
        // Nothing of it is hidden: the caller draws it whole.
        out.clear();
        return false;
    }
    return true;
}

// DrawEntity, over the parts the cover leaves shown when there is one.
void DrawEntityQuad(const QuadSource& e, const ScreenCover* cover) {
    if (e.kind == kQuadKindItem && e.sways) {
        DrawEntityStrip(e);
        return;
    }
    if (!CanDrawEntity(e)) return;
    const TextureRecord& record = *e.texture;
    float cx, cy;
    CameraPosition(cx, cy);
    float px = (e.x - cx) * kTile;
    float py = (e.y - cy) * kTile;
    const bool pixelExact = static_cast<float>(record.cellWidth) == e.width * kTile &&
                            static_cast<float>(record.cellHeight) == e.height * kTile;
    if (pixelExact) {
        px = std::floor(px) - 0.5f;
        py = std::floor(py) + 0.5f;
    }
    if (OutsideView(e, cx, cy)) return;

    const Matrix object = EntityObjectMatrix(e, px, py, e.depth, e.width, e.height);
    static std::vector<float> parts;
    const bool inParts = cover && UncoveredParts(object, *cover, parts);
    if (inParts && parts.empty()) return;
    SetRect(EntityRect(e, true, !pixelExact));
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
    } else {
        DrawUnitQuad();
    }
    if (!IsIdentityTint(e.tint)) SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
    if (pixelExact) RenderState::device->SetSamplerFilter(0, platform::TextureFilter::Linear);
}

}  // namespace

void DrawEntity(const QuadSource& e) { DrawEntityQuad(e, nullptr); }

void DrawEntityUncovered(const QuadSource& e, const ScreenCover& cover) {
    DrawEntityQuad(e, cover.any ? &cover : nullptr);
}

void DrawEntityStrip(const QuadSource& item) {
    if (!CanDrawEntity(item)) return;
    float cx, cy;
    CameraPosition(cx, cy);
    if (item.kind != kQuadKindBackground &&
        (std::fabs(item.x - cx) - item.width + 1 > kViewX || std::fabs(item.y - cy) - item.height + 1 > kViewY))
        return;
    const float px = (item.x - cx) * kTile;
    const float py = (item.y - cy) * kTile;
    SetRect(EntityRect(item, false, true));
    RenderState::device->SetStreamSource(0, 0);
    RenderState::boundStream = 0;
    Matrix m = Matrix::Translation(-item.pivotX * kTile, -item.pivotY * kTile, 0) *
               Matrix::Scaling(item.width, item.height, 0) * Matrix::RotationZ(item.angle) *
               Matrix::Translation(item.pivotX * kTile, item.pivotY * kTile, 0) *
               Matrix::Translation(px, py, item.depth);
    SetEffectMatrix(EffectParams::matObj, m);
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
    if (e.kind != kQuadKindBackground && (std::fabs(e.x - cx) > kViewX || std::fabs(e.y - cy) > kViewY)) return;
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
    if (!CanDrawEntity(e)) return;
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
    SetEffectMatrix(EffectParams::matObj, EntityObjectMatrix(e, px, py, 8.0f, e.width + 0.1f, e.height + 0.1f));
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
