// The room interpreter: one room of a generated level, built from the 80 tile
// codes its area's selector chose, into terrain tiles and the monsters, items,
// traps, decorations and doors that stand in it. Also the spawn operations
// that stand an entity on the floor of its cell, and the jungle tree builder.
#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "creatures/MonsterStates.h"
#include "engine/PlayerInput.h"
#include "engine/TextureManager.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "items/EntityItem.h"
#include "level/EntityBackground.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

constexpr int kRoomCodes = kRoomWidth * kRoomHeight;  // 80
// Clearance handed to the entity list's overlap test in SpawnAtWithOverlap. A spawn that does not
// allow overlap gives up when something already stands this near the point.
constexpr float kSpawnClearance = 0.4f;
constexpr int32_t kCastleBackdropTexture = 209;
constexpr int32_t kIceDoorTexture = 222;
constexpr int32_t kPlainTreeTexture = 1;
// Stored as a coffin's value when there is no texture manager or its coffinCharacter is outside
// the character range, so the skin table is not indexed with a bad number.
constexpr int32_t kNoCoffinSprite = 90;

// Leaves the entity with a null texture when the game or its texture manager does not exist yet.
void SetTexture(Entity& e, int32_t id) {
    e.texture = (gGame && gGame->textureManager) ? gGame->textureManager->FindById(id) : nullptr;
}

// Sets both ends of a holder and item pair, or neither. Callers pass results of Add and AsActive
// straight in, so either may be null when a creation failed.
void Link(EntityActive* holder, EntityActive* item) {
    if (!holder || !item) return;
    holder->heldItem = item;
    item->holder = holder;
}

EntityActive* AsActive(Entity* e) {
    return dynamic_cast<EntityActive*>(e);
}

// What one room's build needs to know: where it is, its kind, the area.
struct RoomContext {
    Level& level;
    // The caller's buffer, not a copy. FillRoomFromCodes writes the resolved '3' codes back into
    // it, so CodeAt sees the final code for cells already scanned, and still a raw '3' for cells
    // ahead.
    char* codes;
    int x0, y0;
    int32_t kind;
    int32_t levelNumber;
    // These flags are not exclusive: the mothership also counts as ice, and the city of gold can
    // count as temple. Builders therefore test the special place before the area, or exclude it by
    // hand. FillRoomFromCodes fills the struct by position, so a flag added or moved here must be
    // added or moved at the same place there.
    bool tutorial, worm, market, castle, yeti, mothership, gold, restless;
    bool mines, jungle, ice, temple, hell;
};

// One cell of the room being built.
struct Cell {
    RoomContext& room;
    int c, r;    // template cell
    int gc, gr;  // grid cell
    float x, y;

    Level& L() const { return room.level; }
    // Looks at the level's real tiles, so it also sees neighbouring rooms and the border. Cells to
    // the right and below are usually still empty while a room is being built; CodeAt is the way
    // to look ahead.
    Entity* At(int dc, int dr) const { return TileAt(room.level, gc + dc, gr + dr); }
    // Reads the template, not the tiles, so it can tell what a cell not yet built will hold.
    // Outside the room it returns the null character, which differs from '0': a test for "not
    // empty" succeeds past the room's edge.
    char CodeAt(int dc, int dr) const {
        const int cc = c + dc, rr = r + dr;
        if (cc < 0 || cc >= kRoomWidth || rr < 0 || rr >= kRoomHeight) return '\0';
        return room.codes[rr * kRoomWidth + cc];
    }
    // A tile in the code's own cell, or in a cell dc right and dr down of it.
    // A code reaching past its room never replaces the level's border: a hole
    // there would let the players fall out of the level.
    Entity* Put(int32_t type, int dc = 0, int dr = 0) const { return PutOffset(type, dc, dr, 0.0f); }
    // The same, the tile made dx right of its cell's centre.
    Entity* PutOffset(int32_t type, int dc, int dr, float dx) const {
        // Grid rows count downward while y grows upward, hence y minus dr: dr = 1 is one row lower
        // and y - 1. The result is null when the border stands there, so callers check it before
        // they touch the tile.
        const Entity* there = At(dc, dr);
        if (there && there->indestructible && there->type == TYPE_BORDER_WALL) return nullptr;
        return PutTileInCell(room.level, gc + dc, gr + dr, x + static_cast<float>(dc) + dx,
                             y - static_cast<float>(dr), type);
    }
    Entity* Deco(float px, float py, int32_t type, int32_t frame, float w = 1.0f, float h = 1.0f,
                 float depth = -1.0f) const {
        return AddDecoration(room.level, px, py, type, frame, w, h, depth);
    }
    // Decorations share one fixed-size list for the whole level. Builders whose pieces form one
    // picture ask for all of them at once, so the picture is not left half made when the list is
    // nearly full.
    bool HasRoom(int count) const { return room.level.decorationCount + count <= kMaxDecorations; }
};

void MarkShopProperty(Entity* tile) {
    if (EntityFloor* floor = Floor(tile)) floor->isShopProperty = 1;
}

// The area is tested before the worm, so lava wins where both would apply.
int32_t LiquidType(const RoomContext& room) {
    if (room.temple || room.hell) return TYPE_LAVA;
    if (room.worm) return TYPE_ACID;
    return TYPE_WATER;
}

// A flesh block of the worm's gut and its overlay.
void FleshBlock(const Cell& cell) {
    Add(cell.x, cell.y, TYPE_FLESH_BLOCK);
    cell.Deco(cell.x, cell.y, TYPE_TREE_CANOPY, 61, 1.1f, 1.1f);
}

// An item made at the point and sealed inside the block of its cell.
void SealedItem(Level& level, float x, float y, int32_t type) {
    if (Entity* block = level.GetTileAt(x, y)) block->keepPlain = 1;
    if (auto* item = dynamic_cast<EntityItem*>(Add(x, y, type))) item->EmbedInBlock();
}

// Door frames come in pairs: the even number is the exit's and the next one the entrance's, so a
// jungle exit gets 2 and a jungle entrance 3. The order of tests matters: the mothership must come
// before ice to get 12 instead of 4, and gold before temple to get 14 instead of 6. In the castle
// the entrance is fixed at 7, while its exit keeps the frame of its area.
int32_t DoorFrameOf(const RoomContext& room, bool entrance) {
    int32_t frame = 0;
    if (room.worm)
        frame = 10;
    else if (room.jungle)
        frame = 2;
    else if (room.mothership)
        frame = 12;
    else if (room.ice)
        frame = 4;
    else if (room.gold)
        frame = 14;
    else if (room.temple)
        frame = 6;
    else if (room.hell)
        frame = 8;
    if (!entrance) return frame;
    if (room.castle) return 7;
    return frame + 1;
}

// The worm's, the ice caves' and the city of gold's frames shine; the
// mothership lies in the ice caves but has its own metal frame.
bool IsReflectiveDoorFrame(const RoomContext& room) {
    // Asks for the exit's frame whichever door is being built, so that comparing the even numbers
    // is enough for both doors of a pair.
    const int32_t frame = DoorFrameOf(room, false);
    return frame == 10 || frame == 4 || frame == 14;
}

// One code serves for both doors; the room's height in the grid decides which one it is. The tile
// is made first, because the level's entrance or exit point and the frame decoration are taken
// from the tile's own position.
void BuildDoor(const Cell& cell) {
    RoomContext& room = cell.room;
    Level& level = cell.L();
    bool entrance;
    // Small y0 means near the top. An ordinary level is entered there and left lower down, so a
    // door room starting at row 0 gives the entrance and one at row 24 the exit. The mothership
    // and level 20 run the other way, each with its own limit.
    if (room.levelNumber == 20)
        entrance = room.y0 > 20;
    else if (room.mothership)
        entrance = room.y0 > 8;
    else
        entrance = room.y0 < 8;
    Entity* door = nullptr;
    if (entrance) {
        // Level 20's entrance stands half a cell to the right, but it is the
        // tile of the code's own cell: stored through its point it would land
        // in the next column and push out the code there.
        door = cell.PutOffset(TYPE_ENTRANCE, 0, 0, room.levelNumber == 20 ? 0.5f : 0.0f);
        if (!door) return;
        level.entranceX = door->x;
        level.entranceY = door->y;
        // The entrance tile itself is not drawn; what the player sees is the door frame decoration
        // added below.
        door->alpha = 0.0f;
    } else {
        door = cell.Put(TYPE_EXIT);
        if (!door) return;
        level.exitX = door->x;
        level.exitY = door->y;
        // Level 20's exit is put in place visible and shut, with doorOpen cleared.
        if (room.levelNumber == 20) {
            door->alpha = 1.0f;
            door->hidden = 0;
            door->SetFrame(1);
            if (EntityFloor* floor = Floor(door)) floor->doorOpen = 0;
        }
    }
    // Uses the door's position and not the cell's, so that on level 20 the frame follows the
    // entrance's half-cell shift.
    if (Entity* frame = cell.Deco(door->x, door->y - 0.08f, TYPE_DOOR_FRAME, DoorFrameOf(room, entrance),
                                  kDoorFrameSize, kDoorFrameSize)) {
        if (IsReflectiveDoorFrame(room)) frame->reflective = 1;
        if (room.worm) frame->alpha = 0.5f;
    }
    // The first level's entrance gets a small find one cell to its left or right: bones with a
    // skull, a rock or a pot. Bones and skull share one cell, so both must be spawned with overlap
    // allowed; the clearance test would refuse the second. Rock and pot use the strict spawn and
    // may fail to appear.
    if (entrance && room.levelNumber == 1 && !room.tutorial) {
        const float gx = OneIn(2) ? cell.x + 1.0f : cell.x - 1.0f;
        switch (Draw(3)) {
            case 0: {
                level.SpawnAtWithOverlap(gx, cell.y, TYPE_BONES, true);
                if (Entity* skull = level.SpawnAtWithOverlap(gx, cell.y, TYPE_BONE, true)) skull->x += 0.2f;
                break;
            }
            case 1:
                level.SpawnAt(gx, cell.y, TYPE_ROCK);
                break;
            default:
                level.SpawnAt(gx, cell.y, TYPE_POT);
                break;
        }
    }
    if (room.ice && !room.mothership && !room.worm) {
        const int32_t frame = 5 + static_cast<int32_t>(Draw(2));
        const float k = static_cast<float>(Draw(11));
        if (Entity* glow = cell.Deco(cell.x, cell.y + 0.1f * k, TYPE_BG_DECOR, frame, 4.0f, 4.0f))
            glow->reflectiveLayer = 1;
    }
    if (entrance && room.temple && !room.gold)
        cell.Deco(cell.x + 0.05f, cell.y + 1.5f, TYPE_BG_DECOR, 5, 4.0f, 4.0f);
    if (!entrance && room.tutorial && room.levelNumber == 3 && room.kind == ROOM_TUTORIAL_LAST)
        cell.Deco(cell.x - 1.0f, cell.y + 7.0f, TYPE_BG_TROPHY, 15, 1.0f, 1.0f, 25.0f);
}

// The tutorial's signs: which sign and which button prompts each tutorial room
// shows, by tutorial level and room. A prompt's slot holds the action it
// teaches, from which the play state picks the icon of the pad button bound to
// it and the keyboard prompt the key; its first frame is that button's icon
// under the default pad map (the face buttons' icons stand in button order).
// The painted boards are twice as wide as tall (the sheet's 512 x 256 cells)
// and stand 4 x 2 tiles; the cave-wall paintings, 256-pixel cells beside the
// boards on the same sheet, stand 2 x 2. Each stands where its room has open
// rock for it, by its centre's offset from the room's '!'; the prompts sit
// over it, or beside it where the room's ceiling is low.
struct TutorialSign {
    int32_t level;
    int32_t room;      // the room's index in the tutorial plan (kind ROOM_TUTORIAL_FIRST + room)
    int32_t signType;  // TYPE_TUTORIAL_SIGN or TYPE_BG_TUTORIAL_CAVE
    int32_t signFrame;
    int32_t actions[2];          // the taught actions (BUTTON_WHIP..BUTTON_PURCHASE), -1 none
    float dx, dy;                // the picture's centre from the mark, in tiles (y up)
    bool promptsBeside = false;  // the prompts right of the picture, not over it
};

// At most one row per level and room, since the search in BuildTutorialSign stops at the first
// match. A tutorial room without a row shows no sign, even if its template has the mark.
constexpr TutorialSign kTutorialSigns[] = {
    {1, 1, TYPE_TUTORIAL_SIGN, 0, {BUTTON_JUMP, -1}, 1.0f, 0.5f},
    {1, 3, TYPE_TUTORIAL_SIGN, 1, {BUTTON_WHIP, -1}, 1.0f, -0.5f},
    {1, 5, TYPE_TUTORIAL_SIGN, 2, {BUTTON_JUMP, BUTTON_WHIP}, 0.0f, 0.5f, true},
    {2, 1, TYPE_TUTORIAL_SIGN, 3, {BUTTON_BOMB, -1}, 1.5f, 0.5f},
    {2, 4, TYPE_TUTORIAL_SIGN, 4, {BUTTON_ROPE, -1}, 0.0f, 0.5f},
    {2, 7, TYPE_BG_TUTORIAL_CAVE, 10, {BUTTON_WHIP, -1}, 0.5f, 0.5f},
    {3, 1, TYPE_TUTORIAL_SIGN, 6, {BUTTON_ROPE, BUTTON_BOMB}, 1.5f, 0.5f},
    {3, 5, TYPE_TUTORIAL_SIGN, 7, {BUTTON_WHIP, -1}, 5.5f, 0.5f},
    {3, 10, TYPE_BG_TUTORIAL_CAVE, 11, {BUTTON_JUMP, -1}, 0.0f, 0.5f},
};

void BuildTutorialSign(const Cell& cell) {
    RoomContext& room = cell.room;
    // Outside the tutorial the '!' code builds nothing.
    if (!room.tutorial) return;
    // In this one room the mark stands for an arrow trap facing left, so the sign table is not
    // searched.
    if (room.levelNumber == 3 && room.kind == ROOM_TUTORIAL_FIRST + 6) {
        if (Entity* trap = cell.Put(TYPE_ARROWTRAP)) trap->facingLeft = 1;
        return;
    }
    for (const TutorialSign& sign : kTutorialSigns) {
        if (sign.level != room.levelNumber || ROOM_TUTORIAL_FIRST + sign.room != room.kind) continue;
        const float width = sign.signType == TYPE_TUTORIAL_SIGN ? 4.0f : 2.0f;
        const float x = cell.x + sign.dx, y = cell.y + sign.dy;
        cell.Deco(x, y, sign.signType, sign.signFrame, width, 2.0f);
        for (int i = 0; i < 2; ++i) {
            const int32_t action = sign.actions[i];
            if (action < 0) continue;
            // The pad map starts at BUTTON_WHIP, so an action in the table must not be smaller
            // than that; the negative "none" is skipped just above.
            const int32_t button = kDefaultPlayerPadMap[action - BUTTON_WHIP];
            // Beside a 4-wide board the first prompt is centred at x + 2.5, its left edge touching
            // the board, and the second one tile further. Over the picture the two stand at x -
            // 0.5 and x + 0.5, centred as a pair, so a single prompt sits left of the middle. The
            // picture is 2 high, so y + 1.5 rests a prompt on its top edge.
            const float px = sign.promptsBeside ? x + width / 2 + 0.5f + i : x - 0.5f + i;
            const float py = sign.promptsBeside ? y - 0.5f : y + 1.5f;
            Entity* prompt = cell.Deco(px, py, TYPE_TUTORIAL_BUTTON, button);
            if (auto* background = dynamic_cast<EntityBackground*>(prompt)) background->slot = action;
        }
        return;
    }
}

// Special rooms are settled first, each with a return; the others fall through to the odds tables.
// In every case the cell gets a treasure try or a filler, and a strict spawn can still leave it
// empty when something stands too near.
void BuildTreasure(const Cell& cell) {
    RoomContext& room = cell.room;
    Level& level = cell.L();
    if (room.tutorial) {
        level.SpawnAt(cell.x, cell.y, TYPE_GOLD_BAR);
        return;
    }
    if (room.kind == ROOM_VAULT) {
        if (auto* chest = AsActive(level.SpawnAtWithOverlap(cell.x, cell.y, TYPE_CHEST, true)))
            chest->value = 1;
        return;
    }
    // Each draw happens only if the one before failed, so the real shares are 10% for the chest
    // with value 1, 18% crate, 36% plain chest, and 18% each for water and a block with no
    // treasure. After a treasure try the cell is also filled with water, so that no dry gap is
    // left in the lake.
    if (room.kind == ROOM_LAKE_DEEP) {
        if (OneIn(10)) {
            if (auto* chest = AsActive(level.SpawnAtWithOverlap(cell.x, cell.y, TYPE_CHEST, true)))
                chest->value = 1;
        } else if (OneIn(5)) {
            level.SpawnAt(cell.x, cell.y, TYPE_CRATE);
        } else if (OneIn(2)) {
            level.SpawnAt(cell.x, cell.y, TYPE_CHEST);
        } else {
            cell.Put(OneIn(2) ? TYPE_WATER : TYPE_BLOCK);
            return;
        }
        cell.Put(TYPE_WATER);
        return;
    }
    struct Odds {
        // The chance is "one in this many", tried in table order and only after the rows above
        // failed. The order thus changes the real odds: outside the castle a chest comes at 1/15,
        // but a crate at 14/15 x 1/10, about 9%. About half the time no row hits, and the fallback
        // after the loop is used: a gold bar in the castle, a block elsewhere.
        int32_t chance, type;
    };
    static constexpr Odds kCastle[] = {{20, TYPE_CRATE},     {15, TYPE_CHEST},   {12, TYPE_GEM_1600},
                                       {10, TYPE_GOLD_BARS}, {8, TYPE_GEM_1200}, {6, TYPE_GEM_800}};
    static constexpr Odds kElsewhere[] = {{15, TYPE_CHEST},     {10, TYPE_CRATE},   {12, TYPE_GEM_1600},
                                          {10, TYPE_GOLD_BARS}, {8, TYPE_GEM_1200}, {6, TYPE_GEM_800}};
    for (const Odds& odds :
         room.castle ? std::span<const Odds>(kCastle) : std::span<const Odds>(kElsewhere)) {
        if (OneIn(odds.chance)) {
            level.SpawnAt(cell.x, cell.y, odds.type);
            return;
        }
    }
    if (room.castle)
        level.SpawnAt(cell.x, cell.y, TYPE_GOLD_BAR);
    else
        cell.Put(TYPE_BLOCK);
}

// 'b': the shop floor, and in a shop room the wall and shelves above it.
void BuildShopFloor(const Cell& cell) {
    RoomContext& room = cell.room;
    Level& level = cell.L();
    Entity* floor = cell.Put(TYPE_FLOOR_86);
    MarkShopProperty(floor);
    const float x = cell.x, y = cell.y;
    // A gap exactly one tile high above the floor gets an edge piece against the wall closing it,
    // on the left if that side is blocked, otherwise on the right. With both sides open nothing is
    // attached.
    if (floor && level.IsBlockedAt(x, y + 2.0f) && !level.IsBlockedAt(x, y + 1.0f)) {
        int32_t frame = -1;
        if (level.IsBlockedAt(x - 1.0f, y + 1.0f))
            frame = 15;
        else if (level.IsBlockedAt(x + 1.0f, y + 1.0f))
            frame = 7;
        if (frame >= 0)
            if (EntityFloor* tile = Floor(floor))
                tile->AttachDecorationInSlot(0, frame, x, y + 1.0f, TYPE_SHOP_FLOOR_DECOR);
    }
    if (!level.IsShopRoomAtTile(room.x0, room.y0)) return;
    const int32_t own = level.RoomIndexAt(x, y);
    // A neighbouring point in another room marks the shop's outer column. The right edge is tested
    // first, so a column is never both.
    const bool rightEdge = level.RoomIndexAt(x + 1.0f, y) != own;
    const bool leftEdge = !rightEdge && level.RoomIndexAt(x - 1.0f, y) != own;
    const bool damsel = level.shopKind == SHOP_DAMSEL;
    // Four wall pieces are stacked above each floor tile. In an inner column they use frames 0 to
    // 3, or 4, 5, 6 and 3 in the damsel's shop. A left edge uses 8 throughout, or 20, 21, 22 and 8
    // with the damsel.
    for (int j = 1; j <= 4; ++j) {
        if (!cell.HasRoom(1)) break;
        int32_t frame;
        if (rightEdge)
            frame = damsel ? j + 11 : 9;
        else if (leftEdge)
            frame = damsel ? (j == 4 ? 8 : j + 19) : 8;
        else
            frame = damsel ? (j == 4 ? 3 : j + 3) : j - 1;
        cell.Deco(x, y + static_cast<float>(j), TYPE_SHOP_DECOR, frame);
        // Shelves belong once per inner column, beside the third wall piece. Edge columns, the
        // damsel's shop and the prize wheel's shop get none.
        if (j != 3 || damsel || level.shopKind == SHOP_PRIZEWHEEL || rightEdge || leftEdge) continue;
        if (OneIn(2) && cell.HasRoom(1)) {
            const float dx = static_cast<float>(RandomSign()) * RandomRange(0.0f, 0.05f, 0.005f);
            const int32_t shelf = OneIn(100) ? 29 + RandomInt(2, 0) : 34 + RandomInt(4, 0);
            cell.Deco(x + dx, y + 3.5f, TYPE_SHOP_DECOR, shelf, 1.0f, 1.0f, 27.0f);
        }
        if (OneIn(8)) cell.Deco(x, y + 3.5f, TYPE_SHOP_DECOR, 39, 1.0f, 1.0f, 26.0f);
    }
}

// The whole arrangement hangs from one code: the king stands 2.5 tiles right of it and the hands
// 2.7 tiles to either side of him.
void BuildKingYama(const Cell& cell) {
    const float x = cell.x, y = cell.y;
    cell.Deco(x + 2.5f, y - 2.5f, TYPE_BG_YAMA, 2, 8.0f, 8.0f);
    auto* king = AsActive(Add(x + 2.5f, y - 0.85f, TYPE_KINGYAMA));
    auto* left = AsActive(Add(x - 0.2f, y - 2.8f, TYPE_KINGYAMA_HAND));
    auto* right = AsActive(Add(x + 5.2f, y - 2.8f, TYPE_KINGYAMA_HAND));
    if (right) {
        right->facingLeft = 1;
        right->counterC = 1;
    }
    // Each hand knows the other; the first also knows the king (its
    // introduction points the camera at him).
    if (left) left->shooter = king;
    for (EntityActive* hand : {left, right}) {
        if (!hand) continue;
        // heldItem is used here as the link between the two hands, not for something carried. If
        // one hand could not be made, the other's link is null.
        hand->heldItem = hand == left ? right : left;
    }
    // Invisible blocks the king's hands rest on.
    constexpr int kRests[6][2] = {{1, 2}, {4, 2}, {0, 4}, {5, 4}, {1, 5}, {4, 5}};
    for (const auto& rest : kRests)
        if (Entity* block = cell.Put(TYPE_FIXED_PLATFORM, rest[0], rest[1])) block->alpha = 0.0f;
}

void BuildCastleAltar(const Cell& cell) {
    const float x = cell.x, y = cell.y;
    cell.Deco(x + 0.5f, y + 0.7f, TYPE_BG_DECOR, 4, 4.0f, 4.0f);
    Add(x + 4.0f, y + 1.5f, TYPE_SCENERY_STRAND);
    // The pillar pieces stand on the altar's left pillar column.
    cell.Deco(x - 1.0f, y + 1.0f, TYPE_TREE_CANOPY, 60, 1.15f, 1.15f, 25.0f);
    cell.Deco(x - 1.0f, y - 2.0f, TYPE_TREE_CANOPY, 60, 1.15f, 1.15f, 25.0f);
    cell.Deco(x - 1.0f, y, TYPE_TREE_CANOPY, 30);
    cell.Deco(x - 1.0f, y - 1.0f, TYPE_TREE_CANOPY, 30);
    // The altar is two tiles in the row below the code, and frame 15 makes the second its right
    // half. The pillars then stand on both sides in the code's row and the next. Tiles put in the
    // next row claim their cells, so the template's codes there are skipped.
    cell.Put(TYPE_ALTAR, 0, 1);
    if (Entity* second = cell.Put(TYPE_ALTAR, 1, 1)) second->SetFrame(15);
    constexpr int kPillars[4][2] = {{-1, 0}, {-1, 1}, {2, 0}, {2, 1}};
    for (const auto& p : kPillars)
        if (Entity* pillar = cell.Put(TYPE_BLOCK_TEMPLE, p[0], p[1])) pillar->keepPlain = 1;
}

void BuildIceChamber(const Cell& cell) {
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    const int first = level.decorationCount;
    // Twelve pieces, 3 wide and 4 high, cut from a sheet 16 frames wide: the top row uses 128 to
    // 130, the bottom row 176 to 178.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            cell.Deco(x + column, y - row, TYPE_BG_ICE, (8 + row) * 16 + column);
    // layoutVariant holds the list index of the first of the twelve pieces. They can be found from
    // it only while they stay together and in order, so add no other decoration between them.
    level.layoutVariant = first;
    auto wall = [&](int dc, int dr) {
        if (Entity* block = cell.Put(TYPE_BLOCK_TEMPLE, dc, dr)) {
            block->indestructible = 1;
            block->hidden = 1;
        }
    };
    // Two side walls four tiles high and a lid between them, hidden and indestructible. The bottom
    // of the middle column stays open for the door.
    for (int j = 0; j <= 3; ++j) {
        wall(0, j);
        wall(2, j);
    }
    wall(1, 0);
    // The alternative exit's position must be recorded now: BuildFixedBlock compares against it
    // when a later row is built, to find the block under this door.
    if (Entity* door = cell.Put(TYPE_EXIT, 1, 3)) {
        level.altExitX = door->x;
        level.altExitY = door->y;
    }
    cell.Deco(x + 1.0f, y - 3.08f, TYPE_DOOR_FRAME, 4, kDoorFrameSize, kDoorFrameSize, 26.0f);
}

// The codes that only make one thing in their cell.
template <int32_t Type>
void AddAtCell(const Cell& cell) {
    Add(cell.x, cell.y, Type);
}
// The type is a template argument, so each instance has the plain CodeBuild signature and fits in
// the code table. This variant goes through Put and so leaves the border alone.
template <int32_t Type>
void PutInCell(const Cell& cell) {
    cell.Put(Type);
}

// The mix of materials depends on the area and on neighbours already built. Because rows are built
// from the top, the tile above is final here, which the spike tests rely on.
void BuildTerrainBlock(const Cell& cell) {
    const RoomContext& room = cell.room;
    Entity* up = cell.At(0, -1);
    Entity* block = nullptr;
    if (room.worm) {
        block = cell.Put(TYPE_BLOCK);
    } else if (room.yeti) {
        // Spikes must not stand on ice, so a block under spikes is plain; elsewhere one in six is.
        block = cell.Put((OneIn(6) || IsType(up, TYPE_SPIKES)) ? TYPE_BLOCK : TYPE_ICE_BLOCK);
    } else if (room.temple && !room.gold) {
        block = cell.Put(OneIn(80) ? TYPE_BLOCK_JUNGLE : TYPE_BLOCK);
    } else if (room.mines) {
        // Stone spreads from stone: a chance of 1/2 below it, 1/3 beside it and 1/80 elsewhere,
        // which gives clumps instead of single tiles. The right neighbour counts only if something
        // has already filled that cell.
        bool stone;
        if (IsType(up, TYPE_FLOOR_86))
            stone = OneIn(2);
        else if (IsType(cell.At(1, 0), TYPE_FLOOR_86) || IsType(cell.At(-1, 0), TYPE_FLOOR_86))
            stone = OneIn(3);
        else
            stone = OneIn(80);
        block = cell.Put(stone ? TYPE_FLOOR_86 : TYPE_BLOCK);
    } else {
        block = cell.Put(TYPE_BLOCK);
    }
    if (block && IsType(up, TYPE_SPIKES)) block->keepPlain = 1;
}

void BuildChanceBlock(const Cell& cell) {
    const RoomContext& room = cell.room;
    // Half of these codes leave the cell empty before the area is even looked at.
    if (Bit() != 0) return;
    Entity* block = nullptr;
    if (room.ice && !room.mothership && !room.worm) {
        block = cell.Put(OneIn(10) ? TYPE_ICE_BLOCK : TYPE_BLOCK);
    } else if (room.worm) {
        if (OneIn(10)) {
            FleshBlock(cell);
            return;
        }
        block = cell.Put(TYPE_BLOCK);
    } else if (room.temple && !room.gold) {
        block = cell.Put(OneIn(80) ? TYPE_BLOCK_JUNGLE : TYPE_BLOCK);
    } else {
        block = cell.Put(TYPE_BLOCK);
    }
    if (block) block->keepPlain = 1;
}

void BuildPlainBlock(const Cell& cell) {
    const RoomContext& room = cell.room;
    // The number is thrown away; the call only moves the random sequence on by one. Removing it
    // would change every later draw of a yeti cave level.
    if (room.yeti) NextRandom();
    Entity* block = cell.Put(room.hell ? TYPE_FLOOR_74 : TYPE_BLOCK);
    if (block) block->keepPlain = 1;
}

void BuildStoneOrBlock(const Cell& cell) {
    cell.Put(OneIn(2) ? TYPE_FLOOR_86 : TYPE_BLOCK);
}

// In the mines this is firm stone; elsewhere it is a block or the area's liquid, with equal
// chance.
void BuildStoneOrLiquid(const Cell& cell) {
    const RoomContext& room = cell.room;
    if (room.mines) {
        if (Entity* block = cell.Put(TYPE_FLOOR_86)) block->keepPlain = 1;
    } else {
        cell.Put(OneIn(2) ? TYPE_BLOCK : LiquidType(room));
    }
}

// In the ice caves and hell half of these cells stay empty, while the other areas always get a
// tile. BuildTempleBlock does the same for the temple.
void BuildRoughBlock(const Cell& cell) {
    const RoomContext& room = cell.room;
    if (room.ice) {
        if (OneIn(2)) cell.Put(TYPE_MOTHERSHIP_BLOCK);
    } else if (room.hell) {
        if (OneIn(2)) cell.Put(TYPE_FLOOR_74);
    } else {
        cell.Put(OneIn(2) ? TYPE_BLOCK_TEMPLE : TYPE_BLOCK);
    }
}

void BuildTempleBlock(const Cell& cell) {
    const RoomContext& room = cell.room;
    if (room.temple) {
        if (OneIn(2)) cell.Put(TYPE_BLOCK);
    } else {
        cell.Put(TYPE_BLOCK_TEMPLE);
    }
}

void BuildFleshOrJungleBlock(const Cell& cell) {
    const RoomContext& room = cell.room;
    if (room.worm || room.hell)
        FleshBlock(cell);
    else
        cell.Put(room.jungle ? TYPE_FLOOR_86 : TYPE_BLOCK_JUNGLE);
}

void BuildShrineOrIce(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (!room.jungle) {
        cell.Put(TYPE_ICE_BLOCK);
        return;
    }
    Entity* shrine = cell.Put(TYPE_BLOCK_TEMPLE);
    if (EntityFloor* floor = Floor(shrine)) floor->AttachDecorationInSlot(0, -1, x, y + 0.5f, TYPE_FLOOR_83);
    level.SpawnAt(x, y + 1.0f, TYPE_MAGMA_HUSK);
    auto* torch = dynamic_cast<EntityItem*>(Add(x, y + 0.65f, TYPE_TORCH));
    auto* flame = dynamic_cast<EntityItem*>(Add(x, y + 0.65f, TYPE_TORCH_FLAME));
    // The torch and its flame refer to each other, so the link is made only when both exist.
    if (torch && flame) torch->partner = flame, flame->partner = torch;
    if (torch) torch->counterA = 1;
    cell.Deco(x, y + 1.0f, TYPE_SHOP_DECOR, 19, 1.0f, 1.0f, 29.0f);
    // Only the left side is tested. If it is open, the torch shifts left and the side piece goes
    // there; otherwise the torch faces left, shifts right, and the piece goes to the right without
    // a further test.
    if (!level.IsBlockedAt(x - 1.0f, y + 1.0f)) {
        if (torch) torch->x -= 0.28f;
        cell.Deco(x - 1.0f, y + 1.0f, TYPE_SHOP_DECOR, 17, 1.0f, 1.0f, 29.0f);
    } else {
        if (torch) torch->facingLeft = 1, torch->x += 0.25f;
        cell.Deco(x + 1.0f, y + 1.0f, TYPE_SHOP_DECOR, 18, 1.0f, 1.0f, 29.0f);
    }
}

void BuildShopBlock(const Cell& cell) {
    MarkShopProperty(cell.Put(TYPE_BLOCK));
}

void BuildLadder(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    Entity* up = cell.At(0, -1);
    if (room.ice && !room.worm) {
        Add(x, y, TYPE_FORCEFIELD);
        return;
    }
    Entity* ladder = cell.Put(TYPE_LADDER);
    if (ladder && (room.worm || room.jungle || room.hell)) {
        // The codes are read because the row below is not built yet. The lower end is tested
        // first, so a single 'L' gets the lower end's frame 1, and a ladder reaching the room's
        // last row ends there even if the next room goes on with one. Middle rungs keep the
        // default frame.
        if (cell.CodeAt(0, 1) != 'L') {
            ladder->SetFrame(1);
        } else if (cell.CodeAt(0, -1) != 'L') {
            ladder->SetFrame(3);
            if (room.worm)
                if (EntityFloor* above = Floor(up))
                    above->AttachDecorationInSlot(0, -1, x, y + 0.6f, TYPE_DECOR_WORM);
        }
    }
    // One jungle ladder in ten gets a monkey, moved 0.2 to one side; on the right side it faces
    // left, toward the ladder. Levels with the restless dead get none.
    if (room.jungle && !room.restless && OneIn(10)) {
        if (Entity* monkey = Add(x, y, TYPE_MONKEY)) {
            if (OneIn(2)) {
                monkey->x += 0.2f;
                monkey->facingLeft = 1;
            } else {
                monkey->x -= 0.2f;
            }
        }
    }
}

void BuildQueenOrLongLadder(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    Entity* up = cell.At(0, -1);
    if (room.mothership) {
        Add(x, y, TYPE_ALIENQUEEN);
        Add(x, y + 0.1f, TYPE_ALIEN_QUEEN_EYE);
        for (int dx = -1; dx <= 1; ++dx) Add(x + dx, y - 1.0f, TYPE_ALIEN_QUEEN_BASE);
    } else if (EntityFloor* ladder = Floor(cell.Put(TYPE_LADDER))) {
        ladder->SetFrame(3);
        // Only the top piece is placed here. The mark in the timer field records that this ladder
        // is to be extended; no rungs below it are made by this builder.
        ladder->timer = kLadderExtendMark;
        if (room.worm)
            if (EntityFloor* above = Floor(up))
                above->AttachDecorationInSlot(0, -1, x, y + 0.6f, TYPE_DECOR_WORM);
    }
}

void BuildLiquid(const Cell& cell) {
    cell.Put(LiquidType(cell.room));
}

void BuildJaws(const Cell& cell) {
    cell.Put(LiquidType(cell.room));
    Add(cell.x, cell.y, TYPE_JAWS);
}

void BuildSpikes(const Cell& cell) {
    cell.Put(TYPE_SPIKES);
    // The row below is normally not built yet, so this looks for a border wall already standing
    // there and changes the frame of its first attached decoration to suit the spikes.
    Entity* below = cell.At(0, 1);
    if (IsType(below, TYPE_BORDER_WALL) && below->decorationSlots[0]) below->decorationSlots[0]->SetFrame(5);
}

void BuildChanceSpikes(const Cell& cell) {
    if (OneIn(3)) cell.Put(TYPE_SPIKES);
}

void BuildSnakeOrBlock(const Cell& cell) {
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    // One in ten is a snake; the rest split evenly, giving 45% blocks and 45% empty cells.
    if (OneIn(10))
        level.SpawnAt(x, y, TYPE_SNAKE);
    else if (OneIn(2))
        cell.Put(TYPE_BLOCK);
}

void BuildSnake(const Cell& cell) {
    cell.L().SpawnAt(cell.x, cell.y, (!cell.room.tutorial && OneIn(4)) ? TYPE_COBRA : TYPE_SNAKE);
}

void BuildVampire(const Cell& cell) {
    Add(cell.x, cell.y, cell.room.tutorial ? TYPE_BAT : TYPE_VAMPIRE);
}

void BuildAreaMonster(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.mines) {
        level.SpawnAt(x, y, TYPE_SCORPION);
    } else if (room.jungle) {
        if (OneIn(2)) {
            auto* tiki = AsActive(level.SpawnAtWithOverlap(x, y, TYPE_TIKIMAN, true));
            // The boomerang is made on the spot and linked as the tiki man's held item, but only
            // when he was created, so none is left lying without an owner.
            if (tiki) Link(tiki, AsActive(Add(x, y, TYPE_BOOMERANG)));
        } else {
            level.SpawnAt(x, y, TYPE_CAVEMAN);
        }
    } else if (room.mothership) {
        level.SpawnAt(x, y, OneIn(2) ? TYPE_CAVEMAN : TYPE_YETI);
    } else {
        level.SpawnAt(x, y, TYPE_YETI);
    }
}

void BuildKnightOrVlad(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.castle) {
        auto* knight = AsActive(Add(x + 0.5f, y, TYPE_BLACKKNIGHT));
        Link(knight, AsActive(Add(x, y, TYPE_SHIELD)));
    } else {
        Add(x + 0.5f, y, TYPE_VLAD);
        // Vlad stands at x + 0.5, so both places for the amulet are 1.5 tiles from him, and the
        // draw picks the side.
        const float ax = OneIn(2) ? x + 2.0f : x - 1.0f;
        SealedItem(level, ax, y - 2.0f, TYPE_VLADSAMULET);
        level.TryAddDecoration(1, x + 0.5f, y - 3.8f, 2.0f, 4.0f, TYPE_BG_VLAD, 8, -1.0f, false);
    }
}

void BuildBigMonster(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.levelNumber == 20) {
        Add(x, y, room.kind == ROOM_YAMA_BOTTOM_RIGHT ? TYPE_OXFACE : TYPE_HORSEHEAD);
    } else if (room.mines) {
        Add(x + 0.5f, y, TYPE_GIANTSPIDER);
        Add(x, y - 1.0f, TYPE_WEB);
        Add(x + 1.0f, y - 1.0f, TYPE_WEB);
    } else if (Entity* lord = Add(x + 0.5f, y - 0.6f, TYPE_ALIENLORD)) {
        // Faces left unless the template cell two to the right is empty. Past the room's right
        // edge CodeAt gives the null character, which also counts as not empty.
        if (cell.CodeAt(2, 0) != '0') lord->facingLeft = 1;
    }
}

void BuildBoss(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.hell)
        BuildKingYama(cell);
    else
        Add(x, y, room.temple ? TYPE_MUMMY : TYPE_YETIKING);
}

void BuildShopkeeper(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    Entity* keeper = level.SpawnAtWithOverlap(x, y, TYPE_SHOPKEEPER, true);
    if (!keeper) return;
    const char next = cell.CodeAt(1, 0);
    // In the black market the keeper faces left. Elsewhere he faces right if the next code is
    // empty, a lamp or shop stock, which means the shop lies on that side. The code is read
    // because that cell is not built yet.
    keeper->facingLeft = room.market ? 1 : (next == '0' || next == 'l' || next == 'S') ? 0 : 1;
}

void BuildGateOrDamsel(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.tutorial) {
        if (Entity* damsel = Add(x, y, TYPE_DAMSEL)) damsel->facingLeft = 1;
    } else {
        cell.Put(room.castle ? TYPE_BLOCK_TEMPLE : TYPE_BLOCK);
        // A gate is two 'D' codes, one above the other, each with its own entity over a block. The
        // lower one sees the 'D' above it and takes the frame 16 further on, one row down the
        // sheet; the castle's lower half is fixed at 175. BuildPrizeDispenser joins its two halves
        // the same way.
        if (Entity* gate = Add(x, y, TYPE_CASTLE_GATE))
            if (cell.CodeAt(0, -1) == 'D') gate->SetFrame(room.castle ? 175 : gate->frame + 16);
    }
}

void BuildPrizeDispenser(const Cell& cell) {
    if (Entity* dispenser = Add(cell.x, cell.y, TYPE_PRIZE_DISPENSER))
        if (cell.CodeAt(0, -1) == '%') dispenser->SetFrame(dispenser->frame + 16);
}

void BuildPickup(const Cell& cell) {
    Add(cell.x, cell.y, RandomPickupType());
}

void BuildGem(const Cell& cell) {
    cell.L().SpawnAtWithOverlap(cell.x, cell.y, TYPE_GEM_1600, true);
}

void BuildSealedGem(const Cell& cell) {
    Entity* block = cell.Put(cell.room.hell ? TYPE_FLOOR_74 : TYPE_BLOCK);
    // Put returns null at the border, and then no item is made either, as there would be no block
    // of its own to hide in. BuildSealedTool follows the same rule.
    if (block) SealedItem(cell.L(), cell.x, cell.y, TYPE_GEM_1600);
}

void BuildSealedTool(const Cell& cell) {
    if (cell.Put(TYPE_BLOCK))
        SealedItem(cell.L(), cell.x, cell.y, cell.room.ice ? TYPE_JETPACK : TYPE_MATTOCK);
}

void BuildItem112(const Cell& cell) {
    cell.L().SpawnAt(cell.x, cell.y, TYPE_ROCK);
}

void BuildAnkh(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.tutorial) {
        level.SpawnAt(x, y, TYPE_POT);
    } else if (auto* ankh = AsActive(Add(x, y, TYPE_ANKH))) {
        // The ankh is for sale and tied to the room it stands in.
        ankh->forSale = 1;
        ankh->shopRoom = level.RoomIndexAt(x, y);
    }
}

void BuildIdolOrTikiTrap(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    // On level 20 and beside a coffin this is a two-tile tiki trap, its base in the code's cell
    // and the other part one row up, where that row's code has already been handled. Elsewhere it
    // is an idol, set halfway between this cell and the next.
    if (room.levelNumber == 20 || room.kind == ROOM_COFFIN_SIDE_RIGHT || room.kind == ROOM_COFFIN_SIDE_LEFT) {
        if (Entity* base = cell.Put(TYPE_TIKITRAP)) base->SetFrame(63);
        cell.Put(TYPE_TIKITRAP, 0, -1);
    } else {
        Add(x + 0.5f, y - 0.14f, TYPE_IDOL);
    }
}

void BuildKegOrBook(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.mines)
        Add(x, y, TYPE_POWDERKEG);
    else
        Add(x + 0.5f, y - 0.14f, TYPE_BOOKOFDEAD);
}

void BuildCeilingTrapOrCrate(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.hell)
        level.SpawnAt(x, y, TYPE_CRATE);
    else
        Add(x, y, TYPE_CEILINGTRAP);
}

void BuildCoffin(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (auto* coffin = AsActive(level.SpawnAtWithOverlap(x + 0.5f, y, TYPE_COFFIN, true))) {
        const TextureManager* textures = G().textureManager;
        const int32_t character = textures ? textures->coffinCharacter : -1;
        // The coffin's value is the skin of the character inside, looked up only after its number
        // passed the range check.
        coffin->value =
            (character >= 0 && character < kCharacterCount) ? textures->skinIds[character] : kNoCoffinSprite;
    }
    G().coffinPlaced = 1;
    // In the lake the coffin's own cell is filled with water, like the cells around it.
    if (room.kind == ROOM_LAKE_DEEP) cell.Put(TYPE_WATER);
}

void BuildShopStock(const Cell& cell) {
    cell.L().StockShop(cell.x, cell.y, cell.room.tutorial ? SHOP_TUTORIAL : cell.L().shopKind);
}

void BuildShopSign(const Cell& cell) {
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    Entity* sign = cell.Put(TYPE_SHOP_SIGN);
    MarkShopProperty(sign);
    // The sign's frames follow the order of the shop kinds, so a new kind needs its picture at 16
    // plus its number.
    if (sign) sign->SetFrame(16 + level.shopKind);
    if (level.shopKind != SHOP_DAMSEL && cell.HasRoom(1)) {
        // If the point two tiles left lies in another room, the sign is at the shop's left side
        // and its companion piece is shifted right; otherwise it is shifted left.
        const bool leftIsOther = level.RoomIndexAt(x - 2.0f, y) != level.RoomIndexAt(x, y);
        cell.Deco(leftIsOther ? x + 0.4f : x - 0.4f, y - 1.0f, TYPE_SHOP_DECOR, leftIsOther ? 10 : 11, 1.0f,
                  1.0f, 26.0f);
    }
}

void BuildLamp(const Cell& cell) {
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (Entity* lamp = Add(x, y, TYPE_LAMP)) {
        if (level.shopKind == SHOP_DAMSEL) {
            lamp->lightColor[0] = 0.12f, lamp->lightColor[1] = 0.02f, lamp->lightColor[2] = 0.02f;
            lamp->tint[0] = 1.0f, lamp->tint[1] = 0.6f, lamp->tint[2] = 0.6f, lamp->tint[3] = 1.0f;
        }
    }
}

void BuildWantedPoster(const Cell& cell) {
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    // The poster is five pieces and is made complete or not at all.
    if (!cell.HasRoom(5)) return;
    const int first = level.decorationCount;
    cell.Deco(x, y, TYPE_SHOP_DECOR, 24, 1.0f, 1.0f, 26.0f);
    cell.Deco(x + 1.0f, y, TYPE_SHOP_DECOR, 25, 1.0f, 1.0f, 26.0f);
    cell.Deco(x, y - 1.0f, TYPE_SHOP_DECOR, 32, 1.0f, 1.0f, 26.0f);
    cell.Deco(x + 1.0f, y - 1.0f, TYPE_SHOP_DECOR, 33, 1.0f, 1.0f, 26.0f);
    cell.Deco(x + 0.5f, y - 1.7f, TYPE_BG_WANTED_PORTRAIT, 137, 1.2f, 1.2f);
    if (G().shopkeeperGrudge <= 0) {
        // No grudge is pending: the poster comes down again at once.
        while (level.decorationCount > first) {
            // The pieces were appended last, so taking entries off the end until the count is back
            // at its old value removes exactly this poster. Each is deleted and its slot cleared.
            delete level.decorations[--level.decorationCount];
            level.decorations[level.decorationCount] = nullptr;
        }
    }
}

// A 4 by 4 closet going right and down from the code: the 12 rim cells become blocks and the 2 by
// 2 inside gets backdrops. The keeper stands in the inner lower left cell. The rim blocks claim
// their cells before the scan reaches them, but the inner cells hold only decorations, so the
// template's codes there still count.
void BuildWalledKeeper(const Cell& cell) {
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    for (int dc = 0; dc < 4; ++dc) {
        for (int dr = 0; dr < 4; ++dr) {
            const bool rim = dr == 0 || dr == 3 || dc == 0 || dc == 3;
            if (rim)
                MarkShopProperty(cell.Put(TYPE_BLOCK_TEMPLE, dc, dr));
            else
                cell.Deco(x + dc, y - dr, TYPE_BG_94, 47);
        }
    }
    if (auto* keeper = AsActive(level.SpawnAtWithOverlap(x + 1.0f, y - 2.0f, TYPE_SHOPKEEPER, true))) {
        keeper->aiState = SHOPKEEPER_PACE;
        if (keeper->guardsShop) keeper->auxValue = -99.0f;
    }
}

void BuildLiquidStream(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    // One in one always succeeds, so every such code on level 20 gets its stream; elsewhere half
    // of them do.
    const bool stream = room.levelNumber == 20 ? OneIn(1) : OneIn(2);
    if (!stream) return;
    float sx = x + 0.5f;
    if (room.jungle)
        sx = x + RandomRange(-1.0f, 1.0f, 0.25f);
    else if (room.hell)
        sx = x;
    Add(sx, y + 0.75f, TYPE_LIQUID_STREAM);
}

void BuildLaserOrSpikeBall(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.mothership) {
        Entity* gun = level.SpawnAt(x, y, TYPE_LASERGUN);
        // Takes the gun's own position, since SpawnAt has moved it down to the cell's floor. The
        // block under it is set in the next row before that row is scanned.
        if (gun) Add(gun->x, gun->y, TYPE_MOUNT_SPRING);
        if (EntityFloor* base = Floor(cell.Put(TYPE_BLOCK, 0, 1))) base->spawnTimer = 1;
    } else {
        MakeSpikeBallOnChain(x, y);
    }
}

void BuildAreaPiece(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.hell) {
        cell.Deco(x + 2.0f, y + 2.9f, TYPE_BG_DECOR, 3, 3.3f, 3.3f, 25.0f);
        cell.Deco(x + 2.0f, y - 0.4f, TYPE_BG_DECOR, 7, 3.3f, 3.3f, 25.0f);
        cell.Deco(x + 7.0f, y + 2.9f, TYPE_BG_DECOR, 3, 3.3f, 3.3f, 25.0f);
        cell.Deco(x + 7.0f, y - 0.4f, TYPE_BG_DECOR, 7, 3.3f, 3.3f, 25.0f);
        if (Entity* backdrop = cell.Deco(x + 4.0f, y + 1.0f, TYPE_ROOM_BACKDROP, -1, 4.0f, 8.0f)) {
            SetTexture(*backdrop, kCastleBackdropTexture);
            if (auto* b = dynamic_cast<EntityBackground*>(backdrop)) b->SetTextureMode(1);
        }
    } else if (room.gold) {
        cell.Deco(x, y + 1.5f, TYPE_BG_DECOR, 11, 4.0f, 4.0f, 26.0f);
    } else if (room.mothership) {
        Add(x, y, TYPE_TURRET);
        Add(x, y, TYPE_TURRET_MOUNT);
    } else if (room.tutorial) {
        Add(x, y, TYPE_CHEST);
    } else if (OneIn(2)) {
        cell.Put(TYPE_HIVE_BLOCK);
    }
}

void BuildBackdropFloor(const Cell& cell) {
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    cell.Put(TYPE_HIVE_BLOCK);
    if (Entity* backdrop = gGame->CreateEntity(x + 2.5f, y - 1.5f, TYPE_ROOM_BACKDROP, false))
        level.AppendDecoration(backdrop);
}

void BuildCrateOrFloor(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.tutorial) {
        if (auto* crate = AsActive(Add(x, y, TYPE_CRATE))) crate->value = 3;
    } else {
        cell.Put(TYPE_HIVE_BLOCK);
    }
}

void BuildAltarOrGrave(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.tutorial) {
        if (auto* crate = AsActive(Add(x, y, TYPE_CRATE))) crate->value = 2;
    } else if (room.castle) {
        // The castle is tested before the jungle and the final case, since it is laid over an
        // ordinary area.
        BuildCastleAltar(cell);
    } else if (room.jungle && !room.restless) {
        cell.Put(TYPE_GRAVE);
    } else if (room.jungle) {
        if (Entity* grave = cell.Put(TYPE_GRAVE)) grave->SetFrame(44);
        level.SpawnAtWithOverlap(x, y - 2.0f, TYPE_BONES, true);
        if (Entity* skull = level.SpawnAtWithOverlap(x, y - 2.0f, TYPE_GILDED_SKULL, true)) skull->x += 0.2f;
        // Four rows below the grave a block hides an exit leading to target 6. The door frame sits
        // on it with the usual 0.08 drop, and the block in row five is marked as its support. Both
        // cells are filled ahead of the scan, so the template cannot overwrite them.
        if (EntityFloor* hiding = Floor(cell.Put(TYPE_BLOCK, 0, 4))) {
            hiding->hidesExit = 1;
            hiding->doorTarget = 6;
        }
        cell.Deco(x, y - 4.08f, TYPE_DOOR_FRAME, 6, kDoorFrameSize, kDoorFrameSize);
        if (EntityFloor* support = Floor(cell.Put(TYPE_BLOCK_TEMPLE, 0, 5))) support->isDoorSupport = 1;
    } else {
        cell.Put(TYPE_FLOOR_74);
    }
}

void BuildTorchOrAltar(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.castle) {
        if (Entity* torch = Add(x, y + 0.2f, TYPE_WALL_TORCH)) {
            torch->lightColor[0] = 0.08f, torch->lightColor[1] = 0.08f, torch->lightColor[2] = 0.06f;
            torch->lightRadius = 2.0f;
            // The fire is placed from the torch's final height, so it follows if Add moves the
            // torch.
            Add(x, torch->y + 0.55f, TYPE_FIRE);
        }
    } else if (!cell.At(1, 0)) {
        cell.Put(TYPE_ALTAR);
        if (Entity* second = cell.Put(TYPE_ALTAR, 1, 0)) second->SetFrame(15);
        if (cell.HasRoom(4)) {
            cell.Deco(x - 1.5f, y + 5.2f, TYPE_BG_PROP, 10, 4.0f, 4.0f);
            cell.Deco(x + 2.5f, y + 5.2f, TYPE_BG_PROP, 11, 4.0f, 4.0f);
            cell.Deco(x - 1.5f, y + 1.2f, TYPE_BG_PROP, 14, 4.0f, 4.0f);
            cell.Deco(x + 2.5f, y + 1.2f, TYPE_BG_PROP, 15, 4.0f, 4.0f);
        }
    }
}

void BuildFloorPair(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    cell.Put(TYPE_FLOOR_15);
    // The right half fills the next cell, so that cell's template code is not run.
    if (Entity* second = cell.Put(TYPE_FLOOR_15, 1, 0)) second->SetFrame(room.hell ? 63 : 61);
    if ((room.mines || room.gold || room.levelNumber == 20) && cell.HasRoom(4)) {
        const float dy = room.gold ? -1.75f : 0.0f;
        // Four 4 by 4 pieces form one 8 by 8 picture. Their centres at x - 1.5 and x + 2.5 put its
        // middle at x + 0.5, the seam of the floor pair, and its lower edge at y + 0.5, the top of
        // the tiles. In the city of gold it hangs 1.75 lower and is reflective.
        Entity* pieces[4] = {
            cell.Deco(x - 1.5f, y + 6.5f + dy, TYPE_BG_PROP, 8, 4.0f, 4.0f),
            cell.Deco(x + 2.5f, y + 6.5f + dy, TYPE_BG_PROP, 9, 4.0f, 4.0f),
            cell.Deco(x - 1.5f, y + 2.5f + dy, TYPE_BG_PROP, 12, 4.0f, 4.0f),
            cell.Deco(x + 2.5f, y + 2.5f + dy, TYPE_BG_PROP, 13, 4.0f, 4.0f),
        };
        if (room.gold)
            for (Entity* piece : pieces)
                if (piece) piece->reflective = 1;
    }
}

void BuildCrysknifeOrShrine(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.worm) {
        // The knife lies a random whole number of tiles to the right of the code, so it may be
        // well away from the cell that turns to acid here.
        level.SpawnAtWithOverlap(x + static_cast<float>(Draw(14)), y, TYPE_CRYSKNIFE, true);
        cell.Put(TYPE_ACID);
    } else {
        if (Entity* idol = level.SpawnAtWithOverlap(x + 0.5f, y - 0.14f, TYPE_IDOL, true)) idol->SetFrame(13);
        // The idol's floor pair goes one row down and claims those two cells before their row is
        // scanned.
        cell.Put(TYPE_FLOOR_15, 0, 1);
        if (Entity* second = cell.Put(TYPE_FLOOR_15, 1, 1)) second->SetFrame(61);
        if (Entity* backdrop = cell.Deco(x + 0.5f, y - 1.5f, TYPE_ROOM_BACKDROP, -1, 8.0f, 6.0f)) {
            SetTexture(*backdrop, kCastleBackdropTexture);
            if (auto* b = dynamic_cast<EntityBackground*>(backdrop)) b->SetTextureMode(1);
        }
        cell.Deco(x - 3.25f, y - 2.0f, TYPE_TREE_CANOPY, 38);
        cell.Deco(x + 4.25f, y - 2.0f, TYPE_TREE_CANOPY, 38);
    }
}

void BuildIceDoorOrTree(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.ice) {
        // The exit is marked as hidden, and the block put below it is marked as the door's
        // support, before the scan reaches that row.
        if (EntityFloor* door = Floor(cell.Put(TYPE_EXIT))) door->hidesExit = 1;
        if (Entity* frame = cell.Deco(x, y, TYPE_DOOR_FRAME, -1, kDoorFrameSize, kDoorFrameSize)) {
            SetTexture(*frame, kIceDoorTexture);
            frame->SetFrame(12);
        }
        if (EntityFloor* support = Floor(cell.Put(TYPE_MOTHERSHIP_BLOCK, 0, 1))) support->isDoorSupport = 1;
    } else {
        level.GrowTree(CellOf(cell.gc, cell.gr), x, y);
    }
}

void BuildFixedBlock(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.mothership) {
        Add(x, y, TYPE_SHUTTLE_PLATFORM);
    } else if (Entity* block = cell.Put(TYPE_BLOCK)) {
        block->indestructible = 1;
        // Finds the block directly under the chamber door recorded by BuildIceChamber, which works
        // because that door's row is built earlier. The exact float comparison holds only while
        // both positions are cell centres, so keep offsets out of the recorded point.
        if (level.altExitX == x && level.altExitY == y + 1.0f)
            if (EntityFloor* floor = Floor(block)) floor->isDoorSupport = 1;
    }
}

void BuildForcefieldOrDamsel(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.ice) {
        for (int dx = 0; dx < 3; ++dx) Add(x + dx, y, TYPE_FORCEFIELD);
        for (float column : {x + 3.0f, x + 5.0f})
            for (int j = 0; j < 4; ++j)
                if (cell.HasRoom(1)) cell.Deco(column, y + j, TYPE_BACKWALL, 43 + j);
    } else {
        level.SpawnAt(x, y, TYPE_DAMSEL);
        level.SpawnAt(x + 1.0f, y - 0.14f, TYPE_IDOL);
    }
}

void BuildMetalBlockOrPanel(const Cell& cell) {
    const RoomContext& room = cell.room;
    const float x = cell.x, y = cell.y;
    if (room.ice) {
        cell.Put(TYPE_MOTHERSHIP_BLOCK);
    } else {
        cell.Deco(x, y, TYPE_BG_94, 44);
        cell.Deco(x, y - 1.0f, TYPE_BG_94, 44);
    }
}

void BuildPlatformOrHellVine(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.hell) {
        cell.Deco(x, y, TYPE_TREE_CANOPY, 46, 1.0f, 1.0f, 29.0f);
        // The vine is built upward from the code: a foot, three middle pieces, and a tip only if
        // the fifth cell is open.
        for (int j = 1; j <= 3; ++j) cell.Deco(x, y + j, TYPE_TREE_CANOPY, 38, 1.0f, 1.0f, 29.0f);
        if (!level.IsBlockedAt(x, y + 4.0f)) cell.Deco(x, y + 4.0f, TYPE_TREE_CANOPY, 30, 1.0f, 1.0f, 29.0f);
    } else {
        Add(x, y, TYPE_ICE_PLATFORM);
    }
}

void BuildPillar(const Cell& cell) {
    const RoomContext& room = cell.room;
    Level& level = cell.L();
    const float x = cell.x, y = cell.y;
    if (room.ice) {
        cell.Put(TYPE_MOTHERSHIP_BLOCK);
        // The shaft rises above the block as decoration, with frames 43 to 46 from bottom to top.
        for (int j = 1; j <= 4; ++j) cell.Deco(x, y + j, TYPE_BACKWALL, 42 + j, 1.0f, 1.0f, 27.75f);
    } else if (room.hell) {
        if (Entity* block = cell.Put(TYPE_FLOOR_74)) block->keepPlain = 1;
        for (int j = 1; j <= 3; ++j) cell.Deco(x, y + j, TYPE_TREE_CANOPY, 38, 1.0f, 1.0f, 29.0f);
        // The tip is left out if the fourth or fifth cell counted from the block is solid, so that
        // it does not show inside terrain.
        if (!level.IsBlockedAt(x, y + 3.0f) && !level.IsBlockedAt(x, y + 4.0f))
            cell.Deco(x, y + 4.0f, TYPE_TREE_CANOPY, 30, 1.0f, 1.0f, 29.0f);
        // The second draw happens only when the first fails, so the two-piece ornament, the single
        // piece and a bare pillar each come up one time in three.
        if (OneIn(3)) {
            cell.Deco(x, y + 1.0f, TYPE_TREE_CANOPY, 36 + static_cast<int32_t>(Draw(2)), 1.0f, 1.0f, 28.0f);
            cell.Deco(x, y + 2.0f, TYPE_TREE_CANOPY, 29, 1.0f, 1.0f, 28.0f);
        } else if (OneIn(2)) {
            cell.Deco(x, y + 1.0f, TYPE_TREE_CANOPY, 28, 1.0f, 1.0f, 28.0f);
        }
    } else {
        if (Entity* block = cell.Put(TYPE_FLOOR_86)) block->keepPlain = 1;
        if (room.jungle) {
            if (OneIn(3) && level.IsBlockedAt(x, y + 3.0f)) {
                cell.Deco(x, y + 1.0f, TYPE_SHOP_DECOR, 16, 1.0f, 1.0f, 29.0f);
                cell.Deco(x, y + 2.0f, TYPE_SHOP_DECOR, 16, 1.0f, 1.0f, 29.0f);
            } else {
                cell.Deco(x, y + 1.0f, TYPE_BG_94, 44);
                cell.Deco(x, y + 2.0f, TYPE_BG_94, 44);
            }
            if (OneIn(3)) cell.Deco(x, y + 2.0f, TYPE_SHOP_DECOR, 26 + static_cast<int32_t>(Draw(3)));
        } else {
            cell.Deco(x, y + 1.0f, TYPE_TREE_CANOPY, 44);
            cell.Deco(x, y + 2.0f, TYPE_TREE_CANOPY, 44);
        }
    }
}

using CodeBuild = void (*)(const Cell&);

struct CodeBuilder {
    char code;
    CodeBuild build;
};

// What each template code builds, in the cell it stands in.
constexpr CodeBuilder kCodeBuilders[] = {
    {'1', BuildTerrainBlock},
    {'2', BuildChanceBlock},
    {'q', BuildPlainBlock},
    {'4', AddAtCell<TYPE_PUSH_BLOCK>},
    {'f', AddAtCell<TYPE_FALLING_BLOCK>},
    {'~', AddAtCell<TYPE_SPRING>},
    {',', BuildStoneOrBlock},
    {'v', BuildStoneOrLiquid},
    {'r', BuildRoughBlock},
    {'t', BuildTempleBlock},
    {'d', BuildFleshOrJungleBlock},
    {'i', BuildShrineOrIce},
    {'.', BuildShopBlock},
    {'B', PutInCell<TYPE_FLOOR_40>},
    {'G', PutInCell<TYPE_LADDER_PLAIN>},
    {'P', PutInCell<TYPE_LADDER_TOP>},
    {'H', PutInCell<TYPE_LADDER_TOP>},
    {'L', BuildLadder},
    {'Q', BuildQueenOrLongLadder},
    {'w', BuildLiquid},
    {'J', BuildJaws},
    {'s', BuildSpikes},
    {'7', BuildChanceSpikes},
    {'n', BuildSnakeOrBlock},
    {'N', BuildSnake},
    {'u', BuildVampire},
    {':', BuildAreaMonster},
    {'U', BuildKnightOrVlad},
    {'X', BuildBigMonster},
    {'Y', BuildBoss},
    {'K', BuildShopkeeper},
    {'D', BuildGateOrDamsel},
    {'%', BuildPrizeDispenser},
    {'$', BuildPickup},
    {'E', BuildTreasure},
    {'R', BuildGem},
    {'y', BuildSealedGem},
    {'M', BuildSealedTool},
    {'o', BuildItem112},
    {'a', BuildAnkh},
    {'I', BuildIdolOrTikiTrap},
    {'#', BuildKegOrBook},
    {'C', BuildCeilingTrapOrCrate},
    {'g', BuildCoffin},
    {'S', BuildShopStock},
    {'k', BuildShopSign},
    {'l', BuildLamp},
    {'b', BuildShopFloor},
    {'W', BuildWantedPoster},
    {'|', BuildWalledKeeper},
    {'&', BuildLiquidStream},
    {'*', BuildLaserOrSpikeBall},
    {'z', BuildAreaPiece},
    {'Z', BuildBackdropFloor},
    {'e', BuildCrateOrFloor},
    {'h', BuildAltarOrGrave},
    {'x', BuildTorchOrAltar},
    {'A', BuildFloorPair},
    {'c', BuildCrysknifeOrShrine},
    {'T', BuildIceDoorOrTree},
    {'m', BuildFixedBlock},
    {'O', BuildIceChamber},
    {';', BuildForcefieldOrDamsel},
    {'+', BuildMetalBlockOrPanel},
    {'-', BuildPlatformOrHellVine},
    {'=', BuildPillar},
    {'9', BuildDoor},
    {'!', BuildTutorialSign},
};

// The list above turned into a direct lookup at compile time. A code listed twice would silently
// keep its last builder, and a code of 128 or more would not compile. Codes without an entry stay
// null.
constexpr std::array<CodeBuild, 128> kBuildByCode = [] {
    std::array<CodeBuild, 128> byCode{};
    for (const CodeBuilder& builder : kCodeBuilders)
        byCode[static_cast<unsigned char>(builder.code)] = builder.build;
    return byCode;
}();

// A code the interpreter does not know does nothing.
void BuildCode(const Cell& cell, char code) {
    // Where char is signed, a code above 127 would be a negative index; as an unsigned value it
    // fails the size test instead.
    const auto index = static_cast<unsigned char>(code);
    if (index < kBuildByCode.size() && kBuildByCode[index]) kBuildByCode[index](cell);
}

}  // namespace

// Creates an entity standing on the floor of the cell whose centre is given, and turns monsters
// away from a wall. It returns null when there is no game, when the strict form finds something
// too near, or when creation fails, so callers must test the result.
Entity* Level::SpawnAtWithOverlap(float x, float y, int32_t type, bool allowOverlap) {
    if (!gGame) return nullptr;
    if (!allowOverlap && gGame->entityList && gGame->entityList->AnyOverlap(x, y, kSpawnClearance))
        return nullptr;
    Entity* e = gGame->CreateEntity(x, y, type, true);
    if (!e) return nullptr;
    // Lowers the entity until its hitbox touches the cell's bottom edge, half a tile below the
    // centre. With a hitboxDown of 0.4 it moves down 0.1, and its feet are then at y - 0.5.
    e->y -= 0.5f - e->hitboxDown;
    // With a wall on exactly one side the monster faces the open side. With walls on both or
    // neither the direction is drawn, so the terrain decides whether a random number is used up.
    // During a room's build the cell to the right often does not exist yet and counts as open.
    if (e->kind == KIND_MONSTER) {
        const bool wallLeft = IsSolidAt(x - 0.6f, y, true);
        const bool wallRight = IsSolidAt(x + 0.6f, y, true);
        if (wallLeft && !wallRight)
            e->facingLeft = 0;
        else if (wallRight && !wallLeft)
            e->facingLeft = 1;
        else
            e->facingLeft = (NextRandom() & 1u) == 0 ? 1 : 0;
    }
    return e;
}

Entity* Level::SpawnAt(float x, float y, int32_t type) {
    return SpawnAtWithOverlap(x, y, type, false);
}

Entity* Level::SpawnAtTile(int32_t type, int column, int row) {
    return SpawnAtWithOverlap(CellX(column), CellY(row), type, false);
}

Entity* Level::SpawnAtTileWithOverlap(bool allowOverlap, int32_t type, int column, int row) {
    return SpawnAtWithOverlap(CellX(column), CellY(row), type, allowOverlap);
}

// Works in two passes: first the trunk is raised cell by cell, then the finished trunk is walked
// from the bottom up to add leaves and branches. The top must be known before dressing, because it
// has its own frame and leaves. The cell index is counted row by row; x and y are used for the two
// root pieces below the base.
void Level::GrowTree(int cell, float x, float y) {
    if (cell < 0 || cell >= kGridCells || !gGame) return;
    const int column = cell % kGridColumns;
    const int baseRow = cell / kGridColumns;
    const bool jungle = levelctx::InJungle();
    const bool plainLeaves = G().restlessDead || G().hauntedCastle;
    if (Entity* base = PutTile(*this, column, baseRow, TYPE_TREE_TRUNK)) base->SetFrame(56);
    // Both root pieces or neither.
    if (decorationCount + 2 <= kMaxDecorations) {
        for (int j = 1; j <= 2; ++j) {
            Entity* root = AddDecoration(*this, x, y - j, TYPE_TREE_CANOPY, -1, 1.0f, 1.0f);
            if (!root) continue;
            if (!jungle) SetTexture(*root, kPlainTreeTexture);
            root->SetFrame(j == 1 ? 28 : 36);
        }
    }
    int top = baseRow;
    // Adds up to four trunk cells above the base. Each needs a free cell, and the three cells
    // above it must be free too, which keeps room for the crown. If Draw(n) stays below n, the
    // first three tries cannot stop by chance and the fourth does so one time in four.
    for (int n = 1; n <= 4; ++n) {
        const int row = top - 1;
        if (Draw(n) > 2) break;
        if (!InGrid(column, row) || TileAt(*this, column, row)) break;
        if (TileAt(*this, column - 1, row - 1) || TileAt(*this, column, row - 1) ||
            TileAt(*this, column + 1, row - 1))
            break;
        PutTile(*this, column, row, TYPE_TREE_TRUNK);
        top = row;
    }
    // Remember whether the row below got a branch on each side, so that two branches are not
    // stacked directly above one another.
    bool rightBelow = false, leftBelow = false;
    // The base itself is left out. If nothing grew, top equals baseRow and the loop does not run,
    // leaving a bare stump.
    for (int row = baseRow - 1; row >= top; --row) {
        EntityFloor* trunk = Floor(TileAt(*this, column, row));
        if (!trunk || trunk->type != TYPE_TREE_TRUNK) continue;
        const bool isTop = row == top;
        if (isTop) {
            trunk->SetFrame(24);
            if (!plainLeaves) trunk->AttachDecoration(36, trunk->x, trunk->y + 0.45f, TYPE_TREE_LEAF);
        } else if (OneIn(6)) {
            trunk->AttachDecoration(plainLeaves ? 28 : 26, trunk->x, trunk->y, TYPE_TREE_LEAF);
        }
        bool right = false, left = false;
        for (int side = 0; side < 2; ++side) {
            const int dc = side == 0 ? 1 : -1;
            bool& made = side == 0 ? right : left;
            const bool previous = side == 0 ? rightBelow : leftBelow;
            // The number is drawn before the cell is tested, so a blocked side uses up a draw as
            // well.
            if (!(Draw(5) < 3)) continue;
            if (TileAt(*this, column + dc, row) || previous) continue;
            Entity* branch = PutTile(*this, column + dc, row, TYPE_TREE_BRANCH);
            if (!branch) continue;
            branch->facingLeft = side == 1 ? 1 : 0;
            // The crown's branches in a leafy tree use frame 35; the others pick one of 34, 42, 50
            // and 58, the same column in four rows of the sheet.
            const int32_t leaf =
                (isTop && !plainLeaves) ? 35 : 34 + 8 * static_cast<int32_t>(NextRandom() & 3u);
            if (EntityFloor* b = Floor(branch))
                b->AttachDecoration(leaf, branch->x, branch->y, TYPE_TREE_LEAF);
            // One branch changes the trunk's frame to 40 and two change it to 32, at the crown as
            // well, where this replaces the 24 set above.
            trunk->SetFrame(40);
            made = true;
        }
        if (right && left) trunk->SetFrame(32);
        rightBelow = right;
        leftBelow = left;
    }
}

// Scans the template from the top row down and left to right, and lets each code's builder act in
// its cell. Builders depend on this order: tiles above and to the left are finished, while those
// to the right and below can be claimed in advance.
void Level::FillRoomFromCodes(int32_t doorFlag, int x0, int y0, int roomIndex, char* codes) {
    (void)doorFlag;  // the selector's business only
    if (!gGame || !codes) return;
    const Game& g = G();
    RoomContext room{*this,
                     codes,
                     x0,
                     y0,
                     roomKinds[std::clamp(roomIndex, 0, kRoomCount - 1)],
                     g.levelNumber,
                     g.subState == SUB_TO_TUTORIAL,
                     g.wormLevel != 0,
                     g.blackMarket != 0,
                     g.hauntedCastle != 0,
                     g.yetiCave != 0,
                     g.mothership != 0,
                     levelctx::CityOfGold(),
                     g.restlessDead != 0,
                     levelctx::InMines(),
                     levelctx::InJungle(),
                     levelctx::InIceCaves(),
                     levelctx::InTemple(),
                     levelctx::InHell()};
    // A tutorial room counts as tutorial by its kind too, even when the game's substate says
    // otherwise.
    room.tutorial = room.tutorial || IsTutorialRoom(room.kind);
    for (int r = 0; r < kRoomHeight; ++r) {
        for (int c = 0; c < kRoomWidth; ++c) {
            char& code = codes[r * kRoomWidth + c];
            const int gc = x0 + c, gr = y0 + r;
            // A coin flip between terrain and liquid, written back so that the builders of later
            // cells see the choice. It comes before the tests below, so the draw is made even for
            // a cell that is off the grid or taken.
            if (code == '3') code = (NextRandom() & 1u) == 1 ? '1' : 'w';
            // A room reaching off the grid builds nothing there.
            if (!InGrid(gc, gr)) continue;
            // A cell that already holds a tile is left alone. This is what lets a builder covering
            // several cells overrule the template to its right and below.
            if (tiles[CellOf(gc, gr)] || code == '0' || code == '?' || code == '\0') continue;
            Cell cell{room, c, r, gc, gr, CellX(gc), CellY(gr)};
            BuildCode(cell, code);
        }
    }
}

void Level::FillRoom(int32_t doorFlag, int x0, int y0, int roomIndex) {
    char codes[kRoomCodes + 1];
    // Starts as an empty room, so any code the selector leaves unset builds nothing. The extra
    // last byte ends the text for code that treats it as a string.
    std::memset(codes, '0', kRoomCodes);
    codes[kRoomCodes] = '\0';
    SelectRoomTemplate(roomIndex, doorFlag, codes);
    FillRoomFromCodes(doorFlag, x0, y0, roomIndex, codes);
}
