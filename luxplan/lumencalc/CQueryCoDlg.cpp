// The utilisation-factor look-up; see CQueryCoDlg.h.
#include "CQueryCoDlg.h"

#include "CuTableGrid.h"
#include "GridCtrl.h"
#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

// Shows one luminaire's utilisation-factor table beside the room's conditions and takes the factor
// the user reads off it. The condition texts, m_dCU and m_sTableName must be set before the modal
// run; OnInitDialog then builds the grid, checks the table in the database, labels both axes and
// loads the values. The factor travels through UpdateData: leaving its edit checks the upper bound
// alone, while OnOK enforces both bounds before closing. The grid is owned by the dialog and goes
// before the dialog's own window.
BEGIN_MESSAGE_MAP(CQueryCoDlg, CDialog)
    ON_EN_KILLFOCUS(IDC_QUERY_CU, OnKillfocusCu)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CQueryCoDlg::CQueryCoDlg(CWnd* parent) : CDialog(IDD, parent) {}

CQueryCoDlg::~CQueryCoDlg() { delete m_pGrid; }

void CQueryCoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_QUERY_CEILING, m_sCeiling);
    DDX_Text(pDX, IDC_QUERY_WALL, m_sWall);
    DDX_Text(pDX, IDC_QUERY_INDEX, m_sRoomIndex);
    DDX_Text(pDX, IDC_QUERY_CU, m_dCU);
}

void CQueryCoDlg::Say(const char* text) { MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION); }

BOOL CQueryCoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    const ControlTip tips[] = {{IDC_QUERY_INDEX, " = 2.5×围墙的面积÷地面的面积"},
                               {IDC_QUERY_CEILING, "= 顶棚反射率"},
                               {IDC_QUERY_WALL, " = 墙反射率×(1 - 窗墙比)"}};
    CreateControlTips(m_tooltip, *this, tips);
    SetDlgItemText(IDC_QUERY_TABLENAME, m_sTableName);
    m_pGrid = cutable::CreateGrid(this, IDC_QUERY_FRAME, false, 40, "RI");

    KpAccess* db = GetDbConnection(KpDataPath());
    // Without a connection, the table or its ceiling column the dialog still opens, since FALSE
    // here concerns only the keyboard focus. The grid then stays without values, but a factor can
    // still be typed.
    if (!db) return FALSE;
    if (!db->IsTableInDatabase(m_sTableName, "TABLE")) {
        Say("数据库有误!请检查" + m_sTableName + "表是否存在!");
        return FALSE;
    }
    CString sql;
    sql.Format("SELECT [有效顶棚反射比] FROM [%s] ", (LPCSTR)SqlBracketed(m_sTableName));
    CStringArray ceilings;
    if (db->GetSelData(ceilings, sql) < 1 || ceilings.GetSize() < 1) {
        Say("数据库有误!请检查" + m_sTableName + "表的[有效顶棚反射比]");
        return FALSE;
    }
    cutable::ShowCeilingLabels(*m_pGrid, cutable::IsEightySeries(ceilings));
    cutable::ShowWallLabels(*m_pGrid);
    for (int row = m_nFirstDataRow; row < m_nFirstDataRow + m_nDataRows; ++row) {
        CString label;
        // The ten data rows stand for cavity ratios 1 to 10: row 3 gives 5 / 1 = 5.00, row 4 gives
        // 2.50 and row 12 gives 0.50.
        label.Format("%.2f", 5.0 / (row - 2));
        m_pGrid->SetItemText(row, 0, label);
    }
    LoadTable(m_sTableName);
    return TRUE;
}

int CQueryCoDlg::LoadTable(CString table) {
    if (!m_pGrid) return 0;
    return cutable::LoadValues(this, *m_pGrid, table, MB_ICONEXCLAMATION);
}

void CQueryCoDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_dCU >= 1.0) {
        Say("利用系数不可大于1 !");
        return;
    }
    if (m_dCU <= 0) {
        Say("利用系数不可小于等于0 !");
        return;
    }
    CDialog::OnOK();
}

void CQueryCoDlg::OnKillfocusCu() {
    if (!UpdateData(TRUE)) return;
    if (m_dCU >= 1.0) {
        Say("利用系数不可大于1 !");
        return;
    }
    UpdateData(FALSE);
}

// Enter and Esc would end the dialog; every other message also goes to
// the tooltips.
BOOL CQueryCoDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL CQueryCoDlg::DestroyWindow() {
    if (m_pGrid) {
        if (::IsWindow(m_pGrid->m_hWnd)) m_pGrid->DestroyWindow();
        delete m_pGrid;
        // Cleared because the destructor deletes the pointer too; deleting null does nothing,
        // while a stale pointer would be freed twice.
        m_pGrid = nullptr;
    }
    return CDialog::DestroyWindow();
}

BOOL CQueryCoDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}
