// The lumen method's luminaire database dialog; see CAddLightDlg.h.
#include "CAddLightDlg.h"

#include <afxdlgs.h>
#include <cstdlib>

#include "CAddCoDlg.h"
#include "CuTableGrid.h"
#include "KpAccess.h"
#include "file_checks.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DatabaseDialogTools.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

namespace {

// Keeps the luminaire records of the lumen method: lists them by lamp and maker, saves and deletes
// them, and opens the editor of their utilisation-factor tables. Choosing a lamp refills the maker
// filter and the list, then loads the first row into the fields through LoadClickedRow, as a click
// on a row does. A record is identified by lamp name and model together, and names its factor
// table in a column of its own. The table of the row loaded last is remembered, because OnSave
// copies it for a new luminaire. Saving and deleting both end by running the lamp selection again,
// so the list is read afresh from the database.
const char kPictureFolder[] = "照度曲线\\";
// The column that names a luminaire's CU table.
const char kCuTableColumn[] = "利用系数表";

// The list's columns, in the order of the query that fills it.
const char kListColumns[] = "[光源名称],[灯具型号],[距高比],[生产厂家],[位图]";
// These indexes must keep the order of kListColumns and of the headings set in OnInitDialog. A new
// column goes before kColumnCount, which tells FillRecordList how many values make up a row.
enum { kColLamp, kColModel, kColRatio, kColMaker, kColPicture, kColumnCount };

// The condition that picks out one luminaire. The queries that read, update and delete a record
// share it, so they agree on what makes a luminaire the same.
CString ofLuminaire(const CString& lampName, const CString& model) {
    return SqlEquals("光源名称", lampName) + " AND " + SqlEquals("灯具型号", model);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAddLightDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_LIGHT_LAMPNAME, OnSelchangeLampName)
    ON_CBN_SELCHANGE(IDC_LIGHT_MAKER, OnSelchangeMaker)
    ON_NOTIFY(NM_CLICK, IDC_LIGHT_LIST, OnClickList)
    ON_BN_CLICKED(IDC_LIGHT_PICTURE, OnChooseBitmap)
    ON_BN_CLICKED(IDC_LIGHT_SAVE, OnSave)
    ON_BN_CLICKED(IDC_LIGHT_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_LIGHT_EDIT_CU, OnEditCuTable)
    ON_BN_CLICKED(IDC_LIGHT_BACKUP, OnBackup)
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CAddLightDlg::CAddLightDlg(CWnd* parent) : CDialog(IDD, parent) {}

CAddLightDlg::~CAddLightDlg() = default;

void CAddLightDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIGHT_BACKUP, m_btnBackup);
    DDX_Control(pDX, IDC_LIGHT_MAKER, m_cmbMaker);
    DDX_Control(pDX, IDC_LIGHT_EDIT_CU, m_btnEditCu);
    DDX_Control(pDX, IDC_LIGHT_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_LIGHT_SAVE, m_btnSave);
    DDX_Control(pDX, IDC_LIGHT_LAMPNAME, m_cmbLampName);
    DDX_Control(pDX, IDC_LIGHT_PICTURE, m_btnPicture);
    DDX_Control(pDX, IDC_LIGHT_LIST, m_list);
    // Text that is not a number makes this exchange fail and UpdateData(TRUE) return FALSE, which
    // is why the handlers give up at once when it does.
    DDX_Text(pDX, IDC_LIGHT_RATIO, m_dRatio);
    DDX_Text(pDX, IDC_LIGHT_MODEL, m_sModel);
}

int CAddLightDlg::Say(const CString& text, UINT icon) { return MessageBox(text, kVaelmorCaption, MB_OK | icon); }

BOOL CAddLightDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the control members; the icons and list
    // columns set below need them attached.
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    SetButtonIcons({{&m_btnEditCu, IDI_EDIT_TABLE},
                    {&m_btnDelete, IDI_DELETE_RECORD},
                    {&m_btnSave, IDI_SAVE_RECORD},
                    {&m_btnBackup, IDI_DB_BACKUP}});
    SetUpRecordList(m_list, "光源名称,60;灯具型号,190;距高比,50;生产厂家,150;位图,50");

    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return TRUE;
    db->GetSelData(m_cmbLampName, "SELECT [光源名称] FROM [灯具型号] ORDER BY [光源名称]");
    FillList(*db, "");
    m_cmbLampName.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand to fill the maker filter,
    // the list and the fields.
    OnSelchangeLampName();
    // FALSE keeps the focus that OnSelchangeLampName gave the list; TRUE would let Windows move it
    // to the first control.
    return FALSE;
}

// Enter and Esc would end the dialog; it ends only through its close box.
BOOL CAddLightDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// An empty condition lists every luminaire, sorted by lamp name. Any other text is placed in the
// statement as it stands, so callers build it with SqlEquals, which takes the value apart from the
// SQL around it.
void CAddLightDlg::FillList(KpAccess& db, const CString& where) {
    CString sql = CString("SELECT ") + kListColumns + " FROM [灯具型号]";
    sql += where.IsEmpty() ? CString(" ORDER BY [光源名称]") : " WHERE " + where;
    FillRecordList(m_list, db, sql, kColumnCount);
}

void CAddLightDlg::OnSelchangeLampName() {
    if (!UpdateData(TRUE)) return;
    const CString lamp = SelectedText(m_cmbLampName);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    FillMakerFilter(m_cmbMaker, *db,
                    "SELECT [生产厂家] FROM [灯具型号] WHERE " + SqlEquals("光源名称", lamp) +
                        " AND [生产厂家] <> '' GROUP BY [生产厂家]");
    FillList(*db, SqlEquals("光源名称", lamp));
    UpdateData(FALSE);
    m_list.SetFocus();
    SelectRow(m_list, 0);
    // Selecting a row in code raises no NM_CLICK, so its fields are loaded explicitly.
    LoadClickedRow();
}

void CAddLightDlg::OnSelchangeMaker() {
    if (!UpdateData(TRUE)) return;
    const CString lamp = SelectedText(m_cmbLampName);
    const CString maker = SelectedText(m_cmbMaker);
    if (maker.IsEmpty()) return;
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CString where = SqlEquals("光源名称", lamp);
    // The entry for all makers is no maker's name, so it adds no condition and leaves the lamp
    // alone to filter the list.
    if (maker != kAllMakers) where += " AND " + SqlEquals("生产厂家", maker);
    FillList(*db, where);
    m_list.SetFocus();
    SelectRow(m_list, 0);
    if (m_list.GetItemCount() > 0) {
        SelectExactly(m_cmbLampName, m_list.GetItemText(0, kColLamp));
        m_sModel = m_list.GetItemText(0, kColModel);
        m_dRatio = atof(m_list.GetItemText(0, kColRatio));
    }
    UpdateData(FALSE);
}

void CAddLightDlg::OnClickList(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    if (!UpdateData(TRUE)) return;
    LoadClickedRow();
}

// Copies the selected row into the fields, then asks the database for the factor table's name,
// which the list does not show. The lamp box and the model must be set first, since the query is
// built from them.
void CAddLightDlg::LoadClickedRow() {
    const int row = SelectedRow(m_list);
    if (row < 0) return;
    SelectExactly(m_cmbLampName, m_list.GetItemText(row, kColLamp));
    m_sModel = m_list.GetItemText(row, kColModel);
    m_dRatio = atof(m_list.GetItemText(row, kColRatio));
    SelectExactly(m_cmbMaker, m_list.GetItemText(row, kColMaker));
    m_sPicture = m_list.GetItemText(row, kColPicture);
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray tables;
    if (db->GetSelData(tables, "SELECT [利用系数表] FROM [灯具型号] WHERE " +
                                   ofLuminaire(SelectedText(m_cmbLampName), m_sModel)) < 1 ||
        tables.GetSize() < 1)
        return;
    m_sCuTable = tables[0];
    if (ShowPicture(m_sPicture) < 0)
        Say(LuxGlobals().txtPath + kPictureFolder + m_sPicture + "位图不存在!", MB_ICONEXCLAMATION);
    UpdateData(FALSE);
}

// Returns 1 when the picture is shown, 0 when the folder has no such file and -1 when the file is
// there but does not load as a bitmap. In the last two cases the button keeps the picture it had.
int CAddLightDlg::ShowPicture(const CString& name) {
    const CString path = LuxGlobals().txtPath + kPictureFolder + name;
    if (!baseutil::FileExists(path)) return 0;
    auto* bitmap = (HBITMAP)::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!bitmap) return -1;
    // SetBitmap hands back the bitmap it replaces without freeing it; without the DeleteObject
    // each change of picture would leak one.
    if (HBITMAP previous = m_btnPicture.SetBitmap(bitmap)) ::DeleteObject(previous);
    return 1;
}

void CAddLightDlg::OnChooseBitmap() {
    if (!UpdateData(TRUE)) return;
    CFileDialog chooser(TRUE, nullptr, LuxGlobals().txtPath + kPictureFolder + m_sPicture, OFN_HIDEREADONLY,
                        "BMP files (*.Bmp)|*.Bmp||", nullptr);
    if (chooser.DoModal() != IDOK) return;
    // Only the name is kept: the picture is looked for in "照度曲线\",
    // whichever folder it was chosen in.
    m_sPicture = chooser.GetFileName();
    // The file is loaded from the picture folder, not from where it was chosen: picking a.bmp
    // elsewhere succeeds only if the folder holds an a.bmp too. Success changes the list cell
    // alone; the database gets the name when the record is saved.
    if (ShowPicture(m_sPicture) > 0) {
        const int row = SelectedRow(m_list);
        if (row >= 0) m_list.SetItemText(row, kColPicture, m_sPicture);
        UpdateData(FALSE);
        return;
    }
    CString warning;
    warning.Format("ERR AT 位图不存在!\n保证位图文件存在 <安装目录>%s 下!", kPictureFolder);
    Say(warning, MB_ICONEXCLAMATION);
}

// Updates the record when lamp and model already exist, otherwise inserts a new one. Since those
// two are the key, changing either in the fields and saving adds a luminaire and leaves the former
// one in place. The names are read as typed, so a lamp or maker not yet in the boxes can be
// entered.
void CAddLightDlg::OnSave() {
    if (!UpdateData(TRUE)) return;
    CString lamp = TypedText(m_cmbLampName);
    CString maker = TypedText(m_cmbMaker);
    lamp.Trim();
    m_sModel.Trim();
    // "全部" names every maker in the filter; a luminaire saved while it
    // shows has no maker of its own.
    if (maker == kAllMakers) maker.Empty();
    if (lamp.IsEmpty()) {
        Say("[光源名称] 没填写!", MB_ICONSTOP);
        return;
    }
    if (m_sModel.IsEmpty()) {
        Say("[灯具型号] 没填写!", MB_ICONSTOP);
        return;
    }
    // Lamp and model joined name the luminaire's factor table: "T5" and "A1" give "T5A1". The name
    // is checked before the database is touched, since the insert stores it and the copy below
    // creates a table under it.
    const CString table = lamp + m_sModel;
    if (!cutable::IsStorableTableName(table)) {
        Say("【名称】、【型号】不合法！\n总长度不可超出64字符！\n存在一些非法字符！", MB_ICONEXCLAMATION);
        return;
    }
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray existing;
    CString sql;
    if (db->GetSelData(existing, "SELECT * FROM [灯具型号] WHERE " + ofLuminaire(lamp, m_sModel)) > 0) {
        // Only ratio, picture and maker change; the key and the table's name stay, so the factor
        // table remains attached to its luminaire.
        sql.Format("UPDATE [灯具型号] SET [距高比] = %f,[位图] = '%s',[生产厂家] = '%s' WHERE %s", m_dRatio,
                   (LPCSTR)SqlQuoted(m_sPicture), (LPCSTR)SqlQuoted(maker), (LPCSTR)ofLuminaire(lamp, m_sModel));
        if (!db->ExecuteSQL(sql)) Say("更新数据库失败!", MB_ICONSTOP);
    } else if (TableNamedInColumn(*db, kCuTableColumn, table)) {
        // Another lamp type and model join to the same name (A + BC and
        // AB + C): the two would share one table, and deleting either
        // would take the other's.
        Say("此光源类型与灯具类型已经存在, 无法添加! ", MB_ICONSTOP);
        return;
    } else {
        sql.Format("INSERT INTO [灯具型号] ([光源名称],[灯具型号],[距高比],[生产厂家],[位图],[利用系数表]) VALUES "
                   "('%s','%s',%f,'%s','%s','%s')",
                   (LPCSTR)SqlQuoted(lamp), (LPCSTR)SqlQuoted(m_sModel), m_dRatio, (LPCSTR)SqlQuoted(maker),
                   (LPCSTR)SqlQuoted(m_sPicture), (LPCSTR)SqlQuoted(table));
        // The copying is done by the last operand of the condition below, so
        // CreateTableFromTemplet runs only after a successful insert and when all the tests before
        // it hold. Reordering the operands could copy over a missing source or an existing table.
        if (!db->ExecuteSQL(sql)) Say("更新数据库失败!", MB_ICONSTOP);
        // A copy of the table of the luminaire clicked last; none before
        // the first click, and a table of the name that is there already
        // stays as it is. A copy that fails takes its row back: no row
        // names a table that is not there.
        else if (!m_sCuTable.IsEmpty() && !db->IsTableInDatabase(table, "TABLE") &&
                 db->IsTableInDatabase(m_sCuTable, "TABLE") && !db->CreateTableFromTemplet(table, m_sCuTable)) {
            db->ExecuteSQL("DELETE FROM [灯具型号] WHERE " + ofLuminaire(lamp, m_sModel));
            Say("更新数据库失败!", MB_ICONSTOP);
            return;
        }
    }
    // OnSelchangeLampName works from the box's selection, so a newly typed lamp must be added and
    // selected before it runs.
    AddAndSelect(m_cmbLampName, lamp);
    if (!maker.IsEmpty()) AddAndSelect(m_cmbMaker, maker);
    OnSelchangeLampName();
}

// A row must be selected, but the luminaire deleted is the one named in the lamp and model fields,
// which the question repeats.
void CAddLightDlg::OnDelete() {
    if (!UpdateData(TRUE) || SelectedRow(m_list) < 0) return;
    const CString lamp = SelectedText(m_cmbLampName);
    if (lamp.IsEmpty() || m_sModel.IsEmpty()) {
        Say("请选择要删除的灯具!", MB_ICONEXCLAMATION);
        return;
    }
    const CString named = "\n光源名称 = " + lamp + "\n灯具型号 = " + m_sModel;
    if (MessageBox("确定要删除" + named + "\n的灯具?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray tables;
    // The table's name is read before the deletion, because the record that holds it is about to
    // go and DeleteRowsAndTheirTable needs it.
    if (db->GetSelData(tables, "SELECT [利用系数表] FROM [灯具型号] WHERE " + ofLuminaire(lamp, m_sModel)) < 1 ||
        tables.GetSize() < 1)
        return;
    if (!DeleteRowsAndTheirTable(*db, ofLuminaire(lamp, m_sModel), kCuTableColumn, tables[0])) {
        Say("删除灯具:" + named + "\n出错!", MB_ICONEXCLAMATION);
        return;
    }
    OnSelchangeLampName();
}

void CAddLightDlg::OnEditCuTable() {
    if (!HasCurrentDocument() || !UpdateData(TRUE)) return;
    const CString lamp = SelectedText(m_cmbLampName);
    if (lamp.IsEmpty()) {
        Say("[光源名称] 没填写!", MB_ICONEXCLAMATION);
        return;
    }
    if (m_sModel.IsEmpty()) {
        Say("[灯具型号] 没填写!", MB_ICONEXCLAMATION);
        return;
    }
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db) return;
    CStringArray tables;
    // The table's name comes from the stored record, not from the row loaded last, so it belongs
    // to the lamp and model now in the fields. A luminaire that is not saved yet has no record and
    // cannot be edited.
    if (db->GetSelData(tables, "SELECT [利用系数表] FROM [灯具型号] WHERE " + ofLuminaire(lamp, m_sModel)) < 1 ||
        tables.GetSize() < 1) {
        Say("请保存后再试试!", MB_ICONEXCLAMATION);
        return;
    }
    // Declared ahead of the editor so that it stays alive through the editor's construction and
    // its whole modal run.
    CResourceOverride resources;
    CAddCoDlg editor(nullptr);
    // Must be set before DoModal, whose OnInitDialog loads the table by this name. If no such
    // table exists, the editor creates it on saving.
    editor.m_sTableName = tables[0];
    editor.DoModal();
}

void CAddLightDlg::OnBackup() { RunDatabaseBackup(); }

// A parent gets WM_DESTROY before its child windows are destroyed, so the button can still give
// back its bitmap here.
void CAddLightDlg::OnDestroy() {
    // The button shows the picture without owning it.
    if (::IsWindow(m_btnPicture.m_hWnd))
        if (HBITMAP shown = m_btnPicture.SetBitmap(nullptr)) ::DeleteObject(shown);
    CDialog::OnDestroy();
}

BOOL CAddLightDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}
