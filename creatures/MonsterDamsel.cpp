// The rescue character of a level and her double. The damsel waits and cries
// for help, is carried (or sold, in a damsel shop) and walks through the exit
// door, fading away, to count as rescued; the player who brought her earns
// the kiss in the room between levels. The succubus poses as a damsel, with
// the same looks and cries, until a player walks into her line of sight; then
// she shows her true form, leaps at players and rides them to knock them down.
#include <cwchar>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "creatures/MonsterProbes.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "interface/JournalSection.h"
#include "interface/UserInterface.h"
#include "level/EntityFloor.h"

using namespace monster_probes;

namespace {

// Each update is one step of a state machine over aiState, with counterA and counterB carrying its
// timing. In UpdateDamsel an open exit door loads counterB, and from the next update GoThroughDoor
// runs ahead of stun and state until the rescue is counted and she is marked for removal. In
// UpdateSuccubus a ride on a player comes first, then the states, then the lookout that ends the
// disguise.
constexpr int32_t kAnimCalling = 8;
constexpr int32_t kAnimCarriedStunned = 16;
constexpr int32_t kAnimRevealedWait = 6;
constexpr int32_t kDamselCryEvery = 400;
constexpr int32_t kSuccubusCryEvery = 200;
constexpr int32_t kKissPrice = 8000;
constexpr int32_t kDamselPrice = 12000;
constexpr int32_t kDoorSteps = 51;
constexpr float kDoorStep = 0.01f;
constexpr float kDoorFade = 0.04f;
constexpr float kDoorShrink = 0.01f;
constexpr float kDoorSink = 0.0035f;
constexpr float kDoorDepthStep = 0.001f;
constexpr float kThroughDoorDepth = 24.0f;
constexpr int32_t kDamselJournalEntry = TYPE_DAMSEL;
constexpr float kDamselWalk = 0.04f;
constexpr float kSuccubusWalk = 0.1f;
constexpr float kSuccubusReach2 = 16.0f;
constexpr int32_t kTrueFormSheet = 426;
constexpr int32_t kDogKind = 2;

// The rescue character's cry by the kind the level uses.
const char* RescueCry() {
    // The sloth flag counts only together with the dog kind. A missing game, or a kind other than
    // 1 and 2, falls back to the female cry.
    if (!gGame) return "damsel_female.wav";
    if (gGame->damselKind == kDogKind) return gGame->slothDamsel ? "damsel_sloth.wav" : "damsel_dog.wav";
    return gGame->damselKind == 1 ? "damsel_male.wav" : "damsel_female.wav";
}

// The succubus's disguise: the standing and the calling look of the kind.
int32_t PoseLook(bool calling) {
    // Kind 2 stands with 21 and calls with 22, or 23 and 24 for the sloth, and kind 1 uses 19 and
    // 20. Any other kind, or no game, stands with kAnimStand and calls with 18.
    const int32_t kind = gGame ? gGame->damselKind : 0;
    if (kind == kDogKind) {
        const bool sloth = gGame && gGame->slothDamsel;
        return calling ? (sloth ? 24 : 22) : (sloth ? 23 : 21);
    }
    if (kind == 1) return calling ? 20 : 19;
    return calling ? 18 : kAnimStand;
}

void CopyLabel(Entity& e, const wchar_t* text) {
    // wcsncpy writes no terminator when the text fills the room it is given, so the last slot is
    // set by hand. Longer text is cut, and null gives an empty label.
    std::wcsncpy(e.label, text ? text : L"", kEntityLabelLength - 1);
    e.label[kEntityLabelLength - 1] = L'\0';
}

// The rescuer is whoever last handled her, or else the first living player.
void CreditRescue(EntityMonster& m) {
    // gGame is used unchecked, so the caller must have tested it, as GoThroughDoor does before it
    // counts the rescue.
    Game& game = *gGame;
    if (m.creditedPlayer == kNoPlayer) {
        for (int i = 0; i < kMaxPlayers; ++i) {
            if (game.players[i] && game.playerRecords[i].health > 0) {
                m.creditedPlayer = i;
                break;
            }
        }
    }
    // With nobody alive the search changes nothing, and the range test keeps such a value from
    // indexing the records.
    if (m.creditedPlayer >= 0 && m.creditedPlayer < kMaxPlayers)
        game.playerRecords[m.creditedPlayer].damselDelivered = 1;
}

// The walk to the middle of the door, then the fade into it.
void GoThroughDoor(EntityMonster& m) {
    m.noGravity = 1;
    m.touchesOthers = 0;
    m.velocityX = 0.0f;
    m.velocityY = 0.0f;
    // She moves 0.01 a step until she is within 0.01 of the door's centre, so a start 0.3 away
    // takes about 30 steps. counterB is not touched on the way, which leaves the fade its full
    // length.
    if (const Entity* door = TileAt(m.x, m.y); door && std::fabs(m.x - door->x) > kDoorStep) {
        m.SetAnimation(kAnimWalk);
        m.y = door->y;
        m.facingLeft = door->x < m.x ? 1 : 0;
        m.x += m.facingLeft ? -kDoorStep : kDoorStep;
        return;
    }
    // The animation doubles as the mark that the fade has begun, so the sounds, the depth and the
    // journal entry come once.
    if (m.animation != kAnimThroughDoor) {
        m.PlaySound("deposit.wav");
        m.PlaySound("intodoor.wav");
        m.SetAnimation(kAnimThroughDoor);
        m.depth = kThroughDoorDepth;
        m.castsShadow = 0;
        if (gGame && gGame->userInterface)
            gGame->userInterface->UnlockJournalEntry(kDamselJournalEntry, JOURNAL_MONSTERS);
    }
    // counterB runs from 51 down to 1, which makes 50 fade steps. At 0.04 a step a full tint is
    // dark after about 25 of them, while width and height each lose 0.5 in all.
    if (m.counterB >= 2) {
        --m.counterB;
        for (int c = 0; c < 3; ++c)
            if (m.tint[c] > 0.0f) m.tint[c] -= kDoorFade;
        m.width -= kDoorShrink;
        m.height -= kDoorShrink;
        m.depth += kDoorDepthStep;
        m.baseDepth = m.depth;
        m.y -= kDoorSink;
        return;
    }
    if (!gGame) return;
    gGame->damselsRescued += 1;
    gGame->damselDeliveredThisLevel = 1;
    m.pendingRemoval = 1;
    CreditRescue(m);
}

}  // namespace

void EntityMonster::UpdateDamsel() {
    if (gGame) {
        // Label and price follow holder on every update: carried, she herself is on offer at a
        // base of 12000; otherwise it is a kiss at 8000.
        CopyLabel(*this, gGame->GetString(holder ? L"IDS_BUY_DAMSEL" : L"IDS_BUY_KISS"));
        value = gGame->ScalePrice(holder ? kDamselPrice : kKissPrice);
    }
    Level* level = TheLevel();
    if (forSale && level && !level->IsShopRoomAt(x, y) && gGame && gGame->entityList)
        AngerShopkeepers(*gGame->entityList, ANGER_THIEF);
    if (counterB > 0) {
        GoThroughDoor(*this);
        return;
    }
    if (stunned) {
        if (holder)
            SetAnimation(kAnimCarriedStunned);
        else if (!onGround && !riding)
            TumblePose(*this);
        else
            SetAnimation(riding && !onGround ? kAnimCarriedStunned : kAnimStunned);
        // Stun time passes only while she is on the ground, riding or held. Without hit points she
        // never reaches the countdown and stays down.
        if (hitPoints <= 0 || (!onGround && !riding && !holder)) return;
        if (stunTimer > 0) {
            --stunTimer;
            return;
        }
        stunned = 0;
        bounced = 0;
        aiState = forSale ? DAMSEL_STAND : DAMSEL_WALK;
        return;
    }
    switch (aiState) {
        case DAMSEL_KISS:
            SetAnimation(kAnimAct);
            if (IsAnimationDone(kAnimAct)) aiState = DAMSEL_STAND;
            break;
        case DAMSEL_CALL:
            SetAnimation(kAnimCalling);
            if (IsAnimationDone(kAnimCalling)) aiState = DAMSEL_STAND;
            break;
        case DAMSEL_STAND:
            SetAnimation(kAnimStand);
            // The count rises inside the condition, so it stands still outside the normal
            // substate.
            if (InSubState(SUB_NORMAL) && ++counterA >= kDamselCryEvery) {
                counterA = 0;
                aiState = DAMSEL_CALL;
                PlaySound(IsInLiquid() ? "damsel_water.wav" : RescueCry());
            }
            if (onGround) velocityX = 0.0f;
            break;
        case DAMSEL_WALK: {
            SetAnimation(kAnimWalk);
            const bool wallLeft = SolidAt(x - 0.5f, y), wallRight = SolidAt(x + 0.5f, y);
            // In the air she keeps her facing and only a wall ahead stops her; turning round is
            // left to the ground.
            if (!onGround) {
                if (facingLeft ? wallLeft : wallRight) velocityX = 0.0f;
            } else if (!riding) {
                if (facingLeft && wallLeft)
                    facingLeft = 0;
                else if (!facingLeft && wallRight)
                    facingLeft = 1;
                velocityX = ByFacing(*this, kDamselWalk);
            }
            if (SolidAt(x - 0.6f, y) && SolidAt(x + 0.6f, y)) velocityX = 0.0f;
            Entity* tile = TileAt(x, y);
            // The type and kind are tested before the cast because doorOpen is read through
            // EntityFloor.
            if (tile && tile->type == TYPE_EXIT && tile->kind == KIND_FLOOR &&
                static_cast<EntityFloor*>(tile)->doorOpen) {
                counterB = kDoorSteps;
                y = tile->y;
                touchesOthers = 0;
            }
            break;
        }
        default:
            break;
    }
}

void EntityMonster::UpdateSuccubus() {
    // The protection is lifted only on the step the count reaches zero, so a flag set while
    // counterB is 0 is left alone.
    if (counterB > 0 && --counterB == 0) indestructible = 0;
    KeepLoopVoice(*this, aiState == DAMSEL_STAND || aiState == DAMSEL_CALL, "succubus.wav");
    if (EntityPlayer* rider = RiddenPlayer(*this)) {
        SitOnRider(*this, *rider);
        // While she rides, counterA is the time left before the knockdown. A rider who must let go
        // is spared it, and she jumps off either way.
        if (RiderMustLetGo(*rider)) {
            counterA = 0;
        } else if (counterA > 0) {
            --counterA;
            return;
        } else {
            KnockRiderDown(*this, *rider);
        }
        JumpOffRider(*this, *rider);
        return;
    }
    noGravity = 0;
    collidesWithLevel = 1;
    switch (aiState) {
        case DAMSEL_STAND:
            SetAnimation(PoseLook(false));
            if (++counterA >= kSuccubusCryEvery) {
                counterA = 0;
                aiState = DAMSEL_CALL;
                PlaySound(RescueCry());
            }
            break;
        case DAMSEL_CALL: {
            const int32_t look = PoseLook(true);
            SetAnimation(look);
            if (IsAnimationDone(look)) aiState = DAMSEL_STAND;
            break;
        }
        case DAMSEL_WALK: {
            SetAnimation(kAnimWalk);
            const bool wallLeft = SolidAt(x - hitboxHalfWidth - 0.1f, y);
            const bool wallRight = SolidAt(x + hitboxHalfWidth + 0.1f, y);
            if (facingLeft && wallLeft)
                facingLeft = 0;
            else if (!facingLeft && wallRight)
                facingLeft = 1;
            velocityX = ByFacing(*this, kSuccubusWalk);
            if (wallLeft && wallRight) {
                facingLeft = 0;
                velocityX = 0.0f;
            }
            // She walks only where something solid is overhead; with open space above she goes
            // back to leaping.
            if (!SolidAt(x, y + 1.0f)) {
                aiState = SUCCUBUS_LEAP;
                velocityY = kRiderJumpUp;
            }
            break;
        }
        case SUCCUBUS_LEAP:
            SetAnimation(kAnimLeap);
            // The leap has to leave the ground before the airborne state begins, since that state
            // takes onGround as the landing.
            if (!onGround) aiState = SUCCUBUS_AIRBORNE;
            break;
        case SUCCUBUS_AIRBORNE:
            SetAnimation(kAnimLeap);
            if (onGround) {
                aiState = SUCCUBUS_REVEALED;
                velocityX = 0.0f;
                velocityY = 0.0f;
                counterA = Pause();
            }
            break;
        case SUCCUBUS_REVEALED:
            SetAnimation(kAnimRevealedWait);
            if (onGround) {
                velocityX = 0.0f;
                if (counterA > 0) {
                    // The wait runs down only on the ground. After it she leaps at a target nearer
                    // than 4 units, as 16 is the squared reach.
                    --counterA;
                } else if (target && TargetDistance2() < kSuccubusReach2) {
                    velocityY = kRiderJumpUp;
                    aiState = SUCCUBUS_LEAP;
                    velocityX = FaceTarget(*this, kRiderJumpX);
                }
            }
            // This comes after the leap decision and overrides it, so under a ceiling she walks
            // instead.
            if (SolidAt(x, y + 1.0f)) aiState = DAMSEL_WALK;
            break;
        default:
            break;
    }
    // Players are looked for only while she stands; during a call, or on the step one starts, the
    // disguise holds.
    if (stunned || aiState != DAMSEL_STAND || !gGame) return;
    bool seen = false;
    for (int i = 0; i < kMaxPlayers; ++i) {
        const EntityPlayer* player = gGame->players[i];
        if (!player || !SeesAhead(*this, *player)) continue;
        // The loop does not stop at the first player seen, so with several in view the highest
        // index is credited.
        creditedPlayer = i;
        seen = true;
    }
    if (!seen) return;
    if (gGame->textureManager) texture = gGame->textureManager->FindById(kTrueFormSheet);
    aiState = SUCCUBUS_REVEALED;
}
