// The combined fields of a column and their text forms; see
// KpStMTCmbParamArray.h. Each member is the operation of
// equiplist_shared/CombinedFields.h, which the Excel table library's
// KpStExcelMTCmbParamArray carries as well.
#include "equiplist/KpStMTCmbParamArray.h"

#include "equiplist_shared/CombinedFields.h"

using namespace combinedfields;

// Lets a column's array of combined fields read and write its text forms, look up types and merge
// with other arrays by passing itself to the functions of combinedfields.
KpStMTCmbParamArray::KpStMTCmbParamArray() { SetSize(0, kGrowBy); }

KpStMTCmbParamArray::KpStMTCmbParamArray(const KpStMTCmbParamArray& other) : CArray() {
    SetSize(0, kGrowBy);
    Copy(other);
}

KpStMTCmbParamArray& KpStMTCmbParamArray::operator=(const KpStMTCmbParamArray& other) {
    // Passing the present size changes the growth step and keeps the items; with 0 here, assigning
    // an array to itself would lose them.
    SetSize(GetSize(), kGrowBy);
    Copy(other);
    return *this;
}

KpStMTCmbParamArray::~KpStMTCmbParamArray() = default;

int KpStMTCmbParamArray::SetCmbParam(CString text) { return SetFromStored(*this, text); }

CString KpStMTCmbParamArray::GetCmbParam(int stored) const { return TextOf(*this, stored); }

// The namespace must be spelled out, as the bare name would find this member and hide the
// function.
int KpStMTCmbParamArray::FindType(const CString& type) const { return combinedfields::FindType(*this, type); }

CString KpStMTCmbParamArray::GetCmbNameByType(CString type) const { return FieldsOfType(*this, type); }

int KpStMTCmbParamArray::GetAllSegNameInTemplet(CStringArray& names) const { return AddFieldNames(*this, names); }

void KpStMTCmbParamArray::ResetValue() { EmptyFields(*this); }

// Works from a copy of other, so an array appended to itself is not read while it grows.
void KpStMTCmbParamArray::AppendNewType(const KpStMTCmbParamArray& other) {
    AppendNewTypes(*this, KpStMTCmbParamArray(other));
}

CString KpStMTCmbParamArray::GetTitleTipString() const { return TitleTipOf(*this); }

const char* KpStMTCmbParamArray::BuiltInTemplet() { return kBuiltInTemplet; }

int KpStMTCmbParamArray::SetBuiltInMerged(const KpStMTCmbParamArray& given) {
    return MergeIntoBuiltIn(*this, KpStMTCmbParamArray(given));
}
