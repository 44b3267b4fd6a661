// Every item: pickups and treasure, weapons and tools, bombs and ropes,
// containers, traps and contraptions, shots, scenery that moves and the
// short-lived effects (and, as exceptions, Olmec and the stun stars). The
// entity factory makes one for every item type and sets its per-type fields;
// the EntityList's entity pass calls the six virtual slots; players, computer
// players, creatures and explosions call Use, OpenContainer and AddSwayImpulse.
//
// The behaviours are split by family: this file's .cpp holds the per-step
// frame, the dispatch by type and the inline behaviours; ItemTouch.cpp the
// touch rules, ItemBreak.cpp breaking and removal, ItemContainers.cpp the
// opening of containers, ItemUse.cpp the use of a held item, ItemBomb.cpp the
// lit bomb, ItemRope.cpp the thrown rope, its pieces and its fire, and
// ItemDebris.cpp rubble, fluttering bits, blood, droplets and gusts, and
// ItemMarkers.cpp price tags, stun stars, strands, mounts and target markers,
// ItemLights.cpp lamps, flames and the fires of torches, ItemEffects.cpp
// puffs, rings, flashes, pulses and the summoning portal, ItemTraps.cpp the
// fixed traps (force fields, falling blocks, the castle gate, tiki spikes,
// springs and mines), ItemContraptions.cpp the prize wheel and the heavy
// moving blocks (ball and chain, shuttle platform, push block, crush trap),
// ItemBoulders.cpp boulders, spike balls and the chains that hold them,
// ItemTools.cpp the swung tools and the boomerang, ItemShots.cpp shots and
// projectiles, ItemGear.cpp shield, parachute and jetpack, ItemLeader.cpp the
// leader token and pickup popups, ItemAnkh.cpp the ankh's revival and
// ItemGhost.cpp the dead player's ghost, ItemWorm.cpp the giant worm, its
// tongue and the flesh blocks, ItemIdol.cpp the idol's sale and trap,
// ItemOlmec.cpp Olmec with its introduction and blasts (ItemSetPieces.cpp
// holds what these three share).
#pragma once

#include <cstdint>

#include "game/EntityActive.h"
#include "game/EntityType.h"

constexpr int kSwayNodes = 10;               // node 0 at the bottom
constexpr int32_t kBombFuseSteps = 150;      // a lit bomb explodes when its fuse reaches this
constexpr int32_t kRopeThrowPieces = 6;      // pieces a thrown rope unrolls below its top
constexpr int32_t kTorchLitMark = 999;       // a wall torch's counterC: lights itself next update
constexpr int32_t kTorchBurningMark = 1000;  // a wall torch's counterC once lit
constexpr int32_t kPowderKegArmed = 666;     // a powder keg's counterC: explodes next update
constexpr int32_t kPairRemovedMark = 999;    // dispensers and gate halves removing their pair once
constexpr float kLoopFadeStart = 0.1f;       // a looping voice's fade level when it starts
constexpr float kLoopFadeTop = 0.8f;

class EntityItem : public EntityActive {
public:
    EntityItem(float x, float y);
    // Drops the link to its decoration chain (owned elsewhere); the base
    // destructor stops the looping voice.
    ~EntityItem() override;
    void Update() override;
    void OnTouch(EntityActive* other) override;
    void Die() override;
    void BeginCollisionPass() override;
    void PrePhysics() override;

    // Exchanges the current and previous sway waves; the entity pass calls it
    // after every update of the step so neighbouring pieces read one step.
    void SwapSwayBuffers();
    // One step of the sway wave, written into swayPrevious.
    void UpdateSway();
    // Spreads an impulse over seven nodes around a random centre; returns the centre.
    int AddSwayImpulse(float impulse);
    // Seals the item inside the block of its cell; its own update frees it
    // once the cell is empty.
    EntityItem* EmbedInBlock();
    // Opens an openable container once and releases its contents.
    void OpenContainer();
    // The attack action of whoever holds it (or the prize wheel's own parts).
    void Use();

    // Behaviours by type.
    void UpdateBomb();
    void UpdateThrownRope();
    void UpdateRope();
    void UpdateRopeFire();
    void UpdateRubble();
    void UpdateFlutteringBit();
    void UpdateBlood();
    void UpdateDroplet();
    void UpdateGust();
    void UpdatePriceTag();
    void UpdateStunStars();
    void UpdateHangingStrand();
    void UpdateTurretMount();
    void UpdateQueenCharge();
    void UpdateIcePlatform();
    void UpdateLamp();
    void UpdateCameraLight();
    void UpdateFlame();
    void UpdateTorchFire();
    void UpdateWallTorchFlame();
    void UpdateTorchFlame();
    void UpdatePuff();
    void UpdateHitRing();
    void UpdateTeleportFlash();
    void UpdateBlastWave();
    void UpdateQueenPulse();
    void UpdateSummoningPortal();
    void UpdateCameraFlash();
    // The fixed traps (ItemTraps.cpp).
    void UpdateForceField();
    void UpdateForceFieldBeam();
    void UpdateFallingBlock();
    void UpdateCeilingTrap();
    void UpdateCastleGate();
    void UpdateTikiSpike();
    void UpdateSpring();
    void UpdateMine();
    // The prize wheel and the contraptions (ItemContraptions.cpp).
    void UpdatePrizeWheel();
    void UpdatePrizeDispenser();
    void UpdateBallAndChain();
    void UpdateShuttlePlatform();
    void UpdatePushBlock();
    void UpdateCrushTrap();
    // Heavy round things and chains (ItemBoulders.cpp).
    void UpdateBoulder();
    void UpdateSpikeBall();
    void UpdateSpikeBallChain();
    void UpdateChainLink();
    // The pieces of the ending tableaux (ItemEndingPieces.cpp).
    void UpdateFinalChest();
    void UpdateCoinFountain();
    void UpdateGoldCoin();
    void UpdateEndingRiserA();
    void UpdateEndingRiserB();
    void UpdateVolcanoShot();
    void UpdateFirework();
    void UpdateEndingCloud();
    void UpdateShadow();
    // Scenery and containers (ItemEndingScenery.cpp): the credits walker of
    // the treasure ending (type 224), the ending's star (type 251, its alpha
    // pulses between 0.8 and 1), liquid streams, closed coffins, ice shells.
    void UpdateCutsceneWalker();
    void UpdateEndingStar();
    void UpdateLiquidStream();
    void UpdateCoffin();
    void UpdateIceShell();
    // Swung tools and the boomerang (ItemTools.cpp).
    void UpdateMachete();
    void UpdateMattock();
    void UpdateBoomerang();
    // Shots and projectiles (ItemShots.cpp).
    void UpdateVenomShot();
    void UpdateArrow();
    void UpdateTurretLaser();
    void UpdateFreezeShot();
    void UpdateBullet();
    void UpdateBubble();
    void UpdateUfoShot();
    void UpdateLaserShot();
    void UpdateHomingShot();
    // Shield, parachute and jetpack (ItemGear.cpp).
    void UpdateShield();
    void UpdateShieldGuard();
    void UpdateOpenParachute();
    void UpdateJetpack();
    // The leader token and the pickup popups (ItemLeader.cpp).
    void UpdateLeaderToken();
    void UpdatePickupPopup();
    void UpdateTutorialPickup();
    // The ankh's revival (ItemAnkh.cpp).
    void UpdateAnkhFlash();
    void UpdateAnkhGlow();
    void UpdateAnkhRevival();
    // The dead player's ghost (ItemGhost.cpp).
    void UpdatePlayerGhost();
    // The giant worm, its tongue and the worm level's flesh (ItemWorm.cpp).
    void UpdateWormTongue();
    void UpdateGiantWorm();
    void UpdateFleshBlock();
    // The golden idol, its sale and its trap (ItemIdol.cpp).
    void UpdateIdol();
    // Olmec, its introduction and its blasts (ItemOlmec.cpp).
    void UpdateOlmecIntro();
    void UpdateOlmec();
    void UpdateOlmecBlast();

    // The angle of a flying item: the direction of its velocity, turned half
    // a turn when the sprite is mirrored; unchanged while it stands still.
    void AngleFromVelocity();
    // Lying on the ground: flat one way or the other (0 or 3.14), whichever is nearer.
    void LieFlat();

    // The shared rule of a repeating voice: a stopped voice is dropped, a
    // missing one started again, a kept one follows the camera with a fade-in.
    // falloff is 1.5 for fires, 1 for streams and portals; the voice starts
    // soundDy above (or below) the item.
    void UpdateLoopSound(const char* name, float falloff, float soundDy = 0.0f);
    // A repeating voice of gear in use (the boomerang's flight, the jetpack's
    // thrust): kept and restarted by the same rule, but heard from its first
    // step at the level a sound played there starts with, no fade-in.
    void UpdateGearLoopSound(const char* name);
    // Stops and forgets the looping voice.
    void StopLoopSound();
    // Drops a stopped loop voice and starts a missing one soundDy above the
    // item; true when the item has a voice (its level may be set), the one
    // just started included.
    bool KeepLoopVoice(const char* name, float soundDy);
    // The kept voice's volume (level x effects volume x distance falloff) and pan.
    void SetLoopVoiceLevel(float level, float falloff);
    // A positional sound at the item.
    platform::Channel Sound(const char* name);

    int32_t cooldown = 0;                        // steps until a held item can be used again
    int32_t ticks = 0;                           // per-type step counter; a lit bomb's fuse
    int32_t stage = 0;                           // per-type state or countdown; rope pieces still to unroll
    float homeX = 0.0f, homeY = 0.0f;            // rest or target point
    float wobbleVelX = 0.0f, wobbleVelY = 0.0f;  // the worm tongue's spring velocity
    EntityActive* partner = nullptr;             // the linked entity; cleared when it is removed
    float linkParam = 0.0f;                      // position of a chain link along its chain
    uint8_t isPickupGood = 0;                    // computer players go for it when it is not for sale
    uint8_t collectedOnPickup = 0;               // taken into the record instead of held
    uint8_t openable = 0;                        // a closed chest, crate, coffin or present
    uint8_t wornOnBack = 0;                      // cape, jetpack, wings
    uint8_t animated = 0;                        // the update advances the animation every step
    uint8_t sways = 0;                           // drawn as a bending strip of ten nodes
    uint8_t dieDone = 0;                         // the breaking effects have run (they run once per item)
    float swayCurrent[kSwayNodes] = {};          // sideways displacement per node, node 0 at the bottom
    float swayPrevious[kSwayNodes] = {};

private:
    void RunBehaviour();
    void UpdateGoldBars();
    void UpdateHardening();
    void UpdateWebFade();
    void UpdateSpiderWeb();
    void UpdateWallTorch();
    void BreakUnsupported(float supportDy);
    void BreakEffects();
    void ReleaseContents();
    void RemovalEffects();
    void OpenCoffin();
    void OpenCrate();
    void OpenChest();
    void OpenPresent();
    void OpenLockedChest();
    void ReleaseFromHolder();
    void CameraFlash(float fx, float fy);
    void TeleportJump(EntityActive& h);
    // Joins the level's tile-like list when it is not in it and the list has room.
    void RegisterTileLike();
    // Keeps (or stops) a repeating voice of that name in loopChannel.
    void KeepLoopingSound(const char* name, bool playing);
    bool TouchItemRules(EntityActive& other);
    void UpdateSwungBlade();
    void FoldCanopy();
    void RunPopup(bool journal);
    void Heartbeat();
    void PulseGhost();
    void WormBite();
    void UpdateIdolMinesTrap(bool lifted);
    void UpdateIdolJungleTrap(bool lifted);
    void SpringIdolTempleTrap();
    void OlmecPuffs();
    bool OlmecInLiquid();
    void OlmecSlam();
};

// A rubble piece thrown from (x, y): the shared recipe of the breaking and
// opening code (velocity, size, hitbox, no touches, the given frame).
EntityActive* ThrowRubble(float x, float y, int32_t frame, uint32_t sizeMod = 51, uint32_t sizeBase = 50,
                          bool oneSize = false);
// A deathmatch crate's content from the enabled item toggles; 0 when none is on.
int32_t DeathmatchCrateContent();
