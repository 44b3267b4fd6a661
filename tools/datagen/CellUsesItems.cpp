// The cell-use table's rows for the item, effect and rubble sheets and the journal's pictures.
#include "tools/datagen/CellUses.h"

namespace datagen {

void AddItemCellUses(std::vector<CellUse>& uses) {
    (void)uses;
}

}  // namespace datagen
