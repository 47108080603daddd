// OdGiTextStyle: the text style a text primitive is drawn with (fonts,
// size, width factor, obliquing, mirroring), and its text measurement,
// which follows the library's one font metric model (GiTextMetric.h).
#pragma once

#include "GePoint3d.h"
#include "OdString.h"

class OdDbDatabase;
class OdDbTextStyleTableRecord;
class OdDbObjectId;
class OdGiWorldDraw;

class OdGiTextStyle {
public:
    OdGiTextStyle() = default;

    void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);
    void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
    void setFileName(const OdString& name) { m_fileName = name; }
    void setBigFontFileName(const OdString& name) { m_bigFontFileName = name; }
    const OdString& fileName() const { return m_fileName; }
    const OdString& bigFontFileName() const { return m_bigFontFileName; }
    void setStyleName(const OdString& name) { m_styleName = name; }
    const OdString& styleName() const { return m_styleName; }

    void setTextSize(double size) { m_textSize = size; }
    double textSize() const { return m_textSize; }
    void setXScale(double xScale) { m_xScale = xScale; }
    double xScale() const { return m_xScale; }
    void setObliquingAngle(double angle) { m_obliquingAngle = angle; }
    double obliquingAngle() const { return m_obliquingAngle; }
    void setTrackingPercent(double percent) { m_trackingPercent = percent; }
    double trackingPercent() const { return m_trackingPercent; }

    void setBackward(bool v) { m_backward = v; }
    bool isBackward() const { return m_backward; }
    void setUpsideDown(bool v) { m_upsideDown = v; }
    bool isUpsideDown() const { return m_upsideDown; }
    void setVertical(bool v) { m_vertical = v; }
    bool isVertical() const { return m_vertical; }
    void setUnderlined(bool v) { m_underlined = v; }
    bool isUnderlined() const { return m_underlined; }
    void setOverlined(bool v) { m_overlined = v; }
    bool isOverlined() const { return m_overlined; }
    void setShapeLoaded(bool v) { m_shapeFile = v; }
    bool isShape() const { return m_shapeFile; }
    bool isShapeFile() const { return m_shapeFile; }

    // Fills the style from a text style record of the database.
    void loadStyleRec(const OdDbTextStyleTableRecord* record);
    // Loads the style's fonts for a drawing before it measures. Every
    // measurement follows the font metric model, whatever the font files,
    // so there is nothing to load; callers load as they would anyway.
    void loadStyleRec(OdDbDatabase* database) const { (void)database; }

    // The box of a text drawn in this style at the origin, along x: the
    // metric model's width times the text size, one size tall. nLength -1
    // measures the whole text; pEndPos receives the pen position after it.
    void textExtents(const OdString& text, OdGePoint3d& minPoint, OdGePoint3d& maxPoint,
                     OdGePoint3d* pEndPos = nullptr, OdInt32 nLength = -1, bool raw = false,
                     OdGiWorldDraw* worldDraw = nullptr, bool includePenups = true) const;

private:
    OdString m_styleName;             // the text style record's name
    OdString m_fileName;              // font file ("txt.shx")
    OdString m_bigFontFileName;       // big font file for double-byte text ("hzdx.shx")
    OdString m_typeface;              // TrueType face name, when the style names one
    bool m_bold = false;
    bool m_italic = false;
    int m_charset = 0;
    int m_pitchAndFamily = 0;
    double m_textSize = 0.0;          // height
    double m_xScale = 1.0;            // width factor
    double m_obliquingAngle = 0.0;    // radians
    double m_trackingPercent = 1.0;
    bool m_backward = false;          // mirrored in x
    bool m_upsideDown = false;        // mirrored in y
    bool m_vertical = false;
    bool m_underlined = false;
    bool m_overlined = false;
    bool m_shapeFile = false;         // a shape file, not a font
};

// Fills a world-draw text style from a text style record (or its id).
void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style);
void giFromDbTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style);
