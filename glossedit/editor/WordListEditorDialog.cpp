// The word-list editor's dialog; see WordListEditorDialog.h.
//
// Unlike the first design of this dialog:
// - a word-list file that cannot be written is said so, and the old file
//   stays whole (it is written to a private file beside it and renamed);
// - a word-list file that is there but does not read as a word list is
//   said so at the start and is no longer stored into, so that the first
//   change does not write an empty list over it (the rows can still be
//   exported or saved on closing); an import file that is missing or
//   unreadable is said so and passed over;
// - after deleting the last row the current row is cleared, where it used
//   to point past the end, so that an insert asks for a row again instead
//   of reading a row that is gone;
// - storing and sorting by number never drop a row whose number is out of
//   range or doubled, nor write an empty entry for a number no row has:
//   the numbers are mended first (see WordTable).
#include "WordListEditorDialog.h"

#include <afxdlgs.h>

#include "AboutDialog.h"

const char kGlossEditCaption[] = "Vaelmor软件";
const char kGlossSearchCaption[] = "Vaelmor公司";

namespace {

const char kWordFileFilter[] = "Words Files (*.wds)|*.wds||";

enum class FileState { Missing, Empty, HoldsData };

FileState stateOf(const CString& path) {
    CFileStatus status;
    if (path.IsEmpty() || !CFile::GetStatus(path, status)) return FileState::Missing;
    return status.m_size == 0 ? FileState::Empty : FileState::HoldsData;
}

}  // namespace

BEGIN_MESSAGE_MAP(WordListEditorDialog, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_ADD, OnAdd)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_INSERT, OnInsert)
    ON_BN_CLICKED(IDC_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_IMPORT, OnImport)
    ON_BN_CLICKED(IDC_EXPORT, OnExport)
    ON_BN_CLICKED(IDC_PREVIOUS, OnPrevious)
    ON_BN_CLICKED(IDC_NEXT, OnNext)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_WORD_LIST, OnItemchangedWordList)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_WORD_LIST, OnColumnclickWordList)
    ON_NOTIFY(NM_DBLCLK, IDC_WORD_LIST, OnDblclkWordList)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

WordListEditorDialog::WordListEditorDialog(const CString& wordFile, CWnd* parent)
    : CDialog(IDD, parent),
      m_nCurrentRow(-1),
      m_nCurrentHit(-1),
      m_strFile(wordFile),
      m_bAlphabetic(FALSE) {
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

WordListEditorDialog::~WordListEditorDialog() = default;

void WordListEditorDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NEXT, m_btnNext);
    DDX_Control(pDX, IDC_PREVIOUS, m_btnPrevious);
    DDX_Control(pDX, IDC_CHINESE, m_edtChinese);
    DDX_Control(pDX, IDC_WORD_LIST, m_lstWords);
    DDX_Text(pDX, IDC_ENGLISH, m_strEnglish);
    DDX_Text(pDX, IDC_CHINESE, m_strChinese);
    DDX_Text(pDX, IDC_KEYWORD, m_strKeyword);
}

BOOL WordListEditorDialog::OnInitDialog() {
    CDialog::OnInitDialog();

    CString about;
    about.LoadString(IDS_ABOUTBOX);
    if (CMenu* systemMenu = GetSystemMenu(FALSE); systemMenu && !about.IsEmpty()) {
        systemMenu->AppendMenu(MF_SEPARATOR);
        systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_lstWords.SetExtendedStyle(m_lstWords.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    CRect list;
    m_lstWords.GetWindowRect(&list);
    const int width = list.Width(), half = width / 2;
    m_lstWords.InsertColumn(0, "中文－输入顺序", LVCFMT_LEFT, half);
    m_lstWords.InsertColumn(1, "Englisg", LVCFMT_LEFT, width - half - 4);
    m_lstWords.InsertColumn(2, "序号", LVCFMT_LEFT, -5);   // kept, not shown

    m_nCurrentRow = -1;
    m_hits.clear();
    m_nCurrentHit = -1;
    m_bAlphabetic = FALSE;
    LoadWordFile();
    // Room for the scroll bar of a list that has rows.
    if (m_rows.Count() > 0) m_lstWords.SetColumnWidth(1, width - half - 20);
    return TRUE;
}

void WordListEditorDialog::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        AboutDialog about;
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

// A minimised window paints its icon in the middle of the client area.
void WordListEditorDialog::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    CRect client;
    GetClientRect(&client);
    const int x = (client.Width() - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR WordListEditorDialog::OnQueryDragIcon() { return (HCURSOR)m_hIcon; }

int WordListEditorDialog::Message(const char* text, UINT type, const char* caption) {
    return ::MessageBoxA(GetSafeHwnd(), text, caption, type);
}

void WordListEditorDialog::FillList() {
    m_lstWords.DeleteAllItems();
    for (int i = 0; i < m_rows.Count(); ++i) ShowRow(i);
}

// The row's texts; a row the list does not have yet is added at the end.
void WordListEditorDialog::ShowRow(int row) {
    if (!m_rows.Has(row)) return;
    const WordRow& r = m_rows.Row(row);
    if (row >= m_lstWords.GetItemCount()) m_lstWords.InsertItem(row, r.chinese);
    else m_lstWords.SetItemText(row, 0, r.chinese);
    m_lstWords.SetItemText(row, 1, r.english);
    CString number;
    number.Format("%d", r.sequence);
    m_lstWords.SetItemText(row, 2, number);
}

void WordListEditorDialog::ShowNumbers() {
    for (int i = 0; i < m_rows.Count() && i < m_lstWords.GetItemCount(); ++i) {
        CString number;
        number.Format("%d", m_rows.Row(i).sequence);
        m_lstWords.SetItemText(i, 2, number);
    }
}

void WordListEditorDialog::SelectRow(int row) {
    m_lstWords.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    m_lstWords.EnsureVisible(row, FALSE);
}

std::vector<int> WordListEditorDialog::SelectedRows() const {
    std::vector<int> rows;
    POSITION at = m_lstWords.GetFirstSelectedItemPosition();
    while (at) rows.push_back(m_lstWords.GetNextSelectedItem(at));
    return rows;
}

void WordListEditorDialog::LoadWordFile() {
    if (!m_words.LoadFile(m_strFile)) {
        // A missing or empty file is a list still to be made: the first
        // change creates it. A file with something else in it is kept.
        if (stateOf(m_strFile) == FileState::HoldsData) {
            CString text;
            text.Format("词库文件 %s 已损坏，无法读取！\n"
                        "为保护该文件，本次的修改不会自动存入，请用“导出文件”另存。",
                        (LPCSTR)m_strFile);
            Message(text, MB_OK | MB_ICONWARNING);
            m_strFile.Empty();
        }
        return;
    }
    if (m_words.m_entries.GetSize() == 0) return;
    m_rows.Load(m_words.m_entries);
    FillList();
}

bool WordListEditorDialog::SaveList(CWordsLt& words, const CString& path) {
    if (words.SaveFile(path)) return true;
    CString text;
    text.Format("词库文件 %s 保存失败！原文件未被改动。\n请检查磁盘空间和文件是否只读。", (LPCSTR)path);
    Message(text, MB_OK | MB_ICONERROR);
    return false;
}

void WordListEditorDialog::Store() {
    if (m_strFile.IsEmpty()) return;
    if (m_rows.MendNumbers()) ShowNumbers();
    m_rows.StoreInto(m_words);
    SaveList(m_words, m_strFile);
}

bool WordListEditorDialog::AskSavePath(CString& path) {
    CFileDialog dialog(FALSE, "wds", m_strFile, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kWordFileFilter, this);
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

void WordListEditorDialog::ClearBoxes() {
    m_strChinese.Empty();
    m_strEnglish.Empty();
    UpdateData(FALSE);
}

void WordListEditorDialog::OfferReplace(int row, const CString& chinese) {
    if (Message("已存在该中文词条，是否替换？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    m_rows.Replace(row, chinese, m_strEnglish);
    ShowRow(row);
}

void WordListEditorDialog::OnAdd() {
    UpdateData(TRUE);
    if (m_strChinese.IsEmpty() && m_strEnglish.IsEmpty()) return;
    CString chinese = m_strChinese;
    chinese.Remove(' ');
    const int existing = m_rows.FindChinese(chinese);
    if (existing < 0) {
        m_rows.Append(chinese, m_strEnglish);
        ShowRow(m_rows.Count() - 1);
    } else {
        OfferReplace(existing, chinese);
    }
    ClearBoxes();
    m_edtChinese.SetFocus();
    Store();
}

void WordListEditorDialog::OnInsert() {
    UpdateData(TRUE);
    if (!m_rows.Has(m_nCurrentRow)) {
        Message("请先选择要一项！", MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_strChinese.IsEmpty() && m_strEnglish.IsEmpty()) return;
    const int existing = m_rows.FindChinese(m_strChinese);
    if (existing >= 0) {
        OfferReplace(existing, m_strChinese);
    } else {
        m_rows.InsertBefore(m_nCurrentRow, m_strChinese, m_strEnglish);
        m_lstWords.InsertItem(m_nCurrentRow, m_strChinese);
        ShowRow(m_nCurrentRow);
        ShowNumbers();
    }
    ClearBoxes();
    m_edtChinese.SetFocus();
    SelectRow(m_nCurrentRow);
    Store();
}

void WordListEditorDialog::OnDelete() {
    if (!m_rows.Has(m_nCurrentRow)) {
        Message("请先选择一个词条！", MB_OK | MB_ICONWARNING);
        return;
    }
    if (Message("您确定要删除吗？", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    const int row = m_nCurrentRow;
    m_rows.Remove(row);
    m_lstWords.DeleteItem(row);
    ShowNumbers();
    // The index stays on the row that took the deleted one's place; after
    // the last row there is none.
    if (!m_rows.Has(m_nCurrentRow)) m_nCurrentRow = -1;
    ClearBoxes();
    Store();
}

void WordListEditorDialog::OnItemchangedWordList(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int reported = ((NMLISTVIEW*)pNMHDR)->iItem;
    if (m_lstWords.GetSelectedCount() >= 2) {
        ClearBoxes();
        return;
    }
    if (reported == m_nCurrentRow || !m_rows.Has(reported)) return;

    UpdateData(TRUE);
    if (m_rows.Has(m_nCurrentRow) && !(m_strChinese.IsEmpty() && m_strEnglish.IsEmpty())) {
        const WordRow& current = m_rows.Row(m_nCurrentRow);
        if (m_strChinese != current.chinese || m_strEnglish != current.english) {
            if (Message("您是否确定要修改？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                m_rows.Replace(m_nCurrentRow, m_strChinese, m_strEnglish);
                ShowRow(m_nCurrentRow);
            } else {
                ClearBoxes();
            }
        }
    }
    m_nCurrentRow = reported;
    m_strChinese = m_rows.Row(reported).chinese;
    m_strEnglish = m_rows.Row(reported).english;
    UpdateData(FALSE);
    m_edtChinese.SetFocus();
    Store();
}

void WordListEditorDialog::OnSearch() {
    m_btnPrevious.EnableWindow(FALSE);
    m_btnNext.EnableWindow(FALSE);
    UpdateData(TRUE);
    if (m_strKeyword.IsEmpty()) {
        Message("请输入关键词!", MB_OK | MB_ICONQUESTION, kGlossSearchCaption);
        return;
    }
    m_lstWords.SetFocus();
    m_hits.clear();
    m_nCurrentHit = -1;
    for (int i = 0; i < m_rows.Count(); ++i) {
        const WordRow& r = m_rows.Row(i);
        if (r.chinese.Find(m_strKeyword) >= 0 || r.english.Find(m_strKeyword) >= 0) m_hits.push_back(i);
    }
    if (m_hits.empty()) {
        Message("没有找到您要搜索的词！", MB_OK | MB_ICONINFORMATION, kGlossSearchCaption);
        return;
    }
    m_nCurrentHit = 0;
    SelectRow(m_hits[0]);
    if (m_hits.size() > 1) m_btnNext.EnableWindow(TRUE);
}

void WordListEditorDialog::ShowHit(int hit) {
    if (hit < 0 || hit >= (int)m_hits.size()) return;
    m_nCurrentHit = hit;
    SelectRow(m_hits[(size_t)hit]);
    m_btnPrevious.EnableWindow(hit > 0);
    m_btnNext.EnableWindow(hit + 1 < (int)m_hits.size());
}

void WordListEditorDialog::OnNext() { ShowHit(m_nCurrentHit + 1); }

void WordListEditorDialog::OnPrevious() { ShowHit(m_nCurrentHit - 1); }

void WordListEditorDialog::OnDblclkWordList(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    m_lstWords.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

void WordListEditorDialog::OnColumnclickWordList(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const int column = ((NMLISTVIEW*)pNMHDR)->iSubItem;
    if (column == 0) {
        m_bAlphabetic = !m_bAlphabetic;
        LVCOLUMN header{};
        header.mask = LVCF_TEXT;
        header.pszText = (LPSTR)(m_bAlphabetic ? "中文－－字母顺序" : "中文－－输入顺序");
        m_lstWords.SetColumn(0, &header);
        m_rows.Sort(m_bAlphabetic ? WordTable::SortKey::Entry : WordTable::SortKey::Sequence);
    } else if (column == 1) {
        m_rows.Sort(WordTable::SortKey::English);
    } else {
        return;
    }
    FillList();
    m_nCurrentRow = -1;
}

void WordListEditorDialog::OnImport() {
    // An editor that starts empty keeps the imported rows to itself until
    // they are exported or saved on closing.
    if (m_lstWords.GetItemCount() == 0) m_strFile.Empty();
    CFileDialog dialog(TRUE, "wds", "kpwords.wds", OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY, kWordFileFilter, this);
    if (dialog.DoModal() != IDOK) return;
    for (POSITION at = dialog.GetStartPosition(); at;) {
        const CString path = dialog.GetNextPathName(at);
        CWordsLt imported;
        if (!imported.LoadFile(path)) {
            const FileState state = stateOf(path);
            if (state == FileState::Empty) continue;
            CString text;
            text.Format(state == FileState::Missing ? "找不到文件 %s，未导入。" : "文件 %s 不是有效的词库文件，未导入。",
                        (LPCSTR)path);
            Message(text, MB_OK | MB_ICONWARNING);
            continue;
        }
        const int before = m_rows.Count();
        m_rows.Import(imported.m_entries);
        for (int i = before; i < m_rows.Count(); ++i) ShowRow(i);
    }
    ClearBoxes();
    Store();
}

void WordListEditorDialog::OnExport() {
    CString path;
    if (!AskSavePath(path)) return;
    CWordsLt selected;
    m_rows.ExportInto(SelectedRows(), selected);
    SaveList(selected, path);
}

void WordListEditorDialog::OnDestroy() {
    if (m_rows.Count() > 0) {
        CString path;
        if (AskSavePath(path)) {
            CWordsLt all;
            m_rows.ViewOrderInto(all);
            SaveList(all, path);
        }
    }
    CDialog::OnDestroy();
}
