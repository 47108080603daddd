// The box preview in frame 1027 of the design dialog: a black field with a
// white border, the drawing area 5 pixels inside it, the style read again
// for each picture, the red marker of the selected circuit, then the box
// (KpDlgLumqEHzxt_box_preview.cpp) or, with nothing to draw, the guide
// lines of the style's drawing direction.
#include "KpDlgLumqEHzxt.h"

#include "lightsys/common/LsModuleGlobals.h"
#include "suite_caption.h"

void KpDlgLumqEHzxt::DrawSchemePreview() {
    UpdateData(TRUE);
    CWnd* frame = GetDlgItem(IDC_PREVIEW);
    if (!frame) return;
    CClientDC dc(frame);
    CRect client;
    frame->GetClientRect(&client);
    CPen white(PS_SOLID, 1, RGB(255, 255, 255)), red(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush* oldBrush = (CBrush*)dc.SelectStockObject(BLACK_BRUSH);
    CPen* oldPen = dc.SelectObject(&white);
    dc.Rectangle(&client);
    m_rcPreviewArea[0] = client.left + 5;
    m_rcPreviewArea[1] = client.right - 5;
    m_rcPreviewArea[2] = client.top + 5;
    m_rcPreviewArea[3] = client.bottom - 5;

    CString styleName;
    m_cmbStyle.GetWindowText(styleName);
    styleName.Trim();
    LsDistBox& box = lightsysGlobals.designBox;
    if (!styleName.IsEmpty()) {
        box.styleName = styleName;
        box.style.styleFile = lightsysGlobals.styleFile;
        if (!box.style.ReadFromFile(styleName)) {
            MessageBox("读取照明系统数据失败!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        } else {
            if (m_previewPoints.GetSize() == 2 && box.circuits.GetSize() >= 2) {
                const CPoint p0 = m_previewPoints[0], p1 = m_previewPoints[1];
                dc.SelectObject(&red);
                dc.Rectangle(p0.x, p1.y, p1.x, p0.y);
                dc.SelectObject(&white);
            }
            if (box.mainCircuit.components.GetSize() > 0 && CircuitRowCount() >= 1) {
                DrawPreviewIncoming(&dc);
                if (box.style.drawDirection != 0) DrawPreviewCircuitRows(&dc);
                else DrawPreviewCircuitColumns(&dc);
            } else {
                DrawPreviewGuides(&dc);
            }
        }
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}
