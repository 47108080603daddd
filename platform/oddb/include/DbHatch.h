// OdDbHatch: an area filled solid or with a pattern, bounded by loops in
// the plane of its normal at its elevation. A loop is a polyline (vertices
// with bulges) or a chain of edges (lines, circular and elliptical arcs,
// splines); a loop made from boundary objects keeps their ids, and an
// associative hatch follows them when they change. Loops inside loops are
// islands, filled or left clear by the hatch style.
//
// A predefined pattern comes from the library's table (ANSI31 ... ANSI38,
// ANGLE, BRICK, CROSS, DASH, DOTS, EARTH, LINE, NET, NET3, SQUARE, STEEL,
// at their metric sizes; "SOLID" fills). evaluateHatch clips the pattern's
// line families to the loops; the lines are what the hatch draws and
// explodes into. All coordinates of loops, seeds and lines are in the
// hatch's plane (its entity coordinate system).
#pragma once

#include <memory>
#include <vector>

#include "DbEntity.h"
#include "GeDoubleArray.h"
#include "GePoint2dArray.h"

class OdDbHatch : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbHatch);

public:
    enum HatchLoopType {
        kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 0x10,
        kNotClosed = 0x20, kSelfIntersecting = 0x40, kTextIsland = 0x80, kDuplicate = 0x100
    };
    enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };

    // One edge of an edge loop, in the hatch's plane. Angles run from the
    // x axis (an elliptical arc's from its major axis, as the parameter of
    // centre + major cos t + minor sin t), counter-clockwise unless the
    // edge is clockwise.
    struct Edge {
        HatchEdgeType type = kLine;
        OdGePoint2d start, end;          // line
        OdGePoint2d center;              // arcs
        double radius = 0.0;             // circular arc
        OdGeVector2d majorAxis;          // elliptical arc: centre to the end of the major axis
        double minorRatio = 1.0;         // elliptical arc: minor radius / major radius
        double startAngle = 0.0, endAngle = 0.0;
        bool clockwise = false;
        int degree = 3;                  // spline
        bool rational = false, periodic = false;
        OdGeDoubleArray knots;
        OdGePoint2dArray controlPoints;
        OdGeDoubleArray weights;         // one per control point when rational
        OdGePoint2dArray fitPoints;
        OdGeVector2d startTangent, endTangent;

        static Edge line(const OdGePoint2d& start, const OdGePoint2d& end);
        static Edge circularArc(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                bool clockwise = false);
        static Edge ellipticalArc(const OdGePoint2d& center, const OdGeVector2d& majorAxis, double minorRatio,
                                  double startAngle, double endAngle, bool clockwise = false);
        static Edge spline(int degree, const OdGeDoubleArray& knots, const OdGePoint2dArray& controlPoints,
                           const OdGeDoubleArray& weights = OdGeDoubleArray(), bool periodic = false);
        OdGePoint2d startPoint() const;
        OdGePoint2d endPoint() const;
    };
    typedef OdArray<Edge> EdgeList;

    OdDbHatch();
    // A copy follows no boundary objects.
    OdDbHatch(const OdDbHatch& other);
    ~OdDbHatch() override;

    double elevation() const { return m_elevation; }
    void setElevation(double elevation);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);

    // --- Loops
    int numLoops() const { return (int)m_loops.size(); }
    OdInt32 loopTypeAt(int loopIndex) const;
    // A polyline loop: vertices and bulges (closed: the last vertex joins
    // the first). eInvalidInput for fewer than two vertices or bulges that
    // do not match them.
    OdResult appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
    // An edge loop, the edges head to tail. eInvalidInput when empty.
    OdResult appendLoop(OdInt32 loopType, const EdgeList& edges);
    // Loops from boundary objects (lines, arcs, circles, polylines and the
    // other curves): their edges are put head to tail; a set of objects
    // that closes more than once gives a loop for each. The ids are kept
    // with the loop, and followed when the hatch is associative.
    // eInvalidInput for no ids or an id that is no curve of a drawing,
    // eDegenerateGeometry when the objects do not close.
    OdResult appendLoop(OdInt32 loopType, const OdDbObjectIdArray& dbObjIds);
    OdResult insertLoopAt(int loopIndex, OdInt32 loopType, const OdGePoint2dArray& vertices,
                          const OdGeDoubleArray& bulges);
    OdResult removeLoopAt(int loopIndex);
    // eNotApplicable when the loop is of the other form, eInvalidIndex
    // for an index out of range.
    OdResult getLoopAt(int loopIndex, OdInt32& loopType, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
    OdResult getLoopAt(int loopIndex, OdInt32& loopType, EdgeList& edges) const;

    // --- Associativity
    bool associative() const { return m_associative; }
    void setAssociative(bool associative);
    OdResult getAssocObjIdsAt(int loopIndex, OdDbObjectIdArray& dbObjIds) const;
    void getAssocObjIds(OdDbObjectIdArray& dbObjIds) const;

    // --- Pattern
    HatchPatternType patternType() const { return (HatchPatternType)m_patternType; }
    OdString patternName() const { return m_patternName; }
    // A predefined name the table lacks is kept, and draws nothing.
    void setPattern(HatchPatternType patType, const OdString& patName);
    bool isSolidFill() const;
    double patternAngle() const { return m_patternAngle; }
    void setPatternAngle(double angle);
    double patternScale() const { return m_patternScale; }
    // A scale that is not above 0 is refused (eInvalidInput).
    OdResult setPatternScale(double scale);
    // User-defined patterns: the spacing of the lines, and a second set
    // across them.
    double patternSpace() const { return m_patternSpace; }
    OdResult setPatternSpace(double space);
    bool patternDouble() const { return m_patternDouble; }
    void setPatternDouble(bool isDouble);
    HatchStyle hatchStyle() const { return (HatchStyle)m_style; }
    void setHatchStyle(HatchStyle style);
    // The line families of the pattern as the hatch lays them out.
    int numPatternDefinitions() const { return (int)m_families.size(); }
    OdResult getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                    double& offsetY, OdGeDoubleArray& dashes) const;

    // --- Seed points (where the boundary was picked)
    int numSeedPoints() const { return (int)m_seeds.size(); }
    OdGePoint2d getSeedPointAt(int index) const;
    void appendSeedPoint(const OdGePoint2d& point);
    OdResult removeSeedPointAt(int index);

    // --- Evaluation
    // Clips the pattern to the loops. eInvalidInput with no loops, or a
    // pattern so dense its lines would not fit in memory;
    // eDegenerateGeometry when a loop does not close or bounds no area (the
    // other loops are still evaluated).
    OdResult evaluateHatch(bool underEstimateNumLines = false);
    int numHatchLines() const { return (int)m_lines.size() / 2; }
    OdResult getHatchLineDataAt(int index, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const;
    void getHatchLinesData(OdGePoint2dArray& startPoints, OdGePoint2dArray& endPoints) const;
    // The area inside the loops (islands taken out as the style says).
    OdResult getArea(double& area) const;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // The pattern's lines and dots; a solid fill has none (eNotApplicable).
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

    // An associative hatch follows its boundary objects.
    void modified(const OdDbObject* object) override;
    void erased(const OdDbObject* object, bool erasing = true) override;

    struct Loop {
        OdInt32 type = kDefault;
        bool isPolyline = false;
        OdGePoint2dArray vertices;          // polyline loops
        OdGeDoubleArray bulges;             // one per vertex, or none
        EdgeList edges;                     // edge loops
        std::vector<OdDbStub*> boundary;    // the objects it was made from
    };
    // The library's own access.
    const std::vector<Loop>& loops() const { return m_loops; }

protected:
    // Any change leaves the pattern's lines to be evaluated again.
    void invalidateCache() override;
    void becameResident() override;
    OdResult subErase(bool erasing) override;

private:
    struct ReadState;
    // The line families from the pattern's name, angle and scale.
    void refreshPattern();
    // The loops as closed chains of chords; false when one of them does
    // not close or bounds nothing (it is left out).
    bool loopRings(std::vector<std::vector<OdGePoint2d>>& rings) const;
    // The pattern clipped to the loops, evaluated again when out of date.
    const std::vector<OdGePoint2d>& currentLines() const;
    OdResult evaluateLines(std::vector<OdGePoint2d>& lines) const;
    OdGePoint3d toWorld(const OdGePoint2d& p) const;
    void linkBoundary(bool link);
    void followBoundary(size_t loopIndex);

    std::vector<Loop> m_loops;
    OdString m_patternName;
    OdInt8 m_patternType = kPreDefined;
    OdInt8 m_style = kNormal;
    bool m_associative = false;
    bool m_patternDouble = false;
    bool m_solid = false;                   // the pattern is "SOLID"
    bool m_familiesRead = false;            // the file gave the line families
    double m_elevation = 0.0;
    double m_patternAngle = 0.0;
    double m_patternScale = 1.0;
    double m_patternSpace = 1.0;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    std::vector<OdGePoint2d> m_seeds;
    struct Family {
        double angle = 0.0;
        OdGePoint2d base;
        OdGeVector2d offset;
        std::vector<double> dashes;
    };
    std::vector<Family> m_families;         // the pattern's line families, laid out
    mutable std::vector<OdGePoint2d> m_lines;  // start and end of each evaluated line
    mutable bool m_evaluated = false;          // m_lines holds the pattern of the present loops
    std::unique_ptr<ReadState> m_read;         // while DXF is read
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;
