// KPTable: finds and creates layers, linetypes, dimension styles and text
// styles in the working drawing of the other CAD host. A record that
// exists is never changed: creating it again answers 0 and leaves it as
// it is.
#pragma once

#include <afx.h>

#include "AcDbFacade.h"

#include "acadutil_export.h"

class ACADUTIL_API KPTable {
public:
    KPTable() = default;
    virtual ~KPTable();

    // 3 for an empty name, 124 without a working drawing, else the failing
    // host call's status.
    static Acad::ErrorStatus CreateLayer(CString name, unsigned short colorIndex);
    // The linetype is loaded from the file first when the drawing lacks it;
    // a load that fails answers its status and no layer is made.
    static Acad::ErrorStatus CreateLayer(CString name, unsigned short colorIndex, CString linetype,
                                         CString linetypeFile, AcDb::LineWeight weight);
    static Acad::ErrorStatus GetLinetypeIdFromString(AcDbObjectId& id, CString linetype);
    static Acad::ErrorStatus LoadLineType(CString linetype, CString linetypeFile);
    static Acad::ErrorStatus CreateDimStyle(AcDbObjectId& id, CString name);
    // A new style uses "txt.shx" with the big font "hzdx.shx".
    static Acad::ErrorStatus CreateTextStyle(AcDbObjectId& id, CString name);
    // 137 for a name not in the table (an empty one included).
    static Acad::ErrorStatus GetTextStyleId(AcDbObjectId& id, CString name);
};
