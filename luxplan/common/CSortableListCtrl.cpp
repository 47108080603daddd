// The sortable report list; see CSortableListCtrl.h.
#include "luxplan/common/CSortableListCtrl.h"

#include <afxwin.h>

#include <cstdlib>
#include <cstring>
#include <string>

// Sorts a report list by the clicked column, judging from the texts whether to compare numbers,
// dates or words. The sort callback receives only item data, so SetItemText keeps a copy of the
// row's cells and stores its address there. m_kept owns these copies, and item data counts as the
// list's own only if it is in that set. OnColumnClick sets column and direction, marks the header
// and sorts. Copies are freed with their row, with all rows, or when the window or the object
// ends.
BEGIN_MESSAGE_MAP(CSortableListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

bool allDigits(const char* text) {
    for (const char* p = text; *p; ++p)
        if (*p < '0' || *p > '9') return false;
    return true;
}

bool isDate(const char* text) {
    if (std::strlen(text) != 10 || text[2] != '/' || text[5] != '/') return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

int order(long x, long y) { return x < y ? -1 : x > y ? 1 : 0; }

// A date field as a number; the other text need not be a date, and only
// what it has of the field's bytes counts.
long field(const char* text, size_t from, size_t count) {
    const std::string s(text);
    return from < s.size() ? std::strtol(s.substr(from, count).c_str(), nullptr, 10) : 0;
}

// The comparison that the first text's kind asks for, of the two texts
// in the order given.
int compareAsKindOf(const char* kindOf, const char* a, const char* b) {
    // An empty text counts as 0. As numbers 9 comes before 12, where a text comparison would put
    // 12 first.
    if (!*kindOf || allDigits(kindOf)) return order(std::strtol(a, nullptr, 10), std::strtol(b, nullptr, 10));
    if (isDate(kindOf)) {
        // Compares the year first, then the middle field, then the first one: 05/01/2024 follows
        // 31/12/2023.
        for (auto [from, count] : {std::pair<size_t, size_t>{6, 4}, {3, 2}, {0, 2}})
            if (int c = order(field(a, from, count), field(b, from, count))) return c;
        return 0;
    }
    return ::lstrcmp(a, b);
}

}  // namespace

CSortableListCtrl::~CSortableListCtrl() { FreeAllKeptTexts(); }

int CSortableListCtrl::CompareTexts(const char* a, const char* b) { return compareAsKindOf(a, a, b); }

void CSortableListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    SubclassHeader();
}

// A list made with Create has no header yet when it is subclassed: its
// header is taken over the first time it is needed.
bool CSortableListCtrl::SubclassHeader() {
    if (m_header.m_hWnd) return true;
    HWND header = (HWND)SendMessage(LVM_GETHEADER);
    return header && m_header.SubclassWindow(header);
}

// Takes entries of title, comma and width, parted by semicolons, as in A,100;B,60. An entry
// without a comma is skipped, so a closing semicolon adds no column. Columns go after those from
// earlier calls, and a failure leaves the ones already inserted.
BOOL CSortableListCtrl::SetColumns(const CString& columns) {
    const std::string text(columns);
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(at, end - at);
        const size_t comma = entry.find(',');
        if (comma != std::string::npos) {
            const int width = std::atoi(entry.c_str() + comma + 1);
            if (InsertColumn(m_nColumns, entry.substr(0, comma).c_str(), LVCFMT_LEFT, width) == -1) return FALSE;
            ++m_nColumns;
        }
        at = end + 1;
    }
    return TRUE;
}

CSortableListCtrl::KeptTexts* CSortableListCtrl::KeptTextsOf(int nItem) const {
    if (nItem < 0 || nItem >= GetItemCount()) return nullptr;
    auto* kept = reinterpret_cast<KeptTexts*>(GetItemData(nItem));
    // The pointer is only looked up here, not followed, as item data may be somebody else's.
    return m_kept.count(kept) ? kept : nullptr;
}

BOOL CSortableListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
    if (!CListCtrl::SetItemText(nItem, nSubItem, lpszText)) return FALSE;
    KeptTexts* kept = KeptTextsOf(nItem);
    if (!kept) {
        // Item data that somebody else set stays theirs.
        if (GetItemData(nItem) != 0) return TRUE;
        kept = new KeptTexts;
        CHeaderCtrl* header = GetHeaderCtrl();
        const int columns = header ? header->GetItemCount() : 0;
        // The first change of a row copies all its cells, so a text given when the row was
        // inserted is kept too.
        for (int c = 0; c < columns; ++c) kept->texts.push_back(GetItemText(nItem, c));
        m_kept.insert(kept);
        SetItemData(nItem, (DWORD_PTR)kept);
    }
    if ((int)kept->texts.size() <= nSubItem) kept->texts.resize((size_t)nSubItem + 1);
    kept->texts[(size_t)nSubItem] = lpszText ? lpszText : "";
    return TRUE;
}

void CSortableListCtrl::FreeKeptTexts(int nItem) {
    KeptTexts* kept = KeptTextsOf(nItem);
    if (!kept) return;
    // Cleared before the delete, so the row does not point to freed memory.
    SetItemData(nItem, 0);
    m_kept.erase(kept);
    delete kept;
}

void CSortableListCtrl::FreeAllKeptTexts() {
    // Must run before the set is emptied, as KeptTextsOf needs it to tell the list's own item data
    // from others'.
    if (m_hWnd && ::IsWindow(m_hWnd))
        for (int i = 0; i < GetItemCount(); ++i)
            if (KeptTextsOf(i)) SetItemData(i, 0);
    // Also those of rows that went by another way than ours.
    for (KeptTexts* kept : m_kept) delete kept;
    m_kept.clear();
}

BOOL CSortableListCtrl::DeleteItem(int nItem) {
    // Freed while the index still names this row; after the deletion it would name the next.
    FreeKeptTexts(nItem);
    return CListCtrl::DeleteItem(nItem);
}

BOOL CSortableListCtrl::DeleteAllItems() {
    FreeAllKeptTexts();
    return CListCtrl::DeleteAllItems();
}

// Restores the widths saved under the control's ID. The columns must exist by then, for the header
// refuses a block with another count.
void CSortableListCtrl::LoadColumnState() {
    CWinApp* app = AfxGetApp();
    if (!app || !SubclassHeader()) return;
    CString entry;
    entry.Format("%d", GetDlgCtrlID());
    LPBYTE data = nullptr;
    UINT bytes = 0;
    if (!app->GetProfileBinary("ListCtrls", entry, &data, &bytes)) return;
    if (bytes > 0) {
        CMemFile file(data, bytes);
        CArchive ar(&file, CArchive::load, 4096);
        try {
            m_header.Serialize(ar);
        } catch (CException* e) {
            // A block cut short is a value of no use, as a missing one.
            e->Delete();
        }
        // Abort closes the archive without raising an exception, also after a failed read.
        ar.Abort();
        m_header.Invalidate();
    }
    delete[] data;
}

int CALLBACK CSortableListCtrl::CompareRows(LPARAM first, LPARAM second, LPARAM self) {
    auto* list = reinterpret_cast<CSortableListCtrl*>(self);
    auto* a = reinterpret_cast<KeptTexts*>(first);
    auto* b = reinterpret_cast<KeptTexts*>(second);
    if (!list->m_kept.count(a)) a = nullptr;
    if (!list->m_kept.count(b)) b = nullptr;
    if (!a && !b) return 0;
    // Rows without kept texts stay behind the others, in either direction.
    if (!a) return 1;
    if (!b) return -1;
    const size_t column = (size_t)list->m_nSortColumn;
    const char* ta = column < a->texts.size() ? (const char*)a->texts[column] : "";
    const char* tb = column < b->texts.size() ? (const char*)b->texts[column] : "";
    // Descending swaps the two texts but still takes the kind from the first row: 9 and 12 give -1
    // ascending and 1 descending.
    return list->m_bAscending ? compareAsKindOf(ta, ta, tb) : compareAsKindOf(ta, tb, ta);
}

void CSortableListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    const int column = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    // A click on the column already sorted turns the direction; another column starts ascending.
    // Both members are set before SortItems, because CompareRows reads them.
    m_bAscending = column == m_nSortColumn ? !m_bAscending : TRUE;
    m_nSortColumn = column;
    if (SubclassHeader()) m_header.SetSortImage(column, m_bAscending);
    SortItems(CompareRows, (DWORD_PTR)this);
    *pResult = 0;
}

void CSortableListCtrl::OnDestroy() {
    // The window and its rows still exist here, so the item data can be cleared too.
    FreeAllKeptTexts();
    CListCtrl::OnDestroy();
}
