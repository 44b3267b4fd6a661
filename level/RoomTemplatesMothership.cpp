// The mothership's room templates and selector: a ship of four by five rooms
// whose path runs upward (the entrance is where the path ends), with the
// alien queen's room on top and a row of open rooms below that carries no
// door. That bottom row serves the yeti cave too.
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace {

const RoomPiece kObstacle5[4] = {
    {{"00000", "10000", "10000"}},
    {{"00000", "00001", "00001"}},
    {{"00000", "00100", "00100"}},
    {{"00000", "00000", "00000"}},
};

const RoomPieceSet kPieceSets[] = {
    {'5', "", kObstacle5},
    {'8', "", ice::kDoors8},
};

const RoomPiece* DrawPiece(char marker, const Game&) {
    if (marker == '5') return &kObstacle5[Draw() & 3];
    if (marker == '8') return &ice::kDoors8[Draw() % 6];
    return nullptr;
}

// clang-format off
const char kBottomRow0[] =
    "2222222222"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000";
const char kBottomRow1[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000";
const char kBottomRow2[] =
    "2200000022"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000";
const char kBottomRow3[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0002222000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000";
// Entrances the path comes down into (a door piece ends above the floor row:
// a door on its last row needs the floor right under it).
const char* const kDropLandingEntrances[4] = {
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0001mm1000"
    "0021901200"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0080000000"
    "0000000000"
    "0000000000"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0001mm1000"
    "0011901100"
    "1111111111",
};
// A drop room holding a door: the door piece rests on the floor row, its
// drop beside it (a door on a piece's last row needs the floor right under it).
const char kDropExitA[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "8000000000"
    "0000000000"
    "0000000000"
    "1111100011";
// Each turret hangs from a block: one under an open cell drops at once.
const char kDropExitB[] =
    "0100000100"
    "0z00000z00"
    "0000000000"
    "0000000000"
    "0000080000"
    "0000000000"
    "0000000000"
    "1100011111";
// The room of the door that is not a drop landing. On the mothership it holds
// the exit when it lies in the top row, so its door piece stands on the
// room's floor rather than on the room below.
const char kDoorRoom[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0008000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kExitA[] =
    "0100000100"
    "0z00000z00"
    "0000000000"
    "0000000000"
    "0011011000"
    "0110901100"
    "0111111100"
    "1111111111";
const char kExitB[] =
    "0010000010"
    "00z00000z0"
    "0000000000"
    "0000000000"
    "0001101100"
    "0011090110"
    "0011111110"
    "1111111111";
// Side variant 1 is also the mothership's path room.
const char kSide1[] =
    "5000050000"
    "0000000000"
    "0000000000"
    "1111111111"
    "5000050000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide2[] =
    "1111111111"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide3a[] =
    "1111001111"
    "1000000001"
    "10:0000:01"
    "1111001111"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide3b[] =
    "1111111111"
    "0000000000"
    "00*0000000"
    "0111111110"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kSide4[] =
    "1111001111"
    "0000000000"
    "010:00:010"
    "0111111110"
    "0000000000"
    "m10:00:01m"
    "0111111110"
    "1111111111";
const char kLandingA[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kLandingB[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0111001110"
    "0000500000"
    "0000000000"
    "0000000000"
    "1111111111";
const char kShopRight[] =
    "++++++++++"
    "++++..++++"
    "++..22...+"
    "++.l0002.."
    "...000W0.0"
    "...00000k0"
    "..KS000000"
    "bbbbbbbbbb";
const char kShopLeft[] =
    "++++++++++"
    "++++..++++"
    "+...22..++"
    "..2000l.++"
    "0.W0000..."
    "0k00000..."
    "000S000K.."
    "bbbbbbbbbb";
// The queen's top room. She is 3.6 wide: every force field stands at least
// three columns from her cell, so that no beam it raises touches her or her
// eye (a held beam strikes a monster it touches, and two columns already
// brings the edges together).
const char* const kTop[4] = {
    "1100000110"
    "1000000010"
    "0000Q00000"
    "0L00000L00"
    "0100000100"
    "L110*011L0"
    "1111011110"
    "1111111111",

    "1100000011"
    "1000000001"
    "00000Q0000"
    "00L00000L0"
    "0010000010"
    "0L10*00010"
    "0111011100"
    "1111111111",

    "0000000000"
    "0110000110"
    "0000Q00000"
    "0L00000L00"
    "0100000100"
    "L100*001L0"
    "1111001111"
    "1111111111",

    "1110000111"
    "1000000001"
    "0000Q00000"
    "L0000000L0"
    "1000000010"
    "110*000011"
    "1111001111"
    "1111111111",
};
const char kCoffinPath[] =
    "1111111111"
    "0000000000"
    "00++++++00"
    "00+0g00000"
    "00++++++00"
    "0000000000"
    "0000000000"
    "1111111111";
const char kCoffinDrop[] =
    "0000000000"
    "00++++++00"
    "00+00g0+00"
    "00++++++00"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kCoffinLanding[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "00+0000+00"
    "00+0g00+00"
    "00++++++00"
    "0000000000"
    "1111111111";
const char kCoffinSideRight[] =
    "1111111111"
    "1000000001"
    "1+++++++01"
    "1+00g00000"
    "1+++++++01"
    "1000000001"
    "1000000001"
    "1111111111";
const char kCoffinSideLeft[] =
    "1111111111"
    "1000000001"
    "10+++++++1"
    "00000g00+1"
    "10+++++++1"
    "1000000001"
    "1000000001"
    "1111111111";
// The shafts between two drops hold no obstacle: the ladder of the drop
// above comes down through them to the floor below, and a pillar in its
// column would end it in the air over the player who climbs it.
const char kDropUnderDropA[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000111";
const char kDropUnderDropB[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011";
const char kDrop[] =
    "1111111111"
    "1000000001"
    "1000000001"
    "0000000000"
    "0005000000"
    "0000000000"
    "0000000000"
    "1111001111";
// clang-format on

const char* SideRoom(Game& game) {
    uint32_t v;
    if (!game.rareRoomPlaced) {
        (void)Draw();
        v = 3;
        game.rareRoomPlaced = 1;
    } else if (!game.sacrificialPitPlaced) {
        (void)Draw();
        v = 3;
        game.sacrificialPitPlaced = 1;
    } else {
        v = 1 + (Draw() & 1);
    }
    if (Draw() % 10 == 0) v = 4;
    switch (v) {
        case 1:
            return kSide1;
        case 2:
            return kSide2;
        case 3:
            return PickForm(kSide3a, kSide3b);
        default:
            return kSide4;
    }
}

const char* ChooseTemplate(const RoomContext& room, int32_t doorFlag, Game& game) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    if (room.index >= 16) return mothership::kBottomRow[Draw() & 3];
    if (doorFlag == 1) return u == ROOM_PATH_DROP ? kDropLandingEntrances[Draw() & 3] : kDoorRoom;
    if (doorFlag == 2) {
        if (k == ROOM_PATH_DROP) return PickForm(kDropExitA, kDropExitB);
        return PickForm(kExitA, kExitB);
    }
    switch (k) {
        case ROOM_SIDE:
            return SideRoom(game);
        case ROOM_PATH:
            return kSide1;
        case ROOM_PATH_LANDING:
            return PickForm(kLandingA, kLandingB);
        case ROOM_SHOP_RIGHT:
            return kShopRight;
        case ROOM_SHOP_LEFT:
            return kShopLeft;
        case ROOM_MOTHERSHIP_TOP:
            return kTop[Draw() & 3];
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
        default:
            if (u == ROOM_PATH_DROP) return PickForm(kDropUnderDropA, kDropUnderDropB);
            return kDrop;
    }
}

const int32_t kKinds[] = {
    ROOM_SIDE,        ROOM_PATH,           ROOM_PATH_DROP,         ROOM_PATH_LANDING,
    ROOM_SHOP_RIGHT,  ROOM_SHOP_LEFT,      ROOM_MOTHERSHIP_TOP,    ROOM_COFFIN_PATH,
    ROOM_COFFIN_DROP, ROOM_COFFIN_LANDING, ROOM_COFFIN_SIDE_RIGHT, ROOM_COFFIN_SIDE_LEFT,
};

}  // namespace

namespace mothership {
extern const char* const kBottomRow[4] = {kBottomRow0, kBottomRow1, kBottomRow2, kBottomRow3};
}  // namespace mothership

AreaCatalogue MothershipCatalogue() {
    static const char* const kAllTemplates[] = {
        kBottomRow0,
        kBottomRow1,
        kBottomRow2,
        kBottomRow3,
        kDropLandingEntrances[0],
        kDropLandingEntrances[1],
        kDropLandingEntrances[2],
        kDropLandingEntrances[3],
        kDoorRoom,
        kDropExitA,
        kDropExitB,
        kExitA,
        kExitB,
        kSide1,
        kSide2,
        kSide3a,
        kSide3b,
        kSide4,
        kLandingA,
        kLandingB,
        kShopRight,
        kShopLeft,
        kTop[0],
        kTop[1],
        kTop[2],
        kTop[3],
        kCoffinPath,
        kCoffinDrop,
        kCoffinLanding,
        kCoffinSideRight,
        kCoffinSideLeft,
        kDropUnderDropA,
        kDropUnderDropB,
        kDrop,
    };
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectMothershipRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    PlaceTemplate(buffer, ChooseTemplate(room, doorFlag, *game), DrawPiece, *game);
}
