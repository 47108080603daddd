// The resource script of the lumen method's database dialogs: the
// utilisation-factor table editor and look-up, the luminaire database and
// the luminaire setting. The icons of the icon buttons, the lamp database
// and the illuminance standards are luxplan/common's (common_resources.cpp,
// database_dialogs_resources.cpp).
#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;

const DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
const DWORD kReportList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

DialogResource cuEditor() {
    return DIALOG(IDD_ADD_CU, "编辑利用系数—Vaelmor软件", 0, 0, 300, 250, kFrame, "宋体", 9)
        .add(CTEXT("txt", IDC_CU_TABLENAME, 8, 6, 284, 10))
        .add(GROUPBOX("", IDC_CU_FRAME, 8, 18, 284, 200))
        .add(PUSHBUTTON("<<", IDC_CU_SERIES, 8, 226, 30, 16))
        .add(DEFPUSHBUTTON("保存修改", IDOK, 170, 226, 56, 16))
        .add(PUSHBUTTON("取消修改", IDCANCEL, 234, 226, 56, 16));
}

DialogResource cuLookUp() {
    return DIALOG(IDD_QUERY_CU, "查利用系数—Vaelmor软件", 0, 0, 269, 226, kFrame, "宋体", 9)
        .add(GROUPBOX("已知条件", IDC_STATIC, 6, 4, 257, 34))
        .add(LTEXT("室形系数RI", IDC_STATIC, 12, 20, 42, 8))
        .add(LTEXT("0", IDC_QUERY_INDEX, 56, 20, 30, 8))
        .add(LTEXT("顶棚反射率ρcc", IDC_STATIC, 90, 20, 56, 8))
        .add(LTEXT("0", IDC_QUERY_CEILING, 148, 20, 22, 8))
        .add(LTEXT("墙反射率ρw", IDC_STATIC, 176, 20, 46, 8))
        .add(LTEXT("0", IDC_QUERY_WALL, 224, 20, 34, 8))
        .add(CTEXT("查得利用系数:", IDC_QUERY_TABLENAME, 6, 42, 257, 10))
        .add(GROUPBOX("", IDC_QUERY_FRAME, 6, 54, 257, 142))
        .add(LTEXT("查得利用系数:", IDC_STATIC, 10, 205, 54, 8))
        .add(EDITTEXT(IDC_QUERY_CU, 66, 203, 50, 13, ES_AUTOHSCROLL))
        .add(DEFPUSHBUTTON("确定", IDOK, 206, 202, 56, 16));
}

DialogResource luminaireDatabase() {
    return DIALOG(IDD_ADD_LIGHT, "灯具扩充—Vaelmor软件", 0, 0, 291, 389, kFrame, "宋体", 9)
        .add(GROUPBOX("灯具", IDC_STATIC, 3, 2, 158, 114))
        .add(LTEXT("光源名称", IDC_STATIC, 9, 20, 34, 10))
        .add(COMBOBOX(IDC_LIGHT_LAMPNAME, 46, 18, 108, 200, kDropDown | CBS_SORT))
        .add(LTEXT("灯具型号", IDC_STATIC, 9, 44, 34, 10))
        .add(EDITTEXT(IDC_LIGHT_MODEL, 46, 42, 108, 14, ES_AUTOHSCROLL))
        .add(LTEXT("距高比", IDC_STATIC, 9, 68, 34, 10))
        .add(EDITTEXT(IDC_LIGHT_RATIO, 46, 66, 108, 14, ES_AUTOHSCROLL))
        .add(LTEXT("生产厂家", IDC_STATIC, 9, 92, 34, 10))
        .add(COMBOBOX(IDC_LIGHT_MAKER, 46, 90, 108, 160, kDropDown))
        .add(CONTROL("", IDC_LIGHT_PICTURE, "Button", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 166, 6, 120, 110))
        .add(PUSHBUTTON("保存修改", IDC_LIGHT_SAVE, 5, 122, 66, 22))
        .add(PUSHBUTTON("删除灯具", IDC_LIGHT_DELETE, 76, 122, 66, 22))
        .add(PUSHBUTTON("编辑利用系数表", IDC_LIGHT_EDIT_CU, 147, 122, 74, 22))
        .add(PUSHBUTTON("数据库备份", IDC_LIGHT_BACKUP, 226, 122, 60, 22))
        .add(CONTROL("", IDC_LIGHT_LIST, WC_LISTVIEWA, kReportList, 5, 150, 281, 234));
}

DialogResource luminaireSetting() {
    return DIALOG(IDD_SET_LIGHT, "灯具设定—Vaelmor软件", 0, 0, 262, 214, kFrame, "宋体", 9)
        .add(GROUPBOX("灯具型号", IDC_STATIC, 4, 2, 254, 164))
        .add(COMBOBOX(IDC_SETLIGHT_LAMPTYPE, 10, 14, 100, 160, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP))
        .add(LISTBOX(IDC_SETLIGHT_MODELS, 10, 32, 100, 128, WS_VSCROLL | WS_TABSTOP))
        .add(CONTROL("", IDC_SETLIGHT_PICTURE, "Static", SS_BITMAP | SS_SUNKEN, 118, 14, 134, 104))
        .add(LTEXT("距高比", IDC_STATIC, 118, 126, 26, 8))
        .add(LTEXT("0", IDC_SETLIGHT_RATIO, 146, 126, 40, 8))
        .add(LTEXT("型号", IDC_STATIC, 118, 146, 18, 8))
        .add(COMBOBOX(IDC_SETLIGHT_NAME, 138, 144, 82, 120, kDropDown | CBS_SORT))
        .add(PUSHBUTTON("+", IDC_SETLIGHT_ADD_NAME, 222, 143, 14, 14))
        .add(PUSHBUTTON("-", IDC_SETLIGHT_REMOVE_NAME, 238, 143, 14, 14))
        .add(LTEXT("利用系数", IDC_STATIC, 10, 176, 34, 8))
        .add(EDITTEXT(IDC_SETLIGHT_CU, 46, 174, 50, 13, ES_AUTOHSCROLL))
        .add(PUSHBUTTON("查看利用系数表", IDC_SETLIGHT_VIEW_CU, 102, 172, 70, 16))
        .add(DEFPUSHBUTTON("确定", IDOK, 196, 190, 56, 16));
}

void fillLumenDatabaseResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(cuEditor());
    rc.dialog(cuLookUp());
    rc.dialog(luminaireDatabase());
    rc.dialog(luminaireSetting());
}

}  // namespace

VAELMOR_RESOURCES(fillLumenDatabaseResources)
