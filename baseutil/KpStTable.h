// KpStTable: the suite's in-memory table of texts - a label record of
// column titles and an ordered list of value records. Database queries
// deliver it, Excel sheets are written from and read into it, Word tables
// are built from it. A plain value: copying a table copies every text.
//
// Rows need not be as long as the label; a missing field reads as an empty
// text. Texts compare byte for byte. Rows count from 0.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "KpStRecord.h"
#include "baseutil_export.h"

typedef CArray<KpStRecord, KpStRecord&> KpStRecordArray;

class BASEUTIL_API KpStTable {
public:
    KpStTable();
    KpStTable(const KpStTable& other);
    KpStTable& operator=(const KpStTable& other);
    virtual ~KpStTable();

    // From a record the label is copied even when empty; from an array an
    // empty array leaves the titles as they are.
    void SetLableRecord(KpStRecord& label);
    void SetLableRecord(CStringArray& titles);
    void GetLableRecord(KpStRecord& label);
    void GetLableRecord(CStringArray& titles);
    int GetFieldCount();
    int GetTableLogicSize();
    // Removes every row; the label stays.
    void RemoveAll();

    // By row: 0 when the row is out of range, else 1.
    int SetValueRecord(KpStRecord& record, int row);
    int SetValueRecord(CStringArray& values, int row);
    int GetValueRecord(KpStRecord& record, int row);
    int GetValueRecord(CStringArray& values, int row);
    // By value: every row whose field equals the text. The search output is
    // appended to, not emptied. Both return the number of rows.
    int SetValueRecord(int field, CString text, KpStRecord& record);
    int GetValueRecord(KpStRecordArray& records, int field, CString text);

    // -1 for an empty record; else the index of the new row.
    int AddValueRecord(KpStRecord& record);
    int AddValueRecord(CStringArray& values);
    // Inserted before the row when it exists, appended otherwise.
    int InsertValueRecord(KpStRecord& record, int row);
    int InsertValueRecord(CStringArray& values, int row);

    int RemoveRecordByIndex(int row);
    // Note the order: the text first, then the field.
    int RemoveRecordByLable(CString text, int field);
    // The first row whose field equals the text, or -1.
    int HasThisRecordByName(int field, CString text);
    // Sets the field in the rows whose key field equals the key text.
    int RenameRecordTextValue(int field, CString newText, int keyField, CString keyText);
    // Sets the field in every row long enough to have it.
    void RenameRecordTextValue(int field, CString newText);

    // A new column at the index (up to the field count): a title in the
    // label and an empty text in every row.
    int InsertField(int field, CString title);
    int RemoveFieldByIndex(int field);
    int RemoveFieldByLable(CString title);

    // Orders the rows by one field, as text or by numeric value (texts that
    // are not numbers sort as 0). Not stable.
    void Sort(int field, int ascending, int numeric);

private:
    bool rowInRange(int row) const { return row >= 0 && row < (int)m_records.GetSize(); }

    KpStRecord m_label;          // the column titles; their number is the field count
    KpStRecordArray m_records;   // the value records, in order
};
