// The luminaire setting dialog; see CSetLightDlg.h.
#include "CSetLightDlg.h"

#include <cmath>
#include <cstdlib>

#include "CQueryCoDlg.h"
#include "KpAccess.h"
#include "KpStTable.h"
#include "KpStr.h"
#include "UtilisationFactor.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DatabaseDialogTools.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

namespace {

// Lets the user pick a luminaire by lamp type and model, and works out its utilisation factor for
// the caller's room. The choice runs as a cascade: OnInitDialog fills the lamp types,
// OnLampTypeChanged lists the models of one type, and OnModelChanged loads the model's record,
// picture and names and interpolates the factor. The reflectances and m_dRCR must therefore be set
// before the dialog opens. Names added or removed are written to the database at once, so Cancel
// does not take them back.
const char kPictureFolder[] = "照度曲线\\";
const char kNoModel[] = "没选择";

CString percent(double fraction) {
    CString text;
    text.Format("%.0f", fraction * 100);
    return text + "%";
}

}  // namespace

BEGIN_MESSAGE_MAP(CSetLightDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_SETLIGHT_LAMPTYPE, OnLampTypeChanged)
    ON_LBN_SELCHANGE(IDC_SETLIGHT_MODELS, OnModelChanged)
    ON_EN_KILLFOCUS(IDC_SETLIGHT_CU, OnCuKillFocus)
    ON_BN_CLICKED(IDC_SETLIGHT_VIEW_CU, OnViewCuTable)
    ON_BN_CLICKED(IDC_SETLIGHT_ADD_NAME, OnAddName)
    ON_BN_CLICKED(IDC_SETLIGHT_REMOVE_NAME, OnRemoveName)
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

CSetLightDlg::CSetLightDlg(CWnd* parent) : CDialog(IDD, parent) {}

CSetLightDlg::~CSetLightDlg() = default;

void CSetLightDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SETLIGHT_MODELS, m_listModels);
    DDX_Text(pDX, IDC_SETLIGHT_RATIO, m_sSpacingRatio);
    // The factor is exchanged before the name and the lamp type. A text that is no number ends the
    // read here, leaving those two members as they were.
    DDX_Text(pDX, IDC_SETLIGHT_CU, m_dCU);
    DDX_CBString(pDX, IDC_SETLIGHT_NAME, m_sName);
    DDX_CBString(pDX, IDC_SETLIGHT_LAMPTYPE, m_sLampType);
}

void CSetLightDlg::Say(const CString& text) { MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION); }

BOOL CSetLightDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    const ControlTip tips[] = {{IDC_SETLIGHT_LAMPTYPE, "光源的类型"},
                               {IDC_SETLIGHT_MODELS, "灯具的型号"},
                               {IDC_SETLIGHT_ADD_NAME, "添加灯具型号"},
                               {IDC_SETLIGHT_REMOVE_NAME, "删除灯具型号"},
                               {IDC_SETLIGHT_VIEW_CU, "查看利用表"}};
    CreateControlTips(m_tooltip, *this, tips);

    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return TRUE;
    CStringArray lampTypes;
    db->GetSelData(lampTypes, "SELECT [光源名称] FROM [灯具型号] ORDER BY [光源名称]");
    CComboBox* list = static_cast<CComboBox*>(GetDlgItem(IDC_SETLIGHT_LAMPTYPE));
    list->ResetContent();
    for (int i = 0; i < (int)lampTypes.GetSize(); ++i) {
        // The table has a row per luminaire, so a lamp type can come back many times. Blank ones
        // are dropped and the rest listed once, compared without regard to case.
        if (lampTypes[i].IsEmpty()) continue;
        bool listed = false;
        for (int at = 0; at < list->GetCount() && !listed; ++at) {
            CString entry;
            list->GetLBText(at, entry);
            listed = entry.CompareNoCase(lampTypes[i]) == 0;
        }
        if (!listed) list->AddString(lampTypes[i]);
    }
    // Puts the preset lamp type back into the combo now that its list is filled. OnLampTypeChanged
    // starts by reading the controls, and would otherwise replace m_sLampType with the emptied
    // combo's text.
    UpdateData(FALSE);
    OnLampTypeChanged();
    return TRUE;
}

void CSetLightDlg::OnLampTypeChanged() {
    if (!UpdateData(TRUE)) return;
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray models;
    db->GetSelData(models, "SELECT [灯具型号] FROM [灯具型号] WHERE " + SqlEquals("光源名称", m_sLampType) +
                               " ORDER BY [灯具型号]");
    m_listModels.ResetContent();
    for (int i = 0; i < (int)models.GetSize(); ++i) m_listModels.AddString(models[i]);
    m_listModels.SetCurSel(0);
    UpdateData(FALSE);
    // Selecting an entry by code sends no notification, so the model's handler is called directly.
    // With no models the selection fails and the handler takes its empty-list branch.
    OnModelChanged();
}

void CSetLightDlg::OnModelChanged() {
    if (!UpdateData(TRUE)) return;
    if (m_listModels.GetCount() == 0) {
        // A lamp type without models: nothing is chosen, and OK refuses
        // the factor of nothing, so that the previous type's model cannot
        // come back under this type.
        m_sModel = kNoModel;
        m_sSpacingRatio = "0";
        m_sCuTable.Empty();
        m_dCU = 0;
        m_sName.Empty();
        static_cast<CComboBox*>(GetDlgItem(IDC_SETLIGHT_NAME))->ResetContent();
        ShowPicture(nullptr);
        UpdateData(FALSE);
        return;
    }
    if (m_listModels.GetCurSel() == LB_ERR) m_listModels.SetCurSel(0);
    m_listModels.GetText(m_listModels.GetCurSel(), m_sModel);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    KpStTable rows;
    db->GetSelData(rows, "SELECT [距高比],[位图],[利用系数表] FROM [灯具型号] WHERE " + SqlEquals("灯具型号", m_sModel) +
                             " AND " + SqlEquals("光源名称", m_sLampType));
    // Ratio, picture and table must come from one record, so no match stops here just as
    // duplicates do.
    if (rows.GetTableLogicSize() != 1) {
        Say("<灯具型号>中有相同的型号和光源:" + m_sModel + m_sLampType + "!");
        return;
    }
    CStringArray values;
    rows.GetValueRecord(values, 0);
    if (values.GetSize() != 3) return;
    // The values follow the column order of the SELECT: spacing ratio, bitmap file name, name of
    // the utilisation-factor table.
    m_sSpacingRatio = values[0];
    const CString path = LuxGlobals().txtPath + kPictureFolder + values[1];
    auto* bitmap = (HBITMAP)::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    // A missing picture is reported but does not stop the choice; the null handle then clears the
    // previous model's picture.
    if (!bitmap) Say(path + "位图不存在!");
    ShowPicture(bitmap);
    m_sCuTable = values[2];
    CString rounded;
    // Rounding through text keeps the member equal to what the edit shows: 0.5678 becomes 0.568.
    // Choosing a model thus replaces a factor typed earlier.
    rounded.Format("%.3f", InterpolateUtilisationFactor(m_sCuTable, m_dCeilingReflect, m_dWallReflect, m_dRCR));
    m_dCU = atof(rounded);

    CStringArray names;
    if (db->GetSelData(names, "SELECT [名称] FROM [灯具型号] WHERE " + SqlEquals("灯具型号", m_sModel)) < 1 ||
        names.GetSize() < 1)
        return;
    CStringArray pieces;
    // The names of a model are kept in one column, separated by "^". The last piece becomes the
    // name shown.
    KpStr::SplitStrBySymbol(pieces, names[0], "^");
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SETLIGHT_NAME));
    combo->ResetContent();
    for (int i = 0; i < (int)pieces.GetSize(); ++i) combo->AddString(pieces[i]);
    m_sName = pieces.GetSize() > 0 ? pieces[pieces.GetSize() - 1] : CString();
    UpdateData(FALSE);
}

// Takes ownership of the bitmap. The static control hands back the handle it held before, which is
// deleted here, as is a new bitmap that finds no control. Null clears the picture.
void CSetLightDlg::ShowPicture(HBITMAP bitmap) {
    auto* picture = static_cast<CStatic*>(GetDlgItem(IDC_SETLIGHT_PICTURE));
    if (!picture) {
        if (bitmap) ::DeleteObject(bitmap);
        return;
    }
    if (HBITMAP previous = picture->SetBitmap(bitmap)) ::DeleteObject(previous);
}

void CSetLightDlg::OnCuKillFocus() {
    UpdateData(TRUE);
    if (m_dCU >= 1) {
        Say("利用系数不可大于1 !");
        // A factor of 1 or more is replaced, so 1.2 becomes 0.99. Zero and negative values stay
        // until OnOK refuses them.
        m_dCU = 0.99;
    }
    UpdateData(FALSE);
}

void CSetLightDlg::OnViewCuTable() {
    if (!HasCurrentDocument()) return;
    UpdateData(TRUE);
    CResourceOverride resources;
    CQueryCoDlg query(nullptr);
    query.m_dCU = m_dCU;
    query.m_sCeiling = percent(m_dCeilingReflect);
    query.m_sWall = percent(m_dWallReflect);
    // A room of no floor has no cavity ratio to take the index of.
    const bool noRatio = !std::isfinite(m_dRCR) || std::fabs(m_dRCR) < 0.001;
    // The room index is 5 / RCR: a ratio of 2.5 shows as "2.000". Ratios within 0.001 of zero show
    // "0.000" instead of a huge or infinite number.
    query.m_sRoomIndex.Format("%.3f", noRatio ? 0.0 : 5 / m_dRCR);
    query.m_sTableName = m_sCuTable;
    if (query.DoModal() != IDOK) return;
    // Reached only through the look-up's OK, which has already held the factor above 0 and below
    // 1.
    m_dCU = query.m_dCU;
    UpdateData(FALSE);
}

CString CSetLightDlg::JoinedNames(bool withoutEmpty) const {
    const auto* combo = static_cast<const CComboBox*>(GetDlgItem(IDC_SETLIGHT_NAME));
    CString joined;
    for (int i = 0; combo && i < combo->GetCount(); ++i) {
        CString entry;
        combo->GetLBText(i, entry);
        if (withoutEmpty && entry.IsEmpty()) continue;
        // Each name is followed by the separator, the last one too: A and B give "A^B^", and an
        // empty list gives an empty text.
        joined += entry + "^";
    }
    return joined;
}

void CSetLightDlg::StoreNames(const CString& joined) {
    const int at = m_listModels.GetCurSel();
    CString model;
    if (at != LB_ERR) m_listModels.GetText(at, model);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CString sql;
    // The condition names the model alone, so its rows under every lamp type get the same list.
    // OnModelChanged reads the names by model alone as well.
    sql.Format("UPDATE [灯具型号] SET [名称] = '%s' WHERE %s", (LPCSTR)SqlQuoted(joined), (LPCSTR)SqlEquals("灯具型号", model));
    db->ExecuteSQL(sql);
}

void CSetLightDlg::OnAddName() {
    if (!UpdateData(TRUE) || m_sName.IsEmpty()) return;
    AddAndSelect(*static_cast<CComboBox*>(GetDlgItem(IDC_SETLIGHT_NAME)), m_sName);
    if (m_sName.Find('\'') >= 0) {
        Say("存在非法字符 ' ");
        return;
    }
    // The whole list is rewritten from the combo, not appended to, so the new name must already be
    // in it.
    StoreNames(JoinedNames(true));
}

void CSetLightDlg::OnRemoveName() {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SETLIGHT_NAME));
    const int at = combo->GetCurSel();
    if (at != CB_ERR) combo->DeleteString((UINT)at);
    combo->SetCurSel(0);
    CString joined = JoinedNames(false);
    // Removing the last name stores a lone separator, so this path never writes an empty text to
    // the column.
    if (joined.IsEmpty()) joined = "^";
    StoreNames(joined);
}

void CSetLightDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (m_dCU >= 1.0) {
        Say("利用系数不可大于1!");
        return;
    }
    if (m_dCU <= 0) {
        Say("利用系数不可小于等于0!");
        return;
    }
    ShowPicture(nullptr);
    CDialog::OnOK();
}

// Enter and Esc would end the dialog; every other message also goes to
// the tooltips.
BOOL CSetLightDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

void CSetLightDlg::OnDestroy() {
    // Cancel does not pass through OnOK, so the picture is freed here, while the child controls
    // still exist. After OnOK the control holds nothing and this call has no effect.
    ShowPicture(nullptr);
    CDialog::OnDestroy();
}

BOOL CSetLightDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

LRESULT CSetLightDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }
