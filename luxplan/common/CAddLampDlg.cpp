// The lamp database dialog and the lamp type's name check; see CAddLampDlg.h.
#include "luxplan/common/CAddLampDlg.h"

#include <cstdlib>

#include "KpAccess.h"
#include "luxplan/common/DatabaseDialogTools.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char kListColumns[] = "[光源名称],[光源型号],[功率],[光通量],[生产厂家]";
enum { kColLamp, kColModel, kColPower, kColFlux, kColMaker, kColumnCount };

// The row of one lamp: its type, model and power.
CString ofLamp(const CString& lampName, const CString& model, int power) {
    CString term;
    term.Format("%s AND %s AND [功率] = %d", (LPCSTR)SqlEquals("光源名称", lampName), (LPCSTR)SqlEquals("光源型号", model),
                power);
    return term;
}

}  // namespace

int IsLegalName(CString name) {
    // CString's search walks whole characters, so the trail byte of a
    // double-byte character ("\" and "|" among them) is never found.
    const char illegal[] = "<>/\\\":?*|,='";
    for (const char* c = illegal; *c; ++c) {
        if (name.Find(*c) < 0) continue;
        ::MessageBoxA(sds_getmainhwnd(), "存在不合法字符!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BEGIN_MESSAGE_MAP(CAddLampDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_LAMP_NAME, OnSelchangeLampName)
    ON_CBN_SELCHANGE(IDC_LAMP_MAKER, OnSelchangeMaker)
    ON_NOTIFY(NM_CLICK, IDC_LAMP_LIST, OnClickList)
    ON_BN_CLICKED(IDC_LAMP_SAVE, OnSave)
    ON_BN_CLICKED(IDC_LAMP_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_LAMP_BACKUP, OnBackup)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CAddLampDlg::CAddLampDlg(CWnd* parent) : CDialog(IDD, parent) {}

CAddLampDlg::~CAddLampDlg() = default;

void CAddLampDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LAMP_BACKUP, m_btnBackup);
    DDX_Control(pDX, IDC_LAMP_MAKER, m_cmbMaker);
    DDX_Control(pDX, IDC_LAMP_NAME, m_cmbLampName);
    DDX_Control(pDX, IDC_LAMP_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_LAMP_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_LAMP_LIST, m_list);
    DDX_Text(pDX, IDC_LAMP_POWER, m_nPower);
    DDX_Text(pDX, IDC_LAMP_MODEL, m_sModel);
    DDX_Text(pDX, IDC_LAMP_FLUX, m_nFlux);
}

int CAddLampDlg::Say(const CString& text, UINT icon) { return MessageBox(text, kVaelmorCaption, MB_OK | icon); }

BOOL CAddLampDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    SetButtonIcons({{&m_btnDelete, IDI_DELETE_RECORD}, {&m_btnSave, IDI_SAVE_RECORD}, {&m_btnBackup, IDI_DB_BACKUP}});
    SetUpRecordList(m_list, "光源名称,80;光源型号,75;功率,40;光通量,55;生产厂家,100");

    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return TRUE;
    db->GetSelData(m_cmbLampName, "SELECT [光源名称] FROM [光源] ORDER BY [光源名称]");
    m_cmbLampName.SetCurSel(0);
    db->GetSelData(m_cmbMaker, "SELECT [生产厂家] FROM [光源] WHERE " + SqlEquals("光源名称", SelectedText(m_cmbLampName)) +
                                   " AND [生产厂家] <> '' ORDER BY [生产厂家]");
    OnSelchangeLampName();
    return FALSE;
}

// Enter and Esc would end the dialog; it ends only through its close box.
BOOL CAddLampDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CAddLampDlg::TakeRow(int row) {
    m_sModel = row < m_list.GetItemCount() ? m_list.GetItemText(row, kColModel) : CString();
    m_nPower = row < m_list.GetItemCount() ? atoi(m_list.GetItemText(row, kColPower)) : 0;
    m_nFlux = row < m_list.GetItemCount() ? atoi(m_list.GetItemText(row, kColFlux)) : 0;
}

void CAddLampDlg::OnSelchangeLampName() {
    if (!UpdateData(TRUE)) return;
    CString lamp = SelectedText(m_cmbLampName);
    if (m_cmbLampName.GetCurSel() == CB_ERR && m_cmbLampName.GetCount() > 0) m_cmbLampName.GetLBText(0, lamp);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    FillRecordList(m_list, *db,
                   CString("SELECT ") + kListColumns + " FROM [光源] WHERE " + SqlEquals("光源名称", lamp) +
                       " ORDER BY [功率]",
                   kColumnCount);
    TakeRow(0);
    FillMakerFilter(m_cmbMaker, *db, "SELECT [生产厂家] FROM [光源] WHERE " + SqlEquals("光源名称", lamp) + " GROUP BY [生产厂家]");
    OnSelchangeMaker();
    m_list.SetFocus();
    SelectRow(m_list, 0);
    UpdateData(FALSE);
}

void CAddLampDlg::OnSelchangeMaker() {
    if (!UpdateData(TRUE) || m_cmbMaker.GetCount() == 0) return;
    const CString lamp = SelectedText(m_cmbLampName);
    const CString maker = SelectedText(m_cmbMaker);
    if (maker.IsEmpty()) return;
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CString sql = CString("SELECT ") + kListColumns + " FROM [光源] WHERE " + SqlEquals("光源名称", lamp);
    if (maker != kAllMakers) sql += " AND " + SqlEquals("生产厂家", maker);
    CStringArray rows;
    if (db->GetSelData(rows, sql) < 1) {
        // A maker without a lamp of the type any more leaves the combo;
        // "全部" follows it, and goes too when the type has no lamp at all.
        m_cmbMaker.DeleteString((UINT)m_cmbMaker.GetCurSel());
        SelectExactly(m_cmbMaker, kAllMakers);
        UpdateData(FALSE);
        OnSelchangeMaker();
        return;
    }
    FillRecordList(m_list, *db, sql, kColumnCount);
    m_list.SetFocus();
    SelectRow(m_list, 0);
    SelectExactly(m_cmbLampName, m_list.GetItemText(0, kColLamp));
    TakeRow(0);
    UpdateData(FALSE);
}

void CAddLampDlg::OnClickList(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    if (!UpdateData(TRUE)) return;
    const int row = SelectedRow(m_list);
    if (row < 0) return;
    SelectExactly(m_cmbLampName, m_list.GetItemText(row, kColLamp));
    TakeRow(row);
    SelectExactly(m_cmbMaker, m_list.GetItemText(row, kColMaker));
    UpdateData(FALSE);
}

void CAddLampDlg::OnSave() {
    if (!UpdateData(TRUE)) return;
    CString lamp = TypedText(m_cmbLampName);
    CString maker = TypedText(m_cmbMaker);
    lamp.Trim();
    m_sModel.Trim();
    maker.Trim();
    if (!IsLegalName(lamp)) return;
    if (lamp.IsEmpty()) {
        Say("光源类型 没填写!", MB_ICONSTOP);
        return;
    }
    // "全部" is the filter's word for every maker, not a maker of its own.
    if (maker.IsEmpty() || maker == kAllMakers) {
        Say("生产厂家 没填写!", MB_ICONSTOP);
        return;
    }
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray existing;
    CString sql;
    if (db->GetSelData(existing, "SELECT * FROM [光源] WHERE " + ofLamp(lamp, m_sModel, m_nPower)) > 0)
        sql.Format("UPDATE [光源] SET [光通量] = %d,[生产厂家] = '%s' WHERE %s", m_nFlux, (LPCSTR)SqlQuoted(maker),
                   (LPCSTR)ofLamp(lamp, m_sModel, m_nPower));
    else
        sql.Format("INSERT INTO [光源] ([光源名称],[光源型号],[功率],[光通量],[生产厂家]) VALUES ('%s','%s',%d,%d,'%s')",
                   (LPCSTR)SqlQuoted(lamp), (LPCSTR)SqlQuoted(m_sModel), m_nPower, m_nFlux, (LPCSTR)SqlQuoted(maker));
    if (!db->ExecuteSQL(sql)) Say("更新数据库失败!", MB_ICONSTOP);
    AddAndSelect(m_cmbLampName, lamp);
    AddAndSelect(m_cmbMaker, maker);
    OnSelchangeLampName();
}

void CAddLampDlg::OnDelete() {
    if (!UpdateData(TRUE)) return;
    const int row = SelectedRow(m_list);
    if (row < 0) return;
    // The lamp is the row clicked, not what the fields show after editing:
    // the question names the row that goes.
    const CString lamp = m_list.GetItemText(row, kColLamp);
    const CString model = m_list.GetItemText(row, kColModel);
    const int power = atoi(m_list.GetItemText(row, kColPower));
    const CString rowMaker = m_list.GetItemText(row, kColMaker);
    const CString filterMaker = TypedText(m_cmbMaker);
    if (lamp.IsEmpty()) {
        Say("请选择要删除的光源!", MB_ICONEXCLAMATION);
        return;
    }
    CString question;
    question.Format("确定要删除\t\t\n类型 = %s \t\t\n型号 = %s \t\t\n功率 = %d \t\t\n生产厂家 = %s \t\t\n的光源?", (LPCSTR)lamp,
                    (LPCSTR)model, power, (LPCSTR)rowMaker);
    if (MessageBox(question, kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray existing;
    if (db->GetSelData(existing, "SELECT * FROM [光源] WHERE " + ofLamp(lamp, model, power)) < 1) return;
    if (!db->ExecuteSQL("DELETE FROM [光源] WHERE " + ofLamp(lamp, model, power))) {
        CString failure;
        failure.Format("删除\t\t\t\t\t\t\t\n类型 = %s \t\t\t\t\t\t\t\n型号 = %s \t\t\t\t\t\t\t\n功率 = %d \t\t\t\t\t\t\t\n厂家 = %s "
                       "\t\t\t\t\t\t\t\n的光源时出错!",
                       (LPCSTR)lamp, (LPCSTR)model, power, (LPCSTR)rowMaker);
        Say(failure, MB_ICONEXCLAMATION);
        return;
    }
    m_list.DeleteItem(row);
    if (m_list.GetItemCount() == 0) {
        const int at = m_cmbMaker.FindStringExact(-1, filterMaker);
        if (at != CB_ERR) m_cmbMaker.DeleteString((UINT)at);
        SelectExactly(m_cmbMaker, kAllMakers);
    }
    OnSelchangeMaker();
}

void CAddLampDlg::OnBackup() { RunDatabaseBackup(); }

BOOL CAddLampDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}
