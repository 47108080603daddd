// Object ids and handles.
#include "DbObjectId.h"

#include <cstdio>
#include <cwchar>

#include "DbImpl.h"

// Identifies a database object by its stub together with the handle and generation the stub had
// when the id was made. Access to the stub goes through isCurrent, so once the stub has a new
// generation an old id yields no object or database instead of reaching a different one. Handles
// are 64-bit numbers that convert to and from hexadecimal text.
const OdDbObjectId OdDbObjectId::kNull;

OdDbObjectId::OdDbObjectId(OdDbStub* stub)
    : m_stub(stub), m_handle(stub ? stub->handle : 0), m_generation(stub ? stub->generation : 0) {}

// This reads the stub itself, so a stub's memory must outlive the ids that point to it.
bool OdDbObjectId::isCurrent() const { return m_stub && m_stub->generation == m_generation; }
OdDbObjectId::operator OdDbStub*() const { return isCurrent() ? m_stub : nullptr; }
bool OdDbObjectId::isValid() const { return isCurrent() && m_stub->db && m_stub->object; }
bool OdDbObjectId::isErased() const { return isCurrent() && m_stub->erased; }
OdDbHandle OdDbObjectId::getHandle() const { return isCurrent() ? OdDbHandle(m_stub->handle) : OdDbHandle(); }
OdDbDatabase* OdDbObjectId::database() const { return isCurrent() ? m_stub->db : nullptr; }
OdRxClass* OdDbObjectId::objectClass() const { return isValid() ? m_stub->object->isA() : nullptr; }

bool OdDbObjectId::operator<(const OdDbObjectId& id) const {
    // What the id was made with, never what its entry holds now: a set or
    // map of ids stays in order when the drawing goes.
    if (m_handle != id.m_handle) return m_handle < id.m_handle;
    // Two drawings can use the same handle, so the stub's address separates two ids that both have
    // handle 1F, and the generation separates successive uses of one stub.
    if (m_stub != id.m_stub) return m_stub < id.m_stub;
    return m_generation < id.m_generation;
}

OdDbObjectPtr OdDbObjectId::openObject(OdDb::OpenMode mode, bool openErased) const {
    if (!isValid()) return OdDbObjectPtr();
    if (m_stub->erased && !openErased) return OdDbObjectPtr();
    OdDbObject* o = m_stub->object;
    // A write request raises the mode even when the object is already open. A read request does
    // not lower it, because the mode is shared by all holders and one of them may still be
    // writing.
    if (mode == OdDb::kForWrite)
        OdDbObjectAccess::setOpenMode(o, OdDb::kForWrite);
    else if (o->openMode() == OdDb::kNotOpen)
        OdDbObjectAccess::setOpenMode(o, mode == OdDb::kForNotify ? OdDb::kForNotify : OdDb::kForRead);
    return OdDbObjectPtr(o);
}

OdResult OdDbObjectId::openObject(OdDbObjectPtr& object, OdDb::OpenMode mode, bool openErased) const {
    object = OdDbObjectPtr();
    if (isNull()) return eNullObjectPointer;
    if (!isValid()) return eNullObjectPointer;
    if (m_stub->erased && !openErased) return eWasErased;
    object = openObject(mode, openErased);
    return eOk;
}

OdDbObjectPtr OdDbObjectId::safeOpenObject(OdDb::OpenMode mode, bool openErased) const {
    if (!isValid()) throw OdError(eNullObjectPointer);
    if (m_stub->erased && !openErased) throw OdError(eWasErased);
    return openObject(mode, openErased);
}

// --- Handles

namespace {
// Digits of either case count: 1F gives 1 * 16 + 15 = 31. Leading spaces are skipped, but any
// other character makes the whole result 0. Beyond sixteen digits the highest ones are shifted
// out.
OdUInt64 parseHex(const wchar_t* s) {
    OdUInt64 v = 0;
    if (!s) return 0;
    while (*s == L' ') ++s;
    for (; *s; ++s) {
        wchar_t c = *s;
        int d;
        if (c >= L'0' && c <= L'9') d = c - L'0';
        else if (c >= L'a' && c <= L'f') d = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
        else return 0;
        v = (v << 4) | (OdUInt64)d;
    }
    return v;
}
}  // namespace

OdDbHandle::OdDbHandle(const OdString& hex) : m_value(parseHex(hex.c_str())) {}
OdDbHandle::OdDbHandle(const char* hex) : m_value(parseHex(OdString(hex).c_str())) {}

OdString OdDbHandle::ascii() const {
    OdChar buf[24];
    getIntoAsciiBuffer(buf);
    return OdString(buf);
}

void OdDbHandle::getIntoAsciiBuffer(OdChar* buffer) const {
    char narrow[24];
    getIntoAsciiBuffer(narrow);
    int i = 0;
    for (; narrow[i]; ++i) buffer[i] = (OdChar)narrow[i];
    buffer[i] = 0;
}

void OdDbHandle::getIntoAsciiBuffer(char* buffer) const {
    // The limit of 17 fits the sixteen digits of the largest 64-bit value and the terminator, so a
    // caller's buffer needs that much room.
    std::snprintf(buffer, 17, "%llX", (unsigned long long)m_value);
}
