// Drawing files as the block operations read and write them: read through
// the services of the host's current drawing, and written by the drawing
// writer, which replaces the file only once the new one is complete.
#pragma once

#include <afx.h>

#include "DbDatabase.h"

namespace cadutil {

// The drawing of the file, read whole and open to other readers and
// writers; null when it cannot be read (the library's error is not passed
// on: every caller has a result code for a file that yields nothing).
OdDbDatabasePtr ReadDwgFile(CString fileName);

// Writes the database into the file, created anew: the drawing goes to a
// temporary file beside it that takes the file's place when complete, so
// a failed write leaves the old file whole. 0, or the library's code of
// the failure.
OdResult SaveDwgFile(OdDbDatabase* database, CString fileName, OdDb::SaveType fileType, OdDb::DwgVersion version,
                     bool saveThumbnail, int dxfPrecision);

}  // namespace cadutil
