// Code-page conversion: GBK, UTF-8 and wide text, the Win32 calls over
// them, and the character walker around bytes that look like ASCII.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vaelmor/codepage.h"
#include "windows.h"

using namespace vaelmor;

namespace {

// Byte strings spelled out, since the source charset turns literals into GBK.
const std::string kShuGbk = "\xCA\xFD";        // 数
const std::string kShuUtf8 = "\xE6\x95\xB0";
const std::string kJouGbk = "\x81\x5C";        // 乗: its second byte is "\"
const std::string kJouUtf8 = "\xE4\xB9\x97";

}  // namespace

TEST(CodePage, RoundTripsThroughUtf8AndWide) {
    struct Case { std::string gbk, utf8; wchar_t wide; };
    const Case cases[] = {
        {kShuGbk, kShuUtf8, L'\u6570'},
        {kJouGbk, kJouUtf8, L'\u4E57'},
        {"A", "A", L'A'},
        {"\x80", "\xE2\x82\xAC", L'\u20AC'},   // code page 936 has the euro sign
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8);
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk);
        EXPECT_EQ(gbkToWide(c.gbk), std::wstring(1, c.wide));
        EXPECT_EQ(wideToGbk(std::wstring(1, c.wide)), c.gbk);
    }
    // The literal of the source is GBK at run time.
    EXPECT_EQ(std::string("数"), kShuGbk);
}

// Plain ASCII, control characters and NUL among it, comes through every
// direction unchanged; one byte past it takes the converter's way.
TEST(CodePage, PlainAsciiComesThroughEveryDirectionAsItIs) {
    const std::string texts[] = {"", "A", std::string("a\0b", 3), "\t\r\n\x1F\x7F", "Z:\\dwg\\plan 1.dxf"};
    for (const std::string& t : texts) {
        std::wstring w(t.begin(), t.end());
        EXPECT_EQ(gbkToUtf8(t), t);
        EXPECT_EQ(utf8ToGbk(t), t);
        EXPECT_EQ(gbkToWide(t), w);
        EXPECT_EQ(utf8ToWide(t), w);
        EXPECT_EQ(wideToGbk(w), t);
        EXPECT_EQ(wideToUtf8(w), t);
    }
    EXPECT_EQ(gbkToUtf8("a\x80"), "a\xE2\x82\xAC");
    EXPECT_EQ(wideToGbk(L"a\u20AC"), "a\x80");
}

TEST(CodePage, BadBytesBecomeQuestionMarks) {
    struct Case { std::string in, out; bool fromGbk; };
    const Case cases[] = {
        {"a\xCA", "a?", true},                         // lead byte cut off at the end
        {"\xCA" "A" "b", "\xE8\x94\x84" "b", true},    // CA 41 is a character
        {"\xFF" "b", "?b", true},                      // not a GBK byte at all
        {"\xE6\x95", "?", false},                      // cut UTF-8 loses what there is
        {"x\xC3(", "x?(", false},                      // broken sequence loses one byte
        {"\xF0\x9F\x98\x80!", "?!", false},            // no GBK for an emoji: one "?"
    };
    for (const Case& c : cases) {
        std::string got = c.fromGbk ? gbkToUtf8(c.in) : utf8ToGbk(c.in);
        EXPECT_EQ(got, c.out) << c.in;
    }
    EXPECT_FALSE(isValidGbk("a\xCA"));
    EXPECT_TRUE(isValidGbk(kShuGbk + kJouGbk));
}

TEST(CodePage, MultiByteToWideCharFollowsWindows) {
    for (UINT cp : {(UINT)CP_ACP, 936u}) {
        // -1 converts the NUL too; a zero buffer asks for the size.
        EXPECT_EQ(MultiByteToWideChar(cp, 0, "\xCA\xFD" "a", -1, nullptr, 0), 3);
        wchar_t buf[8];
        ASSERT_EQ(MultiByteToWideChar(cp, 0, "\xCA\xFD" "a", -1, buf, 8), 3);
        EXPECT_EQ(std::wstring(buf), L"\u6570a");
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(cp, 0, "\xCA\xFD" "a", -1, buf, 2), 0);
        EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    }
    wchar_t buf[8];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, kJouUtf8.data(), (int)kJouUtf8.size(), buf, 8), 1);
    EXPECT_EQ(buf[0], L'\u4E57');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3(", 2, buf, 8), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_UNICODE_TRANSLATION);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, buf, 8), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(CodePage, WideCharToMultiByteFollowsWindows) {
    char buf[16];
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u6570\u4E57", -1, buf, sizeof buf, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(buf), kShuGbk + kJouGbk);
    ASSERT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"\u6570", 1, buf, sizeof buf, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(buf, 3), kShuUtf8);
    // A character GBK lacks takes the default character, and the caller is told.
    BOOL used = FALSE;
    ASSERT_EQ(WideCharToMultiByte(936, 0, L"a\U0001F600b", 3, buf, sizeof buf, "#", &used), 3);
    EXPECT_EQ(std::string(buf, 3), "a#b");
    EXPECT_TRUE(used);
    EXPECT_EQ(WideCharToMultiByte(936, 0, L"\u6570", 1, buf, 1, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, buf, sizeof buf, "?", nullptr), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(CodePage, WalkerNeverStopsInsideACharacter) {
    // 数乗\a: the "\" inside 乗 must not be found by a walk.
    const std::string text = kShuGbk + kJouGbk + "\\a";
    const char* s = text.c_str();
    EXPECT_TRUE(IsDBCSLeadByte(0x81));
    EXPECT_FALSE(IsDBCSLeadByte('\\'));
    EXPECT_FALSE(IsDBCSLeadByte(0x80));
    const char* p = s;
    std::vector<size_t> starts;
    while (*p) {
        starts.push_back((size_t)(p - s));
        p = CharNextA(p);
    }
    EXPECT_EQ(starts, (std::vector<size_t>{0, 2, 4, 5}));
    EXPECT_EQ(CharNextA(p), p);  // stays on the NUL
    // Backwards from the end and from the "\" of the text, never onto a trail byte.
    EXPECT_EQ(CharPrevA(s, s + 6) - s, 5);
    EXPECT_EQ(CharPrevA(s, s + 4) - s, 2);
    EXPECT_EQ(CharPrevA(s, s + 2) - s, 0);
    EXPECT_EQ(CharPrevA(s, s), s);
    // A lead byte at the very end is one byte.
    const char cut[] = "a\xCA";
    EXPECT_EQ(CharNextA(cut + 1), cut + 2);
}

// A lead byte counts as the start of a character only before a trail byte
// (0x40..0xFE but 0x7F): the walk and the converter read every pair alike,
// so that no byte a walk steps over as half a character reaches a parser
// as a character of its own (a quote after a lone lead byte).
TEST(CodePage, WalkAndConversionTakeTheSameCharacters) {
    for (int lead = 0x81; lead <= 0xFE; ++lead)
        for (int next = 0; next <= 0xFF; ++next) {
            const std::string pair{(char)lead, (char)next};
            const size_t walked = gbkCharLength(pair.data(), pair.data() + 2);
            const bool alone = gbkToUtf8(pair) == "?" + gbkToUtf8(pair.substr(1));
            ASSERT_EQ(walked == 1, alone) << std::hex << lead << " " << next;
            ASSERT_EQ(walked == 2, next >= 0x40 && next <= 0xFE && next != 0x7F) << std::hex << lead << " " << next;
            ASSERT_EQ(gbkCharLength(pair.c_str()), walked) << std::hex << lead << " " << next;
        }
    // The quote after a lone lead byte is a character of its own, to
    // every walk alike.
    const char quoted[] = "\x81'x";
    EXPECT_EQ(CharNextA(quoted), quoted + 1);
    EXPECT_EQ(gbkFindFirstOf(quoted, "'"), 1u);
    EXPECT_EQ(gbkCutLength(quoted, 1), 1u);
    EXPECT_EQ(gbkLastCharStart("\x81\x27"), 1u);
    EXPECT_EQ(gbkLastCharStart("a\x81\x5C"), 1u);
    EXPECT_EQ(gbkLastCharStart(""), std::string_view::npos);
    EXPECT_EQ(gbkToUtf8(quoted), "?'x");
}

// The public character walk: whole characters in order, a lone lead byte
// and a lead byte at the end as one byte each; the cut copy never ends
// inside a character and always ends with a NUL.
TEST(CodePage, CharactersAndCutCopiesAreWhole) {
    const std::string text = "a" + kShuGbk + kJouGbk + "\\" + "\x81'" + "\xCA";
    std::vector<std::string> chars;
    std::vector<size_t> places;
    for (std::string_view c : GbkChars(text)) {
        chars.emplace_back(c);
        places.push_back((size_t)(c.data() - text.data()));
    }
    EXPECT_EQ(chars, (std::vector<std::string>{"a", kShuGbk, kJouGbk, "\\", "\x81", "'", "\xCA"}));
    EXPECT_EQ(places, (std::vector<size_t>{0, 1, 3, 5, 6, 7, 8}));
    int count = 0;
    for (std::string_view c : GbkChars("")) count += (int)c.size() + 1;
    EXPECT_EQ(count, 0);

    char buffer[5];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(gbkCopyCut(buffer, sizeof buffer, text), 3u);  // "a数", not half of 乗
    EXPECT_EQ(std::string(buffer), "a" + kShuGbk);
    EXPECT_EQ(gbkCopyCut(buffer, 1, text), 0u);
    EXPECT_EQ(buffer[0], '\0');
    buffer[0] = 'x';
    EXPECT_EQ(gbkCopyCut(buffer, 0, text), 0u);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(gbkCopyCut(buffer, sizeof buffer, "ab"), 2u);
    EXPECT_STREQ(buffer, "ab");
}
