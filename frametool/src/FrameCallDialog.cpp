// The frame call dialog; see FrameCallDialog.h.
#include "FrameCallDialog.h"

#include "DbHostAppServices.h"
#include "FrameToolModule.h"
#include "FrameUtilities.h"
#include "KpBlock.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "odre.h"
#include "sds.h"

namespace {

// OnDestroy writes the window place and the category under this section and OnInitDialog reads
// them back, so the section and key names in the two must stay the same.
const char kSection[] = "图框调用";

// Without a selection GetCurSel gives -1 and the text stays empty, which the callers take as
// nothing chosen.
CString selectedText(CComboBox& box) {
    CString text;
    int at = box.GetCurSel();
    if (at >= 0) box.GetLBText(at, text);
    return text;
}

CString selectedText(CListBox& box) {
    CString text;
    int at = box.GetCurSel();
    if (at >= 0) box.GetText(at, text);
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(FrameCallDialog, CDialog)
    ON_CBN_SELCHANGE(IDC_CALL_CATEGORY, OnCategoryChange)
    ON_CBN_DROPDOWN(IDC_CALL_CATEGORY, OnCategoryDropDown)
    ON_LBN_SELCHANGE(IDC_CALL_FRAMES, OnFrameChange)
    ON_BN_CLICKED(IDC_CALL_MANUAL, OnManual)
    ON_BN_CLICKED(IDC_CALL_AUTO, OnAuto)
    ON_BN_CLICKED(IDC_CALL_PAN, OnPan)
    ON_BN_CLICKED(IDC_CALL_ZOOM, OnZoom)
    ON_BN_CLICKED(IDC_CALL_WINDOW, OnWindowZoom)
    ON_BN_CLICKED(IDC_CALL_RESTORE, OnRestore)
    ON_COMMAND(ID_PREVIEW_PAN, OnMenuPan)
    ON_COMMAND(ID_PREVIEW_ZOOM, OnMenuZoom)
    ON_COMMAND(ID_PREVIEW_WINDOW, OnMenuWindow)
    ON_COMMAND(ID_PREVIEW_RESTORE, OnMenuRestore)
    ON_COMMAND(ID_PREVIEW_EXIT, OnMenuExit)
    ON_MESSAGE(WM_PREVIEW_MENU, OnPreviewMenu)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

FrameCallDialog::FrameCallDialog() : CDialog(IDD, nullptr) {}

// The module's pointer is cleared only when it points at this object, so deleting a dialog that
// was never registered there leaves a registered one alone.
FrameCallDialog::~FrameCallDialog() {
    if (FrameTool().callDialog == this) FrameTool().callDialog = nullptr;
}

BOOL FrameCallDialog::Create(CWnd* parent) { return CDialog::Create(IDD, parent); }

void FrameCallDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CALL_PAN, m_btnPan);
    DDX_Control(pDX, IDC_CALL_FRAMES, m_listFrames);
    DDX_Control(pDX, IDC_CALL_CATEGORY, m_comboCategory);
}

// The dialog is modeless and can still be up when no drawing is open, so the handlers that need a
// drawing ask this first.
bool FrameCallDialog::drawingOpen() const { return odreGetDatabase() != nullptr; }

BOOL FrameCallDialog::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the list and combo members to their
    // controls; they cannot be filled before it.
    CDialog::OnInitDialog();
    const FrameToolModule& m = FrameTool();
    if (HICON icon = ::LoadIconA(m.instance, MAKEINTRESOURCE(IDI_FRAMETOOL))) SetIcon(icon, TRUE);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    const struct {
        int id;
        const char* tip;
    } tips[] = {{IDC_CALL_MANUAL, "调用选择的图框"},
                {IDC_CALL_AUTO, "根据用户选择的范围，自动调用图框进行绘制"},
                {IDC_CALL_PAN, "实时平移预览框中的图框"},
                {IDC_CALL_ZOOM, "实时缩放预览框中的图框"},
                {IDC_CALL_WINDOW, "局部扩大预览框中的图框"},
                {IDC_CALL_RESTORE, "恢复预览框中的图框显示尺寸"}};
    for (const auto& t : tips) m_tooltip.AddTool(GetDlgItem(t.id), t.tip);
    const int bitmaps[4][2] = {{IDC_CALL_PAN, IDB_PREVIEW_PAN},
                               {IDC_CALL_ZOOM, IDB_PREVIEW_ZOOM},
                               {IDC_CALL_WINDOW, IDB_PREVIEW_WINDOW},
                               {IDC_CALL_RESTORE, IDB_PREVIEW_RESTORE}};
    for (const auto& b : bitmaps)
        if (HBITMAP bitmap = ::LoadBitmapA(m.instance, MAKEINTRESOURCE(b[1])))
            ::SendMessage(::GetDlgItem(m_hWnd, b[0]), BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)bitmap);
    CheckDlgButton(IDC_CALL_PAN, BST_CHECKED);

    int x = KpIniFile::ReadKey(kSection, "窗口X", 100, m.settingsFile);
    int y = KpIniFile::ReadKey(kSection, "窗口Y", 50, m.settingsFile);
    // A place no desktop has (a hand-edited file, the ends of int) would
    // overflow the window's edges: the dialog goes to its usual place.
    if (x < -100000 || x > 100000 || y < -100000 || y > 100000) {
        x = 100;
        y = 50;
    }
    // SWP_NOSIZE makes the zero width and height ignored: the window only moves.
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    m_lastCategory = KpIniFile::ReadKey(kSection, "图框类别", CString(""), m.settingsFile);
    m_openDrawing = odreGetDatabase();
    fillCategories(m_lastCategory);
    // Selecting an entry from code sends no CBN_SELCHANGE, so the handler is called by hand to
    // fill the frame list for the remembered category.
    OnCategoryChange();
    UpdateData(FALSE);
    return TRUE;
}

// The categories are the library's sub-folders (and, as the listing gives
// them, the names of drawings lying in the library's own folder).
void FrameCallDialog::fillCategories(const CString& wanted) {
    m_comboCategory.ResetContent();
    CStringArray names;
    ListFolder(names, FrameTool().frameLibrary(), 1);
    for (int i = 0; i < names.GetSize(); ++i) m_comboCategory.AddString(names[i]);
    int chosen = 0;
    // The index is looked up in the box itself, as a sorting box may hold the names in another
    // order than the listing. A name that is gone leaves entry 0 selected.
    for (int i = 0; i < m_comboCategory.GetCount(); ++i) {
        CString entry;
        m_comboCategory.GetLBText(i, entry);
        if (entry.CompareNoCase(wanted) == 0) {
            chosen = i;
            break;
        }
    }
    if (m_comboCategory.GetCount() > 0) m_comboCategory.SetCurSel(chosen);
}

// Lists the library again each time the box drops down, so folders added meanwhile appear. The
// current text is read first because the refill empties the box.
void FrameCallDialog::OnCategoryDropDown() {
    CString current;
    m_comboCategory.GetWindowText(current);
    fillCategories(current);
}

// Refills the frame list from the category's folder, selects its first frame, loads that through
// OnFrameChange and then has the folder's frames measured by BuildFrameList.
void FrameCallDialog::OnCategoryChange() {
    if (!drawingOpen()) return;
    CString category = selectedText(m_comboCategory);
    if (category.IsEmpty()) return;
    CString folder = FrameTool().frameLibrary() + category + "\\";
    // A category without frames (an empty folder, or a drawing lying in
    // the library's own folder, which is listed as a category) shows none,
    // and the frame chosen in the category before is not left standing.
    m_listFrames.ResetContent();
    m_framePath = "";
    if (KpStr::IsPath(folder)) {
        CStringArray names;
        ListFolder(names, folder, 0);
        for (int i = 0; i < names.GetSize(); ++i) m_listFrames.AddString(names[i]);
        if (m_listFrames.GetCount() > 0) m_listFrames.SetCurSel(0);
    }
    // Called by hand, since SetCurSel sends no notification. With an empty list it finds no frame
    // name and returns early, so the path cleared above stays empty.
    OnFrameChange();
    BuildFrameList(folder);
}

// Builds the path from the two selections: category "A" and frame "B" give the library folder +
// "A\B.dwg". Only an existing file becomes the chosen frame and is read for the preview.
void FrameCallDialog::OnFrameChange() {
    if (!drawingOpen()) return;
    CString category = selectedText(m_comboCategory), frame = selectedText(m_listFrames);
    CString path = FrameTool().frameLibrary() + category + "\\" + frame + ".dwg";
    if (category.IsEmpty() || frame.IsEmpty() || !CFileFind().FindFile(path)) {
        Invalidate();
        return;
    }
    m_framePath = path;
    m_previewDb = ReadFrameDrawing(path);
    if (m_previewDb.isNull()) sds_printf("\n打开库文件 %s 失败!", (LPCSTR)path);
    OdGeExtents3d extents;
    if (KpBlock::getBlockExtents(extents, "*Model_Space", path) == eOk && extents.isValidExtents()) {
        m_previewMin = extents.minPoint();
        m_previewMax = extents.maxPoint();
    }
    // Each newly loaded frame starts in pan mode; the four buttons are set here to agree with it.
    m_previewMode = 1;
    CheckDlgButton(IDC_CALL_PAN, BST_CHECKED);
    CheckDlgButton(IDC_CALL_ZOOM, BST_UNCHECKED);
    CheckDlgButton(IDC_CALL_WINDOW, BST_UNCHECKED);
    CheckDlgButton(IDC_CALL_RESTORE, BST_UNCHECKED);
    UpdateData(FALSE);
}

// The file is looked for again at the time of the call, since it may have been deleted after it
// was chosen. The output is overwritten in both cases.
int FrameCallDialog::GetFramePath(CString& path) {
    if (!m_framePath.IsEmpty() && CFileFind().FindFile(m_framePath)) {
        path = m_framePath;
        return 1;
    }
    path = "";
    return 0;
}

// Gets the dialog out of the way and gives the host window the focus, so that the placement runs
// as a host command and the user can pick in the drawing.
void FrameCallDialog::handOver(const char* command) {
    if (!drawingOpen()) return;
    ShowWindow(SW_MINIMIZE);
    if (HWND main = sds_getmainhwnd()) {
        ::SetActiveWindow(main);
        ::SetFocus(main);
    }
    // The cancel has to come before the new command is sent; otherwise a command still waiting for
    // input could take the text as its answer.
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad(command, 1);
}

// The trailing space ends the command name as Enter would on the command line.
void FrameCallDialog::OnManual() { handOver("FRAMETOOL_TKDY_SDFZ "); }
void FrameCallDialog::OnAuto() { handOver("FRAMETOOL_TKDY_ZDFZ "); }

void FrameCallDialog::OnPan() {
    UpdateData(TRUE);
    if (!drawingOpen()) return;
    m_previewMode = 1;
    UpdateData(FALSE);
}
void FrameCallDialog::OnZoom() {
    if (drawingOpen()) m_previewMode = 2;
}
void FrameCallDialog::OnWindowZoom() {
    if (drawingOpen()) m_previewMode = 3;
}
void FrameCallDialog::OnRestore() {
    if (drawingOpen()) m_previewMode = 4;
}
void FrameCallDialog::OnMenuPan() {
    m_previewMode = 1;
    UpdateData(FALSE);
}
void FrameCallDialog::OnMenuZoom() {
    m_previewMode = 2;
    UpdateData(FALSE);
}
void FrameCallDialog::OnMenuWindow() {
    m_previewMode = 3;
    UpdateData(FALSE);
}
void FrameCallDialog::OnMenuRestore() { m_previewMode = 4; }
// Leaving the menu changes nothing: the preview mode stays as it was.
void FrameCallDialog::OnMenuExit() {}

// The preview's context menu, with the current mode checked.
LRESULT FrameCallDialog::OnPreviewMenu(WPARAM, LPARAM lParam) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_PREVIEW_MENU)) return 0;
    CMenu* modes = menu.GetSubMenu(0);
    if (!modes) return 0;
    const UINT ids[4] = {ID_PREVIEW_PAN, ID_PREVIEW_ZOOM, ID_PREVIEW_WINDOW, ID_PREVIEW_RESTORE};
    // The ids stand in the order of the modes 1 to 4: mode 3 checks ids[2], the window zoom. The
    // initial mode -1 checks none.
    for (int i = 0; i < 4; ++i) modes->CheckMenuItem(ids[i], MF_BYCOMMAND | (m_previewMode == i + 1 ? MF_CHECKED : MF_UNCHECKED));
    // The casts to short keep the sign of the packed coordinates: a low word of 0xFFFB is -5, not
    // 65531.
    POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    ::ClientToScreen(::GetDlgItem(m_hWnd, IDC_CALL_PREVIEW), &at);
    modes->TrackPopupMenu(TPM_RIGHTBUTTON, at.x, at.y, this);
    return 0;
}

// A modeless dialog must be destroyed, not ended with EndDialog, which would only hide it.
// OnDestroy then saves the settings and PostNcDestroy frees the object.
void FrameCallDialog::OnClose() { DestroyWindow(); }

// The window and its controls still exist while WM_DESTROY is handled, so the place and the
// selected category can be read here; in PostNcDestroy it would be too late.
void FrameCallDialog::OnDestroy() {
    CDialog::OnDestroy();
    const FrameToolModule& m = FrameTool();
    CRect window;
    GetWindowRect(&window);
    KpIniFile::WriteKey(kSection, "窗口X", (int)window.left, m.settingsFile);
    KpIniFile::WriteKey(kSection, "窗口Y", (int)window.top, m.settingsFile);
    CString category = selectedText(m_comboCategory);
    // With nothing selected the category remembered earlier is kept.
    if (!category.IsEmpty()) KpIniFile::WriteKey(kSection, "图框类别", category, m.settingsFile);
    if (FrameTool().callDialog == this) FrameTool().callDialog = nullptr;
}

// The last call a window object receives. The object must come from new, and no member may be
// touched after the delete.
void FrameCallDialog::PostNcDestroy() {
    CDialog::PostNcDestroy();
    delete this;
}

// Passes messages to the tooltip control, which needs them to notice the mouse over the buttons,
// and swallows Enter and Escape so that neither key reaches the dialog's default handling.
BOOL FrameCallDialog::PreTranslateMessage(MSG* pMsg) {
    if (m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Opens the dialog, or brings back the one already open, so at most one is registered in the
// module.
FRAMETOOL_COMMAND void FRAMETOOL_TKDY() {
    if (!odreGetDatabase()) return;
    FrameToolModule& m = FrameTool();
    HINSTANCE saved = AfxGetResourceHandle();
    // The dialog template is looked up through the resource handle, so it points to this module
    // while the dialog is created. The host's handle is put back at the end.
    AfxSetResourceHandle(m.instance);
    if (!m.callDialog || !::IsWindow(m.callDialog->GetSafeHwnd())) {
        if (m.callDialog) delete m.callDialog;
        m.callDialog = nullptr;
        auto* dialog = new FrameCallDialog;
        if (dialog->Create(CWnd::FromHandle(sds_getmainhwnd()))) {
            dialog->ShowWindow(SW_SHOW);
            m.callDialog = dialog;
        } else {
            delete dialog;
        }
    }
    if (m.callDialog) {
        m.callDialog->SetActiveWindow();
        // Also undoes the minimising done by handOver when the command is called again.
        m.callDialog->ShowWindow(SW_RESTORE);
    }
    AfxSetResourceHandle(saved);
}
