// The curve-table editor "编辑配光曲线": one intensity curve of
// "OrlumDot.mdb" as a grid of 19 rows (angles 0 to 90 degrees in steps of
// 5, the fixed column; the intensities of planes A-A and B-B in cd per
// 1000 lm). Saving checks every intensity cell, then writes the 19 rows,
// creating the table when it does not exist yet, all in one transaction:
// a statement that fails leaves the table as it was.
#pragma once

#include <afxwin.h>

#include "pointcalc_resource.h"

class CGridCtrl;
class KpAccess;

class AddLightCurveDlg : public CDialog {
public:
    enum { IDD = IDD_EDIT_LIGHTCURVE };

    explicit AddLightCurveDlg(CWnd* parent = nullptr);
    ~AddLightCurveDlg() override;

    // Fills the grid from the table: 1, or 0 without a connection, without
    // the table, or when the table has not exactly 19 rows (which is said).
    int LoadCurveGrid(CString table);

    CString m_tableName;            // the curve table edited; set by the caller before the run
    CGridCtrl* m_pGrid = nullptr;   // the editing grid, from the dialog's start to its end

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDestroy();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The first intensity cell, column by column, that is neither empty
    // nor a number, or below 0: its message, or "" when all are good.
    CString FindInvalidCell() const;
    // Writes the grid's 19 rows in one transaction; the message of what
    // failed, or "" when the rows are saved.
    CString WriteRows(KpAccess& db);
};
