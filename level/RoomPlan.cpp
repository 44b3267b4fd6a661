// The room plan of a generated level: the entrance room, the random path from
// the top row of rooms to the bottom row, the fixed plans of the special
// levels and the special rooms announced by a level feeling; then the side
// room that becomes a shop or a coffin room.
#include <span>

#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "interface/UserInterface.h"
#include "level/EntityBackground.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

// A walk or a redraw that "keeps drawing until one fits" gives up after this
// many draws and takes the deterministic fallback instead.
constexpr int kDrawLimit = 1000;

constexpr int32_t kCastleBackdropTexture = 209;
constexpr int32_t kJulyBackdropTexture = 257;

int RoomIndex(int column, int row) {
    return row * kRoomPlanColumns + column;
}

// A tiled backdrop panel of the room-backdrop type in the decoration list.
void AddBackdropPanel(Level& level, float x, float y, float width, float height, int32_t texture) {
    Entity* panel = AddDecoration(level, x, y, TYPE_ROOM_BACKDROP, -1, width, height);
    if (!panel) return;
    if (texture >= 0 && gGame->textureManager) panel->texture = gGame->textureManager->FindById(texture);
    if (auto* background = dynamic_cast<EntityBackground*>(panel)) background->SetTextureMode(1);
}

// The coffin character of a special room or level, and its skin.
void ChooseCoffin(Level& level) {
    if (!gGame->textureManager) return;
    if (gGame->textureManager->coffinCharacter == -1) level.ChooseCoffinCharacter();
    if (gGame->textureManager->coffinCharacter != -1)
        gGame->textureManager->LoadLevelTextures(std::span<const int>(), false, gGame->levelNumber);
}

int32_t CoffinCharacter() {
    return gGame->textureManager ? gGame->textureManager->coffinCharacter : -1;
}

// A column or a row of the plan's first four by the low two bits of one draw.
int Pick4() {
    return static_cast<int>(NextRandom() & 3u);
}
// The first or the last column by the low bit of one draw.
int PickOuterColumn() {
    return static_cast<int>(NextRandom() & 1u) * 3;
}

// The plan being drawn, by room column and row, with the tests its phases share.
struct RoomPlanner {
    Level& level;
    Game& g;
    int32_t n;  // the level number

    int32_t& Room(int column, int row) { return level.roomKinds[RoomIndex(column, row)]; }
    void SetRow(int row, int32_t a, int32_t b, int32_t c, int32_t d) {
        Room(0, row) = a, Room(1, row) = b, Room(2, row) = c, Room(3, row) = d;
    }
    bool IsDoorRoom(int column, int row) const {
        return (column == level.startRoomColumn && row == level.startRoomRow) ||
               (column == level.exitRoomColumn && row == level.exitRoomRow);
    }
    // A column drawn until it differs from the entrance's.
    template <typename DrawColumn>
    int ColumnAwayFromEntrance(DrawColumn drawColumn) const {
        for (int tries = 0; tries < kDrawLimit; ++tries) {
            const int c = drawColumn();
            if (c != level.startRoomColumn) return c;
        }
        return level.startRoomColumn == 0 ? 3 : 0;
    }
    // A column of the four rows: its top, two middles and its bottom.
    void FillColumn(int column, int32_t top, int32_t middle, int32_t bottom) {
        Room(column, 0) = top, Room(column, 1) = middle, Room(column, 2) = middle, Room(column, 3) = bottom;
    }
    void SetDoors(int startColumn, int startRow, int exitColumn, int exitRow) {
        level.startRoomColumn = startColumn, level.startRoomRow = startRow;
        level.exitRoomColumn = exitColumn, level.exitRoomRow = exitRow;
    }

    bool PlanFixedLevel();
    void PlanMarket();
    void PlanCastle();
    void PlanYamaArena();
    // What the column specials placed, which later specials give way to.
    struct Specials {
        bool snakePit = false;
        bool july = false;
    };
    Specials PlaceColumnSpecials();
    void PlaceSnakePit();
    void PlaceJulyRooms();
    void PlanWormPath();
    void WalkPath();
    void PlanCityOfGold();
    void PlaceSpiderLair();
    void PlaceJungleRooms();
    void PlaceLake();
    void PlaceHive();
    void PlaceHiveAt(int c);
    void DrawHivePartner(int c, int& partnerColumn, int& partnerRow);
    void PlaceIceRooms(bool julyPlaced);
    bool PlaceIceChamber();
    void PlaceYetiRoom();
    void PlaceAlienShip();
    void PlaceIcePool();
    void PlaceDeadPlayerCoffin();
    void PlaceVault();
};

// The plans that are laid out whole: the Olmec level, the tutorial, the black
// market, the haunted castle and King Yama's level. True when one was taken.
bool RoomPlanner::PlanFixedLevel() {
    if (n == 16) return true;
    if (g.subState == SUB_TO_TUTORIAL) {
        for (int i = 0; i < 16; ++i) level.roomKinds[i] = ROOM_TUTORIAL_FIRST + i;
        return true;
    }
    if (g.blackMarket) {
        PlanMarket();
        return true;
    }
    if (g.hauntedCastle) {
        PlanCastle();
        return true;
    }
    if (n == 20) {
        PlanYamaArena();
        return true;
    }
    return false;
}

void RoomPlanner::PlanMarket() {
    SetDoors(0, 0, 3, 3);
    SetRow(0, ROOM_PATH_DROP, ROOM_SHOP_RIGHT, ROOM_SHOP_RIGHT, ROOM_PATH_DROP);
    SetRow(1, ROOM_PATH_DROP, ROOM_SHOP_RIGHT, ROOM_SHOP_RIGHT, ROOM_PATH_DROP);
    SetRow(2, ROOM_PATH_DROP, ROOM_SHOP_RIGHT, ROOM_SHOP_LEFT, ROOM_SHOP_RIGHT);
    SetRow(3, ROOM_PATH_LANDING, ROOM_PATH, ROOM_PATH, ROOM_PATH_LANDING);
    ShowFeeling("IDS_LEVELFEELING_MARKET");
}

void RoomPlanner::PlanCastle() {
    SetDoors(3, 0, 0, 3);
    SetRow(0, ROOM_CASTLE_TOP, ROOM_CASTLE_TOP, ROOM_CASTLE_TOWER, ROOM_PATH_DROP);
    SetRow(1, ROOM_CASTLE_HALL, ROOM_CASTLE_HALL, ROOM_CASTLE_STAIR, ROOM_PATH_DROP);
    SetRow(2, ROOM_CASTLE_HALL, ROOM_CASTLE_HALL, ROOM_CASTLE_STAIR, ROOM_PATH_DROP);
    SetRow(3, ROOM_CASTLE_BASE, ROOM_CASTLE_BASE, ROOM_CASTLE_KEEP, ROOM_CASTLE_MOAT);
    // One room of row 1 and one of row 2 take their other form; under row 2's
    // the base (or the keep) takes its other form too.
    const int upper = static_cast<int>(Draw(3));
    if (upper == 2)
        Room(2, 1) = ROOM_CASTLE_STAIR_ALT;
    else
        Room(upper, 1) = ROOM_CASTLE_HALL_ALT;
    const int lower = static_cast<int>(Draw(3));
    if (lower == 2) {
        Room(2, 2) = ROOM_CASTLE_STAIR_ALT;
        Room(2, 3) = ROOM_CASTLE_KEEP_ALT;
    } else {
        Room(lower, 2) = ROOM_CASTLE_HALL_ALT;
        Room(lower, 3) = ROOM_CASTLE_BASE_ALT;
    }
    AddBackdropPanel(level, 17.5f, 80.0f, 30.0f, 32.0f, kCastleBackdropTexture);
    Room(0, 0) = ROOM_COFFIN_PATH;
    ShowFeeling("IDS_LEVELFEELING_CASTLE");
    SpawnAmbientMist(true);
}

void RoomPlanner::PlanYamaArena() {
    SetDoors(1, 3, 1, 1);
    SetRow(0, ROOM_YAMA_TOP_LEFT, ROOM_YAMA_TOP_MIDLEFT, ROOM_YAMA_TOP_MIDRIGHT, ROOM_YAMA_TOP_RIGHT);
    SetRow(1, ROOM_YAMA_SIDE_LEFT, ROOM_YAMA_UPPER_MIDLEFT, ROOM_YAMA_UPPER_MIDRIGHT, ROOM_YAMA_SIDE_RIGHT);
    SetRow(2, ROOM_YAMA_SIDE_LEFT, ROOM_YAMA_LOWER_MIDLEFT, ROOM_YAMA_LOWER_MIDRIGHT, ROOM_YAMA_SIDE_RIGHT);
    SetRow(3, ROOM_YAMA_BOTTOM_LEFT, ROOM_YAMA_BOTTOM_MIDLEFT, ROOM_YAMA_BOTTOM_MIDRIGHT,
           ROOM_YAMA_BOTTOM_RIGHT);
    level.layoutVariant = static_cast<int32_t>(NextRandom() & 1u) + 1;
}

// The specials that take a whole column (or its top) before the path is
// walked: the snake pit, the mothership's top room, the July rooms, the
// sacrificial pit and Vlad's tower.
RoomPlanner::Specials RoomPlanner::PlaceColumnSpecials() {
    Specials placed;
    if (n >= 2 && n <= 4 && OneIn(10)) {
        PlaceSnakePit();
        placed.snakePit = true;
    }
    if (g.mothership) {
        const int c = level.startRoomColumn != 0 ? 0 : ColumnAwayFromEntrance(Pick4);
        Room(c, 0) = ROOM_MOTHERSHIP_TOP;
    } else if (n == 12 && !g.wormLevel && !g.julyRoomsPlaced) {
        PlaceJulyRooms();
        placed.july = true;
    }
    if (levelctx::InTemple() && !levelctx::CityOfGold() && OneIn(10)) {
        FillColumn(ColumnAwayFromEntrance(Pick4), ROOM_SACPIT_TOP, ROOM_SACPIT_MIDDLE, ROOM_SACPIT_BOTTOM);
        g.sacrificialPitPlaced = 1;
        g.damselShopPlaced = 1;
        ShowFeeling("IDS_LEVELFEELING_SACPIT");
    }
    if (n == 17) {
        const int c = ColumnAwayFromEntrance(PickOuterColumn);
        FillColumn(c, ROOM_VLAD_TOP, ROOM_VLAD_MIDDLE, ROOM_VLAD_BOTTOM);
        AddBackdropPanel(level, 10.0f * c + 7.5f, 80.5f, 8.0f, 32.0f, kCastleBackdropTexture);
        ShowFeeling("IDS_LEVELFEELING_VLAD");
    }
    return placed;
}

// The snake pit ends a row higher in the exit's column, whose bottom room the
// path ends in.
void RoomPlanner::PlaceSnakePit() {
    const int c = ColumnAwayFromEntrance(Pick4);
    Room(c, 0) = ROOM_SNAKEPIT_TOP;
    Room(c, 1) = ROOM_SNAKEPIT_MIDDLE;
    if (c == level.exitRoomColumn) {
        Room(c, 2) = ROOM_SNAKEPIT_BOTTOM;
    } else {
        Room(c, 2) = ROOM_SNAKEPIT_MIDDLE;
        Room(c, 3) = ROOM_SNAKEPIT_BOTTOM;
    }
    ShowFeeling("IDS_LEVELFEELING_SNAKEPIT");
}

void RoomPlanner::PlaceJulyRooms() {
    const int c = ColumnAwayFromEntrance(PickOuterColumn);
    Room(c, 0) = ROOM_JULY_TOP;
    Room(c, 1) = ROOM_JULY_BOTTOM;
    AddBackdropPanel(level, 10.0f * c + 8.5f, 95.0f, 8.0f, 16.0f, kJulyBackdropTexture);
    ShowFeeling("IDS_LEVELFEELING_JULY");
    g.julyRoomsPlaced = 1;
}

// The worm's gut: two columns of twelve rows, every row dropping on one side,
// a coffin, the pool rows and two flesh rooms.
void RoomPlanner::PlanWormPath() {
    SetDoors(static_cast<int>(NextRandom() & 1u), 0, 0, kWormPlanRows - 1);
    for (int32_t& kind : level.roomKinds) kind = ROOM_PATH_DROP;
    if ((NextRandom() & 1u) == 0)
        Room(0, 0) = ROOM_PATH_DROP, Room(1, 0) = ROOM_PATH;
    else
        Room(0, 0) = ROOM_PATH, Room(1, 0) = ROOM_PATH_DROP;
    for (int r = 1; r < kWormPlanRows; ++r) {
        if ((NextRandom() & 1u) == 0) {
            Room(0, r) = ROOM_PATH_DROP;
            Room(1, r) = Room(1, r - 1) == ROOM_PATH_DROP ? ROOM_PATH_LANDING : ROOM_PATH;
        } else {
            Room(1, r) = ROOM_PATH_DROP;
            Room(0, r) = Room(0, r - 1) == ROOM_PATH_DROP ? ROOM_PATH_LANDING : ROOM_PATH;
        }
    }
    if (CoffinCharacter() == 5) {
        const int c = static_cast<int>(NextRandom() & 1u);
        const int32_t kind = Room(c, 10);
        if (kind == ROOM_PATH || Room(c, 11) == ROOM_SIDE)
            Room(c, 10) = ROOM_COFFIN_PATH;
        else
            Room(c, 10) = kind == ROOM_PATH_DROP ? ROOM_COFFIN_DROP : ROOM_COFFIN_LANDING;
    }
    Room(0, 5) = ROOM_WORM_POOL_LEFT;
    Room(1, 5) = ROOM_WORM_POOL_RIGHT;
    // Both picks come from the same list, so they may land on one room.
    int choices[kRoomCount];
    int count = 0;
    for (int i = 4; i < kRoomCount; ++i)
        if (level.roomKinds[i] == ROOM_PATH_DROP) choices[count++] = i;
    for (int pick = 0; pick < 2 && count > 0; ++pick) level.roomKinds[choices[Draw(count)]] = ROOM_WORM_FLESH;
}

// The random walk from the entrance down to the bottom row: each draw steps
// left, right or down; the exit room is where it ends.
void RoomPlanner::WalkPath() {
    int c = level.startRoomColumn;
    int r = 0;
    for (int steps = 0;; ++steps) {
        int e;
        if (c == 0)
            e = static_cast<int>(Draw(3)) + 3;
        else if (c == 3)
            e = static_cast<int>(Draw(3)) + 5;
        else
            e = static_cast<int>(Draw(5)) + 1;
        // A walk boxed in on both sides drops once the draws run out.
        if (steps >= kDrawLimit) e = 5;
        if (e == 3 || e == 4) {
            if (c < 3 && Room(c + 1, r) == ROOM_SIDE) ++c;
        } else if (e != 5) {
            if (c > 0 && Room(c - 1, r) == ROOM_SIDE) --c;
        }
        if (e == 5) {
            if (r + 1 >= kPlanRows) break;
            Room(c, r) = ROOM_PATH_DROP;
            ++r;
            Room(c, r) = ROOM_PATH_LANDING;
            steps = 0;
        } else if (Room(c, r) == ROOM_SIDE) {
            Room(c, r) = ROOM_PATH;
        }
    }
    level.exitRoomColumn = c;
    level.exitRoomRow = kPlanRows - 1;
    Room(c, level.exitRoomRow) = ROOM_PATH;
}

// The city of gold keeps the walk's top rows and lays its lower rows round
// the cog rooms. A coffin drops from a top corner, never from the entrance's:
// the entrance room keeps its own template, whose floor has no drop.
void RoomPlanner::PlanCityOfGold() {
    Room(0, 1) = ROOM_PATH_DROP;
    Room(3, 1) = ROOM_PATH_DROP;
    if (CoffinCharacter() == 19) {
        int corner = OneIn(2) ? 3 : 0;
        if (IsDoorRoom(corner, 0)) corner = 3 - corner;
        Room(corner, 0) = ROOM_COFFIN_DROP;
    }
    SetRow(2, ROOM_PATH_DROP, ROOM_COG_LEFT, ROOM_COG_RIGHT, ROOM_PATH_DROP);
    SetRow(3, ROOM_PATH_LANDING, ROOM_PATH, ROOM_PATH, ROOM_PATH_LANDING);
    ShowFeeling("IDS_LEVELFEELING_COG");
}

void RoomPlanner::PlaceSpiderLair() {
    g.spiderLair = 1;
    ChooseCoffin(level);
    int c = 0, r = 0;
    bool found = false;
    for (int tries = 0; tries < kDrawLimit && !found; ++tries) {
        c = static_cast<int>(Draw(3));
        r = static_cast<int>(Draw(3));
        // The lair's rooms are closed at the top: never where the path
        // comes in from the room above (a landing, or a drop that is one).
        const auto enteredFromAbove = [&](int cc) {
            return Room(cc, r) == ROOM_PATH_LANDING || (r > 0 && Room(cc, r - 1) == ROOM_PATH_DROP);
        };
        found =
            !(r == level.startRoomRow && (c == level.startRoomColumn || c + 1 == level.startRoomColumn)) &&
            !enteredFromAbove(c) && !enteredFromAbove(c + 1);
    }
    if (!found) r = 1, c = 0;  // row 1 never holds the entrance of a mines level
    Room(c, r) = Room(c, r) == ROOM_PATH_DROP ? ROOM_SPIDER_DROP_LEFT : ROOM_SPIDER_LEFT;
    Room(c + 1, r) = Room(c + 1, r) == ROOM_PATH_DROP ? ROOM_SPIDER_DROP_RIGHT : ROOM_SPIDER_RIGHT;
    ShowFeeling("IDS_LEVELFEELING_SPIDER");
}

// The cemetery of the restless dead, the lake, the hive and the jungle hut.
void RoomPlanner::PlaceJungleRooms() {
    if (g.restlessDead) {
        int choices[16];
        int count = 0;
        for (int i = 0; i < 16; ++i)
            if (level.roomKinds[i] == ROOM_SIDE) choices[count++] = i;
        if (count > 0) level.roomKinds[choices[Draw(count)]] = ROOM_CEMETARY_SIDE;
    }
    if (OneIn(14) || g.lakeLevel) PlaceLake();
    if (OneIn(10)) PlaceHive();
    if (!g.darkLevel && !g.restlessDead && !g.lakeLevel && (NextRandom() & 15u) == 0) {
        g.jungleHutVariant = 1;
        ChooseCoffin(level);
        if (CoffinCharacter() == 16)
            for (int c = 0; c < 4; ++c)
                if (Room(c, 1) == ROOM_PATH_DROP) {
                    Room(c, 1) = ROOM_COFFIN_DROP;
                    break;
                }
    }
}

// The lake: its surface over the bottom row and its deep row under it, with
// the jaws in a column away from the exit's.
void RoomPlanner::PlaceLake() {
    SetRow(3, ROOM_LAKE_SURFACE, ROOM_LAKE_SURFACE, ROOM_LAKE_SURFACE, ROOM_LAKE_SURFACE);
    SetRow(4, ROOM_LAKE_DEEP, ROOM_LAKE_DEEP, ROOM_LAKE_DEEP, ROOM_LAKE_DEEP);
    int c = level.exitRoomColumn;
    for (int tries = 0; tries < kDrawLimit && c == level.exitRoomColumn; ++tries) c = Pick4();
    if (c == level.exitRoomColumn) c = (level.exitRoomColumn + 1) % kRoomPlanColumns;
    Room(c, 4) = ROOM_LAKE_JAWS;
    ShowFeeling("IDS_LEVELFEELING_LAKE");
    g.lakeLevel = 1;
    ChooseCoffin(level);
}

// The hive takes a side room of row 2, from a drawn column on.
void RoomPlanner::PlaceHive() {
    int c = Pick4();
    for (int step = 0; step < 4; ++step) {
        if (Room(c, 2) == ROOM_SIDE && !(c == level.startRoomColumn && level.startRoomRow == 2)) {
            PlaceHiveAt(c);
            return;
        }
        c = (c + 1) % 4;
    }
}

// The hive in column c of row 2 and its other half, a room beside, above or
// below it by one draw, and the backdrop panel over both.
void RoomPlanner::PlaceHiveAt(int c) {
    Room(c, 2) = ROOM_HIVE;
    int partnerColumn = c, partnerRow = 2;
    DrawHivePartner(c, partnerColumn, partnerRow);
    // The hive's walls are closed but for its roof, its floor and
    // the side of a hive's top: a room the path walks through or
    // leaves by a side cannot become its other half.
    const int32_t partnerKind = Room(partnerColumn, partnerRow);
    const bool walkedThrough = partnerKind == ROOM_PATH || partnerKind == ROOM_PATH_LANDING;
    const bool refused =
        IsDoorRoom(partnerColumn, partnerRow) || (g.lakeLevel && partnerRow == 3) || walkedThrough;
    float x = 7.5f + 10.0f * c, y = 95.5f - 16.0f;
    float width = 10.0f, height = 8.0f;
    if (refused) {
        Room(c, 2) = ROOM_HIVE;
    } else {
        const int32_t hive = Room(c, 2);
        int32_t& partner = Room(partnerColumn, partnerRow);
        if (partner == ROOM_PATH_DROP || hive == ROOM_HIVE_BOTTOM)
            partner = ROOM_HIVE_TOP;
        else if (partner == ROOM_PATH_LANDING || hive == ROOM_HIVE_TOP)
            partner = ROOM_HIVE_BOTTOM;
        else
            partner = ROOM_HIVE;
        x = 0.5f * (x + 7.5f + 10.0f * partnerColumn);
        y = 0.5f * (y + 95.5f - 8.0f * partnerRow);
        width = partnerColumn != c ? 20.0f : 10.0f;
        height = partnerRow != 2 ? 16.0f : 8.0f;
    }
    AddBackdropPanel(level, x, y, width, height, -1);
}

// The side the hive's other half lies on, from a drawn side on: left, right,
// above (the hive becomes a hive's bottom) or below (a hive's top).
void RoomPlanner::DrawHivePartner(int c, int& partnerColumn, int& partnerRow) {
    const int d0 = Pick4();
    for (int t = 0; t < 4; ++t) {
        const int d = (d0 + t) & 3;
        if (d == 0 && c > 0) {
            partnerColumn = c - 1;
            return;
        }
        if (d == 1 && c < 3) {
            partnerColumn = c + 1;
            return;
        }
        if (d == 2) {
            Room(c, 2) = ROOM_HIVE_BOTTOM;
            partnerRow = 1;
            return;
        }
        if (d == 3) {
            Room(c, 2) = ROOM_HIVE_TOP;
            partnerRow = 3;
            return;
        }
    }
}

// The ice chamber or the yeti's rooms, the alien ship and an ice pool.
void RoomPlanner::PlaceIceRooms(bool julyPlaced) {
    bool iceChamber = false;
    const bool ice = levelctx::InIceCaves() && !g.wormLevel;
    if (ice && !g.mothership && !julyPlaced) {
        const bool chamber = !g.kind15RoomUsed && (n == 12 || ((n == 10 || n == 11) && OneIn(12 - n)));
        if (chamber)
            iceChamber = PlaceIceChamber();
        else if (OneIn(10) || g.yetiCave)
            PlaceYetiRoom();
    }
    if (ice && !g.mothership && !g.yetiCave && !julyPlaced && !iceChamber && OneIn(12)) PlaceAlienShip();
    if (ice && (NextRandom() & 15u) == 0) PlaceIcePool();
}

bool RoomPlanner::PlaceIceChamber() {
    int c = Pick4();
    const int r = 1 + static_cast<int>(NextRandom() & 1u);
    // The chamber's walls stand four rows tall over a floor open at
    // its sides: across a room of the path they would close the way,
    // so it takes a side room of its row, the next one along.
    for (int k = 0; k < kRoomPlanColumns && Room(c, r) != ROOM_SIDE; ++k) c = (c + 1) % kRoomPlanColumns;
    if (Room(c, r) != ROOM_SIDE) return false;
    Room(c, r) = ROOM_ICE_CHAMBER;
    g.kind15RoomUsed = 1;
    g.kind15RoomPlaced = 1;
    return true;
}

void RoomPlanner::PlaceYetiRoom() {
    const int c = Pick4();
    const int r = 1 + static_cast<int>(NextRandom() & 1u);
    const int32_t kind = Room(c, r);
    Room(c, r) = kind == ROOM_PATH_DROP      ? ROOM_YETI_DROP
                 : kind == ROOM_PATH_LANDING ? ROOM_YETI_LANDING
                                             : ROOM_YETI;
    g.yetiCave = 1;
    ChooseCoffin(level);
    ShowFeeling("IDS_LEVELFEELING_YETICAVE");
}

// The ship's hull closes every room of its row from its start to the edge; a
// player passes it down its ends and along its open underside. Over the
// path's drop into the exit's row that way goes on over the bottom row's
// rooms, whose floors may be open over the drop off the level, and the exit
// room under the drop is missed: the ship is not laid there.
void RoomPlanner::PlaceAlienShip() {
    const int s = static_cast<int>(Draw(3));
    const int r = 1 + static_cast<int>(NextRandom() & 1u);
    if (r == kPlanRows - 2)
        for (int c = s; c < kRoomPlanColumns; ++c)
            if (Room(c, r) == ROOM_PATH_DROP) return;
    Room(s, r) = ROOM_ASHIP_START;
    for (int c = s + 1; c <= 2; ++c) Room(c, r) = ROOM_ASHIP_MIDDLE;
    Room(3, r) = ROOM_ASHIP_END;
    ShowFeeling("IDS_LEVELFEELING_ASHIP");
}

// The first side room from a drawn room on: two rooms tall when the room under
// it is a side room too.
void RoomPlanner::PlaceIcePool() {
    const int c0 = Pick4();
    const int r0 = Pick4();
    for (int i = RoomIndex(c0, r0); i < RoomIndex(0, kPlanRows); ++i) {
        const int c = i % 4, r = i / 4;
        if (level.roomKinds[i] != ROOM_SIDE || IsDoorRoom(c, r)) continue;
        if (r + 1 < kPlanRows && Room(c, r + 1) == ROOM_SIDE) {
            level.roomKinds[i] = ROOM_ICE_POOL_TOP;
            Room(c, r + 1) = ROOM_ICE_POOL_BOTTOM;
        } else {
            level.roomKinds[i] = ROOM_ICE_POOL;
        }
        return;
    }
}

// A coffin for a player who died in an earlier level and waits to be freed:
// a path room that holds no door becomes its coffin form.
void RoomPlanner::PlaceDeadPlayerCoffin() {
    bool deadPlayerWaits = false;
    if (g.userInterface)
        for (int p = 0; p < kMaxPlayers && !deadPlayerWaits; ++p)
            deadPlayerWaits =
                g.userInterface->charSlots[p].ready && g.playerRecords[p].health <= 0 && !g.players[p];
    if (!deadPlayerWaits) return;
    auto fits = [&](int c, int r) {
        return c >= 0 && c < 4 && r >= 0 && r < kRoomPlanRows && IsPathKind(Room(c, r)) && !IsDoorRoom(c, r);
    };
    int c = -1, r = -1;
    bool found = false;
    if (g.wormLevel) {
        NextRandom();
        NextRandom();
    }
    for (int tries = 0; tries < kDrawLimit && !found; ++tries) {
        if (g.wormLevel) {
            c = static_cast<int>(NextRandom() & 1u);
            r = static_cast<int>(Draw(12));
        } else {
            c = Pick4();
            r = Pick4();
        }
        found = fits(c, r);
    }
    for (int i = 0; i < kRoomCount && !found; ++i)
        if (fits(i % 4, i / 4)) c = i % 4, r = i / 4, found = true;
    if (found) Room(c, r) += ROOM_COFFIN_PATH - ROOM_PATH;
}

// The vault: by the level's place in its area, a side room from a drawn room on.
void RoomPlanner::PlaceVault() {
    if (g.vaultPlaced || n == 1 || n > 15 || g.wormLevel || g.mothership || levelctx::CityOfGold()) return;
    bool vault = false;
    switch (n % 4) {
        case 1:
            vault = (NextRandom() & 3u) == 0;
            break;
        case 2:
            vault = Draw(3) == 0;
            break;
        case 3:
            vault = (NextRandom() & 1u) == 0;
            break;
        default:
            vault = true;
            break;
    }
    if (n == 13 && !vault) vault = (NextRandom() & 1u) == 0;
    if (n == 14 || n == 15) vault = true;
    if (!vault) return;
    const int c0 = Pick4();
    const int r0 = Pick4();
    // A player cannot cross the ice chamber: its open floor drops him
    // into the row under it, along which a vault would wall his way on.
    int underChamber = -1;
    for (int i = 0; i < RoomIndex(0, kPlanRows); ++i)
        if (level.roomKinds[i] == ROOM_ICE_CHAMBER) underChamber = i / kRoomPlanColumns + 1;
    for (int i = RoomIndex(c0, r0); i < RoomIndex(0, kPlanRows); ++i) {
        if (level.roomKinds[i] != ROOM_SIDE || IsDoorRoom(i % 4, i / 4)) continue;
        if (i / kRoomPlanColumns == underChamber) continue;
        level.roomKinds[i] = ROOM_VAULT;
        g.vaultPlaced = 1;
        return;
    }
}

}  // namespace

void Level::PlanRooms() {
    RoomPlanner plan{*this, G(), G().levelNumber};
    plan.SetDoors(Pick4(), 0, 0, 3);
    if (plan.PlanFixedLevel()) return;
    const RoomPlanner::Specials specials = plan.PlaceColumnSpecials();
    if (plan.g.wormLevel) {
        plan.PlanWormPath();
    } else {
        plan.WalkPath();
        if (levelctx::CityOfGold()) {
            plan.PlanCityOfGold();
        } else if (plan.g.mothership) {
            // The mothership is entered at the bottom and left at the top.
            std::swap(startRoomColumn, exitRoomColumn);
            std::swap(startRoomRow, exitRoomRow);
        }
    }
    if (plan.n >= 3 && plan.n <= 4 && !specials.snakePit && OneIn(12)) plan.PlaceSpiderLair();
    if (levelctx::InJungle() && !plan.g.wormLevel) plan.PlaceJungleRooms();
    plan.PlaceIceRooms(specials.july);
    plan.PlaceDeadPlayerCoffin();
    plan.PlaceVault();
}

namespace {

// The side rooms beside the path that may become a shop (or coffin) room, and
// the kind each would take: right-opening when the path is to its right.
void PlaceSideRoom(Level& level, int32_t rightKind, int32_t leftKind) {
    int cells[16];
    int32_t kinds[16];
    int count = 0;
    for (int i = 0; i < 16; ++i) {
        const int c = i % 4, r = i / 4;
        if (level.roomKinds[i] != ROOM_SIDE) continue;
        if ((c == level.startRoomColumn && r == level.startRoomRow) ||
            (c == level.exitRoomColumn && r == level.exitRoomRow))
            continue;
        if (c < 3 && IsPathKind(level.roomKinds[i + 1])) {
            cells[count] = i, kinds[count++] = rightKind;
        } else if (c > 0 && IsPathKind(level.roomKinds[i - 1])) {
            cells[count] = i, kinds[count++] = leftKind;
        }
    }
    if (count == 0) return;
    const int pick = static_cast<int>(Draw(count));
    level.roomKinds[cells[pick]] = kinds[pick];
}

}  // namespace

void Level::PlaceShopRoom() {
    PlaceSideRoom(*this, ROOM_SHOP_RIGHT, ROOM_SHOP_LEFT);
}

void Level::PlaceCoffinRoom() {
    if (G().joinedPlayers > 1) return;
    PlaceSideRoom(*this, ROOM_COFFIN_SIDE_RIGHT, ROOM_COFFIN_SIDE_LEFT);
}
