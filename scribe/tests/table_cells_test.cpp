// Tables drawn with lines: the grid lines of model space (pieces joined,
// slanted ones and other kinds left out), the cell around a point, a text
// fitted into a cell, and QMX_HZ_FILLTBL writing the phrase dialog's
// phrase into the clicked cell (a grid-line click refused, an occupied
// cell rewritten, two phrases stacked in a centred cell), the filled table
// pictured and read back.
#include "scribe_fixture.h"

#include "DbBlockTableRecord.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "KpGlb.h"
#include "sds.h"
#include "scribe/dialogs/PhraseLibraryDlg.h"
#include "scribe/drawing/TableCells.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/TextParameters.h"
#include "scribe/words/CWordsLt.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

class TableCells : public TextCommandTest {
protected:
    OdDbObjectId addPolyline(std::vector<OdGePoint2d> points, bool closed) {
        OdDbPolylinePtr line = OdDbPolyline::createObject();
        for (unsigned i = 0; i < points.size(); ++i) line->addVertexAt(i, points[i], 0.0, -1.0, -1.0);
        line->setClosed(closed);
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        return space->appendOdDbEntity(line.get());
    }
    // Rows 0..10 and 10..20; columns 0..40, 40..55, 55..100.
    void drawTable() {
        for (double y : {0.0, 10.0, 20.0}) addLine(OdGePoint3d(0, y, 0), OdGePoint3d(100, y, 0));
        for (double x : {0.0, 40.0, 55.0, 100.0}) addLine(OdGePoint3d(x, 0, 0), OdGePoint3d(x, 20, 0));
    }
    bool cell(OdGePoint3d point, OdGePoint3d& ll, OdGePoint3d& ur) {
        OdGePoint3dArray corners;
        const int found = FindTableCell(corners, point);
        if (corners.size() == 2) {
            ll = corners[0];
            ur = corners[1];
        }
        return found == 1;
    }
    std::string stringOf(const OdDbObjectId& id) const {
        return KpGlb::TransToCStr(OdDbTextPtr(id.safeOpenObject())->textString()).GetString();
    }
    OdGePoint3d lastPoint() const {
        sds_resbuf value{};
        sds_getvar("lastpoint", &value);
        return OdGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    }
    void openPhrases(const char* chinese) {
        ASSERT_TRUE(run("QMX_HZ_CZ\n@window 词组调用—Vaelmor软件\n")) << console();
        ASSERT_TRUE(ui::run(std::string("set 1018 ") + chinese)) << ui::lastError();
    }
};

}  // namespace

TEST_F(TableCells, PiecesJoinIntoGridLinesByTheirOwnRules) {
    // Horizontal: overlapping pieces join, pieces meeting end to end do not.
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(30, 0, 0));
    addLine(OdGePoint3d(50, 0.3, 0), OdGePoint3d(20, 0.3, 0));
    addLine(OdGePoint3d(0, 50, 0), OdGePoint3d(30, 50, 0));
    addLine(OdGePoint3d(30, 50, 0), OdGePoint3d(60, 50, 0));
    // Vertical: pieces meeting end to end join.
    addLine(OdGePoint3d(80, 0, 0), OdGePoint3d(80, 10, 0));
    addLine(OdGePoint3d(80, 20, 0), OdGePoint3d(80, 10, 0));
    // 0.49 off counts as horizontal, 0.5 off does not; a slanted line and a
    // circle-free drawing of text count for nothing.
    addLine(OdGePoint3d(0, 100, 0), OdGePoint3d(10, 100.49, 0));
    addLine(OdGePoint3d(0, 200, 0), OdGePoint3d(10, 200.5, 0));
    addLine(OdGePoint3d(0, 300, 0), OdGePoint3d(10, 310, 0));
    addText("不是线", OdGePoint3d(0, 400, 0));
    OdGePoint3dArray left, right, lower, upper;
    EXPECT_EQ(GetTableGridLines(left, right, lower, upper), 1);
    ASSERT_EQ(left.size(), 4u);
    EXPECT_DOUBLE_EQ(left[0].x, 0.0);
    EXPECT_DOUBLE_EQ(right[0].x, 50.0) << "widened by the overlapping piece";
    EXPECT_DOUBLE_EQ(left[0].y, 0.0) << "the first piece's height";
    EXPECT_DOUBLE_EQ(left[1].x, 0.0);
    EXPECT_DOUBLE_EQ(left[2].x, 30.0) << "end to end stays two lines";
    EXPECT_DOUBLE_EQ(left[3].y, 100.0);
    ASSERT_EQ(lower.size(), 1u);
    EXPECT_DOUBLE_EQ(lower[0].y, 0.0);
    EXPECT_DOUBLE_EQ(upper[0].y, 20.0);
}

TEST_F(TableCells, TheCellAroundAPointIsBoundedByTheNearestLines) {
    drawTable();
    OdGePoint3d ll, ur;
    ASSERT_TRUE(cell(OdGePoint3d(20, 15, 0), ll, ur));
    EXPECT_TRUE(ll.isEqualTo(OdGePoint3d(0, 10, 0)));
    EXPECT_TRUE(ur.isEqualTo(OdGePoint3d(40, 20, 0)));
    ASSERT_TRUE(cell(OdGePoint3d(47, 5, 0), ll, ur));
    EXPECT_TRUE(ll.isEqualTo(OdGePoint3d(40, 0, 0)));
    EXPECT_TRUE(ur.isEqualTo(OdGePoint3d(55, 10, 0)));
    // On an inner line: that line counts for neither side.
    ASSERT_TRUE(cell(OdGePoint3d(40, 15, 0), ll, ur));
    EXPECT_TRUE(ll.isEqualTo(OdGePoint3d(0, 10, 0)));
    EXPECT_TRUE(ur.isEqualTo(OdGePoint3d(55, 20, 0)));
    // On the outer line, or outside, there is no cell.
    EXPECT_FALSE(cell(OdGePoint3d(20, 20, 0), ll, ur));
    EXPECT_FALSE(cell(OdGePoint3d(200, 15, 0), ll, ur));
}

TEST_F(TableCells, AClosedPolylineIsACellAndAnOpenOneLacksItsLastSide) {
    addPolyline({OdGePoint2d(0, 0), OdGePoint2d(30, 0), OdGePoint2d(30, 8), OdGePoint2d(0, 8)}, true);
    OdGePoint3d ll, ur;
    ASSERT_TRUE(cell(OdGePoint3d(10, 4, 0), ll, ur));
    EXPECT_TRUE(ll.isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(ur.isEqualTo(OdGePoint3d(30, 8, 0)));
    // Open, its missing side (x = -130) the only line left of the point.
    addPolyline({OdGePoint2d(-130, 0), OdGePoint2d(-100, 0), OdGePoint2d(-100, 8), OdGePoint2d(-130, 8)}, false);
    EXPECT_FALSE(cell(OdGePoint3d(-110, 4, 0), ll, ur));
}

// A grid line that happens to lie at x = 1978.1205 is a line like any
// other, not a side not found yet.
TEST_F(TableCells, AGridLineAtAnyAbscissaCounts) {
    addPolyline({OdGePoint2d(1978.1205, 0), OdGePoint2d(2000, 0), OdGePoint2d(2000, 10), OdGePoint2d(1978.1205, 10)},
                true);
    OdGePoint3d ll, ur;
    ASSERT_TRUE(cell(OdGePoint3d(1990, 5, 0), ll, ur));
    EXPECT_DOUBLE_EQ(ll.x, 1978.1205);
    EXPECT_DOUBLE_EQ(ur.x, 2000.0);
    // A short top line moves the cell's left side to its end.
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(50, 0, 0));
    addLine(OdGePoint3d(10, 10, 0), OdGePoint3d(50, 10, 0));
    addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0));
    addLine(OdGePoint3d(50, 0, 0), OdGePoint3d(50, 10, 0));
    ASSERT_TRUE(cell(OdGePoint3d(30, 5, 0), ll, ur));
    EXPECT_DOUBLE_EQ(ll.x, 10.0);
}

TEST_F(TableCells, ATextTooWideIsNarrowedOrShrunkAndCentredWhenAlone) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(db);
    text->setHeight(2.5);
    text->setWidthFactor(1.0);
    text->setTextString(KpGlb::TransToOdStr("照明配电箱回路"));
    text->setPosition(OdGePoint3d(1.25, 3.0, 0));
    OdGeExtents3d extents;
    ASSERT_EQ(text->getGeomExtents(extents), eOk);
    const double W = extents.maxPoint().x - extents.minPoint().x;
    ASSERT_GT(W, 0.0);
    // Room 3/4 of the width: the width factor 0.75, nothing else.
    double corners[6] = {0, 0, 0, W * 0.75 + 2.5, 10, 0};
    FitTextInCell(text.get(), corners, 0, 0);
    EXPECT_NEAR(text->widthFactor(), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(text->height(), 2.5);
    EXPECT_DOUBLE_EQ(text->position().y, 3.0);
    // Room 1/4 of the (original) width: height halved, 0.5, the baseline
    // centred in the cell for a text alone left-aligned.
    text->setWidthFactor(1.0);
    corners[3] = W * 0.25 + 2.5;
    FitTextInCell(text.get(), corners, 0, 0);
    EXPECT_NEAR(text->height(), 1.25, 1e-9);
    EXPECT_DOUBLE_EQ(text->widthFactor(), 0.5);
    EXPECT_NEAR(text->position().y, (10 - 1.25) / 2, 1e-9);
    EXPECT_DOUBLE_EQ(text->position().x, 1.25);
    // The upper text of two keeps its place.
    text->setHeight(2.5);
    text->setWidthFactor(1.0);
    text->setPosition(OdGePoint3d(1.25, 6.0, 0));
    FitTextInCell(text.get(), corners, 0, 1);
    EXPECT_NEAR(text->height(), 1.25, 1e-9);
    EXPECT_DOUBLE_EQ(text->position().y, 6.0);
}

TEST_F(TableCells, FillingWritesThePhraseAtTheCellPointAndFitsIt) {
    drawTable();
    setRegistryValue("Base", "0");
    openPhrases("照明配电箱");
    ASSERT_TRUE(run("@click 填表\n20,15\nESC\n")) << console();
    std::vector<OdDbObjectId> placed = texts();
    ASSERT_EQ(placed.size(), 1u);
    OdDbTextPtr text = placed[0].safeOpenObject();
    EXPECT_EQ(stringOf(placed[0]), "照明配电箱");
    // Half a height in from the left side, its baseline centring it.
    EXPECT_NEAR(text->position().x, 1.4, 1e-9);
    EXPECT_NEAR(text->position().y, 10 + (10 - 2.8) / 2, 1e-9);
    EXPECT_NEAR(text->widthFactor(), 0.75, 1e-9) << "it fits: untouched";
    EXPECT_NEAR(text->height(), 2.8, 1e-9);
    EXPECT_TRUE(lastPoint().isEqualTo(OdGePoint3d(1.4, 13.6, 0))) << lastPoint().x << "," << lastPoint().y;
    EXPECT_EQ(TextModule().placementMode, kPlacementNone);
    // A click on the table's outer line finds no cell.
    clearPrinted();
    ASSERT_TRUE(run("@click 填表\n20,20\nESC\n")) << console();
    EXPECT_TRUE(printedText("\n您没有选中需要填写的单元格!")) << console();
    ASSERT_EQ(texts().size(), 1u) << "the grid-line click writes nothing";
    // A long phrase in the narrow cell: narrowed to no less than 0.5 and
    // within the cell's room.
    ASSERT_TRUE(ui::run("set 1018 照明配电箱AL1-WL3回路")) << ui::lastError();
    ASSERT_TRUE(run("@click 填表\n47,5\nESC\n")) << console();
    placed = texts();
    ASSERT_EQ(placed.size(), 2u);
    OdDbTextPtr narrow = placed[1].safeOpenObject();
    EXPECT_GE(narrow->widthFactor(), 0.5 - 1e-9);
    OdGeExtents3d extents;
    ASSERT_EQ(narrow->getGeomExtents(extents), eOk);
    const double room = 15 - 2.8;
    EXPECT_LE(extents.maxPoint().x - extents.minPoint().x, room + 1e-6);
    if (narrow->height() < 2.8 - 1e-9) {
        EXPECT_NEAR(narrow->position().y, (10 - narrow->height()) / 2, 1e-9) << "shrunk: centred";
    }
}

// Whatever the old text's size and place in the cell: the cell's contents
// are replaced, not only a text lying under the new one.
TEST_F(TableCells, AnOccupiedCellGetsThePhraseAsItsString) {
    drawTable();
    setRegistryValue("Base", "0");
    const OdDbObjectId old = addText("旧的说明文字", OdGePoint3d(60, 12, 0), 3.5);
    OdDbTextPtr(old.safeOpenObject(OdDb::kForWrite))->setWidthFactor(0.9);
    openPhrases("动力箱");
    ASSERT_TRUE(run("@click 填表\n70,15\nESC\n")) << console();
    ASSERT_EQ(texts().size(), 1u) << "no new text";
    EXPECT_EQ(stringOf(old), "动力箱");
    OdDbTextPtr kept = old.safeOpenObject();
    EXPECT_DOUBLE_EQ(kept->height(), 3.5);
    EXPECT_DOUBLE_EQ(kept->widthFactor(), 0.9);
}

TEST_F(TableCells, TwoPhrasesInACentredCellStandByTheirRows) {
    drawTable();
    setRegistryValue("Base", "1");
    CWordsLt words;
    words.SetWord("照明", "lighting");
    ASSERT_TRUE(words.SaveFile(rootWindows + "kpWords.wds"));
    openPhrases("照明");
    ASSERT_TRUE(ui::run("check 1029")) << ui::lastError();
    ASSERT_TRUE(ui::run("set 1019 lighting")) << ui::lastError();
    ASSERT_TRUE(run("@click 填表\n20,5\nESC\n")) << console();
    const std::vector<OdDbObjectId> placed = texts();
    ASSERT_EQ(placed.size(), 2u);
    OdDbTextPtr chinese = placed[0].safeOpenObject(), english = placed[1].safeOpenObject();
    EXPECT_EQ(stringOf(placed[0]), "照明");
    EXPECT_EQ(stringOf(placed[1]), "lighting");
    // H 2.8, R 5, cell 10 high from 0: (10 - 0.7 + 5) / 2 and (10 - 5 - 2.8) / 2.
    EXPECT_NEAR(chinese->alignmentPoint().x, 20.0, 1e-9);
    EXPECT_NEAR(chinese->alignmentPoint().y, 7.15, 1e-9);
    EXPECT_EQ(chinese->verticalMode(), OdDb::kTextVertMid);
    EXPECT_NEAR(english->alignmentPoint().x, 20.0, 1e-9);
    EXPECT_NEAR(english->alignmentPoint().y, 1.1, 1e-9);
    EXPECT_EQ(english->verticalMode(), OdDb::kTextBase);
    EXPECT_EQ(groups().size(), 1u) << "the two texts of one fill are one group";
    EXPECT_TRUE(lastPoint().isEqualTo(OdGePoint3d(20, 1.1, 0)));
}

// The vertical flag left set by 竖放 and the command typed: the characters
// set vertically from the cell point, each fitted.
TEST_F(TableCells, TypedWithTheVerticalFlagSetTheCharactersStandFromTheCellPoint) {
    drawTable();
    setRegistryValue("Base", "0");
    openPhrases("接地");
    TextModule().phraseDialog->m_bVertical = 1;
    ASSERT_TRUE(run("QMX_HZ_FILLTBL\n20,15\nESC\n")) << console();
    const std::vector<OdDbObjectId> placed = texts();
    ASSERT_EQ(placed.size(), 2u);
    OdDbTextPtr first = placed[0].safeOpenObject(), second = placed[1].safeOpenObject();
    EXPECT_EQ(stringOf(placed[0]), "接");
    EXPECT_EQ(first->verticalMode(), OdDb::kTextBottom);
    EXPECT_NEAR(first->alignmentPoint().x, 1.4, 1e-9);
    EXPECT_NEAR(first->alignmentPoint().y, 13.6, 1e-9);
    EXPECT_NEAR(second->alignmentPoint().y, 13.6 - 5, 1e-9) << "one row down";
    EXPECT_EQ(groups().size(), 1u);
}

TEST_F(TableCells, AFilledTableReadsBackAndIsPictured) {
    drawTable();
    setRegistryValue("Base", "0");
    openPhrases("照明配电箱");
    ASSERT_TRUE(run("@click 填表\n20,15\nESC\n")) << console();
    ASSERT_TRUE(ui::run("set 1018 AL1")) << ui::lastError();
    ASSERT_TRUE(run("@click 填表\n47,15\nESC\n")) << console();
    ASSERT_TRUE(ui::run("set 1018 照明配电箱AL1-WL3回路")) << ui::lastError();
    ASSERT_TRUE(run("@click 填表\n47,5\nESC\n")) << console();
    ASSERT_TRUE(ui::run("set 1018 嵌墙安装，底边距地1.5m")) << ui::lastError();
    ASSERT_TRUE(run("@click 填表\n70,15\nESC\n")) << console();
    const std::string dxf = saveWithPicture("filled-table");
    OdDbDatabasePtr back = readBack(dxf);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(countTexts(back), 4);
    EXPECT_GT(vaelmor::testing::inkOf(outputDir + "filled-table.png"), 0);
    printf("the filled table: %sfilled-table.png\n", outputDir.c_str());
    expectAuditPasses(dxf);
}
