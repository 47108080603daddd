// Colours of entities and layers: an index into the 256-colour table (0 is
// by block, 256 by layer, 7 white/black), or a true colour.
#pragma once

#include "OdString.h"

class OdCmEntityColor {
public:
    enum ColorMethod {
        kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kByPen = 0xC4,
        kForeground = 0xC5, kByDgnIndex = 0xC7, kNone = 0xC8
    };
    enum ACIcolorMethod { kACIbyBlock = 0, kACIRed = 1, kACIYellow = 2, kACIGreen = 3, kACICyan = 4,
                          kACIBlue = 5, kACImagenta = 6, kACIforeground = 7, kACIstandard = 7,
                          kACIbyLayer = 256, kACInone = 257 };

    OdCmEntityColor() = default;
    OdCmEntityColor(ColorMethod method) : m_method(method) {}
    OdCmEntityColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { setRGB(red, green, blue); }

    ColorMethod colorMethod() const { return m_method; }
    void setColorMethod(ColorMethod method) { m_method = method; }
    bool isByLayer() const { return m_method == kByLayer; }
    bool isByBlock() const { return m_method == kByBlock; }
    bool isByColor() const { return m_method == kByColor; }
    bool isByACI() const { return m_method == kByACI; }
    bool isNone() const { return m_method == kNone; }

    // The colour index: 256 by layer, 0 by block, the nearest index of a
    // true colour.
    OdUInt16 colorIndex() const;
    void setColorIndex(OdUInt16 index);
    void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
    OdUInt8 red() const { return (OdUInt8)(m_rgb >> 16); }
    OdUInt8 green() const { return (OdUInt8)(m_rgb >> 8); }
    OdUInt8 blue() const { return (OdUInt8)m_rgb; }
    // The true colour as 0x00RRGGBB; for an index colour, that of the index.
    OdUInt32 rgb() const;

    bool operator==(const OdCmEntityColor& c) const {
        return m_method == c.m_method && (m_method == kByColor ? m_rgb == c.m_rgb : m_index == c.m_index);
    }
    bool operator!=(const OdCmEntityColor& c) const { return !(*this == c); }

    // The screen colour (0x00RRGGBB) of a colour index of the standard table.
    static OdUInt32 lookUpRGB(OdUInt16 colorIndex);
    // The index whose colour is nearest to a true colour.
    static OdUInt16 lookUpACI(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

private:
    ColorMethod m_method = kByLayer;
    OdUInt16 m_index = 256;  // colour index for kByACI
    OdUInt32 m_rgb = 0;      // true colour for kByColor
};

// The colour of a drawing object, as the suite handles it.
class OdCmColor : public OdCmEntityColor {
public:
    OdCmColor() = default;
    OdCmColor(ColorMethod method) : OdCmEntityColor(method) {}
    OdCmColor(const OdCmEntityColor& c) : OdCmEntityColor(c) {}
    static OdCmColor fromIndex(OdUInt16 index) { OdCmColor c; c.setColorIndex(index); return c; }

    const OdCmEntityColor& entityColor() const { return *this; }
    // "BYLAYER", "BYBLOCK", "1" ... or "255,0,0".
    OdString colorNameForDisplay() const;
};
