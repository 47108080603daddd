// Workbooks on disk: written, re-read and compared cell by cell; the
// formats that must be in the file (merges, borders, widths, alignment,
// number formats) found in its XML; a template from another producer
// opened, filled and saved under a new name with its formatting kept;
// damaged input refused without touching anything; and every written
// package checked by an independent reader.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>

#include <cmath>

#include "fixtures.h"
#include "package.h"
#include "package_check.h"
#include "xml.h"
#include "vaelmor/office/spreadsheet.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

using namespace vaelmor::office;
using vaelmor::testing::makeTempDir;
using vaelmor::testing::readFile;

namespace {

std::string partOf(const std::string& file, const std::string& part) {
    Package p;
    std::string error;
    if (!p.read(file, error)) return "<" + error + ">";
    const std::string* bytes = p.find(part);
    return bytes ? *bytes : "<no " + part + ">";
}

void expectSameCells(const Worksheet& a, const Worksheet& b) {
    for (const auto& [r, row] : a.rows)
        for (const CellEntry& e : row.cells) {
            int c = e.column;
            Cell cell = *a.cell(r, c);
            std::optional<Cell> other = b.cell(r, c);
            if (cell.empty() && cell.style == 0) continue;
            ASSERT_TRUE(other.has_value()) << "cell " << r << "," << c << " lost";
            // A formula's result is the spreadsheet's to compute when it opens the file.
            EXPECT_EQ(other->value, cell.formula.empty() ? cell.value : CellValue()) << "cell " << r << "," << c;
            EXPECT_EQ(other->formula, cell.formula) << "cell " << r << "," << c;
        }
}

}  // namespace

TEST(WorkbookFile, WrittenAndReadBackCellByCell) {
    auto book = Workbook::create(2);
    Worksheet& s = *book->sheets[0];
    s.name = L"照度 & <计算>";
    s.setValue(1, 1, CellValue::ofText(L"配电箱 \"AL-1\" <总> & 'x'"));
    s.setValue(1, 2, CellValue::ofNumber(0.1 + 0.2));
    s.setValue(1, 3, CellValue::ofNumber(-1e-300));
    s.setValue(2, 1, CellValue::ofBoolean(true));
    s.setValue(2, 2, CellValue::ofError(L"#N/A"));
    s.setValue(2, 3, CellValue::ofText(L"  前后空格  \n第二行\t制表"));
    s.setValue(3, 1, CellValue::ofText(L"_x0041_ 不是转义"));
    s.setValue(3, 2, CellValue::ofText(std::wstring(L"控制\x01字符")));
    s.setValue(3, 3, CellValue::ofText(L"𝔸 beyond the basic plane"));
    s.setFormula(4, 2, L"SUM(B1:B3)", {}, CellValue::ofNumber(0.3));
    CellStyle styled;
    styled.numberFormat = L"0.00%";
    styled.font.bold = true;
    styled.font.name = L"黑体";
    styled.horizontal = "center";
    styled.vertical = "top";
    styled.wrapText = true;
    styled.border.left.style = "thin";
    styled.border.bottom.style = "double";
    styled.border.diagonal.style = "dashed";
    styled.border.diagonalUp = true;
    styled.fill.pattern = "solid";
    styled.fill.foreground = ColorSpec::fromRgb(0xFFCC00);
    s.setStyle(1, 2, book->styles.intern(styled));
    s.setColumnWidth(1, 20);
    s.setColumnWidth(3, 0);
    s.setRowHeight(2, 30.75);
    s.merges.push_back({5, 1, 6, 3});
    s.lines.push_back({10, 20, 110.5, 5, L"Line 1"});
    for (int r = 1; r <= 300; ++r) book->sheets[1]->setValue(r, r % 7 + 1, CellValue::ofNumber(r * 1.5));
    book->activeSheet = 1;

    std::string file = makeTempDir() + "book.xlsx";
    std::string error;
    ASSERT_TRUE(book->save(file, error)) << error;
    EXPECT_EQ(vaelmor::office::testing::checkPackage(file), "") << "an independent reader refuses the package";

    Workbook back;
    ASSERT_TRUE(back.load(file, error)) << error;
    ASSERT_EQ(back.sheets.size(), 2u);
    EXPECT_EQ(back.sheets[0]->name, s.name);
    EXPECT_EQ(back.activeSheet, 1u);
    expectSameCells(s, *back.sheets[0]);
    expectSameCells(*book->sheets[1], *back.sheets[1]);
    EXPECT_EQ(back.sheets[0]->cell(3, 2)->value.text, std::wstring(L"控制\x01字符")) << "control characters survive";
    const CellStyle& got = back.styles.at(back.sheets[0]->cell(1, 2)->style);
    EXPECT_EQ(got, styled);
    EXPECT_DOUBLE_EQ(back.sheets[0]->columnWidth(1), 20);
    EXPECT_EQ(back.sheets[0]->columnWidth(3), 0) << "a hidden column stays hidden";
    EXPECT_DOUBLE_EQ(back.sheets[0]->rowHeight(2), 30.75);
    ASSERT_EQ(back.sheets[0]->merges.size(), 1u);
    EXPECT_EQ(back.sheets[0]->merges[0], (CellRect{5, 1, 6, 3}));
    ASSERT_EQ(back.sheets[0]->lines.size(), 1u);
    EXPECT_NEAR(back.sheets[0]->lines[0].x2, 110.5, 1e-4);
    EXPECT_NEAR(back.sheets[0]->lines[0].y2, 5, 1e-4);

    // What another program reads: the formats are in the file itself.
    std::string sheetXml = partOf(file, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("<mergeCell ref=\"A5:C6\"/>"), std::string::npos);
    EXPECT_NE(sheetXml.find("customWidth=\"1\""), std::string::npos);
    EXPECT_NE(sheetXml.find("ht=\"30.75\" customHeight=\"1\""), std::string::npos);
    std::string stylesXml = partOf(file, "xl/styles.xml");
    EXPECT_NE(stylesXml.find("numFmtId=\"10\""), std::string::npos) << "0.00% is the built-in format 10";
    EXPECT_NE(stylesXml.find("<alignment horizontal=\"center\" vertical=\"top\" wrapText=\"1\"/>"), std::string::npos);
    EXPECT_NE(stylesXml.find("<bottom style=\"double\">"), std::string::npos);
    EXPECT_NE(stylesXml.find("diagonalUp=\"1\""), std::string::npos);
}

TEST(WorkbookFile, TemplateFilledAndSavedKeepsItsFormatting) {
    std::string dir = makeTempDir();
    std::string templ = dir + vaelmor::gbkToUtf8("模板.xlsx");
    vaelmor::office::testing::zipFixture("template", templ);
    std::string original = readFile(templ);

    Workbook book;
    std::string error;
    ASSERT_TRUE(book.load(templ, error)) << error;
    Worksheet& s = *book.sheets[0];
    EXPECT_EQ(s.name, L"计算书");
    EXPECT_EQ(s.cell(2, 2)->value.text, L"灯具名称") << "rich text runs join";
    EXPECT_EQ(s.cell(8, 3)->formula, L"SUM(C3:C7)");
    EXPECT_EQ(formatValue(s.cell(8, 4)->value, book.styles.at(s.cell(8, 4)->style).numberFormat), L"2024/1/3")
        << "built-in date format 14 shows as a Chinese system shows it";
    uint32_t titleStyle = s.cell(1, 1)->style;
    uint32_t headStyle = s.cell(2, 1)->style;
    double widthB = s.columnWidth(2);

    // Fill it as the report does: values under the headings, one row each.
    for (int r = 3; r <= 7; ++r) {
        s.setValue(r, 1, CellValue::ofNumber(r - 2));
        s.setValue(r, 2, CellValue::ofText(L"格栅灯 " + std::to_wstring(r)));
        s.setValue(r, 3, CellValue::ofNumber(2.8 + r / 10.0));
    }
    std::string filled = dir + vaelmor::gbkToUtf8("照度计算报告书.xlsx");
    ASSERT_TRUE(book.save(filled, error)) << error;
    EXPECT_EQ(readFile(templ), original) << "the template itself is untouched";
    EXPECT_EQ(vaelmor::office::testing::checkPackage(filled), "");

    Workbook back;
    ASSERT_TRUE(back.load(filled, error)) << error;
    Worksheet& b = *back.sheets[0];
    EXPECT_EQ(back.styles.at(b.cell(1, 1)->style), book.styles.at(titleStyle));
    const CellStyle& head = back.styles.at(b.cell(2, 1)->style);
    EXPECT_EQ(head, book.styles.at(headStyle));
    EXPECT_EQ(head.fill.pattern, "solid");
    EXPECT_EQ(head.border.bottom.style, "medium");
    EXPECT_EQ(head.font.name, L"宋体");
    EXPECT_TRUE(head.wrapText);
    EXPECT_EQ(back.styles.at(b.cell(3, 3)->style).numberFormat, L"0.0_ ");
    EXPECT_EQ(formatValue(b.cell(4, 3)->value, L"0.0_ "), L"3.2 ") << "the code's trailing \"_ \" keeps a blank";
    EXPECT_DOUBLE_EQ(b.columnWidth(2), widthB);
    EXPECT_DOUBLE_EQ(b.rowHeight(1), 30);
    EXPECT_DOUBLE_EQ(b.defaultRowHeight, 14.25);
    ASSERT_EQ(b.merges.size(), 1u);
    EXPECT_EQ(b.merges[0], (CellRect{1, 1, 1, 12}));
    EXPECT_TRUE(back.styles.at(b.styleOf(20, 2)) == book.styles.at(s.styleOf(20, 2))) << "column styles stay";

    std::string sheetXml = partOf(filled, "xl/worksheets/sheet1.xml");
    EXPECT_NE(sheetXml.find("<f>SUM(C3:C7)</f></c>"), std::string::npos)
        << "the template's sum goes without its stale result of 0";
    EXPECT_EQ(b.cell(8, 3)->formula, L"SUM(C3:C7)");
    EXPECT_EQ(b.cell(8, 3)->value, CellValue());
    EXPECT_NE(sheetXml.find("orientation=\"landscape\""), std::string::npos) << "page set-up kept";
    EXPECT_EQ(sheetXml.find("r:id"), std::string::npos) << "no link to the printer settings, which are not carried over";
    EXPECT_NE(sheetXml.find("horizontalCentered=\"1\""), std::string::npos);
    EXPECT_NE(sheetXml.find("state=\"frozen\""), std::string::npos) << "frozen panes kept";
    EXPECT_NE(partOf(filled, "xl/theme/theme1.xml").find(vaelmor::gbkToUtf8("Office 主题")), std::string::npos);
    std::string bookXml = partOf(filled, "xl/workbook.xml");
    EXPECT_NE(bookXml.find("_xlnm.Print_Area"), std::string::npos);
    EXPECT_NE(bookXml.find("fullCalcOnLoad=\"1\""), std::string::npos) << "the template's sums are recomputed on open";
}

TEST(WorkbookFile, BadInputFailsCleanlyAndChangesNothing) {
    std::string dir = makeTempDir();
    std::string notZip = dir + "text.xlsx";
    vaelmor::testing::writeFile(notZip, "这不是工作簿");
    std::string broken = dir + "broken.xlsx";
    {
        Package p;
        p.set("[Content_Types].xml", "<Types/>");
        p.set("_rels/.rels",
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
              "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
              "Target=\"xl/workbook.xml\"/></Relationships>");
        p.set("xl/workbook.xml", "<workbook><sheets><sheet name=\"a\"</sheets></workbook>");
        std::string error;
        ASSERT_TRUE(p.write(broken, error));
    }
    std::string noBook = dir + "document.xlsx";
    vaelmor::office::testing::zipFixture("template", noBook);
    {
        Package p;
        std::string error;
        ASSERT_TRUE(p.read(noBook, error));
        p.erase("xl/workbook.xml");
        ASSERT_TRUE(p.write(noBook, error));
    }
    struct Case {
        std::string file;
        const char* reason;
    };
    const Case cases[] = {
        {dir + "missing.xlsx", reinterpret_cast<const char*>(u8"找不到文件")},
        {notZip, reinterpret_cast<const char*>(u8"不是 Office 文件")},
        {broken, reinterpret_cast<const char*>(u8"xl/workbook.xml 第 1 行")},
        {noBook, reinterpret_cast<const char*>(u8"不是工作簿")},
    };
    for (const Case& c : cases) {
        Workbook book;
        book.sheets.push_back(std::make_shared<Worksheet>());
        std::string error;
        EXPECT_FALSE(book.load(c.file, error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(book.sheets.size(), 1u) << "a failed load leaves the workbook as it was";
    }
    EXPECT_EQ(readFile(notZip), "这不是工作簿");

    // A save that cannot complete leaves the old file whole.
    auto book = Workbook::create(1);
    book->sheets[0]->setValue(1, 1, CellValue::ofText(L"旧"));
    std::string good = dir + "good.xlsx";
    std::string error;
    ASSERT_TRUE(book->save(good, error));
    std::string before = readFile(good);
    EXPECT_FALSE(book->save(dir + "no such folder/x.xlsx", error));
    EXPECT_NE(error.find(reinterpret_cast<const char*>(u8"文件夹")), std::string::npos);
    book->sheets.clear();
    EXPECT_FALSE(book->save(good, error)) << "a workbook without sheets is no workbook";
    EXPECT_EQ(readFile(good), before);
    EXPECT_TRUE(vaelmor::testing::runCommand("ls -A '" + dir + "' | grep -q 'good.xlsx\\.'") != 0)
        << "no temporary file left behind";
}

// A workbook saved over a link is written where the link points, the link
// stays a link and the file keeps its permissions; a save whose last step
// fails leaves the old file whole and nothing beside it.
TEST(WorkbookFile, ASaveGoesThroughALinkKeepsTheModeAndFailsWhole) {
    std::string dir = makeTempDir();
    auto book = Workbook::create(1);
    book->sheets[0]->setValue(1, 1, CellValue::ofText(L"旧"));
    std::string error;
    ASSERT_EQ(mkdir((dir + "real").c_str(), 0777), 0);
    ASSERT_TRUE(book->save(dir + "real/report.xlsx", error)) << error;
    ASSERT_EQ(chmod((dir + "real/report.xlsx").c_str(), 0640), 0);
    ASSERT_EQ(symlink("real/report.xlsx", (dir + "report.xlsx").c_str()), 0);
    book->sheets[0]->setValue(1, 1, CellValue::ofText(L"新"));
    ASSERT_TRUE(book->save(dir + "report.xlsx", error)) << error;
    struct stat st;
    ASSERT_EQ(lstat((dir + "report.xlsx").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat((dir + "real/report.xlsx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    Workbook back;
    ASSERT_TRUE(back.load(dir + "real/report.xlsx", error)) << error;
    EXPECT_EQ(back.sheets[0]->cell(1, 1)->value, CellValue::ofText(L"新"));

    const std::string before = readFile(dir + "real/report.xlsx");
    book->sheets[0]->setValue(1, 1, CellValue::ofText(L"更新"));
    vaelmor::win32::FailingRenames failing(EIO);
    const bool saved = book->save(dir + "report.xlsx", error);
    failing.end();
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(dir + "real/report.xlsx"), before);
    EXPECT_NE(vaelmor::testing::runCommand("ls -A '" + dir + "real' | grep -q 'report.xlsx\\.'"), 0)
        << "no temporary file left behind";
}

// Loads a workbook in a process whose address space is limited to 512 MiB
// and exits 0 when it was refused with a reason, 1 when it loaded; an
// allocation beyond the limit ends it otherwise.
[[noreturn]] void loadUnderAddressLimit(const std::string& file) {
    struct rlimit limit;
    limit.rlim_cur = limit.rlim_max = 512ull << 20;
    setrlimit(RLIMIT_AS, &limit);
    Workbook claims;
    std::string why;
    bool loaded = claims.load(file, why);
    std::exit(!loaded && !why.empty() ? 0 : 1);
}

// Inputs that once broke the reader (kept in the fuzz corpus): a number
// written as "inf" is no number, a row numbered 1e19 makes the file
// damaged, a cell of 1E+300 under a date format shows a row of "#", and a
// package whose directory claims a 1 GiB entry is damaged, found so
// without allocating what it claims (the read runs under a limit of the
// address space far below that).
TEST(WorkbookFile, InputsOutOfRangeAreReadSoundly) {
    const std::string corpus = std::string(VAELMOR_SOURCE_DIR) + "/fuzz/corpus/xlsx/";
    double value = 0;
    EXPECT_FALSE(parseDouble("inf", value));
    EXPECT_FALSE(parseDouble("nan", value));
    EXPECT_FALSE(parseDouble("-infinity", value));
    EXPECT_THROW(parseLong("1e19", 0), DamagedPart);
    EXPECT_EQ(parseLong("1e18", 0), 1000000000000000000L);

    Workbook rows;
    std::string error;
    EXPECT_FALSE(rows.load(corpus + "float-cast-parseLong-row-1e19.xlsx", error));
    EXPECT_NE(error.find(reinterpret_cast<const char*>(u8"超出范围")), std::string::npos) << error;

    for (const char* file : {"float-cast-date-format-1e300.xlsx", "float-cast-scientific-format-inf.xlsx"}) {
        Workbook book;
        ASSERT_TRUE(book.load(corpus + file, error)) << file << ": " << error;
        for (const auto& [r, row] : book.sheets[0]->rows)
            for (const CellEntry& e : row.cells) {
                Cell cell = *book.sheets[0]->cell(r, e.column);
                std::wstring shown = formatValue(cell.value, book.styles.at(cell.style).numberFormat);
                if (cell.value.kind == CellValue::Number && std::fabs(cell.value.number) > 1e200) {
                    EXPECT_EQ(shown, L"########") << file;
                }
            }
    }

#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow memory needs more address space than any
    // limit that would show the allocation; its allocator watches instead.
    Workbook claims;
    EXPECT_FALSE(claims.load(corpus + "zip-claims-1GiB-entry.xlsx", error));
    EXPECT_FALSE(error.empty());
#else
    EXPECT_EXIT(loadUnderAddressLimit(corpus + "zip-claims-1GiB-entry.xlsx"), ::testing::ExitedWithCode(0), "");
#endif
}

// The zip the package writes: every part comes back byte for byte, those
// deflated as they were set and those deflated when written, an empty one
// and one named in Chinese, through our reader and through an independent
// one (python's zipfile, which checks every part's CRC).
TEST(WorkbookFile, PackagePartsComeBackByteForByte) {
    std::string dir = makeTempDir();
    std::string big;
    unsigned state = 7;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        big += "<c r=\"A" + std::to_string(i) + "\"><v>" + std::to_string(state % 1000) + "</v></c>";
    }
    const std::string chinese = reinterpret_cast<const char*>(u8"xl/配电箱.xml");
    Package p;
    p.set("[Content_Types].xml", "<Types/>");
    p.setPacked("xl/big.xml", Package::pack(big));
    p.set("empty.bin", "");
    p.setPacked(chinese, Package::pack("<a>照明</a>"));
    EXPECT_EQ(p.find("xl/big.xml"), nullptr) << "a packed part is for writing only";
    std::string error, file = dir + "parts.xlsx";
    ASSERT_TRUE(p.write(file, error)) << error;
    Package back;
    ASSERT_TRUE(back.read(file, error)) << error;
    EXPECT_EQ(back.names(), (std::vector<std::string>{"[Content_Types].xml", "xl/big.xml", "empty.bin", chinese}));
    ASSERT_NE(back.find("xl/big.xml"), nullptr);
    EXPECT_TRUE(*back.find("xl/big.xml") == big);
    EXPECT_EQ(*back.find("empty.bin"), "");
    EXPECT_EQ(*back.find(chinese), "<a>照明</a>");
    std::string output;
    int status = vaelmor::testing::runCommand(
        "python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); print(z.testzip(), len(z.namelist()))\" '" +
            file + "'",
        &output);
    if (status == 127) GTEST_SKIP() << "python3 is not on this machine";
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("None 4"), std::string::npos) << output;
}
