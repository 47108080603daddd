// KpStTable: rows of texts under a label of titles.
#include "KpStTable.h"

#include <cstdlib>
#include <cstring>

#include "KpStr.h"

namespace {

// Stores rows of texts beneath a label of titles and finds, changes and sorts them by column
// index. The array overloads for writing rows wrap their values in a KpStRecord first, so a row is
// stored as a record of its own. Searches read fields through KpStRecord::GetAt, which makes a
// missing field equal to an empty text, whereas the calls that edit single fields reach into the
// row's array and must check its length themselves. InsertField and RemoveFieldByIndex change the
// label and the rows together to keep the columns aligned.
bool sameBytes(const CString& a, const CString& b) {
    return a.GetLength() == b.GetLength() && std::memcmp((const char*)a, (const char*)b, a.GetLength()) == 0;
}

// The held copy is needed because the first assignment overwrites row i. Both indexes must be
// valid.
void swapRecords(KpStRecordArray& records, int i, int j) {
    KpStRecord held = records[i];
    records[i] = records[j];
    records[j] = held;
}

}  // namespace

KpStTable::KpStTable() = default;

// CArray has no usable copy constructor, so the rows are copied in the body.
KpStTable::KpStTable(const KpStTable& other) : m_label(other.m_label) { m_records.Copy(other.m_records); }

KpStTable& KpStTable::operator=(const KpStTable& other) {
    if (this == &other) return *this;
    m_label = other.m_label;
    m_records.Copy(other.m_records);
    return *this;
}

KpStTable::~KpStTable() = default;

void KpStTable::SetLableRecord(KpStRecord& label) { m_label = label; }

void KpStTable::SetLableRecord(CStringArray& titles) { m_label.SetValueAr(titles); }

void KpStTable::GetLableRecord(KpStRecord& label) { label = m_label; }

void KpStTable::GetLableRecord(CStringArray& titles) { m_label.GetValueAr(titles); }

int KpStTable::GetFieldCount() { return m_label.GetLogicSize(); }

int KpStTable::GetTableLogicSize() { return (int)m_records.GetSize(); }

void KpStTable::RemoveAll() { m_records.RemoveAll(); }

int KpStTable::SetValueRecord(KpStRecord& record, int row) {
    if (!rowInRange(row)) return 0;
    m_records[row] = record;
    return 1;
}

int KpStTable::SetValueRecord(CStringArray& values, int row) {
    if (!rowInRange(row)) return 0;
    KpStRecord fresh;
    // An empty array leaves fresh empty, so the row is replaced by one without fields. The label's
    // array overload keeps its old titles in that case.
    fresh.SetValueAr(values);
    m_records[row] = fresh;
    return 1;
}

int KpStTable::GetValueRecord(KpStRecord& record, int row) {
    if (!rowInRange(row)) return 0;
    record = m_records[row];
    return 1;
}

int KpStTable::GetValueRecord(CStringArray& values, int row) {
    if (!rowInRange(row)) return 0;
    m_records[row].GetValueAr(values);
    return 1;
}

int KpStTable::SetValueRecord(int field, CString text, KpStRecord& record) {
    if (field < 0) return 0;
    int replaced = 0;
    for (int i = 0; i < (int)m_records.GetSize(); ++i) {
        // Rows too short for the field match an empty search text and are replaced too.
        if (!sameBytes(m_records[i].GetAt(field), text)) continue;
        m_records[i] = record;
        ++replaced;
    }
    return replaced;
}

int KpStTable::GetValueRecord(KpStRecordArray& records, int field, CString text) {
    if (field < 0) return 0;
    int found = 0;
    for (int i = 0; i < (int)m_records.GetSize(); ++i) {
        if (!sameBytes(m_records[i].GetAt(field), text)) continue;
        records.Add(m_records[i]);
        ++found;
    }
    return found;
}

int KpStTable::AddValueRecord(KpStRecord& record) {
    if (record.GetLogicSize() == 0) return -1;
    return (int)m_records.Add(record);
}

int KpStTable::AddValueRecord(CStringArray& values) {
    KpStRecord record;
    // An empty array leaves the record empty, which the record overload then refuses with -1.
    record.SetValueAr(values);
    return AddValueRecord(record);
}

int KpStTable::InsertValueRecord(KpStRecord& record, int row) {
    if (record.GetLogicSize() == 0) return -1;
    if (rowInRange(row)) {
        m_records.InsertAt(row, record);
        return row;
    }
    // A negative row also lands here and is appended, so callers should use the returned index
    // rather than the one they passed.
    return (int)m_records.Add(record);
}

int KpStTable::InsertValueRecord(CStringArray& values, int row) {
    KpStRecord record;
    record.SetValueAr(values);
    return InsertValueRecord(record, row);
}

int KpStTable::RemoveRecordByIndex(int row) {
    if (!rowInRange(row)) return 0;
    m_records.RemoveAt(row);
    return 1;
}

int KpStTable::RemoveRecordByLable(CString text, int field) {
    // A field past the label is refused. Without this bound it would read as empty in rows that
    // lack it, and an empty text would remove them.
    if (field < 0 || field >= GetFieldCount()) return 0;
    int removed = 0;
    // From the last row down, so the rows still to visit keep their indexes.
    for (int i = (int)m_records.GetSize() - 1; i >= 0; --i) {
        if (!sameBytes(m_records[i].GetAt(field), text)) continue;
        m_records.RemoveAt(i);
        ++removed;
    }
    return removed;
}

int KpStTable::HasThisRecordByName(int field, CString text) {
    if (field < 0) return -1;
    for (int i = 0; i < (int)m_records.GetSize(); ++i)
        if (sameBytes(m_records[i].GetAt(field), text)) return i;
    return -1;
}

int KpStTable::RenameRecordTextValue(int field, CString newText, int keyField, CString keyText) {
    if (field < 0 || keyField < 0) return 0;
    int changed = 0;
    for (int i = 0; i < (int)m_records.GetSize(); ++i) {
        CStringArray& values = m_records[i].m_values;
        // Rows lacking either field are skipped, so here an empty key text does not match a
        // missing field, unlike in the searches.
        if (field >= (int)values.GetSize() || keyField >= (int)values.GetSize()) continue;
        if (!sameBytes(values[keyField], keyText)) continue;
        values[field] = newText;
        ++changed;
    }
    return changed;
}

void KpStTable::RenameRecordTextValue(int field, CString newText) {
    if (field < 0) return;
    for (int i = 0; i < (int)m_records.GetSize(); ++i) {
        CStringArray& values = m_records[i].m_values;
        if (field < (int)values.GetSize()) values[field] = newText;
    }
}

int KpStTable::InsertField(int field, CString title) {
    // An index equal to the field count is allowed and adds the column at the end.
    if (field < 0 || field > GetFieldCount()) return 0;
    m_label.m_values.InsertAt(field, title);
    for (int i = 0; i < (int)m_records.GetSize(); ++i) {
        // Short rows are first filled with empty texts up to the index: a row of 1 value gets 2
        // more before a column goes in at 3.
        CStringArray& values = m_records[i].m_values;
        while ((int)values.GetSize() < field) values.Add(CString());
        values.InsertAt(field, CString());
    }
    return 1;
}

int KpStTable::RemoveFieldByIndex(int field) {
    if (field < 0 || field >= GetFieldCount()) return 0;
    m_label.m_values.RemoveAt(field);
    for (int i = 0; i < (int)m_records.GetSize(); ++i) {
        CStringArray& values = m_records[i].m_values;
        // A row too short to have the column has nothing to remove, and its remaining fields stay
        // in place.
        if (field < (int)values.GetSize()) values.RemoveAt(field);
    }
    return 1;
}

int KpStTable::RemoveFieldByLable(CString title) {
    int field = KpStr::FindStrInStrArr(m_label.m_values, title, 1);
    // A negative search result means that no title matched, so nothing is removed.
    return field < 0 ? 0 : RemoveFieldByIndex(field);
}

// An exchange sort: each pass brings the row that belongs at i there by swapping. Rows with equal
// keys can change order: keys 2, 2, 1 swap the first row with the last, which puts it behind its
// equal.
void KpStTable::Sort(int field, int ascending, int numeric) {
    const int n = (int)m_records.GetSize();
    if (field < 0 || n < 2) return;
    // Keys are taken once and exchanged with their rows.
    CStringArray textKeys;
    CArray<double, double> numberKeys;
    for (int i = 0; i < n; ++i) {
        CString key = m_records[i].GetAt(field);
        textKeys.Add(key);
        // As text "10" sorts before "9"; by number 9 comes first. The zeros for a text sort just
        // keep the two key arrays the same length.
        numberKeys.Add(numeric ? std::atof(key) : 0.0);
    }
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            int order = numeric ? (numberKeys[j] < numberKeys[i] ? -1 : numberKeys[j] > numberKeys[i] ? 1 : 0)
                                : std::strcmp(textKeys[j], textKeys[i]);
            // Equal keys give order 0 and cause no swap in either direction.
            bool jFirst = ascending ? order < 0 : order > 0;
            if (!jFirst) continue;
            swapRecords(m_records, i, j);
            // The keys must follow their rows, or later comparisons would judge a row by another
            // row's key.
            CString t = textKeys[i];
            textKeys[i] = textKeys[j];
            textKeys[j] = t;
            double d = numberKeys[i];
            numberKeys[i] = numberKeys[j];
            numberKeys[j] = d;
        }
    }
}
