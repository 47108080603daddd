// What the material-table fuzz targets share: the suite folder of the
// scratch area (a text folder with the shipped class file, which fixes the
// library's folders at the first call) and a drawing with the shipped
// template blocks.
#pragma once

#include <string>

#include "DbDatabase.h"

namespace vaelmor::fuzz {

// The scratch suite's text folder, as the suite names it ("...\KpTxt\").
// The first call writes the class file there and hands the folder to the
// library.
const std::string& materialTextFolder();

// A new drawing with the shipped templates of the material tables.
OdDbDatabasePtr materialTemplateDrawing();

}  // namespace vaelmor::fuzz
