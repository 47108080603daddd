// The resource script of the annotation module: the annotation palette's
// template 3200 with its button grid and the controls of every page (the
// pages overlap below the grid; the palette shows one at a time), the
// tool-tip strings and the button pictures.
//
// Layout, in dialog units of 宋体 9 (1.5 pixels each way): the five rows of
// picture buttons, 23 by 25 each, fill the first 126 units; each page's
// labels and fields sit in rows below them, within the height its window
// gets (the heights of AnnotationPalette::PageHeight, caption and frame
// included).
#include <afxcmn.h>
#include <afxwin.h>

#include "palette_pictures.h"
#include "rovadad_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

const DWORD kPicture = BS_BITMAP;
const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
const DWORD kEditableList = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
const DWORD kLines = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP;

// The section names of lists 1030 and 1040: four letters and four digits
// each doubled, then the Roman numerals Ⅰ to Ⅻ; the pairs of Ⅳ, Ⅵ, Ⅶ and Ⅷ
// end with an ideographic space, as they always have in these lists.
std::vector<std::string> sectionNames() {
    std::vector<std::string> names = {"A-A", "B-B", "C-C", "D-D", "1-1", "2-2", "3-3", "4-4"};
    const char* numerals[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ", "Ⅺ", "Ⅻ"};
    for (int i = 0; i < 12; ++i) {
        std::string pair = std::string(numerals[i]) + "-" + numerals[i];
        if (i == 3 || i == 5 || i == 6 || i == 7) pair += "　";
        names.push_back(pair);
    }
    return names;
}

void addAnnotationPalette(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    DialogResource d = DIALOG(IDD_ANNOTATION_PALETTE, "", 0, 0, 72, 243, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                              "宋体", 9);
    // The button grid, row by row.
    const int grid[5][3] = {{3400, 3401, 3402}, {3404, 3410, 3405}, {3406, 3407, 3408}, {3409, 3403, 3411},
                            {3412, 3413, 0}};
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
            if (grid[row][col]) d.add(PUSHBUTTON("", grid[row][col], (short)(2 + 23 * col), (short)(1 + 25 * row), 23, 25, kPicture));

    // Page 1: the elevation mark.
    d.add(LTEXT("标注方式:", IDC_MARK_STYLE_LABEL, 2, 133, 36, 8));
    d.add(PUSHBUTTON("", IDC_MARK_STYLE, 40, 128, 30, 18, kPicture));
    d.add(LTEXT("标注角度:", IDC_ANGLE_LABEL, 2, 152, 36, 8));
    d.add(COMBOBOX(IDC_ANGLE, 38, 150, 32, 100, kList).items({"0", "45", "90", "135", "180", "225", "270", "315"}));
    d.add(LTEXT("标高:", IDC_ELEVATION_LABEL, 2, 167, 36, 8));
    d.add(EDITTEXT(IDC_ELEVATION, 38, 165, 32, 12, ES_AUTOHSCROLL));
    d.add(AUTOCHECKBOX("", IDC_APPEND_UNIT, 2, 181, 10, 10));
    d.add(LTEXT("标注单位", IDC_UNIT_LABEL, 12, 182, 32, 8));
    d.add(COMBOBOX(IDC_UNIT, 44, 180, 26, 80, kList).items({"m", "dm", "cm", "mm"}));
    d.add(LTEXT("标注精度:", IDC_PRECISION_LABEL, 2, 197, 36, 8));
    d.add(COMBOBOX(IDC_PRECISION, 38, 195, 32, 80, kList).items({"0", "0.0", "0.00", "0.000"}));
    d.add(LTEXT("标注前缀:", IDC_PREFIX_LABEL, 2, 212, 36, 8));
    d.add(COMBOBOX(IDC_PREFIX, 38, 210, 32, 80, kEditableList).items({"＋", "－", "±"}));

    // Pages 2, 3 and 5 share the start-point row.
    // A label of two characters and a colon is 20 units wide, a radio
    // button of two characters 26: the row takes the palette's whole width.
    d.add(LTEXT("起点:", IDC_START_LABEL, 0, 129, 20, 8));
    d.add(RADIOBUTTON("单点", IDC_SINGLE_START, 20, 128, 26, 9));
    d.add(RADIOBUTTON("多点", IDC_MANY_STARTS, 46, 128, 26, 9));
    // Pages 2 and 3: the single-line leaders.
    d.add(LTEXT("标线:", IDC_LINE_LABEL, 0, 138, 20, 8));
    d.add(RADIOBUTTON("单线", IDC_SINGLE_LINE, 20, 137, 26, 9));
    d.add(RADIOBUTTON("多线", IDC_MANY_LINES, 46, 137, 26, 9));
    d.add(LTEXT("线上字:", IDC_UPPER_LABEL, 2, 147, 28, 8));
    d.add(EDITTEXT(IDC_UPPER_TEXT, 30, 146, 40, 9, ES_AUTOHSCROLL));
    d.add(LTEXT("线下字:", IDC_LOWER_LABEL, 2, 156, 28, 8));
    d.add(EDITTEXT(IDC_LOWER_TEXT, 30, 155, 40, 9, ES_AUTOHSCROLL));
    d.add(LTEXT("短线宽:", IDC_SHELF_WIDTH_LABEL, 2, 165, 28, 8));
    d.add(EDITTEXT(IDC_SHELF_WIDTH, 30, 164, 40, 9, ES_AUTOHSCROLL));
    // Page 5: the multi-line leader.
    d.add(LTEXT("短线宽:", IDC_MULTI_WIDTH_LABEL, 2, 140, 28, 8));
    d.add(EDITTEXT(IDC_MULTI_WIDTH, 30, 139, 40, 10, ES_AUTOHSCROLL));
    d.add(EDITTEXT(IDC_MULTI_LINE_TEXT, 2, 152, 68, 70, kLines));

    // Page 4: texts along a curve.
    d.add(LTEXT("线上字:", IDC_CURVE_UPPER_LABEL, 2, 131, 28, 8));
    d.add(EDITTEXT(IDC_CURVE_UPPER, 30, 130, 40, 11, ES_AUTOHSCROLL));
    d.add(LTEXT("线下字:", IDC_CURVE_LOWER_LABEL, 2, 146, 28, 8));
    d.add(EDITTEXT(IDC_CURVE_LOWER, 30, 145, 40, 11, ES_AUTOHSCROLL));

    // Page 6: the underline annotation.
    d.add(LTEXT("线上字:", IDC_UNDERLINE_UPPER_LABEL, 2, 131, 28, 8));
    d.add(COMBOBOX(IDC_UNDERLINE_UPPER, 30, 129, 40, 100, kEditableList).items(sectionNames()));
    d.add(LTEXT("线下字:1:", IDC_UNDERLINE_LOWER_LABEL, 2, 146, 36, 8));
    d.add(COMBOBOX(IDC_UNDERLINE_LOWER, 38, 144, 32, 100, kEditableList)
              .items({"1", "5", "10", "20", "30", "50", "100"}));

    // Pages 7 and 8: texts in a circle.
    d.add(LTEXT("标注方式", IDC_CIRCLE_MODE_LABEL, 2, 130, 40, 8));
    d.add(PUSHBUTTON("", IDC_CIRCLE_MODE_1, 2, 140, 22, 20, kPicture));
    d.add(PUSHBUTTON("", IDC_CIRCLE_MODE_2, 25, 140, 22, 20, kPicture));
    d.add(PUSHBUTTON("", IDC_CIRCLE_MODE_3, 48, 140, 22, 20, kPicture));
    d.add(LTEXT("自动递增", IDC_AUTO_INCREMENT_LABEL, 2, 164, 36, 8));
    d.add(AUTOCHECKBOX("", IDC_AUTO_INCREMENT, 40, 163, 12, 10));
    d.add(LTEXT("标注字:", IDC_SINGLE_TEXT_LABEL, 2, 177, 28, 8));
    d.add(EDITTEXT(IDC_SINGLE_TEXT, 30, 175, 40, 11, ES_AUTOHSCROLL));
    d.add(LTEXT("线上字:", IDC_CIRCLE_UPPER_LABEL, 2, 191, 28, 8));
    d.add(EDITTEXT(IDC_CIRCLE_UPPER, 30, 189, 40, 11, ES_AUTOHSCROLL));
    d.add(LTEXT("线下字:", IDC_CIRCLE_LOWER_LABEL, 2, 205, 28, 8));
    d.add(EDITTEXT(IDC_CIRCLE_LOWER, 30, 203, 40, 11, ES_AUTOHSCROLL));
    d.add(LTEXT("圆圈直径", IDC_DIAMETER_LABEL, 2, 219, 32, 8));
    d.add(EDITTEXT(IDC_DIAMETER, 34, 217, 24, 11, ES_AUTOHSCROLL));
    d.add(LTEXT("mm", IDC_DIAMETER_UNIT, 60, 219, 10, 8));

    // Page 9: the chain of circles.
    d.add(LTEXT("圆圈直径", IDC_CHAIN_DIAMETER_LABEL, 2, 131, 32, 8));
    d.add(EDITTEXT(IDC_CHAIN_DIAMETER, 34, 129, 24, 11, ES_AUTOHSCROLL));
    d.add(LTEXT("mm", IDC_CHAIN_DIAMETER_UNIT, 60, 131, 10, 8));
    d.add(EDITTEXT(IDC_CHAIN_TEXT, 2, 144, 68, 84, kLines));

    // Page 10: site-plan coordinates.
    d.add(LTEXT("基准坐标", IDC_BASE_COORD_LABEL, 2, 131, 34, 8));
    d.add(EDITTEXT(IDC_BASE_COORD, 36, 129, 34, 11, ES_AUTOHSCROLL));
    d.add(PUSHBUTTON("", IDC_BASE_POINT, 4, 143, 30, 22, kPicture));
    d.add(PUSHBUTTON("", IDC_COORDINATE, 38, 143, 30, 22, kPicture));

    // Page 11: the section symbol.
    d.add(LTEXT("剖面标注文字", IDC_SECTION_LABEL_LABEL, 2, 130, 68, 8));
    d.add(COMBOBOX(IDC_SECTION_LABEL, 2, 140, 68, 100, kEditableList).items(sectionNames()));

    // Page 14: arrows.
    d.add(LTEXT("箭头长度", IDC_ARROW_LENGTH_LABEL, 2, 132, 34, 8));
    d.add(EDITTEXT(IDC_ARROW_LENGTH, 36, 130, 34, 11, ES_AUTOHSCROLL));
    rc.dialog(d);
}

void addStrings(vaelmor::afx::ResourceTable& rc) {
    const struct {
        UINT id;
        const char* text;
    } tips[] = {
        {3400, "标高标注"},   {3401, "拉出单线标注1"}, {3402, "拉出单线标注2"}, {3403, "沿线斜标"},
        {3404, "拉出多线标注"}, {3405, "底划式标注"},  {3406, "圆圈式标注1"},  {3407, "圆圈式标注2"},
        {3408, "圆圈式标注3"}, {3409, "坐标标注"},    {3410, "剖面符号"},     {3411, "地皮符号"},
        {1044, "设定基准点"},  {1055, "坐标标注"},    {3472, "标注方式一"},   {3473, "标注方式二"},
        {3474, "标注方式三"},
    };
    for (const auto& t : tips) rc.string(t.id, t.text);
}

void fillResources(vaelmor::afx::ResourceTable& rc) {
    addAnnotationPalette(rc);
    addStrings(rc);
    addPalettePictures(rc);
    rc.icon(paletteIcon());
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
