// What the GDI tests share: a white picture to draw into and a look at its
// pixels (a colour, or the box of everything that is not the background).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>

#include "vaelmor/gdi.h"
#include "windows.h"

namespace gdi_test {

// A white picture of w x h pixels, freed at the end of the test. Its pixels
// are read through a DC of their own, so that the clip and the mapping mode
// of the DC under test do not change what a test sees.
class Picture {
public:
    Picture(int w, int h, COLORREF fill = RGB(255, 255, 255))
        : dc_(vaelmor::gdi::createSurfaceDC(w, h, fill)),
          reader_(vaelmor::gdi::createBitmapDC(vaelmor::gdi::surfaceBitmap(dc_))), w_(w), h_(h) {}
    ~Picture() {
        DeleteDC(reader_);
        DeleteDC(dc_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC dc() const { return dc_; }
    COLORREF at(int x, int y) const { return GetPixel(reader_, x, y); }

    // The smallest rectangle holding every pixel that differs from the
    // background; empty when there is none.
    RECT inkBox(COLORREF background = RGB(255, 255, 255)) const {
        RECT box{w_, h_, 0, 0};
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                if (at(x, y) != background) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
        if (box.left >= box.right) return RECT{0, 0, 0, 0};
        return box;
    }

    int count(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) n += at(x, y) == c;
        return n;
    }

private:
    HDC dc_;
    HDC reader_;
    int w_, h_;
};

// Selects a new object for the scope of a test and deletes it afterwards.
class Selected {
public:
    Selected(HDC dc, HGDIOBJ obj) : dc_(dc), obj_(obj), old_(SelectObject(dc, obj)) {}
    ~Selected() {
        SelectObject(dc_, old_);
        DeleteObject(obj_);
    }
    Selected(const Selected&) = delete;
    Selected& operator=(const Selected&) = delete;

private:
    HDC dc_;
    HGDIOBJ obj_, old_;
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

}  // namespace gdi_test
