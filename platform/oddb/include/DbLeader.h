// OdDbLeader: a leader line, vertices from the arrow's tip to where its
// annotation (a multiline text, a block reference) sits, drawn straight
// or as a spline through them, with the arrowhead its dimension style
// sizes. It is a curve: its parameter runs from 0 at the first vertex to
// 1 at the next and so on, and every curve query, intersections included,
// is answered on it.
#pragma once

#include <vector>

#include "DbCurve.h"

class OdDbLeader : public OdDbCurve {
    ODDB_DECLARE_MEMBERS(OdDbLeader);

public:
    enum AnnoType { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

    OdDbLeader() = default;
    // A copy has no annotation of its own.
    OdDbLeader(const OdDbLeader& other);

    int numVertices() const { return (int)m_vertices.size(); }
    bool appendVertex(const OdGePoint3d& point);
    void removeLastVertex();
    // false for an index out of range.
    bool setVertexAt(int index, const OdGePoint3d& point);
    OdGePoint3d vertexAt(int index) const;
    OdGePoint3d firstVertex() const { return vertexAt(0); }
    OdGePoint3d lastVertex() const { return vertexAt(numVertices() - 1); }

    bool hasArrowHead() const { return m_arrow; }
    void enableArrowHead();
    void disableArrowHead();
    bool hasHookLine() const { return m_hookLine; }
    bool isSplined() const { return m_splined; }
    void setToSplineLeader();
    void setToStraightLeader();
    OdGeVector3d normal() const { return m_normal; }
    void setPlane(const OdGePlane& plane);

    OdDbObjectId dimensionStyle() const { return OdDbObjectId(m_dimStyle); }
    void setDimensionStyle(const OdDbObjectId& styleId);
    // The arrow's size: the style's DIMASZ times its DIMSCALE.
    double dimasz() const;

    OdDbObjectId annotationObjId() const { return OdDbObjectId(m_annotation); }
    OdResult attachAnnotation(const OdDbObjectId& annotationId);
    OdResult detachAnnotation();
    AnnoType annoType() const { return (AnnoType)m_annoType; }

    bool isClosed() const override { return false; }
    // Straight: a chain of segments; splined: the spline through the vertices.
    OdResult getOdGeCurve(OdGeCurve3d*& curve, const OdGeTol& tol = OdGeContext::gTol) const override;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // Lines (or a spline) and the arrowhead as a solid; eDegenerateGeometry
    // for fewer than two distinct vertices.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

protected:
    void subCompleteReferences(OdDbDatabase* db) override;

private:
    // The arrowhead's corners (tip first); false when there is none to draw.
    bool arrowHead(OdGePoint3d corners[3]) const;
    OdDbStub* effectiveDimStyle() const;

    std::vector<OdGePoint3d> m_vertices;    // world coordinates
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    OdDbStub* m_dimStyle = nullptr;         // null: the drawing's current style
    OdDbStub* m_annotation = nullptr;
    OdInt8 m_annoType = kNoAnno;
    bool m_arrow = true;
    bool m_splined = false;
    bool m_hookLine = false;
    OdString m_dimStyleRead;                // group 3 while reading
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;
