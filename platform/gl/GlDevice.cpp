/*
 * Implements the drawing device on OpenGL. Textures and buffers live in tables and are named by
 * index, with 0 for none or the back buffer. Setters mirror GL state in fields to skip needless
 * calls, and methods that borrow the framebuffer binding put the selected target's back. A draw
 * finds its buffers, lets PrepareDraw carry out a waiting back buffer clear and flush the active
 * effect, then points the vertex attributes at the data. Create must succeed before resources can
 * be made, and Reset works only once all of them are released.
 */
#include "platform/gl/GlDevice.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/gl/GlEffect.h"
#include "platform/sdl/SdlBackend.h"

namespace platform {

namespace {

constexpr GLuint kPositionAttribute = 0;

GLenum PrimitiveMode(PrimitiveType type) {
    return type == PrimitiveType::TriangleList ? GL_TRIANGLES : GL_TRIANGLE_STRIP;
}

// A sampler object bound to a unit overrides the texture's own filter and wrap settings, so two of
// these serve all textures.
GLuint MakeSampler(GLint filter) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    // Loaded sheets and targets alike wrap, as the original addressing did.
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return sampler;
}

}  // namespace

// Makes no GL call, so a device can be constructed before there is a context; Create is the first
// to need one.
GlDevice::GlDevice(SdlWindow& w) : window(w) {
    for (TextureFilter& f : filters) f = TextureFilter::Linear;
}

GlDevice::~GlDevice() {
    Destroy();
}

// All refusals come before the window or any GL state is changed: no context, an empty size, one
// beyond the viewport limit, or a full-screen size the display doesn't list.
bool GlDevice::Create(const DeviceParams& p) {
    if (!window.NativeContext()) return false;
    if (p.width <= 0 || p.height <= 0) return false;
    GLint maxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    if (p.width > maxViewport[0] || p.height > maxViewport[1]) return false;
    if (!p.windowed) {
        // Full screen only at a size the display offers.
        bool offered = false;
        for (const DisplayMode& mode : window.DisplayModes())
            offered = offered || (mode.width == p.width && mode.height == p.height);
        if (!offered) return false;
    }
    int w = 0, h = 0;
    window.GetClientSize(w, h);
    // The window is restyled only when its client size differs from the one asked for.
    if (w != p.width || h != p.height) {
        WindowDesc desc;
        desc.width = p.width;
        desc.height = p.height;
        desc.windowed = p.windowed;
        desc.refreshRate = p.refreshRate;
        window.Restyle(desc);
    }
    params = p;
    window.SetVsync(p.vsync);
    CreateInternals();
    created = true;
    return true;
}

// Brings GL and the fields that mirror it to the same starting state, for Create and Reset alike.
// If one side is changed here the other must follow, or a setter may skip a call that is needed.
void GlDevice::CreateInternals() {
    glGenVertexArrays(1, &vertexArray);
    // This one vertex array stays bound for the life of the internals; it holds the attribute
    // pointers and the index buffer binding.
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &streamBuffer);
    linearSampler = MakeSampler(GL_LINEAR);
    pointSampler = MakeSampler(GL_NEAREST);
    for (int unit = 0; unit < kSamplerCount; ++unit) {
        filters[unit] = TextureFilter::Linear;
        glBindSampler(static_cast<GLuint>(unit), linearSampler);
        unitTextures[unit] = 0;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // the y flip of render targets would turn every winding
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    layout = VertexLayout::None;
    stream = 0;
    indices = 0;
    attributesValid = false;
    backClearPending = false;
    target = 0;
    alphaEnabled = false;
    separateAlpha = false;
    // The version grows when the target or the alpha test changes, so code that remembers an older
    // number can tell that its settings are out of date.
    ++stateVersion;
    // Last, because it binds the back buffer and takes the viewport from the window's present
    // client size.
    SetRenderTarget(0);
}

// Does nothing without a context, as GL can't be called then. Zeroing the names makes a second
// call delete nothing.
void GlDevice::DestroyInternals() {
    if (!window.NativeContext()) return;
    if (vertexArray) glDeleteVertexArrays(1, &vertexArray);
    if (streamBuffer) glDeleteBuffers(1, &streamBuffer);
    if (linearSampler) glDeleteSamplers(1, &linearSampler);
    if (pointSampler) glDeleteSamplers(1, &pointSampler);
    vertexArray = streamBuffer = linearSampler = pointSampler = 0;
}

// Fails without touching anything while a texture or buffer is alive. The window is not resized
// here; the viewport follows whatever client size it has.
DeviceResult GlDevice::Reset(const DeviceParams& p) {
    if (!created) return DeviceResult::Failed;
    // As with the original device, a reset needs every resource released first.
    if (liveObjects > 0) return DeviceResult::Failed;
    DestroyInternals();
    params = p;
    window.SetVsync(p.vsync);
    CreateInternals();
    return DeviceResult::Ok;
}

// Can be called repeatedly, and the destructor relies on that. The tables are emptied even when
// the context is gone and nothing can be deleted.
void GlDevice::Destroy() {
    if (!created) return;
    if (window.NativeContext()) {
        for (Texture& t : textures)
            if (t.live) {
                if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
                glDeleteTextures(1, &t.name);
            }
        for (Buffer& b : buffers)
            if (b.live) glDeleteBuffers(1, &b.name);
    }
    // Slot 0 stays as a dummy, so the first real id is 1 and 0 can mean none.
    textures.assign(1, Texture{});
    buffers.assign(1, Buffer{});
    liveObjects = 0;
    DestroyInternals();
    activeEffect = nullptr;
    created = false;
}

// Null for 0, an id out of range or a released texture. New textures are appended and don't refill
// released slots, so an old id can't come to name a newer texture until Destroy empties the table.
// The pointer must not be kept across a create call, which may move the table.
const GlDevice::Texture* GlDevice::FindTexture(TextureId id) const {
    if (id == 0 || id >= textures.size() || !textures[id].live) return nullptr;
    return &textures[id];
}

// Follows the same rules as FindTexture, for vertex and index buffers together; callers test the
// index flag where the kind matters.
GlDevice::Buffer* GlDevice::FindBuffer(BufferId id) {
    if (id == 0 || id >= buffers.size() || !buffers[id].live) return nullptr;
    return &buffers[id];
}

// Without pixels the texture gets storage whose contents are undefined. Otherwise rgba must hold
// width * height * 4 bytes in tightly packed rows.
TextureId GlDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (!created || width <= 0 || height <= 0) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.live = true;
    glGenTextures(1, &t.name);
    // The last unit serves as a workbench, which leaves the bindings of the others alone.
    glActiveTexture(GL_TEXTURE0 + kSamplerCount - 1);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // Rows go up top first, so v = 0 is the top row as the sheets are laid out.
    // Stored blue first, as the render targets are: a driver without a
    // graphics card samples only that order on its fast path (a plain texel
    // blended over the target), the other it converts texel by texel. A
    // shader reads the same red, green, blue and alpha either way.
    std::vector<uint8_t> bgra;
    if (rgba) {
        bgra.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // Swaps the first and third byte of every pixel: opaque red, 255 0 0 255, becomes 0 0 255
        // 255.
        for (size_t i = 0; i < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                 rgba ? bgra.data() : nullptr);
    // Only level 0 exists, and naming it as the last makes the texture complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The unit was just unbound, and the record has to say so; otherwise BindTexture could take
    // the earlier texture for still bound and skip the call.
    unitTextures[kSamplerCount - 1] = 0;
    textures.push_back(t);
    ++liveObjects;
    return static_cast<TextureId>(textures.size() - 1);
}

// Makes a texture with a framebuffer around it and clears it, to transparent black with alpha and
// opaque black without. Returns 0 if the driver rejects the framebuffer.
TextureId GlDevice::CreateRenderTarget(int width, int height, TargetFormat format) {
    if (!created || width <= 0 || height <= 0) return 0;
    Texture t;
    t.width = width;
    t.height = height;
    t.format = format;
    t.renderTarget = true;
    t.live = true;
    glGenTextures(1, &t.name);
    glActiveTexture(GL_TEXTURE0 + kSamplerCount - 1);
    glBindTexture(GL_TEXTURE_2D, t.name);
    // Eight bits a channel, stored blue first: the order window buffers keep,
    // so that the copy of the frame onto the back buffer is a plain copy of
    // memory and not a draw that swaps channels (which a driver without a
    // graphics card does pixel by pixel). The unsized format lets the driver
    // keep the order of the pixels it is given.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Formats without alpha read back as opaque.
    if (format != TargetFormat::WithAlpha) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    glBindTexture(GL_TEXTURE_2D, 0);
    unitTextures[kSamplerCount - 1] = 0;
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.name, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glClearColor(0, 0, 0, format == TargetFormat::WithAlpha ? 0.0f : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    textures.push_back(t);
    ++liveObjects;
    const TextureId id = static_cast<TextureId>(textures.size() - 1);
    SetRenderTarget(target);  // back to the selected target's framebuffer
    // The failed target is already in the table, so ReleaseTexture can undo the texture, the
    // framebuffer and the count in one place. Its id stays used up.
    if (!complete) {
        ReleaseTexture(id);
        return 0;
    }
    return id;
}

// Unknown ids are ignored. The texture leaves the units and the target first, so no record points
// at a name that GL may hand out again.
void GlDevice::ReleaseTexture(TextureId id) {
    if (!FindTexture(id)) return;
    Texture& t = textures[id];
    for (int unit = 0; unit < kSamplerCount; ++unit)
        if (unitTextures[unit] == id) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, 0);
            unitTextures[unit] = 0;
        }
    // Done before the framebuffer is deleted, so that target and viewport move to the back buffer
    // together with the binding.
    if (target == id) SetRenderTarget(0);
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    glDeleteTextures(1, &t.name);
    t = Texture{};
    --liveObjects;
}

// Leaves width and height untouched when it returns false.
bool GlDevice::TextureSize(TextureId id, int& width, int& height) const {
    const Texture* t = FindTexture(id);
    if (!t) return false;
    width = t->width;
    height = t->height;
    return true;
}

// The buffer has two halves: a shadow in memory, zeroed here, that callers write through Lock, and
// the GL buffer, whose contents are undefined until the first Unlock copies the shadow over.
BufferId GlDevice::CreateVertexBuffer(size_t bytes) {
    if (!created || bytes == 0) return 0;
    Buffer b;
    b.live = true;
    b.shadow.assign(bytes, 0);
    glGenBuffers(1, &b.name);
    glBindBuffer(GL_ARRAY_BUFFER, b.name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    attributesValid = false;
    buffers.push_back(std::move(b));
    ++liveObjects;
    return static_cast<BufferId>(buffers.size() - 1);
}

BufferId GlDevice::CreateIndexBuffer(size_t bytes) {
    if (!created || bytes == 0) return 0;
    Buffer b;
    b.live = true;
    b.index = true;
    b.shadow.assign(bytes, 0);
    glGenBuffers(1, &b.name);
    // The element binding belongs to the vertex array; it is restored on the next draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.name);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_DYNAMIC_DRAW);
    // Draws don't bind the index buffer themselves, so the one chosen with SetIndices has to be
    // put back here.
    const Buffer* bound = FindBuffer(indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bound ? bound->name : 0);
    buffers.push_back(std::move(b));
    ++liveObjects;
    return static_cast<BufferId>(buffers.size() - 1);
}

// Hands out the shadow and not mapped GL memory, so earlier contents can be read back. Changes
// reach the GPU with Unlock.
void* GlDevice::Lock(BufferId id) {
    Buffer* b = FindBuffer(id);
    return b ? b->shadow.data() : nullptr;
}

// Uploads the whole shadow, however little of it was changed.
void GlDevice::Unlock(BufferId id) {
    Buffer* b = FindBuffer(id);
    if (!b) return;
    const GLenum kind = b->index ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
    // For a vertex buffer this leaves the attribute pointers alone, as each keeps the buffer that
    // was bound when it was set. The cached attributes therefore stay valid.
    glBindBuffer(kind, b->name);
    glBufferSubData(kind, 0, static_cast<GLsizeiptr>(b->shadow.size()), b->shadow.data());
    // The index binding is part of the vertex array, so the upload displaced the selected index
    // buffer and it is bound again.
    if (b->index) {
        const Buffer* bound = FindBuffer(indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, bound ? bound->name : 0);
    }
}

void GlDevice::ReleaseBuffer(BufferId id) {
    Buffer* b = FindBuffer(id);
    if (!b) return;
    if (stream == id) stream = 0;
    if (indices == id) {
        indices = 0;
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // GL may give the freed name to the next buffer. The attribute cache compares names, so
    // without this it could match that buffer and keep pointers to the deleted one.
    if (attributeBuffer == b->name) attributesValid = false;
    glDeleteBuffers(1, &b->name);
    *b = Buffer{};
    --liveObjects;
}

void GlDevice::SetVertexLayout(VertexLayout l) {
    layout = l;
}

// Only recorded; the id is looked up at the next draw. A stride of 0 or less means the size of the
// vertex layout.
void GlDevice::SetStreamSource(BufferId buffer, int stride) {
    stream = buffer;
    streamStride = stride;
}

// Binds at once, unlike SetStreamSource. An unknown id leaves no index buffer bound, and indexed
// draws then do nothing.
void GlDevice::SetIndices(BufferId id) {
    indices = id;
    const Buffer* b = FindBuffer(id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b ? b->name : 0);
}

// An id of 0, an unknown id or a plain texture selects the back buffer. Each call also turns
// scissoring off and resets the viewport, so a scissor rectangle must be set after the target.
void GlDevice::SetRenderTarget(TextureId id) {
    glDisable(GL_SCISSOR_TEST);
    const Texture* t = FindTexture(id);
    if (!t || !t->renderTarget) {
        target = 0;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        int w = 0, h = 0;
        window.GetClientSize(w, h);
        glViewport(0, 0, w, h);
    } else {
        target = id;
        // Sampling a texture while drawing into it is undefined in GL, so the new target is taken
        // off every unit.
        for (int unit = 0; unit < kSamplerCount; ++unit)
            if (unitTextures[unit] == id) {
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(GL_TEXTURE_2D, 0);
                unitTextures[unit] = 0;
            }
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glViewport(0, 0, t->width, t->height);
    }
    ++stateVersion;
}

// Gives the size of one pixel as a fraction of the current target: 800 pixels across give 0.00125.
// A window without area gives 0 instead of dividing by zero.
void GlDevice::PixelSize(float& x, float& y) const {
    int w = 0, h = 0;
    if (const Texture* t = FindTexture(target)) {
        w = t->width;
        h = t->height;
    } else {
        window.GetClientSize(w, h);
    }
    x = w > 0 ? 1.0f / static_cast<float>(w) : 0.0f;
    y = h > 0 ? 1.0f / static_cast<float>(h) : 0.0f;
}

void GlDevice::Clear(uint32_t argb) {
    // The colour is packed with alpha on top: 0xFF800000 is opaque, with red at 128 / 255, about
    // 0.5.
    const float a = static_cast<float>((argb >> 24) & 0xff) / 255.0f;
    const float r = static_cast<float>((argb >> 16) & 0xff) / 255.0f;
    const float g = static_cast<float>((argb >> 8) & 0xff) / 255.0f;
    const float b = static_cast<float>(argb & 0xff) / 255.0f;
    if (target == 0) {
        // The frame is usually copied over the whole back buffer next, which
        // makes the clear needless; it is done when anything else comes first.
        backClear = {r, g, b, a};
        // A second clear before anything is drawn just replaces the colour that waits.
        backClearPending = true;
        return;
    }
    // glClear obeys the colour mask, so a channel masked off by an earlier pass would otherwise
    // keep its old contents.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Carries out a clear that Clear put off. It has to run before anything draws to, shows or reads
// the back buffer, or the clear would come too late and wipe the drawing.
void GlDevice::ClearBackBufferNow() {
    if (!backClearPending) return;
    backClearPending = false;
    // Another target may be selected by now, so the back buffer is bound for the clear alone and
    // the last line returns to the target.
    if (target != 0) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(backClear[0], backClear[1], backClear[2], backClear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    if (const Texture* current = FindTexture(target)) glBindFramebuffer(GL_FRAMEBUFFER, current->framebuffer);
}

// Works on render targets only; with the back buffer selected it turns scissoring off. An empty
// rectangle also lifts the limit rather than hiding everything.
void GlDevice::SetScissor(int x, int y, int width, int height) {
    const Texture* t = FindTexture(target);
    if (!t || !t->renderTarget || width <= 0 || height <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // A render target keeps its top row first, at the framebuffer's row 0.
    glEnable(GL_SCISSOR_TEST);
    // No flip is needed: y 10 with height 20 covers rows 10 to 29 counted from the top.
    glScissor(x, y, width, height);
}

// Makes no GL call, just records the setting and raises the version. An unchanged setting returns
// early so the version doesn't grow for nothing.
void GlDevice::SetAlphaTest(bool enabled, int reference) {
    if (alphaEnabled == enabled && alphaReference == reference) return;
    alphaEnabled = enabled;
    alphaReference = reference;
    ++stateVersion;
}

// While enabled, source and target alpha are added: 0.25 drawn over 0.5 leaves 0.75. Disabling
// brings back the alpha factors found when it was enabled. The early return matters here, since
// enabling twice would save the additive factors over the real ones.
void GlDevice::SetSeparateAlphaBlend(bool enabled) {
    if (separateAlpha == enabled) return;
    separateAlpha = enabled;
    // The pass in progress keeps its colour factors; only alpha changes.
    GLint srcRgb = GL_ONE, dstRgb = GL_ZERO, srcAlpha = GL_ONE, dstAlpha = GL_ZERO, eqRgb = GL_FUNC_ADD,
          eqAlpha = GL_FUNC_ADD;
    // GL sets colour and alpha blending in one call, so the colour half is read back in order to
    // pass it on unchanged.
    glGetIntegerv(GL_BLEND_SRC_RGB, &srcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &dstRgb);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &eqRgb);
    if (enabled) {
        savedAlphaBlend[0] = GL_ONE;
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &savedAlphaBlend[0]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &savedAlphaBlend[1]);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &savedAlphaBlend[2]);
        srcAlpha = GL_ONE;
        dstAlpha = GL_ONE;
        eqAlpha = GL_FUNC_ADD;
    } else {
        srcAlpha = savedAlphaBlend[0];
        dstAlpha = savedAlphaBlend[1];
        eqAlpha = savedAlphaBlend[2];
    }
    glBlendEquationSeparate(static_cast<GLenum>(eqRgb), static_cast<GLenum>(eqAlpha));
    glBlendFuncSeparate(static_cast<GLenum>(srcRgb), static_cast<GLenum>(dstRgb),
                        static_cast<GLenum>(srcAlpha), static_cast<GLenum>(dstAlpha));
}

// Switches the unit between the two shared sampler objects and leaves the texture bound there
// alone. Units out of range are ignored.
void GlDevice::SetSamplerFilter(int sampler, TextureFilter filter) {
    if (sampler < 0 || sampler >= kSamplerCount || filters[sampler] == filter) return;
    filters[sampler] = filter;
    glBindSampler(static_cast<GLuint>(sampler),
                  filter == TextureFilter::Point ? pointSampler : linearSampler);
}

TextureFilter GlDevice::SamplerFilter(int sampler) const {
    return sampler >= 0 && sampler < kSamplerCount ? filters[sampler] : TextureFilter::Linear;
}

void GlDevice::BindTexture(int unit, TextureId id) {
    if (unit < 0 || unit >= kSamplerCount) return;
    // The selected target can't be sampled while it is drawn into, so asking for it unbinds the
    // unit instead. Together with the lookup below, this settles the id before it is compared with
    // the record.
    if (id == target) id = 0;
    const Texture* t = FindTexture(id);
    if (!t) id = 0;
    if (unitTextures[unit] == id) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, t ? t->name : 0);
    unitTextures[unit] = id;
}

DeviceResult GlDevice::Present() {
    if (!created) return DeviceResult::DeviceLost;
    // Without this, a frame that was cleared but not drawn to would show old contents.
    ClearBackBufferNow();
    return window.Present() ? DeviceResult::Ok : DeviceResult::DeviceLost;
}

// Points the attributes at a vertex buffer. The vertex array remembers the pointers, so nothing is
// done while buffer, stride and layout are the same as last time.
void GlDevice::SetupAttributes(GLuint buffer, int stride) {
    if (attributesValid && attributeBuffer == buffer && attributeStride == stride &&
        attributeLayout == layout)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // The previous layout may have used more attributes than this one, so all five are switched
    // off first.
    for (GLuint a = 0; a < 5; ++a) glDisableVertexAttribArray(a);
    auto attribute = [stride](GLuint index, int components, int offset) {
        glEnableVertexAttribArray(index);
        // With a buffer bound, GL takes the pointer argument as a byte offset into it.
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
    };
    // Offsets count four bytes per float: three floats of position end at 12 and the next two at
    // 20, where the layouts part. Both the light and the particle vertex end at byte 36.
    attribute(kPositionAttribute, 3, 0);
    attribute(1, 2, 12);
    if (layout == VertexLayout::Light) {
        attribute(2, 4, 20);
    } else if (layout == VertexLayout::Particle) {
        attribute(2, 1, 20);
        attribute(3, 1, 24);
        attribute(4, 2, 28);
    }
    attributesValid = true;
    attributeBuffer = buffer;
    attributeStride = stride;
    attributeLayout = layout;
}

// The gate that every draw passes. It fails without a vertex layout or an active effect, or when
// the effect can't flush, and the draw is then dropped without an error.
bool GlDevice::PrepareDraw() {
    if (!created || layout == VertexLayout::None) return false;
    if (target == 0) ClearBackBufferNow();
    return activeEffect && activeEffect->Flush();
}

// Draws from the buffer chosen with SetStreamSource; an index buffer selected there is refused.
void GlDevice::DrawPrimitive(PrimitiveType type, int startVertex, int primitiveCount) {
    Buffer* b = FindBuffer(stream);
    if (!b || b->index || primitiveCount <= 0 || !PrepareDraw()) return;
    const int stride = streamStride > 0 ? streamStride : VertexSize(layout);
    // From vertex 4, six vertices of 20 bytes need 200 bytes in the buffer. The sign of
    // startVertex is tested by itself because -4 plus 6 gives 2, which would pass the size test.
    const int count = VertexCount(type, primitiveCount);
    // Never read past the end of the buffer.
    if (static_cast<size_t>(startVertex + count) * static_cast<size_t>(stride) > b->shadow.size() ||
        startVertex < 0)
        return;
    SetupAttributes(b->name, stride);
    glDrawArrays(PrimitiveMode(type), startVertex, count);
    ++drawCalls;
}

void GlDevice::DrawIndexedPrimitive(PrimitiveType type, int baseVertex, int, int startIndex,
                                    int primitiveCount) {
    Buffer* b = FindBuffer(stream);
    Buffer* ib = FindBuffer(indices);
    if (!b || !ib || primitiveCount <= 0 || startIndex < 0 || !PrepareDraw()) return;
    const int count = VertexCount(type, primitiveCount);
    // Indices are 16 bits wide: 30 of them from index 6 on need 72 bytes.
    if (static_cast<size_t>(startIndex + count) * 2 > ib->shadow.size()) return;
    const int stride = streamStride > 0 ? streamStride : VertexSize(layout);
    SetupAttributes(b->name, stride);
    // The pointer is a byte offset into the index buffer that SetIndices bound. GL adds baseVertex
    // to each index, so the attribute pointers stay put when draws differ only in their base.
    glDrawElementsBaseVertex(PrimitiveMode(type), count, GL_UNSIGNED_SHORT,
                             reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * 2),
                             baseVertex);
    ++drawCalls;
}

// Draws vertices straight from the caller's memory by copying them into a shared buffer. The
// stream source is forgotten even if nothing is drawn, so SetStreamSource is needed again before
// the next buffered draw.
void GlDevice::DrawPrimitiveUp(PrimitiveType type, int primitiveCount, const void* vertices, int stride) {
    stream = 0;
    if (!vertices || primitiveCount <= 0 || stride <= 0 || !PrepareDraw()) return;
    const size_t bytes = static_cast<size_t>(VertexCount(type, primitiveCount)) * static_cast<size_t>(stride);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer);
    // New storage on each call lets the driver go on reading the previous vertices without making
    // this upload wait.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), vertices, GL_STREAM_DRAW);
    attributesValid = false;
    SetupAttributes(streamBuffer, stride);
    glDrawArrays(PrimitiveMode(type), 0, VertexCount(type, primitiveCount));
    ++drawCalls;
    attributesValid = false;
}

// Copies one render target onto another or, for destination 0, onto the back buffer. Both must
// have the same size, as nothing is scaled, and the source can't be the back buffer.
bool GlDevice::CopyTarget(TextureId source, TextureId destination) {
    const Texture* from = FindTexture(source);
    if (!created || !from || !from->renderTarget || source == destination) return false;
    int width = 0, height = 0;
    GLuint into = 0;
    if (destination == 0) {
        window.GetClientSize(width, height);
    } else {
        const Texture* to = FindTexture(destination);
        if (!to || !to->renderTarget) return false;
        width = to->width;
        height = to->height;
        into = to->framebuffer;
    }
    // This has to come before the pending clear is dropped below: a refused copy overwrites
    // nothing, so the clear is still needed then.
    if (width != from->width || height != from->height) return false;
    // Every pixel of the back buffer is overwritten.
    if (destination == 0) backClearPending = false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer);
    // For the back buffer the blit runs its destination upside down: at height 720, row 0 of the
    // target lands in window row 719, the top one.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // Targets keep their top row first, the back buffer its bottom row.
    if (destination == 0)
        glBlitFramebuffer(0, 0, width, height, 0, height, width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    const Texture* current = FindTexture(target);
    // Binds reading and drawing together again, which ends the split made for the blit.
    glBindFramebuffer(GL_FRAMEBUFFER, current ? current->framebuffer : 0);
    return true;
}

// Returns null with a message in error when there is no device. A failed load or build also
// returns null, and a half-built effect is destroyed on the way out.
std::unique_ptr<Effect> GlDevice::CreateEffect(const std::string& folder, std::string& error) {
    if (!created) {
        error = "no device";
        return nullptr;
    }
    EffectDescription description;
    if (!LoadEffectDescription(folder, description, error)) return nullptr;
    auto effect = std::make_unique<GlEffect>(*this, std::move(description));
    if (!effect->Build(folder, error)) return nullptr;
    return effect;
}

// Reads a render target or, for id 0, the back buffer as RGBA with the top row first in both
// cases. Plain textures are refused.
bool GlDevice::ReadPixels(TextureId id, int& width, int& height, std::vector<uint8_t>& rgba) {
    if (!created) return false;
    const Texture* t = FindTexture(id);
    bool opaque = true;
    if (t && t->renderTarget) {
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        width = t->width;
        height = t->height;
        // The swizzle that makes such targets opaque acts on sampling and not on glReadPixels, so
        // their alpha is set to 255 by hand further down.
        opaque = t->format != TargetFormat::WithAlpha;
    } else if (id == 0) {
        // A clear still waiting would be missing from the pixels read.
        ClearBackBufferNow();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window.GetClientSize(width, height);
    } else {
        return false;
    }
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // Targets are stored top row first; the back buffer bottom row first.
        const int source = id == 0 ? height - 1 - y : y;
        // At height 4, row 0 of the result comes from row 3 of the back buffer, while a target's
        // rows keep their places.
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(source) * row], row);
    }
    if (opaque)
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // Back to the selected target.
    const Texture* current = FindTexture(target);
    glBindFramebuffer(GL_FRAMEBUFFER, current ? current->framebuffer : 0);
    return true;
}

}  // namespace platform
