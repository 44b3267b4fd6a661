// Pickups turn into supplies and equipment in the player's record; a falling
// player catches ledge corners (or a wall, with climbing gloves or on a tree
// trunk). The touch code offers every touched item to CollectPickup, the held
// item step every item in the hands; the shared movement calls TryGrabLedge.
#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

// The equipment flag each pickup sets; supplies and the book are special.
struct PickupFlag {
    int32_t type;
    uint8_t PlayerRecord::*flag;
};
constexpr PickupFlag kPickupFlags[] = {
    {TYPE_SPECTACLES, &PlayerRecord::spectacles},
    {TYPE_CLIMBINGGLOVES, &PlayerRecord::climbingGloves},
    {TYPE_PITCHERSMITT, &PlayerRecord::pitchersMitt},
    {TYPE_SPRINGSHOES, &PlayerRecord::springShoes},
    {TYPE_SPIKESHOES, &PlayerRecord::spikeShoes},
    {TYPE_PASTE, &PlayerRecord::paste},
    {TYPE_COMPASS, &PlayerRecord::compass},
    {TYPE_CRYSKNIFE, &PlayerRecord::crysknife},
    {TYPE_PARACHUTE, &PlayerRecord::parachute},
    {TYPE_KAPALA, &PlayerRecord::kapala},
    {TYPE_UDJATEYE, &PlayerRecord::udjatEye},
    {TYPE_ANKH, &PlayerRecord::ankh},
    {TYPE_HEDJET, &PlayerRecord::hedjet},
    {TYPE_VLADSAMULET, &PlayerRecord::vladsAmulet},
    {TYPE_BOOKOFDEAD, &PlayerRecord::bookOfDead},
};

constexpr float kLedgeReach = 0.4f;     // how far beside its centre the hand reaches
constexpr float kLedgeGap = 0.33f;      // gap between a hanging player's centre and the block's side
constexpr float kHangBelowTop = 0.37f;  // a hanging player's centre below the block's top
constexpr float kSpectaclesLight = 5.0f;

}  // namespace

bool EntityPlayer::CollectPickup(EntityActive* item) {
    if (!item || !record) return false;
    if (bot && State() != STATE_DEATHMATCH) return false;
    if (item->forSale || item->pendingRemoval) return false;
    const int32_t type = item->type;
    // A supply pile that is still settling is not a pickup yet.
    if (type >= TYPE_ROPEPILE && type <= TYPE_BOMBBOX && !item->expired) return false;
    switch (type) {
        case TYPE_BOMBBAG:
            record->bombs += 3;
            break;
        case TYPE_BOMBBOX:
            record->bombs += 12;
            break;
        case TYPE_ROPEPILE:
            record->ropes += 3;
            break;
        case TYPE_SUPPLY_BUNDLE:
            record->bombs += item->counterA;
            record->ropes += item->counterB;
            break;
        default: {
            const PickupFlag* found = nullptr;
            for (const PickupFlag& row : kPickupFlags)
                if (row.type == type) found = &row;
            if (!found) return false;
            record->*found->flag = 1;
            if (type == TYPE_SPECTACLES && gGame && gGame->darkLevel) lightRadius = kSpectaclesLight;
            break;
        }
    }
    if (type == TYPE_BOOKOFDEAD && gGame) {
        if (!gGame->anubisPortalPending) {
            gGame->anubisPortalPending = 1;
            EntityItem* first =
                AsItem(gGame->CreateEntity(item->x, item->y + 3.0f, TYPE_SUMMONING_PORTAL, true));
            EntityItem* second =
                AsItem(gGame->CreateEntity(item->x, item->y + 3.0f, TYPE_SUMMONING_PORTAL, true));
            if (second) {
                second->partner = first;
                second->stage = 1;
            }
            Message(L"IDS_ANUBIS_WARNING");
        }
        SpawnHitBurst(item->x, item->y, item);
    }
    useReady = 0;
    // A computer player fetching a weapon looks again at once: what it just
    // picked up may change what it wants.
    if (bot && bot->mode == BOTMODE_FETCH_WEAPON) bot->modeTimer = 0;
    Unlock(type, kJournalItems);
    SpawnPickupPopupFor(item, y);
    item->pendingRemoval = 1;
    return true;
}

void EntityPlayer::TryGrabLedge() {
    if (velocityY >= 0.0f || frozenTimer > 0 || stunned || onGround || climbing || attacking || !grabState)
        return;
    Level* level = TheLevel();
    if (!level) return;
    const float s = Facing(*this);
    const float handX = x + kLedgeReach * s;
    const float probeY = y + 0.25f;

    // The corner of a ledge: solid at the hand, free above it and above the head.
    if (IsSolidTerrainAt(handX, probeY) && !IsSolidTerrainAt(handX, y + 0.5f) &&
        !IsSolidTerrainAt(handX, y + 0.8f) && !IsSolidTerrainAt(x + 0.1f * s, y + 0.8f)) {
        hanging = 1;
        Sound(*this, "grab.wav");
        velocityX = velocityY = 0.0f;
        Entity* tile = level->GetTileAt(handX, probeY);
        if (tile && tile->isSolid) {
            x = tile->x - s * (tile->hitboxHalfWidth + kLedgeGap);
            y = tile->y + tile->hitboxUp - kHangBelowTop;
        } else if (Entity* block = level->FindTileLikeAt(handX, probeY)) {
            hangEntity = block;
            hangOffsetX = s * (block->hitboxHalfWidth + kLedgeGap);
            hangOffsetY = kHangBelowTop - block->hitboxUp;
        }
    }
    // A wall: any with climbing gloves, a tree trunk without.
    const Entity* probeTile = level->GetTileAt(handX, probeY);
    const bool trunk = probeTile && probeTile->type == TYPE_TREE_TRUNK;
    if ((IsSolidTerrainAt(handX, y + 0.2f) && record && record->climbingGloves) || trunk) {
        hanging = 1;
        Sound(*this, "grab.wav");
        velocityX = velocityY = 0.0f;
        if (Entity* block = level->FindTileLikeAt(handX, y)) {
            hangEntity = block;
            hangOffsetX = block->x - x;
            hangOffsetY = block->y - y;
        }
    }
}
