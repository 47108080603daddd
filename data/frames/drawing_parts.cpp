// The library writers' drawing pieces; see drawing_parts.h.
#include "drawing_parts.h"

#include "DbBlockTable.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"

namespace frames {

OdDbObjectId textStyle(OdDbDatabase* db, const char* name, const char* font, const char* bigFont, double xScale) {
    OdDbTextStyleTablePtr styles = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = styles->getAt(OdString(name));
    if (!id.isNull()) return id;
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OdString(name));
    style->setFileName(OdString(font));
    style->setBigFontFileName(OdString(bigFont));
    style->setXScale(xScale);
    return styles->add(style);
}

OdDbBlockTableRecordPtr newBlock(OdDbDatabase* db, const char* name, const char* comments) {
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OdString(name));
    block->setComments(OdString(comments));
    blocks->add(block);
    return block;
}

OdDbPolylinePtr rectangle(OdDbBlockTableRecord* owner, double x0, double y0, double x1, double y1) {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    p->addVertexAt(0, OdGePoint2d(x0, y0));
    p->addVertexAt(1, OdGePoint2d(x1, y0));
    p->addVertexAt(2, OdGePoint2d(x1, y1));
    p->addVertexAt(3, OdGePoint2d(x0, y1));
    p->setClosed(true);
    owner->appendOdDbEntity(p);
    return p;
}

OdDbLinePtr line(OdDbBlockTableRecord* owner, double x0, double y0, double x1, double y1) {
    OdDbLinePtr l = new OdDbLine(OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y1, 0));
    owner->appendOdDbEntity(l);
    return l;
}

}  // namespace frames
