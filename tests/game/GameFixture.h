// A Game with its camera on the headless backend, built the way the shell builds
// it (constructor, then the scene set-up), in a scratch folder so the language
// choice's config write stays there.
#pragma once

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/InputManager.h"
#include "engine/TextureManager.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "tests/support/TestSupport.h"

class GameFixture : public testing_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        Config::ResetToBuiltIn();
        Config::language = configuredLanguage;
        RenderState::deviceLost = 0;
        for (const char* data : {"Textures", "Sounds", "Animations", "Localization"})
            testing_support::LinkGeneratedData(data);
        // The menu player plays on pad 0, which the tests press.
        backend.input.PlugPad(0);
        gCamera = new Camera();
        gGame = new Game();
        // As the start-up load does: the pack first, then the scene set-up.
        gGame->textureManager->LoadPack();
        gGame->InitScene();
    }
    void TearDown() override {
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        RenderState::deviceLost = 0;
        Config::ResetToBuiltIn();
        HeadlessTest::TearDown();
    }

    Game& game() { return *gGame; }
    UserInterface& ui() { return *gGame->userInterface; }
    InputManager& input() { return *gGame->inputManager; }
    PlayerInput& menuInput() { return input().players[gGame->menuPlayer]; }
    // Holds a button of pad 0 (the menu player's) down from the next poll on, as
    // a fresh press.
    void Press(int button) {
        platform::PadState& pad = backend.input.Pad(0);
        switch (button) {
            case BUTTON_A:
                pad.a = true;
                break;
            case BUTTON_B:
                pad.b = true;
                break;
            case BUTTON_X:
                pad.x = true;
                break;
            case BUTTON_Y:
                pad.y = true;
                break;
            case BUTTON_START:
                pad.start = true;
                break;
            default:
                break;
        }
        ClearFlags(menuInput());
    }
    // Nothing held on the pad and no flag left in any record.
    void ReleaseAll() {
        backend.input.Pad(0) = platform::PadState{};
        for (PlayerInput& p : input().players) ClearFlags(p);
    }
    static void ClearFlags(PlayerInput& p) {
        for (uint8_t* flags : {p.down, p.prevDown}) std::fill(flags, flags + 6, 0);
        for (uint8_t* flags : {p.triggerDown, p.prevTriggerDown, p.menuDown, p.prevMenuDown})
            flags[0] = flags[1] = 0;
    }
    // A state where dialogs may be answered: open iris, clear screen, running.
    void SettleIn(int32_t state) {
        game().state = state;
        game().subState = SUB_NORMAL;
        game().irisRadius = kIrisOpen;
        ui().fadeOverlay->alpha = 0.0f;
        ui().fadeTarget = 0.0f;
        ui().titleReveal = 0.0f;
    }

    int32_t configuredLanguage = 0;
    testing_support::ScratchFolder folder;
};
