// The break-line palette; see BreakLinePalette.h.
#include "rovadad/palette/BreakLinePalette.h"

#include "rovadad/module/AnnotationModule.h"

IMPLEMENT_DYNAMIC(BreakLinePalette, CDialog)

BreakLinePalette::BreakLinePalette() : CDialog((UINT)IDD, nullptr) {}

BreakLinePalette::~BreakLinePalette() {
    if (RovadadGlobals().breakLinePalette == this) RovadadGlobals().breakLinePalette = nullptr;
}

void BreakLinePalette::PostNcDestroy() {
    if (RovadadGlobals().breakLinePalette == this) RovadadGlobals().breakLinePalette = nullptr;
    delete this;
}
