// Writes the workbook templates of the point-method calculation report
// into the install tree's text folder: "逐点法照度计算书模板.xlsx" and
// "逐点法照度计算书英文模板.xlsx", which the suite opens as the ".xls" of
// the same name. They are built here from the office stand-in's model, so
// that what they hold reads as code.
//
// The first sheet of each: a title in row 1 (A to L; the report writes a
// point's heading into M1 onwards), the column titles in row 2, ten framed
// rows for luminaires (3 to 12), and the 总计 / Total row 13 with the sums
// of the lamp counts, the flux and twenty point columns (M to AF). A sum
// over a point column that holds nothing shows nothing. The report writes
// its sentence below the total row, and inserts rows above the last
// luminaire row when a room has more luminaires, so that the sums grow.
// Each prints one page wide, landscape.
//
// Usage: point_report_templates <folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "vaelmor/office/spreadsheet.h"

using namespace vaelmor::office;

namespace {

constexpr int kTitleRow = 2, kFirstRow = 3, kLastRow = 12, kTotalRow = 13;
constexpr int kFirstPointColumn = 13, kPointColumns = 20;

struct Language {
    const char8_t* file;        // UTF-8, as the file system names it
    const wchar_t* sheet;
    const wchar_t* title;
    const wchar_t* columns[12];
    const wchar_t* total;
    const wchar_t* pointTitle;  // over the point columns in row 2
};

const Language kLanguages[] = {
    {u8"逐点法照度计算书模板.xlsx", L"计算书", L"逐点法照度计算书（各灯具在各计算点产生的照度）",
     {L"序号", L"灯具名称", L"安装高度(m)", L"光源1名称", L"光源1型号", L"光源1数量", L"光源1功率(W)", L"光源2名称",
      L"光源2型号", L"光源2数量", L"光源2功率(W)", L"总光通量(lm)"},
     L"总计", L"照度(lx)"},
    {u8"逐点法照度计算书英文模板.xlsx", L"Report", L"Point-by-point illuminance calculation (illuminance of each luminaire at each point)",
     {L"No.", L"Luminaire", L"Mounting height (m)", L"Lamp 1", L"Lamp 1 model", L"Lamp 1 quantity", L"Lamp 1 power (W)",
      L"Lamp 2", L"Lamp 2 model", L"Lamp 2 quantity", L"Lamp 2 power (W)", L"Total flux (lm)"},
     L"Total", L"Illuminance (lx)"},
};

bool write(const Language& language, const std::string& folder) {
    auto book = Workbook::create(1);
    Worksheet& sheet = *book->sheets[0];
    sheet.name = language.sheet;

    CellStyle framed;
    for (BorderLine* line : {&framed.border.left, &framed.border.right, &framed.border.top, &framed.border.bottom})
        line->style = "thin";
    framed.vertical = "center";
    CellStyle heading = framed;
    heading.font.bold = true;
    heading.horizontal = "center";
    heading.wrapText = true;
    CellStyle number = framed;
    number.numberFormat = L"0.0";
    CellStyle title;
    title.font.bold = true;
    title.font.size = 14;
    const uint32_t framedStyle = book->styles.intern(framed), headingStyle = book->styles.intern(heading),
                   numberStyle = book->styles.intern(number), titleStyle = book->styles.intern(title);

    sheet.setValue(1, 1, CellValue::ofText(language.title));
    sheet.setStyle(1, 1, titleStyle);
    const int lastColumn = kFirstPointColumn + kPointColumns - 1;
    for (int c = 1; c <= 12; ++c) {
        sheet.setValue(kTitleRow, c, CellValue::ofText(language.columns[c - 1]));
        sheet.setStyle(kTitleRow, c, headingStyle);
    }
    for (int c = kFirstPointColumn; c <= lastColumn; ++c) {
        sheet.setValue(kTitleRow, c, CellValue::ofText(language.pointTitle));
        sheet.setStyle(kTitleRow, c, headingStyle);
    }
    sheet.setRowHeight(kTitleRow, 30);
    for (int r = kFirstRow; r <= kTotalRow; ++r)
        for (int c = 1; c <= lastColumn; ++c)
            sheet.setStyle(r, c, c == 3 || c >= kFirstPointColumn ? numberStyle : framedStyle);

    sheet.setValue(kTotalRow, 1, CellValue::ofText(language.total));
    auto sumOf = [&](int column, bool blankWhenEmpty) {
        const std::wstring block = cellName(kFirstRow, column) + L":" + cellName(kLastRow, column);
        return blankWhenEmpty ? L"IF(COUNT(" + block + L")=0,\"\",SUM(" + block + L"))" : L"SUM(" + block + L")";
    };
    for (int column : {6, 10, 12}) sheet.setFormula(kTotalRow, column, sumOf(column, false));
    for (int c = kFirstPointColumn; c <= lastColumn; ++c) sheet.setFormula(kTotalRow, c, sumOf(c, true));

    const double widths[12] = {6, 18, 10, 14, 12, 8, 10, 14, 12, 8, 10, 12};
    for (int c = 1; c <= 12; ++c) sheet.setColumnWidth(c, widths[c - 1]);
    for (int c = kFirstPointColumn; c <= lastColumn; ++c) sheet.setColumnWidth(c, 14);
    // Thirty-two columns: printed across one A4 page turned on its side,
    // as many pages down as the luminaires take.
    sheet.print.fitToPage = true;
    sheet.print.pagesWide = 1;
    sheet.print.pagesTall = 0;
    sheet.print.landscape = true;

    std::string error;
    const std::string path = folder + "/" + reinterpret_cast<const char*>(language.file);
    if (!book->save(path, error)) {
        std::fprintf(stderr, "point_report_templates: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: point_report_templates <folder>\n");
        return 2;
    }
    std::error_code ignored;
    std::filesystem::create_directories(argv[1], ignored);
    for (const Language& language : kLanguages)
        if (!write(language, argv[1])) return 1;
    return 0;
}
