// The combined fields of a column and their text forms; see
// KpStExcelMTCmbParamArray.h. Each member is the operation of
// equiplist_shared/CombinedFields.h, as in the material-table library's
// KpStMTCmbParamArray.
#include "equipsheet/KpStExcelMTCmbParamArray.h"

#include "equiplist_shared/CombinedFields.h"

using namespace combinedfields;

KpStExcelMTCmbParamArray::KpStExcelMTCmbParamArray() { SetSize(0, kGrowBy); }

// The base starts empty because Copy brings in the pairs.
KpStExcelMTCmbParamArray::KpStExcelMTCmbParamArray(const KpStExcelMTCmbParamArray& other) : CArray() {
    SetSize(0, kGrowBy);
    Copy(other);
}

KpStExcelMTCmbParamArray& KpStExcelMTCmbParamArray::operator=(const KpStExcelMTCmbParamArray& other) {
    // Keeps the size and sets only the growth step; Copy then replaces the pairs.
    SetSize(GetSize(), kGrowBy);
    Copy(other);
    return *this;
}

KpStExcelMTCmbParamArray::~KpStExcelMTCmbParamArray() = default;

int KpStExcelMTCmbParamArray::SetCmbParam(CString text) { return SetFromStored(*this, text); }

CString KpStExcelMTCmbParamArray::GetCmbParam(int stored) const { return TextOf(*this, stored); }

// The namespace must be spelled out, because inside the class the member FindType hides the
// function of the same name.
int KpStExcelMTCmbParamArray::FindType(const CString& type) const { return combinedfields::FindType(*this, type); }

CString KpStExcelMTCmbParamArray::GetCmbNameByType(CString type) const { return FieldsOfType(*this, type); }

int KpStExcelMTCmbParamArray::GetAllSegNameInTemplet(CStringArray& names) const { return AddFieldNames(*this, names); }

void KpStExcelMTCmbParamArray::ResetValue() { EmptyFields(*this); }

void KpStExcelMTCmbParamArray::AppendNewType(const KpStExcelMTCmbParamArray& other) {
    // Works from a copy, so the source stays fixed while this array grows, even when both are the
    // same array.
    AppendNewTypes(*this, KpStExcelMTCmbParamArray(other));
}

CString KpStExcelMTCmbParamArray::GetTitleTipString() const { return TitleTipOf(*this); }

const char* KpStExcelMTCmbParamArray::BuiltInTemplet() { return kBuiltInTemplet; }

int KpStExcelMTCmbParamArray::SetBuiltInMerged(const KpStExcelMTCmbParamArray& given) {
    // The copy is taken before this array is rebuilt, so given may be this array itself.
    return MergeIntoBuiltIn(*this, KpStExcelMTCmbParamArray(given));
}
