// Building the fixture drawing.
#include "drawing_fixture.h"

#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "ResBuf.h"
#include "vaelmor/paths.h"

namespace {

// The space is opened for write anew on each call and let go when the pointer leaves scope, so
// calls can follow one another. The caller keeps the id, not an open entity.
OdDbObjectId append(OdDbDatabase* db, OdDbEntity* entity) {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return space->appendOdDbEntity(entity);
}

// Does not look for an existing layer of the name, so it expects a drawing that lacks it. The name
// is set before add, since the table files records by name.
OdDbObjectId addLayer(OdDbDatabase* db, const char* name, OdUInt16 color) {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(name));
    layer->setColorIndex(color);
    return layers->add(layer);
}

}  // namespace

PlanFixture buildPlan(OdDbDatabase* db) {
    OdDbObjectId lighting = addLayer(db, "电气-照明", 2);
    OdDbObjectId texts = addLayer(db, "电气-文字", 7);
    // XData is filed under a registered application name, so this comes before the label's 1001
    // group uses it.
    db->newRegApp(OdString("照明系统"));
    {
        // The inner scope closes the table and the record before the table is opened again below
        // to look LAMP up.
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
        OdDbBlockTableRecordPtr lamp = OdDbBlockTableRecord::createObject();
        lamp->setName(OdString("LAMP"));
        blocks->add(lamp);
        lamp->appendOdDbEntity(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0));
        lamp->appendOdDbEntity(new OdDbLine(OdGePoint3d(-0.7, -0.7, 0), OdGePoint3d(0.7, 0.7, 0)));
        lamp->appendOdDbEntity(new OdDbLine(OdGePoint3d(-0.7, 0.7, 0), OdGePoint3d(0.7, -0.7, 0)));
    }
    PlanFixture f;
    f.line = append(db, new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
    f.circle = append(db, new OdDbCircle(OdGePoint3d(5, 5, 0), OdGeVector3d::kZAxis, 2.0));
    OdDbLinePtr wire = new OdDbLine(OdGePoint3d(20, 0, 0), OdGePoint3d(30, 10, 0));
    wire->setLayer(lighting);
    // The entity's own colour, 1, differs from its layer's, 2, so the two can be told apart.
    wire->setColorIndex(1);
    f.wire = append(db, wire);
    OdDbTextPtr label = OdDbText::createObject();
    label->setPosition(OdGePoint3d(40, 0, 0));
    label->setHeight(2.5);
    label->setTextString(OdString("照明箱"));
    label->setLayer(texts);
    // The 1001 group with the application name has to lead; the 1000 string after it belongs to
    // that application.
    OdResBufPtr x = OdResBuf::newRb(1001, OdString("照明系统"));
    x->setNext(OdResBuf::newRb(1000, OdString("配电箱")));
    label->setXData(x);
    f.label = append(db, label);
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
    // The block's circle has radius 1 about its origin, so here it runs from (49,4) to (51,6), and
    // a pick at (50,6) lies on it.
    f.lamp = append(db, new OdDbBlockReference(OdGePoint3d(50, 5, 0), blocks->getAt(OdString("LAMP"))));
    OdDbPolylinePtr room = OdDbPolyline::createObject();
    room->addVertexAt(0, OdGePoint2d(0, 20));
    room->addVertexAt(1, OdGePoint2d(30, 20));
    room->addVertexAt(2, OdGePoint2d(30, 40));
    room->addVertexAt(3, OdGePoint2d(0, 40));
    // The flag supplies the side from (0,40) back to (0,20); no fifth vertex is added.
    room->setClosed(true);
    f.room = append(db, room);
    return f;
}

OdString windowsPathOf(const std::string& linuxPath) { return OdString(vaelmor::toWindowsPath(linuxPath).c_str()); }
