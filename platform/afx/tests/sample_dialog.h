// The sample dialog of the window layer's tests: a luminaire layout
// dialog written from a control table as the Parts give them, whose
// handlers write what they saw into a log.
#pragma once

#include <string>
#include <vector>

#include "afxwin.h"

enum SampleIds {
    IDD_SAMPLE = 3001,
    IDC_MODEL = 1001,
    IDC_HEIGHT = 1002,
    IDC_COUNT = 1003,
    IDC_RECT = 1004,
    IDC_CIRCLE = 1005,
    IDC_AUTONUMBER = 1006,
    IDC_ROOMS = 1007,
    IDC_CALC = 1008,
    IDC_RESULT = 1009,
};

class CSampleDlg : public CDialog {
public:
    explicit CSampleDlg(CWnd* pParent = nullptr) : CDialog(IDD_SAMPLE, pParent) {}

    CComboBox m_cmbModel;
    CString m_strModel = "金卤灯";
    double m_height = 2.8;
    int m_count = 4;
    int m_layout = 0;
    int m_autoNumber = 1;

    std::vector<std::string> log;   // what the handlers saw, in order

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnCalc();
    afx_msg void OnKillFocusHeight();
    afx_msg void OnChangeHeight();
    afx_msg void OnSelChangeModel();
    afx_msg void OnDropDownModel();
    afx_msg LRESULT OnQuery3333(WPARAM, LPARAM);
    afx_msg void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()
};
