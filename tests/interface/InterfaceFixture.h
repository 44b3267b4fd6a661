// The interface tests' fixture: a game built as the shell builds it, on the
// headless backend with its recording device, so the frame operations really
// draw (into the device's log) and the scripted pad drives the menus. The
// HUD and widget sheets are loaded so a draw can be told by its texture.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/InputManager.h"
#include "engine/Renderer.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "tests/support/PadButtons.h"
#include "tests/support/TestSupport.h"

class InterfaceTest : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Config::ResetToBuiltIn();
        Config::language = 0;
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        RenderState::drawEnabled = 1;
        RenderState::deviceLost = 0;
        for (const char* data : {"Textures", "Sounds", "Animations", "Localization"})
            testing_support::LinkGeneratedData(data);
        backend.input.PlugPad(0);
        platform::WindowDesc desc;
        backend.window.Open(desc);
        ASSERT_EQ(InitDirect3D(), 0);
        ASSERT_EQ(InitScene(), 0);
        gCamera = new Camera();
        gGame = new Game();
        gGame->textureManager->LoadPack();
        gGame->InitScene();
        for (const char* file : {"hudelements.png", "playerhud.png", "moneyhud.png", "playerhudPRO.png",
                                 "shopbox.png", "hudicons.png"})
            gGame->textureManager->LoadFile(file);
        gCamera->x = 20.0f;
        gCamera->y = 50.0f;
        device().ClearLog();
    }
    void TearDown() override {
        ReleaseRenderTargets();
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        ReleaseSceneResources(true);
        Config::ResetToBuiltIn();
        HeadlessTest::TearDown();
    }

    Game& game() { return *gGame; }
    UserInterface& ui() { return *gGame->userInterface; }
    InputManager& input() { return *gGame->inputManager; }
    TextRenderer& texts() { return *gGame->textRenderer; }
    platform::RecordingDevice& device() { return backend.device; }

    // The device texture of a registered sheet (0 when it is not loaded).
    platform::TextureId TextureOf(int id) {
        const TextureRecord* record = game().textureManager->FindById(id);
        return record && record->texture ? DeviceTextureOf(record->texture) : 0;
    }
    int DrawsWith(int textureId) {
        const platform::TextureId texture = TextureOf(textureId);
        return static_cast<int>(
            std::count_if(device().draws.begin(), device().draws.end(),
                          [&](const platform::RecordedDraw& d) { return d.diffuse == texture; }));
    }
    // One frame of the interface as the frame renderer runs it.
    void OverlayFrame() {
        BeginFrame();
        BeginEffectPass(kPassOverlay);
        ui().DrawOverlay();
        EndEffectPass();
        EndFrame();
    }
    // The live text items whose text is exactly this.
    int ItemsReading(const std::wstring& text) {
        int n = 0;
        for (int i = 0; i < texts().itemCount; ++i) n += text == texts().items[i]->text;
        return n;
    }
    const TextItem* ItemReading(const std::wstring& text) {
        for (int i = 0; i < texts().itemCount; ++i)
            if (text == texts().items[i]->text) return texts().items[i];
        return nullptr;
    }
    // A fresh press of a pad-0 button seen at the next poll.
    void Press(int button) {
        platform::PadState& pad = backend.input.Pad(0);
        pad = platform::PadState{};
        testing_support::SetPadButton(pad, button, true);
    }
    void Release() { backend.input.Pad(0) = platform::PadState{}; }
    // One menu step: poll, then the interface's update.
    void Step() {
        input().Update();
        ui().Update();
    }
    // A press held for one step and released for the next.
    void Tap(int button) {
        Press(button);
        Step();
        Release();
        Step();
    }
    // A settled screen: open iris, no fade, no zoom under way.
    void SettleIn(int32_t state) {
        game().state = state;
        game().subState = SUB_NORMAL;
        game().irisRadius = kIrisOpen;
        ui().fadeOverlay->alpha = 0.0f;
        ui().fadeTarget = 0.0f;
        gCamera->zoom = ui().zoomTarget = 0.0f;
        ui().titleReveal = 0.0f;
    }

    testing_support::ScratchFolder folder;
};

// Screens driven pass by pass as the main loop drives them: each pass runs the
// state's real handler and then draws the frame (on the recording device);
// the scripted pad's presses are polled at the end of the handler's step.
class MainLoopTest : public InterfaceTest {
protected:
    void Frame() {
        game().Step();
        RenderScene();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Hold(int button, bool down) { testing_support::SetPadButton(backend.input.Pad(0), button, down); }
    // Held for one pass, then quiet passes for the menus' and rows' repeat guards.
    void Tap(int button, int quiet = 12) {
        Hold(button, true);
        Frame();
        Hold(button, false);
        Frames(quiet);
    }
};
