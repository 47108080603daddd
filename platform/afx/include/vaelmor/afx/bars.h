// MFC's control bars: CControlBar, a child window that docks at an edge of
// its parent and takes its room when the parent lays its bars out
// (CWnd::RepositionBars sends each bar WM_SIZEPARENT), and CToolBar, a bar
// over the toolbar control whose buttons and pictures come from a TOOLBAR
// resource and the bitmap of the same id. A toolbar's buttons send their
// ids to the parent as WM_COMMAND; their tips are asked of the parent
// with TTN_NEEDTEXT. Included through afxext.h.
#pragma once

#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/wnd.h"

// The bar styles (CControlBar::m_dwStyle), kept apart from the window's.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ALL 0x0040FFFFL
#define CBRS_NOALIGN 0x00000000L
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// The ids of the bars and the range RepositionBars lays out.
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801

// Sent by RepositionBars to each bar: lParam is an AFX_SIZEPARENTPARAMS.
#define WM_SIZEPARENT 0x0361

struct AFX_SIZEPARENTPARAMS {
    void* hDWP;         // unused here: bars are moved at once
    RECT rect;          // the room left in the parent's client area
    SIZE sizeTotal;     // what the bars took
    BOOL bStretch;      // a bar spans the whole edge
};

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar() = default;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // The bar's size at an edge: its own height across the parent's width.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DWORD m_dwStyle = 0;    // CBRS_ styles
    CRect m_rectBorders;    // the room kept around the bar's contents

protected:
    LRESULT OnSizeParent(AFX_SIZEPARENTPARAMS* layout);
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // The buttons of the TOOLBAR resource and the pictures of the bitmap of
    // the same id, in place of the bar's buttons; FALSE when either is missing.
    BOOL LoadToolBar(LPCSTR lpszResourceName);
    BOOL LoadToolBar(UINT nIDResource) { return LoadToolBar(MAKEINTRESOURCEA(nIDResource)); }
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }
    // The buttons, an id each (ID_SEPARATOR, 0, for a separator); the
    // pictures are taken in order by the buttons that are no separators.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    // The size of a button and of its picture.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

private:
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
};

#define ID_SEPARATOR 0
