// CWordsLt: the suite's Chinese-English word list, "kpWords.wds". The text
// tools look English texts up and add new pairs, the material-table
// libraries and the AutoCAD-host library only look up, and the word-list
// editor works on the entries directly; every one of them reads and writes
// the file through this one class, so that there is one file format.
//
// An entry is one GBK text: the Chinese part, "@", the English part, "@"
// and a decimal sequence number (照明@lighting@0). The file is exactly the
// MFC archive of the entry array, nothing before or after it: the count
// (16 bits, or 0xFFFF and 32 bits from 65535), then each entry as an
// archived string (a length byte below 255, else 0xFF and 16 bits up to
// 65533, else 0xFF, 0xFFFF and 32 bits), with every byte of the entry
// lowered by kFileByteOffset.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <memory>

#define WORDS_API __attribute__((visibility("default")))

// The entries of a word list: an array of strings that counts the calls
// that may change it (a non-const element access among them), so that the
// list's look-up tables know when the entries moved under them.
class WORDS_API CWordEntries : public CStringArray {
public:
    unsigned long long Changes() const { return m_changes; }

    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) { changed().CStringArray::SetSize(nNewSize, nGrowBy); }
    void RemoveAll() { changed().CStringArray::RemoveAll(); }
    const CString& GetAt(INT_PTR i) const { return CStringArray::GetAt(i); }
    CString& GetAt(INT_PTR i) { return changed().CStringArray::GetAt(i); }
    void SetAt(INT_PTR i, const CString& s) { changed().CStringArray::SetAt(i, s); }
    const CString& ElementAt(INT_PTR i) const { return CStringArray::ElementAt(i); }
    CString& ElementAt(INT_PTR i) { return changed().CStringArray::ElementAt(i); }
    const CString& operator[](INT_PTR i) const { return CStringArray::GetAt(i); }
    CString& operator[](INT_PTR i) { return changed().CStringArray::GetAt(i); }
    const CString* GetData() const { return CStringArray::GetData(); }
    CString* GetData() { return changed().CStringArray::GetData(); }
    void SetAtGrow(INT_PTR i, const CString& s) { changed().CStringArray::SetAtGrow(i, s); }
    INT_PTR Add(const CString& s) { return changed().CStringArray::Add(s); }
    INT_PTR Append(const CStringArray& src) { return changed().CStringArray::Append(src); }
    void Copy(const CStringArray& src) { changed().CStringArray::Copy(src); }
    void InsertAt(INT_PTR i, const CString& s, INT_PTR n = 1) { changed().CStringArray::InsertAt(i, s, n); }
    void InsertAt(INT_PTR i, const CStringArray* src) { changed().CStringArray::InsertAt(i, src); }
    void RemoveAt(INT_PTR i, INT_PTR n = 1) { changed().CStringArray::RemoveAt(i, n); }
    void Serialize(CArchive& ar) override { changed().CStringArray::Serialize(ar); }

private:
    CWordEntries& changed() {
        ++m_changes;
        return *this;
    }
    unsigned long long m_changes = 0;
};

class WORDS_API CWordsLt : public CObject {
    DECLARE_SERIAL(CWordsLt)

public:
    // The amount by which every byte of every entry is lowered (modulo 256)
    // in the file and raised again when it is read. One value for every
    // program that reads or writes a word list: a file written with another
    // amount does not read back.
    static constexpr BYTE kFileByteOffset = 0x25;

    CWordsLt();
    ~CWordsLt() override;

    // The entry array in the archive's form, in the archive's direction, as
    // the entries stand (no offset applied here). Reading throws the
    // archive's exception for a file that ends early or is malformed.
    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // Empties this list and appends copies of the other's entries in order.
    CWordsLt& CopyFrom(const CWordsLt& other);

    // Cuts an entry at its first two "@" (found by whole characters, so the
    // trail byte 0x40 of a character such as 丂 is no separator). Without a
    // second "@" the English part and the sequence part are both the rest.
    // 0, with the outputs untouched, for an entry without "@".
    static int SplitEntry(const CString& entry, CString& chinese, CString& english, CString& sequence);

    // Every byte of every entry lowered or raised by kFileByteOffset, in place.
    void EncodeEntries();
    void DecodeEntries();

    // The English part of the first entry whose Chinese part equals the key
    // once the ASCII blanks are removed from both; "" for an empty key, an
    // empty list or no match. (An entry without "@" has the parts of the
    // entry before it, as the list has always been read.) Found in a table
    // made once for the entries as they stand, not by reading every entry.
    CString LookupEnglish(CString chinese) const;
    // Replaces the English part of the first entry whose Chinese part equals
    // the text exactly (keeping its number), else appends "chinese@english@n"
    // with n the number of entries before the append. Found, and the list
    // grown, in time that does not grow with the list.
    void SetWord(CString chinese, CString english);

    // Replaces the entries by those of the file: 1, or 0 with the list as it
    // was for an empty path, a file that cannot be opened, an empty file or
    // one that is cut short or malformed.
    int LoadFile(CString path);
    // Writes the entries to the file, whole or not at all (a private file
    // beside it, then a rename): 1, or 0 for an empty path or a file that
    // cannot be written, which then stays as it was. The list itself is
    // left as it is, so it may be searched and saved again.
    int SaveFile(CString path);

    // The entries. Open to callers: the word-list editor fills it itself.
    CWordEntries m_entries;

private:
    struct Index;
    // The look-up tables of the entries, made when first asked for and
    // again after the entries changed otherwise than through SetWord.
    const Index& CurrentIndex() const;
    mutable std::unique_ptr<Index> m_index;
};
