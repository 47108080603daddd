// The module's start and end: the welcome line, the command table in its
// order with the handler exports the host looks up, only the built
// handlers mounted, the folders and the settings file named after the
// module's own file, and at the end the connections closed and the
// dialogs freed. The module file itself is loaded and unloaded by cadhost,
// and its point dialog opened and closed there on the sample room, where
// its buttons pick the room and switch a luminaire off and on.
#include "lux_fixture.h"

#include <filesystem>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "KpGlb.h"
#include "KpIniFile.h"

#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/module/LuxModule.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using LuxModule = LuxplanTest;

TEST(LuxModuleTable, HoldsTheThirteenCommandsInTheirOrder) {
    const char* expected[][2] = {
        {"DrawRectOnLight", "DrawRectOnLight"},     {"DRAW_LIGHT", "DRAW_LIGHT"},
        {"ORLUM_CALH_PERDOT", "ORLUM_CALH_PERDOT"}, {"KPOrlum_LYXS", "KPOrlum_LYXS"},
        {"KPOrlum_LYXS_RECT", "KPOrlum_LYXS_RECT"}, {"KPOrlum_LYXS_POLYGON", "KPOrlum_LYXS_POLYGON"},
        {"ORLUM_DOT", "Orlum_DOT"},                 {"ORLUM_LIGHTOFF", "ORLUM_LIGHTOFF"},
        {"ORLUM_LIGHTON", "KPOrlum_DOT_LIGHTON"},   {"KPOrlum_DOT_RECT", "KPOrlum_DOT_RECT"},
        {"KPOrlum_DOT_POLYGON", "KPOrlum_DOT_POLYGON"}, {"KPOrlum_DOT_JSS", "KPOrlum_DOT_JSS"},
        {"KPOrlum_DOT_CalUGRPt", "KPOrlum_DOT_CalUGRPt"},
    };
    ASSERT_EQ(kLuxCommandCount, 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_STREQ(kLuxCommands[i].name, expected[i][0]) << i;
        EXPECT_STREQ(kLuxCommands[i].handler, expected[i][1]) << i;
    }
    EXPECT_STREQ(kLuxCommandGroup, "KPOrlum");
}

TEST_F(LuxModule, LoadSaysWelcomeMountsWhatIsBuiltAndSetsTheFolders) {
    vaelmor::host::SessionOptions options;
    options.echoToStdout = false;
    ASSERT_TRUE(vaelmor::host::startSession(options));
    vaelmor::host::clearTranscript();
    int built = 0;
    for (int i = 0; i < kLuxCommandCount; ++i) built += kLuxCommands[i].function != nullptr;
    EXPECT_EQ(LuxModuleLoad(vaelmor::thisModule()), built);
    EXPECT_NE(vaelmor::host::transcript().find(vaelmor::gbkToUtf8("欢迎使用Vaelmor软件!")), std::string::npos);
    const LuxModuleGlobals& g = LuxGlobals();
    EXPECT_EQ(g.instance, vaelmor::thisModule());
    EXPECT_EQ(g.rootPath.Right(1), "\\");
    EXPECT_STREQ(g.txtPath, g.rootPath + "KpTxt\\");
    EXPECT_STREQ(g.libPath, g.rootPath + "Lib\\");
    EXPECT_STREQ(g.iniFile, g.txtPath + "luxplan_pointcalc_tests.ini");
    EXPECT_STREQ(g.tintFile, g.txtPath + "Tintset.syl");
    LuxModuleUnload();
    vaelmor::host::endSession();
}

TEST_F(LuxModule, UnloadClosesTheConnectionsAndFreesTheDialogs) {
    const CString missing = LuxGlobals().txtPath + "没有的库.mdb";
    EXPECT_EQ(GetDbConnection(missing), nullptr);
    EXPECT_EQ(timesPrinted("ADO ERR!"), 1);
    auto* dialog = new CDialog;
    ASSERT_TRUE(dialog->CreateEx(0, AfxRegisterWndClass(0), "点对点计算", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    const HWND window = dialog->m_hWnd;
    LuxGlobals().pointDialog = dialog;
    LuxGlobals().lumenDialog = new CDialog;  // a dialog whose window was never made
    LuxModuleUnload();
    EXPECT_EQ(LuxGlobals().pointDialog, nullptr);
    EXPECT_EQ(LuxGlobals().lumenDialog, nullptr);
    EXPECT_FALSE(::IsWindow(window));
    // The failed file is tried again: the cache was emptied.
    EXPECT_EQ(GetDbConnection(missing), nullptr);
    EXPECT_EQ(timesPrinted("ADO ERR!"), 2);
}

TEST(LuxModuleInTheHost, LoadsWelcomesAndUnloads) {
    // Every command of the table is mounted: the sub-commands of the point
    // dialog run and say that the dialog they work on is not open, and only
    // a word the table lacks is unknown to the host.
    const auto run = vaelmor::testing::runCadhost(
        "ORLUM_CALH_PERDOT\nKPOrlum_DOT_JSS\nORLUM_NO_SUCH\nARX\nUnload\nluxplan\n", "--load luxplan");
    const std::string closedText = vaelmor::gbkToUtf8("对话框已关闭!");
    const size_t welcome = vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("\n欢迎使用Vaelmor软件!\n"));
    const size_t closed = vaelmor::testing::positionIn(run, closedText);
    const size_t closedAgain = run.output.find(closedText, closed + closedText.size());
    const size_t unknown = vaelmor::testing::positionIn(run, "Unknown command \"ORLUM_NO_SUCH\"");
    const size_t unloaded = vaelmor::testing::positionIn(run, "luxplan unloaded.");
    EXPECT_LT(welcome, closed);
    EXPECT_LT(closedAgain, unknown);
    EXPECT_LT(unknown, unloaded);
    EXPECT_EQ(run.output.find("Unknown command \"ORLUM_CALH_PERDOT\""), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("rror"), std::string::npos) << run.output;
}

// The point dialog of the built module on the sample room, as an engineer
// opens and closes it: the dialog's picture, its settings in the tree's
// luxplan.ini, and the drawing saved afterwards with the point display the
// dialog left, audited and drawn by LibreCAD.
TEST(LuxModuleInTheHost, ThePointDialogOpensOnTheSampleRoomAndClosesKeepingItsSettings) {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    std::filesystem::remove(root + "KpTxt/luxplan.ini");
    const std::string dir = vaelmor::testing::makeTempDir("room");
    std::filesystem::copy_file(OFFICE_ROOM, dir + "office_room.dxf");
    const std::string script = "ORLUM_DOT\n@window 214\n@set 338 40*30\n@select 399 绝对\n@select 388 普通办公室\n"
                               "@png " + dir + "dialog.png\n@close\nSAVEAS " + dir + "closed.dxf\n"
                               "ARX\nUnload\nluxplan\n";
    const auto run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script),
                                                  "--root '" + root + "' --load luxplan '" + dir + "office_room.dxf'");
    ASSERT_EQ(run.status, 0) << run.output;
    const CString settings = vaelmor::toWindowsPath(root + "KpTxt/luxplan.ini").c_str();
    EXPECT_STREQ(KpIniFile::ReadKey("CKPDrawIsolineDlg", "m_sCalCount", CString(), settings), "40*30");
    EXPECT_STREQ(KpIniFile::ReadKey("CKPDrawIsolineDlg", "绘制样式", CString(), settings), "1");
    EXPECT_STREQ(KpIniFile::ReadKey("CKPDrawIsolineDlg", "当前颜色效果", CString(), settings), "普通办公室");

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "closed.dxf").c_str()));
    ASSERT_FALSE(db.isNull());
    EXPECT_EQ(db->getPDMODE(), 35);
    EXPECT_DOUBLE_EQ(db->getPDSIZE(), 30.0);   // 0.3 x plot scale 100 / condition scale 1
    EXPECT_GT(vaelmor::testing::readFile(dir + "dialog.png").size(), 1000u);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "closed.dxf'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    } else {
        printf("dxf-audit is not on this machine: the drawing was not audited\n");
    }
    vaelmor::testing::expectLibreCadPicture(dir + "closed.dxf", dir + "librecad.png");
    printf("the pictures: %sdialog.png, librecad.png\n", dir.c_str());
}

// The sub-commands of the built module, looked up by their handler
// exports: the room picked from the dialog's rectangle button on the
// sample room, a louvre luminaire switched off and on again from the
// dialog's buttons, the drawing saved after each, read back and audited.
TEST(LuxModuleInTheHost, TheDialogsButtonsPickTheRoomAndSwitchALuminaireOffAndOn) {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    const std::string dir = vaelmor::testing::makeTempDir("switched");
    std::filesystem::copy_file(OFFICE_ROOM, dir + "office_room.dxf");
    const std::string louvre = "W 900,1150 1600,1850\n\n";
    const std::string script = "ORLUM_DOT\n@window 214\n@click 335\n0,0\n10000,6000\n@png " + dir + "room.png\n"
                               "@click 333\n" + louvre + "SAVEAS " + dir + "off.dxf\n"
                               "@click 323\n" + louvre + "SAVEAS " + dir + "on.dxf\nARX\nUnload\nluxplan\n";
    const auto run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script),
                                                  "--root '" + root + "' --load luxplan '" + dir + "office_room.dxf'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("对话框已关闭")), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("灯已经打开")), std::string::npos) << run.output;

    // The louvre at (1250, 1500) and the outline the rectangle drew.
    struct Saved { const char* file; int colour; };
    for (const Saved& s : {Saved{"off.dxf", 255}, Saved{"on.dxf", 256}}) {
        OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + s.file).c_str()));
        ASSERT_FALSE(db.isNull()) << s.file;
        int louvres = 0, outlines = 0;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            OdDbBlockReferencePtr block = OdDbBlockReference::cast(it->entity().get());
            if (!block.isNull() && block->position().isEqualTo(OdGePoint3d(1250, 1500, 0))) {
                ++louvres;
                EXPECT_EQ(block->colorIndex(), s.colour) << s.file;
            }
            OdDbPolylinePtr outline = OdDbPolyline::cast(it->entity().get());
            // The sample's own outline on its layer aside, the one picked.
            if (!outline.isNull() && outline->isClosed() && outline->numVerts() == 4 &&
                KpGlb::TransToCStr(outline->layer()) != "房间轮廓") {
                OdGePoint2d corner;
                outline->getPointAt(2, corner);
                outlines += corner.isEqualTo(OdGePoint2d(10000, 6000));
            }
        }
        EXPECT_EQ(louvres, 1) << s.file;
        EXPECT_EQ(outlines, 1) << s.file;
        const std::string audit = vaelmor::testing::requireTool("dxf-audit");
        if (!audit.empty()) {
            std::string out;
            EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + s.file + "'", &out), 0) << out;
            EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
        }
    }
    EXPECT_GT(vaelmor::testing::readFile(dir + "room.png").size(), 1000u);
    printf("the picture: %sroom.png\n", dir.c_str());
}
