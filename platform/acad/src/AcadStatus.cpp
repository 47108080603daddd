// The one translation of the drawing library's results into the other
// host's status values.
#include "AcadStatus.h"

Acad::ErrorStatus acadStatus(OdResult result) {
    switch (result) {
    case ::eOk: return Acad::eOk;
    case ::eNotImplementedYet: return Acad::eNotImplementedYet;
    case ::eNotApplicable: return Acad::eNotApplicable;
    case ::eInvalidIndex: return Acad::eInvalidIndex;
    case ::eInvalidInput: return Acad::eInvalidInput;
    case ::eNullObjectPointer: return Acad::eNullObjectPointer;
    case ::eNotFound: return Acad::eNotFound;
    case ::eUnexpectedData: return Acad::eUnexpectedData;
    case ::eInvalidExtents: return Acad::eInvalidExtents;
    case ::eNoIntersections: return Acad::eNoIntersections;
    case ::eWrongObjectType: return Acad::eWrongObjectType;
    case ::eNothingRead: return Acad::eNothingRead;
    case ::eWasErased: return Acad::eWasErased;
    case ::eWasNotErased: return Acad::eWasNotErased;
    case ::eNotInDatabase: return Acad::eNotInDatabase;
    case ::eAlreadyInDb: return Acad::eAlreadyInDb;
    case ::eOwnerNotSet: return Acad::eOwnerNotSet;
    case ::eSelfReference: return Acad::eSelfReference;
    case ::eObjectIsReferenced: return Acad::eObjectIsReferenced;
    case ::eDuplicateRecordName: return Acad::eDuplicateRecordName;
    case ::eCannotOpenForWrite: return Acad::eCannotOpenForWrite;
    case ::eNotOpenForWrite: return Acad::eNotOpenForWrite;
    case ::eInvalidSymbolTableRecord: return Acad::eInvalidSymbolTableRecord;
    case ::eKeyNotFound: return Acad::eKeyNotFound;
    case ::eDuplicateKey: return Acad::eDuplicateKey;
    case ::eInvalidOwnerObject: return Acad::eInvalidOwnerObject;
    case ::eNotThatKindOfClass: return Acad::eNotThatKindOfClass;
    case ::eCantOpenFile: return Acad::eCantOpenFile;
    case ::eFileReadError: return Acad::eFileReadError;
    case ::eDxfSyntaxError: return Acad::eDxfSyntaxError;
    case ::eTruncatedFile: return Acad::eTruncatedFile;
    case ::eFileWriteError: return Acad::eFileWriteError;
    case ::eDegenerateGeometry: return Acad::eDegenerateGeometry;
    case ::eCannotScaleNonUniformly: return Acad::eCannotScaleNonUniformly;
    case ::eInvalidDimStyle: return Acad::eInvalidDimStyle;
    case ::eNullDatabase: return Acad::eNoDatabase;
    case ::eRegappIdNotFound: return Acad::eRegappIdNotFound;
    case ::eNoXData: return Acad::eNoXData;
    case ::eInvalidLineTypeFile: return Acad::eInvalidLineTypeFile;
    case ::eOperationFailed: return Acad::eOperationFailed;
    case ::eInvalidSymbolTableName: return Acad::eInvalidSymbolTableName;
    case ::eNotRegistered: return Acad::eNotRegistered;
    case ::eAlreadyRegistered: return Acad::eAlreadyRegistered;
    }
    return Acad::eOperationFailed;
}

const char* acadStatusName(Acad::ErrorStatus status) {
    switch (status) {
#define NAME(e) case Acad::e: return #e
    NAME(eOk); NAME(eNotImplementedYet); NAME(eNotApplicable); NAME(eInvalidInput); NAME(eInvalidIndex);
    NAME(eNullObjectPointer); NAME(eNullObjectId); NAME(eNotInWorkingDatabase); NAME(eWasErased);
    NAME(eWasNotErased); NAME(eNotInDatabase); NAME(eAlreadyInDb); NAME(eNotThatKindOfClass);
    NAME(eNoDatabase); NAME(eSelfReference); NAME(eDuplicateRecordName); NAME(eCannotOpenForWrite);
    NAME(eNotOpenForWrite); NAME(eInvalidSymbolTableRecord); NAME(eDuplicateKey); NAME(eInvalidOwnerObject);
    NAME(eOwnerNotSet); NAME(eWrongObjectType); NAME(eNotInSideDatabase); NAME(eCantOpenFile);
    NAME(eFileReadError); NAME(eDxfSyntaxError); NAME(eTruncatedFile); NAME(eFileWriteError);
    NAME(eDegenerateGeometry); NAME(eCannotScaleNonUniformly); NAME(eInvalidDimStyle); NAME(eRegappIdNotFound);
    NAME(eNoXData); NAME(eInvalidLineTypeFile); NAME(eOperationFailed); NAME(eInvalidSymbolTableName);
    NAME(eWasOpenForWrite); NAME(eNotRegistered); NAME(eNoWorkingDatabase); NAME(eKeyNotFound);
    NAME(eAlreadyRegistered); NAME(eNoIntersections); NAME(eUnexpectedData); NAME(eInvalidExtents);
    NAME(eNothingRead); NAME(eNotFound); NAME(eEmptyBlock); NAME(eLockViolation); NAME(eNoDocument);
    NAME(eObjectIsReferenced);
#undef NAME
    }
    return "eUnknown";
}
