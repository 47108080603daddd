// The utilisation-factor table editor "编辑利用系数": one CU table of
// "KpData.mdb" as a grid of 10 x 10 values under its ceiling and wall
// classes and its room cavity ratios (CuTableGrid.h), and "<<"/">>" to show
// the same values under the classes of the other series. Saving checks
// every cell (a number from 0 to 1, an empty cell counting 0), then writes
// the 100 rows under the classes shown, in one transaction: a statement
// that fails leaves the table as it was. A table that does not exist yet
// is created, when its name can be stored.
#pragma once

#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"

class CGridCtrl;
class KpAccess;

class CAddCoDlg : public CDialog {
    DECLARE_DYNAMIC(CAddCoDlg)

public:
    enum { IDD = IDD_ADD_CU };

    explicit CAddCoDlg(CWnd* parent = nullptr);
    ~CAddCoDlg() override;

    BOOL DestroyWindow() override;

    // The table's 100 values into the grid; see cutable::LoadValues.
    int LoadTable(CString table);

    CString m_sTableName;                       // the CU table shown; set by the caller before the run
    int m_nDataColumns = 10;                    // pairs of ceiling and wall class
    int m_nDataRows = 10;                       // room cavity ratios
    int m_nFirstDataRow = 3;                    // grid row of ratio 1
    int m_nFirstDataColumn = 1;                 // grid column of the first pair
    CGridCtrl* m_pGrid = nullptr;               // from OnInitDialog to DestroyWindow
    BOOL m_bEightySeries = FALSE;               // row 0 shows the 80 series' ceiling classes

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSwitchSeries();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg LRESULT OnModuleQuery(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The first data cell, column by column, that is not a number from 0
    // to 1 (an empty cell is 0): its message, or "" when all are good.
    CString FindInvalidCell() const;
    // Writes the 100 rows, creating the table first when it is missing, in
    // one transaction; the message of what failed, or "" when saved.
    CString WriteRows(KpAccess& db, bool create);
};
