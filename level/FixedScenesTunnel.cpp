// The room between two levels: one of five fixed grids chosen by the level
// just finished and the special-level flags (the loader advances them only
// when the room is left), its blocks and door styles showing the area left
// and the area ahead, the rescued damsel, and in a single-player game after
// levels 4, 8 and 12 the shortcut builder, whose arrival opens the next stage
// of the camp's shortcut in the save.
#include "engine/Random.h"
#include "engine/TextureManager.h"
#include "level/EntityBackground.h"
#include "level/FixedScenes.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;
using namespace fixedscenes;

namespace fixedscenes {

// clang-format off
const std::string_view kTunnelGrids[5][14] = {
    {"111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111111111111111111111122", "111111111111111111112222", "111111111111111111222222",
     "111111111111111112122222", "111111111111111122222222", "111111111111121222222222",
     "111000000000000000000222", "111090000T0000D0000X0222", "111111111111221222222222",
     "111111111111121212222222", "111111111111111122222222"},
    {"111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111111111111111111111111", "111111111111111111111111", "112222222222222222222211",
     "112000t000000000t0000211", "112090000T0t00D0000X0211", "112222222222222222222211",
     "111111111111111111111111", "111111111111111111111111"},
    {"111122222222222222222222", "111111122222222222222222", "111111111222222222222222",
     "111111111122222222222222", "111111111122222222222222", "111111111112222222222222",
     "111111111112222222222222", "111111111112222222222222", "111111111112222222222222",
     "111000000000000000000222", "111090000T0000D0000X0222", "111111111112222222222222",
     "111111111112222222222222", "111111111112222222222222"},
    {"111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111000000000000000000111", "111090000T0000D0000X0111", "111333333333333333333111",
     "111111111111111111111111", "111111111111111111111111"},
    {"111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111111111111111111111111", "111111111111111111111111", "111111111111111111111111",
     "111000000000000000000111", "111090000T0000D0000X0111", "111111111111111111111111",
     "111111111111111111111111", "111111111111111111111111"},
};
// clang-format on

int ChooseTunnelGrid() {
    // The first test that holds wins, so an area's last level takes grid A even when the haunted
    // castle or worm flag is set. With no flags set, level 4 gives A, level 3 gives D and level 6
    // gives E. The mothership flag turns off the first test altogether, and level 12 then falls
    // through to E unless one of the two flags below is set.
    const Game& g = G();
    const int32_t n = g.levelNumber;
    const bool areaEnd = n == 4 || n == 8 || n == 12 || n == 16;
    if (!g.mothership && (areaEnd || g.cityOfGold || g.cityOfGoldEntered || g.mothershipEntered)) return 0;
    if (g.hauntedCastle) return 1;
    if (g.wormEntered) return 2;
    if (n <= 4) return 3;
    return 4;
}

}  // namespace fixedscenes

namespace {

constexpr int32_t kTunnelBackdropTexture = 209;  // the haunted castle's hall behind the room
constexpr int32_t kCityOfGoldDoorTexture = 210;
constexpr int32_t kLevelSignFrame = 43;  // + the level number: the sign of the level just finished

bool InRange(int32_t n, int32_t first, int32_t last) {
    return n >= first && n <= last;
}

int32_t OuterBlock() {
    // Called once per '1' cell rather than once per room, so the ice blocks of levels 9 to 12 are
    // rolled cell by cell, on average 1 in 80.
    const Game& g = G();
    if (g.mothershipEntered) return TYPE_MOTHERSHIP_BLOCK;
    if (g.cityOfGoldEntered) return TYPE_BLOCK_COG;
    if (g.cityOfGold) return TYPE_BLOCK_TEMPLE;
    if (InRange(g.levelNumber, 9, 12) && !g.mothership && !g.wormLevel)
        return NextRandom() % 80 == 0 ? TYPE_ICE_BLOCK : TYPE_BLOCK;
    return TYPE_BLOCK;
}

// The blocks of the area ahead; -1 places nothing.
int32_t AheadBlock() {
    // The special-level flags go before the level number: with cityOfGold set, level 16 gives
    // TYPE_BLOCK and not the type from the switch. In the haunted castle the roll is made per
    // cell, which mixes about one plain block into five.
    const Game& g = G();
    const int32_t n = g.levelNumber;
    if (g.wormEntered) return InRange(n, 5, 8) ? TYPE_BLOCK_JUNGLE : TYPE_BLOCK_ICE;
    if (g.hauntedCastle) return NextRandom() % 5 == 0 ? TYPE_BLOCK : TYPE_BLOCK_TEMPLE;
    if (g.mothershipEntered) return TYPE_BLOCK_ICE;
    if (g.cityOfGoldEntered) return TYPE_BLOCK_TEMPLE;
    if (g.cityOfGold) return TYPE_BLOCK;
    switch (n) {
        case 4:
            return TYPE_BLOCK_JUNGLE;
        case 8:
            return TYPE_BLOCK_ICE;
        case 12:
            return TYPE_BLOCK_TEMPLE;
        case 16:
            return TYPE_FLOOR_74;
        default:
            return -1;
    }
}

struct DoorStyle {
    // An even number naming a pair of frames: the exit door uses it as it is, the entrance door
    // adds one.
    int32_t style;
    bool reflective;
};

// Style of the area just left, so the last level of an area still counts as that area: level 8
// gives 2 here while ExitStyle gives 4. The order matters, as cityOfGoldEntered has no effect on
// levels 5 to 12, whose ranges are tested first.
DoorStyle EntranceStyle() {
    const Game& g = G();
    const int32_t n = g.levelNumber;
    if (g.wormLevel) return {10, false};
    if (g.mothership || g.mothershipEntered) return {12, false};
    if (g.hauntedCastle) return {6, false};
    if (InRange(n, 5, 8)) return {2, false};
    if (InRange(n, 9, 12)) return {4, true};
    if (g.cityOfGoldEntered) return {14, true};
    if (InRange(n, 13, 16)) return {6, false};
    if (InRange(n, 17, 20)) return {8, false};
    return {0, false};
}

DoorStyle ExitStyle() {
    const Game& g = G();
    const int32_t n = g.levelNumber;
    // Here the worm and mothership styles apply just while the matching entered flag is unset;
    // EntranceStyle keeps them after that too. With both worm flags set on level 7 and no others,
    // the entrance gets style 10 and the exit falls through to 2.
    if (g.wormLevel && !g.wormEntered) return {10, false};
    if (g.mothership && !g.mothershipEntered) return {12, false};
    if (g.hauntedCastle) return {6, false};
    if (InRange(n, 5, 8)) return n == 8 ? DoorStyle{4, true} : DoorStyle{2, false};
    if (InRange(n, 9, 12)) return n == 12 ? DoorStyle{6, false} : DoorStyle{4, true};
    if (g.cityOfGold) return {14, true};
    // Level 16 leads on to style 8, while 13 to 15 keep 6.
    if (InRange(n, 13, 16)) return {n == 16 ? 8 : 6, false};
    if (InRange(n, 17, 20)) return {8, false};
    if (n == 4) return {2, false};
    return {0, false};
}

// The builder comes at the end of the first three areas; his arrival opens
// the next shortcut stage with three payments owed.
void ShortcutBuilder(Level&, float x, float y) {
    Game& g = G();
    if (g.joinedPlayers != 1) return;
    // A reference into the save, so the assignment below changes the stored progress directly.
    int32_t& stage = g.saveData.shortcutProgress;
    // The stage the save must already have reached for the builder to start the next one: 0 after
    // level 4, 2 after level 8, 4 after level 12.
    int32_t opened = 0;
    switch (g.levelNumber) {
        case 4:
            opened = 0;
            break;
        case 8:
            opened = 2;
            break;
        case 12:
            opened = 4;
            break;
        default:
            return;
    }
    // After level 8 with stage 2, the stage becomes 3 and three payments are owed. Coming back
    // with stage 3 skips this block, so payments already made are not reset.
    if (stage == opened) {
        stage = opened + 1;
        g.saveData.shortcutPaymentsLeft = 3;
    }
    // Holds for a stage just opened and for one still being paid. After level 8 a stage of 0 or 1
    // is too early and 4 or more is done, so he stays away.
    if (stage != opened + 1) return;
    if (Entity* man = Add(x, y, TYPE_TUNNELMAN)) man->facingLeft = 1;
    g.tunnelBuilderPresent = 1;
}

void TunnelEntrance(Level& level, float x, float y) {
    Game& g = G();
    // The tile is transparent; the door frame appended below is what is seen. The entrance
    // position is taken from the cell, so it is set even when no tile could be made.
    if (Entity* door = PutTileAtPoint(level, x, y, TYPE_ENTRANCE)) door->alpha = 0.0f;
    level.entranceX = x;
    level.entranceY = y;
    const DoorStyle style = EntranceStyle();
    // Plus one picks the entrance half of the frame pair: level 8 has style 2 and so shows frame
    // 3.
    if (Entity* frame = AppendDoorFrame(level, x, y, style.style + 1); frame && style.reflective)
        frame->reflective = 1;
    if (g.wormEntered) {
        if (Entity* glow = Decorate(level, x + 1, y, TYPE_BG_DECOR, 4, 8, 8)) {
            glow->reflective = 1;
            glow->alpha = 0.3f;
        }
    } else if (g.mothershipEntered) {
        // Two rows of nine wall pieces, from one cell left of the entrance to seven cells right of
        // it, covering both open rows of the room.
        for (int row = 0; row < 2; ++row)
            for (int k = 0; k <= 8; ++k) Decorate(level, x - 1 + k, y + row, TYPE_BACKWALL, 47);
    } else if (g.cityOfGoldEntered) {
        if (Entity* gold = Decorate(level, x + 1, y, TYPE_BG_DECOR, 12, 8, 8)) gold->reflective = 1;
    } else if (g.cityOfGold) {
        if (Entity* gate = Decorate(level, x + 1, y, TYPE_BG_DECOR, 9, 8, 8))
            gate->texture = g.textureManager ? g.textureManager->FindById(kCityOfGoldDoorTexture) : nullptr;
    }
    // Tested apart from the chain above, so the castle's hall can come in addition to one of those
    // backdrops.
    if (g.hauntedCastle) {
        TextureRecord* record =
            g.textureManager ? g.textureManager->FindById(kTunnelBackdropTexture) : nullptr;
        Entity* hall = AppendPiece(level, x + 8, y + 0.5f, TYPE_ROOM_BACKDROP, -1);
        if (hall) {
            hall->width = 20.0f;
            // Two cells high and set half a cell up, to fill the two open rows 9 and 10.
            hall->height = 2.0f;
            // May be null when there is no texture manager or the record is not found. AppendPiece
            // left the piece in texture mode 2; the call below changes that once size and texture
            // are set.
            hall->texture = record;
            // Tiled once per cell size / 64 tiles (a sheet of smaller cells keeps the whole picture).
            if (auto* background = dynamic_cast<EntityBackground*>(hall)) background->SetTextureMode(1);
        }
    }
}

void TunnelExit(Level& level, float x, float y) {
    const Game& g = G();
    const int32_t n = g.levelNumber;
    if (Entity* door = PutTileAtPoint(level, x, y, TYPE_EXIT)) door->alpha = 0.0f;
    level.exitX = x;
    level.exitY = y;
    // Evaluated on the same flags as the entrance, since the room changes neither them nor the
    // level number while it is built.
    const DoorStyle style = ExitStyle();
    if (Entity* frame = AppendDoorFrame(level, x, y, style.style); frame && style.reflective)
        frame->reflective = 1;
    // Area ends get a backdrop behind the exit: level 4 uses frame 4, levels 8, 12 and 16 use
    // frame 13. Level 12 goes without when the mothership flag is set.
    if (n == 4) {
        Decorate(level, x, y, TYPE_BG_DECOR, 4, 6, 6);
    } else if (n == 8 || n == 16 || (n == 12 && !g.mothership)) {
        Decorate(level, x, y, TYPE_BG_DECOR, 13, 6, 6);
    }
    // Level 4 gives frame 47, one and a half cells left of the exit.
    Decorate(level, x - 1.5f, y, TYPE_SHOP_DECOR, kLevelSignFrame + n, 1, 1, 24.0f);
}

}  // namespace

void Level::BuildTunnelScene() {
    Game& g = G();
    // Cleared first, because ShortcutBuilder sets it but does not clear it; otherwise a room
    // without the builder would keep the value of an earlier one.
    g.tunnelBuilderPresent = 0;
    const Grid grid = kTunnelGrids[ChooseTunnelGrid()];
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
        for (int c = 0; c < static_cast<int>(grid[r].size()); ++c) {
            const float x = CellX(c), y = CellY(r);
            switch (grid[r][c]) {
                case '1':
                    PutTile(*this, c, r, OuterBlock());
                    break;
                case '2':
                    if (const int32_t type = AheadBlock(); type >= 0) PutTile(*this, c, r, type);
                    break;
                case '3':
                    PutTile(*this, c, r, TYPE_FLOOR_86);
                    break;
                case 't': {
                    // The two halves are rolled separately, so 62 can stand beside 46 as well as
                    // beside 63. The order of the rolls is part of the random sequence, and moving
                    // one changes what later rolls give.
                    const int32_t left = NextRandom() % 2 == 0 ? 62 : 45;
                    Decorate(*this, x, y, TYPE_BG_3005, left);
                    const int32_t right = NextRandom() % 2 == 0 ? 63 : 46;
                    Decorate(*this, x + 1, y, TYPE_BG_3005, right);
                    break;
                }
                case 'D':
                    // No damsel delivered leaves the spot empty; the grid stays the same.
                    if (g.damselDeliveredThisLevel)
                        if (Entity* damsel = Add(x, y, TYPE_DAMSEL)) damsel->facingLeft = 1;
                    break;
                case 'T':
                    ShortcutBuilder(*this, x, y);
                    break;
                case '9':
                    TunnelEntrance(*this, x, y);
                    break;
                case 'X':
                    TunnelExit(*this, x, y);
                    break;
                default:
                    break;
            }
        }
    }
    // Both calls follow the walk, since the blocks, doors and level positions are all in place by
    // then.
    MergeTileSprites(true, 0, 14, 2, 24);
    DecorateTunnel();
}
