// The dialogs' state in the module's settings file: "scribe.ini" in the
// text folder, named after the module's own file, one section per dialog
// named by its caption as the window shows it ("设置参数—Vaelmor软件"),
// holding the window rectangle (CX, CY, X, Y) and the dialog's own keys.
// Nothing is cached: every call builds the path and goes to the file, so
// a value written by one dialog is read by the next at once. Failed
// writes are ignored and nothing is reported.
#pragma once

#include <afxwin.h>

// The settings file's full path: the text folder, the module's file title, ".ini".
CString DialogSettingsFile();

// Moves and sizes the dialog to its saved rectangle when CX and CY are
// positive, all four keys hold numbers and the rectangle can be a window's
// (IsRestorableWindowRect); a left or top edge of 0, or a negative one, is
// restored as it was saved. Otherwise it stays.
void LoadDialogRect(CWnd* dialog);
// A saved window rectangle that a dialog may be moved to: every edge within
// 100000 pixels of the screen's origin, and a width and a height above 0.
// Taken as 64-bit values, so that INT_MIN and INT_MAX from a file are
// judged before any sum of them is made.
bool IsRestorableWindowRect(long long left, long long top, long long right, long long bottom);
// Saves the window's rectangle in screen coordinates ("%d").
void SaveDialogRect(CWnd* dialog);

void WriteDialogString(const char* section, const char* key, const char* value);
void WriteDialogInt(const char* section, const char* key, int value);
// The stored text, read into 260 bytes; the default when the file is
// missing or the key is missing or empty.
CString ReadDialogString(const char* section, CString key, CString defaultValue);
// The stored value's leading number (as atoi: "12abc" is 12, "abc" 0); the
// default when ReadDialogString gives it, or when the number lies beyond
// int (no dialog wrote it).
int ReadDialogInt(const char* section, CString key, int defaultValue);
