// The resource script of the default demand factor's dialog (template
// 203), control by control.
#include <afxwin.h>

#include "demand_factor_resource.h"
#include "vaelmor/afx/resources.h"

namespace {

using namespace vaelmor::rc;

// CBS_DROPDOWN lets any text be typed, so OnBtnConfirm has to check it; CBS_SORT orders entries as
// text, which keeps "0.1" to "1.0" in numeric order.
const DWORD kTypedCombo = CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;

DialogResource demandFactorDialog() {
    DialogResource dialog = DIALOG(IDD_DEMAND_FACTOR, "需用系数设定—Vaelmor软件", 0, 0, 101, 37);
    dialog.add(LTEXT("需用系数", IDC_DF_LABEL, 4, 6, 34, 10))
        .add(COMBOBOX(IDC_DF_FACTOR, 40, 4, 57, 100, kTypedCombo))
        .add(PUSHBUTTON("确定", IDC_DF_CONFIRM, 8, 20, 38, 13))
        .add(PUSHBUTTON("取消", IDC_DF_CANCEL, 55, 20, 38, 13));
    return dialog;
}

void fillResources(vaelmor::afx::ResourceTable& rc) { rc.dialog(demandFactorDialog()); }

}  // namespace

VAELMOR_RESOURCES(fillResources)
