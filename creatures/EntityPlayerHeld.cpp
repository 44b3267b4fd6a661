// The tail of every moving player step: the swing of the whip or a weapon and
// the mattock's digging, walking into and out of shops (bells, music, the
// welcome and theft), worn items going onto the back, the ground grace with
// its running hop, stun stars, and the shared timers. Also the purchase
// action of the controls, which belongs with the shops.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "creatures/MonsterStates.h"
#include "engine/AnimationTable.h"
#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "engine/TextureRecord.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

constexpr int32_t kShopEnteredLeftKind = 10000;  // room kinds from here on are entered walking left
constexpr int32_t kShopMusicSlot = 1;
constexpr int32_t kLevelMusicSlot = 0;
constexpr int32_t kWelcomeVariants = 26;
constexpr int32_t kDigStep = 10;  // the swing step on which the mattock strikes
constexpr float kGapHopSpeed = 0.13f;

bool IsSwungWeapon(const EntityActive* e) {
    return e->type == TYPE_MACHETE || e->type == TYPE_MATTOCK;
}

void FadeOutSlot(MusicSlot& slot) {
    slot.fadingIn = 0;
    slot.fadingOut = 1;
    slot.releaseWhenSilent = 0;
}

// The name of the pad button the purchase action is on, for the welcome's second line.
const wchar_t* PurchaseButtonKey(int32_t padButton) {
    switch (padButton) {
        case BUTTON_A:
            return L"IDS_PURCHASE_A";
        case BUTTON_B:
            return L"IDS_PURCHASE_B";
        case BUTTON_X:
            return L"IDS_PURCHASE_X";
        case BUTTON_Y:
            return L"IDS_PURCHASE_Y";
        case BUTTON_LB:
            return L"IDS_PURCHASE_LB";
        case BUTTON_LT:
            return L"IDS_PURCHASE_LT";
        case BUTTON_RT:
            return L"IDS_PURCHASE_RT";
        default:
            return L"IDS_PURCHASE_RB";
    }
}

void PlaceHeld(const EntityActive& holder, EntityActive& held, float offsetX, float offsetY) {
    held.holdOffsetX = offsetX;
    held.holdOffsetY = offsetY;
    held.x = holder.facingLeft ? holder.x - offsetX : holder.x + offsetX;
    held.y = holder.y + offsetY;
}

void AngerShops() {
    if (gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, ANGER_THIEF);
}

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
    if (EntityActive* held = heldItem; held && held->forSale) {
        Level* level = TheLevel();
        if (level && held->shopRoom != level->RoomIndexAt(x, y)) {
            held->forSale = 0;
            Unlock(held->type, kJournalItems);
            AngerShops();
        }
    }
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

void EntityPlayer::RunSwing() {
    EntityActive* held = heldItem;
    if (attackTimer > 0) {
        attackTimer -= 1;
        if (!held) {
            attackTimer = 0;
            attacking = 0;
            return;
        }
        if (!IsWhip(held)) {
            if (attackTimer >= 1) {
                held->SetAnimation(1);
                held->touchesWhenHeld = 1;
            } else {
                held->SetAnimation(0);
                held->touchesWhenHeld = 0;
                PlaceHeld(*this, *held, 0.3f, -0.25f);
            }
        }
        if (held->animations && held->animation >= 0) {
            const AnimEntry& entry = held->animations[held->animation % kAnimationsPerEntity];
            const int32_t first = entry.firstFrame;
            const bool lastTick = held->animTicks + 1 >= entry.ticksPerFrame;
            if (held->animation == 1 && held->animFrame < first + 4) {
                if (IsSwungWeapon(held))
                    PlaceHeld(*this, *held, -0.3f, 0.3f);
                else
                    PlaceHeld(*this, *held, 0.0f, 0.0f);
            } else if (held->animFrame >= first + 5 || (held->animFrame == first + 4 && lastTick)) {
                float a = 0.0f, b = 0.0f;
                if (held->type == TYPE_WHIP)
                    a = 0.0f, b = -0.1f;
                else if (held->type == TYPE_WHIP_ALT || held->type == TYPE_MACHETE)
                    a = 0.2f, b = 0.1f;
                else if (held->type == TYPE_MATTOCK)
                    a = 0.2f, b = -0.1f;
                PlaceHeld(*this, *held, 0.6f - 0.01f * static_cast<float>(attackTimer) + a, b);
            }
        }
        if (held->type == TYPE_MATTOCK) held->touchesWhenHeld = 1;
        if (attackTimer == kDigStep && held->type == TYPE_MATTOCK) RunDigging();
    }
    held = heldItem;
    if (attackTimer == 0 && attacking) {
        if (held && IsWhip(held)) {
            held->pendingRemoval = 1;
            held->holder = nullptr;
            heldItem = nullptr;
        } else if (held) {
            held->touchesWhenHeld = 0;
            if (held->type == TYPE_MATTOCK)
                PlaceHeld(*this, *held, 0.45f, -0.15f);
            else if (held->type == TYPE_MACHETE)
                PlaceHeld(*this, *held, 0.35f, -0.25f);
            else
                PlaceHeld(*this, *held, 0.3f, -0.2f);
        }
        attacking = 0;
    }
}

void EntityPlayer::RunDigging() {
    Level* level = TheLevel();
    EntityActive* mattock = heldItem;
    if (!level || !mattock || !gGame) return;
    const float ahead = x + Facing(*this);
    bool struck = false;
    bool reflective = false;
    for (const float dy : {0.0f, -0.5f}) {
        // The lower probe looks for an entity a little lower than for a tile.
        const float entityY = dy == 0.0f ? y : y - 0.8f;
        Entity* block = level->FindTileLikeAt(ahead, entityY);
        if (block && !block->indestructible) {
            reflective = block->reflectiveLayer || block->reflective;
            if (EntityActive* active = AsActiveEntity(block);
                active && block->type == TYPE_PUSH_BLOCK && block->isFragile)
                active->counterC = 666;
            else
                block->pendingRemoval = 1;
            struck = true;
            break;
        }
        Entity* tile = level->GetTileAt(ahead, y + dy);
        if (tile && tile->isSolid && !tile->indestructible) {
            reflective = tile->reflectiveLayer || tile->reflective;
            if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
            level->DestroyTile(tile);
            struck = true;
            break;
        }
    }
    if (!struck) return;
    Sound(*this, reflective ? "newshatter.wav" : "boulderhit.wav");
    mattock->counterA -= 1;
    if (mattock->counterA > 0) return;
    gGame->CreateEntity(mattock->x + 0.3f * Facing(*this), mattock->y, TYPE_BROKEN_MATTOCK, true);
    mattock->holder = nullptr;
    mattock->pendingRemoval = 1;
    heldItem = nullptr;
}

void EntityPlayer::RunShopVisit() {
    Level* level = TheLevel();
    if (!level || !gGame) return;
    bool entered = false, left = false;
    const bool inShopRoom = level->IsShopRoomAt(x, y);
    const int32_t room = level->RoomIndexAt(x, y);
    // 1. The way in: a kind of 10000 or more is entered walking left.
    const bool inwardIsLeft = level->roomKinds[room] >= kShopEnteredLeftKind;
    const bool walkingInward = inwardIsLeft ? velocityX < 0.0f : velocityX > 0.0f;
    const bool walkingOutward = inwardIsLeft ? velocityX > 0.0f : velocityX < 0.0f;
    // 2. Under the sign.
    if (level->IsTileTypeAt(x, y + 1.0f, TYPE_SHOP_SIGN)) {
        onShopThreshold = 1;
    } else {
        // 3. Crossing the threshold.
        if (onShopThreshold && !bot) {
            if (insideShop && walkingOutward) {
                insideShop = 0;
                left = true;
                ListenerSound("shop_bells.wav");
            } else if (!insideShop && walkingInward) {
                insideShop = 1;
                entered = true;
                ListenerSound("shop_bells.wav");
            }
        }
        // 4. Teleported out of a shop.
        SoundSystem* sound = gGame->soundSystem;
        const bool shopMusicOn = sound && sound->musicSlots[kShopMusicSlot].level > 0.0f;
        const bool playState = gGame->state == STATE_PLAYING || gGame->state == STATE_TUTORIAL;
        if (record && record->isLeader && !bot && !inShopRoom && shopMusicOn && playState &&
            gGame->irisRadius >= 1000.0f && heldItem && heldItem->type == TYPE_TELEPORTER) {
            insideShop = 0;
            FadeOutSlot(sound->musicSlots[kShopMusicSlot]);
            sound->FadeInMusicSlot(kLevelMusicSlot);
        }
        // 5.
        onShopThreshold = 0;
    }
    // 7. A hired hand on offer walked out of its shop.
    if (forSale && !inShopRoom) AngerShops();
    // 8. Music and the welcome, for a human leader.
    if (!record || !record->isLeader || bot) return;
    SoundSystem* sound = gGame->soundSystem;
    if (entered) {
        bool waiting = false;
        if (sound) {
            MusicSlot& shop = sound->musicSlots[kShopMusicSlot];
            waiting = shop.channel && sound->GetAudio().GetPaused(shop.channel);
            if (waiting) sound->GetAudio().SetPaused(shop.channel, false);
            shop.level = 0.0f;
            sound->FadeInMusicSlot(kShopMusicSlot);
            FadeOutSlot(sound->musicSlots[kLevelMusicSlot]);
        }
        if (waiting) {
            const int32_t kind = std::max(0, level->ShopKindAt(x, y));
            const int32_t n = (room + gGame->levelNumber + kind) % kWelcomeVariants;
            wchar_t key[40];
            std::swprintf(key, 40, L"IDS_SHOPWELCOME%d%lc", n, static_cast<wint_t>(L'A' + kind));
            const int32_t button = input ? input->padMap[BUTTON_PURCHASE - BUTTON_WHIP] : BUTTON_RB;
            Message(key, PurchaseButtonKey(button));
        }
        insideShop = 1;
    }
    if (left && sound) {
        FadeOutSlot(sound->musicSlots[kShopMusicSlot]);
        sound->FadeInMusicSlot(kLevelMusicSlot);
    }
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

// Controls item 16: buying, by the leader only.
void EntityPlayer::RunPurchase() {
    if (!controllable || !record || !record->isLeader || !gGame || gGame->shopsAngry) return;
    if (!inputManager->WasPressed(BUTTON_PURCHASE, *input)) return;
    Level* level = TheLevel();
    if (!level || !level->IsShopRoomAt(x, y) || !gGame->entityList) return;
    const int32_t index = PlayerIndex();
    EntityActive* goods = heldItem && heldItem->forSale ? heldItem : nullptr;
    if (!goods) {
        EntityList& list = *gGame->entityList;
        EntityActive* rescue = nullptr;
        EntityActive* hand = nullptr;
        for (int32_t i = list.count - 1; i >= 0; --i) {
            EntityActive* e = AsActiveEntity(list.entities[i]);
            if (!e || !e->forSale || e->toucherPlayer != index || index < 0) continue;
            if (e->kind == KIND_ITEM) {
                BuyItem(e);
                return;
            }
            // The search runs backwards; the last one met is the nearest the list's start.
            if (e->type == TYPE_DAMSEL) rescue = e;
            if (e->kind == KIND_PLAYER) hand = e;
        }
        goods = rescue ? rescue : hand;
    }
    if (!goods) return;
    if (goods->kind == KIND_ITEM)
        BuyItem(goods);
    else if (goods->type == TYPE_DAMSEL)
        BuyRescue(goods);
    else if (goods->kind == KIND_PLAYER)
        BuyHiredHand(static_cast<EntityPlayer*>(goods));
    else
        BuyRescue(goods);
}

void EntityPlayer::BuyItem(EntityActive* goods) {
    EntityItem* item = AsItem(goods);
    if (!item || !gGame) return;
    if (gGame->money < item->value) {
        Message(L"IDS_SHOPMSG_NOMONEY");
        ListenerSound("uhoh.wav");
        return;
    }
    if (item->type == TYPE_PRIZE_WHEEL) {
        gGame->money -= item->value;
        item->Use();
        Message(L"IDS_SHOPMSG_GOODLUCK");
        ListenerSound("chaching.wav");
        return;
    }
    gGame->money -= item->value;
    item->forSale = 0;
    const bool buyerHeld = heldItem == item;
    const bool wrap = gGame->joinedPlayers > 1 && item->type != TYPE_MYSTERYBOX;
    if (wrap) {
        EntityItem* present = AsItem(gGame->CreateEntity(item->x, item->y, TYPE_MYSTERYBOX, true));
        if (present) present->contentType = item->type;
        if (buyerHeld || !heldItem) {
            if (buyerHeld) heldItem = nullptr;
            if (present) {
                present->holder = this;
                heldItem = present;
            }
        }
        if (item->holder && item->holder->heldItem == item) item->holder->heldItem = nullptr;
        item->holder = nullptr;
        AttachVanishEffect(item->x, item->y, item);
        item->pendingRemoval = 1;
        Message(L"IDS_SHOPMSG_THANKSWRAP");
        ListenerSound("chaching.wav");
        return;
    }
    Message(L"IDS_SHOPMSG_THANKYOU");
    ListenerSound("chaching.wav");
    if (item->wornOnBack && !backItem && record) {
        if (item->type == TYPE_VLADSWINGS)
            record->vladsWings = 1;
        else if (item->type == TYPE_JETPACK)
            record->jetpack = 1;
        else
            record->cape = 1;
        if (buyerHeld) heldItem = nullptr;
        item->value = 0;
        item->holder = this;
        if (item->type == TYPE_CAPE || item->type == TYPE_VLADSWINGS) item->SetAnimation(2);
        backItem = item;
        item->indestructible = 1;
    } else if (!heldItem && item->stage == 0) {
        if (item->holder && item->holder != this && item->holder->heldItem == item)
            item->holder->heldItem = nullptr;
        item->holder = this;
        heldItem = item;
    }
    Unlock(item->type, kJournalItems);
}

void EntityPlayer::BuyRescue(EntityActive* goods) {
    if (!gGame) return;
    const bool carried = goods->holder == this;
    if (gGame->money < goods->value) {
        Message(L"IDS_SHOPMSG_NOMONEY");
        ListenerSound("uhoh.wav");
        return;
    }
    if (!carried) {
        if (goods->aiState == DAMSEL_KISS) return;
        gGame->money -= goods->value;
        goods->facingLeft = x < goods->x ? 1 : 0;
        goods->aiState = DAMSEL_KISS;
        if (record) {
            record->health += 1;
            hitPoints = record->health;
        }
        const bool dog = goods->counterC == 2;
        Message(dog ? L"IDS_SHOPMSG_SLURP" : L"IDS_SHOPMSG_SMOOCH");
        ListenerSound(dog ? "lick.wav" : "kiss.wav");
        SpawnPickupPopup(x, y);
        return;
    }
    gGame->money -= goods->value;
    goods->forSale = 0;
    Message(goods->type == TYPE_DAMSEL ? L"IDS_SHOPMSG_INLOVE" : L"IDS_SHOPMSG_THANKYOU");
    ListenerSound("chaching.wav");
}

void EntityPlayer::BuyHiredHand(EntityPlayer* hand) {
    if (!gGame || !record) return;
    if (gGame->money < hand->value) {
        Message(L"IDS_SHOPMSG_NOMONEY");
        ListenerSound("uhoh.wav");
        return;
    }
    // Only eight hands can be remembered between levels; a ninth is not sold.
    if (record->hiredHandCount >= kMaxHiredHands) return;
    gGame->money -= hand->value;
    hand->forSale = 0;
    EntityPlayer* tail = this;
    for (int guard = 0; tail->follower && tail->follower != tail && guard < kMaxHiredHands; ++guard)
        tail = tail->follower;
    hand->leader = tail;
    tail->follower = hand;
    record->hiredHandSprites[record->hiredHandCount] =
        hand->texture ? hand->texture->id : kDefaultHiredHandSprite;
    record->hiredHandItems[record->hiredHandCount] = hand->heldItem ? hand->heldItem->type : 0;
    record->hiredHandCount += 1;
    Message(L"IDS_SHOPMSG_ALLYOURS");
    ListenerSound("chaching.wav");
}
