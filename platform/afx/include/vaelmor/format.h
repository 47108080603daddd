// The printf-style formatter of the platform. CString::Format, the host's
// sds_printf and every other printf-style call of our stand-ins format
// through it, so that numbers come out as the original runtime wrote them:
//
//  - exact halves round away from zero, judged on the exact decimal value of
//    the double ("%.0f" of 0.5 is "1", "%.1f" of 0.25 is "0.3", while
//    "%.2f" of 2.675 is "2.67", because that double lies below the half);
//  - an exponent has at least three digits ("%e" of 1.0 is "1.000000e+000",
//    "%g" of 1e20 is "1e+020");
//  - the C numeric locale always (the decimal point is ".");
//  - "%s" of a null pointer is "(null)", "%p" is upper-case hex of the full
//    pointer width, "%S", "%ls" and "%lc" convert wide text to GBK;
//  - "%ld" reads a long of this platform (64 bits), "%I64d" and "%lld" a
//    long long; "%n" consumes its pointer and writes nothing.
// Infinity and NaN print as "inf" and "nan" ("INF", "NAN" for E, F, G).
#pragma once

#include <cstdarg>
#include <string>

namespace vaelmor {

std::string formatV(const char* format, va_list args);

std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends to text what formatV gives.
void appendFormatV(std::string& text, const char* format, va_list args);

}  // namespace vaelmor
