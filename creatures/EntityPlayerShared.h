// Small helpers that the player's files share: the level and the game's
// services as the player body reaches them (sounds at the body, messages,
// journal entries, causes of death), the held-item tests the step, the
// controls and the touches all make, and the item types the player treats
// by name. Only the EntityPlayer*.cpp files include it.
#pragma once

#include <cstdint>

#include "creatures/EntityPlayer.h"
#include "game/CollisionQueries.h"
#include "game/EntityActive.h"
#include "game/EntityType.h"

class Level;
class EntityItem;
struct PlayerRecord;

namespace player_detail {

// Journal sections the player unlocks entries in.
constexpr int32_t kJournalMonsters = 3;
constexpr int32_t kJournalItems = 4;
constexpr int32_t kJournalTraps = 5;

// Causes of death the player code writes.
constexpr int32_t CAUSE_MANTRAP = 1008;
constexpr int32_t CAUSE_MUMMY = 1014;
constexpr int32_t CAUSE_GHOST = 1017;
constexpr int32_t CAUSE_DEVIL = 1031;
constexpr int32_t CAUSE_ARROWTRAP = 1101;
constexpr int32_t CAUSE_TIKITRAP = 1104;
constexpr int32_t CAUSE_ACID = 1105;
constexpr int32_t CAUSE_TURRET = 1108;
constexpr int32_t CAUSE_FORCEFIELD = 1109;
constexpr int32_t CAUSE_SPIKEBALL = 1113;
constexpr int32_t CAUSE_BRAINDAMAGE = 1200;
constexpr int32_t CAUSE_ABYSS = 1208;
constexpr int32_t CAUSE_SHOPKEEPER_SHOT = 1215;
constexpr int32_t CAUSE_SCEPTRE_SHOT = 1216;
constexpr int32_t CAUSE_BULLET = 99999;

Level* TheLevel();
int32_t State();
int32_t SubState();

// Sounds at the body (the shared sound rule nudges a sound dead on the
// camera's x), and at the listener.
void Sound(const Entity& at, const char* name);
void ListenerSound(const char* name);

// The interface: the message lines by string key (an empty second line when
// none is given), and journal unlocks.
void Message(const wchar_t* key, const wchar_t* line2 = nullptr);
void Unlock(int32_t entry, int32_t section);

// The run's death cause: the direct write (only while none is recorded and the
// victim is not a computer player) and the shared rule that also unlocks the
// killer's journal entry.
void WriteCause(const EntityPlayer& victim, int32_t cause);
void SetDeathCause(EntityPlayer& victim, int32_t cause);

// Whether a held thing counts as a whip or as a creature.
inline bool IsWhip(const EntityActive* e) {
    return e && (e->type == TYPE_WHIP || e->type == TYPE_WHIP_ALT);
}
inline bool IsCreature(const Entity* e) {
    return e && (e->kind == KIND_MONSTER || e->kind == KIND_PLAYER);
}
EntityItem* AsItem(Entity* e);
EntityActive* AsActiveEntity(Entity* e);

// The facing sign: -1 facing left, +1 facing right.
inline float Facing(const Entity& e) {
    return e.facingLeft ? -1.0f : 1.0f;
}

// 2 on a rope segment, 1 on a ladder or ladder top, 0 otherwise.
int32_t ClimbableAtPoint(float x, float y);
// The cell-aligned x of a point.
float SnapX(float x, float y);

}  // namespace player_detail
