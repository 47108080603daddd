// CAnchorDialog: the base of the resizable dialogs (the text window and the
// phrase dialog of the text tools; the material-table style dialog may use
// it too). Each registered control keeps its edges at fixed shares of the
// growth of the client area: it stretches, moves with the far edge or
// stays centred. The dialog never becomes smaller than its designed size,
// and grows in width, height or both only as its resize flags allow.
//
// A derived dialog that overrides OnInitDialog calls InitLayout first,
// then anchors its controls with m_layout.AddItemByMode.
#pragma once

#include <afxwin.h>

#define ANCHOR_API __attribute__((visibility("default")))

class CAnchorLayout;

// One anchored control, in its layout's doubly linked list.
class ANCHOR_API CAnchorItem {
public:
    CAnchorItem(CAnchorLayout* layout, CWnd* control, BYTE left, BYTE right, BYTE top, BYTE bottom);
    // Unlinks the item from its layout's list.
    virtual ~CAnchorItem();
    CAnchorItem(const CAnchorItem&) = delete;
    CAnchorItem& operator=(const CAnchorItem&) = delete;

    // Places the control at its initial rectangle with each edge moved by
    // its share of (dx, dy) (integer percentages, truncated toward zero),
    // without changing its z-order or redrawing it.
    void Reposition(int dx, int dy);

    CAnchorItem* next = nullptr;       // next item of the list
    CAnchorItem* prev = nullptr;       // previous item, null for the first
    CAnchorLayout* layout;             // the owning layout
    CWnd* control;                     // the anchored control
    BYTE left, right, top, bottom;     // percentages of the size change each edge moves by
    RECT initial;                      // the control's rectangle when anchored, in client coordinates
};

class ANCHOR_API CAnchorLayout {
public:
    // resizeFlags: 1 the width may grow, 2 the height may grow.
    CAnchorLayout(CWnd* owner, int resizeFlags);
    // Deletes the items left.
    virtual ~CAnchorLayout();
    CAnchorLayout(const CAnchorLayout&) = delete;
    CAnchorLayout& operator=(const CAnchorLayout&) = delete;

    // Records the owner's client and window sizes as the initial ones (the
    // window size is the smallest the dialog may take); 1.
    int Init();
    bool IsInitialised() const { return initialClientWidth != -1; }

    // Anchors a control by its four percentages and places it at once for
    // the current client size; null when the owner or control has no
    // window, the layout is not initialised, or all four are 0.
    CAnchorItem* AddItem(CWnd* control, BYTE left, BYTE right, BYTE top, BYTE bottom);
    // By modes, each direction: 0 the edges stay, 1 the far edge follows
    // (stretch), 2 both follow (move), 3 both follow by half (centred).
    CAnchorItem* AddItemByMode(CWnd* control, int xMode, int yMode);
    // Repositions every item for the client size, a shrink counting as no
    // change, and redraws the owner; false when not initialised, or when
    // the size was below the initial one.
    bool Resize(int cx, int cy);
    // Deletes every item.
    void DeleteItems();

    CAnchorItem* firstItem = nullptr;  // head of the list; new items go to the front
    CWnd* owner;                       // the dialog
    int initialClientWidth = -1;       // -1 until Init
    int initialClientHeight = 0;
    int initialWindowWidth = 0;        // the normal-position rectangle's size at Init
    int initialWindowHeight = 0;
    int resizeFlags;                   // bit 0 width, bit 1 height may grow
};

class ANCHOR_API CAnchorDialog : public CDialog {
    DECLARE_DYNAMIC(CAnchorDialog)

public:
    // resizeFlags as the layout's: 3 lets both width and height grow.
    CAnchorDialog(UINT idd, CWnd* parent, int resizeFlags);
    ~CAnchorDialog() override;

    // Deletes every anchor item, then destroys the window.
    BOOL DestroyWindow() override;
    BOOL OnInitDialog() override;
    // The dialog's own initialisation, the small icon "KPICON" of the
    // module's resources, and the layout's initial sizes; TRUE.
    virtual BOOL InitLayout();

    CAnchorLayout m_layout;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    DECLARE_MESSAGE_MAP()
};
