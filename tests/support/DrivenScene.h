// The pixel tests that drive a game through its own states on the OpenGL
// device: the scripted pad as the game's input, English, the start-up's
// texture groups loaded, one joined player and its driver, and, when asked, a
// save folder of the test's own, so that what another test saved never
// changes these pictures.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "platform/headless/Headless.h"
#include "tests/support/GlScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/EndingDriver.h"

namespace testing_support {

class DrivenSceneTest : public GlSceneTest {
protected:
    // Call first in SetUp; check HasFatalFailure() afterwards. saveName names
    // the scratch save folder; null keeps the game's own.
    void OpenDriven(const char* title, const char* saveName) {
        OpenScene(title);
        if (::testing::Test::HasFatalFailure()) return;
        if (saveName) {
            saves = std::filesystem::temp_directory_path() /
                    (std::string(saveName) + "-" + std::to_string(::getpid()));
            std::filesystem::remove_all(saves);
            std::filesystem::create_directories(saves);
            SetSaveFolder(saves.string());
        }
        scripted.input.PlugPad(0);
        drawn = std::make_unique<ending_drive::ScriptedInputBackend>(*backend, scripted.input);
        platform::Install(drawn.get());
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        gGame->language = 0;  // English, as if chosen at start-up
        gGame->LoadStrings();
        RunLoadingStage(0);
        RunLoadingStage(2);
        // No mouse pointer over the frames: the offscreen driver's rests at the corner.
        gGame->inputManager->mousePresent = 0;
        SeedRandom(1);
        drive = std::make_unique<ending_drive::Driver>(*gGame, scripted.input.Pad(0));
        drive->JoinPlayers(1);
    }
    void CloseDriven() {
        drive.reset();
        platform::Install(backend.get());
        CloseScene();
        if (!saves.empty()) {
            SetSaveFolder("Data");
            std::filesystem::remove_all(saves);
        }
    }
    // The frame the scene target holds, against tests/goldens/<name>.png.
    static void ExpectSceneGolden(const std::string& name) {
        ExpectGolden(name, CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720), 1280, 720);
    }

    std::filesystem::path saves;
    platform::HeadlessBackend scripted;  // only its scripted input is used
    std::unique_ptr<ending_drive::ScriptedInputBackend> drawn;
    std::unique_ptr<ending_drive::Driver> drive;
};

}  // namespace testing_support
