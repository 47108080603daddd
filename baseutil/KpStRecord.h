// KpStRecord: one row of a KpStTable (or its label of column titles), an
// array of texts in column order. A plain value: copies copy every text.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "baseutil_export.h"

class KpStTable;

class BASEUTIL_API KpStRecord {
public:
    KpStRecord();
    KpStRecord(const KpStRecord& other);
    KpStRecord& operator=(const KpStRecord& other);
    virtual ~KpStRecord();

    // The array is emptied, then receives a copy of the values.
    void GetValueAr(CStringArray& values);
    // Replaces the values by a copy of the array; an empty array changes
    // nothing, so that an empty read never wipes a record.
    void SetValueAr(CStringArray& values);
    int GetLogicSize();
    // The value at the index, or an empty text past the end.
    CString GetAt(unsigned int index);

private:
    friend class KpStTable;  // the field operations reshape rows directly

    CStringArray m_values;  // the field texts, in column order
};
