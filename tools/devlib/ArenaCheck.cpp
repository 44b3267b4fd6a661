/*
 * Judges arena layouts given as 240-code texts and reports what is wrong with them as readable
 * lines. CheckCatalogue builds the text of each layout, runs CheckLayout on it, then compares the
 * layouts in pairs with Likeness. CheckLayout looks at the codes and the starts first and then
 * asks BombsToJoin about a series of builds. For one build, LayField turns the codes into a Field
 * of cell kinds and Reach searches that field from each start. Nothing is kept between calls and
 * the random draws use fixed seeds, so a layout gets the same answer on each run.
 */
#include "tools/devlib/ArenaCheck.h"

#include <array>
#include <cstring>
#include <deque>

#include "level/ArenaLayouts.h"

namespace arena_check {

namespace {

// What a cell is to a player on foot, once the build has decided its random
// codes.
enum class Cell : uint8_t { Open, Solid, Deadly, Water, Climb, ClimbTop, Spring };

// Stands for unreachable; it has to stay larger than kMaxBombs for the comparisons in Reach and
// BombsToJoin to work.
constexpr int kNoWay = 1 << 20;
// Reach drops paths that cost more than this, so a start that needs nine bombs counts as
// unreachable.
constexpr int kMaxBombs = 8;
constexpr int kRopeCells = 6;
constexpr int kApexSteps = 2;

// A new code needs a place here and, unless it leaves an open cell, a case in LayField, whose
// default lays Cell::Open.
constexpr const char* kCodes = "0B1234qHXgxCsSij_#<>fZzmMJkQwvorREtITelLGKpPOhabcd";
// These fail the check as well, but with "chunk marker" in the message instead of "unknown code".
constexpr const char* kChunkMarkers = "56V";
// Codes that come down on whatever stands under them.
constexpr const char* kCrushers = "HXfO";

// The ten layouts the arena set was first drawn from; the repeat rule is
// about the others.
constexpr int kFirstLayouts[] = {0, 1, 11, 12, 16, 26, 39, 46, 52, 69};

// The numbers are positions in kArenaSources, so reordering that table means changing
// kFirstLayouts too.
bool IsFirstLayout(int index) {
    for (int i : kFirstLayouts)
        if (i == index) return true;
    return false;
}

// Decides whether LayField lays liquid as Deadly, which can be neither entered nor blasted, or as
// Water, which a player can swim in.
bool LiquidKills(int32_t theme) {
    switch (theme) {
        case THEME_TEMPLE:
        case THEME_DARK_TEMPLE:
        case THEME_COG:
        case THEME_HELL:
        case THEME_WORM:
            return true;
        default:
            return false;
    }
}

// One build of a layout, stored row by row from the top. Reach only reads it; a bomb changes the
// path's cost and not the cells.
struct Field {
    std::array<Cell, kArenaCells> cells{};

    Cell At(int c, int r) const {
        // Outside counts as solid, so searches need no bounds tests of their own and the bottom
        // row has something to stand on.
        if (c < 0 || c >= kArenaColumns || r < 0 || r >= kArenaRows) return Cell::Solid;
        return cells[r * kArenaColumns + c];
    }
    void Set(int c, int r, Cell cell) {
        if (c >= 0 && c < kArenaColumns && r >= 0 && r < kArenaRows) cells[r * kArenaColumns + c] = cell;
    }
    bool Enterable(int c, int r) const {
        const Cell k = At(c, r);
        return k != Cell::Solid && k != Cell::Deadly;
    }
    // Looks at the cell below: a ladder top carries a player from above, while a plain Climb cell
    // does not.
    bool Supports(int c, int r) const {
        const Cell k = At(c, r + 1);
        return k == Cell::Solid || k == Cell::ClimbTop;
    }
    // True where a player can come to rest: on support, or hanging in a ladder or in water without
    // any.
    bool Holds(int c, int r) const {
        const Cell k = At(c, r);
        return Enterable(c, r) &&
               (Supports(c, r) || k == Cell::Climb || k == Cell::ClimbTop || k == Cell::Water);
    }
};

// A small generator of its own, so a check never touches the game's.
uint32_t NextDraw(uint32_t& state) {
    // Multiplier and increment are odd, so the lowest bit of the state just alternates; returning
    // the upper 16 bits keeps the small remainders taken in LayField from following that pattern.
    state = state * 1664525u + 1013904223u;
    return state >> 16;
}

Field LayField(const std::string& layout, int32_t theme, uint32_t randomCells) {
    Field field;
    uint32_t draws = randomCells;
    // Choice 0 is the emptiest result and the last one the most solid. For 't', build 0 gives an
    // open cell, while build 1 gives choice 2, a solid cell with another one above it.
    auto pick = [&](int choices) -> int {
        if (randomCells == 0) return 0;
        if (randomCells == 1) return choices - 1;
        return static_cast<int>(NextDraw(draws) % static_cast<uint32_t>(choices));
    };
    const Cell liquid = LiquidKills(theme) ? Cell::Deadly : Cell::Water;
    // Codes that reach into a neighbouring cell are laid after the rest.
    std::vector<std::pair<int, int>> above, right;
    for (int r = 0; r < kArenaRows; ++r) {
        for (int c = 0; c < kArenaColumns; ++c) {
            const char code = layout[r * kArenaColumns + c];
            Cell cell = Cell::Open;
            switch (code) {
                case 'B':
                case '1':
                case 'q':
                case 'r':
                case 'R':
                case 'h':
                case 'E':
                case 'i':
                case '#':
                case 'f':
                case 'K':
                case 'z':
                case 'H':
                case 'X':
                case 'Z':
                case '_':
                case 'M':
                    cell = Cell::Solid;
                    break;
                case 'x':
                case '4':
                case 'O':
                    cell = Cell::Solid;
                    right.emplace_back(c, r);
                    break;
                case 'I':
                    cell = Cell::Solid;
                    above.emplace_back(c, r);
                    break;
                case '2':
                case 'j':
                    cell = pick(2) ? Cell::Solid : Cell::Open;
                    break;
                case '3':
                    cell = pick(2) ? Cell::Solid : liquid;
                    break;
                case 't': {
                    const int k = pick(3);
                    cell = k == 0 ? Cell::Open : Cell::Solid;
                    if (k == 2) above.emplace_back(c, r);
                    break;
                }
                case 'w':
                case 'v':
                    cell = liquid;
                    break;
                case 's':
                case 'e':
                    cell = Cell::Deadly;
                    break;
                case 'L':
                case 'l':
                case 'T':
                    cell = Cell::Climb;
                    break;
                case 'p':
                    cell = Cell::ClimbTop;
                    break;
                case 'S':
                    cell = Cell::Spring;
                    break;
                default:
                    break;
            }
            field.Set(c, r, cell);
        }
    }
    for (auto [c, r] : above) field.Set(c, r - 1, Cell::Solid);
    // Laid inside the loop, this cell would be overwritten when the loop came to column c + 1. Set
    // ignores a neighbour that falls outside the field.
    for (auto [c, r] : right) field.Set(c + 1, r, Cell::Solid);
    return field;
}

// The fewest bombs (0..kNoWay) a player needs to stop in each cell, starting
// from one of them: walking, jumping (rising, up to two steps at the top,
// falling with a drift), climbing ladders and a thrown rope, swimming, and
// blasting through a cell that is not border.
std::vector<int> Reach(const Field& field, int startC, int startR) {
    // A shortest-path search over states of cell, movement phase and remaining budget, where a
    // step costs 0 or 1 bomb. The result holds, for each cell, the cheapest kHold state found
    // there; cells only passed in the air stay at kNoWay.
    enum Phase { kHold, kRising, kApex, kFalling, kPhases };
    // Budgets run from 0 to the spring's full rise, which is the largest one used.
    constexpr int kBudgets = kSpringCells + 1;
    std::vector<int> best(kArenaCells * kPhases * kBudgets, kNoWay);
    std::vector<int> held(kArenaCells, kNoWay);
    struct State {
        int c, r, phase, budget, bombs;
    };
    std::deque<State> open_;
    auto inside = [](int c, int r) {
        return c >= kArenaBorder && c < kArenaColumns - kArenaBorder && r >= kArenaBorder &&
               r < kArenaRows - kArenaBorder;
    };
    // Entering costs a bomb where the cell is solid (a bomb opens it); border
    // cells and deadly ones cannot be entered at all.
    auto entryCost = [&](int c, int r) -> int {
        if (field.Enterable(c, r)) return 0;
        if (field.At(c, r) == Cell::Solid && inside(c, r)) return 1;
        return kNoWay;
    };
    // The single way into the queue: it charges for the cell, settles the phase and keeps the
    // state only if it is cheaper than before.
    auto push = [&](int c, int r, int phase, int budget, int bombs) {
        const int cost = entryCost(c, r);
        if (cost == kNoWay) return;
        bombs += cost;
        if (bombs > kMaxBombs) return;
        const bool open = cost > 0;
        // A fall ends where the player can rest. A blasted cell counts as such a place too,
        // although the field still shows it as solid.
        if (phase == kFalling && (field.Holds(c, r) || open)) phase = kHold;
        // Resting needs no budget, so each cell has just one kHold state.
        if (phase == kHold) budget = 0;
        // Cell 25 in kFalling with budget 0 gives (25 * 4 + 3) * 8 = 824. The same formula is used
        // again when a state is taken out.
        const size_t key = (static_cast<size_t>(r * kArenaColumns + c) * kPhases + phase) * kBudgets + budget;
        if (best[key] <= bombs) return;
        best[key] = bombs;
        int& h = held[r * kArenaColumns + c];
        if (phase == kHold && bombs < h) h = bombs;
        // Free steps go to the front and paid ones to the back, which keeps the queue ordered by
        // bombs, so the cheapest states come out first.
        if (cost > 0)
            open_.push_back({c, r, phase, budget, bombs});
        else
            open_.push_front({c, r, phase, budget, bombs});
    };
    // Used for walking and climbing. These are the only moves that can lead into a solid cell;
    // jumps, falls and the rope test Enterable first.
    auto resolve = [&](int c, int r, int bombs) {
        push(c, r, field.Holds(c, r) ? kHold : kFalling, 0, bombs);
    };
    // A diagonal step is refused only when both cells beside it are closed, so nobody slips
    // between two touching corners.
    auto diagonalFree = [&](int c, int r, int dc, int dr) {
        return dc == 0 || field.Enterable(c + dc, r) || field.Enterable(c, r + dr);
    };
    push(startC, startR, kHold, 0, 0);
    while (!open_.empty()) {
        const State s = open_.front();
        open_.pop_front();
        const size_t key =
            (static_cast<size_t>(s.r * kArenaColumns + s.c) * kPhases + s.phase) * kBudgets + s.budget;
        // A cheaper way to this state was found after it was queued, so this entry is out of date.
        if (best[key] < s.bombs) continue;
        const Cell here = field.At(s.c, s.r);
        const bool climbing = here == Cell::Climb || here == Cell::ClimbTop || here == Cell::Water;
        const int b = s.bombs;
        switch (s.phase) {
            case kHold:
                for (int dc : {-1, 1}) resolve(s.c + dc, s.r, b);
                // The budget is the number of rows still to rise. A jump from row 9 enters row 8
                // with 1 left and reaches its apex in row 7; a spring starts with 7.
                push(s.c, s.r, kRising, here == Cell::Spring ? kSpringCells : kJumpCells, b);
                if (climbing) {
                    resolve(s.c, s.r - 1, b);
                    resolve(s.c, s.r + 1, b);
                }
                // Lets a player standing on top of a ladder climb down into it, which the climbing
                // case misses because the player's own cell is no ladder.
                if (field.At(s.c, s.r + 1) == Cell::Climb || field.At(s.c, s.r + 1) == Cell::ClimbTop)
                    resolve(s.c, s.r + 1, b);
                // A rope thrown straight up hangs from where it stopped.
                for (int up = 1; up <= kRopeCells && field.Enterable(s.c, s.r - up); ++up)
                    push(s.c, s.r - up, kHold, 0, b);
                break;
            case kRising:
                // A jump may be cut short at any height, so the apex is also tried from here.
                push(s.c, s.r, kApex, kApexSteps, b);
                for (int dc : {-1, 0, 1}) {
                    const int c = s.c + dc, r = s.r - 1;
                    if (!field.Enterable(c, r) || !diagonalFree(s.c, s.r, dc, -1)) continue;
                    const Cell k = field.At(c, r);
                    if (k == Cell::Climb || k == Cell::ClimbTop || k == Cell::Water)
                        push(c, r, kHold, 0, b);
                    else if (s.budget > 1)
                        push(c, r, kRising, s.budget - 1, b);
                    else
                        push(c, r, kApex, kApexSteps, b);
                }
                break;
            case kApex:
                push(s.c, s.r, kFalling, 0, b);
                for (int dc : {-1, 1}) {
                    if (!field.Enterable(s.c + dc, s.r)) continue;
                    // Two sideways cells at most: the first keeps the apex with budget 1, the
                    // second turns into a fall. A cell that holds the player ends the jump at
                    // once, since push turns the fall into kHold.
                    if (s.budget > 1 && !field.Holds(s.c + dc, s.r))
                        push(s.c + dc, s.r, kApex, s.budget - 1, b);
                    else
                        push(s.c + dc, s.r, kFalling, 0, b);
                }
                break;
            case kFalling:
                // The drift is at most one column for each row fallen.
                for (int dc : {-1, 0, 1})
                    if (field.Enterable(s.c + dc, s.r + 1) && diagonalFree(s.c, s.r, dc, 1))
                        push(s.c + dc, s.r + 1, kFalling, 0, b);
                break;
            default:
                break;
        }
    }
    return held;
}

// Gives the cell index of 'a' to 'd' in that order, and fails on a missing or repeated start. The
// layout must already have kArenaCells codes.
bool FindStarts(const std::string& layout, std::array<int, 4>& starts) {
    starts.fill(-1);
    for (int i = 0; i < kArenaCells; ++i) {
        const char code = layout[i];
        if (code < 'a' || code > 'd') continue;
        if (starts[code - 'a'] != -1) return false;
        starts[code - 'a'] = i;
    }
    for (int s : starts)
        if (s == -1) return false;
    return true;
}

// Makes the four starts equal, so swapping players' places does not make a layout look new.
char Comparable(char code) {
    return code >= 'a' && code <= 'd' ? '*' : code;
}

double LikenessAsLaid(const std::string& a, const std::string& b, bool mirrored) {
    int cells = 0, alike = 0;
    for (int r = kArenaBorder; r < kArenaRows - kArenaBorder; ++r) {
        for (int c = kArenaBorder; c < kArenaColumns - kArenaBorder; ++c) {
            const char x = Comparable(a[r * kArenaColumns + c]);
            const char y = Comparable(b[r * kArenaColumns + (mirrored ? kArenaColumns - 1 - c : c)]);
            // Shared empty cells are left out, or two sparse layouts would look alike for their
            // gaps. With 30 cells left and 18 of them equal, the result is 0.6.
            if (x == '0' && y == '0') continue;
            ++cells;
            if (x == y) ++alike;
        }
    }
    // Two fields that are empty throughout count as fully alike, which also avoids dividing by
    // zero.
    return cells == 0 ? 1.0 : static_cast<double>(alike) / cells;
}

constexpr uint32_t kRandomBuilds = 24;

}  // namespace

// Checks all twelve ordered pairs of starts, because a drop may be passable one way only. The text
// in why changes only on failure or when a pair needs more bombs than those before it, so it stays
// untouched when everything is joined on foot.
int BombsToJoin(const std::string& layout, int32_t theme, uint32_t randomCells, std::string* why) {
    std::array<int, 4> starts{};
    if (layout.size() != kArenaCells || !FindStarts(layout, starts)) {
        if (why) *why = "no four starts";
        return -1;
    }
    const Field field = LayField(layout, theme, randomCells);
    int most = 0;
    for (int from = 0; from < 4; ++from) {
        const std::vector<int> held =
            Reach(field, starts[from] % kArenaColumns, starts[from] / kArenaColumns);
        for (int to = 0; to < 4; ++to) {
            if (to == from) continue;
            if (held[starts[to]] >= kNoWay) {
                if (why)
                    *why = std::string("start ") + char('a' + from) + " cannot reach start " + char('a' + to);
                return -1;
            }
            if (held[starts[to]] > most) {
                most = held[starts[to]];
                if (why)
                    *why = std::string("start ") + char('a' + from) + " needs " + std::to_string(most) +
                           " bombs to reach start " + char('a' + to);
            }
        }
    }
    return most;
}

std::vector<std::string> CheckLayout(const std::string& layout, int32_t theme, int bombs) {
    std::vector<std::string> problems;
    // The checks below index the text by cell, so a wrong length has to end here.
    if (layout.size() != kArenaCells) {
        problems.push_back("the layout is not 240 codes");
        return problems;
    }
    for (int i = 0; i < kArenaCells; ++i) {
        const char code = layout[i];
        const int c = i % kArenaColumns, r = i / kArenaColumns;
        const bool border = r < kArenaBorder || r >= kArenaRows - kArenaBorder || c < kArenaBorder ||
                            c >= kArenaColumns - kArenaBorder;
        const std::string where = " at column " + std::to_string(c) + " row " + std::to_string(r);
        if (border && code != 'B') problems.push_back("border broken" + where);
        if (!border && code == 'B') problems.push_back("border code inside the field" + where);
        // strchr also finds the terminating zero, so a zero code needs its own test or it would
        // pass as known.
        if (code == 0 || !std::strchr(kCodes, code)) {
            problems.push_back(
                std::string(std::strchr(kChunkMarkers, code) && code ? "chunk marker" : "unknown code") +
                " '" + std::string(1, code ? code : '?') + "'" + where);
        }
    }
    std::array<int, 4> starts{};
    if (!FindStarts(layout, starts)) {
        problems.push_back("not exactly one of each start a, b, c, d");
        return problems;
    }
    for (int s = 0; s < 4; ++s) {
        const int c = starts[s] % kArenaColumns, r = starts[s] / kArenaColumns;
        const std::string name = std::string("start ") + char('a' + s);
        // The support must exist with the random cells at both extremes; the break keeps a start
        // from being reported twice.
        for (uint32_t world : {0u, 1u}) {
            const Field field = LayField(layout, theme, world);
            if (!field.Supports(c, r)) {
                problems.push_back(name + " has nothing sure to stand on");
                break;
            }
        }
        for (int up = r - 1; up >= 0; --up) {
            const char code = layout[up * kArenaColumns + c];
            if (std::strchr(kCrushers, code))
                problems.push_back(name + " stands under '" + std::string(1, code) + "'");
            // The upward scan ends at these codes, so a crusher above one of them is not reported.
            // Other solid codes, such as 'q' or '#', do not end it.
            if (code == 'B' || code == '1' || code == 'R' || code == 'h' || code == 'i' || code == 'E') break;
        }
    }
    for (uint32_t world = 0; world < kRandomBuilds; ++world) {
        std::string why;
        // After the two extremes, numbers 2 to 23 become the seeds 15838 to 182137, which never
        // collide with the special values 0 and 1.
        const int needed = BombsToJoin(layout, theme, world == 0 || world == 1 ? world : world * 7919u, &why);
        if (needed < 0 || needed > bombs) {
            const char* build = world == 0   ? "with every random cell empty"
                                : world == 1 ? "with every random cell solid"
                                             : "in a random build";
            // Only the first failing build is reported, as the rest would mostly repeat it.
            problems.push_back(why + " " + build);
            break;
        }
    }
    return problems;
}

double Likeness(const std::string& a, const std::string& b) {
    if (a.size() != kArenaCells || b.size() != kArenaCells) return 0.0;
    return std::max(LikenessAsLaid(a, b, false), LikenessAsLaid(a, b, true));
}

std::vector<std::string> CheckCatalogue() {
    std::vector<std::string> problems;
    std::vector<std::string> layouts;
    for (int i = 0; i < kArenaCount; ++i) {
        const ArenaSource& arena = kArenaSources[i];
        // The message counts rows in the whole layout, border included, to match the rows
        // CheckLayout names.
        for (int r = 0; r < kArenaFieldRows; ++r)
            if (std::strlen(arena.field[r]) != kArenaFieldColumns)
                problems.push_back(std::string(arena.key) + ": field row " +
                                   std::to_string(r + kArenaBorder) + " is not 16 codes");
        layouts.push_back(ArenaLayoutText(i));
        for (const std::string& p :
             CheckLayout(layouts.back(), arena.theme, IsFirstLayout(i) ? kFirstLayoutBombs : 0))
            problems.push_back(std::string(arena.key) + ": " + p);
    }
    for (int i = 0; i < kArenaCount; ++i) {
        for (int j = i + 1; j < kArenaCount; ++j) {
            // Pairs within the first ten are exempt, but a later layout is still compared with
            // each of them.
            if (IsFirstLayout(i) && IsFirstLayout(j)) continue;
            // One visit per pair is enough, since mirroring either layout gives the same share.
            // The later one is named as the repeat.
            const double alike = Likeness(layouts[i], layouts[j]);
            if (alike > 0.5)
                problems.push_back(std::string(kArenaSources[j].key) + " repeats " + kArenaSources[i].key +
                                   " (" + std::to_string(static_cast<int>(alike * 100)) + "% alike)");
        }
    }
    return problems;
}

}  // namespace arena_check
