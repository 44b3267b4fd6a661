// The journal's curling page: a 10 x 10 grid of quads bent around a cone whose
// apex and angle follow the turn's progress, drawn as the page front, a soft
// shadow and the page back. The journal book owns one, feeds it drags or turn
// requests, steps it once per game step and draws it while a page is turning.
// After a device reset every live mesh gets new buffers and the new page and
// shadow textures (ResetDevice calls ReleaseAllForReset and RestoreAllAfterReset).
#pragma once

#include <cstdint>

#include "engine/Batches.h"
#include "platform/Device.h"

constexpr int kPageCurlParams = 16;
constexpr int kPageCurlVertices = 121;
constexpr int kPageCurlIndices = 229;
constexpr int kShadowPageTextureId = 465;  // "shadowpage.png"

struct PageCurlMesh {
    // Fatal "Failed to create vertex buffer" / "Failed to create index buffer"
    // when a buffer cannot be made.
    static PageCurlMesh* Create(const float (&parameters)[kPageCurlParams]);
    ~PageCurlMesh();

    void Release();
    void Step();
    void SetOpen(bool open);
    void StartTurn();
    void SetProgress(float p);
    void Deform(float rho, float theta, float apex);
    void Draw();

    void BuildVertices();
    void BuildIndices();
    // Uploads the three layers' vertices; false (nothing written) when a lock fails.
    bool UploadVertices();

    // The turn angle, cone angle and cone apex for a progress (clamped to 0..1).
    static void CurlShape(float p, float pageWidth, float& rho, float& theta, float& apex);

    static void ReleaseAllForReset();
    static void RestoreAllAfterReset();

    float params[kPageCurlParams] = {};
    int32_t rows = 10;
    int32_t cols = 10;
    platform::BufferId frontVertices = 0;
    platform::BufferId backVertices = 0;
    platform::BufferId shadowVertices = 0;
    platform::BufferId frontIndices = 0;
    platform::BufferId backIndices = 0;
    int32_t vertexCount = kPageCurlVertices;
    int32_t indexCount = kPageCurlIndices;
    platform::TextureId frontTexture = 0;
    platform::TextureId backTexture = 0;
    platform::TextureId shadowTexture = 0;
    uint8_t dragging = 0;
    float progress = 0;
    float targetProgress = 0;
    float velocity = 0;
    float dragDelta = 0;
    uint8_t canTurnFromClosed = 1;
    uint8_t canTurnFromOpen = 1;

    // The latest deformation of each layer, kept to rewrite the buffers whole.
    BatchVertex front[kPageCurlVertices] = {};
    BatchVertex back[kPageCurlVertices] = {};
    BatchVertex shadow[kPageCurlVertices] = {};
    uint16_t frontStrip[kPageCurlIndices] = {};
    uint16_t backStrip[kPageCurlIndices] = {};

private:
    PageCurlMesh() = default;
    void CreateBuffers();
    void UploadIndices();
    void ClampVertex(const BatchVertex& vertex, const BatchVertex& previous, int i);
};
