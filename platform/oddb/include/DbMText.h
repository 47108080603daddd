// OdDbMText: a multiline text. Its contents carry formatting codes ("\P"
// a paragraph break, "{\fSimSun;...}", "\H2.5;" ...). Lines are measured
// with the library's font metric model; lines break only at paragraph
// breaks, never by the reference width.
#pragma once

#include "DbEntity.h"

class OdDbMText : public OdDbEntity {
    ODDB_DECLARE_MEMBERS(OdDbMText);

public:
    OdDbMText() = default;

    OdGePoint3d location() const { return m_location; }
    void setLocation(const OdGePoint3d& location);
    OdString contents() const { return m_contents; }
    void setContents(const OdString& contents);
    // The contents without formatting codes, lines joined by "\r\n".
    OdString text() const;
    double textHeight() const { return m_textHeight; }
    void setTextHeight(double height);
    // The reference rectangle's width (0: as wide as the text).
    double width() const { return m_width; }
    void setWidth(double width);
    OdDb::AttachmentPoint attachment() const { return (OdDb::AttachmentPoint)m_attachment; }
    void setAttachment(OdDb::AttachmentPoint attachment);
    double rotation() const;
    void setRotation(double angle);
    OdGeVector3d direction() const { return m_direction; }
    void setDirection(const OdGeVector3d& direction);
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    OdDbObjectId textStyle() const { return OdDbObjectId(m_style); }
    void setTextStyle(OdDbObjectId styleId);
    double lineSpacingFactor() const { return m_lineSpacingFactor; }
    void setLineSpacingFactor(double factor);
    OdDb::LineSpacingStyle lineSpacingStyle() const { return (OdDb::LineSpacingStyle)m_lineSpacingStyle; }
    void setLineSpacingStyle(OdDb::LineSpacingStyle style);
    OdDb::FlowDirection flowDirection() const { return (OdDb::FlowDirection)m_flowDirection; }
    void setFlowDirection(OdDb::FlowDirection direction);

    // The measured size of the text.
    double actualHeight() const;
    double actualWidth() const;
    // The corners of the text's box: top left, top right, bottom left,
    // bottom right (world coordinates).
    void getBoundingPoints(OdGePoint3dArray& points) const;
    // The lines of plain text, one per paragraph.
    void lines(OdArray<OdString>& lines) const;

    OdResult transformBy(const OdGeMatrix3d& xform) override;
    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    // One single-line text per line.
    OdResult explode(OdRxObjectPtrArray& entities) const override;
    bool worldDraw(OdGiWorldDraw* worldDraw) const override;
    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;
    void dxfInEnd(OdDxfIn& in) override;

protected:
    void subSetDatabaseDefaults(OdDbDatabase* db, bool doSubents) override;
    void subCompleteReferences(OdDbDatabase* db) override;

private:
    // The position of the top left corner of line i's box, and the axes.
    void layout(OdGeVector3d& xAxis, OdGeVector3d& yAxis, OdGePoint3d& topLeft, double& width,
                double& height, int& lineCount) const;

    OdGePoint3d m_location;
    OdString m_contents;
    OdString m_contentsTail;                 // group 1 while groups 3 are read
    OdDbStub* m_style = nullptr;
    double m_textHeight = 0.0;
    double m_width = 0.0;
    double m_lineSpacingFactor = 1.0;
    OdGeVector3d m_direction{1.0, 0.0, 0.0};  // x axis of the text, world
    OdGeVector3d m_normal{0.0, 0.0, 1.0};
    OdInt8 m_attachment = OdDb::kTopLeft;
    OdInt8 m_lineSpacingStyle = OdDb::kAtLeast;
    OdInt8 m_flowDirection = OdDb::kLtoR;
    bool m_rotationRead = false;             // group 50 seen while reading
    double m_rotationValue = 0.0;
protected:
    // Its box takes real work: it is kept once worked out.
    OdDbExtentsCache* extentsCache() const override { return &m_extentsCache; }

private:
    mutable OdDbExtentsCache m_extentsCache;
};
typedef OdSmartPtr<OdDbMText> OdDbMTextPtr;
