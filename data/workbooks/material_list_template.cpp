// Writes the workbook template of the equipment and material list into
// the install tree's text folder: "设备材料表模板.xlsx", which the suite
// opens as "设备材料表模板.xls" (the Excel table library copies it for each
// list and fills its sheet; the style 照明/设备材料表 of "equipsheet.ini"
// names it). Built here from the office stand-in's model, so that what it
// holds reads as code.
//
// The columns are those of the equipment and material list of GB/T
// 50786-2012《建筑电气制图标准》: 序号, 名称, 型号及规格, 单位, 数量, 备注.
// The sheet 设备材料表: the title over A1:F1, the project line in row 2,
// the column titles in row 3, twenty framed rows for the list (4 to 23, a
// page of the style), and the 合计 row 24 whose formula sums the quantity
// column of the page. The three rows 24 to 26 are the rows the style
// leaves free between two pages, so a second page starts at row 27.
//
// Usage: material_list_template <folder>
#include <cstdio>
#include <filesystem>
#include <string>

#include "vaelmor/office/spreadsheet.h"

using namespace vaelmor::office;

namespace {

constexpr int kTitleRow = 3, kFirstRow = 4, kLastRow = 23, kTotalRow = 24, kColumns = 6;
constexpr int kQuantityColumn = 5;

const wchar_t* const kTitles[kColumns] = {L"序号", L"名称", L"型号及规格", L"单位", L"数量", L"备注"};
// Widths in characters, 64 in all: the list fits the width of an A4 page
// upright, as a person prints it.
const double kWidths[kColumns] = {5, 16, 20, 5, 6, 12};

bool write(const std::string& folder) {
    auto book = Workbook::create(1);
    Worksheet& sheet = *book->sheets[0];
    sheet.name = L"设备材料表";

    CellStyle framed;
    for (BorderLine* line : {&framed.border.left, &framed.border.right, &framed.border.top, &framed.border.bottom})
        line->style = "thin";
    framed.vertical = "center";
    CellStyle centred = framed;
    centred.horizontal = "center";
    CellStyle heading = centred;
    heading.font.bold = true;
    CellStyle title;
    title.font.bold = true;
    title.font.size = 16;
    title.horizontal = "center";
    title.vertical = "center";
    const uint32_t framedStyle = book->styles.intern(framed), centredStyle = book->styles.intern(centred),
                   headingStyle = book->styles.intern(heading), titleStyle = book->styles.intern(title);

    sheet.setValue(1, 1, CellValue::ofText(L"主要设备材料表"));
    sheet.setStyle(1, 1, titleStyle);
    sheet.merges.push_back(CellRect{1, 1, 1, kColumns});
    sheet.setRowHeight(1, 28);
    sheet.setValue(2, 1, CellValue::ofText(L"工程名称："));
    sheet.setValue(2, 5, CellValue::ofText(L"图号："));

    for (int c = 1; c <= kColumns; ++c) {
        sheet.setValue(kTitleRow, c, CellValue::ofText(kTitles[c - 1]));
        sheet.setStyle(kTitleRow, c, headingStyle);
        sheet.setColumnWidth(c, kWidths[c - 1]);
    }
    sheet.setRowHeight(kTitleRow, 22);
    // 序号, 单位 and 数量 centred; the texts from the left.
    for (int r = kFirstRow; r <= kTotalRow; ++r) {
        for (int c = 1; c <= kColumns; ++c)
            sheet.setStyle(r, c, c == 1 || c == 4 || c == kQuantityColumn ? centredStyle : framedStyle);
        sheet.setRowHeight(r, 18);
    }
    sheet.setValue(kTotalRow, 2, CellValue::ofText(L"合计"));
    sheet.setFormula(kTotalRow, kQuantityColumn,
                     L"SUM(" + cellName(kFirstRow, kQuantityColumn) + L":" + cellName(kLastRow, kQuantityColumn) +
                         L")");

    std::string error;
    const std::string path = folder + "/" + reinterpret_cast<const char*>(u8"设备材料表模板.xlsx");
    if (!book->save(path, error)) {
        std::fprintf(stderr, "material_list_template: %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: material_list_template <folder>\n");
        return 2;
    }
    std::error_code ignored;
    std::filesystem::create_directories(argv[1], ignored);
    return write(argv[1]) ? 0 : 1;
}
