// Text geometry and picking; see TextGeometry.h.
#include "scribe/drawing/TextGeometry.h"

#include <cmath>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "DbMText.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "GeMatrix3d.h"
#include "GePoint3dArray.h"
#include "KpGlb.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Geometry.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/text/Increments.h"
#include "scribe/text/TextUnits.h"
#include "sds.h"

namespace {

// Measures, locates and picks single-line and multi-line texts in the drawing. The box of a part
// of a text comes from measuring unrotated copies that hold substrings, and both the two-point
// pick and the increment pick build on that box. Finding a text at a point narrows the candidates
// first: a TextReach holds the largest text size of one kind, the host selects what crosses a box
// of that scale around the point, and each candidate is then tested in the host's order. Kind 1
// stands for single-line text, kind 2 for multi-line text.
CString contentOf(const OdDbText& text) { return KpGlb::TransToCStr(text.textString()); }

// Both the status and the box are tested, so callers never subtract the corners of an empty
// extents, whose minimum lies above its maximum.
bool extentsOf(const OdDbEntity& entity, OdGeExtents3d& extents) {
    return entity.getGeomExtents(extents) == eOk && extents.isValidExtents();
}

// The width of a copy of the text, upright, holding the given content;
// false when no copy can be made.
bool widthOf(const OdDbText& text, const CString& content, double& width) {
    // The identity transform serves only to get a separate entity: its rotation and string can
    // then change while the drawing's text stays open for read and untouched.
    OdDbEntityPtr copy;
    if (text.getTransformedCopy(OdGeMatrix3d::kIdentity, copy) != eOk) return false;
    OdDbTextPtr measured = OdDbText::cast(copy.get());
    if (measured.isNull()) return false;
    measured->setRotation(0.0);
    measured->setTextString(KpGlb::TransToOdStr(content));
    OdGeExtents3d extents;
    // Content without valid extents, such as an empty string, counts as width 0 and still
    // succeeds; GetSubTextBox relies on this for a range at the very end of the text.
    width = extentsOf(*measured, extents) ? extents.maxPoint().x - extents.minPoint().x : 0.0;
    return true;
}

OdGeVector3d along(double angle) { return OdGeVector3d(std::cos(angle), std::sin(angle), 0.0); }

}  // namespace

int IsTextEntity(OdDbObjectId id) {
    if (id.isNull()) return 0;
    return IsObjectOfClass(id, "AcDbMText", 0) || IsObjectOfClass(id, "AcDbText", 0) ? 1 : 0;
}

// The range is counted in bytes of the converted string, so a double-byte character takes two. A
// zero length is accepted; a range outside the string returns 0 and leaves the corners as they
// were.
int GetSubTextBox(OdDbObjectId textId, OdGePoint3d& lowerLeft, OdGePoint3d& lowerRight, OdGePoint3d& upperRight,
                  OdGePoint3d& upperLeft, int start, int length) {
    if (!IsObjectOfClass(textId, "AcDbText", 0)) return 0;
    OdDbTextPtr text = OpenForRead<OdDbText>(textId);
    if (text.isNull()) return 0;
    const CString content = contentOf(*text);
    if (start < 0 || length < 0 || start + length > content.GetLength()) return 0;
    // The whole text laid flat about its insertion point: its height and
    // its lower left corner, turned back.
    const double r = text->rotation();
    const OdGeMatrix3d flatten = OdGeMatrix3d::rotation(-r, text->normal(), text->position());
    OdDbEntityPtr flat;
    if (text->getTransformedCopy(flatten, flat) != eOk || flat.isNull()) return 0;
    OdGeExtents3d extents;
    // A text without extents shrinks to its insertion point, which gives a box of no height
    // instead of a failure.
    if (!extentsOf(*flat, extents)) extents = OdGeExtents3d(text->position(), text->position());
    const double height = extents.maxPoint().y - extents.minPoint().y;
    const OdGePoint3d p0 = OdGeMatrix3d::rotation(r, text->normal(), text->position()) * extents.minPoint();
    // The left edge is the whole width less what follows the range start.
    double all = 0.0, tail = 0.0, head = 0.0;
    // With "ABCD" 40 wide, start 1 and length 2, "BCD" measures 30 and "ABC" measures 30: the left
    // edge lies at 40 - 30 = 10 and the right edge at 30 along the text. With start 0 the tail
    // equals the whole, so the left edge is p0 itself.
    if (!widthOf(*text, content, all) || !widthOf(*text, content.Mid(start), tail) ||
        !widthOf(*text, content.Left(start + length), head))
        return 0;
    const OdGeVector3d d = along(r), n = along(r + M_PI / 2);
    lowerLeft = p0 + d * (all - tail);
    lowerRight = p0 + d * head;
    upperLeft = lowerLeft + n * height;
    upperRight = lowerRight + n * height;
    return 1;
}

// The corners follow the two picked points exactly, while the picked string is widened to whole
// units. The result is 1 even when no characters fall between the points; picked is then empty.
int PickSubText(OdDbObjectId textId, OdGePoint3d first, OdGePoint3d second, OdGePoint3d& corner1,
                OdGePoint3d& corner2, OdGePoint3d& corner3, OdGePoint3d& corner4, CString& picked) {
    OdDbTextPtr text = OpenForRead<OdDbText>(textId);
    if (text.isNull() || !IsObjectOfClass(textId, "AcDbText", 0)) return 0;
    const CString content = contentOf(*text);
    const int n = content.GetLength();
    OdGePoint3d ll, lr, ur, ul;
    if (!GetSubTextBox(textId, ll, lr, ur, ul, 0, n)) return 0;
    // The two points' feet on the baseline, and the text's height as a vector.
    OdGeVector3d baseline = lr - ll;
    // A text of no measured width gives no direction to normalise, so the direction comes from its
    // rotation.
    if (baseline.length() < 1e-12) baseline = along(text->rotation());
    const OdGeVector3d unit = baseline.normal();
    const OdGePoint3d a = ll + unit * ((first - ll).dotProduct(unit));
    const OdGePoint3d b = ll + unit * ((second - ll).dotProduct(unit));
    const OdGeVector3d up = ul - ll;
    const double ta = (a - ll).dotProduct(unit), tb = (b - ll).dotProduct(unit);
    // Sorting the two distances lets the points be given in either order.
    const double low = std::min(ta, tb), high = std::max(ta, tb);
    CStringArray units;
    SplitTextUnits(content, units);
    int from = -1, to = -1, pos = 0;
    for (int i = 0; i < units.GetSize() && (from < 0 || to < 0); ++i) {
        const int length = units[i].GetLength();
        // A unit that begins with '%' can't start or end the range, but its length still moves pos
        // on, so it is picked when it lies between two other units.
        if (units[i][0] != '%') {
            OdGePoint3d unitLL, unitLR, unitUR, unitUL;
            GetSubTextBox(textId, unitLL, unitLR, unitUR, unitUL, pos, length);
            const double u0 = (unitLL - ll).dotProduct(unit), u1 = (unitLR - ll).dotProduct(unit);
            // The range starts at the first unit whose right edge reaches low and stops before the
            // first whose left edge reaches high. With units 10 wide and points at 12 and 25, the
            // second unit (right edge 20) starts it and the fourth (left edge 30) ends it, so the
            // second and third are picked.
            if (from < 0 && u1 >= low) from = pos;
            if (to < 0 && u0 >= high) to = pos;
        }
        pos += length;
    }
    // A limit that no unit reached lies past the text and becomes its end; when both do, the range
    // is empty.
    if (from < 0) from = n;
    if (to < 0) to = n;
    corner1 = a;
    corner2 = b;
    corner3 = b + up;
    corner4 = a + up;
    picked = to > from ? content.Mid(from, to - from) : CString();
    return 1;
}

namespace {

// A box in the plan of the drawing (world x and y).
struct PlanBox {
    double minX, minY, maxX, maxY;
};

// The plan of a point the host was given in the current UCS, as the host
// turns a window's corner into the plan.
OdGePoint3d ucsToWorld(double x, double y) {
    // The short codes name the coordinate systems for sds_trans, 1 the current UCS and 0 the
    // world; the 0 passed after them makes it convert a point, not a displacement.
    sds_resbuf from{}, to{};
    from.restype = RTSHORT;
    from.resval.rint = 1;
    to.restype = RTSHORT;
    to.resval.rint = 0;
    sds_point ucs = {x, y, 0.0}, world = {x, y, 0.0};
    sds_trans(ucs, &from, &to, 0, world);
    return OdGePoint3d(world[0], world[1], world[2]);
}

OdGePoint3d worldToUcs(double x, double y) {
    sds_resbuf from{}, to{};
    from.restype = RTSHORT;
    from.resval.rint = 0;
    to.restype = RTSHORT;
    to.resval.rint = 1;
    sds_point world = {x, y, 0.0}, ucs = {x, y, 0.0};
    sds_trans(world, &from, &to, 0, ucs);
    return OdGePoint3d(ucs[0], ucs[1], ucs[2]);
}

// The window twice the view's size around its centre, in the plan; false
// when the host cannot tell its view.
bool viewWindow(PlanBox& box) {
    sds_resbuf size{}, centre{}, screen{};
    if (sds_getvar("viewsize", &size) != RTNORM || sds_getvar("viewctr", &centre) != RTNORM ||
        sds_getvar("screensize", &screen) != RTNORM || screen.resval.rpoint[1] <= 0.0)
        return false;
    const double h = size.resval.rreal;
    // The view size is a height, so the width follows from the screen's proportions: a height of
    // 1000 on a screen of 1600 by 800 gives 2000. Going a full width and height to either side of
    // the centre makes the window twice the view.
    const double w = h * screen.resval.rpoint[0] / screen.resval.rpoint[1];
    const double cx = centre.resval.rpoint[0], cy = centre.resval.rpoint[1];
    const OdGePoint3d a = ucsToWorld(cx - w, cy + h), b = ucsToWorld(cx + w, cy - h);
    // A turned UCS can swap which corner is lower or further left, so the limits are sorted again
    // in world coordinates.
    box = {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
    return true;
}

// The entities the host finds crossing the box, in its order; the drawing
// regenerated after the selection, whatever its outcome.
OdDbObjectIdArray entitiesCrossing(const PlanBox& box) {
    OdDbObjectIdArray ids;
    // The host reads selection corners in the current UCS, so the world box is turned back before
    // the call.
    const OdGePoint3d low = worldToUcs(box.minX, box.minY), high = worldToUcs(box.maxX, box.maxY);
    sds_point corner1 = {low.x, low.y, low.z}, corner2 = {high.x, high.y, high.z};
    sds_name set;
    const int result = sds_ssget("c", corner1, corner2, nullptr, set);
    sds_regenall();
    // Without a successful selection there is no set to free, so this return comes before
    // sds_ssfree; every later path reaches it.
    if (result != RTNORM) return ids;
    long length = 0;
    if (sds_sslength(set, &length) == RTNORM) {
        for (long i = 0; i < length; ++i) {
            sds_name entity;
            OdDbObjectId id;
            if (sds_ssname(set, i, entity) == RTNORM && odreGetObjectId(id, entity) == RTNORM) ids.push_back(id);
        }
    }
    sds_ssfree(set);
    return ids;
}

// The corners run counterclockwise from the lower left, as an outline for the polygon test.
OdGePoint3dArray upright(const OdGePoint3d& min, double width, double height) {
    OdGePoint3dArray box;
    box.push_back(min);
    box.push_back(OdGePoint3d(min.x + width, min.y, min.z));
    box.push_back(OdGePoint3d(min.x + width, min.y + height, min.z));
    box.push_back(OdGePoint3d(min.x, min.y + height, min.z));
    return box;
}

bool nearAngle(double a, double b) { return std::fabs(a - b) <= 0.01; }

}  // namespace

// Building a reach walks every entity of the model space and the paper space, so one object is
// worth sharing between many lookups. Texts added or enlarged later must go through Include, or
// the search box may become too small to find them. Another kind leaves the reach as it started.
TextReach::TextReach(int kind) : m_kind(kind) {
    OdDbDatabase* db = odreGetDatabase();
    if (!db || (kind != 1 && kind != 2)) return;
    for (const OdDbObjectId& spaceId : {db->getModelSpaceId(), db->getPaperSpaceId()}) {
        OdDbBlockTableRecordPtr space = OpenForRead<OdDbBlockTableRecord>(spaceId);
        if (space.isNull()) continue;
        for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
            OdDbEntityPtr entity = it->entity();
            if (!entity.isNull()) Include(*entity);
        }
    }
}

void TextReach::Include(const OdDbObjectId& id) {
    OdDbEntityPtr entity = OpenForRead<OdDbEntity>(id);
    if (!entity.isNull()) Include(*entity);
}

// The reach only grows: a text made smaller or erased never lowers it, which costs a larger search
// box but loses no text.
void TextReach::Include(const OdDbEntity& entity) {
    double width = 0.0, height = 0.0;
    if (m_kind != 1 && m_kind != 2) return;
    if (m_kind == 1) {
        if (!entity.isKindOf(OdDbText::desc())) return;
    } else if (const OdDbMText* text = OdDbMText::cast(&entity).get()) {
        // The actual size is taken as well as the extents because FindTextAtPoint tests a
        // multi-line text against a box of its actual width and height.
        width = text->actualWidth();
        height = text->actualHeight();
    } else {
        return;
    }
    OdGeExtents3d extents;
    if (entity.cachedGeomExtents(extents) == eOk && extents.isValidExtents()) {
        width = std::fmax(width, extents.maxPoint().x - extents.minPoint().x);
        height = std::fmax(height, extents.maxPoint().y - extents.minPoint().y);
    }
    // A size that is no number holds no point; an infinite one reaches all.
    if (!std::isnan(width)) m_reach = std::fmax(m_reach, std::fabs(width));
    if (!std::isnan(height)) m_reach = std::fmax(m_reach, std::fabs(height));
}

// This form scans both spaces on each call to build its own reach.
OdDbObjectId FindTextAtPoint(OdGePoint3d point, int kind) { return FindTextAtPoint(point, kind, TextReach(kind)); }

OdDbObjectId FindTextAtPoint(OdGePoint3d point, int kind, const TextReach& reach) {
    if (kind != 1 && kind != 2) return OdDbObjectId();
    PlanBox view;
    if (!viewWindow(view)) return OdDbObjectId();
    // A text whose box holds the point lies, with its outline, within its
    // reach of the point: of the entities crossing the view window, the
    // ones crossing that much of it around the point are the texts to try,
    // in the host's order. Twice the reach leaves room for an outline a
    // little wider than the text's box.
    const double r = 2.0 * reach.Reach() + 0.01;
    // The search box is cut to the view window. With a reach of 50, r is 100.01, so a point at x
    // 500 in a window from 0 to 550 searches from 399.99 to 550.
    PlanBox near = {std::fmax(view.minX, point.x - r), std::fmax(view.minY, point.y - r),
                    std::fmin(view.maxX, point.x + r), std::fmin(view.maxY, point.y + r)};
    // No text's box holds a point that is no number, or one farther from
    // the view than any text reaches.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || std::isnan(near.minX) || std::isnan(near.minY) ||
        std::isnan(near.maxX) || std::isnan(near.maxY) || near.minX > near.maxX || near.minY > near.maxY) {
        // The selecting path regenerates the drawing too, so the display ends up the same
        // whichever way the search goes.
        sds_regenall();
        return OdDbObjectId();
    }
    for (const OdDbObjectId& id : entitiesCrossing(near)) {
        if (kind == 1) {
            OdDbTextPtr text = OpenForRead<OdDbText>(id);
            OdGeExtents3d extents;
            if (text.isNull() || !extentsOf(*text, extents)) continue;
            const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
            // The tested box is the upright rectangle around the text, so a slanted text is also
            // hit in the empty corners beside its letters. The first hit in the host's order wins,
            // not the nearest.
            if (PointInPolygonByRay(upright(extents.minPoint(), size.x, size.y), point) > 0) return id;
            continue;
        }
        if (!IsObjectOfClass(id, "AcDbMText", 0)) continue;
        OdDbMTextPtr text = OpenForRead<OdDbMText>(id);
        OdGeExtents3d extents;
        if (text.isNull() || !extentsOf(*text, extents)) continue;
        const double r = text->rotation();
        // The box below is laid along the x axis, so multi-line texts turned to other angles are
        // passed over.
        if (!nearAngle(r, 0.0) && !nearAngle(r, M_PI)) continue;
        if (PointInPolygonByRay(upright(extents.minPoint(), text->actualWidth(), text->actualHeight()), point) > 0)
            return id;
    }
    return OdDbObjectId();
}

int PickIncrementPart(OdDbObjectId textId, OdGePoint3d point, OdGePoint3d& corner1, OdGePoint3d& corner2,
                      OdGePoint3d& corner3, OdGePoint3d& corner4, int& start, int& length, int kind) {
    if (!IsObjectOfClass(textId, "AcDbText", 0)) return 0;
    OdDbTextPtr text = OpenForRead<OdDbText>(textId);
    if (text.isNull()) return 0;
    const CString content = KpGlb::TransToCStr(text->textString());
    // The text is closed here because GetSubTextBox opens it again by its id for each run.
    text.release();
    int st = 0, ln = 0;
    if (!FindIncrementRun(content, st, ln, kind)) return 0;
    CString rest = content;
    for (;;) {
        st = -1;
        ln = 0;
        if (!FindIncrementRun(rest, st, ln, kind) || st < 0) return 0;
        // The rest is always a tail of the content, so the difference in length is where it
        // begins: with 12 bytes in all, 7 left and a run at 2 in them, the run stands at 7.
        const int at = content.GetLength() - rest.GetLength() + st;
        OdGePoint3d c1, c2, c3, c4;
        if (GetSubTextBox(textId, c1, c2, c3, c4, at, ln)) {
            OdGePoint3dArray outline;
            outline.append(c1);
            outline.append(c2);
            outline.append(c3);
            outline.append(c4);
            bool hit = PointInPolygonByRay(outline, point) > 0;
            // A box of no width encloses nothing, so the point is tested against the segment c1 to
            // c3: the detour through the point may exceed the segment by less than 0.1. On a
            // segment 10 long, a point 0.5 beside the middle adds about 0.05 and hits.
            if (!hit && c1.distanceTo(c2) < 0.001)
                hit = std::fabs(c3.distanceTo(point) + c1.distanceTo(point) - c1.distanceTo(c3)) < 0.1;
            // The same test for a box of no height, along its base from c1 to c2.
            if (!hit && c1.distanceTo(c4) < 0.001)
                hit = std::fabs(c2.distanceTo(point) + c1.distanceTo(point) - c1.distanceTo(c2)) < 0.1;
            if (hit) {
                start = at;
                length = ln;
                corner1 = c1;
                corner2 = c2;
                corner3 = c3;
                corner4 = c4;
                return 1;
            }
        }
        // A run that ends the string was the last one; otherwise the search goes on right behind
        // it.
        if (st + ln >= rest.GetLength()) return 0;
        rest = rest.Mid(st + ln);
    }
}
