// The graphics device: render targets, textures, vertex and index buffers, the
// render states the renderer uses, draws, present and reset. The engine's device
// and renderer code (engine/DeviceResources.*, engine/Renderer.*, engine/EntityQuads.*)
// are its only callers. Two backends: OpenGL 3.3 core for play and pixel tests,
// and a recording device that keeps a log of calls for the unit tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Effect;

// Objects are named by handles; 0 is "none".
using TextureId = uint32_t;
using BufferId = uint32_t;

// The three vertex layouts (all on stream 0).
enum class VertexLayout {
    None,
    PosUv,     // 0: float3 position, 12: float2 uv (20 bytes)
    Light,     // 0: float3 position, 12: float2 uv, 20: float4 uv1 (36 bytes)
    Particle,  // 0: float3 position, 12: float2 uv, 20: float uv1, 24: float uv2, 28: float2 uv3 (36 bytes)
};

enum class PrimitiveType { TriangleList, TriangleStrip };
enum class TextureFilter { Linear, Point };

// Render-target formats. The backends store every one as RGBA8; the opaque ones
// read back with alpha one.
enum class TargetFormat { Opaque, WithAlpha, Rgb565 };

enum class DeviceResult {
    Ok,
    DeviceLost,      // lost and not yet resettable
    DeviceNotReset,  // lost and ready to be reset
    DeviceRemoved,
    DriverInternalError,
    OutOfVideoMemory,
    Failed,
};

constexpr int kSamplerCount = 8;

struct DeviceParams {
    int width = 1280;  // back-buffer size
    int height = 720;
    bool windowed = true;
    int refreshRate = 0;  // full screen only, 0 the default
    bool hardwareVertexProcessing = true;
    bool vsync = true;  // presentation synchronised with the display refresh
};

class Device {
public:
    virtual ~Device() = default;

    // Creates the device for the window. False when the device refuses the
    // parameters; the caller tries its fallbacks.
    virtual bool Create(const DeviceParams& params) = 0;
    virtual bool IsCreated() const = 0;
    // Resets the device with new parameters. Every texture, target and buffer must
    // have been released before.
    virtual DeviceResult Reset(const DeviceParams& params) = 0;
    virtual void Destroy() = 0;
    // Whether the device can draw (Ok), is lost (DeviceLost) or waits for a
    // reset (DeviceNotReset).
    virtual DeviceResult TestCooperativeLevel() = 0;
    virtual const DeviceParams& Params() const = 0;

    // Textures from RGBA pixels, rows top to bottom. 0 on failure.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // A render target, cleared once at creation (opaque black, or transparent
    // black for WithAlpha).
    virtual TextureId CreateRenderTarget(int width, int height, TargetFormat format) = 0;
    virtual void ReleaseTexture(TextureId texture) = 0;
    virtual bool TextureSize(TextureId texture, int& width, int& height) const = 0;

    virtual BufferId CreateVertexBuffer(size_t bytes) = 0;
    virtual BufferId CreateIndexBuffer(size_t bytes) = 0;  // 16-bit indices
    // The whole buffer, for writing; null when the lock fails.
    virtual void* Lock(BufferId buffer) = 0;
    virtual void Unlock(BufferId buffer) = 0;
    virtual void ReleaseBuffer(BufferId buffer) = 0;

    virtual void SetVertexLayout(VertexLayout layout) = 0;
    virtual void SetStreamSource(BufferId buffer, int stride) = 0;  // 0 unbinds
    virtual void SetIndices(BufferId buffer) = 0;                   // 0 unbinds

    // 0 selects the back buffer. The viewport becomes the whole target.
    virtual void SetRenderTarget(TextureId target) = 0;
    virtual TextureId RenderTarget() const = 0;
    // Fills the current target; argb as 0xAARRGGBB.
    virtual void Clear(uint32_t argb) = 0;

    // Alpha test "alpha >= reference / 255" (fragments below are dropped).
    virtual void SetAlphaTest(bool enabled, int reference) = 0;
    // The alpha (0..255) below which every fragment is dropped, as the test
    // stands: 0 when it is off or the device does not tell.
    virtual float AlphaDroppedBelow() const { return 0; }
    // While on, the alpha channel blends as one plus one (add) whatever the
    // pass's colour blend is; the ambient additive particles keep the scene's
    // alpha that way.
    virtual void SetSeparateAlphaBlend(bool enabled) = 0;
    virtual void SetSamplerFilter(int sampler, TextureFilter filter) = 0;
    virtual TextureFilter SamplerFilter(int sampler) const = 0;
    // Keeps draws and clears of the current render target inside its pixels
    // x .. x + width - 1 and rows y .. y + height - 1 (top row first); a width
    // or height of 0 or less lets them reach the whole target again, as does
    // selecting a target.
    virtual void SetScissor(int x, int y, int width, int height) = 0;

    virtual void BeginScene() = 0;
    virtual void EndScene() = 0;
    virtual DeviceResult Present() = 0;

    // Draws from the bound stream, inside an effect pass.
    virtual void DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) = 0;
    virtual void DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int vertexCount, int startIndex,
                                      int primitiveCount) = 0;
    // Draws vertices from the caller's memory; leaves stream 0 unbound.
    virtual void DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices,
                                 int stride) = 0;

    // Loads the effect from a folder holding effect.txt and its shader files.
    // Null with a reason when it cannot be loaded or built.
    virtual std::unique_ptr<Effect> CreateEffect(const std::string& folder, std::string& error) = 0;

    // Reads a target (0 the back buffer) back as RGBA, rows top to bottom. False
    // when the backend keeps no pixels.
    virtual bool ReadPixels(TextureId target, int& width, int& height, std::vector<uint8_t>& rgba) = 0;

    // Copies a whole render target texel for texel into another target of its
    // size, or onto the back buffer (0) when that has its size. False when the
    // backend cannot (nothing is copied): the caller then draws the copy as a
    // quad, which gives the same pixels at a far higher cost on a device
    // without a graphics card.
    virtual bool CopyTarget(TextureId source, TextureId destination) {
        (void)source;
        (void)destination;
        return false;
    }

    // Waits until everything handed to the device has been drawn. Only for
    // measurements (the frame benchmarks): a frame never waits on the device.
    virtual void Finish() {}

    // Objects alive now (textures, targets and buffers), for leak checks.
    virtual int LiveObjects() const = 0;

    // Draw calls handed to the driver since the count was last cleared (what a
    // frame costs in calls; the benchmarks read it).
    int DrawCalls() const { return drawCalls; }
    void ClearDrawCalls() { drawCalls = 0; }

protected:
    int drawCalls = 0;
};

// Vertex size in bytes of a layout.
constexpr int VertexSize(VertexLayout layout) {
    return layout == VertexLayout::PosUv ? 20 : layout == VertexLayout::None ? 0 : 36;
}

// Vertices used by primitiveCount primitives of a type.
constexpr int VertexCount(PrimitiveType type, int primitiveCount) {
    return type == PrimitiveType::TriangleList ? primitiveCount * 3 : primitiveCount + 2;
}

}  // namespace platform
