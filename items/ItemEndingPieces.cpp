// The moving pieces of the ending tableaux: the final chest that bursts open
// and sets off the eruption, the treasure that spills gold after a hell
// ending, the spinning coins, the column rising out of the chamber floor, the
// figures thrown out of the volcano, the fireworks of the credits, the drifting
// clouds and the drop shadow that follows a figure. The hell ending (levels
// 17..20 without the white character) runs its eruption 100 steps sooner.
#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Random.h"
#include "game/EffectPresets.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/Level.h"

namespace {

// Plays timed ending scenes one step at a time, with items counting in their own fields while the
// shared gGame state and subState decide what may advance. The chest's count creates the treasure;
// once that lies still during the dialogue, it moves the interface on to the closing line. The
// dialogue in turn holds back the counts of the chest and the two risers. The volcano shot runs
// its own countdown and finally switches the game to the outside scene. The thresholds are numbers
// of calls, so an extra call per step would speed a scene up.
constexpr int32_t kChestStart = 9;
constexpr int32_t kChestOpens = 100;
constexpr int32_t kChestHold = 101;      // the count waits here during the dialogue
constexpr int32_t kHellHeadStart = 100;  // the hell ending erupts this many steps sooner
constexpr int32_t kChestRubble = 25;
constexpr int32_t kTreasureRestSteps = 100;
constexpr int32_t kClosingLine = 8;
constexpr int32_t kCoinBurst = 8;
constexpr int32_t kCoinFirstFrame = 241;
constexpr int32_t kCoinLastFrame = 245;
constexpr int32_t kCoinRestFrame = 243;
constexpr float kRiserSpeed = 0.2f;
constexpr int32_t kLaunchAfter = 300;  // steps after its launch a figure moves the game outside
constexpr int32_t kShadowFrame = 246;
constexpr int32_t kResultsShadowFrame = 253;
constexpr int kShadowProbes = 10;

bool LevelInHell() {
    return gGame && gGame->levelNumber >= 17 && gGame->levelNumber <= 20;
}

// LevelInHell comes first because it also rules out a null gGame before whiteCharacterChosen is
// read.
bool HellEnding() {
    return LevelInHell() && !gGame->whiteCharacterChosen;
}

int32_t CurrentState() {
    return gGame ? gGame->state : -1;
}

int32_t CurrentSubState() {
    return gGame ? gGame->subState : SUB_NORMAL;
}

UserInterface* Ui() {
    return gGame ? gGame->userInterface : nullptr;
}

// The kind test must come before the cast, since an entity below KIND_ACTIVE or a background is no
// EntityActive. Callers must expect null, both without a game and for an unsuitable kind.
EntityActive* AddActive(float x, float y, int32_t type) {
    if (!gGame) return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    return e && e->kind >= KIND_ACTIVE && e->kind != KIND_BACKGROUND ? static_cast<EntityActive*>(e)
                                                                     : nullptr;
}

// Whether the point lies in the entity's hitbox.
bool Contains(const Entity& e, float px, float py) {
    // The box reaches up and down by different amounts and its edges count as inside. With y 5,
    // hitboxUp 0.2 and hitboxDown 0.6 it spans 4.4 to 5.2.
    return std::fabs(px - e.x) <= e.hitboxHalfWidth && py <= e.y + e.hitboxUp && py >= e.y - e.hitboxDown;
}

// The first entity of the level's tile-like list (other than skip) at the point.
Entity* TileLikeAt(const Level& level, float px, float py, const Entity* skip) {
    const int32_t count = std::clamp(level.tileLikeCount, 0, kMaxTileLikeEntities);
    for (int32_t i = 0; i < count; ++i) {
        Entity* e = level.tileLikeEntities[i];
        if (e && e != skip && !e->pendingRemoval && Contains(*e, px, py)) return e;
    }
    return nullptr;
}

}  // namespace

void EntityItem::UpdateFinalChest() {
    if (!gGame) return;
    gGame->irisRadius = 9999.0f;
    // A chest at x 50 starts once the camera passes x 40. The next line already raises the 9 to 10
    // in the same step, so the opening follows 90 steps later.
    if (stage == 0 && gCamera && x - 10.0f < gCamera->x) stage = kChestStart;
    // The dialogue freezes a count of 101 or more. Holding at 100 instead would open the chest
    // again on every step of the dialogue.
    if (stage > 0 && !(CurrentSubState() == SUB_ENDING_DIALOGUE && stage >= kChestHold)) ++stage;
    // Even with the 100 steps taken off, the shake falls at 102, just past the hold at 101, so the
    // dialogue can still delay the eruption.
    const int32_t early = HellEnding() ? kHellHeadStart : 0;
    if (stage == kChestOpens) {
        SetAnimationFrame(0);
        Sound("end_chest.wav");
        for (int i = 0; i < kChestRubble; ++i) {
            const float dy = RandomRange(-1.0f, 2.0f, 0.01f);
            const float dx = RandomRange(-2.0f, 1.0f, 0.01f);
            EntityActive* rubble = AddActive(x + dx, y + dy, TYPE_RUBBLE);
            // These numbers are drawn before the null test, so a piece that could not be created
            // uses them up too and the later draws keep their places in the sequence.
            const uint32_t d1 = NextRandom();
            const uint32_t d2 = NextRandom();
            const float h = static_cast<float>(NextRandom() % 101 + 100) * 0.01f;
            const float w = static_cast<float>(NextRandom() % 101 + 100) * 0.01f;
            const int32_t frame = 45 + static_cast<int32_t>(NextRandom() & 3);
            if (!rubble) continue;
            rubble->velocityY = static_cast<float>(d1 % 21 + 10) * 0.01f;
            // The remainder becomes a float before 20 is taken off, because an unsigned value
            // would wrap below zero. A remainder of 3 gives -0.17.
            rubble->velocityX = (static_cast<float>(d2 % 41) - 20.0f) * 0.01f;
            rubble->height = h;
            rubble->width = w;
            // The hitbox grows with the random size: a height of 1.5 reaches 0.9375 down and 0.3
            // up.
            rubble->hitboxDown = 0.625f * h;
            rubble->hitboxUp = 0.2f * h;
            rubble->hitboxHalfWidth = 0.2f * w;
            rubble->SetFrame(frame);
        }
        if (EntityActive* treasure = AddActive(x - 1.0f, y, TYPE_COIN_FOUNTAIN)) {
            if (LevelInHell()) treasure->SetFrame(3);
            treasure->velocityX = -0.04f;
            treasure->velocityY = 0.25f;
        }
    }
    if (stage == 202 - early && gCamera) {
        gCamera->shakeSteps += 100;
        // The larger magnitude wins, so a stronger shake already running is not weakened, while
        // the durations add up.
        gCamera->shakeMagnitude = std::max(gCamera->shakeMagnitude, 5);
        Sound("bouldercoming.wav");
    }
    if (stage == 220 - early) Sound("eruption.wav");
    if (stage >= 300 - early) {
        if (UserInterface* ui = Ui()) {
            ui->fadeTarget = 1.0f;
            ui->fadeStep = 0.2f;
        }
    }
}

void EntityItem::UpdateCoinFountain() {
    const int32_t state = CurrentState();
    if (state == STATE_ENDING_INSIDE && CurrentSubState() == SUB_ENDING_DIALOGUE && onGround &&
        velocityX == 0.0f) {
        ++counterA;
        UserInterface* ui = Ui();
        if (counterA >= kTreasureRestSteps && ui && ui->yangLine < kClosingLine) ui->yangLine = kClosingLine;
    }
    if (state == STATE_ENDING_TREASURE && partner) {
        velocityX = partner->velocityX;
        // The treasure is lifted until its bottom is 0.3 above the carrier's centre. With the
        // carrier at y 5 and hitboxDown 0.5, the push ends at y 5.8.
        if (y - hitboxDown < partner->y + 0.3f) velocityY += 0.011f;
    }
    if (!LevelInHell()) return;
    // auxValue holds the vertical speed of the previous step, so a change from falling to not
    // falling marks the landing. The stage of 2 then gives two steps of eight coins, with the
    // sound on the first only.
    if (auxValue < 0.0f && velocityY >= 0.0f) stage = 2;  // it has landed
    if (stage <= 0 || state == STATE_ENDING_TREASURE) {
        // The speed is stored on this early exit as well, or the next landing test would compare
        // with an outdated value.
        auxValue = velocityY;
        return;
    }
    if (stage == 2) PlaySound("coinsdrop.wav");
    for (int i = 0; i < kCoinBurst; ++i) {
        const float dy = RandomRange(0.0f, 1.0f, 0.001f);
        const float dx = RandomRange(-1.0f, 1.0f, 0.001f);
        EntityActive* coin = AddActive(x + dx, y + dy, TYPE_GOLD_COIN);
        const float vx = RandomRange(-0.1f, 0.1f, 0.001f);
        const float vy = RandomRange(0.05f, 0.15f, 0.001f);
        if (!coin) continue;
        coin->velocityX = vx;
        coin->velocityY = vy;
    }
    --stage;
    auxValue = velocityY;
}

void EntityItem::UpdateGoldCoin() {
    ++counterA;
    if (onGround) {
        SetFrame(kCoinRestFrame);
        return;
    }
    // The frame stays as it was for the first two airborne steps, then runs 241 to 245 and round
    // again; a frame outside that range enters at 241.
    if (counterA > 2)
        SetFrame(frame >= kCoinLastFrame || frame < kCoinFirstFrame ? kCoinFirstFrame : frame + 1);
}

void EntityItem::UpdateEndingRiserA() {
    if (CurrentSubState() != SUB_ENDING_DIALOGUE) ++stage;
    // The hell ending brings this start forward by 140 steps, not by kHellHeadStart. The dialogue
    // stops the count but not a rise already under way.
    if (stage < (HellEnding() ? 410 : 550)) return;
    y += kRiserSpeed;
    // counterA marks that the dust trail is attached; without it a new one would be added on every
    // step of the rise.
    if (counterA == 0) {
        AttachDustTrail(this);
        counterA = 1;
    }
}

void EntityItem::UpdateEndingRiserB() {
    if (CurrentSubState() != SUB_ENDING_DIALOGUE) ++stage;
    // This start lies ten counts before the other riser's, which at 0.2 per step is a lead of 2
    // units if both count together.
    if (stage >= (HellEnding() ? 400 : 540)) y += kRiserSpeed;
}

void EntityItem::UpdateVolcanoShot() {
    // The countdown needs a positive start: from 30 the launch comes on the thirtieth call, while
    // a start of 0 skips past the launch test.
    --stage;
    if (stage == 0) {
        velocityX = -0.15f;
        velocityY = 0.25f;
        noGravity = 0;
        hidden = 0;
        Sound("volcanoshot.wav");
    }
    angle += 0.2f;
    if (stage < -kLaunchAfter && gGame) {
        gGame->state = STATE_ENDING_OUTSIDE;
        gGame->subState = SUB_TO_ENDING;
        if (UserInterface* ui = Ui()) ui->endingScrollOffset = 30.0f;
    }
    // Stopping the figure 6 units below the camera keeps it from falling on, while its count still
    // runs towards the change of scene. The launch must happen above this line, or its speed is
    // cleared in the same step.
    if (gCamera && y <= gCamera->y - 6.0f) {
        noGravity = 1;
        velocityX = velocityY = 0.0f;
    }
}

void EntityItem::UpdateFirework() {
    // The rocket bursts on the first step it no longer rises, so one made without upward speed
    // bursts at once.
    if (velocityY > 0.0f) return;
    Sound("fwboom.wav");
    SpawnFireworkBurst(x, y);
    pendingRemoval = 1;
}

void EntityItem::UpdateEndingCloud() {
    velocityX = counterA == 1 ? -0.002f : -0.003f;
    // The phase in auxValue grows by 0.1 a step, so one bob up and down takes about 63 steps.
    // Different starting phases keep clouds from bobbing in unison.
    velocityY = std::sin(auxValue) * 0.01f;
    auxValue += 0.1f;
}

void EntityItem::UpdateShadow() {
    SetFrame(kShadowFrame);
    const int32_t state = CurrentState();
    bool cleared = false;
    Level* level = gGame ? gGame->level : nullptr;
    if (partner && level) {
        const float bottom = partner->y - partner->hitboxDown;
        Entity* tileLike = nullptr;
        Entity* tile = nullptr;
        // The probes go down from the caster's centre one unit at a time and stop at the first
        // hit, so ground more than 10 units below is not found.
        for (int i = 1; i <= kShadowProbes && !tileLike && !tile; ++i) {
            const float py = partner->y - static_cast<float>(i);
            // The caster is skipped because a probe may still lie inside its own hitbox.
            tileLike = TileLikeAt(*level, partner->x, py, partner);
            tile = level->GetTileAt(partner->x, py);
        }
        if (tileLike || tile) {
            const Entity& under = tileLike ? *tileLike : *tile;
            const float gap = bottom - (under.y + under.hitboxUp);
            // The shadow fades with height: alpha is 0.5 on the ground, 0.25 at a gap of 1.5 and 0
            // from 3 upwards.
            alpha = gap <= 3.0f ? (3.0f - gap) / 6.0f : 0.0f;
            x = partner->x;
            y = tile ? tile->y + tile->hitboxUp : tileLike->y + tileLike->hitboxUp;
            // Doubling alpha makes the width equal the caster's at a gap of 0 and half of it at
            // 1.5.
            width = partner->width * alpha * 2.0f;
            if (state == STATE_DEATHMATCH_RESULTS) height = width;
        } else if (state == STATE_INTRO || state == STATE_ENDING_TREASURE) {
            // Nothing below within reach: the figures walk on the backdrop's
            // ground, which is no tile; the treasure hangs from its carrier.
            const EntityActive* caster = partner;
            if (state == STATE_ENDING_TREASURE && partner->type == TYPE_COIN_FOUNTAIN &&
                partner->kind == KIND_ITEM)
                if (const EntityActive* carrier = static_cast<const EntityItem*>(partner)->partner)
                    caster = carrier;
            // The same strength as a shadow touching the ground, with the caster's full width,
            // since there is no gap to measure.
            alpha = 0.5f;
            x = caster->x;
            y = caster->y - caster->hitboxDown;
            width = caster->width;
        } else {
            alpha = 0.0f;
            cleared = true;
        }
    } else {
        alpha = 0.0f;
        cleared = true;
    }
    // Only a shadow without a caster, level or ground gets here, not one faded out by height. It
    // keeps its last position and size.
    if (cleared && state == STATE_DEATHMATCH_RESULTS) {
        alpha = 1.0f;
        SetFrame(kResultsShadowFrame);
    }
}
