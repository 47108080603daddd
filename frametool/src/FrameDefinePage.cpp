// The frame definition page; see FrameDefinePage.h.
#include "FrameDefinePage.h"

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "FrameToolModule.h"
#include "FrameToolWindows.h"
#include "FrameUtilities.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "frametool/FrameInfo.h"
#include "frametool/FrameNames.h"
#include "odre.h"
#include "sds.h"
#include "shellapi.h"

namespace {

// Feeds chains of combo boxes in which each handler refills what depends on it: type to block to
// gallery, size to factor to A1 and zoning, category to frame names. The buttons check the input,
// leave their result in m_chosenBlock or m_savePath and pass a command to the host through
// handOver, so the page must stay alive while that command reads it. Frame paths are built by
// LibraryChildPath from the category and name. The page is modeless and owns itself: OnClose
// destroys the window, OnDestroy clears FrameTool().definePage, and PostNcDestroy deletes the
// object.
const char kHolder[] = "holderscan.arx";

// Reads the list entry, not the edit text, because during CBN_SELCHANGE the edit part still shows
// the previous choice. Without a selection the result is empty.
CString selectedText(CComboBox& box) {
    CString text;
    int at = box.GetCurSel();
    if (at >= 0) box.GetLBText(at, text);
    return text;
}

// Takes the window text, so a name typed by hand counts even when it is not in the list.
CString trimmedText(CWnd& control) {
    CString text;
    control.GetWindowText(text);
    text.Trim();
    return text;
}

bool folderExists(const CString& path) {
    DWORD attributes = ::GetFileAttributesA(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory test alone would accept a path
    // that does not exist.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool fileExists(const CString& path) {
    DWORD attributes = ::GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Only the list entries are trimmed here, so callers pass text that is already trimmed. The first
// match wins, and -1 means none.
int findNoCase(CComboBox& box, const CString& text) {
    for (int i = 0; i < box.GetCount(); ++i) {
        CString entry;
        box.GetLBText(i, entry);
        entry.Trim();
        if (entry.CompareNoCase(text) == 0) return i;
    }
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(FrameDefinePage, CDialog)
    ON_CBN_SELCHANGE(IDC_DEF_TYPE, OnTypeChange)
    ON_CBN_SELCHANGE(IDC_DEF_BLOCK, OnBlockChange)
    ON_CBN_SELCHANGE(IDC_DEF_SIZE, OnSizeChange)
    ON_CBN_SELCHANGE(IDC_DEF_FACTOR, OnFactorChange)
    ON_CBN_SELCHANGE(IDC_DEF_CATEGORY, OnCategoryChange)
    ON_CBN_DROPDOWN(IDC_DEF_CATEGORY, OnCategoryDropDown)
    ON_CBN_DROPDOWN(IDC_DEF_NAME, OnNameDropDown)
    ON_EN_KILLFOCUS(IDC_DEF_A1, OnA1KillFocus)
    ON_EN_KILLFOCUS(IDC_DEF_ROWS, OnRowsKillFocus)
    ON_EN_KILLFOCUS(IDC_DEF_COLUMNS, OnColumnsKillFocus)
    ON_BN_CLICKED(IDC_DEF_PLACE_BLOCK, OnPlaceBlock)
    ON_BN_CLICKED(IDC_DEF_PLACE_POINT, OnPlacePoint)
    ON_BN_CLICKED(IDC_DEF_SAVE, OnSave)
    ON_BN_CLICKED(IDC_DEF_ADD_CATEGORY, OnAddCategory)
    ON_BN_CLICKED(IDC_DEF_DELETE_CATEGORY, OnDeleteCategory)
    ON_BN_CLICKED(IDC_DEF_DELETE_FRAME, OnDeleteFrame)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

FrameDefinePage::FrameDefinePage() : CDialog(IDD, nullptr) {}

FrameDefinePage::~FrameDefinePage() {
    // The pointer is cleared only while it still names this page, so the registration of another
    // page survives.
    if (FrameTool().definePage == this) FrameTool().definePage = nullptr;
}

BOOL FrameDefinePage::Create(CWnd* parent) { return CDialog::Create(IDD, parent); }

// Only rows, columns and A1 travel as text through UpdateData: TRUE fills the members from the
// controls, FALSE writes all three back. The combo boxes are bound as controls and read directly.
void FrameDefinePage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEF_FACTOR, m_comboFactor);
    DDX_Control(pDX, IDC_DEF_NAME, m_comboName);
    DDX_Control(pDX, IDC_DEF_CATEGORY, m_comboCategory);
    DDX_Control(pDX, IDC_DEF_TYPE, m_comboType);
    DDX_Control(pDX, IDC_DEF_BLOCK, m_comboBlock);
    DDX_Control(pDX, IDC_DEF_SIZE, m_comboSize);
    DDX_Control(pDX, IDC_DEF_GALLERY, m_gallery);
    DDX_Text(pDX, IDC_DEF_ROWS, m_strRows);
    DDX_Text(pDX, IDC_DEF_COLUMNS, m_strColumns);
    DDX_Text(pDX, IDC_DEF_A1, m_strA1);
}

int FrameDefinePage::message(const char* text, UINT flags) { return MessageBox(text, kMessageCaption, flags); }

BOOL FrameDefinePage::OnInitDialog() {
    CDialog::OnInitDialog();
    const FrameToolModule& m = FrameTool();
    m_tooltip.Create(this, 0x439);
    m_tooltip.Activate(TRUE);
    const struct {
        int id;
        const char* tip;
    } tips[] = {
        {IDC_DEF_STEP1, "使用辅助功能中的[图形库管理]工具，对图戳/会签栏图块进行扩充保存"},
        {IDC_DEF_STEP2, "调用已经通过[图形库管理]工具扩充的图戳/会签栏图块"},
        {IDC_DEF_PLACE_BLOCK, "将当前\"类型\"和\"名称\"对应的图戳/会签栏图块插入到图中选定位置处"},
        {IDC_DEF_STEP3, "\"选择或输入图框的\"标准图幅\"、\"加长系数\"、\"折合A1\"、\"分区行/列\"基本信息，通过\"放置\"，将图幅信息添加到图框外框左下角点处"},
        {IDC_DEF_PLACE_POINT, "将设置的图框信息的信息点放置到图框外框的左下角点处"},
        {IDC_DEF_STEP4, "将定义好的图框以指定名称保存到图框类别的文件夹下"},
        {IDC_DEF_ADD_CATEGORY, "添加用户图框类别的子文件夹"},
        {IDC_DEF_DELETE_CATEGORY, "删除用户图框类别的子文件夹"},
        {IDC_DEF_SAVE, "以当前的图框名称保存绘制的图框到图框类别对应的文件夹下"},
        {IDC_DEF_DELETE_FRAME, "删除当前选择的图框的对应dwg文件"},
    };
    for (const auto& t : tips) m_tooltip.AddTool(GetDlgItem(t.id), t.tip);

    // The method must be known before OnSizeChange below, which reaches ComputeA1Equivalent
    // through OnFactorChange.
    m_nA1Method = KpIniFile::ReadKey("图框工具", "折合A1计算方法", 1, m.settingsFile);
    m_library = ReadFrameDrawing(m.libraryPath + "table.dwg");
    m_gallery.setRowNum(1);
    m_gallery.setColNum(1);
    m_gallery.setPageSymbol(0);
    m_gallery.setPickSymbol(0);
    m_gallery.init();
    // The gallery gets a bare pointer; the reference held in m_library is what keeps the database
    // alive.
    m_gallery.setDwgDb(m_library.get());

    m_comboType.AddString("图戳");
    m_comboType.AddString("会签栏");
    m_comboType.SetCurSel(0);
    // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand here, as it is after the
    // size and category selections below.
    OnTypeChange();

    // Without the table no sheet size is offered at all.
    CStdioFile table;
    CString text, line;
    m_sheetSizes.clear();
    // ReadString strips the line end, so the loop puts "\n" back to keep the rows apart for the
    // parser.
    if (table.Open(m.textPath + "tufu.txt", CFile::modeRead | CFile::typeText)) {
        while (table.ReadString(line)) text += line + "\n";
        table.Close();
        m_sheetSizes = frametool::ParseSheetSizeTable(text);
    }
    for (const auto& g : m_sheetSizes) m_comboSize.AddString(g.name);
    m_comboSize.SetCurSel(0);
    OnSizeChange();

    fillCategories();
    m_comboCategory.SetCurSel(0);
    OnCategoryChange();

    // The holder module of the host must not see the drawing work of the
    // page; it comes back when the page goes.
    sds_resbuf* loaded = sds_arxloaded();
    bool found = false;
    for (sds_resbuf* rb = loaded; rb; rb = rb->rbnext)
        if (rb->restype == RTSTR && rb->resval.rstring && CString(rb->resval.rstring).CompareNoCase(kHolder) == 0) found = true;
    // The list belongs to the caller and is released once the search is over, before any
    // unloading.
    if (loaded) sds_relrb(loaded);
    if (found) {
        // The flag is set only when the module was found loaded, so OnDestroy does not load a
        // module that was absent before.
        m_bHolderUnloaded = 1;
        sds_arxunload(kHolder);
    }
    return TRUE;
}

// ResetContent also clears the edit part, so a caller that wants to keep the current category must
// read it first, as OnCategoryDropDown does.
void FrameDefinePage::fillCategories() {
    m_comboCategory.ResetContent();
    CStringArray names;
    ListFolder(names, FrameTool().frameLibrary(), 1);
    for (int i = 0; i < names.GetSize(); ++i) m_comboCategory.AddString(names[i]);
}

// Lists the library blocks whose names contain the prefix of the chosen type: "图戳" selects "BTA",
// so a block "BTA01" is offered. An unknown type has an empty prefix and yields an empty list.
void FrameDefinePage::OnTypeChange() {
    CString type = selectedText(m_comboType);
    CString prefix = type.CompareNoCase("图戳") == 0 ? frametool::kTitleBlockPrefix
                     : type.CompareNoCase("会签栏") == 0 ? frametool::kCountersignPrefix : "";
    m_blockNames.RemoveAll();
    m_blockDescriptions.RemoveAll();
    m_comboBlock.ResetContent();
    // Tries the drawing again when an earlier read gave nothing.
    if (m_library.isNull()) m_library = ReadFrameDrawing(FrameTool().libraryPath + "table.dwg");
    if (!m_library.isNull() && !prefix.IsEmpty()) {
        OdDbObjectIdArray records;
        CollectRecordIds(OdDbBlockTableRecord::desc(), records, m_library.get());
        for (unsigned int i = 0; i < records.size(); ++i) {
            CString name;
            if (GetRecordName(records[i], name) != 0 || name.Find(prefix) < 0) continue;
            // Name and description are added as a pair, because showBlock uses the index found in
            // one array to read the other.
            m_blockNames.Add(name);
            m_blockDescriptions.Add(GetBlockComments(records[i]));
        }
    }
    for (int i = 0; i < m_blockDescriptions.GetSize(); ++i) m_comboBlock.AddString(m_blockDescriptions[i]);
    m_comboBlock.SetCurSel(0);
    // With an empty list SetCurSel(0) selects nothing, and this call then clears the preview and
    // m_chosenBlock.
    OnBlockChange();
}

void FrameDefinePage::OnBlockChange() {
    UpdateData(TRUE);
    showBlock(selectedText(m_comboBlock));
    m_gallery.Invalidate();
}

// Clears the gallery and m_chosenBlock before any check, so each early return leaves no block
// chosen and OnPlaceBlock refuses to start. The combo box shows descriptions, and the block name
// is found through the parallel arrays.
void FrameDefinePage::showBlock(const CString& description) {
    CStringArray none, noTips;
    m_gallery.setDisplayBlocksNameNoSort(none, noTips);
    m_gallery.refreshWindow();
    m_chosenBlock = "";
    if (description.IsEmpty() || m_blockNames.GetSize() != m_blockDescriptions.GetSize()) return;
    int at = KpStr::FindStrInStrArr(m_blockDescriptions, description, 0);
    if (at < 0) return;
    m_chosenBlock = m_blockNames[at];
    CStringArray names, tips;
    names.Add(m_chosenBlock);
    tips.Add(description);
    m_gallery.setDisplayBlocksNameNoSort(names, tips);
    m_gallery.refreshWindow();
}

// Rebuilds the factors from the first group whose name matches the size, ignoring case. A size
// without a group leaves the factor list empty, and OnFactorChange still runs.
void FrameDefinePage::OnSizeChange() {
    UpdateData(TRUE);
    CString size = selectedText(m_comboSize);
    m_comboFactor.ResetContent();
    for (const auto& g : m_sheetSizes) {
        if (g.name.CompareNoCase(size) != 0) continue;
        for (int i = 0; i < g.factors.GetSize(); ++i) m_comboFactor.AddString(g.factors[i]);
        break;
    }
    m_comboFactor.SetCurSel(0);
    OnFactorChange();
}

void FrameDefinePage::OnFactorChange() {
    // Fetches what is on screen first, since the closing UpdateData(FALSE) rewrites all three text
    // fields and would otherwise put back stale text in a field that was not recomputed.
    UpdateData(TRUE);
    CString size = selectedText(m_comboSize), factor = selectedText(m_comboFactor);
    frametool::ComputeA1Equivalent(m_strA1, size, factor, m_nA1Method);
    frametool::LookupZoning(m_strRows, m_strColumns, m_sheetSizes, size, factor);
    UpdateData(FALSE);
}

void FrameDefinePage::GetFrameInfo(CString& size, CString& factor, CString& a1, CString& rows, CString& columns) {
    UpdateData(TRUE);
    // Size and factor come from the edit text, so typed values count as well as listed ones.
    m_comboSize.GetWindowText(size);
    m_comboFactor.GetWindowText(factor);
    a1 = m_strA1;
    rows = m_strRows;
    columns = m_strColumns;
}

void FrameDefinePage::OnA1KillFocus() {
    // Until UpdateData(TRUE) runs, the member still holds the text of the last exchange, which is
    // the value to fall back on. With "0.5" remembered and "0" typed, the user sees the refusal
    // and gets "0.5" back.
    CString remembered = m_strA1;
    UpdateData(TRUE);
    CString text = m_strA1;
    text.Trim();
    double value = 0;
    const char* refusal = nullptr;
    if (text.IsEmpty()) refusal = "折合A1不能为空!";
    else if (!KpStr::IsDigit(&value, text) || !(value > 0)) refusal = "折合A1不合理!";
    if (!refusal) return;
    message(refusal, MB_OK | MB_ICONEXCLAMATION);
    m_strA1 = remembered;
    UpdateData(FALSE);
}

// The member is passed by reference and overwritten by UpdateData, so it is copied first. Empty
// text is accepted. "D" passes, while "D#" is refused and the old text returns; "#" is the
// separator ZoningText puts between rows and columns.
void FrameDefinePage::checkZoning(int id, CString& member, const char* refusal) {
    CString remembered = member;
    UpdateData(TRUE);
    CString text;
    GetDlgItem(id)->GetWindowText(text);
    text.Trim();
    if (text.IsEmpty() || frametool::IsZoningText(text)) return;
    message(refusal, MB_OK);
    member = remembered;
    UpdateData(FALSE);
}

void FrameDefinePage::OnRowsKillFocus() { checkZoning(IDC_DEF_ROWS, m_strRows, "图幅分区行不合理!"); }
void FrameDefinePage::OnColumnsKillFocus() { checkZoning(IDC_DEF_COLUMNS, m_strColumns, "图幅分区列不合理!"); }

// Gets the tool window out of the way and gives the host the focus before sending the command. The
// running command is cancelled first, so that the new command's text is not taken as its input.
void FrameDefinePage::handOver(const char* command) {
    if (ToolWindow()) ToolWindow()->ShowWindow(SW_MINIMIZE);
    if (HWND main = sds_getmainhwnd()) {
        ::SetActiveWindow(main);
        ::SetFocus(main);
    }
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad(command, 1);
}

void FrameDefinePage::OnPlaceBlock() {
    if (!odreGetDatabase()) return;
    if (m_chosenBlock.IsEmpty()) {
        message("当前没有图框!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    handOver("FRAMETOOL_TC_PLACE ");
}

void FrameDefinePage::OnPlacePoint() {
    if (!odreGetUiBase()) return;
    handOver("FRAMETOOL_TC_PUTPOINT");
}

void FrameDefinePage::OnCategoryChange() {
    UpdateData(TRUE);
    CString category = selectedText(m_comboCategory);
    category.Trim();
    // Returns before the name list is cleared, so without a selected category the present names
    // stay.
    if (category.IsEmpty()) return;
    m_comboName.ResetContent();
    CString folder;
    if (!frametool::LibraryChildPath(FrameTool().frameLibrary(), category, "", folder)) return;
    CStringArray names;
    // LibraryChildPath returns the folder without a final backslash, so one is added here and
    // wherever the folder serves as the parent of a frame.
    ListFolder(names, folder + "\\", 0);
    for (int i = 0; i < names.GetSize(); ++i) m_comboName.AddString(names[i]);
    m_comboName.SetCurSel(0);
}

// Reads the folders again each time the list opens, so changes made outside the page appear. The
// shown category is selected again if it still exists, otherwise the first one.
void FrameDefinePage::OnCategoryDropDown() {
    CString remembered = trimmedText(m_comboCategory);
    fillCategories();
    int at = findNoCase(m_comboCategory, remembered);
    m_comboCategory.SetCurSel(at >= 0 ? at : 0);
    OnCategoryChange();
}

void FrameDefinePage::OnNameDropDown() {
    CString remembered = trimmedText(m_comboName);
    OnCategoryChange();
    // If the remembered name is gone, the first entry chosen by OnCategoryChange stays selected.
    int at = findNoCase(m_comboName, remembered);
    if (at >= 0) m_comboName.SetCurSel(at);
}

void FrameDefinePage::OnAddCategory() {
    UpdateData(TRUE);
    CString name = trimmedText(m_comboCategory), folder;
    // The name is checked before the disk is touched, because the call also builds the folder path
    // used below.
    if (!frametool::LibraryChildPath(FrameTool().frameLibrary(), name, "", folder)) {
        message("图框类别名不合法!", MB_OK);
        return;
    }
    if (folderExists(folder)) {
        message("此图框类别已经存在!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!::CreateDirectoryA(folder, nullptr)) {
        message("创建失败!", MB_OK);
        return;
    }
    message("创建成功!", MB_OK);
    // AddString returns the position the entry really got, which in a sorted list need not be the
    // last.
    m_comboCategory.SetCurSel(m_comboCategory.AddString(name));
    m_comboName.ResetContent();
}

void FrameDefinePage::OnDeleteCategory() {
    UpdateData(TRUE);
    CString name = trimmedText(m_comboCategory), folder;
    if (name.IsEmpty()) {
        message("图框不能为空!", MB_OK);
        return;
    }
    if (!frametool::LibraryChildPath(FrameTool().frameLibrary(), name, "", folder)) {
        message("图框名不合法!", MB_OK);
        return;
    }
    if (!folderExists(folder)) {
        message("此图框类别已经被删除或移走!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (message("删除此图框类别将不可恢复,是否继续删除?", MB_YESNO) != IDYES) return;
    // The shell keeps what it deletes in its trash, where it can be had back.
    std::string from = (LPCSTR)folder;
    // SHFileOperation reads pFrom as a list of paths closed by an empty one. This null ends the
    // path, and the one from c_str() ends the list; without it the shell would read past the
    // buffer.
    from.push_back('\0');
    SHFILEOPSTRUCTA operation = {};
    operation.hwnd = m_hWnd;
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = 0x250;
    // On a failure the combo boxes stay as they are.
    if (SHFileOperationA(&operation) != 0) return;
    int at = findNoCase(m_comboCategory, name);
    if (at >= 0) m_comboCategory.DeleteString(at);
    if (m_comboCategory.GetCount() == 0) {
        m_comboCategory.ResetContent();
        m_comboName.ResetContent();
        m_comboCategory.SetWindowText("");
        m_comboName.SetWindowText("");
        return;
    }
    // Selects the entry that moved into the gap, or the last one if the end was deleted: of three
    // entries, deleting index 0 selects the new 0, deleting index 2 selects 1.
    m_comboCategory.SetCurSel(at >= 0 && at < m_comboCategory.GetCount() ? at : m_comboCategory.GetCount() - 1);
    OnCategoryChange();
}

void FrameDefinePage::OnDeleteFrame() {
    UpdateData(TRUE);
    CString category = trimmedText(m_comboCategory), name = trimmedText(m_comboName);
    if (category.IsEmpty()) {
        message("图框类别不能为空!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (name.IsEmpty()) {
        message("图框名称不能为空!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CString folder, path;
    // The path is built in two steps, category under library and then name under category, and the
    // second relies on the folder set by the first. An illegal name and a missing file get the
    // same message.
    if (!frametool::LibraryChildPath(FrameTool().frameLibrary(), category, "", folder) ||
        !frametool::LibraryChildPath(folder + "\\", name, ".dwg", path) || !fileExists(path)) {
        message("此图框已被删除或移走!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (message("删除图框后不可恢复，是否继续删除?", MB_YESNO) != IDYES) return;
    if (!::DeleteFileA(path)) return;
    int at = findNoCase(m_comboName, name);
    if (at < 0) return;
    m_comboName.DeleteString(at);
    if (m_comboName.GetCount() > 0) m_comboName.SetCurSel(at < m_comboName.GetCount() ? at : m_comboName.GetCount() - 1);
}

// Settles the target path and makes sure its folder exists before the save command starts. All
// name checks come before the first change on disk, so a refused name creates nothing.
void FrameDefinePage::OnSave() {
    if (!odreGetUiBase()) return;
    UpdateData(TRUE);
    CString category = trimmedText(m_comboCategory), name = trimmedText(m_comboName), folder, path;
    if (category.IsEmpty()) {
        message("图框类别不能为空!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!frametool::LibraryChildPath(FrameTool().frameLibrary(), category, "", folder)) {
        message("图框类别名不合法!", MB_OK);
        return;
    }
    if (name.IsEmpty()) {
        message("图框名称不能为空!", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (!frametool::LibraryChildPath(folder + "\\", name, ".dwg", path)) {
        message("图框名称不合法!", MB_OK);
        return;
    }
    if (!folderExists(folder)) {
        if (!::CreateDirectoryA(folder, nullptr)) {
            message("图框类别不存在!", MB_OK);
            return;
        }
        // A newly made category has no frames, so the name list is emptied. That also wipes the
        // typed name, which is put back from the local copy.
        m_comboCategory.SetCurSel(m_comboCategory.AddString(category));
        m_comboName.ResetContent();
        m_comboName.SetCurSel(m_comboName.AddString(name));
    }
    // Must be reset before the path changes: a flag left from an earlier save would let
    // RemovePlaceholder delete an existing frame at the new path.
    m_placeholderWritten = false;
    if (fileExists(path)) {
        // The old frame stays until the save command has written the new one.
        if (message("此种图框已经存在,是否要覆盖?", MB_YESNO) != IDYES) return;
    } else {
        if (findNoCase(m_comboName, name) < 0) m_comboName.SetCurSel(m_comboName.AddString(name));
        if (odreGetDatabase()) {
            OdDbDatabase* current = odreGetDatabase();
            OdDbDatabasePtr empty = current->appServices()->createDatabase(true);
            // The flag is set only if the write succeeded, so RemovePlaceholder acts only on a
            // file created here.
            m_placeholderWritten = WriteDwgFile(empty.get(), path) == eOk;
        }
    }
    // Set before the hand-over, since the save command takes its target from it.
    m_savePath = path;
    handOver("FRAMETOOL_TC_SAVE ");
}

void FrameDefinePage::RemovePlaceholder() {
    if (!m_placeholderWritten) return;
    // Cleared before the delete, so a second call does nothing.
    m_placeholderWritten = false;
    ::DeleteFileA(m_savePath);
}

// The default handling of WM_CLOSE ends in OnCancel, which is empty in this class, so the window
// has to be destroyed explicitly.
void FrameDefinePage::OnClose() { DestroyWindow(); }

void FrameDefinePage::OnDestroy() {
    if (m_bHolderUnloaded == 1) {
        sds_arxload(kHolder);
        m_bHolderUnloaded = 0;
    }
    CDialog::OnDestroy();
    // Cleared already here, so ReadDefinePageValues finds no page once the window is going.
    if (FrameTool().definePage == this) FrameTool().definePage = nullptr;
}

void FrameDefinePage::PostNcDestroy() {
    CDialog::PostNcDestroy();
    // This is the last message the window gets. The page must therefore be created with new, and
    // nobody may delete or use it afterwards.
    delete this;
}

BOOL FrameDefinePage::PreTranslateMessage(MSG* pMsg) {
    if (m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    // Enter and Esc are swallowed for the child controls too, so neither key reaches an edit field
    // or an open list.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// Returns false and leaves the values untouched when no page is open. Otherwise rows "D" and
// columns "6" arrive as the zoning "D#6".
bool ReadDefinePageValues(frametool::InfoPointValues& values) {
    FrameDefinePage* page = FrameTool().definePage;
    if (!page) return false;
    CString rows, columns;
    page->GetFrameInfo(values.size, values.factor, values.a1, rows, columns);
    values.zoning = frametool::ZoningText(rows, columns);
    return true;
}
