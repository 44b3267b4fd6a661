// A particle's quad is cut down to the part of its cell about the texels that
// are not clear (and, under the alpha test, about those whose fragments it
// keeps). Each case starts effects on the OpenGL device, lets them play and
// draws them twice over the same picture, whole and cut down: the two targets
// must agree (to a level of rounding on a few pixels, as a cut quad
// interpolates its texture coordinates anew: two where many additive
// particles overlap), and the cut quads must cover
// fewer pixels. A part cut too small shows here as a particle's soft edge or
// faint tail gone.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/DeviceResources.h"
#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/Entity.h"
#include "game/Game.h"
#include "tests/support/GlScene.h"

namespace {

constexpr float kX = 20.0f, kY = 82.0f;  // where the level-wide ambience is centred

struct TrimCase {
    const char* name;
    std::function<void(Entity* holder)> start;
    int steps;  // played before the frame
};

const TrimCase kTrimCases[] = {
    {"mist", [](Entity*) { SpawnAmbientMist(true); }, 200},
    {"clouds", [](Entity*) { SpawnAmbientClouds(); }, 200},
    {"motes", [](Entity*) { SpawnAmbientMotes(kX, kY); }, 200},
    {"column", [](Entity*) { SpawnAmbientColumn(kX); }, 400},
    {"volcano", [](Entity*) { SpawnVolcanoSceneEffect(kX, kY - 3); }, 200},
    {"torch_fire", [](Entity* e) { SpawnTitleTorchFire(e); }, 120},
    {"confetti", [](Entity*) { SpawnConfetti(kX, kY + 4); }, 90},
};

class ParticleTrimPixelTest : public testing_support::GlSceneTest,
                              public testing::WithParamInterface<TrimCase> {
protected:
    void SetUp() override {
        OpenScene("particle trim pixel test");
        if (HasFatalFailure()) return;
        gGame->textureManager->dataFolder = TARVOXEN_DATA_DIR;
        gGame->textureManager->LoadPack();
        gGame->InitScene();
        for (const char* file : {"items.png", "explosion.jpg", "effects.png", "effectsbig.png"})
            gGame->textureManager->LoadFile(file);
    }
    void TearDown() override {
        SetParticleTrimming(true);
        if (gGame && gGame->particleSystem) gGame->particleSystem->Clear();
        delete holder;
        holder = nullptr;
        CloseScene();
    }

    // Every emitter drawn in its pass over a grey picture with a gradient, as
    // the world's particle passes draw them; the scene target's pixels after.
    std::vector<uint8_t> Frame(bool trimmed, double& area) {
        SetParticleTrimming(trimmed);
        const ParticleSystem& system = *gGame->particleSystem;
        area = 0;
        std::vector<ParticleVertex> v(kMaxDrawnParticles * 6);
        for (int i = 0; i < system.count; ++i) {
            const int quads = system.emitters[i]->BuildVertices(kX, kY, v.data(), kMaxDrawnParticles);
            for (int q = 0; q < quads; ++q)
                area += std::fabs((v[q * 6 + 5].x - v[q * 6].x) * (v[q * 6 + 5].y - v[q * 6].y));
        }
        BeginFrame();
        SetSceneTarget(0, 1);
        RenderState::device->Clear(0xff405060u);
        for (int pass : {kPassParticles, kPassAdditiveParticles}) {
            BeginEffectPass(pass);
            for (int i = 0; i < system.count; ++i) {
                const ParticleEmitter& e = *system.emitters[i];
                if ((e.additive != 0) == (pass == kPassAdditiveParticles)) e.Draw(kX, kY);
            }
            EndEffectPass();
        }
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(RenderState::device->ReadPixels(RenderState::sceneTarget, width, height, rgba));
        EndFrame();
        return rgba;
    }

    Entity* holder = nullptr;
};

TEST_P(ParticleTrimPixelTest, CutQuadsDrawTheWholeQuads) {
    const TrimCase& c = GetParam();
    gCamera->x = kX, gCamera->y = kY;
    SeedRandom(7);
    ParticleSystem& system = *gGame->particleSystem;
    system.Clear();
    holder = new Entity(kX, kY, 1, 1);
    c.start(holder);
    ASSERT_GT(system.count, 0) << c.name << " started no emitter";
    for (int s = 0; s < c.steps; ++s) system.Update(kX, kY);

    double wholeArea = 0, trimmedArea = 0;
    const std::vector<uint8_t> whole = Frame(false, wholeArea);
    const std::vector<uint8_t> trimmed = Frame(true, trimmedArea);
    ASSERT_EQ(whole.size(), trimmed.size());
    ASSERT_FALSE(whole.empty());
    int changed = 0, rounded = 0, worst = 0, firstAt = -1;
    for (size_t i = 0; i < whole.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(whole[i + k] - trimmed[i + k]));
        if (d > 2 && firstAt < 0) firstAt = static_cast<int>(i / 4);
        changed += d > 2;
        rounded += d > 0;
        worst = std::max(worst, d);
    }
    EXPECT_EQ(changed, 0) << c.name << ": " << changed << " pixels, worst by " << worst
                          << ", first at column " << firstAt % kFrameWidth << " row "
                          << firstAt / kFrameWidth;
    EXPECT_LE(rounded, kFrameWidth * kFrameHeight / 1000) << c.name;
    // Something was drawn, and the cut quads reach less of it.
    int shown = 0;
    for (size_t i = 0; i < whole.size(); i += 4) shown += whole[i] != 0x40 || whole[i + 1] != 0x50;
    EXPECT_GT(shown, 0) << c.name << " drew nothing";
    EXPECT_LT(trimmedArea, wholeArea) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Effects, ParticleTrimPixelTest, testing::ValuesIn(kTrimCases),
                         [](const testing::TestParamInfo<TrimCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
