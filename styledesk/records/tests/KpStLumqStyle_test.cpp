// The drawing style of "lumq.syl": the reader's defaults for a style the
// file lacks, the conversions of its values, the format list, the values it
// refuses to read, the copy, and writing a style and reading it back. Texts
// are GBK at run time.
#include <gtest/gtest.h>

#include <string>

#include "console_record.h"
#include "styledesk/records/KpStLumqStyle.h"
#include "styledesk/records/style_file.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

// A style file with the given content in a fresh folder.
struct StyleFile {
    std::string linuxPath = makeTempDir("syl") + "lumq.syl";
    CString windowsPath = vaelmor::toWindowsPath(linuxPath).c_str();
    explicit StyleFile(const std::string& content = "") {
        if (!content.empty()) writeFile(linuxPath, content);
    }
};

KpStLumqStyle styleOf(const StyleFile& file) {
    KpStLumqStyle style;
    style.styleFile = file.windowsPath;
    return style;
}

}  // namespace

TEST(KpStLumqStyleRead, MissingStyleTakesTheReadersDefaults) {
    StyleFile file("[其他]\r\n回路间距=20\r\n");
    KpStLumqStyle style = styleOf(file);
    style.componentFormats.Add("旧格式");
    ASSERT_EQ(style.ReadFromFile("没有的样式"), 1);
    EXPECT_STREQ(style.styleName, "没有的样式");
    EXPECT_EQ(style.circuitSpacing, 0.0);
    EXPECT_EQ(style.componentSpacing, 0.0);
    EXPECT_EQ(style.inLeadLength, 0.0);
    EXPECT_EQ(style.outLeadLength, 0.0);
    EXPECT_EQ(style.drawGroundLine, 0);
    EXPECT_EQ(style.drawDirection, 0);
    EXPECT_EQ(style.drawMode, 0);
    EXPECT_EQ(style.drawFrame, 0);
    EXPECT_EQ(style.labelUse, 0);
    EXPECT_EQ(style.labelLoadMark, 0);
    EXPECT_STREQ(style.tableStyleName, "");
    EXPECT_STREQ(style.componentLayer, "");
    EXPECT_STREQ(style.labelLayer, "");
    EXPECT_STREQ(style.wireLayer, "");
    EXPECT_EQ(style.componentColor, 3);
    EXPECT_EQ(style.labelColor, 3);
    EXPECT_EQ(style.wireColor, 0);
    EXPECT_EQ(style.labelHeight, 3.5);
    EXPECT_EQ(style.labelWidthFactor, 0.7);
    EXPECT_STREQ(style.circuitLabelFormat, "");
    EXPECT_STREQ(style.componentTypes, "");
    EXPECT_EQ(style.componentFormats.GetSize(), 0);

    // A file that is not there reads the same way.
    KpStLumqStyle missing;
    missing.styleFile = vaelmor::toWindowsPath(makeTempDir("none") + "lumq.syl").c_str();
    EXPECT_EQ(missing.ReadFromFile("横排"), 1);
    EXPECT_EQ(missing.circuitSpacing, 0.0);
    EXPECT_EQ(missing.labelColor, 3);
}

TEST(KpStLumqStyleRead, ValuesAreConvertedAsTheRunTimeReadsNumbers) {
    StyleFile file(
        "[横排]\r\n回路间距=16.5mm\r\n绘制接地线=2\r\n绘制方向=-1\r\n元件颜色=红色\r\n标注颜色=7\r\n"
        "回路导线颜色=5\r\n标注字高=3\r\n元件所在层=电气-元件\r\n回路标注样式=回路编号#-#相序#\r\n"
        "元件类型数目=3\r\n元件1标注格式=型号#\r\n元件类型=回路标注#自动开关#漏电开关#\r\n");
    KpStLumqStyle style = styleOf(file);
    ASSERT_EQ(style.ReadFromFile("横排"), 1);
    EXPECT_EQ(style.circuitSpacing, 16.5);
    EXPECT_EQ(style.drawGroundLine, 1);
    EXPECT_EQ(style.drawDirection, 1);
    EXPECT_EQ(style.componentColor, 0);
    EXPECT_EQ(style.labelColor, 7);
    EXPECT_EQ(style.wireColor, 5);
    EXPECT_EQ(style.labelHeight, 3.0);
    EXPECT_STREQ(style.componentLayer, "电气-元件");
    EXPECT_STREQ(style.circuitLabelFormat, "回路编号#-#相序#");
    EXPECT_STREQ(style.componentTypes, "回路标注#自动开关#漏电开关#");
    ASSERT_EQ(style.componentFormats.GetSize(), 3);
    EXPECT_STREQ(style.componentFormats[0], "型号#");
    EXPECT_STREQ(style.componentFormats[1], "");
    EXPECT_STREQ(style.componentFormats[2], "");
}

// A count below 0 or beyond what any style holds is the file's fault: the
// reader says so, naming the key and the value, and reads no formats.
TEST(KpStLumqStyleRead, CountsBelowZeroOrBeyondReasonAreSaidAndReadNoFormats) {
    StyleFile file("[负]\r\n元件类型数目=-2\r\n[巨]\r\n元件类型数目=999999999\r\n元件1标注格式=型号#\r\n"
                   "[满]\r\n元件类型数目=1000\r\n元件1标注格式=型号#\r\n");
    KpStLumqStyle style = styleOf(file);
    ConsoleRecord console;
    ASSERT_EQ(style.ReadFromFile("负"), 1);
    EXPECT_EQ(style.componentFormats.GetSize(), 0);
    EXPECT_TRUE(console.shows("元件类型数目=-2")) << console.text();
    ASSERT_EQ(style.ReadFromFile("巨"), 1);
    EXPECT_EQ(style.componentFormats.GetSize(), 0);
    EXPECT_TRUE(console.shows("元件类型数目=999999999")) << console.text();
    ASSERT_EQ(style.ReadFromFile("满"), 1);
    EXPECT_EQ(style.componentFormats.GetSize(), kMostCountedEntries);
    EXPECT_STREQ(style.componentFormats[0], "型号#");
}

TEST(KpStLumqStyleRead, LongValuesAreCutAt255BytesOnAWholeCharacter) {
    std::string ascii(300, 'a');
    std::string chinese;
    for (int i = 0; i < 200; ++i) chinese += "层";
    StyleFile file("[长]\r\n回路标注样式=" + ascii + "\r\n元件所在层=" + chinese + "\r\n");
    KpStLumqStyle style = styleOf(file);
    ASSERT_EQ(style.ReadFromFile("长"), 1);
    EXPECT_EQ(std::string(style.circuitLabelFormat), ascii.substr(0, 255));
    // 255 bytes would end inside the 128th character: the cut keeps 127.
    EXPECT_EQ(std::string(style.componentLayer), chinese.substr(0, 254));
}

TEST(KpStLumqStyleRead, RefusedReadsChangeNothing) {
    StyleFile file("[横排]\r\n回路间距=20\r\n");
    {
        // A new style has no file: refused without a word.
        ConsoleRecord console;
        KpStLumqStyle fresh;
        EXPECT_EQ(fresh.ReadFromFile("横排"), 0);
        EXPECT_EQ(fresh.circuitSpacing, 16.0);
        EXPECT_EQ(console.text(), "");
    }
    ConsoleRecord console;
    KpStLumqStyle style = styleOf(file);
    style.styleName = "原来";
    EXPECT_EQ(style.ReadFromFile(""), 0);
    EXPECT_TRUE(console.shows("样式名称不能为空!")) << console.text();
    EXPECT_TRUE(console.shows("Vaelmor软件"));
    EXPECT_STREQ(style.styleName, "原来");
    EXPECT_EQ(style.circuitSpacing, 16.0);
}

TEST(KpStLumqStyleCopy, CopiesFileNameValuesAndFormatsButNotTheTableStyle) {
    KpStLumqStyle source;
    source.styleFile = "Z:\\a\\lumq.syl";
    source.styleName = "竖排";
    source.circuitSpacing = 12;
    source.drawDirection = 0;
    source.labelLayer = "";
    source.componentTypes = "回路标注#自动开关#";
    source.componentFormats.Add("型号#");
    source.componentFormats.Add("整定电流#");
    source.tableStyle.styleName = "源表";

    KpStLumqStyle target;
    target.componentFormats.Add("旧1");
    target.componentFormats.Add("旧2");
    target.componentFormats.Add("旧3");
    target.tableStyle.styleName = "目标表";
    target.tableStyle.rowContents.Add("回路编号#");
    target = source;
    EXPECT_STREQ(target.styleFile, "Z:\\a\\lumq.syl");
    EXPECT_STREQ(target.styleName, "竖排");
    EXPECT_EQ(target.circuitSpacing, 12.0);
    EXPECT_EQ(target.drawDirection, 0);
    EXPECT_STREQ(target.labelLayer, "");
    EXPECT_STREQ(target.componentTypes, "回路标注#自动开关#");
    ASSERT_EQ(target.componentFormats.GetSize(), 2);
    EXPECT_STREQ(target.componentFormats[1], "整定电流#");
    EXPECT_STREQ(target.tableStyle.styleName, "目标表");
    EXPECT_EQ(target.tableStyle.rowContents.GetSize(), 1);
    EXPECT_TRUE(target == source);

    target = target;
    EXPECT_EQ(target.componentFormats.GetSize(), 2);
}

TEST(KpStLumqStyleWrite, WrittenStyleReadsBackEqual) {
    StyleFile file;
    KpStLumqStyle style = styleOf(file);
    style.styleName = "横排标注";
    style.circuitSpacing = 12.345678;
    style.labelHeight = 2.5;
    style.drawFrame = 5;  // written as a flag
    style.labelLayer = "电气-照明系统-标注文字";
    style.circuitLabelFormat = "回路编号#-#相序#";
    style.componentFormats.Add("型号#");
    style.componentFormats.Add("型号#空格#整定电流#<<<A>>>#");
    style.componentFormats.Add("型号#");
    ASSERT_EQ(style.WriteToFile(), 1);

    std::string text = readFile(file.linuxPath);
    EXPECT_NE(text.find("照明系统样式=横排标注"), std::string::npos) << text;
    EXPECT_NE(text.find("回路间距=12.345678"), std::string::npos);
    EXPECT_NE(text.find("绘制外框=1"), std::string::npos);
    EXPECT_NE(text.find("元件类型数目=3"), std::string::npos);

    KpStLumqStyle back = styleOf(file);
    ASSERT_EQ(back.ReadFromFile("横排标注"), 1);
    style.drawFrame = 1;
    EXPECT_TRUE(back == style);

    // Fewer formats later: the keys of the others stay, unread.
    style.componentFormats.SetSize(1);
    ASSERT_EQ(style.WriteToFile(), 1);
    EXPECT_NE(readFile(file.linuxPath).find("元件3标注格式=型号#"), std::string::npos);
    ASSERT_EQ(back.ReadFromFile("横排标注"), 1);
    EXPECT_EQ(back.componentFormats.GetSize(), 1);
}

TEST(KpStLumqStyleWrite, RefusesNamesThatCannotBeSections) {
    StyleFile file("[甲]\r\n回路间距=8.000000\r\n");
    std::string before = readFile(file.linuxPath);
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"", "样式名称不能为空!"},
        {"横]排", "不能含有"},
        {"..\\横排", "不能含有"},
    };
    for (const Case& c : cases) {
        ConsoleRecord console;
        KpStLumqStyle style = styleOf(file);
        style.styleName = c.name;
        EXPECT_EQ(style.WriteToFile(), 0) << c.name;
        EXPECT_TRUE(console.shows(c.message)) << c.name << console.text();
        EXPECT_EQ(readFile(file.linuxPath), before) << c.name;
    }
    KpStLumqStyle fresh;
    fresh.styleName = "横排";
    EXPECT_EQ(fresh.WriteToFile(), 0);
}
