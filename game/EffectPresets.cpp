// The effects of play: bursts, dust, splashes, trails and the lasting effects
// the entity factory attaches. The scene and ambience presets are in
// EffectPresetsScene.cpp.
#include "game/EffectPresets.h"

#include "engine/Camera.h"
#include "engine/EffectBuilder.h"
#include "engine/ParticleEmitter.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/Entity.h"
#include "game/EntityActive.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"

using effects::Fx;
using effects::kSheetBigEffects;
using effects::kSheetEffects;
using effects::kSheetExplosion;
using effects::kSheetItems;

namespace {

// SpawnHitBurst compares width and height with this separately and strictly: a target 1.0 wide and
// 1.5 high is big, while one of exactly 1.3 by 1.3 is not.
constexpr float kBigTarget = 1.3f;
// Added to the y a caller passes to get a popup's homeY: y = 10 gives 11.15.
constexpr float kPopupRise = 1.15f;

// Does nothing without a game or a sound system, so the presets call it unguarded and still go on
// to build their particles when there is no sound.
void PlayAt(const char* name, float x, float y) {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAt(name, x, y);
}

// Holds settings but no position: both blood spawners finish it with On for the drop they made.
// Just the frame varies, 0 for the random drops and 60 for the one with a given velocity.
Fx BloodTrail(int32_t frame) {
    return Fx(kSheetEffects, frame)
        .Max(20)
        .Rate(1)
        .Life(100)
        .Size(0.25f, -0.02f)
        .Gravity(-0.0005f)
        .Opacity(0.5f);
}

// Gives null when there is no game, when creation fails or when the new entity is not an item; the
// kind test is what makes the cast to EntityItem valid. Both popup spawners have to check the
// result before they write to it.
EntityItem* MakePopup(float x, float y) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, TYPE_PICKUP_POPUP, true);
    if (!e || e->kind != KIND_ITEM) return nullptr;
    return static_cast<EntityItem*>(e);
}

// The four emitters of the sacrifice effects, shared between the two.
Fx SacrificeGlow() {
    // Takes no size, unlike the other three: the entity and the monster sacrifice use this layer
    // unchanged, so an edit here shows in both.
    return Fx(kSheetEffects, 33)
        .Max(10)
        .Rate(1)
        .Life(40)
        .Size(2, 0.04f)
        .Radius(0.5f)
        .Gravity(0.002f)
        .Opacity(0.3f)
        .FadeOut()
        .Spin(0.02f)
        .Late();
}
// The parameter is the starting size, 0.4 for SpawnSacrificeEffect and 0.3 for the monster
// version. The shrink of 0.02 is fixed, so it weighs more on the smaller flecks.
Fx SacrificeFlecks(float size) {
    return Fx(kSheetEffects, 27)
        .Max(10)
        .Rate(1)
        .Life(20)
        .Size(size, -0.02f)
        .Speed(50)
        .Radius(1)
        .Opacity(1)
        .FadeOut();
}
// Starts at 1 in SpawnSacrificeEffect and at 0.6 for monsters; the count, speed and life stay
// equal, so the monster burst is finer but not sparser.
Fx SacrificeShards(float size) {
    return Fx(kSheetEffects, 31)
        .Max(40)
        .Rate(4)
        .Life(25)
        .Size(size, -0.02f)
        .Speed(200)
        .Gravity(-0.004f)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion();
}
// The second Size value is positive here and negative in the flecks and shards, so the stars grow
// while the others shrink. Starting sizes are 1 and, for monsters, 0.8.
Fx SacrificeStars(float size) {
    return Fx(kSheetEffects, 20)
        .Max(8)
        .Rate(2)
        .Life(10)
        .Size(size, 0.03f)
        .Speed(90)
        .Radius(1)
        .Gravity(-0.004f)
        .Opacity(1)
        .FadeOut()
        .Spin(0.02f);
}

Fx Specks(int32_t frame) {
    // Gives 1 to 3 particles: a draw of 5 leaves a remainder of 2 and so a count of 3. Without the
    // added 1, some bursts would get a Max of 0.
    const int32_t count = static_cast<int32_t>(NextRandom() % 3 + 1);
    return Fx(kSheetEffects, frame)
        .Max(count)
        .Rate(1)
        .Life(15)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.4f)
        .Opacity(2)
        .FadeOut()
        .Spin(0.1f);
}

// Shared by AttachVanishEffect and SpawnCrushDebris, which both bind it to their entity.
// SpawnHitBurst builds a similar layer of its own because its size and life depend on the target,
// so edits here do not reach it.
Fx VanishSmoke() {
    return Fx(kSheetEffects, 11)
        .Max(4)
        .Rate(2)
        .Life(20)
        .Size(0.05f, 0.04f)
        .Speed(40)
        .Opacity(0.15f)
        .FadeOut()
        .Symmetric();
}
// Both users place this at the point they were given, while the smoke goes on the entity, so the
// two layers need not share a position.
Fx VanishGlow() {
    return Fx(kSheetEffects, 37)
        .Max(10)
        .Rate(1)
        .Life(15)
        .Size(0.45f, -0.02f)
        .Speed(30)
        .Radius(0.2f)
        .Opacity(0.25f)
        .FadeOut()
        .Additive()
        .Spin(0.1f);
}

// The spring, landing and single puffs are this one particle with a different frame, so size, life
// and fade can be changed for the three of them here.
Fx Puff(int32_t frame) {
    return Fx(kSheetEffects, frame).Max(1).Rate(1).Life(10).Size(0.25f, 0.1f).Opacity(1).FadeOut().NoJitter();
}

// Puts two single particles on the same point, a glow with a life of 20 and a star with a life of
// 10. The growth arguments become the second Size value, so callers change how fast the flash
// opens but not its starting sizes.
void Flash(float x, float y, float growthGlow, float growthStar) {
    Fx(kSheetBigEffects, 12)
        .Max(1)
        .Rate(1)
        .Life(20)
        .Size(0.2f, growthGlow)
        .Opacity(3)
        .FadeOut()
        .Wobble(0.02f, 0)
        .Late()
        .At(x, y);
    // Lives half as long as the glow and starts at half its size number; both callers make up for
    // that with twice the glow's growth, 0.5 against 0.25 and 0.2 against 0.1.
    Fx(kSheetItems, 14)
        .Max(1)
        .Rate(1)
        .Life(10)
        .Size(0.1f, growthStar)
        .Opacity(1)
        .FadeOut()
        .Additive()
        .Spin(0.05f)
        .At(x, y);
}

}  // namespace

// A count of zero or less creates nothing. A drop that cannot be made is skipped and the loop goes
// on, so fewer than count may get a velocity and a trail.
void SpawnBloodDrops(int count, float x, float y) {
    if (!gGame) return;
    for (int i = 0; i < count; ++i) {
        Entity* e = gGame->CreateEntity(x, y, TYPE_BLOOD, true);
        // Guards the cast below: velocity belongs to EntityActive, so kinds under KIND_ACTIVE and
        // the background kind, which needs its own test, must not reach it.
        if (!e || e->kind < KIND_ACTIVE || e->kind == KIND_BACKGROUND) continue;
        auto* drop = static_cast<EntityActive*>(e);
        // Ranges from 0.10 to 0.20: a remainder of 3 gives 0.13. This draw comes before the
        // sideways one; swapping them would turn the same random sequence into different drops.
        drop->velocityY = static_cast<float>(NextRandom() % 11 + 10) / 100.0f;
        // Ranges from -0.20 to 0.20: a remainder of 5 becomes -15 and then -0.15. The cast to int
        // has to come before the subtraction, because an unsigned remainder below 20 would wrap to
        // a huge number.
        drop->velocityX = static_cast<float>(static_cast<int>(NextRandom() % 41) - 20) / 100.0f;
        BloodTrail(0).On(drop);
    }
}

// Draws no random numbers itself: the caller supplies both velocities, so it can aim the drop. The
// same kind test as in SpawnBloodDrops protects the cast.
void SpawnBloodDrop(float x, float y, float vx, float vy) {
    if (!gGame) return;
    Entity* e = gGame->CreateEntity(x, y, TYPE_BLOOD, true);
    if (!e || e->kind < KIND_ACTIVE || e->kind == KIND_BACKGROUND) return;
    // This frame goes with trail frame 60 below. SpawnBloodDrops sets no frame on its drops and
    // gives them trail frame 0.
    e->SetFrame(122);
    auto* drop = static_cast<EntityActive*>(e);
    drop->velocityX = vx;
    drop->velocityY = vy;
    BloodTrail(60).On(drop);
}

// The plain popup with a fixed frame and no sound; SpawnPickupPopupFor is the one that takes its
// look from an item.
void SpawnPickupPopup(float x, float y) {
    EntityItem* popup = MakePopup(x, y);
    if (!popup) return;
    popup->SetFrame(196);
    popup->stage = 1;
    // Read from the popup after creation rather than from the argument, so homeX matches where the
    // popup really stands and its home differs from its position in height.
    popup->homeX = popup->x;
    popup->homeY = y + kPopupRise;
}

// The popup starts at the item, but its home height is counted from y, so the caller chooses the
// base. With no item or no popup it returns before the sound.
void SpawnPickupPopupFor(Entity* item, float y) {
    if (!item) return;
    EntityItem* popup = MakePopup(item->x, item->y);
    if (!popup) return;
    // The default case below copies the item's frame. For a supply bundle the texture is copied as
    // well, so that frame and texture come from the same item.
    if (item->type == TYPE_SUPPLY_BUNDLE) popup->texture = item->texture;
    // The bomb bag, bomb box and rope pile have popup frames of their own; other types show the
    // frame the item has at the moment of the call.
    switch (item->type) {
        case TYPE_BOMBBAG:
            popup->SetFrame(197);
            break;
        case TYPE_BOMBBOX:
            popup->SetFrame(198);
            break;
        case TYPE_ROPEPILE:
            popup->SetFrame(199);
            break;
        default:
            popup->SetFrame(item->frame);
            break;
    }
    popup->stage = 1;
    popup->homeX = popup->x;
    popup->homeY = y + kPopupRise;
    // The position passed is the camera's and not the item's, so it does not vary with where the
    // item lay. Without a camera the popup still appears, but silently.
    if (gCamera) PlayAt("collect.wav", gCamera->x, gCamera->y);
}

void AttachFireBurst(Entity* entity) {
    Fx(kSheetExplosion, 4).Max(20).Rate(1).Life(10).Size(0.5f, -0.03f).Opacity(0.5f).FadeOut().On(entity);
}

// Same numbers as AttachFireBurst; the sheet and frame are what differ, kSheetEffects 7 here
// against kSheetExplosion 4 there.
void AttachSparkleTrail(Entity* entity) {
    Fx(kSheetEffects, 7).Max(20).Rate(1).Life(10).Size(0.5f, -0.03f).Opacity(0.5f).FadeOut().On(entity);
}

// The particles end in solid ground as well as in liquid, so dust thrown towards a wall does not
// show through it.
void SpawnImpactDust(float x, float y) {
    Fx(kSheetEffects, 2)
        .Max(32)
        .Rate(8)
        .Life(30)
        .Size(0.1f, -0.004f)
        .Speed(80)
        .Radius(0.2f)
        .Gravity(-0.006f)
        .Opacity(0.5f)
        .FadeOut()
        .DiesInSolid()
        .DiesInLiquid()
        .At(x, y);
}

// The droplets are those of SpawnImpactDust with speed 120 instead of 80 and without DiesInSolid,
// so solid ground does not cut them short.
void SpawnLiquidSplash(float x, float y) {
    Fx(kSheetEffects, 2)
        .Max(32)
        .Rate(8)
        .Life(30)
        .Size(0.1f, -0.004f)
        .Speed(120)
        .Radius(0.2f)
        .Gravity(-0.006f)
        .Opacity(0.5f)
        .FadeOut()
        .DiesInLiquid()
        .At(x, y);
    // The second layer sits 0.5 off the droplets, so y = 8 puts it at 8.5. It grows where the
    // droplets shrink, and its gravity has the opposite sign.
    Fx(kSheetEffects, 4)
        .Max(8)
        .Rate(2)
        .Life(10)
        .Size(0.35f, 0.1f)
        .Speed(10)
        .Radius(0.25f)
        .Gravity(0.002f)
        .Opacity(0.5f)
        .FadeOut()
        .At(x, y + 0.5f);
}

// A separate preset from SpawnLiquidSplash, not called by it: a caller that wants both the splash
// and these larger droplets has to call both. KillsAfter is used by no other preset here.
void SpawnSplashDroplets(float x, float y) {
    Fx(kSheetEffects, 15)
        .Max(24)
        .Rate(8)
        .Life(40)
        .Size(0.6f, -0.01f)
        .Speed(120)
        .Gravity(-0.004f)
        .Opacity(1)
        .FadeOut()
        .KillsAfter()
        .At(x, y);
}

// A smaller SpawnLiquidSplash in pale blue: droplet size 0.05 instead of 0.1, life 20 instead of
// 30 and radius 0.1 instead of 0.2. Both layers are also marked Behind.
void SpawnTintedSplash(float x, float y) {
    Fx(kSheetEffects, 2)
        .Max(32)
        .Rate(8)
        .Life(20)
        .Size(0.05f, -0.004f)
        .Speed(120)
        .Radius(0.1f)
        .Gravity(-0.006f)
        .Opacity(0.5f)
        .FadeOut()
        .DiesInLiquid()
        .Colour(0.7f, 0.8f, 1, 1)
        .Behind()
        .At(x, y);
    // Keeps the 0.5 offset of the plain splash although the particles are smaller, and its tint is
    // slightly lighter than that of the droplets.
    Fx(kSheetEffects, 4)
        .Max(8)
        .Rate(2)
        .Life(8)
        .Size(0.2f, 0.05f)
        .Speed(10)
        .Radius(0.15f)
        .Gravity(0.002f)
        .Opacity(0.5f)
        .FadeOut()
        .Colour(0.75f, 0.85f, 1, 1)
        .Behind()
        .At(x, y + 0.5f);
}

// The tint here is brown, not the pale blue of SpawnTintedSplash. Against SpawnSplashDroplets the
// particles are smaller, slower and shorter lived, and they end in solid ground or liquid instead
// of using KillsAfter.
void SpawnTintedSplashDroplets(float x, float y) {
    Fx(kSheetEffects, 15)
        .Max(24)
        .Rate(8)
        .Life(25)
        .Size(0.4f, -0.01f)
        .Speed(80)
        .Gravity(-0.004f)
        .Opacity(1)
        .FadeOut()
        .DiesInSolid()
        .DiesInLiquid()
        .Colour(0.5f, 0.3f, 0, 1)
        .Behind()
        .At(x, y);
}

// The two coordinates are accepted but unused: the stream is bound to the entity alone, so passing
// another point moves nothing.
void AttachBubbleStream(float /*x*/, float /*y*/, Entity* entity) {
    Fx(kSheetEffects, 33)
        .Max(8)
        .Rate(0.05f)
        .Life(125)
        .Size(0.05f, 0.04f)
        .Radius(0.1f)
        .Gravity(0.00025f)
        .Opacity(0.6f)
        .FadeOut()
        .Continuous()
        .Late()
        .On(entity);
}

// Ends by itself through its Max of 10, with no Continuous call, unlike SpawnRubbleCloud, which
// uses the same frame.
void SpawnBubblePuff(float x, float y) {
    Fx(kSheetEffects, 15)
        .Max(10)
        .Rate(2)
        .Life(60)
        .Size(0.4f, -0.004f)
        .Speed(10)
        .Radius(0.3f)
        .Gravity(0.0005f)
        .Opacity(1)
        .FadeOut()
        .At(x, y);
}

// Takes no height because both emitters are placed at y = 0; x alone decides where the cloud
// stands.
void SpawnRubbleCloud(float x) {
    Fx(kSheetEffects, 15)
        .Max(120)
        .Rate(0.25f)
        .Life(80)
        .Size(0.8f, -0.004f)
        .Speed(10)
        .Radius(1.1f)
        .Gravity(0.0007f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .Advance(30)
        .At(x, 0);
    // The same look as AttachBubbleStream spread over a radius of 1.1 instead of 0.1. Its Advance
    // value equals that of the layer above, so keep the two in step when changing either.
    Fx(kSheetEffects, 33)
        .Max(8)
        .Rate(0.05f)
        .Life(150)
        .Size(0.05f, 0.04f)
        .Radius(1.1f)
        .Gravity(0.0003f)
        .Opacity(0.6f)
        .FadeOut()
        .Continuous()
        .Late()
        .Advance(30)
        .At(x, 0);
}

// Three Continuous layers bound to the entity and marked Behind, so this lasts like the Attach
// presets in spite of its name. Each has a Max of 100, which makes 300 particles the ceiling for
// one call.
void SpawnBossFaceoffEffect(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(100)
        .Rate(2)
        .Life(80)
        .Size(0.65f, 0.01f)
        .Speed(10)
        .Radius(0.9f)
        .Gravity(0.002f)
        .Opacity(0.15f)
        .Wobble(0.002f, 0.0002f)
        .FadeOut()
        .Continuous()
        .Behind()
        .On(entity);
    // By far the largest starting size of the three, 2.5 against 0.65 and 0.8, but the shortest
    // life.
    Fx(kSheetEffects, 6)
        .Max(100)
        .Rate(2)
        .Life(50)
        .Size(2.5f, -0.01f)
        .Speed(10)
        .Radius(0.8f)
        .Gravity(0.002f)
        .Opacity(1)
        .Wobble(0.002f, 0.0003f)
        .FadeOut()
        .Continuous()
        .Behind()
        .On(entity);
    // Has the strongest gravity and wobble of the three layers, which sets its path apart from the
    // other two.
    Fx(kSheetEffects, 15)
        .Max(100)
        .Rate(2)
        .Life(55)
        .Size(0.8f, -0.001f)
        .Speed(12)
        .Radius(0.9f)
        .Gravity(0.003f)
        .Opacity(1)
        .Wobble(0.005f, 0.0004f)
        .FadeOut()
        .Continuous()
        .Behind()
        .On(entity);
}

// Moves exactly like SpawnBubblePuff, with the same count, speed, radius and gravity. It starts at
// 0.1 instead of 0.4, is additive, and ends in solid ground or liquid.
void SpawnFloorSparkle(float x, float y) {
    Fx(kSheetItems, 66)
        .Max(10)
        .Rate(2)
        .Life(60)
        .Size(0.1f, -0.004f)
        .Speed(10)
        .Radius(0.3f)
        .Gravity(0.0005f)
        .Opacity(1)
        .FadeOut()
        .DiesInSolid()
        .DiesInLiquid()
        .Additive()
        .At(x, y);
}

// Has no Speed call, so its motion comes from the gravity and the wobble.
void SpawnFloorDrip(float x, float y) {
    Fx(kSheetEffects, 6)
        .Max(4)
        .Rate(1)
        .Life(120)
        .Size(0.2f, -0.003f)
        .Radius(0.3f)
        .Gravity(0.0005f)
        .Opacity(1)
        .FadeOut()
        .Wobble(0.004f, 0.0002f)
        .At(x, y);
}

// SpawnFloorDrip with frame 46, plus an end in solid ground or liquid. The numbers are otherwise
// equal, so a change of pace in one has to be repeated in the other to keep them matched.
void SpawnFloorSteam(float x, float y) {
    Fx(kSheetEffects, 46)
        .Max(4)
        .Rate(1)
        .Life(120)
        .Size(0.2f, -0.003f)
        .Radius(0.3f)
        .Gravity(0.0005f)
        .Opacity(1)
        .FadeOut()
        .Wobble(0.004f, 0.0002f)
        .DiesInSolid()
        .DiesInLiquid()
        .At(x, y);
}

// Drift is a fixed positive 0.004, whichever way the thing that bounced was moving, since no
// direction is passed in.
void SpawnBounceDust(float x, float y) {
    Fx(kSheetEffects, 62)
        .Max(4)
        .Rate(2)
        .Life(10)
        .Size(0.2f, 0.01f)
        .Speed(15)
        .Radius(0.05f)
        .Opacity(1)
        .FadeOut()
        .Spin(0.1f)
        .Drift(0.004f)
        .At(x, y);
}

// A null entity is ignored. Facing decides both the side of the puff and the sign of its drift, so
// the two must change together or the breath would blow back over the face.
void SpawnColdBreath(Entity* entity) {
    if (!entity) return;
    const bool left = entity->facingLeft != 0;
    const float x = entity->x + (left ? -0.1f : 0.1f);
    // A yeti's breath starts 0.03 higher in y than that of the others. An entity at (5, 5) facing
    // left breathes at (4.9, 4.96), a yeti there at (4.9, 4.99).
    const float y = entity->y + (entity->type == TYPE_YETI ? -0.01f : -0.04f);
    Fx(kSheetEffects, 62)
        .Max(10)
        .Rate(1)
        .Life(45)
        .Size(0.15f, 0.02f)
        .Radius(0.1f)
        .Gravity(0.0001f)
        .Opacity(0.05f)
        .FadeOut()
        .Spin(0.1f)
        .Drift(left ? -0.0008f : 0.0008f)
        .Behind()
        .NoJitter()
        .At(x, y);
}

// Size gets a single argument, so the second value is left at its default. The particles end in
// solid ground, which SpawnBounceDust and SpawnSmallPuff do not ask for.
void SpawnArrowTrail(float x, float y) {
    Fx(kSheetEffects, 62)
        .Max(8)
        .Rate(2)
        .Life(20)
        .Size(0.4f)
        .Speed(15)
        .Radius(0.05f)
        .Opacity(0.4f)
        .FadeOut()
        .DiesInSolid()
        .Spin(0.1f)
        .Drift(0.004f)
        .At(x, y);
}

// SpawnBounceDust at twice the starting size, 0.4 instead of 0.2; the other settings are equal.
void SpawnSmallPuff(float x, float y) {
    Fx(kSheetEffects, 62)
        .Max(4)
        .Rate(2)
        .Life(10)
        .Size(0.4f, 0.01f)
        .Speed(15)
        .Radius(0.05f)
        .Opacity(1)
        .FadeOut()
        .Spin(0.1f)
        .Drift(0.004f)
        .At(x, y);
}

// Low opacity, 0.1, with a long life of 100 and steady growth: a faint cloud that lingers, not a
// sharp hit like SpawnHitBurst.
void SpawnImpactPuff(float x, float y) {
    Fx(kSheetEffects, 1)
        .Max(3)
        .Rate(3)
        .Life(100)
        .Size(0.5f, 0.04f)
        .Speed(10)
        .Radius(0.25f)
        .Gravity(0.0002f)
        .Opacity(0.1f)
        .FadeOut()
        .At(x, y);
}

// Two layers: a few large, fast-growing particles and a spray of small shrinking ones that face
// their motion.
void SpawnBossSlamDebris(float x, float y) {
    Fx(kSheetBigEffects, 4)
        .Max(3)
        .Rate(3)
        .Life(12)
        .Size(0.5f, 0.25f)
        .Radius(0.15f)
        .Opacity(0.6f)
        .FadeOut()
        .At(x, y);
    // Starts 0.1 lower in y than the first layer: for y = 5 the spray comes from 4.9. It has no
    // gravity, so no pull is added to its speed of 180.
    Fx(kSheetEffects, 23)
        .Max(12)
        .Rate(4)
        .Life(15)
        .Size(0.4f, -0.01f)
        .Speed(180)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion()
        .At(x, y - 0.1f);
}

void SpawnSpringPuff(float x, float y) {
    Puff(41).At(x, y);
}
void SpawnLandingPuff(float x, float y) {
    Puff(35).At(x, y);
}
// The flag picks the frame alone, 61 when true and 63 when false; size, life and fade come from
// Puff.
void SpawnSinglePuff(float x, float y, bool flag) {
    Puff(flag ? 61 : 63).At(x, y);
}

// Not marked Continuous, while the similar first layer of AttachJetpackExhaust is.
void AttachFuseSparks(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(40)
        .Rate(1)
        .Life(80)
        .Size(0.25f, 0.04f)
        .Speed(10)
        .Radius(0.1f)
        .Gravity(0.0004f)
        .Opacity(0.05f)
        .FadeOut()
        .On(entity);
}

// The two layers have gravity of opposite sign, 0.0002 here and -0.004 in the second, so they
// drift apart vertically instead of covering each other.
void AttachJetpackExhaust(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(100)
        .Rate(1)
        .Life(80)
        .Size(0.5f, 0.04f)
        .Speed(10)
        .Radius(0.1f)
        .Gravity(0.0002f)
        .Opacity(0.06f)
        .FadeOut()
        .Continuous()
        .On(entity);
    Fx(kSheetEffects, 6)
        .Max(16)
        .Rate(1)
        .Life(16)
        .Size(0.1f, -0.004f)
        .Radius(0.2f)
        .Gravity(-0.004f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .On(entity);
}

// Starts at almost no size, 0.001, and grows by 0.02, so particles swell into view instead of
// popping up at full size.
void AttachFlyCloud(Entity* entity) {
    Fx(kSheetEffects, 19)
        .Max(30)
        .Rate(1)
        .Life(60)
        .Size(0.001f, 0.02f)
        .Speed(10)
        .Gravity(0.0003f)
        .Opacity(0.05f)
        .FadeOut()
        .On(entity);
}

// Shares the life, speed and gravity of AttachFlyCloud but emits at twice the rate and grows
// faster, 0.03 against 0.02.
void AttachPuffTrail(Entity* entity) {
    Fx(kSheetEffects, 62)
        .Max(20)
        .Rate(2)
        .Life(60)
        .Size(0.02f, 0.03f)
        .Speed(10)
        .Gravity(0.0003f)
        .Opacity(0.06f)
        .FadeOut()
        .On(entity);
}

// Pairs a growing layer that is nearly transparent, opacity 0.03, with a shrinking one of opacity
// 2. The first needs its high Max of 200 to be visible at all at that opacity.
void AttachFlameEmitters(Entity* entity) {
    Fx(kSheetEffects, 14)
        .Max(200)
        .Rate(1)
        .Life(80)
        .Size(0.2f, 0.01f)
        .Speed(5.3f)
        .Radius(0.1f)
        .Gravity(0.0008f)
        .Opacity(0.03f)
        .FadeOut()
        .Continuous()
        .On(entity);
    Fx(kSheetEffects, 13)
        .Max(50)
        .Rate(0.5f)
        .Life(50)
        .Size(0.25f, -0.01f)
        .Speed(15)
        .Radius(0.1f)
        .Gravity(0.002f)
        .Opacity(2)
        .FadeOut()
        .Continuous()
        .On(entity);
}

// Only the glow uses x and y; the two shard bursts and the smoke are bound to the entity. The
// bursts differ in nothing but their frame, 31 and 23, so edit them as a pair.
void AttachVanishEffect(float x, float y, Entity* entity) {
    Fx(kSheetEffects, 31)
        .Max(12)
        .Rate(4)
        .Life(12)
        .Size(0.1f, -0.02f)
        .Speed(80)
        .Gravity(-0.004f)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion()
        .Symmetric()
        .On(entity);
    Fx(kSheetEffects, 23)
        .Max(12)
        .Rate(4)
        .Life(12)
        .Size(0.1f, -0.02f)
        .Speed(80)
        .Gravity(-0.004f)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion()
        .Symmetric()
        .On(entity);
    VanishSmoke().On(entity);
    VanishGlow().At(x, y);
}

// The counterpart of AttachVanishEffect with the same smoke and glow. One additive burst that
// grows and has no gravity stands in for the two shrinking shard bursts.
void SpawnCrushDebris(float x, float y, Entity* entity) {
    Fx(kSheetEffects, 38)
        .Max(12)
        .Rate(4)
        .Life(15)
        .Size(0.05f, 0.02f)
        .Speed(60)
        .Opacity(1.5f)
        .FadeOut()
        .Additive()
        .FacesMotion()
        .Symmetric()
        .On(entity);
    VanishSmoke().On(entity);
    VanishGlow().At(x, y);
}

// Opens 2.5 times as fast as SpawnHomingFlash, 0.25 and 0.5 against 0.1 and 0.2, from the same
// starting sizes.
void SpawnZapFlash(float x, float y) {
    Flash(x, y, 0.25f, 0.5f);
}
void SpawnHomingFlash(float x, float y) {
    Flash(x, y, 0.1f, 0.2f);
}

// Also the last step of SpawnShatterBurst, so a change here alters that effect too.
void SpawnShatterShard(float x, float y) {
    Fx(kSheetEffects, 56).Max(1).Rate(1).Life(10).Size(1.5f, 0.08f).Opacity(1).FadeOut().Spin(0.2f).At(x, y);
}

void SpawnShatterBurst(float x, float y) {
    // Each row is one burst, listing what varies; the chain below holds what they share. With the
    // closing shard the Max values add up to 24 + 24 + 12 + 1 = 61.
    const struct {
        int32_t frame, max, life;
        float size;
    } shards[] = {{18, 24, 25, 0.15f}, {29, 24, 25, 0.2f}, {31, 12, 12, 0.45f}};
    for (const auto& k : shards)
        Fx(kSheetEffects, k.frame)
            .Max(k.max)
            .Rate(4)
            .Life(k.life)
            .Size(k.size, -0.02f)
            .Speed(150)
            .Gravity(-0.004f)
            .Opacity(1.5f)
            .FadeOut()
            .FacesMotion()
            .Symmetric()
            .At(x, y);
    SpawnShatterShard(x, y);
}

// The first burst of AttachVanishEffect at a fixed point and with a starting size of 0.25 instead
// of 0.1.
void SpawnShardRing(float x, float y) {
    Fx(kSheetEffects, 31)
        .Max(12)
        .Rate(4)
        .Life(12)
        .Size(0.25f, -0.02f)
        .Speed(80)
        .Gravity(-0.004f)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion()
        .Symmetric()
        .At(x, y);
}

// Without a target nothing is shown, since the target's size sets the scale and two of the three
// layers are bound to it.
void SpawnHitBurst(float x, float y, Entity* target) {
    if (!target) return;
    // Either side over the limit is enough, so a long flat target gets the large burst too.
    const bool big = target->height > kBigTarget || target->width > kBigTarget;
    Fx(kSheetEffects, 23)
        .Max(12)
        .Rate(4)
        .Life(big ? 20 : 15)
        .Size(big ? 0.6f : 0.35f, -0.02f)
        .Speed(120)
        .Gravity(-0.004f)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion()
        .Symmetric()
        .On(target);
    Fx(kSheetEffects, 11)
        .Max(4)
        .Rate(2)
        .Life(big ? 25 : 20)
        .Size(big ? 0.15f : 0.08f, 0.04f)
        .Speed(40)
        .Opacity(0.15f)
        .FadeOut()
        .Symmetric()
        .On(target);
    // This layer alone stays at the point of the hit and ends in solid ground. For a big target
    // its size and radius double, 0.65 to 1.3 and 0.2 to 0.4.
    Fx(kSheetEffects, 37)
        .Max(10)
        .Rate(1)
        .Life(big ? 20 : 15)
        .Size(big ? 1.3f : 0.65f, -0.02f)
        .Speed(30)
        .Radius(big ? 0.4f : 0.2f)
        .Opacity(0.15f)
        .FadeOut()
        .DiesInSolid()
        .Additive()
        .Symmetric()
        .Spin(0.1f)
        .At(x, y);
}

// The shards start at the given point and the dust is bound to the entity. The shards have no
// fade, so their shrinking is what makes them smaller towards the end of a long life of 80.
void SpawnCrateDust(float x, float y, Entity* entity) {
    Fx(kSheetEffects, 31)
        .Max(60)
        .Rate(6)
        .Life(80)
        .Size(0.7f, -0.01f)
        .Speed(500)
        .Gravity(-0.004f)
        .Opacity(1.5f)
        .FacesMotion()
        .At(x, y);
    Fx(kSheetEffects, 11)
        .Max(20)
        .Rate(2)
        .Life(100)
        .Size(0.25f, 0.01f)
        .Speed(60)
        .Radius(2)
        .Gravity(0.0002f)
        .Opacity(0.25f)
        .FadeOut()
        .Spin(0.02f)
        .On(entity);
}

void AttachRingEmitters(Entity* entity) {
    Fx(kSheetEffects, 17)
        .Max(20)
        .Rate(1)
        .Life(25)
        .Size(0.8f, -0.05f)
        .Gravity(0.0002f)
        .Opacity(0.5f)
        .FadeOut()
        .On(entity);
    // The same settings as the frame 18 burst in SpawnTeleportFlash, written out separately, so a
    // change in one does not carry over.
    Fx(kSheetEffects, 18)
        .Max(15)
        .Rate(1)
        .Life(25)
        .Size(0.35f, -0.01f)
        .Speed(15)
        .Radius(0.4f)
        .Opacity(2)
        .FadeOut()
        .Spin(0.1f)
        .On(entity);
}

// The one user of Size2 here, with separate values 3 and 2. It fades in as well as out, so the
// flash does not start at full strength.
void SpawnFlashAt(float x, float y) {
    Fx(kSheetBigEffects, 3).Max(1).Rate(1).Life(40).Size2(3, 2).Opacity(1).FadeInOut().NoJitter().At(x, y);
}

// The null test has to come first because the sound reads the entity's position. Six layers
// follow, all bound to the entity; four of them come from the shared helpers.
void SpawnSacrificeEffect(Entity* entity) {
    if (!entity) return;
    PlayAt("sacrifice.wav", entity->x, entity->y);
    Fx(kSheetBigEffects, 1)
        .Max(1)
        .Rate(1)
        .Life(50)
        .Size(0.5f, 0.06f)
        .Gravity(0.002f)
        .Opacity(1.5f)
        .Wobble(0.02f, 0)
        .FadeOut()
        .On(entity);
    SacrificeGlow().On(entity);
    Fx(kSheetEffects, 11)
        .Max(10)
        .Rate(2)
        .Life(100)
        .Size(2, 0.02f)
        .Speed(20)
        .Radius(1)
        .Gravity(0.0005f)
        .Opacity(0.2f)
        .FadeOut()
        .On(entity);
    SacrificeFlecks(0.4f).On(entity);
    SacrificeShards(1).On(entity);
    SacrificeStars(1).On(entity);
}

void SpawnMonsterSacrificeEffect(Entity* monster) {
    if (!monster) return;
    PlayAt("sacrifice.wav", monster->x, monster->y);
    Fx(kSheetBigEffects, 1)
        .Max(8)
        .Rate(1)
        .Life(54)
        .Size(0.3f, 0.03f)
        .Radius(0.8f)
        .Gravity(0.0025f)
        .Opacity(1.5f)
        .FadeOut()
        .On(monster);
    SacrificeGlow().On(monster);
    SacrificeFlecks(0.3f).On(monster);
    SacrificeShards(0.6f).On(monster);
    SacrificeStars(0.8f).On(monster);
}

// One growing particle with two bursts that differ in frame alone; together their Max values allow
// 1 + 15 + 15 = 31.
void SpawnTeleportFlash(Entity* entity) {
    Fx(kSheetEffects, 21).Max(1).Rate(1).Life(15).Size(0.8f, 0.15f).Opacity(0.5f).FadeOut().On(entity);
    for (int32_t frame : {18, 20})
        Fx(kSheetEffects, frame)
            .Max(15)
            .Rate(1)
            .Life(25)
            .Size(0.35f, -0.01f)
            .Speed(15)
            .Radius(0.4f)
            .Opacity(2)
            .FadeOut()
            .Spin(0.1f)
            .On(entity);
}

// The caller sets the spread and the number to suit the body of liquid. The bubbles end when they
// leave liquid, so an entity outside it would show next to nothing.
void AttachLiquidBubbles(Entity* entity, float radius, int count) {
    // With no game this is false, so the ordinary frame 3 is used instead of the worm level's 47.
    const bool worm = gGame && gGame->wormLevel;
    Fx(kSheetEffects, worm ? 47 : 3)
        .Max(count)
        .Rate(1)
        .Life(160)
        .Size(0.1f)
        .Speed(2)
        .Radius(radius)
        .Gravity(0.001f)
        .Opacity(0.5f)
        .FadeOut()
        .DiesOutOfLiquid()
        .Wobble(0.006f, 0.0001f)
        .On(entity);
}

// Both layers are Continuous and emit slowly, 0.1 and 0.5. Neither is marked Behind, which
// separates this fire from the torch and rope fires.
void AttachTikiFireEmitters(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(8)
        .Rate(0.1f)
        .Life(80)
        .Size(0.45f, 0.01f)
        .Speed(10)
        .Radius(0.1f)
        .Gravity(0.0005f)
        .Opacity(0.06f)
        .FadeOut()
        .Continuous()
        .On(entity);
    Fx(kSheetEffects, 6)
        .Max(20)
        .Rate(0.5f)
        .Life(40)
        .Size(0.2f, -0.001f)
        .Speed(10)
        .Radius(0.05f)
        .Gravity(0.0001f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .On(entity);
}

// Both layers end in liquid, so flames do not go on under water. They are not Continuous, unlike
// those of AttachTorchFlameEmitters, whose first layer has the same size, speed, radius and
// gravity.
void AttachBurningFlames(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(110)
        .Rate(1)
        .Life(80)
        .Size(0.5f, 0.01f)
        .Speed(10)
        .Radius(0.5f)
        .Gravity(0.0005f)
        .Opacity(0.05f)
        .FadeOut()
        .DiesInLiquid()
        .Behind()
        .On(entity);
    Fx(kSheetEffects, 5)
        .Max(160)
        .Rate(2)
        .Life(50)
        .Size(0.2f, -0.003f)
        .Speed(10)
        .Radius(0.4f)
        .Gravity(0.00015f)
        .Opacity(0.8f)
        .FadeOut()
        .DiesInLiquid()
        .Behind()
        .On(entity);
}

// Wider than the tiki fire, radius 0.5 and 0.1 against 0.1 and 0.05, and drawn Behind. No liquid
// test is asked for here.
void AttachTorchFlameEmitters(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(20)
        .Rate(0.25f)
        .Life(80)
        .Size(0.5f, 0.01f)
        .Speed(10)
        .Radius(0.5f)
        .Gravity(0.0005f)
        .Opacity(0.06f)
        .FadeOut()
        .Continuous()
        .Behind()
        .On(entity);
    Fx(kSheetEffects, 6)
        .Max(25)
        .Rate(0.5f)
        .Life(50)
        .Size(0.5f, -0.003f)
        .Speed(10)
        .Radius(0.1f)
        .Gravity(0.0002f)
        .Opacity(0.8f)
        .FadeOut()
        .Continuous()
        .Behind()
        .On(entity);
}

// Continuous and bound to the entity in spite of the Spawn name. The second layer is slower and
// shorter lived, 50 and 20 against 70 and 30, so it stays nearer the centre.
void SpawnPortalAppearEffect(Entity* entity) {
    Fx(kSheetEffects, 23)
        .Max(40)
        .Rate(1)
        .Life(30)
        .Size(0.05f, 0.002f)
        .Speed(70)
        .Radius(0.05f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .FacesMotion()
        .Symmetric()
        .On(entity);
    Fx(kSheetEffects, 13)
        .Max(42)
        .Rate(1)
        .Life(20)
        .Size(0.05f, 0.002f)
        .Speed(50)
        .Radius(0.05f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .FacesMotion()
        .Symmetric()
        .On(entity);
}

// Both layers share radius 0.1 and gravity 0.002, so they move as one narrow column; change the
// two values in both places.
void AttachRopeFireEmitters(Entity* entity) {
    Fx(kSheetEffects, 11)
        .Max(100)
        .Rate(0.5f)
        .Life(80)
        .Size(0.45f, 0.01f)
        .Speed(10)
        .Radius(0.1f)
        .Gravity(0.002f)
        .Opacity(0.05f)
        .FadeOut()
        .Continuous()
        .Behind()
        .On(entity);
    Fx(kSheetEffects, 15)
        .Max(40)
        .Rate(0.5f)
        .Life(40)
        .Size(0.2f, -0.001f)
        .Speed(10)
        .Radius(0.1f)
        .Gravity(0.002f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .Behind()
        .On(entity);
}

// Three Continuous layers. The first fades in and out while the others fade out alone.
void AttachGhostMist(Entity* entity) {
    Fx(kSheetEffects, 16)
        .Max(40)
        .Rate(1)
        .Life(40)
        .Size(0.4f, 0.02f)
        .Speed(15)
        .Radius(0.75f)
        .Gravity(0.0005f)
        .Opacity(0.15f)
        .FadeInOut()
        .Spin(0.03f)
        .Continuous()
        .On(entity);
    // The large, slow part of the mist: size 2.5 at a rate of 0.2, with no speed of its own.
    Fx(kSheetEffects, 33)
        .Max(30)
        .Rate(0.2f)
        .Life(40)
        .Size(2.5f, 0.04f)
        .Radius(0.5f)
        .Gravity(0.00025f)
        .Opacity(0.3f)
        .FadeOut()
        .Late()
        .Continuous()
        .On(entity);
    Fx(kSheetEffects, 7)
        .Max(60)
        .Rate(2)
        .Life(40)
        .Size(0.25f, -0.001f)
        .Speed(10)
        .Radius(0.75f)
        .Gravity(0.0001f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .On(entity);
}

// The first layer is SpawnBubbleAt with twice the life, 30 instead of 15; the second adds a quick
// spray that faces its motion.
void SpawnSnowballBurst(float x, float y) {
    Fx(kSheetItems, 66)
        .Max(5)
        .Rate(1)
        .Life(30)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.2f)
        .Gravity(0.001f)
        .Opacity(1)
        .FadeOut()
        .Additive()
        .Spin(0.1f)
        .At(x, y);
    Fx(kSheetEffects, 39)
        .Max(8)
        .Rate(2)
        .Life(12)
        .Size(0.25f, -0.02f)
        .Speed(80)
        .Gravity(-0.004f)
        .Opacity(1.5f)
        .FadeOut()
        .Additive()
        .FacesMotion()
        .Symmetric()
        .At(x, y);
}

// The first layer equals that of SpawnBoneBurst except for the frame, 13 against 45. The second is
// larger and more opaque but shorter lived.
void SpawnSummonEffect(float x, float y) {
    Fx(kSheetEffects, 13)
        .Max(8)
        .Rate(1)
        .Life(50)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.25f)
        .Gravity(0.0015f)
        .Opacity(1)
        .Spin(0.15f)
        .FadeOut()
        .At(x, y);
    Fx(kSheetEffects, 42)
        .Max(10)
        .Rate(2)
        .Life(40)
        .Size(0.75f, -0.02f)
        .Speed(15)
        .Radius(0.25f)
        .Gravity(0.001f)
        .Opacity(1.5f)
        .FadeOut()
        .At(x, y);
}

void SpawnBoneBurst(float x, float y) {
    Fx(kSheetEffects, 45)
        .Max(8)
        .Rate(1)
        .Life(50)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.25f)
        .Gravity(0.0015f)
        .Opacity(1)
        .Spin(0.15f)
        .FadeOut()
        .At(x, y);
    // Has no gravity, so it hangs around the point while the layer above is carried off.
    // SymmetricAfter is used by no other preset here.
    Fx(kSheetItems, 14)
        .Max(12)
        .Rate(2)
        .Life(40)
        .Size(0.4f, -0.02f)
        .Speed(15)
        .Radius(0.35f)
        .Opacity(1.5f)
        .Spin(0.4f)
        .FadeOut()
        .SymmetricAfter()
        .At(x, y);
}

void SpawnBubbleAt(float x, float y) {
    Fx(kSheetItems, 66)
        .Max(5)
        .Rate(1)
        .Life(15)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.2f)
        .Gravity(0.001f)
        .Opacity(1)
        .FadeOut()
        .Additive()
        .Spin(0.1f)
        .At(x, y);
}

// The same frame, life and size as SpawnDustSpecks, but a fixed count of 10 within half the
// radius, so it is denser.
void SpawnSmallDust(float x, float y) {
    Fx(kSheetEffects, 22)
        .Max(10)
        .Rate(1)
        .Life(15)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.2f)
        .Opacity(2)
        .FadeOut()
        .Spin(0.1f)
        .At(x, y);
}

// Two layers of the same frame: a larger one Behind the entity and a sparser, smaller one that is
// not, which leaves the entity between them.
void AttachFinalPickupEmitters(Entity* entity) {
    Fx(kSheetEffects, 40)
        .Max(20)
        .Rate(0.25f)
        .Life(60)
        .Size(0.2f, -0.0008f)
        .Speed(10)
        .Radius(0.2f)
        .Gravity(0.00015f)
        .Opacity(4)
        .Spin(0.1f)
        .Continuous()
        .FadeOut()
        .Behind()
        .NoJitter()
        .On(entity);
    Fx(kSheetEffects, 40)
        .Max(6)
        .Rate(0.1f)
        .Life(60)
        .Size(0.1f, -0.0008f)
        .Speed(10)
        .Radius(0.2f)
        .Gravity(0.00015f)
        .Opacity(4)
        .Spin(0.1f)
        .Continuous()
        .FadeInOut()
        .On(entity);
}

// SpawnShardRing without gravity and with a larger starting size, 0.35 against 0.25, so the ring
// keeps its even shape.
void SpawnIceShardRing(float x, float y) {
    Fx(kSheetEffects, 28)
        .Max(12)
        .Rate(4)
        .Life(12)
        .Size(0.35f, -0.02f)
        .Speed(80)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion()
        .Symmetric()
        .At(x, y);
}

void AttachBossHitEffect(Entity* entity) {
    Fx(kSheetEffects, 55)
        .Max(8)
        .Rate(0.25f)
        .Life(20)
        .Size(0.75f, -0.02f)
        .Radius(0.2f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .Spin(0.3f)
        .On(entity);
}

// SpawnFrostSpecks made lasting: the same frame, life, size and radius, but bound to an entity,
// Continuous and with a Max of 20 instead of 1 to 3.
void AttachFrostEffect(Entity* entity) {
    Fx(kSheetEffects, 40)
        .Max(20)
        .Rate(2)
        .Life(15)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.4f)
        .Opacity(2)
        .FadeOut()
        .Continuous()
        .Spin(0.1f)
        .On(entity);
}

// Starts very large, size 5, and shrinks by 0.1; no speed or radius is set, so the particles start
// on the entity itself.
void AttachFrostTrail(Entity* entity) {
    Fx(kSheetEffects, 54)
        .Max(20)
        .Rate(0.5f)
        .Life(25)
        .Size(5, -0.1f)
        .Opacity(1)
        .FadeOut()
        .Continuous()
        .Additive()
        .Late()
        .On(entity);
}

void SpawnFrostPuff(float x, float y) {
    Fx(kSheetEffects, 40)
        .Max(10)
        .Rate(1)
        .Life(15)
        .Size(0.4f, -0.02f)
        .Speed(15)
        .Radius(0.6f)
        .Opacity(2)
        .FadeOut()
        .Spin(0.1f)
        .At(x, y);
}

void SpawnFrostSpecks(float x, float y) {
    Specks(40).At(x, y);
}
void SpawnDustSpecks(float x, float y) {
    Specks(22).At(x, y);
}

// Size, speed, colour row and pale level are drawn in this order; reordering the draws changes
// which fireworks a given random sequence makes.
void SpawnFireworkBurst(float x, float y) {
    const float size = RandomRange(0.2f, 0.35f, 0.01f);
    const float speed = RandomRange(50, 90, 0.01f);
    const uint32_t k = NextRandom() % 7;
    const float c = RandomRange(0.25f, 0.5f, 0.01f);
    // The level c fills the weaker channels, so colours are never fully saturated: row 3 with c =
    // 0.4 is (1, 1, 0.4). The last row is white and ignores c. The row count must match the modulo
    // of k, or a row is missed or read out of bounds.
    const float colours[7][3] = {{1, c, c}, {c, 1, c}, {c, c, 1}, {1, 1, c}, {1, c, 1}, {c, 1, 1}, {1, 1, 1}};
    const float* rgb = colours[k];
    Fx(kSheetEffects, 31)
        .Max(150)
        .Rate(15)
        .Life(50)
        .Size(size, -0.02f)
        .Speed(speed)
        .Gravity(-0.002f)
        .Opacity(1.5f)
        .FadeOut()
        .FacesMotion()
        .Symmetric()
        .Behind()
        .Colour(rgb[0], rgb[1], rgb[2], 1)
        .At(x, y);
}

// As in AttachBubbleStream, the coordinates are ignored and the sparks follow from the entity
// alone.
void AttachForceFieldSparks(float /*x*/, float /*y*/, Entity* entity) {
    Fx(kSheetEffects, 20)
        .Max(15)
        .Rate(1)
        .Life(15)
        .Size(0.2f, -0.02f)
        .Speed(15)
        .Radius(0.5f)
        .Opacity(2)
        .FadeOut()
        .Continuous()
        .Spin(0.1f)
        .On(entity);
}

// Much larger than the other sparks and trails of this shape, starting at 2, so it also shrinks
// faster, by 0.06.
void AttachDustTrail(Entity* entity) {
    Fx(kSheetEffects, 6)
        .Max(25)
        .Rate(1)
        .Life(25)
        .Size(2, -0.06f)
        .Speed(15)
        .Radius(0.5f)
        .Opacity(2)
        .FadeOut()
        .Continuous()
        .Spin(0.1f)
        .On(entity);
}

void SpawnGlints(float x, float y) {
    // The lowest bit gives 0 or 1, so there are one or two glints and never none.
    const int32_t count = static_cast<int32_t>(NextRandom() & 1) + 1;
    Fx(kSheetEffects, 36)
        .Max(count)
        .Rate(1)
        .Life(25)
        .Size(0.15f, -0.002f)
        .Radius(0.1f)
        .Gravity(-0.002f)
        .Opacity(2)
        .FadeInOut()
        .Additive()
        .FacesMotion()
        .At(x, y + 0.33f);
}

// Always a single glint. It has a speed of 60 where SpawnGlints sets none, and a slightly longer
// life; both start 0.33 above y.
void SpawnFlyingGlint(float x, float y) {
    Fx(kSheetEffects, 36)
        .Max(1)
        .Rate(1)
        .Life(35)
        .Size(0.2f, -0.002f)
        .Speed(60)
        .Radius(0.1f)
        .Gravity(-0.002f)
        .Opacity(2)
        .FadeInOut()
        .Additive()
        .FacesMotion()
        .At(x, y + 0.33f);
}

// Together with SpawnHeartPuff the one preset here marked ScreenSpace, so its coordinates are not
// level positions like those of the others.
void SpawnMoneySparkle(float x, float y) {
    Fx(kSheetEffects, 34)
        .Max(10)
        .Rate(1)
        .Life(15)
        .Size(0.35f, -0.02f)
        .Speed(15)
        .Radius(0.2f)
        .Opacity(4)
        .FadeOut()
        .ScreenSpace()
        .Additive()
        .Spin(0.1f)
        .At(x, y);
}

void SpawnHeartPuff(float x, float y) {
    // Without a game or an interface this is false, and the larger heart of size 0.8 with growth
    // 0.05 is used.
    const bool pro = gGame && gGame->userInterface && gGame->userInterface->proHud;
    Fx(kSheetEffects, 30)
        .Max(1)
        .Rate(1)
        .Life(30)
        .Size(pro ? 0.52f : 0.8f, pro ? 0.025f : 0.05f)
        .Opacity(2)
        .FadeOut()
        .ScreenSpace()
        .At(x, y);
}

// Three layers at one point from the explosion sheet: a long-lived cloud of life 100, then two
// short bursts of 20 and 10.
void SpawnItemThrowEffect(float x, float y) {
    Fx(kSheetExplosion, 14)
        .Max(10)
        .Rate(5)
        .Life(100)
        .Size(1.5f, 0.02f)
        .Speed(20)
        .Radius(1)
        .Gravity(0.0005f)
        .Opacity(0.5f)
        .FadeOut()
        .At(x, y);
    Fx(kSheetExplosion, 0)
        .Max(10)
        .Rate(5)
        .Life(20)
        .Size(0.2f, -0.02f)
        .Speed(50)
        .Radius(0.5f)
        .Opacity(1)
        .FadeOut()
        .At(x, y);
    Fx(kSheetExplosion, 4)
        .Max(8)
        .Rate(2)
        .Life(10)
        .Size(0.25f, 0.03f)
        .Speed(90)
        .Gravity(-0.004f)
        .Opacity(1)
        .FadeOut()
        .At(x, y);
}
