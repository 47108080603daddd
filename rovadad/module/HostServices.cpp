// The annotation module's host services; see HostServices.h.
#include "rovadad/module/HostServices.h"

#include <afxwin.h>

#include "AccessCommonRegValue.h"
#include "KpScale.h"
#include "odre.h"
#include "sds.h"

namespace {

// The CMDECHO that the last cancel found, while it is still to be put back.
struct SavedCommandEcho {
    bool pending = false;
    short value = 1;
};
SavedCommandEcho& savedEcho() {
    static SavedCommandEcho saved;
    return saved;
}

void setCommandEcho(short value) {
    sds_resbuf rb = {};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    sds_setvar("CMDECHO", &rb);
}

// The built-in value is used whenever the read does not return 0, so a failed read can't pass on a
// half-written value.
double readReal(const char* name, const char* defaultText, double builtIn) {
    double value = builtIn;
    return AccessCommonRegValue(0, "", name, defaultText, nullptr, nullptr, &value) == 0 ? value : builtIn;
}

}  // namespace

// Saves CMDECHO only when no saved value is waiting. Two cancels in a row show why: the first
// saves 1 and sets 0, and the second would otherwise save that 0, so RestoreCommandEcho would
// leave the echo off for good.
void CancelCurrentCommand() {
    SavedCommandEcho& saved = savedEcho();
    if (!saved.pending) {
        sds_resbuf rb = {};
        if (sds_getvar("CMDECHO", &rb) == RTNORM && rb.restype == RTSHORT) {
            saved.value = rb.resval.rint;
            saved.pending = true;
        }
    }
    setCommandEcho(0);
    HWND main = sds_getmainhwnd();
    static char escape[2] = {27, 0};
    COPYDATASTRUCT data = {};
    data.dwData = 1;
    // Counts the escape character and the zero that ends the string.
    data.cbData = 2;
    data.lpData = escape;
    ::SendMessage(main, WM_COPYDATA, 0, (LPARAM)&data);
    ::SetActiveWindow(main);
}

void RestoreCommandEcho() {
    SavedCommandEcho& saved = savedEcho();
    if (!saved.pending) return;
    // Cleared so that a second restore does nothing and the next cancel reads CMDECHO afresh.
    saved.pending = false;
    setCommandEcho(saved.value);
}

double GetTextHeight() { return readReal("Height", "2.8", 2.8); }
double GetEnglishTextHeight() { return readReal("EngHeight", "2.8", 2.8); }
double GetTextWidthFactor() { return readReal("WidBiHei", "0.75", 0.75); }

int GetTextBase() {
    int value = 0;
    return AccessCommonRegValue(0, "", "Base", "0", nullptr, &value, nullptr) == 0 ? value : 0;
}

TextSettings ReadTextSettings() {
    TextSettings s;
    s.textHeight = GetTextHeight();
    s.englishTextHeight = GetEnglishTextHeight();
    s.widthFactor = GetTextWidthFactor();
    s.base = GetTextBase();
    return s;
}

CString FormatReal(double value, int decimals) {
    char text[SDS_RTOS_SIZE] = {};
    // Mode 2 is plain decimal notation. An empty string means failure, and OnUnitCloseUp relies on
    // that.
    if (sds_rtos(value, 2, decimals, text) != RTNORM) return CString();
    return text;
}

double CurrentScaleRatio() {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return 1.0;
    return KpScale::GetDrawScale(db) / KpScale::GetArchScale(db);
}

int RefreshEntity(OdDbEntityPtr& entity) {
    if (entity.isNull()) return 0;
    const OdDbObjectId id = entity->objectId();
    // The entity is closed before sds_entupd works on it by name, so its id has to be taken first.
    // The caller's pointer is null afterwards, whatever the result.
    entity.release();
    if (id.isNull() || id.isErased() || !id.isValid()) return 0;
    sds_name name;
    if (odreGetSdsName(name, id) != RTNORM) return 0;
    sds_entupd(name);
    sds_redraw(name, 1);
    return 1;
}
