// Heavy round things and the chains that hold them: the boulder that rolls at
// the farthest player, the spike ball circling its block on an arm of links
// (freed, it rolls on as a boulder), and the links of the ball chained to a
// player. The item update runs each routine after the shared physics; what a
// boulder or spike ball does to what it hits is the touch and crush rules.
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "items/EntityItem.h"
#include "items/ItemTrapRules.h"
#include "items/ItemWorld.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

constexpr float kBoulderCharge = 0.25f;  // the speed it heads for its player at
constexpr float kBoulderHop = -0.2f;
constexpr float kSpikeBallRadius = 3.0f;
constexpr float kOrbitSpeedScale = 0.01f;  // value is in hundredths of a radian per step
constexpr float kTangentScale = 0.1f;
constexpr int32_t kSpikeBallPage = 113;
constexpr int32_t kRubbleFrame = 16;
constexpr int32_t kDoorAnimation = 21;  // the player is going through a door
constexpr float kUnheldChainDepth = 12.5f;

// The ball or link on its circle about the centre, with the velocity of the
// turn so that what it strikes is struck along it.
void Orbit(EntityItem& e, const Entity& centre, float radius) {
    e.noGravity = 1;
    e.collidesWithLevel = 0;
    const float a = e.auxValue;
    e.x = centre.x + radius * std::cos(a);
    e.y = centre.y + radius * std::sin(a);
    e.auxValue += static_cast<float>(e.value) * kOrbitSpeedScale;
    // A speed of 0 has no sense of turning; it is taken as the positive one.
    const float sign = e.value < 0 ? -1.0f : 1.0f;
    e.velocityX = sign * (centre.y - e.y) * kTangentScale;
    e.velocityY = -sign * (centre.x - e.x) * kTangentScale;
}

float Hundredths(uint32_t draw, uint32_t mod, int32_t base) {
    return static_cast<float>(static_cast<int32_t>(draw % mod) + base) * 0.01f;
}

}  // namespace

void EntityItem::UpdateBoulder() {
    angle -= velocityX;
    if (gGame && (gGame->state == STATE_DEATHMATCH || gGame->state == STATE_DEATHMATCH_RESULTS)) stage = 1;
    if (stage != 0 || velocityY <= 0.0f) return;
    // On its first bounce it heads for the player farthest away.
    const EntityPlayer* target = nullptr;
    float farthest = -1.0f;
    for (int32_t p = 0; gGame && p < kMaxPlayers; ++p) {
        const EntityPlayer* player = gGame->players[p];
        if (!player) continue;
        const float dx = player->x - x, dy = player->y - y;
        const float d2 = dx * dx + dy * dy;
        if (p == 0 && d2 <= 0.0f) continue;
        if (d2 > farthest) {
            farthest = d2;
            target = player;
        }
    }
    velocityX = target && x < target->x ? kBoulderCharge : -kBoulderCharge;
    velocityY = kBoulderHop;
    stage = 1;
}

void EntityItem::UpdateSpikeBall() {
    angle += static_cast<float>(value) * kOrbitSpeedScale;
    if (stunTimer > 0) --stunTimer;
    if (stunTimer <= 0) creditedPlayer = kNoPlayer;
    if (partner) {
        Orbit(*this, *partner, kSpikeBallRadius);
        return;
    }
    // Its arm is gone: from now on it is a boulder that never steers.
    touchesWhenHeld = 0;
    contactDamage = 0;
    type = TYPE_BOULDER;
    collidesWithLevel = 1;
    noGravity = 0;
    stunned = 1;
    isSolid = 1;
    stage = 1;
    items::UnlockTrapPage(kSpikeBallPage);
    Level* level = items::CurrentLevel();
    if (Entity* inside = FindSolidOverlap(*this, 0.0f, 0.0f)) {
        if (inside->indestructible) {
            pendingRemoval = 1;
        } else if (EntityFloor* floor = AsFloorTile(inside)) {
            floor->Break();
            if (level) level->DestroyTile(inside);
        }
    }
    RegisterTileLike();
}

void EntityItem::UpdateSpikeBallChain() {
    angle += static_cast<float>(value) * kOrbitSpeedScale;
    if (partner) {
        Orbit(*this, *partner, linkParam);
        // Outer links are drawn in front of inner ones.
        depth = 12.7f - 0.01f * linkParam;
        return;
    }
    for (int i = 0; i < 2; ++i) {
        EntityActive* r = items::Create(x, y, TYPE_RUBBLE);
        if (!r) continue;
        r->velocityX = Hundredths(NextRandom(), 41, -20);
        r->velocityY = Hundredths(NextRandom(), 11, 20);
        r->height = Hundredths(NextRandom(), 51, 50);
        r->width = Hundredths(NextRandom(), 51, 50);
        r->touchesOthers = 0;
        r->hitboxDown = r->height * 0.625f;
        r->hitboxUp = r->height * 0.2f;
        r->hitboxHalfWidth = r->width * 0.2f;
        r->SetFrame(kRubbleFrame);
    }
    pendingRemoval = 1;
}

void EntityItem::UpdateChainLink() {
    if (counterA > 0) {
        // Dissolving after a door: each link waits its turn, the one nearest the player last.
        velocityX = velocityY = 0.0f;
        noGravity = 1;
        if (counterB <= 0)
            pendingRemoval = 1;
        else
            --counterB;
        return;
    }
    auto* ball = partner && partner->kind == KIND_ITEM ? static_cast<EntityItem*>(partner) : nullptr;
    EntityActive* player = ball ? ball->partner : nullptr;
    if (!player) {
        type = TYPE_RUBBLE;
        return;
    }
    noGravity = 1;
    collidesWithLevel = 0;
    if (player->animation == kDoorAnimation) {
        velocityX = velocityY = 0.0f;
        return;
    }
    const float k = linkParam;
    x = k * ball->x + (1.0f - k) * player->x;
    y = (1.0f - k) * (player->y - 0.3f) + k * ball->y;
    depth = (ball->holder ? ball->holder->depth : kUnheldChainDepth) + k * 0.01f + 0.01f;
}
