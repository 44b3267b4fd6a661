// Every named visual effect of the game: free functions that build one to six
// particle emitters with fixed settings, place them at a point or on an entity
// and hand them to Game::particleSystem. Called by gameplay, the scenes, the
// interface, the entity factory (the Attach...Emitters for the entity it has
// just made) and level generation (the ambient grid and row). A few also make
// an entity through the factory or play a sound. The particles draw from the
// one shared generator, so the order of calls matters during generation.
#pragma once

#include <cstdint>

class Entity;
class ParticleEmitter;

// Blood and pick-ups (these make entities).
void SpawnBloodDrops(int count, float x, float y);
void SpawnBloodDrop(float x, float y, float vx, float vy);
void SpawnPickupPopup(float x, float y);
void SpawnPickupPopupFor(Entity* item, float y);

// Small bursts and trails.
void AttachFireBurst(Entity* entity);
void AttachSparkleTrail(Entity* entity);
void SpawnImpactDust(float x, float y);
void SpawnLiquidSplash(float x, float y);
void SpawnSplashDroplets(float x, float y);
void SpawnTintedSplash(float x, float y);
void SpawnTintedSplashDroplets(float x, float y);
void AttachBubbleStream(float x, float y, Entity* entity);
void SpawnBubblePuff(float x, float y);
void SpawnRubbleCloud(float x);
void SpawnBossFaceoffEffect(Entity* entity);
void SpawnFloorSparkle(float x, float y);
void SpawnFloorDrip(float x, float y);
void SpawnFloorSteam(float x, float y);
void SpawnBounceDust(float x, float y);
void SpawnColdBreath(Entity* entity);
void SpawnArrowTrail(float x, float y);
void SpawnSmallPuff(float x, float y);
void SpawnImpactPuff(float x, float y);
void SpawnBossSlamDebris(float x, float y);
void SpawnSpringPuff(float x, float y);
void SpawnLandingPuff(float x, float y);
void SpawnSinglePuff(float x, float y, bool flag);
void AttachFuseSparks(Entity* entity);
void AttachJetpackExhaust(Entity* entity);
void AttachVanishEffect(float x, float y, Entity* entity);
void SpawnCrushDebris(float x, float y, Entity* entity);
void SpawnZapFlash(float x, float y);
void SpawnHomingFlash(float x, float y);
void SpawnShatterShard(float x, float y);
void SpawnShatterBurst(float x, float y);
void SpawnShardRing(float x, float y);
void SpawnHitBurst(float x, float y, Entity* target);
void SpawnCrateDust(float x, float y, Entity* entity);
void SpawnFlashAt(float x, float y);
void SpawnSacrificeEffect(Entity* entity);
void SpawnMonsterSacrificeEffect(Entity* monster);
void SpawnTeleportFlash(Entity* entity);
void AttachLiquidBubbles(Entity* entity, float radius, int count);
void AttachBurningFlames(Entity* entity);
void SpawnPortalAppearEffect(Entity* entity);
void SpawnSnowballBurst(float x, float y);
void SpawnSummonEffect(float x, float y);
void SpawnBoneBurst(float x, float y);
void SpawnBubbleAt(float x, float y);
void SpawnSmallDust(float x, float y);
void SpawnIceShardRing(float x, float y);
void AttachBossHitEffect(Entity* entity);
void AttachFrostEffect(Entity* entity);
void AttachFrostTrail(Entity* entity);
void SpawnFrostPuff(float x, float y);
void SpawnFrostSpecks(float x, float y);
void SpawnFireworkBurst(float x, float y);
void AttachForceFieldSparks(float x, float y, Entity* entity);
void AttachDustTrail(Entity* entity);
void SpawnDustSpecks(float x, float y);
void SpawnGlints(float x, float y);
void SpawnFlyingGlint(float x, float y);
void SpawnItemThrowEffect(float x, float y);

// Screen-space effects of the interface (x, y in screen units).
void SpawnMoneySparkle(float x, float y);
void SpawnHeartPuff(float x, float y);

// For the entity factory: lasting effects of the entity just made.
void AttachFlyCloud(Entity* entity);
void AttachPuffTrail(Entity* entity);
void AttachFlameEmitters(Entity* entity);
void AttachRingEmitters(Entity* entity);
void AttachTikiFireEmitters(Entity* entity);
void AttachTorchFlameEmitters(Entity* entity);
void AttachRopeFireEmitters(Entity* entity);
void AttachGhostMist(Entity* entity);
void AttachFinalPickupEmitters(Entity* entity);

// Scenes.
void SpawnTitleTorchFire(Entity* entity);
void SpawnVolcanoSceneEffect(float x, float y);
// The character-select sparkles: the caller changes the frame and stops it.
ParticleEmitter* SpawnMenuSparkles(float x, float y);
void SpawnIntroSand();
void SpawnConfetti(float x, float y);

// Level-wide ambience.
void SpawnAmbientClouds();
void SpawnAmbientMist(bool prewarm);
void SpawnAmbientMotes(float x, float y);
void SpawnAmbientColumn(float x);
void SpawnLevelAmbientGrid();
void SpawnLevelAmbientRow();
