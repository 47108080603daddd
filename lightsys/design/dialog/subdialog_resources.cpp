// The resource script of the design dialog's modal sub-dialogs: the
// typical circuits (202) and the personal settings (204), control by
// control. The default demand factor's (203) is in lightsys/common/dialog.
#include <afxcmn.h>
#include <afxwin.h>

#include "subdialog_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;

const DWORD kList = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
const DWORD kTypedCombo = CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

DialogResource typicalCircuitDialog() {
    DialogResource dialog = DIALOG(IDD_TYPICAL_CIRCUIT, "调用典型回路—Vaelmor软件", 0, 0, 192, 143);
    dialog.add(LTEXT("典型回路名称", IDC_TC_LABEL_NAME, 4, 6, 50, 10))
        .add(EDITTEXT(IDC_TC_NAME, 56, 4, 132, 12, ES_AUTOHSCROLL));
    const int pictures[5] = {IDC_TC_MAIN1, IDC_TC_MAIN2, IDC_TC_CIRCUIT1, IDC_TC_CIRCUIT2, IDC_TC_CIRCUIT3};
    const int models[5] = {IDC_TC_MODEL_MAIN1, IDC_TC_MODEL_MAIN2, IDC_TC_MODEL_CIRCUIT1, IDC_TC_MODEL_CIRCUIT2,
                           IDC_TC_MODEL_CIRCUIT3};
    for (int i = 0; i < 5; ++i) {
        // The main circuit's two pictures stand apart from the circuit's three.
        short x = (short)(4 + i * 36 + (i >= 2 ? 4 : 0));
        dialog.add(PUSHBUTTON("", pictures[i], x, 21, 34, 30))
            .add(EDITTEXT(models[i], x, 53, 34, 12, ES_AUTOHSCROLL | ES_READONLY));
    }
    dialog.add(CONTROL("", IDC_TC_LIST, "SysListView32", kList, 4, 70, 118, 69, WS_EX_CLIENTEDGE))
        .add(PUSHBUTTON("保存新典型回路", IDC_TC_SAVE, 126, 70, 62, 14))
        .add(PUSHBUTTON("选择已有回路", IDC_TC_APPLY, 126, 88, 62, 14))
        .add(PUSHBUTTON("删除", IDC_TC_DELETE, 126, 106, 62, 14))
        .add(PUSHBUTTON("取消", IDC_TC_CANCEL, 126, 125, 62, 14));
    return dialog;
}

DialogResource personalSettingsDialog() {
    DialogResource dialog = DIALOG(IDD_PERSONAL_SETTINGS, "个性化设置—Vaelmor软件", 0, 0, 152, 199);
    dialog.add(LTEXT("最小整定电流(A)", IDC_PS_LABEL_CURRENT, 6, 8, 62, 10))
        .add(EDITTEXT(IDC_PS_MIN_CURRENT, 70, 6, 76, 12, ES_AUTOHSCROLL))
        .add(GROUPBOX("线路使用规格", IDC_STATIC, 3, 22, 146, 154))
        .add(LTEXT("线路型号", IDC_PS_LABEL_TYPE, 8, 36, 50, 10))
        .add(COMBOBOX(IDC_PS_LINE_TYPE, 60, 34, 84, 100, kTypedCombo))
        .add(LTEXT("最小使用规格", IDC_PS_LABEL_MIN, 8, 52, 50, 10))
        .add(COMBOBOX(IDC_PS_MIN_SPEC, 60, 50, 84, 100, kTypedCombo))
        .add(LTEXT("最大使用规格", IDC_PS_LABEL_MAX, 8, 68, 50, 10))
        .add(COMBOBOX(IDC_PS_MAX_SPEC, 60, 66, 84, 100, kTypedCombo))
        .add(PUSHBUTTON("+", IDC_PS_ADD, 60, 83, 24, 13))
        .add(PUSHBUTTON("-", IDC_PS_DELETE, 90, 83, 24, 13))
        .add(CONTROL("", IDC_PS_LIST, "SysListView32", kList, 8, 100, 136, 71, WS_EX_CLIENTEDGE))
        .add(PUSHBUTTON("保存", IDC_PS_SAVE, 28, 181, 40, 14))
        .add(PUSHBUTTON("取消", IDC_PS_CANCEL, 84, 181, 40, 14));
    return dialog;
}

void fillResources(vaelmor::afx::ResourceTable& rc) {
    rc.dialog(typicalCircuitDialog());
    rc.dialog(personalSettingsDialog());
}

}  // namespace

VAELMOR_RESOURCES(fillResources)
