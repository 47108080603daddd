// TableStyleDlg: the table-style dialog (161, "表格样式设定—Vaelmor软件")
// that the drawing-style dialog opens from its 编辑 button. It edits the
// styles of "lumqtable.syl": the rows of the table that a diagram drawn in
// the list form carries, each with its height and its content, a label
// format built from the circuit values of "styledesk.ini". The rows are a
// grid made in the frame 1193; the heights are typed into the grid. Enter
// and Esc do nothing; the close box asks about unsaved changes and ends
// the dialog as Cancel, so the caller takes no name back (it reads the
// table styles again when its list drops down).
#pragma once

#include <afxcmn.h>
#include <afxtempl.h>
#include <afxwin.h>

#include "GridCtrl.h"
#include "StyleDeskDialog.h"
#include "styledesk/records/LsTableStyle.h"
#include "styledesk_resource.h"

class TableStyleDlg : public StyleDeskDialog {
public:
    enum { IDD = IDD_TABLE_STYLE };

    // The columns of the row grid.
    enum { kNumberColumn = 0, kHeightColumn = 1, kContentColumn = 2 };
    // The height of a new row.
    static constexpr double kNewRowHeight = 10.0;

    explicit TableStyleDlg(const CString& rootFolder, CWnd* parent = nullptr);
    ~TableStyleDlg() override;

    // Runs the dialog on the table style of that name (none: the first).
    INT_PTR Run(const CString& tableStyleName);

    CString m_strCallerName;              // the name the caller gave
    CStringArray m_rowContents;           // the label format of each row; entry r - 1 is grid row r
    CArray<double, double> m_rowHeights;  // the height of each row
    CStringArray m_names;                 // the styles of the file, and names saved meanwhile

    CComboBox m_cmbStyleName;
    CListCtrl m_lstItems;
    CGridCtrl m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSelchangeStyleName();
    afx_msg void OnSave();
    afx_msg void OnDelete();
    afx_msg void OnAppendRows();
    afx_msg void OnInsertRows();
    afx_msg void OnDeleteRows();
    afx_msg void OnChangeRow();
    afx_msg void OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString StyleFile() const { return TextFolder() + "lumqtable.syl"; }
    void CreateGrid();
    // Shows the style of that name (none: no rows).
    void ShowStyle(const CString& name);
    // The items selected in the item list, in list order; false after the
    // message when none is.
    bool TakeSelectedItems(CStringArray& items);
    // A new row at grid row `row` (1 for the first data row) with the item.
    void InsertRow(int row, const CString& item);
    // Focuses, selects and shows one data row.
    void FocusRow(int row);
    // The focused row when it is a data row, else -1.
    int FocusedDataRow() const;
    void NumberRows();
    // The combo's text trimmed; when no entry equals it, an empty text is
    // refused (false after the message) and a new name is listed; when an
    // entry equals it, the combo shows the trimmed name.
    bool TakeStyleName(CString& name);
    LsTableStyle StyleFromDialog(const CString& name) const;
};
