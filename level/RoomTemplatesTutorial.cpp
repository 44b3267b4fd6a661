// The tutorial's rooms: three fixed levels of 4 x 4 rooms, one template per
// room and level, no random choice and no chunk markers. Each level is one
// winding path from the entrance in room 0 to the exit (room 12 on levels 1
// and 2, room 15 on level 3); neighbouring rooms leave their shared edge open
// in the same rows. '!' marks where a room's sign and button prompts stand (on
// level 3, room 6, the arrow trap that the code makes there instead).
#include "game/Game.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"

namespace room_templates {

namespace {

constexpr int kTutorialLevels = 3;
constexpr int kTutorialRooms = 16;

// Level 1: walking, jumping, ledges, ladders, crawling and dropping.
// Path: 0 1 2 3, down the ladder to 7 6 5 4, down the shaft to 8 9 10 11,
// down to 15 14 13 12.
const char* const kLevel1[kTutorialRooms] = {
    // 0: the entrance hut, open to the right above its floor of row 5
    "1111111111"
    "vvvvvv2222"
    "v0000v0000"
    "v009000000"
    "v====v0000"
    "11111100vv"
    "11111111vv"
    "1111111111",
    // 1: walk down the steps
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "000!000000"
    "1110000000"
    "1111100000"
    "1111111111",
    // 2: jump up the steps
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000001111"
    "0000111111"
    "1111111111",
    // 3: the ladder down
    "1111111111"
    "1111111111"
    "0000000011"
    "000!000011"
    "0000000011"
    "11111P1111"
    "11111L1111"
    "11111L1111",
    // 4: drop down the shaft
    "1111111111"
    "1111111111"
    "1111111111"
    "1100000000"
    "1100000!00"
    "1111001111"
    "1111001111"
    "1111001111",
    // 5: crawl under the low rock
    "1111111111"
    "1111111111"
    "1111111111"
    "0000011110"
    "00!0000000"
    "1111111111"
    "1111111111"
    "1111111111",
    // 6: climb the ledge
    "1111111111"
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "1100000000"
    "1100!00000"
    "1111111111",
    // 7: the foot of the ladder
    "11111L1111"
    "11111L1111"
    "11111L1111"
    "00000L0011"
    "00000L0011"
    "00000L0011"
    "000!0L0011"
    "1111111111",
    // 8: under the shaft
    "1111001111"
    "1100000011"
    "1000000000"
    "1000000000"
    "1000000000"
    "1000000000"
    "1000000000"
    "1111111111",
    // 9: up the ladder and over the wall
    "1111111111"
    "1111111111"
    "0000P00000"
    "0000L11000"
    "0000L11000"
    "0!00L11000"
    "0000L11000"
    "1111111111",
    // 10: jump the spike pit
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0!00000000"
    "1110000111"
    "111ssss111",
    // 11: down the shaft
    "1111111111"
    "1111111111"
    "0000000011"
    "0000000011"
    "0000000011"
    "00000!0011"
    "1111001111"
    "1111001111",
    // 12: the exit
    "1111111111"
    "1111111111"
    "1111111111"
    "1100000000"
    "1100000000"
    "1100000000"
    "1109000000"
    "1111111111",
    // 13
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00!0000000"
    "1111111111",
    // 14: hop the blocks
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "000!000000"
    "0000011100"
    "1111111111",
    // 15: under the shaft
    "1111001111"
    "1111001111"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "1111111111",
};

// Level 2: carrying and throwing, the whip, bombs, ropes, crates, the damsel,
// bats and treasure. The same winding path as level 1.
const char* const kLevel2[kTutorialRooms] = {
    // 0: the entrance
    "1111111111"
    "1111111111"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100900000"
    "1111111111",
    // 1: pots to pick up and throw
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0!00a00a00"
    "1111111111",
    // 2: a snake for the whip
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "000000N000"
    "1111111111",
    // 3: bomb the rock for the gold bar, then down the shaft
    "1111111111"
    "1111111111"
    "0000000011"
    "0000000011"
    "0000000111"
    "00!00001E1"
    "0000000111"
    "1111001111",
    // 4: the damsel, then down the shaft
    "1111111111"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100000000"
    "11D00!0000"
    "1111001111"
    "1111001111",
    // 5: crates to open
    "1111111111"
    "0000000000"
    "0000000000"
    "0000001111"
    "0000001111"
    "0!0e0h1111"
    "1111111111"
    "1111111111",
    // 6: a rope up the high ledge
    "1111111111"
    "0000000000"
    "0000000000"
    "1111000000"
    "1111000000"
    "1111000000"
    "1111000!00"
    "1111111111",
    // 7: under the shaft
    "1111001111"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "0!00000011"
    "1111111111",
    // 8: under the shaft
    "1111001111"
    "1111001111"
    "1000000000"
    "1000000000"
    "1000000000"
    "1000000000"
    "1000000000"
    "1111111111",
    // 9: a bat
    "1111111111"
    "1111111111"
    "0000u00000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000!00"
    "1111111111",
    // 10: a chest and a gold bar
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00!00z0E00"
    "1111111111",
    // 11: down the shaft
    "1111111111"
    "1111111111"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "1111001111"
    "1111001111",
    // 12: the exit
    "1111111111"
    "1111111111"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100000000"
    "1109000000"
    "1111111111",
    // 13: one more pot
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000a00000"
    "1111111111",
    // 14: spikes in the floor
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0!00000000"
    "11111ss111",
    // 15: a snake under the shaft
    "1111001111"
    "1111001111"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000N00011"
    "1111111111",
};

// Level 3: treasure, the arrow trap, the shop (room 7, open to its left) and
// the exit in room 15. Path: 0 1 2, down to 6 (shop beside it), 5, down to 9
// 10 11, down to 15. The rooms off the path are rock with a pocket of gold.
const char* const kLevel3[kTutorialRooms] = {
    // 0: the entrance
    "1111111111"
    "1111111111"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100900000"
    "1111111111",
    // 1: gold bars
    "1111111111"
    "1111111111"
    "0000000000"
    "0000000000"
    "0000000000"
    "0000000000"
    "0!00E00E00"
    "1111111111",
    // 2: down to the trap
    "1111111111"
    "1111111111"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "1111001111",
    // 3: rock
    "1111111111"
    "1111111111"
    "1111111111"
    "1110E01111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111",
    // 4: rock
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111110E11"
    "1111111111"
    "1111111111"
    "1111111111",
    // 5: down the shaft
    "1111111111"
    "1111111111"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100000000"
    "11!0000000"
    "1111001111",
    // 6: the arrow trap faces the landing
    "1111001111"
    "1111001111"
    "0000000011"
    "0000000011"
    "0000000000"
    "0000000000"
    "0000000!00"
    "1111111111",
    // 7: the shop
    "1111111111"
    "1111..1111"
    "1...22..11"
    "...000l.11"
    "0.00000..."
    "0k00000..."
    "000S000K.."
    "bbbbbbbbbb",
    // 8: rock
    "1111111111"
    "1111111111"
    "11E0111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111",
    // 9: a snake under the shaft
    "1111001111"
    "1111001111"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100000000"
    "1100000N00"
    "1111111111",
    // 10: a bat and a pot
    "1111111111"
    "1111111111"
    "0000u00000"
    "0000000000"
    "0000000000"
    "0000000000"
    "00!00a0000"
    "1111111111",
    // 11: down to the exit
    "1111111111"
    "1111111111"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "0000000011"
    "1111001111",
    // 12: rock
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "11110E1111"
    "1111111111"
    "1111111111",
    // 13: rock
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "1E01111111"
    "1111111111",
    // 14: rock
    "1111111111"
    "1111111111"
    "1111111111"
    "1111111111"
    "111111E011"
    "1111111111"
    "1111111111"
    "1111111111",
    // 15: the exit
    "1111001111"
    "1111001111"
    "1100000011"
    "1100000011"
    "1100000011"
    "1100000011"
    "1100009011"
    "1111111111",
};

const char* const* const kLevels[kTutorialLevels] = {kLevel1, kLevel2, kLevel3};

}  // namespace

AreaCatalogue TutorialCatalogue() {
    // Built on first use, as it holds entries of other areas' tables.
    static const char* const kAllTemplates[] = {
        kLevel1[0],  kLevel1[1],  kLevel1[2],  kLevel1[3],  kLevel1[4],  kLevel1[5],  kLevel1[6],
        kLevel1[7],  kLevel1[8],  kLevel1[9],  kLevel1[10], kLevel1[11], kLevel1[12], kLevel1[13],
        kLevel1[14], kLevel1[15], kLevel2[0],  kLevel2[1],  kLevel2[2],  kLevel2[3],  kLevel2[4],
        kLevel2[5],  kLevel2[6],  kLevel2[7],  kLevel2[8],  kLevel2[9],  kLevel2[10], kLevel2[11],
        kLevel2[12], kLevel2[13], kLevel2[14], kLevel2[15], kLevel3[0],  kLevel3[1],  kLevel3[2],
        kLevel3[3],  kLevel3[4],  kLevel3[5],  kLevel3[6],  kLevel3[7],  kLevel3[8],  kLevel3[9],
        kLevel3[10], kLevel3[11], kLevel3[12], kLevel3[13], kLevel3[14], kLevel3[15], kFillerRoomTemplate,
    };
    static const int32_t kKinds[] = {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,
                                     1008, 1009, 1010, 1011, 1012, 1013, 1014, 1015};
    return {kAllTemplates, {}, kKinds};
}

const char* TutorialRoomTemplate(int32_t levelNumber, int32_t kind) {
    if (levelNumber < 1 || levelNumber > kTutorialLevels || kind < ROOM_TUTORIAL_FIRST ||
        kind > ROOM_TUTORIAL_LAST)
        return kFillerRoomTemplate;
    return kLevels[levelNumber - 1][kind - ROOM_TUTORIAL_FIRST];
}

}  // namespace room_templates

void Level::SelectTutorialRoom(int32_t roomIndex, int32_t /*doorFlag*/, char* buffer) {
    using namespace room_templates;
    const RoomContext room = ReadRoom(*this, roomIndex);
    PlaceTemplate(buffer, TutorialRoomTemplate(room.levelNumber, room.kind), nullptr, *game);
}
