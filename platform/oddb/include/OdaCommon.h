// The basic types of the drawing library: fixed-size integers, the wide
// character, and the few definitions every other header of the library
// needs. Include it (or any library header) before using the library.
#pragma once

#include <cstddef>
#include <cstdint>

typedef std::int8_t OdInt8;
typedef std::uint8_t OdUInt8;
typedef std::int16_t OdInt16;
typedef std::uint16_t OdUInt16;
typedef std::int32_t OdInt32;
typedef std::uint32_t OdUInt32;
typedef std::int64_t OdInt64;
typedef std::uint64_t OdUInt64;
typedef unsigned char OdUInt8Char;

// Wide text of the library is UTF-32 on this platform (wchar_t).
typedef wchar_t OdChar;

// A selection marker of the graphics system (sub-entity of a drawable).
typedef std::intptr_t OdGsMarker;
const OdGsMarker kNullSubentIndex = 0;

// Angles and lengths are doubles throughout; this is the library's pi.
const double OdaPI = 3.14159265358979323846;
const double OdaPI2 = OdaPI / 2.0;
const double Oda2PI = OdaPI * 2.0;

inline double OdaToRadian(double degrees) { return degrees * OdaPI / 180.0; }
inline double OdaToDegree(double radians) { return radians * 180.0 / OdaPI; }

#include "OdResult.h"
