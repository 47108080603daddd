// The CU table grid of the two utilisation-factor dialogs; see CuTableGrid.h.
#include "CuTableGrid.h"

#include <cstdlib>

#include "GridCtrl.h"
#include "KpAccess.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "suite_caption.h"

namespace cutable {

namespace {

// The ceiling classes of the two series and the wall classes, by grid
// column 1 to 10; class 0 stands only with wall class 0.
const int kEightyCeiling[kDataColumns] = {80, 80, 80, 70, 70, 70, 50, 50, 50, 0};
const int kSeventyCeiling[kDataColumns] = {70, 70, 70, 50, 50, 50, 30, 30, 30, 0};
const int kWall[kDataColumns] = {50, 30, 10, 50, 30, 10, 50, 30, 10, 0};

CString number(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

}  // namespace

int CeilingClass(bool eightySeries, int column) {
    if (column < kFirstDataColumn || column >= kFirstDataColumn + kDataColumns) return 0;
    return (eightySeries ? kEightyCeiling : kSeventyCeiling)[column - kFirstDataColumn];
}

int WallClass(int column) {
    if (column < kFirstDataColumn || column >= kFirstDataColumn + kDataColumns) return 0;
    return kWall[column - kFirstDataColumn];
}

bool IsEightySeries(const CStringArray& ceilingClasses) {
    int largest = 0;
    for (int i = 0; i < (int)ceilingClasses.GetSize(); ++i) {
        const int value = atoi(ceilingClasses[i]);
        if (i == 0 || value > largest) largest = value;
    }
    return largest > 75;
}

bool IsStorableTableName(const CString& name) {
    return name.GetLength() <= kLongestTableName && KpAccess::IsTableName(name);
}

CGridCtrl* CreateGrid(CWnd* dialog, int frameId, bool editable, int labelWidth, const char* rowHeading) {
    CWnd* frame = dialog->GetDlgItem(frameId);
    CRect place;
    if (frame) {
        frame->GetClientRect(&place);
        frame->MapWindowPoints(dialog, &place);
    }
    auto* grid = new CGridCtrl(0, 0, 0, 0);
    grid->SetDefCellType(RUNTIME_CLASS(CGridCell));
    grid->Create(place, dialog, kGridId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    grid->EnableDragAndDrop(FALSE);
    grid->SetTextBkColor(RGB(255, 255, 224));
    grid->SetEditable(editable);
    grid->EnableSelection(!editable);
    grid->SetDefCellWidth((place.Width() - 35) / 11);
    grid->SetDefCellHeight(place.Height() / 14);
    grid->SetFixedRowCount(2);
    grid->SetFixedColumnCount(1);
    grid->SetRowCount(kFirstDataRow + kDataRows);
    grid->SetColumnCount(kFirstDataColumn + kDataColumns);
    for (int c = kFirstDataColumn; c < kFirstDataColumn + kDataColumns; ++c) {
        grid->SetItemState(2, c, grid->GetItemState(2, c) | GVIS_READONLY);
        grid->SetItemBkColour(2, c, RGB(255, 255, 255));
    }
    grid->SetColumnWidth(0, labelWidth);
    grid->SetItemText(0, 0, "ρcc");
    grid->SetItemText(1, 0, "ρw");
    grid->SetItemText(2, 0, rowHeading);
    return grid;
}

void ShowCeilingLabels(CGridCtrl& grid, bool eightySeries) {
    for (int c = kFirstDataColumn; c < kFirstDataColumn + kDataColumns; ++c)
        grid.SetItemText(0, c, number(CeilingClass(eightySeries, c)));
}

void ShowWallLabels(CGridCtrl& grid) {
    for (int c = kFirstDataColumn; c < kFirstDataColumn + kDataColumns; ++c) grid.SetItemText(1, c, number(WallClass(c)));
}

int LoadValues(CWnd* owner, CGridCtrl& grid, const CString& table, UINT icon) {
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db || !db->IsTableInDatabase(table, "TABLE")) return 0;
    CString sql;
    sql.Format("SELECT [利用系数] FROM [%s] ORDER BY [有效顶棚反射比],[墙反射比],[室空间比]",
               (LPCSTR)SqlBracketed(table));
    CStringArray values;
    db->GetSelData(values, sql);
    if (values.GetSize() > kValues) {
        owner->MessageBox("数据库存在多余数据,请检查数据库是否只有100行数据!", kVaelmorCaption, MB_OK | icon);
        return 0;
    }
    if (values.GetSize() < kValues) {
        owner->MessageBox("数据库缺少数据,请检查数据库是否只有100行数据!", kVaelmorCaption, MB_OK | icon);
        return 0;
    }
    for (int k = 0; k < kValues; ++k)
        grid.SetItemText(kFirstDataRow + k % kDataRows, kFirstDataColumn + kDataColumns - 1 - k / kDataRows, values[k]);
    grid.Invalidate();
    return 1;
}

}  // namespace cutable
