// QMX_HZ_FIND_SEL, the sub-command of the find and replace dialog's
// window-selection buttons: the user selects, the dialog lists the hits
// among the selected entities and, after 框选替换, replaces them all.
#include "KpGlb.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/dialogs/FindReplaceDlg.h"
#include "scribe/drawing/LayerLocks.h"
#include "scribe/module/TextCommands.h"
#include "scribe/module/TextModule.h"
#include "sds.h"

void textcmd::QMX_HZ_FIND_SEL() {
    auto* dialog = static_cast<FindReplaceDlg*>(TextModule().globals.findDialog);
    if (!dialog) {
        sds_printf("\n对话框已关闭，命令结束!");
        return;
    }
    OdDbObjectIdArray ids;
    KpGlb::SelectObjects(ids, "\n请选择");
    OdDbObjectIdArray unlocked;
    UnlockEntityLayers(unlocked, ids);
    dialog->SearchEntities(ids, dialog->m_findText);
    if (ids.isEmpty()) {
        sds_printf("未选中实体！");
    } else if (dialog->m_selectionMode == 1) {
        dialog->ReplaceInResults(dialog->m_results, dialog->m_findText, dialog->m_replacement);
        FocusHostWindow();
    }
    RelockLayers(unlocked);
}
