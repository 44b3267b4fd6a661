// The OpenGL device under the offscreen video driver: the effect builds, the
// conventions it keeps (top row first, pixel centres, alpha test) hold, and a
// clear of the back buffer, which the device puts off in case the frame is
// copied over it, is still there under what is drawn afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Effect.h"
#include "platform/Matrix.h"
#include "platform/gl/GlEffect.h"
#include "platform/sdl/SdlBackend.h"

namespace {

class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = platform::CreateSdlBackend();
        ASSERT_NE(backend, nullptr);
        platform::WindowDesc desc;
        desc.title = "test";
        desc.width = 64;
        desc.height = 32;
        ASSERT_TRUE(backend->GetWindow().Open(desc));
        platform::DeviceParams params;
        params.width = 64;
        params.height = 32;
        params.vsync = false;
        ASSERT_TRUE(device().Create(params));
    }
    platform::Device& device() { return backend->GetDevice(); }
    std::unique_ptr<platform::Backend> backend;
};

TEST_F(GlDeviceTest, EveryPassOfTheEffectBuilds) {
    std::string error;
    auto effect = device().CreateEffect(TARVOXEN_DATA_DIR "/Shaders", error);
    ASSERT_NE(effect, nullptr) << error;
    EXPECT_TRUE(effect->FindValidTechnique());
    for (int pass : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                     16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30})
        EXPECT_TRUE(effect->HasPass(pass)) << pass;
    EXPECT_FALSE(effect->HasPass(19));
}

// The back buffer cleared blue, then the left half drawn white: the right half
// shows the clear, the left the quad, also after the device drew into a target
// between the clear and the quad; a clear with nothing after it is read back.
TEST_F(GlDeviceTest, ABackBufferClearIsKeptUnderWhatIsDrawnAfterIt) {
    platform::Device& d = device();
    std::string error;
    auto effect = d.CreateEffect(TARVOXEN_DATA_DIR "/Shaders", error);
    ASSERT_NE(effect, nullptr) << error;
    const uint8_t white[4] = {255, 255, 255, 255};
    const platform::TextureId texture = d.CreateTexture(1, 1, white);
    const platform::TextureId target = d.CreateRenderTarget(64, 32, platform::TargetFormat::Opaque);
    // The left half of clip space, with uv across it.
    const float quad[6][5] = {{-1, -1, 0, 0, 1}, {-1, 1, 0, 0, 0}, {0, -1, 0, 1, 1},
                              {0, -1, 0, 1, 1},  {-1, 1, 0, 0, 0}, {0, 1, 0, 1, 0}};
    const platform::BufferId buffer = d.CreateVertexBuffer(sizeof quad);
    std::memcpy(d.Lock(buffer), quad, sizeof quad);
    d.Unlock(buffer);
    const float one[4] = {1, 1, 1, 1};
    const float uvs[4] = {0, 0, 1, 1};
    effect->SetMatrix(effect->GetParameterByName("matWVP"), platform::Matrix::Identity());
    effect->SetMatrix(effect->GetParameterByName("matObj"), platform::Matrix::Identity());
    effect->SetVector(effect->GetParameterByName("light1_color"), one);
    effect->SetVector(effect->GetParameterByName("tileUVs"), uvs);
    effect->SetFloat(effect->GetParameterByName("opacity"), 1);
    effect->SetTexture(effect->GetParameterByName("diffuse_texture"), texture);

    auto pixel = [](const std::vector<uint8_t>& rgba, int x, int y) {
        const size_t i = (static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4;
        return std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    const std::vector<int> blue = {0, 0, 255}, shown = {255, 255, 255};
    for (bool throughTarget : {false, true}) {
        d.SetRenderTarget(0);
        d.Clear(0xff0000ffu);
        if (throughTarget) {
            d.SetRenderTarget(target);
            d.Clear(0xffff0000u);
            d.SetRenderTarget(0);
        }
        d.SetVertexLayout(platform::VertexLayout::PosUv);
        d.SetStreamSource(buffer, 20);
        effect->BeginPass(6);
        d.DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        effect->EndPass();
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(d.ReadPixels(0, w, h, rgba));
        ASSERT_EQ(w, 64);
        ASSERT_EQ(h, 32);
        EXPECT_EQ(pixel(rgba, 10, 16), shown) << throughTarget;
        EXPECT_EQ(pixel(rgba, 50, 16), blue) << throughTarget;
    }
    d.Clear(0xff00ff00u);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(d.ReadPixels(0, w, h, rgba));
    EXPECT_EQ(pixel(rgba, 10, 16), (std::vector<int>{0, 255, 0}));
    d.ReleaseBuffer(buffer);
    d.ReleaseTexture(target);
    d.ReleaseTexture(texture);
}

// A pass's fast program draws the pass's picture: a quad of every alpha a
// sprite sheet holds (0, 1 and 2 of 255 among them, where the pass's alpha
// test drops what the fast program blends), magnified and shifted off the
// texel grid, over a grey backdrop and a lit normal map, drawn by the pass
// with and without its fast programs. Where the values hold a fast program's
// needs it is taken and every pixel is within one level; where they do not,
// the pass's own program draws and the pixels are the same.
struct FastCase {
    const char* name;
    int pass;
    float tint[4];
    float opacity;
    int outline;
    float ambient;
    bool fast;  // a fast program is taken
};

const FastCase kFastCases[] = {
    {"textWhite", 1, {1, 1, 1, 1}, 1, 1, 0.3f, true},
    {"textTinted", 1, {0.9f, 0.5f, 0.25f, 0.8f}, 0.6f, 1, 0.3f, false},
    {"textOutlineOff", 1, {1, 1, 1, 1}, 1, 0, 0.3f, false},
    {"additiveWhite", 5, {1, 1, 1, 1}, 1, 1, 0.3f, true},
    {"additiveTinted", 5, {0.5f, 1, 0.5f, 1}, 0.7f, 1, 0.3f, false},
    {"textFaded", 1, {1, 1, 1, 1}, 0, 1, 0.3f, false},
    {"litBright", 3, {1, 1, 1, 1}, 1, 1, 1.0f, true},
    {"litBrighter", 3, {1, 1, 1, 1}, 1, 1, 1.2f, true},
    {"litTinted", 3, {0.7f, 0.7f, 1, 1}, 0.9f, 1, 1.2f, true},
    {"litDim", 3, {1, 1, 1, 1}, 1, 1, 0.6f, false},
    {"litTintedDim", 3, {0.7f, 0.7f, 1, 1}, 0.9f, 1, 0.6f, false},
    {"litOutlineOff", 3, {1, 1, 1, 1}, 1, 0, 1.0f, true},
    {"keptOverBright", 37, {1, 1, 1, 1}, 1, 1, 1.0f, true},
    {"keptOverDim", 37, {1, 1, 1, 1}, 1, 1, 0.6f, false},
};

class GlFastProgramTest : public GlDeviceTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(GlFastProgramTest, DrawsThePassesPicture) {
    const FastCase& c = GetParam();
    platform::Device& d = device();
    std::string error;
    auto effect = d.CreateEffect(TARVOXEN_DATA_DIR "/Shaders", error);
    ASSERT_NE(effect, nullptr) << error;
    auto* gl = dynamic_cast<platform::GlEffect*>(effect.get());
    ASSERT_NE(gl, nullptr);
    // 8 x 8 texels of every colour and alpha step, the first row alphas 0 to 7.
    std::vector<uint8_t> texels(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        texels[i * 4 + 0] = static_cast<uint8_t>(i * 37 % 256);
        texels[i * 4 + 1] = static_cast<uint8_t>(255 - i * 4);
        texels[i * 4 + 2] = static_cast<uint8_t>(i * 91 % 256);
        texels[i * 4 + 3] = static_cast<uint8_t>(i < 8 ? i : i * 4);
    }
    const platform::TextureId texture = d.CreateTexture(8, 8, texels.data());
    const uint8_t lit[4] = {60, 40, 200, 255};
    const platform::TextureId light = d.CreateTexture(1, 1, lit);
    const platform::TextureId target = d.CreateRenderTarget(64, 32, platform::TargetFormat::WithAlpha);
    // Most of clip space, off the pixel grid.
    const float quad[6][5] = {{-0.93f, -0.87f, 0, 0, 1}, {-0.93f, 0.91f, 0, 0, 0}, {0.89f, -0.87f, 0, 1, 1},
                              {0.89f, -0.87f, 0, 1, 1},  {-0.93f, 0.91f, 0, 0, 0}, {0.89f, 0.91f, 0, 1, 0}};
    const platform::BufferId buffer = d.CreateVertexBuffer(sizeof quad);
    std::memcpy(d.Lock(buffer), quad, sizeof quad);
    d.Unlock(buffer);
    const float uvs[4] = {0, 0, 1, 1};
    const float ambient[4] = {c.ambient, c.ambient, c.ambient, 1};
    effect->SetMatrix(effect->GetParameterByName("matWVP"), platform::Matrix::Identity());
    effect->SetMatrix(effect->GetParameterByName("matObj"), platform::Matrix::Identity());
    effect->SetVector(effect->GetParameterByName("light1_color"), c.tint);
    effect->SetVector(effect->GetParameterByName("tileUVs"), uvs);
    effect->SetVector(effect->GetParameterByName("lightamb_color"), ambient);
    effect->SetFloat(effect->GetParameterByName("opacity"), c.opacity);
    effect->SetInt(effect->GetParameterByName("outline"), c.outline);
    effect->SetTexture(effect->GetParameterByName("diffuse_texture"), texture);
    effect->SetTexture(effect->GetParameterByName("normal_texture"), light);

    auto draw = [&](bool fast) {
        gl->SetFastPrograms(fast);
        d.SetRenderTarget(target);
        d.Clear(0x80708090u);
        d.SetAlphaTest(true, 2);
        d.SetVertexLayout(platform::VertexLayout::PosUv);
        d.SetStreamSource(buffer, 20);
        effect->BeginPass(c.pass);
        d.DrawPrimitive(platform::PrimitiveType::TriangleList, 0, 2);
        effect->EndPass();
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(d.ReadPixels(target, w, h, rgba));
        return rgba;
    };
    const std::vector<uint8_t> own = draw(false);
    const int before = gl->FastDraws();
    const std::vector<uint8_t> fast = draw(true);
    EXPECT_EQ(gl->FastDraws() - before, c.fast ? 1 : 0);
    ASSERT_EQ(own.size(), fast.size());
    int worst = 0;
    for (size_t i = 0; i < own.size(); ++i) worst = std::max(worst, std::abs(own[i] - fast[i]));
    EXPECT_LE(worst, c.fast ? 1 : 0);
    d.ReleaseBuffer(buffer);
    d.ReleaseTexture(target);
    d.ReleaseTexture(light);
    d.ReleaseTexture(texture);
}

INSTANTIATE_TEST_SUITE_P(Passes, GlFastProgramTest, ::testing::ValuesIn(kFastCases),
                         [](const ::testing::TestParamInfo<FastCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
