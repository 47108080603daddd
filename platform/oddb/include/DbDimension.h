// OdDbDimension: what the dimension kinds share: the dimension style, the
// text (measured, or an override in which "<>" stands for the measured
// value and " " for no text), the text's middle point, and the anonymous
// block "*D<n>" that holds what the dimension shows (lines, arrows, the
// text and the definition points), built from the style's values.
//
// A dimension in a drawing gets its block when it joins the drawing; after
// a change the block is built again when the dimension is closed (or by
// recomputeDimBlock). A dimension read from a file keeps the block the
// file gave it until it is changed. Explode gives the block's pieces; a
// dimension outside a drawing explodes into the pieces its block would hold.
#pragma once

#include "DbEntity.h"

class OdDbDimension : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbDimension);

public:
    OdDbDimension();
    // A copy has no block of its own until it joins a drawing.
    OdDbDimension(const OdDbDimension& other);
    ~OdDbDimension() override;

    OdDbObjectId dimensionStyle() const { return OdDbObjectId(m_dimStyle); }
    void setDimensionStyle(OdDbObjectId styleId);
    // The override; empty means the measured text.
    OdString dimensionText() const { return m_text; }
    void setDimensionText(const OdString& text);
    // The middle of the text: set by the caller, or where the style puts it.
    OdGePoint3d textPosition() const;
    void setTextPosition(const OdGePoint3d& position);
    bool isUsingDefaultTextPosition() const { return !m_userTextPosition; }
    void useDefaultTextPosition();
    void useSetTextPosition();
    // The text's angle in the dimension's plane; 0 lets the style decide.
    double textRotation() const { return m_textRotation; }
    void setTextRotation(double angle);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);

    OdDbObjectId dimBlockId() const { return OdDbObjectId(m_block); }
    void setDimBlockId(const OdDbObjectId& blockId, bool singleReferenced = true);
    // Where the block is inserted (its definition holds world coordinates).
    OdGePoint3d dimBlockPosition() const { return m_blockPosition; }
    void setDimBlockPosition(const OdGePoint3d& position);
    // Builds the block again from the dimension's geometry and style; a
    // dimension outside a drawing has no block to build.
    OdResult recomputeDimBlock(bool forceUpdate = true);

    // The measured value (the style's DIMLFAC applied); eDegenerateGeometry
    // when the dimension measures nothing it can tell (an aligned dimension
    // between one point and itself).
    OdResult measurement(double& value) const;
    // The text shown for a value: the style's decimals, rounding,
    // separator, zero suppression and DIMPOST, then the override.
    OdString formatMeasurement(double value, const OdString& dimensionText = OdString::kEmpty) const;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

protected:
    // What the kind shows, as new entities in world coordinates, and the
    // middle of its text; eNotApplicable for the base class.
    virtual OdResult buildPieces(OdRxObjectPtrArray& pieces, OdGePoint3d& textMiddle, double& value) const;
    // The definition point written to DXF (group 10).
    virtual OdGePoint3d definitionPoint() const;
    // The DXF dimension type (group 70, without the flag bits).
    virtual int dxfDimensionType() const { return 0; }
    // Moves the common points (text position, normal) with a transformation.
    void transformCommon(const OdGeMatrix3d& xform);
    // The pieces of a linear dimension (aligned or rotated) between two
    // points, with its dimension line through a point along a direction
    // (unit, in the plane).
    OdResult buildLinear(const OdGePoint3d& xLine1, const OdGePoint3d& xLine2, const OdGePoint3d& dimLinePoint,
                         const OdGeVector3d& direction, OdRxObjectPtrArray& pieces, OdGePoint3d& textMiddle,
                         double& value) const;
    // The style the dimension is drawn in: its own, else the current one
    // of its drawing, else none (the defaults of a metric drawing).
    OdDbStub* effectiveDimStyle() const;

    // Any change leaves the block out of date until it is built again.
    void invalidateCache() override;
    void subClose() override;
    void becameResident() override;
    OdResult subErase(bool erasing) override;
    void subCompleteReferences(OdDbDatabase* db) override;

private:
    // Builds or refills the block in the drawing.
    OdResult rebuildBlock();
    bool blockIsCurrent() const;

    OdDbStub* m_dimStyle = nullptr;             // dimension style record; null: the drawing's current one
    OdDbStub* m_block = nullptr;                // the "*D<n>" block record
    OdString m_text;                            // override ("" measured, " " none)
    OdGePoint3d m_textPosition;                 // middle of the text, when set
    OdGePoint3d m_blockPosition;                // insertion point of the block
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    double m_textRotation = 0.0;
    bool m_userTextPosition = false;
    bool m_blockStale = true;                   // the block does not show the present geometry
    OdString m_dimStyleRead;                    // group 3 while reading
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbDimension> OdDbDimensionPtr;
