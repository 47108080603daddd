// The shared builders of the annotations; see AnnotationBuilders.h.
#include "rovadad/builders/AnnotationBuilders.h"

#include <map>

#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDictionary.h"
#include "DbGroup.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "GiTextMetric.h"
#include "KpGlb.h"
#include "odre.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad/previews/AnnotationDragState.h"
#include "sds.h"

AnnotationWriter::AnnotationWriter(OdDbDatabase* db, const AnnotationTextRules& rules) : m_db(db), m_rules(rules) {}

OdDbObjectId AnnotationWriter::append(OdDbEntity* entity) {
    if (!m_db) return OdDbObjectId();
    entity->setDatabaseDefaults(m_db);
    OdDbBlockTableRecordPtr modelSpace = m_db->getModelSpaceId().openObject(OdDb::kForWrite);
    if (modelSpace.isNull()) return OdDbObjectId();
    const OdDbObjectId id = modelSpace->appendOdDbEntity(entity);
    m_drawn.append(id);
    return id;
}

OdDbObjectId AnnotationWriter::addLine(const OdGePoint3d& start, const OdGePoint3d& end) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    return append(line.get());
}

OdDbObjectId AnnotationWriter::addCircle(const OdGePoint3d& centre, double radius) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(centre);
    circle->setRadius(radius);
    circle->setNormal(OdGeVector3d(0, 0, 1));
    return append(circle.get());
}

OdDbObjectId AnnotationWriter::addPolyline(const OdGePoint3dArray& points, double width, bool closed) {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    const double w = width * m_rules.sizes.scaleRatio;
    for (unsigned int i = 0; i < points.size(); ++i)
        polyline->addVertexAt(i, OdGePoint2d(points[i].x, points[i].y), 0.0, w, w);
    polyline->setClosed(closed);
    return append(polyline.get());
}

OdDbObjectId AnnotationWriter::addText(const OdGePoint3d& position, const CString& text, double rotation) {
    const AnnotationTextRules& r = m_rules;
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setPosition(position);
    entity->setTextString(KpGlb::TransToOdStr(text));
    entity->setRotation(rotation);
    const int bytes = text.GetLength();
    if (r.kind == 7 || r.kind == 8 || r.kind == 9) {
        // The circle texts: squeezed to the circle by their length, centred
        // on the point.
        double widthFactor = bytes > 0 ? 1.0 / bytes : 1.0;
        if (r.circleTextMode == 1 && r.kind != 9) widthFactor *= 1.5;
        entity->setHeight(r.circleTextHeight);
        entity->setWidthFactor(widthFactor);
        entity->setHorizontalMode(OdDb::kTextMid);
        entity->setAlignmentPoint(position);
        const double w = MeasureText(text, r.measureStyle);
        const double h = r.measureStyle.textSize();
        entity->setPosition(OdGePoint3d(position.x - w / 2, position.y - h / 2, position.z));
    } else if (r.kind == 6) {
        entity->setHeight(6 * r.sizes.scaleRatio);
        entity->setWidthFactor(0.8);
    } else {
        entity->setHeight(r.sizes.sizeOf(text));
        entity->setWidthFactor(r.sizes.widthFactor);
    }
    if (r.kind == 5) {
        entity->setVerticalMode(OdDb::kTextBottom);
        entity->setHorizontalMode(r.base == 2 ? OdDb::kTextRight : OdDb::kTextLeft);
        entity->setAlignmentPoint(position);
    }
    return append(entity.get());
}

namespace {

// The group counter of a drawing: the group dictionary it counts in, the
// number to try next and the last one given.
struct GroupCounter {
    OdDbObjectId dictionary;
    int next = 0;
    int last = -1;
};

std::map<OdDbDatabase*, GroupCounter>& groupCounters() {
    static std::map<OdDbDatabase*, GroupCounter> counters;
    return counters;
}

CString groupName(int n) {
    CString name;
    name.Format("gonggongrovadad%d", n);
    return name;
}

}  // namespace

CString GroupAnnotation(OdDbDatabase* db, const OdDbObjectIdArray& ids) {
    if (ids.isEmpty() || !db) return "";
    const OdDbObjectId dictionaryId = db->getGroupDictionaryId(true);
    OdDbDictionaryPtr groups = dictionaryId.openObject(OdDb::kForWrite);
    if (groups.isNull()) return "";
    // A drawing met for the first time is counted from 0; so is one whose
    // group dictionary is another than the one counted in, or that no
    // longer has the group last given (a drawing in the place of a closed
    // one, or groups erased).
    GroupCounter& counter = groupCounters()[db];
    if (counter.dictionary != dictionaryId ||
        (counter.last >= 0 && !groups->has(KpGlb::TransToOdStr(groupName(counter.last))))) {
        counter.dictionary = dictionaryId;
        counter.next = 0;
    }
    CString name = groupName(counter.next);
    while (groups->has(KpGlb::TransToOdStr(name))) name = groupName(++counter.next);
    counter.last = counter.next++;
    OdDbGroupPtr group = OdDbGroup::createObject();
    groups->setAt(KpGlb::TransToOdStr(name), group.get());
    for (unsigned int i = 0; i < ids.size(); ++i) group->append(ids[i]);
    return name;
}

AnnotationTextRules CurrentTextRules() {
    AnnotationTextRules r;
    AnnotationDragState& state = DragState();
    state.scaleFactor = CurrentScaleRatio();
    const TextSettings settings = ReadTextSettings();
    state.textHeight = settings.textHeight;
    state.englishTextHeight = settings.englishTextHeight;
    state.widthFactor = settings.widthFactor;
    r.sizes.scaleRatio = state.scaleFactor;
    r.sizes.textHeight = settings.textHeight;
    r.sizes.englishTextHeight = settings.englishTextHeight;
    r.sizes.widthFactor = settings.widthFactor;
    r.base = settings.base;
    r.kind = Palette().activeKind;
    r.circleTextMode = Palette().circleTextMode;
    r.circleTextHeight = state.circleTextHeight;
    r.measureStyle = state.previewTextStyle;
    return r;
}

OdDbObjectId AddLine(const OdGePoint3d& start, const OdGePoint3d& end) {
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    return writer.addLine(start, end);
}

OdDbObjectId AddCircle(const OdGePoint3d& centre, double radius) {
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    const OdDbObjectId id = writer.addCircle(centre, radius);
    sds_regenall();
    return id;
}

OdDbObjectId AddPolyline(OdGePoint3dArray points, double width, int closed) {
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    return writer.addPolyline(points, width, closed != 0);
}

OdDbObjectId AddAnnotationText(const OdGePoint3d& position, const CString& text, double rotation) {
    AnnotationWriter writer(odreGetDatabase(), CurrentTextRules());
    return writer.addText(position, text, rotation);
}

void GroupAnnotation(OdDbObjectIdArray ids) { GroupAnnotation(odreGetDatabase(), ids); }
