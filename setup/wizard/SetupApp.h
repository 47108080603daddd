// The installer's start: the application object checks the settings file,
// finds the host and asks when it runs, runs the pre-run list, shows the
// backdrop and the wizard, and after a finished wizard takes the final
// steps (or, after a cancelled unpacking, says what was written). There
// is no main window after the wizard: the program ends.
#pragma once

#include <afxwin.h>

#include "SetupSettings.h"

// The setup folder of the installer's own file: its path up to and with
// the last backslash.
CString SetupFolderOf(const CString& programPath);

class CSetupApp : public CWinApp {
public:
    CSetupApp();
    BOOL InitInstance() override;

    SetupSettings m_settings;
};
