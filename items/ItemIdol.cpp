// The golden idol on its altar. Lifted from where it first lay, it springs the
// trap of its area: a boulder through the ceiling in the mines, the altar
// floor falling away in the jungle (or the ghost on a cemetery level), the
// temple's ceiling traps and gates. Brought to rest on the floor of a calm
// shop it is bought at once for a price that rises with the area.
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "items/ItemSetPieces.h"
#include "items/ItemTrapRules.h"
#include "items/ItemWorld.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

constexpr int32_t kCemeteryStage = 999;     // the ghost was called; the clock counts on harmlessly
constexpr int32_t kMinesDoneStage = -99;    // the boulder has come down
constexpr int32_t kMinesRumbleStage = 120;  // from here the shake grows step by step
constexpr int32_t kMinesBlastStage = 150;
constexpr int32_t kMinesBreakStage = 160;  // the first step past it opens the ceiling
constexpr float kMinesCeilingAbove = 5.0f;
constexpr float kMinesHoleAbove = 6.05f;
constexpr float kMinesHoleSize = 4.5f;
constexpr int32_t kMinesHoleFrame = 1;
constexpr int32_t kMinesRubbleFrame = 4;
constexpr int32_t kMinesRubblePieces = 10;
constexpr float kBoulderDrop = -0.3f;
constexpr int32_t kBoulderTrapPage = 103;
constexpr int32_t kTempleRubbleFrame = 10;
constexpr int32_t kTempleTrapStage = 100;  // a ceiling trap or gate given this falls or drops
constexpr int32_t kTempleShakeTraps = 3;   // this many falling traps shake the room instead

int32_t IdolPrice(const Game& game) {
    if (game.restlessDead) return 15000;
    if (game.IsJungle()) return 10000;
    if (game.IsIceCaves()) return 15000;
    if (game.IsTemple()) return 20000;
    if (game.IsHell()) return 25000;
    return 5000;
}

}  // namespace

void EntityItem::UpdateIdol() {
    // Its place is where it first lies at rest. An idol that comes into the
    // world flying (a shark's loot) has no altar until it lands; taking its
    // place in the air would spring the area's trap wherever it flew.
    const bool placed = homeX != 0.0f || homeY != 0.0f;
    if (!placed && onGround && !holder && velocityX == 0.0f) {
        homeX = x;
        homeY = y;
    }
    if (!gGame) return;
    Game& game = *gGame;
    Level* level = items::CurrentLevel();

    // 1. Bought in a calm shop the step it rests on the shop floor.
    if (onGround && level && !game.shopsAngry) {
        const EntityFloor* floor = AsFloorTile(level->GetTileAt(x, y - 1.0f));
        if (floor && floor->isShopProperty) {
            const int32_t price = IdolPrice(game);
            // Without a credited player the money is the party's alone: no
            // player's record is touched.
            if (creditedPlayer >= 0 && creditedPlayer < kMaxPlayers) {
                PlayerRecord& record = game.playerRecords[creditedPlayer];
                record.runMoney += price;
                record.levelMoney += price;
                if (record.levelLootCount < kLevelLootCapacity)
                    record.levelLoot[record.levelLootCount++] = TYPE_IDOL;
            }
            game.money += price;
            SpawnSmallDust(x, y);
            pendingRemoval = 1;
            Sound("deposit.wav");
            items::ShowShopMessage(L"IDS_SHOPBUYIDOL", L"");
            return;
        }
    }
    // 2. The tutorial's idol springs nothing.
    if (game.state == STATE_TUTORIAL) return;

    const bool lifted = stage == 0 && (homeX != 0.0f || homeY != 0.0f) && (x != homeX || y != homeY);
    const int32_t n = game.levelNumber;
    if (n >= 1 && n <= 4) {
        UpdateIdolMinesTrap(lifted);
    } else if (n >= 5 && n <= 8) {
        UpdateIdolJungleTrap(lifted);
    } else if (n >= 13 && n <= 16) {
        if (lifted) SpringIdolTempleTrap();
    }
}

void EntityItem::UpdateIdolMinesTrap(bool lifted) {
    if (lifted) {
        stage = 1;
        items::ShakeCamera(160, 10);
        items::SoundAt("bouldercoming.wav", homeX, homeY);
        return;
    }
    if (stage <= 0) return;
    ++stage;
    if (stage > kMinesRumbleStage && gCamera) ++gCamera->shakeMagnitude;
    if (stage == kMinesBlastStage) {
        items::SoundAt("kaboom.wav", homeX, homeY);
        items::ListenerSound("kaboombass.wav");
    }
    if (stage <= kMinesBreakStage) return;
    const float ceilingY = homeY + kMinesCeilingAbove;
    items::AddHoleBackdrop(homeX, homeY + kMinesHoleAbove, kMinesHoleSize, kMinesHoleFrame);
    for (int i = 0; i < kMinesRubblePieces; ++i)
        items::BurstRubbleDiagonal(homeX, ceilingY, kMinesRubbleFrame, 101, 100);
    if (EntityActive* boulder = items::Create(homeX, ceilingY, TYPE_BOULDER)) {
        boulder->velocityY = kBoulderDrop;
        boulder->creditedPlayer = creditedPlayer;
    }
    stage = kMinesDoneStage;
    items::UnlockTrapPage(kBoulderTrapPage);
}

void EntityItem::UpdateIdolJungleTrap(bool lifted) {
    Game& game = *gGame;
    if (lifted) {
        if (game.restlessDead) {
            if (game.userInterface) game.userInterface->ShowMessage(game.GetString(L"IDS_CHILL"));
            game.SpawnGhost();
            stage = kCemeteryStage;
        } else if (!game.lakeLevel) {
            stage = 1;
            items::ShakeCamera(100, 10);
        }
        return;
    }
    if (stage <= 0) return;
    ++stage;
    // The altar's floor gives way from the outside in, a pair of tiles at a time.
    float dx = 0.0f;
    if (stage == 2)
        dx = 2.5f;
    else if (stage == 14)
        dx = 1.5f;
    else if (stage == 26)
        dx = 0.5f;
    else
        return;
    Level* level = items::CurrentLevel();
    if (!level) return;
    for (const float side : {-dx, dx})
        items::BreakAndRemoveTile(level->GetTileAt(homeX + side, homeY - 1.0f));
    items::SoundAt("blocksmash.wav", homeX, homeY);
}

void EntityItem::SpringIdolTempleTrap() {
    stage = 1;
    EntityList* list = gGame->entityList;
    int32_t fallen = 0;
    for (int32_t i = 0; list && i < list->count; ++i) {
        Entity* e = list->entities[i];
        if (!e || e->pendingRemoval || e->kind != KIND_ITEM) continue;
        auto* trap = static_cast<EntityItem*>(e);
        if (trap->type == TYPE_CEILINGTRAP && trap->stage == 0) {
            trap->stage = kTempleTrapStage;
            ++fallen;
            // New pieces join the end of the list; the walk meets them and skips them.
            for (int k = 0; k < 4; ++k)
                items::BurstRubble(trap->x, trap->y - 0.75f, kTempleRubbleFrame, 51, 50);
        } else if (trap->type == TYPE_CASTLE_GATE && trap->stage == 0) {
            trap->stage = kTempleTrapStage;
        }
    }
    if (fallen >= kTempleShakeTraps) {
        items::ShakeCamera(300, 5);
        return;
    }
    Level* level = items::CurrentLevel();
    if (!level) return;
    for (const float dx : {0.0f, 1.0f, -1.0f, -2.0f})
        items::BreakAndRemoveTile(level->GetTileAt(homeX + dx, homeY - 1.0f));
    items::SoundAt("blocksmash.wav", homeX, homeY);
}
