// The preview drawing of entities; see EntityPreviewDrawing.h.
//
// A temporary lightweight polyline stands for lines and polylines, drawn
// as a polyline primitive over all its segments, which is one for a line,
// as many as vertices for a closed one and one fewer for an open one.
#include "scribe/previews/EntityPreviewDrawing.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "Db3dPolyline.h"
#include "Db3dPolylineVertex.h"
#include "DbArc.h"
#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbDimension.h"
#include "DbEllipse.h"
#include "DbLine.h"
#include "DbMText.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbSpline.h"
#include "DbText.h"
#include "GeExtents3d.h"
#include "GiWorldDraw.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "scribe/drawing/EntityServices.h"
#include "scribe/drawing/Geometry.h"
#include "scribe/drawing/ObjectAccess.h"

namespace {

// Draws an entity as it would look moved from one point to another under a transform, using
// drawing primitives and leaving the entity itself unchanged. DrawEntityPreview chooses the
// drawing by the exact class name, and a class it does not list draws nothing. Most drawings send
// their points through one Mapping. Dimensions and block references go to DrawBlockContents, which
// comes back through DrawEntityPreviewById for the entities in the block, so nested blocks are
// drawn by recursion.
const double kDegreesPerRadian = 57.29577951308232;

// The transform acts about the world origin and the displacement is added afterwards, unscaled:
// with a scale of 2 and a displacement of (5, 0), the point (10, 0) goes to (25, 0).
struct Mapping {
    OdGeMatrix3d transform;
    OdGeVector3d displacement;
    OdGePoint3d operator()(const OdGePoint3d& p) const { return transform * p + displacement; }
};

// The outline drawn as one polyline over all its segments.
void drawPolyline(OdGiWorldDraw* wd, const OdDbPolyline& polyline) { wd->geometry().pline(polyline); }

// Appends at the end, so the order of the calls is the order of the outline. The z of the point is
// dropped, and one width serves both ends of the segment.
void addVertex(OdDbPolyline& polyline, const OdGePoint3d& p, double bulge, double width) {
    polyline.addVertexAt(polyline.numVerts(), OdGePoint2d(p.x, p.y), bulge, width, width);
}

void drawLine(OdGiWorldDraw* wd, const OdDbLine& line, const Mapping& map) {
    OdDbPolylinePtr temporary = OdDbPolyline::createObject();
    addVertex(*temporary, map(line.startPoint()), 0.0, -1.0);
    addVertex(*temporary, map(line.endPoint()), 0.0, -1.0);
    drawPolyline(wd, *temporary);
}

void drawLightweight(OdGiWorldDraw* wd, const OdDbPolyline& source, const Mapping& map) {
    OdDbPolylinePtr temporary = OdDbPolyline::createObject();
    for (unsigned int i = 0; i < source.numVerts(); ++i) {
        OdGePoint2d p;
        source.getPointAt(i, p);
        // The bulge is copied as it is, since it is a ratio and does not change with size; the
        // widths of the source are not carried over.
        addVertex(*temporary, map(OdGePoint3d(p.x, p.y, 0.0)), source.getBulgeAt(i), 0.0);
    }
    temporary->setClosed(source.isClosed());
    drawPolyline(wd, *temporary);
}

// Compares the exact class, so an object of a derived class does not match.
bool isClass(const OdRxObject* object, const char* className) {
    return object && KpGlb::TransToCStr(object->isA()->name()) == className;
}

// The vertices of a 2D or 3D polyline, in order, up to the first that is
// not of the vertex class.
template <class Vertex>
void drawVertexPolyline(OdGiWorldDraw* wd, const OdDbCurve& source, OdDbObjectIteratorPtr vertices,
                        const char* vertexClass, bool withBulges, double width, const Mapping& map) {
    OdDbPolylinePtr temporary = OdDbPolyline::createObject();
    for (; !vertices->done(); vertices->step()) {
        OdDbEntityPtr entity = vertices->entity();
        // Leaving before the cast keeps vertex from being null below.
        if (!isClass(entity.get(), vertexClass)) break;
        OdSmartPtr<Vertex> vertex = Vertex::cast(entity.get());
        double bulge = 0.0;
        // Decided at compile time, because the 3D vertex class has no bulge to call.
        if constexpr (std::is_same_v<Vertex, OdDb2dVertex>) bulge = withBulges ? vertex->bulge() : 0.0;
        addVertex(*temporary, map(vertex->position()), bulge, width);
    }
    temporary->setClosed(source.isClosed());
    drawPolyline(wd, *temporary);
}

// Ten three-point arcs over twenty equal steps of the curve's parameter.
void drawByParameters(OdGiWorldDraw* wd, const OdDbCurve& curve, const Mapping& map) {
    double s = 0.0, e = 0.0;
    // A curve without a parameter range is not drawn at all.
    if (curve.getStartParam(s) != eOk || curve.getEndParam(e) != eOk) return;
    OdGePoint3d samples[21];
    for (int k = 0; k <= 20; ++k) {
        // The factor 0.05 is a twentieth, so k = 0 gives the start of the curve and k = 20 its
        // end.
        curve.getPointAtParam(s + (e - s) * k * 0.05, samples[k]);
        samples[k] = map(samples[k]);
    }
    // Neighbouring arcs share a sample, 0-1-2 and then 2-3-4, which leaves no gaps; the last
    // starts at 18 and ends at 20, the last element.
    for (int i = 0; i <= 18; i += 2) wd->geometry().circularArc(samples[i], samples[i + 1], samples[i + 2], kOdGiArcSimple);
}

void drawArc(OdGiWorldDraw* wd, const OdDbArc& arc, const Mapping& map) {
    OdGePoint3d start, end, middle;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    double s = 0.0, e = 0.0;
    arc.getParamAtPoint(start, s);
    arc.getParamAtPoint(end, e);
    // The middle point tells circularArc on which side of the chord the arc runs.
    arc.getPointAtParam((s + e) * 0.5, middle);
    wd->geometry().circularArc(map(start), map(middle), map(end), kOdGiArcSimple);
}

OdGeExtents3d extentsOf(const OdDbEntity& entity) {
    OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    entity.getGeomExtents(extents);
    return extents;
}

// The text primitive starts at the lower left of the text. When useEntityTraits is 0 that start is
// worked out here from the alignment; otherwise the text's own position is used.
void drawText(OdGiWorldDraw* wd, const OdDbText& text, const Mapping& map, int useEntityTraits) {
    const double h = text.height() * map.transform.scale();
    const double r = text.rotation() * kDegreesPerRadian;
    OdGePoint3d position = text.position();
    if (useEntityTraits == 0) {
        // The start point worked out from the alignment, with the width of
        // the text laid flat.
        OdDbTextPtr flat = OdDbText::createObject();
        // No rotation is set on the copy, so its extent along x is the length of the text and not
        // that of a slanted box.
        flat->setPosition(position);
        flat->setTextStyle(text.textStyle());
        flat->setHeight(h);
        flat->setTextString(text.textString());
        flat->setWidthFactor(text.widthFactor());
        const OdGeExtents3d extents = extentsOf(*flat);
        const double w = std::fabs(extents.maxPoint().x - extents.minPoint().x);
        const int horizontal = text.horizontalMode();
        // Goes back against the writing direction: a right-aligned text 400 long moves by 400, a
        // centred one by 200.
        if (horizontal == OdDb::kTextRight) position = PolarPointDeg(position, w, r + 180);
        else if (horizontal == OdDb::kTextCenter || horizontal == OdDb::kTextMid)
            position = PolarPointDeg(position, w * 0.5, r + 180);
        const int vertical = text.verticalMode();
        // Goes down across the writing direction by the full height from the top, or by half of it
        // from the middle.
        if (vertical == OdDb::kTextTop) position = PolarPointDeg(position, h, r - 90);
        else if (vertical == OdDb::kTextVertMid) position = PolarPointDeg(position, h * 0.5, r - 90);
    }
    // The difference of two points gives a vector, so the transform turns and scales it without
    // moving it. The length of 100 serves only to give a direction.
    OdGeVector3d direction = PolarPointDeg(position, 100.0, r) - position;
    direction.transformBy(map.transform);
    wd->geometry().text(map(position), text.normal(), direction, h, text.widthFactor(), 0.0, text.textString());
}

// An upright rectangle of the multi-line text's extents with its lower
// left corner at the point of the copy.
void drawMText(OdGiWorldDraw* wd, const OdDbMText& text, const OdGePoint3d& to) {
    const OdGeExtents3d extents = extentsOf(text);
    const double w = extents.maxPoint().x - extents.minPoint().x;
    const double h = extents.maxPoint().y - extents.minPoint().y;
    OdGePoint3d corners[4];
    corners[0] = to;
    // Goes up, across and back down, so that the polygon's sides do not cross.
    corners[1] = KpGeo::Polar(corners[0], M_PI / 2, h);
    corners[2] = KpGeo::Polar(corners[1], 0.0, w);
    corners[3] = KpGeo::Polar(corners[0], 0.0, w);
    wd->geometry().polygon(4, corners);
}

// A dimension draws its block, placed at its block position from the point.
void drawDimension(OdGiWorldDraw* wd, const OdDbDimension& dimension, const OdGePoint3d& to,
                   const OdGeMatrix3d& transform, int useEntityTraits) {
    // Subtracting the origin turns the block position into a vector that can be added to the
    // point.
    DrawBlockContents(wd, dimension.dimBlockId(), to + (dimension.dimBlockPosition() - OdGePoint3d::kOrigin),
                      transform, useEntityTraits);
}

void drawSolid(OdGiWorldDraw* wd, const OdDbSolid& solid, const Mapping& map) {
    // Needed because DrawEntityPreview may just have switched filling off.
    wd->subEntityTraits().setFillType(kOdGiFillAlways);
    OdGePoint3d c[4];
    for (int i = 0; i < 4; ++i) solid.getPointAt(i, c[i]);
    // A solid keeps its corners in zigzag order, such as (0,0), (1,0), (0,1), (1,1). Exchanging
    // the last two gives an outline that goes round instead of crossing itself.
    OdGePoint3d corners[4] = {map(c[0]), map(c[1]), map(c[3]), map(c[2])};
    wd->geometry().polygon(4, corners);
}

bool isDimensionClass(const char* name) {
    for (const char* dimension : {"AcDb2LineAngularDimension", "AcDb3PointAngularDimension", "AcDbAlignedDimension",
                                  "AcDbDiametricDimension", "AcDbOrdinateDimension", "AcDbRadialDimension",
                                  "AcDbRotatedDimension"})
        if (std::strcmp(name, dimension) == 0) return true;
    return false;
}

}  // namespace

// The traits are set before the drawing because primitives take those in force when they are
// drawn. With any value but 1 for useEntityTraits, the contents of a block are drawn with the
// traits already set.
void DrawEntityPreview(OdGiWorldDraw* wd, OdDbEntity* entity, OdGePoint3d from, OdGePoint3d to,
                       OdGeMatrix3d transform, int useEntityTraits) {
    if (!wd || !entity) return;
    if (useEntityTraits == 1) {
        OdGiSubEntityTraits& traits = wd->subEntityTraits();
        traits.setColor(entity->colorIndex());
        traits.setLayer(entity->layerId());
        traits.setLineType(entity->linetypeId());
        traits.setFillType(kOdGiFillNever);
    }
    const Mapping map{transform, to - from};
    const CString className = KpGlb::TransToCStr(entity->isA()->name());
    // Points into className, which has to live as long as the comparisons below.
    const char* name = className;
    if (std::strcmp(name, "AcDbLine") == 0) {
        drawLine(wd, *OdDbLine::cast(entity), map);
    } else if (std::strcmp(name, "AcDbCircle") == 0) {
        const OdDbCirclePtr circle = OdDbCircle::cast(entity);
        // A radius is a length and not a point, so it takes only the scale of the transform.
        wd->geometry().circle(map(circle->center()), circle->radius() * transform.scale(), circle->normal());
    } else if (std::strcmp(name, "AcDbPolyline") == 0) {
        drawLightweight(wd, *OdDbPolyline::cast(entity), map);
    } else if (std::strcmp(name, "AcDb2dPolyline") == 0) {
        const OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(entity);
        drawVertexPolyline<OdDb2dVertex>(wd, *polyline, polyline->vertexIterator(), "AcDb2dVertex", true, 0.0, map);
    } else if (std::strcmp(name, "AcDb3dPolyline") == 0) {
        const OdDb3dPolylinePtr polyline = OdDb3dPolyline::cast(entity);
        drawVertexPolyline<OdDb3dPolylineVertex>(wd, *polyline, polyline->vertexIterator(), "AcDb3dPolylineVertex",
                                                 false, -1.0, map);
    } else if (std::strcmp(name, "AcDbEllipse") == 0 || std::strcmp(name, "AcDbSpline") == 0) {
        drawByParameters(wd, *OdDbCurve::cast(entity), map);
    } else if (std::strcmp(name, "AcDbArc") == 0) {
        drawArc(wd, *OdDbArc::cast(entity), map);
    } else if (std::strcmp(name, "AcDbText") == 0) {
        drawText(wd, *OdDbText::cast(entity), map, useEntityTraits);
    } else if (std::strcmp(name, "AcDbMText") == 0) {
        drawMText(wd, *OdDbMText::cast(entity), to);
    } else if (isDimensionClass(name)) {
        drawDimension(wd, *OdDbDimension::cast(entity), to, transform, useEntityTraits);
    } else if (std::strcmp(name, "AcDbSolid") == 0) {
        drawSolid(wd, *OdDbSolid::cast(entity), map);
    } else if (std::strcmp(name, "AcDbBlockReference") == 0) {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity);
        // The product applies the reference's own transform first and the caller's after it.
        DrawBlockContents(wd, reference->blockTableRecord(), to, transform * reference->blockTransform(),
                          useEntityTraits);
    }
}

// An id that cannot be opened for reading is passed over without a word. The smart pointer keeps
// the entity open until the drawing is done.
void DrawEntityPreviewById(OdGiWorldDraw* wd, OdDbObjectId id, OdGePoint3d from, OdGePoint3d to,
                           OdGeMatrix3d transform, int useEntityTraits) {
    OdDbEntityPtr entity = OpenForRead<OdDbEntity>(id);
    if (entity.isNull()) return;
    DrawEntityPreview(wd, entity.get(), from, to, transform, useEntityTraits);
}

// The origin of the block serves as the from point, so that it lands on to when the transform is
// the identity. The same transform and traits flag go on to the entities of the block.
void DrawBlockContents(OdGiWorldDraw* wd, OdDbObjectId blockRecord, OdGePoint3d to, OdGeMatrix3d transform,
                       int useEntityTraits) {
    OdDbBlockTableRecordPtr block = OpenForRead<OdDbBlockTableRecord>(blockRecord);
    if (block.isNull()) return;
    const OdGePoint3d origin = block->origin();
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        const OdDbObjectId id = it->objectId();
        // A dead id is skipped by itself; the rest of the block is still drawn.
        if (!IsLiveId(id)) continue;
        DrawEntityPreviewById(wd, id, origin, to, transform, useEntityTraits);
    }
}
