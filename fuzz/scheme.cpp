// The design dialog's typical schemes and typical-circuit templates as
// their folders hold them: each scheme of the file read into a box and
// saved again, each template loaded, applied to a circuit and saved again.
#include "KpIniFile.h"
#include "fuzz_support.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/LsDistBox.h"
#include "lightsys/model/circuit_templates.h"
#include "vaelmor/afx/uidriver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1 << 14)) return 0;
    // A question of a save (a template there already) is answered No.
    vaelmor::ui::setConsole([](const std::string&) {});
    vaelmor::fuzz::ScratchFile file = vaelmor::fuzz::writeScratch("scheme.txt", data, size);
    const CString path(file.windowsPath.c_str());
    lightsysGlobals.circuitTemplateFile = path;
    lightsysGlobals.relativeLibPath = "Lib\\";
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, path);
    for (INT_PTR i = 0; i < sections.GetSize() && i < 4; ++i) {
        LsDistBox box;
        box.schemeFile = path;
        box.LoadScheme(sections[i]);
        LsCircuit mainCircuit, circuit;
        LoadCircuitTemplate(mainCircuit, circuit, sections[i]);
        LsCircuit applied;
        ApplyCircuitTemplate(applied, sections[i]);
        if (i == 0) {
            box.SaveScheme();
            vaelmor::ui::queueAction("msgbox no");
            SaveCircuitTemplate(sections[i], mainCircuit, circuit);
            vaelmor::ui::clearQueuedActions();
        }
    }
    return 0;
}
