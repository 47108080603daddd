// The icon button worked with the mouse as a person works it: lit and
// holding the capture while the pointer is over it, let go when the
// pointer moves to another window, sunk while pressed, embossed when
// disabled; the click still reaches the dialog. The icons: two, one, or
// none that can be read; the colours and their index check.
#include "controls_fixture.h"

#include "pointcalc_resource.h"

#include "vaelmor/afx/uidriver.h"
#include "vaelmor/format.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

using IconButton = ControlsTest;

namespace {

std::string id(int control) { return vaelmor::format("%d", control); }

}  // namespace

TEST(IconButtonColours, AnIndexAbove3ChangesNothing) {
    CIconButton button;
    EXPECT_EQ(button.SetColor(4, RGB(1, 2, 3)), 3);
    EXPECT_EQ(button.SetColor(255, RGB(1, 2, 3)), 3);
    EXPECT_EQ(button.SetColor(3, RGB(1, 2, 3), FALSE), 0);
    EXPECT_EQ(button.SetColor(0, RGB(1, 2, 3), TRUE), 0);
}

TEST_F(IconButton, LightsUpUnderTheMouseAndLetsGoWhenThePointerLeaves) {
    ControlsTestDlg dlg;
    bool overAfterHover = false, capturedAfterHover = false, overAfterLeave = true, capturedAfterLeave = true;
    COLORREF litFace = 0, plainFace = 0;
    whileOpen([&](ControlsTestDlg& d) {
        plainFace = buttonPixel(d.m_btnPair, 0, 2, 2);
        ASSERT_TRUE(ui::run("hover " + id(IDC_TEST_PAIR))) << ui::lastError();
        overAfterHover = d.m_btnPair.IsMouseOver();
        capturedAfterHover = ::GetCapture() == d.m_btnPair.m_hWnd;
        litFace = buttonPixel(d.m_btnPair, 0, 2, 2);
        writeButtonPng(d.m_btnPair, 0, pictureDir() + "icon_button_over.png", 4);
        ui::run("png " + pictureDir() + "controls_hover.png");
        // Over the button still: it stays lit.
        ui::moveMouse(d.m_btnPair.m_hWnd, POINT{3, 3});
        EXPECT_TRUE(d.m_btnPair.IsMouseOver());
        ASSERT_TRUE(ui::run("hover " + id(IDC_TEST_PLAIN)));
        overAfterLeave = d.m_btnPair.IsMouseOver();
        capturedAfterLeave = ::GetCapture() == d.m_btnPair.m_hWnd;
        writeButtonPng(d.m_btnPair, 0, pictureDir() + "icon_button_out.png", 4);
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    EXPECT_TRUE(overAfterHover);
    EXPECT_TRUE(capturedAfterHover);
    EXPECT_EQ(litFace, RGB(255, 255, 128));
    EXPECT_EQ(plainFace, GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(overAfterLeave);
    EXPECT_FALSE(capturedAfterLeave);
}

TEST_F(IconButton, APressSinksTheButtonAndTheClickReachesTheDialog) {
    ControlsTestDlg dlg;
    COLORREF topLeftPressed = 0, topLeftOver = 0;
    whileOpen([&](ControlsTestDlg& d) {
        ASSERT_TRUE(ui::run("press " + id(IDC_TEST_PAIR))) << ui::lastError();
        EXPECT_TRUE(d.m_btnPair.GetState() & BST_PUSHED);
        topLeftPressed = buttonPixel(d.m_btnPair, ODS_SELECTED, 0, 0);
        topLeftOver = buttonPixel(d.m_btnPair, 0, 0, 0);
        writeButtonPng(d.m_btnPair, ODS_SELECTED, pictureDir() + "icon_button_pressed.png", 4);
        ui::run("png " + pictureDir() + "controls_pressed.png");
        ASSERT_TRUE(ui::run("release"));
    });
    // A second click at once is a second click, not a double one.
    whileOpen([&](ControlsTestDlg& d) {
        ui::doubleClick(d.m_btnPair.m_hWnd);
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    EXPECT_EQ(topLeftPressed, GetSysColor(COLOR_BTNSHADOW));   // sunken
    EXPECT_EQ(topLeftOver, GetSysColor(COLOR_BTNHIGHLIGHT));   // raised under the mouse
    EXPECT_EQ(dlg.pairClicks, 3);
}

TEST_F(IconButton, DisablingPutsTheLightOutAndEmbossesIconAndCaption) {
    ControlsTestDlg dlg;
    bool overBefore = false, overAfter = true;
    int shadowPixels = 0, highlightPixels = 0;
    whileOpen([&](ControlsTestDlg& d) {
        ui::hover(d.m_btnPair.m_hWnd);
        overBefore = d.m_btnPair.IsMouseOver();
        d.m_btnPair.EnableWindow(FALSE);
        overAfter = d.m_btnPair.IsMouseOver();
        shadowPixels = buttonPixelsOf(d.m_btnPair, ODS_DISABLED, GetSysColor(COLOR_BTNSHADOW));
        highlightPixels = buttonPixelsOf(d.m_btnPair, ODS_DISABLED, GetSysColor(COLOR_BTNHIGHLIGHT));
        writeButtonPng(d.m_btnPair, ODS_DISABLED, pictureDir() + "icon_button_disabled.png", 4);
        ui::run("png " + pictureDir() + "controls_disabled.png");
        // A disabled button takes no click.
        EXPECT_FALSE(ui::click(d.m_btnPair.m_hWnd));
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    EXPECT_TRUE(overBefore);
    EXPECT_FALSE(overAfter);
    EXPECT_GT(shadowPixels, 50);
    EXPECT_GT(highlightPixels, 50);
    EXPECT_EQ(dlg.pairClicks, 0);
}

TEST_F(IconButton, WithoutAnOutIconTheInIconShowsInEveryState) {
    ControlsTestDlg dlg;
    bool singleSame = false, pairDiffers = false;
    whileOpen([&](ControlsTestDlg& d) {
        // A pixel of each button's icon, without and with the mouse: the
        // red cross of the delete icon, centred on the single button; the
        // outer blue ring of the drawing icon, 3 pixels in on the pair.
        RECT single, pair;
        d.m_btnSingle.GetClientRect(&single);
        d.m_btnPair.GetClientRect(&pair);
        const int sx = (single.right - 24) / 2 + 17, sy = (single.bottom - 24) / 2 + 17;
        const int px = 3 + 22, py = (pair.bottom - 24) / 2 + 12;
        const COLORREF singleOut = buttonPixel(d.m_btnSingle, 0, sx, sy);
        const COLORREF pairOut = buttonPixel(d.m_btnPair, 0, px, py);
        ui::hover(d.m_btnSingle.m_hWnd);
        singleSame = buttonPixel(d.m_btnSingle, 0, sx, sy) == singleOut;
        writeButtonPng(d.m_btnSingle, 0, pictureDir() + "icon_button_single_over.png", 4);
        ui::hover(d.m_btnPair.m_hWnd);
        const COLORREF pairOver = buttonPixel(d.m_btnPair, 0, px, py);
        pairDiffers = pairOver != pairOut;
        EXPECT_EQ(pairOver, RGB(0x20, 0x50, 0xD0)) << "the ring of the in icon";
        ui::hover(GetDlgItem(d.m_hWnd, IDC_TEST_PLAIN));
        writeButtonPng(d.m_btnSingle, 0, pictureDir() + "icon_button_single.png", 4);
        EXPECT_EQ(singleOut, RGB(0xD0, 0x20, 0x20)) << "the cross of the icon";
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    EXPECT_TRUE(singleSame);
    EXPECT_TRUE(pairDiffers);
}

TEST_F(IconButton, IconsThatCannotBeReadLeaveTheButtonWithoutIcons) {
    ControlsTestDlg dlg;
    int unreadable = -1, none = -1, missingResource = -1, same = -1;
    whileOpen([&](ControlsTestDlg& d) {
        // A handle that is no icon.
        unreadable = d.m_btnPair.SetIcon((HICON)d.m_hWnd, nullptr);
        none = d.m_btnPair.SetIcon((HICON) nullptr, nullptr);
        missingResource = d.m_btnPair.SetIcon((WORD)999, (WORD)0);
        // One icon for both states is held once.
        HICON icon = (HICON)::LoadImageA(AfxFindResourceHandle(MAKEINTRESOURCE(IDI_SAVE_RECORD), RT_GROUP_ICON),
                                         MAKEINTRESOURCE(IDI_SAVE_RECORD), IMAGE_ICON, 0, 0, 0);
        same = d.m_btnPair.SetIcon(icon, icon);
    });
    ui::queueAction("click IDCANCEL");
    EXPECT_EQ(run(dlg), IDCANCEL) << console();
    EXPECT_EQ(unreadable, 1);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(missingResource, 0);
    EXPECT_EQ(same, 0);
}
