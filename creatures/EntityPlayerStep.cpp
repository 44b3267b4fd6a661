// The player's step: unlike every other active entity the player never runs
// the shared update. It moves with the velocity of the previous step first,
// then reads its controls, and only then lets gravity and the speed limits act
// on the new velocity, so that a jump pressed in this step moves the body in
// the next one. Around that run the rules that concern players only.
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "engine/AnimationTable.h"
#include "engine/InputManager.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

constexpr int32_t kSpeckCharacter = 19;   // the character that sheds specks
constexpr int32_t kIdleLimitSteps = 180;  // deathmatch steps on one spot before blast charges
constexpr float kIdleReach2 = 3.0f;       // squared distance that counts as moving away
constexpr int32_t kBreathPeriod = 120;    // still steps between cold-breath puffs
constexpr int32_t kBreathAfterMove = 60;  // so the first puff comes on the 61st still step
constexpr int32_t kTeeterLetGo = 60;      // teetering steps before the held item slips away
constexpr int32_t kTeeterCap = 66;
constexpr int32_t kAcidSteps = 150;  // steps in the worm's liquid before it bites
constexpr int32_t kSupplyCap = 99;
constexpr float kParachuteFall = 3.8f;    // tiles fallen before the parachute opens
constexpr int32_t kResultsHopPause = 10;  // standing steps between the winner's hops

bool InPlayStateForAbyss(int32_t state) {
    return state == STATE_PLAYING || state == STATE_DEATHMATCH || state == STATE_GAMEOVER;
}

}  // namespace

void EntityPlayer::LetGoOfHeldItem(float throwX) {
    EntityActive* held = heldItem;
    if (!held) return;
    held->holder = nullptr;
    held->noGravity = 0;
    held->velocityX = throwX;
    heldItem = nullptr;
}

void EntityPlayer::LetGoOfBackItem() {
    EntityActive* worn = backItem;
    if (!worn) return;
    worn->holder = nullptr;
    worn->indestructible = 0;
    worn->isPickable = 1;
    backItem = nullptr;
}

void EntityPlayer::Update() {
    if (!RunEveryStepRules()) return;
    RunFreeStep();
}

// Phase 1. False when the step ends here.
bool EntityPlayer::RunEveryStepRules() {
    const int32_t state = State();
    const int32_t index = PlayerIndex();

    // 1. The character that sheds specks.
    if (index >= 0 && gGame && gGame->userInterface &&
        gGame->userInterface->charSlots[index].character == kSpeckCharacter) {
        if (NextRandom() % 11 == 0 && alpha >= 1.0f && tint[0] == 1.0f && tint[1] == 1.0f && tint[2] == 1.0f)
            SpawnDustSpecks(x, y);
    }

    // 2. The hit taken at the next landing after a launch ends with the stun.
    if (wallHitDamage > 0 && stunTimer <= 0) wallHitDamage = 0;

    // 3. The deathmatch idling rule.
    if (state == STATE_DEATHMATCH) {
        if (!stunned) {
            idleSteps += 1;
            const float dx = x - idleAnchorX, dy = y - idleAnchorY;
            if (dx * dx + dy * dy > kIdleReach2) {
                idleAnchorX = x;
                idleAnchorY = y;
                idleSteps = 0;
            } else if (idleSteps >= kIdleLimitSteps) {
                idleSteps = 0;
                idleAnchorX = x;
                idleAnchorY = y;
                if (gGame && gGame->userInterface && gGame->userInterface->dmTargets) {
                    Entity* first = gGame->CreateEntity(x, y, TYPE_BLAST_CHARGE, true);
                    if (first) first->SetFrame(15);
                    gGame->CreateEntity(x, y, TYPE_BLAST_CHARGE, true);
                    counterA = 0;
                }
            }
        } else {
            idleSteps = 0;
        }
    }

    // 4. The bucket cell.
    cellColumn = static_cast<int32_t>(x * 0.25f);
    cellRow = static_cast<int32_t>(y * 0.25f);

    // 5. A settled player is no longer anybody's thrown object.
    if ((onGround || climbing || hanging) && !stunned) creditedPlayer = kNoPlayer;

    // 6. The ice caves' breath.
    if (gGame && gGame->IsIceCaves()) {
        const bool still = std::fabs(velocityX) < 0.02f && std::fabs(velocityY) < 0.02f && !stunned &&
                           hitPoints > 0 && animation != PLAYER_ANIM_ENTER_DOOR;
        if (still) {
            if (breathTimer >= kBreathPeriod) {
                SpawnColdBreath(this);
                breathTimer = 0;
            } else {
                breathTimer += 1;
            }
        } else {
            breathTimer = kBreathAfterMove;
        }
    }

    // 7. Frozen: the body only falls, unless someone carries it.
    if (frozenTimer > 0) {
        hanging = 0;
        climbing = 0;
        PrePhysics();
        ApplyGravity();
        ClampVelocity();
        UpdateHeldItemAndShop();
        frozenTimer -= 1;
        RunAbyssRule();
        if (!holder) return false;
    }

    // 8. Burning darkens the body until a liquid puts it out.
    if (burnTimer > 0) {
        if (burnTimer == 100 && isBody) AttachBurningFlames(this);
        burnTimer -= 1;
        const float t = static_cast<float>(burnTimer) * 0.01f;
        const float f = 0.1f + 0.9f * (1.0f - t) * (1.0f - t);
        tint[0] = tint[1] = tint[2] = f;
        tint[3] = 1.0f;
        if (IsInLiquid()) {
            if (gGame && gGame->particleSystem) gGame->particleSystem->RemoveAttachedTo(this);
            tint[0] = tint[1] = tint[2] = tint[3] = 1.0f;
            burnTimer = 0;
        }
    }

    // 9. A ducking player is shorter.
    hitboxUp = ducking ? 0.0f : 0.2f;

    // 10. Death.
    if (pendingRemoval || hitPoints <= 0) Die();

    // 11. Teetering too long lets the held item slip away.
    if (animation == PLAYER_ANIM_TEETER) {
        teeterSteps = std::min(teeterSteps + 1, kTeeterCap);
        if (teeterSteps > kTeeterLetGo && heldItem) LetGoOfHeldItem(facingLeft ? -0.05f : 0.05f);
    } else {
        teeterSteps = 0;
    }

    // 12. The camp is lit once the players know it.
    if (state == STATE_LOBBY && gGame && gGame->saveData.campProgress > 0) castsLight = 0;

    // 13. The exit-door sequence replaces the free step.
    if (counterB > 0) {
        RunDoorSequence();
        return false;
    }
    return true;
}

// Phase 2, the free step.
void EntityPlayer::RunFreeStep() {
    const int32_t state = State();
    const int32_t sub = SubState();

    // 1-8. The scripted states.
    scripted = 0;
    if (sub == SUB_OLMEC_SCENE || sub == SUB_YAMA_SCENE) {
        scripted = 1;
        SetAnimation(PLAYER_ANIM_STAND);
        if (animations) SetAnimationFrame(animations[PLAYER_ANIM_STAND].firstFrame);
    }
    if (RunScriptedStates(state)) return;

    // 9. A stunned player lets go of everything it holds on to.
    if (stunned) {
        hanging = 0;
        climbing = 0;
        controllable = 0;
        flinchTimer = stunTimer;
    }

    // 10. Bubbles and the muffled world under water.
    if (IsInLiquid()) {
        if (NextRandom() % 61 == 0 && hitPoints > 0) AttachLiquidBubbles(this, (height + width) * 0.25f, 5);
        if (gGame && gGame->joinedPlayers == 1 && record && record->isLeader && gGame->soundSystem &&
            gGame->soundSystem->sfxMuffle < 1.0f)
            gGame->soundSystem->sfxMuffle += 0.05f;
    }

    // 11. Hanging from an entity follows it.
    if ((hanging || ledgeDrop) && hangEntity) {
        x = hangEntity->x - hangOffsetX;
        y = hangEntity->y - hangOffsetY;
    } else {
        hangEntity = nullptr;
        hangOffsetX = hangOffsetY = 0.0f;
    }

    // 12. Depth.
    if (!holder) depth = baseDepth;

    // 13. Climbing ends where the ladder or rope does; a rope leans the climber.
    if (Level* level = TheLevel()) {
        if (level->ClimbableAt(x, y + 0.2f) == 0) climbing = 0;
        EntityItem* segment = AsItem(level->FindRopeAt(x, y + 0.2f));
        if (segment) {
            const int i =
                std::clamp(static_cast<int>((y + 0.2f - segment->y) * 10.0f + 5.0f), 0, kSwayNodes - 1);
            angle = 1.5f * segment->swayCurrent[i];
        } else {
            angle = 0.0f;
        }
        if (backItem) backItem->angle = angle;
    }

    // 14. Carried by someone.
    if (holder && !climbing) {
        RunCarriedStep();
        return;
    }

    // 15. The held item may be used this step.
    useReady = 1;

    // 16. The parachute opens on a long fall.
    if (fallDistance > kParachuteFall && record && record->parachute) {
        Sound(*this, "chute.wav");
        record->parachute = 0;
        if (EntityItem* chute =
                AsItem(gGame ? gGame->CreateEntity(x, y, TYPE_PARACHUTE_OPEN, true) : nullptr))
            chute->partner = this;
        velocityY = 0.15f;
    }

    // 17. Turning to hang over a ledge.
    if (ledgeDrop) {
        RunTurnToHang();
        return;
    }

    // 18. Stunned poses; hanging lets go when the wall is gone.
    if (stunned) {
        if (!onGround && !riding) {
            if (bounced)
                SetAnimation(velocityY < 0.0f ? PLAYER_ANIM_TUMBLE_BOUNCE_FALL : PLAYER_ANIM_TUMBLE_BOUNCE);
            else if (velocityX == 0.0f)
                SetAnimation(facingLeft ? PLAYER_ANIM_TUMBLE_AWAY : PLAYER_ANIM_TUMBLE_TOWARD);
            else if ((velocityX < 0.0f) == (facingLeft != 0))
                SetAnimation(PLAYER_ANIM_TUMBLE_TOWARD);
            else
                SetAnimation(PLAYER_ANIM_TUMBLE_AWAY);
        } else {
            SetAnimation(PLAYER_ANIM_STUNNED);
            stunTimer -= 1;
            if (stunTimer <= 0) {
                stunned = 0;
                bounced = 0;
                aiState = 0;
            }
        }
    } else if (hanging && !FindSolidOverlap(*this, facingLeft ? -1.0f : 1.0f, 0.0f)) {
        hanging = 0;
    }

    // 19. The movement of this step, with the velocity of the last.
    PrePhysics();

    // 20. The purchase button's hints at the camp's sign and the tunnel man.
    RunHints();

    // 21. What the player carries over to the next level.
    RecordCarriedItem();

    // 22. The exit doors.
    if (counterB == 0) RunExitDoors();
    if (counterB > 0) return;

    // 23. Health, and the corpse.
    RunHealthRules();

    // 24. The controls.
    if (!scripted) HandleActions();

    // 25. The abyss.
    RunAbyssRule();

    // 26. The ball and chain drags.
    if (heldItem && heldItem->type == TYPE_BALL_AND_CHAIN) {
        velocityX *= 0.8f;
        if (velocityY > 0.0f) velocityY *= 0.97f;
    }

    // 27. Gravity and the speed limits on the new velocity.
    ApplyGravity();
    ClampVelocity();

    // 28. Pose.
    if (animations) {
        if (hanging) {
            SetAnimation(PLAYER_ANIM_HANG);
        } else if (!onGround && !climbing && !attacking && !stunned && groundGrace == kGroundGraceSteps &&
                   animation != PLAYER_ANIM_THROW && animation != PLAYER_ANIM_CHEER) {
            SetAnimation(velocityY > 0.0f ? PLAYER_ANIM_RISE : PLAYER_ANIM_FALL);
        }
    }

    // 29. The deathmatch podium.
    if (state == STATE_DEATHMATCH_RESULTS) RunResultsPodium();

    // 30.
    AdvanceAnimation();
    UpdateHeldItemAndShop();

    // 31-33.
    RunUdjatEye();
    RunBookOfDead();
    RunWormAcid();

    // 34.
    if (record) {
        record->health = std::min(record->health, kSupplyCap);
        record->bombs = std::min(record->bombs, kSupplyCap);
        record->ropes = std::min(record->ropes, kSupplyCap);
    }
}

// Phase 2 item 14. Always ends the step.
bool EntityPlayer::RunCarriedStep() {
    EntityActive* h = holder;
    if (h->kind == KIND_PLAYER) creditedPlayer = static_cast<EntityPlayer*>(h)->PlayerIndex();
    depth = h->depth - 0.00005f;
    if (stunTimer > 0) {
        stunTimer -= 1;
    } else {
        velocityX = velocityY = 0.0f;
        stunned = 0;
        bounced = 0;
        flinchTimer = 0;
        controllable = 1;
        aiState = 0;
        onGround = 1;
    }
    if (h->heldItem == this) {
        facingLeft = h->facingLeft;
        x = h->facingLeft ? h->x - holdOffsetX : h->x + holdOffsetX;
        if (h->ducking && !h->attacking)
            y = h->y - h->hitboxDown + hitboxDown;
        else
            y = h->y + holdOffsetY;
        if (input && inputManager && inputManager->WasPressed(BUTTON_JUMP, *input) && !stunned &&
            frozenTimer <= 0) {
            velocityY = 1.2f * jumpSpeed;
            Sound(*this, "jump.wav");
            ducking = 0;
            h->heldItem = nullptr;
            holder = nullptr;
        }
    }
    // Out of the blocks the holder carried it into.
    auto blocking = [](Entity* e) { return e && e->isSolid && !e->isPlatform; };
    const float side = facingLeft ? x - (hitboxHalfWidth + 0.05f) : x + (hitboxHalfWidth + 0.05f);
    if (Entity* wall = FindSolidAtPoint(side, y); blocking(wall))
        x = facingLeft ? wall->Right() + hitboxHalfWidth + 0.05f : wall->Left() - hitboxHalfWidth - 0.05f;
    if (Entity* floor = FindSolidAtPoint(x, y - hitboxDown - 0.01f); blocking(floor))
        y = floor->Top() + 0.01f + hitboxDown;
    if (Entity* ceiling = FindSolidAtPoint(x, y + hitboxUp + 0.05f); blocking(ceiling))
        y = ceiling->Bottom() - 0.05f - hitboxUp;
    if (hitPoints > 0 && frozenTimer <= 0) HandleActions();
    AdvanceAnimation();
    UpdateHeldItemAndShop();
    return true;
}

// Phase 2 item 17. Always ends the step.
bool EntityPlayer::RunTurnToHang() {
    if (EntityActive* held = heldItem) {
        held->velocityX = facingLeft ? -0.1f : 0.1f;
        held->velocityY = 0.0f;
        held->throwCooldownDone = 0;
        held->throwCooldown = 2;
        held->holder = nullptr;
        heldItem = nullptr;
    }
    if (animation != PLAYER_ANIM_TURN_TO_HANG) {
        if (Entity* block = FindSolidOverlapNoPlatforms(*this, facingLeft ? 1.0f : -1.0f, -1.0f)) {
            hanging = 1;
            if (block->kind == KIND_ITEM) {
                hangEntity = block;
                hangOffsetX = block->x - x;
                hangOffsetY = block->y - y;
            }
        }
    }
    SetAnimation(PLAYER_ANIM_TURN_TO_HANG);
    velocityX = velocityY = 0.0f;
    AdvanceAnimation();
    const bool turnDone = !animations || IsAnimationDone(PLAYER_ANIM_TURN_TO_HANG);
    if (turnDone && !holder) {
        ledgeDrop = 0;
        facingLeft = !facingLeft;
        const int32_t climbable = ClimbableAtPoint(x, y);
        if (climbable) {
            Sound(*this, "grab.wav");
            hanging = 0;
            climbing = 1;
            x = std::floor(x + 0.5f);
            if (!attacking && animation != PLAYER_ANIM_THROW)
                SetAnimation(climbable == 2 ? PLAYER_ANIM_ROPE_CLIMB : PLAYER_ANIM_LADDER_CLIMB);
            x = SnapX(x, y);
        } else {
            hanging = 1;
            SetAnimation(PLAYER_ANIM_HANG);
            Sound(*this, "grab.wav");
        }
    }
    return true;
}

// Phase 2 item 21.
void EntityPlayer::RecordCarriedItem() {
    if (!record) return;
    int32_t type = 0, counter = 0;
    if (EntityActive* held = heldItem) {
        const bool kept = held->impulseScale >= 1.0f && held->type != TYPE_BOMB && !IsWhip(held) &&
                          !IsCreature(held) && !held->forSale;
        if (kept) {
            type = held->type;
            counter = held->counterA;
        }
    }
    if (record->playerIndex >= 0) {
        record->heldItemType = type;
        if (type) record->heldItemCounter = counter;
        return;
    }
    // A hired hand: its place behind the human head of its chain.
    int place = 0;
    EntityPlayer* head = this;
    for (int guard = 0; head->leader && head->leader != head && guard < kMaxHiredHands; ++guard) {
        head = head->leader;
        if (head->leader && head->leader != head) ++place;
    }
    if (head != this && head->record && head->record->playerIndex >= 0 && place < kMaxHiredHands)
        head->record->hiredHandItems[place] = type;
}

// Phase 2 item 23.
void EntityPlayer::RunHealthRules() {
    if (!record) return;
    record->health = std::max(hitPoints, 0);
    if (record->health > 0) return;
    stunned = 1;
    controllable = 0;
    LetGoOfHeldItem(heldItem ? heldItem->velocityX : 0.0f);
    if (!record->ankh) {
        LetGoOfBackItem();
        record->jetpack = record->cape = record->vladsWings = 0;
    }
}

void EntityPlayer::RunAbyssRule() {
    if (y >= kAbyssY || !gGame || gGame->wormLevel || !InPlayStateForAbyss(gGame->state)) return;
    noGravity = 1;
    physicsEnabled = 0;
    if (record) record->health = 0;
    hitPoints = 0;
    WriteCause(*this, CAUSE_ABYSS);
}

void EntityPlayer::RunResultsPodium() {
    if (!gGame) return;
    const int32_t winner = gGame->deathmatchWinner;
    const int32_t index = PlayerIndex();
    if (winner >= 0 && index != winner) {
        SetAnimation(PLAYER_ANIM_DEJECTED);
        if (NextRandom() % 3 == 0) SpawnFlyingGlint(x + 0.25f * Facing(*this), y - 0.35f);
    } else if (winner < 0) {
        SetAnimation(PLAYER_ANIM_STAND);
    } else if (gGame->userInterface && gGame->userInterface->resultsPhase == 0) {
        SetAnimation(PLAYER_ANIM_STAND);
    } else if (!onGround) {
        SetAnimation(PLAYER_ANIM_CHEER);
    } else if (counterC >= kResultsHopPause) {
        velocityY = 0.15f;
        SetAnimation(PLAYER_ANIM_CHEER);
        Sound(*this, "dm_jump.wav");
        counterC = 0;
    } else {
        SetAnimation(PLAYER_ANIM_STAND);
        counterC += 1;
    }
}

void EntityPlayer::RunUdjatEye() {
    Level* level = TheLevel();
    if (!record || !record->udjatEye || !gGame || !gGame->IsJungle() || !level || level->altExitX <= 0.0f)
        return;
    const float dx = x - level->altExitX, dy = y - level->altExitY;
    const float d = dx * dx + dy * dy;
    if (d >= 100.0f) return;
    const int32_t period = std::max(8, 5 * static_cast<int32_t>(d) + 5);
    counterA = std::min(counterA, period);
    counterA -= 1;
    if (counterA > 0) return;
    Sound(*this, "eyeblink.wav");
    UserInterface* ui = gGame->userInterface;
    if (ui) {
        float px = -4.22f, py = 2.8f;
        if (ui->proHud) {
            px = 1.7f;
            py = gGame->joinedPlayers <= 2 ? 4.54f : -4.66f;
        }
        SpawnHeartPuff(px, py);
        if (EntityActive* icon = AsActiveEntity(ui->itemIconSprite)) icon->blinkTimer = 7;
    }
    counterA = period;
}

void EntityPlayer::RunBookOfDead() {
    if (!gGame || !gGame->userInterface) return;
    EntityActive* icon = AsActiveEntity(gGame->userInterface->itemIconSprite);
    if (!icon) return;
    const int32_t level = gGame->levelNumber;
    const Level* terrain = TheLevel();
    if (record && record->bookOfDead && level >= 16 && level <= 20) {
        if (level == 20) {
            icon->counterB = 2;
        } else if (level >= 17) {
            icon->counterB = 4;
        } else if (terrain && terrain->altExitX > 0.0f) {
            const float d = std::fabs(x - terrain->altExitX);
            icon->counterB = d <= 1.0f ? 4 : d <= 4.0f ? 8 : d <= 9.0f ? 10 : 0;
        } else {
            icon->counterB = 0;
        }
        return;
    }
    if (bot) return;
    for (const PlayerRecord& r : gGame->playerRecords)
        if (r.bookOfDead && r.health > 0) return;
    icon->counterB = 0;
}

void EntityPlayer::RunWormAcid() {
    if (!gGame || !gGame->wormLevel || !IsInLiquid()) {
        acidTimer = 0;
        return;
    }
    acidTimer += 1;
    if (acidTimer <= kAcidSteps) return;
    if (hitPoints == 1) WriteCause(*this, CAUSE_ACID);
    Unlock(105, kJournalTraps);
    TakeDamage(1, 0, 80, facingLeft ? 0.1f : -0.1f, 0.05f);
    flinchTimer = 40;
    acidTimer = 0;
}
