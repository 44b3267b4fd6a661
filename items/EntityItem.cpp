/*
 * Runs the world's items step by step, from treasure and ropes to traps, shots and flames, all in
 * one class told apart by type. Update places attached items, checks for shop theft, lets
 * PrePhysics deal with crushing, hands the movement to EntityActive, then runs sway, the type's
 * behaviour and the timers. Removal is only marked through pendingRemoval, so the rest of the step
 * still runs on a dying item and later code has to check the mark. Swaying items keep two buffers,
 * which are swapped apart from the update so that linked ropes read the same step.
 */
#include "items/EntityItem.h"

#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/AnimationTable.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityFactory.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "interface/UserInterface.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr int32_t kHardenSteps = 21;
constexpr float kSplitSpeed = 0.01f;
constexpr int32_t kCapeRestAnimation = 4;
constexpr int32_t kWingsFlapAnimation = 3;
constexpr int32_t kSpiderWebBelowFrame = 234;
constexpr int32_t kSpiderWebAboveFrame = 235;

Level* CurrentLevel() {
    return gGame ? gGame->level : nullptr;
}

// Answers false when no level is loaded, so without one an embedded item counts as free and a
// hanging one as unsupported.
bool SolidAt(float x, float y) {
    Level* level = CurrentLevel();
    return level && level->IsSolidAt(x, y, true);
}

}  // namespace

// Sets the defaults shared by all item types. The light gets a colour and radius but castsLight is
// 0, and isTreasure is 0, so the settling countdown in Update does not run until something sets
// it.
EntityItem::EntityItem(float x, float y) : EntityActive(x, y) {
    kind = KIND_ITEM;
    width = height = 1.25f;
    contactDamage = 1;
    frame = 0;
    friction = 0.04f;
    holdOffsetX = 0.35f;
    holdOffsetY = -0.05f;
    lightColor[0] = 1.0f;
    lightColor[1] = 1.0f;
    lightColor[2] = 0.0f;
    lightRadius = 2.0f;
    castsLight = 0;
    isTreasure = 0;
}

EntityItem::~EntityItem() {
    // The chain is only let go of here, not deleted.
    decorationChain = nullptr;
}

platform::Channel EntityItem::Sound(const char* name) {
    return PlaySound(name);
}

void EntityItem::StopLoopSound() {
    if (loopChannel) loopChannel.Stop();
    // Replaced with an empty channel because the other loop methods take a non-empty loopChannel
    // to mean that a voice exists.
    loopChannel = platform::Channel{};
}

// Makes sure that a looping voice exists and reports whether there is one to adjust. A voice that
// has ended is dropped and started again; without a sound system the answer is false, and callers
// must then leave the channel alone.
bool EntityItem::KeepLoopVoice(const char* name, float soundDy) {
    if (loopChannel && !loopChannel.IsPlaying()) StopLoopSound();
    if (loopChannel) return true;
    if (gGame && gGame->soundSystem) {
        float soundX = x;
        if (gCamera && soundX == gCamera->x) soundX += 0.01f;  // a sound dead centre would have no side
        loopChannel = gGame->soundSystem->PlaySound(name, soundX, y + soundDy, true);
    }
    // A voice just started takes its level in the same step: left at the
    // positional level it started with, a fading loop would click in.
    return static_cast<bool>(loopChannel);
}

// Needs a camera and a live channel, which both callers check first. Distance is the larger of the
// two axis distances, not the diagonal. With falloff 1.5, an item 10 units away plays at (28 - 15)
// / 28, about 0.46 of its level, and from about 18.7 units on it is silent. Pan moves by 0.02 per
// unit of x.
void EntityItem::SetLoopVoiceLevel(float level, float falloff) {
    const float d = std::max(std::fabs(x - gCamera->x), std::fabs(y - gCamera->y));
    const float sfx = gGame && gGame->soundSystem ? gGame->soundSystem->sfxVolume : 1.0f;
    loopChannel.SetVolume(std::max(0.0f, level * sfx * (28.0f - falloff * d) / 28.0f));
    loopChannel.SetPan((x - gCamera->x) * 0.02f);
}

void EntityItem::UpdateLoopSound(const char* name, float falloff, float soundDy) {
    if (!KeepLoopVoice(name, soundDy) || !gCamera) return;
    // The level is applied before auxValue rises, so a loop whose auxValue is 0 starts silent and
    // then gains 0.02 a step up to kLoopFadeTop.
    SetLoopVoiceLevel(auxValue, falloff);
    if (auxValue < kLoopFadeTop) auxValue = std::min(kLoopFadeTop, auxValue + 0.02f);
}

void EntityItem::UpdateGearLoopSound(const char* name) {
    // Level 1 with the falloff of a positional sound: the level it started at.
    if (KeepLoopVoice(name, 0.0f) && gCamera) SetLoopVoiceLevel(1.0f, 1.5f);
}

// The order matters: attachment, theft check and crushing come before the base class moves the
// item, while sway, behaviour and countdowns see the position after the move.
void EntityItem::Update() {
    // Cells are 4 units wide and high, so x = 9.5 gives column 2. The values are taken before the
    // item is moved in this step.
    cellColumn = static_cast<int32_t>(x / 4.0f);
    cellRow = static_cast<int32_t>(y / 4.0f);
    // Done before the shop test, so goods carried out by what they are attached to are judged at
    // their new place. The ball and chain is not pinned like this.
    if (attachedTo && type != TYPE_BALL_AND_CHAIN) {
        x = attachedTo->x + attachOffsetX;
        y = attachedTo->y + attachOffsetY;
    }
    Level* level = CurrentLevel();
    // Leaving the shop with its goods is theft, even for one step.
    if (forSale && level && !level->IsShopRoomAt(x, y) && gGame->entityList)
        AngerShopkeepers(*gGame->entityList, ANGER_THIEF);
    PrePhysics();
    // An item caught by the worm's tongue stays attached only while the two overlap. riding has to
    // be set again each step because BeginCollisionPass clears it.
    if (attachedTo && attachedTo->type == TYPE_WORM_TONGUE) {
        if (!OverlapsWithOffset(*attachedTo, *this, 0.0f, 0.0f)) {
            attachedTo = nullptr;
            riding = 0;
        } else {
            riding = 1;
        }
    }
    if (type == TYPE_MAGMA_HUSK && holder) {
        // The husk sits in a different place for an imp than for other holders, so the offsets are
        // chosen again on each step in which it is held, before the base update.
        const bool imp = holder->type == TYPE_IMP;
        holdOffsetX = imp ? 0.0f : 0.45f;
        holdOffsetY = imp ? -0.7f : -0.15f;
    }
    EntityActive::Update();
    if (!holder) {
        // A whip exists only in someone's hand, so it goes once it has no holder. A cape or pair
        // of wings instead returns to its resting animation and can be picked up again.
        if (type == TYPE_WHIP || type == TYPE_WHIP_ALT) pendingRemoval = 1;
        if (type == TYPE_CAPE || type == TYPE_VLADSWINGS) {
            stage = 0;
            SetAnimation(kCapeRestAnimation);
            isPickable = 1;
        }
    }
    // Matches only the first tick of the second flap frame, so each pass through the animation
    // sounds once and not on every tick the frame is held.
    if (type == TYPE_VLADSWINGS && holder && animation == kWingsFlapAnimation && animations &&
        animFrame == animations[kWingsFlapAnimation].firstFrame + 1 && animTicks == 0)
        loopChannel = Sound("imp_flap.wav");
    if (animated) AdvanceAnimation();
    // Away from the camera the wave is not computed, which saves work on ropes and strands nobody
    // sees.
    if (sways && IsNearCamera()) UpdateSway();
    RunBehaviour();
    // Treasure settles for its stage count before it may be collected. The
    // three supply piles count theirs down in their own behaviour, once.
    if (isTreasure && !(type >= TYPE_ROPEPILE && type <= TYPE_BOMBBOX)) {
        // With stage at 3, three steps bring it to 0 and the fourth sets expired.
        if (stage >= 1)
            --stage;
        else
            expired = 1;
    }
    if (cooldown > 0) --cooldown;
    // Once the block around the item's centre is gone, this undoes the five settings made by
    // EmbedInBlock. The two lists must stay in step, or a freed item would keep hanging or pass
    // through walls.
    if (embedded && !SolidAt(x, y)) {
        embedded = 0;
        noGravity = 0;
        collidesWithLevel = 1;
        touchesOthers = 1;
        physicsEnabled = 1;
    }
}

// The types this code gives a behaviour of their own; every other type only
// runs the shared frame.
void EntityItem::RunBehaviour() {
    // Called once per step from Update, after the base class has moved the item. pendingRemoval
    // may already be set by then, so behaviours that can destroy the item need to test it.
    switch (type) {
        case TYPE_GOLD_BARS:
            UpdateGoldBars();
            break;
        case TYPE_BOMB:
            UpdateBomb();
            break;
        case TYPE_THROWN_ROPE:
            UpdateThrownRope();
            break;
        case TYPE_BLOOD:
            UpdateBlood();
            break;
        case TYPE_RUBBLE:
            UpdateRubble();
            break;
        case TYPE_BONE:
        case TYPE_SNOWBALL:
        case TYPE_GILDED_SKULL:
            UpdateHardening();
            break;
        case TYPE_WEB:
            UpdateWebFade();
            break;
        case TYPE_SPIDERWEB:
            UpdateSpiderWeb();
            break;
        case TYPE_PRICE_TAG:
            UpdatePriceTag();
            break;
        case TYPE_ROPE:
            UpdateRope();
            break;
        case TYPE_FALLING_BLOCK:
            UpdateFallingBlock();
            break;
        case TYPE_WHEEL_POINTER:
            // The angle takes the value before it is lowered, so the pointer stops on the last
            // positive one: from 0.1 it shows 0.1, 0.06 and 0.02, then rests at 0.02.
            if (auxValue > 0.0f) {
                angle = auxValue;
                auxValue -= 0.04f;
            }
            break;
        case TYPE_PODIUM:
            // stage is the player's index here, and the range test keeps it inside playerRecords.
            // The height grows with the share of wins: a score of 2 out of 5 gives 2 / 5 * 3 + 4 =
            // 5.2.
            if (gGame && stage >= 0 && stage < kMaxPlayers) {
                const int32_t wins = gGame->userInterface ? gGame->userInterface->dmWins : 0;
                // A rule page with no wins to reach would divide by zero; the podium then stays low.
                const float score = gGame->playerRecords[stage].deathmatchScore;
                y = (wins > 0 ? score / static_cast<float>(wins) * 3.0f : 0.0f) + 4.0f;
            }
            break;
        case TYPE_ICE_PLATFORM:
            UpdateIcePlatform();
            break;
        case TYPE_FLUTTER_BIT:
            UpdateFlutteringBit();
            break;
        case TYPE_DROPLET:
            UpdateDroplet();
            break;
        case TYPE_GUST:
            UpdateGust();
            break;
        case TYPE_TURRET_MOUNT:
            UpdateTurretMount();
            break;
        case TYPE_BLAST_CHARGE:
            UpdateQueenCharge();
            break;
        case TYPE_HANGING_STRAND:
            UpdateHangingStrand();
            break;
        case TYPE_STUN_STARS:
            UpdateStunStars();
            break;
        case TYPE_HANGING_LIGHT:
        case TYPE_COCOON:
            // These hang from the cell one unit above and break when it is no longer solid.
            BreakUnsupported(1.0f);
            break;
        case TYPE_ROPE_FIRE:
            UpdateRopeFire();
            break;
        case TYPE_DESERT_PROP:
            if (stage == 1) angle += 0.002f;
            if (stage == 2) angle -= 0.003f;
            break;
        case TYPE_WALL_TORCH:
            UpdateWallTorch();
            break;
        case TYPE_LAMP:
            UpdateLamp();
            break;
        case TYPE_LIGHT:
            UpdateCameraLight();
            break;
        case TYPE_FLAME:
            UpdateFlame();
            break;
        case TYPE_TORCH_FIRE:
            UpdateTorchFire();
            break;
        case TYPE_FIRE:
            UpdateWallTorchFlame();
            break;
        case TYPE_TORCH_FLAME:
            UpdateTorchFlame();
            break;
        case TYPE_PUFF:
            UpdatePuff();
            break;
        case TYPE_HIT_RING:
            UpdateHitRing();
            break;
        case TYPE_TELEPORT_FLASH:
            UpdateTeleportFlash();
            break;
        case TYPE_BLAST_WAVE:
            UpdateBlastWave();
            break;
        case TYPE_QUEEN_PULSE:
            UpdateQueenPulse();
            break;
        case TYPE_SUMMONING_PORTAL:
            UpdateSummoningPortal();
            break;
        case TYPE_CAMERA:
            UpdateCameraFlash();
            break;
        case TYPE_CUTSCENE_WALKER:
            UpdateCutsceneWalker();
            break;
        case TYPE_ENDING_STAR:
            UpdateEndingStar();
            break;
        case TYPE_FINAL_CHEST:
            UpdateFinalChest();
            break;
        case TYPE_COIN_FOUNTAIN:
            UpdateCoinFountain();
            break;
        case TYPE_GOLD_COIN:
            UpdateGoldCoin();
            break;
        case TYPE_ENDING_RISER_A:
            UpdateEndingRiserA();
            break;
        case TYPE_ENDING_RISER_B:
            UpdateEndingRiserB();
            break;
        case TYPE_VOLCANO_SHOT:
            UpdateVolcanoShot();
            break;
        case TYPE_FIREWORK:
            UpdateFirework();
            break;
        case TYPE_ENDING_CLOUD:
            UpdateEndingCloud();
            break;
        case TYPE_SHADOW:
            UpdateShadow();
            break;
        case TYPE_LIQUID_STREAM:
            UpdateLiquidStream();
            break;
        case TYPE_COFFIN:
            UpdateCoffin();
            break;
        case TYPE_ICE_SHELL:
            UpdateIceShell();
            break;
        case TYPE_FORCEFIELD:
            UpdateForceField();
            break;
        case TYPE_FORCEFIELD_BEAM:
            UpdateForceFieldBeam();
            break;
        case TYPE_CEILINGTRAP:
            UpdateCeilingTrap();
            break;
        case TYPE_CASTLE_GATE:
            UpdateCastleGate();
            break;
        case TYPE_TIKI_SPIKE:
            UpdateTikiSpike();
            break;
        case TYPE_SPRING:
        case TYPE_MOUNT_SPRING:
            UpdateSpring();
            break;
        case TYPE_MINE:
            UpdateMine();
            break;
        case TYPE_PRIZE_WHEEL:
            UpdatePrizeWheel();
            break;
        case TYPE_PRIZE_DISPENSER:
            UpdatePrizeDispenser();
            break;
        case TYPE_BALL_AND_CHAIN:
            UpdateBallAndChain();
            break;
        case TYPE_SHUTTLE_PLATFORM:
            UpdateShuttlePlatform();
            break;
        case TYPE_PUSH_BLOCK:
            UpdatePushBlock();
            break;
        case TYPE_CRUSHTRAP:
            UpdateCrushTrap();
            break;
        case TYPE_BOULDER:
            UpdateBoulder();
            break;
        case TYPE_SPIKEBALL:
            UpdateSpikeBall();
            break;
        case TYPE_SPIKEBALL_CHAIN:
            UpdateSpikeBallChain();
            break;
        case TYPE_CHAIN_LINK:
            UpdateChainLink();
            break;
        case TYPE_MACHETE:
            UpdateMachete();
            break;
        case TYPE_MATTOCK:
            UpdateMattock();
            break;
        case TYPE_BOOMERANG:
            UpdateBoomerang();
            break;
        case TYPE_VENOM_SHOT:
            UpdateVenomShot();
            break;
        case TYPE_ARROW:
        case TYPE_SPENT_ARROW:
        case TYPE_TORCH:
            UpdateArrow();
            break;
        case TYPE_TURRET_LASER:
            UpdateTurretLaser();
            break;
        case TYPE_FREEZE_SHOT:
            UpdateFreezeShot();
            break;
        case TYPE_BULLET:
        case TYPE_FLY:
            UpdateBullet();
            break;
        case TYPE_BUBBLE:
            UpdateBubble();
            break;
        case TYPE_UFO_SHOT:
            UpdateUfoShot();
            break;
        case TYPE_LASER_SHOT:
            UpdateLaserShot();
            break;
        case TYPE_HOMING_SHOT:
            UpdateHomingShot();
            break;
        case TYPE_SHIELD:
            UpdateShield();
            break;
        case TYPE_SHIELD_GUARD:
            UpdateShieldGuard();
            break;
        case TYPE_PARACHUTE_OPEN:
            UpdateOpenParachute();
            break;
        case TYPE_JETPACK:
            UpdateJetpack();
            break;
        case TYPE_LEADER_TOKEN:
            UpdateLeaderToken();
            break;
        case TYPE_PICKUP_POPUP:
            UpdatePickupPopup();
            break;
        case TYPE_JOURNAL_PICKUP:
            UpdateTutorialPickup();
            break;
        case TYPE_ANKH_FLASH:
            UpdateAnkhFlash();
            break;
        case TYPE_ANKH_GLOW:
            UpdateAnkhGlow();
            break;
        case TYPE_ANKH_REVIVAL:
            UpdateAnkhRevival();
            break;
        case TYPE_PLAYER_GHOST:
            UpdatePlayerGhost();
            break;
        case TYPE_WORM_TONGUE:
            UpdateWormTongue();
            break;
        case TYPE_GIANT_WORM:
            UpdateGiantWorm();
            break;
        case TYPE_FLESH_BLOCK:
            UpdateFleshBlock();
            break;
        case TYPE_IDOL:
            UpdateIdol();
            break;
        case TYPE_OLMEC_INTRO:
            UpdateOlmecIntro();
            break;
        case TYPE_OLMEC:
            UpdateOlmec();
            break;
        case TYPE_OLMEC_BLAST:
            UpdateOlmecBlast();
            break;
        case TYPE_ROPEPILE:
        case TYPE_BOMBBAG:
        case TYPE_BOMBBOX:
            // Update's treasure countdown leaves these three out. Counting in both places would
            // settle them in half the time.
            if (stage >= 1)
                --stage;
            else
                expired = 1;
            break;
        default:
            break;
    }
}

void EntityItem::UpdateGoldBars() {
    // The pile stays whole while both speeds are at most 0.01. Faster movement on either axis is
    // enough to split it.
    if (std::fabs(velocityX) <= kSplitSpeed && std::fabs(velocityY) <= kSplitSpeed) return;
    const float spots[3][2] = {{x, y + 0.2f}, {x - 0.2f, y}, {x + 0.2f, y}};
    // Three single bars take over the pile's velocity, so the burst carries on in the same
    // direction. A bar that cannot be created is skipped, and the pile is removed either way.
    for (const auto& spot : spots) {
        if (EntityActive* bar = items::Create(spot[0], spot[1], TYPE_GOLD_BAR)) {
            bar->velocityX = velocityX;
            bar->velocityY = velocityY;
        }
    }
    pendingRemoval = 1;
}

void EntityItem::UpdateHardening() {
    // The item becomes breakable on the 21st step of its life here, not at once. The count stops
    // when isFragile is set, because the first test then fails.
    if (!isFragile && ++counterA >= kHardenSteps) isFragile = 1;
    if (onGround) {
        angle = 0.0f;
    } else if (!holder) {
        // Spins by half the sum of both speeds while in free flight. fmod keeps the sign, so a
        // negative angle needs a full turn added: from 0 with speeds 0.2 and 0.1 it goes to -0.15
        // and is stored as about 6.13.
        angle -= (velocityX + velocityY) * 0.5f;
        angle = std::fmod(angle, kTwoPi);
        if (angle < 0.0f) angle += kTwoPi;
    }
}

void EntityItem::UpdateWebFade() {
    // counterC is a delay that stops at 1, and from then on the web loses 0.01 alpha per step. A
    // web with counterC at 0 does not fade.
    if (counterC > 1)
        --counterC;
    else if (counterC == 1)
        alpha -= 0.01f;
}

void EntityItem::UpdateSpiderWeb() {
    // The frame tells which side the web hangs on: one frame needs the cell below, the other the
    // cell above. Other frames need no support.
    if (frame == kSpiderWebBelowFrame) BreakUnsupported(-1.0f);
    if (frame == kSpiderWebAboveFrame) BreakUnsupported(1.0f);
    if (pendingRemoval || counterC <= 0) return;
    // While counterC runs, the web swells and snaps back every tenth step. With the slowest rate,
    // steps 19 to 11 add 45 * 0.002 = 0.09, taking the width to 1.34, and step 10 resets it to
    // 1.25. A higher counterA swells it faster. The last step also resets it, so the web does not
    // stay stretched.
    const int32_t n = --counterC;
    if (n > 1 && n % 10 != 0) {
        const float k = counterA > 20 ? 0.004f : counterA > 10 ? 0.003f : 0.002f;
        width += static_cast<float>(n % 10) * k;
    } else {
        width = 1.25f;
    }
}

void EntityItem::BreakUnsupported(float supportDy) {
    // The mark is tested first so that an item already crushed in PrePhysics during the same step
    // does not die a second time.
    if (pendingRemoval || SolidAt(x, y + supportDy)) return;
    Die();
    pendingRemoval = 1;
}

void EntityItem::UpdateWallTorch() {
    // The lit mark is a request that is served once: light, flame, sound and three sparks, then
    // the mark is changed to burning. Without that last change a new flame would be created on
    // every step.
    if (counterC != kTorchLitMark) return;
    lightColor[0] = 0.08f;
    lightColor[1] = 0.08f;
    lightColor[2] = 0.06f;
    lightRadius = 5.75f;
    items::Create(x, y + 0.55f, TYPE_FIRE);
    Sound("torchlightshort.wav");
    for (int i = 0; i < 3; ++i) {
        const float sx = x + RandomRange(-0.1f, 0.1f, 0.01f);
        const float sy = y - RandomRange(0.0f, 0.2f, 0.01f);
        if (EntityActive* spark = items::Create(sx, sy, TYPE_GOLD_NUGGET_SMALL)) {
            spark->velocityX = RandomRange(-0.015f, 0.015f, 0.001f);
            spark->velocityY = RandomRange(0.01f, 0.2f, 0.001f);
        }
    }
    counterC = kTorchBurningMark;
}

// Handles an item that is inside something solid before the base class moves it. Only types with
// breaksWhenCrushed set are affected.
void EntityItem::PrePhysics() {
    // A thrusting tiki spike passes through walls: its own update puts it back
    // where it stood before this step's move when it meets one.
    if (type == TYPE_TIKI_SPIKE) auxX = x;
    if (type == TYPE_RUBBLE || type == TYPE_TIKI_SPIKE) return;
    Entity* block = FindSolidOverlapNoPlatforms(*this, 0.0f, 0.0f);
    // A freeze shot may overlap a flesh block without being destroyed here.
    if (block && type == TYPE_FREEZE_SHOT && block->type == TYPE_FLESH_BLOCK) block = nullptr;
    if (!block || !breaksWhenCrushed) return;
    // A laser shot is only marked through counterC and not removed; Update carries on, so its own
    // behaviour still runs in this step.
    if (type == TYPE_LASER_SHOT) {
        counterC = 1;
        Sound("boulderhit.wav");
        return;
    }
    SpawnSmallPuff(x, y);
    pendingRemoval = 1;
    Die();
}

// Saves the last riding state and clears it, so contact has to be found again in each pass.
// toucherPlayer starts over in the same way.
void EntityItem::BeginCollisionPass() {
    wasRiding = riding;
    riding = 0;
    toucherPlayer = kNoPlayer;
}

// UpdateSway writes its result into swayPrevious, so this swap is what makes the new wave current.
// It is separate because linked ropes read each other's swayCurrent: swapping inside UpdateSway
// would mix two steps along one rope.
void EntityItem::SwapSwayBuffers() {
    for (int i = 0; i < kSwayNodes; ++i) std::swap(swayCurrent[i], swayPrevious[i]);
}

// Steps a wave along the nodes: the new value is the sum of both neighbours minus the node's older
// value, damped and limited. With neighbours at 0.1 and an older value of 0.05, a rope node
// becomes 0.94 * 0.15 = 0.141. Ropes leave nodes 0 and 9 for the joints below; other types compute
// all of them here.
void EntityItem::UpdateSway() {
    const bool rope = type == TYPE_ROPE;
    const int first = rope ? 1 : 0;
    const int last = rope ? 8 : 9;
    const float damping = rope ? 0.94f : 0.99f;
    const float limit = rope ? 0.25f : 0.07f;
    float* c = swayCurrent;
    float* p = swayPrevious;
    for (int i = first; i <= last; ++i) {
        // At either end the single neighbour is counted twice, which lets the wave reflect and
        // keeps the index inside the array.
        const float left = i == 0 ? c[1] : c[i - 1];
        const float right = i == kSwayNodes - 1 ? c[8] : c[i + 1];
        p[i] = std::clamp(damping * (left + right - p[i]), -limit, limit);
    }
    if (!rope) {
        // Types other than ropes are held fast at the high end: nodes 8 and 9 are still, and the
        // next three are weakened less and less going down.
        p[9] = p[8] = 0.0f;
        p[7] *= 0.3f;
        p[6] *= 0.6f;
        p[5] *= 0.9f;
        return;
    }
    Level* level = CurrentLevel();
    if (!level) return;
    // Rope pieces share their end nodes. Node 0 here and node 9 of the piece below are worked out
    // from the same two neighbours, node 8 below and node 1 here, so a wave passes the joint
    // without a break.
    auto* below = static_cast<EntityItem*>(level->FindRopeAt(x, y - 1.0f));
    if (below && below != this && sways)
        p[0] = std::clamp(0.94f * (below->swayCurrent[8] + c[1] - p[0]), -limit, limit);
    auto* above = static_cast<EntityItem*>(level->FindRopeAt(x, y + 1.0f));
    // A piece with another above it is joined there and returns. Otherwise, or with the top frame,
    // the values are scaled by 0.9 at node 0 down to 0 at node 9, which fixes the top end.
    if (above && above != this && sways && frame != kRopeTopFrame) {
        p[9] = std::clamp(0.94f * (above->swayCurrent[1] + c[8] - p[9]), -limit, limit);
        return;
    }
    // The top of the rope: pinned toward its anchor.
    for (int i = 0; i < kSwayNodes; ++i) p[i] *= 0.1f * static_cast<float>(9 - i);
}

// Adds a bump seven nodes wide to the current wave and returns the node with the full impulse. An
// impulse of 0.1 adds 0.1 at the centre and 0.02 at the edges; a thrown rope gets three times
// that.
int EntityItem::AddSwayImpulse(float impulse) {
    if (type == TYPE_THROWN_ROPE) impulse *= 3.0f;
    static constexpr float kSpread[7] = {0.2f, 0.4f, 0.8f, 1.0f, 0.8f, 0.4f, 0.2f};
    // The start is 0 to 3, so the last node touched is at most 3 + 6 = 9, the end of the buffer. A
    // wider spread or a larger start would write past it.
    const int s = static_cast<int>(NextRandom() & 3u);
    for (int k = 0; k < 7; ++k) swayCurrent[s + k] += impulse * kSpread[k];
    return s + 3;
}

// Switches off movement, gravity and contact so the item can rest inside a solid block. It does
// not set a position: the item must already be in solid ground, or the next Update frees it again.
// Returning the item itself lets the call be chained.
EntityItem* EntityItem::EmbedInBlock() {
    embedded = 1;
    collidesWithLevel = 0;
    touchesOthers = 0;
    noGravity = 1;
    physicsEnabled = 0;
    return this;
}
