// The table styles of "lumqtable.syl" and the plan-label styles of
// "lumqpm.syl": what a save writes, what a load gives back, the defaults of
// a style the file lacks, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "console_record.h"
#include "styledesk/records/LsPlanLabelStyle.h"
#include "styledesk/records/LsTableStyle.h"
#include "styledesk/records/style_file.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

struct TempFile {
    std::string linuxPath;
    CString windowsPath;
    explicit TempFile(const char* name) : linuxPath(makeTempDir("sty") + name) {
        windowsPath = vaelmor::toWindowsPath(linuxPath).c_str();
    }
};

bool holds(const std::string& text, const std::string& line) { return text.find(line + "\r\n") != std::string::npos; }

}  // namespace

TEST(StyleRecords, NewRecordsLookInTheTextFolderOfTheirProgram) {
    LsTableStyle table;
    LsPlanLabelStyle label;
    EXPECT_STREQ(table.styleFile, StyleTextFolder() + "lumqtable.syl");
    EXPECT_STREQ(label.styleFile, StyleTextFolder() + "lumqpm.syl");
    EXPECT_EQ(std::string(StyleTextFolder()).substr(StyleTextFolder().GetLength() - 6), "KpTxt\\");

    // An owner that knows its text folder names it; new records follow.
    CString own = StyleTextFolder();
    UseStyleTextFolder("Z:\\suite\\KpTxt\\");
    EXPECT_STREQ(LsTableStyle().styleFile, "Z:\\suite\\KpTxt\\lumqtable.syl");
    EXPECT_STREQ(LsPlanLabelStyle().styleFile, "Z:\\suite\\KpTxt\\lumqpm.syl");
    UseStyleTextFolder("");
    EXPECT_STREQ(StyleTextFolder(), own);
}

TEST(LsTableStyle, SavedRowsLoadBackEqual) {
    TempFile file("lumqtable.syl");
    LsTableStyle style;
    style.styleFile = file.windowsPath;
    style.styleName = "三行表";
    const char* contents[] = {"回路编号#", "回路负荷#", "线路型号#-#线路规格#"};
    const double heights[] = {10, 12.5, 8};
    for (int i = 0; i < 3; ++i) {
        style.rowContents.Add(contents[i]);
        style.rowHeights.Add(heights[i]);
    }
    style.Save();
    std::string text = readFile(file.linuxPath);
    EXPECT_TRUE(holds(text, "数量=3")) << text;
    EXPECT_TRUE(holds(text, "元件1类型=回路编号#"));
    EXPECT_TRUE(holds(text, "元件1标高=10.000000"));
    EXPECT_TRUE(holds(text, "元件2标高=12.500000"));
    EXPECT_TRUE(holds(text, "元件3类型=线路型号#-#线路规格#"));
    EXPECT_TRUE(holds(text, "元件3标高=8.000000"));

    LsTableStyle back;
    back.styleFile = file.windowsPath;
    ASSERT_EQ(back.Load("三行表"), 1);
    EXPECT_TRUE(back == style);
    back.rowHeights[1] = 12.52;
    EXPECT_FALSE(back == style);

    CStringArray names;
    EXPECT_EQ(back.GetAllStyleName(names), 1);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_STREQ(names[0], "三行表");
}

TEST(LsTableStyle, RowsWithoutAHeightAreCountedButNotWritten) {
    TempFile file("lumqtable.syl");
    LsTableStyle style;
    style.styleFile = file.windowsPath;
    style.styleName = "缺高";
    style.rowContents.Add("回路编号#");
    style.rowContents.Add("相序#");
    style.rowHeights.Add(10);
    style.Save();
    std::string text = readFile(file.linuxPath);
    EXPECT_TRUE(holds(text, "数量=2")) << text;
    EXPECT_TRUE(holds(text, "元件1类型=回路编号#"));
    EXPECT_EQ(text.find("元件2类型"), std::string::npos);
    // Read back, the promised second row is there, empty and of height 0.
    LsTableStyle back;
    back.styleFile = file.windowsPath;
    ASSERT_EQ(back.Load("缺高"), 1);
    ASSERT_EQ(back.rowContents.GetSize(), 2);
    ASSERT_EQ(back.rowHeights.GetSize(), 2);
    EXPECT_STREQ(back.rowContents[1], "");
    EXPECT_EQ(back.rowHeights[1], 0.0);
}

TEST(LsTableStyle, LoadsNothingWithoutFileOrName) {
    TempFile file("lumqtable.syl");
    writeFile(file.linuxPath, "[表]\r\n数量=1\r\n元件1类型=回路编号#\r\n元件1标高=9\r\n");
    LsTableStyle style;
    style.styleFile = file.windowsPath;
    EXPECT_EQ(style.Load(""), 0);
    ASSERT_EQ(style.Load("没有"), 1);
    EXPECT_STREQ(style.styleName, "没有");
    EXPECT_EQ(style.rowContents.GetSize(), 0);
    style.styleFile = "";
    EXPECT_EQ(style.Load("表"), 0);
    EXPECT_EQ(style.rowContents.GetSize(), 0);
}

TEST(LsTableStyle, RefusesANameThatCannotBeASection) {
    TempFile file("lumqtable.syl");
    ConsoleRecord console;
    LsTableStyle style;
    style.styleFile = file.windowsPath;
    style.styleName = "表]";
    style.rowContents.Add("回路编号#");
    style.rowHeights.Add(10);
    style.Save();
    EXPECT_TRUE(console.shows("不能含有")) << console.text();
    EXPECT_FALSE(vaelmor::testing::fileExists(file.linuxPath));
}

TEST(LsPlanLabelStyle, NewStyleSavedAtOnceWritesTheDefaults) {
    TempFile file("lumqpm.syl");
    LsPlanLabelStyle style;
    style.styleFile = file.windowsPath;
    style.styleName = "平面1";
    ASSERT_EQ(style.Save(), 1);
    std::string text = readFile(file.linuxPath);
    for (const char* line : {"[平面1]", "平面标注样式=平面1", "标注字高=2.500000", "标注字宽高比=0.700000",
                             "标注字体样式=HZTXT", "标注文字X距离=0.000000", "标注文字Y距离=1.000000",
                             "标注内容=回路编号"})
        EXPECT_TRUE(holds(text, line)) << line << "\n" << text;

    LsPlanLabelStyle back;
    back.styleFile = file.windowsPath;
    back.textHeight = 9;
    ASSERT_EQ(back.Load("平面1"), 1);
    EXPECT_TRUE(back == style);
}

TEST(LsPlanLabelStyle, MissingStyleLoadsTheDefaults) {
    TempFile file("lumqpm.syl");
    writeFile(file.linuxPath, "[别的]\r\n标注字高=5\r\n");
    LsPlanLabelStyle style;
    style.styleFile = file.windowsPath;
    style.textHeight = 9;
    style.content = "配电箱编号#";
    ASSERT_EQ(style.Load("没有"), 1);
    EXPECT_EQ(style.textHeight, 2.5);
    EXPECT_EQ(style.widthFactor, 0.7);
    EXPECT_STREQ(style.textStyle, "HZTXT");
    EXPECT_EQ(style.xOffset, 0.0);
    EXPECT_EQ(style.yOffset, 1.0);
    EXPECT_STREQ(style.content, "回路编号");
    EXPECT_EQ(style.Load(""), 0);
}

TEST(LsPlanLabelStyle, SaveRefusesEmptyAndUnsafeNames) {
    TempFile file("lumqpm.syl");
    for (const char* name : {"", "a/b"}) {
        ConsoleRecord console;
        LsPlanLabelStyle style;
        style.styleFile = file.windowsPath;
        style.styleName = name;
        EXPECT_EQ(style.Save(), 0) << name;
        EXPECT_TRUE(console.shows(*name ? "不能含有" : "样式名称不能为空!")) << console.text();
        EXPECT_FALSE(vaelmor::testing::fileExists(file.linuxPath));
    }
}
