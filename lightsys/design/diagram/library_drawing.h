// Writing a library drawing of the module (the typical-scheme libraries
// LumqModel.dwg and DlxtModel.dwg) back to its file whole: it is written
// under a private name beside the library, which then takes the library's
// place, so that a write that fails half way - a full disk, a library that
// cannot be replaced - leaves the library as it was, never a drawing cut
// short in its place; a library that is a link stays one, and the file
// keeps its permissions.
#pragma once

#include <afx.h>

class OdDbDatabase;

// Writes the database as a DWG drawing of version code 23 to the path. The
// database keeps the library's name as its file name. 1 when the library
// now holds it; 0 when it could not be written, the library untouched and
// no file of the attempt left behind.
int WriteLibraryDrawing(OdDbDatabase* db, const CString& path);
