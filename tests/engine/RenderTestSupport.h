// Shared by the renderer tests: the headless backend with its recording device,
// the device resources created as at start-up, a game and a camera, and sheets
// registered as texture records with device textures.
#pragma once

#include <deque>
#include <memory>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/LoadedTexture.h"
#include "engine/Renderer.h"
#include "engine/TextureRecord.h"
#include "game/Game.h"
#include "tests/support/TestSupport.h"

namespace testing_support {

// The renderer works on globals, so each test sets them up anew and takes them down again.
class RenderTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The reset comes first so that the values set after it stand.
        Config::ResetToBuiltIn();
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        RenderState::drawEnabled = 1;
        RenderState::deviceLost = 0;
        platform::WindowDesc desc;
        backend.window.Open(desc);
        // After a fatal failure here gtest skips the test body but still runs TearDown.
        ASSERT_EQ(InitDirect3D(), 0);
        ASSERT_EQ(InitScene(), 0);
        gCamera = new Camera();
        gGame = new Game();
        // Drops the calls made by the set-up, so a test counts only what it caused itself.
        device().ClearLog();
    }
    void TearDown() override {
        ReleaseRenderTargets();
        // Only the device textures go here; the LoadedTexture objects live until the fixture is
        // destroyed.
        for (auto& t : loaded) ReleaseDeviceTexture(*t);
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        ReleaseSceneResources(true);
        HeadlessTest::TearDown();
    }
    platform::RecordingDevice& device() { return backend.device; }
    platform::RecordingEffect& effect() {
        // The downcast is unchecked, so it needs the effect that the recording device made.
        return static_cast<platform::RecordingEffect&>(*RenderState::effect);
    }

    // A sheet of textureWidth x textureHeight pixels cut in cells, with a device texture.
    TextureRecord* Sheet(int textureWidth, int textureHeight, int cellWidth, int cellHeight) {
        auto texture = std::make_unique<LoadedTexture>();
        texture->width = textureWidth;
        texture->height = textureHeight;
        // Four bytes per pixel, all 255: a 64 x 64 sheet takes 16384 bytes.
        texture->pixels.assign(static_cast<size_t>(textureWidth * textureHeight * 4), 255);
        CreateDeviceTexture(*texture);
        auto& record = records.emplace_back();
        // The record is already in the deque, so ids start at 1.
        record.id = static_cast<int>(records.size());
        // The record keeps a plain pointer. Moving the unique_ptr into the deque below doesn't
        // move the texture itself, so the pointer stays valid.
        record.texture = texture.get();
        record.textureWidth = textureWidth;
        record.textureHeight = textureHeight;
        record.cellWidth = cellWidth;
        record.cellHeight = cellHeight;
        loaded.push_back(std::move(texture));
        return &record;
    }
    LoadedTexture* Texture(int width, int height) {
        auto texture = std::make_unique<LoadedTexture>();
        texture->width = width;
        texture->height = height;
        texture->pixels.assign(static_cast<size_t>(width * height * 4), 255);
        CreateDeviceTexture(*texture);
        loaded.push_back(std::move(texture));
        return loaded.back().get();
    }

    // A deque leaves its elements in place when it grows at the end, so the record pointers handed
    // out by Sheet stay valid; a vector could move them.
    std::deque<TextureRecord> records;
    std::deque<std::unique_ptr<LoadedTexture>> loaded;
};

}  // namespace testing_support
