// What the area files of the room template library share among themselves:
// the reading of a room's place in the plan, the copy-and-expand step every
// selector ends with, the shop rule, and the templates one area lends another
// (the mines lend the most). Only level/RoomTemplates*.cpp include it.
#pragma once

#include <cstdint>
#include <span>

#include "level/RoomTemplates.h"

class Level;

namespace room_templates {

// The inputs of a selector for one room.
struct RoomContext {
    const Game& game;
    int32_t index;      // 0..47, row * 4 + column
    int32_t kind;       // Level::roomKinds[index]
    int32_t kindAbove;  // the room above, -1 in row 0
    int32_t levelNumber;
    int32_t shopKind;
    int32_t coffinCharacter;  // TextureManager::coffinCharacter, -1 none
    int32_t Column() const { return index % 4; }
    int32_t Row() const { return index / 4; }
};

RoomContext ReadRoom(const Level& level, int32_t roomIndex);

// The one generator's next output; every draw of the selectors goes through it.
uint32_t Draw();

// Level-in-area tests the piece sets use: levels 3, 4, 7, 8, 11, 12, 15, 19, 20
// are late (16 is not); levels up to 2 and 5, 6, 9, 10, 13, 14, 17, 18 early.
bool IsLateLevelOfArea(int32_t levelNumber);
bool IsEarlyLevelOfArea(int32_t levelNumber);

// Copies an 80-code template into the buffer (with its zero) and expands its
// markers with the drawer (none for a selector without pieces).
void PlaceTemplate(char* buffer, const char* roomTemplate, RoomPieceDrawer draw, const Game& game);

// A template with two forms: form a for a draw & 1 of 0, form b for 1.
const char* PickForm(const char* formA, const char* formB);

// The shop rooms of an area, right-hand (kind 4, index 0) and left-hand (kind
// 5, index 1) mirror images.
struct ShopTemplates {
    const char* ordinary[2];
    const char* oneFigure[2];  // the damsel shop, and the hired-hand shop mostly
    const char* twoFigures[2];
    const char* threeFigures[2];
    const char* prizeWheel[2];
};

// The shop rule of the mines, which most areas share: the prize wheel and the
// damsel by shop kind, the hired hand with three figures 1 in 100, else two 1
// in 20, else one; the ordinary shop for the rest.
const char* PickShopTemplate(const ShopTemplates& shops, const RoomContext& room);

// The catalogue of every area, for the checks and the developer tool.
struct AreaCatalogue {
    std::span<const char* const> templates;
    std::span<const RoomPieceSet> pieceSets;
    std::span<const int32_t> kinds;
};
AreaCatalogue TutorialCatalogue();
AreaCatalogue MinesCatalogue();
AreaCatalogue JungleCatalogue();
AreaCatalogue MarketCatalogue();
AreaCatalogue CastleCatalogue();
AreaCatalogue WormCatalogue();
AreaCatalogue IceCavesCatalogue();
AreaCatalogue MothershipCatalogue();
AreaCatalogue YetiCaveCatalogue();
AreaCatalogue TempleCatalogue();
AreaCatalogue OlmecCatalogue();
AreaCatalogue HellCatalogue();

// The tutorial room of that kind on tutorial level 1..3; the filler for any
// other level or kind.
const char* TutorialRoomTemplate(int32_t levelNumber, int32_t kind);

// Templates of the mines that other areas use as they are.
namespace mines {
extern const RoomPiece kEasy5[16];      // the easy half of the "5" pieces
extern const RoomPiece kObstacle6[10];  // the "6" pieces, also the yeti cave's
extern const char kEntrance0[];
extern const char kEntrance1[];
extern const char kExit1[];
extern const char kExit2[];
extern const char kExit3[];
extern const char kSide1[];
extern const char kSide6[];
extern const char kSide7[];
extern const char kFireRoom[];
extern const char* const kPath[12];  // variants 7 and 11 hold their form a here
extern const char kPath7b[];
extern const char kPath11b[];
extern const char kLanding0[];
extern const char kLanding1[];
extern const char kLanding3[];
extern const char kLanding4[];
extern const char kLanding5[];
extern const char kDrop3a[];
extern const char kDrop4a[];
extern const char kDrop6[];
extern const char kDrop7[];
extern const char kDrop8[];
extern const char kDrop11[];
extern const char kVault[];
extern const ShopTemplates kShops;
}  // namespace mines

// What the jungle lends the black market, the haunted castle and the worm.
namespace jungle {
extern const RoomPiece kObstacle6[4];  // "6" of all four jungle-area selectors
extern const RoomPiece kVines[3];      // "V" of the jungle, market and castle
extern const RoomPiece kTrees[3];      // the tree pieces of the market's and castle's "5"
extern const RoomPiece kPlain5[2];     // the other pieces of the market's and castle's "5"
extern const char kExit1[];
extern const char kPath2[];
extern const char kPath3[];
extern const char kPath6[];
extern const char kLanding3a[];
}  // namespace jungle

// What the black market lends the castle, the yeti cave and hell.
namespace market {
// The path list (8) and landing list (7), drawn with % 8 and % 7.
std::span<const char* const> PathList();
std::span<const char* const> LandingList();
extern const char kSideOrDrop5[];
extern const char kPrizeWheel[];
extern const char kLanding2[];
// The "5", "6", "8" and "V" pieces of the market and the castle differ only in
// the door piece.
const RoomPiece* DrawMarketCastlePiece(char marker, const RoomPiece* door);
}  // namespace market

// What the ice caves, the mothership and the yeti cave share.
namespace ice {
extern const RoomPiece kDoors8[6];  // "8" of the ice caves and the mothership
extern const ShopTemplates kShops;  // also the yeti cave's shops
}  // namespace ice
namespace mothership {
extern const char* const kBottomRow[4];  // rooms of row 4 and below; also the yeti cave's
}  // namespace mothership
namespace yeti {
extern const char* const kDrops[4];  // drops 0, 3, 9 and 10, lent to the temple and hell
}  // namespace yeti

}  // namespace room_templates
