// The drawing-information record's writer and the scale dialog's checks;
// see scalekit/DwgInfoRecord.h.
#include "scalekit/DwgInfoRecord.h"

#include <cmath>
#include <cstdlib>

#include "DbObject.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "ResBuf.h"

namespace scalekit {

const char kDwgInfoApplication[] = "KP_DWGINFO";
const double kSmallestScale = 0.0001;
const double kLargestScale = 1000000.0;

namespace {

// An XData value holds less than 1024 bytes.
const int kLongestValue = 1023;

}  // namespace

void ReadKeptFields(const OdDbObject& modelSpace, CString kept[3]) {
    for (int i = 0; i < 3; ++i) kept[i].Empty();
    OdResBufPtr rb = modelSpace.xData(KpGlb::TransToOdStr(kDwgInfoApplication));
    if (rb.isNull()) return;
    // Past the 1001 group: the two scales, then the three kept fields.
    int field = 0;
    for (rb = rb->next(); !rb.isNull() && field < 5; rb = rb->next(), ++field) {
        if (field < 2) continue;
        if (rb->restype() == OdResBuf::kDxfXdAsciiString) kept[field - 2] = KpGlb::TransToCStr(rb->getString());
    }
}

int WriteDwgInfoRecord(OdDbObject& modelSpace, const CString& archScale, const CString& drawScale) {
    CString kept[3];
    ReadKeptFields(modelSpace, kept);
    const CString* values[5] = {&archScale, &drawScale, &kept[0], &kept[1], &kept[2]};
    for (const CString* v : values)
        if (v->GetLength() > kLongestValue) return 0;
    OdResBufPtr head = OdResBuf::newRb(OdResBuf::kDxfRegAppName, KpGlb::TransToOdStr(kDwgInfoApplication));
    OdResBuf* tail = head.get();
    for (const CString* v : values)
        tail = tail->setNext(OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, KpGlb::TransToOdStr(*v)).get());
    modelSpace.setXData(head.get());
    return 1;
}

CString ScaleStatusText(const CString& archScale, const CString& drawScale) {
    return "条件图比例<1:" + archScale + "> 出图比例<1:" + drawScale + "> ";
}

ConditionScaleCheck CheckConditionScale(const CString& text, CString& trimmed) {
    trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return ConditionScaleCheck::Empty;
    if (!IsStorableScale(trimmed)) return ConditionScaleCheck::NotAScale;
    return ConditionScaleCheck::Valid;
}

bool IsStorableScale(const CString& text) {
    // A plain decimal number only: the readers take the text with atof,
    // which would read "0x10" as 16, "inf" as infinity and "1/2" as 1.
    double value = 0;
    if (!KpStr::IsDigit(&value, text) || text.Find('/') >= 0) return false;
    value = atof(text);
    return std::isfinite(value) && value >= kSmallestScale && value <= kLargestScale;
}

}  // namespace scalekit
