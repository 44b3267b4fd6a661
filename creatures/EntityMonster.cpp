/*
 * Runs the part of a monster's step that is common to its kind and hands the rest to a routine
 * looked up by type. Update fixes the order: choose a target, run the behaviour, set the speed
 * limits, move, and only then deal with death, stun and acid, so those see the result of the move.
 * The target, the credited player and the riding flag carry information between these stages and
 * from one step to the next. BeginCollisionPass renews the contact state, and
 * MakeShopkeeperHostile is a separate entry point for provoking a shopkeeper.
 */
#include "creatures/EntityMonster.h"

#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

// Start value for a nearest search on squared distances; it corresponds to roughly 31,600 units,
// so a player farther off than that is not found.
constexpr float kSearchStart2 = 1000000000.0f;
constexpr float kStunStarsOffsetY = 0.4f;
constexpr float kBoxedInGap = 0.4f;
constexpr int32_t kBubbleChance = 61;
constexpr int32_t kBubbleCount = 5;
constexpr int32_t kBreathSteps = 120;
constexpr int32_t kBreathRestingValue = 90;  // what a monster that never breathes keeps
constexpr float kStillSpeed = 0.02f;
constexpr float kRidingDrag = 0.95f;
constexpr float kFreeSpeedLimit = 0.4f;
constexpr int32_t kWormAcidSteps = 150;
constexpr int32_t kStunPulseSteps = 60;
constexpr float kStunPulseGrowth = 0.0035f;
constexpr float kRestWidth = 1.25f;
constexpr int32_t kShotgunType = TYPE_SHOTGUN;

// A null tile counts as not liquid, which BurnInWormAcid uses as its guard.
bool IsLiquidTile(const Entity* tile) {
    return tile && (tile->type == TYPE_WATER || tile->type == TYPE_LAVA || tile->type == TYPE_ACID);
}

bool SolidAt(float x, float y) {
    return gGame && gGame->level && gGame->level->IsSolidAt(x, y, true);
}

// The player's own record wins; index is used only without one and must then be a valid slot. With
// no game the health reads 0, so the player counts as dead.
int32_t HealthOf(const EntityPlayer& player, int index) {
    if (player.record) return player.record->health;
    return gGame ? gGame->playerRecords[index].health : 0;
}

}  // namespace

// The behaviour of each monster type. A row may hold a null routine: such a
// monster runs the shared frame only.
static const EntityMonster::BehaviourRow kBehaviourRows[] = {
    {TYPE_SNAKE, "UpdateSnake", &EntityMonster::UpdateSnake},
    {TYPE_SPIDER, "UpdateSpider", &EntityMonster::UpdateSpider},
    {TYPE_BAT, "UpdateBat", &EntityMonster::UpdateBat},
    {TYPE_CAVEMAN, "UpdateCaveman", &EntityMonster::UpdateCaveman},
    {TYPE_DAMSEL, "UpdateDamsel", &EntityMonster::UpdateDamsel},
    {TYPE_SHOPKEEPER, "UpdateShopkeeper", &EntityMonster::UpdateShopkeeper},
    {TYPE_FROG, "UpdateFrog", &EntityMonster::UpdateFrog},
    {TYPE_MANTRAP, "UpdateMantrap", &EntityMonster::UpdateMantrap},
    {TYPE_YETI, "UpdateYeti", &EntityMonster::UpdateYeti},
    {TYPE_UFO, "UpdateUfo", &EntityMonster::UpdateUfo},
    {TYPE_HAWKMAN, "UpdateHawkMan", &EntityMonster::UpdateHawkMan},
    {TYPE_SKELETON, "UpdateSkeleton", &EntityMonster::UpdateSkeleton},
    {TYPE_PIRANHA, "UpdatePiranha", &EntityMonster::UpdatePiranha},
    {TYPE_MUMMY, "UpdateMummy", &EntityMonster::UpdateMummy},
    {TYPE_MONKEY, "UpdateMonkey", &EntityMonster::UpdateMonkey},
    {TYPE_ALIENLORD, "UpdateAlienLord", &EntityMonster::UpdateAlienLord},
    {TYPE_GHOST, "UpdateGhost", &EntityMonster::UpdateGhost},
    {TYPE_GIANTSPIDER, "UpdateGiantSpider", &EntityMonster::UpdateGiantSpider},
    {TYPE_JIANGSHI, "UpdateJiangshi", &EntityMonster::UpdateJiangshi},
    {TYPE_VAMPIRE, "UpdateVampire", &EntityMonster::UpdateVampire},
    {TYPE_FIREFROG, "UpdateFireFrog", &EntityMonster::UpdateFireFrog},
    {TYPE_TUNNELMAN, "UpdateTunnelMan", &EntityMonster::UpdateTunnelMan},
    {TYPE_JAWS, "UpdateJaws", &EntityMonster::UpdateJaws},
    {TYPE_SCARAB, "UpdateScarab", &EntityMonster::UpdateScarab},
    {TYPE_YETIKING, "UpdateYetiKing", &EntityMonster::UpdateYetiKing},
    {TYPE_ALIEN, "UpdateAlien", &EntityMonster::UpdateAlien},
    {TYPE_MAGMAMAN, "UpdateMagmaMan", &EntityMonster::UpdateMagmaMan},
    {TYPE_VLAD, "UpdateVampire", &EntityMonster::UpdateVampire},
    {TYPE_SCORPION, "UpdateScorpion", &EntityMonster::UpdateScorpion},
    {TYPE_IMP, "UpdateImp", &EntityMonster::UpdateImp},
    {TYPE_DEVIL, "UpdateDevil", &EntityMonster::UpdateDevil},
    {TYPE_BEE, "UpdateBee", &EntityMonster::UpdateBee},
    {TYPE_ANUBIS, "UpdateAnubis", &EntityMonster::UpdateAnubis},
    {TYPE_QUEENBEE, "UpdateBee", &EntityMonster::UpdateBee},
    {TYPE_CELL, "UpdateCell", &EntityMonster::UpdateCell},
    {TYPE_COBRA, "UpdateCobra", &EntityMonster::UpdateCobra},
    {TYPE_HANGSPIDER, "UpdateHangSpider", &EntityMonster::UpdateHangSpider},
    {TYPE_GIANTFROG, "UpdateGiantFrog", &EntityMonster::UpdateGiantFrog},
    {TYPE_MAMMOTH, "UpdateMammoth", &EntityMonster::UpdateMammoth},
    {TYPE_ALIENTANK, "UpdateAlienTank", &EntityMonster::UpdateAlienTank},
    {TYPE_TIKIMAN, "UpdateTikiMan", &EntityMonster::UpdateTikiMan},
    {TYPE_SCORPIONFLY, "UpdateScorpionFly", &EntityMonster::UpdateScorpionFly},
    {TYPE_SNAIL, "UpdateSnail", &EntityMonster::UpdateSnail},
    {TYPE_CROCMAN, "UpdateCrocMan", &EntityMonster::UpdateCrocMan},
    {TYPE_GREENKNIGHT, "UpdateCaveman", &EntityMonster::UpdateCaveman},
    {TYPE_WORMEGG, "UpdateWormEgg", &EntityMonster::UpdateWormEgg},
    {TYPE_WORMBABY, "UpdateWormBaby", &EntityMonster::UpdateWormBaby},
    {TYPE_ALIENQUEEN, "UpdateAlienQueen", &EntityMonster::UpdateAlienQueen},
    {TYPE_BLACKKNIGHT, "UpdateBlackKnight", &EntityMonster::UpdateBlackKnight},
    {TYPE_GOLDMONKEY, "UpdateGoldMonkey", &EntityMonster::UpdateGoldMonkey},
    {TYPE_SUCCUBUS, "UpdateSuccubus", &EntityMonster::UpdateSuccubus},
    {TYPE_HORSEHEAD, "UpdateHorseheadOxface", &EntityMonster::UpdateHorseheadOxface},
    {TYPE_OXFACE, "UpdateHorseheadOxface", &EntityMonster::UpdateHorseheadOxface},
    {TYPE_ANUBISII, "UpdateAnubis", &EntityMonster::UpdateAnubis},
    {TYPE_KINGYAMA, "UpdateKingYamaHead", &EntityMonster::UpdateKingYamaHead},
    {TYPE_KINGYAMA_HAND, "UpdateKingYamaHand", &EntityMonster::UpdateKingYamaHand},
    {TYPE_TURRET, "UpdateTurret", &EntityMonster::UpdateTurret},
    {TYPE_CRITTER_1059, "UpdateHoppingCritter", &EntityMonster::UpdateHoppingCritter},
    {TYPE_ALIEN_QUEEN_EYE, "UpdateAlienQueenEye", &EntityMonster::UpdateAlienQueenEye},
    {TYPE_CRITTER_1061, "UpdateHoppingCritter", &EntityMonster::UpdateHoppingCritter},
    {TYPE_FISH, "UpdateFish", &EntityMonster::UpdateFish},
    {TYPE_CRITTER_1063, "UpdateWalkingCritter", &EntityMonster::UpdateWalkingCritter},
    {TYPE_PENGUIN, "UpdatePenguin", &EntityMonster::UpdatePenguin},
    {TYPE_PACING_ALIEN, "UpdatePacingAlien", &EntityMonster::UpdatePacingAlien},
    {TYPE_CRITTER_1067, "UpdateHoppingCritter", &EntityMonster::UpdateHoppingCritter},
    {TYPE_CRITTER_1068, "UpdateWalkingCritter", &EntityMonster::UpdateWalkingCritter},
};

// The count comes from the array itself, so a new row needs no other change. The rows have static
// storage, and the pointer stays valid for the whole run.
const EntityMonster::BehaviourRow* EntityMonster::BehaviourRows(int& count) {
    count = static_cast<int>(sizeof(kBehaviourRows) / sizeof(kBehaviourRows[0]));
    return kBehaviourRows;
}

// Returns null for a type without a row. Update tests for that and for a null routine, and in both
// cases runs the shared frame alone.
const EntityMonster::BehaviourRow* EntityMonster::FindBehaviour(int32_t type) {
    for (const BehaviourRow& row : kBehaviourRows)
        if (row.type == type) return &row;
    return nullptr;
}

EntityMonster::EntityMonster(float x, float y) : EntityActive(x, y) {
    kind = KIND_MONSTER;
    holdOffsetX = 0.25f;
    holdOffsetY = 0.0f;
    aiState = MONSTER_REST;
    // A red light, prepared but off: the behaviours that glow switch it on.
    lightColor[0] = 0.9f;
    lightColor[1] = 0.0f;
    lightColor[2] = 0.0f;
    lightRadius = 3.0f;
    castsLight = 0;
    target = nullptr;
    // Zero makes the first Update search for a target at once.
    retargetTimer = 0;
    auxX = 0.0f;
    auxY = 0.0f;
}

EntityMonster::~EntityMonster() = default;

void EntityMonster::Update() {
    // One of these cells spans four units: x 13.5 falls in column 3.
    cellColumn = static_cast<int32_t>(x * 0.25f);
    cellRow = static_cast<int32_t>(y * 0.25f);
    FindTarget();
    WaitsForPlayers();  // notes the first player to come near a boss
    const uint8_t facingBefore = facingLeft;
    // Freezing stops the behaviour, the expiry of kill credit and the bubbles. Targeting, physics
    // and the checks after it still run.
    if (frozenTimer <= 0) {
        if (const BehaviourRow* row = FindBehaviour(type); row && row->behaviour) (this->*(row->behaviour))();
        ExpireKillCredit();
        // Walled in on both sides, a monster keeps the facing it had.
        if (collidesWithLevel && SolidAt(x - hitboxHalfWidth - kBoxedInGap, y) &&
            SolidAt(x + hitboxHalfWidth + kBoxedInGap, y))
            facingLeft = facingBefore;
        MakeLiquidBubbles();
    }
    BreatheInTheCold();
    if (riding) {
        // While riding, the limits shrink by 5 percent a step, from 0.4 to 0.38 to 0.361. The
        // first step off restores them in full.
        maxSpeedX *= kRidingDrag;
        maxSpeedY *= kRidingDrag;
    } else {
        maxSpeedX = kFreeSpeedLimit;
        maxSpeedY = kFreeSpeedLimit;
    }
    PrePhysics();
    EntityActive::Update();
    // Has to follow the physics step so that a death during the move is credited in the same step.
    CreditKillOnDeath();
    ShowStunStars();
    BurnInWormAcid();
    PulseStunnedWidth();
}

void EntityMonster::ExpireKillCredit() {
    // A monster that was hit, thrown or knocked keeps its credited player only
    // while it is stunned, carried or airborne.
    if (hitPoints > 0 && type != TYPE_DAMSEL && !stunned && !holder && (onGround || noGravity) &&
        frozenTimer == 0)
        creditedPlayer = kNoPlayer;
}

void EntityMonster::MakeLiquidBubbles() {
    if (!IsInLiquid()) return;
    // The draw is made before the hit points are tested, so a dead body in liquid uses up random
    // numbers just as a live one does.
    const uint32_t draw = NextRandom();
    if (draw % kBubbleChance == 0 && hitPoints > 0)
        AttachLiquidBubbles(this, (width + height) * 0.25f, kBubbleCount);
}

void EntityMonster::BreatheInTheCold() {
    const bool breathes =
        type == TYPE_CAVEMAN || type == TYPE_DAMSEL || type == TYPE_SHOPKEEPER || type == TYPE_YETI;
    if (!breathes) {
        // Holding the timer at a fixed value keeps it from drifting for types that do not breathe
        // visibly.
        breathTimer = kBreathRestingValue;
        return;
    }
    const bool cold = gGame && gGame->IsIceCaves();
    // Moving, being stunned or leaving the cold pauses the count without resetting it, so the next
    // breath comes after the remaining still steps.
    if (!cold || animation != 0 || std::fabs(velocityX) >= kStillSpeed ||
        std::fabs(velocityY) >= kStillSpeed || stunned || hitPoints <= 0)
        return;
    // Counting from 0, 120 still steps fill the timer and the next one releases the breath.
    if (breathTimer < kBreathSteps) {
        ++breathTimer;
    } else {
        SpawnColdBreath(this);
        breathTimer = 0;
    }
}

// Counts a death at most once. Magma men and critters are left out.
void EntityMonster::CreditKillOnDeath() {
    if (hitPoints > 0 || killCounted || type == TYPE_MAGMAMAN || IsCritter()) return;
    if (creditedPlayer >= 0 && creditedPlayer < kMaxPlayers && gGame) gGame->RecordKill(creditedPlayer, type);
    // Set even when no player was credited, so a credit that arrives after the death cannot add a
    // kill.
    killCounted = 1;
}

void EntityMonster::ShowStunStars() {
    if (!isBody || !stunned || hitPoints <= 0 || stunStarsShown || !gGame) return;
    Entity* made = gGame->CreateEntity(x, y, TYPE_STUN_STARS, true);
    // Floor and background entities are not EntityActive, so this test must stand before the cast.
    if (!made || made->kind == KIND_FLOOR || made->kind == KIND_BACKGROUND) return;
    auto* stars = static_cast<EntityActive*>(made);
    stars->attachedTo = this;
    stars->attachOffsetX = 0.0f;
    stars->attachOffsetY = kStunStarsOffsetY;
    // Set only once the stars are attached; if creation fails, the next step tries again.
    stunStarsShown = 1;
}

void EntityMonster::BurnInWormAcid() {
    const Entity* tile = gGame && gGame->level ? gGame->level->GetTileAt(x, y) : nullptr;
    // A liquid tile can only have come from an existing game and level, so gGame may be used in
    // the rest of this test. Any of the three liquids counts on a worm level.
    if (!IsLiquidTile(tile) || !gGame->wormLevel || type == TYPE_CELL || type == TYPE_WORMBABY) {
        acidTimer = 0;
        return;
    }
    // Damage comes on the 151st step in a row. Leaving the liquid clears the timer, so short dips
    // do not add up.
    if (++acidTimer <= kWormAcidSteps) return;
    TakeDamage(1, 0, 80, facingLeft ? 0.1f : -0.1f, 0.05f);
    flinchTimer = 40;
    acidTimer = 0;
}

// Makes the body swell and snap back during the last 60 steps of a stun, as a sign that it is
// about to wake.
void EntityMonster::PulseStunnedWidth() {
    if (!isBody || !stunned || stunTimer <= 0 || stunTimer > kStunPulseSteps) return;
    // Within each ten steps the width grows by the timer's last digit times 0.0035. As the timer
    // runs from 59 to 51 that adds 45*0.0035, taking 1.25 to about 1.41, and 50 resets it. A timer
    // of 1 also resets it, so the stun ends at normal width.
    if (stunTimer > 1 && stunTimer % 10 != 0)
        width += static_cast<float>(stunTimer % 10) * kStunPulseGrowth;
    else
        width = kRestWidth;
    const bool heldCarrier = (type == TYPE_DAMSEL || type == TYPE_TUNNELMAN) && holder;
    // Airborne, frozen or carried in certain ways, the body shows no pulse. This comes last so
    // that it overrides any growth just added.
    if ((!onGround && !holder) || frozenTimer != 0 || heldCarrier) width = kRestWidth;
}

// Picks the nearest qualifying player or follower and keeps that choice for kRetargetSteps. With
// nobody qualifying, the previous target stands and the search runs again on the next step.
void EntityMonster::FindTarget() {
    if (retargetTimer > 0) {
        --retargetTimer;
        return;
    }
    if (!gGame) return;
    float best = kSearchStart2;
    const bool calmShopkeeper =
        type == TYPE_SHOPKEEPER && (aiState == SHOPKEEPER_IDLE || aiState == SHOPKEEPER_FOLLOW);
    auto qualifies = [&](const EntityPlayer& c) {
        // A calm shopkeeper takes interest only in someone holding goods still for sale.
        if (calmShopkeeper) return c.heldItem && c.heldItem->forSale;
        if (!hanging) return true;
        const float dx = std::fabs(c.x - x);
        // A hanging monster waits for someone beneath it. A spider at x 5 accepts a lower player
        // at 5.3 but not at 5.5, the giant spider reaches a full unit to each side, and the bat
        // group has no sideways limit.
        switch (type) {
            case TYPE_SPIDER:
                return c.y < y && dx < 0.4f;
            case TYPE_GIANTSPIDER:
                return c.y < y && dx < 1.0f;
            case TYPE_BAT:
            case TYPE_VAMPIRE:
            case TYPE_VLAD:
                return c.y < y - 0.2f;
            case TYPE_MONKEY:
                return c.y <= y;
            default:
                return true;
        }
    };
    for (int i = 0; i < kMaxPlayers; ++i) {
        EntityPlayer* head = gGame->players[i];
        // Skips the whole chain when its leading player is dead, so the followers behind cannot be
        // targeted either.
        if (!head || HealthOf(*head, i) <= 0) continue;
        // The chain is short; the guard only keeps a damaged chain from looping.
        int guard = 0;
        for (EntityPlayer* c = head; c && guard < kEntityListCapacity; c = c->follower, ++guard) {
            if (!qualifies(*c)) continue;
            const float dx = c->x - x;
            const float dy = c->y - y;
            const float d2 = dx * dx + dy * dy;
            // The strict comparison leaves a tie with the one found first: the lower player slot,
            // then the place nearer the head of the chain.
            if (d2 < best) {
                best = d2;
                target = c;
                retargetTimer = kRetargetSteps;
            }
        }
    }
}

float EntityMonster::TargetDistance2() const {
    if (!target) return kNoTargetDistance2;
    const float dx = target->x - x;
    const float dy = target->y - y;
    return dx * dx + dy * dy;
}

void EntityMonster::BeginCollisionPass() {
    // Saves the last pass's riding state before clearing it, so the two can be compared. The order
    // of these two lines matters.
    wasRiding = riding;
    riding = 0;
    toucherPlayer = kNoPlayer;
    if (attachedTo && attachedTo->type == TYPE_WORM_TONGUE && attachedTo->kind == KIND_ITEM) {
        auto* tongue = static_cast<EntityItem*>(attachedTo);
        const bool apart = !OverlapsWithOffset(*tongue, *this, 0.0f, 0.0f);
        const bool leaps = animation == 2 && std::fabs(velocityY) > jumpSpeed;
        // A monster stuck to the tongue comes free when the two no longer overlap or when it leaps
        // faster than its own jump speed. Until then it counts as riding, which also makes Update
        // shrink its speed limits.
        if (apart || leaps) {
            if (type == TYPE_DAMSEL) tongue->stage = 0;
            attachedTo = nullptr;
            riding = 0;
        } else {
            riding = 1;
        }
    }
    // Tested again because the tongue may just have let go; a freed monster keeps its own position
    // instead of snapping back.
    if (attachedTo) {
        x = attachedTo->x + attachOffsetX;
        y = attachedTo->y + attachOffsetY;
    }
}

// Does nothing to a shopkeeper who is stunned, dead, already hostile or recovering, so repeated
// provocations are harmless.
void EntityMonster::MakeShopkeeperHostile(EntityMonster* shopkeeper) {
    if (!shopkeeper || shopkeeper->stunned || shopkeeper->hitPoints <= 0) return;
    if (shopkeeper->aiState == SHOPKEEPER_HOSTILE || shopkeeper->aiState == SHOPKEEPER_RECOVER) return;
    if (shopkeeper->target) shopkeeper->facingLeft = shopkeeper->target->x < shopkeeper->x;
    shopkeeper->aiState = SHOPKEEPER_HOSTILE;
    shopkeeper->isPickable = 1;
    if (shopkeeper->guardsShop && gGame) {
        auto* shotgun =
            static_cast<EntityActive*>(gGame->CreateEntity(shopkeeper->x, shopkeeper->y, kShotgunType, true));
        if (shotgun) {
            // The two links mirror each other and have to be set together: the shopkeeper knows
            // the gun and the gun its holder.
            shopkeeper->heldItem = shotgun;
            shotgun->holder = shopkeeper;
        }
        // Clearing the flag makes the shotgun a one-time issue, even if the shopkeeper is provoked
        // again later.
        shopkeeper->guardsShop = 0;
    }
}
