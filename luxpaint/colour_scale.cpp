// The levels, colours and bands of a result drawing's scale.
#include "colour_scale.h"

#include <cmath>

namespace luxpaint {

namespace {

OdCmColor trueColour(int red, int green, int blue) {
    OdCmColor c;
    c.setRGB((OdUInt8)saturated(red), (OdUInt8)saturated(green), (OdUInt8)saturated(blue));
    return c;
}

}  // namespace

int saturated(int component) { return component < 0 ? 0 : component > 255 ? 255 : component; }

bool isGreyTone(const CString& toneName) { return toneName.CompareNoCase("黑白色系") == 0; }

void buildLevels(OdArray<double>& levels, double minimum, double maximum) {
    levels.clear();
    double step = std::fabs(maximum - minimum) * (1.0 / kScaleSize);
    for (int i = 0; i < kScaleSize; ++i) levels.push_back(minimum + i * step);
}

void buildColours(OdArray<OdCmColor>& colours, const KpStColor& tone) {
    colours.clear();
    int r = tone.red2, g = tone.green2, b = tone.blue2;
    colours.push_back(trueColour(r, g, b));
    if (isGreyTone(tone.name)) {
        for (int j = 2; j <= 98; ++j) {
            int step = (j % 2 == 1 || j == 52) ? 3 : 2;
            r += step;
            g += step;
            b += step;
            colours.push_back(trueColour(r, g, b));
        }
    } else {
        for (int k = 1; k <= 49; ++k) {
            if (tone.red2 != 0) r = tone.red2 + 5 * k;
            if (tone.green2 != 0) g = tone.green2 + 5 * k;
            if (tone.blue2 != 0) b = tone.blue2 + 5 * k;
            colours.push_back(trueColour(r, g, b));
        }
        for (int n = 245; n >= 10; n -= 5) {
            if (tone.red1 != 255) r = tone.red1 - n;
            if (tone.green1 != 255) g = tone.green1 - n;
            if (tone.blue1 != 255) b = tone.blue1 - n;
            colours.push_back(trueColour(r, g, b));
        }
    }
    colours.push_back(trueColour(tone.red1, tone.green1, tone.blue1));
}

int bandOf(const OdArray<double>& levels, double value) {
    for (unsigned i = 0; i < levels.size(); ++i)
        if (value < levels[i]) return (int)i;
    return -1;
}

}  // namespace luxpaint
