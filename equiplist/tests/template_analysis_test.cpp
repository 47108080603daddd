// The analysis of template blocks: the columns of a header from its
// vertical lines, the rows of a whole page from the lines crossing its
// middle and its marker points, and the refusals of the analysis.
#include <gtest/gtest.h>

#include "DbBlockTable.h"
#include "KpGlb.h"
#include "equiplist/KpStMTBInfo.h"
#include "equiplist_fixture.h"

namespace {

std::vector<double> widthsOf(const KpStMTBInfo& info) {
    KpDoubleArray widths;
    info.GetColWidth(widths);
    return std::vector<double>(widths.GetData(), widths.GetData() + widths.GetSize());
}

}  // namespace

TEST_F(EquipListTest, HeaderColumnsStandOnTheEdgeTheRowsStartAt) {
    TemplateDrawing drawing;
    OdDbBlockTableRecordPtr top = drawing.addBlock("BTET7");
    TemplateDrawing::box(top.get(), 0, 0, 70, 20);
    TemplateDrawing::line(top.get(), 0.005, 0, 0.005, 20);  // merged into the edge at 0
    TemplateDrawing::line(top.get(), 25, 0, 25, 20);
    TemplateDrawing::line(top.get(), 40, 0.1, 40, 20);      // 0.1 off the lower edge: no column edge
    TemplateDrawing::line(top.get(), 50, 0.5, 50.01, 10);   // dx 0.01: neither vertical nor horizontal
    KpStMTBInfo info;
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTET7"), 1) << console();
    EXPECT_EQ(widthsOf(info), (std::vector<double>{25, 45}));
    EXPECT_EQ(info.GetDirection(), 1);
    EXPECT_EQ(info.GetStyleType(), 1);
    EXPECT_STREQ(info.GetBlockName(), "BTET7");
    EXPECT_DOUBLE_EQ(info.GetBlockWidth(), 70);
    EXPECT_DOUBLE_EQ(info.GetBlockHeight(), 20);
    EXPECT_DOUBLE_EQ(info.GetSRowHeight(), 0);
    CStringArray names;
    EXPECT_EQ(info.GetColName(names), 2);  // one empty name per column
    EXPECT_EQ(info.IsValid(), 1);

    // A bottom header: the upper ends count.
    OdDbBlockTableRecordPtr bottom = drawing.addBlock("BTETB7");
    TemplateDrawing::box(bottom.get(), 0, 0, 60, 20);
    TemplateDrawing::line(bottom.get(), 20, 5, 20, 20);
    TemplateDrawing::line(bottom.get(), 40, 0, 40, 15);
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTETB7"), 1) << console();
    EXPECT_EQ(widthsOf(info), (std::vector<double>{20, 40}));
    EXPECT_EQ(info.GetDirection(), 0);
    EXPECT_DOUBLE_EQ(info.GetSRowHeight(), 20);
}

TEST_F(EquipListTest, AWholePageGivesItsRowsHeaderAndMarkers) {
    TemplateDrawing drawing;
    drawing.defaultHeader("BTET1");
    drawing.page("BTE1", "BTET1");
    KpStMTBInfo info;
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTE1"), 1) << console();
    EXPECT_EQ(info.GetStyleType(), 0);
    EXPECT_STREQ(info.GetBlockNameA4(), "BTE1");
    EXPECT_STREQ(info.GetBlockName(), "BTET1");
    EXPECT_STREQ(info.GetTempletBlockName(), "BTE1");
    EXPECT_DOUBLE_EQ(info.GetTxtRowHA4(), 8);
    // 31 lines of the regular run from the header's lower edge at 257 to 17.
    EXPECT_EQ(info.GetMaxRowNoA4(), 30);
    EXPECT_EQ(info.GetEndRowNoA4(), 30);
    EXPECT_EQ(info.GetStartRowNoA4(), 0);
    EXPECT_DOUBLE_EQ(info.GetSRowHeight(), 257);
    EXPECT_EQ(widthsOf(info), (std::vector<double>{25, 45, 50, 15, 25, 20}));
    EXPECT_DOUBLE_EQ(info.GetBlockWidth(), 180);
    EXPECT_DOUBLE_EQ(info.GetBlockHeight(), 20);
    EXPECT_DOUBLE_EQ(info.GetExtBlock().minPoint().x, 25);
    EXPECT_DOUBLE_EQ(info.GetExtBlock().minPoint().y, 257);
    EXPECT_EQ(info.GetDirection(), 0);  // narrower than high
}

TEST_F(EquipListTest, MarkersMoveTheFirstRowTheEndRowAndNameTheColumns) {
    TemplateDrawing drawing;
    drawing.defaultHeader("BTET1");
    // The third kept line is y = 257 - 16: the data start two rows down.
    OdDbBlockTableRecordPtr start = drawing.page("BTE2", "BTET1");
    TemplateDrawing::marker(start.get(), "图戳行", "@起始行", OdGePoint3d(25, 241.5, 0), 180, 8);
    KpStMTBInfo info;
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTE2"), 1) << console();
    EXPECT_EQ(info.GetStartRowNoA4(), 2);
    EXPECT_EQ(info.GetEndRowNoA4(), 29);  // 30 + 1 - 2: one lower
    EXPECT_DOUBLE_EQ(info.GetSRowHeight(), 241);

    // A page-break cell ending on the kept line 20 (y = 97) ends the page at 19
    // rows; one ending on the first three kept lines changes nothing.
    OdDbBlockTableRecordPtr pageBreak = drawing.page("BTE3", "BTET1");
    TemplateDrawing::marker(pageBreak.get(), "图戳行", "@换页行", OdGePoint3d(25, 105, 0), 180, 8);
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTE3"), 1) << console();
    EXPECT_EQ(info.GetEndRowNoA4(), 19);
    EXPECT_EQ(info.GetMaxRowNoA4(), 30);
    OdDbBlockTableRecordPtr early = drawing.page("BTE4", "BTET1");
    TemplateDrawing::marker(early.get(), "图戳行", "@换页行", OdGePoint3d(25, 249, 0), 180, 8);
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTE4"), 1);
    EXPECT_EQ(info.GetEndRowNoA4(), 30);

    // Both, as the shipped pages have them: 30 rows from the first line.
    OdDbBlockTableRecordPtr both = drawing.page("BTE5", "BTET1");
    TemplateDrawing::marker(both.get(), "图戳行", "@起始行", OdGePoint3d(25, 257, 0), 180, 8);
    TemplateDrawing::marker(both.get(), "图戳行", "@换页行", OdGePoint3d(25, 25, 0), 180, 8);
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTE5"), 1);
    EXPECT_EQ(info.GetStartRowNoA4(), 0);
    EXPECT_EQ(info.GetEndRowNoA4(), 30);

    // Cell markers name the columns and give their widths, in drawing order.
    OdDbBlockTableRecordPtr cells = drawing.page("BTE6", "BTET1");
    TemplateDrawing::marker(cells.get(), "图戳", "编号", OdGePoint3d(25, 277, 0), 60, 20);
    TemplateDrawing::marker(cells.get(), "图戳", "名称", OdGePoint3d(85, 277, 0), 120, 20);
    TemplateDrawing::marker(cells.get(), "图戳", "无宽", OdGePoint3d(85, 277, 0), 0, 20);  // not valid: ignored
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTE6"), 1);
    EXPECT_EQ(widthsOf(info), (std::vector<double>{60, 120}));
    CStringArray names;
    info.GetColName(names);
    EXPECT_STREQ(names[1], "名称");
    EXPECT_DOUBLE_EQ(info.GetBlockWidth(), 180);  // the header still gives the box
}

TEST_F(EquipListTest, TheRegularRunEndsWhereTheSpacingChanges) {
    TemplateDrawing drawing;
    drawing.defaultHeader("MXT2");
    // The run reaches the first line: lines at 100, 92 ... 20 under the
    // header at (0, 100), then 10 (a spacing of 10 differs by more than 1.2),
    // and 19.2 (0.8 from 20: merged, the lines 1.0 or more apart stay apart).
    OdDbBlockTableRecordPtr form = drawing.addBlock("BTMXB3");
    TemplateDrawing::box(form.get(), -10, 0, 190, 130);
    drawing.reference(form.get(), "MXT2", OdGePoint3d(0, 100, 0));
    for (double y = 92; y >= 20; y -= 8) TemplateDrawing::line(form.get(), 0, y, 180, y);
    TemplateDrawing::line(form.get(), 0, 19.2, 180, 19.2);
    TemplateDrawing::line(form.get(), 0, 10, 180, 10);
    TemplateDrawing::line(form.get(), 0, 50, 80, 50);  // not across the middle
    KpStMTBInfo info;
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTMXB3"), 1) << console();
    // Lines 130 (the box), 100 ... 20 (11 lines), 10, 0: the run is 100 ... 20.
    EXPECT_EQ(info.GetMaxRowNoA4(), 10);  // the rows between its 11 lines
    EXPECT_EQ(info.GetEndRowNoA4(), 10);
    EXPECT_DOUBLE_EQ(info.GetSRowHeight(), 100);
    EXPECT_EQ(info.GetDirection(), 1);  // wider than high

    // A row spacing off by exactly 1.2 still belongs to the run.
    OdDbBlockTableRecordPtr loose = drawing.addBlock("BTMXB4");
    drawing.reference(loose.get(), "MXT2", OdGePoint3d(0, 100, 0));
    for (double y : {92.0, 84.0, 76.0, 66.8}) TemplateDrawing::line(loose.get(), 0, y, 180, y);
    TemplateDrawing::line(loose.get(), 0, 0, 0, 100);
    TemplateDrawing::line(loose.get(), 180, 0, 180, 100);
    ASSERT_EQ(info.ReadBlockHeadInfo(drawing.db(), "BTMXB4"), 1) << console();
    EXPECT_EQ(info.GetMaxRowNoA4(), 4);
}

TEST_F(EquipListTest, AnalysisRefusalsSayWhy) {
    TemplateDrawing drawing;
    OdDbBlockTableRecordPtr thin = drawing.addBlock("BTET8");
    TemplateDrawing::line(thin.get(), 0, 0, 0, 20);
    TemplateDrawing::line(thin.get(), 0, 0, 100, 0);
    OdDbBlockTableRecordPtr noColumn = drawing.addBlock("BTET9");
    TemplateDrawing::line(noColumn.get(), 0, 0, 100, 0);
    TemplateDrawing::line(noColumn.get(), 0, 20, 100, 20);
    TemplateDrawing::line(noColumn.get(), 0, 5, 0, 20);  // no edge stands on the lower edge
    TemplateDrawing::line(noColumn.get(), 100, 5, 100, 20);
    OdDbBlockTableRecordPtr bottomInside = drawing.addBlock("BTETB3");
    TemplateDrawing::box(bottomInside.get(), 0, 0, 100, 20);
    OdDbBlockTableRecordPtr noHeader = drawing.addBlock("BTE8");
    TemplateDrawing::box(noHeader.get(), 0, 0, 210, 297);
    drawing.reference(noHeader.get(), "BTETB3", OdGePoint3d(0, 200, 0));  // a bottom header does not count
    drawing.defaultHeader("BTET1");
    OdDbBlockTableRecordPtr oneRow = drawing.addBlock("BTE9");
    drawing.reference(oneRow.get(), "BTET1", OdGePoint3d(0, 200, 0));
    TemplateDrawing::line(oneRow.get(), 0, 0, 0, 200);
    TemplateDrawing::line(oneRow.get(), 180, 0, 180, 200);
    TemplateDrawing::line(oneRow.get(), 0, 200.5, 180, 200.5);  // merged with the header's edge
    drawing.addBlock("BTET6");
    const struct {
        const char* block;
        const char* message;
    } cases[] = {
        {"BTET8", "\n模板图块中没有表头信息.\n"},
        {"BTET9", "\n模板字段太少.\n"},
        {"BTE8", "\n模板中没有表头信息.\n"},
        {"BTE9", "\n模板文字记录行太少.\n"},
        {"BTET6", "\n没有提取到图块范围.\n"},
        {"其它", "\n当前图块其它不是模板图块.\n"},
        {"BTET5", "\n模板图块[BTET5]不存在.\n"},
        {"", "\n模板库或模板图块为空.\n"},
    };
    for (const auto& c : cases) {
        clearPrinted();
        KpStMTBInfo info;
        EXPECT_EQ(info.ReadBlockHeadInfo(drawing.db(), c.block), 0) << c.block;
        EXPECT_TRUE(printedText(c.message)) << c.block << ": " << console();
    }
    clearPrinted();
    KpStMTBInfo info;
    EXPECT_EQ(info.ReadBlockHeadInfo((OdDbBlockTableRecord*)nullptr), 0);
    EXPECT_TRUE(printedText("\n模板记录为空.\n"));
    EXPECT_EQ(info.ReadBlockHeadInfo(newWindowsFile("none.dwg"), "BTET1"), 0);
    EXPECT_TRUE(printedText("模板库文件:")) << console();
    EXPECT_TRUE(printedText("none.dwg不存在!")) << console();
    EXPECT_EQ(info.ReadBlockHeadInfo(CString(), "BTET1"), 0);
    EXPECT_TRUE(printedText("\n模板库或模板名称为空.\n"));
}

TEST(KpStMTPInfo, TitlesAndValidity) {
    KpStMTPInfo marker;
    EXPECT_EQ(marker.IsValid(), 0);
    EXPECT_EQ(marker.SetParam("@起始行", OdGePoint3d(1, 2, 0), 10, 8), 1);
    EXPECT_EQ(marker.IsStartRowInfo(), 1);
    EXPECT_EQ(marker.IsDefineRowInfo(), 0);
    EXPECT_EQ(marker.SetParam("@换页行", OdGePoint3d(), 10, 0), 0);
    EXPECT_EQ(marker.IsNextPageRowInfo(), 1);
    EXPECT_EQ(marker.SetParam("名称", OdGePoint3d(), 10, 8), 1);
    EXPECT_EQ(marker.IsDefineRowInfo(), 1);
    KpStMTPInfo copy(marker);
    marker.Reset();
    EXPECT_STREQ(marker.GetTitleName(), "");
    EXPECT_STREQ(copy.GetTitleName(), "名称");
    EXPECT_EQ(copy.GetFromPointEnt(OdDbObjectId()), 0);
    EXPECT_STREQ(copy.GetTitleName(), "名称");
}
