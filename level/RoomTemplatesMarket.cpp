// The black market's room templates and selector: a fixed plan of shop rooms
// (the hireling hall in room 11, the prize wheel beside it) between drop
// shafts, over a row of path rooms. Its path and landing lists also serve the
// haunted castle.
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"
#include "level/ShopKind.h"

namespace room_templates {

namespace {

using jungle::kObstacle6;
using jungle::kPlain5;
using jungle::kTrees;
using jungle::kVines;

// A piece is three rows of five characters, filling rightwards and down from its marker. With '8'
// in row 4, column 3, the 11111 base covers columns 3 to 7 of row 6.
const RoomPiece kDoor8[] = {{{"00900", "01110", "11111"}}};

// '5' stands here twice because DrawMarketCastlePiece draws it from two tables. A piece that
// function can return belongs in this list as well.
const RoomPieceSet kPieceSets[] = {
    {'5', "trees", kTrees}, {'5', "", kPlain5}, {'6', "", kObstacle6}, {'8', "", kDoor8}, {'V', "", kVines},
};

const RoomPiece* DrawPiece(char marker, const Game&) {
    return market::DrawMarketCastlePiece(marker, &kDoor8[0]);
}

// clang-format off
const char kEntranceA[] =
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "0000000000";
// The row literals join into one string of 80 characters with no separator, so row r, column c is
// at r * 10 + c, and one missing character shifts every row after it. Here '8' fills rows 3 to 5,
// which leaves row 6 free as a passage under the door's base.
const char kEntranceB[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The door's base ends up in row 5, above the floor gap in columns 3 to 6. Row 6 has to stay
// empty, or the base would close the way down.
const char kDropEntranceA[] =
    "6000060000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kDropEntranceB[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100001111";
// This room is in both PathList and LandingList, so its top three rows must stay open for a fall
// from the room above.
const char kPath6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "013wwww310"
    "013wwww310"
    "113wwww311"
    "1113333111"
    "1111111111";
const char kPath7[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0002112000"
    "0021111200"
    "1111111111";
const char kLanding4[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "2000000002"
    "1100000011"
    "0000000000"
    "0000000000"
    "1111111111";
const char kLanding6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00T0000T00"
    "1111111111";
// The market's shops open on both sides; the shopkeeper always faces left.
const char kHirelingHall[] =
    "...G011111"
    "...G0000.."
    "...G00a0lK"
    "...bbbbbbb"
    ".........."
    "1111111111"
    "1111111111"
    "1111111111";
const char kShopOrdinary[] =
    ".........."
    ".........."
    "....22...."
    "..2l00l2.."
    "0.00W000.0"
    "0k000000k0"
    "00S0000K00"
    "bbbbbbbbbb";
const char kShopOneFigure[] =
    ".........."
    ".........."
    "....22...."
    "..2l00l2.."
    "0.000000.0"
    "0k000000k0"
    "0000S00K00"
    "bbbbbbbbbb";
const char kShopTwoFigures[] =
    ".........."
    ".........."
    "....22...."
    "..2l00l2.."
    "0.000000.0"
    "0k000000k0"
    "000S0S0K00"
    "bbbbbbbbbb";
const char kShopThreeFigures[] =
    ".........."
    ".........."
    "....22...."
    "..2l00l2.."
    "0.000000.0"
    "0k000000k0"
    "0S0S0S0K00"
    "bbbbbbbbbb";
// Side and drop rooms; 0..4 may stand under a drop and keep their top open.
const char kSideOrDrop0[] =
    "12G0000021"
    "00P1111000"
    "00G2222000"
    "00G0000000"
    "00G0000000"
    "00G0000022"
    "0000000211"
    "1111202111";
// The gap is in columns 4 and 5. The '5' piece ends in row 5, so row 6 stays free and the gap can
// be reached whichever piece is drawn.
const char kSideOrDrop1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111001111";
const char kSideOrDrop2[] =
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011";
const char kSideOrDrop3[] =
    "0000000000"
    "0000000000"
    "0000V00000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2000000002"
    "1110000111";
const char kSideOrDrop4[] =
    "0000000000"
    "1100000011"
    "1000000001"
    "0005000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111002111";
// Room 7: the shaft above the hireling hall, whose ladder comes up its
// fourth column.
const char kRoomSeven[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "000G000000"
    "000G000000"
    "000G000000"
    "111G011111";
// clang-format on

}  // namespace

namespace market {

// clang-format off
const char kSideOrDrop5[] =
    "1111111111"
    "1100000011"
    "1000000001"
    "0000000000"
    "0006000000"
    "0000000000"
    "0000000000"
    "1110000111";
// The right edge is solid from top to bottom and only rows 4 to 6 of the left edge are open, so
// the room is entered from the left.
const char kPrizeWheel[] =
    "1111111111"
    "1111111111"
    "1111221111"
    "1120000lK1"
    "01W0000111"
    "0k00000%01"
    "0000S00%$1"
    "bbbbbbbbbb";
const char kLanding2[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000600000"
    "0000000000"
    "0000000000"
    "1111111111";
// clang-format on
// Built on first use: they hold entries of other areas' tables, which are not
// there yet while the program's tables are being set up.
std::span<const char* const> PathList() {
    // ChooseTemplate draws with % 8 here and % 7 for the landings. Those numbers are written out
    // there, so a changed list length must be changed in both places.
    static const char* const kList[8] = {
        mines::kPath[0], mines::kPath[1],  jungle::kPath2, jungle::kPath3,
        jungle::kPath6,  mines::kLanding1, kPath6,         kPath7,
    };
    return kList;
}
std::span<const char* const> LandingList() {
    static const char* const kList[7] = {
        mines::kLanding0, mines::kLanding1, kLanding2, jungle::kLanding3a, kLanding4, kPath6, kLanding6,
    };
    return kList;
}

// The door comes in as a parameter, so each caller supplies its own while sharing the other
// pieces. A marker without a piece gives null.
const RoomPiece* DrawMarketCastlePiece(char marker, const RoomPiece* door) {
    switch (marker) {
        case '5':
            // One '5' in eight becomes a tree piece, so each of the three has a chance of 1 in 24.
            // Either branch makes exactly two draws.
            if (Draw() % 8 == 0) return &jungle::kTrees[Draw() % 3];
            return &jungle::kPlain5[Draw() & 1];
        case '6':
            return &jungle::kObstacle6[Draw() & 3];
        case '8':
            return door;
        case 'V':
            return &jungle::kVines[Draw() % 3];
        default:
            return nullptr;
    }
}

}  // namespace market

namespace {

// The door flag is tested before the kind, so an entrance (1) or exit (2) overrides whatever the
// room would otherwise be. An entrance in a drop room still needs the forms with a gap in the
// floor.
const char* ChooseTemplate(const RoomContext& room, int32_t doorFlag) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    if (doorFlag == 1) {
        if (k == ROOM_PATH_DROP) return PickForm(kDropEntranceA, kDropEntranceB);
        return PickForm(kEntranceA, kEntranceB);
    }
    if (doorFlag == 2) {
        if (u == ROOM_PATH_DROP) return PickForm(mines::kExit1, jungle::kExit1);
        return PickForm(mines::kEntrance0, mines::kEntrance1);
    }
    switch (k) {
        case ROOM_PATH:
            return market::PathList()[Draw() % 8];
        case ROOM_PATH_LANDING:
            return market::LandingList()[Draw() % 7];
        case ROOM_SHOP_RIGHT:
            // The room number is tested before the shop kind, so room 11 gets the hall whatever
            // shopKind says.
            if (room.index == 11) return kHirelingHall;
            if (room.shopKind == SHOP_HIREDHAND) {
                // The second draw happens only if the first fails: three figures come up in 1% of
                // cases, two in 4.95% (99% of 1 in 20), and one in the remaining 94.05%.
                if (Draw() % 100 == 0) return kShopThreeFigures;
                if (Draw() % 20 == 0) return kShopTwoFigures;
                return kShopOneFigure;
            }
            if (room.shopKind == SHOP_DAMSEL) return kShopOneFigure;
            return kShopOrdinary;
        case ROOM_SHOP_LEFT:
            return market::kPrizeWheel;
        default: {
            if (room.index == 7) return kRoomSeven;
            static const char* const kSideOrDrop[6] = {kSideOrDrop0, kSideOrDrop1, kSideOrDrop2,
                                                       kSideOrDrop3, kSideOrDrop4, market::kSideOrDrop5};
            // Side rooms and drop rooms share this list, so each entry needs an open column in its
            // bottom row. Below a drop the draw stops at index 4, because the last entry has a
            // solid top; it must stay last.
            return kSideOrDrop[u == ROOM_PATH_DROP ? Draw() % 5 : Draw() % 6];
        }
    }
}

const int32_t kKinds[] = {ROOM_SIDE,         ROOM_PATH,       ROOM_PATH_DROP,
                          ROOM_PATH_LANDING, ROOM_SHOP_RIGHT, ROOM_SHOP_LEFT};

}  // namespace

// A room used by two lists, such as kPath6, is entered once. A template newly returned by
// ChooseTemplate must be added here by hand.
AreaCatalogue MarketCatalogue() {
    // Built on first use, as it holds entries of other areas' tables.
    static const char* const kAllTemplates[] = {
        kEntranceA,
        kEntranceB,
        kDropEntranceA,
        kDropEntranceB,
        mines::kExit1,
        jungle::kExit1,
        mines::kEntrance0,
        mines::kEntrance1,
        mines::kPath[0],
        mines::kPath[1],
        jungle::kPath2,
        jungle::kPath3,
        jungle::kPath6,
        mines::kLanding1,
        kPath6,
        kPath7,
        mines::kLanding0,
        market::kLanding2,
        jungle::kLanding3a,
        kLanding4,
        kLanding6,
        kHirelingHall,
        kShopOrdinary,
        kShopOneFigure,
        kShopTwoFigures,
        kShopThreeFigures,
        market::kPrizeWheel,
        kSideOrDrop0,
        kSideOrDrop1,
        kSideOrDrop2,
        kSideOrDrop3,
        kSideOrDrop4,
        market::kSideOrDrop5,
        kRoomSeven,
    };
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectMarketRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    // The room's template is drawn before PlaceTemplate draws the pieces for its markers, so
    // changing the number of draws in ChooseTemplate also changes which pieces follow.
    const RoomContext room = ReadRoom(*this, roomIndex);
    PlaceTemplate(buffer, ChooseTemplate(room, doorFlag), DrawPiece, *game);
}
