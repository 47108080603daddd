// A library drawing written whole; see library_drawing.h.
#include "library_drawing.h"

#include "DbDatabase.h"
#include "KpGlb.h"
#include "OdError.h"

int WriteLibraryDrawing(OdDbDatabase* db, const CString& path) {
    if (!db || path.IsEmpty()) return 0;
    // The drawing library writes a file through the platform's one writer
    // of whole files: a private file beside the library (beside its target,
    // when the library is a link), renamed over it with its mode once it is
    // whole. A write that fails leaves the library as it was.
    try {
        db->writeFile(KpGlb::TransToOdStr(path), OdDb::kDwg, OdDb::vAC15);
    } catch (const OdError&) {
        return 0;
    }
    return 1;
}
