// The illuminance standards dialog; see CStandardDlg.h.
#include "luxplan/common/CStandardDlg.h"

#include <cstdlib>

#include "CNewMainDlg.h"
#include "CNewSubDlg.h"
#include "KpAccess.h"
#include "KpIniFile.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

namespace {

// Shows the illuminance standards as a two-level tree and keeps the user's choice in ini sections.
// Each category is a row of 照度标准 and also the name of a table whose rows are its places; a new
// category's table starts with the rows of the template table named here. A click on a place reads
// its row into the dialog's fields. A right click stores the item in m_hMenuItem and sends the
// menu's command, whose handler works on that item. The tree is changed after the database has
// accepted the change.
const char kTemplate[] = "照度标准模板";
// The columns of a category's table after its ID, as the template has them.
const char kPlaceColumns[] = "[场所名称],[照度],[现行功率密度],[目标功率密度],[统一眩光],[显色指数]";

}  // namespace

BEGIN_MESSAGE_MAP(CStandardDlg, CDialog)
    ON_NOTIFY(NM_CLICK, IDC_STANDARD_TREE, OnClickTree)
    ON_NOTIFY(NM_RCLICK, IDC_STANDARD_TREE, OnRightClickTree)
    ON_COMMAND(ID_STANDARD_NEW_CATEGORY, OnNewCategory)
    ON_COMMAND(ID_STANDARD_NEW_PLACE, OnNewPlace)
    ON_COMMAND(ID_STANDARD_DELETE, OnDeleteItem)
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

CStandardDlg::CStandardDlg(CWnd* parent) : CDialog(IDD, parent) {}

CStandardDlg::~CStandardDlg() = default;

// Has to be called before the dialog is shown, because OnInitDialog reads the section. With an
// empty section just the dialog's own section is read and written.
int CStandardDlg::SetSchemeProfile(CString section, CString file) {
    m_sSchemeSection = section;
    m_sSchemeFile = file;
    return 1;
}

void CStandardDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STANDARD_TREE, m_tree);
    DDX_Text(pDX, IDC_STANDARD_TARGET_LPD, m_dTagLPD);
    DDX_Text(pDX, IDC_STANDARD_LPD, m_dStandLPD);
    DDX_Text(pDX, IDC_STANDARD_LUX, m_nStandLx);
    DDX_Text(pDX, IDC_STANDARD_UGR, m_nUGR);
    DDX_Text(pDX, IDC_STANDARD_RA, m_sRa);
}

void CStandardDlg::Say(const CString& text) { MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION); }

// Each current value goes in as the fallback, so a key the section lacks leaves it as it was.
// OnInitDialog relies on this when it calls twice: the second section overlays the first, key by
// key.
void CStandardDlg::ReadChoice(const CString& section, const CString& file, CString& category, CString& place) {
    category = KpIniFile::ReadKey(section, "父", category, file);
    place = KpIniFile::ReadKey(section, "子", place, file);
    // The settings are a file a person can edit: what the new-place dialog
    // would refuse is said, and the value shown stays.
    m_dTagLPD = KpIniFile::ReadKeyInRange(section, "m_dTagLPD", m_dTagLPD, 0.0, kMostPowerDensity, file);
    m_dStandLPD = KpIniFile::ReadKeyInRange(section, "m_dStandLPD", m_dStandLPD, 0.0, kMostPowerDensity, file);
    m_nStandLx = (int)KpIniFile::ReadKeyInRange(section, "m_nStandLx", (long)m_nStandLx, 0L, (long)kMostStandardLux, file);
    m_nUGR = (int)KpIniFile::ReadKeyInRange(section, "m_nUGR", (long)m_nUGR, 0L, (long)kMostGlareLimit, file);
    m_sRa = KpIniFile::ReadKey(section, "m_sRa", m_sRa, file);
}

// Uses the same keys as ReadChoice; a key renamed in one must be renamed in the other, or the
// saved value is no longer found.
void CStandardDlg::WriteChoice(const CString& section, const CString& file, const CString& category,
                               const CString& place) {
    KpIniFile::WriteKey(section, "父", category, file);
    KpIniFile::WriteKey(section, "子", place, file);
    KpIniFile::WriteKey(section, "m_dTagLPD", m_dTagLPD, file);
    KpIniFile::WriteKey(section, "m_dStandLPD", m_dStandLPD, file);
    KpIniFile::WriteKey(section, "m_nStandLx", m_nStandLx, file);
    KpIniFile::WriteKey(section, "m_nUGR", m_nUGR, file);
    KpIniFile::WriteKey(section, "m_sRa", m_sRa, file);
}

BOOL CStandardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return TRUE;
    CStringArray categories;
    db->GetSelData(categories, "SELECT [场所] FROM [照度标准] ORDER BY ID");
    for (int i = 0; i < (int)categories.GetSize(); ++i) {
        HTREEITEM category = m_tree.InsertItem(categories[i]);
        CString sql;
        // The category's text serves as the table name, so it has to match the table exactly.
        // Ordering by ID lists the places in the order they were added.
        sql.Format("SELECT [场所名称] FROM [%s] ORDER BY ID", (LPCSTR)SqlBracketed(categories[i]));
        CStringArray places;
        db->GetSelData(places, sql);
        for (int p = 0; p < (int)places.GetSize(); ++p) m_tree.InsertItem(places[p], category);
    }

    // The dialog's own title names its section of luxplan.ini; a scheme's
    // section, when there is one, has the last word.
    CString title, category, place;
    // The caption is the section's name, here and in OnOK, so a changed caption would start a new
    // section and leave the old settings unread.
    GetWindowText(title);
    ReadChoice(title, LuxGlobals().iniFile, category, place);
    if (!m_sSchemeSection.IsEmpty()) ReadChoice(m_sSchemeSection, m_sSchemeFile, category, place);
    UpdateData(FALSE);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_tooltip.AddTool(&m_tree, "点击右键可进行标准数据扩充");
    // The focus is set by hand, which is why the function ends with FALSE; TRUE would let the
    // dialog manager move it to the first control.
    m_tree.SetFocus();

    for (HTREEITEM root = m_tree.GetRootItem(); root; root = m_tree.GetNextSiblingItem(root)) {
        if (m_tree.GetItemText(root) != category) continue;
        m_tree.Expand(root, TVE_EXPAND);
        // The place is looked for under the saved category alone, since two categories may hold
        // places of the same name.
        for (HTREEITEM child = m_tree.GetChildItem(root); child; child = m_tree.GetNextSiblingItem(child)) {
            if (m_tree.GetItemText(child) != place) continue;
            // Selecting from code sends no NM_CLICK, so the fields keep the values read from the
            // settings and are not replaced by the database's.
            m_tree.SelectItem(child);
            break;
        }
        break;
    }
    return FALSE;
}

// Enter and Esc would end the dialog; the mouse's messages also go to the
// tooltip.
BOOL CStandardDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    // Messages can arrive before OnInitDialog has created the tooltip, and without a database it
    // isn't created, so its window is checked first.
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// The click notifications carry no item, so it is found from the cursor's position. HitTest also
// reports an item when the cursor is beside its label; TVHT_ONITEM accepts just the icon, label
// and state icon.
HTREEITEM CStandardDlg::ItemUnderCursor() const {
    CPoint point;
    ::GetCursorPos(&point);
    m_tree.ScreenToClient(&point);
    UINT flags = 0;
    HTREEITEM item = m_tree.HitTest(point, &flags);
    return item && (flags & TVHT_ONITEM) ? item : nullptr;
}

void CStandardDlg::OnClickTree(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    HTREEITEM item = ItemUnderCursor();
    if (!item || m_tree.ItemHasChildren(item)) return;
    HTREEITEM category = m_tree.GetParentItem(item);
    // A category without places has no children either and gets past the test above; having no
    // parent tells it from a place.
    if (!category) return;
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CString sql;
    // The order of the columns fixes the indexes used below: values[0] is 照度, values[3] 统一眩光,
    // values[4] 显色指数. One matching row gives five values.
    sql.Format("SELECT [照度],[现行功率密度],[目标功率密度],[统一眩光],[显色指数] FROM [%s] WHERE %s",
               (LPCSTR)SqlBracketed(m_tree.GetItemText(category)), (LPCSTR)SqlEquals("场所名称", m_tree.GetItemText(item)));
    CStringArray values;
    if (db->GetSelData(values, sql) != 1 || values.GetSize() != 5) {
        Say("数据库有误");
        return;
    }
    // What the new-place dialog refuses is the database's fault here: no
    // glare limit (truncated to a whole number) or illuminance beyond them.
    const double lux = atof(values[0]), ugr = atof(values[3]);
    // Written as a negated "within range", so that a NaN, for which every comparison is false, is
    // refused too. An empty value becomes 0 through atof and passes.
    if (!(lux >= 0 && lux <= kMostStandardLux) || !(ugr >= 0 && ugr <= kMostGlareLimit)) {
        Say("数据库有误!请检查" + m_tree.GetItemText(category) + "表的[照度],[统一眩光]");
        return;
    }
    // The members are assigned after all the checks, so a refused row leaves the shown values
    // alone. A glare limit of 19.6 is shown as 19.
    m_nStandLx = atoi(values[0]);
    m_dStandLPD = atof(values[1]);
    m_dTagLPD = atof(values[2]);
    m_nUGR = (int)ugr;
    m_sRa = values[4];
    UpdateData(FALSE);
}

void CStandardDlg::OnRightClickTree(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    HTREEITEM item = ItemUnderCursor();
    if (!item) return;
    // Stored before the menu opens, because the command handlers take their item from here.
    m_hMenuItem = item;
    CMenu menu;
    if (!menu.Attach(::LoadMenuA(LuxGlobals().instance, MAKEINTRESOURCE(IDR_STANDARD_MENU)))) return;
    // Submenu 0 belongs to a category, submenu 1 to a place; the menu resource must keep that
    // order.
    CMenu* popup = menu.GetSubMenu(m_tree.GetParentItem(item) ? 1 : 0);
    if (!popup) return;
    CPoint point;
    ::GetCursorPos(&point);
    // TPM_RETURNCMD makes the call return the chosen ID instead of posting WM_COMMAND; 0 means
    // that the menu was dismissed.
    const UINT command = (UINT)popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, this);
    if (!command) {
        m_hMenuItem = nullptr;
        return;
    }
    // SendMessage goes through the message map and returns when the handler has finished, so
    // m_hMenuItem is used while it still names the clicked item.
    SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// Creates the table, fills it from the template and lists it, all in one transaction, so a failed
// step leaves neither a table nor a row behind. The caller shows the failure text unless it is
// empty.
bool CStandardDlg::CreateCategory(KpAccess& db, const CString& name, CString& failure) {
    failure = "创建" + name + "失败!";
    // The new-category dialog lets only table names through; one that comes
    // another way is refused here as well.
    if (!KpAccess::IsTableName(name)) return false;
    if (!db.BeginTrans()) return false;
    // A make-table query would copy the rows without the ID's numbering,
    // and the places added later would have none to be ordered by.
    CString sql;
    sql.Format("CREATE TABLE [%s] ([ID] COUNTER PRIMARY KEY, [场所名称] TEXT(100), [照度] INT, [现行功率密度] DOUBLE, "
               "[目标功率密度] DOUBLE, [统一眩光] DOUBLE, [显色指数] INT)",
               (LPCSTR)name);
    bool done = db.ExecuteSQL(sql) != 0;
    if (done) {
        // ID is left out of the columns, so the counter numbers the copied rows anew, in the
        // template's order.
        sql.Format("INSERT INTO [%s] (%s) SELECT %s FROM [%s] ORDER BY [ID]", (LPCSTR)name, kPlaceColumns, kPlaceColumns,
                   kTemplate);
        done = db.ExecuteSQL(sql) != 0;
    }
    if (done) {
        // From here on the table is made and filled; if listing it or the commit fails, the work
        // is rolled back and the caller shows no message.
        failure.Empty();
        sql.Format("INSERT INTO [照度标准] ([场所]) VALUES ('%s')", (LPCSTR)SqlQuoted(name));
        done = db.ExecuteSQL(sql) != 0;
    }
    if (done && db.CommitTrans()) return true;
    db.RollbackTrans();
    return false;
}

void CStandardDlg::OnNewCategory() {
    if (!HasCurrentDocument()) return;
    CString name;
    {
        // The block limits the override to the dialog's lifetime; the name is copied out before
        // both are gone.
        CResourceOverride resources;
        CNewMainDlg dlg(nullptr);
        if (dlg.DoModal() != IDOK) {
            m_hMenuItem = nullptr;
            return;
        }
        name = dlg.m_sName;
    }
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray listed;
    db->GetSelData(listed, "SELECT [场所] FROM [照度标准] WHERE " + SqlEquals("场所", name));
    // Both are checked, since a table may exist without being listed, and a listed name may have
    // no table.
    if (db->IsTableInDatabase(name, "TABLE") || listed.GetSize() > 0) {
        Say("此内容已在数据库中存在!");
        return;
    }
    CString failure;
    if (!CreateCategory(*db, name, failure)) {
        if (!failure.IsEmpty()) Say(failure);
        return;
    }
    m_tree.InsertItem(name);
    m_hMenuItem = nullptr;
}

void CStandardDlg::OnNewPlace() {
    if (!HasCurrentDocument() || !m_hMenuItem) return;
    CString name;
    int lux = 0;
    double lpd = 0, targetLpd = 0, ugr = 0;
    UINT ra = 0;
    {
        CResourceOverride resources;
        CNewSubDlg dlg(nullptr);
        if (dlg.DoModal() != IDOK) {
            m_hMenuItem = nullptr;
            return;
        }
        name = dlg.m_sName;
        lux = dlg.m_nLux;
        lpd = dlg.m_dLPD;
        targetLpd = dlg.m_dTargetLPD;
        ugr = dlg.m_dUGR;
        ra = dlg.m_nRa;
    }
    // The right-clicked item may be a place or the category itself; either way the new place goes
    // under the category.
    HTREEITEM category = m_tree.GetParentItem(m_hMenuItem);
    if (!category) category = m_hMenuItem;
    const CString table = m_tree.GetItemText(category);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (table.IsEmpty() || !db) return;
    if (!db->IsTableInDatabase(table, "TABLE")) {
        Say("数据库有误!请检查" + table + "表是否存在!");
        return;
    }
    // A second row of the name would make both unreadable: a click looks
    // for exactly one.
    CString sql;
    sql.Format("SELECT [场所名称] FROM [%s] WHERE %s", (LPCSTR)SqlBracketed(table), (LPCSTR)SqlEquals("场所名称", name));
    CStringArray existing;
    if (db->GetSelData(existing, sql) > 0) {
        Say("此内容已在数据库中存在!");
        return;
    }
    // The values follow the order of kPlaceColumns. The formats round what is stored: a power
    // density of 10.26 becomes 10.3, a glare limit of 19.6 becomes 20. ID is omitted, so the
    // counter numbers the row, and the next load orders it by that number.
    sql.Format("INSERT INTO [%s] (%s) VALUES ('%s',%d,%.1f,%.1f,%.0f,%u)", (LPCSTR)SqlBracketed(table), kPlaceColumns,
               (LPCSTR)SqlQuoted(name), lux, lpd, targetLpd, ugr, ra);
    if (!db->ExecuteSQL(sql)) {
        Say("数据库操作失败!");
        return;
    }
    m_tree.InsertItem(name, category);
    m_hMenuItem = nullptr;
}

void CStandardDlg::OnDeleteItem() {
    if (!m_hMenuItem) return;
    if (MessageBox("是否确定删除?", kVaelmorCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
        m_hMenuItem = nullptr;
        return;
    }
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    HTREEITEM category = m_tree.GetParentItem(m_hMenuItem);
    CString sql;
    // An item with a parent is a place, which is one row of its category's table; otherwise the
    // whole category goes.
    if (category) {
        sql.Format("DELETE FROM [%s] WHERE %s", (LPCSTR)SqlBracketed(m_tree.GetItemText(category)),
                   (LPCSTR)SqlEquals("场所名称", m_tree.GetItemText(m_hMenuItem)));
        if (!db->ExecuteSQL(sql)) return;
    } else {
        // Table and row go together, so that a category is never listed
        // without its table.
        const CString name = m_tree.GetItemText(m_hMenuItem);
        if (!db->BeginTrans()) return;
        bool done = db->DeleteTable(name) != 0;
        if (done) done = db->ExecuteSQL("DELETE FROM [照度标准] WHERE " + SqlEquals("场所", name)) != 0;
        if (!done || !db->CommitTrans()) {
            db->RollbackTrans();
            return;
        }
    }
    // Deleting a category's item removes its places from the tree as well. The handle is invalid
    // afterwards, hence the reset.
    m_tree.DeleteItem(m_hMenuItem);
    m_hMenuItem = nullptr;
}

void CStandardDlg::OnOK() {
    // UpdateData returns FALSE when a number field holds text that can't be converted; the dialog
    // then stays open and nothing is written.
    if (!UpdateData(TRUE)) return;
    // A category chosen keeps its name and no place; nothing chosen keeps
    // neither, and the values shown stay those saved.
    CString category, place;
    if (HTREEITEM selected = m_tree.GetSelectedItem()) {
        if (HTREEITEM parent = m_tree.GetParentItem(selected)) {
            category = m_tree.GetItemText(parent);
            place = m_tree.GetItemText(selected);
        } else {
            category = m_tree.GetItemText(selected);
        }
    }
    CString title;
    GetWindowText(title);
    WriteChoice(title, LuxGlobals().iniFile, category, place);
    if (!m_sSchemeSection.IsEmpty()) WriteChoice(m_sSchemeSection, m_sSchemeFile, category, place);
    CDialog::OnOK();
}

BOOL CStandardDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

LRESULT CStandardDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }
