// The scenes built from one fixed text grid instead of room templates: the
// desert cave of the intro and the camp from which runs start (the room
// between levels is in FixedScenesTunnel.cpp). Each builder walks its grid row
// by row, each row from column 0, and turns every character into tiles of the
// Level grid, entities and decorations; the camp's characters depend on the
// saved progress. The callers empty the Level first and build the backdrop
// afterwards.
#include "level/FixedScenes.h"

#include "engine/Random.h"
#include "game/EntityList.h"
#include "level/EntityBackground.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace fixedscenes {

// The pieces sit in rows 8 to 10: '2' is a ceiling block with a stone below it, '3' a floor block
// with a stone on top, 'b' a plant group, '9' the entrance mark. 'L' means a lamp here but a
// ladder in kLobbyGrid. '0' has no case in BuildIntroScene, so its cell stays empty.
const std::string_view kIntroGrid[12] = {
    "00000000111111111111", "00000000111111111111", "00000000111111111111", "00000001111111111111",
    "00000001111111111111", "00000001111111111111", "00000011111111111111", "00000011111111111111",
    "000000000020120L0021", "000000090b0b0000b000", "00000011113111111131", "00000001111111111111",
};

// 'R' and '0' have no case in BuildLobbyScene and place nothing. The codes 'p', 'S' and 'Z' also
// put tiles into cells of lower rows, which the walk reaches later. Those cells must stay '0'
// here, or their own code would place a second tile where one already stands.
const std::string_view kLobbyGrid[12] = {
    "11111111111111111111111111111111111111111R11", "12222222211111111111111111111111111111111R11",
    "12L00000200000000000011111111000000000011R11", "12L00000300000000002222211110000000000000R11",
    "12p=====2000000000020Z0211110000000000000R11", "1202220l000000000000b0b3S0000000000000000R11",
    "12LT0200000000000002===200000000000000000011", "12L0b30A000B000C0000111111000000000000000011",
    "12===222222222222221111111000000000000000011", "1111111111111111111111111100Y00000X000000911",
    "11111111111111111111111111111111111111111111", "11111111111111111111111111111111111111111111",
};

Entity* Decorate(Level& level, float x, float y, int32_t type, int32_t frame, float width, float height,
                 float depth, int32_t chance) {
    // A failed add must return before the list is read: the last entry would then be some earlier
    // decoration, and the caller would change the wrong piece.
    if (!level.TryAddDecoration(chance, x, y, width, height, type, frame, depth, true)) return nullptr;
    return level.decorations[level.decorationCount - 1];
}

// Skips the chance roll and goes straight to the end of the list, for pieces that must not depend
// on luck. The list is checked for room before the entity is created, so a full list costs no
// creation. Callers must still expect null.
Entity* AppendPiece(Level& level, float x, float y, int32_t type, int32_t frame) {
    if (!gGame || level.decorationCount >= kMaxDecorations) return nullptr;
    Entity* piece = gGame->CreateEntityDetached(x, y, type);
    if (!piece) return nullptr;
    // Set before SetFrame below. TunnelEntrance later switches its hall piece from this mode to
    // another one.
    if (auto* background = dynamic_cast<EntityBackground*>(piece)) background->textureMode = 2;
    // Without a frame named the piece keeps the factory's, but still shows that
    // cell rather than an empty rectangle.
    piece->SetFrame(frame >= 0 ? frame : piece->frame);
    return level.AppendDecoration(piece) ? piece : nullptr;
}

Entity* AppendDoorFrame(Level& level, float x, float y, int32_t frame) {
    return AppendPiece(level, x, y - 0.08f, TYPE_DOOR_FRAME, frame);
}

void PlantGroup(Level& level, float x, float y, int32_t type, const float (&depths)[5]) {
    // Rolled once for the whole group, so crown and stem face the same way; two separate rolls
    // could turn them against each other. The leaves ignore it: the right one is flipped in each
    // group to mirror the left.
    const bool mirrored = (NextRandom() & 1u) == 1u;
    Decorate(level, x - 0.4f, y + 1.1f, type, 38, 1, 1, depths[0]);
    if (Entity* right = Decorate(level, x + 0.4f, y + 1.1f, type, 38, 1, 1, depths[1])) right->facingLeft = 1;
    if (Entity* crown = Decorate(level, x, y + 1.0f, type, 29, 1, 1, depths[2]); crown && mirrored)
        crown->facingLeft = 1;
    if (Entity* stem = Decorate(level, x, y, type, 37, 1, 1, depths[3]); stem && mirrored)
        stem->facingLeft = 1;
    // The flower is the one part left to chance, 1 in 6; the others use the default chance of 1.
    Decorate(level, x, y + 0.5f, type, 30, 1, 1, depths[4], 6);
}

}  // namespace fixedscenes

using namespace fixedscenes;

namespace {

constexpr int32_t kIntroEntranceOffset = 34;  // the intro's entrance lies this far left of its cell
constexpr int32_t kIntroStoneTop = 56;        // frames of the stones hung under and over the blocks
constexpr int32_t kIntroStoneBottom = 57;

// A block of the intro's cave with a loose stone hung below or above it.
void IntroStoneBlock(Level& level, int column, int row, float dy, int32_t frame) {
    // An occupied cell keeps its tile and gets no stone either.
    if (TileAt(level, column, row)) return;
    Entity* block = PutTile(level, column, row, TYPE_BLOCK);
    auto* floor = AsFloorTile(block);
    // y grows upward while rows count downward, so a dy of -0.6 puts the stone under a ceiling
    // block and 0.6 on top of a floor block.
    if (floor) floor->AttachDecoration(frame, CellX(column), CellY(row) + dy, TYPE_FLOOR_83);
}

// The play-count pieces by the main door: a first pot at five plays, a bigger
// one at ten, and from twenty on a pile that grows with each threshold.
struct PlayPiece {
    // Inclusive: the piece appears once the play count reaches this number.
    int32_t plays;
    int32_t type;
    int32_t frame;
    // Offset from the main door's cell, not from the pot.
    float dx, dy;
};
// Each entry is tested on its own, so the order decides which piece is added first and not which
// ones appear.
constexpr PlayPiece kPileByPlays[] = {
    {750, TYPE_SHOP_DECOR, 34, 3.8f, -0.12f},  {500, TYPE_SHOP_DECOR, 34, -3.35f, -0.12f},
    {250, TYPE_SHOP_DECOR, 38, -3.0f, -0.12f}, {100, TYPE_BG_TROPHY, 4, 5.2f, -0.1f},
    {80, TYPE_BG_TROPHY, 4, 4.5f, 0.5f},       {60, TYPE_BG_TROPHY, 4, 3.3f, 0.2f},
    {50, TYPE_SHOP_DECOR, 37, 2.42f, -0.12f},  {40, TYPE_BG_TROPHY, 4, -2.6f, 0.7f},
    {30, TYPE_SHOP_DECOR, 37, 2.1f, -0.14f},
};

// Below twenty plays there is a single pot; from twenty on, the pot is joined by each pile entry
// whose threshold is reached. At 25 plays that is the pot alone, with frame 4. At 60 plays the
// entries for 60, 50, 40 and 30 match, which makes five pieces with the pot.
void PlayCountPieces(Level& level, float x, float y, int32_t plays) {
    if (plays < 5) return;
    if (plays < 10) {
        Decorate(level, x - 4.2f, y, TYPE_BG_TROPHY, 2);
    } else if (plays < 20) {
        Decorate(level, x - 4.2f, y, TYPE_BG_TROPHY, 3);
    } else {
        for (const PlayPiece& piece : kPileByPlays)
            if (plays >= piece.plays) Decorate(level, x + piece.dx, y + piece.dy, piece.type, piece.frame);
        Decorate(level, x - 4.2f, y, TYPE_BG_TROPHY, 4);
    }
}

void MainDoor(Level& level, float x, float y) {
    Game& g = G();
    const SaveData& save = g.saveData;
    Entity* exit = PutTileAtPoint(level, x, y, TYPE_EXIT);
    if (exit) {
        // The exit tile itself is drawn fully transparent; the big door piece appended below is
        // what the player sees.
        exit->alpha = 0.0f;
        level.exitX = exit->x;
        level.exitY = exit->y;
    }
    AppendPiece(level, x, y + 1.5f, TYPE_BG_MAIN_DOOR, -1);
    // Same limit as in LobbyTutorialDoor, whose own exit appears when campProgress is exactly 2.
    // With more than one player the door is left as it was created, whatever the progress.
    if (g.joinedPlayers == 1 && save.campProgress < 2) {
        // The first visits open the big door through the camp's start sequence.
        if (EntityFloor* floor = AsFloorTile(exit)) floor->doorOpen = 0;
        g.AddCampDecorations(x, y + 1.5f);
    }
    auto trophy = [&](float dx, float dy, int32_t frame) {
        if (Entity* t = Decorate(level, x + dx, y + dy, TYPE_BG_TROPHY, frame, 1, 1, 25.0f))
            t->reflective = 1;
    };
    // A best time alone is enough for this piece, so a save with a time but no counted win still
    // shows both the left and the right one. One win without a time shows the left one alone.
    if (save.wins > 0 || save.bestTimeMs > 0) trophy(-1.6f, 2.4f, 25);
    if (save.bestTimeMs > 0) trophy(1.6f, 2.4f, 27);
    if (save.specialWins > 0) trophy(0.0f, 2.1f, 26);
    PlayCountPieces(level, x, y, save.plays);
    AppendPiece(level, x + 0.3f, y + 5.0f, TYPE_BG_LOBBY_ART, 0);
}

struct CellOffset {
    int dx, dy;
};
// The blocks that keep the passage shut, and the walls around the workshop.
constexpr CellOffset kShutPassage[] = {{0, 0},  {1, 0},  {0, -1}, {1, -1}, {2, 0},
                                       {2, -1}, {2, -2}, {2, -3}, {2, -4}};
// Offsets from the 'Z' cell with dy upward. 'Z' stands at column 21, row 4, so {-3, -3} is column
// 18, row 7.
constexpr CellOffset kWorkshopWalls[] = {{-1, 2},  {-2, 2},  {-3, 2},  {-3, 1}, {-3, 0},
                                         {-3, -1}, {-3, -2}, {-3, -3}, {-2, -3}};

// Both forms start from the 'S' cell at column 24, row 5. Open, it lays two floor tiles one row
// down and a ladder at column 26 from row 5 to row 9. Shut, the same column is filled with blocks
// over those same rows.
void LobbyPassage(Level& level, float x, float y, bool open) {
    if (open) {
        PutTileAtPoint(level, x, y - 1, TYPE_FLOOR_86);
        PutTileAtPoint(level, x + 1, y - 1, TYPE_FLOOR_86);
        PutTileAtPoint(level, x + 2, y, TYPE_LADDER);
        // The ladder top lies level with the two floor tiles beside it, so this row of the ladder
        // needs its own type; the loop below continues with plain ladder from two rows down.
        PutTileAtPoint(level, x + 2, y - 1, TYPE_LADDER_TOP);
        for (int k = 2; k <= 4; ++k) PutTileAtPoint(level, x + 2, y - k, TYPE_LADDER);
        return;
    }
    for (const CellOffset& at : kShutPassage) PutTileAtPoint(level, x + at.dx, y + at.dy, TYPE_BLOCK);
}

// Exactly one of the two forms is built, and they share cells: the block walls and the two plain
// floor tiles both use columns 18 and 19 of row 7.
void LobbyWorkshop(Level& level, float x, float y, bool standing) {
    if (standing) {
        // The sign tile is transparent and the decoration on the next line is drawn in its place.
        if (Entity* sign = PutTileAtPoint(level, x, y - 1, TYPE_CAMP_SIGN)) sign->alpha = 0.0f;
        Decorate(level, x, y - 1, TYPE_SHOP_DECOR, 23, 1, 1, 25.0f);
        PutTileAtPoint(level, x - 2, y - 1, TYPE_FLOOR_86);
        for (const CellOffset& at : kWorkshopWalls) PutTileAtPoint(level, x + at.dx, y + at.dy, TYPE_BLOCK);
        return;
    }
    Add(x, y, TYPE_LAMP);
    Decorate(level, x - 2, y - 1, TYPE_BG_94, 45);
    PutTileAtPoint(level, x - 3, y - 3, TYPE_FLOOR_86);
    PutTileAtPoint(level, x - 2, y - 3, TYPE_FLOOR_86);
}

// The shortcut doors of the camp, shown once their stage is built.
struct ShortcutDoor {
    char code;
    // Inclusive. ShortcutBuilder in the room between levels raises the progress to 1, 3 and 5, so
    // a door starting at 2, 4 or 6 does not show yet when the builder has merely arrived.
    int32_t shownFrom;  // shortcut progress
    int32_t target;     // the area it leads to
    int32_t frame;
    bool reflective;
    int32_t creature;  // 0: by the wins, below
    // Shortcut progress from which the creature appears; 0 selects the test on the wins instead.
    int32_t creatureFrom;
};
// The frames match the even style numbers that ExitStyle uses for the doors into the second, third
// and fourth areas.
constexpr ShortcutDoor kShortcutDoors[] = {
    {'A', 2, 2, 2, false, TYPE_CRITTER_1059, 3},
    {'B', 4, 3, 4, true, TYPE_PENGUIN, 5},
    {'C', 6, 4, 6, false, TYPE_CRITTER_1067, 0},
};

void LobbyShortcutDoor(Level& level, const ShortcutDoor& door, float x, float y) {
    const SaveData& save = G().saveData;
    if (save.shortcutProgress < door.shownFrom) return;
    if (Entity* exit = PutTileAtPoint(level, x, y, TYPE_EXIT)) exit->doorTarget = door.target;
    if (Entity* frame = AppendDoorFrame(level, x, y, door.frame); frame && door.reflective)
        frame->reflective = 1;
    // At progress 2 door 'A' stands without its creature, which joins at 3. Door 'C' asks for a
    // normal or a special win instead.
    const bool creature = door.creatureFrom > 0 ? save.shortcutProgress >= door.creatureFrom
                                                : save.wins > 0 || save.specialWins > 0;
    if (creature) level.SpawnAt(x, y, door.creature);
}

// In a single-player game progress 0 gives the journal, 2 gives the door, and 1 or anything above
// 2 leaves the spot empty. Other player counts get nothing here.
void LobbyTutorialDoor(Level& level, float x, float y) {
    Game& g = G();
    if (g.joinedPlayers != 1) return;
    if (g.saveData.campProgress == 2) {
        AppendPiece(level, x, y + 1.25f, TYPE_BG_LOBBY_ART_2, 3);
        if (Entity* exit = PutTileAtPoint(level, x, y, TYPE_EXIT)) {
            // Transparent like the main door's tile; the art piece appended above stands in for
            // it.
            exit->alpha = 0.0f;
            exit->doorTarget = 1;
        }
    } else if (g.saveData.campProgress == 0) {
        level.SpawnAt(x, y, TYPE_JOURNAL_PICKUP);
    }
}

}  // namespace

void Level::BuildIntroScene() {
    const Grid grid = kIntroGrid;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
            const float x = CellX(c), y = CellY(r);
            switch (grid[r][c]) {
                case '1':
                    if (!TileAt(*this, c, r)) PutTile(*this, c, r, TYPE_BLOCK);
                    break;
                case '2':
                    IntroStoneBlock(*this, c, r, -0.6f, kIntroStoneTop);
                    break;
                case '3':
                    IntroStoneBlock(*this, c, r, 0.6f, kIntroStoneBottom);
                    break;
                case 'L':
                    Add(x, y, TYPE_LAMP);
                    break;
                case 'b':
                    PlantGroup(*this, x, y, TYPE_TREE_CANOPY, {23, 23, 22, 22, 21});
                    break;
                case '9':
                    // '9' is in column 7, so the offset moves the entrance far out to the left of
                    // the grid. No entrance tile is placed, just the position.
                    entranceX = x - kIntroEntranceOffset;
                    entranceY = y;
                    break;
                default:
                    break;
            }
        }
    }
    // Comes after the walk, when the cells hold their final tiles.
    MergeTileSprites(true, 3, 35, 3, 43);
}

void Level::BuildLobbyScene() {
    Game& g = G();
    const SaveData& save = g.saveData;
    // These two values decide both the passage and the workshop, so the two calls below must be
    // read together.
    const int32_t plays = save.plays, shortcut = save.shortcutProgress;
    const Grid grid = kLobbyGrid;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
            const float x = CellX(c), y = CellY(r);
            const char code = grid[r][c];
            switch (code) {
                case '1':
                    PutTile(*this, c, r, TYPE_BLOCK);
                    break;
                case '2':
                    PutTile(*this, c, r, TYPE_FLOOR_86);
                    break;
                case 'L':
                    PutTile(*this, c, r, TYPE_LADDER);
                    break;
                case '3':
                    Decorate(*this, x, y, TYPE_BG_94, 45);
                    break;
                case 'p':
                    PutTileAtPoint(*this, x, y, TYPE_LADDER_TOP);
                    // The cell below is '0' in the grid. Without this tile the ladder of column 2,
                    // which has 'L' in rows 2, 3, 6 and 7, would have a gap in row 5.
                    PutTileAtPoint(*this, x, y - 1, TYPE_LADDER);
                    Decorate(*this, x, y, TYPE_BG_94, 46);
                    Decorate(*this, x, y - 1, TYPE_BG_94, 46);
                    Decorate(*this, x, y + 1, TYPE_BG_94, 44);
                    Decorate(*this, x, y + 2, TYPE_BG_94, 44);
                    for (int k = 0; k < 3; ++k)
                        Decorate(*this, x + 1 + k, y + 1, TYPE_SHOP_DECOR, 40 + k, 1, 1, 25.0f);
                    Decorate(*this, x + 3.5f, y + 1.5f, TYPE_SHOP_DECOR, 43, 1, 1, 25.0f);
                    break;
                case '=':
                    PutTile(*this, c, r, TYPE_FLOOR_86);
                    Decorate(*this, x, y + 1, TYPE_BG_94, 44);
                    Decorate(*this, x, y + 2, TYPE_BG_94, 44);
                    break;
                case 'l':
                    Add(x, y, TYPE_LAMP);
                    break;
                case 'b':
                    PlantGroup(*this, x, y, TYPE_BG_94, {26, 26, 25.9f, 25.9f, 25.8f});
                    break;
                case 'T':
                    // Added one cell down, in row 7, so that he stands on the floor of row 8.
                    // Unlike ShortcutBuilder's, this one depends on no progress.
                    Add(x, y - 1, TYPE_TUNNELMAN);
                    break;
                case 'S':
                    // Stays shut until three plays or the first shortcut stage, whichever comes
                    // first.
                    LobbyPassage(*this, x, y, plays >= 3 || shortcut >= 1);
                    break;
                case 'Z':
                    // With 3 plays and progress 0 or 1 the workshop stands; from progress 2 on it
                    // is gone, however many plays there are. A save with progress 1 gets it even
                    // below three plays. Each case that builds it also opens the passage above.
                    LobbyWorkshop(*this, x, y, (plays >= 3 && shortcut < 2) || shortcut == 1);
                    break;
                case 'A':
                case 'B':
                case 'C':
                    for (const ShortcutDoor& door : kShortcutDoors)
                        if (door.code == code) LobbyShortcutDoor(*this, door, x, y);
                    break;
                case 'Y':
                    LobbyTutorialDoor(*this, x, y);
                    break;
                case 'X':
                    MainDoor(*this, x, y);
                    break;
                case '9':
                    entranceX = x;
                    entranceY = y;
                    break;
                default:
                    break;
            }
        }
    }
    MergeTileSprites(false, 0, 11, 0, 46);
}
