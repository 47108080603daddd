// The resource script of the database dialogs both methods open: the lamp
// database, and the illuminance standards with their right-click menu and
// their two small dialogs. The icons of the icon buttons are
// common_resources.cpp's.
#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/common/common_resource.h"
#include "luxplan/common/database_dialogs_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;

// WS_SYSMENU brings the close box. The lamp database has neither an IDOK nor an IDCANCEL button,
// so without this style its template would offer nothing to close it with.
const DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
// CBS_DROPDOWN keeps the edit field open for typing, so that a lamp type or maker not yet in the
// list can be entered.
const DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
const DWORD kReadOnly = ES_AUTOHSCROLL | ES_READONLY;
// LVS_SHOWSELALWAYS keeps the chosen row highlighted while the focus is on a button or field, and
// LVS_SINGLESEL holds the selection to one row.
const DWORD kReportList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// The fields follow each other every 18 units, each label 2 units below the top of its field so
// that the texts line up. The height of a combo box counts its opened list, which is why 200 and
// 160 do not upset the rows below. Power and flux take digits only, matching the int members they
// are exchanged with.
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
    // TVS_LINESATROOT is needed besides TVS_HASBUTTONS for the root items, the categories, to get
    // their expand buttons.
    const DWORD tree = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | TVS_DISABLEDRAGDROP |
                       WS_BORDER | WS_TABSTOP;
    // The value fields are read-only because they only show the place clicked in the tree. OK is
    // the one button; the close box reaches the dialog as IDCANCEL, which is how leaving without
    // keeping the choice stays distinct from OK.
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

// Two popups, one for a category and one for a place. They share the ids for a new place and for
// deleting, so a command id alone does not tell which kind of item was clicked; the handlers need
// the remembered tree item for that.
vaelmor::afx::MenuResource standardsMenu() {
    using vaelmor::afx::MenuItemResource;
    auto entry = [](const char* text, UINT id) {
        MenuItemResource item;
        item.text = text;
        item.id = id;
        return item;
    };
    MenuItemResource category;
    // A popup entry has no command id of its own; only the entries inside it send commands.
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
    // IDOK is the default button and IDCANCEL the other, so Enter accepts the name and Esc drops
    // it.
    return DIALOG(IDD_NEW_CATEGORY, "新建—Vaelmor软件", 0, 0, 186, 56, kFrame, "宋体", 9)
        .add(LTEXT("名称", IDC_STATIC, 10, 12, 20, 8))
        .add(EDITTEXT(IDC_NEW_CATEGORY_NAME, 34, 10, 142, 13, ES_AUTOHSCROLL))
        .add(DEFPUSHBUTTON("确定", IDOK, 34, 34, 50, 14))
        .add(PUSHBUTTON("取消", IDCANCEL, 104, 34, 50, 14));
}

DialogResource newPlace() {
    DialogResource d = DIALOG(IDD_NEW_PLACE, "新建—Vaelmor软件", 0, 0, 200, 150, kFrame, "宋体", 9);
    d.add(GROUPBOX("参数", IDC_STATIC, 6, 4, 188, 118));
    // One row per value of a place, in tab order. The power densities go without ES_NUMBER, which
    // would refuse the decimal point of a value such as 9.5.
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
    // Six rows 17 units apart put the fields at 18 to 103, the last ending at 116, inside the
    // group box that ends at 122. A seventh would start at 120 and run into the buttons at 128, so
    // adding one means moving the buttons and enlarging the box and the dialog.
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

// The builders above are local to this file, so a new dialog or menu becomes part of the module's
// resources only when it is added here.
void fillDatabaseDialogResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(lampDatabase());
    rc.dialog(standards());
    rc.menu(standardsMenu());
    rc.dialog(newCategory());
    rc.dialog(newPlace());
}

}  // namespace

VAELMOR_RESOURCES(fillDatabaseDialogResources)
