// The player's controls: the one place where a body's PlayerInput turns into
// actions. A computer player's AIBot writes the same record, so it plays by
// exactly these rules.
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "game/CollisionQueries.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

constexpr int32_t kStickDown = -12;      // below it the stick points down
constexpr int32_t kStickUp = 20;         // above it the stick points up
constexpr int32_t kStickSideways = 20;   // |stickX| above it moves sideways
constexpr int32_t kStickFacing = 10;     // |stickX| above it turns the body
constexpr int32_t kStickDropHang = -20;  // below it a jump lets go of a hang
constexpr int32_t kStickDropOff = -10;   // below it a jump drops off a ladder or through a platform
constexpr int32_t kJetpackFuel = 100;    // steps of thrust per flight
// Goes into attackTimer when a swing starts. While attacking stays set, RunFacing keeps the body's
// direction and RunWhipButton starts no second swing.
constexpr int32_t kSwingSteps = 24;
constexpr float kStickScale = 0.001f;    // tiles per step of speed per stick unit
constexpr float kClimbDownInto = 0.25f;  // above the centre of the ladder cell a climber steps down into

// A true result also means gCamera is set, which is why callers reset lookHoldSteps through it
// without a check of their own.
bool IsCameraTarget(const Entity* e) {
    return gCamera && gCamera->target == e;
}

// The camera's look request after holding the stick for some steps.
void CountLook(int32_t holdFor, bool up) {
    if (!gCamera) return;
    // Up and down share one count, which stops at holdFor; from then on each call raises the look
    // flag. With holdFor 30, the first 30 calls from zero just count and the 31st asks for the
    // look.
    if (gCamera->lookHoldSteps < holdFor)
        gCamera->lookHoldSteps += 1;
    else if (up)
        gCamera->lookUp = 1;
    else
        gCamera->lookDown = 1;
}

}  // namespace

// The order of the steps matters. RunBackItems has to see the body before RunJump changes it: a
// press that leaves a ladder or a ledge would otherwise find the body already in the air and start
// the jetpack or cape too. RunUpDown goes before RunSideways and RunJump because it sets ducking
// and climbing, which they read to pick the speed and the kind of jump.
void EntityPlayer::HandleActions() {
    // 1. A finished throw returns to standing.
    if (IsAnimationDone(PLAYER_ANIM_THROW)) {
        animation = kNoAnimation;
        SetAnimation(PLAYER_ANIM_STAND);
    }
    // A finished throw has been ended above even for a body without enabled input. The steps below
    // use input and inputManager without testing them again, so they rely on this return.
    if (!input || !inputManager || !input->enabled || State() == STATE_DEATHMATCH_RESULTS) return;

    RunBackItems();
    RunUpDown();
    RunFacing();
    RunSideways();

    // 10. A climber off the rung's line lets go.
    const float fraction = x - std::floor(x);
    // Climbables are centred on whole x values: at 5.05 or 4.95 the climber holds on, at 5.3 it
    // lets go. RunSideways does not move a climber, so such a drift comes from elsewhere.
    if (climbing && fraction > 0.1f && fraction < 0.9f) climbing = 0;

    RunJump();

    // 12. Releasing jump damps the rise of the player's own jump.
    if (jumpRising) {
        // Each step without the button keeps 80 percent of the speed: 0.2 becomes 0.16, then
        // 0.128. A tap therefore gives a low hop and a held button the full height.
        if (controllable && !inputManager->IsDown(BUTTON_JUMP, *input)) velocityY *= 0.8f;
        // A drop from a ledge or ladder sets jumpRising with zero speed, so the flag is cleared
        // here in the same step.
        if (velocityY <= 0.0f) jumpRising = 0;
    }

    // 13.
    if (holder && IsAnimationDone(PLAYER_ANIM_WHIP)) SetAnimation(PLAYER_ANIM_STAND);
    if (riding && animation == PLAYER_ANIM_WALK && !onGround) SetAnimation(PLAYER_ANIM_FALL);

    RunWhipButton();
    if (State() != STATE_LOBBY) RunBombsAndRopes();
    RunPurchase();
}

// Items 2-4: the jetpack, the cape and Vlad's wings on the back.
void EntityPlayer::RunBackItems() {
    EntityItem* back = AsItem(backItem);
    if (!back) return;
    // inAir and settled are not opposites. Just after walking off an edge groundGrace is still
    // above zero and both are false: the press then belongs to RunJump, and the back item is not
    // yet reset.
    const bool inAir = !onGround && !hanging && !climbing && groundGrace <= 0;
    const bool settled = onGround || hanging || climbing;
    const bool press = controllable && inputManager->WasPressed(BUTTON_JUMP, *input);
    const bool held = controllable && inputManager->IsDown(BUTTON_JUMP, *input);

    if (back->type == TYPE_JETPACK) {
        // Thrust needs a fresh press in the air. Holding the button on from a jump off the ground
        // leaves stage at 0 and burns nothing.
        if (press && inAir) back->stage = 1;
        const bool thrust = held && inAir && back->stage == 1 && back->value < kJetpackFuel;
        if (thrust) {
            // The speed is replaced, not added to, so thrust stops even a fast fall at once, and
            // the fall is measured again from here.
            velocityY = 0.1f;
            fallDistance = 0.0f;
            back->value += 1;
        }
        if (back->partner) {
            back->partner->hidden = thrust ? 0 : 1;
            back->partner->emitterActive = thrust ? 1 : 0;
        }
        // value counts the steps of thrust used. It goes back to zero on the ground, a ledge or a
        // ladder, so a flight gets 100 steps in total however often the button is released.
        if (settled) {
            back->value = 0;
            back->stage = 0;
        }
        back->SetFrame(climbing ? 46 : 38);
        return;
    }
    const bool cape = back->type == TYPE_CAPE;
    const bool wings = back->type == TYPE_VLADSWINGS;
    if (!cape && !wings) return;
    if (press && inAir) {
        if (cape) {
            // The cape can be opened and closed again and again in one flight: stage goes 0, 1, 2,
            // 1, 2 with successive presses.
            if (back->stage == 1) {
                back->stage = 2;
            } else {
                back->stage = 1;
                Sound(*this, "cape.wav");
            }
        } else if (back->stage == 0) {
            // The wings open once per flight, with an upward push of 0.2. The next press closes
            // them, and stage 2 has no way back to 1 until the body settles.
            back->stage = 1;
            velocityY = 0.2f;
            fallDistance = 0.0f;
            Sound(*this, "cape.wav");
        } else if (back->stage == 1) {
            back->stage = 2;
        }
    }
    // An open cape or pair of wings caps the fall at 0.02 per step and keeps fallDistance at zero.
    // A rise or a slower fall is left alone.
    if (back->stage == 1 && velocityY < -0.02f) {
        velocityY = -0.02f;
        fallDistance = 0.0f;
    }
    if (climbing)
        back->SetAnimation(0);
    else if (back->stage == 1)
        back->SetAnimation(3);
    else if (std::fabs(velocityX) > 0.0f)
        back->SetAnimation(2);
    else
        back->SetAnimation(1);
    if (settled) {
        back->stage = 0;
        back->value = 0;
    }
}

// Items 5-7: climbing, looking, ducking.
void EntityPlayer::RunUpDown() {
    const int32_t stickY = input->stickY;
    const bool throwing = animation == PLAYER_ANIM_THROW;
    auto climbPose = [&](int32_t climbable) {
        if (!attacking && !throwing)
            SetAnimation(climbable == 2 ? PLAYER_ANIM_ROPE_CLIMB : PLAYER_ANIM_LADDER_CLIMB);
    };
    auto changeClimbSpeed = [&]() {
        // The stick adds to the climbing speed each step, and a sum beyond walkSpeed is dropped.
        // If walkSpeed were 0.1, a stick at 40 would give 0.04, then 0.08, and stay there because
        // 0.12 is too much.
        const float next = velocityY + static_cast<float>(stickY) * kStickScale;
        if (std::fabs(next) <= walkSpeed) velocityY = next;
    };
    const bool target = IsCameraTarget(this);

    if (controllable && stickY < kStickDown) {
        if (climbing) {
            const int32_t here = ClimbableAtPoint(x, y);
            // Climbing down ends on reaching the ground or when the climbable runs out at the
            // body's centre, from where the body falls.
            if (onGround || here == 0) {
                climbing = 0;
            } else {
                changeClimbSpeed();
                climbPose(here);
            }
        } else if (hanging) {
            if (target) CountLook(30, false);
        } else if (onGround) {
            const int32_t below = ClimbableAtPoint(x, y - 1.0f);
            const float snapped = SnapX(x, y);
            // The body is about to be moved to the ladder's column, so the cell below must be free
            // of solid terrain on both sides of that column, or the climber would be put into a
            // wall.
            if (below && !holder && !IsSolidTerrainAt(snapped - 0.4f, y - 1.0f) &&
                !IsSolidTerrainAt(snapped + 0.4f, y - 1.0f)) {
                climbing = 1;
                Sound(*this, "grab.wav");
                climbPose(below);
                x = snapped;
                velocityX = velocityY = 0.0f;
                // Onto the ladder's top cell: a climber still standing on the
                // top above it would let go again at the next step.
                onGround = onPlatform = 0;
                // From y 10.0 this gives floor(9.5) + 0.25 = 9.25, inside the cell centred on 9.
                // The min keeps a body that is already lower from being lifted.
                y = std::min(y, std::floor(y - 0.5f) + kClimbDownInto);
            } else if (velocityY <= 0.0f) {
                // Set in this step so that RunSideways already uses crawlSpeed. A body that is
                // still moving up does not duck.
                ducking = 1;
                if (target) CountLook(50, false);
            }
        }
        return;
    }
    if (controllable && stickY > kStickUp) {
        if (climbing) {
            // The probe lies a quarter tile above the centre, so a climber stops below the end of
            // a rope or ladder instead of rising off it.
            const int32_t above = ClimbableAtPoint(x, y + 0.25f);
            if (above) {
                changeClimbSpeed();
                climbPose(above);
            } else {
                velocityY = 0.0f;
            }
            return;
        }
        Level* level = TheLevel();
        float cellX = std::floor(x + 0.5f), cellY = std::floor(y);
        if (level) level->SnapToCell(x, y + 0.5f, cellX, cellY);
        // RunJump stores the column it left and clears grabState. After a jump off a ladder at x 7
        // the stick held up cannot catch column 7 again until grabState is set, while column 8 can
        // be caught at once.
        const bool newColumn = std::fabs(cellX - jumpStartX) > 0.01f || grabState;
        if (ClimbableAtPoint(x, y + 0.2f) && !hanging && !holder && !riding && newColumn &&
            !IsSolidTerrainAt(cellX - 0.35f, cellY) && !IsSolidTerrainAt(cellX + 0.35f, cellY)) {
            climbing = 1;
            Sound(*this, "grab.wav");
            onGround = 0;
            if (!attacking && !throwing) SetAnimation(PLAYER_ANIM_LADDER_CLIMB);
            x = cellX;
            velocityX = velocityY = 0.0f;
        } else if (onGround) {
            if (animation == PLAYER_ANIM_STAND && !holder) SetAnimation(PLAYER_ANIM_LOOK_UP_START);
            if (gCamera) CountLook(60, true);
            ducking = 0;
        } else {
            if (target) gCamera->lookHoldSteps = 0;
            ducking = 0;
        }
        return;
    }
    if (climbing) {
        if (!attacking && !throwing)
            SetAnimation(ClimbableAtPoint(x, y) == 2 ? PLAYER_ANIM_ROPE_HOLD : PLAYER_ANIM_LADDER_HOLD);
        // changeClimbSpeed builds the speed up over steps, so it has to be cleared here for a
        // climber to stop when the stick is let go.
        velocityY = 0.0f;
    }
    ducking = 0;
    if (target) gCamera->lookHoldSteps = 0;
}

// Item 8.
void EntityPlayer::RunFacing() {
    if (hanging || attacking || stunned) return;
    if (holder) {
        // A carried body looks where its carrier looks, whatever its own stick says.
        facingLeft = holder->facingLeft;
        return;
    }
    if (controllable) {
        if (input->stickX > kStickFacing) facingLeft = 0;
        if (input->stickX < -kStickFacing) facingLeft = 1;
    }
    if (animation == PLAYER_ANIM_PUSH) {
        Level* level = TheLevel();
        // RunSideways does not turn a push into a walk, so a push ends here, once nothing solid
        // lies 0.1 beyond the hitbox on the side faced. Turning away from the wall ends it too.
        const float probe = x + Facing(*this) * (hitboxHalfWidth + 0.1f);
        if (!level || !level->IsSolidAt(probe, y, true)) SetAnimation(PLAYER_ANIM_WALK);
    }
}

// Item 9: walking, running, crawling, and the standing poses.
void EntityPlayer::RunSideways() {
    if (hanging || climbing) return;
    const int32_t stickX = input->stickX;
    const bool throwing = animation == PLAYER_ANIM_THROW;
    if (controllable && std::abs(stickX) > kStickSideways) {
        if (!attacking && !throwing) {
            if (ducking && onGround && !holder)
                SetAnimation(PLAYER_ANIM_CRAWL);
            else if (onGround && !holder && animation != PLAYER_ANIM_PUSH)
                SetAnimation(PLAYER_ANIM_WALK);
            else if (!onGround)
                SetAnimation(velocityY > 0.0f ? PLAYER_ANIM_RISE : PLAYER_ANIM_FALL);
            if (IsCameraTarget(this)) gCamera->lookHoldSteps = 0;
        }
        const int32_t index = PlayerIndex();
        const bool autoRun = gGame && index >= 0 && gGame->saveData.invertRun[index];
        const bool runHeld = inputManager->IsDown(BUTTON_RUN, *input);
        // With invertRun set for this player the button's meaning flips: released runs, held
        // walks. A pushing body does not run either way.
        const bool running = (autoRun ? !runHeld : runHeld) && animation != PLAYER_ANIM_PUSH;
        const float limit = ducking ? crawlSpeed : running ? runSpeed : walkSpeed;
        const float change = static_cast<float>(stickX) * kStickScale;
        // Friction bounds what one step can add: at friction 0.01 that is 0.025 at most, however
        // far the stick is pushed.
        const float clamped = std::clamp(change, -2.5f * friction, 2.5f * friction);
        // A change that would end beyond the limit is dropped whole, so the stick neither speeds
        // up nor brakes a body flung well past its own pace.
        if (std::fabs(velocityX + change) <= limit) velocityX += clamped;
        return;
    }
    if (attacking || stunned || throwing) return;
    // The winner skips the air poses below, so a cheer set elsewhere survives leaving the ground.
    const bool winner = gGame && gGame->deathmatchWinner >= 0 && PlayerIndex() == gGame->deathmatchWinner;
    if (ducking && !holder) {
        if (animation != PLAYER_ANIM_CROUCH) {
            // The way down plays once and then gives place to the resting crouch. A body without
            // animations goes straight to the crouch.
            if (IsAnimationDone(PLAYER_ANIM_CROUCH_DOWN) || !animations)
                SetAnimation(PLAYER_ANIM_CROUCH);
            else
                SetAnimation(PLAYER_ANIM_CROUCH_DOWN);
        }
        return;
    }
    if (!onGround && !winner) {
        SetAnimation(velocityY > 0.0f ? PLAYER_ANIM_RISE : PLAYER_ANIM_FALL);
        return;
    }
    // Nothing solid 0.3 ahead and half a tile lower means the body stands at an edge. A carried or
    // airborne body keeps its pose.
    if (!FindSolidOverlap(*this, 0.3f * Facing(*this), -0.5f)) {
        if (!holder && onGround) SetAnimation(PLAYER_ANIM_TEETER);
        return;
    }
    switch (animation) {
        case PLAYER_ANIM_LOOK_UP_START:
            if (animDone) SetAnimation(PLAYER_ANIM_LOOK_UP);
            break;
        case PLAYER_ANIM_LOOK_UP:
            // RunUpDown starts this pose above 20 and it ends at 10 or less, so a stick wavering
            // between the two does not make it flicker.
            if (input->stickY <= 10) SetAnimation(PLAYER_ANIM_LOOK_UP_END);
            break;
        case PLAYER_ANIM_LOOK_UP_END:
            if (animDone) SetAnimation(PLAYER_ANIM_STAND);
            break;
        case PLAYER_ANIM_CROUCH:
            // Reached once ducking is clear. The crouch passes through the standing-up pose, while
            // a way down that was cut short falls to the default and stands at once.
            SetAnimation(PLAYER_ANIM_STAND_UP);
            break;
        case PLAYER_ANIM_STAND_UP:
            if (animDone) SetAnimation(PLAYER_ANIM_STAND);
            break;
        case PLAYER_ANIM_CHEER:
        case PLAYER_ANIM_DEJECTED:
            break;
        default:
            SetAnimation(PLAYER_ANIM_STAND);
            break;
    }
}

// Item 11.
void EntityPlayer::RunJump() {
    if (!controllable || !inputManager->WasPressed(BUTTON_JUMP, *input)) return;
    if (heldItem && heldItem->type == TYPE_MATTOCK && attacking) return;
    float factor = record && record->springShoes ? 1.25f : 1.0f;
    bool swim = false;
    // Deep in a liquid a jump is only a stroke; at the surface it is a full jump.
    if (IsInLiquid()) {
        Level* level = TheLevel();
        if (level && level->IsLiquidAt(x, y + 0.6f)) {
            // The stroke replaces the factor, so spring shoes add nothing in deep liquid.
            factor = 0.5f;
            swim = true;
        }
    }
    const int32_t stickY = input->stickY;
    if (hanging) {
        // Letting go downwards starts the fall from rest. jumpStartX and grabState then keep
        // RunUpDown from catching a climbable in the column just left.
        if (stickY < kStickDropHang) {
            velocityY = 0.0f;
            regrabDelay = 20;
            jumpStartX = x;
            grabState = 0;
        } else {
            velocityY = swim ? jumpSpeed * 0.5f : jumpSpeed * 1.2f;
        }
        Sound(*this, "jump.wav");
        jumpRising = 1;
        hanging = 0;
        return;
    }
    if (climbing) {
        // With factor 1.0 the launch is 1.2 times jumpSpeed, with spring shoes 1.5 times, and as a
        // stroke in deep liquid 0.6 times.
        velocityY = stickY < kStickDropOff ? 0.0f : factor * jumpSpeed * 1.2f;
        jumpStartX = x;
        grabState = 0;
        regrabDelay = 15;
        Sound(*this, "jump.wav");
        jumpRising = 1;
        climbing = 0;
        return;
    }
    // groundGrace lets a press shortly after leaving the ground still count as a jump.
    if (!(onGround || groundGrace > 0 || riding || IsInLiquid())) return;
    if (onPlatform && stickY < kStickDropOff) {
        onGround = 0;
        onPlatform = 0;
        // The body is moved below the platform's surface and given a downward speed so that it
        // does not come to rest on it again. jumpRising stays unset, as this is no jump.
        y -= 0.2f;
        velocityY = -0.1f;
    } else {
        velocityY = factor * jumpSpeed * 1.2f;
        const bool onWeb =
            riding && (ridingSpiderWeb || (attachedTo && attachedTo->type == TYPE_WORM_TONGUE));
        Sound(*this, onWeb ? "worm_tounge_wiggle.wav" : "jump.wav");
        jumpRising = 1;
    }
    ducking = 0;
    // Used up with the jump, or a second press within the grace would jump again in mid-air.
    groundGrace = 0;
}

// Item 14.
void EntityPlayer::RunWhipButton() {
    if (!controllable || attacking || !inputManager->WasPressed(BUTTON_WHIP, *input)) return;
    EntityActive* held = heldItem;
    if (!held) {
        // Empty hands swing the whip, which needs a standing or airborne body that is not ducking,
        // hanging or pushing.
        if (ducking || hanging || animation == PLAYER_ANIM_PUSH || !gGame) return;
        SetAnimation(PLAYER_ANIM_WHIP);
        attacking = 1;
        attackTimer = kSwingSteps;
        const bool knife = record && record->crysknife;
        EntityActive* whip =
            AsActiveEntity(gGame->CreateEntity(x, y, knife ? TYPE_WHIP_ALT : TYPE_WHIP, true));
        Sound(*this, knife ? "crysknife.wav" : "whip.wav");
        if (!whip) return;
        whip->holdOffsetX = knife ? -0.4f : -0.2f;
        whip->holdOffsetY = knife ? 0.4f : 0.3f;
        whip->holder = this;
        whip->facingLeft = facingLeft;
        // The offset is negative, so the whip starts behind the body: at x 10 with offset -0.2 it
        // appears at 9.8 facing right and at 10.2 facing left.
        whip->x = facingLeft ? x - whip->holdOffsetX : x + whip->holdOffsetX;
        whip->y = y + whip->holdOffsetY;
        // The whip fills the hand like any other item, so code that looks for a held item has to
        // allow for it, as EnterDoor does.
        heldItem = whip;
        return;
    }
    if (!useReady || animation == PLAYER_ANIM_PUSH) return;
    if (hanging) {
        // From a ledge the item is let go with a small push away from the wall: to the right when
        // the body faces left. Both ends of the holder link are cleared.
        held->velocityX = facingLeft ? 0.035f : -0.035f;
        held->throwCooldownDone = 0;
        held->throwCooldown = held->impulseScale <= 0.5f ? 8 : 3;
        held->onGround = 0;
        held->noGravity = 0;
        held->thrown = 0;
        held->holder = nullptr;
        heldItem = nullptr;
        Sound(*this, "throw_item.wav");
        return;
    }
    if (EntityItem* item = AsItem(held)) {
        item->Use();
    } else if (IsCreature(held)) {
        // HandleActions turns this pose back into standing when it is done. A ducking body throws
        // without it.
        if (!ducking) SetAnimation(PLAYER_ANIM_THROW);
        held->Throw(record && record->pitchersMitt);
    }
}

// Item 15.
void EntityPlayer::RunBombsAndRopes() {
    if (!controllable || !record || !gGame) return;
    const int32_t stickY = input->stickY;
    const int32_t index = PlayerIndex();
    const float s = Facing(*this);
    if (record->bombs > 0 && inputManager->WasPressed(BUTTON_BOMB, *input)) {
        record->bombs -= 1;
        Sound(*this, "throw_item.wav");
        EntityActive* bomb = AsActiveEntity(gGame->CreateEntity(x, ducking ? y - 0.25f : y, TYPE_BOMB, true));
        if (bomb) {
            bomb->creditedPlayer = index >= 0 ? index : kNoPlayer;
            if (record->paste) {
                bomb->isSticky = 1;
                bomb->SetFrame(19);
            }
            bomb->throwCooldownDone = 0;
            bomb->throwCooldown = 5;
            const bool shield = heldItem && heldItem->type == TYPE_SHIELD;
            // A ducking player rolls the bomb at 0.15 instead of 0.23, and behind a held shield
            // simply puts it down.
            bomb->velocityX = ducking ? (shield ? 0.0f : 0.15f * s) : 0.23f * s;
            bomb->velocityY = 0.15f;
            if (stickY > 10) bomb->velocityY = 0.3f;
            if (stickY < -10) bomb->velocityY = ducking ? -0.075f : -0.15f;
            // The mitt makes a level throw fly straight at 0.345 (0.23 times 1.5) without gravity.
            // With the stick up the rise of 0.3 is kept, and a downward throw is left as it was.
            if (record->pitchersMitt && stickY >= -10) {
                bomb->velocityX *= 1.5f;
                if (stickY <= 10) bomb->velocityY = 0.0f;
                bomb->noGravity = 1;
                bomb->thrown = 1;
            }
        }
    }
    if (record->ropes > 0 && inputManager->WasPressed(BUTTON_ROPE, *input)) {
        record->ropes -= 1;
        Sound(*this, "ropetoss.wav");
        EntityActive* rope = AsActiveEntity(gGame->CreateEntity(x, y, TYPE_THROWN_ROPE, true));
        if (rope) {
            rope->creditedPlayer = index >= 0 ? index : kNoPlayer;
            rope->throwCooldownDone = 0;
            rope->throwCooldown = 2;
            Level* level = TheLevel();
            const float ahead = x + s;
            // Ducking lays the rope one tile ahead, where it can hang over an edge. If that cell
            // is solid the rope is shot upwards as usual.
            if (ducking && !(level && level->IsSolidAt(ahead, y, true))) {
                rope->x = ahead;
                rope->velocityX = rope->velocityY = 0.0f;
            } else {
                rope->velocityX = 0.0f;
                rope->velocityY = 0.35f;
            }
        }
    }
}
