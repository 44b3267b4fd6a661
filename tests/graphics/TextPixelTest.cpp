// Text drawn by the real renderer on the OpenGL device (offscreen driver): a
// few lines in each font with outline, colour, alignment, wrapping and a key
// cap, compared with golden pictures in tests/goldens/. Set
// TARVOXEN_UPDATE_GOLDENS=1 to write the pictures anew after a deliberate change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/Config.h"
#include "engine/DeviceResources.h"
#include "engine/DeviceTextures.h"
#include "engine/ImageDecode.h"
#include "engine/InputManager.h"
#include "engine/TextRenderer.h"
#include "engine/TextureManager.h"
#include "platform/Platform.h"
#include "tools/datagen/ImageEncode.h"
#include "tools/devlib/RendererTextLinks.h"
#include "tools/devlib/TextSnapshot.h"

// The GL driver's own leaks, as tests/lsan.supp lists them, built into this
// test program so that they are known however the program is started.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLX_mesa\nleak:libGL.so\nleak:swrast_dri\nleak:libgallium\nleak:libLLVM\nleak:libEGL\n"
           "leak:libdbus\nleak:libX11\n";
}

namespace {

const std::string kGoldenFolder = std::string(TARVOXEN_SOURCE_DIR) + "/tests/goldens/";

// One backend and window for the whole process, never shut down: closing it
// would unload the GL driver, and the driver's own small leaks could then no
// longer be told from ours by the leak checker.
platform::Backend* SharedBackend() {
    static platform::Backend* backend = [] {
        std::unique_ptr<platform::Backend> made = platform::CreateSdlBackend();
        if (!made) return static_cast<platform::Backend*>(nullptr);
        platform::WindowDesc desc;
        desc.width = 1280;
        desc.height = 720;
        if (!made->GetWindow().Open(desc)) return static_cast<platform::Backend*>(nullptr);
        return made.release();
    }();
    return backend;
}

class TextPixelTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SharedBackend();
        ASSERT_NE(backend, nullptr);
        platform::Install(backend);
        Config::ResetToBuiltIn();
        Config::screenWidth = 1280;
        Config::screenHeight = 720;
        Config::windowed = 1;
        RenderState::drawEnabled = 1;
        RenderState::deviceLost = 0;
        RenderState::effectFolder = std::string(TARVOXEN_DATA_DIR) + "/Shaders";
        ASSERT_EQ(InitDirect3D(), 0);
        ASSERT_EQ(InitScene(), 0);
        SetTextureDeviceHooks({CreateDeviceTexture, ReleaseDeviceTexture});
        textures = std::make_unique<TextureManager>();
        textures->dataFolder = TARVOXEN_DATA_DIR;
        textures->RegisterAll();
        textures->LoadPack();
        // The pages come through their group, as at start-up.
        textures->LoadGroup("FONTS");
        textures->LoadFile("hudelements.png");
        input = std::make_unique<InputManager>();
        input->players[0].deviceKind = DEVICE_KEYBOARD;
        links.input = input.get();
        links.keyCapSheet = textures->FindById(kKeyCapSheetId);
        renderer.dataFolder = TARVOXEN_DATA_DIR;
        renderer.textures = textures.get();
        renderer.links = &links;
        renderer.LoadFonts();
        renderer.BindFontTextures();
    }
    void TearDown() override {
        renderer.DeleteAll();
        input.reset();
        textures.reset();
        SetTextureDeviceHooks({});
        ReleaseSceneResources(true);
        platform::Install(nullptr);
    }

    // Compares with the golden picture: the GL rasteriser may differ in the
    // last bit of a blend, never by more than a few levels on a few pixels.
    void ExpectGolden(const std::string& name) {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(SnapshotTextItems(renderer, 0xFF5A4632, width, height, rgba));
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 720);
        const std::string path = kGoldenFolder + name + ".png";
        if (const char* update = std::getenv("TARVOXEN_UPDATE_GOLDENS");
            update && std::string(update) == "1") {
            std::filesystem::create_directories(kGoldenFolder);
            const std::vector<uint8_t> png = datagen::EncodePng(width, height, rgba.data());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            GTEST_SKIP() << "wrote " << path;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path << " is missing (TARVOXEN_UPDATE_GOLDENS=1 writes it)";
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        DecodedImage golden;
        std::string error;
        ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), golden, error)) << error;
        ASSERT_EQ(golden.width, width);
        ASSERT_EQ(golden.height, height);
        int differing = 0, worst = 0;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(rgba[i + c] - golden.pixels[i + c]));
            worst = std::max(worst, d);
            if (d > 8) ++differing;
        }
        EXPECT_LT(differing, width * height / 1000) << name << ": worst difference " << worst;
        // The picture is not empty: text covers a fair share of it.
        int lit = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] != 0x5A || rgba[i + 1] != 0x46 || rgba[i + 2] != 0x32) ++lit;
        EXPECT_GT(lit, 5000) << name;
    }

    void AddScene(int font, float r, float g, float b) {
        renderer.AddText(L"Outline and colour", 1, 1.2f, true, 0.7f, font);
        TextItem* gold = renderer.AddText(L"Centred in gold", 10, 2.6f, false, 0.8f, font);
        gold->colour[0] = 1.0f, gold->colour[1] = 0.82f, gold->colour[2] = 0.0f;
        TextItem* right = renderer.AddText(L"Right-aligned: #quoted#", 19, 4.0f, false, 0.6f, font);
        right->rightAligned = 1;
        renderer.LayoutItem(right);
        TextItem* wrapped = renderer.AddWrapped(
            L"A longer message wraps inside its box, centred line by line.*A star starts a new line.", 10,
            6.5f, false, 8, 0.6f, font);
        wrapped->colour[0] = r, wrapped->colour[1] = g, wrapped->colour[2] = b;
        renderer.AddText(L"Press @A to jump, @L to go left", 1, 9.6f, true, 0.7f, font);
        renderer.AddTime(3, 7, 45, 14, 9.6f, 0.7f, font, true);
    }

    platform::Backend* backend = nullptr;
    std::unique_ptr<TextureManager> textures;
    std::unique_ptr<InputManager> input;
    RendererTextLinks links;
    TextRenderer renderer;
};

TEST_F(TextPixelTest, MainFont) {
    AddScene(kFontMain, 0.6f, 0.9f, 1.0f);
    ExpectGolden("text_main");
}

TEST_F(TextPixelTest, KidFont) {
    AddScene(kFontKid, 0.0f, 0.0f, 0.0f);
    ExpectGolden("text_kid");
}

TEST_F(TextPixelTest, HudFont) {
    AddScene(kFontHud, 1.0f, 0.6f, 0.6f);
    ExpectGolden("text_hud");
}

}  // namespace
