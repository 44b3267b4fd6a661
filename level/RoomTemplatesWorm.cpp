// The worm level's room templates and selector: two columns of rooms, twelve
// rows deep, nearly all drop rooms, of flesh blocks, acid pools and spikes.
// Only the "6" and "8" markers appear here. Side variants 2, 3 and 5 double
// as path rooms and 3 and 5 as drop rooms, so they are open on every side.
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace {

// Five columns by three rows, used for every '8' in this area. The entrance rooms kDropEntranceA
// and kDropEntranceB and the exit room kExit share it, so a change here alters both ends of the
// level.
const RoomPiece kDoor8[] = {{{"00900", "01110", "11111"}}};

// Only the catalogue reads this table; DrawPiece has its own tests for the same two characters. A
// new marker has to be added in both places, or the catalogue and the rooms drift apart.
const RoomPieceSet kPieceSets[] = {
    {'6', "", jungle::kObstacle6},
    {'8', "", kDoor8},
};

const RoomPiece* DrawPiece(char marker, const Game&) {
    // The mask keeps the index in 0..3, so a draw of 6 takes piece 2. The jungle table must keep
    // at least four entries, and a fifth would not be picked until the mask changes.
    if (marker == '6') return &jungle::kObstacle6[Draw() & 3];
    // With a single form there is nothing to choose, so an '8' uses up no random number.
    if (marker == '8') return &kDoor8[0];
    return nullptr;
}

// clang-format off
const char kDropEntranceA[] =
    "6000060000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1100000011";
// The gap in the floor is four wide here, columns 3 to 6, against six wide in form A. Both need
// one, as the path leaves an entrance of kind ROOM_PATH_DROP downwards.
const char kDropEntranceB[] =
    "0000000000"
    "0dd0000dd0"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kExit[] =
    "0dd0000dd0"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "0dd0000dd0"
    "1111111111";
// Drawn for ROOM_SIDE alone, as are kSide1 and kSide4, so no path depends on a way through it.
const char kSide0[] =
    "0010000102"
    "0111121101"
    "0100000102"
    "2101110101"
    "0201000002"
    "0121011011"
    "0100010002"
    "2111112121";
const char kSide1[] =
    "0000000000"
    "0dd0000dd0"
    "0d000000d0"
    "0000000000"
    "0006000000"
    "0000000000"
    "0d000000d0"
    "1111111111";
// Also drawn as a path room: columns 0 and 9 must stay open above the floor, or the path along the
// row is cut.
const char kSide2[] =
    "0000000000"
    "0000000000"
    "00dddddd00"
    "0000000000"
    "0000000000"
    "0000600000"
    "0000000000"
    "1111111111";
// Serves side, path and drop rooms alike, so an edit has to suit all three: open ends for the
// path, an open top for a drop above and a gap in the floor for the way down.
const char kSide3a[] =
    "0000000000"
    "0000000000"
    "d00000000d"
    "dd000000dd"
    "0000000000"
    "0006000000"
    "0000000000"
    "1100000011";
const char kSide3b[] =
    "0000000000"
    "0dd0000000"
    "0000000dd0"
    "0000000000"
    "0000000000"
    "0000000000"
    "0d000000d0"
    "1110000111";
const char kSide4[] =
    "1111111111"
    "1dddddddd1"
    "1d000000d1"
    "0000000000"
    "0000000000"
    "0000600000"
    "0000000000"
    "1111111111";
const char kSide5a[] =
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000060000"
    "0000000000"
    "1111001111";
const char kSide5b[] =
    "0000000000"
    "0000000000"
    "0dd00dd000"
    "0000000000"
    "0000000000"
    "000dddd000"
    "0000000000"
    "1100000011";
const char kPath0[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0006000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kPath1[] =
    "1111111111"
    "0dddddddd0"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00dd00dd00"
    "1111111111";
const char kPath4UnderDrop[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0dd0000dd0"
    "0000000000"
    "1111111111";
const char kPath4[] =
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000060000"
    "0000000000"
    "1111111111";
const char kPoolLanding0[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "2000001000"
    "wwwwww1100"
    "wwwwwww110"
    "wwwwww1120"
    "1111111111";
// The mirror image of kPoolLanding0. The pool lies against the outer side of the level and the dry
// side faces the other column of rooms.
const char kPoolLanding1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0001000002"
    "0011wwwwww"
    "011wwwwwww"
    "0211wwwwww"
    "1111111111";
// Each entry is eight joined literals, and only the comma after the eighth ends a room. Without it
// two rooms would merge into one string and the last entry would be null.
const char* const kLandings[3] = {
    "0000000000"
    "0000000000"
    "0001002000"
    "0000000000"
    "0002002000"
    "1s000000s1"
    "11ssssss11"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0002222000"
    "0021111200"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000600000"
    "0000000000"
    "0000000000"
    "1111111111",
};
// Left half of one pool that runs on into kPoolRight: rows 2 to 5 are 'w' on the shared edge and
// must match there. Row 1 leaves a hole two wide in the lid, one column from each half. Column 0
// here and column 9 in the right half stay open from top to bottom, which gives a way down past
// the pool.
const char kPoolLeft[] =
    "0000000dd0"
    "0011111110"
    "011vvvvvvw"
    "01vwwwwwww"
    "01vwwwwwww"
    "011cwwwwww"
    "0011111111"
    "0000000000";
const char kPoolRight[] =
    "0dd0000000"
    "0111111100"
    "wvvvvvv110"
    "wwwwwwwv10"
    "wwwwwwwv10"
    "wwwwwww110"
    "1111111100"
    "0000000000";
const char kFlesh[] =
    "0dd0000dd0"
    "2d0dddd0d2"
    "0ddd00ddd0"
    "2d0dddd0d2"
    "0ddd00ddd0"
    "00dddddd00"
    "11d0000d11"
    "1111001111";
const char kCoffinPath[] =
    "0000000000"
    "0dddddddd0"
    "0d000000d0"
    "0d00g00000"
    "0dddddddd0"
    "0000000000"
    "0000000000"
    "1111111111";
const char kCoffinLanding[] =
    "0000000000"
    "0000000000"
    "00dd00dd00"
    "0d000000d0"
    "0d00g000d0"
    "0dd0000dd0"
    "0000000000"
    "1111111111";
const char kCoffinDropUnderDrop[] =
    "0000000000"
    "0000000000"
    "0dd0000dd0"
    "0d00g000d0"
    "0dd0dd0dd0"
    "0000000000"
    "0000000000"
    "1110000111";
// The chamber with the 'g' fills rows 0 to 3 under a solid top, and the path passes below it in
// rows 4 to 6. The solid top is why this form is kept for rooms with no drop above.
const char kCoffinDrop[] =
    "1111111111"
    "1d000000d1"
    "1d00g000d1"
    "1dddddddd1"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111001111";
// Drop rooms 0..5; 2 and 4 have a form with an open top for a drop above.
const char kDrop0[] =
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011";
const char kDrop1[] =
    "0000000000"
    "0d000000d0"
    "0dd0000dd0"
    "0000000000"
    "0006000000"
    "0000000000"
    "0000000000"
    "1111001111";
const char kDrop2UnderDrop[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "dd000000dd"
    "0000000000"
    "0000600000"
    "0000000000"
    "1110000111";
const char kDrop2[] =
    "1111111111"
    "1dddddddd1"
    "0000000000"
    "0000000000"
    "0006000000"
    "0000000000"
    "0000000000"
    "1111000011";
const char kDrop4UnderDrop[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0dd0000dd0"
    "1100001111";
// Left open above all the same: a flesh room, which is no drop to this
// choice, may stand over it.
const char kDrop4[] =
    "1111001111"
    "1110000111"
    "1000000001"
    "0000000000"
    "0000060000"
    "0000000000"
    "0000000000"
    "1100000111";
// clang-format on

// The rooms whose bottom row the path leaves by, so that the room below must
// keep its top open. The acid pool's two rooms count: they take the place of
// that row's drop in the plan and their bottom row is open from wall to wall;
// under them a room with a solid top walled the path in.
bool IsDropAbove(int32_t u) {
    // The test goes by kind, not by the template drawn: a ROOM_PATH above gives false even if it
    // drew kSide3a, which has a gap in its floor.
    return u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP || u == ROOM_WORM_FLESH || u == ROOM_WORM_POOL_LEFT ||
           u == ROOM_WORM_POOL_RIGHT;
}

// Door rooms are settled first, flag 1 for the entrance and 2 for the exit, so the kind's own
// templates are reached only by rooms without either.
const char* ChooseTemplate(const RoomContext& room, int32_t doorFlag) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    if (doorFlag == 1) {
        // An entrance that is also a drop needs a gap in its floor, hence the worm's own two
        // forms.
        if (k == ROOM_PATH_DROP) return PickForm(kDropEntranceA, kDropEntranceB);
        return PickForm(mines::kEntrance0, mines::kEntrance1);
    }
    if (doorFlag == 2) {
        if (IsDropAbove(u)) return PickForm(mines::kExit1, jungle::kExit1);
        return PickForm(mines::kEntrance0, kExit);
    }
    switch (k) {
        case ROOM_SIDE:
            switch (Draw() % 6) {
                case 0:
                    return kSide0;
                case 1:
                    return kSide1;
                case 2:
                    return kSide2;
                case 3:
                    return PickForm(kSide3a, kSide3b);
                case 4:
                    return kSide4;
                default:
                    return PickForm(kSide5a, kSide5b);
            }
        case ROOM_PATH:
            switch (Draw() % 6) {
                case 0:
                    return kPath0;
                case 1:
                    return kPath1;
                case 2:
                    return kSide2;
                case 3:
                    return PickForm(kSide3a, kSide3b);
                case 4:
                    return u == ROOM_PATH_DROP ? kPath4UnderDrop : kPath4;
                default:
                    return PickForm(kSide5a, kSide5b);
            }
        case ROOM_PATH_LANDING:
            // An even draw gives 1 + 0 and so a pool room, an odd one goes on to kLandings. Column
            // 0 takes the form with its pool on the left, the other column its mirror image.
            if (1 + (Draw() & 1) == 1) return room.Column() == 0 ? kPoolLanding0 : kPoolLanding1;
            return kLandings[Draw() % 3];
        case ROOM_WORM_POOL_LEFT:
            return kPoolLeft;
        case ROOM_WORM_POOL_RIGHT:
            return kPoolRight;
        case ROOM_COFFIN_PATH:
            return kCoffinPath;
        case ROOM_COFFIN_LANDING:
            return kCoffinLanding;
        case ROOM_WORM_FLESH:
            return kFlesh;
        case ROOM_COFFIN_DROP:
            return IsDropAbove(u) ? kCoffinDropUnderDrop : kCoffinDrop;
        // ROOM_PATH_DROP has no case of its own and lands here, as does any kind not named above.
        default:
            switch (Draw() % 6) {
                case 0:
                    return kDrop0;
                case 1:
                    return kDrop1;
                case 2:
                    // kDrop2 has a solid top row, so this must use the wide test: under flesh or
                    // the acid pool it would shut the path in.
                    return IsDropAbove(u) ? kDrop2UnderDrop : kDrop2;
                case 3:
                    return PickForm(kSide3a, kSide3b);
                case 4:
                    // The narrow test is enough here. Under ROOM_WORM_FLESH this gives kDrop4,
                    // whose top is open at columns 4 and 5, just where kFlesh has its floor gap.
                    return u == ROOM_PATH_DROP || u == ROOM_COFFIN_DROP ? kDrop4UnderDrop : kDrop4;
                default:
                    return PickForm(kSide5a, kSide5b);
            }
    }
}

// The kinds ChooseTemplate can be asked for, listed for the catalogue. A new case in the switch
// belongs here too.
const int32_t kKinds[] = {
    ROOM_SIDE,         ROOM_PATH,           ROOM_PATH_DROP,
    ROOM_PATH_LANDING, ROOM_WORM_POOL_LEFT, ROOM_WORM_POOL_RIGHT,
    ROOM_COFFIN_PATH,  ROOM_COFFIN_DROP,    ROOM_COFFIN_LANDING,
    ROOM_WORM_FLESH,
};

}  // namespace

AreaCatalogue WormCatalogue() {
    // Holds each template that ChooseTemplate can return, including those borrowed from the mines
    // and the jungle; a room added to the switch must be added here as well. Being static, the
    // array outlives the call.
    static const char* const kAllTemplates[] = {
        kDropEntranceA,
        kDropEntranceB,
        mines::kEntrance0,
        mines::kEntrance1,
        mines::kExit1,
        jungle::kExit1,
        kExit,
        kSide0,
        kSide1,
        kSide2,
        kSide3a,
        kSide3b,
        kSide4,
        kSide5a,
        kSide5b,
        kPath0,
        kPath1,
        kPath4UnderDrop,
        kPath4,
        kPoolLanding0,
        kPoolLanding1,
        kLandings[0],
        kLandings[1],
        kLandings[2],
        kPoolLeft,
        kPoolRight,
        kFlesh,
        kCoffinPath,
        kCoffinLanding,
        kCoffinDropUnderDrop,
        kCoffinDrop,
        kDrop0,
        kDrop1,
        kDrop2UnderDrop,
        kDrop2,
        kDrop4UnderDrop,
        kDrop4,
    };
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectWormRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    // The template is chosen before PlaceTemplate starts, so its draws come ahead of any that
    // DrawPiece makes for the markers. Changing the number of draws in ChooseTemplate therefore
    // shifts the pieces too.
    PlaceTemplate(buffer, ChooseTemplate(room, doorFlag), DrawPiece, *game);
}
