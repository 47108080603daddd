// The module protocol of lightsys: the process-attach hook that keeps the
// module's instance handle, the entry the host calls after loading the
// module, the table of host commands it mounts in the group "KPLUMQ", and
// the exit the host calls before unloading it.
#pragma once

#include <vector>

#include <windows.h>

// Kept by the process attach of the module's file.
#define LS_DLL_PROCESS_ATTACH 1

// One row of the command table: the command as the host mounts it (upper
// case; the host matches names without regard to case) and the export
// name of its handler, a function without arguments or result.
struct LsCommandEntry {
    const char* name;
    const char* handlerExport;
};

// The commands in mounting order. A command joins the table with its
// handler: the table never names a handler the module does not hold.
const std::vector<LsCommandEntry>& LsCommandTable();

// The group every command of the module is mounted in.
extern const char kLsCommandGroup[];

// Keeps the instance handle on process attach; does nothing else and
// always succeeds.
BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);

extern "C" {
// Prints the welcome line, mounts the commands, turns on the dialogs'
// control support and fills the module globals. Returns 1.
int ExModuleLoad();
// Unmounts the command group and destroys the modeless dialogs still open.
void ExModuleUnload();
}
