// A monster, shopkeeper or boss. The factory makes it for every monster type and
// then sets its per-type values; the interface keeps one as its monster icon.
// The game core relies on the target and stompable fields, on turning
// shopkeepers hostile and on the scripted caveman of the treasure ending; the
// behaviours by type are the creature code's.
#pragma once

#include <cstdint>

#include "game/EntityActive.h"

class EntityPlayer;

// A shopkeeper's behaviour, kept in EntityActive::aiState.
enum ShopkeeperState : int32_t {
    SHOPKEEPER_IDLE = 0,
    SHOPKEEPER_FOLLOW = 1,
    SHOPKEEPER_HOSTILE = 5,
    SHOPKEEPER_RECOVER = 6,
    SHOPKEEPER_WAIT = 7,
    SHOPKEEPER_PATROL = 8,
    SHOPKEEPER_PACE = 9,
};

constexpr int32_t kCavemanCarrierState = 12;  // the treasure ending's scripted carrier

class EntityMonster : public EntityActive {
public:
    EntityMonster(float x, float y);
    ~EntityMonster() override;
    void Update() override;
    void OnTouch(EntityActive* other) override;
    void Die() override;
    void BeginCollisionPass() override;
    void PrePhysics() override;

    // Turns a calm shopkeeper on the players, arming him when he guards a shop.
    static void MakeShopkeeperHostile(EntityMonster* shopkeeper);
    // The scripted carrier of the treasure ending (aiState 12).
    void UpdateCaveman();

    EntityPlayer* target = nullptr;  // nearest living player or hired hand; cleared on removal
    int32_t retargetTimer = 0;
    uint8_t stompable = 1;    // a player landing on it hurts it
    uint8_t walkStarted = 0;  // the carrier has switched to its walk once
};
