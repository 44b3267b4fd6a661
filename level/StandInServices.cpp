/*
 * Passes requests from gameplay code on to the running game, its sound system, interface and
 * camera through free functions, and keeps a shared log of many of them. The functions that log do
 * so before looking for their target, so a request is counted even when gGame or a subsystem is
 * null and nothing else happens. Without a target, most fall back to null, false, -1 or no action.
 * A few do no forwarding and return a fixed answer, only log, or have an empty body. Log and
 * CountLogged read the record back.
 */
#include "level/StandInServices.h"

#include <algorithm>

#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/SoundSystem.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/DeathCause.h"
#include "game/EntityActive.h"
#include "game/EntityExplosion.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/JournalUnlocks.h"
#include "interface/UserInterface.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"

namespace standin {

namespace {

std::vector<Request> gLog;

// Several callers pass the c_str() of a temporary string, so the entry has to keep its own copy of
// the text.
void Record(const char* what, float x, float y) {
    constexpr size_t kLogLimit = 4096;  // a long run keeps only the latest requests
    // Dropping half at once keeps the costly shift of the vector rare: at 4096 entries the oldest
    // 2048 go, and the push below leaves 2049.
    if (gLog.size() >= kLogLimit) gLog.erase(gLog.begin(), gLog.begin() + kLogLimit / 2);
    gLog.push_back({what, x, y});
}

// The localised text of a string key.
const wchar_t* StringFor(const char* key) {
    // Widens the key one char at a time, which suits plain ASCII keys. gGame is not checked here,
    // so callers first find the interface through it.
    static std::wstring wide;
    wide.assign(key, key + std::char_traits<char>::length(key));
    return gGame->GetString(wide.c_str());
}

}  // namespace

Entity* CreateEntity(float x, float y, int32_t type, bool addToWorld) {
    return gGame ? gGame->CreateEntity(x, y, type, addToWorld) : nullptr;
}

EntityActive* CreateActive(float x, float y, int32_t type) {
    Record("create", x, y);
    Entity* e = CreateEntity(x, y, type, true);
    if (!e) return nullptr;
    auto* active = dynamic_cast<EntityActive*>(e);
    if (!active) delete e;  // a terrain request here would be a mistake of the caller
    return active;
}

void EmbedNewItem(float x, float y, int32_t type) {
    if (EntityActive* item = CreateActive(x, y, type)) item->embedded = 1;
}

int32_t RandomPickupType() {
    // No random number is drawn, so calling this leaves the generator's sequence as it was.
    return TYPE_BOMBBAG;
}

void PlaySound(const char* name, float x, float y) {
    Record(name, x, y);
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySound(name, x, y, false);
}
void PlaySoundAtListener(const char* name) {
    Record(name, 0, 0);
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener(name);
}
void SetNextSoundVolumeScale(float) {}
void DetachFrom(Entity*) {}
void RemoveAttachedTo(Entity*) {}
void Effect(const char* preset, float x, float y) {
    // The log entry is the whole result; no effect is spawned.
    Record(preset, x, y);
}

bool MarkJournalEntry(int32_t entry, int32_t section) {
    Record("journal", 0, 0);
    UserInterface* ui = gGame ? gGame->userInterface : nullptr;
    return ui && ui->MarkJournalEntry(entry, section, true);
}
void ShowMessage(const char* key) {
    Record(key, 0, 0);
    if (UserInterface* ui = gGame ? gGame->userInterface : nullptr) ui->ShowMessage(StringFor(key));
}
void SetMessageLine2(const char* key) {
    Record(key, 0, 0);
    if (UserInterface* ui = gGame ? gGame->userInterface : nullptr) ui->SetMessageLine2(StringFor(key));
}
void ShowNotification(const char* key) {
    Record(key, 0, 0);
    if (UserInterface* ui = gGame ? gGame->userInterface : nullptr) ui->ShowNotification(StringFor(key), 0);
}
void SyncJournalFlags() {
    if (gGame) gGame->SyncJournalFlags();
}

void AngerShopkeepers(int32_t reason) {
    Record("AngerShopkeepers", 0, 0);
    if (gGame && gGame->entityList) ::AngerShopkeepers(*gGame->entityList, reason);
}
// The journal trap entry goes with the cause (cause - 1000), which the real
// writer unlocks itself.
void SetDeathCause(EntityActive* player, int32_t cause, int32_t) {
    // The number becomes part of the text, so cause 5 is logged as "cause 5" and can be counted
    // apart from other causes.
    Record(("cause " + std::to_string(cause)).c_str(), 0, 0);
    ::SetDeathCause(player, cause);
}
void CreateExplosion(float x, float y, int32_t creditedPlayer, int32_t source) {
    Record("CreateExplosion", x, y);
    if (gGame) ::CreateExplosion(*gGame, x, y, creditedPlayer, source);
}

int32_t TileAtlasCell(const Entity* tile, int32_t frame) {
    // Without a texture there is no id to look up, so the frame number comes back unchanged.
    if (!gGame || !tile || !tile->texture) return frame;
    return ::TileAtlasCell(tile->texture->id, frame);
}

void ShakeCamera(int32_t steps, int32_t magnitude) {
    if (!gCamera) return;
    // Overlapping shakes add their steps but keep the stronger magnitude: 5 steps at 2 on top of
    // 10 steps at 3 give 15 steps at 3.
    gCamera->shakeSteps += steps;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, magnitude);
}

namespace {
const EntityPlayer* AsPlayer(const EntityActive* e) {
    // The kind tag is what makes the static cast valid, so only EntityPlayer objects may carry
    // KIND_PLAYER. Null comes back as null.
    return e && e->kind == KIND_PLAYER ? static_cast<const EntityPlayer*>(e) : nullptr;
}
EntityPlayer* AsPlayer(EntityActive* e) {
    return e && e->kind == KIND_PLAYER ? static_cast<EntityPlayer*>(e) : nullptr;
}
}  // namespace

bool HasVladsAmulet(const EntityActive* player) {
    if (!player || player->kind != KIND_PLAYER) return false;
    const PlayerRecord* record = static_cast<const EntityPlayer*>(player)->record;
    return record && record->vladsAmulet;
}
void KillPlayerRecord(EntityActive* player, bool loseGear) {
    Record("player record dead", 0, 0);
    if (!player || player->kind != KIND_PLAYER) return;
    PlayerRecord* record = static_cast<EntityPlayer*>(player)->record;
    if (!record) return;
    record->health = 0;
    // The amulet read by HasVladsAmulet is not among the gear cleared, and without loseGear only
    // the health changes.
    if (loseGear) record->jetpack = record->cape = record->vladsWings = 0;
}
bool ShieldShoved(const EntityActive* player) {
    const EntityPlayer* p = AsPlayer(player);
    return p && p->shieldShoved;
}
void TryGrabLedge(EntityActive* player) {
    if (EntityPlayer* p = AsPlayer(player)) p->TryGrabLedge();
}
bool BoomerangReturning(const EntityActive*) {
    return false;
}

void UnlockCharacter(int32_t character) {
    // The call below needs its leading ::, since the bare name would find this function again and
    // recurse without end.
    Record(("unlock character " + std::to_string(character)).c_str(), 0, 0);
    ::UnlockCharacter(character);
}
Entity* SpawnHiredHand(float x, float y, int32_t sprite) {
    Record(("hired hand " + std::to_string(sprite)).c_str(), x, y);
    return gGame ? gGame->SpawnHiredHand(x, y, sprite) : nullptr;
}
int32_t PopRevivalQueue() {
    return gGame ? gGame->PopRevivalQueue() : -1;
}

// Hands out the live vector, so callers can clear it between checks; a later Record may invalidate
// references to its entries.
std::vector<Request>& Log() {
    return gLog;
}

// Matches the whole text, so "cause 5" does not count "cause 51". Entries already trimmed by
// Record are no longer counted.
int CountLogged(const std::string& what) {
    return static_cast<int>(
        std::count_if(gLog.begin(), gLog.end(), [&](const Request& r) { return r.what == what; }));
}

}  // namespace standin
