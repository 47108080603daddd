// Measuring and placing the annotation texts: which height a text takes,
// how wide it is in a text style (the drawing library's one font metric
// model), and where a text starts so that it stands centred between two
// points.
#pragma once

#include <afx.h>

#include "GePoint3d.h"
#include "GiTextStyle.h"

// 1 when the text holds a byte outside printable ASCII (32 to 126), which
// gives it the Chinese height; 0 for printable ASCII and for "".
int HasNonAsciiText(const CString& text);

// The width of the whole text in the style at its size, 0 for "".
double MeasureText(const CString& text, const OdGiTextStyle& style);

// Where a left-aligned text of the style starts so that its box is centred
// between A and B: from their midpoint (z 0), half the text's width at the
// along angle, then half its height at the across angle (radians). The
// callers pass along = pi and across = pi/2 (above) or 3pi/2 (below).
OdGePoint3d CentreTextPosition(const OdGePoint3d& a, const OdGePoint3d& b, double alongAngle, double acrossAngle,
                               const CString& text, OdGiTextStyle style);

// The text rules of the previews and builders: k, the registry's two
// heights and width factor.
struct AnnotationTextSizes {
    double scaleRatio = 1.0;         // k: plot scale / condition-drawing scale
    double textHeight = 2.8;         // Height, for texts with Chinese characters
    double englishTextHeight = 2.8;  // EngHeight, for printable ASCII
    double widthFactor = 0.75;       // WidBiHei

    // The height of a text in the drawing: k times Height or EngHeight by
    // its bytes.
    double sizeOf(const CString& text) const;
};
