// The resource script of the text tools: the templates of the text window
// (2750), the find and replace dialog (2751), the parameter dialog (2752),
// the options dialog (2753), the phrase dialog (2754), the increment
// dialog (2755), the text window's toolbars 2755
// and 2756 with their pictures, the tool tips of the toolbar buttons (the
// part after "\n" of the string of the button's id) and the module's icon.
//
// Sizes are in dialog units of 宋体 9 (1.5 pixels each way). The options
// dialog's first row holds the count and, in its place while a dynamic
// placement runs, the check box 固定字高; the dialog is then cut below
// that row.
#include <afxcmn.h>
#include <afxwin.h>

#include "scribe_resource.h"
#include "toolbar_pictures.h"
#include "vaelmor/afx/resources.h"

namespace {

// Builds the dialogs, toolbars, tool tips and icon of the text tools in code and puts them into
// one resource table. VAELMOR_RESOURCES at the end names fillResources, which passes the same
// table to one builder per dialog and then to the picture code. Each builder chains its controls
// onto a dialog in a fixed order, and that order matters: spin controls find their field by it.
// The toolbars and their pictures are made in different places and fit together only by id, button
// order, count and size.
const DWORD kResizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
// Has no WS_THICKFRAME, so the user can't resize these dialogs and their controls may stay where
// the template puts them. The find and parameter dialogs add a minimize box where they use it.
const DWORD kSmallDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// UDS_AUTOBUDDY ties a spin control to the window created just before it, so each spin must be
// added directly after its edit field; a control put between them would become the buddy instead.
// UDS_SETBUDDYINT is absent, so the spin doesn't write its position into the field by itself.
const DWORD kSpin = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS;

void addTextWindow(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The check box ends at the right edge (225 + 53 = 278), and the editor starts at 20, which
    // keeps the strip above it free of text. ES_WANTRETURN makes Enter start a new line instead of
    // pressing a default button, and ES_AUTOHSCROLL makes long lines scroll sideways rather than
    // wrap.
    rc.dialog(DIALOG(IDD_TEXT_WINDOW, "文本—Vaelmor软件", 0, 0, 278, 100, kResizable)
                  .add(AUTOCHECKBOX("不换行放置", IDC_NO_LINE_BREAK, 225, 5, 53, 10))
                  .add(EDITTEXT(IDC_TEXT_EDITOR, 0, 20, 278, 79,
                                ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                                    WS_HSCROLL | WS_TABSTOP)));
    // The order is bound to the pictures: button n takes the nth cell of 29 pixels in the strip
    // that drawButtons draws. ID_TEXT_REPLACE, the fifth, gets pixels 116 to 144. A button added
    // or moved here needs the same change there, and a new count in addToolbarPictures.
    const UINT normal[] = {ID_TEXT_PLACE,     ID_TEXT_DRAG_PLACE, ID_TEXT_PICK, ID_TEXT_EDIT, ID_TEXT_REPLACE,
                           ID_TEXT_READ_FILE, ID_TEXT_SAVE_FILE,  ID_TEXT_UNDO, ID_TEXT_REDO};
    // The size 29 x 14 has to equal the cell size of the bitmap that addToolbarPictures adds under
    // this same id.
    rc.toolbar({IDR_TEXT_TOOLBAR, 29, 14, std::vector<UINT>(std::begin(normal), std::end(normal))});
    // The editing toolbar begins with the same nine buttons, so both strips can share the first
    // nine pictures. The two added at the end fall on the tenth and eleventh cells, which
    // drawButtons draws only for a count of 11.
    std::vector<UINT> editing(std::begin(normal), std::end(normal));
    editing.push_back(ID_TEXT_EDIT_OK);
    editing.push_back(ID_TEXT_EDIT_CANCEL);
    // These pictures are one pixel higher than the normal toolbar's, 15 against 14, again as in
    // the strip of this id.
    rc.toolbar({IDR_TEXT_EDIT_TOOLBAR, 29, 15, editing});
    const struct {
        // The command id is also the string's id, so one entry serves the button in both toolbars.
        UINT id;
        // MFC takes the text before the line feed as the status bar's message. It is empty here,
        // but the line feed must stay, or the words would count as that message and not as the
        // tip.
        const char* tip;
    } tips[] = {
        {ID_TEXT_PLACE, "\n放置"},        {ID_TEXT_DRAG_PLACE, "\n动态拖动放置"}, {ID_TEXT_PICK, "\n从屏幕选取字段"},
        {ID_TEXT_EDIT, "\n编辑文本"},     {ID_TEXT_REPLACE, "\n替换文本"},        {ID_TEXT_READ_FILE, "\n从文件读取"},
        {ID_TEXT_SAVE_FILE, "\n保存为文件"}, {ID_TEXT_UNDO, "\nUndo"},            {ID_TEXT_REDO, "\nRedo"},
        {ID_TEXT_EDIT_OK, "\n确定"},      {ID_TEXT_EDIT_CANCEL, "\n取消"},
    };
    for (const auto& t : tips) rc.string(t.id, t.tip);
}

void addOptionsDialog(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The hidden 固定字高 lies over the count row (y 9 against 10 for the label), so that row and the
    // check box must never be visible together. The count's label has an id of its own, unlike the
    // other labels, so that code can reach it. The count takes digits only through ES_NUMBER,
    // while increment and distance also accept a sign or a decimal point.
    rc.dialog(DIALOG(IDD_TEXT_OPTIONS, "选项—Vaelmor软件", 0, 0, 140, 66, kSmallDialog)
                  .add(AUTOCHECKBOX("固定字高", IDC_OPT_FIXED_HEIGHT, 7, 9, 60, 10).hidden())
                  .add(LTEXT("数量", IDC_OPT_COUNT_LABEL, 7, 10, 20, 8))
                  .add(EDITTEXT(IDC_OPT_COUNT, 30, 7, 40, 14, ES_NUMBER | ES_AUTOHSCROLL | WS_TABSTOP))
                  .add(CONTROL("", IDC_OPT_COUNT_SPIN, UPDOWN_CLASSA, kSpin, 70, 7, 10, 14))
                  .add(LTEXT("增量", IDC_STATIC, 7, 28, 20, 8))
                  .add(EDITTEXT(IDC_OPT_INCREMENT, 30, 25, 40, 14, ES_AUTOHSCROLL | WS_TABSTOP))
                  .add(CONTROL("", IDC_OPT_INCREMENT_SPIN, UPDOWN_CLASSA, kSpin, 70, 25, 10, 14))
                  .add(AUTOCHECKBOX("固定间距", IDC_OPT_FIXED_SPACING, 84, 27, 50, 10).hidden())
                  .add(LTEXT("距离", IDC_STATIC, 7, 46, 20, 8))
                  .add(EDITTEXT(IDC_OPT_DISTANCE, 30, 43, 40, 14, ES_AUTOHSCROLL | WS_TABSTOP)));
}

void addFindDialog(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // LVS_SHOWSELALWAYS keeps the selected rows marked when the focus moves to a button such as
    // 替换选定. A report list shows its rows in columns, which a template can't hold, so they have to
    // be inserted at run time.
    const DWORD list = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    // The result list takes the bottom of the dialog, from 76 to 200, and the lowest control above
    // it ends at 73 (62 + 11). The window can therefore end between the two without cutting
    // through a control. 显示查找结果 is a check box that looks like a button and stays pressed while it
    // is on.
    rc.dialog(DIALOG(IDD_FIND_REPLACE, "查找替换文本—Vaelmor软件", 0, 0, 153, 201, kSmallDialog | WS_MINIMIZEBOX)
                  .add(LTEXT("查找文本", IDC_STATIC, 1, 4, 32, 8))
                  .add(EDITTEXT(IDC_FIND_TEXT, 34, 2, 79, 12, ES_AUTOHSCROLL))
                  .add(LTEXT("替换文本", IDC_STATIC, 1, 18, 32, 8))
                  .add(EDITTEXT(IDC_REPLACE_TEXT, 34, 16, 79, 12, ES_AUTOHSCROLL))
                  .add(GROUPBOX("搜索选项", IDC_STATIC, 2, 30, 60, 29))
                  .add(AUTOCHECKBOX("匹配整个词", IDC_MATCH_WORD, 6, 39, 52, 8))
                  .add(AUTOCHECKBOX("匹配大小写", IDC_MATCH_CASE, 6, 49, 51, 8))
                  .add(AUTOCHECKBOX("显示查找结果", IDC_SHOW_RESULTS, 2, 60, 59, 11, BS_PUSHLIKE))
                  .add(GROUPBOX("搜索范围", IDC_STATIC, 64, 30, 50, 42))
                  .add(AUTOCHECKBOX("文本", IDC_SEARCH_TEXTS, 67, 39, 42, 8))
                  .add(AUTOCHECKBOX("块属性", IDC_SEARCH_ATTRIBUTES, 67, 49, 42, 8))
                  .add(CONTROL("", IDC_FIND_RESULTS, WC_LISTVIEWA, list, 2, 76, 150, 124))
                  .add(PUSHBUTTON("全图查找", IDC_FIND_ALL, 116, 2, 35, 11))
                  .add(PUSHBUTTON("框选查找", IDC_FIND_IN_WINDOW, 116, 14, 35, 11))
                  .add(PUSHBUTTON("全图替换", IDC_REPLACE_ALL_IN_DRAWING, 116, 26, 35, 11))
                  .add(PUSHBUTTON("框选替换", IDC_REPLACE_IN_WINDOW, 116, 38, 35, 11))
                  .add(PUSHBUTTON("替换选定", IDC_REPLACE_SELECTED, 116, 50, 35, 11))
                  .add(PUSHBUTTON("替换全部", IDC_REPLACE_ALL, 116, 62, 35, 11)));
}

// Rows 16 units apart: a flat check box, then its field. The fold button
// stands at the right of the last row; below it the format row that it
// folds away, which the template shows, as the window is cut by code.
void addParameterDialog(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    const DWORD flat = BS_FLAT;
    // Leaves out ES_NUMBER because heights, row spacing and the width factor need a decimal point.
    // Whatever reads these fields must therefore cope with text that isn't a number.
    const DWORD number = ES_AUTOHSCROLL | WS_TABSTOP;
    // A drop-down list allows only a choice among its entries. The format box below uses
    // CBS_DROPDOWN instead, so that a new name can be typed in before saving.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    const DWORD spin = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS;
    // Counting rows from 0, a check box stands at y 7 + 16n and its field at 5 + 16n: 英文字高, row 2,
    // gets 39 and 37. The large heights of the combo boxes, such as 120, include the dropped list
    // and don't cover the rows below. The fold button is BS_BITMAP without a picture here, so
    // IDB_FORMATS_SHOWN or IDB_FORMATS_FOLDED has to be set at run time.
    rc.dialog(DIALOG(IDD_TEXT_PARAMS, "设置参数—Vaelmor软件", 0, 0, 152, 130, kSmallDialog | WS_MINIMIZEBOX)
                  .add(AUTOCHECKBOX("样    式", IDC_PARAM_APPLY_STYLE, 6, 7, 44, 10, flat))
                  .add(COMBOBOX(IDC_PARAM_STYLE, 52, 5, 94, 120, list))
                  .add(AUTOCHECKBOX("中文字高", IDC_PARAM_APPLY_HEIGHT, 6, 23, 44, 10, flat))
                  .add(EDITTEXT(IDC_PARAM_HEIGHT, 52, 21, 38, 13, number))
                  .add(CONTROL("", IDC_PARAM_HEIGHT_SPIN, UPDOWN_CLASSA, spin, 90, 21, 10, 13))
                  .add(AUTOCHECKBOX("英文字高", IDC_PARAM_APPLY_ENGLISH, 6, 39, 44, 10, flat))
                  .add(EDITTEXT(IDC_PARAM_ENGLISH, 52, 37, 38, 13, number))
                  .add(CONTROL("", IDC_PARAM_ENGLISH_SPIN, UPDOWN_CLASSA, spin, 90, 37, 10, 13))
                  .add(AUTOCHECKBOX("行    距", IDC_PARAM_APPLY_ROWS, 6, 55, 44, 10, flat))
                  .add(EDITTEXT(IDC_PARAM_ROWS, 52, 53, 38, 13, number))
                  .add(CONTROL("", IDC_PARAM_ROWS_SPIN, UPDOWN_CLASSA, spin, 90, 53, 10, 13))
                  .add(AUTOCHECKBOX("宽 高 比", IDC_PARAM_APPLY_WIDTH, 6, 71, 44, 10, flat))
                  .add(EDITTEXT(IDC_PARAM_WIDTH, 52, 69, 38, 13, number))
                  .add(CONTROL("", IDC_PARAM_WIDTH_SPIN, UPDOWN_CLASSA, spin, 90, 69, 10, 13))
                  .add(AUTOCHECKBOX("对    齐", IDC_PARAM_APPLY_ALIGN, 6, 87, 44, 10, flat))
                  .add(COMBOBOX(IDC_PARAM_ALIGN, 52, 85, 48, 60, list))
                  .add(PUSHBUTTON("提取参数", IDC_PARAM_TAKE, 106, 21, 40, 14))
                  .add(PUSHBUTTON("匹配参数", IDC_PARAM_MATCH, 106, 37, 40, 14))
                  .add(AUTOCHECKBOX("", IDC_PARAM_FOLD, 130, 85, 16, 12, BS_PUSHLIKE | BS_BITMAP))
                  .add(CONTROL("", IDC_PARAM_SEPARATOR, "Static", SS_ETCHEDHORZ, 4, 102, 144, 1))
                  .add(LTEXT("格式", IDC_PARAM_FORMAT_LABEL, 6, 110, 20, 8))
                  .add(COMBOBOX(IDC_PARAM_FORMAT, 28, 108, 64, 100, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP))
                  .add(PUSHBUTTON("保存", IDC_PARAM_SAVE_FORMAT, 96, 107, 24, 14))
                  .add(PUSHBUTTON("删除", IDC_PARAM_DELETE_FORMAT, 122, 107, 24, 14)));
}

// The phrase dialog at its smallest, 106 x 215: the folder, the category
// row, the categories, the phrases, the Chinese and English rows and the
// six buttons side by side.
void addPhraseDialog(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    const DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    // The frame can be resized and maximized, but a template only gives first positions, so code
    // must move the controls when the size changes. The folder field is read-only and can't be
    // typed into. The six buttons are 17 wide without gaps, from 2 to 104 (87 + 17), which is also
    // the right edge of the lists.
    rc.dialog(DIALOG(IDD_PHRASES, "词组调用—Vaelmor软件", 0, 0, 106, 215, kResizable | WS_MAXIMIZEBOX)
                  .add(LTEXT("目录", IDC_STATIC, 2, 5, 17, 8))
                  .add(EDITTEXT(IDC_PHR_FOLDER, 20, 3, 61, 12, edit | ES_READONLY))
                  .add(PUSHBUTTON("浏览", IDC_PHR_BROWSE, 83, 3, 21, 12))
                  .add(LTEXT("分类", IDC_STATIC, 2, 19, 17, 8))
                  .add(EDITTEXT(IDC_PHR_NEW_CATEGORY, 20, 17, 47, 12, edit))
                  .add(PUSHBUTTON("增", IDC_PHR_ADD_CATEGORY, 69, 17, 17, 12))
                  .add(PUSHBUTTON("删", IDC_PHR_DELETE_CATEGORY, 87, 17, 17, 12))
                  .add(LISTBOX(IDC_PHR_CATEGORIES, 2, 31, 102, 64, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP))
                  .add(CONTROL("", IDC_PHR_PHRASES, WC_LISTVIEWA, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                               2, 97, 102, 79))
                  .add(AUTOCHECKBOX("中文", IDC_PHR_USE_CHINESE, 2, 180, 26, 10))
                  .add(EDITTEXT(IDC_PHR_CHINESE, 30, 178, 74, 12, edit))
                  .add(AUTOCHECKBOX("英文", IDC_PHR_USE_ENGLISH, 2, 193, 26, 10))
                  .add(EDITTEXT(IDC_PHR_ENGLISH, 30, 191, 74, 12, edit))
                  .add(PUSHBUTTON("放置", IDC_PHR_PLACE, 2, 204, 17, 11))
                  .add(PUSHBUTTON("竖放", IDC_PHR_VERTICAL, 19, 204, 17, 11))
                  .add(PUSHBUTTON("填表", IDC_PHR_FILL_TABLE, 36, 204, 17, 11))
                  .add(PUSHBUTTON("拾取", IDC_PHR_TAKE, 53, 204, 17, 11))
                  .add(PUSHBUTTON("增", IDC_PHR_ADD, 70, 204, 17, 11))
                  .add(PUSHBUTTON("删", IDC_PHR_DELETE, 87, 204, 17, 11)));
}

// The increment dialog, 65 x 39: 间距 and 数量 with their fields, and 增量,
// which the copy form hides (the window is then cut below 数量).
void addIncrementDialog(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    const DWORD edit = ES_AUTOHSCROLL | WS_TABSTOP;
    // The 增量 row comes last and starts at 26, just below the count field, which ends at 25 (14 +
    // 11); a cut there removes that row alone. Its label has its own id so that it can be hidden
    // with the field. Only the count is limited to digits, so a step may be negative or a
    // fraction.
    rc.dialog(DIALOG(IDD_INCREMENT, "增量—Vaelmor软件", 0, 0, 65, 39, kSmallDialog)
                  .add(AUTOCHECKBOX("间距", IDC_INC_USE_SPACING, 3, 3, 28, 10))
                  .add(EDITTEXT(IDC_INC_SPACING, 32, 2, 30, 11, edit))
                  .add(AUTOCHECKBOX("数量", IDC_INC_USE_COUNT, 3, 15, 28, 10))
                  .add(EDITTEXT(IDC_INC_COUNT, 32, 14, 22, 11, edit | ES_NUMBER))
                  .add(CONTROL("", IDC_INC_COUNT_SPIN, UPDOWN_CLASSA, kSpin, 54, 14, 8, 11))
                  .add(LTEXT("增量", IDC_INC_STEP_LABEL, 6, 28, 20, 8))
                  .add(EDITTEXT(IDC_INC_STEP, 32, 26, 22, 11, edit))
                  .add(CONTROL("", IDC_INC_STEP_SPIN, UPDOWN_CLASSA, kSpin, 54, 26, 8, 11)));
}

// Collects all resources of the module in one table. A new dialog needs its builder called here,
// or its template never reaches the table.
void fillResources(vaelmor::afx::ResourceTable& rc) {
    addTextWindow(rc);
    addOptionsDialog(rc);
    addFindDialog(rc);
    addParameterDialog(rc);
    addPhraseDialog(rc);
    addIncrementDialog(rc);
    // Supplies the bitmaps for both toolbars added by addTextWindow and the two pictures of the
    // parameter dialog's fold button.
    addToolbarPictures(rc);
    rc.icon(moduleIcon());
}

}  // namespace

// fillResources lives in the unnamed namespace and can't be seen from another source file, so this
// line has to stay in this one.
VAELMOR_RESOURCES(fillResources)
