// The resource script of acadutil: its five dialog templates as their
// control tables give them. Where a table gives no places, the controls
// are laid out here: the table style dialog with its details panel last,
// so that the compact form cuts it off; the edit dialog with its buttons in
// a column beside the grid.
#include <afxcmn.h>
#include <afxwin.h>

#include "acadutil_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

// Builds the dialog templates in memory, one function a dialog, each adding its finished dialog to
// the same resource table under its own id. fillResources calls the five functions, and the macro
// at the end of the file passes it to the framework. Positions and sizes are dialog units from the
// dialog's upper left corner. The order in which controls are added matters: it is the tab order
// and decides which radio buttons form a group.
void tableStyle(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // Lets long input scroll sideways and nothing more: digits are not enforced, since ES_NUMBER
    // would refuse the decimal point that row heights and text sizes may need.
    const DWORD number = ES_AUTOHSCROLL;
    // A radio group runs from one WS_GROUP control to the next, and choosing a button clears the
    // others of its group. Form, use and direction are thus three separate choices; the column
    // frame and the language label carry WS_GROUP to end the set before them. The details button
    // ends at 177 + 14 = 191 and the panel starts at 196, so a dialog cut between the two loses
    // only the details fields.
    rc.dialog(DIALOG(IDD_TABLE_STYLE, "材料表样式设定—Vaelmor软件", 0, 0, 300, 264)
                  .add(LTEXT("样式名称", IDC_STATIC, 7, 9, 34, 10))
                  .add(COMBOBOX(IDC_TS_STYLE, 44, 7, 120, 120, CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP))
                  .add(PUSHBUTTON("保存", IDC_TS_SAVE, 170, 6, 36, 14))
                  .add(PUSHBUTTON("删除", IDC_TS_DELETE, 210, 6, 36, 14))
                  .add(PUSHBUTTON("确定", IDC_TS_OK, 252, 6, 40, 14))
                  .add(LTEXT("表头名称 ", IDC_STATIC, 7, 28, 36, 10))
                  .add(EDITTEXT(IDC_TS_HEAD_NAME, 44, 26, 248, 14, ES_AUTOHSCROLL))
                  .add(GROUPBOX("表格形式 ", IDC_STATIC, 7, 44, 90, 26))
                  .add(AUTORADIOBUTTON("常规", IDC_TS_ORDINARY, 14, 55, 36, 10, WS_GROUP | WS_TABSTOP))
                  .add(AUTORADIOBUTTON("A4", IDC_TS_A4, 54, 55, 30, 10))
                  .add(GROUPBOX("表格用途 ", IDC_STATIC, 102, 44, 190, 26))
                  .add(AUTORADIOBUTTON("设备表", IDC_TS_EQUIPMENT, 110, 55, 50, 10, WS_GROUP | WS_TABSTOP))
                  .add(AUTORADIOBUTTON("材料表", IDC_TS_MATERIAL, 166, 55, 50, 10))
                  .add(AUTORADIOBUTTON("电缆导线表", IDC_TS_CABLE, 222, 55, 64, 10))
                  .add(GROUPBOX("栏目设定", IDC_STATIC, 7, 74, 285, 98, WS_GROUP))
                  .add(GROUPBOX("", IDC_TS_GRID_PLACE, 12, 85, 275, 60).hidden())
                  .add(LTEXT("注:宽度<0的栏目保存时会被虑掉", IDC_STATIC, 12, 152, 120, 10))
                  .add(LTEXT("表宽", IDC_STATIC, 136, 152, 18, 10))
                  .add(EDITTEXT(IDC_TS_TABLE_WIDTH, 156, 150, 48, 14, ES_AUTOHSCROLL | ES_READONLY))
                  .add(PUSHBUTTON("插入", IDC_TS_INSERT_COLUMN, 212, 150, 34, 14))
                  .add(PUSHBUTTON("删除", IDC_TS_DELETE_COLUMN, 252, 150, 34, 14))
                  .add(PUSHBUTTON(">>详细参数", IDC_TS_DETAILS, 7, 177, 60, 14))
                  .add(GROUPBOX("", IDC_TS_DETAILS_PANEL, 7, 196, 285, 62))
                  .add(LTEXT("表头行高 ", IDC_TS_HEAD_ROW_LABEL, 14, 208, 36, 10))
                  .add(EDITTEXT(IDC_TS_HEAD_ROW, 52, 206, 40, 14, number))
                  .add(LTEXT("栏目行高 ", IDC_TS_COLUMN_ROW_LABEL, 100, 208, 36, 10))
                  .add(EDITTEXT(IDC_TS_COLUMN_ROW, 138, 206, 40, 14, number))
                  .add(LTEXT("正文行高 ", IDC_TS_BODY_ROW_LABEL, 186, 208, 36, 10))
                  .add(EDITTEXT(IDC_TS_BODY_ROW, 224, 206, 40, 14, number))
                  .add(LTEXT("字体高度 ", IDC_STATIC, 14, 227, 36, 10))
                  .add(EDITTEXT(IDC_TS_TEXT_HEIGHT, 52, 225, 40, 14, number))
                  .add(LTEXT("字体宽度 ", IDC_STATIC, 100, 227, 36, 10))
                  .add(EDITTEXT(IDC_TS_TEXT_WIDTH, 138, 225, 40, 14, number))
                  .add(LTEXT("最大行数 ", IDC_TS_PAGE_ROWS_LABEL, 186, 227, 36, 10))
                  .add(EDITTEXT(IDC_TS_PAGE_ROWS, 224, 225, 40, 14, number))
                  .add(LTEXT("方向", IDC_STATIC, 14, 244, 18, 10))
                  .add(AUTORADIOBUTTON("上", IDC_TS_UP, 36, 243, 26, 10, WS_GROUP | WS_TABSTOP))
                  .add(AUTORADIOBUTTON("下", IDC_TS_DOWN, 64, 243, 26, 10))
                  .add(LTEXT("语言", IDC_STATIC, 100, 244, 18, 10, WS_GROUP))
                  .add(AUTOCHECKBOX("中文", IDC_TS_CHINESE, 122, 243, 36, 10))
                  .add(AUTOCHECKBOX("ENGLISH", IDC_TS_ENGLISH, 160, 243, 48, 10)));
}

void editTable(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    struct Button {
        const char* text;
        int id;
    };
    const Button buttons[] = {{"撤销", IDC_ET_UNDO},          {"保存", IDC_ET_SAVE},
                              {"读取", IDC_ET_READ},          {"删除行", IDC_ET_DELETE_ROW},
                              {"删除列", IDC_ET_DELETE_COLUMN}, {"插入行", IDC_ET_INSERT_ROW},
                              {"插入列", IDC_ET_INSERT_COLUMN}, {"列左移", IDC_ET_COLUMN_LEFT},
                              {"列右移", IDC_ET_COLUMN_RIGHT},  {"行上移", IDC_ET_ROW_UP},
                              {"行下移", IDC_ET_ROW_DOWN},      {"序号重排", IDC_ET_RENUMBER},
                              {"图纸绘制", IDC_ET_DRAW},        {"生成Excel", IDC_ET_EXCEL}};
    DialogResource dialog = DIALOG(IDD_EDIT_TABLE, "表格编辑-Vaelmor软件", 0, 0, 372, 238,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    dialog.add(CTEXT("", IDC_ET_HEAD_NAME, 7, 7, 300, 12, SS_CENTERIMAGE));
    // Hidden, it reserves 7 to 307 across and 22 to 231 down for the grid, 7 units clear of the
    // buttons at 314.
    dialog.add(GROUPBOX("", IDC_ET_GRID_PLACE, 7, 22, 300, 209).hidden());
    short y = 7;
    // Array order is screen order from the top. The fourteenth button stands at 7 + 13 * 16 = 215
    // and ends at 229, in a dialog 238 high; a fifteenth would end at 245 and be cut off, so it
    // needs a taller dialog or a smaller step.
    for (const Button& b : buttons) {
        dialog.add(PUSHBUTTON(b.text, b.id, 314, y, 51, 14));
        y += 16;
    }
    rc.dialog(dialog);
}

void inputData(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The buttons send 2020 and 2021, not IDOK and IDCANCEL, so the stock MFC handlers of those
    // two do not answer a click. DEFPUSHBUTTON makes Enter press the first one.
    rc.dialog(DIALOG(IDD_INPUT_DATA, "输入数据-Vaelmor软件", 0, 0, 186, 47)
                  .add(LTEXT("标题", IDC_STATIC, 7, 9, 20, 10))
                  .add(EDITTEXT(IDC_ID_TITLE, 30, 7, 100, 14, ES_AUTOHSCROLL))
                  .add(LTEXT("宽度", IDC_STATIC, 7, 28, 20, 10))
                  .add(EDITTEXT(IDC_ID_WIDTH, 30, 26, 100, 14, ES_AUTOHSCROLL))
                  .add(DEFPUSHBUTTON("确定", IDC_ID_OK, 138, 7, 40, 14))
                  .add(PUSHBUTTON("取消", IDC_ID_CANCEL, 138, 26, 40, 14)));
}

void assignValue(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The hidden frame ends at 7 + 160 = 167, so widening it by more than 7 runs it into the
    // buttons at 174.
    rc.dialog(DIALOG(IDD_ASSIGN_VALUE, "赋值-Vaelmor软件", 0, 0, 222, 134)
                  .add(GROUPBOX("", IDC_AV_GRID_PLACE, 7, 7, 160, 120).hidden())
                  .add(PUSHBUTTON("查询", IDC_AV_QUERY, 174, 7, 40, 14))
                  .add(PUSHBUTTON("赋值", IDC_AV_ASSIGN, 174, 26, 40, 14))
                  .add(PUSHBUTTON("匹配", IDC_AV_MATCH, 174, 45, 40, 14)));
}

void selectDrawings(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // Shared by both file lists. Without LVS_SINGLESEL several files can be marked at once, and
    // LVS_SHOWSELALWAYS keeps the marks visible when the focus moves to a button.
    const DWORD listStyle = LVS_LIST | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // The control ids are bare numbers; 200 and 201 also occur in the table style dialog, so an id
    // means something only together with its dialog. The button 1006 is hidden but still created,
    // and can be found by its id. Dialog units scale with the font, so another font or size
    // changes the whole layout in pixels.
    rc.dialog(DIALOG(IDD_SELECT_DRAWINGS, "选择多张图纸-Vaelmor软件", 0, 0, 261, 273,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8)
                  .add(LTEXT("路径", IDC_STATIC, 1, 3, 19, 10))
                  .add(EDITTEXT(1000, 25, 1, 131, 14, ES_AUTOHSCROLL | ES_READONLY))
                  .add(GROUPBOX("目录", IDC_STATIC, 1, 18, 155, 161))
                  .add(CONTROL("", 1001, "SysTreeView32", TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | WS_BORDER | WS_TABSTOP,
                               5, 29, 147, 143))
                  .add(LTEXT("类型", IDC_STATIC, 163, 3, 19, 10))
                  .add(COMBOBOX(200, 186, 1, 73, 199, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
                           .items({"*.dwg", "*.txt", "*.lib", "*.arx", "*.*"}))
                  .add(GROUPBOX("文件列表", IDC_STATIC, 159, 18, 100, 161))
                  .add(CONTROL("", 1003, "SysListView32", listStyle, 164, 30, 90, 131))
                  .add(PUSHBUTTON("添加", 201, 227, 164, 28, 12))
                  .add(GROUPBOX("被选中文件列表", IDC_STATIC, 1, 182, 258, 74))
                  .add(CONTROL("", 1005, "SysListView32", listStyle, 5, 192, 250, 60))
                  .add(PUSHBUTTON("确定", 1004, 68, 260, 28, 12))
                  .add(PUSHBUTTON("移除", 1007, 165, 260, 28, 12))
                  .add(PUSHBUTTON("取消", 1006, 231, 259, 28, 12).hidden()));
}

// A new template function has to be called here, or its dialog never reaches the table.
void fillResources(vaelmor::afx::ResourceTable& rc) {
    tableStyle(rc);
    editTable(rc);
    inputData(rc);
    assignValue(rc);
    selectDrawings(rc);
}

}  // namespace

// Nothing else in the file refers to fillResources, and the unnamed namespace hides it from other
// files, so without this line no template is registered.
VAELMOR_RESOURCES(fillResources)
