// The picture behind the wizard: a pop-up window of a picture file's size,
// centred on the screen, that takes no input. A picture that cannot be
// read leaves no backdrop. One at most.
#pragma once

#include <afxwin.h>

class BackdropWindow : public CWnd {
public:
    BackdropWindow() = default;
    ~BackdropWindow() override;

    // Loads the picture (a Windows path) and shows the window; false, and
    // no window, when the picture cannot be read or a backdrop is there.
    bool Show(const CString& picturePath);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP m_picture = nullptr;
    CSize m_size;
};
