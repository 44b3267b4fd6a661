// The ice caves' room templates and selector (levels 9..12 outside the
// mothership and the yeti cave): open caverns of ice over a bottomless drop,
// pillar rooms, the alien ship, the ice chamber, the level-12 rooms and the
// ice pools. Most rooms of the ice list serve as path, side and drop rooms
// alike, so they stay open on every side (all but variant 8, which is never a
// drop room). The markers here are "5", "8" and the 3 x 3 "F".
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace ice {

const RoomPiece kDoors8[6] = {
    {{"00900", "01110", "11111"}}, {{"00900", "02120", "02120"}}, {{"00000", "00000", "92222"}},
    {{"00000", "00000", "22229"}}, {{"00000", "11001", "19001"}}, {{"00000", "10011", "10091"}},
};

}  // namespace ice

namespace {

const RoomPiece kObstacle5[15] = {
    {{"11111", "00000", "00000"}}, {{"00000", "11111", "00000"}}, {{"00000", "00000", "11111"}},
    {{"00000", "20200", "10100"}}, {{"00000", "02020", "01010"}}, {{"00000", "00202", "00101"}},
    {{"00000", "22200", "11100"}}, {{"00000", "02220", "01110"}}, {{"00000", "00222", "00111"}},
    {{"11100", "22200", "00000"}}, {{"01110", "02220", "00000"}}, {{"00111", "00222", "00000"}},
    {{"00000", "02220", "21112"}}, {{"00000", "20100", "00110"}}, {{"00000", "00102", "01100"}},
};
const RoomPiece kIce3x3[12] = {
    {{"0ff", "000", "000"}}, {{"000", "0ff", "000"}}, {{"000", "000", "0ff"}}, {{"00f", "000", "000"}},
    {{"000", "0f0", "000"}}, {{"000", "000", "0f0"}}, {{"0ji", "000", "000"}}, {{"000", "0ji", "000"}},
    {{"000", "000", "0ji"}}, {{"00i", "000", "000"}}, {{"000", "0i0", "000"}}, {{"000", "000", "0i0"}},
};

const RoomPieceSet kPieceSets[] = {
    {'5', "", kObstacle5},
    {'8', "", ice::kDoors8},
    {'F', "", kIce3x3},
};

const RoomPiece* DrawPiece(char marker, const Game&) {
    switch (marker) {
        case '5':
            return &kObstacle5[Draw() % 15];
        case '8':
            return &ice::kDoors8[Draw() % 6];
        case 'F':
            return &kIce3x3[Draw() % 12];
        default:
            return nullptr;
    }
}

// clang-format off
const char kEntrance[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kDropEntranceA[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "0011111110";
// The door piece sits on the bottom row, its drop beside it: a door on a
// piece's last row needs the floor right under it.
const char kDropEntranceB[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "1111111100";
// The mines' exit room of the ledges, as an entrance: its door piece stands
// a row higher than in the mines, since four of the six ice door pieces hold the
// door in their last row, which there would lie in the floor over the room below.
const char kLedgeEntrance[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kExitA[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111qqq111";
// Its door piece keeps off the edge column: two of the six hold the door in a
// pit between walls of two, and one of those at the edge would leave only a
// jump of two from the room beside, which a list room's wall over its edge
// cuts short.
const char kExitB[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000800000"
    "0000000000"
    "0000000000"
    "11qqqqqq11";
// Pillar rooms: open on all four sides.
// Their ice chunk floats two rows above the pillar: standing on it, a piece
// whose edge column is solid would make the pillar's side a wall of three or
// four, and with one row between them a piece's block over the pillar's end
// would leave a crawl space there, from which no jump carries a player off.
// Each form keeps a one-block ledge at the pillar's height over its gap (the
// first at its left edge, the second a column in from its right one): the
// pillar's end lies six cells and more from what a player stands on beyond
// that gap (the other form's pillar, a floorless room's stepping stones), too
// far for a jump. The second form's edge column stays open: as a drop room
// over list room 0's roofed second form, that column is the one way down, and
// a ledge in it beside a floor would have the diagonal-gap pass fill under it. Each form's obstacle piece hangs over its own pillar, never over the
// open columns beside it: a drop room's gap over those columns lets a player
// fall there, steering onto the pillar, and a jump from the room beside comes
// in there onto its end.
const char kPillarA[] =
    "0000000000"
    "0000500000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1002111110"
    "0000222211";
const char kPillarB[] =
    "0000000000"
    "0500000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0111112010"
    "1122220000";
// The ice list. 9..11 only on the late levels of the area. A room of the
// list may lie on the path between two others: the ones with no floor under
// their middle keep ledges and stepping stones a player crosses them by,
// none more than a jump of two above the last, over gaps of at most five.
// Variant 0: the second form's block at its right keeps off the edge
// column, open from the middle row down to the floor, where the room beside
// meets it. The second form's roof covers four columns of its top row and
// its top right corner opens down the edge column, where a drop room's gap
// over the corner would drop a player into a pocket of one cell. The first
// form has no roof, which a drop room's gap might lie wholly under. Their
// own gaps lie under the fifth and sixth columns, half past that roof. The
// first form's left wall stops a row over the floor's row at its edge, so a
// player jumps by the edge onto a neighbour's floor one row higher; a slot of
// one row there meets such a floor's edge block head on.
const char kList0a[] =
    "0000000000"
    "1100100000"
    "00011000i1"
    "0000000000"
    "11200ii000"
    "0120000000"
    "0000000000"
    "11ii00iiii";
const char kList0b[] =
    "0000011110"
    "0000010010"
    "1i00011000"
    "0000000000"
    "000ii00210"
    "0000000210"
    "0000000000"
    "iiii00ii11";
// Its obstacle hangs high over the right of the floor, above a jump from it:
// a piece standing on the floor beside the gap would face a player coming
// over the gap with a wall of two or a crawl space.
const char kList1a[] =
    "0000000000"
    "0000050000"
    "000iiii000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "iii0000iii";
// Its obstacle hangs as high, clear of the middle row and the one under
// it, where the path comes in by the sides: a piece down there at the edge
// column would wall the way on from the room beside.
const char kList1b[] =
    "0000000000"
    "0000050000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "iiii00iiii"
    "0000000000";
const char kList2[] =
    "0000000000"
    "00F0000F00"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "ii000000ii";
// Its ice piece hangs two rows clear of the floor beyond the gap, where a
// lower one would stand in the way of the jump over the gap.
const char kList3[] =
    "0000000000"
    "00------00"
    "00000F0000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "iii0000iii";
// Its obstacle hangs above the fifth row, which stays open at the left edge:
// from the floor a player jumps by it over a neighbour's edge two rows higher.
const char kList4a[] =
    "0000000000"
    "5000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kList4b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "ii000000ii"
    "0000000000";
// Its three ice pieces never lay a stone in an edge column, so two of these
// rooms side by side would part the last stone of one from the first of the
// next by five columns, with it two rows up: too far for a jump. A block in
// its last column, at the pieces' middle row, makes the step on into the
// next room no longer than the steps between its own pieces.
const char kList5[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "F00F00F000"
    "000000000i"
    "0000000000";
const char kList6[] =
    "0000000000"
    "0000000000"
    "00ffffff00"
    "0000000000"
    "0000000000"
    "0F00000F00"
    "0000000000"
    "iiii00iiii";
const char kList7[] =
    "0000000000"
    "0000000000"
    "0i000000i0"
    "0ii0000ii0"
    "0000000000"
    "0005000000"
    "0000000000"
    "ii000000ii";
const char kList8[] =
    "0011111100"
    "0002222000"
    "0000000000"
    "0000000000"
    "jjjjjjjjjj"
    "iiiiiiiiii"
    "0000000000"
    "1111111111";
// Its ice pieces hang a row clear of the ice band a player crosses by, where
// a piece right over its end would make it a wall of three from the floor.
// The band reaches the column by the right edge: from the first stepping
// stone of a floorless room beside it, two columns in, a jump two rows up
// carries four across.
const char kList9a[] =
    "0000000000"
    "0F00F00F00"
    "0000000000"
    "0000000000"
    "0000000000"
    "00fffffff0"
    "0000000000"
    "ii00000000";
// Its obstacle hangs two rows clear of the ice it crosses by, where a row
// would leave a crawl space over the ice from which no jump goes on.
const char kList9b[] =
    "0000000000"
    "5000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0ffff0fff0"
    "0000000000";
const char kList10a[] =
    "0000000000"
    "0000000000"
    "iiii00iiii"
    "0000000000"
    "0000000000"
    "00F000F000"
    "0000000000"
    "i00000000i";
const char kList10b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "000----000"
    "0000000000"
    "000F000000"
    "0000000000"
    "iiiii00iii";
const char kList11[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "f00000000f"
    "ff000000ff";
const char kFireRoom[] =
    "ii000000ii"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000x00000"
    "0iiiiiiii0"
    "1111111111";
const char* const kSides[8] = {
    "2000000002"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2000000002",

    "0000000000"
    "0000000000"
    "0000iii000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0F00000F00"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "iiiiiiiiii"
    "1111111111",

    "1111111111"
    "1000000001"
    "1000000001"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "iiii00iiii",

    "0000000000"
    "0000000000"
    "00ffffff00"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00i0000i00"
    "0iii00iii0"
    "iiiiiiiiii"
    "0000000000",

    "0000000000"
    "0000000000"
    "0F00000F00"
    "0000000000"
    "0000000000"
    "0-000000-0"
    "0000000000"
    "1111111111",

    "2222222222"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000500000"
    "0000000000"
    "0000000000"
    "2222222222",
};
const char kIdolRoom[] =
    "0000000000"
    "0000I00000"
    "0000--0000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000ss0000"
    "0000110000";
// The alien ship: its hull joins across the rooms of its row.
const char kShipStart[] =
    "0000000000"
    "000+++++++"
    "0+++000000"
    "0+00000000"
    "0+00000000"
    "0++0000000"
    "00========"
    "0000000000";
const char kShipMiddle[] =
    "0000000000"
    "++++++++++"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000X00000"
    "=========="
    "0000000000";
const char kShipEnd[] =
    "0000000000"
    "+++++++000"
    "000000+++0"
    "00000000+0"
    "00000000+0"
    "0000000++0"
    "========00"
    "0000000000";
const char kChamberA[] =
    "0000000000"
    "00000O0000"
    "0000000000"
    "0000000000"
    "0211100020"
    "02111mmm20"
    "0011111100"
    "0000000000";
const char kChamberB[] =
    "0000000000"
    "000O000000"
    "0000000000"
    "0000000000"
    "0200011120"
    "02mmm11120"
    "0011111100"
    "0000000000";
const char kJulyTopA[] =
    "++++++++++"
    "++000000++"
    "++0T0000++"
    "+++000++++"
    "++++00++++"
    "++++00++++"
    "++++00++++"
    "++++00++++";
const char kJulyTopB[] =
    "++++++++++"
    "++000000++"
    "++0000T0++"
    "++++000+++"
    "++++00++++"
    "++++00++++"
    "++++00++++"
    "++++00++++";
const char kJulyBottom[] =
    "++++00++++"
    "++++00++++"
    "+++0000+++"
    "++000000++"
    "++0E00E0++"
    "++000000++"
    "++++++++++"
    "++++++++++";
const char kCoffinPath[] =
    "0021111200"
    "021iiii120"
    "02i0000i20"
    "0000000000"
    "00i0g00i00"
    "02iiiiii20"
    "0021111200"
    "0002222000";
const char kCoffinDrop[] =
    "0000000000"
    "0021111200"
    "02i0000i20"
    "0000g00000"
    "02iiiiii20"
    "0000000000"
    "0000000000"
    "iiii00iiii";
const char kCoffinLanding[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "00i0000i00"
    "00i0g00i00"
    "00iiiiii00"
    "0000000000"
    "1111111111";
const char kCoffinSideRight[] =
    "0000000000"
    "0iiiiiiii0"
    "0i000000i0"
    "0i00g00000"
    "0iiiiiiii0"
    "0000000000"
    "0000000000"
    "1111111111";
const char kCoffinSideLeft[] =
    "0000000000"
    "0iiiiiiii0"
    "0i000000i0"
    "00000g00i0"
    "0iiiiiiii0"
    "0000000000"
    "0000000000"
    "1111111111";
const char kVault[] =
    "0222222220"
    "2111111112"
    "211|000112"
    "2110000112"
    "2110EE0112"
    "2110000112"
    "2111111112"
    "0222222220";
const char kPool[] =
    "0000000000"
    "21------12"
    "21wwwwww12"
    "21vwwwwv12"
    "01vwwwwv10"
    "011vvvv110"
    "0211111120"
    "0022222200";
const char kPoolTop[] =
    "0000000000"
    "21------12"
    "21wwwwww12"
    "21vwwwwv12"
    "21vwwwwv12"
    "21vwwwwv12"
    "21vwwwwv12"
    "21vwwwwv12";
const char kPoolBottom[] =
    "21vwwwwv12"
    "21vwwwwv12"
    "21vwwwwv12"
    "21vwwwwv12"
    "01vwwwwv10"
    "011vvvv110"
    "0211111120"
    "0022222200";
const char kShopOrdinaryRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.."
    "...00000k0"
    "..KS000000"
    "bbbbbbbbbb";
const char kShopOrdinaryLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "..W0000..."
    "0k00000..."
    "000S000K.."
    "bbbbbbbbbb";
const char kShopOneRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.."
    "...00000k0"
    ".KS0000000"
    "bbbbbbbbbb";
const char kShopOneLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "..W0000..."
    "0k00000..."
    "0000000SK."
    "bbbbbbbbbb";
const char kShopTwoRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.."
    "...00000k0"
    ".KS0S00000"
    "bbbbbbbbbb";
const char kShopTwoLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "..W0000..."
    "0k00000..."
    "00000S0SK."
    "bbbbbbbbbb";
const char kShopThreeRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.."
    "...00000k0"
    ".KS0S0S000"
    "bbbbbbbbbb";
const char kShopThreeLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "..W0000..."
    "0k00000..."
    "000S0S0SK."
    "bbbbbbbbbb";
const char kPrizeWheelRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l00.0.."
    "...000W0.."
    "...%0000k0"
    ".K0%0S$000"
    "bbbbbbbbbb";
const char kPrizeWheelLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..0.00l.11"
    "..W0000..."
    "0k0000%..."
    "000$S0%0K."
    "bbbbbbbbbb";
// clang-format on

}  // namespace

namespace ice {

const ShopTemplates kShops = {
    .ordinary = {kShopOrdinaryRight, kShopOrdinaryLeft},
    .oneFigure = {kShopOneRight, kShopOneLeft},
    .twoFigures = {kShopTwoRight, kShopTwoLeft},
    .threeFigures = {kShopThreeRight, kShopThreeLeft},
    .prizeWheel = {kPrizeWheelRight, kPrizeWheelLeft},
};

}  // namespace ice

namespace {

const char* Pillar() {
    return PickForm(kPillarA, kPillarB);
}

// The path rooms' choice, which drop rooms share without variant 8.
const char* ListRoom(const RoomContext& room, bool dropRoom) {
    if (Draw() % 10 == 9) return Pillar();
    const uint32_t modulus = IsLateLevelOfArea(room.levelNumber) ? 12 : 9;
    uint32_t v = Draw() % modulus;
    while (dropRoom && v == 8) v = Draw() % modulus;
    switch (v) {
        case 0:
            return PickForm(kList0a, kList0b);
        case 1:
            return PickForm(kList1a, kList1b);
        case 2:
            return kList2;
        case 3:
            return kList3;
        case 4:
            return PickForm(kList4a, kList4b);
        case 5:
            return kList5;
        case 6:
            return kList6;
        case 7:
            return kList7;
        case 8:
            return kList8;
        case 9:
            return PickForm(kList9a, kList9b);
        case 10:
            return PickForm(kList10a, kList10b);
        default:
            return kList11;
    }
}

const char* SideRoom(const RoomContext& room, Game& game) {
    if ((Draw() & 1) == 1) return ListRoom(room, false);
    if (!game.rareRoomPlaced && Draw() % 14 == 0) {
        game.rareRoomPlaced = 1;
        return kFireRoom;
    }
    if (!game.sacrificialPitPlaced) {
        const uint32_t v = Draw() % 9;
        if (v == 8) {
            game.sacrificialPitPlaced = 1;
            return kIdolRoom;
        }
        return kSides[v];
    }
    return kSides[Draw() % 8];
}

const char* ChooseTemplate(const RoomContext& room, int32_t doorFlag, Game& game) {
    const int32_t k = room.kind;
    if (doorFlag == 1) {
        if (k == ROOM_PATH_DROP) return PickForm(kDropEntranceA, kDropEntranceB);
        return PickForm(kLedgeEntrance, kEntrance);
    }
    if (doorFlag == 2) return PickForm(kExitA, kExitB);
    switch (k) {
        case ROOM_SIDE:
            return SideRoom(room, game);
        case ROOM_PATH:
            return ListRoom(room, false);
        case ROOM_PATH_DROP:
            return ListRoom(room, true);
        case ROOM_SHOP_RIGHT:
        case ROOM_SHOP_LEFT:
            return PickShopTemplate(ice::kShops, room);
        case ROOM_ASHIP_START:
            return kShipStart;
        case ROOM_ASHIP_MIDDLE:
            return kShipMiddle;
        case ROOM_ASHIP_END:
            return kShipEnd;
        case ROOM_ICE_CHAMBER:
            return PickForm(kChamberA, kChamberB);
        case ROOM_JULY_TOP:
            return PickForm(kJulyTopA, kJulyTopB);
        case ROOM_JULY_BOTTOM:
            return kJulyBottom;
        case ROOM_COFFIN_PATH:
            return kCoffinPath;
        case ROOM_COFFIN_DROP:
            return kCoffinDrop;
        case ROOM_COFFIN_LANDING:
            return kCoffinLanding;
        case ROOM_COFFIN_SIDE_RIGHT:
            return kCoffinSideRight;
        case ROOM_COFFIN_SIDE_LEFT:
            return kCoffinSideLeft;
        case ROOM_VAULT:
            return kVault;
        case ROOM_ICE_POOL:
            return kPool;
        case ROOM_ICE_POOL_TOP:
            return kPoolTop;
        case ROOM_ICE_POOL_BOTTOM:
            return kPoolBottom;
        default:
            return Pillar();  // landing rooms and every kind without a case
    }
}

const int32_t kKinds[] = {
    ROOM_SIDE,
    ROOM_PATH,
    ROOM_PATH_DROP,
    ROOM_PATH_LANDING,
    ROOM_SHOP_RIGHT,
    ROOM_SHOP_LEFT,
    ROOM_ASHIP_START,
    ROOM_ASHIP_MIDDLE,
    ROOM_ASHIP_END,
    ROOM_ICE_CHAMBER,
    ROOM_JULY_TOP,
    ROOM_JULY_BOTTOM,
    ROOM_COFFIN_PATH,
    ROOM_COFFIN_DROP,
    ROOM_COFFIN_LANDING,
    ROOM_COFFIN_SIDE_RIGHT,
    ROOM_COFFIN_SIDE_LEFT,
    ROOM_VAULT,
    ROOM_ICE_POOL,
    ROOM_ICE_POOL_TOP,
    ROOM_ICE_POOL_BOTTOM,
};

}  // namespace

AreaCatalogue IceCavesCatalogue() {
    static const char* const kAllTemplates[] = {
        kLedgeEntrance,
        kEntrance,
        kDropEntranceA,
        kDropEntranceB,
        kExitA,
        kExitB,
        kPillarA,
        kPillarB,
        kList0a,
        kList0b,
        kList1a,
        kList1b,
        kList2,
        kList3,
        kList4a,
        kList4b,
        kList5,
        kList6,
        kList7,
        kList8,
        kList9a,
        kList9b,
        kList10a,
        kList10b,
        kList11,
        kFireRoom,
        kSides[0],
        kSides[1],
        kSides[2],
        kSides[3],
        kSides[4],
        kSides[5],
        kSides[6],
        kSides[7],
        kIdolRoom,
        kShipStart,
        kShipMiddle,
        kShipEnd,
        kChamberA,
        kChamberB,
        kJulyTopA,
        kJulyTopB,
        kJulyBottom,
        kCoffinPath,
        kCoffinDrop,
        kCoffinLanding,
        kCoffinSideRight,
        kCoffinSideLeft,
        kVault,
        kPool,
        kPoolTop,
        kPoolBottom,
        kShopOrdinaryRight,
        kShopOrdinaryLeft,
        kShopOneRight,
        kShopOneLeft,
        kShopTwoRight,
        kShopTwoLeft,
        kShopThreeRight,
        kShopThreeLeft,
        kPrizeWheelRight,
        kPrizeWheelLeft,
    };
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectIceCavesRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    PlaceTemplate(buffer, ChooseTemplate(room, doorFlag, *game), DrawPiece, *game);
}
