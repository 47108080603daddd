// How the block gallery draws one cell: the background and frame, the
// block scaled to fill the cell, and the block's entities turned into GDI
// pens, brushes and figures, nested references to any depth. The drawing
// is a sketch of the block, not a plot: texts in one plain font, hatches
// as their outlines filled with one brush, ellipses and splines left out.
//
// A model point p goes through the transformation of the nested
// references first, then to the screen as
//   x = left + offset.x + trunc((p.x - base.x) * scale)
//   y = top  + offset.y - trunc((p.y - base.y) * scale)
// so that y grows downward and the centre of the block's extents lands on
// the centre of the cell.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CmColor.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbCircle.h"
#include "DbHatch.h"
#include "DbLayerTableRecord.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "KpViewBlocksButton.h"
#include "gallery_cell.h"
#include "odre.h"

namespace {

// The pens and text colours of a cell; which pen a cell gets depends on the background mode and
// the selection, as chosen in DrawBlockCell.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kLightGrey = RGB(192, 192, 192);
const COLORREF kHatchFill = RGB(212, 208, 202);
const COLORREF kFloodSurface = RGB(255, 255, 0);

// What lies beyond a limit is dropped. Of a hatch loop with 200 edges the first 127 start points
// are kept, and Polygon closes the outline straight from the 127th back to the first.
const int kMaxHatchEdges = 127;         // edges (or vertices) read of one hatch loop
const int kMaxPolylineVertices = 1000;  // vertices read of one 2D polyline
const int kFilledHatchesPerLevel = 3;   // hatches filled at one level of nesting
const double kPi = 3.14159265358979323846;

using cadutil::GalleryMapping;

// The looked-up value is packed with red in bits 16 to 23, while a COLORREF keeps red in its
// lowest byte, so the channels are taken apart and packed anew: 0xFF8000 becomes RGB(255, 128, 0).
// Index 0 never reaches the lookup.
COLORREF paletteColour(int index) {
    if (index == 0) return kWhite;
    OdUInt32 rgb = OdCmEntityColor::lookUpRGB((OdUInt16)index);
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The entity's colour: by block and by layer resolved, 255 and anything
// unusable shown as white.
COLORREF entityColour(const OdDbEntity* entity) {
    int index = entity->colorIndex();
    // Index 0, by block, becomes 7 because no enclosing reference is passed in from which a colour
    // could be taken. 256, by layer, has to survive this line for the layer lookup below.
    if (index <= 0 || index > 256) index = 7;
    if (index == 256) {
        OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject().get());
        index = layer.isNull() ? 0 : (int)layer->colorIndex();
    }
    // These two tests come after the layer lookup so that they also catch what the layer
    // delivered: a layer of colour 255 ends as 7, and an index outside the palette ends as 0,
    // which paletteColour shows as white.
    if (index == 255) index = 7;
    if (index < 0 || index > 254) index = 0;
    return paletteColour(index);
}

OdGePoint3d midpoint(const OdGePoint3d& a, const OdGePoint3d& b) {
    return OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// A point of a hatch's plane in the world.
OdGePoint3d hatchPoint(const OdDbHatch* hatch, const OdGePoint2d& p) {
    // Loop data is two-dimensional, so the elevation supplies the third coordinate and the normal
    // the orientation of the plane. This has to happen before the transformation of the references
    // is applied, since that one works on points in space.
    return KpGeo::Ecs2Wcs(OdGePoint3d(p.x, p.y, hatch->elevation()), hatch->normal(), false);
}

// Fills the polygon of a hatch loop's points, then the yellow surface
// around a point inside it, as the original control did.
void fillLoop(CDC* dc, const std::vector<CPoint>& points) {
    // Needs at least three points, which the caller checks, because the first three are read
    // without a test. Polygon closes the figure itself and uses the pen and brush selected at the
    // time.
    dc->Polygon(points.data(), (int)points.size());
    CPoint firstTwo((points[0].x + points[1].x) / 2, (points[0].y + points[1].y) / 2);
    // Halfway between the third point and the middle of the first edge, hence within the triangle
    // of the first three points: (0,0), (8,0), (8,8) give (4,0) and then (6,4).
    CPoint inner((points[2].x + firstTwo.x) / 2, (points[2].y + firstTwo.y) / 2);
    dc->ExtFloodFill(inner.x, inner.y, kFloodSurface, FLOODFILLSURFACE);
}

// The chord figure of an arc of a hatch loop, in the arc's box, from start
// to end counter-clockwise on the screen.
void drawChord(CDC* dc, const CRect& box, const CPoint& from, const CPoint& to) { dc->Chord(&box, from, to); }

}  // namespace

// Finds the circle of a bulged segment and the point halfway along its arc. A bulge is the tangent
// of a quarter of the arc's angle, positive when the arc runs counter-clockwise from start to end.
void KpViewBlocksButton::GetCenterForArc(OdGePoint3d start, OdGePoint3d end, double bulge, double& radius,
                                         OdGePoint3d& center, OdGePoint3d& arcMiddle) {
    // Equal end points must leave here too, since the perpendicular below would have length zero
    // and be divided by it.
    if (bulge == 0 || start.distanceTo(end) == 0) {
        // A straight segment has no circle: its middle is the chord's.
        radius = 0;
        center = arcMiddle = midpoint(start, end);
        return;
    }
    cadutil::galleryBulgeCircle(start, end, bulge, radius, center);
    // A counter-clockwise arc lies to the right of its chord, so its middle is one radius from the
    // centre on that side; a negative bulge turns the direction round. From (0,0) to (2,0) with
    // bulge 1 the centre is (1,0), the perpendicular (0,1) and the middle (1,-1); with bulge -1
    // the middle is (1,1).
    OdGeVector3d direction = bulge >= 0 ? end - start : start - end;
    OdGeVector3d perpendicular(-direction.y, direction.x, 0);
    perpendicular /= perpendicular.length();
    arcMiddle = center - perpendicular * radius;
}

// Paints straight into the client area through a device context of its own, released on return.
// Without a current document or an attached drawing the cell is left untouched, without even a
// background.
void KpViewBlocksButton::DisplayOneBlockView(CRect cell, CString name, int selected) {
    OdApDocManager* documents = odreGetDocManager();
    if (!documents || !documents->curDocument()) return;
    if (cell.Width() < 1 || cell.Height() < 1 || !m_pDb) return;
    CClientDC dc(this);
    DrawBlockCell(&dc, cell, name, selected);
}

void KpViewBlocksButton::DrawBlockCell(CDC* pDC, CRect cell, CString name, int selected) {
    bool black = m_nBkColor == 0;
    // Green marks the selection on black cells only; on the grey ones the pen stays black and the
    // selection is passed on to the frame alone. The pen draws the entities when m_nFrColor is 0.
    CPen blockPen(PS_SOLID, 1, black ? (selected ? kGreen : kWhite) : kBlack);

    // With no brush, circles stay outlines. Hatches and solids select a brush of their own and put
    // this one back.
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    cadutil::drawGalleryFrame(pDC, cell, m_nBkColor, selected != 0);
    CPen* oldPen = pDC->SelectObject(&blockPen);

    // Each exit from here on has to pass through this, because blockPen is destroyed on return and
    // must not still be selected into the device context then.
    auto restore = [&]() {
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    };
    // Tested after the frame is drawn, so that a cell without a name still gets its background.
    if (name.IsEmpty() || !m_pDb) return restore();
    OdDbBlockTablePtr table = OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject().get());
    if (table.isNull()) return restore();
    OdDbObjectId blockId = table->getAt(KpGlb::TransToOdStr(name));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject().get());
    if (block.isNull()) return restore();

    // The block's own entities measure it; a text counts as a box of its
    // byte count times its height, and nested references not at all.
    OdGeExtents3d extents;
    OdDbObjectIteratorPtr it = block->newIterator();
    for (; !it.isNull() && !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        // A block made up of nothing but nested references therefore has no extents and shows only
        // its background and frame.
        if (entity.isNull() || entity->isKindOf(OdDbBlockReference::desc())) continue;
        if (OdDbTextPtr text = OdDbText::cast(entity.get()); !text.isNull()) {
            // The box grows right and up from the text's position whatever its rotation: four
            // bytes of height 2.5 at (0,0) reach to (5,10).
            double n = KpGlb::TransToCStr(text->textString()).GetLength(), h = text->height();
            OdGePoint3d at = text->position();
            extents.addPoint(at);
            extents.addPoint(OdGePoint3d(at.x + 0.5 * n * h, at.y + n * h, at.z));
            continue;
        }
        OdGeExtents3d box;
        // An entity that cannot give its extents is left out of the measure, yet it is still drawn
        // if its kind is handled.
        if (entity->getGeomExtents(box) == eOk && box.isValidExtents()) extents.addExt(box);
    }
    // A block with nothing to measure has no scale: background and frame only.
    if (!extents.isValidExtents()) return restore();
    OdGeVector3d size = extents.diagonal();
    // Four pixels are held back, a margin of two on each side, and the smaller ratio keeps the
    // proportions. A block of 50 by 20 in a cell of 104 by 84 gives min(100/50, 80/20) = 2 and so
    // covers 100 by 40 pixels. A horizontal line has height 0 and an infinite second ratio, so the
    // width decides.
    double scale = std::min((cell.Width() - 4) / size.x, (cell.Height() - 4) / size.y);
    // Catches a block shrunk to a single point, where both ratios are infinite.
    if (!std::isfinite(scale)) return restore();

    // Offset, base point and scale stay the same at all depths of nesting; only the
    // transformation, identity here, grows with each reference.
    DrawNestingBlockOnIcon(pDC, CPoint(cell.Width() / 2, cell.Height() / 2), block.get(), extents.center(), scale,
                           OdGeMatrix3d::kIdentity, cell);
    restore();
}

// Walks the block's entities in their stored order, so later ones cover earlier ones, and calls
// itself for nested references. Each entity goes to the first branch whose cast succeeds; a kind
// without a branch is passed over. The result is -1 when the block gives no iterator, which the
// callers here do not look at.
int KpViewBlocksButton::DrawNestingBlockOnIcon(CDC* pDC, CPoint offset, OdDbBlockTableRecord* block,
                                               OdGePoint3d basePoint, double scale, OdGeMatrix3d transform,
                                               CRect cell) {
    OdDbObjectIteratorPtr it = block->newIterator();
    if (it.isNull()) return -1;
    const GalleryMapping map{cell, offset, basePoint, scale};
    // Points take the whole matrix, but radii and text heights are plain lengths and take this one
    // factor: under a reference scaled by 2, a circle of radius 3 is handed to map.square with
    // radius 6.
    const double transformScale = transform.scale();
    const COLORREF cellColour = m_nBkColor == 0 ? kBlack : kLightGrey;
    // Counted anew in each call, so every nested reference has its own allowance.
    int filledHatches = 0;

    for (; !it->done(); it->step()) {
        OdDbEntityPtr entity = it->entity();
        if (entity.isNull()) continue;
        CPen pen(PS_SOLID, 1, entityColour(entity.get()));
        // From here to the end of the loop body the entity's pen is selected. A continue of the
        // outer loop added in between would skip the restore and destroy a pen still in use. With
        // m_nFrColor 0 the caller's pen simply stays.
        CPen* previousPen = m_nFrColor ? pDC->SelectObject(&pen) : nullptr;

        if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get()); !reference.isNull()) {
            OdDbBlockTableRecordPtr nested = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
            // The right-hand factor acts first: a point is placed in the block that holds the
            // reference, then moved by the outer references. With an inner scale of 2 and an outer
            // shift of (10,0), the point (1,0) goes to (2,0) and then to (12,0).
            if (!nested.isNull())
                DrawNestingBlockOnIcon(pDC, offset, nested.get(), basePoint, scale,
                                       transform * reference->blockTransform(), cell);
        } else if (OdDbLinePtr line = OdDbLine::cast(entity.get()); !line.isNull()) {
            pDC->MoveTo(map(transform * line->startPoint()));
            pDC->LineTo(map(transform * line->endPoint()));
        } else if (OdDbTextPtr text = OdDbText::cast(entity.get()); !text.isNull()) {
            double pixels = text->height() * transformScale * scale;
            // Text of one pixel or less is skipped: height 2.5 under a reference scale of 2 and a
            // cell scale of 0.1 comes to 0.5 pixels.
            if (std::fabs(pixels) > 1) {
                bool definition = entity->isKindOf(OdDbAttributeDefinition::desc());
                double angle = text->rotation();
                CPoint anchor;
                if (definition) {
                    // Two points of the x axis are transformed rather than one, so that the shift
                    // cancels out and only the turn brought in by the references is added to the
                    // text's own rotation.
                    OdGePoint3d x1 = transform * OdGePoint3d(1, 0, 0), x2 = transform * OdGePoint3d(2, 0, 0);
                    angle = KpGeo::Fix2Angle(KpGeo::GetAngelToHor(x1, x2) + angle);
                    anchor = map(transform * text->position());
                } else {
                    OdGePoint3d corner = text->position();
                    OdGeExtents3d box;
                    // The anchor becomes the lower left corner of the text's extents joined with
                    // its position, to suit the left and bottom alignment set below. Without a
                    // current database, or when the extents fail, the position itself serves.
                    if (odreGetDatabase()) {
                        box.addPoint(corner);
                        OdGeExtents3d own;
                        if (text->getGeomExtents(own) == eOk && own.isValidExtents()) box.addExt(own);
                        corner = box.minPoint();
                    }
                    anchor = map(transform * corner);
                }
                CFont font;
                // A negative height asks GDI for the height of the characters rather than of the
                // whole line cell. The rotation goes from radians to tenths of a degree: pi/2
                // becomes 900.
                if (font.CreateFont(-cadutil::galleryPixel(pixels), 0, cadutil::galleryPixel(angle * 1800 / kPi), 0, FW_NORMAL, FALSE, FALSE,
                                    FALSE, GB2312_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, 0,
                                    "STANDARD")) {
                    // Restoring the saved state puts back colours, alignment and the former font
                    // together, which also releases this font before it is destroyed.
                    int saved = pDC->SaveDC();
                    pDC->SetBkColor(cellColour);
                    pDC->SetTextColor(kWhite);
                    pDC->SetTextAlign(TA_LEFT | TA_BOTTOM);
                    pDC->SelectObject(&font);
                    pDC->TextOut(anchor.x, anchor.y, KpGlb::TransToCStr(text->textString()));
                    pDC->RestoreDC(saved);
                }
            }
        } else if (OdDbCirclePtr circle = OdDbCircle::cast(entity.get()); !circle.isNull()) {
            double radius = circle->radius() * std::fabs(transformScale);
            CRect box = map.square(transform * circle->center(), radius, radius);
            pDC->Ellipse(&box);
        } else if (OdDbArcPtr arc = OdDbArc::cast(entity.get()); !arc.isNull()) {
            double radius = arc->radius() * std::fabs(transformScale);
            CRect box = map.square(transform * arc->center(), radius, radius);
            OdGePoint3d start, end;
            arc->getStartPoint(start);
            arc->getEndPoint(end);
            // GDI runs counter-clockwise from the first point to the second by default, as the
            // drawing's arcs do. It uses only the directions of the two points from the middle of
            // the box, so their rounding to whole pixels does no harm.
            pDC->Arc(&box, map(transform * start), map(transform * end));
        } else if (OdDbPolylinePtr polyline = OdDbPolyline::cast(entity.get()); !polyline.isNull()) {
            unsigned int count = polyline->numVerts();
            std::vector<OdGePoint3d> points(count);
            for (unsigned int i = 0; i < count; ++i) {
                polyline->getPointAt(i, points[i]);
                points[i] = transform * points[i];
            }
            if (count > 0) pDC->MoveTo(map(points[0]));
            // A closed polyline has one segment more, from the last vertex back to the first
            // through the modulo below: four vertices give four segments closed and three open.
            // Zero is handled apart because count is unsigned and count - 1 would wrap round.
            unsigned int segments = count == 0 ? 0 : polyline->isClosed() ? count : count - 1;
            for (unsigned int i = 0; i < segments; ++i) {
                const OdGePoint3d& b = points[(i + 1) % count];
                double bulge = polyline->getBulgeAt(i);
                // The bulge at index i belongs to the segment that leaves vertex i. LineTo starts
                // from the current position, so a bulged segment before it has to leave that
                // position at its own end.
                if (bulge == 0) pDC->LineTo(map(b));
                else cadutil::drawGalleryBulge(pDC, map, points[i], b, bulge);
            }
        } else if (OdDb2dPolylinePtr polyline2d = OdDb2dPolyline::cast(entity.get()); !polyline2d.isNull()) {
            OdDbObjectIteratorPtr vertices = polyline2d->vertexIterator();
            OdGePoint3d previous;
            double previousBulge = 0;
            int read = 0;
            for (; !vertices.isNull() && !vertices->done() && read < kMaxPolylineVertices; vertices->step()) {
                OdDb2dVertexPtr vertex = OdDb2dVertex::cast(vertices->entity().get());
                if (vertex.isNull()) continue;
                OdGePoint3d at = transform * vertex->position();
                // A segment can be drawn only once its second vertex is known, so the bulge of the
                // vertex it leaves is carried along. With bulges 0, 1, 0 the first segment is a
                // line and the second an arc. Entries that are no vertices are not counted, so the
                // first real one does the MoveTo.
                if (read == 0) pDC->MoveTo(map(at));
                else if (previousBulge == 0) pDC->LineTo(map(at));
                else cadutil::drawGalleryBulge(pDC, map, previous, at, previousBulge);
                previous = at;
                previousBulge = vertex->bulge();
                ++read;
            }
        } else if (OdDbHatchPtr hatch = OdDbHatch::cast(entity.get()); !hatch.isNull()) {
            CBrush brush(kHatchFill);
            CBrush* previousBrush = pDC->SelectObject(&brush);
            bool filled = false;
            for (int loop = 0; loop < hatch->numLoops(); ++loop) {
                // Collects the start point of each edge in pixels for the fill. The polygon cuts a
                // curved edge at its chord; the chord figures, filled with the same brush, add the
                // part between chord and arc.
                std::vector<CPoint> points;
                OdInt32 loopType = 0;
                OdDbHatch::EdgeList edges;
                if (hatch->getLoopAt(loop, loopType, edges) == eOk && !edges.isEmpty()) {
                    int edgeCount = std::min((int)edges.size(), kMaxHatchEdges);
                    for (int e = 0; e < edgeCount; ++e) {
                        const OdDbHatch::Edge& edge = edges[e];
                        CPoint start = map(transform * hatchPoint(hatch.get(), edge.startPoint()));
                        CPoint end = map(transform * hatchPoint(hatch.get(), edge.endPoint()));
                        OdGePoint3d centre = transform * hatchPoint(hatch.get(), edge.center);
                        if (edge.type == OdDbHatch::kCirArc) {
                            double radius = edge.radius * std::fabs(transformScale);
                            double swept = std::fabs(edge.endAngle - edge.startAngle);
                            // Radius times angle times scale is the arc's length in pixels; below
                            // 4 a line replaces it. Radius 2, 0.5 radians and scale 3 give 3,
                            // hence a line.
                            if (radius * swept * scale < 4) {
                                pDC->MoveTo(start);
                                pDC->LineTo(end);
                            } else {
                                CRect box = map.square(centre, radius, radius);
                                // The chord is drawn counter-clockwise, so a clockwise edge is
                                // handed over with its ends exchanged.
                                edge.clockwise ? drawChord(pDC, box, end, start) : drawChord(pDC, box, start, end);
                            }
                        } else if (edge.type == OdDbHatch::kEllArc) {
                            // The minor ratio turns the major half-axis into the minor one: length
                            // 10 and ratio 0.5 give half-sizes of 10 and 5.
                            double major = edge.majorAxis.length() * std::fabs(transformScale);
                            CRect box = map.square(centre, major, major * edge.minorRatio);
                            edge.clockwise ? drawChord(pDC, box, end, start) : drawChord(pDC, box, start, end);
                        } else if (edge.type == OdDbHatch::kLine) {
                            pDC->MoveTo(start);
                            pDC->LineTo(end);
                        } else {
                            // Other edge types add neither an outline nor a point, so the polygon
                            // runs straight from the previous collected point to the next.
                            continue;
                        }
                        points.push_back(start);
                    }
                } else {
                    // Reached when the loop yields no edge list; it is then read as vertices with
                    // bulges.
                    OdGePoint2dArray vertices2d;
                    OdGeDoubleArray bulges;
                    if (hatch->getLoopAt(loop, loopType, vertices2d, bulges) != eOk) continue;
                    int count = std::min((int)vertices2d.size(), kMaxHatchEdges);
                    for (int v = 0; v < count; ++v) {
                        OdGePoint3d s = transform * hatchPoint(hatch.get(), vertices2d[v]);
                        OdGePoint3d e = transform * hatchPoint(hatch.get(), vertices2d[(v + 1) % count]);
                        // The bulge array may be shorter than the vertex array; a missing entry
                        // counts as a straight segment.
                        double bulge = v < (int)bulges.size() ? bulges[v] : 0.0;
                        double radius = 0;
                        OdGePoint3d centre, middle;
                        if (bulge != 0) GetCenterForArc(s, e, bulge, radius, centre, middle);
                        if (bulge == 0 || middle.distanceTo(s) < 2) {
                            pDC->MoveTo(map(s));
                            pDC->LineTo(map(e));
                        } else {
                            CRect box = map.square(centre, radius, radius);
                            bulge > 0 ? drawChord(pDC, box, map(s), map(e)) : drawChord(pDC, box, map(e), map(s));
                        }
                        points.push_back(map(s));
                    }
                }
                // More than two points is what fillLoop requires. Hatches past the limit keep
                // their outlines and lose only the polygon fill.
                if (points.size() > 2 && filledHatches < kFilledHatchesPerLevel) {
                    fillLoop(pDC, points);
                    filled = true;
                }
            }
            // Raised once per hatch after its last loop, so the limit never splits the loops of
            // one hatch.
            if (filled) ++filledHatches;
            pDC->SelectObject(previousBrush);
        } else if (OdDbSolidPtr solid = OdDbSolid::cast(entity.get()); !solid.isNull()) {
            CBrush brush(kHatchFill);
            CBrush* previousBrush = pDC->SelectObject(&brush);
            CPoint corners[4];
            for (int i = 0; i < 4; ++i) {
                OdGePoint3d p;
                solid->getPointAt(i, p);
                corners[i] = map(transform * p);
            }
            // The corners of a solid are stored in zigzag order, so joining 0, 1, 2, 3 in turn
            // would cross over itself. The two triangles share the diagonal 1-2 and together cover
            // the figure. With corners 2 and 3 equal, the first triangle shrinks to a line.
            const CPoint triangles[2][3] = {{corners[1], corners[2], corners[3]}, {corners[0], corners[1], corners[2]}};
            for (const auto& triangle : triangles) {
                pDC->Polygon(triangle, 3);
                auto apart = [](const CPoint& a, const CPoint& b) {
                    return std::hypot((double)(a.x - b.x), (double)(a.y - b.y)) >= 2;
                };
                auto asPoint = [](const CPoint& p) { return OdGePoint3d(p.x, p.y, 0); };
                // Corners closer than two pixels or in one line leave no interior, and the
                // centroid would then fall on the outline. For (0,0), (6,0), (0,6) it is (2,2).
                if (apart(triangle[0], triangle[1]) && apart(triangle[1], triangle[2]) &&
                    apart(triangle[0], triangle[2]) &&
                    KpGeo::IsPointInLine(asPoint(triangle[0]), asPoint(triangle[1]), asPoint(triangle[2])) == 0) {
                    CPoint inner((triangle[0].x + triangle[1].x + triangle[2].x) / 3,
                                 (triangle[0].y + triangle[1].y + triangle[2].y) / 3);
                    pDC->ExtFloodFill(inner.x, inner.y, kFloodSurface, FLOODFILLSURFACE);
                }
            }
            pDC->SelectObject(previousBrush);
        }

        // Must come last in the loop body, since the entity's pen is destroyed right after it.
        if (previousPen) pDC->SelectObject(previousPen);
    }
    return 0;
}
