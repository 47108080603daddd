// The utilisation-factor table editor; see CAddCoDlg.h.
#include "CAddCoDlg.h"

#include <cstdlib>

#include "CuTableGrid.h"
#include "GridCtrl.h"
#include "KpAccess.h"
#include "KpStTableField.h"
#include "KpStr.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

// Loads one utilisation-factor table into a 10 x 10 grid, lets its values be edited and writes
// them back whole. OnInitDialog builds the grid, works out the ceiling series from the stored
// rows, then fills in labels and values. OnOK passes the cells through FindInvalidCell before
// WriteRows replaces the table's content. The series flag is shared state: it decides both the
// labels shown and the ceiling classes saved, so the two have to change together. The caller sets
// the table name before the dialog runs.
IMPLEMENT_DYNAMIC(CAddCoDlg, CDialog)

BEGIN_MESSAGE_MAP(CAddCoDlg, CDialog)
    ON_BN_CLICKED(IDC_CU_SERIES, OnSwitchSeries)
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

CAddCoDlg::CAddCoDlg(CWnd* parent) : CDialog(IDD, parent) {}

// DestroyWindow leaves the pointer null, so this frees the grid only if that path has not run.
CAddCoDlg::~CAddCoDlg() { delete m_pGrid; }

BOOL CAddCoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    SetDlgItemText(IDC_CU_TABLENAME, m_sTableName);
    m_pGrid = cutable::CreateGrid(this, IDC_CU_FRAME, true, 35, "RCR");

    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return FALSE;
    // A table that does not exist yet skips the series check: the flag keeps its initial FALSE,
    // and OnOK creates the table later.
    if (db->IsTableInDatabase(m_sTableName, "TABLE")) {
        CString sql;
        sql.Format("SELECT [有效顶棚反射比] FROM [%s] ", (LPCSTR)SqlBracketed(m_sTableName));
        CStringArray ceilings;
        if (db->GetSelData(ceilings, sql) < 1 || ceilings.GetSize() < 1) {
            MessageBox("数据库有误!请检查" + m_sTableName + "表的[有效顶棚反射比]", kVaelmorCaption, MB_OK | MB_ICONSTOP);
            return FALSE;
        }
        m_bEightySeries = cutable::IsEightySeries(ceilings);
        if (m_bEightySeries) SetDlgItemText(IDC_CU_SERIES, ">>");
    }
    cutable::ShowCeilingLabels(*m_pGrid, m_bEightySeries != FALSE);
    cutable::ShowWallLabels(*m_pGrid);
    for (int row = m_nFirstDataRow; row < m_nFirstDataRow + m_nDataRows; ++row) {
        CString label;
        // The first two grid rows hold the class labels and row 3 is ratio 1, hence the 2 taken
        // off: rows 3 to 12 read 1 to 10.
        label.Format("%d", row - 2);
        m_pGrid->SetItemText(row, 0, label);
    }
    LoadTable(m_sTableName);
    return TRUE;
}

int CAddCoDlg::LoadTable(CString table) {
    if (!m_pGrid) return 0;
    return cutable::LoadValues(this, *m_pGrid, table, MB_ICONSTOP);
}

// Only the ceiling labels change; the cells keep their values, which a later save files under the
// new classes. The flag is flipped last because the lines before it read its old state.
void CAddCoDlg::OnSwitchSeries() {
    if (!m_pGrid) return;
    cutable::ShowCeilingLabels(*m_pGrid, !m_bEightySeries);
    SetDlgItemText(IDC_CU_SERIES, m_bEightySeries ? "<<" : ">>");
    m_pGrid->Invalidate();
    m_bEightySeries = !m_bEightySeries;
}

CString CAddCoDlg::FindInvalidCell() const {
    for (int c = m_nFirstDataColumn; c < m_nFirstDataColumn + m_nDataColumns; ++c) {
        for (int r = m_nFirstDataRow; r < m_nFirstDataRow + m_nDataRows; ++r) {
            const CString text = m_pGrid->GetItemText(r, c);
            const char* what = nullptr;
            // An empty cell skips the digit test and counts as 0, since atof gives 0 for empty
            // text. The range tests are reached only by text that passed as a number or is empty.
            if (!text.IsEmpty() && !KpStr::IsDigit(nullptr, text)) what = "列单元格中的值不是数字!";
            else if (atof(text) > 1.0) what = "列单元格中的值 > 1!";
            // A negative factor would be taken by the interpolation as a
            // room that absorbs light; no table holds one.
            else if (atof(text) < 0) what = "列单元格中的值 < 0!";
            if (!what) continue;
            CString message;
            message.Format("第%d行第%d%s", r - 2, c, what);
            return message;
        }
    }
    return "";
}

// Every failure is gathered in one string, and a non-empty string stops the remaining steps and
// leads to the rollback. The table is created or emptied inside the same transaction as the
// inserts.
CString CAddCoDlg::WriteRows(KpAccess& db, bool create) {
    const CString table = SqlBracketed(m_sTableName);
    if (!db.BeginTrans()) return "保存利用系数时出错!\n数据未改变!";
    CString failure;
    if (create) {
        CArray<KpStTableField, KpStTableField&> fields;
        for (const char* name : {"有效顶棚反射比", "墙反射比", "室空间比", "利用系数"}) {
            KpStTableField field;
            field.m_strFieldName = name;
            field.m_strFieldType = "float";
            field.m_nFieldSize = 0;
            field.m_bAllowNull = 0;
            field.m_bPrimaryKey = 0;
            fields.Add(field);
        }
        if (!db.CreateTable(m_sTableName, fields)) failure = "创建表" + m_sTableName + "不成功!检查表是否存在!";
    } else {
        CString sql;
        sql.Format("DELETE * FROM [%s]", (LPCSTR)table);
        if (!db.ExecuteSQL(sql)) failure = "保存利用系数时出错!\n数据未改变!";
    }
    for (int i = 0; i < m_nDataColumns * m_nDataRows && failure.IsEmpty(); ++i) {
        // The index runs down each column before moving right: i = 23 gives column 1 + 2 = 3, row
        // 3 + 3 = 6 and ratio 4.
        const int column = m_nFirstDataColumn + i / m_nDataRows;
        const int row = m_nFirstDataRow + i % m_nDataRows;
        const int ceiling = cutable::CeilingClass(m_bEightySeries != FALSE, column);
        const int wall = cutable::WallClass(column);
        const int ratio = i % m_nDataRows + 1;
        CString sql;
        // Values are stored with two decimals, so a cell of 0.456 is saved as 0.46 and an empty
        // one as 0.00.
        sql.Format("INSERT INTO [%s] (利用系数,有效顶棚反射比,墙反射比,室空间比) values (%.2f,%d,%d,%d)", (LPCSTR)table,
                   atof(m_pGrid->GetItemText(row, column)), ceiling, wall, ratio);
        if (!db.ExecuteSQL(sql))
            failure.Format("添加:有效顶棚反射比 = %d,墙反射比 = %d,室空间比 = %d 时出错!\n数据未改变!", ceiling, wall, ratio);
    }
    // The commit is tried only when no step failed. A commit that fails itself falls through to
    // the rollback and gets the general message.
    if (failure.IsEmpty() && db.CommitTrans()) return "";
    db.RollbackTrans();
    return failure.IsEmpty() ? CString("保存利用系数时出错!\n数据未改变!") : failure;
}

void CAddCoDlg::OnOK() {
    if (!m_pGrid) return;
    const CString invalid = FindInvalidCell();
    if (!invalid.IsEmpty()) {
        MessageBox(invalid, kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    // The name is checked only when the table must be created; an existing table already bears its
    // name.
    const bool create = !db->IsTableInDatabase(m_sTableName, "TABLE");
    if (create && m_sTableName.GetLength() > cutable::kLongestTableName) {
        MessageBox("表名太长!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (create && !cutable::IsStorableTableName(m_sTableName)) {
        MessageBox("存在不合法字符!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // On failure the dialog stays open with the cells as typed, so saving can be tried again.
    const CString failure = WriteRows(*db, create);
    if (!failure.IsEmpty()) {
        MessageBox(failure, kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}

BOOL CAddCoDlg::DestroyWindow() {
    if (m_pGrid) {
        // The grid's window goes before its C++ object, and both before the dialog's own window,
        // whose child the grid is.
        if (::IsWindow(m_pGrid->m_hWnd)) m_pGrid->DestroyWindow();
        delete m_pGrid;
        m_pGrid = nullptr;
    }
    return CDialog::DestroyWindow();
}

BOOL CAddCoDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

LRESULT CAddCoDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }
