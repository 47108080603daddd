// The resource script of the system analysis dialog: template 131 as its
// control table gives it. The dialog shows the module icon "KP_ICON" of
// the allocation palette's resources.
#include <afxcmn.h>
#include <afxwin.h>

#include "lightsys/plantools/analysis_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

void fillResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    // The buttons of the command row share this style, which lets the Tab key reach them.
    const DWORD button = WS_TABSTOP;
    // Positions are in dialog units. The two black frames are what CreateGrids measures, so
    // resizing one resizes its grid and columns. The command buttons are 55 wide at a step of 58,
    // from 15 to 363; the last ends at 418 of 435, so another would need a new row or narrower
    // buttons. The style combo box sorts its entries, so an index need not follow the order of
    // adding; its height of 178 includes the dropped list. The warning list takes no selection.
    rc.dialog(DIALOG(IDD_LUMQ_XTFX, "系统分析与生成—Vaelmor软件", 0, 0, 435, 249,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9)
                  .add(GROUPBOX("配电箱数据", IDC_XTFX_GROUP_BOXES, 2, 0, 97, 103))
                  .add(CONTROL("", IDC_XTFX_BOX_FRAME, "Static", SS_BLACKFRAME, 5, 11, 90, 89))
                  .add(GROUPBOX("回路分析", IDC_XTFX_GROUP_CIRCUITS, 101, 0, 331, 103))
                  .add(CONTROL("", IDC_XTFX_CIRCUIT_FRAME, "Static", SS_BLACKFRAME, 106, 11, 321, 89))
                  .add(LTEXT("绘制样式", IDC_STATIC, 2, 108, 33, 10))
                  .add(COMBOBOX(IDC_XTFX_STYLE, 39, 106, 60, 178, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP))
                  .add(PUSHBUTTON("确定样式", IDC_XTFX_CONFIRM_STYLE, 103, 106, 40, 14, WS_DISABLED)
                           .hidden())
                  .add(AUTOCHECKBOX("高亮显示选中回路在图中的设备", IDC_XTFX_HIGHLIGHT, 221, 107, 134, 8))
                  .add(AUTOCHECKBOX("显示警告信息", IDC_XTFX_SHOW_WARNINGS, 370, 107, 62, 9))
                  .add(PUSHBUTTON("框选提取系统", IDC_XTFX_EXTRACT_WINDOW, 15, 123, 55, 14, button))
                  .add(PUSHBUTTON("提取本图系统", IDC_XTFX_EXTRACT_THIS, 73, 123, 55, 14, button))
                  .add(PUSHBUTTON("提取多图系统", IDC_XTFX_EXTRACT_SEVERAL, 131, 123, 55, 14, button))
                  .add(PUSHBUTTON("定义配电箱", IDC_XTFX_DEFINE_BOX, 189, 123, 55, 14, button))
                  .add(PUSHBUTTON("绘制系统图", IDC_XTFX_DRAW_SYSTEMS, 247, 123, 55, 14, button))
                  .add(PUSHBUTTON("自动三相平衡", IDC_XTFX_BALANCE, 305, 123, 55, 14, button))
                  .add(PUSHBUTTON("设定需用系数", IDC_XTFX_DEMAND_FACTOR, 363, 123, 55, 14, button))
                  .add(LISTBOX(IDC_XTFX_WARNINGS, 2, 142, 430, 104, LBS_NOSEL | WS_VSCROLL | WS_BORDER)));
}

}  // namespace

// fillResources is local to this file, so this line is what makes the dialog template available
// outside it.
VAELMOR_RESOURCES(fillResources)
