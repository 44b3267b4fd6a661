#include "creatures/EntityMonster.h"

#include "creatures/EntityPlayer.h"
#include "game/Game.h"

namespace {
constexpr int32_t kShotgunType = 515;
constexpr float kCarrierSpeed = -0.015f;
}  // namespace

EntityMonster::EntityMonster(float x, float y) : EntityActive(x, y) {
    kind = KIND_MONSTER;
    holdOffsetX = 0.25f;
    holdOffsetY = 0.0f;
    lightColor[0] = 0.9f;
    lightColor[1] = 0.0f;
    lightColor[2] = 0.0f;
    lightRadius = 3.0f;
    castsLight = 0;
    aiState = 0;
}

EntityMonster::~EntityMonster() = default;

void EntityMonster::Update() {
    if (aiState == kCavemanCarrierState) UpdateCaveman();
}

void EntityMonster::OnTouch(EntityActive*) {}

void EntityMonster::Die() {}

void EntityMonster::BeginCollisionPass() {}

void EntityMonster::PrePhysics() {}

void EntityMonster::MakeShopkeeperHostile(EntityMonster* shopkeeper) {
    if (!shopkeeper || shopkeeper->stunned || shopkeeper->hitPoints <= 0) return;
    if (shopkeeper->aiState == SHOPKEEPER_HOSTILE || shopkeeper->aiState == SHOPKEEPER_RECOVER) return;
    if (shopkeeper->target) shopkeeper->facingLeft = shopkeeper->target->x < shopkeeper->x;
    shopkeeper->aiState = SHOPKEEPER_HOSTILE;
    shopkeeper->isPickable = 1;
    if (shopkeeper->guardsShop && gGame) {
        auto* shotgun =
            static_cast<EntityActive*>(gGame->CreateEntity(shopkeeper->x, shopkeeper->y, kShotgunType, true));
        if (shotgun) {
            shopkeeper->heldItem = shotgun;
            shotgun->holder = shopkeeper;
        }
        shopkeeper->guardsShop = 0;
    }
}

void EntityMonster::UpdateCaveman() {
    facingLeft = 1;
    walkStarted = 1;
    const bool credits = gGame && (gGame->subState == SUB_CREDITS || gGame->subState == SUB_CREDITS_DONE);
    velocityX = credits ? kCarrierSpeed : 0.0f;
}
