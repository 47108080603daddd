// The annotation module's start and end, its command table and its globals;
// see AnnotationModule.h.
#include "rovadad/module/AnnotationModule.h"

#include <cstring>
#include <string_view>

#include "AccessCommonRegValue.h"
#include "KpCommon.h"
#include "OdError.h"
#include "odre.h"
#include "rovadad/module/AnnotationCommands.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/BreakLinePalette.h"
#include "rovadad/previews/AsdkCDim.h"
#include "rovadad/previews/AsdkLine.h"
#include "rovadad/previews/KpEntArrow.h"
#include "rovadad/previews/KpEntFrame.h"
#include "rovadad/previews/KpEntParentheis.h"
#include "sds.h"
#include "vaelmor/codepage.h"

const char kAnnotationCommandGroup[] = "POWER_ROVADAD_COMMANDS";

const AnnotationCommand kAnnotationCommands[] = {
    {"COM_BZ", "ROVADADmain", ROVADADmain},
    {"COM_SYB", "ZHEXIANmain", ZHEXIANmain},
    {"COM_SYB2", "FUHAOmain", FUHAOmain},
    {"ROVADAD_ONE", "FIRSTmain", FIRSTmain},
    {"ROVADAD_TWO", "SECONDmain", SECONDmain},
    {"ROVADAD_THREE", "THIRDmain", THIRDmain},
    {"ROVADAD_FOUR", "FOURTHmain", FOURTHmain},
    {"ROVADAD_FIVE", "FIFTHmain", FIFTHmain},
    {"ROVADAD_SIX", "SIXTHmain", SIXTHmain},
    {"ROVADAD_SEVEN", "SEVENTHmain", SEVENTHmain},
    {"ROVADAD_EIGHT", "EIGHTHmain", EIGHTHmain},
    {"ROVADAD_NINE", "NINETHmain", NINETHmain},
    {"ROVADAD_POUMIAN", "Command_SYB_PouMian", Command_SYB_PouMian},
    {"SYB_ONE", "SYBONEmain", SYBONEmain},
    {"SYB_FIVE", "SYBFIVEmain", SYBFIVEmain},
    {"SYB_SIX", "SYBSIXmain", SYBSIXmain},
    {"SYB_TWELVE", "SYBTWELVEmain", SYBTWELVEmain},
    {"ROVADAD_BASE", "Command_BaseDim", Command_BaseDim},
    {"ROVADAD_COORD", "Command_CoordDim", Command_CoordDim},
    {"ROVADAD_PARENTHESIS", "Command_Parenthesis", Command_Parenthesis},
    {"ROVADAD_ARROW", "Command_Arrow", Command_Arrow},
};
const int kAnnotationCommandCount = sizeof kAnnotationCommands / sizeof kAnnotationCommands[0];

const char* const kAnnotationPreviewClasses[] = {"AsdkLine", "KpEntParentheis", "KpEntFrame", "AsdkCDim",
                                                 "KpEntArrow"};
const int kAnnotationPreviewClassCount = sizeof kAnnotationPreviewClasses / sizeof kAnnotationPreviewClasses[0];

namespace {

// The class records, in the order of kAnnotationPreviewClasses.
struct PreviewClassRecord {
    void (*create)();
    void (*remove)();
};
const PreviewClassRecord kPreviewRecords[] = {
    {AsdkLine::rxInit, AsdkLine::rxUninit},
    {KpEntParentheis::rxInit, KpEntParentheis::rxUninit},
    {KpEntFrame::rxInit, KpEntFrame::rxUninit},
    {AsdkCDim::rxInit, AsdkCDim::rxUninit},
    {KpEntArrow::rxInit, KpEntArrow::rxUninit},
};

// The drawing library raises 144 for a record made twice and 117 for one
// deleted that is not there; neither may leave the host's call of the
// module, and neither changes what the module has: the record is there, or
// it is gone, either way.
void keepRecord(void (*step)()) {
    try {
        step();
    } catch (const OdError&) {
    }
}

template <class Palette>
void destroyPalette(Palette*& palette) {
    if (!palette) return;
    if (::IsWindow(palette->GetSafeHwnd())) palette->DestroyWindow();
    // A palette frees itself when its window goes (PostNcDestroy); one whose
    // window was never made is freed here.
    if (palette) delete palette;
    palette = nullptr;
}

}  // namespace

AnnotationModuleGlobals& RovadadGlobals() {
    static AnnotationModuleGlobals globals;
    return globals;
}

CString ModuleFolderOf(const CString& moduleFileName) {
    CString folder = moduleFileName.Left(260);
    int cut = folder.ReverseFind('\\');
    if (cut >= 0) folder = folder.Left(cut);
    cut = folder.ReverseFind('\\');
    if (cut > 1) folder = folder.Left(cut);
    return folder;
}

void AnnotationModuleLoad(HINSTANCE instance) {
    AnnotationModuleGlobals& g = RovadadGlobals();
    sds_printf("\n欢迎使用Vaelmor软件!\n");
    for (int i = 0; i < kAnnotationCommandCount; ++i)
        odreMountCommand(kAnnotationCommands[i].name, kAnnotationCommandGroup, kAnnotationCommands[i].handler, 0, 0,
                         0, 0);
    g.moduleInstance = instance;
    char fileName[MAX_PATH] = {};
    ::GetModuleFileNameA(instance, fileName, MAX_PATH);
    g.moduleFolder = ModuleFolderOf(fileName);
    g.paths.rootPath = KpCommon::GetRootPath(instance);
    g.paths.txtPath = KpCommon::GetTxtPath(instance);
    g.paths.libPath = KpCommon::GetLibPath(instance);
    for (int i = 0; i < kAnnotationPreviewClassCount; ++i) odreMountClass(kAnnotationPreviewClasses[i]);
    for (const PreviewClassRecord& r : kPreviewRecords) keepRecord(r.create);
}

void AnnotationModuleUnload() {
    AnnotationModuleGlobals& g = RovadadGlobals();
    odreUnmountCmdGroup(kAnnotationCommandGroup);
    for (const PreviewClassRecord& r : kPreviewRecords) keepRecord(r.remove);
    destroyPalette(g.annotationPalette);
    destroyPalette(g.breakLinePalette);
}

int SetElementLibName(CString libraryName) {
    // Cut at a whole character, so that a long name never ends in half of one.
    char name[256] = {};
    const std::string_view text(libraryName.GetString(), (size_t)libraryName.GetLength());
    memcpy(name, text.data(), vaelmor::gbkCutLength(text, sizeof name - 1));
    return AccessCommonRegValue(1, "", "Element_libName", "partlib", name, nullptr, nullptr);
}
