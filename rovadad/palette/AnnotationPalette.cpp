// The annotation palette: its start, its pages, its buttons and the
// readers that put its settings into PaletteState. See AnnotationPalette.h;
// the text rules of the readers are in PaletteTexts.cpp.
#include "rovadad/palette/AnnotationPalette.h"

#include <cmath>
#include <cstdlib>

#include "KpGlb.h"
#include "htmlhelp.h"
#include "rovadad/palette/PaletteTexts.h"
#include "rovadad/module/AnnotationModule.h"
#include "rovadad/module/HostServices.h"
#include "rovadad/palette/PaletteState.h"
#include "rovadad_resource.h"
#include "sds.h"

// Runs a modeless dialog that offers fourteen annotation kinds, whose pages share one set of
// controls. A kind button records its kind in PaletteState, lays out the page with its defaults
// and types the kind's command into the host. The command text carries only a name, so settings
// travel through PaletteState, which the reading methods fill from the controls. Elevation
// settings are read before their command starts, because bad input must stop it. The object
// deletes itself once its window is gone, so it has to be created with new.
IMPLEMENT_DYNAMIC(AnnotationPalette, CDialog)

namespace {

// Window message 3333: no module of the suite sends it; the palettes answer
// it with 1.
const UINT kQueryAliveMessage = 3333;

struct KindEntry {
    const char* name;        // the kind's name in the title and the tool tip
    const char* subCommand;  // what its button types
    int height;              // the window's height with its page, pixels
};
// Kind k is entry k - 1 here and in kPageControls, so both tables must keep the same order and
// length. The space that ends each command name acts as Enter on the host's command line.
const KindEntry kKinds[14] = {
    {"标高标注", "ROVADAD_ONE ", 365},         {"拉出单线标注1", "ROVADAD_TWO ", 285},
    {"拉出单线标注2", "ROVADAD_THREE ", 285},  {"沿线斜标", "ROVADAD_FOUR ", 275},
    {"拉出多线标注", "ROVADAD_FIVE ", 365},    {"底划式标注", "ROVADAD_SIX ", 275},
    {"圆圈式标注1", "ROVADAD_SEVEN ", 391},    {"圆圈式标注2", "ROVADAD_EIGHT ", 391},
    {"圆圈式标注3", "ROVADAD_NINE ", 375},     {"坐标标注", "ROVADAD_COORD ", 275},
    {"剖面符号", "ROVADAD_POUMIAN ", 265},     {"地皮符号", "SYB_SIX ", 220},
    {"大括号标注", "ROVADAD_PARENTHESIS ", 220}, {"箭头标注", "ROVADAD_ARROW ", 247},
};

// The controls of each kind's page; 0 ends a list.
const int kPageControls[14][16] = {
    {IDC_MARK_STYLE_LABEL, IDC_MARK_STYLE, IDC_ANGLE_LABEL, IDC_ANGLE, IDC_ELEVATION_LABEL, IDC_ELEVATION,
     IDC_APPEND_UNIT, IDC_UNIT_LABEL, IDC_UNIT, IDC_PRECISION_LABEL, IDC_PRECISION, IDC_PREFIX_LABEL, IDC_PREFIX, 0},
    {IDC_START_LABEL, IDC_SINGLE_START, IDC_MANY_STARTS, IDC_LINE_LABEL, IDC_SINGLE_LINE, IDC_MANY_LINES,
     IDC_UPPER_LABEL, IDC_UPPER_TEXT, IDC_LOWER_LABEL, IDC_LOWER_TEXT, IDC_SHELF_WIDTH_LABEL, IDC_SHELF_WIDTH, 0},
    {IDC_START_LABEL, IDC_SINGLE_START, IDC_MANY_STARTS, IDC_LINE_LABEL, IDC_SINGLE_LINE, IDC_MANY_LINES,
     IDC_UPPER_LABEL, IDC_UPPER_TEXT, IDC_LOWER_LABEL, IDC_LOWER_TEXT, IDC_SHELF_WIDTH_LABEL, IDC_SHELF_WIDTH, 0},
    {IDC_CURVE_UPPER_LABEL, IDC_CURVE_UPPER, IDC_CURVE_LOWER_LABEL, IDC_CURVE_LOWER, 0},
    {IDC_START_LABEL, IDC_SINGLE_START, IDC_MANY_STARTS, IDC_MULTI_WIDTH_LABEL, IDC_MULTI_WIDTH,
     IDC_MULTI_LINE_TEXT, 0},
    {IDC_UNDERLINE_UPPER_LABEL, IDC_UNDERLINE_UPPER, IDC_UNDERLINE_LOWER_LABEL, IDC_UNDERLINE_LOWER, 0},
    {IDC_CIRCLE_MODE_LABEL, IDC_CIRCLE_MODE_1, IDC_CIRCLE_MODE_2, IDC_CIRCLE_MODE_3, IDC_AUTO_INCREMENT_LABEL,
     IDC_AUTO_INCREMENT, IDC_SINGLE_TEXT_LABEL, IDC_SINGLE_TEXT, IDC_CIRCLE_UPPER_LABEL, IDC_CIRCLE_UPPER,
     IDC_CIRCLE_LOWER_LABEL, IDC_CIRCLE_LOWER, IDC_DIAMETER_LABEL, IDC_DIAMETER, IDC_DIAMETER_UNIT, 0},
    {IDC_CIRCLE_MODE_LABEL, IDC_CIRCLE_MODE_1, IDC_CIRCLE_MODE_2, IDC_CIRCLE_MODE_3, IDC_AUTO_INCREMENT_LABEL,
     IDC_AUTO_INCREMENT, IDC_SINGLE_TEXT_LABEL, IDC_SINGLE_TEXT, IDC_CIRCLE_UPPER_LABEL, IDC_CIRCLE_UPPER,
     IDC_CIRCLE_LOWER_LABEL, IDC_CIRCLE_LOWER, IDC_DIAMETER_LABEL, IDC_DIAMETER, IDC_DIAMETER_UNIT, 0},
    {IDC_CHAIN_DIAMETER_LABEL, IDC_CHAIN_DIAMETER, IDC_CHAIN_DIAMETER_UNIT, IDC_CHAIN_TEXT, 0},
    {IDC_BASE_COORD_LABEL, IDC_BASE_COORD, IDC_BASE_POINT, IDC_COORDINATE, 0},
    {IDC_SECTION_LABEL_LABEL, IDC_SECTION_LABEL, 0},
    {0},
    {0},
    {IDC_ARROW_LENGTH_LABEL, IDC_ARROW_LENGTH, 0},
};

// The picture of each button, as the bitmap that it shows at start.
const struct {
    int button;
    int bitmap;
} kButtonPictures[] = {
    {3400, 3201}, {3401, 3202}, {3402, 3203}, {3403, 3204}, {3404, 3205}, {3405, 3206}, {3406, 3207},
    {3407, 3208}, {3408, 3209}, {3409, 3229}, {3410, 3230}, {3411, 3231}, {IDC_BASE_POINT, IDB_BASE_POINT},
    {IDC_COORDINATE, IDB_COORDINATE}, {3412, IDB_BRACE}, {3413, IDB_ARROW},
};

const char kMultiLineDefault[] = "A1\r\nA2\r\nA3";

bool validKind(int kind) { return kind >= 1 && kind <= 14; }

void focusAndActivateHost() {
    HWND main = sds_getmainhwnd();
    ::SetActiveWindow(main);
    ::SetFocus(main);
}

}  // namespace

// A range entry sends all ids from its first to its last to one handler, so no unrelated button
// may take an id in between. Closing a list hands the keyboard back to the host.
BEGIN_MESSAGE_MAP(AnnotationPalette, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_KIND_FIRST, IDC_KIND_LAST, OnKindButton)
    ON_BN_CLICKED(IDC_MARK_STYLE, OnMarkStyle)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SINGLE_START, IDC_MANY_STARTS, OnStartButton)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_SINGLE_LINE, IDC_MANY_LINES, OnLineButton)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_CIRCLE_MODE_1, IDC_CIRCLE_MODE_3, OnCircleMode)
    ON_BN_CLICKED(IDC_BASE_POINT, OnBasePoint)
    ON_BN_CLICKED(IDC_COORDINATE, OnCoordinate)
    ON_CBN_CLOSEUP(IDC_ANGLE, OnCloseUpFocusHost)
    ON_CBN_CLOSEUP(IDC_UNDERLINE_UPPER, OnCloseUpFocusHost)
    ON_CBN_CLOSEUP(IDC_UNDERLINE_LOWER, OnCloseUpFocusHost)
    ON_CBN_CLOSEUP(IDC_PRECISION, OnCloseUpFocusHost)
    ON_CBN_CLOSEUP(IDC_PREFIX, OnCloseUpFocusHost)
    ON_BN_CLICKED(IDC_APPEND_UNIT, OnCloseUpFocusHost)
    ON_CBN_CLOSEUP(IDC_UNIT, OnUnitCloseUp)
    ON_EN_KILLFOCUS(IDC_ELEVATION, OnElevationKillFocus)
    ON_WM_HELPINFO()
    ON_WM_CLOSE()
    ON_MESSAGE(kQueryAliveMessage, OnQueryAlive)
END_MESSAGE_MAP()

AnnotationPalette::AnnotationPalette() : CDialog((UINT)IDD, nullptr) {}

// Clears the shared pointer only while it still names this object, so destroying an old palette
// can't lose a newer one. PostNcDestroy makes the same test; this one also covers an object
// deleted without a window.
AnnotationPalette::~AnnotationPalette() {
    if (RovadadGlobals().annotationPalette == this) RovadadGlobals().annotationPalette = nullptr;
}

BOOL AnnotationPalette::Create(CWnd* parent) { return CDialog::Create((UINT)IDD, parent); }

int AnnotationPalette::PageHeight(int kind) { return validKind(kind) ? kKinds[kind - 1].height : 0; }

CString AnnotationPalette::KindTitle(int kind) {
    if (!validKind(kind)) return "";
    return CString(kKinds[kind - 1].name) + "──Vaelmor软件";
}

const char* AnnotationPalette::KindSubCommand(int kind) { return validKind(kind) ? kKinds[kind - 1].subCommand : ""; }

void AnnotationPalette::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ARROW_LENGTH, m_arrowLengthEdit);
    DDX_Control(pDX, IDC_SHELF_WIDTH, m_shortLineWidthEdit);
    DDX_Control(pDX, IDC_MULTI_WIDTH, m_multiWidthEdit);
    DDX_Text(pDX, IDC_MULTI_WIDTH, multiShortLineWidth);
    DDX_Text(pDX, IDC_SHELF_WIDTH, shortLineWidth);
    DDX_Text(pDX, IDC_ARROW_LENGTH, arrowLength);
}

// Tool tips appear only if mouse messages are relayed to them, and messages can arrive before
// OnInitDialog has created the tool tip window, hence the test.
BOOL AnnotationPalette::PreTranslateMessage(MSG* pMsg) {
    if (!sds_getmainhwnd()) return FALSE;
    if (::IsWindow(m_tooltip.GetSafeHwnd())) m_tooltip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL AnnotationPalette::OnInitDialog() {
    // Has to come first: it runs DoDataExchange, which attaches the edit members that SetFallback
    // is called on at the end.
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(RovadadGlobals().moduleInstance, IDI_ICON_KP)) {
        SetIcon(icon, TRUE);
        SetIcon(icon, FALSE);
    }
    m_tooltip.Create(this);
    for (int id = IDC_KIND_FIRST; id <= 3411; ++id)
        if (CWnd* button = GetDlgItem(id)) m_tooltip.AddTool(button, (UINT)id);
    for (int id : {IDC_BASE_POINT, IDC_COORDINATE, IDC_CIRCLE_MODE_1, IDC_CIRCLE_MODE_2, IDC_CIRCLE_MODE_3})
        if (CWnd* button = GetDlgItem(id)) m_tooltip.AddTool(button, (UINT)id);
    if (CWnd* brace = GetDlgItem(3412)) m_tooltip.AddTool(brace, "大括号标注");
    if (CWnd* arrow = GetDlgItem(3413)) m_tooltip.AddTool(arrow, "箭头标注");
    m_tooltip.Activate(TRUE);

    SetWindowText(KindTitle(1));
    PaletteState& state = Palette();
    state.shownKind = 1;
    state.unitIndex = 0;
    state.activeKind = 0;
    state.activeKindWriter = kNoPaletteWrote;

    m_markStyle1.LoadBitmap(IDB_KIND_FIRST);
    m_markStyle2.LoadBitmap(IDB_MARK_STYLE_2);
    m_circleMode1.LoadBitmap(IDB_CIRCLE_MODE_1);
    m_circleMode2.LoadBitmap(IDB_CIRCLE_MODE_2);
    m_circleMode3.LoadBitmap(IDB_CIRCLE_MODE_3);
    // m_loading only carries each bitmap. Detach leaves the handle with the button and empties the
    // member, which must hold no handle when the next LoadBitmap attaches one. If the button
    // doesn't exist, the bitmap is deleted instead.
    for (const auto& p : kButtonPictures) {
        // A button keeps the picture it is given, so each gets one of its own.
        if (!m_loading.LoadBitmap((UINT)p.bitmap)) continue;
        if (CButton* button = (CButton*)GetDlgItem(p.button)) button->SetBitmap((HBITMAP)m_loading.Detach());
        else m_loading.DeleteObject();
    }
    // These pictures, unlike those of the loop, stay owned by members, because the mark style
    // button swaps between two of them and needs both while the palette lives.
    SetButtonPicture(IDC_MARK_STYLE, m_markStyle1);
    SetButtonPicture(IDC_CIRCLE_MODE_1, m_circleMode1);
    SetButtonPicture(IDC_CIRCLE_MODE_2, m_circleMode2);
    SetButtonPicture(IDC_CIRCLE_MODE_3, m_circleMode3);

    SetDlgItemText(IDC_BASE_COORD, "0,0");
    ShowKindPage();
    m_multiWidthEdit.SetFallback(0.4);
    m_shortLineWidthEdit.SetFallback(0.4);
    m_arrowLengthEdit.SetFallback(2.5);
    return TRUE;
}

void AnnotationPalette::SetButtonPicture(int buttonId, CBitmap& picture) {
    if (CButton* button = (CButton*)GetDlgItem(buttonId)) button->SetBitmap((HBITMAP)picture.GetSafeHandle());
}

void AnnotationPalette::ShowKindPage() {
    const int kind = Palette().shownKind;
    if (!validKind(kind)) return;
    // Everything is hidden before one page is shown, because pages share controls: kinds 2, 3 and
    // 5 all use the start buttons. The walk stops at the 0 that ends a list. The two pages with
    // circle modes fill their 16 places with 15 ids and that 0, so one more id there needs a wider
    // array.
    for (const auto& page : kPageControls)
        for (const int* id = page; *id; ++id)
            if (CWnd* control = GetDlgItem(*id)) control->ShowWindow(SW_HIDE);
    CRect frame;
    GetWindowRect(&frame);
    // Only the height changes, since SWP_NOMOVE makes the zero position ignored. Going from kind 1
    // to kind 12 takes the window from 365 to 220 pixels at the same width.
    SetWindowPos(nullptr, 0, 0, frame.Width(), PageHeight(kind), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    for (const int* id = kPageControls[kind - 1]; *id; ++id)
        if (CWnd* control = GetDlgItem(*id)) {
            control->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            control->ShowWindow(SW_SHOW);
        }
    ApplyPageDefaults(kind);
}

// Resets controls and PaletteState together so that the two agree. Kinds 12 and 13 have no page
// controls and fall to the default.
void AnnotationPalette::ApplyPageDefaults(int kind) {
    PaletteState& state = Palette();
    auto check = [this](int id, bool on) { CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); };
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on);
    };
    auto select = [this](int id, int item) {
        if (CComboBox* list = (CComboBox*)GetDlgItem(id)) list->SetCurSel(item);
    };
    switch (kind) {
    case 1:
        state.elevationMarkStyle = 0;
        SetButtonPicture(IDC_MARK_STYLE, m_markStyle1);
        select(IDC_ANGLE, 0);
        select(IDC_UNIT, 0);
        // The field shows metres again, so the unit it is written in is m.
        state.unitIndex = 0;
        SetDlgItemText(IDC_ELEVATION, "3.5");
        check(IDC_APPEND_UNIT, false);
        break;
    case 2:
    case 3:
        // The start buttons only show what the kind implies: 2 checks the single start and greys
        // the other, 3 does the reverse. Page 5 uses the same two buttons and so has to enable
        // both again.
        check(IDC_SINGLE_START, kind == 2);
        check(IDC_MANY_STARTS, kind == 3);
        enable(IDC_SINGLE_START, kind == 2);
        enable(IDC_MANY_STARTS, kind == 3);
        check(IDC_SINGLE_LINE, true);
        check(IDC_MANY_LINES, false);
        SetDlgItemText(IDC_UPPER_TEXT, "");
        SetDlgItemText(IDC_LOWER_TEXT, "");
        SetDlgItemText(IDC_SHELF_WIDTH, "0.4");
        break;
    case 4:
        SetDlgItemText(IDC_CURVE_UPPER, "");
        SetDlgItemText(IDC_CURVE_LOWER, "");
        break;
    case 5:
        check(IDC_SINGLE_START, true);
        check(IDC_MANY_STARTS, false);
        enable(IDC_SINGLE_START, true);
        enable(IDC_MANY_STARTS, true);
        SetDlgItemText(IDC_MULTI_WIDTH, "0.4");
        SetDlgItemText(IDC_MULTI_LINE_TEXT, kMultiLineDefault);
        break;
    case 6:
        select(IDC_UNDERLINE_UPPER, 0);
        select(IDC_UNDERLINE_LOWER, 4);
        break;
    case 7:
    case 8:
        state.circleTextMode = 0;
        enable(IDC_SINGLE_TEXT, true);
        SetDlgItemText(IDC_SINGLE_TEXT, "A");
        enable(IDC_CIRCLE_UPPER, false);
        enable(IDC_CIRCLE_LOWER, false);
        SetDlgItemText(IDC_DIAMETER, "9");
        check(IDC_AUTO_INCREMENT, true);
        break;
    case 9:
        SetDlgItemText(IDC_CHAIN_TEXT, kMultiLineDefault);
        SetDlgItemText(IDC_CHAIN_DIAMETER, "9");
        break;
    case 10:
    case 11:
        // Filled only when empty, so a label typed earlier survives a change of page.
        if (ControlText(IDC_SECTION_LABEL).IsEmpty()) SetDlgItemText(IDC_SECTION_LABEL, "A-A");
        break;
    case 14:
        SetDlgItemText(IDC_ARROW_LENGTH, "2.5");
        break;
    default:
        break;
    }
}

CString AnnotationPalette::ControlText(int id) const {
    CString text;
    if (CWnd* control = GetDlgItem(id)) control->GetWindowText(text);
    return text;
}

BOOL AnnotationPalette::IsChecked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

void AnnotationPalette::SetControlText(int id, const CString& text) { SetDlgItemText(id, text); }

void AnnotationPalette::FocusHostWindow() { ::SetFocus(sds_getmainhwnd()); }

// The order matters: the running command is cancelled before the new name is typed, or the text
// could be taken as an answer to the old command's prompt.
void AnnotationPalette::StartSubCommand(const char* command) {
    focusAndActivateHost();
    KpGlb::CancelLastZwCadCommand();
    KpGlb::SendCommandToZwCad(command, 1);
}

void AnnotationPalette::OnKindButton(UINT id) {
    const int kind = (int)id - IDC_KIND_FIRST + 1;
    PaletteState& state = Palette();
    // Only a change of kind lays out the page again; clicking the same button twice repeats the
    // command with the values already typed.
    if (state.shownKind != kind) {
        state.shownKind = kind;
        SetWindowText(KindTitle(kind));
        ShowKindPage();
    }
    if (kind == 1) {
        CancelCurrentCommand();
        state.elevationBaseSet = 0;
        // Bad elevation input ends the click here: the page may have changed, but activeKind is
        // untouched and no command is typed.
        if (!ReadElevationSettings()) return;
    }
    if (kind == 2 || kind == 3) {
        CancelCurrentCommand();
        if (CWnd* upper = GetDlgItem(IDC_UPPER_TEXT)) upper->SetFocus();
    }
    // Kinds 13 and 14 leave activeKind as it was. The writer is stored with the number because the
    // break-line palette also writes 11 and 12, so the number alone doesn't say which palette's
    // button was clicked.
    if (kind <= 12) {
        state.activeKind = kind;
        state.activeKindWriter = kAnnotationPaletteWrote;
    }
    StartSubCommand(KindSubCommand(kind));
    if (kind >= 10 && kind <= 12) FocusHostWindow();
}

void AnnotationPalette::OnMarkStyle() {
    PaletteState& state = Palette();
    if (state.elevationMarkStyle == 1) {
        SetButtonPicture(IDC_MARK_STYLE, m_markStyle1);
        state.elevationMarkStyle = 0;
    } else {
        SetButtonPicture(IDC_MARK_STYLE, m_markStyle2);
        state.elevationMarkStyle = 1;
    }
    FocusHostWindow();
}

// On pages 2 and 3 the kind fixes the choice, so a click only returns the focus. On page 5 the
// handler moves the check itself and starts the command again; a click on the button already
// checked does nothing.
void AnnotationPalette::OnStartButton(UINT id) {
    if (Palette().shownKind != 5) {
        FocusHostWindow();
        return;
    }
    if (IsChecked((int)id)) return;
    const int other = id == IDC_SINGLE_START ? IDC_MANY_STARTS : IDC_SINGLE_START;
    CheckDlgButton((int)id, BST_CHECKED);
    CheckDlgButton(other, BST_UNCHECKED);
    StartSubCommand("ROVADAD_FIVE ");
}

// Works like OnStartButton for the pages of kinds 2 and 3, typing the command of the page shown.
// SplitLeaderTexts later reads IDC_MANY_LINES to decide how both texts are split.
void AnnotationPalette::OnLineButton(UINT id) {
    if (!IsChecked((int)id)) {
        const int other = id == IDC_SINGLE_LINE ? IDC_MANY_LINES : IDC_SINGLE_LINE;
        CheckDlgButton((int)id, BST_CHECKED);
        CheckDlgButton(other, BST_UNCHECKED);
        const int kind = Palette().shownKind;
        if (kind == 2 || kind == 3) StartSubCommand(KindSubCommand(kind));
    }
    FocusHostWindow();
}

// Mode 0 uses the single text, modes 1 and 2 the upper and lower pair; the fields not in use are
// greyed. Each click overwrites the fields in use: the second button gives 1 and 10, the third 1
// and 2.
void AnnotationPalette::OnCircleMode(UINT id) {
    PaletteState& state = Palette();
    auto enable = [this](int control, bool on) {
        if (CWnd* w = GetDlgItem(control)) w->EnableWindow(on);
    };
    if (id == IDC_CIRCLE_MODE_1) {
        state.circleTextMode = 0;
        enable(IDC_SINGLE_TEXT, true);
        SetDlgItemText(IDC_SINGLE_TEXT, "A");
        enable(IDC_CIRCLE_UPPER, false);
        enable(IDC_CIRCLE_LOWER, false);
    } else {
        state.circleTextMode = id == IDC_CIRCLE_MODE_2 ? 1 : 2;
        enable(IDC_SINGLE_TEXT, false);
        enable(IDC_CIRCLE_UPPER, true);
        SetDlgItemText(IDC_CIRCLE_UPPER, "1");
        enable(IDC_CIRCLE_LOWER, true);
        SetDlgItemText(IDC_CIRCLE_LOWER, state.circleTextMode == 1 ? "10" : "2");
    }
    FocusHostWindow();
}

void AnnotationPalette::OnBasePoint() {
    StartSubCommand("ROVADAD_BASE ");
    FocusHostWindow();
}

void AnnotationPalette::OnCoordinate() {
    StartSubCommand("ROVADAD_COORD ");
    FocusHostWindow();
}

void AnnotationPalette::OnCloseUpFocusHost() { FocusHostWindow(); }

void AnnotationPalette::OnUnitCloseUp() {
    PaletteState& state = Palette();
    CComboBox* units = (CComboBox*)GetDlgItem(IDC_UNIT);
    const int n = units ? units->GetCurSel() : -1;
    if (n >= 0 && n != state.unitIndex) {
        // Neighbouring list places are a factor of ten apart. Moving three places down the list
        // from m turns 3.5 into 3500.0, and moving back multiplies by 0.001. The test above also
        // drops the -1 that GetCurSel gives for no selection.
        const double power = std::pow(10.0, n - state.unitIndex);
        const CString converted = FormatReal(atof(ControlText(IDC_ELEVATION)) * power, 1);
        if (converted.IsEmpty()) {
            // A value too long to be written in the new unit: the unit
            // stays and so does the value.
            units->SetCurSel(state.unitIndex);
            sds_printf("标高值数据有误应为实数");
            FocusHostWindow();
            return;
        }
        // The base value is scaled by the same power as the field, so both stay in one unit. It
        // and unitIndex change only after the conversion has succeeded.
        state.elevationBaseValue *= power;
        SetDlgItemText(IDC_ELEVATION, converted);
        state.unitIndex = n;
    }
    FocusHostWindow();
}

void AnnotationPalette::OnElevationKillFocus() { Palette().elevationBaseSet = 0; }

// Returns 1 when the settings are stored, and 0 when the field is empty or not a number. Both
// tests come before the first write, so a failure leaves the old settings whole.
int AnnotationPalette::ReadElevationSettings() {
    PaletteState& state = Palette();
    CString text = ControlText(IDC_ELEVATION);
    text.Trim();
    if (text.IsEmpty()) {
        sds_alert("");
        return 0;
    }
    if (!IsElevationNumber(text)) {
        sds_printf("标高值数据有误应为实数");
        if (CWnd* field = GetDlgItem(IDC_ELEVATION)) field->SetFocus();
        return 0;
    }
    state.elevationValue = atof(text);
    CComboBox* precision = (CComboBox*)GetDlgItem(IDC_PRECISION);
    const int decimals = precision ? precision->GetCurSel() : -1;
    // The text is built from the inside out: decimals first, then the prefix in front, and last
    // the unit if its box is checked. WithDecimals therefore gets the bare number; decimals is -1
    // when no precision is selected.
    state.elevationText = WithDecimals(text, decimals);
    state.elevationText = ControlText(IDC_PREFIX) + state.elevationText;
    const CString angle = ControlText(IDC_ANGLE);
    // An angle of 45 is stored as 45 degrees and about 0.7854 radians; a text that doesn't start
    // with a number gives 0 for both.
    state.angleDegrees = atoi(angle);
    state.angleRadians = atof(angle) * (1.0 / 180.0) * M_PI;
    if (IsChecked(IDC_APPEND_UNIT)) state.elevationText += ControlText(IDC_UNIT);
    return 1;
}

void AnnotationPalette::ReadSectionLabel() {
    PaletteState& state = Palette();
    SplitSectionLabel(ControlText(IDC_SECTION_LABEL), state.sectionLeft, state.sectionRight);
}

void AnnotationPalette::SplitLeaderTexts() {
    PaletteState& state = Palette();
    CString upper = ControlText(IDC_UPPER_TEXT);
    CString lower = ControlText(IDC_LOWER_TEXT);
    upper.Trim();
    lower.Trim();
    SplitLeaderText(state.upperLines, upper, IsChecked(IDC_MANY_LINES));
    SplitLeaderText(state.lowerLines, lower, IsChecked(IDC_MANY_LINES));
}

void AnnotationPalette::ReadMultiLineText() {
    const int kind = Palette().shownKind;
    // Kind 9 has a text field of its own; whatever other page is shown, the field of kind 5 is
    // read.
    const int field = kind == 9 ? IDC_CHAIN_TEXT : IDC_MULTI_LINE_TEXT;
    SplitMultiLineText(Palette().upperLines, ControlText(field));
}

// Enter lands here. The base class would end the dialog, which only hides a modeless window, so it
// isn't called.
void AnnotationPalette::OnOK() { FocusHostWindow(); }

// Esc does nothing: the palette stays open and unchanged.
void AnnotationPalette::OnCancel() {}

BOOL AnnotationPalette::OnHelpInfo(HELPINFO*) {
    const CString topic = m_moduleFolder + "\\RE.VEV" + "::/标注/12.htm";
    HtmlHelpA(m_hWnd, topic, HH_DISPLAY_TOPIC, 0);
    return TRUE;
}

// DestroyWindow leads to PostNcDestroy, which deletes the object, so nothing may touch a member
// after this call.
void AnnotationPalette::OnClose() { DestroyWindow(); }

void AnnotationPalette::PostNcDestroy() {
    if (RovadadGlobals().annotationPalette == this) RovadadGlobals().annotationPalette = nullptr;
    delete this;
}

LRESULT AnnotationPalette::OnQueryAlive(WPARAM, LPARAM) { return 1; }
