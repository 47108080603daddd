// The frame tool module's start and end; see FrameToolModule.h.
#include "FrameToolModule.h"

#include "FrameCallDialog.h"
#include "FrameToolWindows.h"
#include "KpCommon.h"
#include "KpEntZdfztk.h"
#include "KpGlb.h"
#include "KpJigPointEntity.h"
#include "OdError.h"
#include "RxDictionary.h"
#include "odre.h"
#include "sds.h"

const char kFrameToolGroup[] = "FRAMETOOL";
const char* const kFrameToolCommands[] = {
    "FRAMETOOL_TKTOOL",   "FRAMETOOL_TKDY",      "FRAMETOOL_TC_PLACE",  "FRAMETOOL_TC_PUTPOINT",
    "FRAMETOOL_TC_SAVE",  "FRAMETOOL_TKDY_SDFZ", "FRAMETOOL_TKDY_ZDFZ", "FRAMETOOL_TKTOOL_REPLACE",
};
const int kFrameToolCommandCount = sizeof kFrameToolCommands / sizeof kFrameToolCommands[0];
const char kWindowClosed[] = "\n对话框已关闭，退出命令.\n";
const char kMessageCaption[] = "Vaelmor软件";

FrameToolModule& FrameTool() {
    static FrameToolModule module;
    return module;
}

namespace {

// A class record left behind by a load whose unload did not get to remove
// it (the module's file stayed mapped, or its unload failed half way)
// would make the registration raise 144: a record this module already
// holds is kept, and a stale one of the same name from an earlier copy of
// the module, whose factory may point into unmapped code, is replaced.
template <class T>
void registerPreviewClass(const char* name) {
    odreMountClass(name);
    if (T::desc()) return;
    try {
        T::rxInit();
    } catch (const OdError& e) {
        if (e.code() != eAlreadyRegistered) {
            sds_printf("\n%s: %s", name, (LPCSTR)KpGlb::TransToCStr(e.description()));
            return;
        }
        OdRxDictionaryPtr classes = odrxClassDictionary();
        OdRxClass* stale = OdRxClass::cast(classes->getAt(OdString(name)).get()).get();
        if (stale) deleteOdRxClass(stale);
        T::rxInit();
    }
}

template <class T>
void removePreviewClass() {
    if (!T::desc()) return;
    try {
        T::rxUninit();
    } catch (const OdError&) {
        // Removed by someone else already: nothing is left to remove.
    }
}

template <class Window>
void destroyWindow(Window*& window) {
    Window* w = window;
    window = nullptr;
    if (!w) return;
    if (::IsWindow(w->GetSafeHwnd())) w->DestroyWindow();  // frees itself
    else delete w;
}

}  // namespace

int FrameToolLoad(HINSTANCE instance) {
    sds_printf("\n欢迎使用Vaelmor软件!\n");
    for (int i = 0; i < kFrameToolCommandCount; ++i)
        odreMountCommand(kFrameToolCommands[i], kFrameToolGroup, kFrameToolCommands[i], 0, 0, 0, 0);
    FrameToolModule& m = FrameTool();
    m.instance = instance;
    m.rootPath = KpCommon::GetRootPath(instance);
    m.textPath = KpCommon::GetTxtPath(instance);
    m.libraryPath = KpCommon::GetLibPath(instance);
    m.settingsFile = m.textPath + "FrameTool.ini";
    registerPreviewClass<KpJigPointEntity>("KpJigPointEntity");
    registerPreviewClass<KpEntZdfztk>("KpEntZdfztk");
    return kFrameToolCommandCount;
}

void FrameToolUnload() {
    odreUnmountCmdGroup(kFrameToolGroup);
    FrameToolModule& m = FrameTool();
    DestroyFrameToolWindows();
    destroyWindow(m.callDialog);
    removePreviewClass<KpJigPointEntity>();
    removePreviewClass<KpEntZdfztk>();
}
