#include "engine/ParticleEmitter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/DrawCensus.h"
#include "engine/GameLinks.h"
#include "engine/LightMap.h"
#include "engine/LoadedTexture.h"
#include "engine/ParticleTerrain.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"

namespace {

constexpr float kEmptyBoxMin = 99999.0f;
constexpr float kEmptyBoxMax = -99999.0f;
constexpr float kLiquidProbeAbove = 0.6f;
constexpr float kViewHalfWidth = 10.0f;
constexpr float kViewHalfHeight = 5.625f;
constexpr float kDrawMarginX = 12.0f;
constexpr float kDrawMarginY = 7.0f;
constexpr float kPixelsPerTile = 64.0f;
constexpr float kCornerPixels = 32.0f;
constexpr float kParticleDepth = 5.0f;

int32_t ClampCapacity(int32_t wanted) {
    return std::clamp(wanted, 0, kMaxParticlesPerEmitter);
}

// 0.80..1.20 in hundredths: the jitter on drift and accel.
float PushJitter() {
    return static_cast<float>(NextRandom() % 41 + 80) / 100.0f;
}

// A sheet without an alpha channel (a .jpg: the explosion's fire and smoke) is
// light painted on black. Drawn over the scene its cells would be dark squares
// with the fire in them; its particles add their light instead.
bool SheetWithoutAlpha(const TextureRecord* sheet) {
    if (!sheet) return false;
    const size_t n = std::strlen(sheet->file);
    return n >= 4 && std::strcmp(sheet->file + n - 4, ".jpg") == 0;
}

}  // namespace

ParticleEmitter::ParticleEmitter(Entity* attachTo, const EmitterSettings& s)
    : attachedTo(attachTo),
      maxParticles(ClampCapacity(s.maxParticles)),
      emitRate(s.emitRate),
      continuous(s.continuous),
      spawnRadius(s.spawnRadius),
      texture(s.texture),
      frame(s.frame),
      sizeX(s.sizeX),
      sizeY(s.sizeY),
      driftX(s.driftX),
      accelY(s.accelY),
      sizeGrowth(s.sizeGrowth),
      gravity(s.gravity),
      speed(s.speed),
      spin(s.spin),
      opacity(s.opacity),
      fadeOut(s.fadeOut),
      fadeIn(s.fadeIn),
      lifetime(s.lifetime),
      killInSolid(s.killInSolid),
      killInLiquid(s.killInLiquid),
      killOutOfLiquid(s.killOutOfLiquid),
      screenSpace(s.screenSpace),
      additive(s.additive || SheetWithoutAlpha(s.texture)),
      faceVelocity(s.faceVelocity),
      wobbleAmplitude(s.wobbleAmplitude),
      wobbleStep(s.wobbleStep),
      symmetricVelocity(s.symmetricVelocity),
      maxSpeed(s.maxSpeed) {
    std::copy(s.colour, s.colour + 4, colour);
    if (attachedTo) {
        const EntityPlace at = PlaceOf(*attachedTo);
        x = at.x, y = at.y;
        minX = maxX = x;
        minY = maxY = y;
    }
}

void ParticleEmitter::RespawnParticle(Particle& p) const {
    const float jitter =
        noSizeJitter ? 0.0f : static_cast<float>(static_cast<int>(NextRandom() % 51) - 25) / 100.0f;
    const int r = static_cast<int>(spawnRadius * 100.0f);
    p.x = x + static_cast<float>(RandomInt(r, -r)) / 100.0f;
    p.y = y + static_cast<float>(RandomInt(r, -r)) / 100.0f;
    p.w = sizeX + jitter;
    p.h = sizeY + jitter;
    p.lifetime = lifetime;
    p.age = 0;
    const int s = static_cast<int>(speed);
    if (symmetricVelocity) {
        p.vy = static_cast<float>(RandomInt(s, -s)) / 1000.0f;
        p.vx = static_cast<float>(RandomInt(s, -s)) / 1000.0f;
    } else {
        p.vy = static_cast<float>(RandomInt(s, s / 4)) / 1000.0f;
        p.vx = static_cast<float>(RandomInt(s / 2, -(s / 2))) / 1000.0f;
    }
    p.texture = texture;
    p.frame = frame;
    p.alpha = 0;
    p.angle = spin == 0.0f ? 0.0f : static_cast<float>(NextRandom() % 629) / 100.0f;
    p.wobble = 0;
    p.wobbleSign = RandomSign();
    p.uv[0] = p.uv[1] = p.uv[2] = p.uv[3] = 0;
    if (texture && texture->textureWidth > 0 && texture->textureHeight > 0 && texture->cellWidth > 0 &&
        texture->cellHeight > 0) {
        const float W = static_cast<float>(texture->textureWidth);
        const float H = static_cast<float>(texture->textureHeight);
        const int columns = std::max(1, texture->textureWidth / texture->cellWidth);
        const int cell = std::max(0, frame);
        p.uv[0] = static_cast<float>((cell % columns) * texture->cellWidth) / W;
        p.uv[1] = static_cast<float>((cell / columns) * texture->cellHeight) / H;
        p.uv[2] = p.uv[0] + static_cast<float>(texture->cellWidth) / W;
        p.uv[3] = p.uv[1] + static_cast<float>(texture->cellHeight) / H;
        NoteCellDrawn(texture, p.uv);
    }
}

void ParticleEmitter::SpawnParticle() {
    if (particles.size() <= static_cast<size_t>(count)) particles.emplace_back();
    RespawnParticle(particles[count]);
    ++count;
}

void ParticleEmitter::Emit() {
    // A caller may lower maxParticles later; the slots never exceed the capacity.
    const int32_t capacity = ClampCapacity(maxParticles);
    if (emitRate < 1.0f) {
        emitAccumulator += emitRate;
        if (emitAccumulator >= 1.0f && count < capacity) {
            SpawnParticle();
            emitAccumulator -= 1.0f;
        }
        return;
    }
    for (int n = 0; static_cast<float>(n) < emitRate; ++n)
        if (count < capacity) SpawnParticle();
}

void ParticleEmitter::Update(const ParticleTerrain& terrain) {
    if (attachedTo) {
        const EntityPlace at = PlaceOf(*attachedTo);
        x = at.x, y = at.y;
    }
    const bool entityEmits = !attachedTo || EmitsParticles(*attachedTo);
    if (emitting && entityEmits) Emit();
    if (!emitting) {
        continuous = 0;
        if (opacity > 0.0f) opacity -= 0.01f;
    }

    minX = minY = kEmptyBoxMin;
    maxX = maxY = kEmptyBoxMax;
    int alive = 0;
    int reborn = 0;
    for (int i = 0; i < count; ++i) {
        Particle& p = particles[i];
        p.x += p.vx;
        p.y += p.vy;
        p.vy += gravity;
        const float drift = PushJitter() * driftX;
        const float m = std::max(std::fabs(p.vy), 0.01f);
        p.vy += PushJitter() * accelY * p.vy / m;
        p.vy = std::clamp(p.vy, -maxSpeed, maxSpeed);
        p.vx = std::clamp(p.vx + drift + p.wobble, -maxSpeed, maxSpeed);
        if (wobbleAmplitude > 0.0f) {
            if (p.wobbleSign == 1) {
                if (p.vx < wobbleAmplitude)
                    p.wobble += wobbleStep;
                else
                    p.wobbleSign = -1;
            } else {
                if (p.vx > -wobbleAmplitude)
                    p.wobble -= wobbleStep;
                else
                    p.wobbleSign = 1;
            }
        }
        ++p.age;
        p.w = std::max(0.0f, p.w + sizeGrowth);
        p.h = std::max(0.0f, p.h + sizeGrowth);
        const float t = p.lifetime > 0 ? static_cast<float>(p.age) / static_cast<float>(p.lifetime) : 1.0f;
        if (fadeOut && !fadeIn)
            p.alpha = std::min(1.0f, 2.0f * (1.0f - t)) * opacity;
        else if (fadeOut && fadeIn)
            p.alpha = (t <= 0.5f ? 2.0f * t : 2.0f - 2.0f * t) * opacity;
        else if (!fadeIn)
            p.alpha = opacity;
        if (spin > 0.0f) p.angle += spin;
        if (faceVelocity) {
            const float s = std::max(100.0f * std::sqrt(p.vx * p.vx + p.vy * p.vy), 0.0001f);
            p.angle = std::atan2(100.0f * p.vx * p.vy / s - p.vy, 100.0f * p.vx * p.vx / s - p.vx);
        }
        if (continuous && !p.Alive()) {
            bool rebirth = false;
            if (emitRate >= 1.0f) {
                rebirth = static_cast<float>(reborn) < emitRate;
            } else if (emitAccumulator >= 1.0f && reborn == 0) {
                emitAccumulator -= 1.0f;
                rebirth = true;
            }
            if (rebirth && entityEmits) {
                RespawnParticle(p);
                ++reborn;
            } else if (rebirth) {
                ++reborn;  // the charge is spent, but an idle entity makes nothing
            }
        }
        if (killInLiquid && terrain.LiquidAt(p.x, p.y + kLiquidProbeAbove)) p.age = p.lifetime;
        if (killOutOfLiquid && !terrain.LiquidAt(p.x, p.y + kLiquidProbeAbove)) p.age = p.lifetime;
        if (killInSolid && terrain.SolidAt(p.x, p.y)) p.age = p.lifetime;
        if (p.Alive()) ++alive;
        minX = std::min(minX, p.x - p.w / 2);
        maxX = std::max(maxX, p.x + p.w / 2);
        minY = std::min(minY, p.y - p.h / 2);
        maxY = std::max(maxY, p.y + p.h / 2);
    }
    if (alive == 0) {
        minX = maxX = x;
        minY = maxY = y;
        if (!continuous) finished = 1;
    }
}

int ParticleEmitter::LiveCount() const {
    int alive = 0;
    for (int i = 0; i < count; ++i) alive += particles[i].Alive() ? 1 : 0;
    return alive;
}

namespace {

bool gTrimParticles = true;

// The part of a particle's cell its quad needs to draw: the rest of the quad
// samples only clear texels (alpha 0), which leave the target as it is under
// either blend, so the quad is cut down to the part about the texels that are
// not clear. As fractions of the drawn rectangle, from its left and its top.
struct ShownPart {
    float left = 0, top = 0, right = 1, bottom = 1;
    bool nothing = false;  // every texel of the cell is clear
};

// A cell's rectangle of texels (the texture's, rows top first).
struct CellKey {
    const LoadedTexture* texture;
    const uint8_t* pixels;
    int x0, y0, x1, y1;
    bool operator==(const CellKey& o) const {
        return texture == o.texture && pixels == o.pixels && x0 == o.x0 && y0 == o.y0 && x1 == o.x1 &&
               y1 == o.y1;
    }
};
struct CellKeyHash {
    size_t operator()(const CellKey& k) const {
        return std::hash<const void*>()(k.pixels) ^ (static_cast<size_t>(k.x0) * 73856093u) ^
               (static_cast<size_t>(k.y0) * 19349663u) ^ (static_cast<size_t>(k.x1) * 83492791u) ^
               (static_cast<size_t>(k.y1) * 2654435761u);
    }
};

// The texels of a cell of at least an alpha, as the rectangle about them
// (inclusive; x1 < x0 when there are none).
struct CellTexels {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
// The alphas the rectangles are kept for, the first 1 (every texel not clear).
constexpr int kAlphaSteps[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128};
constexpr int kAlphaStepCount = static_cast<int>(sizeof kAlphaSteps / sizeof kAlphaSteps[0]);
using CellRects = std::array<CellTexels, kAlphaStepCount>;

// Worked out once a cell.
const CellRects& RectsOf(const CellKey& key) {
    static std::unordered_map<CellKey, CellRects, CellKeyHash> known;
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    CellRects rects;
    for (CellTexels& c : rects) c.x0 = key.x1, c.y0 = key.y1;
    const int width = key.texture->width;
    for (int y = key.y0; y < key.y1; ++y)
        for (int x = key.x0; x < key.x1; ++x) {
            const int a =
                key.pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                               4 +
                           3];
            for (int i = 0; i < kAlphaStepCount && a >= kAlphaSteps[i]; ++i) {
                CellTexels& c = rects[static_cast<size_t>(i)];
                c.x0 = std::min(c.x0, x), c.x1 = std::max(c.x1, x);
                c.y0 = std::min(c.y0, y), c.y1 = std::max(c.y1, y);
            }
        }
    for (CellTexels& c : rects)
        if (c.x1 < c.x0) c = CellTexels{};
    return known.emplace(key, rects).first->second;
}

// u0..u1 and v0..v1 are the rectangle the quad draws (the cell's, a half texel
// inside it); a fragment's alpha is its texel's times `scale`, and the alpha
// test drops those below `dropped` (0..255). False leaves the quad whole.
bool ShownPartOf(const Particle& p, float u0, float v0, float u1, float v1, float scale, float dropped,
                 ShownPart& out) {
    const TextureRecord* record = p.texture;
    const LoadedTexture* t = record ? record->texture : nullptr;
    if (!t || t->width <= 0 || t->height <= 0 || t->width != record->textureWidth ||
        t->height != record->textureHeight ||
        t->pixels.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
        return false;
    const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // The cell must lie on whole texels, inside the texture.
    const float cell[4] = {p.uv[0] * w, p.uv[1] * h, p.uv[2] * w, p.uv[3] * h};
    int edges[4];
    for (int i = 0; i < 4; ++i) {
        edges[i] = static_cast<int>(std::lround(cell[i]));
        if (std::fabs(cell[i] - static_cast<float>(edges[i])) > 1e-3f) return false;
    }
    if (edges[0] < 0 || edges[1] < 0 || edges[2] > t->width || edges[3] > t->height || edges[0] >= edges[2] ||
        edges[1] >= edges[3] || !(u0 < u1) || !(v0 < v1))
        return false;
    const CellRects& rects = RectsOf({t, t->pixels.data(), edges[0], edges[1], edges[2], edges[3]});
    // The texels below the highest step whose fragments all fall under the
    // alpha test are as clear: a linear sample of them is no more than the
    // most of them (a thousandth spared for the shader's rounding).
    int step = 0;
    if (dropped > 0 && scale > 0 && std::isfinite(scale))
        while (step + 1 < kAlphaStepCount &&
               static_cast<float>(kAlphaSteps[step + 1]) * scale <= dropped * 0.999f)
            ++step;
    const CellTexels& c = rects[static_cast<size_t>(step)];
    if (c.x1 < c.x0) {
        out.nothing = true;
        return true;
    }
    // A linear sample at s (in texels) reads the texels floor(s - 0.5) and the
    // one after: from half a texel before the first texel that is not clear
    // to half a texel after the last, and a texel and a half more for the
    // rasteriser's rounding.
    const float s0 = u0 * w, s1 = u1 * w, t0 = v0 * h, t1 = v1 * h;
    const float keepS0 = std::max(s0, static_cast<float>(c.x0) - 2.0f);
    const float keepS1 = std::min(s1, static_cast<float>(c.x1) + 3.0f);
    const float keepT0 = std::max(t0, static_cast<float>(c.y0) - 2.0f);
    const float keepT1 = std::min(t1, static_cast<float>(c.y1) + 3.0f);
    if (!(keepS0 < keepS1) || !(keepT0 < keepT1)) {
        out.nothing = true;
        return true;
    }
    out.left = (keepS0 - s0) / (s1 - s0);
    out.right = (keepS1 - s0) / (s1 - s0);
    out.top = (keepT0 - t0) / (t1 - t0);
    out.bottom = (keepT1 - t0) / (t1 - t0);
    return true;
}

}  // namespace

int ParticleEmitter::BuildVertices(float cameraX, float cameraY, ParticleVertex* out, int capacity) const {
    if (count == 0 || capacity <= 0) return 0;
    if (!screenSpace && (minX > cameraX + kDrawMarginX || maxX < cameraX - kDrawMarginX ||
                         minY > cameraY + kDrawMarginY || maxY < cameraY - kDrawMarginY))
        return 0;
    // The vertex room holds kMaxDrawnParticles while an emitter may hold 1,280:
    // the particles past the room are left out of this frame.
    capacity = std::min(capacity, kMaxDrawnParticles);
    const float dropped = RenderState::device ? RenderState::device->AlphaDroppedBelow() : 0.0f;
    int written = 0;
    for (int i = 0; i < count && written < capacity; ++i) {
        const Particle& p = particles[i];
        if (!p.Alive()) continue;
        if (!screenSpace && (cameraX - kViewHalfWidth > p.x + p.w || cameraX + kViewHalfWidth < p.x - p.w ||
                             cameraY - kViewHalfHeight > p.y + p.h || cameraY + kViewHalfHeight < p.y - p.h))
            continue;
        float u0 = p.uv[0], v0 = p.uv[1], u1 = p.uv[2], v1 = p.uv[3];
        if (p.texture && p.texture->textureWidth > 0 && p.texture->textureHeight > 0) {
            const float du = 0.5f / static_cast<float>(p.texture->textureWidth);
            const float dv = 0.5f / static_cast<float>(p.texture->textureHeight);
            u0 += du, u1 -= du, v0 += dv, v1 -= dv;
        }
        const float cx = screenSpace ? p.x * kPixelsPerTile : (p.x - cameraX) * kPixelsPerTile;
        const float cy = screenSpace ? p.y * kPixelsPerTile : (p.y - cameraY) * kPixelsPerTile;
        float l = -kCornerPixels * p.w, r = kCornerPixels * p.w;
        float b = -kCornerPixels * p.h, t = kCornerPixels * p.h;
        ShownPart part;
        if (gTrimParticles && ShownPartOf(p, u0, v0, u1, v1, std::fabs(p.alpha * colour[3]), dropped, part)) {
            if (part.nothing) continue;
            // The same mapping of corners to texels, over the part alone.
            const float l0 = l, r0 = r, t0 = t, b0 = b, pu0 = u0, pu1 = u1, pv0 = v0, pv1 = v1;
            l = l0 + (r0 - l0) * part.left, r = l0 + (r0 - l0) * part.right;
            t = t0 + (b0 - t0) * part.top, b = t0 + (b0 - t0) * part.bottom;
            u0 = pu0 + (pu1 - pu0) * part.left, u1 = pu0 + (pu1 - pu0) * part.right;
            v0 = pv0 + (pv1 - pv0) * part.top, v1 = pv0 + (pv1 - pv0) * part.bottom;
        }
        const ParticleVertex lb{l, b, kParticleDepth, u0, v1, p.alpha, p.angle, cx, cy};
        const ParticleVertex lt{l, t, kParticleDepth, u0, v0, p.alpha, p.angle, cx, cy};
        const ParticleVertex rb{r, b, kParticleDepth, u1, v1, p.alpha, p.angle, cx, cy};
        const ParticleVertex rt{r, t, kParticleDepth, u1, v0, p.alpha, p.angle, cx, cy};
        ParticleVertex* v = out + written * 6;
        v[0] = lb, v[1] = lt, v[2] = rb, v[3] = rb, v[4] = lt, v[5] = rt;
        ++written;
    }
    return written;
}

void ParticleEmitter::Draw(float cameraX, float cameraY) const {
    if (count == 0 || !RenderState::CanDraw()) return;
    static ParticleVertex vertices[kMaxDrawnParticles * 6];
    const int quads = BuildVertices(cameraX, cameraY, vertices, kMaxDrawnParticles);
    if (quads == 0) return;
    const TextureRecord* sheet = particles[0].texture;
    if (sheet && sheet->texture) {
        const platform::TextureId diffuse = DeviceTextureOf(sheet->texture);
        SetEffectTexture(EffectParams::diffuse_texture, diffuse);
        RenderState::boundTexture = diffuse;
    }
    SetEffectVector(EffectParams::light1_color, colour[0], colour[1], colour[2], colour[3]);
    RenderState::device->SetVertexLayout(RenderState::declParticle);
    RenderState::device->DrawPrimitiveUp(platform::PrimitiveType::TriangleList, quads * 2, vertices,
                                         static_cast<int>(sizeof(ParticleVertex)));
    if (RenderState::device->RenderTarget() == RenderState::normalTarget) {
        // Each corner turns about its particle's centre, within the circle through it.
        float left = 0, bottom = 0, right = -1, top = -1;
        for (int q = 0; q < quads; ++q) {
            const ParticleVertex& lb = vertices[q * 6];
            const ParticleVertex& rt = vertices[q * 6 + 5];
            const float reach = std::hypot(std::max(std::fabs(lb.x), std::fabs(rt.x)),
                                           std::max(std::fabs(lb.y), std::fabs(rt.y)));
            const float l = lb.centreX - reach, r = lb.centreX + reach;
            const float b = lb.centreY - reach, t = lb.centreY + reach;
            if (q == 0) {
                left = l, right = r, bottom = b, top = t;
            } else {
                left = std::min(left, l), right = std::max(right, r);
                bottom = std::min(bottom, b), top = std::max(top, t);
            }
        }
        NoteNormalMapReach(left, bottom, right, top);
    }
    SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
    RenderState::boundStream = 0;
}

void SetParticleTrimming(bool on) {
    gTrimParticles = on;
}
