// Block references: placement, attributes, extents, explode and drawing
// through the definition's entities.
#include "DbBlockReference.h"

#include "DbAttribute.h"
#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDatabase.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "DxfIo.h"
#include "EntityIndex.h"
#include "FiniteValues.h"
#include "GeHelpers.h"
#include "GiWorldDraw.h"
#include "RxInit.h"

// Places a block definition's entities in a drawing by a position, scale factors, a rotation and a
// normal. blockTransform() turns these into one matrix; extents, explode and drawing put the
// definition's entities through it, and setBlockTransform() takes such a matrix apart again.
// Attributes lie in the reference's own surroundings, not the definition's, so that matrix is not
// applied to them. They are held by pointer until the reference has a database entry, and as
// entries after becameResident(). The definition's list of references is updated there and in
// setBlockTableRecord(), and its readers check each entry again because it may be out of date.
ODDB_DEFINE_MEMBERS(OdDbBlockReference, OdDbEntity)

using namespace oddb;

namespace {

// Nested references deeper than this are taken as a definition that
// contains itself, and not followed.
const int kMaxNesting = 64;
// Depth of references now being measured or drawn on this thread. getGeomExtents() and worldDraw()
// share it, as both come back to themselves through references nested in a definition.
thread_local int t_nesting = 0;

// The count goes up even when the level is refused, and the destructor takes it down in either
// case, so the two stay balanced on early returns. Level 64 is still followed, level 65 is not.
struct NestingGuard {
    bool ok;
    NestingGuard() : ok(++t_nesting <= kMaxNesting) {}
    ~NestingGuard() { --t_nesting; }
};

// A definition lists the references that point to it. A reference joining
// the drawing is new to the list (drawings hold thousands of references to
// one block: no search there); one pointed elsewhere leaves it.
void registerReference(OdDbStub* block, OdDbStub* ref, bool add, bool isNew = false) {
    OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(block);
    if (!btr || !ref) return;
    auto& refs = btr->referenceStubs();
    // The caller vouches that the reference is not listed yet; a second call with isNew for the
    // same one would list it twice.
    if (add && isNew) {
        refs.push_back(ref);
        return;
    }
    // The search keeps a repeated add from making a duplicate, and makes removing a reference that
    // is not listed do nothing.
    auto it = std::find(refs.begin(), refs.end(), ref);
    if (add && it == refs.end()) refs.push_back(ref);
    if (!add && it != refs.end()) refs.erase(it);
}

}  // namespace

OdDbBlockReference::OdDbBlockReference() = default;

OdDbBlockReference::OdDbBlockReference(const OdGePoint3d& position, OdDbObjectId block)
    : m_block((OdDbStub*)block), m_position(position) {}

// The copy has no attribute entries of its own: the live attributes of the other reference, in the
// database or not, are cloned into m_ownedAttributes and get entries when the copy becomes
// resident. The definition is shared, not cloned, and the copy is not put on its list here.
OdDbBlockReference::OdDbBlockReference(const OdDbBlockReference& other)
    : OdDbEntity(other),
      m_block(other.m_block),
      m_position(other.m_position),
      m_scale(other.m_scale),
      m_rotation(other.m_rotation),
      m_normal(other.m_normal) {
    auto copy = [&](const OdDbAttribute* a) {
        OdSmartPtr<OdDbAttribute> c = OdDbAttribute::cast(a->clone().get());
        if (!c.isNull()) m_ownedAttributes.push_back(c);
    };
    for (OdDbStub* s : other.m_attributes)
        if (s->object && !s->erased) copy(static_cast<OdDbAttribute*>(s->object));
    for (const auto& a : other.m_ownedAttributes) copy(a.get());
}

OdDbBlockReference::~OdDbBlockReference() = default;

// A null id is accepted and leaves the reference without a definition. The old definition must be
// told before m_block is overwritten, or it could no longer be found. A reference with no database
// entry is on no list yet; becameResident() registers it later.
OdResult OdDbBlockReference::setBlockTableRecord(OdDbObjectId blockId) {
    if (!blockId.isNull() && !stubObjectIf<OdDbBlockTableRecord>((OdDbStub*)blockId)) return eWrongObjectType;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (self) registerReference(m_block, self, false);
    m_block = (OdDbStub*)blockId;
    if (self) registerReference(m_block, self, true);
    return eOk;
}

OdResult OdDbBlockReference::setPosition(const OdGePoint3d& p) {
    if (!oddb::isFinite(p)) return eInvalidInput;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_position = p;
    return eOk;
}

OdResult OdDbBlockReference::setScaleFactors(const OdGeScale3d& s) {
    // A zero factor would flatten an axis of blockTransform(), and setBlockTransform() refuses
    // such a matrix. Negative factors are allowed and mirror the block.
    if (s.sx == 0.0 || s.sy == 0.0 || s.sz == 0.0) return eInvalidInput;
    if (!std::isfinite(s.sx) || !std::isfinite(s.sy) || !std::isfinite(s.sz)) return eInvalidInput;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_scale = s;
    return eOk;
}

// The angle is in radians and is stored as given, whole turns included; dxfOutFields() normalizes
// it when writing.
OdResult OdDbBlockReference::setRotation(double a) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_rotation = a;
    return eOk;
}

// The rotation is measured from the axes that ocsAxes() derives from the normal, so a new normal
// also turns the block's x direction. The position is a world point and stays.
OdResult OdDbBlockReference::setNormal(const OdGeVector3d& n) {
    if (n.isZeroLength()) return eInvalidInput;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    assertWriteEnabled();
    m_normal = n.normal();
    return eOk;
}

// The definition's origin is first moved to zero, then the scaled and turned axes are applied,
// then the position. With origin (1,0,0), position (10,5,0), scale 2, a quarter turn and the
// normal along z, the point (2,0,0) becomes (1,0,0), then (0,2,0), and ends at (10,7,0). It is
// worked out anew on each call, so a changed origin takes effect at once.
OdGeMatrix3d OdDbBlockReference::blockTransform() const {
    OdGePoint3d origin;
    if (OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(m_block)) origin = btr->origin();
    OdGeVector3d ax, ay;
    ocsAxes(m_normal, ax, ay);
    OdGeVector3d n = m_normal.normal();
    double c = std::cos(m_rotation), s = std::sin(m_rotation);
    OdGeVector3d x = (ax * c + ay * s) * m_scale.sx;
    OdGeVector3d y = (ay * c - ax * s) * m_scale.sy;
    OdGeVector3d z = n * m_scale.sz;
    OdGeMatrix3d m;
    m.setCoordSystem(m_position, x, y, z);
    return m * OdGeMatrix3d::translation(-origin.asVector());
}

// The reverse of blockTransform(). Axes that are not perpendicular to each other cannot be
// expressed by a rotation and three factors, so a sheared matrix is refused. The factors need not
// read back as they were set: a negative z factor comes back as a positive one with the normal
// reversed.
OdResult OdDbBlockReference::setBlockTransform(const OdGeMatrix3d& xform) {
    OdGeVector3d X = xform.getCsXAxis(), Y = xform.getCsYAxis(), Z = xform.getCsZAxis();
    OdGeTol tol(1e-9, 1e-9);
    if (X.isZeroLength() || Y.isZeroLength() || Z.isZeroLength()) return eInvalidInput;
    if (!X.isPerpendicularTo(Y, tol) || !Y.isPerpendicularTo(Z, tol) || !X.isPerpendicularTo(Z, tol))
        return eCannotScaleNonUniformly;
    if (!isWriteEnabled()) return eNotOpenForWrite;
    // The normal is the transformed z axis when the transformation keeps
    // handedness; a mirroring keeps the z direction and shows as a
    // negative x scale, as a mirrored insertion reads in every CAD program.
    OdGeVector3d n = Z.normal();
    double sz = Z.length();
    OdGeVector3d ax, ay;
    ocsAxes(n, ax, ay);
    double rotation = std::atan2(X.dotProduct(ay), X.dotProduct(ax));
    double sx = X.length();
    // d is the direction of X in the plane, and perp is where Y would point without a mirroring.
    // If Y points the other way, the matrix mirrors.
    OdGeVector3d d(ax * std::cos(rotation) + ay * std::sin(rotation));
    OdGeVector3d perp = n.crossProduct(d);
    double sy = Y.dotProduct(perp) < 0.0 ? -Y.length() : Y.length();
    if (sy < 0.0) {
        // Half a turn more with both factors negated gives the same matrix, but moves the minus
        // sign from y to x. For X = (-1,0,0), Y = (0,1,0), Z = (0,0,1) the angle is first pi with
        // factors 1 and -1; here it becomes a full turn with factors -1 and 1.
        rotation += OdaPI;
        sx = -sx;
        sy = -sy;
    }
    // Nothing of the reference has changed up to this point, so each refusal above leaves it as it
    // was.
    assertWriteEnabled();
    OdGePoint3d origin;
    if (OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(m_block)) origin = btr->origin();
    // blockTransform() takes the origin to the position, so the position is the image of the
    // origin and not the matrix's own translation. The two are the same when the origin is zero.
    m_position = xform * origin;
    m_normal = n;
    m_rotation = normalizeAngle(rotation);
    m_scale.set(sx, sy, sz);
    return eOk;
}

// Misuse is reported by an exception, not by a null id: a null id means that the reference has no
// database entry yet and keeps the attribute until becameResident() gives both of them one.
OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute) {
    if (!attribute) throw OdError(eInvalidInput);
    if (attribute->isDBRO()) throw OdError(eAlreadyInDb, OdString(L"The attribute belongs to a database already"));
    assertWriteEnabled();
    OdDbStub* self = OdDbObjectAccess::stub(this);
    if (!self) {
        m_ownedAttributes.push_back(OdSmartPtr<OdDbAttribute>(attribute));
        return OdDbObjectId();
    }
    OdDbStub* s = dbImpl(self)->add(attribute, self);
    m_attributes.push_back(s);
    attribute->completeReferences(self->db);
    OdDbObjectAccess::becameResident(attribute);
    return OdDbObjectId(s);
}

// Needs the reference's database entry to exist, as self is used without a test;
// OdDbBlockTableRecord::appendEntity() calls this after making it.
void OdDbBlockReference::becameResident() {
    OdDbStub* self = OdDbObjectAccess::stub(this);
    registerReference(m_block, self, true, true);
    std::vector<OdSmartPtr<OdDbAttribute>> owned;
    // The member is emptied before the attributes get entries, so that none is in both lists:
    // attributeCount() and attributesOf() add the two together.
    owned.swap(m_ownedAttributes);
    for (auto& a : owned) {
        OdDbStub* s = dbImpl(self)->add(a.get(), self);
        m_attributes.push_back(s);
        a->completeReferences(self->db);
    }
}

void OdDbBlockReference::subCompleteReferences(OdDbDatabase* db) {
    // An entry of another database must not be kept, for instance in a copy brought over from
    // there. The reference is then without a definition: explode() refuses it, while extents and
    // drawing still use its attributes.
    if (m_block && m_block->db != db) m_block = nullptr;
}

// Walks the attributes that have database entries; those still waiting in m_ownedAttributes are
// counted by attributeCount() but not visited here.
OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const {
    return OdDbObjectIterator::over(&m_attributes, true, true, const_cast<OdDbBlockReference*>(this));
}

int OdDbBlockReference::attributeCount() const {
    int n = (int)m_ownedAttributes.size();
    for (OdDbStub* s : m_attributes)
        if (!s->erased) ++n;
    return n;
}

// The attributes follow their reference both ways, when it is erased and when it is brought back.
OdResult OdDbBlockReference::subErase(bool erasing) {
    for (OdDbStub* s : m_attributes)
        if (s->object) eraseInternally(s->object, erasing);
    return eOk;
}

namespace {
// The attributes of a reference, in the database or not.
std::vector<const OdDbAttribute*> attributesOf(const OdDbBlockReference* ref) {
    // The pointers are borrowed: use the list at once, before attributes are added or removed.
    // Those with entries come first.
    std::vector<const OdDbAttribute*> out;
    for (OdDbStub* s : ref->attributeStubs())
        if (s->object && !s->erased) out.push_back(static_cast<OdDbAttribute*>(s->object));
    for (const auto& a : ref->ownedAttributes()) out.push_back(a.get());
    return out;
}

// A constant definition shows its own text in each insertion and is treated like other entities. A
// variable one is a pattern, and the reference's attribute is shown for it.
bool isVariableAttdef(const OdDbEntity* e) {
    return e->isKindOf(OdDbAttributeDefinition::desc()) && !static_cast<const OdDbAttributeDefinition*>(e)->isConstant();
}
}  // namespace

OdResult OdDbBlockReference::transformBy(const OdGeMatrix3d& xform) {
    if (!isWriteEnabled()) return eNotOpenForWrite;
    // Block coordinates go through the present placement first and through xform after it, hence
    // the order of the product.
    OdGeMatrix3d m = xform * blockTransform();
    OdGeVector3d X = m.getCsXAxis(), Y = m.getCsYAxis(), Z = m.getCsZAxis();
    OdGeTol tol(1e-9, 1e-9);
    if (!X.isPerpendicularTo(Y, tol) || !Y.isPerpendicularTo(Z, tol) || !X.isPerpendicularTo(Z, tol))
        return eCannotScaleNonUniformly;
    // This comes before the attributes because it can still refuse, for an axis of zero length;
    // once it has succeeded, reference and attributes move together.
    OdResult r = setBlockTransform(m);
    if (r != eOk) return r;
    for (OdDbStub* s : m_attributes) {
        // Erased attributes are moved too, so that one brought back later is in its place beside
        // the block.
        if (!s->object) continue;
        OdDbAttribute* a = static_cast<OdDbAttribute*>(s->object);
        // Each attribute is opened for write for the length of the change, and its former mode is
        // put back. It gets xform and not the combined matrix, since it is already placed in the
        // drawing.
        OdDb::OpenMode mode = a->openMode();
        OdDbObjectAccess::setOpenMode(a, OdDb::kForWrite);
        a->transformBy(xform);
        OdDbObjectAccess::setOpenMode(a, mode);
    }
    for (auto& a : m_ownedAttributes) a->transformBy(xform);
    return eOk;
}

// Joins the boxes of the definition's entities and of the visible attributes. An entity that is
// itself a reference comes back here, one nesting level deeper. With no box to join, the result is
// eInvalidExtents.
OdResult OdDbBlockReference::getGeomExtents(OdGeExtents3d& ext) const {
    ext = OdGeExtents3d();
    NestingGuard guard;
    if (!guard.ok) return eInvalidExtents;
    OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(m_block);
    OdGeMatrix3d m = blockTransform();
    // Boxes of the definition's entities can be carried over as they are
    // when the transformation keeps the axes (a move and a scale).
    bool axisAligned = m.entry[0][1] == 0.0 && m.entry[0][2] == 0.0 && m.entry[1][0] == 0.0 && m.entry[1][2] == 0.0 &&
                       m.entry[2][0] == 0.0 && m.entry[2][1] == 0.0;
    if (btr) {
        for (OdDbStub* s : btr->entityStubs()) {
            if (!s->object || s->erased) continue;
            const OdDbEntity* e = static_cast<const OdDbEntity*>(s->object);
            if (isVariableAttdef(e)) continue;  // the reference's attributes stand for them
            OdGeExtents3d ee;
            if (axisAligned) {
                if (e->cachedGeomExtents(ee) != eOk) continue;
                ee.transformBy(m);
            } else {
                OdDbEntityPtr copy;
                // The box of a turned box may be too large, so a transformed copy is measured. A
                // line from (0,0) to (1,1) turned by 45 degrees stands upright and has no width,
                // while its turned box would be about 1.41 wide. The empty branch means that ee is
                // already filled; the turned box is used when the copy cannot be made or measured.
                if (e->getTransformedCopy(m, copy) == eOk && copy->getGeomExtents(ee) == eOk) {
                } else if (e->cachedGeomExtents(ee) == eOk) {
                    ee.transformBy(m);
                } else {
                    continue;
                }
            }
            ext.addExt(ee);
        }
    }
    for (const OdDbAttribute* a : attributesOf(this)) {
        if (a->isInvisible()) continue;
        OdGeExtents3d ae;
        if (a->getGeomExtents(ae) == eOk) ext.addExt(ae);
    }
    return ext.isValidExtents() ? eOk : eInvalidExtents;
}

// Makes new entities and leaves the reference and its definition unchanged. Pieces come in the
// definition's order, then the attributes that match no definition. A nested reference comes out
// as one reference and is not taken apart further.
OdResult OdDbBlockReference::explode(OdRxObjectPtrArray& entities) const {
    OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(m_block);
    if (!btr) return eInvalidInput;
    OdGeMatrix3d m = blockTransform();
    std::vector<const OdDbAttribute*> attrs = attributesOf(this);
    // Each attribute stands for one definition at most: of two definitions with the same tag, the
    // first takes the first attribute and the second the next one.
    std::vector<bool> used(attrs.size(), false);
    // Entities of the definition that are on layer "0" or by block take the
    // reference's layer and colour, as they are shown.
    OdDbStub* layerZero = dbImpl(m_block) ? dbImpl(m_block)->findLayer(OdString(L"0")) : nullptr;
    auto inherit = [&](OdDbEntity* piece) {
        if (piece->layerStub() == layerZero) piece->setLayerStub(layerStub());
        if (piece->color().isByBlock()) piece->setColor(color());
    };
    // Pieces are gathered here and handed over at the end, so that an entity that cannot be
    // transformed halfway leaves the caller's array as it was.
    OdRxObjectPtrArray pieces;
    for (OdDbStub* s : btr->entityStubs()) {
        if (!s->object || s->erased) continue;
        const OdDbEntity* e = static_cast<const OdDbEntity*>(s->object);
        if (e->isKindOf(OdDbAttributeDefinition::desc())) {
            // The value the reference shows in the definition's place.
            const OdDbAttributeDefinition* def = static_cast<const OdDbAttributeDefinition*>(e);
            OdDbTextPtr text = OdDbText::createObject();
            const OdDbText* source = nullptr;
            if (!def->isConstant()) {
                for (size_t i = 0; i < attrs.size(); ++i)
                    if (!used[i] && attrs[i]->tag().iCompare(def->tag()) == 0) {
                        used[i] = true;
                        source = attrs[i];
                        break;
                    }
            }
            if (source) {
                // The attribute is already in its place in the drawing and carries its own layer
                // and colour, so it is neither transformed nor given the reference's. Its
                // invisible flag belongs to attributes, so the plain text takes it over as its
                // visibility.
                text->copyFrom(source);
                if (static_cast<const OdDbAttribute*>(source)->isInvisible()) text->setVisibility(OdDb::kInvisible);
            } else {
                OdDbEntityPtr copy;
                // Constant definitions, and variable ones without a matching attribute, come out
                // as text at the transformed place.
                if (def->getTransformedCopy(m, copy) != eOk) return eCannotScaleNonUniformly;
                text->copyFrom(copy.get());
                if (def->isInvisible()) text->setVisibility(OdDb::kInvisible);
                inherit(text.get());
            }
            pieces.append(OdRxObjectPtr(text.get()));
            continue;
        }
        OdDbEntityPtr copy;
        OdResult r = e->getTransformedCopy(m, copy);
        if (r != eOk) return r;
        inherit(copy.get());
        pieces.append(OdRxObjectPtr(copy.get()));
    }
    // Attributes whose tag has no definition left are not lost: they follow as texts at the end.
    for (size_t i = 0; i < attrs.size(); ++i) {
        if (used[i]) continue;
        OdDbTextPtr text = OdDbText::createObject();
        text->copyFrom(attrs[i]);
        if (attrs[i]->isInvisible()) text->setVisibility(OdDb::kInvisible);
        pieces.append(OdRxObjectPtr(text.get()));
    }
    entities.append(pieces);
    return eOk;
}

namespace {

// The kinds a definition can hand over as they stand: nothing of their own
// lies inside them (no vertex records, no attributes, no dimension block),
// and their pieces are copies transformed, nothing made anew.
bool handedOverAsItStands(const OdDbObject* o) {
    // The exact class is compared. isKindOf() would also let derived classes through, such as
    // attributes, which are texts by inheritance.
    const OdRxClass* kind = o->isA();
    if (kind == OdDbBlockReference::desc())
        return static_cast<const OdDbBlockReference*>(o)->attributeStubs().empty() &&
               static_cast<const OdDbBlockReference*>(o)->ownedAttributes().empty();
    return kind == OdDbLine::desc() || kind == OdDbText::desc() || kind == OdDbMText::desc() ||
           kind == OdDbCircle::desc() || kind == OdDbArc::desc() || kind == OdDbPolyline::desc() ||
           kind == OdDbPoint::desc() || kind == OdDbSolid::desc();
}

// The last life an entry may be given while its database holds it: the
// store of entries counts one more when the database lets it go, and must
// still see that it is worn.
constexpr OdUInt16 kLastLifeInDatabase = 0xFFFD;

}  // namespace

// Explodes by moving the definition's own entities into the space that holds the reference, with
// no copies made. All conditions are tested before the first change, so eNotApplicable means that
// nothing but newIds was touched. On success the reference itself is still there, and its
// definition has no live entities left.
OdResult OdDbBlockReference::explodeHandingOverDefinition(OdDbObjectIdArray& newIds) {
    newIds.clear();
    OdDbStub* self = OdDbObjectAccess::stub(this);
    OdDbStub* spaceStub = OdDbObjectAccess::owner(this);
    OdDbDatabaseImpl* db = dbImpl(self);
    OdDbBlockTableRecord* space = stubObjectIf<OdDbBlockTableRecord>(spaceStub);
    OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(m_block);
    if (!db || !space || !btr || btr == space || self->erased || m_block->erased) return eNotApplicable;
    if (btr->isLayout() || btr->isAnonymous() || btr->isFromExternalReference()) return eNotApplicable;
    if (!attributesOf(this).empty()) return eNotApplicable;
    // Entities are changed in place and keep their class. With factors 2 and 1 a circle would have
    // to become an ellipse, so unequal factors are turned down, and mirrorings with them.
    if (m_scale.sx <= 0.0 || m_scale.sx != m_scale.sy || m_scale.sx != m_scale.sz) return eNotApplicable;
    // Another live reference would lose what it shows. The list may still name references that
    // point elsewhere by now, hence the comparison of m_block.
    for (OdDbStub* r : btr->referenceStubs())
        if (r != self && r->object && !r->erased &&
            static_cast<OdDbBlockReference*>(r->object)->m_block == m_block)
            return eNotApplicable;
    std::vector<OdDbStub*>& from = btr->entityStubs();
    size_t moving = 0;
    for (OdDbStub* s : from) {
        if (!s->object || s->erased) continue;
        const OdDbObject* o = s->object;
        const std::vector<OdDbStub*>* reactors = OdDbObjectAccess::reactors(o);
        // Only the database's own reference: no pointer to it anywhere.
        if (!handedOverAsItStands(o) || o->numRefs() != 1 || (reactors && !reactors->empty()) ||
            s->generation >= kLastLifeInDatabase)
            return eNotApplicable;
        // The applications of its XData are registered: saving registers
        // the others in the order it meets them, which is the entries' order.
        if (!o->packedXData().empty()) {
            std::vector<OdString> applications;
            o->xDataApplications(applications);
            for (const OdString& name : applications)
                if (!db->findRegApp(name)) return eNotApplicable;
        }
        ++moving;
    }

    // As explode shows them: entities on layer "0" or by block take the
    // reference's layer and colour.
    const OdGeMatrix3d m = blockTransform();
    OdDbStub* layerZero = db->findLayer(OdString(L"0"));
    std::vector<OdDbStub*>& into = space->entityStubs();
    into.reserve(into.size() + moving);
    newIds.reserve((unsigned)moving);
    // Runs from the last entity to the first, so A, B, C arrive in the space, in newIds and in the
    // order of new handles as C, B, A.
    for (size_t i = from.size(); i-- > 0;) {
        OdDbStub* s = from[i];
        if (!s->object || s->erased) continue;
        OdDbEntity* e = static_cast<OdDbEntity*>(s->object);
        // Open for write while it changes, and closed as a new entity is
        // once its last pointer goes.
        OdDbObjectPtr open(e);
        OdDbObjectAccess::setOpenMode(e, OdDb::kForWrite);
        e->transformBy(m);
        if (e->layerStub() == layerZero) e->setLayerStub(layerStub());
        if (e->color().isByBlock()) e->setColor(color());
        // The handle a copy appended now would take, and a new life of the
        // entry, so that an id of the definition's entity names it no more.
        db->byHandle.erase(s->handle);
        s->handle = db->nextHandle();
        db->byHandle.insert(s->handle, s);
        // The test above lets through at most 0xFFFC, so the value here is 0xFFFD at most and one
        // more step still fits into 16 bits.
        ++s->generation;
        ++db->changes;
        OdDbObjectAccess::setOwner(e, spaceStub);
        // place is the entry's index in its owner's list, so it is read from the size before the
        // entry is added.
        s->place = (OdUInt32)into.size();
        into.push_back(s);
        // The steps match OdDbBlockTableRecord::appendEntity() except for becameResident(): a
        // nested reference is already on its definition's list, and that call would add it a
        // second time.
        e->completeReferences(self->db);
        OdDbObjectAccess::touch(space);
        oddb::entityChanged(e);
        newIds.append(OdDbObjectId(s));
    }

    // The definition keeps its erased entities, in their order.
    std::vector<OdDbStub*> kept;
    // The moved entities are still in this list, and being live is what tells them from the rest.
    // From A, b, C, d with b and d erased, b and d stay and get places 0 and 1.
    for (OdDbStub* s : from)
        if (s->erased || !s->object) kept.push_back(s);
    for (size_t i = 0; i < kept.size(); ++i) kept[i]->place = (OdUInt32)i;
    from.swap(kept);
    // An index over the old list would still name the entities that have moved out.
    btr->dropEntityIndex();
    OdDbObjectAccess::touch(btr);
    return eOk;
}

// Draws transformed copies, so the definition is not changed. A nested reference draws itself
// through its own worldDraw(), and one beyond the nesting limit draws nothing.
bool OdDbBlockReference::worldDraw(OdGiWorldDraw* wd) const {
    NestingGuard guard;
    if (!guard.ok) return true;
    OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>(m_block);
    OdGeMatrix3d m = blockTransform();
    OdGiSubEntityTraits& traits = wd->subEntityTraits();
    OdDbStub* layerZero = dbImpl(m_block) ? dbImpl(m_block)->findLayer(OdString(L"0")) : nullptr;
    if (btr) {
        for (OdDbStub* s : btr->entityStubs()) {
            if (!s->object || s->erased) continue;
            const OdDbEntity* e = static_cast<const OdDbEntity*>(s->object);
            if (isVariableAttdef(e) || e->visibility() == OdDb::kInvisible) continue;
            OdDbEntityPtr copy;
            if (e->getTransformedCopy(m, copy) != eOk) continue;
            // The copy's own traits are set first, then overruled where it is by block or on layer
            // "0"; in the other order the reference's colour and layer would be overwritten.
            copy->setAttributes(&traits);
            if (copy->color().isByBlock()) traits.setColor(colorIndex());
            if (copy->layerStub() == layerZero) traits.setLayer(layerStub());
            copy->worldDraw(wd);
        }
    }
    for (const OdDbAttribute* a : attributesOf(this)) {
        if (a->isInvisible() || a->visibility() == OdDb::kInvisible) continue;
        a->setAttributes(&traits);
        a->worldDraw(wd);
    }
    // The traits still hold those of the last piece drawn, so the reference's own are put back.
    setAttributes(&traits);
    return true;
}

void OdDbBlockReference::dxfOutFields(OdDxfOut& out) const {
    OdDbEntity::dxfOutFields(out);
    out.subclass("AcDbBlockReference");
    bool hasAttributes = false;
    for (OdDbStub* s : m_attributes)
        if (s->object && !s->erased) hasAttributes = true;
    if (hasAttributes) out.i16(66, 1);
    out.name(2, m_block);
    // DXF holds the insertion point in the coordinate system of the normal; dxfInEnd() turns it
    // back into a world point.
    out.point(10, wcsToOcs(m_position, m_normal));
    // A factor of 1 is left out.
    if (m_scale.sx != 1.0) out.real(41, m_scale.sx);
    if (m_scale.sy != 1.0) out.real(42, m_scale.sy);
    if (m_scale.sz != 1.0) out.real(43, m_scale.sz);
    if (m_rotation != 0.0) out.angle(50, normalizeAngle(m_rotation));
    out.normal(m_normal);
}

// Stores values as they come. The coordinates of the position and the normal arrive in separate
// groups, and the normal is written last, so the conversion has to wait for dxfInEnd().
bool OdDbBlockReference::dxfInField(OdDxfIn& in, const OdDxfGroup& g) {
    switch (g.code) {
        case 2: m_block = in.block(g); return true;
        case 10: m_position.x = in.real(g); return true;
        case 20: m_position.y = in.real(g); return true;
        case 30: m_position.z = in.real(g); return true;
        case 41: m_scale.sx = in.real(g); return true;
        case 42: m_scale.sy = in.real(g); return true;
        case 43: m_scale.sz = in.real(g); return true;
        case 50: m_rotation = in.angle(g); return true;
        case 66: return true;  // attributes follow: the reader sees them
        case 70: case 71: case 44: case 45: return true;  // a minsert's grid: one insertion is kept
        case 210: m_normal.x = in.real(g); return true;
        case 220: m_normal.y = in.real(g); return true;
        case 230: m_normal.z = in.real(g); return true;
        default: return OdDbEntity::dxfInField(in, g);
    }
}

void OdDbBlockReference::dxfInEnd(OdDxfIn&) {
    // The normal needs its unit length before the position is converted with it. With the normal
    // (0,0,-1) a stored point (2,3,0) becomes (-2,3,0).
    m_normal.normalize();
    m_position = ocsToWcs(m_position, m_normal);
    // A zero factor, which setScaleFactors() refuses, is read as 1.
    if (m_scale.sx == 0.0) m_scale.sx = 1.0;
    if (m_scale.sy == 0.0) m_scale.sy = 1.0;
    if (m_scale.sz == 0.0) m_scale.sz = 1.0;
}
