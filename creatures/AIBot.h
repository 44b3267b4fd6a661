// The computer controller of a player body: a deathmatch opponent or a hired
// hand. The game core creates one for each such body (Game::SpawnPlayers,
// Game::SpawnHiredHand), keeps it in EntityPlayer::bot and runs its thinking
// once per step before any entity updates; the bot writes its owner's
// PlayerInput. Its path search and decisions are the creature code's.
#pragma once

#include <cstdint>

class Entity;
class EntityBackground;
class EntityPlayer;
struct PlayerInput;

class AIBot {
public:
    explicit AIBot(EntityPlayer* owner);
    // Deletes the marker, its own controller record, and a hired hand's own record.
    ~AIBot();
    AIBot(const AIBot&) = delete;
    AIBot& operator=(const AIBot&) = delete;

    // One step of thinking; only in the play, tunnel and deathmatch states.
    void Update();

    EntityPlayer* owner = nullptr;
    int32_t personality = 0;  // 0..2, different from every other present bot when it can be
    int32_t pendingAction = -1;
    int32_t mode = 0;
    uint8_t needGoal = 1;
    uint8_t hiredHand = 0;                 // follows its leader, never attacks players
    uint8_t sharedRecord = 1;              // the owner's record belongs to the Game
    uint8_t arena = 0;                     // made for a deathmatch round
    int32_t scores[4] = {};                // the players' deathmatch scores, truncated
    float originX = 0.0f, originY = 0.0f;  // the path grid's origin
    Entity* target = nullptr;              // what the bot goes for; cleared when that entity is removed
    EntityBackground* marker = nullptr;    // the screen sprite over the bot; owned
    PlayerInput* ownInput = nullptr;       // the record the bot writes for its owner; owned
};
