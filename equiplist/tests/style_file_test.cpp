// The style file "KpMtbStyle.ini": a style saved key by key in its order and
// read back with its template block analysed, the defaults of a read and of
// a new style, the class lists, deletion, and the field lists.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "DbHostAppServices.h"
#include "KpGlb.h"
#include "equiplist/KpStMTb.h"
#include "equiplist_fixture.h"
#include "section_keys.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace {

class StyleFileTest : public EquipListTest {
protected:
    void SetUp() override {
        EquipListTest::SetUp();
        file = newWindowsFile("KpMtbStyle.ini");
        templateFile = rootWindows() + "Lib\\Table.dwg";
    }

    KpStMTb styleNamed(const char* name, int use = 1) {
        KpStMTb style;
        style.SetDefault(use, 1, 1);
        style.SetStyleName(name);
        return style;
    }

    CString file;
    CString templateFile;
};

}  // namespace

TEST_F(StyleFileTest, AllKeysOfAStyleRoundTripInTheirOrder) {
    KpStMTb style = styleNamed("平面材料");
    CStringArray names, alignments;
    style.GetColName(names);
    names[2] = "型号 规格";
    style.SetColName(names);
    style.GetAligMode(alignments);
    alignments[1] = "左对齐";
    style.SetAligMode(alignments);
    KpStMTCmbParamColumns params;
    style.GetTecParam(params);
    params[5].SetCmbParam("灯具-编号#功率$开关-名称");
    style.SetTecParam(params);
    style.SetTxtHeight(3.5);
    style.SetLineLayer("电气-表格线");
    style.SetTxtColor(2);
    style.SetLanguage(2);
    ASSERT_EQ(style.WriteStyleDataToFile(file, "材料"), 1);

    const std::vector<std::string> expected = {
        "材料表样式的名称", "图块名称", "表格用途", "字体高度", "字体宽度", "英文字高", "正文行高", "换页行号",
        "单页行数", "表行加粗", "语言", "栏目", "对齐方式", "文字样式", "字体名", "大字体", "WinCharID",
        "WinPitchFamailyID", "文字图层", "表格图层", "文字颜色", "表格颜色", "技术参数", "组合字段1",
        "组合字段2", "组合字段3", "组合字段4", "组合字段5", "组合字段6"};
    EXPECT_EQ(keysOf(linuxOf(file), "材料_平面材料"), expected);

    // The template drawing is the one of the install tree the library found first.
    KpStMTb read;
    ASSERT_NE(read.ReadStyleDataFromFile(file, "材料", "平面材料"), 0) << console();
    EXPECT_EQ(read.IsValid(), 1);
    EXPECT_STREQ(read.GetStyleName(), "平面材料");
    EXPECT_EQ(read.GetTableUse(), 1);
    EXPECT_EQ(read.GetLanguage(), 2);
    EXPECT_DOUBLE_EQ(read.GetTxtHeight(), 3.5);
    EXPECT_STREQ(read.GetLineLayer(), "电气-表格线");
    EXPECT_EQ(read.GetTxtColor(), 2);
    EXPECT_STREQ(read.GetMTBInfo().GetBlockName(), "BTET1");
    CStringArray readNames, readAlignments;
    read.GetColName(readNames);
    read.GetAligMode(readAlignments);
    EXPECT_STREQ(readNames[2], "型号 规格");
    EXPECT_STREQ(readAlignments[1], "左对齐");
    KpStMTCmbParamColumns readParams;
    ASSERT_EQ(read.GetTecParam(readParams), 6);
    EXPECT_STREQ(readParams[5].GetCmbNameByType("灯具"), "编号#功率");
    EXPECT_EQ(readParams[5].GetSize(), 13);  // the template's other types completed
    EXPECT_STREQ(readParams[0].GetCmbNameByType("灯具"), "");
}

TEST_F(StyleFileTest, DefaultsOfAReadDifferFromThoseOfANewStyle) {
    // A listed style without a section: every key reads its default.
    vaelmor::testing::writeFile(linuxOf(file), std::string("[材料]\r\n材料表样式=空样式$\r\n"));
    OdDbDatabasePtr templateDb = odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(templateFile));
    KpStMTb read;
    EXPECT_NE(read.ReadStyleDataFromFile(templateDb.get(), file, "材料", "空样式"), 0) << console();
    EXPECT_STREQ(read.GetMTBInfo().GetBlockName(), "BTET1");
    EXPECT_EQ(read.GetTableUse(), 0);
    EXPECT_EQ(read.GetMaxRowNo(), 20);   // "单页行数" reads 20,
    EXPECT_EQ(read.GetEndRowNo(), 20);   // and the break row follows it, whatever "换页行号" (32) says
    EXPECT_DOUBLE_EQ(read.GetTxtRowH(), 8.0);
    EXPECT_STREQ(read.GetTxtStyle(), "Standard");
    EXPECT_STREQ(read.GetBigFont(), "hzdx.shx");
    EXPECT_EQ(read.GetGridColor(), 3);
    KpStMTb fresh;
    EXPECT_EQ(fresh.GetMaxRowNo(), 30);
    EXPECT_EQ(fresh.GetEndRowNo(), 30);
    EXPECT_EQ(fresh.GetTableUse(), 1);
    EXPECT_STREQ(fresh.GetMTBInfo().GetBlockName(), "BTET1");
}

TEST_F(StyleFileTest, NamesDifferingInCaseAreListedOnceAndReadAsListed) {
    KpStMTb style = styleNamed("Cable");
    ASSERT_EQ(style.WriteStyleDataToFile(file, "电缆"), 1);
    // Saving under another spelling keeps the listed one and its section.
    KpStMTb other = styleNamed("CABLE");
    other.SetTxtColor(5);
    ASSERT_EQ(other.WriteStyleDataToFile(file, "电缆"), 1);
    CStringArray names;
    ASSERT_EQ(KpStMTb::ReadSytleNameFromFile(names, file, "电缆"), 1);
    EXPECT_STREQ(names[0], "Cable");
    OdDbDatabasePtr templateDb = odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(templateFile));
    KpStMTb read;
    // Reading needs the name exactly as listed, as in the Excel table's styles.
    EXPECT_EQ(read.ReadStyleDataFromFile(templateDb.get(), file, "电缆", "cable"), 0) << console();
    EXPECT_NE(read.ReadStyleDataFromFile(templateDb.get(), file, "电缆", "Cable"), 0) << console();
    EXPECT_STREQ(read.GetStyleName(), "Cable");
    EXPECT_EQ(read.GetTxtColor(), 5);
    EXPECT_EQ(KpStMTb::DeleteStyleDataFromFile(file, "电缆", "CaBlE"), 1);
    EXPECT_TRUE(keysOf(linuxOf(file), "电缆_Cable").empty());
}

TEST_F(StyleFileTest, ListsByClassAndByUseNewestFirst) {
    clearPrinted();
    CStringArray names, equipment, material, cable;
    EXPECT_EQ(KpStMTb::ReadSytleNameFromFile(names, file, "照明"), 0);
    EXPECT_TRUE(printedText("配置文件:")) << console();
    ASSERT_EQ(styleNamed("灯具表", 0).WriteStyleDataToFile(file, "照明"), 1);
    ASSERT_EQ(styleNamed("电缆表", 2).WriteStyleDataToFile(file, "照明"), 1);
    ASSERT_EQ(styleNamed("钢材表", 1).WriteStyleDataToFile(file, "照明"), 1);
    KpStMTb odd = styleNamed("其它表", 7);
    ASSERT_EQ(odd.WriteStyleDataToFile(file, "照明"), 1);
    EXPECT_EQ(KpStMTb::ReadSytleNameFromFile(names, equipment, material, cable, file, "照明"), 4);
    EXPECT_STREQ(names[0], "其它表");
    EXPECT_STREQ(names[3], "灯具表");
    ASSERT_EQ(equipment.GetSize(), 1);
    EXPECT_STREQ(equipment[0], "灯具表");
    ASSERT_EQ(material.GetSize(), 1);
    EXPECT_STREQ(material[0], "钢材表");
    ASSERT_EQ(cable.GetSize(), 1);
    EXPECT_EQ(KpStMTb::ReadSytleNameFromFile(names, file, "照明", 2), 1);
    EXPECT_STREQ(names[0], "电缆表");
    EXPECT_EQ(KpStMTb::ReadSytleNameFromFile(names, file, "动力"), 0);
}

TEST_F(StyleFileTest, DeleteKeepsTheRestOfTheFileByteForByte) {
    ASSERT_EQ(styleNamed("甲").WriteStyleDataToFile(file, "材料"), 1);
    ASSERT_EQ(styleNamed("乙").WriteStyleDataToFile(file, "材料"), 1);
    const std::string before = vaelmor::testing::readFile(linuxOf(file));
    ASSERT_EQ(KpStMTb::DeleteStyleDataFromFile(file, "材料", "乙"), 1);
    std::string expected = before;
    // The list loses the name; the section of 乙 goes, every other byte stays.
    const std::string list = std::string("材料表样式=乙$甲$");
    expected.replace(expected.find(list), list.size(), std::string("材料表样式=甲$"));
    const size_t from = expected.find(std::string("[材料_乙]"));
    ASSERT_NE(from, std::string::npos);
    ASSERT_EQ(expected.find('[', from + 1), std::string::npos);  // the last section
    expected.erase(from);
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(file)), expected);

    // The only style of a class: the list is left empty.
    ASSERT_EQ(KpStMTb::DeleteStyleDataFromFile(file, "材料", "甲"), 1);
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(file)), "[材料]\r\n材料表样式=\r\n\r\n");
}

TEST_F(StyleFileTest, DeleteRefusalsAndAFileThatCannotBeReplaced) {
    ASSERT_EQ(styleNamed("甲").WriteStyleDataToFile(file, "材料"), 1);
    const struct {
        const char* styleClass;
        const char* name;
        const char* message;
    } refusals[] = {
        {"", "甲", "\n样式文件,或样式名称为空.\n"},
        {"材料", "", "\n样式文件,或样式名称为空.\n"},
        {"动力", "甲", "类型的样式.\n"},
        {"材料", "丙", "这个样式.\n"},
    };
    for (const auto& r : refusals) {
        clearPrinted();
        EXPECT_EQ(KpStMTb::DeleteStyleDataFromFile(file, r.styleClass, r.name), 0) << r.name;
        EXPECT_TRUE(printedText(r.message)) << console();
    }
    // A file that cannot be replaced (a read-only or full disk): the
    // delete fails and the file is as it was, its section and its list.
    const std::string before = vaelmor::testing::readFile(linuxOf(file));
    vaelmor::win32::FailingRenames failing(EACCES);
    const int removed = KpStMTb::DeleteStyleDataFromFile(file, "材料", "甲");
    failing.end();
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(file)), before);
}

TEST_F(StyleFileTest, SaveRefusalsAndFewerColumnsLeaveEmptiedKeys) {
    KpStMTb unnamed;
    clearPrinted();
    EXPECT_EQ(unnamed.WriteStyleDataToFile(file, "材料"), 0);
    EXPECT_TRUE(printedText("\n样式名称为空.\n"));
    EXPECT_EQ(styleNamed("甲").WriteStyleDataToFile("", "材料"), 0);
    EXPECT_EQ(styleNamed("甲").WriteStyleDataToFile(file, ""), 0);
    EXPECT_TRUE(printedText("\n样式文件,或样式类型为空.\n"));

    KpStMTb style = styleNamed("甲");
    ASSERT_EQ(style.WriteStyleDataToFile(file, "材料"), 1);
    KpStMTCmbParamColumns params;
    style.GetTecParam(params);
    params.SetSize(4);
    style.SetTecParam(params);
    ASSERT_EQ(style.WriteStyleDataToFile(file, "材料"), 1);
    const std::string text = vaelmor::testing::readFile(linuxOf(file));
    EXPECT_NE(text.find("技术参数=4"), std::string::npos);
    EXPECT_NE(text.find("组合字段6=\r\n"), std::string::npos);
}

TEST_F(StyleFileTest, FieldListsOfTheFieldSection) {
    vaelmor::testing::writeFile(linuxOf(file), std::string("[字段值]\r\n设备表=序号$名称$\r\n"
                                                                   "照明=功率$名称 $光源$\r\n照明_固定字段=/$x$\r\n"));
    CStringArray names;
    EXPECT_EQ(KpStMTb::ReadSegsNameForPurpose(names, file, "照明", 0), 4);  // 序号 名称 功率 光源
    EXPECT_STREQ(names[3], "光源");
    EXPECT_EQ(KpStMTb::ReadSegsNameForPurpose(names, file, "照明", 5), 4);  // any other use is 设备表
    EXPECT_EQ(KpStMTb::ReadSegsNameForPurpose(names, file, "", 1), 11);    // the built-in 材料表 list
    EXPECT_STREQ(names[2], "符号");
    EXPECT_EQ(KpStMTb::ReadSegsNameForPurpose(names, "", "", 2), 14);
    EXPECT_EQ(KpStMTb::ReadSegsNameForAddStatic(names, file, "照明"), 2);
    EXPECT_EQ(KpStMTb::ReadSegsNameForAddStatic(names, file, "动力"), 11);
    EXPECT_EQ(KpStMTb::ReadSegsNameForClass(names, file, "照明"), 3);
    EXPECT_EQ(KpStMTb::ReadSegsNameForClass(names, "", "照明"), 0);
}

// A save is one replacement of the file: one that cannot be made (a full
// disk, a file-size limit) says so and leaves the old file whole, and the
// save answers 0; an earlier save's count of combined fields, however large
// the file says it was, empties only the keys the section holds.
TEST_F(StyleFileTest, ASaveIsWholeOrNotAtAllAndEmptiesOnlyTheKeysThere) {
    ASSERT_EQ(styleNamed("甲").WriteStyleDataToFile(file, "材料"), 1);
    const std::string before = vaelmor::testing::readFile(linuxOf(file));
    vaelmor::win32::FailingRenames failing(ENOSPC);
    clearPrinted();
    const int saved = styleNamed("乙").WriteStyleDataToFile(file, "材料");
    failing.end();
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(printedText("保存失败(磁盘已满), 原文件未被改动, 样式乙没有保存.")) << console();
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(file)), before);

    // An earlier count of two thousand million with the keys 1 to 6 and 9.
    vaelmor::testing::writeFile(linuxOf(file), before + "[材料_丙]\r\n技术参数=2000000000\r\n组合字段9=灯具-名称\r\n");
    KpStMTb style = styleNamed("丙");
    KpStMTCmbParamColumns params;
    style.GetTecParam(params);
    params.SetSize(4);
    style.SetTecParam(params);
    ASSERT_EQ(style.WriteStyleDataToFile(file, "材料"), 1);
    const std::string text = vaelmor::testing::readFile(linuxOf(file));
    const std::string section = text.substr(text.find("[材料_丙]"));
    EXPECT_NE(section.find("技术参数=4\r\n"), std::string::npos);
    EXPECT_NE(section.find("组合字段9=\r\n"), std::string::npos) << "a key of the earlier save is emptied";
    EXPECT_EQ(section.find("组合字段5"), std::string::npos) << "no key is made for the old count";
    EXPECT_EQ(section.find("组合字段10"), std::string::npos);
}

// The sizes and the page size of a style are believed as far as a table can
// be drawn with them: a page of 2147483647 rows or a row of height inf in
// the file is said once and read as the default; a page size of 0 or less
// keeps its rules (a whole-table block's own rows, else no valid style).
TEST_F(StyleFileTest, SizesAndPageSizesBeyondWhatCanBeDrawnReadAsTheDefaults) {
    KpStMTb style = styleNamed("甲");
    style.SetTxtHeight(3.5);
    ASSERT_EQ(style.WriteStyleDataToFile(file, "材料"), 1);
    const struct {
        const char* key;
        const char* value;
        double height, rowHeight;
        int rows;
    } cases[] = {
        {"单页行数", "2147483647", 3.5, 8.0, 20},
        {"单页行数", "99999999999", 3.5, 8.0, 20},
        {"单页行数", "1000", 3.5, 8.0, 1000},
        {"正文行高", "inf", 3.5, 8.0, 30},
        {"正文行高", "1e308", 3.5, 8.0, 30},
        {"字体高度", "nan", 4.0, 8.0, 30},
        {"字体高度", "0", 4.0, 8.0, 30},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(styleNamed("甲").WriteStyleDataToFile(file, "材料"), 1);
        WritePrivateProfileStringA("材料_甲", "字体高度", "3.5", file);
        WritePrivateProfileStringA("材料_甲", c.key, c.value, file);
        KpStMTb read;
        read.ReadStyleDataFromFile(file, "材料", "甲");
        EXPECT_DOUBLE_EQ(read.GetTxtHeight(), c.height) << c.key << "=" << c.value;
        EXPECT_DOUBLE_EQ(read.GetTxtRowH(), c.rowHeight) << c.key << "=" << c.value;
        EXPECT_EQ(read.GetMaxRowNo(), c.rows) << c.key << "=" << c.value;
        EXPECT_EQ(read.GetEndRowNo(), c.rows) << c.key << "=" << c.value;
    }
    // A record given a size of infinity through its setters is no style.
    KpStMTb infinite = styleNamed("甲");
    ASSERT_EQ(infinite.IsValid(), 1);
    infinite.SetTxtRowH(INFINITY);
    EXPECT_EQ(infinite.IsValid(), 0);
}
