// Every cell an effect draws from the two particle sheets is a painted cell
// the cell-use table knows: each preset (and the explosion) is started in a
// game, and the sheet and frame of every emitter it makes are looked up in
// the table and in the painted sheet. And no effect draws a cell of a sheet
// without an alpha channel (the explosion's fire on black) over the scene.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ParticleEmitter.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityExplosion.h"
#include "tests/game/GameFixture.h"
#include "tools/datagen/Art.h"
#include "tools/datagen/CellUses.h"

namespace {

using Cell = std::tuple<std::string, int, int, int>;  // file, cell width, cell height, frame

class EffectCellsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        game().particleSystem->Clear();
    }
    // The cells of the particle sheets the emitters made so far draw, with the
    // effect that made each; clears the system.
    void Collect(const std::string& effect) {
        ParticleSystem& system = *game().particleSystem;
        for (int i = 0; i < system.count; ++i) {
            const ParticleEmitter& e = *system.emitters[i];
            if (!e.texture) continue;
            const std::string file = e.texture->file;
            if (file.size() > 4 && file.compare(file.size() - 4, 4, ".jpg") == 0) {
                ++opaqueCells;
                if (!e.additive)
                    overTheScene.insert(effect + ": " + file + " cell " + std::to_string(e.frame));
            }
            if (file != "effects.png" && file != "effectsbig.png") continue;
            drawn[{file, e.texture->cellWidth, e.texture->cellHeight, e.frame}].insert(effect);
        }
        system.Clear();
    }
    void StartEveryEffect();
    std::map<Cell, std::set<std::string>> drawn;
    int opaqueCells = 0;                 // emitters drawing from a sheet without alpha
    std::set<std::string> overTheScene;  // those of them not drawn by adding their light
};

}  // namespace

void EffectCellsTest::StartEveryEffect() {
    Entity still(5, 5, 1, 1), big(5, 5, 1.5f, 1.5f);
    const std::vector<std::pair<const char*, std::function<void()>>> effects = {
        {"SpawnBloodDrops", [] { SpawnBloodDrops(2, 5, 5); }},
        {"SpawnBloodDrop", [] { SpawnBloodDrop(5, 5, 0.05f, 0.1f); }},
        {"AttachFireBurst", [&] { AttachFireBurst(&still); }},
        {"AttachSparkleTrail", [&] { AttachSparkleTrail(&still); }},
        {"SpawnImpactDust", [] { SpawnImpactDust(5, 5); }},
        {"SpawnLiquidSplash", [] { SpawnLiquidSplash(5, 5); }},
        {"SpawnSplashDroplets", [] { SpawnSplashDroplets(5, 5); }},
        {"SpawnTintedSplash", [] { SpawnTintedSplash(5, 5); }},
        {"SpawnTintedSplashDroplets", [] { SpawnTintedSplashDroplets(5, 5); }},
        {"AttachBubbleStream", [&] { AttachBubbleStream(5, 5, &still); }},
        {"SpawnBubblePuff", [] { SpawnBubblePuff(5, 5); }},
        {"SpawnRubbleCloud", [] { SpawnRubbleCloud(5); }},
        {"SpawnBossFaceoffEffect", [&] { SpawnBossFaceoffEffect(&still); }},
        {"SpawnFloorSparkle", [] { SpawnFloorSparkle(5, 5); }},
        {"SpawnFloorDrip", [] { SpawnFloorDrip(5, 5); }},
        {"SpawnFloorSteam", [] { SpawnFloorSteam(5, 5); }},
        {"SpawnBounceDust", [] { SpawnBounceDust(5, 5); }},
        {"SpawnColdBreath", [&] { SpawnColdBreath(&still); }},
        {"SpawnArrowTrail", [] { SpawnArrowTrail(5, 5); }},
        {"SpawnSmallPuff", [] { SpawnSmallPuff(5, 5); }},
        {"SpawnImpactPuff", [] { SpawnImpactPuff(5, 5); }},
        {"SpawnBossSlamDebris", [] { SpawnBossSlamDebris(5, 5); }},
        {"SpawnSpringPuff", [] { SpawnSpringPuff(5, 5); }},
        {"SpawnLandingPuff", [] { SpawnLandingPuff(5, 5); }},
        {"SpawnSinglePuff harmless", [] { SpawnSinglePuff(5, 5, false); }},
        {"SpawnSinglePuff hurting", [] { SpawnSinglePuff(5, 5, true); }},
        {"AttachFuseSparks", [&] { AttachFuseSparks(&still); }},
        {"AttachJetpackExhaust", [&] { AttachJetpackExhaust(&still); }},
        {"AttachVanishEffect", [&] { AttachVanishEffect(5, 5, &still); }},
        {"SpawnCrushDebris", [&] { SpawnCrushDebris(5, 5, &still); }},
        {"SpawnZapFlash", [] { SpawnZapFlash(5, 5); }},
        {"SpawnHomingFlash", [] { SpawnHomingFlash(5, 5); }},
        {"SpawnShatterBurst", [] { SpawnShatterBurst(5, 5); }},
        {"SpawnShardRing", [] { SpawnShardRing(5, 5); }},
        {"SpawnHitBurst", [&] { SpawnHitBurst(5, 5, &big); }},
        {"SpawnCrateDust", [&] { SpawnCrateDust(5, 5, &still); }},
        {"SpawnFlashAt", [] { SpawnFlashAt(5, 5); }},
        {"SpawnSacrificeEffect", [&] { SpawnSacrificeEffect(&still); }},
        {"SpawnMonsterSacrificeEffect", [&] { SpawnMonsterSacrificeEffect(&still); }},
        {"SpawnTeleportFlash", [&] { SpawnTeleportFlash(&still); }},
        {"AttachLiquidBubbles", [&] { AttachLiquidBubbles(&still, 0.5f, 3); }},
        {"AttachBurningFlames", [&] { AttachBurningFlames(&still); }},
        {"SpawnPortalAppearEffect", [&] { SpawnPortalAppearEffect(&still); }},
        {"SpawnSnowballBurst", [] { SpawnSnowballBurst(5, 5); }},
        {"SpawnSummonEffect", [] { SpawnSummonEffect(5, 5); }},
        {"SpawnBoneBurst", [] { SpawnBoneBurst(5, 5); }},
        {"SpawnBubbleAt", [] { SpawnBubbleAt(5, 5); }},
        {"SpawnSmallDust", [] { SpawnSmallDust(5, 5); }},
        {"SpawnIceShardRing", [] { SpawnIceShardRing(5, 5); }},
        {"AttachBossHitEffect", [&] { AttachBossHitEffect(&still); }},
        {"AttachFrostEffect", [&] { AttachFrostEffect(&still); }},
        {"AttachFrostTrail", [&] { AttachFrostTrail(&still); }},
        {"SpawnFrostPuff", [] { SpawnFrostPuff(5, 5); }},
        {"SpawnFrostSpecks", [] { SpawnFrostSpecks(5, 5); }},
        {"SpawnFireworkBurst", [] { SpawnFireworkBurst(5, 5); }},
        {"AttachForceFieldSparks", [&] { AttachForceFieldSparks(5, 5, &still); }},
        {"AttachDustTrail", [&] { AttachDustTrail(&still); }},
        {"SpawnDustSpecks", [] { SpawnDustSpecks(5, 5); }},
        {"SpawnGlints", [] { SpawnGlints(5, 5); }},
        {"SpawnFlyingGlint", [] { SpawnFlyingGlint(5, 5); }},
        {"SpawnItemThrowEffect", [] { SpawnItemThrowEffect(5, 5); }},
        {"SpawnMoneySparkle", [] { SpawnMoneySparkle(5, 5); }},
        {"SpawnHeartPuff", [] { SpawnHeartPuff(5, 5); }},
        {"AttachFlyCloud", [&] { AttachFlyCloud(&still); }},
        {"AttachPuffTrail", [&] { AttachPuffTrail(&still); }},
        {"AttachFlameEmitters", [&] { AttachFlameEmitters(&still); }},
        {"AttachRingEmitters", [&] { AttachRingEmitters(&still); }},
        {"AttachTikiFireEmitters", [&] { AttachTikiFireEmitters(&still); }},
        {"AttachTorchFlameEmitters", [&] { AttachTorchFlameEmitters(&still); }},
        {"AttachRopeFireEmitters", [&] { AttachRopeFireEmitters(&still); }},
        {"AttachGhostMist", [&] { AttachGhostMist(&still); }},
        {"AttachFinalPickupEmitters", [&] { AttachFinalPickupEmitters(&still); }},
        {"SpawnTitleTorchFire", [&] { SpawnTitleTorchFire(&still); }},
        {"SpawnVolcanoSceneEffect", [] { SpawnVolcanoSceneEffect(5, 5); }},
        {"SpawnMenuSparkles", [] { SpawnMenuSparkles(5, 5); }},
        {"SpawnIntroSand", [] { SpawnIntroSand(); }},
        {"SpawnConfetti", [] { SpawnConfetti(5, 5); }},
        {"SpawnAmbientClouds", [] { SpawnAmbientClouds(); }},
        {"SpawnAmbientMist", [] { SpawnAmbientMist(false); }},
        {"SpawnAmbientMotes", [] { SpawnAmbientMotes(5, 5); }},
        {"SpawnAmbientColumn", [] { SpawnAmbientColumn(5); }},
        {"CreateExplosion", [&] { CreateExplosion(game(), 5, 5, -1, 0); }},
    };
    for (const auto& [name, start] : effects) {
        start();
        Collect(name);
    }
}

TEST_F(EffectCellsTest, EveryCellAnEffectDrawsIsListedAndPainted) {
    StartEveryEffect();
    // The two sheets are found (a missing record would leave every emitter
    // without a texture and this test without cells).
    ASSERT_GT(drawn.size(), 40u);

    std::map<std::string, datagen::Canvas> painted;
    for (const datagen::TextureFile& f : datagen::TextureFiles()) {
        if (f.name != "effects.png" && f.name != "effectsbig.png") continue;
        datagen::Canvas canvas(f.width, f.height);
        datagen::PaintTexture(f, canvas);
        painted.emplace(f.name, std::move(canvas));
    }
    for (const auto& [cell, by] : drawn) {
        const auto& [file, w, h, frame] = cell;
        const std::string what = file + " cell " + std::to_string(frame) + " (drawn by " + *by.begin() + ")";
        EXPECT_NE(datagen::FindCellUse(file, w, h, frame), nullptr)
            << what << " is not in the cell-use table";
        const auto it = painted.find(file);
        ASSERT_NE(it, painted.end()) << file;
        const datagen::Canvas& c = it->second;
        const int columns = c.Width() / w;
        const int x0 = (frame % columns) * w, y0 = (frame / columns) * h;
        ASSERT_LE(y0 + h, c.Height()) << what << " is past the sheet";
        int covered = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                covered += c.Pixels()[(size_t(y) * c.Width() + x) * 4 + 3] >= 32;
        EXPECT_GE(covered, w * h / 64) << what << " is empty: " << covered << " pixels drawn";
    }
}

// The explosion sheet is fire painted on black with no alpha channel: a cell
// of it drawn over the scene is a dark square (the blast's smoke, cell 14, a
// dark square with a red glow round the blast). Every emitter on it adds its
// light instead.
TEST_F(EffectCellsTest, NoEffectDrawsASheetWithoutAlphaOverTheScene) {
    StartEveryEffect();
    EXPECT_GE(opaqueCells, 5)
        << "the blast, the thrown item's burst and the fire burst draw the explosion sheet";
    std::string listed;
    for (const std::string& one : overTheScene) listed += "\n  " + one;
    EXPECT_TRUE(overTheScene.empty()) << "drawn over the scene as squares:" << listed;
}
