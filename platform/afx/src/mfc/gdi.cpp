// CGdiObject and its kinds, CDC and the DCs of windows, over the GDI calls
// of platform/win32. Objects wrapped by FromHandle for handles nobody
// wrapped are temporary and go at the next idle time, as in MFC.
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "afxwin.h"
#include "mfc_internal.h"

namespace vaelmor::afx {

namespace {

struct GdiMaps {
    std::map<HGDIOBJ, CGdiObject*> permanentObjects;
    std::map<HGDIOBJ, std::unique_ptr<CGdiObject>> tempObjects;
    std::map<HDC, CDC*> permanentDCs;
    std::map<HDC, std::unique_ptr<CDC>> tempDCs;
};

GdiMaps& gdiMaps() {
    static GdiMaps* m = new GdiMaps;
    return *m;
}

template <class T>
T* tempObject(HGDIOBJ h) {
    if (!h) return nullptr;
    auto& m = gdiMaps();
    auto p = m.permanentObjects.find(h);
    if (p != m.permanentObjects.end()) return static_cast<T*>(p->second);
    auto t = m.tempObjects.find(h);
    if (t != m.tempObjects.end()) return static_cast<T*>(t->second.get());
    auto obj = std::make_unique<T>();
    obj->m_hObject = h;
    T* raw = obj.get();
    m.tempObjects.emplace(h, std::move(obj));
    return raw;
}

// The kind of object a handle is, for a temporary wrapper of the right class.
CGdiObject* objectOfKind(HGDIOBJ h) {
    switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return tempObject<CPen>(h);
    case OBJ_BRUSH: return tempObject<CBrush>(h);
    case OBJ_FONT: return tempObject<CFont>(h);
    case OBJ_BITMAP: return tempObject<CBitmap>(h);
    case OBJ_REGION: return tempObject<CRgn>(h);
    default: return tempObject<CGdiObject>(h);
    }
}

}  // namespace

void deleteTempGdiMaps() {
    auto& m = gdiMaps();
    for (auto& [h, obj] : m.tempObjects) obj->m_hObject = nullptr;
    m.tempObjects.clear();
    for (auto& [h, dc] : m.tempDCs) dc->m_hDC = dc->m_hAttribDC = nullptr;
    m.tempDCs.clear();
}

CDC* dcFromHandle(HDC hdc) { return CDC::FromHandle(hdc); }
CFont* fontFromHandle(HFONT font) { return CFont::FromHandle(font); }

}  // namespace vaelmor::afx

using vaelmor::afx::gdiMaps;

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace vaelmor::afx {
HGDIOBJ safeObject(const CGdiObject* o) { return o ? o->m_hObject : nullptr; }
HDC safeDC(const CDC* dc) { return dc ? dc->m_hDC : nullptr; }
}  // namespace vaelmor::afx

CGdiObject::~CGdiObject() { DeleteObject(); }

HGDIOBJ CGdiObject::GetSafeHandle() const { return vaelmor::afx::safeObject(this); }

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject) { return vaelmor::afx::objectOfKind(hObject); }

void PASCAL CGdiObject::DeleteTempMap() { vaelmor::afx::deleteTempGdiMaps(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject) return FALSE;
    m_hObject = hObject;
    gdiMaps().permanentObjects[hObject] = this;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) {
        auto& m = gdiMaps().permanentObjects;
        auto it = m.find(h);
        if (it != m.end() && it->second == this) m.erase(it);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectA(m_hObject, nCount, lpObject); }
UINT CGdiObject::GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int nIndex) {
    HGDIOBJ h = ::GetStockObject(nIndex);
    if (!h) return FALSE;
    // A stock object is never deleted: it is kept without a place in the map.
    m_hObject = h;
    return TRUE;
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) { return Attach(::CreatePen(nPenStyle, nWidth, crColor)); }
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle) {
    return Attach(::ExtCreatePen((DWORD)nPenStyle, (DWORD)nWidth, pLogBrush, (DWORD)nStyleCount, lpStyle));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
CPen* PASCAL CPen::FromHandle(HPEN hPen) { return vaelmor::afx::tempObject<CPen>(hPen); }
int CPen::GetLogPen(LOGPEN* pLogPen) { return ::GetObjectA(m_hObject, sizeof(LOGPEN), pLogPen); }

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
CBrush::CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) { return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle())); }
BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::CreateSolidBrush(::GetSysColor(nIndex))); }
CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush) { return vaelmor::afx::tempObject<CBrush>(hBrush); }
int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) { return ::GetObjectA(m_hObject, sizeof(LOGBRUSH), pLogBrush); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectA(lpLogFont)); }
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename) {
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}
BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC) {
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    if (lpszFaceName) {
        size_t n = std::min(std::strlen(lpszFaceName), (size_t)LF_FACESIZE - 1);
        std::memcpy(lf.lfFaceName, lpszFaceName, n);
    }
    return CreatePointFontIndirect(&lf, pDC);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC*) {
    LOGFONT lf = *lpLogFont;
    // Tenths of a point at 96 pixels an inch, as a character height.
    lf.lfHeight = -std::abs(vaelmor::atl::mulDiv(lf.lfHeight, 96, 720));
    return CreateFontIndirect(&lf);
}
CFont* PASCAL CFont::FromHandle(HFONT hFont) { return vaelmor::afx::tempObject<CFont>(hFont); }
int CFont::GetLogFont(LOGFONT* pLogFont) { return ::GetObjectA(m_hObject, sizeof(LOGFONT), pLogFont); }

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
    return Attach(::LoadBitmapA(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
BOOL CBitmap::LoadOEMBitmap(UINT) { return FALSE; }
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight) { return CreateCompatibleBitmap(pDC, nWidth, nHeight); }
CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap) { return vaelmor::afx::tempObject<CBitmap>(hBitmap); }
int CBitmap::GetBitmap(BITMAP* pBitMap) { return ::GetObjectA(m_hObject, sizeof(BITMAP), pBitMap); }
CSize CBitmap::GetBitmapDimension() const { return CSize(0, 0); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn((HRGN)m_hObject, (HRGN)pRgn1->GetSafeHandle(), (HRGN)vaelmor::afx::safeObject(pRgn2), nCombineMode);
}
BOOL CRgn::SetRectRgn(int x1, int y1, int x2, int y2) { return ::SetRectRgn((HRGN)m_hObject, x1, y1, x2, y2); }
BOOL CRgn::SetRectRgn(LPCRECT r) { return ::SetRectRgn((HRGN)m_hObject, r->left, r->top, r->right, r->bottom); }
int CRgn::OffsetRgn(int x, int y) { return ::OffsetRgn((HRGN)m_hObject, x, y); }
int CRgn::GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox((HRGN)m_hObject, lpRect); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
BOOL CRgn::PtInRegion(POINT point) const { return ::PtInRegion((HRGN)m_hObject, point.x, point.y); }
BOOL CRgn::RectInRegion(LPCRECT lpRect) const { return ::RectInRegion((HRGN)m_hObject, lpRect); }
CRgn* PASCAL CRgn::FromHandle(HRGN hRgn) { return vaelmor::afx::tempObject<CRgn>(hRgn); }

// CDC.

CDC::~CDC() {
    if (m_hDC) {
        auto& m = gdiMaps().permanentDCs;
        auto it = m.find(m_hDC);
        if (it != m.end() && it->second == this) {
            m.erase(it);
            ::DeleteDC(m_hDC);
        }
    }
}

HDC CDC::GetSafeHdc() const { return vaelmor::afx::safeDC(this); }

CDC* PASCAL CDC::FromHandle(HDC hDC) {
    if (!hDC) return nullptr;
    auto& m = gdiMaps();
    auto p = m.permanentDCs.find(hDC);
    if (p != m.permanentDCs.end()) return p->second;
    auto t = m.tempDCs.find(hDC);
    if (t != m.tempDCs.end()) return t->second.get();
    auto dc = std::make_unique<CDC>();
    dc->m_hDC = dc->m_hAttribDC = hDC;
    CDC* raw = dc.get();
    m.tempDCs.emplace(hDC, std::move(dc));
    return raw;
}

void PASCAL CDC::DeleteTempMap() { vaelmor::afx::deleteTempGdiMaps(); }

BOOL CDC::Attach(HDC hDC) {
    if (!hDC) return FALSE;
    m_hDC = m_hAttribDC = hDC;
    gdiMaps().permanentDCs[hDC] = this;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    if (h) {
        auto& m = gdiMaps().permanentDCs;
        auto it = m.find(h);
        if (it != m.end() && it->second == this) m.erase(it);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(vaelmor::afx::safeDC(pDC))); }

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

CWnd* CDC::GetWindow() const { return nullptr; }
int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ h = ::GetStockObject(nIndex);
    return h ? CGdiObject::FromHandle(::SelectObject(m_hDC, h)) : nullptr;
}
CPen* CDC::SelectObject(CPen* pPen) { return CPen::FromHandle((HPEN)::SelectObject(m_hDC, pPen->GetSafeHandle())); }
CBrush* CDC::SelectObject(CBrush* pBrush) { return CBrush::FromHandle((HBRUSH)::SelectObject(m_hDC, pBrush->GetSafeHandle())); }
CFont* CDC::SelectObject(CFont* pFont) { return CFont::FromHandle((HFONT)::SelectObject(m_hDC, pFont->GetSafeHandle())); }
CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return CBitmap::FromHandle((HBITMAP)::SelectObject(m_hDC, pBitmap->GetSafeHandle()));
}
int CDC::SelectObject(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
CGdiObject* CDC::SelectObject(CGdiObject* pObject) { return CGdiObject::FromHandle(::SelectObject(m_hDC, pObject->GetSafeHandle())); }
HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
CPen* CDC::GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
CBrush* CDC::GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
CBitmap* CDC::GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetBkMode(int m) { return ::SetBkMode(m_hDC, m); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
int CDC::GetROP2() const { return ::GetROP2(m_hDC); }
int CDC::SetROP2(int m) { return ::SetROP2(m_hDC, m); }
int CDC::GetPolyFillMode() const { return ::GetPolyFillMode(m_hDC); }
int CDC::SetPolyFillMode(int m) { return ::SetPolyFillMode(m_hDC, m); }
int CDC::GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
int CDC::SetStretchBltMode(int m) { return ::SetStretchBltMode(m_hDC, m); }
int CDC::GetArcDirection() const { return ::GetArcDirection(m_hDC); }
int CDC::SetArcDirection(int d) { return ::SetArcDirection(m_hDC, d); }
UINT CDC::GetTextAlign() const { return ::GetTextAlign(m_hDC); }
UINT CDC::SetTextAlign(UINT f) { return ::SetTextAlign(m_hDC, f); }
int CDC::GetTextCharacterExtra() const { return ::GetTextCharacterExtra(m_hDC); }
int CDC::SetTextCharacterExtra(int e) { return ::SetTextCharacterExtra(m_hDC, e); }
CPoint CDC::SetBrushOrg(int x, int y) {
    POINT old{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }

int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
int CDC::SetMapMode(int m) { return ::SetMapMode(m_hDC, m); }
CPoint CDC::GetViewportOrg() const {
    POINT p{0, 0};
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}
CPoint CDC::SetViewportOrg(int x, int y) {
    POINT p{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &p);
    return p;
}
CPoint CDC::SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
CPoint CDC::OffsetViewportOrg(int w, int h) {
    POINT p{0, 0};
    ::OffsetViewportOrgEx(m_hDC, w, h, &p);
    return p;
}
CSize CDC::GetViewportExt() const {
    SIZE s{0, 0};
    ::GetViewportExtEx(m_hDC, &s);
    return s;
}
CSize CDC::SetViewportExt(int cx, int cy) {
    SIZE s{0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &s);
    return s;
}
CSize CDC::SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
CPoint CDC::GetWindowOrg() const {
    POINT p{0, 0};
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}
CPoint CDC::SetWindowOrg(int x, int y) {
    POINT p{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &p);
    return p;
}
CPoint CDC::SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
CPoint CDC::OffsetWindowOrg(int w, int h) {
    POINT p{0, 0};
    ::OffsetWindowOrgEx(m_hDC, w, h, &p);
    return p;
}
CSize CDC::GetWindowExt() const {
    SIZE s{0, 0};
    ::GetWindowExtEx(m_hDC, &s);
    return s;
}
CSize CDC::SetWindowExt(int cx, int cy) {
    SIZE s{0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &s);
    return s;
}
CSize CDC::SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
void CDC::DPtoLP(LPPOINT p, int n) const { ::DPtoLP(m_hDC, p, n); }
void CDC::DPtoLP(LPRECT r) const { ::DPtoLP(m_hDC, (LPPOINT)r, 2); }
void CDC::DPtoLP(LPSIZE s) const {
    POINT p[2] = {{0, 0}, {s->cx, s->cy}};
    ::DPtoLP(m_hDC, p, 2);
    s->cx = p[1].x - p[0].x;
    s->cy = p[1].y - p[0].y;
}
void CDC::LPtoDP(LPPOINT p, int n) const { ::LPtoDP(m_hDC, p, n); }
void CDC::LPtoDP(LPRECT r) const { ::LPtoDP(m_hDC, (LPPOINT)r, 2); }
void CDC::LPtoDP(LPSIZE s) const {
    POINT p[2] = {{0, 0}, {s->cx, s->cy}};
    ::LPtoDP(m_hDC, p, 2);
    s->cx = p[1].x - p[0].x;
    s->cy = p[1].y - p[0].y;
}

int CDC::GetClipBox(LPRECT r) const { return ::GetClipBox(m_hDC, r); }
int CDC::SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, (HRGN)vaelmor::afx::safeObject(pRgn)); }
int CDC::SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, (HRGN)vaelmor::afx::safeObject(pRgn), nMode); }
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::IntersectClipRect(LPCRECT r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(LPCRECT r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::PtVisible(POINT p) const { return ::PtVisible(m_hDC, p.x, p.y); }
BOOL CDC::RectVisible(LPCRECT r) const { return ::RectVisible(m_hDC, r); }

CPoint CDC::GetCurrentPosition() const {
    POINT p{0, 0};
    ::GetCurrentPositionEx(m_hDC, &p);
    return p;
}
CPoint CDC::MoveTo(int x, int y) {
    POINT p{0, 0};
    ::MoveToEx(m_hDC, x, y, &p);
    return p;
}
CPoint CDC::MoveTo(POINT p) { return MoveTo(p.x, p.y); }
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Arc(LPCRECT r, POINT s, POINT e) { return ::Arc(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::ArcTo(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::ArcTo(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::ArcTo(LPCRECT r, POINT s, POINT e) { return ::ArcTo(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::AngleArc(int x, int y, int nRadius, float fStartAngle, float fSweepAngle) {
    return ::AngleArc(m_hDC, x, y, (DWORD)nRadius, fStartAngle, fSweepAngle);
}
BOOL CDC::Polyline(const POINT* p, int n) { return ::Polyline(m_hDC, p, n); }
BOOL CDC::PolylineTo(const POINT* p, int n) { return ::PolylineTo(m_hDC, p, (DWORD)n); }

namespace {
// A cubic curve as the line segments GDI would trace it with.
std::vector<POINT> flattenBeziers(POINT start, const POINT* p, int n) {
    std::vector<POINT> out{start};
    for (int i = 0; i + 2 < n; i += 3) {
        POINT a = out.back(), b = p[i], c = p[i + 1], d = p[i + 2];
        for (int k = 1; k <= 16; ++k) {
            double t = k / 16.0, u = 1 - t;
            double x = u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x;
            double y = u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y;
            out.push_back({(LONG)std::lround(x), (LONG)std::lround(y)});
        }
    }
    return out;
}
}  // namespace

BOOL CDC::PolyBezier(const POINT* p, int n) {
    if (n < 4 || (n - 1) % 3) return FALSE;
    auto pts = flattenBeziers(p[0], p + 1, n - 1);
    return ::Polyline(m_hDC, pts.data(), (int)pts.size());
}
BOOL CDC::PolyBezierTo(const POINT* p, int n) {
    if (n < 3 || n % 3) return FALSE;
    auto pts = flattenBeziers(GetCurrentPosition(), p, n);
    return ::PolylineTo(m_hDC, pts.data() + 1, (DWORD)pts.size() - 1);
}

void CDC::FillRect(LPCRECT r, CBrush* pBrush) { ::FillRect(m_hDC, r, (HBRUSH)pBrush->GetSafeHandle()); }
void CDC::FrameRect(LPCRECT r, CBrush* pBrush) { ::FrameRect(m_hDC, r, (HBRUSH)pBrush->GetSafeHandle()); }
void CDC::InvertRect(LPCRECT r) { ::InvertRect(m_hDC, r); }
void CDC::FillSolidRect(LPCRECT r, COLORREF clr) {
    // As MFC: the background colour, an opaque ExtTextOut of nothing.
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, r, nullptr, 0, nullptr);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}
void CDC::Draw3dRect(LPCRECT r, COLORREF tl, COLORREF br) {
    Draw3dRect(r->left, r->top, r->right - r->left, r->bottom - r->top, tl, br);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
    FillSolidRect(x, y, cx - 1, 1, tl);
    FillSolidRect(x, y, 1, cy - 1, tl);
    FillSolidRect(x + cx, y, -1, cy, br);
    FillSolidRect(x, y + cy, cx, -1, br);
}
void CDC::DrawFocusRect(LPCRECT r) { ::DrawFocusRect(m_hDC, r); }
BOOL CDC::DrawEdge(LPRECT r, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, r, nEdge, nFlags); }
BOOL CDC::DrawFrameControl(LPRECT r, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, r, nType, nState); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
BOOL CDC::DrawIcon(POINT p, HICON hIcon) { return ::DrawIcon(m_hDC, p.x, p.y, hIcon); }
BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON);
}
BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP);
}
BOOL CDC::DrawState(CPoint pt, CSize size, LPCSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, HBRUSH hBrush) {
    return ::DrawStateA(m_hDC, hBrush, nullptr, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y, size.cx, size.cy,
                        nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}
BOOL CDC::DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags, HBRUSH hBrush) {
    return ::DrawStateA(m_hDC, hBrush, lpDrawProc, lData, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_COMPLEX);
}
BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Chord(LPCRECT r, POINT s, POINT e) { return ::Chord(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Ellipse(LPCRECT r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}
BOOL CDC::Pie(LPCRECT r, POINT s, POINT e) { return ::Pie(m_hDC, r->left, r->top, r->right, r->bottom, s.x, s.y, e.x, e.y); }
BOOL CDC::Polygon(const POINT* p, int n) { return ::Polygon(m_hDC, p, n); }
BOOL CDC::PolyPolygon(const POINT* p, const INT* counts, int n) { return ::PolyPolygon(m_hDC, p, counts, n); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
BOOL CDC::RoundRect(LPCRECT r, POINT p) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, p.x, p.y); }
BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush) {
    return ::FillRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle());
}
BOOL CDC::PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, vaelmor::afx::safeDC(pSrcDC), xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, int ws, int hs, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, vaelmor::afx::safeDC(pSrcDC), xs, ys, ws, hs, rop);
}
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
COLORREF CDC::SetPixel(POINT p, COLORREF c) { return ::SetPixel(m_hDC, p.x, p.y, c); }
BOOL CDC::SetPixelV(int x, int y, COLORREF c) { return ::SetPixelV(m_hDC, x, y, c); }
BOOL CDC::FloodFill(int x, int y, COLORREF c) { return ::FloodFill(m_hDC, x, y, c); }
BOOL CDC::ExtFloodFill(int x, int y, COLORREF c, UINT nFillType) { return ::ExtFloodFill(m_hDC, x, y, c, nFillType); }

BOOL CDC::TextOut(int x, int y, LPCSTR s, int n) { return ::TextOutA(m_hDC, x, y, s, n); }
BOOL CDC::TextOut(int x, int y, const CString& s) { return ::TextOutA(m_hDC, x, y, s, s.GetLength()); }
BOOL CDC::ExtTextOut(int x, int y, UINT o, LPCRECT r, LPCSTR s, UINT n, LPINT dx) {
    return ::ExtTextOutA(m_hDC, x, y, o, r, s, n, dx);
}
BOOL CDC::ExtTextOut(int x, int y, UINT o, LPCRECT r, const CString& s, LPINT dx) {
    return ::ExtTextOutA(m_hDC, x, y, o, r, s, (UINT)s.GetLength(), dx);
}
int CDC::DrawText(LPCSTR s, int n, LPRECT r, UINT f) { return ::DrawTextA(m_hDC, s, n, r, f); }
int CDC::DrawText(const CString& s, LPRECT r, UINT f) { return ::DrawTextA(m_hDC, s, s.GetLength(), r, f); }
CSize CDC::GetTextExtent(LPCSTR s, int n) const {
    SIZE sz{0, 0};
    ::GetTextExtentPoint32A(m_hDC, s, n, &sz);
    return sz;
}
CSize CDC::GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetLength()); }
CSize CDC::GetOutputTextExtent(LPCSTR s, int n) const { return GetTextExtent(s, n); }
CSize CDC::GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetricsA(m_hDC, tm); }
BOOL CDC::GetOutputTextMetrics(LPTEXTMETRIC tm) const { return ::GetTextMetricsA(m_hDC, tm); }
int CDC::GetTextFace(int n, LPSTR face) const { return ::GetTextFaceA(m_hDC, n, face); }
int CDC::GetTextFace(CString& s) const {
    char face[LF_FACESIZE] = "";
    int n = ::GetTextFaceA(m_hDC, LF_FACESIZE, face);
    s = face;
    return n;
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd()) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(vaelmor::afx::safeHwnd(pWnd)) { Attach(::GetDC(m_hWnd)); }
CClientDC::~CClientDC() {
    HDC h = Detach();
    if (h) ::ReleaseDC(m_hWnd, h);
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(vaelmor::afx::safeHwnd(pWnd)) { Attach(::GetWindowDC(m_hWnd)); }
CWindowDC::~CWindowDC() {
    HDC h = Detach();
    if (h) ::ReleaseDC(m_hWnd, h);
}

// CWnd's members that need the GDI classes.

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) { SendMessage(WM_SETFONT, (WPARAM)vaelmor::afx::safeObject(pFont), bRedraw); }
CFont* CWnd::GetFont() const { return CFont::FromHandle((HFONT)::SendMessageA(m_hWnd, WM_GETFONT, 0, 0)); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }

int CWnd::ReleaseDC(CDC* pDC) {
    if (!pDC) return 0;
    HDC h = pDC->m_hDC;
    auto& temp = gdiMaps().tempDCs;
    auto it = temp.find(h);
    if (it != temp.end() && it->second.get() == pDC) {
        pDC->m_hDC = pDC->m_hAttribDC = nullptr;
        temp.erase(it);
    }
    return ::ReleaseDC(m_hWnd, h);
}
