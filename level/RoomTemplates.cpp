// The room template library's common part: the choice of the selector, the
// chunk expansion, the shop rule and the catalogue. The templates and the
// selectors of each area live in their own RoomTemplates<Area>.cpp.
#include "level/RoomTemplates.h"

#include <cstring>
#include <string_view>

#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "game/Game.h"
#include "game/GameState.h"
#include "level/Level.h"
#include "level/RoomKind.h"
#include "level/RoomTemplateData.h"
#include "level/ShopKind.h"

// Fills a buffer with the codes of one room. Level::SelectRoomTemplate picks an area from the game
// state and passes the work to that area's selector method, while PlaceTemplate and
// ExpandRoomChunks supply the copying and the marker expansion. Two optional watchers, kept in
// file-level variables, see the raw template before it is copied and the finished room after its
// selector returns. The remaining functions answer catalogue queries by area and give selectors
// the room's surroundings, level tests and random choices.
int RoomPiece::Width() const {
    // Only the first row is measured, so a piece whose rows differ in length reports the length of
    // its top row. A piece without rows has width 0.
    return rows[0] ? static_cast<int>(std::strlen(rows[0])) : 0;
}

// Counts rows up to the first null pointer, at most 4. ExpandRoomChunks stops at the same point,
// so a row placed after a gap is neither counted nor copied.
int RoomPiece::Height() const {
    int h = 0;
    while (h < 4 && rows[h]) ++h;
    return h;
}

const char* RoomSelectorName(RoomSelector selector) {
    switch (selector) {
        case RoomSelector::Tutorial:
            return "tutorial";
        case RoomSelector::Worm:
            return "worm";
        case RoomSelector::Market:
            return "market";
        case RoomSelector::Castle:
            return "castle";
        case RoomSelector::Jungle:
            return "jungle";
        case RoomSelector::YetiCave:
            return "yeti";
        case RoomSelector::Mothership:
            return "mothership";
        case RoomSelector::IceCaves:
            return "ice";
        case RoomSelector::Olmec:
            return "olmec";
        case RoomSelector::Temple:
            return "temple";
        case RoomSelector::Hell:
            return "hell";
        case RoomSelector::Mines:
            return "mines";
    }
    return "?";
}

// The order of the tests sets the priority: the tutorial state and the worm flag win over the
// level number, and on levels 5 to 8 the market wins over the castle. Level 6 with both of those
// flags set gives Market. Numbers that no range covers, such as 4 or 21, fall through to Mines.
RoomSelector ChooseRoomSelector(const Game& game) {
    const int32_t n = game.levelNumber;
    if (game.subState == SUB_TO_TUTORIAL) return RoomSelector::Tutorial;
    if (game.wormLevel) return RoomSelector::Worm;
    if (n >= 5 && n <= 8) {
        if (game.blackMarket) return RoomSelector::Market;
        if (game.hauntedCastle) return RoomSelector::Castle;
        return RoomSelector::Jungle;
    }
    if (n >= 9 && n <= 12) {
        if (game.yetiCave) return RoomSelector::YetiCave;
        if (game.mothership) return RoomSelector::Mothership;
        return RoomSelector::IceCaves;
    }
    if (n == 16) return RoomSelector::Olmec;
    if (n >= 13 && n <= 15) return RoomSelector::Temple;
    if (n >= 17 && n <= 20) return RoomSelector::Hell;
    return RoomSelector::Mines;
}

// Walks the cells once, front to back, and reads each code from the buffer as it stands at that
// moment. Codes that a piece wrote further on are therefore offered to the drawer when the walk
// reaches them, so a piece can hold markers of its own. The code a piece puts on cell p itself is
// not looked at again.
void ExpandRoomChunks(char* buffer, RoomPieceDrawer draw, const Game& game) {
    if (!draw) return;
    for (int p = 0; p < kRoomTemplateCells; ++p) {
        const RoomPiece* piece = draw(buffer[p], game);
        // A null piece means the code is no marker for this drawer, and it stays as it is.
        if (!piece) continue;
        for (int row = 0; row < 4 && piece->rows[row]; ++row) {
            const char* codes = piece->rows[row];
            for (int k = 0; codes[k]; ++k) {
                // The marker's cell is the piece's top left corner. For p = 3, row = 1 and k = 2
                // the target is cell 5 + kRoomTemplateColumns.
                const int cell = p + row * kRoomTemplateColumns + k;
                // This bound protects the terminator behind the last cell. It does not check the
                // right edge, so a piece row must fit in the columns left or it continues on the
                // next room row.
                if (cell < kRoomTemplateCells) buffer[cell] = codes[k];
            }
        }
    }
}

bool IsRoomTileCode(char code) {
    // Every code the room interpreter acts on, its skip code '?', and the two
    // inert codes 'j' and 'p' that some templates hold as plain space.
    static constexpr std::string_view kCodes =
        "0123qf4~,vrtdi.BGPHLQwJs7nNu:UXYKD%$ERyMoaI#CgSklbW|&*zZehxAcTmO;+-=9!?jp";
    // The match is case-sensitive. The markers 5, 6, 8 and V are not in the list, so one that was
    // left unexpanded fails this test.
    return code != '\0' && kCodes.find(code) != std::string_view::npos;
}

namespace {
// The watchers are shared by all Level objects, and null means that nobody is watching.
PlacedTemplateWatcher gWatcher = nullptr;
void* gWatcherContext = nullptr;
BuiltRoomWatcher gBuiltWatcher = nullptr;
void* gBuiltWatcherContext = nullptr;
}  // namespace

// The buffer must have room for kRoomTemplateBuffer chars. A null buffer is left alone, and
// neither early return reaches the built-room watcher.
void Level::SelectRoomTemplate(int32_t roomIndex, int32_t doorFlag, char* buffer) {
    if (!buffer) return;
    if (!game || roomIndex < 0 || roomIndex >= kRoomCount) {
        // Nothing to read the room from: an empty room rather than a read
        // outside the plan.
        std::memcpy(buffer, kFillerRoomTemplate, kRoomTemplateBuffer);
        return;
    }
    // The area is chosen again for each room, so the level number and the area flags must not
    // change between the rooms of one level.
    switch (ChooseRoomSelector(*game)) {
        case RoomSelector::Tutorial:
            SelectTutorialRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Worm:
            SelectWormRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Market:
            SelectMarketRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Castle:
            SelectCastleRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Jungle:
            SelectJungleRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::YetiCave:
            SelectYetiCaveRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Mothership:
            SelectMothershipRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::IceCaves:
            SelectIceCavesRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Olmec:
            SelectOlmecRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Temple:
            SelectTempleRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Hell:
            SelectHellRoom(roomIndex, doorFlag, buffer);
            break;
        case RoomSelector::Mines:
            SelectMinesRoom(roomIndex, doorFlag, buffer);
            break;
    }
    // Called after the selector has returned, so the watcher sees the buffer as the selector left
    // it.
    if (gBuiltWatcher) gBuiltWatcher(roomIndex, buffer, gBuiltWatcherContext);
}

static room_templates::AreaCatalogue CatalogueOf(RoomSelector selector) {
    using namespace room_templates;
    switch (selector) {
        case RoomSelector::Tutorial:
            return TutorialCatalogue();
        case RoomSelector::Worm:
            return WormCatalogue();
        case RoomSelector::Market:
            return MarketCatalogue();
        case RoomSelector::Castle:
            return CastleCatalogue();
        case RoomSelector::Jungle:
            return JungleCatalogue();
        case RoomSelector::YetiCave:
            return YetiCaveCatalogue();
        case RoomSelector::Mothership:
            return MothershipCatalogue();
        case RoomSelector::IceCaves:
            return IceCavesCatalogue();
        case RoomSelector::Olmec:
            return OlmecCatalogue();
        case RoomSelector::Temple:
            return TempleCatalogue();
        case RoomSelector::Hell:
            return HellCatalogue();
        case RoomSelector::Mines:
            return MinesCatalogue();
    }
    // A value outside the listed selectors gives empty spans, and loops over them simply do
    // nothing.
    return {};
}

// The catalogue is a temporary, but a span only points at its elements, so the area's arrays must
// outlive the caller's use of the result.
std::span<const char* const> RoomTemplatesOf(RoomSelector selector) {
    return CatalogueOf(selector).templates;
}

std::span<const RoomPieceSet> RoomPieceSetsOf(RoomSelector selector) {
    return CatalogueOf(selector).pieceSets;
}

std::span<const int32_t> RoomKindsServedBy(RoomSelector selector) {
    return CatalogueOf(selector).kinds;
}

// Looks the marker up in the area's piece sets without running a piece drawer.
bool SelectorExpands(RoomSelector selector, char marker) {
    for (const RoomPieceSet& set : RoomPieceSetsOf(selector))
        if (set.marker == marker) return true;
    return false;
}

// There is a single slot: a new watcher replaces the previous one, and null switches watching off.
// The context is handed back unchanged on each call, so it must stay valid as long as the watcher
// is set.
void WatchPlacedTemplates(PlacedTemplateWatcher watcher, void* context) {
    gWatcher = watcher;
    gWatcherContext = context;
}

void WatchBuiltRooms(BuiltRoomWatcher watcher, void* context) {
    gBuiltWatcher = watcher;
    gBuiltWatcherContext = context;
}

namespace room_templates {

// Checks neither the index nor level.game; SelectRoomTemplate has tested both before it calls a
// selector. With four columns, room 6 takes room 2 as the one above, while room 3 lies in the top
// row and gets ROOM_NONE.
RoomContext ReadRoom(const Level& level, int32_t roomIndex) {
    const Game& game = *level.game;
    return RoomContext{
        .game = game,
        .index = roomIndex,
        .kind = level.roomKinds[roomIndex],
        .kindAbove =
            roomIndex >= kRoomPlanColumns ? level.roomKinds[roomIndex - kRoomPlanColumns] : ROOM_NONE,
        .levelNumber = game.levelNumber,
        .shopKind = level.shopKind,
        .coffinCharacter = game.textureManager ? game.textureManager->coffinCharacter : -1,
    };
}

uint32_t Draw() {
    return NextRandom();
}

bool IsLateLevelOfArea(int32_t n) {
    switch (n) {
        case 3:
        case 4:
        case 7:
        case 8:
        case 11:
        case 12:
        case 15:
        case 19:
        case 20:
            return true;
        default:
            return false;
    }
}

// Not the opposite of IsLateLevelOfArea: level 16 and numbers above 20 are false in both. The
// default branch also counts 0 and negative numbers as early.
bool IsEarlyLevelOfArea(int32_t n) {
    switch (n) {
        case 5:
        case 6:
        case 9:
        case 10:
        case 13:
        case 14:
        case 17:
        case 18:
            return true;
        default:
            return n <= 2;
    }
}

// The template must hold at least kRoomTemplateCells codes, and the buffer one char more for the
// zero. The watcher receives the template pointer itself, with its markers still unexpanded.
void PlaceTemplate(char* buffer, const char* roomTemplate, RoomPieceDrawer draw, const Game& game) {
    if (gWatcher) gWatcher(roomTemplate, gWatcherContext);
    std::memcpy(buffer, roomTemplate, kRoomTemplateCells);
    buffer[kRoomTemplateCells] = '\0';
    ExpandRoomChunks(buffer, draw, game);
}

const char* PickForm(const char* formA, const char* formB) {
    // Takes one number from the generator whichever form wins, so adding or dropping a call shifts
    // the later draws.
    return (Draw() & 1) == 0 ? formA : formB;
}

const char* PickShopTemplate(const ShopTemplates& shops, const RoomContext& room) {
    // Any kind other than ROOM_SHOP_LEFT uses the right-hand form.
    const int side = room.kind == ROOM_SHOP_LEFT ? 1 : 0;
    switch (room.shopKind) {
        case SHOP_PRIZEWHEEL:
            return shops.prizeWheel[side];
        case SHOP_DAMSEL:
            return shops.oneFigure[side];
        case SHOP_HIREDHAND:
            // The second number is drawn only if the first one misses, which makes the chances
            // about 1% for three figures, 4.95% for two and 94.05% for one. Draws of 250 and 40
            // give 50 and 0 as remainders, so two figures are chosen.
            if (Draw() % 100 == 0) return shops.threeFigures[side];
            if (Draw() % 20 == 0) return shops.twoFigures[side];
            return shops.oneFigure[side];
        default:
            return shops.ordinary[side];
    }
}

}  // namespace room_templates
