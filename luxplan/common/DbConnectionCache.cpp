// The database connection cache; see DbConnectionCache.h.
#include "luxplan/common/DbConnectionCache.h"

#include <afxcoll.h>
#include <afxwin.h>

#include "KpAccess.h"

namespace {

// Keeps one database connection per file path, opened at the first request and owned by this map.
// Callers borrow the pointer; CloseDbConnections deletes them all, so a pointer held across it is
// invalid.
CMapStringToPtr& connections() {
    static CMapStringToPtr map;
    return map;
}

}  // namespace

KpAccess* GetDbConnection(CString filePath) {
    // Windows paths ignore case, so spellings that differ in case share a connection.
    filePath.MakeLower();
    void* cached = nullptr;
    if (connections().Lookup(filePath, cached)) return static_cast<KpAccess*>(cached);
    auto* connection = new KpAccess;
    if (!connection->InitADOServer(filePath, "")) {
        // A plain box: the failure is the driver's, not one of the suite's checks.
        ::MessageBoxA(nullptr, "ADO ERR!", nullptr, MB_OK);
        delete connection;
        connection = nullptr;
    }
    // A failure is stored as null too: later requests return null without a new attempt until the
    // map is emptied.
    connections().SetAt(filePath, connection);
    return connection;
}

void CloseDbConnections() {
    CString path;
    void* value = nullptr;
    for (POSITION pos = connections().GetStartPosition(); pos;) {
        connections().GetNextAssoc(pos, path, value);
        if (!value) continue;
        auto* connection = static_cast<KpAccess*>(value);
        connection->CloseAll();
        delete connection;
    }
    connections().RemoveAll();
}
