/*
 * Owns the live entities in a packed array and runs their step. PrepareCollisionPass sorts them
 * into grid cells and saves the players' velocities; UpdateAll relies on both when it lets bots
 * think, pairs touching entities, restores the velocities and updates everything. Each entity's
 * listIndex mirrors its slot, which adding, removing and sorting keep true together. Death and
 * deletion are separate: code marks an entity with pendingRemoval, and RemoveMarkedAndSort deletes
 * it later, which leaves room for an ankh revival in between. The ice and pickup helpers at the
 * end work on the level and the random numbers alone.
 */
#include "game/EntityList.h"

#include <utility>

#include "creatures/AIBot.h"
#include "creatures/EntityMonster.h"
#include "creatures/EntityPlayer.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/CollisionQueries.h"
#include "game/DeathCause.h"
#include "game/EntityActive.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "game/ShopAnger.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/Level.h"

namespace {

// Widens the hit test of KillAt; RemoveAt uses a margin of 0.
constexpr float kKillMargin = 0.5f;
constexpr int32_t kAnkhRevivalSteps = 6;
constexpr int32_t kGrudgeForGood = 99;
constexpr int32_t kBackgroundFrameIndexed = 2;  // EntityBackground::textureMode
constexpr int32_t kIceBackgroundFitted = -99;   // EntityBackground::slot once fitted
// Frames that RefitIceBackgrounds takes as already fitted and leaves as they are.
constexpr int32_t kFittedIceFrames[] = {145, 148, 161, 164, 177, 180};

// While this holds, RunTouchPairs does nothing and RunUpdates runs a reduced set.
bool InAnkhRevival() {
    return gGame && gGame->subState == SUB_ANKH_REVIVAL;
}

// An unchecked cast. It suits list entries because CreateEntity keeps floors and backgrounds out
// of the list.
EntityActive* AsActive(Entity* e) {
    return static_cast<EntityActive*>(e);
}

// The players of the four slots and the hired hands that follow each of them.
template <typename Visit>
void ForEachPlayerChain(Visit visit) {
    if (!gGame) return;
    // The guard ends the walk if follower links ever form a ring; no proper chain can be longer
    // than the list's capacity.
    for (EntityPlayer* p : gGame->players)
        for (int guard = 0; p && guard < kEntityListCapacity; p = p->follower, ++guard) visit(*p);
}

// Clears fadingIn so that the two fades do not run against each other. With releaseWhenSilent at 0
// the slot is not marked for release, and CalmShops can fade slot 0 in again.
void FadeOutMusicSlot(SoundSystem& sound, int slot) {
    MusicSlot& m = sound.musicSlots[slot];
    m.fadingIn = 0;
    m.fadingOut = 1;
    m.releaseWhenSilent = 0;
}

// Decides whether a pair may touch at this moment. The cheap flag tests stand before the overlap
// test because this runs for every candidate pair of neighbouring cells.
bool TouchAllowed(const EntityActive& a, const EntityActive& b) {
    if (b.pairsDone || &a == &b) return false;
    if (!a.touchesOthers || !b.touchesOthers) return false;
    if (!OverlapsWithOffset(b, a, 0.0f, 0.0f)) return false;
    if (a.holder && !a.touchesWhenHeld) return false;
    if (b.holder && !b.touchesWhenHeld) return false;
    // A holder and what it carries overlap all the time and must not touch each other, even when
    // touchesWhenHeld allows the carried one to touch others.
    if (a.holder == &b || b.holder == &a) return false;
    // Something standing on a tile-like block does not touch it.
    if (a.isTileLike && b.onGround && b.y > a.y) return false;
    if (b.isTileLike && a.onGround && a.y > b.y) return false;
    return true;
}

// The kind is tested first, which makes the cast to EntityActive valid.
bool IsTileLikeItem(const Entity& e) {
    return e.kind == KIND_ITEM && static_cast<const EntityActive&>(e).isTileLike;
}

// The entities that keep updating through the whole revival while the others stand still.
bool IsRevivalEffect(const Entity& e) {
    return e.type == TYPE_ANKH_FLASH || e.type == TYPE_ANKH_GLOW || e.type == TYPE_ANKH_REVIVAL;
}

// Sorts by ascending depth in place, skipping null entries, and returns whether the list was out
// of order. Depths 3, 1, 2 become 1, 3, 2 and then 1, 2, 3. Equal depths are not swapped by
// comparison with each other. onSwap lets a caller move indices it keeps into the list.
template <typename Swap>
bool ExchangeSortByDepth(Entity** list, int32_t n, Swap onSwap) {
    bool ordered = true;
    // An ordered list costs one scan, which matters because the loops below are quadratic.
    for (int32_t i = 0; i + 1 < n && ordered; ++i)
        if (list[i] && list[i + 1] && list[i]->depth > list[i + 1]->depth) ordered = false;
    if (ordered) return false;
    for (int32_t l = 0; l < n; ++l) {
        for (int32_t k = l + 1; k < n; ++k) {
            if (!list[l] || !list[k] || !(list[k]->depth < list[l]->depth)) continue;
            std::swap(list[l], list[k]);
            // Both indices must follow the swap, or Remove would refuse the entities as not being
            // in their slot.
            list[l]->listIndex = l;
            list[k]->listIndex = k;
            onSwap(l, k);
        }
    }
    return true;
}

}  // namespace

EntityList::~EntityList() {
    Clear();
}

// Takes ownership of the entity. A full list is a fatal error, unlike a full light list, which
// just turns the light away.
void EntityList::Add(Entity* entity) {
    if (count >= kEntityListCapacity) FatalError("Error entity overflow.");
    entity->listIndex = count;
    entities[count++] = entity;
    // Tested once, at insertion: an entity that starts to cast light later needs its own AddLight
    // call.
    if (entity->castsLight) AddLight(entity);
}

bool EntityList::AddLight(Entity* entity) {
    if (!entity || !entity->castsLight || lightCount >= kEntityListCapacity) return false;
    lights[lightCount++] = entity;
    return true;
}

// Fills the gap with the last light, so the order of the lights is not kept.
bool EntityList::RemoveLight(Entity* entity) {
    for (int32_t i = 0; i < lightCount; ++i) {
        if (lights[i] != entity) continue;
        lights[i] = lights[lightCount - 1];
        lights[--lightCount] = nullptr;
        return true;
    }
    return false;
}

// Clears the pointers to an entity that is about to be deleted. Any new field that points at an
// entity has to be added here, or it will dangle after Remove.
void EntityList::ForgetReferencesTo(Entity* entity) {
    for (int32_t i = 0; i < count; ++i) {
        Entity* other = entities[i];
        if (!other || other == entity) continue;
        EntityActive* a = AsActive(other);
        if (a->attachedTo == entity) a->attachedTo = nullptr;
        if (a->holder == entity) a->holder = nullptr;
        if (a->shooter == entity) a->shooter = nullptr;
        // A carried entity always lists its holder, but a stale hand never outlives it.
        if (a->heldItem == entity) a->heldItem = nullptr;
        if (a->backItem == entity) a->backItem = nullptr;
        // The kind picks the class to try, and dynamic_cast still gives null if the object is of
        // another class.
        if (auto* item = other->kind == KIND_ITEM ? dynamic_cast<EntityItem*>(a) : nullptr) {
            if (item->partner == entity) item->partner = nullptr;
        } else if (auto* monster = other->kind == KIND_MONSTER ? dynamic_cast<EntityMonster*>(a) : nullptr) {
            if (monster->target == entity) monster->target = nullptr;
        } else if (auto* player = other->kind == KIND_PLAYER ? dynamic_cast<EntityPlayer*>(a) : nullptr) {
            if (player->hangEntity == entity) {
                player->hangEntity = nullptr;
                // Cleared together with hangEntity, so the player does not go on hanging from
                // nothing.
                player->hanging = 0;
            }
            if (player->bot && player->bot->target == entity) player->bot->target = nullptr;
            if (player->bot && player->bot->givenUpItem == entity) player->bot->givenUpItem = nullptr;
        }
    }
    if (gCamera && gCamera->target == entity) gCamera->target = nullptr;
    if (gGame && gGame->cameraLight == entity) gGame->cameraLight = nullptr;
    // A tile linked to this entity must not keep pointing at it.
    if (entity->linkedEntity && entity->linkedEntity->linkedEntity == entity)
        entity->linkedEntity->linkedEntity = nullptr;
}

// Unlinks the entity from everything, then deletes it and closes the gap. False means null or not
// found at its listIndex; in the latter case the links are already cut but the entity still exists
// and is not deleted here.
bool EntityList::Remove(Entity* entity) {
    if (!entity) return false;
    RemoveLight(entity);
    EntityActive* a = AsActive(entity);
    const bool active =
        entity->kind == KIND_PLAYER || entity->kind == KIND_MONSTER || entity->kind == KIND_ITEM;
    if (active) {
        // Both ends of the holding link are undone, since each side keeps its own pointer.
        if (EntityActive* h = a->holder) {
            if (h->heldItem == a) h->heldItem = nullptr;
            if (h->backItem == a) h->backItem = nullptr;
            a->holder = nullptr;
        }
        if (a->heldItem && a->heldItem->holder == a) a->heldItem->holder = nullptr;
        if (a->backItem && a->backItem->holder == a) a->backItem->holder = nullptr;
        a->heldItem = nullptr;
        a->backItem = nullptr;
    }
    ForgetReferencesTo(entity);

    const int32_t slot = entity->listIndex;
    // Guards against an entity that was not added, or whose index is stale, which would otherwise
    // remove somebody else's slot.
    if (slot < 0 || slot >= count || entities[slot] != entity) return false;
    if (gGame && gGame->particleSystem) gGame->particleSystem->DetachFrom(entity);
    // Monsters get their Die call when they are killed, as in KillAt, and not again here. For the
    // other kinds it runs now, while the entity is still whole and in the list.
    if (entity->kind != KIND_MONSTER) a->Die();
    delete entity;
    // Die may have appended entities (rubble, contents): the last entry is
    // whatever is last now.
    const int32_t last = count - 1;
    // The last entry moves into the gap: with 10 entries and slot 3 removed, entry 9 becomes entry
    // 3. RemoveMarkedAndSort restores the depth order afterwards.
    if (slot != last) {
        entities[slot] = entities[last];
        entities[slot]->listIndex = slot;
    }
    entities[last] = nullptr;
    --count;
    return true;
}

void EntityList::RemoveMarked() {
    for (int32_t i = 0; i < count; ++i)
        if (entities[i] && entities[i]->pendingRemoval) Remove(entities[i]);
}

// Deletes without calling Die, so nothing drops rubble or contents. Links between the entities
// need no clearing because all of them go.
void EntityList::Clear() {
    for (int32_t i = 0; i < count; ++i) {
        Entity* e = entities[i];
        entities[i] = nullptr;
        if (gGame && gGame->cameraLight == e) gGame->cameraLight = nullptr;
        delete e;
    }
    count = 0;
    for (Entity*& e : lights) e = nullptr;
    for (Entity*& e : visible) e = nullptr;
    for (Entity*& e : layerEntities) e = nullptr;
    lightCount = visibleCount = layerCount = 0;
    // Zeroing the counts is enough, because the buckets are read only up to their counts.
    for (int cell = 0; cell < kBucketCells; ++cell) bucketCounts[cell] = tileLikeCounts[cell] = 0;
    if (gCamera) gCamera->target = nullptr;
}

bool EntityList::AnyOverlap(float x, float y, float margin) const {
    for (int32_t i = 0; i < count; ++i)
        if (entities[i] && entities[i]->OverlapsPoint(x, y, margin)) return true;
    return false;
}

// Removes at most one entity, the first in list order that covers the point.
bool EntityList::RemoveAt(float x, float y) {
    for (int32_t i = 0; i < count; ++i)
        if (entities[i] && entities[i]->OverlapsPoint(x, y, 0.0f)) return Remove(entities[i]);
    return false;
}

// Kills what stands near the point and returns whether anything died. Monsters go through Die at
// once; players are marked and left to the later removal.
bool EntityList::KillAt(float x, float y, int32_t attacker) {
    bool killed = false;
    // The count is read afresh each turn, so entities appended by a Die call are tested too.
    for (int32_t i = 0; i < count; ++i) {
        Entity* e = entities[i];
        if (!e || !e->OverlapsPoint(x, y, kKillMargin)) continue;
        EntityActive* a = AsActive(e);
        if (e->kind == KIND_MONSTER) {
            if (e->type == TYPE_GHOST || e->type == TYPE_CROCMAN) continue;
            // A croc man's landing no player sent him to passes a boss that
            // waits for the players.
            auto* monster = dynamic_cast<EntityMonster*>(e);
            if ((attacker < 0 || attacker >= kMaxPlayers) && monster && monster->WaitsForPlayers()) continue;
            // Tested before the hit points are zeroed below, so a shopkeeper who is already dead
            // does not anger the others again.
            if (e->type == TYPE_SHOPKEEPER && a->hitPoints > 0) {
                if (gGame) gGame->shopkeeperGrudge = kGrudgeForGood;
                AngerShopkeepers(*this, ANGER_YOULL_PAY);
                // Takes the one killed here off the count that CalmShops compares with 0.
                --angryShopkeepers;
            }
            // Set before Die, so the credit is already there when the death is handled.
            e->creditedPlayer = attacker;
            a->hitPoints = 0;
            a->Die();
            killed = true;
        } else if (e->kind == KIND_PLAYER && a->touchesOthers) {
            auto* player = static_cast<EntityPlayer*>(a);
            // An attacker passes over himself. An attacker of -1 matches nobody and spares no
            // player this way.
            if (attacker >= 0 && player->record && player->record->playerIndex == attacker) continue;
            a->hitPoints = 0;
            if (player->record) player->record->health = 0;
            // Only a mark: StartAnkhRevivals can still take it back before RemoveMarked deletes
            // the player.
            e->pendingRemoval = 1;
            // No attacker: a croc man teleported onto the player.
            if (attacker == -1) SetDeathCause(a, CAUSE_CROCMAN);
            killed = true;
        }
    }
    return killed;
}

// Sorts the level's tile-like entities by cell into buckets separate from the touch buckets. A
// null entry, one outside the grid or one that finds its cell full is left out.
void EntityList::BuildTileLikeBuckets() {
    for (int32_t& n : tileLikeCounts) n = 0;
    if (!gGame || !gGame->level) return;
    const Level& level = *gGame->level;
    for (int32_t i = 0; i < level.tileLikeCount && i < kTileLikeCapacity; ++i) {
        EntityActive* e = level.tileLikeEntities[i];
        if (!e) continue;
        const int cell = BucketCellAt(e->x, e->y);
        if (cell == kNoBucketCell || tileLikeCounts[cell] >= kTileLikeBucketSize) continue;
        tileLikeBuckets[cell][tileLikeCounts[cell]++] = e;
    }
}

// Has to run before UpdateAll, which reads these buckets and velocities. What changes a player's
// velocity between here and RestorePlayerVelocities, such as an OnTouch, is undone there.
void EntityList::PrepareCollisionPass() {
    ForEachPlayerChain([](EntityPlayer& p) {
        p.savedVelocityX = p.velocityX;
        p.savedVelocityY = p.velocityY;
    });
    BuildTileLikeBuckets();
    for (int32_t& n : bucketCounts) n = 0;
    for (int32_t i = 0; i < count; ++i) {
        EntityActive* e = AsActive(entities[i]);
        if (!e) continue;
        // Called for every entity, including those that touch nothing and so get no bucket.
        e->BeginCollisionPass();
        if (!e->touchesOthers) continue;
        const int cell = BucketCellAt(e->x, e->y);
        // An entity outside the grid or in a full cell pairs with nothing in this pass.
        if (cell == kNoBucketCell || bucketCounts[cell] >= kBucketSize) continue;
        buckets[cell][bucketCounts[cell]++] = e;
        // Reset just for the bucketed entities, the only ones RunTouchPairs looks at.
        e->pairsDone = 0;
    }
}

void EntityList::RunTouchPairs() {
    if (InAnkhRevival()) return;
    // Every entity of a cell visited earlier, and every earlier entry of this
    // cell, has its pairs done, so only the cells from this one on in visiting
    // order (this cell from the next entry, the one above it, and the next
    // column's three) can still pair; the calls come in the same order as a
    // scan of all nine cells would make them.
    for (int column = 0; column < kBucketColumns; ++column) {
        for (int row = 0; row < kBucketRows; ++row) {
            const int cell = column * kBucketRows + row;
            for (int32_t k = 0; k < bucketCounts[cell]; ++k) {
                EntityActive* a = buckets[cell][k];
                auto tryCell = [&](int c, int r, int32_t from) {
                    if (c < 0 || c >= kBucketColumns || r < 0 || r >= kBucketRows) return;
                    const int near = c * kBucketRows + r;
                    for (int32_t m = from; m < bucketCounts[near]; ++m) {
                        EntityActive* b = buckets[near][m];
                        // Checked right before each pair, because an earlier OnTouch may have
                        // changed flags, holders or positions.
                        if (!TouchAllowed(*a, *b)) continue;
                        a->OnTouch(b);
                        b->OnTouch(a);
                    }
                };
                tryCell(column, row, k + 1);
                tryCell(column, row + 1, 0);
                // From column 5, row 5 the cells tried are (5,5), (5,6), (6,4), (6,5) and (6,6);
                // the other four neighbours have already tried this one.
                for (int r = row - 1; r <= row + 1; ++r) tryCell(column + 1, r, 0);
                a->pairsDone = 1;
            }
        }
    }
}

void EntityList::RestorePlayerVelocities() {
    ForEachPlayerChain([](EntityPlayer& p) {
        p.velocityX = p.savedVelocityX;
        p.velocityY = p.savedVelocityY;
    });
}

void EntityList::RunUpdates() {
    // Entities added during the pass are appended and update when the loop
    // reaches them, so count is read afresh every time.
    if (!InAnkhRevival()) {
        // Tile-like items go first, so everything that may stand on or against them updates after
        // they have moved.
        for (int32_t i = 0; i < count; ++i)
            if (entities[i] && IsTileLikeItem(*entities[i])) entities[i]->Update();
        for (int32_t i = 0; i < count; ++i)
            if (entities[i] && !IsTileLikeItem(*entities[i])) entities[i]->Update();
        return;
    }
    // While the countdown runs, everything but tile-like items updates; once it reaches 0, just
    // the revival effects do.
    const bool othersRun = gGame && gGame->ankhRevivalCountdown != 0;
    for (int32_t i = 0; i < count; ++i) {
        Entity* e = entities[i];
        if (!e || IsTileLikeItem(*e)) continue;
        if (othersRun || IsRevivalEffect(*e)) e->Update();
    }
}

// Catches a dead player who owns an ankh before the removal pass can delete him. UpdateAll calls
// it after the updates, so deaths of the same step count.
void EntityList::StartAnkhRevivals() {
    if (!gGame) return;
    for (int p = 0; p < kMaxPlayers; ++p) {
        EntityPlayer* player = gGame->players[p];
        if (!gGame->playerRecords[p].ankh || !player) continue;
        if (!player->pendingRemoval && player->hitPoints > 0) continue;
        // The subState set below also stops later players of this loop, so one revival starts at a
        // time.
        if (gGame->subState == SUB_ANKH_REVIVAL) continue;
        // Without this, RemoveMarked would delete the player during his own revival.
        player->pendingRemoval = 0;
        gGame->ankhRevivalCountdown = kAnkhRevivalSteps;
        gGame->subState = SUB_ANKH_REVIVAL;
        // Fades the slot in use: 2 while shopkeepers are angry, otherwise 0.
        if (gGame->soundSystem) FadeOutMusicSlot(*gGame->soundSystem, angryShopkeepers > 0 ? 2 : 0);
        const float ex = player->x;
        const float ey = player->y + 1.0f;
        Entity* c = gGame->CreateEntity(ex, ey, TYPE_ANKH_REVIVAL, true);
        Entity* b = gGame->CreateEntity(ex, ey, TYPE_ANKH_GLOW, true);
        Entity* a = gGame->CreateEntity(ex, ey, TYPE_ANKH_FLASH, true);
        // Links the effects in a chain, revival to glow to flash. The kind test makes the cast to
        // EntityItem valid.
        if (b && b->kind == KIND_ITEM && a) static_cast<EntityItem*>(b)->partner = AsActive(a);
        if (c && c->kind == KIND_ITEM && b) static_cast<EntityItem*>(c)->partner = AsActive(b);
    }
}

// Acts when the shops are angry and the count stands at exactly 0. Leaving 0 for
// kAngryShopkeepersCalmed records that the calming is done; this happens in any game state, while
// the music changes only in play and in the tutorial.
void EntityList::CalmShops() {
    if (!gGame || !gGame->shopsAngry || angryShopkeepers != 0) return;
    const bool world = gGame->state == STATE_PLAYING || gGame->state == STATE_TUTORIAL;
    if (world && gGame->soundSystem) {
        SoundSystem& sound = *gGame->soundSystem;
        FadeOutMusicSlot(sound, 2);
        FadeOutMusicSlot(sound, 1);
        sound.FadeInMusicSlot(0);
        sound.currentMusicSlot = 0;
    }
    angryShopkeepers = kAngryShopkeepersCalmed;
}

// The order matters: bots decide first, touches follow, the players' velocities are put back, and
// only then does everything update. Revivals and shops come last because they react to what the
// updates did.
void EntityList::UpdateAll() {
    // An optional callback, told when the bots' thinking begins and when it ends.
    if (thinkStepWatch) thinkStepWatch(true);
    for (int32_t i = 0; i < count; ++i) {
        Entity* e = entities[i];
        if (!e || e->kind != KIND_PLAYER) continue;
        if (AIBot* bot = static_cast<EntityPlayer*>(e)->bot) bot->Update();
    }
    if (thinkStepWatch) thinkStepWatch(false);
    RunTouchPairs();
    RestorePlayerVelocities();
    RunUpdates();
    for (int32_t i = 0; i < count; ++i) {
        Entity* e = entities[i];
        auto* item = e && e->kind == KIND_ITEM ? dynamic_cast<EntityItem*>(e) : nullptr;
        // A pass of its own after all updates, so no item swaps while another is still updating.
        if (item && item->sways) item->SwapSwayBuffers();
    }
    StartAnkhRevivals();
    CalmShops();
    if (gGame && gGame->state != STATE_PLAYING && gGame->state != STATE_TUTORIAL && gGame->soundSystem)
        FadeOutMusicSlot(*gGame->soundSystem, 2);
    RefitIceBackgrounds();
}

bool EntityList::SortByDepth() {
    return ExchangeSortByDepth(entities, count, [](int32_t, int32_t) {});
}

// Removes first, so marked entities taken out here are not sorted, and the sort repairs the order
// that filling the gaps disturbed.
void EntityList::RemoveMarkedAndSort() {
    RemoveMarked();
    SortByDepth();
    if (!gGame || !gGame->level) return;
    Level& level = *gGame->level;
    const int32_t n = level.decorationCount < kMaxDecorations ? level.decorationCount : kMaxDecorations;
    // layoutVariant is an index into the decorations and must follow its entry: at 4, a swap of 4
    // and 7 turns it into 7.
    ExchangeSortByDepth(level.decorations, n, [&level](int32_t l, int32_t k) {
        if (level.layoutVariant == l)
            level.layoutVariant = k;
        else if (level.layoutVariant == k)
            level.layoutVariant = l;
    });
}

// Draws 0 to 20 with equal chances and leaves gaps in the type numbers: 0 to 12 give 500 to 512,
// 13 to 15 give 514 to 516, and 16 to 20 give 518 to 522. 513 and 517 do not come up.
int32_t RandomPickupType() {
    const int32_t d = static_cast<int32_t>(NextRandom() % 21);
    if (d <= 12) return 500 + d;
    if (d <= 15) return 514 + (d - 13);
    return 518 + (d - 16);
}

// Picks the frame of each ice background in the open from the hidden tiles beside and below it.
// Runs at the end of every UpdateAll, but does work only on levels 9 to 12.
void RefitIceBackgrounds() {
    if (!gGame || !gGame->level || gGame->levelNumber < 9 || gGame->levelNumber > 12) return;
    Level& level = *gGame->level;
    bool any = false;
    auto hiddenTileAt = [&level](float px, float py) {
        Entity* t = level.GetTileAt(px, py);
        return t && t->hidden;
    };
    for (int32_t i = 0; i < level.decorationCount && i < kMaxDecorations; ++i) {
        Entity* d = level.decorations[i];
        if (!d || d->type != TYPE_BG_ICE || level.IsSolidAt(d->x, d->y, true)) continue;
        bool fitted = false;
        for (int32_t f : kFittedIceFrames) fitted = fitted || d->frame == f;
        if (fitted) continue;
        any = true;
        const bool left = hiddenTileAt(d->x - 1.0f, d->y);
        const bool right = hiddenTileAt(d->x + 1.0f, d->y);
        const bool below = hiddenTileAt(d->x, d->y - 1.0f);
        // Frame by (left, right, below), as a table indexed by the three bits.
        static constexpr int32_t kFrames[8] = {183, 182, 167, 151, 134, 135, 150, 166};
        auto* background = static_cast<EntityBackground*>(d);
        // Left counts 4, right 2 and below 1. Hidden tiles to the left and below, but not to the
        // right, give index 5 and frame 135.
        if (background->textureMode == kBackgroundFrameIndexed)
            d->frame = kFrames[(left ? 4 : 0) | (right ? 2 : 0) | (below ? 1 : 0)];
    }
    if (any) ResetIceBackgrounds();
}

// The slot value marks a background as handled, so the shift by 3 frames reaches each one at most
// once however often this is called. Returns whether any was newly marked.
bool ResetIceBackgrounds() {
    if (!gGame || !gGame->level) return false;
    Level& level = *gGame->level;
    bool changed = false;
    for (int32_t i = 0; i < level.decorationCount && i < kMaxDecorations; ++i) {
        Entity* d = level.decorations[i];
        if (!d || d->type != TYPE_BG_ICE) continue;
        auto* background = static_cast<EntityBackground*>(d);
        if (background->slot == kIceBackgroundFitted) continue;
        background->slot = kIceBackgroundFitted;
        if (background->textureMode == kBackgroundFrameIndexed) d->frame += 3;
        changed = true;
    }
    return changed;
}
