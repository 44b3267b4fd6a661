// The cell-use table's rows for the tile sets and their decorations, area by
// area (see TileCells.h): the frames the tile factory, the autotiler, the
// decorations a tile puts on itself, the level passes, the room codes, the
// scenes and the items drawn from a tile set give.
#include <deque>
#include <string>
#include <vector>

#include "engine/TextureTable.h"
#include "tools/datagen/CellUses.h"
#include "tools/datagen/TileCells.h"

namespace datagen {

namespace {

using L = TileLook;

// The autotiler's frames by the sides and corners a block has no like
// neighbour on (a corner counts only where both sides beside it are joined).
struct Join {
    // Frame number within a tile set, the same in every set that Joins fills. The rows use 46
    // numbers and leave 0 to 3, 5 to 8, 13 to 15, 21 to 23, 52 to 54 and 61 free. A joined set can
    // put its inner variants, edge growth, marks and spikes there without taking a joined block's
    // frame.
    int8_t frame;
    // Two separate masks, sides first and corners second. A corner that touches an open side is
    // left out of its row, because it does not change the frame: {45, kOpenDown, 0} says nothing
    // about the two lower corners.
    uint8_t open, corners;
};

// One row for each case except the fully joined block, which has no row here and is listed by each
// set as frame 8. With no side open there are 15 corner mixes, with one side open 4 x 4, with two
// adjacent sides 4 x 2, with two opposite sides 2, with three sides 4 and with all four 1, making
// 46. In {42, right and down, UL} only the upper left corner still counts, since the other three
// each touch an open side.
const Join kJoins[] = {
    {17, 0, kOpenDR},
    {16, 0, kOpenDL},
    {19, 0, kOpenDL | kOpenDR},
    {10, 0, kOpenUR},
    {12, 0, kOpenUR | kOpenDR},
    {60, 0, kOpenUR | kOpenDL},
    {43, 0, kOpenUR | kOpenDL | kOpenDR},
    {9, 0, kOpenUL},
    {20, 0, kOpenUL | kOpenDR},
    {11, 0, kOpenUL | kOpenDL},
    {4, 0, kOpenUL | kOpenDL | kOpenDR},
    {18, 0, kOpenUL | kOpenUR},
    {63, 0, kOpenUL | kOpenUR | kOpenDR},
    {62, 0, kOpenUL | kOpenUR | kOpenDL},
    {33, 0, kOpenUL | kOpenUR | kOpenDL | kOpenDR},
    {41, kOpenDown, kOpenUL | kOpenUR},
    {58, kOpenDown, kOpenUL},
    {59, kOpenDown, kOpenUR},
    {45, kOpenDown, 0},
    {25, kOpenUp, kOpenDL | kOpenDR},
    {48, kOpenUp, kOpenDL},
    {49, kOpenUp, kOpenDR},
    {29, kOpenUp, 0},
    {34, kOpenRight, kOpenUL | kOpenDL},
    {56, kOpenRight, kOpenUL},
    {57, kOpenRight, kOpenDL},
    {38, kOpenRight, 0},
    {32, kOpenLeft, kOpenUR | kOpenDR},
    {50, kOpenLeft, kOpenUR},
    {51, kOpenLeft, kOpenDR},
    {36, kOpenLeft, 0},
    {42, kOpenRight | kOpenDown, kOpenUL},
    {46, kOpenRight | kOpenDown, 0},
    {26, kOpenRight | kOpenUp, kOpenDL},
    {30, kOpenRight | kOpenUp, 0},
    {40, kOpenLeft | kOpenDown, kOpenUR},
    {44, kOpenLeft | kOpenDown, 0},
    {24, kOpenLeft | kOpenUp, kOpenDR},
    {28, kOpenLeft | kOpenUp, 0},
    {27, kOpenUp | kOpenDown, 0},
    {35, kOpenLeft | kOpenRight, 0},
    {39, kOpenRight | kOpenUp | kOpenDown, 0},
    {31, kOpenLeft | kOpenUp | kOpenDown, 0},
    {55, kOpenLeft | kOpenRight | kOpenDown, 0},
    {47, kOpenLeft | kOpenRight | kOpenUp, 0},
    {37, kOpenLeft | kOpenRight | kOpenUp | kOpenDown, 0},
};

// Words the masks in a fixed order, sides before corners and top before bottom before left before
// right, so equal masks give equal text. Frame 42's masks, right and down with the upper left
// corner, become "open bottom, right, top-left corner". Two zero masks give "inside".
std::string OpenText(uint8_t open, uint8_t corners) {
    std::string t;
    // The separator goes in front of every part but the first, so no trailing comma has to be cut
    // off. The std::string conversion is needed because two plain C strings cannot be joined with
    // +.
    auto add = [&](const char* s) { t += (t.empty() ? "" : ", ") + std::string(s); };
    if (open & kOpenUp) add("top");
    if (open & kOpenDown) add("bottom");
    if (open & kOpenLeft) add("left");
    if (open & kOpenRight) add("right");
    if (corners & kOpenUL) add("top-left corner");
    if (corners & kOpenUR) add("top-right corner");
    if (corners & kOpenDL) add("bottom-left corner");
    if (corners & kOpenDR) add("bottom-right corner");
    return t.empty() ? "inside" : "open " + t;
}

// Gathers the rows while BuildTable runs. The order of calls is part of the data: within one set
// an earlier row wins over a later one for the same frame, so particular pieces have to be added
// before a helper that covers their frames in bulk. Rows of different sets do not affect each
// other.
class Table {
public:
    // Set and frame together are the key. The masks default to zero, which only means that no open
    // side was recorded: props, signs and ladders have zero masks too, so zero alone does not
    // prove that a tile is a block joined all round.
    void Add(int set, int frame, L look, const std::string& purpose, uint8_t open = 0, uint8_t corners = 0) {
        // A repeated frame is dropped without any message, and its look, text and masks go with
        // it. The scan over all rows so far makes the build quadratic, which is paid once because
        // BuildTable keeps the result.
        for (const TileCell& c : cells)
            if (c.set == set && c.frame == frame) return;  // the first use listed keeps the cell
        // The purposes outlive the table being built: the rows point into them.
        static std::deque<std::string> names;
        // A deque keeps its elements in place when it grows at the end. In a vector, growth could
        // move the strings, and the pointers already stored in rows would dangle, above all for
        // short texts held inside the string object. Being static, it also outlives the Table
        // whose rows point into it.
        names.push_back(purpose);
        // The set needs 16 bits because the border and back wall sheets are numbered 419 and 424.
        // The frame fits in 8 signed bits as long as it stays at or below 127; the highest one
        // used is 63.
        cells.push_back({int16_t(set), int8_t(frame), look, names.back().c_str(), open, corners});
    }

    // A block set the autotiler joins: every frame it picks, less those
    // `except` names (the set's other pieces, listed before).
    void Joins(int set, const char* block, std::initializer_list<int> except = {}) {
        // All 46 cases are offered and Add turns away those whose frame the set already holds.
        // This is how SpikeBases, called first, keeps frames 4 and 12 for ledges, although the
        // rows above give both numbers to blocks with open corners. Called after Joins, SpikeBases
        // would add nothing.
        for (const Join& j : kJoins) {
            bool skip = false;
            for (int f : except) skip |= f == j.frame;
            if (!skip)
                Add(set, j.frame, L::Block, std::string(block) + " block, " + OpenText(j.open, j.corners),
                    j.open, j.corners);
        }
    }

    // The pieces a block puts on its sides (the decoration sheet of its type):
    // `tops` are the frames of its top tufts (5 and 6, or 5 to 7).
    void Edges(int set, const char* area, int tops, const char* growth) {
        // One word for each of the frames 5, 6 and 7, so tops must not exceed 3. With 2, frame 7
        // gets no row and stays free for another use.
        static const char* kTop[3] = {"a", "another", "a third"};
        for (int i = 0; i < tops; ++i)
            Add(set, 5 + i, L::TopGrowth,
                std::string(area) + ": " + kTop[i] + " " + growth + " on a block's top");
        // These four sit at the same frames in every set that has edges, and none of them is a
        // joined block's frame. A set that uses one of them differently must list it before
        // calling Edges: the worm's frame 14 is already a burnt top there, so the dripping
        // underside is not added for it.
        Add(set, 13, L::EdgeBottom, std::string(area) + ": a block's ragged underside");
        Add(set, 14, L::EdgeBottom, std::string(area) + ": a block's ragged underside, dripping");
        Add(set, 15, L::EdgeRight, std::string(area) + ": a block's ragged right side");
        Add(set, 23, L::EdgeLeft, std::string(area) + ": a block's ragged left side");
    }
    // Takes frames 4 and 12, which the autotiler's rows also use, so in a joined set this has to
    // run before Joins. The city of gold and the worm do not call it, and there both frames stay
    // joined blocks.
    void SpikeBases(int set, const char* area) {
        Add(set, 4, L::SpikeBase, std::string(area) + ": the ledge under spikes");
        Add(set, 12, L::SpikeBase, std::string(area) + ": the ledge under spikes, worn");
    }
    // Lists count frames starting at first. The areas begin at 20 or 21 and end at 22, just short
    // of the ragged left side at 23.
    void Marks(int set, const char* area, int first, int count) {
        // The word is picked by the frame number and not by the loop counter, so one frame reads
        // the same in every area. Frame 20 gives 20 % 3 = 2, a fossil; 21 gives 0, a crack; 22
        // gives 1, a stone set in. An area starting at 21 therefore still calls 21 a crack.
        static const char* kMark[3] = {"a crack", "a stone set in", "a fossil"};
        for (int i = 0; i < count; ++i)
            Add(set, first + i, L::SurfaceMark,
                std::string(area) + ": " + kMark[(first + i) % 3] + " on a block's face");
    }
    // Rows of spikes start at frame 52, and count may be at most 3, the number of words below. The
    // worm asks for 2 and so keeps frame 54 for the gum under its teeth.
    void Spikes(int set, const char* area, int count) {
        static const char* kRow[3] = {"a row", "another row", "a third row"};
        for (int i = 0; i < count; ++i)
            Add(set, 52 + i, L::Spikes, std::string(area) + ": spikes, " + kRow[i]);
    }

    // The stones the sprite merge joins the blocks of a set without the
    // autotiler into: 2 x 2 stones in four variants, 2 x 1 and 1 x 2 stones
    // in two, and three single ones. `open` names the sides the stone's seam
    // runs on (the sides the stone ends at).
    void MergedStones(int set, const char* area) {
        // v and h pick one of the four variants, which lie two by two on the sheet. The sheet is
        // eight frames wide, so adding 8 moves one row down and adding 16 moves past a whole 2 x 2
        // stone.
        for (int v = 0; v < 2; ++v)
            for (int h = 0; h < 2; ++h) {
                // Upper left frame of the variant: 32, 34, 48 or 50. For h = 1 and v = 1 it is 32
                // + 2 + 16 = 50, so the stone covers 50, 51, 58 and 59 and is numbered 1 + 1 + 2 =
                // 4 in its text.
                const int tl = 32 + 2 * h + 16 * v;
                const std::string big =
                    std::string(area) + ": a great stone (" + std::to_string(1 + h + 2 * v) + "), ";
                // Each quarter is open on its two outer sides only; the sides facing the other
                // quarters are left out of the mask. No corner bits are given, so they stay zero.
                Add(set, tl, L::Stone, big + "top left", kOpenUp | kOpenLeft);
                Add(set, tl + 1, L::Stone, big + "top right", kOpenUp | kOpenRight);
                Add(set, tl + 8, L::Stone, big + "bottom left", kOpenDown | kOpenLeft);
                Add(set, tl + 9, L::Stone, big + "bottom right", kOpenDown | kOpenRight);
            }
        // The two-cell stones also come in two variants. The long ones lie side by side in one
        // row, at 24 and 25, then 26 and 27. The tall ones span two rows, at 10 over 18 and 11
        // over 19.
        for (int h = 0; h < 2; ++h) {
            const std::string wide = std::string(area) + ": a long stone (" + std::to_string(1 + h) + "), ";
            // A long stone is one cell high, so both halves are open above and below, and each
            // lacks only the side where it meets the other half.
            Add(set, 24 + 2 * h, L::Stone, wide + "left", kOpenUp | kOpenDown | kOpenLeft);
            Add(set, 25 + 2 * h, L::Stone, wide + "right", kOpenUp | kOpenDown | kOpenRight);
            const std::string tall = std::string(area) + ": a tall stone (" + std::to_string(1 + h) + "), ";
            // The same idea turned upright: left and right are open on both halves, and the shared
            // edge between top and bottom is the one left out.
            Add(set, 10 + h, L::Stone, tall + "top", kOpenUp | kOpenLeft | kOpenRight);
            Add(set, 18 + h, L::Stone, tall + "bottom", kOpenDown | kOpenLeft | kOpenRight);
        }
        // A single stone has no partner, so all four sides are open. The three singles share this
        // mask and differ only in frame and text.
        const uint8_t all = kOpenUp | kOpenDown | kOpenLeft | kOpenRight;
        Add(set, 9, L::Stone, std::string(area) + ": a single stone", all);
        Add(set, 16, L::Stone, std::string(area) + ": a single stone, rounded", all);
        Add(set, 17, L::Stone, std::string(area) + ": a single stone, split", all);
    }

    // Rows in the order they were added, with no set and frame pair twice. AddTileCellUses hands
    // them out in this order.
    std::vector<TileCell> cells;
};

// The one source of rows for the three functions at the end of the file, so they cannot disagree
// with each other. The table is built on the first call and not changed afterwards.
const std::vector<TileCell>& BuildTable() {
    // The lambda lets the table be filled step by step and still be const. A local static is
    // initialised once, even when several threads make the first call together, and it keeps its
    // address until the program ends. The spans and pointers handed out below rely on that.
    static const std::vector<TileCell> kCells = [] {
        Table t;

        // The mines (tile set 0), which also lends its ladders, arrow traps,
        // push blocks and doors to the areas without their own.
        t.Add(0, 8, L::Block, "mines block");
        // The stones, the ledges, edges, marks and spikes, and the pieces listed by hand all use
        // different frames in this set. The same holds for the jungle, the ice caves and hell, so
        // no row is lost to the first-use rule in the four sets built of merged stones.
        t.MergedStones(0, "mines");
        // A cell can have only one row, so where a picture serves two purposes both have to be
        // named in one text. A second Add for frame 0 would vanish without a trace.
        t.Add(0, 0, L::PushBlock, "push block (also the results' podium)");
        t.Add(0, 1, L::ArrowTrap, "arrow trap");
        t.Add(0, 2, L::Ladder, "ladder");
        t.Add(0, 3, L::LadderTop, "ladder top, a one-way platform");
        t.Add(0, 55, L::PowderKeg, "powder keg");
        t.Add(0, 60, L::Slab, "stone slab: an idol pedestal's or a shrine's left half");
        t.Add(0, 61, L::Slab, "stone slab: an idol pedestal's or a shrine's right half");
        t.SpikeBases(0, "mines");
        t.Edges(0, "mines", 3, "tuft");
        t.Marks(0, "mines", 20, 3);
        t.Spikes(0, "mines", 3);
        // Pieces behind the terrain of the mines, the ice caves and the
        // mothership, and of the rooms built of stone bricks.
        t.Add(0, 28, L::PropHanging, "mines: roots hanging down a shaft between two walls", kOpenDown);
        t.Add(0, 36, L::PropHanging, "mines: the ends of the roots down a shaft, a cell under them");
        // A tall piece takes two frames in one column of the sheet, here 29 and, eight further on,
        // 37. Each half is marked open at its outer end, so the side missing from the mask is
        // where the halves meet.
        t.Add(0, 29, L::PropTall, "mines: a tall stalagmite, upper part", kOpenUp);
        t.Add(0, 37, L::PropTall, "mines: a tall stalagmite, lower part", kOpenDown);
        t.Add(0, 30, L::PropStanding, "mines: a mushroom cluster on a ledge");
        t.Add(0, 31, L::PropStanding, "mines: rocks and bones on the floor");
        t.Add(0, 38, L::PropHanging, "mines: a cobweb in a corner");
        t.Add(0, 39, L::PropSpan, "an arch's opening between two temple blocks");
        t.Add(0, 44, L::PropSpan, "a stone pillar, one course of it");
        t.Add(0, 45, L::PropSpan, "a stone pillar between bricks above and below");
        t.Add(0, 46, L::PropSpan, "a wooden beam between bricks left and right");
        t.Add(0, 47, L::PropSpan, "dark stone behind a walled cell, and an arch under a lintel");

        // The jungle (1): its blocks, hanging ladders, tiki traps and graves.
        t.Add(1, 8, L::Block, "jungle block");
        t.MergedStones(1, "jungle");
        t.Add(1, 1, L::LadderBottom, "jungle: hanging ladder's lowest piece");
        t.Add(1, 2, L::Ladder, "jungle: hanging ladder");
        t.Add(1, 31, L::Ladder, "jungle: hanging ladder wound with vines");
        t.Add(1, 3, L::LadderTop, "jungle: hanging ladder's top piece");
        // The post at 63 lies right under the head at 55 on the sheet. The city of gold keeps the
        // same arrangement with 53 over 61.
        t.Add(1, 55, L::TikiHead, "tiki trap: the carved head that thrusts a spike");
        t.Add(1, 63, L::TikiBase, "tiki trap: the post under the head");
        t.Add(1, 62, L::TikiCap, "tiki trap: cap on a post whose head is gone");
        t.Add(1, 45, L::Grave, "grave");
        t.Add(1, 44, L::Grave, "grave of the restless dead, its earth dug over");
        t.SpikeBases(1, "jungle");
        t.Edges(1, "jungle", 3, "tuft of moss");
        t.Marks(1, "jungle", 21, 2);
        t.Spikes(1, "jungle", 3);
        t.Add(1, 47, L::Block, "jungle: a carved stone block (also the head of the ending's rising column)");
        t.Add(1, 46, L::Grave, "grave of the restless dead, toppled");
        // Serves two places with one picture, under a tree and down a shaft, and so does the row
        // for the ends at frame 36.
        t.Add(1, 28, L::PropHanging, "tree roots under a trunk's foot, and jungle roots down a shaft",
              kOpenDown);
        t.Add(1, 36, L::PropHanging, "the ends of the roots a cell under a tree's roots or down a shaft");
        t.Add(1, 29, L::PropTall, "jungle: a tall fern, upper part", kOpenUp);
        t.Add(1, 37, L::PropTall, "jungle: a tall fern, lower part", kOpenDown);
        t.Add(1, 30, L::PropStanding, "jungle: a flowering bush on a ledge");
        t.Add(1, 38, L::PropHanging, "jungle: a cobweb in a corner");
        t.Add(1, 60, L::PropHanging, "jungle: vines hanging over a room's edge");

        // The ice caves (2): icy rock, frost caps on its tops and frost marks.
        t.Add(2, 8, L::Block, "ice caves block");
        t.MergedStones(2, "ice caves");
        t.Add(2, 29, L::TopCap, "ice caves: a frost cap on a block's top");
        t.Add(2, 30, L::TopCap, "ice caves: a thicker frost cap on a block's top");
        t.Add(2, 31, L::TopCap, "ice caves: a frost cap with icicles on a block's top");
        t.Add(2, 47, L::FallingBlock, "ice caves: a falling block");
        t.Add(2, 60, L::Piece, "tree trunk's foot: roots to the left");
        t.Add(2, 61, L::Piece, "tree trunk's foot: roots to the right");
        t.SpikeBases(2, "ice caves");
        // Two tufts only. The frost caps on block tops are separate rows with a look of their own,
        // TopCap instead of TopGrowth.
        t.Edges(2, "ice caves", 2, "frost tuft");
        t.Marks(2, "ice caves", 21, 2);
        // The haunted castle's hall in the room between levels hangs pieces
        // of this set under its ceiling, a left and a right one side by side.
        t.Add(2, 45, L::PropHanging, "castle hall: a torn banner under the ceiling (left piece)");
        t.Add(2, 46, L::PropHanging, "castle hall: a pennant under the ceiling (right piece)");
        t.Add(2, 62, L::PropHanging, "castle hall: cobwebs from the ceiling's left corner (left piece)");
        t.Add(2, 63, L::PropHanging, "castle hall: cobwebs from the ceiling's right corner (right piece)");
        t.Add(2, 37, L::SurfaceMark, "ice caves: frost on a block's face");
        t.Add(2, 38, L::SurfaceMark, "ice caves: a frost flower on a block's face");
        t.Add(2, 39, L::SurfaceMark, "ice caves: rime on a block's face");
        t.Spikes(2, "ice caves", 3);

        // The temple (3): dressed stone joined by the autotiler, with two
        // carved variants of its inner block. The spikes' ledge of the temple
        // levels is its frame 60, which the autotiler also names for a block
        // open at two corners; the ledge is what the spikes stand on.
        t.Add(3, 8, L::Block, "temple block");
        // Frames 0 and 1 are not among the autotiler's frames, so Joins would never list these
        // variants. They carry no open sides, like the plain inner block at 8.
        t.Add(3, 0, L::Block, "temple block, carved with a face");
        t.Add(3, 1, L::Block, "temple block, carved with a glyph");
        // Must come before Joins, whose row for frame 60 is a block open at the upper right and
        // lower left corners. In the other order the temple would show a block here and this ledge
        // would be dropped.
        t.Add(3, 60, L::SpikeBase, "temple: the ledge under spikes");
        t.SpikeBases(3, "temple");
        // Adds 43 of the 46 joined frames: 4, 12 and 60 are already taken by ledges. Moving this
        // call up would change what those three cells are said to be.
        t.Joins(3, "temple");
        t.Edges(3, "temple", 2, "tuft");
        t.Marks(3, "temple", 21, 2);
        t.Spikes(3, "temple", 3);
        // Frame 1 is also level 16's closed exit; the temple's blocks show it
        // far more often.
        t.Add(3, 3, L::Exit, "level 16: the trapdoor of the floor exit, shut");
        t.Add(3, 61, L::Exit, "temple: a hidden door, shut");

        // The city of gold (4).
        t.Add(4, 8, L::Block, "city of gold block");
        t.Add(4, 0, L::PushBlock, "city of gold: push block");
        t.Add(4, 1, L::ArrowTrap, "city of gold: arrow trap");
        t.Add(4, 53, L::TikiHead, "city of gold: tiki trap's head");
        t.Add(4, 61, L::TikiBase, "city of gold: tiki trap's post");
        t.Add(4, 54, L::TikiCap, "city of gold: cap on a tiki post whose head is gone");
        // No ledges are listed for this set beforehand, so all 46 joined frames are added, 4 and
        // 12 included. The tiki pieces at 53, 54 and 61 lie outside the joined numbers.
        t.Joins(4, "city of gold");
        t.Edges(4, "city of gold", 2, "gold ornament");
        t.Marks(4, "city of gold", 21, 2);

        // Hell (5).
        t.Add(5, 8, L::Block, "hell block");
        t.MergedStones(5, "hell");
        t.Add(5, 1, L::LadderBottom, "hell: hanging ladder's lowest piece");
        t.Add(5, 2, L::Ladder, "hell: hanging ladder");
        t.Add(5, 3, L::LadderTop, "hell: hanging ladder's top piece");
        t.Add(5, 47, L::FallingBlock, "hell: a falling block");
        t.Add(5, 62, L::Slab, "hell: stone slab, a shrine's left half");
        t.Add(5, 63, L::Slab, "hell: stone slab, a shrine's right half");
        t.SpikeBases(5, "hell");
        t.Edges(5, "hell", 2, "cinder heap");
        t.Marks(5, "hell", 21, 2);
        t.Spikes(5, "hell", 3);
        t.Add(5, 60, L::Flesh, "hell: a block of living flesh");
        t.Add(5, 61, L::Flesh, "hell: the veins over a block of living flesh");
        t.Add(5, 28, L::PropHanging, "hell: chains hanging between two walls");
        t.Add(5, 29, L::PropTall, "hell: a bone pillar, upper part", kOpenUp);
        t.Add(5, 37, L::PropTall, "hell: a bone pillar, lower part", kOpenDown);
        // An alternative foot for the pillar whose upper part is frame 29. It carries the same
        // open side as the plain foot at 37, so the masks do not tell the two apart; only the
        // frame and the text do.
        t.Add(5, 36, L::PropTall, "hell: a bone pillar, lower part with a skull at its foot", kOpenDown);
        t.Add(5, 30, L::PropStanding, "hell: a skull pile at a column's top");
        t.Add(5, 31, L::PropTall, "hell castle: a banner's top", kOpenUp);
        t.Add(5, 39, L::PropTall, "hell castle: a banner's foot", kOpenDown);
        t.Add(5, 38, L::PropSpan, "hell: a column of dark stone, one course of it");
        t.Add(5, 44, L::PropSpan, "hell: a column of dark stone behind a brick");
        t.Add(5, 45, L::PropSpan, "hell: a column between castle bricks");
        t.Add(5, 46, L::PropStanding, "hell: a column's foot");

        // The worm's insides (10): flesh joined by the autotiler, bone teeth
        // for spikes, sinew ladders and the acid's burns on the flesh.
        t.Add(10, 8, L::Block, "worm flesh block");
        t.Add(10, 1, L::LadderBottom, "worm: sinew ladder's lowest piece");
        t.Add(10, 2, L::Ladder, "worm: sinew ladder");
        t.Add(10, 3, L::LadderTop, "worm: sinew ladder's top piece");
        t.Add(10, 54, L::SpikeBase, "worm: the gum under bone teeth");
        // Frames 14, 21 and 22 mean something else in the worm than in most areas. Frame 14 has to
        // be listed before the Edges call below, which would otherwise make it a dripping
        // underside, and Marks is not called for this set because its frames 21 and 22 are burns.
        t.Add(10, 14, L::TopCap, "worm: flesh burnt by acid above it");
        t.Add(10, 21, L::EdgeBottom, "worm: flesh burnt by acid below it");
        t.Add(10, 22, L::EdgeRight, "worm: flesh burnt by acid beside it");
        t.Spikes(10, "worm", 2);
        t.Joins(10, "worm flesh");
        t.Edges(10, "worm", 3, "knot of sinew");
        t.Add(10, 61, L::Flesh, "worm: the veins over a block of living flesh");

        // Hell's castle bricks (11), hell's push blocks and door, and the
        // city of gold's ladders.
        t.Add(11, 0, L::PushBlock, "hell: push block");
        t.Add(11, 1, L::Exit, "hell: the last level's closed exit door");
        t.Add(11, 2, L::Ladder, "city of gold: golden ladder");
        t.Add(11, 3, L::LadderTop, "city of gold: golden ladder top, a one-way platform");
        // The castle has a single row of spikes at its own frame, so Spikes, which starts at 52,
        // is not used for this set.
        t.Add(11, 61, L::Spikes, "hell castle: spikes");
        t.SpikeBases(11, "hell castle");
        t.Add(11, 8, L::Block, "hell castle brick");
        t.Joins(11, "hell castle brick");
        t.Edges(11, "hell castle", 2, "cinder heap");
        t.Marks(11, "hell castle", 21, 2);

        // The hive (12).
        t.Add(12, 8, L::Block, "hive block");
        t.SpikeBases(12, "hive");
        t.Joins(12, "hive");
        t.Edges(12, "hive", 2, "honey drop");
        t.Marks(12, "hive", 21, 2);

        // The mothership (15): panels, three inner variants and the pad.
        t.Add(15, 8, L::Block, "mothership panel");
        // The variants at 0 to 2 and the pad at 3 lie outside the autotiler's frames, so each
        // needs its own row. The pad has a separate look because it is not just another inner
        // panel.
        t.Add(15, 0, L::Block, "mothership panel with a hatch");
        t.Add(15, 1, L::Block, "mothership panel with vents");
        t.Add(15, 2, L::Block, "mothership panel with lights");
        t.Add(15, 3, L::BlockPad, "mothership: the pad under a room's special object");
        t.SpikeBases(15, "mothership");
        t.Joins(15, "mothership panel");
        t.Edges(15, "mothership", 3, "rivet plate");

        // The stone bricks of the mines' walls, shop floors and passages (16).
        t.Add(16, 8, L::Block, "stone brick");
        // Two further pictures for the case the autotiler's rows give to frame 55. Their frames
        // are not in those rows, so the sides are written out by hand both in the text and in the
        // mask, and the two have to be kept in step.
        t.Add(16, 53, L::Block, "stone brick, open left, right, bottom (chipped)",
              kOpenLeft | kOpenRight | kOpenDown);
        t.Add(16, 54, L::Block, "stone brick, open left, right, bottom (cracked)",
              kOpenLeft | kOpenRight | kOpenDown);
        t.Add(16, 61, L::SpikeBase, "mines: the ledge under spikes on the first levels");
        t.SpikeBases(16, "stone brick");
        t.Joins(16, "stone brick");
        t.Edges(16, "stone brick", 3, "tuft");
        t.Marks(16, "stone brick", 21, 2);
        // The sheet of particular pieces (9).
        static const char* kCrack[8] = {"whole", "a first crack",   "cracking",  "cracked across",
                                        "split", "splitting apart", "crumbling", "about to give way"};
        // The frames follow the progress of the damage, from 0 for whole to 7 for about to give
        // way, so the order of the words is the order of the pictures.
        for (int f = 0; f < 8; ++f) t.Add(9, f, L::Piece, std::string("cracking ice platform: ") + kCrack[f]);
        t.Add(9, 8, L::Piece, "the stone slab left under a door whose block was destroyed");
        t.Add(9, 9, L::Piece, "iron anchor block of a spiked ball's chain, and the alien queen's pedestal");
        t.Add(9, 10, L::Piece, "stone cap closing a slab's open left side");
        t.Add(9, 11, L::Piece, "stone cap closing a slab's open right side");
        t.Add(9, 12, L::Piece, "stone cap closing an altar's open left side");
        t.Add(9, 13, L::Piece, "stone cap closing an altar's open right side");
        t.Add(9, 14, L::Piece, "altar, left half");
        t.Add(9, 15, L::Piece, "altar, right half");
        static const char* kShop[8] = {"general store", "bomb shop",       "clothing shop", "rare items shop",
                                       "weapon shop",   "kissing parlour", "hired hands",   "prize wheel"};
        // The eight signs fill frames 16 to 23: k = 0 is the general store at 16 and k = 7 the
        // prize wheel at 23. Reordering the names would put them on the wrong signs.
        for (int k = 0; k < 8; ++k) t.Add(9, 16 + k, L::Piece, std::string("shop sign: ") + kShop[k]);
        t.Add(9, 24, L::Piece, "tree trunk's top");
        t.Add(9, 25, L::Piece, "tree bough");
        t.Add(9, 26, L::Piece, "leaves sprouting from a trunk");
        t.Add(9, 27, L::Piece, "crown of leaves on a bare trunk's top");
        t.Add(9, 28, L::Piece, "a few plain leaves on a trunk");
        t.Add(9, 30, L::Piece, "ice block");
        t.Add(9, 31, L::Piece, "the ending's rising column: a piece of its shaft");
        t.Add(9, 63, L::Piece, "the ending's rising column: the shaft's first piece under its head");
        t.Add(9, 32, L::Piece, "tree trunk where two boughs leave it");
        t.Add(9, 34, L::Piece, "leaves along a bough");
        t.Add(9, 35, L::Piece, "leaves at the end of a top bough");
        t.Add(9, 36, L::Piece, "crown of leaves on a tree's top");
        t.Add(9, 37, L::Piece, "mothership shuttle platform, resting");
        t.Add(9, 38, L::Piece, "mothership shuttle platform, going up");
        t.Add(9, 39, L::Piece, "mothership shuttle platform, going down");
        t.Add(9, 40, L::Piece, "tree trunk where a bough leaves it");
        t.Add(9, 42, L::Piece, "leaves along a bough, thicker");
        t.Add(9, 43, L::Piece, "machine column behind the terrain: its foot");
        t.Add(9, 44, L::Piece, "machine column behind the terrain: its middle");
        t.Add(9, 45, L::Piece, "machine column behind the terrain: its upper part");
        t.Add(9, 46, L::Piece, "machine column behind the terrain: its top");
        t.Add(9, 47, L::Piece, "mothership wall panel behind the terrain");
        t.Add(9, 48, L::Piece, "tree trunk");
        t.Add(9, 50, L::Piece, "leaves along a bough, hanging");
        t.Add(9, 56, L::Piece, "tree trunk's foot");
        t.Add(9, 58, L::Piece, "leaves along a bough, drooping");
        // Each blood picture belongs to one row of spikes in another set. The worm's rows 52 and
        // 53 have 54 and 55 here, the sets with three rows have 59 to 61, and the castle's single
        // row has 62. A new spike row would need its own picture listed here.
        t.Add(9, 54, L::Piece, "worm: blood on bone teeth (over the first row)");
        t.Add(9, 55, L::Piece, "worm: blood on bone teeth (over the second row)");
        t.Add(9, 59, L::Piece, "bloody spikes (over the first row)");
        t.Add(9, 60, L::Piece, "bloody spikes (over the second row)");
        t.Add(9, 61, L::Piece, "bloody spikes (over the third row)");
        t.Add(9, 62, L::Piece, "bloody spikes of the hell castle");

        // The trim sheet (13): pieces laid on and beside tiles, the temple's
        // pieces behind the terrain, and the camp's trophies.
        t.Add(13, 0, L::PropTall, "temple: a standing statue, upper part", kOpenUp);
        t.Add(13, 8, L::PropTall, "temple: a standing statue, lower part", kOpenDown);
        t.Add(13, 1, L::PropTall, "temple: a tall brazier, upper part", kOpenUp);
        t.Add(13, 9, L::PropTall, "temple: a tall brazier, lower part", kOpenDown);
        t.Add(13, 16, L::PropHanging, "temple: a lamp hanging between two walls");
        t.Add(13, 17, L::PropStanding, "temple: an urn on the floor");
        t.Add(13, 18, L::PropStanding, "temple: a heap of skulls on the floor");
        t.Add(13, 19, L::PropStanding, "temple: a small idol on the floor");
        t.Add(13, 32, L::PropTall, "city of gold: a golden statue, upper part", kOpenUp);
        t.Add(13, 40, L::PropTall, "city of gold: a golden statue, lower part", kOpenDown);
        t.Add(13, 48, L::PropHanging, "city of gold: a golden lamp hanging between two walls");
        t.Add(13, 49, L::PropStanding, "city of gold: a golden urn on the floor");
        t.Add(13, 50, L::PropStanding, "city of gold: a heap of treasure on the floor");
        t.Add(13, 51, L::PropStanding, "city of gold: a golden idol on the floor");
        t.Add(13, 2, L::Piece, "camp: tally of runs, first marks");
        t.Add(13, 3, L::Piece, "camp: tally of runs, more marks");
        t.Add(13, 4, L::Piece, "camp: tally of runs, many marks");
        t.Add(13, 5, L::Piece, "temple: an urn on a block's top");
        t.Add(13, 6, L::Piece, "temple: a small idol on a block's top");
        t.Add(13, 7, L::Piece, "temple: a bowl of fire on a block's top");
        t.Add(13, 28, L::Piece, "city of gold: a golden idol on a block's top");
        t.Add(13, 10, L::Piece, "temple: grass on the floor");
        t.Add(13, 11, L::Piece, "temple: flowers on the floor");
        t.Add(13, 12, L::Piece, "temple: a toadstool on the floor");
        t.Add(13, 13, L::Piece, "temple: rubble on a block's top");
        t.Add(13, 14, L::Piece, "temple: more rubble on a block's top");
        t.Add(13, 15, L::Piece, "tutorial: the reward cup");
        t.Add(13, 25, L::Piece, "camp trophy: a cup");
        t.Add(13, 26, L::Piece, "camp trophy: a star idol");
        t.Add(13, 27, L::Piece, "camp trophy: a stopwatch");
        t.Add(13, 29, L::Piece, "restless dead: withered grass on a jungle block's top");
        t.Add(13, 30, L::Piece, "restless dead: dead stalks on a jungle block's top");
        t.Add(13, 31, L::Piece, "restless dead: a skull in the weeds on a jungle block's top");
        t.Add(13, 35, L::Piece, "hell: cap closing a slab's open left side");
        t.Add(13, 36, L::Piece, "hell: cap closing a slab's open right side");
        t.Add(13, 37, L::Piece, "jungle: grass grown back on a block's top");
        t.Add(13, 38, L::Piece, "jungle: flowers grown back on a block's top");
        t.Add(13, 39, L::Piece, "jungle: a toadstool grown on a block's top");
        t.Add(13, 43, L::Piece, "ice weather: a snowman on a block");
        t.Add(13, 44, L::Piece, "ice weather: a heap of snow on a block");
        t.Add(13, 45, L::Piece, "ice caves: frost grown back on a block's top");
        t.Add(13, 46, L::Piece, "ice caves: frost grown back on a block's top, thicker");
        t.Add(13, 47, L::Piece, "ice caves: frost grown back on a block's top, with crystals");
        t.Add(13, 53, L::Piece, "haunted castle: a crack in a block");
        t.Add(13, 54, L::Piece, "haunted castle: a cobweb on a block");
        t.Add(13, 55, L::Piece, "haunted castle: a skull set in a block");
        t.Add(13, 56, L::Piece, "a stalactite hanging from a ceiling");
        t.Add(13, 57, L::Piece, "a stalagmite standing on a floor");
        t.Add(13, 58, L::Piece, "roots hanging from a ceiling");
        t.Add(13, 60, L::Piece, "a lily pad on the water");
        t.Add(13, 61, L::Piece, "icicles hanging from a ceiling");
        t.Add(13, 62, L::Piece, "icicles hanging from a ceiling, longer");

        // The shop's sheet (14): its walls, posts, shelves and wares, the
        // shrine's back, the workshop, the wanted poster and the signs of the
        // room between levels.
        const char* kShopCells[][2] = {
            {"0", "shop wall's foot: planks over a skirting board"},
            {"1", "shop wall: planks"},
            {"2", "shop wall: the shelf row"},
            {"3", "shop wall's top under the roof beam"},
            {"4", "kissing parlour wall's foot: curtain over a skirting board"},
            {"5", "kissing parlour wall: curtain"},
            {"6", "kissing parlour wall: curtain with a gold cord"},
            {"7", "a web in a shop floor's low corner"},
            {"8", "shop wall at the room's left edge: a post"},
            {"9", "shop wall at the room's right edge: a post"},
            {"10", "the pole under a shop sign, on its left"},
            {"11", "the pole under a shop sign, on its right"},
            {"12", "kissing parlour wall at the right edge, foot"},
            {"13", "kissing parlour wall at the right edge"},
            {"14", "kissing parlour wall at the right edge, cord"},
            {"15", "kissing parlour wall at the right edge, top"},
            {"16", "hanging vines over a doorway"},
            {"17", "jungle shrine's back: left"},
            {"18", "jungle shrine's back: right"},
            {"19", "jungle shrine's back: middle"},
            {"20", "kissing parlour wall at the left edge, foot"},
            {"21", "kissing parlour wall at the left edge"},
            {"22", "kissing parlour wall at the left edge, cord"},
            {"23", "workshop bench"},
            {"24", "wanted poster: top left"},
            {"25", "wanted poster: top right"},
            {"26", "hanging herbs"},
            {"27", "hanging lantern"},
            {"28", "hanging garlic"},
            {"29", "a rare ware on the shelf: a small idol"},
            {"30", "a rare ware on the shelf: a crystal skull"},
            {"31", "a rare ware on the shelf: a jewelled goblet"},
            {"32", "wanted poster: bottom left"},
            {"33", "wanted poster: bottom right"},
            {"34", "a ware on the shelf: a jar"},
            {"35", "a ware on the shelf: a bottle"},
            {"36", "a ware on the shelf: books"},
            {"37", "a ware on the shelf: a skull"},
            {"38", "a ware on the shelf: a heap of skulls"},
            {"39", "a web under the shelf"},
            {"40", "camp: scaffold, left"},
            {"41", "camp: scaffold"},
            {"42", "camp: scaffold, right"},
            {"43", "camp: scaffold's ladder"},
        };
        // Each entry is an array of two C strings, which the binding splits into number and text.
        // The number has to be plain decimal text, since std::stoi throws when it finds no digits.
        // The entries cover 0 to 43 without a gap, and the signs take over from there.
        for (const auto& [frame, purpose] : kShopCells) t.Add(14, std::stoi(frame), L::Piece, purpose);
        // n starts at 1 because it is also the level shown in the text. Level 1 lands on 44, right
        // after the scaffold's ladder at 43, and level 20 on 63.
        for (int n = 1; n <= 20; ++n)
            t.Add(14, 43 + n, L::Piece, "room between levels: the sign of level " + std::to_string(n));

        // The border's sheet (419): the walls around a level and an arena,
        // the faces and trims laid over their inner sides, the studs.
        // The border's stones are joined in 2 x 2 groups of random variants;
        // the variants of one place are one use.
        for (int f : {0, 1, 6, 7, 8, 9, 14, 15, 27, 28, 35, 36, 48, 49, 56, 57})
            t.Add(419, f, L::Piece, "border wall stone");
        // All frames in the list get the same text on purpose, each in a row of its own, so a
        // lookup by frame finds every variant.
        for (int f : {19, 20, 32, 33, 34, 37, 40, 41, 42, 43, 44, 50, 51, 58, 59})
            t.Add(419, f, L::Piece, "border wall stone at the field's rim");
        // From here on the level's border and those of the arenas have separate rows for the same
        // place, because each has its own picture. The lip at frame 13 is the exception and covers
        // two places in one text.
        t.Add(419, 2, L::Piece, "border's face along a level's side");
        t.Add(419, 10, L::Piece, "border's face along an arena's side");
        t.Add(419, 54, L::Piece, "hell arena border's face along a side");
        t.Add(419, 60, L::Piece, "mothership arena border's face along a side");
        t.Add(419, 3, L::Piece, "border's trim under the top row");
        t.Add(419, 11, L::Piece, "border's trim under an arena's top row");
        t.Add(419, 55, L::Piece, "hell arena border's trim under the top row");
        t.Add(419, 61, L::Piece, "mothership arena border's trim under the top row");
        t.Add(419, 4, L::Piece, "border's trim over the bottom row");
        t.Add(419, 12, L::Piece, "border's trim over an arena's bottom row");
        t.Add(419, 5, L::Piece, "border's trim over the bottom row under spikes");
        t.Add(419, 63, L::Piece, "hell arena border's trim over the bottom row");
        t.Add(419, 62, L::Piece, "mothership arena border's trim over the bottom row");
        t.Add(419, 13, L::Piece,
              "border's lip along its top and bottom rows, and under the worm arena's spikes");
        t.Add(419, 52, L::Piece, "studs on a border wall");
        t.Add(419, 53, L::Piece, "plates on a border wall");

        // The back walls (424): a band of joined pieces per area.
        struct Band {
            int base;
            const char* area;
        };
        // base is the band's upper left frame. The offsets reach 0 to 3, 8 to 11 and 16 to 19, a
        // patch four wide and three high, so bases 0 and 4 sit side by side, 24 and 28 sit below
        // them, and no two bands share a frame.
        for (const Band& b : {Band{0, "stone"}, Band{4, "jungle"}, Band{24, "ice caves"}, Band{28, "hell"}}) {
            const std::pair<int, const char*> kJoined[] = {{0, "joined below"},
                                                           {1, "joined above"},
                                                           {2, "joined right"},
                                                           {3, "joined left"},
                                                           {8, "joined right and below"},
                                                           {9, "joined left and below"},
                                                           {16, "joined right and above"},
                                                           {17, "joined left and above"},
                                                           {10, "joined round, first"},
                                                           {11, "joined round, second"},
                                                           {18, "joined round, third"},
                                                           {19, "joined round, fourth"}};
            // The ice caves' piece joined right and above is 24 + 16 = 40. The order of the pairs
            // only sets the order of the rows; the offset alone decides which picture gets which
            // text.
            for (const auto& [d, what] : kJoined)
                t.Add(424, b.base + d, L::Piece, std::string(b.area) + " back wall, " + what);
        }
        // The worm's pieces have full frame numbers because they are laid out differently: the
        // straight joins 52 to 55 sit beside the other pieces and not above them. As a band with
        // base 48 they would run up to 67, past 63, the last frame of an eight by eight sheet.
        const std::pair<int, const char*> kWorm[] = {
            {52, "joined below"},           {53, "joined above"},
            {54, "joined right"},           {55, "joined left"},
            {48, "joined right and below"}, {49, "joined left and below"},
            {56, "joined right and above"}, {57, "joined left and above"},
            {50, "joined round, first"},    {51, "joined round, second"},
            {58, "joined round, third"},    {59, "joined round, fourth"}};
        // Same texts as the bands but with no base to add. These rows take 48 to 59, directly
        // after the last band's highest frame, 28 + 19 = 47.
        for (const auto& [f, what] : kWorm)
            t.Add(424, f, L::Piece, std::string("worm's insides back wall, ") + what);
        t.Add(424, 61, L::Piece, "mothership back wall");
        t.Add(424, 62, L::Piece, "back wall behind a stone brick");
        // Returns a copy of the vector, since a member of a local object is not moved from
        // implicitly. The copied rows keep valid text pointers because the strings belong to the
        // static deque in Add and not to the Table that ends here.
        return t.cells;
    }();
    return kCells;
}

}  // namespace

// The span looks straight into the static table, so it costs no copy and stays valid while the
// program runs. The rows keep the order in which BuildTable added them.
std::span<const TileCell> TileCells() {
    return BuildTable();
}

// Returns a pointer into the static table, which the caller must not free, or null when the pair
// has no row. Callers have to test for null, since many frame numbers are unlisted: the jungle,
// for one, has no row for frame 0.
const TileCell* FindTileCell(int set, int frame) {
    // A plain scan is enough to give one definite answer, because Add lets each set and frame pair
    // in only once. Going by reference matters: the address of a copied loop variable would be
    // dead on return.
    for (const TileCell& c : BuildTable())
        if (c.set == set && c.frame == frame) return &c;
    return nullptr;
}

// Appends to whatever the list already holds and does not clear it, so calling it twice for one
// list would enter every tile row twice. TileAtlasCell turns the set and frame into the cell given
// for the sheet, whose cells are entered as 64 by 64. The look and the open sides are not passed
// on; they are reached through TileCells and FindTileCell.
void AddTileCellUses(std::vector<CellUse>& uses) {
    for (const TileCell& c : BuildTable())
        uses.push_back({kTileSheetFile, 64, 64, TileAtlasCell(c.set, c.frame), c.purpose});
}

}  // namespace datagen
