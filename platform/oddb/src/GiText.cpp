// The font metric model and the world-draw text style.
#include <cmath>

#include "GiTextMetric.h"
#include "GiTextStyle.h"

#include "DbTextStyleTableRecord.h"
#include "vaelmor/codepage.h"

namespace OdGiTextMetric {

int byteLength(const OdChar* text, int length) {
    // The suite counts the bytes of its GBK texts; count exactly as it does.
    // ASCII is one byte and the unified Chinese characters of GBK two; the
    // rest is asked of the converter.
    int n = 0;
    // Set once a character fits neither range; the count in n is then dropped and the whole text
    // converted. Without it no conversion is needed: a letter and one unified Chinese character
    // give 1 + 2 = 3.
    bool other = false;
    for (int i = 0; i < length; ++i) {
        unsigned c = (unsigned)text[i];
        if (c < 0x80) ++n;
        else if (c >= 0x4E00 && c <= 0x9FA5) n += 2;
        else other = true;
    }
    if (!other) return n;
    return (int)vaelmor::wideToGbk(std::wstring_view(text, (size_t)length)).size();
}

int byteLength(const OdString& text) { return byteLength(text.c_str(), text.getLength()); }

double width(const OdString& text, double height, double widthFactor) {
    return byteLength(text) * byteAdvance(height, widthFactor);
}

// The corners run from position along the baseline, then back along the top edge. direction and
// normal are expected to be perpendicular unit vectors, since their lengths would scale the box.
void boxCorners(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& normal,
                const OdString& text, double height, double widthFactor, double oblique, bool backward,
                bool upsideDown, OdGePoint3d corners[4]) {
    OdGeVector3d along = backward ? -direction : direction;
    // Built from direction, not from along, so that backward text does not also flip vertically.
    OdGeVector3d up = normal.crossProduct(direction) * (upsideDown ? -height : height);
    OdGeVector3d run = along * width(text, height, widthFactor);
    // Shifts only the top edge: height 10 at an angle of pi/4 moves it by about 10 along the run.
    OdGeVector3d slant = along * (height * std::tan(oblique));
    corners[0] = position;
    corners[1] = position + run;
    corners[2] = position + run + up + slant;
    corners[3] = position + up + slant;
}

}  // namespace OdGiTextMetric

void OdGiTextStyle::setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily) {
    m_typeface = typeface;
    m_bold = bold;
    m_italic = italic;
    m_charset = charset;
    m_pitchAndFamily = pitchAndFamily;
}

void OdGiTextStyle::font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const {
    typeface = m_typeface;
    bold = m_bold;
    italic = m_italic;
    charset = m_charset;
    pitchAndFamily = m_pitchAndFamily;
}

// With a null record the style keeps its previous values.
void OdGiTextStyle::loadStyleRec(const OdDbTextStyleTableRecord* r) {
    if (!r) return;
    m_styleName = r->getName();
    m_fileName = r->fileName();
    m_bigFontFileName = r->bigFontFileName();
    m_textSize = r->textSize();
    m_xScale = r->xScale();
    m_obliquingAngle = r->obliquingAngle();
    // Bit 2 is backward and bit 4 upside down, so flag bits of 6 set both.
    m_backward = (r->flagBits() & 2) != 0;
    m_upsideDown = (r->flagBits() & 4) != 0;
    m_vertical = r->isVertical();
    m_shapeFile = r->isShapeFile();
    r->font(m_typeface, m_bold, m_italic, m_charset, m_pitchAndFamily);
}

// The box starts at the origin and is one text size high; slant, backward and upside-down settings
// do not enter into it.
void OdGiTextStyle::textExtents(const OdString& text, OdGePoint3d& minPoint, OdGePoint3d& maxPoint,
                                OdGePoint3d* pEndPos, OdInt32 nLength, bool, OdGiWorldDraw*, bool) const {
    // nLength counts characters, not bytes; a negative or too large value means the whole text.
    int len = nLength < 0 || nLength > text.getLength() ? text.getLength() : (int)nLength;
    double w = OdGiTextMetric::byteLength(text.c_str(), len) * OdGiTextMetric::byteAdvance(m_textSize, m_xScale);
    minPoint.set(0.0, 0.0, 0.0);
    maxPoint.set(w, m_textSize, 0.0);
    if (pEndPos) pEndPos->set(w, 0.0, 0.0);
}

void giFromDbTextStyle(const OdDbTextStyleTableRecord* record, OdGiTextStyle& style) { style.loadStyleRec(record); }

void giFromDbTextStyle(const OdDbObjectId& styleId, OdGiTextStyle& style) {
    OdDbObjectPtr o = styleId.openObject();
    OdSmartPtr<OdDbTextStyleTableRecord> r = OdDbTextStyleTableRecord::cast(o.get());
    // If the id does not lead to a text style record, style is left untouched, so the caller
    // should give it usable values beforehand.
    if (!r.isNull()) style.loadStyleRec(r.get());
}
