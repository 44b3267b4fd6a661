// The swing of the whip or a held weapon, played out over the player's attack
// steps with the weapon held where each step puts it, and the mattock's
// digging on its striking step. The tail of the player's step runs it.
#include "creatures/EntityPlayer.h"
#include "creatures/EntityPlayerShared.h"
#include "engine/AnimationTable.h"
#include "game/Game.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

using namespace player_detail;

namespace {

// attackTimer counts down and is compared after the decrement, so the strike falls when ten steps
// of the swing remain.
constexpr int32_t kDigStep = 10;  // the swing step on which the mattock strikes

bool IsSwungWeapon(const EntityActive* e) {
    return e->type == TYPE_MACHETE || e->type == TYPE_MATTOCK;
}

// offsetX is a forward distance, stored unmirrored and flipped only for the position. With the
// holder at x 5 and an offset of 0.3, the item sits at 5.3 facing right and 4.7 facing left.
void PlaceHeld(const EntityActive& holder, EntityActive& held, float offsetX, float offsetY) {
    held.holdOffsetX = offsetX;
    held.holdOffsetY = offsetY;
    held.x = holder.facingLeft ? holder.x - offsetX : holder.x + offsetX;
    held.y = holder.y + offsetY;
}

}  // namespace

void EntityPlayer::RunSwing() {
    EntityActive* held = heldItem;
    if (attackTimer > 0) {
        attackTimer -= 1;
        // The weapon can leave the hand in mid-swing. Clearing attacking as well ends the swing
        // without a resting pose.
        if (!held) {
            attackTimer = 0;
            attacking = 0;
            return;
        }
        if (!IsWhip(held)) {
            if (attackTimer >= 1) {
                held->SetAnimation(1);
                held->touchesWhenHeld = 1;
            } else {
                held->SetAnimation(0);
                held->touchesWhenHeld = 0;
                PlaceHeld(*this, *held, 0.3f, -0.25f);
            }
        }
        // The negative test matters because a negative index modulo the table size would read
        // before the entry.
        if (held->animations && held->animation >= 0) {
            const AnimEntry& entry = held->animations[held->animation % kAnimationsPerEntity];
            const int32_t first = entry.firstFrame;
            // True on the last tick of the current frame, so the forward pose starts one tick
            // before frame five. If first is 8, frames 8 to 11 are the wind-up, frame 12 keeps the
            // earlier pose until its last tick, and later frames reach forward.
            const bool lastTick = held->animTicks + 1 >= entry.ticksPerFrame;
            if (held->animation == 1 && held->animFrame < first + 4) {
                if (IsSwungWeapon(held))
                    PlaceHeld(*this, *held, -0.3f, 0.3f);
                else
                    PlaceHeld(*this, *held, 0.0f, 0.0f);
            } else if (held->animFrame >= first + 5 || (held->animFrame == first + 4 && lastTick)) {
                float a = 0.0f, b = 0.0f;
                if (held->type == TYPE_WHIP)
                    a = 0.0f, b = -0.1f;
                else if (held->type == TYPE_WHIP_ALT || held->type == TYPE_MACHETE)
                    a = 0.2f, b = 0.1f;
                else if (held->type == TYPE_MATTOCK)
                    a = 0.2f, b = -0.1f;
                // The reach grows as the timer runs down. A mattock with attackTimer at 10 is held
                // 0.6 - 0.1 + 0.2 = 0.7 ahead.
                PlaceHeld(*this, *held, 0.6f - 0.01f * static_cast<float>(attackTimer) + a, b);
            }
        }
        if (held->type == TYPE_MATTOCK) held->touchesWhenHeld = 1;
        if (attackTimer == kDigStep && held->type == TYPE_MATTOCK) RunDigging();
    }
    // Read again because RunDigging may have broken the mattock and emptied the hand; the old
    // pointer would pose an item already given up.
    held = heldItem;
    if (attackTimer == 0 && attacking) {
        if (held && IsWhip(held)) {
            // A whip lasts for one swing, so it is removed here, with both links between it and
            // the player cut. Other weapons stay in the hand and take a resting pose.
            held->pendingRemoval = 1;
            held->holder = nullptr;
            heldItem = nullptr;
        } else if (held) {
            held->touchesWhenHeld = 0;
            if (held->type == TYPE_MATTOCK)
                PlaceHeld(*this, *held, 0.45f, -0.15f);
            else if (held->type == TYPE_MACHETE)
                PlaceHeld(*this, *held, 0.35f, -0.25f);
            else
                PlaceHeld(*this, *held, 0.3f, -0.2f);
        }
        attacking = 0;
    }
}

// Probes ahead at body height, then lower, and stops at the first thing it can break, so a swing
// digs at most one block.
void EntityPlayer::RunDigging() {
    Level* level = TheLevel();
    EntityActive* mattock = heldItem;
    if (!level || !mattock || !gGame) return;
    const float ahead = x + Facing(*this);
    bool struck = false;
    bool reflective = false;
    for (const float dy : {0.0f, -0.5f}) {
        // The lower probe looks for an entity a little lower than for a tile.
        const float entityY = dy == 0.0f ? y : y - 0.8f;
        Entity* block = level->FindTileLikeAt(ahead, entityY);
        // An indestructible block does not end the probe; the tile lookup at the same height still
        // gets its turn.
        if (block && !block->indestructible) {
            reflective = block->reflectiveLayer || block->reflective;
            if (EntityActive* active = AsActiveEntity(block);
                active && block->type == TYPE_PUSH_BLOCK && block->isFragile)
                active->counterC = 666;
            else
                block->pendingRemoval = 1;
            struck = true;
            break;
        }
        Entity* tile = level->GetTileAt(ahead, y + dy);
        if (tile && tile->isSolid && !tile->indestructible) {
            reflective = tile->reflectiveLayer || tile->reflective;
            if (EntityFloor* floor = AsFloorTile(tile)) floor->Break();
            level->DestroyTile(tile);
            struck = true;
            break;
        }
    }
    if (!struck) return;
    Sound(*this, reflective ? "newshatter.wav" : "boulderhit.wav");
    // counterA holds the digs left, and a swing that struck nothing has already returned without
    // wear. At 1, this dig brings it to 0 and the broken mattock takes its place.
    mattock->counterA -= 1;
    if (mattock->counterA > 0) return;
    gGame->CreateEntity(mattock->x + 0.3f * Facing(*this), mattock->y, TYPE_BROKEN_MATTOCK, true);
    mattock->holder = nullptr;
    mattock->pendingRemoval = 1;
    heldItem = nullptr;
}
