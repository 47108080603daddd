// What the two utilisation-factor dialogs - the table editor and the
// look-up - share: the layout of a CU table of "KpData.mdb" (100 rows, ten
// pairs of ceiling-cavity and wall reflectance classes, each with the room
// cavity ratios 1 to 10) and the grid of 13 rows and 11 columns they show
// it in. Rows 0 and 1 hold the ceiling and wall classes over the ten data
// columns, row 2 the heading of the row labels, rows 3 to 12 one room
// cavity ratio each. Nothing but the data marks a table's series: one
// whose largest ceiling class is above 75 is an 80-table (80, 70, 50, 0),
// any other a 70-table (70, 50, 30, 0).
#pragma once

#include <afxwin.h>

class CGridCtrl;

namespace cutable {

const int kDataRows = 10;           // room cavity ratios 1 to 10
const int kDataColumns = 10;        // pairs of ceiling and wall class
const int kFirstDataRow = 3;        // the grid row of ratio 1
const int kFirstDataColumn = 1;     // the grid column of the first pair
const int kValues = kDataRows * kDataColumns;
// A CU table's name fits the database's 64 with room to spare.
const int kLongestTableName = 62;

// The classes, in percent, of grid column 1 to 10.
int CeilingClass(bool eightySeries, int column);
int WallClass(int column);

// Whether the ceiling classes a table holds (as the database gives them as
// text) make it an 80-table: the largest, each read as its leading digits
// are, above 75.
bool IsEightySeries(const CStringArray& ceilingClasses);

// A name a new CU table may have: at most 62 bytes and a table name of
// KpAccess (KpAccess::IsTableName), so that the table can be made and
// dropped again.
bool IsStorableTableName(const CString& name);

// The grid laid on the client rectangle of the dialog's frame control:
// cells (W - 35) / 11 by H / 14 pixels, 2 fixed rows and 1 fixed column,
// 13 rows and 11 columns; the heading row's data cells read-only and white,
// the label column of the given width, "ρcc", "ρw" and the row heading
// in column 0. Editable cells without cell selection for the editor, a
// read-only grid with selection for the look-up. The caller owns it.
CGridCtrl* CreateGrid(CWnd* dialog, int frameId, bool editable, int labelWidth, const char* rowHeading);

void ShowCeilingLabels(CGridCtrl& grid, bool eightySeries);
void ShowWallLabels(CGridCtrl& grid);

// The 100 values of the table into the data cells, by their place in the
// order of ceiling class, wall class and room cavity ratio: value k to row
// 3 + k mod 10, column 10 - k / 10. 1 when they were placed; 0 without a
// connection or the table (silently), or when it has not exactly 100 rows
// (said, with the icon given, owned by the dialog).
int LoadValues(CWnd* owner, CGridCtrl& grid, const CString& table, UINT icon);

// The grid's frame control holds the grid's place; the grid itself has
// the control id -1.
const UINT kGridId = (UINT)-1;

}  // namespace cutable
