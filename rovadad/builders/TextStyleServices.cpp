// The annotations' text styles and the drawing of a text entity in a
// preview; see TextStyleServices.h.
#include "rovadad/builders/TextStyleServices.h"

#include <cmath>

#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "GeExtents3d.h"
#include "KpGlb.h"

namespace {

// Looks up, creates and updates text styles by name in a drawing's style table, and draws a text
// entity into a preview. The three lookup functions differ in what they do with an existing
// record: one overwrites it from the given style, the others return it untouched. The drawing part
// builds its own style from the entity and changes nothing in the drawing.
void copyStyleInto(OdDbTextStyleTableRecord* record, const OdGiTextStyle& style) {
    record->setFileName(style.fileName());
    record->setBigFontFileName(style.bigFontFileName());
    record->setTextSize(style.textSize());
    record->setXScale(style.xScale());
}

}  // namespace

// Returns 1 with id set, or 0 with id unchanged when the name is empty or the database, table or
// record cannot be had.
int SyncTextStyleRecord(OdDbDatabase* db, const OdGiTextStyle& style, const CString& name, OdDbObjectId& id) {
    if (name.IsEmpty() || !db) return 0;
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull()) return 0;
    const OdString key = KpGlb::TransToOdStr(name);
    const OdDbObjectId existing = table->getAt(key);
    if (!existing.isNull()) {
        OdDbTextStyleTableRecordPtr record =
            OdDbTextStyleTableRecord::cast(existing.openObject(OdDb::kForWrite).get());
        if (record.isNull()) return 0;
        // An existing record is overwritten in place, so its id stays the same and texts already
        // using it take on the new fonts, size and width scale.
        copyStyleInto(record.get(), style);
        id = existing;
        return 1;
    }
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(key);
    copyStyleInto(record.get(), style);
    id = table->add(record.get());
    return 1;
}

int FindOrCreateTextStyle(OdDbDatabase* db, const OdGiTextStyle& style, const CString& name, OdDbObjectId& id) {
    if (name.IsEmpty() || !db) return 0;
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForRead).get());
    if (table.isNull()) return 0;
    const OdDbObjectId existing = table->getAt(KpGlb::TransToOdStr(name));
    if (!existing.isNull()) {
        id = existing;
        return 1;
    }
    // Only a missing name gets this far, so the overwriting branch there is not meant to run and a
    // new record is added.
    return SyncTextStyleRecord(db, style, name, id);
}

int GetOrCreateTextStyle(OdDbDatabase* db, OdDbObjectId& id, const CString& name, const CString& fontFile,
                         const CString& bigFontFile) {
    // Every path returns 0, so the caller must look at id: it is cleared first and stays null when
    // the database or table is missing.
    id.setNull();
    if (!db) return 0;
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject(OdDb::kForWrite).get());
    if (table.isNull()) return 0;
    const OdString key = KpGlb::TransToOdStr(name);
    const OdDbObjectId existing = table->getAt(key);
    if (!existing.isNull()) {
        id = existing;
        return 0;
    }
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(key);
    // An empty file name leaves the new record's own default for that font.
    if (!fontFile.IsEmpty()) record->setFileName(KpGlb::TransToOdStr(fontFile));
    if (!bigFontFile.IsEmpty()) record->setBigFontFileName(KpGlb::TransToOdStr(bigFontFile));
    id = table->add(record.get());
    return 0;
}

void DrawTextEntity(OdGiWorldDraw* worldDraw, const OdDbText* text, const OdGeMatrix3d& transform, int traits,
                    int alignment) {
    if (!worldDraw || !text) return;
    if (traits == 1) {
        worldDraw->subEntityTraits().setColor(text->colorIndex());
        worldDraw->subEntityTraits().setLayer(text->layerStub());
        worldDraw->subEntityTraits().setLineType(text->linetypeStub());
    }
    OdGePoint3d position = text->position();
    const OdGeVector3d normal = text->normal();
    const double height = text->height() * transform.scale();
    const double rotation = text->rotation();
    OdGiTextStyle style;
    // The style record is loaded first because the entity's own settings below, such as height,
    // slant and width factor, must override it.
    if (!text->textStyle().isNull()) giFromDbTextStyle(text->textStyle(), style);
    style.setBackward(text->isMirroredInX());
    style.setUpsideDown(text->isMirroredInY());
    style.setObliquingAngle(text->oblique());
    style.setTextSize(height);
    style.setXScale(text->widthFactor());
    OdGeVector3d direction(std::cos(rotation), std::sin(rotation), 0.0);
    if (alignment == 0 && text->horizontalMode() == OdDb::kTextRight) {
        OdGePoint3d minPoint, maxPoint;
        style.textExtents(text->textString(), minPoint, maxPoint);
        // Moves right-aligned text back to its left end. The width was measured at the scaled
        // height, while position is still untransformed, so it is divided by the scale: a width of
        // 40 at scale 2 moves it 20, which the transform turns into 40.
        position -= direction * (std::fabs(maxPoint.x - minPoint.x) / transform.scale());
    }
    position.transformBy(transform);
    direction.transformBy(transform);
    // The transform may have stretched the direction; the size is already in the style's height,
    // so only a unit vector is passed on.
    direction.normalize();
    const OdString msg = text->textString();
    worldDraw->geometry().text(position, normal, direction, msg.c_str(), (OdInt32)msg.getLength(), false, &style);
}
