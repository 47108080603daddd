// The one font metric model of the library. Text extents, alignment,
// fitting and world drawing all measure texts with it, so that results are
// the same on every machine whatever fonts are installed: every byte of the
// text in GBK advances 0.5 x height x width factor (a double-byte character
// is one height wide), and the box is one height tall from the baseline.
// Obliquing and rotation are applied to that box afterwards; a text drawn
// backward or upside down is the mirror image of the text drawn plainly,
// its slant mirrored with it.
#pragma once

#include "GePoint3d.h"
#include "GeVector3d.h"
#include "OdString.h"

namespace OdGiTextMetric {

// The number of bytes of the text in GBK (a character GBK lacks counts 1).
int byteLength(const OdString& text);
int byteLength(const OdChar* text, int length);

// The width of the text: byteLength x 0.5 x height x widthFactor.
double width(const OdString& text, double height, double widthFactor);

// The advance of one byte: 0.5 x height x widthFactor.
inline double byteAdvance(double height, double widthFactor) { return 0.5 * height * widthFactor; }

// The four corners of a text primitive's box: the start of the baseline,
// its end, the end of the top and the start of the top. direction and
// normal are unit vectors; backward runs the text against its direction,
// upsideDown hangs it below the baseline.
void boxCorners(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& normal,
                const OdString& text, double height, double widthFactor, double oblique, bool backward,
                bool upsideDown, OdGePoint3d corners[4]);

}  // namespace OdGiTextMetric
