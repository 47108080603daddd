// The shared pieces of the diagram's drawing routines; see diagram_entities.h.
#include "diagram_entities.h"

#include "KpEnt.h"
#include "KpLayerSetup.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/design/LsDiagramContext.h"
#include "odre.h"
#include "sds.h"

const char kLsWireLayer[] = "电气-照明系统-导线";
const char kLsBusLayer[] = "电气-照明系统-母线";
const char kLsGroundLayer[] = "电气-照明系统-接地线";
const char kLsLabelLayer[] = "电气-照明系统-标注文字";
const char kLsTableLineLayer[] = "电气-照明系统-表格线";
const char kLsTableTextLayer[] = "电气-照明系统-表格文字";

int LsDiagramLayers::Record(KpStLayerParam& record, const char* meaning) const {
    // A null or empty meaning counts as no record, so a block name that maps to no layer ends
    // here.
    if (!meaning || !*meaning) return 0;
    return standard.GetLayerParam(record, CString(meaning), CString(""), CString(""));
}

OdDbObjectId LsDiagramLayers::Layer(OdDbDatabase* db, const char* meaning) const {
    OdDbObjectId layer;
    KpStLayerParam record;
    // Without a record the id stays null; DrawWireSegment and CreateTableText test it and return
    // kLsNoStandardLayer.
    if (Record(record, meaning)) KpLayerSetup::GetRecordLayerId(layer, record, language, db, 0);
    return layer;
}

int LsDiagramLayers::BlockLayer(OdDbObjectId& layer, const CString& blockName, OdDbDatabase* db) const {
    // Cleared first, so a result of 0 never leaves the caller's old id behind.
    // LsDrawnComponent::Draw reads 1 with an invalid id as a failure, but any other result leaves
    // the symbol's layer as it was.
    layer = OdDbObjectId();
    KpStLayerParam record;
    if (!Record(record, blockMap.MatchBlockLayer(blockName, 0))) return 0;
    return KpLayerSetup::GetRecordLayerId(layer, record, language, db, 0);
}

OdDbBlockTableRecordPtr LsSettleOwner(OdDbBlockTableRecord* owner, OdDbDatabase* db) {
    if (owner) return OdDbBlockTableRecordPtr(owner);
    if (!db) return OdDbBlockTableRecordPtr();
    return OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite).get());
}

OdDbObjectId LsCommitEntity(OdDbBlockTableRecord* owner, OdDbEntity* entity, bool show) {
    if (!owner || !entity) return OdDbObjectId();
    OdDbObjectId id = owner->appendOdDbEntity(entity);
    odreCloseIt(0, owner->database(), owner, entity);
    if (show) {
        // A failed name lookup only skips the display; the entity is already appended and its id
        // is still returned.
        sds_name name;
        if (GetObjectSdsName(entity, name) == RTNORM) {
            sds_entupd(name);
            sds_redraw(name, 1);
        }
    }
    return id;
}

void LsEraseEntity(const OdDbObjectId& id) {
    if (id.isValid() && !id.isErased()) KpEnt::DeleteEnt(id);
}

int LsDrawnEntities::Abandon(int code) {
    // Works on the shared list, newest first, so it also takes back what nested Draw calls
    // appended. With 5 ids at construction and 8 now, three are erased and the first 5 stay.
    while (ids_.length() > start_) {
        LsEraseEntity(ids_.last());
        ids_.removeLast();
    }
    return code;
}
