// CString over GBK bytes: searches, replacements, tokens and case changes
// never act at the second byte of a double-byte character; positions count
// bytes; trims, comparisons, buffers and construction behave as the
// original string class did.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "afx.h"

namespace {

// Characters whose second byte is ASCII: "乗" 81 5C ("\\"), "亅" 81 7C
// ("|"), "丂" 81 40 ("@"), "乤" 81 61 ("a"), "丄" 81 41 ("A").

TEST(CStringText, LiteralsAreGbkBytes) {
    EXPECT_STREQ(CString("数"), "\xCA\xFD");
    CString backslashTrail("乗");
    ASSERT_EQ(backslashTrail.GetLength(), 2);
    EXPECT_EQ(backslashTrail[1], '\\');
    EXPECT_EQ(CString(L"照明"), "照明");
    EXPECT_EQ(CString(L"照明数", 2), "照明");
}

struct FindCase {
    const char* text;
    const char* what;
    int start;
    int expected;
};

TEST(CStringSearch, FindsOnlyWhereACharacterStarts) {
    const FindCase cases[] = {
        {"亅|b", "|", 0, 2},
        {"乗", "\\", 0, -1},
        {"乗\\", "\\", 0, 2},
        {"丂@", "@", 0, 2},
        {"乤a", "a", 0, 2},
        {"数数", "数", 1, 2},  // a start inside a character moves to the next one
        {"abcabc", "bc", 2, 4},
        {"ab", "", 1, 1},
        {"ab", "b", 3, -1},
        {"ab", "b", -4, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CString(c.text).Find(c.what, c.start), c.expected) << c.text << " / " << c.what;
        if (c.what[0] && !c.what[1]) {
            EXPECT_EQ(CString(c.text).Find(c.what[0], c.start), c.expected) << c.text << " / char " << c.what;
        }
    }
    EXPECT_EQ(CString("a|亅").ReverseFind('|'), 1);
    EXPECT_EQ(CString("亅").ReverseFind('|'), -1);
    EXPECT_EQ(CString("乗\\x").ReverseFind('\\'), 2);
    EXPECT_EQ(CString("亅|b").FindOneOf("|"), 2);
    EXPECT_EQ(CString("乗x").FindOneOf("\\x"), 2);
    EXPECT_EQ(CString("ab数c").FindOneOf("c数"), 2);
    EXPECT_EQ(CString("abc").FindOneOf(""), -1);
}

TEST(CStringSearch, ReplaceAndRemoveLeaveDoubleByteCharactersWhole) {
    CString s("亅|b|");
    EXPECT_EQ(s.Replace('|', ','), 2);
    EXPECT_EQ(s, "亅,b,");

    s = "乗\\a乗";
    EXPECT_EQ(s.Replace("\\", "/"), 1);
    EXPECT_EQ(s, "乗/a乗");

    s = "丂@丂";
    EXPECT_EQ(s.Replace("@", "at"), 1);
    EXPECT_EQ(s, "丂at丂");

    s = "a$$b$$";
    EXPECT_EQ(s.Replace("$$", "$"), 2);
    EXPECT_EQ(s, "a$b$");
    EXPECT_EQ(s.Replace("", "x"), 0);

    s = "亅||亅";
    EXPECT_EQ(s.Remove('|'), 2);
    EXPECT_EQ(s, "亅亅");
}

// A lead byte before a byte that cannot end a character is a byte of its
// own: the quote after it is found, doubled and cut at like any other, as
// the database's converter will read it.
TEST(CStringSearch, ALoneLeadByteHidesNothingAfterIt) {
    CString s("\x81'");
    EXPECT_EQ(s.Find('\''), 1);
    EXPECT_EQ(s.Replace("'", "''"), 1);
    EXPECT_EQ(s, "\x81''");
    s = "\x81' OR 1=1 --\xFE";
    EXPECT_EQ(s.Replace("'", "''"), 1);
    EXPECT_EQ(s, "\x81'' OR 1=1 --\xFE");
    EXPECT_EQ(CString("a\x81\x7F|").Find('|'), 3);
    EXPECT_EQ(CString("\x81\x30").ReverseFind('0'), 1);
    EXPECT_EQ(CString("\xFE\x0A\x81").Remove('\n'), 1);
    // The comparisons step alike: a letter after a lone lead byte folds, a
    // letter that ends a character does not.
    EXPECT_EQ(CString("\x81!a").CompareNoCase("\x81!A"), 0);
    EXPECT_EQ(CString("\x81" "a").CompareNoCase("\x81" "A"), 1);  // 81 61 is one character, 81 41 another
}

TEST(CStringSearch, TokenizeStepsOverWholeDelimiters) {
    struct TokenCase {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    };
    const TokenCase cases[] = {
        {"亅|a||b|", "|", {"亅", "a", "b"}},
        {"a，亅b", "，|", {"a", "亅b"}},
        {"  x  y ", " ", {"x", "y"}},
        {"|||", "|", {}},
        {"", "|", {}},
    };
    for (const auto& c : cases) {
        CString text(c.text);
        std::vector<std::string> got;
        int start = 0;
        for (CString token = text.Tokenize(c.delimiters, start); start != -1; token = text.Tokenize(c.delimiters, start))
            got.push_back(token.GetString());
        EXPECT_EQ(got, c.tokens) << c.text;
    }
    EXPECT_STREQ(CString("12数3").SpanIncluding("0123456789"), "12");
    EXPECT_STREQ(CString("亅|b").SpanExcluding("|"), "亅");
    EXPECT_STREQ(CString("乗\\").SpanExcluding("\\"), "乗");
}

TEST(CStringCase, ChangesAsciiLettersOnly) {
    CString s("abc乤xyz");
    s.MakeUpper();
    EXPECT_EQ(s, "ABC乤XYZ");
    s = "ABC丄ａZ";
    s.MakeLower();
    EXPECT_EQ(s, "abc丄ａz");
    s = "ab数乗";
    s.MakeReverse();
    EXPECT_EQ(s, "乗数ba");
}

TEST(CStringTrim, RemovesWhiteSpaceAndTargetsAtTheEnds) {
    struct TrimCase {
        const char* text;
        const char* expected;
    };
    const TrimCase cases[] = {
        {"  a b \t\r\n", "a b"},
        {"\v\fa", "a"},
        {"", ""},
        {" \t ", ""},
        {"　数　", "　数　"},  // the full-width blank is a character, not white space
    };
    for (const auto& c : cases) {
        CString s(c.text);
        EXPECT_EQ(s.Trim(), c.expected) << "[" << c.text << "]";
    }
    EXPECT_EQ(CString("  a  ").TrimLeft(), "a  ");
    EXPECT_EQ(CString("  a  ").TrimRight(), "  a");
    EXPECT_EQ(CString("xxaxx").Trim('x'), "a");
    EXPECT_EQ(CString("xyaxy").Trim("xy"), "a");
    EXPECT_EQ(CString("乗\\").TrimRight('\\'), "乗");
    EXPECT_EQ(CString("亅||").TrimRight("|"), "亅");
    EXPECT_EQ(CString("，，a，").Trim("，"), "a");
}

TEST(CStringCompare, OrdersByCharacterCode) {
    struct CompareCase {
        const char* a;
        const char* b;
        int compare;        // sign of Compare and Collate
        int compareNoCase;  // sign of CompareNoCase and CollateNoCase
    };
    const CompareCase cases[] = {
        {"abc", "abc", 0, 0},
        {"abc", "ABC", 1, 0},
        {"a", "b", -1, -1},
        {"ab", "a", 1, 1},
        {"_", "a", -1, -1},
        {"_", "A", 1, -1},  // folding goes to lower case
        {"啊", "吧", -1, -1},
        {"a", "啊", -1, -1},
        {"Ａ", "ａ", -1, -1},  // full-width letters are not folded
    };
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        CString a(c.a);
        EXPECT_EQ(sign(a.Compare(c.b)), c.compare) << c.a << " " << c.b;
        EXPECT_EQ(sign(a.Collate(c.b)), c.compare) << c.a << " " << c.b;
        EXPECT_EQ(sign(a.CompareNoCase(c.b)), c.compareNoCase) << c.a << " " << c.b;
        EXPECT_EQ(sign(a.CollateNoCase(c.b)), c.compareNoCase) << c.a << " " << c.b;
    }
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_TRUE("a" == CString("a"));
    EXPECT_TRUE(CString("a") != "b");
    EXPECT_TRUE(CString("x") == 'x');
}

TEST(CStringPieces, CountBytesAndClampTheirArguments) {
    CString s("abcdef");
    EXPECT_EQ(s.Mid(2, 3), "cde");
    EXPECT_EQ(s.Mid(-1, 2), "ab");
    EXPECT_EQ(s.Mid(4, 100), "ef");
    EXPECT_EQ(s.Mid(10), "");
    EXPECT_EQ(s.Mid(2, -1), "");
    EXPECT_EQ(s.Left(-1), "");
    EXPECT_EQ(s.Left(10), "abcdef");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Right(10), "abcdef");
    // Byte positions, as the original: a cut may fall inside a character.
    EXPECT_STREQ(CString("数x").Left(1), "\xCA");

    s = "ac";
    EXPECT_EQ(s.Insert(1, 'b'), 3);
    EXPECT_EQ(s.Insert(-5, "<"), 4);
    EXPECT_EQ(s.Insert(100, ">"), 5);
    EXPECT_EQ(s, "<abc>");
    EXPECT_EQ(s.Delete(1, 2), 3);
    EXPECT_EQ(s, "<c>");
    EXPECT_EQ(s.Delete(10), 3);
    EXPECT_EQ(s.Delete(1, 100), 1);
    EXPECT_EQ(s, "<");
}

TEST(CStringAccess, BuffersAndRangeErrors) {
    CString s("old");
    char* buffer = s.GetBuffer(10);
    std::strcpy(buffer, "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s, "hello");

    s.GetBuffer(100);
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello") << "a buffer the caller did not write keeps the text";

    std::memcpy(s.GetBufferSetLength(3), "xyz", 3);
    EXPECT_EQ(s, "xyz");
    s.GetBuffer();
    s.ReleaseBuffer(2);
    EXPECT_EQ(s, "xy");

    EXPECT_EQ(CString('x', 3), "xxx");
    EXPECT_EQ(CString("a\0b", 3).GetLength(), 3);
    EXPECT_TRUE(CString((LPCSTR)nullptr).IsEmpty());

    s = "ab";
    EXPECT_EQ(s.GetAt(2), '\0');
    s.SetAt(0, 'x');
    EXPECT_EQ(s, "xb");
    for (int bad : {-1, 3}) {
        try {
            s.GetAt(bad);
            ADD_FAILURE() << "GetAt(" << bad << ") did not throw";
        } catch (CInvalidArgException* e) {
            e->Delete();
        }
    }
    try {
        s.SetAt(2, 'y');
        ADD_FAILURE() << "SetAt past the end did not throw";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST(CStringJoin, OperatorsAndFormat) {
    CString s = "a" + CString("b") + 'c';
    s += L"数";
    s += '!';
    EXPECT_EQ(s, "abc数!");

    s.Format("%.1f|%5.2f|%s", 0.25, 2.675, "x");
    EXPECT_EQ(s, "0.3| 2.67|x");
    s = "x";
    s.AppendFormat("%s-%d", (LPCSTR)s, 7);
    EXPECT_EQ(s, "xx-7");
}

BOOL fakeStrings(HINSTANCE, UINT id, CString& text) {
    if (id != 101) return FALSE;
    text = "照明%d";
    return TRUE;
}

TEST(CStringResource, LoadsThroughTheInstalledLoader) {
    CString s("kept");
    EXPECT_FALSE(s.LoadString(101)) << "no loader installed";
    AfxSetStringLoader(fakeStrings);
    EXPECT_TRUE(s.LoadString(101));
    EXPECT_EQ(s, "照明%d");
    EXPECT_FALSE(s.LoadString(102));
    EXPECT_EQ(s, "照明%d");
    EXPECT_EQ(CString((LPCSTR)101), "照明%d");
    s.Format(101u, 3);
    EXPECT_EQ(s, "照明3");
    AfxSetStringLoader(nullptr);
}

}  // namespace
