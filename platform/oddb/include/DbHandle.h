// OdDbHandle: the permanent name of an object in its drawing, a 64-bit
// number written as upper-case hexadecimal ("2A3F"). Handles survive saving
// and reading; object ids do not.
#pragma once

#include "OdString.h"

class OdDbHandle {
public:
    OdDbHandle() = default;
    OdDbHandle(OdUInt64 value) : m_value(value) {}
    // Parses hexadecimal text; text that is not a handle gives the null handle.
    explicit OdDbHandle(const OdString& hex);
    explicit OdDbHandle(const char* hex);

    bool isNull() const { return m_value == 0; }
    operator OdUInt64() const { return m_value; }
    OdDbHandle& operator=(OdUInt64 value) { m_value = value; return *this; }
    OdDbHandle& operator++() { ++m_value; return *this; }
    bool operator==(const OdDbHandle& h) const { return m_value == h.m_value; }
    bool operator!=(const OdDbHandle& h) const { return m_value != h.m_value; }
    bool operator<(const OdDbHandle& h) const { return m_value < h.m_value; }

    // Upper-case hexadecimal without leading zeros ("0" for the null handle).
    OdString ascii() const;
    // The same into a caller's buffer of at least 17 characters.
    void getIntoAsciiBuffer(OdChar* buffer) const;
    void getIntoAsciiBuffer(char* buffer) const;

private:
    OdUInt64 m_value = 0;
};
