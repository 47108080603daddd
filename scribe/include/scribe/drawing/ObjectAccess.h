// How the text tools open drawing objects: an id that is null, stale or
// erased, or an object of another kind than the one wanted, gives a null
// pointer and never a drawing-library error, so that a command handed a
// bad id ends quietly instead of letting the error reach the host.
#pragma once

#include "DbObject.h"
#include "DbObjectId.h"
#include "OdError.h"

// Not null, naming an object of a drawing in memory, not erased.
inline bool IsLiveId(const OdDbObjectId& id) { return !id.isNull() && id.isValid() && !id.isErased(); }

template <class T>
OdSmartPtr<T> OpenAs(const OdDbObjectId& id, OdDb::OpenMode mode) {
    if (!IsLiveId(id)) return OdSmartPtr<T>();
    try {
        OdDbObjectPtr object = id.openObject(mode);
        return T::cast(object.get());
    } catch (const OdError&) {
        return OdSmartPtr<T>();
    }
}

template <class T>
OdSmartPtr<T> OpenForRead(const OdDbObjectId& id) {
    return OpenAs<T>(id, OdDb::kForRead);
}

template <class T>
OdSmartPtr<T> OpenForWrite(const OdDbObjectId& id) {
    return OpenAs<T>(id, OdDb::kForWrite);
}
