// Measuring and placing the annotation texts; see TextMeasure.h.
#include "rovadad/builders/TextMeasure.h"

#include <cmath>

#include "KpGlb.h"

// Measures annotation texts and finds where to place them. Character codes outside 32 to 126,
// control characters included, make a text non-ASCII, which decides the height sizeOf uses; widths
// and heights come from the text style's extents.
int HasNonAsciiText(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const signed char c = (signed char)text[i];
        if (c < 32 || c > 126) return 1;
    }
    return 0;
}

double MeasureText(const CString& text, const OdGiTextStyle& style) {
    if (text.IsEmpty()) return 0.0;
    OdGePoint3d minPoint, maxPoint;
    style.textExtents(KpGlb::TransToOdStr(text), minPoint, maxPoint);
    return std::fabs(maxPoint.x - minPoint.x);
}

OdGePoint3d CentreTextPosition(const OdGePoint3d& a, const OdGePoint3d& b, double alongAngle, double acrossAngle,
                               const CString& text, OdGiTextStyle style) {
    double w = 0.0, h = 0.0;
    if (!text.IsEmpty()) {
        OdGePoint3d minPoint, maxPoint;
        style.textExtents(KpGlb::TransToOdStr(text), minPoint, maxPoint);
        w = std::fabs(maxPoint.x - minPoint.x);
        h = std::fabs(maxPoint.y - minPoint.y);
    }
    OdGePoint3d m((a.x + b.x) / 2, (a.y + b.y) / 2, 0.0);
    // Shifts the middle of a and b by half the width and half the height. With angles of 180 and
    // 270 degrees, a 10 by 4 text centred on (50,0) gets its position at (45,-2).
    m.x += w / 2 * std::cos(alongAngle);
    m.y += w / 2 * std::sin(alongAngle);
    m.x += h / 2 * std::cos(acrossAngle);
    m.y += h / 2 * std::sin(acrossAngle);
    m.z = 0.0;
    return m;
}

double AnnotationTextSizes::sizeOf(const CString& text) const {
    return scaleRatio * (HasNonAsciiText(text) ? textHeight : englishTextHeight);
}
