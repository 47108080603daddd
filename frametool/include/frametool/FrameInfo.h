// The frame information point: a POINT at the lower-left corner of a
// frame's outer border whose XData holds the frame's standard sheet size,
// extension factor, A1-equivalent and zoning, one application each. A
// placed frame's title block (a block named "BTA...") gets the same four
// values.
#pragma once

#include <afx.h>

namespace frametool {

extern const char* const kInfoApplications[4];   // "标准图幅", "加长系数", "折合A1", "分区信息"
// What a title block receives for an application the point lacks.
extern const char* const kInfoDefaults[4];       // "A0", "0", "0", "D#6"

extern const char kTitleBlockPrefix[];           // "BTA"
extern const char kCountersignPrefix[];          // "BTB"
extern const char kFrameLayerMeaning[];          // "电气-图框"

// The four values of an information point, in the order of the applications.
struct InfoPointValues {
    CString size;           // 标准图幅: "A1"
    CString factor;         // 加长系数: "0.25"
    CString a1;             // 折合A1: "1.25"
    CString zoning;         // 分区信息: rows "#" columns
    const CString& operator[](int i) const;
};

// rows and columns joined as the point stores them ("D#6").
CString ZoningText(const CString& rows, const CString& columns);

}  // namespace frametool
