// The text tools' module globals: the module's own instance and the host's
// main window, the pointers through which the commands reach the modeless
// dialogs, the placement mode that tells the text preview, its drag and
// the options dialog what the running command places, and the folders.
// They live as long as the loaded module; everything runs on the host's
// user-interface thread, so nothing is locked.
#pragma once

#include <afxwin.h>

class TextWindowDlg;
class TextParamDlg;
class TextOptionsDlg;
class PhraseLibraryDlg;

// What the running command places (the text preview and the options
// dialog read it).
enum PlacementMode {
    kPlacementNone = 1,        // no placement runs
    kPlacementPut = 2,         // QMX_HZ_PUT: the text window's text at a picked point
    kPlacementDynamic = 3,     // QMX_HZ_DT: the text window's text from a start point
    kPlacementPhrase = 4,      // QMX_HZ_INSERT: the phrase chosen in the phrase dialog
    kPlacementCopy = 5,        // QMX_HZ_FZ: copying texts
    kPlacementFillTable = 7,   // QMX_HZ_FILLTBL: the chosen phrase into a table cell
};

// The folders, the copy mode and the pointers of the find and increment
// dialogs. Constructed before ExModuleLoad runs, destroyed when the
// library is unloaded.
class TextModuleGlobals {
public:
    TextModuleGlobals() = default;
    virtual ~TextModuleGlobals();
    TextModuleGlobals(const TextModuleGlobals&) = delete;
    TextModuleGlobals& operator=(const TextModuleGlobals&) = delete;

    // The three folders from the module's instance; 1.
    int Init();
    // Destroys the windows of the find and the increment dialog where they
    // exist (each frees itself when its window goes) and clears both.
    void CloseDialogs();

    CString rootFolder;              // the install root, with a final backslash
    CString textFolder;              // the root and "KpTxt\"; "scribe.ini" lies here
    CString libraryFolder;           // the root and "Lib\"
    int copyMode = 1;                // 5 while the copy command runs, else 1
    CDialog* findDialog = nullptr;       // the find-and-replace dialog, while its window is open
    CDialog* incrementDialog = nullptr;  // the increment dialog, while its window is open
};

struct TextModuleState {
    HINSTANCE instance = nullptr;            // the module's own file: resources, icons, folders
    CWnd* hostMainWindow = nullptr;          // parent of every modeless dialog
    TextWindowDlg* textWindow = nullptr;     // QMX_HZ_WB
    TextParamDlg* paramDialog = nullptr;     // QMX_HZ_SZ
    TextOptionsDlg* optionsDialog = nullptr; // QMX_HZ_OPTION
    PhraseLibraryDlg* phraseDialog = nullptr;  // QMX_HZ_CZ
    int placementMode = kPlacementNone;
    int WordListAvailable = 0;   // 1 when the word list read the last time a phrase dialog opened
    TextModuleGlobals globals;
};

// The one instance of the module's globals.
TextModuleState& TextModule();
