// The lumen method end to end, as an engineer works it: cadhost loads the
// built module from a copy of the install tree, KPOrlum_LYXS opens the
// dialog on the shipped sample scheme, 计算 finds its luminaires, the
// rectangle button picks the office in the drawing, 计算 again, and the
// drawing is saved before the dialog closes. Read back, the drawing holds
// the room's outline, passes the DXF audit and LibreCAD draws it; the
// settings file holds the state the dialog closed with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbHostAppServices.h"
#include "DbPolyline.h"
#include "KpIniFile.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;

namespace {

// The line the driver's print gives a control, from a place of the output on.
std::string controlLine(const std::string& output, size_t from, int id) {
    const std::string start = std::to_string(id) + " ";
    for (size_t at = output.find("\n", from); at != std::string::npos; at = output.find("\n", at + 1)) {
        const size_t text = output.find_first_not_of(' ', at + 1);
        if (text != std::string::npos && output.compare(text, start.size(), start) == 0)
            return output.substr(text, output.find('\n', text) - text);
    }
    return "";
}

std::string shows(const char* gbk) { return vaelmor::gbkToUtf8(std::string("“") + gbk + "”"); }

}  // namespace

TEST(LumenInTheHost, TheSampleSchemeIsCalculatedForAPickedRoom) {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    const std::string dir = vaelmor::testing::makeTempDir("lumen");
    const std::string script =
        "KPOrlum_LYXS\nKPOrlum_LYXS\n@window 215\n@click 239\n@print\n"
        // The office picked from its corners, then calculated again.
        "@click 219\n0,0\n8400,6000\n@window 215\n@click 239\n@print\n@png " + dir + "dialog.png\n"
        "ZOOM E\nPNG " + dir + "room.png\nSAVEAS " + dir + "room.dxf\n@close\n";
    const vaelmor::testing::CadhostRun run =
        vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script), "--root '" + root + "' --load luxplan");
    ASSERT_EQ(run.status, 0) << run.output;
    // The sample as shipped: 9 luminaires, 333.8 lx, 8.57 W/m2 against 9.
    const size_t picked = run.output.find(vaelmor::gbkToUtf8("选择终点:"));
    ASSERT_NE(picked, std::string::npos) << run.output;
    const size_t opened = run.output.find("@print");
    ASSERT_LT(opened, picked);
    EXPECT_NE(controlLine(run.output, opened, 228).find(shows("9")), std::string::npos) << run.output;
    EXPECT_NE(controlLine(run.output, opened, 227).find(shows("333.8")), std::string::npos);
    EXPECT_NE(controlLine(run.output, opened, 405).find(shows("标准功率密度w/m2")), std::string::npos);
    // The picked rectangle: width 8.4, length 6, the same room and result.
    EXPECT_NE(controlLine(run.output, picked, 288).find(shows("8.4")), std::string::npos);
    EXPECT_NE(controlLine(run.output, picked, 287).find(shows("6")), std::string::npos);
    EXPECT_NE(controlLine(run.output, picked, 228).find(shows("9")), std::string::npos);
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("对话框已关闭")), std::string::npos) << run.output;

    // The outline in the saved drawing.
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "room.dxf").c_str()));
    ASSERT_FALSE(db.isNull());
    int outlines = 0;
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
        OdDbPolylinePtr outline = OdDbPolyline::cast(it->entity().get());
        if (outline.isNull()) continue;
        ++outlines;
        EXPECT_TRUE(outline->isClosed());
        ASSERT_EQ(outline->numVerts(), 4u);
        double area = 0;
        outline->getArea(area);
        EXPECT_DOUBLE_EQ(area, 8400.0 * 6000.0);
    }
    EXPECT_EQ(outlines, 1);

    // What the dialog closed with.
    const CString settings = vaelmor::toWindowsPath(root + "KpTxt/luxplan.ini").c_str();
    EXPECT_STREQ(KpIniFile::ReadKey("COrlumDlg", "当前方案名称", CString(), settings), "普通办公室");
    EXPECT_STREQ(KpIniFile::ReadKey("COrlumDlg", "房间宽", CString(), settings), "8.400000");
    EXPECT_EQ(KpIniFile::ReadKey("COrlumDlg", "灯具数", 0, settings), 9);
    EXPECT_STREQ(KpIniFile::ReadKey("COrlumDlg", "实际照度", CString(), settings), "333.800000");

    for (const char* picture : {"dialog.png", "room.png"})
        EXPECT_GT(vaelmor::testing::readFile(dir + picture).size(), 1000u) << picture;
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "room.dxf'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    } else {
        printf("dxf-audit is not on this machine: the drawing was not audited\n");
    }
    vaelmor::testing::expectLibreCadPicture(dir + "room.dxf", dir + "librecad.png");
}

// The database dialogs on the shipped data, opened from the lumen dialog's
// buttons in cadhost: the standards of GB 50034-2013 give the office its
// 300 lx, the luminaire setting shows the sample's luminaire with its
// picture, and the luminaire and lamp databases and the CU editor open on
// the shipped rows; a picture of each is kept to be looked at.
TEST(LumenInTheHost, TheDatabaseDialogsWorkOnTheShippedData) {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    const char* folder = std::getenv("VAELMOR_PNG_DIR");
    const std::string dir = folder && *folder ? std::string(folder) + "/" : vaelmor::testing::makeTempDir("lumendb");
    const std::string script =
        "KPOrlum_LYXS\n@window 215\n@click 235\n@window 207\n@select 236 办公建筑\\普通办公室\n@png " + dir +
        "standards-shipped.png\n@click 确定\n@window 215\n@print\n"
        "@click 208\n@window 201\n@png " + dir + "luminaire-setting.png\n@close\n"
        "@window 215\n@click 209\n@window 208\n@png " + dir + "luminaire-db.png\n@click 250\n@window 210\n@png " + dir +
        "cu-editor-shipped.png\n@click 取消修改\n@window 208\n@close\n"
        "@window 215\n@click 359\n@window 209\n@png " + dir + "lamp-db.png\n@close\n@window 215\n@close\n";
    const vaelmor::testing::CadhostRun run =
        vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script), "--root '" + root + "' --load luxplan");
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t printed = run.output.find("@print");
    ASSERT_NE(printed, std::string::npos) << run.output;
    EXPECT_NE(controlLine(run.output, printed, 226).find(shows("300")), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("位图不存在")), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("数据库有误")), std::string::npos) << run.output;
    const CString settings = vaelmor::toWindowsPath(root + "KpTxt/luxplan.ini").c_str();
    EXPECT_STREQ(KpIniFile::ReadKey("照度标准—Vaelmor软件", "子", CString(), settings), "普通办公室");
    EXPECT_EQ(KpIniFile::ReadKey("照度标准—Vaelmor软件", "m_nUGR", 0, settings), 19);
    // The setting ran: the lamps shown were kept under the sample's luminaire.
    EXPECT_STRNE(KpIniFile::ReadKey("GS-314 格栅荧光灯", "灯数量", CString(), settings), "");
    for (const char* picture :
         {"standards-shipped.png", "luminaire-setting.png", "luminaire-db.png", "cu-editor-shipped.png", "lamp-db.png"})
        EXPECT_GT(vaelmor::testing::readFile(dir + picture).size(), 1000u) << picture;
}
