// EntityActive::TakeDamage: knockback, hit points, stun, the invulnerability
// blink and cooldown, bleeding and the reactions particular monsters have to a
// hit; and the bloodless-type test.
#include <algorithm>
#include <cmath>

#include "creatures/MonsterStates.h"
#include "engine/Random.h"
#include "game/CollisionQueries.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityFactory.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/ShopAnger.h"
#include "level/Level.h"

namespace {

constexpr int32_t kShatterDamage = 99;
// The comparison is strict, so shatter damage of 99 does not pass it; 100 is the least that does.
constexpr int32_t kKillOutright = 99;  // damage above this kills a body at once
constexpr int32_t kShopkeeperMaxStun = 60;
constexpr int32_t kGiantSpiderMaxStun = 5;
// Least damageCooldown left by a hit that reaches the end of TakeDamage.
constexpr int32_t kMinimumCooldown = 10;
constexpr int32_t kShopkeeperNuggets = 4;
constexpr int32_t kShopkeeperDeadMark = 99;  // counterC of a dead shopkeeper
constexpr int32_t kMummyRubbleSize = 75;     // hundredths of a tile, high and wide

bool IsWhip(int32_t type) {
    return type == TYPE_WHIP || type == TYPE_WHIP_ALT;
}

// The rows a croc man may land in, by the level's height.
int32_t PlayableRows(const Game& game) {
    // The croc man's lowest landing y is 104 minus this result: 102 rows give 2, 46 give 58 and 38
    // give 66. The tallest case is tested first, so a worm level gets 102 whatever its number.
    const int32_t n = game.levelNumber;
    if ((n >= 9 && n <= 12) || game.wormLevel || n == 16) return 102;
    if ((n >= 5 && n <= 8 && game.lakeLevel) || game.yetiCave) return 46;
    return 38;
}

void SpawnTeleportFlashAt(const EntityActive& at) {
    if (!gGame) return;
    Entity* flash = gGame->CreateEntity(at.x, at.y, TYPE_TELEPORT_FLASH, true);
    if (!flash) return;
    flash->facingLeft = at.facingLeft;
    SpawnTeleportFlash(flash);
}

// The croc man is never hurt: it jumps a few tiles ahead, onto the first free
// point of four above each other, and kills what it lands on.
void CrocTeleport(EntityActive& croc) {
    croc.PlaySound("teleport.wav");
    SpawnTeleportFlashAt(croc);
    // Gives a jump of 4 to 8 tiles.
    const int32_t k = 4 + static_cast<int32_t>(NextRandom() % 5);
    const float jump = croc.facingLeft ? -static_cast<float>(k) : static_cast<float>(k);
    bool landed = false;
    for (int i = 0; i < 4 && !landed; ++i) {
        const float px = croc.x + jump;
        const float py = croc.y + static_cast<float>(i);
        if (IsSolidTerrainAt(px, py)) continue;
        // Rounds to the nearest whole coordinate: 17.3 becomes 17, 17.6 becomes 18.
        croc.x = std::floor(px + 0.5f);
        croc.y = std::floor(py + 0.5f);
        landed = true;
    }
    // With all four points solid it still jumps, to the highest one tried: the 3.5 is three tiles
    // up plus the half for rounding, so y 10.2 gives 13.
    if (!landed) {
        croc.x = std::floor(croc.x + jump + 0.5f);
        croc.y = std::floor(croc.y + 3.5f);
    }
    // Clamping follows both ways of landing, so neither can leave the field.
    if (gGame && gGame->state == STATE_DEATHMATCH) {
        croc.x = std::clamp(croc.x, 1.0f, 18.0f);
        croc.y = std::clamp(croc.y, 92.0f, 101.0f);
    } else {
        const float rows = gGame ? static_cast<float>(PlayableRows(*gGame)) : 38.0f;
        croc.x = std::clamp(croc.x, 2.0f, 44.0f);
        croc.y = std::clamp(croc.y, 104.0f - rows, 100.0f);
    }
    // Needs the final position, so it must stay after the clamping.
    if (gGame && gGame->entityList) gGame->entityList->KillAt(croc.x, croc.y, -1);
    SpawnTeleportFlashAt(croc);
    croc.aiState = WALKER_CHARGE;
}

void AngerShops(int32_t reason) {
    if (gGame && gGame->entityList) AngerShopkeepers(*gGame->entityList, reason);
}

// What a killed shopkeeper leaves: four nuggets thrown up around him.
void DropShopkeeperGold(const EntityActive& shopkeeper) {
    if (!gGame) return;
    for (int i = 0; i < kShopkeeperNuggets; ++i) {
        // One draw is discarded before each nugget but the first. It still advances the shared
        // generator, so dropping it would change every later draw.
        if (i > 0) NextRandom();
        const float nx = shopkeeper.x + RandomRange(-0.8f, 0.8f, 0.1f);
        const float ny = shopkeeper.y - RandomRange(0.0f, 0.4f, 0.1f);
        Entity* e = gGame->CreateEntity(nx, ny, TYPE_GOLD_NUGGET, true);
        // Both speeds are drawn before the entity is checked, so a failed creation uses up the
        // same draws. The ranges are 0 to 0.10 sideways and 0.10 to 0.20 upward.
        const float vx = static_cast<float>(NextRandom() % 11) * 0.01f;
        const float vy = static_cast<float>(10 + NextRandom() % 11) * 0.01f;
        if (e && e->kind >= KIND_ACTIVE && e->kind != KIND_BACKGROUND) {
            auto* nugget = static_cast<EntityActive*>(e);
            nugget->velocityX = vx;
            nugget->velocityY = vy;
        }
    }
}

// A body lets go of what it carries when it is stunned: a whip vanishes,
// anything else drops forward.
void DropHeldItem(EntityActive& body) {
    EntityActive* item = body.heldItem;
    if (!item) return;
    if (IsWhip(item->type)) {
        // The whip is only marked for removal, so it still needs the unlinking below.
        item->pendingRemoval = 1;
    } else {
        item->velocityX = body.facingLeft ? -0.1f : 0.1f;
        item->velocityY = 0.1f;
    }
    // Holder and item point at each other; both ends are cleared together so that neither keeps a
    // stale link.
    item->holder = nullptr;
    body.heldItem = nullptr;
}

}  // namespace

// Returns true only for the hit that takes hitPoints from above zero to zero or less. A refused
// hit, a survived one and a hit on something already dead all return false. Early refusals come
// before any change to the victim's hit points, timers or holder.
bool EntityActive::TakeDamage(int32_t damage, int32_t stun, int32_t invulnerable, float knockX,
                              float knockY) {
    if (!vulnerable) return false;
    if (heldItem && heldItem->type == TYPE_SHIELD) {
        // A positive knockX pushes right, so the blow came from the left and a victim facing left
        // meets it with the shield. A blow without sideways knock is not stopped.
        if ((knockX > 0.0f && facingLeft) || (knockX < 0.0f && !facingLeft)) return false;
    }
    if (type == TYPE_CROCMAN) {
        CrocTeleport(*this);
        return false;
    }
    // Scaled before all later uses, so an impulseScale of 0 also keeps the hit from breaking a
    // grip or a climb further down.
    knockX *= impulseScale;
    knockY *= impulseScale;

    const bool isPlayer = kind == KIND_PLAYER;
    // Frozen bodies die here because the body branch below, with its stun and blink, is closed to
    // frozen victims.
    if (frozenTimer > 0) {
        damage = kShatterDamage;
        if (isPlayer) {
            Die();
            pendingRemoval = 1;
        } else if (isBody) {
            Die();
        }
    }
    if (type == TYPE_TURRET && !noGravity) damage = kShatterDamage;
    // Follows the two overrides above so that it wins over their 99. Knockback and stun still
    // apply.
    if (gGame && gGame->state == STATE_LOBBY) damage = 0;

    if (holder) {
        // The holder may already carry something else, so its link is cleared only if it points
        // here.
        if (holder->heldItem == this) holder->heldItem = nullptr;
        holder = nullptr;
    }
    if (type != TYPE_CELL) {
        velocityX = knockX;
        velocityY = knockY;
    }
    if (type == TYPE_SHOPKEEPER) {
        if (invulnerable > 0 && gGame && gGame->shopkeeperGrudge > 0) aiState = SHOPKEEPER_PATROL;
        // hitPoints is still the value before this hit, so striking a dead shopkeeper angers
        // nobody.
        if (invulnerable == 0 && hitPoints > 0) {
            AngerShops(ANGER_YOULL_PAY);
            aiState = SHOPKEEPER_HOSTILE;
        }
        stun = std::min(stun, kShopkeeperMaxStun);
    }

    // Kept to tell a killing blow from a hit on something already at zero.
    const int32_t h0 = hitPoints;
    hitPoints -= damage;

    switch (type) {
        case TYPE_GIANTSPIDER:
            stunned = 1;
            stunTimer = std::min(stun, kGiantSpiderMaxStun);
            stateFlag = 1;
            // The parameter is capped too, because the body branch below sets stunTimer and
            // flinchTimer from it again: a stun of 30 becomes 5.
            stun = std::min(stun, kGiantSpiderMaxStun);
            break;
        case TYPE_SPIDER:
        case TYPE_HANGSPIDER:
            if (hanging) {
                hanging = 0;
                noGravity = 0;
                aiState = LEAPER_FALLEN;
                // Sets 50 to 100, drawn only when the spider was really hanging.
                counterA = 50 + static_cast<int32_t>(NextRandom() % 51);
            }
            break;
        case TYPE_BAT:
        case TYPE_VAMPIRE:
            if (hanging) {
                PlaySound("batoneflap.wav");
                hanging = 0;
                // After its target either way: a bat chases, a vampire runs.
                if (type == TYPE_BAT)
                    aiState = FLYER_CHASE;
                else
                    aiState = UNDEAD_ACT;
            }
            break;
        default:
            // Only types without a case of their own get here.
            if (forSale) AngerShops(ANGER_ONLY_I);
            break;
    }

    // Must follow the switch, which reads hanging: cleared earlier, a struck spider or bat would
    // never get its new state.
    if (knockX != 0.0f || knockY != 0.0f) ledgeDrop = hanging = climbing = ducking = 0;

    const bool frozen = frozenTimer > 0;
    if (isBody && !frozen) {
        // A killing blow enters even with a stun of 0, so the body still drops what it holds.
        if (stun > 0 || hitPoints < 1) {
            if (damage > kKillOutright) {
                Die();
                if (isPlayer) pendingRemoval = 1;
            } else if (h0 > 0 && !stunned && damage > 0 && !IsBloodless()) {
                SpawnBloodDrops(2, x, y);
            }
            stunned = 1;
            stunTimer = stun;
            DropHeldItem(*this);
        }
        // The longer time rules flinch and cooldown: stun 60 with invulnerable 30 gives 60 for
        // both, while the blink lasts 30.
        const int32_t f = std::max(stun, invulnerable);
        // Tested before controllable is cleared, so hits during the flinch make no second sound.
        if (controllable) PlaySound("hit.wav");
        controllable = 0;
        flinchTimer = f;
        if (invulnerable > 0) {
            blinkTimer = invulnerable;
            vulnerable = 0;
            damageCooldown = f;
        }
    } else {
        if (type == TYPE_CELL) PlaySound("worm_block_destroy.wav");
        // Fire frogs and UFOs are left out of Die here, yet their killing blow still returns true
        // below.
        if (kind == KIND_MONSTER && h0 > 0 && hitPoints <= 0 && type != TYPE_FIREFROG && type != TYPE_UFO)
            Die();
    }

    if (h0 > 0) {
        if (hitPoints <= 0) {
            // Inside the h0 test, so hits on his corpse neither drop gold nor lower the count
            // again.
            if (type == TYPE_SHOPKEEPER) {
                DropShopkeeperGold(*this);
                if (gGame && gGame->entityList) --gGame->entityList->angryShopkeepers;
                counterC = kShopkeeperDeadMark;
            }
            frozenTimer = 0;
            return true;
        }
        if (damage > 0) {
            if (type == TYPE_MUMMY) {
                // One size for every shed piece: a draw of its own would shift
                // every later draw of the shared generator.
                if (EntityActive* piece =
                        SpawnDebris(TYPE_RUBBLE, 5, x, y, kMummyRubbleSize, kMummyRubbleSize, 0.2f, 0.2f)) {
                    piece->x += RandomRange(-0.5f, 0.5f, 0.01f);
                    piece->y += RandomRange(-0.5f, 0.5f, 0.01f);
                }
            } else if (!IsBloodless()) {
                SpawnBloodDrops(1, x, y);
            }
        }
    }
    // Even a hit of 0 damage ends here with vulnerability off. The larger cooldown stays: 60 is
    // kept, 3 becomes 10.
    vulnerable = 0;
    damageCooldown = std::max(damageCooldown, kMinimumCooldown);
    return false;
}

bool EntityActive::IsBloodless() const {
    switch (type) {
        case TYPE_SKELETON:
        case TYPE_MUMMY:
        case TYPE_JIANGSHI:
        case TYPE_VAMPIRE:
        case TYPE_MAGMAMAN:
        case TYPE_VLAD:
        case TYPE_SUCCUBUS:
        case TYPE_TURRET:
            return true;
        // The one type whose answer depends on the level state: a piranha is bloodless only while
        // restlessDead is set.
        case TYPE_PIRANHA:
            return gGame && gGame->restlessDead;
        default:
            return false;
    }
}
