// Shared test helpers: a scratch working folder with its own Data/, the headless
// backend installed for the test's lifetime, and fatal errors turned into
// exceptions so a test can expect them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/DeviceResources.h"
#include "engine/Files.h"
#include "platform/headless/Headless.h"

namespace testing_support {

// Makes a fresh folder with an empty Data/ the working folder; restores the old
// working folder and removes the scratch folder afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        old_ = std::filesystem::current_path();
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("tarvoxen-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_ / "Data");
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::permissions(path_ / "Data", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path old_;
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes Data/<sub> of the working folder the generated data's folder of that
// name (the build writes it before any test runs).
inline void LinkGeneratedData(const char* sub) {
#ifdef TARVOXEN_DATA_DIR
    std::error_code ec;
    std::filesystem::create_directory_symlink(std::filesystem::path(TARVOXEN_DATA_DIR) / sub,
                                              std::filesystem::path("Data") / sub, ec);
#else
    (void)sub;
#endif
}

// Installs a headless backend and a throwing fatal-error handler.
class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Install(&backend);
        // The effect comes from the generated data, whatever the working folder.
        RenderState::effectFolder = std::string(TARVOXEN_DATA_DIR) + "/Shaders";
        SetFatalErrorHandler([](const char* message) { throw FatalErrorException{message}; });
    }
    void TearDown() override {
        SetFatalErrorHandler(nullptr);
        platform::Install(nullptr);
    }
    platform::HeadlessBackend backend;
};

}  // namespace testing_support
