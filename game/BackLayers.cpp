#include "game/BackLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/EntityQuads.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "game/Entity.h"
#include "game/EntityDraw.h"
#include "game/WorldRender.h"
#include "platform/Matrix.h"

namespace {

constexpr float kTile = 64.0f;

int Wrap(int value, int size) {
    const int m = value % size;
    return m < 0 ? m + size : m;
}

bool gOn = true;

// A back layer as the frame drew it.
struct Layer {
    const Entity* entity = nullptr;
    QuadSource quad;
    platform::TextureId picture = 0;  // the device texture its record had
    // A reflective layer's sheen is laid over the frame, not the world: the
    // world pixel of the first pixel of the frame it was drawn for (0 for others).
    int column = 0, row = 0;
};

platform::TextureId PictureOf(const QuadSource& q) {
    return q.texture ? DeviceTextureOf(q.texture->texture) : 0;
}

// As the visible list leaves an entity out for a camera.
bool OutOfView(const QuadSource& q, float cameraX, float cameraY) {
    return std::fabs(q.x - cameraX) > q.width + kVisibleReachX ||
           std::fabs(q.y - cameraY) > q.height + kVisibleReachY;
}

const Layer* Find(const std::vector<Layer>& layers, const Entity* e, size_t& at) {
    for (at = 0; at < layers.size(); ++at)
        if (layers[at].entity == e) return &layers[at];
    return nullptr;
}

// How many of this frame's layers, from the first, are as the frame before
// drew them (listed for its camera) in the same order, or came into view with
// the camera: a layer that changes (sways, moves, shows anew) ends the run, so
// that what the far walk draws after it still comes after it.
size_t UnchangedRun(const std::vector<Layer>& before, float beforeX, float beforeY,
                    const std::vector<Layer>& now, bool frameOrigin = true) {
    size_t last = 0;
    bool any = false;
    for (size_t i = 0; i < now.size(); ++i) {
        size_t at = 0;
        const Layer* was = Find(before, now[i].entity, at);
        if (!was) {
            if (!OutOfView(now[i].quad, beforeX, beforeY)) return i;
            continue;
        }
        if (!SameQuad(was->quad, now[i].quad) || was->picture != now[i].picture ||
            (frameOrigin && (was->column != now[i].column || was->row != now[i].row)) || (any && at < last))
            return i;
        last = at;
        any = true;
    }
    return now.size();
}

// Whether the back layers of the frame before, listed for its camera, draw
// what this frame's do where the two frames meet: those in both alike and in
// the same order, and each one in only one of them out of the other's view (it
// came in or went with the camera, as the visible list takes them).
bool SameLayers(const std::vector<Layer>& before, float beforeX, float beforeY, const std::vector<Layer>& now,
                float nowX, float nowY) {
    if (UnchangedRun(before, beforeX, beforeY, now) != now.size()) return false;
    for (const Layer& layer : before) {
        size_t at = 0;
        if (!Find(now, layer.entity, at) && !OutOfView(layer.quad, nowX, nowY)) return false;
    }
    return true;
}

// How long a layer that changed stays out of the kept run, and the run held
// while none has.
constexpr int kHoldFrames = 60;
constexpr size_t kNoneHeld = SIZE_MAX;

// What the kept target holds, and what it was drawn from.
struct Kept {
    bool valid = false;   // the target holds the frame whose first pixel is world pixel (column, row)
    bool usable = false;  // this frame draws the back layers through it
    int column = 0, row = 0;
    bool listed = false;        // the lists below are the last frame's
    std::vector<Layer> layers;  // the layers the target holds (or is to hold), deepest first
    // Every layer the far walk could have kept, whether it did or not.
    std::vector<Layer> seen;
    float cameraX = 0, cameraY = 0;  // the camera both were listed for, in tiles
    bool backWalls = false;
    uint32_t backgroundBuilds = 0;
    uint32_t targetsMade = 0;
    // The shortest run of unchanged layers of the frames since heldFrames ago.
    size_t heldRun = kNoneHeld;
    int heldFrames = 0;
};
Kept gKept;

void Forget() {
    gKept.valid = gKept.usable = gKept.listed = false;
    gKept.heldRun = kNoneHeld;
    gKept.heldFrames = 0;
    gKept.layers.clear();
    gKept.seen.clear();
}

// The world pixel of the frame's first pixel (world rows counted down) for the
// scene's camera, which stands on whole frame pixels less a half; false when
// it does not.
bool FrameOrigin(float cameraX, float cameraY, int& column, int& row) {
    const float x = cameraX * kTile + 0.5f, y = cameraY * kTile - 0.5f;
    if (!(std::fabs(x) < 1e6f && std::fabs(y) < 1e6f) || x != std::floor(x) || y != std::floor(y))
        return false;
    column = static_cast<int>(x) - kFrameWidth / 2;
    row = -static_cast<int>(y) - kFrameHeight / 2;
    return true;
}

bool SceneTargetIsTheFrame() {
    int width = 0, height = 0;
    return RenderState::device->TextureSize(RenderState::sceneTarget, width, height) &&
           width == kFrameWidth && height == kFrameHeight;
}

// A back layer unlit, as its pass draws it but for the back light.
void DrawUnlit(const QuadSource& quad) {
    BeginEffectPass(quad.reflective ? kPassReflectiveUnlit : kPassOverlay);
    DrawEntity(quad);
    EndEffectPass();
}

// Draws the back layers over the frame pixels of each rectangle into their
// places in the kept target, unlit, over opaque black as the scene starts.
void DrawIntoTarget(const std::vector<PixelRect>& rects, int column, int row) {
    platform::Device& device = *RenderState::device;
    device.SetRenderTarget(RenderState::backLayerTarget);
    static std::vector<KeptPiece> pieces;
    pieces.clear();
    for (const PixelRect& r : rects) KeptPieces(r, column, row, kFrameWidth, kFrameHeight, pieces);
    for (const KeptPiece& p : pieces) {
        const int width = p.frame.x1 - p.frame.x0, height = p.frame.y1 - p.frame.y0;
        device.SetScissor(p.targetX, p.targetY, width, height);
        device.Clear(0xff000000u);
        // The frame moved by whole pixels onto the piece's place (rows down, y up).
        const float dx = static_cast<float>(p.targetX - p.frame.x0),
                    dy = static_cast<float>(p.targetY - p.frame.y0);
        SetEffectMatrix(EffectParams::matWVP,
                        platform::Matrix::Translation(dx, -dy, 0) * RenderState::projection);
        size_t next = 0;
        for (; next < gKept.layers.size() && gKept.layers[next].quad.depth >= kBackgroundDepth; ++next)
            DrawUnlit(gKept.layers[next].quad);
        if (gKept.backWalls) {
            BeginEffectPass(kPassBackWallsUnlit);
            DrawBackgroundBatch();
            EndEffectPass();
        }
        for (; next < gKept.layers.size(); ++next) DrawUnlit(gKept.layers[next].quad);
    }
    device.SetScissor(0, 0, 0, 0);
    SetEffectMatrix(EffectParams::matWVP, RenderState::projection);
}

}  // namespace

void NewlyShown(int column, int row, int previousColumn, int previousRow, int width, int height,
                std::vector<PixelRect>& out) {
    out.clear();
    // The pixels of this frame the frame before showed.
    const PixelRect both{std::max(0, previousColumn - column),
                         std::min(width, previousColumn - column + width), std::max(0, previousRow - row),
                         std::min(height, previousRow - row + height)};
    if (both.Empty()) {
        out.push_back({0, width, 0, height});
        return;
    }
    const PixelRect around[] = {
        {0, both.x0, 0, height},
        {both.x1, width, 0, height},
        {both.x0, both.x1, 0, both.y0},
        {both.x0, both.x1, both.y1, height},
    };
    for (const PixelRect& r : around)
        if (!r.Empty()) out.push_back(r);
}

void KeptPieces(const PixelRect& frame, int column, int row, int width, int height,
                std::vector<KeptPiece>& out) {
    if (frame.Empty()) return;
    const int tx = Wrap(frame.x0 + column, width), ty = Wrap(frame.y0 + row, height);
    // Where the target's columns and rows wrap inside the rectangle.
    const int splitX = std::min(frame.x1, frame.x0 + width - tx),
              splitY = std::min(frame.y1, frame.y0 + height - ty);
    const int xs[3] = {frame.x0, splitX, frame.x1}, ys[3] = {frame.y0, splitY, frame.y1};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const PixelRect part{xs[i], xs[i + 1], ys[j], ys[j + 1]};
            if (part.Empty()) continue;
            out.push_back({part, i == 0 ? tx : 0, j == 0 ? ty : 0});
        }
}

void SetKeptBackLayers(bool on) {
    gOn = on;
    Forget();
}

void KeepBackLayers(Entity* const* layers, int count, bool backWalls) {
    Kept& k = gKept;
    k.usable = false;
    int column = 0, row = 0;
    if (!gOn || !RenderState::CanDraw() || !RenderState::backLayerTarget || !gCamera ||
        !SceneTargetIsTheFrame() || !FrameOrigin(gCamera->x, gCamera->y, column, row)) {
        Forget();
        return;
    }
    // Entities and pictures of a device made anew are not those listed before.
    if (k.targetsMade != RenderState::targetsMade) Forget();
    static std::vector<Layer> now;
    now.clear();
    for (int i = 0; i < count; ++i) {
        const QuadSource quad = QuadSourceOf(*layers[i]);
        now.push_back(
            {layers[i], quad, PictureOf(quad), quad.reflective ? column : 0, quad.reflective ? row : 0});
    }
    // The run the target keeps: up to the first layer that changed since the
    // frame before (all of them on a first frame), with the back walls when it
    // reaches past every layer deeper than them.
    const size_t changedFrom = k.listed ? UnchangedRun(k.seen, k.cameraX, k.cameraY, now) : now.size();
    // A reflective layer the camera only moved over is as it was once the
    // camera stops, and is not held out.
    const size_t layerChangedFrom =
        k.listed ? UnchangedRun(k.seen, k.cameraX, k.cameraY, now, false) : now.size();
    k.seen = now;
    // A layer that changed within the last second stays out of the run (and
    // so do those after it): one that changes now and then, as a face that
    // blinks, would otherwise have the target drawn anew each time it takes
    // the layer back in and throw it away each time the layer changes again.
    if (layerChangedFrom < now.size() && layerChangedFrom <= k.heldRun) {
        k.heldRun = layerChangedFrom;
        k.heldFrames = 0;
    } else if (++k.heldFrames > kHoldFrames) {
        k.heldRun = kNoneHeld;
    }
    const size_t run = std::min(changedFrom, k.heldRun);
    now.resize(run);
    int deeper = 0;
    while (deeper < count && layers[deeper]->depth >= kBackgroundDepth) ++deeper;
    const bool walls = backWalls && run >= static_cast<size_t>(deeper);
    const bool same = k.listed && k.targetsMade == RenderState::targetsMade &&
                      k.backgroundBuilds == BackgroundBatchBuilds() && k.backWalls == walls &&
                      SameLayers(k.layers, k.cameraX, k.cameraY, now, gCamera->x, gCamera->y);
    static std::vector<PixelRect> fresh;
    fresh.clear();
    if (!same)
        k.valid = false;
    else if (k.valid)
        NewlyShown(column, row, k.column, k.row, kFrameWidth, kFrameHeight, fresh);
    else
        fresh.push_back({0, kFrameWidth, 0, kFrameHeight});
    k.layers.swap(now);
    k.listed = true;
    k.cameraX = gCamera->x;
    k.cameraY = gCamera->y;
    k.backWalls = walls;
    k.backgroundBuilds = BackgroundBatchBuilds();
    k.targetsMade = RenderState::targetsMade;
    // A frame that finds what the target keeps changed draws the layers
    // itself; the next draws the target anew if they then stay as they are.
    if (!same || (k.layers.empty() && !walls)) return;
    if (!fresh.empty()) DrawIntoTarget(fresh, column, row);
    k.valid = k.usable = true;
    k.column = column;
    k.row = row;
}

int KeptLayerCount() {
    return gKept.usable ? static_cast<int>(gKept.layers.size()) : 0;
}
bool KeptBackWalls() {
    return gKept.usable && gKept.backWalls;
}

bool KeptBackLayersDrawn() {
    return gKept.usable;
}

bool DrawKeptBackLayers(const ScreenCover* cover) {
    if (!gKept.usable || !RenderState::CanDraw()) return false;
    // Only the blocks the kept layers reach hold anything but the black the
    // scene starts from, and of those only the ones the cover leaves shown.
    static uint8_t hidden[kCoverBlocksX * kCoverBlocksY];
    std::memset(hidden, 0, sizeof hidden);
    if (gKept.backWalls) MarkBackgroundBatchBlocks(hidden);
    for (const Layer& layer : gKept.layers) {
        float left = 0, right = 0, bottom = 0, top = 0;
        if (QuadReach(layer.quad, left, right, bottom, top))
            MarkBlocksUnder(left, right, bottom, top, hidden);
    }
    const bool covered = cover && cover->any;
    for (int by = 0; by < kCoverBlocksY; ++by)
        for (int bx = 0; bx < kCoverBlocksX; ++bx) {
            uint8_t& h = hidden[by * kCoverBlocksX + bx];
            h = !h || (covered && cover->BlockHidden(bx, by));
        }
    static std::vector<ScreenCover::Blocks> shown;
    ShownRectangles(hidden, kCoverBlocksX, kCoverBlocksY, shown);
    if (shown.empty()) return true;
    // Each rectangle of frame pixels as a quad whose texture coordinates fall
    // on the texels of its pixels' places in the target (which wraps).
    static std::vector<BatchVertex> vertices;
    vertices.clear();
    const float w = kFrameWidth, h = kFrameHeight;
    for (const ScreenCover::Blocks& b : shown) {
        const int x0 = b.x0 * kCoverBlock, x1 = b.x1 * kCoverBlock, y0 = b.y0 * kCoverBlock,
                  y1 = b.y1 * kCoverBlock;
        const float left = static_cast<float>(x0) - w / 2 - 0.5f,
                    right = static_cast<float>(x1) - w / 2 - 0.5f;
        const float top = h / 2 + 0.5f - static_cast<float>(y0),
                    bottom = h / 2 + 0.5f - static_cast<float>(y1);
        const float u0 = static_cast<float>(Wrap(x0 + gKept.column, kFrameWidth)) / w;
        const float v0 = static_cast<float>(Wrap(y0 + gKept.row, kFrameHeight)) / h;
        const float u1 = u0 + static_cast<float>(x1 - x0) / w, v1 = v0 + static_cast<float>(y1 - y0) / h;
        const BatchVertex q[4] = {{left, bottom, 0, u0, v1},
                                  {left, top, 0, u0, v0},
                                  {right, bottom, 0, u1, v1},
                                  {right, top, 0, u1, v0}};
        for (int k : {0, 1, 2, 2, 1, 3}) vertices.push_back(q[k]);
    }
    platform::Device& device = *RenderState::device;
    BeginEffectPass(kPassBackLayers);
    SetEffectTexture(EffectParams::diffuse_texture, RenderState::backLayerTarget);
    RenderState::boundTexture = RenderState::backLayerTarget;
    SetEffectVector(EffectParams::theCamera, 0, 0, 0, 0);
    const platform::TextureFilter filter = device.SamplerFilter(0);
    device.SetSamplerFilter(0, platform::TextureFilter::Point);
    DrawBatchTriangles(vertices);
    device.SetSamplerFilter(0, filter);
    EndEffectPass();
    return true;
}
