#include "engine/Batches.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/DeviceTextures.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"

using platform::PrimitiveType;
using platform::TextureFilter;

int32_t RenderState::batchCounts[kBatchSlots] = {};

namespace {

constexpr float kTile = 64.0f;
constexpr float kHalfTile = 32.0f;
constexpr float kViewX = 12.0f;  // builders consider cells this near the camera
constexpr float kViewY = 7.0f;
constexpr float kNudge = 1.0f / 128.0f;  // keeps liquid and flesh edges off texel seams
constexpr float kNearDecorationDepth = 13.0f;
constexpr float kFarthestDepth = 16.0f;
constexpr float kTileZ = 3.0f;
constexpr float kBackgroundZ = 5.0f;
constexpr float kScrollStep = 0.0005f;
constexpr int kScrollSteps = 2000;  // the scroll passes 1 on the step after this many

// Counted in steps so the wrap comes on the same call however floats round.
int gLiquidScrollSteps = 0;

bool IsLiquid(int32_t type) {
    return type == kBatchTypeWater || type == kBatchTypeLava || type == kBatchTypeAcid;
}

// The front-grid tiles the tile batch draws (the jiggly test is the caller's).
bool TileBatchCandidate(const BatchTile& t) {
    return !IsLiquid(t.type) && t.type != kBatchTypeIceBlock && !t.reflective && !t.reflectiveLayer && !t.hidden &&
           t.depth <= kFarthestDepth;
}

bool NearCamera(const BatchTile& t, float cameraX, float cameraY) {
    return std::fabs(t.x - cameraX) <= kViewX && std::fabs(t.y - cameraY) <= kViewY;
}

void WriteQuad(BatchVertex* out, float cx, float cy, float hw, float hh, float z, float u0, float v0, float u1,
               float v1) {
    out[0] = {cx - hw, cy - hh, z, u0, v1};
    out[1] = {cx - hw, cy + hh, z, u0, v0};
    out[2] = {cx + hw, cy - hh, z, u1, v1};
    out[3] = {cx + hw, cy + hh, z, u1, v0};
}

// Locks a batch buffer; null when there is no device or the lock fails.
void* LockBatch(platform::BufferId buffer) {
    if (!RenderState::device || !buffer) return nullptr;
    return RenderState::device->Lock(buffer);
}

platform::TextureId TileSheet() {
    return gGame && gGame->textureManager ? DeviceTextureOf(gGame->textureManager->tileSheet) : 0;
}
platform::TextureId TileNormals() {
    return gGame && gGame->textureManager ? DeviceTextureOf(gGame->textureManager->tileNormals) : 0;
}
platform::TextureId ShineTexture() {
    return gGame && gGame->textureManager ? DeviceTextureOf(gGame->textureManager->shineTexture) : 0;
}

void SetCamera() {
    const float x = gCamera ? gCamera->x : 0.0f;
    const float y = gCamera ? gCamera->y : 0.0f;
    SetEffectVector(EffectParams::theCamera, x * kTile, y * kTile, 0, 0);
}

void SetPointFilter(bool point) {
    const TextureFilter f = point ? TextureFilter::Point : TextureFilter::Linear;
    for (int s = 0; s < 3; ++s) RenderState::device->SetSamplerFilter(s, f);
}

// Draws quads of a batch through the shared index buffer.
void DrawQuads(platform::BufferId buffer, int vertexCount) {
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    BindStream(buffer, 20);
    RenderState::device->SetIndices(RenderState::indexBuffer);
    RenderState::effect->CommitChanges();
    RenderState::device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, vertexCount, 0, vertexCount / 4 * 2);
}

}  // namespace

void FrameRect(const TextureRecord& record, int frame, float out[4]) {
    if (record.cellWidth <= 0 || record.cellHeight <= 0 || record.textureWidth <= 0 || record.textureHeight <= 0) {
        out[0] = out[1] = out[2] = out[3] = 0;
        return;
    }
    const int columns = record.textureWidth / record.cellWidth > 0 ? record.textureWidth / record.cellWidth : 1;
    const float cw = static_cast<float>(record.cellWidth) / static_cast<float>(record.textureWidth);
    const float ch = static_cast<float>(record.cellHeight) / static_cast<float>(record.textureHeight);
    out[0] = static_cast<float>(frame % columns) * cw;
    out[1] = static_cast<float>(frame / columns) * ch;
    out[2] = out[0] + cw;
    out[3] = out[1] + ch;
}

bool FillQuadIndexBuffer() {
    auto* indices = static_cast<uint16_t*>(LockBatch(RenderState::indexBuffer));
    if (!indices) return false;
    // Quads past the last one 16 bits can address would wrap onto the first
    // vertices; they stay degenerate instead.
    std::memset(indices, 0, static_cast<size_t>(kIndexBufferQuads) * 6 * sizeof(uint16_t));
    for (int k = 0; k < kAddressableQuads; ++k) {
        const auto base = static_cast<uint16_t>(4 * k);
        uint16_t* q = indices + 6 * k;
        q[0] = base;
        q[1] = static_cast<uint16_t>(base + 1);
        q[2] = static_cast<uint16_t>(base + 2);
        q[3] = static_cast<uint16_t>(base + 2);
        q[4] = static_cast<uint16_t>(base + 1);
        q[5] = static_cast<uint16_t>(base + 3);
    }
    RenderState::device->Unlock(RenderState::indexBuffer);
    RenderState::device->SetIndices(RenderState::indexBuffer);
    return true;
}

void WriteTileQuad(const BatchTile& e, BatchVertex* out, float z) {
    const float cx = std::floor(e.x * kTile);
    const float cy = std::floor(e.y * kTile);
    float u0 = e.uvRect[0], u1 = e.uvRect[2];
    if (e.facingLeft) std::swap(u0, u1);
    WriteQuad(out, cx, cy, e.width * kHalfTile, e.height * kHalfTile, z, u0, e.uvRect[1], u1, e.uvRect[3]);
}

void WriteLiquidQuad(const BatchTile& e, BatchVertex* out) {
    const float cx = std::floor(e.x * kTile) - kNudge;
    const float cy = std::floor(e.y * kTile) + kNudge;
    float hx = 0, hy = 0;
    if (e.texture && e.texture->textureWidth > 0 && e.texture->textureHeight > 0) {
        hx = 0.5f / static_cast<float>(e.texture->textureWidth);
        hy = 0.5f / static_cast<float>(e.texture->textureHeight);
    }
    float u0 = e.uvRect[0] + hx, u1 = e.uvRect[2] - hx;
    if (e.facingLeft) std::swap(u0, u1);
    WriteQuad(out, cx, cy, e.width * kHalfTile, e.height * kHalfTile, 0, u0, e.uvRect[1] + hy, u1,
              e.uvRect[3] - hy);
}

int BuildDeformMesh(const BatchTile& tile, BatchVertex* out, bool first) {
    const float ox = std::floor(tile.x * kTile) - kNudge;
    const float oy = std::floor(tile.y * kTile) + kNudge;
    float du = 0, dv = 0;
    if (tile.texture && tile.texture->textureWidth > 0 && tile.texture->textureHeight > 0) {
        du = static_cast<float>(tile.texture->cellWidth) / static_cast<float>(tile.texture->textureWidth);
        dv = static_cast<float>(tile.texture->cellHeight) / static_cast<float>(tile.texture->textureHeight);
    }
    auto point = [&](int i, int j) {
        const int k = i * 5 + j;
        const float dx = tile.jiggleX ? tile.jiggleX[k] : 0.0f;
        const float dy = tile.jiggleY ? tile.jiggleY[k] : 0.0f;
        return BatchVertex{static_cast<float>(i * 16 - 32) + dx * 32 + ox, static_cast<float>(j * 16 - 32) + dy * 32 + oy,
                           0, tile.uvRect[0] + static_cast<float>(i) / 4 * du,
                           tile.uvRect[1] + (1 - static_cast<float>(j) / 4) * dv};
    };
    int n = 0;
    for (int j = 0; j < 4; ++j) {
        if (!(first && j == 0)) out[n++] = point(0, j);
        for (int i = 0; i <= 4; ++i) {
            out[n++] = point(i, j);
            out[n++] = point(i, j + 1);
        }
        out[n++] = point(4, j + 1);
    }
    return n;
}

void WriteLightSpriteQuad(const BatchLight& light, LightVertex* out, float cameraX, float cameraY) {
    const float r = light.lightRadius * kTile;
    const float cx = (light.x - cameraX) * kTile;
    const float cy = (light.y - cameraY) * kTile;
    const float z = light.type == kBatchTypeLight && light.stage == 1 ? 0.0f : 1.0f;
    const float* c = light.lightColor;
    const float corners[4][2] = {{-r, -r}, {-r, r}, {r, -r}, {r, r}};
    for (int i = 0; i < 4; ++i)
        out[i] = {cx + corners[i][0], cy + corners[i][1], z, cx, cy, c[0], c[1], c[2], light.lightRadius};
}

bool BuildTileBatch(const TileGridView& front) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::tileBatch));
    if (!out) return false;
    int quads = 0;
    auto put = [&](const BatchTile& e) {
        // A level can hold more tiles and decorations than the batch: the
        // farthest-drawn ones past its capacity are left out.
        if (quads >= kTileBatchQuads) return;
        WriteTileQuad(e, out + 4 * quads, kTileZ);
        ++quads;
    };
    for (int i = 0; i < front.count; ++i) {
        const BatchTile* t = front.cells[i];
        if (t && TileBatchCandidate(*t) && !t->jiggly) put(*t);
    }
    for (int near = 0; near < 2; ++near)
        for (int i = 0; i < front.count; ++i) {
            const BatchTile* t = front.cells[i];
            if (!t || !TileBatchCandidate(*t)) continue;
            for (const BatchTile* d : t->decorationSlots) {
                if (!d) continue;
                const bool isNear = d->depth <= kNearDecorationDepth;
                if (near ? isNear : (!isNear && d->depth <= kFarthestDepth)) put(*d);
            }
        }
    RenderState::device->Unlock(RenderState::tileBatch);
    RenderState::batchCounts[kBatchTile] = 4 * quads;
    return true;
}

bool BuildBackgroundBatch(const TileGridView& back) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::backgroundBatch));
    if (!out) return false;
    int quads = 0;
    for (int i = 0; i < back.count && quads < kBackgroundBatchQuads; ++i) {
        const BatchTile* t = back.cells[i];
        if (!t || IsLiquid(t->type) || t->hidden) continue;
        WriteTileQuad(*t, out + 4 * quads, kBackgroundZ);
        ++quads;
    }
    RenderState::device->Unlock(RenderState::backgroundBatch);
    RenderState::batchCounts[kBatchBackground] = 4 * quads;
    return true;
}

bool BuildLiquidBatch(const TileGridView& front, float cameraX, float cameraY) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::liquidBatch));
    if (!out) return false;
    int quads = 0;
    for (int i = 0; i < front.count && quads < kLiquidBatchQuads; ++i) {
        const BatchTile* t = front.cells[i];
        if (!t || !IsLiquid(t->type) || t->hidden || !NearCamera(*t, cameraX, cameraY)) continue;
        // The surface is drawn one frame on; frames 9 and 11 are the ones the
        // layer pass draws cell by cell.
        const int next = t->frame + 1;
        if (next == 9 || next == 11) continue;
        BatchTile shown = *t;
        if (t->texture) FrameRect(*t->texture, next, shown.uvRect);
        WriteLiquidQuad(shown, out + 4 * quads);
        ++quads;
    }
    RenderState::device->Unlock(RenderState::liquidBatch);
    RenderState::batchCounts[kBatchLiquid] = 4 * quads;
    return true;
}

bool BuildDeformBatch(const TileGridView& front, float cameraX, float cameraY) {
    auto* out = static_cast<BatchVertex*>(LockBatch(RenderState::deformBatch));
    if (!out) return false;
    int count = 0;
    for (int i = 0; i < front.count; ++i) {
        const BatchTile* t = front.cells[i];
        if (!t || !t->jiggly || t->hidden || !NearCamera(*t, cameraX, cameraY)) continue;
        const bool first = count == 0;
        const int size = first ? kDeformFirstMeshVertices : kDeformMeshVertices;
        if (count + size > kDeformBatchVertices) break;
        count += BuildDeformMesh(*t, out + count, first);
    }
    RenderState::device->Unlock(RenderState::deformBatch);
    RenderState::batchCounts[kBatchDeform] = count;
    return true;
}

bool BuildLightSpriteBatch(const LightListView& lights, float cameraX, float cameraY) {
    auto* out = static_cast<LightVertex*>(LockBatch(RenderState::lightSpriteBatch));
    if (!out) return false;
    int quads = 0;
    for (int i = 0; i < lights.count && quads < kLightSpriteQuads; ++i) {
        const BatchLight* l = lights.lights[i];
        if (!l || l->castsLight != 1) continue;
        if (std::fabs(l->x - cameraX) - l->lightRadius + 1 > kViewX) continue;
        if (std::fabs(l->y - cameraY) - l->lightRadius + 1 > kViewY) continue;
        WriteLightSpriteQuad(*l, out + 4 * quads, cameraX, cameraY);
        ++quads;
    }
    RenderState::device->Unlock(RenderState::lightSpriteBatch);
    RenderState::batchCounts[kBatchLightSprite] = 4 * quads;
    return true;
}

void RebuildBatches(BatchRequests requests, const BatchScene& scene) {
    if (RenderState::deviceLost || !RenderState::device) return;
    // A request whose buffer could not be locked stays set and is tried again
    // next frame.
    if (requests.rebuildIndexBuffer && FillQuadIndexBuffer()) requests.rebuildIndexBuffer = 0;
    if (requests.rebuildTileBatch && BuildTileBatch(scene.front)) {
        requests.rebuildTileBatch = 0;
        requests.rebuildTileLists = 1;
        requests.rebuildLiquidBatch = 1;
    }
    if (requests.rebuildBackgroundBatch && BuildBackgroundBatch(scene.back)) requests.rebuildBackgroundBatch = 0;
    if (requests.rebuildLiquidBatch) BuildLiquidBatch(scene.front, scene.cameraX, scene.cameraY);
    BuildLightSpriteBatch(scene.lights, scene.cameraX, scene.cameraY);
    BuildDeformBatch(scene.front, scene.cameraX, scene.cameraY);
}

void DrawTileBatch(int mode) {
    if (!RenderState::CanDraw()) return;
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    SetEffectTexture(EffectParams::normal_texture, mode == 0 ? RenderState::lightSpriteTarget : TileNormals());
    SetEffectFloat(EffectParams::opacity, 1);
    SetCamera();
    const int count = RenderState::batchCounts[kBatchTile];
    if (count <= 0) return;
    SetPointFilter(true);
    DrawQuads(RenderState::tileBatch, count);
    SetPointFilter(false);
}

void DrawTileShadows(float lightX, float lightY, float lightRadius, const float lightColor[3]) {
    if (!RenderState::CanDraw()) return;
    const float cx = gCamera ? gCamera->x : 0.0f;
    const float cy = gCamera ? gCamera->y : 0.0f;
    SetEffectVector(EffectParams::light1_pos, (lightX - cx) * kTile, (lightY - cy) * kTile, 0, 0);
    // The shadow shader fades with the light's radius.
    SetEffectVector(EffectParams::light1_color, lightColor[0], lightColor[1], lightColor[2], lightRadius);
    SetCamera();
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    const int count = RenderState::batchCounts[kBatchTile];
    if (count > 0) DrawQuads(RenderState::tileBatch, count);
}

void DrawBackgroundBatch() {
    if (!RenderState::CanDraw()) return;
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
    SetCamera();
    SetEffectFloat(EffectParams::opacity, 1);
    const int count = RenderState::batchCounts[kBatchBackground];
    if (count > 0) DrawQuads(RenderState::backgroundBatch, count);
}

void DrawLiquidBatch() {
    if (!RenderState::CanDraw()) return;
    const TextureRecord* record = nullptr;
    if (gGame && gGame->textureManager)
        record = gGame->textureManager->FindById(gGame->wormLevel ? kWormLiquidTextureId : kLiquidTextureId);
    if (++gLiquidScrollSteps > kScrollSteps) gLiquidScrollSteps = 0;
    const float scroll = LiquidScroll();
    SetEffectTexture(EffectParams::diffuse_texture, record ? DeviceTextureOf(record->texture) : 0);
    SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
    SetEffectFloat(EffectParams::scroll, scroll);
    SetEffectFloat(EffectParams::opacity, 1);
    SetCamera();
    const int count = RenderState::batchCounts[kBatchLiquid];
    if (count > 0) DrawQuads(RenderState::liquidBatch, count);
    // The scroll is a parameter the tile batch shares.
    SetEffectFloat(EffectParams::scroll, 0);
}

void DrawDeformBatch() {
    if (!RenderState::CanDraw()) return;
    SetEffectTexture(EffectParams::diffuse_texture, TileSheet());
    SetEffectTexture(EffectParams::normal_texture, RenderState::lightSpriteTarget);
    SetEffectTexture(EffectParams::normal2_texture, TileNormals());
    SetEffectTexture(EffectParams::float_texture, ShineTexture());
    SetEffectFloat(EffectParams::opacity, 0.25f);
    SetCamera();
    const int count = RenderState::batchCounts[kBatchDeform];
    if (count <= 2) return;
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    BindStream(RenderState::deformBatch, 20);
    RenderState::effect->CommitChanges();
    SetPointFilter(true);
    RenderState::device->DrawPrimitive(PrimitiveType::TriangleStrip, 0, count - 2);
    SetPointFilter(false);
}

void DrawLightSprites(float opacityOffset) {
    if (!RenderState::CanDraw()) return;
    RenderState::device->SetVertexLayout(RenderState::declLight);
    SetEffectTexture(EffectParams::diffuse_texture, RenderState::normalTarget);
    SetEffectFloat(EffectParams::opacity, opacityOffset + 1);
    const int count = RenderState::batchCounts[kBatchLightSprite];
    if (count > 0) {
        BindStream(RenderState::lightSpriteBatch, 36);
        RenderState::device->SetIndices(RenderState::indexBuffer);
        RenderState::effect->CommitChanges();
        RenderState::device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, count, 0, count / 4 * 2);
    }
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
}

void DrawIndexedStrip(int count, platform::BufferId vertexBuffer, platform::BufferId indexBuffer,
                      platform::TextureId texture) {
    if (!RenderState::CanDraw() || count < 3 || !vertexBuffer || !indexBuffer) return;
    SetEffectFloat(EffectParams::opacity, 1);
    SetEffectMatrix(EffectParams::matObj, platform::Matrix::Translation(-0.5f, 0.5f, 0));
    SetEffectVector(EffectParams::tileUVs, 0, 0, 1, -1);
    SetEffectTexture(EffectParams::diffuse_texture, texture);
    RenderState::device->SetVertexLayout(RenderState::declPosUv);
    BindStream(vertexBuffer, 20);
    RenderState::device->SetIndices(indexBuffer);
    RenderState::effect->CommitChanges();
    RenderState::device->DrawIndexedPrimitive(PrimitiveType::TriangleStrip, 0, count, 0, count - 2);
    RenderState::device->SetIndices(RenderState::indexBuffer);
}

float LiquidScroll() { return static_cast<float>(gLiquidScrollSteps) * kScrollStep; }
void SetLiquidScroll(float value) { gLiquidScrollSteps = static_cast<int>(std::lround(value / kScrollStep)); }
