// CDlgEditTable: the table edit dialog (template 2001, modeless on the
// host's main window). A grid shows the column titles of a table style and
// one line per data row; the user inserts, deletes and moves rows and
// columns, renumbers the number column, undoes the last three deletions,
// keeps the table as a template (".tpl") and reads one back, draws the
// table into the drawing and writes it to a workbook. The object frees
// itself when its window goes.
//
// The held style follows every column operation (titles, widths and
// on-screen widths stay one per grid column, in grid order); drawing, the
// export and a template take the grid's cells as they stand. A template is
// the style's section of a style file with the section "文件内容" (the
// row count "文本数目" and the rows "文本0" ...), the widths in drawing units
// under "宽度", the grid's column widths in pixels under "显示宽度"; it is
// written whole or not at all, and a row or value longer than the 254
// characters a read gives back is refused.
//
// CDlgInputData (template 2002) asks for the title and width of a new
// column.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <deque>
#include <memory>

#include "GridCtrl.h"
#include "KpStTableSyl.h"
#include "acadutil_export.h"
#include "acadutil_resource.h"

class ACADUTIL_API CDlgInputData : public CDialog {
public:
    enum { IDD = IDD_INPUT_DATA };

    explicit CDlgInputData(CWnd* pParent = nullptr);
    ~CDlgInputData() override;

    CString m_strTitle;   // 2018
    int m_nWidth = 80;    // 2019, 1 to 1000

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnOkButton();
    afx_msg void OnCancelButton();
    DECLARE_MESSAGE_MAP()
};

class ACADUTIL_API CDlgEditTable : public CDialog {
public:
    enum { IDD = IDD_EDIT_TABLE };

    // One deletion that can be undone.
    struct UndoEntry {
        int kind = 0;          // 0 a row, 1 a column
        int index = 0;         // of the row or column deleted
        double width = 0.0;    // a column's width in drawing units
        int shownWidth = 40;   // a column's width in pixels
        CString cells;         // each cell followed by "$"; a column's header first
    };

    explicit CDlgEditTable(CWnd* pParent = nullptr);
    ~CDlgEditTable() override;

    void SetTableData(const KpStTableSyl& style, const CStringArray& rows, double scale);

    // The grid's data rows, cells joined by "$".
    void RowsFromGrid(CStringArray& rows) const;
    // Writes the table as a template; 1, or 0 with a box saying why.
    int SaveTemplate(const CString& file);
    // A template file as the dialog keeps it: the style's section (named
    // by the style) and the rows' section "文件内容". Writing refuses a row
    // longer than 254 characters before anything is written (-1; 0 when
    // the file cannot be written); reading gives 1, 0 for a file whose
    // first line names no section, -1 for one that cannot be opened.
    static int WriteTemplateFile(const CString& file, const KpStTableSyl& style, const CStringArray& rows);
    static int ReadTemplateFile(const CString& file, KpStTableSyl& style, CStringArray& rows);
    // Reads a template into the held style, rows and grid; 1, or 0 with a
    // box saying why.
    int ReadTemplate(const CString& file);
    // Writes the table to a workbook (KPExcel::OutputExcelFiles).
    void ExportWorkbook(const CString& file);

    CToolTipCtrl m_tooltip;
    KpStTableSyl m_style;
    CStringArray m_arrRows;
    double m_dScale = 1.0;
    std::unique_ptr<CGridCtrl> m_pGrid;
    std::deque<UndoEntry> m_undo;   // newest last, 3 at most

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnUndo();
    afx_msg void OnSave();
    afx_msg void OnRead();
    afx_msg void OnDeleteRow();
    afx_msg void OnDeleteColumn();
    afx_msg void OnInsertRow();
    afx_msg void OnInsertColumn();
    afx_msg void OnColumnLeft();
    afx_msg void OnColumnRight();
    afx_msg void OnRowUp();
    afx_msg void OnRowDown();
    afx_msg void OnRenumber();
    afx_msg void OnDraw();
    afx_msg void OnExcel();
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnAsked(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void Rebuild();
    void FillRow(int gridRow, const CString& row);
    void Push(const UndoEntry& entry);
    // The column moved one place to the left, with its cells, width and
    // style entries; the focus goes with it.
    void MoveColumnLeft(int column);
    void MoveRowUp(int row);
    int Message(const char* text, UINT type = MB_OK | MB_ICONSTOP);
};
