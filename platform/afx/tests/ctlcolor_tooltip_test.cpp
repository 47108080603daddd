// What a person sees of two things a dialog decides for its controls: the
// text colour its WM_CTLCOLOR handler gives an edit, a read-only edit and
// a static, read back from the picture the driver draws; and the tooltip
// text of a control, read by the driver as the mouse would show it.
#include <afxcmn.h>

#include "ui_fixture.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

enum {
    IDD_COLOURS = 7301,
    IDC_PLAIN_EDIT = 7311,      // red text
    IDC_LOCKED_EDIT = 7312,     // read-only, red text
    IDC_LABEL = 7313,           // static, red text
    IDC_OTHER_EDIT = 7314,      // the default colours
    IDC_TIP_BUTTON = 7315,
};

void fillCtlcolorTooltipResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_COLOURS, "颜色与提示", 0, 0, 200, 110)
                  .add(EDITTEXT(IDC_PLAIN_EDIT, 7, 7, 80, 14, ES_AUTOHSCROLL))
                  .add(EDITTEXT(IDC_LOCKED_EDIT, 7, 27, 80, 14, ES_AUTOHSCROLL | ES_READONLY))
                  .add(LTEXT("不通过", IDC_LABEL, 7, 47, 80, 10))
                  .add(EDITTEXT(IDC_OTHER_EDIT, 7, 63, 80, 14, ES_AUTOHSCROLL))
                  .add(PUSHBUTTON("计算", IDC_TIP_BUTTON, 100, 7, 50, 14)));
}

VAELMOR_RESOURCES(fillCtlcolorTooltipResources)

class ColourDlg : public CDialog {
public:
    ColourDlg() : CDialog(IDD_COLOURS, nullptr) {}
    CToolTipCtrl tips;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(IDC_PLAIN_EDIT, "888888");
        SetDlgItemText(IDC_LOCKED_EDIT, "888888");
        SetDlgItemText(IDC_OTHER_EDIT, "888888");
        tips.Create(this);
        tips.Activate(TRUE);
        tips.AddTool(GetDlgItem(IDC_TIP_BUTTON), "计算地面各点的水平照度");
        // A tool of a part of the dialog: the rectangle of the other edit.
        CRect part;
        GetDlgItem(IDC_OTHER_EDIT)->GetWindowRect(&part);
        ScreenToClient(&part);
        tips.AddTool(this, "W/m2", &part, 1);
        return TRUE;
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
        const int id = pWnd->GetDlgCtrlID();
        if (id == IDC_PLAIN_EDIT || id == IDC_LOCKED_EDIT || id == IDC_LABEL) {
            pDC->SetTextColor(RGB(255, 0, 0));
            pDC->SetBkMode(TRANSPARENT);
        }
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// The pixels of a control's place in the picture that are plainly red.
int redPixels(const std::string& png, HWND dialog, HWND control) {
    HBITMAP picture = vaelmor::gdi::loadBitmapFile(png);
    if (!picture) return -1;
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, picture);
    RECT frame, place;
    GetWindowRect(dialog, &frame);
    GetWindowRect(control, &place);
    OffsetRect(&place, -frame.left, -frame.top);
    int red = 0;
    for (int y = place.top; y < place.bottom; ++y)
        for (int x = place.left; x < place.right; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            red += GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
        }
    DeleteDC(dc);
    DeleteObject(picture);
    return red;
}

using ControlLooks = UiTest;

}  // namespace

TEST_F(ControlLooks, TheTextColourOfTheParentIsWhatThePictureShows) {
    ColourDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_COLOURS));
    dlg.ShowWindow(SW_SHOW);
    // Selected text shows in the highlight colours: the focus is elsewhere.
    dlg.GetDlgItem(IDC_TIP_BUTTON)->SetFocus();
    const std::string png = vaelmor::testing::makeTempDir("looks") + "colours.png";
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, png)) << ui::lastError();
    for (int id : {(int)IDC_PLAIN_EDIT, (int)IDC_LOCKED_EDIT, (int)IDC_LABEL})
        EXPECT_GT(redPixels(png, dlg.m_hWnd, dlg.GetDlgItem(id)->m_hWnd), 10) << id;
    EXPECT_EQ(redPixels(png, dlg.m_hWnd, dlg.GetDlgItem(IDC_OTHER_EDIT)->m_hWnd), 0);
    dlg.DestroyWindow();
}

TEST_F(ControlLooks, TheDriverReadsTheTooltipOfAControl) {
    ColourDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_COLOURS));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(ui::tooltipText(dlg.GetDlgItem(IDC_TIP_BUTTON)->m_hWnd), "计算地面各点的水平照度");
    EXPECT_EQ(ui::tooltipText(dlg.GetDlgItem(IDC_OTHER_EDIT)->m_hWnd), "W/m2");
    EXPECT_EQ(ui::tooltipText(dlg.GetDlgItem(IDC_LABEL)->m_hWnd), "");
    // A text changed later is the one shown.
    dlg.tips.UpdateTipText("计算房间各点的最大统一眩光值", dlg.GetDlgItem(IDC_TIP_BUTTON));
    ui::setTargetWindow(dlg.m_hWnd);
    EXPECT_TRUE(ui::run("tooltip 7315")) << ui::lastError();
    EXPECT_TRUE(printedText("7315 提示 “计算房间各点的最大统一眩光值”")) << console();
    ui::setTargetWindow(nullptr);
    dlg.DestroyWindow();
}
