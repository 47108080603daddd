// Entity names and the odre functions that pass objects between a module
// and the host: names from ids and back, objects handed over with
// odreCloseIt, and result-buffer lists of the drawing library in the
// host's form.
#include "entity_names.h"

#include <cstdlib>
#include <cstring>

#include "DbDatabase.h"
#include "DbObject.h"
#include "OdError.h"
#include "ResBuf.h"
#include "document_manager.h"
#include "resbuf.h"

namespace vaelmor::host {

bool nameOfId(const OdDbObjectId& id, long name[2]) {
    HostDocManager& docs = HostDocManager::instance();
    OdDbDatabase* db = docs.database();
    if (id.isNull() || !db || !id.isValid() || id.database() != db) return false;
    name[0] = (long)(OdUInt64)id.getHandle();
    name[1] = docs.serial();
    return true;
}

OdDbObjectId idOfName(const long name[2]) {
    HostDocManager& docs = HostDocManager::instance();
    OdDbDatabase* db = docs.database();
    if (!name || !db || name[0] == 0 || name[1] != docs.serial()) return OdDbObjectId();
    return db->getOdDbObjectId(OdDbHandle((OdUInt64)name[0]));
}

}  // namespace vaelmor::host

using namespace vaelmor::host;

int odreGetSdsName(sds_name name, const OdDbObjectId& id) {
    if (!name) return RTERROR;
    if (!nameOfId(id, name)) {
        name[0] = name[1] = 0;
        return RTERROR;
    }
    return RTNORM;
}

int odreGetObjectId(OdDbObjectId& id, const sds_name name) {
    id = idOfName(name);
    return id.isNull() ? RTERROR : RTNORM;
}

// Objects reach the drawing when a module appends them; the host only has
// to agree that they are there (0, 1), or erase what it is given (2).
int odreCloseIt(int kind, OdDbDatabase* database, OdDbObject*, OdDbObject* object) {
    if (!object || !object->isDBRO()) return 0;
    if (database && object->database() != database) return 0;
    switch (kind) {
    case 0:
    case 1:
        return 1;
    case 2:
        try {
            if (object->isErased()) return 1;
            if (!object->isWriteEnabled() && object->upgradeOpen() != eOk) return 0;
            return object->erase(true) == eOk ? 1 : 0;
        } catch (const OdError&) {
            return 0;
        }
    default:
        return 0;
    }
}

int odreOdResBuf2Sds(const OdResBuf* list, sds_resbuf** result) {
    if (!result) return RTERROR;
    *result = nullptr;
    ListBuilder out;
    for (OdResBufPtr rb(list); !rb.isNull(); rb = rb->next()) {
        int type = rb->restype();
        sds_resbuf* b = newBuffer(type);
        if (!b) return RTERROR;
        switch (valueKind(type)) {
        case ValueKind::Real: b->resval.rreal = rb->getDouble(); break;
        case ValueKind::Point: {
            OdGePoint3d p = rb->getPoint3d();
            b->resval.rpoint[0] = p.x;
            b->resval.rpoint[1] = p.y;
            b->resval.rpoint[2] = type == RTPOINT ? 0.0 : p.z;
            break;
        }
        case ValueKind::Short: b->resval.rint = rb->getInt16(); break;
        case ValueKind::Long: b->resval.rlong = rb->getInt32(); break;
        case ValueKind::String: {
            // XData handles (1005) are kept as numbers by the library and
            // travel as their hexadecimal text in the host's form.
            std::string text = OdResBuf::dataType(type) == OdResBuf::kHandle ? rb->getHandle().ascii().toNarrow()
                                                                             : rb->getString().toNarrow();
            releaseList(b);
            b = newString(type, text);
            if (!b) return RTERROR;
            break;
        }
        case ValueKind::Name: {
            OdDbObjectId id = rb->getObjectId(odreGetDatabase());
            if (!nameOfId(id, b->resval.rlname)) b->resval.rlname[0] = b->resval.rlname[1] = 0;
            break;
        }
        case ValueKind::Binary: {
            const OdBinaryData& data = rb->getBinaryChunk();
            if (!data.isEmpty() && data.size() <= 32767) {
                b->resval.rbinary.buf = static_cast<char*>(std::malloc(data.size()));
                if (b->resval.rbinary.buf) {
                    std::memcpy(b->resval.rbinary.buf, data.asArrayPtr(), data.size());
                    b->resval.rbinary.clen = (short)data.size();
                }
            }
            break;
        }
        case ValueKind::None: break;
        }
        out.add(b);
    }
    *result = out.release();
    return RTNORM;
}
