// CResizingDialog: a dialog the user can resize. Registered controls move
// or stretch with the dialog's right and bottom edges, the dialog cannot
// be made smaller than its template, a size grip is drawn in the lower
// right corner, and the window's size and position carry over from one
// use to the next in "baseutil.ini" beside the program, under a section
// named after the template ("%x" of its id: template 5511 keeps "1587").
//
// A derived dialog registers its controls with AddControl in its own
// OnInitDialog, then calls this class's OnInitDialog.
#pragma once

#include <afxcoll.h>
#include <afxwin.h>

#include "baseutil_export.h"

class BASEUTIL_API CResizingDialog : public CDialog {
    DECLARE_DYNAMIC(CResizingDialog)
public:
    // The anchors of a control: how it follows a change (dx, dy) of the
    // dialog's client size.
    enum Anchor : DWORD {
        ANCHOR_RIGHT = 1,   // moves right by dx, unless it widens
        ANCHOR_BOTTOM = 2,  // moves down by dy, unless it grows taller
        RESIZE_HOR = 4,     // its right edge moves by dx
        RESIZE_VER = 8,     // its bottom edge moves by dy
    };

    CResizingDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CResizingDialog() override;

    // Registers a control (16 bits of its id); anchors of 0 register nothing.
    void AddControl(UINT nID, DWORD dwAnchors);

    // The geometry file: "baseutil.ini" in the folder above the folder of
    // the module that the MFC module state names.
    virtual CString GetIniFileName();
    // The template id as lower-case hexadecimal.
    virtual CString GetIniSection();

protected:
    // Restores the saved size and position, kept on the screen; FALSE, so
    // that the dialog sets no focus of its own.
    BOOL OnInitDialog() override;
    // A dialog put back where it was saved is not centred again.
    BOOL CheckAutoCenter() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    int m_bRememberSize = 1;        // non-zero: restore on opening, save on closing
    int m_bDrawGripper = 1;         // non-zero: draw the size grip
    int m_minWidth = 0;             // smallest window width; 0: no limit
    int m_minHeight = 0;            // smallest window height
    int m_old_cx = 0;               // client width at the previous size change
    int m_old_cy = 0;               // client height at the previous size change
    CDWordArray m_control_info;     // anchors in the high 16 bits, control id in the low 16
    DWORD m_nIDTemplate;            // the template id, which names the ini section
    CRect m_GripperRect;            // where the grip was last drawn

private:
    // True when the saved geometry was applied.
    bool RestoreGeometry();

    bool m_bRestored = false;       // the saved geometry was applied on opening
};
