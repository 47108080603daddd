// KpStr: the static text operations every part of the suite uses - splitting
// the "$", "#" and "," joined values of the settings files, finding and
// de-duplicating in string arrays, number and fraction tests, Excel column
// letters, file-name and path tests, and the number at the end of a label.
//
// Text is GBK; positions and lengths count bytes, but no search, case change
// or cut ever starts inside a double-byte character.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "baseutil_export.h"

class BASEUTIL_API KpStr {
public:
    // The shortest plain decimal form: "%f" without trailing zeros or point.
    static CString FormatDouble(double value);

    // 1 when the path is already a full path (its expansion is itself).
    static int IsPath(const char* path);
    // 1 when the path starts with a drive that exists.
    static int IsDriveExist(const char* path);

    // Excel column letters of a number clamped to 1..256, and back.
    static CString ExcelColNoToName(int col);
    static int ExcelColNameToNo(CString name);

    // 1 when any byte of the text is 0x80 or above.
    static int IfHasChinese(CString text);

    // Splits at the whole separator string; pieces are trimmed, empty
    // pieces kept, a trailing separator yields no last piece.
    static int SplitStrBySymbol(CStringArray& out, const char* text, const char* separator);
    // Index of the first equal element: exact with a non-zero flag,
    // ignoring case with 0. -1 when nothing is found.
    static int FindStrInStrArr(const CStringArray& arr, const char* text, int exact);
    // 1 when the text can be used as a file name or a full file path.
    static int IsFileName(const char* path);
    // Keeps the first of equal elements (ignoring case when the flag is
    // non-zero), in order. Returns the new size.
    static int RemoveSameStr(CStringArray& arr, int ignoreCase);
    // The elements that start with the prefix (exact with a non-zero flag).
    static int FilterStrByStr(CStringArray& out, CStringArray& in, const char* prefix, int exact);

    // 1 when the text is a fraction ("3/4") or a percentage ("50%", "50％",
    // "5‰"); each output pointer may be null.
    static int IsFraction(double* numerator, double* denominator, CString text);
    // 1 when the text is a decimal number or a fraction; value may be null.
    static int IsDigit(double* value, CString text);

    // Splits a label into its text and its leading or trailing number.
    static int SplitStrInTwoPart(CString& textPart, CString& numberPart, const char* source);
    // The text with the number at its end increased by the step; with the
    // keep-layout flag the integer digits and the scientific form are kept.
    static CString IncreaseStrDigit(const char* text, double step, int keepLayout);
    // Orders labels by their text part, then by their trailing number.
    static void SortStrArrByEndDigit(CStringArray& arr, int ascending);

private:
    KpStr() = delete;

    // 1 when the text is one decimal number; value may be null.
    static int IsDigitFactor(double* value, CString text);
};
