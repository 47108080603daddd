// The templates of the material tables, drawn into the library's table
// drawing "table.dwg" beside the title blocks (the material-table library
// opens it as "Table.dwg"; the names compare without regard to case).
#pragma once

#include "DbDatabase.h"

// The eight template blocks the class file "Blockm_libfileclass.txt" names:
// for equipment, material and cable tables a header with its rows below
// (MXT2, BTET1, BTFT1), for the first two a header with its rows above
// (MXTB2, BTETB1), and a whole A4 page of each (BTMXB1, BTE1, BTF1).
void DefineMaterialTableTemplates(OdDbDatabase* db);
