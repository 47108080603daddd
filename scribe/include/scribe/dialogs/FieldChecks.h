// The checks that the text tools' number fields go through when they lose
// the focus. A condition is "op operand" or "op operand && op operand"
// ("||" for either), fields separated by single blanks, the operators
// >, >=, <, <=, ==, != (reals with a tolerance of 0.001, integers
// exactly). A refused value is reported in a message box captioned
// "AutoCAD" ("请输入一个大于0的实数" from the range words "大于0") and the
// field's text goes back to its last accepted value, which the caller
// shows again.
#pragma once

#include <afx.h>

// 1 when the text is accepted: a blank text keeps the value; otherwise the
// number is stored into *value. 0 when refused (the text then holds the
// last value again), or for a condition of neither 2 nor 5 fields, which
// shows "ddxddv错误!" and leaves the text as typed.
int CheckIntField(CString& text, CString condition, CString rangeWords, int* value);
int CheckRealField(CString& text, CString condition, CString rangeWords, double* value);
