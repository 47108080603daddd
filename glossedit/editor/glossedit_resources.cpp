// The resource script of the word-list editor: the program's icon (an open
// dictionary, drawn here pixel by pixel), the about box (100), the string
// of the system menu's about entry (101) and the main dialog (102) as its
// control table gives it.
#include <afxcmn.h>
#include <afxwin.h>

#include <cstdint>

#include "glossedit_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

// Paints the 32 by 32 icon in layers: each pixel starts transparent (alpha byte 0) and the last
// test that matches sets its colour, so the order of the tests is the stacking order, cover under
// pages under strokes.
vaelmor::afx::ImageResource programIcon() {
    const int n = 32;
    vaelmor::afx::ImageResource icon;
    icon.key = IDR_MAINFRAME;
    icon.width = icon.height = n;
    icon.argb.assign((size_t)(n * n), 0x00000000);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t c = 0;
            if (y >= 5 && y <= 27 && x >= 2 && x <= 29) c = 0xFF1F5FA8;                     // the cover
            if (y >= 6 && y <= 25 && ((x >= 4 && x <= 14) || (x >= 17 && x <= 27))) c = 0xFFF8F8F2;  // two pages
            if (y >= 6 && y <= 26 && (x == 15 || x == 16)) c = 0xFF143F70;                 // the spine
            // 中 on the left page: a box and a stroke through it.
            if (((y == 11 || y == 17) && x >= 6 && x <= 12) || ((x == 6 || x == 12) && y >= 11 && y <= 17)) c = 0xFFC03030;
            if (x == 9 && y >= 8 && y <= 22) c = 0xFFC03030;
            // A on the right page.
            const int left = 22 - (y - 9) / 2, right = 22 + (y - 9) / 2;
            // Halving in whole numbers moves each leg one column every two rows: at y 9 and 10
            // both legs are in column 22, at y 21 they reach 16 and 28, where they paint over the
            // spine and the cover.
            if (y >= 9 && y <= 21 && (x == left || x == right)) c = 0xFF303030;
            // The crossbar fills only what lies between the legs: at y 17 these are in columns 18
            // and 26, so it runs from 19 to 25.
            if (y == 17 && x > left && x < right) c = 0xFF303030;
            icon.argb[(size_t)(y * n + x)] = c;
        }
    return icon;
}

vaelmor::afx::DialogResource aboutBox() {
    using namespace vaelmor::rc;
    DialogResource dlg = DIALOG(IDD_ABOUTBOX, "关于 中英文词库编辑器1.0", 0, 0, 235, 55,
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    // "#128" names the icon by number, the value of IDR_MAINFRAME. It is plain text and does not
    // follow a change of that define.
    dlg.add(ICON("#128", IDC_STATIC, 11, 17, 20, 20))
        .add(LTEXT("中英文词库编辑器 1.0 版", IDC_STATIC, 40, 10, 119, 8, SS_NOPREFIX))
        .add(LTEXT("Vaelmor软件", IDC_STATIC, 40, 25, 119, 8))
        .add(DEFPUSHBUTTON("确定", IDOK, 178, 7, 50, 14, WS_GROUP));
    return dlg;
}

vaelmor::afx::DialogResource editorDialog() {
    using namespace vaelmor::rc;
    DialogResource dlg = DIALOG(IDD_GLOSSEDIT_DIALOG, "中英文词库编辑器1.0（Vaelmor软件）", 0, 0, 212, 229,
                                DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                "宋体", 9, WS_EX_APPWINDOW);
    // Controls are added in tab order. The right-hand ones end at 205 (179 + 26, 7 + 198, 28 +
    // 177, 176 + 29), which leaves the left margin of 7 on the right of the 212 units too; a wider
    // control has to keep to that.
    dlg.add(LTEXT("请输入关键字", IDC_STATIC, 7, 9, 50, 10))
        .add(EDITTEXT(IDC_KEYWORD, 57, 7, 68, 12, ES_AUTOHSCROLL))
        .add(PUSHBUTTON("搜索", IDC_SEARCH, 127, 7, 23, 13))
        .add(PUSHBUTTON("上一个", IDC_PREVIOUS, 152, 7, 26, 13, WS_DISABLED))
        .add(PUSHBUTTON("下一个", IDC_NEXT, 179, 7, 26, 13, WS_DISABLED))
        .add(CONTROL("", IDC_WORD_LIST, WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
                     24, 198, 151))
        .add(LTEXT("中文", IDC_STATIC, 7, 179, 16, 10))
        .add(EDITTEXT(IDC_CHINESE, 28, 178, 177, 12, ES_AUTOHSCROLL))
        .add(LTEXT("英文", IDC_STATIC, 7, 193, 16, 10))
        .add(EDITTEXT(IDC_ENGLISH, 28, 192, 177, 12, ES_AUTOHSCROLL))
        .add(PUSHBUTTON("导入文件", IDC_IMPORT, 7, 209, 35, 13))
        .add(PUSHBUTTON("导出文件", IDC_EXPORT, 45, 209, 35, 13))
        .add(PUSHBUTTON("关闭", IDCANCEL, 83, 209, 29, 13))
        .add(DEFPUSHBUTTON("新增", IDC_ADD, 116, 209, 29, 13))
        .add(PUSHBUTTON("插入", IDC_INSERT, 146, 209, 29, 13))
        .add(PUSHBUTTON("删除", IDC_DELETE, 176, 209, 29, 13));
    return dlg;
}

void fillResources(vaelmor::afx::ResourceTable& rc) {
    rc.icon(programIcon());
    rc.dialog(aboutBox());
    rc.dialog(editorDialog());
    // The "&" makes A the menu's access key; it stands in brackets because the Chinese text has no
    // letter for it.
    rc.string(IDS_ABOUTBOX, "关于 glossedit(&A)...");
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
