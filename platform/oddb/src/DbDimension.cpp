// Dimensions: the style, the text, and the anonymous block that holds what
// a dimension shows, kept in step with the dimension's geometry.
#include "EntityIndex.h"
#include "DbDimension.h"

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbDimStyleTableRecord.h"
#include "DbLayerTableRecord.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbTextStyleTableRecord.h"
#include "DimensionBlock.h"
#include "DxfIo.h"
#include "GeHelpers.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Keeps what the kinds of dimension share, and an anonymous block with the pieces that show it.
// Derived classes supply the geometry through buildPieces, rebuildBlock puts the pieces into the
// block, and m_blockStale tells that this must be done again. invalidateCache sets the flag;
// subClose, becameResident and recomputeDimBlock act on it. Extents, explode and drawing use the
// block while blockIsCurrent holds, and otherwise pieces built on the spot. Reading DXF must end
// with dxfInEnd, which finds the style and brings the text point into world coordinates.
ODDB_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)

using namespace oddb;

namespace {

bool isLiveRecord(const OdDbStub* s) { return s && s->object && !s->erased; }

// The layer the definition points live on: never plotted, as every CAD
// program keeps it.
OdDbStub* defpointsLayer(OdDbDatabaseImpl* db) {
    OdDbStub* s = db->findLayer(OdString(L"Defpoints"));
    if (s) return s;
    s = db->ensureLayer(OdString(L"Defpoints"));
    // Applies to a layer made just now; one the drawing had already keeps its setting. The open
    // mode is raised for the setter and put back afterwards.
    if (OdDbLayerTableRecord* l = stubObjectIf<OdDbLayerTableRecord>(s)) {
        OdDb::OpenMode mode = l->openMode();
        OdDbObjectAccess::setOpenMode(l, OdDb::kForWrite);
        l->setIsPlottable(false);
        OdDbObjectAccess::setOpenMode(l, mode);
    }
    return s;
}

}  // namespace

OdDbDimension::OdDbDimension() = default;

// m_block is not copied: if two dimensions shared an anonymous block, rebuilding one would erase
// the pieces of the other. A copy gets a block of its own through rebuildBlock.
OdDbDimension::OdDbDimension(const OdDbDimension& other)
    : OdDbEntity(other),
      m_dimStyle(other.m_dimStyle),
      m_text(other.m_text),
      m_textPosition(other.m_textPosition),
      m_blockPosition(other.m_blockPosition),
      m_normal(other.m_normal),
      m_textRotation(other.m_textRotation),
      m_userTextPosition(other.m_userTextPosition) {}

OdDbDimension::~OdDbDimension() = default;

void OdDbDimension::setDimensionStyle(OdDbObjectId styleId) {
    assertWriteEnabled();
    m_dimStyle = (OdDbStub*)styleId;
}

void OdDbDimension::setDimensionText(const OdString& text) {
    assertWriteEnabled();
    m_text = text;
}

OdGePoint3d OdDbDimension::textPosition() const {
    // A text the user has not placed follows from geometry and style, so the pieces are built to
    // find its middle. If that fails, the stored point is returned.
    if (m_userTextPosition) return m_textPosition;
    OdRxObjectPtrArray pieces;
    OdGePoint3d middle = m_textPosition;
    double value;
    if (buildPieces(pieces, middle, value) != eOk) return m_textPosition;
    return middle;
}

void OdDbDimension::setTextPosition(const OdGePoint3d& position) {
    assertWriteEnabled();
    m_textPosition = position;
    m_userTextPosition = true;
}

void OdDbDimension::useDefaultTextPosition() {
    assertWriteEnabled();
    // The stored point is kept, so useSetTextPosition can go back to it.
    m_userTextPosition = false;
}

void OdDbDimension::useSetTextPosition() {
    assertWriteEnabled();
    m_userTextPosition = true;
}

void OdDbDimension::setTextRotation(double angle) {
    assertWriteEnabled();
    m_textRotation = angle;
}

void OdDbDimension::setNormal(const OdGeVector3d& normal) {
    assertWriteEnabled();
    // A zero vector has no direction and is ignored, so the former normal stands.
    if (!normal.isZeroLength()) m_normal = normal.normal();
}

void OdDbDimension::setDimBlockId(const OdDbObjectId& blockId, bool) {
    assertWriteEnabled();
    m_block = (OdDbStub*)blockId;
    // A block given by the caller is taken as it is.
    m_blockStale = m_block == nullptr;
}

void OdDbDimension::setDimBlockPosition(const OdGePoint3d& position) {
    assertWriteEnabled();
    m_blockPosition = position;
    m_blockStale = false;
}

void OdDbDimension::invalidateCache() {
    OdDbEntity::invalidateCache();
    m_blockStale = true;
}

OdDbStub* OdDbDimension::effectiveDimStyle() const {
    // The dimension's own style comes first, then the one in the drawing's header, then
    // "Standard". An erased style falls through to the next. Outside a database there is nothing
    // to fall back on, and the result is null.
    if (isLiveRecord(m_dimStyle)) return m_dimStyle;
    OdDbDatabaseImpl* db = dbImpl(OdDbObjectAccess::stub(this));
    if (!db) return nullptr;
    return isLiveRecord(db->header.dimstyle) ? db->header.dimstyle : db->findDimStyle(OdString(L"Standard"));
}

// The base class has no geometry and fills in nothing. Callers pass value uninitialised, so they
// must look at the result before using it.
OdResult OdDbDimension::buildPieces(OdRxObjectPtrArray&, OdGePoint3d&, double&) const { return eNotApplicable; }

OdGePoint3d OdDbDimension::definitionPoint() const { return OdGePoint3d::kOrigin; }

OdResult OdDbDimension::buildLinear(const OdGePoint3d& xLine1, const OdGePoint3d& xLine2,
                                    const OdGePoint3d& dimLinePoint, const OdGeVector3d& direction,
                                    OdRxObjectPtrArray& pieces, OdGePoint3d& textMiddle, double& value) const {
    LinearDimensionInput in;
    in.xLine1 = xLine1;
    in.xLine2 = xLine2;
    in.dimLinePoint = dimLinePoint;
    in.direction = direction;
    in.normal = m_normal;
    in.text = m_text;
    in.userTextPosition = m_userTextPosition;
    in.textPosition = m_textPosition;
    in.textRotation = m_textRotation;
    buildLinearDimension(in, DimensionLook::of(effectiveDimStyle()), pieces, textMiddle, value);
    return eOk;
}

OdResult OdDbDimension::measurement(double& value) const {
    OdRxObjectPtrArray pieces;
    OdGePoint3d middle;
    return buildPieces(pieces, middle, value);
}

OdString OdDbDimension::formatMeasurement(double value, const OdString& dimensionText) const {
    return formatDimensionValue(value, DimensionLook::of(effectiveDimStyle()), dimensionText);
}

void OdDbDimension::transformCommon(const OdGeMatrix3d& m) {
    // A turned text keeps its direction in the drawing, carried along.
    OdGeVector3d textDir = m * ocsDirection(m_textRotation, m_normal);
    // textDir had to be taken before m_normal changes, since the angle is counted in the old
    // plane. Below, its part along the new normal is removed and the angle measured again: with Z
    // as the normal, a text at 90 degrees under a quarter turn about Z ends at 180. A rotation of
    // 0 stays 0.
    m_textPosition = m * m_textPosition;
    m_normal = transformNormal(m, m_normal);
    if (m_textRotation != 0.0) {
        textDir -= m_normal * textDir.dotProduct(m_normal);
        if (!textDir.isZeroLength()) m_textRotation = ocsAngle(textDir, m_normal);
    }
}

// --- The block

bool OdDbDimension::blockIsCurrent() const {
    // A block of another database or a record of another class does not count, whatever the flag
    // says. Callers rely on this when they use m_block as a block record without further checks.
    OdDbStub* self = OdDbObjectAccess::stub(this);
    return self && !m_blockStale && isLiveRecord(m_block) && m_block->db == self->db &&
           m_block->object->isKindOf(OdDbBlockTableRecord::desc());
}

OdResult OdDbDimension::rebuildBlock() {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    OdDbDatabaseImpl* db = dbImpl(self);
    if (!db) return eNotInDatabase;
    OdRxObjectPtrArray pieces;
    OdGePoint3d middle;
    double value;
    OdResult built = buildPieces(pieces, middle, value);

    OdDbBlockTableRecord* btr = nullptr;
    if (isLiveRecord(m_block) && m_block->db == self->db) btr = stubObjectIf<OdDbBlockTableRecord>(m_block);
    if (btr && !btr->isAnonymous()) btr = nullptr;  // a named block given by a caller stays as it is
    if (!btr) {
        OdDbSymbolTable* table = stubObject<OdDbSymbolTable>(db->blockTable);
        if (!table) return eNullObjectPointer;
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(OdString(L"*D"));
        // btr is used after record has gone out of scope, so it relies on the table holding the
        // new block.
        OdDbStub* s = (OdDbStub*)table->addRecord(record.get());
        if (!s) return eOperationFailed;
        m_block = s;
        btr = record.get();
    } else {
        // The block is emptied and filled again, not replaced, so its id stays the same from one
        // rebuild to the next.
        for (OdDbStub* e : btr->entityStubs())
            if (e->object && !e->erased) eraseInternally(e->object, true);
    }
    // The pieces are built in the drawing's coordinates, so the block needs no shift.
    m_blockPosition = OdGePoint3d::kOrigin;
    OdDbStub* zero = db->ensureLayer(OdString(L"0"));
    OdDbStub* standardText = db->findTextStyle(OdString(L"Standard"));
    for (const OdRxObjectPtr& p : pieces) {
        OdDbEntity* e = static_cast<OdDbEntity*>(p.get());
        // Pieces on layer "0" take the dimension's layer when drawn or exploded; the points keep
        // the layer they are given here.
        e->setLayerStub(e->isKindOf(OdDbPoint::desc()) ? defpointsLayer(db) : zero);
        // A text style that is missing, erased or from another database gives way to this
        // drawing's "Standard".
        if (OdDbMText* t = OdDbMText::cast(e).get())
            if (!isLiveRecord((OdDbStub*)t->textStyle()) || ((OdDbStub*)t->textStyle())->db != self->db)
                t->setTextStyle(OdDbObjectId(standardText));
        btr->appendEntity(e);
    }
    m_blockStale = false;
    return built;
}

OdResult OdDbDimension::recomputeDimBlock(bool forceUpdate) {
    if (!OdDbObjectAccess::stub(this)) return eNotInDatabase;
    if (!forceUpdate && blockIsCurrent()) return eOk;
    return rebuildBlock();
}

void OdDbDimension::becameResident() {
    // A dimension that arrives with a usable block keeps it; one without gets its block here.
    if (!blockIsCurrent()) rebuildBlock();
}

void OdDbDimension::subClose() {
    // Changes just set the flag, so however many are made while the dimension is open, closing it
    // builds the block once. Outside a database there is no block table to hold one.
    if (m_blockStale && OdDbObjectAccess::stub(this)) rebuildBlock();
}

OdResult OdDbDimension::subErase(bool erasing) {
    // The block belongs to the dimension alone: it goes and comes back with it.
    OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(m_block);
    // isLiveRecord is not asked, because on the way back the block is still erased. A named block
    // may serve others and is left alone.
    if (btr && btr->isAnonymous() && m_block->db == database()) eraseInternally(btr, erasing);
    return eOk;
}

void OdDbDimension::subCompleteReferences(OdDbDatabase* db) {
    // A dimension copied from another drawing is drawn in the style of the
    // same name there, which is copied over when the drawing lacks it.
    m_dimStyle = adoptDimStyle(m_dimStyle, db);
}

// --- What it shows

namespace {

// The pieces of the block, moved to where the block is inserted.
OdResult blockPieces(const OdDbBlockTableRecord* btr, const OdGePoint3d& position, OdRxObjectPtrArray& pieces) {
    OdGeMatrix3d m = OdGeMatrix3d::translation(position.asVector());
    for (OdDbStub* s : btr->entityStubs()) {
        if (!s->object || s->erased) continue;
        OdDbEntityPtr copy;
        // Copies are handed out, so callers can change the pieces without touching the block.
        OdResult r = static_cast<const OdDbEntity*>(s->object)->getTransformedCopy(m, copy);
        if (r != eOk) return r;
        pieces.append(OdRxObjectPtr(copy.get()));
    }
    return eOk;
}

}  // namespace

OdResult OdDbDimension::getGeomExtents(OdGeExtents3d& extents) const {
    extents = OdGeExtents3d();
    OdRxObjectPtrArray pieces;
    if (blockIsCurrent()) {
        OdResult r = blockPieces(stubObject<OdDbBlockTableRecord>(m_block), m_blockPosition, pieces);
        if (r != eOk) return r;
    } else {
        OdGePoint3d middle;
        double value;
        OdResult r = buildPieces(pieces, middle, value);
        if (r != eOk) return r;
    }
    for (const OdRxObjectPtr& p : pieces) {
        OdGeExtents3d e;
        // A piece without extents is skipped; the call fails with eInvalidExtents when none of
        // them has any.
        if (static_cast<OdDbEntity*>(p.get())->getGeomExtents(e) == eOk) extents.addExt(e);
    }
    return extents.isValidExtents() ? eOk : eInvalidExtents;
}

OdResult OdDbDimension::explode(OdRxObjectPtrArray& entities) const {
    OdRxObjectPtrArray pieces;
    OdResult r;
    // Stays null for pieces built on the spot, so the test below then matches those that have no
    // layer set. For pieces from the block it becomes layer "0" of the block's database.
    OdDbStub* layerZero = nullptr;
    if (blockIsCurrent()) {
        r = blockPieces(stubObject<OdDbBlockTableRecord>(m_block), m_blockPosition, pieces);
        layerZero = dbImpl(m_block)->findLayer(OdString(L"0"));
    } else {
        OdGePoint3d middle;
        double value;
        r = buildPieces(pieces, middle, value);
    }
    if (r != eOk) return r;
    // As a block reference's pieces: those on layer "0" or by block take
    // the dimension's layer and colour.
    for (const OdRxObjectPtr& p : pieces) {
        OdDbEntity* e = static_cast<OdDbEntity*>(p.get());
        if (e->layerStub() == layerZero) e->setLayerStub(layerStub());
        if (e->color().isByBlock()) e->setColor(color());
    }
    // The caller's array is not touched before this point, so a failure above leaves it as it was.
    entities.append(pieces);
    return eOk;
}

bool OdDbDimension::worldDraw(OdGiWorldDraw* wd) const {
    oddb::drawingSettingsRead();
    OdRxObjectPtrArray pieces;
    OdDbStub* layerZero = nullptr;
    if (blockIsCurrent()) {
        if (blockPieces(stubObject<OdDbBlockTableRecord>(m_block), m_blockPosition, pieces) != eOk) return true;
        layerZero = dbImpl(m_block)->findLayer(OdString(L"0"));
    } else {
        OdGePoint3d middle;
        double value;
        if (buildPieces(pieces, middle, value) != eOk) return true;
    }
    OdGiSubEntityTraits& traits = wd->subEntityTraits();
    for (const OdRxObjectPtr& p : pieces) {
        OdDbEntity* e = static_cast<OdDbEntity*>(p.get());
        if (e->visibility() == OdDb::kInvisible) continue;
        // The piece's own traits go in first, and the dimension's colour and layer then replace
        // them where needed. In the other order they would be overwritten.
        e->setAttributes(&traits);
        if (e->color().isByBlock()) traits.setColor(colorIndex());
        if (e->layerStub() == layerZero) traits.setLayer(layerStub());
        e->worldDraw(wd);
    }
    // By now the traits hold the values of the last piece drawn, so the dimension's own are put
    // back.
    setAttributes(&traits);
    return true;
}

// --- DXF

void OdDbDimension::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbDimension");
    if (isLiveRecord(m_block)) out.str(2, OdDxfOut::nameOf(m_block));
    out.point(10, definitionPoint());
    out.point(11, wcsToOcs(textPosition(), m_normal));  // the text's middle is kept in the plane's own axes
    // 32: the block belongs to this dimension alone; 128: the text was moved.
    out.i16(70, dxfDimensionType() | 32 | (m_userTextPosition ? 128 : 0));
    out.i16(71, OdDb::kMiddleCenter);
    double value;
    // Measured afresh from the geometry; dxfInField passes over group 42 for the same reason.
    if (measurement(value) == eOk) out.real(42, value);
    if (!m_text.isEmpty()) out.str(1, m_text);
    if (m_textRotation != 0.0) out.angle(53, m_textRotation);
    out.str(3, OdDxfOut::recordName(effectiveDimStyle(), L"Standard"));
    out.normal(m_normal);
}

bool OdDbDimension::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 2: m_block = in.block(g); return true;
        // Kept as a name until dxfInEnd, which looks the style up.
        case 3: m_dimStyleRead = in.str(g); return true;
        case 1: m_text = in.str(g); return true;
        // Groups 11, 21 and 31 are in the plane's own axes. They are stored raw, because the
        // normal in 210 to 230 may come after them.
        case 11: m_textPosition.x = in.real(g); return true;
        case 21: m_textPosition.y = in.real(g); return true;
        case 31: m_textPosition.z = in.real(g); return true;
        // Of the flags, just bit 128 is used: 161, which is 1 + 32 + 128, gives true and 33 gives
        // false.
        case 70: m_userTextPosition = (in.i16(g) & 128) != 0; return true;
        case 53: m_textRotation = in.angle(g); return true;
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        // 12 is where copies made by baseline and continued dimensioning
        // go, not where the block is: the block stays at the origin.
        case 12: case 22: case 32:
        case 42: case 71: case 72: case 41: case 51: case 280: case 73: case 74: case 75: return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

void OdDbDimension::dxfInEnd(OdDxfIn& in) {
    // The order matters: a zero vector cannot be normalised, and the text point can be converted
    // only once the normal is final.
    if (m_normal.isZeroLength()) m_normal = OdGeVector3d::kZAxis;
    m_normal.normalize();
    m_textPosition = ocsToWcs(m_textPosition, m_normal);
    // If the lookup yields no live style, effectiveDimStyle falls back to another when a style is
    // needed.
    if (!m_dimStyleRead.isEmpty()) m_dimStyle = in.db().findDimStyle(m_dimStyleRead);
    m_dimStyleRead = OdString();
    // The block as the file gave it stands until the dimension changes.
    m_blockStale = m_block == nullptr;
}
