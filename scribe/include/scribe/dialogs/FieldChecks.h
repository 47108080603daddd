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
// shows "ddxddv错误!" and leaves the text as typed. The text must be one
// number as a whole, within int for the integer check and finite for the
// real one: "1.2.3", a lone sign, 99999999999 as an integer and a real of
// 400 digits are refused, never read in part or wrapped. Without range
// words the message reads "请输入一个整数" ("实数").
int CheckIntField(CString& text, CString condition, CString rangeWords, int* value);
int CheckRealField(CString& text, CString condition, CString rangeWords, double* value);
// The same test without a message and without touching the text: 1 when
// the text is a number that the condition accepts (stored into *value); 0
// for a blank text, a refused one or a malformed condition.
int TestRealField(CString text, CString condition, double* value);
int TestIntField(CString text, CString condition, int* value);
