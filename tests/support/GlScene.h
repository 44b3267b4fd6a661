// The OpenGL pixel tests' fixture: a real window on the offscreen video driver,
// the device, its render targets and effect, a camera and a game, opened before
// each test and released after it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Batches.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/Files.h"
#include "game/Game.h"
#include "platform/Platform.h"
#include "tools/devtool/WorldFrame.h"

namespace testing_support {

// The scene target after one frame of the world, the liquid scroll put back so
// that the next frame draws the same water.
inline std::vector<uint8_t> SceneAfterFrame() {
    const float scroll = LiquidScroll();
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(world_frame::DrawFrame(width, height, rgba));
    SetLiquidScroll(scroll);
    std::vector<uint8_t> scene;
    EXPECT_TRUE(RenderState::device->ReadPixels(RenderState::sceneTarget, width, height, scene));
    EXPECT_EQ(width, kFrameWidth);
    EXPECT_EQ(height, kFrameHeight);
    return scene;
}

class GlSceneTest : public ::testing::Test {
protected:
    // Call first in SetUp; check HasFatalFailure() afterwards.
    void OpenScene(const char* title) {
        backend = platform::CreateSdlBackend();
        ASSERT_NE(backend, nullptr);
        platform::Install(backend.get());
        SetFatalErrorHandler([](const char* message) { throw FatalErrorException{message}; });
        Config::ResetToBuiltIn();
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        platform::WindowDesc desc;
        desc.title = title;
        ASSERT_TRUE(backend->GetWindow().Open(desc));
        RenderState::effectFolder = std::string(TARVOXEN_DATA_DIR) + "/Shaders";
        RenderState::drawEnabled = 1;
        RenderState::deviceLost = 0;
        ASSERT_EQ(InitDirect3D(), 0);
        ASSERT_EQ(InitScene(), 0);
        gCamera = new Camera();
        gGame = new Game();
    }

    // Call last in TearDown, after the test's own textures are released.
    void CloseScene() {
        ReleaseRenderTargets();
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        ReleaseSceneResources(true);
        SetFatalErrorHandler(nullptr);
        platform::Install(nullptr);
        backend.reset();
    }

    std::unique_ptr<platform::Backend> backend;
};

}  // namespace testing_support
