// The developer tool's headless game: the backend installed, the built-in
// configuration, a Camera and a Game built as the shell builds them (pack,
// then scene set-up), all undone on destruction. The scene set-up may write
// Data/config.txt; the file is put back as it was.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "platform/headless/Headless.h"

namespace devtool {

class HeadlessGame {
public:
    // Call from the folder that holds Data/ (platform::EnterDataRoot).
    HeadlessGame() {
        if (std::ifstream in{kConfigPath, std::ios::binary})
            savedConfig = std::string(std::istreambuf_iterator<char>(in), {});
        platform::Install(&backend);
        Config::ResetToBuiltIn();
        Config::language = 0;
        gCamera = new Camera();
        gGame = new Game();
        gGame->textureManager->LoadPack();
        gGame->InitScene();
    }
    ~HeadlessGame() {
        delete gGame;
        gGame = nullptr;
        delete gCamera;
        gCamera = nullptr;
        platform::Install(nullptr);
        if (savedConfig) {
            std::ofstream(kConfigPath, std::ios::binary | std::ios::trunc) << *savedConfig;
        } else {
            std::error_code ec;
            std::filesystem::remove(kConfigPath, ec);
        }
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Game& game() { return *gGame; }

private:
    static constexpr const char* kConfigPath = "Data/config.txt";
    platform::HeadlessBackend backend;
    std::optional<std::string> savedConfig;
};

}  // namespace devtool
