// The technical-parameter and other-fields dialogs; see TecParamDialogs.h.
#include "TecParamDialogs.h"

#include "KpStr.h"
#include "ListFill.h"
#include "equiplist/KpStMTb.h"
#include "equiplist_resource.h"

bool IsEnterOutsideGrid(const MSG* message, const CGridCtrl& grid) {
    if (message->message != WM_KEYDOWN || message->wParam != VK_RETURN) return false;
    // Before the grid has a window, every Enter counts as outside. IsChild covers the cell editor
    // inside the grid, so Enter still reaches it.
    const HWND window = grid.GetSafeHwnd();
    return !window || (message->hwnd != window && !::IsChild(window, message->hwnd));
}

void SetSuiteIcon(CWnd* dialog) {
    // LoadIcon returns a shared icon, so nothing has to destroy it after the two SetIcon calls.
    const HICON icon = ::LoadIcon(AfxFindResourceHandle("ICON_KP", RT_GROUP_ICON), "ICON_KP");
    if (!icon) return;
    dialog->SetIcon(icon, TRUE);
    dialog->SetIcon(icon, FALSE);
}

// --- The other-fields dialog

BEGIN_MESSAGE_MAP(KpOtherFieldsDlg, CDialog)
    ON_BN_CLICKED(IDC_FIELDS_ADD, OnAdd)
END_MESSAGE_MAP()

KpOtherFieldsDlg::KpOtherFieldsDlg(CWnd* parent) : CDialog(IDD_OTHER_FIELDS, parent) {}

// Copies the strings, so the caller's array need not outlive the call. Call it before DoModal,
// because OnInitDialog fills the list box from m_items once.
void KpOtherFieldsDlg::SetItems(CStringArray& items) {
    m_items.RemoveAll();
    m_items.Append(items);
}

// The pass made by CDialog::OnInitDialog attaches the controls and shows the text given to
// SetText; the one made by CDialog::OnOK brings the edited text back for GetText.
void KpOtherFieldsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIELDS_LIST, m_list);
    DDX_Control(pDX, IDC_FIELDS_TEXT, m_edit);
    DDX_Text(pDX, IDC_FIELDS_TEXT, m_text);
    DDX_LBString(pDX, IDC_FIELDS_LIST, m_selected);
}

BOOL KpOtherFieldsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText("设置" + m_equipType + "的技术参数—Vaelmor软件");
    SetSuiteIcon(this);
    FillListBoxNoRepeat(m_items, &m_list, TRUE);
    return TRUE;
}

void KpOtherFieldsDlg::OnAdd() {
    // Fetches what was typed, so the chosen text joins that and not an older m_text: 编号# in the
    // edit and 名称 selected give 编号#名称. The addition goes to the end, wherever the caret stands;
    // without a selection the text stays as it is.
    UpdateData(TRUE);
    CString chosen;
    const int at = m_list.GetCurSel();
    if (at != LB_ERR) m_list.GetText(at, chosen);
    m_text += chosen;
    m_edit.SetWindowText(m_text);
}

// --- The technical-parameter dialog

BEGIN_MESSAGE_MAP(KpTecParamDlg, CDialog)
END_MESSAGE_MAP()

KpTecParamDlg::KpTecParamDlg(CWnd* parent) : CDialog(IDD_TEC_PARAM, parent) {}

// Both lists are copied, so edits reach the caller only through GetList. Call it before DoModal,
// as OnInitDialog makes one row per working pair.
void KpTecParamDlg::SetLists(const KpStMTCmbParamArray& working, const KpStMTCmbParamArray& templet) {
    m_working = working;
    m_templet = templet;
}

void KpTecParamDlg::SetFieldSource(CString settingsFile, CString styleClass) {
    m_settingsFile = settingsFile;
    m_styleClass = styleClass;
}

BOOL KpTecParamDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetSuiteIcon(this);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_tooltip.AddTool(GetDlgItem(IDOK), "确认设置当前选择字段的技术参数");
    m_tooltip.AddTool(GetDlgItem(IDCANCEL), "取消对当前选择字段的技术参数设置");

    CRect frame;
    // The group box marks the grid's place. Its rectangle comes in screen coordinates, while
    // Create needs them relative to the dialog.
    GetDlgItem(IDC_TEC_FRAME)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    m_grid.Create(frame, this, IDC_TEC_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    const int rows = (int)m_working.GetSize() + 1;
    m_grid.SetRowCount(rows);
    m_grid.SetColumnCount(3);
    m_grid.SetFixedRowCount(1);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetBkColor(RGB(255, 255, 224));
    m_grid.SetEditable(TRUE);
    m_grid.EnableDragAndDrop(FALSE);
    const int width = frame.Width();
    // Multiplying before the integer division keeps the tenths: a frame 245 wide gives 73, 147 and
    // 24.
    m_grid.SetColumnWidth(0, width * 3 / 10);
    m_grid.SetColumnWidth(1, width * 6 / 10);
    m_grid.SetColumnWidth(2, width * 1 / 10);
    m_grid.SetItemText(0, 0, "设备类型");
    m_grid.SetItemText(0, 1, "技术参数");
    m_grid.SetItemText(0, 2, "");
    // Row r shows pair r - 1, below the heading; OnOK relies on the same shift.
    for (int r = 1; r < rows; ++r) {
        m_grid.SetItemText(r, 0, m_working[r - 1].type);
        m_grid.SetItemText(r, 1, m_working[r - 1].fields);
        m_grid.SetItemText(r, 2, "...");
        m_grid.SetItemState(r, 2, GVIS_READONLY | GVIS_FIXED);
        m_grid.SetItemBkColour(r, 2, RGB(213, 208, 202));
    }
    m_grid.Refresh();
    return TRUE;
}

BOOL KpTecParamDlg::PreTranslateMessage(MSG* pMsg) {
    // Only the OK button confirms.
    if (IsEnterOutsideGrid(pMsg, m_grid)) return TRUE;
    // Messages can arrive before OnInitDialog has created the tooltip.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL KpTecParamDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->idFrom == IDC_TEC_GRID && hdr->code == NM_CLICK) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
        if (view->iRow > 0 && view->iColumn == 2) editRow(view->iRow);
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void KpTecParamDlg::editRow(int row) {
    const CString type = m_grid.GetItemText(row, 0);
    const CString fields = m_grid.GetItemText(row, 1);
    CStringArray items, fixed;
    // The first template pair of this type, compared without regard to case, supplies the fields
    // on offer; a type without one gets the fixed texts alone.
    for (INT_PTR i = 0; i < m_templet.GetSize(); ++i) {
        if (m_templet[i].type.CompareNoCase(type) != 0) continue;
        KpStr::SplitStrBySymbol(items, m_templet[i].fields, "#");
        break;
    }
    KpStMTb::ReadSegsNameForAddStatic(fixed, m_settingsFile, m_styleClass);
    items.Append(fixed);
    KpOtherFieldsDlg dialog(this);
    dialog.SetItems(items);
    dialog.SetText(fields);
    dialog.m_equipType = type;
    if (dialog.DoModal() != IDOK) return;
    // Only the grid changes here. m_working follows in OnOK, so cancelling the outer dialog drops
    // this edit too.
    m_grid.SetItemText(row, 1, dialog.GetText());
    m_grid.RedrawCell(row, 1);
}

void KpTecParamDlg::OnOK() {
    // A cell still being edited counts with what it shows.
    if (m_grid.GetSafeHwnd()) m_grid.EndEditing();
    if (m_grid.GetSafeHwnd())
        for (INT_PTR i = 0; i < m_working.GetSize(); ++i) m_working[i].fields = m_grid.GetItemText((int)i + 1, 1);
    CDialog::OnOK();
}
