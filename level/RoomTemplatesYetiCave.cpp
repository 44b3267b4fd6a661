// The yeti cave's room templates and selector (an ice-caves level of ice
// blocks, yetis and their king), borrowing much of the mines and the ice
// caves' shops; its drop rooms 0, 3, 9 and 10 also serve the temple and hell.
// Rooms of row 4 take the mothership's bottom row.
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace {

// The mines' easy "5" set with a ceiling slab for its first piece.
const RoomPiece kYeti5[16] = {
    {{"11111", "00000", "00000"}},
    mines::kEasy5[1],
    mines::kEasy5[2],
    mines::kEasy5[3],
    mines::kEasy5[4],
    mines::kEasy5[5],
    mines::kEasy5[6],
    mines::kEasy5[7],
    mines::kEasy5[8],
    mines::kEasy5[9],
    mines::kEasy5[10],
    mines::kEasy5[11],
    mines::kEasy5[12],
    mines::kEasy5[13],
    mines::kEasy5[14],
    mines::kEasy5[15],
};
const RoomPiece kDoor8[] = {{{"00900", "01110", "11111"}}};

const RoomPieceSet kPieceSets[] = {
    {'5', "", kYeti5},
    {'6', "", mines::kObstacle6},
    {'8', "", kDoor8},
};

const RoomPiece* DrawPiece(char marker, const Game&) {
    switch (marker) {
        case '5':
            return &kYeti5[Draw() & 15];
        case '6':
            return &mines::kObstacle6[Draw() % 10];
        case '8':
            return &kDoor8[0];
        default:
            return nullptr;
    }
}

// clang-format off
const char kDropEntranceA[] =
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kDropEntranceB[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "iiii00iiii";
const char kFireRoom[] =
    "1100000011"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000x00000"
    "0111111110"
    "1111111111";
const char kSide[] =
    "0000000000"
    "11------11"
    "1200000021"
    "1200220021"
    "1200000021"
    "1200220021"
    "11ssssss11"
    "1111111111";
// The yeti's path and landing rooms keep each side open from the fifth row
// down to a floor at most two rows lower, so a neighbour's edge always meets
// them: the last path room's obstacle stands off its right edge column, the
// second landing room's ledges stand above the fifth row and its obstacle on
// its floor, not in it.
const char* const kPaths[3] = {
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0060000000"
    "0000000000"
    "1100000011"
    "1111111111",

    "0000000000"
    "0000000000"
    "00------00"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000:00000"
    "1111111111",

    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000500000"
    "0000000000"
    "0000000000"
    "1111111111",
};
const char* const kLandings[3] = {
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0ss0:00ss0"
    "1111111111",

    "0000000000"
    "0000000000"
    "1100000011"
    "1100000011"
    "0000600000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00------00"
    "0000000000"
    "0000000000"
    "1111111111",
};
const char kYetiClosed[] =
    "iiiiiiiiii"
    "jiiiiiiiij"
    "0jjjjjjjj0"
    "0000000000"
    "0000000000"
    "0000Y00000"
    "00::00::00"
    "iiiiiiiiii";
const char kYetiOpen[] =
    "ii000000ii"
    "jiii00iiij"
    "0jj0000jj0"
    "0000000000"
    "0000000000"
    "0000Y00000"
    "00::00::00"
    "iiiiiiiiii";
// The yeti's room where the path drops through it (made from a drop room):
// the two rooms above with a gap in the floor, or the path would end there.
// The king paces on the left, away from the gap: he turns only at walls, so
// a block on each side of the gap keeps him from walking into it (a player
// hops over it).
const char kYetiDropClosed[] =
    "iiiiiiiiii"
    "jiiiiiiiij"
    "0jjjjjjjj0"
    "0000000000"
    "0000000000"
    "0Y00000000"
    "000i00i::0"
    "iiii00iiii";
const char kYetiDropOpen[] =
    "ii000000ii"
    "jiii00iiij"
    "0jj0000jj0"
    "0000000000"
    "0000000000"
    "0Y00000000"
    "000i00i::0"
    "iiii00iiii";
const char kCoffinPath[] =
    "0000000000"
    "0011111100"
    "0010000100"
    "0000g00000"
    "0011111100"
    "0000000000"
    "0000000000"
    "1111111111";
const char kCoffinSideRight[] =
    "1111111111"
    "1000000001"
    "1000000001"
    "1000g00000"
    "1111111000"
    "1111111000"
    "1111111000"
    "1111111111";
const char kCoffinSideLeft[] =
    "1111111111"
    "1000000001"
    "1000000001"
    "00000g0001"
    "0001111111"
    "0001111111"
    "0001111111"
    "1111111111";
const char kCoffinDropUnderDrop[] =
    "0000000000"
    "0000000000"
    "0011001100"
    "0000g00000"
    "0011111100"
    "0000000000"
    "0000000000"
    "1110000111";
const char kCoffinDrop[] =
    "1111111111"
    "1000000001"
    "1000g00001"
    "1011111101"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111001111";
// Drop rooms 0..3 may stand under a drop and keep their top open.
const char kDrop0[] =
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000";
const char kDrop1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111001111";
const char kDrop2[] =
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011";
const char kDrop3[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "0000000000"
    "1111100011";
const char kDrop9[] =
    "1111111111"
    "1111111111"
    "1000000001"
    "0006000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000011";
const char kDrop10[] =
    "1111111111"
    "0000000000"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2200000022";
// clang-format on

}  // namespace

namespace yeti {
extern const char* const kDrops[4] = {kDrop0, kDrop3, kDrop9, kDrop10};
}  // namespace yeti

namespace {

const char* ChooseTemplate(const RoomContext& room, int32_t doorFlag, Game& game) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    if (room.index >= 16) return mothership::kBottomRow[Draw() & 3];
    if (doorFlag == 1) {
        if (k == ROOM_PATH_DROP) return PickForm(kDropEntranceA, kDropEntranceB);
        return PickForm(mines::kEntrance0, mines::kEntrance1);
    }
    if (doorFlag == 2) {
        static const char* const kUnderDrop[3] = {mines::kExit1, mines::kExit2, mines::kExit3};
        static const char* const kOther[4] = {mines::kExit2, mines::kExit3, mines::kEntrance0,
                                              mines::kEntrance1};
        // The yeti's and the coffin's drop rooms are drops too: an exit under
        // one of them must be open on top, or the drop ends on its roof.
        if (u == ROOM_PATH_DROP || u == ROOM_YETI_DROP || u == ROOM_COFFIN_DROP)
            return kUnderDrop[Draw() % 3];
        return kOther[Draw() & 3];
    }
    switch (k) {
        case ROOM_SIDE:
            if (!game.rareRoomPlaced && Draw() % 14 == 0) {
                game.rareRoomPlaced = 1;
                return kFireRoom;
            }
            return PickForm(mines::kSide1, kSide);
        case ROOM_PATH: {
            const uint32_t v = Draw() % 9;
            return v < 6 ? mines::kPath[v] : kPaths[v - 6];
        }
        case ROOM_PATH_LANDING: {
            const uint32_t v = Draw() % 9;
            switch (v) {
                case 0:
                    return mines::kLanding0;
                case 1:
                    return mines::kLanding1;
                case 2:
                    return market::kLanding2;
                case 3:
                    return mines::kLanding3;
                case 4:
                    return mines::kLanding4;
                case 5:
                    return mines::kLanding5;
                default:
                    return kLandings[v - 6];
            }
        }
        case ROOM_SHOP_RIGHT:
        case ROOM_SHOP_LEFT:
            return PickShopTemplate(ice::kShops, room);
        case ROOM_YETI:
        case ROOM_YETI_LANDING:
            return u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP ? kYetiOpen : kYetiClosed;
        case ROOM_YETI_DROP:
            return u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP ? kYetiDropOpen : kYetiDropClosed;
        case ROOM_COFFIN_PATH:
        case ROOM_COFFIN_LANDING:
            return kCoffinPath;
        case ROOM_COFFIN_SIDE_RIGHT:
            return kCoffinSideRight;
        case ROOM_COFFIN_SIDE_LEFT:
            return kCoffinSideLeft;
        case ROOM_COFFIN_DROP:
            return u == ROOM_PATH_DROP || u == ROOM_YETI_DROP ? kCoffinDropUnderDrop : kCoffinDrop;
        default: {
            static const char* const kDrops[12] = {
                kDrop0,         kDrop1,        kDrop2,        kDrop3, mines::kDrop6, mines::kDrop3a,
                mines::kDrop4a, mines::kDrop7, mines::kDrop8, kDrop9, kDrop10,       mines::kDrop11};
            const bool underDrop = u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP || u == ROOM_YETI_DROP;
            return kDrops[underDrop ? Draw() & 7 : Draw() % 12];
        }
    }
}

// The yeti cave's own drop rooms lay their 5-wide obstacle pieces from the
// room's edge: a piece solid down the edge column walled the room off from
// the one beside it, whose way in lies at any height. Such a piece is drawn as
// before, but its cells in the edge column build nothing.
void ClearEdgePieces(const char* roomTemplate, char* buffer) {
    const bool ownDrop =
        roomTemplate == kDrop0 || roomTemplate == kDrop1 || roomTemplate == kDrop2 || roomTemplate == kDrop10;
    if (!ownDrop) return;
    for (int row = 0; row < kRoomTemplateRows; ++row)
        for (int column : {0, kRoomTemplateColumns / 2}) {
            if (roomTemplate[row * kRoomTemplateColumns + column] != '6') continue;
            const int edge = column == 0 ? 0 : kRoomTemplateColumns - 1;
            for (int r = row; r < row + 3 && r < kRoomTemplateRows; ++r)
                buffer[r * kRoomTemplateColumns + edge] = '0';
        }
}

const int32_t kKinds[] = {
    ROOM_SIDE,        ROOM_PATH,           ROOM_PATH_DROP,         ROOM_PATH_LANDING,     ROOM_SHOP_RIGHT,
    ROOM_SHOP_LEFT,   ROOM_YETI,           ROOM_YETI_DROP,         ROOM_YETI_LANDING,     ROOM_COFFIN_PATH,
    ROOM_COFFIN_DROP, ROOM_COFFIN_LANDING, ROOM_COFFIN_SIDE_RIGHT, ROOM_COFFIN_SIDE_LEFT,
};

}  // namespace

AreaCatalogue YetiCaveCatalogue() {
    static const char* const kAllTemplates[] = {
        mothership::kBottomRow[0],
        mothership::kBottomRow[1],
        mothership::kBottomRow[2],
        mothership::kBottomRow[3],
        kDropEntranceA,
        kDropEntranceB,
        mines::kEntrance0,
        mines::kEntrance1,
        mines::kExit1,
        mines::kExit2,
        mines::kExit3,
        kFireRoom,
        mines::kSide1,
        kSide,
        mines::kPath[0],
        mines::kPath[1],
        mines::kPath[2],
        mines::kPath[3],
        mines::kPath[4],
        mines::kPath[5],
        kPaths[0],
        kPaths[1],
        kPaths[2],
        mines::kLanding0,
        mines::kLanding1,
        market::kLanding2,
        mines::kLanding3,
        mines::kLanding4,
        mines::kLanding5,
        kLandings[0],
        kLandings[1],
        kLandings[2],
        ice::kShops.ordinary[0],
        ice::kShops.ordinary[1],
        ice::kShops.oneFigure[0],
        ice::kShops.oneFigure[1],
        ice::kShops.twoFigures[0],
        ice::kShops.twoFigures[1],
        ice::kShops.threeFigures[0],
        ice::kShops.threeFigures[1],
        ice::kShops.prizeWheel[0],
        ice::kShops.prizeWheel[1],
        kYetiClosed,
        kYetiOpen,
        kYetiDropClosed,
        kYetiDropOpen,
        kCoffinPath,
        kCoffinSideRight,
        kCoffinSideLeft,
        kCoffinDropUnderDrop,
        kCoffinDrop,
        kDrop0,
        kDrop1,
        kDrop2,
        kDrop3,
        mines::kDrop6,
        mines::kDrop3a,
        mines::kDrop4a,
        mines::kDrop7,
        mines::kDrop8,
        kDrop9,
        kDrop10,
        mines::kDrop11,
    };
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectYetiCaveRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    const char* roomTemplate = ChooseTemplate(room, doorFlag, *game);
    PlaceTemplate(buffer, roomTemplate, DrawPiece, *game);
    ClearEdgePieces(roomTemplate, buffer);
}
