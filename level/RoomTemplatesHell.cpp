// Hell's room templates and selector (levels 17..20): hell rock, lava and
// vampires, Vlad's castle column on level 17, and the fixed plan of level 20
// around the throne of the king of the underworld, whose top corners hold the
// exit on the side the plan's layout variant gives. Hell's "V" piece is three
// rows high, unlike the jungle's vines.
#include <vector>

#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"
#include "level/ShopKind.h"

namespace room_templates {

namespace {

// Drawn for one "5" in eight, then evenly among the three, so each comes up once in 24. Row and
// column numbers in the notes here count from 0. A piece's zeros are written as well as its
// blocks, so its whole five by three area replaces what the template had there.
const RoomPiece kSpecial5[3] = {
    {{"00000", "00000", "00022"}},
    {{"00000", "sssss", "11111"}},
    {{"00000", "00000", "22000"}},
};
// The common outcome of "5", each form 7 times in 16. Both close their bottom row across all five
// columns, so a marker on row 4 puts that row on row 6, right on top of a floor in row 7.
const RoomPiece kPlain5[2] = {
    {{"00000", "00000", "22222"}},
    {{"00000", "22222", "11111"}},
};
// The right column and the bottom row are empty. With the marker on row 4 the blocks fill rows 4
// and 5 and row 6 stays clear, which leaves a way along the floor beneath the piece.
const RoomPiece kObstacle6[] = {{{"11110", "22220", "00000"}}};
// The "9" sits in the middle of the top row, two columns right of the marker: an "8" at row 3,
// column 3 puts it at row 3, column 5, on a base that widens from three to five blocks.
const RoomPiece kDoor8[] = {{{"00900", "01110", "11111"}}};
// The first three forms keep their bottom row empty, while the last two, which mirror each other,
// use all three rows and hang a "u" at each side of the lowest. A template therefore has to leave
// room for three rows under its "V", not two.
const RoomPiece kVampires[5] = {
    {{"0hhh0", "00u00", "00000"}}, {{"0hhh0", "0u0u0", "00000"}}, {{"0hhh0", "0uu00", "00000"}},
    {{"0hh00", "hhhh0", "uhhu0"}}, {{"00hh0", "0hhhh", "0uhhu"}},
};

// What the checks and tools are told about DrawPiece; the drawing itself does not read this table.
// The two must change together: a piece set added to one alone is either never drawn or never
// checked. "5" has two entries because DrawPiece chooses between two arrays for it.
const RoomPieceSet kPieceSets[] = {
    {'5', "special", kSpecial5}, {'5', "", kPlain5},   {'6', "", kObstacle6},
    {'8', "", kDoor8},           {'V', "", kVampires},
};

// Called once for each marker met in the scan, so the number of draws made here shifts every later
// random choice. "5" takes two draws on either branch, "V" takes one, and "6" and "8" take none,
// having a single form.
const RoomPiece* DrawPiece(char marker, const Game&) {
    switch (marker) {
        case '5':
            if (Draw() % 8 == 0) return &kSpecial5[Draw() % 3];
            return &kPlain5[Draw() & 1];
        case '6':
            return &kObstacle6[0];
        case '8':
            return &kDoor8[0];
        case 'V':
            return &kVampires[Draw() % 5];
        // Every other code, such as "0", "h" or the "&" of kPath13, is no marker in hell and stays
        // in the template for the room interpreter.
        default:
            return nullptr;
    }
}

// clang-format off
const char kYamaTopLeftDoor[] =
    "0000Q000L0"
    "00000000L0"
    "09000000L0"
    "hhhh00h0L0"
    "hhhh00h000"
    "hhhh00h000"
    "hhhh00h000"
    "0000000000";
// Differs from the door form only in row 2, where "CCC" replaces the "9" and its neighbours. Its
// "Q" stands in column 4, the left one of the two columns the side walls keep free, so it must not
// be moved on its own.
const char kYamaTopLeft[] =
    "0000Q000L0"
    "00000000L0"
    "CCC00000L0"
    "hhhh00h0L0"
    "hhhh00h000"
    "hhhh00h000"
    "hhhh00h000"
    "0000000000";
const char kYamaTopRightDoor[] =
    "0L000Q0000"
    "0L00000000"
    "0L00000090"
    "0L0h00hhhh"
    "000h00hhhh"
    "000h00hhhh"
    "000h00hhhh"
    "0000000000";
// The exact mirror of kYamaTopLeft, as the door form is of the left door form; the "Q" falls in
// column 5. An edit to one corner belongs in its mirror too, or the two layout variants stop being
// equal.
const char kYamaTopRight[] =
    "0L000Q0000"
    "0L00000000"
    "0L00000CCC"
    "0L0h00hhhh"
    "000h00hhhh"
    "000h00hhhh"
    "000h00hhhh"
    "0000000000";
// King Yama's arena spans the two middle columns of the top two room rows:
// the head sits in the top row, its hands' floor line 2.8 below it and the
// arena floor on the fourth row of the room below; nothing stands between
// the head and the level's ceiling, which his ram strikes and under which
// his bones appear.
const char kYamaTopMidLeft[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0hhhh00000"
    "0000000000"
    "0000000Y00"
    "0000000000"
    "hhh0000000";
// Mirrors the left half except for the "Y", which stands only in that half. The pair makes one
// scene, so the "Y" must appear in just one of the two rooms.
const char kYamaTopMidRight[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "00000hhhh0"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000hhh";
// Row 3 is the arena floor: columns 3 to 9 here meet columns 0 to 6 of the right half, an unbroken
// run of 14 cells. Shortening either end at the shared edge would split it.
const char kYamaUpperMidLeft[] =
    "0000000000"
    "0000000000"
    "00hh000000"
    "000hhhhhhh"
    "0000000000"
    "00000000hh"
    "0000000000"
    "hh000000hh";
// The mirror of the left half. The short ledges of rows 5 and 7 also join over the edge, two cells
// from each room making four.
const char kYamaUpperMidRight[] =
    "0000000000"
    "0000000000"
    "000000hh00"
    "hhhhhhh000"
    "0000000000"
    "hh00000000"
    "0000000000"
    "hh000000hh";
// The four bottom rooms have the same last three rows, so the "q" row and the two "w" rows below
// it run level across all 40 cells. A change to those rows has to be made in all four.
const char kYamaBottomLeft[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "000X000000"
    "qqqqqqqqqq"
    "wwwwwwwwww"
    "wwwwwwwwww";
// Carries the "9" of the bottom row in its last column. YamaRoom picks it by room kind alone, so
// it is placed whatever the door flag says.
const char kYamaStart[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00000z0009"
    "qqqqqqqqqq"
    "wwwwwwwwww"
    "wwwwwwwwww";
// The plain stretch of the bottom row, with nothing above the "q" surface.
const char kYamaBottomMidRight[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "qqqqqqqqqq"
    "wwwwwwwwww"
    "wwwwwwwwww";
// The mirror of kYamaBottomLeft: its "X" moves from column 3 to column 6.
const char kYamaBottomRight[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "000000X000"
    "qqqqqqqqqq"
    "wwwwwwwwww"
    "wwwwwwwwww";
// The top row is open, which is why this form and its mirror may also be used beneath a drop room.
const char kExit0[] =
    "0000000000"
    "00100hhhh0"
    "00100h00h0"
    "00110h00h2"
    "0012000000"
    "90111h==h0"
    "1111111120"
    "1111111111";
// kExit0 mirrored cell for cell; the "9" moves from the left edge to the right edge.
const char kExit1[] =
    "0000000000"
    "0hhhh00100"
    "0h00h00100"
    "2h00h01100"
    "0000002100"
    "0h==h11109"
    "0211111111"
    "1111111111";
// Closed above and below and entered from the sides through rows 3 to 5. Only SideRoom hands it
// out, and the flag it sets there keeps it from being drawn again while that flag stands.
const char kIdolRoom[] =
    "1111111111"
    "01*1111*10"
    "0011111100"
    "0000000000"
    "0000I00000"
    "0011A01100"
    "01*1111*10"
    "1111111111";
// The left wall is solid and the way in is on the right edge, at rows 4 to 6, so this form serves
// ROOM_SHOP_RIGHT only; ROOM_SHOP_LEFT takes the market's template instead.
const char kPrizeWheel[] =
    "1111111111"
    "1111111111"
    "1111221111"
    "1Kl0000211"
    "111000W010"
    "10%00000k0"
    "1$%00S0000"
    "bbbbbbbbbb";
// The last row leaves columns 2 to 7 open between walls two cells thick, matching the first row of
// both middle forms below it.
const char kVladTop[] =
    "0000hh0000"
    "00shhhhs00"
    "0shhhhhhs0"
    "0hhhU0hhh0"
    "shh0000hhs"
    "hhhh00hhhh"
    "hhQ0000Qhh"
    "hh000000hh";
// Both middle forms begin and end with the same open row, "hh000000hh", so either one joins the
// top room, the bottom room or another middle room. Keep those two rows as they are when changing
// the inside.
const char kVladMiddleA[] =
    "hh000000hh"
    "hh000000hh"
    "hh00hh00hh"
    "hh000000hh"
    "hh0u00u0hh"
    "hh000000hh"
    "hh00hh00hh"
    "hh000000hh";
const char kVladMiddleB[] =
    "hh000000hh"
    "hh000000hh"
    "hh000000hh"
    "hh0hhhh0hh"
    "hh000000hh"
    "hh000u00hh"
    "hh000000hh"
    "hh000000hh";
// The foot of the column: its last row is solid, and the two "L" runs in columns 3 and 6 reach
// from the top edge down to row 4.
const char kVladBottom[] =
    "hh0L00L0hh"
    "hhhL00Lhhh"
    "040L00L040"
    "hhhL00Lhhh"
    "hh0L00L0hh"
    "040ssss040"
    "hhshhhhshh"
    "hhhhhhhhhh";
const char kCoffinPath[] =
    "0000000000"
    "0000000000"
    "001wwww100"
    "001wwww100"
    "0111111110"
    "0110000110"
    "0000g00000"
    "1111111111";
// The coffin's pen is a low rim on a step: a player climbs over it from the
// room's floor and out of it again.
const char kCoffinLanding[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0h00g000h0"
    "0hhhhhhhh0"
    "1111111111";
// Made for a player falling in: the first two rows are empty, the pen is open at the top between
// columns 3 and 6, and the floor's gap lies under the same columns.
const char kCoffinDropUnderDrop[] =
    "0000000000"
    "0000000000"
    "0hh0000hh0"
    "0h00g000h0"
    "0hhhhhhhh0"
    "0000000000"
    "0000000000"
    "1110000111";
// The coffin is in a closed box whose lid is the room's top row, so nothing could enter from
// above. ChooseTemplate uses this form only if the room above is not a ROOM_PATH_DROP.
const char kCoffinDrop[] =
    "hhhhhhhhhh"
    "h00000000h"
    "h000g0000h"
    "hhhhhhhhhh"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111001111";
// The "5" at row 4, column 3 is cell 43, so its rows are written from cells 43, 53 and 63. They
// cover columns 3 to 7 and end on row 6, just above the floor; a marker one row lower would write
// into the floor itself.
const char kSide1[] =
    "0000000000"
    "0000000000"
    "0hhhhhhhh0"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
// Serves two lists: case 2 of SideRoom and case 8 of PathRoom. A change must suit a room on the
// main path as well as a side room.
const char kSide2[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0hh0000hh0"
    "0hh0000hh0"
    "1111111111";
// Its solid top rows are no hindrance in a side room, but would shut out a player arriving by a
// drop, so it does not belong among the landing rooms.
const char kSide3a[] =
    "1111111111"
    "1111111111"
    "1100000011"
    "0000000000"
    "0000000000"
    "0000u00000"
    "0000000000"
    "1111111111";
const char kSide3b[] =
    "hhhhhhhhhh"
    "h00000000h"
    "h00000000h"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The "6" fills rows 4 and 5 in columns 3 to 6 and clears row 6, so the floor can be walked from
// edge to edge below it.
const char kSide4a[] =
    "0000000000"
    "0000000000"
    "000-00-000"
    "000h00h000"
    "0006000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The "V" is as far right as a piece five wide can go: from column 5 it ends in column 9. One
// column further and the end of each row would carry over into column 0 of the next.
const char kSide4b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "00000V0000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide7[] =
    "2222222222"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000500000"
    "0000000000"
    "0000000000"
    "1111111111";
// The "V" on row 4 lies below the frame, so the piece takes rows 4 to 6 and leaves the frame
// whole.
const char kSide8[] =
    "1111111111"
    "1hhhhhhhh1"
    "1h000000h1"
    "0000000000"
    "0000V00000"
    "0000000000"
    "0000000000"
    "1111111111";
// Has no markers, so it always looks the same: pillars in the even columns, tallest in column 4,
// with an "s" in each odd column of row 6 between them.
const char kPath6[] =
    "0000000000"
    "0000q00000"
    "0000200000"
    "00q010q000"
    "0020102000"
    "q0101010q0"
    "1s1s1s1s1s"
    "1111111111";
const char kPath7a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0hhh00hhh0"
    "1111111111";
const char kPath7b[] =
    "hhhhhhhhhh"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The "V" on row 2 covers rows 2 to 4, which leaves rows 5 and 6 free above the floor whichever
// vampire piece is drawn.
const char kPath9[] =
    "0000000000"
    "0000000000"
    "00V0000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
// The "w" cells are set into row 6, with the solid floor of row 7 under them, so the pools have a
// bottom and the banks between them are one cell high.
const char kPath11a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "11ww11ww11"
    "1111111111";
const char kPath11b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111wwww11"
    "1111111111";
// Shared with LandingRoom, whose last case picks between this form and kPath12b. Both must keep an
// open top row for a player dropping in.
const char kPath12a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "00h0000h00"
    "00h0000h00"
    "0000000000"
    "0000000000"
    "1111111111";
// The block at the piece's right keeps clear of the piece's five columns (the
// piece would overwrite it): from it a player climbs onto the piece.
const char kPath12b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0006000000"
    "0000000000"
    "00h00000h0"
    "1111111111";
// The "&" hangs directly under two solid rows and passes through the marker scan unchanged. With
// that closed top the room is used for ROOM_PATH only.
const char kPath13[] =
    "1111111111"
    "1111111111"
    "0000&00000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kLanding1a[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0hhhhhhhh0"
    "0000000000"
    "1111111111";
const char kLanding1b[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00hhhhhh00"
    "1111111111";
// The narrowest top among hell's own landing rooms: just columns 4 and 5 are open. A drop room's
// floor gap has to reach those columns for the two rooms to join, which is worth checking whenever
// a gap is moved.
const char kLanding2[] =
    "hhhq00qhhh"
    "q00000000q"
    "000q00q000"
    "q==h00h==q"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
// Its ledges stand on the floor, below the row by which neighbours meet it.
const char kLanding4[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "h00000000h"
    "hh000000hh"
    "1111111111";
// Two pieces side by side: five columns from column 0 and five from column 5 fill the row exactly.
// The scan expands the left one first, so a wider piece would overwrite the second marker before
// the scan reached it.
const char kLanding5[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "5000050000"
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
    "000u000000"
    "1111111111";
const char kLanding7[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "00V0000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kDrop1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000V00000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000111";
// The "5" is on row 5, so its third row lands on the floor row, cells 75 to 79, and replaces what
// stands here. A plain piece closes columns 5 to 9 and leaves columns 2 to 4 of the gap; the
// special "00022" keeps columns 2 to 7 open.
const char kDrop2[] =
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000050000"
    "0000000000"
    "1100000011";
// The yeti cave's drop 3 with its gap a cell wider to the left: a landing room
// whose top opens only in its fifth and sixth columns then meets it in two
// columns, so the diagonal-gap pass cannot close the one they shared.
const char kDrop3[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "0000000000"
    "1111000011";
// The yeti cave's drop 10 with its pieces a row higher: hell's "6" piece at
// the left edge would close the fifth row, by which a player comes in from a
// neighbour on that side.
const char kDrop10[] =
    "1111111111"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "2200000022";
// The piece fills columns 3 to 7 of rows 3 to 5. Row 6 stays empty, so a player can still get
// under it to the two-cell gap in columns 4 and 5.
const char kDrop5[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "hh050000hh"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111001111";
const char kDrop6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0hhh00hhh0"
    "0000000000"
    "1110000111";
// The top two rows are closed, so its place in ChooseTemplate's list is past the first seven
// entries, which are the ones allowed beneath a drop.
const char kDrop8[] =
    "hhhhhhhhhh"
    "1111111111"
    "0000000000"
    "0000000000"
    "0006000000"
    "0000000000"
    "0000000000"
    "1100000111";
// The side walls of level 20 keep their fifth and sixth columns free of
// blocks and spikes: the ladders of the top corners grow down them, the left
// one in the fifth column and the right one in the sixth, to the floor of the
// bottom row, and they are the way up to the exit. A ledge in those columns
// stopped the ladder on it, with the next ledge three or more cells higher.
const char* const kYamaSideWalls[6] = {
    "0000000000"
    "0070000000"
    "0212000700"
    "0000Q00120"
    "0700000000"
    "2100000000"
    "0Q00002120"
    "0000000000",

    "0000000000"
    "0Q00000000"
    "0210007000"
    "0000002120"
    "0070000000"
    "0021000000"
    "0000000Q00"
    "0000000000",

    "0000000000"
    "0000002120"
    "00Q0000000"
    "0212000000"
    "0000000700"
    "0000Q00000"
    "0000002120"
    "0000000000",

    "0000000000"
    "7000000070"
    "2100000012"
    "0000Q00000"
    "0000002120"
    "0700000070"
    "0000000000"
    "0000000000",

    "0000000000"
    "0000Q00000"
    "0000000000"
    "2120002120"
    "0000000000"
    "000Q000000"
    "0007000000"
    "0000000000",

    "0000000000"
    "0210000000"
    "0000000Q00"
    "0700000000"
    "0000002120"
    "0Q00000000"
    "2120000000"
    "0000000000",
};
// The left and right rooms draw their forms separately, so all four pairings occur. Only when both
// take the first form do the ledges of row 2 meet, four cells and four cells making eight.
const char* const kYamaLowerMidLeft[2] = {
    "0000000000"
    "0000000000"
    "000000hhhh"
    "0000000000"
    "hhh0000000"
    "0000000000"
    "0000000hhh"
    "0000000000",

    "0000000000"
    "hhh0000000"
    "0000000000"
    "00000hhh00"
    "0000000000"
    "hh00000000"
    "0000000000"
    "0000000000",
};
// Each form mirrors the left room's form of the same index.
const char* const kYamaLowerMidRight[2] = {
    "0000000000"
    "0000000000"
    "hhhh000000"
    "0000000000"
    "0000000hhh"
    "0000000000"
    "hhh0000000"
    "0000000000",

    "0000000000"
    "0000000hhh"
    "0000000000"
    "00hhh00000"
    "0000000000"
    "00000000hh"
    "0000000000"
    "0000000000",
};
// The second form of each entrance mirrors the first; the first entrance's
// second form keeps its right column open below its shelf (its piece one
// column in), so a drop room beside it, whose own piece may close its left
// column's fifth and sixth rows, is still met in the fourth and seventh.
const char* const kEntranceForms[12] = {
    "1100000L00"
    "2h09000L00"
    "hhhhhhhL00"
    "h000000L00"
    "0050000L00"
    "0000000L00"
    "0000000000"
    "1111111111",

    "00L0000011"
    "00L00090h2"
    "00Lhhhhhhh"
    "00L0000000"
    "00L0500000"
    "00L0000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0hhhhhhhh0"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "hhhhhhhhhh"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1111111111",

    "1100000L00"
    "2h09000L00"
    "hhhhhhhL00"
    "h060000L00"
    "0000000L00"
    "0000000L00"
    "0000000000"
    "1111001111",

    "00L0000011"
    "00L00090h2"
    "00Lhhhhhhh"
    "00L00600hh"
    "00L0000000"
    "00L0000000"
    "0000000000"
    "1111001111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000011",

    "0000000000"
    "0hhhhhhhh0"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1100000011",

    "hhhhhhhhhh"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "2200000022",
};
// clang-format on

// Level 20's plan rooms; null for any other kind.
const char* YamaRoom(const Level& level, int32_t kind) {
    // Any variant other than 1 puts the door in the right corner. Both corners read the same
    // value, so exactly one of them gets the door form.
    const bool leftDoor = level.layoutVariant == 1;
    switch (kind) {
        case ROOM_YAMA_TOP_LEFT:
            return leftDoor ? kYamaTopLeftDoor : kYamaTopLeft;
        case ROOM_YAMA_TOP_RIGHT:
            return leftDoor ? kYamaTopRight : kYamaTopRightDoor;
        case ROOM_YAMA_TOP_MIDLEFT:
            return kYamaTopMidLeft;
        case ROOM_YAMA_TOP_MIDRIGHT:
            return kYamaTopMidRight;
        case ROOM_YAMA_UPPER_MIDLEFT:
            return kYamaUpperMidLeft;
        case ROOM_YAMA_UPPER_MIDRIGHT:
            return kYamaUpperMidRight;
        case ROOM_YAMA_SIDE_LEFT:
        case ROOM_YAMA_SIDE_RIGHT:
            // Left and right walls share one list, so each form has to work on both sides and keep
            // both ladder columns free, not just the one its side needs.
            return kYamaSideWalls[Draw() % 6];
        case ROOM_YAMA_LOWER_MIDLEFT:
            return PickForm(kYamaLowerMidLeft[0], kYamaLowerMidLeft[1]);
        case ROOM_YAMA_LOWER_MIDRIGHT:
            return PickForm(kYamaLowerMidRight[0], kYamaLowerMidRight[1]);
        case ROOM_YAMA_BOTTOM_LEFT:
            return kYamaBottomLeft;
        case ROOM_YAMA_BOTTOM_MIDLEFT:
            return kYamaStart;
        case ROOM_YAMA_BOTTOM_MIDRIGHT:
            return kYamaBottomMidRight;
        case ROOM_YAMA_BOTTOM_RIGHT:
            return kYamaBottomRight;
        default:
            // Null tells ChooseTemplate to go on with the ordinary rules; no random number has
            // been drawn by then.
            return nullptr;
    }
}

const char* SideRoom(const RoomContext& room, Game& game) {
    // The flag is tested first, so once the rare room is placed this draw is no longer made and
    // the following choices use earlier numbers of the sequence. Swapping the two tests would
    // change the levels a seed gives.
    if (!game.rareRoomPlaced && Draw() % 14 == 0) {
        game.rareRoomPlaced = 1;
        return mines::kFireRoom;
    }
    uint32_t v;
    // Nine outcomes leave out the idol room, ten include it. The flag, despite its name, is what
    // marks kIdolRoom as placed here, and rooms of index 12 and above can never draw it.
    if (game.sacrificialPitPlaced || room.index >= 12) {
        v = Draw() % 9;
    } else {
        v = Draw() % 10;
        // Set as soon as 9 is drawn, since the switch below then certainly returns kIdolRoom; the
        // next side room sees the flag and draws from nine.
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
            return PickForm(kSide3a, kSide3b);
        case 4:
            return PickForm(kSide4a, kSide4b);
        case 5:
            return mines::kSide6;
        case 6:
            return mines::kSide7;
        case 7:
            return kSide7;
        case 8:
            return kSide8;
        default:
            return kIdolRoom;
    }
}

const char* PathRoom() {
    const uint32_t v = Draw() % 14;
    // Numbers 0 to 5 index the mines' list directly, and 10 does so again below; the others are
    // hell's own. A room with two forms still has one chance in 14, so each of its forms has one
    // in 28.
    if (v <= 5) return mines::kPath[v];
    switch (v) {
        case 6:
            return kPath6;
        case 7:
            return PickForm(kPath7a, kPath7b);
        case 8:
            return kSide2;
        case 9:
            return kPath9;
        case 10:
            return mines::kPath[10];
        case 11:
            return PickForm(kPath11a, kPath11b);
        case 12:
            return PickForm(kPath12a, kPath12b);
        default:
            return kPath13;
    }
}

// Used for rooms entered from above, so every template listed here needs an opening in its top
// row. The default stands for the draw of 8 alone.
const char* LandingRoom() {
    switch (Draw() % 9) {
        case 0:
            return mines::kLanding0;
        case 1:
            return PickForm(kLanding1a, kLanding1b);
        case 2:
            return kLanding2;
        case 3:
            return mines::kLanding3;
        case 4:
            return kLanding4;
        case 5:
            return kLanding5;
        case 6:
            return kLanding6;
        case 7:
            return kLanding7;
        default:
            return PickForm(kPath12a, kPath12b);
    }
}

const char* ChooseTemplate(const Level& level, const RoomContext& room, int32_t doorFlag, Game& game) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    // Comes before the door flag on purpose: the level 20 rooms carry their own "9" codes, and an
    // entrance or exit template put in their place would break the fixed plan.
    if (const char* yama = YamaRoom(level, k)) return yama;
    if (doorFlag == 1) {
        // The first three pairs have a solid floor, the last three a gap for a drop room. A drop
        // room that draws 1 gets v = 4 and so forms 8 and 9, with gaps in columns 3 to 6 and 4 to
        // 7.
        const uint32_t v = Draw() % 3 + (k == ROOM_PATH_DROP ? 3 : 0);
        return PickForm(kEntranceForms[v * 2], kEntranceForms[v * 2 + 1]);
    }
    if (doorFlag == 2) {
        // Below a drop the choice is narrowed to three exits. The names need care: mines::kExit1
        // and the plain kExit1 are two different templates.
        if (u == ROOM_PATH_DROP) {
            static const char* const kUnderDrop[3] = {mines::kExit1, kExit0, kExit1};
            return kUnderDrop[Draw() % 3];
        }
        static const char* const kOther[4] = {kExit0, kExit1, mines::kEntrance0, mines::kEntrance1};
        return kOther[Draw() & 3];
    }
    switch (k) {
        case ROOM_SIDE:
            return SideRoom(room, game);
        case ROOM_PATH:
            return PathRoom();
        case ROOM_PATH_LANDING:
            return LandingRoom();
        case ROOM_SHOP_RIGHT:
            // The prize wheel has a template for each side, since its open edge must face the
            // neighbouring room; other shops are picked from the mines' set by the room's details.
            if (room.shopKind == SHOP_PRIZEWHEEL) return kPrizeWheel;
            return PickShopTemplate(mines::kShops, room);
        case ROOM_SHOP_LEFT:
            if (room.shopKind == SHOP_PRIZEWHEEL) return market::kPrizeWheel;
            return PickShopTemplate(mines::kShops, room);
        case ROOM_VLAD_TOP:
            return kVladTop;
        case ROOM_VLAD_MIDDLE:
            return PickForm(kVladMiddleA, kVladMiddleB);
        case ROOM_VLAD_BOTTOM:
            return kVladBottom;
        case ROOM_COFFIN_PATH:
            return kCoffinPath;
        case ROOM_COFFIN_LANDING:
            return kCoffinLanding;
        case ROOM_COFFIN_DROP:
            return u == ROOM_PATH_DROP ? kCoffinDropUnderDrop : kCoffinDrop;
        default: {
            // Order matters here, not the numbers in the names: the first seven entries may stand
            // under a drop, the other five may not, as kDrop8 and kDrop10 have closed tops. Insert
            // a new room on the proper side and adjust both divisors below.
            const char* const drops[12] = {
                yeti::kDrops[0], kDrop1,        kDrop2, kDrop3,          mines::kDrop6, kDrop5,
                kDrop6,          mines::kDrop8, kDrop8, yeti::kDrops[2], kDrop10,       mines::kDrop11,
            };
            // A coffin drop room above opens downwards just as a path drop does, so both limit the
            // draw to the first seven. This default also catches any kind without a case of its
            // own.
            const bool underDrop = u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP;
            return drops[underDrop ? Draw() % 7 : Draw() % 12];
        }
    }
}

// Has to follow the cases of ChooseTemplate and YamaRoom. ROOM_PATH_DROP is listed although it has
// no case label, because the default branch is what builds it.
const int32_t kKinds[] = {
    ROOM_SIDE,
    ROOM_PATH,
    ROOM_PATH_DROP,
    ROOM_PATH_LANDING,
    ROOM_SHOP_RIGHT,
    ROOM_SHOP_LEFT,
    ROOM_VLAD_TOP,
    ROOM_VLAD_MIDDLE,
    ROOM_VLAD_BOTTOM,
    ROOM_COFFIN_PATH,
    ROOM_COFFIN_DROP,
    ROOM_COFFIN_LANDING,
    ROOM_YAMA_TOP_LEFT,
    ROOM_YAMA_TOP_MIDLEFT,
    ROOM_YAMA_TOP_MIDRIGHT,
    ROOM_YAMA_TOP_RIGHT,
    ROOM_YAMA_UPPER_MIDLEFT,
    ROOM_YAMA_UPPER_MIDRIGHT,
    ROOM_YAMA_SIDE_LEFT,
    ROOM_YAMA_LOWER_MIDLEFT,
    ROOM_YAMA_LOWER_MIDRIGHT,
    ROOM_YAMA_SIDE_RIGHT,
    ROOM_YAMA_BOTTOM_LEFT,
    ROOM_YAMA_BOTTOM_MIDLEFT,
    ROOM_YAMA_BOTTOM_MIDRIGHT,
    ROOM_YAMA_BOTTOM_RIGHT,
};

}  // namespace

AreaCatalogue HellCatalogue() {
    // Filled on the first call, so it does not depend on the order in which other files' tables
    // are set up, and static, so views of it remain valid afterwards. A template added to a
    // selector function must be added here too, or the checks will not see it.
    static const std::vector<const char*> kAllTemplates = [] {
        std::vector<const char*> all = {
            kYamaTopLeftDoor,
            kYamaTopLeft,
            kYamaTopRightDoor,
            kYamaTopRight,
            kYamaTopMidLeft,
            kYamaTopMidRight,
            kYamaUpperMidLeft,
            kYamaUpperMidRight,
            kYamaBottomLeft,
            kYamaStart,
            kYamaBottomMidRight,
            kYamaBottomRight,
            kExit0,
            kExit1,
            kIdolRoom,
            kPrizeWheel,
            market::kPrizeWheel,
            kVladTop,
            kVladMiddleA,
            kVladMiddleB,
            kVladBottom,
            kCoffinPath,
            kCoffinLanding,
            kCoffinDropUnderDrop,
            kCoffinDrop,
            kSide1,
            kSide2,
            kSide3a,
            kSide3b,
            kSide4a,
            kSide4b,
            kSide7,
            kSide8,
            kPath6,
            kPath7a,
            kPath7b,
            kPath9,
            kPath11a,
            kPath11b,
            kPath12a,
            kPath12b,
            kPath13,
            kLanding1a,
            kLanding1b,
            kLanding2,
            kLanding4,
            kLanding5,
            kLanding6,
            kLanding7,
            kDrop1,
            kDrop2,
            kDrop3,
            kDrop10,
            kDrop5,
            kDrop6,
            kDrop8,
            mines::kExit1,
            mines::kEntrance0,
            mines::kEntrance1,
            mines::kFireRoom,
            mines::kSide1,
            mines::kSide6,
            mines::kSide7,
            mines::kPath[10],
            mines::kLanding0,
            mines::kLanding3,
            mines::kDrop6,
            mines::kDrop8,
            mines::kDrop11,
            yeti::kDrops[0],
            yeti::kDrops[2],
            mines::kShops.ordinary[0],
            mines::kShops.ordinary[1],
            mines::kShops.oneFigure[0],
            mines::kShops.oneFigure[1],
            mines::kShops.twoFigures[0],
            mines::kShops.twoFigures[1],
            mines::kShops.threeFigures[0],
            mines::kShops.threeFigures[1],
        };
        // With the separate entry for mines::kPath[10], these are precisely the mines' path rooms
        // PathRoom can return.
        for (int v = 0; v <= 5; ++v) all.push_back(mines::kPath[v]);
        for (const char* t : kYamaSideWalls) all.push_back(t);
        for (const char* t : kYamaLowerMidLeft) all.push_back(t);
        for (const char* t : kYamaLowerMidRight) all.push_back(t);
        for (const char* t : kEntranceForms) all.push_back(t);
        return all;
    }();
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectHellRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    // The template is chosen before PlaceTemplate runs, so its draws come first and those for the
    // markers follow in scan order. The buffer must hold kRoomTemplateBuffer characters, the 80
    // cells and the closing zero.
    PlaceTemplate(buffer, ChooseTemplate(*this, room, doorFlag, *game), DrawPiece, *game);
}
