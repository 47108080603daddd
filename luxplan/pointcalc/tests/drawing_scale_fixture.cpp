// The drawing's scale record for the tests; see drawing_scale_fixture.h.
#include "drawing_scale_fixture.h"

#include "DbDatabase.h"
#include "DbObject.h"
#include "KpGlb.h"
#include "ResBuf.h"

void WriteDrawingScales(OdDbDatabase* database, const char* scale) {
    OdDbObjectPtr modelSpace = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    database->newRegApp(OdString(L"KP_DWGINFO"));
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"KP_DWGINFO"));
    OdResBufPtr tail = head;
    for (const char* field : {scale, scale, "", "", ""}) {
        OdResBufPtr rb = OdResBuf::newRb(1000, KpGlb::TransToOdStr(field));
        tail->setNext(rb);
        tail = rb;
    }
    modelSpace->setXData(head.get());
}
