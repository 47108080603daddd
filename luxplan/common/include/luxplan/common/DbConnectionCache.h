// The module's database connections: one open KpAccess per database file
// (keyed by its path in lower case) for the life of the module, because
// opening a connection is slow and the dialogs ask the databases on almost
// every click. A file that failed to open is remembered as a null entry,
// so that it is reported once, until the cache is emptied.
#pragma once

#include <afx.h>

class KpAccess;

// The open connection for the file, or null. The caller uses it for the
// operation at hand and never frees it.
KpAccess* GetDbConnection(CString filePath);

// Closes and frees every cached connection and empties the cache, so that
// the next request opens its file again.
void CloseDbConnections();
