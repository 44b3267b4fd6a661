/*
 * Walks the entity list once to turn shopkeepers hostile and clear sale marks, then uses the game
 * for music, message and lasting marks. The list's angry count and the game's flag together make
 * later calls return at once. Without a game, only the entity walk happens.
 */
#include "game/ShopAnger.h"

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/SoundSystem.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

namespace {

constexpr float kShopMusicRange2 = 400.0f;  // squared tiles: 20 tiles from a hostile shopkeeper
constexpr int32_t kGrudgeAfterAnger = 2;

}  // namespace

void AngerShopkeepers(EntityList& list, int32_t reason) {
    // Both marks are needed: with no living shopkeeper the count stays 0, yet the flag still
    // blocks a repeat.
    if (list.angryShopkeepers > 0 || (gGame && gGame->shopsAngry)) return;
    list.angryShopkeepers = 0;
    for (int32_t i = 0; i < list.count; ++i) {
        Entity* e = list.entities[i];
        if (!e) continue;
        // Unchecked cast, written through below for non-shopkeepers too, so the list must hold
        // only EntityActive objects.
        auto* a = static_cast<EntityActive*>(e);
        if (e->kind == KIND_MONSTER && e->type == TYPE_SHOPKEEPER && a->hitPoints > 0) {
            EntityMonster::MakeShopkeeperHostile(static_cast<EntityMonster*>(a));
            ++list.angryShopkeepers;
        } else {
            a->forSale = 0;
        }
    }
    if (!gGame) return;
    // Reasons 1 to 3 start the music at any distance; others need a living player near a living
    // shopkeeper.
    bool music = reason >= ANGER_THIEF && reason <= ANGER_ONLY_I;
    for (int32_t i = 0; i < list.count && !music; ++i) {
        Entity* k = list.entities[i];
        if (!k || k->kind != KIND_MONSTER || k->type != TYPE_SHOPKEEPER) continue;
        if (static_cast<EntityActive*>(k)->hitPoints <= 0) continue;
        for (EntityPlayer* p : gGame->players) {
            if (!p || p->hitPoints <= 0) continue;
            const float dx = p->x - k->x;
            const float dy = p->y - k->y;
            // Strictly less: offsets 12 and 16 give 144 + 256 = 400, so no music.
            if (dx * dx + dy * dy < kShopMusicRange2) music = true;
        }
    }
    if (music && gGame->soundSystem) gGame->soundSystem->CrossfadeToMusicSlot2();
    if (UserInterface* ui = gGame->userInterface) {
        // Indexed by reason, so the order must match AngerReason.
        static const wchar_t* const kMessages[] = {L"IDS_SHOPMSG_YOULLPAY", L"IDS_SHOPMSG_THIEF",
                                                   L"IDS_SHOPMSG_TERRORIST", L"IDS_SHOPMSG_ONLYI"};
        const bool named = reason >= ANGER_THIEF && reason <= ANGER_ONLY_I;
        if (reason != ANGER_SILENT)
            ui->ShowMessage(gGame->GetString(kMessages[named ? reason : ANGER_YOULL_PAY]));
        ui->SetMessageLine2(L"");
    }
    gGame->shopsAngry = 1;
    // A grudge already running, say 1, is kept.
    if (gGame->shopkeeperGrudge == 0) gGame->shopkeeperGrudge = kGrudgeAfterAnger;
}
