// COM_SYB2 (FUHAOmain): the symbol library of another module, a module
// outside the suite that reads Element_libName to choose its library and is
// started by its command QMX_MAIN_ELEM. The library name is not put back:
// it stays "glyphs1" until something writes it again.
#include <afxwin.h>

#include "KpGlb.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "sds.h"

ROVADAD_COMMAND void FUHAOmain() {
    SetElementLibName("glyphs1");
    HWND main = sds_getmainhwnd();
    ::SetActiveWindow(main);
    ::SetFocus(main);
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad("QMX_MAIN_ELEM ", 1);
    sds_regenall();
}
