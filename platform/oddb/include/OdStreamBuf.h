// OdStreamBuf: a byte stream of the library, and the system services that
// open files as streams. A file created for writing is written beside its
// target and takes the target's place only when the library has written it
// completely: a write that fails leaves the old file whole.
#pragma once

#include "OdDbDefs.h"
#include "OdString.h"
#include "RxObject.h"

class OdStreamBuf : public OdRxObject {
public:
    virtual OdString fileName() const { return OdString::kEmpty; }
    virtual OdUInt64 length() = 0;
    virtual OdUInt64 tell() = 0;
    virtual OdUInt64 seek(OdInt64 offset, int whence) = 0;  // whence as in fseek
    virtual bool isEof() = 0;
    virtual OdUInt8 getByte();
    virtual void getBytes(void* buffer, OdUInt32 count) = 0;
    virtual void putByte(OdUInt8 value);
    virtual void putBytes(const void* buffer, OdUInt32 count) = 0;
    // Marks a stream being written as complete: for a file, the moment the
    // new file replaces the old. Raises OdError(eFileWriteError) on failure.
    virtual void commit() {}
};
typedef OdSmartPtr<OdStreamBuf> OdStreamBufPtr;

class OdRxSystemServices : public OdRxObject {
public:
    // Opens a file (a Windows path, as the suite gives it). Raises
    // OdError(eCantOpenFile) when it cannot be opened.
    virtual OdStreamBufPtr createFile(const OdString& fileName,
                                      Oda::FileAccessMode accessMode = Oda::kFileRead,
                                      Oda::FileShareMode shareMode = Oda::kShareDenyNo,
                                      Oda::FileCreationDisposition creation = Oda::kOpenExisting);
    virtual bool accessFile(const OdString& fileName, int accessMode);
};

OdRxSystemServices* odSystemServices();
