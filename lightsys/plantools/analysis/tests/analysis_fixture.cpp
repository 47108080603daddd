// The system-analysis tests' session; see analysis_fixture.h.
#include "analysis_fixture.h"

#include <filesystem>

#include "DbHostAppServices.h"
#include "GridCtrl.h"
#include "KpXData.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "lightsys/design/drawing_commands.h"
#include "lightsys/plantools/analysis_commands.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace fs = std::filesystem;

namespace {

// "@closeanalysis": the dialog closed while a sub-command waits, as when
// the module is unloaded under it.
void registerCloseAnalysis() {
    // SetUp runs before each test while the verb stays registered for the whole process, so the
    // flag lets only the first call through.
    static bool registered = false;
    if (registered) return;
    registered = true;
    vaelmor::ui::registerVerb("closeanalysis", [](const std::string&, std::string& error) {
        // The dialog is looked up when the verb runs, not when it is registered, so one
        // registration serves the dialog of whichever test is running.
        KpDlgLumqEXtfx* dialog = KpDlgLumqEXtfx::Current();
        if (!dialog) {
            error = "没有打开的系统分析对话框。";
            return false;
        }
        dialog->DestroyWindow();
        return true;
    });
}

}  // namespace

// The list is a function-local static, so the command lambdas can reach it without a fixture
// object. It outlives a test, which is why SetUp clears it.
std::vector<std::string>& AnalysisTest::handOvers() {
    static std::vector<std::string> noted;
    return noted;
}

// The base setup goes first: the code below reads root, g.txtPath and g.libPath but sets none of
// them.
void AnalysisTest::SetUp() {
    PlanToolsTest::SetUp();
    registerCloseAnalysis();
    vaelmor::host::addCommand("LUMQ_XTFX", kLsCommandGroup, Lumq_Xtfx);
    vaelmor::host::addCommand("LUMQ_DLXTFX", kLsCommandGroup, Lumq_DlXtfx);
    vaelmor::host::addCommand("LUMQ_XTFX_SEL", kLsCommandGroup, Lumq_Xtfx_Sel);
    vaelmor::host::addCommand("LUMQ_DRAWXT", kLsCommandGroup, Lumq_DrawXT);
    handOvers().clear();
    // The lambda copies the pointer, which stays valid after the loop because it points to a
    // string literal.
    for (const char* command : {"Lumq_Hzxt", "Lumq_DlHzxt"})
        vaelmor::host::addCommand(command, kLsCommandGroup, [command] {
            // Read when the command runs, so the note holds what the dialog handed over and not
            // the values SetUp resets below.
            const LsModuleGlobals& g = lightsysGlobals;
            handOvers().push_back(std::string(command) + " " + std::to_string(g.handedOverBoxIndex) + " " +
                                  g.handedOverStyleName.GetString());
        });

    // The library drawings the analysis commands look for.
    const std::string lib = root + "Lib/";
    for (const char* drawing : {"LTSys.dxf", "LumqModel.dxf", "DlxtModel.dxf"}) {
        const std::string shipped = std::string(VAELMOR_SHIPPED_ROOT) + "/Lib/" + drawing;
        if (fs::exists(shipped)) {
            // Without overwrite_existing, copy_file would report an error for a drawing already in
            // the tree.
            fs::copy_file(shipped, lib + drawing, fs::copy_options::overwrite_existing);
        } else {
            OdDbDatabasePtr empty = odDbDefaultAppServices()->createDatabase(true);
            empty->writeFile(OdString(vaelmor::toWindowsPath(lib + drawing).c_str()));
        }
    }
    LsModuleGlobals& g = lightsysGlobals;
    g.equipmentDatabase = g.txtPath + "低压设备数据库.mdb";
    g.cableDatabase = g.txtPath + "低压线路数据库.mdb";
    g.planDatabase = g.txtPath + "plane.mdb";
    g.blockClassFile = g.txtPath + "Blockm_libfileclass.txt";
    g.blockClassConfig = g.txtPath + "file.cfg";
    g.standardList = g.txtPath + "LSTAND.TXT";
    g.styleFile = g.txtPath + "lumq.syl";
    g.floorCurrentTable = g.txtPath + "LtsysFloorCurrent.txt";
    g.circuitTemplateFile = g.txtPath + "LumqHlModel.txt";
    g.lightingComponentLibrary = g.libPath + "LTSys.dwg";
    g.lightingSchemeLibrary = g.libPath + "LumqModel.dwg";
    g.powerComponentLibrary = g.libPath + "LTSys.dwg";
    g.powerSchemeLibrary = g.libPath + "DlxtModel.dwg";
    g.powerSchemeFolder = g.txtPath + "DlxtModel\\";
    // The globals outlive a test, and one test confirms 0.6 as the new default. Starting from 0.8
    // again keeps loads predictable: a 500 W circuit shows 400.
    g.defaultDemandFactor = 0.8;
    // A state of 100 left by an earlier test would make 绘制系统图 print its notice instead of
    // generating boxes.
    g.handOverState = 0;
    g.handedOverBoxIndex = 0;
    g.handedOverStyleName.Empty();
    EmptyPlanSet(g.planSet);
}

void AnalysisTest::TearDown() {
    // A test may already have closed the dialog, in which case there is nothing to destroy. One
    // still open goes before the base class takes the session down.
    if (KpDlgLumqEXtfx* open = analysis()) open->DestroyWindow();
    PlanToolsTest::TearDown();
}

void AnalysisTest::openAnalysis(const char* command) {
    // A failed ASSERT leaves only this helper, not the calling test, which carries on with its
    // next statement.
    ASSERT_TRUE(run(std::string(command) + "\n@window " + std::to_string(IDD_LUMQ_XTFX) + "\n"))
        << vaelmor::gbkToUtf8(printed());
    ASSERT_NE(analysis(), nullptr) << vaelmor::gbkToUtf8(printed());
}

OdDbObjectId AnalysisTest::addDevice(OdGePoint3d at, const char* box, const char* circuit, const char* phase,
                                     const char* name, const char* power) {
    std::vector<std::pair<const char*, const char*>> tags = {{"名称", name}, {"型号", "YG2-2"}, {"功率", power},
                                                             {"安装", "吸顶"}, {"设备高", "3.0"}};
    if (*box) tags.push_back({"配电箱编号", box});
    if (*circuit) tags.push_back({"回路编号", circuit});
    if (*phase) tags.push_back({"回路相序", phase});
    // The block is the same whatever the name, so a 水泵 differs from a luminaire only by its tags.
    OdDbObjectId id = addBlock("YG2-2", at, {});
    // Name and power enter the list unconditionally, so an empty one is dropped here. A power of
    // "0" is not empty and is written.
    for (const auto& [application, value] : tags)
        if (*value) KpXData::SetEntXData(id, application, value);
    return id;
}

std::vector<std::vector<std::string>> AnalysisTest::rowsOf(CGridCtrl* grid) {
    std::vector<std::vector<std::string>> rows;
    // A missing grid gives the same empty result as one that has only its header row.
    if (!grid) return rows;
    // Row 0 is the header, so indexes shift by one: the cell typed as "1,3" is read back as
    // rows[0][3].
    for (int r = 1; r < grid->GetRowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < grid->GetColumnCount(); ++c) row.emplace_back(grid->GetItemText(r, c).GetString());
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> AnalysisTest::warningList() const {
    std::vector<std::string> texts;
    // The dialog must be open, since the list is read directly from it.
    CListBox& list = analysis()->m_warningList;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString text;
        list.GetText(i, text);
        texts.emplace_back(text.GetString());
    }
    return texts;
}

// Boxes and circuits appear in the order the set holds them. With HL2 (1 device) and HL7 (2) in
// AL1 and HL1 (1) in AL2, the text is "AL1: HL2 1, HL7 2; AL2: HL1 1". A box without circuits ends
// at its colon, and an empty set gives an empty text.
std::string AnalysisTest::planSetText(const LsPlanSet& set) {
    std::string text;
    for (INT_PTR b = 0; b < set.boxes.GetSize(); ++b) {
        if (b) text += "; ";
        text += std::string(set.boxes[b].number.GetString()) + ":";
        for (INT_PTR c = 0; c < set.boxes[b].circuits.GetSize(); ++c) {
            const LsPlanCircuit& circuit = set.boxes[b].circuits[c];
            text += std::string(c ? ", " : " ") + circuit.number.GetString() + " " +
                    std::to_string(circuit.devices.GetSize());
        }
    }
    return text;
}
