// The block insertion parameters' rules; see scalekit/BlockParameters.h.
#include "scalekit/BlockParameters.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace scalekit {

// Turns the text of the block-parameter boxes into checked numbers and steps them for the spin
// buttons. Text goes through DecimalValue, then a range test, and an Accept function writes its
// output just when the test passes, so a refused entry leaves the caller's value as it was. The
// spin functions keep their results inside the same ranges.
const double kSmallestBlockScale = 0.001;
const double kLargestBlockScale = 1000.0;
const double kLargestBlockAngle = 360.0;

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double DecimalValue(const CString& text) {
    const char* s = text.GetString();
    size_t i = 0;
    while (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v') ++i;
    const size_t start = i;
    if (s[i] == '+' || s[i] == '-') ++i;
    size_t digits = 0;
    while (isDigit(s[i])) ++i, ++digits;
    if (s[i] == '.') {
        ++i;
        while (isDigit(s[i])) ++i, ++digits;
    }
    // Text without a digit reads as 0, which is outside the scale range but inside the angle
    // range.
    if (digits == 0) return 0.0;
    // An exponent counts only if a digit follows it: "2e" reads as 2, "2e1" as 20.
    size_t end = i;
    if (s[i] == 'e' || s[i] == 'E') {
        size_t j = i + 1;
        if (s[j] == '+' || s[j] == '-') ++j;
        if (isDigit(s[j])) {
            while (isDigit(s[j])) ++j;
            end = j;
        }
    }
    return atof(std::string(s + start, end - start).c_str());
}

bool IsBlockScale(double scale) { return scale >= kSmallestBlockScale && scale <= kLargestBlockScale; }

bool IsBlockAngle(double angle) { return angle >= 0 && angle <= kLargestBlockAngle; }

double SpinBlockAngle(double angle, int delta) {
    // A positive delta turns back by 90: 45 becomes -45 and wraps to 315, while 270 stepped
    // forward reaches 360 and becomes 0.
    angle += delta > 0 ? -90.0 : 90.0;
    if (angle < 0) angle += 360.0;
    if (angle >= 360.0) angle -= 360.0;
    return angle;
}

double SpinBlockScale(double scale, int delta) {
    scale += delta > 0 ? -0.1 : 0.1;
    if (scale > kLargestBlockScale) return kLargestBlockScale;
    // Stepping stops at 0.1, though a typed scale may be as small as 0.001.
    return scale < 0.1 ? 0.1 : scale;
}

bool AcceptBlockAngle(const CString& text, double& angle) {
    if (text.IsEmpty()) return false;
    double value = DecimalValue(text);
    if (!IsBlockAngle(value)) return false;
    angle = value;
    return true;
}

bool AcceptBlockScale(const CString& text, double& scale) {
    if (text.IsEmpty()) return false;
    double value = DecimalValue(text);
    if (!IsBlockScale(value)) return false;
    scale = value;
    return true;
}

CString RegistryText(double value) {
    CString text;
    text.Format("%f", value);
    return text;
}

}  // namespace scalekit
