// The tail of every moving player step: a held pickup going into the record,
// the regrab delay, then the swing (EntityPlayerSwing.cpp) and the shops
// (EntityPlayerShops.cpp), worn items going onto the back, the ground grace
// with its running hop, stun stars, and the shared timers.
#include <cmath>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "items/EntityItem.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

constexpr float kGapHopSpeed = 0.13f;

}  // namespace

void EntityPlayer::UpdateHeldItemAndShop() {
    // 1. A held pickup goes into the record.
    if (EntityActive* held = heldItem; held && held->kind == KIND_ITEM && CollectPickup(held)) {
        held->holder = nullptr;
        heldItem = nullptr;
    }
    // 2. Spike shoes grip the ice.
    if (record && record->spikeShoes) slipsOnIce = 0;
    // 3. The regrab delay.
    if (regrabDelay > 0) regrabDelay -= 1;
    if (regrabDelay <= 0) grabState = 1;
    // 4-5. The swing and its end.
    RunSwing();
    // 6-9. Shops.
    if (!(gGame && (gGame->shopsAngry || gGame->blackMarket))) RunShopVisit();
    RunTheft();
    // 10. Worn items go onto the back.
    RunWornItems();
    // 11. Ground grace.
    RunGroundGrace();
    // 12. Stun stars.
    if (stunned && hitPoints > 0 && !stunStarsShown && gGame) {
        if (EntityActive* stars = AsActiveEntity(gGame->CreateEntity(x, y, TYPE_STUN_STARS, true))) {
            stars->attachedTo = this;
            stars->attachOffsetX = 0.0f;
            stars->attachOffsetY = 0.4f;
            stunStarsShown = 1;
        }
    }
    // 13.
    UpdateLiquidAndTimers();
}

void EntityPlayer::RunWornItems() {
    EntityItem* item = AsItem(heldItem);
    if (!item || !item->wornOnBack || item->forSale || !record) return;
    if (bot && !bot->arena) return;
    EntityActive* old = backItem;
    if (old && old->type == item->type) return;
    uint8_t PlayerRecord::*own = item->type == TYPE_JETPACK ? &PlayerRecord::jetpack
                                 : item->type == TYPE_CAPE  ? &PlayerRecord::cape
                                                            : &PlayerRecord::vladsWings;
    if (old) {
        // The flag of what was worn goes; the old item drops where the new one lay.
        if (old->type == TYPE_JETPACK)
            record->jetpack = 0;
        else if (old->type == TYPE_CAPE)
            record->cape = 0;
        else
            record->vladsWings = 0;
        old->holder = nullptr;
        old->indestructible = 0;
        old->isPickable = 1;
        old->x = item->x;
        old->y = item->y;
        // A jetpack drops any cape; a cape drops only the other kind with that pose.
        if (item->type == TYPE_JETPACK || old->type != TYPE_JETPACK) old->SetAnimation(4);
        backItem = nullptr;
    }
    record->*own = 1;
    item->indestructible = 1;
    item->value = 0;
    item->holder = this;
    backItem = item;
    heldItem = nullptr;
}

void EntityPlayer::RunGroundGrace() {
    if (onGround) {
        groundGrace = kGroundGraceSteps;
        return;
    }
    if (groundGrace == kGroundGraceSteps && std::fabs(velocityX) >= kGapHopSpeed && velocityY <= 0.0f &&
        !stunned) {
        Level* level = TheLevel();
        const float ahead = x + (velocityX < 0.0f ? -1.0f : 1.0f);
        if (level && !level->IsSolidAt(ahead, y, false) &&
            (level->IsSolidAt(ahead, y - 0.6f, false) || level->IsPlatformAt(ahead, y - 0.6f)))
            velocityY = 0.05f;
    }
    if (groundGrace > 0) groundGrace -= 1;
}
