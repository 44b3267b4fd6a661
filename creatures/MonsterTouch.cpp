// What the items and other monsters that touch a monster do to it: strikes of
// swung and thrown weapons and shots, freezing, burning, webs and the worm's
// tongue, springs, being eaten by a mantrap or swallowed by the worm, and who
// is credited with it. A monster does nothing to a player here: the player's
// own touch deals the contact damage and applies stomps.
#include <cmath>

#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/EntityFactory.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "game/ShopAnger.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

bool IsAnubis(const Entity& e) {
    return e.type == TYPE_ANUBIS || e.type == TYPE_ANUBISII;
}

constexpr int32_t kStrikeCooldown = 30;
constexpr int32_t kGrudgeForGood = 99;
constexpr int32_t kLitTorch = 1;
constexpr int32_t kBombAlmostOff = 148;
constexpr int32_t kMantrapSwallowing = 5;
constexpr int32_t kWormSwallowStage = 18;
constexpr float kStunnedBodyBreaks = 0.15f;
constexpr float kFastObject = 0.1f;
constexpr float kFastLightObject = 0.05f;
constexpr int32_t kHandBlowPause = 20;  // steps a hand is not hurt again after a body's blow
constexpr float kWideMonster = 1.5f;
constexpr float kSwallowSize = 1.3f;
constexpr int32_t kYamaEggTexture = 407;
constexpr int32_t kYamaEggAnimation = 33;
constexpr int32_t kShreds = 3;
constexpr int32_t kShredFrame = 41;

// The bosses that wait for the players (see EntityMonster::WaitsForPlayers).
bool IsWaitingBoss(int32_t type) {
    return type == TYPE_YETIKING || type == TYPE_ANUBIS || type == TYPE_KINGYAMA ||
           type == TYPE_KINGYAMA_HAND || type == TYPE_BLACKKNIGHT;
}

// Thrown, swung, set off or flung by a player (or what a player's doing
// credits to him).
bool SetGoingByAPlayer(const Entity& e) {
    return e.creditedPlayer >= 0 && e.creditedPlayer < kMaxPlayers;
}

bool IsGem(int32_t type) {
    return type == TYPE_GEM_800 || type == TYPE_GEM_1200 || type == TYPE_GEM_1600;
}

bool IsSwungBlade(int32_t type) {
    return type == TYPE_WHIP || type == TYPE_MACHETE || type == TYPE_MATTOCK;
}

bool Moving(const EntityActive& e) {
    return e.velocityX != 0.0f || e.velocityY != 0.0f;
}

bool FasterThan(const EntityActive& e, float speed) {
    return std::fabs(e.velocityX) > speed || std::fabs(e.velocityY) > speed;
}

EntityItem* AsItem(EntityActive* e) {
    return e && e->kind == KIND_ITEM ? static_cast<EntityItem*>(e) : nullptr;
}

void AngerTheShops() {
    if (gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, ANGER_YOULL_PAY);
}

// The credit goes with the object; a damsel keeps hers when it carries none.
void Credit(EntityMonster& m, const Entity& other) {
    if (m.type == TYPE_DAMSEL && other.creditedPlayer == kNoPlayer) return;
    m.creditedPlayer = other.creditedPlayer;
}

// The touch of an item. Returns once a rule ends the handler.
void TouchItem(EntityMonster& m, EntityActive& other) {
    EntityItem* item = AsItem(&other);
    if (m.type == TYPE_GHOST) {
        if (other.type == TYPE_GUST) {
            m.velocityX += other.velocityX > 0.0f ? 0.005f : -0.005f;
        } else if (IsGem(other.type)) {
            // The ghost turns a gem it passes into a big treasure.
            other.type = TYPE_BIG_TREASURE;
            other.SetFrame(7);
            other.value = 5000;
            SpawnSmallDust(other.x, other.y);
        }
        return;
    }
    if (IsSwungBlade(other.type) && other.holder && other.SwingStillBehind()) {
        const EntityActive& h = *other.holder;
        if ((h.facingLeft && h.x > m.x) || (!h.facingLeft && h.x < m.x)) return;
    }
    if (other.type == TYPE_SHIELD_GUARD && item && item->partner && item->partner->holder != &m &&
        m.physicsEnabled && m.type != TYPE_KINGYAMA_HAND) {
        const float reach = other.hitboxHalfWidth + m.hitboxHalfWidth + 0.04f;
        m.x = other.facingLeft ? other.x - reach : other.x + reach;
        Credit(m, other);
    }
    if (m.type == TYPE_MAGMAMAN) {
        if (other.type == TYPE_FREEZE_SHOT) {
            Credit(m, other);
            m.Freeze();
            other.velocityX = 0.0f;
            other.pendingRemoval = 1;
        } else if (other.type == TYPE_WEB && other.burnTimer < 50) {
            other.burnTimer = 100;
        }
        return;
    }
    if (m.type == TYPE_MANTRAP && m.animation == kMantrapSwallowing) return;
    if (other.type == TYPE_ITEM_34) return;
    if (other.type == TYPE_BOOMERANG && item && item->partner == &m) return;

    if (other.type == TYPE_FORCEFIELD_BEAM && m.physicsEnabled) {
        const float reach = other.hitboxHalfWidth + m.hitboxHalfWidth + 0.02f;
        if (m.x >= other.x) {
            m.x = other.x + reach;
            if (m.velocityX < 0.0f) m.velocityX = -m.velocityX;
        } else {
            m.x = other.x - reach;
            if (m.velocityX > 0.0f) m.velocityX = -m.velocityX;
        }
    }
    // What no player set going strikes no boss that waits for the players.
    const bool spared = !SetGoingByAPlayer(other) && m.WaitsForPlayers();
    if (other.type == TYPE_FREEZE_SHOT) {
        if (m.type == TYPE_MAMMOTH) return;
        // A UFO's shot: a frozen boss would shatter where it lands.
        if (spared) return;
        Credit(m, other);
        m.Freeze();
        other.velocityX = 0.0f;
        other.pendingRemoval = 1;
    }
    if (other.type == TYPE_TORCH && other.counterA == kLitTorch && Moving(other) && m.burnTimer < 50)
        m.burnTimer = 100;

    const bool shopkeeper = m.type == TYPE_SHOPKEEPER;
    const bool stunShot = other.type == TYPE_VENOM_SHOT || other.type == TYPE_BUBBLE;
    if (other.touchesWhenHeld) {
        if (other.type == TYPE_HOMING_SHOT &&
            (m.type == TYPE_ALIENLORD || m.type == TYPE_ANUBIS || m.type == TYPE_ANUBISII))
            return;
        // Cobras spit on their own, player near or not: the temple's boss is
        // beaten by players, not by the cobra crawling under him.
        if (other.type == TYPE_VENOM_SHOT && IsAnubis(m)) return;
        if (other.type == TYPE_FLY && m.type == TYPE_MUMMY) return;
        // A trap's spike, a snail's bubble, a monster's swing pass it by.
        if (spared) return;
        if (other.breaksWhenCrushed) {
            if (other.type == TYPE_LASER_SHOT) {
                other.counterC = 1;
            } else {
                SpawnSmallPuff(m.x, m.y);
                other.pendingRemoval = 1;
            }
        }
        if (EntityActive* h = other.holder) {
            if (!m.canHit || m.indestructible || m.attachedTo == h) return;
            const float dir = m.x >= h->x ? 1.0f : -1.0f;
            const float puffX = other.x <= m.x ? other.x + 0.5f : other.x - 0.5f;
            const float puffY = other.y - 0.15f;
            bool killed = false;
            if (m.whipFlag && other.type == TYPE_WHIP) {
                Credit(m, other);
                if (m.isMetal) m.PlaySound("rubble_metal1.wav");
                if (m.vulnerable) SpawnLandingPuff(puffX, puffY);
                killed = m.TakeDamage(0, 0, 0, dir * 0.08f, 0.05f);
            } else {
                Credit(m, other);
                if (m.stunned && m.isBody && other.type == TYPE_WHIP) {
                    if (m.vulnerable) SpawnLandingPuff(puffX, puffY);
                    killed = m.TakeDamage(0, 0, 0, dir * 0.1f, 0.1f);
                } else {
                    // The grudge is marked before the blow lands.
                    if (shopkeeper && other.creditedPlayer >= 0 && m.hitPoints <= other.contactDamage &&
                        gGame)
                        gGame->shopkeeperGrudge = kGrudgeForGood;
                    if (m.vulnerable) SpawnSpringPuff(puffX, puffY);
                    killed = other.type == TYPE_WHIP_ALT
                                 ? m.TakeDamage(100, 200, 0, dir * 0.1f, 0.1f)
                                 : m.TakeDamage(other.contactDamage, 200, 0, dir * 0.1f, 0.1f);
                }
            }
            if (killed) return;
            m.canHit = 0;
            m.hitCooldown = kStrikeCooldown;
        } else {
            if (other.creditedPlayer != kNoPlayer) Credit(m, other);
            if (m.hanging && !(m.throwCooldownDone && other.contactDamage > 0)) m.hanging = 0;
            const bool toward =
                (m.x > other.x && other.velocityX > 0.0f) || (m.x <= other.x && other.velocityX < 0.0f);
            if (toward) {
                if (shopkeeper && !stunShot && other.creditedPlayer >= 0 &&
                    other.contactDamage >= m.hitPoints && gGame)
                    gGame->shopkeeperGrudge = kGrudgeForGood;
                if (m.vulnerable) {
                    const float puffX = other.facingLeft ? other.x - 0.5f : other.x + 0.5f;
                    if (m.hitPoints > 0)
                        SpawnSpringPuff(puffX, other.y);
                    else
                        SpawnLandingPuff(puffX, other.y);
                }
                const float knockX = other.velocityX * 0.8f;
                if (shopkeeper && stunShot) {
                    m.TakeDamage(0, 100, 1, knockX, 0.1f);
                    return;
                }
                const int32_t invulnerable = shopkeeper && other.type == TYPE_TIKI_SPIKE ? 1 : 0;
                if (m.TakeDamage(other.contactDamage, 100, invulnerable, knockX, 0.1f)) return;
            }
            m.canHit = 0;
            m.hitCooldown = kStrikeCooldown;
        }
    } else if (m.stunned && m.isBody && FasterThan(m, kStunnedBodyBreaks)) {
        // A stunned body flung into things breaks them open.
        if (item && item->openable)
            item->OpenContainer();
        else if (other.isFragile)
            other.pendingRemoval = 1;
    }

    const bool snare =
        other.type == TYPE_WEB || other.type == TYPE_SPIDERWEB || other.type == TYPE_WORM_TONGUE;
    if (snare && m.canBeSnared && !m.holder) {
        if ((m.type == TYPE_BEE || m.type == TYPE_QUEENBEE) && other.type == TYPE_SPIDERWEB) {
            // Bees fly through spider webs.
        } else if (m.type == TYPE_BLACKKNIGHT && other.type == TYPE_WEB) {
            for (int i = 0; i < kShreds; ++i) {
                const int32_t h = 50 + static_cast<int32_t>(NextRandom() % 51u);
                const int32_t w = 50 + static_cast<int32_t>(NextRandom() % 51u);
                EntityActive* shred =
                    SpawnDebris(TYPE_FLUTTER_BIT, kShredFrame, other.x, other.y, h, w, 0.2f, 0.2f);
                if (shred && other.counterC >= 1) shred->counterC = 1;
            }
            other.pendingRemoval = 1;
        } else if (other.type == TYPE_WORM_TONGUE && !m.riding) {
            if (item) {
                if (m.type == TYPE_DAMSEL && item->stage == 0) item->stage = 1;
                item->wobbleVelX += m.velocityX * 0.25f;
                item->wobbleVelY += m.velocityY * 0.25f;
            }
            m.attachedTo = &other;
            m.attachOffsetX = m.x - other.x;
            m.attachOffsetY = m.y - other.y;
            m.riding = 1;
            m.velocityX = 0.0f;
            m.velocityY = 0.0f;
            if (m.thrown) m.thrown = 0, m.noGravity = 0;
        } else {
            m.velocityX *= 0.25f;
            m.velocityY *= 0.25f;
            if (other.type == TYPE_SPIDERWEB && other.counterC == 0 &&
                (std::fabs(m.velocityX) > 0.01f || std::fabs(m.velocityY) > 0.01f))
                other.counterC = 30;
            m.riding = 1;
            if (m.thrown) m.thrown = 0, m.noGravity = 0;
            const bool shaken =
                item && (std::fabs(item->wobbleVelX) > 0.025f || std::fabs(item->wobbleVelY) > 0.025f);
            if (shaken && !(m.type == TYPE_DAMSEL && m.stunned)) {
                m.attachedTo = nullptr;
                m.attachOffsetX = m.attachOffsetY = 0.0f;
                m.riding = 0;
                if (m.velocityY > -0.01f) m.velocityY = -0.01f;
            }
        }
        if (shopkeeper && m.hitPoints > 0) AngerTheShops();
    }

    if (other.type == TYPE_GIANT_WORM && item && item->stage == kWormSwallowStage) {
        m.pendingRemoval = 1;
        if (m.type == TYPE_DAMSEL && m.hitPoints > 0 && gGame) {
            ++gGame->damselsRescued;
            gGame->damselDeliveredThisLevel = 1;
            if (m.creditedPlayer == kNoPlayer) {
                for (int i = 0; i < kMaxPlayers; ++i) {
                    if (gGame->players[i] && gGame->playerRecords[i].health > 0) {
                        m.creditedPlayer = i;
                        break;
                    }
                }
            }
            if (m.creditedPlayer >= 0 && m.creditedPlayer < kMaxPlayers)
                gGame->playerRecords[m.creditedPlayer].damselDelivered = 1;
        }
    }

    if (other.type == TYPE_SPRING && !m.riding && !m.wasRiding && m.impulseScale > 0.2f && m.onGround &&
        !(gGame && gGame->level && gGame->level->IsSolidAt(m.x, m.y + 1.0f, true)) && !m.holder) {
        m.velocityY = m.impulseScale * 0.3f;
        other.PlaySound("spring.wav");
        if (gGame) gGame->CreateEntity(other.x, other.y - 0.25f, TYPE_HIT_RING, true);
        if (m.stunTimer > 0) m.stunTimer = m.stunTimer > 50 ? m.stunTimer - 50 : 0;
    }

    const float fast = other.impulseScale <= 0.5f ? kFastLightObject : kFastObject;
    // A closed coffin rattles and hops where it rests: its own hop, which no
    // player threw, is no blow.
    const bool restingHop = other.type == TYPE_COFFIN && !other.holder && other.creditedPlayer == kNoPlayer;
    if (FasterThan(other, fast) && (restingHop || spared)) {
        // No blow.
    } else if (FasterThan(other, fast)) {
        if (m.type == TYPE_KINGYAMA && other.type == TYPE_EGGPLANT && gGame) {
            if (gGame->textureManager) m.texture = gGame->textureManager->FindById(kYamaEggTexture);
            m.aiState = YAMA_HEAD_EGGPLANT;
            m.SetAnimation(kYamaEggAnimation);
            m.hitPoints = 2;
            if (gGame->soundSystem) gGame->soundSystem->PlayMusic(0, "ultraegg.ogg", false, true, false);
        }
        const bool credited = other.creditedPlayer >= 0 && other.creditedPlayer < kMaxPlayers;
        if (other.type == TYPE_GUST) {
            m.TakeDamage(0, 20, 20, other.velocityX * 0.8f, 0.1f);
        } else if (other.isSticky && !m.IsCritter()) {
            Credit(m, other);
            other.attachedTo = &m;
            other.attachOffsetX = other.x - m.x;
            other.attachOffsetY = other.y - m.y;
            if (shopkeeper) AngerTheShops();
        } else if (other.type != TYPE_WEB_SHOT && !m.indestructible &&
                   (other.throwCooldownDone || credited) && (!m.stunned || other.touchFlag)) {
            const float f = m.width > kWideMonster ? 0.2f : 0.8f;
            Credit(m, other);
            if (other.isFragile || other.type == TYPE_ARROW) {
                if (other.type == TYPE_POT) other.counterC = 1;
                if (other.type == TYPE_ARROW && gGame)
                    gGame->CreateEntity(other.x, other.y, TYPE_SPENT_ARROW, true);
                other.pendingRemoval = 1;
            }
            const float knockX = f * other.velocityX;
            if (shopkeeper) {
                const bool killed = stunShot ? m.TakeDamage(0, 100, 1, knockX, 0.1f)
                                             : m.TakeDamage(other.contactDamage, 0, 0, knockX, 0.1f);
                if (!killed) {
                    m.vulnerable = 0;
                    m.damageCooldown = 20;
                }
            } else {
                m.TakeDamage(other.contactDamage, 200, 0, knockX, 0.1f);
            }
        }
    } else if (!m.stunned && m.heldItem == nullptr && m.frozenTimer <= 0 && !other.holder) {
        // Picking a weapon up: never out of somebody else's hands.
        const bool gun =
            other.type == TYPE_SHOTGUN || other.type == TYPE_FREEZERAY || other.type == TYPE_LASERGUN;
        if (shopkeeper && m.aiState == SHOPKEEPER_HOSTILE && gun) {
            m.heldItem = &other;
            other.holder = &m;
        } else if (m.type == TYPE_TIKIMAN && m.onGround && other.type == TYPE_BOOMERANG) {
            m.heldItem = &other;
            other.holder = &m;
            other.holdOffsetX = 0.35f;
            other.holdOffsetY = -0.15f;
        }
    }
    if (other.breaksWhenCrushed && other.type != TYPE_LASER_SHOT && !other.pendingRemoval) {
        SpawnSmallPuff(m.x, m.y);
        other.pendingRemoval = 1;
    }
}

void TouchMonster(EntityMonster& m, EntityActive& other) {
    if (m.stunned || other.IsCritter() || m.type == TYPE_GHOST) return;
    // A magma man's fire and a mantrap's bite pass a boss that waits for the
    // players by, and so does a flung body no player flung.
    auto* otherMonster = other.kind == KIND_MONSTER ? dynamic_cast<EntityMonster*>(&other) : nullptr;
    const bool otherSpared = otherMonster && !SetGoingByAPlayer(m) && otherMonster->WaitsForPlayers();
    const bool spared = !SetGoingByAPlayer(other) && m.WaitsForPlayers();
    // The lava spares Anubis, and so do the magma men who climb out of it
    // (stunned by its surface, they hop about as flung bodies): a temple boss
    // beside a lava pool is beaten by players, not by what the lava sends up.
    if (IsAnubis(m) && other.type == TYPE_MAGMAMAN) return;
    if (m.type == TYPE_MAGMAMAN) {
        if (otherSpared) return;
        const bool fireproof = other.type == TYPE_MAGMAMAN || other.type == TYPE_KINGYAMA_HAND ||
                               other.type == TYPE_KINGYAMA || other.type == TYPE_HORSEHEAD ||
                               other.type == TYPE_OXFACE || IsAnubis(other) || other.indestructible;
        if (fireproof) return;
        other.TakeDamage(1, 0, 0, m.x > other.x ? -0.16f : 0.16f, 0.08f);
        if (other.burnTimer < 50) other.burnTimer = 100;
        return;
    }
    // Prey too big for the mantrap is no swallow; it may still hit it as any
    // flying stunned body does.
    if (m.type == TYPE_MANTRAP && m.onGround && m.aiState != MANTRAP_BITE && !other.pendingRemoval &&
        !otherSpared && other.height < kSwallowSize && other.width < kSwallowSize &&
        other.type != TYPE_MANTRAP) {
        m.facingLeft = other.x < m.x;
        m.aiState = MANTRAP_BITE;
        other.pendingRemoval = 1;
        // What it swallowed decides what its behaviour does next.
        if (other.type == TYPE_FIREFROG) {
            m.counterB = TYPE_FIREFROG;
            m.creditedPlayer = other.creditedPlayer;
        } else if (other.type == TYPE_SHOPKEEPER && other.hitPoints > 0) {
            const bool calm = other.aiState == SHOPKEEPER_IDLE || other.aiState == SHOPKEEPER_FOLLOW;
            m.counterB = calm ? TYPE_SHOPKEEPER : -TYPE_SHOPKEEPER;
        } else if (other.type == TYPE_BLACKKNIGHT && other.hitPoints > 0) {
            m.counterB = TYPE_BLACKKNIGHT;
        }
        return;
    }
    if (!other.stunned || !FasterThan(other, 0.1f) || spared) return;
    if (m.type == TYPE_KINGYAMA_HAND) {
        // A hand is never stunned, so a body lying on it would take a point
        // every step it overlaps: one point a blow, then a pause as any hit
        // monster has.
        if (!m.vulnerable) return;
        Credit(m, other);
        if (--m.hitPoints <= 0) {
            m.Die();
            return;
        }
        m.vulnerable = 0;
        m.damageCooldown = kHandBlowPause;
        return;
    }
    Credit(m, other);
    m.TakeDamage(1, 200, 0, other.velocityX * 0.8f, 0.2f);
}

}  // namespace

void EntityMonster::OnTouch(EntityActive* other) {
    if (!other) return;
    if (other->type == TYPE_BLOOD) {
        if ((type == TYPE_VAMPIRE || type == TYPE_VLAD) && !other->pendingRemoval) {
            other->pendingRemoval = 1;
            if (type == TYPE_VAMPIRE && hitPoints < 6) hitPoints += 1;
            if (type == TYPE_VLAD && hitPoints < 10) hitPoints += 2;
        }
        return;
    }
    if (other->kind == KIND_PLAYER) {
        const auto* player = static_cast<EntityPlayer*>(other);
        if (player->record) toucherPlayer = player->record->playerIndex;
    }
    if (type == TYPE_MAGMAMAN) {
        if (other->type == TYPE_WALL_TORCH && other->counterC == 0) {
            other->counterC = 999;
        } else if (other->type == TYPE_TORCH && other->counterA == 0 && gGame) {
            Entity* flame = gGame->CreateEntity(other->x, other->y - 0.2f, TYPE_TORCH_FLAME, true);
            if (flame && flame->kind == KIND_ITEM) static_cast<EntityItem*>(flame)->partner = other;
            other->counterA = 1;
            other->PlaySound("torchlightshort.wav");
        } else if (other->type == TYPE_BOMB && other->kind == KIND_ITEM) {
            auto* bomb = static_cast<EntityItem*>(other);
            if (bomb->ticks < kBombAlmostOff) bomb->ticks = kBombAlmostOff;
        }
    }
    if (other->kind == KIND_ITEM)
        TouchItem(*this, *other);
    else if (other->kind == KIND_MONSTER)
        TouchMonster(*this, *other);
}

bool EntityMonster::WaitsForPlayers() {
    if (playerMet || !IsWaitingBoss(type)) return false;
    if (!gGame) return true;
    for (const EntityPlayer* player : gGame->players)
        if (player && !player->pendingRemoval && std::fabs(player->x - x) <= kNearCameraX &&
            std::fabs(player->y - y) <= kNearCameraY) {
            playerMet = 1;
            return false;
        }
    return true;
}
