// The commands' small tools; see PointCommandTools.h.
#include "luxplan/common/PointCommandTools.h"

#include <cmath>
#include <cstdlib>

#include <afxwin.h>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "KpGlb.h"
#include "odre.h"
#include "sds.h"

// Small helpers for the drawing commands: rounding, column letters, and access to the current
// document, its view and its entities.
int RoundDown(double& value, int decimals) {
    const double factor = std::pow(10.0, decimals);
    // floor goes towards minus infinity: with one decimal 2.37 becomes 2.3, and -2.37 becomes
    // -2.4.
    value = (int)std::floor(value * factor) / factor;
    return 1;
}

CString ExcelColumnName(int column) {
    CString name;
    if (column <= 26) {
        name.Format("%c", column + 64);
        return name;
    }
    // Columns count from 1. A multiple of 26 ends in Z and still belongs to the previous first
    // letter, hence column - 1 below: 27 gives AA, 52 AZ, 53 BA. Two letters reach to 702, ZZ.
    const int second = column % 26 == 0 ? 'Z' : column % 26 + 64;
    name.Format("%c%c", (column - 1) / 26 + 64, second);
    return name;
}

int HasCurrentDocument() {
    OdApDocManager* documents = odreGetDocManager();
    return documents && documents->curDocument() ? 1 : 0;
}

CString DrawingFolder() {
    sds_resbuf value;
    value.rbnext = nullptr;
    value.restype = RTNONE;
    if (sds_getvar("DWGPREFIX", &value) != RTNORM || value.restype != RTSTR || !value.resval.rstring) return CString();
    CString folder = value.resval.rstring;
    // sds_getvar allocates the string and the caller must free it, so it is copied first.
    std::free(value.resval.rstring);
    return folder;
}

void ZoomWindow(OdGePoint3d corner1, OdGePoint3d corner2) {
    CString command;
    // The trailing space acts as Enter and completes the second corner.
    command.Format("_.zoom W %f,%f %f,%f ", corner1.x, corner1.y, corner2.x, corner2.y);
    KpGlb::StartSubCommand(command);
}


void DeleteEntityById(OdDbObjectId id) {
    // sds_entdel toggles: called on an erased entity it would bring it back, so erased ones are
    // turned away here.
    if (!id.isValid() || id.isErased() || id.isNull()) return;
    sds_name name;
    if (odreGetSdsName(name, id) == RTNORM) sds_entdel(name);
}

OdDbObjectId AppendToBlock(OdDbObjectId& id, OdDbEntity* entity, const char* blockName, OdDbDatabase* database) {
    // Cleared first, so each early return yields a null ID and not the caller's old one.
    id.setNull();
    if (!entity || !database) return id;
    OdDbBlockTablePtr table = database->getBlockTableId().openObject(OdDb::kForRead);
    if (table.isNull()) return id;
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::cast(table->getAt(KpGlb::TransToOdStr(blockName), OdDb::kForWrite).get());
    if (block.isNull()) return id;
    id = block->appendOdDbEntity(entity);
    odreCloseIt(0, database, block.get(), entity);
    return id;
}
