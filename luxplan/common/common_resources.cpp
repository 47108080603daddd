// The resource script of what both calculation dialogs share: the
// module's icon "KPICON", a luminaire over its light cone drawn here pixel
// by pixel, the icons of the icon buttons (luxplan_icons.cpp) and the
// template of the database import and backup dialog.
#include <afxcmn.h>
#include <afxwin.h>

#include <cstdint>

#include "luxplan/common/common_resource.h"
#include "luxplan_icons.h"
#include "vaelmor/afx/resources.h"

namespace {

vaelmor::afx::ImageResource luminaireIcon() {
    const int n = 32;
    vaelmor::afx::ImageResource icon;
    icon.key = IDI_KPICON;
    icon.width = icon.height = n;
    icon.argb.assign((size_t)(n * n), 0x00000000);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint32_t c = 0;
            if (y >= 4 && y <= 8 && x >= 6 && x <= 25) c = 0xFF3A3A3A;                  // the housing
            if (y == 9 && x >= 8 && x <= 23) c = 0xFFFFFFFF;                              // the lamp
            const int half = (y - 10) * 10 / 20;                                          // the light cone
            if (y >= 10 && y <= 29 && x >= 9 - half && x <= 22 + half) c = (x + y) % 4 ? 0x80FFE066 : 0xC0FFD200;
            icon.argb[(size_t)(y * n + x)] = c;
        }
    return icon;
}

void fillResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(IDD_DB_EXIMPORT, "照度计算数据库导入备份—Vaelmor软件", 0, 0, 254, 53,
                     WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "宋体", 9)
                  .add(AUTORADIOBUTTON("导入", IDC_DB_IMPORT, 9, 5, 30, 10, WS_GROUP | WS_TABSTOP))
                  .add(AUTORADIOBUTTON("备份", IDC_DB_BACKUP, 42, 5, 30, 10))
                  .add(LTEXT("从...导入", IDC_DB_LABEL, 4, 21, 37, 8))
                  .add(EDITTEXT(IDC_DB_FOLDER, 44, 18, 190, 14, ES_AUTOHSCROLL | ES_READONLY))
                  .add(PUSHBUTTON("…", IDC_DB_CHOOSE, 236, 18, 14, 14))
                  .add(PUSHBUTTON("开始", IDC_DB_START, 200, 35, 50, 14)));
    rc.icon(luminaireIcon());
    addLuxplanIcons(rc);
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
