// The design dialog's small handlers: the keys that never close it, the
// close box that does and F1's help topic, the scheme gallery shown and hidden with the
// window's height following, the component buttons, whose every click
// opens or closes the picker once, whether it comes as the buttons' own
// message or as a click notification; a click into the preview that
// selects a circuit, a click into the scheme gallery that loads a scheme,
// and a scheme whose first box component is a short link.
#include "GridCtrl.h"
#include "design_commands.h"
#include "dialog_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "sds.h"
#include "vaelmor/afx/uidriver.h"

namespace ui = vaelmor::ui;

namespace {

// The design dialog with a stand-in for the component picker: a plain
// window, counted.
class PickerCountingDialog : public KpDlgLumqEHzxt {
public:
    int pickersMade = 0;
    int lastSlot = 0;

protected:
    CWnd* CreateComponentPicker(const CRect& anchor, const CString&, int slot) override {
        auto* picker = new CWnd;
        if (!picker->CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, anchor.left, anchor.bottom, 80, 60, GetSafeHwnd(),
                              nullptr)) {
            delete picker;
            return nullptr;
        }
        ++pickersMade;
        lastSlot = slot;
        return picker;
    }
};

}  // namespace

TEST_F(DesignDialogTest, TheKeysNeverCloseTheDialogTheCloseBoxDoes) {
    command(Lumq_Hzxt);
    ASSERT_NE(dialog(), nullptr);
    ASSERT_TRUE(act("escape"));
    ASSERT_TRUE(act("enter"));
    ASSERT_TRUE(act("key Esc 1042"));
    EXPECT_NE(dialog(), nullptr);
    // F1 opens the dialog's help topic.
    ASSERT_TRUE(act("key F1"));
    EXPECT_TRUE(said("RE.VEV::/照明横画/照明系统横画.html")) << printed();
    // Enter still ends the edit of a grid cell.
    ASSERT_TRUE(act("cell 55586 1,0 WL9"));
    EXPECT_EQ(cell(1, 0), "WL9");
    EXPECT_STREQ(lightsysGlobals.designBox.circuits[0].number, "WL9");
    ASSERT_TRUE(act("close"));
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(lightsysGlobals.designDialog, nullptr);
}

TEST_F(DesignDialogTest, HidingTheSchemesEndsTheWindowUnderTheDrawButton) {
    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr);
    CRect draw, group, window;
    d->GetDlgItem(IDC_DRAW)->GetWindowRect(&draw);
    d->GetDlgItem(IDC_GROUP_SCHEMES)->GetWindowRect(&group);
    // Shipped unticked: the window ends 5 pixels below 绘制系统.
    d->GetWindowRect(&window);
    EXPECT_EQ(window.bottom, draw.bottom + 5);
    EXPECT_FALSE(d->GetDlgItem(IDC_SCHEME_GALLERY)->IsWindowVisible());
    ASSERT_TRUE(act("check 1055"));
    d->GetWindowRect(&window);
    EXPECT_EQ(window.bottom, group.bottom + 5);
    EXPECT_TRUE(d->GetDlgItem(IDC_SCHEME_GALLERY)->IsWindowVisible());
    EXPECT_TRUE(d->GetDlgItem(IDC_GALLERY_DOWN)->IsWindowVisible());
    ASSERT_TRUE(act("uncheck 1055"));
    d->GetWindowRect(&window);
    EXPECT_EQ(window.bottom, draw.bottom + 5);
}

TEST_F(DesignDialogTest, EveryClickOfAComponentButtonIsActedOnOnce) {
    auto* d = new PickerCountingDialog;
    {
        LsResourceOverride resources;
        lightsysGlobals.designDialog = d;
        ASSERT_TRUE(d->Create(IDD_LUMQ_HZXT, CWnd::FromHandle(sds_getmainhwnd())));
    }
    d->ShowWindow(SW_SHOW);
    HWND button = d->GetDlgItem(IDC_BLOCK_CIRCUIT1)->GetSafeHwnd();

    // A click with the mouse comes as message 5400; the click notification
    // a button may send for the same click opens nothing more.
    ASSERT_TRUE(act("click 1014"));
    EXPECT_EQ(d->pickersMade, 1);
    EXPECT_EQ(d->lastSlot, 3);
    ASSERT_NE(d->m_pPicker, nullptr);
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BLOCK_CIRCUIT1, BN_CLICKED), (LPARAM)button);
    EXPECT_NE(d->m_pPicker, nullptr);
    EXPECT_EQ(d->pickersMade, 1);

    // A click by keyboard comes as the notification alone: it closes the
    // open picker, the next one opens it again.
    ASSERT_TRUE(ui::pressKey(button, VK_SPACE));
    ui::pumpMessages();
    EXPECT_EQ(d->m_pPicker, nullptr);
    ASSERT_TRUE(ui::pressKey(button, VK_SPACE));
    ui::pumpMessages();
    EXPECT_EQ(d->pickersMade, 2);
    // Any click in the dialog closes it; the slot of 1019 (component 2).
    ASSERT_TRUE(act("click 1019"));
    EXPECT_EQ(d->m_pPicker, nullptr);
    ASSERT_TRUE(act("click 1019"));
    EXPECT_EQ(d->pickersMade, 3);
    EXPECT_EQ(d->lastSlot, 4);
}

TEST_F(DesignDialogTest, AComponentButtonOpensNothingForABoxWithoutCircuits) {
    writeText("LumqModel/空配电箱.txt", "[空配电箱]\r\n配电箱编号=AL0\r\n回路数目=0\r\n");
    auto* d = new PickerCountingDialog;
    {
        LsResourceOverride resources;
        lightsysGlobals.designDialog = d;
        ASSERT_TRUE(d->Create(IDD_LUMQ_HZXT, CWnd::FromHandle(sds_getmainhwnd())));
    }
    d->ShowWindow(SW_SHOW);
    ASSERT_TRUE(act("select 1000 空配电箱"));
    ASSERT_TRUE(act("click 1012"));
    EXPECT_EQ(d->pickersMade, 0);
}

namespace {

// A point of a control of the dialog, in the dialog's client coordinates.
POINT inDialog(KpDlgLumqEHzxt* d, int id, int x, int y) {
    POINT p{x, y};
    ::MapWindowPoints(d->GetDlgItem(id)->GetSafeHwnd(), d->GetSafeHwnd(), &p, 1);
    return p;
}

}  // namespace

TEST_F(DesignDialogTest, AClickIntoThePreviewSelectsTheCircuitOfItsBand) {
    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr);
    d->DrawSchemePreview();
    // 横排标注 lays the seven circuits one below the other: band i spans
    // the height h = (B - T) / 7 and the width from a third of it on.
    const int L = d->m_rcPreviewArea[0], R = d->m_rcPreviewArea[1], T = d->m_rcPreviewArea[2],
              B = d->m_rcPreviewArea[3];
    const int h = (B - T) / 7;
    std::string error;
    ASSERT_TRUE(ui::clickAt(d->GetSafeHwnd(), inDialog(d, IDC_PREVIEW, R - 5, T + 2 * h + h / 2), false, false, false,
                            error))
        << error;
    ui::pumpMessages();
    EXPECT_EQ(d->m_nEditRow, 3);
    EXPECT_EQ(grid()->GetFocusCell().row, 3);
    EXPECT_TRUE(d->GetDlgItem(IDC_MODEL_CIRCUIT1)->IsWindowEnabled());
    // Left of the bands nothing is selected.
    ASSERT_TRUE(ui::clickAt(d->GetSafeHwnd(), inDialog(d, IDC_PREVIEW, L + 2, T + h / 2), false, false, false, error))
        << error;
    ui::pumpMessages();
    EXPECT_EQ(d->m_nEditRow, 0);
}

TEST_F(DesignDialogTest, ASchemeClickedInTheGalleryIsLoaded) {
    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(act("check 1055"));
    CRect gallery;
    d->GetDlgItem(IDC_SCHEME_GALLERY)->GetClientRect(&gallery);
    auto clickCell = [&](int column) {
        std::string error;
        POINT p = inDialog(d, IDC_SCHEME_GALLERY, gallery.Width() * (2 * column + 1) / 8, gallery.Height() / 2);
        HWND button = d->GetDlgItem(IDC_SCHEME_GALLERY)->GetSafeHwnd();
        ::MapWindowPoints(d->GetSafeHwnd(), button, &p, 1);
        ASSERT_TRUE(ui::clickAt(button, p, false, false, false, error)) << error;
        ui::pumpMessages();
    };
    // The gallery shows the library's scheme blocks: the one shown already
    // loads nothing again, the other loads its scheme.
    EXPECT_EQ(d->m_gallery[1].getCurSelBlockName(), CString("办公照明配电箱"));
    ASSERT_TRUE(act("cell 55586 1,0 WL9"));
    clickCell(0);
    EXPECT_EQ(cell(1, 0), "WL9");
    clickCell(1);
    EXPECT_EQ(d->m_gallery[1].getCurSelBlockName(), CString("住宅户内配电箱"));
    EXPECT_EQ(text(IDC_SCHEME), "住宅户内配电箱");
    EXPECT_EQ(text(IDC_BOX_NUMBER), "AH1");
}

TEST_F(DesignDialogTest, ASchemeWhoseFirstBoxComponentIsAShortLinkEmptiesItsSlot) {
    std::string scheme = readText("LumqModel/办公照明配电箱.txt");
    const std::string from = "配电箱元件 1 图块名称=LHA1", to = "配电箱元件 1 图块名称=LHF1";
    scheme.replace(scheme.find(from), from.size(), to);
    writeText("LumqModel/办公照明配电箱.txt", scheme);
    command(Lumq_Hzxt);
    KpDlgLumqEHzxt* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(text(IDC_MODEL_BOX1), "");
    EXPECT_EQ(text(IDC_CURRENT_BOX1), "");
    EXPECT_FALSE(d->GetDlgItem(IDC_MODEL_BOX1)->IsWindowEnabled());
    EXPECT_FALSE(d->GetDlgItem(IDC_CURRENT_BOX1)->IsWindowEnabled());
    EXPECT_STREQ(lightsysGlobals.designBox.mainCircuit.components[0].model, "");
}
