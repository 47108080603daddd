// The painting helpers of the controls.
#include "control_paint.h"

namespace vaelmor::user {

// Gets a child control's background brush from its parent, falling back to controlColor when it
// has none or answers null, and supplies the paint scope and the text measuring, which borrows a
// screen DC for each call.
HBRUSH controlBrush(HWND control, HDC dc, UINT message) {
    Window* w = find(control);
    HBRUSH b = nullptr;
    if (w && w->isChild()) b = (HBRUSH)send(w->parent, message, (WPARAM)dc, (LPARAM)control);
    if (!b) b = (HBRUSH)vaelmor::afx::paint::controlColor(message, dc);
    return b;
}

PaintScope::PaintScope(HWND hwnd, HFONT font, UINT ctlColorMessage) : hwnd_(hwnd) {
    BeginPaint(hwnd, &ps_);
    GetClientRect(hwnd, &client_);
    if (!ps_.hdc) return;
    oldFont_ = SelectObject(ps_.hdc, font);
    if (ctlColorMessage) brush_ = controlBrush(hwnd, ps_.hdc, ctlColorMessage);
}

PaintScope::~PaintScope() {
    // The old font goes back before EndPaint, which gives up the DC.
    if (ps_.hdc && oldFont_) SelectObject(ps_.hdc, oldFont_);
    EndPaint(hwnd_, &ps_);
}

int lineHeight(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // A font reporting no height counts as 12, so heights built on it stay above zero.
    return tm.tmHeight > 0 ? (int)tm.tmHeight : 12;
}

int textWidth(HFONT font, const std::string& text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s{0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &s);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return (int)s.cx;
}

}  // namespace vaelmor::user
