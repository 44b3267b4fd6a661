// The jungle's room templates and selector (levels 5..8 outside the black
// market, the haunted castle and the worm): the plain jungle, the lake, the
// hive, the cemetery of the restless dead and the rooms of the tree-hut
// village. The jungle pieces "6" and "V" serve the market, the castle and the
// worm too.
#include <iterator>

#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace jungle {

// A piece is laid with its top left cell on its marker: a 6 in row 4, column 3 of a template fills
// rows 4..6 and columns 3..7 (rows and columns counted from 0 here and below). The last row of
// each of the four is open, so there is a way through under the blocks when the marker stands
// three rows above the floor. DrawPiece masks its draw with 3, so the table has to keep exactly
// four entries.
const RoomPiece kObstacle6[4] = {
    {{"11112", "22220", "00000"}},
    {{"21111", "02222", "00000"}},
    {{"22222", "00000", "00000"}},
    {{"11111", "21112", "00000"}},
};
// Four rows deep where the other pieces have three. A V in row 3 reaches row 6 and just spares a
// floor in row 7, as in kSide7; set one row lower it would be written over that floor.
const RoomPiece kVines[3] = {
    {{"L0L0L", "L0L0L", "L000L", "L0000"}},
    {{"L0L0L", "L0L0L", "L000L", "0000L"}},
    {{"0L0L0", "0L0L0", "0L0L0", "000L0"}},
};
// The T moves from column 1 to 2 to 3 and has a 0 on both sides in each form. kHardTrees repeats
// the same three layouts with 7 in place of 2, so a change of shape here belongs there too.
const RoomPiece kTrees[3] = {
    {{"00000", "00000", "0T022"}},
    {{"00000", "00000", "20T02"}},
    {{"00000", "00000", "220T0"}},
};
const RoomPiece kPlain5[2] = {
    {{"00000", "00000", "22222"}},
    {{"00000", "22222", "11111"}},
};

}  // namespace jungle

namespace {

using namespace jungle;

// Entry by entry the same shapes as kHard5, so the two tables are best edited side by side. The
// eight entries match the mask of 7 in DrawPiece. The last cell of the top row is 0 in all of
// them, which matters where a template has a block under that corner (see kSide6b).
const RoomPiece kEasy5[8] = {
    {{"00000", "00000", "22222"}}, {{"00000", "22222", "q111q"}}, {{"0q000", "q1000", "11122"}},
    {{"000q0", "0001q", "22111"}}, {{"00020", "q0020", "1001q"}}, {{"00000", "02001", "02001"}},
    {{"02000", "q10q0", "10710"}}, {{"00020", "0q01q", "01701"}},
};
// The shapes of kEasy5 with more cells set to 7: "11122" becomes "11177", and the gap in "1001q"
// is filled to "1771q". Only the second entry also loses its two q cells, which turn into plain 1.
const RoomPiece kHard5[8] = {
    {{"00000", "00000", "77777"}}, {{"00000", "77777", "11111"}}, {{"0q000", "q1000", "11177"}},
    {{"000q0", "0001q", "77111"}}, {{"00020", "q0020", "1771q"}}, {{"00000", "02001", "02771"}},
    {{"02000", "q10q0", "10717"}}, {{"00020", "0q01q", "71701"}},
};
const RoomPiece kHardTrees[3] = {
    {{"00000", "00000", "0T077"}},
    {{"00000", "00000", "70T07"}},
    {{"00000", "00000", "770T0"}},
};
// The 9 sits in the middle of the top row in all three forms, so a template knows where it lands
// whichever is drawn: an 8 in row 4, column 3 puts it in row 4, column 5.
const RoomPiece kDoors8[3] = {
    {{"00900", "0q1q0", "q111q"}},
    {{"00900", "q111q", "11111"}},
    {{"00900", "00100", "q212q"}},
};

// The catalogue's view of the tables DrawPiece draws from. Nothing ties the two together at
// compile time: a table or marker added to DrawPiece has to be entered here as well, or the
// catalogue will lack it.
const RoomPieceSet kPieceSets[] = {
    {'5', "easy", kEasy5}, {'5', "easy trees", kTrees},
    {'5', "hard", kHard5}, {'5', "hard trees", kHardTrees},
    {'6', "", kObstacle6}, {'8', "", kDoors8},
    {'V', "", kVines},
};

// Turns a marker of a template into one of its pieces; SelectJungleRoom hands it to PlaceTemplate
// as a callback. The result points into the constant tables above, so the caller neither owns nor
// frees it.
const RoomPiece* DrawPiece(char marker, const Game& game) {
    switch (marker) {
        case '5': {
            // Only the 5 pieces depend on the level number; 6, 8 and V are drawn from the same
            // table early and late in the area.
            const bool easy = IsEarlyLevelOfArea(game.levelNumber);
            // Two separate draws: the first sends one case in six to the trees, the second picks
            // the entry. The tree tables hold three entries and need the modulus, while the tables
            // of eight can use a mask.
            if (Draw() % 6 == 0) return easy ? &kTrees[Draw() % 3] : &kHardTrees[Draw() % 3];
            return easy ? &kEasy5[Draw() & 7] : &kHard5[Draw() & 7];
        }
        case '6':
            return &kObstacle6[Draw() & 3];
        case '8':
            return &kDoors8[Draw() % 3];
        case 'V':
            return &kVines[Draw() % 3];
        // A null result tells the caller that the character is not a piece marker of the jungle.
        default:
            return nullptr;
    }
}

// clang-format off

// ---- Entrances and exits -----------------------------------------------------

const char kEntrance1[] =
    "0111111110"
    "0222222220"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
// For an entrance that is a drop room as well: the floor is open in columns 3..6. The two 6
// pieces, in columns 0..4 and 5..9, fill the top three rows over the whole width, and the 8 piece
// follows directly below them in rows 3..5.
const char kDropEntrance0[] =
    "6000060000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000111";
// The 6 piece fills rows 1..3 of columns 4..8 and the 8 piece rows 3..5 of columns 2..6, so they
// share columns 4..6 of row 3. The 8 has its 9 in column 4 of that row, one of the shared cells,
// so the 8 must be the later of the two to be written.
const char kDropEntrance1[] =
    "0000000000"
    "0000600000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000111";
// One of the two exits allowed under a drop, along with kExit1: its top row is blocked only in the
// corner columns 0 and 9, so the gap of the room above meets open cells in columns 1..8.
const char kExit0[] =
    "2000000002"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
// Exits keep their top open: the room above may be a drop room.
const char kExit4a[] =
    "1110000111"
    "1100000011"
    "1000000001"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kExit4b[] =
    "0000000000"
    "V000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1111111111";
// Carries its 9 directly instead of an 8 marker, so no door piece is drawn and the ground under it
// stays as written. The top two rows have no blocks, so it also serves when the room above is a
// drop.
const char kLakeExit[] =
    "0000000000"
    "0000090000"
    "0221111220"
    "wwvvvvvvww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww";

// ---- Side rooms ------------------------------------------------------------

const char kSide1[] =
    "1111111111"
    "11V0000211"
    "1200000211"
    "0000000211"
    "0000000211"
    "1120000211"
    "1112002111"
    "1111001111";
const char kSide2[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0T000000T0"
    "1111111111";
// Closed above and below; the only openings are rows 3 and 4 of the two sides. The V piece ends in
// row 5 and so stays clear of the lower rows.
const char kSide3[] =
    "1111111111"
    "1000000001"
    "10V0000001"
    "0000000000"
    "0000000000"
    "1000000001"
    "1100000011"
    "1111111111";
const char kSide4[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00T000T000"
    "1111111111";
const char kSide6a[] =
    "0000000000"
    "0000000000"
    "0111111110"
    "0000000000"
    "0000500000"
    "0000000000"
    "0000000000"
    "1111111111";
// The 5 piece covers columns 3..7 from row 4 down, one column more than the gap between the two
// ledges. Its corner thus falls on the 1 in column 7, and that corner is 0 in every 5 piece, so
// the right ledge starts in column 8 there.
const char kSide6b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011"
    "1115000111"
    "0000000000"
    "0000000000"
    "1111111111";
// The V stands in column 5, the rightmost place for a piece of five columns in a room of ten.
const char kSide7[] =
    "2222222222"
    "0000000000"
    "0000000000"
    "00000V0000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide8[] =
    "0000000000"
    "0000000000"
    "000====000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
// Reached only through the last case of SideRoom, which sets game.sacrificialPitPlaced when it
// draws this room.
const char kIdolRoom[] =
    "0100000010"
    "0000I00000"
    "01BBBBBB10"
    "0100000010"
    "11wwwwww11"
    "11wwwwww11"
    "113wwww311"
    "1111111111";

// ---- Path rooms ------------------------------------------------------------

const char kPath4[] =
    "1111111111"
    "000V000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kPath5a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00T0000T00"
    "1111111111";
// The other form of kPath5a: a mound in the middle instead of a flat floor. Columns 0 and 9 stay
// open down to the floor, so the way in from either side is not narrowed.
const char kPath5b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0222222220"
    "0211111120"
    "1111111111";
const char kPath8[] =
    "2000000002"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kPath9[] =
    "0000000000"
    "0000000000"
    "1110000111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000T00000"
    "1111111111";
// The tree-hut village's path rooms (rows 1 and 2 of a hut level).
const char kHutPath10a[] =
    "0000000000"
    "0000000000"
    "00dddddd00"
    "00d++++d00"
    "00d0:00d00"
    "0000000000"
    "1d==dd==d1"
    "1111111111";
const char kHutPath10b[] =
    "0000000000"
    "000dddd000"
    "00dd++dd00"
    "0000:00000"
    "00d0000d00"
    "00dd00dd00"
    "0000000000"
    "1111111111";
const char kHutPath11[] =
    "0000000000"
    "0000:00000"
    "00dddd0000"
    "00d+0d0000"
    "0dd0dd0000"
    "000:010000"
    "1dd=d110T0"
    "1111111111";
const char kHutPath12[] =
    "0000000000"
    "0000000000"
    "0ddddddd00"
    "0d+0+0+d00"
    "0d00:00000"
    "0dd0ddd000"
    "0000000000"
    "1111111111";

// ---- Landing rooms ---------------------------------------------------------

// The mines' landing of the second obstacle, its obstacle a row higher: the
// jungle's obstacle pieces end in an open row, which at the mines' height cut
// a gap of five in the floor, under the piece's stepping stones a jump over it
// ran into.
const char kLanding1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0006000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The floor is two rows thick here, so the 5 marker is a row higher than in kLanding2b. Both times
// the piece's last row rests on the ground: rows 3..5 over a floor in row 6, and rows 4..6 over
// one in row 7.
const char kLanding2a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000500000"
    "0000000000"
    "00T0000000"
    "1111111111"
    "1111111111";
const char kLanding2b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000050000"
    "0000000000"
    "00T0000000"
    "1111111111";
const char kLanding3b[] =
    "0000000000"
    "0000000000"
    "00000V0000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
// Its ledges stand a column in from the room's edges, so the way out at its
// sides stays open at every height a neighbour (a hive opens at its fourth
// and fifth rows alone) may meet it.
const char kLanding4a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0100000010"
    "0110000110"
    "0006000000"
    "0000000000"
    "1111111111";
const char kLanding4b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "111wwww111"
    "1111111111";
// The ledge hangs above the obstacle, not beside it: side by side the two
// pieces could wall a pocket under the ledge off from the room, and with it
// the way out of its side to a neighbour that opens only low.
const char kLanding5[] =
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000050000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kLanding6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0T000000T0"
    "1111111111"
    "1111111111";
// For the left edge column of the plan. kHutLanding3 is its exact mirror image for the right edge,
// so a change to one row here has to be made there in reverse.
const char kHutLanding0[] =
    "1200000000"
    "ddddd00000"
    "d000dd0000"
    "d0:0000000"
    "1===ddd000"
    "11++00d000"
    "11110:0000"
    "1111==d111";
const char kHutLanding3[] =
    "0000000021"
    "00000ddddd"
    "0000dd000d"
    "0000000:0d"
    "000ddd===1"
    "000d00++11"
    "0000:01111"
    "111d==1111";
// One of the pair for the middle columns. Unlike the edge forms it keeps both side columns open
// down to the floor, as a middle room may be entered from either side.
const char kHutLandingMiddleA[] =
    "0000000000"
    "00dddddd00"
    "0dd++++dd0"
    "0d00:000d0"
    "0d==00==d0"
    "0000000000"
    "0000000000"
    "1111111111";
const char kHutLandingMiddleB[] =
    "0000000000"
    "0000000000"
    "0ddddd0000"
    "0d+++d0000"
    "0d0:0d0000"
    "0d00000000"
    "0dd==dd000"
    "1111111111";

// ---- Drop rooms ------------------------------------------------------------
// 0..4 may stand under another drop and keep their top open. Each gap opens
// surely over column 4 or 5: a landing room under a drop may become the
// bottom of a hive, whose top opens there alone.

const char kDrop0[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000022"
    "0000000211"
    "1112002111";
// The floor is open in columns 3..6. The 6 piece fills columns 0..4 in rows 2..4, so it ends well
// above the gap and leaves columns 5 and 6 clear all the way down.
const char kDrop1[] =
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kDrop2[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "00V0000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000011";
// The 5 piece stands in columns 1..5 and the floor gap spans columns 4..6, so the piece may lie
// over part of the gap: with a last row of "22222" only column 6 stays clear above it. Moving the
// marker one column to the right could cover the whole gap.
const char kDrop3[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0500000000"
    "0000000000"
    "0000000000"
    "1111000211";
const char kDrop4[] =
    "0000000000"
    "2000000002"
    "1100000011"
    "0000000000"
    "0000060000"
    "0000000000"
    "0000000000"
    "1100000011";
// Two solid rows on top make this the one drop that cannot stand under another. DropRoom keeps it
// last in its list so that a draw over the first five leaves it out. The 5 piece ends in row 5, so
// row 6 stays free as a way to the gap in columns 4 and 5.
const char kDrop5[] =
    "1111111111"
    "1111111111"
    "1000000001"
    "0050000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2211001122";
// Hut drops under a drop: the ladder carries on through the floor.
const char kHutDropUnderDrop0[] =
    "1200000000"
    "1d0dddd000"
    "1d00+0d000"
    "1dd:G00000"
    "1d==P==000"
    "1112G00000"
    "1120G01000"
    "1111G01111";
// The mirror image of kHutDropUnderDrop0, row by row. The ladder therefore runs down column 5 here
// and column 4 there, and the open cell beside it in the floor changes sides too.
const char kHutDropUnderDrop3[] =
    "0000000021"
    "000dddd0d1"
    "000d0+00d1"
    "00000G:dd1"
    "000==P==d1"
    "00000G2111"
    "00010G0211"
    "11110G1111";
// The roof leaves columns 3..6 open so that the drop above can enter, and the ladder in column 4
// starts at the platform in row 4 and runs on through the floor.
const char kHutDropUnderDropMiddleA[] =
    "0000000000"
    "0dd0000dd0"
    "0d000000d0"
    "0d0:00:0d0"
    "0d==P===d0"
    "0000G00000"
    "0000G00000"
    "1111G01111";
const char kHutDropUnderDropMiddleB[] =
    "0000000000"
    "0000000000"
    "0ddd00ddd0"
    "0d000000d0"
    "0d0:0000d0"
    "0ddd00ddd0"
    "0000000000"
    "1110000111";
// The path may come into a drop room by a side at its middle row, down
// from which a player stands within a jump of its floor: the hut's walls
// leave the edge columns open from there.
const char kHutDropA[] =
    "1111111111"
    "1dddddddd1"
    "1d+0+0+0d1"
    "1d00:000d1"
    "0dd0000dd0"
    "0000000000"
    "0000000000"
    "1111001111";
// The other hut drop away from a drop above. Its top row is open but the roof below it closes
// columns 1..8, and the other form, kHutDropA, is solid on top, so DropRoom turns to the
// kHutDropUnderDrop forms when the path falls in from above.
const char kHutDropB[] =
    "0000000000"
    "0dddddddd0"
    "0d000000d0"
    "0d0:00:0d0"
    "0ddd00ddd0"
    "0000000000"
    "0000000000"
    "1100000011";

// ---- The lake ------------------------------------------------------------------
// Surfaces 0..4 may stand under a drop and keep their top open.

const char* const kLakeSurface[8] = {
    "0000000000"
    "0000000000"
    "0001111000"
    "w,,vvvv,,w"
    "wwww,,wwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "0000000000"
    "0000000000"
    "0000000000"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "w,,wwww,,w"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "0000000000"
    "0000000000"
    "1100000011"
    "ww,wwww,ww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "0000000000"
    "0000000000"
    "0000000000"
    "wwww,,wwww"
    "www,,,,www"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "2222222222"
    "0000000000"
    "0000000000"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "0000000000"
    "0000000000"
    "0,,0000,,0"
    "w,,wwww,,w"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "1111001111"
    "0000000000"
    "0000000000"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwww,,wwww"
    "wwwwwwwwww"
    "wwwwwwwwww",
};
// The top row of every deep room is all w, as are those of kSunkenCoffinLeft, kSunkenCoffinRight
// and kLakeJaws, and the last row of every surface is all w too. Surface and deep rooms so join
// over their full width, whichever two are drawn.
const char* const kLakeDeep[8] = {
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww",

    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    ",,,,,,,,,,",

    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwEwwwww"
    "ww,,,,,,ww"
    ",,,,,,,,,,",

    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "ww,www,www"
    "w,,,w,,,ww"
    ",,,,,,,,,,"
    "1111111111",

    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwEwwwwEww"
    ",,,,,,,,,,"
    ",,,,,,,,,,",

    "wwwwwwwwww"
    "wwwwwwwwww"
    "www,,,wwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "w,,,,,,,,w",

    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "ww,,EE,,ww"
    ",,,,,,,,,,",

    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwww,w"
    "wwwwwww,,w"
    "wwwwww,,,w"
    "wwwwwwwwww"
    ",,,,,,,,,,",
};
// The left half of a pair for columns 1 and 2 of the plan; kSunkenCoffinRight is the other half.
// Where they touch, both have a comma from row 1 down, so the halves meet openly only in row 0.
const char kSunkenCoffinLeft[] =
    "wwwwwwwwww"
    "wwwwwwwww,"
    "wwwwwwww,,"
    "wwwwwwwww,"
    "w,wwwwwww,"
    "w,,wEEEww,"
    "w,,,,,,,,,"
    "ww,,,,,,,,";
const char kSunkenCoffinRight[] =
    "wwwwwwwwww"
    ",wwwwwwwww"
    ",,wwwwwwww"
    ",wwwwwwwww"
    ",wwwwwww,w"
    ",gwEEEw,,w"
    ",,,,,,,,,w"
    ",,,,,,,,ww";
const char kLakeJaws[] =
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    "wwwJwwwwww"
    "wwwwwwwwww"
    "wwwwwwwwww"
    ",,,,,,,,,,";

// ---- The cemetery of the restless dead -------------------------------------------

const char kCemeteryA[] =
    "0000000000"
    "0000000000"
    "0000h00000"
    "021t1t1200"
    "211t0t1120"
    "11rtttr110"
    "11r101r111"
    "11rr0rr111";
// The exact mirror image of kCemeteryA; a change to one has to be made in reverse in the other.
const char kCemeteryB[] =
    "0000000000"
    "0000000000"
    "00000h0000"
    "0021t1t120"
    "0211t0t112"
    "011rtttr11"
    "111r101r11"
    "111rr0rr11";
// The side columns are open in rows 3 and 4 alone, the same two rows in which a hive opens at its
// sides. IsOpenForHive counts this room as an open neighbour, so those two rows must stay open.
const char kCemeterySide[] =
    "tttttttttt"
    "tttttttttt"
    "ttp0c00ptt"
    "0tt0tt0tt0"
    "0400000040"
    "ttt0tt0ttt"
    "ttp0000ptt"
    "1111111111";

// ---- Coffin rooms ------------------------------------------------------------

const char kCoffinPath[] =
    "0000000000"
    "000tttt000"
    "00tttttt00"
    "00t0000t00"
    "00t0000t00"
    "0000g00000"
    "01trrrrt10"
    "1111111111";
const char kCoffinSideRight[] =
    "1111111111"
    "1tttttttt1"
    "1t000000t1"
    "1t00g000t0"
    "1tttt00000"
    "1111100000"
    "1111110000"
    "1111111111";
// The mirror image of kCoffinSideRight: that one opens on its right in rows 3..6, this one on its
// left.
const char kCoffinSideLeft[] =
    "1111111111"
    "1tttttttt1"
    "1t000000t1"
    "0t000g00t1"
    "00000tttt1"
    "0000011111"
    "0000111111"
    "1111111111";
// The hut's doorways open in its fourth row, three above the floor of the
// rooms beside it: a step in each bottom corner and a gap over it let a
// player climb in from either side.
const char kHutCoffinA[] =
    "1111001111"
    "1111001111"
    "d00d00d00d"
    "0g00000::0"
    "0==d00d==0"
    "0021001200"
    "1021001201"
    "1111001111";
const char kHutCoffinB[] =
    "0000000000"
    "0dddddddd0"
    "0d++++++d0"
    "0d0:g:00d0"
    "0dd=00=dd0"
    "0000000000"
    "0000000000"
    "1111001111";
// Used for a coffin drop without a hut. The top row is open over the whole width, so unlike
// kHutCoffinA it needs no separate form under another drop.
const char kCoffinDrop[] =
    "0000000000"
    "000tttt000"
    "00tt00tt00"
    "00t0g00t00"
    "00tt00tt00"
    "0000000000"
    "0000000000"
    "1110000111";

// ---- The hive ------------------------------------------------------------------

enum HiveTest : int8_t { kAny, kYes, kNo, kIs2, kIs24, kOther, kHive, kNotHive, kNone, kLeftHive, kRightHive };

// First matching row wins: kind, the room above, the room below, whether the
// left and right neighbours are open path rooms, and a hive neighbour.
struct HiveRow {
    // Compared as a plain number with the room's own kind. The table holds rows for 22, 24 and 25;
    // a room of another kind would match none and get the first row.
    int16_t kind;
    // The fields take different sets of values: above takes kAny, kIs2, kIs24 or kOther; below
    // kAny, kHive or kNotHive; the open tests kAny, kYes or kNo; other kNone, kLeftHive or
    // kRightHive. HiveRoom ignores a value it does not expect in above, below or other, so the row
    // would match more often than meant.
    HiveTest above, below, leftOpen, rightOpen, other;
    const char* room;
};

// Order matters where a row asks for a hive neighbour: kNone in the last test means "not asked",
// so the kLeftHive and kRightHive rows must stand before the kNone row with the same other tests
// or they would never be reached. The seams match as well: rows of kind 24 over a hive end in
// "ez000000ze", the top row of the kOther rows of kind 25. Under a drop the top opens in columns 4
// and 5, where the kNotHive rows have their gap below.
const HiveRow kHiveRows[] = {
    {22, kAny, kAny, kYes, kYes, kNone,
     "11eeeeee11"
     "eeezzzzeee"
     "eez0000zee"
     "0000000000"
     "0000000000"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {22, kAny, kAny, kYes, kNo, kRightHive,
     "11eeeeeeee"
     "eeezzzzzzz"
     "eez0000000"
     "0000000000"
     "0000000000"
     "eez0000000"
     "eeezzzzzzz"
     "11eeeeeeee"},
    {22, kAny, kAny, kYes, kNo, kNone,
     "11eeeeeee1"
     "eeezzzzzee"
     "eez00000ze"
     "00000000ze"
     "00000000ze"
     "eez00000ze"
     "eeezzzzzee"
     "11eeeeeee1"},
    {22, kAny, kAny, kNo, kAny, kLeftHive,
     "eeeeeeee11"
     "zzzzzzzeee"
     "0000000zee"
     "0000000000"
     "0000000000"
     "0000000zee"
     "zzzzzzzeee"
     "eeeeeeee11"},
    {22, kAny, kAny, kNo, kYes, kNone,
     "1eeeeeee11"
     "eezzzzzeee"
     "ez00000zee"
     "ez00000000"
     "ez00000000"
     "ez00000zee"
     "eezzzzzeee"
     "1eeeeeee11"},
    {22, kAny, kAny, kNo, kNo, kRightHive,
     "11eeeeeeee"
     "eeezzzzzzz"
     "eez0000000"
     "0000000000"
     "0000000000"
     "eez0000000"
     "eeezzzzzzz"
     "11eeeeeeee"},
    {22, kAny, kAny, kNo, kNo, kNone,
     "11eeeeee11"
     "eeezzzzeee"
     "eez0000zee"
     "0000000000"
     "0000000000"
     "ez000000ze"
     "eezz00zzee"
     "eeee00eeee"},
    {25, kIs2, kAny, kYes, kYes, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "0000000000"
     "0000000000"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {25, kOther, kAny, kYes, kYes, kNone,
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "0000000000"
     "0000000000"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {25, kIs2, kAny, kYes, kNo, kRightHive,
     "11ee00eeee"
     "eeez00zzzz"
     "eez0000000"
     "0000000000"
     "0000000000"
     "eez0000000"
     "eeezzzzzzz"
     "11eeeeeeee"},
    {25, kIs2, kAny, kYes, kNo, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "00000000ze"
     "00000000ze"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {25, kOther, kAny, kYes, kNo, kNone,
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "00000000ze"
     "00000000ze"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {25, kIs2, kAny, kNo, kYes, kLeftHive,
     "eeee00ee11"
     "zzzz00zeee"
     "0000000zee"
     "0000000000"
     "0000000000"
     "0000000zee"
     "zzzzzzzeee"
     "eeeeeeee11"},
    {25, kIs2, kAny, kNo, kYes, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "ez00000000"
     "ez00000000"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {25, kOther, kAny, kNo, kYes, kNone,
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez00000000"
     "ez00000000"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {25, kIs2, kAny, kNo, kNo, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "ez000000ze"
     "ez000000ze"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {25, kOther, kAny, kNo, kNo, kNone,
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"
     "ez000000ze"
     "eez0000zee"
     "eeezzzzeee"
     "11eeeeee11"},
    {24, kIs24, kHive, kAny, kAny, kNone,
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "0000000000"
     "0000000000"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kIs24, kNotHive, kAny, kAny, kNone,
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "0000000000"
     "0000000000"
     "ez000000ze"
     "eezz00zzee"
     "eeee00eeee"},
    {24, kIs2, kHive, kYes, kAny, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "00000000ze"
     "00000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kIs2, kHive, kNo, kYes, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "ez00000000"
     "ez00000000"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kIs2, kHive, kNo, kNo, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "ez000000ze"
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kIs2, kNotHive, kAny, kAny, kLeftHive,
     "11ee00ee11"
     "eeez00zeee"
     "0000000zee"
     "00000000ze"
     "00000000ze"
     "00000000ze"
     "eeez00zzee"
     "11ee00eeee"},
    {24, kIs2, kNotHive, kAny, kAny, kRightHive,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000000"
     "ez00000000"
     "ez00000000"
     "ez00000000"
     "eezz00zeee"
     "eeee00ee11"},
    {24, kIs2, kNotHive, kAny, kAny, kNone,
     "11ee00ee11"
     "eeez00zeee"
     "eez0000zee"
     "ez000000ze"
     "ez000000ze"
     "ez000000ze"
     "eezz00zzee"
     "eeee00eeee"},
    {24, kOther, kHive, kYes, kYes, kNone,
     "11eeeeee11"
     "eeezzzzeee"
     "eez0000zee"
     "0000000000"
     "0000000000"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kOther, kNotHive, kYes, kYes, kNone,
     "11eeeeee11"
     "eeezzzzeee"
     "eez0000zee"
     "0000000000"
     "0000000000"
     "ez000000ze"
     "eezz00zzee"
     "eeee00eeee"},
    {24, kOther, kHive, kYes, kNo, kNone,
     "11eeeeeee1"
     "eeezzzzzee"
     "eez00000ze"
     "00000000ze"
     "00000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kOther, kNotHive, kYes, kNo, kRightHive,
     "11eeeeeeee"
     "eeezzzzzzz"
     "eez0000000"
     "0000000000"
     "0000000000"
     "ez00000000"
     "eezz00zzzz"
     "eeee00eeee"},
    {24, kOther, kNotHive, kYes, kNo, kNone,
     "11eeeeeee1"
     "eeezzzzzee"
     "eez00000ze"
     "00000000ze"
     "00000000ze"
     "ez000000ze"
     "eezz00zzee"
     "eeee00eeee"},
    {24, kOther, kHive, kNo, kYes, kNone,
     "1eeeeeee11"
     "eezzzzzeee"
     "ez00000zee"
     "ez00000000"
     "ez00000000"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kOther, kNotHive, kNo, kYes, kLeftHive,
     "eeeeeeee11"
     "zzzzzzzeee"
     "0000000zee"
     "0000000000"
     "0000000000"
     "0000000zee"
     "zzzz00zeee"
     "eeee00ee11"},
    {24, kOther, kNotHive, kNo, kYes, kNone,
     "1eeeeeee11"
     "eezzzzzeee"
     "ez00000zee"
     "ez00000000"
     "ez00000000"
     "ez000000ze"
     "eezz00zzee"
     "eeee00eeee"},
    {24, kOther, kHive, kNo, kNo, kNone,
     "11eeeeee11"
     "eeezzzzeee"
     "eez0000zee"
     "ez000000ze"
     "ez000000ze"
     "ez00zz00ze"
     "ez00zz00ze"
     "ez000000ze"},
    {24, kOther, kNotHive, kNo, kNo, kNone,
     "11eeeeee11"
     "eeezzzzeee"
     "eez0000zee"
     "ez000000ze"
     "ez000000ze"
     "ez000000ze"
     "eezz00zzee"
     "eeee00eeee"},
};
// clang-format on

}  // namespace

namespace jungle {

// The other exit allowed under a drop, with its top row wholly open. The 8 piece fills columns
// 5..9 down to row 6, so it replaces the 2 in column 9 and only the one on the left remains.
const char kExit1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "2000000002"
    "1111111111";
// The obstacles stand on the room's lower floor, where those of the other
// rooms stand: on the raised one a face of two at the room's edge would be a
// wall of three for a player coming from the room beside it. One ceiling
// shelf, clear of both edges: a tree of an obstacle at the edge grows up to
// the row under a shelf there, and a block that fills a diagonal gap at the
// room's edge then closes that row.
const char kPath2[] =
    "0006000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "5000050000"
    "0000000000"
    "1111111111"
    "1111111111";
// The two 5 pieces stand side by side and together fill rows 4..6 over all ten columns, with the
// floor in row 7 untouched. Each is drawn on its own, so any two of the shapes can meet between
// columns 4 and 5.
const char kPath3[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "5000050000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kPath6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "11www11111"
    "1111111111";
// The V piece fills rows 3..6 of columns 1..5 and ends just above the floor. Column 0 stays free,
// so the way in from the left is not hung over.
const char kLanding3a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0V00000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";

}  // namespace jungle

namespace {

// Tells whether a hive should open its side towards this neighbour. A hive is not in the list, so
// a hive beside the room counts as not open; this is why the kLeftHive and kRightHive rows ask for
// kNo or kAny on that side.
bool IsOpenForHive(int32_t kind) {
    return kind == ROOM_PATH || kind == ROOM_PATH_DROP || kind == ROOM_PATH_LANDING ||
           kind == ROOM_CEMETARY_SIDE;
}

// A range test that relies on the hive kinds being numbered in one run from ROOM_HIVE to
// ROOM_HIVE_BOTTOM.
bool IsHive(int32_t kind) {
    return kind >= ROOM_HIVE && kind <= ROOM_HIVE_BOTTOM;
}

// For the two open tests only: anything but kAny and kYes is taken as kNo. kNo with a neighbour
// that is not open gives false == false and passes.
bool Passes(HiveTest test, bool value) {
    return test == kAny || (test == kYes) == value;
}

// Finds the form of a hive room from the kinds of its four neighbours by walking kHiveRows from
// the top. The neighbours' kinds have to be settled in the level's room plan before this runs.
// Example: a room of kind 22 with a path on its left and a hive on its right fails the first row,
// as the hive is not "open", and takes the second, which continues into the hive on the right.
const char* HiveRoom(const Level& level, const RoomContext& room) {
    const int32_t c = room.Column();
    // At the edge columns the neighbouring index would belong to another row of the plan, so
    // ROOM_NONE stands in for it.
    const int32_t left = c > 0 ? level.roomKinds[room.index - 1] : ROOM_NONE;
    const int32_t right = c < kRoomPlanColumns - 1 ? level.roomKinds[room.index + 1] : ROOM_NONE;
    // The plan has 16 cells; in the bottom row the index below would run past its end.
    const int32_t below =
        room.index + kRoomPlanColumns < 16 ? level.roomKinds[room.index + kRoomPlanColumns] : ROOM_NONE;
    const int32_t u = room.kindAbove;
    // A coffin's drop room above is a drop as well: the hive under it takes
    // the rows with the open top (the closed one walled the path in).
    const bool dropAbove = u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP;
    for (const HiveRow& row : kHiveRows) {
        if (row.kind != room.kind) continue;
        bool above = true;
        if (row.above == kIs2) above = dropAbove;
        if (row.above == kIs24) above = u == ROOM_HIVE_TOP;
        // kOther means neither of the special cases above. A hive top under a hive top has its own
        // kIs24 rows and is excluded; another hive kind under a hive top does count as kOther,
        // which gives a room of kind 25 the open top that joins the two.
        if (row.above == kOther) above = !dropAbove && (room.kind != ROOM_HIVE_TOP || u != ROOM_HIVE_TOP);
        if (!above) continue;
        // Only the lower bound is tested here, not the range of IsHive, so a kind numbered beyond
        // the hives counts as a hive below too.
        if (row.below == kHive && below < ROOM_HIVE) continue;
        if (row.below == kNotHive && below >= ROOM_HIVE) continue;
        if (!Passes(row.leftOpen, IsOpenForHive(left)) || !Passes(row.rightOpen, IsOpenForHive(right)))
            continue;
        if (row.other == kLeftHive && !IsHive(left)) continue;
        if (row.other == kRightHive && !IsHive(right)) continue;
        return row.room;
    }
    return kHiveRows[0].room;  // the table covers every case
}

// The village takes the two middle rows of the plan, and only in a level that has the hut variant.
bool InHutRows(const Game& game, const RoomContext& room) {
    return game.jungleHutVariant && (room.Row() == 1 || room.Row() == 2);
}

// For the hut rooms that differ by column: the edge columns have their own,
// the middle two share a pair.
const char* ByHutColumn(const RoomContext& room, const char* left, const char* right, const char* middleA,
                        const char* middleB) {
    if (room.Column() == 0) return left;
    if (room.Column() == 3) return right;
    // Columns 1 and 2 have neighbours on both sides, so one pair of forms suits either.
    return PickForm(middleA, middleB);
}

// Picks a side room and keeps the book on the two that are placed once: it sets
// game.rareRoomPlaced or game.sacrificialPitPlaced as it returns them. A call whose result is
// thrown away would still use them up.
const char* SideRoom(Game& game) {
    // The flag is tested first, so once the rare room is placed this draw is no longer made.
    if (!game.rareRoomPlaced && Draw() % 14 == 0) {
        game.rareRoomPlaced = 1;
        return mines::kFireRoom;
    }
    uint32_t v;
    // With the idol room ruled out the draw runs over 0..8 and cannot reach it; otherwise 9 stands
    // for it and is marked at once, before the next side room is chosen.
    if (game.sacrificialPitPlaced || game.restlessDead || game.lakeLevel) {
        v = Draw() % 9;
    } else {
        v = Draw() % 10;
        if (v == 9) game.sacrificialPitPlaced = 1;
    }
    switch (v) {
        case 0:
            return mines::kSide1;
        case 1:
            return kSide1;
        case 2:
            return kSide2;
        case 3:
            return kSide3;
        // Two values lead to the same room, so kSide4 comes up twice as often as any other single
        // case.
        case 4:
        case 5:
            return kSide4;
        case 6:
            return PickForm(kSide6a, kSide6b);
        case 7:
            return kSide7;
        case 8:
            return kSide8;
        default:
            return kIdolRoom;
    }
}

// Values 0..9 are the ordinary path rooms and 10..12 the hut rooms, all through one switch. The
// default is thus value 12, not a fallback.
const char* PathRoom(const Game& game, const RoomContext& room) {
    uint32_t v = Draw() % 10;
    // The ordinary draw has been made by now and is simply replaced, so every path room in the hut
    // rows is a hut, unlike the landings and drops, which mix in ordinary rooms.
    if (InHutRows(game, room)) v = 10 + Draw() % 3;
    switch (v) {
        case 0:
            return mines::kPath[0];
        case 1:
            return mines::kPath[1];
        case 2:
            return jungle::kPath2;
        case 3:
            return jungle::kPath3;
        case 4:
            return kPath4;
        case 5:
            return PickForm(kPath5a, kPath5b);
        case 6:
            return jungle::kPath6;
        // This template is shared with LandingRoom, so a change to kLanding1 has to suit both
        // kinds of room.
        case 7:
            return kLanding1;
        case 8:
            return kPath8;
        case 9:
            return kPath9;
        case 10:
            return PickForm(kHutPath10a, kHutPath10b);
        case 11:
            return kHutPath11;
        default:
            return kHutPath12;
    }
}

// Four landings in five within the hut rows are huts, chosen by column; the rest, and all landings
// elsewhere, use the value drawn at the start.
const char* LandingRoom(const Game& game, const RoomContext& room) {
    const uint32_t v = Draw() % 7;
    // The second draw is made only inside the hut rows, as the row test comes first.
    if (InHutRows(game, room) && Draw() % 5 < 4)
        return ByHutColumn(room, kHutLanding0, kHutLanding3, kHutLandingMiddleA, kHutLandingMiddleB);
    switch (v) {
        case 0:
            return mines::kLanding0;
        case 1:
            return kLanding1;
        case 2:
            return PickForm(kLanding2a, kLanding2b);
        case 3:
            return PickForm(jungle::kLanding3a, kLanding3b);
        case 4:
            return PickForm(kLanding4a, kLanding4b);
        case 5:
            return kLanding5;
        default:
            return kLanding6;
    }
}

// Chooses a drop room by what is above it: under another drop only forms with an open top may be
// used, as a closed one would stop the path. Three in five within the hut rows are huts.
const char* DropRoom(const Game& game, const RoomContext& room) {
    const bool underDrop = room.kindAbove == ROOM_PATH_DROP || room.kindAbove == ROOM_COFFIN_DROP;
    if (InHutRows(game, room) && Draw() % 5 < 3) {
        if (underDrop)
            return ByHutColumn(room, kHutDropUnderDrop0, kHutDropUnderDrop3, kHutDropUnderDropMiddleA,
                               kHutDropUnderDropMiddleB);
        return PickForm(kHutDropA, kHutDropB);
    }
    static const char* const kDrops[6] = {kDrop0, kDrop1, kDrop2, kDrop3, kDrop4, kDrop5};
    // The first five entries have an open top and the sixth does not, so the shorter modulus is
    // what keeps kDrop5 away from a drop above. A new drop with an open top has to go before
    // kDrop5, and both numbers have to be raised.
    return kDrops[underDrop ? Draw() % 5 : Draw() % 6];
}

// Picks the template for one room. The door flag comes before the kind: 1 gives an entrance and 2
// an exit whatever the kind says, and only the rest are chosen by kind. It takes the game by a
// changeable reference because SideRoom records the rooms placed once.
const char* ChooseTemplate(const Level& level, const RoomContext& room, int32_t doorFlag, Game& game) {
    const int32_t k = room.kind;
    if (doorFlag == 1) {
        // An entrance in a drop room needs a gap in its floor, or the path could not go on down
        // from the first room.
        if (k == ROOM_PATH_DROP) return PickForm(kDropEntrance0, kDropEntrance1);
        return PickForm(mines::kEntrance0, kEntrance1);
    }
    if (doorFlag == 2) {
        // Tested before the room above is looked at: the lake has a single exit, which is open at
        // the top and so suits a drop as well.
        if (game.lakeLevel) return kLakeExit;
        // A coffin drop room above counts as a drop here too, and so does the
        // top of a hive made from the drop room above (its gap opens over the
        // middle columns): the other exits may have their top row sealed by
        // the jungle's "6" pieces.
        if (room.kindAbove == ROOM_PATH_DROP || room.kindAbove == ROOM_COFFIN_DROP ||
            room.kindAbove == ROOM_HIVE_TOP)
            return PickForm(kExit0, jungle::kExit1);
        switch (Draw() % 5) {
            case 0:
                return kExit0;
            case 1:
                return jungle::kExit1;
            // The mines' entrance templates serve as exits here as well, so a change to them
            // affects both uses.
            case 2:
                return mines::kEntrance0;
            case 3:
                return mines::kEntrance1;
            default:
                return PickForm(kExit4a, kExit4b);
        }
    }
    switch (k) {
        case ROOM_SIDE:
            return SideRoom(game);
        case ROOM_PATH:
            return PathRoom(game, room);
        case ROOM_PATH_LANDING:
            return LandingRoom(game, room);
        case ROOM_SHOP_RIGHT:
        case ROOM_SHOP_LEFT:
            return PickShopTemplate(mines::kShops, room);
        case ROOM_LAKE_SURFACE: {
            // A hive's top or a coffin's drop room over the lake is the
            // path's drop as well: the surface under it keeps its top open.
            const int32_t u = room.kindAbove;
            const bool underDrop = u == ROOM_PATH_DROP || u == ROOM_HIVE_TOP || u == ROOM_COFFIN_DROP;
            // As with the drops, the order in the table carries the rule: a surface counts as open
            // because it is among the first five, not by its look. Entry 6 has an open top row too
            // but is not drawn under a drop.
            return kLakeSurface[underDrop ? Draw() % 5 : Draw() % 8];
        }
        case ROOM_LAKE_DEEP:
            // The coffin pair goes by column alone and replaces the draw in columns 1 and 2, so
            // the two halves come out side by side. Columns 0 and 3 still draw an ordinary deep
            // room.
            if (room.coffinCharacter == 15 && room.Column() == 1) return kSunkenCoffinLeft;
            if (room.coffinCharacter == 15 && room.Column() == 2) return kSunkenCoffinRight;
            return kLakeDeep[Draw() % 8];
        case ROOM_LAKE_JAWS:
            return kLakeJaws;
        case ROOM_HIVE:
        case ROOM_HIVE_TOP:
        case ROOM_HIVE_BOTTOM:
            return HiveRoom(level, room);
        case ROOM_CEMETARY:
            return PickForm(kCemeteryA, kCemeteryB);
        case ROOM_CEMETARY_SIDE:
            return kCemeterySide;
        case ROOM_COFFIN_PATH:
        case ROOM_COFFIN_LANDING:
            return kCoffinPath;
        case ROOM_COFFIN_SIDE_RIGHT:
            return kCoffinSideRight;
        case ROOM_COFFIN_SIDE_LEFT:
            return kCoffinSideLeft;
        case ROOM_COFFIN_DROP:
            if (room.coffinCharacter == 16) {
                // Chosen before the room above is checked, so the choice is made even when the
                // next lines settle on kHutCoffinB.
                const char* hut = PickForm(kHutCoffinA, kHutCoffinB);
                // Under a drop only the form with the open top: the other one
                // opens its top in the middle columns alone, and the gap of
                // the drop above seldom lies over them.
                const bool underDrop = room.kindAbove == ROOM_PATH_DROP || room.kindAbove == ROOM_COFFIN_DROP;
                return underDrop ? kHutCoffinB : hut;
            }
            return kCoffinDrop;
        case ROOM_VAULT:
            return mines::kVault;
        default:
            // ROOM_PATH_DROP has no case of its own and is handled here, as is any kind not named
            // above; such a kind gets a room with a gap in its floor.
            return DropRoom(game, room);
    }
}

// JungleCatalogue lists the hive rows one by one, from index 0 to 34. This stops the build when
// the table changes length, so that the list is brought into line along with the number.
static_assert(std::size(kHiveRows) == 35);

// The kinds the jungle selector answers for. ROOM_PATH_DROP is here although ChooseTemplate serves
// it only through its default; a case added there needs an entry here.
const int32_t kKinds[] = {
    ROOM_SIDE,        ROOM_PATH,           ROOM_PATH_DROP,         ROOM_PATH_LANDING,     ROOM_SHOP_RIGHT,
    ROOM_SHOP_LEFT,   ROOM_LAKE_SURFACE,   ROOM_LAKE_DEEP,         ROOM_LAKE_JAWS,        ROOM_HIVE,
    ROOM_HIVE_TOP,    ROOM_HIVE_BOTTOM,    ROOM_CEMETARY,          ROOM_CEMETARY_SIDE,    ROOM_COFFIN_PATH,
    ROOM_COFFIN_DROP, ROOM_COFFIN_LANDING, ROOM_COFFIN_SIDE_RIGHT, ROOM_COFFIN_SIDE_LEFT, ROOM_VAULT,
};

}  // namespace

// Gathers every template ChooseTemplate names, the piece sets and the kinds. A template used in
// several places, such as kLanding1 or mines::kEntrance0, is entered once. The list is kept by
// hand: a new template that is returned but not entered here would work in play and yet be absent
// from the catalogue.
AreaCatalogue JungleCatalogue() {
    // Built on first use, as it holds entries of other areas' tables.
    static const char* const kAllTemplates[] = {
        mines::kEntrance0,
        kEntrance1,
        kDropEntrance0,
        kDropEntrance1,
        kExit0,
        jungle::kExit1,
        mines::kEntrance1,
        kExit4a,
        kExit4b,
        kLakeExit,
        mines::kFireRoom,
        mines::kSide1,
        kSide1,
        kSide2,
        kSide3,
        kSide4,
        kSide6a,
        kSide6b,
        kSide7,
        kSide8,
        kIdolRoom,
        mines::kPath[0],
        mines::kPath[1],
        jungle::kPath2,
        jungle::kPath3,
        kPath4,
        kPath5a,
        kPath5b,
        jungle::kPath6,
        kLanding1,
        kPath8,
        kPath9,
        kHutPath10a,
        kHutPath10b,
        kHutPath11,
        kHutPath12,
        mines::kLanding0,
        kLanding2a,
        kLanding2b,
        jungle::kLanding3a,
        kLanding3b,
        kLanding4a,
        kLanding4b,
        kLanding5,
        kLanding6,
        kHutLanding0,
        kHutLanding3,
        kHutLandingMiddleA,
        kHutLandingMiddleB,
        kDrop0,
        kDrop1,
        kDrop2,
        kDrop3,
        kDrop4,
        kDrop5,
        kHutDropUnderDrop0,
        kHutDropUnderDrop3,
        kHutDropUnderDropMiddleA,
        kHutDropUnderDropMiddleB,
        kHutDropA,
        kHutDropB,
        mines::kShops.ordinary[0],
        mines::kShops.ordinary[1],
        mines::kShops.oneFigure[0],
        mines::kShops.oneFigure[1],
        mines::kShops.twoFigures[0],
        mines::kShops.twoFigures[1],
        mines::kShops.threeFigures[0],
        mines::kShops.threeFigures[1],
        mines::kShops.prizeWheel[0],
        mines::kShops.prizeWheel[1],
        kLakeSurface[0],
        kLakeSurface[1],
        kLakeSurface[2],
        kLakeSurface[3],
        kLakeSurface[4],
        kLakeSurface[5],
        kLakeSurface[6],
        kLakeSurface[7],
        kLakeDeep[0],
        kLakeDeep[1],
        kLakeDeep[2],
        kLakeDeep[3],
        kLakeDeep[4],
        kLakeDeep[5],
        kLakeDeep[6],
        kLakeDeep[7],
        kSunkenCoffinLeft,
        kSunkenCoffinRight,
        kLakeJaws,
        kCemeteryA,
        kCemeteryB,
        kCemeterySide,
        kCoffinPath,
        kCoffinSideRight,
        kCoffinSideLeft,
        kHutCoffinA,
        kHutCoffinB,
        kCoffinDrop,
        mines::kVault,
        kHiveRows[0].room,
        kHiveRows[1].room,
        kHiveRows[2].room,
        kHiveRows[3].room,
        kHiveRows[4].room,
        kHiveRows[5].room,
        kHiveRows[6].room,
        kHiveRows[7].room,
        kHiveRows[8].room,
        kHiveRows[9].room,
        kHiveRows[10].room,
        kHiveRows[11].room,
        kHiveRows[12].room,
        kHiveRows[13].room,
        kHiveRows[14].room,
        kHiveRows[15].room,
        kHiveRows[16].room,
        kHiveRows[17].room,
        kHiveRows[18].room,
        kHiveRows[19].room,
        kHiveRows[20].room,
        kHiveRows[21].room,
        kHiveRows[22].room,
        kHiveRows[23].room,
        kHiveRows[24].room,
        kHiveRows[25].room,
        kHiveRows[26].room,
        kHiveRows[27].room,
        kHiveRows[28].room,
        kHiveRows[29].room,
        kHiveRows[30].room,
        kHiveRows[31].room,
        kHiveRows[32].room,
        kHiveRows[33].room,
        kHiveRows[34].room,
    };
    // All three arrays have static storage, so they last until the program ends, whoever holds the
    // returned catalogue.
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

// Fills the buffer with one finished jungle room: read the room's surroundings, choose a template,
// then lay it out with pieces from DrawPiece. The plan must be complete beforehand, since the
// choice depends on the rooms around this one, and game must be set, as it is dereferenced here.
// Running it twice for a room draws afresh and may spend a room that is placed only once.
void Level::SelectJungleRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    PlaceTemplate(buffer, ChooseTemplate(*this, room, doorFlag, *game), DrawPiece, *game);
}
