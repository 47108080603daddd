// The point-by-point dialog's host commands; see PointDialogCommands.h.
#include "luxplan/pointcalc/PointDialogCommands.h"

#include "CKPDrawIsolineDlg.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "luxplan/common/CDialogHider.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/RoomOutlinePicks.h"
#include "luxplan/pointcalc/LuminairesFromDrawing.h"
#include "odre.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char kClosed[] = "对话框已关闭!";
const char kClosedLine[] = "\n对话框已关闭!";

// What both room commands do, with the pick of their shape.
void pickPointRoom(bool (*pick)(OdDbObjectId&)) {
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        sds_printf(kClosed);
        return;
    }
    if (!dialog->UpdateData(TRUE)) return;
    DeleteEntityById(dialog->m_roomId);
    CDialogHider hider(dialog);
    OdDbObjectId outline = dialog->m_roomId;
    const bool picked = pick(outline);
    // A dialog closed while the user picked has freed itself; the outline
    // it can no longer erase goes now.
    dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        if (picked) DeleteEntityById(outline);
        sds_printf(kClosed);
        return;
    }
    dialog->m_roomId = outline;
    CollectLuminairesInRoom(dialog->m_roomId, &dialog->m_luminaires);
    dialog->FillLightGrid();
    dialog->FindRoomName();
    dialog->UpdateGridFromRoom();
}

// The selection of ORLUM_LIGHTOFF and ORLUM_LIGHTON, made while the
// dialog is hidden: the dialog when it is still there after a selection
// of something, else null (said when it went).
CKPDrawIsolineDlg* selectForSwitching(const char* prompt, OdDbObjectIdArray& ids) {
    if (KpGlb::SelectObjects(ids, prompt) == 0) return nullptr;
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) sds_printf(kClosedLine);
    return dialog;
}

}  // namespace

void Orlum_DOT() {
    if (!odreGetDatabase()) return;
    CResourceOverride resources;
    CWnd* host = CWnd::FromHandle(sds_getmainhwnd());
    // A dialog that the engineer minimised comes back as well.
    CKPDrawIsolineDlg* dialog = KpModelessDialog::Show<CKPDrawIsolineDlg>(
        LuxGlobals().pointDialog, CKPDrawIsolineDlg::IDD, host, [host] { return new CKPDrawIsolineDlg(host); });
    if (dialog) dialog->SetFocus();
}

void KPOrlum_DOT_RECT() { pickPointRoom(PickRectangleOutline); }

void KPOrlum_DOT_POLYGON() { pickPointRoom(PickPolygonOutline); }

namespace {

// Lights off and on: the luminaires picked with the dialog hidden, switched
// by the dialog if it is still open after the pick, and its grid refilled.
void switchPickedLuminaires(const char* prompt, void (CKPDrawIsolineDlg::*switchThem)(OdDbObjectIdArray)) {
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        sds_printf(kClosedLine);
        return;
    }
    CDialogHider hider(dialog);
    OdDbObjectIdArray ids;
    dialog = selectForSwitching(prompt, ids);
    if (!dialog) return;
    (dialog->*switchThem)(ids);
    dialog->FillLightGrid();
}

}  // namespace

void ORLUM_LIGHTOFF() { switchPickedLuminaires("\n请选择要关闭的灯:", &CKPDrawIsolineDlg::SwitchOffLuminaires); }

void KPOrlum_DOT_LIGHTON() { switchPickedLuminaires("\n请选择要打开的灯:", &CKPDrawIsolineDlg::SwitchOnLuminaires); }

void ORLUM_CALH_PERDOT() {
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        sds_printf(kClosed);
        return;
    }
    dialog->CalcVerticalPlane();
    // Every way out of the calculation has shown the dialog again; one that
    // went meanwhile is not touched.
    if ((dialog = CKPDrawIsolineDlg::Current())) dialog->ShowWindow(SW_SHOW);
}

void DrawRectOnLight() {
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        sds_printf(kClosed);
        return;
    }
    dialog->MarkLuminaires(dialog->m_markIds, 0);
}

void DrawResultsAndShow(CWnd* dialog, const std::function<int()>& draw) {
    try {
        draw();
    } catch (...) {
        sds_printf("\nERROR!!!!");
        dialog->ShowWindow(SW_SHOW);
        return;
    }
    dialog->ShowWindow(SW_SHOW);
    sds_regenall();
}

void DRAW_LIGHT() {
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        sds_printf(kClosed);
        return;
    }
    DrawResultsAndShow(dialog, [dialog] { return dialog->m_drawer.DrawLight(); });
}

CString UgrPointVerdict(int standardUgr, double ugr) {
    CString text;
    if (standardUgr > 1 && ugr <= standardUgr)
        text.Format("\n标准统一眩光值是:%d\n该点的眩光值:%.1f\n满足标准!", standardUgr, ugr);
    else if (standardUgr > 1)
        text.Format("\n标准统一眩光值是:%d\n该点的眩光值:%.1f\n不满足标准!建议调整灯具或光源", standardUgr, ugr);
    else
        text.Format("\n该点的眩光值:%.1f\n标准统一眩光值是:%d\n标准值过小，不做比较!", ugr, standardUgr);
    return text;
}

void KPOrlum_DOT_CalUGRPt() {
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog || !dialog->UpdateData(TRUE) || !HasCurrentDocument()) return;
    dialog->ResetResults();
    CDialogHider hider(dialog);
    sds_point eye, towards;
    if (sds_getpoint(nullptr, "\n选择计算点", eye) != RTNORM) return;
    if (sds_getpoint(eye, "\n选择观看方向:", towards) != RTNORM) return;
    // Nothing is said for a dialog that went while the user picked, as
    // for one that was closed before.
    dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) return;
    const double direction = sds_angle(eye, towards);
    double ugr = dialog->CalcUgrAtPoint(KpGeo::Ucs2Wcs(OdGePoint3d(eye[0], eye[1], eye[2]), false), direction);
    RoundDown(ugr, 1);
    const CString verdict = UgrPointVerdict(dialog->m_nUGR, ugr);
    ::MessageBoxA(sds_getmainhwnd(), verdict, kVaelmorCaption, MB_OK | MB_ICONINFORMATION);
    sds_printf("%s", (LPCSTR)verdict);
}
