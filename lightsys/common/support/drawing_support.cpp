// The drawing support routines; see drawing_support.h.
#include "lightsys/common/drawing_support.h"

#include <cstdlib>

#include "DbBlockTableRecord.h"
#include "DbEntity.h"
#include "DbLayerTable.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "GeMatrix3d.h"
#include "KpEnt.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "OdError.h"
#include "ResBuf.h"
#include "odre.h"

int GetObjectSdsName(OdDbObject* object, sds_name name) {
    name[0] = 0;
    name[1] = 0;
    if (!object) return RTERROR;
    OdDbObjectId id = object->objectId();
    if (id.isNull()) return RTERROR;
    OdDbObjectPtr opened = id.openObject(OdDb::kForRead);
    if (opened.isNull() || opened->isErased()) return RTERROR;
    odreGetSdsName(name, id);
    return RTNORM;
}

OdDbObjectId GetTextStyleId(const OdString& name, OdDbDatabase* db) {
    if (!db) return OdDbObjectId();
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
    if (table.isNull()) return OdDbObjectId();
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(table->getAt(name, OdDb::kForRead).get());
    if (style.isNull() || style->isShapeFile()) return OdDbObjectId();
    return style->objectId();
}

OdDbObjectId GetTextStyleIdByName(const char* name) {
    return GetTextStyleId(KpGlb::TransToOdStr(CString(name ? name : "")), odreGetDatabase());
}

OdDbObjectId GetCurrentTextStyleId() {
    sds_resbuf value;
    value.rbnext = nullptr;
    if (sds_getvar("TEXTSTYLE", &value) != RTNORM) return OdDbObjectId();
    OdDbObjectId id;
    if (value.restype == RTSTR && value.resval.rstring) {
        id = GetTextStyleIdByName(value.resval.rstring);
        free(value.resval.rstring);
    }
    return id;
}

int SetTextStyleBigFont(CString styleName, const char* bigFontFile) {
    return SetTextStyleBigFont(styleName, bigFontFile, odreGetDatabase());
}

int SetTextStyleBigFont(CString styleName, const char* bigFontFile, OdDbDatabase* db) {
    OdDbObjectId id = GetTextStyleId(KpGlb::TransToOdStr(styleName), db);
    if (!id.isValid() || id.isErased()) return 0;
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (style.isNull()) return 0;
    style->setBigFontFileName(KpGlb::TransToOdStr(CString(bigFontFile ? bigFontFile : "")));
    return 1;
}

OdDbObjectId AddModelSpaceLine(OdGePoint3d start, OdGePoint3d end, OdDbDatabase* db) {
    if (!db) return OdDbObjectId();
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    OdDbBlockTableRecordPtr modelSpace =
        OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
    if (modelSpace.isNull()) return OdDbObjectId();
    OdDbObjectId id = modelSpace->appendOdDbEntity(line.get());
    odreCloseIt(0, db, modelSpace.get(), line.get());
    sds_name name;
    if (GetObjectSdsName(line.get(), name) == RTNORM) {
        sds_entupd(name);
        sds_redraw(name, 1);
    }
    return id;
}

void EraseBlockEntities(OdDbBlockTableRecord* record) {
    if (!record || !record->isWriteEnabled()) return;
    OdDbDatabase* db = record->database();
    bool shown = db && db == odreGetDatabase();
    // The ids first: erasing while walking would move the walk.
    OdDbObjectIdArray ids;
    for (OdDbObjectIteratorPtr it = record->newIterator(true, true); !it->done(); it->step())
        ids.append(it->objectId());
    for (const OdDbObjectId& id : ids) {
        if (id.isNull() || !id.isValid()) continue;
        if (shown) {
            sds_name name;
            if (odreGetSdsName(name, id) == RTNORM) sds_entdel(name);
            continue;
        }
        OdDbObjectPtr entity = id.openObject(OdDb::kForWrite);
        if (!entity.isNull()) odreCloseIt(2, db, record, entity.get());
    }
}

namespace {

void translate(const OdDbObjectIdArray& ids, const OdGeVector3d& offset) {
    OdGeMatrix3d move = OdGeMatrix3d::translation(offset);
    for (const OdDbObjectId& id : ids) {
        OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
        if (!entity.isNull()) entity->transformBy(move);
    }
}

}  // namespace

void ShiftEntities(OdDbObjectIdArray ids, double distance, int axis) {
    translate(ids, axis == 1 ? OdGeVector3d(distance, 0, 0) : OdGeVector3d(0, distance, 0));
}

void MoveEntities(OdDbObjectIdArray ids, OdGeVector3d offset) { translate(ids, offset); }

void CopyEntities(OdDbObjectIdArray& copies, OdDbObjectIdArray ids) {
    for (const OdDbObjectId& id : ids) {
        OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
        if (source.isNull()) continue;
        OdDbEntityPtr copy = OdDbEntity::cast(source->clone().get());
        if (copy.isNull()) continue;
        OdDbObjectId copyId;
        if (KpEnt::AddEntToModalSpace(copyId, copy.get()) != eOk) continue;
        OdResBufPtr xdata = source->xData(OdString::kEmpty);
        if (!xdata.isNull()) copy->setXData(xdata.get());
        copies.append(copyId);
    }
}

void RemoveIds(OdDbObjectIdArray& ids, OdDbObjectIdArray remove) {
    for (const OdDbObjectId& id : remove) ids.remove(id);
}

int SelectCrossingPolygon(OdDbObjectIdArray& ids, OdArray<OdGePoint3d>& polygon, OdDbObjectIdArray& leaveOut) {
    ids.clear();
    sds_resbuf* chain = nullptr;
    sds_resbuf* tail = nullptr;
    for (const OdGePoint3d& point : polygon) {
        OdGePoint3d user = KpGeo::Wcs2Ucs(point, false);
        sds_resbuf* buffer = sds_newrb(RT3DPOINT);
        buffer->resval.rpoint[0] = user.x;
        buffer->resval.rpoint[1] = user.y;
        buffer->resval.rpoint[2] = user.z;
        if (tail) tail->rbnext = buffer;
        else chain = buffer;
        tail = buffer;
    }
    sds_name set;
    int selected = sds_ssget("CP", chain, nullptr, nullptr, set);
    if (chain) sds_relrb(chain);
    if (selected != RTNORM) return 0;
    long length = 0;
    sds_sslength(set, &length);
    for (long i = 0; i < length; ++i) {
        sds_name entity;
        if (sds_ssname(set, i, entity) != RTNORM) continue;
        OdDbObjectId id;
        odreGetObjectId(id, entity);
        if (!id.isNull() && !leaveOut.contains(id)) ids.append(id);
    }
    sds_ssfree(set);
    return (int)ids.length();
}

int UnlockAllLayers(OdDbObjectIdArray& layers, CArray<int, int>& wasLocked, OdDbDatabase* db) {
    layers.clear();
    wasLocked.RemoveAll();
    if (!db) return 0;
    OdDbLayerTablePtr table = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
    if (table.isNull()) return 0;
    OdDbSymbolTableIteratorPtr it = table->newIterator(true, true);
    if (it.isNull()) return 0;
    for (; !it->done(); it->step()) {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(it->getRecord(OdDb::kForRead).get());
        if (layer.isNull()) continue;
        layers.append(layer->objectId());
        if (layer->isLocked()) {
            wasLocked.Add(1);
            layer->upgradeOpen();
            layer->setIsLocked(false);
            layer->downgradeOpen();
        } else {
            wasLocked.Add(0);
        }
    }
    return 1;
}

int RestoreLayerLocks(OdDbObjectIdArray& layers, CArray<int, int>& wasLocked) {
    if (layers.isEmpty() || (INT_PTR)layers.length() != wasLocked.GetSize()) return 0;
    for (unsigned int i = 0; i < layers.length(); ++i) {
        // A layer erased or gone since it was recorded is passed over, so
        // that the others still get their locks back.
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layers[i].openObject(OdDb::kForWrite).get());
        if (!layer.isNull()) layer->setIsLocked(wasLocked[(INT_PTR)i] == 1);
    }
    return 1;
}
