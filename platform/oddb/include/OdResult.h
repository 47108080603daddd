// The result codes of the drawing library. The values that the suite's
// callers compare with (5, 13, 14, 16, 22, 24, 25, 26, 38, 39, 41, 66, 70,
// 89, 91, 117, 144) are fixed; the others are this library's own.
#pragma once

enum OdResult {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidIndex = 3,
    eInvalidInput = 5,              // bad or empty input
    eNullObjectPointer = 13,        // the object is missing or cannot be opened
    eNotFound = 14,                 // not found, or the operation failed
    eUnexpectedData = 16,           // data of another kind than expected
    eInvalidExtents = 22,           // no extents can be computed
    eNoIntersections = 24,
    eWrongObjectType = 25,
    eNothingRead = 26,              // a file or a walk yielded nothing
    eWasErased = 30,
    eWasNotErased = 31,
    eNotInDatabase = 32,
    eAlreadyInDb = 33,
    eOwnerNotSet = 34,
    eSelfReference = 35,
    eObjectIsReferenced = 36,       // a block definition that references still use
    eDuplicateRecordName = 37,
    eCannotOpenForWrite = 38,
    eNotOpenForWrite = 39,
    eInvalidSymbolTableRecord = 40,
    eKeyNotFound = 41,              // no record of that name
    eDuplicateKey = 42,
    eInvalidOwnerObject = 43,
    eNotThatKindOfClass = 48,
    eCantOpenFile = 50,
    eFileReadError = 51,
    eDxfSyntaxError = 52,           // a DXF that is not well formed
    eTruncatedFile = 53,            // a DXF that ends early
    eFileWriteError = 54,
    eDegenerateGeometry = 60,
    eCannotScaleNonUniformly = 61,
    eInvalidDimStyle = 62,
    eNullDatabase = 66,             // no database given
    eRegappIdNotFound = 69,
    eNoXData = 70,                  // no XData of that application
    eInvalidLineTypeFile = 80,
    eOperationFailed = 89,
    eInvalidSymbolTableName = 91,
    eNotRegistered = 117,           // a class that is not registered
    eAlreadyRegistered = 144,       // a class registered twice
};

// A short English name of a result code ("eNotOpenForWrite").
const char* odResultName(OdResult code);
