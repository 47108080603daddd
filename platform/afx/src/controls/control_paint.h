// Helpers the controls share for painting: a paint scope over BeginPaint,
// the control's font, and the colours its parent gives through WM_CTLCOLOR*.
#pragma once

#include <string>

#include "../user/paint.h"
#include "../user/user_internal.h"
#include "wingdi.h"

namespace vaelmor::user {

// A control's font: what WM_SETFONT gave it, else 宋体 9.
struct FontHolder {
    HFONT font = nullptr;
    HFONT get() const { return font ? font : vaelmor::afx::paint::guiFont(); }
};

// BeginPaint and EndPaint, with the font selected and the background
// brush asked from the parent (WM_CTLCOLOR*).
class PaintScope {
public:
    PaintScope(HWND hwnd, HFONT font, UINT ctlColorMessage);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC dc() const { return ps_.hdc; }
    HBRUSH brush() const { return brush_; }
    RECT client() const { return client_; }
    explicit operator bool() const { return ps_.hdc != nullptr; }

private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HGDIOBJ oldFont_ = nullptr;
    HBRUSH brush_ = nullptr;
    RECT client_{};
};

// The brush (and colours set on the DC) the parent gives a control.
HBRUSH controlBrush(HWND control, HDC dc, UINT ctlColorMessage);

// The height of a line of text in a font, in pixels.
int lineHeight(HFONT font);
// The width of a text in a font, in pixels.
int textWidth(HFONT font, const std::string& text);

}  // namespace vaelmor::user
