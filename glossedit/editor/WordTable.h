// WordTable: the rows the word-list editor shows, and the bookkeeping of
// their sequence numbers. A row is a Chinese text, an English text and a
// sequence number; the list view of the dialog shows the rows in view
// order, and the word-list file keeps each row's entry at the slot of its
// number, so that sorting the view never changes the order of the file.
//
// Inserting a row before another gives it that row's number and moves
// every later number up by one; deleting a row moves them back. The
// numbers of a table are therefore always 0 to rows - 1, each once; where
// they are not (a table filled by hand), storing and sorting by number
// first number the rows anew in the order of their numbers, so that no
// row is ever dropped and no empty entry ever written.
#pragma once

#include <afx.h>

#include <vector>

#include "scribe/words/CWordsLt.h"

struct WordRow {
    CString chinese;    // the Chinese part, column 0
    CString english;    // the English part, column 1
    int sequence = 0;   // the slot of the entry in the file, column 2
};

class WordTable {
public:
    enum class SortKey {
        Entry,      // the joined entry text: the Chinese part first
        English,    // the English part
        Sequence,   // the sequence number: the order of the file
    };

    // An entry's parts: cut at its first "@" (the Chinese part before it)
    // and at the next (the English part between); without a second "@" the
    // English part is empty and the rest is the number, and an entry with
    // no "@" at all is shown as a Chinese text alone. The number is not
    // read: loading numbers the rows itself.
    static WordRow SplitEntry(const CString& entry);
    // Chinese + "@" + English + "@" + the number in decimal.
    static CString JoinEntry(const WordRow& row);

    WordTable() = default;
    // Rows as they are given, numbers and all.
    explicit WordTable(std::vector<WordRow> rows) : m_rows(std::move(rows)) {}

    // The entries of a list, numbered 0, 1, 2 ... in the list's order (the
    // numbers the file holds are not used).
    void Load(const CStringArray& entries);
    void Clear() { m_rows.clear(); }

    int Count() const { return (int)m_rows.size(); }
    bool Has(int row) const { return row >= 0 && row < Count(); }
    const WordRow& Row(int row) const { return m_rows[(size_t)row]; }
    const std::vector<WordRow>& Rows() const { return m_rows; }

    // The first row whose Chinese part is exactly the text; -1 for none.
    int FindChinese(const CString& chinese) const;
    // The first row with both parts exactly these; -1 for none.
    int FindPair(const CString& chinese, const CString& english) const;

    // A new last row numbered by its index.
    void Append(const CString& chinese, const CString& english);
    // A new row at the position of the given row, with that row's number;
    // every number from it on moves up by one.
    void InsertBefore(int row, const CString& chinese, const CString& english);
    // Removes the row; every number above its own moves down by one.
    void Remove(int row);
    // New texts for a row, which keeps its number.
    void Replace(int row, const CString& chinese, const CString& english);

    // Reorders the rows by a key, ascending by character code; rows with
    // equal keys keep their order.
    void Sort(SortKey key);

    // True when the numbers are 0 to rows - 1, each once.
    bool NumbersAreSlots() const;
    // Numbers the rows 0 to rows - 1 in the order of their present numbers
    // (rows of one number in view order) when they are not slots already;
    // true when a number changed.
    bool MendNumbers();

    // The word list the file holds: each row's entry at the slot of its
    // number (the numbers mended first).
    void StoreInto(CWordsLt& words);
    // The given rows as a list of their own, in the given order, numbered
    // 0, 1, 2 ...
    void ExportInto(const std::vector<int>& rows, CWordsLt& words) const;
    // All rows in view order with their numbers as they are.
    void ViewOrderInto(CWordsLt& words) const;

    // Appends the entries of another list: blanks are removed from each
    // Chinese part, and an entry whose two parts a row already has is
    // passed over. The number of rows added.
    int Import(const CStringArray& entries);

private:
    std::vector<WordRow> m_rows;
};
