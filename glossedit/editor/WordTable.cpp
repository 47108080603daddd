// The rows of the word-list editor; see WordTable.h.
#include "WordTable.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

CString numberText(int n) {
    CString text;
    text.Format("%d", n);
    return text;
}

// The key of a row as the sort compares it.
CString keyOf(const WordRow& row, WordTable::SortKey key) {
    return key == WordTable::SortKey::English ? row.english : WordTable::JoinEntry(row);
}

}  // namespace

WordRow WordTable::SplitEntry(const CString& entry) {
    WordRow row;
    CString english, sequence;
    if (!CWordsLt::SplitEntry(entry, row.chinese, english, sequence)) {
        row.chinese = entry;
        return row;
    }
    // CWordsLt gives the rest as English and number both when there is no
    // second "@"; the editor shows an empty English part then.
    const bool secondSeparator = row.chinese.GetLength() + 1 + english.GetLength() < entry.GetLength();
    if (secondSeparator) row.english = english;
    return row;
}

CString WordTable::JoinEntry(const WordRow& row) { return row.chinese + "@" + row.english + "@" + numberText(row.sequence); }

void WordTable::Load(const CStringArray& entries) {
    m_rows.clear();
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        WordRow row = SplitEntry(entries[i]);
        row.sequence = (int)i;
        m_rows.push_back(row);
    }
}

int WordTable::FindChinese(const CString& chinese) const {
    for (int i = 0; i < Count(); ++i)
        if (m_rows[(size_t)i].chinese == chinese) return i;
    return -1;
}

int WordTable::FindPair(const CString& chinese, const CString& english) const {
    for (int i = 0; i < Count(); ++i)
        if (m_rows[(size_t)i].chinese == chinese && m_rows[(size_t)i].english == english) return i;
    return -1;
}

void WordTable::Append(const CString& chinese, const CString& english) {
    m_rows.push_back(WordRow{chinese, english, Count()});
}

void WordTable::InsertBefore(int row, const CString& chinese, const CString& english) {
    if (!Has(row)) return;
    const int number = m_rows[(size_t)row].sequence;
    for (WordRow& r : m_rows)
        if (r.sequence >= number) ++r.sequence;
    m_rows.insert(m_rows.begin() + row, WordRow{chinese, english, number});
}

void WordTable::Remove(int row) {
    if (!Has(row)) return;
    const int number = m_rows[(size_t)row].sequence;
    m_rows.erase(m_rows.begin() + row);
    for (WordRow& r : m_rows)
        if (r.sequence > number) --r.sequence;
}

void WordTable::Replace(int row, const CString& chinese, const CString& english) {
    if (!Has(row)) return;
    m_rows[(size_t)row].chinese = chinese;
    m_rows[(size_t)row].english = english;
}

void WordTable::Sort(SortKey key) {
    if (key == SortKey::Sequence) {
        MendNumbers();
        std::vector<WordRow> slots(m_rows.size());
        for (const WordRow& r : m_rows) slots[(size_t)r.sequence] = r;
        m_rows.swap(slots);
        return;
    }
    // A stable sort is the insertion of each row before the first placed
    // row that is greater; strcmp orders by unsigned bytes, which is the
    // order of character codes for GBK text.
    std::stable_sort(m_rows.begin(), m_rows.end(), [key](const WordRow& a, const WordRow& b) {
        return std::strcmp(keyOf(a, key), keyOf(b, key)) < 0;
    });
}

bool WordTable::NumbersAreSlots() const {
    std::vector<bool> taken(m_rows.size(), false);
    for (const WordRow& r : m_rows) {
        if (r.sequence < 0 || r.sequence >= Count() || taken[(size_t)r.sequence]) return false;
        taken[(size_t)r.sequence] = true;
    }
    return true;
}

bool WordTable::MendNumbers() {
    if (NumbersAreSlots()) return false;
    std::vector<int> order((size_t)Count());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return m_rows[(size_t)a].sequence < m_rows[(size_t)b].sequence; });
    for (int slot = 0; slot < Count(); ++slot) m_rows[(size_t)order[(size_t)slot]].sequence = slot;
    return true;
}

void WordTable::StoreInto(CWordsLt& words) {
    MendNumbers();
    words.m_entries.SetSize(Count());
    for (const WordRow& r : m_rows) words.m_entries[r.sequence] = JoinEntry(r);
}

void WordTable::ExportInto(const std::vector<int>& rows, CWordsLt& words) const {
    words.m_entries.RemoveAll();
    for (int row : rows) {
        if (!Has(row)) continue;
        WordRow numbered = m_rows[(size_t)row];
        numbered.sequence = (int)words.m_entries.GetSize();
        words.m_entries.Add(JoinEntry(numbered));
    }
}

void WordTable::ViewOrderInto(CWordsLt& words) const {
    words.m_entries.RemoveAll();
    for (const WordRow& r : m_rows) words.m_entries.Add(JoinEntry(r));
}

int WordTable::Import(const CStringArray& entries) {
    int added = 0;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        WordRow row = SplitEntry(entries[i]);
        row.chinese.Remove(' ');
        if (FindPair(row.chinese, row.english) >= 0) continue;
        Append(row.chinese, row.english);
        ++added;
    }
    return added;
}
