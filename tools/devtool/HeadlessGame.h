// The developer tool's headless game: the backend installed, the built-in
// configuration, a Camera and a Game built as the shell builds them (pack,
// then scene set-up), all undone on destruction; or a run handed to the loader
// as tarvtool play starts one. The scene set-up may write Data/config.txt:
// the tool runs in its scratch folder, so that is its copy.
#pragma once

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"
#include "tools/devlib/RunStart.h"

namespace devtool {

class HeadlessGame {
public:
    // Call from the tool's scratch folder (InScratchRoot).
    HeadlessGame() {
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        Config::language = 0;
        gCamera = new Camera();
        gGame = new Game();
        gGame->textureManager->LoadPack();
        gGame->InitScene();
    }
    // The run waits in the loading state for its first level.
    explicit HeadlessGame(const levelgen::RunStart& start) {
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        Config::language = 0;
        levelgen::MakeSeededGame(start.seed);
        levelgen::HandRunToLoader(*gGame, start);
    }
    ~HeadlessGame() {
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Game& game() { return *gGame; }

private:
    platform::HeadlessBackend backend;
};

}  // namespace devtool
