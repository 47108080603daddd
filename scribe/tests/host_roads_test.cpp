// The text tools' roads end to end in cadhost with the built module, as a
// script types and clicks them: texts written through the text window,
// found and replaced in the find and replace dialog, a group of lines
// edited in the text window and written back with 确定, a named format and
// a shipped phrase, room numbers counted on and copied and a table cell
// filled; each drawing read
// back as a DXF client reads it and audited. The literals are GBK, the
// scripts UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbText.h"
#include "GeExtents3d.h"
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
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (audit.empty()) return;  // marked skipped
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

TEST(TextToolsInTheHost, RoomNumbersCountedCopiedAndATableCellFilled) {
    const std::string dir = vaelmor::testing::makeTempDir("copy-road");
    for (const char* name : {"Height", "EngHeight", "WidBiHei", "Base", "Style", "RowHei", "BlockAngle"})
        AccessCommonRegValue(1, "", name, "", const_cast<char*>(""), nullptr, nullptr);
    AccessCommonRegValue(1, "WBBJ", "czFile", "", const_cast<char*>(""), nullptr, nullptr);
    // The drawing to start from: a table of lines (one row of two cells,
    // 0..40 and 40..100, 10 high) and the label of a room above it.
    OdDbDatabasePtr start = odDbDefaultAppServices()->createDatabase();
    OdDbBlockTableRecordPtr space = start->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    auto line = [&](double x1, double y1, double x2, double y2) {
        OdDbLinePtr l = OdDbLine::createObject();
        l->setStartPoint(OdGePoint3d(x1, y1, 0));
        l->setEndPoint(OdGePoint3d(x2, y2, 0));
        space->appendOdDbEntity(l.get());
    };
    line(0, 0, 100, 0);
    line(0, 10, 100, 10);
    for (double x : {0.0, 40.0, 100.0}) line(x, 0, x, 10);
    OdDbTextPtr label = OdDbText::createObject();
    label->setDatabaseDefaults(start);
    label->setPosition(OdGePoint3d(0, 30, 0));
    label->setHeight(2.5);
    label->setTextString(KpGlb::TransToOdStr("配电间101"));
    space->appendOdDbEntity(label.get());
    // On the baseline under the "0" of "101".
    OdDbTextPtr probe = OdDbText::createObject();
    probe->setDatabaseDefaults(start);
    probe->setHeight(2.5);
    probe->setTextString(KpGlb::TransToOdStr("配电间10"));
    OdGeExtents3d extents;
    ASSERT_EQ(probe->getGeomExtents(extents), eOk);
    space.release();
    start->writeFile(OdString(vaelmor::toWindowsPath(dir + "start.dxf").c_str()), OdDb::kDxf, OdDb::vAC21);
    char pick[64];
    std::snprintf(pick, sizeof pick, "%.4f,30", extents.maxPoint().x - 0.6);
    // Two copies counting on upwards, the three labels copied 50 to the
    // right, and a phrase of 照明说明 into the wide cell.
    const vaelmor::testing::CadhostRun run = vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(
        "OPEN " + dir + "start.dxf\n"
        "QMX_HZ_DZ\n" + std::string(pick) + "\n@window 增量—Vaelmor软件\n@set 1066 1\n@set 1065 2\n"
        "~0,50\n0,50\nESC\n"
        "QMX_HZ_FZ\n-5,25\n40,58\n\n@window 复制—Vaelmor软件\n@set 1065 1\n~50,30\n50,30\n"
        "@png " + dir + "copy-dialog.png\nESC\n"
        "QMX_HZ_CZ\n@window 词组调用—Vaelmor软件\n@select 1026 照明说明\n@select 1027 #4\n@click 填表\n70,5\nESC\n@close\n"
        "ZOOM E\nSAVEAS " + dir + "copies.dxf\nPNG " + dir + "copies.png\n"),
        "--load scribe");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(textsOf(dir + "copies.dxf"), (std::vector<std::string>{"配电间101", "配电间102", "配电间103", "配电间101",
                                                                     "配电间102", "配电间103", "照明配电箱"}))
        << run.output;
    EXPECT_GT(vaelmor::testing::inkOf(dir + "copies.png"), 0);
    expectAudited(dir + "copies.dxf");
    printf("the copies and the filled cell: %scopies.png, the copy dialog: %scopy-dialog.png\n", dir.c_str(),
           dir.c_str());
}
