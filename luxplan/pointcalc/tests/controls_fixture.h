// A small dialog of the tests' own that holds one of each of luxplan's
// dialog controls, so that each is worked as a person works it inside a
// running dialog; and pictures of a control alone, enlarged to be looked at.
#pragma once

#include <functional>
#include <string>

#include "CLightCurveCtrl.h"
#include "lux_fixture.h"
#include "luxplan/common/CIconButton.h"
#include "luxplan/common/CNumberComboBox.h"
#include "luxplan/common/CNumberEdit.h"
#include "luxplan/common/CSortableListCtrl.h"

enum {
    IDD_CONTROLS_TEST = 9001,
    IDC_TEST_PAIR = 9101,       // icon button with a caption and two icons
    IDC_TEST_SINGLE = 9102,     // icon button without a caption, one icon
    IDC_TEST_PLAIN = 9103,      // a plain button, somewhere else for the mouse
    IDC_TEST_NUMBER = 9104,     // CNumberEdit
    IDC_TEST_NUMBERS = 9105,    // CNumberComboBox
    IDC_TEST_LIST = 9106,       // CSortableListCtrl
    IDC_TEST_GRAPH = 9107,      // CLightCurveCtrl
};

class ControlsTestDlg : public CDialog {
public:
    ControlsTestDlg() : CDialog(IDD_CONTROLS_TEST, nullptr) {}

    CIconButton m_btnPair;
    CIconButton m_btnSingle;
    CNumberEdit m_edit;
    CNumberComboBox m_combo;
    CSortableListCtrl m_list;
    CLightCurveCtrl m_graph;
    int pairClicks = 0;                                 // BN_CLICKED of the pair button reaching the dialog
    int parentEditChanges = 0;                          // CBN_EDITCHANGE of the combo reaching the dialog
    std::function<void(ControlsTestDlg&)> onInit;      // more set-up, at the end of OnInitDialog

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPairClicked() { ++pairClicks; }
    afx_msg void OnComboEditChange() { ++parentEditChanges; }
    DECLARE_MESSAGE_MAP()
};

class ControlsTest : public LuxplanTest {
protected:
    // Runs the dialog under the module's resources with the actions queued.
    INT_PTR run(ControlsTestDlg& dlg);
    // Queues an action that runs on the open dialog.
    void whileOpen(std::function<void(ControlsTestDlg&)> action);
    ControlsTestDlg* open = nullptr;
};

// The folder the pictures of these tests go to (kept with
// VAELMOR_KEEP_TEST_DIRS).
std::string pictureDir();
// A window's part as the dialog's picture shows it, enlarged.
void writeZoomedPng(HWND control, const std::string& path, int zoom);
// A button drawn alone in the state given (ODS_SELECTED, ODS_DISABLED),
// enlarged; the mouse-over state is the button's own.
void writeButtonPng(CIconButton& button, UINT itemState, const std::string& path, int zoom);
// The colour of a pixel of a button drawn alone in the state given, and
// how many of its pixels have a colour.
COLORREF buttonPixel(CIconButton& button, UINT itemState, int x, int y);
int buttonPixelsOf(CIconButton& button, UINT itemState, COLORREF colour);
