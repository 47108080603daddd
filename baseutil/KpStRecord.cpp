// KpStRecord: a row of texts.
#include "KpStRecord.h"

// Holds one row of texts and hands it in and out as copies, so a caller's array stays separate
// from the record.
KpStRecord::KpStRecord() = default;

// CStringArray cannot be copy-constructed, so the texts are copied explicitly.
KpStRecord::KpStRecord(const KpStRecord& other) { m_values.Copy(other.m_values); }

KpStRecord& KpStRecord::operator=(const KpStRecord& other) {
    if (this != &other) m_values.Copy(other.m_values);
    return *this;
}

KpStRecord::~KpStRecord() = default;

void KpStRecord::GetValueAr(CStringArray& values) {
    values.RemoveAll();
    values.Append(m_values);
}

void KpStRecord::SetValueAr(CStringArray& values) {
    if (values.GetSize() == 0) return;
    if (&values != &m_values) m_values.Copy(values);
}

int KpStRecord::GetLogicSize() { return (int)m_values.GetSize(); }

CString KpStRecord::GetAt(unsigned int index) {
    // A negative index arrives as a huge unsigned value and also gives the empty text.
    if (index >= (unsigned int)m_values.GetSize()) return CString();
    return m_values.GetAt(index);
}
