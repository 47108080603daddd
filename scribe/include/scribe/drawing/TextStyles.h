// The text styles that the text tools write with carry the big font
// "hzdx.shx" for their Chinese characters: the parameter dialog makes the
// style of every named format when it is missing, and the text window
// gives the drawing's "Standard" style the big font each time it opens.
// Both work on the current drawing and keep nothing.
#pragma once

#include <afx.h>

extern const char kChineseBigFont[];   // "hzdx.shx"

// Adds a style of that name (text size, width factor, big font "hzdx.shx")
// when the drawing has none; an existing style keeps its own size, width
// and fonts. 1 when the style exists afterwards, 0 for an empty name, no
// drawing, or a record the drawing refuses.
int CreateTextStyle(const char* name, double textSize, double widthFactor);
// Gives an existing text style the big-font file, nothing else of it
// changing; 0 when there is no such style (or only a shape file of that
// name). The style is never created.
int SetStyleBigFont(CString styleName, const char* bigFontFile);
