// The replacement-curve dialog; see CSelLightCurveDlg.h.
#include "CSelLightCurveDlg.h"

#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"

namespace {

const char kAllMakers[] = "全部";

const char kTypeColumns[] = "SELECT [光源名称],[灯具型号],[生产厂家] FROM [灯具型号]";

}  // namespace

BEGIN_MESSAGE_MAP(CSelLightCurveDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SEL_LAMPNAME, OnSelchangeLampName)
    ON_CBN_SELCHANGE(IDC_SEL_MAKER, OnSelchangeMaker)
    ON_NOTIFY(NM_CLICK, IDC_SEL_TYPELIST, OnClickTypeList)
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

CSelLightCurveDlg::CSelLightCurveDlg(CWnd* parent) : CDialog(IDD, parent) {}

CSelLightCurveDlg::~CSelLightCurveDlg() = default;

void CSelLightCurveDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SEL_MAKER, m_cmbMaker);
    DDX_Control(pDX, IDC_SEL_LAMPNAME, m_cmbLampName);
    DDX_Control(pDX, IDC_SEL_PREVIEW, m_preview);
    DDX_Control(pDX, IDC_SEL_TYPELIST, m_listTypes);
    DDX_Text(pDX, IDC_SEL_MESSAGE, m_sMessage);
}

BOOL CSelLightCurveDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    m_listTypes.SetExtendedStyle(m_listTypes.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listTypes.InsertColumn(0, "光源名称", LVCFMT_LEFT, 60);
    m_listTypes.InsertColumn(1, "灯具型号", LVCFMT_LEFT, 140);
    m_listTypes.InsertColumn(2, "生产厂家", LVCFMT_LEFT, 80);

    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return TRUE;
    db->GetSelData(m_cmbLampName, "SELECT [光源名称] FROM [灯具型号] ORDER BY [光源名称]");
    m_cmbLampName.SetCurSel(0);
    FillMakers(*db, SelectedText(m_cmbLampName));
    if (SelectExactly(m_cmbMaker, kAllMakers) == CB_ERR) m_cmbMaker.SetCurSel(0);

    // The luminaire's own type, when its curve table names one.
    CStringArray current;
    db->GetSelData(current, CString("SELECT [光源名称],[生产厂家] FROM [灯具型号] WHERE ") +
                                SqlEquals("配光曲线表", m_sCurveTable));
    if (current.GetSize() >= 2) {
        if (m_cmbLampName.FindStringExact(-1, current[0]) != CB_ERR) SelectExactly(m_cmbLampName, current[0]);
        if (m_cmbMaker.FindStringExact(-1, current[1]) != CB_ERR) SelectExactly(m_cmbMaker, current[1]);
    }
    db->GetSelData(m_listTypes, CString(kTypeColumns) + " ORDER BY [光源名称]");
    UpdateData(FALSE);
    OnSelchangeLampName();
    return TRUE;
}

void CSelLightCurveDlg::FillMakers(KpAccess& db, const CString& lampName) {
    db.GetSelData(m_cmbMaker, CString("SELECT [生产厂家] FROM [灯具型号] WHERE ") + SqlEquals("光源名称", lampName));
}

void CSelLightCurveDlg::FillTypes(KpAccess& db, const CString& where) {
    db.GetSelData(m_listTypes, CString(kTypeColumns) + " WHERE " + where);
}

void CSelLightCurveDlg::OnSelchangeLampName() {
    if (!UpdateData(TRUE)) return;
    const CString lamp = SelectedText(m_cmbLampName);
    CString maker = SelectedText(m_cmbMaker);
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    const CString ofLamp = SqlEquals("光源名称", lamp), ofCurve = SqlEquals("配光曲线表", m_sCurveTable);
    // A lamp name that has the luminaire's own type shows that type's maker.
    CStringArray ownMaker;
    if (db->GetSelData(ownMaker, "SELECT [生产厂家] FROM [灯具型号] WHERE " + ofLamp + " AND " + ofCurve) > 0 &&
        ownMaker.GetSize() > 0)
        maker = ownMaker[0];

    FillMakers(*db, lamp);
    if (m_cmbMaker.FindStringExact(-1, kAllMakers) == CB_ERR) m_cmbMaker.AddString(kAllMakers);
    SelectExactly(m_cmbMaker, maker);

    const CString ofMaker = SqlEquals("生产厂家", maker);
    FillTypes(*db, maker == kAllMakers ? ofLamp : ofLamp + " AND " + ofMaker);
    m_listTypes.SetFocus();
    SelectRow(m_listTypes, 0);
    m_sLuminaireType = m_listTypes.GetItemText(0, 1);
    ShowCurvePreview(0);

    // The luminaire's own type, selected and scrolled to.
    CStringArray ownType;
    if (db->GetSelData(ownType, "SELECT [灯具型号] FROM [灯具型号] WHERE " + ofLamp + " AND " + ofMaker + " AND " +
                                    ofCurve) < 1 ||
        ownType.GetSize() < 1)
        return;
    const CString currentType = ownType[0];
    CStringArray types;
    db->GetSelData(types, "SELECT [灯具型号] FROM [灯具型号] WHERE " + ofLamp + " AND " + ofMaker);
    for (int k = 0; k < (int)types.GetSize(); ++k) {
        if (types[k].CompareNoCase(currentType) != 0) continue;
        SelectRow(m_listTypes, k, true);
        m_sLuminaireType = m_listTypes.GetItemText(k, 1);
        ShowCurvePreview(k);
        break;
    }
}

void CSelLightCurveDlg::OnSelchangeMaker() {
    if (!UpdateData(TRUE) || m_cmbMaker.GetCount() == 0) return;
    const CString lamp = SelectedText(m_cmbLampName), maker = SelectedText(m_cmbMaker);
    if (maker.IsEmpty()) return;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    const CString ofLamp = SqlEquals("光源名称", lamp);
    const CString where = maker == kAllMakers ? ofLamp : SqlEquals("生产厂家", maker) + " AND " + ofLamp;
    CStringArray rows;
    if (db->GetSelData(rows, CString(kTypeColumns) + " WHERE " + where) < 1) {
        // A maker left without types goes; the list falls back to all makers.
        m_cmbMaker.DeleteString((UINT)m_cmbMaker.GetCurSel());
        SelectExactly(m_cmbMaker, kAllMakers);
        UpdateData(FALSE);
        OnSelchangeMaker();
        return;
    }
    FillTypes(*db, where);
    m_listTypes.SetFocus();
    SelectRow(m_listTypes, 0);
    SelectExactly(m_cmbLampName, m_listTypes.GetItemText(0, 0));
    ShowCurvePreview(0);
    UpdateData(FALSE);
}

void CSelLightCurveDlg::OnClickTypeList(NMHDR*, LRESULT* pResult) {
    const int row = SelectedRow(m_listTypes);
    if (row >= 0) ShowCurvePreview(row);
    *pResult = 0;
}

void CSelLightCurveDlg::ShowCurvePreview(int row) {
    const CString lamp = m_listTypes.GetItemText(row, 0), type = m_listTypes.GetItemText(row, 1);
    CurvePointArray planeA, planeB;
    if (LoadTypeCurve(lamp, type, &planeA, &planeB)) {
        m_preview.m_planeA.Copy(planeA);
        m_preview.m_planeB.Copy(planeB);
    }
    m_preview.Refresh();
}

int CSelLightCurveDlg::LoadTypeCurve(CString lampName, CString type, CurvePointArray* planeA,
                                     CurvePointArray* planeB) {
    const CString table = GetTypeCurveTable(lampName, type);
    if (table.IsEmpty()) return 0;
    return LoadCurvePoints(table, planeA, planeB);
}

CString CSelLightCurveDlg::GetTypeCurveTable(CString lampName, CString type) {
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return CString();
    return FirstValue(*db, CString("SELECT [配光曲线表] FROM [灯具型号] WHERE ") + SqlEquals("光源名称", lampName) +
                               " AND " + SqlEquals("灯具型号", type));
}

void CSelLightCurveDlg::OnOK() {
    const int row = SelectedRow(m_listTypes);
    if (row < 0) return;
    m_sLuminaireType = m_listTypes.GetItemText(row, 1);
    if (KpAccess* db = GetDbConnection(OrlumDotPath())) {
        CStringArray tables;
        const CString sql = CString("SELECT [配光曲线表] FROM [灯具型号] WHERE ") + SqlEquals("灯具型号", m_sLuminaireType) +
                            " AND " + SqlEquals("光源名称", m_listTypes.GetItemText(row, 0));
        if (db->GetSelData(tables, sql) > 0 && tables.GetSize() > 0) m_sCurveTable = tables[0];
    }
    EndDialog(IDOK);
}

BOOL CSelLightCurveDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

LRESULT CSelLightCurveDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }
