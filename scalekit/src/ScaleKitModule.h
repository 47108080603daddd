// The drawing-scale module's globals, its command table and its start and
// end: the host calls ExModuleLoad and ExModuleUnload (scalekit_entry.cpp),
// and the handlers of the four commands it has code for.
#pragma once

#include <afxwin.h>

class CDlgSetBlockParam;

struct ScaleKitGlobals {
    HINSTANCE instance = nullptr;               // the module's own file; its resources
    CString rootPath;                           // install root, final "\"; "RE.VEV" lies here
    CString txtPath;                            // the text folder
    CString iniFile;                            // txtPath + "scalekit.ini"
    CDlgSetBlockParam* blockDialog = nullptr;   // the one modeless block-parameter window
};
ScaleKitGlobals& ScaleKit();

// One mounted command: its name, and the name of its handler export
// (the same), with the handler where this module has one.
struct ScaleKitCommand {
    const char* name;
    void (*handler)();                          // null: mounted without code of ours
};
extern const char kScaleKitCommandGroup[];     // "VAELMORQMX_BORDER"
extern const ScaleKitCommand kScaleKitCommands[];
extern const int kScaleKitCommandCount;         // 20

// Says welcome, mounts the 20 commands and sets the folders; returns how
// many commands were mounted.
int ScaleKitLoad(HINSTANCE instance);
// Unmounts the group and frees the block-parameter window when it is open.
void ScaleKitUnload();

// Sets a host variable that holds a short; true when the host takes it.
bool SetSysVarShort(const char* name, short value);

// The command handlers.
extern "C" {
void COM_SCALESET();
void COM_BLOCKSET();
void COM_CBLKS();
void COM_CBLKR();
}
