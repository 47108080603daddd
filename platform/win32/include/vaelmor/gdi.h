// What the window layer and the tests use of GDI beyond the Win32 calls:
// device contexts over pixel buffers of a window's size, pictures of them
// as PNG, the hooks through which GetDC, BeginPaint and friends reach the
// windows, and a recording of the drawing calls made on a DC.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "wingdi.h"
#include "winuser.h"

namespace vaelmor::gdi {

// A DC drawing into a new bitmap of width x height pixels, filled with the
// given colour; DeleteDC frees both. The bitmap is surfaceBitmap(dc).
HDC createSurfaceDC(int width, int height, COLORREF fill = RGB(255, 255, 255));

// A DC drawing into an existing colour bitmap (not owned), with its device
// origin at origin of the bitmap and everything outside deviceClip (bitmap
// pixels; NULL: the whole bitmap) left untouched: a child window's DC on
// its part of the dialog's picture. The bitmap must stay until DeleteDC.
HDC createBitmapDC(HBITMAP target, POINT origin = {0, 0}, const RECT* deviceClip = nullptr);

// The bitmap a DC draws into (its selected bitmap for a memory DC), NULL
// for a bad handle.
HBITMAP surfaceBitmap(HDC hdc);

// The size of a bitmap in pixels; {0, 0} for a bad handle.
SIZE bitmapSize(HBITMAP bitmap);

// Writes the whole bitmap of a DC (or a bitmap) as a PNG to a Linux path,
// through a temporary file and a rename; false with nothing changed on disk
// when it cannot.
bool writePng(HDC hdc, const std::string& linuxPath);
bool writePng(HBITMAP bitmap, const std::string& linuxPath);

// A bitmap read from a PNG or BMP file (a Linux path); NULL when the file is
// missing or not a picture we read.
HBITMAP loadBitmapFile(const std::string& linuxPath);

// An icon made of a picture with transparency: width x height pixels of
// 0xAARRGGBB, rows from the top, not premultiplied.
HICON createIconFromPixels(int width, int height, const uint32_t* argb);

// The pixel buffer of a DC: where the device origin lies and which part of
// the bitmap it may draw into (bitmap pixels).
POINT deviceOrigin(HDC hdc);
RECT deviceClip(HDC hdc);

// One drawing call made on a DC, with the arguments as the caller gave them
// (logical coordinates, colours as COLORREF values). A selected object shows
// its defining values and its kind: SelectObject(style, width, colour, "pen"),
// (style, colour, hatch, "brush"), (height, width, escapement, orientation,
// weight, italic, underline, strike-out, charset, "font <face>"),
// (width, height, "bitmap"), ("region"); a stock object's kind reads
// "stock <index> pen" and so on.
struct GdiCall {
    std::string name;           // the Win32 name: "LineTo", "Arc", "TextOut", ...
    std::vector<long> args;     // the numeric arguments in the order of the call
    std::string text;           // the text of a text call, the kind of a selected object

    // "Arc(0,0,10,10,10,5,0,5)", "TextOut(5,7,\"照明\")"
    std::string toString() const;
};

// The calls recorded on the DCs that share it, in order.
class GdiCallLog {
public:
    const std::vector<GdiCall>& calls() const { return calls_; }
    // Every call on a line of its own.
    std::string text() const;
    // The calls of that name.
    std::vector<GdiCall> named(const std::string& name) const;
    void clear() { calls_.clear(); }
    void add(GdiCall call) { calls_.push_back(std::move(call)); }

private:
    std::vector<GdiCall> calls_;
};

// Starts recording the calls made on a DC into a new log and returns it;
// recordInto lets several DCs (each GetDC of one window) share one log, and
// a null log stops the recording.
std::shared_ptr<GdiCallLog> startRecording(HDC hdc);
void recordInto(HDC hdc, std::shared_ptr<GdiCallLog> log);
std::shared_ptr<GdiCallLog> recording(HDC hdc);

// The window layer's answers to GetDC, GetWindowDC, ReleaseDC, BeginPaint
// and EndPaint, and to LoadImage of a resource. Any entry may be null: the
// call then fails as for a window that does not exist.
struct WindowDCHooks {
    HDC (*getDC)(HWND hwnd);
    HDC (*getWindowDC)(HWND hwnd);
    int (*releaseDC)(HWND hwnd, HDC hdc);
    HDC (*beginPaint)(HWND hwnd, LPPAINTSTRUCT paint);
    BOOL (*endPaint)(HWND hwnd, const PAINTSTRUCT* paint);
    HANDLE (*loadResourceImage)(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);
};
// Registers the hooks (copied); null removes them.
void setWindowDCHooks(const WindowDCHooks* hooks);
// The hooks registered now (all null when none are), so that a caller who
// puts its own in for a while can put these back.
WindowDCHooks windowDCHooks();

// The CJK font every text is drawn with, whatever face a LOGFONT names.
extern const char* const kTextFont;

}  // namespace vaelmor::gdi
