// The curve-table editor; see AddLightCurveDlg.h.
#include "AddLightCurveDlg.h"

#include "GridCtrl.h"
#include "KpAccess.h"
#include "KpStTable.h"
#include "KpStTableField.h"
#include "KpStr.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

namespace {

const int kCurveRows = 19;      // one row per 5 degrees from 0 to 90

}  // namespace

BEGIN_MESSAGE_MAP(AddLightCurveDlg, CDialog)
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

AddLightCurveDlg::AddLightCurveDlg(CWnd* parent) : CDialog(IDD, parent) {}

AddLightCurveDlg::~AddLightCurveDlg() { delete m_pGrid; }

void AddLightCurveDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_CURVE_TABLENAME, m_tableName);
}

BOOL AddLightCurveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    CRect frame;
    GetDlgItem(IDC_CURVE_GRIDFRAME)->GetClientRect(&frame);
    GetDlgItem(IDC_CURVE_GRIDFRAME)->MapWindowPoints(this, &frame);
    m_pGrid = new CGridCtrl;
    m_pGrid->Create(frame, this, IDC_CURVE_GRID, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER);
    m_pGrid->SetTextBkColor(RGB(255, 255, 224));
    m_pGrid->SetEditable(TRUE);
    m_pGrid->SetRowCount(kCurveRows + 1);
    m_pGrid->SetColumnCount(3);
    m_pGrid->SetFixedRowCount(1);
    m_pGrid->SetFixedColumnCount(1);
    const int width = (frame.Width() - 35) / 3, height = frame.Height() / 20;
    for (int c = 0; c < 3; ++c) m_pGrid->SetColumnWidth(c, width);
    for (int r = 0; r <= kCurveRows; ++r) m_pGrid->SetRowHeight(r, height);
    const char* titles[] = {"角度", "光强A-A", "光强B-B"};
    for (int c = 0; c < 3; ++c) m_pGrid->SetItemText(0, c, titles[c]);
    if (!LoadCurveGrid(m_tableName)) {
        for (int r = 1; r <= kCurveRows; ++r) {
            CString angle;
            angle.Format("%d", (r - 1) * 5);
            m_pGrid->SetItemText(r, 0, angle);
        }
    }
    UpdateData(FALSE);
    return TRUE;
}

int AddLightCurveDlg::LoadCurveGrid(CString table) {
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return 0;
    if (!db->IsTableInDatabase(table, "TABLE")) return 0;
    CString sql;
    sql.Format("SELECT [角度],[光强A],[光强B] FROM [%s] ORDER BY [角度]", (LPCSTR)SqlBracketed(table));
    KpStTable rows;
    if (db->GetSelData(rows, sql) != kCurveRows) {
        MessageBox("请检查数据库是否只有19行数据!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return 0;
    }
    for (int r = 0; r < kCurveRows; ++r) {
        CStringArray values;
        rows.GetValueRecord(values, r);
        for (int c = 0; c < 3 && c < values.GetSize(); ++c) m_pGrid->SetItemText(r + 1, c, values[c]);
    }
    m_pGrid->Invalidate();
    return 1;
}

CString AddLightCurveDlg::FindInvalidCell() const {
    for (int c = m_pGrid->GetFixedColumnCount(); c < m_pGrid->GetColumnCount(); ++c) {
        for (int r = m_pGrid->GetFixedRowCount(); r < m_pGrid->GetRowCount(); ++r) {
            const CString text = m_pGrid->GetItemText(r, c);
            CString message;
            if (!text.IsEmpty() && !KpStr::IsDigit(nullptr, text)) {
                message.Format("%s%d%s%d%s", "第", r - 1, "行第", c, "列单元格中的值不是数字!");
                return message;
            }
            if (atof(text) < 0) {
                message.Format("%s%d%s%d%s", "第", r - 1, "行第", c, "列单元格中的值 < 0!");
                return message;
            }
        }
    }
    return "";
}

CString AddLightCurveDlg::WriteRows(KpAccess& db) {
    const CString table = SqlBracketed(m_tableName);
    const bool exists = db.IsTableInDatabase(m_tableName, "TABLE") != 0;
    if (!db.BeginTrans()) return "保存配光曲线时出错!\n数据未改变!";
    CString failure;
    if (!exists) {
        CArray<KpStTableField, KpStTableField&> fields;
        for (const char* name : {"角度", "光强A", "光强B"}) {
            KpStTableField field;
            field.m_strFieldName = name;
            field.m_strFieldType = "int";
            field.m_bAllowNull = 0;
            field.m_bPrimaryKey = 0;
            fields.Add(field);
        }
        if (!db.CreateTable(m_tableName, fields)) failure = "创建表" + m_tableName + "不成功!检查表是否存在!";
    }
    for (int r = 1; r <= kCurveRows && failure.IsEmpty(); ++r) {
        const int angle = atoi(m_pGrid->GetItemText(r, 0));
        const int a = atoi(m_pGrid->GetItemText(r, 1));
        const int b = atoi(m_pGrid->GetItemText(r, 2));
        CString sql;
        if (exists) {
            sql.Format("UPDATE [%s] SET [光强A] = %d ,[光强B] = %d WHERE [角度] = %d ", (LPCSTR)table, a, b, angle);
            if (!db.ExecuteSQL(sql))
                failure.Format("更新:角度 = %d,光强A = %d,光强B = %d 时出错!\n数据更新终止!", angle, a, b);
        } else {
            sql.Format("INSERT INTO [%s] (角度,光强A,光强B) values (%d,%d,%d)", (LPCSTR)table, angle, a, b);
            if (!db.ExecuteSQL(sql))
                failure.Format("添加:角度 = %d , 光强A = %d , 光强B = %d 时出错!\n数据添加终止!", angle, a, b);
        }
    }
    if (failure.IsEmpty() && db.CommitTrans()) return "";
    db.RollbackTrans();
    return failure.IsEmpty() ? CString("保存配光曲线时出错!\n数据未改变!") : failure;
}

void AddLightCurveDlg::OnOK() {
    const CString invalid = FindInvalidCell();
    if (!invalid.IsEmpty()) {
        MessageBox(invalid, kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    const CString failure = WriteRows(*db);
    if (!failure.IsEmpty()) {
        MessageBox(failure, kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}

void AddLightCurveDlg::OnDestroy() {
    if (m_pGrid) {
        if (::IsWindow(m_pGrid->m_hWnd)) m_pGrid->DestroyWindow();
        delete m_pGrid;
        m_pGrid = nullptr;
    }
    CDialog::OnDestroy();
}

BOOL AddLightCurveDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

LRESULT AddLightCurveDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }
