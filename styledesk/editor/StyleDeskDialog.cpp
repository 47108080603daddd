// The shared behaviour of the style editor's dialogs; see StyleDeskDialog.h.
#include "StyleDeskDialog.h"

#include <htmlhelp.h>

#include "styledesk/records/style_file.h"
#include "styledesk_resource.h"
#include "suite_caption.h"

// Holds what the style editor's dialogs have in common: message boxes, help, icon, button tips,
// spin arrows and deleting a style. A derived dialog calls this OnInitDialog before it adds tips,
// because the tooltip control is created there.
const char kStyleDeskHelpTopic[] = "::/照明横画/照明系统横画.html#照明系统参数设置";

int StyleDeskMessage(CWnd* owner, const char* text, UINT type) {
    return ::MessageBoxA(owner ? owner->GetSafeHwnd() : nullptr, text, kVaelmorCaption, type);
}

void ShowStyleDeskHelp(const CString& rootFolder) {
    HtmlHelpA(nullptr, rootFolder + "RE.VEV" + kStyleDeskHelpTopic, HH_DISPLAY_TOPIC, 0);
}

BEGIN_MESSAGE_MAP(StyleDeskDialog, CDialog)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

StyleDeskDialog::StyleDeskDialog(UINT templateId, const CString& rootFolder, CWnd* parent)
    : CDialog(templateId, parent), m_rootFolder(rootFolder) {
    // "C:\App" becomes "C:\App\", so file names can be appended directly; an empty folder stays
    // empty.
    if (!m_rootFolder.IsEmpty() && m_rootFolder.Right(1) != "\\") m_rootFolder += "\\";
}

StyleDeskDialog::~StyleDeskDialog() = default;

BOOL StyleDeskDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    HICON icon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    return TRUE;
}

void StyleDeskDialog::AddButtonTip(int id, const char* text) {
    if (CWnd* button = GetDlgItem(id)) m_tooltip.AddTool(button, text);
}

BOOL StyleDeskDialog::PreTranslateMessage(MSG* pMsg) {
    // Messages can arrive before OnInitDialog has created the tooltip, hence the check.
    if (m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    if (m_swallowEnterAndEsc && pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL StyleDeskDialog::OnHelpInfo(HELPINFO*) {
    ShowStyleDeskHelp(m_rootFolder);
    return TRUE;
}

bool StyleDeskDialog::DeleteShownStyle(CComboBox& names, const CString& styleFile) {
    CString typed;
    names.GetWindowText(typed);
    const int entry = names.FindStringExact(-1, typed);
    if (entry == CB_ERR) {
        Message("请先选择一个样式!", MB_OK | MB_ICONERROR);
        return false;
    }
    if (Message("删除后不可恢复，您是否确定要删除该样式吗?", MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    CString name;
    // The search ignores case, so the entry's own spelling is used for the file. The entry leaves
    // the list only after the file was changed.
    names.GetLBText(entry, name);
    if (!DeleteStyleSection(styleFile, name)) return false;
    names.DeleteString(entry);
    if (names.GetCount() > 0) names.SetCurSel(0);
    return true;
}

// The value is normally a member bound to a field, so UpdateData refreshes it before the step. A
// negative iDelta is the up arrow. With step 0.5, 2.5 goes up to 3.0, while 0.3 or a typed -2 goes
// down to 0.
void StyleDeskDialog::StepBySpin(double& value, double step, NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!UpdateData(TRUE)) return;
    const NMUPDOWN* change = (const NMUPDOWN*)pNMHDR;
    if (change->iDelta < 0) value += step;
    else if (change->iDelta > 0) value = value < step ? 0.0 : value - step;
    UpdateData(FALSE);
}
