// XData records as joined texts, the form in which the drawing-information
// record travels inside the library: an application name and its values
// joined with "$" ("KP_DWGINFO$100$200$$$").
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbObject.h"

namespace cadutil {

// Cuts the first piece off a "$"-joined text: the rest is trimmed, the
// piece is what comes before the first separator (trailing blanks
// removed), the rest what follows it (leading blanks removed). Without a
// separator the piece is the whole rest and the rest becomes empty.
void SplitFirstToken(CString& rest, CString& first, CString separator);

// Reads (write false) or writes the records on the object. Reading
// replaces each record by its upper-cased application name and the texts
// of that application's groups, and gives 0 at the first application the
// object lacks (the records from there on unchanged). Writing replaces
// the XData of each record's application by 1000 groups of its values,
// registering the application when needed; it refuses (0, nothing
// written) an application name over 103 bytes or a value over 107.
// An empty record array gives 0.
int TransferXDataRecords(bool write, OdDbObject* object, CStringArray& records);

// 1 when the drawing file of the path exists (a ".dwg" path finds the
// file the platform stores it in).
int DwgFileExists(CString path);

}  // namespace cadutil
