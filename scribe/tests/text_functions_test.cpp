// The string engines of the text tools: separated fields, replacing, the
// number format and the character tests of number fields, lines in a
// file, the byte classes by whole characters; and the field checks with
// their message boxes.
#include "scribe_fixture.h"

#include "scribe/dialogs/FieldChecks.h"
#include "scribe/text/CharClasses.h"
#include "scribe/text/StringFields.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

TEST(StringFields, SeparatedFieldsByIndex) {
    const struct {
        const char *text, *separator;
        int index;
        const char* field;
    } cases[] = {
        {"a;b;c", ";", 0, "a"}, {"a;b;c", ";", 2, "c"},     {"a;b;c", ";", 7, "c"}, {"a;;c", ";", 1, ""},
        {"a;", ";", 3, "a"},    {"", ";", 0, ""},           {"abc", ";", 0, "abc"}, {"> 0", " ", 1, "0"},
        {"a$$b", "$$", 1, "b"}, {"乗;x", ";", 1, "x"},      // the trail byte of 乗 is 5C, no ";"
        {"丂@x", "@", 0, "丂"},  // 丂 is 81 40
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetSeparatedField(c.text, c.separator, c.index), c.field) << c.text << " " << c.index;
    const struct {
        const char *text, *separator;
        int count;
    } counts[] = {{"a;b;", ";", 2}, {";", ";", 1}, {"", ";", 0}, {"abc", ";", 1}, {">= 1 && <= 3", " ", 5}, {"丂", "@", 1}};
    for (const auto& c : counts) EXPECT_EQ(CountSeparatedFields(c.text, c.separator), c.count) << c.text;
    EXPECT_STREQ(TextBefore("ab", "ab"), "");
    EXPECT_STREQ(TextAfter("a=b=c", "="), "b=c");
}

TEST(StringFields, ReplaceAllByWholeCharacters) {
    const struct {
        const char *text, *pattern, *replacement, *result;
    } cases[] = {
        {"abc\r\n", "\r\n", "\\P", "abc\\P"},
        {"x", "y", "z", "x"},
        {"aaa", "aa", "b", "ba"},
        {"", "a", "b", ""},
        {"abc", "", "z", "abc"},
        {"丂@", "@", "#", "丂#"},   // the trail byte 40 of 丂 is not replaced
        {"照明照明", "明", "度", "照度照度"},
    };
    for (const auto& c : cases) EXPECT_STREQ(ReplaceAll(c.text, c.pattern, c.replacement), c.result) << c.text;
}

TEST(StringFields, FormatNumberAndTheNumberTexts) {
    const struct {
        double value;
        const char* text;
    } numbers[] = {{2.8, "2.8"}, {100, "100"}, {0.5, "0.5"}, {0.0000001, "0"}, {-0.25, "-0.25"}, {1234.5, "1234.5"}, {0, "0"}};
    for (const auto& n : numbers) EXPECT_STREQ(FormatNumber(n.value), n.text) << n.value;
    const struct {
        const char* text;
        int integer, real;
    } texts[] = {{"12", 1, 1},  {" -3 ", 1, 1}, {"+4", 1, 1}, {"1.2.3", 0, 1}, {"", 1, 1},
                 {"3a", 0, 0},  {"1-2", 0, 0},  {"五", 0, 0}, {".5", 0, 1}};
    for (const auto& t : texts) {
        EXPECT_EQ(IsIntegerText(t.text), t.integer) << t.text;
        EXPECT_EQ(IsRealText(t.text), t.real) << t.text;
    }
    EXPECT_EQ(IsSameTrimmed(" ", " \t"), 1);
    EXPECT_EQ(IsSameTrimmed(" a ", "a"), 1);
    EXPECT_EQ(IsSameTrimmed("A", "a"), 0);
}

// The lines of a text, in one pass: each what GetSeparatedField gives for
// its index, but for a last rest that is a line break alone, which is an
// empty line (the break separates, it is no line's text).
TEST(StringFields, TextLinesAreTheSeparatedFieldsOfTheirBreaks) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\na", {"", "a"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\r", {"a\nb\r"}},
        {"照明\r\n插座\r\n", {"照明", "插座"}},
        {"乗\r\nx", {"乗", "x"}},
    };
    for (const auto& c : cases) {
        CStringArray lines;
        lines.Add("old");
        SplitTextLines(c.text, lines);
        ASSERT_EQ((size_t)lines.GetSize(), c.lines.size()) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(lines[(INT_PTR)i].GetString(), c.lines[i]) << c.text;
        const std::string text = c.text;
        const bool lastRestIsABreak =
            text == "\r\n" || (text.size() >= 4 && text.compare(text.size() - 4, 4, "\r\n\r\n") == 0);
        if (lastRestIsABreak) continue;  // the edge above
        EXPECT_EQ(CountSeparatedFields(c.text, "\r\n"), (int)c.lines.size()) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(GetSeparatedField(c.text, "\r\n", (int)i).GetString(), c.lines[i]) << c.text << " " << i;
    }
}

TEST(StringFields, LinesWrittenWithCrLfAndReadBack) {
    const std::string linux = vaelmor::testing::makeTempDir("lines") + vaelmor::gbkToUtf8("说明.txt");
    const CString path = vaelmor::toWindowsPath(linux).c_str();
    CStringArray lines;
    lines.Add("照明");
    lines.Add("");
    lines.Add("插座");
    ASSERT_EQ(scribe::WriteTextLines(lines, path), 1);
    EXPECT_EQ(vaelmor::testing::readFile(linux), "照明\r\n\r\n插座\r\n");
    CStringArray back;
    back.Add("old");
    ASSERT_EQ(scribe::ReadTextLines(back, path), 1);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_STREQ(back[1], "");
    EXPECT_STREQ(back[2], "插座");
    CStringArray none;
    ASSERT_EQ(scribe::WriteTextLines(none, path), 1);
    EXPECT_EQ(vaelmor::testing::readFile(linux), "\r\n");
    vaelmor::testing::writeFile(linux, "a\nb");
    ASSERT_EQ(scribe::ReadTextLines(back, path), 1);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_STREQ(back[1], "b");
    EXPECT_EQ(scribe::ReadTextLines(back, ""), 0);
    EXPECT_EQ(scribe::ReadTextLines(back, path + ".none"), 0);
    EXPECT_EQ(back.GetSize(), 2);
    EXPECT_EQ(scribe::WriteTextLines(lines, ""), 0);
}

// lightsys's reader of the same name and arguments, as a program that links
// lightsys beside the text tools holds it: it trims each line's left end
// and drops the empty ones. Defined here, it would clash with a reader of
// the text tools at global scope, or take over its calls.
int ReadTextLines(CStringArray& lines, CString path) {
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText)) return 0;
    CString line;
    while (file.ReadString(line)) {
        line.TrimLeft();
        if (!line.IsEmpty()) lines.Add(line);
    }
    return 1;
}

TEST(StringFields, TheTextToolsReadTheirOwnLinesBesideLightsysReader) {
    const std::string linux = vaelmor::testing::makeTempDir("both") + "phrases.txt";
    const CString path = vaelmor::toWindowsPath(linux).c_str();
    vaelmor::testing::writeFile(linux, "  a\r\n\r\nb\r\n");
    CStringArray own, other;
    ASSERT_EQ(scribe::ReadTextLines(own, path), 1);
    ASSERT_EQ(ReadTextLines(other, path), 1);
    ASSERT_EQ(own.GetSize(), 3) << "the empty line is kept";
    EXPECT_STREQ(own[0], "  a");
    ASSERT_EQ(other.GetSize(), 2);
    EXPECT_STREQ(other[0], "a");
}

TEST(CharClasses, CountByWholeCharacters) {
    const struct {
        const char* text;
        int has, count;
    } cases[] = {
        {"abc 123", 0, 0}, {"中", 1, 2}, {"a\tb", 1, 1}, {"", 0, 0},
        {"丂", 1, 2},        // its trail byte 40 ("@") still counts
        {"乗A", 1, 2},       // 乗 is 81 5C
        {"\xFE", 1, 1},      // a lead byte at the very end is one byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HasNonAsciiChars(c.text), c.has) << c.text;
        EXPECT_EQ(CountNonAsciiBytes(c.text), c.count) << c.text;
    }
    // A cut after the first byte of 中文 leaves an odd count.
    EXPECT_EQ(CountNonAsciiBytes(CString("中文").Left(1)) % 2, 1);
    EXPECT_EQ(CountNonAsciiBytes(CString("中文").Left(2)) % 2, 0);
}

using FieldChecks = ScribeTest;

TEST_F(FieldChecks, RealConditionsWithTheirTolerance) {
    const struct {
        const char *text, *condition;
        int accepted;
    } cases[] = {
        {"2.5", "> 0", 1},      {"0", "> 0", 0},         {"0.0005", "> 0", 0},   {"-0.0005", ">= 0", 1},
        {"5", "<= 5.0005", 1},  {"3", "== 3.0009", 1},   {"3", "!= 3.0009", 0}, {"4", "<> 3", 1},
        {"7", "> 0 && < 5", 0}, {"7", "> 0 || < 5", 1},  {"", "> 0", 1},        {"8", "", 1},
    };
    for (const auto& c : cases) {
        CString text = c.text;
        double value = 1.5;
        EXPECT_EQ(CheckRealField(text, c.condition, "大于0", &value), c.accepted) << c.text << " " << c.condition;
        if (c.accepted && *c.text) {
            EXPECT_DOUBLE_EQ(value, atof(c.text)) << c.text;
        }
        if (!c.accepted) {
            EXPECT_DOUBLE_EQ(value, 1.5);
            EXPECT_STREQ(text, "1.5");
        }
    }
    EXPECT_TRUE(printedText("请输入一个大于0的实数"));
    EXPECT_TRUE(printedText("AutoCAD"));
}

TEST_F(FieldChecks, IntegerConditionsAndMalformedOnes) {
    int value = 10;
    CString text = "5";
    EXPECT_EQ(CheckIntField(text, ">= 1 && <= 3", "1到3", &value), 0);
    EXPECT_STREQ(text, "10");
    EXPECT_TRUE(printedText("请输入一个1到3的整数"));
    text = "5";
    EXPECT_EQ(CheckIntField(text, ">= 1 || <= 3", "1到3", &value), 1);
    EXPECT_EQ(value, 5);
    text = "abc";
    EXPECT_EQ(CheckIntField(text, "> 0", "大于0", &value), 0);
    EXPECT_STREQ(text, "5");
    text = "2.5";
    EXPECT_EQ(CheckIntField(text, "> 0", "大于0", &value), 0);
    clearPrinted();
    text = "4";
    EXPECT_EQ(CheckIntField(text, "> 0 &&", "大于0", &value), 0);
    EXPECT_TRUE(printedText("ddxddv错误!"));
    EXPECT_STREQ(text, "4");
    EXPECT_EQ(value, 5);
    text = " ";
    EXPECT_EQ(CheckIntField(text, "> 100", "大于100", &value), 1);
    EXPECT_EQ(value, 5);
}
