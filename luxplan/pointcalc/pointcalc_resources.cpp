// The resource script of the point method: the dialog templates of its
// database dialogs as their control tables give them and of the
// point-by-point dialog. The icons are luxplan/common's.
#include <afxcmn.h>
#include <afxwin.h>

#include "pointcalc_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

void fillResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_EDIT_LIGHTCURVE, "编辑配光曲线—Vaelmor软件", 0, 0, 180, 292,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9)
                  .add(CTEXT("", IDC_CURVE_TABLENAME, 0, 1, 180, 12))
                  .add(GROUPBOX("", IDC_CURVE_GRIDFRAME, 0, 10, 180, 265))
                  .add(DEFPUSHBUTTON("保存修改", IDOK, 31, 276, 50, 15))
                  .add(PUSHBUTTON("取消修改", IDCANCEL, 101, 276, 50, 15)));
    rc.dialog(DIALOG(IDD_BATCH_LIGHT, "灯具批量修改—Vaelmor软件", 0, 0, 680, 69,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "宋体", 9)
                  .add(GROUPBOX("", IDC_BATCH_FRAME, 4, 0, 671, 45))
                  .add(PUSHBUTTON("确定", IDC_BATCH_OK, 294, 48, 40, 16))
                  .add(PUSHBUTTON("取消", IDC_BATCH_CANCEL, 344, 48, 40, 16)));
    // The replacement-curve dialog, as its control table gives it.
    rc.dialog(DIALOG(IDD_SEL_LIGHTCURVE, "选择配光曲线—Vaelmor软件", 0, 0, 219, 377,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9)
                  .add(PUSHBUTTON("替换", IDOK, 3, 2, 50, 14))
                  .add(PUSHBUTTON("取消", IDCANCEL, 57, 2, 50, 14))
                  .add(LTEXT("", IDC_SEL_MESSAGE, 3, 22, 103, 48))
                  .add(GROUPBOX("预览", IDC_STATIC, 110, 1, 108, 105))
                  .add(CONTROL("", IDC_SEL_PREVIEW, "Static", SS_BLACKFRAME, 113, 12, 101, 91))
                  .add(LTEXT("光源名称", IDC_STATIC, 1, 78, 34, 10))
                  .add(COMBOBOX(IDC_SEL_LAMPNAME, 36, 74, 70, 250, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP))
                  .add(LTEXT("生产厂家", IDC_STATIC, 1, 94, 34, 10))
                  .add(COMBOBOX(IDC_SEL_MAKER, 36, 91, 70, 161, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP))
                  .add(CONTROL("", IDC_SEL_TYPELIST, WC_LISTVIEWA,
                               LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0, 114, 218, 262)));
    // The point method's luminaire database: the type's fields and the
    // curve above, the five icon buttons in a row, the list of types below.
    rc.dialog(DIALOG(IDD_ADD_DOTLIGHT, "灯具扩充—Vaelmor软件", 0, 0, 310, 333,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9)
                  .add(GROUPBOX("灯具", IDC_STATIC, 3, 2, 150, 124))
                  .add(LTEXT("光源名称", IDC_STATIC, 9, 22, 34, 10))
                  .add(COMBOBOX(IDC_DOT_LAMPNAME, 46, 20, 100, 200,
                                CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP))
                  .add(LTEXT("灯具型号", IDC_STATIC, 9, 52, 34, 10))
                  .add(EDITTEXT(IDC_DOT_MODEL, 46, 50, 100, 14, ES_AUTOHSCROLL))
                  .add(LTEXT("生产厂家", IDC_STATIC, 9, 82, 34, 10))
                  .add(COMBOBOX(IDC_DOT_MAKER, 46, 80, 100, 160, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP))
                  .add(GROUPBOX("配光曲线", IDC_STATIC, 158, 2, 147, 124))
                  .add(CONTROL("", IDC_DOT_GRAPH, "Static", SS_BLACKFRAME, 163, 12, 137, 110))
                  .add(PUSHBUTTON("添加灯具", IDC_DOT_ADD, 5, 130, 52, 22))
                  .add(PUSHBUTTON("保存修改", IDC_DOT_SAVE, 61, 130, 52, 22))
                  .add(PUSHBUTTON("删除灯具", IDC_DOT_DELETE, 117, 130, 52, 22))
                  .add(PUSHBUTTON("编辑配光曲线", IDC_DOT_EDITCURVE, 173, 130, 68, 22))
                  .add(PUSHBUTTON("数据库备份", IDC_DOT_BACKUP, 245, 130, 60, 22))
                  .add(CONTROL("", IDC_DOT_LIST, WC_LISTVIEWA,
                               LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 5, 156, 300, 172)));
    // The point-by-point dialog: the room's tools and fields on top, the
    // luminaire grid over group box 322, the results, the drawing options
    // and the buttons of the calculations below, the legend grid over the
    // hidden frame 321 at the foot.
    const DWORD readOnly = ES_AUTOHSCROLL | ES_READONLY;
    const DWORD icon = BS_PUSHBUTTON | WS_TABSTOP;
    rc.dialog(DIALOG(IDD_DRAW_ISOLINE, "逐点法照度计算—Vaelmor软件", 0, 0, 560, 312,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME, "宋体", 9)
                  .add(CONTROL("", IDC_PD_RECT_ROOM, "Button", icon, 4, 4, 18, 18))
                  .add(CONTROL("", IDC_PD_POLYGON_ROOM, "Button", icon, 24, 4, 18, 18))
                  .add(CONTROL("", IDC_PD_LIGHTS_OFF, "Button", icon, 44, 4, 18, 18))
                  .add(CONTROL("", IDC_PD_LIGHTS_ON, "Button", icon, 64, 4, 18, 18))
                  .add(CONTROL("", IDC_PD_BATCH_MODIFY, "Button", icon, 84, 4, 18, 18))
                  .add(LTEXT("房间名称", IDC_PD_ROOMNAME_LABEL, 112, 9, 34, 10))
                  .add(EDITTEXT(IDC_PD_ROOMNAME, 148, 6, 120, 14, ES_AUTOHSCROLL))
                  .add(LTEXT("计算密度", IDC_PD_CALCOUNT_LABEL, 280, 9, 34, 10))
                  .add(EDITTEXT(IDC_PD_CALCOUNT, 316, 6, 50, 14, ES_AUTOHSCROLL))
                  .add(CONTROL("", IDC_PD_CALCOUNT_SPIN, UPDOWN_CLASS, UDS_ARROWKEYS, 366, 6, 10, 14))
                  .add(PUSHBUTTON("Button1", IDC_PD_BUTTON1, 500, 6, 50, 14).hidden().disabled())
                  .add(GROUPBOX("", IDC_PD_LIGHT_FRAME, 4, 26, 552, 136))
                  .add(GROUPBOX("计算结果", IDC_PD_RESULT_GROUP, 4, 166, 230, 96))
                  .add(LTEXT("计算照度平均值 lx", IDC_PD_AVG_LABEL, 10, 181, 72, 10))
                  .add(EDITTEXT(IDC_PD_AVGVALUE, 82, 178, 32, 13, readOnly))
                  .add(LTEXT("标准照度平均值 lx", IDC_PD_STANDLX_LABEL, 120, 181, 72, 10))
                  .add(EDITTEXT(IDC_PD_STANDLX, 192, 178, 36, 13, readOnly))
                  .add(LTEXT("最大值", IDC_PD_MAX_LABEL, 10, 201, 30, 10))
                  .add(LTEXT("0", IDC_PD_MAXVALUE, 84, 201, 30, 10))
                  .add(LTEXT("最小值", IDC_PD_MIN_LABEL, 120, 201, 30, 10))
                  .add(LTEXT("0", IDC_PD_MINVALUE, 194, 201, 34, 10))
                  .add(LTEXT("计算工作区均匀度", IDC_PD_UNIFORMITY_LABEL, 10, 221, 72, 10))
                  .add(EDITTEXT(IDC_PD_UNIFORMITY, 82, 218, 32, 13, readOnly))
                  .add(LTEXT("标准工作区均匀度", IDC_PD_STANDUNIFORMITY_LABEL, 120, 221, 72, 10))
                  .add(EDITTEXT(IDC_PD_STANDUNIFORMITY, 192, 218, 36, 13, readOnly))
                  .add(LTEXT("计算功率密度", IDC_PD_LPD_LABEL, 10, 241, 72, 10))
                  .add(EDITTEXT(IDC_PD_LPD, 82, 238, 32, 13, readOnly))
                  .add(LTEXT("标准功率密度", IDC_PD_STANDLPD_LABEL, 120, 241, 72, 10))
                  .add(EDITTEXT(IDC_PD_STANDLPD, 192, 238, 36, 13, readOnly))
                  .add(GROUPBOX("设置照度绘制效果", IDC_PD_EFFECT_GROUP, 238, 166, 120, 96))
                  .add(LTEXT("照度范围", IDC_PD_RANGE_LABEL, 244, 181, 34, 10))
                  .add(COMBOBOX(IDC_PD_RANGE_MODE, 280, 178, 56, 60, CBS_DROPDOWNLIST | WS_VSCROLL))
                  .add(LTEXT("效果", IDC_PD_EFFECT_LABEL, 244, 199, 34, 10))
                  .add(COMBOBOX(IDC_PD_EFFECT, 280, 196, 56, 120, CBS_DROPDOWNLIST | WS_VSCROLL))
                  .add(PUSHBUTTON(">>", IDC_PD_EFFECT_DIALOG, 338, 196, 16, 13))
                  .add(AUTORADIOBUTTON("点", IDC_PD_DRAW_POINTS, 244, 218, 24, 10, WS_GROUP | WS_TABSTOP))
                  .add(AUTORADIOBUTTON("线", IDC_PD_DRAW_LINES, 270, 218, 24, 10))
                  .add(AUTORADIOBUTTON("面", IDC_PD_DRAW_SURFACE, 296, 218, 24, 10))
                  .add(AUTOCHECKBOX("标注", IDC_PD_ANNOTATE, 322, 218, 32, 10, WS_GROUP | WS_TABSTOP))
                  .add(LTEXT("最大值", IDC_PD_RANGEMAX_LABEL, 244, 241, 24, 10).hidden())
                  .add(EDITTEXT(IDC_PD_RANGEMAX, 268, 238, 14, 13, ES_AUTOHSCROLL).hidden())
                  .add(LTEXT("最小值", IDC_PD_RANGEMIN_LABEL, 284, 241, 24, 10).hidden())
                  .add(EDITTEXT(IDC_PD_RANGEMIN, 308, 238, 14, 13, ES_AUTOHSCROLL).hidden())
                  .add(LTEXT("间  隔", IDC_PD_RANGESTEP_LABEL, 324, 241, 14, 10).hidden())
                  .add(EDITTEXT(IDC_PD_RANGESTEP, 338, 238, 10, 13, ES_AUTOHSCROLL).hidden())
                  .add(CONTROL("", IDC_PD_RANGE_SPIN, UPDOWN_CLASS, UDS_ARROWKEYS, 348, 238, 6, 13).hidden())
                  .add(CONTROL("水平照度", IDC_PD_HORIZONTAL, "Button", icon, 362, 168, 96, 18))
                  .add(CONTROL("垂直照度", IDC_PD_VERTICAL, "Button", icon, 460, 168, 96, 18))
                  .add(CONTROL("各点眩光", IDC_PD_UGR_GRID, "Button", icon, 362, 187, 96, 18))
                  .add(CONTROL("某点眩光", IDC_PD_UGR_POINT, "Button", icon, 460, 187, 96, 18))
                  .add(CONTROL("绘制照度分布", IDC_PD_DRAW, "Button", icon, 362, 206, 96, 18))
                  .add(CONTROL("生成计算书", IDC_PD_REPORT, "Button", icon, 460, 206, 96, 18))
                  .add(CONTROL("照度标准", IDC_PD_STANDARD, "Button", icon, 362, 225, 96, 18))
                  .add(CONTROL("规范说明", IDC_PD_SPEC_HELP, "Button", icon, 460, 225, 96, 18))
                  .add(CONTROL("光源扩充", IDC_PD_LAMP_DB, "Button", icon, 362, 244, 96, 18))
                  .add(CONTROL("灯具扩充", IDC_PD_LUMINAIRE_DB, "Button", icon, 460, 244, 96, 18))
                  .add(CONTROL("", IDC_PD_LEGEND_FRAME, "Static", SS_BLACKFRAME, 4, 266, 552, 42).hidden()));
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
