// The menu screens as the game draws them on the OpenGL device (offscreen
// driver), each reached from a freshly built game through its own state
// handlers with scripted pad presses (the same drive as tarvtool ui) and drawn
// by the game's own frame, compared with tests/goldens/menu_<screen>.png. Set
// TARVOXEN_UPDATE_GOLDENS=1 to write the goldens anew after an intended change
// of a screen or of the art.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/KeptLayer.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "platform/headless/Headless.h"
#include "tests/support/GlScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/EndingDriver.h"
#include "tools/devtool/MenuScreens.h"

namespace {

class MenuScreenFrame : public testing_support::GlSceneTest {
protected:
    // A save of its own: what another test saved never changes these screens
    // (a folder per screen and program, as the screens run side by side under
    // CTest and other build trees may run the same screens at once).
    void Open(const std::string& name) {
        OpenScene("menu screens pixel test");
        if (HasFatalFailure()) return;
        saves = std::filesystem::temp_directory_path() /
                ("tarvoxen-menu-pixels-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saves);
        std::filesystem::create_directories(saves);
        SetSaveFolder(saves.string());
        scripted.input.PlugPad(0);
        drawn = std::make_unique<ending_drive::ScriptedInputBackend>(*backend, scripted.input);
        platform::Install(drawn.get());
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        gGame->language = 0;  // English, as if chosen at start-up
        gGame->LoadStrings();
        menu_screens::LoadStartUpTextures();
        gCamera->x = 10.0f;
        gCamera->y = 6.0f;
        SeedRandom(1);
    }
    void TearDown() override { Close(); }
    void Close() {
        platform::Install(backend.get());
        CloseScene();
        SetSaveFolder("Data");
        std::filesystem::remove_all(saves);
    }

    std::filesystem::path saves;
    platform::HeadlessBackend scripted;  // only its scripted input is used
    std::unique_ptr<ending_drive::ScriptedInputBackend> drawn;
};

class MenuScreensPixelTest : public MenuScreenFrame, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Open(GetParam()); }
};

TEST_P(MenuScreensPixelTest, TheScreenAsTheGameDrawsIt) {
    const std::string screen = GetParam();
    if (screen == "profile") {
        // A save of a few runs, which the title reads on start.
        SaveData played;
        played.SetDefaults();
        played.plays = 12;
        played.deaths = 11;
        played.wins = 1;
        played.averageScore = 23456;
        played.bestScore = 81250;
        played.bestTimeMs = 1234567;
        played.lastLevel = 7;
        played.lastScore = 15400;
        played.lastKilledBy = 1003;  // a bat
        for (int piece : {0, 3, 9, 15}) played.lastEquipment[piece] = 1;
        ASSERT_TRUE(WriteSaveBlock(played));
    }
    ASSERT_TRUE(menu_screens::DriveTo(screen, scripted.input)) << "the game did not reach " << screen;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(menu_screens::DrawFrame(width, height, rgba));
    testing_support::ExpectGolden("menu_" + screen,
                                  testing_support::CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720),
                                  1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreensPixelTest,
                         testing::Values("language", "title", "mainmenu", "mainmenu-opening", "options",
                                         "controls", "profile", "charselect", "charselect-left", "pause",
                                         "journal", "level-dialog", "level-hud", "tutorial-pages"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The pause and the journal leave the world as it is, so its composed picture
// is kept and copied back while nothing it depends on changes. Each case is
// played for a while with pad presses (the cursor moved, a section opened, the
// game paused and resumed), once with the world kept and once composed every
// frame: every frame agrees to the bit, and the kept frames draw less. In the
// level the player ducks after the resume while the camera stays where it is,
// so a play frame wrongly taken for a still one shows the player standing.
struct KeptWorldCase {
    const char* screen;
    struct Press {
        int frame;
        menu_screens::Pad button;
    };
    std::vector<Press> presses;
    int movesFrom = -1;  // from this frame on the world moves on the screen (-1: it stands still)
};

class KeptWorldPixelTest : public MenuScreenFrame, public testing::WithParamInterface<KeptWorldCase> {};

TEST_P(KeptWorldPixelTest, FramesAreTheFramesComposedAnew) {
    using menu_screens::Pad;
    const KeptWorldCase& c = GetParam();
    constexpr int kFrames = 30;
    std::vector<std::vector<uint8_t>> frames[2];
    int draws[2] = {};
    for (int kept = 0; kept < 2; ++kept) {
        if (kept) Close();
        Open(std::string("kept-world-") + c.screen + (kept ? "-kept" : "-drawn"));
        ASSERT_FALSE(HasFatalFailure());
        SetKeptWorld(kept == 1);
        ASSERT_TRUE(menu_screens::DriveTo(c.screen, scripted.input)) << c.screen;
        platform::PadState& pad = scripted.input.Pad(0);
        for (int f = 0; f < kFrames; ++f) {
            pad = platform::PadState{};
            for (const KeptWorldCase::Press& p : c.presses) {
                if (p.frame != f) continue;
                pad.dpadDown = p.button == Pad::Down;
                pad.a = p.button == Pad::A;
                pad.start = p.button == Pad::Start;
            }
            gGame->Step();
            RenderState::device->ClearDrawCalls();
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(menu_screens::DrawFrame(width, height, rgba));
            draws[kept] += RenderState::device->DrawCalls();
            frames[kept].push_back(std::move(rgba));
        }
    }
    SetKeptWorld(true);
    for (int f = 0; f < kFrames; ++f) {
        size_t differ = 0, first = 0;
        int most = 0;
        for (size_t i = 0; i < frames[0][f].size(); ++i) {
            const int d = std::abs(frames[0][f][i] - frames[1][f][i]);
            if (d && !differ) first = i;
            differ += d != 0;
            most = std::max(most, d);
        }
        EXPECT_EQ(differ, 0u) << c.screen << ": frame " << f << " differs where the world was kept (by up to "
                              << most << ", first at pixel " << first / 4 % 1280 << ", " << first / 4 / 1280
                              << ")";
    }
    // A case whose world moves shows it: some frame composed anew differs from the one before.
    if (c.movesFrom >= 0) {
        bool moved = false;
        for (int f = c.movesFrom + 1; f < kFrames && !moved; ++f) moved = frames[0][f] != frames[0][f - 1];
        EXPECT_TRUE(moved) << c.screen << ": nothing moved from frame " << c.movesFrom;
    }
    EXPECT_LT(draws[1], draws[0]) << c.screen << ": no frame copied the kept world";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, KeptWorldPixelTest,
    testing::Values(KeptWorldCase{"pause", {{4, menu_screens::Pad::Down}, {12, menu_screens::Pad::Down}}},
                    KeptWorldCase{"journal", {{4, menu_screens::Pad::Down}, {10, menu_screens::Pad::A}}},
                    KeptWorldCase{"level-hud",
                                  {{3, menu_screens::Pad::Start},
                                   {18, menu_screens::Pad::Start},
                                   {24, menu_screens::Pad::Down},
                                   {25, menu_screens::Pad::Down},
                                   {26, menu_screens::Pad::Down}},
                                  23}),
    [](const testing::TestParamInfo<KeptWorldCase>& info) {
        std::string name = info.param.screen;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// The title keeps its picture with the logo, and its hills, lit between
// frames. Played from before the hills rise into place until after (the
// torch's light flickering, the rings turning, the bats flying over), with
// the full-screen effects turned off and on and the device made anew on the way,
// once with the layers kept and once drawn one by one: every frame agrees
// within the rounding of lighting a layer at once, and most frames were lit
// out of the kept layers. A kept layer that went stale (hills frozen while
// they rise, a ring or a bat baked in, a target lost with the device) would
// leave frames apart by far more.
class KeptLayersPixelTest : public MenuScreenFrame {
protected:
    void SetUp() override { Open("kept-layers-title"); }
};

TEST_F(KeptLayersPixelTest, TheTitleFramesAreTheFramesDrawnOneByOne) {
    constexpr int kFrames = 64;
    std::vector<std::vector<uint8_t>> frames[2];
    int keptDraws[2] = {};
    for (int kept = 0; kept < 2; ++kept) {
        if (kept) {
            Close();
            Open("kept-layers-title-kept");
            ASSERT_FALSE(HasFatalFailure());
        }
        SetKeptLayers(kept == 1);
        Game& game = *gGame;
        UserInterface& ui = *game.userInterface;
        game.BuildIntroScene();
        ui.languageChoiceOpen = 0;
        game.confirmedLanguage = game.language;
        game.state = STATE_TITLE;
        game.subState = SUB_NORMAL;
        // Up to a little before the hills begin to rise.
        ASSERT_TRUE(menu_screens::StepUntil([&] { return ui.titleTicks >= 134; }, 600));
        const int before = KeptLayerDraws();
        for (int f = 0; f < kFrames; ++f) {
            // The full-screen effects turned off and on again, then the device
            // made anew as a changed display setting makes it.
            if (f == 20) ui.fullscreenEffects = 0;
            if (f == 30) ui.fullscreenEffects = 2;
            if (f == 40) ResetDevice();
            // Two steps to a frame: the hills rise over the frames drawn.
            game.Step();
            menu_screens::UndrawnFrame();
            game.Step();
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(menu_screens::DrawFrame(width, height, rgba));
            frames[kept].push_back(std::move(rgba));
        }
        keptDraws[kept] = KeptLayerDraws() - before;
        EXPECT_EQ(ui.titleReveal, 0.0f) << "the hills are still rising";
    }
    SetKeptLayers(true);
    for (int f = 0; f < kFrames; ++f) {
        size_t off = 0;
        int most = 0;
        for (size_t i = 0; i < frames[0][f].size(); ++i) {
            const int d = std::abs(frames[0][f][i] - frames[1][f][i]);
            off += d > 2;
            most = std::max(most, d);
        }
        EXPECT_EQ(off, 0u) << "frame " << f << ": kept layers differ by up to " << most;
    }
    EXPECT_EQ(keptDraws[0], 0);
    EXPECT_GT(keptDraws[1], kFrames) << "the layers were seldom kept";
}

// The main menu keeps its scene's runs of still props (the door and its
// rocks under the arch, the statues, the cave sides) lit between frames, and
// draws the turning rings and drifting curtains of dust between them. Played
// from the menu's arrival for a while, the cursor moved down twice (a spear
// thrusts and draws back through a kept run), into the play menu and back
// (its sign and chains drop through the same run) with the device made anew
// on the way, once kept and once drawn prop by prop: every frame agrees
// within the rounding of laying a run over the scene at once (three levels),
// and most frames lit every run out of its target. A run gone stale (a spear
// baked in, a ring or a curtain drawn into a run, a target lost with the
// device) would leave frames apart by far more.
class KeptSceneRunsPixelTest : public MenuScreenFrame {
protected:
    void SetUp() override { Open("kept-runs-mainmenu"); }
};

TEST_F(KeptSceneRunsPixelTest, TheMainMenuFramesAreTheFramesDrawnPropByProp) {
    constexpr int kFrames = 90;
    std::vector<std::vector<uint8_t>> frames[2];
    int keptDraws[2] = {};
    for (int kept = 0; kept < 2; ++kept) {
        if (kept) {
            Close();
            Open("kept-runs-mainmenu-kept");
            ASSERT_FALSE(HasFatalFailure());
        }
        SetKeptLayers(kept == 1);
        ASSERT_TRUE(menu_screens::DriveTo("mainmenu", scripted.input));
        const int before = KeptLayerDraws();
        platform::PadState& pad = scripted.input.Pad(0);
        for (int f = 0; f < kFrames; ++f) {
            pad = platform::PadState{};
            pad.dpadDown = f == 6 || f == 14;
            pad.dpadUp = f == 22 || f == 26;
            pad.a = f == 34;
            pad.b = f == 62;
            if (f == 50) ResetDevice();
            gGame->Step();
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(menu_screens::DrawFrame(width, height, rgba));
            frames[kept].push_back(std::move(rgba));
        }
        keptDraws[kept] = KeptLayerDraws() - before;
        ASSERT_EQ(gGame->state, STATE_MAINMENU);
    }
    SetKeptLayers(true);
    for (int f = 0; f < kFrames; ++f) {
        size_t off = 0;
        int most = 0;
        for (size_t i = 0; i < frames[0][f].size(); ++i) {
            const int d = std::abs(frames[0][f][i] - frames[1][f][i]);
            off += d > 3;
            most = std::max(most, d);
        }
        EXPECT_EQ(off, 0u) << "frame " << f << ": kept runs differ by up to " << most;
    }
    EXPECT_EQ(keptDraws[0], 0);
    EXPECT_GT(keptDraws[1], kFrames * 3 / 2) << "the runs were seldom kept";
}

// Each of the four players' hearts in the first level's HUD wears its
// character's colours (players 1 to 4 play characters 0 to 3): the middle of
// each heart's left lobe, beside the number, differs from panel to panel.
class HudHeartsPixelTest : public MenuScreenFrame {
protected:
    void SetUp() override { Open("hud-hearts"); }
};

TEST_F(HudHeartsPixelTest, EveryCharacterHasHeartsOfItsOwnColours) {
    ASSERT_TRUE(menu_screens::DriveTo("level-hud", scripted.input));
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(menu_screens::DrawFrame(width, height, rgba));
    constexpr float kPixelsPerTile = 64.0f;
    std::vector<std::array<int, 3>> hearts;
    for (int i = 0; i < 4; ++i) {
        // The heart's centre is (4.4 i + 1.87, 1.25); its left lobe 0.35 left and 0.14 up.
        const int cx = static_cast<int>((4.4f * static_cast<float>(i) + 1.87f - 0.35f) * kPixelsPerTile);
        const int cy = static_cast<int>((1.25f - 0.14f) * kPixelsPerTile);
        const std::vector<uint8_t> box =
            testing_support::CropTarget(RenderState::altSceneTarget, cx - 2, cy - 2, 5, 5);
        std::array<int, 3> sum{};
        for (size_t p = 0; p < box.size(); p += 4)
            for (int c = 0; c < 3; ++c) sum[c] += box[p + c];
        for (int& c : sum) c /= 25;
        hearts.push_back(sum);
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            int distance = 0;
            for (int c = 0; c < 3; ++c) distance += std::abs(hearts[a][c] - hearts[b][c]);
            EXPECT_GT(distance, 60) << "the hearts of players " << a + 1 << " and " << b + 1 << " look alike";
        }
}

}  // namespace
// The full-screen effects setting changes how the ambient particles are drawn
// (over the scene, through the light map, or not at all), never whether the
// world is seen: at every setting the frame is the frame drawn at high but for
// the particles' own pixels.
class EffectsSettingPixelTest : public MenuScreenFrame, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override { Open(GetParam()); }
    std::vector<uint8_t> FrameAt(int effects) {
        gGame->userInterface->fullscreenEffects = effects;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(menu_screens::DrawFrame(width, height, rgba));
        return testing_support::CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720);
    }
};

TEST_P(EffectsSettingPixelTest, EverySettingShowsTheScene) {
    ASSERT_TRUE(menu_screens::DriveTo(GetParam(), scripted.input));
    const std::vector<uint8_t> high = FrameAt(2);
    for (int effects : {1, 0}) {
        const std::vector<uint8_t> frame = FrameAt(effects);
        ASSERT_EQ(frame.size(), high.size());
        size_t far = 0;
        for (size_t i = 0; i < frame.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                if (std::abs(int(frame[i + c]) - int(high[i + c])) > 40) {
                    ++far;
                    break;
                }
        EXPECT_LT(far, frame.size() / 4 / 10)
            << "effects " << effects << ": " << far << " pixels far from high";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, EffectsSettingPixelTest, testing::Values("title", "mainmenu", "level-hud"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
