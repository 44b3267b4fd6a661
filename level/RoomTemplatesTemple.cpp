// The temple's room templates and selector (levels 13..15): temple halls
// with mummies and ceiling traps, the sacrificial pit with its lava, the city
// of gold, and the temple fire room, which marks its own plan entry. The 4 x 3
// "r" marker of this area stands for a ceiling slab; elsewhere "r" is a tile.
#include <vector>

#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace {

// The obstacles stand on a room's floor where the path runs. None of them
// has a face of three blocks: the stairs lack the top block of their steep
// end and the two pillars their top row of random blocks, so a player can
// jump onto each from either side, as a wall of three no jump clears.
const RoomPiece kObstacle5[8] = {
    {{"00000", "02220", "21112"}}, {{"00000", "02020", "21212"}}, {{"01100", "11110", "11111"}},
    {{"00110", "01111", "11111"}}, {{"21112", "22222", "00000"}}, {{"00000", "00011", "00011"}},
    {{"00000", "11000", "11000"}}, {{"00000", "00000", "00000"}},
};
// Two markers at columns 0 and 5 span the room: the top row reads "0222202222" and the third
// "2222022220", which leaves gaps at columns 0 and 5 above but 4 and 9 below.
const RoomPiece kObstacle6[] = {{{"02222", "00000", "22220"}}};
// The "9" sits two columns right of the marker, with two rows of pedestal under it. A marker at
// column 3 of row 4 puts it at column 5 of row 4 and the pedestal on rows 5 and 6, straight on the
// floor in row 7.
const RoomPiece kDoor8[] = {{{"00900", "q111q", "21112"}}};
// Four cells wide where the other pieces have five, so column 6 is the furthest right its marker
// may stand: it then fills columns 6 to 9, as in form b of the first path room.
const RoomPiece kSlab[] = {{{"1111", "0000", "0000"}}};

// These sets and DrawPiece name the same markers and arrays separately, so a marker or array
// changed in one must be changed in the other.
const RoomPieceSet kPieceSets[] = {
    {'5', "", kObstacle5},
    {'6', "", kObstacle6},
    {'8', "", kDoor8},
    {'r', "", kSlab},
};

// Just the "5" marker costs a random draw; the rest have a single piece each. Adding a second
// piece to one of them would take an extra draw and shift the results that follow.
const RoomPiece* DrawPiece(char marker, const Game&) {
    switch (marker) {
        case '5':
            // The mask fits exactly eight pieces. Index 7 is the blank piece, so one value in
            // eight leaves the path clear.
            return &kObstacle5[Draw() & 7];
        case '6':
            return &kObstacle6[0];
        case '8':
            return &kDoor8[0];
        case 'r':
            return &kSlab[0];
        default:
            return nullptr;
    }
}

// clang-format off
const char kEntrance[] =
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
// Unlike kEntrance, its bottom row is open from column 1 to 8, because the path goes on downward
// from here.
const char kDropEntrance[] =
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "2000000002";
// The gold entrances write their "9" straight into the template instead of going through the "8"
// marker, so no door piece is placed. Form B is the same room moved one column to the right.
const char kGoldEntranceA[] =
    "0111111100"
    "0000000000"
    "0000000000"
    "0000000000"
    "00z090z000"
    "0111111100"
    "0111111100"
    "1111111111";
const char kGoldEntranceB[] =
    "0011111110"
    "0000000000"
    "0000000000"
    "0000000000"
    "000z090z00"
    "0011111110"
    "0011111110"
    "1111111111";
// The gap at columns 3 to 6 lies under the ledge of columns 1 to 7. Row 6 has to stay empty, since
// the way down runs round the ledge's end and back beneath it.
const char kGoldDropEntranceA[] =
    "0111111100"
    "0000000000"
    "0000000000"
    "0000000000"
    "00z090z000"
    "0111111100"
    "0000000000"
    "1110000111";
const char kGoldDropEntranceB[] =
    "0011111110"
    "0000000000"
    "0000000000"
    "0000000000"
    "000z090z00"
    "0011111110"
    "0000000000"
    "1111000011";
// The exit room lies in the plan's bottom row. Its floor is a row of plain
// blocks (as the path rooms' floors, taking no draws): over the bare border
// the door's two-block pedestal stood three cells up, a climb no jump makes,
// so a player who walked in at the bottom was shut out.
const char kExit[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "qqqqqqqqqq";
const char kIdolRoom[] =
    "11CCCCCC11"
    "1100000011"
    "1100000011"
    "1D000000D1"
    "1D000000D1"
    "0000000000"
    "0000I00000"
    "qqqqA0qqqq";
const char kFireRoom[] =
    "2200000022"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000x00000"
    "0011111100"
    "1111111111";
// The top row is open between its corner cells, as a landing needs, because the player arrives
// from the room above.
const char kLanding0[] =
    "1000000001"
    "100r000001"
    "1000000001"
    "1000000001"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kLanding3[] =
    "0000000000"
    "0000000000"
    "1000000001"
    "1100000011"
    "0000000000"
    "0000000000"
    "0000Y00000"
    "1111111111";
// The yeti cave's first drop room with its lower pair of pieces a row lower.
// The temple's "6" piece ends in half blocks open only at its right and
// begins with half blocks open only at its left: two pairs right one over
// the other leave no open cell over an open one, and with most of their half
// blocks standing they walled the drop shut. A free row between the pairs
// lets a player through however the half blocks fall.
const char kDrop0[] =
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000";
// The lower marker at column 4 of row 5 fills columns 4 to 8 of rows 5 to 7, so the piece reaches
// into the floor row itself.
const char kDrop1[] =
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000600000"
    "0000000000"
    "1202000000";
// The obstacle takes rows 3 to 5 and row 6 stays empty, so the gap at columns 4 and 5 can be
// reached sideways whichever of the eight pieces is drawn.
const char kDrop2[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000500000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111002111";
const char kDrop4[] =
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011";
// The slab covers columns 4 to 7 of row 4 and the gap below is columns 3 to 6, so column 3 stays
// open all the way down.
const char kDrop5[] =
    "0000000000"
    "1000000001"
    "1100000011"
    "0000000000"
    "0000r00000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kDrop6[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0500000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "qqqq00qqqq";
// The three pit rooms share one shaft: the "B" cells here, the open cells of the middle room and
// the "w" cells of the bottom one all lie in columns 3 to 6. Moving the shaft in one room means
// moving it in all three.
const char kSacPitTop[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0001001000"
    "0011001100"
    "0111;01110"
    "111BBBB111";
// All eight rows are alike, so the shaft continues unbroken if this room is stacked on itself.
const char kSacPitMiddle[] =
    "1120000211"
    "1120000211"
    "1120000211"
    "1120000211"
    "1120000211"
    "1120000211"
    "1120000211"
    "1120000211";
const char kSacPitBottom[] =
    "1120000211"
    "1120000211"
    "1120000211"
    "113wwww311"
    "113wwww311"
    "113wwww311"
    "11yyyyyy11"
    "1111111111";
// Half of a chamber that spans two rooms: columns 7 to 9 here join columns 0 to 2 of kGoldRight
// into a space six cells wide, walled at both sides and closed above and below. The two must stand
// side by side, this one on the left.
const char kGoldLeft[] =
    "0000011111"
    "0000011000"
    "0000011000"
    "00Y0011000"
    "1111111000"
    "000001100#"
    "00Y001100A"
    "1111111111";
const char kGoldRight[] =
    "1111100000"
    "0001100000"
    "0001100000"
    "0001100Y00"
    "0001111111"
    "0001100000"
    "0001100Y00"
    "1111111111";
// Serves both a path room and a landing, which is why its top two rows are empty: a player
// dropping in from above must not meet a ceiling.
const char kCoffinPath[] =
    "0000000000"
    "0000000000"
    "0000g00000"
    "0000110000"
    "013wwww310"
    "013wwww310"
    "1113333111"
    "1111111111";
// The chamber opens through the right edge, where columns 7 to 9 are clear from row 3 to row 6.
// kCoffinSideLeft is its exact mirror and opens to the left.
const char kCoffinSideRight[] =
    "1111111111"
    "1tttttttt1"
    "1t000000t1"
    "1t00g00000"
    "1tttttt000"
    "1111111000"
    "1111111000"
    "1111111111";
const char kCoffinSideLeft[] =
    "1111111111"
    "1tttttttt1"
    "1t000000t1"
    "00000g00t1"
    "000tttttt1"
    "0001111111"
    "0001111111"
    "1111111111";
// The "t" cells close the chamber completely, and columns 0, 1, 8 and 9 stay free beside it so
// that the path can pass down to the gap in the floor.
const char kCoffinDrop[] =
    "0000000000"
    "0000000000"
    "00tttttt00"
    "00t0g00t00"
    "00tttttt00"
    "0000000000"
    "0000000000"
    "1110000111";
// The "1" cells in columns 4 and 5 of row 6 stand over the middle of the gap, so the way down is
// through columns 3 and 6.
const char kGoldCoffin[] =
    "0001111000"
    "0011001100"
    "0011g01100"
    "0001111000"
    "0011111100"
    "0000110000"
    "0220110220"
    "1110000111";
// The order matters, because SideRoom indexes this array with different moduli: the last two rooms
// are out of reach in the city of gold, and index 14, one past the end, stands for kIdolRoom while
// no pit has been placed. Adding a room means revisiting all of those numbers.
const char* const kSides[14] = {
    "1111100000"
    "1111100000"
    "1111100000"
    "1111100000"
    "1111150000"
    "1111100000"
    "1111100000"
    "1111111111",

    "0000011111"
    "0000011111"
    "0000011111"
    "0000011111"
    "5000011111"
    "0000011111"
    "0000011111"
    "1111111111",

    "1111111111"
    "1000000001"
    "10r0000001"
    "1000000001"
    "1000500001"
    "1000000001"
    "1000000001"
    "1111111111",

    "0000000000"
    "0000000000"
    "0011111100"
    "0010000100"
    "0010Y00100"
    "0011001100"
    "0000000000"
    "1111111111",

    "1111111111"
    "0000000000"
    "00C0000C00"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "tttttttttt",

    "1111111111"
    "1111111111"
    "1100000011"
    "1100000011"
    "110r000011"
    "1100000011"
    "1100Y00011"
    "1111111111",

    "0000000000"
    "0600000000"
    "0000000000"
    "0000000000"
    "0000060000"
    "0000000000"
    "0000000000"
    "1111111111",

    "1111111111"
    "1tttttttt1"
    "1t000000t1"
    "1t000000t1"
    "1t00E000t1"
    "1tttttttt1"
    "1111111111"
    "1111111111",

    "0000000000"
    "0000000000"
    "000C00C000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00Y0000Y00"
    "1111111111",

    "2222222222"
    "0000000000"
    "0000000000"
    "0500000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "1110000111"
    "1000000001"
    "1003ww3001"
    "1113ww3111"
    "1111111111"
    "1111111111",

    "1111111111"
    "1000000001"
    "1000000001"
    "10000r0001"
    "1000000001"
    "1000000001"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0011111100"
    "0010000100"
    "0000E00000"
    "0011111100"
    "1111111111",
};
// Forms a and b of the path rooms (3 and 7 have one form, listed twice).
const char* const kPaths[10][2] = {
    {
        "1000000001"
        "200r000002"
        "1000000001"
        "1000000001"
        "0000000000"
        "0000000000"
        "0000Y00000"
        "qqqqqqqqqq",

        "1000000001"
        "200000r002"
        "1000000001"
        "1000000001"
        "0000000000"
        "0000000000"
        "00000Y0000"
        "qqqqqqqqqq"},
    {
        "1111111111"
        "0000000000"
        "0000000000"
        "0000000000"
        "0005000000"
        "0000000000"
        "0000000000"
        "1111111111",

        "0000000000"
        "0000000000"
        "00r000r000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "1111111111"},
    {
        "1111111111"
        "1111111111"
        "0000000000"
        "0000000000"
        "0000500000"
        "0000000000"
        "0000000000"
        "1111111111",

        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000500000"
        "0000000000"
        "0000000000"
        "1111111111"},
    {
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "00Y0000Y00"
        "1111111111",

        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "00Y0000Y00"
        "1111111111"},
    {
        "1111111111"
        "1C000000C1"
        "0000000000"
        "0000000000"
        "0005000000"
        "0000000000"
        "0000000000"
        "1111111111",

        "1111111111"
        "1111111111"
        "1000C00001"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "qqqqqqqqqq"},
    {
        "0000000000"
        "0000000000"
        "0000000000"
        "0006000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "1111111111",

        "0000000000"
        "1111001111"
        "0000000000"
        "0000000000"
        "0000600000"
        "0000000000"
        "0000000000"
        "1111111111"},
    {
        "1111111111"
        "1111111111"
        "1111111111"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "1111111111",

        "1111111111"
        "1111111111"
        "1100000011"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "1111111111"},
    {
        "0000000000"
        "0000000000"
        "1110000111"
        "0000000000"
        "0000000000"
        "0000Y00000"
        "0011111100"
        "1111111111",

        "0000000000"
        "0000000000"
        "1110000111"
        "0000000000"
        "0000000000"
        "0000Y00000"
        "0011111100"
        "1111111111"},
    {
        "1111111111"
        "0000000000"
        "000r000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "1111111111",

        "0000000000"
        "0000000000"
        "2200000022"
        "1100000011"
        "0000000000"
        "0000000000"
        "0000000000"
        "1111111111"},
    {
        "1111111111"
        "1000000001"
        "0000000000"
        "0000000000"
        "0000000000"
        "0003ww3000"
        "0011111100"
        "1111111111",

        "0000000000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0005000000"
        "0000000000"
        "0q000000q0"
        "1111111111"},
};
// clang-format on

const char* SideRoom(Level& level, const RoomContext& room, Game& game) {
    // This draw comes before any flag is looked at, so a side room that turns into a path room
    // leaves the rare room and the pit still to be placed.
    if ((Draw() & 3) == 0) return nullptr;  // built as a path room instead
    // Returning here keeps the fire room and the idol room out of the city of gold, and their
    // flags unchanged.
    if (game.cityOfGold) {
        const uint32_t v = Draw() % 12;
        return kSides[v];
    }
    // The flag is tested first, so once it is set the one-in-fourteen draw is no longer taken.
    // While it is clear, a failed draw falls through and another follows for the room itself.
    if (!game.rareRoomPlaced && Draw() % 14 == 0) {
        game.rareRoomPlaced = 1;
        // The population pass keeps some of its placements out of this room.
        level.roomKinds[room.index] = ROOM_TEMPLE_FIRE;
        return kFireRoom;
    }
    // Fifteen values for fourteen rooms: 0 to 13 index kSides and the extra 14 gives kIdolRoom.
    // That value must be caught before the array is indexed. Once the flag is set, the modulus
    // falls to 14.
    if (!game.sacrificialPitPlaced) {
        const uint32_t v = Draw() % 15;
        if (v == 14) {
            game.sacrificialPitPlaced = 1;
            return kIdolRoom;
        }
        return kSides[v];
    }
    return kSides[Draw() % 14];
}

const char* PathRoom() {
    const uint32_t v = Draw() % 10;
    // Both forms are the same here, so PickForm would change nothing in the room, but any draw it
    // took would shift the ones after it.
    if (v == 3 || v == 7) return kPaths[v][0];
    return PickForm(kPaths[v][0], kPaths[v][1]);
}

// The door flag is tested before the kind, so a room with a door gets a door template whatever its
// kind. 1 is the entrance, 2 the exit, and other values fall through to the switch.
const char* ChooseTemplate(Level& level, const RoomContext& room, int32_t doorFlag, Game& game) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    if (doorFlag == 1) {
        if (game.cityOfGold) {
            // An entrance on a drop room needs the form with a gap in its floor, or the path would
            // end at the door.
            if (k == ROOM_PATH_DROP) return PickForm(kGoldDropEntranceA, kGoldDropEntranceB);
            return PickForm(kGoldEntranceA, kGoldEntranceB);
        }
        return k == ROOM_PATH_DROP ? kDropEntrance : kEntrance;
    }
    if (doorFlag == 2) return kExit;
    switch (k) {
        case ROOM_SIDE:
            // Null means that SideRoom gave the room up, so it falls back to the path rooms; the
            // plan still records it as a side room.
            if (const char* side = SideRoom(level, room, game)) return side;
            return PathRoom();
        case ROOM_PATH:
            return PathRoom();
        case ROOM_PATH_LANDING: {
            // The two borrowed path rooms are b forms, whose top row is empty. Their a forms begin
            // with a full row of "1" cells, which would shut out a player falling from the drop
            // above.
            static const char* const kLandings[4] = {kLanding0, kPaths[1][1], kPaths[2][1], kLanding3};
            return kLandings[Draw() & 3];
        }
        case ROOM_SHOP_RIGHT:
        case ROOM_SHOP_LEFT:
            return PickShopTemplate(mines::kShops, room);
        case ROOM_SACPIT_TOP:
            return kSacPitTop;
        case ROOM_SACPIT_MIDDLE:
            return kSacPitMiddle;
        case ROOM_SACPIT_BOTTOM:
            return kSacPitBottom;
        case ROOM_COG_LEFT:
            return kGoldLeft;
        case ROOM_COG_RIGHT:
            return kGoldRight;
        case ROOM_COFFIN_PATH:
        case ROOM_COFFIN_LANDING:
            return kCoffinPath;
        case ROOM_COFFIN_SIDE_RIGHT:
            return kCoffinSideRight;
        case ROOM_COFFIN_SIDE_LEFT:
            return kCoffinSideLeft;
        case ROOM_COFFIN_DROP:
            // Both conditions are needed: character 19 outside the city of gold, or another
            // character inside it, gets the ordinary coffin room.
            return game.cityOfGold && room.coffinCharacter == 19 ? kGoldCoffin : kCoffinDrop;
        case ROOM_VAULT:
            return mines::kVault;
        // ROOM_PATH_DROP has no case of its own and is handled here, together with any kind not
        // listed above. That includes ROOM_TEMPLE_FIRE, so a room SideRoom has already marked
        // would come out as a drop if it were selected again from the same plan.
        default: {
            // Position carries meaning: indices 0 to 7 must be rooms a player can enter from
            // above, and a variant with a closed top belongs at 8 or later.
            const char* const drops[12] = {
                kDrop0, kDrop1,        kDrop2,        yeti::kDrops[1], kDrop4,          kDrop5,
                kDrop6, mines::kDrop7, mines::kDrop8, yeti::kDrops[2], yeti::kDrops[3], mines::kDrop11,
            };
            // A coffin drop room above counts as a drop too: variants 8..11 close the top.
            const bool underDrop = u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP;
            // A draw of 21 gives 21 & 7 = 5, kDrop5, under another drop, but 21 % 12 = 9,
            // yeti::kDrops[2], elsewhere. One draw is taken in both cases.
            return drops[underDrop ? Draw() & 7 : Draw() % 12];
        }
    }
}

// ROOM_TEMPLE_FIRE is absent because the selector writes that kind into the plan and has no case
// that reads it.
const int32_t kKinds[] = {
    ROOM_SIDE,          ROOM_PATH,           ROOM_PATH_DROP,         ROOM_PATH_LANDING,
    ROOM_SHOP_RIGHT,    ROOM_SHOP_LEFT,      ROOM_SACPIT_TOP,        ROOM_SACPIT_MIDDLE,
    ROOM_SACPIT_BOTTOM, ROOM_COG_LEFT,       ROOM_COG_RIGHT,         ROOM_COFFIN_PATH,
    ROOM_COFFIN_DROP,   ROOM_COFFIN_LANDING, ROOM_COFFIN_SIDE_RIGHT, ROOM_COFFIN_SIDE_LEFT,
    ROOM_VAULT,
};

}  // namespace

AreaCatalogue TempleCatalogue() {
    // The lambda runs once, on the first call, and the static vector then lives until the program
    // ends. A new standalone template has to be added to this list by hand, while the loops below
    // pick up additions to kSides and kPaths.
    static const std::vector<const char*> kAllTemplates = [] {
        std::vector<const char*> all = {
            kEntrance,
            kDropEntrance,
            kGoldEntranceA,
            kGoldEntranceB,
            kGoldDropEntranceA,
            kGoldDropEntranceB,
            kExit,
            kIdolRoom,
            kFireRoom,
            kLanding0,
            kLanding3,
            kDrop1,
            kDrop2,
            kDrop4,
            kDrop5,
            kDrop6,
            kSacPitTop,
            kSacPitMiddle,
            kSacPitBottom,
            kGoldLeft,
            kGoldRight,
            kCoffinPath,
            kCoffinSideRight,
            kCoffinSideLeft,
            kCoffinDrop,
            kGoldCoffin,
            kDrop0,
            yeti::kDrops[1],
            yeti::kDrops[2],
            yeti::kDrops[3],
            mines::kDrop7,
            mines::kDrop8,
            mines::kDrop11,
            mines::kVault,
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
        };
        for (const char* side : kSides) all.push_back(side);
        // Path rooms 3 and 7 go in twice, since both of their forms are listed. The two path rooms
        // used as landings arrive through this loop too.
        for (const auto& forms : kPaths) {
            all.push_back(forms[0]);
            all.push_back(forms[1]);
        }
        return all;
    }();
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectTempleRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    // Read before the choice, because SideRoom may overwrite this room's entry in the plan; this
    // local keeps the kind the choice was based on.
    const RoomContext room = ReadRoom(*this, roomIndex);
    // The template is chosen while the arguments are evaluated, so its draws come before any that
    // PlaceTemplate causes through DrawPiece. Placing pieces earlier would change the rooms a
    // given random sequence produces.
    PlaceTemplate(buffer, ChooseTemplate(*this, room, doorFlag, *game), DrawPiece, *game);
}
