// Archives in the original's byte layout: the string length prefixes and
// the counts at their boundaries, the word-list file form of a string
// array, UTF-16 strings written by wide programs, and damaged files that
// must end in CArchiveException, never in a crash or a huge allocation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxcoll.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace {

// Storing leaves the file position behind the last byte, so the length is taken first and the file
// rewound before it is read. The position stands at the end again afterwards.
std::string bytesOf(CMemFile& file) {
    ULONGLONG length = file.GetLength();
    std::string bytes((size_t)length, '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)length);
    return bytes;
}

// `count` is in bytes, two digits each. Bytes shorter than that give a shorter text, so a
// truncated archive shows up as an unequal prefix and not as a read past the end.
std::string hex(const std::string& bytes, size_t count) {
    std::string out;
    static const char digits[] = "0123456789ABCDEF";
    for (size_t i = 0; i < count && i < bytes.size(); ++i) {
        out += digits[(unsigned char)bytes[i] >> 4];
        out += digits[(unsigned char)bytes[i] & 15];
    }
    return out;
}

template <class Write>
std::string stored(Write write) {
    CMemFile file;
    {
        // The inner block ends the archive before the bytes are taken: its destructor flushes the
        // buffer into the file, and without that the tail of the data would be missing.
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    return bytesOf(file);
}

// Loads from the bytes; returns the cause of the CArchiveException, or -1.
template <class Read>
int loaded(const std::string& bytes, Read read) {
    CMemFile file;
    file.Write(bytes.data(), (UINT)bytes.size());
    // Write left the position at the end, where a load would find nothing.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (CArchiveException* e) {
        // The cause is copied first because Delete may free the exception object. Exceptions of
        // other types are not caught here and fail the calling test.
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(ArchiveLayout, StringLengthPrefixesAtTheirBoundaries) {
    struct PrefixCase {
        int length;
        const char* prefix;  // hex
    };
    // Up to 254 the length is one byte. From 255 on, FF announces a low-byte-first word, so 65533
    // (0xFFFD) gives FF FD FF. From 65534 on, the word is FFFF and four more bytes follow: 70000
    // is 0x00011170, stored as 70 11 01 00.
    const PrefixCase cases[] = {
        {0, "00"},
        {254, "FE"},
        {255, "FFFF00"},
        {65533, "FFFDFF"},
        {65534, "FFFFFFFEFF0000"},  // 0xFFFE would be read as the mark of a UTF-16 string
        {65535, "FFFFFFFFFF0000"},
        {70000, "FFFFFF70110100"},
    };
    for (const auto& c : cases) {
        CString text('k', c.length);
        std::string bytes = stored([&](CArchive& ar) { ar << text; });
        std::string prefix = c.prefix;
        EXPECT_EQ(hex(bytes, prefix.size() / 2), prefix) << c.length;
        // Two hex digits make one byte, so length 255 with prefix FFFF00 must fill 3 + 255 = 258
        // bytes, with no terminator behind the text.
        EXPECT_EQ(bytes.size(), prefix.size() / 2 + (size_t)c.length) << c.length;
        CString back;
        EXPECT_EQ(loaded(bytes, [&](CArchive& ar) { ar >> back; }), -1) << c.length;
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(ArchiveLayout, CountsAtTheirBoundaries) {
    struct CountCase {
        INT_PTR count;
        const char* prefix;
    };
    // A count is a word up to 65534, and FFFF followed by four bytes beyond that. Unlike a string
    // length, 0xFFFE is an ordinary value here.
    const CountCase cases[] = {{0, "0000"}, {65534, "FEFF"}, {65535, "FFFFFFFF0000"}, {65536, "FFFF00000100"}};
    for (const auto& c : cases) {
        CStringArray array;
        array.SetSize(c.count);
        // Only the last element gets text; those before it stay empty. Finding it again at the
        // last index shows that each empty string was read back at its exact size. Count 0 has no
        // last element, hence the guard.
        if (c.count) {
            array[c.count - 1] = "末";
        }
        std::string bytes = stored([&](CArchive& ar) { array.Serialize(ar); });
        std::string prefix = c.prefix;
        EXPECT_EQ(hex(bytes, prefix.size() / 2), prefix) << c.count;
        CStringArray back;
        EXPECT_EQ(loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); }), -1) << c.count;
        ASSERT_EQ(back.GetSize(), c.count);
        if (c.count) {
            EXPECT_EQ(back[c.count - 1], "末");
        }
    }
}

TEST(ArchiveLayout, WordListFileHoldsTheArrayAndNothingElse) {
    std::string folder = vaelmor::testing::makeTempDir("words");
    CString path = vaelmor::toWindowsPath(folder + "kpWords.wds").c_str();
    CStringArray entries;
    entries.Add("照明@lighting@1");
    entries.Add(CString('x', 300));
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        CArchive ar(&file, CArchive::store, 4096);
        entries.Serialize(ar);
        // The archive is closed while the file is still open, because closing writes out what its
        // buffer holds.
        ar.Close();
        file.Close();
    }
    // The count 2 is the word 02 00, with an explicit length because a plain literal would stop at
    // the zero byte. The first entry has 4 GBK bytes plus 11 ASCII ones, 15 or 0F; 300 is 0x012C,
    // so FF 2C 01.
    std::string expected = std::string("\x02\x00", 2) + "\x0F" + "照明@lighting@1" + "\xFF\x2C\x01" + std::string(300, 'x');
    EXPECT_EQ(vaelmor::testing::readFile(folder + "kpWords.wds"), expected);

    CFile file(path, CFile::modeRead);
    CArchive ar(&file, CArchive::load, 4096);
    CStringArray back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0], "照明@lighting@1");
    EXPECT_EQ(back[1], entries[1]);
}

TEST(ArchiveLayout, ReadsUtf16StringsAsGbk) {
    // 0xFF 0xFFFE marks a UTF-16 string; "照明" is U+7167 U+660E.
    std::string bytes("\xFF\xFE\xFF\x02\x67\x71\x0E\x66", 8);
    // After the mark, 02 counts UTF-16 units and not bytes: four bytes follow, low byte first, 67
    // 71 for U+7167 and 0E 66 for U+660E.
    CString back;
    EXPECT_EQ(loaded(bytes, [&](CArchive& ar) { ar >> back; }), -1);
    EXPECT_EQ(back, "照明");
}

TEST(ArchiveLayout, ValuesKeepTheirWindowsSizes) {
    std::string bytes = stored([](CArchive& ar) {
        ar << (BYTE)1 << (WORD)2 << 3 << (UINT)4 << (LONGLONG)5 << 6.5 << 7.25f << true;
    });
    EXPECT_EQ(bytes.size(), 1u + 2 + 4 + 4 + 8 + 8 + 4 + 1);
    BYTE b = 0;
    WORD w = 0;
    int i = 0;
    UINT u = 0;
    LONGLONG ll = 0;
    double d = 0;
    float f = 0;
    bool flag = false;
    EXPECT_EQ(loaded(bytes, [&](CArchive& ar) { ar >> b >> w >> i >> u >> ll >> d >> f >> flag; }), -1);
    // The five integers were stored as 1 to 5, so one sum covers them: 1 + 2 + 3 + 4 + 5 = 15.
    EXPECT_EQ(b + w + i + u + ll, 15);
    // 6.5 and 7.25 have exact binary forms, so comparing with == is sound.
    EXPECT_EQ(d, 6.5);
    EXPECT_EQ(f, 7.25f);
    EXPECT_TRUE(flag);
}

TEST(ArchiveDamage, ShortOrLyingFilesEndInTheArchiveException) {
    struct DamageCase {
        const char* name;
        std::string bytes;
    };
    // The explicit lengths keep the embedded zero bytes. Literals such as "\x01" "a" are split
    // because a hex escape would otherwise swallow the letter as another digit.
    const DamageCase cases[] = {
        {"empty file", ""},
        {"count without strings", std::string("\x03\x00\x01" "a", 4)},
        {"string shorter than its length", std::string("\x01\x00\x05" "ab", 5)},
        {"half a count", std::string("\xFF\xFF\x10", 3)},
        {"a count of four thousand million", std::string("\xFF\xFF\xFE\xFF\xFF\xFF\x01" "a", 8)},
        {"a length of four thousand million", std::string("\x01\x00\xFF\xFF\xFF\xFE\xFF\xFF\xFF" "abc", 12)},
    };
    for (const auto& c : cases) {
        CStringArray array;
        // Even a count of 0xFFFFFFFE must fail by running out of data after the one string
        // present. A memory exception would not be caught by `loaded`.
        EXPECT_EQ(loaded(c.bytes, [&](CArchive& ar) { array.Serialize(ar); }), CArchiveException::endOfFile) << c.name;
    }
}

TEST(ArchiveUse, DirectionAndClosingRules) {
    CMemFile file;
    // Two four-byte integers, 1 and 2, low byte first. Only the first is read, so four bytes
    // remain unread.
    file.Write("\x01\x00\x00\x00\x02\x00\x00\x00", 8);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        int first;
        ar >> first;
        EXPECT_EQ(first, 1);
        try {
            ar << 5;
            ADD_FAILURE() << "a loading archive wrote";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::readOnly);
            e->Delete();
        }
        // Closing comes before the position check, since it is what moves the file back over the
        // unread bytes, to offset 4.
        ar.Close();
    }
    // The archive read ahead, and gave back what it did not use.
    EXPECT_EQ(file.GetPosition(), 4u);
}

}  // namespace
