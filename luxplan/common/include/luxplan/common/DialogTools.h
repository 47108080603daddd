// What luxplan's database dialogs do alike with their combo boxes, lists
// and queries: the text of a combo's selected entry, choosing the entry
// equal to a text, selecting one row of a single-selection list, the
// first value a query gives, the tips on a dialog's controls, and the
// help page that the lumen method's dialogs and the luminaire databases
// of both methods open on F1.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <span>

class KpAccess;

// The selected entry's text; empty when nothing is selected.
CString SelectedText(const CComboBox& combo);
// Selects the entry equal to the text, or none when there is no such
// entry; the index selected, or CB_ERR.
int SelectExactly(CComboBox& combo, const CString& text);
// Selects and focuses one row (and no other) and, when asked, scrolls it
// into view.
void SelectRow(CListCtrl& list, int row, bool scrollIntoView = false);
// The row selected first, or -1.
int SelectedRow(const CListCtrl& list);
// The first value of the query's first row; empty when there is none.
CString FirstValue(KpAccess& db, const CString& sql);

struct ControlTip {
    int id;            // the control's id in the dialog
    const char* text;  // its tip
};
// The tooltip control made for the dialog and switched on, with its tip on
// each of the controls that the dialog has.
void CreateControlTips(CToolTipCtrl& tooltip, CWnd& dialog, std::span<const ControlTip> tips);

// The help of the lumen method, "利用系数法照度计算" in the root's RE.VEV.
void ShowLumenMethodHelp();
