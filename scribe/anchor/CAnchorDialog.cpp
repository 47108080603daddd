// The resizable dialog base; see CAnchorDialog.h.
#include "scribe/anchor/CAnchorDialog.h"

CAnchorItem::CAnchorItem(CAnchorLayout* owner, CWnd* anchored, BYTE l, BYTE r, BYTE t, BYTE b)
    : layout(owner), control(anchored), left(l), right(r), top(t), bottom(b), initial{0, 0, 0, 0} {
    // The item links itself in as the new head, so creating one is all it takes to register it;
    // the control itself is only referenced.
    next = layout->firstItem;
    if (next) next->prev = this;
    layout->firstItem = this;
    WINDOWPLACEMENT placement{};
    // GetWindowPlacement needs the structure's length filled in beforehand. If the call fails,
    // initial stays all zeros.
    placement.length = sizeof placement;
    if (control->GetWindowPlacement(&placement)) initial = placement.rcNormalPosition;
}

CAnchorItem::~CAnchorItem() {
    // No predecessor means this item is the head, so the layout's firstItem has to move on;
    // DeleteItems depends on that to finish.
    if (!prev) {
        layout->firstItem = next;
        if (next) next->prev = nullptr;
    } else {
        prev->next = next;
        if (next) next->prev = prev;
    }
}

void CAnchorItem::Reposition(int dx, int dy) {
    // Starting from the initial rectangle, not the current one, keeps truncation from adding up
    // over many resizes. With a share of 50 and dx of 75 an edge moves 37, and returns exactly
    // when dx is 0 again.
    RECT r = initial;
    if (dx != 0) {
        if (left) r.left += left * dx / 100;
        if (right) r.right += right * dx / 100;
    }
    if (dy != 0) {
        if (top) r.top += top * dy / 100;
        if (bottom) r.bottom += bottom * dy / 100;
    }
    control->SetWindowPos(nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

CAnchorLayout::CAnchorLayout(CWnd* dialog, int flags) : owner(dialog), resizeFlags(flags) {}

CAnchorLayout::~CAnchorLayout() { DeleteItems(); }

int CAnchorLayout::Init() {
    CRect client;
    owner->GetClientRect(&client);
    initialClientWidth = client.Width();
    initialClientHeight = client.Height();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    owner->GetWindowPlacement(&placement);
    initialWindowWidth = placement.rcNormalPosition.right - placement.rcNormalPosition.left;
    // The window size includes frame and caption, which the tracking limits in OnGetMinMaxInfo
    // need; the client size above serves for the growth passed to the items.
    initialWindowHeight = placement.rcNormalPosition.bottom - placement.rcNormalPosition.top;
    return 1;
}

CAnchorItem* CAnchorLayout::AddItem(CWnd* control, BYTE left, BYTE right, BYTE top, BYTE bottom) {
    if (!owner || !::IsWindow(owner->GetSafeHwnd()) || !control || !::IsWindow(control->GetSafeHwnd())) return nullptr;
    if (!IsInitialised() || (left == 0 && right == 0 && top == 0 && bottom == 0)) return nullptr;
    // The layout owns the item through its list, so the returned pointer is valid only until
    // DeleteItems.
    auto* item = new CAnchorItem(this, control, left, right, top, bottom);
    // Here a shrink is passed on: the item is placed for the size there is.
    CRect client;
    owner->GetClientRect(&client);
    item->Reposition(client.Width() - initialClientWidth, client.Height() - initialClientHeight);
    return item;
}

CAnchorItem* CAnchorLayout::AddItemByMode(CWnd* control, int xMode, int yMode) {
    // Turns a mode into the two edges' percentages; an unknown mode counts as 0. In mode 3 a
    // growth of 80 moves both edges by 40, so the control keeps its size and stays centred.
    auto shares = [](int mode, BYTE& nearEdge, BYTE& farEdge) {
        switch (mode) {
        case 1: nearEdge = 0; farEdge = 100; break;
        case 2: nearEdge = 100; farEdge = 100; break;
        case 3: nearEdge = 50; farEdge = 50; break;
        default: nearEdge = 0; farEdge = 0; break;
        }
    };
    BYTE left, right, top, bottom;
    shares(xMode, left, right);
    shares(yMode, top, bottom);
    return AddItem(control, left, right, top, bottom);
}

bool CAnchorLayout::Resize(int cx, int cy) {
    if (!owner || !::IsWindow(owner->GetSafeHwnd()) || !IsInitialised()) return false;
    int dx = cx - initialClientWidth;
    int dy = cy - initialClientHeight;
    bool result = true;
    // Each direction is clamped by itself: from an initial 400 x 300, a resize to 380 x 350 gives
    // dx 0 and dy 50, so the height is still followed although the result is false.
    if (dx < 0) {
        dx = 0;
        result = false;
    }
    if (dy < 0) {
        dy = 0;
        result = false;
    }
    for (CAnchorItem* item = firstItem; item; item = item->next) item->Reposition(dx, dy);
    // The items were moved without redrawing, so the whole dialog is repainted once here.
    owner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return result;
}

// Each deleted item unlinks itself and advances firstItem, which ends the loop. On an empty list
// nothing happens, so DestroyWindow and both destructors can all call it.
void CAnchorLayout::DeleteItems() {
    while (firstItem) delete firstItem;
}

IMPLEMENT_DYNAMIC(CAnchorDialog, CDialog)

BEGIN_MESSAGE_MAP(CAnchorDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CAnchorDialog::CAnchorDialog(UINT idd, CWnd* parent, int resizeFlags)
    : CDialog(idd, parent), m_layout(this, resizeFlags) {}

CAnchorDialog::~CAnchorDialog() { m_layout.DeleteItems(); }

BOOL CAnchorDialog::DestroyWindow() {
    m_layout.DeleteItems();
    return CWnd::DestroyWindow();
}

BOOL CAnchorDialog::OnInitDialog() { return InitLayout(); }

BOOL CAnchorDialog::InitLayout() {
    CDialog::OnInitDialog();
    const HICON icon = ::LoadIcon(AfxFindResourceHandle("KPICON", RT_GROUP_ICON), "KPICON");
    if (icon) SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    // Until this call the layout counts as uninitialised, and AddItem returns null; controls can
    // therefore be anchored only afterwards.
    m_layout.Init();
    return TRUE;
}

void CAnchorDialog::OnSize(UINT nType, int cx, int cy) {
    // A minimised window has no useful client size, and size messages may arrive before Init has
    // recorded anything to compare with.
    if (nType != SIZE_MINIMIZED && m_layout.IsInitialised()) m_layout.Resize(cx, cy);
    CDialog::OnSize(nType, cx, cy);
}

void CAnchorDialog::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CDialog::OnGetMinMaxInfo(lpMMI);
    // Windows sends this message while the window is still being created; the default limits then
    // stand.
    if (!::IsWindow(GetSafeHwnd()) || !m_layout.IsInitialised()) return;
    lpMMI->ptMinTrackSize.x = m_layout.initialWindowWidth;
    lpMMI->ptMinTrackSize.y = m_layout.initialWindowHeight;
    // A maximum equal to the minimum fixes that direction: with flags of 1 the width can grow
    // while the height stays at its initial value.
    if (!(m_layout.resizeFlags & 2)) lpMMI->ptMaxTrackSize.y = m_layout.initialWindowHeight;
    if (!(m_layout.resizeFlags & 1)) lpMMI->ptMaxTrackSize.x = m_layout.initialWindowWidth;
}
