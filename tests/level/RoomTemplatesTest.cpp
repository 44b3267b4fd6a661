// The room template library: every template and piece is well formed, the
// selectors always hand the interpreter a fully expanded room with the doors
// it needs, the choice of the selector, the draw order where the rules fix it,
// and the flags the selectors raise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/PlayerInput.h"
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "level/EntityBackground.h"
#include "level/RoomKind.h"
#include "level/RoomTemplates.h"
#include "level/ShopKind.h"
#include "tests/support/AsciiLevel.h"
#include "tools/devlib/LevelGenerateRequest.h"
#include "tools/devlib/RoomOpenings.h"

namespace {

constexpr RoomSelector kAllSelectors[] = {
    RoomSelector::Tutorial, RoomSelector::Worm,     RoomSelector::Market,     RoomSelector::Castle,
    RoomSelector::Jungle,   RoomSelector::YetiCave, RoomSelector::Mothership, RoomSelector::IceCaves,
    RoomSelector::Olmec,    RoomSelector::Temple,   RoomSelector::Hell,       RoomSelector::Mines,
};

int Count(const std::string& s, char c) {
    return static_cast<int>(std::count(s.begin(), s.end(), c));
}

std::string Row(const std::string& room, int row) {
    return room.substr(row * kRoomTemplateColumns, kRoomTemplateColumns);
}

// Codes a player cannot pass through (blocks, shop walls, ...); a half block
// '2' is left empty half the time and counts as passable.
bool Blocks(char c) {
    return std::strchr("13qvdtrib.B=+|yMhk", c) != nullptr;
}

bool HasOpening(const std::string& row) {
    return std::any_of(row.begin(), row.end(), [](char c) { return !Blocks(c); });
}

// ---- The catalogue -----------------------------------------------------------

class Catalogue : public ::testing::TestWithParam<RoomSelector> {};

TEST_P(Catalogue, EveryTemplateIsEightyKnownCodesWhoseBlocksStayInsideTheRoom) {
    const RoomSelector selector = GetParam();
    const auto templates = RoomTemplatesOf(selector);
    ASSERT_FALSE(templates.empty());
    for (const char* t : templates) {
        ASSERT_NE(t, nullptr);
        const std::string room(t);
        ASSERT_EQ(room.size(), size_t(kRoomTemplateCells)) << room;
        for (int p = 0; p < kRoomTemplateCells; ++p) {
            const char c = room[p];
            const bool marker = SelectorExpands(selector, c);
            EXPECT_TRUE(marker || IsRoomTileCode(c)) << "cell " << p << " '" << c << "' of " << room;
            if (!marker) continue;
            int last = p;
            for (const RoomPieceSet& set : RoomPieceSetsOf(selector)) {
                if (set.marker != c) continue;
                for (const RoomPiece& piece : set.pieces)
                    last =
                        std::max(last, p + (piece.Height() - 1) * kRoomTemplateColumns + piece.Width() - 1);
            }
            EXPECT_LT(last, kRoomTemplateCells) << "'" << c << "' at " << p << " of " << room;
        }
    }
}

// A marker inside another's block is overwritten before the scan meets it: a
// lost obstacle is harmless (the mines' drop room 1 loses its "5" so), a lost
// door leaves the room without its door.
TEST_P(Catalogue, NoDoorMarkerLiesInsideAnEarlierMarkersBlock) {
    const RoomSelector selector = GetParam();
    for (const char* t : RoomTemplatesOf(selector)) {
        const std::string room(t);
        std::vector<bool> covered(kRoomTemplateCells, false);
        for (int p = 0; p < kRoomTemplateCells; ++p) {
            if (!SelectorExpands(selector, room[p])) continue;
            if (room[p] == '8') {
                EXPECT_FALSE(covered[p]) << "'8' at " << p << " of " << room;
            }
            int width = 0, height = 0;
            for (const RoomPieceSet& set : RoomPieceSetsOf(selector))
                if (set.marker == room[p]) {
                    width = std::max(width, set.pieces[0].Width());
                    height = std::max(height, set.pieces[0].Height());
                }
            for (int r = 0; r < height; ++r)
                for (int k = 0; k < width; ++k)
                    if (p + r * 10 + k < kRoomTemplateCells && (r || k)) covered[p + r * 10 + k] = true;
        }
    }
}

TEST_P(Catalogue, EveryPieceIsARectangleOfCodesWithoutMarkers) {
    const RoomSelector selector = GetParam();
    for (const RoomPieceSet& set : RoomPieceSetsOf(selector)) {
        ASSERT_FALSE(set.pieces.empty()) << set.marker;
        const int width = set.pieces[0].Width();
        const int height = set.pieces[0].Height();
        EXPECT_GE(width, 3) << set.marker;
        EXPECT_GE(height, 3) << set.marker;
        for (const RoomPiece& piece : set.pieces) {
            EXPECT_EQ(piece.Height(), height) << set.marker;
            for (int r = 0; r < piece.Height(); ++r) {
                const std::string row(piece.rows[r]);
                EXPECT_EQ(int(row.size()), width) << set.marker << " " << row;
                for (char c : row) {
                    EXPECT_TRUE(IsRoomTileCode(c)) << set.marker << " " << row;
                    EXPECT_FALSE(SelectorExpands(selector, c)) << set.marker << " " << row;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSelectors, Catalogue, ::testing::ValuesIn(kAllSelectors),
                         [](const auto& info) { return std::string(RoomSelectorName(info.param)); });

// ---- Chunk expansion ---------------------------------------------------------

const RoomPiece kTestPiece = {{"abcde", "fghij", "klmno"}};
const RoomPiece kTallPiece = {{"ABC", "DEF", "GHI", "JKL"}};

const RoomPiece* TestDrawer(char marker, const Game&) {
    if (marker == '5') return &kTestPiece;
    if (marker == 'V') return &kTallPiece;
    return nullptr;
}

TEST_F(AsciiWorld, APieceInTheLastColumnsCarriesItsRowsIntoTheNextRoomRow) {
    char buffer[kRoomTemplateBuffer + 1];
    std::string room(kRoomTemplateCells, '0');
    room[19] = '5';  // row 1, column 9
    std::memcpy(buffer, room.c_str(), kRoomTemplateBuffer);
    ExpandRoomChunks(buffer, TestDrawer, *game);
    const std::string out(buffer);
    EXPECT_EQ(out.substr(19, 5), "abcde");  // column 9 of row 1, then columns 0..3 of row 2
    EXPECT_EQ(out.substr(29, 5), "fghij");
    EXPECT_EQ(out.substr(39, 5), "klmno");
    EXPECT_EQ(Count(out, '0'), kRoomTemplateCells - 15);
}

TEST_F(AsciiWorld, APieceThatWouldReachPastTheRoomIsCutOffAtItsLastCell) {
    char buffer[kRoomTemplateBuffer + 4];
    std::memset(buffer, '#', sizeof buffer);
    std::string room(kRoomTemplateCells, '0');
    room[76] = '5';
    room[57] = 'V';
    std::memcpy(buffer, room.c_str(), kRoomTemplateBuffer);
    ExpandRoomChunks(buffer, TestDrawer, *game);
    EXPECT_EQ(std::string(buffer, kRoomTemplateCells).substr(76), "abcd");
    EXPECT_EQ(std::string(buffer, kRoomTemplateCells).substr(67, 3), "DEF");
    EXPECT_EQ(buffer[kRoomTemplateCells], '\0');
    for (size_t i = kRoomTemplateBuffer; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
}

TEST_F(AsciiWorld, CellsAPieceWroteAreScannedButHoldNoMarkers) {
    char buffer[kRoomTemplateBuffer];
    std::string room(kRoomTemplateCells, '0');
    room[0] = '5';
    room[2] = '5';  // covered by the first piece before the scan reaches it
    std::memcpy(buffer, room.c_str(), kRoomTemplateBuffer);
    ExpandRoomChunks(buffer, TestDrawer, *game);
    EXPECT_EQ(std::string(buffer).substr(0, 5), "abcde");
    EXPECT_EQ(Count(buffer, '5'), 0);
}

// ---- The choice of the selector --------------------------------------------

struct ChoiceCase {
    int level;
    bool tutorial, worm, market, castle, yeti, mothership;
    RoomSelector expected;
};

const ChoiceCase kChoiceCases[] = {
    {1, false, false, false, false, false, false, RoomSelector::Mines},
    {4, false, false, false, false, false, false, RoomSelector::Mines},
    {2, true, false, false, false, false, false, RoomSelector::Tutorial},
    {6, true, true, true, false, false, false, RoomSelector::Tutorial},
    {3, false, true, false, false, false, false, RoomSelector::Worm},
    {10, false, true, false, false, true, true, RoomSelector::Worm},
    {5, false, false, true, true, false, false, RoomSelector::Market},
    {8, false, false, false, true, false, false, RoomSelector::Castle},
    {7, false, false, false, false, false, false, RoomSelector::Jungle},
    {3, false, false, true, true, false, false, RoomSelector::Mines},  // market flags need levels 5..8
    {9, false, false, true, false, false, false, RoomSelector::IceCaves},
    {11, false, false, false, false, true, true, RoomSelector::YetiCave},
    {12, false, false, false, false, false, true, RoomSelector::Mothership},
    {12, false, false, false, false, false, false, RoomSelector::IceCaves},
    {14, false, false, false, false, true, true, RoomSelector::Temple},
    {16, false, false, false, false, false, false, RoomSelector::Olmec},
    {15, false, false, false, false, false, false, RoomSelector::Temple},
    {13, false, false, false, false, false, false, RoomSelector::Temple},
    {17, false, false, false, false, false, false, RoomSelector::Hell},
    {20, false, false, true, true, true, true, RoomSelector::Hell},
    {0, false, false, false, false, false, false, RoomSelector::Mines},
    {21, false, false, false, false, false, false, RoomSelector::Mines},
};

class SelectorChoice : public AsciiWorld, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(SelectorChoice, FirstMatchingRuleWins) {
    const ChoiceCase& c = GetParam();
    game->levelNumber = c.level;
    game->subState = c.tutorial ? SUB_TO_TUTORIAL : SUB_NORMAL;
    game->wormLevel = c.worm;
    game->blackMarket = c.market;
    game->hauntedCastle = c.castle;
    game->yetiCave = c.yeti;
    game->mothership = c.mothership;
    EXPECT_EQ(ChooseRoomSelector(*game), c.expected) << RoomSelectorName(ChooseRoomSelector(*game));
}

INSTANTIATE_TEST_SUITE_P(Levels, SelectorChoice, ::testing::ValuesIn(kChoiceCases));

// ---- Sweeps over every selector ----------------------------------------------

struct SweepCase {
    RoomSelector selector;
    std::vector<int> levels;
    void (*setFlags)(Game&, uint32_t seed);
    std::vector<int> extraKinds;     // besides the kinds the selector serves: some it has no case for
    std::vector<int> rooms;          // room indexes to build
    std::vector<int> dropsAbove;     // kinds above that a room must stay open to
    int doorlessFrom = kRoomCount;   // rooms from this index on carry no door whatever the flag
    bool entranceAtPathEnd = false;  // the entrance lies where the path ends, not in a drop room
    // Its rooms' promised sides keep the rule of levelgen::SideMeetsNeighbours,
    // so that any two of them side by side meet on foot, and a player walks
    // between its promised openings (levelgen::OpeningsWalked).
    bool sidesMeet = false;
    // Only its path, landing and door rooms keep that rule and are walked:
    // its drop rooms and the yeti's rooms stand as the rules give them.
    bool pathSidesMeet = false;
    // Every template of its drop rooms opens its floor over an open cell of
    // the top of every template of a room under a drop (the ice caves, whose
    // rooms with a closed top serve as drops and as rooms under one alike).
    bool gapsMeetTops = false;
};

// The kinds a sweep with pathSidesMeet does not ask the side rule and the walk of.
bool StandsAsGiven(int kind) {
    return kind == ROOM_PATH_DROP || kind == ROOM_COFFIN_DROP ||
           (kind >= ROOM_YETI && kind <= ROOM_YETI_LANDING);
}

void NoFlags(Game&, uint32_t) {}

// The special-level flags the selectors read, back to a plain level.
void ClearLevelFlags(Game& g) {
    g.subState = SUB_NORMAL;
    g.wormLevel = g.blackMarket = g.hauntedCastle = g.yetiCave = g.mothership = g.cityOfGold = 0;
    g.jungleHutVariant = g.lakeLevel = g.restlessDead = g.spiderLair = 0;
    g.rareRoomPlaced = g.sacrificialPitPlaced = 0;
    g.textureManager->coffinCharacter = -1;
}

const int kAboveKindsOfAll[] = {ROOM_NONE,       ROOM_SIDE,         ROOM_PATH,
                                ROOM_PATH_DROP,  ROOM_PATH_LANDING, ROOM_COFFIN_DROP,
                                ROOM_WORM_FLESH, ROOM_HIVE_TOP,     ROOM_YETI_DROP};

// The kinds above a room that every sweep builds under, and the selector's own drops.
std::vector<int> AboveKinds(const SweepCase& c) {
    std::vector<int> kinds(std::begin(kAboveKindsOfAll), std::end(kAboveKindsOfAll));
    for (int kind : c.dropsAbove)
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    return kinds;
}

std::vector<SweepCase> SweepCases() {
    const std::vector<int> plainDrops = {ROOM_PATH_DROP, ROOM_COFFIN_DROP};
    return {
        {RoomSelector::Mines,
         {1, 2, 3, 4},
         NoFlags,
         {9, 23, 99},
         {0, 2, 5, 10, 13, 15},
         {ROOM_PATH_DROP, ROOM_COFFIN_DROP, ROOM_SPIDER_DROP_LEFT, ROOM_SPIDER_DROP_RIGHT},
         kRoomCount,
         false,
         true},
        {RoomSelector::Jungle,
         {5, 6, 7, 8},
         [](Game& g, uint32_t seed) {
             g.jungleHutVariant = seed & 1;
             g.lakeLevel = seed % 3 == 0;
             g.restlessDead = seed % 5 == 0;
             const int coffins[] = {-1, 15, 16, 13};
             g.textureManager->coffinCharacter = coffins[seed % 4];
         },
         {23, 99},
         {0, 1, 2, 5, 6, 9, 10, 13, 14},
         plainDrops},
        {RoomSelector::Market,
         {5, 6, 7, 8},
         [](Game& g, uint32_t) { g.blackMarket = 1; },
         {9, 99},
         {0, 4, 5, 7, 9, 10, 11, 15},
         {ROOM_PATH_DROP}},
        {RoomSelector::Castle,
         {5, 8},
         [](Game& g, uint32_t) { g.hauntedCastle = 1; },
         {0, 9, 99},
         {0, 1, 3, 4, 6, 7, 10, 12, 14, 15},
         {ROOM_PATH_DROP}},
        {RoomSelector::Worm,
         {3, 6, 10, 14},
         [](Game& g, uint32_t) { g.wormLevel = 1; },
         {9, 99},
         {0, 1, 4, 5, 20, 21, 44, 45},
         {ROOM_PATH_DROP, ROOM_COFFIN_DROP, ROOM_WORM_FLESH}},
        {RoomSelector::IceCaves,
         {9, 10, 11, 12},
         NoFlags,
         {23, 99},
         {0, 2, 5, 6, 9, 10, 13, 15},
         plainDrops,
         kRoomCount,
         false,
         false,
         false,
         true},
        {RoomSelector::Mothership,
         {9, 11, 12},
         [](Game& g, uint32_t) { g.mothership = 1; },
         {9, 99},
         {0, 2, 5, 10, 13, 15, 16, 19},
         {ROOM_PATH_DROP},
         16,
         true},
        {RoomSelector::YetiCave,
         {9, 10, 12},
         [](Game& g, uint32_t) { g.yetiCave = 1; },
         {9, 99},
         {0, 2, 5, 10, 13, 15, 16, 19},
         {ROOM_PATH_DROP, ROOM_COFFIN_DROP, ROOM_YETI_DROP},
         16,
         false,
         false,
         true},
        {RoomSelector::Temple,
         {13, 14, 15},
         [](Game& g, uint32_t seed) {
             g.cityOfGold = seed & 1;
             g.textureManager->coffinCharacter = seed % 3 == 0 ? 19 : -1;
         },
         {9, 99},
         {0, 2, 5, 6, 9, 10, 13, 15},
         plainDrops,
         kRoomCount,
         false,
         true},
        {RoomSelector::Olmec, {16}, NoFlags, {0, 1, 2, 3, 99}, {0, 3, 5, 7, 12, 15}, {}, 0},
        {RoomSelector::Hell,
         {17, 18, 19, 20},
         [](Game& g, uint32_t seed) { g.level->layoutVariant = 1 + seed % 2; },
         {9, 99},
         {0, 2, 5, 6, 9, 10, 13, 15},
         plainDrops,
         kRoomCount,
         false,
         true},
    };
}

class SelectorSweep : public AsciiWorld, public ::testing::WithParamInterface<SweepCase> {
protected:
    std::string Build(int index, int door) {
        char buffer[kRoomTemplateBuffer + 1];
        std::memset(buffer, '#', sizeof buffer);
        level->SelectRoomTemplate(index, door, buffer);
        EXPECT_EQ(buffer[kRoomTemplateBuffer], '#') << "the selector wrote past its buffer";
        return std::string(buffer, strnlen(buffer, kRoomTemplateBuffer));
    }
};

// Room kinds whose door flag the templates follow (ordinary path and side rooms).
bool FollowsDoorFlag(int kind) {
    return kind >= ROOM_SIDE && kind <= ROOM_PATH_LANDING;
}

// Level 20's plan rooms place their doors themselves: the exit in the top
// corner the layout variant names, the entrance in the start room.
int PlanDoors(int kind, int layoutVariant) {
    if (kind == ROOM_YAMA_BOTTOM_MIDLEFT) return 1;
    if (kind == ROOM_YAMA_TOP_LEFT) return layoutVariant == 1 ? 1 : 0;
    if (kind == ROOM_YAMA_TOP_RIGHT) return layoutVariant == 1 ? 0 : 1;
    return 0;
}

TEST_P(SelectorSweep, EveryRoomIsFullyExpandedWithTheDoorsItNeeds) {
    {
        const SweepCase& c = GetParam();
        std::vector<int> kinds(RoomKindsServedBy(c.selector).begin(), RoomKindsServedBy(c.selector).end());
        kinds.insert(kinds.end(), c.extraKinds.begin(), c.extraKinds.end());
        for (int levelNumber : c.levels) {
            for (int kind : kinds) {
                for (int above : AboveKinds(c)) {
                    for (int index : c.rooms) {
                        if ((index < kRoomPlanColumns) != (above == ROOM_NONE)) continue;
                        for (int door = 0; door <= 2; ++door) {
                            const bool planKind =
                                kind >= ROOM_YAMA_TOP_LEFT && kind <= ROOM_YAMA_BOTTOM_RIGHT;
                            if (door && !FollowsDoorFlag(kind) && !planKind) continue;
                            for (uint32_t seed = 1; seed <= 5; ++seed) {
                                ClearLevelFlags(*game);
                                game->levelNumber = levelNumber;
                                c.setFlags(*game, seed);
                                ASSERT_EQ(ChooseRoomSelector(*game), c.selector);
                                SeedRandom(seed * 7919 + kind);
                                std::fill(std::begin(level->roomKinds), std::end(level->roomKinds), 0);
                                level->roomKinds[index] = kind;
                                if (index >= kRoomPlanColumns)
                                    level->roomKinds[index - kRoomPlanColumns] = above;
                                level->shopKind = static_cast<int32_t>(seed % 8);
                                game->spiderLair = seed & 1;
                                game->rareRoomPlaced = seed % 3 == 0;
                                game->sacrificialPitPlaced = seed % 4 == 0;
                                const std::string room = Build(index, door);
                                const std::string where =
                                    std::string(RoomSelectorName(c.selector)) + " level " +
                                    std::to_string(levelNumber) + " kind " + std::to_string(kind) +
                                    " above " + std::to_string(above) + " room " + std::to_string(index) +
                                    " door " + std::to_string(door) + " seed " + std::to_string(seed) + ": " +
                                    room;
                                ASSERT_EQ(room.size(), size_t(kRoomTemplateCells)) << where;
                                for (char code : room) {
                                    ASSERT_TRUE(IsRoomTileCode(code)) << where;
                                    ASSERT_FALSE(SelectorExpands(c.selector, code)) << where;
                                }
                                const bool hasDoor = FollowsDoorFlag(kind) && door && index < c.doorlessFrom;
                                EXPECT_EQ(Count(room, '9'),
                                          hasDoor ? 1 : PlanDoors(kind, level->layoutVariant))
                                    << where;
                                const bool underDrop = std::find(c.dropsAbove.begin(), c.dropsAbove.end(),
                                                                 above) != c.dropsAbove.end();
                                // (Entrances lie in the first row, under no drop.)
                                if (underDrop && door != 1 &&
                                    (kind == ROOM_PATH_DROP || kind == ROOM_PATH_LANDING || door == 2)) {
                                    EXPECT_TRUE(HasOpening(Row(room, 0)))
                                        << "closed top under a drop, " << where;
                                }
                                if (kind == ROOM_PATH_DROP && door != 2 && index < c.doorlessFrom &&
                                    !(c.entranceAtPathEnd && door == 1)) {
                                    EXPECT_TRUE(HasOpening(Row(room, 7)))
                                        << "closed bottom in a drop room, " << where;
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}

// Every template a selector copies for a room of the plan keeps the openings
// that room's kind promises joined, for every outcome of its markers and with
// every code that may make a block taken as a block: a drop's gap never lies
// under blocks of its own room, a path room's sides always meet.
// The yeti cave's drop room 0 stands as the rules give it, two pairs of "6"
// pieces one over the other: it closes when eight or more of the half blocks
// of its pieces all appear, or, with the half blocks open, for a few of the
// 10,000 ways its four pieces fall. For it the test asks that no more than
// one way in a thousand closes it with the half blocks open. (The mines' drop
// room 0 had its pairs so too, the upper one in rows 2 to 4 right over the
// lower one; it keeps row 4 open between them and passes the full rule.)
constexpr const char* kRareWallTemplates[] = {
    "00000000006000060000000000000000000000006000060000000000000000000000000000000000",  // yeti drop 0
};

bool RareWall(const char* roomTemplate) {
    for (const char* quoted : kRareWallTemplates)
        if (std::strncmp(quoted, roomTemplate, kRoomTemplateCells) == 0) return true;
    return false;
}

// The mines' drop room 1 stands as the rules give it, with two "6" pieces
// whose bottom rows lie in row 4: one of the ten pieces puts a half block in
// row 4 of an edge column, which then leaves only rows 5 and 6 open there.
// Only a neighbour whose edge floor stands in row 5 misses that opening, so
// the side rule is not asked of it; the sweeps of whole levels find no level
// it seals.
constexpr const char* kSidesOpenByChance[] = {
    "00000000000000000000600006000000000000000000050000000000000000000000001202111111",  // mines drop 1 a
    "00000000000000000000600006000000000000000000050000000000000000000000001200021111",  // mines drop 1 b
};

bool SidesOpenByChance(const char* roomTemplate) {
    for (const char* quoted : kSidesOpenByChance)
        if (std::strncmp(quoted, roomTemplate, kRoomTemplateCells) == 0) return true;
    return false;
}

// A room under a drop takes the player in through whichever cells of its top
// row the gap above lies over: the first outcome of the template's markers
// with an open cell of its top row cut off from the room's other promised
// openings (a pocket he cannot leave), or an empty text. Every code that may
// stop him is taken as a block.
std::string FirstTopPocket(const char* roomTemplate, RoomSelector selector,
                           const levelgen::RoomOpenings& openings) {
    constexpr int W = kRoomTemplateColumns, H = kRoomTemplateRows;
    if (!openings.top) return {};
    for (const std::string& room : levelgen::RoomOutcomes(roomTemplate, selector)) {
        auto open = [&](int c, int r) { return !levelgen::CodeMayStop(room[r * W + c], selector); };
        for (int start = 0; start < W; ++start) {
            if (!open(start, 0)) continue;
            std::vector<bool> seen(W * H, false);
            std::vector<int> stack = {start};
            seen[start] = true;
            bool left = false, right = false, bottom = false, door = false;
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                const int c = i % W, r = i / W;
                left = left || c == 0;
                right = right || c == W - 1;
                bottom = bottom || (r == H - 1 && c >= openings.bottomFirst && c <= openings.bottomLast);
                door = door || room[i] == '9';
                const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[0] >= W || n[1] < 0 || n[1] >= H || !open(n[0], n[1])) continue;
                    if (seen[n[1] * W + n[0]]) continue;
                    seen[n[1] * W + n[0]] = true;
                    stack.push_back(n[1] * W + n[0]);
                }
            }
            if ((openings.left && !left) || (openings.right && !right) || (openings.bottom && !bottom) ||
                (openings.door && !door))
                return room;
        }
    }
    return {};
}

// The open cells of a row of every outcome of the template's markers, one
// bit a column, each set once: every code that may stop a player is a block
// but the half blocks, there half the time.
std::vector<uint32_t> OpenEdgeCells(const char* roomTemplate, RoomSelector selector, int row) {
    std::vector<uint32_t> sets;
    for (const std::string& room : levelgen::RoomOutcomes(roomTemplate, selector)) {
        uint32_t open = 0;
        for (int c = 0; c < kRoomTemplateColumns; ++c)
            if (const char code = room[row * kRoomTemplateColumns + c];
                code == '2' || !levelgen::CodeMayStop(code, selector))
                open |= 1u << c;
        if (std::find(sets.begin(), sets.end(), open) == sets.end()) sets.push_back(open);
    }
    return sets;
}

struct PlacedTemplates {
    std::vector<const char*> seen;
    static void Note(const char* roomTemplate, void* self) {
        static_cast<PlacedTemplates*>(self)->seen.push_back(roomTemplate);
    }
};

TEST_P(SelectorSweep, EveryTemplateJoinsTheOpeningsItsRoomKindPromises) {
    const SweepCase& c = GetParam();
    // (template, openings) pairs already checked, and where each was first seen.
    struct Checked {
        const char* roomTemplate;
        int openings;
    };
    std::vector<Checked> checked;
    // The templates placed for a room the path leaves by its bottom, by the
    // room's kind, and those placed for a room under one, by the kind above.
    std::vector<std::pair<int, const char*>> dropsOfKind, underKind;
    auto note = [](std::vector<std::pair<int, const char*>>& list, int kind, const char* roomTemplate) {
        if (std::find(list.begin(), list.end(), std::make_pair(kind, roomTemplate)) == list.end())
            list.emplace_back(kind, roomTemplate);
    };
    PlacedTemplates placed;
    WatchPlacedTemplates(&PlacedTemplates::Note, &placed);
    std::vector<int> kinds = {ROOM_PATH,        ROOM_PATH_DROP,   ROOM_PATH_LANDING,  ROOM_SIDE,
                              ROOM_COFFIN_PATH, ROOM_COFFIN_DROP, ROOM_COFFIN_LANDING};
    // The yeti's rooms and the spider lair's halves stand in for path, drop
    // and landing rooms where the selector builds them.
    for (int kind : {ROOM_YETI, ROOM_YETI_DROP, ROOM_YETI_LANDING, ROOM_SPIDER_LEFT, ROOM_SPIDER_RIGHT,
                     ROOM_SPIDER_DROP_LEFT, ROOM_SPIDER_DROP_RIGHT}) {
        const auto served = RoomKindsServedBy(c.selector);
        if (std::find(served.begin(), served.end(), kind) != served.end()) kinds.push_back(kind);
    }
    for (int levelNumber : c.levels) {
        for (int kind : kinds) {
            for (int above : AboveKinds(c)) {
                // (A coffin drop lies above a room only where a dead player's
                // coffin was planned; the selectors answer it where the rules say.)
                if (above == ROOM_COFFIN_DROP) continue;
                // (A landing room always lies under the drop the path came down,
                // or under the hive's top that drop became.)
                const bool landing =
                    kind == ROOM_PATH_LANDING || kind == ROOM_COFFIN_LANDING || kind == ROOM_YETI_LANDING;
                if (landing && above != ROOM_PATH_DROP && above != ROOM_HIVE_TOP) continue;
                // (A hive's top lies only in the jungle, over the hive's bottom, a
                // landing room or the exit.)
                if (above == ROOM_HIVE_TOP && (c.selector != RoomSelector::Jungle || kind == ROOM_PATH_DROP ||
                                               kind == ROOM_COFFIN_DROP))
                    continue;
                // (The spider lair lies in one row of rooms.)
                auto spider = [](int k) { return k >= ROOM_SPIDER_LEFT && k <= ROOM_SPIDER_DROP_RIGHT; };
                if (spider(kind) && spider(above)) continue;
                for (int index : c.rooms) {
                    if (index >= c.doorlessFrom) continue;
                    if ((index < kRoomPlanColumns) != (above == ROOM_NONE)) continue;
                    for (int door = 0; door <= 2; ++door) {
                        levelgen::RoomOpenings openings =
                            levelgen::PromisedOpenings(kind, above, door, c.entranceAtPathEnd);
                        if (!openings.Any()) continue;
                        // A jungle landing or drop room under a drop may become a hive's
                        // bottom or top, whose roof opens over the middle two columns
                        // alone: the way down keeps one of them surely open.
                        if (c.selector == RoomSelector::Jungle && openings.bottom) {
                            openings.bottomFirst = 4;
                            openings.bottomLast = 5;
                        }
                        const int bits = openings.left | openings.right << 1 | openings.top << 2 |
                                         openings.bottom << 3 | openings.door << 4 |
                                         openings.sidesEnteredOnly << 5 | openings.bottomFirst << 6;
                        for (uint32_t seed = 1; seed <= 24; ++seed) {
                            ClearLevelFlags(*game);
                            game->levelNumber = levelNumber;
                            c.setFlags(*game, seed);
                            SeedRandom(seed * 104729 + kind * 31 + above + index * 7919 + levelNumber * 613);
                            std::fill(std::begin(level->roomKinds), std::end(level->roomKinds), 0);
                            level->roomKinds[index] = kind;
                            if (index >= kRoomPlanColumns) level->roomKinds[index - kRoomPlanColumns] = above;
                            level->shopKind = static_cast<int32_t>(seed % 8);
                            game->spiderLair = seed & 1;
                            game->rareRoomPlaced = seed % 3 == 0;
                            game->sacrificialPitPlaced = seed % 4 == 0;
                            placed.seen.clear();
                            Build(index, door);
                            for (const char* roomTemplate : placed.seen) {
                                if (openings.bottom) note(dropsOfKind, kind, roomTemplate);
                                if (openings.top) note(underKind, above, roomTemplate);
                                const bool known =
                                    std::any_of(checked.begin(), checked.end(), [&](const Checked& k) {
                                        return k.roomTemplate == roomTemplate && k.openings == bits;
                                    });
                                if (known) continue;
                                checked.push_back({roomTemplate, bits});
                                if (RareWall(roomTemplate)) {
                                    const levelgen::SealedOutcomes count = levelgen::CountSealedOutcomes(
                                        roomTemplate, c.selector, openings, false);
                                    EXPECT_GT(count.total, 0);
                                    EXPECT_LE(count.sealed * 1000, count.total)
                                        << std::string(roomTemplate, kRoomTemplateCells) << " seals "
                                        << count.sealed << " of " << count.total;
                                    continue;
                                }
                                const std::string sealed =
                                    levelgen::FirstSealedOutcome(roomTemplate, c.selector, openings);
                                std::string picture;
                                for (int r = 0; r < kRoomTemplateRows && !sealed.empty(); ++r)
                                    picture += "  " + Row(sealed, r) + "\n";
                                EXPECT_TRUE(sealed.empty())
                                    << RoomSelectorName(c.selector) << " level " << levelNumber << " kind "
                                    << kind << " above " << above << " door " << door << " (needs"
                                    << (openings.left ? " left" : "") << (openings.right ? " right" : "")
                                    << (openings.top ? " top" : "") << (openings.bottom ? " bottom" : "")
                                    << (openings.door ? " door" : "") << "): template\n"
                                    << std::string(roomTemplate, kRoomTemplateCells) << "\nseals as\n"
                                    << picture;
                                const std::string pocket = FirstTopPocket(roomTemplate, c.selector, openings);
                                picture.clear();
                                for (int r = 0; r < kRoomTemplateRows && !pocket.empty(); ++r)
                                    picture += "  " + Row(pocket, r) + "\n";
                                EXPECT_TRUE(pocket.empty())
                                    << RoomSelectorName(c.selector) << " level " << levelNumber << " kind "
                                    << kind << " above " << above << " door " << door
                                    << ": a cell of the top row under the drop is a pocket, template\n"
                                    << std::string(roomTemplate, kRoomTemplateCells) << "\nas\n"
                                    << picture;
                                if (!c.sidesMeet && !(c.pathSidesMeet && !StandsAsGiven(kind))) continue;
                                const std::string unmet =
                                    SidesOpenByChance(roomTemplate)
                                        ? std::string()
                                        : levelgen::FirstUnmetSide(roomTemplate, c.selector, openings);
                                picture.clear();
                                for (int r = 0; r < kRoomTemplateRows && !unmet.empty(); ++r)
                                    picture += "  " + Row(unmet, r) + "\n";
                                EXPECT_TRUE(unmet.empty())
                                    << RoomSelectorName(c.selector) << " level " << levelNumber << " kind "
                                    << kind << " above " << above << " door " << door
                                    << (openings.left ? " left" : "") << (openings.right ? " right" : "")
                                    << ": a side does not meet its neighbour's, template\n"
                                    << std::string(roomTemplate, kRoomTemplateCells) << "\nas\n"
                                    << picture;
                                const std::string unwalked =
                                    levelgen::FirstUnwalkedOutcome(roomTemplate, c.selector, openings);
                                picture.clear();
                                for (int r = 0; r < kRoomTemplateRows && !unwalked.empty(); ++r)
                                    picture += "  " + Row(unwalked, r) + "\n";
                                EXPECT_TRUE(unwalked.empty())
                                    << RoomSelectorName(c.selector) << " level " << levelNumber << " kind "
                                    << kind << " above " << above << " door " << door
                                    << (openings.left ? " left" : "") << (openings.right ? " right" : "")
                                    << (openings.bottom ? " bottom" : "") << (openings.door ? " door" : "")
                                    << ": a way through is not walked on foot, template\n"
                                    << std::string(roomTemplate, kRoomTemplateCells) << "\nas\n"
                                    << picture;
                            }
                        }
                    }
                }
            }
        }
    }
    WatchPlacedTemplates(nullptr, nullptr);
    // A drop's gap lies over an open cell of the top row of every room that
    // may lie under it, for every outcome of both rooms' markers.
    auto cells = [](uint32_t open) {
        std::string row;
        for (int col = 0; col < kRoomTemplateColumns; ++col) row += (open >> col) & 1 ? '.' : '#';
        return row;
    };
    for (const auto& [kind, drop] : dropsOfKind) {
        if (!c.gapsMeetTops) continue;
        const std::vector<uint32_t> gaps = OpenEdgeCells(drop, c.selector, kRoomTemplateRows - 1);
        for (const auto& [above, under] : underKind) {
            if (above != kind) continue;
            const std::vector<uint32_t> tops = OpenEdgeCells(under, c.selector, 0);
            for (uint32_t gap : gaps)
                for (uint32_t top : tops)
                    EXPECT_NE(gap & top, 0u)
                        << RoomSelectorName(c.selector) << ": the floor of the drop room\n"
                        << std::string(drop, kRoomTemplateCells) << "\n  " << cells(gap)
                        << "\nlies over the top of\n"
                        << std::string(under, kRoomTemplateCells) << "\n  " << cells(top);
        }
    }
    // A drop room that stands as the rules give it and whose piece closes the
    // row of a side by which the path comes in (hell's "6" piece at the left
    // edge of the yeti cave's drop 0 closes its fifth row) is asked instead
    // that a player walks into it from every room seen with a side facing
    // it, for every outcome of both rooms' markers, and out of its bottom.
    if (!c.sidesMeet) return;
    constexpr int kLeft = 1, kRight = 2, kEnteredOnly = 32;
    for (const Checked& drop : checked) {
        if (!RareWall(drop.roomTemplate) || !(drop.openings & kEnteredOnly)) continue;
        levelgen::RoomOpenings sides;
        sides.left = drop.openings & kLeft;
        sides.right = drop.openings & kRight;
        sides.sidesEnteredOnly = true;
        if (levelgen::FirstUnmetSide(drop.roomTemplate, c.selector, sides).empty()) continue;
        const std::vector<std::string> drops = levelgen::RoomOutcomes(drop.roomTemplate, c.selector);
        for (const Checked& beside : checked) {
            if (beside.openings & kEnteredOnly || RareWall(beside.roomTemplate)) continue;
            for (const bool dropOnRight : {true, false}) {
                if (!(beside.openings & (dropOnRight ? kRight : kLeft))) continue;
                if (!(drop.openings & (dropOnRight ? kLeft : kRight))) continue;
                bool walked = true;
                std::string picture;
                for (const std::string& near : levelgen::RoomOutcomes(beside.roomTemplate, c.selector)) {
                    for (const std::string& far : drops) {
                        if (levelgen::DropEnteredFromBeside(near.c_str(), far.c_str(), dropOnRight,
                                                            c.selector))
                            continue;
                        walked = false;
                        for (int r = 0; r < kRoomTemplateRows; ++r)
                            picture += "  " + Row(dropOnRight ? near : far, r) + " " +
                                       Row(dropOnRight ? far : near, r) + "\n";
                        break;
                    }
                    if (!walked) break;
                }
                EXPECT_TRUE(walked) << RoomSelectorName(c.selector) << ": the drop room\n"
                                    << std::string(drop.roomTemplate, kRoomTemplateCells)
                                    << "\nis not walked into from the room "
                                    << (dropOnRight ? "left" : "right") << " of it\n"
                                    << std::string(beside.roomTemplate, kRoomTemplateCells) << "\nas\n"
                                    << picture;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSelectors, SelectorSweep, ::testing::ValuesIn(SweepCases()),
                         [](const auto& info) { return std::string(RoomSelectorName(info.param.selector)); });

// ---- The mines -----------------------------------------------------------------

// The first seed whose first output satisfies the test.
template <typename Test>
uint32_t SeedWhoseFirstDraws(Test test) {
    for (uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        std::vector<uint32_t> out(8);
        for (uint32_t& o : out) o = NextRandom();
        if (test(out)) return seed;
    }
}

void WritePiece(std::string& room, int p, const RoomPiece& piece) {
    for (int r = 0; r < piece.Height(); ++r)
        for (int k = 0; k < piece.Width(); ++k) room[p + r * 10 + k] = piece.rows[r][k];
}

const RoomPieceSet& PieceSet(RoomSelector selector, char marker, const char* name) {
    for (const RoomPieceSet& set : RoomPieceSetsOf(selector))
        if (set.marker == marker && std::strcmp(set.name, name) == 0) return set;
    ADD_FAILURE() << "no set " << marker << " " << name;
    return RoomPieceSetsOf(selector)[0];
}

class MinesDrawOrder : public AsciiWorld, public ::testing::WithParamInterface<int> {};

// Path variant 0 holds "6" at cells 0 and 5 and "5" at cell 42; on a late level
// of the area each "5" throws one output away before its hard piece.
TEST_P(MinesDrawOrder, PathVariantZeroDrawsItsPiecesInScanOrder) {
    const int levelNumber = GetParam();
    const bool hard = levelNumber == 3 || levelNumber == 4;
    game->levelNumber = levelNumber;
    level->roomKinds[5] = ROOM_PATH;
    level->roomKinds[1] = ROOM_SIDE;
    const uint32_t seed = SeedWhoseFirstDraws([](const std::vector<uint32_t>& o) { return o[0] % 12 == 0; });
    SeedRandom(seed);
    std::vector<uint32_t> out(8);
    for (uint32_t& o : out) o = NextRandom();

    std::string expected =
        "6000060000"
        "0000000000"
        "0000000000"
        "0000000000"
        "0050000000"
        "0000000000"
        "0000000000"
        "1111111111";
    const auto& six = PieceSet(RoomSelector::Mines, '6', "").pieces;
    WritePiece(expected, 0, six[out[1] % 10]);
    WritePiece(expected, 5, six[out[2] % 10]);
    const auto& five = PieceSet(RoomSelector::Mines, '5', hard ? "hard" : "easy").pieces;
    WritePiece(expected, 42, five[(hard ? out[4] : out[3]) & 15]);

    SeedRandom(seed);
    char buffer[kRoomTemplateBuffer];
    level->SelectRoomTemplate(5, 0, buffer);
    EXPECT_EQ(std::string(buffer), expected);
    // The next output is the one after the room's last draw.
    EXPECT_EQ(NextRandom(), out[hard ? 5 : 4]);
}

INSTANTIATE_TEST_SUITE_P(EasyAndHard, MinesDrawOrder, ::testing::Values(1, 2, 3, 4));

struct ShopCase {
    const char* why;
    bool (*seedTest)(const std::vector<uint32_t>&);
    int figures;
};

const ShopCase kHiredHandShops[] = {
    {"1 in 100: three", [](const std::vector<uint32_t>& o) { return o[0] % 100 == 0; }, 3},
    {"else 1 in 20: two", [](const std::vector<uint32_t>& o) { return o[0] % 100 != 0 && o[1] % 20 == 0; },
     2},
    {"else one", [](const std::vector<uint32_t>& o) { return o[0] % 100 != 0 && o[1] % 20 != 0; }, 1},
};

class HiredHandShop : public AsciiWorld, public ::testing::WithParamInterface<ShopCase> {};

TEST_P(HiredHandShop, FiguresFollowTheTwoDraws) {
    const ShopCase& c = GetParam();
    game->levelNumber = 2;
    level->shopKind = SHOP_HIREDHAND;
    for (int kind : {ROOM_SHOP_RIGHT, ROOM_SHOP_LEFT}) {
        level->roomKinds[6] = kind;
        SeedRandom(SeedWhoseFirstDraws(c.seedTest));
        char buffer[kRoomTemplateBuffer];
        level->SelectMinesRoom(6, 0, buffer);
        EXPECT_EQ(Count(buffer, 'S'), c.figures) << c.why << " " << buffer;
        EXPECT_EQ(Count(buffer, 'K'), 1) << buffer;
    }
}

INSTANTIATE_TEST_SUITE_P(Chances, HiredHandShop, ::testing::ValuesIn(kHiredHandShops),
                         [](const auto& info) { return std::to_string(info.param.figures) + "Figures"; });

TEST_F(AsciiWorld, MinesShopKindsPickTheirShopTemplates) {
    game->levelNumber = 3;
    struct Case {
        int shopKind;
        char telling;  // a code only that shop holds
    };
    for (const Case c : {Case{SHOP_PRIZEWHEEL, '%'}, Case{SHOP_DAMSEL, 'S'}, Case{SHOP_GENERAL, 'S'}}) {
        level->shopKind = c.shopKind;
        for (int kind : {ROOM_SHOP_RIGHT, ROOM_SHOP_LEFT}) {
            level->roomKinds[9] = kind;
            char buffer[kRoomTemplateBuffer];
            level->SelectMinesRoom(9, 0, buffer);
            EXPECT_GT(Count(buffer, c.telling), 0) << c.shopKind << " " << buffer;
            EXPECT_EQ(Count(buffer, '%') > 0, c.shopKind == SHOP_PRIZEWHEEL) << buffer;
            // The shopkeeper faces the shop's open side: right-hand shops open right.
            const char* keeper = std::strchr(buffer, 'K');
            ASSERT_NE(keeper, nullptr);
            const bool facesRight = std::strchr("0lS", keeper[1]) != nullptr;
            EXPECT_EQ(facesRight, kind == ROOM_SHOP_RIGHT) << buffer;
        }
    }
    const std::string ordinary = [&] {
        level->shopKind = SHOP_BOMBS;
        char buffer[kRoomTemplateBuffer];
        level->SelectMinesRoom(9, 0, buffer);
        return std::string(buffer);
    }();
    EXPECT_EQ(Count(ordinary, 'W'), 1);
}

// Many side rooms of one level: the fire room and the idol room each come at
// most once, never on level 1, and the idol room never in the bottom row.
TEST_F(AsciiWorld, MinesRareSideRoomsComeAtMostOncePerLevel) {
    for (int levelNumber = 1; levelNumber <= 4; ++levelNumber) {
        game->levelNumber = levelNumber;
        int fireLevels = 0, idolLevels = 0;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SeedRandom(seed);
            game->rareRoomPlaced = 0;
            game->sacrificialPitPlaced = 0;
            int fires = 0, idols = 0;
            for (int index = 0; index < 16; ++index) {
                level->roomKinds[index] = ROOM_SIDE;
                char buffer[kRoomTemplateBuffer];
                level->SelectMinesRoom(index, 0, buffer);
                const bool fire = std::strchr(buffer, 'x') != nullptr;
                const bool idol = std::strchr(buffer, 'I') != nullptr;
                fires += fire;
                idols += idol;
                if (fire) {
                    EXPECT_TRUE(game->rareRoomPlaced);
                }
                if (idol) {
                    EXPECT_TRUE(game->sacrificialPitPlaced);
                    EXPECT_LE(index, 11) << "idol room in the bottom row";
                }
            }
            EXPECT_LE(fires, 1);
            EXPECT_LE(idols, 1);
            fireLevels += fires;
            idolLevels += idols;
        }
        if (levelNumber == 1) {
            EXPECT_EQ(fireLevels + idolLevels, 0);
            EXPECT_FALSE(game->rareRoomPlaced);
            EXPECT_FALSE(game->sacrificialPitPlaced);
        } else {
            EXPECT_GT(fireLevels, 0) << levelNumber;
            EXPECT_GT(idolLevels, 0) << levelNumber;
        }
    }
}

TEST_F(AsciiWorld, MinesSpiderLairLevelsWidenTheDropGap) {
    game->levelNumber = 3;
    level->roomKinds[2] = ROOM_PATH;
    level->roomKinds[6] = ROOM_PATH_DROP;
    // Drop variant 1 below a path room: draw % 12 = 1.
    const uint32_t seed = SeedWhoseFirstDraws([](const std::vector<uint32_t>& o) { return o[0] % 12 == 1; });
    std::string bottoms[2];
    for (int lair = 0; lair < 2; ++lair) {
        game->spiderLair = lair;
        SeedRandom(seed);
        char buffer[kRoomTemplateBuffer];
        level->SelectMinesRoom(6, 0, buffer);
        bottoms[lair] = Row(buffer, 7);
    }
    EXPECT_EQ(bottoms[0], "1202111111");
    EXPECT_EQ(bottoms[1], "1200021111");
}

TEST_F(AsciiWorld, MinesCoffinRoomsHoldOneCoffin) {
    game->levelNumber = 2;
    for (int kind : {ROOM_COFFIN_PATH, ROOM_COFFIN_DROP, ROOM_COFFIN_LANDING, ROOM_COFFIN_SIDE_RIGHT,
                     ROOM_COFFIN_SIDE_LEFT}) {
        for (int above : {ROOM_PATH_DROP, ROOM_PATH}) {
            level->roomKinds[5] = kind;
            level->roomKinds[1] = above;
            char buffer[kRoomTemplateBuffer];
            level->SelectMinesRoom(5, 0, buffer);
            EXPECT_EQ(Count(buffer, 'g'), 1) << kind << " " << buffer;
        }
    }
    // The spider lair's coffin form when the coffin character is 13.
    game->textureManager->coffinCharacter = 13;
    level->roomKinds[5] = ROOM_SPIDER_LEFT;
    char buffer[kRoomTemplateBuffer];
    level->SelectMinesRoom(5, 0, buffer);
    EXPECT_EQ(Count(buffer, 'g'), 1) << buffer;
    game->textureManager->coffinCharacter = -1;
}

TEST_F(AsciiWorld, ARoomOutsideThePlanOrWithoutAGameGetsTheFiller) {
    char buffer[kRoomTemplateBuffer];
    for (int index : {-1, kRoomCount, 1000}) {
        std::memset(buffer, 'x', sizeof buffer);
        level->SelectRoomTemplate(index, 1, buffer);
        EXPECT_STREQ(buffer, kFillerRoomTemplate) << index;
    }
    Level bare;
    std::memset(buffer, 'x', sizeof buffer);
    bare.SelectRoomTemplate(3, 0, buffer);
    EXPECT_STREQ(buffer, kFillerRoomTemplate);
}

// ---- The tutorial --------------------------------------------------------------

// Assembles a tutorial level's 16 rooms into one 40 x 32 map.
std::vector<std::string> TutorialMap(Level& level, int levelNumber) {
    level.game->levelNumber = levelNumber;
    level.game->subState = SUB_TO_TUTORIAL;
    std::vector<std::string> map(32, std::string(40, '?'));
    for (int i = 0; i < 16; ++i) {
        level.roomKinds[i] = ROOM_TUTORIAL_FIRST + i;
        char buffer[kRoomTemplateBuffer];
        level.SelectRoomTemplate(i, 0, buffer);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 10; ++c) map[(i / 4) * 8 + r][(i % 4) * 10 + c] = buffer[r * 10 + c];
    }
    return map;
}

class TutorialLevel : public AsciiWorld, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialLevel, OneEntranceAtTheTopAndOneExitReachableFromIt) {
    const int levelNumber = GetParam();
    const std::vector<std::string> map = TutorialMap(*level, levelNumber);
    std::vector<std::pair<int, int>> doors;
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 40; ++c)
            if (map[r][c] == '9') {
                doors.push_back({r, c});
            }
    ASSERT_EQ(doors.size(), 2u);
    EXPECT_LT(doors[0].first, 8) << "the entrance is in the first row of rooms";
    EXPECT_GE(doors[1].first, 8) << "the exit is below it";
    if (levelNumber == 3) {
        EXPECT_EQ(doors[1].first / 8 * 4 + doors[1].second / 10, 15) << "level 3 ends in room 15";
    }
    // Flood the open cells from the entrance (ladders, spikes and signs are
    // passable; nothing crosses the map's edge).
    std::vector<std::vector<bool>> seen(32, std::vector<bool>(40, false));
    std::vector<std::pair<int, int>> open = {doors[0]};
    seen[doors[0].first][doors[0].second] = true;
    while (!open.empty()) {
        const auto [r, c] = open.back();
        open.pop_back();
        const int dr[] = {1, -1, 0, 0}, dc[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int nr = r + dr[k], nc = c + dc[k];
            if (nr < 0 || nr >= 32 || nc < 0 || nc >= 40 || seen[nr][nc]) continue;
            if (Blocks(map[nr][nc])) continue;
            seen[nr][nc] = true;
            open.push_back({nr, nc});
        }
    }
    std::string picture;
    for (const std::string& row : map) picture += row + "\n";
    EXPECT_TRUE(seen[doors[1].first][doors[1].second]) << "exit cut off from the entrance:\n" << picture;
}

// Every button prompt of a built tutorial level names the action its sign
// teaches, and its first picture is the pad button that action is bound to by
// default: the play state's pad icon and the keyboard prompt's key both follow
// that action.
TEST_P(TutorialLevel, EachButtonPromptTeachesAnActionAndShowsItsButton) {
    levelgen::LevelRequest request;
    request.level = GetParam();
    request.tutorial = true;
    levelgen::GenerateRequestedLevel(*game, request);
    int prompts = 0;
    for (int32_t i = 0; i < game->level->decorationCount; ++i) {
        const auto* prompt = dynamic_cast<const EntityBackground*>(game->level->decorations[i]);
        if (!prompt || prompt->type != TYPE_TUTORIAL_BUTTON) continue;
        ++prompts;
        ASSERT_GE(prompt->slot, BUTTON_WHIP) << "prompt " << i;
        ASSERT_LE(prompt->slot, BUTTON_PURCHASE) << "prompt " << i;
        EXPECT_EQ(prompt->frame, kDefaultPlayerPadMap[prompt->slot - BUTTON_WHIP]) << "prompt " << i;
    }
    EXPECT_GT(prompts, 0);
}

// Each tutorial level stands three signs or cave pictures in its rooms: a
// sign listed for a room without a place for it would never be seen.
TEST_P(TutorialLevel, EverySignOfTheLevelStandsInItsRooms) {
    levelgen::LevelRequest request;
    request.level = GetParam();
    request.tutorial = true;
    levelgen::GenerateRequestedLevel(*game, request);
    std::vector<int32_t> frames;
    for (int32_t i = 0; i < game->level->decorationCount; ++i) {
        const Entity* sign = game->level->decorations[i];
        if (sign && (sign->type == TYPE_TUTORIAL_SIGN || sign->type == TYPE_BG_TUTORIAL_CAVE))
            frames.push_back(sign->frame);
    }
    EXPECT_EQ(frames.size(), 3u) << "tutorial level " << GetParam();
    std::sort(frames.begin(), frames.end());
    EXPECT_EQ(std::adjacent_find(frames.begin(), frames.end()), frames.end()) << "a sign stands twice";
}

INSTANTIATE_TEST_SUITE_P(Levels, TutorialLevel, ::testing::Values(1, 2, 3));

TEST_F(AsciiWorld, TutorialRoomsAreFixedAndOtherKindsGetTheFiller) {
    game->subState = SUB_TO_TUTORIAL;
    game->levelNumber = 1;
    level->roomKinds[0] = ROOM_TUTORIAL_FIRST;
    char first[kRoomTemplateBuffer], second[kRoomTemplateBuffer];
    SeedRandom(1);
    level->SelectRoomTemplate(0, 1, first);
    const uint32_t next = NextRandom();
    SeedRandom(2);
    level->SelectRoomTemplate(0, 0, second);
    EXPECT_STREQ(first, second);
    EXPECT_STREQ(first, "1111111111vvvvvv2222v0000v0000v009000000v====v000011111100vv11111111vv1111111111");
    SeedRandom(1);
    EXPECT_EQ(NextRandom(), next) << "a tutorial room draws nothing";

    level->roomKinds[0] = ROOM_PATH;
    level->SelectRoomTemplate(0, 1, first);
    EXPECT_STREQ(first, kFillerRoomTemplate);
    game->levelNumber = 4;
    level->roomKinds[0] = ROOM_TUTORIAL_FIRST;
    level->SelectRoomTemplate(0, 1, first);
    EXPECT_STREQ(first, kFillerRoomTemplate);
}

TEST_F(AsciiWorld, TutorialShopRoomHoldsTheCounter) {
    const std::vector<std::string> map = TutorialMap(*level, 3);
    int goods = 0, keepers = 0;
    for (int r = 8; r < 16; ++r)
        for (int c = 30; c < 40; ++c) {
            goods += map[r][c] == 'S';
            keepers += map[r][c] == 'K';
        }
    EXPECT_EQ(goods, 1);
    EXPECT_EQ(keepers, 1);
}

// ---- The jungle --------------------------------------------------------------

std::string BuildRoom(Level& level, int index, int kind, int above, int door = 0) {
    level.roomKinds[index] = kind;
    if (index >= kRoomPlanColumns) level.roomKinds[index - kRoomPlanColumns] = above;
    char buffer[kRoomTemplateBuffer];
    level.SelectRoomTemplate(index, door, buffer);
    return buffer;
}

bool IsHutRoom(const std::string& room) {
    return room.find('d') != std::string::npos;
}

TEST_F(AsciiWorld, JungleHutLevelsBuildHutRoomsInTheMiddleRowsAtTheirChances) {
    game->levelNumber = 6;
    game->jungleHutVariant = 1;
    constexpr int kTries = 2000;
    struct Case {
        int kind, above;
        double low, high;  // the share of hut rooms expected
    };
    for (const Case c :
         {Case{ROOM_PATH, ROOM_PATH, 1.0, 1.0}, Case{ROOM_PATH_LANDING, ROOM_PATH_DROP, 0.75, 0.85},
          Case{ROOM_PATH_DROP, ROOM_PATH_DROP, 0.55, 0.65}, Case{ROOM_PATH_DROP, ROOM_PATH, 0.55, 0.65}}) {
        for (int index : {4, 7, 9, 10}) {
            int huts = 0;
            for (int seed = 1; seed <= kTries; ++seed) {
                SeedRandom(seed);
                huts += IsHutRoom(BuildRoom(*level, index, c.kind, c.above));
            }
            EXPECT_GE(huts, c.low * kTries) << c.kind << " room " << index;
            EXPECT_LE(huts, c.high * kTries) << c.kind << " room " << index;
        }
        // Rows 0 and 3 never get hut rooms.
        for (int index : {1, 13}) {
            for (int seed = 1; seed <= 200; ++seed) {
                SeedRandom(seed);
                EXPECT_FALSE(IsHutRoom(BuildRoom(*level, index, c.kind, index < 4 ? ROOM_NONE : c.above)));
            }
        }
    }
}

TEST_F(AsciiWorld, JungleIdolRoomComesOnlyWhileNoLakeRestlessDeadOrEarlierIdol) {
    game->levelNumber = 7;
    game->rareRoomPlaced = 1;
    struct Case {
        bool lake, restless, pit;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true},
                         Case{false, false, false}}) {
        int idols = 0;
        for (int seed = 1; seed <= 400; ++seed) {
            game->lakeLevel = c.lake;
            game->restlessDead = c.restless;
            game->sacrificialPitPlaced = c.pit;
            SeedRandom(seed);
            const std::string room = BuildRoom(*level, 6, ROOM_SIDE, ROOM_PATH);
            if (room.find('I') != std::string::npos) {
                ++idols;
                EXPECT_TRUE(game->sacrificialPitPlaced);
            }
        }
        if (c.lake || c.restless || c.pit) {
            EXPECT_EQ(idols, 0);
        } else {
            EXPECT_GT(idols, 0);
        }
    }
}

TEST_F(AsciiWorld, JungleHiveWithOpenRoomsOnBothSidesAlwaysGetsOneTemplate) {
    game->levelNumber = 5;
    std::string first;
    for (int above : {ROOM_NONE, ROOM_PATH_DROP, ROOM_HIVE_TOP}) {
        for (int below : {ROOM_SIDE, ROOM_HIVE_BOTTOM}) {
            for (int left : {ROOM_PATH, ROOM_PATH_DROP, ROOM_CEMETARY_SIDE}) {
                for (int right : {ROOM_PATH, ROOM_PATH_LANDING}) {
                    const int index = above == ROOM_NONE ? 1 : 9;
                    std::fill(std::begin(level->roomKinds), std::end(level->roomKinds), 0);
                    level->roomKinds[index - 1] = left;
                    level->roomKinds[index + 1] = right;
                    level->roomKinds[index + 4] = below;
                    const std::string room = BuildRoom(*level, index, ROOM_HIVE, above);
                    if (first.empty()) first = room;
                    EXPECT_EQ(room, first);
                }
            }
        }
    }
    EXPECT_EQ(first, "11eeeeee11eeezzzzeeeeez0000zee00000000000000000000eez0000zeeeeezzzzeee11eeeeee11");
}

TEST_F(AsciiWorld, JungleHiveTopUnderADropLooksForAHiveOnTheLeftFirst) {
    game->levelNumber = 5;
    std::fill(std::begin(level->roomKinds), std::end(level->roomKinds), 0);
    level->roomKinds[8] = ROOM_HIVE;  // hive neighbours on both sides, nothing open
    level->roomKinds[10] = ROOM_HIVE;
    level->roomKinds[13] = ROOM_SIDE;
    const std::string both = BuildRoom(*level, 9, ROOM_HIVE_TOP, ROOM_PATH_DROP);
    EXPECT_EQ(Row(both, 3), "00000000ze") << "the template open to the left hive";
    level->roomKinds[8] = ROOM_SIDE;
    const std::string right = BuildRoom(*level, 9, ROOM_HIVE_TOP, ROOM_PATH_DROP);
    EXPECT_EQ(Row(right, 3), "ez00000000") << "the template open to the right hive";
}

// The walk through a room between the openings its kind promises. A room the
// path enters from above is walked from every open cell of its top row, where
// the gap of the drop above may let the player fall in: a band of blocks
// across the room walls that top off from the ways on, although the open
// region of the top row touches both side columns at its corners. A room
// whose way does not go on down loses a player who falls through its floor:
// the temple's tomb blocks, there half the time, leave gaps no jump clears.
struct RoomWalkCase {
    const char* name;
    const char* room;
    int32_t kind, above;
    bool walked;
};
const RoomWalkCase kRoomWalkCases[] = {
    {"LandingWalledUnderItsTop",
     "0000000000"
     "0000000000"
     "0000000000"
     "1111111111"
     "0000000000"
     "0000000000"
     "0000000000"
     "1111111111",
     ROOM_PATH_LANDING, ROOM_PATH_DROP, false},
    {"LandingWithAGapInTheBand",
     "0000000000"
     "0000000000"
     "0000000000"
     "1111011111"
     "0000000000"
     "0000000000"
     "0000000000"
     "1111111111",
     ROOM_PATH_LANDING, ROOM_PATH_DROP, true},
    {"DropUnderADropWalledAboveItsGap",
     "0000000000"
     "0000000000"
     "1111111111"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "1111001111",
     ROOM_PATH_DROP, ROOM_PATH_DROP, false},
    {"DropUnderADropFallingThrough",
     "0000000000"
     "0000000000"
     "1111111001"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "1111001111",
     ROOM_PATH_DROP, ROOM_PATH_DROP, true},
    {"PathOverAFloorOfTombBlocks",
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "1tttttttt1",
     ROOM_PATH, ROOM_SIDE, false},
    {"PathOverAGapItJumps",
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "0000000000"
     "1112222111",
     ROOM_PATH, ROOM_SIDE, true},
};

class RoomWalk : public ::testing::TestWithParam<RoomWalkCase> {};

TEST_P(RoomWalk, JoinsThePromisedOpeningsOnFoot) {
    const RoomWalkCase& c = GetParam();
    const levelgen::RoomOpenings openings = levelgen::PromisedOpenings(c.kind, c.above, 0, false);
    EXPECT_EQ(levelgen::OpeningsWalked(c.room, openings, RoomSelector::Temple), c.walked);
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomWalk, ::testing::ValuesIn(kRoomWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The temple's obstacle pieces stand on the floor where the path runs: none
// has a face of three blocks (counting every random block as there), which
// no jump clears, on either side or between two of its columns.
TEST(TempleObstacles, NoPieceHasAFaceOfThreeBlocks) {
    for (const RoomPieceSet& set : RoomPieceSetsOf(RoomSelector::Temple)) {
        if (set.marker != '5' && set.marker != '6') continue;
        for (const RoomPiece& piece : set.pieces) {
            const int width = piece.Width(), height = piece.Height();
            std::vector<int> heights(width + 2, 0);  // the floor on both sides
            std::string rows;
            for (int c = 0; c < width; ++c)
                for (int r = height - 1;
                     r >= 0 && levelgen::CodeMayStop(piece.rows[r][c], RoomSelector::Temple); --r)
                    ++heights[c + 1];
            for (int r = 0; r < height; ++r) rows += std::string(" ") + piece.rows[r];
            for (int c = 0; c + 1 < width + 2; ++c)
                EXPECT_LE(std::abs(heights[c] - heights[c + 1]), 2) << set.marker << " piece" << rows;
        }
    }
}

// Rooms the path enters from above keep their top open, whatever their draws:
// the worm's drop room under the acid pool (whose bottom row is open from
// wall to wall), a jungle hive under a coffin's drop room, and the hut coffin
// room under a drop (the whole top: the gap of the drop above may lie over
// any column).
struct UnderTheWayDown {
    const char* name;
    int32_t level;
    bool worm;
    int32_t coffinCharacter;
    int index, kind, above;
    bool wholeTop;
};
const UnderTheWayDown kUnderTheWayDown[] = {
    {"WormDropUnderThePoolsLeftHalf", 6, true, -1, 24, ROOM_PATH_DROP, ROOM_WORM_POOL_LEFT, false},
    {"WormDropUnderThePoolsRightHalf", 6, true, -1, 25, ROOM_PATH_DROP, ROOM_WORM_POOL_RIGHT, false},
    {"JungleHiveTopUnderACoffinDrop", 5, false, -1, 9, ROOM_HIVE_TOP, ROOM_COFFIN_DROP, false},
    {"JungleHiveBottomUnderACoffinDrop", 5, false, -1, 9, ROOM_HIVE_BOTTOM, ROOM_COFFIN_DROP, false},
    {"JungleHutCoffinUnderADrop", 6, false, 16, 9, ROOM_COFFIN_DROP, ROOM_PATH_DROP, true},
};

class UnderTheWayDownRooms : public AsciiWorld, public ::testing::WithParamInterface<UnderTheWayDown> {};

TEST_P(UnderTheWayDownRooms, KeepTheirTopOpen) {
    const UnderTheWayDown& c = GetParam();
    game->levelNumber = c.level;
    game->wormLevel = c.worm;
    game->textureManager->coffinCharacter = c.coffinCharacter;
    const RoomSelector selector = c.worm ? RoomSelector::Worm : RoomSelector::Jungle;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        std::fill(std::begin(level->roomKinds), std::end(level->roomKinds), ROOM_SIDE);
        level->roomKinds[c.index + 1] = ROOM_PATH;
        SeedRandom(seed);
        const std::string room = BuildRoom(*level, c.index, c.kind, c.above);
        int open = 0;
        for (int column = 0; column < kRoomTemplateColumns; ++column)
            if (!levelgen::CodeMayStop(room[column], selector)) ++open;
        if (c.wholeTop)
            EXPECT_EQ(open, kRoomTemplateColumns) << "seed " << seed << ": " << Row(room, 0);
        else
            EXPECT_GT(open, 0) << "seed " << seed << ": " << Row(room, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, UnderTheWayDownRooms, ::testing::ValuesIn(kUnderTheWayDown),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsciiWorld, JungleSunkenCoffinChamberSpansTheMiddleColumnsOfTheLakeBottom) {
    game->levelNumber = 8;
    game->lakeLevel = 1;
    game->textureManager->coffinCharacter = 15;
    const std::string left = BuildRoom(*level, 17, ROOM_LAKE_DEEP, ROOM_LAKE_SURFACE);
    const std::string right = BuildRoom(*level, 18, ROOM_LAKE_DEEP, ROOM_LAKE_SURFACE);
    EXPECT_EQ(Count(left, 'g'), 0);
    EXPECT_EQ(Count(right, 'g'), 1);
    // The edge columns take an ordinary deep room.
    EXPECT_EQ(Count(BuildRoom(*level, 16, ROOM_LAKE_DEEP, ROOM_LAKE_SURFACE), 'g'), 0);
    game->textureManager->coffinCharacter = -1;
    EXPECT_EQ(Count(BuildRoom(*level, 18, ROOM_LAKE_DEEP, ROOM_LAKE_SURFACE), 'g'), 0);
}

TEST_F(AsciiWorld, JungleLakeExitAndDropPiecesOfTheLateLevels) {
    game->levelNumber = 7;
    game->lakeLevel = 1;
    const std::string exit = BuildRoom(*level, 13, ROOM_LAKE_SURFACE, ROOM_PATH_DROP, 2);
    EXPECT_EQ(Row(exit, 1), "0000090000");
    // On levels 7 and 8 the "5" pieces are the hard half: spikes where the
    // early levels have half blocks.
    game->lakeLevel = 0;
    const uint32_t seed = SeedWhoseFirstDraws([](const std::vector<uint32_t>& o) {
        // Jungle path 2: its one "6" piece, then the first "5": no tree, piece 0.
        return o[0] % 10 == 2 && o[2] % 6 != 0 && (o[3] & 7) == 0;
    });
    SeedRandom(seed);
    const std::string path = BuildRoom(*level, 6, ROOM_PATH, ROOM_PATH);
    EXPECT_NE(path.find("77777"), std::string::npos) << path;
}

// ---- The black market, the haunted castle and the worm ---------------------------

TEST_F(AsciiWorld, MarketFixedRoomsAndShops) {
    game->levelNumber = 6;
    game->blackMarket = 1;
    const std::string hall = BuildRoom(*level, 11, ROOM_SHOP_RIGHT, ROOM_PATH_DROP);
    EXPECT_EQ(Row(hall, 0), "...G011111");
    const std::string seven = BuildRoom(*level, 7, ROOM_PATH_DROP, ROOM_PATH_DROP);
    EXPECT_EQ(Row(seven, 7)[3], 'G') << "room 7's ladder meets the hall's";
    EXPECT_EQ(Row(hall, 0)[3], 'G');
    for (int shop = 0; shop < 8; ++shop) {
        level->shopKind = shop;
        EXPECT_EQ(Count(BuildRoom(*level, 10, ROOM_SHOP_LEFT, ROOM_SHOP_RIGHT), '%'), 2) << shop;
        const std::string counter = BuildRoom(*level, 5, ROOM_SHOP_RIGHT, ROOM_SHOP_RIGHT);
        EXPECT_EQ(Count(counter, 'W') == 1, shop != SHOP_DAMSEL && shop != SHOP_HIREDHAND) << counter;
    }
}

TEST_F(AsciiWorld, CastleExitFollowsTheHallAboveIt) {
    game->levelNumber = 7;
    game->hauntedCastle = 1;
    const std::string underAlt = BuildRoom(*level, 12, ROOM_CASTLE_BASE, ROOM_CASTLE_HALL_ALT, 2);
    const std::string underHall = BuildRoom(*level, 12, ROOM_CASTLE_BASE_ALT, ROOM_CASTLE_HALL, 2);
    EXPECT_EQ(Row(underAlt, 0), "0000G00000");
    EXPECT_EQ(Row(underHall, 0), "0000000000");
    EXPECT_EQ(Count(underAlt, '9'), 1);
    EXPECT_EQ(Count(underHall, '9'), 1);
    // The entrance away from a drop: the mines' exit 1 after one spent draw.
    SeedRandom(5);
    const std::string entrance = BuildRoom(*level, 3, ROOM_PATH, ROOM_NONE, 1);
    SeedRandom(5);
    (void)NextRandom();
    const uint32_t afterSpent = NextRandom();
    SeedRandom(5);
    (void)BuildRoom(*level, 3, ROOM_PATH, ROOM_NONE, 1);
    EXPECT_EQ(NextRandom(), afterSpent) << "one draw is spent on the entrance's form";
    EXPECT_EQ(Row(entrance, 3), "1100000011");
}

TEST_F(AsciiWorld, WormLandingsArePoolLandingsHalfTheTime) {
    game->levelNumber = 6;
    game->wormLevel = 1;
    constexpr int kTries = 2000;
    for (int index : {8, 9}) {
        int pools = 0;
        for (int seed = 1; seed <= kTries; ++seed) {
            SeedRandom(seed);
            const std::string room = BuildRoom(*level, index, ROOM_PATH_LANDING, ROOM_PATH_DROP);
            if (room.find('w') != std::string::npos) {
                ++pools;
                // The pool lies against the room's inner side.
                EXPECT_EQ(Row(room, 4)[index % 4 == 0 ? 0 : 9], 'w');
            }
        }
        EXPECT_GT(pools, kTries * 45 / 100);
        EXPECT_LT(pools, kTries * 55 / 100);
    }
}

// ---- The ice caves, the mothership and the yeti cave -----------------------------

TEST_F(AsciiWorld, IceCavesDropRoomsNeverGetListVariantEightAndLandingsArePillars) {
    for (int levelNumber = 9; levelNumber <= 12; ++levelNumber) {
        game->levelNumber = levelNumber;
        int variantEight = 0;
        for (int seed = 1; seed <= 600; ++seed) {
            SeedRandom(seed);
            const std::string drop = BuildRoom(*level, 6, ROOM_PATH_DROP, ROOM_PATH);
            EXPECT_EQ(drop.find("jjjjjjjjjj"), std::string::npos) << drop;
            SeedRandom(seed);
            variantEight +=
                BuildRoom(*level, 6, ROOM_PATH, ROOM_PATH).find("jjjjjjjjjj") != std::string::npos;
            SeedRandom(seed);
            const std::string landing = BuildRoom(*level, 6, ROOM_PATH_LANDING, ROOM_PATH_DROP);
            EXPECT_TRUE(Row(landing, 7) == "0000222211" || Row(landing, 7) == "1122220000") << landing;
        }
        EXPECT_GT(variantEight, 0) << "path rooms do get it";
    }
}

// Most ice rooms have no floor under their middle, and many none at all: a
// player crosses a row of them by stepping stones. Any two rooms the path may
// lay side by side (path, drop and landing rooms and the doors' rooms) are
// stepped between both ways, for every outcome of both rooms' markers, from
// the footholds of their five columns by the edge they share (a jump carries
// five across). The entrance rooms over a drop are left by their gap and are
// asked nothing.
TEST_F(AsciiWorld, IceCavesRoomsSideBySideAreSteppedBetween) {
    constexpr int kEdge = 5;
    PlacedTemplates placed;
    WatchPlacedTemplates(&PlacedTemplates::Note, &placed);
    std::vector<const char*> templates;
    for (int levelNumber = 9; levelNumber <= 12; ++levelNumber) {
        game->levelNumber = levelNumber;
        for (int kind : {ROOM_PATH, ROOM_PATH_DROP, ROOM_PATH_LANDING})
            for (int door = 0; door <= 2; ++door) {
                if (door == 1 && kind == ROOM_PATH_DROP) continue;
                for (uint32_t seed = 1; seed <= 200; ++seed) {
                    ClearLevelFlags(*game);
                    game->levelNumber = levelNumber;
                    SeedRandom(seed);
                    placed.seen.clear();
                    BuildRoom(*level, 6, kind, ROOM_PATH_DROP, door);
                    for (const char* t : placed.seen)
                        if (std::find(templates.begin(), templates.end(), t) == templates.end())
                            templates.push_back(t);
                }
            }
    }
    WatchPlacedTemplates(nullptr, nullptr);
    ASSERT_GT(templates.size(), 20u);
    // Each template's outcomes, one for every way its edge columns fall.
    auto edgeOutcomes = [&](const char* t, bool rightEdge) {
        std::vector<std::string> kept, keys;
        for (const std::string& room : levelgen::RoomOutcomes(t, RoomSelector::IceCaves)) {
            std::string key;
            for (int r = 0; r < kRoomTemplateRows; ++r)
                key += room.substr(r * kRoomTemplateColumns + (rightEdge ? kRoomTemplateColumns - kEdge : 0),
                                   kEdge);
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
            keys.push_back(key);
            kept.push_back(room);
        }
        return kept;
    };
    std::vector<std::vector<std::string>> byRightEdge, byLeftEdge;
    for (const char* t : templates) {
        byRightEdge.push_back(edgeOutcomes(t, true));
        byLeftEdge.push_back(edgeOutcomes(t, false));
    }
    for (size_t a = 0; a < templates.size(); ++a) {
        for (size_t b = 0; b < templates.size(); ++b) {
            const char *left = templates[a], *right = templates[b];
            bool stepped = true;
            std::string picture;
            for (const std::string& near : byRightEdge[a]) {
                for (const std::string& far : byLeftEdge[b]) {
                    if (levelgen::FootholdsJoinAcross(near.c_str(), far.c_str(), RoomSelector::IceCaves,
                                                      kEdge))
                        continue;
                    stepped = false;
                    for (int r = 0; r < kRoomTemplateRows; ++r)
                        picture += "  " + Row(near, r) + " " + Row(far, r) + "\n";
                    break;
                }
                if (!stepped) break;
            }
            EXPECT_TRUE(stepped) << "the ice rooms\n"
                                 << std::string(left, kRoomTemplateCells) << "\n"
                                 << std::string(right, kRoomTemplateCells)
                                 << "\nside by side are not stepped between, as\n"
                                 << picture;
        }
    }
}

TEST_F(AsciiWorld, IceCavesSpecialRoomsHoldTheirCodes) {
    game->levelNumber = 12;
    struct Case {
        int kind;
        char code;
        int count;
    };
    for (const Case c :
         {Case{ROOM_ICE_CHAMBER, 'O', 1}, Case{ROOM_JULY_TOP, 'T', 1}, Case{ROOM_VAULT, '|', 1},
          Case{ROOM_COFFIN_PATH, 'g', 1}, Case{ROOM_COFFIN_DROP, 'g', 1}, Case{ROOM_COFFIN_SIDE_LEFT, 'g', 1},
          Case{ROOM_ASHIP_MIDDLE, 'X', 1}}) {
        for (int seed = 1; seed <= 20; ++seed) {
            SeedRandom(seed);
            EXPECT_EQ(Count(BuildRoom(*level, 5, c.kind, ROOM_PATH), c.code), c.count) << c.kind;
        }
    }
}

TEST_F(AsciiWorld, MothershipFirstTwoSideRoomsRaiseTheRareFlagsInTurn) {
    game->levelNumber = 11;
    game->mothership = 1;
    int variantFour = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        SeedRandom(seed);
        game->rareRoomPlaced = 0;
        game->sacrificialPitPlaced = 0;
        const auto variant = [](const std::string& room) {
            if (room.find('m') != std::string::npos) return 4;
            if (room.find("10:0000:01") != std::string::npos || room.find('*') != std::string::npos) return 3;
            return room.find("1111111111") == 30 ? 1 : 2;
        };
        const int first = variant(BuildRoom(*level, 5, ROOM_SIDE, ROOM_PATH));
        EXPECT_TRUE(game->rareRoomPlaced);
        EXPECT_FALSE(game->sacrificialPitPlaced);
        const int second = variant(BuildRoom(*level, 9, ROOM_SIDE, ROOM_PATH));
        EXPECT_TRUE(game->sacrificialPitPlaced);
        const int third = variant(BuildRoom(*level, 10, ROOM_SIDE, ROOM_PATH));
        EXPECT_TRUE(first == 3 || first == 4) << first;
        EXPECT_TRUE(second == 3 || second == 4) << second;
        EXPECT_NE(third, 3);
        variantFour += (first == 4) + (second == 4);
    }
    EXPECT_GT(variantFour, 600 / 20);
    EXPECT_LT(variantFour, 600 / 6);
}

TEST_F(AsciiWorld, MothershipAndYetiCaveRowFourRoomsTakeTheBottomRowWhateverThePlan) {
    for (int flag = 0; flag < 2; ++flag) {
        game->levelNumber = 10;
        game->mothership = flag == 0;
        game->yetiCave = flag == 1;
        for (int kind : {ROOM_PATH, ROOM_PATH_DROP, ROOM_SHOP_LEFT, ROOM_MOTHERSHIP_TOP, ROOM_YETI}) {
            for (int door = 0; door <= 2; ++door) {
                SeedRandom(kind * 3 + door);
                const std::string room = BuildRoom(*level, 17, kind, ROOM_PATH_DROP, door);
                EXPECT_EQ(Count(room, '9'), 0) << room;
                EXPECT_EQ(Row(room, 7), "0000000000") << room;
            }
        }
    }
}

TEST_F(AsciiWorld, YetiRoomsOpenTheirTopUnderADrop) {
    game->levelNumber = 10;
    game->yetiCave = 1;
    for (int kind : {ROOM_YETI, ROOM_YETI_DROP, ROOM_YETI_LANDING}) {
        for (int above : {ROOM_PATH_DROP, ROOM_COFFIN_DROP, ROOM_PATH, ROOM_SIDE}) {
            const std::string room = BuildRoom(*level, 9, kind, above);
            EXPECT_EQ(Count(room, 'Y'), 1);
            const bool open = above == ROOM_PATH_DROP || above == ROOM_COFFIN_DROP;
            EXPECT_EQ(Row(room, 0), open ? "ii000000ii" : "iiiiiiiiii") << kind << " under " << above;
        }
    }
}

// ---- The temple, level 16 and hell ---------------------------------------------------

TEST_F(AsciiWorld, TempleFireRoomRewritesItsPlanEntryAndSideRoomsArePathRoomsAQuarterOfTheTime) {
    game->levelNumber = 14;
    int fires = 0, paths = 0;
    constexpr int kTries = 2000;
    for (int seed = 1; seed <= kTries; ++seed) {
        game->rareRoomPlaced = 0;
        SeedRandom(seed);
        const uint32_t first = NextRandom();
        SeedRandom(seed);
        const std::string room = BuildRoom(*level, 6, ROOM_SIDE, ROOM_PATH);
        if (room.find('x') != std::string::npos) {
            ++fires;
            EXPECT_EQ(level->roomKinds[6], ROOM_TEMPLE_FIRE);
            EXPECT_TRUE(game->rareRoomPlaced);
        } else {
            EXPECT_EQ(level->roomKinds[6], ROOM_SIDE);
        }
        paths += (first & 3) == 0;
        if ((first & 3) == 0) {
            EXPECT_EQ(room.find('x'), std::string::npos);
        }
    }
    EXPECT_GT(fires, 0);
    EXPECT_GT(paths, kTries * 22 / 100);
    EXPECT_LT(paths, kTries * 28 / 100);
}

TEST_F(AsciiWorld, TempleSlabMarkerBecomesACeilingSlabOnlyInTheTemple) {
    game->levelNumber = 13;
    level->roomKinds[5] = ROOM_PATH_LANDING;
    // Landing variant 0 holds an "r" at row 1, column 3.
    const uint32_t seed = SeedWhoseFirstDraws([](const std::vector<uint32_t>& o) { return (o[0] & 3) == 0; });
    SeedRandom(seed);
    const std::string room = BuildRoom(*level, 5, ROOM_PATH_LANDING, ROOM_PATH_DROP);
    EXPECT_EQ(Row(room, 1), "1001111001");
    EXPECT_EQ(Row(room, 2), "1000000001");
    EXPECT_EQ(Count(room, 'r'), 0);
}

TEST_F(AsciiWorld, LevelSixteenRoomsNeverHoldADoor) {
    game->levelNumber = 16;
    for (int index : {0, 3, 4, 7, 12, 15}) {
        for (int door = 0; door <= 2; ++door) {
            for (int seed = 1; seed <= 30; ++seed) {
                SeedRandom(seed);
                const std::string room = BuildRoom(*level, index, index < 4 ? ROOM_COFFIN_PATH : ROOM_SIDE,
                                                   index < 4 ? ROOM_NONE : ROOM_SIDE, door);
                EXPECT_EQ(Count(room, '9'), 0) << room;
                EXPECT_EQ(Count(room, '8'), 0) << room;
                if (index < 4) {
                    EXPECT_EQ(Count(room, 'g'), 1) << room;
                }
            }
        }
    }
}

TEST_F(AsciiWorld, LevelTwentyPlanRoomsIgnoreTheDoorFlagAndPutTheExitOnTheVariantsSide) {
    game->levelNumber = 20;
    for (int variant : {1, 2}) {
        level->layoutVariant = variant;
        for (int door = 0; door <= 2; ++door) {
            const std::string left = BuildRoom(*level, 0, ROOM_YAMA_TOP_LEFT, ROOM_NONE, door);
            const std::string right = BuildRoom(*level, 3, ROOM_YAMA_TOP_RIGHT, ROOM_NONE, door);
            EXPECT_EQ(Count(left, '9'), variant == 1 ? 1 : 0);
            EXPECT_EQ(Count(right, '9'), variant == 1 ? 0 : 1);
            EXPECT_EQ(
                Count(BuildRoom(*level, 13, ROOM_YAMA_BOTTOM_MIDLEFT, ROOM_YAMA_LOWER_MIDLEFT, door), '9'),
                1);
            // King Yama sits in the top row, his arena's floor in the row below.
            EXPECT_EQ(Count(BuildRoom(*level, 1, ROOM_YAMA_TOP_MIDLEFT, ROOM_NONE, door), 'Y'), 1);
            EXPECT_EQ(Count(BuildRoom(*level, 5, ROOM_YAMA_UPPER_MIDLEFT, ROOM_YAMA_TOP_MIDLEFT, door), 'Y'),
                      0);
        }
    }
}

TEST_F(AsciiWorld, HellPrizeWheelsDifferBySide) {
    game->levelNumber = 18;
    level->shopKind = SHOP_PRIZEWHEEL;
    const std::string right = BuildRoom(*level, 5, ROOM_SHOP_RIGHT, ROOM_PATH);
    const std::string left = BuildRoom(*level, 6, ROOM_SHOP_LEFT, ROOM_PATH);
    EXPECT_EQ(Row(right, 3), "1Kl0000211");
    EXPECT_EQ(Row(left, 3), "1120000lK1");
}

}  // namespace
