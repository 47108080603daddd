// FrameTabCtrl: the owner-drawn tab control of the frame tool window. Each
// tab carries its page window; choosing a tab hides the page of the one
// before and shows its own, and a tab that is not enabled cannot be
// chosen (the selection goes back).
#pragma once

#include <afxcmn.h>

#include <vector>

class FrameTabCtrl : public CTabCtrl {
public:
    FrameTabCtrl();
    ~FrameTabCtrl() override;

    // Adds a tab for the page, placed at (pageX, pageY); the first page is
    // shown, the others hidden.
    void AddPage(CWnd* page, const char* caption, int image);
    CWnd* PageAt(int tab) const;

    std::vector<int> m_enabled;     // one per tab: 1 when it can be chosen
    int m_previousTab = 0;          // the tab selected before the current change
    int m_pageX = 4, m_pageY = 28;  // where an added page first stands

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    afx_msg void OnSelChanging(NMHDR* header, LRESULT* result);
    afx_msg void OnSelChange(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
