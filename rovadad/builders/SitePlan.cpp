// The site plan's base point and coordinate annotations; see SitePlan.h.
#include "rovadad/builders/SitePlan.h"

#include <cstdlib>

#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbLine.h"
#include "DbText.h"
#include "KpGlb.h"
#include "KpXData.h"
#include "ResBuf.h"
#include "rovadad/module/HostServices.h"
#include "sds.h"

// Keeps a site plan's base point with the drawing and draws annotations showing coordinates
// measured from it. The base is a pair of points, a place in the drawing and its real coordinates,
// stored as extended data on model space; together with the scale they give an origin. Each
// annotation's entities carry a tag telling base from coordinate annotations, and that tag is how
// they are found again. Drawing a new base erases the earlier ones, shifts the existing coordinate
// texts by the change of origin and stores the new pair last.
const char kPlanBaseApplication[] = "PlanBase";
const char kPlanApplication[] = "Plan";
const char kPlanBaseAnnotation[] = "总平面基准点标注";
const char kPlanCoordinateAnnotation[] = "总平面坐标标注";

namespace {

// The numbers of a text between its parentheses, split at ",": up to three.
int numbersOf(CString text, double values[3]) {
    // Only the ends are trimmed, so "(1.50, 2.00)" leaves "1.50, 2.00"; atof skips the space
    // before the second number. An empty piece between two commas counts as 0.
    text.TrimLeft("(,");
    text.TrimRight("),");
    if (text.IsEmpty()) return 0;
    int count = 0;
    int from = 0;
    while (count < 3) {
        const int comma = text.Find(',', from);
        const CString piece = comma < 0 ? text.Mid(from) : text.Mid(from, comma - from);
        values[count++] = atof(piece);
        if (comma < 0) break;
        from = comma + 1;
    }
    // Entries beyond the count are not written, so callers fill the array with zeros beforehand.
    return count;
}

OdDbObjectId appendTo(OdDbDatabase* db, OdDbEntity* entity) {
    entity->setDatabaseDefaults(db);
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
    if (space.isNull()) return OdDbObjectId();
    return space->appendOdDbEntity(entity);
}

}  // namespace

void ReadPlanBase(OdDbDatabase* db, OdGePoint3d& basePoint, OdGePoint3d& realCoordinates) {
    // Both results start at the origin, so a drawing with no stored base reads as a base at
    // (0,0,0) with real coordinates (0,0,0).
    basePoint = realCoordinates = OdGePoint3d::kOrigin;
    if (!db) return;
    OdDbObjectPtr space = db->getModelSpaceId().openObject();
    if (space.isNull()) return;
    OdResBufPtr rb = space->xData(OdString(kPlanBaseApplication));
    if (rb.isNull()) return;
    // The head of the chain names the application; the two points follow it in the order
    // WritePlanBase puts them, base first.
    OdResBufPtr first = rb->next();
    if (first.isNull()) return;
    if (first->restype() == 1010) basePoint = first->getPoint3d();
    OdResBufPtr second = first->next();
    if (!second.isNull() && second->restype() == 1010) realCoordinates = second->getPoint3d();
}

int WritePlanBase(OdDbDatabase* db, const OdGePoint3d& basePoint, const OdGePoint3d& realCoordinates) {
    if (!db) return 38;
    OdDbObjectPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
    if (space.isNull()) return 38;
    // The application name has to be registered in the drawing before extended data can be
    // attached under it.
    db->newRegApp(OdString(kPlanBaseApplication));
    OdResBufPtr head = OdResBuf::newRb(1001, OdString(kPlanBaseApplication));
    head->setNext(OdResBuf::newRb(1010, basePoint))->setNext(OdResBuf::newRb(1010, realCoordinates));
    space->setXData(head.get());
    return 0;
}

void CollectPlanAnnotations(OdDbDatabase* db, OdDbObjectIdArray& baseIds, OdDbObjectIdArray& coordinateIds) {
    baseIds.clear();
    coordinateIds.clear();
    OdDbBlockTableRecordPtr space = db ? db->getModelSpaceId().openObject() : OdDbObjectPtr();
    if (space.isNull()) {
        sds_printf("\n不能提取模型空间。\n");
        return;
    }
    OdDbObjectIteratorPtr it = space->newIterator();
    if (it.isNull()) {
        sds_printf("\n不能创建模型空间遍历器。\n");
        return;
    }
    for (; !it->done(); it->step()) {
        // Only ids are gathered here; entities are opened for writing by the caller, after the
        // walk is over. Entities without the plan tag are passed over.
        OdDbEntityPtr e = it->entity();
        CString value;
        if (e.isNull() || KpXData::GetEntXData(value, e.get(), kPlanApplication) != eOk) continue;
        if (value == kPlanBaseAnnotation) baseIds.append(e->objectId());
        else if (value == kPlanCoordinateAnnotation) coordinateIds.append(e->objectId());
    }
}

OdGePoint3d PlanOrigin(const OdGePoint3d& b, const OdGePoint3d& q, double s) {
    // Finds the drawing point whose real coordinates are zero. With b.x 1000, q.x 5000 and s 2 it
    // is 1000 - 2500 = -1500. The scale must not be zero.
    return OdGePoint3d(b.x - q.x / s, b.y - q.y / s, b.z - q.z / s);
}

CString CoordinateText(const OdGePoint3d& p, const OdGePoint3d& o, double s) {
    CString text;
    // Drawing distance times s gives the real distance, and 0.001 brings it to the shown unit. At
    // x 1000 with the origin at -1500 and s 2 this shows 5.00, which is q.x times 0.001.
    text.Format("(%.2f, %.2f)", (p.x - o.x) * s * 0.001, (p.y - o.y) * s * 0.001);
    return text;
}

CString RebasedCoordinateText(const CString& old, const OdGePoint3d& oldOrigin, const OdGePoint3d& newOrigin,
                              double s) {
    double v[3] = {0, 0, 0};
    // The annotated point is not needed: its old value plus the shift of the origin gives the new
    // one. With s 1, an old 5.00 and an origin moved from 0 to -1000, the text becomes 6.00. The
    // input is the text as shown, so it carries two decimals.
    numbersOf(old, v);
    CString text;
    text.Format("(%.2f, %.2f)", v[0] + (oldOrigin.x - newOrigin.x) * s * 0.001,
                v[1] + (oldOrigin.y - newOrigin.y) * s * 0.001);
    return text;
}

CString BaseTextFromField(const CString& field, OdGePoint3d& real) {
    CString stripped = field;
    stripped.TrimLeft("(,");
    stripped.TrimRight("),");
    if (stripped.IsEmpty()) {
        real = OdGePoint3d::kOrigin;
        return "(0,0,0)";
    }
    double v[3] = {0, 0, 0};
    const int n = numbersOf(stripped, v);
    // Typed numbers are a thousandth of the stored ones: "1.5,2" gives x 1500 and y 2000. A
    // component not typed leaves the caller's value in real unchanged.
    if (n > 0) real.x = v[0] * 1000;
    if (n > 1) real.y = v[1] * 1000;
    if (n > 2) real.z = v[2] * 1000;
    // The user's own digits are kept and wrapped in one pair of parentheses, whether or not they
    // were typed with them.
    return "(" + stripped + ")";
}

CString StoredBaseText(const OdGePoint3d& real) {
    CString text;
    text.Format("(%.2f,%.2f,%.2f)", real.x * 0.001, real.y * 0.001, real.z * 0.001);
    return text;
}

CoordinateFigure ComputeCoordinateFigure(int mode, const OdGePoint3d& p, const CString& baseText,
                                         const OdGePoint3d& newOrigin, double s, const AnnotationTextSizes& sizes) {
    CoordinateFigure f;
    const double k = sizes.scaleRatio;
    f.crossH[0] = OdGePoint3d(p.x - 3 * k, p.y, p.z);
    f.crossH[1] = OdGePoint3d(p.x + 3 * k, p.y, p.z);
    f.crossV[0] = OdGePoint3d(p.x, p.y - 3 * k, p.z);
    f.crossV[1] = OdGePoint3d(p.x, p.y + 3 * k, p.z);
    // Mode 1 is the base point, which has the circle and shows the text given by the caller; other
    // modes show a computed coordinate and no circle.
    f.circle = mode == 1;
    f.radius = 1.5 * k;
    f.text = mode == 1 ? baseText : CoordinateText(p, newOrigin, s);
    f.textHeight = sizes.englishTextHeight * k;
    f.widthFactor = sizes.widthFactor;
    f.textBase = OdGePoint3d(p.x + f.textHeight, p.y + f.textHeight, p.z);
    return f;
}

DrawnAnnotation WriteCoordinateAnnotation(OdDbDatabase* db, int mode, const OdGePoint3d& p, const CString& baseText,
                                          const OdGePoint3d& basePoint, const OdGePoint3d& realCoordinates,
                                          double s, const OdDbObjectId& textStyle, const AnnotationTextSizes& sizes) {
    DrawnAnnotation drawn;
    if (!db) return drawn;
    OdGePoint3d oldBase, oldReal;
    // The old base must be read before WritePlanBase replaces it at the end, or the shift of the
    // coordinate texts would come out as zero.
    ReadPlanBase(db, oldBase, oldReal);
    const OdGePoint3d origin = PlanOrigin(basePoint, realCoordinates, s);
    const OdGePoint3d oldOrigin = PlanOrigin(oldBase, oldReal, s);
    const CoordinateFigure f = ComputeCoordinateFigure(mode, p, baseText, origin, s, sizes);
    // Each arm points at a two-element array inside f, its start and its end.
    for (const OdGePoint3d* arm : {f.crossH, f.crossV}) {
        OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(arm[0]);
        line->setEndPoint(arm[1]);
        drawn.ids.append(appendTo(db, line.get()));
    }
    if (f.circle) {
        OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(p);
        circle->setRadius(f.radius);
        circle->setNormal(OdGeVector3d::kZAxis);
        drawn.ids.append(appendTo(db, circle.get()));
    }
    OdDbTextPtr text = OdDbText::createObject();
    text->setPosition(f.textBase);
    text->setAlignmentPoint(f.textBase);
    text->setHorizontalMode(OdDb::kTextLeft);
    text->setVerticalMode(OdDb::kTextBase);
    text->setRotation(0.0);
    text->setHeight(f.textHeight);
    text->setWidthFactor(f.widthFactor);
    text->setNormal(OdGeVector3d::kZAxis);
    text->setTextString(KpGlb::TransToOdStr(f.text));
    text->setDatabaseDefaults(db);
    if (!textStyle.isNull()) text->setTextStyle(textStyle);
    {
        OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDb::kForWrite);
        if (!space.isNull()) drawn.ids.append(space->appendOdDbEntity(text.get()));
    }

    if (mode == 1) {
        // One base point in the drawing: the earlier ones go, and every
        // coordinate text keeps showing true coordinates under the new base.
        OdDbObjectIdArray bases, coordinates;
        // The new entities are already in model space but not yet tagged, so this search cannot
        // find them. Tagging them earlier would make the new base annotation erase itself.
        CollectPlanAnnotations(db, bases, coordinates);
        for (const OdDbObjectId& id : bases) {
            OdDbObjectPtr earlier = id.openObject(OdDb::kForWrite);
            if (!earlier.isNull()) earlier->erase(true);
        }
        for (const OdDbObjectId& id : coordinates) {
            OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
            if (object.isNull()) break;
            OdDbText* shown = OdDbText::cast(object.get()).get();
            // Coordinate annotations also tag their cross lines; only the text entity has
            // something to rewrite.
            if (!shown) continue;
            const CString old = KpGlb::TransToCStr(shown->textString());
            shown->setTextString(KpGlb::TransToOdStr(RebasedCoordinateText(old, oldOrigin, origin, s)));
            OdDbEntityPtr changed = OdDbEntity::cast(object.get());
            // Once changed holds the entity, the first pointer is let go, so changed is the one
            // passed on for the refresh. The raw pointer shown is not used after this.
            object.release();
            RefreshEntity(changed);
        }
    }
    KpXData::SetEntsXData(drawn.ids, kPlanApplication, mode == 1 ? kPlanBaseAnnotation : kPlanCoordinateAnnotation);
    if (mode == 1) WritePlanBase(db, basePoint, realCoordinates);
    return drawn;
}
