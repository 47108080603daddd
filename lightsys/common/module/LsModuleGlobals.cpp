// The module globals; see LsModuleGlobals.h.
#include "lightsys/common/LsModuleGlobals.h"

#include <afxwin.h>

#include "KpCommon.h"
#include "KpScale.h"
#include "odre.h"
#include "styledesk/records/style_file.h"

const char kLsDefaultBreakerModel[] = "C65N";

LsModuleGlobals lightsysGlobals;

LsModuleGlobals::LsModuleGlobals()
    : handedOverBoxIndex(0),
      handOverState(0),
      scaleRatio(1.0),
      circuitClipboardMode(0),
      circuitTextColumn(0.0),
      systemMode(kLsLightingMode),
      demandFactorSwitch(1),
      defaultDemandFactor(0.0),
      minSettingCurrent{16.0, 16.0},
      wireType{"BV-450", "BV-450"},
      minWireSize{"3x2.5", "3x2.5"},
      designDialog(nullptr),
      diagramEditDialog(nullptr),
      allocationDialog(nullptr),
      analysisDialog(nullptr),
      labelScale(1.0) {
    systemsToDraw.SetSize(0, 2);
}

LsModuleGlobals::~LsModuleGlobals() = default;

int LsModuleGlobals::Init() {
    HINSTANCE instance = LsModuleInstance();
    rootPath = KpCommon::GetRootPath(instance);
    txtPath = KpCommon::GetTxtPath(instance);
    libPath = KpCommon::GetLibPath(instance);
    // The style records shared with the style editor find their files in
    // the module's own text folder from now on.
    UseStyleTextFolder(txtPath);
    // The library folder relative to the root: the root cut off the front.
    // (Trimming the characters of the text folder instead, as once done,
    // ate the letters of "Lib" as well when the root's name held them.)
    relativeLibPath = libPath;
    if (!rootPath.IsEmpty() && libPath.Left(rootPath.GetLength()) == rootPath)
        relativeLibPath = libPath.Mid(rootPath.GetLength());

    lightingComponentLibrary = libPath + "LTSys.dwg";
    lightingSchemeLibrary = libPath + "LumqModel.dwg";
    workingSchemeFile = txtPath + "LumqModel.txt";
    planDatabase = txtPath + "plane.mdb";
    equipmentDatabase = txtPath + "低压设备数据库.mdb";
    cableDatabase = txtPath + "低压线路数据库.mdb";
    styleEditorProgram = rootPath + "arx\\styledesk.exe";
    floorCurrentTable = txtPath + "LtsysFloorCurrent.txt";
    standardList = txtPath + "LSTAND.TXT";
    blockClassFile = txtPath + "Blockm_libfileclass.txt";
    blockClassConfig = txtPath + "file.cfg";
    settingsFile = txtPath + "lightsys.ini";
    styleFile = txtPath + "lumq.syl";
    lightingSchemeFolder = txtPath + "LumqModel\\";
    circuitTemplateFile = txtPath + "LumqHlModel.txt";
    phraseFile = rootPath + "word\\03 照明系统.txt";

    OdDbDatabase* database = odreGetDatabase();
    scaleRatio = KpScale::GetDrawScale(database) / KpScale::GetArchScale(database);

    powerComponentLibrary = libPath + "LTSys.dwg";
    powerSchemeLibrary = libPath + "DlxtModel.dwg";
    powerSchemeFolder = txtPath + "DlxtModel\\";
    defaultDemandFactor = 0.8;
    return 1;
}

void LsModuleGlobals::CloseDialogs() {
    // Each field is read at its turn: a dialog clears its own field (and
    // is gone) once its window is destroyed.
    CDialog* LsModuleGlobals::* const dialogs[] = {&LsModuleGlobals::designDialog, &LsModuleGlobals::diagramEditDialog,
                                                  &LsModuleGlobals::allocationDialog, &LsModuleGlobals::analysisDialog};
    for (CDialog* LsModuleGlobals::* field : dialogs) {
        CDialog* dialog = this->*field;
        if (dialog && ::IsWindow(dialog->GetSafeHwnd())) dialog->DestroyWindow();
    }
}
