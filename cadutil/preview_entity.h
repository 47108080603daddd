// What the drags of the library share about their preview entities: a
// preview is made through its class record, as a host makes objects of a
// registered class, and must turn out to be of the class the drag expects.
#pragma once

#include "OdError.h"
#include "RxClass.h"

namespace cadutil {

// A new preview object of class T made by T's class record. Raises
// OdError_NotThatKindOfClass when what the record makes is not a T, and
// OdError(eNotRegistered) when T is not registered.
template <class T>
OdSmartPtr<T> createPreview() {
    OdRxClass* record = T::desc();
    if (!record) throw OdError(eNotRegistered);
    OdRxObjectPtr object = record->create();
    OdSmartPtr<T> preview = T::cast(object.get());
    if (preview.isNull())
        throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), T::desc());
    return preview;
}

}  // namespace cadutil
