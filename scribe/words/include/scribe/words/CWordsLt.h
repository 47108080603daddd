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

#define WORDS_API __attribute__((visibility("default")))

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
    // empty list or no match.
    CString LookupEnglish(CString chinese) const;
    // Replaces the English part of the first entry whose Chinese part equals
    // the text exactly (keeping its number), else appends "chinese@english@n"
    // with n the number of entries before the append.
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
    CStringArray m_entries;
};
