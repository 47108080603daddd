// The module globals: the values of a new object, the folders and paths
// that Init fills from where the module lies (a root whose name holds the
// letters of "Lib" included), the library paths of the two system modes,
// and the closing of the modeless dialogs at unload.
#include <gtest/gtest.h>

#include <algorithm>

#include <afxwin.h>

#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "test_support.h"
#include "vaelmor/afx/resources.h"

namespace {

const UINT kTestDialog = 3101;

void fillModuleGlobalsResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(kTestDialog, "测试对话框", 0, 0, 120, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(COMBOBOX(1001, 5, 5, 60, 80, CBS_DROPDOWN | WS_VSCROLL)));
}
VAELMOR_RESOURCES(fillModuleGlobalsResources)

// A modeless dialog that frees itself when its window goes and clears its
// field of the module globals, as the module's dialogs do.
class SelfFreeingDialog : public CDialog {
public:
    SelfFreeingDialog(CDialog* LsModuleGlobals::* field, int* freed) : CDialog(kTestDialog), field_(field), freed_(freed) {
        lightsysGlobals.*field_ = this;
        Create(kTestDialog);
    }

protected:
    void PostNcDestroy() override {
        lightsysGlobals.*field_ = nullptr;
        ++*freed_;
        delete this;
    }

private:
    CDialog* LsModuleGlobals::* field_;
    int* freed_;
};

}  // namespace

TEST(LsModuleGlobals, NewObjectHoldsTheConstructorValues) {
    LsModuleGlobals g;
    EXPECT_STREQ(g.rootPath, "");
    EXPECT_STREQ(g.settingsFile, "");
    EXPECT_EQ(g.scaleRatio, 1.0);
    EXPECT_EQ(g.systemMode, kLsLightingMode);
    EXPECT_EQ(g.demandFactorSwitch, 1);
    EXPECT_EQ(g.defaultDemandFactor, 0.0);
    EXPECT_EQ(g.handOverState, 0);
    for (int mode : {0, 1}) {
        EXPECT_EQ(g.minSettingCurrent[mode], 16.0);
        EXPECT_STREQ(g.wireType[mode], "BV-450");
        EXPECT_STREQ(g.minWireSize[mode], "3x2.5");
        EXPECT_STREQ(g.maxWireSize[mode], "");
        EXPECT_EQ(g.wireTypes[mode].GetSize(), 0);
    }
    EXPECT_EQ(g.designDialog, nullptr);
    EXPECT_EQ(g.analysisDialog, nullptr);
    EXPECT_EQ(g.designBox.saveFlag, 1);
    EXPECT_EQ(g.diagramLayout.outgoingLength, 60.0);
    EXPECT_STREQ(kLsDefaultBreakerModel, "C65N");
}

TEST(LsModuleGlobals, InitFillsThePathsFromTheModulesFolder) {
    InstallTree tree;
    tree.installAsLightsys();
    const LsModuleGlobals& g = lightsysGlobals;
    CString root = tree.windowsRoot, txt = root + "KpTxt\\", lib = root + "Lib\\";
    struct Field {
        const CString& value;
        CString expected;
    } fields[] = {
        {g.rootPath, root},
        {g.txtPath, txt},
        {g.libPath, lib},
        {g.relativeLibPath, "Lib\\"},
        {g.lightingComponentLibrary, lib + "LTSys.dwg"},
        {g.lightingSchemeLibrary, lib + "LumqModel.dwg"},
        {g.workingSchemeFile, txt + "LumqModel.txt"},
        {g.planDatabase, txt + "plane.mdb"},
        {g.equipmentDatabase, txt + "低压设备数据库.mdb"},
        {g.cableDatabase, txt + "低压线路数据库.mdb"},
        {g.styleEditorProgram, root + "arx\\styledesk.exe"},
        {g.floorCurrentTable, txt + "LtsysFloorCurrent.txt"},
        {g.standardList, txt + "LSTAND.TXT"},
        {g.blockClassFile, txt + "Blockm_libfileclass.txt"},
        {g.blockClassConfig, txt + "file.cfg"},
        {g.settingsFile, txt + "lightsys.ini"},
        {g.styleFile, txt + "lumq.syl"},
        {g.lightingSchemeFolder, txt + "LumqModel\\"},
        {g.circuitTemplateFile, txt + "LumqHlModel.txt"},
        {g.phraseFile, root + "word\\03 照明系统.txt"},
        {g.powerComponentLibrary, lib + "LTSys.dwg"},
        {g.powerSchemeLibrary, lib + "DlxtModel.dwg"},
        {g.powerSchemeFolder, txt + "DlxtModel\\"},
    };
    for (const Field& f : fields) EXPECT_STREQ(f.value, f.expected);
    EXPECT_EQ(g.defaultDemandFactor, 0.8);
    // No drawing, no scale information: both scales count as 1.
    EXPECT_EQ(g.scaleRatio, 1.0);
}

TEST(LsModuleGlobals, RelativeLibraryFolderIsTheLibraryFolderBelowTheRoot) {
    // Roots whose names hold the letters of "Lib": trimming the characters
    // of the text folder's path once ate them from "Lib\" as well.
    for (const char* rootName : {"Lib", "Library", "bil", "照明Lib设计"}) {
        InstallTree tree(rootName);
        tree.installAsLightsys();
        EXPECT_STREQ(lightsysGlobals.relativeLibPath, "Lib\\") << rootName;
        EXPECT_STREQ(lightsysGlobals.libPath, lightsysGlobals.rootPath + "Lib\\") << rootName;
    }
}

TEST(GetModeLibraryPath, GivesTheDrawingsAndFolderOfTheCurrentMode) {
    InstallTree tree;
    tree.installAsLightsys();
    CString lib = tree.windowsRoot + "Lib\\", txt = tree.windowsTxt;
    {
        ModeScope lighting(kLsLightingMode);
        EXPECT_STREQ(GetModeLibraryPath(0), lib + "LTSys.dwg");
        EXPECT_STREQ(GetModeLibraryPath(1), lib + "LumqModel.dwg");
        EXPECT_STREQ(GetModeLibraryPath(2), txt + "LumqModel\\");
        EXPECT_STREQ(GetModeLibraryPath(3), "");
        EXPECT_STREQ(GetModeLibraryPath(-1), "");
    }
    {
        ModeScope power(kLsPowerMode);
        EXPECT_STREQ(GetModeLibraryPath(0), lib + "LTSys.dwg");
        EXPECT_STREQ(GetModeLibraryPath(1), lib + "DlxtModel.dwg");
        EXPECT_STREQ(GetModeLibraryPath(2), txt + "DlxtModel\\");
        EXPECT_STREQ(GetModeLibraryPath(3), "");
    }
    ModeScope unknown(2);
    EXPECT_STREQ(GetModeLibraryPath(0), "");
}

TEST(LsModuleGlobals, CloseDialogsDestroysWhatIsStillOpen) {
    // Nothing open: nothing to do.
    lightsysGlobals.CloseDialogs();

    int freed = 0;
    new SelfFreeingDialog(&LsModuleGlobals::designDialog, &freed);
    new SelfFreeingDialog(&LsModuleGlobals::allocationDialog, &freed);
    new SelfFreeingDialog(&LsModuleGlobals::analysisDialog, &freed);
    // The user closed the allocation dialog: its field is null again.
    lightsysGlobals.allocationDialog->DestroyWindow();
    EXPECT_EQ(lightsysGlobals.allocationDialog, nullptr);
    EXPECT_EQ(freed, 1);

    lightsysGlobals.CloseDialogs();
    EXPECT_EQ(freed, 3);
    EXPECT_EQ(lightsysGlobals.designDialog, nullptr);
    EXPECT_EQ(lightsysGlobals.diagramEditDialog, nullptr);
    EXPECT_EQ(lightsysGlobals.analysisDialog, nullptr);
}

TEST(FitComboDropWidth, ListIsAsWideAsItsWidestEntryAndFivePixels) {
    int freed = 0;
    auto* dialog = new SelfFreeingDialog(&LsModuleGlobals::designDialog, &freed);
    CComboBox* combo = (CComboBox*)dialog->GetDlgItem(1001);
    ASSERT_NE(combo, nullptr);
    // The list never drops narrower than the combo box itself.
    CRect box;
    combo->GetWindowRect(&box);
    FitComboDropWidth(*combo);
    EXPECT_EQ(combo->GetDroppedWidth(), std::max(5, box.Width()));

    combo->AddString("C65N");
    combo->AddString("DZ47-63 C16 1P 30mA AC");
    combo->AddString("NB1");
    CDC* dc = combo->GetDC();
    CFont* previous = dc->SelectObject(combo->GetFont());
    int widest = dc->GetTextExtent(CString("DZ47-63 C16 1P 30mA AC")).cx;
    int shorter = dc->GetTextExtent(CString("C65N")).cx;
    dc->SelectObject(previous);
    combo->ReleaseDC(dc);
    ASSERT_GT(widest, shorter);
    ASSERT_GT(widest + 5, box.Width()) << "the widest entry must be wider than the box";
    FitComboDropWidth(*combo);
    EXPECT_EQ(combo->GetDroppedWidth(), std::max(widest + 5, box.Width()));
    dialog->DestroyWindow();
    EXPECT_EQ(freed, 1);
}
