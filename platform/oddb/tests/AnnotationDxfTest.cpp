// A floor-plan corner holding every annotation kind (dimensions, hatches,
// a leader with its text, multilines): written, audited by ezdxf, read
// back kind for kind, and drawn by LibreCAD.
#include <gtest/gtest.h>

#include <map>

#include "OddbTestSupport.h"

using namespace oddbtest;

namespace {

// Checks that annotation entities survive being written to DXF and read back, and that another
// program can draw them. annotatedPlan builds the drawing both tests share, styles first and then
// the entities that refer to them by id. Boundaries come before the hatches, and the note before
// its leader, for the same reason. kinds reduces a model space to a count per class, which the
// first test compares after one and after two round trips, together with the extents. The second
// test renders the file and measures how much of the page is inked.
OdDbDatabasePtr annotatedPlan() {
    OdDbDatabasePtr db = newDatabase();
    OdDbDimStyleTablePtr dims = db->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(OdString(L"建筑"));
    style->setDimdec(0);
    style->setDimtxt(250.0);
    style->setDimasz(150.0);
    style->setDimtsz(150.0);  // building drawings tick their dimensions
    style->setDimexo(100.0);
    style->setDimexe(150.0);
    style->setDimgap(80.0);
    OdDbObjectId dimStyle = dims->add(style);
    dims.release();

    OdDbMlineStylePtr wall = OdDbMlineStyle::createObject();
    wall->setName(OdString(L"墙"));
    // Offsets of 120 either side of the axis make a wall 240 thick.
    wall->addElement(120.0, OdCmColor(), OdDbObjectId());
    wall->addElement(-120.0, OdCmColor(), OdDbObjectId());
    wall->setStartSquareCap(true);
    wall->setEndSquareCap(true);
    OdDbDictionaryPtr styles = db->getMLStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId wallStyle = styles->setAt(OdString(L"墙"), wall);
    styles.release();
    wall.release();

    // Walls round a 6000 x 4000 room, a column in it.
    OdDbMlinePtr walls = OdDbMline::createObject();
    walls->setStyle(wallStyle);
    // With zero justification the points below lie on the wall axis, so the wall reaches 120
    // inwards and 120 outwards from them.
    walls->setJustification(Mline::kZero);
    for (auto p : {OdGePoint3d(0, 0, 0), OdGePoint3d(6000, 0, 0), OdGePoint3d(6000, 4000, 0), OdGePoint3d(0, 4000, 0)})
        walls->appendSeg(p);
    // Four points give three segments; closing adds the fourth wall, from (0, 4000) back to (0,
    // 0).
    walls->setClosedMline(true);
    addToModelSpace(db, walls);

    OdDbPolylinePtr floor = OdDbPolyline::createObject();
    // The inner faces of the walls: 0 + 120 on the near sides, 6000 - 120 = 5880 and 4000 - 120 =
    // 3880 on the far ones.
    const OdGePoint2d corners[] = {{120, 120}, {5880, 120}, {5880, 3880}, {120, 3880}};
    for (unsigned i = 0; i < 4; ++i) floor->addVertexAt(i, corners[i]);
    floor->setClosed(true);
    OdDbObjectId floorId = addToModelSpace(db, floor);
    OdDbCirclePtr column = new OdDbCircle(OdGePoint3d(3000, 2000, 0), OdGeVector3d::kZAxis, 300);
    OdDbObjectId columnId = addToModelSpace(db, column);

    OdDbHatchPtr tiles = OdDbHatch::createObject();
    tiles->setPattern(OdDbHatch::kPreDefined, OdString(L"ANSI31"));
    tiles->setPatternScale(50.0);
    tiles->setAssociative(true);
    // The loops name their boundaries by id, so the floor and the column had to be in the drawing
    // first. The column is the second loop, inside the outer one, and leaves a hole in the tiling.
    tiles->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{floorId});
    tiles->appendLoop(OdDbHatch::kDefault, OdDbObjectIdArray{columnId});
    // Comes after both loops, since the pattern lines are worked out from the complete boundary.
    tiles->evaluateHatch();
    addToModelSpace(db, tiles);
    // Fills the hole left by the tiles. It uses the same circle, so one entity bounds two hatches.
    OdDbHatchPtr concrete = OdDbHatch::createObject();
    concrete->setPattern(OdDbHatch::kPreDefined, OdString(L"SOLID"));
    concrete->setColorIndex(8);
    concrete->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{columnId});
    addToModelSpace(db, concrete);

    OdDbAlignedDimensionPtr width = OdDbAlignedDimension::createObject();
    width->setXLine1Point(OdGePoint3d(0, 0, 0));
    width->setXLine2Point(OdGePoint3d(6000, 0, 0));
    width->setDimLinePoint(OdGePoint3d(0, -800, 0));
    width->setDimensionStyle(dimStyle);
    addToModelSpace(db, width);
    // Turned a quarter, it measures along y: 4000 between the two points. The dimension line
    // passes through x = 6800, which is 800 outside the axis. In the text, "<>" stands for the
    // measured value, so the suffix is added to the number.
    OdDbRotatedDimensionPtr depth = new OdDbRotatedDimension(OdaPI2, OdGePoint3d(6000, 0, 0), OdGePoint3d(6000, 4000, 0),
                                                             OdGePoint3d(6800, 0, 0), OdString(L"<>（轴线）"), dimStyle);
    addToModelSpace(db, depth);

    OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents(OdString(L"混凝土柱 KZ1"));
    note->setTextHeight(250.0);
    note->setLocation(OdGePoint3d(4300, 3200, 0));
    note->setAttachment(OdDb::kBottomLeft);
    OdDbObjectId noteId = addToModelSpace(db, note);
    OdDbLeaderPtr arrow = OdDbLeader::createObject();
    // The first point is the arrow tip. It is 200 and 250 away from the column's centre, about 320
    // in all, so it ends just outside the radius of 300. The last stretch runs at y = 3100, 100
    // below the note.
    for (auto p : {OdGePoint3d(3200, 2250, 0), OdGePoint3d(4000, 3100, 0), OdGePoint3d(5600, 3100, 0)})
        arrow->appendVertex(p);
    arrow->setDimensionStyle(dimStyle);
    // The leader refers to its text by id, which the note has since it was added to the model
    // space.
    arrow->attachAnnotation(noteId);
    addToModelSpace(db, arrow);
    return db;
}

// Counts entities by class name, so a lost, doubled or changed kind shows up, but not a moved one.
// The aligned and the rotated dimension count separately although both are registered under the
// DXF name "DIMENSION"; a reader that mixes them up fails the comparison.
std::map<std::string, int> kinds(OdDbDatabase* db) {
    std::map<std::string, int> out;
    OdDbBlockTableRecordPtr ms = db->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = ms->newIterator(); !it->done(); it->step()) ++out[utf8(it->entity()->isA()->name())];
    return out;
}

}  // namespace

TEST(AnnotationDxf, APlanWithEveryAnnotationKindComesBackAndPassesTheAudit) {
    OdDbDatabasePtr db = annotatedPlan();
    std::string path = tempPath("annotated.dxf");
    db->writeFile(windowsPath(path));
    ODDB_EXPECT_AUDIT(path);
    OdDbDatabasePtr back = odDbDefaultAppServices()->readFile(windowsPath(path));
    EXPECT_TRUE(back->readWarnings().isEmpty());
    EXPECT_EQ(kinds(back), kinds(db));
    // Read and written again, the drawing stays as it was.
    std::string again = tempPath("again.dxf");
    // Writes what was read, not the original, so that data lost in reading shows in the second
    // file.
    back->writeFile(windowsPath(again));
    OdDbDatabasePtr twice = odDbDefaultAppServices()->readFile(windowsPath(again));
    EXPECT_EQ(kinds(twice), kinds(db));
    OdGeExtents3d a, b;
    // Both drawings recompute their extents before the corners are compared. This catches shifted
    // or resized geometry, which the counts by kind would miss.
    ASSERT_EQ(db->updateExt(), eOk);
    ASSERT_EQ(twice->updateExt(), eOk);
    EXPECT_TRUE(db->getEXTMIN().isEqualTo(twice->getEXTMIN(), OdGeTol(1e-6)));
    EXPECT_TRUE(db->getEXTMAX().isEqualTo(twice->getEXTMAX(), OdGeTol(1e-6)));
}

TEST(AnnotationDxf, LibreCadDrawsThePlan) {
    OdDbDatabasePtr db = annotatedPlan();
    std::string path = tempPath("annotated.dxf");
    db->writeFile(windowsPath(path));
    bool skipped = false;
    long ink = libreCadInk(path, skipped);
    // Has to come before the ink is judged: without the tools there is no picture to measure.
    if (skipped) GTEST_SKIP() << "dxf-to-png needs librecad and poppler-utils";
    // An empty page has none; the hatches alone cover a good part of it.
    EXPECT_GT(ink, 10000);
}
