// Painting the tone preview.
#include "CToneButton.h"

#include <cmath>

#include "colour_scale.h"

void CToneButton::RingColours(const KpStColor& tone, COLORREF rings[99]) {
    int r = tone.red1, g = tone.green1, b = tone.blue1;
    bool grey = luxpaint::isGreyTone(tone.name);
    // From the middle out: the first colour gives way ring by ring.
    for (int k = 98, d = 5, n = 245; k >= 0; --k, d += 5, n -= 5) {
        if (grey) {
            if (k % 2 == 0 && k != 48) {
                r -= 2;
                g -= 2;
                b -= 2;
            } else {
                r = g = b = b - 3;
            }
        } else {
            int* components[3] = {&r, &g, &b};
            const int stored[3] = {tone.red1, tone.green1, tone.blue1};
            for (int c = 0; c < 3; ++c) {
                if (stored[c] < 255) {
                    if (n >= 0) *components[c] = stored[c] - d;
                } else if (n < 0) {
                    *components[c] = stored[c] + n;
                }
            }
        }
        rings[k] = RGB(luxpaint::saturated(r), luxpaint::saturated(g), luxpaint::saturated(b));
    }
}

void CToneButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect area(lpDrawItemStruct->rcItem);
    dc->FillSolidRect(&area, RGB(0, 0, 0));
    COLORREF rings[99];
    RingColours(m_tone, rings);
    // A ring's inset is a share of the height: the 99 rings fill the button
    // whatever its size in pixels.
    double unit = (area.bottom - area.top) / 198.0;
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    for (int k = 98; k >= 0; --k) {
        CPen pen(PS_SOLID, 1, rings[k]);
        CPen* oldPen = dc->SelectObject(&pen);
        int inset = (int)std::lround(k * unit);
        dc->Ellipse(area.left + inset, area.top + inset, area.right - inset, area.bottom - inset);
        dc->SelectObject(oldPen);
    }
    dc->SelectObject(oldBrush);
}
