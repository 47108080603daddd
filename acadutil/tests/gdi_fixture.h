// What the drawing tests of acadutil share of GDI: a device context over a
// picture whose calls are recorded, a window whose device contexts draw
// into one picture (for the window forms and the controls), and the calls
// of one name written out as text.
#pragma once

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "vaelmor/gdi.h"

namespace acadutiltest {

// A device context over a white picture whose calls are recorded.
class RecordedDC {
public:
    explicit RecordedDC(int width = 200, int height = 200);
    ~RecordedDC();
    RecordedDC(const RecordedDC&) = delete;
    RecordedDC& operator=(const RecordedDC&) = delete;
    CDC* dc() { return &dc_; }
    HDC hdc() const { return hdc_; }
    std::vector<vaelmor::gdi::GdiCall> named(const char* name) const { return log_->named(name); }
    const std::vector<vaelmor::gdi::GdiCall>& all() const { return log_->calls(); }
    void clear() { log_->clear(); }

private:
    HDC hdc_;
    CDC dc_;
    std::shared_ptr<vaelmor::gdi::GdiCallLog> log_;
};

// "Name(a,b,...) " for each call, in order.
std::string calls(const std::vector<vaelmor::gdi::GdiCall>& list);

// While one lives, every window's device context draws into one picture
// of width x height (filled with fill) and records its calls.
class WindowPicture {
public:
    WindowPicture(int width, int height, COLORREF fill = RGB(255, 255, 255));
    ~WindowPicture();
    WindowPicture(const WindowPicture&) = delete;
    WindowPicture& operator=(const WindowPicture&) = delete;
    std::vector<vaelmor::gdi::GdiCall> named(const char* name) const;
    void clear();
    // The picture as a PNG in a private folder; its Linux path ("" on failure).
    std::string save(const std::string& name) const;
};

}  // namespace acadutiltest
