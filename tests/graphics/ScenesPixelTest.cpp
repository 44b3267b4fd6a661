// The fixed scenes, the game over and the ending's tableaux as the game draws
// them on the OpenGL device (offscreen driver), each reached through the
// game's own states (the same drives as tarvtool scene and tarvtool ending)
// and compared with tests/goldens/scene_<name>.png. Set
// TARVOXEN_UPDATE_GOLDENS=1 to write the goldens anew after an intended change
// of a scene, a screen or the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "creatures/EntityPlayer.h"
#include "engine/DeviceResources.h"
#include "engine/EntityQuads.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/DeathCause.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/SaveFile.h"
#include "game/WorldRender.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/PropTypes.h"
#include "platform/headless/Headless.h"
#include "tests/support/DrivenScene.h"
#include "tests/support/Golden.h"
#include "tools/devtool/EndingDriver.h"
#include "tools/devtool/SceneDriver.h"

namespace {

// How a picture is reached, from a game past its start-up load with one
// joined player.
struct SceneCase {
    const char* name;
    std::function<bool(Game&, ending_drive::Driver&)> reach;
    float ambient =
        -1.0f;  // at or above 0: the frame is lit evenly by this much, to show a dark level's terrain
};

bool Settled(Game& g, ending_drive::Driver& drive, int32_t state, int after) {
    if (!drive.StepUntil([&] { return g.state == state && g.irisRadius >= kIrisOpen; }, 6000)) return false;
    for (int i = 0; i < after; ++i) drive.Step();
    return g.state == state;
}

bool EndingScene(Game& g, ending_drive::Driver& drive, int32_t state, int after) {
    drive.TakeTheLastExit(16, 12345);
    return Settled(g, drive, state, after);
}

// A fixed scene entered as the game enters it, then stepped with its frame's
// eases until `done`.
bool FixedScene(Game& g, void (*enter)(Game&, const scene_drive::SceneOptions&),
                const scene_drive::SceneOptions& options, const std::function<bool()>& done) {
    enter(g, options);
    scene_drive::StepScene(g, done, 900);
    return done();
}

const SceneCase kSceneCases[] = {
    // The desert walk before the title, its first two lines shown.
    {"intro",
     [](Game& g, ending_drive::Driver&) {
         return FixedScene(g, scene_drive::EnterIntro, {},
                           [&] { return g.userInterface->introTicks >= 330; });
     }},
    // The camp on a first visit, once the player has slid down the rope.
    {"camp",
     [](Game& g, ending_drive::Driver&) {
         return FixedScene(g, scene_drive::EnterCamp, {}, [&] {
             const EntityPlayer* p = g.players[0];
             return g.state == STATE_LOBBY && p && p->controllable && p->onGround && g.campIntroTimer > 420;
         });
     }},
    // The room after level 2 with its tally of loot and kills counted out.
    {"tunnel_tally",
     [](Game& g, ending_drive::Driver&) {
         scene_drive::SceneOptions options;
         options.level = 2;
         options.loot = 3;
         options.kills = 2;
         int steps = 0;
         return FixedScene(g, scene_drive::EnterTunnel, options, [&] { return ++steps > 400; });
     }},
    {"gameover",
     [](Game& g, ending_drive::Driver& drive) {
         drive.pressOnGameOver = false;
         drive.StartRunToDie(1);
         if (!drive.StepUntil([&] { return g.state == STATE_PLAYING && g.irisRadius >= kIrisOpen; }, 600))
             return false;
         // A snake at the player's feet on its last heart: the screen names it.
         EntityPlayer* hero = g.players[0];
         if (!hero || !drive.StepUntil([&] { return hero->controllable && hero->onGround; }, 600))
             return false;
         hero->hitPoints = 1;
         hero->record->health = 1;
         hero->blinkTimer = 0;
         if (!g.CreateEntity(hero->x, hero->y, TYPE_SNAKE, true)) return false;
         return drive.StepUntil(
                    [&] {
                        return g.state == STATE_GAMEOVER && g.subState == SUB_NORMAL &&
                               g.userInterface->fadeOverlay->alpha <= 0.0f;
                    },
                    3000) &&
                g.deathCause == CAUSE_SNAKE;
     }},
    {"ending_inside",
     [](Game& g, ending_drive::Driver& d) { return EndingScene(g, d, STATE_ENDING_INSIDE, 60); }},
    // The inside ending once its walk has reached the treasure: the carved
    // frieze over the urn and the chest, whose pictures the loader brings in.
    {"ending_inside_treasure",
     [](Game& g, ending_drive::Driver& d) { return EndingScene(g, d, STATE_ENDING_INSIDE, 440); }},
    {"ending_volcano",
     [](Game& g, ending_drive::Driver& d) { return EndingScene(g, d, STATE_ENDING_VOLCANO, 60); }},
    {"ending_outside",
     [](Game& g, ending_drive::Driver& d) { return EndingScene(g, d, STATE_ENDING_OUTSIDE, 120); }},
    // King Yama's arena on level 20 as the loader builds it, after his
    // introduction, with the player standing in the arena below him: the head
    // in the wall, both hands resting on their floor line. Hell is lit by its
    // lights only; the frame is lit evenly to show the arena.
    {"yama_arena",
     [](Game& g, ending_drive::Driver& drive) {
         drive.StartRunToDie(1);
         g.levelNumber = 19;
         if (!drive.StepUntil([&] { return g.state == STATE_PLAYING && g.levelNumber == 20; }, 600))
             return false;
         const EntityActive* hand = nullptr;
         const EntityActive* head = nullptr;
         for (int32_t i = 0; i < g.entityList->count; ++i) {
             const Entity* e = g.entityList->entities[i];
             if (e && e->type == TYPE_KINGYAMA_HAND) hand = static_cast<const EntityActive*>(e);
             if (e && e->type == TYPE_KINGYAMA) head = static_cast<const EntityActive*>(e);
         }
         if (!hand || !head) return false;
         const float x = head->x, y = hand->y - 2.0f;
         auto hold = [&] {
             if (EntityPlayer* p = g.players[0]) {
                 p->x = x;
                 p->y = y;
                 p->velocityX = p->velocityY = 0.0f;
                 p->vulnerable = 0;
             }
         };
         if (!drive.StepUntil(
                 [&] {
                     hold();
                     return hand->aiState == 0 && g.subState == SUB_NORMAL;
                 },
                 1000))
             return false;
         for (int i = 0; i < 90; ++i) {
             hold();
             drive.Step();
         }
         return g.players[0] != nullptr;
     },
     0.55f},
};

class ScenesPixelTest : public testing_support::DrivenSceneTest,
                        public testing::WithParamInterface<SceneCase> {
protected:
    void SetUp() override {
        OpenDriven("scenes pixel test", "tarvoxen-scenes-pixels");
        if (HasFatalFailure()) return;
        gGame->fixedBuildSeed = 1;
    }
    void TearDown() override { CloseDriven(); }
};

TEST_P(ScenesPixelTest, TheSceneAsTheGameDrawsIt) {
    const SceneCase& scene = GetParam();
    ASSERT_TRUE(scene.reach(*gGame, *drive)) << "the game did not reach " << scene.name;
    // A run started here never passed the intro, whose own fade leaves the
    // frame's fade clear.
    if (gGame->state != STATE_INTRO) gGame->screenFade = 0.0f;
    if (scene.ambient >= 0.0f)
        for (float& c : gGame->ambientLight) c = scene.ambient;
    gGame->RebuildRenderBatches();
    BuildVisibleList();
    BuildLayerLists();
    RenderScene();
    ExpectSceneGolden(std::string("scene_") + scene.name);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenesPixelTest, testing::ValuesIn(kSceneCases),
                         [](const testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.name);
                         });

// The game over's book lays its backdrop over the whole frame, so the world
// stepping under it is left out of the frames. Played for a while from where
// the screen settles, once with the world drawn under the book and once left
// out, the scene target made magenta before every frame: every frame agrees
// to the bit (no pixel of the world, nor of the magenta, shows past the
// book), and the frames that left the world out drew less. For a few frames
// the backdrop is faded, then hidden, so that the world shows through: those
// must draw it.
class HiddenWorldPixelTest : public testing_support::DrivenSceneTest {
protected:
    void TearDown() override {
        SetHiddenWorld(true);
        CloseDriven();
    }
};

TEST_F(HiddenWorldPixelTest, TheGameOverFramesAreTheFramesDrawnOverTheWorld) {
    const SceneCase* gameOver = nullptr;
    for (const SceneCase& c : kSceneCases)
        if (std::string(c.name) == "gameover") gameOver = &c;
    ASSERT_NE(gameOver, nullptr);
    constexpr int kFrames = 40;
    std::vector<std::vector<uint8_t>> frames[2];
    int draws[2] = {};
    for (int hidden = 0; hidden < 2; ++hidden) {
        if (hidden) CloseDriven();
        OpenDriven("hidden world pixel test",
                   hidden ? "tarvoxen-hidden-world-out" : "tarvoxen-hidden-world-drawn");
        ASSERT_FALSE(HasFatalFailure());
        gGame->fixedBuildSeed = 1;
        SetHiddenWorld(hidden == 1);
        ASSERT_TRUE(gameOver->reach(*gGame, *drive)) << "the game did not reach the game over";
        gGame->screenFade = 0.0f;
        gGame->RebuildRenderBatches();
        EntityBackground* backdrop = nullptr;
        UserInterface& ui = *gGame->userInterface;
        for (int i = 0; i < ui.propCount; ++i) {
            auto* prop = static_cast<EntityBackground*>(ui.props[i]);
            if (prop && prop->type == PROP_JOURNAL_COVER && prop->layer == LAYER_BOOK && prop->slot == 1)
                backdrop = prop;
        }
        ASSERT_NE(backdrop, nullptr);
        for (int f = 0; f < kFrames; ++f) {
            backdrop->alpha = f >= 10 && f < 16 ? 0.6f : 1.0f;
            backdrop->hidden = f >= 20 && f < 26 ? 1 : 0;
            gGame->Step();
            RenderState::device->SetRenderTarget(RenderState::altSceneTarget);
            RenderState::device->Clear(0xffff00ffu);
            RenderState::device->ClearDrawCalls();
            DrawGameFrame();
            draws[hidden] += RenderState::device->DrawCalls();
            frames[hidden].push_back(
                testing_support::CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720));
        }
        ASSERT_EQ(gGame->state, STATE_GAMEOVER);
    }
    for (int f = 0; f < kFrames; ++f) {
        size_t differ = 0, first = 0;
        int most = 0;
        for (size_t i = 0; i < frames[0][f].size(); ++i) {
            const int d = std::abs(frames[0][f][i] - frames[1][f][i]);
            if (d && !differ) first = i;
            differ += d != 0;
            most = std::max(most, d);
        }
        EXPECT_EQ(differ, 0u) << "frame " << f << " differs where the world was left out (by up to " << most
                              << ", first at pixel " << first / 4 % 1280 << ", " << first / 4 / 1280 << ")";
    }
    EXPECT_NE(frames[0][12], frames[0][8]) << "the faded backdrop shows nothing of the world";
    EXPECT_NE(frames[0][22], frames[0][8]) << "the hidden backdrop shows nothing of the world";
    EXPECT_LT(draws[1], draws[0]) << "no frame left the world out";
}

// The tally's frame boxes lay their tiles in one draw each. Played from the
// entry into the room between levels while the panel slides in and the loot
// is counted out, once with each box's tiles drawn together and once one by
// one: every frame agrees within three levels (the tiles' corners are the
// very values the quad's matrix gives, their texture coordinates the
// rectangle's own where the shader mixed them, which while the panel slides
// between pixels rounds a few filtered texels apart), and the frames drawn
// together took fewer draws.
class SpriteRunsPixelTest : public testing_support::DrivenSceneTest {
protected:
    void TearDown() override {
        SetSpriteRuns(true);
        CloseDriven();
    }
};

TEST_F(SpriteRunsPixelTest, TheTallyFramesAreTheFramesOfTilesDrawnOneByOne) {
    constexpr int kFrames = 60;
    std::vector<std::vector<uint8_t>> frames[2];
    int draws[2] = {};
    for (int together = 0; together < 2; ++together) {
        if (together) CloseDriven();
        OpenDriven("sprite runs pixel test",
                   together ? "tarvoxen-sprite-runs-together" : "tarvoxen-sprite-runs-alone");
        ASSERT_FALSE(HasFatalFailure());
        gGame->fixedBuildSeed = 1;
        SetSpriteRuns(together == 1);
        scene_drive::SceneOptions options;
        options.level = 2;
        options.loot = 3;
        options.kills = 2;
        scene_drive::EnterTunnel(*gGame, options);
        gGame->screenFade = 0.0f;
        // The entry's first frame is not the same from one game to the next.
        gGame->Step();
        DrawGameFrame();
        for (int f = 0; f < kFrames; ++f) {
            // Two steps to a frame: the panel slides and the loot is counted.
            gGame->Step();
            gGame->Step();
            RenderState::device->ClearDrawCalls();
            DrawGameFrame();
            draws[together] += RenderState::device->DrawCalls();
            frames[together].push_back(
                testing_support::CropTarget(RenderState::altSceneTarget, 0, 0, 1280, 720));
        }
        ASSERT_EQ(gGame->state, STATE_TUNNEL);
    }
    for (int f = 0; f < kFrames; ++f) {
        size_t off = 0;
        int most = 0;
        for (size_t i = 0; i < frames[0][f].size(); ++i) {
            const int d = std::abs(frames[0][f][i] - frames[1][f][i]);
            off += d > 3;
            most = std::max(most, d);
        }
        EXPECT_EQ(off, 0u) << "frame " << f << ": the tiles drawn together differ by up to " << most;
    }
    EXPECT_NE(frames[0][0], frames[0][kFrames - 1]) << "the tally never moved";
    EXPECT_GT(draws[0] - draws[1], 100 * kFrames) << "the boxes' tiles were not drawn together";
}

}  // namespace
