// The text window; see TextWindowDlg.h.
#include "scribe/dialogs/TextWindowDlg.h"

#include <afxdlgs.h>

#include "KpStr.h"
#include "dialogs/scribe_resource.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/text/StringFields.h"
#include "sds.h"

namespace {

const char kNoLineBreakKey[] = "bCheckChangeRow";
const char kHelpTopic[] = "书写汉字/文字书写编辑.html#放置和编辑";
const char kTextFileFilter[] = "(*.txt) |*.txt|||";
const DWORD kTextFileOptions = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_CREATEPROMPT;

// The lines of the text with their blanks, tabs and line ends trimmed, the
// empty ones left out, joined into one.
CString JoinedWithoutLineBreaks(const CString& text) {
    CStringArray lines;
    KpStr::SplitStrBySymbol(lines, text, "\n");
    CString joined;
    for (int i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim(" \t\r\n");
        joined += line;
    }
    return joined;
}

// The folder of the current drawing, where the file dialogs start.
CString DrawingFolder() {
    sds_resbuf value{};
    if (sds_getvar("dwgprefix", &value) != RTNORM || value.restype != RTSTR || !value.resval.rstring) return "";
    CString folder = value.resval.rstring;
    free(value.resval.rstring);
    return folder;
}

}  // namespace

BEGIN_MESSAGE_MAP(TextWindowDlg, CAnchorDialog)
    ON_WM_CLOSE()
    ON_WM_HELPINFO()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(ID_TEXT_PLACE, OnPlace)
    ON_COMMAND(ID_TEXT_DRAG_PLACE, OnDragPlace)
    ON_COMMAND(ID_TEXT_PICK, OnPickTexts)
    ON_COMMAND(ID_TEXT_EDIT, OnEditText)
    ON_COMMAND(ID_TEXT_REPLACE, OnReplaceTexts)
    ON_COMMAND(ID_TEXT_READ_FILE, OnReadFile)
    ON_COMMAND(ID_TEXT_SAVE_FILE, OnSaveFile)
    ON_COMMAND(ID_TEXT_UNDO, OnUndo)
    ON_COMMAND(ID_TEXT_REDO, OnRedo)
    ON_COMMAND(ID_TEXT_EDIT_OK, OnEditOk)
    ON_COMMAND(ID_TEXT_EDIT_CANCEL, OnCancelEdit)
    ON_EN_UPDATE(IDC_TEXT_EDITOR, OnEditUpdate)
    ON_MESSAGE(WM_SCRIBE_PING, OnPing)
END_MESSAGE_MAP()

TextWindowDlg::TextWindowDlg(CWnd* parent) : CAnchorDialog(IDD_TEXT_WINDOW, parent, 3) {}

void TextWindowDlg::DoDataExchange(CDataExchange* pDX) {
    CAnchorDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NO_LINE_BREAK, m_noLineBreakBox);
    DDX_Control(pDX, IDC_TEXT_EDITOR, m_editor);
    DDX_Text(pDX, IDC_TEXT_EDITOR, m_text);
    DDX_Check(pDX, IDC_NO_LINE_BREAK, m_noLineBreak);
}

BOOL TextWindowDlg::OnInitDialog() {
    InitLayout();
    m_noLineBreakBox.GetWindowRect(&m_checkBoxHome);
    ScreenToClient(&m_checkBoxHome);
    m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    LoadToolbar(IDR_TEXT_TOOLBAR);
    m_layout.AddItemByMode(&m_editor, 1, 1);
    m_layout.AddItemByMode(&m_toolBar, 1, 0);
    m_noLineBreak = ReadDialogInt(SettingsSection(), kNoLineBreakKey, 0);
    m_noLineBreakBox.SetCheck(m_noLineBreak ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

CString TextWindowDlg::SettingsSection() const {
    CString caption;
    GetWindowText(caption);
    return caption;
}

void TextWindowDlg::LoadToolbar(UINT id) {
    m_toolBar.LoadToolBar(id);
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    KeepCheckBoxClearOfButtons();
}

// The template puts 不换行放置 over the right end of the toolbar, where the
// edit form's 确定 and 取消 would lie hidden under it: the check box goes
// back to its place, or right of the last button when that reaches it, and
// the window widens when the check box would leave it.
void TextWindowDlg::KeepCheckBoxClearOfButtons() {
    CRect box = m_checkBoxHome;
    const int count = m_toolBar.GetCount();
    if (count > 0) {
        CRect last;
        m_toolBar.GetItemRect(count - 1, &last);
        m_toolBar.ClientToScreen(&last);
        ScreenToClient(&last);
        const int clear = last.right + 4;
        if (box.left < clear) box.OffsetRect(clear - box.left, 0);
    }
    m_noLineBreakBox.MoveWindow(&box);
    CRect client;
    GetClientRect(&client);
    const int wider = box.right - client.right;
    if (wider > 0) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width() + wider, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
}

void TextWindowDlg::SetEditMode(int mode) {
    if (mode == 1) {
        LoadToolbar(IDR_TEXT_TOOLBAR);
        return;
    }
    LoadToolbar(IDR_TEXT_EDIT_TOOLBAR);
    m_editedText = OdDbObjectId();
}

void TextWindowDlg::OnClose() {
    CancelHostCommand();
    if (TextModule().textWindow != this) return;
    UpdateData(TRUE);
    WriteDialogInt(SettingsSection(), kNoLineBreakKey, m_noLineBreak);
    DestroyWindow();
}

// The window gone, the object goes with it and the module forgets it.
void TextWindowDlg::PostNcDestroy() {
    if (TextModule().textWindow == this) TextModule().textWindow = nullptr;
    delete this;
}

// Return outside the editor hands the focus to the host; Escape does nothing.
void TextWindowDlg::OnOK() { FocusHostWindow(); }
void TextWindowDlg::OnCancel() {}

BOOL TextWindowDlg::OnHelpInfo(HELPINFO*) {
    OpenHelpTopic(this, kHelpTopic);
    return TRUE;
}

BOOL TextWindowDlg::OnToolTipText(UINT, NMHDR* header, LRESULT* result) { return ToolTipFromStringTable(header, result); }

LRESULT TextWindowDlg::OnPing(WPARAM, LPARAM) { return 1; }

void TextWindowDlg::PlaceWith(const char* command) {
    UpdateData(TRUE);
    int start = 0, end = 0;
    m_editor.GetSel(start, end);
    if (start != end) {
        const CString selected = m_text.Mid(start, end - start);
        if (!selected.IsEmpty()) m_text = selected;
        m_editor.SetSel(-1, 0);
        m_editor.SendMessage(EM_SCROLLCARET);
    }
    if (m_text.IsEmpty()) return;
    if (m_noLineBreak) {
        const CString joined = JoinedWithoutLineBreaks(m_text);
        if (!joined.IsEmpty()) m_text = joined;
    }
    StartSubCommand(command);
}

void TextWindowDlg::OnPlace() { PlaceWith("Qmx_hz_put "); }
void TextWindowDlg::OnDragPlace() { PlaceWith("Qmx_hz_dt "); }
void TextWindowDlg::OnPickTexts() { StartSubCommand("Qmx_hz_pick "); }
void TextWindowDlg::OnEditText() { StartSubCommand("Qmx_hz_edit "); }
void TextWindowDlg::OnReplaceTexts() { StartSubCommand("Qmx_hz_replace "); }
void TextWindowDlg::OnEditOk() { StartSubCommand("Qmx_hz_editok "); }

void TextWindowDlg::OnCancelEdit() {
    PressEnterInHost();
    LoadToolbar(IDR_TEXT_TOOLBAR);
}

void TextWindowDlg::OnReadFile() {
    const CString folder = DrawingFolder();
    CFileDialog dialog(TRUE, "txt", nullptr, kTextFileOptions, kTextFileFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    CStringArray lines;
    if (!scribe::ReadTextLines(lines, path)) return;
    CString joined;
    for (int i = 0; i < lines.GetSize(); ++i) {
        if (i > 0) joined += "\r\n";
        joined += lines[i];
    }
    // The editor holds as much as its limit: what does not fit is cut, and
    // the engineer is told how much, rather than find it missing later.
    int start = 0, end = 0;
    m_editor.GetSel(start, end);
    const long long kept = (long long)m_editor.GetWindowTextLength() - (end - start);
    m_editor.ReplaceSel(joined);
    const long long inserted = (long long)m_editor.GetWindowTextLength() - kept;
    if (inserted >= joined.GetLength()) return;
    m_cutFiles.Add(path);
    int linesIn = 1;
    for (const char* p = joined; p < (const char*)joined + inserted; ++p)
        if (*p == '\n') ++linesIn;
    CString text;
    text.Format("文件 %s 超出了文本窗口的容量（最多 %u 个字节）：只读入了前 %lld 个字节（到第 %d 行），"
                "其余 %lld 个字节没有读入。\n保存为这个文件时会先征得同意，以免截断的文字覆盖原文件。",
                (LPCSTR)path, m_editor.GetLimitText(), inserted, linesIn, (long long)joined.GetLength() - inserted);
    MessageBox(text, "Vaelmor软件", MB_OK | MB_ICONWARNING);
}

bool TextWindowDlg::CameCutFrom(const CString& path) const {
    for (INT_PTR i = 0; i < m_cutFiles.GetSize(); ++i)
        if (m_cutFiles[i].CompareNoCase(path) == 0) return true;
    return false;
}

void TextWindowDlg::OnSaveFile() {
    const CString folder = DrawingFolder();
    CFileDialog dialog(FALSE, "txt", nullptr, kTextFileOptions, kTextFileFilter, this);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // The window holds only the first part of that file: written over it,
    // the rest would be gone. Only on the engineer's word.
    if (CameCutFrom(path)) {
        CString question;
        question.Format("文本窗口中只有文件 %s 的前一部分，保存将以它覆盖原文件，没有读入的部分会丢失。\n"
                        "是否仍要覆盖?",
                        (LPCSTR)path);
        if (MessageBox(question, "Vaelmor软件", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return;
    }
    CStringArray lines;
    SplitTextLines(m_text, lines);
    if (!scribe::WriteTextLines(lines, path)) {
        ReportFailedSave(this, "文件", path);
        return;
    }
    for (INT_PTR i = m_cutFiles.GetSize() - 1; i >= 0; --i)
        if (m_cutFiles[i].CompareNoCase(path) == 0) m_cutFiles.RemoveAt(i);
}

void TextWindowDlg::OnEditUpdate() {
    UpdateData(TRUE);
    if (m_restoring) {
        m_restoring = 0;
        return;
    }
    // A line end just typed is no state worth going back to: the next
    // character records the new line.
    if (m_text.Right(2) == "\r\n") return;
    if (m_history.GetSize() >= kHistorySize) m_history.RemoveAt(0);
    m_history.Add(m_text);
    m_historyPosition = (int)m_history.GetSize() - 1;
}

void TextWindowDlg::ShowHistoryEntry(int position) {
    // The flag is raised only when the editor's text is about to be set, so
    // that the update it causes is the one passed over: an Undo with nothing
    // before it leaves the next real edit to be recorded.
    m_historyPosition = position;
    m_text = m_history[position];
    m_restoring = 1;
    m_editor.SetWindowText(m_text);
    m_restoring = 0;
}

void TextWindowDlg::OnUndo() {
    if (m_historyPosition > 0) ShowHistoryEntry(m_historyPosition - 1);
}

void TextWindowDlg::OnRedo() {
    if (m_historyPosition < (int)m_history.GetSize() - 1) ShowHistoryEntry(m_historyPosition + 1);
}
