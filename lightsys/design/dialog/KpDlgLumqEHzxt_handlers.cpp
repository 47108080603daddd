// The design dialog's small routines and handlers: the wire-size filter
// over the sizes offered, the box and phase loads, the numbers of pasted
// circuits, showing and hiding the scheme gallery, the message filter, the
// grid's pick notification, the component picker's opening and closing,
// the clicks of the block buttons, the guide lines of an empty preview.
#include "KpDlgLumqEHzxt.h"

#include <htmlhelp.h>

#include "GridCtrl.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/electrical_calc.h"
#include "wire_size_limits.h"

void KpDlgLumqEHzxt::UpdateBoxLoads() {
    LsDistBox& box = lightsysGlobals.designBox;
    double total = 0, phase[3] = {0, 0, 0};
    CalcBoxLoad(total, phase[0], phase[1], phase[2], box);
    m_strBoxLoad = KilowattText(total);
    for (int k = 0; k < 3; ++k) m_strPhaseLoad[k].Format("%.f", phase[k]);
    // The main circuit carries the box load as every circuit carries its
    // own: in watts, which the setting current of the box is worked out from.
    box.mainCircuit.load = box.load;
}

void KpDlgLumqEHzxt::FilterWireSizes(CStringArray& out, CString wireType) {
    ::FilterWireSizes(out, wireType, m_lists[1]);
}

void KpDlgLumqEHzxt::MakeNumberList(CStringArray& out, int count, int start) {
    if (m_bPasteOverwrite == 1) --start;
    for (int i = 0; i < count; ++i, ++start) {
        CString number;
        number.Format("%d", start);
        out.Add(number);
    }
}

void KpDlgLumqEHzxt::OnShowSchemes() {
    UpdateData(TRUE);
    CRect group;
    m_grpPreview.GetWindowRect(&group);
    GetWindowRect(&m_rcWindow);
    m_btnShowSchemes.SetCheck(m_bShowSchemes);
    CWnd* parts[] = {&m_grpPreview, &m_gallery[1], &m_btnPageUp, &m_btnPageDown};
    if (m_bShowSchemes == 1) {
        for (CWnd* w : parts) w->ShowWindow(SW_SHOW);
        m_rcWindow.bottom = group.bottom + 5;
    } else {
        for (CWnd* w : parts) w->ShowWindow(SW_HIDE);
        CRect draw;
        GetDlgItem(IDC_DRAW)->GetWindowRect(&draw);
        m_rcWindow.bottom = draw.bottom + 5;
    }
    MoveWindow(&m_rcWindow, TRUE);
    UpdateData(FALSE);
}

BOOL KpDlgLumqEHzxt::PreTranslateMessage(MSG* pMsg) {
    // A new press of a key or a button is a new click: the click
    // notification a block button may send for it is its own.
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_KEYDOWN) m_nBlockClickByMessage = 0;

    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) {
        // The dialog never closes on these keys. In the circuit grid they
        // end or cancel the edit of a cell, as they do in any grid.
        HWND grid = m_pGrid ? m_pGrid->GetSafeHwnd() : nullptr;
        if (!grid || (pMsg->hwnd != grid && !::IsChild(grid, pMsg->hwnd))) return TRUE;
    }
    if ((pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN) && m_pPicker) {
        ClosePicker();
        if (m_pGrid) {
            m_pGrid->SetFocusCell(m_nEditRow, m_nEditCol);
            m_pGrid->Invalidate();
        }
        return TRUE;
    }
    if (!GetSafeHwnd()) return FALSE;
    m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT KpDlgLumqEHzxt::OnGridCellNotify(WPARAM, LPARAM lParam) {
    int row = (short)LOWORD(lParam), column = (short)HIWORD(lParam);
    if (row < 1 || column < 0) return 0;
    m_nEditRow = row;
    m_nEditCol = column;
    return 1;
}

void KpDlgLumqEHzxt::OpenComponentPicker(int left, int top, int right, int bottom, CString blockName, int slot) {
    if (lightsysGlobals.designBox.circuits.IsEmpty()) return;
    // A second click on a slot closes the picker it opened.
    if (m_pPicker) {
        ClosePicker();
        return;
    }
    LsResourceOverride resources;
    m_pPicker = CreateComponentPicker(CRect(left, top, right, bottom), blockName, slot);
}

void KpDlgLumqEHzxt::OnComponentButton(int slot) {
    static const UINT buttons[6] = {0, IDC_BLOCK_BOX1, IDC_BLOCK_BOX2, IDC_BLOCK_CIRCUIT1, IDC_BLOCK_CIRCUIT2,
                                    IDC_BLOCK_CIRCUIT3};
    if (slot < 1 || slot > 5) return;
    CWnd* button = GetDlgItem(buttons[slot]);
    if (!button) return;
    CRect rect;
    button->GetWindowRect(&rect);
    static const int views[6] = {0, 5, 6, 4, 3, 2};
    OpenComponentPicker(rect.left, rect.top, rect.right, rect.bottom, m_gallery[views[slot]].getCurSelBlockName(),
                        slot);
}

LRESULT KpDlgLumqEHzxt::OnBlockButtonMessage(WPARAM, LPARAM) {
    struct Button {
        UINT id;
        int slot;  // 0 for the scheme gallery
    };
    static const Button order[] = {{IDC_BLOCK_CIRCUIT1, 3}, {IDC_BLOCK_CIRCUIT2, 4}, {IDC_BLOCK_CIRCUIT3, 5},
                                   {IDC_BLOCK_BOX1, 1},     {IDC_BLOCK_BOX2, 2},     {IDC_SCHEME_GALLERY, 0}};
    for (const Button& b : order) {
        CWnd* button = GetDlgItem(b.id);
        if (!button || button->SendMessage(BM_GETSTATE) != BST_FOCUS) continue;
        // The same click may still bring the button's click notification:
        // it is this click, and is not acted on twice.
        m_nBlockClickByMessage = b.id;
        if (b.slot) OnComponentButton(b.slot);
        else OnSchemeGalleryClick();
        break;
    }
    return 1;
}

void KpDlgLumqEHzxt::OnBlockButtonClicked(UINT nID) {
    if (m_nBlockClickByMessage == nID) {
        m_nBlockClickByMessage = 0;
        return;
    }
    OnComponentButton(SlotOfControl(nID));
}

void KpDlgLumqEHzxt::DrawPreviewGuides(CDC* pDC) {
    const int x0 = m_rcPreviewArea[0], x1 = m_rcPreviewArea[1], y0 = m_rcPreviewArea[2], y1 = m_rcPreviewArea[3];
    if (lightsysGlobals.designBox.style.drawDirection != 0) {
        pDC->MoveTo(x0, (int)(y0 + (y1 - y0) * 0.5));
        pDC->LineTo(x1, (int)(y0 + (y1 - y0) * 0.5));
        pDC->MoveTo(x0 + (x1 - x0) / 3, y0);
        pDC->LineTo(x0 + (x1 - x0) / 3, y1);
    } else {
        pDC->MoveTo((int)(x0 + (x1 - x0) * 0.5), y0);
        pDC->LineTo((int)(x0 + (x1 - x0) * 0.5), y1);
        pDC->MoveTo(x0, y0 + (y1 - y0) / 3);
        pDC->LineTo(x1, y0 + (y1 - y0) / 3);
    }
}

void KpDlgLumqEHzxt::OnKillfocusBoxNumber() {
    UpdateData(TRUE);
    lightsysGlobals.designBox.boxNumber = m_strBoxNumber;
    UpdateData(FALSE);
}

void KpDlgLumqEHzxt::OnBoxComponentModelChange(int component) {
    UpdateData(TRUE);
    LsCircuit& main = lightsysGlobals.designBox.mainCircuit;
    main.components.SetSize(2, 1);
    CComboBox& combo = m_cmbModel[5 - component];
    int at = combo.GetCurSel();
    CString model;
    if (at != CB_ERR) combo.GetLBText(at, model);
    main.components[component - 1].model = model;
    UpdateBoxSettingCurrent(1);
    UpdateData(FALSE);
}

void KpDlgLumqEHzxt::OnPasteOverwrite() {
    UpdateData(TRUE);
    m_btnPasteOverwrite.SetCheck(m_bPasteOverwrite);
    UpdateData(FALSE);
}

void KpDlgLumqEHzxt::OnModelDropDown(UINT nID) {
    int slot = SlotOfControl(nID);
    if (slot) FitComboDropWidth(m_cmbModel[5 - slot]);
}

BOOL KpDlgLumqEHzxt::OnHelpInfo(HELPINFO*) {
    CString topic = lightsysGlobals.rootPath + "RE.VEV::/照明横画/照明系统横画.html";
    HtmlHelpA(m_hWnd, topic, HH_DISPLAY_TOPIC, 0);
    return TRUE;
}

HCURSOR KpDlgLumqEHzxt::OnQueryDragIcon() { return (HCURSOR)m_hIcon; }

void KpDlgLumqEHzxt::OnSysCommand(UINT nID, LPARAM lParam) { CDialog::OnSysCommand(nID, lParam); }

int KpDlgLumqEHzxt::SlotOfControl(UINT nID) {
    switch (nID) {
    case IDC_MODEL_BOX1: case IDC_CURRENT_BOX1: case IDC_BLOCK_BOX1: return 1;
    case IDC_MODEL_BOX2: case IDC_CURRENT_BOX2: case IDC_BLOCK_BOX2: return 2;
    case IDC_MODEL_CIRCUIT1: case IDC_CURRENT_CIRCUIT1: case IDC_BLOCK_CIRCUIT1: return 3;
    case IDC_MODEL_CIRCUIT2: case IDC_CURRENT_CIRCUIT2: case IDC_BLOCK_CIRCUIT2: return 4;
    case IDC_MODEL_CIRCUIT3: case IDC_CURRENT_CIRCUIT3: case IDC_BLOCK_CIRCUIT3: return 5;
    default: return 0;
    }
}
