// The frame call dialog "图框调用" (template 204, modeless): the frame
// categories of the library (its sub-folders), the frames of the chosen
// category, and the two placement buttons that hand the work to
// FRAMETOOL_TKDY_SDFZ (by hand) and FRAMETOOL_TKDY_ZDFZ (fitted to a
// dragged range). Choosing a category measures its frames into the
// module's frame list. It keeps its place and its category in
// "FrameTool.ini" and frees itself when its window is destroyed.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "DbDatabase.h"
#include "GePoint3d.h"
#include "frametool_resource.h"

class FrameCallDialog : public CDialog {
public:
    enum { IDD = IDD_FRAME_CALL };

    FrameCallDialog();
    ~FrameCallDialog() override;

    // Creates the window from template 204 with that parent.
    virtual BOOL Create(CWnd* parent);

    // The chosen frame's path and 1 when its file exists; "" and 0 otherwise.
    int GetFramePath(CString& path);
    const CString& ChosenFramePath() const { return m_framePath; }

    CButton m_btnPan;                   // 247
    CListBox m_listFrames;              // 238
    CComboBox m_comboCategory;          // 237
    CToolTipCtrl m_tooltip;
    OdDbDatabasePtr m_previewDb;        // the chosen frame's drawing
    OdGePoint3d m_previewMin{1e20, 1e20, 1e20};     // its extents; the empty box until one is read
    OdGePoint3d m_previewMax{-1e20, -1e20, -1e20};
    int m_previewMode = -1;             // 1 pan, 2 zoom, 3 window zoom, 4 restore
    CString m_framePath;                // the chosen frame, "" at first
    CString m_lastCategory;             // the category the settings file remembers
    OdDbDatabase* m_openDrawing = nullptr;  // the drawing current when the dialog opened

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    afx_msg void OnCategoryChange();
    afx_msg void OnCategoryDropDown();
    afx_msg void OnFrameChange();
    afx_msg void OnManual();
    afx_msg void OnAuto();
    afx_msg void OnPan();
    afx_msg void OnZoom();
    afx_msg void OnWindowZoom();
    afx_msg void OnRestore();
    afx_msg void OnMenuPan();
    afx_msg void OnMenuZoom();
    afx_msg void OnMenuWindow();
    afx_msg void OnMenuRestore();
    afx_msg void OnMenuExit();
    afx_msg LRESULT OnPreviewMenu(WPARAM, LPARAM);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void fillCategories(const CString& wanted);
    void handOver(const char* command);
    bool drawingOpen() const;
};
