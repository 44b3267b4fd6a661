// The bot object, its think step, the nearby list with the danger marks, the
// input frame and the weapon ranks.
#include "creatures/AIBot.h"

#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/PropTypes.h"

namespace {

constexpr int kPersonalities = 3;
constexpr float kDangerLead = 4.0f;    // a moving danger is marked where it will be in four steps
constexpr float kPickUpReach = 0.25f;  // squared distance of the empty-handed pick-up rule
constexpr float kSwapReach = 0.75f;    // squared distance of the drop-and-take rule
constexpr int32_t kGiveUpSteps = 300;  // five seconds

// The area a dangerous item marks: later rules of the table override earlier radii.
struct DangerMark {
    bool marks = false;
    int rx = 0, ry = 0;
    bool led = false;
};

// Each matching rule replaces the whole mark, so the order of the tests decides the result: a bomb
// with touchesWhenHeld set and ticks at 100 first gets radii 0, 0 and then 2, 2. The local held is
// that flag, not a sign that somebody carries the item.
DangerMark DangerOf(const EntityActive& e) {
    DangerMark d;
    auto set = [&d](int rx, int ry, bool led) { d = {true, rx, ry, led}; };
    const bool held = e.touchesWhenHeld != 0;
    // Null for players and monsters, so stage and ticks are read from items alone.
    const auto* item = e.kind == KIND_ITEM ? static_cast<const EntityItem*>(&e) : nullptr;
    if (held) set(0, 0, true);
    if (e.type == TYPE_TIKI_SPIKE && item && item->stage >= 5 && item->stage <= 99) set(1, 0, true);
    if (e.type == TYPE_SPIKEBALL) set(1, 1, held);
    if (e.type == TYPE_BLAST_CHARGE) set(1, 1, false);
    if (e.type == TYPE_BOMB && item && item->ticks >= 100) set(2, 2, held);
    if (e.type == TYPE_MINE && item && item->ticks > 0) set(2, 2, held);
    if (e.type == TYPE_BOULDER && std::fabs(e.velocityX) > 0.05f) {
        const int r = e.width > 1.5f ? 2 : 1;
        set(r, r, true);
    }
    return d;
}

// ScanNearby calls this after it has sorted out players and monsters, which the cast to EntityItem
// relies on.
bool ListedItem(const AIBot& bot, const EntityActive& e) {
    if (e.type == TYPE_CRATE || e.type == TYPE_BOMB || e.type == TYPE_ROCK || e.type == TYPE_POT) return true;
    const auto& item = static_cast<const EntityItem&>(e);
    if (item.isPickupGood && !e.forSale) return true;
    return e.isTreasure && e.type != TYPE_ROYALJELLY && !bot.arena;
}

}  // namespace

AIBot::AIBot(EntityPlayer* owner) : owner(owner) {
    // One draw; two bots may well share a temperament.
    personality = static_cast<int32_t>(NextRandom() % kPersonalities);

    if (gGame) arena = gGame->state == STATE_DEATHMATCH || gGame->state == STATE_DEATHMATCH_RESULTS;
    if (owner) {
        originX = owner->x;
        originY = owner->y;
    }
    ResetGrid();
    marker = new EntityBackground(0.0f, 0.0f, 1.0f, 1.0f);
    marker->type = PROP_STILL_SPRITE;
    marker->depth = 30.0f;
    marker->textureMode = 2;
    if (gGame && gGame->textureManager) marker->texture = gGame->textureManager->FindById(17);
}

AIBot::~AIBot() {
    for (Entity*& e : nearby) e = nullptr;
    delete marker;
    marker = nullptr;
    // The owner must lose its pointer before the record is deleted, or it would go on reading
    // freed memory. An input record that came from elsewhere stays attached.
    if (owner && owner->input == ownInput) owner->input = nullptr;
    delete ownInput;
    ownInput = nullptr;
    if (!sharedRecord && owner) {
        delete owner->record;
        owner->record = nullptr;
    }
}

// Higher is better. Types not listed get 5 and so beat the mattock, the web gun and the
// teleporter. DecideAction swaps on a strictly higher rank: a web gun (4) is dropped for a
// boomerang (8), but a machete (8) is not.
int32_t AIBot::GetWeaponRank(int32_t type) {
    switch (type) {
        case TYPE_BOMBBOX:
        case TYPE_SHOTGUN:
            return 10;
        case TYPE_CRYSKNIFE:
        case TYPE_FREEZERAY:
            return 9;
        case TYPE_BOOMERANG:
        case TYPE_MACHETE:
            return 8;
        case TYPE_LASERGUN:
        case TYPE_SUPPLY_BUNDLE:
            return 7;
        case TYPE_CRATE:
        case TYPE_CLIMBINGGLOVES:
        case TYPE_PITCHERSMITT:
        case TYPE_PASTE:
        case TYPE_CAMERA:
            return 6;
        case TYPE_MATTOCK:
        case TYPE_WEBGUN:
            return 4;
        case TYPE_TELEPORTER:
            return 3;
        default:
            return 5;
    }
}

void AIBot::Update() {
    if (!gGame || !owner) return;
    const int32_t state = gGame->state;
    if (state != STATE_PLAYING && state != STATE_TUNNEL && state != STATE_DEATHMATCH) return;
    // Refreshed before the ghost branch, because SteerGhost picks its target by these scores too.
    for (int i = 0; i < 4; ++i) scores[i] = static_cast<int32_t>(gGame->playerRecords[i].deathmatchScore);
    if (!owner->input || !owner->record) return;  // the spawners give both; a body without them is not driven

    if (owner->hitPoints < 0) {
        SteerGhost();
        return;
    }
    // Must come before the decisions: it rebuilds both the nearby list and the avoid marks that
    // DecideAction reads.
    ScanNearby();
    if (hiredHand && owner->forSale) return;
    // Clears the buttons and the stick, so it has to run before anything that presses them for
    // this step.
    BeginInputFrame();
    GiveUpUnreachableItem();
    DecideAction();
    if (arena)
        ChooseArenaMode();
    else
        ChooseTarget();
    FollowPath();
    StruggleInWeb();

    // The count may run below zero while the body is in the air, and the plan then follows on the
    // first step that allows one. Code that sets it to 0 earlier in the step gets a new plan in
    // the same step.
    --repathCountdown;
    const bool canPlan =
        owner->onGround || owner->climbing || owner->hanging || owner->IsInLiquid() || owner->record->jetpack;
    if (repathCountdown <= 0 && canPlan) {
        if (arena) {
            originX = kArenaGridOriginX;
            originY = kArenaGridOriginY;
        } else {
            originX = owner->x;
            originY = owner->y;
        }
        PlanPath();
        repathCountdown = 5;
    }
}

void AIBot::GiveUpUnreachableItem() {
    // Stands above the early returns so that the time runs down in every mode.
    if (givenUpTimer > 0 && --givenUpTimer == 0) givenUpItem = nullptr;
    // Standing at the end of its plan, the bot takes what it fetches only
    // within the reach of its pick-up (empty hands) or swap (full hands)
    // rules. An item beyond that from the nearest cell it can stand on stays
    // out of reach however often it is chosen again, and choosing it again
    // every step would keep the bot standing beside it.
    if (mode != BOTMODE_FETCH_WEAPON || !target || target->kind != KIND_ITEM) return;
    // Start and goal being the same cell means the plan has nothing left to walk. A pending action
    // may still bring the item into the hands, so the verdict waits for it.
    if (!startCell || startCell != goalCell || pendingAction != BOTACTION_NONE) return;
    if (static_cast<const EntityActive*>(target)->holder) return;
    if (!owner->onGround && !owner->climbing && !owner->hanging) return;
    const float dx = target->x - owner->x, dy = target->y - owner->y;
    // These limits match the 0.25 and 0.75 in DecideAction and must change together with them. As
    // squares they stand for 0.5 and about 0.87 tiles.
    const float reach = owner->heldItem ? kSwapReach : kPickUpReach;
    if (dx * dx + dy * dy <= reach) return;
    givenUpItem = target;
    givenUpTimer = kGiveUpSteps;
    target = nullptr;
    needGoal = 1;
    // Together with needGoal this makes Update plan towards something else at once, if the body
    // can plan.
    repathCountdown = 0;
    modeTimer = 0;
}

void AIBot::ScanNearby() {
    for (Entity*& e : nearby) e = nullptr;
    nearbyCount = 0;
    // The marks last for one scan, so a danger that has gone or moved frees its old cells here.
    for (PathCell& c : cells) c.avoid = 0;
    if (!gGame || !gGame->entityList) return;
    const EntityList& list = *gGame->entityList;
    // A full list ends the whole scan: entities after that point are neither listed nor marked as
    // dangers.
    for (int32_t i = 0; i < list.count && nearbyCount < kBotNearbyCapacity; ++i) {
        Entity* e = list.entities[i];
        if (!e || e == owner || e->kind < KIND_PLAYER || e->kind > KIND_ITEM) continue;
        auto* a = static_cast<EntityActive*>(e);
        if (!a->touchesOthers && e->type != TYPE_BLAST_CHARGE) continue;
        // Carried things are skipped, as their holder is what matters; the forcefield beam still
        // counts while held.
        if (a->holder && e->type != TYPE_FORCEFIELD_BEAM) continue;
        if (e->kind == KIND_PLAYER) {
            nearby[nearbyCount++] = e;
        } else if (e->kind == KIND_MONSTER) {
            if (!a->harmless) nearby[nearbyCount++] = e;
        } else {
            const DangerMark d = DangerOf(*a);
            if (d.marks) {
                // With a lead, an item at x 10 moving 0.1 a step is marked around 10.4.
                const float cx = d.led ? a->x + kDangerLead * a->velocityX : a->x;
                const float cy = d.led ? a->y + kDangerLead * a->velocityY : a->y;
                MarkAvoidArea(cx, cy, d.rx, d.ry);
            }
            if (ListedItem(*this, *a)) nearby[nearbyCount++] = e;
        }
    }
}

void AIBot::BeginInputFrame() {
    PlayerInput& in = *owner->input;
    // The old state is saved before the clearing below, since a button counts as newly pressed
    // when it is down now and was up before.
    for (int b = 0; b < 6; ++b) in.prevDown[b] = in.down[b];
    for (int t = 0; t < 2; ++t) in.prevTriggerDown[t] = in.triggerDown[t];
    for (int m = 0; m < 2; ++m) in.prevMenuDown[m] = in.menuDown[m];
    for (int b = 0; b < 6; ++b) in.down[b] = 0;
    for (int t = 0; t < 2; ++t) in.triggerDown[t] = 0;
    for (int m = 0; m < 2; ++m) in.menuDown[m] = 0;
    in.stickX = 0;
    in.stickY = 0;
}

// Clearing prevDown makes this a fresh press even if the button was already down in the last step.
// Hold leaves prevDown alone, so there the button can read as kept down.
void AIBot::Press(int button) {
    owner->input->down[button] = 1;
    owner->input->prevDown[button] = 0;
}
void AIBot::Hold(int button) {
    owner->input->down[button] = 1;
}
// Takes back a press or hold made earlier in the same step, such as a jump that would spoil a
// drop.
void AIBot::Release(int button) {
    owner->input->down[button] = 0;
}
void AIBot::Run(bool on) {
    owner->input->triggerDown[BUTTON_RT - BUTTON_LT] = on ? 1 : 0;
}
void AIBot::Stick(int32_t sx, int32_t sy) {
    owner->input->stickX = sx;
    owner->input->stickY = sy;
}
void AIBot::StickX(int32_t sx) {
    owner->input->stickX = sx;
}
void AIBot::StickY(int32_t sy) {
    owner->input->stickY = sy;
}
