// The block-parameter tool window; see CDlgSetBlockParam.h.
#include "CDlgSetBlockParam.h"

#include "AccessCommonRegValue.h"
#include "CDlgSysParam.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpScale.h"
#include "ScaleKitModule.h"
#include "htmlhelp.h"
#include "scalekit/BlockParameters.h"
#include "sds.h"

namespace {

// Runs the modeless window in which the block scale and angle are set, and supplies the registry
// readers for both. A value accepted when a box loses focus, or stepped by a spin button, goes
// into its member and at once into the registry; the apply buttons then start a host command
// instead of passing it a value. ScaleKit().blockDialog points to the one open window, which
// COM_BLOCKSET creates or shows again and which frees itself when destroyed.
const char kWindowName[] = "CDlgSetBlockParam";
const char kCaption[] = "Vaelmor软件";
const char kScaleRange[] = "图块插入系数应在0.001与1000之间!";
const char kAngleRange[] = "图块角度应在0与360之间!";

// The longest text a box is read with.
const int kBoxText = 63;

CString boxText(CEdit& box) {
    char text[kBoxText + 1] = "";
    box.GetWindowText(text, kBoxText + 1);
    return text;
}

void storeValue(const char* name, const char* defaultText, double value) {
    // A first argument of 1 writes the number passed by pointer; readBlockValue passes 0 to read
    // text.
    AccessCommonRegValue(1, "", name, defaultText, nullptr, nullptr, &value);
}

// The host window gets the keyboard back, so the user can go on typing.
void activateHost() {
    if (HWND main = sds_getmainhwnd()) {
        ::SetActiveWindow(main);
        ::SetFocus(main);
    }
}

// A registry value as the window writes it: the text is read back with
// the window's own rule, so that a value put there by hand that the
// window would have refused is no value at all.
bool readBlockValue(const char* name, const char* defaultText, bool (*accept)(const CString&, double&),
                    double& value) {
    char text[256] = "";
    // A non-zero result means nothing was read, and value is then left untouched, as it is when
    // accept refuses the text.
    if (AccessCommonRegValue(0, "", name, defaultText, text, nullptr, nullptr, sizeof text) != 0) return false;
    return accept(text, value);
}

}  // namespace

bool ReadBlockScale(double& scale) { return readBlockValue("BlockScale", "1", scalekit::AcceptBlockScale, scale); }

bool ReadBlockAngle(double& angle) { return readBlockValue("BlockAngle", "0", scalekit::AcceptBlockAngle, angle); }

BEGIN_MESSAGE_MAP(CDlgSetBlockParam, CDialog)
    ON_EN_SETFOCUS(IDC_BLOCK_ANGLE, OnAngleSetFocus)
    ON_EN_KILLFOCUS(IDC_BLOCK_ANGLE, OnAngleKillFocus)
    ON_EN_SETFOCUS(IDC_BLOCK_SCALE, OnScaleSetFocus)
    ON_EN_KILLFOCUS(IDC_BLOCK_SCALE, OnScaleKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, IDC_BLOCK_ANGLE_SPIN, OnAngleSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_BLOCK_SCALE_SPIN, OnScaleSpin)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_BLOCK_SCALE_APPLY, OnApplyScale)
    ON_BN_CLICKED(IDC_BLOCK_ANGLE_APPLY, OnApplyAngle)
END_MESSAGE_MAP()

CDlgSetBlockParam::CDlgSetBlockParam(CWnd* parent) : CDialog(IDD, parent) {
    // A value the window could not have written shows as the default.
    m_dAngle = 0.0;
    m_dScale = 1.0;
    double value = 0;
    // Each value falls back by itself, so a bad angle in the registry does not lose a good scale.
    if (ReadBlockAngle(value)) m_dAngle = value;
    if (ReadBlockScale(value)) m_dScale = value;
}

CDlgSetBlockParam::~CDlgSetBlockParam() {
    // The comparison matters: a dialog whose creation failed was never stored here, and deleting
    // it must not clear a pointer to another window.
    if (ScaleKit().blockDialog == this) ScaleKit().blockDialog = nullptr;
}

// The object is gone when this returns, or on its way out with its window, so the caller must not
// use it afterwards.
void CDlgSetBlockParam::DestroyWindowAndForget() {
    if (::IsWindow(m_hWnd)) {
        DestroyWindow();  // PostNcDestroy frees the object
        return;
    }
    delete this;
}

void CDlgSetBlockParam::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The edit controls are attached to their members here, on the first exchange.
    DDX_Control(pDX, IDC_BLOCK_SCALE, m_editScale);
    DDX_Control(pDX, IDC_BLOCK_ANGLE, m_editAngle);
    DDX_Text(pDX, IDC_BLOCK_ANGLE, m_dAngle);
    DDX_Text(pDX, IDC_BLOCK_SCALE, m_dScale);
}

BOOL CDlgSetBlockParam::OnInitDialog() {
    // Must come first: the base class runs the first data exchange, which attaches the edit boxes
    // that the tooltips below are tied to.
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(ScaleKit().instance, IDI_KP_ICON)) SetIcon(icon, FALSE);
    KpIniFile::LoadWindowPos(this, kWindowName, ScaleKit().iniFile);
    m_btnScale.AutoLoad(IDC_BLOCK_SCALE_APPLY, this);
    m_btnAngle.AutoLoad(IDC_BLOCK_ANGLE_APPLY, this);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    m_tooltip.AddTool(&m_editScale, "图块比例");
    m_tooltip.AddTool(&m_btnScale, "改变选定图块的比例");
    m_tooltip.AddTool(&m_editAngle, "图块角度");
    m_tooltip.AddTool(&m_btnAngle, "改变选定图块的角度");
    return TRUE;
}

void CDlgSetBlockParam::OnScaleSetFocus() { m_nFocused = IDC_BLOCK_SCALE; }
void CDlgSetBlockParam::OnAngleSetFocus() { m_nFocused = IDC_BLOCK_ANGLE; }

// Enter moves between the two boxes; the window stays.
void CDlgSetBlockParam::OnOK() {
    // Moving the focus also fires the kill-focus handler of the box being left, so Enter checks
    // and stores what was typed.
    if (m_nFocused == IDC_BLOCK_SCALE) m_editAngle.SetFocus();
    else if (m_nFocused == IDC_BLOCK_ANGLE) m_editScale.SetFocus();
}

// A tool window stays until its close box; Esc does not end it.
void CDlgSetBlockParam::OnCancel() {}

void CDlgSetBlockParam::OnAngleKillFocus() {
    CString text = boxText(m_editAngle);
    // An empty box is passed over without a message, and the last accepted value stays in force.
    if (text.IsEmpty()) return;
    if (scalekit::AcceptBlockAngle(text, m_dAngle)) {
        storeValue("BlockAngle", "0", m_dAngle);
        ShowScaleStatus();
        // Rewrites both boxes from the members, so the accepted text appears in its normal form.
        UpdateData(FALSE);
        return;
    }
    // The refused text is replaced by the last good value before the message opens.
    UpdateData(FALSE);
    MessageBox(kAngleRange, kCaption, MB_OK | MB_ICONERROR);
}

void CDlgSetBlockParam::OnScaleKillFocus() {
    CString text = boxText(m_editScale);
    if (text.IsEmpty()) return;
    if (scalekit::AcceptBlockScale(text, m_dScale)) {
        storeValue("BlockScale", "1", m_dScale);
        ShowScaleStatus();
        UpdateData(FALSE);
        return;
    }
    // As for the angle: m_dScale was not changed by the refusal, so this restores the last good
    // scale.
    UpdateData(FALSE);
    MessageBox(kScaleRange, kCaption, MB_OK | MB_ICONERROR);
}

void CDlgSetBlockParam::spin(CEdit& box, bool angle, int delta) {
    CString text = boxText(box);
    if (text.IsEmpty()) return;
    // A text the box would refuse steps from the value the window holds.
    double value = angle ? m_dAngle : m_dScale;
    // Accept leaves value alone when it refuses. With "400" typed and 90 held, a positive delta
    // steps from 90 to 0.
    if (angle) scalekit::AcceptBlockAngle(text, value);
    else scalekit::AcceptBlockScale(text, value);
    if (angle) {
        m_dAngle = scalekit::SpinBlockAngle(value, delta);
        // Stored at once, because the box need not have had the focus and so may never send a
        // kill-focus.
        storeValue("BlockAngle", "0", m_dAngle);
    } else {
        m_dScale = scalekit::SpinBlockScale(value, delta);
        storeValue("BlockScale", "1", m_dScale);
    }
    CString shown;
    // Fifteen digits hide binary rounding: 0.2 stepped up by 0.1 shows as 0.3, not
    // 0.30000000000000004.
    shown.Format("%.15g", angle ? m_dAngle : m_dScale);
    box.SetWindowText(shown);
    ShowScaleStatus();
}

void CDlgSetBlockParam::OnAngleSpin(NMHDR* header, LRESULT* result) {
    spin(m_editAngle, true, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
    activateHost();
    *result = 0;
}

void CDlgSetBlockParam::OnScaleSpin(NMHDR* header, LRESULT* result) {
    spin(m_editScale, false, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
    activateHost();
    *result = 0;
}

void CDlgSetBlockParam::startCommand(const char* command) {
    // The host gets the focus first and its running command is cancelled, so that the new
    // command's name is not taken as input to the old one.
    activateHost();
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad(command, 1);
}

// The space after the name ends it on the host's command line, as Enter would. COM_CBLKS then
// reads the scale through ReadBlockScale, so the value must already be in the registry.
void CDlgSetBlockParam::OnApplyScale() { startCommand("COM_CBLKS "); }
void CDlgSetBlockParam::OnApplyAngle() { startCommand("COM_CBLKR "); }

void CDlgSetBlockParam::OnClose() {
    // The position is saved only when both boxes hold readable numbers; the window closes either
    // way.
    if (UpdateData(TRUE)) KpIniFile::SaveWindowPos(this, kWindowName, ScaleKit().iniFile);
    DestroyWindow();
}

void CDlgSetBlockParam::OnDestroy() {
    // Cleared while the window is going down, so that COM_BLOCKSET builds a new one instead of
    // showing this one.
    if (ScaleKit().blockDialog == this) ScaleKit().blockDialog = nullptr;
    CDialog::OnDestroy();
}

void CDlgSetBlockParam::PostNcDestroy() {
    CDialog::PostNcDestroy();
    // The window owns itself, so it must come from new, and nothing may touch a member after this
    // line.
    delete this;
}

BOOL CDlgSetBlockParam::OnHelpInfo(HELPINFO*) {
    HtmlHelp(nullptr, ScaleKit().rootPath + "RE.VEV::/图块插入参数/图块插入参数.html", HH_DISPLAY_TOPIC, 0);
    return TRUE;
}

BOOL CDlgSetBlockParam::PreTranslateMessage(MSG* pMsg) {
    // Messages can arrive before OnInitDialog has created the tooltip, hence the test of both
    // handles.
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

void COM_BLOCKSET() {
    HWND main = sds_getmainhwnd();
    if (!main) {
        sds_printf("Unable to locate ZwCad parent window.");
        return;
    }
    CWnd* parent = CWnd::FromHandle(main);
    // The dialog template and its resources are in this module, so the resource handle is switched
    // while the window is created and put back at the end.
    HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(ScaleKit().instance);
    ScaleKitGlobals& g = ScaleKit();
    if (g.blockDialog) {
        g.blockDialog->ShowWindow(SW_SHOW);
        g.blockDialog->SetActiveWindow();
    } else {
        auto* dialog = new CDlgSetBlockParam(parent);
        if (dialog->Create(IDD_BLOCKPARAM, parent)) g.blockDialog = dialog;
        else delete dialog;
    }
    // Hands activation back to the host once the tool window is up, so the user can go on drawing.
    parent->SetActiveWindow();
    AfxSetResourceHandle(saved);
}
