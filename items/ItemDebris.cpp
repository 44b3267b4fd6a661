// The loose bits that fly, bounce and vanish: rubble, fluttering debris,
// blood, liquid droplets and gusts. Their makers give them size, frame, tint
// and a first velocity; these behaviours run after the shared physics and
// decide how they tumble, split, shrink, splash and go.
#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/SoundSystem.h"
#include "game/EffectPresets.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/EntityFloor.h"
#include "level/Level.h"

namespace {

constexpr float kTumbleStep = 0.2f;
constexpr float kSplitSize = 0.4f;  // pieces this large split at a bounce
constexpr float kLoudSize = 0.6f;   // pieces this large sound when they split
constexpr float kShrinkStep = 0.1f;
constexpr int32_t kWebShredFrame = 41;
constexpr int32_t kBloodLife = 100;
constexpr int32_t kBrightDropletFrame = 142;

Level* CurrentLevel() {
    return gGame ? gGame->level : nullptr;
}

bool IsLiquidTileType(const Entity* tile) {
    return tile && (tile->type == TYPE_WATER || tile->type == TYPE_LAVA || tile->type == TYPE_ACID);
}

// The three files of the sound a rubble piece makes as it splits, by its picture.
const char* const* RubbleSounds(const Entity& piece) {
    static const char* const kWorm[3] = {"worm_contact.wav", "worm_contact.wav", "worm_contact.wav"};
    static const char* const kMetal[3] = {"rubble_metal1.wav", "rubble_metal2.wav", "rubble_metal3.wav"};
    static const char* const kBone[3] = {"rubble_bone1.wav", "rubble_bone2.wav", "rubble_bone3.wav"};
    static const char* const kVase[3] = {"rubble_vase1.wav", "rubble_vase2.wav", "rubble_vase3.wav"};
    static const char* const kIce[3] = {"rubble_ice1.wav", "rubble_ice2.wav", "rubble_ice3.wav"};
    static const char* const kStone[3] = {"rubble.wav", "rubble2.wav", "rubble3.wav"};
    static constexpr int32_t kFleshFrames[] = {18, 20, 22, 23, 24, 26, 30, 31,
                                               36, 37, 49, 50, 51, 52, 53, 56};
    const int32_t f = piece.frame;
    if (gGame && gGame->wormLevel) return kWorm;
    // Frame 48 counts as metal only when its red tint is below 1.0; at full red it matches none of
    // the later tests and ends up as stone.
    if ((f == 48 && piece.tint[0] < 1.0f) || f == 16 || f == 32 || f == 33 || f == 45) return kMetal;
    if (std::find(std::begin(kFleshFrames), std::end(kFleshFrames), f) != std::end(kFleshFrames))
        return kWorm;
    if (f == 3 || f == 5) return kBone;
    if (f == 2 || f == 21 || f == 40) return kVase;
    if (f == 14) return kIce;
    return kStone;
}

}  // namespace

// Large pieces are replaced by two smaller ones at a bounce or once they barely move sideways;
// pieces below kSplitSize shrink away instead. Each split scales the size by 0.4, so the chain
// always ends.
void EntityItem::UpdateRubble() {
    angle += kTumbleStep;
    pivotX = 0.0f;
    pivotY = -0.3f;
    Level* level = CurrentLevel();
    // Until level collision is on, the piece is pushed out of overlaps each step; it starts
    // colliding once there is solid ground 0.3 below its centre. Entities that act like tiles
    // count as ground only in STATE_ENDING_INSIDE.
    if (!collidesWithLevel) {
        PushOutOfOverlaps(1);
        const bool withTileLike = gGame && gGame->state == STATE_ENDING_INSIDE;
        if (level && level->IsSolidAt(x, y - 0.3f, withTileLike)) collidesWithLevel = 1;
    }
    const float size = std::max(width, height);
    if ((bounced || std::fabs(velocityX) <= 0.01f) && size >= kSplitSize) {
        pendingRemoval = 1;
        if (size >= kLoudSize) {
            // The volume scale applies to the next sound, so it has to be set before the Sound
            // call below; a faster vertical speed makes a louder break.
            if (gGame && gGame->soundSystem)
                gGame->soundSystem->SetNextSoundVolumeScale(std::fabs(velocityY));
            const char* const* files = RubbleSounds(*this);
            Sound(files[NextRandom() % 3u]);
        }
        for (int i = 0; i < 2; ++i) {
            const uint32_t a = NextRandom();
            const uint32_t b = NextRandom();
            EntityActive* bit = items::Create(x, y, TYPE_RUBBLE);
            if (!bit) continue;
            // Bits start upward at 0.05 to 0.10 and sideways at -0.10 to 0.10; a draw of b % 21 =
            // 10 gives no sideways speed at all.
            bit->velocityY = static_cast<float>(a % 6u + 5u) * 0.01f;
            bit->velocityX = (static_cast<float>(b % 21u) - 10.0f) * 0.01f;
            bit->height = height * 0.4f;
            bit->width = width * 0.4f;
            bit->hitboxDown = bit->height * 0.5f;
            bit->hitboxUp = bit->height * 0.2f;
            bit->hitboxHalfWidth = bit->width * 0.2f;
            bit->touchesOthers = 0;
            for (int k = 0; k < 4; ++k) bit->tint[k] = tint[k];
            bit->SetFrame(frame);
        }
        return;
    }
    // Only pieces too small to split get here. A bit of 0.16 goes to 0.06, then to -0.04, and is
    // removed on that second shrinking step.
    if (bounced || velocityX == 0.0f || velocityX + velocityY == 0.0f) {
        width -= kShrinkStep;
        height -= kShrinkStep;
        if (std::min(width, height) <= 0.0f) pendingRemoval = 1;
    }
}

// Swings from side to side while falling, lies flat on the ground, and rides up to the surface of
// a liquid.
void EntityItem::UpdateFlutteringBit() {
    if (frame == kWebShredFrame) {
        // A shred whose counterC starts at 2 waits 99 steps before it fades; with 0 or 1 it starts
        // fading at once. From full alpha the fade takes roughly another hundred steps.
        if (counterC >= 2 && counterC <= 100) {
            ++counterC;
        } else if (alpha > 0.02f) {
            alpha -= 0.01f;
        } else {
            pendingRemoval = 1;
        }
    }
    if (onGround) {
        angle = 0.0f;
    } else {
        // The sway begins only when the bit first moves downward, so it keeps its thrown sideways
        // speed while rising. The added 0.009 works against the fall and makes it drift.
        if (velocityY < 0.0f) {
            velocityY += 0.009f;
            if (stage == 0) {
                velocityX = 0.0f;
                stage = (NextRandom() & 1u) ? 1 : -1;
            }
        }
        // The stage is the direction of the swing. It flips once the sideways speed passes 0.06,
        // and the angle turns the same way, so tilt and drift stay in step.
        if (stage == 1) {
            velocityX += 0.005f;
            angle += 0.05f;
            if (velocityX > 0.06f) stage = -1;
        } else if (stage == -1) {
            velocityX -= 0.005f;
            angle -= 0.05f;
            if (velocityX < -0.06f) stage = 1;
        }
    }
    Level* level = CurrentLevel();
    if (!level) return;
    Entity* tile = level->GetTileAt(x, y);
    if (IsLiquidTileType(tile)) {
        const EntityFloor* floor = AsFloorTile(tile);
        // Only a liquid tile with no liquid above it has a surface to float on; deeper down the
        // bit is sent upward at 0.1 until it reaches one.
        if (floor && floor->isLiquid && !level->IsLiquidAt(tile->x, tile->y + 1.0f)) {
            const float fraction = x - std::floor(x);
            // Picks the wave column under the bit: a fraction of 0.6 gives 4.8, so column 4. The
            // clamp keeps the index inside waveHeightsPrev.
            const int column = std::clamp(static_cast<int>(std::floor(fraction * 8.0f)), 0, kWaveColumns - 1);
            // Closes a fifth of the gap to the surface each step, so the bit eases onto the waves:
            // at 10.0 with the surface at 10.25 it moves to 10.05.
            y = 0.8f * y + 0.2f * (tile->y + 0.25f + floor->waveHeightsPrev[column]);
            angle = 0.0f;
            velocityX = 0.0f;
        } else {
            velocityY = 0.1f;
        }
    }
    // Collision waits until the bit's centre is out of solid ground, so one that starts inside a
    // block can leave it first.
    if (!collidesWithLevel && !level->IsSolidAt(x, y, true)) collidesWithLevel = 1;
}

// Size follows directly from age: at tick 40 the drop is 0.6 wide with hitbox extents of 0.12, and
// at tick 100 it has shrunk to nothing and is removed.
void EntityItem::UpdateBlood() {
    if (!collidesWithLevel) {
        PushOutOfOverlaps(1);
        Level* level = CurrentLevel();
        const Entity* tile = level ? level->GetTileAt(x, y) : nullptr;
        if (tile && tile->isSolid) collidesWithLevel = 1;
    }
    ++ticks;
    const float left = static_cast<float>(kBloodLife - ticks);
    width = height = left * 0.01f;
    hitboxUp = hitboxDown = hitboxHalfWidth = left * 0.002f;
    if (ticks >= kBloodLife) pendingRemoval = 1;
}

// Bursts when it touches liquid or is no longer falling, so a droplet needs a downward speed by
// its first update to survive it. A stage other than 0 or 1 ends without a splash.
void EntityItem::UpdateDroplet() {
    Level* level = CurrentLevel();
    const bool inLiquid = level && IsLiquidTileType(level->GetTileAt(x, y));
    if (inLiquid || velocityY >= 0.0f) {
        const float sx = x;
        const float sy = y - hitboxDown - (inLiquid ? 0.5f : 0.0f);
        const bool bright = frame == kBrightDropletFrame;
        if (stage == 0) {
            if (bright)
                SpawnSplashDroplets(sx, sy);
            else
                SpawnLiquidSplash(sx, sy);
        } else if (stage == 1) {
            if (bright)
                SpawnTintedSplashDroplets(sx, sy);
            else
                SpawnTintedSplash(sx, sy);
        }
        pendingRemoval = 1;
    }
    float target = 0.75f;
    if (stage == 1 && frame == kBrightDropletFrame) {
        target = 0.5f;
        velocityY += 0.0075f;
        maxSpeedY = 0.1f;
    }
    // Red alone decides when brightening stops, while all three channels rise together and keep
    // their differences.
    if (tint[0] < target) {
        tint[0] += 0.03f;
        tint[1] += 0.03f;
        tint[2] += 0.03f;
    }
    if (stage == 1 && height < 2.0f) height += 0.04f;
    depth -= 0.001f;
    baseDepth -= 0.001f;
}

// Loses a fifth of its speed each step: from 0.1, with nothing else acting on it, it drops below
// 0.01 after 11 steps and goes on the next. A gust with no sideways speed is removed at once.
void EntityItem::UpdateGust() {
    if (std::fabs(velocityX) > 0.01f)
        velocityX *= 0.8f;
    else
        pendingRemoval = 1;
}
