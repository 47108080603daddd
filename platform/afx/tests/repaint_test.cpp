// What a child window paints of itself at once stays in the picture of its
// dialog. A dialog answers a pick in its combo box by changing a list-like
// child (its scroll bar appears, it is shown again or raised) and the child
// updates itself there and then, as a grid does; the dialog's later repaint
// must not cover it. A child that does leave its place uncovers the dialog
// there, and a child raised in the z-order shows over the sibling it
// overlaps.
#include "picture.h"
#include "ui_fixture.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

enum { IDD_REPAINT = 3012, IDC_CHANGE = 1411, IDC_CANVAS = 1412 };

void fillRepaintResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_REPAINT, "回路—Vaelmor软件", 0, 0, 200, 160, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(COMBOBOX(IDC_CHANGE, 7, 7, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL)
                           .items({"出现滚动条", "再次显示", "移到最上层", "移开"})));
}

}  // namespace

VAELMOR_RESOURCES(fillRepaintResources)

namespace {

const COLORREF kCanvasColour = RGB(255, 255, 224);

// Paints its whole client area itself and never erases, as the grid does.
class CCanvasWnd : public CWnd {
public:
    COLORREF colour = kCanvasColour;

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, colour);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCanvasWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class CRepaintDlg : public CDialog {
public:
    CRepaintDlg() : CDialog(IDD_REPAINT) {}
    CCanvasWnd canvas;
    const CRect place{10, 40, 290, 180};

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        canvas.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_BORDER, place, this, IDC_CANVAS);
        return TRUE;
    }
    // The change a pick asks for, then the canvas brought up to date at once.
    afx_msg void OnChange() {
        switch (SendDlgItemMessage(IDC_CHANGE, CB_GETCURSEL, 0, 0)) {
        case 0: canvas.ShowScrollBar(SB_VERT, TRUE); break;
        case 1: canvas.ShowWindow(SW_SHOW); break;
        case 2: canvas.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); break;
        case 3: canvas.MoveWindow(place.left, place.bottom + 10, place.Width(), 20); break;
        default: break;
        }
        canvas.Invalidate();
        canvas.UpdateWindow();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRepaintDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_CHANGE, OnChange)
END_MESSAGE_MAP()

class RepaintTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dlg.Create(IDD_REPAINT));
        dlg.ShowWindow(SW_SHOW);
        // The first picture: everything painted once, nothing left invalid.
        ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, path("before.png")));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        UiTest::TearDown();
    }
    std::string path(const char* name) { return dir + name; }
    // A rectangle of the canvas's parent's client area, in the picture.
    RECT inDialogPicture(const CRect& r) {
        POINT a = inPicture(dlg.m_hWnd, dlg.m_hWnd, r.TopLeft());
        POINT b = inPicture(dlg.m_hWnd, dlg.m_hWnd, r.BottomRight());
        return RECT{a.x, a.y, b.x, b.y};
    }
    // The canvas's client area in the picture, inside its border.
    RECT canvasPicture() {
        CRect c;
        dlg.canvas.GetClientRect(&c);
        POINT a = inPicture(dlg.m_hWnd, dlg.canvas.m_hWnd, c.TopLeft());
        POINT b = inPicture(dlg.m_hWnd, dlg.canvas.m_hWnd, c.BottomRight());
        return RECT{a.x, a.y, b.x, b.y};
    }

    std::string dir = vaelmor::testing::makeTempDir("repaint");
    CRepaintDlg dlg;
};

}  // namespace

TEST_F(RepaintTest, ACanvasThatRepaintsAtOnceAfterAPickStaysInThePicture) {
    for (const char* change : {"出现滚动条", "再次显示", "移到最上层"}) {
        ASSERT_TRUE(ui::select(dlg.GetDlgItem(IDC_CHANGE)->m_hWnd, change)) << ui::lastError();
        ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, path("after.png")));
        Picture pic(path("after.png"));
        ASSERT_TRUE(pic.loaded());
        RECT canvas = canvasPicture();
        ASSERT_GT(canvas.right - canvas.left, 100);
        EXPECT_EQ(pic.notColour(canvas, kCanvasColour), 0) << vaelmor::gbkToUtf8(change);
    }
}

TEST_F(RepaintTest, ACanvasMovedAwayUncoversTheDialog) {
    ASSERT_TRUE(ui::select(dlg.GetDlgItem(IDC_CHANGE)->m_hWnd, "移开")) << ui::lastError();
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, path("moved.png")));
    Picture pic(path("moved.png"));
    ASSERT_TRUE(pic.loaded());
    // Where it was, the dialog's face; where it went, the canvas.
    EXPECT_EQ(pic.notColour(inDialogPicture(dlg.place), GetSysColor(COLOR_BTNFACE)), 0);
    EXPECT_EQ(pic.notColour(canvasPicture(), kCanvasColour), 0);
}

TEST_F(RepaintTest, AChildRaisedInTheZOrderShowsOverTheSiblingItOverlaps) {
    // A later child lies under the earlier ones: the canvas hides the cover,
    // which lies inside it, until the cover is raised.
    CCanvasWnd cover;
    cover.colour = RGB(0, 0, 160);
    const CRect coverPlace(150, 60, 250, 120);
    ASSERT_TRUE(cover.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, coverPlace, &dlg, IDC_CANVAS + 1));
    dlg.Invalidate();
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, path("under.png")));
    {
        Picture pic(path("under.png"));
        EXPECT_EQ(pic.notColour(inDialogPicture(coverPlace), kCanvasColour), 0);
    }
    cover.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, path("raised.png")));
    Picture pic(path("raised.png"));
    EXPECT_EQ(pic.notColour(inDialogPicture(coverPlace), cover.colour), 0);
    cover.DestroyWindow();
}
