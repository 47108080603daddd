// The stepping of box and circuit numbers; see allocation_numbers.h.
#include "allocation_numbers.h"

#include <cstdlib>

#include "lightsys/common/module_routines.h"

CString StepAllocationNumber(const CString& number, int up, int* stepped) {
    CString prefix, rest = number;
    const int dash = number.Find('-');
    if (dash >= 0) {
        prefix = number.Left(dash + 1);
        rest = number.Mid(dash + 1);
    }
    CString result = StepNumber(rest, up);
    if (dash >= 0) {
        int value = std::atoi(result);
        result.Format("%d", value == 0 ? 1 : value);
    } else {
        // Leading zeros go; a number that is all zeros keeps its last one.
        int zeros = 0;
        while (zeros + 1 < result.GetLength() && result[zeros] == '0') ++zeros;
        result = result.Mid(zeros);
    }
    if (stepped) *stepped = result != rest;
    return prefix + result;
}
