// The resource script of the base utility library: the multi-drawing
// dialog (template 5511) as its control table gives it, and the library's
// icon "KP_ICON", a lamp drawn here pixel by pixel.
#include <afxwin.h>
#include <afxcmn.h>

#include <cstdint>

#include "baseutil_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

vaelmor::afx::ImageResource lampIcon() {
    const int n = 32;
    vaelmor::afx::ImageResource icon;
    icon.key = IDI_KP_ICON;
    icon.width = icon.height = n;
    icon.argb.assign((size_t)(n * n), 0x00000000);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t c = 0;
            if (x >= 1 && x <= 30 && y >= 1 && y <= 30) c = 0xFF1F5FA8;                 // the tile
            const int dx = x - 16, dy = y - 13;
            if (dx * dx + dy * dy <= 8 * 8) c = 0xFFFFD200;                               // the bulb
            if (x >= 12 && x <= 19 && y >= 21 && y <= 26) c = (y % 2) ? 0xFFB0B0B0 : 0xFF808080;  // the cap
            icon.argb[(size_t)(y * n + x)] = c;
        }
    return icon;
}

void fillResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    const DWORD listStyle = LVS_LIST | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
    rc.dialog(DIALOG(IDD_DLG_SELFILES, "选择多张图纸—Vaelmor软件", 0, 0, 288, 304,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX, "宋体", 9)
                  .add(LTEXT("路径", IDC_STATIC, 2, 3, 19, 10))
                  .add(EDITTEXT(IDC_EDIT_PATH, 26, 1, 146, 14, ES_AUTOHSCROLL | ES_READONLY))
                  .add(LTEXT("类型", IDC_STATIC_TYPE, 179, 3, 16, 10))
                  .add(COMBOBOX(IDC_COMBO_FILETYPE, 201, 0, 79, 199, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP)
                           .items({"*.dwg", "*.txt", "*.lib", "*.arx", "*.*"}))
                  .add(GROUPBOX("目录", IDC_GROUP_TREE, 2, 18, 171, 180))
                  .add(CONTROL("", IDC_TREE_PATH, "SysTreeView32",
                               TVS_HASBUTTONS | TVS_HASLINES | TVS_DISABLEDRAGDROP | WS_TABSTOP, 6, 29, 164, 164,
                               WS_EX_CLIENTEDGE))
                  .add(GROUPBOX("文件列表", IDC_GROUP_FILES, 176, 18, 110, 180))
                  .add(CONTROL("", IDC_LIST_FILES, "SysListView32", listStyle, 181, 30, 99, 148))
                  .add(PUSHBUTTON("添加", IDC_BUTTON_ADD, 248, 181, 32, 12))
                  .add(GROUPBOX("被选中文件列表", IDC_GROUP_SELFILES, 2, 201, 284, 81))
                  .add(CONTROL("", IDC_LIST_SELFILES, "SysListView32", listStyle, 6, 213, 274, 64))
                  .add(PUSHBUTTON("Cancel", IDC_BUTTON_CANCEL, 12, 288, 32, 12).hidden())
                  .add(PUSHBUTTON("确定", IDC_BUTTON_OK, 85, 288, 32, 12))
                  .add(PUSHBUTTON("移除", IDC_BUTTON_DELETE, 171, 288, 32, 12)));
    rc.icon(lampIcon());
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
