// The entry points of the office stand-ins: the class ids under which
// "Excel.Application" and "Word.Application" are registered when this
// library is loaded, and direct constructors for code that does not go
// through CoCreateInstance.
#pragma once

#include "oaidl.h"

namespace vaelmor::office {

// {5E0F3A10-7C2B-4D8E-9A61-3B7D0C1E0001} and ...0002.
inline constexpr CLSID kExcelApplicationClass = {0x5E0F3A10, 0x7C2B, 0x4D8E, {0x9A, 0x61, 0x3B, 0x7D, 0x0C, 0x1E, 0x00, 0x01}};
inline constexpr CLSID kWordApplicationClass = {0x5E0F3A10, 0x7C2B, 0x4D8E, {0x9A, 0x61, 0x3B, 0x7D, 0x0C, 0x1E, 0x00, 0x02}};

// A new application object with one reference.
IDispatch* createExcelApplication();
IDispatch* createWordApplication();

}  // namespace vaelmor::office
