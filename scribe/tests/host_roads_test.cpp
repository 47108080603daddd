// The text tools' roads end to end in cadhost with the built module, as a
// script types and clicks them: texts written through the text window,
// found and replaced in the find and replace dialog, a group of lines
// edited in the text window and written back with 确定; each drawing read
// back as a DXF client reads it and audited. The literals are GBK, the
// scripts UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbText.h"
#include "KpGlb.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

std::vector<std::string> textsOf(const std::string& dxf) {
    std::vector<std::string> out;
    OdDbDatabasePtr db = odDbDefaultAppServices()->readFile(OdString(vaelmor::toWindowsPath(dxf).c_str()));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
        if (OdDbText* t = OdDbText::cast(it->entity().get()).get())
            out.push_back(KpGlb::TransToCStr(t->textString()).GetString());
    return out;
}

void expectAudited(const std::string& dxf) {
    const std::string audit = vaelmor::testing::sharedTool("dxf-audit");
    if (audit.empty()) return;
    std::string said;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " " + dxf, &said), 0) << said;
}

}  // namespace

TEST(TextToolsInTheHost, FindAndReplaceThroughTheDialog) {
    const std::string dir = vaelmor::testing::makeTempDir("find-road");
    const vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(
        "QMX_HZ_WB\n@window 文本—Vaelmor软件\n@set 1017 WL1 照明回路\n@click 放置\n0,0\n0,-10\nESC\n"
        "QMX_HZ_FIND\n@window 查找替换文本—Vaelmor软件\n@click 显示查找结果\n@set 1052 wl1\n@set 1053 WL2\n"
        "@click 全图替换\n@png " + dir + "find-dialog.png\n@close\n"
        "ZOOM E\nSAVEAS " + dir + "replaced.dxf\nPNG " + dir + "replaced.png\n"),
        "--load scribe");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(textsOf(dir + "replaced.dxf"), (std::vector<std::string>{"WL2 照明回路", "WL2 照明回路"}));
    EXPECT_GT(vaelmor::testing::inkOf(dir + "find-dialog.png"), 0);
    expectAudited(dir + "replaced.dxf");
    printf("the dialog after the replacement: %sfind-dialog.png\n", dir.c_str());
}

TEST(TextToolsInTheHost, AGroupOfLinesEditedInTheTextWindow) {
    const std::string dir = vaelmor::testing::makeTempDir("edit-road");
    // Two lines placed as one group, then picked for editing, its first
    // line retyped and 确定 pressed: one line is written back.
    const vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(
        "QMX_HZ_WB\n@window 文本—Vaelmor软件\n@set 1017 照明配电箱\n@click 放置\n0,0\nESC\n"
        "@click 编辑文本\n1,0\n@set 1017 动力配电箱\n@png " + dir + "editing.png\n@click 确定\nESC\n"
        "SAVEAS " + dir + "edited.dxf\n"),
        "--load scribe");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(textsOf(dir + "edited.dxf"), (std::vector<std::string>{"动力配电箱"}));
    expectAudited(dir + "edited.dxf");
    printf("the text window editing: %sediting.png\n", dir.c_str());
}
