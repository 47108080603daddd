// KpEnt: exploding entities into their pieces, as objects of no drawing or
// into model space of the current drawing.
//
// The source is erased last, once its pieces are complete and - in model
// space - all in: a failure on the way (a definition that does not open,
// a piece model space refuses, an erase the host refuses) takes back what
// was added and leaves the source, so nothing is lost and nothing doubled.
#include "KpEnt.h"

#include <vector>

#include "DbAttribute.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"

namespace {

// The tags of a reference's attributes, each to be claimed once.
std::vector<OdString> attributeTags(const OdDbBlockReference* reference) {
    std::vector<OdString> tags;
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it.isNull() && !it->done(); it->step()) {
        OdDbAttributePtr attribute = OdDbAttribute::cast(it->entity().get());
        if (!attribute.isNull()) tags.push_back(attribute->tag());
    }
    return tags;
}

// True when the definition's entity is an attribute definition whose place
// the reference fills with an attribute of its own (one of the tags, which
// it then claims).
bool filledByAttribute(const OdDbEntity* entity, std::vector<OdString>& tags) {
    const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(entity).get();
    if (!definition || definition->isConstant()) return false;
    for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
        if (tag->iCompare(definition->tag()) != 0) continue;
        tags.erase(tag);
        return true;
    }
    return false;
}

// Gives the pieces from position first on the XData of the definition's
// entities, in order. A piece in the place of an attribute definition that
// shows one of the reference's attributes is that attribute, and keeps the
// attribute's own XData; the attributes without a definition come after
// the definition's entities and take nothing.
OdResult pairXData(OdArray<OdRxObjectPtr>& pieces, unsigned first, const OdDbBlockReference* reference) {
    OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    if (definition.isNull()) return eNotFound;
    OdDbObjectIteratorPtr it = definition->newIterator(true, true);
    if (it.isNull()) return eInvalidInput;
    std::vector<OdString> tags = attributeTags(reference);
    for (unsigned i = first; i < pieces.size() && !it->done(); ++i, it->step()) {
        OdDbEntityPtr source = it->entity();
        if (source.isNull()) break;
        if (filledByAttribute(source.get(), tags)) continue;
        OdResBufPtr xdata = source->xData();
        if (xdata.isNull()) continue;
        OdDbEntityPtr piece(pieces[i].get());
        piece->setXData(xdata.get());
    }
    return eOk;
}

// Explodes one entity, appending its pieces; exploded says whether the
// library gave pieces. With eraseSource the source goes once they are
// complete; a failure before that removes the pieces again.
OdResult explodeInto(OdArray<OdRxObjectPtr>& pieces, OdDbObjectId id, bool eraseSource, bool& exploded) {
    exploded = false;
    if (id.isNull()) return eNotFound;
    if (!id.isValid()) return eInvalidInput;
    OdDbEntityPtr entity(id.openObject().get());
    if (entity.isNull()) return eNotFound;

    unsigned first = pieces.size();
    if (entity->explode(pieces) != eOk) {
        pieces.resize(first);
        return eOk;
    }
    if (OdDbBlockReference* reference = OdDbBlockReference::cast(entity.get()).get()) {
        OdResult paired = pairXData(pieces, first, reference);
        if (paired != eOk) {
            pieces.resize(first);
            return paired;
        }
    }
    entity.release();
    if (eraseSource) {
        OdResult erased = KpEnt::DeleteEnt(id);
        if (erased != eOk) {
            pieces.resize(first);
            return erased;
        }
    }
    exploded = true;
    return eOk;
}

// Takes back entities appended to model space.
void eraseAll(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) KpEnt::DeleteEnt(id);
}

// Explodes one entity into model space, its pieces appended last to first;
// the source is erased once they are all in.
OdResult explodeIntoModelSpace(OdDbObjectIdArray& newIds, OdDbObjectId id, bool& exploded) {
    exploded = false;
    newIds.clear();
    if (id.isNull()) return eNotFound;
    if (!id.isValid()) return eInvalidInput;
    OdArray<OdRxObjectPtr> pieces;
    bool hasPieces = false;
    OdResult result = explodeInto(pieces, id, false, hasPieces);
    if (result != eOk || !hasPieces) return result;

    for (unsigned i = pieces.size(); i-- > 0;) {
        OdDbEntityPtr piece(pieces[i].get());
        OdDbObjectId pieceId;
        OdResult added = KpEnt::AddEntToModalSpace(pieceId, piece.get());
        pieces.removeAt(i);
        if (added != eOk) {
            eraseAll(newIds);
            newIds.clear();
            return added;
        }
        newIds.append(pieceId);
    }
    OdResult erased = KpEnt::DeleteEnt(id);
    if (erased != eOk) {
        eraseAll(newIds);
        newIds.clear();
        return erased;
    }
    exploded = true;
    return eOk;
}

}  // namespace

OdResult KpEnt::Explode(OdArray<OdRxObjectPtr>& pieces, OdDbObjectId id) {
    bool exploded = false;
    return explodeInto(pieces, id, true, exploded);
}

OdResult KpEnt::Explode(OdArray<OdRxObjectPtr>& pieces, OdDbObjectIdArray& ids) {
    if (ids.isEmpty()) return eNotFound;
    bool any = false;
    for (unsigned i = ids.size(); i-- > 0;) {
        bool exploded = false;
        if (explodeInto(pieces, ids[i], true, exploded) != eOk || !exploded) continue;
        ids.removeAt(i);
        any = true;
    }
    return any ? eOk : eNotFound;
}

OdResult KpEnt::Explode(OdDbObjectIdArray& newIds, OdDbObjectId id) {
    bool exploded = false;
    return explodeIntoModelSpace(newIds, id, exploded);
}

OdResult KpEnt::Explode(OdDbObjectIdArray& newIds, OdDbObjectIdArray& ids) {
    if (ids.isEmpty()) return eNotFound;
    newIds.clear();
    bool any = false;
    for (unsigned i = ids.size(); i-- > 0;) {
        OdDbObjectIdArray pieceIds;
        bool exploded = false;
        if (explodeIntoModelSpace(pieceIds, ids[i], exploded) != eOk || !exploded) continue;
        ids.removeAt(i);
        newIds.append(pieceIds);
        any = true;
    }
    return any ? eOk : eNotFound;
}
