// The grid tests' dialog: a circuit grid created over a group box as the
// design dialog creates its own (one fixed title row, text and combo
// cells, yellowish cells), whose handlers log what the grid tells them, in
// order, with the cell's text as the handler reads it. A switch lets the
// dialog refuse the begin or the end of an edit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "vaelmor/afx/uidriver.h"

enum GridDialogIds {
    IDD_GRIDTEST = 3101,
    IDC_FRAME = 1003,
    IDC_GRID = 55586,
};

class CGridTestDlg : public CDialog {
public:
    CGridTestDlg() : CDialog(IDD_GRIDTEST) {}
    ~CGridTestDlg() override { delete m_pGrid; }

    CGridCtrl* m_pGrid = nullptr;
    std::vector<std::string> log;
    bool refuseBegin = false;
    bool refuseEnd = false;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnBeginEdit(NMHDR* nm, LRESULT* result);
    afx_msg void OnEndEdit(NMHDR* nm, LRESULT* result);
    afx_msg void OnClick(NMHDR* nm, LRESULT* result);
    afx_msg void OnDblClick(NMHDR* nm, LRESULT* result);
    afx_msg void OnRClick(NMHDR* nm, LRESULT* result);
    afx_msg void OnSelChanging(NMHDR* nm, LRESULT* result);
    afx_msg void OnSelChanged(NMHDR* nm, LRESULT* result);
    afx_msg LRESULT OnCellPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnEditChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void note(const char* what, NMHDR* nm, bool withText = false);
};

// A shown dialog, no driver actions left over, and what the driver prints kept.
class GridDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The log entries that start with a word, in order.
    std::vector<std::string> logged(const std::string& word) const;
    int logIndex(const std::string& entry) const;

    CGridTestDlg dlg;
    CGridCtrl* grid = nullptr;
    HWND gridWnd = nullptr;
    std::string printed;    // GBK
};
