// Stand-in until the entity model lands: the moving entity with the fields and
// the six virtual slots the creature and item classes override. The entity
// issue replaces it with the full EntityActive and its physics.
#pragma once

#include <cstdint>

#include "game/Entity.h"

struct PlayerInput;
struct AnimEntry;

class EntityActive : public Entity {
public:
    EntityActive(float x, float y);
    ~EntityActive() override;                         // slot 0
    void Update() override {}                         // slot 1
    virtual void OnTouch(EntityActive* /*other*/) {}  // slot 2
    virtual void Die() {}                             // slot 3
    virtual void BeginCollisionPass() {}              // slot 4
    virtual void PrePhysics() {}                      // slot 5

    // Makes index current at its first frame; the current index again changes nothing.
    void SetAnimation(int32_t index);

    int32_t animation = -99;
    int32_t animFrame = -99;
    int32_t hitPoints = 1;
    int32_t value = 0;
    int32_t aiState = 0;
    int32_t counterA = 0, counterB = 0, counterC = 0, counterD = 0;
    int32_t frozenTimer = 0;
    int32_t contactDamage = 0;
    int32_t stunTimer = 0;
    int32_t flinchTimer = 0;
    int32_t throwCooldown = 0;
    int32_t priceBubble = 0;  // price prompt size 0..10
    float friction = 0.015f;
    float fallDistance = 0.0f;
    float walkSpeed = 0.1f;
    float runSpeed = 0.15f;
    float crawlSpeed = 0.05f;
    float jumpSpeed = 0.14f;
    uint8_t touchesOthers = 1;
    uint8_t collidesWithLevel = 1;
    uint8_t forSale = 0;
    uint8_t embedded = 0;
    uint8_t noGravity = 0;
    uint8_t onGround = 0;
    uint8_t hanging = 0;
    uint8_t climbing = 0;
    uint8_t physicsEnabled = 1;
    uint8_t tracksFall = 0;
    uint8_t isBody = 0;
    uint8_t stunned = 0;
    uint8_t controllable = 1;
    uint8_t attacking = 0;
    uint8_t guardsShop = 0;
    uint8_t grabState = 0;
    uint8_t animDone = 0;
    uint8_t isMetal = 0;
    uint8_t isSticky = 0;
    uint8_t crushable = 1;
    uint8_t breaksWhenCrushed = 0;
    uint8_t touchesWhenHeld = 0;
    uint8_t canBeSnared = 1;
    uint8_t timed = 0;
    uint8_t breakable = 0;
    uint8_t canHit = 1;
    uint8_t throwCooldownDone = 1;
    uint8_t isTileLike = 0;
    uint8_t stateFlag = 0;
    uint8_t whipFlag = 0;
    uint8_t vulnerable = 1;
    int32_t sacrificeValue = 1;
    float impulseScale = 1.0f;
    float baseFriction = 0.015f;
    float auxValue = 0.0f;
    Entity* attachedTo = nullptr;
    const AnimEntry* animations = nullptr;
    PlayerInput* input = nullptr;
    EntityActive* holder = nullptr;
    EntityActive* heldItem = nullptr;
    EntityActive* backItem = nullptr;
    float velocityX = 0.0f, velocityY = 0.0f;
    float holdOffsetX = 0.0f, holdOffsetY = 0.0f;
};
