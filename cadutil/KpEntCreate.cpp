// KpEnt's creation and erasure: entities appended to the model space of
// the current drawing and handed to the host, entities erased through the
// host (or, in a drawing the caller opened itself, through odreCloseIt),
// and transformed copies that keep their XData.
#include "KpEnt.h"

#include "DbBlockTableRecord.h"
#include "odre.h"
#include "sds.h"

OdResult KpEnt::AddEntToModalSpace(OdDbObjectId& id, OdDbEntity* entity) {
    if (!entity) return eNullObjectPointer;
    id.setNull();
    OdDbDatabase* database = odreGetDatabase();
    if (!database) return eNullDatabase;

    int taken = 0;
    OdDbObjectId newId;
    {
        OdDbBlockTableRecordPtr modelSpace = database->getModelSpaceId().openObject(OdDb::kForWrite);
        if (modelSpace.isNull()) return eNullObjectPointer;
        newId = modelSpace->appendOdDbEntity(entity);
        taken = odreCloseIt(0, database, modelSpace.get(), entity);
        if (!taken) {
            // An entity the host refused must not stay in the drawing
            // behind a null id, where no caller could reach it again.
            entity->upgradeOpen();
            entity->erase(true);
        }
    }
    sds_name name;
    if (odreGetSdsName(name, newId) == RTNORM) sds_redraw(name, 1);
    if (!taken) return eNullObjectPointer;
    id = newId;
    return eOk;
}

OdResult KpEnt::DeleteEnt(OdDbObjectId id) {
    if (!id.isValid()) return eInvalidInput;
    OdDbDatabase* current = odreGetDatabase();
    if (current && id.database() == current) {
        // The host's erase undoes an erase, so an entity erased already is
        // left alone rather than brought back.
        if (id.isErased()) return eOk;
        sds_name name;
        if (odreGetSdsName(name, id) != RTNORM) return eNullObjectPointer;
        return sds_entdel(name) == RTNORM ? eOk : eNullObjectPointer;
    }

    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    if (object.isNull()) return eNullObjectPointer;
    object->upgradeOpen();
    if (!object->isWriteEnabled()) return eCannotOpenForWrite;
    OdDbObjectPtr owner = object->ownerId().openObject(OdDb::kForRead);
    return odreCloseIt(2, object->database(), owner.get(), object.get()) ? eOk : eCannotOpenForWrite;
}

OdResult KpEnt::DeleteEnt(OdDbObjectIdArray& ids) {
    if (ids.isEmpty()) return eNotFound;
    for (const OdDbObjectId& id : ids) {
        OdResult r = DeleteEnt(id);
        if (r != eOk) return r;
    }
    return eOk;
}

OdResult KpEnt::GetTransformedCopy(OdDbEntity*& copy, OdDbEntity* source, OdGeMatrix3d& matrix) {
    if (!source) return eInvalidInput;
    copy = nullptr;
    OdDbEntityPtr transformed;
    OdResult r = source->getTransformedCopy(matrix, transformed);
    if (r != eOk) return r;
    OdResBufPtr xdata = source->xData(OdString::kEmpty);
    if (!xdata.isNull()) transformed->setXData(xdata.get());
    copy = transformed.detach();
    return eOk;
}
