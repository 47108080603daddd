// The frame tool window and its pages are not part of this build yet: the
// commands that work for them find them closed.
#include "FrameToolModule.h"
#include "FrameToolWindows.h"
#include "sds.h"

bool ReadDefinePageValues(frametool::InfoPointValues&) { return false; }
CWnd* ToolWindow() { return nullptr; }
void RestoreToolWindow() {}
void DestroyFrameToolWindows() {}

void FRAMETOOL_TKTOOL() { sds_printf(kWindowClosed); }
void FRAMETOOL_TC_PLACE() { sds_printf(kWindowClosed); }
void FRAMETOOL_TC_SAVE() { sds_printf(kWindowClosed); }
void FRAMETOOL_TKTOOL_REPLACE() { sds_printf(kWindowClosed); }
