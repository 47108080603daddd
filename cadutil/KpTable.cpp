// KpTable: layers, text styles, linetypes and dimension styles of a drawing.
#include "KpTable.h"

#include <cmath>

#include "DbDimStyleTable.h"
#include "DbLayerTable.h"
#include "DbLinetypeTable.h"
#include "DbTextStyleTable.h"
#include "KpGlb.h"
#include "odre.h"
#include "sds.h"

namespace {

// The characters a layer or dimension-style name may not hold.
const char kRefusedNameCharacters[] = "<>/\\\"':?*,=";

// CString's search walks whole GBK characters, so a trail byte 0x5C is
// never taken for a backslash.
bool isRefusedName(const char* name) { return CString(name).FindOneOf(kRefusedNameCharacters) >= 0; }

// A layer cannot be by block (0) or by layer (256): it has a colour of its own.
unsigned short layerColor(unsigned short colorIndex) {
    // The type is unsigned, so only 0 is caught here. 0 becomes 1, 7 stays 7, and 256 and 300 both
    // become 255.
    if (colorIndex < 1) return 1;
    if (colorIndex > 255) return 255;
    return colorIndex;
}

// Names come in as code page 936 bytes and the drawing's tables hold Unicode. Look-ups and new
// records must both convert this way, or a Chinese name would not be found again.
OdString odName(const char* name) { return OdString(name, CP_ANSI_936); }

// The null id stands for a missing linetype as well as a table that cannot be opened. The loading
// functions call this before and after reading a file, to see whether the linetype is there.
OdDbObjectId linetypeNamed(OdDbDatabase* db, const OdString& name) {
    OdDbLinetypeTablePtr table = db->getLinetypeTableId().openObject();
    return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// A text style by name; shape files loaded for linetypes are not styles.
OdDbObjectId textStyleNamed(OdDbDatabase* db, const OdString& name) {
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().openObject();
    if (table.isNull()) return OdDbObjectId();
    // The record itself is opened instead of only fetching its id, because the shape-file mark is
    // kept in the record.
    OdDbTextStyleTableRecordPtr record = table->getAt(name, OdDb::kForRead);
    if (record.isNull() || record->isShapeFile()) return OdDbObjectId();
    return record->objectId();
}

}  // namespace

KpTable::~KpTable() = default;

// ---- Layers

OdResult KpTable::CreateLayer(OdDbObjectId& id, const char* name, OdDbDatabase* db, unsigned short colorIndex,
                              OdDb::LineWeight weight, OdDbObjectId linetypeId) {
    // These checks come before the id is touched, so a call refused here leaves the caller's id as
    // it was; after them it starts from null.
    if (!name || !*name) return eInvalidInput;
    if (isRefusedName(name)) return eInvalidSymbolTableName;
    colorIndex = layerColor(colorIndex);
    if (!db) return eNullDatabase;

    id = OdDbObjectId::kNull;
    OdDbLayerTablePtr table = db->getLayerTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return eInvalidSymbolTableName;
    OdString layerName = odName(name);
    // An existing layer counts as success and is handed back unchanged: the colour, weight and
    // linetype asked for apply only to a new layer.
    if (table->has(layerName)) {
        id = table->getAt(layerName);
        return id.isNull() ? eInvalidSymbolTableName : eOk;
    }

    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    // The name is set before the record is added, as the table files its records by name.
    record->setName(layerName);
    record->setColorIndex(colorIndex);
    if (!linetypeId.isNull() && linetypeId.isValid()) record->setLinetypeObjectId(linetypeId);
    // A weight of 0 is taken as not given, and the new layer keeps the weight it was created with.
    if (weight != 0) record->setLineWeight(weight);
    id = table->add(record.get());
    // The id already holds what add returned, so it is the result, not the id, that tells whether
    // the layer was made.
    return odreCloseIt(0, db, table.get(), record.get()) ? eOk : eInvalidSymbolTableName;
}

OdResult KpTable::CreateLayer(OdDbObjectId& id, const char* name, CString linetypeName, CString linetypeFile,
                              OdDbDatabase* db, unsigned short colorIndex, OdDb::LineWeight weight) {
    // An empty name is refused here already, so that no linetype is loaded for it.
    if (!name || !*name) return eInvalidInput;
    if (isRefusedName(name)) return eInvalidSymbolTableName;
    if (!db) return eNullDatabase;
    colorIndex = layerColor(colorIndex);
    if (linetypeName.IsEmpty() || linetypeFile.IsEmpty()) return eInvalidInput;

    id = OdDbObjectId::kNull;
    OdString odLinetype = KpGlb::TransToOdStr(linetypeName);
    // The linetype is settled before the layer is looked up. A call for a layer that already
    // exists can therefore still load a linetype into the drawing, though the layer itself does
    // not take it.
    OdDbObjectId linetypeId = linetypeNamed(db, odLinetype);
    if (linetypeId.isNull()) {
        db->loadLineTypeFile(odLinetype, KpGlb::TransToOdStr(linetypeFile), OdDb::kDltNotApplicable);
        // The second look-up decides, not the outcome of the load: a file that lacks the linetype
        // ends in eNotFound, and no layer is made.
        linetypeId = linetypeNamed(db, odLinetype);
    }
    if (linetypeId.isNull()) return eNotFound;
    return CreateLayer(id, name, db, colorIndex, weight, linetypeId);
}

// Works on the current drawing only. Without create it is a plain look-up; with it, a missing
// layer is added with nothing but its name set and the rest at the defaults of a new record.
OdDbObjectId KpTable::GetLayerId(const char* name, int create) {
    if (!name || !*name) return OdDbObjectId();
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return OdDbObjectId();
    OdDbLayerTablePtr table = db->getLayerTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return OdDbObjectId();
    OdString layerName = odName(name);
    OdDbObjectId existing = table->getAt(layerName);
    // The look-up comes before the name check, so a layer already in the drawing is found even if
    // its name holds a character that is refused for new ones.
    if (!existing.isNull() || !create) return existing;
    // The drawing would refuse the name; it is not made into another one.
    if (isRefusedName(name)) return OdDbObjectId();

    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(layerName);
    OdDbObjectId id = table->add(record.get());
    // Unlike CreateLayer there is no result code here, so the id is handed out only when the
    // closing step succeeded.
    return odreCloseIt(0, db, table.get(), record.get()) ? id : OdDbObjectId();
}

// A null pointer means that the property stays as it is, so a caller can change one without
// reading the others first.
int KpTable::SetLayerProperty(OdDbObjectId layerId, int* on, int* locked, int* frozen, unsigned short* colorIndex,
                              OdDb::LineWeight* weight) {
    if (!layerId.isValid()) return 0;
    OdDbDatabase* db = layerId.database();
    if (!db) return 0;
    OdDbLayerTablePtr table = db->getLayerTableId().openObject(OdDb::kForWrite);
    // Makes sure the id is a layer of this table before it is opened as one; the id of another
    // kind of object gives 0 here instead of raising an error at the typed open below.
    if (table.isNull() || !table->has(layerId)) return 0;
    OdDbLayerTableRecordPtr record = layerId.openObject(OdDb::kForWrite);
    if (record.isNull()) return 0;

    // The limited colour is also written back to the caller: a variable holding 300 holds 255
    // afterwards.
    if (colorIndex) {
        *colorIndex = layerColor(*colorIndex);
        record->setColorIndex(*colorIndex);
    }
    if (frozen) record->setIsFrozen(*frozen != 0);
    if (locked) record->setIsLocked(*locked != 0);
    // The drawing stores off, not on, so the value is turned round: 1 clears the off mark and 0
    // sets it.
    if (on) record->setIsOff(*on == 0);
    if (weight) record->setLineWeight(*weight);
    odreCloseIt(1, db, table.get(), record.get());
    return 1;
}

int KpTable::SetLayerProperty(const char* layerName, int* on, int* locked, int* frozen, unsigned short* colorIndex,
                              OdDb::LineWeight* weight) {
    if (!layerName) return 0;
    // Done before the look-up, so the caller's colour is brought into 1 to 255 even when no such
    // layer is found.
    if (colorIndex) *colorIndex = layerColor(*colorIndex);
    // The 0 means that a missing layer is not created; the name is looked up in the current
    // drawing.
    OdDbObjectId id = GetLayerId(layerName, 0);
    if (!id.isValid()) return 0;
    return SetLayerProperty(id, on, locked, frozen, colorIndex, weight);
}

// An id that is not valid gives an empty text, but a valid id of another kind of object raises
// OdError_NotThatKindOfClass when it is assigned to the layer pointer.
CString KpTable::GetLayerName(OdDbObjectId layerId) {
    if (!layerId.isValid()) return CString();
    OdDbLayerTableRecordPtr record = layerId.openObject();
    return record.isNull() ? CString() : KpGlb::TransToCStr(record->getName());
}

int KpTable::GetAllLayerName(CStringArray& names, OdDbDatabase* db) {
    // Emptied before the database is checked, so a null database leaves an empty list and not the
    // names of an earlier call.
    names.RemoveAll();
    if (!db) return 0;
    OdDbLayerTablePtr table = db->getLayerTableId().openObject();
    if (table.isNull()) return 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        names.Add(KpGlb::TransToCStr(it->getRecord()->getName()));
    return (int)names.GetSize();
}

// ---- Text styles

OdResult KpTable::CreateTextStyle(OdDbObjectId& id, const char* name, double height, double widthFactor,
                                  const char* fontFile, const char* bigFontFile, double obliqueAngle, bool vertical,
                                  OdDbDatabase* db) {
    if (!db) return eNullDatabase;
    // Height and width factor must be at least 0.00001. A height of 0, which CAD programs use for
    // a style without a fixed height, is therefore refused.
    if (!name || !fontFile || !bigFontFile || height < 0.00001 || widthFactor < 0.00001) return eInvalidInput;
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return eOperationFailed;
    OdString styleName = odName(name);
    // A style of this name is returned as it stands; its fonts, height and angle are not compared
    // with those asked for.
    if (table->has(styleName)) {
        id = table->getAt(styleName);
        return eOk;
    }

    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(styleName);
    record->setFileName(odName(fontFile));
    record->setBigFontFileName(odName(bigFontFile));
    record->setTextSize(height);
    record->setXScale(widthFactor);
    record->setObliquingAngle(obliqueAngle);
    record->setIsVertical(vertical);
    id = table->add(record.get());
    if (!odreCloseIt(0, db, table.get(), record.get())) return eOperationFailed;
    return id.isNull() ? eOperationFailed : eOk;
}

int KpTable::SetCurTextStyle(const char* name, int create) {
    if (!name || !*name) return 0;
    // With create set, a missing style is made first with the fixed values below, while an
    // existing one keeps its own. Without it, the name goes straight to the system variable, and a
    // refusal there gives 0.
    if (create) {
        OdDbObjectId id;
        if (CreateTextStyle(id, name, 2.5, 1.0, "txt.shx", "hzdx.shx", 0.0, false, odreGetDatabase()) != eOk)
            return 0;
    }
    sds_resbuf value;
    value.rbnext = nullptr;
    value.restype = RTSTR;
    // The buffer's string field is not const, hence the cast. The buffer is on the stack and only
    // borrows the name, so it must not be passed to sds_relrb.
    value.resval.rstring = const_cast<char*>(name);
    return sds_setvar("TEXTSTYLE", &value) == RTNORM ? 1 : 0;
}

OdResult KpTable::SetBigFont(CString styleName, const char* bigFontFile, OdDbDatabase* db) {
    if (styleName.IsEmpty() || !bigFontFile || !*bigFontFile) return eInvalidInput;
    if (!db) return eNullDatabase;
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return eInvalidInput;
    // Looked up through textStyleNamed, so a shape-file entry is never given a big font. Only the
    // big font of the style found is replaced; its main font, height and width factor stay.
    OdDbObjectId styleId = textStyleNamed(db, KpGlb::TransToOdStr(styleName));
    if (styleId.isNull()) return eOperationFailed;
    OdDbTextStyleTableRecordPtr record = styleId.openObject(OdDb::kForWrite);
    if (record.isNull()) return eOperationFailed;
    record->setBigFontFileName(odName(bigFontFile));
    odreCloseIt(1, db, table.get(), record.get());
    return eOk;
}

OdDbObjectId KpTable::GetTextStyleId(const char* name, OdDbDatabase* db) {
    if (!name || !*name || !db) return OdDbObjectId();
    return textStyleNamed(db, odName(name));
}

CString KpTable::GetTextStyleName(OdDbObjectId styleId) {
    if (!styleId.isValid()) return CString();
    OdDbTextStyleTableRecordPtr record = styleId.openObject();
    return record.isNull() ? CString() : KpGlb::TransToCStr(record->getName());
}

int KpTable::GetTextStyles(CStringArray& names) {
    names.RemoveAll();
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return 0;
    OdDbTextStyleTablePtr table = db->getTextStyleTableId().openObject();
    if (table.isNull()) return 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
        names.Add(KpGlb::TransToCStr(it->getRecord()->getName()));
    return (int)names.GetSize();
}

double KpTable::GetTextWidth(CString text, OdGiTextStyle& style) {
    if (text.IsEmpty()) return 0.0;
    OdGePoint3d minPoint, maxPoint;
    style.textExtents(KpGlb::TransToOdStr(text), minPoint, maxPoint, nullptr, -1, false, nullptr, true);
    // This is the right edge of the extents measured from the text's origin, so any space before
    // the first character counts as part of the width.
    return maxPoint.x;
}

// ---- Linetypes

OdDbObjectId KpTable::GetLinetypeId(CString name, OdDbDatabase* db) {
    if (!db || name.IsEmpty()) return OdDbObjectId();
    return linetypeNamed(db, KpGlb::TransToOdStr(name));
}

OdResult KpTable::LoadLineType(CString linetypeName, CString linetypeFile) {
    if (linetypeName.IsEmpty()) return eInvalidInput;
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return eNullDatabase;
    OdString odLinetype = KpGlb::TransToOdStr(linetypeName);
    // A linetype already in the drawing is success even with an empty file name, which is why the
    // file is checked only after this.
    if (!linetypeNamed(db, odLinetype).isNull()) return eOk;
    if (linetypeFile.IsEmpty()) return eInvalidInput;
    db->loadLineTypeFile(odLinetype, KpGlb::TransToOdStr(linetypeFile), OdDb::kDltNotApplicable);
    return linetypeNamed(db, odLinetype).isNull() ? eNotFound : eOk;
}

// ---- Dimension styles

OdDbObjectId KpTable::CreateDimStyle(const char* name, double scale, double linearFactor, double textHeight,
                                     double /*fourth*/, CString arrowBlock, CString /*second*/) {
    if (!name || !*name || scale == 0.0) return OdDbObjectId();
    // Only the size of the scale counts: -100 is used as 100, while 0 was refused above.
    scale = std::fabs(scale);
    if (isRefusedName(name)) return OdDbObjectId();
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return OdDbObjectId();
    OdDbDimStyleTablePtr table = db->getDimStyleTableId().openObject(OdDb::kForWrite);
    if (table.isNull()) return OdDbObjectId();

    OdString styleName = odName(name);
    OdDbObjectId id = table->getAt(styleName);
    if (id.isNull()) {
        // The record lives only in this block, so its pointer is gone before the style is opened
        // again for writing. New and existing styles then take the same path for their values.
        OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::createObject();
        record->setName(styleName);
        id = table->add(record.get());
        if (id.isNull()) return OdDbObjectId();
        odreCloseIt(0, db, table.get(), record.get());
    }

    // An existing style is overwritten with these values too.
    OdDbDimStyleTableRecordPtr style = id.openObject(OdDb::kForWrite);
    if (style.isNull()) return OdDbObjectId();
    // The overall scale multiplies the sizes set below. At scale 100 a text height of 2.5 is drawn
    // 250 units high and the arrow size of 3 becomes 300.
    style->setDimscale(scale);
    style->setDimlunit(2);
    style->setDimtxt(textHeight);
    style->setDimblk(KpGlb::TransToOdStr(arrowBlock));
    style->setDimasz(3.0);
    // The factor multiplies the measured length before it is shown: with 0.001 a distance of 3000
    // reads 3. As no decimals are shown, 3400 would read 3 as well.
    style->setDimlfac(linearFactor);
    style->setDimdec(0);
    odreCloseIt(1, db, table.get(), style.get());
    return id;
}
