// What the tile an active entity is in or lands on does to it: the splash when
// it crosses the surface of water, lava or acid, burning and sinking in lava,
// the cracking ice platform that gives way under players, and the sacrificial
// altar that turns bodies and offerings into favour and gifts. The liquid part
// opens EntityActive::UpdateLiquidAndTimers; the landing part is OnStandOn,
// called by MoveAndCollide on every landing.
#include <algorithm>
#include <cmath>

#include "creatures/EntityPlayer.h"
#include "creatures/MonsterStates.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/DeathCause.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityExplosion.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

// CrossSurface sets this, and UpdateLiquids lets no further crossing through until the count is
// back at 0.
constexpr int32_t kSplashCooldown = 30;
// Either side reaching this size is enough to splash.
constexpr float kSplashSize = 0.8f;
// Calls of OnStandOn on the altar, without a break, before the sacrifice happens.
constexpr int32_t kAltarSteps = 20;
constexpr int32_t kHuskFrame = 9;
constexpr int32_t kInvigoratedHealth = 8;

bool IsLiquidType(int32_t type) {
    return type == TYPE_WATER || type == TYPE_LAVA || type == TYPE_ACID;
}

bool HasVladsAmulet(const EntityActive& e) {
    // The kind is tested first because the cast below holds for players alone.
    if (e.kind != KIND_PLAYER) return false;
    const PlayerRecord* record = static_cast<const EntityPlayer&>(e).record;
    return record && record->vladsAmulet;
}

PlayerRecord* RecordOf(EntityActive& e) {
    return e.kind == KIND_PLAYER ? static_cast<EntityPlayer&>(e).record : nullptr;
}

void Say(const wchar_t* key, bool line2) {
    if (!gGame || !gGame->userInterface) return;
    const wchar_t* text = gGame->GetString(key);
    if (line2)
        gGame->userInterface->SetMessageLine2(text);
    else
        gGame->userInterface->ShowMessage(text);
}

// Steps add up while strength does not: two sacrifices in a row ask for 20 steps, but the
// magnitude stays at 5, or at a stronger shake already running.
void ShakeForSacrifice() {
    if (!gCamera) return;
    gCamera->shakeSteps += 10;
    gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, 5);
}

Entity* CreateAt(const Entity& at, int32_t type) {
    return gGame ? gGame->CreateEntity(at.x, at.y, type, true) : nullptr;
}

// What falls into lava and is not simply consumed leaves a burning husk.
void LeaveBurningHusk(EntityActive& e) {
    if (!gGame) return;
    Entity* made = gGame->CreateEntity(e.x, e.y + 0.25f, TYPE_RUBBLE, true);
    // Checked before the cast: what was made must be an active entity, and the background kind is
    // not one although its number lies in that range.
    if (!made || made->kind < KIND_ACTIVE || made->kind == KIND_BACKGROUND) return;
    auto* husk = static_cast<EntityActive*>(made);
    husk->SetFrame(kHuskFrame);
    husk->velocityX = 0.0f;
    husk->velocityY = 0.1f;
    // The husk follows the size of what burned, and its hitbox follows the husk. A body 1.0 wide
    // and high gives a husk of 0.9, with 0.5625 down, 0.18 up and 0.18 to each side.
    husk->width = e.width * 0.9f;
    husk->height = e.height * 0.9f;
    husk->hitboxDown = husk->height * 0.625f;
    husk->hitboxHalfWidth = husk->width * 0.2f;
    husk->hitboxUp = husk->height * 0.2f;
    husk->touchesOthers = 0;
    AttachFireBurst(husk);
    husk->lightColor[0] = 1.5f;
    husk->lightColor[1] = 0.5f;
    husk->lightColor[2] = 0.0f;
    husk->lightRadius = 0.5f;
    husk->castsLight = 1;
    if (gGame->entityList) gGame->entityList->AddLight(husk);
}

// Takes the life of what enters but does not remove it; UpdateLiquids does that once the thing has
// sunk.
void EnterLava(EntityActive& e) {
    // Comes before the amulet test, so a protected player also loses the grip and is pushed away
    // from the side it faced.
    if (e.hanging) {
        e.hanging = 0;
        e.velocityX = e.facingLeft ? 0.1f : -0.1f;
        e.velocityY = 0.025f;
    }
    if (e.kind == KIND_PLAYER) {
        if (HasVladsAmulet(e)) return;
        e.hitPoints = 0;
        // The record keeps its own health, so it is cleared together with the hit points.
        if (PlayerRecord* record = RecordOf(e)) record->health = 0;
        e.stunned = 1;
        SetDeathCause(&e, CAUSE_LAVA);
        return;
    }
    if (e.type == TYPE_ANUBIS) return;
    // Something already dead takes no further damage and is just marked stunned.
    if (e.hitPoints > 0) e.TakeDamage(99, 0, 0, 0.0f, 0.0f);
    e.stunned = 1;
}

// Crossing the surface: splash, sound, waves; lava also burns.
void CrossSurface(EntityActive& e, EntityFloor* surface, const Entity& T) {
    // Splits the tile into six columns counted from its left edge: 0.2 right of the centre gives
    // (0.2 + 0.5) * 6 = 4.2, so column 4. The splash then appears at (4 + 1) * 0.125 - 0.5, which
    // is 0.125 right of the centre.
    const int column = static_cast<int>(std::floor((e.x - T.x + 0.5f) * 6.0f));
    const bool droplet = e.type == TYPE_DROPLET;
    if (T.type == TYPE_WATER || T.type == TYPE_ACID) {
        if (!droplet) {
            SpawnLiquidSplash((static_cast<float>(column) + 1.0f) * 0.125f + T.x - 0.5f, T.y - 0.2f);
            e.PlaySound(e.kind == KIND_ITEM || e.IsCritter() ? "itemsplash.wav" : "splash.wav");
        }
    } else if (!droplet) {
        e.PlaySound("lava_splash.wav");
        EnterLava(e);
    }
    // Adds 0 to 2 at random, so columns 0 to 5 disturb points 0 to 7. A position left of the tile
    // can give a negative number, which is skipped.
    const int wave = column + static_cast<int>(NextRandom() % 3);
    // The push grows with the square of the width: twice as wide disturbs four times as much.
    if (wave >= 0 && surface) surface->DisturbLiquid(wave, e.width * e.width / 2.0f);

    if (T.type == TYPE_LAVA) {
        // These vanish without a husk. A husk is itself rubble, so this also stops one from
        // leaving another when it meets lava.
        if (e.type == TYPE_RUBBLE || droplet) {
            e.pendingRemoval = 1;
        } else {
            LeaveBurningHusk(e);
            if (e.type == TYPE_BOMB) {
                // Goes off at once, credited to the player the bomb was credited to.
                CreateExplosionAt(e.creditedPlayer, e.x, e.y);
                e.pendingRemoval = 1;
            } else if (e.type == TYPE_BULLET) {
                e.pendingRemoval = 1;
            }
        }
    }
    e.splashCooldown = kSplashCooldown;
}

// Tells what lava does not remove in UpdateLiquids: the listed types, and otherwise anything held,
// indestructible or protected by the amulet.
bool NeverSinks(const EntityActive& e) {
    switch (e.type) {
        case TYPE_ANUBIS:
        case TYPE_SCEPTRE:
        case TYPE_BLOOD:
        case TYPE_RUBBLE:
        case TYPE_DROPLET:
        case TYPE_OLMEC:
            return true;
        case TYPE_MAGMAMAN:
            return e.aiState != MAGMAMAN_HOP;  // only a hopping magma man falls back in
        default:
            return HasVladsAmulet(e) || e.indestructible || e.holder != nullptr;
    }
}

// The item the altar gives at favour 8: the first missing one from a random
// start of the walk; all owned gives the jetpack, or with it a bomb box.
int32_t MissingEquipment(const PlayerRecord& r) {
    const int start = static_cast<int>(NextRandom() & 7u) + 1;
    for (int k = 0; k < 8; ++k) {
        // Wraps the walk around 1 to 8: a start of 7 visits 7, 8, 1, 2 and on to 6, so each item
        // is looked at once.
        const int d = (start - 1 + k) % 8 + 1;
        switch (d) {
            case 1:
                // A jetpack counts as owning the cape, so the cape is not offered to its wearer.
                if (!r.cape && !r.jetpack) return TYPE_CAPE;
                break;
            case 2:
                if (!r.climbingGloves) return TYPE_CLIMBINGGLOVES;
                break;
            case 3:
                if (!r.spectacles) return TYPE_SPECTACLES;
                break;
            case 4:
                if (!r.pitchersMitt) return TYPE_PITCHERSMITT;
                break;
            case 5:
                if (!r.springShoes) return TYPE_SPRINGSHOES;
                break;
            case 6:
                if (!r.spikeShoes) return TYPE_SPIKESHOES;
                break;
            case 7:
                if (!r.paste) return TYPE_PASTE;
                break;
            default:
                if (!r.compass) return TYPE_COMPASS;
                break;
        }
    }
    return r.jetpack ? TYPE_BOMBBOX : TYPE_JETPACK;
}

// Gives at most one gift per sacrifice, chosen by the favour after it. kaliGiftLevel remembers the
// highest tier given, so a tier is not repaid. Jumping from 6 to 18 gives the kapala and sets
// level 2; the equipment of tier 1 is then skipped, even if favour later falls to 10. The player
// index p must be valid.
void GiveForFavour(Game& game, int32_t p, int32_t favourBefore, const Entity& altar) {
    const int32_t F = game.kaliFavour;
    if (F >= 32) {
        if (game.kaliGiftLevel == 3) {
            Say(L"IDS_KALI_ECSTATIC", true);
        } else {
            Say(L"IDS_KALI_INVIGORATED", true);
            game.kaliGiftLevel = 3;
            // Record and living player are raised together, so the two counts do not drift apart.
            game.playerRecords[p].health += kInvigoratedHealth;
            if (EntityPlayer* player = game.players[p]) player->hitPoints += kInvigoratedHealth;
        }
    } else if (F >= 16) {
        if (game.kaliGiftLevel >= 2) {
            Say(L"IDS_KALI_HAPPY", true);
        } else {
            Say(L"IDS_KALI_BESTOWS", true);
            game.kaliGiftLevel = 2;
            CreateAt(altar, TYPE_KAPALA);
        }
    } else if (F >= 8) {
        if (game.kaliGiftLevel >= 1) {
            Say(L"IDS_KALI_HAPPY", true);
        } else {
            Say(L"IDS_KALI_BESTOWS", true);
            game.kaliGiftLevel = 1;
            CreateAt(altar, MissingEquipment(game.playerRecords[p]));
        }
    } else if (F >= 0) {
        // Reached with favour 0 to 7. Forgiveness needs a crossing from below zero: -3 to 5 is
        // forgiven, 2 to 5 merely pleases.
        Say(favourBefore < 0 ? L"IDS_KALI_FORGIVEN" : L"IDS_KALI_PLEASED", true);
    } else if (F < -8) {
        Say(L"IDS_KALI_VERY_ANGRY", true);
    } else {
        Say(L"IDS_KALI_ANGRY", true);
    }
}

void SacrificeBody(Game& game, EntityActive& body, const Entity& altar) {
    // A body credited to no valid player counts for player 0, which keeps the index good for the
    // arrays in GiveForFavour.
    const int32_t p = body.creditedPlayer >= 0 && body.creditedPlayer < kMaxPlayers ? body.creditedPlayer : 0;
    // Read now because the hit points are zeroed below; it decides between full and half value, so
    // a body worth 8 alive gives 4 dead.
    const bool dead = body.hitPoints <= 0;
    if (!body.IsBloodless()) SpawnBloodDrops(3, body.x, body.y);
    // A player who was already dead keeps the cause of that death.
    if (!dead && body.kind == KIND_PLAYER) SetDeathCause(&body, CAUSE_SACRIFICED);
    SpawnSacrificeEffect(&body);
    ShakeForSacrifice();
    const int32_t before = game.kaliFavour;
    game.kaliFavour += dead ? body.sacrificeValue / 2 : body.sacrificeValue;
    body.pendingRemoval = 1;
    body.hitPoints = 0;
    // A sacrificed player does not come back at the next level.
    if (PlayerRecord* record = RecordOf(body)) record->health = 0;
    Say(L"IDS_KALI_ACCEPTS", false);
    GiveForFavour(game, p, before, altar);
}

// Favour is read but not changed here. The offering is used up in all cases, while a gift comes
// only at favour 0 or more. OnStandOn sends idols and mystery boxes, so the branch that is not the
// idol is the box.
void SacrificeOffering(Game& game, EntityActive& offering, const Entity& altar) {
    SpawnSacrificeEffect(&offering);
    ShakeForSacrifice();
    offering.pendingRemoval = 1;
    Say(L"IDS_KALI_ACCEPTS", false);
    if (game.kaliFavour >= 0) {
        Say(L"IDS_KALI_PLEASED", true);
        if (offering.type == TYPE_IDOL) {
            CreateAt(altar, TYPE_GOLDMONKEY);
            if (game.userInterface) game.userInterface->UnlockJournalEntry(TYPE_GOLDMONKEY, JOURNAL_MONSTERS);
        } else {
            CreateAt(altar, TYPE_EGGPLANT);
            // The music is left alone while a shopkeeper is angry.
            if (game.soundSystem && (!game.entityList || game.entityList->angryShopkeepers <= 0))
                game.soundSystem->PlayMusic(0, "ultraegg.ogg", false, true, false);
        }
    } else if (game.kaliFavour < -8) {
        Say(L"IDS_KALI_VERY_ANGRY", true);
    } else {
        Say(L"IDS_KALI_ANGRY", true);
    }
}

// Each call is one step of wear, so two players on the platform wear it down twice as fast.
void CrackIcePlatform(Entity& ground) {
    if (ground.kind != KIND_ITEM) return;
    auto& platform = static_cast<EntityItem&>(ground);
    platform.counterA -= 1;
    platform.stage = 1;
    const int32_t c = platform.counterA;
    struct Threshold {
        int32_t above;
        int32_t frame;
    };
    constexpr Threshold kFrames[] = {{92, 0}, {84, 1}, {72, 2}, {64, 3}, {48, 4}, {32, 5}, {16, 6}};
    // The table runs from high to low and the first threshold passed wins: 80 is not above 92 or
    // 84 but is above 72, so frame 2. At 16 or less none fits and frame 7 stays.
    int32_t frame = 7;
    for (const Threshold& t : kFrames) {
        if (c > t.above) {
            frame = t.frame;
            break;
        }
    }
    platform.SetFrame(frame);
    for (int32_t crack : {84, 72, 64, 48, 32, 16}) {
        // The counter falls by one per call, so it meets each of these values exactly and each
        // crack sounds once. At 84 the sound comes with the change from frame 1 to 2.
        if (c != crack) continue;
        static const char* const kCracks[] = {"ice_crack1.wav", "ice_crack2.wav", "ice_crack3.wav"};
        platform.PlaySound(kCracks[NextRandom() % 3]);
    }
    if (c < 1) platform.pendingRemoval = 1;
}

}  // namespace

// Compares this step with the last through wasInLiquid, so the splash comes on the way in and not
// while staying inside.
void EntityActive::UpdateLiquids() {
    Level* level = gGame ? gGame->level : nullptr;
    Entity* T = level ? level->GetTileAt(x, y) : nullptr;
    const bool inLiquid = T && IsLiquidType(T->type);
    if (inLiquid) {
        // Something that first turns up in a deeper tile makes no splash.
        const bool surfaceFrame = T->frame == kWaterSurfaceFrame || T->frame == kLavaSurfaceFrame;
        const bool big = width >= kSplashSize || height >= kSplashSize;
        if (surfaceFrame && (velocityY != 0.0f || hanging) && big && inLiquid != (wasInLiquid != 0) &&
            type != TYPE_FLUTTER_BIT && splashCooldown == 0)
            CrossSurface(*this, AsFloorTile(T), *T);
        // Being in lava is not enough: there must be liquid at y + 1 as well, and y must not
        // exceed the tile's own. Things that do not collide with the level are spared.
        if (T->type == TYPE_LAVA && level->IsLiquidAt(x, y + 1.0f) && collidesWithLevel && y <= T->y &&
            !NeverSinks(*this))
            pendingRemoval = 1;
    }
    // Stored even when the crossing was held back by size or cooldown, so that splash is dropped
    // and not made up for later.
    wasInLiquid = inLiquid ? 1 : 0;
}

// Counts consecutive calls on an altar in altarTimer. Any other ground, a null one included,
// starts the count again from 0.
void EntityActive::OnStandOn(Entity* ground) {
    if (!ground || !gGame) {
        altarTimer = 0;
        return;
    }
    Game& game = *gGame;
    if (ground->type == TYPE_ICE_PLATFORM && kind == KIND_PLAYER) CrackIcePlatform(*ground);

    const bool onAltar = ground->type == TYPE_ALTAR && game.subState != SUB_ANKH_REVIVAL;
    // Stunned or dead is required, so a player or monster that stands on the altar awake is not
    // taken.
    const bool body = isBody && (kind == KIND_MONSTER || kind == KIND_PLAYER) && (stunned || hitPoints <= 0);
    const bool offering = type == TYPE_IDOL || type == TYPE_MYSTERYBOX;
    // Something already marked for removal is passed over, so it cannot be sacrificed a second
    // time before it is gone.
    if (onAltar && !pendingRemoval && (body || offering)) {
        // Calls 1 to 19 just count; the 20th makes the sacrifice.
        if (++altarTimer < kAltarSteps) return;
        if (altarTimer == kAltarSteps) {
            if (body)
                SacrificeBody(game, *this, *ground);
            else
                SacrificeOffering(game, *this, *ground);
        }
        return;
    }
    altarTimer = 0;
}
