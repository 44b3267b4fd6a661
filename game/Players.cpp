// Putting the players into a freshly built level or scene: each joined
// player's body with its input, record, skin, carried and worn items and hired
// hands, the bodies of dead players, the computer players of a deathmatch and
// the leader token; hired hands on demand, the revival order of dead players,
// the busy test that holds the pause, and the ghost that haunts a level.
#include <algorithm>
#include <string>

#include "creatures/AIBot.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/InputManager.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

constexpr int32_t kHiredHandPrice = 8000;
constexpr int32_t kHiredHandLabels = 26;
constexpr int32_t kHiredHandHealth = 4;
constexpr int32_t kChainLinks = 14;
constexpr int32_t kWornAnimation = 2;
constexpr float kHiredHandDepthOffset = 0.5f;  // drawn behind the players
constexpr int32_t kBotAnimDelay = 10;          // counterA of a deathmatch computer player
constexpr int32_t kDeathmatchShadows = 3;
constexpr float kNoAnchor = -99.0f;
constexpr float kHellTint[4] = {0.6f, 0.6f, 0.9f, 1.0f};

// The pad buttons a computer controller presses for whip, jump, bomb, rope,
// run and purchase.
constexpr PadMap kBotPadMap = {BUTTON_X, BUTTON_A, BUTTON_B, BUTTON_Y, BUTTON_RT, BUTTON_RB, 0};

// Without a user interface no slot takes part, so SpawnPlayers then makes no bodies.
bool TakesPart(const Game& game, int n) {
    return game.userInterface && game.userInterface->charSlots[n].ready;
}
bool IsHuman(const Game& game, int n) {
    return game.userInterface && !game.userInterface->charSlots[n].bot;
}
bool Alive(const Game& game, int n) {
    return game.playerRecords[n].health > 0;
}

// The character number is clamped so that it can't index past skinIds. On a null result callers
// keep the texture the body already has.
TextureRecord* SkinOf(Game& game, int n) {
    if (!game.textureManager || !game.userInterface) return nullptr;
    const int32_t character = std::clamp(game.userInterface->charSlots[n].character, 0, kCharacterCount - 1);
    return game.textureManager->FindById(game.textureManager->skinIds[character]);
}

// The room each lower slot's party takes in the line behind the door: 10 for
// the player and 7 for each of its hired hands.
int32_t PartyGapBelow(const Game& game, int n) {
    int32_t gap = 0;
    for (int lower = 0; lower < n; ++lower) {
        if (!TakesPart(game, lower) || !Alive(game, lower)) continue;
        gap += 10 + 7 * std::clamp(game.playerRecords[lower].hiredHandCount, 0, kMaxHiredHands);
    }
    return gap;
}

EntityActive* MakeActive(Game& game, float x, float y, int32_t type) {
    Entity* e = game.CreateEntity(x, y, type, true);
    if (!e || e->kind < KIND_ACTIVE || e->kind == KIND_BACKGROUND) return nullptr;
    return static_cast<EntityActive*>(e);
}

void Hold(EntityActive& holder, EntityActive& item) {
    holder.heldItem = &item;
    item.holder = &holder;
}

// A mattock or machete carried over from the last level shows its first frame.
void ResetToolAnimation(EntityActive& item) {
    if ((item.type == TYPE_MATTOCK || item.type == TYPE_MACHETE) && item.animation != 0) item.SetAnimation(0);
}

// A type of 0 or less means empty hands. mattockUses matters for a mattock alone, and credited is
// the slot number, or kNoPlayer when a hired hand holds the item.
void GiveHeldItem(Game& game, EntityPlayer& player, int32_t type, int32_t mattockUses, int32_t credited) {
    if (type <= 0) return;
    EntityActive* item = MakeActive(game, player.x, player.y, type);
    if (!item) return;
    Hold(player, *item);
    item->creditedPlayer = credited;
    if (item->type == TYPE_MATTOCK) item->counterA = mattockUses;
    ResetToolAnimation(*item);
}

void WearOnBack(Game& game, EntityPlayer& player, int32_t type, const float tint[4]) {
    EntityActive* item = MakeActive(game, player.x, player.y, type);
    if (!item) return;
    item->holder = &player;
    item->holdOffsetX = type == TYPE_VLADSWINGS ? 0.15f : 0.5f;
    item->holdOffsetY = -0.35f;
    item->value = 0;
    if (item->kind == KIND_ITEM) static_cast<EntityItem*>(item)->wornOnBack = 1;
    item->SetAnimation(kWornAnimation);
    if (tint) std::copy(tint, tint + 4, item->tint);
    player.backItem = item;
}

// The ball the angered goddess chains to the primary player, with its links.
void ChainToBall(Game& game, EntityPlayer& player) {
    // The chain is the items' partner link (the ball's player, each link's
    // ball): an attachment would glue the links onto the ball.
    EntityActive* ball = MakeActive(game, player.x, player.y - 0.25f, TYPE_BALL_AND_CHAIN);
    if (!ball || ball->kind != KIND_ITEM) return;
    static_cast<EntityItem*>(ball)->partner = &player;
    for (int k = 1; k <= kChainLinks; ++k) {
        EntityActive* link = MakeActive(game, player.x, player.y - 0.4f, TYPE_CHAIN_LINK);
        if (!link || link->kind != KIND_ITEM) continue;
        link->counterB = 30 - 2 * k;
        auto* chainLink = static_cast<EntityItem*>(link);
        chainLink->partner = ball;
        // Runs from 1/14 at the first link to 1.0 at the last; the casts matter, since integer
        // division would give 0 for the first thirteen.
        chainLink->linkParam = static_cast<float>(k) / static_cast<float>(kChainLinks);
    }
}

void FollowWithCamera(Entity& e) {
    if (!gCamera) return;
    gCamera->target = &e;
    gCamera->x = e.x;
    gCamera->y = e.y;
}

// Bot and body share one PlayerInput: the bot reaches it through ownInput, the body through input.
// For a deathmatch computer player it replaces the controller that SpawnPlayer attached.
void SetupBotInput(AIBot& bot, EntityPlayer& owner) {
    auto* input = new PlayerInput();
    input->ClearFlags();
    input->enabled = 1;
    input->padMap = kBotPadMap;
    bot.ownInput = input;
    owner.input = input;
}

}  // namespace

// Works in a fixed order: supplies go into the records first, because SpawnPlayer copies health
// from them; then come the bodies of the slots that take part, the computer players, and last the
// leader, who can only be chosen once players is filled. The players array must hold no bodies
// from an earlier level when this starts, as an occupied slot counts as filled.
void Game::SpawnPlayers() {
    const bool deathmatch = state == STATE_DEATHMATCH || state == STATE_DEATHMATCH_RESULTS;
    UserInterface* ui = userInterface;

    // Only the match itself refills the records, absent slots included, so computer players get
    // their health here too. The results state leaves the records alone.
    if (state == STATE_DEATHMATCH && ui) {
        for (PlayerRecord& r : playerRecords) {
            r.health = r.shownHealth = ui->dmLife;
            r.bombs = ui->dmBombs;
            r.ropes = ui->dmRopes;
        }
    } else if (state == STATE_LOBBY && joinedPlayers > 1) {
        struct Supply {
            int32_t bombs, ropes;
        };
        // The party shares four bombs and four ropes whether it has two, three or four players: 2
        // + 2 for two, 2 + 1 + 1 and 1 + 2 + 1 here, one of each apiece for four.
        constexpr Supply kThree[] = {{2, 1}, {1, 2}, {1, 1}};
        int counted = 0;
        for (int n = 0; n < kMaxPlayers && counted < joinedPlayers; ++n) {
            PlayerRecord& r = playerRecords[n];
            if (r.health <= 0) continue;
            Supply s = {1, 1};
            if (joinedPlayers == 2) s = {2, 2};
            // counted is the place among records with health left, not the slot number: with slots
            // 0, 2 and 3 alive, slot 2 gets the second share, {1, 2}.
            if (joinedPlayers == 3) s = kThree[counted];
            r.bombs = s.bombs;
            r.ropes = s.ropes;
            ++counted;
        }
    }

    // One bit serves slots 0 and 2, the other slots 1 and 3. Both slots of a pair must see the
    // same bit: they then trade arena starts, whereas separate bits could put two players on one
    // start.
    const bool swapA = (NextRandom() & 1u) == 0;
    const bool swapB = (NextRandom() & 1u) == 0;
    int spawned = 0;
    int humans = 0;
    // A computer player's slot stays ready and marked from its first round on;
    // its body is left to the computer players' pass below, so that every
    // round (and the results) gets it with its bot and its own controller.
    const bool botsPlay = deathmatch && ui && ui->dmBots;
    for (int n = kMaxPlayers - 1; n >= 0; --n) {
        const bool takesPart = TakesPart(*this, n);
        // Counted before the health test, so a dead human still counts towards joinedPlayers.
        if (takesPart && IsHuman(*this, n)) ++humans;
        if (!takesPart || (botsPlay && !IsHuman(*this, n))) continue;
        const bool swap = (n % 2 == 0) ? swapA : swapB;
        if (Alive(*this, n)) {
            EntityPlayer* p = SpawnPlayer(n, deathmatch, swap);
            if (p) {
                ++spawned;
                // With slot 0 alive and leading two hired hands, the gap for slot 1 is 10 + 14 =
                // 24 and its counterA is 16. Large parties take it below zero: one with eight
                // hands needs 66, leaving -26.
                p->counterA = 40 - PartyGapBelow(*this, n);
            }
        } else if ((state == STATE_PLAYING || state == STATE_TUNNEL) && level) {
            const float dy = state == STATE_TUNNEL ? 0.75f : 2.0f;
            Entity* body = CreateEntity(level->entranceX - 1.5f + static_cast<float>(n),
                                        level->entranceY + dy, TYPE_PLAYER_GHOST, true);
            if (body) {
                if (TextureRecord* skin = SkinOf(*this, n)) body->texture = skin;
                if (body->kind == KIND_ITEM) {
                    auto* ghost = static_cast<EntityItem*>(body);
                    ghost->stage = n;
                    ghost->homeX = ghost->homeY = kNoAnchor;
                }
            }
        }
    }

    if (botsPlay) {
        for (int k = 0; k < kMaxPlayers; ++k) {
            if (players[k]) continue;
            EntityPlayer* p = SpawnPlayer(k, true, (k % 2 == 0) ? swapA : swapB);
            if (!p) continue;
            ++spawned;
            p->counterA = kBotAnimDelay;
            p->bot = new AIBot(p);
            SetupBotInput(*p->bot, *p);
            ui->charSlots[k].ready = 1;
            ui->charSlots[k].bot = 1;
        }
    }

    // The first record with isLeader set wins over leadPlayer. If the chosen slot has no body, the
    // lowest slot with one takes over; if there are no bodies at all, lead keeps its value and
    // leader below is null.
    int32_t lead = leadPlayer;
    for (int n = 0; n < kMaxPlayers; ++n) {
        if (playerRecords[n].isLeader) {
            lead = n;
            break;
        }
    }
    if (lead < 0 || lead >= kMaxPlayers || !players[lead]) {
        for (int n = 0; n < kMaxPlayers; ++n) {
            if (players[n]) {
                lead = n;
                break;
            }
        }
    }
    if (lead >= 0 && lead < kMaxPlayers) primaryPlayer = leadPlayer = menuPlayer = lead;

    EntityPlayer* leader = lead >= 0 && lead < kMaxPlayers ? players[lead] : nullptr;
    if (leader && subState != SUB_TO_ENDING && state != STATE_ENDING_TREASURE) {
        EntityActive* token = MakeActive(*this, 0.0f, 102.0f, TYPE_LEADER_TOKEN);
        if (token) token->attachedTo = leader;
        FollowWithCamera(*leader);
        leader->Update();
        if (token) {
            token->Update();
            if (deathmatch || humans == 1) token->hidden = 1;
        }
    }
    playersSpawned = spawned;
    // Overwrites the number that the lobby's sharing of supplies read above, so this has to stay
    // after it. Computer players are in playersSpawned but not here.
    joinedPlayers = humans;
}

// Makes the body, places it and then equips it. The place has to be settled first, because the
// ball, the held and worn items, the camera and the hired hands all start from p->x and p->y. A
// null result leaves players[n] as it was.
EntityPlayer* Game::SpawnPlayer(int n, bool deathmatch, bool swapCorner) {
    if (n < 0 || n >= kMaxPlayers || !level) return nullptr;
    Entity* made = CreateEntity(level->entranceX, level->entranceY, TYPE_PLAYER, true);
    if (!made || made->kind != KIND_PLAYER) return nullptr;
    auto* p = static_cast<EntityPlayer*>(made);
    players[n] = p;
    PlayerRecord& record = playerRecords[n];

    bool atEntranceOrLine = false;
    if (deathmatch) {
        // A swap moves slot 1 to start 3 and slot 3 to start 1. Odd stays odd, so facing can go by
        // n alone.
        const int start = swapCorner ? (n + 2) % kMaxPlayers : n;
        p->x = level->arenaStarts[start][0];
        p->y = level->arenaStarts[start][1];
        p->facingLeft = (n == 1 || n == 3) ? 1 : 0;
    } else if (state == STATE_LOBBY && previousState == STATE_CHARSELECT) {
        p->x = level->entranceX;
        p->y = level->entranceY + static_cast<float>(n) + 10.0f;
        p->noGravity = 1;
        p->facingLeft = 1;
    } else if (state == STATE_LOBBY && previousState == STATE_TUTORIAL && saveData.campProgress > 0) {
        p->x = level->entranceX - 13.0f;
        p->y = level->entranceY;
    } else if (state == STATE_ENDING_TREASURE) {
        // This scene is laid out around the camera, so the camera isn't moved to a player in this
        // state: a move would shift the places of those spawned after.
        const float cx = gCamera ? gCamera->x : 0.0f;
        const float cy = gCamera ? gCamera->y : 0.0f;
        if (n == leadPlayer) {
            p->x = cx + 13.35f;
            p->y = cy - 3.0f;
        } else {
            // The others line up without a gap for the leader: with leadPlayer 0 and slots 1 and 2
            // alive, slot 1 stands at cx + 14.5 and slot 2 at cx + 15.5.
            int c = 0;
            for (int lower = 0; lower < n; ++lower)
                if (TakesPart(*this, lower) && Alive(*this, lower) && lower != leadPlayer) ++c;
            p->x = cx + 14.5f + static_cast<float>(c);
            p->y = cy - 4.5f;
            p->noGravity = 1;
        }
    } else if (state == STATE_ENDING_OUTSIDE || state == STATE_ENDING_INSIDE || state == STATE_TUNNEL ||
               levelNumber == 16) {
        // Has to come before hitPoints is copied from the record below, or the body would still
        // start with 1.
        if (state == STATE_ENDING_OUTSIDE && record.health == 1) record.health = 2;
        int t = 0, b = 0;
        for (int k = 0; k < kMaxPlayers; ++k) {
            if (!TakesPart(*this, k) || !Alive(*this, k)) continue;
            ++t;
            if (k < n) ++b;
        }
        // t is the number of living players and b how many of them are in lower slots. For three,
        // the offsets are 1.5, 0.5 and -0.5, the lowest slot having the largest x; a single player
        // stands exactly at the entrance.
        p->x = level->entranceX - 0.25f * static_cast<float>(t - 1) + static_cast<float>(t - 1 - b);
        p->y = level->entranceY;
        atEntranceOrLine = true;
    } else {
        p->x = level->entranceX;
        p->y = level->entranceY;
        if (state == STATE_LOBBY) p->facingLeft = 1;
        atEntranceOrLine = true;
    }

    // primaryPlayer is still the value from before this spawn, since SpawnPlayers picks the new
    // one after the bodies are made.
    if (atEntranceOrLine && n == primaryPlayer && kaliAngerCount >= 2) ChainToBall(*this, *p);

    const bool hellEnding = levelNumber >= 17 && levelNumber <= 20 &&
                            (state == STATE_ENDING_TREASURE || state == STATE_ENDING_OUTSIDE);
    const float* tint = hellEnding ? kHellTint : nullptr;
    if (tint) std::copy(tint, tint + 4, p->tint);

    if (inputManager) {
        p->input = &inputManager->players[n];
        p->input->enabled = 1;
    }
    p->record = &record;
    p->hitPoints = record.health;
    record.playerIndex = n;
    if (state == STATE_TUTORIAL && textureManager) {
        p->texture = textureManager->FindById(textureManager->skinIds[kTutorialCharacter]);
    } else if (TextureRecord* skin = SkinOf(*this, n)) {
        p->texture = skin;
    }

    if (state == STATE_INTRO || state == STATE_ENDING_OUTSIDE || state == STATE_ENDING_TREASURE ||
        state == STATE_DEATHMATCH_RESULTS) {
        const int shadows = state == STATE_DEATHMATCH_RESULTS ? kDeathmatchShadows : 1;
        for (int i = 0; i < shadows; ++i)
            if (EntityActive* shadow = MakeActive(*this, 0.0f, 102.0f, TYPE_SHADOW);
                shadow && shadow->kind == KIND_ITEM)
                static_cast<EntityItem*>(shadow)->partner =
                    p;  // the shadow finds its place under its partner
    }

    GiveHeldItem(*this, *p, record.heldItemType, record.heldItemCounter, n);
    if (p->heldItem && tint) std::copy(tint, tint + 4, p->heldItem->tint);
    if (record.jetpack == 1) WearOnBack(*this, *p, TYPE_JETPACK, tint);
    if (record.cape == 1) WearOnBack(*this, *p, TYPE_CAPE, tint);
    if (record.vladsWings == 1) WearOnBack(*this, *p, TYPE_VLADSWINGS, tint);

    if (record.spectacles && darkLevel) p->lightRadius = 5.0f;
    if (state != STATE_ENDING_TREASURE) FollowWithCamera(*p);

    if (state == STATE_PLAYING || state == STATE_TUNNEL) {
        const int32_t gap = PartyGapBelow(*this, n);
        EntityPlayer* ahead = p;
        const int hands = std::clamp(record.hiredHandCount, 0, kMaxHiredHands);
        for (int k = 0; k < hands; ++k) {
            EntityPlayer* hand = SpawnHiredHand(p->x, p->y, kDefaultHiredHandSprite);
            if (!hand) break;
            if (textureManager) {
                if (TextureRecord* sprite = textureManager->FindById(record.hiredHandSprites[k]))
                    hand->texture = sprite;
            }
            // Builds a chain: the first hand follows the player, the second follows the first, and
            // so on. ahead moves along only after both links are set.
            hand->leader = ahead;
            ahead->follower = hand;
            hand->counterA = 35 - gap - 5 * k;
            const int32_t itemType = record.hiredHandItems[k];
            if (itemType > 0) {
                GiveHeldItem(*this, *hand, itemType, 0, kNoPlayer);
                // The record keeps an item type for a hand but no use count, so a mattock gets 15
                // in place of the 0 passed above.
                if (hand->heldItem && hand->heldItem->type == TYPE_MATTOCK) hand->heldItem->counterA = 15;
            }
            ahead = hand;
        }
    }
    return p;
}

// The hand comes with its own bot, input and record and isn't entered in players. Its leader isn't
// set here; SpawnPlayer links it up when the hand belongs to a party.
EntityPlayer* Game::SpawnHiredHand(float x, float y, int32_t sprite) {
    Entity* made = CreateEntity(x, y, TYPE_PLAYER, true);
    if (!made || made->kind != KIND_PLAYER) return nullptr;
    auto* hand = static_cast<EntityPlayer*>(made);
    hand->depth += kHiredHandDepthOffset;
    hand->baseDepth += kHiredHandDepthOffset;
    hand->bot = new AIBot(hand);
    hand->bot->hiredHand = 1;
    hand->bot->sharedRecord = 0;
    if (textureManager) hand->texture = textureManager->FindById(sprite);
    // By ScalePrice the 8000 stays 8000 up to area index 1 and grows by a quarter for each area
    // after: 10000 at 2, 12000 at 3.
    hand->value = ScalePrice(kHiredHandPrice);
    const std::wstring key = L"IDS_BUY_SLAVE" + std::to_wstring(1 + NextRandom() % kHiredHandLabels);
    hand->SetLabel(GetString(key.c_str()));
    SetupBotInput(*hand->bot, *hand);

    auto* record = new PlayerRecord();
    record->playerIndex = -1;
    record->health = record->shownHealth = kHiredHandHealth;
    record->bombs = record->ropes = 0;
    record->runMoney = record->levelMoney = 0;
    record->hiredHandCount = 0;
    std::fill(std::begin(record->hiredHandSprites), std::end(record->hiredHandSprites),
              kDefaultHiredHandSprite);
    std::fill(std::begin(record->hiredHandItems), std::end(record->hiredHandItems), 0);
    record->deathmatchScore = 0.0f;
    record->heartScale = 1.0f;
    record->ClearEquipment();
    record->ClearLevelLists();
    hand->record = record;
    hand->hitPoints = kHiredHandHealth;
    return hand;
}

// Takes the player who died first off the queue and moves the rest up. Places 1, -1, 0, 2 return
// slot 2 and become 0, -1, -1, 1: one decrement both frees the found slot and advances the others.
// If nobody is at 0, the result is -1 and nothing changes. Health isn't touched here.
int32_t Game::PopRevivalQueue() {
    int32_t found = -1;
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (playerRecords[i].finishPlace == 0) {
            found = i;
            break;
        }
    }
    if (found < 0) return -1;
    for (PlayerRecord& r : playerRecords)
        if (r.finishPlace >= 0) --r.finishPlace;
    return found;
}

// Looks at the slots' bodies only; hired hands aren't entered in players and so don't count.
bool Game::AnyPlayerBusy() const {
    for (const EntityPlayer* p : players)
        if (p && p->counterB > 0) return true;
    return false;
}

void Game::SpawnGhost() {
    // Height and side come from the primary player; without one, from any
    // present player, else from the level's entrance.
    const EntityPlayer* from =
        primaryPlayer >= 0 && primaryPlayer < kMaxPlayers ? players[primaryPlayer] : nullptr;
    for (int n = 0; !from && n < kMaxPlayers; ++n) from = players[n];
    const float px = from ? from->x : (level ? level->entranceX : 0.0f);
    const float py = from ? from->y : (level ? level->entranceY : 0.0f);
    // 23 is halfway between -5 and 51, so the ghost appears on the side nearer to the player.
    CreateEntity(px < 23.0f ? -5.0f : 51.0f, py, TYPE_GHOST, true);

    const bool hell = levelNumber >= 17 && levelNumber <= 20;
    if (!hell && !hauntedCastle && !restlessDead && !iceWeatherEffect) SpawnAmbientMist(false);
    if (soundSystem) soundSystem->wobbleActive = 1;
    ghostSpawned = 1;
    // ghostSpawned and the sound are set before this exit, so they hold in these states too; only
    // the journal part is skipped.
    if (state == STATE_DEATHMATCH || state == STATE_GAMEOVER || !userInterface) return;
    if (userInterface->MarkJournalEntry(TYPE_GHOST, JOURNAL_MONSTERS, true)) {
        userInterface->ShowNotification(GetString(L"IDS_JOURNAL_ENTRY_ADDED"), 0);
        SyncJournalFlags();
    }
}
