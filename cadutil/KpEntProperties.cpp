// KpEnt's common properties of entities - colour index, layer, linetype,
// linetype scale and line weight, read and set on one entity, one id or a
// set - and the display operations of the drags: highlighting and
// visibility. Bad arguments are refused before anything is changed, so a
// refused call never leaves an entity half set.
#include "KpEnt.h"

#include <algorithm>

#include "KpEntOpen.h"
#include "odre.h"
#include "sds.h"

namespace {

// The bound itself is accepted: 0.00001 passes, while 0.000009, zero and every negative scale are
// refused.
const double kMinLinetypeScale = 0.00001;

// The checks every form makes before it opens anything.
OdResult checkProperties(OdDbObjectId* layerId, OdDbObjectId* linetypeId, double* linetypeScale) {
    // A null pointer means the property is not being set, so its check is skipped.
    if (linetypeScale && *linetypeScale < kMinLinetypeScale) return eInvalidInput;
    // The id's object is opened to read its run-time class name, which must name exactly the layer
    // record class. A name of "AcDbLayerTableRecord" differs as text but finds the same class
    // record, so it passes. An id that opens nothing yields an empty name and is refused.
    if (layerId && !kpent::isClassNamed(KpEnt::GetEntTypeName(*layerId), "OdDbLayerTableRecord"))
        return eInvalidSymbolTableName;
    if (linetypeId && !kpent::isClassNamed(KpEnt::GetEntTypeName(*linetypeId), "OdDbLinetypeTableRecord"))
        return eInvalidInput;
    return eOk;
}

}  // namespace

// Works on an entity the caller already holds open for write, and hands back the library's own
// result.
OdResult KpEnt::TransformEnt(OdDbEntity* entity, OdGeMatrix3d& matrix) {
    if (!entity) return eInvalidInput;
    return entity->transformBy(matrix);
}

// Each output is optional: a null pointer skips that property. With a null entity no output is
// touched.
OdResult KpEnt::GetEntProperty(OdDbEntity* entity, unsigned short* colorIndex, OdDbObjectId* layerId,
                               OdDbObjectId* linetypeId, double* linetypeScale, OdDb::LineWeight* lineWeight) {
    if (!entity) return eInvalidInput;
    if (colorIndex) *colorIndex = entity->colorIndex();
    if (layerId) *layerId = entity->layerId();
    if (linetypeId) *linetypeId = entity->linetypeId();
    if (linetypeScale) *linetypeScale = entity->linetypeScale();
    if (lineWeight) *lineWeight = entity->lineWeight();
    return eOk;
}

// A null pointer leaves that property as it is. The arguments are checked first, then the setters
// run in the order colour, layer, linetype, scale, weight, and the first one to fail ends the call
// with its result.
OdResult KpEnt::SetEntProperty(OdDbEntity* entity, unsigned short* colorIndex, OdDbObjectId* layerId,
                               OdDbObjectId* linetypeId, double* linetypeScale, OdDb::LineWeight* lineWeight) {
    if (!entity) return eInvalidInput;
    OdResult r = checkProperties(layerId, linetypeId, linetypeScale);
    if (r != eOk) return r;
    // 256 is "by layer", the highest index an entity can carry.
    if (colorIndex && (r = entity->setColorIndex(std::min<unsigned short>(*colorIndex, 256), true)) != eOk) return r;
    if (layerId && !layerId->isNull() && layerId->isValid() && (r = entity->setLayer(*layerId, true)) != eOk) return r;
    if (linetypeId && (r = entity->setLinetype(*linetypeId, true)) != eOk) return r;
    if (linetypeScale && (r = entity->setLinetypeScale(*linetypeScale, true)) != eOk) return r;
    if (lineWeight && (r = entity->setLineWeight(*lineWeight, true)) != eOk) return r;
    return eOk;
}

// Opens the entity for write and hands it to the pointer form, which needs it open. An id of an
// object that is not an entity raises OdError_NotThatKindOfClass instead of returning a code.
OdResult KpEnt::SetEntProperty(OdDbObjectId id, unsigned short* colorIndex, OdDbObjectId* layerId,
                               OdDbObjectId* linetypeId, double* linetypeScale, OdDb::LineWeight* lineWeight) {
    if (!id.isValid() || (linetypeScale && *linetypeScale < kMinLinetypeScale)) return eInvalidInput;
    // Checked before the entity is opened, although the pointer form checks again, so a bad layer
    // or linetype is refused without a write open.
    OdResult r = checkProperties(layerId, linetypeId, linetypeScale);
    if (r != eOk) return r;
    OdDbEntityPtr entity = kpent::openEntity(id, OdDb::kForWrite);
    if (entity.isNull()) return eInvalidInput;
    return SetEntProperty(entity.get(), colorIndex, layerId, linetypeId, linetypeScale, lineWeight);
}

OdResult KpEnt::SetEntProperty(OdDbObjectIdArray& ids, unsigned short* colorIndex, OdDbObjectId* layerId,
                               OdDbObjectId* linetypeId, double* linetypeScale, OdDb::LineWeight* lineWeight) {
    if (ids.isEmpty()) return eNotFound;
    // One check ahead of the loop refuses bad properties before the first entity is opened.
    OdResult r = checkProperties(layerId, linetypeId, linetypeScale);
    if (r != eOk) return r;
    for (const OdDbObjectId& id : ids) {
        // Ids are judged one by one as the loop reaches them. If the third of five is invalid, the
        // first two keep their new properties and the last two are not visited.
        if (!id.isValid()) return eInvalidInput;
        OdDbEntityPtr entity = kpent::openEntity(id, OdDb::kForWrite);
        if (entity.isNull()) return eInvalidInput;
        r = SetEntProperty(entity.get(), colorIndex, layerId, linetypeId, linetypeScale, lineWeight);
        if (r != eOk) return r;
    }
    return eOk;
}

OdResult KpEnt::Highlight(OdDbObjectId id, int on) {
    if (id.isNull() || !id.isValid()) return eInvalidInput;
    // Read access is enough, since highlighting alters the display and not the entity's data.
    OdDbEntityPtr entity = kpent::openEntity(id, OdDb::kForRead);
    if (entity.isNull()) return eInvalidInput;
    entity->highlight(on != 0, nullptr, false);
    return eOk;
}

OdResult KpEnt::Highlight(OdDbObjectIdArray& ids, int on) {
    if (ids.isEmpty()) return eNotFound;
    for (const OdDbObjectId& id : ids) {
        // The first failure ends the loop; entities before it stay switched.
        OdResult r = Highlight(id, on);
        if (r != eOk) return r;
    }
    return eOk;
}

// Writes the visibility into the entity, then, for an entity of the current drawing, has the host
// redraw it.
OdResult KpEnt::Visible(OdDbObjectId id, int on) {
    if (id.isNull() || !id.isValid()) return eInvalidInput;
    OdDbDatabase* current = odreGetDatabase();
    {
        // The inner block limits the life of the smart pointers, so the entity is released before
        // the host calls below.
        OdDbEntityPtr entity = kpent::openEntity(id, OdDb::kForWrite);
        if (entity.isNull()) return eInvalidInput;
        entity->setVisibility(on ? OdDb::kVisible : OdDb::kInvisible, true);
        // Setting the colour it has marks the graphics as changed.
        entity->setColorIndex(entity->colorIndex(), true);
        // The visibility is already set here; an entity of another database needs no redraw from
        // the host, so the call ends as a success.
        if (!current || entity->database() != current) return eOk;
        OdDbObjectPtr owner = entity->ownerId().openObject(OdDb::kForRead);
        odreCloseIt(1, current, owner.get(), entity.get());
    }
    // The host redraws what it holds closed.
    sds_name name;
    // When the host has no name for the id, the redraw is skipped and the result is still eOk.
    if (odreGetSdsName(name, id) == RTNORM) {
        sds_entupd(name);
        sds_redraw(name, 1);
    }
    return eOk;
}

OdResult KpEnt::Visible(OdDbObjectIdArray& ids, int on) {
    if (ids.isEmpty()) return eNotFound;
    for (const OdDbObjectId& id : ids) {
        // Each entity is opened, released and redrawn on its own before the next one is touched.
        OdResult r = Visible(id, on);
        if (r != eOk) return r;
    }
    return eOk;
}
