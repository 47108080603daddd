// The diagram edit palette and the command that opens it; see
// KpDlgLumqETmbj.h.
#include "KpDlgLumqETmbj.h"

#include "KpGlb.h"
#include "KpIniFile.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/LsResourceOverride.h"
#include "lightsys/common/module_routines.h"
#include "sds.h"

namespace {

// Also the key under which the window's place is loaded and saved, so changing the text loses the
// place stored under the old one.
const char kCaption[] = "图面编辑—Vaelmor软件";

}  // namespace

BEGIN_MESSAGE_MAP(KpDlgLumqETmbj, KpModelessDialog)
    ON_WM_HELPINFO()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_TMBJ_ADD, OnAppendCircuit)
    ON_BN_CLICKED(IDC_TMBJ_DELETE, OnDeleteCircuit)
    ON_BN_CLICKED(IDC_TMBJ_COPY, OnCopyCircuits)
    ON_BN_CLICKED(IDC_TMBJ_SWAP, OnSwapCircuits)
    ON_BN_CLICKED(IDC_TMBJ_MOVE, OnMoveCircuit)
END_MESSAGE_MAP()

KpDlgLumqETmbj::KpDlgLumqETmbj(CWnd* parent) : KpModelessDialog(IDD, parent, lightsysGlobals.diagramEditDialog) {}

KpDlgLumqETmbj::~KpDlgLumqETmbj() = default;

// The cast relies on the slot holding no other dialog class; Lumq_Tmbj fills it with this one.
KpDlgLumqETmbj* KpDlgLumqETmbj::Current() {
    return static_cast<KpDlgLumqETmbj*>(OpenIn(lightsysGlobals.diagramEditDialog));
}

BOOL KpDlgLumqETmbj::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LsModuleInstance(), IDI_TMBJ_ICON))
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    KpIniFile::LoadWindowPos(this, kCaption, lightsysGlobals.settingsFile);

    m_toolTip.Create(this);
    m_toolTip.SendMessage(TTM_ACTIVATE, 1, 0);
    const struct {
        int button;
        const char* tip;
    } tips[] = {
        {IDC_TMBJ_ADD, "添加一条新的回路到配电箱最后"},
        {IDC_TMBJ_DELETE, "删除选中的一条回路"},
        {IDC_TMBJ_COPY, "复制选择的回路到指定位置"},
        {IDC_TMBJ_SWAP, "交换两条选中回路的位子"},
        {IDC_TMBJ_MOVE, "移动选中的回路到指定位置"},
    };
    // A button missing from the template merely gets no tip. The tips also need the RelayEvent
    // call in PreTranslateMessage, as the tool tip sees no mouse messages of the buttons by
    // itself.
    for (const auto& t : tips)
        if (CWnd* button = GetDlgItem(t.button)) m_toolTip.AddTool(button, t.tip);
    return 1;
}

// Esc and Enter are swallowed before the dialog handling can turn them into Cancel and OK. Other
// messages go to the tool tip first, then to the base class, and only while the window exists.
BOOL KpDlgLumqETmbj::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN)) return 1;
    if (!::IsWindow(GetSafeHwnd())) return 0;
    if (::IsWindow(m_toolTip.GetSafeHwnd())) m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// The place is saved first, while the window still exists and can be asked for its position.
void KpDlgLumqETmbj::OnDestroy() {
    KpIniFile::SaveWindowPos(this, kCaption, lightsysGlobals.settingsFile);
    CDialog::OnDestroy();
}

BOOL KpDlgLumqETmbj::OnHelpInfo(HELPINFO*) {
    // The topic is known; the dialogs of the module take F1 as handled and
    // open nothing.
    const CString topic = lightsysGlobals.rootPath + "RE.VEV" + "::/照明系统/图面编辑.html";
    (void)topic;
    return TRUE;
}

// The blank at the end of each command acts like the typed space that completes a command name, so
// it must be kept.
void KpDlgLumqETmbj::SendSubCommand(const char* command) {
    if (!GetCurrentDocument()) return;
    KpGlb::StartSubCommand(command);
}

void KpDlgLumqETmbj::OnAppendCircuit() { SendSubCommand("Lumq_Tmbj_Add "); }
void KpDlgLumqETmbj::OnDeleteCircuit() { SendSubCommand("Lumq_Tmbj_Del "); }
void KpDlgLumqETmbj::OnCopyCircuits() { SendSubCommand("Lumq_Tmbj_Copy "); }
// The swap command is named Replace; the string has to match the command's name, not the button's.
void KpDlgLumqETmbj::OnSwapCircuits() { SendSubCommand("Lumq_Tmbj_Replace "); }
void KpDlgLumqETmbj::OnMoveCircuit() { SendSubCommand("Lumq_Tmbj_Move "); }

// The resource override is a local declared first, so it is in force while Show loads the template
// and lasts until Show returns.
void Lumq_Tmbj() {
    LsResourceOverride resources;
    KpModelessDialog::Show<KpDlgLumqETmbj>(lightsysGlobals.diagramEditDialog, KpDlgLumqETmbj::IDD,
                                           CWnd::FromHandle(sds_getmainhwnd()),
                                           [] { return new KpDlgLumqETmbj(CWnd::FromHandle(sds_getmainhwnd())); });
}
