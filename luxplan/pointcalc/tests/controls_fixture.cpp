// The controls' test dialog and pictures; see controls_fixture.h.
#include "controls_fixture.h"

#include <afxcmn.h>

#include "luxplan/common/CResourceOverride.h"
#include "pointcalc_resource.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace {

void fillTestResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The combo box's height of 100 takes in its dropped list, not just the edit line, so cutting
    // it to the height of the edit field beside it would leave the list no room.
    rc.dialog(DIALOG(IDD_CONTROLS_TEST, "控件测试", 0, 0, 300, 170)
                  .add(PUSHBUTTON("绘制照度分布", IDC_TEST_PAIR, 5, 5, 80, 22))
                  .add(PUSHBUTTON("", IDC_TEST_SINGLE, 90, 5, 24, 22))
                  .add(PUSHBUTTON("普通", IDC_TEST_PLAIN, 120, 5, 40, 14))
                  .add(EDITTEXT(IDC_TEST_NUMBER, 5, 32, 60, 14, ES_AUTOHSCROLL))
                  .add(COMBOBOX(IDC_TEST_NUMBERS, 70, 32, 60, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP))
                  .add(CONTROL("", IDC_TEST_LIST, WC_LISTVIEWA,
                               LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 5, 52, 190, 110))
                  .add(CONTROL("", IDC_TEST_GRAPH, "Static", SS_BLACKFRAME, 200, 52, 95, 90)));
}

}  // namespace

VAELMOR_RESOURCES(fillTestResources)

BEGIN_MESSAGE_MAP(ControlsTestDlg, CDialog)
    ON_BN_CLICKED(IDC_TEST_PAIR, OnPairClicked)
    ON_CBN_EDITCHANGE(IDC_TEST_NUMBERS, OnComboEditChange)
END_MESSAGE_MAP()

void ControlsTestDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // On the first exchange each DDX_Control attaches its member to the control's window; before
    // that the members have no window to work on.
    DDX_Control(pDX, IDC_TEST_PAIR, m_btnPair);
    DDX_Control(pDX, IDC_TEST_SINGLE, m_btnSingle);
    DDX_Control(pDX, IDC_TEST_NUMBER, m_edit);
    DDX_Control(pDX, IDC_TEST_NUMBERS, m_combo);
    DDX_Control(pDX, IDC_TEST_LIST, m_list);
    DDX_Control(pDX, IDC_TEST_GRAPH, m_graph);
}

BOOL ControlsTestDlg::OnInitDialog() {
    // Must come first: the base class runs DoDataExchange, which attaches the buttons that the
    // calls below set up.
    CDialog::OnInitDialog();
    m_btnPair.SetIcon(IDI_DRAW_RESULT, IDI_DRAW_RESULT_OUT);
    m_btnPair.SetColor(0, RGB(255, 255, 128), TRUE);
    m_btnSingle.SetIcon(IDI_DELETE_RECORD, 0);
    m_btnSingle.SetColor(0, RGB(255, 255, 128), TRUE);
    // Runs last, so a test's hook finds attached controls and can replace the icons and colours
    // set above.
    if (onInit) onInit(*this);
    return TRUE;
}

INT_PTR ControlsTest::run(ControlsTestDlg& dlg) {
    CResourceOverride resources;
    // Set only while DoModal runs, since that is when queued actions look for the dialog; cleared
    // afterwards so that a late action fails its assertion instead of using a dialog that has
    // ended.
    open = &dlg;
    INT_PTR result = dlg.DoModal();
    open = nullptr;
    return result;
}

// Call it before run(), which blocks until the dialog ends. The lambda keeps its own copy of the
// action but reads open only when it runs, so the fixture must outlive the queue.
void ControlsTest::whileOpen(std::function<void(ControlsTestDlg&)> action) {
    vaelmor::ui::queueAction([this, action] {
        ASSERT_NE(open, nullptr);
        action(*open);
    });
}

std::string pictureDir() {
    // Made on the first call and kept for the process, so all pictures of one test run land in the
    // same directory.
    static const std::string dir = vaelmor::testing::makeTempDir("luxplan-pictures");
    return dir;
}

namespace {

// The part is in source pixels: 80 by 22 at zoom 4 gives a picture of 320 by 88. The source bitmap
// stays the caller's to free.
void writeZoomed(HBITMAP source, RECT part, const std::string& path, int zoom) {
    HDC from = vaelmor::gdi::createBitmapDC(source);
    const int w = part.right - part.left, h = part.bottom - part.top;
    HDC to = vaelmor::gdi::createSurfaceDC(w * zoom, h * zoom);
    StretchBlt(to, 0, 0, w * zoom, h * zoom, from, part.left, part.top, w, h, SRCCOPY);
    vaelmor::gdi::writePng(to, path);
    DeleteDC(to);
    DeleteDC(from);
}

// A DC of the button's size with its font, and the item rectangle.
HDC buttonSurface(CIconButton& button, UINT itemState, RECT& client) {
    button.GetClientRect(&client);
    HDC dc = vaelmor::gdi::createSurfaceDC(client.right, client.bottom, GetSysColor(COLOR_BTNFACE));
    if (HFONT font = (HFONT)button.SendMessage(WM_GETFONT)) SelectObject(dc, font);
    // The button is drawn by a direct call with a made-up item, so any state can be pictured
    // without pressing or focusing the real control. The caller deletes the returned DC.
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = (UINT)button.GetDlgCtrlID();
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = dc;
    dis.rcItem = client;
    button.DrawItem(&dis);
    return dc;
}

}  // namespace

void writeZoomedPng(HWND control, const std::string& path, int zoom) {
    const std::string whole = path + ".whole.png";
    ASSERT_TRUE(vaelmor::ui::renderPng(control, whole)) << vaelmor::ui::lastError();
    HBITMAP picture = vaelmor::gdi::loadBitmapFile(whole);
    ASSERT_NE(picture, nullptr);
    RECT window, part;
    GetWindowRect(GetAncestor(control, GA_ROOT), &window);
    GetWindowRect(control, &part);
    // Both rectangles are in screen coordinates, the picture starts at the root window's corner: a
    // control at 110,90 in a window at 100,50 is cut out from 10,40.
    OffsetRect(&part, -window.left, -window.top);
    writeZoomed(picture, part, path, zoom);
    DeleteObject(picture);
}

void writeButtonPng(CIconButton& button, UINT itemState, const std::string& path, int zoom) {
    RECT client;
    HDC dc = buttonSurface(button, itemState, client);
    // The bitmap belongs to the surface, so the DC is deleted only after the picture is written.
    writeZoomed(vaelmor::gdi::surfaceBitmap(dc), client, path, zoom);
    DeleteDC(dc);
}

COLORREF buttonPixel(CIconButton& button, UINT itemState, int x, int y) {
    RECT client;
    HDC dc = buttonSurface(button, itemState, client);
    COLORREF c = GetPixel(dc, x, y);
    DeleteDC(dc);
    return c;
}

int buttonPixelsOf(CIconButton& button, UINT itemState, COLORREF colour) {
    RECT client;
    HDC dc = buttonSurface(button, itemState, client);
    int n = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) n += GetPixel(dc, x, y) == colour;
    DeleteDC(dc);
    return n;
}
