// The dialogs' list filling; see ListFill.h.
#include "ListFill.h"

#include <algorithm>

// Strings from an array become the entries of a list box or a combo box, in array order, and a
// null control is left alone. FillComboBox ends by calling FitComboDropWidth, which therefore
// measures the finished list. In the list box the order of the items matters: "AB" then "A" keeps
// only "AB", while "A" then "AB" keeps both.
void FillListBoxNoRepeat(CStringArray& items, CListBox* box, BOOL reset) {
    if (!box) return;
    if (reset) box->ResetContent();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i].IsEmpty()) continue;
        // The prefix search from the start, as the list box does it.
        if (box->FindString(-1, items[i]) != LB_ERR) continue;
        box->AddString(items[i]);
    }
}

void FillComboBox(const CStringArray& items, CComboBox* box, CString& text, BOOL selectFirst, BOOL clearFirst,
                  BOOL dropList) {
    if (!box) return;
    // Read before ResetContent, which would also clear the combo's text.
    box->GetWindowText(text);
    if (clearFirst) box->ResetContent();
    if (selectFirst) text.Empty();
    if (!dropList) box->SetWindowText(text);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const int at = box->AddString(items[i]);
        if (i != 0 || !selectFirst) continue;
        if (!dropList) {
            text = items[i];
            box->SetWindowText(text);
        } else {
            // A sorted combo may not put the first item at index 0, so the index AddString
            // returned is selected.
            box->SetCurSel(at);
            box->GetLBText(at, text);
        }
    }
    if (dropList && !selectFirst) {
        const int equal = box->FindStringExact(-1, text);
        if (equal != CB_ERR) box->SetCurSel(equal);
        else box->SetWindowText(text);
    }
    FitComboDropWidth(box);
}

void FitComboDropWidth(CComboBox* box) {
    if (!box) return;
    int widest = 0;
    if (CDC* dc = box->GetDC()) {
        for (int i = 0; i < box->GetCount(); ++i) {
            CString entry;
            box->GetLBText(i, entry);
            widest = std::max(widest, (int)dc->GetTextExtent(entry).cx);
        }
        box->ReleaseDC(dc);
    }
    box->SetDroppedWidth(widest);
}
