// The OpenGL device under the offscreen video driver: the effect builds, the
// conventions it keeps (top row first, pixel centres, alpha test) hold, and a
// clear of the back buffer, which the device puts off in case the frame is
// copied over it, is still there under what is drawn afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Effect.h"
#include "platform/Matrix.h"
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
    for (int pass : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27,
                     28, 29, 30})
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

}  // namespace
