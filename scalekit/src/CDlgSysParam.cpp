// The drawing-scale dialog and the status line; see CDlgSysParam.h.
#include "CDlgSysParam.h"

#include <cstdlib>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "KpIniFile.h"
#include "KpScale.h"
#include "ScaleKitModule.h"
#include "htmlhelp.h"
#include "odre.h"
#include "scalekit/DwgInfoRecord.h"
#include "sds.h"

namespace {

const char kCaption[] = "Vaelmor软件";
const char kSection[] = "CDlgSysParam";
const char kNoPromptKey[] = "打开新图不提示";

CString formatG(double value) {
    CString text;
    text.Format("%g", value);
    return text;
}

CString controlText(CWnd& control) {
    CString text;
    control.GetWindowText(text);
    return text;
}

}  // namespace

void SetScaleStatusLine(const CString& archScale, const CString& drawScale) {
    // The echo of the typed variable would clutter the command line; the
    // user's own setting comes back afterwards.
    sds_resbuf echo;
    bool haveEcho = sds_getvar("CMDECHO", &echo) == RTNORM && echo.restype == RTSHORT;
    SetSysVarShort("CMDECHO", 0);
    CString text = scalekit::ScaleStatusText(archScale, drawScale);
    sds_command(RTSTR, "modemacro", RTSTR, (LPCSTR)text, RTNONE);
    if (haveEcho) sds_setvar("CMDECHO", &echo);
}

void ShowScaleStatus() {
    OdDbDatabase* db = odreGetDatabase();
    SetScaleStatusLine(formatG(KpScale::GetArchScale(db)), formatG(KpScale::GetDrawScale(db)));
}

BEGIN_MESSAGE_MAP(CDlgSysParam, CDialog)
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_EXPLAIN, OnExplain)
    ON_WM_DESTROY()
    ON_CBN_KILLFOCUS(IDC_ARCH_SCALE, OnArchScaleKillFocus)
    ON_CBN_SELCHANGE(IDC_ARCH_SCALE, OnArchScaleSelChange)
END_MESSAGE_MAP()

CDlgSysParam::CDlgSysParam(CWnd* parent) : CDialog(IDD, parent) {
    OdDbDatabase* db = odreGetDatabase();
    m_dDrawScale = KpScale::GetDrawScale(db);
    m_dArchScale = KpScale::GetArchScale(db);
}

CDlgSysParam::~CDlgSysParam() = default;

void CDlgSysParam::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DRAW_SCALE, m_comboDrawScale);
    DDX_Control(pDX, IDC_ARCH_SCALE, m_comboArchScale);
    DDX_Control(pDX, IDC_EXPLAIN, m_btnExplain);
    DDX_Check(pDX, IDC_NO_PROMPT, m_bNoPrompt);
}

BOOL CDlgSysParam::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(ScaleKit().instance, IDI_KP_ICON)) SetIcon(icon, FALSE);
    KpIniFile::LoadWindowPos(this, "CDlgSysParam", ScaleKit().iniFile);

    GetWindowRect(&m_rcFull);
    ScreenToClient(&m_rcFull);
    CRect button;
    m_btnExplain.GetWindowRect(&button);
    ScreenToClient(&button);
    fitHeight(button.bottom + 35);

    m_comboDrawScale.SetWindowText(formatG(m_dDrawScale));
    m_comboArchScale.SetWindowText(formatG(m_dArchScale));
    m_strArchChecked = controlText(m_comboArchScale);
    m_bNoPrompt = KpIniFile::ReadKey(kSection, kNoPromptKey, 1, ScaleKit().iniFile) != 0;
    UpdateData(FALSE);

    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_tooltip.AddTool(GetDlgItem(IDOK), "确定");
    m_tooltip.AddTool(&m_btnExplain, "说明");
    return TRUE;
}

// The window's whole height, caption and edges included, becomes the
// given measure taken in client coordinates: the caption eats most of the
// 35 pixels below the button, so the explanation is hidden, and of the 30
// below the remembered bottom, so the grown window shows it whole.
void CDlgSysParam::fitHeight(int height) {
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER);
}

void CDlgSysParam::OnExplain() {
    CString caption = controlText(m_btnExplain);
    CRect button;
    m_btnExplain.GetWindowRect(&button);
    ScreenToClient(&button);
    if (caption.Find(">>") >= 0) {
        m_btnExplain.SetWindowText("说明 <<");
        fitHeight(m_rcFull.bottom + 30);
    } else {
        m_btnExplain.SetWindowText("说明 >>");
        fitHeight(button.bottom + 35);
    }
}

void CDlgSysParam::checkArchScale(const CString& text) {
    CString trimmed;
    switch (scalekit::CheckConditionScale(text, trimmed)) {
    case scalekit::ConditionScaleCheck::Empty:
        MessageBox("建筑条件图比例比能为空!", kCaption, MB_OK | MB_ICONERROR);
        m_comboArchScale.SetWindowText("1");
        m_comboDrawScale.SetWindowText("1");
        return;
    case scalekit::ConditionScaleCheck::NotAScale:
        MessageBox("建筑条件图比例值不正确!", kCaption, MB_OK | MB_ICONERROR);
        m_comboArchScale.SetWindowText("1");
        m_comboDrawScale.SetWindowText("1");
        return;
    case scalekit::ConditionScaleCheck::Valid:
        for (int i = 0; i < m_comboDrawScale.GetCount(); ++i) {
            CString entry;
            m_comboDrawScale.GetLBText(i, entry);
            if (entry == trimmed) {
                m_comboDrawScale.SetCurSel(i);
                break;
            }
        }
        m_comboDrawScale.SetWindowText(trimmed);
        return;
    }
}

// The dialog opens with the focus in the condition-scale box, so a look at
// the dialog ends with this box losing the focus: only a condition scale
// that was edited since it was last checked is checked and copied into the
// plot scale, and a plot scale set apart from it stays.
void CDlgSysParam::OnArchScaleKillFocus() {
    const CString text = controlText(m_comboArchScale);
    if (text == m_strArchChecked) return;
    checkArchScale(text);
    m_strArchChecked = controlText(m_comboArchScale);
}

void CDlgSysParam::OnArchScaleSelChange() {
    int selected = m_comboArchScale.GetCurSel();
    if (selected < 0) return;
    CString entry;
    m_comboArchScale.GetLBText(selected, entry);
    checkArchScale(entry);
    // The box shows the entry once the choice is made.
    m_strArchChecked = entry;
}

bool CDlgSysParam::storeRecord() {
    CString drawText = controlText(m_comboDrawScale), archText = controlText(m_comboArchScale);
    m_dDrawScale = atof(drawText);
    m_dArchScale = atof(archText);
    // A scale that is no number, 0 or negative would be stored over a good
    // record and read back as 1 by every module: it is refused, and the
    // dialog stays.
    if (!scalekit::IsStorableScale(drawText) || !scalekit::IsStorableScale(archText)) {
        MessageBox("您输入的比例值无效!", kCaption, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    OdDbDatabase* db = odreGetDatabase();
    if (!db) return true;
    {
        OdDbObjectPtr modelSpace = db->getModelSpaceId().openObject(OdDb::kForWrite);
        if (modelSpace.isNull()) return true;
        sds_regapp(scalekit::kDwgInfoApplication);
        scalekit::WriteDwgInfoRecord(*modelSpace, archText, drawText);
    }
    SetScaleStatusLine(archText, drawText);
    return true;
}

void CDlgSysParam::OnOK() {
    if (storeRecord()) EndDialog(IDOK);
}

// Esc is swallowed before it gets here; the close box still closes, and
// the record is stored as the window goes.
void CDlgSysParam::OnCancel() { CDialog::OnCancel(); }

void CDlgSysParam::OnDestroy() {
    UpdateData(TRUE);
    KpIniFile::SaveWindowPos(this, "CDlgSysParam", ScaleKit().iniFile);
    KpIniFile::WriteKey(kSection, kNoPromptKey, m_bNoPrompt ? 1 : 0, ScaleKit().iniFile);
    storeRecord();
    CDialog::OnDestroy();
}

BOOL CDlgSysParam::OnHelpInfo(HELPINFO*) {
    HtmlHelp(nullptr, ScaleKit().rootPath + "RE.VEV::/绘图参数/绘图参数.htm", HH_DISPLAY_TOPIC, 0);
    return TRUE;
}

BOOL CDlgSysParam::PreTranslateMessage(MSG* pMsg) {
    if (m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void COM_SCALESET() {
    CWnd* parent = CWnd::FromHandle(sds_getmainhwnd());
    HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(ScaleKit().instance);
    {
        CDlgSysParam dialog(parent);
        dialog.DoModal();
    }
    AfxSetResourceHandle(saved);
}
