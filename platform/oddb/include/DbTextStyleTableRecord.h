// OdDbTextStyleTableRecord: a text style (font file, big font file for
// double-byte text, fixed height, width factor, obliquing, vertical), or a
// shape file loaded for linetypes.
#pragma once

#include "DbSymbolTableRecord.h"

class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
    ODDB_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

public:
    OdDbTextStyleTableRecord() = default;

    OdString fileName() const { return m_fileName; }
    void setFileName(const OdString& name);
    OdString bigFontFileName() const { return m_bigFontFileName; }
    void setBigFontFileName(const OdString& name);
    // The fixed height (0: the height is asked for each text).
    double textSize() const { return m_textSize; }
    void setTextSize(double size);
    double xScale() const { return m_xScale; }
    void setXScale(double xScale);
    double obliquingAngle() const { return m_obliquingAngle; }
    void setObliquingAngle(double angle);
    double priorSize() const { return m_priorSize; }
    void setPriorSize(double size);
    bool isVertical() const { return (m_flags & 4) != 0; }
    void setIsVertical(bool vertical);
    bool isShapeFile() const { return (m_flags & 1) != 0; }
    void setIsShapeFile(bool shapeFile);
    // Text generation: 2 mirrored in x (backward), 4 mirrored in y.
    OdUInt8 flagBits() const { return m_generation; }
    void setFlagBits(OdUInt8 flags);
    // A TrueType face name instead of a font file.
    void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
    void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;

    void dxfOutFields(OdDxfOut& out) const override;
    bool dxfInField(OdDxfIn& in, const OdDxfGroup& group) override;

private:
    OdString m_fileName;
    OdString m_bigFontFileName;
    OdString m_typeface;
    double m_textSize = 0.0;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    double m_priorSize = 2.5;
    OdUInt8 m_generation = 0;
    bool m_bold = false;
    bool m_italic = false;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
};
typedef OdSmartPtr<OdDbTextStyleTableRecord> OdDbTextStyleTableRecordPtr;
