/*
 * Shows a page turning by wrapping a grid of 11 vertices per row around a cone, with front, back
 * and shadow layers held in memory and copied whole to device buffers. Create builds the flat page
 * and its strips. After that, Step moves the progress by the drag or by itself, CurlShape turns
 * progress into a cone, and Deform places the vertices. StartTurn only nudges the progress off its
 * end, and later steps finish the turn. Around a device reset, ReleaseAllForReset must come before
 * RestoreAllAfterReset; both walk the shared list of live meshes.
 */
#include "engine/PageCurlMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/Files.h"
#include "engine/GameLinks.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kStepsPerSecond = 59.999996f;
// Progress per step of a page turning by itself: a full turn takes about 30 steps, half a second
// at kStepsPerSecond.
constexpr float kAutoStep = 1.0f / 30.0f;
constexpr float kFlingSpeed = 50.0f;
constexpr int kColumns = 11;  // vertices per row
// The first vertex of the last row, 10 * kColumns; it must change along with the grid.
constexpr int kBottomRowStart = 110;

// Every mesh alive, so a device reset can give them new buffers and textures.
std::vector<PageCurlMesh*>& LiveMeshes() {
    static std::vector<PageCurlMesh*> meshes;
    return meshes;
}

// Rises from 0 to 1 across width, beginning at start: t = 0.5 with start 0.25 and width 0.5 gives
// 0.5. A width of 0 makes a hard step, as the first two tests then catch t before the division.
float Ramp(float t, float start, float width) {
    if (t < start) return 0;
    if (t >= start + width) return 1;
    return (t - start) / width;
}

int V(int r, int c) {
    return r * kColumns + c;
}

}  // namespace

PageCurlMesh* PageCurlMesh::Create(const float (&parameters)[kPageCurlParams]) {
    auto* mesh = new PageCurlMesh();
    std::memcpy(mesh->params, parameters, sizeof(mesh->params));
    // The mesh is listed before its buffers exist. If creating them fails, the destructor takes it
    // off again, so no dangling pointer stays in the list.
    LiveMeshes().push_back(mesh);
    try {
        mesh->CreateBuffers();
    } catch (...) {
        delete mesh;  // a test's fatal handler throws; the mesh must not leak
        throw;
    }
    mesh->BuildVertices();
    mesh->BuildIndices();
    return mesh;
}

PageCurlMesh::~PageCurlMesh() {
    Release();
    auto& live = LiveMeshes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void PageCurlMesh::CreateBuffers() {
    platform::Device* device = RenderState::device;
    const size_t vertexBytes = sizeof(BatchVertex) * kPageCurlVertices;
    const size_t indexBytes = sizeof(uint16_t) * kPageCurlIndices;
    // A missing device gives the id 0 and so ends in FatalError, just like a failed creation.
    for (platform::BufferId* b : {&frontVertices, &backVertices, &shadowVertices}) {
        *b = device ? device->CreateVertexBuffer(vertexBytes) : 0;
        if (!*b) FatalError("Failed to create vertex buffer");
    }
    for (platform::BufferId* b : {&frontIndices, &backIndices}) {
        *b = device ? device->CreateIndexBuffer(indexBytes) : 0;
        if (!*b) FatalError("Failed to create index buffer");
    }
}

// Clearing the ids makes a second call harmless, so a mesh can be destroyed after
// ReleaseAllForReset has already run.
void PageCurlMesh::Release() {
    for (platform::BufferId* b :
         {&frontVertices, &backVertices, &shadowVertices, &frontIndices, &backIndices}) {
        if (*b && RenderState::device) RenderState::device->ReleaseBuffer(*b);
        *b = 0;
    }
}

void PageCurlMesh::BuildVertices() {
    const float x0 = params[0], y0 = params[1], w = params[2], h = params[3];
    for (int i = 0; i < kPageCurlVertices; ++i) {
        const float c = static_cast<float>(i % kColumns) / 10.0f;
        const float r = static_cast<float>(i / kColumns) / 10.0f;
        const float x = x0 + w * c, y = y0 + h * (1 - r);
        front[i] = {x, y, 0, params[4] + params[6] * c, params[5] + params[7] * r};
        // The u coordinate runs backwards across the columns, because the back of the page is seen
        // from the other side. Column 0 gets params[8] + params[10].
        back[i] = {x, y, 0, params[8] + params[10] * (1 - c), params[9] + params[11] * r};
        shadow[i] = {x, y, 0, Ramp(1 - c, params[12], params[14]), Ramp(r, params[13], params[15])};
    }
    UploadVertices();
}

// The strip snakes: even rows of the front run left to right, odd rows right to left, starting 11,
// 0, 12, 1. The back runs each row the opposite way, so its triangles face the other side.
void PageCurlMesh::BuildIndices() {
    int nf = 0, nb = 0;
    for (int r = 0; r < 10; ++r) {
        const bool even = r % 2 == 0;
        for (int k = 0; k <= 10; ++k) {
            const int cf = even ? k : 10 - k;
            frontStrip[nf++] = static_cast<uint16_t>(V(r + 1, cf));
            frontStrip[nf++] = static_cast<uint16_t>(V(r, cf));
            const int cb = even ? 10 - k : k;
            backStrip[nb++] = static_cast<uint16_t>(V(r + 1, cb));
            backStrip[nb++] = static_cast<uint16_t>(V(r, cb));
        }
        if (r < 9) {
            // This repeats the row's last lower vertex, 21 after row 0. A row then takes 23
            // indices, an odd number, which flips the strip's winding for the next row. As that
            // row also runs the other way, its triangles keep facing the same side.
            frontStrip[nf++] = static_cast<uint16_t>(V(r + 1, even ? 10 : 0));
            backStrip[nb++] = static_cast<uint16_t>(V(r + 1, even ? 0 : 10));
        }
    }
    UploadIndices();
}

void PageCurlMesh::UploadIndices() {
    platform::Device* device = RenderState::device;
    if (!device) return;
    const std::pair<platform::BufferId, const uint16_t*> strips[] = {{frontIndices, frontStrip},
                                                                     {backIndices, backStrip}};
    for (const auto& [buffer, strip] : strips) {
        void* out = buffer ? device->Lock(buffer) : nullptr;
        if (!out) continue;
        // Both copies use the size of frontStrip, so the two arrays must stay equally long.
        std::memcpy(out, strip, sizeof(frontStrip));
        device->Unlock(buffer);
    }
}

bool PageCurlMesh::UploadVertices() {
    platform::Device* device = RenderState::device;
    if (!device) return false;
    const platform::BufferId buffers[3] = {frontVertices, backVertices, shadowVertices};
    const BatchVertex* layers[3] = {front, back, shadow};
    void* locked[3] = {};
    // All three buffers are locked before any is written. If one lock fails, the earlier ones are
    // undone and the old contents stay, so the layers never show different positions.
    for (int k = 0; k < 3; ++k) {
        locked[k] = buffers[k] ? device->Lock(buffers[k]) : nullptr;
        if (!locked[k]) {
            for (int j = 0; j < k; ++j) device->Unlock(buffers[j]);
            return false;
        }
    }
    for (int k = 0; k < 3; ++k) {
        std::memcpy(locked[k], layers[k], sizeof(front));
        device->Unlock(buffers[k]);
    }
    return true;
}

void PageCurlMesh::CurlShape(float p, float w, float& rho, float& theta, float& apex) {
    // Past either end the cone would degenerate (a zero angle divides by zero).
    p = std::clamp(p, 0.0f, 1.0f);
    // The turn about the spine grows from 0 to pi; at p = 0.5 it is about 0.35 pi, or 64 degrees.
    rho = p * std::sin(p * kPi / 2) * kPi;
    // The three pieces must meet at their joins. At p = 0.15 theta is 0.1396 and apex -3.5 w on
    // both sides; at 0.4 they are 0.1047 and -2.5 w. At p = 0 and p = 1 theta is pi / 2, which
    // leaves the page flat.
    if (p <= 0.15f) {
        const float l = p / 0.15f;
        theta = kPi / 2 - std::sin(std::pow(l, 0.25f) * kPi / 2) * 1.43117f;
        apex = -6.5f * w + std::sin(std::sqrt(l) * kPi / 2) * 3 * w;
    } else if (p <= 0.4f) {
        const float l = (p - 0.15f) * 4;
        theta = 0.13962634f - l * 0.03490658f;
        apex = -3.5f * w + l * w;
    } else {
        const float l = (p - 0.4f) * 1.6666666f;
        theta = std::sin(std::pow(l, 10.0f) * kPi / 2) * 1.4660766f + 0.10471976f;
        apex = -2.5f * w + std::sin(l * l * kPi / 2) * (-7.5f * w);
    }
}

void PageCurlMesh::SetProgress(float p) {
    float rho, theta, apex;
    CurlShape(p, params[2], rho, theta, apex);
    Deform(rho, theta, apex);
}

void PageCurlMesh::ClampVertex(const BatchVertex& vertex, const BatchVertex& previous, int i) {
    const float w = params[2];
    if (i == 0) shadow[0] = vertex;
    if (i == kBottomRowStart) shadow[2] = vertex;
    const bool top = i > 0 && i < kColumns;
    const bool bottom = i > kBottomRowStart;
    // A corner moves only while the vertex lies right of its neighbour, and a width of 0 would
    // divide by zero.
    if ((top || bottom) && vertex.x > previous.x && w != 0) {
        const float t = (vertex.x - previous.x) / (w / 11);
        BatchVertex& corner = shadow[top ? 1 : 3];
        corner.x = t * vertex.x + (1 - t) * corner.x;
        corner.y = t * vertex.y + (1 - t) * corner.y;
        corner.z = t * vertex.z + (1 - t) * corner.z;
    }
    const float angle = 50.0f * kPi / 180.0f;
    for (int k = 0; k < 4; ++k) {
        // Drops the point to z = 0 along a 50 degree slant: a height of 10 shifts x by about
        // -11.9. With z then 0, later calls leave it in place.
        shadow[k].x += -shadow[k].z / std::cos(angle) * std::sin(angle);
        shadow[k].z = 0;
    }
}

// Starts from the flat page on each call, so progress may jump to any value without errors
// building up.
void PageCurlMesh::Deform(float rho, float theta, float apex) {
    const float x0 = params[0], y0 = params[1], w = params[2], h = params[3];
    const float sinTheta = std::sin(theta), cosTheta = std::cos(theta);
    const float cosRho = std::cos(rho), sinRho = std::sin(rho);
    // The shadow wraps 1.175 times as far as the page at the start of the turn and exactly as far
    // at its end.
    const float shadowCurl = 1 + 0.175f * (1 - rho / kPi);
    // Keeps a point's distance r from the apex at (0, apex), wraps it round the cone by beta, then
    // turns it about the y axis by rho. With theta = pi / 2 and rho = 0, a point 3 right of and 4
    // above the apex has r = 5 and comes out where it was.
    auto curl = [&](float x, float y, float betaScale, float& ox, float& oy, float& oz) {
        const float r = std::sqrt(x * x + (y - apex) * (y - apex));
        const float beta =
            r > 0 && sinTheta != 0 ? std::asin(std::clamp(x / r, -1.0f, 1.0f)) / sinTheta * betaScale : 0;
        const float radius = r * sinTheta;
        oy = apex + r - radius * sinTheta * (1 - std::cos(beta));
        const float cx = radius * std::sin(beta);
        const float cz = radius * (1 - std::cos(beta)) * cosTheta;
        ox = cx * cosRho - cz * sinRho;
        oz = cx * sinRho + cz * cosRho;
    };
    for (int i = 0; i < kPageCurlVertices; ++i) {
        const float c = static_cast<float>(i % kColumns) / 10.0f;
        const float r = static_cast<float>(i / kColumns) / 10.0f;
        const float x = x0 + w * c, y = y0 + h * (1 - r);
        BatchVertex& f = front[i];
        curl(x, y, 1, f.x, f.y, f.z);
        back[i].x = f.x;
        back[i].y = f.y;
        back[i].z = f.z;
        // The neighbour must already be curled, so the vertices go in ascending order. Vertex 0 is
        // its own neighbour.
        ClampVertex(f, front[i > 0 ? i - 1 : 0], i);
        curl(x, y, shadowCurl, shadow[i].x, shadow[i].y, shadow[i].z);
    }
    UploadVertices();
}

void PageCurlMesh::Step() {
    const float w = params[2];
    if (dragging) {
        // The velocity of the last dragged step outlives the drag and decides below which way the
        // page falls.
        velocity = dragDelta * kStepsPerSecond;
        if (velocity == 0) {
            dragDelta = 0;
            return;
        }
        // Dragging right closes the page: with w = 200, a delta of 20 takes 0.1 off the progress.
        if (w != 0) progress -= dragDelta / w;
        progress = std::clamp(progress, 0.0f, 1.0f);
    } else {
        if (progress <= 0 || progress >= 1) {
            dragDelta = 0;
            return;
        }
        // Beyond a speed of 50 the direction of the fling decides; slower than that, the page goes
        // to the nearer end, and exactly 0.5 opens.
        const bool toClosed = velocity > kFlingSpeed || (velocity >= -kFlingSpeed && progress < 0.5f);
        progress = std::clamp(progress + (toClosed ? -kAutoStep : kAutoStep), 0.0f, 1.0f);
    }
    SetProgress(progress);
    // The movement is used up, so the next step does not count it again.
    dragDelta = 0;
}

void PageCurlMesh::SetOpen(bool open) {
    if (dragging || (progress > 0 && progress < 1)) return;
    progress = targetProgress = open ? 1.0f : 0.0f;
    SetProgress(progress);
}

void PageCurlMesh::StartTurn() {
    if (dragging || (progress > 0 && progress < 1)) return;
    if (progress >= 1) {
        if (!canTurnFromOpen) return;
        // Step leaves a page at 0 or 1 alone, so the turn starts just inside. A velocity of 100
        // exceeds kFlingSpeed, so the page closes although it is past the middle.
        progress = 0.99f;
        velocity = 100;
    } else {
        if (!canTurnFromClosed) return;
        progress = 0.01f;
        velocity = -100;
    }
}

void PageCurlMesh::Draw() {
    DrawIndexedStrip(kPageCurlIndices, frontVertices, frontIndices, frontTexture);
    // The shadow uses the back's strip and so faces the same way as the back.
    DrawIndexedStrip(kPageCurlIndices, shadowVertices, backIndices, shadowTexture);
    DrawIndexedStrip(kPageCurlIndices, backVertices, backIndices, backTexture);
}

void PageCurlMesh::ReleaseAllForReset() {
    for (PageCurlMesh* mesh : LiveMeshes()) mesh->Release();
}

void PageCurlMesh::RestoreAllAfterReset() {
    TextureManager* textures = GameTextureManager();
    TextureRecord* shadowRecord = textures ? textures->FindById(kShadowPageTextureId) : nullptr;
    for (PageCurlMesh* mesh : LiveMeshes()) {
        // New buffers come first, then the kept vertices and strips fill them, so a page caught in
        // mid-turn returns in the same shape.
        mesh->CreateBuffers();
        mesh->UploadVertices();
        mesh->UploadIndices();
        // The old device's textures are gone: the page target and the shadow
        // texture are new objects now.
        mesh->frontTexture = RenderState::pageTarget;
        mesh->backTexture = RenderState::pageTarget;
        mesh->shadowTexture = shadowRecord ? DeviceTextureOf(shadowRecord->texture) : 0;
    }
}
