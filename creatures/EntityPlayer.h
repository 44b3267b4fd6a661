// A player body: a human player, a hired hand or a deathmatch computer player.
// The factory makes it for TYPE_PLAYER; the game core keeps it in
// Game::players and reads and writes the fields below; its record outlives it
// between levels. The player's own movement, actions and reactions are the
// creature code's, filled in here as that code lands.
#pragma once

#include <cstdint>

#include "game/EntityActive.h"

class AIBot;
class InputManager;
struct PlayerRecord;

class EntityPlayer : public EntityActive {
public:
    EntityPlayer(float x, float y);
    // Clears the player's slot of Game::players and deletes its bot.
    ~EntityPlayer() override;
    void Update() override;
    void OnTouch(EntityActive* other) override;
    void Die() override;
    void BeginCollisionPass() override;
    void PrePhysics() override;

    // Hangs the player on a ledge beside its hand when it may grab one.
    void TryGrabLedge();

    PlayerRecord* record = nullptr;    // one of the Game's four records, or a hired hand's own
    AIBot* bot = nullptr;              // null for a human; owned
    EntityPlayer* follower = nullptr;  // the chain of hired hands behind a player
    EntityPlayer* leader = nullptr;
    Entity* hangEntity = nullptr;  // the non-tile entity the player hangs from
    float hangOffsetY = 0.0f;
    float savedVelocityX = 0.0f;  // kept over the touch pass, then written back
    float savedVelocityY = 0.0f;
    uint8_t shieldShoved = 0;  // shoved this step by another holder's shield
    uint8_t scripted = 0;      // under a scripted walk or scene this step
    InputManager* inputManager = nullptr;
};
