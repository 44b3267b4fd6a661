// The renderer's device resources: the graphics device with its present
// parameters, the display-mode list, the seven off-screen render targets, the
// vertex layouts, the batch buffers and the shared quad index buffer, the unit
// sprite quad, the projection and the effect. Created at start-up by the shell
// (InitDirect3D, InitScene), released at shutdown, rebuilt by ResetDevice after
// a change of display settings. The renderer, the batches and the quad routines
// use them through RenderState.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Device.h"
#include "platform/Effect.h"
#include "platform/Matrix.h"

constexpr int kMaxDisplayModes = 64;
constexpr int kFrameWidth = 1280;  // the frame every pass draws in, in pixels
constexpr int kFrameHeight = 720;
constexpr int kLightTargetWidth = 512;
constexpr int kLightTargetHeight = 256;
constexpr int kKeptSceneRuns = 3;  // runs of still props the main menu's scene keeps between frames

// Buffer sizes in bytes.
constexpr size_t kUnitQuadBytes = 120;             // 6 vertices of 20 bytes
constexpr size_t kTileBatchBytes = 921'600;        // 46,080 vertices (11,520 quads)
constexpr size_t kIndexBufferBytes = 207'360;      // 103,680 16-bit indices (17,280 quads)
constexpr size_t kBackgroundBatchBytes = 153'600;  // 7,680 vertices (1,920 quads)
constexpr size_t kLiquidBatchBytes = 30'000;       // 1,500 vertices (375 quads)
constexpr size_t kDeformBatchBytes = 360'000;      // 18,000 vertices
constexpr size_t kLightSpriteBatchBytes = 92'160;  // 2,560 vertices of 36 bytes (640 quads)

struct DisplayModeEntry {
    int32_t width = 0;
    int32_t height = 0;
    int32_t refreshRate = 0;
};

// Slots of RenderState::batchCounts.
enum BatchSlot { kBatchTile, kBatchBackground, kBatchLiquid, kBatchDeform, kBatchLightSprite, kBatchSlots };

struct RenderState {
    static platform::Device* d3d;     // the backend's device layer, taken once
    static platform::Device* device;  // set while the device is created
    static platform::DeviceParams presentParams;
    static DisplayModeEntry modes[kMaxDisplayModes];
    static int32_t modeCount;

    static platform::TextureId sceneTarget;        // 1280 x 720, the world is composed here
    static platform::TextureId altSceneTarget;     // 1280 x 720, composite and interface overlays
    static platform::TextureId pageTarget;         // 1280 x 720 with alpha, the journal's page
    static platform::TextureId normalTarget;       // 512 x 256, normal and distortion map
    static platform::TextureId lightSpriteTarget;  // 512 x 256, light sprites
    static platform::TextureId lightMapTarget;     // 512 x 256 with alpha, per-light shadow map
    static platform::TextureId lightAccumTarget;   // 512 x 256, accumulated light
    static platform::TextureId backLayerTarget;    // 1280 x 720, the back layers unlit, kept between frames
    static platform::TextureId keptWorldTarget;    // 1280 x 720, the composed world while it stands still
    static platform::TextureId keptUnderTarget;    // 1280 x 720, a menu scene's kept layer, unlit
    static platform::TextureId keptOverTarget;     // 1280 x 720 with alpha, its kept layer laid over others
    static uint32_t targetsMade;                   // counts the creations of the targets
    static platform::TextureId backBuffer;         // the device's own target (always handle 0)
    // 1280 x 720 with alpha: the runs of still props of the main menu's scene,
    // each laid over what is drawn under it.
    static platform::TextureId keptSceneTargets[kKeptSceneRuns];

    static platform::VertexLayout declPosUv;  // None while released
    static platform::VertexLayout declLight;
    static platform::VertexLayout declParticle;

    static platform::BufferId unitQuad;
    static platform::BufferId tileBatch;
    static platform::BufferId indexBuffer;
    static platform::BufferId backgroundBatch;
    static platform::BufferId liquidBatch;
    static platform::BufferId deformBatch;
    static platform::BufferId lightSpriteBatch;
    static int32_t batchCounts[kBatchSlots];  // vertices written into each batch (engine/Batches.*)

    static platform::Matrix projection;
    static std::unique_ptr<platform::Effect> effect;
    static uint8_t technique;  // 1 once the effect's technique is chosen

    static uint8_t drawEnabled;               // while 0 every draw routine returns at once
    static uint8_t deviceLost;                // set by a failed present, cleared by the game step
    static platform::TextureId boundTexture;  // last diffuse texture set by a quad draw
    static platform::BufferId boundStream;    // last buffer bound to stream 0

    // The folder of the effect (effect.txt and its shaders).
    static std::string effectFolder;

    // True while draw routines may touch the device: drawing on, the device not
    // lost, the effect loaded.
    static bool CanDraw() { return drawEnabled && !deviceLost && device && effect; }
};

// The unit sprite quad: two triangles of (x, y, z, u, v) around the origin, 64
// pixels to a tile.
extern const float kUnitQuadVertices[6][5];

// What the device says about itself at the start of a step.
enum class DeviceStatus {
    Ok,        // usable
    Lost,      // lost and not yet resettable: frames go on, presents keep failing
    NotReset,  // lost and ready to be reset
};

void EnumDisplayModes();
// Fills the present parameters from the configuration and tries once.
bool CreateD3DDevice(bool hardwareVertexProcessing);
// Fills the present parameters from the configuration (creation and reset alike).
void FillPresentParams();
int32_t InitDirect3D();
int32_t InitScene();
void ReleaseRenderTargets();
void ReleaseSceneResources(bool releaseDevice);
// Full recovery after a lost device or a change of display settings; fatal on failure.
void ResetDevice();
DeviceStatus TestCooperativeLevel();
