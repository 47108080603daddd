// GDI objects and pictures: what DeleteObject does to an object still in
// use, GetObject, memory DCs and block transfers, PNG and BMP files, icons
// and image lists, the recording of calls, and the window layer's hooks.
#include <cstring>
#include <string>

#include "commctrl.h"
#include "gdi_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using namespace gdi_test;
namespace vt = vaelmor::testing;

TEST(GdiObjects, DeletingASelectedObjectWaitsForTheDc) {
    Picture p(20, 20);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(p.dc(), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), (DWORD)OBJ_PEN);  // still drawing with it
    MoveToEx(p.dc(), 0, 5, nullptr);
    LineTo(p.dc(), 10, 5);
    EXPECT_EQ(p.at(3, 5), kRed);
    SelectObject(p.dc(), old);
    EXPECT_EQ(GetObjectType(pen), 0u);              // gone once let go
    EXPECT_EQ(SelectObject(p.dc(), pen), nullptr);  // a stale handle is refused

    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), (DWORD)OBJ_PEN);
    EXPECT_FALSE(DeleteObject(nullptr));
}

TEST(GdiObjects, GetObjectDescribesEachKind) {
    HPEN pen = CreatePen(PS_DOT, 3, kBlue);
    LOGPEN lp{};
    EXPECT_EQ(GetObject(pen, sizeof lp, &lp), (int)sizeof lp);
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_DOT);
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, kBlue);
    DeleteObject(pen);

    // The face is cut at a whole character when it is too long.
    std::string face;
    for (int i = 0; i < 20; ++i) face += "宋";
    HFONT font = CreateFont(-12, 0, 450, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, face.c_str());
    LOGFONT lf{};
    EXPECT_EQ(GetObject(font, sizeof lf, &lf), (int)sizeof lf);
    EXPECT_EQ(lf.lfEscapement, 450);
    EXPECT_EQ(std::strlen(lf.lfFaceName), 30u);
    DeleteObject(font);

    HBITMAP bmp = CreateBitmap(7, 5, 1, 1, nullptr);
    BITMAP bm{};
    EXPECT_EQ(GetObject(bmp, sizeof bm, &bm), (int)sizeof bm);
    EXPECT_EQ(bm.bmWidth, 7);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetObject(bmp, 4, &bm), 0);  // too small for a bitmap record
    DeleteObject(bmp);
}

TEST(GdiBitmaps, MemoryDcBlitsAndTheOneDcRule) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP colour = CreateCompatibleBitmap(screen, 10, 10);
    // Compatible with a memory DC that still holds its default bitmap:
    // monochrome, the classic surprise of GDI.
    HBITMAP mono = CreateCompatibleBitmap(mem, 10, 10);
    BITMAP bm{};
    GetObject(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    HGDIOBJ old = SelectObject(mem, colour);
    EXPECT_EQ(GetObjectType(mem), (DWORD)OBJ_MEMDC);
    RECT all{0, 0, 10, 10};
    FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    RECT part{2, 2, 5, 5};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(mem, &part, red);
    DeleteObject(red);
    EXPECT_FALSE(DeleteObject(colour));  // selected: refused
    HDC other = CreateCompatibleDC(screen);
    EXPECT_EQ(SelectObject(other, colour), nullptr);

    Picture p(30, 30);
    EXPECT_TRUE(BitBlt(p.dc(), 10, 10, 10, 10, mem, 0, 0, SRCCOPY));
    EXPECT_EQ(p.at(12, 12), kRed);
    EXPECT_EQ(p.at(15, 15), kWhite);
    EXPECT_TRUE(StretchBlt(p.dc(), 0, 20, 20, 10, mem, 0, 0, 10, 5, SRCCOPY));
    EXPECT_EQ(p.at(4, 24), kRed);   // source (2, 2) doubled in x
    EXPECT_EQ(p.at(3, 24), kWhite);
    // Copying a picture onto itself changes nothing.
    EXPECT_TRUE(BitBlt(p.dc(), 10, 10, 10, 10, p.dc(), 10, 10, SRCCOPY));
    EXPECT_EQ(p.at(12, 12), kRed);
    EXPECT_TRUE(BitBlt(p.dc(), 0, 0, 30, 30, nullptr, 0, 0, DSTINVERT));
    EXPECT_EQ(p.at(12, 12), RGB(0, 255, 255));
    EXPECT_FALSE(BitBlt(p.dc(), 0, 0, 5, 5, nullptr, 0, 0, SRCCOPY));  // no source

    // Monochrome to colour: white takes the background colour, black the text colour.
    SelectObject(mem, mono);
    FillRect(mem, &all, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(p.dc(), kBlue);
    SetBkColor(p.dc(), kYellow);
    BitBlt(p.dc(), 0, 0, 10, 10, mem, 0, 0, SRCCOPY);
    EXPECT_EQ(p.at(5, 5), kBlue);

    SelectObject(mem, old);
    EXPECT_TRUE(DeleteObject(colour));
    EXPECT_TRUE(DeleteObject(mono));
    DeleteDC(other);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST(GdiPictures, PngRoundTripAndNothingHalfWritten) {
    std::string dir = vt::makeTempDir("png");
    Picture p(16, 8);
    SetPixel(p.dc(), 3, 2, kRed);
    SetPixel(p.dc(), 15, 7, RGB(1, 2, 3));
    ASSERT_TRUE(vaelmor::gdi::writePng(p.dc(), dir + "a.png"));
    HBITMAP back = vaelmor::gdi::loadBitmapFile(dir + "a.png");
    ASSERT_NE(back, nullptr);
    HDC reader = CreateCompatibleDC(nullptr);
    SelectObject(reader, back);
    EXPECT_EQ(GetPixel(reader, 3, 2), kRed);
    EXPECT_EQ(GetPixel(reader, 15, 7), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(reader, 0, 0), kWhite);
    DeleteDC(reader);
    DeleteObject(back);

    EXPECT_FALSE(vaelmor::gdi::writePng(p.dc(), dir + "missing/a.png"));
    EXPECT_FALSE(vt::fileExists(dir + "missing"));
    vt::writeFile(dir + "b.png", "not a picture");
    EXPECT_EQ(vaelmor::gdi::loadBitmapFile(dir + "b.png"), nullptr);
}

namespace {

// A 2 x 2 BMP of 24 bits, bottom-up: red, green on the lower row.
std::string smallBmp() {
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += (char)(i < 4 ? (v >> (8 * i)) & 0xFF : 0);
        return s;
    };
    std::string rows = std::string("\x00\x00\xFF\x00\xFF\x00", 6) + std::string(2, '\0') +  // red, green
                       std::string("\xFF\x00\x00\xFF\xFF\xFF", 6) + std::string(2, '\0');   // blue, white
    std::string header = "BM" + le(54 + (uint32_t)rows.size(), 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(2, 4) +
                         le(2, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le((uint32_t)rows.size(), 4) + le(0, 16);
    return header + rows;
}

}  // namespace

TEST(GdiPictures, LoadImageReadsBmpFromAWindowsPath) {
    std::string dir = vt::makeTempDir("bmp");
    vt::writeFile(dir + "p.bmp", smallBmp());
    std::string windowsPath = vaelmor::toWindowsPath(dir + "p.bmp");
    HBITMAP b = (HBITMAP)LoadImage(nullptr, windowsPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(b, nullptr);
    HDC reader = CreateCompatibleDC(nullptr);
    SelectObject(reader, b);
    EXPECT_EQ(GetPixel(reader, 0, 1), kRed);
    EXPECT_EQ(GetPixel(reader, 1, 1), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(reader, 0, 0), kBlue);
    DeleteDC(reader);
    DeleteObject(b);

    // A file cut short, and one that claims more pixels than it holds.
    std::string bmp = smallBmp();
    vt::writeFile(dir + "short.bmp", bmp.substr(0, 60));
    std::string huge = bmp;
    huge[18] = '\xE8';  // 1000 pixels wide, in a file of 70 bytes
    huge[19] = '\x03';
    vt::writeFile(dir + "huge.bmp", huge);
    for (const char* name : {"short.bmp", "huge.bmp", "none.bmp"}) {
        std::string w = vaelmor::toWindowsPath(dir + name);
        EXPECT_EQ(LoadImage(nullptr, w.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr) << name;
    }
    // A resource with no window layer to answer it.
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(101), IMAGE_BITMAP, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST(GdiPictures, IconsAndImageListsKeepTheirTransparency) {
    // A 4 x 4 icon: a red square with its left half transparent.
    uint32_t px[16];
    for (int i = 0; i < 16; ++i) px[i] = (i % 4) < 2 ? 0x00000000u : 0xFFFF0000u;
    HICON icon = vaelmor::gdi::createIconFromPixels(4, 4, px);
    ASSERT_NE(icon, nullptr);
    Picture p(20, 10, kYellow);
    EXPECT_TRUE(DrawIconEx(p.dc(), 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(p.at(1, 1), kYellow);
    EXPECT_EQ(p.at(6, 6), kRed);

    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 2);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 0);
    EXPECT_EQ(ImageList_AddIcon(list, icon), 1);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_TRUE(ImageList_Draw(list, 1, p.dc(), 12, 0, ILD_TRANSPARENT));
    EXPECT_EQ(p.at(12, 1), kYellow);
    EXPECT_EQ(p.at(15, 1), kRed);
    EXPECT_FALSE(ImageList_Draw(list, 2, p.dc(), 0, 0, ILD_NORMAL));

    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bm{};
    GetObject(info.hbmMask, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    DeleteObject(info.hbmMask);
    DeleteObject(info.hbmColor);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(GdiRecording, RecordsTheCallsAsGivenAndOnlyThose) {
    Picture p(50, 50);
    auto log = vaelmor::gdi::startRecording(p.dc());
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    HGDIOBJ old = SelectObject(p.dc(), pen);
    MoveToEx(p.dc(), 1, 2, nullptr);
    LineTo(p.dc(), 3, 4);
    Arc(p.dc(), 0, 10, 10, 0, 10, 5, 5, 0);
    RECT r{0, 0, 40, 20};
    DrawText(p.dc(), "照明", -1, &r, DT_CENTER);
    SetTextAlign(p.dc(), TA_LEFT | TA_BOTTOM);
    TextOut(p.dc(), 5, 7, "ab", 2);
    SelectObject(p.dc(), old);
    DeleteObject(pen);
    const std::string expected =
        "SelectObject(0,1,255,\"pen\")\n"
        "MoveToEx(1,2)\n"
        "LineTo(3,4)\n"
        "Arc(0,10,10,0,10,5,5,0)\n"
        "DrawText(0,0,40,20,1,\"照明\")\n"
        "SetTextAlign(8)\n"
        "TextOut(5,7,\"ab\")\n"
        "SelectObject(0,0,0,\"stock 7 pen\")\n";
    EXPECT_EQ(log->text(), expected);
    ASSERT_EQ(log->named("Arc").size(), 1u);
    EXPECT_EQ(log->named("Arc")[0].args[4], 10);

    // Two DCs of one window share a log; a null log stops the recording.
    Picture q(10, 10);
    vaelmor::gdi::recordInto(q.dc(), log);
    log->clear();
    LineTo(q.dc(), 1, 1);
    LineTo(p.dc(), 2, 2);
    EXPECT_EQ(log->calls().size(), 2u);
    vaelmor::gdi::recordInto(p.dc(), nullptr);
    LineTo(p.dc(), 3, 3);
    EXPECT_EQ(log->calls().size(), 2u);
}

namespace {

HDC hookedDC = nullptr;
HWND releasedFor = nullptr;

HDC getHookedDC(HWND) { return hookedDC; }
int releaseHookedDC(HWND hwnd, HDC) {
    releasedFor = hwnd;
    return 1;
}
HDC beginHookedPaint(HWND, LPPAINTSTRUCT ps) {
    ps->rcPaint = RECT{0, 0, 10, 10};
    ps->fErase = TRUE;
    return hookedDC;
}

}  // namespace

TEST(GdiWindowHooks, WindowDcsComeFromTheWindowLayer) {
    HWND window = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(GetDC(window), nullptr);  // nobody answers yet
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_WINDOW_HANDLE);
    PAINTSTRUCT ps;
    EXPECT_EQ(BeginPaint(window, &ps), nullptr);

    Picture p(10, 10);
    hookedDC = p.dc();
    vaelmor::gdi::WindowDCHooks hooks{};
    hooks.getDC = getHookedDC;
    hooks.releaseDC = releaseHookedDC;
    hooks.beginPaint = beginHookedPaint;
    vaelmor::gdi::setWindowDCHooks(&hooks);
    // What was put in can be read back, to be put back after a change.
    const vaelmor::gdi::WindowDCHooks now = vaelmor::gdi::windowDCHooks();
    EXPECT_EQ(now.getDC, getHookedDC);
    EXPECT_EQ(now.releaseDC, releaseHookedDC);
    EXPECT_EQ(now.getWindowDC, nullptr);
    EXPECT_EQ(GetDC(window), p.dc());
    EXPECT_EQ(ReleaseDC(window, p.dc()), 1);
    EXPECT_EQ(releasedFor, window);
    EXPECT_EQ(BeginPaint(window, &ps), p.dc());
    EXPECT_EQ(ps.hdc, p.dc());
    EXPECT_EQ(ps.rcPaint.right, 10);
    EXPECT_TRUE(EndPaint(window, &ps));
    vaelmor::gdi::setWindowDCHooks(nullptr);
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(vaelmor::gdi::windowDCHooks().getDC, nullptr);
}

TEST(GdiWindowHooks, ChildDcDrawsIntoItsPartOfTheParentsPicture) {
    Picture dialog(40, 40);
    RECT part{10, 10, 30, 20};
    HDC child = vaelmor::gdi::createBitmapDC(vaelmor::gdi::surfaceBitmap(dialog.dc()), POINT{10, 10}, &part);
    RECT all{0, 0, 100, 100};
    FillRect(child, &all, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    EXPECT_EQ(dialog.at(10, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dialog.at(29, 19), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dialog.at(30, 19), kWhite);
    EXPECT_EQ(dialog.at(10, 20), kWhite);
    EXPECT_EQ(GetPixel(child, 0, 0), GetSysColor(COLOR_BTNFACE));  // the child's own coordinates
    DeleteDC(child);
}
