// The UI driver's actions on grid cells (vaelmor/gridctrl/griddriver.h):
// the grid's control driver for the driver's click, select, toggle, double
// and right click on an item "row,col", and the verbs "cell" and "pick".
#include "vaelmor/gridctrl/griddriver.h"

#include <cstdlib>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "vaelmor/format.h"

namespace vaelmor::ui {

namespace {

// FromHandlePermanent yields only an object already attached to the handle, and dynamic_cast of
// null is null, so a bare window and a control of another class both end in the same error.
CGridCtrl* gridOf(HWND h, std::string& error) {
    auto* grid = dynamic_cast<CGridCtrl*>(CWnd::FromHandlePermanent(h));
    if (!grid) error = "控件不是表格，或表格没有连到程序的表格对象。";
    return grid;
}

std::string gridName(CGridCtrl* grid) { return vaelmor::format("表格 %d", grid->GetDlgCtrlID()); }

// Indices start at 0, so in a grid of 4 rows the last one is row 3; fixed rows and columns count
// as cells too.
bool needCell(CGridCtrl* grid, int row, int col, std::string& error) {
    if (grid->IsValid(row, col)) return true;
    error = vaelmor::format("%s 没有单元格 (%d,%d)：它有 %d 行 %d 列。", gridName(grid).c_str(), row, col,
                            grid->GetRowCount(), grid->GetColumnCount());
    return false;
}

// Where a person clicks a cell: the middle of what shows of it, the cell
// scrolled into view first.
bool cellPoint(CGridCtrl* grid, int row, int col, POINT& point, std::string& error) {
    // Scrolling moves the cells, so the rectangle is read only after this.
    grid->EnsureVisible(row, col);
    CRect cell, client;
    grid->GetCellRect(row, col, &cell);
    grid->GetClientRect(&client);
    // A scrolled cell can lie partly beneath the fixed rows or columns, where a click would hit
    // the title instead. With fixed rows 20 high, a cell from 10 to 30 shows from 20 to 30 and is
    // clicked at about y = 25. Fixed cells live in that band, so the client area is not cut back
    // for them.
    if (row >= grid->GetFixedRowCount()) client.top = std::max(client.top, (LONG)grid->GetFixedRowHeight());
    if (col >= grid->GetFixedColumnCount()) client.left = std::max(client.left, (LONG)grid->GetFixedColumnWidth());
    CRect shown;
    // IntersectRect is false for an empty overlap, which also covers a cell of no width or height.
    if (!shown.IntersectRect(&cell, &client)) {
        error = vaelmor::format("%s 的单元格 (%d,%d) 不在表格可见的部分，无法点击。", gridName(grid).c_str(), row, col);
        return false;
    }
    point = shown.CenterPoint();
    return true;
}

// The queue is pumped before returning, so handlers have run by then and may have destroyed
// windows; selectCells tests its handles again for that reason.
void post(HWND h, UINT msg, WPARAM wParam, POINT p) {
    ::PostMessage(h, msg, wParam, MAKELPARAM(p.x, p.y));
    pumpMessages();
}

// The cell's editor opened as a person opens it: a click gives the cell
// the focus, a click on the focus cell edits it.
CWnd* openEditor(HWND gridWnd, CGridCtrl* grid, int row, int col, std::string& error) {
    POINT p;
    // A cell that already has the focus opens on the first click, and the check at the top of the
    // second pass then returns before another click is sent. The cell is fetched again in each
    // pass because a click runs the program's handlers, which may change the grid.
    for (int click = 0; click < 2; ++click) {
        CGridCellBase* cell = grid->GetCell(row, col);
        if (!cell) return nullptr;
        if (cell->IsEditing()) return cell->GetEditWnd();
        if (!cellPoint(grid, row, col, p, error) || !clickAt(gridWnd, p, false, false, false, error)) return nullptr;
        if (!::IsWindow(gridWnd)) return nullptr;
    }
    CGridCellBase* cell = grid->GetCell(row, col);
    // Null with error still empty means that no edit began although no click failed. Callers tell
    // the two apart by testing error, so it must be empty on entry.
    return cell && cell->IsEditing() ? cell->GetEditWnd() : nullptr;
}

// Callers ask this before any click, so a locked cell is refused without a begin notification
// reaching the parent.
bool editableCell(CGridCtrl* grid, int row, int col, std::string& error) {
    if (grid->IsCellEditable(row, col)) return true;
    error = vaelmor::format("%s 的单元格 (%d,%d) 不能编辑（固定、只读，或表格不可编辑）。", gridName(grid).c_str(), row,
                            col);
    return false;
}

// "3,2" is row 3, column 2.
bool parseCell(const std::string& text, int& row, int& col) {
    size_t comma = text.find(',');
    // Both sides of the first comma need text, so ",2" and "3," fail.
    if (comma == std::string::npos || comma == 0 || comma + 1 >= text.size()) return false;
    std::string r = text.substr(0, comma), c = text.substr(comma + 1);
    // Signs and blanks are refused, and "1,2,3" fails because its column part "2,3" still holds a
    // comma.
    if (r.find_first_not_of("0123456789") != std::string::npos || c.find_first_not_of("0123456789") != std::string::npos)
        return false;
    row = std::atoi(r.c_str());
    col = std::atoi(c.c_str());
    return true;
}

const char* kCellSyntax = "表格的单元格写作 行,列（如 1,2），范围写作 行,列-行,列（如 1,0-3,2）。";

bool driverClick(HWND control, const std::string& item, ItemClick how, std::string& error) {
    int r1, c1, r2, c2;
    size_t dash = item.find('-');
    // "1,0-3,2" splits at the dash into "1,0" and "3,2". For another kind of click, or when a half
    // does not parse, the whole item goes to parseCell, which rejects the dash and so gives the
    // syntax error.
    if (dash != std::string::npos && how == ItemClick::Select && parseCell(item.substr(0, dash), r1, c1) &&
        parseCell(item.substr(dash + 1), r2, c2))
        return selectCells(control, r1, c1, r2, c2, error);
    if (!parseCell(item, r1, c1)) {
        error = kCellSyntax;
        return false;
    }
    return clickCell(control, r1, c1, how, error);
}

std::string driverDescribe(HWND control) {
    std::string error;
    CGridCtrl* grid = gridOf(control, error);
    if (!grid) return "";
    CCellID focus = grid->GetFocusCell();
    std::string text = vaelmor::format("%d 行 %d 列（固定 %d 行 %d 列），焦点 (%d,%d)", grid->GetRowCount(),
                                       grid->GetColumnCount(), grid->GetFixedRowCount(), grid->GetFixedColumnCount(),
                                       focus.row, focus.col);
    CCellRange sel = grid->GetSelectedCellRange();
    // The corners bound the selection while the count is of selected cells: Ctrl clicks on (1,0)
    // and (3,0) print (1,0)-(3,0) with 2 cells.
    if (sel.IsValid())
        text += vaelmor::format("，选中 (%d,%d)-(%d,%d) 共 %d 格", sel.GetMinRow(), sel.GetMinCol(), sel.GetMaxRow(),
                                sel.GetMaxCol(), grid->GetSelectedCount());
    for (int r = 0; r < grid->GetRowCount(); ++r)
        for (int c = 0; c < grid->GetColumnCount(); ++c)
            if (grid->IsItemEditing(r, c)) text += vaelmor::format("，正在编辑 (%d,%d)", r, c);
    return text;
}

// "<grid> <row>,<col>" at the start of a verb's line.
bool gridAndCell(const std::string& arguments, HWND& grid, int& row, int& col, std::string& rest, std::string& error) {
    HWND window = targetWindow();
    if (!window) {
        error = "没有可操作的窗口。";
        return false;
    }
    // The words are peeled off in turn: the control, then the cell, and rest keeps what follows
    // for the verb to interpret.
    std::string after;
    std::string name = actionWord(arguments, after);
    grid = name.empty() ? nullptr : findControl(window, name);
    if (!grid) {
        error = "窗口中没有表格 " + name + "。";
        return false;
    }
    std::string cell = actionWord(after, rest);
    if (!parseCell(cell, row, col)) {
        error = kCellSyntax;
        return false;
    }
    return true;
}

}  // namespace

bool clickCell(HWND gridWnd, int row, int col, ItemClick how, std::string& error) {
    CGridCtrl* grid = gridOf(gridWnd, error);
    POINT p;
    // The null test must come first because the later checks use the grid, and cellPoint comes
    // last because it scrolls: a refused click leaves the view where it was.
    if (!grid || !canReach(gridWnd, error) || !needCell(grid, row, col, error) || !cellPoint(grid, row, col, p, error))
        return false;
    return clickAt(gridWnd, p, how == ItemClick::Right, how == ItemClick::Double, how == ItemClick::Toggle, error);
}

// A drag from the first cell to the last, as a person selects a range.
bool selectCells(HWND gridWnd, int minRow, int minCol, int maxRow, int maxCol, std::string& error) {
    CGridCtrl* grid = gridOf(gridWnd, error);
    if (!grid || !canReach(gridWnd, error) || !needCell(grid, minRow, minCol, error) ||
        !needCell(grid, maxRow, maxCol, error))
        return false;
    // A range of one cell has no distance to drag, so it becomes a plain click.
    if (minRow == maxRow && minCol == maxCol) return clickCell(gridWnd, minRow, minCol, ItemClick::Select, error);
    POINT from, to;
    if (!cellPoint(grid, minRow, minCol, from, error)) return false;
    // Posted mouse messages do not activate a window as a real press does, so the top-level window
    // is activated by hand.
    HWND root = ::GetAncestor(gridWnd, GA_ROOT);
    if (root && ::GetActiveWindow() != root) ::SetActiveWindow(root);
    post(gridWnd, WM_MOUSEMOVE, 0, from);
    post(gridWnd, WM_LBUTTONDOWN, MK_LBUTTON, from);
    // The press may have closed the dialog; it was delivered, so the action counts as done.
    if (!::IsWindow(gridWnd)) return true;
    // The end point is worked out only after the press, since scrolling to the last cell may move
    // the first one away from its point.
    if (!cellPoint(grid, maxRow, maxCol, to, error)) return false;
    post(gridWnd, WM_MOUSEMOVE, MK_LBUTTON, to);
    // The release goes to the window holding the mouse capture, as real input would, with the
    // point converted from the grid's client coordinates to that window's.
    HWND up = ::GetCapture() && ::IsWindow(::GetCapture()) ? ::GetCapture() : gridWnd;
    if (up != gridWnd) {
        ::ClientToScreen(gridWnd, &to);
        ::ScreenToClient(up, &to);
    }
    if (::IsWindow(up)) post(up, WM_LBUTTONUP, 0, to);
    return true;
}

bool setCellText(HWND gridWnd, int row, int col, const std::string& text, std::string& error) {
    CGridCtrl* grid = gridOf(gridWnd, error);
    if (!grid || !canReach(gridWnd, error) || !needCell(grid, row, col, error) || !editableCell(grid, row, col, error))
        return false;
    // The low two bits hold the combo box kind. CBS_DROPDOWN is the one accepted for typing;
    // CBS_DROPDOWNLIST sets both bits and is sent to pick before any editor opens.
    if (auto* combo = dynamic_cast<CGridCellCombo*>(grid->GetCell(row, col)); combo && (combo->GetStyle() & 3) != CBS_DROPDOWN) {
        error = vaelmor::format("%s 的单元格 (%d,%d) 是下拉列表，不能输入文字，请用 pick 选择。", gridName(grid).c_str(),
                                row, col);
        return false;
    }
    CWnd* editor = openEditor(gridWnd, grid, row, col, error);
    if (!editor) {
        if (!error.empty()) return false;
        // The program refused the edit: that is its answer, not a fault of the action.
        print(vaelmor::format("\n[%s 的单元格 (%d,%d) 没有进入编辑]", gridName(grid).c_str(), row, col));
        return true;
    }
    HWND target = editor->GetSafeHwnd();
    // A combo editor takes its typing in a child edit window; an editor without children receives
    // the keys itself.
    if (HWND child = ::GetWindow(target, GW_CHILD)) target = child;
    // The old text selected and typed over, then Enter.
    ::SendMessage(target, EM_SETSEL, 0, -1);
    // With nothing to type over the selection, Delete has to clear the old text.
    if (text.empty()) {
        ::PostMessage(target, WM_KEYDOWN, VK_DELETE, 1);
    } else {
        // Each byte is posted by itself, so a double-byte character takes two messages. The cast
        // keeps bytes above 127 from being sign-extended into a huge WPARAM.
        for (char ch : text)
            if (ch != '\r' && ch != '\n') ::PostMessage(target, WM_CHAR, (WPARAM)(unsigned char)ch, 1);
    }
    pumpMessages();
    if (::IsWindow(target)) {
        ::PostMessage(target, WM_KEYDOWN, VK_RETURN, 1);
        pumpMessages();
    }
    // The key's release goes to whichever window has the focus once Enter has been handled. The
    // top two bits of lParam mark a release of a key that was down.
    if (HWND focus = ::GetFocus()) {
        ::PostMessage(focus, WM_KEYUP, VK_RETURN, (LPARAM)0xC0000001);
        pumpMessages();
    }
    // Handlers may have closed the window or removed the row, so both are tested before the cell
    // is read.
    if (::IsWindow(gridWnd) && grid->IsValid(row, col)) {
        std::string shown = grid->GetItemText(row, col).GetString();
        std::string typed;
        for (char ch : text)
            if (ch != '\r' && ch != '\n') typed += ch;
        // A parent that turns the text down is reported, not treated as a failure: typing 999 into
        // a cell that goes back to 1200 prints 1200 and still returns true.
        if (shown != typed)
            print(vaelmor::format("\n[%s 的单元格 (%d,%d) 显示 “%s”]", gridName(grid).c_str(), row, col, shown.c_str()));
    }
    return true;
}

bool pickCellEntry(HWND gridWnd, int row, int col, const std::string& entry, std::string& error) {
    CGridCtrl* grid = gridOf(gridWnd, error);
    if (!grid || !canReach(gridWnd, error) || !needCell(grid, row, col, error)) return false;
    auto* combo = dynamic_cast<CGridCellCombo*>(grid->GetCell(row, col));
    if (!combo) {
        error = vaelmor::format("%s 的单元格 (%d,%d) 不是下拉单元格。", gridName(grid).c_str(), row, col);
        return false;
    }
    if (!editableCell(grid, row, col, error)) return false;
    const CStringArray& options = combo->GetOptions();
    int index = -1;
    // An index form such as "#1" means the second option; with 3 options, index 3 is out of range.
    // The loop then still compares the entry as text, exactly, and stops at the first match.
    bool found = itemIndex(entry, index) ? index < options.GetSize() : false;
    for (INT_PTR i = 0; !found && i < options.GetSize(); ++i) found = entry == options[i].GetString();
    // Unknown entries are refused before the editor opens, so the parent hears of no edit.
    if (!found) {
        error = vaelmor::format("%s 的单元格 (%d,%d) 没有选项 “%s”。", gridName(grid).c_str(), row, col, entry.c_str());
        return false;
    }
    CWnd* editor = openEditor(gridWnd, grid, row, col, error);
    if (!editor) {
        if (!error.empty()) return false;
        print(vaelmor::format("\n[%s 的单元格 (%d,%d) 没有进入编辑]", gridName(grid).c_str(), row, col));
        return true;
    }
    if (!select(editor->GetSafeHwnd(), entry)) {
        error = lastError();
        return false;
    }
    pumpMessages();
    return true;
}

void registerGridDriver() {
    ControlDriver driver;
    driver.click = driverClick;
    driver.describe = driverDescribe;
    registerControlDriver(GRIDCTRL_CLASSNAME, driver);
    registerVerb("cell", [](const std::string& arguments, std::string& error) {
        HWND grid;
        int row, col;
        std::string rest;
        if (!gridAndCell(arguments, grid, row, col, rest, error)) return false;
        // Without text the verb only reads, so it skips the editable check and works on locked
        // cells too.
        if (rest.empty()) {
            CGridCtrl* g = gridOf(grid, error);
            if (!g || !needCell(g, row, col, error)) return false;
            print("\n“" + std::string(g->GetItemText(row, col).GetString()) + "”");
            return true;
        }
        return setCellText(grid, row, col, actionText(rest), error);
    });
    registerVerb("pick", [](const std::string& arguments, std::string& error) {
        HWND grid;
        int row, col;
        std::string rest;
        if (!gridAndCell(arguments, grid, row, col, rest, error)) return false;
        std::string entry = actionText(rest);
        if (entry.empty()) {
            error = "pick 后面要写表格、单元格和要选的项。";
            return false;
        }
        return pickCellEntry(grid, row, col, entry, error);
    });
}

namespace {
// The constructor runs during static initialization, so linking this object file in is enough to
// register the driver. The registry must therefore be usable before main starts.
struct Registration {
    Registration() { registerGridDriver(); }
} registration;
}  // namespace

}  // namespace vaelmor::ui
