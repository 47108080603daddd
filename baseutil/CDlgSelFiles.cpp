// The multi-drawing dialog; see CDlgSelFiles.h.
//
// Enter used to end the dialog through the default OK handling, which
// never read the chosen list, so what the user had picked was lost; here
// Enter ends it as the "确定" button does.
#include "CDlgSelFiles.h"
#include "suite_caption.h"

#include <shlobj.h>

namespace {

// A folder and a name joined with one "\" between them.
CString joined(CString folder, const CString& name) {
    // "C:\" and "C:" both give "C:\A.DWG".
    folder.TrimRight('\\');
    return folder + "\\" + name;
}

}  // namespace

// Gathers drawings from several folders into one list and hands their full names back in
// m_arrFiles. Selecting a folder or a file type refills the file list through FillFileList; a
// double-click or the add button passes names through AddChosen into the chosen list. m_strPath,
// the current folder, links the two steps. m_arrFiles changes only when a button ends the dialog:
// OK copies the chosen list into it, Cancel empties it. The form passed to the constructor decides
// resizing, wording and which ids mean remove and cancel.
BEGIN_MESSAGE_MAP(CDlgSelFiles, CResizingDialog)
    ON_NOTIFY(NM_RCLICK, IDC_TREE_PATH, OnRclickTreePath)
    ON_NOTIFY(TVN_ITEMEXPANDING, IDC_TREE_PATH, OnItemexpandingTreePath)
    ON_NOTIFY(TVN_DELETEITEM, IDC_TREE_PATH, OnDeleteitemTreePath)
    ON_NOTIFY(TVN_SELCHANGED, IDC_TREE_PATH, OnSelchangedTreePath)
    ON_CBN_SELCHANGE(IDC_COMBO_FILETYPE, OnSelchangeComboFileType)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_FILES, OnDblclkListFiles)
    ON_BN_CLICKED(IDC_BUTTON_ADD, OnButtonAdd)
    ON_BN_CLICKED(IDC_BUTTON_OK, OnButtonOk)
    ON_COMMAND_RANGE(1006, 1007, OnFormButton)
    ON_COMMAND_RANGE(IDC_BUTTON_DELETE, IDC_BUTTON_DELETE, OnFormButton)
END_MESSAGE_MAP()

const CDlgSelFiles::Form CDlgSelFiles::kBaseForm = {true, IDC_BUTTON_DELETE, IDC_BUTTON_CANCEL, true, true, false};
// Here 1007 removes and 1006 cancels.
const CDlgSelFiles::Form CDlgSelFiles::kOtherHostForm = {false, 1007, 1006, false, false, true};

CDlgSelFiles::CDlgSelFiles(CWnd* pParent, const Form& form) : CResizingDialog(IDD, pParent), m_form(form) {
    if (!m_form.resizable) {
        m_bRememberSize = 0;
        m_bDrawGripper = 0;
    }
}

// What a button id does depends on the form, so the message map sends the candidates here and they
// are told apart at run time. An id that the form does not use has no effect.
void CDlgSelFiles::OnFormButton(UINT id) {
    if (id == m_form.removeId) OnButtonDelete();
    else if (id == m_form.cancelId) OnButtonCancel();
}

CDlgSelFiles::~CDlgSelFiles() = default;

void CDlgSelFiles::DoDataExchange(CDataExchange* pDX) {
    CResizingDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMBO_FILETYPE, m_cmbFileType);
    DDX_Control(pDX, IDC_TREE_PATH, m_treePath);
    DDX_Control(pDX, IDC_LIST_SELFILES, m_listSelected);
    DDX_Control(pDX, IDC_LIST_FILES, m_listFiles);
    DDX_Text(pDX, IDC_EDIT_PATH, m_strPath);
}

BOOL CDlgSelFiles::OnInitDialog() {
    if (m_form.resizable) {
        // The controls are registered before the resizing base class initialises.
        AddControl(IDC_COMBO_FILETYPE, RESIZE_HOR);
        AddControl(IDC_GROUP_FILES, RESIZE_HOR);
        AddControl(IDC_LIST_FILES, RESIZE_HOR);
        AddControl(IDC_BUTTON_ADD, ANCHOR_RIGHT);
        AddControl(IDC_GROUP_SELFILES, RESIZE_HOR | RESIZE_VER);
        AddControl(IDC_LIST_SELFILES, RESIZE_HOR | RESIZE_VER);
        AddControl(m_form.cancelId, ANCHOR_RIGHT | ANCHOR_BOTTOM);
        AddControl(IDC_BUTTON_OK, ANCHOR_BOTTOM);
        AddControl(m_form.removeId, ANCHOR_RIGHT | ANCHOR_BOTTOM);
        CResizingDialog::OnInitDialog();
    } else {
        // Skips the resizing layer. This call also runs DoDataExchange, which attaches the tree
        // and the lists, so they cannot be used any earlier.
        CDialog::OnInitDialog();
    }

    m_treePath.SetOtherHostWording(m_form.otherHostWording);
    m_treePath.EnableImages();
    m_treePath.PopulateTree(CSIDL_DRIVES);
    if (m_form.libraryIcon) SetIcon(AfxGetApp()->LoadIcon(IDI_KP_ICON), FALSE);
    // Each folder selected on the way fills the file list for it.
    m_treePath.SearchTreeExist(m_treePath.GetRootItem(), m_strPath);

    // Has to be settled before the search below, which would otherwise look for an empty type.
    if (m_strFileType.IsEmpty()) m_strFileType = "*.dwg";
    // The list's exact search, which ignores case.
    int type = m_cmbFileType.FindStringExact(-1, m_strFileType);
    if (type == CB_ERR) {
        // A type that is not in the list is added to it. AddString returns the real position,
        // which in a sorted list need not be the last one.
        const int appended = m_cmbFileType.AddString(m_strFileType);
        if (m_form.selectAppendedType) type = appended;
    }
    // With CB_ERR this clears the selection. The selection handler would then find no entry to
    // read, so the file list is filled directly from m_strFileType below.
    m_cmbFileType.SetCurSel(type);
    if (type == CB_ERR)
        m_strFileType = FillFileList(m_strFileType);
    else
        OnSelchangeComboFileType();

    m_listSelected.DeleteAllItems();
    // Files the caller put in beforehand are shown again in their order.
    for (INT_PTR i = 0; i < m_arrFiles.GetSize(); ++i) m_listSelected.InsertItem((int)i, m_arrFiles[i]);

    m_tooltip.Create(this);
    m_tooltip.AddTool(GetDlgItem(IDC_BUTTON_ADD), "把<文件列表>中选中的文件添加到<被选中文件列表>中");
    m_tooltip.AddTool(GetDlgItem(m_form.removeId), "从<被选中文件列表>中删除选中的文件名称");
    m_tooltip.AddTool(GetDlgItem(IDC_BUTTON_OK), "确认<被选中文件列表>的文件");
    m_tooltip.Activate(TRUE);
    return TRUE;
}

BOOL CDlgSelFiles::PreTranslateMessage(MSG* pMsg) {
    // Messages can arrive before the tooltip window exists, so both handles are checked. The
    // tooltip sees the mouse only through this relay.
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CResizingDialog::PreTranslateMessage(pMsg);
}

void CDlgSelFiles::OnRclickTreePath(NMHDR* pNMHDR, LRESULT* pResult) {
    m_treePath.GetContextMenu(pNMHDR, pResult);
    *pResult = 0;
}

void CDlgSelFiles::OnItemexpandingTreePath(NMHDR* pNMHDR, LRESULT* pResult) {
    m_treePath.OnFolderExpanding(pNMHDR, pResult);
    *pResult = 0;
}

void CDlgSelFiles::OnDeleteitemTreePath(NMHDR* pNMHDR, LRESULT* pResult) {
    m_treePath.OnDeleteShellItem(pNMHDR, pResult);
    *pResult = 0;
}

void CDlgSelFiles::OnSelchangedTreePath(NMHDR* pNMHDR, LRESULT* pResult) {
    CString path;
    if (m_treePath.OnFolderSelected(pNMHDR, pResult, path)) {
        // Set before FillFileList, which searches in m_strPath. When the tree gives no path, the
        // old folder and its list stay.
        m_strPath = path;
        CString typed;
        m_cmbFileType.GetWindowText(typed);
        // A type list without a selection shows no text: the type that
        // was asked for still holds.
        if (typed.IsEmpty()) typed = m_strFileType;
        FillFileList(typed);
        // Shows the new folder in the path box.
        UpdateData(FALSE);
    }
    *pResult = 0;
}

void CDlgSelFiles::OnSelchangeComboFileType() {
    const int selected = m_cmbFileType.GetCurSel();
    CString type;
    // During this notification the box may still show the old text, so the new type is read from
    // the list by its index. The window text serves only when nothing is selected.
    if (selected != CB_ERR) m_cmbFileType.GetLBText(selected, type);
    else m_cmbFileType.GetWindowText(type);
    m_strFileType = FillFileList(type);
}

// Returns the pattern it searched with, so that callers can keep the full form: "dwg" becomes
// "*.dwg", and "*.dwg" stays as it is.
CString CDlgSelFiles::FillFileList(CString pattern) {
    if (pattern.Left(2) != "*.") pattern = "*." + pattern;
    m_listFiles.DeleteAllItems();
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(joined(m_strPath, pattern), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            CString name = found.cFileName;
            name.MakeUpper();
            // Inserting at the top puts the last name found first, unless the control sorts by
            // itself.
            m_listFiles.InsertItem(0, name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    return pattern;
}

void CDlgSelFiles::OnDblclkListFiles(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    auto* activate = (NMITEMACTIVATE*)pNMHDR;
    // A double-click beside the entries comes with index -1.
    if (activate->iItem < 0 || activate->iItem >= m_listFiles.GetItemCount()) return;
    const CString entry = m_listFiles.GetItemText(activate->iItem, 0);
    if (entry.IsEmpty()) return;
    DeselectChosen();
    AddChosen(joined(FolderForNames(), entry));
}

void CDlgSelFiles::OnButtonAdd() {
    const CString folder = FolderForNames();
    // Clears the old selection, so that afterwards only the files of this step are marked: those
    // added, and those found to be there already.
    DeselectChosen();
    POSITION pos = m_listFiles.GetFirstSelectedItemPosition();
    while (pos) {
        const int item = m_listFiles.GetNextSelectedItem(pos);
        AddChosen(joined(folder, m_listFiles.GetItemText(item, 0)));
    }
}

CString CDlgSelFiles::FolderForNames() {
    // This trims the member itself, "C:\" to "C:"; joined() puts the separator back.
    m_strPath.TrimRight('\\');
    return m_strPath;
}

void CDlgSelFiles::DeselectChosen() {
    for (int i = 0; i < m_listSelected.GetItemCount(); ++i) m_listSelected.SetItemState(i, 0, LVIS_SELECTED);
}

// Names are compared without regard to case. An entry already there is marked before the question,
// so the user can see it. No leaves the list as it is, and Yes adds the name a second time.
void CDlgSelFiles::AddChosen(const CString& fullName) {
    bool already = false;
    for (int i = 0; i < m_listSelected.GetItemCount(); ++i)
        if (m_listSelected.GetItemText(i, 0).CompareNoCase(fullName) == 0) {
            m_listSelected.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
            already = true;
        }
    if (already) {
        const CString question = "<被选中文件列表>中已经包含当前选择的文件: " + fullName + "\n是否继续添加?";
        if (MessageBox(question, kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    }
    // New names go to the top: adding a, b and c one after another shows c, b, a.
    const int at = m_listSelected.InsertItem(0, fullName);
    m_listSelected.SetItemState(at, LVIS_SELECTED, LVIS_SELECTED);
}

void CDlgSelFiles::OnButtonDelete() {
    // Starts again from the first selected entry after each deletion, because the entries behind
    // it move up: with 1 and 2 selected, deleting 1 turns 2 into 1.
    for (POSITION pos = m_listSelected.GetFirstSelectedItemPosition(); pos;
         pos = m_listSelected.GetFirstSelectedItemPosition())
        m_listSelected.DeleteItem(m_listSelected.GetNextSelectedItem(pos));
}

void CDlgSelFiles::OnOK() { OnButtonOk(); }

void CDlgSelFiles::OnButtonOk() {
    // If the exchange fails, the dialog stays open and m_arrFiles is unchanged.
    if (!UpdateData(TRUE)) return;
    // The files passed in are already in the chosen list, so keeping them here would double them.
    m_arrFiles.RemoveAll();
    for (int i = 0; i < m_listSelected.GetItemCount(); ++i) m_arrFiles.Add(m_listSelected.GetItemText(i, 0));
    EndDialog(IDOK);
}

void CDlgSelFiles::OnButtonCancel() {
    // The files the caller passed in are dropped too; a caller that needs them after a cancel must
    // keep a copy.
    m_arrFiles.RemoveAll();
    EndDialog(IDCANCEL);
}
