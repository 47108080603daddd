// The text styles of the text tools; see TextStyles.h.
#include "scribe/drawing/TextStyles.h"

#include "DbDatabase.h"
#include "DbTextStyleTable.h"
#include "DbTextStyleTableRecord.h"
#include "KpGlb.h"
#include "KpTable.h"
#include "odre.h"

// Creates text styles in the current drawing and sets the big font of an existing style. Both
// functions return 1 on success and 0 when the drawing or the style can't be reached.
const char kChineseBigFont[] = "hzdx.shx";

int CreateTextStyle(const char* name, double textSize, double widthFactor) {
    if (!name || !*name) return 0;
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return 0;
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return 0;
    const OdString styleName = KpGlb::TransToOdStr(name);
    // An existing style counts as success and keeps its own size, width factor and fonts; the
    // arguments are not applied to it.
    if (table->has(styleName)) return 1;
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(styleName);
    record->setTextSize(textSize);
    record->setXScale(widthFactor);
    record->setBigFontFileName(KpGlb::TransToOdStr(kChineseBigFont));
    const OdDbObjectId id = table->add(record);
    if (!id.isValid() || id.isNull()) return 0;
    // The table and the new record are handed over for closing only once the record has been
    // added.
    odreCloseIt(0, db, table.get(), record.get());
    return 1;
}

int SetStyleBigFont(CString styleName, const char* bigFontFile) {
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return 0;
    const OdDbObjectId id = KpTable::GetTextStyleId(styleName, db);
    // A missing or erased style is refused here, not created.
    if (!id.isValid() || id.isNull() || id.isErased()) return 0;
    OdDbTextStyleTableRecordPtr record = id.openObject(OdDb::kForWrite);
    if (record.isNull()) return 0;
    record->setBigFontFileName(KpGlb::TransToOdStr(bigFontFile));
    return 1;
}
