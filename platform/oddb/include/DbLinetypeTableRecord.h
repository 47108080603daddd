// OdDbLinetypeTableRecord: a linetype, a repeated pattern of dashes (a
// positive length), gaps (negative) and dots (zero), some carrying a text
// or a shape.
#pragma once

#include <vector>

#include "DbSymbolTableRecord.h"
#include "GeVector2d.h"

// Describes a linetype as an ordered list of Dash entries, reached by index through the paired At
// getters and setters. An entry carries both its length and whatever text or shape sits on it, so
// the two stay together when the list changes. The total length and the scaled-to-fit flag belong
// to the record as a whole.
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

public:
    OdDbLinetypeTableRecord() = default;

    OdString comments() const { return m_comments; }
    void setComments(const OdString& comments);
    double patternLength() const { return m_patternLength; }
    void setPatternLength(double length);
    bool isScaledToFit() const { return m_scaledToFit; }
    void setIsScaledToFit(bool scaledToFit);

    int numDashes() const { return (int)m_dashes.size(); }
    // A new record has no entries; valid indexes for the At methods run from 0 to numDashes() - 1.
    void setNumDashes(int count);
    double dashLengthAt(int index) const;
    void setDashLengthAt(int index, double length);
    OdDbObjectId shapeStyleAt(int index) const;
    void setShapeStyleAt(int index, OdDbObjectId styleId);
    OdUInt16 shapeNumberAt(int index) const;
    void setShapeNumberAt(int index, OdUInt16 shapeNumber);
    OdGeVector2d shapeOffsetAt(int index) const;
    void setShapeOffsetAt(int index, const OdGeVector2d& offset);
    double shapeScaleAt(int index) const;
    void setShapeScaleAt(int index, double scale);
    double shapeRotationAt(int index) const;
    void setShapeRotationAt(int index, double rotation);
    bool shapeIsUcsOrientedAt(int index) const;
    void setShapeIsUcsOrientedAt(int index, bool ucsOriented);
    OdString textAt(int index) const;
    void setTextAt(int index, const OdString& text);

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

    struct Dash {
        // Lengths of 0.5, -0.25, 0 and -0.25 draw a dash, a gap, a dot and a gap, covering 1.0 in
        // all.
        double length = 0.0;            // positive dash, negative gap, 0 dot
        OdDbStub* shapeStyle = nullptr;  // text style of the text or shape file
        OdUInt16 shapeNumber = 0;
        OdGeVector2d offset;
        double scale = 1.0;
        double rotation = 0.0;
        bool ucsOriented = false;       // rotation absolute, not along the line
        bool hasText = false;
        OdString text;
    };

private:
    // Two overloads, so the const getters can read an entry that the setters change in place. Do
    // not hold a reference into m_dashes across a change of its size, which may move the entries.
    Dash& dash(int index);
    const Dash& dash(int index) const;

    OdString m_comments;
    // patternLength() returns this number as stored and does not add up the dashes.
    double m_patternLength = 0.0;
    bool m_scaledToFit = false;
    std::vector<Dash> m_dashes;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;
