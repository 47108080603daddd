// OdDbMline: a multiline, parallel lines along a chain of vertices in the
// plane of its normal. Its style (an OdDbMlineStyle) gives the elements:
// each runs at its offset times the multiline's scale to the left of the
// chain (seen along the normal), mitred at every vertex. The
// justification says which of them the vertices lie on. Explode gives one
// line per element and segment, and the caps.
#pragma once

#include <vector>

#include "DbEntity.h"

namespace Mline {
enum MlineJustification { kTop = 0, kZero = 1, kBottom = 2 };
}  // namespace Mline

class OdDbMline : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbMline);

public:
    OdDbMline() = default;

    // The style; null draws the elements of "Standard".
    OdDbObjectId style() const { return OdDbObjectId(m_style); }
    void setStyle(const OdDbObjectId& styleId);
    Mline::MlineJustification justification() const { return (Mline::MlineJustification)m_justification; }
    void setJustification(Mline::MlineJustification justification);
    double scale() const { return m_scale; }
    void setScale(double scale);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    bool closedMline() const { return m_closed; }
    void setClosedMline(bool closed);
    bool supressStartCaps() const { return m_noStartCaps; }
    void setSupressStartCaps(bool suppress);
    bool supressEndCaps() const { return m_noEndCaps; }
    void setSupressEndCaps(bool suppress);

    int numVertices() const { return (int)m_vertices.size(); }
    void appendSeg(const OdGePoint3d& newVertex);
    // Takes the last vertex off; eInvalidIndex when there is none.
    OdResult removeLastSeg(OdGePoint3d& lastVertex);
    // eInvalidIndex for an index out of range.
    OdResult moveVertexAt(int index, const OdGePoint3d& newPosition);
    OdGePoint3d vertexAt(int index) const;
    // The direction of the segment that starts at a vertex, and the
    // direction along which the elements are offset there (unit vectors).
    OdGeVector3d axisAt(int index) const;
    OdGeVector3d miterAt(int index) const;

    // The point of the exploded lines nearest to a point; extend lengthens
    // the first and last segments; excludeCaps leaves the caps out.
    // eDegenerateGeometry for a multiline with nothing to measure.
    OdResult getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend,
                               bool excludeCaps = false) const;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // eDegenerateGeometry for fewer than two distinct vertices.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

protected:
    void subCompleteReferences(OdDbDatabase* db) override;

private:
    OdDbStub* m_style = nullptr;            // multiline style; null until set or appended
    std::vector<OdGePoint3d> m_vertices;    // world coordinates
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    double m_scale = 1.0;
    OdInt8 m_justification = Mline::kTop;
    bool m_closed = false;
    bool m_noStartCaps = false;
    bool m_noEndCaps = false;
    OdString m_styleRead;                   // group 2 while reading
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbMline> OdDbMlinePtr;
