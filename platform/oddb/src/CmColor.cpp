// Colours: the index table of the 256 standard colours and conversions.
#include "CmColor.h"

#include <cmath>

namespace {

struct Rgb {
    int r, g, b;
};

// The standard colours 10..249: 24 hues, each in five brightnesses, full
// and half saturated.
Rgb indexColor(int i) {
    static const Rgb fixed[10] = {{0, 0, 0},       {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                                  {0, 0, 255},     {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    if (i >= 0 && i < 10) return fixed[i];
    if (i >= 250 && i <= 255) {
        static const int grays[6] = {51, 80, 105, 130, 190, 255};
        int v = grays[i - 250];
        return {v, v, v};
    }
    // Numbers outside the table give white, so rgb() of a ByLayer colour (256) or of none (257) is
    // white.
    if (i < 10 || i > 249) return {255, 255, 255};
    // Index 30 has hue 30 and sub 0, so r = 1, g = 0.5, giving 255,127,0. Index 31 is the same hue
    // half saturated: 255,191,127.
    int hueIndex = i / 10 - 1;  // 0..23, 15 degrees each
    int sub = i % 10;
    double hue = hueIndex * 15.0;
    // Full-saturation colour of the hue.
    double r = 0, g = 0, b = 0;
    double x = std::fmod(hue / 60.0, 2.0);
    // The middle channel rises from 0 to 1 through even sectors and falls back through odd ones,
    // so neighbouring sectors join without a jump.
    double f = 1.0 - std::fabs(x - 1.0);
    int sector = (int)(hue / 60.0);
    switch (sector) {
        case 0: r = 1; g = f; break;
        case 1: r = f; g = 1; break;
        case 2: g = 1; b = f; break;
        case 3: g = f; b = 1; break;
        case 4: r = f; b = 1; break;
        default: r = 1; b = f; break;
    }
    static const double levels[5] = {255, 165, 127, 76, 38};
    // Digits 0 and 1 share the brightest level, 8 and 9 the darkest; the odd one of each pair is
    // moved halfway to white before it is dimmed.
    double v = levels[sub / 2];
    auto channel = [&](double c) {
        double full = c * 255.0;
        if (sub % 2 == 1) full = 255.0 - (255.0 - full) / 2.0;  // half saturated
        return (int)std::floor(full * v / 255.0);
    };
    return {channel(r), channel(g), channel(b)};
}

}  // namespace

OdUInt16 OdCmEntityColor::colorIndex() const {
    switch (m_method) {
        case kByLayer: return 256;
        case kByBlock: return 0;
        case kByACI: return m_index;
        case kForeground: return 7;
        case kByColor: return lookUpACI(red(), green(), blue());
        case kNone: return 257;
        default: return 256;
    }
}

void OdCmEntityColor::setColorIndex(OdUInt16 index) {
    if (index == 256) {
        m_method = kByLayer;
        m_index = 256;
    } else if (index == 0) {
        m_method = kByBlock;
        // Storing the same numbers that colorIndex reports keeps the index in step with the
        // method. Everything from 257 up becomes 257.
        m_index = 0;
    } else if (index >= 257) {
        m_method = kNone;
        m_index = 257;
    } else {
        m_method = kByACI;
        m_index = index;
    }
}

void OdCmEntityColor::setRGB(OdUInt8 r, OdUInt8 g, OdUInt8 b) {
    m_method = kByColor;
    // Red is in the high byte: 255,128,0 is stored as 0xFF8000.
    m_rgb = ((OdUInt32)r << 16) | ((OdUInt32)g << 8) | b;
}

OdUInt32 OdCmEntityColor::rgb() const {
    if (m_method == kByColor) return m_rgb;
    return lookUpRGB(colorIndex());
}

OdUInt32 OdCmEntityColor::lookUpRGB(OdUInt16 index) {
    Rgb c = indexColor(index);
    return ((OdUInt32)c.r << 16) | ((OdUInt32)c.g << 8) | (OdUInt32)c.b;
}

// Takes the least squared distance over 1 to 255; 0 is left out because it stands for ByBlock. The
// strict comparison lets the lowest index win a tie, so white gives 7 and not 255, and black gives
// 18 (38,0,0).
OdUInt16 OdCmEntityColor::lookUpACI(OdUInt8 r, OdUInt8 g, OdUInt8 b) {
    int best = 7;
    long bestD = -1;
    for (int i = 1; i <= 255; ++i) {
        Rgb c = indexColor(i);
        long d = (long)(c.r - r) * (c.r - r) + (long)(c.g - g) * (c.g - g) + (long)(c.b - b) * (c.b - b);
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return (OdUInt16)best;
}

OdString OdCmColor::colorNameForDisplay() const {
    if (isByLayer()) return OdString(L"BYLAYER");
    if (isByBlock()) return OdString(L"BYBLOCK");
    if (isByColor()) return OdString().format(L"%d,%d,%d", red(), green(), blue());
    return OdString().format(L"%d", colorIndex());
}
