// The word list: its entries, its look-ups and its file; see CWordsLt.h.
#include "scribe/words/CWordsLt.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "WordTable.h"

#include "vaelmor/codepage.h"
#include "vaelmor/whole_file.h"

IMPLEMENT_SERIAL(CWordsLt, CObject, 1)

namespace {

// Every byte of a text moved by delta, modulo 256; the length is kept.
CString shifted(const CString& text, int delta) {
    CString out = text;
    const int n = out.GetLength();
    char* bytes = out.GetBuffer(n);
    for (int i = 0; i < n; ++i) bytes[i] = (char)(BYTE)((BYTE)bytes[i] + delta);
    out.ReleaseBuffer(n);
    return out;
}

void shiftEntries(CWordEntries& entries, int delta) {
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) entries[i] = shifted(entries[i], delta);
}

// The position of the first "@" of the text at or after from, by whole
// characters; -1 when there is none.
int findSeparator(const CString& text, int from) {
    const std::string_view view((LPCSTR)text + from, (size_t)(text.GetLength() - from));
    const size_t at = vaelmor::gbkFindFirstOf(view, "@");
    return at == std::string_view::npos ? -1 : from + (int)at;
}

std::string_view bytesOf(const CString& text) { return std::string_view((LPCSTR)text, (size_t)text.GetLength()); }

// The text without its ASCII blanks: the text itself when it has no blank
// byte at all, else the copy made in room.
std::string_view withoutBlanks(const CString& text, CString& room) {
    if (!std::memchr((LPCSTR)text, ' ', (size_t)text.GetLength())) return bytesOf(text);
    room = text;
    room.Remove(' ');
    return bytesOf(room);
}

// Files entry i under its Chinese part and under its key (with its English
// part), each where no entry before it is filed.
void fileEntry(WordTable& table, std::string_view chinese, uint64_t chineseHash, std::string_view key,
               uint64_t keyHash, int64_t i, std::string_view english) {
    const bool sameText = key == chinese;
    const ptrdiff_t found = table.find(chinese, chineseHash);
    if (found < 0 && sameText) {
        table.add(chinese, chineseHash, i, i, english);
        return;
    }
    if (found < 0)
        table.add(chinese, chineseHash, i, -1, std::string_view());
    else if (table.chineseEntry(found) < 0)
        table.setChineseEntry(found, i);
    const ptrdiff_t keyed = sameText ? found : table.find(key, keyHash);
    if (keyed < 0)
        table.add(key, keyHash, -1, i, english);
    else if (table.keyEntry(keyed) < 0)
        table.setKey(keyed, i, english);
}

}  // namespace

// The look-up table of the entries as they stood at `changes`: the first
// entry of each Chinese part as it stands, and the English part of the
// first entry of each key (the Chinese part without ASCII blanks).
struct CWordsLt::Index {
    unsigned long long changes = 0;
    WordTable table;
};

CWordsLt::CWordsLt() = default;

CWordsLt::~CWordsLt() = default;

const CWordsLt::Index& CWordsLt::CurrentIndex() const {
    if (m_index && m_index->changes == m_entries.Changes()) return *m_index;
    auto index = std::make_unique<Index>();
    const INT_PTR count = m_entries.GetSize();
    index->table.reserve((size_t)count);
    // The parts of an entry without "@" are those of the entry before it,
    // as the list has always been read: such an entry is never the first
    // of its parts, but for one that stands before every entry with "@".
    CString chinese, english, sequence, room;
    for (INT_PTR i = 0; i < count; ++i) {
        SplitEntry(m_entries[i], chinese, english, sequence);
        const std::string_view exact = bytesOf(chinese), key = withoutBlanks(chinese, room);
        const uint64_t exactHash = WordTable::hashOf(exact);
        fileEntry(index->table, exact, exactHash, key, key == exact ? exactHash : WordTable::hashOf(key), i,
                  bytesOf(english));
    }
    index->changes = m_entries.Changes();
    m_index = std::move(index);
    return *m_index;
}

void CWordsLt::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    m_entries.Serialize(ar);
}

void CWordsLt::AssertValid() const {}

void CWordsLt::Dump(CDumpContext&) const {}

CWordsLt& CWordsLt::CopyFrom(const CWordsLt& other) {
    if (&other == this) return *this;
    // Room for all at once: no copy of the array as it grows.
    const INT_PTR count = other.m_entries.GetSize();
    m_entries.RemoveAll();
    m_entries.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i) m_entries[i] = other.m_entries[i];
    return *this;
}

int CWordsLt::SplitEntry(const CString& entry, CString& chinese, CString& english, CString& sequence) {
    const int first = findSeparator(entry, 0);
    if (first < 0) return 0;
    chinese = entry.Left(first);
    const CString rest = entry.Mid(first + 1);
    const int second = findSeparator(rest, 0);
    if (second < 0) {
        english = rest;
        sequence = rest;
        return 1;
    }
    english = rest.Left(second);
    sequence = rest.Mid(second + 1);
    return 1;
}

void CWordsLt::EncodeEntries() { shiftEntries(m_entries, -(int)kFileByteOffset); }

void CWordsLt::DecodeEntries() { shiftEntries(m_entries, (int)kFileByteOffset); }

CString CWordsLt::LookupEnglish(CString chinese) const {
    if (chinese.IsEmpty() || m_entries.GetSize() == 0) return CString();
    CString room;
    const std::string_view key = withoutBlanks(chinese, room);
    const WordTable& table = CurrentIndex().table;
    const ptrdiff_t found = table.find(key, WordTable::hashOf(key));
    if (found < 0 || table.keyEntry(found) < 0) return CString();
    return CString(table.english(found));
}

void CWordsLt::SetWord(CString chinese, CString english) {
    CurrentIndex();
    Index& index = *m_index;
    WordTable& table = index.table;
    const INT_PTR count = m_entries.GetSize();
    CString room;
    const std::string_view exact = bytesOf(chinese), key = withoutBlanks(chinese, room);
    const uint64_t exactHash = WordTable::hashOf(exact);
    const uint64_t keyHash = key == exact ? exactHash : WordTable::hashOf(key);
    const ptrdiff_t found = table.find(exact, exactHash);
    if (found >= 0 && table.chineseEntry(found) >= 0) {
        // The entry's own parts; one without "@" (before every entry with
        // one, so its parts are empty) has the chinese part "" and no number.
        const INT_PTR i = (INT_PTR)table.chineseEntry(found);
        CString entryChinese, entryEnglish, sequence;
        SplitEntry(m_entries[i], entryChinese, entryEnglish, sequence);
        m_entries[i] = entryChinese + "@" + english + "@" + sequence;
        const ptrdiff_t keyed = key == exact ? found : table.find(key, keyHash);
        if (keyed >= 0 && table.keyEntry(keyed) == i) table.setKey(keyed, i, bytesOf(english));
        index.changes = m_entries.Changes();
        return;
    }
    CString number;
    number.Format("%d", (int)count);
    // The list grows by as much as it holds: an append costs the same at
    // any size.
    if (count >= 128) m_entries.SetSize(count, count);
    m_entries.Add(chinese + "@" + english + "@" + number);
    fileEntry(table, exact, exactHash, key, keyHash, count, bytesOf(english));
    index.changes = m_entries.Changes();
}

int CWordsLt::LoadFile(CString path) {
    if (path.IsEmpty()) return 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return 0;
    if (file.GetLength() == 0) return 0;
    // A file cut short or holding a prefix the archive does not know ends
    // the read with the archive's exception; the list keeps its entries
    // and the caller hears 0, as for a file that does not open.
    CWordsLt read;
    try {
        CArchive archive(&file, CArchive::load, 4096);
        read.Serialize(archive);
        archive.Close();
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    file.Close();
    // The entries read are taken over, not copied one by one.
    const INT_PTR count = read.m_entries.GetSize();
    m_entries.RemoveAll();
    m_entries.SetSize(count);
    for (INT_PTR i = 0; i < count; ++i) m_entries[i] = std::move(read.m_entries[i]);
    DecodeEntries();
    return 1;
}

int CWordsLt::SaveFile(CString path) {
    if (path.IsEmpty()) return 0;
    // The file form is made on a copy: the list stays searchable, and a
    // second save writes the same bytes again.
    CWordsLt encoded;
    encoded.CopyFrom(*this);
    encoded.EncodeEntries();
    std::string bytes;
    try {
        // Room for the whole archive at once: the count, and each entry with
        // its longest length prefix.
        size_t room = 6;
        for (INT_PTR i = 0; i < encoded.m_entries.GetSize(); ++i)
            room += 7 + (size_t)encoded.m_entries[i].GetLength();
        CMemFile memory((UINT)std::min<size_t>(room, 0x7fffffff));
        {
            CArchive archive(&memory, CArchive::store, 4096);
            encoded.Serialize(archive);
            archive.Close();
        }
        const ULONGLONG length = memory.GetLength();
        bytes.resize((size_t)length);
        memory.SeekToBegin();
        if (length) memory.Read(bytes.data(), (UINT)length);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    return vaelmor::replaceWholeFile((LPCSTR)path, bytes) ? 1 : 0;
}
