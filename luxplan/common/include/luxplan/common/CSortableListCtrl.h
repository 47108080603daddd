// A report list whose columns are declared by one text ("光源名称,60;
// 灯具型号,190;生产厂家,150") and which sorts its rows when a column
// title is clicked: ascending first, descending on the second click of the
// same column, with an arrow in the sorted column's title.
//
// Sorting reads the row's kept texts, never the cells shown: a copy of each
// column's text that SetItemText keeps with the row (as its item data, a
// record the control owns). Rows filled by other means, a database query
// straight into the list for instance, have none and keep their order.
// A column whose first text is empty or all digits compares as whole
// numbers, one of dd/mm/yyyy as dates, anything else by the locale's
// comparison of texts.
#pragma once

#include <afxcmn.h>

#include <memory>
#include <set>
#include <vector>

#include "luxplan/common/CSortHeaderCtrl.h"

class CSortableListCtrl : public CListCtrl {
public:
    CSortableListCtrl() = default;
    ~CSortableListCtrl() override;

    // Entries "title,width" separated by ";", each the next column, left
    // aligned. FALSE as soon as the list refuses a column (those before
    // stay); a text without a comma adds nothing and gives TRUE.
    BOOL SetColumns(const CString& columns);
    // Sets the cell and keeps a copy of its text with the row. A row
    // without kept texts gets a copy of every column's cell as it stands.
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    // Free the rows' kept texts, then delete.
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    // The column widths saved in the application's profile, section
    // "ListCtrls", under the list's control id; ignored when missing,
    // empty or written for another number of columns.
    void LoadColumnState();

    int GetSortColumn() const { return m_nSortColumn; }
    BOOL IsAscending() const { return m_bAscending; }
    CSortHeaderCtrl& SortHeader() { return m_header; }

    // How two kept texts of the sort column compare, decided by the first:
    // as integers, as dd/mm/yyyy dates, or by lstrcmp.
    static int CompareTexts(const char* a, const char* b);

protected:
    void PreSubclassWindow() override;
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // One row's copies of its texts, one per column.
    struct KeptTexts {
        std::vector<CString> texts;
    };
    bool SubclassHeader();
    KeptTexts* KeptTextsOf(int nItem) const;
    void FreeKeptTexts(int nItem);
    void FreeAllKeptTexts();
    static int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM self);

    CSortHeaderCtrl m_header;       // the list's header, subclassed
    int m_nColumns = 0;             // columns added through SetColumns
    int m_nSortColumn = -1;         // the column sorted last, -1 before any click
    BOOL m_bAscending = TRUE;       // its direction
    std::set<KeptTexts*> m_kept;    // every record of kept texts the rows carry, owned here
};
