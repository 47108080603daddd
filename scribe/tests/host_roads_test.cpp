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
#include "AccessCommonRegValue.h"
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

TEST(TextToolsInTheHost, APhraseOfTheShippedLibraryPlacedWithANamedFormat) {
    const std::string dir = vaelmor::testing::makeTempDir("phrase-road");
    const std::string formats = vaelmor::testing::installTree() + "st.syl";
    std::remove(formats.c_str());
    // The parameters of an earlier test are not this road's.
    for (const char* name : {"Height", "EngHeight", "WidBiHei", "Base", "Style", "RowHei", "BlockAngle"})
        AccessCommonRegValue(1, "", name, "", const_cast<char*>(""), nullptr, nullptr);
    AccessCommonRegValue(1, "WBBJ", "czFile", "", const_cast<char*>(""), nullptr, nullptr);
    // A named format saved with a Chinese height of 3.5, centred; then the
    // second phrase of 防雷接地说明书 placed upright and 接地装置 set vertically.
    const vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(
        "QMX_HZ_SZ\n@window 设置参数—Vaelmor软件\n@click 1072\n@set 1002 3.5\n@select 1008 中\n"
        "@set 1012 说明大字\n@click 保存\n@png " + dir + "param-dialog.png\n@close\n"
        "QMX_HZ_CZ\n@window 词组调用—Vaelmor软件\n@select 1026 照明说明\n@select 1026 防雷接地说明书\n"
        "@select 1027 #1\n@click 放置\n0,0\nESC\n"
        "@select 1027 #9\n@click 竖放\n-20,0\nESC\n@png " + dir + "phrase-dialog.png\n@close\n"
        "ZOOM E\nSAVEAS " + dir + "phrases.dxf\nPNG " + dir + "phrases.png\n"),
        "--load scribe");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> texts = textsOf(dir + "phrases.dxf");
    ASSERT_EQ(texts.size(), 5u) << run.output;
    EXPECT_EQ(texts[0], "本工程按第三类防雷建筑物设计");
    EXPECT_EQ(texts[1], "接");
    EXPECT_EQ(texts[4], "置");
    EXPECT_EQ(vaelmor::testing::readFile(formats),
              "1\r\n说明大字\r\nStandard\r\n3.5\r\n2.8\r\n5\r\n0.75\r\n中\r\n");
    EXPECT_GT(vaelmor::testing::inkOf(dir + "phrases.png"), 0);
    expectAudited(dir + "phrases.dxf");
    printf("the placed phrases: %sphrases.png, the dialogs: %sparam-dialog.png %sphrase-dialog.png\n", dir.c_str(),
           dir.c_str(), dir.c_str());
}
