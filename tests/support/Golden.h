// Golden-frame checks of the pixel tests: crop a target's pixels and compare
// them with tests/goldens/<name>.png within a tolerance. TARVOXEN_UPDATE_GOLDENS=1
// rewrites the goldens on purpose.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DeviceResources.h"
#include "platform/PngFile.h"

namespace testing_support {

// Pixels of a target in a rectangle of frame pixels (rows top first).
inline std::vector<uint8_t> CropTarget(platform::TextureId target, int left, int top, int width, int height) {
    int w = 0, h = 0;
    std::vector<uint8_t> all;
    EXPECT_TRUE(RenderState::device->ReadPixels(target, w, h, all));
    std::vector<uint8_t> out(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        std::memcpy(
            &out[static_cast<size_t>(y * width * 4)],
            &all[(static_cast<size_t>(top + y) * static_cast<size_t>(w) + static_cast<size_t>(left)) * 4],
            static_cast<size_t>(width * 4));
    return out;
}

// Every channel within 24 levels on all but 0.2 % of the pixels.
inline void ExpectGolden(const std::string& name, const std::vector<uint8_t>& pixels, int width, int height) {
    const std::string path = std::string(TARVOXEN_SOURCE_DIR) + "/tests/goldens/" + name + ".png";
    const char* update = std::getenv("TARVOXEN_UPDATE_GOLDENS");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(platform::SavePng(path, width, height, pixels));
        return;
    }
    int gw = 0, gh = 0;
    std::vector<uint8_t> golden;
    ASSERT_TRUE(platform::LoadPng(path, gw, gh, golden)) << path << " (TARVOXEN_UPDATE_GOLDENS=1 writes it)";
    ASSERT_EQ(gw, width);
    ASSERT_EQ(gh, height);
    int off = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        bool differs = false;
        for (size_t c = 0; c < 4; ++c) differs = differs || std::abs(pixels[i + c] - golden[i + c]) > 24;
        off += differs;
    }
    if (off > width * height / 500) {
        const std::string actual = (std::filesystem::temp_directory_path() / (name + "-actual.png")).string();
        platform::SavePng(actual, width, height, pixels);
        ADD_FAILURE() << off << " pixels differ from " << path << "; this frame is in " << actual;
    }
}

}  // namespace testing_support
