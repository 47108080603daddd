// The current text parameters: the text style, the Chinese and English
// heights, the row spacing, the width factor and the alignment of new
// texts, and the phrase file last shown, kept as user-wide REG_SZ values
// under HKEY_CURRENT_USER "Software\Vaelmor\Common" (the phrase file under
// its sub-key "WBBJ"), so that they outlast the host and every drawing and
// module sees them (the annotation module reads Height, EngHeight,
// WidBiHei and Base). Every reader goes to the registry each time and
// writes the default back when the value is missing or empty; heights and
// ratios are drawing units on paper, before the drawing's scale.
#pragma once

#include <afx.h>

// Defaults, as they are written on the first read.
extern const char kDefaultTextStyle[];      // "Standard"
extern const char kDefaultTextHeight[];     // "2.8"
extern const char kDefaultEngTextHeight[];  // "2.8"
extern const char kDefaultRowHeight[];      // "5"
extern const char kDefaultWidthRatio[];     // "0.75"
extern const char kDefaultTextBase[];       // "0"

CString KpRegGetTextStyle();
int KpRegSetTextStyle(CString style);
double KpRegGetTextHeight();
int KpRegSetTextHeight(double height);
double KpRegGetTextEngHeight();
int KpRegSetTextEngHeight(double height);
double KpRegGetTextRowHei();
int KpRegSetTextRowHei(double spacing);
double KpRegGetTextW2H();
int KpRegSetTextW2H(double ratio);
// 0 left, 1 centre, 2 right: the index in the parameter dialog's list.
int KpRegGetTextBase();
int KpRegSetTextBase(int alignment);
// The full path of the phrase file last shown; its folder is the phrase
// library. The caller's default is written on the first read.
CString KpRegGetTextCzFile(CString defaultFile);
int KpRegSetTextCzFile(CString file);
