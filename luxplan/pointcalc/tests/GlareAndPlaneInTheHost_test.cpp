// The built module in cadhost, worked from the point dialog's buttons on
// the sample room as an engineer works it: the room picked, 各点眩光 over
// its grid, then a vertical plane through the room picked with 垂直照度 and
// drawn as coloured cells through 绘制照度分布, dragged into place, saved;
// the drawing read back (one group holding the plane and its height scale
// in metres), audited and its picture kept.
#include "lux_fixture.h"

#include <filesystem>

#include "DbDatabase.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbHostAppServices.h"
#include "DbText.h"
#include "KpGlb.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

TEST(LuxModuleInTheHost, TheGlareGridAndAVerticalPlaneDrawnAsOneGroup) {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    const std::string dir = vaelmor::testing::makeTempDir("plane");
    std::filesystem::copy_file(OFFICE_ROOM, dir + "office_room.dxf");
    const std::string script = "ORLUM_DOT\n@window 214\n@set 338 10*7\n@click 335\n0,0\n10000,6000\n"
                               "@click 354\n@png " + dir + "glare_dialog.png\n"
                               "@click 331\n@click 353\n0,3000\n10000,3000\n5000,5000\n@click 336\n20000,-10000\n"
                               "SAVEAS " + dir + "plane.dxf\nPNG " + dir + "plane.png\nARX\nUnload\nluxplan\n";
    const auto run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script),
                                                  "--root '" + root + "' --load luxplan '" + dir + "office_room.dxf'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("对话框已关闭")), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(vaelmor::gbkToUtf8("命令取消")), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(vaelmor::gbkToUtf8("选择观看的方向:")), std::string::npos) << run.output;

    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dir + "plane.dxf").c_str()));
    ASSERT_FALSE(db.isNull());
    OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
    int planes = 0, scaleTexts = 0;
    for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
        OdDbGroupPtr group = OdDbGroup::cast(it->getObject().get());
        if (group.isNull()) continue;
        ++planes;
        OdDbObjectIdArray ids;
        group->allEntityIds(ids);
        // 11 x 8 cells and the scale beside them.
        EXPECT_GT(ids.size(), 88u);
        for (const OdDbObjectId& id : ids) {
            OdDbTextPtr text = OdDbText::cast(id.openObject().get());
            if (!text.isNull() && KpGlb::TransToCStr(text->textString()).Right(1) == "m") ++scaleTexts;
        }
    }
    EXPECT_EQ(planes, 1);
    EXPECT_GE(scaleTexts, 2);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dir + "plane.dxf'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
    EXPECT_GT(vaelmor::testing::readFile(dir + "plane.png").size(), 1000u);
    printf("the pictures: %sglare_dialog.png, plane.png\n", dir.c_str());
}
