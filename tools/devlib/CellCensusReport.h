// The report of the census of drawn cells (game/CellCensus.h): what was
// drawn held against the cell-use table and the painted sheets. play, bot
// --soak, scene and ending print it with --cells; the census tests read it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "tools/devlib/CellCensus.h"

namespace census {

// What is wrong with a drawn cell: not in the table, blank on its painted
// sheet, drawn while its sheet was not loaded; empty when nothing is.
std::vector<std::string> CellFaults(const CellCensus::Cell& cell, const CellCensus::Seen& seen);

// Prints each drawn cell without a use and each animation the table does not
// name, one a line, then "N cells drawn, M without a use" and the same for
// the animations; returns the number of cells and animations without a use.
int Print(const CellCensus& census, std::FILE* out = stdout);

// Prints every drawn cell, one a line: "drawn FILE WxH frame N: its use (first
// drawn STATE level L)", its use "-" when the table names none.
void PrintDrawn(const CellCensus& census, std::FILE* out = stdout);

}  // namespace census
