// COM_BZ (ROVADADmain) and COM_SYB (ZHEXIANmain): the annotation palette
// and the break-line palette, each made once with the host's main window as
// its parent while the module's resources are current; the command given
// again while its palette is open changes nothing.
#include <afxwin.h>

#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/BreakLinePalette.h"
#include "rovadad/palette/PaletteState.h"
#include "sds.h"

namespace {

// The module's own resources for the time of a command, as the host's
// other modules' dialogs have theirs.
class ModuleResources {
public:
    ModuleResources() : previous_(AfxGetResourceHandle()) { AfxSetResourceHandle(RovadadGlobals().moduleInstance); }
    ~ModuleResources() {
        if (previous_) AfxSetResourceHandle(previous_);
    }
    ModuleResources(const ModuleResources&) = delete;
    ModuleResources& operator=(const ModuleResources&) = delete;

private:
    HINSTANCE previous_;
};

}  // namespace

void PaletteState::reset() {
    shownKind = 1;
    activeKind = 0;
    activeKindWriter = kNoPaletteWrote;
    elevationValue = 0.0;
    elevationText.Empty();
    angleDegrees = 0;
    angleRadians = 0.0;
    elevationMarkStyle = 0;
    circleTextMode = 0;
    upperLines.RemoveAll();
    lowerLines.RemoveAll();
    sectionLeft.Empty();
    sectionRight.Empty();
    unitIndex = 0;
    elevationBaseSet = 0;
    elevationBaseValue = 0.0;
}

PaletteState& Palette() {
    static PaletteState state;
    return state;
}

// Opens a palette once: made with the host's main window as its parent,
// kept in the module's pointer, or nothing when it is open already.
template <class Palette>
void openPalette(Palette*& pointer) {
    ModuleResources resources;
    if (pointer) return;
    HWND main = sds_getmainhwnd();
    if (!main) {
        sds_printf("Unable to locate AutoCAD parent window.");
        return;
    }
    auto* palette = new Palette;
    pointer = palette;
    palette->m_moduleFolder = RovadadGlobals().moduleFolder;
    if (!palette->Create(CWnd::FromHandle(main))) {
        pointer = nullptr;
        delete palette;
    }
}

ROVADAD_COMMAND void ROVADADmain() { openPalette(RovadadGlobals().annotationPalette); }

ROVADAD_COMMAND void ZHEXIANmain() { openPalette(RovadadGlobals().breakLinePalette); }
