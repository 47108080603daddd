// The table style record: its section of a style file written and read
// back, the "$" lists, the defaults of a missing key, the values too long
// to read back whole, and a style removed from the file.
#include <filesystem>
#include <string>

#include "KpStTableSyl.h"
#include "acadutil_fixture.h"
#include "vaelmor/codepage.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using acadutiltest::HostSession;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

// Writes table styles to a sectioned key file and checks both the raw text and the record read
// back from it. sample() builds a filled record, and value() picks one key out of the file text,
// so that what is written is checked apart from the reader. The tests that use a file run in a
// host session with a folder of their own. The record is given the Windows path, while readFile
// and writeFile take the Linux path of the same file.
std::string winPath(const std::string& linux) { return vaelmor::toWindowsPath(linux); }

// The 30 page rows differ both from the 100 of a new record and from the 20 a missing key reads
// as, so a lost key shows up. Form 1 is also what a missing key gives, so reading 1 back does not
// prove by itself that the key was written.
KpStTableSyl sample(const char* name) {
    KpStTableSyl s;
    s.m_strName = name;
    s.m_nForm = 1;
    s.m_nUse = 2;
    s.m_nLanguage = 1;
    s.m_nDirection = 0;
    s.m_dHeadRowHeight = 12.0;
    s.m_dColumnRowHeight = 9.0;
    s.m_dBodyRowHeight = 7.0;
    s.m_dTextWidth = 3.0;
    s.m_dTextHeight = 3.5;
    s.m_nPageRows = 30;
    s.m_strHeadName = "设备材料表";
    s.m_dTableWidth = 120.0;
    // The three lists are parallel, with one entry of each per column. The widths add up to 67.5
    // and not to the table width of 120, so neither can stand in for the other unnoticed.
    for (const char* title : {"a", "b", "c"}) s.m_arrColumns.Add(title);
    for (double w : {15.0, 12.5, 40.0}) s.m_arrWidths.Add(w);
    for (int w : {60, 0, 120}) s.m_arrShowWidths.Add(w);
    return s;
}

std::string value(const std::string& text, const std::string& key) {
    const std::string line = "\n" + key + "=";
    size_t at = text.find(line);
    if (at == std::string::npos) return "<none>";
    at += line.size();
    // On a last line without a line end the search gives npos, and substr then runs to the end of
    // the text.
    return text.substr(at, text.find_first_of("\r\n", at) - at);
}

}  // namespace

TEST(KpStTableSyl, DefaultsAndCopies) {
    KpStTableSyl d;
    EXPECT_EQ(d.m_nForm, 0);
    // These are the values of a new record. Reading a section without the keys gives others, 20
    // page rows and form 1, so the two sets of defaults must be kept apart.
    EXPECT_EQ(d.m_nPageRows, 100);
    EXPECT_EQ(d.m_nDirection, 1);
    EXPECT_EQ(d.m_dHeadRowHeight, 15.0);
    EXPECT_EQ(d.m_dColumnRowHeight, 10.0);
    EXPECT_EQ(d.m_dBodyRowHeight, 8.0);
    EXPECT_EQ(d.m_dTextWidth, 4.0);
    EXPECT_EQ(d.m_dTextHeight, 6.0);
    EXPECT_EQ(d.m_arrColumns.GetSize(), 0);

    // Five columns assigned over eight leave exactly five of each list.
    KpStTableSyl five, eight;
    for (int i = 0; i < 5; ++i) {
        five.m_arrColumns.Add("x");
        // The widths run from 10 to 14, so the last one checked below can only have come from this
        // list and not from the 1.0 entries it replaces.
        five.m_arrWidths.Add(10.0 + i);
        five.m_arrShowWidths.Add(i);
    }
    for (int i = 0; i < 8; ++i) {
        eight.m_arrColumns.Add("y");
        eight.m_arrWidths.Add(1.0);
        eight.m_arrShowWidths.Add(1);
    }
    five.m_strName = "五";
    five.m_dTableWidth = 7.0;
    // Assignment has to return its left side.
    EXPECT_EQ(&(eight = five), &eight);
    EXPECT_EQ(eight.m_arrColumns.GetSize(), 5);
    EXPECT_EQ(eight.m_arrWidths.GetSize(), 5);
    EXPECT_EQ(eight.m_arrShowWidths.GetSize(), 5);
    EXPECT_EQ(eight.m_arrWidths[4], 14.0);
    EXPECT_EQ(eight.m_strName, CString("五"));
    EXPECT_EQ(eight.m_dTableWidth, 7.0);
    KpStTableSyl copy(five);
    EXPECT_EQ(copy.m_arrShowWidths.GetSize(), 5);
    // The copy owns its elements.
    five.m_arrColumns[0] = "changed";
    EXPECT_EQ(copy.m_arrColumns[0], CString("x"));
}

TEST_F(HostSession, StyleWrittenAndReadBack) {
    const std::string file = makeTempDir("style") + "TbStyle.ini";
    KpStTableSyl s = sample("常规样式");
    EXPECT_EQ(s.writeDataToFile(winPath(file).c_str()), 1);
    const std::string text = readFile(file);
    // Position 0 means that a new file starts with the section line, with nothing before it.
    EXPECT_EQ(text.find("[常规样式]"), 0u) << text;
    // Each entry is followed by "$", the last one too, so the reader must not take what follows
    // the last "$" as another entry.
    EXPECT_EQ(value(text, "栏目"), "a$b$c$");
    // Widths are written with six decimals, the on-screen widths below as whole numbers.
    EXPECT_EQ(value(text, "宽度"), "15.000000$12.500000$40.000000$");
    EXPECT_EQ(value(text, "显示宽度"), "60$0$120$");
    EXPECT_EQ(value(text, "表宽"), "120.000000");
    EXPECT_EQ(value(text, "单页行数"), "30");
    EXPECT_EQ(value(text, "表头名称"), "设备材料表");

    KpStTableSyl r;
    EXPECT_EQ(r.readDataFromFile(winPath(file).c_str(), "常规样式"), 1);
    EXPECT_EQ(r.m_strName, CString("常规样式"));
    EXPECT_EQ(r.m_nForm, 1);
    EXPECT_EQ(r.m_nUse, 2);
    EXPECT_EQ(r.m_nLanguage, 1);
    EXPECT_EQ(r.m_nDirection, 0);
    EXPECT_EQ(r.m_nPageRows, 30);
    EXPECT_EQ(r.m_dHeadRowHeight, 12.0);
    EXPECT_EQ(r.m_dColumnRowHeight, 9.0);
    EXPECT_EQ(r.m_dBodyRowHeight, 7.0);
    EXPECT_EQ(r.m_dTextWidth, 3.0);
    EXPECT_EQ(r.m_dTextHeight, 3.5);
    EXPECT_EQ(r.m_dTableWidth, 120.0);
    EXPECT_EQ(r.m_strHeadName, CString("设备材料表"));
    // Exactly three titles, not a fourth empty one.
    ASSERT_EQ(r.m_arrColumns.GetSize(), 3);
    EXPECT_EQ(r.m_arrColumns[2], CString("c"));
    ASSERT_EQ(r.m_arrWidths.GetSize(), 3);
    EXPECT_EQ(r.m_arrWidths[1], 12.5);
    ASSERT_EQ(r.m_arrShowWidths.GetSize(), 3);
    EXPECT_EQ(r.m_arrShowWidths[0], 60);
    EXPECT_EQ(r.m_arrShowWidths[1], 0);

    // Written again with fewer columns: the keys are replaced, not doubled.
    s.m_arrColumns.RemoveAt(2);
    s.m_arrWidths.RemoveAt(2);
    s.m_arrShowWidths.RemoveAt(2);
    EXPECT_EQ(s.writeDataToFile(winPath(file).c_str()), 1);
    const std::string again = readFile(file);
    EXPECT_EQ(value(again, "栏目"), "a$b$");
    // The second search starts one past the first hit, so finding nothing proves that the key
    // stands in the file once. The "=" keeps longer keys that begin with the same characters from
    // counting.
    EXPECT_EQ(again.find("栏目=", again.find("栏目=") + 1), std::string::npos) << again;
    // The same record is read into again: its lists must be replaced, giving 2 columns and not 3 +
    // 2.
    r.readDataFromFile(winPath(file).c_str(), "常规样式");
    EXPECT_EQ(r.m_arrColumns.GetSize(), 2);
    EXPECT_EQ(r.m_arrWidths.GetSize(), 2);
}

TEST_F(HostSession, StyleListsAndMissingKeys) {
    const std::string file = makeTempDir("style") + "TbStyle.ini";
    // Written by hand, to hold texts the writer is not asked for here: an empty title in the
    // middle, doubled end marks and a direction that is no number.
    writeFile(file,
              "[a]\r\n栏目=a$$b$\r\n宽度=12.5$$\r\n显示宽度=60$0$\r\n方向=x\r\n\r\n"
              "[b]\r\n材料表样式的名称=b\r\n材料表样式的形式=0\r\n单页行数=7\r\n");
    KpStTableSyl r;
    r.readDataFromFile(winPath(file).c_str(), "a");
    ASSERT_EQ(r.m_arrColumns.GetSize(), 3);
    EXPECT_EQ(r.m_arrColumns[0], CString("a"));
    EXPECT_EQ(r.m_arrColumns[1], CString(""));
    EXPECT_EQ(r.m_arrColumns[2], CString("b"));
    // Every trailing "$" goes: one width, then none after it.
    ASSERT_EQ(r.m_arrWidths.GetSize(), 1);
    EXPECT_EQ(r.m_arrWidths[0], 12.5);
    ASSERT_EQ(r.m_arrShowWidths.GetSize(), 2);
    EXPECT_EQ(r.m_arrShowWidths[0], 60);
    EXPECT_EQ(r.m_arrShowWidths[1], 0);
    // Missing keys: form 1, 20 page rows, empty texts, zeros.
    EXPECT_EQ(r.m_nForm, 1);
    EXPECT_EQ(r.m_nPageRows, 20);
    // The key is there, but "x" is no number and reads as 0.
    EXPECT_EQ(r.m_nDirection, 0);
    EXPECT_EQ(r.m_dHeadRowHeight, 0.0);
    // The name comes from its own key and not from the section, so section "a" without that key
    // gives an empty name.
    EXPECT_EQ(r.m_strName, CString(""));

    // Read into the record still filled from "a": the lists must come out empty, as "b" has none.
    r.readDataFromFile(winPath(file).c_str(), "b");
    EXPECT_EQ(r.m_nForm, 0);
    EXPECT_EQ(r.m_nPageRows, 7);
    EXPECT_EQ(r.m_arrColumns.GetSize(), 0);
    EXPECT_EQ(r.m_arrWidths.GetSize(), 0);

    // No file at all reads the same way, and still gives 1.
    EXPECT_EQ(r.readDataFromFile(winPath(file + ".none").c_str(), "a"), 1);
    EXPECT_EQ(r.m_nForm, 1);
    EXPECT_EQ(r.m_nPageRows, 20);
    EXPECT_FALSE(std::filesystem::exists(file + ".none"));
}

// Sizes and page sizes no table can be drawn with read as the defaults,
// said once; 0 and less keep the checks the drawing makes of them.
TEST_F(HostSession, StyleSizesBeyondWhatCanBeDrawnReadAsTheDefaults) {
    const std::string file = makeTempDir("style") + "TbStyle.ini";
    writeFile(file,
              "[big]\r\n单页行数=2147483647\r\n正文行高=0.001\r\n字体高度=inf\r\n表头行高=1e308\r\n"
              "栏目行高=nan\r\n字体宽度=0x10\r\n"
              "[kept]\r\n单页行数=1000\r\n正文行高=1\r\n字体高度=0\r\n表头行高=-3\r\n栏目行高=1000\r\n"
              "字体宽度=0.001\r\n"
              "[low]\r\n单页行数=-5\r\n");
    KpStTableSyl r;
    r.readDataFromFile(winPath(file).c_str(), "big");
    // The page rows fall back to 20, the value of a missing key, while the sizes below fall back
    // to those of a new record.
    EXPECT_EQ(r.m_nPageRows, 20);
    EXPECT_EQ(r.m_dBodyRowHeight, 8.0);
    EXPECT_EQ(r.m_dTextHeight, 6.0);
    EXPECT_EQ(r.m_dHeadRowHeight, 15.0);
    EXPECT_EQ(r.m_dColumnRowHeight, 10.0);
    // "0x10" would be 16 if read as a hexadecimal number; it is refused and gives the default 4.
    EXPECT_EQ(r.m_dTextWidth, 4.0);
    r.readDataFromFile(winPath(file).c_str(), "kept");
    // 1000 is still accepted, for the page rows as for the column row height below.
    EXPECT_EQ(r.m_nPageRows, 1000);
    EXPECT_EQ(r.m_dBodyRowHeight, 1.0);
    EXPECT_EQ(r.m_dTextHeight, 0.0);
    EXPECT_EQ(r.m_dHeadRowHeight, -3.0);
    EXPECT_EQ(r.m_dColumnRowHeight, 1000.0);
    // The lower limit depends on the size: 0.001 stays as a text width, but as a body row height
    // it was replaced by 8 above.
    EXPECT_EQ(r.m_dTextWidth, 0.001);
    r.readDataFromFile(winPath(file).c_str(), "low");
    EXPECT_EQ(r.m_nPageRows, -5);
}

TEST_F(HostSession, StyleTooLongToReadBackIsNotWritten) {
    const std::string file = makeTempDir("style") + "TbStyle.ini";
    KpStTableSyl s = sample("长");
    ASSERT_EQ(s.writeDataToFile(winPath(file).c_str()), 1);
    const std::string before = readFile(file);

    // 254 characters are read back whole.
    KpStTableSyl longest = sample("长");
    longest.m_arrColumns.RemoveAll();
    // 253 characters and the closing "$" make the 254 that still fit.
    longest.m_arrColumns.Add(CString(std::string(253, 'x').c_str()));
    EXPECT_EQ(longest.writeDataToFile(winPath(file).c_str()), 1);
    KpStTableSyl r;
    r.readDataFromFile(winPath(file).c_str(), "长");
    ASSERT_EQ(r.m_arrColumns.GetSize(), 1);
    EXPECT_EQ(r.m_arrColumns[0].GetLength(), 253);
    // Puts the ordinary style back, so that the file equals "before" again for the comparisons
    // below.
    ASSERT_EQ(s.writeDataToFile(winPath(file).c_str()), 1);

    // 255 are refused, said on the command line, and the file stays.
    KpStTableSyl tooLong = sample("长");
    tooLong.m_arrColumns.RemoveAll();
    // One character more: 254 and the "$" make 255.
    tooLong.m_arrColumns.Add(CString(std::string(254, 'x').c_str()));
    EXPECT_EQ(tooLong.writeDataToFile(winPath(file).c_str()), 0);
    EXPECT_EQ(readFile(file), before);
    // The transcript is UTF-8, so the expected text is converted before the search.
    EXPECT_NE(vaelmor::host::transcript().find(vaelmor::gbkToUtf8("栏目超过254个字符")), std::string::npos) << vaelmor::host::transcript();

    // So is a long header text, and many widths.
    KpStTableSyl header = sample("长");
    // The header text has no "$" after it, so here 255 characters of its own are one too many.
    header.m_strHeadName = CString(std::string(255, 'h').c_str());
    EXPECT_EQ(header.writeDataToFile(winPath(file).c_str()), 0);
    KpStTableSyl widths = sample("长");
    // "1000.000000$" has 12 characters, so 30 of them take 360, and the three widths of the sample
    // add 30 more: 390, well over 254.
    for (int i = 0; i < 30; ++i) widths.m_arrWidths.Add(1000.0);
    EXPECT_EQ(widths.writeDataToFile(winPath(file).c_str()), 0);
    EXPECT_EQ(readFile(file), before);
}

TEST_F(HostSession, StyleOthersStayAndDelete) {
    const std::string file = makeTempDir("style") + "TbStyle.ini";
    // A key the record does not know stays in its section.
    writeFile(file, "[前]\r\nk=1\r\n[中]\r\n备注=保留\r\n栏目=旧$\r\n[后]\r\nk=3\r\n");
    KpStTableSyl s = sample("中");
    ASSERT_EQ(s.writeDataToFile(winPath(file).c_str()), 1);
    std::string text = readFile(file);
    EXPECT_EQ(value(text, "备注"), "保留");
    EXPECT_EQ(value(text, "栏目"), "a$b$c$");
    EXPECT_NE(text.find("[前]\r\nk=1"), std::string::npos) << text;
    EXPECT_NE(text.find("[后]\r\nk=3"), std::string::npos) << text;

    KpStTableSyl r;
    // The section is chosen by the name passed in; the record itself is empty.
    EXPECT_EQ(r.deleteDataFromFile(winPath(file).c_str(), "中"), 1);
    text = readFile(file);
    EXPECT_EQ(text.find("[中]"), std::string::npos) << text;
    EXPECT_EQ(text.find("栏目"), std::string::npos) << text;
    // The two neighbours now touch, so the key the record does not know went with its section.
    EXPECT_NE(text.find("[前]\r\nk=1\r\n[后]\r\nk=3"), std::string::npos) << text;
    EXPECT_EQ(r.deleteDataFromFile(winPath(file + ".none").c_str(), "中"), 0);
}
