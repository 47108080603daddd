// Painting for the window layer: what DefWindowProc does with WM_PAINT and
// WM_ERASEBKGND, the brushes of WM_CTLCOLOR*, and the device contexts of
// windows that GetDC and BeginPaint hand out. Private to platform/afx.
#pragma once

#include <string>

#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/winwindow.h"

namespace vaelmor::afx::paint {

// Validates the window, drawing nothing (BeginPaint and EndPaint).
LRESULT defaultPaint(HWND hwnd);
// Fills the update region with the class background; TRUE when erased.
LRESULT eraseBackground(HWND hwnd, HDC hdc);
// The brush a control is drawn on, with the DC's colours set to match.
LRESULT controlColor(UINT message, HDC hdc);
// The font a dialog gives its controls: the template's face and size;
// guiFont is 宋体 9, for windows that were given none. Kept for the process.
HFONT dialogFont(const std::string& face, int points);
HFONT guiFont();

// A bitmap or icon of a resource table.
HANDLE imageFromResource(const ImageResource& img, UINT type, HINSTANCE instance);

// The picture of a top-level window (made when missing), and its end.
HBITMAP surfaceBitmap(HWND root);
void forgetSurface(HWND root);

// The frame of a window (WM_NCPAINT's default), and everything invalid of
// a window and its children painted now, parents first.
void paintNonClient(HWND hwnd);
void paintTree(HWND hwnd);

}  // namespace vaelmor::afx::paint
