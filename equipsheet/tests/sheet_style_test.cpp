// The Excel table style and "equipsheet.ini": a style saved key by key in
// its order and read back, the defaults of a read and of a new record, a
// read that stops at titles and letters that do not pair up, the lists, a
// deletion through a private file, the environment's folders and its
// template, and the shipped style; the library's own combined-field class,
// and the material-table library that it does not need.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cerrno>

#include <filesystem>
#include <iterator>
#include <vector>

#include "KpExcelMTbEnv.h"
#include "equipsheet/EquipSheet.h"
#include "equipsheet/KpStExcelMtb.h"
#include "equipsheet_fixture.h"
#include "section_keys.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace {

class SheetStyleTest : public EquipSheetTest {
protected:
    void SetUp() override {
        EquipSheetTest::SetUp();
        file = newWindowsFile("equipsheet.ini");
        KpStExcelMTCmbParamArray none;
        EquipSheet::UpdateTecParamTemplet(none);
    }

    static KpStExcelMtb styleNamed(const char* name, int use = 1) {
        KpStExcelMtb style;
        Lines titles{"序号", "名称", "型号", "数量"}, letters{"A", "B", "C", "E"};
        style.SetColName(titles);
        style.SetColNo(letters);
        style.SetDefault(use, 1, 1);
        style.SetStyleName(name);
        return style;
    }

    CString file;
};

}  // namespace

TEST_F(SheetStyleTest, TheTwelveKeysOfAStyleRoundTripInTheirOrder) {
    KpStExcelMtb style = styleNamed("灯具清单", 0);
    style.SetStartRowNo(5);
    style.SetMaxRowNo(25);
    style.SetEndRowNo(4);
    style.SetExcelName("清单模板.xls");
    style.SetSheetName("清单");
    KpStExcelMTCmbParamColumns params;
    ASSERT_EQ(style.GetTecParam(params), 4);
    params[2].SetCmbParam("灯具-型号#功率$开关-型号");
    style.SetTecParam(params);
    answer("ok");  // the file is not there yet
    ASSERT_EQ(style.WriteStyleDataToFile(file, "照明"), 1) << console();

    const std::vector<std::string> expected = {"材料表样式的名称", "表格用途", "起始行", "换页行", "单页行数",
                                               "栏目",             "列号",     "Excel文件", "Sheet页", "技术参数",
                                               "组合字段1",        "组合字段2", "组合字段3", "组合字段4"};
    EXPECT_EQ(keysOf(linuxOf(file), "照明_灯具清单"), expected);
    const std::string text = vaelmor::testing::readFile(linuxOf(file));
    EXPECT_NE(text.find("栏目=序号$名称$型号$数量$\r\n"), std::string::npos);
    EXPECT_NE(text.find("列号=A$B$C$E$\r\n"), std::string::npos);

    KpStExcelMtb read;
    ASSERT_EQ(read.ReadStyleDataFromFile(file, "照明", "灯具清单"), 1);
    EXPECT_STREQ(read.GetStyleName(), "灯具清单");
    EXPECT_EQ(read.GetTableUse(), 0);
    EXPECT_EQ(read.GetStartRowNo(), 5);
    EXPECT_EQ(read.GetMaxRowNo(), 25);
    EXPECT_EQ(read.GetEndRowNo(), 4);
    EXPECT_STREQ(read.GetExcelName(), "清单模板.xls");
    EXPECT_STREQ(read.GetSheetName(), "清单");
    CStringArray titles, letters;
    ASSERT_EQ(read.GetColName(titles), 4);
    ASSERT_EQ(read.GetColNo(letters), 4);
    EXPECT_STREQ(titles[3], "数量");
    EXPECT_STREQ(letters[3], "E");
    KpStExcelMTCmbParamColumns readParams;
    ASSERT_EQ(read.GetTecParam(readParams), 4);
    EXPECT_STREQ(readParams[2].GetCmbNameByType("灯具"), "型号#功率");
    EXPECT_STREQ(readParams[2].GetCmbNameByType("开关"), "型号");
    EXPECT_EQ(readParams[2].GetSize(), 13);  // the template's other types completed
    EXPECT_EQ(read.IsValid(), 1);

    // A copy carries the name and the workbook.
    KpStExcelMtb copy(read);
    EXPECT_STREQ(copy.GetStyleName(), "灯具清单");
    EXPECT_STREQ(copy.GetExcelName(), "清单模板.xls");
    copy = copy;
    EXPECT_STREQ(copy.GetSheetName(), "清单");
}

TEST_F(SheetStyleTest, ANewRecordLeavesThirtyRowsBetweenPagesAReadWithoutTheKeyTwo) {
    KpStExcelMtb fresh;
    EXPECT_EQ(fresh.GetEndRowNo(), 30);
    EXPECT_EQ(fresh.GetMaxRowNo(), 30);
    EXPECT_EQ(fresh.GetStartRowNo(), 8);
    EXPECT_EQ(fresh.GetTableUse(), 1);
    EXPECT_STREQ(fresh.GetSheetName(), "Sheet1");
    EXPECT_STREQ(fresh.GetStyleName(), "");

    vaelmor::testing::writeFile(linuxOf(file),
                                std::string("[材料]\r\n材料表样式=表甲$\r\n[材料_表甲]\r\n栏目=名称$\r\n列号=B$\r\n"));
    KpStExcelMtb read;
    ASSERT_EQ(read.ReadStyleDataFromFile(file, "材料", "表甲"), 1);
    EXPECT_EQ(read.GetEndRowNo(), 2);
    EXPECT_EQ(read.GetMaxRowNo(), 30);
    EXPECT_EQ(read.GetStartRowNo(), 8);
    EXPECT_EQ(read.GetTableUse(), 0);
    EXPECT_STREQ(read.GetSheetName(), "Sheet1");
    EXPECT_STREQ(read.GetExcelName(), "");
}

TEST_F(SheetStyleTest, TitlesAndLettersThatDoNotPairUpStopTheReadAfterTheOtherKeys) {
    vaelmor::testing::writeFile(linuxOf(file), std::string("[材料]\r\n材料表样式=表乙$\r\n[材料_表乙]\r\n"
                                                           "表格用途=2\r\n起始行=6\r\n换页行=5\r\n单页行数=12\r\n"
                                                           "栏目=序号$名称$\r\n列号=A$\r\n"
                                                           "Excel文件=乙.xls\r\nSheet页=电缆\r\n"));
    KpStExcelMtb read;
    EXPECT_EQ(read.ReadStyleDataFromFile(file, "材料", "表乙"), 0);
    EXPECT_STREQ(read.GetStyleName(), "表乙");
    EXPECT_EQ(read.GetTableUse(), 2);
    EXPECT_EQ(read.GetStartRowNo(), 6);
    EXPECT_EQ(read.GetEndRowNo(), 5);
    EXPECT_EQ(read.GetMaxRowNo(), 12);
    EXPECT_STREQ(read.GetExcelName(), "乙.xls");
    EXPECT_STREQ(read.GetSheetName(), "电缆");
    CStringArray titles;
    EXPECT_EQ(read.GetColName(titles), 0);  // the lists are not taken
    // Neither are titles without letters.
    vaelmor::testing::writeFile(linuxOf(file),
                                std::string("[材料]\r\n材料表样式=表乙$\r\n[材料_表乙]\r\n栏目=序号$\r\n"));
    EXPECT_EQ(read.ReadStyleDataFromFile(file, "材料", "表乙"), 0);
}

TEST_F(SheetStyleTest, NamesAreListedNewestFirstAndReadAsListed) {
    clearPrinted();
    // The first save into a file that is not there yet says so and writes.
    answer("ok");
    ASSERT_EQ(styleNamed("Lamps", 0).WriteStyleDataToFile(file, "照明"), 1);
    EXPECT_TRUE(printedText("不存在!")) << console();
    ASSERT_EQ(styleNamed("电缆表", 2).WriteStyleDataToFile(file, "照明"), 1);
    // A name differing only in case is the same listed style.
    ASSERT_EQ(styleNamed("LAMPS", 0).WriteStyleDataToFile(file, "照明"), 1);
    CStringArray names, equipment, material, cable;
    ASSERT_EQ(KpStExcelMtb::ReadSytleNameFromFile(names, file, "照明"), 2);
    EXPECT_STREQ(names[0], "电缆表");
    EXPECT_STREQ(names[1], "Lamps");
    EXPECT_EQ(KpStExcelMtb::ReadSytleNameFromFile(names, equipment, material, cable, file, "照明"), 2);
    EXPECT_EQ(equipment.GetSize(), 1);
    EXPECT_EQ(cable.GetSize(), 1);
    EXPECT_EQ(EquipSheet::GetStyleName(names, file, "照明", 2), 1);
    EXPECT_STREQ(names[0], "电缆表");
    // Reading needs the name as listed.
    KpStExcelMtb read;
    EXPECT_EQ(read.ReadStyleDataFromFile(file, "照明", "LAMPS"), 0);
    EXPECT_EQ(read.ReadStyleDataFromFile(file, "照明", "Lamps"), 1);
    // A class of its own in an existing file: its empty list is said, and the style written.
    clearPrinted();
    answer("ok");
    ASSERT_EQ(styleNamed("钢材", 1).WriteStyleDataToFile(file, "材料"), 1);
    EXPECT_TRUE(printedText("[Vaelmor软件] 样式名称为空.")) << console();
}

TEST_F(SheetStyleTest, ADeletionRewritesTheFileWholeOrLeavesItAsItWas) {
    answer("ok");  // the file is not there yet
    ASSERT_EQ(styleNamed("甲").WriteStyleDataToFile(file, "材料"), 1);
    answer("ok");  // the empty list of a new class
    ASSERT_EQ(styleNamed("甲").WriteStyleDataToFile(file, "电缆"), 1);
    ASSERT_EQ(styleNamed("乙").WriteStyleDataToFile(file, "材料"), 1);
    const std::string before = vaelmor::testing::readFile(linuxOf(file));
    // A file that cannot be replaced: the delete fails, nothing changes,
    // and no temporary file stays beside it.
    vaelmor::win32::FailingRenames failing(EACCES);
    const int refused = KpStExcelMtb::DeleteStyleDataFromFile(file, "材料", "乙");
    failing.end();
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(file)), before);
    const std::string folder = linuxOf(file).substr(0, linuxOf(file).rfind('/'));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    ASSERT_EQ(KpStExcelMtb::DeleteStyleDataFromFile(file, "材料", "乙"), 1);
    std::string expected = before;
    const std::string list = "材料表样式=乙$甲$";
    expected.replace(expected.find(list), list.size(), std::string("材料表样式=甲$"));
    const size_t from = expected.find("[材料_乙]");
    ASSERT_NE(from, std::string::npos);
    ASSERT_EQ(expected.find('[', from + 1), std::string::npos);  // the last section
    expected.erase(from);
    EXPECT_EQ(vaelmor::testing::readFile(linuxOf(file)), expected);

    const struct {
        const char* styleClass;
        const char* name;
        const char* message;
    } refusals[] = {
        {"", "甲", "样式文件,或样式名称为空."},
        {"动力", "甲", "类型的样式."},
        {"材料", "丙", "这个样式."},
    };
    for (const auto& r : refusals) {
        clearPrinted();
        answer("ok");
        if (*r.styleClass && std::string(r.styleClass) == "动力") answer("ok");  // its empty list first
        EXPECT_EQ(KpStExcelMtb::DeleteStyleDataFromFile(file, r.styleClass, r.name), 0) << r.name;
        EXPECT_TRUE(printedText(r.message)) << console();
    }
}

TEST_F(SheetStyleTest, ARecordIsValidWithANameAUseRowsAndASheet) {
    KpStExcelMtb style = styleNamed("表");
    EXPECT_EQ(style.IsValid(), 1);
    style.SetEndRowNo(-1);
    style.SetSheetName("");
    EXPECT_EQ(style.IsValid(), 0);
    EXPECT_EQ(style.GetEndRowNo(), 0);
    style.SetSheetName("Sheet1");
    style.SetMaxRowNo(0);
    EXPECT_EQ(style.IsValid(), 0);
    style.SetMaxRowNo(1);
    style.SetTableUse(3);
    EXPECT_EQ(style.IsValid(), 0);
    style.SetTableUse(2);
    style.SetStartRowNo(0);
    EXPECT_EQ(style.IsValid(), 0);
}

TEST_F(SheetStyleTest, TheEnvironmentFindsItsFoldersByTheTextOrProgramFolder) {
    KpExcelMTbEnv env;
    EXPECT_EQ(env.FindRootPath("D:\\Suite\\kptxt\\equipsheet.ini"), 1);
    EXPECT_STREQ(env.rootFolder, "D:\\Suite\\");
    EXPECT_STREQ(env.textFolder, "D:\\Suite\\KpTxt\\");
    EXPECT_STREQ(env.programFolder, "D:\\Suite\\Arx\\");
    EXPECT_EQ(env.FindRootPath("E:\\Else\\"), 1);  // found once
    EXPECT_STREQ(env.GetStyleFilePath(""), "D:\\Suite\\KpTxt\\equipsheet.ini");

    KpExcelMTbEnv other;
    EXPECT_EQ(other.FindRootPath("D:\\Suite\\ARX\\equipsheet.so"), 1);
    EXPECT_STREQ(other.rootFolder, "D:\\Suite\\");
    KpExcelMTbEnv none;
    clearPrinted();
    answer("ok");
    EXPECT_EQ(none.FindRootPath("D:\\Suite\\Lib\\x.dwg"), 0);  // no \LIB\ marker here
    EXPECT_TRUE(printedText("从参考文件:D:\\Suite\\Lib\\x.dwg\n中找不到软件安装目录!")) << console();
    answer("ok");
    EXPECT_STREQ(none.GetStyleFilePath(""), "");
}

TEST_F(SheetStyleTest, TheTemplateIsEmptyUntilTheFirstUpdate) {
    // The state the library starts in.
    KpExcelMTbEnv& env = TheExcelMTbEnv();
    env.tecParamTemplet.RemoveAll();
    env.equipTypes.RemoveAll();
    CStringArray types;
    EXPECT_EQ(EquipSheet::GetAllEquipTpye(types), 0);
    KpStExcelMtb style = styleNamed("表");
    KpStExcelMTCmbParamColumns params;
    ASSERT_EQ(style.GetTecParam(params), 4);
    EXPECT_EQ(params[0].GetSize(), 0);  // a column's combined fields follow the empty template

    KpStExcelMTCmbParamArray none;
    EXPECT_EQ(EquipSheet::UpdateTecParamTemplet(none), 13);
    ASSERT_EQ(EquipSheet::GetAllEquipTpye(types), 13);
    EXPECT_STREQ(types[0], "灯具");
    EXPECT_EQ(env.equipTypes.GetSize(), 13);
    KpStExcelMTCmbParamArray given, copy;
    given.SetCmbParam("灯具-型号 功率$水泵-型号");
    EXPECT_EQ(EquipSheet::UpdateTecParamTemplet(given), 14);
    EXPECT_EQ(EquipSheet::GetTecParamTemplet(copy), 14);
    EXPECT_STREQ(copy.GetCmbNameByType("灯具"), "型号 功率");
    EXPECT_STREQ(copy.GetCmbNameByType("水泵"), "型号");
}

TEST_F(SheetStyleTest, TheShippedStylesReadAndTheirWorkbookIsThere) {
    const CString shipped = rootWindows() + "KpTxt\\equipsheet.ini";
    CStringArray names;
    ASSERT_EQ(KpStExcelMtb::ReadSytleNameFromFile(names, shipped, "照明"), 1);
    KpStExcelMtb style;
    ASSERT_EQ(style.ReadStyleDataFromFile(shipped, "照明", names[0]), 1);
    EXPECT_EQ(style.IsValid(), 1);
    EXPECT_EQ(style.GetTableUse(), 0);
    EXPECT_STREQ(style.GetSheetName(), "设备材料表");
    CStringArray letters;
    EXPECT_EQ(style.GetColNo(letters), 6);
    ASSERT_EQ(style.ReadStyleDataFromFile(shipped, "材料", "材料表"), 1);
    EXPECT_EQ(style.GetTableUse(), 1);
    // The workbook it names, in the text folder, with that sheet.
    const std::string workbook = linuxOf(TheExcelMTbEnv().textFolder + style.GetExcelName());
    ASSERT_TRUE(vaelmor::testing::fileExists(workbook)) << workbook;
    auto book = load(workbook);
    EXPECT_NE(book->sheet(L"设备材料表"), nullptr);
    CStringArray fields;
    EXPECT_GT(KpStExcelMtb::ReadSegsNameForPurpose(fields, shipped, "照明", 0), 10);
    EXPECT_GT(KpStExcelMtb::ReadSegsNameForAddStatic(fields, shipped, "照明"), 5);
    EXPECT_EQ(KpStExcelMtb::ReadSegsNameForClass(fields, shipped, "照明"), 4);
}

TEST(ExcelTableLibrary, HoldsItsOwnCombinedFieldsAndDoesNotNeedTheMaterialTableLibrary) {
    // The combined-field class is the library's own, and the code it
    // carries of the material-table library is not exported; nothing
    // loaded that library for it.
    void* self = dlopen("equipsheet.so", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(self, nullptr) << dlerror();
    EXPECT_NE(dlsym(self, "_ZN24KpStExcelMTCmbParamArray11SetCmbParamE7CString"), nullptr);
    EXPECT_EQ(dlsym(self, "kEquipTypeField"), nullptr);
    EXPECT_EQ(dlsym(self, "_ZN13combinedfields15kBuiltInTempletE"), nullptr);
    dlclose(self);
    EXPECT_EQ(dlopen("equiplist.so", RTLD_LAZY | RTLD_NOLOAD), nullptr);

    KpStExcelMTCmbParamArray pairs;
    EXPECT_EQ(pairs.SetCmbParam("灯具-编号#名称$开关-型号"), 1);
    EXPECT_STREQ(pairs.GetCmbNameByType("开关"), "型号");
    EXPECT_EQ(pairs.SetBuiltInMerged(pairs), 13);
    EXPECT_STREQ(pairs.GetCmbNameByType("灯具"), "编号#名称");
}
