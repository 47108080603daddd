// The combined fields' shared texts; see CombinedFields.h.
#include "equiplist_shared/CombinedFields.h"

namespace combinedfields {

namespace {

// The wide blank of GBK as the title tip uses it: the two bytes A3 A0.
const char kWideBlank[] = "\xA3\xA0";
// The widest type head ("four characters and a wide blank") in bytes.
const int kTipHeadBytes = 10;

}  // namespace

const char* const kBuiltInTemplet =
    "灯具-编号#名称#型号#安装$开关-编号#名称#型号#负荷#安装$插座-编号#名称#型号#负荷#安装$"
    "配电箱-编号#名称#型号#负荷#安装$用电设备-编号#名称#型号#负荷$导线-编号#名称#型号#规格#截面$"
    "电缆-电缆编号#电缆型号#电缆规格#材料#始端设备名称#终端设备名称#芯数x截面$保护管-材料#型号#规格#敷设$"
    "桥架-名称#型号$避雷针-名称#规格#材料#针高$接地极-名称#型号#规格$接地线-名称#型号#规格$"
    "避雷线-名称#型号#规格$";

CString TitleTipHead(const CString& type) {
    CString pad;
    for (int i = 0; i < kTipHeadBytes / 2; ++i) pad += kWideBlank;
    const CString head = type + kWideBlank;
    const int blanks = (kTipHeadBytes - head.GetLength()) / 2;
    return blanks > 0 ? head + pad.Left(2 * blanks) : head;
}

CString Comparable(CString name) {
    name.Trim();
    name.MakeUpper();
    return name;
}

}  // namespace combinedfields
