// The design dialog's test fixture; see dialog_fixture.h.
#include "dialog_fixture.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "GridCtrl.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/lightsys_entry.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "winbase.h"

namespace fs = std::filesystem;
namespace ui = vaelmor::ui;

namespace dialogtest {

namespace {

// The component blocks the shipped schemes and templates name, and the
// picture blocks of the shipped schemes.
const std::vector<std::string> kComponentBlocks = {"LHA1", "LHB1", "LHC1", "LHD1", "LHE1",
                                                   "LHF1", "LHG1", "LHH1", "LHI1"};

}  // namespace

void writeLibrary(const std::string& linuxPathWithoutExtension, const std::vector<std::string>& blocks) {
    OdDbDatabasePtr db = odDbDefaultAppServices()->createDatabase(true);
    OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    for (const std::string& name : blocks) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(name.c_str()));
        table->add(block.get());
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(0, 0, 0));
        line->setEndPoint(OdGePoint3d(6, 0, 0));
        block->appendOdDbEntity(line.get());
    }
    db->writeFile(OdString(vaelmor::toWindowsPath(linuxPathWithoutExtension + ".dwg").c_str()));
}

Tree makeTree() {
    Tree tree;
    tree.root = vaelmor::testing::makeTempDir("tree") + "suite/";
    tree.txt = tree.root + "KpTxt/";
    tree.lib = tree.root + "Lib/";
    const std::string built = VAELMOR_SHIPPED_ROOT;
    fs::create_directories(tree.root + "arx");
    fs::create_directories(tree.lib);
    fs::copy(built + "/KpTxt", tree.txt, fs::copy_options::recursive);
    fs::copy(built + "/word", tree.root + "word", fs::copy_options::recursive);
    fs::copy_file(LIGHTSYS_MODULE, tree.root + "arx/lightsys.so");
    writeLibrary(tree.lib + "LTSys", kComponentBlocks);
    writeLibrary(tree.lib + "LumqModel", {"办公照明配电箱", "住宅户内配电箱"});
    writeLibrary(tree.lib + "DlxtModel", {"水泵控制箱", "风机配电箱"});
    return tree;
}

void installModule(const Tree& tree) {
    // The copy is a module of its own: its handle finds the tree, and its
    // resources are the module's templates. It stays loaded for the life
    // of the test process.
    void* handle = dlopen((tree.root + "arx/lightsys.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw std::runtime_error(dlerror());
    DllMain(vaelmor::moduleOfLibrary(handle), LS_DLL_PROCESS_ATTACH, nullptr);
    LsModuleGlobals& g = lightsysGlobals;
    g.designBox = LsDistBox();
    g.drawingBox = LsDistBox();
    g.planSet.boxes.RemoveAll();
    g.planSet.boxTexts.RemoveAll();
    g.handOverState = 0;
    g.handedOverBoxIndex = 0;
    g.systemMode = kLsLightingMode;
    g.demandFactorSwitch = 1;
    g.designDialog = nullptr;
    g.Init();
}

}  // namespace dialogtest

void DesignDialogTest::SetUp() {
    tree = dialogtest::makeTree();
    vaelmor::host::SessionOptions options;
    options.root = tree.root;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    dialogtest::installModule(tree);
    ui::clearQueuedActions();
    vaelmor::host::clearTranscript();
}

void DesignDialogTest::TearDown() {
    lightsysGlobals.CloseDialogs();
    ui::clearQueuedActions();
    ui::setTargetWindow(nullptr);
    vaelmor::host::endSession();
}

void DesignDialogTest::command(void (*handler)()) {
    handler();
    ui::pumpMessages();
}

KpDlgLumqEHzxt* DesignDialogTest::dialog() const {
    auto* d = static_cast<KpDlgLumqEHzxt*>(lightsysGlobals.designDialog);
    return d && ::IsWindow(d->GetSafeHwnd()) ? d : nullptr;
}

CGridCtrl* DesignDialogTest::grid() const { return dialog() ? dialog()->m_pGrid : nullptr; }

bool DesignDialogTest::act(const std::string& line) {
    if (KpDlgLumqEHzxt* d = dialog()) ui::setTargetWindow(d->GetSafeHwnd());
    bool done = ui::run(line);
    ui::pumpMessages();
    return done;
}

std::string DesignDialogTest::cell(int row, int column) const {
    CGridCtrl* g = grid();
    return g && g->IsValid(row, column) ? std::string(g->GetItemText(row, column).GetString()) : std::string("?");
}

std::string DesignDialogTest::text(int id) const {
    char buffer[1024] = "";
    if (KpDlgLumqEHzxt* d = dialog()) ::GetDlgItemTextA(d->GetSafeHwnd(), id, buffer, sizeof buffer);
    return buffer;
}

std::string DesignDialogTest::printed() const { return vaelmor::utf8ToGbk(vaelmor::host::transcript()); }

bool DesignDialogTest::said(const std::string& gbk) const { return printed().find(gbk) != std::string::npos; }

void DesignDialogTest::forget() { vaelmor::host::clearTranscript(); }

void DesignDialogTest::writeText(const std::string& name, const std::string& gbk) const {
    vaelmor::testing::writeFile(tree.txt + vaelmor::gbkToUtf8(name), gbk);
}

std::string DesignDialogTest::readText(const std::string& name) const {
    return vaelmor::testing::readFile(tree.txt + vaelmor::gbkToUtf8(name));
}

void DesignDialogTest::eraseSetting(const char* section, const char* key) const {
    WritePrivateProfileStringA(section, key, nullptr, lightsysGlobals.settingsFile);
}
