// The start and the end of the luxplan module in the host: the welcome
// line, the command table of group "KPOrlum" (the thirteen commands of
// both illuminance methods and the handler exports the host calls), the
// module's folders and files, and at the end the cached database
// connections and the two modeless dialogs let go.
#pragma once

#include <afxwin.h>

// One command of the table. A command whose handler is not part of this
// build has no function and is not mounted: the host then says it does
// not know the command, rather than run a handler that does nothing.
struct LuxCommand {
    const char* name;       // the command the user or a dialog types
    const char* handler;    // the handler export the host looks up by name
    void (*function)();     // that export, or null while it is not built
};

extern const LuxCommand kLuxCommands[];
extern const int kLuxCommandCount;
extern const char kLuxCommandGroup[];

// What ExModuleLoad does: the welcome line, the commands of the table that
// exist, in its order, then the folders and files of the module whose
// instance is given. The number of commands mounted.
int LuxModuleLoad(HINSTANCE instance);
// What ExModuleUnload does: the group unmounted, every cached connection
// closed and the device kinds forgotten, the lumen and then the point
// dialog destroyed and freed.
void LuxModuleUnload();
