// The resource script of the circuit allocation palette: template 130 as
// its control table gives it, with the phases in the phase list's initial
// data, and the icon "KP_ICON" (a floor-plan room with a luminaire on its
// circuit), drawn here pixel by pixel.
#include <afxcmn.h>
#include <afxwin.h>

#include <cstdint>

#include "lightsys/plantools/allocation_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

vaelmor::afx::ImageResource planIcon() {
    const int n = 32;
    vaelmor::afx::ImageResource icon;
    icon.key = IDI_HLFP_ICON;
    icon.width = icon.height = n;
    icon.argb.assign((size_t)(n * n), 0x00000000);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t c = 0;
            if (x >= 2 && x <= 29 && y >= 4 && y <= 27) c = 0xFFFFFFE0;                   // the room
            if (c && (x <= 3 || x >= 28 || y <= 5 || y >= 26)) c = 0xFF404040;            // its walls
            if (x >= 8 && x <= 23 && y >= 12 && y <= 15) c = 0xFFF0C020;                  // a luminaire
            if ((x == 8 || x == 23) && y >= 12 && y <= 15) c = 0xFF806000;
            if (x == 15 && y >= 16 && y <= 25) c = 0xFFC03030;                            // its circuit
            if (y == 21 && x >= 15 && x <= 25) c = 0xFFC03030;
            icon.argb[(size_t)(y * n + x)] = c;
        }
    return icon;
}

void fillResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.icon(planIcon());
    const DWORD spin = UDS_ARROWKEYS;
    rc.dialog(DIALOG(IDD_LUMQ_HLFP, "回路分配—Vaelmor软件", 0, 0, 201, 197,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME, "宋体", 9)
                  .add(GROUPBOX("配电箱编号", IDC_HLFP_GROUP_BOX_NUMBER, 1, 0, 63, 25))
                  .add(EDITTEXT(IDC_HLFP_BOX_NUMBER, 6, 9, 41, 12, ES_AUTOHSCROLL))
                  .add(CONTROL("", IDC_HLFP_BOX_SPIN, UPDOWN_CLASS, spin, 50, 9, 10, 12))
                  .add(GROUPBOX("回路数据", IDC_HLFP_GROUP_CIRCUIT, 66, 0, 133, 25))
                  .add(LTEXT("编号", IDC_HLFP_LABEL_NUMBER, 70, 11, 19, 9))
                  .add(EDITTEXT(IDC_HLFP_CIRCUIT_NUMBER, 89, 9, 36, 12, ES_AUTOHSCROLL))
                  .add(CONTROL("", IDC_HLFP_CIRCUIT_SPIN, UPDOWN_CLASS, spin, 127, 9, 10, 12))
                  .add(LTEXT("相序", IDC_HLFP_LABEL_PHASE, 141, 11, 17, 9))
                  .add(COMBOBOX(IDC_HLFP_PHASE, 160, 9, 36, 102, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)
                           .items({"L1", "L2", "L3", "L1L2", "L1L3", "L2L3", "L1L2L3"}))
                  .add(GROUPBOX("配电箱", IDC_HLFP_GROUP_BOXES, 1, 27, 63, 90))
                  .add(CONTROL("", IDC_HLFP_BOX_FRAME, "Static", SS_BLACKFRAME, 3, 38, 59, 77))
                  .add(GROUPBOX("回路", IDC_HLFP_GROUP_CIRCUITS, 66, 27, 133, 90))
                  .add(CONTROL("", IDC_HLFP_CIRCUIT_FRAME, "Static", SS_BLACKFRAME, 68, 38, 129, 77))
                  .add(PUSHBUTTON("添加配电箱", IDC_HLFP_ADD_BOX, 1, 120, 47, 14))
                  .add(PUSHBUTTON("取消配电箱", IDC_HLFP_REMOVE_BOX, 51, 120, 47, 14))
                  .add(PUSHBUTTON("添加回路", IDC_HLFP_ADD_CIRCUIT, 101, 120, 47, 14))
                  .add(PUSHBUTTON("取消回路", IDC_HLFP_REMOVE_CIRCUIT, 151, 120, 47, 14))
                  .add(GROUPBOX("平面设备标注设置", IDC_STATIC, 2, 138, 146, 44))
                  .add(LTEXT("样式名", IDC_STATIC, 5, 151, 26, 11))
                  .add(COMBOBOX(IDC_HLFP_STYLE, 32, 149, 77, 85, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP))
                  .add(PUSHBUTTON("编辑", IDC_HLFP_EDIT_STYLE, 113, 149, 30, 14))
                  .add(AUTOCHECKBOX("回路赋值同时标注", IDC_HLFP_LABEL_WITH_ASSIGN, 5, 166, 89, 11))
                  .add(AUTOCHECKBOX("高亮显示选中回路在图中的设备", IDC_HLFP_HIGHLIGHT, 5, 185, 131, 8))
                  .add(PUSHBUTTON("回路赋值", IDC_HLFP_ASSIGN, 151, 135, 47, 14))
                  .add(PUSHBUTTON("清除赋值", IDC_HLFP_CLEAR, 151, 150, 47, 14))
                  .add(PUSHBUTTON("删除标注", IDC_HLFP_DELETE_LABELS, 151, 165, 47, 14))
                  .add(PUSHBUTTON("提取回路", IDC_HLFP_TAKE_OVER, 151, 180, 47, 14)));
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
