// Copying between drawings (and within one): wblock, insert,
// wblockCloneObjects and deepCloneObjects. A copy refers to the target's
// records of the same names (layers, linetypes, text styles, blocks), made
// there when missing; nested block definitions come along.
#include <unordered_map>

#include "DbAttribute.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbDictionary.h"
#include "DbDimStyleTableRecord.h"
#include "DbGroup.h"
#include "DbHostAppServices.h"
#include "DbIdMapping.h"
#include "DbLayerTableRecord.h"
#include "DbLinetypeTableRecord.h"
#include "DbMText.h"
#include "DbText.h"
#include "DbXData.h"
#include "DxfIo.h"

namespace {

// Copies objects from a source drawing into a target, which may be the same drawing. Cloner does
// the work behind every copying function here: entity clones an entity and repoints what it refers
// to through record and block, and block calls entity for its contents, so nested definitions are
// copied by recursion. m_map remembers where each source record or block went, so shared ones are
// made once. The OdDbDatabase functions choose the drawings, the policy for duplicate names and
// the order of work, and OdDbIdMapping hands the resulting pairs to the caller.
class Cloner {
public:
    // Both drawings are held by reference and must outlive the cloner. m_same compares addresses,
    // so it is true just when both references name one drawing object.
    Cloner(OdDbDatabaseImpl& src, OdDbDatabaseImpl& dst, OdDb::DuplicateRecordCloning drc, OdDbIdMapping* idMap)
        : m_src(src), m_dst(dst), m_drc(drc), m_idMap(idMap), m_same(&src == &dst) {}

    // The target's record for a record of the source (a layer, linetype,
    // text style, dimension style or application).
    OdDbStub* record(OdDbStub* s) {
        if (!s || !s->object) return nullptr;
        // Within one drawing a record serves as its own copy.
        if (m_same) return s;
        auto it = m_map.find(s);
        if (it != m_map.end()) return it->second;
        OdDbSymbolTableRecord* r = stubObjectIf<OdDbSymbolTableRecord>(s);
        OdDbStub* srcTable = OdDbObjectAccess::owner(r);
        OdDbStub* dstTable = targetTable(srcTable);
        // A record whose owner is none of the tables targetTable knows has no place in the target
        // and yields null.
        if (!r || !dstTable) return nullptr;
        // A block definition also needs its entities copied, so it takes the path through block.
        if (r->isKindOf(OdDbBlockTableRecord::desc())) return block(s, r->getName(), false);
        OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(dstTable);
        OdDbStub* existing = t->findStub(r->getName());
        // Records are matched by name, and unless replacing was asked for, the target's data wins.
        // A red source layer "Walls" meeting a blue "Walls" in the target leaves the copies on the
        // blue layer.
        if (existing && m_drc != OdDb::kDrcReplace) {
            m_map[s] = existing;
            pair(s, existing);
            return existing;
        }
        // The clone still holds ids of the source's records, so fixRecord has to repoint them
        // before the copy enters the target or its data is taken over. That may call record again,
        // from layer to linetype to text style, a chain that ends by itself, so m_map can wait
        // until afterwards.
        OdSmartPtr<OdDbSymbolTableRecord> copy = OdDbSymbolTableRecord::cast(r->clone().get());
        fixRecord(copy.get());
        if (existing) {
            // Replace the data of the target's record, keeping its id.
            OdDbSymbolTableRecord* target = stubObject<OdDbSymbolTableRecord>(existing);
            // The target's record is put in write mode for the setters and gets its former mode
            // back, so a caller that has it open notices no change of mode.
            OdDb::OpenMode mode = target->openMode();
            OdDbObjectAccess::setOpenMode(target, OdDb::kForWrite);
            replaceRecordData(target, copy.get());
            OdDbObjectAccess::setOpenMode(target, mode);
            m_map[s] = existing;
            pair(s, existing);
            return existing;
        }
        OdDbStub* added = (OdDbStub*)t->addRecord(copy.get());
        m_map[s] = added;
        pair(s, added);
        return added;
    }

    // The target's copy of a block definition of the source, under a name;
    // redefine empties and refills a target definition of that name.
    OdDbStub* block(OdDbStub* s, const OdString& name, bool redefine, const OdGePoint3d* origin = nullptr) {
        OdDbBlockTableRecord* srcBlock = stubObjectIf<OdDbBlockTableRecord>(s);
        if (!srcBlock) return nullptr;
        // References within one drawing share the definition. Just a redefinition copies here, as
        // when insert fills one block from another of the same drawing.
        if (m_same && !redefine) return s;
        auto it = m_map.find(s);
        // A redefinition passes over an earlier mapping, because its result must end up under the
        // name asked for.
        if (it != m_map.end() && !redefine) return it->second;
        OdDbSymbolTable* bt = stubObject<OdDbSymbolTable>(m_dst.blockTable);
        OdDbStub* existing = bt->findStub(name);
        // Nested blocks come here with redefine false. An insert therefore refills the block it
        // names, but leaves alone a nested block whose name the target already has.
        if (existing && !redefine && m_drc != OdDb::kDrcReplace) {
            m_map[s] = existing;
            pair(s, existing);
            return existing;
        }
        // The copies are made first: a copy that fails leaves the target's
        // definition as it was.
        OdDbStub* target = existing;
        // A new definition gets its properties now and its entities at the end. A given origin
        // overrides the source block's, which is how model space becomes a block with INSBASE as
        // its origin.
        if (!target) {
            OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
            rec->setName(name);
            rec->setOrigin(origin ? *origin : srcBlock->origin());
            rec->setComments(srcBlock->comments());
            rec->setPackedXData(srcBlock->packedXData());
            target = (OdDbStub*)bt->addRecord(rec.get());
            if (!target) return nullptr;
        }
        // The map must be filled before the entities are copied: a reference further down that
        // leads back to this block then finds its target here instead of recursing without end.
        m_map[s] = target;
        pair(s, target);
        std::vector<OdDbEntityPtr> copies;
        for (OdDbStub* e : srcBlock->entityStubs()) {
            if (!e->object || e->erased) continue;
            OdDbEntityPtr c = entity(static_cast<OdDbEntity*>(e->object));
            if (!c.isNull()) copies.push_back(c);
        }
        OdDbBlockTableRecord* dstBlock = stubObject<OdDbBlockTableRecord>(target);
        if (existing) {
            // The old contents are erased only now, with the copies already in hand, and before
            // those are appended, so the loop doesn't meet them.
            for (OdDbStub* e : dstBlock->entityStubs())
                if (e->object && !e->erased) eraseInternally(e->object, true);
            OdDb::OpenMode mode = dstBlock->openMode();
            OdDbObjectAccess::setOpenMode(dstBlock, OdDb::kForWrite);
            dstBlock->setOrigin(origin ? *origin : srcBlock->origin());
            // Empty comments in the source don't wipe those of the target.
            if (!srcBlock->comments().isEmpty()) dstBlock->setComments(srcBlock->comments());
            OdDbObjectAccess::setOpenMode(dstBlock, mode);
        }
        // Appended in the order of the source's entities.
        for (auto& c : copies) dstBlock->appendEntity(c.get());
        return target;
    }

    // A copy of an entity of the source, its references made the target's.
    OdDbEntityPtr entity(const OdDbEntity* e) {
        // A clone that isn't an entity becomes null here, and the callers skip it.
        OdDbEntityPtr c = OdDbEntity::cast(e->clone().get());
        if (c.isNull()) return c;
        fixEntity(c.get());
        // The definition has to exist in the target before the reference can point at it, so block
        // may copy it first, with all that is nested in it. If the source's reference has no
        // definition, the copy's id is set to null.
        if (e->isKindOf(OdDbBlockReference::desc())) {
            OdDbBlockReference* ref = static_cast<OdDbBlockReference*>(c.get());
            OdDbStub* srcBlock = (OdDbStub*)static_cast<const OdDbBlockReference*>(e)->blockTableRecord();
            OdDbBlockTableRecord* b = stubObjectIf<OdDbBlockTableRecord>(srcBlock);
            OdDbStub* dstBlock = b ? block(srcBlock, b->getName(), false) : nullptr;
            ref->setBlockTableRecord(OdDbObjectId(dstBlock));
            // Attributes belong to the reference and came along with its clone, but their layers,
            // linetypes and text styles are still the source's.
            for (const auto& a : ref->ownedAttributes()) fixEntity(a.get());
        }
        return c;
    }

    void pair(OdDbStub* from, OdDbStub* to) {
        // Without a mapping nothing is reported. The second flag is false for what came along by
        // reference; cloneInto assigns the same key again with true for an object the caller asked
        // for, and that pair replaces this one.
        if (m_idMap) m_idMap->assign(OdDbIdPair(OdDbObjectId(from), OdDbObjectId(to), true, false, true));
    }

    void registerApps(const OdDbObject* o) {
        // Extended data names its applications, and each name must be registered in the target. An
        // application already registered there is left as it is.
        if (o->packedXData().empty()) return;
        std::vector<OdString> names;
        o->xDataApplications(names);
        for (const OdString& n : names)
            if (!m_dst.findRegApp(n)) m_dst.ensureRegApp(n);
    }

private:
    OdDbStub* targetTable(OdDbStub* srcTable) {
        // Tables are matched by identity with the source drawing's own stubs, so each record lands
        // in the table of the same role.
        if (srcTable == m_src.layerTable) return m_dst.layerTable;
        if (srcTable == m_src.linetypeTable) return m_dst.linetypeTable;
        if (srcTable == m_src.textStyleTable) return m_dst.textStyleTable;
        if (srcTable == m_src.dimStyleTable) return m_dst.dimStyleTable;
        if (srcTable == m_src.regAppTable) return m_dst.regAppTable;
        if (srcTable == m_src.blockTable) return m_dst.blockTable;
        if (srcTable == m_src.ucsTable) return m_dst.ucsTable;
        if (srcTable == m_src.viewTable) return m_dst.viewTable;
        if (srcTable == m_src.viewportTable) return m_dst.viewportTable;
        return nullptr;
    }

    void fixRecord(OdDbSymbolTableRecord* r) {
        // The ids of a record cloned within its own drawing are already right.
        if (m_same) return;
        if (OdDbLayerTableRecord* l = OdDbLayerTableRecord::cast(r).get())
            l->setLinetypeObjectId(OdDbObjectId(record((OdDbStub*)l->linetypeObjectId())));
        // A dash without a shape has a null style id, and stays that way.
        if (OdDbLinetypeTableRecord* lt = OdDbLinetypeTableRecord::cast(r).get())
            for (int i = 0; i < lt->numDashes(); ++i)
                if (!lt->shapeStyleAt(i).isNull()) lt->setShapeStyleAt(i, OdDbObjectId(record((OdDbStub*)lt->shapeStyleAt(i))));
        if (OdDbDimStyleTableRecord* d = OdDbDimStyleTableRecord::cast(r).get())
            if (!d->dimtxsty().isNull()) d->setDimtxsty(OdDbObjectId(record((OdDbStub*)d->dimtxsty())));
        registerApps(r);
    }

    void replaceRecordData(OdDbSymbolTableRecord* target, OdDbSymbolTableRecord* copy) {
        OdString name = target->getName();
        target->copyFrom(copy);
        // Records copy their data through their clone; take it field by field
        // for the kinds whose data matters to drawing.
        // The record is reached through a raw pointer: a smart pointer's
        // release would close it, and the setters below need it open.
        if (target->isKindOf(OdDbLayerTableRecord::desc())) {
            // The linetype id taken from the copy is already the target's, because fixRecord ran
            // on the copy before this call.
            OdDbLayerTableRecord* t = static_cast<OdDbLayerTableRecord*>(target);
            OdDbLayerTableRecord* c = static_cast<OdDbLayerTableRecord*>(copy);
            t->setColor(c->color());
            t->setLinetypeObjectId(c->linetypeObjectId());
            t->setLineWeight(c->lineWeight());
            t->setIsOff(c->isOff());
            t->setIsFrozen(c->isFrozen());
            t->setIsLocked(c->isLocked());
            t->setIsPlottable(c->isPlottable());
        }
        (void)name;
    }

    void fixEntity(OdDbEntity* c) {
        registerApps(c);
        if (m_same) return;
        OdDbStub* layer = record(c->layerStub());
        // An entity needs a layer, so one whose layer can't be resolved goes on layer 0 of the
        // target. A linetype that can't be resolved just becomes null.
        c->setLayerStub(layer ? layer : m_dst.ensureLayer(OdString(L"0")));
        c->setLinetypeStub(record(c->linetypeStub()));
        // Both kinds of text carry their own style id, so each is tried; a null id stays null
        // through record.
        if (OdDbText* t = OdDbText::cast(c).get()) t->setTextStyle(OdDbObjectId(record((OdDbStub*)t->textStyle())));
        if (OdDbMText* t = OdDbMText::cast(c).get()) t->setTextStyle(OdDbObjectId(record((OdDbStub*)t->textStyle())));
    }

    OdDbDatabaseImpl& m_src;
    OdDbDatabaseImpl& m_dst;
    // Consulted when the target already has a record of the same name.
    OdDb::DuplicateRecordCloning m_drc;
    // May be null; wblock and insert pass none.
    OdDbIdMapping* m_idMap;
    bool m_same;
    std::unordered_map<OdDbStub*, OdDbStub*> m_map;  // source entry -> target entry
};

OdDbDatabasePtr newDatabaseLike(const OdDbDatabase* db) {
    // Copying doesn't scale coordinates, so the new drawing takes over the measurement system and
    // units that give them their meaning.
    OdDbDatabasePtr out = db->appServices()->createDatabase(true, db->getMEASUREMENT());
    out->setINSUNITS(db->getINSUNITS());
    return out;
}

OdDbStub* sourceBlock(OdDbDatabaseImpl& src, const OdString& name) {
    // Model space is matched without regard to case and taken from its own stub. The caller has to
    // check for a null result.
    if (name.iCompare(OdDbBlockTableRecord::modelSpaceStr()) == 0) return src.modelSpace;
    return src.findBlock(name);
}

}  // namespace

OdDbDatabasePtr OdDbDatabase::wblock(const OdDbObjectIdArray& outObjIds, const OdGePoint3d& basePoint) {
    OdDbDatabasePtr out = newDatabaseLike(this);
    Cloner cloner(*m_impl, *out->impl(), OdDb::kDrcIgnore, nullptr);
    OdDbBlockTableRecord* ms = stubObject<OdDbBlockTableRecord>(out->impl()->modelSpace);
    for (const OdDbObjectId& id : outObjIds) {
        OdDbStub* s = (OdDbStub*)id;
        // Ids that are null, erased, of another drawing or not of an entity are passed over
        // without an error, so the result can hold fewer entities than there are ids.
        if (!s || s->db != this || !s->object || s->erased || !s->object->isKindOf(OdDbEntity::desc())) continue;
        OdDbEntityPtr c = cloner.entity(static_cast<OdDbEntity*>(s->object));
        if (!c.isNull()) ms->appendEntity(c.get());
    }
    // The entities keep their coordinates; the base point is stored as INSBASE, which insert later
    // uses as the origin of the block it makes.
    out->setINSBASE(basePoint);
    return out;
}

OdDbDatabasePtr OdDbDatabase::wblock(OdDbObjectId blockId) {
    OdDbBlockTableRecord* btr = stubObjectIf<OdDbBlockTableRecord>((OdDbStub*)blockId);
    // btr is tested first, so db is read only from a stub that exists.
    if (!btr || ((OdDbStub*)blockId)->db != this) throw OdError(eInvalidInput, OdString(L"Not a block of this drawing"));
    OdDbObjectIdArray ids;
    for (OdDbStub* s : btr->entityStubs())
        if (!s->erased) ids.append(OdDbObjectId(s));
    // With the block's origin as base point, inserting the new drawing elsewhere gives a
    // definition with the same origin.
    return wblock(ids, btr->origin());
}

OdDbDatabasePtr OdDbDatabase::wblock() {
    OdDbDatabasePtr out = newDatabaseLike(this);
    Cloner cloner(*m_impl, *out->impl(), OdDb::kDrcIgnore, nullptr);
    // Every record, every definition, then both spaces.
    for (OdDbStub* table : {m_impl->linetypeTable, m_impl->textStyleTable, m_impl->layerTable, m_impl->dimStyleTable,
                            m_impl->regAppTable, m_impl->ucsTable, m_impl->viewTable}) {
        OdDbSymbolTable* t = stubObject<OdDbSymbolTable>(table);
        if (!t) continue;
        // The order of the tables isn't critical: record copies on demand what a layer or
        // dimension style refers to, and a later visit gets that copy from the map.
        for (OdDbStub* r : t->recordStubs())
            if (!r->erased) cloner.record(r);
    }
    OdDbSymbolTable* bt = stubObject<OdDbSymbolTable>(m_impl->blockTable);
    for (OdDbStub* r : bt->recordStubs()) {
        // The new drawing has its two spaces already; they are filled below and not made as
        // definitions.
        if (r->erased || r == m_impl->modelSpace || r == m_impl->paperSpace) continue;
        cloner.block(r, stubObject<OdDbBlockTableRecord>(r)->getName(), false);
    }
    // Cloner's map holds records and blocks but no entities, so the copies of the spaces' entities
    // are noted here for the groups.
    std::unordered_map<OdDbStub*, OdDbStub*> copied;  // source entity -> its copy
    auto space = [&](OdDbStub* from, OdDbStub* to) {
        OdDbBlockTableRecord* f = stubObject<OdDbBlockTableRecord>(from);
        OdDbBlockTableRecord* t = stubObject<OdDbBlockTableRecord>(to);
        if (!f || !t) return;
        for (OdDbStub* e : f->entityStubs()) {
            if (!e->object || e->erased) continue;
            OdDbEntityPtr c = cloner.entity(static_cast<OdDbEntity*>(e->object));
            if (c.isNull()) continue;
            OdDbStub* copy = (OdDbStub*)t->appendEntity(c.get());
            copied[e] = copy;
        }
    };
    space(m_impl->modelSpace, out->impl()->modelSpace);
    space(m_impl->paperSpace, out->impl()->paperSpace);
    // Groups, with their members' copies.
    OdDbDictionary* groups = stubObjectIf<OdDbDictionary>(m_impl->namedDictionary(L"ACAD_GROUP", false));
    OdDbDictionary* outGroups = stubObjectIf<OdDbDictionary>(out->impl()->namedDictionary(L"ACAD_GROUP", true));
    if (groups && outGroups) {
        for (const auto& e : groups->entries()) {
            OdDbGroup* g = stubObjectIf<OdDbGroup>(e.second.object);
            if (!g || e.second.object->erased) continue;
            OdDbGroupPtr ng = OdDbGroup::createObject();
            ng->setDescription(g->description());
            ng->setSelectable(g->isSelectable());
            for (OdDbStub* m : g->memberStubs()) {
                auto it = copied.find(m);
                // A member that is erased or wasn't copied from either space is left out: a group
                // of three with one erased member gets two.
                if (it != copied.end() && !m->erased) ng->append(OdDbObjectId(it->second));
            }
            outGroups->enter(e.second.name, ng.get());
            if (g->isAnonymous()) {
                OdDb::OpenMode mode = ng->openMode();
                // The group is entered first, under its old name, then put in write mode for
                // setAnonymous and given its mode back.
                OdDbObjectAccess::setOpenMode(ng.get(), OdDb::kForWrite);
                ng->setAnonymous();
                OdDbObjectAccess::setOpenMode(ng.get(), mode);
            }
        }
    }
    // Taken over whole, ids included, so the four record ids still point into the source until the
    // lines below replace them. The tables were copied above, so record finds their copies in its
    // map.
    out->impl()->header = m_impl->header;
    // The header's records are the copy's own.
    OdDbDatabaseImpl& o = *out->impl();
    o.header.clayer = cloner.record(m_impl->header.clayer);
    o.header.textstyle = cloner.record(m_impl->header.textstyle);
    o.header.celtype = cloner.record(m_impl->header.celtype);
    o.header.dimstyle = cloner.record(m_impl->header.dimstyle);
    o.ensureDefaults();
    return out;
}

OdDbObjectId OdDbDatabase::insert(const OdString& destinationBlockName, OdDbDatabase* source, bool) {
    if (!source) throw OdError(eNullDatabase);
    OdGePoint3d base = source->getINSBASE();
    Cloner cloner(*source->impl(), *m_impl, OdDb::kDrcIgnore, nullptr);
    // The entities aren't moved; INSBASE becomes the block's origin. With INSBASE at (10, 0, 0), a
    // point at (12, 0, 0) lies 2 from the origin. A block that already has this name is refilled
    // and keeps its id.
    return OdDbObjectId(cloner.block(source->impl()->modelSpace, destinationBlockName, true, &base));
}

OdDbObjectId OdDbDatabase::insert(const OdString& sourceBlockName, const OdString& destinationBlockName,
                                  OdDbDatabase* source, bool) {
    if (!source) throw OdError(eNullDatabase);
    OdDbStub* src = sourceBlock(*source->impl(), sourceBlockName);
    // An unknown name gives a null id, while a null source throws.
    if (!src) return OdDbObjectId();
    // A block inserted onto itself would be emptied and refilled with copies of its own entities,
    // so its id is returned at once.
    if (source == this && src == m_impl->findBlock(destinationBlockName)) return OdDbObjectId(src);
    OdGePoint3d origin = src == source->impl()->modelSpace ? source->getINSBASE()
                                                             : stubObject<OdDbBlockTableRecord>(src)->origin();
    Cloner cloner(*source->impl(), *m_impl, OdDb::kDrcIgnore, nullptr);
    return OdDbObjectId(cloner.block(src, destinationBlockName, true, &origin));
}

void OdDbDatabase::insert(const OdGeMatrix3d& xform, OdDbDatabase* source, bool) {
    if (!source) throw OdError(eNullDatabase);
    Cloner cloner(*source->impl(), *m_impl, OdDb::kDrcIgnore, nullptr);
    OdDbBlockTableRecord* from = stubObject<OdDbBlockTableRecord>(source->impl()->modelSpace);
    OdDbBlockTableRecord* to = stubObject<OdDbBlockTableRecord>(m_impl->modelSpace);
    if (!from || !to) return;
    // All copies are made before any is appended. When the source is this same drawing, from and
    // to are one block, and appending inside the loop would change the list being walked.
    std::vector<OdDbEntityPtr> copies;
    for (OdDbStub* e : from->entityStubs()) {
        if (!e->object || e->erased) continue;
        OdDbEntityPtr c = cloner.entity(static_cast<OdDbEntity*>(e->object));
        // A copy that can't take the transform is dropped, such as a circle under a scale that
        // differs along its two plane axes.
        if (c.isNull() || c->transformBy(xform) != eOk) continue;
        copies.push_back(c);
    }
    for (auto& c : copies) to->appendEntity(c.get());
}

namespace {
void cloneInto(OdDbDatabaseImpl& src, OdDbDatabaseImpl& dst, const OdDbObjectIdArray& ids, OdDbObjectId ownerId,
               OdDbIdMapping& idMap, OdDb::DuplicateRecordCloning drc) {
    OdDbStub* owner = (OdDbStub*)ownerId;
    // The owner has to live in the target drawing, since the copies are added to it.
    if (!owner || !owner->object || owner->db != dst.self) throw OdError(eInvalidOwnerObject);
    idMap.setOrigDb(src.self);
    idMap.setDestDb(dst.self);
    idMap.setDuplicateRecordCloning(drc);
    Cloner cloner(src, dst, drc, &idMap);
    OdDbObject* o = owner->object;
    for (const OdDbObjectId& id : ids) {
        OdDbStub* s = (OdDbStub*)id;
        if (!s || s->db != src.self || !s->object || s->erased) continue;
        // The owner's kind decides what is accepted: a block record takes entities and skips other
        // objects, a symbol table takes records, a dictionary takes objects under a key.
        if (OdDbBlockTableRecord* btr = OdDbBlockTableRecord::cast(o).get()) {
            if (!s->object->isKindOf(OdDbEntity::desc())) continue;
            OdDbEntityPtr c = cloner.entity(static_cast<OdDbEntity*>(s->object));
            if (c.isNull()) continue;
            OdDbStub* added = (OdDbStub*)btr->appendEntity(c.get());
            idMap.assign(OdDbIdPair(id, OdDbObjectId(added), true, true, true));
        } else if (o->isKindOf(OdDbSymbolTable::desc())) {
            OdDbStub* r = cloner.record(s);
            if (r) idMap.assign(OdDbIdPair(id, OdDbObjectId(r), true, true, true));
        } else if (OdDbDictionary* dict = OdDbDictionary::cast(o).get()) {
            OdDbDictionary* srcOwner = stubObjectIf<OdDbDictionary>(OdDbObjectAccess::owner(s->object));
            // The copy keeps the key it has in its source dictionary; an object whose owner is no
            // dictionary is entered as "*A".
            OdString key = srcOwner ? srcOwner->nameAt(id) : OdString(L"*A");
            OdDbObjectPtr c = OdDbObject::cast(s->object->clone().get());
            if (c.isNull()) continue;
            // When the key is taken and duplicates are ignored, the id is paired with the target's
            // own object, the first flag is false, and the clone is let go.
            if (dict->has(key) && drc == OdDb::kDrcIgnore) {
                idMap.assign(OdDbIdPair(id, dict->getAt(key), false, true, true));
                continue;
            }
            cloner.registerApps(c.get());
            OdDbObjectId added = dict->enter(key, c.get());
            idMap.assign(OdDbIdPair(id, added, true, true, true));
        } else {
            throw OdError(eInvalidOwnerObject);
        }
    }
}
}  // namespace

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& objectIds, OdDbObjectId ownerId, OdDbIdMapping& idMap,
                                      OdDb::DuplicateRecordCloning drc, bool) {
    OdDbStub* owner = (OdDbStub*)ownerId;
    if (!owner || !owner->db) throw OdError(eInvalidOwnerObject);
    // The target drawing is found through the owner, so the owner's stub must name its drawing.
    cloneInto(*m_impl, *owner->db->impl(), objectIds, ownerId, idMap, drc);
}

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& objectIds, OdDbObjectId ownerId, OdDbIdMapping& idMap,
                                    bool) {
    // Source and target are the same, so layers, styles and block definitions are shared and just
    // the listed objects are copied.
    cloneInto(*m_impl, *m_impl, objectIds, ownerId, idMap, OdDb::kDrcIgnore);
}

// --- OdDbIdMapping

void OdDbIdMapping::assign(const OdDbIdPair& pair) {
    // m_index maps a key to its position in m_pairs, so a key occurs once. Assigning it again
    // overwrites the pair in place and keeps the order of first assignment.
    auto it = m_index.find((OdDbStub*)pair.key());
    if (it != m_index.end()) {
        m_pairs[it->second] = pair;
        return;
    }
    m_index[(OdDbStub*)pair.key()] = m_pairs.size();
    m_pairs.push_back(pair);
}

bool OdDbIdMapping::compute(OdDbIdPair& pair) const {
    // The pair is both input and output: its key is looked up, and on success the whole pair is
    // overwritten. On failure it stays as it was.
    auto it = m_index.find((OdDbStub*)pair.key());
    if (it == m_index.end()) return false;
    pair = m_pairs[it->second];
    return true;
}

bool OdDbIdMapping::del(const OdDbObjectId& key) {
    auto it = m_index.find((OdDbStub*)key);
    if (it == m_index.end()) return false;
    size_t i = it->second;
    m_pairs.erase(m_pairs.begin() + (long)i);
    // Erasing moves the later pairs down, so their stored positions are wrong and the index is
    // rebuilt. Deleting A from A, B, C moves B from 1 to 0.
    m_index.clear();
    for (size_t k = 0; k < m_pairs.size(); ++k) m_index[(OdDbStub*)m_pairs[k].key()] = k;
    return true;
}
