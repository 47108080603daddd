// The drawer's shared routines.
#include "drawing_routines.h"

#include <afxwin.h>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbLayerTable.h"
#include "DbLine.h"
#include "DbText.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpGlb.h"
#include "KpLayerSetup.h"
#include "KpScale.h"
#include "KpTable.h"
#include "OdError.h"
#include "luxpaint/luxpaint_module.h"
#include "odre.h"
#include "sds.h"

namespace luxpaint {

OdDbObjectId findTextStyle(OdDbDatabase* db, const CString& name) {
    if (!db || name.IsEmpty()) return OdDbObjectId();
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().openObject().get());
    if (table.isNull()) return OdDbObjectId();
    OdDbObjectId id = table->getAt(KpGlb::TransToOdStr(name));
    if (id.isNull()) return id;
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(id.openObject().get());
    return style.isNull() || style->isShapeFile() ? OdDbObjectId() : id;
}

int prepareTextStyle(OdDbDatabase* db, const CString& name, const CString& bigFont) {
    OdDbObjectId id = findTextStyle(db, name);
    if (id.isNull() || id.isErased()) return 0;
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(id.openObject(OdDb::kForWrite).get());
    if (style.isNull()) return 0;
    style->setBigFontFileName(KpGlb::TransToOdStr(bigFont));
    style->setTextSize(2.5 * KpScale::GetDrawScale(db) / KpScale::GetArchScale(db));
    return 1;
}

OdDbObjectId appendToBlock(OdDbDatabase* db, const CString& blockName, OdDbEntity* entity) {
    if (!db || !entity || blockName.IsEmpty()) return OdDbObjectId();
    OdDbObjectId id;
    try {
        OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject();
        OdDbBlockTableRecordPtr block = blocks->getAt(KpGlb::TransToOdStr(blockName), OdDb::kForWrite);
        if (block.isNull()) return id;
        id = block->appendOdDbEntity(entity);
        odreCloseIt(0, db, block.get(), entity);
    } catch (const OdError& e) {
        sds_printf("\nError Code: %s\n", (const char*)KpGlb::TransToCStr(e.description()));
    }
    return id;
}

OdDbObjectId addLine(OdDbDatabase* db, const OdGePoint3d& from, const OdGePoint3d& to, const CString& blockName) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(from);
    line->setEndPoint(to);
    return appendToBlock(db, blockName, line.get());
}

OdDbObjectId layerOfMeaning(OdDbDatabase* db, const CString& meaning) {
    return KpLayerSetup::GetLayerId(folders().root, meaning, CString(""), CString(""), db, 0);
}

OdDbObjectId ensureLayerOfMeaning(OdDbDatabase* db, const CString& meaning, unsigned short colourIndex) {
    OdDbObjectId id = layerOfMeaning(db, meaning);
    if (id.isNull() && !meaning.IsEmpty())
        KpTable::CreateLayer(id, meaning, db, colourIndex, OdDb::kLnWtByLwDefault, OdDbObjectId());
    return id;
}

void putOnLayer(OdDbEntity* entity, OdDbDatabase* db, OdDbObjectId layerId, const CString& meaning) {
    if (layerId.isNull() && db && !meaning.IsEmpty()) {
        OdDbLayerTablePtr layers = OdDbLayerTable::cast(db->getLayerTableId().openObject().get());
        if (!layers.isNull()) layerId = layers->getAt(KpGlb::TransToOdStr(meaning));
    }
    if (!layerId.isNull()) entity->setLayer(layerId);
}

OdDbTextPtr newText(const CString& text, const OdGePoint3d& position, double height, double widthFactor,
                    OdDbObjectId styleId) {
    OdDbTextPtr t = OdDbText::createObject();
    t->setTextString(KpGlb::TransToOdStr(text));
    t->setPosition(position);
    t->setHeight(height);
    t->setWidthFactor(widthFactor);
    if (!styleId.isNull()) t->setTextStyle(styleId);
    return t;
}

CString valueText(double value) {
    CString text;
    text.Format(value > 50 ? "%.0f" : "%.1f", value);
    return text;
}

void focusHost() {
    HWND host = sds_getmainhwnd();
    if (host) ::SetFocus(host);
}

ProgressMeter::ProgressMeter(long units) : units_(units) {
    if (units_ < 1) return;
    sds_progressstart();
    running_ = true;
}

ProgressMeter::~ProgressMeter() { stop(); }

void ProgressMeter::step() {
    if (!running_) return;
    if (units_ < 100) {
        sds_progresspercent((int)(100 / units_));
        return;
    }
    sum_ += 100.0 / (double)units_;
    if (sum_ - 1.0 > 1e-11) {
        sds_progresspercent(1);
        sum_ = 0.0;
    }
}

void ProgressMeter::stop() {
    if (!running_) return;
    sds_progressstop();
    running_ = false;
}

}  // namespace luxpaint
