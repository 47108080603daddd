// The module's globals and its folders; see TextModule.h.
#include "scribe/module/TextModule.h"

#include "KpCommon.h"

TextModuleGlobals::~TextModuleGlobals() = default;

int TextModuleGlobals::Init() {
    const HINSTANCE instance = TextModule().instance;
    rootFolder = KpCommon::GetRootPath(instance);
    textFolder = KpCommon::GetTxtPath(instance);
    libraryFolder = KpCommon::GetLibPath(instance);
    return 1;
}

void TextModuleGlobals::CloseDialogs() {
    // Each of the two dialogs frees its object and clears its pointer when
    // its window is destroyed; one whose window is gone already is let go.
    for (CDialog** dialog : {&findDialog, &incrementDialog}) {
        CDialog* open = *dialog;
        *dialog = nullptr;
        if (open && ::IsWindow(open->GetSafeHwnd())) open->DestroyWindow();
    }
}

TextModuleState& TextModule() {
    static TextModuleState state;
    return state;
}
