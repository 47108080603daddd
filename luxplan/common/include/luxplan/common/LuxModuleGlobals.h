// The module-wide values of luxplan: its own instance (where its dialogs,
// icons and folders are found), the install folders, the settings file and
// the colour-effect file, fixed when the module loads; the two modeless
// calculation dialogs, null until a command opens them.
#pragma once

#include <afxwin.h>


struct LuxModuleGlobals {
    HINSTANCE instance = nullptr;        // the module's own instance; resources of its dialogs
    CString rootPath;                    // the root folder, with a trailing backslash
    CString txtPath;                     // root + "KpTxt\": the databases and settings files
    CString libPath;                     // root + "Lib\"
    CString iniFile;                     // txtPath + the module's file title + ".ini" ("luxplan.ini")
    CString tintFile;                    // txtPath + "Tintset.syl"
    CDialog* pointDialog = nullptr;      // the point-method dialog (CKPDrawIsolineDlg), null until opened
    CDialog* lumenDialog = nullptr;      // the lumen-method dialog (COrlumDlg), null until opened
    int lastResult = 0;                  // the OdResult some drawing writes leave here
};

// The one instance, for the life of the loaded module.
LuxModuleGlobals& LuxGlobals();

// Sets the folders and files from the module's instance, as the module's
// load does: root, text and library folder, then the settings file from
// the module's own file title, then the colour-effect file.
void SetLuxFolders(HINSTANCE instance);

// The two databases of the text folder that every reader and writer of the
// module asks the connection cache for.
CString KpDataPath();
CString OrlumDotPath();
