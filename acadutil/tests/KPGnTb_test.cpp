// General tables: the table block of an ordinary style (pages side by side,
// up or down) and of an A4 style (sheets, margins, template bands, the
// outer frame 0.30 mm), symbol cells, the tables placed at a point and
// dragged into place, the style names of a style file, and the drawings
// read by the DXF clients.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbText.h"
#include "KPBlock.h"
#include "KPGnTb.h"
#include "KPScale.h"
#include "acadutil_fixture.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/hostdrag.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using acadutiltest::addBlock;
using acadutiltest::circle;
using acadutiltest::HostSession;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::writeFile;

namespace {

const char* const kTableBlock = "LDDrawSytyleTb";

struct Line {
    AcGePoint3d a, b;
    int weight = 0;
    int colour = 0;
    bool byLayer = false;
};
struct Text {
    std::string text;
    AcGePoint3d at;
    double height = 0;
};
struct Reference {
    std::string block;
    AcGePoint3d at;
    double scale = 0;
    AcDbExtents extents;
};
struct Contents {
    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Reference> refs;
    AcDbExtents lineExtents() const {
        AcDbExtents e;
        for (const Line& l : lines) {
            e.addPoint(l.a);
            e.addPoint(l.b);
        }
        return e;
    }
};

std::string nameOf(AcDbObjectId blockId) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return "";
    std::string name = acdbGetName(block);
    acdbClose(block);
    return name;
}

// What a block (or model space) holds.
Contents contentsOf(AcDbObjectId blockId) {
    Contents c;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return c;
    const AcDbObjectId byLayer = block->database()->getLinetypeByLayerId();
    for (OdDbObjectIteratorPtr it = block->newIterator(true, true); !it->done(); it->step()) {
        OdDbObjectPtr object = it->objectId().openObject();
        if (AcDbLine* l = AcDbLine::cast(object.get()).get()) {
            Line line;
            line.a = l->startPoint();
            line.b = l->endPoint();
            line.weight = (int)l->lineWeight();
            line.colour = l->colorIndex();
            line.byLayer = l->linetypeId() == byLayer;
            c.lines.push_back(line);
        } else if (AcDbText* t = AcDbText::cast(object.get()).get()) {
            Text text;
            text.text = t->textString().toNarrow();
            text.at = t->horizontalMode() == AcDb::kTextLeft ? t->position() : t->alignmentPoint();
            text.height = t->height();
            c.texts.push_back(text);
        } else if (AcDbBlockReference* r = AcDbBlockReference::cast(object.get()).get()) {
            Reference ref;
            ref.block = nameOf(r->blockTableRecord());
            ref.at = r->position();
            ref.scale = r->scaleFactors().sx;
            r->getGeomExtents(ref.extents);
            c.refs.push_back(ref);
        }
    }
    acdbClose(block);
    return c;
}

AcDbObjectId modelSpace(AcDbDatabase* db) { return db->getModelSpaceId(); }

KpStTableSyl ordinary(int direction, int pageRows) {
    KpStTableSyl s = acadutiltest::ordinaryStyle("常规设备表", "设备材料表", {{"序号", 15, 30}, {"名称", 40, 80}, {"数量", 20, 40}});
    s.m_nDirection = direction;
    s.m_nPageRows = pageRows;
    return s;
}

KpStTableSyl a4(const char* name, int direction, double header, double titles, double body) {
    KpStTableSyl s = ordinary(direction, 100);
    s.m_strName = name;
    s.m_nForm = 0;
    s.m_dHeadRowHeight = header;
    s.m_dColumnRowHeight = titles;
    s.m_dBodyRowHeight = body;
    return s;
}

void numbered(CStringArray& rows, int count) {
    rows.RemoveAll();
    for (int i = 1; i <= count; ++i) {
        CString row;
        row.Format("%d$灯具%d$%d$", i, i, i * 2);
        rows.Add(row);
    }
}

std::vector<double> sortedUnique(std::vector<double> v) {
    for (double& x : v) x = std::round(x * 1000) / 1000;
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

bool near(const AcGePoint3d& a, const AcGePoint3d& b, double tolerance = 1e-6) {
    return a.distanceTo(b) < tolerance;
}

std::string printed() { return vaelmor::host::transcript(); }
std::string utf8(const char* gbk) { return vaelmor::gbkToUtf8(gbk); }

std::string shippedTemplate() { return vaelmor::toWindowsPath(vaelmor::testing::shippedTree() + "Lib/GnTable.dwg"); }
std::string noTemplate() { return vaelmor::toWindowsPath(makeTempDir("none") + "Table.dwg"); }

class Tables : public HostSession {
protected:
    void SetUp() override {
        HostSession::SetUp();
        KPScale::SetHTAndJZScale(100, 1);
        vaelmor::host::clearTranscript();
    }
    // A build inside a command, as the suite calls it.
    int build(KpStTableSyl style, const CStringArray& rows, int paper = 4) {
        int result = -1;
        vaelmor::host::addCommand("T_TABLE", "KPTABLETEST", [&] {
            result = KPGnTb::CreatTbBlock(blockId, kTableBlock, AcGePoint3d::kOrigin, style, rows, paper);
        });
        vaelmor::host::runScript("T_TABLE\n");
        return result;
    }
    int command(const std::function<int()>& run, const std::string& answers = "") {
        int result = -1;
        vaelmor::host::addCommand("T_DRAW", "KPTABLETEST", [&] { result = run(); });
        vaelmor::host::runScript("T_DRAW\n" + answers);
        return result;
    }
    // The rows 1 ... count, held here.
    const CStringArray& rowsOf(int count) {
        numbered(rowsHeld, count);
        return rowsHeld;
    }
    void useShippedTemplate() { templateFile.set(shippedTemplate()); }
    AcDbObjectId blockId;
    CStringArray rowsHeld;
    acadutiltest::CommonRegValue templateFile{"KPLIBTABLE", "C:\\Table.dwg", noTemplate()};
};

}  // namespace

// ---- The ordinary form

TEST_F(Tables, OrdinaryPagesOfTenStandSideBySide) {
    ASSERT_EQ(build(ordinary(0, 10), rowsOf(25)), 1);
    ASSERT_FALSE(blockId.isNull());
    EXPECT_EQ(nameOf(blockId), kTableBlock);
    const Contents c = contentsOf(blockId);
    // Each page: 15 header, 10 titles, then its body rows of 8.
    const double pageX[] = {0, 125, 250};
    const int bodyRows[] = {10, 10, 6};
    for (int p = 0; p < 3; ++p) {
        double lowest = 0;
        std::vector<double> xs;
        for (const Line& l : c.lines) {
            if (l.a.x < pageX[p] - 1e-9 || l.a.x > pageX[p] + 75 + 1e-9) continue;
            lowest = std::min({lowest, l.a.y, l.b.y});
            xs.push_back(l.a.x);
            xs.push_back(l.b.x);
        }
        EXPECT_DOUBLE_EQ(lowest, -(25 + 8.0 * bodyRows[p])) << "page " << p;
        EXPECT_EQ(sortedUnique(xs), (std::vector<double>{pageX[p], pageX[p] + 15, pageX[p] + 55, pageX[p] + 75}))
            << "page " << p;
    }
    for (const Line& l : c.lines) {
        EXPECT_EQ(l.colour, 3);
        EXPECT_TRUE(l.byLayer);
        EXPECT_EQ(l.weight, (int)AcDb::kLnWtByLayer);
    }
    // Three headers, three title rows, and the 25 rows' cells.
    int headers = 0, titles = 0, cells = 0;
    for (const Text& t : c.texts) {
        if (t.text == "设备材料表") {
            ++headers;
        } else if (t.text == "序号" || t.text == "名称" || t.text == "数量") {
            ++titles;
        } else {
            ++cells;
        }
    }
    EXPECT_EQ(headers, 3);
    EXPECT_EQ(titles, 9);
    EXPECT_EQ(cells, 75);
    // Row 11 opens the second page, its first body row: the cell 140 ... 180
    // by -25 ... -33, narrowed to 6 high, the text 3.5 high in its middle.
    bool found = false;
    for (const Text& t : c.texts)
        if (t.text == "灯具11") {
            found = true;
            EXPECT_TRUE(near(t.at, AcGePoint3d(160, -32 + (6 - 3.5) / 2, 0))) << t.at.x << "," << t.at.y;
            EXPECT_EQ(t.height, 3.5);
        }
    EXPECT_TRUE(found);
}

TEST_F(Tables, OrdinaryUpwardsPutsTheFirstRowLowest) {
    ASSERT_EQ(build(ordinary(1, 10), rowsOf(3)), 1);
    const Contents c = contentsOf(blockId);
    // One page of 3 + 1 rows below the corner, the titles and the header
    // under them.
    const AcDbExtents e = c.lineExtents();
    EXPECT_TRUE(near(e.maxPoint(), AcGePoint3d(75, 0, 0)));
    EXPECT_TRUE(near(e.minPoint(), AcGePoint3d(0, -(4 * 8 + 10 + 15), 0)));
    std::map<std::string, double> y;
    for (const Text& t : c.texts) y[t.text] = t.at.y;
    EXPECT_LT(y["设备材料表"], y["序号"]);
    EXPECT_LT(y["序号"], y["灯具1"]);
    EXPECT_LT(y["灯具1"], y["灯具2"]);
    EXPECT_LT(y["灯具2"], y["灯具3"]);
    // The first data row sits right on the titles (bottom -32).
    EXPECT_NEAR(y["灯具1"], -32 + 1 + (6 - 3.5) / 2, 1e-9);
}

TEST_F(Tables, OrdinaryCellsAndEmptyTables) {
    CStringArray rows;
    rows.Add("a$b$");
    rows.Add("a$$c");
    ASSERT_EQ(build(ordinary(0, 10), rows), 1);
    Contents c = contentsOf(blockId);
    std::vector<std::pair<std::string, double>> cells;
    for (const Text& t : c.texts)
        if (t.text.size() == 1) cells.push_back({t.text, t.at.x});
    EXPECT_EQ(cells, (std::vector<std::pair<std::string, double>>{{"a", 7.5}, {"b", 35}, {"a", 7.5}, {"c", 65}}));

    // No rows: an empty block, and success.
    ASSERT_EQ(build(ordinary(0, 10), rowsOf(0)), 1);
    EXPECT_TRUE(acadutiltest::kindsOf(blockId).empty());
    // One row a page is refused, and the empty block stays.
    ASSERT_EQ(build(ordinary(0, 1), rowsOf(3)), 0);
    EXPECT_NE(printed().find(utf8("统计表格行数要大于1")), std::string::npos) << printed();
    AcDbObjectId left;
    EXPECT_EQ(KPBlock::GetBlockId(left, db, kTableBlock), Acad::eOk);
    EXPECT_EQ(left, blockId);
    EXPECT_TRUE(acadutiltest::kindsOf(left).empty());
}

TEST_F(Tables, SymbolCellsShowTheirBlockScaledAndCentred) {
    // 500 wide at plot scale 100: 0.01 fits 90 % of a 40 x 8 cell.
    addBlock(db, "LAMP", {circle(0, 0, 250)});
    // 2000 wide: 0.0036 to fit the row height.
    addBlock(db, "PANEL", {circle(100, 0, 1000)});
    CStringArray rows;
    rows.Add("1$ @LAMP$2");
    rows.Add("2$@@PANEL$1");
    ASSERT_EQ(build(ordinary(0, 10), rows), 1);
    const Contents c = contentsOf(blockId);
    ASSERT_EQ(c.refs.size(), 2u);
    EXPECT_EQ(c.refs[0].block, "LAMP");
    EXPECT_DOUBLE_EQ(c.refs[0].scale, 0.01);
    EXPECT_EQ(c.refs[1].block, "PANEL");
    EXPECT_NEAR(c.refs[1].scale, 0.9 * 8 / 2000, 1e-12);
    // Centred in their cells: x 15 ... 55, rows 25 ... 33 and 33 ... 41 down.
    const AcGePoint3d centres[] = {{35, -29, 0}, {35, -37, 0}};
    for (int i = 0; i < 2; ++i) {
        const AcDbExtents& e = c.refs[i].extents;
        EXPECT_TRUE(near(e.minPoint() + (e.maxPoint() - e.minPoint()) / 2, centres[i], 1e-6)) << i;
    }
    // A symbol the drawing lacks fails the build; what was built stays.
    rows.Add("3$@NONE$1");
    EXPECT_EQ(build(ordinary(0, 10), rows), 0);
    EXPECT_FALSE(acadutiltest::kindsOf(blockId).empty());
}

// ---- The A4 form

TEST_F(Tables, A4LandscapeSheetsStandOneBelowTheOther) {
    ASSERT_EQ(build(a4("A4其他", 1, 15, 10, 8), rowsOf(41)), 1);
    const Contents c = contentsOf(blockId);
    // k = trunc((200 - 15 - 20) / 8) = 20: three sheets 297 x 210, 260 apart.
    int borders = 0;
    for (const Line& l : c.lines)
        if (l.weight != (int)AcDb::kLnWt030 && std::fabs(l.a.x) < 1e-9 && std::fabs(l.b.x) < 1e-9) {
            EXPECT_NEAR(std::fabs(l.a.y - l.b.y), 210, 1e-9);
            ++borders;
        }
    EXPECT_EQ(borders, 3);
    const AcDbExtents e = c.lineExtents();
    EXPECT_TRUE(near(e.minPoint(), AcGePoint3d(0, -(2 * 260 + 210), 0)));
    EXPECT_TRUE(near(e.maxPoint(), AcGePoint3d(297, 0, 0)));
    // Every sheet: 20 body rows whether or not there is data.
    int horizontalsSheet3 = 0;
    for (const Line& l : c.lines)
        if (l.a.y == l.b.y && l.a.y < -520 && l.a.y > -730 && l.a.x == 25 && l.b.x == 40) ++horizontalsSheet3;
    EXPECT_EQ(horizontalsSheet3, 21);  // under the titles and under each of the 20 rows
    std::set<std::string> shown;
    for (const Text& t : c.texts) shown.insert(t.text);
    EXPECT_TRUE(shown.count("灯具41"));
    EXPECT_FALSE(shown.count("灯具42"));
    // The outer frame 0.30 mm: the table's left and right edges, the
    // header's and the bottom band's edges.
    for (const Line& l : c.lines) {
        const bool left = l.a.x == 25 && l.b.x == 25, right = l.a.x == 292 && l.b.x == 292;
        if (left || right) { EXPECT_EQ(l.weight, (int)AcDb::kLnWt030) << l.a.x << "," << l.a.y; }
    }
    int outer = 0;
    for (const Line& l : c.lines)
        if (l.weight == (int)AcDb::kLnWt030) ++outer;
    // A sheet: header top, left, right (3); titles and 20 rows, each the
    // left and the right edge (42); the bottom band's left, bottom, right (3).
    EXPECT_EQ(outer, 3 * 48);
}

TEST_F(Tables, A4PortraitAndOtherSheets) {
    // Portrait: 210 x 297, pages side by side 260 apart; k = 31.
    ASSERT_EQ(build(a4("A4其他", 0, 15, 10, 8), rowsOf(41)), 1);
    AcDbExtents e = contentsOf(blockId).lineExtents();
    EXPECT_TRUE(near(e.minPoint(), AcGePoint3d(0, -297, 0)));
    EXPECT_TRUE(near(e.maxPoint(), AcGePoint3d(260 + 210, 0, 0)));
    // Paper 5, direction 1: 176 wide and 250 high.
    ASSERT_EQ(build(a4("A4其他", 1, 15, 10, 8), rowsOf(1), 5), 1);
    e = contentsOf(blockId).lineExtents();
    EXPECT_TRUE(near(e.minPoint(), AcGePoint3d(0, -250, 0)));
    EXPECT_TRUE(near(e.maxPoint(), AcGePoint3d(176, 0, 0)));
    // No rows: one sheet of empty rows.
    ASSERT_EQ(build(a4("A4其他", 1, 15, 10, 8), rowsOf(0)), 1);
    e = contentsOf(blockId).lineExtents();
    EXPECT_TRUE(near(e.minPoint(), AcGePoint3d(0, -210, 0)));
}

TEST_F(Tables, A4TooWideGrowsTheSheetWithAWarning) {
    KpStTableSyl s = a4("A4其他", 1, 15, 10, 8);
    s.m_arrWidths[1] = 265;  // 15 + 265 + 20 = 300
    vaelmor::ui::queueAction("msgbox ok");
    ASSERT_EQ(build(s, rowsOf(2)), 1);
    EXPECT_EQ(vaelmor::ui::queuedActions(), 0u);
    EXPECT_NE(printed().find(utf8("总宽超出，将按照实际宽度输出表格！")), std::string::npos) << printed();
    const Contents c = contentsOf(blockId);
    EXPECT_TRUE(near(c.lineExtents().maxPoint(), AcGePoint3d(330, 0, 0)));
    // The columns reach the right edge: no bottom edge of no length.
    for (const Line& l : c.lines) EXPECT_GT(l.a.distanceTo(l.b), 1e-9);
}

TEST_F(Tables, A4BandsTooLargeForTheSheetAreRefused) {
    vaelmor::ui::queueAction("msgbox ok");
    EXPECT_EQ(build(a4("A4其他", 1, 211, 10, 8), rowsOf(2)), 0);
    EXPECT_NE(printed().find(utf8("表头数据太大，请检查表格样式文件!")), std::string::npos) << printed();
    // Room for no body row: refused, no division by nought.
    vaelmor::host::clearTranscript();
    vaelmor::ui::queueAction("msgbox ok");
    EXPECT_EQ(build(a4("A4其他", 1, 190, 10, 8), rowsOf(2)), 0);
    EXPECT_NE(printed().find(utf8("一张图纸放不下一行正文")), std::string::npos) << printed();
    EXPECT_TRUE(acadutiltest::kindsOf(blockId).empty());
    // Nor rows of no height, nor texts of no size, by any overload.
    vaelmor::host::clearTranscript();
    vaelmor::ui::queueAction("msgbox ok");
    blockId = AcDbObjectId();
    EXPECT_EQ(build(a4("A4其他", 1, 15, 10, 0), rowsOf(2)), 0);
    EXPECT_TRUE(blockId.isNull());
    EXPECT_NE(printed().find(utf8("样式表中字体(正文)的高度不能为0!")), std::string::npos) << printed();
    EXPECT_EQ(vaelmor::ui::queuedActions(), 0u);
}

TEST_F(Tables, A4BandsFromTheTemplate) {
    useShippedTemplate();
    ASSERT_EQ(build(a4("A4横向设备表", 1, 15, 10, 8), rowsOf(2)), 1);
    const Contents c = contentsOf(blockId);
    ASSERT_EQ(c.refs.size(), 2u);
    EXPECT_EQ(c.refs[0].block, "BTA4横向设备表");
    EXPECT_TRUE(near(c.refs[0].at, AcGePoint3d(25, -20, 0)));
    EXPECT_EQ(c.refs[1].block, "BDA4横向设备表");
    EXPECT_TRUE(near(c.refs[1].at, AcGePoint3d(25, -5 - 15 - 10 - 160, 0)));
    // The bands fill their place on the sheet: 267 wide, down to the margin.
    EXPECT_NEAR(c.refs[0].extents.maxPoint().x, 292, 1e-6);
    EXPECT_NEAR(c.refs[0].extents.maxPoint().y, -5, 1e-6);
    EXPECT_NEAR(c.refs[1].extents.minPoint().y, -205, 1e-6);
    // Only the line under the header is drawn there; no header text.
    for (const Text& t : c.texts) EXPECT_NE(t.text, "设备材料表");
    int atTop = 0;
    for (const Line& l : c.lines)
        if (l.a.y == -5 && l.b.y == -5) ++atTop;
    EXPECT_EQ(atTop, 0);
    // The copied definitions stay in the drawing.
    AcDbObjectId band;
    EXPECT_EQ(KPBlock::GetBlockId(band, db, "BDA4横向设备表"), Acad::eOk);

    // Another style gets drawn bands with its header text.
    ASSERT_EQ(build(a4("A4其他", 1, 15, 10, 8), rowsOf(2)), 1);
    const Contents other = contentsOf(blockId);
    EXPECT_TRUE(other.refs.empty());
    int headers = 0;
    for (const Text& t : other.texts)
        if (t.text == "设备材料表") ++headers;
    EXPECT_EQ(headers, 1);
}

// ---- Placing tables

TEST_F(Tables, DrawnAtAPointScaledAndExploded) {
    KpStTableSyl s = a4("A4其他", 1, 15, 10, 8);
    CStringArray rows;
    numbered(rows, 5);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, rows, 0, AcGePoint3d(100, 200, 0), 4, 100); }), 1);
    const Contents c = contentsOf(modelSpace(db));
    const AcDbExtents e = c.lineExtents();
    EXPECT_TRUE(near(e.minPoint(), AcGePoint3d(100, 200 - 21000, 0), 1e-6));
    EXPECT_TRUE(near(e.maxPoint(), AcGePoint3d(100 + 29700, 200, 0), 1e-6));
    EXPECT_TRUE(c.refs.empty());
    EXPECT_FALSE(c.texts.empty());
    for (const Text& t : c.texts) {
        if (t.text == "灯具1") { EXPECT_NEAR(t.height, 350, 1e-6); }
    }
    AcDbObjectId left;
    EXPECT_NE(KPBlock::GetBlockId(left, db, kTableBlock), Acad::eOk);
}

// An ordinary table of no rows is an empty block: placed at a point or
// dragged, nothing of it stays (no reference, no block), and the next
// table is built and placed. A reference to the table block that an
// earlier build left in a drawing goes before the next build.
TEST_F(Tables, AnEmptyOrdinaryTablePlacesNothingAndTheNextTableIsDrawn) {
    KpStTableSyl s = ordinary(0, 10);
    CStringArray none, rows;
    numbered(rows, 2);
    AcDbObjectId left;
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, none, 0, AcGePoint3d(0, 0, 0), 4, 1); }), 1);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, none, 1, AcGePoint3d(), 4, 1); }, "40,40\n"), 1);
    Contents c = contentsOf(modelSpace(db));
    EXPECT_TRUE(c.refs.empty());
    EXPECT_TRUE(c.lines.empty());
    EXPECT_NE(KPBlock::GetBlockId(left, db, kTableBlock), Acad::eOk);

    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, rows, 0, AcGePoint3d(0, 0, 0), 4, 1); }), 1);
    EXPECT_EQ(printed().find(utf8("不能删除废弃的统计图块")), std::string::npos) << printed();
    EXPECT_EQ(printed().find(utf8("绘制表格失败!")), std::string::npos) << printed();
    const size_t drawn = contentsOf(modelSpace(db)).lines.size();
    EXPECT_GT(drawn, 0u);

    // A drawing saved with a reference to an empty table block in it.
    const AcDbObjectId stale = addBlock(db, kTableBlock, {});
    acadutiltest::addReference(db, stale, AcGePoint3d(500, 500, 0));
    ASSERT_EQ(contentsOf(modelSpace(db)).refs.size(), 1u);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, rows, 0, AcGePoint3d(1000, 0, 0), 4, 1); }), 1);
    EXPECT_EQ(printed().find(utf8("不能删除废弃的统计图块")), std::string::npos) << printed();
    c = contentsOf(modelSpace(db));
    EXPECT_TRUE(c.refs.empty());
    EXPECT_EQ(c.lines.size(), 2 * drawn);
    EXPECT_NE(KPBlock::GetBlockId(left, db, kTableBlock), Acad::eOk);
}

// A caller's record of as many page rows as an int holds draws one page;
// an A4 record whose body rows would put more rows on a sheet than a page
// counts, or whose sizes are not finite, is refused with a message.
TEST_F(Tables, PageCountsDoNotOverflowAndRowsNoSheetCanCountAreRefused) {
    KpStTableSyl s = ordinary(0, INT_MAX);
    CStringArray rows;
    numbered(rows, 3);
    AcDbObjectId blockId;
    EXPECT_EQ(command([&] { return KPGnTb::CreatTbBlock(blockId, kTableBlock, AcGePoint3d(), s, rows, 4); }), 1);
    EXPECT_GT(contentsOf(blockId).lines.size(), 0u);

    KpStTableSyl a4 = ordinary(1, 10);
    a4.m_nForm = 0;
    a4.m_dBodyRowHeight = 0.001;
    vaelmor::ui::queueAction("msgbox ok");
    EXPECT_EQ(command([&] { return KPGnTb::CreatTbBlock(blockId, kTableBlock, AcGePoint3d(), a4, rows, 4); }), 0);
    EXPECT_NE(printed().find(utf8("表格的正文行高太小")), std::string::npos) << printed();
    a4.m_dBodyRowHeight = 8;
    a4.m_dTextHeight = INFINITY;
    vaelmor::host::clearTranscript();
    vaelmor::ui::queueAction("msgbox ok");
    EXPECT_EQ(command([&] { return KPGnTb::CreatTbBlock(blockId, kTableBlock, AcGePoint3d(), a4, rows, 4); }), 0);
    EXPECT_NE(printed().find(utf8("表格样式的行高或字高不正确")), std::string::npos) << printed();
}

TEST_F(Tables, StylesWithoutATextHeightAreRefused) {
    const std::string file = makeTempDir("style") + "TbStyle.ini";
    const CString win = vaelmor::toWindowsPath(file).c_str();
    KpStTableSyl s = ordinary(0, 10);
    s.m_dTextHeight = 0;
    s.m_strName = "零";
    ASSERT_EQ(s.writeDataToFile(win), 1);
    CStringArray rows;
    numbered(rows, 2);
    const std::function<int()> calls[] = {
        [&] { return KPGnTb::DrawGnTb(win, "零", rows, 0, AcGePoint3d(), 4, 1); },
        [&] { return KPGnTb::DrawGnTb(s, rows, 0, AcGePoint3d(), 4, 1); },
        [&] { return KPGnTb::DrawGnTb(s, rows, 1, AcGePoint3d(), 4, 1); },
        [&] { return KPGnTb::DrawGnTbS(win, "零", rows, 1); },
        [&] { return KPGnTb::DrawGnTbS(s, rows, 1); },
    };
    for (const auto& call : calls) {
        vaelmor::host::clearTranscript();
        vaelmor::ui::queueAction("msgbox ok");
        EXPECT_EQ(command(call), 0);
        EXPECT_NE(printed().find(utf8("样式表中字体(正文)的高度不能为0!")), std::string::npos) << printed();
        EXPECT_EQ(vaelmor::ui::queuedActions(), 0u);
    }
    EXPECT_TRUE(contentsOf(modelSpace(db)).lines.empty());
    AcDbObjectId left;
    EXPECT_NE(KPBlock::GetBlockId(left, db, kTableBlock), Acad::eOk);
}

TEST_F(Tables, DraggedIntoPlace) {
    KpStTableSyl s = ordinary(0, 10);
    CStringArray rows;
    numbered(rows, 3);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, rows, 1, AcGePoint3d(), 4, 2); }, "~11,13\n50,60\n"), 1);
    EXPECT_NE(printed().find(utf8("请输入材料表的左上角点<右键取消>:")), std::string::npos) << printed();
    // The preview follows the cursor in colour 2, the corner at the cursor.
    const auto& previews = vaelmor::host::lastDragPreviews();
    ASSERT_EQ(previews.size(), 2u);
    double top = -1e300, left = 1e300;
    for (const auto& p : previews[0]->primitives()) {
        EXPECT_EQ(p.traits.color, 2);
        for (const auto& q : p.points) {
            top = std::max(top, q.y);
            left = std::min(left, q.x);
        }
    }
    EXPECT_NEAR(top, 13, 1e-9);
    EXPECT_NEAR(left, 11, 1e-9);
    // Placed at the click, scaled 2, exploded; no table block stays.
    const Contents c = contentsOf(modelSpace(db));
    EXPECT_TRUE(near(c.lineExtents().maxPoint(), AcGePoint3d(50 + 150, 60, 0)));
    EXPECT_TRUE(near(c.lineExtents().minPoint(), AcGePoint3d(50, 60 - 2 * (25 + 32), 0)));
    AcDbObjectId left0;
    EXPECT_NE(KPBlock::GetBlockId(left0, db, kTableBlock), Acad::eOk);
    // The host's last point is the placed corner.
    resbuf last;
    ASSERT_EQ(acedGetVar("lastpoint", &last), RTNORM);
    EXPECT_TRUE(near(AcGePoint3d(last.resval.rpoint[0], last.resval.rpoint[1], last.resval.rpoint[2]),
                     AcGePoint3d(50, 60, 0)));

    // The next drag starts where that one ended: its first sample there
    // is no change, so nothing is drawn for it.
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTbS(s, rows, 1); }, "~50,60\n~70,80\n300,300\n"), 1);
    EXPECT_EQ(vaelmor::host::lastDragPreviews().size(), 2u);
}

TEST_F(Tables, ACancelledDragLeavesTheDrawing) {
    KpStTableSyl s = ordinary(0, 10);
    CStringArray rows;
    numbered(rows, 3);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, rows, 1, AcGePoint3d(), 4, 1); }, "~17,19\nESC\n"), 1);
    EXPECT_NE(printed().find("*Cancel*"), std::string::npos) << printed();
    EXPECT_TRUE(contentsOf(modelSpace(db)).lines.empty());
    AcDbObjectId left;
    EXPECT_NE(KPBlock::GetBlockId(left, db, kTableBlock), Acad::eOk);
    // An empty answer places nothing either.
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(s, rows, 1, AcGePoint3d(), 4, 1); }, "~23,29\n\n"), 1);
    EXPECT_TRUE(contentsOf(modelSpace(db)).lines.empty());
    // A build that fails: no drag at all, and nothing of it left.
    for (int pageRows : {1, 10}) {
        s.m_nPageRows = pageRows;
        CStringArray failing;
        failing.Add("1$@NONE$1");
        vaelmor::host::clearTranscript();
        vaelmor::ui::queueAction("msgbox ok");
        EXPECT_EQ(command([&] { return KPGnTb::DrawGnTbS(s, failing, 1); }, "50,50\n"), 1);
        EXPECT_EQ(printed().find(utf8("请输入材料表的左上角点")), std::string::npos) << printed();
        EXPECT_NE(printed().find(utf8("绘制表格失败!")), std::string::npos) << printed();
        EXPECT_NE(printed().find(utf8("生成图块失败!")), std::string::npos) << printed();
        EXPECT_EQ(vaelmor::ui::queuedActions(), 0u);
        EXPECT_NE(KPBlock::GetBlockId(left, db, kTableBlock), Acad::eOk);
        EXPECT_TRUE(contentsOf(modelSpace(db)).lines.empty());
    }
}

TEST(KPGnTb, StyleNamesOfAStyleFile) {
    const std::string file = makeTempDir("style") + "TbStyle.ini";
    writeFile(file,
              "[S1]\r\n表格用途=1\r\n[S2]\r\n表格用途=0\r\n [S3]\r\n表格用途=1\r\n[S4] \r\n[]\r\n[S5]\n表格用途=1\n");
    CStringArray names;
    const CString win = vaelmor::toWindowsPath(file).c_str();
    ASSERT_EQ(KPGnTb::GetStyleName(names, win, -1), 4);
    EXPECT_EQ(names[0], CString("S1"));
    EXPECT_EQ(names[1], CString("S2"));
    EXPECT_EQ(names[2], CString(""));
    EXPECT_EQ(names[3], CString("S5"));
    ASSERT_EQ(KPGnTb::GetStyleName(names, win, 1), 2);
    EXPECT_EQ(names[0], CString("S1"));
    EXPECT_EQ(names[1], CString("S5"));
    EXPECT_EQ(KPGnTb::GetStyleName(names, "", -1), 0);
    EXPECT_EQ(KPGnTb::GetStyleName(names, win + ".none", -1), -1);
    EXPECT_EQ(names.GetSize(), 0);
}

// ---- The drawings in the DXF clients

// The drawing saved as a DXF file, drawn by LibreCAD and audited.
void expectReadByClients(AcDbDatabase* db, const std::string& name) {
    const std::string dxf = vaelmor::resolveWindowsPath(acadutiltest::saveDrawing(db, name + ".dwg"));
    vaelmor::testing::expectLibreCadPicture(dxf, dxf + ".png", 2000);
    std::printf("%s read by LibreCAD: %s.png\n", name.c_str(), dxf.c_str());
    const std::string audit = vaelmor::testing::requireTool("dxf-audit");
    if (audit.empty()) return;
    std::string out;
    EXPECT_EQ(vaelmor::testing::runCommand(audit + " '" + dxf + "'", &out), 0) << out;
    EXPECT_NE(out.find(" 0 errors"), std::string::npos) << out;
}

void addLamp(AcDbDatabase* db) {
    addBlock(db, "LAMP", {circle(0, 0, 250), new AcDbLine(AcGePoint3d(-177, -177, 0), AcGePoint3d(177, 177, 0)),
                          new AcDbLine(AcGePoint3d(-177, 177, 0), AcGePoint3d(177, -177, 0))});
}

void sampleRows(CStringArray& rows) {
    rows.Add("1$@LAMP$4");
    rows.Add("2$配电箱$1");
    rows.Add("3$插座$12");
}

TEST_F(Tables, OrdinaryTablesReadInDxfClients) {
    addLamp(db);
    CStringArray rows;
    sampleRows(rows);
    // Down in pages of two (the second page with its empty last row), and up.
    KpStTableSyl down = ordinary(0, 2), up = ordinary(1, 10);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(down, rows, 0, AcGePoint3d(0, 0, 0), 4, 1); }), 1);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(up, rows, 0, AcGePoint3d(0, -70, 0), 4, 1); }), 1);
    expectReadByClients(db, "ordinary-tables");
}

TEST_F(Tables, A4TablesReadInDxfClients) {
    useShippedTemplate();
    addLamp(db);
    CStringArray rows;
    sampleRows(rows);
    // Landscape with the template's bands, portrait with drawn ones.
    KpStTableSyl sheet = a4("A4横向设备表", 1, 15, 10, 8), plain = a4("A4其他", 0, 15, 10, 8);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(sheet, rows, 0, AcGePoint3d(0, 0, 0), 4, 1); }), 1);
    EXPECT_EQ(command([&] { return KPGnTb::DrawGnTb(plain, rows, 0, AcGePoint3d(320, 0, 0), 4, 1); }), 1);
    expectReadByClients(db, "a4-tables");
}
