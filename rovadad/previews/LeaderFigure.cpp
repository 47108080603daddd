// The figures of the leader annotations; see LeaderFigure.h.
#include "rovadad/previews/LeaderFigure.h"

#include <algorithm>
#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

OdGiTextStyle styleFor(const CString& text, const AnnotationTextSizes& sizes) {
    OdGiTextStyle style;
    style.setTextSize(sizes.sizeOf(text));
    style.setXScale(sizes.widthFactor);
    return style;
}

double widthOf(const CString& text, const AnnotationTextSizes& sizes) {
    return MeasureText(text, styleFor(text, sizes));
}

// The pad of the shelf texts: half the height of the text measured last.
double padAfter(const CString& lastMeasured, const AnnotationTextSizes& sizes) {
    return 0.5 * sizes.sizeOf(lastMeasured) * sizes.widthFactor;
}

// A text centred above (or below) the shelf from a to b.
FigureText centred(const CString& text, const OdGePoint3d& a, const OdGePoint3d& b, bool above,
                   const AnnotationTextSizes& sizes) {
    FigureText t;
    t.text = text;
    t.size = sizes.sizeOf(text);
    t.base = CentreTextPosition(a, b, kPi, above ? kPi / 2 : 3 * kPi / 2, text, styleFor(text, sizes));
    return t;
}

// A text that hangs below a shelf: centring puts its baseline half a height
// below the shelf, so that the shelf ran through the text; one more height
// down, its top stands half a height below the shelf, as the upper text's
// foot stands half a height above it.
FigureText hanging(const CString& text, const OdGePoint3d& a, const OdGePoint3d& b, const AnnotationTextSizes& sizes) {
    FigureText t = centred(text, a, b, false, sizes);
    t.base.y -= t.size;
    return t;
}

CString entry(const std::vector<CString>& list, int i) { return i < (int)list.size() ? list[(size_t)i] : CString(); }

}  // namespace

std::vector<CString> TextsOf(const CStringArray& list) {
    std::vector<CString> texts;
    for (int i = 0; i < list.GetSize(); ++i) texts.push_back(list[i]);
    return texts;
}

OdGePoint3d FirstLegBend(const OdGePoint3d& start, double k) {
    return OdGePoint3d(start.x + 14.14 * k, start.y + 14.14 * k, start.z);
}

ShelfLeaderFigure ComputeShelfLeader(const ShelfLeaderInput& in) {
    ShelfLeaderFigure f;
    const AnnotationTextSizes& s = in.sizes;
    const double k = s.scaleRatio;
    const double dir = in.toLeft ? -1.0 : 1.0;
    const OdGePoint3d& e = in.bend;
    if (!in.multiLine) {
        const CString upper = entry(in.upper, 0);
        const CString lower = entry(in.lower, 0);
        const double pad = padAfter(lower, s);
        const double length = upper.IsEmpty() && lower.IsEmpty()
                                  ? 2 * k
                                  : std::max(widthOf(upper, s), widthOf(lower, s)) + k + pad;
        const OdGePoint3d end(e.x + dir * length, e.y, e.z);
        f.shelf.append(end);
        const OdGePoint3d nearEnd(e.x + dir * pad, e.y, e.z);
        if (!upper.IsEmpty()) f.upper.push_back(centred(upper, nearEnd, end, true, s));
        if (!lower.IsEmpty()) f.lower.push_back(hanging(lower, nearEnd, end, s));
        return f;
    }
    const int rows = (int)std::max(in.upper.size(), in.lower.size());
    OdGePoint3d x = e;
    for (int i = 0; i < rows; ++i) {
        const CString upper = entry(in.upper, i);
        const CString lower = entry(in.lower, i);
        const double wu = std::trunc(widthOf(upper, s));
        const double wl = std::trunc(widthOf(lower, s));
        const double segment = wu == 0 && wl == 0 ? std::trunc(2 * k) : std::trunc(k) + std::max(wu, wl);
        const OdGePoint3d end(x.x + dir * segment, x.y, x.z);
        const double pad = padAfter(lower, s);
        const OdGePoint3d nearEnd(x.x + dir * pad, x.y, x.z);
        // Every entry of a list keeps its place, so that the i-th point
        // stands for the i-th text; empty ones are not drawn.
        if (i < (int)in.upper.size()) f.upper.push_back(centred(upper, nearEnd, end, true, s));
        if (i < (int)in.lower.size()) f.lower.push_back(hanging(lower, nearEnd, end, s));
        f.shelf.append(end);
        if (i + 1 < rows) {
            f.shelf.append(OdGePoint3d(end.x + dir * 0.5 * k, end.y - 0.5 * k, end.z));
            x = OdGePoint3d(end.x + dir * k, end.y, end.z);
            f.shelf.append(x);
        }
    }
    return f;
}

RowLeaderFigure ComputeRowLeader(const RowLeaderInput& in) {
    RowLeaderFigure f;
    const AnnotationTextSizes& s = in.sizes;
    const double dir = in.toLeft ? -1.0 : 1.0;
    const int rows = (int)in.rows.size();
    if (rows == 0) {
        f.shelfLength = s.textHeight * s.scaleRatio;
        f.shelfStarts.append(in.spineStart);
        f.shelfEnds.append(OdGePoint3d(in.spineStart.x + dir * f.shelfLength, in.spineStart.y, in.spineStart.z));
        return f;
    }
    double widest = 0.0;
    for (int i = 0; i < rows; ++i) widest = std::max(widest, widthOf(in.rows[(size_t)i], s));
    const double pad = padAfter(in.rows[(size_t)rows - 1], s);
    f.shelfLength = widest + pad;
    OdGePoint3d start = in.spineStart;
    for (int i = 0; i < rows; ++i) {
        const CString& text = in.rows[(size_t)i];
        const double size = s.sizeOf(text);
        const OdGePoint3d end(start.x + dir * f.shelfLength, start.y, start.z);
        f.shelfStarts.append(start);
        f.shelfEnds.append(end);
        // The text stands on its shelf, read from the shelf's left end.
        const OdGePoint3d& left = in.toLeft ? end : start;
        const OdGePoint3d& right = in.toLeft ? start : end;
        FigureText t;
        t.text = text;
        t.size = size;
        if (in.base == 1) {
            t.base = centred(text, OdGePoint3d(left.x + pad, left.y, left.z), right, true, s).base;
        } else if (in.base == 2) {
            t.base = OdGePoint3d(right.x, right.y + 0.5 * size, right.z);
        } else {
            t.base = OdGePoint3d(left.x + pad, left.y + 0.5 * size, left.z);
        }
        f.texts.push_back(t);
        start = OdGePoint3d(start.x, start.y + (in.upwards ? 2.0 : -2.0) * size, start.z);
    }
    return f;
}

bool StackUpwards(double cursorY, double highestY, double lowestY, bool lastChoice) {
    if (cursorY >= highestY) return true;
    if (cursorY < lowestY) return false;
    return lastChoice;
}
