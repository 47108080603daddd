// Regions made of rectangles, and the user32 rectangle helpers. A region is
// a list of non-overlapping rectangles; that is all the suite clips with.
#include "gdi_internal.h"

#include <algorithm>

namespace vaelmor::gdi::detail {

namespace {

bool isEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

RECT intersect(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// a minus b as up to four bands: above, below, left and right of b.
void subtractOne(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    RECT i = intersect(a, b);
    if (isEmpty(i)) {
        out.push_back(a);
        return;
    }
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}

// Joins rectangles that share a whole edge, so that a region that is one
// rectangle reports itself as SIMPLEREGION.
void coalesce(std::vector<RECT>& rects) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects.size() && !merged; ++j) {
                RECT& a = rects[i];
                const RECT& b = rects[j];
                if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
                    a.left = std::min(a.left, b.left);
                    a.right = std::max(a.right, b.right);
                    merged = true;
                } else if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
                    a.top = std::min(a.top, b.top);
                    a.bottom = std::max(a.bottom, b.bottom);
                    merged = true;
                }
                if (merged) rects.erase(rects.begin() + (long)j);
            }
    }
}

}  // namespace

RECT normalized(RECT r) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

std::vector<RECT> intersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> out;
    for (const RECT& x : a)
        for (const RECT& y : b) {
            RECT i = intersect(x, y);
            if (!isEmpty(i)) out.push_back(i);
        }
    coalesce(out);
    return out;
}

std::vector<RECT> subtractRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> cur = a;
    for (const RECT& y : b) {
        std::vector<RECT> next;
        for (const RECT& x : cur) subtractOne(x, y, next);
        cur.swap(next);
    }
    coalesce(cur);
    return cur;
}

std::vector<RECT> uniteRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> out = a;
    for (const RECT& r : subtractRects(b, a)) out.push_back(r);
    coalesce(out);
    return out;
}

int regionType(const std::vector<RECT>& rects) {
    if (rects.empty()) return NULLREGION;
    return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

RECT boundingBox(const std::vector<RECT>& rects) {
    if (rects.empty()) return RECT{0, 0, 0, 0};
    RECT box = rects[0];
    for (const RECT& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    return box;
}

}  // namespace vaelmor::gdi::detail

using namespace vaelmor::gdi::detail;

namespace {

Region* region(HRGN h) { return findAs<Region>(h, Kind::Region); }

std::vector<RECT> rectList(int l, int t, int r, int b) {
    RECT rc = normalized(RECT{l, t, r, b});
    if (rc.left >= rc.right || rc.top >= rc.bottom) return {};
    return {rc};
}

}  // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
    Region* r = new Region();
    r->rects = rectList(x1, y1, x2, y2);
    registerObject(r);
    return reinterpret_cast<HRGN>(r);
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect) {
    if (!lprect) return nullptr;
    return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

BOOL WINAPI SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom) {
    Region* r = region(hrgn);
    if (!r) return FALSE;
    r->rects = rectList(left, top, right, bottom);
    return TRUE;
}

int WINAPI CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode) {
    Region* d = region(hrgnDst);
    Region* a = region(hrgnSrc1);
    Region* b = region(hrgnSrc2);
    if (!d || !a || (iMode != RGN_COPY && !b)) return ERROR;
    switch (iMode) {
    case RGN_AND: d->rects = intersectRects(a->rects, b->rects); break;
    case RGN_OR: d->rects = uniteRects(a->rects, b->rects); break;
    case RGN_DIFF: d->rects = subtractRects(a->rects, b->rects); break;
    case RGN_XOR: {
        std::vector<RECT> ab = subtractRects(a->rects, b->rects);
        std::vector<RECT> ba = subtractRects(b->rects, a->rects);
        ab.insert(ab.end(), ba.begin(), ba.end());
        d->rects = ab;
        break;
    }
    case RGN_COPY: d->rects = std::vector<RECT>(a->rects); break;
    default: return ERROR;
    }
    return regionType(d->rects);
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
    Region* r = region(hrgn);
    if (!r || !lprc) return ERROR;
    *lprc = boundingBox(r->rects);
    return regionType(r->rects);
}

int WINAPI OffsetRgn(HRGN hrgn, int x, int y) {
    Region* r = region(hrgn);
    if (!r) return ERROR;
    for (RECT& rc : r->rects) {
        rc.left += x;
        rc.right += x;
        rc.top += y;
        rc.bottom += y;
    }
    return regionType(r->rects);
}

BOOL WINAPI PtInRegion(HRGN hrgn, int x, int y) {
    Region* r = region(hrgn);
    if (!r) return FALSE;
    for (const RECT& rc : r->rects)
        if (x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom) return TRUE;
    return FALSE;
}

BOOL WINAPI RectInRegion(HRGN hrgn, const RECT* lprect) {
    Region* r = region(hrgn);
    if (!r || !lprect) return FALSE;
    return !intersectRects(r->rects, {normalized(*lprect)}).empty();
}

BOOL WINAPI EqualRgn(HRGN hrgn1, HRGN hrgn2) {
    Region* a = region(hrgn1);
    Region* b = region(hrgn2);
    if (!a || !b) return ERROR;
    return subtractRects(a->rects, b->rects).empty() && subtractRects(b->rects, a->rects).empty();
}

// The rectangle helpers of user32.

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
    if (!lprc) return FALSE;
    *lprc = RECT{xLeft, yTop, xRight, yBottom};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT lprcDst, const RECT* lprcSrc) {
    if (!lprcDst || !lprcSrc) return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    lprc->left -= dx;
    lprc->right += dx;
    lprc->top -= dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    lprc->left += dx;
    lprc->right += dx;
    lprc->top += dy;
    lprc->bottom += dy;
    return TRUE;
}

BOOL WINAPI IsRectEmpty(const RECT* lprc) {
    return !lprc || lprc->left >= lprc->right || lprc->top >= lprc->bottom;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
    if (!lprcDst) return FALSE;
    if (!a || !b || IsRectEmpty(a) || IsRectEmpty(b)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    RECT i{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&i)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = i;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
    if (!lprcDst || !a || !b) return FALSE;
    bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
    if (ea && eb) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    if (ea) *lprcDst = *b;
    else if (eb) *lprcDst = *a;
    else
        *lprcDst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                        std::max(a->bottom, b->bottom)};
    return TRUE;
}

// The difference is kept only when it is a rectangle: b must cover a whole
// side of a; otherwise a comes back unchanged, as in user32.
BOOL WINAPI SubtractRect(LPRECT lprcDst, const RECT* a, const RECT* b) {
    if (!lprcDst || !a || !b) return FALSE;
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        if (i.top == r.top && i.bottom == r.bottom) {
            if (i.left == r.left) r.left = i.right;
            else if (i.right == r.right) r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top) r.top = i.bottom;
            else if (i.bottom == r.bottom) r.bottom = i.top;
        }
    }
    if (IsRectEmpty(&r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
    if (!a || !b) return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL WINAPI PtInRect(const RECT* lprc, POINT pt) {
    if (!lprc) return FALSE;
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

}  // extern "C"
