// AnnotationPalette: the modeless window of COM_BZ (template 3200). Its
// fourteen picture buttons choose an annotation kind: the lower part of the
// window shows that kind's page of settings and the button types the
// kind's sub-command into the host. The sub-command, its preview and its
// builder then read the settings from PaletteState, which the palette
// fills, and from the palette's controls through the module's pointer.
//
// Nothing is saved: every palette starts from its defaults. Esc does
// nothing, Enter gives the focus back to the host, and only the close box
// (or the module's unload) ends the palette, which then frees itself and
// clears the module's pointer.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "rovadad/palette/NumericEdit.h"

class AnnotationPalette : public CDialog {
    DECLARE_DYNAMIC(AnnotationPalette)
public:
    enum { IDD = 3200 };

    AnnotationPalette();
    ~AnnotationPalette() override;

    // The window from template 3200, owned by the parent.
    BOOL Create(CWnd* parent);

    // Page 1 into PaletteState: elevationValue, elevationText (prefix,
    // number with the chosen decimals, unit when asked for), angleDegrees
    // and angleRadians. 0 when the elevation is empty (an empty alert) or
    // not a number ("标高值数据有误应为实数", the focus on the field).
    int ReadElevationSettings();
    // List 1040 into sectionLeft and sectionRight: the parts before and
    // after the first "-", or the whole label twice.
    void ReadSectionLabel();
    // Edits 1025 and 1027 into upperLines and lowerLines: one entry each,
    // or with 多线 checked the pieces between the separators "," "、" "，".
    void SplitLeaderTexts();
    // The multi-line edit of the kind shown (1029 for kind 5, 1049 for kind
    // 9) into upperLines, one entry per non-empty line.
    void ReadMultiLineText();
    // Gives the keyboard focus to the host's main window.
    void FocusHostWindow();

    // Shows the page of shownKind: the other pages hidden, the window made
    // the page's height, the page's defaults applied.
    void ShowKindPage();

    // A control's text and check, for the sub-commands and previews that
    // read the palette's fields.
    CString ControlText(int id) const;
    BOOL IsChecked(int id) const;
    void SetControlText(int id, const CString& text);

    // The window height of a kind's page, in pixels.
    static int PageHeight(int kind);
    // The title of a kind: its name, "──" and "Vaelmor软件".
    static CString KindTitle(int kind);
    // The sub-command a kind button types, with its blank.
    static const char* KindSubCommand(int kind);

    CString m_moduleFolder;             // the root folder, where the help file lies
    double multiShortLineWidth = 0.4;   // edit 1062: 短线宽 of kind 5
    double shortLineWidth = 0.4;        // edit 1066: 短线宽 of kinds 2 and 3
    double arrowLength = 2.5;           // edit 1084: 箭头长度 of kind 14

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

    afx_msg void OnKindButton(UINT id);
    afx_msg void OnMarkStyle();
    afx_msg void OnStartButton(UINT id);
    afx_msg void OnLineButton(UINT id);
    afx_msg void OnCircleMode(UINT id);
    afx_msg void OnBasePoint();
    afx_msg void OnCoordinate();
    afx_msg void OnCloseUpFocusHost();
    afx_msg void OnUnitCloseUp();
    afx_msg void OnElevationKillFocus();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnClose();
    afx_msg LRESULT OnQueryAlive(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyPageDefaults(int kind);
    void SetButtonPicture(int buttonId, CBitmap& picture);
    // Activates and focuses the host window, cancels the running command
    // and types the sub-command.
    void StartSubCommand(const char* command);

    CToolTipCtrl m_tooltip;
    CBitmap m_markStyle1;       // 3201: the mark with its short bar
    CBitmap m_markStyle2;       // 3210: the mark without it
    CBitmap m_circleMode1;      // 3226
    CBitmap m_circleMode2;      // 3228
    CBitmap m_circleMode3;      // 3227
    CBitmap m_loading;          // the other button pictures, while they are loaded
    NumericEdit m_arrowLengthEdit;     // 1084
    NumericEdit m_shortLineWidthEdit;  // 1066
    NumericEdit m_multiWidthEdit;      // 1062
};
