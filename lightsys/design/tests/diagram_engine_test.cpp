// The layout engine, measured on the drawing it saves: the bus, rows and
// ground line of both directions, the circuit text column, the bus's box
// record and layout keys, the two summary blocks, the rows with their
// labels, the table of the list form, and what a failure leaves (nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "LsDrawnCircuit.h"
#include "diagram_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/design/LsDrawnBox.h"
#include "lightsys/design/box_record_xdata.h"
#include "vaelmor/host.h"

namespace {

using namespace diagramtest;

// The members carry state from one step to the next: draw() sets ids and stamp, and saved() sets
// dxf. auditFailure(dxf) therefore speaks only for what had been drawn when saved() last ran. Most
// tests draw, save, and then measure the database read back.
class LayoutEngine : public DiagramSession {
protected:
    // Draws the box into model space, saves the drawing and reads it back.
    int draw(const LsDistBox& box, OdGePoint3d base = OdGePoint3d::kOrigin) {
        // No context is passed here. The module's globals play that part: tests below set the
        // scale ratio there before drawing and find the text column there afterwards.
        lightsysGlobals.drawingBox = box;
        LsDrawnBox drawn(box);
        // The stamp is taken from the drawn box itself, so tests can compare it with what the
        // entities carry under 照明系统.
        stamp = drawn.creationStamp.GetString();
        ids.clear();
        return drawn.DrawDiagram(ids, drawn.style, base, nullptr, db);
    }
    // The drawing goes through a file and back, so tests measure what was written and not the
    // objects still in memory. The caller must hold the returned pointer while it uses the raw
    // one. The check is an EXPECT because gtest's ASSERT cannot be used in a function that returns
    // a value.
    OdDbDatabasePtr saved(const std::string& name) {
        dxf = saveAndPicture(name);
        OdDbDatabasePtr back = readBack(dxf);
        EXPECT_FALSE(back.isNull()) << dxf;
        return back;
    }
    // The y (horizontal) or x (vertical) where each row's first wire leaves
    // the bus, sorted.
    static std::vector<double> rowStarts(OdDbDatabase* back, double busCoordinate, bool horizontal) {
        std::vector<double> starts;
        for (const OdDbEntityPtr& e : ofType(back, "回路")) {
            if (!e->isKindOf(OdDbPolyline::desc())) continue;
            auto [a, b] = endsOf(e.get());
            // Only the first point of a wire counts. Later wires of the same row start away from
            // the bus and drop out, which leaves one value for each row.
            if (std::fabs((horizontal ? a.x : a.y) - busCoordinate) < 1e-9) starts.push_back(horizontal ? a.y : a.x);
        }
        // Sorting makes the result independent of the order in which the rows were drawn.
        std::sort(starts.begin(), starts.end());
        return starts;
    }

    OdDbObjectIdArray ids;
    std::string stamp, dxf;
};

// A horizontal style of spacing 10 whose incoming row is one lead of 100:
// the bus stands at x 100.
KpStLumqStyle geometryStyle(bool horizontal, double spacing, double lead) {
    // Spacing and lead are given before scaling: with a ratio of 2, a lead of 25 puts the bus 50
    // from the base point.
    KpStLumqStyle style = labelledStyle(horizontal);
    style.circuitSpacing = spacing;
    style.inLeadLength = lead;
    return style;
}

// Without components the incoming row is nothing but its lead, so the place of the bus follows
// from inLeadLength alone.
LsDistBox bareIncoming(int circuits, const KpStLumqStyle& style) {
    LsDistBox box = sampleBox(circuits, style);
    box.mainCircuit.components.RemoveAll();
    return box;
}

TEST_F(LayoutEngine, HorizontalBusRowsAndGroundLine) {
    ASSERT_EQ(draw(bareIncoming(4, geometryStyle(true, 10, 100))), 0);
    OdDbDatabasePtr back = saved("horizontal-geometry");
    std::vector<OdDbEntityPtr> bus = ofType(back.get(), "中间线");
    ASSERT_EQ(bus.size(), 1u);
    auto [top, bottom] = endsOf(bus[0].get());
    // Four circuits at spacing 10 give a bus of 40, centred on the incoming row: from 20 down to
    // -20.
    EXPECT_TRUE(top.isEqualTo(OdGePoint3d(100, 20, 0))) << top.x << "," << top.y;
    EXPECT_TRUE(bottom.isEqualTo(OdGePoint3d(100, -20, 0))) << bottom.x << "," << bottom.y;
    // The outer rows stand half a spacing inside the ends of the bus, 20 - 5 = 15, and the others
    // follow in steps of 10.
    EXPECT_EQ(rowStarts(back.get(), 100, true), (std::vector<double>{-15, -5, 5, 15}));
    std::vector<OdDbEntityPtr> ground = ofType(back.get(), "接地线");
    ASSERT_EQ(ground.size(), 1u);
    auto [from, to] = endsOf(ground[0].get());
    // The ground line runs beside the bus at full length, one unit beyond it on the side of the
    // circuits.
    EXPECT_TRUE(from.isEqualTo(OdGePoint3d(101, 20, 0)));
    EXPECT_TRUE(to.isEqualTo(OdGePoint3d(101, -20, 0)));
    EXPECT_EQ(auditFailure(dxf), "");
}

TEST_F(LayoutEngine, VerticalBusRowsAndGroundLine) {
    lightsysGlobals.scaleRatio = 2.0;
    ASSERT_EQ(draw(bareIncoming(3, geometryStyle(false, 12, 25))), 0);
    OdDbDatabasePtr back = saved("vertical-geometry");
    std::vector<OdDbEntityPtr> bus = ofType(back.get(), "中间线");
    ASSERT_EQ(bus.size(), 1u);
    auto [left, right] = endsOf(bus[0].get());
    // The bus is 3 x 12 x 2 = 72 long, so it runs from -36 to 36, and the lead of 25 x 2 puts it
    // at y -50.
    EXPECT_TRUE(left.isEqualTo(OdGePoint3d(-36, -50, 0))) << left.x << "," << left.y;
    EXPECT_TRUE(right.isEqualTo(OdGePoint3d(36, -50, 0))) << right.x << "," << right.y;
    // The scaled spacing is 24. With an odd number of circuits the middle row is in line with the
    // incoming one.
    EXPECT_EQ(rowStarts(back.get(), -50, false), (std::vector<double>{-24, 0, 24}));
    // The ground line 2 (one unit of ratio 2) under the bus.
    std::vector<OdDbEntityPtr> ground = ofType(back.get(), "接地线");
    ASSERT_EQ(ground.size(), 1u);
    auto [from, to] = endsOf(ground[0].get());
    EXPECT_TRUE(from.isEqualTo(OdGePoint3d(-36, -52, 0)));
    EXPECT_TRUE(to.isEqualTo(OdGePoint3d(36, -52, 0)));
    // The first label's three parts: (3 + 1) x 3.5 = 14, times the ratio.
    KpStLumqStyle three = geometryStyle(false, 12, 25);
    three.circuitLabelFormat = "回路编号#线路型号#相序";
    // The drawing is not cleared, so the second diagram goes 500 lower, away from the first.
    ASSERT_EQ(draw(bareIncoming(3, three), OdGePoint3d(0, -500, 0)), 0);
    EXPECT_DOUBLE_EQ(lightsysGlobals.circuitTextColumn, 28.0);
    EXPECT_EQ(auditFailure(dxf), "");
}

TEST_F(LayoutEngine, TheBusCarriesTheBoxRecordAndTheLayoutValues) {
    KpStLumqStyle style = geometryStyle(false, 12, 25);
    LsDistBox box = sampleBox(3, style);
    // The second circuit gets one component more than the others, so the key list has to follow
    // each circuit's own count.
    box.circuits[1].components.Add(component("LHD1", "熔断器", "RT14-20", "16"));
    ASSERT_EQ(draw(box), 0);
    OdDbDatabasePtr back = saved("bus-record");
    std::vector<OdDbEntityPtr> bus = ofType(back.get(), "中间线");
    ASSERT_EQ(bus.size(), 1u);
    std::vector<OdString> applications;
    // Every value of the record is stored under an application name of its own, so the list of
    // names is the list of keys.
    bus[0]->xDataApplications(applications);
    std::vector<std::string> keys;
    for (const OdString& name : applications) keys.push_back(KpGlb::TransToCStr(name).GetString());
    // The tags, the scheme name, the record as a scheme file holds it, then
    // the seven layout keys.
    std::vector<std::string> expected = {"照明系统", "类型", "编号", "系统模型名称", "系统名称", "照明系统图库名",
                                         "配电箱整定电流", "绘制样式名称", "配电箱编号", "配电箱负荷",
                                         "配电箱回路平均CosΦ值", "配电箱元件数目"};
    // Keys number components and circuits from 1, the arrays from 0.
    for (int k = 1; k <= 2; ++k)
        for (const char* part : {"图块名称", "图块类型", "型号", "整定电流", "图库名称"})
            expected.push_back("配电箱元件 " + std::to_string(k) + " " + part);
    expected.push_back("回路数目");
    // A circuit's keys are eight texts, its component count, five keys for each component and
    // three closing texts. With one component that makes 17, with two 22.
    for (int i = 1; i <= 3; ++i) {
        const std::string prefix = "回路 " + std::to_string(i) + " ";
        for (const char* text : {"编号", "负荷功率", "线路型号", "导线规格", "管槽材料", "管槽规格", "敷设方式", "相序"})
            expected.push_back(prefix + text);
        expected.push_back(prefix + "元件数目");
        // Circuit 2 in the keys is circuits[1], the one that was given the extra fuse.
        for (int j = 1; j <= (i == 2 ? 2 : 1); ++j)
            for (const char* part : {"图块名称", "图块类型", "型号", "整定电流", "图库名称"})
                expected.push_back(prefix + "元件 " + std::to_string(j) + " " + part);
        for (const char* text : {"需用系数", "的cos", "整定电流"}) expected.push_back(prefix + text);
    }
    for (const char* key : {"回路间距", "元件间距", "进线长", "出线长", "绘制接地线", "绘制方向", "绘制方式"})
        expected.push_back(key);
    // The whole list is compared, so a key that is missing, added, doubled or moved fails the
    // test.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(xdataOf(bus[0].get(), "照明系统"), stamp);
    EXPECT_EQ(xdataOf(bus[0].get(), "编号"), "AL1");
    EXPECT_EQ(xdataOf(bus[0].get(), "系统模型名称"), "样例配电箱");
    // Lengths are stored as text with six decimals.
    EXPECT_EQ(xdataOf(bus[0].get(), "回路间距"), "12.000000");
    EXPECT_EQ(xdataOf(bus[0].get(), "进线长"), "25.000000");
    EXPECT_EQ(xdataOf(bus[0].get(), "绘制方向"), "0");
    EXPECT_EQ(xdataOf(bus[0].get(), "绘制接地线"), "1");
    EXPECT_EQ(xdataOf(bus[0].get(), "配电箱元件 1 图库名称"), "Lib\\LTSys.dwg");

    // Read back from the saved drawing into a box equal to the drawn one,
    // its slots filled with short links.
    LsDistBox read;
    // From here on the record is read by the module's own reader, which shows that writer and
    // reader agree on the keys.
    EXPECT_EQ(ReadBoxXData(read, bus[0]->objectId()), 1);
    EXPECT_STREQ(read.schemeName, box.schemeName);
    EXPECT_STREQ(read.boxNumber, "AL1");
    EXPECT_STREQ(read.load, box.load);
    EXPECT_STREQ(read.averageCos, "0.9");
    // Two slots for the incoming circuit, against three for each branch circuit below.
    ASSERT_EQ(read.mainCircuit.components.GetSize(), 2);
    EXPECT_STREQ(read.mainCircuit.components[0].model, "C65N");
    EXPECT_STREQ(read.mainCircuit.components[1].blockName, "LHF1");
    ASSERT_EQ(read.circuits.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        const LsCircuit &was = box.circuits[i], &is = read.circuits[i];
        EXPECT_STREQ(is.number, was.number);
        EXPECT_STREQ(is.load, was.load);
        EXPECT_STREQ(is.wireSize, was.wireSize);
        EXPECT_STREQ(is.conduitMaterial, was.conduitMaterial);
        EXPECT_STREQ(is.laying, was.laying);
        EXPECT_STREQ(is.phase, was.phase);
        EXPECT_STREQ(is.current, was.current);
        // The record holds one component for the first and third circuits and two for the second.
        // Reading fills up to three slots, so two short links are added in the former and one in
        // the latter.
        ASSERT_EQ(is.components.GetSize(), 3);
        EXPECT_STREQ(is.components[0].settingCurrent, "16");
        // Slot 1 is the recorded fuse in the second circuit and a filled-in short link in the
        // others.
        EXPECT_STREQ(is.components[1].blockName, i == 1 ? "LHD1" : "LHF1");
        EXPECT_STREQ(is.components[2].blockType, "短接线");
        EXPECT_STREQ(is.use, "");  // the use does not survive the record
    }
    // An entity without the record: empty texts, two short links, no circuits.
    LsDistBox none;
    // The ground line carries tags but no box record. The result of the call is not checked, only
    // what the box holds afterwards.
    ReadBoxXData(none, ofType(back.get(), "接地线")[0]->objectId());
    EXPECT_EQ(none.circuits.GetSize(), 0);
    EXPECT_EQ(none.mainCircuit.components.GetSize(), 2);
    EXPECT_STREQ(none.boxNumber, "");

    // Every other entity is tagged - but the frame, the summary texts and
    // the load bar carry nothing.
    std::vector<OdDbEntityPtr> untagged = ofType(back.get(), nullptr);
    // ofType with a null type gives the entities without a type tag. They must carry no XData at
    // all, not merely lack the type.
    for (const OdDbEntityPtr& e : untagged) {
        EXPECT_FALSE(e->hasXData());
        EXPECT_TRUE(e->isKindOf(OdDbText::desc()) || e->isKindOf(OdDbLine::desc())) ;
    }
    EXPECT_EQ(untagged.size(), 3u);  // number, Pe text, bar (no frame: vertical style)
}

TEST_F(LayoutEngine, TheHorizontalBusSaysSoAndAFrameGoesAroundIt) {
    ASSERT_EQ(draw(sampleBox(4, labelledStyle(true))), 0);
    OdDbDatabasePtr back = saved("horizontal-labelled");
    std::vector<OdDbEntityPtr> bus = ofType(back.get(), "中间线");
    ASSERT_EQ(bus.size(), 1u);
    // Horizontal is 1 and vertical 0, as in style.drawDirection.
    EXPECT_EQ(xdataOf(bus[0].get(), "绘制方向"), "1");
    EXPECT_EQ(xdataOf(bus[0].get(), "回路间距"), "10.000000");
    int frames = 0;
    for (const OdDbEntityPtr& e : ofType(back.get(), nullptr)) {
        OdDbPolylinePtr frame = OdDbPolyline::cast(e.get());
        // Summary texts and the load bar are untagged too, but they are no polylines, so the cast
        // leaves only the frame.
        if (frame.isNull()) continue;
        ++frames;
        EXPECT_TRUE(frame->isClosed());
        // Four corners are enough: a closed polyline draws its last side without repeating the
        // first point.
        EXPECT_EQ(frame->numVerts(), 4u);
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(auditFailure(dxf), "");
}

// Gives the untagged texts in the order they are met in the drawing. The alignment point is used
// because, for a text that is not left-aligned, the position shifts with the width of the text.
std::vector<std::pair<std::string, OdGePoint3d>> summaryTexts(OdDbDatabase* back) {
    std::vector<std::pair<std::string, OdGePoint3d>> texts;
    for (const OdDbEntityPtr& e : ofType(back, nullptr)) {
        OdDbTextPtr text = OdDbText::cast(e.get());
        if (!text.isNull()) texts.push_back({KpGlb::TransToCStr(text->textString()).GetString(), text->alignmentPoint()});
    }
    return texts;
}

TEST_F(LayoutEngine, TheSummaryShowsTheInstalledOrTheCalculatedLoad) {
    KpStLumqStyle style = geometryStyle(true, 10, 100);
    // Without a frame, the untagged entities are just the two texts and the bar.
    style.drawFrame = 0;
    LsDistBox box = bareIncoming(2, style);
    // The load is in watts and is shown in kilowatts with two decimals: 12500 becomes 12.50.
    box.load = "12500";
    ASSERT_EQ(draw(box), 0);
    OdDbDatabasePtr back = saved("summary-installed");
    auto texts = summaryTexts(back.get());
    ASSERT_EQ(texts.size(), 2u);
    // The box number over the fraction, T = (0, 8 x 3.5 + 5.6) above A.
    EXPECT_EQ(texts[0].first, "AL1");
    EXPECT_NEAR(texts[0].second.y, 33.6, 1e-9);
    // This comes to 8.575 right of the base point.
    EXPECT_NEAR(texts[0].second.x, 0.5 * (12 - 5) * 0.7 * 3.5, 1e-9);
    EXPECT_EQ(texts[1].first, "Pe = 12.50kW");
    // One line of the summary is 1.8 x 3.5 = 6.3, so the load text stands at 27.3.
    EXPECT_NEAR(texts[1].second.y, 33.6 - 1.8 * 3.5, 1e-9);
    std::vector<OdDbEntityPtr> bars;
    for (const OdDbEntityPtr& e : ofType(back.get(), nullptr))
        if (e->isKindOf(OdDbLine::desc())) bars.push_back(e);
    ASSERT_EQ(bars.size(), 1u);
    auto [from, to] = endsOf(bars[0].get());
    // The bar lies at 29.8, which is 2.5 above the load text and below the box number.
    EXPECT_NEAR(from.y, 33.6 - 6.3 + 2.5, 1e-9);
    // The bar is 29.4 long.
    EXPECT_NEAR(to.x - from.x, 12 * 0.7 * 3.5, 1e-9);

    clearDrawing();
    // The flag must be cleared before the box is built again, since the box gets its style from
    // bareIncoming. The rebuilt box has also lost the load of 12500.
    style.labelLoadMark = 0;
    box = bareIncoming(2, style);
    box.averageCos.Empty();
    ASSERT_EQ(draw(box, OdGePoint3d(0, -200, 0)), 0);
    back = saved("summary-calculated");
    texts = summaryTexts(back.get());
    std::vector<std::string> words;
    for (auto& [text, at] : texts)
        if (at.y < -100) words.push_back(text);
    // Two circuits of 800 and 900 W, factor 0.8, cos 0.9, on L1 and L2: three
    // times the larger phase, 720 W.
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0], "AL1");
    EXPECT_EQ(words[1], "CosΦ = 0.8");
    // 800 x 0.8 = 640 W on one phase and 900 x 0.8 = 720 W on the other. Three times 720 is 2160
    // W, not the plain sum of 1360.
    EXPECT_EQ(words[2], "Pjs = 2.16kW");
    // Only the beginning is compared, so the value of the current is not covered by this test.
    EXPECT_EQ(words[3].substr(0, 6), "Ijs = ");
    // The large start value marks that no text has been seen yet, so the first one is not
    // compared. Each later text must lie 6.3 under the one before, which needs the texts to come
    // from top to bottom.
    double previous = 1e9;
    for (auto& [text, at] : texts) {
        if (at.y > -100) continue;
        if (previous < 1e9) {
            EXPECT_NEAR(previous - at.y, 1.8 * 3.5, 1e-9) << text;
        }
        previous = at.y;
    }
}

TEST_F(LayoutEngine, RowsCarryTheirSymbolsLabelsAndTags) {
    KpStLumqStyle style = labelledStyle(true);
    LsDistBox box = sampleBox(3, style);
    // A load of 0 makes the third circuit a spare one, whose load label reads 备用 and "-" in place
    // of figures.
    box.circuits[2].load = "0";
    ASSERT_EQ(draw(box), 0);
    OdDbDatabasePtr back = saved("rows");
    // A multiset keeps equal texts apart, so a label that repeats in each row can be counted.
    std::multiset<std::string> rowTexts;
    for (const OdDbEntityPtr& e : ofType(back.get(), "回路文字"))
        rowTexts.insert(KpGlb::TransToCStr(OdDbText::cast(e.get())->textString()).GetString());
    // Per row: the breaker's label, the circuit label, the load label's two
    // texts, the use.
    EXPECT_EQ(rowTexts.count("C65N-1P/16A"), 3u);  // each row of one phase
    EXPECT_EQ(rowTexts.count("WL1 BV-450-(3x2.5)-SC15-WC"), 1u);
    EXPECT_EQ(rowTexts.count("0.80kW"), 1u);
    EXPECT_EQ(rowTexts.count("备用"), 1u);  // the circuit of no load
    EXPECT_EQ(rowTexts.count("-"), 1u);
    EXPECT_EQ(rowTexts.count("照明"), 3u);
    for (const OdDbEntityPtr& e : ofType(back.get(), "回路")) {
        // Row texts have the type 回路文字, so none may turn up among the wires and symbols of type
        // 回路.
        EXPECT_FALSE(e->isKindOf(OdDbText::desc()));
        EXPECT_EQ(xdataOf(e.get(), "照明系统"), stamp);
        EXPECT_EQ(xdataOf(e.get(), "编号"), "AL1");
    }
    size_t symbols = 0;
    for (const OdDbEntityPtr& e : ofType(back.get(), "回路")) symbols += e->isKindOf(OdDbBlockReference::desc());
    // One breaker symbol for each of the three rows.
    EXPECT_EQ(symbols, 3u);
    EXPECT_FALSE(ofType(back.get(), "前端回路").empty());
    EXPECT_EQ(auditFailure(dxf), "");
}

// A drawMode of 0 selects the list form. The table name must be a section of lumqtable.syl, which
// the fixture below writes.
KpStLumqStyle listStyle(bool horizontal) {
    KpStLumqStyle style = labelledStyle(horizontal);
    style.drawMode = 0;
    style.tableStyleName = "测试表";
    return style;
}

class TableOfTheListForm : public LayoutEngine {
protected:
    void SetUp() override {
        // The session is set up first, and only then is the style file written. It holds a table
        // of four kinds and one of none.
        LayoutEngine::SetUp();
        writeText("lumqtable.syl", "[测试表]\n数量=4\n元件1类型=回路编号\n元件1标高=12\n元件2类型=回路负荷\n"
                                   "元件2标高=14\n元件3类型=cosφ\n元件3标高=8\n元件4类型=备注\n元件4标高=20\n"
                                   "[空表]\n数量=0\n");
    }
};

TEST_F(TableOfTheListForm, CellsAndGridInBothDirections) {
    for (bool horizontal : {true, false}) {
        clearDrawing();
        LsDistBox box = sampleBox(3, listStyle(horizontal));
        // The loads are a value, a zero and nothing. They give "1.50kW", "0kW" and no text at all,
        // so an empty load differs from a load of 0.
        box.circuits[0].load = "1500";
        box.circuits[1].load = "0";
        box.circuits[2].load.Empty();
        ASSERT_EQ(draw(box), 0);
        OdDbDatabasePtr back = saved(horizontal ? "table-horizontal" : "table-vertical");
        // n + 1 lines across the circuits and t + 1 along them; the lines
        // across are 表格, the others 表格分隔线.
        std::vector<OdDbEntityPtr> across = ofType(back.get(), "表格"), separators = ofType(back.get(), "表格分隔线");
        // Three circuits and four kinds need 4 and 5 lines. The two types exchange their counts
        // when the direction turns.
        EXPECT_EQ(across.size(), horizontal ? 4u : 5u) << horizontal;
        EXPECT_EQ(separators.size(), horizontal ? 5u : 4u) << horizontal;
        std::multiset<std::string> cells;
        for (const OdDbEntityPtr& e : ofType(back.get(), "表格文字"))
            cells.insert(KpGlb::TransToCStr(OdDbText::cast(e.get())->textString()).GetString());
        // Three numbers, two loads and three cosφ make eight texts. The 备注 column has its lines
        // but no text.
        EXPECT_EQ(cells, (std::multiset<std::string>{"WL1", "WL2", "WL3", "1.50kW", "0kW", "0.9", "0.9", "0.9"}))
            << horizontal;
        // No row labels in the list form.
        EXPECT_TRUE(ofType(back.get(), "回路文字").size() == 3u) << horizontal;  // the breakers' labels only
        EXPECT_EQ(auditFailure(dxf), "");
    }
}

TEST_F(TableOfTheListForm, AStyleWithoutKindsDrawsNoTable) {
    KpStLumqStyle style = listStyle(true);
    style.tableStyleName = "空表";
    // A table of no kinds is no error: the diagram is still drawn and the result is 0.
    ASSERT_EQ(draw(sampleBox(2, style)), 0);
    OdDbDatabasePtr back = saved("table-none");
    EXPECT_TRUE(ofType(back.get(), "表格").empty());
    EXPECT_TRUE(ofType(back.get(), "表格文字").empty());
}

TEST_F(TableOfTheListForm, APictureBlockKeepsItsTableLines) {
    OdDbObjectId blockId;
    {
        // The inner scope closes the block table and the new record, so that the record can be
        // opened for writing again below.
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(L"picture"));
        blockId = blocks->add(block.get());
    }
    OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    LsDistBox box = sampleBox(3, listStyle(true));
    lightsysGlobals.drawingBox = box;
    // draw() passes no block, so its steps are repeated here with the picture block as the target.
    LsDrawnBox drawn(box);
    ASSERT_EQ(drawn.DrawDiagram(ids, drawn.style, OdGePoint3d::kOrigin, block.get(), db), 0);
    // Nothing of the diagram lies loose in model space.
    EXPECT_TRUE(entities().empty());
    int lines = 0;
    // The block is walked directly, because the diagram is not in model space, where the other
    // tests look.
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        OdDbEntityPtr e = it->entity();
        lines += xdataOf(e.get(), "类型") == "表格" || xdataOf(e.get(), "类型") == "表格分隔线";
    }
    // The same grid as in the horizontal table of three circuits and four kinds.
    EXPECT_EQ(lines, 4 + 5);
}

TEST_F(LayoutEngine, AFailureIsTheResultAndLeavesNothing) {
    KpStLumqStyle style = labelledStyle(true);
    // The fault is in the third row, so a failure has to take back what was already drawn for the
    // rows before it.
    LsDistBox box = sampleBox(4, style);
    // The third row's symbol is not in the library.
    box.circuits[2].components[0].blockName = "LHZ9";
    // A placeholder from the caller shows that a failed draw neither adds to the array nor empties
    // it. draw() would clear the array, so the engine is called directly.
    ids.append(OdDbObjectId());
    lightsysGlobals.drawingBox = box;
    LsDrawnBox drawn(box);
    EXPECT_NE(drawn.DrawDiagram(ids, drawn.style, OdGePoint3d::kOrigin, nullptr, db), 0);
    EXPECT_EQ(ids.length(), 1u);
    EXPECT_TRUE(entities().empty());

    // A summary text that cannot be written fails the diagram too.
    style.labelLayer.Empty();
    // Here the rows can be drawn and the missing label layer stops a text.
    EXPECT_NE(draw(sampleBox(2, style)), 0);
    EXPECT_TRUE(entities().empty());

    // A box without circuits is refused before anything is drawn.
    EXPECT_EQ(draw(sampleBox(0, labelledStyle(true))), 5);
    EXPECT_TRUE(entities().empty());
}

TEST_F(LayoutEngine, AShippedSchemeReadsAsASingleLineDiagram) {
    int n = 0;
    for (const char* name : {"办公照明配电箱", "住宅户内配电箱"}) {
        // The schemes are numbered so that the picture names do not need the Chinese scheme names.
        ++n;
        for (const char* styleName : {"横排标注", "竖排标注", "横排列表"}) {
            clearDrawing();
            LsDistBox box = shippedScheme(name);
            box.styleName = styleName;
            // ReadStyle loads the style that styleName names, so the name has to be set first.
            ASSERT_EQ(box.ReadStyle(), 1);
            // Without this check, an empty scheme would show up only as the refusal code of the
            // draw.
            ASSERT_GT(box.circuits.GetSize(), 0);
            ASSERT_EQ(draw(box), 0) << name << " " << styleName;
            // Two of the styles are horizontal. The suffix -list keeps the picture of one from
            // overwriting that of the other, as in scheme1-horizontal and scheme1-horizontal-list.
            const std::string picture = "scheme" + std::to_string(n) + "-" +
                                        (box.style.drawDirection ? "horizontal" : "vertical") +
                                        (box.style.drawMode ? "" : "-list");
            OdDbDatabasePtr back = saved(picture);
            EXPECT_EQ(ofType(back.get(), "中间线").size(), 1u);
            EXPECT_FALSE(ofType(back.get(), "前端回路").empty());
            EXPECT_EQ(auditFailure(dxf), "") << picture;
        }
    }
}

}  // namespace

namespace {

// The frame of a labelled horizontal diagram holds the box: every component
// symbol of the rows with the label above it, the widest being a residual
// current breaker's ("DZ47LE-63-1P/16A 30mA"); the circuit labels stand
// outside it, right of its edge.
TEST_F(LayoutEngine, TheFrameHoldsTheComponentsAndTheirLabels) {
    LsDistBox box = shippedScheme("办公照明配电箱");
    box.styleName = "横排标注";
    ASSERT_EQ(box.ReadStyle(), 1);
    // The test measures something only for a framed, labelled, horizontal style, so a changed
    // style file stops it here.
    ASSERT_TRUE(box.style.drawFrame && box.style.drawMode && box.style.drawDirection);
    ASSERT_EQ(draw(box), 0);
    OdDbDatabasePtr back = saved("framed-scheme");
    OdGeExtents3d frame;
    int frames = 0;
    for (const OdDbEntityPtr& e : ofType(back.get(), nullptr)) {
        if (OdDbPolyline::cast(e.get()).isNull() || !OdDbPolyline::cast(e.get())->isClosed()) continue;
        ++frames;
        // The extents are kept for the comparisons below, which is why exactly one frame is
        // required before they are used.
        ASSERT_EQ(e->getGeomExtents(frame), eOk);
    }
    ASSERT_EQ(frames, 1);
    int symbols = 0, labels = 0, circuitLabels = 0;
    for (const OdDbEntityPtr& e : ofType(back.get(), "回路")) {
        if (!e->isKindOf(OdDbBlockReference::desc())) continue;
        OdGeExtents3d extents;
        ASSERT_EQ(e->getGeomExtents(extents), eOk);
        // Only the right edge is compared, the side towards which the rows run.
        EXPECT_LT(extents.maxPoint().x, frame.maxPoint().x);
        ++symbols;
    }
    for (const OdDbEntityPtr& e : ofType(back.get(), "回路文字")) {
        OdGeExtents3d extents;
        ASSERT_EQ(e->getGeomExtents(extents), eOk);
        const std::string text = KpGlb::TransToCStr(OdDbText::cast(e.get())->textString()).GetString();
        // rfind with position 0 tests whether the text starts with the model name. That picks the
        // component labels out of all the row texts.
        if (text.rfind("C65N", 0) == 0 || text.rfind("DZ47LE", 0) == 0) {
            EXPECT_LT(extents.maxPoint().x, frame.maxPoint().x) << text;
            ++labels;
        } else if (text.find("BV-450") != std::string::npos) {
            // Even the left end of a circuit label must lie beyond the frame. Texts of neither
            // kind, such as loads and uses, are passed over.
            EXPECT_GT(extents.minPoint().x, frame.maxPoint().x) << text;
            ++circuitLabels;
        }
    }
    // The three counts make sure that the loops did compare something: the scheme has seven rows,
    // each with one symbol, one component label and one circuit label.
    EXPECT_EQ(symbols, 7);
    EXPECT_EQ(labels, 7);
    EXPECT_EQ(circuitLabels, 7);
}

}  // namespace
