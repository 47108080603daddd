// The reflectance dialog; see CKpSetReflectivityDlg.h.
#include "CKpSetReflectivityDlg.h"

#include <cstdlib>

#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "sds.h"

namespace {

// A material without colour distinctions has the one colour "无".
const char kNoColour[] = "无";

// The condition both lookups share, so that the colours offered and the reflectance taken come
// from the same rows. The material stands between quote marks in the SQL and so goes through
// SqlQuoted first.
CString ofMaterial(const CString& material) {
    CString where;
    where.Format("[物体] = '%s'", (LPCSTR)SqlQuoted(material));
    return where;
}

// The caption of a button is the search key for the database: a caption changed in the dialog
// resource must match the text stored in the table, or its row is no longer found. OnColour also
// uses this to read the material field.
CString buttonText(CWnd& dialog, UINT id) {
    CString text;
    dialog.GetDlgItemText((int)id, text);
    return text;
}

}  // namespace

IMPLEMENT_DYNAMIC(CKpSetReflectivityDlg, CDialog)

BEGIN_MESSAGE_MAP(CKpSetReflectivityDlg, CDialog)
    ON_COMMAND_RANGE(IDC_REFLECT_MATERIAL_FIRST, IDC_REFLECT_MATERIAL_LAST, OnMaterial)
    ON_COMMAND_RANGE(IDC_REFLECT_COLOUR_FIRST, IDC_REFLECT_COLOUR_LAST, OnColour)
    ON_BN_CLICKED(IDC_REFLECT_PLUS, OnPlus)
    ON_BN_CLICKED(IDC_REFLECT_MINUS, OnMinus)
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

CKpSetReflectivityDlg::CKpSetReflectivityDlg(CWnd* parent) : CDialog(IDD, parent) {}

CKpSetReflectivityDlg::~CKpSetReflectivityDlg() = default;

void CKpSetReflectivityDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_REFLECT_VALUE, m_dReflectivity);
    DDX_Text(pDX, IDC_REFLECT_MATERIAL, m_sMaterial);
    DDX_Text(pDX, IDC_REFLECT_COLOUR, m_sColour);
}

BOOL CKpSetReflectivityDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    return TRUE;
}

// Leaves m_dReflectivity as it was when there is no connection or the query does not give exactly
// one value, so the earlier percentage stays. It changes the member only; the callers show it with
// UpdateData(FALSE).
void CKpSetReflectivityDlg::TakeReflectance(const CString& material, const CString& colour) {
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CString sql;
    sql.Format("SELECT [反射率] FROM [物体反射率] WHERE %s AND [颜色] = '%s'", (LPCSTR)ofMaterial(material),
               (LPCSTR)SqlQuoted(colour));
    CStringArray values;
    // The table holds a fraction and the dialog a percentage: "0.5" becomes 50.
    if (db->GetSelData(values, sql) == 1 && values.GetSize() == 1) m_dReflectivity = atof(values[0]) * 100;
}

// The colours are fetched before any control is touched, so a missing connection or an unknown
// material leaves buttons and fields as they were.
void CKpSetReflectivityDlg::OnMaterial(UINT id) {
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    const CString material = buttonText(*this, id);
    CStringArray colours;
    if (db->GetSelData(colours, "SELECT [颜色] FROM [物体反射率] WHERE " + ofMaterial(material)) < 1 ||
        colours.GetSize() < 1) {
        sds_alert("数据库中不存在此数据!");
        return;
    }
    // All six buttons are reset first, so that none keeps a colour of the material before: after
    // one with five colours, a material with two leaves the last four disabled.
    for (UINT button = IDC_REFLECT_COLOUR_FIRST; button <= IDC_REFLECT_COLOUR_LAST; ++button) {
        SetDlgItemText((int)button, kNoColour);
        if (CWnd* control = GetDlgItem((int)button)) control->EnableWindow(FALSE);
    }
    // Only a material without colours gets its reflectance here; for the others the value stays
    // until OnColour runs.
    if (colours[0] == kNoColour) {
        TakeReflectance(material, kNoColour);
    } else {
        // Six buttons: colours past the sixth are not offered.
        for (int i = 0; i < (int)colours.GetSize() && i <= IDC_REFLECT_COLOUR_LAST - IDC_REFLECT_COLOUR_FIRST; ++i) {
            SetDlgItemText(IDC_REFLECT_COLOUR_FIRST + i, colours[i]);
            if (CWnd* control = GetDlgItem(IDC_REFLECT_COLOUR_FIRST + i)) control->EnableWindow(TRUE);
        }
    }
    m_sMaterial = material;
    UpdateData(FALSE);
}

void CKpSetReflectivityDlg::OnColour(UINT id) {
    const CString colour = buttonText(*this, id);
    const CString material = buttonText(*this, IDC_REFLECT_MATERIAL);
    if (!GetDbConnection(KpDataPath())) return;
    TakeReflectance(material, colour);
    // Writes the old m_sColour into the colour field too, which is why the new colour is set after
    // this call.
    UpdateData(FALSE);
    // The colour shows at once; m_sColour takes it with the next reading
    // of the fields.
    SetDlgItemText(IDC_REFLECT_COLOUR, colour);
}

void CKpSetReflectivityDlg::Step(double percent) {
    // A value that does not read is reported, and the one before is stepped.
    UpdateData(TRUE);
    // The sum is held within 0 to 100: 95 stepped up gives 105 and is cut to 100, 5 stepped down
    // gives -5 and becomes 0.
    m_dReflectivity += percent;
    if (m_dReflectivity >= 100) m_dReflectivity = 100;
    else if (m_dReflectivity < 0) m_dReflectivity = 0;
    UpdateData(FALSE);
}

void CKpSetReflectivityDlg::OnPlus() { Step(10); }

void CKpSetReflectivityDlg::OnMinus() { Step(-10); }

BOOL CKpSetReflectivityDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

// Answers 1 to message 3333, where a window that does not handle it would give the default 0.
LRESULT CKpSetReflectivityDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }
