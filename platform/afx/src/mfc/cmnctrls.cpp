// The MFC classes of the common controls: messages to the control's window,
// image lists over ImageList_*, and the reflection of owner drawing.
#include <cstring>
#include <map>

#include "afxcmn.h"

// Wraps the common controls and image lists of Windows in classes. Most methods turn their
// arguments into one message for the control's window, sent by sendTo, and cast the answer back,
// so the window must exist first. The simpler overloads fill an item structure and hand it to the
// overload that takes one. Image lists travel as handles, and CImageList::FromHandle turns a
// handle back into the object that attached it or into a lasting wrapper. Header, list and tab
// controls also answer WM_DRAWITEM themselves, through OnChildNotify and DrawItem.
IMPLEMENT_DYNAMIC(CImageList, CObject)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

// Image lists met only by handle (a control's list) get one wrapper each
// that lives as long as the process, as MFC's temporary map would until
// idle. A wrapper never owns its list. Both maps outlive every CImageList,
// whatever the order of destruction at exit.
std::map<HIMAGELIST, CImageList*>& permanentLists() {
    // Maps a handle to the object that attached it. Attach adds the entry and Detach removes it,
    // and the destructor goes through Detach, so an entry does not outlive its object.
    static auto* m = new std::map<HIMAGELIST, CImageList*>;
    return *m;
}

std::map<HIMAGELIST, CImageList*>& temporaryLists() {
    // Filled by FromHandle for handles no object has attached, and thinned by DeleteImageList when
    // the list behind a handle is destroyed.
    static auto* m = new std::map<HIMAGELIST, CImageList*>;
    return *m;
}

// Sends in the ANSI form, to match the A variants of the messages and their char texts.
LRESULT sendTo(HWND hwnd, UINT msg, WPARAM w = 0, LPARAM l = 0) { return ::SendMessageA(hwnd, msg, w, l); }

// Shared by the classes that can be owner drawn. The drawing function takes a plain pointer, so a
// lambda without captures can restore the class and call its DrawItem. FALSE means the message was
// something else and the caller should pass it on.
BOOL reflectDrawItem(UINT message, LPARAM lParam, LRESULT* pResult, void (*draw)(void*, LPDRAWITEMSTRUCT), void* self) {
    if (message != WM_DRAWITEM) return FALSE;
    draw(self, (LPDRAWITEMSTRUCT)lParam);
    // TRUE is the reply that tells the sender of WM_DRAWITEM it was handled; a caller who wants no
    // reply passes null.
    if (pResult) *pResult = TRUE;
    return TRUE;
}

}  // namespace

// CImageList.

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    // The new list is made before Attach drops the old one, and a failed creation gives a null
    // handle, so on failure the object keeps the list it had.
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
    // The module is looked up by resource name, so a bitmap in a module other than the program
    // itself can be found.
    HBITMAP bitmap = ::LoadBitmapA(AfxFindResourceHandle(lpszBitmapID, RT_BITMAP), lpszBitmapID);
    if (!bitmap) return FALSE;
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof info, &info);
    // The strip is cut into cells cx wide: 64 pixels at 16 give 4 images. A strip narrower than
    // one cell, or a cx of zero or less, gives 0 and the call fails without creating a list.
    int count = cx > 0 ? info.bmWidth / cx : 0;
    // The images take their height from the bitmap, and ILC_MASK is needed for the transparent
    // colour used next.
    BOOL ok = count > 0 && Attach(ImageList_Create(cx, info.bmHeight, ILC_COLOR24 | ILC_MASK, count, nGrow));
    // Pixels of the colour crMask become transparent. The list takes its own copy of the pixels,
    // which is why the bitmap can be deleted straight after.
    if (ok) ImageList_AddMasked(m_hImageList, bitmap, crMask);
    ::DeleteObject(bitmap);
    return ok;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
    return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

// Takes ownership: the list is destroyed with this object unless it is detached first. A null
// handle is refused and leaves the present list alone.
BOOL CImageList::Attach(HIMAGELIST hImageList) {
    if (!hImageList) return FALSE;
    // Destroys the list held so far, so hImageList must not be the handle this object already has.
    DeleteImageList();
    m_hImageList = hImageList;
    permanentLists()[hImageList] = this;
    return TRUE;
}

// Hands the list to the caller, who must then destroy it. The object is left empty and can be
// attached again.
HIMAGELIST CImageList::Detach() {
    HIMAGELIST h = m_hImageList;
    auto& perm = permanentLists();
    // The entry is erased only if it still points here, since another object may have attached the
    // same handle later and taken the entry over.
    if (auto it = perm.find(h); h && it != perm.end() && it->second == this) perm.erase(it);
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList() {
    // Detaching first removes the handle from the map and clears the member, so a second call
    // finds nothing and returns FALSE instead of destroying the list twice.
    HIMAGELIST h = Detach();
    if (!h) return FALSE;
    // A stand-in for this handle would now name a list that is gone.
    auto& temp = temporaryLists();
    if (auto it = temp.find(h); it != temp.end()) {
        // The wrapper itself is kept, as callers may still hold the pointer; it just no longer
        // names a list.
        it->second->m_hImageList = nullptr;
        temp.erase(it);
    }
    return ImageList_Destroy(h);
}

// Gives the same object for the same handle while its map entry stands, so pointers returned by
// different controls can be compared. The caller does not own the result and must not delete it.
CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList) {
    if (!hImageList) return nullptr;
    auto& perm = permanentLists();
    // Attached objects come first, so a program that sets its own CImageList on a control gets
    // that very object back from the getter.
    if (auto it = perm.find(hImageList); it != perm.end()) return it->second;
    // A reference into the map: a handle met for the first time gets a null slot, which is filled
    // below.
    CImageList*& temp = temporaryLists()[hImageList];
    if (!temp) {
        // Never deleted: callers may keep the pointer as long as the list lives.
        temp = new CImageList;
        temp->m_hImageList = hImageList;
    }
    return temp;
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
BOOL CImageList::SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
    // A null bitmap or mask is passed on as a null handle, so a list without masks can be filled
    // by leaving out the second argument. The answer is the index of the first new image, or -1.
    return ImageList_Add(m_hImageList, pbmImage ? (HBITMAP)*pbmImage : nullptr, pbmMask ? (HBITMAP)*pbmMask : nullptr);
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    return ImageList_AddMasked(m_hImageList, pbmImage ? (HBITMAP)*pbmImage : nullptr, crMask);
}
// An index of -1 makes the replace call append the icon instead of overwriting an image.
int CImageList::Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
int CImageList::Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
// Makes a new icon that belongs to the caller, who must destroy it with DestroyIcon.
HICON CImageList::ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
// Returns the previous colour. CLR_NONE means no background, so images are drawn with their masks.
COLORREF CImageList::SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    // A null device context gives FALSE without drawing.
    return pDC && ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
BOOL CImageList::GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }

// CHeaderCtrl.

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_HEADERA, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CHeaderCtrl::GetItemCount() const { return (int)sendTo(m_hWnd, HDM_GETITEMCOUNT); }
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* p) const { return (BOOL)sendTo(m_hWnd, HDM_GETITEMA, nPos, (LPARAM)p); }
BOOL CHeaderCtrl::SetItem(int nPos, HDITEM* p) { return (BOOL)sendTo(m_hWnd, HDM_SETITEMA, nPos, (LPARAM)p); }
int CHeaderCtrl::InsertItem(int nPos, HDITEM* p) { return (int)sendTo(m_hWnd, HDM_INSERTITEMA, nPos, (LPARAM)p); }
BOOL CHeaderCtrl::DeleteItem(int nPos) { return (BOOL)sendTo(m_hWnd, HDM_DELETEITEM, nPos); }
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT r) const {
    return (BOOL)sendTo(m_hWnd, HDM_GETITEMRECT, nIndex, (LPARAM)r);
}
BOOL CHeaderCtrl::Layout(HDLAYOUT* p) { return (BOOL)sendTo(m_hWnd, HDM_LAYOUT, 0, (LPARAM)p); }
int CHeaderCtrl::HitTest(LPHDHITTESTINFO p) { return (int)sendTo(m_hWnd, HDM_HITTEST, 0, (LPARAM)p); }
CImageList* CHeaderCtrl::SetImageList(CImageList* p) {
    // Returns the former list, or null if there was none, and a null p takes the list away. The
    // control gets only the handle, so p must live as long as the control uses it: its destructor
    // destroys the list.
    return CImageList::FromHandle((HIMAGELIST)sendTo(m_hWnd, HDM_SETIMAGELIST, 0, (LPARAM)(p ? p->m_hImageList : nullptr)));
}
CImageList* CHeaderCtrl::GetImageList() const {
    return CImageList::FromHandle((HIMAGELIST)sendTo(m_hWnd, HDM_GETIMAGELIST));
}
int CHeaderCtrl::OrderToIndex(int nOrder) const { return (int)sendTo(m_hWnd, HDM_ORDERTOINDEX, nOrder); }
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) {
    // A negative count asks for every column, so piArray must then have room for GetItemCount
    // entries.
    if (iCount < 0) iCount = GetItemCount();
    return (BOOL)sendTo(m_hWnd, HDM_GETORDERARRAY, iCount, (LPARAM)piArray);
}
BOOL CHeaderCtrl::SetOrderArray(int iCount, LPINT piArray) {
    return (BOOL)sendTo(m_hWnd, HDM_SETORDERARRAY, iCount, (LPARAM)piArray);
}
// Draws nothing: an owner-drawn header needs a derived class that overrides this, as OnChildNotify
// reports the message as handled in either case.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Drawing is tried first; other reflected messages go on to CWnd.
    if (reflectDrawItem(message, lParam, pResult,
                        [](void* s, LPDRAWITEMSTRUCT d) { static_cast<CHeaderCtrl*>(s)->DrawItem(d); }, this))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// CListCtrl.

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
    // List view extended styles are a set of their own, apart from the window's extended styles,
    // so they are sent as a message once the window exists.
    SetExtendedStyle(dwExStyle);
    return TRUE;
}

COLORREF CListCtrl::GetBkColor() const { return (COLORREF)sendTo(m_hWnd, LVM_GETBKCOLOR); }
BOOL CListCtrl::SetBkColor(COLORREF cr) { return (BOOL)sendTo(m_hWnd, LVM_SETBKCOLOR, 0, (LPARAM)cr); }
COLORREF CListCtrl::GetTextColor() const { return (COLORREF)sendTo(m_hWnd, LVM_GETTEXTCOLOR); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return (BOOL)sendTo(m_hWnd, LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
COLORREF CListCtrl::GetTextBkColor() const { return (COLORREF)sendTo(m_hWnd, LVM_GETTEXTBKCOLOR); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return (BOOL)sendTo(m_hWnd, LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr); }
CImageList* CListCtrl::GetImageList(int nImageList) const {
    // nImageList chooses among the control's lists, such as large icons, small icons and state
    // images; a list not set gives null.
    return CImageList::FromHandle((HIMAGELIST)sendTo(m_hWnd, LVM_GETIMAGELIST, nImageList));
}
CImageList* CListCtrl::SetImageList(CImageList* p, int nImageListType) {
    // The answer is the list that was in this slot before. The new one stays the property of p,
    // which must outlive its use here.
    return CImageList::FromHandle(
        (HIMAGELIST)sendTo(m_hWnd, LVM_SETIMAGELIST, nImageListType, (LPARAM)(p ? p->m_hImageList : nullptr)));
}
DWORD CListCtrl::GetExtendedStyle() const { return (DWORD)sendTo(m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE); }
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    // A mask of zero makes the control take the whole value, so styles left out are switched off.
    // To add one, combine it with GetExtendedStyle first.
    return (DWORD)sendTo(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)dwNewStyle);
}
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    HWND h = (HWND)sendTo(m_hWnd, LVM_GETHEADER);
    // Null when the control has no header, so callers must check, as GetColumnOrderArray does.
    return h ? static_cast<CHeaderCtrl*>(CWnd::FromHandle(h)) : nullptr;
}

int CListCtrl::GetItemCount() const { return (int)sendTo(m_hWnd, LVM_GETITEMCOUNT); }
// For an ordinary list this only reserves memory ahead of many insertions; for one with
// LVS_OWNERDATA it sets the number of rows.
void CListCtrl::SetItemCount(int nItems) { sendTo(m_hWnd, LVM_SETITEMCOUNT, nItems); }
BOOL CListCtrl::GetItem(LVITEM* p) const { return (BOOL)sendTo(m_hWnd, LVM_GETITEMA, 0, (LPARAM)p); }
BOOL CListCtrl::SetItem(const LVITEM* p) { return (BOOL)sendTo(m_hWnd, LVM_SETITEMA, 0, (LPARAM)p); }
BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
    LVITEM item{};
    // The mask decides which of the fields below are read, so callers pass zeros for those they
    // leave out of it.
    item.mask = nMask;
    item.iItem = nItem;
    item.iSubItem = nSubItem;
    // The cast is needed because the same structure also serves for reading text, where the field
    // is an output buffer.
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return (UINT)sendTo(m_hWnd, LVM_GETITEMSTATE, nItem, (LPARAM)nMask);
}
BOOL CListCtrl::SetItemState(int nItem, LVITEM* p) { return (BOOL)sendTo(m_hWnd, LVM_SETITEMSTATE, nItem, (LPARAM)p); }
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    // LVM_SETITEMSTATE looks only at state and stateMask, so no mask is set. Bits outside nMask
    // keep their value, and a row of -1 applies the change to the whole list.
    LVITEM item{};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // Grow the buffer until the text fits, as MFC does.
    for (int size = 256;; size *= 2) {
        // A fresh string on each round, as the contents of a round that was too short are of no
        // use.
        CString text;
        LVITEM item{};
        item.iSubItem = nSubItem;
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        int n = (int)sendTo(m_hWnd, LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
        // The count from the control sets the length of the string, without the terminating null.
        text.ReleaseBuffer(n);
        // A count of size - 1 may mean the text was cut. A text of 255 characters fills the first
        // buffer of 256, so it is read again with 512, where 255 is less than 511 and it is
        // returned.
        if (n < size - 1) return text;
    }
}
// Makes one attempt with the caller's buffer: a text longer than nLen - 1 characters is cut. Use
// the CString form when the length is not known.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.cchTextMax = nLen;
    item.pszText = lpszText;
    return (int)sendTo(m_hWnd, LVM_GETITEMTEXTA, nItem, (LPARAM)&item);
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
    // The row travels in the message's first argument and the column in iSubItem; this message
    // needs no mask.
    LVITEM item{};
    item.iSubItem = nSubItem;
    item.pszText = (LPSTR)lpszText;
    return (BOOL)sendTo(m_hWnd, LVM_SETITEMTEXTA, nItem, (LPARAM)&item);
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEM item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // Zero can mean a failed read as well as a stored zero, so callers who must tell them apart
    // should use GetItem.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    // With only LVIF_PARAM in the mask, the null text and the zeros are ignored and the row keeps
    // its text, image and state.
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, (LPARAM)dwData);
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT r, UINT nCode) const {
    if (!r) return FALSE;
    // The field is input here: the control reads from left which part of the row is wanted, then
    // overwrites the rectangle with the answer.
    r->left = (LONG)nCode;
    return (BOOL)sendTo(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)r);
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) {
    RECT r{};
    // As in GetItemRect, the rectangle carries the question: the column goes in top and the part
    // wanted in left.
    r.top = iSubItem;
    r.left = nArea;
    BOOL ok = (BOOL)sendTo(m_hWnd, LVM_GETSUBITEMRECT, iItem, (LPARAM)&r);
    // On failure ref keeps what the caller had in it.
    if (ok) ref = r;
    return ok;
}
BOOL CListCtrl::GetItemPosition(int nItem, LPPOINT p) const {
    return (BOOL)sendTo(m_hWnd, LVM_GETITEMPOSITION, nItem, (LPARAM)p);
}
int CListCtrl::GetStringWidth(LPCSTR lpsz) const { return (int)sendTo(m_hWnd, LVM_GETSTRINGWIDTHA, 0, (LPARAM)lpsz); }
UINT CListCtrl::GetSelectedCount() const { return (UINT)sendTo(m_hWnd, LVM_GETSELECTEDCOUNT); }
// The position is the index of the row plus one, so that no selection is NULL.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    // A start of -1 searches from the first row. With row 4 selected first the position is 5, and
    // a search that finds nothing gives -1 and so NULL.
    return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED));
}
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // Returns the row pos stands for and moves pos on. With rows 2 and 5 selected, pos 3 returns 2
    // and becomes 6, then 5 is returned and pos becomes NULL. Callers must stop at NULL, which
    // would return -1.
    int row = (int)(INT_PTR)pos - 1;
    pos = (POSITION)(INT_PTR)(1 + GetNextItem(row, LVNI_SELECTED));
    return row;
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    // The search leaves out nItem itself, which is what lets a loop feed each answer back in.
    return (int)sendTo(m_hWnd, LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0));
}
int CListCtrl::GetSelectionMark() { return (int)sendTo(m_hWnd, LVM_GETSELECTIONMARK); }
int CListCtrl::SetSelectionMark(int iIndex) { return (int)sendTo(m_hWnd, LVM_SETSELECTIONMARK, 0, iIndex); }
int CListCtrl::GetTopIndex() const { return (int)sendTo(m_hWnd, LVM_GETTOPINDEX); }
int CListCtrl::GetCountPerPage() const { return (int)sendTo(m_hWnd, LVM_GETCOUNTPERPAGE); }

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* p) const { return (BOOL)sendTo(m_hWnd, LVM_GETCOLUMNA, nCol, (LPARAM)p); }
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMN* p) {
    return (BOOL)sendTo(m_hWnd, LVM_SETCOLUMNA, nCol, (LPARAM)p);
}
int CListCtrl::GetColumnWidth(int nCol) const { return (int)sendTo(m_hWnd, LVM_GETCOLUMNWIDTH, nCol); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    // The width is packed into 16 bits; the special value LVSCW_AUTOSIZE, which is -1, travels as
    // the low word 0xFFFF.
    return (BOOL)sendTo(m_hWnd, LVM_SETCOLUMNWIDTH, nCol, MAKELPARAM(cx, 0));
}
BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) {
    // A negative count asks for all columns, taken from the header; with no header it is zero.
    // piArray must have room for that many.
    if (iCount < 0) {
        CHeaderCtrl* header = GetHeaderCtrl();
        iCount = header ? header->GetItemCount() : 0;
    }
    return (BOOL)sendTo(m_hWnd, LVM_GETCOLUMNORDERARRAY, iCount, (LPARAM)piArray);
}
BOOL CListCtrl::SetColumnOrderArray(int iCount, LPINT piArray) {
    return (BOOL)sendTo(m_hWnd, LVM_SETCOLUMNORDERARRAY, iCount, (LPARAM)piArray);
}
int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* p) {
    return (int)sendTo(m_hWnd, LVM_INSERTCOLUMNA, nCol, (LPARAM)p);
}
int CListCtrl::InsertColumn(int nCol, LPCSTR heading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMN column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = (LPSTR)heading;
    column.fmt = nFormat;
    // For the width and the sub-item, -1 means not given: the mask bit stays off and the control
    // uses its own default.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}
BOOL CListCtrl::DeleteColumn(int nCol) { return (BOOL)sendTo(m_hWnd, LVM_DELETECOLUMN, nCol); }

// Returns the index the row really got, which in a sorted list can differ from the one asked for,
// or -1 on failure. Use the answer for later calls on the row.
int CListCtrl::InsertItem(const LVITEM* p) { return (int)sendTo(m_hWnd, LVM_INSERTITEMA, 0, (LPARAM)p); }
// The zeros for state, image and data are placeholders, since the mask names only the text.
int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }
int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    // LVIF_IMAGE must be in the mask, or nImage would be ignored.
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
    LVITEM item{};
    item.mask = nMask;
    item.iItem = nItem;
    item.pszText = (LPSTR)lpszItem;
    item.state = nState;
    item.stateMask = nStateMask;
    item.iImage = nImage;
    item.lParam = lParam;
    return InsertItem(&item);
}
BOOL CListCtrl::DeleteItem(int nItem) { return (BOOL)sendTo(m_hWnd, LVM_DELETEITEM, nItem); }
BOOL CListCtrl::DeleteAllItems() { return (BOOL)sendTo(m_hWnd, LVM_DELETEALLITEMS); }
int CListCtrl::FindItem(LVFINDINFO* p, int nStart) const {
    // The search begins after nStart, so -1 is needed to include the first row.
    return (int)sendTo(m_hWnd, LVM_FINDITEMA, (WPARAM)nStart, (LPARAM)p);
}
int CListCtrl::HitTest(LVHITTESTINFO* p) const { return (int)sendTo(m_hWnd, LVM_HITTEST, 0, (LPARAM)p); }
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    // The structure form also writes the flags that say which part of the row was hit; the row is
    // -1 when the point is on none.
    int row = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return row;
}
// Fills in both the row and the column of p, where HitTest finds the row alone.
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO p) { return (int)sendTo(m_hWnd, LVM_SUBITEMHITTEST, 0, (LPARAM)p); }
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return (BOOL)sendTo(m_hWnd, LVM_ENSUREVISIBLE, nItem, MAKELPARAM(bPartialOK, 0));
}
BOOL CListCtrl::Scroll(CSize size) { return (BOOL)sendTo(m_hWnd, LVM_SCROLL, (WPARAM)size.cx, (LPARAM)size.cy); }
// Marks the rows for repainting; they are drawn with the next WM_PAINT, so call UpdateWindow to
// see them at once.
BOOL CListCtrl::RedrawItems(int nFirst, int nLast) { return (BOOL)sendTo(m_hWnd, LVM_REDRAWITEMS, nFirst, nLast); }
BOOL CListCtrl::Update(int nItem) { return (BOOL)sendTo(m_hWnd, LVM_UPDATE, nItem); }
BOOL CListCtrl::Arrange(UINT nCode) { return (BOOL)sendTo(m_hWnd, LVM_ARRANGE, nCode); }
CEdit* CListCtrl::EditLabel(int nItem) {
    HWND h = (HWND)sendTo(m_hWnd, LVM_EDITLABELA, nItem);
    // The edit window exists only while the label is being edited, so the pointer must not be kept
    // beyond that. Null means editing did not start.
    return h ? static_cast<CEdit*>(CWnd::FromHandle(h)) : nullptr;
}
CEdit* CListCtrl::GetEditControl() const {
    HWND h = (HWND)sendTo(m_hWnd, LVM_GETEDITCONTROL);
    return h ? static_cast<CEdit*>(CWnd::FromHandle(h)) : nullptr;
}
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    // The function is given the lParam of each of two rows, not their indexes, so rows need useful
    // item data before they are sorted this way. dwData is passed through to it unchanged.
    return (BOOL)sendTo(m_hWnd, LVM_SORTITEMS, (WPARAM)dwData, (LPARAM)pfnCompare);
}
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
    // Here the function is given the current indexes of the two rows, so it can read their texts
    // while sorting.
    return (BOOL)sendTo(m_hWnd, LVM_SORTITEMSEX, (WPARAM)dwData, (LPARAM)pfnCompare);
}
DWORD CListCtrl::GetView() const { return (DWORD)sendTo(m_hWnd, LVM_GETVIEW); }
int CListCtrl::SetView(DWORD iView) { return (int)sendTo(m_hWnd, LVM_SETVIEW, iView); }
// Does nothing, so an owner-drawn list shows no rows unless a derived class overrides it.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (reflectDrawItem(message, lParam, pResult,
                        [](void* s, LPDRAWITEMSTRUCT d) { static_cast<CListCtrl*>(s)->DrawItem(d); }, this))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// CTreeCtrl.

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TREEVIEWA, nullptr, dwStyle, rect, pParentWnd, nID);
}
UINT CTreeCtrl::GetCount() const { return (UINT)sendTo(m_hWnd, TVM_GETCOUNT); }
UINT CTreeCtrl::GetIndent() const { return (UINT)sendTo(m_hWnd, TVM_GETINDENT); }
void CTreeCtrl::SetIndent(UINT nIndent) { sendTo(m_hWnd, TVM_SETINDENT, nIndent); }
CImageList* CTreeCtrl::GetImageList(int nImageList) const {
    return CImageList::FromHandle((HIMAGELIST)sendTo(m_hWnd, TVM_GETIMAGELIST, nImageList));
}
CImageList* CTreeCtrl::SetImageList(CImageList* p, int nImageListType) {
    return CImageList::FromHandle(
        (HIMAGELIST)sendTo(m_hWnd, TVM_SETIMAGELIST, nImageListType, (LPARAM)(p ? p->m_hImageList : nullptr)));
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    // The one message behind the navigation methods below: nCode chooses the relation, and NULL
    // means there is no such item. Relations that need no starting item, such as the root or the
    // selection, are asked with a null handle.
    return (HTREEITEM)sendTo(m_hWnd, TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
// The caret item is the tree's word for the selected one.
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
HTREEITEM CTreeCtrl::GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEM item{};
    item.mask = TVIF_CHILDREN | TVIF_HANDLE;
    item.hItem = hItem;
    // Answers from the control's children flag, which is a yes or no and not a number of children.
    // A failed read counts as no children.
    return GetItem(&item) && item.cChildren != 0;
}
BOOL CTreeCtrl::GetItem(TVITEM* p) const { return (BOOL)sendTo(m_hWnd, TVM_GETITEMA, 0, (LPARAM)p); }
BOOL CTreeCtrl::SetItem(TVITEM* p) { return (BOOL)sendTo(m_hWnd, TVM_SETITEMA, 0, (LPARAM)p); }
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
    TVITEM item{};
    item.hItem = hItem;
    // TVIF_HANDLE is added here so that callers name only the fields they want changed.
    item.mask = nMask | TVIF_HANDLE;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    item.state = nState;
    item.stateMask = nStateMask;
    item.lParam = lParam;
    return SetItem(&item);
}
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    // Doubles the buffer until the text fits, like the list's GetItemText.
    for (int size = 256;; size *= 2) {
        CString text;
        TVITEM item{};
        item.hItem = hItem;
        item.mask = TVIF_TEXT | TVIF_HANDLE;
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size);
        if (!GetItem(&item)) {
            // On failure nothing can be relied on in the buffer, so the length is set to zero and
            // the string comes back empty.
            text.ReleaseBuffer(0);
            return text;
        }
        // TVM_GETITEM reports success but no length, so the string is measured up to its
        // terminating null.
        text.ReleaseBuffer();
        // A text that fills the buffer may have been cut: 255 characters in 256 bytes lead to a
        // second round with 512.
        if (text.GetLength() < size - 1) return text;
    }
}
BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem) {
    return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0);
}
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
    // Both outputs keep their old values when the item cannot be read.
    if (!GetItem(&item)) return FALSE;
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
    return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    // Only the two image fields are in the mask, so the null text does not clear the label.
    return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    return (UINT)sendTo(m_hWnd, TVM_GETITEMSTATE, (WPARAM)hItem, (LPARAM)nStateMask);
}
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    // Only the bits in nStateMask change; the bits of nState outside it have no effect.
    return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    TVITEM item{};
    item.hItem = hItem;
    item.mask = TVIF_PARAM | TVIF_HANDLE;
    // As in the list control, zero stands for a failed read and for a stored zero alike.
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, (LPARAM)dwData);
}
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT r, BOOL bTextOnly) const {
    if (!r) return FALSE;
    // The control expects the item's handle at the start of the rectangle and overwrites it with
    // the answer. A byte copy is used because a handle can be wider than the LONG it lands on: 8
    // bytes cover left and top on a 64-bit platform.
    std::memcpy(r, &hItem, sizeof hItem);
    return (BOOL)sendTo(m_hWnd, TVM_GETITEMRECT, bTextOnly, (LPARAM)r);
}
UINT CTreeCtrl::GetVisibleCount() const { return (UINT)sendTo(m_hWnd, TVM_GETVISIBLECOUNT); }
// A height of -1 returns the control to its default height; the answer is the previous height.
SHORT CTreeCtrl::SetItemHeight(SHORT cyHeight) { return (SHORT)sendTo(m_hWnd, TVM_SETITEMHEIGHT, (WPARAM)cyHeight); }
SHORT CTreeCtrl::GetItemHeight() const { return (SHORT)sendTo(m_hWnd, TVM_GETITEMHEIGHT); }
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) { return (COLORREF)sendTo(m_hWnd, TVM_SETBKCOLOR, 0, (LPARAM)clr); }
COLORREF CTreeCtrl::GetBkColor() const { return (COLORREF)sendTo(m_hWnd, TVM_GETBKCOLOR); }
COLORREF CTreeCtrl::SetTextColor(COLORREF clr) { return (COLORREF)sendTo(m_hWnd, TVM_SETTEXTCOLOR, 0, (LPARAM)clr); }
COLORREF CTreeCtrl::GetTextColor() const { return (COLORREF)sendTo(m_hWnd, TVM_GETTEXTCOLOR); }
// The check box of TVS_CHECKBOXES is state image 1 (clear) or 2 (checked).
BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
    // The state image index sits from bit 12 upwards: 0x2000 gives 2, less 1 is 1, so checked;
    // 0x1000 gives 1, less 1 is 0, so clear.
    return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1) != 0;
}
BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
    // Writes the index GetCheck reads: 2 becomes 0x2000. The mask limits the change to the state
    // image, so selection and expansion stay as they are.
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT p) { return (HTREEITEM)sendTo(m_hWnd, TVM_INSERTITEMA, 0, (LPARAM)p); }
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    // The parent and the neighbour are kept beside the item, not in it. hInsertAfter may also be
    // one of the special values TVI_FIRST, TVI_LAST or TVI_SORT.
    TVINSERTSTRUCT insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = (LPSTR)lpszItem;
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}
HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    // Text only: the images, state and data passed as zero are outside the mask.
    return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}
HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) { return (BOOL)sendTo(m_hWnd, TVM_DELETEITEM, 0, (LPARAM)hItem); }
// Deleting the invisible root removes every item in the tree.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)sendTo(m_hWnd, TVM_EXPAND, nCode, (LPARAM)hItem); }
BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
    // One message for three effects: the code decides whether the item becomes the selection, the
    // drop highlight or the first visible row.
    return (BOOL)sendTo(m_hWnd, TVM_SELECTITEM, nCode, (LPARAM)hItem);
}
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
// Highlights the item during a drag without moving the selection; a null item takes the highlight
// away.
BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO info{};
    info.pt = pt;
    // The structure form also returns flags telling whether the label, the icon or the button was
    // hit; the handle is null when the point is on no item.
    HTREEITEM h = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return h;
}
HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* p) const { return (HTREEITEM)sendTo(m_hWnd, TVM_HITTEST, 0, (LPARAM)p); }
// Sorts the direct children of hItem by their text; deeper levels need calls of their own.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return (BOOL)sendTo(m_hWnd, TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
// The parent, the comparison function and its extra value are in the structure, and the function
// is given the lParam of the two items.
BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB p) { return (BOOL)sendTo(m_hWnd, TVM_SORTCHILDRENCB, 0, (LPARAM)p); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return (BOOL)sendTo(m_hWnd, TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
    HWND h = (HWND)sendTo(m_hWnd, TVM_EDITLABELA, 0, (LPARAM)hItem);
    // The pointer is of use only while the label is being edited, and is null when editing did not
    // start.
    return h ? static_cast<CEdit*>(CWnd::FromHandle(h)) : nullptr;
}
CEdit* CTreeCtrl::GetEditControl() const {
    HWND h = (HWND)sendTo(m_hWnd, TVM_GETEDITCONTROL);
    return h ? static_cast<CEdit*>(CWnd::FromHandle(h)) : nullptr;
}

// CTabCtrl.

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_TABCONTROLA, nullptr, dwStyle, rect, pParentWnd, nID);
}
CImageList* CTabCtrl::GetImageList() const {
    return CImageList::FromHandle((HIMAGELIST)sendTo(m_hWnd, TCM_GETIMAGELIST));
}
CImageList* CTabCtrl::SetImageList(CImageList* p) {
    // Returns the former list; p keeps the new one and must outlive its use by the tabs.
    return CImageList::FromHandle((HIMAGELIST)sendTo(m_hWnd, TCM_SETIMAGELIST, 0, (LPARAM)(p ? p->m_hImageList : nullptr)));
}
int CTabCtrl::GetItemCount() const { return (int)sendTo(m_hWnd, TCM_GETITEMCOUNT); }
BOOL CTabCtrl::GetItem(int nItem, TCITEM* p) const { return (BOOL)sendTo(m_hWnd, TCM_GETITEMA, nItem, (LPARAM)p); }
BOOL CTabCtrl::SetItem(int nItem, TCITEM* p) { return (BOOL)sendTo(m_hWnd, TCM_SETITEMA, nItem, (LPARAM)p); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT r) const { return (BOOL)sendTo(m_hWnd, TCM_GETITEMRECT, nItem, (LPARAM)r); }
int CTabCtrl::GetCurSel() const { return (int)sendTo(m_hWnd, TCM_GETCURSEL); }
// Returns the tab selected before. No TCN_SELCHANGE is sent for a selection made by message, so
// the caller must switch the page shown itself.
int CTabCtrl::SetCurSel(int nItem) { return (int)sendTo(m_hWnd, TCM_SETCURSEL, nItem); }
int CTabCtrl::GetCurFocus() const { return (int)sendTo(m_hWnd, TCM_GETCURFOCUS); }
void CTabCtrl::SetCurFocus(int nItem) { sendTo(m_hWnd, TCM_SETCURFOCUS, nItem); }
CSize CTabCtrl::SetItemSize(CSize size) {
    // The old size comes back in one value, the width in the low word and the height in the high
    // word, and is unpacked below.
    DWORD old = (DWORD)sendTo(m_hWnd, TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
    return CSize(LOWORD(old), HIWORD(old));
}
void CTabCtrl::SetPadding(CSize size) { sendTo(m_hWnd, TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
int CTabCtrl::GetRowCount() const { return (int)sendTo(m_hWnd, TCM_GETROWCOUNT); }
// Returns the index of the new tab, or -1 on failure.
LONG CTabCtrl::InsertItem(int nItem, TCITEM* p) { return (LONG)sendTo(m_hWnd, TCM_INSERTITEMA, nItem, (LPARAM)p); }
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = (LPSTR)lpszItem;
    return InsertItem(nItem, &item);
}
LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
    TCITEM item{};
    // Without TCIF_IMAGE in the mask the tab would have no picture, whatever nImage says.
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = (LPSTR)lpszItem;
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}
BOOL CTabCtrl::DeleteItem(int nItem) { return (BOOL)sendTo(m_hWnd, TCM_DELETEITEM, nItem); }
BOOL CTabCtrl::DeleteAllItems() { return (BOOL)sendTo(m_hWnd, TCM_DELETEALLITEMS); }
// Converts in place, in the direction bLarger gives: TRUE turns a display area into the window
// rectangle it needs, FALSE turns a window rectangle into the area left for the page.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT r) { sendTo(m_hWnd, TCM_ADJUSTRECT, bLarger, (LPARAM)r); }
int CTabCtrl::HitTest(TCHITTESTINFO* p) const { return (int)sendTo(m_hWnd, TCM_HITTEST, 0, (LPARAM)p); }
// Matters for tabs in the button style, where several can be pressed; a TRUE argument leaves the
// focused one alone.
void CTabCtrl::DeselectAll(BOOL fExcludeFocus) { sendTo(m_hWnd, TCM_DESELECTALL, fExcludeFocus); }
BOOL CTabCtrl::HighlightItem(int idItem, BOOL fHighlight) {
    return (BOOL)sendTo(m_hWnd, TCM_HIGHLIGHTITEM, idItem, MAKELPARAM(fHighlight, 0));
}
void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // WM_DRAWITEM ends here; everything else takes the usual way through CWnd.
    if (reflectDrawItem(message, lParam, pResult,
                        [](void* s, LPDRAWITEMSTRUCT d) { static_cast<CTabCtrl*>(s)->DrawItem(d); }, this))
        return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// CSpinButtonCtrl.

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(UPDOWN_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* p) { return (BOOL)sendTo(m_hWnd, UDM_SETACCEL, nAccel, (LPARAM)p); }
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* p) const {
    return (UINT)sendTo(m_hWnd, UDM_GETACCEL, nAccel, (LPARAM)p);
}
// The base is 10 or 16; the answer is the previous base, or zero if the new one was refused.
int CSpinButtonCtrl::SetBase(int nBase) { return (int)sendTo(m_hWnd, UDM_SETBASE, nBase); }
UINT CSpinButtonCtrl::GetBase() const { return (UINT)sendTo(m_hWnd, UDM_GETBASE); }
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
    return CWnd::FromHandle((HWND)sendTo(m_hWnd, UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd()));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle((HWND)sendTo(m_hWnd, UDM_GETBUDDY)); }
// Position and answer are 16-bit values. The cast to short restores the sign, so a low word of
// 0xFFFB is returned as -5. Use SetPos32 for positions outside that range.
int CSpinButtonCtrl::SetPos(int nPos) { return (short)LOWORD(sendTo(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(nPos, 0))); }
// The high word is non-zero when the buddy's text is not a number.
int CSpinButtonCtrl::GetPos() const { return (int)(DWORD)sendTo(m_hWnd, UDM_GETPOS); }
int CSpinButtonCtrl::SetPos32(int nPos) { return (int)sendTo(m_hWnd, UDM_SETPOS32, 0, nPos); }
// lpbError may be null; otherwise it is set to non-zero when the position could not be read, for
// instance from a buddy text that is no number.
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const { return (int)sendTo(m_hWnd, UDM_GETPOS32, 0, (LPARAM)lpbError); }
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) {
    // This message wants the upper limit in the low word and the lower one in the high word, the
    // opposite of the progress bar's. A lower limit above the upper one is legal and reverses the
    // arrows.
    sendTo(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower));
}
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { sendTo(m_hWnd, UDM_SETRANGE32, (WPARAM)nLower, nUpper); }
DWORD CSpinButtonCtrl::GetRange() const { return (DWORD)sendTo(m_hWnd, UDM_GETRANGE); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    DWORD range = GetRange();
    // The casts to short keep negative limits: 0xFFF6000A unpacks to a lower limit of -10 and an
    // upper limit of 10.
    lower = (short)HIWORD(range);
    upper = (short)LOWORD(range);
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    // Both limits are full 32-bit values, too wide for one answer, so the control writes them
    // through the two pointers.
    sendTo(m_hWnd, UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
}

// CSliderCtrl.

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(TRACKBAR_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetLineSize() const { return (int)sendTo(m_hWnd, TBM_GETLINESIZE); }
int CSliderCtrl::SetLineSize(int nSize) { return (int)sendTo(m_hWnd, TBM_SETLINESIZE, 0, nSize); }
int CSliderCtrl::GetPageSize() const { return (int)sendTo(m_hWnd, TBM_GETPAGESIZE); }
int CSliderCtrl::SetPageSize(int nSize) { return (int)sendTo(m_hWnd, TBM_SETPAGESIZE, 0, nSize); }
int CSliderCtrl::GetRangeMax() const { return (int)sendTo(m_hWnd, TBM_GETRANGEMAX); }
int CSliderCtrl::GetRangeMin() const { return (int)sendTo(m_hWnd, TBM_GETRANGEMIN); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { sendTo(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { sendTo(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // The first change is made without a redraw so that the slider is painted at most once, with
    // both limits in place.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
}
void CSliderCtrl::GetSelection(int& nMin, int& nMax) const {
    nMin = (int)sendTo(m_hWnd, TBM_GETSELSTART);
    nMax = (int)sendTo(m_hWnd, TBM_GETSELEND);
}
void CSliderCtrl::SetSelection(int nMin, int nMax) {
    // As with the range, only the second message redraws. The slider shows a selection only if it
    // has the style TBS_ENABLESELRANGE.
    sendTo(m_hWnd, TBM_SETSELSTART, FALSE, nMin);
    sendTo(m_hWnd, TBM_SETSELEND, TRUE, nMax);
}
void CSliderCtrl::ClearSel(BOOL bRedraw) { sendTo(m_hWnd, TBM_CLEARSEL, bRedraw); }
void CSliderCtrl::GetChannelRect(LPRECT r) const { sendTo(m_hWnd, TBM_GETCHANNELRECT, 0, (LPARAM)r); }
void CSliderCtrl::GetThumbRect(LPRECT r) const { sendTo(m_hWnd, TBM_GETTHUMBRECT, 0, (LPARAM)r); }
int CSliderCtrl::GetPos() const { return (int)sendTo(m_hWnd, TBM_GETPOS); }
// TRUE moves the thumb on screen as well; otherwise only the stored position would change.
void CSliderCtrl::SetPos(int nPos) { sendTo(m_hWnd, TBM_SETPOS, TRUE, nPos); }
UINT CSliderCtrl::GetNumTics() const { return (UINT)sendTo(m_hWnd, TBM_GETNUMTICS); }
int CSliderCtrl::GetTic(int nTic) const { return (int)sendTo(m_hWnd, TBM_GETTIC, nTic); }
BOOL CSliderCtrl::SetTic(int nTic) { return (BOOL)sendTo(m_hWnd, TBM_SETTIC, 0, nTic); }
// Takes effect only on a slider with the style TBS_AUTOTICKS; without it, ticks are set one by one
// with SetTic.
void CSliderCtrl::SetTicFreq(int nFreq) { sendTo(m_hWnd, TBM_SETTICFREQ, nFreq); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { sendTo(m_hWnd, TBM_CLEARTICS, bRedraw); }
CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation) {
    // fLocation picks the end of the slider: TRUE is the left or upper one, FALSE the right or
    // lower one. The answer is the buddy that was there before.
    return CWnd::FromHandle((HWND)sendTo(m_hWnd, TBM_SETBUDDY, fLocation, (LPARAM)pWndBuddy->GetSafeHwnd()));
}
CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const {
    return CWnd::FromHandle((HWND)sendTo(m_hWnd, TBM_GETBUDDY, fLocation));
}

// CProgressCtrl.

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(PROGRESS_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}
// The lower limit goes in the low word and the upper in the high word, 16 bits each; SetRange32
// takes wider limits.
void CProgressCtrl::SetRange(short nLower, short nUpper) { sendTo(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) { sendTo(m_hWnd, PBM_SETRANGE32, (WPARAM)nLower, nUpper); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
    PBRANGE range{};
    // The message's own return value holds just one limit, so the structure is used to get both at
    // once.
    sendTo(m_hWnd, PBM_GETRANGE, FALSE, (LPARAM)&range);
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const { return (int)sendTo(m_hWnd, PBM_GETPOS); }
// Adds nPos to the position and returns the position before the change, as SetPos does.
int CProgressCtrl::OffsetPos(int nPos) { return (int)sendTo(m_hWnd, PBM_DELTAPOS, (WPARAM)nPos); }
int CProgressCtrl::SetPos(int nPos) { return (int)sendTo(m_hWnd, PBM_SETPOS, (WPARAM)nPos); }
int CProgressCtrl::SetStep(int nStep) { return (int)sendTo(m_hWnd, PBM_SETSTEP, (WPARAM)nStep); }
// Advances by the amount given to SetStep, starting over when it passes the maximum.
int CProgressCtrl::StepIt() { return (int)sendTo(m_hWnd, PBM_STEPIT); }
COLORREF CProgressCtrl::SetBarColor(COLORREF clrBar) { return (COLORREF)sendTo(m_hWnd, PBM_SETBARCOLOR, 0, clrBar); }
COLORREF CProgressCtrl::SetBkColor(COLORREF clrNew) { return (COLORREF)sendTo(m_hWnd, PBM_SETBKCOLOR, 0, clrNew); }

// CRichEditCtrl.

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The rich edit window class must already be registered, or the creation fails.
    return CWnd::Create(RICHEDIT_CLASSA, nullptr, dwStyle, rect, pParentWnd, nID);
}
// The control calls the function in es repeatedly until the text is complete, all before this
// returns, so es may be a local of the caller. Its dwError tells afterwards whether the function
// reported a failure.
long CRichEditCtrl::StreamIn(int nFormat, EDITSTREAM& es) { return (long)sendTo(m_hWnd, EM_STREAMIN, (WPARAM)nFormat, (LPARAM)&es); }
long CRichEditCtrl::StreamOut(int nFormat, EDITSTREAM& es) { return (long)sendTo(m_hWnd, EM_STREAMOUT, (WPARAM)nFormat, (LPARAM)&es); }
BOOL CRichEditCtrl::SetReadOnly(BOOL bReadOnly) { return (BOOL)sendTo(m_hWnd, EM_SETREADONLY, (WPARAM)bReadOnly); }
void CRichEditCtrl::LimitText(long nChars) { sendTo(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }
// A rich edit control sends no change or selection notifications until they are asked for here.
// The mask is replaced whole, so combine a new bit with GetEventMask.
DWORD CRichEditCtrl::SetEventMask(DWORD dwEventMask) { return (DWORD)sendTo(m_hWnd, EM_SETEVENTMASK, 0, (LPARAM)dwEventMask); }
DWORD CRichEditCtrl::GetEventMask() const { return (DWORD)sendTo(m_hWnd, EM_GETEVENTMASK); }
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
    // When bSysColor is non-zero the system's window colour is used and cr is ignored.
    return (COLORREF)sendTo(m_hWnd, EM_SETBKGNDCOLOR, (WPARAM)bSysColor, (LPARAM)cr);
}
long CRichEditCtrl::GetTextLength() const { return (long)sendTo(m_hWnd, WM_GETTEXTLENGTH); }
void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
    // A character position is a LONG, as long is on Windows.
    CHARRANGE range{(LONG)nStartChar, (LONG)nEndChar};
    // A range from 0 to -1 selects the whole text; equal ends only place the caret.
    sendTo(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&range);
}
void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE range{};
    sendTo(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&range);
    nStartChar = range.cpMin;
    nEndChar = range.cpMax;
}

// CToolTipCtrl: a tool is a window (TTF_IDISHWND) unless an id is given.

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // Created directly because a tooltip is a popup and not a child: pParentWnd becomes its owner,
    // and the control chooses place and size itself when it shows.
    HWND h = ::CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd->GetSafeHwnd(), nullptr, nullptr, nullptr);
    // Ties the new window to this object, so that the messages sent through m_hWnd have a target.
    // A failure of either step gives FALSE.
    return h && SubclassWindow(h);
}

// Builds the identity of a tool, the pair of hwnd and uId by which the control finds it again. A
// tool must therefore be updated or deleted with the same window and id it was added with.
void CToolTipCtrl::fillInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    // Callers pass an uninitialised structure, so clearing it gives the fields they do not set a
    // known value.
    ti = TOOLINFO{};
    ti.cbSize = sizeof ti;
    HWND tool = pWnd->GetSafeHwnd();
    if (nIDTool == 0) {
        // For a tool that is a whole window, uId holds that window's handle and hwnd its parent,
        // which receives the notifications. With an id, hwnd is the window that contains the tool.
        ti.hwnd = ::GetParent(tool);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = (UINT_PTR)tool;
    } else {
        ti.hwnd = tool;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd) return FALSE;
    TOOLINFO ti;
    fillInfo(ti, pWnd, nIDTool);
    if (nIDTool == 0 && !ti.hwnd) ti.hwnd = pWnd->GetSafeHwnd();
    // The rectangle matters for tools given by id, where it defaults to the window's whole client
    // area. For a tool that is a window the control uses the window itself, so nothing is
    // measured.
    if (lpRectTool) ti.rect = *lpRectTool;
    else if (nIDTool != 0) ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    ti.lpszText = (LPSTR)lpszText;
    return (BOOL)sendTo(m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    CString text;
    text.LoadString(nIDText);
    return AddTool(pWnd, text, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    if (!pWnd) return;
    TOOLINFO ti;
    fillInfo(ti, pWnd, nIDTool);
    sendTo(m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::Activate(BOOL bActivate) { sendTo(m_hWnd, TTM_ACTIVATE, bActivate); }
// The automatic setting derives all three times from one value: 500 gives 500 milliseconds before
// a tip appears, 5000 for showing it and 100 when moving between tools.
void CToolTipCtrl::SetDelayTime(UINT nDelay) { sendTo(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)nDelay); }
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime) {
    // dwDuration names which of the times is set, and iTime is the time itself in milliseconds,
    // sent as a 16-bit value.
    sendTo(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const { return (int)sendTo(m_hWnd, TTM_GETDELAYTIME, dwDuration); }
// The tools are added without TTF_SUBCLASS, so the control does not see their mouse messages by
// itself. The window must pass them on here, usually from PreTranslateMessage, or no tip appears.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg) { sendTo(m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    if (!pWnd) return;
    TOOLINFO ti;
    // Finds the tool by its identity; only the text is meant to change.
    fillInfo(ti, pWnd, nIDTool);
    ti.lpszText = (LPSTR)lpszText;
    sendTo(m_hWnd, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
    CString text;
    text.LoadString(nIDText);
    UpdateTipText(text, pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    // Emptied first, so a null window gives an empty string and not the text of an earlier call.
    str.Empty();
    if (!pWnd) return;
    TOOLINFO ti;
    fillInfo(ti, pWnd, nIDTool);
    // Tooltip texts are short; Windows' own limit is 80 characters.
    char buffer[1024] = {};
    // The control writes into this buffer, whose size goes along as the first argument, and it
    // starts zeroed, so an unknown tool yields an empty string.
    ti.lpszText = buffer;
    sendTo(m_hWnd, TTM_GETTEXTA, sizeof buffer, (LPARAM)&ti);
    str = buffer;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
    if (!pWnd) return FALSE;
    // Wipes what the caller had in toolInfo before asking, so values set beforehand are not kept.
    fillInfo(toolInfo, pWnd, nIDTool);
    return (BOOL)sendTo(m_hWnd, TTM_GETTOOLINFOA, 0, (LPARAM)&toolInfo);
}
// Sent as it stands, without fillInfo: the caller must set cbSize, hwnd and uId, for example by
// starting from GetToolInfo.
void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo) { sendTo(m_hWnd, TTM_SETTOOLINFOA, 0, (LPARAM)lpToolInfo); }
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    if (!pWnd || !lpRect) return;
    TOOLINFO ti;
    fillInfo(ti, pWnd, nIDTool);
    // The rectangle is in client coordinates of the window that holds the tool, and must be
    // renewed when that window's layout changes.
    ti.rect = *lpRect;
    sendTo(m_hWnd, TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
}
int CToolTipCtrl::GetToolCount() const { return (int)sendTo(m_hWnd, TTM_GETTOOLCOUNT); }
// Setting a width also lets tips run over several lines; -1 removes the limit. The answer is the
// previous width.
int CToolTipCtrl::SetMaxTipWidth(int iWidth) { return (int)sendTo(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth); }
void CToolTipCtrl::SetTipBkColor(COLORREF clr) { sendTo(m_hWnd, TTM_SETTIPBKCOLOR, clr); }
void CToolTipCtrl::SetTipTextColor(COLORREF clr) { sendTo(m_hWnd, TTM_SETTIPTEXTCOLOR, clr); }
void CToolTipCtrl::Pop() { sendTo(m_hWnd, TTM_POP); }
void CToolTipCtrl::Update() { sendTo(m_hWnd, TTM_UPDATE); }
