// CToneButton: the owner-drawn preview of the effect dialog. It holds one
// colour tone and paints it as 99 rings on black, the first colour in the
// middle running out towards the edge; its mouse buttons do only what a
// plain button does.
#pragma once

#include <afxwin.h>

#include "luxpaint/KpStColor.h"

class CToneButton : public CButton {
public:
    void SetTone(const KpStColor& tone) { m_tone = tone; }
    const KpStColor& GetTone() const { return m_tone; }

    // The colour of ring k (98 innermost, 0 outermost), as the rings are
    // painted from the middle out.
    static void RingColours(const KpStColor& tone, COLORREF rings[99]);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

private:
    KpStColor m_tone;   // the tone shown
};
