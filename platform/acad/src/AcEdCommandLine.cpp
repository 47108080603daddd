// Entity names of the other host's command line: the host's own names.
#include "AcEdCommandLine.h"

#include <afxwin.h>

#include "odre.h"

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
    id = AcDbObjectId();
    if (!name) return Acad::eInvalidInput;
    if (odreGetObjectId(id, name) != RTNORM || id.isNull()) return Acad::eInvalidInput;
    return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
    if (id.isNull()) return Acad::eNullObjectId;
    return odreGetSdsName(name, id) == RTNORM ? Acad::eOk : Acad::eInvalidInput;
}

CWnd* acedGetAcadFrame() { return AfxGetMainWnd(); }
