// The lumen method's host commands; see LumenCommands.h.
#include "luxplan/lumencalc/LumenCommands.h"

#include "COrlumDlg.h"
#include "luxplan/common/CDialogHider.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/RoomOutlinePicks.h"
#include "odre.h"
#include "sds.h"

namespace {

// The start of both room commands: the dialog alive and its controls
// read, the outline picked before erased (the dialog keeps its id, which
// names an erased entity from now on). Null when there is no room to pick.
COrlumDlg* startRoomCommand() {
    COrlumDlg* dialog = LiveLumenDialog();
    if (!dialog) {
        sds_printf("对话框已关闭!");
        return nullptr;
    }
    if (!dialog->ReadFields()) return nullptr;
    if (dialog->m_idRoom.isValid()) DeleteEntityById(dialog->m_idRoom);
    return dialog;
}

// After the pick, picked or cancelled: the dialog measures the outline it
// has now, unless it was closed meanwhile.
void measurePickedRoom(COrlumDlg* dialog, bool picked, OdDbObjectId outline) {
    if (LiveLumenDialog() != dialog) {
        sds_printf("对话框已关闭!");
        return;
    }
    if (picked) dialog->m_idRoom = outline;
    dialog->MeasureRoom();
}

}  // namespace

COrlumDlg* LiveLumenDialog() {
    CDialog* dialog = LuxGlobals().lumenDialog;
    return dialog && ::IsWindow(dialog->GetSafeHwnd()) ? static_cast<COrlumDlg*>(dialog) : nullptr;
}

void KPOrlum_LYXS() {
    if (!odreGetDatabase()) return;
    CResourceOverride resources;
    CWnd* host = CWnd::FromHandle(sds_getmainhwnd());
    // A dialog that the engineer minimised comes back as well.
    COrlumDlg* shown = KpModelessDialog::Show<COrlumDlg>(LuxGlobals().lumenDialog, IDD_ORLUM, host,
                                                         [host] { return new COrlumDlg(host); });
    if (shown) shown->SetFocus();
}

void KPOrlum_LYXS_RECT() {
    COrlumDlg* dialog = startRoomCommand();
    if (!dialog) return;
    CDialogHider hidden(dialog);
    OdDbObjectId outline;
    const bool picked = PickRectangleOutline(outline);
    measurePickedRoom(dialog, picked, outline);
}

void KPOrlum_LYXS_POLYGON() {
    COrlumDlg* dialog = startRoomCommand();
    if (!dialog) return;
    CDialogHider hidden(dialog);
    // A cancelled drag gives the null id, which the dialog keeps.
    OdDbObjectId outline;
    const bool picked = PickPolygonOutline(outline);
    measurePickedRoom(dialog, picked, outline);
}
