// The frame information's names and values; see frametool/FrameInfo.h.
#include "frametool/FrameInfo.h"

namespace frametool {

// Holds the names and defaults of the four frame values in parallel arrays, in the same order as
// the index of InfoPointValues.
const char* const kInfoApplications[4] = {"标准图幅", "加长系数", "折合A1", "分区信息"};
const char* const kInfoDefaults[4] = {"A0", "0", "0", "D#6"};
const char kTitleBlockPrefix[] = "BTA";
const char kCountersignPrefix[] = "BTB";
const char kFrameLayerMeaning[] = "电气-图框";

// An index other than 0, 1 or 2 yields the zoning.
const CString& InfoPointValues::operator[](int i) const {
    switch (i) {
    case 0: return size;
    case 1: return factor;
    case 2: return a1;
    default: return zoning;
    }
}

// Rows come first: "D" and "6" give "D#6".
CString ZoningText(const CString& rows, const CString& columns) {
    CString text;
    text.Format("%s#%s", (LPCSTR)rows, (LPCSTR)columns);
    return text;
}

}  // namespace frametool
