/*
 * Builds and takes down a player body, and holds small helpers that work on the shared game object
 * and cope when it is absent. The constructor sets body defaults and, on some levels, a light; the
 * destructor clears the pointers that the game and the camera hold to the body. Die turns a death
 * into gore, a finish place, thrown belongings and a repaired follower chain, each part guarded by
 * its own state so that repeated calls do not repeat the one-time parts. The collision pass hook
 * resets per-pass flags and re-pins an attached body, and the physics hook then moves it.
 */
#include "creatures/EntityPlayer.h"

#include <algorithm>
#include <cmath>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayerShared.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/CollisionQueries.h"
#include "game/DeathCause.h"
#include "game/EffectPresets.h"
#include "game/EntityFactory.h"
#include "game/Game.h"
#include "game/PlayerRecord.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace player_detail {

Level* TheLevel() {
    return gGame ? gGame->level : nullptr;
}
// Without a game the state reads as ordinary play, so callers need no null check of their own.
int32_t State() {
    return gGame ? gGame->state : STATE_PLAYING;
}
int32_t SubState() {
    return gGame ? gGame->subState : SUB_NORMAL;
}

void Sound(const Entity& at, const char* name) {
    float x = at.x;
    if (gCamera && x == gCamera->x) x += 0.01f;  // a sound dead centre would have no side
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySound(name, x, at.y, false);
}

void ListenerSound(const char* name) {
    if (gGame && gGame->soundSystem) gGame->soundSystem->PlaySoundAtListener(name);
}

void Message(const wchar_t* key, const wchar_t* line2) {
    if (!gGame || !gGame->userInterface) return;
    UserInterface& ui = *gGame->userInterface;
    ui.ShowMessage(gGame->GetString(key));
    // The second line is written even when there is none, so that a line set by an earlier message
    // does not stay under the new one.
    ui.SetMessageLine2(line2 ? gGame->GetString(line2) : L"");
}

void Unlock(int32_t entry, int32_t section) {
    if (gGame && gGame->userInterface) gGame->userInterface->UnlockJournalEntry(entry, section);
}

void WriteCause(const EntityPlayer& victim, int32_t cause) {
    // The first cause wins: once a cause is set, later hits leave it alone. Bodies driven by a bot
    // do not write one.
    if (gGame && gGame->deathCause == 0 && !victim.bot) gGame->deathCause = cause;
}

void SetDeathCause(EntityPlayer& victim, int32_t cause) {
    ::SetDeathCause(&victim, cause);
}

EntityItem* AsItem(Entity* e) {
    return e && e->kind == KIND_ITEM ? dynamic_cast<EntityItem*>(e) : nullptr;
}

// The kind alone vouches for the static cast, so a kind may be listed here only if its class
// derives from EntityActive. An unlisted kind gives null.
EntityActive* AsActiveEntity(Entity* e) {
    if (!e) return nullptr;
    switch (e->kind) {
        case KIND_ACTIVE:
        case KIND_PLAYER:
        case KIND_MONSTER:
        case KIND_ITEM:
        case KIND_EXPLOSION:
            return static_cast<EntityActive*>(e);
        default:
            return nullptr;
    }
}

int32_t ClimbableAtPoint(float x, float y) {
    Level* level = TheLevel();
    return level ? level->ClimbableAt(x, y) : 0;
}

float SnapX(float x, float y) {
    Level* level = TheLevel();
    // Without a level, x rounds to the nearest whole number, halves upward: 3.4 gives 3 and 3.5
    // gives 4.
    if (!level) return std::floor(x + 0.5f);
    float sx = x, sy = y;
    level->SnapToCell(x, y, sx, sy);
    return sx;
}

}  // namespace player_detail

using namespace player_detail;

namespace {

// Equipment a dying player scatters in a multiplayer game, in the order it is thrown.
struct EquipmentDrop {
    // A pointer to member, so that one loop in Die can test a different flag of the record for
    // each row.
    uint8_t PlayerRecord::*owned;
    int32_t type;
};
constexpr EquipmentDrop kEquipmentDrops[] = {
    {&PlayerRecord::compass, TYPE_COMPASS},
    {&PlayerRecord::parachute, TYPE_PARACHUTE},
    {&PlayerRecord::climbingGloves, TYPE_CLIMBINGGLOVES},
    {&PlayerRecord::pitchersMitt, TYPE_PITCHERSMITT},
    {&PlayerRecord::springShoes, TYPE_SPRINGSHOES},
    {&PlayerRecord::spikeShoes, TYPE_SPIKESHOES},
    {&PlayerRecord::spectacles, TYPE_SPECTACLES},
    {&PlayerRecord::kapala, TYPE_KAPALA},
    {&PlayerRecord::hedjet, TYPE_HEDJET},
    {&PlayerRecord::udjatEye, TYPE_UDJATEYE},
    {&PlayerRecord::bookOfDead, TYPE_BOOKOFDEAD},
    {&PlayerRecord::paste, TYPE_PASTE},
    {&PlayerRecord::crysknife, TYPE_CRYSKNIFE},
    {&PlayerRecord::vladsAmulet, TYPE_VLADSAMULET},
};

constexpr int kChainWalkLimit = 64;  // a chain is never longer; the guard stops a loop

// Two draws: up 0.10..0.20, right 0..0.10.
void ThrowDrop(EntityActive* e) {
    // Returns before drawing, so an item that could not be made uses up no random numbers.
    if (!e) return;
    const uint32_t r1 = NextRandom();
    const uint32_t r2 = NextRandom();
    e->velocityY = static_cast<float>(r1 % 11 + 10) * 0.01f;
    e->velocityX = static_cast<float>(r2 % 11) * 0.01f;
}

EntityActive* MakeActive(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    return AsActiveEntity(gGame->CreateEntity(x, y, type, true));
}

}  // namespace

EntityPlayer::EntityPlayer(float x, float y) : EntityActive(x, y) {
    kind = KIND_PLAYER;
    hitPoints = 4;
    walkSpeed = 0.09f;
    runSpeed = 0.18f;
    crawlSpeed = 0.05f;
    jumpSpeed = 0.142f;
    tracksFall = 1;
    isBody = 1;
    castsLight = 0;
    if (!gGame) return;
    inputManager = gGame->inputManager;
    const bool firstCampVisit =
        gGame->state == STATE_LOBBY && gGame->saveData.campProgress == 0 && gGame->joinedPlayers == 1;
    // The dark case is tested first, so a worm level that is also dark gets the small, brighter
    // light.
    if (gGame->darkLevel || firstCampVisit) {
        lightColor[0] = lightColor[1] = lightColor[2] = 0.09f;
        lightRadius = 2.5f;
        castsLight = 1;
    } else if (gGame->wormLevel) {
        lightColor[0] = 0.03f;
        lightColor[1] = 0.02f;
        lightColor[2] = 0.01f;
        lightRadius = 8.0f;
        castsLight = 1;
    }
}

EntityPlayer::~EntityPlayer() {
    if (gGame)
        for (EntityPlayer*& slot : gGame->players)
            if (slot == this) slot = nullptr;
    if (gCamera && gCamera->target == this) gCamera->target = nullptr;
    delete bot;
    bot = nullptr;
}

// The range check makes any result other than -1 fit to index the game's player arrays.
int32_t EntityPlayer::PlayerIndex() const {
    if (!record) return -1;
    const int32_t index = record->playerIndex;
    return index >= 0 && index < kMaxPlayers ? index : -1;
}

EntityPlayer* EntityPlayer::ChainHead() {
    EntityPlayer* head = this;
    // Stops at a body without a leader or one that leads itself. If the limit is hit, the body
    // reached so far is returned.
    for (int guard = 0; head->leader && head->leader != head && guard < kChainWalkLimit; ++guard)
        head = head->leader;
    return head;
}

void EntityPlayer::Die() {
    // 1. Gore, only for a body that is being removed.
    if (pendingRemoval == 1) {
        SpawnBloodDrops(3, x, y);
        for (int i = 0; i < 3; ++i) {
            const int32_t s = static_cast<int32_t>(NextRandom() % 41 + 50);
            if (EntityActive* piece = SpawnDebris(TYPE_RUBBLE, 22, x, y, s, s, 0.2f, 0.2f)) {
                piece->x += RandomRange(-0.5f, 0.5f, 0.01f);
                piece->y += RandomRange(-0.5f, 0.5f, 0.01f);
            }
        }
        for (int i = 0; i < 4; ++i) {
            EntityActive* piece = MakeActive(x, y, TYPE_RUBBLE);
            // All four draws come before the null check, so the random sequence advances equally
            // whether or not the piece was made.
            const uint32_t r1 = NextRandom(), r2 = NextRandom(), r3 = NextRandom(), r4 = NextRandom();
            if (!piece) continue;
            piece->velocityY = static_cast<float>(r1 % 11 + 20) * 0.01f;
            // The remainder becomes a float before 20 is subtracted; in unsigned arithmetic a
            // remainder of 5 would wrap to a huge value. The result spans -0.20 to 0.20.
            piece->velocityX = (static_cast<float>(r2 % 41) - 20.0f) * 0.01f;
            piece->height = static_cast<float>(r3 % 51 + 50) * 0.01f;
            piece->width = static_cast<float>(r4 % 51 + 50) * 0.01f;
            piece->touchesOthers = 0;
            // The hitbox scales with the random size, so height and width must be set first: a
            // height of 0.8 reaches 0.5 down and 0.16 up.
            piece->hitboxDown = piece->height * 0.625f;
            piece->hitboxHalfWidth = piece->width * 0.2f;
            piece->hitboxUp = piece->height * 0.2f;
            std::copy(std::begin(tint), std::end(tint), piece->tint);
            piece->SetFrame(3);
        }
    }

    // 2. The finish place: the first to die gets 0, the next 1, and so on.
    if (gGame && record && record->finishPlace < 0 && !record->ankh && PlayerIndex() >= 0 &&
        gGame->playerRecords[PlayerIndex()].finishPlace < 0) {
        // Starting at -1 gives the first death place 0. With places -1, 0, 1 and -1 on record, the
        // highest is 1 and this player gets 2.
        int32_t last = -1;
        for (const PlayerRecord& r : gGame->playerRecords) last = std::max(last, r.finishPlace);
        record->finishPlace = last + 1;
    }

    // 3. The multiplayer drops, once.
    const bool dropper = !bot || bot->arena;
    // Humans and arena bots drop their things; other bots, such as hired hands, do not. A player
    // holding an ankh keeps everything and gets no finish place above.
    if (gGame && gGame->playersSpawned > 1 && !deathHandled && dropper && record && !record->ankh) {
        const bool ghostsOff =
            gGame->state == STATE_DEATHMATCH && gGame->userInterface && !gGame->userInterface->dmGhosts;
        if (!ghostsOff) {
            if (EntityItem* ghost = AsItem(MakeActive(x, y, TYPE_PLAYER_GHOST))) {
                ghost->texture = texture;
                ghost->stage = PlayerIndex();
                ghost->homeX = gCamera ? gCamera->x : x;
                ghost->homeY = gCamera ? gCamera->y : y;
                ghost->velocityY = 0.05f;
            }
        }
        // The record keeps its equipment flags and counts here, so this mark alone stops a second
        // call from dropping everything again.
        deathHandled = 1;
        for (const EquipmentDrop& drop : kEquipmentDrops)
            if (record->*drop.owned) ThrowDrop(MakeActive(x, y, drop.type));
        if (record->bombs > 0 || record->ropes > 0) {
            if (EntityActive* bundle = MakeActive(x, y, TYPE_SUPPLY_BUNDLE)) {
                bundle->texture = texture;
                // One bundle carries both counts, and either may be zero: 3 bombs and no ropes
                // give 3 and 0.
                bundle->counterA = record->bombs;
                bundle->counterB = record->ropes;
                ThrowDrop(bundle);
            }
        }
    }

    // 4. Leave the follower chain.
    if (follower && leader) {
        // Joins the two neighbours before this body's own links are cleared. When A dies in the
        // chain player, A, B, then B follows the player and the player's count falls from 2 to 1.
        follower->leader = leader;
        leader->follower = follower;
        EntityPlayer* head = leader->ChainHead();
        if (head->record && head->record->playerIndex >= 0 && head->record->hiredHandCount > 0)
            head->record->hiredHandCount -= 1;
        leader = follower = nullptr;
    } else if (follower) {
        // A dying head leaves its follower without a leader, which makes that follower the head of
        // the rest. No count changes, since no hand left another player's chain.
        follower->leader = nullptr;
        follower = nullptr;
    } else if (leader) {
        leader->follower = nullptr;
        // The head must be looked up while the leader link still stands. Only a head with a player
        // index has its count lowered, and not below zero.
        EntityPlayer* head = leader->ChainHead();
        if (head->record && head->record->playerIndex >= 0 && head->record->hiredHandCount > 0)
            head->record->hiredHandCount -= 1;
        leader = nullptr;
    }

    // 5. The light that follows the body goes with it.
    if (decorationChain) decorationChain->pendingRemoval = 1;
}

void EntityPlayer::BeginCollisionPass() {
    if (priceBubble > 0) {
        // Marks the toucher as coming from an earlier pass while keeping who it was: player 2
        // becomes 6. A value already at 4 to 7 is left alone, so the shift happens once.
        if (toucherPlayer >= 0 && toucherPlayer <= 3) toucherPlayer += 4;
    } else {
        toucherPlayer = kNoPlayer;
    }
    // Last pass's value must be saved before the reset below.
    wasRiding = riding;
    riding = 0;
    ridingSpiderWeb = 0;
    shieldShoved = 0;
    if (attachedTo && attachedTo->type == TYPE_WORM_TONGUE) {
        // Only a rise faster than half the jump speed breaks the hold, which is 0.071 with the
        // default of 0.142; slower movement keeps the body on the tongue.
        const bool risingOff = animation == PLAYER_ANIM_RISE && std::fabs(velocityY) > 0.5f * jumpSpeed;
        const EntityActive* tongue = AsActiveEntity(attachedTo);
        if (tongue && OverlapsWithOffset(*attachedTo, *this, 0.0f, 0.0f) && !risingOff) {
            riding = 1;
        } else {
            attachedTo = nullptr;
            riding = 0;
        }
    }
    // Tested after the tongue check, so a body that has just come loose is not pulled back to it.
    if (attachedTo) {
        x = attachedTo->x + attachOffsetX;
        y = attachedTo->y + attachOffsetY;
    }
}

void EntityPlayer::PrePhysics() {
    MoveAndCollide(true);
}
