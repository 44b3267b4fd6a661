// How a player leaves a level and the walks that the non-play states script:
// the exit doors (cashing in the idol, delivering a rescue, entering on a
// purchase press), the door sequence that shrinks the player into the door
// and then picks the next state, and the scripted walks of the treasure
// ending, the camp arrival, the room between levels, the intro and the inside
// ending. What is set here for the level's end is carried out by the Game's
// state handlers.
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "creatures/MonsterStates.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "engine/TextItem.h"
#include "engine/TextRenderer.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

constexpr int32_t kSubTunnelKiss = 17;     // the room between levels: the rescue's kiss
constexpr int32_t kDoorTutorial = 1;       // the camp's tutorial door
constexpr int32_t kDoorHauntedCastle = 6;  // the jungle's castle entrance
constexpr int32_t kKind15Room = 15;        // the ice caves' treasure room
constexpr float kTunnelDoorX = 19.0f;
constexpr float kTunnelWalkSpeed = 0.1f;
// Counted in counterA: a player entering with it at zero spends 40 steps before the walk begins.
constexpr int32_t kTunnelWait = 40;
constexpr float kDoorStepHeight = 0.1f;  // how far above the door's centre a player may stand to use it

void FadeOutAllMusic() {
    if (gGame && gGame->soundSystem) gGame->soundSystem->FadeOutAllMusic();
}

int32_t IdolValue() {
    if (!gGame) return 5000;
    // Tested before the areas, so it outranks them: a jungle idol then brings 15000 instead of
    // 10000.
    if (gGame->restlessDead) return 15000;
    if (gGame->IsJungle()) return 10000;
    if (gGame->IsIceCaves()) return 15000;
    if (gGame->IsTemple()) return 20000;
    if (gGame->IsHell()) return 25000;
    return 5000;
}

}  // namespace

// Both ways through a door call this once, when the door animation starts. It covers the whole
// entity list, not just what belongs to this player, and only sets flags, so the list does not
// change under the loop.
void EntityPlayer::ApplyBallAndChainRule() {
    if (!gGame || !gGame->entityList) return;
    EntityList& list = *gGame->entityList;
    for (int32_t i = 0; i < list.count; ++i) {
        EntityActive* e = AsActiveEntity(list.entities[i]);
        if (!e) continue;
        if (e->type == TYPE_BALL_AND_CHAIN) {
            e->counterC = 1;
            e->pendingRemoval = 1;
        } else if (e->type == TYPE_CHAIN_LINK) {
            e->counterA = 1;
        }
    }
}

// Runs on counterB, which EnterDoor sets. First the body walks to the door's centre with the count
// standing still, then it shrinks one step per count, and at 1 the count stops and
// LeaveLevelByDoor is called on every further step.
void EntityPlayer::RunDoorSequence() {
    touchesOthers = 0;
    Level* level = TheLevel();
    Entity* door = level ? level->GetTileAt(x, y) : nullptr;
    // Without a tile to walk into, clearing the count gives the sequence up.
    if (!door) {
        counterB = 0;
        return;
    }
    // Walk to the door's centre first.
    if (std::fabs(x - door->x) > 0.01f) {
        SetAnimation(PLAYER_ANIM_WALK);
        // The height is taken over at once and only x is walked, at 0.01 per step: a player 0.2
        // off centre needs about 20 steps. The tolerance above equals the step, so the body does
        // not swing back and forth around the centre.
        y = door->y;
        facingLeft = door->x < x ? 1 : 0;
        x += door->x < x ? -0.01f : 0.01f;
        AdvanceAnimation();
        return;
    }
    // The animation doubles as the marker that the setup is done, so the sound and the chain rule
    // come once.
    if (animation != PLAYER_ANIM_ENTER_DOOR) {
        ListenerSound("intodoor.wav");
        SetAnimation(PLAYER_ANIM_ENTER_DOOR);
        depth = 24.0f;
        castsShadow = 0;
        reflective = 0;
        if (backItem) {
            if (backItem->type == TYPE_JETPACK)
                backItem->SetFrame(46);
            else
                backItem->SetAnimation(0);
        }
        ApplyBallAndChainRule();
    }
    velocityX = velocityY = 0.0f;
    AdvanceAnimation();
    if (counterB > 1) {
        counterB -= 1;
        // EnterDoor has already dropped light items, creatures and bombs and removed the whip, so
        // what is still held here mostly goes along to the next level and just must not be seen.
        if (heldItem) heldItem->hidden = 1;
        for (int i = 0; i < 4; ++i)
            if (tint[i] > 0.0f) tint[i] -= 0.04f;
        width -= 0.01f;
        height -= 0.01f;
        depth += 0.001f;
        baseDepth = depth;
        y -= 0.0035f;
        // The back item takes the same darkening and shrinking as the body, and a depth 0.001
        // below the body's so that their order stays fixed.
        if (EntityActive* back = backItem) {
            std::copy(std::begin(tint), std::end(tint), back->tint);
            back->width -= 0.01f;
            back->height -= 0.01f;
            back->depth = depth - 0.001f;
        }
        return;
    }
    LeaveLevelByDoor(door);
}

// Turns the door used into the game's next state and sub-state. The cases are tried in order and
// the first that fits mostly returns, so the general rule by door destination at the end is
// reached only when no special place has claimed the door.
void EntityPlayer::LeaveLevelByDoor(Entity* door) {
    if (!gGame) return;
    Game& game = *gGame;
    // The leaving step repeats until the state handler moves on; once the level
    // is being left its destination is settled, and choosing again would flip
    // a normal exit between the room between levels and the next level.
    if (game.state == STATE_LEVEL_FADE_OUT) return;
    // For states whose own handler makes the change: the body merely disappears and waits.
    auto turnInvisible = [this] {
        alpha = 0.0f;
        castsShadow = 0;
    };
    // 1. The tutorial's doors.
    if (game.subState == SUB_TO_TUTORIAL) {
        // Before level 3 the sub-state stays, so the tutorial simply goes on.
        if (game.levelNumber < 3) {
            game.state = STATE_LEVEL_FADE_OUT;
            game.previousState = STATE_TUTORIAL;
            return;
        }
        game.NewRun(false);
        // Finishing the tutorial raises the progress from 0 to 1 and leaves any higher value
        // alone.
        if (game.saveData.campProgress == 0) game.saveData.campProgress = 1;
        game.state = STATE_LEVEL_FADE_OUT;
        game.subState = SUB_TO_LOBBY;
        game.previousState = STATE_TUTORIAL;
        game.tutorialPictureCounter = 0;
        return;
    }
    // 2. A special exit opens the way to a special level.
    game.iceWeatherEffect = 0;
    const EntityFloor* floor = AsFloorTile(door);
    const bool special = floor && floor->hidesExit;
    if (special) {
        // EnterDoor cleared these four flags, so after this at most the one for the door just
        // taken is set.
        if (game.IsJungle()) {
            if (door->doorTarget == kDoorHauntedCastle)
                game.hauntedCastle = 1;
            else
                game.blackMarket = 1;
        } else if (game.IsIceCaves()) {
            game.mothership = 1;
        } else if (game.levelNumber == 14) {
            game.cityOfGold = 1;
        }
    }
    // 3. The last level of an area's end: the ending, or by the special exit the room between.
    if (game.levelNumber == 16 || game.levelNumber == 20) {
        // On levels 16 and 20 the plain exit leads to the ending, and a special exit continues
        // through the room between levels.
        if (special) {
            game.subState = SUB_TO_TUNNEL;
            game.state = STATE_LEVEL_FADE_OUT;
            FadeOutAllMusic();
        } else if (game.state == STATE_TUNNEL) {
            turnInvisible();
        } else {
            game.subState = SUB_TO_ENDING;
            game.state = STATE_LEVEL_FADE_OUT;
            FadeOutAllMusic();
        }
        return;
    }
    // 4. The room between levels leaves by its own handler.
    if (game.state == STATE_TUNNEL) {
        turnInvisible();
        return;
    }
    // 5. The camp's doors.
    if (game.state == STATE_LOBBY) {
        if (door->doorTarget == 0 && game.userInterface && game.userInterface->freshStart) {
            game.levelNumber = 0;
            game.runStartLevel = 0;
            // The state stays STATE_LOBBY here, so this branch is entered again each step. The
            // test keeps screenTicks from being set back to zero every time.
            if (game.subState != SUB_LEAVE) {
                game.userInterface->screenTicks = 0;
                game.subState = SUB_LEAVE;
            }
            return;
        }
        game.previousState = STATE_LOBBY;
    }
    // 6. On by the door's destination.
    game.state = STATE_LEVEL_FADE_OUT;
    // The tutorial starts without bombs and ropes, so the player's stock is emptied on the way in.
    if (door->doorTarget == kDoorTutorial) {
        game.subState = SUB_TO_TUTORIAL;
        if (record) record->bombs = record->ropes = 0;
    } else if (game.subState == SUB_NORMAL) {
        // Normal levels alternate with the room between: a door taken in SUB_NORMAL leads there,
        // and any other sub-state falls through to the cases that set SUB_NORMAL again.
        game.subState = SUB_TO_TUNNEL;
    } else if (door->doorTarget >= 2 && door->doorTarget <= 4) {
        // Shortcut doors 2, 3 and 4 set level number 4, 8 and 12, and the run is recorded as
        // starting there.
        game.levelNumber = game.runStartLevel = 4 * (door->doorTarget - 1);
        game.subState = SUB_NORMAL;
    } else {
        game.subState = SUB_NORMAL;
        if (door->doorTarget == 0) game.runStartLevel = 0;
    }
    FadeOutAllMusic();
}

// Called while a player stands at an exit. An open door takes an idol or a living rescue without
// any press; the player itself enters only on the purchase press, through EnterDoor. A sceptre
// door has to be opened first.
void EntityPlayer::RunExitDoors() {
    Level* level = TheLevel();
    if (!input || !gGame || !level || hanging || climbing || stunned || hitPoints <= 0) return;
    Entity* door = level->GetTileAt(x, y);
    if (!door || door->type != TYPE_EXIT) return;
    Game& game = *gGame;
    // A player alone in the camp can use its doors only as leader and with campProgress at 2 or
    // more.
    const bool leader = record && record->isLeader;
    if (game.state == STATE_LOBBY && game.joinedPlayers == 1 && (!leader || game.saveData.campProgress < 2))
        return;
    const bool human = !bot;
    // Outside the camp anyone may leave; in the camp the leader alone decides.
    const bool campLeaderRule = game.state != STATE_LOBBY || leader;
    EntityFloor* floor = AsFloorTile(door);
    if (floor && floor->doorOpen) {
        EntityActive* held = heldItem;
        if (human && held && held->type == TYPE_IDOL) {
            const int32_t value = IdolValue();
            if (record) {
                record->runMoney += value;
                record->levelMoney += value;
                // When the loot list is full the idol is left off it, but its money has already
                // been counted.
                if (record->levelLootCount < kLevelLootCapacity)
                    record->levelLoot[record->levelLootCount++] = TYPE_IDOL;
            }
            game.money += value;
            held->holder = nullptr;
            held->pendingRemoval = 1;
            heldItem = nullptr;
            Sound(*this, "deposit.wav");
        } else if (held && held->type == TYPE_DAMSEL && held->hitPoints > 0) {
            held->x = door->x;
            held->y = door->y;
            // The same count EnterDoor gives a player. Computer players deliver a rescue as well,
            // while cashing in an idol above is left to human ones.
            held->counterB = kDoorSequenceSteps;
            held->stunned = 0;
            held->holder = nullptr;
            heldItem = nullptr;
            if (record) record->rescuesDelivered += 1;
            ListenerSound("intodoor.wav");
        }
        if (level->roomKinds[level->RoomIndexAt(door->x, door->y)] == kKind15Room) {
            ResetIceBackgrounds();
            // The visited flag is set with the treasure, so it appears once although this runs in
            // each step spent at the door.
            if (game.kind15RoomPlaced && !game.kind15RoomVisited) {
                game.CreateEntity(door->x, door->y + 2.0f, TYPE_BIG_TREASURE, true);
                Sound(*door, "secret.wav");
                game.kind15RoomVisited = 1;
            }
        }
        // With the door's centre at y 10, a player up to 10.1 is at the door. The button is
        // already shown to one in the air, but entering also needs ground underfoot.
        const bool atDoor = y <= door->y + kDoorStepHeight;
        if (human && atDoor && campLeaderRule) ShowPurchaseGlyph(*door);
        if (onGround && atDoor && campLeaderRule && inputManager &&
            inputManager->WasPressed(BUTTON_PURCHASE, *input))
            EnterDoor(door);
        return;
    }
    if (floor && floor->hidesExit && game.levelNumber == 14 && heldItem && heldItem->type == TYPE_SCEPTRE) {
        // The hedjet and the sceptre together open the door and use up the sceptre. doorOpen sends
        // the next step into the branch above, where the door can be entered.
        if (record && record->hedjet) {
            door->alpha = 0.0f;
            floor->doorOpen = 1;
            door->reflective = 0;
            SpawnSmallDust(door->x, door->y);
            heldItem->holder = nullptr;
            heldItem->pendingRemoval = 1;
            heldItem = nullptr;
            Sound(*door, "secret.wav");
        } else if (counterC == 0) {
            Message(L"IDS_SCEPTRE_FITS");
            counterC = 1;
        }
    }
}

// The purchase button drawn 0.8 above what it belongs to; it fades out as
// the hint box fades in.
void EntityPlayer::ShowPurchaseGlyph(const Entity& anchor) {
    if (!gGame || !gGame->textRenderer || !gCamera || !input || !inputManager) return;
    const wchar_t text[3] = {L'@', static_cast<wchar_t>(inputManager->GlyphChar(BUTTON_PURCHASE, *input)), 0};
    // Turns world into screen position: the camera's point maps to (10, 5.625) and y is flipped.
    // With the camera at (20, 90), an anchor at (23, 88) gives sx 13 and sy 6.825.
    const float sx = anchor.x - gCamera->x + 10.0f;
    const float sy = gCamera->y + 5.625f - (anchor.y + 0.8f);
    const float size = input->deviceKind == DEVICE_PAD ? 0.7f : 0.6f;
    TextItem* item = gGame->textRenderer->AddText(text, sx, sy, false, size, 0);
    if (!item) return;
    // A body without a player index reports a negative one, which is raised to the first player's.
    item->playerIndex = std::max(0, PlayerIndex());
    // Kept short because the callers add the text anew in each step the player stays there.
    item->lifetime = 2;
    const float hintAlpha = gGame->userInterface ? gGame->userInterface->hintAlpha : 0.0f;
    item->alpha = 1.0f - hintAlpha;
}

// Picks one thing to talk to: the camp sign while shortcutProgress is below 2, afterwards the
// first tunnel man in the list, if he is not stunned and the player overlaps him. A press opens or
// closes the hint.
void EntityPlayer::RunHints() {
    if (!input || !inputManager || !gGame || !gGame->userInterface) return;
    UserInterface& ui = *gGame->userInterface;
    Level* level = TheLevel();
    const int32_t index = PlayerIndex();
    const Entity* anchor = nullptr;
    EntityActive* tunnelMan = nullptr;
    if (gGame->saveData.shortcutProgress < 2) {
        if (level && level->IsTileTypeAt(x, y, TYPE_CAMP_SIGN)) anchor = level->GetTileAt(x, y);
    } else if (gGame->entityList) {
        EntityList& list = *gGame->entityList;
        for (int32_t i = 0; i < list.count && !tunnelMan; ++i)
            if (list.entities[i] && list.entities[i]->type == TYPE_TUNNELMAN)
                tunnelMan = AsActiveEntity(list.entities[i]);
        if (tunnelMan && !tunnelMan->stunned && OverlapsWithOffset(*tunnelMan, *this, 0.0f, 0.0f))
            anchor = tunnelMan;
    }
    if (!anchor) {
        // Only the player who opened the hint closes it by walking off, so others elsewhere do
        // not. The index test is needed because -1 marks a hint without owner and would match a
        // body without a player index.
        if (ui.hintOwner == index && index >= 0) {
            ui.SetHint(L"");
            ui.hintOwner = -1;
        }
        return;
    }
    ShowPurchaseGlyph(*anchor);
    if (!inputManager->WasPressed(BUTTON_PURCHASE, *input)) return;
    // A press counts only when the box is fully hidden or fully shown; during a fade it does
    // nothing, so quick presses cannot reverse it halfway.
    if (ui.hintAlpha <= 0.0f) {
        if (anchor == tunnelMan) {
            // A counterC above zero picks the second text and is cleared, so the next talk gives
            // the first one unless it is raised again.
            const bool second = tunnelMan->counterC > 0;
            if (second) tunnelMan->counterC = 0;
            ui.SetHintStyled(gGame->GetString(second ? L"IDS_SHORTCUT_HINT2" : L"IDS_SHORTCUT_HINT"), 1, 1);
        } else {
            ui.SetHint(gGame->GetString(L"IDS_SIGN_CONSTRUCTION"));
        }
        ui.hintOwner = index;
    } else if (ui.hintAlpha >= 1.0f) {
        ui.SetHint(L"");
        ui.hintOwner = -1;
    }
}

// Expects input and inputManager to be set, as RunExitDoors has checked. It settles what the
// player takes along and then starts the count that RunDoorSequence works off.
void EntityPlayer::EnterDoor(Entity* door) {
    blinkTimer = 0;
    // A player who is blinking may be hidden at this moment and would stay so throughout the door
    // sequence.
    hidden = 0;
    touchesOthers = 0;
    // The press is used up here, so it cannot also buy something or answer a hint.
    inputManager->Consume(BUTTON_PURCHASE, *input);
    int32_t carried = 0, counter = 0;
    if (EntityActive* held = heldItem; held && !held->forSale) {
        // Anything light, any creature and any bomb is let go and stays behind. Heavier items go
        // along as a type and a counter in the player's record, not as the entity itself.
        if (held->impulseScale < 1.0f || IsCreature(held) || held->type == TYPE_BOMB) {
            held->holder = nullptr;
            heldItem = nullptr;
        } else if (IsWhip(held)) {
            held->holder = nullptr;
            held->pendingRemoval = 1;
            heldItem = nullptr;
        } else {
            // The torch travels as a type, so its partner entity has to be removed here.
            if (held->type == TYPE_TORCH)
                if (EntityItem* torch = AsItem(held); torch && torch->partner)
                    torch->partner->pendingRemoval = 1;
            carried = held->type;
            counter = held->counterA;
        }
    }
    if (record) {
        // Written with empty hands too: the zeros overwrite what an earlier door stored. An item
        // still for sale also counts as nothing carried.
        record->heldItemType = carried;
        record->heldItemCounter = counter;
    }
    if (gGame) {
        gGame->cityOfGold = gGame->blackMarket = gGame->hauntedCastle = gGame->mothership = 0;
        counterB = kDoorSequenceSteps;
        // The camp's main door does not fade the music at this point; the other doors do.
        const bool campHome = gGame->state == STATE_LOBBY && door->doorTarget == 0;
        if (!campHome) FadeOutAllMusic();
    }
}

// Phase 2 items 2-8. True when the step ends.
bool EntityPlayer::RunScriptedStates(int32_t state) {
    if (!gGame) return false;
    Game& game = *gGame;
    const int32_t sub = game.subState;
    switch (state) {
        case STATE_ENDING_TREASURE:
            controllable = 0;
            if (noGravity) {
                scripted = 1;
                facingLeft = 1;
                SetAnimation(PLAYER_ANIM_WALK);
                onGround = 1;
                velocityX = (sub == SUB_CREDITS || sub == SUB_CREDITS_DONE) ? -0.015f : 0.0f;
            }
            return false;
        case STATE_LEVEL_FADE_IN:
        case STATE_LEVEL_FADE_OUT:
            scripted = 1;
            return false;
        case STATE_LOBBY: {
            bool ends = false;
            RunLobbyArrival(ends);
            return ends;
        }
        case STATE_TUNNEL:
            RunTunnelWalk();
            return true;
        case STATE_INTRO:
            scripted = 1;
            controllable = 0;
            facingLeft = 0;
            SetAnimation(PLAYER_ANIM_WALK);
            // At x 21 the walk is over and the title follows. Until then the body stands still for
            // the first 200 ticks and then keeps the speed of 0.05.
            if (x >= 21.0f) {
                velocityX = 0.0f;
                game.subState = SUB_TO_TITLE;
                game.screenEffectParams[0] = game.screenEffectParams[1] = game.screenEffectParams[2] = 0.0f;
                game.screenEffectParams[3] = 1.0f;
            } else if (game.userInterface && game.userInterface->introTicks > 0) {
                if (gCamera) gCamera->target = this;
                if (game.userInterface->introTicks > 200) velocityX = 0.05f;
            }
            x += velocityX;
            y += velocityY;
            AdvanceAnimation();
            return true;
        case STATE_ENDING_INSIDE: {
            scripted = 1;
            controllable = 0;
            facingLeft = 0;
            SetAnimation(PLAYER_ANIM_WALK);
            // Players line up by index, 0.75 apart: the first stops at 34.5, the second at 33.75,
            // the third at 33.0.
            const float stop = 34.5f - 0.75f * static_cast<float>(std::max(0, PlayerIndex()));
            if (x < stop) {
                velocityX = 0.04f;
            } else {
                // The speed is nonzero only in the step of arrival, so the dialogue is opened once
                // and not again while the player stands there.
                if (velocityX != 0.0f && game.IsHell() && !game.whiteCharacterChosen)
                    game.subState = SUB_ENDING_DIALOGUE;
                velocityX = 0.0f;
                SetAnimation(PLAYER_ANIM_STAND);
            }
            x += velocityX;
            y += velocityY;
            AdvanceAnimation();
            return false;
        }
        case STATE_ENDING_OUTSIDE:
            controllable = 0;
            if (!stunned && onGround) SetAnimation(PLAYER_ANIM_STAND);
            return false;
        default:
            return false;
    }
}

void EntityPlayer::RunLobbyArrival(bool& endsStep) {
    Game& game = *gGame;
    if (game.previousState == STATE_CHARSELECT) {
        // Up to 300 the player is held without control. From 301 to 350 nothing releases it, so it
        // goes on waiting, and above 350 the slide down the rope begins.
        if (game.campIntroTimer >= 0 && game.campIntroTimer <= 300) {
            scripted = 1;
            controllable = 0;
            flinchTimer = 999;
        }
        if (!controllable && !stunned) {
            scripted = 1;
            if (game.campIntroTimer > 350) {
                velocityY = -0.5f * walkSpeed;
                // While y is 97 or more the body slides at half walking speed and the step ends
                // here. Below that, control comes back and the rope is let go.
                if (y >= 97.0f) {
                    SetAnimation(PLAYER_ANIM_ROPE_SLIDE);
                    noGravity = 0;
                    climbing = 1;
                    y += velocityY;
                    AdvanceAnimation();
                    endsStep = true;
                    return;
                }
                controllable = 1;
                flinchTimer = 0;
                climbing = 0;
                noGravity = 0;
            }
        }
    }
    if (onGround && game.campIntroTimer >= 0 && game.saveData.shortcutProgress >= 2) {
        if (game.soundSystem) game.soundSystem->PlayMusic(0, "Lobby.ogg", false, true, false);
        // A negative timer fails the test above, so the music is started once per arrival.
        game.campIntroTimer = -99;
    }
}

void EntityPlayer::RunTunnelWalk() {
    Game& game = *gGame;
    scripted = 1;
    controllable = 0;
    facingLeft = 0;
    // The lead player walking in opens the shortcut builder's dialogue.
    if (game.players[game.leadPlayer] == this && x < kTunnelDoorX && game.subState == SUB_TO_TUNNEL &&
        game.tunnelBuilderPresent)
        game.subState = SUB_TUNNEL_TALK;
    // 1. The delivered rescue's heart.
    if (game.damselDeliveredThisLevel && record && record->damselDelivered) {
        game.damselDeliveredThisLevel = 0;
        record->health += 1;
        hitPoints = record->health;
    }
    if (x >= kTunnelDoorX) {
        // 2. Into the far door.
        x = kTunnelDoorX;
        // True just in the step of arrival, as the animation is set right below. The count, the
        // sound and the chain rule therefore happen once.
        if (animation != PLAYER_ANIM_ENTER_DOOR) {
            counterB = kDoorSequenceSteps;
            if (gGame && gGame->soundSystem)
                gGame->soundSystem->PlaySound("intodoor.wav", gCamera ? gCamera->x : x,
                                              gCamera ? gCamera->y : y, false);
            ApplyBallAndChainRule();
        }
        SetAnimation(PLAYER_ANIM_ENTER_DOOR);
        castsShadow = 0;
        reflective = 0;
        velocityX = velocityY = 0.0f;
        if (backItem) backItem->Update();
        if (height <= 0.0f) pendingRemoval = 1;
        return;
    }
    // 3. The walk, by sub-state.
    const int32_t sub = game.subState;
    if (sub == SUB_TUNNEL_TALK || sub == SUB_TUNNEL_PAY) {
        // During the talk and the payment the player walks up to x 6 and waits there for the
        // sub-state to change.
        if (x < 6.0f) {
            velocityX = kTunnelWalkSpeed;
            SetAnimation(PLAYER_ANIM_WALK);
        } else {
            velocityX = 0.0f;
            SetAnimation(PLAYER_ANIM_STAND);
        }
    } else if (sub == kSubTunnelKiss && record && record->damselDelivered) {
        SetAnimation(PLAYER_ANIM_STAND);
        velocityX = 0.0f;
        // Cleared so that the kiss plays once. The next steps stay in the same sub-state but fall
        // through to the waiting branch.
        record->damselDelivered = 0;
        counterA = 0;
        if (game.entityList) {
            EntityList& list = *game.entityList;
            for (int32_t i = 0; i < list.count; ++i) {
                EntityActive* e = AsActiveEntity(list.entities[i]);
                if (!e || e->type != TYPE_DAMSEL) continue;
                e->aiState = DAMSEL_KISS;
                Sound(*e, e->counterC == 2 ? "lick.wav" : "kiss.wav");
                SpawnPickupPopup(x, y);
            }
        }
        // Restarts the wait: counting from 1 to 40 holds the player for 39 more steps before the
        // walk to the door goes on.
        counterA = 1;
    } else if (sub != kSubTunnelKiss && record && record->damselDelivered && x >= 13.0f) {
        // A player with a delivered rescue gets as far as x 13 before the kiss takes over; the
        // branch above handles it from the next step.
        game.subState = kSubTunnelKiss;
    } else if (counterA < kTunnelWait) {
        counterA += 1;
    } else {
        velocityX = kTunnelWalkSpeed;
        SetAnimation(PLAYER_ANIM_WALK);
    }
    // 4.
    x += velocityX;
    y += velocityY;
    AdvanceAnimation();
    if (EntityActive* back = backItem) {
        if (back->type == TYPE_JETPACK) {
            back->SetFrame(animation == PLAYER_ANIM_ENTER_DOOR ? 46 : 38);
        } else if (back->type == TYPE_CAPE || back->type == TYPE_VLADSWINGS) {
            // Wings and cape are shown folded at the door, and otherwise moving or at rest by the
            // walker's speed.
            if (animation == PLAYER_ANIM_ENTER_DOOR)
                back->SetAnimation(0);
            else
                back->SetAnimation(velocityX != 0.0f ? 2 : 1);
        }
    }
}
