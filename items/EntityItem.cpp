#include "items/EntityItem.h"

#include <algorithm>

#include "engine/Camera.h"
#include "game/Game.h"
#include "interface/UserInterface.h"

namespace {
constexpr float kWalkerSpeed = -0.015f;
constexpr int32_t kCreditsCue = 500;
}  // namespace

EntityItem::EntityItem(float x, float y) : EntityActive(x, y) {
    kind = KIND_ITEM;
    width = height = 1.25f;
    contactDamage = 1;
    frame = 0;
    friction = 0.04f;
    holdOffsetX = 0.35f;
    holdOffsetY = -0.05f;
    lightColor[0] = 1.0f;
    lightColor[1] = 1.0f;
    lightColor[2] = 0.0f;
    lightRadius = 2.0f;
    castsLight = 0;
}

EntityItem::~EntityItem() = default;

void EntityItem::Update() {
    switch (type) {
        case TYPE_CUTSCENE_WALKER:
            UpdateCutsceneWalker();
            break;
        case TYPE_ENDING_STAR:
            UpdateEndingStar();
            break;
        default:
            break;
    }
}

void EntityItem::OnTouch(EntityActive*) {}

void EntityItem::Die() {}

void EntityItem::BeginCollisionPass() {}

void EntityItem::PrePhysics() {}

void EntityItem::SwapSwayBuffers() {
    std::swap(swayCurrent, swayPrevious);
}

EntityItem* EntityItem::EmbedInBlock() {
    embedded = 1;
    noGravity = 1;
    collidesWithLevel = 0;
    touchesOthers = 0;
    physicsEnabled = 0;
    return this;
}

void EntityItem::OpenContainer() {
    if (!openable) return;
    // What a container releases is the item code's; here it is only spent.
    openable = 0;
}

void EntityItem::UpdateCutsceneWalker() {
    if (!gGame) return;
    const int32_t sub = gGame->subState;
    velocityX = (sub == SUB_CREDITS || sub == SUB_CREDITS_DONE) ? kWalkerSpeed : 0.0f;
    if (!gCamera) return;
    if (sub == SUB_CREDITS && x <= gCamera->x + 1.0f) {
        gGame->subState = SUB_NORMAL;  // the fireworks and the scroll start
    } else if (sub == SUB_CREDITS_DONE && stage == 0 && x <= gCamera->x - 9.0f) {
        stage = 1;
        if (gGame->userInterface) gGame->userInterface->endCreditsTicks = kCreditsCue;  // the credits move on
    }
}

void EntityItem::UpdateEndingStar() {
    if (counterA == 0) {
        if (alpha > 0.8f) {
            alpha -= 0.01f;
        } else {
            alpha = 0.8f;
            counterA = 1;
        }
    } else {
        if (alpha < 1.0f) {
            alpha += 0.01f;
        } else {
            alpha = 1.0f;
            counterA = 0;
        }
    }
}
