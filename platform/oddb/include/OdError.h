// The exception of the drawing library. Operations that return nothing (and
// the checked smart-pointer casts) raise an OdError carrying a result code
// and a description; callers that want the code catch it and ask code().
#pragma once

#include <exception>
#include <string>

#include "OdString.h"

class OdRxClass;

class OdError : public std::exception {
public:
    explicit OdError(OdResult code);
    OdError(OdResult code, const OdString& description);
    ~OdError() override;

    OdResult code() const { return m_code; }
    OdString description() const { return m_description; }
    const char* what() const noexcept override;  // the description, UTF-8

private:
    OdResult m_code;
    OdString m_description;
    std::string m_what;
};

// Raised when an object is taken as a class it is not of: an entity
// expected where a table record was found, a group where a line was found.
class OdError_NotThatKindOfClass : public OdError {
public:
    OdError_NotThatKindOfClass(const OdRxClass* objectClass, const OdRxClass* expectedClass);
};

class OdError_InvalidIndex : public OdError {
public:
    OdError_InvalidIndex() : OdError(eInvalidIndex) {}
};
