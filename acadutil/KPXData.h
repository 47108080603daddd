// KPXData: the suite's one-string XData on drawings of the other CAD host.
// Each key is a registered application of its own holding one text: the
// two groups [1001 app][1000 value], which replace whatever that
// application held and leave every other application alone. Names are
// used as given (not trimmed); a name or a value is at most 255 bytes.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "AcDbFacade.h"

#include "acadutil_export.h"

class ACADUTIL_API KPXData {
public:
    KPXData() = default;
    virtual ~KPXData();

    // Registers the names the drawing lacks: 3 for a null drawing or an
    // empty list, else the status of the last registration (0 when none
    // was needed).
    static Acad::ErrorStatus RegApps(AcDbDatabase* db, CStringArray& names);
    // On an object the caller opened for write; 3 for an empty name.
    static Acad::ErrorStatus SetEntXData(AcDbObject* object, CString app, CString value);
    static Acad::ErrorStatus SetEntXData(AcDbObjectId id, CString app, CString value);
    // The pairs in order, up to the shorter list; 0 whatever single pairs gave.
    static Acad::ErrorStatus SetEntXDatas(AcDbObject* object, CStringArray& apps, CStringArray& values);
    static Acad::ErrorStatus SetEntXDatas(AcDbObjectId id, CStringArray& apps, CStringArray& values);
    // The pair on every object that opens; 0.
    static Acad::ErrorStatus SetEntsXData(AcDbObjectIdArray& ids, CString app, CString value);
    // Stops at the first object that fails, with its status.
    static Acad::ErrorStatus SetEntsXDatas(AcDbObjectIdArray& ids, CStringArray& apps, CStringArray& values);
    // The text after app's 1001 group; empty when the object has none.
    static Acad::ErrorStatus GetEntXData(CString& value, AcDbObjectId id, CString app);
    static Acad::ErrorStatus GetEntXData(CString& value, AcDbObject* object, CString app);
    // One text per id, empty for an object that does not open.
    static Acad::ErrorStatus GetEntXData(CStringArray& values, AcDbObjectIdArray& ids, CString app);
};
