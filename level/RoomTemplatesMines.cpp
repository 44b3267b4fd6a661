// The mines' room templates and selector (levels 1..4, and every level no
// other selector claims). Many of these rooms are lent to the other areas as
// they are (RoomTemplateData.h lists them), so those keep to the markers every
// borrower has pieces for: '6' and '8' in the entrances, '8' alone in exit 1.
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace mines {

// DrawPiece picks with & 15, so the table must keep 16 entries; a shorter one would be read past
// its end.
const RoomPiece kEasy5[16] = {
    {{"01110", "00200", "00000"}}, {{"00000", "11110", "00000"}}, {{"00000", "01111", "00000"}},
    {{"00000", "00000", "11111"}}, {{"00000", "20200", "17177"}}, {{"00000", "02020", "71717"}},
    {{"00000", "00202", "77171"}}, {{"00000", "22200", "11100"}}, {{"00000", "02220", "01110"}},
    {{"00000", "00222", "00111"}}, {{"11100", "22200", "00000"}}, {{"01110", "02220", "00000"}},
    {{"00111", "00222", "00000"}}, {{"00000", "02220", "21112"}}, {{"00000", "20100", "77117"}},
    {{"00000", "00102", "71177"}},
};

// All ten have at least one empty row. Some fill their first row, as 02222 does, so a '6' in row 0
// of a template can put blocks at the very top of the room.
const RoomPiece kObstacle6[10] = {
    {{"02222", "00000", "22220"}}, {{"22220", "00000", "02222"}}, {{"11100", "22200", "00000"}},
    {{"01110", "02220", "00000"}}, {{"00111", "00222", "00000"}}, {{"00000", "01110", "00000"}},
    {{"00000", "01110", "02220"}}, {{"00000", "02220", "01110"}}, {{"00000", "00220", "01111"}},
    {{"00000", "22200", "11100"}},
};

}  // namespace mines

namespace {

using mines::kEasy5;
using mines::kObstacle6;

// ---- Pieces ----------------------------------------------------------------

// The first hard piece is a powder keg on a block between two half blocks: a
// block over the keg as well would stand three high across the floor of the
// room, which no jump clears.
const RoomPiece kHard5[] = {
    {{"00000", "00#00", "02120"}}, {{"00000", "11110", "00000"}}, {{"00000", "01111", "00000"}},
    {{"00000", "00000", "11111"}}, {{"00000", "00200", "77177"}}, {{"00000", "00100", "77777"}},
    {{"00000", "00200", "77177"}}, {{"00000", "22200", "11100"}}, {{"00000", "02220", "01110"}},
    {{"00000", "00222", "00111"}}, {{"11100", "22200", "00077"}}, {{"01110", "02220", "70007"}},
    {{"00111", "00222", "77000"}}, {{"00000", "02220", "21112"}}, {{"00000", "20100", "77177"}},
    {{"00000", "00102", "77177"}},
};

// The '9' stands in the middle of a stepped mound, three blocks wide and then five, so it can be
// climbed from either side.
const RoomPiece kDoor8[] = {{{"00900", "01110", "11111"}}};

// The two '5' sets are alternatives: DrawPiece uses the hard one on late levels of the area and
// the easy one otherwise. The labels tell them apart.
const RoomPieceSet kPieceSets[] = {
    {'5', "easy", kEasy5},
    {'5', "hard", kHard5},
    {'6', "", kObstacle6},
    {'8', "", kDoor8},
};

// This is called while PlaceTemplate fills in a template. It needs the game only for the level
// number, which decides the '5' table. The door has a single form and takes no draw, and a marker
// without pieces gives null.
const RoomPiece* DrawPiece(char marker, const Game& game) {
    switch (marker) {
        case '5':
            if (IsLateLevelOfArea(game.levelNumber)) {
                // The easy draw is made and thrown away before the hard one.
                (void)(Draw() & 15);
                // A '5' therefore uses two draws on a late level and one on the others. kHard5
                // must keep 16 entries for this mask.
                return &kHard5[Draw() & 15];
            }
            return &kEasy5[Draw() & 15];
        case '6':
            return &kObstacle6[Draw() % 10];
        case '8':
            return &kDoor8[0];
        default:
            return nullptr;
    }
}

// ---- Entrances -------------------------------------------------------------

const char kEntrance2[] =
    "0000000000"
    "0000050000"
    "0000000000"
    "2110000000"
    "8000000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The door piece covers rows 4 to 6 at columns 5 to 9, so its base rests on the floor, clear of
// the solid corner at the upper left.
const char kEntrance3[] =
    "1111000000"
    "1100600000"
    "1000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1111111111";
// With '8' in row 3 the door's base is in row 5, one row above the floor. Row 6 keeps columns 2 to
// 7 open beneath it, between the two side blocks.
const char kEntrance4a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1100000011"
    "1111111111";
const char kEntrance4b[] =
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1111111111";

// There is almost no floor: row 7 is open from column 1 to 8. The door's base in row 6, columns 3
// to 7, is what the player stands on, and the way down is past either end of it.
const char kDropEntrance0[] =
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "2000000002";
// The gap in columns 4 to 7 lies partly under the door's base, which covers columns 2 to 6 of row
// 5. The empty row 6 keeps the whole gap within reach.
const char kDropEntrance1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000011";
// The door's base covers columns 1 to 5 of row 6 and the floor is open from column 3 on, so the
// player drops off the right end, through columns 6 to 9.
const char kDropEntrance2[] =
    "0000000000"
    "0000050000"
    "0000000000"
    "0000000000"
    "0800000000"
    "0000000000"
    "0000000000"
    "1110000000";
const char kDropEntrance3[] =
    "1100000011"
    "1000000001"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "0000001111";
// The door's base lies directly on the floor row and covers columns 4 to 8, so of the gap in
// columns 2 to 7 only columns 2 and 3 remain open. Moving '8' two columns to the left would close
// them.
const char kDropEntrance4a[] =
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000800000"
    "0000000000"
    "0000000000"
    "1100000011";
// The base covers columns 2 to 6 of row 6 and the gap spans columns 1 to 5, so column 1 is the
// open way down. Moving '8' one column to the left would block it.
const char kDropEntrance4b[] =
    "0000000000"
    "0000000000"
    "0000060000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "2000001111";

// ---- Exits -----------------------------------------------------------------
// Every exit keeps its top row open: the room above an exit may be a coffin
// drop room (44), which the exit choice does not look for.

const char kExit0[] =
    "0000000000"
    "0000000000"
    "0111001110"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";

// ---- Side rooms ------------------------------------------------------------

const char kSide2a[] =
    "0000000000"
    "0000000000"
    "0111111110"
    "0100000010"
    "0105000010"
    "0100000010"
    "0100000010"
    "1111001111";
// SideRoom returns this for draw 3, and it is also the second form for draw 2 and, on levels 1 and
// 2, for draw 4.
const char kSide2b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0022222200"
    "0011111100"
    "0000000000"
    "0000000000"
    "1111111111";
// The side walls reach down to row 3 only. Rows 4 to 6 are open at both edges, so the room can
// still be crossed.
const char kSide4[] =
    "1111111111"
    "1000000001"
    "1000000001"
    "1000000001"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The upper basin empties through columns 4 and 5 of row 4 into a passage two rows high, which
// runs the full width above the floor.
const char kSide5a[] =
    "0000000000"
    "0000000000"
    "1100000011"
    "1120000211"
    "1111001111"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide5b[] =
    "0000000000"
    "0600000000"
    "0000000000"
    "0000000000"
    "0000006000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide8a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0022222200"
    "0211111120"
    "1111111111";
const char kSide8b[] =
    "1112222111"
    "1100000011"
    "1000000001"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "1111111111";
// The heap rises one block per column from each side to its peak in row 2. It can be crossed in
// single steps, with two free rows above the peak.
const char kSide8c[] =
    "0000000000"
    "0000000000"
    "0000110000"
    "0001111000"
    "0011111100"
    "0111111110"
    "1111111111"
    "1111111111";
const char kSide9[] =
    "2222222222"
    "0000000000"
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
// 'I' must stay directly above 'A' in column 4, and the floor is open in column 5 beside it.
// SideRoom is the one place that picks this room, and it sets sacrificialPitPlaced when it does.
const char kIdolRoom[] =
    "2200000022"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000I00000"
    "1111A01111";

// ---- Path rooms ------------------------------------------------------------

const char kPath7a[] =
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kPath9[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2000000002"
    "1200000021"
    "1111111111";

// ---- Drop rooms ------------------------------------------------------------
// 0..7 keep the top row open, as they may stand under another drop; 8..11 have
// a solid top. Forms b of 1..4 (spider-lair levels) widen the gap below.

const char kDrop0[] =
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000";
// Row 7 is fully open only in column 2, between two '2' cells. Form b opens columns 2 to 4 and is
// otherwise the same.
const char kDrop1a[] =
    "0000000000"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000050000"
    "0000000000"
    "0000000000"
    "1202111111";
const char kDrop1b[] =
    "0000000000"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000050000"
    "0000000000"
    "0000000000"
    "1200021111";
// The open column is 6 here, while form b opens columns 4 to 7.
const char kDrop2a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0500000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111120111";
const char kDrop2b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0500000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000011";
// This differs from kDrop3a only in its bottom row: columns 1 to 5 are open instead of 4 and 5.
const char kDrop3b[] =
    "0000000000"
    "0000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1000002111";
const char kDrop4b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000021";
const char kDrop5[] =
    "0000000000"
    "0000000000"
    "1100000011"
    "2000000002"
    "0000000000"
    "0000500000"
    "0000000000"
    "1100000211";
// The top two rows are solid, so DropVariant may return this only where nothing drops in from
// above. The same holds for the other variants from 8 up.
const char kDrop9[] =
    "1111111111"
    "1111111111"
    "1000000001"
    "0006000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111002111";
const char kDrop10[] =
    "1111111111"
    "2222222222"
    "0000000000"
    "0500000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2000000002";

// ---- Landing rooms ---------------------------------------------------------

const char kLanding2[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0002222000"
    "0021111200"
    "1111111111";
const char kLanding6[] =
    "0000000000"
    "0000000000"
    "1100000011"
    "1100000011"
    "0000000000"
    "0005000000"
    "0000000000"
    "1111111111";
// Draw 7 of the landing rooms has two forms, and this one also fills the last slot of kLandings.
// Both keep the top open and the floor whole.
const char kLanding7a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2200000022"
    "1110000111"
    "1111111111";
const char kLanding7b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0060000000"
    "0000000000"
    "2000000002"
    "1111111111";

// ---- Shops -----------------------------------------------------------------

const char kShopOneRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.0"
    "...00000k0"
    ".KS0000000"
    "bbbbbbbbbb";
// The left form mirrors the right one except for 'W', which is in column 2 here and column 6
// there; an exact mirror would put it in column 3. Reversing the rows of one form therefore does
// not give the other.
const char kShopOneLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "0.W0000..."
    "0k00000..."
    "0000000SK."
    "bbbbbbbbbb";
const char kShopTwoRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.0"
    "...00000k0"
    ".KS0S00000"
    "bbbbbbbbbb";
const char kShopTwoLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "0.W0000..."
    "0k00000..."
    "00000S0SK."
    "bbbbbbbbbb";
// The three 'S' cells stand in columns 2, 4 and 6, with a free column between them. The form for
// two figures leaves out the last, and the form for one keeps just the first.
const char kShopThreeRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.0"
    "...00000k0"
    ".KS0S0S000"
    "bbbbbbbbbb";
const char kShopThreeLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "0.W0000..."
    "0k00000..."
    "000S0S0SK."
    "bbbbbbbbbb";
const char kPrizeWheelRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l00.0.."
    "...000W0.0"
    "...%0000k0"
    ".K0%0S$000"
    "bbbbbbbbbb";
const char kPrizeWheelLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..0.00l.11"
    "0.W0000..."
    "0k0000%..."
    "000$S0%0K."
    "bbbbbbbbbb";
const char kShopOrdinaryRight[] =
    "1111111111"
    "1111..1111"
    "11..22...1"
    "11.l0002.."
    "...000W0.0"
    "...00000k0"
    "..KS000000"
    "bbbbbbbbbb";
// 'S' is in column 3 in both ordinary forms, so unlike the figure shops this one does not mirror
// its bottom rows: 'K' moves from column 2 to column 7 while 'S' stays.
const char kShopOrdinaryLeft[] =
    "1111111111"
    "1111..1111"
    "1...22..11"
    "..2000l.11"
    "0.W0000..."
    "0k00000..."
    "000S000K.."
    "bbbbbbbbbb";

// ---- Snake pit ---------------------------------------------------------------

const char kSnakePitMiddle[] =
    "1110000111"
    "11n0000n11"
    "1112002111"
    "11n0000n11"
    "1112002111"
    "11n0000n11"
    "1112002111"
    "11n0000n11";
// Its top row is open in columns 3 to 6, matching the shaft of the middle room above. The middle
// room's first and last rows are open in those columns too, so several can be stacked. The solid
// bottom row ends the shaft.
const char kSnakePitBottom[] =
    "1110000111"
    "11n0000n11"
    "1110000111"
    "1100N00011"
    "11N0110N11"
    "111NRRN111"
    "1111M11111"
    "1111111111";

// ---- Spider lair -------------------------------------------------------------
// The left half opens to the right half across their shared edge; the forms
// for a drop room above keep their top open.

const char kSpiderLeft[6][81] = {
    "1111111111"
    "1111112X02"
    "111X020000"
    "1120000000"
    "0120002222"
    "0120000000"
    "0000022222"
    "1111111111",

    "1111111111"
    "1111111111"
    "1112X00000"
    "1120000000"
    "0200000000"
    "0000222220"
    "0002111110"
    "1111111111",

    "1111111111"
    "111112X002"
    "1111200000"
    "1112000000"
    "0000000000"
    "0000000000"
    "0022222222"
    "1111111111",

    "1110000111"
    "1100000011"
    "1112X00000"
    "1120000000"
    "0120000000"
    "0120002222"
    "0000000000"
    "1111111111",

    "1111000011"
    "1112000211"
    "111X000000"
    "1120000000"
    "0000000000"
    "0000222222"
    "0000111111"
    "1111111111",

    "1111100000"
    "1111200000"
    "1112X00000"
    "1120000000"
    "0000000000"
    "0002222000"
    "0001111000"
    "1111111111",
};
const char kSpiderLeftCoffin[] =
    "1111111111"
    "1111112X02"
    "1110000000"
    "1100000000"
    "0000000000"
    "0000g00000"
    "0002111222"
    "1111111111";
// The solid ceiling of the other coffin form is replaced by an opening in columns 3 to 6 for the
// drop above. The two rows that hold 'g' and its footing are the same in both.
const char kSpiderLeftCoffinUnderDrop[] =
    "1110000111"
    "1100000011"
    "1112X00000"
    "1120000000"
    "0000000000"
    "0000g00000"
    "0002111222"
    "1111111111";
// The first right half's edge to the left half stays open over its floor:
// its steps lie under a ledge that leaves no room for a jump, so a block at
// that edge closed the way across.
const char kSpiderRight[6][81] = {
    "1111111111"
    "20X2111111"
    "0000020X11"
    "0000000211"
    "2222000210"
    "0000000210"
    "0222200000"
    "1111111111",

    "1111111111"
    "1111111111"
    "00000X2111"
    "0000000211"
    "0000000020"
    "0222220000"
    "0111112000"
    "1111111111",

    "1111111111"
    "200X211111"
    "0000021111"
    "0000002111"
    "0000000000"
    "0000000000"
    "2222222200"
    "1111111111",

    "1110000111"
    "1100000011"
    "00000X2111"
    "0000000211"
    "0000000210"
    "2222000210"
    "0000000000"
    "1111111111",

    "1100001111"
    "1120002111"
    "000000X111"
    "0000000211"
    "0000000000"
    "2222220000"
    "1111110000"
    "1111111111",

    "0000011111"
    "0000021111"
    "00000X2111"
    "0000000211"
    "0000000000"
    "0002222000"
    "0001111000"
    "1111111111",
};
// This is kSpiderLeft[3] with columns 4 to 6 of the floor opened, so the half still leads down as
// a drop room must. A change to the walls or ledges of one probably belongs in the other.
const char kSpiderDropLeftUnderDrop[] =
    "1110000111"
    "1100000011"
    "1112X00000"
    "1120000000"
    "0120000000"
    "0120002222"
    "0000000000"
    "1111000111";
// The closed ceiling and upper rows come from kSpiderLeft[0], while the ledge and the open floor
// match the form used under a drop.
const char kSpiderDropLeft[] =
    "1111111111"
    "1111112X02"
    "111X020000"
    "1120000000"
    "0120000000"
    "0120002222"
    "0000000000"
    "1111000111";
const char kSpiderDropRightUnderDrop[] =
    "1110000111"
    "1100000011"
    "00000X2111"
    "0000000211"
    "0000000210"
    "2222000210"
    "0000000000"
    "1110001111";
// The ledge in columns 0 to 3 of row 5 continues the one in columns 6 to 9 of the left half,
// giving one shelf across the shared edge. Both halves must keep it in the same row.
const char kSpiderDropRight[] =
    "1111111111"
    "20X2111111"
    "0000020X11"
    "0000000211"
    "0000000210"
    "2222000210"
    "0000000000"
    "1110001111";

// ---- Coffin rooms ------------------------------------------------------------

const char kCoffinPath[] =
    "vvvvvvvvvv"
    "0++++++++0"
    "vL00g000Lv"
    "vPvvvvvvPv"
    "0L000000L0"
    "0L000000L0"
    "0L000000L0"
    "1111111111";
// The 'v' walls narrow to an opening in columns 4 and 5 of row 4. Someone falling in from above
// comes down at 'g' in row 5 and can leave to either side.
const char kCoffinLanding[] =
    "0000000000"
    "0000000000"
    "v00000000v"
    "vv000000vv"
    "0vvv00vvv0"
    "0000g00000"
    "00vvvvvv00"
    "1111111111";
// The platform under 'g' covers columns 2 to 7, right over the floor gap in columns 4 and 5. The
// way down leads round its ends and through the two empty rows below.
const char kCoffinDropUnderDrop[] =
    "0000000000"
    "0000000000"
    "vvv0000vvv"
    "0000g00000"
    "00vvvvvv00"
    "0000000000"
    "0000000000"
    "1111001111";
// The chamber has a closed ceiling and opens only through columns 7 and 8 of its bottom row, so
// 'g' is reached from below.
const char kCoffinDrop[] =
    "vvvvvvvvvv"
    "v00000000v"
    "v000g0000v"
    "vvvvvvv00v"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111001111";
// The room is closed on the left and opens on the right in rows 3 to 6. The chamber with 'g' is
// entered from below, through row 4 beyond column 5. kCoffinSideLeft is its exact mirror, so edit
// the two together.
const char kCoffinSideRight[] =
    "1111111111"
    "1vvvvvvvv1"
    "1v000000v1"
    "1v00g000v0"
    "1vvvvv0000"
    "1111110000"
    "1111111000"
    "1111111111";
const char kCoffinSideLeft[] =
    "1111111111"
    "1vvvvvvvv1"
    "1v000000v1"
    "0v000g00v1"
    "0000vvvvv1"
    "0000111111"
    "0001111111"
    "1111111111";

}  // namespace

namespace mines {

const char kEntrance0[] =
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kEntrance1[] =
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "0000800000"
    "0000000000"
    "0000000000"
    "1111111111";
// With '8' in row 5 the door's 11111 base falls on the floor row, so '9' stands two rows above the
// floor.
const char kExit1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011"
    "0000000000"
    "0008000000"
    "0000000000"
    "1111111111";
// '9' is written straight into the template, so no door piece is drawn. The wall in column 2, rows
// 1 to 4, separates it from the right part of the room; from there the way round is over the wall
// through row 0.
const char kExit2[] =
    "0000000000"
    "0010021110"
    "0010011110"
    "0011011112"
    "9012000000"
    "1111111110"
    "2111111120"
    "1111111111";
// As in kExit2, '9' is part of the template and there is no marker to expand. It stands on the
// ledge in row 6.
const char kExit3[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0002112000"
    "0000000000"
    "0000900000"
    "0111111110"
    "1111111111";
const char kSide1[] =
    "0000000000"
    "0010111100"
    "0000000000"
    "0001101000"
    "0050000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "1100000011"
    "1111111111";
const char kSide7[] =
    "1111111111"
    "1111111111"
    "1100000011"
    "1000000001"
    "0000000000"
    "0000500000"
    "0000000000"
    "1111111111";
// SideRoom returns this for value 11, which it sets outside its ordinary range of draws, and
// rareRoomPlaced then rules out a second one until that flag is cleared.
const char kFireRoom[] =
    "2200000022"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000x00000"
    "0221111220"
    "1111111111";
const char kPath7b[] =
    "2222222222"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0002222000"
    "1111111111";
const char kPath11b[] =
    "0000000000"
    "0000000000"
    "1111001111"
    "0000000000"
    "0000000000"
    "0000600000"
    "0000000000"
    "1111111111";
// A const array at namespace scope is local to its file unless declared extern, and other areas
// use entries of this one. Slots 7 and 11 hold form a only; ChooseTemplate picks between the two
// forms before it would index them.
extern const char* const kPath[12] = {
    // 0
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "0000000000"
    "1111111111",
    // 1
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111",
    // 2
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0006000000"
    "0000000000"
    "1100000011"
    "1111111111",
    // 3
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000500000"
    "0000000000"
    "0000000000"
    "1111111111",
    // 4
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2200000022"
    "1110000111"
    "1111111111",
    // 5
    "0000000000"
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1112002111",
    // 6
    "1111111111"
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111",
    // 7, form a
    kPath7a,
    // 8
    "0000000000"
    "0000000000"
    "0000110000"
    "0001111000"
    "0000000000"
    "0000000000"
    "2000000002"
    "1111111111",
    // 9
    kPath9,
    // 10
    "0000000000"
    "5000050000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111",
    // 11, form a
    "0000000000"
    "0111111110"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0011111100"
    "1111111111",
};
const char kLanding0[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kLanding1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0006000000"
    "0000000000"
    "1111111111";
const char kLanding3[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "2000000002"
    "1100000011"
    "1111111111";
const char kLanding4[] =
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kLanding5[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011"
    "1000000001"
    "1111111111";
const char kDrop3a[] =
    "0000000000"
    "0000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111002111";
const char kDrop4a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000211";
const char kDrop6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011";
const char kDrop7[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2200000000"
    "1110000022"
    "1110002111";
const char kDrop8[] =
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0600000000"
    "0000000000"
    "0000000000"
    "1111200021";
const char kDrop11[] =
    "1111111111"
    "1100000011"
    "1000000001"
    "0000500000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2222002222";
// The chamber in rows 2 to 5, columns 3 to 6, is closed all round, with at least two solid rows
// above and below it and three solid columns at each side. No path leads in.
const char kVault[] =
    "1111111111"
    "1111111111"
    "111|000111"
    "1110000111"
    "1110EE0111"
    "1110000111"
    "1111111111"
    "1111111111";
// Each pair is the right form, then the left. Swapping them would turn the shop away from its open
// side. The designators must keep the order in which ShopTemplates declares its members, or this
// does not compile.
const ShopTemplates kShops = {
    .ordinary = {kShopOrdinaryRight, kShopOrdinaryLeft},
    .oneFigure = {kShopOneRight, kShopOneLeft},
    .twoFigures = {kShopTwoRight, kShopTwoLeft},
    .threeFigures = {kShopThreeRight, kShopThreeLeft},
    .prizeWheel = {kPrizeWheelRight, kPrizeWheelLeft},
};

}  // namespace mines

namespace {

using namespace mines;

// Slot 4 holds form a to complete the table; ChooseTemplate handles draw 4 itself, so that form b
// can come up too.
const char* const kEntrances[5] = {kEntrance0, kEntrance1, kEntrance2, kEntrance3, kEntrance4a};
const char* const kDropEntrances[5] = {kDropEntrance0, kDropEntrance1, kDropEntrance2, kDropEntrance3,
                                       kDropEntrance4a};
// The order matters: under a drop room ChooseTemplate draws from slots 1 to 3 only. The last two
// are entrances, which serve as exits because both use the same door piece.
const char* const kExits[6] = {kExit0, kExit1, kExit2, kExit3, kEntrance0, kEntrance1};
// Forms a and b of the drop variants 1..4 (b on spider-lair levels).
const char* const kDropForms[5][2] = {
    {}, {kDrop1a, kDrop1b}, {kDrop2a, kDrop2b}, {kDrop3a, kDrop3b}, {kDrop4a, kDrop4b},
};
// Slots 1 to 4 are null because DropVariant takes those numbers from kDropForms. Slots 8 to 11
// must stay the ones with a solid top, since callers leave them out by limiting the range of the
// draw.
const char* const kDropSingle[12] = {kDrop0, nullptr, nullptr, nullptr, nullptr, kDrop5,
                                     kDrop6, kDrop7,  kDrop8,  kDrop9,  kDrop10, kDrop11};
// The & 7 in ChooseTemplate needs eight entries here. Draw 7 is handled before the lookup, so that
// it can also give form b.
const char* const kLandings[8] = {kLanding0, kLanding1, kLanding1, kLanding3,
                                  kLanding4, kLanding5, kLanding6, kLanding7a};

// v must be 0 to 11, as nothing checks it here. On spider-lair levels 2 gives kDrop2b and on
// others kDrop2a, while 5 gives kDrop5 on both.
const char* DropVariant(uint32_t v, bool spiderLair) {
    if (v >= 1 && v <= 4) return kDropForms[v][spiderLair ? 1 : 0];
    return kDropSingle[v];
}

// It first settles on a number v from 1 to 11 and then maps it to a template. It also marks the
// two special rooms as used in the game state, so a call has a lasting effect even if its result
// is thrown away.
const char* SideRoom(const RoomContext& room, Game& game) {
    uint32_t v;
    if (room.levelNumber == 1) {
        // Draws 1 to 9 exclude both special rooms, so on level 1 neither flag is changed here.
        v = 1 + Draw() % 9;
    } else if (!game.rareRoomPlaced && Draw() % 14 == 0) {
        // The flag is tested before the draw, so once this room has been placed the 1 in 14 draw
        // is no longer made. The flag is set at once to rule out a second one.
        v = 11;
        game.rareRoomPlaced = 1;
    } else if (game.sacrificialPitPlaced || room.index > 11) {
        // Rooms 12 and up never get the idol room, and no other room does once it has been placed.
        // The range then ends at 9, so the remaining rooms share the chances equally.
        v = 1 + Draw() % 9;
    } else {
        v = 1 + Draw() % 10;
        // While it is still allowed, the idol room comes up in 1 of 10 of these draws, after the 1
        // in 14 draw has failed or been skipped.
        if (v == 10) game.sacrificialPitPlaced = 1;
    }
    // Only case 8 uses w, yet it is drawn on each call. Moving it into that case would change the
    // number of draws and so the results of later ones.
    const uint32_t w = Draw() % 3;
    switch (v) {
        case 1:
            return kSide1;
        case 2:
            return PickForm(kSide2a, kSide2b);
        case 3:
            return kSide2b;
        case 4:
            // From level 3 on, draw 4 gives the walled room; on levels 1 and 2 it repeats the
            // choice of draw 2.
            return room.levelNumber > 2 ? kSide4 : PickForm(kSide2a, kSide2b);
        case 5:
            return PickForm(kSide5a, kSide5b);
        case 6:
            return kSide6;
        case 7:
            return kSide7;
        case 8:
            return w == 0 ? kSide8a : w == 1 ? kSide8b : kSide8c;
        case 9:
            return kSide9;
        case 10:
            return kIdolRoom;
        default:
            return kFireRoom;
    }
}

// A half of the spider lair made from a drop room still drops into the room
// below it, as the drop room it was made from did.
bool SpiderDrop(int32_t kind) {
    return kind == ROOM_SPIDER_DROP_LEFT || kind == ROOM_SPIDER_DROP_RIGHT;
}
// True if the room above opens into this one, so the template must have an open top. This covers
// path drops, coffin drops and both spider halves that drop; the branches that test ROOM_PATH_DROP
// alone are narrower.
bool UnderDrop(int32_t kindAbove) {
    return kindAbove == ROOM_PATH_DROP || kindAbove == ROOM_COFFIN_DROP || SpiderDrop(kindAbove);
}

// The door flag comes first, so an entrance or exit never reaches the switch. After that the kind
// picks a table and the kind above limits it to forms with an open top where needed. The game is
// passed in because SideRoom updates its flags and the drop variants depend on spiderLair.
const char* ChooseTemplate(const RoomContext& room, int32_t doorFlag, Game& game) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    if (doorFlag == 1) {
        // Draws 0 to 3 name one template each, and draw 4 makes a further choice between forms a
        // and b. Each form of entrance 4 is thus rarer than the other entrances.
        const uint32_t v = Draw() % 5;
        if (k == ROOM_PATH_DROP)
            return v == 4 ? PickForm(kDropEntrance4a, kDropEntrance4b) : kDropEntrances[v];
        return v == 4 ? PickForm(kEntrance4a, kEntrance4b) : kEntrances[v];
    }
    if (doorFlag == 2) {
        if (u == ROOM_PATH_DROP) return kExits[1 + Draw() % 3];
        return kExits[Draw() % 6];
    }
    switch (k) {
        case ROOM_SIDE:
            return SideRoom(room, game);
        case ROOM_PATH: {
            const uint32_t v = Draw() % 12;
            if (v == 7) return PickForm(kPath7a, kPath7b);
            if (v == 11) return PickForm(kPath[11], kPath11b);
            return kPath[v];
        }
        case ROOM_PATH_LANDING: {
            const uint32_t v = Draw() & 7;
            if (v == 7) return PickForm(kLanding7a, kLanding7b);
            return kLandings[v];
        }
        case ROOM_SHOP_RIGHT:
        case ROOM_SHOP_LEFT:
            return PickShopTemplate(kShops, room);
        case ROOM_SNAKEPIT_TOP:
            // 3 + 0..8 gives variants 3 to 11. Their templates all leave column 5 of the bottom
            // row open, which lies over the pit's shaft in columns 3 to 6. Variant 1 in form a
            // opens only column 2, above solid blocks, so it must stay out.
            return DropVariant(3 + Draw() % 9, game.spiderLair);
        case ROOM_SNAKEPIT_MIDDLE:
            return kSnakePitMiddle;
        case ROOM_SNAKEPIT_BOTTOM:
            return kSnakePitBottom;
        case ROOM_SPIDER_LEFT: {
            // Entries 0 to 2 have a solid ceiling and 3 to 5 an open one, so a draw of 1 gives
            // entry 1, or entry 4 under a path drop. The draw is made before the coffin test, so a
            // coffin room uses it up as well.
            const uint32_t v = Draw() % 3 + (u == ROOM_PATH_DROP ? 3 : 0);
            if (room.coffinCharacter == 13)
                return u == ROOM_PATH_DROP ? kSpiderLeftCoffinUnderDrop : kSpiderLeftCoffin;
            return kSpiderLeft[v];
        }
        case ROOM_SPIDER_RIGHT:
            // The right half is drawn apart from the left, so each of the three forms must fit
            // against each of the three left forms across the shared edge.
            return kSpiderRight[Draw() % 3 + (u == ROOM_PATH_DROP ? 3 : 0)];
        case ROOM_SPIDER_DROP_LEFT:
            return u == ROOM_PATH_DROP ? kSpiderDropLeftUnderDrop : kSpiderDropLeft;
        case ROOM_SPIDER_DROP_RIGHT:
            return u == ROOM_PATH_DROP ? kSpiderDropRightUnderDrop : kSpiderDropRight;
        case ROOM_COFFIN_PATH:
            return kCoffinPath;
        case ROOM_COFFIN_LANDING:
            return kCoffinLanding;
        case ROOM_COFFIN_SIDE_RIGHT:
            return kCoffinSideRight;
        case ROOM_COFFIN_SIDE_LEFT:
            return kCoffinSideLeft;
        case ROOM_COFFIN_DROP:
            // A spider half that drops counts as a drop above as well, because it can stand over
            // this room and its floor gap needs an open top here.
            return u == ROOM_PATH_DROP || SpiderDrop(u) ? kCoffinDropUnderDrop : kCoffinDrop;
        case ROOM_VAULT:
            return kVault;
        default:
            // Path drop rooms end up here. Under a drop, & 7 limits the variant to 0 to 7, whose
            // top row is open; elsewhere % 12 also allows 8 to 11 with their solid tops.
            return DropVariant(UnderDrop(u) ? (Draw() & 7) : (Draw() % 12), game.spiderLair);
    }
}

// Each kind has its own case in ChooseTemplate except ROOM_PATH_DROP, which its default handles. A
// new case there needs an entry here.
const int32_t kKinds[] = {
    ROOM_SIDE,
    ROOM_PATH,
    ROOM_PATH_DROP,
    ROOM_PATH_LANDING,
    ROOM_SHOP_RIGHT,
    ROOM_SHOP_LEFT,
    ROOM_SNAKEPIT_TOP,
    ROOM_SNAKEPIT_MIDDLE,
    ROOM_SNAKEPIT_BOTTOM,
    ROOM_COFFIN_PATH,
    ROOM_COFFIN_DROP,
    ROOM_COFFIN_LANDING,
    ROOM_SPIDER_LEFT,
    ROOM_SPIDER_RIGHT,
    ROOM_SPIDER_DROP_LEFT,
    ROOM_SPIDER_DROP_RIGHT,
    ROOM_VAULT,
    ROOM_COFFIN_SIDE_RIGHT,
    ROOM_COFFIN_SIDE_LEFT,
};

}  // namespace

// Both forms of a room are entered by name, since tables such as kPath and kLandings hold form a
// only. A template repeated in a table is entered once.
AreaCatalogue MinesCatalogue() {
    // Built on first use, as it holds entries of other areas' tables.
    static const char* const kAllTemplates[] = {
        kEntrance0,
        kEntrance1,
        kEntrance2,
        kEntrance3,
        kEntrance4a,
        kEntrance4b,
        kDropEntrance0,
        kDropEntrance1,
        kDropEntrance2,
        kDropEntrance3,
        kDropEntrance4a,
        kDropEntrance4b,
        kExit0,
        kExit1,
        kExit2,
        kExit3,
        kSide1,
        kSide2a,
        kSide2b,
        kSide4,
        kSide5a,
        kSide5b,
        kSide6,
        kSide7,
        kSide8a,
        kSide8b,
        kSide8c,
        kSide9,
        kIdolRoom,
        kFireRoom,
        kPath[0],
        kPath[1],
        kPath[2],
        kPath[3],
        kPath[4],
        kPath[5],
        kPath[6],
        kPath7a,
        kPath7b,
        kPath[8],
        kPath9,
        kPath[10],
        kPath[11],
        kPath11b,
        kDrop0,
        kDrop1a,
        kDrop1b,
        kDrop2a,
        kDrop2b,
        kDrop3a,
        kDrop3b,
        kDrop4a,
        kDrop4b,
        kDrop5,
        kDrop6,
        kDrop7,
        kDrop8,
        kDrop9,
        kDrop10,
        kDrop11,
        kLanding0,
        kLanding1,
        kLanding3,
        kLanding4,
        kLanding5,
        kLanding6,
        kLanding7a,
        kLanding7b,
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
        kSnakePitMiddle,
        kSnakePitBottom,
        kSpiderLeft[0],
        kSpiderLeft[1],
        kSpiderLeft[2],
        kSpiderLeft[3],
        kSpiderLeft[4],
        kSpiderLeft[5],
        kSpiderLeftCoffin,
        kSpiderLeftCoffinUnderDrop,
        kSpiderRight[0],
        kSpiderRight[1],
        kSpiderRight[2],
        kSpiderRight[3],
        kSpiderRight[4],
        kSpiderRight[5],
        kSpiderDropLeftUnderDrop,
        kSpiderDropLeft,
        kSpiderDropRightUnderDrop,
        kSpiderDropRight,
        kCoffinPath,
        kCoffinLanding,
        kCoffinDropUnderDrop,
        kCoffinDrop,
        kCoffinSideRight,
        kCoffinSideLeft,
        kVault,
    };
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

// Call this once per room: SideRoom may set the game's flags for special rooms, so a second call
// for the same room could choose differently and use one up.
void Level::SelectMinesRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    // Choosing comes first because it makes its draws ahead of those for the pieces. PlaceTemplate
    // then calls DrawPiece for the markers and writes the result to buffer.
    const char* chosen = ChooseTemplate(room, doorFlag, *game);
    PlaceTemplate(buffer, chosen, DrawPiece, *game);
}
