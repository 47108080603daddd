// Small drawings for cadutil's tests: a new database with a few lines in
// model space, and paths of drawing files in the test's private folder.
#pragma once

#include <string>

#include "DbDatabase.h"
#include "DbObjectId.h"

namespace cadutiltest {

struct Drawing {
    OdDbDatabasePtr database;
    OdDbObjectIdArray lines;  // model-space lines, in the order added
};

// A drawing with the given number of lines.
Drawing newDrawing(int lineCount = 1);

// The Windows path (GBK) of a new file in a folder of its own.
std::string windowsPathOfNewFile(const std::string& fileName);

}  // namespace cadutiltest
