// The OpenGL 3.3 core device, on the SDL window's context (through epoxy). It
// keeps the renderer's Direct3D-style conventions: pixel centres on whole
// coordinates, render targets stored top row first (v = 0 is the top), z from
// the projection's 0..1 range, alpha test done by the shaders. Only platform/
// code includes this header.
#pragma once

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/Device.h"

namespace platform {

class SdlWindow;
class GlEffect;

class GlDevice : public Device {
public:
    explicit GlDevice(SdlWindow& window);
    ~GlDevice() override;

    bool Create(const DeviceParams& params) override;
    bool IsCreated() const override { return created; }
    DeviceResult Reset(const DeviceParams& params) override;
    void Destroy() override;
    // A GL context is never lost; a failed present is the only way to a reset.
    DeviceResult TestCooperativeLevel() override {
        return created ? DeviceResult::Ok : DeviceResult::DeviceLost;
    }
    const DeviceParams& Params() const override { return params; }

    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    TextureId CreateRenderTarget(int width, int height, TargetFormat format) override;
    void ReleaseTexture(TextureId texture) override;
    bool TextureSize(TextureId texture, int& width, int& height) const override;

    BufferId CreateVertexBuffer(size_t bytes) override;
    BufferId CreateIndexBuffer(size_t bytes) override;
    void* Lock(BufferId buffer) override;
    void Unlock(BufferId buffer) override;
    void ReleaseBuffer(BufferId buffer) override;

    void SetVertexLayout(VertexLayout layout) override;
    void SetStreamSource(BufferId buffer, int stride) override;
    void SetIndices(BufferId buffer) override;
    void SetRenderTarget(TextureId target) override;
    TextureId RenderTarget() const override { return target; }
    void Clear(uint32_t argb) override;
    void SetAlphaTest(bool enabled, int reference) override;
    float AlphaDroppedBelow() const override {
        return alphaEnabled ? std::max(static_cast<float>(alphaReference) - 0.5f, 0.0f) : 0.0f;
    }
    void SetSeparateAlphaBlend(bool enabled) override;
    void SetScissor(int x, int y, int width, int height) override;
    void SetSamplerFilter(int sampler, TextureFilter filter) override;
    TextureFilter SamplerFilter(int sampler) const override;

    void BeginScene() override {}
    void EndScene() override {}
    DeviceResult Present() override;

    void DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override;
    void DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int vertexCount, int startIndex,
                              int primitiveCount) override;
    void DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices, int stride) override;

    std::unique_ptr<Effect> CreateEffect(const std::string& folder, std::string& error) override;
    bool ReadPixels(TextureId target, int& width, int& height, std::vector<uint8_t>& rgba) override;
    int LiveObjects() const override { return liveObjects; }
    bool CopyTarget(TextureId source, TextureId destination) override;
    void Finish() override {
        if (created) glFinish();
    }

    // Used by the effect.
    void SetActiveEffect(GlEffect* effect) { activeEffect = effect; }
    GlEffect* ActiveEffect() const { return activeEffect; }
    // Binds a texture to a unit unless it is the current render target (a
    // texture is never sampled while it is drawn into).
    void BindTexture(int unit, TextureId texture);
    // Bumped whenever the target size or alpha test changes.
    uint32_t StateVersion() const { return stateVersion; }
    float TargetFlip() const { return target ? -1.0f : 1.0f; }
    void PixelSize(float& x, float& y) const;
    bool SeparateAlphaBlend() const { return separateAlpha; }
    float AlphaReference() const {
        return alphaEnabled ? (static_cast<float>(alphaReference) - 0.5f) / 255.0f : -1.0f;
    }

private:
    struct Texture {
        GLuint name = 0;
        GLuint framebuffer = 0;  // render targets only
        int width = 0;
        int height = 0;
        TargetFormat format = TargetFormat::WithAlpha;
        bool renderTarget = false;
        bool live = false;
    };
    struct Buffer {
        GLuint name = 0;
        std::vector<uint8_t> shadow;
        bool index = false;
        bool live = false;
    };

    const Texture* FindTexture(TextureId id) const;
    Buffer* FindBuffer(BufferId id);
    void CreateInternals();
    void DestroyInternals();
    bool PrepareDraw();
    void SetupAttributes(GLuint buffer, int stride);
    // Carries out a clear of the back buffer put off until it is drawn on,
    // read or shown.
    void ClearBackBufferNow();

    SdlWindow& window;
    bool created = false;
    DeviceParams params;
    std::vector<Texture> textures = std::vector<Texture>(1);  // index 0 is "none"
    std::vector<Buffer> buffers = std::vector<Buffer>(1);
    int liveObjects = 0;

    GLuint vertexArray = 0;
    GLuint streamBuffer = 0;  // user-memory draws
    GLuint linearSampler = 0;
    GLuint pointSampler = 0;

    VertexLayout layout = VertexLayout::None;
    BufferId stream = 0;
    int streamStride = 0;
    BufferId indices = 0;
    bool attributesValid = false;
    GLuint attributeBuffer = 0;
    int attributeStride = 0;
    VertexLayout attributeLayout = VertexLayout::None;

    TextureId target = 0;
    bool backClearPending = false;
    std::array<float, 4> backClear = {};
    bool alphaEnabled = false;
    bool separateAlpha = false;
    GLint savedAlphaBlend[3] = {GL_ONE, GL_ZERO, GL_FUNC_ADD};
    int alphaReference = 0;
    TextureFilter filters[kSamplerCount] = {};
    TextureId unitTextures[kSamplerCount] = {};
    uint32_t stateVersion = 1;
    GlEffect* activeEffect = nullptr;
};

}  // namespace platform
