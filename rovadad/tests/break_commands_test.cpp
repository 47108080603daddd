// The break-line palette and SYB_ONE, the section and ground commands,
// worked in the host: the palette's rows and check box, the edges picked
// and refused, lines trimmed or cut, a multiline broken as two lines or left
// whole when the break is refused, the section symbol and the ground ticks
// in their groups, and the palettes' shared kind numbers kept apart.
#include "annotation_fixture.h"

#include <map>

#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbLine.h"
#include "DbMline.h"
#include "DbPolyline.h"
#include "DbSpline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "rovadad/commands/BreakLineState.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/BreakLinePalette.h"
#include "rovadad/palette/PaletteState.h"
#include "vaelmor/testing.h"

namespace {

class BreakCommands : public AnnotationTest {
protected:
    void SetUp() override {
        AnnotationTest::SetUp();
        ASSERT_TRUE(run("COM_SYB\n@window 3211\n")) << printed();
        palette = RovadadGlobals().breakLinePalette;
        ASSERT_NE(palette, nullptr);
    }
    OdDbObjectId addLine(double x0, double y0, double x1, double y1) {
        OdDbLinePtr l = OdDbLine::createObject();
        l->setStartPoint(OdGePoint3d(x0, y0, 0));
        l->setEndPoint(OdGePoint3d(x1, y1, 0));
        return add(l.get());
    }
    OdDbObjectId add(OdDbEntity* e) {
        e->setDatabaseDefaults(db);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(e);
    }
    // Every live entity of model space by its class name, counted.
    std::map<std::string, int> kinds() const {
        std::map<std::string, int> out;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            ++out[KpGlb::TransToCStr(it->entity()->isA()->name()).GetString()];
        return out;
    }
    std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines() const {
        std::vector<std::pair<OdGePoint3d, OdGePoint3d>> out;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
            if (OdDbLine* l = OdDbLine::cast(it->entity().get()).get()) out.push_back({l->startPoint(), l->endPoint()});
        return out;
    }
    bool hasLine(double x0, double y0, double x1, double y1) const {
        for (const auto& l : lines())
            if (l.first.isEqualTo(OdGePoint3d(x0, y0, 0), OdGeTol(1e-6)) && l.second.isEqualTo(OdGePoint3d(x1, y1, 0), OdGeTol(1e-6)))
                return true;
        return false;
    }
    int windowHeight() const {
        CRect r;
        palette->GetWindowRect(&r);
        return r.Height();
    }

    BreakLinePalette* palette = nullptr;
};

}  // namespace

TEST_F(BreakCommands, ThePalettesRowsShowTheirOptions) {
    EXPECT_EQ(windowHeight(), 123);
    EXPECT_TRUE(palette->AutomaticBreak());
    run("@uncheck 1069\n@click 3456\nESC\n");
    EXPECT_FALSE(palette->AutomaticBreak()) << "a second button of the row keeps the setting";
    EXPECT_EQ(Palette().activeKind, 12);
    run("@click 3464\nESC\n");
    EXPECT_EQ(windowHeight(), 98);
    EXPECT_EQ(Palette().activeKind, 20);
    run("@click 3455\nESC\n");
    EXPECT_EQ(windowHeight(), 123);
    EXPECT_TRUE(palette->AutomaticBreak()) << "the first row shows the check box again, checked";
    EXPECT_EQ(palette->SendMessage(3333, 0, 0), 1);
    run("@escape\n");
    EXPECT_EQ(RovadadGlobals().breakLinePalette, palette);
}

TEST_F(BreakCommands, TwoLinesAreTrimmedAtTheBreakOrLeftAsTheyWere) {
    addLine(0, 0, 100, 0);
    addLine(0, 10, 100, 10);
    ASSERT_TRUE(run("@uncheck 1069\n@click 3457\n20,0\n30,10\n")) << printed();
    EXPECT_TRUE(hasLine(0, 0, 100, 0));
    EXPECT_TRUE(hasLine(0, 10, 100, 10));
    EXPECT_EQ(kinds()["AcDbLine"], 2 + 5) << "the length symbol's five lines";
    // Picked again away from the first symbol, with the automatic break:
    // each edge loses its part beyond the break on the side of its nearer end.
    ASSERT_TRUE(run("@check 1069\n@click 3457\n60,0\n70,10\n")) << printed();
    EXPECT_TRUE(hasLine(0, 0, 60, 0));
    EXPECT_TRUE(hasLine(60, 10, 0, 10));
}

TEST_F(BreakCommands, ABreakBeyondTheSecondEdgesEndIsRefused) {
    addLine(0, 500, 100, 500);
    addLine(50, 510, 150, 510);
    for (const char* button : {"3457", "3464"}) {
        clearPrinted();
        ASSERT_TRUE(run(std::string("@check 1069\n@click ") + button + "\n20,500\n70,510\nESC\n")) << printed();
        EXPECT_TRUE(shows("第二条边上的折断点超出其端点,不能生成折断线")) << button << printed();
        EXPECT_TRUE(hasLine(0, 500, 100, 500)) << button;
        EXPECT_TRUE(hasLine(50, 510, 150, 510)) << button;
        EXPECT_EQ(kinds()["AcDbLine"], 2) << button;
    }
}

TEST_F(BreakCommands, KindTwentyCutsAGapAndDrawsTwoSymbols) {
    addLine(0, 0, 100, 0);
    addLine(0, 10, 100, 10);
    ASSERT_TRUE(run("@click 3464\n20,0\n30,10\n")) << printed();
    for (double y : {0.0, 10.0}) {
        EXPECT_TRUE(hasLine(0, y, 20, y)) << y;
        EXPECT_TRUE(hasLine(27, y, 100, y)) << y;
        EXPECT_FALSE(hasLine(0, y, 100, y)) << y;
    }
    EXPECT_EQ(kinds()["AcDbLine"], 4 + 10);
    ASSERT_TRUE(run("ZOOM W 10,-5 40,15\nPNG " + outputDir + "break-length.png\n"));
    printf("the breaks: %sbreak-length.png\n", outputDir.c_str());
    expectDxfClientsRead("breaks.dxf");
}

TEST_F(BreakCommands, EachShapeDrawsItsSymbol) {
    struct Case {
        int button;
        const char* picture;
        int splines;
        int lines;
    };
    const Case cases[] = {{3455, "break-circular.png", 3, 2}, {3456, "break-ring.png", 5, 0},
                          {3462, "break-circular-twin.png", 6, 4}, {3465, "break-square-twin.png", 0, 10}};
    double y = 0;
    for (const Case& c : cases) {
        std::map<std::string, int> before = kinds();
        addLine(0, y, 100, y);
        addLine(0, y + 10, 100, y + 10);
        // The check box is there for the first row only.
        const std::string uncheck = BreakLinePalette::BreakRowOf(c.button) == 1 ? "@uncheck 1069\n" : "";
        ASSERT_TRUE(run(uncheck + "@click " + std::to_string(c.button) + "\n20," + std::to_string(y) + "\n30," +
                        std::to_string(y + 10) + "\n"))
            << printed();
        std::map<std::string, int> after = kinds();
        EXPECT_EQ(after["AcDbSpline"] - before["AcDbSpline"], c.splines) << c.picture;
        // The two edges added, cut into four pieces by the two-symbol kinds.
        const int edges = BreakLinePalette::BreakRowOf(c.button) == 0 ? 4 : 2;
        EXPECT_EQ(after["AcDbLine"] - before["AcDbLine"] - edges, c.lines) << c.picture;
        ASSERT_TRUE(run("ZOOM W 10," + std::to_string(y - 5) + " 45," + std::to_string(y + 15) + "\nPNG " + outputDir +
                        c.picture + "\n"));
        y += 50;
    }
    // Splines, lines and cut edges together, as a real client reads them.
    expectDxfClientsRead("break-shapes.dxf");
}

TEST_F(BreakCommands, ABadPickAsksAgainAndAnEmptySecondPickStartsOver) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(0, 0), 1.0);  // a half circle first
    p->addVertexAt(1, OdGePoint2d(20, 0));
    p->addVertexAt(2, OdGePoint2d(100, 0));
    add(p.get());
    addLine(0, 10, 100, 10);
    clearPrinted();
    ASSERT_TRUE(run("@click 3457\n10,-10\n50,0\n500,500\n50,0\n30,10\n")) << printed();
    EXPECT_TRUE(shows("第一条边应选在线上,请继续选择")) << "the arc segment is refused";
    // The empty pick at the second prompt went back to the first edge; the
    // straight segment was then taken and the break drawn.
    EXPECT_EQ(kinds()["AcDbLine"], 1 + 5);
    EXPECT_EQ(BreakState().firstSegment, 1u);
}

TEST_F(BreakCommands, AMultilineBreaksAsTwoLinesAndARefusedBreakLeavesItWhole) {
    auto addMline = [this](double y, double scale) {
        OdDbMlinePtr mline = OdDbMline::createObject();
        mline->setDatabaseDefaults(db);
        mline->setScale(scale);
        mline->setJustification(Mline::kZero);
        mline->appendSeg(OdGePoint3d(0, y, 0));
        mline->appendSeg(OdGePoint3d(100, y, 0));
        return add(mline.get());
    };
    addMline(100, 4);  // its lines 4 apart: too close for two symbols
    addMline(5, 10);   // its lines at y 0 and 10
    const std::map<std::string, int> before = kinds();
    clearPrinted();
    ASSERT_TRUE(run("@click 3464\n20,102\n30,98\n")) << printed();
    EXPECT_TRUE(shows("距离太小无法同时生成两个平行折断线")) << printed();
    EXPECT_EQ(kinds(), before) << "a refused break leaves the multiline whole";
    ASSERT_TRUE(run("@click 3464\n20,10\n30,0\n")) << printed();
    std::map<std::string, int> after = kinds();
    EXPECT_EQ(after["AcDbMline"], 1) << "the broken multiline is its lines now";
    for (double y : {0.0, 10.0}) {
        EXPECT_TRUE(hasLine(0, y, 20, y)) << y;
        EXPECT_TRUE(hasLine(27, y, 100, y)) << y;
    }
}

// The kinds 11 and 12 of the two palettes are kept apart by which palette
// wrote them: the break palette's circular break starts no section, the
// annotation palette's section starts no break.
TEST_F(BreakCommands, ThePalettesSharedKindNumbersDoNotCross) {
    ASSERT_TRUE(openPalette());
    ASSERT_TRUE(run("@window 3211\n@click 3455\nESC\n")) << printed();
    EXPECT_EQ(Palette().activeKind, 11);
    clearPrinted();
    ASSERT_TRUE(run("ROVADAD_POUMIAN\n")) << printed();
    EXPECT_FALSE(shows("选择剖面第一点"));
    ASSERT_TRUE(run("@window 3200\n@click 3410\nESC\n")) << printed();
    clearPrinted();
    ASSERT_TRUE(run("SYB_ONE\n")) << printed();
    EXPECT_FALSE(shows("选择第一条边"));
    ASSERT_TRUE(run("SYB_FIVE\nSYB_TWELVE\n"));
}

TEST_F(BreakCommands, ASectionSymbolIsFourPolylinesAndTwoLabelsInOneGroup) {
    setScales(1, 1);
    ASSERT_TRUE(openPalette());
    ASSERT_TRUE(run("@window 3200\n@click 3410\n@set 1040 B-C\n0,0\n100,10\n~50,30\n50,30\nESC\n")) << printed();
    std::map<std::string, int> k = kinds();
    EXPECT_EQ(k["AcDbPolyline"], 4);
    EXPECT_EQ(k["AcDbText"], 2);
    OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject();
    ASSERT_EQ(groups->numEntries(), 1u);
    ASSERT_TRUE(run("ZOOM W -20,-20 120,30\nPNG " + outputDir + "section.png\n"));
    printf("the section: %ssection.png\n", outputDir.c_str());
    // Two corners and two letters of thin lines on a wide page: little ink.
    expectDxfClientsRead("section.dxf", 200);
}

TEST_F(BreakCommands, AGroundLineGetsItsTicksInOneGroup) {
    setScales(1, 1);
    addLine(0, 0, 30, 0);
    ASSERT_TRUE(run("SYB_SIX\n0,0\n30,0\n")) << printed();
    EXPECT_EQ(kinds()["AcDbLine"], 1 + 9);
    OdDbDictionaryPtr groups = db->getGroupDictionaryId(true).safeOpenObject();
    ASSERT_EQ(groups->numEntries(), 1u);
    OdDbDictionaryIteratorPtr it = groups->newIterator();
    EXPECT_EQ(OdDbGroupPtr(it->getObject())->numEntities(), 9u);
    // A plot scale of a ten-millionth of the condition scale would ask for
    // some 10^8 ticks on this line: refused, nothing drawn.
    setScales(1e-5, 100);
    clearPrinted();
    ASSERT_TRUE(run("SYB_SIX\n0,0\n30,0\n")) << printed();
    EXPECT_TRUE(shows("地平线太长或比例太小,不能绘制地皮符号")) << printed();
    EXPECT_EQ(kinds()["AcDbLine"], 1 + 9);
    setScales(1, 1);
    clearPrinted();
    ASSERT_TRUE(run("SYB_SIX\n500,500\n")) << printed();
    ASSERT_TRUE(run("ZOOM W -5,-5 35,5\nPNG " + outputDir + "ground.png\n"));
    printf("the ground: %sground.png\n", outputDir.c_str());
    expectDxfClientsRead("ground.dxf");
}
