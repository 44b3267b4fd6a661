// The creatures whose attacks are about what they take or hold: the monkey
// that leaps onto a player's back and robs him, the gold monkey that drops
// treasure, and the mantrap that swallows its victims and digests them (a
// swallowed shopkeeper, black knight or fire frog bursts out again).
#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "creatures/MonsterProbes.h"
#include "game/EntityExplosion.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"

using namespace monster_probes;

namespace {

constexpr float kMonkeyReach2 = 16.0f;
constexpr float kMonkeyDropY = 0.08f;
constexpr int32_t kAnimAfterDrop = 6;
constexpr int32_t kAnimShake = 18;
// Base amounts. They go through ScalePrice both for the test and for the payment, so the two must
// use the same constant.
constexpr int32_t kSmallTheft = 100;
constexpr int32_t kBigTheft = 500;
constexpr int32_t kRopeTheft = 3;
constexpr int32_t kStickyBombFrame = 19;
constexpr int32_t kNotCollectedSteps = 50;  // stage of loot a thief or a dropper lets go of
constexpr float kLootSpeedX = 0.12f;
constexpr float kLootSpeedY = 0.06f;
constexpr int32_t kCarriedWait = 50;
constexpr int32_t kDropsBeforeLeaping = 30;
constexpr int32_t kDropCooldown = 300;
constexpr int32_t kShortCooldown = 10;
constexpr int32_t kUngrabbableSteps = 100;
constexpr int32_t kDigestSteps = 150;
constexpr float kMantrapWalk = 0.04f;

EntityItem* AsItem(EntityActive* e) {
    // The kind is checked before the cast, since only an EntityItem has the stage field that
    // callers write. Null gives null.
    return e && e->kind == KIND_ITEM ? static_cast<EntityItem*>(e) : nullptr;
}

// Loot thrown off the robbed player: away from his face, not collected at once.
EntityActive* ThrowLoot(const EntityMonster& m, const EntityPlayer& player, int32_t type) {
    EntityActive* loot = CreateActive(m.x, m.y, type);
    if (!loot) return nullptr;
    loot->velocityY = kLootSpeedY;
    loot->velocityX = player.facingLeft ? kLootSpeedX : -kLootSpeedX;
    loot->expired = 0;
    if (EntityItem* item = AsItem(loot)) item->stage = kNotCollectedSteps;
    return loot;
}

// What a monkey on a player's back does when its wait is over.
void Rob(EntityMonster& m, EntityPlayer& player) {
    // One time in four the monkey knocks the player down and takes nothing.
    if ((Draw() & 3u) == 0) {
        KnockRiderDown(m, player);
        return;
    }
    // gGame is used without a test here; UpdateMonkey checks it before calling.
    Game& game = *gGame;
    PlayerRecord* record = player.record;
    // The draw gives 1 to 10, so money is chosen eight times in ten. If the player has less than
    // the small theft, the code falls through to ropes and bombs.
    const bool takesMoney = 1 + static_cast<int32_t>(Draw() % 10u) <= 8;
    if (takesMoney && game.money >= game.ScalePrice(kSmallTheft)) {
        // If ScalePrice left amounts unchanged, 450 would cost the player 100 and a small nugget,
        // and 600 would cost 500 and a big one. The same test guards the payment, so money cannot
        // go below zero.
        const bool big = game.money >= game.ScalePrice(kBigTheft);
        ThrowLoot(m, player, big ? TYPE_GOLD_NUGGET : TYPE_GOLD_NUGGET_SMALL);
        game.money -= game.ScalePrice(big ? kBigTheft : kSmallTheft);
        m.PlaySound("chimp_attack.wav");
        return;
    }
    // A missing record counts as no ropes and no bombs. That keeps both branches that write to the
    // record out of reach when it is null.
    const int32_t ropes = record ? record->ropes : 0;
    const int32_t bombs = record ? record->bombs : 0;
    // Ropes go first on a coin flip if there are at least 3. Otherwise a bomb goes, and ropes are
    // tried again if there is none. With 2 ropes and no bombs, the player is knocked down instead.
    const bool ropesFirst = (Draw() & 1u) == 0 && ropes >= kRopeTheft;
    if (!ropesFirst && bombs > 0) {
        if (EntityActive* bomb = ThrowLoot(m, player, TYPE_BOMB); bomb && record->paste) {
            bomb->isSticky = 1;
            bomb->SetFrame(kStickyBombFrame);
        }
        record->bombs -= 1;
    } else if (ropes >= kRopeTheft) {
        ThrowLoot(m, player, TYPE_ROPEPILE);
        record->ropes -= kRopeTheft;
    } else {
        KnockRiderDown(m, player);
        return;
    }
    m.PlaySound("chimp_attack.wav");
}

void LeapAt(EntityMonster& m, float vy, float vx) {
    m.aiState = MONKEY_LEAP;
    m.PlaySound("chimp_bounce.wav");
    m.velocityY = vy;
    m.velocityX = FaceTarget(m, vx);
}

// The treasure of a gold monkey's next drop: the later drops are worth more.
int32_t NextTreasure(int32_t drops) {
    // Each call makes a new roll of 1 to spread and tells whether drops is lower. With 0 drops all
    // four succeed, giving a small nugget. With 25 drops the first fails half the time, giving a
    // big nugget. From 20 drops on, the last cannot succeed, so the small nugget is out.
    auto below = [drops](uint32_t spread) { return drops < 1 + static_cast<int32_t>(Draw() % spread); };
    if (!below(50u)) return TYPE_GOLD_NUGGET;
    if (!below(40u)) return TYPE_TREASURE_400;
    if (!below(30u)) return TYPE_TREASURE_300;
    return below(20u) ? TYPE_GOLD_NUGGET_SMALL : TYPE_TREASURE_200;
}

// The mantrap is gone and what it swallowed comes out.
void Burst(EntityMonster& m) {
    // This forgets the swallowed type, so the caller has to copy counterB before bursting.
    m.counterB = 0;
    m.Die();
    m.stunned = 1;
}

}  // namespace

void EntityMonster::UpdateMonkey() {
    // The flag is cleared on the step that counterB reaches 0. A counter already at 0 leaves
    // indestructible alone.
    if (counterB > 0 && --counterB == 0) indestructible = 0;
    EntityPlayer* rider = RiddenPlayer(*this);
    KeepLoopVoice(*this, !rider, "monkey_stealing.wav");
    if (rider) {
        SitOnRider(*this, *rider);
        // A rider who must shake it off ends the ride without a theft. Otherwise the monkey waits
        // out counterA, robs once and jumps off, whatever the robbery yielded.
        if (RiderMustLetGo(*rider)) {
            counterA = 0;
        } else if (counterA > 0) {
            --counterA;
            return;
        } else if (gGame) {
            Rob(*this, *rider);
        }
        JumpOffRider(*this, *rider);
        PlaySound("chimp_bounce.wav");
        return;
    }
    // Restored at each step off a player's back; the hanging branch below switches gravity off
    // again for itself.
    noGravity = 0;
    collidesWithLevel = 1;
    if (hanging) {
        velocityX = 0.0f;
        velocityY = 0.0f;
        noGravity = 1;
        SetAnimation(kAnimHang);
        // It leaps from its hold at a target within 4 units that is level with it or lower. If the
        // tile it holds is gone, it drops off in the direction it faces.
        if (target && TargetDistance2() < kMonkeyReach2 && target->y <= y) {
            LeapAt(*this, kRiderJumpUp, kRiderJumpX);
        } else if (!TileAt(x, y)) {
            aiState = MONKEY_LEAP;
            PlaySound("chimp_bounce.wav");
            velocityY = kMonkeyDropY;
            velocityX = ByFacing(*this, kRiderJumpX);
        } else {
            return;
        }
        // Both ways of letting go end here. A monkey that stays on has already returned, with
        // noGravity still set.
        hanging = 0;
        noGravity = 0;
        return;
    }
    switch (aiState) {
        case MONKEY_AIRBORNE:
            SetAnimation(kAnimLeap);
            if (onGround) {
                aiState = MONKEY_REST;
                velocityX = 0.0f;
                velocityY = 0.0f;
                counterA = Pause();
            }
            break;
        case MONKEY_LEAP:
            SetAnimation(kAnimLeap);
            // The landing test belongs to the next state, so a ground flag still set at take-off
            // does not end the leap.
            if (!onGround) aiState = MONKEY_AIRBORNE;
            break;
        case MONKEY_REST:
            SetAnimation(kAnimStand);
            if (!onGround) break;
            velocityX = 0.0f;
            if (counterA > 0)
                --counterA;
            else if (target && TargetDistance2() < kMonkeyReach2)
                LeapAt(*this, kRiderJumpUp, kRiderJumpX);
            break;
        default:
            break;
    }
}

// counterA is the wait before a leap, counterB the cooldown between drops, which runs in every
// state, and counterC the number of drops made.
void EntityMonster::UpdateGoldMonkey() {
    // Being carried keeps the wait at 50 or more, so once put down the monkey does not leap away
    // at once.
    if (holder) counterA = std::max(counterA, kCarriedWait);
    if (counterB > 0) --counterB;
    switch (aiState) {
        case MONKEY_REST:
            SetAnimation(kAnimStand);
            if (!onGround && !holder) {
                SetAnimation(kAnimLeap);
                return;
            }
            // It leaps during the cooldown and after its last drop. A count of 30 still allows a
            // drop, so there are 31 at most.
            if (counterB > 0 || counterC > kDropsBeforeLeaping) {
                if (counterA > 0) --counterA;
                if (counterA == 0 && !holder) {
                    velocityY = kRiderJumpUp;
                    aiState = MONKEY_LEAP;
                    velocityX = FaceTarget(*this, kRiderJumpX);
                }
            } else {
                aiState = GOLDMONKEY_DROP;
            }
            break;
        case MONKEY_LEAP:
            SetAnimation(kAnimLeap);
            // Being held counts as leaving the ground here and as landing in the next state, so a
            // monkey caught in mid-leap soon comes back to rest.
            if (!onGround || holder) aiState = MONKEY_AIRBORNE;
            break;
        case MONKEY_AIRBORNE:
            SetAnimation(kAnimLeap);
            if (onGround || holder) {
                aiState = MONKEY_REST;
                velocityX = 0.0f;
                velocityY = 0.0f;
                // Between drops and once it has dropped everything, it rests 150 to 300 steps per leap.
                counterA = Wait(150, 151u);
            }
            break;
        case GOLDMONKEY_DROP:
            // The animation marks the progress within this state. Once the second one is set, this
            // line no longer restarts the first, so the treasure comes out once.
            if (animation != kAnimAfterDrop) SetAnimation(kAnimAct);
            if (IsAnimationDone(kAnimAct)) {
                PlaySound("gold_poop.wav");
                const float back = facingLeft ? -0.2f : 0.2f;
                if (EntityActive* treasure = CreateActive(x + back, y - 0.2f, NextTreasure(counterC))) {
                    treasure->velocityX = facingLeft ? -kLootSpeedX : kLootSpeedX;
                    treasure->velocityY = kLootSpeedY;
                    treasure->throwCooldownDone = 0;
                    treasure->throwCooldown = kUngrabbableSteps;
                    treasure->expired = 0;
                    if (EntityItem* item = AsItem(treasure)) item->stage = kNotCollectedSteps;
                }
                ++counterC;
                SetAnimation(kAnimAfterDrop);
                // One drop in ten is followed by a cooldown of 10 steps instead of 300. The
                // treasure was chosen from the count before this drop, so the first one is rolled
                // with 0.
                counterB = Draw() % 10u == 0 ? kShortCooldown : kDropCooldown;
            }
            if (IsAnimationDone(kAnimAfterDrop)) {
                aiState = MONKEY_REST;
                counterA = Wait(20, 41u);
            }
            break;
        default:
            break;
    }
}

// counterB holds the type of what was swallowed, counterA is the wait before a change between
// resting and walking, and counterC asks for a shake at the next rest.
void EntityMonster::UpdateMantrap() {
    if (hitPoints < 1) {
        Die();
        return;
    }
    if (UpdateStunned()) return;
    if (aiState == MANTRAP_BITE) {
        if (animation != kAnimAct) {
            SetAnimation(kAnimAct);
            PlaySound("mantrapbite.wav");
        }
        if (IsAnimationDone(kAnimAct)) {
            // The state is set to rest before the stun starts, so after 150 steps of digesting the
            // mantrap resumes there and deals with its victim.
            aiState = MONKEY_REST;
            stunned = 1;
            stunTimer = kDigestSteps;
        }
        return;
    }
    if (aiState == MONKEY_REST) {
        if (counterC) {
            SetAnimation(kAnimShake);
            if (IsAnimationDone(kAnimShake)) {
                counterC = 0;
                SetAnimation(kAnimStand);
            }
        } else {
            SetAnimation(kAnimStand);
        }
        // A victim that resists bursts out now.
        const int32_t swallowed = counterB;
        // The type may be stored with either sign, and both mean a shopkeeper.
        if (swallowed == TYPE_SHOPKEEPER || swallowed == -TYPE_SHOPKEEPER) {
            Burst(*this);
            if (gGame) {
                const int32_t grudge = gGame->shopkeeperGrudge;
                // The grudge is set to 0 while the shopkeeper is created, so his creation sees
                // none. It is put back even if creation fails, and the saved value then decides
                // whether he comes out hostile or on patrol.
                gGame->shopkeeperGrudge = 0;
                EntityActive* shopkeeper = CreateActive(x, y, TYPE_SHOPKEEPER);
                gGame->shopkeeperGrudge = grudge;
                if (shopkeeper) {
                    shopkeeper->facingLeft = facingLeft;
                    shopkeeper->aiState = grudge > 0 ? SHOPKEEPER_HOSTILE : SHOPKEEPER_PATROL;
                }
            }
        } else if (swallowed == TYPE_FIREFROG) {
            // Burst comes first, then the blast at the mantrap's own position and under its own
            // type.
            Burst(*this);
            if (gGame) CreateExplosion(*gGame, x, y, creditedPlayer, type);
        } else if (swallowed == TYPE_BLACKKNIGHT) {
            Burst(*this);
            if (EntityActive* knight = CreateActive(x, y, TYPE_BLACKKNIGHT)) {
                knight->facingLeft = facingLeft;
                knight->aiState = MANTRAP_BITE;
            }
        }
        if (!onGround) return;
        velocityX = 0.0f;
        if (counterA > 0) --counterA;
        if (counterA == 0) {
            aiState = MANTRAP_WALK;
            velocityX = ByFacing(*this, kMantrapWalk);
            counterA = Pause();
        }
        return;
    }
    if (aiState != MANTRAP_WALK) return;
    SetAnimation(kAnimWalk);
    const bool wallLeft = SolidAt(x - 0.6f, y);
    const bool wallRight = SolidAt(x + 0.6f, y);
    // A side is blocked by a wall 0.6 away or by a lack of floor there, probed 0.8 lower, so the
    // mantrap turns at ledges as well as at walls.
    const bool blockedLeft = wallLeft || !SolidAt(x - 0.6f, y - 0.8f);
    const bool blockedRight = wallRight || !SolidAt(x + 0.6f, y - 0.8f);
    if (facingLeft && blockedLeft)
        facingLeft = 0;
    else if (!facingLeft && blockedRight)
        facingLeft = 1;
    // With riding set, its horizontal speed is not overwritten here.
    if (!riding) velocityX = ByFacing(*this, kMantrapWalk);
    // With no way out it stands still, facing away from a left wall and otherwise left. This
    // overrides the turn made above, which would flip it at each step. The return also stops the
    // wait, so it keeps checking for a way out.
    if (blockedLeft && blockedRight) {
        velocityX = 0.0f;
        facingLeft = wallLeft ? 0 : 1;
        return;
    }
    if (!onGround) return;
    if (counterA > 0) --counterA;
    if (counterA == 0) {
        aiState = MONKEY_REST;
        // Ending a walk asks for the shake, which the rest state plays once and then clears.
        counterC = 1;
        counterA = Pause();
    }
}
