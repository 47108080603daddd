// The other host's command-line functions (aced..., acut..., acdb... of
// entity names) over the host's own: the same selection engine, entity
// names, system variables and result-buffer lists, so that a selection, a
// pick or a variable means the same whichever API asks.
#pragma once

#include "AcDbFacade.h"
#include "sds.h"

typedef sds_name ads_name;
typedef sds_point ads_point;
typedef sds_real ads_real;

// Messages and lists take the host's functions as they stand.
#define acutPrintf sds_printf
#define acutBuildList sds_buildlist
inline int acutRelRb(resbuf* list) { return sds_relrb(list); }
inline resbuf* acutNewRb(int type) { return sds_newrb(type); }

inline int acedSSGet(const char* mode, const void* point1, const void* point2, const resbuf* filter, ads_name set) {
    return sds_ssget(mode, point1, point2, filter, set);
}
inline int acedSSLength(const ads_name set, long* length) { return sds_sslength(set, length); }
inline int acedSSName(const ads_name set, long index, ads_name entity) { return sds_ssname(set, index, entity); }
inline int acedSSFree(const ads_name set) { return sds_ssfree(set); }
inline int acedEntSel(const char* prompt, ads_name entity, ads_point picked) {
    return sds_entsel(prompt, entity, picked);
}
inline int acedGetVar(const char* name, resbuf* result) { return sds_getvar(name, result); }
inline int acedSetVar(const char* name, const resbuf* value) { return sds_setvar(name, value); }
inline int acedGetPoint(const ads_point base, const char* prompt, ads_point result) {
    return sds_getpoint(base, prompt, result);
}
inline int acedRedraw(const ads_name entity, int mode) { return sds_redraw(entity, mode); }
inline int acedAlert(const char* text) { return sds_alert(text); }
inline int acedFindFile(const char* name, char* result) { return sds_findfile(name, result); }
// A point (or, with displacement non-zero, a vector) from one coordinate
// system to another: RTSHORT 0 world, 1 user, 2 and 3 display; an entity
// name or an RT3DPOINT normal the object system of that normal.
inline int acedTrans(const ads_point point, const resbuf* from, const resbuf* to, int displacement,
                     ads_point result) {
    return sds_trans(point, from, to, displacement, result);
}

// The object of an entity name of the current drawing: eInvalidInput for a
// name that names none.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id);

// The host's main window, the parent of the modules' modeless dialogs;
// null when the host has none.
class CWnd;
CWnd* acedGetAcadFrame();
