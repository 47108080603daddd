// The database dialogs' shared steps; see DatabaseDialogTools.h.
#include "luxplan/common/DatabaseDialogTools.h"

#include "KpAccess.h"
#include "KpStTable.h"
#include "luxplan/common/CIconButton.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/CSortableListCtrl.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/KpDlgDbExImPort.h"
#include "luxplan/common/PointCommandTools.h"

// Holds the steps the database dialogs share: dressing buttons, filling lists and combo boxes from
// queries, and deleting rows of 灯具型号 together with a table they name. The callers pass the
// connection and the SQL.
void SetButtonIcons(std::initializer_list<ButtonIcon> buttons) {
    for (const ButtonIcon& b : buttons) {
        b.button->SetIcon(b.icon, b.icon);
        b.button->SetColor(0, RGB(255, 255, 128), TRUE);
    }
}

void SetUpRecordList(CSortableListCtrl& list, const char* columns) {
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    list.SetColumns(columns);
    // Loaded last, since a saved column state needs the columns to be there.
    list.LoadColumnState();
}

void FillRecordList(CSortableListCtrl& list, KpAccess& db, const CString& sql, int columns) {
    list.DeleteAllItems();
    KpStTable rows;
    db.GetSelData(rows, sql);
    for (int r = 0; r < rows.GetTableLogicSize(); ++r) {
        CStringArray values;
        rows.GetValueRecord(values, r);
        // A record with fewer values than the list's columns is left out, which also keeps the
        // indexes below within the array.
        if (values.GetSize() < columns) continue;
        const int row = list.InsertItem(list.GetItemCount(), values[0]);
        // Uses the row InsertItem returned, which in a sorted list need not be the last.
        for (int c = 0; c < columns; ++c) list.SetItemText(row, c, values[c]);
    }
}

void FillMakerFilter(CComboBox& makers, KpAccess& db, const CString& sql) {
    db.GetSelData(makers, sql);
    // The query may already have delivered this entry; it is added just when missing, so it
    // doesn't appear twice.
    if (makers.FindStringExact(-1, kAllMakers) == CB_ERR) makers.AddString(kAllMakers);
    SelectExactly(makers, kAllMakers);
}

void AddAndSelect(CComboBox& combo, const CString& text) {
    int at = combo.FindStringExact(-1, text);
    // In a sorted combo box AddString returns the place where the text landed, so that index is
    // the one to select.
    if (at == CB_ERR) at = combo.AddString(text);
    combo.SetCurSel(at);
}

CString TypedText(const CComboBox& combo) {
    CString text;
    combo.GetWindowText(text);
    return text;
}

bool TableNamedInColumn(KpAccess& db, const char* column, const CString& table) {
    CStringArray tables;
    db.GetSelData(tables, CString("SELECT [") + column + "] FROM [灯具型号]");
    // Access ignores case in table names, so the comparison does too.
    for (int i = 0; i < (int)tables.GetSize(); ++i)
        if (tables[i].CompareNoCase(table) == 0) return true;
    return false;
}

bool DeleteRowsAndTheirTable(KpAccess& db, const CString& where, const char* column, const CString& table) {
    if (!db.BeginTrans()) return false;
    bool done = db.ExecuteSQL("DELETE FROM [灯具型号] WHERE " + where) != 0;
    // The rows are deleted first, so the search sees just the remaining ones: a table that another
    // row still names is kept. An empty name or a table not in the database counts as done.
    if (done && !table.IsEmpty() && !TableNamedInColumn(db, column, table) && db.IsTableInDatabase(table, "TABLE"))
        done = db.DeleteTable(table) != 0;
    if (done && db.CommitTrans()) return true;
    db.RollbackTrans();
    return false;
}

void RunDatabaseBackup() {
    if (!HasCurrentDocument()) return;
    CResourceOverride resources;
    KpDlgDbExImPort backup(nullptr);
    backup.DoModal();
}
