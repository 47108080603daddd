// KPStr: the string helpers of the library for the other CAD host - number
// tests, splitting, searching, filtering and sorting of GBK texts. Its
// rules are not those of baseutil's KpStr in most operations (nothing is
// trimmed in a split, an exponent must carry its sign, fractions are no
// numbers, a filter drops what contains the word); where a rule is the
// same, KpStr does the work.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "acadutil_export.h"

class ACADUTIL_API KPStr {
public:
    KPStr() = default;
    virtual ~KPStr();

    // The trimmed text with the step added to its trailing digits ("A007"
    // + 1 is "A8"; a negative sum leaves the prefix alone); "1" appended
    // to a text that ends in no digit, "1" for an empty text.
    static void IncreaseStrDigit(CString& text, int step);
    // "%f" without trailing zeros, then without a trailing point.
    static void FormatDouble(CString& out, double value);
    // Pieces between whole separators, untrimmed; no empty last piece.
    static int SplitStrBySymbol(CStringArray& out, CString text, CString separator);
    // The first equal element: exact with a non-zero flag, upper-cased copies with 0.
    static int FindStrInStrArr(CStringArray& array, CString text, int caseSensitive);
    // A leading number ("12F" gives "F" and "12"), else the text up to the
    // first number character and all from it ("AB12CD" gives "AB" and
    // "12CD"); 0 and the outputs untouched when the text is all of one kind.
    static int SplitStrInTwoPart(CString& textPart, CString& numberPart, CString source);
    // By the number part of each element (atof), in place; not stable.
    static void SortStrArrByEndDigit(CStringArray& array, int ascending);
    // 1 for a decimal number whose exponent carries its sign ("1.5e+3").
    static int IsDigit(double& value, CString text);
    // The first of equal elements kept, in order.
    static void RemoveSameStr(CStringArray& array, int ignoreCase);
    // The elements that do not contain the word.
    static int FilterStrByStr(CStringArray& out, CStringArray& source, CString word, int ignoreCase);
};
