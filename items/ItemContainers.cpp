// Opening containers: coffins, crates, treasure chests, presents and the
// locked chest. Struck containers, a held one used with the stick up, the
// players' and creatures' touches and explosions all come here.
#include <cmath>
#include <string>

#include "creatures/EntityPlayer.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "game/EffectPresets.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "interface/JournalUnlocks.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"

namespace {

// Compared with the coffin's texture id in OpenCoffin: a coffin with this texture also sheds
// planks and a skull.
constexpr int32_t kPlainCoffinTexture = 441;
constexpr int32_t kOpenCoffinFrame = 1;
constexpr int32_t kOpenChestFrame = 10;
// Written to the stage of each treasure item that leaves a chest.
constexpr int32_t kChestTreasureWait = 30;
// The special settings of a crate's value; any other value makes an ordinary crate that draws from
// kCrateLines.
constexpr int32_t kCrateDeathmatch = 1;
constexpr int32_t kCrateRopes = 2;
constexpr int32_t kCrateBombs = 3;
constexpr int32_t kChestRich = 1;

bool OneIn(uint32_t n) {
    return NextRandom() % n == 0u;
}

// Out of the container with a little hop: vy 0.1, vx (draw mod 11 - 5) / 100.
EntityActive* Launch(float x, float y, int32_t type) {
    // On failure no random draw is spent and null is returned, which callers that touch the result
    // must check.
    EntityActive* e = items::Create(x, y, type);
    if (!e) return nullptr;
    e->velocityY = 0.1f;
    e->velocityX = (static_cast<float>(NextRandom() % 11u) - 5.0f) * 0.01f;
    return e;
}

// One line of a loot table, read by FirstPassing. n must be above 0, and a line's place in the
// table affects its real chance.
struct ChanceLine {
    uint32_t n;
    int32_t type;
};

// The ordinary crate: the first line whose one-in-n draw passes.
constexpr ChanceLine kCrateLines[] = {
    {10000, TYPE_LASERGUN}, {500, TYPE_JETPACK},    {200, TYPE_FREEZERAY},  {200, TYPE_CAPE},
    {100, TYPE_SHOTGUN},    {100, TYPE_MATTOCK},    {100, TYPE_TELEPORTER}, {90, TYPE_CLIMBINGGLOVES},
    {90, TYPE_SPECTACLES},  {80, TYPE_WEBGUN},      {80, TYPE_CAMERA},      {80, TYPE_PITCHERSMITT},
    {60, TYPE_PASTE},       {60, TYPE_SPRINGSHOES}, {60, TYPE_SPIKESHOES},  {60, TYPE_BOOMERANG},
    {40, TYPE_MACHETE},     {40, TYPE_BOMBBOX},     {20, TYPE_COMPASS},     {10, TYPE_PARACHUTE},
};

// With the fallback that OpenChest passes, a rich chest's item is a TYPE_GEM_800 in 23/24 * 5/6 *
// 2/3, about 53%, of draws.
constexpr ChanceLine kRichChestLines[] = {{24, TYPE_BIG_TREASURE}, {6, TYPE_GEM_1600}, {3, TYPE_GEM_1200}};
constexpr ChanceLine kChestLines[] = {{80, TYPE_BOMB},    {40, TYPE_GEM_1600},    {20, TYPE_GEM_1200},
                                      {10, TYPE_GEM_800}, {6, TYPE_TREASURE_400}, {3, TYPE_TREASURE_300}};

// Makes one draw per line until one passes, so the number of draws used varies. The table is taken
// by reference to keep its length, and the fallback is returned when every line fails.
template <size_t N>
int32_t FirstPassing(const ChanceLine (&lines)[N], int32_t fallback) {
    for (const ChanceLine& line : lines)
        if (OneIn(line.n)) return line.type;
    return fallback;
}

void SetTint(Entity& e, float r, float g, float b) {
    e.tint[0] = r, e.tint[1] = g, e.tint[2] = b, e.tint[3] = 1.0f;
}

// A dead player waiting in a coffin comes back with a fresh record.
void RevivePlayer(Game& game, int32_t p, float x, float y) {
    // The old body is marked while the slot still points at it; once the slot is overwritten
    // below, it can no longer be reached from here.
    if (EntityPlayer* old = game.players[p]) old->pendingRemoval = 1;
    Entity* made = game.CreateEntity(x, y, TYPE_PLAYER, true);
    if (!made || made->kind != KIND_PLAYER) return;
    auto* player = static_cast<EntityPlayer*>(made);
    game.players[p] = player;
    if (game.inputManager) {
        player->input = &game.inputManager->players[p];
        player->input->enabled = 1;
    }
    // A reference into the game's own records, so the resets below act on the stored record that
    // the new player also points to.
    PlayerRecord& r = game.playerRecords[p];
    player->record = &r;
    player->hitPoints = 4;
    player->deathHandled = 1;
    // The returning player cannot be hit at first, so whatever is around the coffin does not
    // strike at once.
    player->canHit = 0;
    player->hitCooldown = 30;
    ++game.playersSpawned;
    r.playerIndex = p;
    r.health = r.shownHealth = 2;
    r.bombs = r.ropes = 0;
    r.levelMoney = 0;
    r.hiredHandCount = 0;
    for (int i = 0; i < kMaxHiredHands; ++i) {
        r.hiredHandSprites[i] = kDefaultHiredHandSprite;
        r.hiredHandItems[i] = 0;
    }
    r.ClearEquipment();
    r.isLeader = 0;
    r.kapalaBlood = 0;
    r.heldItemType = r.heldItemCounter = 0;
    r.ClearLevelLists();
    r.damselDelivered = 0;
    r.heartScale = 1.0f;
    player->texture = nullptr;
    if (game.userInterface && game.textureManager) {
        const int32_t character = game.userInterface->charSlots[p].character;
        // The character number indexes skinIds, so it is checked first; out of range, the texture
        // stays null as set above.
        if (character >= 0 && character < kCharacterCount)
            player->texture = game.textureManager->FindById(game.textureManager->skinIds[character]);
    }
}

}  // namespace

// Packs the types that are switched on into the front of an array and picks one with a single
// draw, so all of them are equally likely: with three on, each has one chance in three. 0 means no
// content, also when there is no user interface to ask.
int32_t DeathmatchCrateContent() {
    if (!gGame || !gGame->userInterface) return 0;
    int32_t enabled[kDeathmatchItemToggles];
    uint32_t count = 0;
    for (int i = 0; i < kDeathmatchItemToggles; ++i)
        if (gGame->userInterface->deathmatchItems[i]) enabled[count++] = kDeathmatchItemTypes[i];
    // With every item switched off there is nothing to choose from: the crate is empty.
    if (count == 0) return 0;
    return enabled[NextRandom() % count];
}

// Cuts the link from both ends. The holder's side is cleared only if it still points here, so an
// item it has picked up since is not dropped. Does nothing for an item nobody holds.
void EntityItem::ReleaseFromHolder() {
    if (holder) {
        if (holder->heldItem == this) holder->heldItem = nullptr;
        holder = nullptr;
    }
}

// The openable flag guards against a second opening, so several callers can reach the same
// container; the openers clear it when they give up their contents.
void EntityItem::OpenContainer() {
    if (!openable) return;
    switch (type) {
        case TYPE_COFFIN:
            OpenCoffin();
            break;
        case TYPE_CRATE:
            OpenCrate();
            break;
        case TYPE_CHEST:
            OpenChest();
            break;
        case TYPE_MYSTERYBOX:
            OpenPresent();
            break;
        case TYPE_LOCKED_CHEST:
            OpenLockedChest();
            break;
        default:
            // Any other openable item is simply spent.
            openable = 0;
            break;
    }
}

void EntityItem::OpenCoffin() {
    openable = 0;
    stage = 1;
    SetFrame(kOpenCoffinFrame);
    SpawnCrateDust(x, y - 0.5f, this);
    // Outside normal play the coffin just opens, with its frame and dust; nobody comes out and no
    // character is unlocked.
    if (!gGame || gGame->state != STATE_PLAYING) return;
    Game& game = *gGame;
    if (game.joinedPlayers == 1 && game.textureManager) {
        const int32_t character = game.textureManager->coffinCharacter;
        UnlockCharacter(character);
    }
    Sound(game.wormLevel ? "worm_contact2.wav" : game.mothership ? "newshatter.wav" : "crateopen.wav");
    if (texture && texture->id == kPlainCoffinTexture) {
        for (int i = 0; i < 10; ++i) {
            const float rx = x + RandomRange(-0.4f, 0.4f, 0.01f);
            const float ry = y + RandomRange(-0.8f, 0.8f, 0.01f);
            ThrowRubble(rx, ry, 17, 21, 80, true);
        }
        if (EntityActive* skull = items::Create(x, y + 0.3f, TYPE_BONE)) {
            skull->SetFrame(39);
            skull->canHit = 0;
        }
    }
    auto hireHand = [&](int32_t sprite) { game.SpawnHiredHand(x, y, sprite); };
    // Alone, the player gets the hired hand whose sprite the coffin's value holds. With more
    // players the coffin first serves the revival queue, and an index outside the player range
    // means a default hired hand comes out instead.
    if (game.joinedPlayers == 1) {
        hireHand(value);
    } else {
        const int32_t p = game.PopRevivalQueue();
        if (p >= 0 && p < kMaxPlayers)
            RevivePlayer(game, p, x, y);
        else
            hireHand(kDefaultHiredHandSprite);
    }
    ReleaseFromHolder();
}

void EntityItem::OpenCrate() {
    int32_t content = 0;
    if (value == kCrateDeathmatch)
        content = DeathmatchCrateContent();
    else if (value == kCrateRopes)
        content = TYPE_ROPEPILE;
    else if (value == kCrateBombs)
        content = TYPE_BOMBBAG;
    else
        content = FirstPassing(kCrateLines, 0);
    // An ordinary crate that passed none of its lines, about 69% of them, gives ropes or bombs
    // with equal chance. A deathmatch crate is left out, because 0 there means that it really is
    // empty.
    if (content == 0 && value != kCrateDeathmatch)
        content = (NextRandom() & 1u) == 0 ? TYPE_ROPEPILE : TYPE_BOMBBAG;
    if (content != 0) Launch(x, y, content);
    // A crate disappears when opened, while coffins and chests stay in place with an open frame.
    pendingRemoval = 1;
    openable = 0;
    Sound("crateopen.wav");
    for (int i = 0; i < 4; ++i) ThrowRubble(x, y, 7, 21, 80, true);
    ReleaseFromHolder();
}

void EntityItem::OpenChest() {
    const bool rich = value == kChestRich;
    // A rich chest gives 6 to 8 treasures, another one 3 or 4. Each is drawn separately, so the
    // same type can come up more than once.
    const uint32_t count = rich ? NextRandom() % 3u + 6u : (NextRandom() & 1u) + 3u;
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t type =
            rich ? FirstPassing(kRichChestLines, TYPE_GEM_800) : FirstPassing(kChestLines, TYPE_TREASURE_200);
        EntityActive* t = Launch(x, y, type);
        if (!t) continue;
        // The second draw of the sideways hop is the one that counts.
        t->velocityX = (static_cast<float>(NextRandom() % 11u) - 5.0f) * 0.01f;
        // stage belongs to EntityItem, so the kind must be checked before the cast.
        if (t->kind == KIND_ITEM) static_cast<EntityItem*>(t)->stage = kChestTreasureWait;
    }
    openable = 0;
    SetFrame(kOpenChestFrame);
    Sound("chestopen.wav");
    ReleaseFromHolder();
}

void EntityItem::OpenPresent() {
    // Comes before the content check, so opening an unpaid present angers the shopkeepers even if
    // nothing is inside.
    if (forSale && gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, ANGER_YOULL_PAY);
    // With no content the present is neither spent nor removed; it is only let go by its holder.
    if (contentType > 0) {
        Launch(x, y, contentType);
        Sound("chute.wav");
        pendingRemoval = 1;
        openable = 0;
        const float wrap[3][3] = {{1.0f, 0.2f, 0.2f}, {0.2f, 1.0f, 0.2f}, {0.8f, 0.2f, 1.0f}};
        const float ribbon[3][3] = {{1.0f, 0.8f, 0.2f}, {1.0f, 0.2f, 0.4f}, {1.0f, 0.2f, 1.0f}};
        // One index serves both tables, so paper and ribbon match: counterC 1 takes row 0, 2 takes
        // row 1, and any other value takes row 2.
        const int colour = counterC == 1 ? 0 : counterC == 2 ? 1 : 2;
        for (int i = 0; i < 4; ++i)
            if (EntityActive* r = ThrowRubble(x, y, 62, 21, 80, true))
                SetTint(*r, wrap[colour][0], wrap[colour][1], wrap[colour][2]);
        for (int i = 0; i < 2; ++i) {
            EntityActive* bit = items::Create(x, y, TYPE_FLUTTER_BIT);
            if (!bit) continue;
            bit->SetFrame(63);
            bit->velocityX = (static_cast<float>(NextRandom() % 21u) - 10.0f) * 0.01f;
            bit->velocityY = (static_cast<float>(NextRandom() % 11u) + 10.0f) * 0.01f;
            bit->touchesOthers = 0;
            SetTint(*bit, ribbon[colour][0], ribbon[colour][1], ribbon[colour][2]);
        }
    }
    ReleaseFromHolder();
}

void EntityItem::OpenLockedChest() {
    // Replaces the 0.1 that Launch gave, so the eye hops higher than ordinary contents; the
    // sideways draw is kept.
    if (EntityActive* eye = Launch(x, y, TYPE_UDJATEYE)) eye->velocityY = 0.15f;
    openable = 0;
    SetFrame(kOpenChestFrame);
    Sound("chestopen.wav");
    ReleaseFromHolder();
}
