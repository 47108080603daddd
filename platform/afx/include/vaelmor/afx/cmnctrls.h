// The MFC classes of the common controls: CImageList, CListCtrl with its
// CHeaderCtrl, CTreeCtrl, CTabCtrl, CSpinButtonCtrl, CSliderCtrl,
// CProgressCtrl, CToolTipCtrl and CRichEditCtrl. Like the standard controls they are
// messages to the control's window, so a value set through the class and
// one set through SendMessage are the same value. Included through afxcmn.h.
#pragma once

#include "richedit.h"
#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/wnd.h"

// CBitmap and CDC appear here just as pointer parameters, so a forward declaration is enough; code
// that calls Add or Draw includes their full definitions itself.
class CBitmap;
class CDC;

// Unlike the control classes below, an image list is no window: it derives from CObject and wraps
// a handle, so it needs no parent and gets no messages.
class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    // Two objects holding one HIMAGELIST would both claim to own it, so copying is ruled out; hand
    // a list on by pointer, or with Detach and Attach.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // cx and cy are the size of one image in pixels. nInitial and nGrow are room for images, not
    // images: GetImageCount is still 0 after Create(16, 16, flags, 4, 4).
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // A bitmap of the resources cut into images of width cx.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    // The number of images follows from the width: a bitmap 64 pixels wide with cx 16 gives 4.
    // Pixels of the colour crMask become transparent.
    BOOL Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    BOOL Attach(HIMAGELIST hImageList);
    // Gives up the handle without destroying the list; from then on the caller has to destroy it
    // or attach it to another object.
    HIMAGELIST Detach();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);

    int GetImageCount() const;
    BOOL SetImageCount(UINT uNewCount);
    // Returns the index of the first image added, or -1 on failure; a bitmap several images wide
    // adds them in one call.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    int Replace(int nImage, HICON hIcon);
    // The images behind nImage move down by one, while the image numbers stored in the items of a
    // control stay as they were. An index of -1 empties the list.
    BOOL Remove(int nImage);
    // Makes a new icon that belongs to the caller, who frees it with DestroyIcon.
    HICON ExtractIcon(int nImage);
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL GetIconSize(int* cx, int* cy) const;

    HIMAGELIST m_hImageList = nullptr;
};

// A header item has an index, by which these calls name it, and an order, its place from left to
// right. Dragging a column changes the order and leaves the index alone.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const;
    // The mask of the HDITEM is input: set it to the fields wanted, and for text supply the buffer
    // and its size before the call.
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL Layout(HDLAYOUT* pHeaderLayout);
    int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo);
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
    // With the order array {2, 0, 1} the leftmost item is index 2, so OrderToIndex(0) gives 2.
    int OrderToIndex(int nOrder) const;
    BOOL GetOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetOrderArray(int iCount, LPINT piArray);
    // Called for the items of HDF_OWNERDRAW, reflected from the parent's WM_DRAWITEM.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Rows are named by index, and an index changes when rows are inserted, deleted or sorted above
// it. To recognise a row over such changes, keep a key in its item data.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Declaring CreateEx here hides the overloads of CWnd by name; the using declaration beneath
    // brings them back.
    BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    using CWnd::CreateEx;

    COLORREF GetBkColor() const;
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF cr);
    CImageList* GetImageList(int nImageList) const;
    // Returns the list set before. A list view without LVS_SHAREIMAGELISTS destroys its image
    // lists when it is destroyed, which clashes with a CImageList that still owns the handle.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    DWORD GetExtendedStyle() const;
    // Replaces the whole set of extended styles: to add one, combine it with GetExtendedStyle()
    // first.
    DWORD SetExtendedStyle(DWORD dwNewStyle);
    CHeaderCtrl* GetHeaderCtrl() const;

    int GetItemCount() const;
    // For an LVS_OWNERDATA list this is the number of rows shown; for an ordinary list it just
    // reserves room and adds no row.
    void SetItemCount(int nItems);
    BOOL GetItem(LVITEM* pItem) const;
    BOOL SetItem(const LVITEM* pItem);
    // nMask says which of the arguments count; those whose LVIF_ bit is missing are ignored.
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                 LPARAM lParam);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, LVITEM* pItem);
    // Changes just the bits named in nMask: (3, LVIS_SELECTED, LVIS_SELECTED) selects row 3, (3,
    // 0, LVIS_SELECTED) deselects it. An nItem of -1 applies the change to every row.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    CString GetItemText(int nItem, int nSubItem) const;
    // nLen is the size of the buffer including the closing null, so longer text is cut to nLen - 1
    // characters.
    int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref);
    BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const;
    int GetStringWidth(LPCSTR lpsz) const;
    UINT GetSelectedCount() const;
    // Starts a walk over the selected rows; null means that none is selected. Pass the position to
    // GetNextSelectedItem, which returns a row and moves on, until it becomes null.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    // The search starts behind nItem, so -1 includes row 0 and passing the last result continues
    // the walk. Returns -1 when no row matches.
    int GetNextItem(int nItem, int nFlags) const;
    int GetSelectionMark();
    int SetSelectionMark(int iIndex);
    int GetTopIndex() const;
    int GetCountPerPage() const;

    BOOL GetColumn(int nCol, LVCOLUMN* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMN* pColumn);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1);
    BOOL SetColumnOrderArray(int iCount, LPINT piArray);
    int InsertColumn(int nCol, const LVCOLUMN* pColumn);
    // The -1 defaults mean that width and subitem are not specified.
    int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);

    // Returns the index the row really got, which in a sorted list can differ from the one asked
    // for; use the result when filling the other columns with SetItemText.
    int InsertItem(const LVITEM* pItem);
    int InsertItem(int nItem, LPCSTR lpszItem);
    int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    // Later rows move up by one, so delete several from the bottom: for rows 2 and 5 take 5 first,
    // as deleting 2 would turn 5 into 4.
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int FindItem(LVFINDINFO* pFindInfo, int nStart = -1) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo);
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    BOOL Scroll(CSize size);
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);
    BOOL Arrange(UINT nCode);
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    // The callback compares the item data of two rows.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    // The callback compares the indexes of two rows, as they stand during the sort.
    BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);
    DWORD GetView() const;
    int SetView(DWORD iView);

    // Override this for a list with LVS_OWNERDRAWFIXED; one call draws a whole row, its subitems
    // included.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

// Items are named by handle, not by position: an HTREEITEM stays good when siblings are added or
// sorted, until its item is deleted.
class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetCount() const;
    UINT GetIndent() const;
    void SetIndent(UINT nIndent);
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    // The general step behind the named ones below, with a TVGN_ code for the direction. A full
    // walk goes from GetRootItem through GetChildItem and GetNextSiblingItem; null ends each
    // level.
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetDropHilightItem() const;
    HTREEITEM GetRootItem() const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    BOOL GetItem(TVITEM* pItem) const;
    BOOL SetItem(TVITEM* pItem);
    BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    UINT GetVisibleCount() const;
    SHORT SetItemHeight(SHORT cyHeight);
    SHORT GetItemHeight() const;
    COLORREF SetBkColor(COLORREF clr);
    COLORREF GetBkColor() const;
    COLORREF SetTextColor(COLORREF clr);
    COLORREF GetTextColor() const;
    // Needs TVS_CHECKBOXES. The standard control keeps the check as a state image in bits 12 to
    // 15, 1 for clear and 2 for checked: 0x2000 >> 12 is 2, hence checked.
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);

    HTREEITEM InsertItem(LPTVINSERTSTRUCT lpInsertStruct);
    HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                         LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // Takes the children along, so their handles die too. In a loop, fetch the next sibling before
    // deleting.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    // nCode decides what selecting means: the caret (TVGN_CARET), the drop highlight or the first
    // visible item, as the three calls below do by name.
    BOOL Select(HTREEITEM hItem, UINT nCode);
    BOOL SelectItem(HTREEITEM hItem);
    BOOL SelectDropTarget(HTREEITEM hItem);
    BOOL SelectSetFirstVisible(HTREEITEM hItem);
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
    BOOL SortChildren(HTREEITEM hItem);
    BOOL SortChildrenCB(LPTVSORTCB pSort);
    BOOL EnsureVisible(HTREEITEM hItem);
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
};

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    CImageList* GetImageList() const;
    CImageList* SetImageList(CImageList* pImageList);
    int GetItemCount() const;
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEM* pTabCtrlItem);
    BOOL GetItemRect(int nItem, LPRECT lpRect) const;
    int GetCurSel() const;
    // Returns the tab selected before, or -1. It sends no TCN_SELCHANGE, so the caller has to
    // switch the page shown itself.
    int SetCurSel(int nItem);
    int GetCurFocus() const;
    void SetCurFocus(int nItem);
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);
    int GetRowCount() const;
    LONG InsertItem(int nItem, TCITEM* pTabCtrlItem);
    LONG InsertItem(int nItem, LPCSTR lpszItem);
    LONG InsertItem(int nItem, LPCSTR lpszItem, int nImage);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    // With bLarger TRUE, turns a display area into the window rectangle that the tabs need around
    // it; with FALSE, a window rectangle into the area left for the page.
    void AdjustRect(BOOL bLarger, LPRECT lpRect);
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    void DeselectAll(BOOL fExcludeFocus);
    BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
    int SetBase(int nBase);
    UINT GetBase() const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    int SetPos(int nPos);
    int GetPos() const;
    int SetPos32(int nPos);
    int GetPos32(LPBOOL lpbError = nullptr) const;
    // Limits are 16 bits wide here; use SetRange32 beyond 32767. A lower limit above the upper one
    // is allowed and reverses the arrows.
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    // Packs both limits: the upper in the low word, the lower in the high word. A range of 0 to
    // 100 gives 0x00000064.
    DWORD GetRange() const;
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
};

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetLineSize() const;
    int SetLineSize(int nSize);
    int GetPageSize() const;
    int SetPageSize(int nSize);
    int GetRangeMax() const;
    int GetRangeMin() const;
    void GetRange(int& nMin, int& nMax) const;
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void GetSelection(int& nMin, int& nMax) const;
    void SetSelection(int nMin, int nMax);
    void ClearSel(BOOL bRedraw = FALSE);
    void GetChannelRect(LPRECT lprc) const;
    void GetThumbRect(LPRECT lprc) const;
    int GetPos() const;
    void SetPos(int nPos);
    UINT GetNumTics() const;
    int GetTic(int nTic) const;
    BOOL SetTic(int nTic);
    // Takes effect with TBS_AUTOTICKS; without that style, tick marks are set one by one with
    // SetTic.
    void SetTicFreq(int nFreq);
    void ClearTics(BOOL bRedraw = FALSE);
    CWnd* SetBuddy(CWnd* pWndBuddy, BOOL fLocation = TRUE);
    CWnd* GetBuddy(BOOL fLocation = TRUE) const;
};

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int OffsetPos(int nPos);
    int SetPos(int nPos);
    int SetStep(int nStep);
    // Moves by the step of SetStep and starts again from the lower limit once the upper one is
    // passed, whereas OffsetPos adds a given amount.
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrNew);
};

// The rich edit: text streamed in and out through an EDITSTREAM callback.
class CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Calls es.pfnCallback with es.dwCookie for more bytes until it delivers none or reports an
    // error; check es.dwError afterwards. nFormat is an SF_ value such as SF_TEXT or SF_RTF.
    long StreamIn(int nFormat, EDITSTREAM& es);
    long StreamOut(int nFormat, EDITSTREAM& es);
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    void LimitText(long nChars = 0);
    // A rich edit reports to its parent just what this mask names: without ENM_CHANGE there is no
    // EN_CHANGE.
    DWORD SetEventMask(DWORD dwEventMask);
    DWORD GetEventMask() const;
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    long GetTextLength() const;
    // Positions lie between characters, the end excluded: (2, 5) selects three, and (0, -1) the
    // whole text.
    void SetSel(long nStartChar, long nEndChar);
    void GetSel(long& nStartChar, long& nEndChar) const;
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // The default text asks the parent by TTN_NEEDTEXT at the time of showing. Without a rectangle
    // the whole window is the tool; for a part of it give both lpRectTool and a nonzero nIDTool.
    BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void Activate(BOOL bActivate);
    void SetDelayTime(UINT nDelay);
    // Despite its name, dwDuration is the TTDT_ code saying which delay is meant; iTime is the
    // time in milliseconds.
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    // The tip sees the mouse through the messages passed here, usually from the
    // PreTranslateMessage of the window that owns the tools.
    void RelayEvent(LPMSG lpMsg);
    void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(TOOLINFO& toolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const;
    // Setting a width also lets a tip run over several lines; -1 allows any width.
    int SetMaxTipWidth(int iWidth);
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    void Pop();
    void Update();

private:
    // A tool is known by its window and id together, so later calls must pass the same pair as
    // AddTool did.
    void fillInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
