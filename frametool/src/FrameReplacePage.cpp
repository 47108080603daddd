// The replacement page; see FrameReplacePage.h.
#include "FrameReplacePage.h"

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "FrameToolModule.h"
#include "FrameUtilities.h"
#include "KpGlb.h"
#include "KpStr.h"
#include "frametool/FrameInfo.h"
#include "odre.h"
#include "sds.h"
#include "shlobj.h"

// The handlers share the page's members: OnBrowse fills the folder, OnBlockChange shows the
// selected block, and OnStart stores block and file pattern before it sends the replacement
// command.
BEGIN_MESSAGE_MAP(FrameReplacePage, CDialog)
    ON_BN_CLICKED(IDC_REP_BROWSE, OnBrowse)
    ON_CBN_SELCHANGE(IDC_REP_BLOCK, OnBlockChange)
    ON_BN_CLICKED(IDC_REP_START, OnStart)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

FrameReplacePage::FrameReplacePage() : CDialog(IDD, nullptr) {}

// Clears the module's pointer only when it is this page's, so a page opened later keeps its
// registration. OnDestroy does the same for a window that was really created.
FrameReplacePage::~FrameReplacePage() {
    if (FrameTool().replacePage == this) FrameTool().replacePage = nullptr;
}

BOOL FrameReplacePage::Create(CWnd* parent) { return CDialog::Create(IDD, parent); }

void FrameReplacePage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REP_BLOCK, m_comboBlock);
    DDX_Control(pDX, IDC_REP_GALLERY, m_gallery);
    DDX_Text(pDX, IDC_REP_FOLDER, m_strFolder);
}

BOOL FrameReplacePage::OnInitDialog() {
    CDialog::OnInitDialog();
    const FrameToolModule& m = FrameTool();
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_tooltip.AddTool(GetDlgItem(IDC_REP_BROWSE), "选择需要替换图戳的文件所在路径");
    m_tooltip.AddTool(GetDlgItem(IDC_REP_START), "将替换路径下所有图框的图戳都换为当前选择的图戳图块");

    CString defaultFolder = m.frameLibrary() + "Vaelmor";
    // The invalid value has every bit set and would pass the directory test, so it must be ruled
    // out first. A missing folder leaves the field empty.
    DWORD attributes = ::GetFileAttributesA(defaultFolder);
    m_strFolder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? defaultFolder + "\\" : "";
    UpdateData(FALSE);

    m_library = ReadFrameDrawing(m.libraryPath + "table.dwg");
    m_gallery.setRowNum(1);
    m_gallery.setColNum(1);
    m_gallery.setPageSymbol(0);
    m_gallery.setPickSymbol(0);
    m_gallery.init();
    // The gallery gets a raw pointer, so m_library has to stay a member and keep the drawing alive
    // as long as the gallery shows it.
    m_gallery.setDwgDb(m_library.get());
    if (!m_library.isNull()) {
        OdDbObjectIdArray records;
        CollectRecordIds(OdDbBlockTableRecord::desc(), records, m_library.get());
        for (unsigned int i = 0; i < records.size(); ++i) {
            CString name;
            if (GetRecordName(records[i], name) != 0 || name.Find(frametool::kTitleBlockPrefix) < 0) continue;
            // Name and description are added together, so the same index in both arrays means the
            // same block; nameOf depends on it.
            m_blockNames.Add(name);
            m_blockDescriptions.Add(GetBlockComments(records[i]));
        }
    }
    if (m_blockDescriptions.GetSize() > 0) {
        for (int i = 0; i < m_blockDescriptions.GetSize(); ++i) m_comboBlock.AddString(m_blockDescriptions[i]);
        m_comboBlock.SetCurSel(0);
        // SetCurSel sends no selection message, so the gallery is filled by a direct call.
        OnBlockChange();
    }
    return TRUE;
}

void FrameReplacePage::OnBrowse() {
    BROWSEINFOA info = {};
    info.hwndOwner = m_hWnd;
    info.lpszTitle = "选择目录";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&info);
    // Cleared before the answer is looked at: cancelling, or choosing an item without a file
    // system path, leaves the folder empty.
    m_strFolder = "";
    if (chosen) {
        char path[MAX_PATH] = "";
        if (SHGetPathFromIDListA(chosen, path)) {
            m_strFolder = path;
            // A drive root such as "C:\" comes with its backslash and stays as it is; "D:\Frames"
            // becomes "D:\Frames\", so that "*.dwg" can be joined straight on.
            if (m_strFolder.GetLength() > 3 && m_strFolder.Right(1) != "\\") m_strFolder += "\\";
        }
        // The shell hands the item list over to the caller, who must free it with this allocator.
        CoTaskMemFree(chosen);
    }
    UpdateData(FALSE);
}

// Searches by text and not by the combo's index, so it works in whatever order the combo keeps its
// strings. Arrays of different length or an unknown description give an empty name.
CString FrameReplacePage::nameOf(const CString& description) const {
    if (m_blockNames.GetSize() != m_blockDescriptions.GetSize()) return "";
    int at = KpStr::FindStrInStrArr(m_blockDescriptions, description, 0);
    return at >= 0 ? m_blockNames[at] : CString("");
}

void FrameReplacePage::OnBlockChange() {
    CString description;
    int at = m_comboBlock.GetCurSel();
    if (at >= 0) m_comboBlock.GetLBText(at, description);
    CStringArray names, tips;
    names.Add(nameOf(description));
    tips.Add(description);
    m_gallery.setDisplayBlocksNameNoSort(names, tips);
    m_gallery.refreshWindow();
    m_gallery.Invalidate();
}

void FrameReplacePage::OnStart() {
    if (!odreGetUiBase()) return;
    int at = m_comboBlock.GetCurSel();
    if (at < 0) return;
    // Brings the folder as it now stands in the edit field into m_strFolder before the pattern is
    // made from it.
    UpdateData(TRUE);
    CString description;
    m_comboBlock.GetLBText(at, description);
    m_chosenBlock = "";
    m_chosenBlock = nameOf(description);
    m_pattern = m_strFolder + "*.dwg";
    if (HWND main = sds_getmainhwnd()) {
        ::SetActiveWindow(main);
        ::SetFocus(main);
    }
    // A command still running would take the text below as its own input, so it is cancelled
    // first. The blank at the end of the sent text acts as Enter.
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad("FRAMETOOL_TKTOOL_REPLACE ", 1);
}

// The page is modeless, so closing destroys the window: OnDestroy clears the module's pointer and
// PostNcDestroy then frees the object. The page must therefore be created with new.
void FrameReplacePage::OnClose() { DestroyWindow(); }

void FrameReplacePage::OnDestroy() {
    // The last moment at which the controls still exist and the folder text can be read.
    UpdateData(TRUE);
    CDialog::OnDestroy();
    if (FrameTool().replacePage == this) FrameTool().replacePage = nullptr;
}

void FrameReplacePage::PostNcDestroy() {
    CDialog::PostNcDestroy();
    delete this;
}

BOOL FrameReplacePage::PreTranslateMessage(MSG* pMsg) {
    if (m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    // Enter and Escape are swallowed before the dialog handling sees them, so neither presses a
    // button nor closes the page.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}
