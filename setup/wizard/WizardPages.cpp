// The pages of the installer's wizard; see WizardPages.h.
#include "WizardPages.h"

#include <shlobj.h>

#include <algorithm>
#include <string>

#include "AdminSheet.h"
#include "InstallProgressDialog.h"
#include "setup_resource.h"

// Carries the user from the welcome to the installation. The pages share one SetupSettings: the
// user and destination pages write into it, and the last page installs from it. As a page becomes
// active, OnSetActive places it in the sheet and sets the wizard buttons. The destination page's
// OnWizardNext guards the way to the last page, whose OnInitDialog runs Install and keeps the
// result for the application object. Sheet relies on the page window existing with a CAdmin as its
// parent, so it can't be used from a page's constructor.
CAdmin& SetupPage::Sheet() const { return *static_cast<CAdmin*>(GetParent()); }

void SetupPage::SetHeader(const CString& text) const { Sheet().SetHeaderText(text); }

namespace {

// The statics of the first two pages stand on the page's own brush.
HBRUSH transparentStatic(CDC* pDC, UINT nCtlColor, CBrush& background) {
    if (nCtlColor == CTLCOLOR_STATIC || nCtlColor == CTLCOLOR_DLG) pDC->SetBkMode(TRANSPARENT);
    // The brush stays owned by the page; Windows only borrows it for painting, so it must live as
    // long as the page's window.
    return (HBRUSH)background.GetSafeHandle();
}

// The text of a box, trimmed at both ends.
CString trimmedText(CWnd& page, int id) {
    CString text;
    page.GetDlgItemText(id, text);
    text.Trim();
    return text;
}

}  // namespace

// The welcome page.

BEGIN_MESSAGE_MAP(CPageSel, SetupPage)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageSel::CPageSel(SetupSettings& settings) : SetupPage(IDD_SEL, settings) {
    m_background.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
}

BOOL CPageSel::OnInitDialog() {
    SetupPage::OnInitDialog();
    // The font is a member because SetFont does not copy it: it has to outlast the control that
    // uses it.
    CreateBannerFont(m_bold);
    GetDlgItem(IDC_WELCOME)->SetFont(&m_bold);
    CString text;
    text.Format("本安装程序将安装 %s 到你的计算机中。", (LPCSTR)m_settings.softwareName);
    SetDlgItemText(IDC_WELCOME_TEXT, text);
    return TRUE;
}

BOOL CPageSel::OnSetActive() {
    Sheet().PlaceCoveringBanner(*this);
    SetHeader("");
    Sheet().SetWizardButtons(PSWIZB_NEXT);
    return SetupPage::OnSetActive();
}

HBRUSH CPageSel::OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor) { return transparentStatic(pDC, nCtlColor, m_background); }

// The agreement page.

BEGIN_MESSAGE_MAP(CPageCopyRight, SetupPage)
    ON_BN_CLICKED(IDC_AGREE, OnAgree)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPageCopyRight::CPageCopyRight(SetupSettings& settings) : SetupPage(IDD_COPYRIGHT, settings) {
    m_background.CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
}

namespace {

// The read position in the agreement's bytes, advanced by readAgreement from call to call.
struct ResourceBytes {
    const char* next;
    size_t left;
};

// Called by the rich edit until it gets no more bytes. With 5000 bytes and a 4096-byte buffer it
// hands over 4096, then 904, then 0, which ends the reading.
DWORD CALLBACK readAgreement(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got) {
    auto* bytes = reinterpret_cast<ResourceBytes*>(cookie);
    const size_t n = std::min(bytes->left, (size_t)size);
    std::copy(bytes->next, bytes->next + n, buffer);
    bytes->next += n;
    bytes->left -= n;
    *got = (LONG)n;
    // Zero means no error; the end of the text is told through the count alone.
    return 0;
}

}  // namespace

BOOL CPageCopyRight::OnInitDialog() {
    SetupPage::OnInitDialog();
    // The control has to be attached before the font and the text can be sent through m_agreement.
    m_agreement.SubclassDlgItem(IDC_AGREEMENT, this);
    m_agreement.SetFont(GetFont());
    HINSTANCE module = AfxGetResourceHandle();
    if (HRSRC found = ::FindResource(module, MAKEINTRESOURCE(IDR_AGREEMENT), "RTF")) {
        ResourceBytes bytes{(const char*)::LockResource(::LoadResource(module, found)),
                            (size_t)::SizeofResource(module, found)};
        EDITSTREAM stream{(DWORD_PTR)&bytes, 0, readAgreement};
        // StreamIn returns only when the reading is over, so the local bytes and stream live long
        // enough.
        m_agreement.StreamIn(SF_RTF, stream);
    }
    return TRUE;
}

// Called on activation as well as on each click, so the Next button matches the check box when the
// user comes back to the page.
void CPageCopyRight::SetButtons() {
    const bool agreed = IsDlgButtonChecked(IDC_AGREE) == BST_CHECKED;
    Sheet().SetWizardButtons(PSWIZB_BACK | (agreed ? PSWIZB_NEXT : 0));
}

BOOL CPageCopyRight::OnSetActive() {
    Sheet().PlaceCoveringBanner(*this);
    SetButtons();
    return SetupPage::OnSetActive();
}

void CPageCopyRight::OnAgree() { SetButtons(); }

HBRUSH CPageCopyRight::OnCtlColor(CDC* pDC, CWnd*, UINT nCtlColor) {
    return transparentStatic(pDC, nCtlColor, m_background);
}

// The user information page.

BEGIN_MESSAGE_MAP(UserInfoPage, SetupPage)
    ON_EN_KILLFOCUS(IDC_USER_NAME, OnUserNameDone)
    ON_EN_KILLFOCUS(IDC_COMPANY_NAME, OnCompanyNameDone)
END_MESSAGE_MAP()

BOOL UserInfoPage::OnInitDialog() {
    SetupPage::OnInitDialog();
    SetDlgItemText(IDC_USER_PROMPT, "请输入用户信息。");
    return TRUE;
}

BOOL UserInfoPage::OnSetActive() {
    Sheet().PlaceBelowBanner(*this, m_size);
    SetHeader("输入用户信息");
    Sheet().SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return SetupPage::OnSetActive();
}

// The names are stored when their box loses the focus; a box that was never entered leaves its
// setting unchanged.
void UserInfoPage::OnUserNameDone() { m_settings.userName = trimmedText(*this, IDC_USER_NAME); }
void UserInfoPage::OnCompanyNameDone() { m_settings.companyName = trimmedText(*this, IDC_COMPANY_NAME); }

// The destination page.

BEGIN_MESSAGE_MAP(CPageStat, SetupPage)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
    ON_EN_KILLFOCUS(IDC_FOLDER, OnFolderDone)
END_MESSAGE_MAP()

void CPageStat::DoDataExchange(CDataExchange* pDX) { DDX_Text(pDX, IDC_FOLDER, m_folder); }

BOOL CPageStat::OnInitDialog() {
    // Set before the base call, whose data exchange copies m_folder into the box.
    m_folder = m_settings.installFolder;
    return SetupPage::OnInitDialog();
}

BOOL CPageStat::OnSetActive() {
    Sheet().PlaceBelowBanner(*this, m_size);
    CString header;
    header.Format("选择目的地位置\t%s软件", (LPCSTR)m_settings.softwareName);
    SetHeader(header);
    Sheet().SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    return SetupPage::OnSetActive();
}

// Leaves the setting, m_folder and the box holding the same text. A folder typed before the click
// is already in the setting, as the box lost the focus to the button and OnFolderDone ran.
void CPageStat::OnBrowse() {
    BROWSEINFOA info{};
    char display[MAX_PATH] = "";
    info.hwndOwner = m_hWnd;
    info.pszDisplayName = display;
    info.lpszTitle = "工程目录：";
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    if (PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderA(&info)) {
        char path[MAX_PATH] = "";
        // An item without a file system path leaves the earlier folder in place.
        if (::SHGetPathFromIDListA(chosen, path)) m_settings.installFolder = path;
        ::CoTaskMemFree(chosen);
    }
    m_settings.installFolder = WithFolderTail(m_settings.installFolder, m_settings.folderTail);
    m_folder = m_settings.installFolder;
    SetDlgItemText(IDC_FOLDER, m_folder);
}

void CPageStat::RefuseFolder() {
    // Remembered so that OnWizardNext can refuse the same text without a second message.
    m_refusedFolder = m_folder;
    MessageBox("路径名非法!请重新输入!", kSetupCaption, MB_OK | MB_ICONWARNING);
    if (CWnd* box = GetDlgItem(IDC_FOLDER)) box->SetFocus();
}

// The setting takes the typed text even when it is refused; the check in OnWizardNext is what
// keeps such a folder from being installed into.
void CPageStat::OnFolderDone() {
    if (!UpdateData(TRUE)) return;
    m_settings.installFolder = m_folder;
    if (IllegalFolderCharacter(m_folder)) RefuseFolder();
}

// The folder is checked again as the page is left for the installation:
// a folder the page calls illegal is never installed into. The question
// is not asked twice for a text that the box has just been refused for.
LRESULT CPageStat::OnWizardNext() {
    if (!UpdateData(TRUE)) return -1;
    m_settings.installFolder = m_folder;
    if (IsInstallableFolder(m_folder)) return 0;
    if (m_folder != m_refusedFolder) RefuseFolder();
    // -1 keeps the wizard on this page, while 0 lets it go on to the next.
    return -1;
}

// The last page.

BOOL CPageUsrMng::OnInitDialog() {
    SetupPage::OnInitDialog();
    CString text;
    text.Format("%s软件安装程序已完成上面的操作。", (LPCSTR)m_settings.softwareName);
    SetDlgItemText(IDC_STATUS, text);
    // The installation runs while the page is being created, before OnSetActive. The dialog is
    // created once, so it runs once per wizard.
    Install();
    return TRUE;
}

BOOL CPageUsrMng::OnSetActive() {
    Sheet().PlaceBelowBanner(*this, m_size);
    CString header;
    header.Format("已完成安装\t%s软件", (LPCSTR)m_settings.softwareName);
    SetHeader(header);
    // Finish alone, with no way back: the files are already written when this page appears.
    Sheet().SetWizardButtons(PSWIZB_FINISH);
    if (CWnd* cancel = Sheet().GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
    return SetupPage::OnSetActive();
}

// Runs the whole installation in one call. The window stays responsive only because the unpacking
// calls back into the progress window, which handles the waiting messages.
void CPageUsrMng::Install() {
    RemoveHostMenuCaches(m_settings.installFolder);
    // Messages are still dispatched during the unpacking, so the wizard is disabled to keep its
    // buttons from being pressed meanwhile. The progress window is a top-level window of its own
    // and still takes input.
    Sheet().EnableWindow(FALSE);
    MakeInstallFolders(m_settings.installFolder);
    // The entries are counted beforehand to give the bar its upper end, one step for each.
    const int entries = CountArchiveEntries(m_settings);
    InstallProgressDialog progress;
    // Owned by the page, which is to say by its top-level window, the
    // wizard, as Windows owns a pop-up by the root of the window given.
    progress.Create(&Sheet());
    progress.SetRange(0, entries, 1);
    // Made after Create, because the handle is copied at construction.
    MessageBoxUi ui(progress.m_hWnd);
    m_result = InstallArchives(m_settings, &progress, ui);
    // Set after a cancelled run too. The application object tells the two apart by the aborted
    // setting, and needs this flag to report what was written.
    m_installed = true;
    // After a cancel the window is already gone, as Cancel destroys it.
    if (progress.m_hWnd) progress.DestroyWindow();
    Sheet().EnableWindow(TRUE);
    if (m_result.cancelled) {
        m_settings.aborted = true;
        // Closes the wizard from within the page's creation; DoModal then returns IDCANCEL, and
        // the aborted setting still leads to the final steps.
        Sheet().EndDialog(IDCANCEL);
        return;
    }
    EnableWindow(TRUE);
    SetFocus();
}

// The message is recognised by its exact text, so a change to its wording where it is raised has
// to be made here too, or it falls back to the common caption and warning icon.
void MessageBoxUi::Warn(const CString& text) {
    // The version file's message has a caption and an icon of its own.
    if (text == "没有创建软件版本信息的文件") {
        ::MessageBoxA(m_owner, text, "提示信息—Vaelmor软件!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    ::MessageBoxA(m_owner, text, kSetupCaption, MB_OK | MB_ICONWARNING);
}
