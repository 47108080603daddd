// The MFC classes of the standard controls: CStatic, CButton, CEdit,
// CComboBox, CListBox and CScrollBar. Each is a thin layer of messages over
// the control's window (BM_, EM_, CB_, LB_, SBM_), so that a value set
// through the class and one set through SendMessage are the same value.
// Owner-drawn controls reach their DrawItem, MeasureItem and CompareItem
// through the reflection of their parent's messages. Included through afxwin.h.
#pragma once

#include "vaelmor/afx/wnd.h"

// Wraps each control window in a C++ object in two steps: the default constructor makes only the
// object, and Create makes the window that the other methods work on. Apart from the bitmap
// handles of CBitmapButton, the classes declare no data members, so text, selection and item data
// live in the window and not in the object. Owner drawing runs the other way: a message sent to
// the parent comes back through OnChildNotify, which the classes with DrawItem override, and a
// derived class supplies the drawing by overriding the virtual methods.
class CBitmap;

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    // Statics made with the default id all share 0xffff, so pass a distinct id where the parent
    // must find this one by id.
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    UINT GetState() const;
    // Changes only the pressed look (BM_SETSTATE); the check mark is separate and belongs to
    // SetCheck.
    void SetState(BOOL bHighlight);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
    void Click();
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// A push button drawn with up to four bitmaps of the resources (up, down,
// focused, disabled).
class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton() = default;
    // Only the first image is required; the other three may be left null.
    BOOL LoadBitmaps(LPCSTR lpszBitmapResource, LPCSTR lpszBitmapResourceSel = nullptr,
                     LPCSTR lpszBitmapResourceFocus = nullptr, LPCSTR lpszBitmapResourceDisabled = nullptr);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // By MFC's convention the resource names come from the button's caption plus a letter: a
    // caption of "OK" gives "OKU", "OKD", "OKF" and "OKX" for up, down, focused and disabled.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Takes its size from the loaded image, so call it after LoadBitmaps.
    void SizeToContent();
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    HBITMAP m_bitmaps[4] = {nullptr, nullptr, nullptr, nullptr};
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL CanUndo() const;
    int GetLineCount() const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void GetRect(LPRECT lpRect) const;
    // Packs the start in the low word and the end, one past the last character, in the high word:
    // 2 to 5 gives 0x00050002. Positions above 65535 do not fit; use the overload with two ints
    // for them.
    DWORD GetSel() const;
    void GetSel(int& nStartChar, int& nEndChar) const;
    // EM_GETLINE reads the buffer's size from its first WORD, so the caller must store it there
    // before this call. The text copied has no terminating null; use the returned count.
    int GetLine(int nIndex, LPSTR lpszBuffer) const;
    int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
    void EmptyUndoBuffer();
    BOOL FmtLines(BOOL bAddEOL);
    void LimitText(int nChars = 0);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    int LineFromChar(int nIndex = -1) const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    void LineScroll(int nLines, int nChars = 0);
    void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE);
    void SetPasswordChar(char ch);
    char GetPasswordChar() const;
    void SetRect(LPCRECT lpRect);
    void SetRectNP(LPCRECT lpRect);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    // A start of 0 with an end of -1 selects all the text; a start of -1 removes the selection.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
    void SetTabStops();
    BOOL SetTabStops(const int& cxEachStop);
    BOOL Undo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    int GetFirstVisibleLine() const;
    void SetMargins(UINT nLeft, UINT nRight);
    DWORD GetMargins() const;
    CPoint PosFromChar(UINT nChar) const;
    int CharFromPos(CPoint pt) const;
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int GetCurSel() const;
    // An index of -1 clears the selection and returns CB_ERR even though it worked. The parent
    // gets no CBN_SELCHANGE for a selection set by code.
    int SetCurSel(int nSelect);
    DWORD GetEditSel() const;
    BOOL LimitText(int nMaxChars);
    BOOL SetEditSel(int nStartChar, int nEndChar);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    // Uses the same per-item slot as SetItemData, so each overwrites the other. The control does
    // not free what the pointer refers to.
    int SetItemDataPtr(int nIndex, void* pData);
    // The buffer must hold GetLBTextLen plus one for the null: 6 bytes for a text of 5. The
    // CString overload avoids the sizing.
    int GetLBText(int nIndex, LPSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    // The search starts after nIndexStart and wraps round to the top, so -1 searches the whole
    // list from its first item.
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    int SetExtendedUI(BOOL bExtended = TRUE);
    BOOL GetExtendedUI() const;
    void GetDroppedControlRect(LPRECT lprect) const;
    BOOL GetDroppedState() const;
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT nWidth);
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(UINT nExtent);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    void ShowDropDown(BOOL bShowIt = TRUE);
    int AddString(LPCSTR lpszString);
    int DeleteString(UINT nIndex);
    // Puts the string at nIndex even in a sorted box, and -1 appends it; AddString is the one that
    // keeps the sort order.
    int InsertString(int nIndex, LPCSTR lpszString);
    void ResetContent();
    int Dir(UINT attr, LPCSTR lpszWildCard);
    int FindString(int nStartAfter, LPCSTR lpszString) const;
    int SelectString(int nStartAfter, LPCSTR lpszString);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Gives the order of two items as -1, 0 or 1, for sorted owner-drawn boxes that do not store
    // strings.
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int GetHorizontalExtent() const;
    void SetHorizontalExtent(int cxExtent);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetItemRect(int nIndex, LPRECT lpRect) const;
    int GetSel(int nIndex) const;
    int GetText(int nIndex, LPSTR lpszBuffer) const;
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    void SetColumnWidth(int cxWidth);
    BOOL SetTabStops(int nTabStops, LPINT rgTabStops);
    void SetTabStops();
    BOOL SetTabStops(const int& cxEachStop);
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    int FindStringExact(int nIndexStart, LPCSTR lpszFind) const;
    int GetCaretIndex() const;
    // With LB_SETCARETINDEX, TRUE scrolls until the item is at least partly visible, while FALSE
    // scrolls until it is fully visible; neither turns scrolling off.
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    // For multiple-selection lists, where an index of -1 applies to all items; single-selection
    // lists use SetCurSel.
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    // Copies at most nMaxItems indexes, so size the array from GetSelCount first.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    void SetAnchorIndex(int nIndex);
    int GetAnchorIndex() const;
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
    int AddString(LPCSTR lpszItem);
    int DeleteString(UINT nIndex);
    int InsertString(int nIndex, LPCSTR lpszItem);
    void ResetContent();
    int Dir(UINT attr, LPCSTR lpszWildCard);
    int FindString(int nStartAfter, LPCSTR lpszItem) const;
    int SelectString(int nStartAfter, LPCSTR lpszItem);
    int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    // A scroll bar does not move its own thumb after a user's scroll; the handler of the scroll
    // message must call this or SetScrollInfo.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The highest position the thumb can reach, which is less than the range's maximum when a page
    // size is set: range 0 to 99 with a page of 10 gives 99 - (10 - 1) = 90.
    int GetScrollLimit();
};
