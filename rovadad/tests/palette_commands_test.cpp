// The palette's commands as an engineer runs them from the palette: the
// gate on the active kind, a run of elevation marks whose later marks show
// their height above the first, the leaders' point loops with what each
// answer does, what each annotation is built of and its group, the
// annotation layer unlocked while they draw and locked again after, and the
// drawing that a DXF client reads.
#include "annotation_fixture.h"

#include <map>

#include "DbBlockTableRecord.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpGlb.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "vaelmor/testing.h"

namespace {

struct Drawn {
    std::vector<std::string> texts;     // every TEXT, in drawing order
    int lines = 0;
    int polylines = 0;
    std::vector<OdDbObjectId> ids;
};

class PaletteCommands : public OpenPaletteTest {
protected:

    Drawn drawn() const {
        Drawn d;
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            OdDbEntityPtr e = it->entity();
            d.ids.push_back(e->objectId());
            if (OdDbText* t = OdDbText::cast(e.get()).get()) d.texts.push_back(KpGlb::TransToCStr(t->textString()).GetString());
            if (OdDbLine::cast(e.get()).get()) ++d.lines;
            if (OdDbPolyline::cast(e.get()).get()) ++d.polylines;
        }
        return d;
    }

    // The groups of the drawing and their members.
    std::map<std::string, OdDbObjectIdArray> groups() const {
        std::map<std::string, OdDbObjectIdArray> out;
        OdDbDictionaryPtr dictionary = db->getGroupDictionaryId(true).safeOpenObject();
        for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next()) {
            OdDbGroupPtr g = it->getObject();
            g->allEntityIds(out[KpGlb::TransToCStr(it->name()).GetString()]);
        }
        return out;
    }

};

}  // namespace

TEST_F(PaletteCommands, ACommandOfAnotherKindDoesNothing) {
    Palette().activeKind = 1;
    clearPrinted();
    ASSERT_TRUE(run("ROVADAD_TWO\n")) << "it does not wait for a point";
    EXPECT_TRUE(drawn().ids.empty());
    EXPECT_FALSE(shows("确定标注起点")) << printed();
}

// The first mark takes the typed 3.000 at y = 1000; the second, 3000 units
// higher at condition scale 1 in metres, shows 6.000.
TEST_F(PaletteCommands, ARunOfElevationMarksShowsHeightsAboveTheFirst) {
    ASSERT_TRUE(run("@select 1034 0.000\n@set 1011 3\n@click 3400\n"
                    "1000,1000\n1200,1500\n"
                    "1000,4000\n1200,4500\n"
                    "ESC\n"))
        << printed();
    const Drawn d = drawn();
    EXPECT_EQ(d.texts, (std::vector<std::string>{"3.000", "6.000"}));
    const auto g = groups();
    ASSERT_EQ(g.size(), 2u);
    // The triangle, the value line, the text and the bar of the first shape.
    for (const auto& [name, members] : g) EXPECT_EQ(members.size(), 4u) << name;
    EXPECT_EQ(Palette().elevationBaseSet, 1);
    EXPECT_EQ(DragState().elevationBasePoint, OdGePoint3d(1000, 1000, 0));
    EXPECT_STREQ(palette->ControlText(1011), "6.000");
}

TEST_F(PaletteCommands, AnEmptyAnswerAtTheSidePointStartsTheMarkAgain) {
    ASSERT_TRUE(run("@click 3400\n500,500\n\n600,600\n650,700\nESC\n")) << printed();
    const auto g = groups();
    ASSERT_EQ(g.size(), 1u);
    // The mark that was built stands at the point taken after the empty answer.
    EXPECT_EQ(DragState().recordedPoints[0], OdGePoint3d(600, 600, 0));
}

TEST_F(PaletteCommands, AMarkAtHalfATurnReadsUpright) {
    ASSERT_TRUE(run("@select 1010 180\n@click 3400\n0,0\n5,-10\nESC\n")) << printed();
    OdDbTextPtr text;
    for (const OdDbObjectId& id : drawn().ids)
        if (OdDbText* t = OdDbText::cast(id.safeOpenObject().get()).get()) text = t;
    ASSERT_FALSE(text.isNull());
    EXPECT_NEAR(text->rotation(), 2 * 3.14159265358979323846, 1e-9);
}

TEST_F(PaletteCommands, ALeaderWithTwoTextsIsBuiltAndAnEmptyDirectionAsksForTheEndAgain) {
    ASSERT_TRUE(run("@click 3401\n@set 1025 WL1\n@set 1027 BV-3x2.5\n@set 1066 0.8\n"
                    "@click 3401\n"
                    "0,0\n"             // the start
                    "100,100\n"         // the end
                    "\n"                // Enter at the direction: the end again
                    "200,200\n"         // the end
                    "300,210\n"         // the direction: right
                    "ESC\n"))
        << printed();
    const Drawn d = drawn();
    EXPECT_EQ(d.texts, (std::vector<std::string>{"WL1", "BV-3x2.5"}));
    EXPECT_EQ(d.polylines, 2);  // the leader and the shelf
    const auto g = groups();
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g.begin()->second.size(), 4u);
    OdDbPolylinePtr shelf;
    for (const OdDbObjectId& id : d.ids)
        if (OdDbPolyline* p = OdDbPolyline::cast(id.safeOpenObject().get()).get(); p && p->numVerts() == 2) {
            double w0 = 0, w1 = 0;
            p->getWidthsAt(0, w0, w1);
            if (w0 > 0) shelf = p;
        }
    ASSERT_FALSE(shelf.isNull());
    OdGePoint2d a;
    shelf->getPointAt(0, a);
    EXPECT_EQ(a, OdGePoint2d(200, 200)) << "the shelf starts at the end taken after the empty answer";
    double w0 = 0, w1 = 0;
    shelf->getWidthsAt(0, w0, w1);
    EXPECT_DOUBLE_EQ(w0, 0.8);
}

TEST_F(PaletteCommands, EscAfterTwoStartPointsStillGoesOnToTheEndPoint) {
    ASSERT_TRUE(run("@click 3402\n@set 1025 N1\n"
                    "0,0\n0,50\nESC\n"      // two starts, then Esc ends the starts
                    "200,100\n"             // the end
                    "100,100\n"             // the direction: left of the end
                    "ESC\n"))
        << printed();
    const Drawn d = drawn();
    EXPECT_EQ(d.lines, 2);
    EXPECT_EQ(d.texts, (std::vector<std::string>{"N1"}));
    ASSERT_EQ(DragState().recordedEnds.size(), 2u);
    EXPECT_LT(DragState().recordedEnds[1].x, 200) << "the shelf runs to the left";
    clearPrinted();
    ASSERT_TRUE(run("@click 3402\nESC\n"));
    EXPECT_EQ(drawn().lines, 2) << "Esc before any start point ends the command";
}

TEST_F(PaletteCommands, AMultiLineLeaderFromPointsAsksAgainUntilItHasOne) {
    ASSERT_TRUE(run("@click 3404\n@click 1015\n"
                    "\n"                          // nothing yet: asked again
                    "0,0\n10,-20\n20,-40\n\n"     // three starts
                    "100,100\n"                   // the end, above them: the rows stack up
                    "150,100\n"                   // the direction: right
                    "ESC\n"))
        << printed();
    const Drawn d = drawn();
    EXPECT_EQ(d.texts, (std::vector<std::string>{"A1", "A2", "A3"}));
    // Three leader lines and the spine; three short shelves.
    EXPECT_EQ(d.lines, 4);
    EXPECT_EQ(d.polylines, 3);
    EXPECT_EQ(DragState().startPointMode, 2);
    ASSERT_EQ(DragState().upperTextPoints.size(), 3u);
    EXPECT_GT(DragState().upperTextPoints[2].y, DragState().upperTextPoints[0].y);
}

TEST_F(PaletteCommands, AMultiLineLeaderByDragBuildsOneLeaderLineAfterAnEmptyDirection) {
    ASSERT_TRUE(run("@click 3404\n@set 1029 X1\n"
                    "0,0\n"          // the start, dragged
                    "50,-50\n"       // the end, below it: the rows stack down
                    "\n"             // the direction: asked for the end again
                    "60,-60\n"
                    "10,-60\n"       // left of the end
                    "ESC\n"))
        << printed();
    const Drawn d = drawn();
    EXPECT_EQ(d.lines, 1) << "one leader line, no spine for one row";
    EXPECT_EQ(d.texts, (std::vector<std::string>{"X1"}));
}

TEST_F(PaletteCommands, ALockedAnnotationLayerIsLockedAgainAtTheEnd) {
    AnnotationPaths& paths = RovadadGlobals().paths;
    paths.SetLayerLock("电气-标注", 0);
    const OdDbObjectId layer = annotationLayer();
    {
        OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
        record->setIsLocked(true);
    }
    ASSERT_TRUE(run("@click 3400\n0,0\n5,5\nESC\n")) << printed();
    EXPECT_TRUE(OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked());
    EXPECT_EQ(groups().size(), 1u);
    // An unlocked layer stays unlocked.
    {
        OdDbLayerTableRecordPtr record = layer.safeOpenObject(OdDb::kForWrite);
        record->setIsLocked(false);
    }
    ASSERT_TRUE(run("@click 3400\n0,100\n5,105\nESC\n"));
    EXPECT_FALSE(OdDbLayerTableRecordPtr(layer.safeOpenObject())->isLocked());
    // The marks lie on the annotation layer.
    for (const OdDbObjectId& id : drawn().ids) EXPECT_EQ(OdDbEntityPtr(id.safeOpenObject())->layerId(), layer);
}

TEST_F(PaletteCommands, TheAnnotatedDrawingIsReadByADxfClient) {
    setScales(100, 1);
    ASSERT_TRUE(run("@select 1034 0.00\n@click 3400\n0,0\n100,500\nESC\n"
                    "@click 3401\n@set 1025 WL1\n@click 3401\n0,0\n1000,1000\n2000,1000\nESC\n"
                    "@click 3404\n@click 3404\n3000,0\n3500,500\n4000,500\nESC\n"
                    "ZOOM E\nPNG " + outputDir + "palette-commands.png\n"))
        << printed();
    printf("the annotations: %spalette-commands.png\n", outputDir.c_str());
    expectDxfClientsRead("palette-commands.dxf");
}
