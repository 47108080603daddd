// The table-block builder: the pages of a regular table (header copies,
// grid lines, texts in the data rows only), a table filled upward, an A4
// table from the shipped forms, the cells that hold a block, the rows of a
// page, the refusals, and a block of the table's name that is there
// already - replaced, or redefined in place when references use it, and
// left as it was when the table cannot be finished.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbCircle.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpBlock.h"
#include "KpGlb.h"
#include "KpTable.h"
#include "TableBlock.h"
#include "equiplist/KpMTbStyle.h"
#include "equiplist_fixture.h"
#include "odre.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

struct Texts : CStringArray {
    Texts(std::initializer_list<const char*> items) {
        for (const char* t : items) Add(t);
    }
};

// The material rows 1..count: 序号 名称 型号 规格 单位 数量.
void materialRows(CStringArray& rows, int count) {
    rows.RemoveAll();
    rows.Add("序号$名称$型号$规格$单位$数量");
    for (int i = 1; i <= count; ++i) {
        CString row;
        row.Format("%d$钢管$SC$20$m$%d", i, 10 * i);
        rows.Add(row);
    }
}

// What a table block holds, by kind.
struct Contents {
    std::vector<OdDbLinePtr> lines;
    std::vector<OdDbTextPtr> texts;
    std::vector<OdDbBlockReferencePtr> references;
    size_t others = 0;
};

Contents contentsOf(OdDbObjectId blockId) {
    Contents c;
    OdDbBlockTableRecordPtr record = blockId.safeOpenObject();
    for (OdDbObjectIteratorPtr it = record->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        if (OdDbLinePtr l = OdDbLine::cast(e.get()); !l.isNull()) c.lines.push_back(l);
        else if (OdDbTextPtr t = OdDbText::cast(e.get()); !t.isNull()) c.texts.push_back(t);
        else if (OdDbBlockReferencePtr r = OdDbBlockReference::cast(e.get()); !r.isNull()) c.references.push_back(r);
        else ++c.others;
    }
    return c;
}

CString layerName(OdDbObjectId layer) {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(layer.openObject().get());
    return record.isNull() ? CString() : KpGlb::TransToCStr(record->getName());
}

class TableBlockTest : public EquipListTest {
protected:
    void SetUp() override {
        EquipListTest::SetUp();
        TemplateDrawing::box(drawing_.defaultHeader("BTET1").get(), 0, 0, 180, 20);
        OdDbBlockTableRecordPtr bottom = drawing_.defaultHeader("BTETB1");
        templateFile_ = save(drawing_, "Table.dxf");
        ASSERT_TRUE(style_.ReadStyleDataFromFile(drawing_.db(), styleFile(), "材料", "材料表")) << console();
        ASSERT_EQ(style_.GetMaxRowNo(), 20);
        ASSERT_DOUBLE_EQ(style_.GetMTBInfo().GetBlockHeight(), 20);
    }

    static CString styleFile() { return rootWindows() + "KpTxt\\KpMtbStyle.ini"; }

    static CString save(TemplateDrawing& drawing, const std::string& name) {
        const CString path = newWindowsFile(name);
        drawing.db()->writeFile(KpGlb::TransToOdStr(path), OdDb::kDxf);
        return path;
    }

    int build(OdDbObjectId& blockId, const CStringArray& rows, const char* name = "材料表1",
              OdGePoint3d base = OdGePoint3d(0, 0, 0)) {
        return KpMTbStyle::CreatTbBlock(blockId, templateFile_, name, base, style_, "材料", rows, OdDbObjectId(),
                                        OdDbObjectId());
    }

    TemplateDrawing drawing_;
    CString templateFile_;
    KpStMTb style_;
};

}  // namespace

TEST_F(TableBlockTest, TwentyFiveRowsMakeTwoPagesOfTheRegularTable) {
    CStringArray rows;
    materialRows(rows, 25);
    OdDbObjectId blockId;
    ASSERT_EQ(build(blockId, rows), 1) << console();
    ASSERT_FALSE(blockId.isNull());
    const Contents c = contentsOf(blockId);

    // The header copies: their lower-left corners 20 below the base point,
    // the second page 180 + 50 to the right.
    ASSERT_EQ(c.references.size(), 2u);
    EXPECT_TRUE(c.references[0]->position().isEqualTo(OdGePoint3d(0, -20, 0)));
    EXPECT_TRUE(c.references[1]->position().isEqualTo(OdGePoint3d(230, -20, 0)));
    OdDbObjectId header;
    ASSERT_EQ(KpBlock::GetBlockId(header, "BTET1"), eOk);  // copied from the template drawing
    EXPECT_EQ(c.references[0]->blockTableRecord(), header);

    // Page 0: 20 row frames (two lines a cell, the table's right edge) and
    // the closing line: 20 x 13 + 6 = 266; page 1: 5 rows, one empty frame
    // and the closing line: 6 x 13 + 6 = 84.
    std::map<int, std::set<double>> rowLines;
    std::map<int, int> lineCount;
    for (const OdDbLinePtr& l : c.lines) {
        const int page = l->startPoint().x < 200 ? 0 : 1;
        ++lineCount[page];
        if (l->startPoint().y == l->endPoint().y) rowLines[page].insert(l->startPoint().y);
        EXPECT_STREQ(layerName(l->layerId()), "电气-表格线");
        EXPECT_EQ(l->colorIndex(), 256);
    }
    EXPECT_EQ(lineCount[0], 266);
    EXPECT_EQ(lineCount[1], 84);
    ASSERT_EQ(rowLines[0].size(), 21u);
    EXPECT_DOUBLE_EQ(*rowLines[0].rbegin(), -20);
    EXPECT_DOUBLE_EQ(*rowLines[0].begin(), -180);
    ASSERT_EQ(rowLines[1].size(), 7u);
    EXPECT_DOUBLE_EQ(*rowLines[1].begin(), -68);

    // Texts in the 25 data rows only: five cells a row (备注 is empty),
    // none in the empty frame of page 1 (-60 to -68).
    EXPECT_EQ(c.texts.size(), 125u);
    for (const OdDbTextPtr& t : c.texts) {
        const double y = t->isDefaultAlignment() ? t->position().y : t->alignmentPoint().y;
        if (t->alignmentPoint().x > 200 || t->position().x > 200) {
            EXPECT_GT(y, -60);
        }
        EXPECT_LT(y, -20);
        EXPECT_STREQ(layerName(t->layerId()), "电气-表格文字");
    }
    // Row 1's cells, left to right: 序号 centred in 25, 名称 left in 45.
    auto cellText = [&](const char* text) -> OdDbTextPtr {
        for (const OdDbTextPtr& t : c.texts)
            if (KpGlb::TransToCStr(t->textString()) == text) return t;
        return OdDbTextPtr();
    };
    OdDbTextPtr number = cellText("1");
    ASSERT_FALSE(number.isNull());
    EXPECT_EQ(number->horizontalMode(), OdDb::kTextCenter);
    EXPECT_DOUBLE_EQ(number->alignmentPoint().x, 12.5);
    EXPECT_FALSE(cellText("SC 20").isNull());  // the column 型号 规格
    EXPECT_FALSE(cellText("250").isNull());    // row 25's 数量, on page 1
}

TEST_F(TableBlockTest, TwentyRowsAreOnePageWithAnEmptyFrameAndNoRowsNoPage) {
    CStringArray rows;
    materialRows(rows, 20);
    OdDbObjectId blockId;
    ASSERT_EQ(build(blockId, rows), 1) << console();
    Contents c = contentsOf(blockId);
    EXPECT_EQ(c.references.size(), 1u);
    EXPECT_EQ(c.lines.size(), 21u * 13 + 6);

    materialRows(rows, 0);
    ASSERT_EQ(build(blockId, rows, "材料表2"), 1) << console();
    ASSERT_FALSE(blockId.isNull());
    c = contentsOf(blockId);
    EXPECT_EQ(c.lines.size() + c.texts.size() + c.references.size() + c.others, 0u);
}

// A caller's style of as many rows a page as an int holds is one page: the
// page count and the page's rows do not overflow into no page at all.
TEST_F(TableBlockTest, APageSizeAsLargeAsAnIntHoldsIsOnePage) {
    CStringArray rows;
    materialRows(rows, 3);
    style_.SetMaxRowNo(INT_MAX);
    style_.SetEndRowNo(INT_MAX);
    OdDbObjectId blockId;
    ASSERT_EQ(build(blockId, rows), 1) << console();
    Contents c = contentsOf(blockId);
    EXPECT_EQ(c.references.size(), 1u);
    EXPECT_EQ(c.lines.size(), 4u * 13 + 6);

    EXPECT_EQ(PageCount(3, INT_MAX), 1);
    EXPECT_EQ(PageCount(INT_MAX, INT_MAX), 1);
    EXPECT_EQ(PageCount(INT_MAX, 2), 1073741824);
    EXPECT_EQ(PageCount(0, 20), 0);
    EXPECT_EQ(PageFrameCount(3, 0, INT_MAX), 4);
    EXPECT_EQ(PageFrameCount(3, 1, INT_MAX), 0);
    Texts lines({"a", "b"});
    CStringArray out;
    EXPECT_EQ(GetPageRows(out, lines, 1, INT_MAX), 0);
    EXPECT_EQ(GetPageRows(out, lines, 0, INT_MAX), 3);
}

TEST_F(TableBlockTest, AnUpwardTableStandsOnTheBasePoint) {
    KpStMTb upward;
    ASSERT_TRUE(upward.ReadStyleDataFromFile(drawing_.db(), styleFile(), "材料", "材料表(向上)")) << console();
    ASSERT_EQ(upward.GetMTBInfo().GetDirection(), 0);
    CStringArray rows;
    materialRows(rows, 3);
    OdDbObjectId blockId;
    ASSERT_EQ(KpMTbStyle::CreatTbBlock(blockId, templateFile_, "向上", OdGePoint3d(10, 5, 0), upward, "材料", rows,
                                       OdDbObjectId(), OdDbObjectId()),
              1)
        << console();
    const Contents c = contentsOf(blockId);
    ASSERT_EQ(c.references.size(), 1u);
    EXPECT_TRUE(c.references[0]->position().isEqualTo(OdGePoint3d(10, 5, 0)));
    std::set<double> ys;
    for (const OdDbLinePtr& l : c.lines)
        if (l->startPoint().y == l->endPoint().y) ys.insert(l->startPoint().y);
    // The row lines from the header's upper edge up: 3 rows and the empty frame.
    EXPECT_EQ(ys, (std::set<double>{25, 33, 41, 49, 57}));
}

TEST_F(TableBlockTest, AnA4TableWritesIntoTheRowsOfTheShippedForm) {
    KpStMTb a4;
    ASSERT_TRUE(a4.ReadStyleDataFromFile(styleFile(), "照明", "灯具明细表A4")) << console();
    ASSERT_EQ(a4.GetEndRowNo(), 30);
    CStringArray rows;
    rows.Add("序号$名称$型号$功率$设备类型$单位$数量");
    for (int i = 1; i <= 35; ++i) {
        CString row;
        row.Format("%d$荧光灯$YG2-2$2x36W$灯具$套$%d", i, 100 + i);
        rows.Add(row);
    }
    OdDbObjectId blockId;
    ASSERT_EQ(KpMTbStyle::CreatTbBlock(blockId, rootWindows() + "Lib\\Table.dwg", "明细表", OdGePoint3d(0, 0, 0), a4,
                                       "照明", rows, OdDbObjectId(), OdDbObjectId()),
              1)
        << console();
    const Contents c = contentsOf(blockId);
    // Two pages of the form (210 wide, 50 apart), exploded: their header
    // references stay references; no grid line is drawn by the builder,
    // the form's own lines are there.
    ASSERT_EQ(c.references.size(), 2u);
    EXPECT_DOUBLE_EQ(c.references[0]->position().x + 260, c.references[1]->position().x);
    EXPECT_GE(c.lines.size(), 2u * 30);
    // The first data row lies between 257 and 249 on both pages.
    int firstRow = 0;
    for (const OdDbTextPtr& t : c.texts) {
        if (layerName(t->layerId()) != "电气-表格文字") continue;  // the form's own texts
        const OdGePoint3d at = t->isDefaultAlignment() ? t->position() : t->alignmentPoint();
        if (at.y < 257 && at.y > 249 && KpGlb::TransToCStr(t->textString()) == (at.x > 230 ? "31" : "1")) ++firstRow;
        EXPECT_GT(at.y, 257 - 30 * 8);
    }
    EXPECT_EQ(firstRow, 2);
}

TEST_F(TableBlockTest, ACellThatNamesABlockHoldsItScaledToFit) {
    // Two blocks of the drawing: 10 x 10 (the row height decides: 0.7 x 8
    // / 10) and 1 x 1 (the plot scale decides: 1 / 1 in this drawing).
    OdDbBlockTablePtr blocks = odreGetDatabase()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    for (const auto& b : {std::make_pair("大灯", 10.0), std::make_pair("小灯", 1.0)}) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(KpGlb::TransToOdStr(b.first));
        blocks->add(block.get());
        block->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(b.second, b.second, 0)));
    }
    Texts rows({"序号$名称$型号", "1$@大灯$", "2$@小灯$", "3$@没有的块$", "4$@$"});
    OdDbObjectId blockId;
    ASSERT_EQ(build(blockId, rows), 1) << console();
    const Contents c = contentsOf(blockId);
    std::vector<OdDbBlockReferencePtr> cells;
    for (const OdDbBlockReferencePtr& r : c.references)
        if (KpGlb::TransToCStr(OdDbBlockTableRecordPtr(r->blockTableRecord().safeOpenObject())->getName()) != "BTET1")
            cells.push_back(r);
    ASSERT_EQ(cells.size(), 2u);  // the missing block and "@" alone leave their cells empty
    // Row 0's 名称 cell: x 25..70, y -20..-28, centre (47.5, -24).
    EXPECT_NEAR(cells[0]->scaleFactors().sx, 0.56, 1e-9);
    EXPECT_NEAR(cells[0]->position().x, 47.5 - 2.8, 1e-9);
    EXPECT_NEAR(cells[0]->position().y, -24 - 2.8, 1e-9);
    EXPECT_NEAR(cells[1]->scaleFactors().sx, 1.0, 1e-9);
    EXPECT_NEAR(cells[1]->position().y, -32 - 0.5, 1e-9);
    // Only the rows' 序号 are texts: «@没有的块» is no text either.
    EXPECT_EQ(c.texts.size(), 4u);
}

TEST(PageRows, ThePageThatHoldsTheLastRowGetsOneFrameMore) {
    Texts lines({"a", "b", "c", "d", "e"});
    CStringArray out;
    EXPECT_EQ(GetPageRows(out, lines, 0, 2), 2);
    EXPECT_EQ(out.GetSize(), 2);
    EXPECT_EQ(GetPageRows(out, lines, 2, 2), 2);  // "e" and the empty frame
    EXPECT_EQ(out.GetSize(), 1);
    EXPECT_STREQ(out[0], "e");
    EXPECT_EQ(GetPageRows(out, lines, 3, 2), 0);
    EXPECT_EQ(GetPageRows(out, lines, 1, 4), 2);  // "e" alone on page 1 of 4
    KpStTable table, page;
    Texts label({"名称"}), value({"灯"});
    table.SetLableRecord(label);
    table.AddValueRecord(value);
    EXPECT_EQ(GetPageRowTable(page, table, 0, 20), 2);
    EXPECT_EQ(page.GetTableLogicSize(), 1);
    EXPECT_EQ(page.GetFieldCount(), 1);
}

TEST_F(TableBlockTest, RefusalsChangeNothingInTheDrawing) {
    CStringArray rows;
    materialRows(rows, 3);
    auto blockCount = [] {
        OdDbBlockTablePtr blocks = odreGetDatabase()->getBlockTableId().safeOpenObject();
        int n = 0;
        for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) ++n;
        return n;
    };
    const int before = blockCount();
    TemplateDrawing empty;
    empty.addBlock("OTHER");
    const CString noTemplateBlock = save(empty, "Other.dxf");
    const struct {
        const char* what;
        CString templateFile;
        const char* name;
        int endRow, maxRows;
        double rowHeight;
        const char* message;
    } refusals[] = {
        {"template path", "", "T", 20, 20, 8, "\n模板文件[]不正确.\n"},
        {"block name", templateFile_, "", 20, 20, 8, "\n材料表图块名称不能为空.\n"},
        {"style", templateFile_, "T", 20, 20, 0, "\n材料表样式不正确.\n"},
        {"template's own name", templateFile_, "btet1", 20, 20, 8, "\n材料表图块不能与模板图块同名:btet1.\n"},
        {"page-break row", templateFile_, "T", 1, 20, 8, "\n统计表格行数要大于1.\n"},
        // Fewer rows a page than the page-break row: the style's own check
        // refuses it before the builder's.
        {"rows per page", templateFile_, "T", 20, 10, 8, "\n材料表样式不正确.\n"},
        {"template block", noTemplateBlock, "T", 20, 20, 8, "\n不能生成模板图块.\n"},
    };
    for (const auto& r : refusals) {
        clearPrinted();
        KpStMTb tried = style_;
        tried.SetEndRowNo(r.endRow);
        tried.SetMaxRowNo(r.maxRows);
        tried.SetTxtRowH(r.rowHeight);
        OdDbObjectId blockId = odreGetDatabase()->getBlockTableId();
        EXPECT_EQ(KpMTbStyle::CreatTbBlock(blockId, r.templateFile, r.name, OdGePoint3d(), tried, "材料", rows,
                                           OdDbObjectId(), OdDbObjectId()),
                  0)
            << r.what;
        EXPECT_TRUE(blockId.isNull()) << r.what;
        EXPECT_TRUE(printedText(r.message)) << r.what << ": " << console();
        EXPECT_EQ(blockCount(), before) << r.what;
    }
    clearPrinted();
    OdDbObjectId blockId;
    EXPECT_EQ(KpMTbStyle::CreatTbBlock(blockId, "T", OdGePoint3d(), styleFile(), "材料", "没有的样式", rows,
                                       OdDbObjectId(), OdDbObjectId()),
              0);
    EXPECT_TRUE(printedText("样式内容读取错误 !请检查配置文件文件:")) << console();
}

TEST_F(TableBlockTest, TheLayersGivenAreUsedAndTheStyleOnesNotMade) {
    OdDbObjectId lines, texts;
    ASSERT_EQ(KpTable::CreateLayer(lines, "我的线", odreGetDatabase(), 1, OdDb::kLnWtByLayer, OdDbObjectId()), eOk);
    ASSERT_EQ(KpTable::CreateLayer(texts, "我的字", odreGetDatabase(), 2, OdDb::kLnWtByLayer, OdDbObjectId()), eOk);
    CStringArray rows;
    materialRows(rows, 1);
    OdDbObjectId blockId;
    ASSERT_EQ(KpMTbStyle::CreatTbBlock(blockId, templateFile_, "T", OdGePoint3d(), style_, "材料", rows, lines, texts),
              1);
    const Contents c = contentsOf(blockId);
    EXPECT_EQ(c.lines[0]->layerId(), lines);
    EXPECT_EQ(c.texts[0]->layerId(), texts);
    EXPECT_EQ(c.references[0]->layerId(), lines);
    OdDbLayerTablePtr layers = odreGetDatabase()->getLayerTableId().safeOpenObject();
    EXPECT_FALSE(layers->has(KpGlb::TransToOdStr("电气-表格线")));
    EXPECT_FALSE(layers->has(KpGlb::TransToOdStr("电气-表格文字")));
}

TEST_F(TableBlockTest, EveryTextStyleOfTheDrawingHasItsMissingFontsReplaced) {
    OdDbTextStyleTablePtr styles = odreGetDatabase()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbTextStyleTableRecordPtr other = OdDbTextStyleTableRecord::createObject();
    other->setName(OdString("别的样式"));
    other->setFileName(OdString("nosuch.shx"));
    other->setBigFontFileName(OdString("nobig.shx"));
    const OdDbObjectId otherId = styles->add(other.get());
    styles.release();
    other.release();
    CStringArray rows;
    materialRows(rows, 1);
    OdDbObjectId blockId;
    ASSERT_EQ(build(blockId, rows), 1) << console();
    OdDbTextStyleTableRecordPtr repaired = otherId.safeOpenObject();
    EXPECT_STREQ(KpGlb::TransToCStr(repaired->fileName()), "txt.shx");
    EXPECT_STREQ(KpGlb::TransToCStr(repaired->bigFontFileName()), "hzdx.shx");
}

TEST_F(TableBlockTest, AReferencedBlockOfTheNameIsRedefinedInPlace) {
    OdDbDatabase* db = odreGetDatabase();
    // The old table: a circle, referenced from model space.
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr old = OdDbBlockTableRecord::createObject();
    old->setName(KpGlb::TransToOdStr("材料表1"));
    const OdDbObjectId oldId = blocks->add(old.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(5);
    old->appendOdDbEntity(circle.get());
    OdDbObjectId referenceId;
    ASSERT_EQ(KpBlock::InsertBlockRef(referenceId, oldId, OdGePoint3d(500, 0, 0), OdGeScale3d(1, 1, 1), 0, 256, ""),
              eOk);

    CStringArray rows;
    materialRows(rows, 2);
    OdDbObjectId blockId;
    ASSERT_EQ(build(blockId, rows), 1) << console();
    EXPECT_EQ(blockId, oldId);
    Contents c = contentsOf(blockId);
    EXPECT_EQ(c.others, 0u);  // the circle is gone
    EXPECT_EQ(c.texts.size(), 10u);
    OdDbBlockReferencePtr reference = referenceId.safeOpenObject();
    EXPECT_EQ(reference->blockTableRecord(), oldId);

    // A table that cannot be finished (a template block without extents in
    // the drawing file) leaves the redefined block as it was.
    TemplateDrawing broken;
    broken.addBlock("BTET1");
    const CString brokenFile = save(broken, "Broken.dxf");
    KpBlock::DeleteBlock("BTET1", db);  // referenced: kept, so the copy keeps it too
    OdDbObjectId header;
    ASSERT_EQ(KpBlock::GetBlockId(header, "BTET1"), eOk);
    // Empty the drawing's header so that its extents are missing.
    OdDbBlockTableRecordPtr headerRecord = header.safeOpenObject(OdDb::kForWrite);
    for (OdDbObjectIteratorPtr it = headerRecord->newIterator(); !it->done(); it->step())
        it->entity(OdDb::kForWrite)->erase(true);
    OdDbObjectId failed;
    EXPECT_EQ(KpMTbStyle::CreatTbBlock(failed, brokenFile, "材料表1", OdGePoint3d(), style_, "材料", rows,
                                       OdDbObjectId(), OdDbObjectId()),
              0);
    EXPECT_TRUE(failed.isNull());
    c = contentsOf(oldId);
    EXPECT_EQ(c.texts.size(), 10u);  // the table of before, whole
    // A new name is taken out again.
    EXPECT_EQ(KpMTbStyle::CreatTbBlock(failed, brokenFile, "新表", OdGePoint3d(), style_, "材料", rows,
                                       OdDbObjectId(), OdDbObjectId()),
              0);
    OdDbObjectId none;
    EXPECT_NE(KpBlock::GetBlockId(none, "新表"), eOk);
}

TEST_F(TableBlockTest, AnUnreferencedBlockOfTheNameIsReplacedAndTheDrawingAudits) {
    CStringArray rows;
    materialRows(rows, 2);
    OdDbObjectId first, second;
    ASSERT_EQ(build(first, rows), 1);
    ASSERT_EQ(build(second, rows), 1);
    EXPECT_NE(first, second);
    EXPECT_TRUE(OdDbObjectPtr(first.openObject(OdDb::kForRead, true))->isErased());
    OdDbObjectId referenceId;
    ASSERT_EQ(KpBlock::InsertBlockRef(referenceId, second, OdGePoint3d(0, 0, 0), OdGeScale3d(1, 1, 1), 0, 256, ""),
              eOk);
    ASSERT_EQ(build(second, rows), 1);  // now redefined in place
    const std::string path = vaelmor::testing::makeTempDir("table") + "table.dxf";
    odreGetDatabase()->writeFile(KpGlb::TransToOdStr(vaelmor::toWindowsPath(path).c_str()), OdDb::kDxf);
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (!audit.empty()) {
        std::string out;
        EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + path + "'", &out), 0) << out;
        EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
    }
}

TEST_F(TableBlockTest, TheStyleLayersAreMadeInTheStyleColoursOrRefused) {
    CStringArray rows;
    materialRows(rows, 1);
    OdDbObjectId blockId;
    ASSERT_EQ(build(blockId, rows), 1) << console();
    OdDbLayerTablePtr layers = odreGetDatabase()->getLayerTableId().safeOpenObject();
    OdDbLayerTableRecordPtr lines = layers->getAt(KpGlb::TransToOdStr("电气-表格线")).safeOpenObject();
    OdDbLayerTableRecordPtr texts = layers->getAt(KpGlb::TransToOdStr("电气-表格文字")).safeOpenObject();
    EXPECT_EQ(lines->colorIndex(), style_.GetGridColor());
    EXPECT_EQ(texts->colorIndex(), style_.GetTxtColor());

    // Layer names the drawing cannot take: refused after the template block
    // is in the drawing, without a table.
    const struct {
        const char* lineLayer;
        const char* textLayer;
        const char* message;
    } refusals[] = {
        {"线<1", "电气-表格文字", "\n不能建立材料表格线图层:线<1.\n"},
        {"电气-表格线", "字<1", "\n不能建立材料表文字图层:字<1.\n"},
    };
    for (const auto& r : refusals) {
        clearPrinted();
        KpStMTb tried = style_;
        tried.SetLineLayer(r.lineLayer);
        tried.SetTxtLayer(r.textLayer);
        EXPECT_EQ(KpMTbStyle::CreatTbBlock(blockId, templateFile_, "T", OdGePoint3d(), tried, "材料", rows,
                                           OdDbObjectId(), OdDbObjectId()),
                  0);
        EXPECT_TRUE(blockId.isNull());
        EXPECT_TRUE(printedText(r.message)) << console();
        OdDbObjectId none;
        EXPECT_NE(KpBlock::GetBlockId(none, "T"), eOk);
    }
}
