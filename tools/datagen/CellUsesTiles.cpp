// The cell-use table's rows for the tile sets and their decorations, area by area.
#include "tools/datagen/CellUses.h"

namespace datagen {

void AddTileCellUses(std::vector<CellUse>& uses) {
    (void)uses;
}

}  // namespace datagen
