// The word list: its entries, its look-ups and its file; see CWordsLt.h.
#include "scribe/words/CWordsLt.h"

#include <string>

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

void shiftEntries(CStringArray& entries, int delta) {
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) entries[i] = shifted(entries[i], delta);
}

// The position of the first "@" of the text at or after from, by whole
// characters; -1 when there is none.
int findSeparator(const CString& text, int from) {
    const std::string_view view((LPCSTR)text + from, (size_t)(text.GetLength() - from));
    const size_t at = vaelmor::gbkFindFirstOf(view, "@");
    return at == std::string_view::npos ? -1 : from + (int)at;
}

CString withoutBlanks(CString text) {
    text.Remove(' ');
    return text;
}

}  // namespace

CWordsLt::CWordsLt() { m_entries.SetSize(0, 128); }

CWordsLt::~CWordsLt() { m_entries.RemoveAll(); }

void CWordsLt::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    m_entries.Serialize(ar);
}

void CWordsLt::AssertValid() const {}

void CWordsLt::Dump(CDumpContext&) const {}

CWordsLt& CWordsLt::CopyFrom(const CWordsLt& other) {
    m_entries.RemoveAll();
    for (INT_PTR i = 0; i < other.m_entries.GetSize(); ++i) m_entries.Add(other.m_entries[i]);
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
    const CString key = withoutBlanks(chinese);
    // The parts of an entry without "@" are those of the entry before it,
    // as the list has always been read.
    CString entryChinese, english, sequence;
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
        SplitEntry(m_entries[i], entryChinese, english, sequence);
        if (withoutBlanks(entryChinese) == key) return english;
    }
    return CString();
}

void CWordsLt::SetWord(CString chinese, CString english) {
    const INT_PTR count = m_entries.GetSize();
    CString entryChinese, entryEnglish, sequence;
    for (INT_PTR i = 0; i < count; ++i) {
        SplitEntry(m_entries[i], entryChinese, entryEnglish, sequence);
        if (entryChinese == chinese) {
            m_entries[i] = entryChinese + "@" + english + "@" + sequence;
            return;
        }
    }
    CString number;
    number.Format("%d", (int)count);
    m_entries.Add(chinese + "@" + english + "@" + number);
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
    CopyFrom(read);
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
        CMemFile memory;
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
