// The recording device: draws no pixels but keeps a log of every call with the
// state it ran in, so the unit tests can check the renderer's call-level rules
// exactly (which pass draws what, which texture is set when, the filters, that
// nothing is drawn while drawing is off). Failures can be injected for the
// device's fallback and error paths. Installed by the headless backend.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/Device.h"
#include "platform/Effect.h"
#include "platform/EffectDescription.h"
#include "platform/Window.h"

namespace platform {

class RecordingEffect;

enum class CallType {
    Create,
    Reset,
    Destroy,
    CreateTexture,
    CreateTarget,
    ReleaseTexture,
    CreateVertexBuffer,
    CreateIndexBuffer,
    Lock,
    Unlock,
    ReleaseBuffer,
    SetLayout,
    SetStream,
    SetIndices,
    SetTarget,
    Clear,
    AlphaTest,
    SeparateAlphaBlend,
    SamplerFilter,
    BeginScene,
    EndScene,
    Present,
    Draw,
    EffectBegin,
    EffectEnd,
    BeginPass,
    EndPass,
    Commit,
    SetParameter,
    Scissor,  // value 1 while draws are kept to a rectangle, 0 when not
};

struct RecordedCall {
    CallType type;
    int value = 0;                    // pass number, sampler, size, layout, stride ...
    uint32_t object = 0;              // texture, target or buffer handle; colour of a clear
    const char* parameter = nullptr;  // name of a set parameter
};

// One draw with the state it was made in.
struct RecordedDraw {
    int pass = -1;  // -1: outside any pass
    TextureId target = 0;
    VertexLayout layout = VertexLayout::None;
    BufferId stream = 0;  // 0 for a draw from user memory
    PrimitiveType primitive = PrimitiveType::TriangleList;
    int primitiveCount = 0;
    bool indexed = false;
    bool fromUserMemory = false;
    bool alphaTest = false;
    bool separateAlphaBlend = false;
    int alphaReference = 0;
    TextureFilter filter[3] = {TextureFilter::Linear, TextureFilter::Linear, TextureFilter::Linear};
    // Effect values at the draw (as committed).
    Matrix matObj;
    float tileUVs[4] = {};
    float light1Color[4] = {};
    float opacity = 0;
    int outline = 0;
    TextureId diffuse = 0;
    std::vector<float> vertices;  // user-memory vertices, as floats
};

class RecordingDevice : public Device {
public:
    // Presents go on to the window when one is given (the headless window counts them).
    explicit RecordingDevice(Window* presentWindow = nullptr);
    ~RecordingDevice() override;

    bool Create(const DeviceParams& params) override;
    bool IsCreated() const override { return created; }
    DeviceResult Reset(const DeviceParams& params) override;
    void Destroy() override;
    DeviceResult TestCooperativeLevel() override { return cooperativeLevel; }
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
    void SetSeparateAlphaBlend(bool enabled) override;
    void SetScissor(int x, int y, int width, int height) override;
    void SetSamplerFilter(int sampler, TextureFilter filter) override;
    TextureFilter SamplerFilter(int sampler) const override;

    void BeginScene() override;
    void EndScene() override;
    DeviceResult Present() override;

    void DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) override;
    void DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int vertexCount, int startIndex,
                              int primitiveCount) override;
    void DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices, int stride) override;

    std::unique_ptr<Effect> CreateEffect(const std::string& folder, std::string& error) override;
    bool ReadPixels(TextureId, int&, int&, std::vector<uint8_t>&) override { return false; }
    int LiveObjects() const override { return static_cast<int>(textures.size() + buffers.size()); }

    // The log.
    void ClearLog();
    int Count(CallType type) const;
    // How often a parameter was set (since the log was cleared).
    int ParameterSets(const char* name) const;

    std::vector<RecordedCall> calls;
    std::vector<RecordedDraw> draws;
    bool recordCalls = true;  // off: only draws are kept (the benchmark)

    // Injected failures.
    std::set<std::pair<int, int>> refusedSizes;  // Create refuses these back-buffer sizes
    bool refuseAll = false;
    bool refuseSoftwareProcessing = false;
    bool refuseHardwareProcessing = false;
    DeviceResult resetResult = DeviceResult::Ok;
    DeviceResult presentResult = DeviceResult::Ok;
    DeviceResult cooperativeLevel = DeviceResult::Ok;
    int failVertexBufferAt = -1;  // the n-th vertex buffer (0-based) fails to be created
    bool failIndexBuffer = false;
    bool failLocks = false;
    int failRenderTargetAt = -1;  // the n-th render target (0-based) fails to be created
    int effectsCreated = 0;
    std::vector<DeviceParams> createAttempts;  // every Create call's parameters

    struct TextureInfo {
        int width = 0;
        int height = 0;
        bool renderTarget = false;
        TargetFormat format = TargetFormat::WithAlpha;
    };
    std::map<TextureId, TextureInfo> textures;
    std::map<BufferId, std::vector<uint8_t>> buffers;
    std::set<BufferId> indexBuffers;

    RecordingEffect* activeEffect = nullptr;  // the effect whose pass is running

private:
    void Log(CallType type, int value = 0, uint32_t object = 0);
    void RecordDraw(PrimitiveType type, int primitiveCount, bool indexed, const void* vertices, int stride);

    Window* presentWindow = nullptr;
    bool created = false;
    bool inScene = false;
    DeviceParams params;
    uint32_t nextId = 1;
    int vertexBuffersCreated = 0;
    int renderTargetsCreated = 0;
    VertexLayout layout = VertexLayout::None;
    BufferId stream = 0;
    BufferId indices = 0;
    TextureId target = 0;
    bool alphaTest = false;
    bool separateAlphaBlend = false;
    int alphaReference = 0;
    TextureFilter filters[kSamplerCount] = {};
};

// The recording effect: keeps every parameter value and tells the device which
// pass is running.
class RecordingEffect : public Effect {
public:
    RecordingEffect(RecordingDevice& device, EffectDescription description);
    ~RecordingEffect() override;

    int GetParameterByName(const char* name) const override;
    void SetMatrix(int parameter, const Matrix& matrix) override;
    void SetVector(int parameter, const float value[4]) override;
    void SetFloat(int parameter, float value) override;
    void SetInt(int parameter, int value) override;
    void SetTexture(int parameter, TextureId texture) override;
    bool FindValidTechnique() override { return true; }
    bool HasPass(int pass) const override { return description.FindPass(pass) != nullptr; }
    void Begin() override;
    void End() override;
    void BeginPass(int pass) override;
    void EndPass() override;
    void CommitChanges() override;

    struct Value {
        Matrix matrix;
        float vector[4] = {};
        int integer = 0;
        TextureId texture = 0;
    };
    // Current value of a parameter by name (null when not declared).
    const Value* Find(const char* name) const;

    EffectDescription description;
    std::vector<Value> values;
    int currentPass = -1;
    bool begun = false;
    // Handles of the parameters every draw record copies.
    int hMatObj = -1, hTileUVs = -1, hLight1Color = -1, hOpacity = -1, hOutline = -1, hDiffuse = -1;

private:
    void LogSet(int parameter);
    RecordingDevice& device;
};

}  // namespace platform
