// The resource script of the text tools: the templates of the text window
// (2750), the find and replace dialog (2751) and the options dialog (2753), the text window's toolbars 2755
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

const DWORD kResizable = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
const DWORD kSmallDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DWORD kSpin = UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS;

void addTextWindow(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_TEXT_WINDOW, "文本—Vaelmor软件", 0, 0, 278, 100, kResizable)
                  .add(AUTOCHECKBOX("不换行放置", IDC_NO_LINE_BREAK, 225, 5, 53, 10))
                  .add(EDITTEXT(IDC_TEXT_EDITOR, 0, 20, 278, 79,
                                ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
                                    WS_HSCROLL | WS_TABSTOP)));
    const UINT normal[] = {ID_TEXT_PLACE,     ID_TEXT_DRAG_PLACE, ID_TEXT_PICK, ID_TEXT_EDIT, ID_TEXT_REPLACE,
                           ID_TEXT_READ_FILE, ID_TEXT_SAVE_FILE,  ID_TEXT_UNDO, ID_TEXT_REDO};
    rc.toolbar({IDR_TEXT_TOOLBAR, 29, 14, std::vector<UINT>(std::begin(normal), std::end(normal))});
    std::vector<UINT> editing(std::begin(normal), std::end(normal));
    editing.push_back(ID_TEXT_EDIT_OK);
    editing.push_back(ID_TEXT_EDIT_CANCEL);
    rc.toolbar({IDR_TEXT_EDIT_TOOLBAR, 29, 15, editing});
    const struct {
        UINT id;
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
    const DWORD list = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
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

void fillResources(vaelmor::afx::ResourceTable& rc) {
    addTextWindow(rc);
    addOptionsDialog(rc);
    addFindDialog(rc);
    addToolbarPictures(rc);
    rc.icon(moduleIcon());
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
