// Cutting a text at a window; see TextCutting.h.
#include "scribe/drawing/TextCutting.h"

#include <cmath>

#include "DbText.h"
#include "GeExtents3d.h"
#include "GeMatrix3d.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "scribe/drawing/ObjectAccess.h"
#include "vaelmor/codepage.h"

namespace {

// True when the byte position lies inside a double-byte character.
bool SplitsCharacter(const CString& text, int position) {
    const char* p = text;
    const char* end = p + text.GetLength();
    int at = 0;
    while (at < position && p + at < end) at += (int)vaelmor::gbkCharLength(p + at, end);
    return at != position;
}

// The text's box along the axis it is cut on.
struct Box {
    double low = 0, high = 0;
};

// The extents of the text laid flat (rotation 0) about its position: its
// length from its own font, width factor and oblique.
bool FlatExtents(const OdDbText& text, OdGeExtents3d& extents) {
    OdDbEntityPtr copy;
    if (text.getTransformedCopy(OdGeMatrix3d::kIdentity, copy) != eOk) return false;
    OdDbTextPtr flat = OdDbText::cast(copy.get());
    if (flat.isNull()) return false;
    flat->setRotation(0.0);
    return flat->getGeomExtents(extents) == eOk && extents.isValidExtents();
}

// One axis of the cut: the window's edges on it, the box, and whether the
// string starts at the box's high end (a text running down).
struct Cut {
    double lowEdge, highEdge, span;
    Box box;
    bool fromHigh;
};

int CutAlong(CString& before, CString& inside, CString& after, const CString& s, Cut cut, double step) {
    const int n = s.GetLength();
    bool lowClamped = false, highClamped = false;
    if (cut.lowEdge < cut.box.low) {
        cut.lowEdge = cut.box.low;
        lowClamped = true;
        cut.span = cut.highEdge - cut.box.low;
    }
    if (cut.highEdge > cut.box.high) {
        highClamped = true;
        cut.span = cut.box.high - cut.lowEdge;
    }
    if (lowClamped && highClamped) return 0;
    // The side the string starts on and the side it ends on.
    const bool startClamped = cut.fromHigh ? highClamped : lowClamped;
    const bool endClamped = cut.fromHigh ? lowClamped : highClamped;
    const double tolerance = 0.3 * step;
    int i = 0;
    if (!startClamped) {
        const double q = (cut.fromHigh ? cut.box.high - cut.highEdge : cut.lowEdge - cut.box.low) + tolerance;
        if (q > 0) i = (int)(q / step);
        if (i >= 1) {
            if (n < i) return 0;
            if (SplitsCharacter(s, i)) ++i;
            before = s.Left(i);
        }
    }
    int k = (int)((cut.span + tolerance * (endClamped ? 2 : 1)) / step);
    if (k < 1 || n < i + k) return 0;
    if (SplitsCharacter(s, i + k)) k += startClamped ? -1 : 1;
    inside = s.Mid(i, k);
    if (!endClamped) {
        int m = n - k - i;
        if (m >= 1) {
            if (SplitsCharacter(s, n - m)) --m;
            after = s.Right(m);
        }
    }
    return 1;
}

}  // namespace

int SplitTextAtWindow(CString& before, CString& inside, CString& after, OdDbObjectId* textId, OdGePoint3d lowCorner,
                      OdGePoint3d highCorner, double span, int vertical) {
    if (!textId || !IsLiveId(*textId) || span <= 0) return 0;
    if (KpEnt::GetEntTypeName(*textId).CompareNoCase("AcDbText") != 0) return 0;
    OdDbTextPtr text = OpenForRead<OdDbText>(*textId);
    OdGeExtents3d flat;
    if (text.isNull() || !FlatExtents(*text, flat)) return 0;
    const CString s = KpGlb::TransToCStr(text->textString());
    const int n = s.GetLength();
    if (n == 0) return 0;
    const double r = text->rotation();
    const double cell = text->height() * text->widthFactor();
    const OdGePoint3d at = text->position();
    // Along the text from its position: the flat length L; across, its height.
    const double start = flat.minPoint().x - at.x, length = flat.maxPoint().x - flat.minPoint().x;
    const double gap = (length - n * cell) / n;
    if (!vertical) {
        const Cut cut{lowCorner.x, highCorner.x, span, {at.x + start, at.x + start + length}, false};
        return CutAlong(before, inside, after, s, cut, std::fabs(std::cos(r) * cell) + gap);
    }
    const double step = std::fabs(std::sin(r) * cell) + gap;
    if (std::fabs(r - M_PI / 2) < 0.0001) {
        const Cut cut{lowCorner.y, highCorner.y, span, {at.y + start, at.y + start + length}, false};
        return CutAlong(before, inside, after, s, cut, step);
    }
    if (std::fabs(r - 3 * M_PI / 2) < 0.0001) {
        const Cut cut{lowCorner.y, highCorner.y, span, {at.y - start - length, at.y - start}, true};
        return CutAlong(before, inside, after, s, cut, step);
    }
    return 1;
}
