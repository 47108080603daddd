// Acad::ErrorStatus: the result of the other CAD host's drawing calls.
// platform/acad answers those calls over the one drawing library, so every
// result of the library (OdResult) is translated here, once. The values
// that callers compare with are fixed (0, 3, 15, 16, 17, 34, 35, 46, 47,
// 94, 124, 137, 312, 321, 330, 392); the others are this layer's own and
// never collide with them.
#pragma once

#include "OdResult.h"

namespace Acad {

enum ErrorStatus {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,              // empty or null input
    eInvalidIndex = 4,
    eNullObjectPointer = 15,        // a null object pointer, or an object that cannot be opened
    eNullObjectId = 16,             // a null id
    eNotInWorkingDatabase = 17,     // no block of that name in the working drawing
    eWasErased = 30,
    eWasNotErased = 31,
    eNotInDatabase = 32,
    eAlreadyInDb = 33,
    eNotThatKindOfClass = 34,       // an object of another class than asked for
    eNoDatabase = 35,               // no database
    eSelfReference = 36,
    eDuplicateRecordName = 37,
    eCannotOpenForWrite = 38,
    eNotOpenForWrite = 39,
    eInvalidSymbolTableRecord = 40,
    eDuplicateKey = 42,
    eInvalidOwnerObject = 43,
    eOwnerNotSet = 44,
    eWrongObjectType = 46,          // an object of the wrong type for the operation
    eNotInSideDatabase = 47,        // no block of that name in a drawing read for the purpose
    eCantOpenFile = 50,
    eFileReadError = 51,
    eDxfSyntaxError = 52,
    eTruncatedFile = 53,
    eFileWriteError = 54,
    eDegenerateGeometry = 60,
    eCannotScaleNonUniformly = 61,
    eInvalidDimStyle = 62,
    eRegappIdNotFound = 69,
    eNoXData = 70,
    eInvalidLineTypeFile = 80,
    eOperationFailed = 89,
    eInvalidSymbolTableName = 91,
    eWasOpenForWrite = 94,          // upgradeOpen of an object already open for write
    eNotRegistered = 117,
    eNoWorkingDatabase = 124,       // the host has no working drawing
    eKeyNotFound = 137,             // no record of that name
    eAlreadyRegistered = 144,
    eNoIntersections = 150,
    eUnexpectedData = 151,
    eInvalidExtents = 152,
    eNothingRead = 153,
    eNotFound = 154,
    eEmptyBlock = 312,              // a block definition with no entities
    eLockViolation = 321,           // the document cannot be locked
    eNoDocument = 330,              // no active document
    eObjectIsReferenced = 392,      // a block definition that references still use
};

}  // namespace Acad

// The status of the other host for a result of the drawing library.
Acad::ErrorStatus acadStatus(OdResult result);
// Its short English name ("eKeyNotFound").
const char* acadStatusName(Acad::ErrorStatus status);
