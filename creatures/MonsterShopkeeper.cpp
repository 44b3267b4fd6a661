// The shopkeeper who guards his shop, follows a player carrying his goods and,
// once the shops are angered, hunts players with a shotgun, jumping walls and
// gaps; the black knight of the haunted castle, who hunts the same way without
// shop rules or gun; and the tunnel man, who only stands and can be stunned.
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/ShopAnger.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

constexpr float kGunOrdered = -99.0f;  // auxValue: a shotgun goes into his hands at the next update
constexpr float kFollowSpeed = 0.07f;
constexpr float kPatrolSpeed = 0.04f;
constexpr float kHuntSpeed = 0.15f;
constexpr int32_t kFacingLock = 50;
constexpr int32_t kAnimStand = 0;
constexpr int32_t kAnimWalk = 1;
constexpr int32_t kAnimRecover = 8;
constexpr int32_t kAnimLying = 9;
constexpr int32_t kAnimCarried = 16;

Level* TheLevel() {
    return gGame ? gGame->level : nullptr;
}

bool SolidAt(float x, float y) {
    Level* level = TheLevel();
    return level && level->IsSolidAt(x, y, true);
}

int32_t Pause() {
    return 50 + static_cast<int32_t>(NextRandom() % 51u);
}

float ByFacing(const Entity& e, float speed) {
    return e.facingLeft ? -speed : speed;
}

// The shop guards' probe: walls 0.6 to the side, and no floor there.
struct GuardProbe {
    bool wallLeft6, wallRight6, blockedLeft, blockedRight;
};

GuardProbe Probe(const Entity& m) {
    GuardProbe p;
    p.wallLeft6 = SolidAt(m.x - 0.6f, m.y);
    p.wallRight6 = SolidAt(m.x + 0.6f, m.y);
    p.blockedLeft = p.wallLeft6 || !SolidAt(m.x - 0.6f, m.y - 0.8f);
    p.blockedRight = p.wallRight6 || !SolidAt(m.x + 0.6f, m.y - 0.8f);
    return p;
}

void FaceTarget(EntityMonster& m) {
    if (m.target) m.facingLeft = m.x > m.target->x;
}

EntityActive* GunInHands(EntityMonster& m) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(m.x, m.y, TYPE_SHOTGUN, true);
    if (!e || e->kind != KIND_ITEM) return nullptr;
    auto* gun = static_cast<EntityActive*>(e);
    m.heldItem = gun;
    gun->holder = &m;
    return gun;
}

// The stunned pose of the walkers; true while airborne.
bool StunnedPose(EntityMonster& m) {
    if (!m.onGround && !m.holder && !m.riding) {
        if (m.bounced)
            m.SetAnimation(m.velocityY < 0.0f ? 16 : 15);
        else
            m.SetAnimation((m.velocityX < 0.0f) == (m.facingLeft != 0) ? 13 : 14);
        return true;
    }
    m.SetAnimation(m.holder || m.riding ? kAnimCarried : kAnimLying);
    return false;
}

// Walking to and fro, turning at walls and ledges; false when boxed in (he
// then stops, facing left unless a wall is on his left).
bool PatrolWalk(EntityMonster& m, const GuardProbe& p) {
    m.SetAnimation(kAnimWalk);
    if (m.facingLeft && p.blockedLeft)
        m.facingLeft = 0;
    else if (!m.facingLeft && p.blockedRight)
        m.facingLeft = 1;
    if (!m.riding) m.velocityX = ByFacing(m, kPatrolSpeed);
    if (p.blockedLeft && p.blockedRight) {
        m.velocityX = 0.0f;
        m.facingLeft = p.wallLeft6 ? 0 : 1;
        return false;
    }
    return true;
}

// Standing still on the ground until the countdown ends, then a walk the
// way a coin falls; false while still waiting. The shopkeeper stays put
// while he is boxed in; the black knight sets off all the same and stops
// again in his patrol.
bool WaitThenWalk(EntityMonster& m, const GuardProbe& p, int32_t walkState, bool stayBoxedIn) {
    m.SetAnimation(kAnimStand);
    if (!m.onGround) return false;
    m.velocityX = 0.0f;
    if (m.counterA > 0) {
        --m.counterA;
        return false;
    }
    if (stayBoxedIn && p.blockedLeft && p.blockedRight) return false;
    m.facingLeft = (NextRandom() & 1u) != 0;
    m.aiState = walkState;
    m.velocityX = ByFacing(m, kPatrolSpeed);
    m.counterA = Pause();
    return true;
}

// The hunt of shopkeepers and black knights: at full tilt, turning at walls,
// jumping what stands one or two tiles ahead unless the target is close and
// level with him, and turning toward a target 3 to 4 tiles away at most every
// 50 steps.
void Hunt(EntityMonster& m, const GuardProbe& p, float d2) {
    m.SetAnimation(kAnimWalk);
    if (m.facingLeft && p.wallLeft6)
        m.facingLeft = 0;
    else if (!m.facingLeft && p.wallRight6)
        m.facingLeft = 1;
    const float s = m.facingLeft ? -1.0f : 1.0f;
    const bool closeAndLevel = d2 < 64.0f && m.target && m.target->y - m.y <= 0.2f;
    if (m.onGround && !closeAndLevel && !m.riding) {
        if (SolidAt(m.x + 2.0f * s, m.y))
            m.velocityY = 0.1f + 0.06f * static_cast<float>(1u + (NextRandom() & 1u));
        else if (m.target && m.target->y - m.y > 1.0f && SolidAt(m.x + 2.0f * s, m.y + 1.0f))
            m.velocityY = 0.1f + 0.06f * static_cast<float>(2u + (NextRandom() & 1u));
        else if (SolidAt(m.x + s, m.y))
            m.velocityY = 0.1f + 0.06f * static_cast<float>(1u + (NextRandom() & 1u));
    }
    if (m.onGround && d2 > 9.0f && d2 < 16.0f && m.counterB == 0) {
        FaceTarget(m);
        m.counterB = kFacingLock;
    }
    if (!m.riding) m.velocityX = ByFacing(m, kHuntSpeed);
}

}  // namespace

void EntityMonster::UpdateShopkeeper() {
    if (auxValue == kGunOrdered) {
        auxValue = 0.0f;
        GunInHands(*this);
        guardsShop = 0;
    }
    const GuardProbe p = Probe(*this);
    const float d2 = TargetDistance2();
    if (counterB > 0) --counterB;
    const bool angry = gGame && gGame->shopsAngry;
    if ((stunned && angry) || hitPoints <= 0) {
        isPickable = 1;  // he can be carried
    } else if (holder) {
        if (holder->heldItem == this) holder->heldItem = nullptr;
        holder = nullptr;
    } else {
        isPickable = 0;
    }
    if (stunned) {
        StunnedPose(*this);
        if (hitPoints > 0) {
            if (stunTimer > 0) {
                --stunTimer;
            } else {
                stunned = 0;
                bounced = 0;
                aiState = angry ? SHOPKEEPER_HOSTILE : SHOPKEEPER_IDLE;
            }
        }
        return;
    }
    switch (aiState) {
        case SHOPKEEPER_IDLE: {
            if (!onGround) break;
            const EntityActive* goods = target ? target->heldItem : nullptr;
            const bool ownGoods =
                goods && goods->forSale && TheLevel() && goods->shopRoom == TheLevel()->RoomIndexAt(x, y);
            if (ownGoods && d2 >= 4.0f) {
                aiState = SHOPKEEPER_FOLLOW;
            } else {
                SetAnimation(kAnimStand);
                velocityX = 0.0f;
            }
            break;
        }
        case SHOPKEEPER_FOLLOW:
            if (target && target->heldItem && target->heldItem->forSale && d2 >= 1.0f &&
                target->y - y < 2.0f) {
                SetAnimation(kAnimWalk);
                FaceTarget(*this);
                if (!riding) velocityX = ByFacing(*this, kFollowSpeed);
            } else {
                aiState = SHOPKEEPER_IDLE;
            }
            break;
        case SHOPKEEPER_WAIT:
            WaitThenWalk(*this, p, SHOPKEEPER_PATROL, true);
            if (d2 < 36.0f) aiState = SHOPKEEPER_HOSTILE;
            break;
        case SHOPKEEPER_PATROL:
            if (!PatrolWalk(*this, p)) {
                aiState = SHOPKEEPER_WAIT;
            } else if (onGround) {
                if (counterA > 0) {
                    --counterA;
                } else {
                    aiState = SHOPKEEPER_WAIT;
                    counterA = Pause();
                }
            }
            if (d2 < 36.0f) aiState = SHOPKEEPER_HOSTILE;
            break;
        case SHOPKEEPER_PACE:
            // The vault's keeper walks to and fro for good and never attacks by himself.
            PatrolWalk(*this, p);
            break;
        case SHOPKEEPER_RECOVER:
            SetAnimation(kAnimRecover);
            if (onGround) velocityX = 0.0f;
            if (IsAnimationDone(kAnimRecover)) aiState = SHOPKEEPER_HOSTILE;
            break;
        case SHOPKEEPER_HOSTILE: {
            if (gGame && target && d2 < 100.0f && std::fabs(target->y - y) < 36.0f &&
                !gGame->shopkeeperMusicOn && gGame->soundSystem)
                gGame->soundSystem->CrossfadeToMusicSlot2();
            if (gGame && gGame->entityList && gGame->entityList->angryShopkeepers <= 0)
                AngerShopkeepers(*gGame->entityList, ANGER_SILENT);
            harmless = 0;
            Hunt(*this, p, d2);
            // He fires at a target in front of him, neither too near nor too far,
            // and never through the wall right in front of him.
            if (heldItem && target && d2 > 4.0f && d2 < 144.0f && std::fabs(target->x - x) < 5.0f) {
                const bool inFront = facingLeft ? target->x < x : target->x > x;
                const bool wall = facingLeft ? p.wallLeft6 : p.wallRight6;
                const float s = facingLeft ? -1.0f : 1.0f;
                if (inFront && !wall && !SolidAt(x + s, y)) {
                    EntityActive* gun = heldItem;
                    gun->EntityActive::Update();
                    if (heldItem == gun && gun->kind == KIND_ITEM) static_cast<EntityItem*>(gun)->Use();
                }
            }
            break;
        }
        default:
            break;
    }
}

void EntityMonster::UpdateBlackKnight() {
    const GuardProbe p = Probe(*this);
    const float d2 = TargetDistance2();
    if (counterB > 0) --counterB;
    if (stunned) {
        StunnedPose(*this);
        if (hitPoints > 0) {
            if (stunTimer > 0) {
                --stunTimer;
            } else {
                // Whatever the shops' mood, he gets up hunting.
                stunned = 0;
                bounced = 0;
                aiState = SHOPKEEPER_HOSTILE;
            }
        }
        return;
    }
    if (aiState == SHOPKEEPER_IDLE) aiState = SHOPKEEPER_WAIT;
    switch (aiState) {
        case SHOPKEEPER_WAIT:
            WaitThenWalk(*this, p, SHOPKEEPER_PATROL, false);
            if (d2 < 36.0f) aiState = SHOPKEEPER_HOSTILE;
            break;
        case SHOPKEEPER_PATROL:
            // Boxed in, he stands in his patrol until its countdown ends; it is
            // the patrol's wider look that finds a target up to 8 away.
            PatrolWalk(*this, p);
            if (onGround) {
                if (counterA > 0) {
                    --counterA;
                } else {
                    aiState = SHOPKEEPER_WAIT;
                    counterA = Pause();
                }
            }
            if (target && y <= target->y && d2 < 64.0f) aiState = SHOPKEEPER_HOSTILE;
            break;
        case SHOPKEEPER_HOSTILE:
            Hunt(*this, p, d2);
            break;
        default:
            break;
    }
}

void EntityMonster::UpdateTunnelMan() {
    if (!stunned) {
        if (aiState == SHOPKEEPER_IDLE) SetAnimation(kAnimStand);
        return;
    }
    counterC = 1;  // he remembers being hit
    if (holder) {
        SetAnimation(kAnimCarried);
        return;
    }
    if (StunnedPose(*this)) return;
    if (hitPoints <= 0) return;
    if (stunTimer > 0) {
        --stunTimer;
        return;
    }
    stunned = 0;
    bounced = 0;
    aiState = SHOPKEEPER_IDLE;
    counterA = Pause();
}
