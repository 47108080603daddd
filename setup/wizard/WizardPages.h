// The five pages of the installer's wizard, in their order: the welcome,
// the agreement (Next only once "我同意" is checked), the user's and the
// company's names, the destination folder (the folder tail added to a
// browsed folder, the characters a folder may not hold refused), and the
// last page, whose opening runs the installation.
#pragma once

#include <afxcmn.h>
#include <afxdlgs.h>

#include "Installation.h"
#include "SetupSettings.h"
#include "setup_resource.h"

class CAdmin;

// What every page shares: the settings, the sheet, a background brush of
// the window colour and the statics drawn on it.
class SetupPage : public CPropertyPage {
public:
    SetupPage(UINT templateId, SetupSettings& settings) : CPropertyPage(templateId), m_settings(settings) {}

protected:
    CAdmin& Sheet() const;
    void SetHeader(const CString& text) const;
    SetupSettings& m_settings;
};

class CPageSel : public SetupPage {
public:
    explicit CPageSel(SetupSettings& settings);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_background;
    CFont m_bold;
};

class CPageCopyRight : public SetupPage {
public:
    explicit CPageCopyRight(SetupSettings& settings);

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    afx_msg void OnAgree();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void SetButtons();
    CBrush m_background;
    CRichEditCtrl m_agreement;
};

class UserInfoPage : public SetupPage {
public:
    explicit UserInfoPage(SetupSettings& settings) : SetupPage(IDD_USERINFO, settings) {}

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    afx_msg void OnUserNameDone();
    afx_msg void OnCompanyNameDone();
    DECLARE_MESSAGE_MAP()

private:
    CSize m_size;
};

class CPageStat : public SetupPage {
public:
    explicit CPageStat(SetupSettings& settings) : SetupPage(IDD_STAT, settings) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;
    afx_msg void OnBrowse();
    afx_msg void OnFolderDone();
    DECLARE_MESSAGE_MAP()

private:
    void RefuseFolder();
    CString m_folder;           // the box
    CString m_refusedFolder;    // the text the message was last shown for
    CSize m_size;
};

class CPageUsrMng : public SetupPage {
public:
    explicit CPageUsrMng(SetupSettings& settings) : SetupPage(IDD_USRMNG, settings) {}

    bool Installed() const { return m_installed; }
    const InstallationResult& Result() const { return m_result; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;

private:
    void Install();
    InstallationResult m_result;
    bool m_installed = false;
    CSize m_size;
};

// The messages of the installer, in message boxes captioned "Vaelmor软件".
class MessageBoxUi : public InstallationUi {
public:
    explicit MessageBoxUi(HWND owner = nullptr) : m_owner(owner) {}
    void Warn(const CString& text) override;

private:
    HWND m_owner;
};
