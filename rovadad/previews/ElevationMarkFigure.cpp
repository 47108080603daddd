// The figure of an elevation mark; see ElevationMarkFigure.h.
#include "rovadad/previews/ElevationMarkFigure.h"

#include <cmath>

OdGePoint3dArray ElevationMarkFigure::recordedPoints() const {
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : triangle) points.append(p);
    points.append(valueLine[0]);
    points.append(valueLine[1]);
    points.append(textBase);
    if (hasBar) {
        points.append(bar[0]);
        points.append(bar[1]);
    }
    return points;
}

bool ElevationReadingFlipped(int angleDegrees) { return angleDegrees >= 121 && angleDegrees <= 279; }

ElevationMarkFigure ComputeElevationMark(const ElevationMarkInput& in) {
    ElevationMarkFigure f;
    const OdGePoint3d& p = in.markPoint;
    const double k = in.sizes.scaleRatio;
    const double wf = in.sizes.widthFactor;
    f.textSize = in.sizes.sizeOf(in.text);
    f.flipped = ElevationReadingFlipped(in.angleDegrees);

    OdGiTextStyle style;
    style.setTextSize(f.textSize);
    style.setXScale(wf);
    const double pad = f.textSize * wf;
    f.lineLength = MeasureText(in.text, style) + 1.5 * pad;

    if (in.choosingSide) {
        // The cursor turned back into the mark's own frame: above the point
        // or not (level counts as below).
        OdGePoint3d turned = in.cursor;
        turned.rotateBy(-in.angleRadians, in.normal, p);
        f.above = turned.y > p.y;
    }
    const double side = f.above ? 1.0 : -1.0;
    const double chineseHeight = in.sizes.textHeight * k;

    // The figure in the mark's frame, then turned by the angle about P.
    f.triangle[0] = p;
    f.triangle[1] = OdGePoint3d(p.x - 2.5 * k, p.y + side * 2.5 * k, p.z);
    f.triangle[2] = OdGePoint3d(p.x + 2.5 * k, p.y + side * 2.5 * k, p.z);
    f.valueLine[0] = f.triangle[2];
    f.valueLine[1] = OdGePoint3d(f.triangle[2].x + f.lineLength, f.triangle[2].y, p.z);
    double rise;
    if (f.above) rise = f.flipped ? 1.5 : 0.5;
    else rise = f.flipped ? -0.5 : -1.5;
    // A turned reading runs back along the value line from its far end, half
    // a pad in, as a normal reading runs out along it from half a pad beyond
    // the triangle: started beside the triangle, it would stand over the
    // triangle and leave the line bare.
    const double along = f.flipped ? f.lineLength - 0.5 * pad : 0.5 * pad;
    f.textBase = OdGePoint3d(f.triangle[2].x + along, f.triangle[2].y + rise * chineseHeight, p.z);
    f.hasBar = in.markStyle == 0;
    f.bar[0] = OdGePoint3d(p.x - 1.5 * k, p.y, p.z);
    f.bar[1] = OdGePoint3d(p.x + 1.5 * k, p.y, p.z);

    for (OdGePoint3d* q : {&f.triangle[1], &f.triangle[2], &f.valueLine[0], &f.valueLine[1], &f.textBase, &f.bar[0],
                           &f.bar[1]})
        q->rotateBy(in.angleRadians, in.normal, p);
    f.textDirection = f.valueLine[1] - f.triangle[1];
    f.textDirection.normalize();
    if (f.flipped) f.textDirection = -f.textDirection;
    return f;
}

double ElevationUnitFactor(const CString& unit) {
    if (unit == "cm") return 0.1;
    if (unit == "dm") return 0.01;
    if (unit == "m") return 0.001;
    return 1.0;
}

double RelativeElevation(double cursorY, double baseY, double baseValue, double archScale, const CString& unit) {
    return (cursorY - baseY) * archScale * ElevationUnitFactor(unit) + baseValue;
}
