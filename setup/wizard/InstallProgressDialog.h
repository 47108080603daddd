// The progress window of the installation (template 134): its caption
// says how far the unpacking is ("安装进度 [42%]"), its status line the
// file being written, and its 取消 asks whether to stop. While the
// archives are unpacked the installer looks at its messages after every
// entry, so that the window answers and a person can cancel.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "ZipExtractor.h"

class InstallProgressDialog : public CDialog, public UnpackProgress {
public:
    InstallProgressDialog();

    // The window, owned by the page, centred and given the focus.
    BOOL Create(CWnd* owner);

    void SetRange(int lower, int upper, int step);
    void SetPos(int position);
    // Asks "是否退出安装?"; Yes stops the unpacking after the current entry
    // and ends the window.
    void Cancel();

    // UnpackProgress.
    void Step() override;
    void SetStatusText(const CString& text) override;
    void ProcessPendingMessages() override;
    bool Cancelled() const override { return m_cancelled; }

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;
    void OnOK() override {}

private:
    CString m_status;       // the status line
    int m_lower = 0;        // the range and the step of the bar
    int m_upper = 0;
    int m_step = 1;
    int m_position = 0;
    int m_shownPercent = -1;    // the percentage the caption shows
    bool m_cancelled = false;
};
