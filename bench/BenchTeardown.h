// What a benchmark that ran a game of its own puts back once its Game is gone:
// the Camera freed, the built-in configuration, no backend installed, the
// game's own save folder, and the scratch save folder it played in removed.
#pragma once

#include <filesystem>
#include <system_error>

#include "engine/Camera.h"
#include "engine/Config.h"
#include "game/SaveFile.h"
#include "platform/Platform.h"

inline void TearDownBenchGame(const std::filesystem::path& saves) {
    delete gCamera;
    gCamera = nullptr;
    Config::ResetToBuiltIn();
    platform::Install(nullptr);
    SetSaveFolder("Data");
    std::error_code ec;
    std::filesystem::remove_all(saves, ec);
}
