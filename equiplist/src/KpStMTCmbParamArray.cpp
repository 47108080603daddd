// The combined fields of a column and their text forms; see
// KpStMTCmbParamArray.h.
#include "equiplist/KpStMTCmbParamArray.h"

#include "KpStr.h"

namespace {

// The array grows by this many pairs at a time, as the original did.
const INT_PTR kGrowBy = 16;

// The wide blank of GBK as the title tip uses it: the two bytes A3 A0.
const char kWideBlank[] = "\xA3\xA0";
// The widest type head ("four characters and a wide blank") in bytes.
const int kTipHeadBytes = 10;

CString comparable(CString name) {
    name.Trim();
    name.MakeUpper();
    return name;
}

}  // namespace

KpStMTCmbParamArray::KpStMTCmbParamArray() { SetSize(0, kGrowBy); }

KpStMTCmbParamArray::KpStMTCmbParamArray(const KpStMTCmbParamArray& other) : CArray() {
    SetSize(0, kGrowBy);
    Copy(other);
}

KpStMTCmbParamArray& KpStMTCmbParamArray::operator=(const KpStMTCmbParamArray& other) {
    SetSize(GetSize(), kGrowBy);
    Copy(other);
    return *this;
}

KpStMTCmbParamArray::~KpStMTCmbParamArray() = default;

int KpStMTCmbParamArray::SetCmbParam(CString text) {
    RemoveAll();
    if (text.IsEmpty()) return 0;
    CStringArray pieces;
    KpStr::SplitStrBySymbol(pieces, text, "$");
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        const int dash = pieces[i].Find('-');
        if (dash <= 0) continue;
        KpStMTCmbParam pair;
        pair.type = pieces[i].Left(dash);
        pair.fields = pieces[i].Mid(dash + 1);
        Add(pair);
    }
    return 1;
}

CString KpStMTCmbParamArray::GetCmbParam(int stored) const {
    CString text;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (i > 0) text += stored ? "$" : "\n";
        text += GetAt(i).type + "-" + GetAt(i).fields;
    }
    return text;
}

int KpStMTCmbParamArray::FindType(const CString& type) const {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).type == type) return (int)i;
    return -1;
}

CString KpStMTCmbParamArray::GetCmbNameByType(CString type) const {
    const int found = FindType(type);
    return found < 0 ? CString() : GetAt(found).fields;
}

int KpStMTCmbParamArray::GetAllSegNameInTemplet(CStringArray& names) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CStringArray fields;
        KpStr::SplitStrBySymbol(fields, GetAt(i).fields, "#");
        for (INT_PTR f = 0; f < fields.GetSize(); ++f) {
            if (fields[f].IsEmpty()) continue;
            const CString wanted = comparable(fields[f]);
            bool held = false;
            for (INT_PTR n = 0; n < names.GetSize() && !held; ++n) held = comparable(names[n]) == wanted;
            if (!held) names.Add(fields[f]);
        }
    }
    return (int)names.GetSize();
}

void KpStMTCmbParamArray::ResetValue() {
    for (INT_PTR i = 0; i < GetSize(); ++i) GetAt(i).fields.Empty();
}

void KpStMTCmbParamArray::AppendNewType(const KpStMTCmbParamArray& other) {
    // A copy first: the other may be this array.
    const KpStMTCmbParamArray source(other);
    for (INT_PTR i = 0; i < source.GetSize(); ++i) {
        if (FindType(source[i].type) >= 0) continue;
        KpStMTCmbParam pair = source[i];
        Add(pair);
    }
}

CString KpStMTCmbParamArray::GetTitleTipString() const {
    CString pad;
    for (int i = 0; i < kTipHeadBytes / 2; ++i) pad += kWideBlank;
    CString tip;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (i > 0) tip += "\n";
        const CString head = GetAt(i).type + kWideBlank;
        const int blanks = (kTipHeadBytes - head.GetLength()) / 2;
        tip += head;
        if (blanks > 0) tip += pad.Left(2 * blanks);
        tip += GetAt(i).fields;
    }
    return tip;
}

const char* KpStMTCmbParamArray::BuiltInTemplet() {
    return "灯具-编号#名称#型号#安装$开关-编号#名称#型号#负荷#安装$插座-编号#名称#型号#负荷#安装$"
           "配电箱-编号#名称#型号#负荷#安装$用电设备-编号#名称#型号#负荷$导线-编号#名称#型号#规格#截面$"
           "电缆-电缆编号#电缆型号#电缆规格#材料#始端设备名称#终端设备名称#芯数x截面$保护管-材料#型号#规格#敷设$"
           "桥架-名称#型号$避雷针-名称#规格#材料#针高$接地极-名称#型号#规格$接地线-名称#型号#规格$"
           "避雷线-名称#型号#规格$";
}

int KpStMTCmbParamArray::SetBuiltInMerged(const KpStMTCmbParamArray& given) {
    // Each merge starts again from the built-in pairs; given may be this list.
    const KpStMTCmbParamArray merged(given);
    SetCmbParam(BuiltInTemplet());
    for (INT_PTR i = 0; i < merged.GetSize(); ++i) {
        KpStMTCmbParam pair = merged[i];
        INT_PTR found = -1;
        for (INT_PTR t = GetSize() - 1; t >= 0 && found < 0; --t)
            if (GetAt(t).type == pair.type) found = t;
        if (found < 0) Add(pair);
        else if (pair.fields.IsEmpty()) RemoveAt(found);
        else SetAt(found, pair);
    }
    return (int)GetSize();
}
