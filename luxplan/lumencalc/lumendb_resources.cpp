// The resource script of the lumen method's database dialogs: the
// utilisation-factor table editor and look-up, the luminaire and lamp
// databases, the illuminance standards with their right-click menu and
// their two small dialogs, and the luminaire setting. The icons of the
// icon buttons are luxplan/common's (common_resources.cpp).
#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;

const DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
const DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
const DWORD kReadOnly = ES_AUTOHSCROLL | ES_READONLY;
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

DialogResource lampDatabase() {
    return DIALOG(IDD_ADD_LAMP, "光源扩充—Vaelmor软件", 0, 0, 220, 385, kFrame, "宋体", 9)
        .add(GROUPBOX("光源", IDC_STATIC, 3, 2, 214, 104))
        .add(LTEXT("光源名称", IDC_STATIC, 9, 18, 40, 10))
        .add(COMBOBOX(IDC_LAMP_NAME, 52, 16, 158, 200, kDropDown | CBS_SORT))
        .add(LTEXT("光源型号", IDC_STATIC, 9, 36, 40, 10))
        .add(EDITTEXT(IDC_LAMP_MODEL, 52, 34, 158, 14, ES_AUTOHSCROLL))
        .add(LTEXT("功率   W", IDC_STATIC, 9, 54, 40, 10))
        .add(EDITTEXT(IDC_LAMP_POWER, 52, 52, 158, 14, ES_AUTOHSCROLL | ES_NUMBER))
        .add(LTEXT("光通量 lm", IDC_STATIC, 9, 72, 40, 10))
        .add(EDITTEXT(IDC_LAMP_FLUX, 52, 70, 158, 14, ES_AUTOHSCROLL | ES_NUMBER))
        .add(LTEXT("生产厂家", IDC_STATIC, 9, 90, 40, 10))
        .add(COMBOBOX(IDC_LAMP_MAKER, 52, 88, 158, 160, kDropDown))
        .add(PUSHBUTTON("保存修改", IDC_LAMP_SAVE, 5, 112, 66, 22))
        .add(PUSHBUTTON("删除", IDC_LAMP_DELETE, 77, 112, 66, 22))
        .add(PUSHBUTTON("数据库备份", IDC_LAMP_BACKUP, 149, 112, 66, 22))
        .add(CONTROL("", IDC_LAMP_LIST, WC_LISTVIEWA, kReportList, 5, 140, 210, 240));
}

DialogResource standards() {
    const DWORD tree = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP |
                       WS_BORDER | WS_TABSTOP;
    return DIALOG(IDD_STANDARD, "照度标准—Vaelmor软件", 0, 0, 330, 226, kFrame, "宋体", 9)
        .add(CONTROL("", IDC_STANDARD_TREE, WC_TREEVIEWA, tree, 6, 6, 176, 214))
        .add(LTEXT("标准规定值lx", IDC_STATIC, 190, 10, 76, 8))
        .add(EDITTEXT(IDC_STANDARD_LUX, 270, 8, 54, 13, kReadOnly))
        .add(LTEXT("功率密度(现行)W/m2", IDC_STATIC, 190, 30, 76, 8))
        .add(EDITTEXT(IDC_STANDARD_LPD, 270, 28, 54, 13, kReadOnly))
        .add(LTEXT("功率密度(目标)W/m2", IDC_STATIC, 190, 50, 76, 8))
        .add(EDITTEXT(IDC_STANDARD_TARGET_LPD, 270, 48, 54, 13, kReadOnly))
        .add(LTEXT("统一眩光", IDC_STATIC, 190, 70, 76, 8))
        .add(EDITTEXT(IDC_STANDARD_UGR, 270, 68, 54, 13, kReadOnly))
        .add(LTEXT("显色指数", IDC_STATIC, 190, 90, 76, 8))
        .add(EDITTEXT(IDC_STANDARD_RA, 270, 88, 54, 13, kReadOnly))
        .add(GROUPBOX("", IDC_STATIC, 188, 110, 136, 64))
        .add(LTEXT("照度均匀度:作业区域> 0.7 临近周围> 0.5 通道和非作业区> 1/3", IDC_STATIC, 194, 120, 124, 48))
        .add(DEFPUSHBUTTON("确定", IDOK, 230, 200, 56, 16));
}

vaelmor::afx::MenuResource standardsMenu() {
    using vaelmor::afx::MenuItemResource;
    auto entry = [](const char* text, UINT id) {
        MenuItemResource item;
        item.text = text;
        item.id = id;
        return item;
    };
    MenuItemResource category;
    category.text = "大类";
    category.flags = MF_POPUP;
    category.popup = {entry("新建大类", ID_STANDARD_NEW_CATEGORY), entry("新建小类", ID_STANDARD_NEW_PLACE),
                      entry("删除", ID_STANDARD_DELETE)};
    MenuItemResource place;
    place.text = "小类";
    place.flags = MF_POPUP;
    place.popup = {entry("新建", ID_STANDARD_NEW_PLACE), entry("删除", ID_STANDARD_DELETE)};
    vaelmor::afx::MenuResource menu;
    menu.key = IDR_STANDARD_MENU;
    menu.items = {category, place};
    return menu;
}

DialogResource newCategory() {
    return DIALOG(IDD_NEW_CATEGORY, "新建—Vaelmor软件", 0, 0, 186, 56, kFrame, "宋体", 9)
        .add(LTEXT("名称", IDC_STATIC, 10, 12, 20, 8))
        .add(EDITTEXT(IDC_NEW_CATEGORY_NAME, 34, 10, 142, 13, ES_AUTOHSCROLL))
        .add(DEFPUSHBUTTON("确定", IDOK, 34, 34, 50, 14))
        .add(PUSHBUTTON("取消", IDCANCEL, 104, 34, 50, 14));
}

DialogResource newPlace() {
    DialogResource d = DIALOG(IDD_NEW_PLACE, "新建—Vaelmor软件", 0, 0, 200, 150, kFrame, "宋体", 9);
    d.add(GROUPBOX("参数", IDC_STATIC, 6, 4, 188, 118));
    const struct {
        const char* label;
        int id;
        DWORD style;
    } fields[] = {{"名称", IDC_NEW_PLACE_NAME, ES_AUTOHSCROLL},
                  {"照度lx", IDC_NEW_PLACE_LUX, ES_AUTOHSCROLL | ES_NUMBER},
                  {"现行功率密度W/m2", IDC_NEW_PLACE_LPD, ES_AUTOHSCROLL},
                  {"目标功率密度W/m2", IDC_NEW_PLACE_TARGET_LPD, ES_AUTOHSCROLL},
                  {"统一眩光值", IDC_NEW_PLACE_UGR, ES_AUTOHSCROLL},
                  {"显色指数", IDC_NEW_PLACE_RA, ES_AUTOHSCROLL | ES_NUMBER}};
    short y = 18;
    for (const auto& field : fields) {
        d.add(LTEXT(field.label, IDC_STATIC, 12, (short)(y + 2), 72, 8));
        d.add(EDITTEXT(field.id, 86, y, 100, 13, field.style));
        y += 17;
    }
    d.add(DEFPUSHBUTTON("确定", IDOK, 40, 128, 50, 15));
    d.add(PUSHBUTTON("取消", IDCANCEL, 110, 128, 50, 15));
    return d;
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
    rc.dialog(lampDatabase());
    rc.dialog(standards());
    rc.menu(standardsMenu());
    rc.dialog(newCategory());
    rc.dialog(newPlace());
    rc.dialog(luminaireSetting());
}

}  // namespace

VAELMOR_RESOURCES(fillLumenDatabaseResources)
