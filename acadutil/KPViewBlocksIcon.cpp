// How the block gallery draws a cell: the background and frame, then the
// block's extents fitted into the cell less two pixels all round and its
// entities drawn with GDI in the cell's one pen, nested references to any
// depth. A sketch of the block, not a plot: texts in one plain font,
// hatches and solids as outlines over one fill colour, ellipses, splines,
// multiline texts, points and dimensions left out.
//
// A point P of an entity goes through the transformation M of the nested
// references first, then to the screen (gallery_cell.h):
//   x = left + offX + trunc((P.x - c.x) * s),  y = top + offY - trunc((P.y - c.y) * s)
#include <algorithm>
#include <cmath>
#include <vector>

#include "AcEdCommandLine.h"
#include "Db2dPolyline.h"
#include "Db2dVertex.h"
#include "DbArc.h"
#include "DbAttributeDefinition.h"
#include "DbBlockReference.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbCircle.h"
#include "DbHatch.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbSolid.h"
#include "DbText.h"
#include "KPGeo.h"
#include "KPViewBlocksButton.h"
#include "gallery_cell.h"

namespace acadutil {

namespace {

using cadutil::GalleryMapping;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kLightGrey = RGB(192, 192, 192);
const COLORREF kFill = RGB(212, 208, 202);
const COLORREF kFloodSurface = RGB(255, 255, 0);

const int kMostLoopPoints = 127;        // vertices or edges read of one hatch loop
const int kMostPolylineVertices = 1000; // vertices read of one old-style polyline
const double kTwoPi = 6.283185307179586;
const double kDegrees = 57.29577951308232;

// Measuring: a text counts as the box of its byte count times its height
// (n h / 2 wide, n h high) from its position; every other entity by the
// extents the drawing library computes. An entity that cannot be opened
// ends the measuring.
void measure(AcDbExtents& extents, AcDbBlockTableRecord* record) {
    // A failed open returns with what was gathered so far, so the icon is then fitted to the
    // entities before it. The drawing loop in DrawNestingBlockOnIcon skips such an entity and goes
    // on.
    OdDbObjectIteratorPtr it = record->newIterator();
    for (; !it.isNull() && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, it->objectId(), AcDb::kForRead) != Acad::eOk) return;
        // The cast also takes attribute definitions, which derive from AcDbText. Four bytes of
        // height 2.5 at (0, 0) add the box from (0, 0) to (5, 10), whatever the text's rotation.
        if (const AcDbText* text = AcDbText::cast(entity).get()) {
            const double n = (double)text->textString().toNarrow().size(), h = text->height();
            const AcGePoint3d p = text->position();
            extents.addPoint(p);
            extents.addPoint(AcGePoint3d(p.x + n * h / 2, p.y + n * h, p.z));
        } else {
            AcDbExtents box;
            // An entity without valid extents adds nothing and the measuring goes on.
            if (entity->getGeomExtents(box) == eOk && box.isValidExtents()) extents.addExt(box);
        }
        acdbClose(entity);
    }
}

// A point of the hatch's plane in the drawing.
AcGePoint3d hatchPoint(const AcDbHatch* hatch, const AcGePoint2d& p) {
    // Loop points are 2D in the hatch's own plane. The elevation is their distance along the
    // normal, so it goes in as z before the plane is turned into the world.
    return AcGeMatrix3d::planeToWorld(hatch->normal()) * AcGePoint3d(p.x, p.y, hatch->elevation());
}

// The polygon of a loop's points, closed by its first, then the fill of
// the surface of the yellow colour around a point inside (which the cell
// does not use, so nothing changes unless a caller painted it so).
void fillLoop(CDC* dc, std::vector<CPoint> points) {
    // The vector comes by value, so the closing point stays out of the caller's list. At least
    // three points are needed, since points[2] is read below.
    points.push_back(points[0]);
    dc->Polygon(points.data(), (int)points.size());
    // The middle of the first side, then halfway to the third point, which lies inside the
    // triangle of the first three points. For (0,0), (10,0), (10,8) it is (5,0), then (7,4).
    const int x = ((points[0].x + points[1].x) / 2 + points[2].x) / 2;
    const int y = ((points[0].y + points[1].y) / 2 + points[2].y) / 2;
    dc->ExtFloodFill(x, y, kFloodSurface, FLOODFILLSURFACE);
}

double pixelsApart(const CPoint& a, const CPoint& b) { return std::hypot((double)(a.x - b.x), (double)(a.y - b.y)); }

}  // namespace

// Either output pointer may be null. A bulge is the tangent of a quarter of the arc's angle, so
// bulge 1 from (0,0) to (2,0) is a half circle with radius 1 and centre (1,0).
void KpViewBlocksButton::GetCenterForArc(AcGePoint3d p1, AcGePoint3d p2, double bulge, double* radius,
                                         AcGePoint3d* centre) {
    double r = 0.0;
    AcGePoint3d c;
    cadutil::galleryBulgeCircle(p1, p2, bulge, r, c);
    if (radius) *radius = r;
    if (centre) {
        centre->x = c.x;
        centre->y = c.y;
    }
}

// Draws at once on the client area through a device context of its own, released on return, not
// through m_pDrawDC. Without a current document, a drawing or a cell with some size it leaves the
// screen as it is.
void KpViewBlocksButton::DisplayOneBlockView(CRect cell, CString name, int selected) {
    if (!acDocManager->curDocument()) return;
    if (cell.Width() <= 0 || cell.Height() <= 0 || !m_pDwgDb) return;
    CClientDC dc(this);
    DrawBlockCell(&dc, cell, name, selected);
}

// The second argument is not used: whether the cell is the page cell follows from its position in
// the grid.
void KpViewBlocksButton::DisplaySymbol(CRect cell, int) {
    if (cell.Width() <= 0 || cell.Height() <= 0) return;
    // The reserved cells are framed like the others; the page cell shows
    // which way each half turns.
    CDC* draw = drawDC();
    if (!draw) return;
    CGdiObject* oldBrush = draw->SelectStockObject(NULL_BRUSH);
    cadutil::drawGalleryFrame(draw, cell, m_nBkColor, false);
    // Row and column are recovered from the rectangle: with cells 40 wide, a left edge 120 pixels
    // into the client area is column 3. The max keeps the division valid while the cell sizes are
    // still 0, before a layout.
    const int row = (cell.top - m_rcClient.top) / std::max(m_nCellHeight, 1);
    const int column = (cell.left - m_rcClient.left) / std::max(m_nCellWidth, 1);
    // A page cell below 12 x 8 pixels gets its frame but no arrows.
    if (grid().isPageCell(row, column) && cell.Width() >= 12 && cell.Height() >= 8) {
        CBrush arrows(m_nBkColor == 0 ? kWhite : kBlack);
        CPen outline(PS_SOLID, 1, m_nBkColor == 0 ? kWhite : kBlack);
        CBrush* oldArrowBrush = draw->SelectObject(&arrows);
        CPen* oldPen = draw->SelectObject(&outline);
        // Each arrow is centred on a quarter line, so it sits in the half it stands for. In a cell
        // 40 x 30 at (0,0), quarter is 10 and h is min(7, 6) = 6: the back arrow runs from its tip
        // at x 4 to 16, the forward one from 24 to its tip at 36.
        const int midY = (cell.top + cell.bottom) / 2, quarter = cell.Width() / 4;
        const int h = std::min(cell.Height() / 4, quarter / 2 + 1);
        const CPoint back[3] = {{cell.left + quarter - h, midY}, {cell.left + quarter + h, midY - h},
                                {cell.left + quarter + h, midY + h}};
        const CPoint forward[3] = {{cell.right - quarter + h, midY}, {cell.right - quarter - h, midY - h},
                                   {cell.right - quarter - h, midY + h}};
        draw->Polygon(back, 3);
        draw->Polygon(forward, 3);
        // The pen and brush are locals, so they must be out of the device context before their
        // destructors delete them at the end of this block.
        draw->SelectObject(oldPen);
        draw->SelectObject(oldArrowBrush);
    }
    draw->SelectObject(oldBrush);
}

void KpViewBlocksButton::DrawBlockCell(CDC* pDC, CRect cell, CString name, int selected) {
    const bool dark = m_nBkColor == 0;
    // On the dark background a selected block is drawn green. On the light ones the pen is black
    // either way, and only the frame is told of the selection.
    CPen blockPen(PS_SOLID, 1, dark ? (selected ? kGreen : kWhite) : kBlack);
    // Ellipse fills with the current brush, so the null brush keeps circles open and leaves what
    // was drawn before them visible. Hatches and solids select a brush of their own and put this
    // one back.
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    cadutil::drawGalleryFrame(pDC, cell, m_nBkColor, selected != 0);
    CPen* oldPen = pDC->SelectObject(&blockPen);
    // Each return from here on goes through restore, because blockPen is a local and must not be
    // deleted while it is still selected into pDC.
    auto restore = [&]() {
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
    };
    if (name.IsEmpty() || !m_pDwgDb) return restore();

    // The extents.
    AcDbBlockTable* table = nullptr;
    if (acdbGetBlockTable(m_pDwgDb, table, AcDb::kForRead) != Acad::eOk) {
        acedAlert("打开块表失败！");
        return restore();
    }
    AcDbBlockTableRecord* record = nullptr;
    // A name the table lacks is an ordinary case: the cell keeps its frame and no alert is shown.
    // The table is closed on both ways out.
    if (!acdbTableHas(table, name) || acdbTableGetAt(table, name, record, AcDb::kForRead) != Acad::eOk) {
        acdbClose(table);
        return restore();
    }
    acdbClose(table);
    AcDbExtents extents;
    measure(extents, record);
    acdbClose(record);
    // Extents that are empty or of no width or height give no scale: the
    // cell stays framed and empty.
    if (!extents.isValidExtents()) return restore();
    const AcGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    // Written as negated comparisons so that a NaN in the extents also ends here, before the
    // divisions below.
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return restore();
    const AcGePoint3d centre((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
    // The smaller ratio is taken so that both directions fit. A block of 30 x 10 units in a cell
    // of 64 x 44 pixels gives sx = 60/30 = 2 and sy = 40/10 = 4, so the scale is 2 and the icon 60
    // x 20 pixels.
    const double sx = (cell.Width() - 4) / (hi.x - lo.x), sy = (cell.Height() - 4) / (hi.y - lo.y);
    const double scale = sx < sy ? sx : sy;

    // The drawing.
    if (acdbGetBlockTable(m_pDwgDb, table, AcDb::kForRead) != Acad::eOk) {
        acedAlert("Error getting BlockTable of DWG");
        return restore();
    }
    if (acdbTableGetAt(table, name, record, AcDb::kForRead) != Acad::eOk) {
        acdbClose(table);
        return restore();
    }
    acdbClose(table);
    // The offset of half a cell puts the centre of the extents in the middle of the cell. The top
    // level starts from the identity, as its entities are already in the block's own coordinates.
    DrawNestingBlockOnIcon(pDC, CPoint(cell.Width() / 2, cell.Height() / 2), record, centre, scale,
                           AcGeMatrix3d::kIdentity, cell);
    acdbClose(record);
    restore();
}

// Draws with whatever pen and brush the caller has selected. In the recursion offset, viewCentre,
// scale and cell stay the same and only the transformation grows, so nested parts land in the same
// picture. Returns -1 if the record gives no iterator, else 0, even when entities were skipped.
int KpViewBlocksButton::DrawNestingBlockOnIcon(CDC* pDC, CPoint offset, AcDbBlockTableRecord* record,
                                               AcGePoint3d viewCentre, double scale, AcGeMatrix3d transform,
                                               CRect cell) {
    OdDbObjectIteratorPtr it = record->newIterator();
    if (it.isNull()) return -1;
    const GalleryMapping map{cell, offset, viewCentre, scale};
    const double m = transform.scale();
    auto at = [&](const AcGePoint3d& p) { return map(transform * p); };

    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        // The branches go by exact class name, so a derived class is not drawn as its base: an
        // AcDbMInsertBlock does not match AcDbBlockReference and is passed over.
        const CString kind = entity->isA()->name().toNarrow().c_str();

        if (kind.CompareNoCase("AcDbBlockReference") == 0) {
            const auto* reference = static_cast<AcDbBlockReference*>(entity);
            AcDbObject* nested = nullptr;
            if (acdbOpenObject(nested, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                // The inner reference's matrix stands on the right, so a point is placed by it
                // first and by the outer ones after. Only the definition's entities are walked;
                // attributes attached to the reference itself are not read. The definition stays
                // open until the recursion returns.
                if (auto* block = AcDbBlockTableRecord::cast(nested).get())
                    DrawNestingBlockOnIcon(pDC, offset, block, viewCentre, scale,
                                           transform * reference->blockTransform(), cell);
                acdbClose(nested);
            }
        } else if (kind.CompareNoCase("AcDbLine") == 0) {
            const auto* line = static_cast<AcDbLine*>(entity);
            pDC->MoveTo(at(line->startPoint()));
            pDC->LineTo(at(line->endPoint()));
        } else if (kind.CompareNoCase("AcDbText") == 0 || kind.CompareNoCase("AcDbAttributeDefinition") == 0) {
            const auto* text = static_cast<AcDbText*>(entity);
            // The text height in pixels, through the nested scale and the icon's: height 2.5 at m
            // = 1 and scale 2 gives 5. Texts of one pixel or less are left out below.
            const double pixels = m * text->height() * scale;
            double degrees = text->rotation() * kDegrees;
            if (kind.CompareNoCase("AcDbAttributeDefinition") == 0) {
                // The images of two points on the x axis give the direction to which the nested
                // references turn it; taking two cancels their shift. The sum is brought into one
                // turn: 350 and 30 degrees make 380, hence 20.
                double a = text->rotation() + KPGeo::GetAngelToHor(transform * AcGePoint3d(1, 0, 0),
                                                                   transform * AcGePoint3d(2, 0, 0));
                while (a > kTwoPi) a -= kTwoPi;
                while (a < 0) a += kTwoPi;
                degrees = a * kDegrees;
            }
            CFont font;
            // A negative height asks GDI for the height of the characters rather than of the line
            // cell. The angle is passed in tenths of a degree, so 45 degrees becomes 450.
            if (std::fabs(pixels) > 1.0 &&
                font.CreateFont(cadutil::galleryPixel(-pixels), 0, cadutil::galleryPixel(degrees * 10), 0, 400, FALSE,
                                FALSE, FALSE, 134, 4, 0, 2, 0, "STANDARD")) {
                const CPoint anchor = at(text->position());
                const std::string string = text->textString().toNarrow();
                // RestoreDC brings back the colours, the alignment and the previous font in one
                // step. It has to run before the local font is destroyed.
                const int saved = pDC->SaveDC();
                pDC->SetBkColor(m_nBkColor == 0 ? kBlack : kLightGrey);
                pDC->SetTextColor(kWhite);
                pDC->SetTextAlign(TA_BOTTOM);
                pDC->SelectObject(&font);
                pDC->TextOut(anchor.x, anchor.y, string.c_str(), (int)string.size());
                pDC->RestoreDC(saved);
            }
        } else if (kind.CompareNoCase("AcDbCircle") == 0) {
            const auto* circle = static_cast<AcDbCircle*>(entity);
            // The radius is taken through the absolute scale, so a negative one cannot turn the
            // box inside out.
            const double r = circle->radius() * std::fabs(m);
            CRect box = map.square(transform * circle->center(), r, r);
            pDC->Ellipse(&box);
        } else if (kind.CompareNoCase("AcDbArc") == 0) {
            const auto* arc = static_cast<AcDbArc*>(entity);
            const double r = arc->radius() * std::fabs(m);
            CRect box = map.square(transform * arc->center(), r, r);
            AcGePoint3d start, end;
            arc->getStartPoint(start);
            arc->getEndPoint(end);
            // The drawing's arcs run counter-clockwise, and since the mapping flips y they do so
            // on the screen too, which is GDI's default direction for Arc. GDI uses the end points
            // only as directions from the box's centre, so rounding them to pixels does no harm.
            pDC->Arc(&box, at(start), at(end));
        } else if (kind.CompareNoCase("AcDbPolyline") == 0) {
            const auto* polyline = static_cast<AcDbPolyline*>(entity);
            const unsigned n = polyline->numVerts();
            // With no vertices, i % n would divide by zero and the unsigned n - 1 would wrap to a
            // huge count.
            if (n > 0) {
                auto vertex = [&](unsigned i) {
                    AcGePoint3d p;
                    polyline->getPointAt(i % n, p);
                    return transform * p;
                };
                pDC->MoveTo(map(vertex(0)));
                // A closed polyline has one segment more, whose end wraps to vertex 0 through i %
                // n: four vertices give four segments closed and three open.
                const unsigned last = polyline->isClosed() ? n : n - 1;
                for (unsigned i = 1; i <= last; ++i) {
                    const AcGePoint3d a = vertex(i - 1), e = vertex(i);
                    // A segment's bulge is stored at its starting vertex. The straight branch has
                    // no MoveTo before its LineTo, so it counts on the previous segment, bulged or
                    // not, having left the pen at its end.
                    const double b = polyline->getBulgeAt(i - 1);
                    if (b == 0.0) {
                        pDC->LineTo(map(e));
                        pDC->MoveTo(map(e));
                    } else {
                        cadutil::drawGalleryBulge(pDC, map, a, e, b);
                    }
                }
            }
        } else if (kind.CompareNoCase("AcDb2dPolyline") == 0) {
            const auto* polyline = static_cast<AcDb2dPolyline*>(entity);
            // The vertices are gathered first because a segment needs both ends at once, with the
            // bulge of the first. Those that cannot be opened are dropped, so their neighbours are
            // joined directly.
            std::vector<std::pair<AcGePoint3d, double>> vertices;
            for (OdDbObjectIteratorPtr v = polyline->vertexIterator();
                 !v.isNull() && !v->done() && (int)vertices.size() < kMostPolylineVertices; v->step()) {
                AcDbObject* object = nullptr;
                if (acdbOpenObject(object, v->objectId(), AcDb::kForRead) != Acad::eOk) continue;
                if (const AcDb2dVertex* vertex = AcDb2dVertex::cast(object).get())
                    vertices.emplace_back(transform * polyline->vertexPosition(*vertex), vertex->bulge());
                acdbClose(object);
            }
            for (size_t i = 0; i + 1 < vertices.size(); ++i) {
                const double b = vertices[i].second;
                if (b == 0.0) {
                    pDC->MoveTo(map(vertices[i].first));
                    pDC->LineTo(map(vertices[i + 1].first));
                } else {
                    cadutil::drawGalleryBulge(pDC, map, vertices[i].first, vertices[i + 1].first, b);
                }
            }
        } else if (kind.CompareNoCase("AcDbHatch") == 0) {
            const auto* hatch = static_cast<AcDbHatch*>(entity);
            CBrush brush(kFill);
            CBrush* oldBrush = pDC->SelectObject(&brush);
            for (int loop = 0; loop < hatch->numLoops(); ++loop) {
                std::vector<CPoint> points;
                OdInt32 loopType = 0;
                AcDbHatch::EdgeList edges;
                // A loop stored as a polyline answers eNotApplicable to the edge form and is read
                // again as vertices and bulges. After another error points stays empty and the
                // loop is passed over.
                const OdResult asEdges = hatch->getLoopAt(loop, loopType, edges);
                if (asEdges == eNotApplicable) {
                    AcGePoint2dArray vertices;
                    AcGeDoubleArray bulges;
                    if (hatch->getLoopAt(loop, loopType, vertices, bulges) != eOk) continue;
                    const int count = std::min((int)vertices.size(), kMostLoopPoints);
                    AcGePoint3d previous;
                    for (int j = 0; j < count; ++j) {
                        const AcGePoint3d p = transform * hatchPoint(hatch, vertices[j]);
                        points.push_back(map(p));
                        if (j >= 1) {
                            // The bulge list may be shorter than the vertex list, or empty; the
                            // segments beyond it count as straight.
                            const double b = j - 1 < (int)bulges.size() ? bulges[j - 1] : 0.0;
                            if (b == 0.0) {
                                pDC->LineTo(points[j]);
                            } else {
                                double r = 0.0;
                                // GetCenterForArc sets only x and y, so starting from p gives the
                                // centre the z of the segment. Both ends are already transformed,
                                // so r needs no further scaling by m, unlike an edge's radius
                                // below.
                                AcGePoint3d c = p;
                                GetCenterForArc(previous, p, b, &r, &c);
                                CRect box = map.square(c, r, r);
                                // Counter-clockwise from start to end, the
                                // other way for a negative bulge.
                                if (b > 0)
                                    pDC->Chord(&box, points[j - 1], points[j]);
                                else
                                    pDC->Chord(&box, points[j], points[j - 1]);
                            }
                        }
                        // Chord neither uses nor moves the current position, so the pen is set
                        // here for a straight segment that may follow.
                        pDC->MoveTo(points[j]);
                        previous = p;
                    }
                } else if (asEdges == eOk) {
                    const int count = std::min((int)edges.size(), kMostLoopPoints);
                    // Edge k fills places k and k + 1, hence one place more than there are edges.
                    // Cutting back to count afterwards drops the last end, which in a closed loop
                    // repeats the first point: four lines fill five places and leave four corners,
                    // and fillLoop closes them again.
                    points.resize(count + 1);
                    // A chord counter-clockwise on the screen, from the end
                    // of a clockwise edge; then the pen at the edge's end.
                    auto edgeChord = [&](CRect& box, const CPoint& start, const CPoint& end, bool clockwise) {
                        if (clockwise)
                            pDC->Chord(&box, end, start);
                        else
                            pDC->Chord(&box, start, end);
                        pDC->MoveTo(end);
                    };
                    for (int k = 0; k < count; ++k) {
                        const AcDbHatch::Edge& edge = edges[k];
                        const CPoint start = map(transform * hatchPoint(hatch, edge.startPoint()));
                        const CPoint end = map(transform * hatchPoint(hatch, edge.endPoint()));
                        if (edge.type == AcDbHatch::kLine) {
                            // Only a line that opens the loop sets its own start; later ones draw
                            // from the current position.
                            if (k == 0) {
                                points[0] = start;
                                pDC->MoveTo(start);
                            }
                            points[k + 1] = end;
                            pDC->LineTo(end);
                            pDC->MoveTo(end);
                        } else if (edge.type == AcDbHatch::kCirArc) {
                            const double r = edge.radius * m;
                            CRect box = map.square(transform * hatchPoint(hatch, edge.center), r, r);
                            points[k] = start;
                            points[k + 1] = end;
                            edgeChord(box, start, end, edge.clockwise);
                        } else if (edge.type == AcDbHatch::kEllArc) {
                            // The box of the arc's ellipse in its plane.
                            const double a = edge.majorAxis.length(), b = a * edge.minorRatio;
                            // The unit vector of the major axis; an axis of no length counts as
                            // (1, 0), which avoids dividing by zero.
                            const double ux = a > 0 ? edge.majorAxis.x / a : 1.0, uy = a > 0 ? edge.majorAxis.y / a : 0.0;
                            // Half the width and height of the turned ellipse's box. For a major
                            // axis (3, 4) and ratio 0.5, a is 5 and b 2.5, so hx = hypot(3, 2),
                            // about 3.61, and hy = hypot(4, 1.5), about 4.27.
                            const double hx = std::hypot(a * ux, b * uy), hy = std::hypot(a * uy, b * ux);
                            const AcGePoint2d lo2(edge.center.x - hx, edge.center.y - hy),
                                hi2(edge.center.x + hx, edge.center.y + hy);
                            const CPoint lo = map(transform * hatchPoint(hatch, lo2));
                            const CPoint hi = map(transform * hatchPoint(hatch, hi2));
                            // The mapping flips y, so the upper corner hi gives the top of the box
                            // and lo the bottom.
                            CRect box(lo.x, hi.y, hi.x, lo.y);
                            points[k] = start;
                            points[k + 1] = end;
                            edgeChord(box, start, end, edge.clockwise);
                        } else {
                            // A spline is not drawn; its ends keep the outline whole.
                            points[k] = start;
                            points[k + 1] = end;
                        }
                    }
                    points.resize(count);
                }
                // One or two points enclose no polygon. A circle made of one or two arcs ends
                // here, already filled by its chords.
                if (points.size() > 2) fillLoop(pDC, points);
            }
            pDC->SelectObject(oldBrush);
        } else if (kind.CompareNoCase("AcDbSolid") == 0) {
            const auto* solid = static_cast<AcDbSolid*>(entity);
            CBrush brush(kFill);
            CBrush* oldBrush = pDC->SelectObject(&brush);
            CPoint q[4];
            for (int i = 0; i < 4; ++i) {
                AcGePoint3d p;
                solid->getPointAt(i, p);
                q[i] = at(p);
            }
            // A solid stores its corners in zigzag order, so its outline runs 0, 1, 3, 2. The two
            // triangles share the side from 1 to 2 and together cover it. In a three-cornered
            // solid corner 3 repeats corner 2, and the first triangle shrinks to a line.
            const CPoint triangles[2][4] = {{q[1], q[2], q[3], q[1]}, {q[0], q[1], q[2], q[0]}};
            for (const auto& t : triangles) {
                pDC->Polygon(t, 4);
                const AcGePoint3d a(t[0].x, t[0].y, 0), b(t[1].x, t[1].y, 0), c(t[2].x, t[2].y, 0);
                // The flood fill needs a start pixel inside the outline, so triangles with a side
                // under two pixels, or with their corners in one line, go without it.
                if (pixelsApart(t[0], t[1]) >= 2.0 && pixelsApart(t[1], t[2]) >= 2.0 &&
                    pixelsApart(t[0], t[2]) >= 2.0 && KPGeo::IsPointInLine(a, b, c) == 0) {
                    const int x = (int)(((t[0].x + t[1].x) / 2.0 + t[2].x) / 2.0);
                    const int y = (int)(((t[0].y + t[1].y) / 2.0 + t[2].y) / 2.0);
                    pDC->ExtFloodFill(x, y, kFloodSurface, FLOODFILLSURFACE);
                }
            }
            // The fill brush is a local as well, so the previous one goes back before it is
            // destroyed; circles that follow are then open again.
            pDC->SelectObject(oldBrush);
        }
        acdbClose(entity);
    }
    return 0;
}

}  // namespace acadutil
