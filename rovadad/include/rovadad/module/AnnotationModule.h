// The annotation module rovadad in the host: its globals (the module's
// instance, its folders and the two modeless palettes), its command table of
// group "POWER_ROVADAD_COMMANDS", its five preview classes, and what its
// ExModuleLoad and ExModuleUnload do.
#pragma once

#include <afxwin.h>

#include "rovadad/module/AnnotationPaths.h"

class AnnotationPalette;
class BreakLinePalette;

// One command of the table: what is typed and the handler export the host
// looks up by name, with that export.
struct AnnotationCommand {
    const char* name;       // "COM_BZ", "ROVADAD_ONE", ...
    const char* handler;    // "ROVADADmain", "FIRSTmain", ...
    void (*function)();     // the export itself
};

extern const AnnotationCommand kAnnotationCommands[];
extern const int kAnnotationCommandCount;     // 21
extern const char kAnnotationCommandGroup[];  // "POWER_ROVADAD_COMMANDS"

// The preview classes, in the order they are announced, registered and
// removed.
extern const char* const kAnnotationPreviewClasses[];
extern const int kAnnotationPreviewClassCount;  // 5

// The module globals, one instance for the life of the loaded module.
struct AnnotationModuleGlobals {
    HINSTANCE moduleInstance = nullptr;          // the module's own instance
    AnnotationPaths paths;                       // the three folders
    CString moduleFolder;                        // the root without its trailing backslash
    AnnotationPalette* annotationPalette = nullptr;  // the palette of COM_BZ, null when closed
    BreakLinePalette* breakLinePalette = nullptr;    // the palette of COM_SYB, null when closed
    int breakLayoutMode = 1;                     // the break palette's option row: 1 after a first-row
                                                 // button and at start, 0 after a second-row button
};

AnnotationModuleGlobals& RovadadGlobals();

// The folder above the one that holds the module file: the full name cut at
// its last backslash, then, when a backslash remains at an index above 1,
// cut there too. "C:\Vaelmor\arx\rovadad.arx" gives "C:\Vaelmor".
CString ModuleFolderOf(const CString& moduleFileName);

// ExModuleLoad: the welcome line, the 21 commands in table order, the
// folders of the module of that instance, the five preview classes
// announced and registered (a class registered already is left as it is).
void AnnotationModuleLoad(HINSTANCE instance);
// ExModuleUnload: the command group removed, the class records deleted (a
// record that is missing is passed over), both palettes destroyed.
void AnnotationModuleUnload();

// Writes the registry value Element_libName (the library that the
// symbol-library module outside the suite opens); the registry routine's
// result, 0 on success.
int SetElementLibName(CString libraryName);
