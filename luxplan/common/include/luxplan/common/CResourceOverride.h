// The guard that makes luxplan's own resources current while one of its
// dialogs is made and run from code the host called: made right before the
// dialog object, ended after the dialog has been run and destroyed, so that
// its template, icons and strings are found in luxplan.
#pragma once

#include <afxwin.h>

class CResourceOverride {
public:
    CResourceOverride();
    virtual ~CResourceOverride();
    CResourceOverride(const CResourceOverride&) = delete;
    CResourceOverride& operator=(const CResourceOverride&) = delete;

private:
    HINSTANCE m_hPrevious;  // the resource handle current when the guard was made; null for none
};
