// The resource script of the material-table library: the style dialog
// (201), the technical-parameter dialog (5003), the other-fields dialog
// (5002), and the two type marks of the font lists (bitmap 200: a vector
// font, and two overlapping letters T for a TrueType font, on magenta,
// which the lists draw as transparent).
#include <afxwin.h>

#include <cstdint>

#include "equiplist_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;
using vaelmor::afx::ImageResource;

// The controls are added in tab order, and that order also bounds the radio groups: a button with
// WS_GROUP opens a group, and the next control with WS_GROUP ends it. The labels 填写方向 and 表头图块
// carry the style to close the pairs before them, so a control moved between them can change which
// buttons exclude each other.
DialogResource styleDialog() {
    const DWORD radio = WS_TABSTOP;
    const DWORD group = WS_GROUP | WS_TABSTOP;
    const DWORD edit = ES_AUTOHSCROLL;
    // CBS_HASSTRINGS makes the owner-drawn combo box keep the item texts itself, so CBS_SORT can
    // order them by text without asking the dialog to compare items.
    const DWORD fontList = CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_SORT | CBS_HASSTRINGS | WS_VSCROLL;
    // Positions and sizes are dialog units, which scale with the font named here, not pixels. A
    // combo box's height includes its dropped list, hence 169 for a box that shows one line when
    // closed.
    return DIALOG(IDD_MTB_STYLE, "材料表样式设定—Vaelmor软件", 0, 0, 350, 276,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "宋体", 10)
        .add(CONTROL("", IDC_STYLE_TOP_BAND, "Static", SS_ETCHEDFRAME, 2, 2, 346, 21))
        .add(LTEXT("表格种类:", IDC_STYLE_KIND_LABEL, 11, 8, 34, 8))
        .add(AUTORADIOBUTTON("设备表", IDC_STYLE_KIND_EQUIPMENT, 48, 8, 50, 10, group))
        .add(AUTORADIOBUTTON("材料表", IDC_STYLE_KIND_MATERIAL, 114, 8, 50, 10, radio))
        .add(AUTORADIOBUTTON("电缆导线表", IDC_STYLE_KIND_CABLE, 180, 8, 50, 10, radio))
        .add(GROUPBOX("", IDC_STYLE_UPPER_FRAME, 2, 18, 346, 54))
        .add(LTEXT("表格名称 ", IDC_STYLE_NAME_LABEL, 11, 30, 31, 8))
        .add(COMBOBOX(IDC_STYLE_NAME, 48, 28, 186, 169, CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL))
        .add(PUSHBUTTON("保  存", IDC_STYLE_SAVE, 251, 27, 36, 14))
        .add(PUSHBUTTON("删  除", IDC_STYLE_DELETE, 300, 27, 36, 14))
        .add(LTEXT("表格形式 ", IDC_STYLE_FORM_LABEL, 11, 43, 32, 8))
        .add(AUTORADIOBUTTON("常规", IDC_STYLE_REGULAR, 48, 43, 31, 10, group))
        .add(AUTORADIOBUTTON("A4", IDC_STYLE_A4, 80, 43, 24, 10, radio))
        .add(LTEXT("填写方向", IDC_STYLE_DIRECTION_LABEL, 115, 43, 32, 8).with(WS_GROUP))
        .add(AUTORADIOBUTTON("向下", IDC_STYLE_DOWNWARD, 148, 43, 24, 10, group))
        .add(AUTORADIOBUTTON("向上", IDC_STYLE_UPWARD, 180, 43, 24, 10, radio))
        .add(LTEXT("表头图块", IDC_STYLE_BLOCK_LABEL, 11, 58, 31, 8).with(WS_GROUP))
        .add(COMBOBOX(IDC_STYLE_BLOCK, 48, 56, 186, 169, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL))
        .add(GROUPBOX("", IDC_STYLE_TEMPLATE_FRAME, 2, 71, 346, 110))
        .add(PUSHBUTTON("", IDC_STYLE_PREVIEW, 4, 77, 343, 73).with(BS_OWNERDRAW))
        .add(PUSHBUTTON(">>参数设置", IDC_STYLE_EXPAND, 2, 183, 56, 13))
        .add(GROUPBOX("语 言", IDC_STYLE_LANGUAGE_GROUP, 2, 198, 208, 29))
        .add(AUTOCHECKBOX("中文", IDC_STYLE_CHINESE, 39, 208, 30, 12))
        .add(AUTOCHECKBOX("ENGLISH", IDC_STYLE_ENGLISH, 142, 208, 40, 12))
        .add(GROUPBOX("行设定", IDC_STYLE_ROWS_GROUP, 213, 198, 135, 29))
        .add(LTEXT("行高", IDC_STYLE_ROW_HEIGHT_LABEL, 227, 210, 16, 8))
        .add(EDITTEXT(IDC_STYLE_ROW_HEIGHT, 251, 207, 32, 14, edit))
        .add(LTEXT("行数", IDC_STYLE_ROWS_LABEL, 289, 210, 16, 8))
        .add(EDITTEXT(IDC_STYLE_ROWS, 309, 207, 32, 14, edit))
        .add(GROUPBOX("文 字", IDC_STYLE_TEXT_GROUP, 2, 230, 346, 44))
        .add(LTEXT("文字样式", IDC_STYLE_TEXT_STYLE_LABEL, 7, 241, 32, 8))
        .add(COMBOBOX(IDC_STYLE_TEXT_STYLE, 39, 239, 68, 157, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL))
        .add(LTEXT("SHX 字体", IDC_STYLE_FONT_LABEL, 109, 241, 32, 8))
        .add(COMBOBOX(IDC_STYLE_FONT, 142, 239, 68, 164, fontList))
        .add(LTEXT("大字体", IDC_STYLE_BIG_FONT_LABEL, 118, 258, 24, 8))
        .add(COMBOBOX(IDC_STYLE_BIG_FONT, 142, 256, 68, 164, fontList))
        .add(LTEXT("中文字高", IDC_STYLE_HEIGHT_LABEL, 219, 241, 32, 8))
        .add(EDITTEXT(IDC_STYLE_HEIGHT, 251, 239, 32, 14, edit))
        .add(LTEXT("宽高比 ", IDC_STYLE_WIDTH_LABEL, 285, 242, 24, 8))
        .add(EDITTEXT(IDC_STYLE_WIDTH_FACTOR, 309, 239, 32, 14, edit))
        .add(LTEXT("英文字高", IDC_STYLE_HEIGHT_E_LABEL, 219, 258, 32, 8))
        .add(EDITTEXT(IDC_STYLE_HEIGHT_E, 251, 256, 32, 14, edit));
}

// The grid is not part of the template: KpTecParamDlg::OnInitDialog creates it over the rectangle
// of IDC_TEC_FRAME, so resizing that group box resizes the grid. The frame ends at 228, just above
// the buttons at 231.
DialogResource tecParamDialog() {
    return DIALOG(IDD_TEC_PARAM, "技术参数设置—Vaelmor软件", 0, 0, 167, 247,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 10)
        .add(DEFPUSHBUTTON("确 定", IDOK, 28, 231, 36, 14))
        .add(PUSHBUTTON("取 消", IDCANCEL, 103, 231, 36, 14))
        .add(GROUPBOX("", IDC_TEC_FRAME, 2, 0, 163, 228));
}

// IDC_STATIC is shared by the labels and the group box, which the dialog code does not look up.
// LBS_NOINTEGRALHEIGHT keeps the list at its full height instead of shrinking it to whole items.
DialogResource otherFieldsDialog() {
    // The caption is set by the dialog from the equipment type.
    return DIALOG(IDD_OTHER_FIELDS, "", 0, 0, 222, 157, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体",
                  10)
        .add(CTEXT("内容", IDC_STATIC, 7, 9, 64, 11, SS_SUNKEN))
        .add(LISTBOX(IDC_FIELDS_LIST, 7, 20, 64, 128, WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP))
        .add(PUSHBUTTON(">", IDC_FIELDS_ADD, 74, 70, 14, 14))
        .add(LTEXT("技术参数", IDC_STATIC, 92, 57, 32, 8))
        .add(EDITTEXT(IDC_FIELDS_TEXT, 92, 70, 120, 14, ES_AUTOHSCROLL))
        .add(DEFPUSHBUTTON("确定", IDOK, 94, 122, 40, 14))
        .add(PUSHBUTTON("取消", IDCANCEL, 160, 122, 40, 14))
        .add(GROUPBOX("", IDC_STATIC, 2, 0, 216, 154));
}

// The two marks, 15 x 13 each, side by side.
ImageResource fontMarks() {
    // The colours are ARGB with full alpha; the transparency comes from the magenta key, not from
    // the alpha byte.
    constexpr uint32_t magenta = 0xFFFF00FF, ink = 0xFF000080, trueType = 0xFF808080, trueTypeFront = 0xFF000000;
    ImageResource image;
    image.key = IDB_FONT_MARKS;
    image.width = 30;
    image.height = 13;
    // Every pixel starts as background, so the drawing below sets only the strokes.
    image.argb.assign(30 * 13, magenta);
    auto put = [&](int x, int y, uint32_t colour) {
        // Pixels lie row by row, so (7, 1) is index 37. Points outside the strip are dropped, but
        // the check covers both marks together: a stroke of image 0 going past x = 14 would land
        // in image 1.
        if (x >= 0 && x < 30 && y >= 0 && y < 13) image.argb[(size_t)(y * 30 + x)] = colour;
    };
    // Image 0, a vector font: the letter A of single strokes, as a plotter draws it.
    for (int y = 1; y <= 11; ++y) {
        // The legs part by one column every two rows: half is 0 at y = 1 and 2, where both meet at
        // x = 7, and 5 at y = 11, where they stand at 2 and 12.
        const int half = (y - 1) / 2;
        put(7 - half, y, ink);
        put(7 + half, y, ink);
    }
    // At y = 8 half is 3, so the legs are at 4 and 10 and the crossbar fills the gap between them.
    for (int x = 5; x <= 9; ++x) put(x, 8, ink);
    // Image 1, TrueType: two letters T, the back one grey and offset.
    auto letterT = [&](int left, int top, uint32_t colour) {
        for (int x = left; x < left + 8; ++x) {
            put(x, top, colour);
            put(x, top + 1, colour);
        }
        // The stem starts at the top of the bar, so its first two rows repeat bar pixels; columns
        // 3 and 4 are the middle of the 8.
        for (int y = top; y < top + 9; ++y) {
            put(left + 3, y, colour);
            put(left + 4, y, colour);
        }
    };
    letterT(15 + 1, 1, trueType);
    // Drawn second so that black covers grey where the letters cross, at x = 20, y = 3 and 4. It
    // spans x 20 to 27 and y 3 to 11, which stays inside the right half of the strip.
    letterT(15 + 5, 3, trueTypeFront);
    return image;
}

// A dialog or bitmap built above becomes part of the table only through a call here.
void fillEquipListResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(styleDialog());
    rc.dialog(tecParamDialog());
    rc.dialog(otherFieldsDialog());
    rc.bitmap(fontMarks());
}

}  // namespace

VAELMOR_RESOURCES(fillEquipListResources)
