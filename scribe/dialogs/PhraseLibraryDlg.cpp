// The phrase dialog; see PhraseLibraryDlg.h.
#include "scribe/dialogs/PhraseLibraryDlg.h"

#include <cstdlib>

#include <shlobj.h>

#include "KpIniFileBatch.h"
#include "dialogs/scribe_resource.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/input/CommandInput.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/settings/TextParameters.h"
#include "scribe/text/StringFields.h"
#include "scribe/words/CWordsLt.h"
#include "sds.h"
#include "vaelmor/whole_file.h"

namespace {

// Keeps a phrase library: each category is a ".txt" file in one folder, and the chosen file's
// phrases are listed with their English from the word list. m_strFile, the current file, leads:
// the folder, the selected category and the listed phrases are derived from it. Each row carries
// its input-order number in a column without width, so the list can be sorted on screen and still
// be saved with the order of the file. Adding and deleting renumber the rows and then save the
// list. The placing buttons set the direction in m_bVertical and start a host command.
const char kHelpTopic[] = "书写汉字/文字书写编辑.html#专业词汇库";
const char kCaption[] = "Vaelmor软件";
const char kDefaultCategory[] = "防雷接地说明书.txt";

// Used for the word-list lookup: "接 地" is looked up as "接地", while the listed phrase keeps its
// blank. The argument is a copy, so the caller's text does not change.
CString WithoutBlanks(CString text) {
    text.Remove(' ');
    return text;
}

bool FileExists(const CString& path) {
    CFileStatus status;
    return CFile::GetStatus(path, status) != FALSE;
}

// The folder part of a path, with its final "\", and the name after it.
CString FolderOf(const CString& path) { return path.Left(path.ReverseFind('\\') + 1); }
// Without a backslash ReverseFind gives -1, so the name is the whole text and the folder is empty.
// A path that ends in a backslash has an empty name, which RefreshCategories meets after a folder
// without categories was picked.
CString NameOf(const CString& path) { return path.Mid(path.ReverseFind('\\') + 1); }

// The titles of the ".txt" files directly in the folder, in the order the
// file system gives them.
void CategoriesIn(const CString& folder, CStringArray& names) {
    names.RemoveAll();
    CFileFind finder;
    BOOL more = finder.FindFile(folder + "*.txt");
    // CFileFind has no file to describe until FindNextFile has been called once, and it returns
    // FALSE for the last file while still describing it. Hence the call at the top of the body and
    // the test at the next turn.
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory() || finder.IsDots()) continue;
        if (finder.GetFileName().Find('.') < 0) continue;
        names.Add(finder.GetFileTitle());
    }
}

}  // namespace

const char PhraseLibraryDlg::kSettingsSection[] = "记忆";

BEGIN_MESSAGE_MAP(PhraseLibraryDlg, CAnchorDialog)
    ON_WM_CLOSE()
    ON_WM_HELPINFO()
    ON_LBN_SELCHANGE(IDC_PHR_CATEGORIES, OnCategoryChosen)
    ON_NOTIFY(NM_CLICK, IDC_PHR_PHRASES, OnPhraseClick)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_PHR_PHRASES, OnColumnClick)
    ON_EN_CHANGE(IDC_PHR_FOLDER, OnEditChange)
    ON_EN_CHANGE(IDC_PHR_CHINESE, OnEditChange)
    ON_EN_CHANGE(IDC_PHR_ENGLISH, OnEditChange)
    ON_BN_CLICKED(IDC_PHR_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_PHR_ADD_CATEGORY, OnAddCategory)
    ON_BN_CLICKED(IDC_PHR_DELETE_CATEGORY, OnDeleteCategory)
    ON_BN_CLICKED(IDC_PHR_ADD, OnAddPhrase)
    ON_BN_CLICKED(IDC_PHR_DELETE, OnDeletePhrase)
    ON_BN_CLICKED(IDC_PHR_USE_CHINESE, OnChineseBox)
    ON_BN_CLICKED(IDC_PHR_USE_ENGLISH, OnEnglishBox)
    ON_BN_CLICKED(IDC_PHR_PLACE, OnPlace)
    ON_BN_CLICKED(IDC_PHR_VERTICAL, OnPlaceVertically)
    ON_BN_CLICKED(IDC_PHR_FILL_TABLE, OnFillTable)
    ON_BN_CLICKED(IDC_PHR_TAKE, OnTakeFromDrawing)
    ON_MESSAGE(WM_SCRIBE_PING, OnPing)
END_MESSAGE_MAP()

PhraseLibraryDlg::PhraseLibraryDlg(CWnd* parent) : CAnchorDialog(IDD_PHRASES, parent, 3) {}

void PhraseLibraryDlg::DoDataExchange(CDataExchange* pDX) {
    CAnchorDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PHR_PHRASES, m_phraseList);
    DDX_Control(pDX, IDC_PHR_CATEGORIES, m_categoryList);
    DDX_Text(pDX, IDC_PHR_FOLDER, m_strFolder);
    DDX_Text(pDX, IDC_PHR_CHINESE, m_strChinese);
    DDX_Text(pDX, IDC_PHR_ENGLISH, m_strEnglish);
    DDX_Text(pDX, IDC_PHR_NEW_CATEGORY, m_strNewCategory);
    DDX_Check(pDX, IDC_PHR_USE_CHINESE, m_bChinese);
    DDX_Check(pDX, IDC_PHR_USE_ENGLISH, m_bEnglish);
    // The category has no DDX entry: a read copies the selected list entry, or empties the name
    // when none is selected. Showing leaves the selection alone.
    if (pDX->m_bSaveAndValidate) {
        const int chosen = m_categoryList.GetCurSel();
        if (chosen >= 0) m_categoryList.GetText(chosen, m_strCategory);
        else m_strCategory.Empty();
    }
}

BOOL PhraseLibraryDlg::OnInitDialog() {
    InitLayout();
    if (HICON icon = ::LoadIcon(AfxFindResourceHandle("KPICON", RT_GROUP_ICON), "KPICON"))
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    TextModuleState& module = TextModule();
    m_strWordsPath = module.globals.rootFolder + "kpWords.wds";
    {
        // Loaded here just to learn whether the list can be read; the object goes at the end of
        // the block. The flag then decides whether English is looked up, offered for placing or
        // added to.
        CWordsLt words;
        module.WordListAvailable = words.LoadFile(m_strWordsPath) ? 1 : 0;
    }
    m_strFile = KpRegGetTextCzFile(module.globals.rootFolder + "word\\" + kDefaultCategory);
    const struct {
        int id, x, y;
    } anchors[] = {{IDC_PHR_FOLDER, 1, 0},       {IDC_PHR_BROWSE, 2, 0},       {IDC_PHR_NEW_CATEGORY, 1, 0},
                   {IDC_PHR_ADD_CATEGORY, 2, 0}, {IDC_PHR_DELETE_CATEGORY, 2, 0}, {IDC_PHR_CATEGORIES, 1, 0},
                   {IDC_PHR_PHRASES, 1, 1},      {IDC_PHR_USE_CHINESE, 0, 2},  {IDC_PHR_CHINESE, 1, 2},
                   {IDC_PHR_USE_ENGLISH, 0, 2},  {IDC_PHR_ENGLISH, 1, 2},      {IDC_PHR_PLACE, 0, 2},
                   {IDC_PHR_VERTICAL, 0, 2},     {IDC_PHR_FILL_TABLE, 0, 2},   {IDC_PHR_TAKE, 0, 2},
                   {IDC_PHR_ADD, 0, 2},          {IDC_PHR_DELETE, 0, 2}};
    // An id that the dialog template lacks is passed over, not added to the layout as a null
    // control.
    for (const auto& a : anchors)
        if (CWnd* control = GetDlgItem(a.id)) m_layout.AddItemByMode(control, a.x, a.y);
    m_bChinese = 1;
    m_bEnglish = 0;
    m_bPinyinOrder = 0;
    ShowData();
    m_phraseList.SetExtendedStyle(m_phraseList.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The size before any restoring is the fallback for each edge on its own and for the whole
    // rectangle if the saved one is refused.
    CRect noted;
    GetWindowRect(&noted);
    RefreshCategories();
    CRect rect;
    rect.left = ReadDialogInt(kSettingsSection, "left", noted.left);
    rect.right = ReadDialogInt(kSettingsSection, "right", noted.right);
    rect.top = ReadDialogInt(kSettingsSection, "top", noted.top);
    rect.bottom = ReadDialogInt(kSettingsSection, "bottom", noted.bottom);
    // A saved rectangle that no window can have (edges of INT_MIN and
    // INT_MAX, a right edge left of the left one) is as if none were saved.
    if (!IsRestorableWindowRect(rect.left, rect.top, rect.right, rect.bottom)) rect = noted;
    double share = std::atof(ReadDialogString(kSettingsSection, "fen", "0.5"));
    // Written as a negated range so that a NaN fails too; text that is no number reads as 0 and
    // also gives 0.5. With a width of 400 and a share of 0.25 the columns below become 100 and 296
    // wide.
    if (!(share > 0.0 && share < 1.0)) share = 0.5;
    const int width = rect.Width();
    m_phraseList.InsertColumn(0, "中文-输入顺序", LVCFMT_LEFT, (int)(width * share));
    m_phraseList.InsertColumn(1, "English", LVCFMT_LEFT, (int)((1.0 - share) * width - 4));
    // The input-order number rides in a column that shows no width.
    m_phraseList.InsertColumn(2, "序号", LVCFMT_LEFT, 0);
    m_phraseList.DeleteAllItems();
    MoveWindow(&rect);
    return TRUE;
}

// Rebuilds the folder field and the category list from m_strFile, selects its category and loads
// its phrases. Callers set m_strFile first.
void PhraseLibraryDlg::RefreshCategories() {
    m_categoryList.ResetContent();
    m_strFolder = FolderOf(m_strFile);
    ShowData();
    CString current = NameOf(m_strFile);
    // Takes off the four characters of ".txt". The floor of 0 covers a path that is only a folder,
    // where the empty name would give -4.
    current = current.Left(std::max(0, current.GetLength() - 4));
    CStringArray names;
    CategoriesIn(m_strFolder, names);
    // A folder without categories ends here: the listed phrases and the remembered file stay as
    // they were, and OnBrowse clears the phrases itself.
    if (names.GetSize() == 0) return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) m_categoryList.AddString(names[i]);
    // The category of the file, by its whole name first; a file name
    // without a category selects none.
    if (!current.IsEmpty()) {
        // SelectString matches by beginning, so "wall" could stop at "wall2"; the search for the
        // whole name goes first. The position is searched for and not taken from names, since a
        // sorted list box may order its entries differently.
        const int exact = FindCategory(current);
        if (exact >= 0) m_categoryList.SetCurSel(exact);
        else m_categoryList.SelectString(-1, current);
    }
    LoadPhraseFile();
    // Only a file that exists is remembered, so a path to a deleted one does not replace the
    // registry's entry.
    if (FileExists(m_strFile)) KpRegSetTextCzFile(m_strFile);
}

void PhraseLibraryDlg::LoadPhraseFile() {
    CStringArray phrases;
    // The list is cleared only after the file has been read, so a failed read leaves the former
    // rows in place.
    if (!ReadPhraseFile(m_strFile, phrases)) return;
    m_phraseList.DeleteAllItems();
    CWordsLt words;
    const bool english = TextModule().WordListAvailable == 1;
    if (english && !words.LoadFile(m_strWordsPath)) return;
    for (INT_PTR i = 0; i < phrases.GetSize(); ++i) {
        Row row;
        row.chinese = phrases[i];
        if (english) row.english = words.LookupEnglish(WithoutBlanks(phrases[i]));
        // The number is the phrase's position in the file, counted from 0, and stays with the row
        // when the list is sorted.
        row.number.Format("%d", (int)i);
        InsertRow((int)i, row);
    }
}

// Gives the phrases in screen order, each with its number: once the list is sorted, the row's
// position no longer tells the input order.
std::vector<NumberedPhrase> PhraseLibraryDlg::Rows() const {
    std::vector<NumberedPhrase> rows;
    for (int i = 0; i < m_phraseList.GetItemCount(); ++i)
        rows.push_back({m_phraseList.GetItemText(i, 0), RowNumber(i)});
    return rows;
}

// Writes the whole list to m_strFile. A failure is reported to the user here, so callers need the
// result only to decide what to do next.
bool PhraseLibraryDlg::SavePhraseFile() {
    if (WritePhraseFile(m_strFile, Rows())) return true;
    ReportFailedSave(this, "词组文件", m_strFile);
    return false;
}

int PhraseLibraryDlg::RowNumber(int row) const { return std::atoi(m_phraseList.GetItemText(row, 2)); }

void PhraseLibraryDlg::SetRowNumber(int row, int number) {
    CString text;
    text.Format("%d", number);
    m_phraseList.SetItemText(row, 2, text);
}

void PhraseLibraryDlg::InsertRow(int at, const Row& row) {
    // The index that InsertItem returns is used for the other columns, because a sorting list
    // control may put the row elsewhere than at.
    const int index = m_phraseList.InsertItem(at, row.chinese);
    m_phraseList.SetItemText(index, 1, row.english);
    m_phraseList.SetItemText(index, 2, row.number);
}

// Empties the list, so the caller has to insert the rows again or they are lost from the screen.
std::vector<PhraseLibraryDlg::Row> PhraseLibraryDlg::TakeRows() {
    std::vector<Row> rows;
    for (int i = 0; i < m_phraseList.GetItemCount(); ++i)
        rows.push_back({m_phraseList.GetItemText(i, 0), m_phraseList.GetItemText(i, 1), m_phraseList.GetItemText(i, 2)});
    m_phraseList.DeleteAllItems();
    return rows;
}

// Each row in the order read goes before the first listed row whose text
// of the column compares greater: equal rows keep their order.
void PhraseLibraryDlg::ReinsertSorted(std::vector<Row> rows, int column) {
    std::vector<Row> listed;
    for (const Row& row : rows) {
        const CString& key = column == 0 ? row.chinese : row.english;
        size_t at = 0;
        // The <= moves past equal keys: of rows a1, b, a2 with a1 and a2 equal, a2 stops before b
        // and the order is a1, a2, b. GBK places its common characters in pinyin order, so
        // comparing bytes sorts those by pinyin.
        while (at < listed.size() && CompareGbkBytes(column == 0 ? listed[at].chinese : listed[at].english, key) <= 0)
            ++at;
        listed.insert(listed.begin() + (std::ptrdiff_t)at, row);
    }
    for (size_t i = 0; i < listed.size(); ++i) InsertRow((int)i, listed[i]);
}

// Ignores case, as Windows file names do, so "Wall" and "wall" count as one category. Gives -1
// when nothing matches.
int PhraseLibraryDlg::FindCategory(const CString& name) const {
    for (int i = 0; i < m_categoryList.GetCount(); ++i) {
        CString entry;
        m_categoryList.GetText(i, entry);
        if (entry.CompareNoCase(name) == 0) return i;
    }
    return -1;
}

// The comparison is exact: a phrase that differs in case or in a blank counts as another one.
bool PhraseLibraryDlg::ListHoldsPhrase(const CString& phrase) const {
    for (int i = 0; i < m_phraseList.GetItemCount(); ++i)
        if (m_phraseList.GetItemText(i, 0) == phrase) return true;
    return false;
}

void PhraseLibraryDlg::OnCategoryChosen() {
    UpdateData(TRUE);
    if (m_strCategory.IsEmpty()) return;
    // The folder comes from the current file and not from the folder field, whose text can be
    // edited. It also works when m_strFile is a bare folder with its final backslash.
    m_strFile = FolderOf(m_strFile) + m_strCategory + ".txt";
    m_strNewCategory = m_strCategory;
    ShowData();
    LoadPhraseFile();
}

void PhraseLibraryDlg::OnPhraseClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* click = (NMITEMACTIVATE*)header;
    // A click beside the rows carries -1 and so clears the choice, while the edits keep their
    // text; the next added phrase then goes to the end.
    m_nSelRow = click->iItem >= 0 && click->iItem < m_phraseList.GetItemCount() ? click->iItem : -1;
    if (m_nSelRow < 0) return;
    m_strChinese = m_phraseList.GetItemText(m_nSelRow, 0);
    m_strEnglish = m_phraseList.GetItemText(m_nSelRow, 1);
    m_strChinese.Trim();
    m_strEnglish.Trim();
    ShowData();
}

void PhraseLibraryDlg::OnColumnClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const int column = ((NMLISTVIEW*)header)->iSubItem;
    m_strChinese.Empty();
    m_strEnglish.Empty();
    ShowData();
    // This return comes before TakeRows: after it, the list would already be empty.
    if (column != 0 && column != 1) return;
    std::vector<Row> rows = TakeRows();
    if (column == 1) {
        ReinsertSorted(rows, 1);
        return;
    }
    // The first column switches between pinyin and input order at each click; the English column
    // just sorts and leaves this switch alone.
    m_bPinyinOrder = m_bPinyinOrder ? 0 : 1;
    LVCOLUMN heading{};
    heading.mask = LVCF_TEXT;
    heading.pszText = (LPSTR)(m_bPinyinOrder ? "中文－拼音顺序" : "中文－输入顺序");
    m_phraseList.SetColumn(0, &heading);
    if (m_bPinyinOrder) {
        ReinsertSorted(rows, 0);
        return;
    }
    // Rebuilds input order by using each number as a slot: rows numbered 2, 0, 1 land in slots 2,
    // 0, 1. A number out of range or already taken goes to rest: of 0, 0, 5 in three rows, the
    // second 0 and the 5 follow at the end. An empty number marks a free slot, so rows must carry
    // a number.
    std::vector<Row> byNumber(rows.size());
    std::vector<Row> rest;
    for (const Row& row : rows) {
        const int n = std::atoi(row.number);
        if (n >= 0 && n < (int)rows.size() && byNumber[n].number.IsEmpty()) byNumber[n] = row;
        else rest.push_back(row);
    }
    int at = 0;
    for (const Row& row : byNumber)
        if (!row.number.IsEmpty()) InsertRow(at++, row);
    for (const Row& row : rest) InsertRow(at++, row);
}

// Typing keeps the members what the edits show; the dialog's own showing
// of its members does not read them back half shown.
void PhraseLibraryDlg::OnEditChange() {
    if (!m_showing) UpdateData(TRUE);
}

// Use this and not a bare UpdateData(FALSE). If an edit reported its change while the fields were
// half written, reading back would overwrite a member with the old text of a field whose turn had
// not come.
void PhraseLibraryDlg::ShowData() {
    m_showing = true;
    UpdateData(FALSE);
    m_showing = false;
}

void PhraseLibraryDlg::OnBrowse() {
    sds_resbuf prefix{};
    if (sds_getvar("dwgprefix", &prefix) != RTNORM) return;
    if (prefix.restype == RTSTR && prefix.resval.rstring) free(prefix.resval.rstring);
    char display[MAX_PATH] = "";
    BROWSEINFOA browse{};
    browse.hwndOwner = GetSafeHwnd();
    browse.pszDisplayName = display;
    browse.lpszTitle = "请选择词库目录";
    browse.ulFlags = BIF_RETURNONLYFSDIRS;
    LPITEMIDLIST chosen = SHBrowseForFolderA(&browse);
    if (!chosen) return;
    char path[MAX_PATH] = "";
    const BOOL named = SHGetPathFromIDListA(chosen, path);
    // The shell allocated the id list, so it is freed before the result is tested, and both
    // outcomes release it.
    CoTaskMemFree(chosen);
    if (!named) return;
    CString folder = path;
    // A drive root comes with its backslash, as in "D:\", and other folders without. FolderOf
    // needs the final one, or it would cut off the last folder name.
    if (folder.Right(1) != "\\") folder += "\\";
    // The folder's first category becomes the current file; a folder
    // without one keeps the registry's file until a category is made and
    // chosen there (no wildcard is ever stored).
    CStringArray names;
    CategoriesIn(folder, names);
    m_strFile = names.GetSize() > 0 ? folder + names[0] + ".txt" : folder;
    RefreshCategories();
    // RefreshCategories returned early for such a folder, so the phrases of the former file are
    // still listed and are cleared here.
    if (names.GetSize() == 0) m_phraseList.DeleteAllItems();
    ShowData();
}

void PhraseLibraryDlg::OnAddCategory() {
    UpdateData(TRUE);
    CString name = m_strNewCategory;
    name.Trim();
    const int dot = name.Find('.');
    // Everything from the first dot goes: "notes.txt" becomes "notes", and ".txt" becomes empty
    // and is refused below.
    if (dot >= 0) name = name.Left(dot);
    if (name.IsEmpty() || FindCategory(name) >= 0) return;
    m_categoryList.AddString(name);
    const CString file = m_strFolder + name + ".txt";
    // A file already on disk is left with its content; only a missing one is created, empty.
    if (!FileExists(file) && !vaelmor::replaceWholeFile((LPCSTR)file, "")) ReportFailedSave(this, "词组文件", file);
}

void PhraseLibraryDlg::OnDeleteCategory() {
    UpdateData(TRUE);
    if (m_strCategory.IsEmpty()) {
        MessageBox("请先选择需要删除的词组文件.", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int found = FindCategory(m_strCategory);
    if (found < 0) {
        MessageBox("选择的词组文件不在列表中.", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const CString file = m_strFolder + m_strCategory + ".txt";
    CString question;
    // DeleteFile removes the file outright, not to the recycle bin, so the question names the full
    // path and anything but Yes leaves.
    question.Format("确认要删除词组文件: %s ?", (LPCSTR)file);
    if (MessageBox(question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_categoryList.DeleteString(found);
    ::DeleteFile(file);
}

void PhraseLibraryDlg::OnAddPhrase() {
    // A phrase that is empty or made of blanks is refused.
    if (IsSameTrimmed(" ", m_strChinese)) return;
    // A known phrase is not listed twice, but it goes on to the word list below, so its English
    // can still be added or changed.
    const bool known = ListHoldsPhrase(m_strChinese);
    bool saved = true;
    if (!known) {
        const int count = m_phraseList.GetItemCount();
        // With nothing chosen the phrase goes to the end, and the index then names the new row.
        // With three rows it becomes 3, so in a list in file order the next phrase follows as
        // number 4.
        if (m_nSelRow == -1) m_nSelRow = count;
        Row row;
        row.chinese = m_strChinese;
        int at = count;
        int number = count;
        if (m_nSelRow >= 0 && m_nSelRow < count) {
            const int chosen = RowNumber(m_nSelRow);
            // Makes room right after the chosen number: with 0, 1, 2 and 1 chosen, 2 becomes 3 and
            // the new phrase takes 2. Numbers are compared, not row positions, so this holds in a
            // sorted list too.
            for (int i = 0; i < count; ++i)
                if (RowNumber(i) > chosen) SetRowNumber(i, RowNumber(i) + 1);
            number = chosen + 1;
            at = m_nSelRow;
        }
        row.number.Format("%d", number);
        // The row goes in without English; the reload at the end looks it up, by then also in a
        // word list just saved.
        InsertRow(at, row);
        saved = SavePhraseFile();
    }
    bool wordsWritten = false;
    if (!m_strEnglish.IsEmpty() && TextModule().WordListAvailable == 1 &&
        MessageBox("是否同时添加到中、英文词库?", kCaption, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        CWordsLt words;
        if (words.LoadFile(m_strWordsPath)) {
            words.SetWord(m_strChinese, m_strEnglish);
            wordsWritten = words.SaveFile(m_strWordsPath) != 0;
            if (!wordsWritten) ReportFailedSave(this, "词库文件", m_strWordsPath);
        }
    }
    // A phrase the file did not take stays listed as added, not lost to a
    // reload from the old file.
    if (saved && (!known || wordsWritten)) LoadPhraseFile();
}

void PhraseLibraryDlg::OnDeletePhrase() {
    const int count = m_phraseList.GetItemCount();
    // Refuses both no choice and an index past the end, which a shorter list loaded since the
    // click can leave.
    if (m_nSelRow < 0 || m_nSelRow >= count) return;
    // Read before the deletion, after which the index belongs to the next row.
    const int number = RowNumber(m_nSelRow);
    m_phraseList.DeleteItem(m_nSelRow);
    // Closes the gap so that the numbers keep matching file positions: after deleting 1 from 0, 1,
    // 2, 3, the old 2 and 3 become 1 and 2.
    for (int i = 0; i < m_phraseList.GetItemCount(); ++i)
        if (RowNumber(i) > number) SetRowNumber(i, RowNumber(i) - 1);
    SavePhraseFile();
    m_strChinese.Empty();
    m_strEnglish.Empty();
    ShowData();
    // Nothing stays chosen: a second 删 deletes only a row clicked anew.
    m_nSelRow = -1;
    for (int i = 0; i < m_phraseList.GetItemCount(); ++i) m_phraseList.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

void PhraseLibraryDlg::OnChineseBox() { m_bChinese = IsDlgButtonChecked(IDC_PHR_USE_CHINESE) == BST_CHECKED; }

void PhraseLibraryDlg::OnEnglishBox() {
    if (TextModule().WordListAvailable == 1) {
        m_bEnglish = IsDlgButtonChecked(IDC_PHR_USE_ENGLISH) == BST_CHECKED;
        return;
    }
    MessageBox("中英文词库不可用，不能放置英文。", kCaption, MB_OK | MB_ICONSTOP);
    // The box has already ticked itself by the time the click arrives, so it is cleared again to
    // agree with m_bEnglish.
    CheckDlgButton(IDC_PHR_USE_ENGLISH, BST_UNCHECKED);
    m_bEnglish = 0;
}

void PhraseLibraryDlg::OnPlace() {
    // Both placing buttons start the same command, so the direction must be set before it starts.
    m_bVertical = 0;
    StartSubCommand("Qmx_hz_insert ");
}

void PhraseLibraryDlg::OnPlaceVertically() {
    m_bVertical = 1;
    // Read first, since a read after the removal would bring the blanks back from the edit.
    UpdateData(TRUE);
    // The characters stand one under the other: no blank between them (the
    // edit keeps what was typed).
    m_strChinese.Remove(' ');
    StartSubCommand("Qmx_hz_insert ");
}

void PhraseLibraryDlg::OnFillTable() {
    m_bVertical = 0;
    StartSubCommand("Qmx_hz_FillTbl ");
}

void PhraseLibraryDlg::OnTakeFromDrawing() { StartSubCommand("Qmx_hz_PickCz "); }

// The default button returns the focus to the host and leaves the dialog open; the empty OnCancel
// makes Escape do nothing.
void PhraseLibraryDlg::OnOK() { FocusHostWindow(); }
void PhraseLibraryDlg::OnCancel() {}

void PhraseLibraryDlg::OnClose() {
    // The host command goes first: one started from this dialog should not still be running when
    // the object is deleted at the end of the close.
    CancelHostCommand();
    CRect window;
    GetWindowRect(&window);
    KpIniFileBatch batch(DialogSettingsFile());
    WriteDialogInt(kSettingsSection, "left", window.left);
    WriteDialogInt(kSettingsSection, "right", window.right);
    WriteDialogInt(kSettingsSection, "top", window.top);
    WriteDialogInt(kSettingsSection, "bottom", window.bottom);
    CString share;
    // The column is saved as a share of the window width, 100 of 400 as "0.250000", which
    // OnInitDialog multiplies by the restored width. A window without width stores 0.5 and avoids
    // the division by zero.
    share.Format("%f", window.Width() > 0 ? (double)m_phraseList.GetColumnWidth(0) / window.Width() : 0.5);
    WriteDialogString(kSettingsSection, "fen", share);
    batch.Commit();
    DestroyWindow();
}

void PhraseLibraryDlg::PostNcDestroy() {
    // The module's pointer is cleared before the delete, and only if it is this dialog's, so that
    // nothing reaches the deleted object through it.
    if (TextModule().phraseDialog == this) TextModule().phraseDialog = nullptr;
    delete this;
}

BOOL PhraseLibraryDlg::OnHelpInfo(HELPINFO*) {
    OpenHelpTopic(this, kHelpTopic);
    return TRUE;
}

LRESULT PhraseLibraryDlg::OnPing(WPARAM, LPARAM) { return 1; }
