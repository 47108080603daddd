// The point method's luminaire database dialog; see CAddDotLightDlg.h.
#include "CAddDotLightDlg.h"

#include "AddLightCurveDlg.h"
#include "KpAccess.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DatabaseDialogTools.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

namespace {

// Stands for a missing maker in both directions: TakeTypeFields stores it when the maker is blank
// or "全部", and OnDelete treats it as no maker condition at all.
const char kNoMaker[] = "通用";
const char kCurveSuffix[] = "配光曲线";
// The column that names a type's curve table.
const char kCurveTableColumn[] = "配光曲线表";
// A curve table's name fits the database's 64 with room to spare.
const int kLongestTableName = 62;

// The condition for one luminaire type. Lamp name and model together identify a type here; the
// maker is not part of the key, so rows that differ only in their maker match the same condition.
CString ofType(const CString& lampName, const CString& model) {
    return SqlEquals("光源名称", lampName) + " AND " + SqlEquals("灯具型号", model);
}

// The selected values are thrown away and only the return value of GetSelData is used. Callers
// test it with > 0 or < 1, so a zero or negative result reads as "no such row".
int rowsOf(KpAccess& db, const CString& sql) {
    CStringArray values;
    return db.GetSelData(values, sql);
}

}  // namespace

// The list answers NM_CLICK, a mouse click. Rows selected by code through SelectRow therefore do
// not run OnClickList, and the graph and m_sCurveTable keep the type clicked last.
BEGIN_MESSAGE_MAP(CAddDotLightDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_DOT_LAMPNAME, OnSelchangeLampName)
    ON_CBN_SELCHANGE(IDC_DOT_MAKER, OnSelchangeMaker)
    ON_NOTIFY(NM_CLICK, IDC_DOT_LIST, OnClickList)
    ON_BN_CLICKED(IDC_DOT_ADD, OnAdd)
    ON_BN_CLICKED(IDC_DOT_SAVE, OnSave)
    ON_BN_CLICKED(IDC_DOT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_DOT_EDITCURVE, OnEditCurve)
    ON_BN_CLICKED(IDC_DOT_BACKUP, OnBackup)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CAddDotLightDlg::CAddDotLightDlg(CWnd* parent) : CDialog(IDD, parent) {}

CAddDotLightDlg::~CAddDotLightDlg() = default;

// The model box is the one control exchanged by value, so UpdateData(TRUE) overwrites m_sModel
// with the typed text and UpdateData(FALSE) overwrites the box. The combos and the list are read
// directly through their control objects, which are bound once CDialog::OnInitDialog has run.
void CAddDotLightDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOT_BACKUP, m_btnBackup);
    DDX_Control(pDX, IDC_DOT_MAKER, m_cmbMaker);
    DDX_Control(pDX, IDC_DOT_GRAPH, m_graph);
    DDX_Control(pDX, IDC_DOT_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_DOT_EDITCURVE, m_btnEditCurve);
    DDX_Control(pDX, IDC_DOT_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_DOT_ADD, m_btnAdd);
    DDX_Control(pDX, IDC_DOT_LAMPNAME, m_cmbLampName);
    DDX_Control(pDX, IDC_DOT_LIST, m_list);
    DDX_Text(pDX, IDC_DOT_MODEL, m_sModel);
}

int CAddDotLightDlg::Say(const CString& text, UINT icon) { return MessageBox(text, kVaelmorCaption, MB_OK | icon); }

// The return value settles the focus. FALSE keeps it on the list, where RefreshLuminaireList has
// put it; the early TRUE without a connection lets Windows choose the first control of an empty
// dialog.
BOOL CAddDotLightDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    SetButtonIcons({{&m_btnBackup, IDI_DB_BACKUP},
                    {&m_btnSave, IDI_SAVE_RECORD},
                    {&m_btnEditCurve, IDI_EDIT_TABLE},
                    {&m_btnDelete, IDI_DELETE_RECORD},
                    {&m_btnAdd, IDI_ADD_LUMINAIRE}});
    SetUpRecordList(m_list, "光源名称,60;灯具型号,190;生产厂家,150");

    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return TRUE;
    db->GetSelData(m_cmbLampName, "SELECT [光源名称] FROM [灯具型号] ORDER BY [光源名称]");
    // RefreshLuminaireList reads the lamp name from the combo, so a name has to be selected before
    // it is called.
    m_cmbLampName.SetCurSel(0);
    RefreshLuminaireList();
    return FALSE;
}

// Enter and Esc would end the dialog; it ends only through its close box.
BOOL CAddDotLightDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// The condition comes without the word WHERE. The order of the columns is a contract with the
// handlers, which read the lamp name from column 0, the model from 1 and the maker from 2.
void CAddDotLightDlg::FillList(KpAccess& db, const CString& where) {
    FillRecordList(m_list, db, "SELECT [光源名称],[灯具型号],[生产厂家] FROM [灯具型号] WHERE " + where, 3);
}

// Rebuilds the maker combo and the list from the lamp name selected now, so callers that change
// the lamp name must select it first. The curve graph and m_sCurveTable are left alone.
void CAddDotLightDlg::RefreshLuminaireList() {
    if (!UpdateData(TRUE)) return;
    const CString lamp = SelectedText(m_cmbLampName);
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    FillMakerFilter(m_cmbMaker, *db, "SELECT [生产厂家] FROM [灯具型号] WHERE " + SqlEquals("光源名称", lamp));
    FillList(*db, SqlEquals("光源名称", lamp));
    m_list.SetFocus();
    SelectRow(m_list, 0);
    // Replaces the text that UpdateData(TRUE) has just read from the model box. With an empty list
    // the item text is empty, and so the box is cleared.
    m_sModel = m_list.GetItemText(0, 1);
    UpdateData(FALSE);
}

void CAddDotLightDlg::OnSelchangeLampName() { RefreshLuminaireList(); }

// "全部" lists the types of the selected lamp name, while a named maker lists that maker's types
// under every lamp name. The combo may still offer a maker whose last type has gone, so the rows
// are counted before the list is filled.
void CAddDotLightDlg::OnSelchangeMaker() {
    if (!UpdateData(TRUE) || m_cmbMaker.GetCount() == 0 || m_cmbMaker.GetCurSel() == CB_ERR) return;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    CString where;
    // Two passes at most. A maker without rows is removed and "全部" is tried next; that pass either
    // finds rows and breaks, or removes "全部" as well and returns.
    for (;;) {
        const CString maker = SelectedText(m_cmbMaker);
        where = maker == kAllMakers ? SqlEquals("光源名称", SelectedText(m_cmbLampName)) : SqlEquals("生产厂家", maker);
        if (rowsOf(*db, "SELECT [灯具型号] FROM [灯具型号] WHERE " + where) > 0) break;
        // A maker with no type left goes from the combo; "全部" follows,
        // and goes too when the lamp name has no type either.
        m_cmbMaker.DeleteString((UINT)m_cmbMaker.GetCurSel());
        if (maker == kAllMakers || SelectExactly(m_cmbMaker, kAllMakers) == CB_ERR) {
            // Nothing is left to filter by, so the combo is left without a selection and the list
            // keeps the rows it had.
            m_cmbMaker.SetCurSel(-1);
            UpdateData(FALSE);
            return;
        }
    }
    FillList(*db, where);
    m_list.SetFocus();
    SelectRow(m_list, 0);
    // A maker's rows can span several lamp names, so the lamp combo is moved to the name of the
    // first row.
    SelectExactly(m_cmbLampName, m_list.GetItemText(0, 0));
    UpdateData(FALSE);
}

// Brings the combos, the model box and the graph in line with the clicked row, and remembers its
// curve table as the template for the next new type.
void CAddDotLightDlg::OnClickList(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    if (!UpdateData(TRUE)) return;
    const int row = SelectedRow(m_list);
    // A click beside the rows can leave nothing selected; the fields then stay as they are.
    if (row < 0) return;
    const CString model = m_list.GetItemText(row, 1);
    // Selecting a combo entry by code sends no CBN_SELCHANGE, so these two calls do not refill the
    // list under the row just clicked.
    SelectExactly(m_cmbLampName, m_list.GetItemText(row, 0));
    SelectExactly(m_cmbMaker, m_list.GetItemText(row, 2));
    m_sModel = model;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    const CString lamp = SelectedText(m_cmbLampName);
    CStringArray tables;
    // Both the return value and the array size are tested because tables[0] must not be read from
    // an empty array.
    if (db->GetSelData(tables, "SELECT [配光曲线表] FROM [灯具型号] WHERE " + ofType(lamp, model)) < 1 ||
        tables.GetSize() < 1)
        return;
    // InsertType copies this table for a new type. It stays set until another row is clicked, even
    // when the list is refilled for another lamp name.
    m_sCurveTable = tables[0];
    CurvePointArray planeA, planeB;
    if (LoadDialogCurve(&planeA, &planeB, lamp, model)) {
        m_graph.m_planeA.Copy(planeA);
        m_graph.m_planeB.Copy(planeB);
    }
    m_graph.Refresh();
    UpdateData(FALSE);
}

// When several rows share the lamp name and model, the first one returned decides. A row whose
// table column is empty gives an empty name without a message.
CString CAddDotLightDlg::GetCurveTableName(CString lampName, CString model) {
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return CString();
    CStringArray tables;
    if (db->GetSelData(tables, "SELECT [配光曲线表] FROM [灯具型号] WHERE " + ofType(lampName, model)) < 1 ||
        tables.GetSize() < 1) {
        Say("请保存后再试试!", MB_ICONEXCLAMATION);
        return CString();
    }
    return tables[0];
}

int CAddDotLightDlg::LoadDialogCurve(CurvePointArray* planeA, CurvePointArray* planeB, CString lampName,
                                     CString model) {
    const CString table = GetCurveTableName(lampName, model);
    if (table.IsEmpty()) return 0;
    return LoadCurvePoints(table, planeA, planeB);
}

// Reads the typed text of the combos, since a new type's lamp name or maker need not be in their
// lists yet. Trimming comes before the tests, so a field of blanks counts as empty and the outputs
// carry no outer blanks. The outputs are meant for use only after a true return.
bool CAddDotLightDlg::TakeTypeFields(CString& lampName, CString& model, CString& maker, CString& table) {
    if (!UpdateData(TRUE)) return false;
    lampName = TypedText(m_cmbLampName);
    maker = TypedText(m_cmbMaker);
    model = m_sModel;
    lampName.Trim();
    model.Trim();
    maker.Trim();
    // "全部" is no maker; a type of no maker is stored as one of "通用".
    if (maker.IsEmpty() || maker == kAllMakers) maker = kNoMaker;
    if (lampName.IsEmpty()) {
        Say("[光源名称] 没填写!", MB_ICONSTOP);
        return false;
    }
    if (model.IsEmpty()) {
        Say("[灯具型号] 没填写!", MB_ICONSTOP);
        return false;
    }
    // Lamp name "LED" and model "A1" give "LEDA1配光曲线". The parts are joined without a separator,
    // so different pairs can give one name; OnAdd and OnSave check for that.
    table = lampName + model + kCurveSuffix;
    // The curve table is named after the type: a name KpAccess cannot make
    // a table of (a quote, a bracket, a semicolon) is refused here, before
    // a row names a table that could never be made.
    if (table.GetLength() > kLongestTableName || !KpAccess::IsTableName(table)) {
        Say("【名称】、【型号】不合法！\n总长度不可超出64字符！\n存在一些非法字符！", MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

bool CAddDotLightDlg::TypeExists(KpAccess& db, const CString& lampName, const CString& model) {
    return rowsOf(db, "SELECT [灯具型号] FROM [灯具型号] WHERE " + ofType(lampName, model)) > 0;
}

// The row goes in first and the table second, so a failed insert leaves no stray table. Without a
// template the row is inserted alone, and saving in the curve editor creates the table later.
void CAddDotLightDlg::InsertType(KpAccess& db, const CString& lampName, const CString& model, const CString& maker,
                                 const CString& table) {
    CString sql;
    sql.Format("INSERT INTO [灯具型号] ([光源名称],[灯具型号],[生产厂家],[配光曲线表]) VALUES ('%s','%s','%s','%s')",
               (LPCSTR)SqlQuoted(lampName), (LPCSTR)SqlQuoted(model), (LPCSTR)SqlQuoted(maker),
               (LPCSTR)SqlQuoted(table));
    if (!db.ExecuteSQL(sql)) {
        Say("更新数据库失败!", MB_ICONSTOP);
        return;
    }
    // A copy of the curve clicked last; none before the first click, and
    // a table of the name that is there already stays as it is. A copy
    // that fails takes its row back: no row names a table that is not
    // there.
    if (!m_sCurveTable.IsEmpty() && !db.IsTableInDatabase(table, "TABLE") &&
        !db.CreateTableFromTemplet(table, m_sCurveTable)) {
        // This condition can match only the row inserted above, because both callers reach
        // InsertType only after TypeExists found no row of this lamp name and model. A new caller
        // must make the same check, or older rows would go too.
        db.ExecuteSQL("DELETE FROM [灯具型号] WHERE " + ofType(lampName, model));
        Say("更新数据库失败!", MB_ICONSTOP);
    }
}

// Refuses an existing type, where OnSave would update it.
void CAddDotLightDlg::OnAdd() {
    CString lamp, model, maker, table;
    if (!TakeTypeFields(lamp, model, maker, table)) return;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    // Another type whose joined name gives the same table (A + BC, AB + C)
    // would share its curve: refused as the same type.
    if (TypeExists(*db, lamp, model) || TableNamedInColumn(*db, kCurveTableColumn, table)) {
        Say("此光源类型与灯具类型已经存在, 无法添加! ", MB_ICONSTOP);
        return;
    }
    InsertType(*db, lamp, model, maker, table);
    // The lamp name must be selected before the refresh, which lists the types of whatever name
    // the combo shows.
    AddAndSelect(m_cmbLampName, lamp);
    AddAndSelect(m_cmbMaker, maker);
    RefreshLuminaireList();
}

// Updates or inserts, depending on whether the lamp name and model exist. Typing another model and
// saving therefore adds a second type and leaves the old row in place.
void CAddDotLightDlg::OnSave() {
    CString lamp, model, maker, table;
    if (!TakeTypeFields(lamp, model, maker, table)) return;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    if (TypeExists(*db, lamp, model)) {
        CString sql;
        // Only the maker changes; the curve table column keeps its value. The condition goes in as
        // an argument and not as part of the format, so a percent sign in a name stays plain text.
        sql.Format("UPDATE [灯具型号] SET [生产厂家] = '%s' WHERE %s", (LPCSTR)SqlQuoted(maker),
                   (LPCSTR)ofType(lamp, model));
        if (!db->ExecuteSQL(sql)) Say("更新数据库失败!", MB_ICONSTOP);
    } else if (TableNamedInColumn(*db, kCurveTableColumn, table)) {
        Say("此光源类型与灯具类型已经存在, 无法添加! ", MB_ICONSTOP);
        return;
    } else {
        InsertType(*db, lamp, model, maker, table);
    }
    AddAndSelect(m_cmbLampName, lamp);
    if (!maker.IsEmpty()) AddAndSelect(m_cmbMaker, maker);
    RefreshLuminaireList();
}

// With a maker given, rows of the same type from other makers stay, and the curve table stays with
// them as long as one of them names it. Counting first lets a condition that matches nothing
// return false before anything is changed.
bool CAddDotLightDlg::DeleteType(KpAccess& db, const CString& lampName, const CString& model, const CString& maker,
                                 const CString& table) {
    CString where = ofType(lampName, model);
    if (!maker.IsEmpty()) where += " AND " + SqlEquals("生产厂家", maker);
    if (rowsOf(db, "SELECT [灯具型号] FROM [灯具型号] WHERE " + where) < 1) return false;
    return DeleteRowsAndTheirTable(db, where, kCurveTableColumn, table);
}

void CAddDotLightDlg::OnDelete() {
    // The selected row only permits the deletion. What is deleted is taken from the lamp combo,
    // the maker combo and the model box.
    if (!UpdateData(TRUE) || SelectedRow(m_list) < 0) return;
    const CString lamp = SelectedText(m_cmbLampName);
    CString maker = SelectedText(m_cmbMaker), model = m_sModel;
    model.Trim();
    // An empty maker drops the maker condition in DeleteType, so with "全部" or "通用" selected the
    // rows of this type go whatever their maker.
    if (maker == kAllMakers || maker == kNoMaker) maker.Empty();
    if (lamp.IsEmpty() || model.IsEmpty()) {
        Say("请选择要删除的灯具!", MB_ICONEXCLAMATION);
        return;
    }
    const CString named = "\n光源名称 = " + lamp + "\n灯具型号 = " + model;
    if (MessageBox("确定要删除" + named + "\n的灯具?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    if (!db) return;
    // The table name has to be fetched before the rows are deleted, since they are what holds it.
    CStringArray tables;
    if (db->GetSelData(tables, "SELECT [配光曲线表] FROM [灯具型号] WHERE " + ofType(lamp, model)) < 1 ||
        tables.GetSize() < 1)
        return;
    if (!DeleteType(*db, lamp, model, maker, tables[0])) Say("删除灯具:" + named + "\n出错!", MB_ICONEXCLAMATION);
    RefreshLuminaireList();
}

// Works on the stored type: GetCurveTableName looks the lamp name and model up in the database, so
// a type only typed in has to be saved first.
void CAddDotLightDlg::OnEditCurve() {
    if (!UpdateData(TRUE) || !HasCurrentDocument()) return;
    const CString lamp = SelectedText(m_cmbLampName);
    if (lamp.IsEmpty()) {
        Say("[光源名称] 没填写!", MB_ICONEXCLAMATION);
        return;
    }
    if (m_sModel.IsEmpty()) {
        Say("[灯具型号] 没填写!", MB_ICONEXCLAMATION);
        return;
    }
    const CString table = GetCurveTableName(lamp, m_sModel);
    if (table.IsEmpty()) return;
    // Declared before the editor so that it is destroyed after it and stays in force for the
    // editor's whole life.
    CResourceOverride resources;
    AddLightCurveDlg editor(nullptr);
    editor.m_tableName = table;
    editor.DoModal();
}

void CAddDotLightDlg::OnBackup() { RunDatabaseBackup(); }

BOOL CAddDotLightDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}
