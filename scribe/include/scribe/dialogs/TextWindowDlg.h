// The text window: the modeless, resizable editor of the text that the
// placement commands write into the drawing. Its toolbar's drawing buttons
// type sub-commands into the host ("Qmx_hz_put ", ...), which read the
// text member through the module's text window pointer; the edit commands
// fill it from picked texts and switch the toolbar to its edit form with
// 确定 and 取消. It keeps the last 20 states of the text for Undo and Redo,
// and the option 不换行放置 in "scribe.ini".
#pragma once

#include <afxext.h>

#include "DbObjectId.h"
#include "scribe/anchor/CAnchorDialog.h"

class TextWindowDlg : public CAnchorDialog {
public:
    explicit TextWindowDlg(CWnd* parent);

    // 1: the normal toolbar; anything else: the edit toolbar with 确定 and
    // 取消, the edited text forgotten. Either way the bar is laid out again.
    void SetEditMode(int mode);

    // The history's bound: the states it keeps at most.
    static const int kHistorySize = 20;

    CToolBar m_toolBar;
    CButton m_noLineBreakBox;
    CEdit m_editor;
    CString m_text;                 // what the editor showed at its last update, or the part a place button took
    int m_noLineBreak = 0;          // 不换行放置: the lines are placed joined into one
    int m_historyPosition = -1;     // the entry Undo and Redo stand on; -1 with no history
    int m_restoring = 0;            // 1 while Undo or Redo sets the editor's text
    CStringArray m_history;         // earlier states of the text, the oldest first
    OdDbObjectId m_editedText;      // the drawing text the edit commands loaded, else null
    CStringArray m_cutFiles;        // files read only in part (the editor's limit): saved over only when asked

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnClose();
    afx_msg BOOL OnHelpInfo(HELPINFO* info);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnPlace();
    afx_msg void OnDragPlace();
    afx_msg void OnPickTexts();
    afx_msg void OnEditText();
    afx_msg void OnReplaceTexts();
    afx_msg void OnReadFile();
    afx_msg void OnSaveFile();
    afx_msg void OnUndo();
    afx_msg void OnRedo();
    afx_msg void OnEditOk();
    afx_msg void OnCancelEdit();
    afx_msg void OnEditUpdate();
    afx_msg LRESULT OnPing(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void LoadToolbar(UINT id);
    void KeepCheckBoxClearOfButtons();
    // The place buttons: the text narrowed to the selection or joined into
    // one line, then the sub-command typed.
    void PlaceWith(const char* command);
    // The sub-command typed into the host when a drawing is open.
    void SendToHost(const char* command);
    void ShowHistoryEntry(int position);
    // The file is one the window read only in part.
    bool CameCutFrom(const CString& path) const;
    CString SettingsSection() const;

    CRect m_checkBoxHome;  // where the template puts 不换行放置, in client coordinates
};
