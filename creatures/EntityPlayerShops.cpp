// A player and the shops: walking into and out of a shop room (bells, music
// and the welcome), goods carried out of their shop (theft), and the purchase
// action of the controls, by which the leader buys goods, a rescue or a hired
// hand.
#include <algorithm>
#include <cwchar>

#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "creatures/MonsterStates.h"
#include "engine/InputManager.h"
#include "engine/SoundSystem.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "items/EntityItem.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

constexpr int32_t kShopEnteredLeftKind = 10000;  // room kinds from here on are entered walking left
constexpr int32_t kShopMusicSlot = 1;
constexpr int32_t kLevelMusicSlot = 0;
constexpr int32_t kWelcomeVariants = 26;

// The slot keeps its track at silence instead of releasing it, because RunShopVisit fades the same
// two slots back in on a later crossing.
void FadeOutSlot(MusicSlot& slot) {
    slot.fadingIn = 0;
    slot.fadingOut = 1;
    slot.releaseWhenSilent = 0;
}

// The name of the pad button the purchase action is on, for the welcome's second line.
const wchar_t* PurchaseButtonKey(int32_t padButton) {
    // The default covers the right bumper and also any value not listed, so the welcome has a
    // second line whatever the pad mapping holds.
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

void AngerShops() {
    if (gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, ANGER_THIEF);
}

}  // namespace

// A crossing takes two steps to detect: a step under the sign sets onShopThreshold, and the first
// step off it compares insideShop with the walking direction. Bells follow any human player, while
// music and the welcome follow only the leader.
void EntityPlayer::RunShopVisit() {
    Level* level = TheLevel();
    if (!level || !gGame) return;
    bool entered = false, left = false;
    const bool inShopRoom = level->IsShopRoomAt(x, y);
    const int32_t room = level->RoomIndexAt(x, y);
    // 1. The way in: a kind of 10000 or more is entered walking left.
    const bool inwardIsLeft = level->roomKinds[room] >= kShopEnteredLeftKind;
    // With a room kind of 10002 and velocityX of -0.1 the player walks inward; with a kind of 3
    // the same speed is outward. Standing still is neither.
    const bool walkingInward = inwardIsLeft ? velocityX < 0.0f : velocityX > 0.0f;
    const bool walkingOutward = inwardIsLeft ? velocityX > 0.0f : velocityX < 0.0f;
    // 2. Under the sign.
    if (level->IsTileTypeAt(x, y + 1.0f, TYPE_SHOP_SIGN)) {
        onShopThreshold = 1;
    } else {
        // 3. Crossing the threshold.
        if (onShopThreshold && !bot) {
            // A player who turns round under the sign matches neither branch: still inside and
            // walking inward, it hears no bells and keeps its state.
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
        // A teleport never passes the sign, so the shop track still sounding outside a shop room,
        // with a teleporter in hand, stands in for the crossing.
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
            // A paused shop track marks a visit that still gets a welcome. It is unpaused here, so
            // a later entry skips the message unless the track has been paused again.
            waiting = shop.channel && sound->GetAudio().GetPaused(shop.channel);
            if (waiting) sound->GetAudio().SetPaused(shop.channel, false);
            // Starting from zero makes the track swell from silence even when the last fade-out
            // had not finished.
            shop.level = 0.0f;
            sound->FadeInMusicSlot(kShopMusicSlot);
            FadeOutSlot(sound->musicSlots[kLevelMusicSlot]);
        }
        if (waiting) {
            const int32_t kind = std::max(0, level->ShopKindAt(x, y));
            // The line is fixed by place, not random: room 5 on level 3 with shop kind 2 gives 10
            // % 26 = 10, hence IDS_SHOPWELCOME10C. Clamping the kind at 0 keeps the letter from
            // falling below A.
            const int32_t n = (room + gGame->levelNumber + kind) % kWelcomeVariants;
            wchar_t key[40];
            std::swprintf(key, 40, L"IDS_SHOPWELCOME%d%lc", n, static_cast<wint_t>(L'A' + kind));
            // padMap starts at the whip button, so the purchase button's entry is found by its
            // distance from BUTTON_WHIP.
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

// Goods carried out of their shop room are stolen.
void EntityPlayer::RunTheft() {
    // The test is on the room index, so carrying goods into a neighbouring shop is theft too.
    // Clearing forSale makes the next step return early, and one theft angers the shops once.
    EntityActive* held = heldItem;
    if (!held || !held->forSale) return;
    Level* level = TheLevel();
    if (level && held->shopRoom != level->RoomIndexAt(x, y)) {
        held->forSale = 0;
        Unlock(held->type, kJournalItems);
        AngerShops();
    }
}

// Controls item 16: buying, by the leader only.
void EntityPlayer::RunPurchase() {
    if (!controllable || !record || !record->isLeader || !gGame || gGame->shopsAngry) return;
    if (!inputManager->WasPressed(BUTTON_PURCHASE, *input)) return;
    Level* level = TheLevel();
    if (!level || !level->IsShopRoomAt(x, y) || !gGame->entityList) return;
    const int32_t index = PlayerIndex();
    // Goods in the hands win over anything merely touched, and the list is searched only when
    // there are none.
    EntityActive* goods = heldItem && heldItem->forSale ? heldItem : nullptr;
    if (!goods) {
        EntityList& list = *gGame->entityList;
        EntityActive* rescue = nullptr;
        EntityActive* hand = nullptr;
        for (int32_t i = list.count - 1; i >= 0; --i) {
            EntityActive* e = AsActiveEntity(list.entities[i]);
            if (!e || !e->forSale || e->toucherPlayer != index || index < 0) continue;
            // A touched item is bought at once and ends the search, so it beats a damsel or hired
            // hand met earlier in the scan.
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

// The first outcome that fits wins: too little money, the prize wheel, gift wrapping, the back,
// then the hands. If none of the last three applies, the paid item stays where it is.
void EntityPlayer::BuyItem(EntityActive* goods) {
    EntityItem* item = AsItem(goods);
    if (!item || !gGame) return;
    // Exact money is enough: 500 buys an item of value 500 and leaves 0.
    if (gGame->money < item->value) {
        Message(L"IDS_SHOPMSG_NOMONEY");
        ListenerSound("uhoh.wav");
        return;
    }
    // The wheel keeps its forSale flag, so each further purchase pays for another turn.
    if (item->type == TYPE_PRIZE_WHEEL) {
        gGame->money -= item->value;
        item->Use();
        Message(L"IDS_SHOPMSG_GOODLUCK");
        ListenerSound("chaching.wav");
        return;
    }
    gGame->money -= item->value;
    item->forSale = 0;
    // This is read before heldItem changes, since the branches below need to know where the item
    // was.
    const bool buyerHeld = heldItem == item;
    // A mystery box is left unwrapped, or the present would only contain another present.
    const bool wrap = gGame->joinedPlayers > 1 && item->type != TYPE_MYSTERYBOX;
    if (wrap) {
        EntityItem* present = AsItem(gGame->CreateEntity(item->x, item->y, TYPE_MYSTERYBOX, true));
        // Only the type passes into the present; the bought entity itself is removed below.
        if (present) present->contentType = item->type;
        if (buyerHeld || !heldItem) {
            if (buyerHeld) heldItem = nullptr;
            if (present) {
                present->holder = this;
                heldItem = present;
            }
        }
        // This frees the hands of another holder. If the buyer held the item, its heldItem is
        // already the present or null, so the comparison fails and the present stays.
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
    // With the back occupied, a worn item goes on to the hands test, and RunWornItems can swap it
    // in on a later step.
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
        // The previous holder must lose its pointer first, or two bodies would hold one item.
        if (item->holder && item->holder != this && item->holder->heldItem == item)
            item->holder->heldItem = nullptr;
        item->holder = this;
        heldItem = item;
    }
    Unlock(item->type, kJournalItems);
}

// Carried goods are bought outright. Otherwise the price pays for a kiss worth one health, and the
// goods stay for sale.
void EntityPlayer::BuyRescue(EntityActive* goods) {
    if (!gGame) return;
    const bool carried = goods->holder == this;
    if (gGame->money < goods->value) {
        Message(L"IDS_SHOPMSG_NOMONEY");
        ListenerSound("uhoh.wav");
        return;
    }
    if (!carried) {
        // A kiss in progress is not charged a second time.
        if (goods->aiState == DAMSEL_KISS) return;
        gGame->money -= goods->value;
        goods->facingLeft = x < goods->x ? 1 : 0;
        goods->aiState = DAMSEL_KISS;
        if (record) {
            // Both copies must rise together, because RunHealthRules writes hitPoints back over
            // the record's health.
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
    // The new hand joins the end of the chain: behind a leader with hands A and B, it follows B.
    // The guard bounds the walk should the links form a loop.
    EntityPlayer* tail = this;
    for (int guard = 0; tail->follower && tail->follower != tail && guard < kMaxHiredHands; ++guard)
        tail = tail->follower;
    hand->leader = tail;
    tail->follower = hand;
    // The count before its increment is the free slot, and it matches the place RecordCarriedItem
    // works out: 0 for the first hand, 1 for the second.
    record->hiredHandSprites[record->hiredHandCount] =
        hand->texture ? hand->texture->id : kDefaultHiredHandSprite;
    record->hiredHandItems[record->hiredHandCount] = hand->heldItem ? hand->heldItem->type : 0;
    record->hiredHandCount += 1;
    Message(L"IDS_SHOPMSG_ALLYOURS");
    ListenerSound("chaching.wav");
}
