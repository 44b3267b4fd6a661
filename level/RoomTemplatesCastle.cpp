// The haunted castle's room templates and selector: a fixed plan of castle
// rooms in the first three columns (battlements, halls joined by ladders, the
// stair column, the base with the exit) and the drop shaft of the fourth
// column down to the moat.
#include <vector>

#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace {

const RoomPiece kDoor8[] = {{{"00900", "0ttt0", "11111"}}};

const RoomPieceSet kPieceSets[] = {
    {'5', "trees", jungle::kTrees}, {'5', "", jungle::kPlain5},
    {'6', "", jungle::kObstacle6},  {'8', "", kDoor8},
    {'V', "", jungle::kVines},
};

const RoomPiece* DrawPiece(char marker, const Game&) {
    return market::DrawMarketCastlePiece(marker, &kDoor8[0]);
}

// clang-format off
const char kDropEntranceA[] =
    "0000000000"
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
    "1100000111";
const char kExit[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000h00000"
    "0900000000"
    "rrrttttrrr"
    "1111111111";
// Under the alternative hall, whose ladder comes down the fifth column.
const char kExitUnderHallAlt[] =
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0900G00000"
    "rrrttttrrr"
    "1111111111";
const char kTopRoomZero[] =
    "0000000000"
    "0t0t0t0t0t"
    "tttttttttt"
    "tttttttttt"
    "000000000t"
    "000000000t"
    "0U00000000"
    "tttttttttt";
const char kTop[] =
    "0000000000"
    "0t0t0t0t0t"
    "tttttttttt"
    "tttttttttt"
    "0000000000"
    "00000E0000"
    "0000000000"
    "tttttttttt";
// The stair column (third column) keeps its ladder in the fifth column all
// the way down, so every room of it joins the one below.
const char kTower[] =
    "0000000000"
    "0t0t0t0t00"
    "tttttttt00"
    "tt0000tt00"
    "0000000t00"
    "00E00E0t00"
    "0000000t00"
    "ttttGttttt";
const char kHallA[] =
    "0000000000"
    "000t000G00"
    "000ttttPtt"
    "0000000G00"
    "0000000G00"
    "ttt0000G00"
    "ttttt00G00"
    "tttttttttt";
const char kHallB[] =
    "0000000000"
    "00G000t000"
    "ttPtttt000"
    "00G0000000"
    "00G0000000"
    "00G0000ttt"
    "00G00ttttt"
    "tttttttttt";
const char kHallAlt[] =
    "0000000000"
    "0000000000"
    "tttttttttt"
    "0000000000"
    "0000E00000"
    "00ttttt000"
    "0000000000"
    "ttttGttttt";
const char* const kBase[5] = {
    "0000000000"
    "tt000000tt"
    "0000000000"
    "0000000000"
    "0000tt0000"
    "0000tt0000"
    "rrrrttrrrr"
    "1111111111",

    "0000000000"
    "0000000000"
    "tt0000tttt"
    "0000000000"
    "0000000000"
    "00E0000000"
    "rrrrrrrrrr"
    "1111111111",

    "0000000000"
    "tttt00tttt"
    "0000000000"
    "0000000000"
    "00000000E0"
    "0ttt00ttt0"
    "rrrrrrrrrr"
    "1111111111",

    "0000000000"
    "0000000000"
    "0000000000"
    "00tttttt00"
    "0000000000"
    "0000000000"
    "rrrr00rrrr"
    "1111111111",

    "0000000000"
    "000000t000"
    "0000ttt000"
    "0000000000"
    "000U000000"
    "0000000000"
    "rrrrrrrrrr"
    "1111111111",
};
const char kBaseAlt[] =
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00E00"
    "rrrrrrrrrr"
    "1111111111";
const char kStairA[] =
    "0000G00000"
    "0000G00000"
    "ttttPttt00"
    "0000000t00"
    "0000000t00"
    "00E0000000"
    "0000000000"
    "ttttGttttt";
const char kStairB[] =
    "0000G00000"
    "0000G00000"
    "00ttPtt000"
    "0000000000"
    "000000U000"
    "0000000000"
    "0000000000"
    "ttttGttttt";
const char kStairAlt[] =
    "0000G00000"
    "0000G00000"
    "0000G0000E"
    "0000G00ttt"
    "00E0G00000"
    "0tttGt0000"
    "0000G00000"
    "ttttGttttt";
// The keep beside the moat: its floor holds the moat's water at the shared edge.
const char kKeep[] =
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "rrrrrrrrww"
    "1111111111";
const char kKeepAlt[] =
    "0000G00000"
    "0000G00000"
    "0000G00000"
    "000tGt0000"
    "0000G00000"
    "00E0G00E00"
    "rrrrrrrrww"
    "1111111111";
const char kMoat[] =
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000T00"
    "wwwww11111"
    "wwwww11111";
// Room 0 of the plan is always this room, so the knight who would stand in
// the top room of index 0 keeps watch over the coffin here instead.
const char kCoffinRoom[] =
    "0000000000"
    "t0t0t0t0t0"
    "tttttttttt"
    "tttttttttt"
    "t000000000"
    "t000g00000"
    "t000000U00"
    "tttttttttt";
// The shaft's drop rooms; 0..4 may stand under a drop and keep their top open.
const char* const kDrops[5] = {
    "0000000000"
    "0000000000"
    "0000000000"
    "0050000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1100000011",

    "0000000000"
    "0000000000"
    "6000000000"
    "0000000000"
    "0000000000"
    "0000060000"
    "0000000000"
    "1110000111",

    "0000000000"
    "0000000000"
    "0000000000"
    "00000V0000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1111000011",

    "0000000000"
    "2000000002"
    "1000000001"
    "0005000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "1110000011",

    "0000000000"
    "0000000000"
    "0000000000"
    "2200000022"
    "1100000011"
    "0000000000"
    "0000000000"
    "1100000111",
};
// clang-format on

const char* ChooseTemplate(const RoomContext& room, int32_t doorFlag) {
    const int32_t k = room.kind;
    const int32_t u = room.kindAbove;
    if (doorFlag == 1) {
        if (k == ROOM_PATH_DROP) return PickForm(kDropEntranceA, kDropEntranceB);
        (void)Draw();  // both forms are the mines' exit 1
        return mines::kExit1;
    }
    if (doorFlag == 2) return u == ROOM_CASTLE_HALL_ALT ? kExitUnderHallAlt : kExit;
    switch (k) {
        case ROOM_CASTLE_TOP:
            return room.index == 0 ? kTopRoomZero : kTop;
        case ROOM_CASTLE_TOWER:
            return kTower;
        case ROOM_CASTLE_HALL:
            return PickForm(kHallA, kHallB);
        case ROOM_CASTLE_HALL_ALT:
            (void)Draw();
            return kHallAlt;
        case ROOM_CASTLE_BASE:
            return kBase[Draw() % 5];
        case ROOM_CASTLE_BASE_ALT:
            return kBaseAlt;
        case ROOM_CASTLE_STAIR:
            return PickForm(kStairA, kStairB);
        case ROOM_CASTLE_STAIR_ALT:
            (void)Draw();
            return kStairAlt;
        case ROOM_CASTLE_KEEP:
            return kKeep;
        case ROOM_CASTLE_KEEP_ALT:
            return kKeepAlt;
        case ROOM_CASTLE_MOAT:
            return kMoat;
        case ROOM_COFFIN_PATH:
            return kCoffinRoom;
        case ROOM_PATH:
            return market::PathList()[Draw() % 8];
        case ROOM_PATH_LANDING:
            return market::LandingList()[Draw() % 7];
        default:
            if (u == ROOM_PATH_DROP) return kDrops[Draw() % 5];
            if (const uint32_t v = Draw() % 6; v < 5) return kDrops[v];
            return market::kSideOrDrop5;
    }
}

const int32_t kKinds[] = {
    ROOM_PATH,
    ROOM_PATH_DROP,
    ROOM_PATH_LANDING,
    ROOM_CASTLE_TOP,
    ROOM_CASTLE_TOWER,
    ROOM_CASTLE_HALL,
    ROOM_CASTLE_HALL_ALT,
    ROOM_CASTLE_BASE,
    ROOM_CASTLE_BASE_ALT,
    ROOM_CASTLE_STAIR,
    ROOM_CASTLE_STAIR_ALT,
    ROOM_CASTLE_KEEP,
    ROOM_CASTLE_KEEP_ALT,
    ROOM_CASTLE_MOAT,
    ROOM_COFFIN_PATH,
};

}  // namespace

AreaCatalogue CastleCatalogue() {
    // Built on first use, as it holds entries of other areas' tables.
    static const std::vector<const char*> kAllTemplates = [] {
        std::vector<const char*> all = {
            kDropEntranceA, kDropEntranceB, mines::kExit1, kExit,       kExitUnderHallAlt,
            kTopRoomZero,   kTop,           kTower,        kHallA,      kHallB,
            kHallAlt,       kBase[0],       kBase[1],      kBase[2],    kBase[3],
            kBase[4],       kBaseAlt,       kStairA,       kStairB,     kStairAlt,
            kKeep,          kKeepAlt,       kMoat,         kCoffinRoom, kDrops[0],
            kDrops[1],      kDrops[2],      kDrops[3],     kDrops[4],   market::kSideOrDrop5,
        };
        for (const char* t : market::PathList()) all.push_back(t);
        for (const char* t : market::LandingList()) all.push_back(t);
        return all;
    }();
    return {kAllTemplates, kPieceSets, kKinds};
}

}  // namespace room_templates

void Level::SelectCastleRoom(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    PlaceTemplate(buffer, ChooseTemplate(room, doorFlag), DrawPiece, *game);
}
