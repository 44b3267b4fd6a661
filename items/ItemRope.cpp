// The rope: thrown up as one item, anchored where it stops rising, unrolled
// downward as a column of climbable pieces, and in the temple and hell set
// alight by a liquid below, the fire climbing and burning it piece by piece.
#include "engine/Random.h"
#include "game/EntityFactory.h"
#include "game/Game.h"
#include "items/EntityItem.h"
#include "items/ItemWorld.h"
#include "level/Level.h"

namespace {

constexpr int32_t kRopeIntact = 0;
constexpr int32_t kRopeBurning = 1;
constexpr int32_t kRopeBurntOut = 2;
constexpr int32_t kBurntTopFrame = 159;
constexpr int32_t kUnrolled = 100;
constexpr int32_t kUnrollStep = 20;
constexpr int32_t kBurnStep = 2;
constexpr int32_t kBurnGone = 97;
constexpr int32_t kFirstBurningLevel = 13;
constexpr float kFireRise = 0.02f;
constexpr float kSwayKick = 0.06f;

bool IsTopFrame(int32_t frame) {
    return frame == kRopeTopFrame || frame == kRopeTopOnBlockFrame;
}

// The burning frames by burn progress, with the hitbox shrinking from the bottom.
struct BurnStage {
    int32_t below;  // applies while the progress is below this
    int32_t frame;
    float hitboxDown;
};
constexpr BurnStage kBurnStages[] = {{1, 187, 0.4f}, {25, 188, 0.1f}, {55, 189, -0.2f}, {85, 190, -0.4f}};

// The unrolling frames by progress; from 90 on the piece is a middle piece.
struct UnrollStage {
    int32_t below;
    int32_t frame;
};
constexpr UnrollStage kUnrollStages[] = {{30, 73}, {50, 74}, {70, 75}, {90, 76}};

}  // namespace

void EntityItem::UpdateThrownRope() {
    if (velocityY > 0.0f || pendingRemoval) return;
    Sound("ropecatch.wav");
    if (gGame) gGame->CreateRopeSegment(x, y, true, kRopeThrowPieces);
    pendingRemoval = 1;
}

void EntityItem::UpdateRope() {
    Level* level = gGame ? gGame->level : nullptr;
    if (!level) return;

    // 1. Ignition over a liquid, in the temple and hell only.
    if (gGame->levelNumber >= kFirstBurningLevel && level->IsLiquidAt(x, y - 1.0f)) {
        if (counterB == kRopeIntact) items::Create(x, y - 0.6f, TYPE_ROPE_FIRE);
        if (counterB != kRopeBurntOut) counterB = kRopeBurning;
    }

    // 2. Burning.
    if (counterB == kRopeBurning) {
        if (value >= kUnrolled) value = 0;
        if (IsTopFrame(frame) || frame == kBurntTopFrame) {
            SetFrame(kBurntTopFrame);
            counterB = kRopeBurntOut;
            value = 0;
            return;
        }
        const int32_t v = value;
        value += kBurnStep;
        for (const BurnStage& s : kBurnStages) {
            if (v < s.below) {
                SetFrame(s.frame);
                hitboxDown = s.hitboxDown;
                break;
            }
        }
        if (v >= kBurnGone) pendingRemoval = 1;
        return;
    }

    // 3. A bottom end that now has rope below it.
    if (frame == kRopeEndFrame) {
        Entity* below = level->FindRopeAt(x, y - 1.0f);
        if (below && below != this && !IsTopFrame(below->frame)) SetFrame(kRopeSegmentFrame);
    }

    // 4. Unrolling.
    if (!IsTopFrame(frame) && frame != kBurntTopFrame && value < kUnrolled) {
        value += kUnrollStep;
        bool placed = false;
        for (const UnrollStage& s : kUnrollStages) {
            if (value < s.below) {
                SetFrame(s.frame);
                placed = true;
                break;
            }
        }
        if (!placed) {
            SetFrame(kRopeSegmentFrame);
            if (stage == 0 || level->IsSolidAt(x, y - 1.0f, true)) SetFrame(kRopeEndFrame);
            // Laid over an existing rope: that rope goes on where this piece was.
            if (counterA == 1) pendingRemoval = 1;
        }
    }

    // 5. Growing the next piece.
    if (stage > 0 && (value >= kUnrolled || frame == kRopeTopFrame)) {
        const int32_t left = stage;
        const bool made = gGame->CreateRopeSegment(x, y - 1.0f, false, left - 1);
        if (left == 1 || !made) AddSwayImpulse((NextRandom() & 1u) ? kSwayKick : -kSwayKick);
        stage = 0;
    }
}

void EntityItem::UpdateRopeFire() {
    y += kFireRise;
    Level* level = gGame ? gGame->level : nullptr;
    if (!level || !level->FindRopeAt(x, y + 1.15f)) pendingRemoval = 1;
}
