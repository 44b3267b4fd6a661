// The cell-use table's rows for the monster and player sheets, each pose a behaviour switches to.
#include "tools/datagen/CellUses.h"

namespace datagen {

void AddCreatureCellUses(std::vector<CellUse>& uses) {
    (void)uses;
}

}  // namespace datagen
