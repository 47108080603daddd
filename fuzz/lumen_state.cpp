// The lumen dialog's saved state (section "COrlumDlg" of luxplan.ini) and
// its scheme file ("利用系数照度计算方案.txt"), files a person can edit:
// every section read into a dialog as opening it or choosing a scheme
// reads it, and the method's arithmetic run on what was read.
#include "COrlumDlg.h"
#include "KpIniFile.h"
#include "LumenMethod.h"
#include "fuzz_support.h"
#include "vaelmor/afx/uidriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    vaelmor::ui::setConsole([](const std::string&) {});
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("luxplan.ini", data, size);
    const CString path(file.windowsPath.c_str());
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, path);
    for (INT_PTR i = 0; i < sections.GetSize() && i < 4; ++i) {
        COrlumDlg dialog;
        dialog.ReadValues(sections[i], path);
        LumenFields f = dialog.Fields();
        CString message;
        CalcLumenMethod(f, message);
        f = dialog.Fields();
        SetRoomAreas(f);
        OnLuminaireCountChanged(f);
        OnActualIlluminanceChanged(f);
        CalcPowerDensity(f);
        CalcConvertedPowerDensity(f);
        JudgePowerDensity(f);
        CalcRoomIndex(f);
        EffectiveWallReflectance(f);
    }
    return 0;
}
