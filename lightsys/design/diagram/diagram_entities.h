// What every drawing routine of the system diagram shares: the result code
// of a layer that cannot be had, the layer meanings of the layer standard
// (taken from the drawing's context, LsDiagramContext.h), the owner a
// routine draws into, the commit of a new entity (appended,
// handed to the host, shown at once), and the record of what a routine has
// made, so that a routine that fails takes back everything it drew.
#pragma once

#include <afx.h>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbEntity.h"
#include "DbObjectId.h"

// A diagram text or line cannot be put on its standard layer, or the
// style's label layer (标注所在层) is empty.
const int kLsNoStandardLayer = 95;

// The layer meanings of the diagram's entities in the layer standard.
extern const char kLsWireLayer[];         // 电气-照明系统-导线
extern const char kLsBusLayer[];          // 电气-照明系统-母线
extern const char kLsGroundLayer[];       // 电气-照明系统-接地线
extern const char kLsLabelLayer[];        // 电气-照明系统-标注文字
extern const char kLsTableLineLayer[];    // 电气-照明系统-表格线
extern const char kLsTableTextLayer[];    // 电气-照明系统-表格文字

// The owner a routine draws into: the one given, else the model space of
// the database opened for write for as long as the pointer lives.
OdDbBlockTableRecordPtr LsSettleOwner(OdDbBlockTableRecord* owner, OdDbDatabase* db);

// Appends the entity to the owner and hands it to the host; with show set
// the host then updates and redraws it, so that the diagram appears piece
// by piece. The new id.
OdDbObjectId LsCommitEntity(OdDbBlockTableRecord* owner, OdDbEntity* entity, bool show);

// Erases an entity of the diagram through the host (or, in a drawing the
// host does not show, through odreCloseIt).
void LsEraseEntity(const OdDbObjectId& id);

// The entities one routine draws, appended to the caller's id list as they
// are made. A routine that fails calls Abandon: what it appended is erased
// and taken off the list again, so that nothing it made stays in the
// drawing untagged or out of the caller's reach.
class LsDrawnEntities {
public:
    explicit LsDrawnEntities(OdDbObjectIdArray& ids) : ids_(ids), start_(ids.length()) {}
    LsDrawnEntities(const LsDrawnEntities&) = delete;
    LsDrawnEntities& operator=(const LsDrawnEntities&) = delete;

    // Null ids are not kept.
    void Add(const OdDbObjectId& id) {
        if (!id.isNull()) ids_.append(id);
    }
    // Erases what was added since the start and returns the code.
    int Abandon(int code);

private:
    OdDbObjectIdArray& ids_;
    unsigned int start_;
};
