// KpSExpression: expressions of cable cores such as "3x95+1x50"
// (three cores of 95 and one of 50), "2x(3x70+1x35)" (two cables of that
// make-up) and "3x95,2x50" (parallel cables). The lighting-system design
// matches its cable database against the cores it wants with these:
// one normal form, tokens, the terms with their counts multiplied out, the
// total number of cores, the distinct cross-sections, and a sort by the
// largest cross-section.
//
// No operation fails: what is not part of an expression is dropped, and an
// expression with nothing left gives empty results and 0 cores.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "baseutil_export.h"

class BASEUTIL_API KpSExpression {
public:
    // Digits, ".", "+", "-", "x", "(", ")" and "," only: "*" and "X" become
    // "x", "[]{}" brackets, ";" a ","; runs of operators collapse.
    static CString Normal(const char* expression);
    // Removes and returns the next token: one of "+x()," or the run of
    // characters up to the next of them.
    static CString ExpressionExtractUnit(CString& expression);
    // The terms "CxS" with their counts multiplied out, last term first.
    static int GetSubExpressions(CStringArray& terms, CString expression);
    // The total number of cores; groups receives the number of cables.
    static int Calculate(int& groups, CString expression);
    // The distinct cross-sections in ascending order.
    static int GetStdList(CStringArray& sections, const char* expression);
    // Orders expressions by their largest cross-section.
    static void SortByMaxStd(CStringArray& expressions, int ascending);

private:
    KpSExpression() = delete;
};
