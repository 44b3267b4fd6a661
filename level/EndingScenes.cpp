// The interior of the ending: the treasure chamber the players walk into after
// the last level of the temple or of hell, built from one fixed text grid. The
// ending state sets the level number to 1 before the build unless the run
// ended in hell (17..20), so "1" blocks come out as the mines' rock there and
// the hell pieces (ladders, the red tint of the wall art) appear only after a
// hell ending.
#include "engine/Camera.h"
#include "game/Entity.h"
#include "game/EntityType.h"
#include "game/Game.h"
#include "level/EntityBackground.h"
#include "level/Level.h"
#include "level/LevelGenerateSupport.h"

using namespace levelgen;

namespace {

constexpr int kInsideColumns = 46;
constexpr int kInsideRows = 15;
constexpr int kRiserPieces = 23;
constexpr int32_t kFirstRiserPieceFrame = 63;

// Row 0 at the top; each row is one grid row from column 0.
constexpr const char* kInsideGrid[kInsideRows] = {
    "1121111111211111111111111111111100000011111111", "1222111111111111111111111111111100000011111111",
    "222211211121111111111111111111110000000aa01111", "221211112222211111111111111110a00000000cb01111",
    "2222221221221111111111111110a0b000000000c01111", "2222222222221111111111111110c0b0000Z0000001111",
    "222222222222221111111111111000c000000000001111", "2222000000000000000000000000000000000000001111",
    "2222090000000000000000000000000000000000001111", "22222222222221211111111111111111LLLLLL11111111",
    "2002002000000000000000000000000000000000000001", "2WW2WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW1",
    "2WW2WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW1", "2WW2WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW1",
    "2222221111111111111111111111111111111111111111",
};

bool HellEnding() {
    return levelctx::InHell();
}

// A tile into the cell unless something already fills it.
Entity* PutIfEmpty(Level& level, int column, int row, int32_t type) {
    if (TileAt(level, column, row)) return nullptr;
    return PutTile(level, column, row, type);
}

// A ladder piece of the hell ending's climb; the builder keeps the cell's grid
// index in listIndex (PlaceTile also does), and the named frame when there is one.
void PutLadder(Level& level, int column, int row, int32_t frame) {
    Entity* ladder = PutTile(level, column, row, TYPE_LADDER);
    if (!ladder) return;
    if (frame >= 0) ladder->SetFrame(frame);
    ladder->listIndex = CellOf(column, row);
}

// A piece appended to the decorations as the factory sized it, shown through
// the frame named; null when the list is full.
Entity* Append(Level& level, float x, float y, int32_t type, int32_t frame) {
    if (!gGame || level.decorationCount >= kMaxDecorations) return nullptr;
    Entity* piece = gGame->CreateEntityDetached(x, y, type);
    if (!piece) return nullptr;
    if (auto* background = dynamic_cast<EntityBackground*>(piece)) background->textureMode = 2;
    piece->SetFrame(frame);
    return level.AppendDecoration(piece) ? piece : nullptr;
}

}  // namespace

void Level::BuildEndingInsideScene() {
    const bool hell = HellEnding();
    for (int row = 0; row < kInsideRows; ++row) {
        for (int column = 0; column < kInsideColumns; ++column) {
            const float x = CellX(column);
            const float y = CellY(row);
            switch (kInsideGrid[row][column]) {
                case '1':
                    PutIfEmpty(*this, column, row, TYPE_BLOCK);
                    break;
                case '2':
                    PutIfEmpty(*this, column, row, hell ? TYPE_FLOOR_74 : TYPE_BLOCK_TEMPLE);
                    break;
                case 'W':
                    PutIfEmpty(*this, column, row, TYPE_LAVA);
                    break;
                case 'a':
                    if (hell) PutLadder(*this, column, row, 3);
                    break;
                case 'b':
                    if (hell) PutLadder(*this, column, row, -1);
                    break;
                case 'c':
                    if (hell) PutLadder(*this, column, row, 1);
                    break;
                case 'L':
                    // The column that rises out of the floor: its head and the
                    // pieces stacked under it, out of sight below the chamber.
                    Add(x, y, TYPE_ENDING_RISER_A);
                    for (int k = 0; k < kRiserPieces; ++k) {
                        Entity* piece = Add(x, y - 3.0f - static_cast<float>(k), TYPE_ENDING_RISER_B);
                        if (piece && k == 0) piece->SetFrame(kFirstRiserPieceFrame);
                    }
                    break;
                case '9':
                    entranceX = x;
                    entranceY = y;
                    Append(*this, x, y - 0.08f, TYPE_DOOR_FRAME, hell ? 9 : 7);
                    TryAddDecoration(1, x - 2.0f, y, 6.0f, 6.0f, TYPE_BG_DECOR, hell ? 6 : 9, -1.0f, true);
                    break;
                case 'Z':
                    if (Entity* art = Append(*this, x, y, TYPE_BG_LOBBY_ART, 0); art && hell) {
                        art->tint[0] = 0.9f;
                        art->tint[1] = 0.2f;
                        art->tint[2] = 0.2f;
                        art->tint[3] = 1.0f;
                    }
                    break;
                default:
                    break;
            }
        }
    }
    MergeTileSprites(false, 3, 35, 3, 43);
}
