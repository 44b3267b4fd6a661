// The OpenGL pixel tests' fixture: a real window on the offscreen video driver,
// the device, its render targets and effect, a camera and a game, opened before
// each test and released after it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/Device.h"
#include "engine/Files.h"
#include "game/Game.h"
#include "platform/Platform.h"

namespace testing_support {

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
