// The layouts of a text placement; see TextLayout.h.
#include "scribe/placement/TextLayout.h"

#include <cmath>

#include "GeExtents3d.h"
#include "KpGlb.h"
#include "scribe/drawing/Geometry.h"

namespace {

const double kDegreesPerRadian = 57.29577951308232;
// A line narrower than this is not measured: it has no width to fit.
const double kSmallestWidth = 0.001;

}  // namespace

OdGePoint3d RowsDown(const OdGePoint3d& p, double rows, const PlacementSettings& s) {
    return PolarPointDeg(p, rows * s.rowSpacing, s.rotation * kDegreesPerRadian - 90.0);
}

std::vector<PlacedText> LayOutTypedLines(const CStringArray& lines, const OdGePoint3d& at, const PlacementSettings& s) {
    std::vector<PlacedText> out;
    for (int i = 0; i < lines.GetSize(); ++i) {
        PlacedText t;
        t.text = lines[i];
        t.position = t.alignment = RowsDown(at, i, s);
        t.height = s.HeightFor(lines[i]);
        t.rotation = s.rotation;
        t.verticalMode = OdDb::kTextVertMid;
        t.horizontalMode = s.HorizontalMode();
        t.widthFactor = s.widthFactor;
        out.push_back(t);
    }
    return out;
}

double MeasureLineWidth(const CString& line, double height, double widthFactor, const OdDbObjectId& style) {
    OdDbTextPtr probe = OdDbText::createObject();
    probe->setTextString(KpGlb::TransToOdStr(line));
    probe->setHeight(height);
    probe->setWidthFactor(widthFactor);
    probe->setRotation(0.0);
    if (!style.isNull()) probe->setTextStyle(style);
    OdGeExtents3d extents;
    if (probe->getGeomExtents(extents) != eOk || !extents.isValidExtents()) return -1.0;
    return extents.maxPoint().x - extents.minPoint().x;
}

std::vector<PlacedText> LayOutFittedLines(const CStringArray& lines, const OdGePoint3d& a, const OdGePoint3d& b,
                                          bool fixedHeight, const PlacementSettings& s) {
    std::vector<PlacedText> out;
    const double distance = a.distanceTo(b);
    if (distance < kSmallestWidth || s.chineseHeight <= 0.0) return out;
    const OdGeVector3d normal = s.ucsX.crossProduct(s.ucsY).normal();
    const OdGeVector3d direction = (b - a).normal();
    const double angle = s.ucsX.angleTo(direction, normal);
    const OdGeVector3d across = OdGeVector3d(direction).rotateBy(-M_PI / 2, normal);
    // The fit: the narrowest room any measured line leaves.
    double height = -1.0, widthFactor = -1.0;
    for (int i = 0; i < lines.GetSize(); ++i) {
        const double w = MeasureLineWidth(lines[i], s.chineseHeight, s.widthFactor, s.style);
        if (w <= kSmallestWidth) continue;
        if (fixedHeight) {
            const double fit = distance * s.widthFactor / w;
            if (widthFactor < 0.0 || fit < widthFactor) widthFactor = fit;
        } else {
            const double fit = distance * s.chineseHeight / w;
            if (height < 0.0 || fit < height) height = fit;
        }
    }
    if (fixedHeight ? widthFactor < 0.0 : height < 0.0) return out;
    if (fixedHeight) height = s.chineseHeight;
    else widthFactor = s.widthFactor;
    const double rowStep = height / s.chineseHeight * s.rowSpacing;
    for (int i = 0; i < lines.GetSize(); ++i) {
        PlacedText t;
        t.text = lines[i];
        t.position = t.alignment = a + across * (i * rowStep);
        t.height = height;
        t.rotation = angle;
        t.horizontalMode = OdDb::kTextLeft;
        t.verticalMode = OdDb::kTextBase;
        t.widthFactor = widthFactor;
        out.push_back(t);
    }
    return out;
}

OdDbTextPtr MakePlacedText(const PlacedText& placed, const PlacementSettings& s) {
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(placed.position);
    if (!s.style.isNull()) text->setTextStyle(s.style);
    text->setTextString(KpGlb::TransToOdStr(placed.text));
    text->setHeight(placed.height);
    text->setRotation(placed.rotation);
    text->setVerticalMode((OdDb::TextVertMode)placed.verticalMode);
    text->setHorizontalMode((OdDb::TextHorzMode)placed.horizontalMode);
    text->setWidthFactor(placed.widthFactor);
    text->setAlignmentPoint(placed.alignment);
    return text;
}
