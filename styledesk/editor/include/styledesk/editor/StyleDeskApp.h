// The start of the style editor. The module that wants a style picked or
// edited starts the program with a command word alone on its command line
// (" SETLUMQSYL" for the drawing styles, " SETPMDIM" for the plan-annotation
// styles); blanks around it and letter case do not matter, and any other
// command line ends the program at once without a window. One instance per
// word may run, kept alone by a named mutex ("IDD_BZP_SETLUMQSYL",
// "IDD_BZP_SETPMDIM"); a second is refused with "该程序已经打开！". The
// program runs the dialog of its word modally and ends; the chosen style
// comes back through the shared memory of StyleNameShare, not the exit code.
#pragma once

#include <afxwin.h>

extern const char kDrawingStyleWord[];     // "SETLUMQSYL"
extern const char kPlanLabelStyleWord[];   // "SETPMDIM"
extern const char kDrawingStyleMutex[];    // "IDD_BZP_SETLUMQSYL"
extern const char kPlanLabelStyleMutex[];  // "IDD_BZP_SETPMDIM"

// What the program does for its command line, with the root folder of its
// install tree (the folder above "arx", ending in "\"). The dialogs find the
// style files in the root's "KpTxt\".
void RunStyleDesk(const char* commandLine, const CString& rootFolder);

class CStyleDeskApp : public CWinApp {
public:
    CStyleDeskApp();
    // Runs RunStyleDesk for the command line in the tree above the program's
    // own "arx" folder, then ends the program.
    BOOL InitInstance() override;
};
