// What the luminaire and lamp database dialogs of both calculation methods
// (the two 灯具扩充 and 光源扩充) do alike: their icon buttons and record
// list set up, the list filled from a query, the maker filter filled with
// "全部" chosen, a typed entry kept in its combo, a luminaire's rows
// deleted with the table that only they named, and the databases' backup
// dialog opened.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include <initializer_list>

class CIconButton;
class CSortableListCtrl;
class KpAccess;

// The maker filter's entry that stands for every maker.
inline constexpr char kAllMakers[] = "全部";

struct ButtonIcon {
    CIconButton* button;
    WORD icon;
};

// Each button's icon, on the light yellow face of the database dialogs.
void SetButtonIcons(std::initializer_list<ButtonIcon> buttons);

// Grid lines and whole-row selection, the columns ("name,width;..."), and
// the widths the user left them at.
void SetUpRecordList(CSortableListCtrl& list, const char* columns);

// The list emptied, then a row for each record of the query that has at
// least the given number of values, showing that many. Through the
// sortable list's own SetItemText, so that every row keeps the texts it
// is sorted by.
void FillRecordList(CSortableListCtrl& list, KpAccess& db, const CString& sql, int columns);

// The combo filled with the query's values, "全部" added when they lack it,
// and "全部" chosen.
void FillMakerFilter(CComboBox& makers, KpAccess& db, const CString& sql);

// Adds the text when the combo has no such entry, and selects it.
void AddAndSelect(CComboBox& combo, const CString& text);
// What the combo's edit field shows, typed or chosen.
CString TypedText(const CComboBox& combo);

// Whether any row of 灯具型号 names the table in the column, in any letter
// case, as the database takes table names.
bool TableNamedInColumn(KpAccess& db, const char* column, const CString& table);
// The rows of 灯具型号 the condition selects, then the table when no row
// names it in the column any more, all or nothing: false when nothing went.
bool DeleteRowsAndTheirTable(KpAccess& db, const CString& where, const char* column, const CString& table);

// The databases' import and backup dialog, modal; nothing without a drawing.
void RunDatabaseBackup();
