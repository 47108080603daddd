// The picture behind the wizard; see BackdropWindow.h.
#include "BackdropWindow.h"

#include "vaelmor/gdi.h"

// Shows one centred bitmap as a window of its own size. Show loads the file, measures it and
// creates the window; OnPaint then copies the bitmap at each repaint, so the bitmap has to live as
// long as the window.
BEGIN_MESSAGE_MAP(BackdropWindow, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BackdropWindow::~BackdropWindow() {
    // The window goes first because OnPaint still draws from the bitmap.
    if (m_hWnd) DestroyWindow();
    if (m_picture) ::DeleteObject(m_picture);
}

bool BackdropWindow::Show(const CString& picturePath) {
    if (m_hWnd) return false;
    m_picture = (HBITMAP)::LoadImageA(nullptr, picturePath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!m_picture) return false;
    BITMAP info{};
    ::GetObjectA(m_picture, sizeof info, &info);
    m_size = CSize(info.bmWidth, info.bmHeight);
    // The arrow cursor and no background: the picture paints everything.
    LPCSTR windowClass = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW), nullptr);
    // A picture larger than the screen gets a negative corner: 1024 wide on 800 gives -112,
    // cropping both sides equally.
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - m_size.cx) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - m_size.cy) / 2;
    if (!CreateEx(0, windowClass, "", WS_POPUP | WS_VISIBLE, CRect(CPoint(left, top), m_size), nullptr, 0)) return false;
    UpdateWindow();
    EnableWindow(FALSE);
    return true;
}

void BackdropWindow::OnPaint() {
    CPaintDC dc(this);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    // The former bitmap is put back afterwards, so m_picture is free for the next paint and for
    // deletion.
    HGDIOBJ was = ::SelectObject(memory.GetSafeHdc(), m_picture);
    dc.BitBlt(0, 0, m_size.cx, m_size.cy, &memory, 0, 0, SRCCOPY);
    ::SelectObject(memory.GetSafeHdc(), was);
}
