// The block insertion parameters that the tool window keeps: the block size
// coefficient (registry value BlockScale) and the block angle in degrees
// (BlockAngle). What a spin arrow and a typed value do to them, without a
// window, so that the rules can be tried alone.
#pragma once

#include <afx.h>

namespace scalekit {

// The coefficients a block can be given: a block drawn at a thousandth of
// its size, or a thousand times it, is the furthest the suite goes.
extern const double kSmallestBlockScale;  // 0.001
extern const double kLargestBlockScale;   // 1000
// The angles: a whole turn at most.
extern const double kLargestBlockAngle;   // 360

// The value a typed text stands for, read as atof reads it but as a plain
// decimal number only: the leading blanks, a sign, digits with one point,
// and an exponent. "0x10", "inf" and "nan" are no decimal number and, like
// any text that is no number, count as 0.
double DecimalValue(const CString& text);

// Whether a value is one the window takes (and so one it can have
// written to the registry).
bool IsBlockScale(double scale);
bool IsBlockAngle(double angle);

// A spin arrow on the angle: a change above zero turns back 90 degrees,
// one of zero or less forward 90; the result stays in [0, 360).
double SpinBlockAngle(double angle, int delta);
// A spin arrow on the coefficient: above zero takes 0.1 away, zero or
// less adds 0.1; the result is never below 0.1 nor above the largest
// coefficient.
double SpinBlockScale(double scale, int delta);

// A typed value when its box loses the focus: true (and the value) when it
// is taken. An empty text changes nothing; an angle is taken from 0 to 360
// (text that is no number counts as 0), a coefficient from the smallest to
// the largest one only.
bool AcceptBlockAngle(const CString& text, double& angle);
bool AcceptBlockScale(const CString& text, double& scale);

// The registry's form of both values: "%f".
CString RegistryText(double value);

}  // namespace scalekit
