// The shipped style 照明/设备材料表 on the shipped template: a schedule of
// devices written into a copy, read back from the workbook the spreadsheet
// kept, checked as a package, opened by LibreOffice (its cells and the
// template's total over the quantity column, computed on opening) and
// printed by it to a PDF page whose picture is left for a person to see
// (the test's folders stay with VAELMOR_KEEP_TEST_DIRS=1).
#include <gtest/gtest.h>

#include <string>

#include "equipsheet/EquipSheet.h"
#include "equipsheet_fixture.h"
#include "office_suite.h"
#include "package_check.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace {

class ShippedWorkbookTest : public EquipSheetTest {};

}  // namespace

TEST_F(ShippedWorkbookTest, ASchedulesRowsFillTheListAndItsTotalIsComputed) {
    const CString styleFile = rootWindows() + "KpTxt\\equipsheet.ini";
    Lines rows{"序号$名称$型号$单位$数量$备注",   "1$双管荧光灯$T5 2x28W$套$12$吸顶",
               "2$筒灯$LED 15W$套$8$嵌入",        "3$单联开关$86K11-10$个$4$距地1.3m",
               "4$安全型插座$86Z223-10$个$10$距地0.3m", "5$照明配电箱$AL1$台$1$距地1.5m"};
    const CString output = newWindowsFile("设备材料表.xls");
    ASSERT_EQ(EquipSheet::CreateExcelMtb(rows, styleFile, "照明", "设备材料表", output, 1, 0), 1) << console();
    const std::string kept = rescued(output);
    ASSERT_FALSE(kept.empty());
    auto book = load(kept);
    const auto& sheet = *book->sheet(L"设备材料表");
    EXPECT_EQ(cellText(sheet, 1, 1), "主要设备材料表");
    EXPECT_EQ(cellText(sheet, 3, 3), "型号及规格");
    EXPECT_EQ(cellText(sheet, 4, 1), "1");
    EXPECT_EQ(cellText(sheet, 4, 2), "双管荧光灯");
    EXPECT_EQ(cellText(sheet, 4, 3), "T5 2x28W");
    EXPECT_EQ(cellText(sheet, 8, 5), "1");
    EXPECT_EQ(cellText(sheet, 8, 6), "距地1.5m");
    EXPECT_EQ(cellText(sheet, 9, 2), "");
    EXPECT_EQ(sheet.cell(24, 5)->formula, L"SUM(E4:E23)");
    EXPECT_EQ(sheet.cell(6, 5)->value.kind, vaelmor::office::CellValue::Number);

    EXPECT_EQ(vaelmor::office::testing::checkPackage(kept), "");
    if (!vaelmor::office::testing::haveOfficeSuite())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it)";
    std::string shown, why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(kept, shown, why)) << why;
    EXPECT_NE(shown.find(vaelmor::gbkToUtf8("\n1,双管荧光灯,T5 2x28W,套,12,吸顶\n")), std::string::npos) << shown;
    EXPECT_NE(shown.find(vaelmor::gbkToUtf8("\n5,照明配电箱,AL1,台,1,距地1.5m\n")), std::string::npos) << shown;
    // 12 + 8 + 4 + 10 + 1, computed by LibreOffice on opening.
    EXPECT_NE(shown.find(vaelmor::gbkToUtf8("\n,合计,,,35,\n")), std::string::npos) << shown;
    std::string page;
    if (!vaelmor::office::testing::officeSuitePage(kept, page, why) && why.find("not installed") != std::string::npos)
        GTEST_SKIP() << why;
    ASSERT_FALSE(page.empty()) << why;
    printf("LibreOffice's page of the list: %s\n", page.c_str());
}
