// EntityFloor's per-step update: the arrow trap's trigger, ambient effects,
// the support rules that make unsupported tiles collapse, the one-time work of
// the first update (embedded contents, surface decorations, the autotile
// frame) and the cap and edge decorations of rebuild steps.
#include <cmath>

#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "game/EntityType.h"
#include "items/EntityItem.h"
#include "level/EntityFloor.h"
#include "level/Level.h"
#include "level/LevelContext.h"

using namespace levelctx;

namespace {

constexpr int32_t kRoomVladTop = 19;
constexpr int32_t kRoomVladBottom = 21;
constexpr int32_t kDecorationDepth = 15;
// Stands for an empty neighbour. It has to stay below the real block types, because skipSide in
// AddEdgeDecorations passes over neighbours whose type is not lower than the tile's own, and an
// open side must not be passed over.
constexpr int32_t kNoTileType = -99;
constexpr int32_t kLiquidBubbleCount = 5;

// An item of that type sealed in the block at the point: it stays in the world
// and frees itself once the block is gone.
void EmbedNewItem(float x, float y, int32_t type) {
    // The cast gives null both when nothing was created and when the type is not an item, so
    // either case ends here quietly.
    if (auto* item = dynamic_cast<EntityItem*>(CreateActive(x, y, type))) item->EmbedInBlock();
}

Entity* TileAt(float x, float y) {
    Level* level = TheLevel();
    return level ? level->GetTileAt(x, y) : nullptr;
}

bool SolidAt(float x, float y) {
    Level* level = TheLevel();
    return level && level->IsSolidAt(x, y, true);
}

float Tenths(uint32_t value) {
    return 0.1f * static_cast<float>(value);
}

// Surface decoration of the first update, by block type: the decoration type
// and its frame rule (base + (draw & 1) or base + draw mod 3).
struct SurfaceDecoration {
    int32_t blockType;
    int32_t decorationType;
    int32_t frameBase;
    bool threeWay;  // draw mod 3 instead of draw & 1
    bool reflective;
};
// Block types without a row fall through to the area rules at the end of SurfaceRoll.
constexpr SurfaceDecoration kSurfaceDecorations[] = {
    {TYPE_HIVE_BLOCK, TYPE_DECOR_HIVE, 21, false, false},
    {TYPE_BLOCK_JUNGLE, TYPE_DECOR_JUNGLE, 21, false, false},
    {TYPE_FLOOR_86, TYPE_FLOOR_88, 21, false, false},
    {TYPE_BLOCK_ICE, TYPE_DECOR_ICE, 21, false, false},
    {TYPE_BLOCK_TEMPLE, TYPE_DECOR_TEMPLE, 21, false, false},
    {TYPE_BLOCK_COG, TYPE_DECOR_COG, 21, false, true},
    {TYPE_BLOCK_HELL, TYPE_DECOR_HELL, 21, false, false},
    {TYPE_FLOOR_74, TYPE_FLOOR_98, 21, false, false},
};

// Edge decoration type by block type.
struct EdgeDecoration {
    int32_t blockType;
    int32_t decorationType;
};
constexpr EdgeDecoration kEdgeDecorations[] = {
    {TYPE_HIVE_BLOCK, TYPE_DECOR_HIVE},     {TYPE_BLOCK_JUNGLE, TYPE_DECOR_JUNGLE},
    {TYPE_FLOOR_86, TYPE_FLOOR_88},         {TYPE_WORM_BLOCK, TYPE_DECOR_WORM},
    {TYPE_BLOCK_ICE, TYPE_DECOR_ICE},       {TYPE_MOTHERSHIP_BLOCK, TYPE_DECOR_MOTHERSHIP},
    {TYPE_BLOCK_TEMPLE, TYPE_DECOR_TEMPLE}, {TYPE_BLOCK_COG, TYPE_DECOR_COG},
    {TYPE_BLOCK_HELL, TYPE_DECOR_HELL},     {TYPE_FLOOR_74, TYPE_FLOOR_98},
};

int32_t EdgeDecorationType(int32_t blockType) {
    for (const EdgeDecoration& row : kEdgeDecorations)
        if (row.blockType == blockType) return row.decorationType;
    return TYPE_DECOR_MINES;
}

// Autotile frames with one side missing (or none), by the missing corners
// that count. Index: corner bits UL=1, UR=2, DL=4, DR=8.
constexpr int32_t kFrameNoSide[16] = {
    -1, 9, 10, 18, 16, 11, 60, 62, 17, 20, 12, 63, 19, 4, 43, 33,
};

}  // namespace

// Packs the missing sides into four bits and picks a frame for each of the 16 combinations. With
// left and up missing the value is 1 | 4, and the lower right corner then chooses between 24
// (missing) and 28 (present).
int32_t EntityFloor::AutotileFrame(const uint8_t m[8], int32_t currentFrame, int32_t tileType,
                                   bool mothershipPad) {
    const bool L = m[SIDE_LEFT], R = m[SIDE_RIGHT], U = m[SIDE_UP], D = m[SIDE_DOWN];
    // A corner counts only where both sides next to it are present.
    const bool UL = m[SIDE_UP_LEFT] && !U && !L;
    // With a side missing next to it, the corner already lies on an open edge and needs no inner
    // corner of its own.
    const bool UR = m[SIDE_UP_RIGHT] && !U && !R;
    const bool DL = m[SIDE_DOWN_LEFT] && !D && !L;
    const bool DR = m[SIDE_DOWN_RIGHT] && !D && !R;
    const int sides = (L ? 1 : 0) | (R ? 2 : 0) | (U ? 4 : 0) | (D ? 8 : 0);
    switch (sides) {
        case 0: {
            // An index into kFrameNoSide: upper left and lower right missing give 1 + 8 = 9, which
            // is frame 20.
            const int corners = (UL ? 1 : 0) | (UR ? 2 : 0) | (DL ? 4 : 0) | (DR ? 8 : 0);
            return corners == 0 ? currentFrame : kFrameNoSide[corners];
        }
        case 8:
            return UL && UR ? 41 : UL ? 58 : UR ? 59 : 45;  // down
        case 4:
            return DL && DR ? 25 : DL ? 48 : DR ? 49 : (mothershipPad ? 3 : 29);  // up
        case 2:
            return UL && DL ? 34 : UL ? 56 : DL ? 57 : 38;  // right
        case 1:
            return UR && DR ? 32 : UR ? 50 : DR ? 51 : 36;  // left
        case 2 | 8:
            return UL ? 42 : 46;
        case 2 | 4:
            return DL ? 26 : 30;
        case 1 | 8:
            return UR ? 40 : 44;
        case 1 | 4:
            return DR ? 24 : 28;
        case 4 | 8:
            return 27;
        case 1 | 2:
            return 35;
        case 2 | 4 | 8:
            return 39;
        case 1 | 4 | 8:
            return 31;
        case 1 | 2 | 8:
            return tileType == TYPE_FLOOR_86 ? 53 + static_cast<int32_t>(Draw(3)) : 55;
        case 1 | 2 | 4:
            return 47;
        default:
            return 37;  // all four
    }
}

// The order matters: traps and ambient effects first, then liquid, jiggle or support, then the
// one-time work, then rebuild decorations. firstUpdate is cleared last because the steps before
// it, AddEdgeDecorations included, still read it.
void EntityFloor::Update() {
    if (firstUpdate) {
        // Groups tiles into cells of four by four: x 10 gives column 2.
        cellColumn = static_cast<int32_t>(x * 0.25f);
        cellRow = static_cast<int32_t>(y * 0.25f);
    }
    // During the revival tiles stand still except on rebuild steps. A pending first update stays
    // pending through this return.
    if (SubState() == SUB_ANKH_REVIVAL && !RebuildStep()) return;

    // The trap starts watching once its first update is complete and stops for good when it has
    // fired.
    if (type == TYPE_ARROWTRAP && !firstUpdate && triggered == 0) UpdateArrowTrapTrigger();
    UpdateAmbientEffects();

    // Liquid and jiggly tiles do not reach UpdateSupport, so its rules do not apply to them.
    // Liquid is removed through DrainIfUnsupported instead.
    if (isLiquid) {
        UpdateLiquid();
    } else if (isJiggly) {
        if (IsNearCamera()) UpdateJiggle();
    } else if (UpdateSupport()) {
        // A tile marked for removal gets no contents, frame or decorations.
        return;
    }

    if (firstUpdate && type == TYPE_BORDER_WALL) AddBorderDecoration();
    if (firstUpdate) AddEmbeddedContents();

    if (State() == STATE_LEVEL_FADE_OUT) return;  // the first update stays pending

    // Autotiled terrain returns before the rebuild branch, so its first update adds no caps or
    // edges. PickAutotileFrame records the missing sides here, and AddEdgeDecorations relies on
    // that record in later rebuild steps.
    if (firstUpdate && keepSprite && isTerrain) {
        PickAutotileFrame();
        AddAreaExtras();
        firstUpdate = 0;
        return;
    }
    if (RebuildStep()) {
        // A cap replaces the edge decorations; the tile gets one kind or the other in a step.
        if (!AddCaps()) AddEdgeDecorations();
    }
    firstUpdate = 0;
}

// Watches a strip in front of the trap that ends at the first solid cell, at most six cells away,
// and fires at the first moving entity in it.
void EntityFloor::UpdateArrowTrapTrigger() {
    const float d = facingLeft ? -1.0f : 1.0f;
    int n = 0;
    for (int k = 1; k <= 6; ++k) {
        if (SolidAt(x + d * static_cast<float>(k), y)) break;
        n = k;
    }
    // Covers the trap's own cell and the open ones. At x 10 facing right with a wall at 14, n is
    // 3, so the box is centred at 11.5 and 4 wide, reaching from 9.5 to 13.5. With a wall directly
    // in front it shrinks to the trap's cell.
    const float boxX = x + d * static_cast<float>(n) / 2.0f;
    const float boxWidth = static_cast<float>(n + 1);
    if (!gGame || !gGame->entityList) return;
    EntityList& list = *gGame->entityList;
    for (int i = 0; i < list.count; ++i) {
        auto* e = static_cast<EntityActive*>(list.entities[i]);
        if (!e || e->type == TYPE_GHOST) continue;
        // Inside this switch, continue moves on to the next entity while break merely leaves the
        // switch. Debris, blood and these shots therefore do not set the trap off.
        switch (e->type) {
            case TYPE_BLOOD:
            case TYPE_RUBBLE:
            case TYPE_HOMING_SHOT:
            case TYPE_UFO_SHOT:
            case TYPE_BUBBLE:
            case TYPE_VENOM_SHOT:
                continue;
            default:
                break;
        }
        if (!e->OverlapsRect(boxX, y, boxWidth, 0.25f)) continue;
        // Resting entities are ignored. A rope is the exception and fires the trap even at zero
        // speed.
        if (e->velocityX == 0.0f && e->velocityY == 0.0f && e->type != TYPE_ROPE) continue;
        FireArrowTrap();
        return;
    }
}

void EntityFloor::UpdateAmbientEffects() {
    const bool reviving = SubState() == SUB_ANKH_REVIVAL;
    if (type == TYPE_WATER || type == TYPE_ACID) {
        // The draw comes first in the condition, so one number is used per call wherever the
        // camera is. Moving a cheaper test in front would change how far the generator advances
        // and with it the later random results. The bubbles also need solid ground below.
        if (Draw(type == TYPE_WATER ? 501 : 101) == 0 && SolidAt(x, y - 1.0f) && IsNearCamera() && !reviving)
            AttachLiquidBubbles(this, (width + height) * 0.25f, kLiquidBubbleCount);
    } else if (type == TYPE_ICE_BLOCK) {
        // Here too the draw leads, so an ice block uses a number even off camera.
        if (Draw(151) == 0 && !reviving && IsNearCamera()) SpawnFrostSpecks(x, y);
    } else if (type == TYPE_WORM_BLOCK && WormLevel()) {
        if (Draw(151) == 0 && IsNearCamera()) {
            SpawnGlints(x, y);
            SpawnGlints(x, y);
        }
    }
    // Here the draw comes after the level and revival tests, so just reflective tiles in the City
    // of Gold use a number.
    if (reflective && CityOfGold() && !reviving && Draw(151) == 0 && IsNearCamera()) SpawnDustSpecks(x, y);
}

// Marks the tile and leaves its removal to the level's tile pass. The return value tells Update to
// stop working on it.
bool EntityFloor::UpdateSupport() {
    auto mark = [this] {
        pendingRemoval = 1;
        return true;
    };
    // Checked ahead of the type rules, so it holds for a tile of any type that has the flag set.
    if (hangsFromAbove && !TileAt(x, y + 1.0f)) return mark();
    switch (type) {
        case TYPE_TIKITRAP: {
            // While the timer runs no target is sought. After that a linked spike blocks a second
            // one until the link is cleared.
            if (timer > 0) {
                --timer;
            } else if (!linkedEntity && gGame && gGame->entityList) {
                EntityList& list = *gGame->entityList;
                for (int i = 0; i < list.count; ++i) {
                    auto* e = static_cast<EntityActive*>(list.entities[i]);
                    if (!e || e->type == TYPE_GHOST) continue;
                    if (e->kind != KIND_PLAYER && e->kind != KIND_MONSTER) continue;
                    // A solid tile beside the trap shields targets on that side; the other side
                    // stays open.
                    if (e->x < x && SolidAt(x - 1.0f, y)) continue;
                    if (e->x > x && SolidAt(x + 1.0f, y)) continue;
                    const float dx = e->x - x, dy = e->y - y;
                    // The reach is 4 tiles and less than half a tile of height difference. A
                    // target 3.9 across and 0.3 up gives 15.21 + 0.09 = 15.3 and is hit; 4.0
                    // across and 0.1 up gives 16.01 and is not.
                    if (dx * dx + dy * dy > 16.0f || std::fabs(dy) >= 0.5f) continue;
                    if (EntityActive* spike = CreateActive(x, y, TYPE_TIKI_SPIKE)) {
                        // The link runs both ways, and Break clears both ends when the trap goes.
                        linkedEntity = spike;
                        spike->linkedEntity = this;
                        spike->creditedPlayer = e->creditedPlayer;
                        const bool left = e->x < x;
                        spike->facingLeft = left ? 1 : 0;
                        spike->velocityX = left ? -0.01f : 0.01f;
                    }
                    // The first target in list order is used, not the nearest. If the spike could
                    // not be created the link stays empty, so the next step tries again.
                    break;
                }
            }
            // Checked after the spike is launched. If the support is gone in the same step, Break
            // marks that new spike for removal too. Water below does not count as support.
            const Entity* below = TileAt(x, y - 1.0f);
            if (!below || below->type == TYPE_WATER) {
                // Broken here and once more by the walk as it removes the trap.
                Break();
                return mark();
            }
            return false;
        }
        case TYPE_SPIKES:
        case TYPE_TREE_TRUNK:
        case TYPE_GRAVE:
        case TYPE_ALTAR:
            // Whatever tile fills the cell below is enough; it need not be solid.
            if (!TileAt(x, y - 1.0f)) return mark();
            return false;
        case TYPE_TREE_BRANCH:
            // The branch is held from behind: facing left, its support is the tile to the right.
            if (!TileAt(facingLeft ? x + 1.0f : x - 1.0f, y)) return mark();
            return false;
        case TYPE_SHOP_SIGN:
            if (timer > 0) --timer;
            if (!TileAt(x, y + 1.0f)) return mark();
            return false;
        default:
            return false;
    }
}

void EntityFloor::AddBorderDecoration() {
    if (InHell() || WormLevel() || Mothership()) return;
    // Something on the bottom, left or right already dresses this wall. The top slot is not
    // considered.
    if (decorationSlots[1] || decorationSlots[2] || decorationSlots[3]) return;
    if (Draw(12) != 0) return;
    // Tenths(Draw(3)) adds 0, 0.1 or 0.2, so at x 10 the piece lands at 9.8, 9.9 or 10.0. It goes
    // on the chain rather than into a slot, so it does not keep an edge decoration out.
    const float dx = x - 0.2f + Tenths(Draw(3));
    const float dy = y - 0.2f + Tenths(Draw(3));
    AttachDecoration(52 + static_cast<int32_t>(NextRandom() & 1), dx, dy, TYPE_BORDER_WALL_ALT);
}

// A ladder of rolls where the first success ends the search, so a block holds at most one pickup,
// gem or vein. Reordering the rolls would change the odds as well as the results of the generator.
void EntityFloor::AddEmbeddedContents() {
    if (HauntedCastle() && y > 96.0f) return;
    if (indestructible || WormLevel() || type == TYPE_MOTHERSHIP_BLOCK) return;
    // Handled before the terrain test, so ice blocks need not be terrain. The decoration and
    // containedType are set together so that what shows in the ice is what Break releases.
    if (type == TYPE_ICE_BLOCK) {
        if (Draw(60) == 0) {
            AttachDecoration(-1, x, y, TYPE_FROZEN_CAVEMAN);
            containedType = TYPE_CAVEMAN;
        }
        return;
    }
    if (!isTerrain || !isSolid || keepPlain) return;
    // On this level blocks get surface decoration but nothing sealed inside.
    if (LevelNumber() == 20) {
        SurfaceRoll();
        return;
    }
    // The loader's destination decides: no pickups sealed in the tunnel room.
    if (SubState() != SUB_TO_TUNNEL && Draw(8000) == 0) {
        EmbedNewItem(x, y, RandomPickupType());
        SurfaceRoll();
        return;
    }
    constexpr struct {
        uint32_t chance;
        int32_t gem;
    } kGems[] = {{140, TYPE_GEM_1600}, {120, TYPE_GEM_1200}, {100, TYPE_GEM_800}};
    for (const auto& gem : kGems) {
        // The most valuable gem rolls first, and the later ones roll when it fails. The last has
        // its 1 in 100 after two failures: 139/140 * 119/120 / 100, or about 0.98 percent.
        if (Draw(gem.chance) != 0) continue;
        EmbedNewItem(x, y, gem.gem);
        SurfaceRoll();
        return;
    }
    if (!CityOfGold()) {
        if (Draw(40) == 0) {
            // A vein is a decoration plus a contained type; unlike a gem, the nuggets do not exist
            // until Break creates them. The return skips SurfaceRoll, so no other surface piece is
            // laid over the vein.
            AttachDecoration(-1, x, y, TYPE_GOLD_VEIN_LARGE);
            containedType = TYPE_GOLD_NUGGET;
            return;
        }
        if (Draw(20) == 0) {
            AttachDecoration(-1, x, y, TYPE_GOLD_VEIN_SMALL);
            containedType = TYPE_GOLD_NUGGET_SMALL;
            return;
        }
    }
    SurfaceRoll();
}

// One block in 30 gets a surface piece. The block's own row decides its look if there is one,
// otherwise the area rules below do.
void EntityFloor::SurfaceRoll() {
    if (Draw(30) != 0) return;
    const float dx = x - 0.2f + Tenths(Draw(3));
    const float dy = y - 0.2f + Tenths(Draw(3));
    int32_t decorationType = TYPE_DECOR_AREA;
    // Drawn before the type is known, and often overwritten below. The draw still advances the
    // generator, so removing it would shift all later results.
    int32_t decorationFrame = 20 + static_cast<int32_t>(Draw(3));
    bool reflectiveDecoration = false;
    bool found = false;
    for (const SurfaceDecoration& row : kSurfaceDecorations) {
        if (row.blockType != type) continue;
        decorationType = row.decorationType;
        decorationFrame = row.frameBase + static_cast<int32_t>(NextRandom() & 1);
        reflectiveDecoration = row.reflective;
        found = true;
        break;
    }
    if (!found) {
        // The order is a priority: ice weather comes before autotiled blocks, and those before the
        // mines rule. Except for the mines, the decoration type stays that of the area.
        if (InIceCaves() && gGame && gGame->iceWeatherEffect) {
            decorationFrame = 37 + static_cast<int32_t>(Draw(3));
        } else if (keepSprite) {
            decorationFrame = 21 + static_cast<int32_t>(NextRandom() & 1);
        } else if (type == TYPE_BLOCK_MINES) {
            decorationType = TYPE_DECOR_MINES;
            decorationFrame = 20 + static_cast<int32_t>(Draw(3));
        } else {
            decorationFrame = 20 + static_cast<int32_t>(Draw(3));
        }
    }
    Entity* decoration = AttachDecoration(decorationFrame, dx, dy, decorationType);
    if (decoration && reflectiveDecoration) decoration->reflective = 1;
}

// Records which of the eight neighbours are missing and picks the frame from that. The record is
// kept, because AddEdgeDecorations later compares it with what is open by then.
void EntityFloor::PickAutotileFrame() {
    auto missing = [this](float dx, float dy) {
        const Entity* other = TileAt(x + dx, y + dy);
        // A neighbour counts as present just when it has the same type and is solid, so another
        // kind of block leaves a visible border.
        return !(other && other->type == type && other->isSolid);
    };
    neighbourMissing[SIDE_LEFT] = missing(-1, 0);
    neighbourMissing[SIDE_RIGHT] = missing(1, 0);
    neighbourMissing[SIDE_UP] = missing(0, 1);
    neighbourMissing[SIDE_DOWN] = missing(0, -1);
    neighbourMissing[SIDE_UP_LEFT] = missing(-1, 1);
    neighbourMissing[SIDE_UP_RIGHT] = missing(1, 1);
    neighbourMissing[SIDE_DOWN_LEFT] = missing(-1, -1);
    neighbourMissing[SIDE_DOWN_RIGHT] = missing(1, -1);
    // Passing -1 as the current frame turns the fully enclosed case into no change, which the next
    // line tests for.
    const int32_t picked = AutotileFrame(neighbourMissing, -1, type, Mothership() && spawnTimer != 0);
    if (picked >= 0) SetFrame(picked);

    // Cell 18 is the result for all four sides present and both upper corners missing. One such
    // tile in 250 gets frame 55; of the rest, one in eight gets 54 and the others 53.
    if (frame == AtlasCell(this, 18) && HauntedCastle() && !decorationSlots[0]) {
        if (Draw(250) == 0)
            AttachDecorationInSlot(0, 55, x, y, TYPE_FLOOR_83);
        else
            AttachDecorationInSlot(0, (NextRandom() & 7) == 0 ? 54 : 53, x, y, TYPE_FLOOR_83);
    }
}

void EntityFloor::AddAreaExtras() {
    const Entity* above = TileAt(x, y + 1.0f);
    const Entity* below = TileAt(x, y - 1.0f);
    const Entity* right = TileAt(x + 1.0f, y);
    const Entity* left = TileAt(x - 1.0f, y);
    auto extra = [this](int slot, int32_t decorationType, int32_t decorationFrame, float dx, float dy,
                        bool faceLeft) {
        // The depth is set even when the slot was already filled, so an earlier decoration is
        // moved to the same layer. The test on the result keeps the mirroring from touching an
        // empty slot.
        if (!decorationSlots[slot]) {
            if (AttachDecorationInSlot(slot, decorationFrame, dx, dy, decorationType) >= 0 && faceLeft)
                decorationSlots[slot]->facingLeft = 1;
        }
        if (decorationSlots[slot]) decorationSlots[slot]->depth = kDecorationDepth;
    };
    const bool spikesAbove = above && above->type == TYPE_SPIKES;
    auto isAcid = [](const Entity* t) { return t && t->type == TYPE_ACID; };
    if (InMines() && spikesAbove) extra(0, TYPE_FLOOR_88, 61, x, y + 0.45f, false);
    // Each side that touches acid gets its own slot and frame. The left side reuses the right
    // side's frame 22, mirrored.
    if (WormLevel()) {
        if (spikesAbove) extra(0, TYPE_DECOR_WORM, 54, x, y + 0.45f, false);
        if (isAcid(above)) extra(0, TYPE_DECOR_WORM, 14, x, y + 0.45f, false);
        if (isAcid(below)) extra(1, TYPE_DECOR_WORM, 21, x, y - 0.45f, false);
        if (isAcid(right)) extra(3, TYPE_DECOR_WORM, 22, x + 0.45f, y, false);
        if (isAcid(left)) extra(2, TYPE_DECOR_WORM, 22, x - 0.45f, y, true);
    }
    if (InTemple() && spikesAbove) extra(0, TYPE_DECOR_TEMPLE, 60, x, y + 0.45f, false);

    if (InTemple() && (type == TYPE_BLOCK_TEMPLE || type == TYPE_BLOCK_COG)) {
        Level* level = TheLevel();
        // Olmec is looked up through a separate query and comes before the solid test, so the
        // block beneath him is dressed even though it may count as covered.
        const Entity* tileLike = level ? level->FindTileLikeAt(x, y + 1.0f) : nullptr;
        if (tileLike && tileLike->type == TYPE_OLMEC) {
            AttachDecorationInSlot(0, 13 + static_cast<int32_t>(NextRandom() & 1), x, y + 0.5f,
                                   TYPE_FLOOR_83);
        } else if (SolidAt(x, y + 1.0f)) {
            // covered: nothing hangs here
        } else if (Draw(20) == 0) {
            if (CityOfGold()) {
                // The test on the result matters twice: the slot may be empty after a failed
                // creation, or it may hold an earlier decoration that must not become reflective.
                if (AttachDecorationInSlot(0, 28, x, y + 0.5f, TYPE_FLOOR_83) >= 0)
                    decorationSlots[0]->reflective = 1;
            } else {
                AttachDecorationInSlot(0, 5 + static_cast<int32_t>(Draw(3)), x, y + 0.5f, TYPE_FLOOR_83);
            }
        } else if (Draw(10) == 0) {
            // Reached when the 1 in 20 roll failed, so the real chance is 0.95 * 0.1, or 9.5
            // percent of the open blocks.
            AttachDecorationInSlot(0, 13 + static_cast<int32_t>(NextRandom() & 1), x, y + 0.5f,
                                   TYPE_FLOOR_83);
        }
    }
}

// True means that the tile's shape is settled by a cap and Update must not add edge decorations in
// this step.
bool EntityFloor::AddCaps() {
    const Entity* above = TileAt(x, y + 1.0f);
    const Entity* below = TileAt(x, y - 1.0f);
    const Entity* right = TileAt(x + 1.0f, y);
    const Entity* left = TileAt(x - 1.0f, y);
    auto cap = [this](int slot, int32_t decorationType, int32_t decorationFrame, float dx, float dy) {
        // The result is ignored on purpose of the return value: on a later rebuild the slot is
        // already filled and the attach is refused, yet the tile still counts as capped.
        AttachDecorationInSlot(slot, decorationFrame, dx, dy, decorationType);
        return true;
    };
    // Compares the stored frame directly, without AtlasCell, so these numbers are in a different
    // scale from the cells passed to SetFrame.
    auto cell = [this](int32_t atlasCell) { return frame == atlasCell; };  // cells of the tile atlas
    if (type == TYPE_TREE_TRUNK) {
        if (!above) return cap(0, TYPE_TREE_LEAF, 27, x, y + 0.45f);
        // The foot of the tree, where the trunk stands on something else. It gets a piece on each
        // side that is not blocked and counts as capped even if both are. A trunk between two
        // others falls through to false.
        if (below && below->type != TYPE_TREE_TRUNK) {
            if (!SolidAt(x - 1.0f, y)) AttachDecorationInSlot(2, 60, x - 0.55f, y - 0.1f, TYPE_DECOR_ICE);
            if (!SolidAt(x + 1.0f, y)) AttachDecorationInSlot(3, 61, x + 0.55f, y - 0.1f, TYPE_DECOR_ICE);
            return true;
        }
        return false;
    }
    if (type == TYPE_TIKITRAP && cell(239) && !above) return cap(0, TYPE_DECOR_JUNGLE, 62, x, y + 0.45f);
    if (type == TYPE_TIKITRAP && cell(493) && !above) return cap(0, TYPE_DECOR_COG, 54, x, y + 0.45f);
    // 294 is the left half of the altar. When nothing stands to its right the other half is gone,
    // and the cap covers the side that this exposes. The next line does the same for the right
    // half.
    if (type == TYPE_ALTAR && cell(294) && !right) return cap(3, TYPE_TREE_LEAF, 13, x + 0.45f, y);
    if (type == TYPE_ALTAR && cell(295) && !left) return cap(2, TYPE_TREE_LEAF, 12, x - 0.45f, y);
    // Two pairs of halves, 228 with 229 and 502 with 503, each capped on the side where the
    // partner is missing.
    if (type == TYPE_FLOOR_15) {
        if (cell(228) && !right) return cap(3, TYPE_TREE_LEAF, 11, x + 0.45f, y);
        if (cell(229) && !left) return cap(2, TYPE_TREE_LEAF, 10, x - 0.45f, y);
        if (cell(502) && !right) return cap(3, TYPE_FLOOR_83, 36, x + 0.45f, y);
        if (cell(503) && !left) return cap(2, TYPE_FLOOR_83, 35, x - 0.45f, y);
    }
    return false;
}

// Dresses the open sides of a terrain block. Filled slots are left alone, so running it on every
// rebuild step adds pieces just where a side has opened since.
void EntityFloor::AddEdgeDecorations() {
    if (!isTerrain || !isSolid || type == TYPE_BORDER_WALL) return;
    const int32_t D = EdgeDecorationType(type);
    auto skipSide = [this](const Entity* neighbour, int side) {
        const int32_t neighbourType = neighbour ? neighbour->type : kNoTileType;
        // Where two block types meet, the one with the higher type number draws the edge: a type
        // 70 block beside a type 60 block decorates that side and the other does not, so the seam
        // is not drawn twice.
        if (neighbourType == TYPE_BORDER_WALL || neighbourType == type || neighbourType >= type) return true;
        // An autotiled sprite already shows the sides that were open when its frame was picked.
        // Those are skipped, which leaves the sides opened later.
        return keepSprite && neighbourMissing[side];
    };
    auto decorate = [this, D](Entity* decoration) {
        if (!decoration) return;
        if (D == TYPE_DECOR_COG) decoration->reflective = 1;
        if (D == TYPE_DECOR_WORM) {
            decoration->reflective = 1;
            decoration->alpha = 0.25f;
        }
    };
    // Moves the edges of some blocks to depth 13, which depends on the area. It has to run after
    // the depth of 15 is assigned, or that assignment would undo it.
    auto lowerDepth = [this](Entity* decoration) {
        if (!decoration) return;
        if (type != TYPE_BLOCK_JUNGLE && type != TYPE_BLOCK_ICE && type != TYPE_BLOCK_HELL) return;
        const bool lower = LevelNumber() <= 4 ||
                           (InJungle() && (type == TYPE_BLOCK_ICE || type == TYPE_BLOCK_HELL)) ||
                           (InIceCaves() && type == TYPE_BLOCK_HELL);
        if (lower) decoration->depth = decoration->baseDepth = 13.0f;
    };
    // Gives the new decoration or null, never one that was in the slot before, so the changes that
    // follow apply to fresh pieces.
    auto slotted = [this](int slot, int32_t decorationFrame, float dx, float dy, int32_t decorationType) {
        return AttachDecorationInSlot(slot, decorationFrame, dx, dy, decorationType) >= 0
                   ? decorationSlots[slot]
                   : nullptr;
    };
    const Entity* above = TileAt(x, y + 1.0f);

    if (!decorationSlots[0]) {
        Level* level = TheLevel();
        const int32_t roomKind = level ? level->roomKinds[level->RoomIndexAt(x, y + 1.0f)] : 0;
        // Spikes on top get a base piece instead of an edge. In the two excluded rooms the
        // ordinary edge rule below is tried instead.
        if (above && above->type == TYPE_SPIKES && roomKind != kRoomVladTop && roomKind != kRoomVladBottom) {
            Entity* base = slotted(0, (NextRandom() & 1) == 0 ? 4 : 12, x, y + 0.45f, D);
            if (base) base->depth = kDecorationDepth;
        } else if (!skipSide(above, SIDE_UP)) {
            // -1 keeps the decoration's default frame. A frosted block replaces it with 29 to 31,
            // and the value is used by the first and the last of the branches below.
            int32_t f = -1;
            const bool iceWeather = gGame && gGame->iceWeatherEffect;
            if (firstUpdate && type == TYPE_BLOCK_ICE && InIceCaves() && iceWeather) {
                frosted = 1;
                f = 29 + static_cast<int32_t>(Draw(3));
            }
            Entity* top = nullptr;
            // The branches are tried in order and at most one fills the slot. The draw stands last
            // in its condition, so a number is used just where the other conditions hold.
            if (firstUpdate && gGame && gGame->restlessDead && type == TYPE_BLOCK_JUNGLE &&
                !SolidAt(x, y + 1.0f) && Draw(3) == 0) {
                top = slotted(0, f, x, y + 0.7f, TYPE_DECOR_TOP);
            } else if (firstUpdate && iceWeather && !SolidAt(x, y + 1.0f) && Draw(60) == 0) {
                top = slotted(0, (NextRandom() & 7) == 0 ? 43 : 44, x, y + 0.7f, TYPE_DECOR_TOP);
            } else if (!firstUpdate && D == TYPE_DECOR_JUNGLE) {
                // After the first update, newly exposed jungle and ice tops get a random top piece
                // instead of the plain edge, so ground opened by breaking a tile looks different
                // from ground that was open from the start.
                top = slotted(0, 37 + static_cast<int32_t>(Draw(3)), x, y + 0.45f, TYPE_DECOR_TOP);
            } else if (!firstUpdate && D == TYPE_DECOR_ICE) {
                top = slotted(0, 45 + static_cast<int32_t>(Draw(3)), x, y + 0.45f, TYPE_DECOR_TOP);
            } else {
                top = slotted(0, f, x, y + 0.45f, D);
                decorate(top);
                lowerDepth(top);
            }
        }
    }
    // The left, right and bottom sides follow one pattern: attach, set the common depth, apply the
    // look, then lower the depth where needed.
    if (!decorationSlots[2] && !skipSide(TileAt(x - 1.0f, y), SIDE_LEFT)) {
        Entity* d = slotted(2, 23, x - 0.5f, y, D);
        if (d) d->depth = kDecorationDepth;
        decorate(d);
        lowerDepth(d);
    }
    if (!decorationSlots[3] && !skipSide(TileAt(x + 1.0f, y), SIDE_RIGHT)) {
        Entity* d = slotted(3, 15, x + 0.5f, y, D);
        if (d) d->depth = kDecorationDepth;
        decorate(d);
        lowerDepth(d);
    }
    if (!decorationSlots[1] && !skipSide(TileAt(x, y - 1.0f), SIDE_DOWN)) {
        // The first update picks between frames 13 and 14; later ones use 13 and take no number
        // from the generator.
        const int32_t f = firstUpdate ? 13 + static_cast<int32_t>(NextRandom() & 1) : 13;
        Entity* d = slotted(1, f, x, y - 0.5f, D);
        if (d) d->depth = kDecorationDepth;
        decorate(d);
        lowerDepth(d);
    }
}
