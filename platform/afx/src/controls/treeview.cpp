// The tree view: items with texts, images, states and item data, expanded
// and collapsed, selected, sorted by text or by the owner's callback, with
// hit tests and the notifications: TVN_SELCHANGING and TVN_SELCHANGED (by
// mouse, keyboard or program), TVN_ITEMEXPANDING and TVN_ITEMEXPANDED (a
// person's every expansion, a program's first one, as Windows has it),
// TVN_DELETEITEM, TVN_GETDISPINFO for texts the owner keeps, NM_CLICK,
// NM_DBLCLK and NM_RCLICK.
#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

#include "control_paint.h"
#include "controls_internal.h"
#include "vaelmor/afx/commoncontrols.h"
#include "vaelmor/afx/uidriver.h"

namespace vaelmor::user {

namespace {

constexpr int kIndent = 19;

// One item. Its parent's children vector owns it through a unique_ptr, so the node keeps its
// address when siblings are inserted or sorted, and erasing it frees its whole subtree.
struct TreeNode {
    // A value from newHandleValue, not the node's address; a handle is turned into a node only by
    // looking it up in TreeState::nodes, so one of a deleted item is simply not found.
    HTREEITEM handle = nullptr;
    // Top-level items point to TreeState::root, whose own parent is null. Walks upwards stop at
    // the root, as it is no item.
    TreeNode* parent = nullptr;
    std::vector<std::unique_ptr<TreeNode>> children;
    std::string text;
    bool textCallback = false;
    int image = 0;
    int selectedImage = 0;
    UINT state = 0;
    LPARAM param = 0;
    int cChildren = 0;          // 1 or I_CHILDRENCALLBACK: shows a button before it has children
};

// The whole state of one tree view. The tree under root, the nodes index and the two handles
// selected and dropHilite must agree; insertion, selectNode and forget keep them so.
struct TreeState : ControlState {
    // It has no handle and no entry in nodes, so it isn't counted and nodeOf never returns it.
    TreeNode root;              // holds the top-level items
    // Finds an item by handle without owning it. Insertion adds the entry and forget removes it
    // before the node is freed.
    std::map<HTREEITEM, TreeNode*> nodes;
    // Mirrored by TVIS_SELECTED in that node's state; selectNode changes both together.
    HTREEITEM selected = nullptr;
    HTREEITEM dropHilite = nullptr;
    int top = 0;                // the first visible row
    int indent = kIndent;
    // 0 or less means that rowHeight works it out from font and images.
    int itemHeight = 0;
    HIMAGELIST normal = nullptr, stateImages = nullptr;
    // CLR_DEFAULT is resolved to a system colour only when painting.
    COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, line = CLR_DEFAULT;
    int pressed = -1;           // the button pressed: 0 left, 1 right; -1 none
    FontHolder font;
};

TreeState& stateOf(Window& w) {
    if (!w.control) w.control = std::make_unique<TreeState>();
    return *static_cast<TreeState*>(w.control.get());
}

// A private message that takes the parameters of TVM_EXPAND but counts as a person's action.
// Registering the name yields a number outside the range of the TVM_ messages, and the static
// keeps it for later calls.
UINT userExpandMessage() {
    static UINT m = RegisterWindowMessageA("vaelmor.treeview.userexpand");
    return m;
}

// Gives null for 0, TVI_ROOT and unknown handles alike. Callers for whom the root is a valid
// target must test for it first.
TreeNode* nodeOf(TreeState& s, HTREEITEM h) {
    if (!h || h == TVI_ROOT) return nullptr;
    auto it = s.nodes.find(h);
    return it == s.nodes.end() ? nullptr : it->second;
}

// A height set by the program wins outright. Otherwise the row fits both text and image: a line
// height of 13 gives 17, an image 16 high needs 18, so the row is 18.
int rowHeight(TreeState& s) {
    if (s.itemHeight > 0) return s.itemHeight;
    int h = lineHeight(s.font.get()) + 4;
    int cx = 0, cy = 0;
    if (s.normal && ImageList_GetIconSize(s.normal, &cx, &cy)) h = std::max(h, cy + 2);
    return h;
}

bool expanded(const TreeNode& n) { return (n.state & TVIS_EXPANDED) != 0; }

// The visible items, top to bottom, with their depth.
void visibleRows(TreeNode& parent, int depth, std::vector<std::pair<TreeNode*, int>>& out) {
    // Each item comes before its children. A collapsed item hides its whole subtree, though items
    // inside keep their own expanded state and show it again later.
    for (auto& c : parent.children) {
        out.emplace_back(c.get(), depth);
        if (expanded(*c)) visibleRows(*c, depth + 1, out);
    }
}

// Built afresh on each call; an index into the result is a row number, the unit of TreeState::top.
// The pointers last only until an item is deleted.
std::vector<std::pair<TreeNode*, int>> rows(TreeState& s) {
    std::vector<std::pair<TreeNode*, int>> out;
    visibleRows(s.root, 0, out);
    return out;
}

std::string textOf(HWND hwnd, TreeNode& n) {
    if (!n.textCallback) return n.text;
    // Starts empty, so an owner that doesn't answer yields an empty text. It may fill this buffer
    // or point pszText to a string of its own; either is copied on return.
    char buffer[1024] = "";
    NMTVDISPINFOA di{};
    di.item.mask = TVIF_TEXT;
    di.item.hItem = n.handle;
    di.item.pszText = buffer;
    di.item.cchTextMax = sizeof buffer;
    di.item.lParam = n.param;
    notifyParent(hwnd, di.hdr, TVN_GETDISPINFOA);
    return di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACKA ? di.item.pszText : "";
}

// Describes an item for a notification, without its text: TVIF_TEXT is left out of the mask and
// pszText is null. The child count is reduced to 0 or 1, so I_CHILDRENCALLBACK is told as 1.
void fillItem(TVITEMA& item, const TreeNode& n) {
    item.hItem = n.handle;
    item.state = n.state;
    item.stateMask = 0xFFFF;
    item.iImage = n.image;
    item.iSelectedImage = n.selectedImage;
    item.lParam = n.param;
    item.cChildren = n.children.empty() ? (n.cChildren ? 1 : 0) : 1;
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN;
    item.pszText = nullptr;
}

// An item may claim children it doesn't have yet, so that the owner can add them when it is
// expanded.
bool hasButton(const TreeNode& n) { return !n.children.empty() || n.cChildren != 0; }

// Expands or collapses; a person's action (or a program's first
// expansion) asks the owner first and tells it after.
bool expandNode(HWND hwnd, HTREEITEM h, UINT code, bool byUser) {
    // Returns true if the state changed or an item to be expanded already was. An unknown item,
    // one with nothing to expand, a collapse of a collapsed item and a refusal by the owner give
    // false.
    Window* w = find(hwnd);
    if (!w) return false;
    TreeState& s = stateOf(*w);
    TreeNode* n = nodeOf(s, h);
    if (!n) return false;
    // The two low bits hold the action; flags such as TVE_COLLAPSERESET lie above them and are
    // tested in code separately.
    UINT action = code & 3;
    bool open = expanded(*n);
    if (action == TVE_TOGGLE) action = open ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == TVE_EXPAND && open) return true;
    if (action == TVE_COLLAPSE && !open) {
        // Even with nothing to collapse, the reset makes the next expansion by a program count as
        // a first one, which notifies the owner again.
        if (code & TVE_COLLAPSERESET) n->state &= ~TVIS_EXPANDEDONCE;
        return false;
    }
    // An item with only a claimed cChildren passes, which gives the owner the chance to insert the
    // children during TVN_ITEMEXPANDING.
    if (action == TVE_EXPAND && !hasButton(*n)) return false;
    // Decided before the state changes: the first expansion sets TVIS_EXPANDEDONCE below, and
    // testing it afterwards would lose the second notification. An ordinary collapse keeps the
    // flag, so later changes by a program are silent.
    bool tell = byUser || !(n->state & TVIS_EXPANDEDONCE);
    if (tell) {
        NMTREEVIEWA nm{};
        nm.action = action;
        fillItem(nm.itemNew, *n);
        // A nonzero answer refuses the change, and the item stays as it was.
        if (notifyParent(hwnd, nm.hdr, TVN_ITEMEXPANDINGA)) return false;
        // The owner's handler may have destroyed the window or deleted the item, so both are
        // looked up again by handle before they are touched.
        if (!(w = find(hwnd)) || !(n = nodeOf(stateOf(*w), h))) return false;
    }
    if (action == TVE_EXPAND) n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else n->state &= ~TVIS_EXPANDED;
    if (code & TVE_COLLAPSERESET) {
        n->state &= ~TVIS_EXPANDEDONCE;
        // The children go, as for an owner that fills them on each expansion.
        std::vector<HTREEITEM> kids;
        // The handles are collected first because each TVM_DELETEITEM erases from n->children,
        // which would break a loop running over that vector.
        for (auto& c : n->children) kids.push_back(c->handle);
        for (HTREEITEM k : kids) send(hwnd, TVM_DELETEITEM, 0, (LPARAM)k);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    // The deletions above notify the owner too, so window and item are looked up once more.
    if (tell && (w = find(hwnd)) != nullptr && (n = nodeOf(stateOf(*w), h)) != nullptr) {
        NMTREEVIEWA nm{};
        nm.action = action;
        fillItem(nm.itemNew, *n);
        notifyParent(hwnd, nm.hdr, TVN_ITEMEXPANDEDA);
    }
    return true;
}

// Expands the ancestors, then scrolls by as little as brings the row into view. It doesn't
// repaint; callers invalidate the window themselves.
void ensureVisible(HWND hwnd, HTREEITEM h) {
    Window* w = find(hwnd);
    if (!w) return;
    TreeState& s = stateOf(*w);
    TreeNode* n = nodeOf(s, h);
    if (!n) return;
    // Handles, not node pointers: expanding an ancestor can notify the owner, who may delete items
    // in between.
    std::vector<HTREEITEM> ancestors;
    for (TreeNode* p = n->parent; p && p != &s.root; p = p->parent) ancestors.push_back(p->handle);
    // The list runs from the nearest parent upwards, so it is walked backwards to open the
    // outermost first. As a program's action it notifies only for first expansions.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) expandNode(hwnd, *it, TVE_EXPAND, false);
    if (!(w = find(hwnd))) return;
    auto rs = rows(stateOf(*w));
    RECT c = clientRectOf(*w);
    // Whole rows that fit, but at least 1, so that the scrolling below also works in a tiny
    // window.
    int visible = std::max((int)(c.bottom / std::max(rowHeight(stateOf(*w)), 1)), 1);
    // If the owner refused to expand an ancestor, the item isn't among the rows and top stays.
    // Otherwise, with 5 visible rows and top 0, row 7 gives top = 7 - 5 + 1 = 3, which shows rows
    // 3 to 7.
    for (int i = 0; i < (int)rs.size(); ++i)
        if (rs[(size_t)i].first->handle == h) {
            int& top = stateOf(*w).top;
            if (i < top) top = i;
            else if (i >= top + visible) top = i - visible + 1;
        }
}

// Moves the selection to h, or clears it when h is null. False means an unknown item, a refusal by
// the owner or a window destroyed meanwhile; action tells the owner whether mouse, keyboard or
// program did it.
bool selectNode(HWND hwnd, HTREEITEM h, UINT action) {
    Window* w = find(hwnd);
    if (!w) return false;
    TreeState& s = stateOf(*w);
    if (h && !nodeOf(s, h)) return false;
    // Selecting the selected item again notifies nobody but still scrolls it into view.
    if (h == s.selected) {
        if (h) ensureVisible(hwnd, h);
        return true;
    }
    NMTREEVIEWA nm{};
    nm.action = action;
    if (TreeNode* old = nodeOf(s, s.selected)) fillItem(nm.itemOld, *old);
    if (TreeNode* now = nodeOf(s, h)) fillItem(nm.itemNew, *now);
    // At this point nothing has changed yet, so a refusal needs no undoing.
    if (notifyParent(hwnd, nm.hdr, TVN_SELCHANGINGA)) return false;
    if (!(w = find(hwnd))) return false;
    TreeState& st = stateOf(*w);
    // Reads the selection anew, since the owner may have changed it while handling
    // TVN_SELCHANGING. The old mark is cleared before the new one is set, so that one item at most
    // carries TVIS_SELECTED.
    if (TreeNode* old = nodeOf(st, st.selected)) old->state &= ~TVIS_SELECTED;
    HTREEITEM previous = st.selected;
    // The owner may also have deleted h during the notification; the tree then ends up with no
    // selection.
    st.selected = nodeOf(st, h) ? h : nullptr;
    if (TreeNode* now = nodeOf(st, st.selected)) now->state |= TVIS_SELECTED;
    if (st.selected) ensureVisible(hwnd, st.selected);
    InvalidateRect(hwnd, nullptr, TRUE);
    // ensureVisible can expand ancestors and so run the owner's code, after which the window may
    // be gone. The selection was changed all the same, hence true.
    if (!(w = find(hwnd))) return true;
    nm = NMTREEVIEWA{};
    nm.action = action;
    // The previous item may have been deleted by now; then only its handle is reported.
    if (TreeNode* old = nodeOf(stateOf(*w), previous)) fillItem(nm.itemOld, *old);
    else nm.itemOld.hItem = previous;
    if (TreeNode* now = nodeOf(stateOf(*w), stateOf(*w).selected)) fillItem(nm.itemNew, *now);
    notifyParent(hwnd, nm.hdr, TVN_SELCHANGEDA);
    return true;
}

// Takes a subtree out of the index and clears the handles that point into it. It reads the nodes,
// so it has to run before they are freed, and it notifies nobody.
void forget(TreeState& s, TreeNode& n) {
    for (auto& c : n.children) forget(s, *c);
    s.nodes.erase(n.handle);
    if (s.selected == n.handle) s.selected = nullptr;
    if (s.dropHilite == n.handle) s.dropHilite = nullptr;
}

// The owner hears of every item deleted, children first.
void tellDeleted(HWND hwnd, TreeNode& n) {
    // Runs while the items are still in the tree, so each notification can carry the item data in
    // itemOld.lParam, which the owner may want to release.
    for (auto& c : n.children) tellDeleted(hwnd, *c);
    NMTREEVIEWA nm{};
    fillItem(nm.itemOld, n);
    notifyParent(hwnd, nm.hdr, TVN_DELETEITEMA);
}

// The node is set wherever the point lies on an item's row, even to the right of its text; the
// flags tell which part was hit.
struct HitResult {
    TreeNode* node = nullptr;
    UINT flags = TVHT_NOWHERE;
};

HitResult hitTest(HWND hwnd, Window& w, TreeState& s, POINT p) {
    HitResult r;
    RECT c = clientRectOf(w);
    // Only the vertical position is checked against the client area; a point beside the window
    // still finds its row.
    if (p.y < 0) {
        r.flags = TVHT_ABOVE;
        return r;
    }
    if (p.y >= c.bottom) {
        r.flags = TVHT_BELOW;
        return r;
    }
    auto rs = rows(s);
    int h = rowHeight(s);
    // With top 2 and rows of 18, y = 40 gives 2 + 40 / 18 = row 4.
    int i = s.top + p.y / std::max(h, 1);
    if (i < 0 || i >= (int)rs.size()) return r;
    TreeNode* n = rs[(size_t)i].first;
    // TVS_LINESATROOT moves everything one indent to the right, which makes room for buttons of
    // top-level items. Without it their x0 is 0 and they have none.
    int depth = rs[(size_t)i].second + ((w.style & TVS_LINESATROOT) ? 1 : 0);
    int x0 = depth * s.indent;
    r.node = n;
    HDC dc = GetDC(nullptr);
    // The text has to be measured in the font used for painting, or the end of the label would be
    // misplaced. The old font goes back before the DC is released.
    HGDIOBJ old = SelectObject(dc, s.font.get());
    SIZE sz{0, 0};
    std::string t = textOf(hwnd, *n);
    GetTextExtentPoint32A(dc, t.c_str(), (int)t.size(), &sz);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // 18 is what paint advances for an image 16 wide (cx + 2); TVM_GETITEMRECT uses the same
    // width.
    int iconLeft = x0, iconRight = x0 + (s.normal ? 18 : 0);
    // With indent 19, depth 2, images and a text 50 wide, x0 is 38: 19 to 37 is the button if
    // there is one, less than 19 the indent, 38 to 55 the icon, 56 to 109 the label, and from 110
    // on the space to its right.
    if (p.x < x0) r.flags = (p.x >= x0 - s.indent && hasButton(*n) && (w.style & TVS_HASBUTTONS)) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
    else if (p.x < iconRight && p.x >= iconLeft && s.normal) r.flags = TVHT_ONITEMICON;
    else if (p.x < iconRight + sz.cx + 4) r.flags = TVHT_ONITEMLABEL;
    else r.flags = TVHT_ONITEMRIGHT;
    return r;
}

void paint(HWND hwnd) {
    Window* w = find(hwnd);
    if (!w) return;
    TreeState& s = stateOf(*w);
    PaintScope p(hwnd, s.font.get(), 0);
    if (!p) return;
    HDC dc = p.dc();
    RECT c = p.client();
    COLORREF bk = s.bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s.bk;
    HBRUSH b = CreateSolidBrush(bk);
    // Fills the whole client area, which is why WM_ERASEBKGND has nothing to do.
    FillRect(dc, &c, b);
    DeleteObject(b);
    bool focused = GetFocus() == hwnd;
    auto rs = rows(s);
    int h = rowHeight(s);
    HPEN linePen = CreatePen(PS_SOLID, 1, s.line == CLR_DEFAULT ? GetSysColor(COLOR_GRAYTEXT) : s.line);
    HGDIOBJ oldPen = SelectObject(dc, linePen);
    SetBkMode(dc, TRANSPARENT);
    // Starts at the first scrolled row and goes on while a row begins inside the client area, so a
    // row cut off at the bottom is drawn as well.
    for (int i = s.top, y = 0; i < (int)rs.size() && y < c.bottom; ++i, y += h) {
        TreeNode* n = rs[(size_t)i].first;
        int depth = rs[(size_t)i].second + ((w->style & TVS_LINESATROOT) ? 1 : 0);
        int x0 = depth * s.indent;
        int mid = y + h / 2;
        if ((w->style & TVS_HASLINES) && depth > 0) {
            MoveToEx(dc, x0 - s.indent / 2, mid, nullptr);
            LineTo(dc, x0, mid);
            // The vertical line ends at the middle of a last child and runs the full row
            // otherwise, to meet the line of the next sibling. Top-level items have the root as
            // parent, so this works for them too.
            bool last = n->parent && n->parent->children.back().get() == n;
            MoveToEx(dc, x0 - s.indent / 2, y, nullptr);
            LineTo(dc, x0 - s.indent / 2, last ? mid : y + h);
        }
        if ((w->style & TVS_HASBUTTONS) && hasButton(*n) && depth > 0) {
            int bx = x0 - s.indent / 2;
            // A box of 9 by 9 pixels around bx and mid. LineTo leaves out its end point, so the
            // strokes reach 2 pixels to each side; the vertical one turns the minus into a plus
            // for a collapsed item.
            RECT box{bx - 4, mid - 4, bx + 5, mid + 5};
            FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
            FrameRect(dc, &box, GetSysColorBrush(COLOR_GRAYTEXT));
            MoveToEx(dc, bx - 2, mid, nullptr);
            LineTo(dc, bx + 3, mid);
            if (!expanded(*n)) {
                MoveToEx(dc, bx, mid - 2, nullptr);
                LineTo(dc, bx, mid + 3);
            }
        }
        int x = x0;
        if (s.normal) {
            int img = (n->state & TVIS_SELECTED) ? n->selectedImage : n->image;
            int cx = 16, cy = 16;
            ImageList_GetIconSize(s.normal, &cx, &cy);
            // A negative index draws nothing, but x still moves on, so the texts stay aligned.
            if (img >= 0) ImageList_Draw(s.normal, img, dc, x + 1, y + (h - cy) / 2, ILD_TRANSPARENT);
            x += cx + 2;
        }
        std::string t = textOf(hwnd, *n);
        SIZE sz{0, 0};
        GetTextExtentPoint32A(dc, t.c_str(), (int)t.size(), &sz);
        // Text width plus 4, as in hitTest and TVM_GETITEMRECT; the three must agree for clicks to
        // land on what is seen.
        RECT label{x, y, x + sz.cx + 4, y + h};
        // Without the focus, the selection is shown only under TVS_SHOWSELALWAYS, and then in the
        // button colour. A drop target is filled in either case.
        bool sel = (n->state & TVIS_SELECTED) && (focused || (w->style & TVS_SHOWSELALWAYS));
        if (sel || n->handle == s.dropHilite) FillRect(dc, &label, GetSysColorBrush(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
        SetTextColor(dc, sel && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                         : s.text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s.text);
        RECT tr = label;
        tr.left += 2;
        DrawTextA(dc, t.c_str(), -1, &tr, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (focused && (n->state & TVIS_SELECTED)) DrawFocusRect(dc, &label);
    }
    // The pen must be out of the DC before it is deleted.
    SelectObject(dc, oldPen);
    DeleteObject(linePen);
}

TreeNode* nodeAtPath(HWND hwnd, TreeState& s, const std::string& path, bool expandOnWay, std::string& error);

}  // namespace

LRESULT CALLBACK TreeViewWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Both w and s hold only until the owner's code runs. After a notification, a send or
    // SetFocus, the window has to be looked up again before its state is used.
    Window* w = find(hwnd);
    if (!w) return 0;
    TreeState& s = stateOf(*w);
    // Tested ahead of the switch, because a number registered at run time can't be a case label.
    if (msg == userExpandMessage()) return expandNode(hwnd, (HTREEITEM)lParam, (UINT)wParam, true);
    switch (msg) {
    case TVM_INSERTITEMA: {
        auto* is = (const TVINSERTSTRUCTA*)lParam;
        if (!is) return 0;
        // 0 and TVI_ROOT both mean the top level. An unknown parent inserts nothing and returns 0.
        TreeNode* parent = is->hParent == TVI_ROOT || !is->hParent ? &s.root : nodeOf(s, is->hParent);
        if (!parent) return 0;
        auto node = std::make_unique<TreeNode>();
        node->handle = (HTREEITEM)newHandleValue();
        node->parent = parent;
        const TVITEMA& item = is->item;
        if (item.mask & TVIF_TEXT) {
            node->textCallback = item.pszText == LPSTR_TEXTCALLBACKA;
            node->text = node->textCallback || !item.pszText ? "" : item.pszText;
        }
        if (item.mask & TVIF_IMAGE) node->image = item.iImage;
        if (item.mask & TVIF_SELECTEDIMAGE) node->selectedImage = item.iSelectedImage;
        if (item.mask & TVIF_PARAM) node->param = item.lParam;
        // TVIS_SELECTED is dropped, since an item marked here without selectNode would disagree
        // with s.selected.
        if (item.mask & TVIF_STATE) node->state = item.state & item.stateMask & ~(TVIS_SELECTED);
        if (item.mask & TVIF_CHILDREN) node->cChildren = item.cChildren;
        auto& kids = parent->children;
        size_t at = kids.size();
        if (is->hInsertAfter == TVI_FIRST) at = 0;
        else if (is->hInsertAfter == TVI_SORT) {
            // Goes in after siblings with an equal text, and relies on the siblings being sorted
            // already. Callback items have an empty stored text and are compared as such.
            at = 0;
            while (at < kids.size() && compareNoCase(kids[at]->text, node->text) <= 0) ++at;
        } else if (is->hInsertAfter != TVI_LAST && is->hInsertAfter != TVI_ROOT) {
            // If hInsertAfter isn't one of the siblings, at keeps its initial value and the item
            // goes to the end.
            for (size_t k = 0; k < kids.size(); ++k)
                if (kids[k]->handle == is->hInsertAfter) at = k + 1;
        }
        // Handle and pointer are taken before the move empties node. The move hands over ownership
        // without moving the TreeNode itself, so the pointer in the index stays right.
        HTREEITEM h = node->handle;
        s.nodes[h] = node.get();
        kids.insert(kids.begin() + (long)at, std::move(node));
        InvalidateRect(hwnd, nullptr, TRUE);
        return (LRESULT)h;
    }
    case TVM_DELETEITEM: {
        HTREEITEM h = (HTREEITEM)lParam;
        // 0 and TVI_ROOT delete all items.
        TreeNode* n = h == TVI_ROOT || !h ? &s.root : nodeOf(s, h);
        if (!n) return FALSE;
        // Deletion has two phases: first the owner is told while the tree is whole, then the items
        // leave the index and are freed. Mixing them would let the owner's handler run on a
        // half-removed subtree.
        if (n == &s.root) {
            for (auto& c : s.root.children) tellDeleted(hwnd, *c);
        } else {
            tellDeleted(hwnd, *n);
        }
        if (!(w = find(hwnd))) return TRUE;
        TreeState& st = stateOf(*w);
        // The handler may have deleted this very item or the window. Whatever is already gone
        // counts as deleted, hence TRUE.
        n = h == TVI_ROOT || !h ? &st.root : nodeOf(st, h);
        if (!n) return TRUE;
        if (n == &st.root) {
            for (auto& c : st.root.children) forget(st, *c);
            st.root.children.clear();
            st.top = 0;
        } else {
            // The index is cleared first, while n still exists; the erase below frees n and its
            // subtree.
            forget(st, *n);
            auto& kids = n->parent->children;
            kids.erase(std::remove_if(kids.begin(), kids.end(), [&](const auto& x) { return x.get() == n; }), kids.end());
        }
        int count = (int)rows(st).size();
        // Keeps top on a row that exists: with top 8 and 5 rows left it becomes 4, with none left
        // 0.
        st.top = std::min(st.top, std::max(count - 1, 0));
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_EXPAND: return expandNode(hwnd, (HTREEITEM)lParam, (UINT)wParam, false);
    case TVM_GETNEXTITEM: {
        TreeNode* n = nodeOf(s, (HTREEITEM)lParam);
        // Finds the neighbour by searching the parent's children; past either end the result is
        // null. It must not be given the root, which has no parent.
        auto siblingAt = [](TreeNode* x, int d) -> TreeNode* {
            auto& kids = x->parent->children;
            for (size_t k = 0; k < kids.size(); ++k)
                if (kids[k].get() == x) {
                    long j = (long)k + d;
                    return j >= 0 && j < (long)kids.size() ? kids[(size_t)j].get() : nullptr;
                }
            return nullptr;
        };
        TreeNode* r = nullptr;
        switch (wParam) {
        case TVGN_ROOT: r = s.root.children.empty() ? nullptr : s.root.children.front().get(); break;
        case TVGN_NEXT: r = n ? siblingAt(n, 1) : nullptr; break;
        case TVGN_PREVIOUS: r = n ? siblingAt(n, -1) : nullptr; break;
        // A top-level item has no parent to report, because the root isn't an item.
        case TVGN_PARENT: r = n && n->parent != &s.root ? n->parent : nullptr; break;
        case TVGN_CHILD: {
            // The child of 0 or TVI_ROOT is the first top-level item, while an unknown handle
            // gives null.
            TreeNode* p = n ? n : (lParam == (LPARAM)TVI_ROOT || !lParam ? &s.root : nullptr);
            r = p && !p->children.empty() ? p->children.front().get() : nullptr;
            break;
        }
        case TVGN_CARET: r = nodeOf(s, s.selected); break;
        case TVGN_DROPHILITE: r = nodeOf(s, s.dropHilite); break;
        case TVGN_FIRSTVISIBLE: {
            auto rs = rows(s);
            r = s.top < (int)rs.size() ? rs[(size_t)s.top].first : nullptr;
            break;
        }
        case TVGN_NEXTVISIBLE:
        case TVGN_PREVIOUSVISIBLE: {
            auto rs = rows(s);
            // Neighbours are counted among the expanded rows, whether scrolled into view or not.
            // An unknown item, or one under a collapsed parent, matches no row and gives null.
            for (int k = 0; k < (int)rs.size(); ++k)
                if (rs[(size_t)k].first == n) {
                    int j = k + (wParam == TVGN_NEXTVISIBLE ? 1 : -1);
                    r = j >= 0 && j < (int)rs.size() ? rs[(size_t)j].first : nullptr;
                }
            break;
        }
        case TVGN_LASTVISIBLE: {
            auto rs = rows(s);
            r = rs.empty() ? nullptr : rs.back().first;
            break;
        }
        default: break;
        }
        return (LRESULT)(r ? r->handle : nullptr);
    }
    case TVM_SELECTITEM:
        if (wParam == TVGN_CARET) return selectNode(hwnd, (HTREEITEM)lParam, TVC_UNKNOWN);
        if (wParam == TVGN_DROPHILITE) {
            // An unknown handle or 0 clears the highlight, so a stale handle is never kept.
            s.dropHilite = nodeOf(s, (HTREEITEM)lParam) ? (HTREEITEM)lParam : nullptr;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        if (wParam == TVGN_FIRSTVISIBLE) {
            auto rs = rows(s);
            // An item hidden under a collapsed parent has no row, and top then stays as it was.
            for (int k = 0; k < (int)rs.size(); ++k)
                if (rs[(size_t)k].first->handle == (HTREEITEM)lParam) s.top = k;
            InvalidateRect(hwnd, nullptr, TRUE);
            return TRUE;
        }
        return FALSE;
    case TVM_GETITEMA: {
        auto* item = (TVITEMA*)lParam;
        // The item is found by hItem alone, whether or not the mask contains TVIF_HANDLE.
        TreeNode* n = item ? nodeOf(s, item->hItem) : nullptr;
        if (!n) return FALSE;
        if (item->mask & TVIF_TEXT) {
            // Fetched only when asked for, as a callback item costs a notification to the owner.
            std::string t = textOf(hwnd, *n);
            if (item->pszText && item->cchTextMax > 0) copyText(t, item->pszText, item->cchTextMax);
        }
        if (item->mask & TVIF_IMAGE) item->iImage = n->image;
        if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
        if (item->mask & TVIF_PARAM) item->lParam = n->param;
        if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
        // Here the stored value is given as it is, I_CHILDRENCALLBACK included, unlike fillItem,
        // which turns it into 1.
        if (item->mask & TVIF_CHILDREN) item->cChildren = n->children.empty() ? n->cChildren : 1;
        return TRUE;
    }
    case TVM_SETITEMA: {
        auto* item = (const TVITEMA*)lParam;
        TreeNode* n = item ? nodeOf(s, item->hItem) : nullptr;
        if (!n) return FALSE;
        if (item->mask & TVIF_TEXT) {
            n->textCallback = item->pszText == LPSTR_TEXTCALLBACKA;
            n->text = n->textCallback || !item->pszText ? "" : item->pszText;
        }
        if (item->mask & TVIF_IMAGE) n->image = item->iImage;
        if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
        if (item->mask & TVIF_PARAM) n->param = item->lParam;
        if (item->mask & TVIF_CHILDREN) n->cChildren = item->cChildren;
        if (item->mask & TVIF_STATE) {
            // The selection changes only through TVM_SELECTITEM.
            UINT mask = item->stateMask & ~TVIS_SELECTED;
            // Bits outside the mask survive: an expanded item (0x20) set to TVIS_BOLD with mask
            // 0x10 ends as 0x30. Expanding this way changes only the state and notifies nobody.
            n->state = (n->state & ~mask) | (item->state & mask);
        }
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_GETITEMSTATE: {
        TreeNode* n = nodeOf(s, (HTREEITEM)wParam);
        return n ? (LRESULT)(n->state & (UINT)lParam) : 0;
    }
    // Counts items under collapsed parents too, since nodes holds the whole tree.
    case TVM_GETCOUNT: return (LRESULT)s.nodes.size();
    case TVM_GETVISIBLECOUNT: {
        RECT c = clientRectOf(*w);
        return c.bottom / std::max(rowHeight(s), 1);
    }
    case TVM_GETINDENT: return s.indent;
    case TVM_SETINDENT: s.indent = std::max((int)wParam, 5); InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case TVM_GETITEMHEIGHT: return rowHeight(s);
    case TVM_SETITEMHEIGHT: {
        int old = rowHeight(s);
        // The cast to short lets -1 arrive as a negative number, which puts rowHeight back to its
        // automatic height.
        s.itemHeight = (int)(short)wParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return old;
    }
    case TVM_SETIMAGELIST: {
        HIMAGELIST& slot = wParam == TVSIL_STATE ? s.stateImages : s.normal;
        // The previous list is handed back to the caller; nothing is destroyed here.
        HIMAGELIST old = slot;
        slot = (HIMAGELIST)lParam;
        InvalidateRect(hwnd, nullptr, TRUE);
        return (LRESULT)old;
    }
    case TVM_GETIMAGELIST: return (LRESULT)(wParam == TVSIL_STATE ? s.stateImages : s.normal);
    case TVM_GETITEMRECT: {
        auto* r = (LPRECT)lParam;
        if (!r) return FALSE;
        HTREEITEM h;
        // The caller passes the item's handle in the first bytes of the rectangle that receives
        // the result, so it must be read before r is written. clickTreeItem fills it the same way.
        std::memcpy(&h, r, sizeof h);
        auto rs = rows(s);
        int hgt = rowHeight(s);
        for (int k = 0; k < (int)rs.size(); ++k) {
            if (rs[(size_t)k].first->handle != h) continue;
            // A row scrolled off above has no rectangle. One below the bottom edge still gets one,
            // so success doesn't prove that the row can be seen.
            if (k < s.top) return FALSE;
            int y = (k - s.top) * hgt;
            RECT c = clientRectOf(*w);
            // Zero asks for the full row, nonzero for the label alone.
            if (!wParam) {
                *r = {0, y, c.right, y + hgt};
                return TRUE;
            }
            // At depth 1 with TVS_LINESATROOT, indent 19 and images, the label starts at 2 * 19 +
            // 18 = 56, just where hitTest has it begin.
            int depth = rs[(size_t)k].second + ((w->style & TVS_LINESATROOT) ? 1 : 0);
            int x = depth * s.indent + (s.normal ? 18 : 0);
            int tw = textWidth(s.font.get(), textOf(hwnd, *rs[(size_t)k].first));
            *r = {x, y, x + tw + 4, y + hgt};
            return TRUE;
        }
        return FALSE;
    }
    case TVM_HITTEST: {
        auto* ht = (TVHITTESTINFO*)lParam;
        if (!ht) return 0;
        HitResult r = hitTest(hwnd, *w, s, ht->pt);
        ht->flags = r.flags;
        ht->hItem = r.node ? r.node->handle : nullptr;
        return (LRESULT)ht->hItem;
    }
    case TVM_SORTCHILDREN:
    case TVM_SORTCHILDRENCB: {
        TreeNode* parent;
        PFNTVCOMPARE cmp = nullptr;
        LPARAM sortParam = 0;
        if (msg == TVM_SORTCHILDREN) {
            parent = (HTREEITEM)lParam == TVI_ROOT || !lParam ? &s.root : nodeOf(s, (HTREEITEM)lParam);
        } else {
            auto* cb = (const TVSORTCB*)lParam;
            if (!cb) return FALSE;
            parent = cb->hParent == TVI_ROOT || !cb->hParent ? &s.root : nodeOf(s, cb->hParent);
            // A sort by callback hands the owner's function the item data of two items, not their
            // handles. With no function the stored texts are compared.
            cmp = cb->lpfnCompare;
            sortParam = cb->lParam;
        }
        if (!parent) return FALSE;
        // A std::function, so that the lambda can call itself. It descends only for
        // TVM_SORTCHILDREN with a nonzero wParam; a callback sort stays on one level.
        std::function<void(TreeNode*)> sortIn = [&](TreeNode* p) {
            // Stable, so equal items keep their order. Only the unique_ptrs change places, which
            // leaves the pointers in nodes and in parent valid.
            std::stable_sort(p->children.begin(), p->children.end(), [&](const auto& a, const auto& b) {
                return cmp ? cmp(a->param, b->param, sortParam) < 0 : compareNoCase(a->text, b->text) < 0;
            });
            if (msg == TVM_SORTCHILDREN && wParam)
                for (auto& c : p->children) sortIn(c.get());
        };
        sortIn(parent);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    }
    case TVM_ENSUREVISIBLE:
        ensureVisible(hwnd, (HTREEITEM)lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TVM_SETBKCOLOR: {
        COLORREF old = s.bk;
        s.bk = (COLORREF)lParam;
        return (LRESULT)old;
    }
    case TVM_GETBKCOLOR: return (LRESULT)s.bk;
    case TVM_SETTEXTCOLOR: {
        COLORREF old = s.text;
        s.text = (COLORREF)lParam;
        return (LRESULT)old;
    }
    case TVM_GETTEXTCOLOR: return (LRESULT)s.text;
    case TVM_SETLINECOLOR: {
        COLORREF old = s.line;
        s.line = (COLORREF)lParam;
        return (LRESULT)old;
    }
    case TVM_GETLINECOLOR: return (LRESULT)s.line;
    case TVM_EDITLABELA:
    case TVM_GETEDITCONTROL:
    case TVM_GETTOOLTIPS:
    case TVM_CREATEDRAGIMAGE: return 0;
    case TVM_ENDEDITLABELNOW:
    case TVM_SETTOOLTIPS: return 0;
    // Lets a dialog pass arrow keys and characters to the tree instead of using them to move the
    // focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        SetFocus(hwnd);
        // SetFocus makes the owner hear of the focus change, and its handler may destroy this
        // window.
        if (!(w = find(hwnd))) return 0;
        POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        HitResult r = hitTest(hwnd, *w, stateOf(*w), p);
        // A press on the button toggles the item without selecting it. A right press does neither;
        // it is only remembered for the release.
        if (msg == WM_LBUTTONDOWN && r.node && r.flags == TVHT_ONITEMBUTTON) {
            expandNode(hwnd, r.node->handle, TVE_TOGGLE, true);
        } else if (msg == WM_LBUTTONDOWN && r.node && (r.flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT))) {
            selectNode(hwnd, r.node->handle, TVC_BYMOUSE);
        }
        if ((w = find(hwnd)) != nullptr) {
            // Remembers which button went down, so that the release can be matched with it. The
            // capture brings the release here even if the pointer has left the window.
            stateOf(*w).pressed = msg == WM_LBUTTONDOWN ? 0 : 1;
            SetCapture(hwnd);
        }
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        if (GetCapture() == hwnd) ReleaseCapture();
        int pressed = s.pressed;
        s.pressed = -1;
        // Only a release that follows a press of the same button in this window makes a click. The
        // second release of a double click finds -1 here, because WM_LBUTTONDBLCLK sets no pressed
        // button, so NM_CLICK isn't sent twice.
        if (pressed != (msg == WM_LBUTTONUP ? 0 : 1)) return 0;
        NMHDR nm{};
        notifyParent(hwnd, nm, msg == WM_LBUTTONUP ? NM_CLICK : NM_RCLICK);
        // The menu request comes after NM_RCLICK, provided the owner's handler left the window
        // alive. WM_CONTEXTMENU wants screen coordinates, hence the conversion.
        if (msg == WM_RBUTTONUP && IsWindow(hwnd)) {
            POINT sp{(short)LOWORD(lParam), (short)HIWORD(lParam)};
            ClientToScreen(hwnd, &sp);
            send(hwnd, WM_CONTEXTMENU, (WPARAM)hwnd, MAKELPARAM(sp.x, sp.y));
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        HitResult r = hitTest(hwnd, *w, s, p);
        // The handle is taken before the notification, during which the owner may delete the item;
        // expandNode then finds nothing and does no harm.
        HTREEITEM h = r.node ? r.node->handle : nullptr;
        NMHDR nm{};
        // An owner that does not take the double click has it expand the item.
        if (!notifyParent(hwnd, nm, NM_DBLCLK) && h && r.flags != TVHT_ONITEMBUTTON) expandNode(hwnd, h, TVE_TOGGLE, true);
        return 0;
    }
    case WM_KEYDOWN: {
        NMTVKEYDOWN kd{};
        kd.wVKey = (WORD)wParam;
        // The owner hears of the key first, and its answer isn't looked at. State and rows are
        // fetched afterwards, so they include what its handler changed.
        notifyParent(hwnd, kd.hdr, TVN_KEYDOWN);
        if (!(w = find(hwnd))) return 0;
        TreeState& st = stateOf(*w);
        auto rs = rows(st);
        // Stays -1 without a selection in view. Down then selects row 0, since at + 1 is 0, while
        // Up, Left and Right do nothing.
        int at = -1;
        for (int k = 0; k < (int)rs.size(); ++k)
            if (rs[(size_t)k].first->handle == st.selected) at = k;
        switch (wParam) {
        case VK_UP:
            if (at > 0) selectNode(hwnd, rs[(size_t)at - 1].first->handle, TVC_BYKEYBOARD);
            break;
        case VK_DOWN:
            if (at + 1 < (int)rs.size()) selectNode(hwnd, rs[(size_t)at + 1].first->handle, TVC_BYKEYBOARD);
            break;
        case VK_RIGHT:
            if (at >= 0) expandNode(hwnd, st.selected, TVE_EXPAND, true);
            break;
        case VK_LEFT:
            if (at >= 0) {
                TreeNode* n = rs[(size_t)at].first;
                // Left first closes an open item and only on a closed one moves to the parent. A
                // closed top-level item stays selected, as its parent is the root.
                if (expanded(*n)) expandNode(hwnd, n->handle, TVE_COLLAPSE, true);
                else if (n->parent != &st.root) selectNode(hwnd, n->parent->handle, TVC_BYKEYBOARD);
            }
            break;
        default: break;
        }
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The highlight and the focus rectangle depend on the focus, so both changes need a
        // repaint.
        InvalidateRect(hwnd, nullptr, FALSE);
        NMHDR nm{};
        notifyParent(hwnd, nm, msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        return 0;
    }
    case WM_SETFONT:
        s.font.font = (HFONT)wParam;
        if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return (LRESULT)s.font.font;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(hwnd); return 0;
    case WM_DESTROY:
        // The owner hears of the items that go with the window, while it is still whole.
        if (!s.root.children.empty()) send(hwnd, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT);
        return 0;
    default: return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
}

namespace {

// "a\b\c": the texts of the items from the top level down; "#n" picks the
// child of index n. Items on the way are expanded as a person would.
TreeNode* nodeAtPath(HWND hwnd, TreeState& s, const std::string& path, bool expandOnWay, std::string& error) {
    std::vector<std::string> parts;
    std::string cur;
    // Walks whole GBK characters, not bytes: the second byte of a GBK character can be 0x5C, the
    // backslash, and a split there would tear the character apart.
    for (std::string_view c : vaelmor::GbkChars(path)) {
        if (c == "\\") {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last part has no separator after it, so it is added here. \"a\\b\" thus gives the parts
    // a and b.
    parts.push_back(cur);
    TreeNode* at = &s.root;
    for (size_t k = 0; k < parts.size(); ++k) {
        // An item is opened before its children are searched, because an owner may insert them
        // only during the expansion. The last item on the path is not opened.
        if (at != &s.root && expandOnWay && !expanded(*at)) {
            expandNode(hwnd, at->handle, TVE_EXPAND, true);
            Window* w = find(hwnd);
            if (!w) return nullptr;
        }
        TreeNode* next = nullptr;
        int index = -1;
        if (vaelmor::ui::itemIndex(parts[k], index)) {
            // An index out of range leaves next null and ends in the same error as a text that
            // isn't found.
            if (index >= 0 && index < (int)at->children.size()) next = at->children[(size_t)index].get();
        } else {
            // Among children with equal texts the first wins; the others can be reached by index.
            for (auto& c : at->children)
                if (textOf(hwnd, *c) == parts[k]) {
                    next = c.get();
                    break;
                }
        }
        if (!next) {
            error = "树中没有 “" + path + "”（找不到 “" + parts[k] + "”）。";
            return nullptr;
        }
        at = next;
    }
    return at;
}

// Finds the item by its path, scrolls to it and clicks on its label through clickAt, so that the
// click goes the way of the mouse rather than straight to selectNode.
bool clickTreeItem(HWND control, const std::string& item, vaelmor::ui::ItemClick how, std::string& error) {
    Window* w = find(control);
    TreeNode* n = nodeAtPath(control, stateOf(*w), item, true, error);
    if (!n) return false;
    HTREEITEM h = n->handle;
    // Needed before asking for the rectangle, which TVM_GETITEMRECT refuses for rows above the
    // first visible one.
    send(control, TVM_ENSUREVISIBLE, 0, (LPARAM)h);
    RECT r{};
    // Puts the handle where TVM_GETITEMRECT expects it, in the first bytes of the rectangle.
    std::memcpy(&r, &h, sizeof h);
    if (!send(control, TVM_GETITEMRECT, TRUE, (LPARAM)&r)) {
        error = "树项 “" + item + "” 不可见。";
        return false;
    }
    using vaelmor::ui::ItemClick;
    // 2 pixels inside the label and halfway down the row, which hitTest takes for the label and
    // not for button or icon.
    POINT p{r.left + 2, (r.top + r.bottom) / 2};
    return vaelmor::ui::clickAt(control, p, how == ItemClick::Right, how == ItemClick::Double, how == ItemClick::Toggle, error);
}

bool expandTreeItem(HWND control, const std::string& item, bool open, std::string& error) {
    Window* w = find(control);
    TreeNode* n = nodeAtPath(control, stateOf(*w), item, true, error);
    if (!n) return false;
    // Already as wanted: this counts as success, and the owner hears nothing.
    if (expanded(*n) == open) return true;
    if (!hasButton(*n)) {
        error = "树项 “" + item + "” 没有子项。";
        return false;
    }
    // A click on the item's button.
    send(control, userExpandMessage(), open ? TVE_EXPAND : TVE_COLLAPSE, (LPARAM)n->handle);
    vaelmor::ui::pumpMessages();
    return true;
}

std::string describeTree(HWND control) {
    Window* w = find(control);
    TreeState& s = stateOf(*w);
    std::string out = "共 " + std::to_string(s.nodes.size()) + " 项";
    if (TreeNode* n = nodeOf(s, s.selected)) {
        std::string path = textOf(control, *n);
        // Puts each ancestor's text in front, up to the top level, so the result has the form
        // \"a\\b\\c\" that nodeAtPath reads.
        for (TreeNode* p = n->parent; p && p != &s.root; p = p->parent) path = textOf(control, *p) + "\\" + path;
        out += "，选中 “" + path + "”";
    }
    return out;
}

// The static object below runs this constructor during program start-up, which registers the three
// functions for the tree view's class name without any call from elsewhere.
struct RegisterDriver {
    RegisterDriver() {
        vaelmor::ui::ControlDriver d;
        d.click = clickTreeItem;
        d.expand = expandTreeItem;
        d.describe = describeTree;
        vaelmor::ui::registerControlDriver(WC_TREEVIEWA, d);
    }
} registerDriver;

}  // namespace

}  // namespace vaelmor::user
