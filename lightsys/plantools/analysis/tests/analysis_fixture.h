// What the system-analysis tests share: the plan-tool session of
// plan_fixture.h with the analysis commands mounted as the module mounts
// them, and the drawing command that 绘制系统图 types; the module globals
// pointed at every data and library file of the private install tree (the
// library drawings made there when the build has none), a stand-in for
// the design dialog's commands that notes the hand-over it is given, and
// helpers that tag plan devices and read the dialog's grids.
#pragma once

#include <string>
#include <vector>

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/plantools/KpDlgLumqEXtfx.h"
#include "plan_fixture.h"

class AnalysisTest : public PlanToolsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    KpDlgLumqEXtfx* analysis() const { return KpDlgLumqEXtfx::Current(); }
    // The dialog opened by its command (LUMQ_XTFX or LUMQ_DLXTFX) and made
    // the target of the "@" lines.
    void openAnalysis(const char* command = "LUMQ_XTFX");

    // A plan device with its tags: a luminaire block unless the name says
    // otherwise; an empty text leaves that tag out.
    OdDbObjectId addDevice(OdGePoint3d at, const char* box, const char* circuit, const char* phase,
                           const char* name = "双管荧光灯", const char* power = "2x36");

    // The texts of a grid's data rows (row 1 on), column by column.
    static std::vector<std::vector<std::string>> rowsOf(CGridCtrl* grid);
    std::vector<std::vector<std::string>> boxRows() const { return rowsOf(analysis()->m_pBoxGrid); }
    std::vector<std::vector<std::string>> circuitRows() const { return rowsOf(analysis()->m_pCircuitGrid); }
    // The warning list as it shows.
    std::vector<std::string> warningList() const;
    // The boxes of the module's plan set by number, with their circuits by
    // number and device count: "AL1: WL1 2, WL2 1".
    static std::string planSetText(const LsPlanSet& set);
    static std::string planSetText() { return planSetText(lightsysGlobals.planSet); }

    // What the stand-in design commands were handed: "Lumq_Hzxt 1 横排标注".
    static std::vector<std::string>& handOvers();
};
