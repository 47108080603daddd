// The resource script of the lumen method: the lumen-method dialog (its
// four groups of room, luminaire, lamps and results under the scheme
// row), the maintenance-factor menu, the scheme-name dialog and the
// reflectance dialog with its fifteen materials and six colours. The
// script of luxplan/common (common_resources.cpp) adds the icons.
#include <afxcmn.h>
#include <afxwin.h>

#include "luxplan/lumencalc/lumencalc_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;

// The entries of the editable number combos.
std::vector<std::string> heights() {
    std::vector<std::string> out;
    for (int tenth = 20; tenth <= 29; ++tenth) out.push_back(std::to_string(tenth / 10) + "." + std::to_string(tenth % 10));
    out.push_back("3.0");
    out.push_back("4.0");
    return out;
}

std::vector<std::string> windowRatios() {
    std::vector<std::string> out;
    for (int ratio = 0; ratio <= 100; ratio += 5) out.push_back(std::to_string(ratio));
    return out;
}

std::vector<std::string> ballasts() {
    std::vector<std::string> out;
    for (int watts = 0; watts <= 10; ++watts) out.push_back(std::to_string(watts));
    return out;
}

const DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
const DWORD kDropDown = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
const DWORD kSpin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;

// One lamp group in its box at (x, y): the lamp name and model, the count
// with its spin, the power, the ballast and the group's flux.
void addLampGroup(DialogResource& d, int group, short x, short y) {
    const bool first = group == 1;
    d.add(GROUPBOX(first ? "光源参数1" : "光源参数2", IDC_STATIC, x, y, 192, 82));
    d.add(LTEXT("光源", IDC_STATIC, x + 6, y + 15, 18, 8));
    d.add(COMBOBOX(first ? IDC_ORLUM_LAMP_NAME1 : IDC_ORLUM_LAMP_NAME2, x + 26, y + 13, 68, 160,
                   first ? kDropList | CBS_SORT : kDropList));
    d.add(LTEXT("型号", IDC_STATIC, x + 100, y + 15, 18, 8));
    d.add(COMBOBOX(first ? IDC_ORLUM_LAMP_MODEL1 : IDC_ORLUM_LAMP_MODEL2, x + 120, y + 13, 66, 160, kDropList | CBS_SORT));
    d.add(LTEXT("数量", IDC_STATIC, x + 6, y + 32, 18, 8));
    d.add(EDITTEXT(first ? IDC_ORLUM_LAMPS1 : IDC_ORLUM_LAMPS2, x + 26, y + 30, 68, 13, ES_AUTOHSCROLL | ES_NUMBER));
    d.add(CONTROL("", first ? IDC_ORLUM_LAMPS_SPIN1 : IDC_ORLUM_LAMPS_SPIN2, UPDOWN_CLASS, kSpin, x + 84, y + 30, 10, 13));
    d.add(LTEXT("功率", IDC_STATIC, x + 100, y + 32, 18, 8));
    d.add(COMBOBOX(first ? IDC_ORLUM_POWER1 : IDC_ORLUM_POWER2, x + 120, y + 30, 66, 160, kDropList));
    d.add(LTEXT("镇流器", IDC_STATIC, x + 6, y + 49, 24, 8));
    d.add(COMBOBOX(first ? IDC_ORLUM_BALLAST1 : IDC_ORLUM_BALLAST2, x + 32, y + 47, 62, 150, kDropDown).items(ballasts()));
    d.add(LTEXT("光通量", IDC_STATIC, x + 100, y + 49, 24, 8));
    d.add(EDITTEXT(first ? IDC_ORLUM_FLUX1 : IDC_ORLUM_FLUX2, x + 126, y + 47, 60, 13, ES_AUTOHSCROLL | ES_NUMBER));
}

DialogResource lumenDialog() {
    DialogResource d = DIALOG(IDD_ORLUM, "利用系数法照度计算—Vaelmor软件", 0, 0, 400, 298,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME, "宋体", 9);
    // 数据保存
    d.add(GROUPBOX("数据保存", IDC_STATIC, 4, 2, 392, 30));
    d.add(LTEXT("方案名称", IDC_STATIC, 10, 16, 34, 8));
    d.add(COMBOBOX(IDC_ORLUM_SCHEME, 46, 13, 184, 160, kDropList | CBS_SORT));
    d.add(PUSHBUTTON("新建", IDC_ORLUM_NEW_SCHEME, 240, 12, 46, 15));
    d.add(PUSHBUTTON("保存", IDC_ORLUM_SAVE_SCHEME, 292, 12, 46, 15));
    d.add(PUSHBUTTON("删除", IDC_ORLUM_DELETE_SCHEME, 344, 12, 46, 15));

    // 房间参数
    d.add(GROUPBOX("房间参数", IDC_STATIC, 4, 36, 196, 88));
    d.add(LTEXT("房间长 M", IDC_STATIC, 9, 51, 56, 8));
    d.add(EDITTEXT(IDC_ORLUM_LENGTH, 66, 49, 32, 13, ES_AUTOHSCROLL));
    d.add(LTEXT("房间宽 M", IDC_STATIC, 104, 51, 50, 8));
    d.add(EDITTEXT(IDC_ORLUM_WIDTH, 156, 49, 38, 13, ES_AUTOHSCROLL));
    d.add(LTEXT("灯具距工作面M", IDC_STATIC, 9, 68, 56, 8));
    d.add(COMBOBOX(IDC_ORLUM_HEIGHT, 66, 66, 32, 150, kDropDown | CBS_SORT).items(heights()));
    d.add(LTEXT("窗墙比  %", IDC_STATIC, 104, 68, 50, 8));
    d.add(COMBOBOX(IDC_ORLUM_WINDOW_RATIO, 156, 66, 38, 150, kDropDown).items(windowRatios()));
    d.add(LTEXT("顶棚反射率", IDC_STATIC, 9, 85, 56, 8));
    d.add(EDITTEXT(IDC_ORLUM_CEILING, 66, 83, 20, 13, ES_AUTOHSCROLL));
    d.add(PUSHBUTTON(">>", IDC_ORLUM_CEILING_MORE, 86, 83, 12, 13));
    d.add(LTEXT("墙面反射率", IDC_STATIC, 104, 85, 50, 8));
    d.add(EDITTEXT(IDC_ORLUM_WALL, 156, 83, 26, 13, ES_AUTOHSCROLL));
    d.add(PUSHBUTTON(">>", IDC_ORLUM_WALL_MORE, 182, 83, 12, 13));
    d.add(LTEXT("照度标准lx", IDC_STATIC, 9, 104, 56, 8));
    d.add(EDITTEXT(IDC_ORLUM_STANDARD_LUX, 66, 102, 20, 13, ES_AUTOHSCROLL | ES_NUMBER));
    d.add(PUSHBUTTON(">>", IDC_ORLUM_STANDARD_MORE, 86, 102, 12, 13));
    d.add(LTEXT("屏幕绘制", IDC_STATIC, 104, 104, 36, 8));
    d.add(PUSHBUTTON("", IDC_ORLUM_RECT_ROOM, 144, 99, 24, 19));
    d.add(PUSHBUTTON("", IDC_ORLUM_POLYGON_ROOM, 170, 99, 24, 19));

    // 灯具参数
    d.add(GROUPBOX("灯具参数", IDC_STATIC, 204, 36, 192, 88));
    d.add(LTEXT("灯    具", IDC_STATIC, 210, 51, 34, 8));
    d.add(EDITTEXT(IDC_ORLUM_LUMINAIRE, 246, 49, 130, 13, ES_AUTOHSCROLL));
    d.add(PUSHBUTTON(">>", IDC_ORLUM_LUMINAIRE_MORE, 378, 49, 12, 13));
    d.add(LTEXT("最大距高比", IDC_STATIC, 210, 68, 40, 8));
    d.add(EDITTEXT(IDC_ORLUM_SPACING, 252, 66, 40, 13, ES_AUTOHSCROLL | ES_READONLY));
    d.add(LTEXT("维护系数", IDC_STATIC, 300, 68, 34, 8));
    d.add(EDITTEXT(IDC_ORLUM_MAINTENANCE, 336, 66, 40, 13, ES_AUTOHSCROLL));
    d.add(PUSHBUTTON(">>", IDC_ORLUM_MAINTENANCE_MORE, 378, 66, 12, 13));
    d.add(LTEXT("利用系数", IDC_STATIC, 210, 85, 40, 8));
    d.add(LTEXT("-1", IDC_ORLUM_CU, 252, 85, 40, 8, SS_SUNKEN));
    d.add(PUSHBUTTON("扩充", IDC_ORLUM_LUMINAIRE_DB, 336, 100, 54, 16));

    // 光源参数1, 光源参数2
    addLampGroup(d, 1, 4, 128);
    addLampGroup(d, 2, 204, 128);
    d.add(PUSHBUTTON("扩充", IDC_ORLUM_LAMP_DB, 10, 192, 40, 14));   // in the first group, below its fields

    // 计算结果
    d.add(GROUPBOX("计算结果", IDC_STATIC, 4, 214, 392, 78));
    d.add(LTEXT("实际照度lx", IDC_STATIC, 10, 230, 68, 8));
    d.add(EDITTEXT(IDC_ORLUM_ACTUAL_LUX, 82, 228, 50, 13, ES_AUTOHSCROLL | ES_NUMBER));
    d.add(LTEXT("灯具数量", IDC_STATIC, 142, 230, 36, 8));
    d.add(EDITTEXT(IDC_ORLUM_COUNT, 180, 228, 46, 13, ES_AUTOHSCROLL | ES_NUMBER));
    d.add(CONTROL("", IDC_ORLUM_COUNT_SPIN, UPDOWN_CLASS, kSpin, 216, 228, 10, 13));
    d.add(LTEXT("功率密度w/m2", IDC_STATIC, 10, 249, 68, 8));
    d.add(EDITTEXT(IDC_ORLUM_DENSITY, 82, 247, 50, 13, ES_AUTOHSCROLL | ES_READONLY));
    d.add(LTEXT("折算功率密度w/m2", IDC_ORLUM_LIMIT_LABEL, 10, 268, 70, 8));
    d.add(EDITTEXT(IDC_ORLUM_LIMIT, 82, 266, 50, 13, ES_AUTOHSCROLL | ES_READONLY));
    d.add(DEFPUSHBUTTON("计算", IDC_ORLUM_CALCULATE, 234, 228, 50, 28));
    d.add(PUSHBUTTON("出计算书", IDC_ORLUM_REPORT, 286, 228, 54, 28));
    d.add(PUSHBUTTON("编辑模板", IDC_ORLUM_TEMPLATE, 342, 228, 50, 28));
    return d;
}

vaelmor::afx::MenuResource maintenanceMenu() {
    vaelmor::afx::MenuResource menu;
    menu.key = IDR_MAINTENANCE_MENU;
    vaelmor::afx::MenuItemResource popup;
    popup.text = "维护系数";
    popup.flags = MF_POPUP;
    const struct {
        const char* text;
        UINT id;
    } entries[] = {{"清洁  0.80", ID_MAINTENANCE_080}, {"清洁  0.75", ID_MAINTENANCE_075},
                   {"一般  0.74", ID_MAINTENANCE_074}, {"一般  0.70", ID_MAINTENANCE_070},
                   {"污染  0.69", ID_MAINTENANCE_069}, {"污染  0.65", ID_MAINTENANCE_065}};
    for (const auto& e : entries) {
        vaelmor::afx::MenuItemResource item;
        item.text = e.text;
        item.id = e.id;
        popup.popup.push_back(item);
    }
    menu.items.push_back(popup);
    return menu;
}

DialogResource schemeNameDialog() {
    return DIALOG(IDD_SCHEME_NAME, "输入方案名称－Vaelmor软件", 0, 0, 196, 50,
                  WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9)
        .add(LTEXT("方案名称", IDC_STATIC, 8, 10, 34, 8))
        .add(EDITTEXT(IDC_SCHEME_NAME, 46, 8, 142, 13, ES_AUTOHSCROLL))
        .add(DEFPUSHBUTTON("确定", IDOK, 46, 29, 50, 14))
        .add(PUSHBUTTON("取消", IDCANCEL, 110, 29, 50, 14));
}

// The materials in their rows of five, as the buttons name them.
const char* const kMaterials[15] = {"粉刷", "喷白",   "砂浆",   "混凝土", "砖墙",   "釉面墙", "水磨石", "大理石",
                                    "沥青", "调和漆", "塑料贴面", "塑料壁纸", "马赛克", "钢板",   "玻璃"};

DialogResource reflectivityDialog() {
    DialogResource d = DIALOG(IDD_SET_REFLECTIVITY, "反射率—Vaelmor软件", 0, 0, 250, 148,
                              WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9);
    for (int i = 0; i < 15; ++i)
        d.add(PUSHBUTTON(kMaterials[i], IDC_REFLECT_MATERIAL_FIRST + i, (short)(6 + (i % 5) * 48), (short)(6 + (i / 5) * 20),
                         44, 16));
    d.add(GROUPBOX("精选", IDC_STATIC, 4, 66, 242, 30));
    for (int i = 0; i < 6; ++i)
        d.add(PUSHBUTTON("无", IDC_REFLECT_COLOUR_FIRST + i, (short)(9 + i * 39), 77, 36, 14).disabled());
    d.add(LTEXT("反射率", IDC_STATIC, 8, 106, 26, 8));
    d.add(EDITTEXT(IDC_REFLECT_VALUE, 36, 104, 44, 13, ES_AUTOHSCROLL));
    d.add(PUSHBUTTON("+", IDC_REFLECT_PLUS, 82, 104, 13, 13));
    d.add(PUSHBUTTON("-", IDC_REFLECT_MINUS, 96, 104, 13, 13));
    d.add(LTEXT("当前选择:", IDC_STATIC, 118, 102, 38, 8));
    d.add(LTEXT("", IDC_REFLECT_MATERIAL, 158, 102, 84, 8));
    d.add(LTEXT("精选选择:", IDC_STATIC, 118, 114, 38, 8));
    d.add(LTEXT("", IDC_REFLECT_COLOUR, 158, 114, 84, 8));
    d.add(DEFPUSHBUTTON("确认", IDOK, 98, 128, 54, 15));
    return d;
}

void fillLumenResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(lumenDialog());
    rc.menu(maintenanceMenu());
    rc.dialog(schemeNameDialog());
    rc.dialog(reflectivityDialog());
}

}  // namespace

VAELMOR_RESOURCES(fillLumenResources)
