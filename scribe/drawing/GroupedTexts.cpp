// Grouped texts, cell texts and entity copies; see GroupedTexts.h.
#include "scribe/drawing/GroupedTexts.h"

#include <algorithm>
#include <cmath>

#include "DbBlockReference.h"
#include "DbDatabase.h"
#include "DbGroup.h"
#include "DbMText.h"
#include "DbText.h"
#include "KpScale.h"
#include "odre.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Groups.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/drawing/TextGeometry.h"
#include "scribe/settings/TextParameters.h"
#include "sds.h"

namespace {

// Down for a text turned by r: the UCS x axis turned by r - 90° about the
// UCS normal.
OdGeVector3d downFor(double r) {
    // With the plain world axes used when no database is open, r = 0 gives (0, -1, 0), and r = 90°
    // gives (1, 0, 0), so the lines of an upright text follow one another to the right.
    OdDbDatabase* db = odreGetDatabase();
    OdGeVector3d x = db ? db->getUCSXDIR() : OdGeVector3d::kXAxis;
    OdGeVector3d y = db ? db->getUCSYDIR() : OdGeVector3d::kYAxis;
    const OdGeVector3d z = x.crossProduct(y).normal();
    return x.rotateBy(r - M_PI / 2, z).normal();
}

bool positionOf(const OdDbObjectId& id, OdGePoint3d& position) {
    OdDbTextPtr text = OpenForRead<OdDbText>(id);
    if (text.isNull()) return false;
    position = text->position();
    return true;
}

// Top line first: a member that opens as a TEXT moves before one with a
// larger key; the others keep their places.
void orderTopDown(OdDbObjectIdArray& lines, const OdGePoint3d& origin, const OdGeVector3d& down) {
    // The key is the signed distance from origin along down, so a smaller key is a higher line.
    // Around an origin at y = 100 with down (0, -1, 0), texts at y = 110, 100 and 90 get -10, 0
    // and 10. It returns false for an id that does not open as a TEXT.
    auto key = [&](const OdDbObjectId& id, double& value) {
        OdGePoint3d p;
        if (!positionOf(id, p)) return false;
        value = (p - origin).dotProduct(down);
        return true;
    };
    for (unsigned i = 0; i + 1 < lines.size(); ++i)
        for (unsigned j = i + 1; j < lines.size(); ++j) {
            double ki = 0.0, kj = 0.0;
            // A pair with an unreadable key is never exchanged, and neither is a pair with equal
            // keys.
            if (key(lines[i], ki) && key(lines[j], kj) && kj < ki) std::swap(lines[i], lines[j]);
        }
}

// |(P1 - P0) · down| of the first two lines, when both open as texts.
bool spacingOfFirstTwo(const OdDbObjectIdArray& lines, const OdGeVector3d& down, double& spacing) {
    OdGePoint3d p0, p1;
    // On false, spacing keeps the caller's value; GetTextGroupLines relies on this to see its -1
    // again.
    if (lines.size() < 2 || !positionOf(lines[0], p0) || !positionOf(lines[1], p1)) return false;
    // Projecting on down leaves out any sideways shift: lines at (0, 0) and (3, -5) with down (0,
    // -1) are 5 apart.
    spacing = std::fabs((p1 - p0).dotProduct(down));
    return true;
}

// A null id or a group that does not open gives an empty list, just like a group with no members.
OdDbObjectIdArray membersOf(const OdDbObjectId& groupId) {
    OdDbObjectIdArray members;
    OdDbGroupPtr group = OpenForRead<OdDbGroup>(groupId);
    if (!group.isNull()) group->allEntityIds(members);
    return members;
}

}  // namespace

double DefaultRowSpacing() {
    OdDbDatabase* db = odreGetDatabase();
    // The row height is scaled by the ratio of the two scales: a height of 5 with a draw scale of
    // 100 and an arch scale of 50 gives 10.
    const double scale = db ? KpScale::GetDrawScale(db) / KpScale::GetArchScale(db) : 1.0;
    return KpRegGetTextRowHei() * scale;
}

OdDbObjectId GetTextGroupLines(OdDbObjectId textId, OdDbObjectId& firstLine, OdDbObjectIdArray& lines,
                               double& rowSpacing) {
    // A negative default asks for DefaultRowSpacing.
    return GetTextGroupLines(textId, firstLine, lines, rowSpacing, -1.0);
}

// A null return has two meanings, told apart by rowSpacing. For an entity in no group, firstLine
// is the id itself and rowSpacing holds the default; when the id opens as no entity or is no
// AcDbText, rowSpacing stays -1 and firstLine is not written. Members are appended to lines
// without clearing it, so pass an empty array.
OdDbObjectId GetTextGroupLines(OdDbObjectId textId, OdDbObjectId& firstLine, OdDbObjectIdArray& lines,
                               double& rowSpacing, double defaultSpacing) {
    // Zero counts as a given spacing; only a negative value falls back to DefaultRowSpacing.
    const auto fallback = [defaultSpacing] { return defaultSpacing >= 0.0 ? defaultSpacing : DefaultRowSpacing(); };
    rowSpacing = -1.0;
    const OdDbObjectId groupId = FindEntityGroup(textId);
    if (groupId.isNull()) {
        // A text in no group, or an id that opens as no entity.
        if (OpenForRead<OdDbEntity>(textId).isNull()) return OdDbObjectId();
        firstLine = textId;
        rowSpacing = fallback();
        return OdDbObjectId();
    }
    OdDbObjectIdArray others;
    for (const OdDbObjectId& member : membersOf(groupId)) {
        // Texts are kept apart from the other members so that only they are ordered and measured;
        // the others are added behind them at the end.
        if (IsTextEntity(member)) lines.push_back(member);
        else others.push_back(member);
    }
    OdDbTextPtr text = OpenForRead<OdDbText>(textId);
    if (text.isNull() || !IsObjectOfClass(textId, "AcDbText", 0)) return OdDbObjectId();
    firstLine = textId;
    const OdGeVector3d down = downFor(text->rotation());
    // Ordering must come before the spacing and firstLine are taken, since both read the front of
    // the list.
    orderTopDown(lines, text->position(), down);
    spacingOfFirstTwo(lines, down, rowSpacing);
    if (!lines.empty()) firstLine = lines[0];
    for (const OdDbObjectId& other : others) lines.push_back(other);
    // Still -1 when there are fewer than two lines or one of the first two does not open as a
    // TEXT.
    if (rowSpacing < 0.0) rowSpacing = fallback();
    return groupId;
}

// The result is in the group's own order, not top down, and includes the entity itself when it is
// a text. An entity in no group gives an empty list.
OdDbObjectIdArray GetGroupTexts(OdDbObjectId entity) {
    OdDbObjectIdArray texts;
    const OdDbObjectId groupId = FindEntityGroup(entity);
    if (groupId.isNull()) return texts;
    for (const OdDbObjectId& member : membersOf(groupId))
        if (IsTextEntity(member)) texts.push_back(member);
    return texts;
}

double GetTextRowSpacing(OdDbObjectId textId) { return GetTextRowSpacing(textId, -1.0); }

// Returns 0 for an id in no group or one that is no AcDbText, whatever default was passed; the
// default serves only a grouped text whose spacing cannot be measured.
double GetTextRowSpacing(OdDbObjectId textId, double defaultSpacing) {
    const OdDbObjectId groupId = FindEntityGroup(textId);
    if (groupId.isNull()) return 0.0;
    OdDbObjectIdArray lines = membersOf(groupId);
    OdDbTextPtr text = OpenForRead<OdDbText>(textId);
    if (text.isNull() || !IsObjectOfClass(textId, "AcDbText", 0)) return 0.0;
    const OdGeVector3d down = downFor(text->rotation());
    orderTopDown(lines, text->position(), down);
    double spacing = 0.0;
    if (spacingOfFirstTwo(lines, down, spacing)) return spacing;
    return defaultSpacing >= 0.0 ? defaultSpacing : DefaultRowSpacing();
}

// This changes the drawing as well as the list: of the texts of one group only the first met is
// kept, and the later ones are erased. Ids already in the list on entry go through the same filter
// as the newly selected ones. If the selection fails, the list is left as it was.
void CollectCellTexts(OdGePoint3d corner1, OdGePoint3d corner2, OdDbObjectIdArray& ids) {
    sds_point a = {corner1.x, corner1.y, corner1.z}, b = {corner2.x, corner2.y, corner2.z};
    sds_name set;
    const int result = sds_ssget("", a, b, nullptr, set);
    // Comes before the result is tested, so the drawing is regenerated whether or not anything was
    // selected.
    sds_regenall();
    if (result != RTNORM) return;
    long length = 0;
    if (sds_sslength(set, &length) != RTNORM) {
        sds_ssfree(set);
        return;
    }
    for (long i = 0; i < length; ++i) {
        sds_name entity;
        OdDbObjectId id;
        if (sds_ssname(set, i, entity) == RTNORM && odreGetObjectId(id, entity) == RTNORM) ids.push_back(id);
    }
    // Once sds_ssget has succeeded, the set has to be freed on each way out; the early return
    // above does so too.
    sds_ssfree(set);
    OdDbObjectIdArray kept, groupsSeen;
    for (const OdDbObjectId& id : ids) {
        if (!IsObjectOfClass(id, "AcDbText", 0)) continue;
        const OdDbObjectId group = FindEntityGroup(id);
        if (group.isNull()) {
            kept.push_back(id);
        } else if (std::find(groupsSeen.begin(), groupsSeen.end(), group) == groupsSeen.end()) {
            // With A and B in one group and C in none, A and C are kept and B is erased. A
            // different order of ids would keep B instead of A.
            groupsSeen.push_back(group);
            kept.push_back(id);
        } else {
            OdDbObjectIdArray erased;
            erased.push_back(id);
            EraseEntities(erased);
        }
    }
    ids = kept;
}

namespace {

// Builds a fresh MTEXT from the source's placement, style and contents, then takes over the
// general entity properties such as layer and colour.
OdDbObjectId copyMText(const OdDbObjectId& source) {
    OdDbMTextPtr from = OpenForRead<OdDbMText>(source);
    if (from.isNull()) return OdDbObjectId();
    OdDbMTextPtr copy = OdDbMText::createObject();
    copy->setLocation(from->location());
    copy->setNormal(from->normal());
    copy->setDirection(from->direction());
    copy->setWidth(from->width());
    copy->setTextStyle(from->textStyle());
    copy->setTextHeight(from->textHeight());
    copy->setAttachment(from->attachment());
    copy->setFlowDirection(from->flowDirection());
    copy->setContents(from->contents());
    copy->setPropertiesFrom(from.get());
    OdDbObjectId id;
    return AppendToModelSpace(id, copy.get());
}

// Inserts a new reference to the same block, found again by name, rather than cloning the entity.
// Position, x and y scale and rotation are passed on; InsertBlockReference sets the z scale to 1.
OdDbObjectId copyBlockReference(const OdDbObjectId& source) {
    const CString blockName = GetObjectName(source);
    OdDbBlockReferencePtr from = OpenForRead<OdDbBlockReference>(source);
    if (from.isNull()) return OdDbObjectId();
    OdDbObjectId block;
    GetSymbolId(block, "Block", blockName, 0);
    return InsertBlockReference(block, from->position(), from->scaleFactors().sx, from->scaleFactors().sy,
                                from->rotation());
}

OdDbObjectId copyAnyEntity(const OdDbObjectId& source) {
    OdDbEntityPtr from = OpenForRead<OdDbEntity>(source);
    if (from.isNull()) return OdDbObjectId();
    OdDbEntityPtr copy;
    // The identity matrix leaves the geometry unchanged, so the transformed copy is a plain
    // duplicate.
    if (from->getTransformedCopy(OdGeMatrix3d::kIdentity, copy) != eOk || copy.isNull()) return OdDbObjectId();
    OdDbObjectId id;
    return AppendToModelSpace(id, copy.get());
}

}  // namespace

OdDbObjectId CopyEntity(OdDbObjectId source) {
    OdDbObjectId copy;
    if (IsObjectOfClass(source, "AcDbMText", 0)) copy = copyMText(source);
    else if (IsObjectOfClass(source, "AcDbBlockReference", 0)) copy = copyBlockReference(source);
    else copy = copyAnyEntity(source);
    // The copy helpers report failure with a null id, so this one test covers all three branches
    // before the copy is touched.
    if (!IsLiveId(copy)) return OdDbObjectId();
    CopyEntityProperties(copy, source);
    ShowEntityChange(copy);
    return copy;
}
