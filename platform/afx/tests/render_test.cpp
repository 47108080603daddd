// Pictures of windows: the sample dialog drawn with its controls at their
// template positions, and a window that paints itself through CPaintDC,
// pens, brushes, a memory DC with a bitmap and SaveDC/RestoreDC, read
// back pixel by pixel from the PNG the driver writes.
#include "picture.h"
#include "sample_dialog.h"
#include "ui_fixture.h"
#include "vaelmor/gdi.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

TEST(RenderSample, EveryControlIsDrawnAtItsTemplatePosition) {
    CSampleDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_SAMPLE));
    dlg.ShowWindow(SW_SHOW);
    std::string path = vaelmor::testing::makeTempDir("png") + "sample.png";
    ASSERT_TRUE(ui::renderPng(dlg.m_hWnd, path));
    Picture pic(path);
    ASSERT_TRUE(pic.loaded());
    CRect frame;
    dlg.GetWindowRect(&frame);
    EXPECT_EQ(pic.size().cx, frame.Width());
    EXPECT_EQ(pic.size().cy, frame.Height());

    // 宋体 9 has base units of 6 x 12 pixels: x dialog units are x * 6 / 4
    // pixels, rounded as MulDiv rounds.
    CRect ok;
    dlg.GetDlgItem(IDOK)->GetWindowRect(&ok);
    dlg.ScreenToClient(&ok);
    EXPECT_EQ(ok.left, 161);
    EXPECT_EQ(ok.top, 210);
    EXPECT_EQ(ok.right, 236);
    EXPECT_EQ(ok.bottom, 231);

    // Each control's text is inked inside its rectangle, and only there is
    // the face not plain.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : {(int)IDOK, (int)IDCANCEL, (int)IDC_CALC, (int)IDC_RECT, (int)IDC_AUTONUMBER}) {
        HWND c = ::GetDlgItem(dlg.m_hWnd, id);
        RECT r;
        GetClientRect(c, &r);
        POINT a = inPicture(dlg.m_hWnd, c, POINT{r.left + 2, r.top + 2});
        POINT b = inPicture(dlg.m_hWnd, c, POINT{r.right - 2, r.bottom - 2});
        EXPECT_GT(pic.notColour(RECT{a.x, a.y, b.x, b.y}, face), 20) << id;
    }
    // Between the "数量" label and the right edge of its edit there is white: the edit.
    HWND count = ::GetDlgItem(dlg.m_hWnd, IDC_COUNT);
    RECT cr;
    GetClientRect(count, &cr);
    POINT inside = inPicture(dlg.m_hWnd, count, POINT{cr.right - 3, cr.bottom / 2});
    EXPECT_EQ(pic.at(inside.x, inside.y), GetSysColor(COLOR_WINDOW));
    // A blank stretch of the dialog is the face colour.
    POINT blank = inPicture(dlg.m_hWnd, dlg.m_hWnd, POINT{5, ok.top + 2});
    EXPECT_EQ(pic.at(blank.x, blank.y), face);
    dlg.DestroyWindow();
}

namespace {

class CPaintedWnd : public CWnd {
public:
    HGDIOBJ penAfterRestore = nullptr;
    HGDIOBJ penBefore = nullptr;

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        penBefore = ::GetCurrentObject(dc, OBJ_PEN);
        dc.FillSolidRect(10, 10, 30, 20, RGB(255, 0, 0));
        int saved = dc.SaveDC();
        CPen blue(PS_SOLID, 3, RGB(0, 0, 255));
        CPen* old = dc.SelectObject(&blue);
        EXPECT_NE(old, nullptr);
        dc.MoveTo(10, 50);
        dc.LineTo(90, 50);
        dc.RestoreDC(saved);
        penAfterRestore = ::GetCurrentObject(dc, OBJ_PEN);

        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&dc, 20, 20);
        CBitmap* oldBmp = mem.SelectObject(&bmp);
        mem.FillSolidRect(0, 0, 20, 20, RGB(0, 160, 0));
        dc.BitBlt(60, 10, 20, 20, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(oldBmp);

        CBrush yellow(RGB(255, 255, 0));
        CBrush* oldBrush = dc.SelectObject(&yellow);
        dc.SelectStockObject(NULL_PEN);
        POINT tri[3] = {{10, 70}, {50, 70}, {10, 100}};
        dc.Polygon(tri, 3);
        dc.SelectObject(oldBrush);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST(RenderPainted, WhatOnPaintDrawsIsInThePicture) {
    CPaintedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), "画布",
                             WS_POPUP | WS_VISIBLE, 0, 0, 120, 120, nullptr, nullptr));
    std::string path = vaelmor::testing::makeTempDir("png") + "painted.png";
    ASSERT_TRUE(ui::renderPng(wnd.m_hWnd, path));
    Picture pic(path);
    ASSERT_TRUE(pic.loaded());
    struct Probe {
        int x, y;
        COLORREF colour;
    };
    const Probe probes[] = {
        {20, 20, RGB(255, 0, 0)},      // the filled rectangle
        {50, 50, RGB(0, 0, 255)},      // the 3-pixel line
        {50, 52, GetSysColor(COLOR_WINDOW)},
        {70, 20, RGB(0, 160, 0)},      // blitted from the memory bitmap
        {15, 75, RGB(255, 255, 0)},    // the polygon's inside
        {45, 95, GetSysColor(COLOR_WINDOW)},
        {100, 100, GetSysColor(COLOR_WINDOW)},
    };
    for (const auto& p : probes) {
        POINT at = inPicture(wnd.m_hWnd, wnd.m_hWnd, POINT{p.x, p.y});
        EXPECT_EQ(pic.at(at.x, at.y), p.colour) << p.x << "," << p.y;
    }
    EXPECT_EQ(wnd.penAfterRestore, wnd.penBefore);
    wnd.DestroyWindow();
}

// CDC's members reach the DC with their arguments in Win32's order; the
// recording of the calls shows them as the caller gave them.
TEST(CdcCalls, ReachTheDcWithTheirArguments) {
    HDC surface = vaelmor::gdi::createSurfaceDC(100, 80);
    auto log = vaelmor::gdi::startRecording(surface);
    CDC dc;
    ASSERT_TRUE(dc.Attach(surface));
    CFont font;
    ASSERT_TRUE(font.CreateFont(-12, 0, 900, 900, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体"));
    CFont* oldFont = dc.SelectObject(&font);
    dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
    dc.TextOut(50, 40, "照明");
    dc.Arc(0, 0, 40, 30, 40, 15, 0, 15);
    dc.Chord(CRect(10, 10, 50, 50), CPoint(50, 30), CPoint(10, 30));
    dc.Ellipse(5, 5, 25, 25);
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    dc.SelectObject(oldFont);
    dc.Detach();
    DeleteDC(surface);

    std::vector<std::string> calls;
    for (const auto& c : log->calls())
        if (c.name != "SelectObject") calls.push_back(c.toString());
    const std::vector<std::string> expected = {
        "SetTextAlign(" + std::to_string(TA_BOTTOM | TA_CENTER) + ")",
        "TextOut(50,40,\"照明\")",
        "Arc(0,0,40,30,40,15,0,15)",
        "Chord(10,10,50,50,50,30,10,30)",
        "Ellipse(5,5,25,25)",
        "MoveToEx(1,2)",
        "LineTo(3,4)",
    };
    EXPECT_EQ(calls, expected);
    // The font went in with its escapement and GBK's character set.
    auto selected = log->named("SelectObject");
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front().args[0], -12);
    EXPECT_EQ(selected.front().args[2], 900);
    EXPECT_EQ(selected.front().args[8], GB2312_CHARSET);
}

// A null DC, region, source or font is an argument in its own right: the
// screen's DC, no clipping, no source for a pattern copy, the system font.
TEST(CdcCalls, ANullArgumentMeansWhatWin32MakesOfIt) {
    CClientDC screen(nullptr);
    ASSERT_NE(screen.GetSafeHdc(), nullptr);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 10, 10));
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    CRgn corner;
    ASSERT_TRUE(corner.CreateRectRgn(0, 0, 5, 5));
    memory.SelectClipRgn(&corner);
    EXPECT_NE(memory.SelectClipRgn(nullptr), ERROR);
    CBrush red;
    ASSERT_TRUE(red.CreateSolidBrush(RGB(255, 0, 0)));
    CBrush* oldBrush = memory.SelectObject(&red);
    EXPECT_TRUE(memory.BitBlt(0, 0, 10, 10, nullptr, 0, 0, PATCOPY));
    EXPECT_EQ(memory.GetPixel(8, 8), RGB(255, 0, 0));  // the clipping is gone
    memory.SelectObject(oldBrush);
    memory.SelectObject(oldBitmap);

    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), "w", WS_POPUP, CRect(30, 40, 130, 140), nullptr, 0));
    window.SetFont(nullptr, FALSE);
    EXPECT_EQ(window.SendMessage(WM_GETFONT), 0);
    CPoint p(1, 2);
    window.MapWindowPoints(nullptr, &p, 1);  // to the screen
    EXPECT_EQ(p, CPoint(31, 42));
    window.CenterWindow(nullptr);
    EXPECT_FALSE(window.IsChild(nullptr));
    window.DestroyWindow();
}
