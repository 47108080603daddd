// The block insertion parameters that the tool window keeps: the block size
// coefficient (registry value BlockScale) and the block angle in degrees
// (BlockAngle). What a spin arrow and a typed value do to them, without a
// window, so that the rules can be tried alone.
#pragma once

#include <afx.h>

namespace scalekit {

// A spin arrow on the angle: a change above zero turns back 90 degrees,
// one of zero or less forward 90; the result stays in [0, 360).
double SpinBlockAngle(double angle, int delta);
// A spin arrow on the coefficient: above zero takes 0.1 away, zero or
// less adds 0.1; the result is never below 0.1.
double SpinBlockScale(double scale, int delta);

// A typed value when its box loses the focus: true (and the value) when it
// is taken. An empty text changes nothing; an angle is taken at 0 or more
// (text that is no number counts as 0), a coefficient above 0 only.
bool AcceptBlockAngle(const CString& text, double& angle);
bool AcceptBlockScale(const CString& text, double& scale);

// The registry's form of both values: "%f".
CString RegistryText(double value);

}  // namespace scalekit
