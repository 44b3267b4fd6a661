// Level 16's room templates and selector: the rows of rooms above and below
// the fixed arena that Level::Build makes itself (with both doors), so no
// template here holds a door. Only the "6" marker appears.
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace {

// The rows run down and right from the marker's own cell: a marker at column 5 fills columns 5 to
// 9, and one on row 5 fills rows 5 to 7. A marker further right or lower would push the piece past
// the ten by eight room.
const RoomPiece kTreasure6[] = {{{"0EEE0", "21112", "02220"}}};

const RoomPieceSet kPieceSets[] = {{'6', "", kTreasure6}};

// Takes no random draw, since there is one piece and nothing to choose between; another marker
// yields null.
const RoomPiece* DrawPiece(char marker, const Game&) {
    return marker == '6' ? &kTreasure6[0] : nullptr;
}

// clang-format off
const char kCoffinA[] =
    "0000010000"
    "0E110111E0"
    "0110000110"
    "0E100001E0"
    "0110g00110"
    "0011111100"
    "0000000000"
    "0000000000";
// The first form leaves its ring open at column 4 of row 1, while this one closes "1" cells all
// round the "g".
const char kCoffinB[] =
    "0000000000"
    "0011111100"
    "0110000110"
    "0E10g001E0"
    "0110000110"
    "0011111100"
    "0000000000"
    "0000000000";
// The selector's modulus of 6 is this array's length, so the two must change together.
const char* const kUpper[6] = {
    "6000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000",

    "0000000000"
    "0000000000"
    "0000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000",

    "1111111111"
    "1111111111"
    "1100000011"
    "1000000001"
    "0000000000"
    "0006000000"
    "0000000000"
    "0000000000",

    "0000000000"
    "0011111100"
    "0000000000"
    "0000000000"
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000",

    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0001111000"
    "0000000000",

    "0000000000"
    "0000000000"
    "0000000000"
    "0060000000"
    "0000000000"
    "0000000000"
    "1100000011"
    "0000000000",
};
// Nearly solid rooms with no marker in them, so choosing one gives DrawPiece nothing to resolve.
const char* const kLower[6] = {
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111",

    "1111111111"
    "1111111111"
    "111E111111"
    "1111111111"
    "1111111111"
    "1111111E11"
    "1111111111"
    "1111111111",

    "1111111111"
    "1111111111"
    "1111111111"
    "1100000011"
    "1100000011"
    "1111111111"
    "1111111111"
    "1111111111",

    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111001111"
    "1110000111"
    "1111111111"
    "1111111111",

    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "2222222222",

    "1111111111"
    "1111111111"
    "1111E11111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111",
};
// clang-format on

const int32_t kKinds[] = {ROOM_SIDE, ROOM_COFFIN_PATH};

}  // namespace

AreaCatalogue OlmecCatalogue() {
    // Kept by hand: a template added to the selector's choices has to be added here as well.
    static const char* const kAllTemplates[] = {
        kCoffinA,  kCoffinB,  kUpper[0], kUpper[1], kUpper[2], kUpper[3], kUpper[4],
        kUpper[5], kLower[0], kLower[1], kLower[2], kLower[3], kLower[4], kLower[5],
    };
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

// The door flag is not read: the arena's doors are the level's only ones.
void Level::SelectOlmecRoom(int32_t roomIndex, int32_t /*doorFlag*/, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    const char* chosen;
    // Tested before the row, so a coffin room gets its own forms wherever the plan puts it.
    if (room.kind == ROOM_COFFIN_PATH) {
        chosen = PickForm(kCoffinA, kCoffinB);
    } else {
        // Rooms are numbered four to a row, so index 7 ends the second row and still draws from
        // kUpper, while index 8 starts the third and draws from kLower. One arm runs, so one draw
        // is taken either way.
        chosen = room.index < 8 ? kUpper[Draw() % 6] : kLower[Draw() % 6];
    }
    PlaceTemplate(buffer, chosen, DrawPiece, *game);
}
