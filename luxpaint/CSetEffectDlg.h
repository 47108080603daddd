// CSetEffectDlg: the effect dialog (template 234), in which the user picks
// the colour effect of the result drawings and edits effects and scenes:
// an effect is a tone with an illuminance range, a scene offers a range
// recommended for a kind of room. The dialog reads its own colour settings
// at the start and writes scenes and effects back to "Tintset.syl"; its
// place and its last effect are kept in "luxplan.ini", section "效果设置".
//
// Return and Escape do not close it; the close box and the two buttons do.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "CToneButton.h"
#include "luxpaint/KpStSetLight.h"
#include "luxpaint_resource.h"

class CSetEffectDlg : public CDialog {
public:
    enum { IDD = IDD_SET_EFFECT };

    // The effect to show first; on OK m_resultName holds the chosen one.
    explicit CSetEffectDlg(CString initialName, CWnd* pParent = nullptr);
    ~CSetEffectDlg() override;

    CString m_resultName;       // the initial name in, the chosen effect out ("" when cancelled)

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnSelchangeEffect();
    afx_msg void OnEditchangeEffect();
    afx_msg void OnSelchangeTone();
    afx_msg void OnSelchangeScene();
    afx_msg void OnSelchangeRange();
    afx_msg void OnKillfocusMaximum();
    afx_msg void OnKillfocusMinimum();
    afx_msg void OnAddEffect();
    afx_msg void OnDeleteEffect();
    afx_msg void OnAddScene();
    afx_msg void OnDeleteScene();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    // Shows an effect's tone, preview and range, and makes it the current
    // effect; nothing for a name that is no effect.
    void ShowEffect(const CString& name);
    // Stores the shown tone and range under a name: silently (the record
    // only), or with the questions, the file and the report of "+".
    void SaveShownEffect(CString name, bool withQuestions);
    // Checks both illuminance boxes when one is left; the box left is reset
    // when its value cannot stand.
    void CheckRange(bool leavingMaximum);
    // Window place and effect name into the settings file, then the effects.
    void SaveState();
    // Asks whether the changed settings are to be kept; true on Yes.
    bool AskToKeepChanges();
    CString TextOf(CComboBox& box) const;
    CString SelectedText(CComboBox& box) const;
    int Message(LPCSTR text, UINT type);

    CComboBox m_effectBox;      // 388
    CComboBox m_toneBox;        // 390
    CComboBox m_maximumBox;     // 391
    CComboBox m_minimumBox;     // 392
    CComboBox m_sceneBox;       // 389
    CToneButton m_preview;      // 398
    CToolTipCtrl m_tooltips;
    CString m_curEffectName;    // the effect whose values the boxes show
    CString m_selectName;       // the effect name to select
    CString m_effectText;       // the effect box's text as it stood before the latest pick
    int m_toneIndex = -1;       // data exchange of the four lists
    int m_maximumIndex = -1;
    int m_minimumIndex = -1;
    int m_sceneIndex = -1;
    KpStSetLight m_store;
    int m_changed = 0;          // the shown values differ from what is stored
};
