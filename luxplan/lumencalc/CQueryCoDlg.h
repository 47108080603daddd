// The utilisation-factor look-up "查利用系数": the known conditions of the
// room (room index, ceiling and wall reflectance, as texts the caller
// formats), a luminaire's whole CU table as a read-only grid whose rows are
// labelled by room index (5 / RCR), and an edit for the factor the engineer
// reads off it. OK takes a factor above 0 and below 1; Enter and Esc do
// not close it.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"

class CGridCtrl;

class CQueryCoDlg : public CDialog {
public:
    enum { IDD = IDD_QUERY_CU };

    explicit CQueryCoDlg(CWnd* parent = nullptr);
    ~CQueryCoDlg() override;

    BOOL DestroyWindow() override;

    // The table's 100 values into the grid, as the editor loads them.
    int LoadTable(CString table);

    CString m_sCeiling;                 // 289: the effective ceiling reflectance, as the caller wrote it
    CString m_sWall;                    // 290: the effective wall reflectance
    CString m_sRoomIndex;               // 288: the room index
    double m_dCU = 0.0;                 // 220: set by the caller, read back after OK
    CString m_sTableName;               // the CU table shown
    CToolTipCtrl m_tooltip;             // tips on the three conditions
    int m_nDataColumns = 10;
    int m_nDataRows = 10;
    int m_nFirstDataRow = 3;
    int m_nFirstDataColumn = 1;
    CGridCtrl* m_pGrid = nullptr;       // from OnInitDialog to DestroyWindow

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnKillfocusCu();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    void Say(const char* text);
};
