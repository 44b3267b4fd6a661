/*
 * Carries a frame to the effect and the device. BeginFrame opens the scene and looks up the
 * parameter handles, numbered passes then run between BeginEffectPass and EndEffectPass, and
 * EndFrame closes the scene and presents it. The handles in EffectParams and the device, effect,
 * targets and cached bindings in RenderState are shared by these functions, so the setters only
 * reach the right parameter once a frame has begun.
 */
#include "engine/Renderer.h"

#include "engine/DeviceResources.h"
#include "engine/GameLinks.h"
#include "engine/LightMap.h"

FrameSectionWatcher gFrameSectionWatcher = nullptr;

// The handles hold -1 until the first FetchEffectParameters, and go back to -1 if it runs while no
// effect is loaded.
int EffectParams::matWVP = -1;
int EffectParams::matObj = -1;
int EffectParams::matRot = -1;
int EffectParams::light1_pos = -1;
int EffectParams::light1_color = -1;
int EffectParams::opacity = -1;
int EffectParams::outline = -1;
int EffectParams::scroll = -1;
int EffectParams::exact = -1;
int EffectParams::lightamb_color = -1;
int EffectParams::tileUVs = -1;
int EffectParams::custom1 = -1;
int EffectParams::custom2 = -1;
int EffectParams::theCamera = -1;
int EffectParams::diffuse_texture = -1;
int EffectParams::normal_texture = -1;
int EffectParams::reflect_texture = -1;
int EffectParams::normal2_texture = -1;
int EffectParams::float_texture = -1;
int EffectParams::shadow_texture = -1;

namespace {

struct NamedParameter {
    const char* name;
    int* handle;
};
// FetchEffectParameters walks this table, so a handle added to EffectParams needs a row here too;
// without one it would stay at -1.
const NamedParameter kParameters[] = {
    {"matWVP", &EffectParams::matWVP},
    {"matObj", &EffectParams::matObj},
    {"matRot", &EffectParams::matRot},
    {"light1_pos", &EffectParams::light1_pos},
    {"light1_color", &EffectParams::light1_color},
    {"opacity", &EffectParams::opacity},
    {"outline", &EffectParams::outline},
    {"scroll", &EffectParams::scroll},
    {"exact", &EffectParams::exact},
    {"lightamb_color", &EffectParams::lightamb_color},
    {"tileUVs", &EffectParams::tileUVs},
    {"custom1", &EffectParams::custom1},
    {"custom2", &EffectParams::custom2},
    {"theCamera", &EffectParams::theCamera},
    {"diffuse_texture", &EffectParams::diffuse_texture},
    {"normal_texture", &EffectParams::normal_texture},
    {"reflect_texture", &EffectParams::reflect_texture},
    {"normal2_texture", &EffectParams::normal2_texture},
    {"float_texture", &EffectParams::float_texture},
    {"shadow_texture", &EffectParams::shadow_texture},
};

}  // namespace

void SetEffectMatrix(int parameter, const platform::Matrix& matrix) {
    if (RenderState::effect) RenderState::effect->SetMatrix(parameter, matrix);
}

void SetEffectVector(int parameter, float x, float y, float z, float w) {
    if (!RenderState::effect) return;
    const float v[4] = {x, y, z, w};
    RenderState::effect->SetVector(parameter, v);
}

void SetEffectFloat(int parameter, float value) {
    if (RenderState::effect) RenderState::effect->SetFloat(parameter, value);
}

void SetEffectInt(int parameter, int value) {
    if (RenderState::effect) RenderState::effect->SetInt(parameter, value);
}

void SetEffectTexture(int parameter, platform::TextureId texture) {
    if (RenderState::effect) RenderState::effect->SetTexture(parameter, texture);
}

// Only the buffer is compared, not the stride, so a buffer has to come with the same stride each
// time. There is no device test here: the caller makes sure that one exists, as SetSceneTarget
// does through CanDraw.
void BindStream(platform::BufferId buffer, int stride) {
    if (RenderState::boundStream == buffer) return;
    RenderState::device->SetStreamSource(buffer, stride);
    RenderState::boundStream = buffer;
}

void FetchEffectParameters() {
    for (const NamedParameter& p : kParameters)
        *p.handle = RenderState::effect ? RenderState::effect->GetParameterByName(p.name) : -1;
}

// The handles are fetched before the first SetEffectMatrix, because matWVP is itself one of them.
// Each frame starts with the plain projection as its matrix.
void BeginFrame() {
    if (!RenderState::device || !RenderState::effect || RenderState::deviceLost) return;
    NoteFrameBegun();
    RenderState::device->BeginScene();
    RenderState::effect->Begin();
    FetchEffectParameters();
    RenderState::device->SetAlphaTest(true, 2);
    SetEffectMatrix(EffectParams::matWVP, RenderState::projection);
}

// Light colour goes back to white, so a tint set in an earlier pass does not carry over.
// Forgetting the bound texture keeps one from before the pass from counting as still bound.
void BeginEffectPass(int pass) {
    if (!RenderState::CanDraw()) return;
    NoteGameCurrentPass(pass);
    RenderState::effect->BeginPass(pass);
    SetEffectVector(EffectParams::light1_color, 1, 1, 1, 1);
    RenderState::boundTexture = 0;
}

void EndEffectPass() {
    if (!RenderState::CanDraw()) return;
    RenderState::effect->EndPass();
}

void EndFrame() {
    if (!RenderState::device || !RenderState::effect || RenderState::deviceLost) return;
    RenderState::effect->End();
    RenderState::device->EndScene();
    const platform::DeviceResult result = RenderState::device->Present();
    // A lost or removed device shows up in the result of Present. Once the flag is set, BeginFrame
    // and EndFrame return early until it is cleared.
    if (result == platform::DeviceResult::DeviceLost || result == platform::DeviceResult::DeviceRemoved)
        RenderState::deviceLost = 1;
}

// When GameAmbientLight returns false the parameter is left alone and keeps its last value.
void SetAmbientLight() {
    float ambient[3];
    if (!GameAmbientLight(ambient)) return;
    SetEffectVector(EffectParams::lightamb_color, ambient[0], ambient[1], ambient[2], 1);
}

void SetSceneTarget(int colour, int clear) {
    if (!RenderState::CanDraw()) return;
    platform::Device& device = *RenderState::device;
    device.SetVertexLayout(RenderState::declPosUv);
    BindStream(RenderState::unitQuad, 20);
    if (colour == -1) {
        device.SetRenderTarget(RenderState::altSceneTarget);
        // The alternate target has no colour choice of its own; turning -1 into 0 makes the clear
        // below black.
        colour = 0;
    } else {
        device.SetRenderTarget(RenderState::sceneTarget);
    }
    // With clear other than 1 the target is only selected and its contents are kept.
    if (clear == 1) device.Clear(colour == 1 ? 0xffffffffu : 0xff000000u);
}
