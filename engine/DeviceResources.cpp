/*
 * Creates the device, the render targets, the vertex and index buffers and the effect, and
 * rebuilds them around a device reset. InitDirect3D comes first and also connects texture loading
 * to the device; InitScene then needs that device. ResetDevice releases textures, buffers, targets
 * and effect, resets the device and runs the same two functions again. The handles live in static
 * RenderState fields, and two tables list the targets and buffers so that creation and release
 * cover the same set. A failed creation ends in FatalError.
 */
#include "engine/DeviceResources.h"

#include <cstdio>
#include <cstring>

#include "engine/Batches.h"
#include "engine/Config.h"
#include "engine/DeviceTextures.h"
#include "engine/EntityQuads.h"
#include "engine/Files.h"
#include "engine/GameLinks.h"
#include "engine/LightMap.h"
#include "engine/LoadedTexture.h"
#include "engine/PageCurlMesh.h"
#include "engine/TextureManager.h"
#include "platform/Platform.h"

using platform::BufferId;
using platform::TargetFormat;
using platform::TextureId;
using platform::VertexLayout;

// Both point to the same platform object: d3d as soon as InitDirect3D finds it, device only once
// creation has succeeded, so a non-null device is one that was created.
platform::Device* RenderState::d3d = nullptr;
platform::Device* RenderState::device = nullptr;
platform::DeviceParams RenderState::presentParams;
DisplayModeEntry RenderState::modes[kMaxDisplayModes];
int32_t RenderState::modeCount = 0;
TextureId RenderState::sceneTarget = 0;
TextureId RenderState::altSceneTarget = 0;
TextureId RenderState::pageTarget = 0;
TextureId RenderState::normalTarget = 0;
TextureId RenderState::lightSpriteTarget = 0;
TextureId RenderState::lightMapTarget = 0;
TextureId RenderState::lightAccumTarget = 0;
TextureId RenderState::backLayerTarget = 0;
TextureId RenderState::keptWorldTarget = 0;
TextureId RenderState::keptUnderTarget = 0;
TextureId RenderState::keptOverTarget = 0;
TextureId RenderState::keptSceneTargets[kKeptSceneRuns] = {};
uint32_t RenderState::targetsMade = 0;
TextureId RenderState::backBuffer = 0;
VertexLayout RenderState::declPosUv = VertexLayout::None;
VertexLayout RenderState::declLight = VertexLayout::None;
VertexLayout RenderState::declParticle = VertexLayout::None;
BufferId RenderState::unitQuad = 0;
BufferId RenderState::tileBatch = 0;
BufferId RenderState::indexBuffer = 0;
BufferId RenderState::backgroundBatch = 0;
BufferId RenderState::liquidBatch = 0;
BufferId RenderState::deformBatch = 0;
BufferId RenderState::lightSpriteBatch = 0;
platform::Matrix RenderState::projection;
std::unique_ptr<platform::Effect> RenderState::effect;
uint8_t RenderState::technique = 0;
uint8_t RenderState::drawEnabled = 1;
uint8_t RenderState::deviceLost = 0;
TextureId RenderState::boundTexture = 0;
BufferId RenderState::boundStream = 0;
std::string RenderState::effectFolder = "Data/Shaders";

// Two triangles of x, y, z, u, v: a 64 x 64 square around the origin, with v going from 0 at y =
// -32 to 1 at y = 32.
const float kUnitQuadVertices[6][5] = {
    {-32, -32, 0, 0, 0}, {-32, 32, 0, 0, 1}, {32, -32, 0, 1, 0},
    {32, -32, 0, 1, 0},  {-32, 32, 0, 0, 1}, {32, 32, 0, 1, 1},
};

namespace {

struct FallbackSize {
    int32_t width;
    int32_t height;
};
// After the configured size, in this order, first with hardware then with
// software vertex processing.
constexpr FallbackSize kFallbackSizes[] = {{1280, 720}, {1280, 800}, {1280, 1024}};

struct TargetSpec {
    TextureId* target;
    int width;
    int height;
    TargetFormat format;
};
// A row holds the address of a handle, so creating and releasing walk the same table and a new
// target needs only its field and a row here. The rows of keptSceneTargets are written out one by
// one, hence the assertion after the table.
const TargetSpec kTargets[] = {
    {&RenderState::sceneTarget, kFrameWidth, kFrameHeight, TargetFormat::Opaque},
    {&RenderState::altSceneTarget, kFrameWidth, kFrameHeight, TargetFormat::Opaque},
    {&RenderState::pageTarget, kFrameWidth, kFrameHeight, TargetFormat::WithAlpha},
    {&RenderState::normalTarget, kLightTargetWidth, kLightTargetHeight, TargetFormat::Rgb565},
    {&RenderState::lightSpriteTarget, kLightTargetWidth, kLightTargetHeight, TargetFormat::Opaque},
    {&RenderState::lightMapTarget, kLightTargetWidth, kLightTargetHeight, TargetFormat::WithAlpha},
    {&RenderState::lightAccumTarget, kLightTargetWidth, kLightTargetHeight, TargetFormat::Opaque},
    {&RenderState::backLayerTarget, kFrameWidth, kFrameHeight, TargetFormat::Opaque},
    {&RenderState::keptWorldTarget, kFrameWidth, kFrameHeight, TargetFormat::Opaque},
    {&RenderState::keptUnderTarget, kFrameWidth, kFrameHeight, TargetFormat::Opaque},
    {&RenderState::keptOverTarget, kFrameWidth, kFrameHeight, TargetFormat::WithAlpha},
    {&RenderState::keptSceneTargets[0], kFrameWidth, kFrameHeight, TargetFormat::WithAlpha},
    {&RenderState::keptSceneTargets[1], kFrameWidth, kFrameHeight, TargetFormat::WithAlpha},
    {&RenderState::keptSceneTargets[2], kFrameWidth, kFrameHeight, TargetFormat::WithAlpha},
};
static_assert(kKeptSceneRuns == 3, "a target for every kept run of the main menu's scene");

struct BufferSpec {
    BufferId* buffer;
    size_t bytes;
    bool index;
};
const BufferSpec kBuffers[] = {
    {&RenderState::unitQuad, kUnitQuadBytes, false},
    {&RenderState::tileBatch, kTileBatchBytes, false},
    {&RenderState::indexBuffer, kIndexBufferBytes, true},
    {&RenderState::backgroundBatch, kBackgroundBatchBytes, false},
    {&RenderState::liquidBatch, kLiquidBatchBytes, false},
    {&RenderState::deformBatch, kDeformBatchBytes, false},
    {&RenderState::lightSpriteBatch, kLightSpriteBatchBytes, false},
};

// The size goes through Config because FillPresentParams reads it there. After a success Config
// therefore holds the size that worked, which later resets and WriteConfig use.
bool TryCreate(bool hardware, int32_t width, int32_t height) {
    Config::screenWidth = width;
    Config::screenHeight = height;
    return CreateD3DDevice(hardware);
}

}  // namespace

// Reduces the display's list to one entry per size, in the order reported. Once the table is full,
// further new sizes are dropped.
void EnumDisplayModes() {
    RenderState::modeCount = 0;
    for (const platform::DisplayMode& mode : platform::Current().GetWindow().DisplayModes()) {
        // A display without a screen (the offscreen driver) reports a mode of
        // no size: it is no mode to offer, and the graphics page would show 0 x 0.
        if (mode.width <= 0 || mode.height <= 0) continue;
        int found = -1;
        for (int i = 0; i < RenderState::modeCount; ++i)
            if (RenderState::modes[i].width == mode.width && RenderState::modes[i].height == mode.height)
                found = i;
        if (found >= 0) {
            // A size keeps the first rate reported unless a later one is the preferred rate. With
            // 60, 120 and 144 reported, preferring 144 stores 144, while preferring 75 leaves 60.
            if (mode.refreshRate == Config::preferredRefreshRate)
                RenderState::modes[found].refreshRate = mode.refreshRate;
            continue;
        }
        if (RenderState::modeCount < kMaxDisplayModes)
            RenderState::modes[RenderState::modeCount++] = {mode.width, mode.height, mode.refreshRate};
    }
}

void FillPresentParams() {
    platform::DeviceParams& p = RenderState::presentParams;
    p = platform::DeviceParams{};
    p.width = Config::screenWidth;
    p.height = Config::screenHeight;
    p.windowed = Config::windowed != 0;
    p.vsync = true;
    p.refreshRate = 0;
    // The rate comes from the table, not straight from the setting, so the device is asked for one
    // the display reported for this size. A window or an unlisted size keeps 0, no particular
    // rate.
    if (!p.windowed && Config::preferredRefreshRate != 0) {
        for (int i = 0; i < RenderState::modeCount; ++i)
            if (RenderState::modes[i].width == p.width && RenderState::modes[i].height == p.height)
                p.refreshRate = RenderState::modes[i].refreshRate;
    }
}

bool CreateD3DDevice(bool hardwareVertexProcessing) {
    // Has to come before the flag is set, because it starts by resetting the whole structure.
    FillPresentParams();
    RenderState::presentParams.hardwareVertexProcessing = hardwareVertexProcessing;
    return RenderState::d3d->Create(RenderState::presentParams);
}

// The device is set up only while d3d is null, but the targets are made on each call; ResetDevice
// relies on this to get new targets on the device it keeps. Old handles are overwritten, so they
// must have been released before.
int32_t InitDirect3D() {
    if (!RenderState::d3d) {
        if (!platform::IsInstalled()) FatalError("Error creating Direct3D9 object.");
        RenderState::d3d = &platform::Current().GetDevice();
        EnumDisplayModes();
        RenderState::presentParams = platform::DeviceParams{};
        // Kept aside because each attempt overwrites Config, and the software round starts from
        // the configured size again.
        const int32_t configuredWidth = Config::screenWidth;
        const int32_t configuredHeight = Config::screenHeight;
        bool created = false;
        // At most eight attempts: the configured size and the three fallbacks with hardware vertex
        // processing, then the same four with software. The first success ends both loops.
        for (bool hardware : {true, false}) {
            if (created) break;
            created = TryCreate(hardware, configuredWidth, configuredHeight);
            for (const FallbackSize& size : kFallbackSizes) {
                if (created) break;
                created = TryCreate(hardware, size.width, size.height);
            }
        }
        if (!created) {
            RenderState::d3d = nullptr;
            FatalError("Error creating Direct3D9 device.");
        }
        RenderState::device = RenderState::d3d;
        // From now on every texture the manager loads gets its device texture.
        SetTextureDeviceHooks({CreateDeviceTexture, ReleaseDeviceTexture});
    }
    platform::Device& device = *RenderState::device;
    for (const TargetSpec& entry : kTargets) {
        *entry.target = device.CreateRenderTarget(entry.width, entry.height, entry.format);
        // Every later pass draws into these; a missing one must not pass silently.
        if (!*entry.target) FatalError("Error creating render target.");
    }
    NoteLightTargetsMade();
    ++RenderState::targetsMade;
    RenderState::backBuffer = 0;
    return 0;
}

int32_t InitScene() {
    platform::Device& device = *RenderState::device;
    RenderState::declPosUv = VertexLayout::PosUv;
    RenderState::declLight = VertexLayout::Light;
    RenderState::declParticle = VertexLayout::Particle;

    // These buffers are freed by ReleaseRenderTargets, not by ReleaseSceneResources; calling
    // InitScene again without it would lose the old handles.
    for (const BufferSpec& entry : kBuffers) {
        *entry.buffer =
            entry.index ? device.CreateIndexBuffer(entry.bytes) : device.CreateVertexBuffer(entry.bytes);
        if (!*entry.buffer)
            FatalError(entry.index ? "Error creating index buffer." : "Error creating vertex buffer.");
    }

    // A scene starts from nothing bound and with the liquids' ripple at its
    // start, so what it draws does not depend on what was drawn before it.
    RenderState::boundTexture = 0;
    RenderState::boundStream = 0;
    ResetQuadTextureCache();
    SetLiquidScroll(0);

    // Uses the frame size, not the display's, so scene coordinates do not depend on the chosen
    // resolution.
    RenderState::projection = platform::Matrix::OrthoLH(static_cast<float>(kFrameWidth),
                                                        static_cast<float>(kFrameHeight), -800, 800);

    if (!RenderState::effect) {
        std::string error;
        RenderState::effect = device.CreateEffect(RenderState::effectFolder, error);
        if (!RenderState::effect) {
            std::fprintf(stderr, "effect: %s\n", error.c_str());
            FatalError("Error initializing shader.");
        }
        // An effect the device cannot run is as unusable as a missing one.
        if (!RenderState::effect->FindValidTechnique()) {
            RenderState::effect.reset();
            FatalError("Error initializing shader.");
        }
        RenderState::technique = 1;
        // Glyph outlines are on unless a glyph turns them off for its own draw.
        RenderState::effect->SetInt(RenderState::effect->GetParameterByName("outline"), 1);
    }

    // A new buffer has no contents yet, so the quad is copied in on each call: 6 vertices of 5
    // floats, 120 bytes, which kUnitQuadBytes must cover.
    void* quad = device.Lock(RenderState::unitQuad);
    if (!quad) FatalError("Unable to lock vertex buffer.");
    std::memcpy(quad, kUnitQuadVertices, sizeof kUnitQuadVertices);
    device.Unlock(RenderState::unitQuad);
    return 0;
}

// Frees the vertex and index buffers as well as the targets, and zeroes the handles even without a
// device. It has to run before ReleaseSceneResources(true), which clears the device pointer needed
// for the release.
void ReleaseRenderTargets() {
    platform::Device* device = RenderState::device;
    if (device) {
        // Unbinds first, so that no buffer or target is still in use by the device when it is
        // released.
        device->SetStreamSource(0, 0);
        device->SetIndices(0);
        device->SetRenderTarget(0);
    }
    RenderState::boundStream = 0;
    for (const BufferSpec& entry : kBuffers) {
        if (device) device->ReleaseBuffer(*entry.buffer);
        *entry.buffer = 0;
    }
    for (const TargetSpec& entry : kTargets) {
        if (device) device->ReleaseTexture(*entry.target);
        *entry.target = 0;
    }
}

// With false the device stays for a reset; with true both pointers are cleared, so InitDirect3D
// would create it afresh. The effect goes first because the device made it.
void ReleaseSceneResources(bool releaseDevice) {
    RenderState::declPosUv = VertexLayout::None;
    RenderState::declLight = VertexLayout::None;
    RenderState::declParticle = VertexLayout::None;
    RenderState::effect.reset();
    RenderState::technique = 0;
    RenderState::backBuffer = 0;
    if (releaseDevice) {
        if (RenderState::device) RenderState::device->Destroy();
        RenderState::device = nullptr;
        RenderState::d3d = nullptr;
    }
}

// Applies the mode now in Config to the existing device; without a device it does nothing.
// Direct3D 9 fails a reset while render targets or other default-pool resources exist, so these
// are released first and rebuilt afterwards.
void ResetDevice() {
    if (!RenderState::device) return;
    if (TextureManager* textures = GameTextureManager()) textures->ReleaseAll();
    RenderState::boundTexture = 0;
    RenderState::boundStream = 0;

    ReleaseRenderTargets();
    ReleaseSceneResources(false);
    PageCurlMesh::ReleaseAllForReset();

    FillPresentParams();
    switch (RenderState::device->Reset(RenderState::presentParams)) {
        case platform::DeviceResult::Ok:
            break;
        case platform::DeviceResult::DeviceLost:
            FatalError("Error on device reset. D3DERR_DEVICELOST");
        case platform::DeviceResult::DriverInternalError:
            FatalError("Error on device reset. D3DERR_DRIVERINTERNALERROR");
        case platform::DeviceResult::OutOfVideoMemory:
            FatalError("Error on device reset. D3DERR_OUTOFVIDEOMEMORY");
        default:
            FatalError("Error on device reset.");
    }

    platform::WindowDesc desc;
    desc.title = "Tarvoxen";
    desc.width = Config::screenWidth;
    desc.height = Config::screenHeight;
    desc.windowed = Config::windowed != 0;
    desc.refreshRate = RenderState::presentParams.refreshRate;
    platform::Current().GetWindow().Restyle(desc);

    // d3d is still set here, so this call only makes the targets; InitScene then makes the buffers
    // and the effect.
    if (InitDirect3D() < 0) FatalError("Error reinitializing D3D.");
    if (InitScene() < 0) FatalError("Error reinitializing scene.");

    if (TextureManager* textures = GameTextureManager()) textures->ReloadAfterReset();
    PageCurlMesh::RestoreAllAfterReset();
    // The batch buffers are new, so whatever was written to them before the reset is gone and has
    // to be built again.
    MarkGameBatchesStale();
}

// Reduces the device's answer to three cases. NotReset is the one in which Direct3D 9 lets a reset
// be tried; having no device and every other failure count as Lost.
DeviceStatus TestCooperativeLevel() {
    if (!RenderState::device) return DeviceStatus::Lost;
    switch (RenderState::device->TestCooperativeLevel()) {
        case platform::DeviceResult::Ok:
            return DeviceStatus::Ok;
        case platform::DeviceResult::DeviceNotReset:
            return DeviceStatus::NotReset;
        default:
            return DeviceStatus::Lost;
    }
}
