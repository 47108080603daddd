// The point-method report templates as LibreOffice prints them: their
// thirty-two columns across one landscape page, not spread over eight.
// Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <string>

#include "office_suite.h"
#include "vaelmor/office/spreadsheet.h"

namespace {

std::string shipped(const char8_t* name) {
    return std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/" + reinterpret_cast<const char*>(name);
}

}  // namespace

TEST(WorkbookTemplates, ThePointReportPrintsOnePageWide) {
    for (const std::string& file : {shipped(u8"逐点法照度计算书模板.xlsx"), shipped(u8"逐点法照度计算书英文模板.xlsx")}) {
        vaelmor::office::Workbook book;
        std::string error;
        ASSERT_TRUE(book.load(file, error)) << error;
        const vaelmor::office::SheetPrint& print = book.sheets[0]->print;
        EXPECT_TRUE(print.fitToPage && print.pagesWide == 1 && print.pagesTall == 0 && print.landscape) << file;
        if (!vaelmor::office::testing::haveOfficeSuite())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it)";
        int pages = 0;
        std::string why;
        ASSERT_TRUE(vaelmor::office::testing::officeSuitePageCount(file, pages, why)) << why;
        EXPECT_EQ(pages, 1) << file;
    }
}
