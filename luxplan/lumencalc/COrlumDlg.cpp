// The lumen-method dialog itself: its fields and data exchange, the
// opening, the room and reflectance inputs, the maintenance-factor menu,
// the room commands it types into the host, keys, help and closing. See
// COrlumDlg.h.
#include "COrlumDlg.h"

#include <cstdlib>

#include "CKpSetReflectivityDlg.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "LumenFieldRanges.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

// The icon buttons and their pictures, one picture in both states.
const struct {
    // A pointer to member, so that one table can serve the dialog: OnInitDialog applies each entry
    // to its own object with this->*.
    CIconButton COrlumDlg::*button;
    WORD icon;
} kIconButtons[] = {{&COrlumDlg::m_btnReport, IDI_LUMEN_REPORT},
                    {&COrlumDlg::m_btnTemplate, IDI_LUMEN_TEMPLATE},
                    {&COrlumDlg::m_btnCalc, IDI_LUMEN_CALCULATE},
                    {&COrlumDlg::m_btnPolygon, IDI_POLYGON_ROOM},
                    {&COrlumDlg::m_btnRect, IDI_RECT_ROOM}};

// The first text of each tip, handed to CreateControlTips when the dialog opens. SetTip can
// replace a text later, so an entry here is a starting value and not necessarily what the user
// sees.
const ControlTip kTooltips[] = {
    {IDC_ORLUM_MAINTENANCE, "n/a"},
    {IDC_ORLUM_LUMINAIRE_MORE, "选择灯具得到利用系数"},
    {IDC_ORLUM_LUMINAIRE_DB, "扩充灯具的类型"},
    {IDC_ORLUM_LAMP_DB, "扩充光源的类型"},
    {IDC_ORLUM_LAMP_NAME1, "光源的类型"},
    {IDC_ORLUM_LAMP_NAME2, "光源的类型"},
    {IDC_ORLUM_LAMP_MODEL1, "选择光源类型"},
    {IDC_ORLUM_LAMP_MODEL2, "选择光源类型"},
    {IDC_ORLUM_REPORT, "生成计算书"},
    {IDC_ORLUM_CALCULATE, "计算结果"},
    {IDC_ORLUM_TEMPLATE, "修改计算书的格式"},
    {IDC_ORLUM_CEILING_MORE, "更多..."},
    {IDC_ORLUM_WALL_MORE, "更多..."},
    {IDC_ORLUM_STANDARD_MORE, "更多..."},
    {IDC_ORLUM_MAINTENANCE_MORE, "更多..."},
    {IDC_ORLUM_DENSITY, "实际功率密度"},
    {IDC_ORLUM_LIMIT, "照度等于目标照度时的功率密度"},
    {IDC_ORLUM_POWER1, "W"},
    {IDC_ORLUM_POWER2, "W"},
    {IDC_ORLUM_BALLAST1, "W"},
    {IDC_ORLUM_BALLAST2, "W"},
    {IDC_ORLUM_FLUX1, "lm"},
    {IDC_ORLUM_FLUX2, "lm"},
    {IDC_ORLUM_SAVE_SCHEME, "保存方案"},
    {IDC_ORLUM_DELETE_SCHEME, "删除方案"},
    {IDC_ORLUM_NEW_SCHEME, "新建方案并保存当前数据"},
    {IDC_ORLUM_RECT_ROOM, "在屏幕勾绘矩形房间"},
    {IDC_ORLUM_POLYGON_ROOM, "在屏幕勾画多边形房间"},
};

// The maintenance factors of menu 206, in its order.
const struct {
    // OnMaintenanceChosen looks the factor up by this id. The message map passes on only ids from
    // ID_MAINTENANCE_080 to ID_MAINTENANCE_065, so a new menu entry needs both a row here and an
    // id inside that range.
    UINT id;
    double factor;
} kMaintenanceFactors[] = {{ID_MAINTENANCE_080, 0.80}, {ID_MAINTENANCE_075, 0.75}, {ID_MAINTENANCE_074, 0.74},
                           {ID_MAINTENANCE_070, 0.70}, {ID_MAINTENANCE_069, 0.69}, {ID_MAINTENANCE_065, 0.65}};

}  // namespace

IMPLEMENT_DYNAMIC(COrlumDlg, CDialog)

BEGIN_MESSAGE_MAP(COrlumDlg, KpModelessDialog)
    ON_EN_KILLFOCUS(IDC_ORLUM_LENGTH, OnKillfocusRoomSide)
    ON_EN_KILLFOCUS(IDC_ORLUM_WIDTH, OnKillfocusRoomSide)
    ON_CBN_SELCHANGE(IDC_ORLUM_HEIGHT, OnSelchangeHeight)
    ON_CBN_KILLFOCUS(IDC_ORLUM_HEIGHT, OnKillfocusHeight)
    ON_CBN_SELCHANGE(IDC_ORLUM_WINDOW_RATIO, OnSelchangeWindowRatio)
    ON_CBN_KILLFOCUS(IDC_ORLUM_WINDOW_RATIO, OnKillfocusWindowRatio)
    ON_EN_KILLFOCUS(IDC_ORLUM_CEILING, OnKillfocusCeiling)
    ON_EN_KILLFOCUS(IDC_ORLUM_WALL, OnKillfocusWall)
    ON_BN_CLICKED(IDC_ORLUM_CEILING_MORE, OnCeilingMore)
    ON_BN_CLICKED(IDC_ORLUM_WALL_MORE, OnWallMore)
    ON_EN_KILLFOCUS(IDC_ORLUM_STANDARD_LUX, OnKillfocusStandardLux)
    ON_EN_KILLFOCUS(IDC_ORLUM_MAINTENANCE, OnKillfocusMaintenance)
    ON_BN_CLICKED(IDC_ORLUM_MAINTENANCE_MORE, OnMaintenanceMore)
    ON_COMMAND_RANGE(ID_MAINTENANCE_080, ID_MAINTENANCE_065, OnMaintenanceChosen)
    ON_BN_CLICKED(IDC_ORLUM_RECT_ROOM, OnRectRoom)
    ON_BN_CLICKED(IDC_ORLUM_POLYGON_ROOM, OnPolygonRoom)
    ON_EN_CHANGE(IDC_ORLUM_COUNT, OnLuminaireCountChanged)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ORLUM_COUNT_SPIN, OnCountSpin)
    ON_EN_CHANGE(IDC_ORLUM_ACTUAL_LUX, OnActualIlluminanceChanged)
    ON_BN_CLICKED(IDC_ORLUM_CALCULATE, CalcLumenMethod)
    ON_BN_CLICKED(IDC_ORLUM_REPORT, WriteWordReport)
    ON_BN_CLICKED(IDC_ORLUM_TEMPLATE, EditReportTemplate)
    ON_CBN_SELCHANGE(IDC_ORLUM_LAMP_NAME1, OnSelchangeLampName1)
    ON_CBN_SELCHANGE(IDC_ORLUM_LAMP_NAME2, OnSelchangeLampName2)
    ON_CBN_SELCHANGE(IDC_ORLUM_LAMP_MODEL1, OnSelchangeModel1)
    ON_CBN_SELCHANGE(IDC_ORLUM_LAMP_MODEL2, OnSelchangeModel2)
    ON_CBN_SELCHANGE(IDC_ORLUM_POWER1, OnSelchangePower1)
    ON_CBN_SELCHANGE(IDC_ORLUM_POWER2, OnSelchangePower2)
    ON_EN_CHANGE(IDC_ORLUM_LAMPS1, OnChangeLamps1)
    ON_EN_CHANGE(IDC_ORLUM_LAMPS2, OnChangeLamps2)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ORLUM_LAMPS_SPIN1, OnLampsSpin1)
    ON_NOTIFY(UDN_DELTAPOS, IDC_ORLUM_LAMPS_SPIN2, OnLampsSpin2)
    ON_CBN_SELCHANGE(IDC_ORLUM_SCHEME, OnSchemeSelected)
    ON_BN_CLICKED(IDC_ORLUM_NEW_SCHEME, OnNewScheme)
    ON_BN_CLICKED(IDC_ORLUM_SAVE_SCHEME, OnSaveScheme)
    ON_BN_CLICKED(IDC_ORLUM_DELETE_SCHEME, OnDeleteScheme)
    ON_BN_CLICKED(IDC_ORLUM_LUMINAIRE_MORE, ChooseLuminaireType)
    ON_BN_CLICKED(IDC_ORLUM_STANDARD_MORE, OnChooseStandard)
    ON_BN_CLICKED(IDC_ORLUM_LUMINAIRE_DB, OnLuminaireDb)
    ON_BN_CLICKED(IDC_ORLUM_LAMP_DB, OnLampDb)
    ON_WM_CTLCOLOR()
    ON_WM_HELPINFO()
    ON_MESSAGE(3333, OnModuleQuery)
END_MESSAGE_MAP()

COrlumDlg::COrlumDlg(CWnd* parent)
    : KpModelessDialog(IDD, parent, LuxGlobals().lumenDialog),
      m_dCeilingReflectance(50),
      m_dWallReflectance(50),
      m_dStandardLux(100),
      m_dWidth(10),
      m_dLength(10),
      m_dHeight(2.8),
      m_dWindowRatio(15),
      m_dActualLux(0),
      m_nLuminaires(0),
      m_dSpacingRatio(0),
      m_dCU(0),
      m_dMaintenance(0.7),
      m_nLamps1(1),
      m_nLamps2(1),
      m_nFlux1(0),
      m_nFlux2(0),
      m_dPowerDensity(0),
      m_dConvertedDensity(0),
      m_sBallast1("0"),
      m_sBallast2("0"),
      m_dStandardDensity(0),
      m_dPerimeter(0),
      m_dArea(0),
      m_nSingleFlux1(0),
      m_nSingleFlux2(0),
      m_dWallArea(0),
      m_nReportLanguage(0) {}

COrlumDlg::~COrlumDlg() = default;

// Runs in both directions: it writes the members to the controls, or reads and checks them. A read
// stops at the first field refused, because Fail throws and UpdateData then returns FALSE. The
// fields exchanged before that one already hold their new values and those after it their old
// ones; ReadFields exists to undo this mixture, so reads should go through it.
void COrlumDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ORLUM_SCHEME, m_cmbScheme);
    DDX_Control(pDX, IDC_ORLUM_WALL, m_editWallReflect);
    DDX_Control(pDX, IDC_ORLUM_WIDTH, m_editWidth);
    DDX_Control(pDX, IDC_ORLUM_LENGTH, m_editLength);
    DDX_Control(pDX, IDC_ORLUM_CEILING, m_editCeilingReflect);
    DDX_Control(pDX, IDC_ORLUM_ACTUAL_LUX, m_editActualLux);
    DDX_Control(pDX, IDC_ORLUM_STANDARD_LUX, m_editStandardLux);
    DDX_Control(pDX, IDC_ORLUM_MAINTENANCE, m_editMaintenance);
    DDX_Control(pDX, IDC_ORLUM_WINDOW_RATIO, m_cmbWindowRatio);
    DDX_Control(pDX, IDC_ORLUM_HEIGHT, m_cmbHeight);
    DDX_Control(pDX, IDC_ORLUM_REPORT, m_btnReport);
    DDX_Control(pDX, IDC_ORLUM_TEMPLATE, m_btnTemplate);
    DDX_Control(pDX, IDC_ORLUM_CALCULATE, m_btnCalc);
    DDX_Control(pDX, IDC_ORLUM_RECT_ROOM, m_btnRect);
    DDX_Control(pDX, IDC_ORLUM_POLYGON_ROOM, m_btnPolygon);
    DDX_Control(pDX, IDC_ORLUM_LUMINAIRE_MORE, m_btnLuminaire);
    DDX_Control(pDX, IDC_ORLUM_LAMP_MODEL2, m_cmbModel2);
    DDX_Control(pDX, IDC_ORLUM_LAMP_MODEL1, m_cmbModel1);
    DDX_Control(pDX, IDC_ORLUM_LAMP_NAME2, m_cmbLampType2);
    DDX_Control(pDX, IDC_ORLUM_LAMP_NAME1, m_cmbLampType1);
    // Every number typed is refused outside the range the method's
    // arithmetic holds (LumenFieldRanges.h), with the framework's message;
    // the reflectances keep their own messages on leaving the field.
    using namespace lumen_ranges;
    // The range check follows its own exchange directly, because the framework puts the focus back
    // on the control exchanged last when a check fails. With another exchange in between, the
    // wrong field would be selected.
    auto real = [pDX](int id, double& value, const LumenRange& range) {
        DDX_Text(pDX, id, value);
        DDV_MinMaxDouble(pDX, value, range.least, range.most);
    };
    auto whole = [pDX](int id, int& value, const LumenRange& range) {
        DDX_Text(pDX, id, value);
        DDV_MinMaxInt(pDX, value, (int)range.least, (int)range.most);
    };
    // Wattages stay text as the combo box shows them, and only their leading number is checked:
    // "36W" counts as 36, and a text that does not begin with a number counts as 0.
    auto watts = [pDX](int id, CString& value) {
        DDX_CBString(pDX, id, value);
        DDV_MinMaxDouble(pDX, std::atof(value), kWatts.least, kWatts.most);
    };
    // A reflectance above 100 % and a height of no distance are no room:
    // each is said in the dialog's own words and refused. A reflectance
    // below 0 is taken as 0, as the dialog has always done.
    auto refused = [this, pDX](const char* message) {
        Say(message);
        // Fail throws, so nothing after a call of refused runs for that read. It belongs to
        // reading only, which is why both users test m_bSaveAndValidate first, and it returns the
        // focus to the control exchanged last, so the exchange has to come before it.
        pDX->Fail();
    };
    // Treats the two ends differently: 120 is reported and stops the read, while -5 silently
    // becomes 0 in the member. The control goes on showing -5 until the fields are next written.
    auto reflectance = [&](int id, double& value, const char* tooHigh) {
        DDX_Text(pDX, id, value);
        if (!pDX->m_bSaveAndValidate) return;
        if (value > kReflectance.most) refused(tooHigh);
        if (value < kReflectance.least) value = kReflectance.least;
    };
    reflectance(IDC_ORLUM_CEILING, m_dCeilingReflectance, "顶棚反射率 不可大于 100 !");
    reflectance(IDC_ORLUM_WALL, m_dWallReflectance, "<墙反射率>不可大于 100 !");
    real(IDC_ORLUM_STANDARD_LUX, m_dStandardLux, kStandardLux);
    real(IDC_ORLUM_WIDTH, m_dWidth, kRoomSide);
    real(IDC_ORLUM_LENGTH, m_dLength, kRoomSide);
    DDX_Text(pDX, IDC_ORLUM_HEIGHT, m_dHeight);
    // Comes before the range check so that a height of 0 or less gets the dialog's own message.
    // Since the refusal throws, the framework's message does not follow it.
    if (pDX->m_bSaveAndValidate && m_dHeight <= 0) refused("房间高度不可小于等于0!");
    DDV_MinMaxDouble(pDX, m_dHeight, kHeight.least, kHeight.most);
    real(IDC_ORLUM_WINDOW_RATIO, m_dWindowRatio, kPercent);
    real(IDC_ORLUM_ACTUAL_LUX, m_dActualLux, kActualLux);
    whole(IDC_ORLUM_COUNT, m_nLuminaires, kCount);
    real(IDC_ORLUM_SPACING, m_dSpacingRatio, kSpacingRatio);
    DDX_Text(pDX, IDC_ORLUM_CU, m_dCU);
    real(IDC_ORLUM_MAINTENANCE, m_dMaintenance, kMaintenance);
    DDX_Text(pDX, IDC_ORLUM_LUMINAIRE, m_sLuminaire);
    whole(IDC_ORLUM_LAMPS1, m_nLamps1, kLamps);
    whole(IDC_ORLUM_LAMPS2, m_nLamps2, kLamps);
    whole(IDC_ORLUM_FLUX1, m_nFlux1, kGroupFlux);
    whole(IDC_ORLUM_FLUX2, m_nFlux2, kGroupFlux);
    DDX_Text(pDX, IDC_ORLUM_DENSITY, m_dPowerDensity);
    DDX_Text(pDX, IDC_ORLUM_LIMIT, m_dConvertedDensity);
    watts(IDC_ORLUM_BALLAST1, m_sBallast1);
    watts(IDC_ORLUM_BALLAST2, m_sBallast2);
    watts(IDC_ORLUM_POWER1, m_sPower1);
    watts(IDC_ORLUM_POWER2, m_sPower2);
    DDX_Control(pDX, IDC_ORLUM_BALLAST1, m_cmbBallast1);
    DDX_Control(pDX, IDC_ORLUM_BALLAST2, m_cmbBallast2);
}

// Reads all the fields or none. If one is refused, every member is put back to its value before
// the call, so a caller that gets FALSE can simply return and the next calculation still works
// with a consistent set. For example, when the width is refused, the standard illuminance read
// before it is taken back as well. showKept decides whether the controls are rewritten too, which
// replaces the refused text with the kept value.
BOOL COrlumDlg::ReadFields(bool showKept) {
    // What the controls showed when they were last read or written: the
    // fields as they stand, each one read before it was kept.
    const LumenFields numbers = Fields();
    // These three are kept separately and restored together with the values from Fields(). A field
    // added to DoDataExchange needs the same treatment, a copy here and a restoration below, or a
    // refused read could leave it changed.
    const double spacing = m_dSpacingRatio, cu = m_dCU;
    const CString luminaire = m_sLuminaire;
    if (UpdateData(TRUE)) return TRUE;
    m_dWidth = numbers.width;
    m_dLength = numbers.length;
    m_dHeight = numbers.height;
    m_dWindowRatio = numbers.windowWallRatio;
    m_dCeilingReflectance = numbers.ceilingReflectance;
    m_dWallReflectance = numbers.wallReflectance;
    m_dMaintenance = numbers.maintenanceFactor;
    m_dStandardLux = numbers.standardLux;
    m_nLuminaires = numbers.count;
    m_dActualLux = numbers.actualLux;
    m_nLamps1 = numbers.lamps1;
    m_nLamps2 = numbers.lamps2;
    m_nFlux1 = numbers.groupFlux1;
    m_nFlux2 = numbers.groupFlux2;
    m_sPower1 = numbers.power1;
    m_sPower2 = numbers.power2;
    m_sBallast1 = numbers.ballast1;
    m_sBallast2 = numbers.ballast2;
    m_dPowerDensity = numbers.density;
    m_dConvertedDensity = numbers.convertedDensity;
    m_dSpacingRatio = spacing;
    m_dCU = cu;
    m_sLuminaire = luminaire;
    if (showKept) WriteFields();
    return FALSE;
}

// The flag is up while the dialog itself fills the controls, so that code running meanwhile can
// tell this from typing. The former value is put back rather than false: a call nested inside
// another writing must not lower the flag before the outer one has finished.
void COrlumDlg::WriteFields() {
    const bool outer = m_bWritingFields;
    m_bWritingFields = true;
    UpdateData(FALSE);
    m_bWritingFields = outer;
}

void COrlumDlg::Say(const CString& text) { MessageBox(text, kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION); }

BOOL COrlumDlg::OnInitDialog() {
    // The base class writes the fields to the controls itself, without passing through
    // WriteFields, so the flag is raised by hand around it.
    m_bWritingFields = true;
    CDialog::OnInitDialog();
    m_bWritingFields = false;
    CenterWindow(CWnd::FromHandle(sds_getmainhwnd()));
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    // Has to follow the base class call, whose data exchange attaches these button objects to
    // their controls.
    for (const auto& b : kIconButtons) {
        (this->*b.button).SetIcon(b.icon, b.icon);
        (this->*b.button).SetColor(0, RGB(255, 255, 128), TRUE);
    }
    // The tips are created before the lists and values are loaded, since SetTip does nothing as
    // long as m_tooltip has no window.
    CreateControlTips(m_tooltip, *this, kTooltips);

    // Without the database the dialog still opens, with the values of the constructor and with
    // icons and tips. Its lists are not filled, and m_bStateRestored is not set because no stored
    // values were read.
    if (!GetDbConnection(KpDataPath())) return TRUE;
    FillLampNames();
    const CString state = "COrlumDlg";
    // The order matters: the lamp names are in their lists before the stored selections are
    // restored, and the stored numbers are read into the members before WriteFields shows them.
    ReadValues(state, LuxGlobals().iniFile);
    m_bStateRestored = true;
    WriteFields();
    RestoreLampSelections(state, LuxGlobals().iniFile, false);
    FillSchemeList();
    // Called directly, because a combo box sends its selection message for a choice by the user
    // and not for one set by code.
    OnSchemeSelected();
    m_nReportLanguage = KpIniFile::ReadKey("语言设置", "材料表", 0, LuxGlobals().txtPath + "材料表语言设置.txt");
    LoadChineseEnglishNames(m_namePairs);
    WriteFields();
    return TRUE;
}

// Enter and Esc would end the dialog; every other message also goes to
// the tooltips, which show over the control under the mouse.
BOOL COrlumDlg::PreTranslateMessage(MSG* pMsg) {
    // Returning TRUE ends the handling here, so the controls do not get these two keys either:
    // Enter in an edit field, for instance, does not trigger its reading, which waits until the
    // field loses the focus.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    // Messages can arrive before OnInitDialog has created the tooltip window, and relaying needs
    // that window.
    if (m_hWnd && m_tooltip.m_hWnd) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// Changes the tip of a control, or gives it one if it has none yet. The call is ignored for an id
// without a control and before the tooltip window exists.
void COrlumDlg::SetTip(int id, const CString& text) {
    CWnd* control = GetDlgItem(id);
    if (!control || !m_tooltip.m_hWnd) return;
    TOOLINFO info{};
    // Only the success of GetToolInfo counts here, as the test whether the control is already
    // registered; the details it fills in are not used. Without the test, repeated calls would add
    // the same control again instead of changing its text.
    if (m_tooltip.GetToolInfo(info, control)) m_tooltip.UpdateTipText(text, control);
    else m_tooltip.AddTool(control, text);
}

// The room inputs: each reads the controls (and stops when a value does
// not read), recomputes the utilisation factor and shows the fields.

void COrlumDlg::OnKillfocusRoomSide() {
    // On FALSE the members are already back at their former values, so there is nothing new to
    // recompute. The handlers below rely on the same rule.
    if (!ReadFields()) return;
    RecalcUtilisationFactor(3);
    WriteFields();
}

void COrlumDlg::OnSelchangeHeight() {
    // Must come before the assignment below: the read takes the old height from the edit part and
    // would overwrite the new one. With 2.8 shown and 3 picked, m_dHeight is first 2.8 and then 3.
    if (!ReadFields()) return;
    // The edit part still shows the entry chosen before.
    m_dHeight = atof(SelectedText(m_cmbHeight));
    RecalcUtilisationFactor(3);
    WriteFields();
}

// Covers a height typed by hand, for which no selection message is sent.
void COrlumDlg::OnKillfocusHeight() {
    if (!ReadFields()) return;
    RecalcUtilisationFactor(3);
    WriteFields();
}

void COrlumDlg::OnSelchangeWindowRatio() {
    if (!ReadFields()) return;
    m_dWindowRatio = atof(SelectedText(m_cmbWindowRatio));
    RecalcUtilisationFactor(3);
    WriteFields();
}

void COrlumDlg::OnKillfocusWindowRatio() {
    if (!ReadFields()) return;
    RecalcUtilisationFactor(2);
    WriteFields();
}

// A negative reflectance has become 0 during the read, and the final WriteFields makes that
// visible in the field. One above 100 has been reported and ends the handler at its first line.
void COrlumDlg::OnKillfocusCeiling() {
    if (!ReadFields()) return;
    RecalcUtilisationFactor(3);
    WriteFields();
}

void COrlumDlg::OnKillfocusWall() {
    if (!ReadFields()) return;
    RecalcUtilisationFactor(3);
    WriteFields();
}

// Serves both reflectances: the pointer names the member that takes the result. Without a current
// document, or when the dialog is not confirmed, member and utilisation factor stay as they are.
// The result needs no conversion, since both dialogs count in percent.
void COrlumDlg::ChooseReflectance(double* reflectance) {
    if (!HasCurrentDocument()) return;
    // Declared before the dialog object and therefore destroyed after it, so the override is in
    // place from the construction of the dialog to its end. The order of these two declarations
    // should be kept.
    CResourceOverride resources;
    CKpSetReflectivityDlg dlg;
    if (dlg.DoModal() != IDOK) return;
    *reflectance = dlg.m_dReflectivity;
    RecalcUtilisationFactor(3);
    WriteFields();
}

void COrlumDlg::OnCeilingMore() { ChooseReflectance(&m_dCeilingReflectance); }

void COrlumDlg::OnWallMore() { ChooseReflectance(&m_dWallReflectance); }

void COrlumDlg::OnKillfocusStandardLux() {
    if (!ReadFields()) return;
    if (m_dStandardLux < 0) m_dStandardLux = 0;
    WriteFields();
}

// The read checks the range of 0.01 to 1.0, says what is wrong and keeps the factor.
void COrlumDlg::OnKillfocusMaintenance() { ReadFields(); }

void COrlumDlg::OnMaintenanceMore() {
    CMenu menu;
    // Attach makes the local CMenu the owner, and its destructor destroys the menu on every way
    // out of the function. The choice is handled by OnMaintenanceChosen, which needs only the
    // command id and not the menu.
    if (!menu.Attach(::LoadMenuA(LuxGlobals().instance, MAKEINTRESOURCE(IDR_MAINTENANCE_MENU)))) return;
    // A popup cannot be loaded on its own: the resource is a menu bar, and its first entry holds
    // the list to show.
    CMenu* popup = menu.GetSubMenu(0);
    CWnd* button = GetDlgItem(IDC_ORLUM_MAINTENANCE_MORE);
    if (!popup || !button) return;
    CRect rect;
    button->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, as TrackPopupMenu expects, so the menu opens at the
    // lower right corner of the button without conversion. Passing this as the owner brings the
    // chosen command to this dialog.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.right, rect.bottom, this);
}

// Sets the factor from the table, for example 0.75 for ID_MAINTENANCE_075; an id without a row
// leaves it unchanged. The fields are written from the members and not read first.
void COrlumDlg::OnMaintenanceChosen(UINT id) {
    for (const auto& entry : kMaintenanceFactors)
        if (entry.id == id) m_dMaintenance = entry.factor;
    WriteFields();
}

void COrlumDlg::SendRoomCommand(const char* command) {
    KpGlb::StartSubCommand(command);
}

// The space at the end of the command is part of it: on a CAD command line it acts like Enter and
// completes the name. The polygon command below ends in one for the same reason.
void COrlumDlg::OnRectRoom() { SendRoomCommand("KPOrlum_LYXS_RECT "); }

void COrlumDlg::OnPolygonRoom() { SendRoomCommand("KPOrlum_LYXS_POLYGON "); }

BOOL COrlumDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
    ShowLumenMethodHelp();
    return CDialog::OnHelpInfo(pHelpInfo);
}

// Gives the same answer to message 3333 as the reflectance dialog does, 1 instead of the default
// 0.
LRESULT COrlumDlg::OnModuleQuery(WPARAM, LPARAM) { return 1; }
