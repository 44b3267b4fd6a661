/*
 * Builds small character maps, starts ropes in them and steps the world to check how ropes anchor,
 * unroll, join, burn and sway. A rope begins either as a thrown entity, which vanishes when it
 * anchors, or directly through CreateRopeSegment, whose last argument counts the pieces still to
 * be laid below the first. The tests then run enough passes for the rope to settle and read back
 * one map column as a list of frames, top to bottom. The camera is placed by hand after each map
 * is loaded, since the sway depends on its distance.
 */
#include <vector>

#include "game/EntityFactory.h"
#include "level/Level.h"
#include "tests/items/ItemWorld.h"

namespace {

class RopeTest : public ItemWorld {
protected:
    // The rope pieces in the marker's column, top first, as frames.
    std::vector<int32_t> Column(float x) const {
        // Pairs each piece's height with its frame, because the entity list's order need not match
        // the hanging order. Pieces already marked for removal are left out, so a burnt or
        // replaced piece does not count.
        std::vector<std::pair<float, int32_t>> pieces;
        for (int32_t i = 0; i < list->count; ++i) {
            const Entity* e = list->entities[i];
            if (e && e->type == TYPE_ROPE && !e->pendingRemoval && std::fabs(e->x - x) < 0.01f)
                pieces.push_back({e->y, e->frame});
        }
        // y grows upward, so the larger y comes first and the result's front is the top piece.
        std::sort(pieces.begin(), pieces.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<int32_t> frames;
        for (auto& p : pieces) frames.push_back(p.second);
        return frames;
    }
    // Throws a rope up from the marker and runs the world until it settles.
    void ThrowFrom(ascii_level::Marker at, int steps = 80) {
        EntityItem* rope = Make(TYPE_THROWN_ROPE, at);
        rope->velocityY = 0.5f;
        rope->noGravity = 0;
        Pass(steps);
    }
};

// A tall shaft with a ceiling; 'a' at the bottom, 'c' under the ceiling.
// clang-format off
const std::vector<std::string> kRopeShaft = {
    "=====",
    "=...=",
    "=.c.=",
    "=...=",
    "=...=",
    "=...=",
    "=...=",
    "=...=",
    "=...=",
    "=...=",
    "=...=",
    "=...=",
    "=.a.=",
    "=====",
};
// clang-format on

TEST_F(RopeTest, AThrownRopeAnchorsWhereItStopsRisingAndUnrollsSevenPieces) {
    Load(kRopeShaft, 1, 1);
    camera->x = At('a').x, camera->y = At('a').y;
    // Starting three tiles below 'c' leaves room for all seven pieces above the shaft's floor, so
    // the rope's own length ends it and not the ground.
    EntityItem* rope = Make(TYPE_THROWN_ROPE, At('c').x, At('c').y - 3.0f);
    rope->velocityY = 0.05f;
    float highest = rope->y;
    bool anchored = false;
    for (int step = 0; step < 60 && !anchored; ++step) {
        // The height is taken before the pass, because the thrown rope may be gone after it and
        // must not be read then.
        highest = std::max(highest, rope->y);
        Pass();
        anchored = CountType(TYPE_THROWN_ROPE) == 0;
    }
    ASSERT_TRUE(anchored);
    const EntityActive* top = FirstOfType(TYPE_ROPE);
    ASSERT_NE(top, nullptr);
    // The peak is rounded to the nearest whole row; the tolerance lets the anchor sit one row off.
    EXPECT_NEAR(top->y, std::floor(highest + 0.5f), 1.01f) << "anchored at the top of its flight";
    EXPECT_EQ(Plays("ropecatch.wav"), 1);
    // At the moment of anchoring only the top exists; the other six pieces are laid during the
    // next 60 passes.
    EXPECT_EQ(CountType(TYPE_ROPE), 1);
    Pass(60);
    const std::vector<int32_t> frames = Column(At('a').x);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(frames.front(), kRopeTopFrame);
    for (size_t i = 1; i + 1 < frames.size(); ++i) EXPECT_EQ(frames[i], kRopeSegmentFrame) << "piece " << i;
    EXPECT_EQ(frames.back(), kRopeEndFrame);
}

TEST_F(RopeTest, UnrollingFramesStepByTwentyPercent) {
    Load(kRopeShaft, 1, 1);
    camera->x = At('a').x, camera->y = At('a').y;
    ASSERT_TRUE(game->CreateRopeSegment(At('c').x, At('c').y, true, 6));
    Pass();  // the top piece lays the second one
    EntityActive* second = nullptr;
    for (int32_t i = 0; i < list->count; ++i)
        if (list->entities[i]->type == TYPE_ROPE && list->entities[i]->frame != kRopeTopFrame)
            second = static_cast<EntityActive*>(list->entities[i]);
    ASSERT_NE(second, nullptr);
    // A piece laid in a pass takes its first unrolling step in that pass.
    const int32_t expected[] = {73, 74, 75, 76, kRopeSegmentFrame};
    // The first frame is checked before any further pass, so 73 belongs to the pass that laid the
    // piece and the full segment frame shows four passes later.
    for (int32_t frame : expected) {
        EXPECT_EQ(second->frame, frame) << "progress " << second->value;
        Pass();
    }
}

TEST_F(RopeTest, UnrollingStopsAtTheFirstSolidBelow) {
    Load(
        {
            "=====",
            "=...=",
            "=.c.=",
            "=...=",
            "=...=",
            "=.#.=",
            "=...=",
            "=====",
        },
        1, 1);
    camera->x = At('c').x, camera->y = At('c').y;
    ASSERT_TRUE(game->CreateRopeSegment(At('c').x, At('c').y, true, 6));
    Pass(60);
    const std::vector<int32_t> frames = Column(At('c').x);
    // Six further pieces were asked for, but only two free cells lie between 'c' and the block: 1
    // + 2 = 3.
    ASSERT_EQ(frames.size(), 3u) << "top, middle, and an end resting on the block";
    EXPECT_EQ(frames.back(), kRopeEndFrame);
}

TEST_F(RopeTest, AThrownRopeAgainstALowCeilingAnchorsAtOnce) {
    Load(
        {
            "=====",
            "=.#.=",
            "=.a.=",
            "=...=",
            "=...=",
            "=...=",
            "=...=",
            "=...=",
            "=...=",
            "=...=",
            "=...=",
            "=====",
        },
        1, 1);
    camera->x = At('a').x, camera->y = At('a').y;
    EntityItem* rope = Make(TYPE_THROWN_ROPE, At('a'));
    rope->velocityY = 0.3f;
    Pass(2);
    EXPECT_EQ(CountType(TYPE_THROWN_ROPE), 0);
    Pass(60);
    EXPECT_EQ(Column(At('a').x).size(), 7u);
}

TEST_F(RopeTest, ARopeThrownOntoARopeContinuesIt) {
    Load(kRopeShaft, 1, 1);
    camera->x = At('a').x, camera->y = At('a').y;
    // An old rope of three pieces under the ceiling.
    ASSERT_TRUE(game->CreateRopeSegment(At('c').x, At('c').y, true, 2));
    Pass(40);
    ASSERT_EQ(Column(At('c').x).size(), 3u);
    ASSERT_EQ(Column(At('c').x).back(), kRopeEndFrame);
    // A new rope anchored inside the old one's bottom piece.
    ASSERT_TRUE(game->CreateRopeSegment(At('c').x, At('c').y - 1.0f, true, 6));
    Pass(80);
    const std::vector<int32_t> frames = Column(At('c').x);
    EXPECT_EQ(frames.back(), kRopeEndFrame);
    // The new top is one tile below 'c' and its six pieces reach seven tiles below, so the column
    // spans eight rows. Pieces sharing a row may raise the count, hence a lower bound.
    EXPECT_GE(frames.size(), 8u);
    // A top frame is allowed in the middle too, since the second rope's top lies inside the
    // column.
    for (size_t i = 1; i + 1 < frames.size(); ++i)
        EXPECT_TRUE(frames[i] == kRopeSegmentFrame || frames[i] == kRopeTopFrame) << "piece " << i;
}

struct BurnCase {
    int32_t level;
    char liquid;
    bool burns;
};

class RopeBurnTest : public RopeTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(RopeBurnTest, ARopeOverALiquidBurnsOnlyInTheTempleAndHell) {
    const BurnCase c = GetParam();
    std::vector<std::string> map = {
        "=====", "=.c.=", "=...=", "=...=", "=...=", "=...=", "=...=", "=...=", "=LLL=", "=====",
    };
    // Seven pieces from 'c' in row 1 end in row 7, directly above this liquid row.
    for (char& ch : map[8])
        if (ch == 'L') ch = c.liquid;
    Load(map, 1, 1);
    game->levelNumber = c.level;
    camera->x = At('c').x, camera->y = At('c').y;
    ASSERT_TRUE(game->CreateRopeSegment(At('c').x, At('c').y, true, 6));
    // Fires are counted as they are made, because none is left to count once the burning is over.
    const int fires = PassCountingMade(400, TYPE_ROPE_FIRE);
    const std::vector<int32_t> frames = Column(At('c').x);
    if (c.burns) {
        ASSERT_EQ(frames.size(), 1u) << "only the burnt top remains";
        EXPECT_EQ(frames[0], 159);
        EXPECT_GE(fires, 1);
        EXPECT_EQ(CountType(TYPE_ROPE_FIRE), 0) << "the fire goes out at the top";
    } else {
        EXPECT_EQ(frames.size(), 7u);
        EXPECT_EQ(fires, 0);
    }
}

// Each liquid appears once with burning and once without, so the outcome has to follow the level
// and not the liquid.
INSTANTIATE_TEST_SUITE_P(Levels, RopeBurnTest,
                         ::testing::Values(BurnCase{14, 'L', true}, BurnCase{18, 'W', true},
                                           BurnCase{3, 'W', false}, BurnCase{12, 'L', false}));

TEST_F(RopeTest, TheSwayWaveRunsOnlyNearTheCamera) {
    Load(kRopeShaft, 1, 1);
    ASSERT_TRUE(game->CreateRopeSegment(At('c').x, At('c').y, true, 0));
    auto* piece = static_cast<EntityItem*>(FirstOfType(TYPE_ROPE));
    ASSERT_NE(piece, nullptr);
    camera->x = piece->x + 30.0f;
    camera->y = piece->y;
    piece->swayCurrent[4] = 0.2f;
    // The later checks compare the sum of both arrays at node 4: it stays equal if the two values
    // merely trade places and changes once the node really moves.
    const float before[2] = {piece->swayCurrent[4], piece->swayPrevious[4]};
    Pass(3);
    EXPECT_EQ(piece->swayCurrent[4] + piece->swayPrevious[4], before[0] + before[1])
        << "far away it keeps its shape";
    camera->x = piece->x + 11.0f;  // the edge counts as near
    Pass(1);
    EXPECT_NE(piece->swayCurrent[4] + piece->swayPrevious[4], before[0] + before[1]);
}

TEST_F(RopeTest, ASwayImpulseSpreadsOverSevenNodes) {
    Load(kRopeShaft, 1, 1);
    EntityItem* strand = Make(TYPE_THROWN_ROPE, At('a'));
    for (uint32_t seed = 1; seed < 40; ++seed) {
        SeedRandom(seed);
        for (float& v : strand->swayCurrent) v = 0.0f;
        const int centre = strand->AddSwayImpulse(0.1f);
        // The centre is random, and 3 to 6 keeps the nodes three away within 0 to 9; asserting it
        // first guards the indexing below.
        ASSERT_GE(centre, 3);
        ASSERT_LE(centre, 6);
        // A thrown rope triples the impulse: the centre gets 0.3.
        EXPECT_NEAR(strand->swayCurrent[centre], 0.3f, 1e-5f);
        EXPECT_NEAR(strand->swayCurrent[centre - 3], 0.06f, 1e-5f);
        EXPECT_NEAR(strand->swayCurrent[centre + 3], 0.06f, 1e-5f);
        // The centre counts 1 and the two outermost nodes 0.2 each, so the four between them must
        // add 2.4 to reach 3.8, or 1.14 in all.
        float total = 0.0f;
        for (float v : strand->swayCurrent) total += v;
        EXPECT_NEAR(total, 0.3f * 3.8f, 1e-4f);
    }
}

}  // namespace
