/*
 * Keeps enough device state in memory to answer queries and to describe each draw. Calls go to one
 * list and draws, with a snapshot of the bound state, to another. The effect writes to the same
 * call list and registers itself as the device's active effect in BeginPass; that link is how
 * RecordDraw finds the parameter values. Textures and buffers exist as map entries, whose number
 * decides whether Reset may succeed.
 */
#include "platform/recording/RecordingDevice.h"

#include <cstring>

namespace platform {

RecordingDevice::RecordingDevice(Window* window) : presentWindow(window) {
    for (TextureFilter& f : filters) f = TextureFilter::Linear;
}

RecordingDevice::~RecordingDevice() = default;

void RecordingDevice::Log(CallType type, int value, uint32_t object) {
    if (recordCalls) calls.push_back({type, value, object, nullptr});
}

bool RecordingDevice::Create(const DeviceParams& p) {
    // Stored before the refusals below, so a test can see each attempt of a fallback sequence and
    // not just the one that worked.
    createAttempts.push_back(p);
    // Packs the size into one number: 1280 x 720 is logged as 12800720. The two parts stay
    // separable while the height is below 10000.
    Log(CallType::Create, p.width * 10000 + p.height);
    if (refuseAll) return false;
    if (refuseSoftwareProcessing && !p.hardwareVertexProcessing) return false;
    if (refuseHardwareProcessing && p.hardwareVertexProcessing) return false;
    if (refusedSizes.count({p.width, p.height})) return false;
    params = p;
    created = true;
    return true;
}

DeviceResult RecordingDevice::Reset(const DeviceParams& p) {
    Log(CallType::Reset, p.width * 10000 + p.height);
    // An injected result wins over the live-object check, and either failure leaves the parameters
    // and bindings as they were.
    if (resetResult != DeviceResult::Ok) return resetResult;
    // As with the original device, a reset needs every resource released first.
    if (LiveObjects() > 0) return DeviceResult::Failed;
    params = p;
    // The target, stream and index bindings are dropped here, so the caller has to set them again
    // after a successful reset.
    target = 0;
    stream = 0;
    indices = 0;
    for (TextureFilter& f : filters) f = TextureFilter::Linear;
    return DeviceResult::Ok;
}

void RecordingDevice::Destroy() {
    Log(CallType::Destroy);
    created = false;
}

TextureId RecordingDevice::CreateTexture(int width, int height, const uint8_t*) {
    if (width <= 0 || height <= 0) return 0;
    // Textures, targets and buffers draw from one counter, so a handle value in the log points to
    // one object whatever its kind. It starts at 1, which leaves 0 free to mean failure or nothing
    // bound.
    const TextureId id = nextId++;
    textures[id] = {width, height, false, TargetFormat::WithAlpha};
    Log(CallType::CreateTexture, width, id);
    return id;
}

TextureId RecordingDevice::CreateRenderTarget(int width, int height, TargetFormat format) {
    // The size test comes first, so a call with a bad size does not use up an ordinal. With
    // failRenderTargetAt = 1, the first valid call compares 0 and succeeds, the second compares 1
    // and fails, and the third compares 2 and succeeds.
    if (width <= 0 || height <= 0 || renderTargetsCreated++ == failRenderTargetAt) return 0;
    const TextureId id = nextId++;
    textures[id] = {width, height, true, format};
    Log(CallType::CreateTarget, width, id);
    return id;
}

void RecordingDevice::ReleaseTexture(TextureId texture) {
    if (!texture) return;
    textures.erase(texture);
    Log(CallType::ReleaseTexture, 0, texture);
}

bool RecordingDevice::TextureSize(TextureId texture, int& width, int& height) const {
    auto it = textures.find(texture);
    if (it == textures.end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

BufferId RecordingDevice::CreateVertexBuffer(size_t bytes) {
    // The ordinal advances on the failing call too, so just one creation fails and a retry goes
    // through. The default of -1 matches no ordinal.
    const int ordinal = vertexBuffersCreated++;
    if (ordinal == failVertexBufferAt) return 0;
    const BufferId id = nextId++;
    buffers[id].assign(bytes, 0);
    Log(CallType::CreateVertexBuffer, static_cast<int>(bytes), id);
    return id;
}

BufferId RecordingDevice::CreateIndexBuffer(size_t bytes) {
    if (failIndexBuffer) return 0;
    const BufferId id = nextId++;
    buffers[id].assign(bytes, 0);
    // Index buffers share the storage map with vertex buffers; this set is what tells them apart.
    indexBuffers.insert(id);
    Log(CallType::CreateIndexBuffer, static_cast<int>(bytes), id);
    return id;
}

void* RecordingDevice::Lock(BufferId buffer) {
    // Logged first, so refused locks appear in the log as well.
    Log(CallType::Lock, 0, buffer);
    if (failLocks) return nullptr;
    auto it = buffers.find(buffer);
    // Hands out the buffer's own storage, so writes land at once and Unlock has nothing to copy
    // back. The pointer is good until the buffer is released. A buffer of zero bytes gives null.
    return it == buffers.end() || it->second.empty() ? nullptr : it->second.data();
}

void RecordingDevice::Unlock(BufferId buffer) {
    Log(CallType::Unlock, 0, buffer);
}

void RecordingDevice::ReleaseBuffer(BufferId buffer) {
    if (!buffer) return;
    buffers.erase(buffer);
    indexBuffers.erase(buffer);
    // Unbinding keeps later draws from being recorded with the handle of a released buffer.
    if (stream == buffer) stream = 0;
    if (indices == buffer) indices = 0;
    Log(CallType::ReleaseBuffer, 0, buffer);
}

void RecordingDevice::SetVertexLayout(VertexLayout l) {
    layout = l;
    Log(CallType::SetLayout, static_cast<int>(l));
}

void RecordingDevice::SetStreamSource(BufferId buffer, int stride) {
    stream = buffer;
    Log(CallType::SetStream, stride, buffer);
}

void RecordingDevice::SetIndices(BufferId buffer) {
    indices = buffer;
    Log(CallType::SetIndices, 0, buffer);
}

void RecordingDevice::SetRenderTarget(TextureId t) {
    target = t;
    Log(CallType::SetTarget, 0, t);
}

void RecordingDevice::Clear(uint32_t argb) {
    // The target goes in as the value because the object field holds the colour.
    Log(CallType::Clear, static_cast<int>(target), argb);
}

void RecordingDevice::SetAlphaTest(bool enabled, int reference) {
    alphaTest = enabled;
    alphaReference = reference;
    // A disabled test is logged as -1, which keeps it distinct from an enabled one with reference
    // 0.
    Log(CallType::AlphaTest, enabled ? reference : -1);
}

void RecordingDevice::SetSeparateAlphaBlend(bool enabled) {
    separateAlphaBlend = enabled;
    Log(CallType::SeparateAlphaBlend, enabled ? 1 : 0);
}

void RecordingDevice::SetScissor(int, int, int width, int height) {
    // Only whether a rectangle is in force is logged; an empty width or height counts as none.
    Log(CallType::Scissor, width > 0 && height > 0 ? 1 : 0);
}

void RecordingDevice::SetSamplerFilter(int sampler, TextureFilter filter) {
    if (sampler < 0 || sampler >= kSamplerCount) return;
    filters[sampler] = filter;
    Log(CallType::SamplerFilter, sampler, filter == TextureFilter::Point ? 1 : 0);
}

TextureFilter RecordingDevice::SamplerFilter(int sampler) const {
    return sampler >= 0 && sampler < kSamplerCount ? filters[sampler] : TextureFilter::Linear;
}

void RecordingDevice::BeginScene() {
    inScene = true;
    Log(CallType::BeginScene);
}

void RecordingDevice::EndScene() {
    inScene = false;
    Log(CallType::EndScene);
}

DeviceResult RecordingDevice::Present() {
    Log(CallType::Present);
    // A failed window present is reported as a lost device and hides presentResult, which is
    // returned only when the window succeeds or there is none.
    if (presentWindow && !presentWindow->Present()) return DeviceResult::DeviceLost;
    return presentResult;
}

void RecordingDevice::RecordDraw(PrimitiveType type, int primitiveCount, bool indexed, const void* vertices,
                                 int stride) {
    ++drawCalls;
    RecordedDraw d;
    // The active effect stays set after EndPass, but its currentPass is then -1, so a draw between
    // passes is recorded as outside any pass while still copying the effect's values.
    d.pass = activeEffect ? activeEffect->currentPass : -1;
    d.target = target;
    d.layout = layout;
    d.stream = vertices ? 0 : stream;
    d.primitive = type;
    d.primitiveCount = primitiveCount;
    d.indexed = indexed;
    d.fromUserMemory = vertices != nullptr;
    d.alphaTest = alphaTest;
    d.separateAlphaBlend = separateAlphaBlend;
    d.alphaReference = alphaReference;
    for (int i = 0; i < 3; ++i) d.filter[i] = filters[i];
    if (RecordingEffect* e = activeEffect) {
        // Gives null for a parameter the effect does not declare, so the record keeps its default
        // for that field.
        auto get = [e](int h) -> const RecordingEffect::Value* {
            return h >= 0 ? &e->values[static_cast<size_t>(h)] : nullptr;
        };
        if (auto* v = get(e->hMatObj)) d.matObj = v->matrix;
        if (auto* v = get(e->hTileUVs)) std::memcpy(d.tileUVs, v->vector, sizeof d.tileUVs);
        if (auto* v = get(e->hLight1Color)) std::memcpy(d.light1Color, v->vector, sizeof d.light1Color);
        // SetFloat stores its number in the first vector component, hence the read from there.
        if (auto* v = get(e->hOpacity)) d.opacity = v->vector[0];
        if (auto* v = get(e->hOutline)) d.outline = v->integer;
        if (auto* v = get(e->hDiffuse)) d.diffuse = v->texture;
    }
    if (vertices && stride > 0) {
        const int count = VertexCount(type, primitiveCount);
        // Converts the vertex bytes to whole floats: 6 vertices with a stride of 24 are 144 bytes,
        // or 36 floats where a float has 4 bytes. The data is copied because the caller's memory
        // need not outlive the call.
        const size_t floats = static_cast<size_t>(count) * static_cast<size_t>(stride) / sizeof(float);
        d.vertices.resize(floats);
        std::memcpy(d.vertices.data(), vertices, floats * sizeof(float));
    }
    draws.push_back(std::move(d));
    Log(CallType::Draw, primitiveCount);
}

void RecordingDevice::DrawPrimitive(PrimitiveType type, int, int primitiveCount) {
    RecordDraw(type, primitiveCount, false, nullptr, 0);
}

void RecordingDevice::DrawIndexedPrimitive(PrimitiveType type, int, int, int, int primitiveCount) {
    RecordDraw(type, primitiveCount, true, nullptr, 0);
}

void RecordingDevice::DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices,
                                      int stride) {
    // A draw from user memory drops the stream binding, so a following DrawPrimitive records
    // stream 0 unless SetStreamSource is called again.
    stream = 0;
    RecordDraw(type, primitiveCount, false, vertices, stride);
}

std::unique_ptr<Effect> RecordingDevice::CreateEffect(const std::string& folder, std::string& error) {
    EffectDescription description;
    if (!LoadEffectDescription(folder, description, error)) return nullptr;
    ++effectsCreated;
    // The effect keeps a reference to this device and uses it in its destructor, so it must be
    // destroyed before the device.
    return std::make_unique<RecordingEffect>(*this, std::move(description));
}

void RecordingDevice::ClearLog() {
    // Only the two lists are emptied. Bindings, live objects and the creation ordinals carry on.
    calls.clear();
    draws.clear();
}

int RecordingDevice::Count(CallType type) const {
    int n = 0;
    for (const RecordedCall& c : calls) n += c.type == type;
    return n;
}

int RecordingDevice::ParameterSets(const char* name) const {
    int n = 0;
    for (const RecordedCall& c : calls)
        n += c.type == CallType::SetParameter && c.parameter && std::strcmp(c.parameter, name) == 0;
    return n;
}

RecordingEffect::RecordingEffect(RecordingDevice& d, EffectDescription desc)
    : description(std::move(desc)), device(d) {
    // One value per declared parameter, in the same order, so a handle from FindParameter indexes
    // both lists. The handles looked up below stay negative for names the description lacks.
    values.resize(description.parameters.size());
    hMatObj = description.FindParameter("matObj");
    hTileUVs = description.FindParameter("tileUVs");
    hLight1Color = description.FindParameter("light1_color");
    hOpacity = description.FindParameter("opacity");
    hOutline = description.FindParameter("outline");
    hDiffuse = description.FindParameter("diffuse_texture");
}

RecordingEffect::~RecordingEffect() {
    // Without this, the next draw would read parameter values from a destroyed effect.
    if (device.activeEffect == this) device.activeEffect = nullptr;
}

int RecordingEffect::GetParameterByName(const char* name) const {
    return description.FindParameter(name);
}

void RecordingEffect::LogSet(int parameter) {
    if (device.recordCalls)
        device.calls.push_back({CallType::SetParameter, currentPass, 0,
                                description.parameters[static_cast<size_t>(parameter)].name.c_str()});
}

namespace {
// Setters drop an invalid handle without logging it, so setting an undeclared parameter has no
// effect.
bool Valid(int parameter, size_t count) {
    return parameter >= 0 && static_cast<size_t>(parameter) < count;
}
}  // namespace

void RecordingEffect::SetMatrix(int parameter, const Matrix& matrix) {
    if (!Valid(parameter, values.size())) return;
    values[static_cast<size_t>(parameter)].matrix = matrix;
    LogSet(parameter);
}

void RecordingEffect::SetVector(int parameter, const float value[4]) {
    if (!Valid(parameter, values.size())) return;
    std::memcpy(values[static_cast<size_t>(parameter)].vector, value, sizeof(float) * 4);
    LogSet(parameter);
}

void RecordingEffect::SetFloat(int parameter, float value) {
    if (!Valid(parameter, values.size())) return;
    float* v = values[static_cast<size_t>(parameter)].vector;
    v[0] = value;
    // Clears what an earlier SetVector may have left in the other components.
    v[1] = v[2] = v[3] = 0;
    LogSet(parameter);
}

void RecordingEffect::SetInt(int parameter, int value) {
    if (!Valid(parameter, values.size())) return;
    // Integers have their own field, so a value set here does not show in the vector, nor the
    // reverse.
    values[static_cast<size_t>(parameter)].integer = value;
    LogSet(parameter);
}

void RecordingEffect::SetTexture(int parameter, TextureId texture) {
    if (!Valid(parameter, values.size())) return;
    values[static_cast<size_t>(parameter)].texture = texture;
    LogSet(parameter);
}

const RecordingEffect::Value* RecordingEffect::Find(const char* name) const {
    const int h = description.FindParameter(name);
    return h >= 0 ? &values[static_cast<size_t>(h)] : nullptr;
}

void RecordingEffect::Begin() {
    begun = true;
    if (device.recordCalls) device.calls.push_back({CallType::EffectBegin, 0, 0, nullptr});
}

void RecordingEffect::End() {
    begun = false;
    if (device.recordCalls) device.calls.push_back({CallType::EffectEnd, 0, 0, nullptr});
}

void RecordingEffect::BeginPass(int pass) {
    currentPass = pass;
    // From here on, draws take their pass number and parameter values from this effect.
    device.activeEffect = this;
    if (device.recordCalls) device.calls.push_back({CallType::BeginPass, pass, 0, nullptr});
}

void RecordingEffect::EndPass() {
    // Logged before currentPass is cleared, so the entry names the pass that ends.
    if (device.recordCalls) device.calls.push_back({CallType::EndPass, currentPass, 0, nullptr});
    currentPass = -1;
}

void RecordingEffect::CommitChanges() {
    // Nothing needs sending: the setters have already stored the values that draws read, so a
    // commit only leaves its mark in the log.
    if (device.recordCalls) device.calls.push_back({CallType::Commit, currentPass, 0, nullptr});
}

}  // namespace platform
