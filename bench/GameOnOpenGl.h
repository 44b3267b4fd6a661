// A whole game of its own on the OpenGL device, for the frame benchmarks that
// reach their screen through the game's states (the screens' frames, a level's
// frame): a scratch save folder, pad 0 plugged and scripted, the game's window
// and device as the shell opens them, and a fresh Game in English with its
// strings. The scene that uses it loads what its screen needs, reaches it with
// the driver and draws; everything goes with it, the save folder too.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
#include "bench/BenchTeardown.h"
#include "bench/OpenGlFrames.h"
#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "platform/Paths.h"
#include "platform/headless/Headless.h"
#include "tools/devtool/EndingDriver.h"

class GameOnOpenGl {
public:
    // name keeps the scratch folders of two scenes of one run apart.
    bool OpenGame(platform::Backend* on, const std::string& name) {
        platform::EnterDataRoot();
        saves = std::filesystem::temp_directory_path() /
                ("tarvoxen-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        SetSaveFolder(saves.string());
        scripted.input.PlugPad(0);
        input = std::make_unique<ending_drive::ScriptedInputBackend>(*on, scripted.input);
        platform::Install(input.get());
        if (!opengl_frames::OpenFrameDevice(*on)) return false;
        gCamera = new Camera();
        gGame = new Game();
        gGame->language = 0;
        gGame->LoadStrings();
        return true;
    }
    // The driver on pad 0, once the scene has loaded what it needs.
    ending_drive::Driver& Drive() {
        if (!drive) drive = std::make_unique<ending_drive::Driver>(*gGame, scripted.input.Pad(0));
        return *drive;
    }
    ~GameOnOpenGl() {
        drive.reset();
        if (gGame) {
            ReleaseRenderTargets();
            delete gGame;
            gGame = nullptr;
            ReleaseSceneResources(true);
        }
        TearDownBenchGame(saves);
    }

    platform::HeadlessBackend scripted;  // only its scripted input is used
    std::unique_ptr<ending_drive::ScriptedInputBackend> input;
    std::unique_ptr<ending_drive::Driver> drive;
    std::filesystem::path saves;
};
