// Breaking and removal: the item's Die hook. Fragile and breakable items break
// with their sound, rubble and contents; a few types leave remains however
// they go. The hook's effects run once per item, however many callers reach it
// (a behaviour that breaks an item directly, then the EntityList's removal).
#include <cmath>

#include "creatures/MonsterStates.h"
#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/EntityFactory.h"
#include "game/EntityList.h"
#include "game/Game.h"
#include "game/ShopAnger.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

// Takes one draw from the shared random stream, so adding, dropping or reordering a call shifts
// the results after it. n must not be 0, since it is the divisor.
bool OneIn(uint32_t n) {
    return NextRandom() % n == 0u;
}

// A random number of hundredths from base up to base + mod - 1: Percent(41, -20) gives -0.20 to
// 0.20. The remainder is made signed before base is added, so that a negative base does not wrap
// round.
float Percent(uint32_t mod, int32_t base) {
    return static_cast<float>(static_cast<int32_t>(NextRandom() % mod) + base) * 0.01f;
}

// Without a game or a level nothing counts as solid, so the nudges for the Olmec blast stay 0.
bool SolidAt(float x, float y) {
    return gGame && gGame->level && gGame->level->IsSolidAt(x, y, true);
}

// Particular types come first, then the general flags. A null result means the item breaks
// silently, and BreakEffects tests for it before playing.
const char* BreakSound(const EntityItem& item) {
    switch (item.type) {
        case TYPE_BONE:
        case TYPE_GILDED_SKULL:
        case TYPE_BONES:
            return "bone_shatter.wav";
        case TYPE_SNOWBALL:
            return "snowball.wav";
        case TYPE_MAGMA_HUSK:
            return "armor_break.wav";
        case TYPE_COCOON:
        case TYPE_EGGPLANT:
            return "eggplant.wav";
        default:
            break;
    }
    // An item both fragile and tile-like falls through to the rubble sounds below.
    if (item.isFragile && !item.isTileLike) return "newshatter.wav";
    if (item.isTileLike) {
        static constexpr const char* kRubble[3] = {"rubble.wav", "rubble2.wav", "rubble3.wav"};
        return kRubble[NextRandom() % 3u];
    }
    return nullptr;
}

// What RubbleFor tells BreakEffects about the pieces. tint is either null, meaning the piece keeps
// its own colour, or points at four floats that must outlive the call, as the constants below do.
struct RubbleLook {
    int32_t frame = -1;  // -1: the rubble's own frame for the area
    const float* tint = nullptr;
};

constexpr float kMagmaTint[4] = {0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kEggplantTint[4] = {0.5f, 0.15f, 0.9f, 1.0f};

// Types without a case get the default look: frame -1 and no tint. The push block and the castle
// gate choose by state, so the look has to be asked for while the item still holds that state.
RubbleLook RubbleFor(const EntityItem& item) {
    switch (item.type) {
        case TYPE_POT:
            return {2};
        case TYPE_MAGMA_HUSK:
            return {48, kMagmaTint};
        case TYPE_EGGPLANT:
            return {58, kEggplantTint};
        case TYPE_HANGING_LIGHT:
            return {40};
        case TYPE_COCOON:
            return {42};
        case TYPE_BONE:
        case TYPE_GILDED_SKULL:
        case TYPE_BONES:
            return {5};
        case TYPE_SNOWBALL:
            return {58};
        case TYPE_PUSH_BLOCK:
            return {item.isFragile ? 17 : 1};
        case TYPE_PODIUM:
            return {1};
        case TYPE_SHUTTLE_PLATFORM:
            return {32};
        case TYPE_FALLING_ICE:
            return {14};
        case TYPE_PRIZE_DISPENSER:
            return {17};
        case TYPE_CASTLE_GATE:
            return {gGame && gGame->hauntedCastle ? 17 : -1};
        default:
            return {};
    }
}

// A creature let out of a pot or a cocoon: dazed for a second, and for a
// moment it cannot be struck.
void StunnedCreature(float x, float y, int32_t type) {
    EntityActive* c = items::Create(x, y, type);
    if (!c) return;
    c->stunned = 1;
    c->stunTimer = 60;
    // A spider is taken off its ceiling and put in the fallen state, with counterA drawn from 50
    // to 100. The other creatures spend a draw on their facing instead, and half of them are
    // turned left.
    if (type == TYPE_SPIDER) {
        c->hanging = 0;
        c->aiState = LEAPER_FALLEN;
        c->counterA = static_cast<int32_t>(NextRandom() % 51u) + 50;
    } else if ((NextRandom() & 1u) == 0) {
        c->facingLeft = 1;
    }
    // The unhittable time of 30 is half the stun of 60, so the creature can be struck while it is
    // still dazed. A scorpion gets the stun without this grace.
    if (type == TYPE_ALIEN || type == TYPE_COBRA || type == TYPE_SNAKE || type == TYPE_SPIDER) {
        c->canHit = 0;
        c->hitCooldown = 30;
    }
}

// Lines are tried in order and the first success ends the search, so a later line's real chance is
// smaller than its n suggests. The second line comes up in 15/16 * 1/12, about 8%, of calls, and
// about 49% of calls leave nothing.
void GemChain(float x, float y) {
    struct Line {
        uint32_t n;
        int32_t type;
    };
    static constexpr Line kLines[] = {{16, TYPE_GEM_1600},
                                      {12, TYPE_GEM_1200},
                                      {8, TYPE_GEM_800},
                                      {8, TYPE_GOLD_NUGGET},
                                      {4, TYPE_GOLD_NUGGET_SMALL}};
    for (const Line& line : kLines) {
        if (OneIn(line.n)) {
            items::Create(x, y, line.type);
            return;
        }
    }
}

// Each test is made only when those before it failed, so the order is part of the odds. About 78%
// of filled pots hold no creature and go on to the gem chain.
void PotContents(float x, float y) {
    if (OneIn(5000)) return StunnedCreature(x, y, TYPE_ALIEN);
    if (OneIn(128)) return StunnedCreature(x, y, TYPE_SCORPION);
    if (OneIn(64)) return StunnedCreature(x, y, TYPE_COBRA);
    if (OneIn(12)) return StunnedCreature(x, y, TYPE_SNAKE);
    if (OneIn(8)) return StunnedCreature(x, y, TYPE_SPIDER);
    GemChain(x, y);
}

// The same kind of chain as the pot's, with one outcome per cocoon. About 71% of cocoons pass all
// four special outcomes and reach the gem chain.
void CocoonContents(float x, float y) {
    if (OneIn(32)) {
        if (EntityActive* corpse = items::Create(x, y, TYPE_CAVEMAN)) {
            // No hit points, together with the stun, makes this a body and not a live caveman.
            corpse->hitPoints = 0;
            corpse->stunned = 1;
        }
        return;
    }
    if (OneIn(24)) {
        for (int i = 0; i < 3; ++i) {
            // Each critter starts at its own point within 0.25 of the centre on both axes, so the
            // three do not lie exactly on each other.
            const float cx = x - 0.25f + Percent(51, 0);
            const float cy = y - 0.25f + Percent(51, 0);
            if (EntityActive* critter = items::Create(cx, cy, TYPE_CRITTER_1061)) {
                critter->velocityY = Percent(21, 10);
                critter->velocityX = Percent(41, -20);
            }
        }
        return;
    }
    if (OneIn(12)) {
        items::Create(x, y, TYPE_BONE);
        for (int i = 0; i < 3; ++i) {
            // Sizes here are whole hundredths, 80 to 100, unlike the fractions ThrowRubble works
            // with.
            const int32_t size = static_cast<int32_t>(NextRandom() % 21u) + 80;
            EntityActive* bit = SpawnDebris(TYPE_RUBBLE, 5, x, y, size, size, 0.2f, 0.2f);
            if (!bit) continue;
            bit->x += RandomRange(-0.5f, 0.5f, 0.01f);
            bit->y += RandomRange(-0.5f, 0.5f, 0.01f);
        }
        return;
    }
    if (OneIn(6)) return StunnedCreature(x, y, TYPE_SPIDER);
    GemChain(x, y);
}

// What an Olmec blast leaves where it hits: one creature of the temple.
int32_t OlmecBlastCreature() {
    // Six equal faces, some with a rarer creature behind a second draw. A cobra comes up in 1/6 *
    // 1/8 = 1/48 of blasts, and a scorpionfly, which needs a third draw, in 1/192.
    switch (NextRandom() % 6u) {
        case 0:
            return (NextRandom() & 7u) == 0 ? TYPE_COBRA : TYPE_SNAKE;
        case 1:
            return TYPE_SPIDER;
        case 2:
            return (NextRandom() & 7u) == 0 ? TYPE_BEE : TYPE_BAT;
        case 3:
            return (NextRandom() & 7u) == 0 ? TYPE_FIREFROG : TYPE_FROG;
        case 4:
            return TYPE_MONKEY;
        default:
            if ((NextRandom() & 7u) == 0) return (NextRandom() & 3u) == 0 ? TYPE_SCORPIONFLY : TYPE_SCORPION;
            return TYPE_SNAIL;
    }
}

}  // namespace

// Makes one piece flying up at 0.10 to 0.20 and sideways at up to 0.10 either way. sizeMod and
// sizeBase are in hundredths: 21 and 80 give a scale of 0.80 to 1.00. The result may be null, so a
// caller that changes the piece must check it.
EntityActive* ThrowRubble(float x, float y, int32_t frame, uint32_t sizeMod, uint32_t sizeBase,
                          bool oneSize) {
    EntityActive* r = items::Create(x, y, TYPE_RUBBLE);
    if (!r) return nullptr;
    r->velocityX = Percent(21, -10);
    r->velocityY = Percent(11, 10);
    r->height = Percent(sizeMod, static_cast<int32_t>(sizeBase));
    // With oneSize the height is reused and the piece stays square; otherwise the width takes a
    // draw of its own.
    r->width = oneSize ? r->height : Percent(sizeMod, static_cast<int32_t>(sizeBase));
    r->touchesOthers = 0;
    // The hitbox is derived from the drawn size, so a later change to height or width needs these
    // three lines repeated.
    r->hitboxDown = r->height * 0.625f;
    r->hitboxHalfWidth = r->width * 0.2f;
    r->hitboxUp = r->height * 0.2f;
    // A negative frame keeps the one the piece was created with.
    if (frame >= 0) r->SetFrame(frame);
    return r;
}

// Runs the effects in stages: the paired item, the extras of certain types, the breaking if the
// item can break, and last the effects that belong to any removal. The position and velocity are
// read throughout, so they must still be valid here.
void EntityItem::Die() {
    if (dieDone) return;
    // Set before any effect runs, so a call that comes back to this item during its own effects
    // returns at once.
    dieDone = 1;
    // A gilded skull with counterC above 0 goes without a sound, rubble or nuggets.
    if (type == TYPE_GILDED_SKULL && counterC > 0) return;
    EntityList* list = gGame ? gGame->entityList : nullptr;

    if (type == TYPE_PRIZE_DISPENSER || type == TYPE_CASTLE_GATE) {
        // Marked before the search, so that when the pair's own Die looks for a partner it passes
        // over this one and does not send the removal back.
        counterC = kPairRemovedMark;
        if (type == TYPE_PRIZE_DISPENSER && list) AngerShopkeepers(*list, ANGER_THIEF);
        for (int32_t i = 0; list && i < list->count; ++i) {
            Entity* e = list->entities[i];
            if (!e || e == this || e->type != type || e->kind != KIND_ITEM) continue;
            auto* pair = static_cast<EntityItem*>(e);
            if (pair->counterC == kPairRemovedMark) continue;
            // Gates pair up only when their x is exactly equal, with no tolerance, so two gates of
            // one column must be placed at the same x.
            if (type == TYPE_CASTLE_GATE && pair->x != x) continue;
            // The pair is flagged and not killed on the spot, so the list is not changed by this
            // loop; the loop stops at the first match.
            pair->pendingRemoval = 1;
            break;
        }
    }
    if (type == TYPE_COFFIN) {
        for (int i = 0; i < 10; ++i) {
            // Pieces start across the coffin's whole area, up to 0.4 to each side and 0.8 above
            // and below its centre.
            const float rx = x - 0.4f + Percent(81, 0);
            const float ry = y - 0.8f + Percent(161, 0);
            ThrowRubble(rx, ry, 17, 21, 80, true);
        }
    }
    // This does not depend on the item being breakable: however a crush trap or push block goes in
    // the City of Gold, it leaves a nugget within 0.2 of its centre.
    if (gGame && gGame->cityOfGold && (type == TYPE_CRUSHTRAP || type == TYPE_PUSH_BLOCK)) {
        const float nx = x + Percent(41, -20);
        const float ny = y + Percent(41, -20);
        items::Create(nx, ny, TYPE_GOLD_NUGGET);
    }
    // TYPE_ITEM_34 skips the breaking even when its flags allow it, but still gets its removal
    // effects.
    if ((isFragile || breakable) && type != TYPE_ITEM_34) {
        BreakEffects();
        ReleaseContents();
    }
    // Also runs after a break, so a breakable gilded skull gives both bone rubble and its nuggets.
    RemovalEffects();
}

void EntityItem::BreakEffects() {
    if (const char* sound = BreakSound(*this)) Sound(sound);
    if (type == TYPE_COCOON) {
        for (int i = 0; i < 3; ++i) {
            const int32_t size = static_cast<int32_t>(NextRandom() % 51u) + 50;
            SpawnDebris(TYPE_FLUTTER_BIT, 41, x, y, size, size, 0.2f, 0.2f);
        }
    }
    const RubbleLook look = RubbleFor(*this);
    for (int i = 0; i < 3; ++i) {
        EntityActive* r = ThrowRubble(x, y, look.frame);
        if (!r) continue;
        if (look.tint)
            for (int k = 0; k < 4; ++k) r->tint[k] = look.tint[k];
        // destroyedByBlast has to be set before Die is called for the pieces to burn.
        if (destroyedByBlast) AttachFireBurst(r);
    }
}

void EntityItem::ReleaseContents() {
    switch (type) {
        case TYPE_POT:
            // A counterC other than 0 marks a pot that breaks empty.
            if (counterC == 0) PotContents(x, y);
            break;
        case TYPE_MAGMA_HUSK:
            if (gGame && gGame->subState != SUB_YAMA_SCENE) {
                if (EntityActive* man = items::Create(x, y, TYPE_MAGMAMAN)) {
                    man->PlaySound("torchlightshort.wav");
                    man->velocityY = 0.1f;
                    man->aiState = MAGMAMAN_HOP;
                    man->counterB = 500;
                }
            }
            break;
        case TYPE_SNOWBALL:
            if (EntityActive* bit = items::Create(x, y, TYPE_ROCK)) {
                bit->velocityY = 0.03f;
                // The rock drifts back against the snowball's flight: a ball moving right gives
                // -0.02, one moving left or standing still gives 0.02.
                bit->velocityX = velocityX > 0.0f ? -0.02f : 0.02f;
            }
            break;
        case TYPE_HANGING_LIGHT:
            // The second draw is made only if the first fails, so the odds are 1/8 for the gem,
            // 7/32 for the treasure and 21/32 for nothing.
            if (OneIn(8))
                items::Create(x, y, TYPE_GEM_1200);
            else if (OneIn(4))
                items::Create(x, y, TYPE_TREASURE_300);
            break;
        case TYPE_COCOON:
            CocoonContents(x, y);
            break;
        default:
            break;
    }
}

// Looks at the type alone and not at the break flags, so these effects also come when an item
// merely expires or is removed.
void EntityItem::RemovalEffects() {
    switch (type) {
        case TYPE_GILDED_SKULL:
            for (int i = 0; i < 2; ++i) {
                // Seven possible places, 0.1 apart, from 0.3 left of the skull to 0.3 right of it.
                const float nx = x - 0.3f + static_cast<float>(NextRandom() % 7u) * 0.1f;
                if (EntityActive* n = items::Create(nx, y + 0.2f, TYPE_GOLD_NUGGET_SMALL)) {
                    n->velocityY = 0.10f + Percent(11, 0);
                    n->velocityX = Percent(21, 0) - 0.10f;
                }
            }
            break;
        case TYPE_ICE_SHELL:
            Sound("newshatter.wav");
            for (int i = 0; i < 5; ++i) ThrowRubble(x, y, 14, 61, 60, true);
            break;
        case TYPE_ICE_PLATFORM:
            Sound("newshatter.wav");
            for (int i = 0; i < 10; ++i) ThrowRubble(x - 0.2f + Percent(41, 0), y + 0.25f, 14, 21, 40, true);
            break;
        case TYPE_SPIDERWEB:
            for (int i = 0; i < 3; ++i) ThrowRubble(x, y, 59, 61, 60, true);
            break;
        case TYPE_WEB_SHOT:
            if (EntityActive* web = items::Create(x, y, TYPE_WEB)) web->counterC = 300;
            break;
        case TYPE_BUBBLE:
            SpawnSnowballBurst(x, y);
            Sound("snail_bubble_burst.wav");
            break;
        case TYPE_VENOM_SHOT:
            SpawnSnowballBurst(x, y);
            Sound("vsnake_sizzle.wav");
            break;
        case TYPE_FREEZE_SHOT:
        case TYPE_LASER_SHOT:
        case TYPE_TURRET_LASER:
            SpawnShardRing(x, y);
            SpawnShardRing(x, y);
            break;
        case TYPE_UFO_SHOT:
            SpawnShatterBurst(x, y);
            Sound("alienexplosion.wav");
            break;
        case TYPE_OLMEC_BLAST: {
            // The creature is moved 0.05 away from a wall or floor found 0.6 from the centre. The
            // right-hand test subtracts instead of assigning, so with walls on both sides 0.05 -
            // 0.05 leaves it in the middle.
            float ox = 0.0f, oy = 0.0f;
            if (SolidAt(x - 0.6f, y)) ox = 0.05f;
            if (SolidAt(x + 0.6f, y)) ox -= 0.05f;
            if (SolidAt(x, y - 0.6f)) oy = 0.05f;
            SpawnShardRing(x, y);
            SpawnShardRing(x, y);
            SpawnIceShardRing(x, y);
            items::Create(x + ox, y + oy, OlmecBlastCreature());
            break;
        }
        case TYPE_BALL_AND_CHAIN:
            SpawnSmallPuff(x, y);
            // Only a ball whose counterC is still 0 changes the anger count; with any other value
            // the count stays as it was.
            if (counterC == 0 && gGame) gGame->kaliAngerCount = -1;
            break;
        case TYPE_CHAIN_LINK:
            SpawnSmallPuff(x, y);
            break;
        default:
            break;
    }
}
