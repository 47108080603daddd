// 绘制系统图 of the analysis dialog: every box of the extracted plan set
// becomes a designed distribution box for the diagram engine - each plan
// circuit a circuit built from its typical circuit template, with the
// plan's number, phase, load and demand factor, the mode's wire and the
// usual conduit and laying, and setting currents from the loads - and the
// sub-command LUMQ_DRAWXT is typed, which draws the generated boxes side
// by side and lets the engineer place them. See KpDlgLumqEXtfx.h.
//
// Two things are not as the fixed values of the first design had them. The
// incoming line of a lighting box takes the phases its circuits use once
// the balancing has spread them (a box on L1, L2 and L3 was drawn with a
// one-pole "C65N-1P" incomer while its current was worked out for three
// phases). And a circuit takes the use and the cores of its template where
// the template gives them: the shipped socket template says 插座 and three
// cores, so that a socket circuit is no "照明" circuit on a two-core cable
// without its protective conductor.
#include <cstdlib>
#include <utility>

#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpScale.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/LsSystemCalc.h"
#include "lightsys/model/circuit_templates.h"
#include "lightsys/model/electrical_calc.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "odre.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char kDefinedInDesignDialog[] =
    "\n您已从“定义配电箱”中打开绘制照明系统对话框，请在该对话框进行绘制!\n";
const char kPowerFactor[] = "0.8";
const char kUnloadedSettingCurrent[] = "16";

void giveSettingCurrent(LsCircuit& circuit, const CString& current) {
    circuit.current = current;
    for (INT_PTR i = 0; i < circuit.components.GetSize(); ++i) circuit.components[i].settingCurrent = current;
}

// The main circuit's or a circuit's setting current: the calculated one
// for a load, else the one given.
CString settingCurrentOf(LsCircuit& circuit, const CString& unloaded) {
    if (std::atof(circuit.load) == 0) return unloaded;
    return CalcSettingCurrent(circuit, lightsysGlobals.floorCurrentTable);
}

}  // namespace

void KpDlgLumqEXtfx::GenerateSystems() {
    if (!GetCurrentDocument()) return;
    LsModuleGlobals& g = lightsysGlobals;
    if (g.handOverState == 100) {
        sds_printf(kDefinedInDesignDialog);
        return;
    }
    g.systemsToDraw.RemoveAll();
    UpdateData(TRUE);
    if (m_styleList.GetCount() == 0) {
        MessageBox("没有绘制样式，无法进行绘制!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The dialog's own mode decides the library, the defaults and the
    // template file, and the drawing that follows is drawn in it, whatever
    // mode another dialog has set since.
    g.systemMode = m_systemMode;
    g.circuitTemplateFile = TemplateFile();
    CStringArray templates;
    KpIniFile::GetAllSeg(templates, g.circuitTemplateFile);
    if (templates.GetSize() == 0) {
        MessageBox("没有典型回路模板，无法进行绘制!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    LsPlanSet& set = g.planSet;
    CString style;
    m_styleList.GetWindowText(style);
    set.boxTexts.SetSize(set.boxes.GetSize());
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b) {
        for (INT_PTR c = 0; c < set.boxes[b].circuits.GetSize(); ++c)
            if (set.boxes[b].circuits[c].templateName.IsEmpty()) set.boxes[b].circuits[c].templateName = templates[0];
        set.boxTexts[b] = style;
    }

    const int mode = m_systemMode == kLsPowerMode ? kLsPowerMode : kLsLightingMode;
    const bool power = mode == kLsPowerMode;
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b) {
        if (set.boxTexts[b].IsEmpty()) continue;
        const LsPlanBox& plan = set.boxes[b];
        CStringArray circuitPhases;
        for (INT_PTR c = 0; c < plan.circuits.GetSize(); ++c) circuitPhases.Add(plan.circuits[c].phase);
        CString mainPhase = power ? CString("L1L2L3") : UsedPhases(circuitPhases);
        if (mainPhase.IsEmpty()) mainPhase = "L1";
        LsDistBox box;
        // Drawn into the drawing, not as a typical scheme's picture.
        box.saveFlag = 0;
        box.libraryDrawing = GetModeLibraryPath(0);
        box.styleName = set.boxTexts[b];
        box.boxNumber = plan.number;
        box.load = plan.load;
        box.averageCos = kPowerFactor;
        box.style.styleFile = g.styleFile;
        if (!box.ReadStyle()) break;

        for (INT_PTR c = 0; c < plan.circuits.GetSize(); ++c) {
            const LsPlanCircuit& from = plan.circuits[c];
            LsCircuit main, circuit;
            if (!LoadCircuitTemplate(main, circuit, from.templateName)) continue;
            main.load = plan.load;
            main.cosPhi = kPowerFactor;
            main.phase = mainPhase;
            const CString mainCurrent = settingCurrentOf(main, kUnloadedSettingCurrent);
            giveSettingCurrent(main, mainCurrent);
            box.mainCircuit = std::move(main);
            box.settingCurrent = mainCurrent;

            circuit.number = from.number;
            circuit.phase = from.phase;
            circuit.load = from.load;
            circuit.demandFactor = from.demandFactor;
            CString use;
            int cores = 0;
            ReadCircuitTemplateUse(from.templateName, use, cores);
            circuit.wireType = g.wireType[mode];
            circuit.wireSize.Format("%dx%s", cores > 0 ? cores : (power ? 3 : 2), (const char*)g.minWireSize[mode]);
            circuit.conduitMaterial = "SC 钢管";
            circuit.conduitSize = "15";
            circuit.laying = "AC 吊顶内暗设";
            circuit.use = !use.IsEmpty() ? use : power ? CString("动力") : CString("照明");
            circuit.cosPhi = kPowerFactor;
            giveSettingCurrent(circuit, settingCurrentOf(circuit, mainCurrent));
            box.circuits.Add(std::move(circuit));
        }
        m_calculator.AdjustShortLinks(box);
        g.systemsToDraw.Add(std::move(box));
    }

    set.boxTexts.RemoveAll();
    OdDbDatabase* database = odreGetDatabase();
    g.scaleRatio = KpScale::GetDrawScale(database) / KpScale::GetArchScale(database);
    TypeSubCommand("Lumq_DrawXT ");
}
