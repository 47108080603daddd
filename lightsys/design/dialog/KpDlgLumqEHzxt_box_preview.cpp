// The box preview's picture in frame 1027 of the design dialog: the
// incoming line with the two box components, the bus, and a line per
// circuit with its three components, as rows right of a vertical bus when
// the style draws horizontally and as columns under a horizontal bus
// otherwise. Each component is its block of the component library,
// stretched to its share of the line; a block that cannot be drawn is a
// straight piece of line instead.
#include "KpDlgLumqEHzxt.h"

#include "GeExtents3d.h"
#include "GeMatrix3d.h"
#include "GePlane.h"
#include "KpBlock.h"
#include "KpView.h"
#include "lightsys/common/LsModuleGlobals.h"

namespace {

// Where the pen goes along the line being drawn: to the right when the
// style draws horizontally, down the frame otherwise.
struct PreviewPen {
    CDC* dc;
    CPoint at;
    bool across;

    CPoint ahead(int length) const { return across ? CPoint(at.x + length, at.y) : CPoint(at.x, at.y + length); }

    void lead(int length) {
        dc->MoveTo(at);
        at = ahead(length);
        dc->LineTo(at);
    }

    // The block fills length pixels from the pen: its width in the
    // drawing becomes that length, the drawing's upward y the screen's
    // downward y, or, drawn down the frame, its width runs downwards.
    void component(OdDbObjectId block, int length) {
        bool drawn = false;
        OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
        if (!block.isNull() && KpBlock::getBlockExtents(extents, block) == eOk &&
            extents.maxPoint().x > extents.minPoint().x) {
            const double scale = length / (extents.maxPoint().x - extents.minPoint().x);
            const OdGePlane mirror(OdGePoint3d::kOrigin, across ? OdGeVector3d(0, 1, 0) : OdGeVector3d(1, -1, 0));
            const OdGeMatrix3d placed = OdGeMatrix3d::translation(OdGeVector3d(at.x, at.y, 0)) *
                                        OdGeMatrix3d::scaling(scale) * OdGeMatrix3d::mirroring(mirror);
            drawn = KpView::DisplayBlockByDC(dc, block, placed, 0) == eOk;
        }
        if (!drawn) {
            dc->MoveTo(at);
            dc->LineTo(ahead(length));
        }
        at = ahead(length);
    }
};

OdDbObjectId blockOf(OdDbDatabase* library, const CString& name) {
    OdDbObjectId id;
    if (library && KpBlock::GetBlockId(id, library, name) != eOk) id = OdDbObjectId();
    return id;
}

}  // namespace

void KpDlgLumqEHzxt::DrawPreviewIncoming(CDC* pDC) {
    const LsDistBox& box = lightsysGlobals.designBox;
    const int L = m_rcPreviewArea[0], R = m_rcPreviewArea[1], T = m_rcPreviewArea[2], B = m_rcPreviewArea[3];
    const int W = R - L, Hh = B - T;
    OdDbObjectId blocks[2];
    if (box.mainCircuit.components.GetSize() == 2)
        for (int k = 0; k < 2; ++k) blocks[k] = blockOf(m_pComponentLibDb.get(), box.mainCircuit.components[k].blockName);
    const bool across = box.style.drawDirection != 0;
    const int a = across ? W / 3 : Hh / 3, b = a / 3, c = a / 6;
    PreviewPen pen{pDC, across ? CPoint(L, (int)(0.5 * Hh + 4)) : CPoint((int)(0.5 * W + 4), T), across};
    pen.lead(c);
    pen.component(blocks[0], b);
    pen.lead(c);
    pen.component(blocks[1], b);
    pen.lead(c);
}

void KpDlgLumqEHzxt::DrawPreviewCircuitRows(CDC* pDC) {
    const LsDistBox& box = lightsysGlobals.designBox;
    const int L = m_rcPreviewArea[0], R = m_rcPreviewArea[1], T = m_rcPreviewArea[2], B = m_rcPreviewArea[3];
    const int W = R - L, Hh = B - T;
    pDC->MoveTo(L + W / 3 + 5, T);
    pDC->LineTo(L + W / 3 + 5, B);
    const int n = (int)box.circuits.GetSize();
    if (n < 1) return;
    const int h = Hh / n, w1 = 2 * W / 3, p = 2 * w1 / 9, q = w1 / 9;
    for (int i = 0; i < n; ++i) {
        const LsCircuit& circuit = box.circuits[i];
        if (circuit.components.GetSize() != 3) continue;
        PreviewPen pen{pDC, CPoint(W / 3 + 10, (int)(T + i * h + 0.5 * h)), true};
        for (int j = 0; j < 3; ++j) {
            pen.lead(q);
            pen.component(blockOf(m_pComponentLibDb.get(), circuit.components[j].blockName), p);
        }
    }
}

void KpDlgLumqEHzxt::DrawPreviewCircuitColumns(CDC* pDC) {
    const LsDistBox& box = lightsysGlobals.designBox;
    const int L = m_rcPreviewArea[0], R = m_rcPreviewArea[1], T = m_rcPreviewArea[2], B = m_rcPreviewArea[3];
    const int W = R - L, Hh = B - T;
    pDC->MoveTo(L, Hh / 3 + 15);
    pDC->LineTo(R, Hh / 3 + 15);
    const int n = (int)box.circuits.GetSize();
    if (n < 1) return;
    const int w = W / n, h1 = 2 * Hh / 3, p = 2 * h1 / 9, q = h1 / 9;
    for (int i = 0; i < n; ++i) {
        const LsCircuit& circuit = box.circuits[i];
        if (circuit.components.GetSize() != 3) continue;
        PreviewPen pen{pDC, CPoint((int)(L + i * w + 0.5 * w), Hh / 3 + 15), false};
        for (int j = 0; j < 3; ++j) {
            pen.lead(q);
            pen.component(blockOf(m_pComponentLibDb.get(), circuit.components[j].blockName), p);
        }
    }
}
