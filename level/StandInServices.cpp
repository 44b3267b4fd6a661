#include "level/StandInServices.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/TextureManager.h"
#include "engine/TextureRecord.h"
#include "engine/TextureTable.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"

namespace standin {

namespace {

std::vector<Request> gLog;

void Record(const char* what, float x, float y) {
    constexpr size_t kLogLimit = 4096;  // a long run keeps only the latest requests
    if (gLog.size() >= kLogLimit) gLog.erase(gLog.begin(), gLog.begin() + kLogLimit / 2);
    gLog.push_back({what, x, y});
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
    return TYPE_BOMBBAG;
}

void PlaySound(const char* name, float x, float y) {
    Record(name, x, y);
}
void PlaySoundAtListener(const char* name) {
    Record(name, 0, 0);
}
void SetNextSoundVolumeScale(float) {}
void DetachFrom(Entity*) {}
void RemoveAttachedTo(Entity*) {}
void Effect(const char* preset, float x, float y) {
    Record(preset, x, y);
}

bool MarkJournalEntry(int32_t, int32_t) {
    Record("journal", 0, 0);
    return false;
}
void ShowMessage(const char* key) {
    Record(key, 0, 0);
}
void SetMessageLine2(const char* key) {
    Record(key, 0, 0);
}
void ShowNotification(const char* key) {
    Record(key, 0, 0);
}
void SyncJournalFlags() {}

void AngerShopkeepers(int32_t) {
    Record("AngerShopkeepers", 0, 0);
}
void SetDeathCause(EntityActive*, int32_t cause, int32_t) {
    Record(("cause " + std::to_string(cause)).c_str(), 0, 0);
}
void CreateExplosion(float x, float y, int32_t, int32_t) {
    Record("CreateExplosion", x, y);
}

int32_t TileAtlasCell(const Entity* tile, int32_t frame) {
    if (!gGame || !tile || !tile->texture) return frame;
    return ::TileAtlasCell(tile->texture->id, frame);
}

void ShakeCamera(int32_t steps, int32_t magnitude) {
    if (!gCamera) return;
    gCamera->shakeSteps += steps;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, magnitude);
}

bool HasVladsAmulet(const EntityActive*) {
    return false;
}
void KillPlayerRecord(EntityActive*, bool) {
    Record("player record dead", 0, 0);
}
bool ShieldShoved(const EntityActive*) {
    return false;
}
void TryGrabLedge(EntityActive*) {}
bool BoomerangReturning(const EntityActive*) {
    return false;
}

std::vector<Request>& Log() {
    return gLog;
}

int CountLogged(const std::string& what) {
    return static_cast<int>(
        std::count_if(gLog.begin(), gLog.end(), [&](const Request& r) { return r.what == what; }));
}

}  // namespace standin

// Damage and the liquids' standing rules belong to their own issues; until
// they land these are the least the physics needs of them.
bool EntityActive::TakeDamage(int32_t damage, int32_t stunSteps, int32_t, float, float) {
    const bool wasAlive = hitPoints > 0;
    hitPoints -= damage;
    if (stunSteps > 0) {
        stunned = 1;
        stunTimer = stunSteps;
    }
    return wasAlive && hitPoints <= 0;
}

bool EntityActive::IsBloodless() const {
    switch (type) {
        case TYPE_SKELETON:
        case TYPE_MUMMY:
        case TYPE_JIANGSHI:
        case TYPE_VAMPIRE:
        case TYPE_MAGMAMAN:
        case TYPE_VLAD:
        case TYPE_SUCCUBUS:
        case TYPE_TURRET:
            return true;
        case TYPE_PIRANHA:
            return gGame && gGame->restlessDead;
        default:
            return false;
    }
}

void EntityActive::OnStandOn(Entity*) {}

// The liquid splash and the altar and ice-platform rules come with the liquids.
void EntityActive::UpdateLiquids() {
    wasInLiquid = IsInLiquid();
}
