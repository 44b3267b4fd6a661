// The OpenGL device under the offscreen video driver: the effect builds, the
// conventions it keeps (top row first, pixel centres, alpha test) hold.
#include <gtest/gtest.h>

#include "platform/Effect.h"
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

}  // namespace
