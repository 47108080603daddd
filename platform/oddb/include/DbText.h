// OdDbText: a single-line text. Left-aligned texts (left, baseline) are
// placed by their position; every other alignment by the alignment point,
// from which adjustAlignment computes the position with the library's font
// metric model (GiTextMetric.h). Aligned and fitted texts run from the
// position to the alignment point: aligned ones change their height,
// fitted ones their width factor.
#pragma once

#include "DbEntity.h"

class OdDbText : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbText);

public:
    OdDbText() = default;

    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);
    OdGePoint3d alignmentPoint() const { return m_alignment; }
    void setAlignmentPoint(const OdGePoint3d& point);
    // True for left and baseline, where the position is the anchor.
    bool isDefaultAlignment() const;

    OdString textString() const { return m_text; }
    void setTextString(const OdString& text);
    double height() const { return m_height; }
    void setHeight(double height);
    double widthFactor() const { return m_widthFactor; }
    void setWidthFactor(double factor);
    double rotation() const { return m_rotation; }
    void setRotation(double angle);
    double oblique() const { return m_oblique; }
    void setOblique(double angle);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    OdDbObjectId textStyle() const { return OdDbObjectId(m_style); }
    void setTextStyle(OdDbObjectId styleId);

    OdDb::TextHorzMode horizontalMode() const { return (OdDb::TextHorzMode)m_horzMode; }
    void setHorizontalMode(OdDb::TextHorzMode mode);
    OdDb::TextVertMode verticalMode() const { return (OdDb::TextVertMode)m_vertMode; }
    void setVerticalMode(OdDb::TextVertMode mode);
    bool isMirroredInX() const { return m_mirrorX; }
    void mirrorInX(bool mirrored);
    bool isMirroredInY() const { return m_mirrorY; }
    void mirrorInY(bool mirrored);

    // Computes the position (and for aligned and fitted texts the rotation
    // and height or width factor) from the alignment point.
    virtual void adjustAlignment(OdDbDatabase* db = nullptr);
    // The four corners of the text's box: lower left, lower right, upper
    // left, upper right (in world coordinates).
    void getBoundingPoints(OdGePoint3dArray& points) const;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void copyFrom(const OdRxObject* source) override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

    // The text's own axes: unit x along the baseline, unit y up, in world
    // coordinates (mirroring applied).
    void textAxes(OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;

    // The start of the text's baseline: the position of a left-aligned
    // text, else computed from the alignment point (so that the box is
    // right even before adjustAlignment). Height and width factor are the
    // ones the alignment gives (aligned and fitted texts change them).
    void layout(OdGePoint3d& origin, double& height, double& widthFactor, double& rotation) const;

protected:
    // The DXF groups of the text data, shared with attributes.
    void dxfOutTextFields(OdDxfOut& out, bool withVerticalMode) const;
    // The text the entity shows (an attribute definition shows its tag).
    virtual OdString displayedText() const { return m_text; }
    void subSetDatabaseDefaults(OdDbDatabase* db, bool doSubents) override;
    void subCompleteReferences(OdDbDatabase* db) override;
    // Copies the text data of another text (attributes from definitions).
    void copyTextData(const OdDbText& other);

private:
    OdGePoint3d m_position;
    OdGePoint3d m_alignment;
    OdString m_text;
    OdDbStub* m_style = nullptr;          // text style record; null until set or appended
    double m_height = 0.0;
    double m_widthFactor = 1.0;
    double m_rotation = 0.0;
    double m_oblique = 0.0;
    double m_thickness = 0.0;
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    OdInt8 m_horzMode = OdDb::kTextLeft;
    OdInt8 m_vertMode = OdDb::kTextBase;
    bool m_mirrorX = false;
    bool m_mirrorY = false;
    bool m_alignmentRead = false;         // group 11 seen while reading
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
