// The database dialogs' shared tools; see DialogTools.h.
#include "luxplan/common/DialogTools.h"

#include <htmlhelp.h>

#include "KpAccess.h"
#include "luxplan/common/LuxModuleGlobals.h"

// Small helpers for the dialogs' combo boxes, lists, tooltips and help, with "nothing found"
// reported as an empty text or -1.
CString SelectedText(const CComboBox& combo) {
    CString text;
    const int at = combo.GetCurSel();
    if (at != CB_ERR) combo.GetLBText(at, text);
    return text;
}

int SelectExactly(CComboBox& combo, const CString& text) {
    const int at = combo.FindStringExact(-1, text);
    // CB_ERR is -1, and SetCurSel(-1) clears the selection, so an unknown text leaves nothing
    // selected.
    combo.SetCurSel(at);
    return at;
}

void SelectRow(CListCtrl& list, int row, bool scrollIntoView) {
    // Index -1 addresses all rows. The old selection is cleared before the range check, so a row
    // outside the list leaves none selected.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0 || row >= list.GetItemCount()) return;
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // The mark is the anchor from which a Shift click extends the selection.
    list.SetSelectionMark(row);
    if (scrollIntoView) list.EnsureVisible(row, FALSE);
}

int SelectedRow(const CListCtrl& list) {
    POSITION pos = list.GetFirstSelectedItemPosition();
    return pos ? list.GetNextSelectedItem(pos) : -1;
}

CString FirstValue(KpAccess& db, const CString& sql) {
    CStringArray values;
    if (db.GetSelData(values, sql) < 1 || values.GetSize() < 1) return CString();
    return values[0];
}

void CreateControlTips(CToolTipCtrl& tooltip, CWnd& dialog, std::span<const ControlTip> tips) {
    tooltip.Create(&dialog);
    tooltip.Activate(TRUE);
    // An ID without a control in this dialog is skipped.
    for (const ControlTip& tip : tips)
        if (CWnd* control = dialog.GetDlgItem(tip.id)) tooltip.AddTool(control, tip.text);
}

void ShowLumenMethodHelp() {
    ::HtmlHelpA(nullptr, LuxGlobals().rootPath + "RE.VEV", HH_DISPLAY_TOPIC,
                (DWORD_PTR) "::/ME/利用系数法照度计算/利用系数法照度计算.html");
}
