// StyleDeskDialog: what every dialog of the style editor shares. Each shows
// the program's icon, has a tooltip control for its buttons, opens the one
// help topic of the editor in "RE.VEV" on F1, captions its message boxes
// "Vaelmor软件", and swallows Enter and Esc unless it lets them through
// (the plan-annotation dialog does). The root folder (above "arx") is given
// by the program's start; the style files and "styledesk.ini" lie in its
// text folder.
#pragma once

#include <afxcmn.h>
#include <afxwin.h>

#include "suite_caption.h"

extern const char kStyleDeskHelpTopic[];  // "::/照明横画/照明系统横画.html#照明系统参数设置"

// A message box of the editor, captioned "Vaelmor软件".
int StyleDeskMessage(CWnd* owner, const char* text, UINT type);

// Opens the editor's help topic of "RE.VEV" in the root folder.
void ShowStyleDeskHelp(const CString& rootFolder);

class StyleDeskDialog : public CDialog {
public:
    StyleDeskDialog(UINT templateId, const CString& rootFolder, CWnd* parent);
    ~StyleDeskDialog() override;

    const CString& RootFolder() const { return m_rootFolder; }
    CString TextFolder() const { return m_rootFolder + "KpTxt\\"; }
    // The tooltips of the buttons, for those who look at what they say.
    CToolTipCtrl& ButtonTips() { return m_tooltip; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The short text the tooltip shows for a button.
    void AddButtonTip(int id, const char* text);
    int Message(const char* text, UINT type) { return StyleDeskMessage(this, text, type); }
    // An arrow of a spin beside a number: the controls are read, the up
    // arrow raises the value by the step, the down arrow lowers it (to 0
    // when it is below the step), and the controls show it. The spin's own
    // position is not used.
    void StepBySpin(double& value, double step, NMHDR* pNMHDR, LRESULT* pResult);
    // The delete button of a style list: the style whose name the combo box
    // shows, once the person agrees, goes from the style file and from the
    // list, which then shows its first style. False when nothing was deleted
    // (no such style, the person said no, or the file could not be written).
    bool DeleteShownStyle(CComboBox& names, const CString& styleFile);

    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

    bool m_swallowEnterAndEsc = true;   // false: they end the dialog as OK and Cancel
    CToolTipCtrl m_tooltip;

private:
    CString m_rootFolder;   // ends in "\"
};
