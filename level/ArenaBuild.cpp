// The deathmatch arena builder: the chosen arena's 20 x 12 layout turned into
// the border, terrain, traps, items and the four invisible start points in
// the top-left corner of the cleared grid, the theme's look and weather, then
// the same sprite merge, per-cell population and back walls as a generated
// level.
#include <cstring>

#include "engine/TextureManager.h"
#include "game/EffectPresets.h"
#include "game/EntityActive.h"
#include "game/EntityList.h"
#include "interface/UserInterface.h"
#include "items/EntityItem.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

// The level number and special flags each theme sets; the dark themes keep
// what the loader set.
struct ThemeLevel {
    int32_t theme;
    int32_t level;
    uint8_t worm, mothership, cityOfGold;
};
// ApplyArenaTheme searches these rows by theme, so their order doesn't matter. Several themes
// share a level number: the worm and the hive use 5 like the jungle, and the mothership uses 9
// like the ice caves. The level-range flags of ArenaBuild are therefore true for those themes too.
constexpr ThemeLevel kThemeLevels[] = {
    {THEME_MINES, 1, 0, 0, 0},        {THEME_JUNGLE, 5, 0, 0, 0},      {THEME_ICE, 9, 0, 0, 0},
    {THEME_TEMPLE, 13, 0, 0, 0},      {THEME_WORM, 5, 1, 0, 0},        {THEME_MOTHERSHIP, 9, 0, 1, 0},
    {THEME_HELL, 17, 0, 0, 0},        {THEME_HIVE, 5, 0, 0, 0},        {THEME_COG, 13, 0, 0, 1},
    {THEME_DARK_MINES, 1, 0, 0, 0},   {THEME_DARK_JUNGLE, 5, 0, 0, 0}, {THEME_DARK_ICE, 9, 0, 0, 0},
    {THEME_DARK_TEMPLE, 13, 0, 0, 0},
};

// BuildArena applies only themes below this value. It relies on the enum keeping the dark themes,
// which start at 100, above all the others.
constexpr int32_t kFirstDarkTheme = THEME_DARK_MINES;
// The altar adds four background props behind one count check, so the limit leaves room for the
// whole set: starting from 508 entries, the list ends at 512.
constexpr int32_t kDecorationsBeforeAltar = 509;
constexpr int32_t kSecondFloorFrame = 61;
constexpr int32_t kTikiBaseFrame = 63;
constexpr int kArenaLightColumn = 6;  // the cell of the arena's own light
constexpr int kArenaLightRow = 10;

// One of the pieces a chunk marker stands for, its rows top down.
struct Piece {
    // A piece of three rows ends with a null entry, which stops WritePiece; a ladder piece fills
    // all four. Each row must hold five codes, as the copy reads five without looking for a
    // terminator.
    const char* rows[4];
};

// The marker's own cell becomes the top left corner of the piece, so the marker is overwritten as
// well. Index 47 is column 7, row 2, and a three-row piece there fills columns 7 to 11 of rows 2
// to 4. There is no bounds check here; the caller must have made sure that the piece fits.
void WritePiece(char* buffer, int index, const Piece& piece) {
    const int c = index % kArenaColumns, r = index / kArenaColumns;
    for (int dr = 0; dr < 4 && piece.rows[dr]; ++dr)
        for (int dc = 0; dc < 5; ++dc) buffer[(r + dr) * kArenaColumns + c + dc] = piece.rows[dr][dc];
}

// Chunk markers are replaced by one of their pieces when the whole piece fits
// inside the layout; one that does not fit is left as it is (and builds as
// nothing).
void ExpandChunkMarkers(char* buffer) {
    // The scan runs forward through the buffer it is changing. The pieces contain no marker codes,
    // so nothing just written is expanded again, while a marker that lies under an earlier piece
    // is gone before the scan reaches it.
    for (int i = 0; i < kArenaCells; ++i) {
        const char marker = buffer[i];
        if (marker != '5' && marker != '6' && marker != 'V') continue;
        const int c = i % kArenaColumns, r = i / kArenaColumns;
        const int height = marker == 'V' ? 4 : 3;
        // A marker can be replaced from column 15 leftwards, in rows 0 to 9 for the three-row
        // pieces and 0 to 8 for the ladders. This test is what keeps WritePiece inside the 240
        // cells.
        if (c + 5 > kArenaColumns || r + height > kArenaRows) continue;
        if (marker == '5') {
            // Seven of the eight possible values give a ledge and the eighth gives a tree piece,
            // whose 'T' is planted later by BuildCell.
            if ((NextRandom() & 7u) != 0) {
                static constexpr Piece kLedges[] = {{{"00000", "00000", "22222", nullptr}},
                                                    {{"00000", "22222", "11111", nullptr}}};
                WritePiece(buffer, i, kLedges[NextRandom() & 1u]);
            } else {
                static constexpr Piece kTrees[] = {{{"00000", "00000", "0T022", nullptr}},
                                                   {{"00000", "00000", "20T02", nullptr}},
                                                   {{"00000", "00000", "220T0", nullptr}}};
                // Draw(3) serves as the index, so the bound must match the number of pieces in the
                // table. The masks 1 and 3 used for the ledges and shelves work only because those
                // tables hold two and four pieces.
                WritePiece(buffer, i, kTrees[Draw(3)]);
            }
        } else if (marker == '6') {
            static constexpr Piece kShelves[] = {{{"11112", "22220", "00000", nullptr}},
                                                 {{"21111", "02222", "00000", nullptr}},
                                                 {{"22222", "00000", "00000", nullptr}},
                                                 {{"11111", "21112", "00000", nullptr}}};
            WritePiece(buffer, i, kShelves[NextRandom() & 3u]);
        } else {
            static constexpr Piece kLadders[] = {{{"L0L0L", "L0L0L", "L000L", "L0000"}},
                                                 {{"L0L0L", "L0L0L", "L000L", "0000L"}},
                                                 {{"0L0L0", "0L0L0", "0L0L0", "000L0"}}};
            WritePiece(buffer, i, kLadders[Draw(3)]);
        }
    }
}

// What the build of one arena knows.
struct ArenaBuild {
    Level& level;
    // Points into the local buffer of BuildArena, after the chunk markers were replaced, so it is
    // valid only during that build. There is no need for a terminator, as access goes by row and
    // column.
    const char* codes;  // 240 codes
    bool worm, mothership, hell, jungle, ice, temple;

    // Outside the layout the answer is 0, which equals no code, so a ladder touching the edge
    // counts as ending there. Inside, cell (6, 10) is index 10 * 20 + 6 = 206.
    char CodeAt(int c, int r) const {
        if (c < 0 || c >= kArenaColumns || r < 0 || r >= kArenaRows) return 0;
        return codes[r * kArenaColumns + c];
    }
    // The level range is tested before the worm flag, so levels 13 to 20 give lava even when that
    // flag is set.
    int32_t Liquid() const {
        if (temple || hell) return TYPE_LAVA;
        if (worm) return TYPE_ACID;
        return TYPE_WATER;
    }
};

// Builds one border cell in two steps: first the wall frame, from the cell's position and the
// theme, then an edge decoration for the cells that touch the field. The field is columns 2 to 17
// and rows 2 to 9, so the touching cells lie in columns 1 and 18 and rows 1 and 10. Outer cells
// and corners get a frame only.
void BuildBorder(const ArenaBuild& b, int c, int r) {
    Level& level = b.level;
    Entity* wall = PutTile(level, c, r, TYPE_BORDER_WALL);
    if (!wall) return;
    wall->indestructible = 1;
    // The parity of column and row picks one of four frames, so the wall repeats in blocks of 2 x
    // 2 cells. Column 3, row 5 gives 1 + 8 = 9, which becomes 57 on the mothership and 15 in hell.
    int32_t frame = (c % 2 == 1 ? 1 : 0) + (r % 2 == 1 ? 8 : 0);
    if (b.mothership)
        frame += 48;
    else if (b.hell)
        frame += 6;
    // The worm's offset gives the outer cells frames 27, 28, 35 and 36. On the ring next to the
    // field the frame is replaced outright: the corners and sides have fixed frames, while the top
    // and bottom alternate between two, such as 43 in column 4 and 44 in column 5 of row 1.
    if (b.worm) {
        frame += 27;
        const bool fieldColumn = c >= 2 && c <= 17, fieldRow = r >= 2 && r <= 9;
        const int32_t odd = c % 2 == 1 ? 1 : 0;
        if (c == 1 && r == 1)
            frame = 51;
        else if (c == 1 && r == 10)
            frame = 59;
        else if (c == 1 && fieldRow)
            frame = 37;
        else if (c == 18 && r == 1)
            frame = 50;
        else if (c == 18 && r == 10)
            frame = 58;
        else if (c == 18 && fieldRow)
            frame = 34;
        else if (fieldColumn && r == 1)
            frame = 43 + odd;
        else if (fieldColumn && r == 10)
            frame = 19 + odd;
    }
    wall->SetFrame(frame);
    EntityFloor* floor = Floor(wall);
    if (!floor) return;
    // The arena is built from the top row down, so the cell above already holds its tile when this
    // one is built. Spikes in row 9 are therefore found from the border in row 10; building in
    // another order would miss them.
    const Entity* above = TileAt(level, c, r - 1);
    const bool spikesAbove = IsType(above, TYPE_SPIKES);
    const float x = wall->x, y = wall->y;
    // In the worm the ring frames chosen above stand in for edge decorations, so only spikes add
    // one here, and only while slot 0 is free.
    if (b.worm) {
        if (spikesAbove && !floor->decorationSlots[0])
            floor->AttachDecorationInSlot(0, 13, x, y + 0.6f, TYPE_BORDER_WALL_ALT);
        return;
    }
    // A base added to the edge frames: + 2 for the sides, + 3 for the top and + 4 for the bottom.
    // Outside the mothership and hell, about one cell in five uses the second set, so a top edge
    // shows frame 11 instead of 3.
    int32_t s = 0;
    if (b.mothership)
        s = 58;
    else if (b.hell)
        s = 52;
    else
        s = NextRandom() % 5u == 0 ? 8 : 0;
    // World y grows upwards while rows count downwards. The top edge is therefore shifted by a
    // negative y and the bottom edge by a positive one, both towards the field.
    const float top = b.mothership ? 0.1f : 0.2f;
    const float bottom = b.mothership ? 0.7f : 0.6f;
    const bool fieldColumn = c >= 2 && c <= 17, fieldRow = r >= 2 && r <= 9;
    if (r == 1 && fieldColumn) {
        floor->AttachDecorationInSlot(1, s + 3, x, y - top, TYPE_BORDER_WALL_ALT);
    } else if (r == 10 && fieldColumn) {
        // Hell is tested first, so its bottom edge keeps frame 63 even under spikes; elsewhere
        // spikes take frame 5 whichever set was drawn.
        if (b.hell)
            floor->AttachDecorationInSlot(0, 63, x, y + bottom, TYPE_BORDER_WALL_ALT);
        else if (spikesAbove)
            floor->AttachDecorationInSlot(0, 5, x, y + bottom, TYPE_BORDER_WALL_ALT);
        else
            floor->AttachDecorationInSlot(0, s + 4, x, y + bottom, TYPE_BORDER_WALL_ALT);
    } else if (c == 18 && fieldRow) {
        // Both sides share frame s + 2, so the right wall's copy is mirrored. The returned slot is
        // checked first because attaching can fail and leave nothing to mirror.
        const int slot = floor->AttachDecorationInSlot(2, s + 2, x - 0.7f, y, TYPE_BORDER_WALL_ALT);
        if (slot >= 0 && floor->decorationSlots[slot]) floor->decorationSlots[slot]->facingLeft = 1;
    } else if (c == 1 && fieldRow) {
        floor->AttachDecorationInSlot(3, s + 2, x + 0.7f, y, TYPE_BORDER_WALL_ALT);
    }
}

// The trap takes two cells: its base in the given one and its upper part in the row above, which
// the top-down loop has already passed. The layout should keep that upper cell free.
void TikiPair(Level& level, int c, int r) {
    if (Entity* base = PutTile(level, c, r, TYPE_TIKITRAP)) base->SetFrame(kTikiBaseFrame);
    PutTile(level, c, r - 1, TYPE_TIKITRAP);
}

// With no game or no interface the answer is false, so a 'C' cell builds nothing, just as when all
// the deathmatch items are switched off.
bool AnyCrateItem() {
    const UserInterface* ui = gGame ? gGame->userInterface : nullptr;
    if (!ui) return false;
    for (uint8_t on : ui->deathmatchItems)
        if (on) return true;
    return false;
}

// Turns one code into its tile or entity. Codes without a case, such as '0' or a chunk marker that
// did not fit, build nothing. Pieces two cells wide are either written into this cell and the next
// or placed at x + 0.5, midway between the two; in both cases the loop still builds the code of
// the next cell afterwards.
void BuildCell(const ArenaBuild& b, int c, int r, char code) {
    Level& level = b.level;
    const float x = CellX(c), y = CellY(r);
    switch (code) {
        case 'B':
            BuildBorder(b, c, r);
            break;
        case '1':
            PutTile(level, c, r, TYPE_BLOCK);
            break;
        case 'q':
            if (Entity* block = PutTile(level, c, r, TYPE_BLOCK)) block->keepPlain = 1;
            break;
        case '2':
            // Half of these cells stay empty. In an ice cave one in ten of the rest is ice, which
            // makes about one '2' in twenty.
            if (Bit() == 0) {
                int32_t type = TYPE_BLOCK;
                // The mothership theme sets level 9, which makes the ice flag true as well, so it
                // has to be excluded here to keep plain blocks.
                if (b.ice && !b.mothership)
                    type = OneIn(10) ? TYPE_ICE_BLOCK : TYPE_BLOCK;
                else if (b.temple)
                    type = OneIn(80) ? TYPE_BLOCK_JUNGLE : TYPE_BLOCK;
                PutTile(level, c, r, type);
            }
            break;
        case '4':
            PutTile(level, c, r, TYPE_FLOOR_15);
            if (Entity* second = PutTile(level, c + 1, r, TYPE_FLOOR_15)) second->SetFrame(kSecondFloorFrame);
            break;
        case 'H':
            level.SpawnAt(x, y, TYPE_CRUSHTRAP);
            break;
        case 'X':
            if (!TileAt(level, c, r)) Add(x, y, TYPE_CEILINGTRAP);
            break;
        case 'g':
            Add(x + 0.5f, y - 0.14f, TYPE_IDOL);
            break;
        case 'x':
            // The altar covers two cells and is placed only when both are still empty, so it
            // cannot end up as a single half.
            if (!TileAt(level, c, r) && !TileAt(level, c + 1, r)) {
                PutTile(level, c, r, TYPE_ALTAR);
                if (Entity* second = PutTile(level, c + 1, r, TYPE_ALTAR)) second->SetFrame(15);
                if (level.decorationCount < kDecorationsBeforeAltar) {
                    // The four props are quarters of one picture 8 units wide and high. Their
                    // centres lie 4 apart, at x - 1.5 and x + 2.5, which centres the picture on x
                    // + 0.5, the middle of the altar.
                    AddDecoration(level, x - 1.5f, y + 5.2f, TYPE_BG_PROP, 10, 4.0f, 4.0f);
                    AddDecoration(level, x + 2.5f, y + 5.2f, TYPE_BG_PROP, 11, 4.0f, 4.0f);
                    AddDecoration(level, x - 1.5f, y + 1.2f, TYPE_BG_PROP, 14, 4.0f, 4.0f);
                    AddDecoration(level, x + 2.5f, y + 1.2f, TYPE_BG_PROP, 15, 4.0f, 4.0f);
                }
            }
            break;
        case 'C':
            if (AnyCrateItem())
                if (auto* crate =
                        dynamic_cast<EntityActive*>(level.SpawnAtWithOverlap(x, y, TYPE_CRATE, true)))
                    crate->value = 1;
            break;
        case 's':
            PutTile(level, c, r, TYPE_SPIKES);
            break;
        case 'S':
            level.SpawnAt(x, y - 0.15f, TYPE_SPRING);
            break;
        case 'i':
            PutTile(level, c, r, TYPE_ICE_BLOCK);
            break;
        case 'j':
            if (NextRandom() % 2u == 0) PutTile(level, c, r, TYPE_ICE_BLOCK);
            break;
        case '_':
            Add(x, y, TYPE_ICE_PLATFORM);
            break;
        case '#':
            Add(x, y, TYPE_PUSH_BLOCK);
            break;
        case '<':
            Add(x, y, TYPE_SPIDERWEB);
            break;
        case '>':
            if (Entity* web = Add(x, y, TYPE_SPIDERWEB)) web->SetFrame(234);
            break;
        case 'f':
            Add(x, y, TYPE_FALLING_BLOCK);
            break;
        case 'Z':
            Add(x, y, TYPE_FORCEFIELD);
            break;
        case 'z':
            Add(x, y, TYPE_TURRET);
            Add(x, y, TYPE_TURRET_MOUNT);
            break;
        case 'm':
            if (Entity* mammoth = Add(x + 0.5f, y - 0.8f, TYPE_MAMMOTH))
                if (NextRandom() % 2u == 0) mammoth->facingLeft = 1;
            break;
        case 'M':
            Add(x, y, TYPE_SHUTTLE_PLATFORM);
            break;
        case 'J':
            level.SpawnAt(x, y, TYPE_JETPACK);
            break;
        case 'k':
            level.SpawnAt(x, y, TYPE_MATTOCK);
            break;
        case 'Q':
            Add(x + 0.5f, y, TYPE_ALIENQUEEN);
            Add(x + 0.5f, y + 0.1f, TYPE_ALIEN_QUEEN_EYE);
            break;
        case 'w':
            PutTile(level, c, r, b.Liquid());
            break;
        case 'v':
            PutTile(level, c, r, b.Liquid());
            level.SpawnAt(x, y, TYPE_CRATE);
            break;
        case 'o':
            level.SpawnAt(x, y, TYPE_ROCK);
            break;
        case 'r':
            PutTile(level, c, r, NextRandom() % 2u == 0 ? TYPE_BLOCK_TEMPLE : TYPE_BLOCK);
            break;
        case 'R':
            PutTile(level, c, r, b.hell ? TYPE_FLOOR_74 : TYPE_BLOCK_TEMPLE);
            break;
        case 'E':
            Add(x, y, TYPE_FLESH_BLOCK);
            level.TryAddDecorationDefaultDepth(1, x, y, 1.1f, 1.1f, TYPE_BG_3003, 61, true);
            break;
        case 't':
            // The values 1 and 2 give a block and a trap, and the remaining one leaves the cell
            // empty, so each outcome has about one chance in three.
            switch (Draw(3)) {
                case 1:
                    PutTile(level, c, r, TYPE_BLOCK);
                    break;
                case 2:
                    TikiPair(level, c, r);
                    break;
                default:
                    break;
            }
            break;
        case 'I':
            TikiPair(level, c, r);
            break;
        case 'T':
            level.GrowTree(CellOf(c, r), x, y);
            break;
        case 'e':
            level.SpawnAt(x, y, TYPE_MINE);
            break;
        case 'l':
            PutTile(level, c, r, TYPE_LADDER_PLAIN);
            break;
        case 'L': {
            Entity* ladder = PutTile(level, c, r, TYPE_LADDER);
            if (ladder && (b.worm || b.jungle || b.hell)) {
                // The lowest cell of a run gets frame 1, the highest frame 3, and those between
                // keep the default; a ladder of one cell counts as the lowest. The codes are
                // compared rather than the tiles, because the row below has not been built yet.
                if (b.CodeAt(c, r + 1) != 'L')
                    ladder->SetFrame(1);
                else if (b.CodeAt(c, r - 1) != 'L')
                    ladder->SetFrame(3);
            }
            // The jungle flag means levels 5 to 8, so worm and hive arenas, which are set to level
            // 5, can get monkeys on their ladders too.
            if (b.jungle && OneIn(10)) {
                if (Entity* monkey = Add(x, y, TYPE_MONKEY)) {
                    if (NextRandom() % 2u == 0) {
                        monkey->facingLeft = 1;
                        monkey->x = x + 0.2f;
                    } else {
                        monkey->facingLeft = 0;
                        monkey->x = x - 0.2f;
                    }
                }
            }
            break;
        }
        case 'G':
            Add(x + 0.5f, y, TYPE_GIANTSPIDER);
            break;
        case 'K':
            MakeSpikeBallOnChain(x, y);
            break;
        case 'p':
            PutTile(level, c, r, TYPE_LADDER_TOP);
            break;
        case 'P':
            Add(x, y, TYPE_POWDERKEG);
            break;
        case 'O':
            Add(x + 0.5f, y - 0.7f, TYPE_BOULDER);
            break;
        case 'h':
            PutTile(level, c, r, TYPE_HIVE_BLOCK);
            break;
        case 'a':
        case 'b':
        case 'c':
        case 'd': {
            // The letters map to slots 0 to 3, so 'c' is slot 2. The start position is stored even
            // when no entrance tile could be placed, and slot 0 also serves as the level's
            // ordinary entrance.
            const int slot = code - 'a';
            if (Entity* start = PutTile(level, c, r, TYPE_ENTRANCE)) start->alpha = 0.0f;
            level.arenaStarts[slot][0] = x;
            level.arenaStarts[slot][1] = y;
            if (slot == 0) {
                level.entranceX = x;
                level.entranceY = y;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Flags are only switched on here, not cleared, so they must be reset before a new round is built.
// A theme that is not in the table leaves the game as it was.
void Level::ApplyArenaTheme(Game& g, int32_t theme) {
    for (const ThemeLevel& t : kThemeLevels) {
        if (t.theme != theme) continue;
        g.levelNumber = t.level;
        if (t.worm) g.wormLevel = 1;
        if (t.mothership) g.mothership = 1;
        if (t.cityOfGold) g.cityOfGold = 1;
        return;
    }
}

const ArenaDef& Level::ArenaAt(int32_t index) const {
    // Index 42 is arena 2 of group 5. An index outside the catalogue gives the very first arena,
    // so the reference returned is valid for any input.
    const int i = ArenaIndexOrFirst(index);
    return arenaGroups[i / kArenasPerGroup].arenas[i % kArenasPerGroup];
}

// Works on a copy of the layout, because markers and random codes are resolved in place; the
// catalogue keeps its original, and the next round draws afresh. The steps depend on their order:
// the theme decides the level number, the markers must be replaced before cells are built, and the
// final passes need the finished grid.
void Level::BuildArena() {
    if (!gGame) return;
    Game& g = G();
    const ArenaDef& arena = ArenaAt(g.arenaIndex);
    // 1. A working copy of the layout; a short one builds as empty cells.
    char codes[kArenaCells + 1];
    std::memset(codes, '0', kArenaCells);
    codes[kArenaCells] = 0;
    // The length is capped at 240, so the copy cannot reach the extra byte that holds the
    // terminator. With a layout of 200 codes, rows 10 and 11 stay '0'.
    const size_t length = strnlen(arena.layout, kArenaCells);
    std::memcpy(codes, arena.layout, length);
    arenaDropCount = 0;

    // 2. The theme's level and flags; a dark theme keeps what the loader set.
    if (arena.theme < kFirstDarkTheme) ApplyArenaTheme(g, arena.theme);
    // Read only after the theme was applied, as the snow, the light's colour and the terrain flags
    // below all follow from it.
    const int32_t n = g.levelNumber;

    // 3. Snow in about one ice cave round in four.
    if (n >= 9 && n <= 12 && (NextRandom() & 3u) == 0 && !g.mothership) {
        g.iceWeatherEffect = 1;
        for (int x = 0; x <= 18; x += 2) SpawnAmbientColumn(static_cast<float>(x));
    }

    // 4. Chunk markers.
    ExpandChunkMarkers(codes);

    // 5. The arena's dim ambient light, over the arena's cell (6, 10) near
    // the floor's left, from where its reach of 10 to 14 takes in the field.
    // (At the world point (6, 10) it would stand some eighty rows under the
    // arena and light nothing of it.)
    if (Entity* light = Add(CellX(kArenaLightColumn), CellY(kArenaLightRow), TYPE_LIGHT)) {
        // Gives a brightness from 0.02 to 0.04, equal in all three channels. In hell green and
        // blue are then lowered, so 0.04 becomes 0.04, 0.03 and 0.02, a warm tone.
        const float l = static_cast<float>(NextRandom() % 101u + 100u) * 0.0002f;
        light->lightColor[0] = light->lightColor[1] = light->lightColor[2] = l;
        light->lightRadius = static_cast<float>(NextRandom() % 5u + 10u);
        if (n >= 17 && n <= 20) {
            light->lightRadius = static_cast<float>(NextRandom() % 5u + 10u);
            light->lightColor[1] = 0.75f * l;
            light->lightColor[2] = 0.5f * l;
        }
    }

    // 6. The codes, row by row.
    ArenaBuild build{*this,
                     codes,
                     g.wormLevel != 0,
                     g.mothership != 0,
                     n >= 17 && n <= 20,
                     n >= 5 && n <= 8,
                     n >= 9 && n <= 12,
                     n >= 13 && n <= 16};
    for (int r = 0; r < kArenaRows; ++r) {
        for (int c = 0; c < kArenaColumns; ++c) {
            char& code = codes[r * kArenaColumns + c];
            // The choice is written back into the buffer, so the cell is built by the ordinary '1'
            // or 'w' case and later lookups see what was really placed.
            if (code == '3') code = Bit() == 1 ? '1' : 'w';
            BuildCell(build, c, r, code);
        }
    }

    // 7. The sprite merge over the field, the tile-like buckets, population and back walls.
    MergeTileSprites(false, 2, 8, 2, 17);
    if (g.entityList) g.entityList->BuildTileLikeBuckets();
    DecorateAndPopulate(0, kArenaRows - 2, kArenaColumns);
    BuildBackWalls();
}
