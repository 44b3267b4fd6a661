// The calls the terrain tiles and the shared physics make into the other
// subsystems: the entity factory, sounds, particle emitters and effect
// presets, the interface's messages and journal, the shop anger, causes of
// death, explosions, the camera shake and the player record. The messages,
// journal, shop anger, causes of death, explosions and the player record
// forward to the real code; the sounds and effects are still only recorded.
// Each is kept here, in one place, under the name of the operation it stands
// for; as each subsystem lands its line here forwards to it (or goes away).
// Sounds and effects are recorded so that the tests and the developer tool
// can see what the level asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Entity;
class EntityActive;
class EntityFloor;

namespace standin {

// Game::CreateEntity.
Entity* CreateEntity(float x, float y, int32_t type, bool addToWorld);
// The same, for the active results (rubble, nuggets, arrows, creatures):
// null when the factory made nothing or something that is not active.
EntityActive* CreateActive(float x, float y, int32_t type);
// An item of that type made and sealed in the block at the point
// (EntityItem::EmbedInBlock), and RandomPickupType.
void EmbedNewItem(float x, float y, int32_t type);
int32_t RandomPickupType();

// SoundSystem.
void PlaySound(const char* name, float x, float y);
void PlaySoundAtListener(const char* name);
void SetNextSoundVolumeScale(float speed);

// ParticleSystem and the effect presets.
void DetachFrom(Entity* entity);
void RemoveAttachedTo(Entity* entity);
void Effect(const char* preset, float x, float y);

// The interface.
bool MarkJournalEntry(int32_t entry, int32_t section);  // true when newly seen
void ShowMessage(const char* key);
void SetMessageLine2(const char* key);
void ShowNotification(const char* key);
void SyncJournalFlags();  // Game::SyncJournalFlags

// Shops, deaths and explosions.
void AngerShopkeepers(int32_t reason);
void SetDeathCause(EntityActive* player, int32_t cause, int32_t journalTrap);
void CreateExplosion(float x, float y, int32_t creditedPlayer, int32_t source);

// The atlas cell a tile's frame number shows (TileAtlasCell of its texture id),
// as Entity::SetFrame stores it.
int32_t TileAtlasCell(const Entity* tile, int32_t frame);

// Camera::shakeSteps += steps; Camera::shakeMagnitude raised to at least magnitude.
void ShakeCamera(int32_t steps, int32_t magnitude);

// The player's record and hooks.
bool HasVladsAmulet(const EntityActive* player);
void KillPlayerRecord(EntityActive* player, bool loseGear);  // PlayerRecord::health = 0
bool ShieldShoved(const EntityActive* player);
void TryGrabLedge(EntityActive* player);
// A boomerang flying back toward its thrower (EntityItem::partner).
bool BoomerangReturning(const EntityActive* boomerang);

// The coffin's rescues: UnlockCharacter (the journal's unlock of a character),
// Game::SpawnHiredHand (a hired hand with that sprite at the point, for a
// coffin or a shop; null until the players' code makes one) and
// Game::PopRevivalQueue (the dead player who has waited longest, or -1).
void UnlockCharacter(int32_t character);
Entity* SpawnHiredHand(float x, float y, int32_t sprite);
int32_t PopRevivalQueue();

// What was asked for, oldest first (tests and the developer tool read it).
struct Request {
    std::string what;
    float x, y;
};
std::vector<Request>& Log();
int CountLogged(const std::string& what);

}  // namespace standin
