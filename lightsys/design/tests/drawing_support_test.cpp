// The drawing support routines shared with the plan tools: layer locks
// taken off and put back, moving and copying entities with their XData,
// id-list arithmetic, the crossing-polygon selection with its leave-out
// list, text-style lookups and entity names.
#include <gtest/gtest.h>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpXData.h"
#include "diagram_fixture.h"
#include "lightsys/common/drawing_support.h"

namespace {

using diagramtest::xdataOf;

// These tests call the drawing support routines on entities and layers they have just put into the
// session's drawing `db`, then judge the result from the database. The helpers return object ids
// rather than open objects, so nothing stays open when a routine needs the same object. Later
// checks open the object afresh through its id and therefore see what the routine stored. No test
// relies on another's layers or lines.
class DrawingSupport : public DiagramSession {
protected:
    OdDbObjectId addLayer(const wchar_t* name, bool locked) {
        OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
        layer->setName(OdString(name));
        layer->setIsLocked(locked);
        return layers->add(layer.get());
    }
    // The id must belong to a layer, because the result of the cast is used without a null check.
    bool locked(const OdDbObjectId& id) {
        return OdDbLayerTableRecord::cast(id.openObject().get())->isLocked();
    }
    OdDbObjectId addLine(double x1, double y1, double x2, double y2) {
        return AddModelSpaceLine(OdGePoint3d(x1, y1, 0), OdGePoint3d(x2, y2, 0), db);
    }
    OdGePoint3d startOf(const OdDbObjectId& id) { return OdDbLine::cast(id.openObject().get())->startPoint(); }
};

TEST_F(DrawingSupport, LocksComeBackExactlyAsTheyWere) {
    OdDbObjectId open = addLayer(L"open", false);
    OdDbObjectId shut = addLayer(L"shut", true);
    OdDbObjectIdArray layers;
    CArray<int, int> wasLocked;
    // The lists cover unlocked layers too, so "open" has an entry with flag 0 beside the flag 1 of
    // "shut".
    ASSERT_EQ(UnlockAllLayers(layers, wasLocked, db), 1);
    ASSERT_EQ((INT_PTR)layers.length(), wasLocked.GetSize());
    // The positions are looked up because the drawing may have layers of its own. Flags and ids
    // are matched only by index, hence the equal lengths demanded above.
    unsigned int openAt = 0, shutAt = 0;
    ASSERT_TRUE(layers.find(open, openAt));
    ASSERT_TRUE(layers.find(shut, shutAt));
    EXPECT_EQ(wasLocked[openAt], 0);
    EXPECT_EQ(wasLocked[shutAt], 1);
    EXPECT_FALSE(locked(shut));

    // Lists of different lengths change nothing.
    CArray<int, int> shorter;
    shorter.Copy(wasLocked);
    // Dropping the first flag would pair every remaining flag with the wrong layer, so the call
    // must refuse instead of restoring a part.
    shorter.RemoveAt(0);
    EXPECT_EQ(RestoreLayerLocks(layers, shorter), 0);
    EXPECT_FALSE(locked(shut));
    OdDbObjectIdArray none;
    CArray<int, int> noFlags;
    // Two empty lists agree in length and still give 0, so 0 does not by itself mean a mismatch.
    EXPECT_EQ(RestoreLayerLocks(none, noFlags), 0);

    ASSERT_EQ(RestoreLayerLocks(layers, wasLocked), 1);
    EXPECT_TRUE(locked(shut));
    EXPECT_FALSE(locked(open));
    // Both lists are still filled from the first call, which shows that the ids are cleared even
    // when there is no database.
    EXPECT_EQ(UnlockAllLayers(layers, wasLocked, nullptr), 0);
    EXPECT_TRUE(layers.isEmpty());
}

TEST_F(DrawingSupport, ShiftAndMoveTranslateAlongTheirAxis) {
    struct Case {
        double distance;
        int axis;
        OdGePoint3d start;
    };
    const Case cases[] = {
        {5, 0, OdGePoint3d(0, 5, 0)},
        {5, 1, OdGePoint3d(5, 0, 0)},
        {-5, 2, OdGePoint3d(0, -5, 0)},  // any flag but 1 is up or down
        {-5, 1, OdGePoint3d(-5, 0, 0)},
    };
    for (const Case& c : cases) {
        // A fresh line from the origin for each case keeps the shifts from adding up, so its start
        // point equals the shift itself: -5 with axis 1 gives (-5, 0, 0).
        OdDbObjectIdArray ids;
        ids.append(addLine(0, 0, 10, 0));
        ShiftEntities(ids, c.distance, c.axis);
        EXPECT_TRUE(startOf(ids[0]).isEqualTo(c.start)) << c.distance << " " << c.axis;
    }
    OdDbObjectIdArray ids;
    ids.append(addLine(0, 0, 10, 0));
    MoveEntities(ids, OdGeVector3d(3, 4, 0));
    EXPECT_TRUE(startOf(ids[0]).isEqualTo(OdGePoint3d(3, 4, 0)));
}

TEST_F(DrawingSupport, CopiesAreAppendedAndKeepTheirSourcesXData) {
    OdDbObjectIdArray sources;
    sources.append(addLine(0, 0, 10, 0));
    sources.append(addLine(0, 5, 10, 5));
    KpXData::SetEntXData(sources[0], "照明系统", "2024:7:3:8:5:9");
    KpXData::SetEntXData(sources[1], "编号", "AL1");
    OdDbObjectIdArray copies;
    // Three null ids already in the target show that copies go behind existing elements: 3 + 2 =
    // 5, with the copies at 3 and 4 in source order.
    for (int i = 0; i < 3; ++i) copies.append(OdDbObjectId());
    CopyEntities(copies, sources);
    ASSERT_EQ(copies.length(), 5u);
    EXPECT_NE(copies[3], sources[0]);
    EXPECT_EQ(xdataOf(copies[3], "照明系统"), "2024:7:3:8:5:9");
    EXPECT_EQ(xdataOf(copies[4], "编号"), "AL1");
    EXPECT_TRUE(startOf(copies[4]).isEqualTo(OdGePoint3d(0, 5, 0)));
}

TEST_F(DrawingSupport, RemoveIdsTakesTheFirstEqualElementPerRemoval) {
    OdDbObjectId a = addLine(0, 0, 1, 0), b = addLine(0, 1, 1, 1);
    OdDbObjectIdArray ids{a, b, a};
    RemoveIds(ids, OdDbObjectIdArray{a});
    EXPECT_EQ(ids, (OdDbObjectIdArray{b, a}));
    // One "a" is left in {b, a}. The first removal takes it and the other two find nothing, which
    // is no error.
    RemoveIds(ids, OdDbObjectIdArray{a, a, a});
    EXPECT_EQ(ids, (OdDbObjectIdArray{b}));
}

TEST_F(DrawingSupport, TheCrossingPolygonLeavesOutWhatItIsTold) {
    // Against the square from 0 to 10, "crossing" leaves through the side x = 10, and "kept" lies
    // wholly inside, so only the leave-out list can exclude it.
    OdDbObjectId inside = addLine(1, 1, 2, 2), crossing = addLine(5, 1, 15, 1), outside = addLine(20, 20, 30, 30),
                 kept = addLine(3, 3, 4, 4);
    OdArray<OdGePoint3d> square{OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                OdGePoint3d(0, 10, 0)};
    OdDbObjectIdArray leaveOut{kept};
    OdDbObjectIdArray ids{outside};  // emptied first
    EXPECT_EQ(SelectCrossingPolygon(ids, square, leaveOut), 2);
    EXPECT_TRUE(ids.contains(inside));
    EXPECT_TRUE(ids.contains(crossing));
    EXPECT_FALSE(ids.contains(kept));
    EXPECT_FALSE(ids.contains(outside));

    // This triangle is far from all four lines. The ids still hold the previous two hits, so an
    // empty selection must clear them as well.
    OdArray<OdGePoint3d> empty{OdGePoint3d(100, 100, 0), OdGePoint3d(110, 100, 0), OdGePoint3d(110, 110, 0)};
    EXPECT_EQ(SelectCrossingPolygon(ids, empty, leaveOut), 0);
    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(DrawingSupport, TextStylesOfShapeFilesAndUnknownNamesAreNotFound) {
    {
        // The inner block releases the table, opened here for writing, before the lookups below
        // need it.
        OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
        OdDbTextStyleTableRecordPtr shapes = OdDbTextStyleTableRecord::createObject();
        shapes->setName(OdString(L"SHAPES"));
        shapes->setIsShapeFile(true);
        styles->add(shapes.get());
        OdDbTextStyleTableRecordPtr hz = OdDbTextStyleTableRecord::createObject();
        hz->setName(OdString(L"HZ"));
        styles->add(hz.get());
    }
    EXPECT_TRUE(GetTextStyleId(OdString(L"SHAPES"), db).isNull());
    EXPECT_TRUE(GetTextStyleId(OdString(L"NOSUCH"), db).isNull());
    EXPECT_FALSE(GetTextStyleId(OdString(L"HZ"), db).isNull());
    // The lookup without a database argument must reach the same drawing as the one given `db`.
    EXPECT_EQ(GetTextStyleIdByName("HZ"), GetTextStyleId(OdString(L"HZ"), db));
    EXPECT_EQ(SetTextStyleBigFont("NOSUCH", "hzdx.shx"), 0);
    EXPECT_EQ(SetTextStyleBigFont("SHAPES", "hzdx.shx"), 0);
    EXPECT_EQ(SetTextStyleBigFont("HZ", "hzdx.shx"), 1);
    EXPECT_FALSE(GetCurrentTextStyleId().isNull());  // the drawing's TEXTSTYLE, Standard
}

TEST_F(DrawingSupport, AnObjectOutsideADatabaseHasNoEntityName) {
    OdDbLinePtr loose = OdDbLine::createObject();
    // Starting from non-zero values proves that the failing call clears both halves of the name.
    sds_name name = {7, 7};
    EXPECT_EQ(GetObjectSdsName(loose.get(), name), RTERROR);
    EXPECT_EQ(name[0], 0);
    EXPECT_EQ(name[1], 0);
    OdDbObjectId id = addLine(0, 0, 1, 1);
    OdDbObjectPtr line = id.openObject();
    EXPECT_EQ(GetObjectSdsName(line.get(), name), RTNORM);
    EXPECT_TRUE(name[0] != 0 || name[1] != 0);
}

TEST_F(DrawingSupport, EraseBlockEntitiesEmptiesABlockOfAnyDrawing) {
    // Passing true creates the default contents. The smart pointer must outlive the loop, which
    // uses only a raw pointer to this database.
    OdDbDatabasePtr library = odDbDefaultAppServices()->createDatabase(true);
    for (OdDbDatabase* target : {db, library.get()}) {
        OdDbBlockTablePtr blocks = target->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(OdString(L"方案1"));
        // The block joins the table before it receives entities, so the lines appended below
        // become residents of the target database.
        blocks->add(block.get());
        for (int i = 0; i < 3; ++i) {
            OdDbLinePtr line = OdDbLine::createObject();
            line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
            block->appendOdDbEntity(line.get());
        }
        EraseBlockEntities(block.get());
        // A new iterator passes over erased entities by default, so being done at once means that
        // none of the three lines is left.
        OdDbObjectIteratorPtr it = block->newIterator();
        EXPECT_TRUE(it->done()) << (target == db ? "current drawing" : "library");
    }
    // A null block must simply be tolerated; returning from the call is the whole check.
    EraseBlockEntities(nullptr);
}

}  // namespace
