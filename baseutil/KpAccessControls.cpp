// KpAccess: the query forms that fill window controls - a report list
// control, a combo box and a list box. Each reads the rows through the
// string-table or the string-array form and hands them to the control
// through its messages, as a dialog's own code would.
#include <afxcmn.h>
#include <afxwin.h>

#include <algorithm>

#include "KpAccess.h"

int KpAccess::GetSelData(CListCtrl& list, CString sql) {
    list.DeleteAllItems();
    sql.Trim();
    if (sql.IsEmpty()) return -1;
    if (!OpenRememberedFile()) return -1;
    KpStTable table;
    const int rows = GetSelData(table, sql);
    if (rows == -1) return -1;
    // The columns the caller laid out decide how much of a row is shown;
    // a list without columns cannot show a row at all.
    CHeaderCtrl* header = list.GetHeaderCtrl();
    const int columns = std::min(header ? header->GetItemCount() : 0, table.GetFieldCount());
    if (columns <= 0) return -1;
    for (int r = 0; r < table.GetTableLogicSize(); ++r) {
        CStringArray values;
        table.GetValueRecord(values, r);
        const CString first = values.GetSize() > 0 ? values[0] : CString();
        list.InsertItem(LVIF_TEXT, r, first, 0, 0, 0, 0);
        for (int j = 1; j < columns && j < (int)values.GetSize(); ++j) list.SetItemText(r, j, values[j]);
    }
    // One redraw for the whole result rather than one per row.
    list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return rows;
}

int KpAccess::GetSelData(CComboBox& combo, CString sql) {
    combo.ResetContent();
    sql.Trim();
    if (sql.IsEmpty()) return -1;
    if (!OpenRememberedFile()) return -1;
    CStringArray values;
    const int rows = GetSelData(values, sql);
    if (rows == -1) return -1;
    for (int i = 0; i < (int)values.GetSize(); ++i)
        if (combo.FindStringExact(0, values[i]) == CB_ERR) combo.AddString(values[i]);
    return rows;
}

int KpAccess::GetSelData(CListBox& list, CString sql) {
    list.ResetContent();
    sql.Trim();
    if (sql.IsEmpty()) return -1;
    if (!OpenRememberedFile()) return -1;
    CStringArray values;
    const int rows = GetSelData(values, sql);
    if (rows == -1) return -1;
    for (int i = 0; i < (int)values.GetSize(); ++i)
        if (list.FindStringExact(0, values[i]) == LB_ERR) list.AddString(values[i]);
    return rows;
}
