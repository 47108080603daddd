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
