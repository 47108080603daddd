// The material-table style dialog; see KpMTbStyleDlg.h.
#include "KpMTbStyleDlg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "DbHostAppServices.h"
#include "GridCellCombo.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpMTbEnv.h"
#include "KpStr.h"
#include "ListFill.h"
#include "StyleLimits.h"
#include "TecParamDialogs.h"
#include "equiplist_shared/StyleFileLists.h"
#include "equiplist_shared/TableTexts.h"
#include "equiplist_resource.h"
#include "sds.h"

namespace {

const char* const kCaption = "Vaelmor软件";
// This text is both the entry FillColumnGrid adds to the title choices and the one OnNotify
// compares with to open the parameter dialog. The two uses must stay the same text, or choosing
// the entry opens nothing.
const char* const kTecParamTitle = "技术参数";
// The key under which the folded or unfolded state of the parameter part is kept, in the section
// of the style class. OnInitDialog reads it with 1 (unfolded) as the default and OnSave writes it.
const char* const kExpandedKey = "显示文字";

// The tooltips of the controls.
const struct {
    int id;
    const char* text;
} kTooltips[] = {
    {IDC_STYLE_KIND_EQUIPMENT, "设备统计表"},
    {IDC_STYLE_KIND_MATERIAL, "材料统计表"},
    {IDC_STYLE_KIND_CABLE, "电缆导线统表"},
    {IDC_STYLE_NAME, "材料表样式名称"},
    {IDC_STYLE_SAVE, "保存当前编辑的样式"},
    {IDC_STYLE_DELETE, "删除当前编辑的样式"},
    {IDC_STYLE_REGULAR, "不带边框的常规材料表"},
    {IDC_STYLE_A4, "A4边框的材料表"},
    {IDC_STYLE_DOWNWARD, "材料表头在上方,向下填写"},
    {IDC_STYLE_UPWARD, "材料表头在下方,向上填写"},
    {IDC_STYLE_BLOCK, "材料表图块模板名称"},
    {IDC_STYLE_EXPAND, "设置材料表样式的具体参数"},
    {IDC_STYLE_CHINESE, "中文材料表"},
    {IDC_STYLE_ENGLISH, "英文材料表"},
    {IDC_STYLE_ROW_HEIGHT, "材料表正文文字行高度"},
    {IDC_STYLE_ROWS, "单页材料表的最大行数"},
    {IDC_STYLE_TEXT_STYLE, "材料表文字样式"},
    {IDC_STYLE_FONT, "材料表文字样式字体文件名称"},
    {IDC_STYLE_BIG_FONT, "材料表文字样式大字体文件名称"},
    {IDC_STYLE_HEIGHT, "材料表中文字高"},
    {IDC_STYLE_WIDTH_FACTOR, "材料表文字宽高比"},
    {IDC_STYLE_HEIGHT_E, "材料表英文字高"},
};

// How the controls follow the dialog's width: 1 stretch, 2 move with the
// right edge, 3 stay centred.
const struct {
    int id;
    int mode;
} kAnchors[] = {
    {IDC_STYLE_TOP_BAND, 1},        {IDC_STYLE_UPPER_FRAME, 1},     {IDC_STYLE_NAME, 1},
    {IDC_STYLE_SAVE, 2},            {IDC_STYLE_DELETE, 2},          {IDC_STYLE_BLOCK, 1},
    {IDC_STYLE_TEMPLATE_FRAME, 1},  {IDC_STYLE_PREVIEW, 1},         {IDC_STYLE_LANGUAGE_GROUP, 3},
    {IDC_STYLE_CHINESE, 3},         {IDC_STYLE_ENGLISH, 3},         {IDC_STYLE_ROWS_GROUP, 3},
    {IDC_STYLE_ROW_HEIGHT_LABEL, 3}, {IDC_STYLE_ROW_HEIGHT, 3},     {IDC_STYLE_ROWS_LABEL, 3},
    {IDC_STYLE_ROWS, 3},            {IDC_STYLE_TEXT_GROUP, 1},      {IDC_STYLE_FONT_LABEL, 3},
    {IDC_STYLE_FONT, 3},            {IDC_STYLE_BIG_FONT_LABEL, 3},  {IDC_STYLE_BIG_FONT, 3},
    {IDC_STYLE_HEIGHT_LABEL, 3},    {IDC_STYLE_HEIGHT, 3},          {IDC_STYLE_WIDTH_LABEL, 3},
    {IDC_STYLE_WIDTH_FACTOR, 3},    {IDC_STYLE_HEIGHT_E_LABEL, 3},  {IDC_STYLE_HEIGHT_E, 3},
};

// The text format of a column's cells from its alignment text.
UINT formatOf(const CString& alignment) {
    // DT_VCENTER takes effect only together with DT_SINGLELINE, so the two belong together.
    const UINT common = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // The test looks for the character anywhere in the text, so "左对齐" is left. A text with neither
    // character, an empty one included, is centred.
    if (alignment.Find("左") >= 0) return DT_LEFT | common;
    if (alignment.Find("右") >= 0) return DT_RIGHT | common;
    return DT_CENTER | common;
}

// Gives the first match without regard to case, or -1. Callers use the result as an index and so
// must test it first.
int findNoCase(const CStringArray& list, const CString& text) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].CompareNoCase(text) == 0) return (int)i;
    return -1;
}

// The number of an edit, as the number tests of the dialog take it; false
// for a text that is no number or a number too large to be one.
bool finiteNumber(const CString& text, double& value) {
    return IsNumberStr(text, &value) && std::isfinite(value);
}

}  // namespace

// The order matters: entry i belongs to m_parameterPos[i], which OnInitDialog fills by the same
// index. The count 21 is repeated in the loops there, so a control added here needs those loops
// and the position array to grow too.
const int KpMTbStyleDlg::kParameterIds[21] = {
    IDC_STYLE_LANGUAGE_GROUP, IDC_STYLE_CHINESE,     IDC_STYLE_ENGLISH,          IDC_STYLE_ROWS_GROUP,
    IDC_STYLE_ROW_HEIGHT_LABEL, IDC_STYLE_ROW_HEIGHT, IDC_STYLE_ROWS_LABEL,      IDC_STYLE_ROWS,
    IDC_STYLE_TEXT_GROUP,     IDC_STYLE_TEXT_STYLE_LABEL, IDC_STYLE_TEXT_STYLE,  IDC_STYLE_FONT_LABEL,
    IDC_STYLE_FONT,           IDC_STYLE_BIG_FONT_LABEL, IDC_STYLE_BIG_FONT,      IDC_STYLE_HEIGHT_LABEL,
    IDC_STYLE_HEIGHT,         IDC_STYLE_WIDTH_LABEL, IDC_STYLE_WIDTH_FACTOR,     IDC_STYLE_HEIGHT_E_LABEL,
    IDC_STYLE_HEIGHT_E,
};

// An edit also sends EN_CHANGE when the program sets its text, so the ON_EN_CHANGE handlers run
// while ShowValues fills the dialog, not just while the user types. A combo box sends no
// CBN_SELCHANGE for SetCurSel, which is why code that selects a font has to call ApplyFontChoice
// itself.
BEGIN_MESSAGE_MAP(KpMTbStyleDlg, CAnchorDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_BN_CLICKED(IDC_STYLE_KIND_EQUIPMENT, OnKind)
    ON_BN_CLICKED(IDC_STYLE_KIND_MATERIAL, OnKind)
    ON_BN_CLICKED(IDC_STYLE_KIND_CABLE, OnKind)
    ON_BN_CLICKED(IDC_STYLE_REGULAR, OnStyleType)
    ON_BN_CLICKED(IDC_STYLE_A4, OnStyleType)
    ON_BN_CLICKED(IDC_STYLE_DOWNWARD, OnDirection)
    ON_BN_CLICKED(IDC_STYLE_UPWARD, OnDirection)
    ON_CBN_SELCHANGE(IDC_STYLE_BLOCK, OnBlockChange)
    ON_CBN_SELCHANGE(IDC_STYLE_NAME, OnNameChange)
    ON_CBN_EDITCHANGE(IDC_STYLE_NAME, OnNameEdit)
    ON_BN_CLICKED(IDC_STYLE_SAVE, OnSave)
    ON_BN_CLICKED(IDC_STYLE_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_STYLE_EXPAND, OnExpand)
    ON_BN_CLICKED(IDC_STYLE_CHINESE, OnLanguage)
    ON_BN_CLICKED(IDC_STYLE_ENGLISH, OnLanguage)
    ON_EN_CHANGE(IDC_STYLE_ROWS, OnRowsChange)
    ON_EN_CHANGE(IDC_STYLE_ROW_HEIGHT, OnRowHeightChange)
    ON_EN_CHANGE(IDC_STYLE_HEIGHT, OnTextSizeChange)
    ON_EN_CHANGE(IDC_STYLE_WIDTH_FACTOR, OnTextSizeChange)
    ON_EN_CHANGE(IDC_STYLE_HEIGHT_E, OnHeightEChange)
    ON_CBN_EDITCHANGE(IDC_STYLE_TEXT_STYLE, OnTextStyleEdit)
    ON_CBN_SELCHANGE(IDC_STYLE_TEXT_STYLE, OnTextStyleChange)
    ON_CBN_SELCHANGE(IDC_STYLE_FONT, OnFontChange)
    ON_CBN_SELCHANGE(IDC_STYLE_BIG_FONT, OnBigFontChange)
END_MESSAGE_MAP()

KpMTbStyleDlg::KpMTbStyleDlg(CWnd* parent)
    : CAnchorDialog(IDD_MTB_STYLE, parent, 3),
      m_lastKind(IDC_STYLE_KIND_EQUIPMENT),
      m_lastType(IDC_STYLE_REGULAR),
      m_lastDirection(IDC_STYLE_DOWNWARD) {}

// The shared environment holds a plain pointer to m_style, which dies with this object. It is
// cleared only while it points here, so that the style of another dialog stays registered.
KpMTbStyleDlg::~KpMTbStyleDlg() {
    KpMTbEnv& env = TheMTbEnv();
    if (env.editedStyle == &m_style) env.editedStyle = nullptr;
}

// Checks the paths in turn and stores them only when they have passed, so a refused call leaves
// the members as they were. The refusal goes to the command line and to the return value. A dialog
// opened after it has no paths, and LoadStyle then stays with the default style.
int KpMTbStyleDlg::SetPaths(CString styleFile, CString styleClass, CString styleName) {
    const CString templateFile = TheMTbEnv().GetTempletFilePath(styleFile);
    CString line;
    if (!stylefile::FileExists(templateFile)) {
        line.Format("模板库文件:%s不存在!", templateFile.GetString());
        sds_printf("\n%s\n", line.GetString());
        return 0;
    }
    if (!KpStr::IsFileName(styleFile)) {
        line.Format("样式文件:%s不正确!", styleFile.GetString());
        sds_printf("\n%s\n", line.GetString());
        return 0;
    }
    if (styleClass.IsEmpty()) {
        sds_printf("\n%s\n", "样式分类不能为空!");
        return 0;
    }
    m_templateFile = templateFile;
    m_styleFile = styleFile;
    m_styleClass = styleClass;
    m_styleName = styleName;
    // The settings file lies beside the style file: "D:\cfg\style.ini" gives
    // "D:\cfg\KpMtbStyle.ini". The backslash is kept by the + 1. A style file named without a
    // folder serves as its own settings file.
    const int slash = styleFile.ReverseFind('\\');
    m_settingsFile = slash >= 0 ? styleFile.Left(slash + 1) + "KpMtbStyle.ini" : styleFile;
    return 1;
}

void KpMTbStyleDlg::DoDataExchange(CDataExchange* pDX) {
    CAnchorDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STYLE_NAME, m_nameCombo);
    DDX_Control(pDX, IDC_STYLE_BLOCK, m_blockCombo);
    DDX_Control(pDX, IDC_STYLE_TEXT_STYLE, m_textStyleCombo);
    DDX_Control(pDX, IDC_STYLE_FONT, m_fontCombo);
    DDX_Control(pDX, IDC_STYLE_BIG_FONT, m_bigFontCombo);
    DDX_Control(pDX, IDC_STYLE_ROW_HEIGHT, m_rowHeightEdit);
    DDX_Control(pDX, IDC_STYLE_ROWS, m_rowsEdit);
    DDX_Control(pDX, IDC_STYLE_HEIGHT, m_heightEdit);
    DDX_Control(pDX, IDC_STYLE_WIDTH_FACTOR, m_widthFactorEdit);
    DDX_Control(pDX, IDC_STYLE_HEIGHT_E, m_heightEEdit);
    DDX_Control(pDX, IDC_STYLE_PREVIEW, m_preview);
}

// Calls CDialog's initialisation directly and not that of CAnchorDialog. It runs DoDataExchange,
// which attaches the control members, so the rest of OnInitDialog may use them only after this
// call.
BOOL KpMTbStyleDlg::InitAnchorLayout(int) {
    CDialog::OnInitDialog();
    m_layout.Init();
    return 1;
}

// The order carries the dialog: controls are attached first, then the name lists and the template
// drawing are read, then the style, which needs both. The preview and grid follow, then the
// measured places, and RefreshAll comes last because it uses everything before it.
BOOL KpMTbStyleDlg::OnInitDialog() {
    InitAnchorLayout(10);
    SetSuiteIcon(this);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    for (const auto& tip : kTooltips)
        if (CWnd* control = GetDlgItem(tip.id)) m_tooltip.AddTool(control, tip.text);

    KpMTbEnv& env = TheMTbEnv();
    m_templateDb.release();
    m_allNames.RemoveAll();
    m_equipmentNames.RemoveAll();
    m_materialNames.RemoveAll();
    m_cableNames.RemoveAll();
    env.LoadBlockClasses(m_styleFile, 1);
    ReadNameLists();
    // A drawing that can't be read leaves the pointer null and the dialog still opens. LoadStyle
    // and AnalyseBlock test for that and then read no block.
    if (!m_templateFile.IsEmpty()) {
        try {
            m_templateDb = odDbDefaultAppServices()->readFile(KpGlb::TransToOdStr(m_templateFile), false, false,
                                                               Oda::kShareDenyNo, OdString::kEmpty);
        } catch (const OdError&) {
            m_templateDb.release();
        }
    }
    if (!m_templateDb.isNull()) env.blockClasses.LoadTempletBlocks(m_templateDb.get());
    LoadStyle();
    m_expanded = KpIniFile::ReadKey(m_styleClass, kExpandedKey, 1, m_styleFile);
    env.blockClasses.SetCurBlockName(m_style.GetMTBInfo().GetTempletBlockName());

    m_preview.setRowNum(1);
    m_preview.setColNum(1);
    m_preview.setPageSymbol(0);
    m_preview.setPickSymbol(0);
    m_preview.setDwgDb(m_templateDb.get());
    m_preview.init();

    // The areas are measured before the grid is made, because the grid starts on the preview's
    // rectangle. LayoutTemplateArea gives it its real place later.
    TakeAreaRects();
    m_grid.Create(m_previewRect, this, IDC_STYLE_COLUMN_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    m_grid.SetEditable(TRUE);
    m_grid.EnableDragAndDrop(FALSE);
    m_grid.SetBkColor(RGB(255, 255, 255));

    // The button is the origin of the parameter controls, so its place has to be known before
    // TakeParameterOffsets subtracts it.
    CWnd* button = GetDlgItem(IDC_STYLE_EXPAND);
    CRect place;
    button->GetWindowRect(&place);
    ScreenToClient(&place);
    m_buttonPos.id = IDC_STYLE_EXPAND;
    m_buttonPos.x = place.left;
    m_buttonPos.y = place.top;
    m_buttonPos.width = place.Width();
    m_buttonPos.height = place.Height();
    // The ids go in first, since TakeParameterOffsets finds the controls through them.
    for (int i = 0; i < 21; ++i) m_parameterPos[i].id = kParameterIds[i];
    TakeParameterOffsets();
    // Width and height are taken once, here, and ShowParameterArea reuses them. The offsets, in
    // contrast, are measured again after a change of size.
    for (int i = 0; i < 21; ++i) {
        GetDlgItem(kParameterIds[i])->GetWindowRect(&place);
        m_parameterPos[i].width = place.Width();
        m_parameterPos[i].height = place.Height();
    }

    // The text styles offered, the style's own first when the list lacks it.
    CStringArray textStyles;
    // The offered text styles are one "$"-separated value of the settings file, with "Standard"
    // alone as the default.
    KpStr::SplitStrBySymbol(textStyles, KpIniFile::ReadKey("字段值", "文字样式", CString("Standard"), m_settingsFile),
                            "$");
    if (findNoCase(textStyles, m_style.GetTxtStyle()) < 0) textStyles.InsertAt(0, m_style.GetTxtStyle());
    CString shown;
    FillComboBox(textStyles, &m_textStyleCombo, shown, FALSE, TRUE, FALSE);

    env.LoadShxFonts();
    // Both lists are needed to fill the two font boxes. Otherwise the boxes are not filled here,
    // and ApplyFontChoice leaves the style's fonts alone when the font box is empty.
    if (env.unifonts.GetSize() > 0 && env.bigfonts.GetSize() > 0) {
        CStringArray unifonts, bigfonts;
        // Copies are used because "无" (none) is put at the head of the big fonts, and the shared
        // lists of the environment must not receive it.
        unifonts.Append(env.unifonts);
        bigfonts.Append(env.bigfonts);
        bigfonts.InsertAt(0, "无");
        KpStr::RemoveSameStr(bigfonts, 1);
        m_fontCombo.InitList(unifonts, bigfonts, 0, m_style.GetFont());
        m_bigFontCombo.InitList(unifonts, bigfonts, 1, m_style.GetBigFont());
    }

    m_heightEdit.SetRange(1, 2, 0.0, 100000.0);
    m_widthFactorEdit.SetRange(1, 2, 0.01, 2.0);

    // Set before RefreshAll: that call may resize the window, and OnSize does nothing until this
    // flag is set. It can't be set earlier, because OnSize uses the grid and the measured places.
    m_initialised = 1;
    env.editedStyle = &m_style;
    for (const auto& anchor : kAnchors)
        if (CWnd* control = GetDlgItem(anchor.id)) m_layout.AddItemByMode(control, anchor.mode, 0);
    RefreshAll();
    return TRUE;
}

void KpMTbStyleDlg::ReadNameLists() {
    KpStMTb::ReadSytleNameFromFile(m_allNames, m_equipmentNames, m_materialNames, m_cableNames, m_styleFile,
                                   m_styleClass);
}

// Hands out the member list itself and not a copy, so a later ReadNameLists changes what the
// reference shows. Uses other than 0 and 1 get the cable list.
CStringArray& KpMTbStyleDlg::NamesOfUse(int use) {
    if (use == 0) return m_equipmentNames;
    if (use == 1) return m_materialNames;
    return m_cableNames;
}

void KpMTbStyleDlg::ReadRadioChoices(int& use, int& styleType, int& direction) {
    const int kind = GetCheckedRadioButton(IDC_STYLE_KIND_EQUIPMENT, IDC_STYLE_KIND_CABLE);
    // Note the numbers: equipment 0, material 1, cable 2, and for the style type A4 is 0 and
    // regular is 1. With no button checked the result is material, regular and upward (1, 1, 0).
    use = kind == IDC_STYLE_KIND_EQUIPMENT ? 0 : kind == IDC_STYLE_KIND_CABLE ? 2 : 1;
    styleType = GetCheckedRadioButton(IDC_STYLE_REGULAR, IDC_STYLE_A4) == IDC_STYLE_A4 ? 0 : 1;
    direction = GetCheckedRadioButton(IDC_STYLE_DOWNWARD, IDC_STYLE_UPWARD) == IDC_STYLE_DOWNWARD ? 1 : 0;
    // A cable table has one form, A4 type and downward, whatever the buttons say. RefreshAll
    // disables the type buttons for the same use.
    if (use == 2) {
        styleType = 0;
        direction = 1;
    }
}

// Works on a copy of the table information and hands it to the style only when the block's head
// could be read. A block that fails leaves the style as it was, and the RefreshAll that follows in
// the handlers shows that old state again.
void KpMTbStyleDlg::AnalyseBlock(CString blockName) {
    if (m_templateDb.isNull() || blockName.IsEmpty()) return;
    KpStMTBInfo info = m_style.GetMTBInfo();
    if (info.ReadBlockHeadInfo(m_templateDb.get(), blockName)) m_style.UpdateByMTBInfo(info);
}

// Starts from the defaults for the checked buttons, then reads the style named by m_styleName over
// them, so callers set that name first. When a path, the name or the drawing is lacking, the head
// of the default block is analysed instead and 0 is returned.
int KpMTbStyleDlg::LoadStyle() {
    int use, styleType, direction;
    ReadRadioChoices(use, styleType, direction);
    m_style.SetDefault(use, styleType, direction);
    if (!m_templateFile.IsEmpty() && !m_templateDb.isNull() && !m_styleFile.IsEmpty() && !m_styleClass.IsEmpty() &&
        !m_styleName.IsEmpty())
        return m_style.ReadStyleDataFromFile(m_templateDb.get(), m_styleFile, m_styleClass, m_styleName);
    const KpStMTBInfo info = m_style.GetMTBInfo();
    // The A4 block name goes first when there is one; the plain block name is used only when it is
    // empty.
    AnalyseBlock(info.GetBlockNameA4().IsEmpty() ? info.GetBlockName() : info.GetBlockNameA4());
    return 0;
}

// Registers the block the style uses now. The handlers call it before AnalyseBlock, since
// afterwards the style may already name the new block.
void KpMTbStyleDlg::KeepCurrentBlock() {
    TheMTbEnv().blockClasses.SetCurBlockName(m_style.GetMTBInfo().GetTempletBlockName());
}

// Brings the controls into line with m_style; the handlers change the style first and then call
// this. The remembered m_last values are set along the way, and OnStyleType and OnDirection
// compare with them to ignore a click on the choice already shown.
void KpMTbStyleDlg::RefreshAll() {
    KpMTbEnv& env = TheMTbEnv();
    const KpStMTBInfo info = m_style.GetMTBInfo();
    const CString block = info.GetTempletBlockName();
    const MTbBlkTmpSty kind = KpStMTBInfo::GetBlockTempletStyle(block);
    // A block of another kind has no layout here, so the controls keep what they show.
    if (kind != kWholeTableBlock && kind != kTopHeaderBlock && kind != kBottomHeaderBlock) return;

    const int use = m_style.GetTableUse();
    m_lastKind = use == 0 ? IDC_STYLE_KIND_EQUIPMENT : use == 1 ? IDC_STYLE_KIND_MATERIAL : IDC_STYLE_KIND_CABLE;
    CheckRadioButton(IDC_STYLE_KIND_EQUIPMENT, IDC_STYLE_KIND_CABLE, m_lastKind);

    CString text;
    FillComboBox(NamesOfUse(use), &m_nameCombo, text, FALSE, TRUE, FALSE);
    // The search ignores case and may also find nothing. The window text is therefore set
    // afterwards in both cases: it shows the style's own spelling, or a name not yet saved.
    const int listed = m_nameCombo.FindStringExact(-1, m_style.GetStyleName());
    if (listed != CB_ERR) m_nameCombo.SetCurSel(listed);
    m_nameCombo.SetWindowText(m_style.GetStyleName());

    m_lastType = info.GetStyleType() != 0 ? IDC_STYLE_REGULAR : IDC_STYLE_A4;
    CheckRadioButton(IDC_STYLE_REGULAR, IDC_STYLE_A4, m_lastType);
    GetDlgItem(IDC_STYLE_REGULAR)->EnableWindow(use != 2);
    GetDlgItem(IDC_STYLE_A4)->EnableWindow(use != 2);

    CString display;
    // The box shows texts and not block names. A block without a text of its own is shown by its
    // name.
    if (!env.blockClasses.blockTexts.Lookup(block, display)) display = block;
    const int shown = m_blockCombo.FindStringExact(-1, display);
    // The list is filled anew only when it lacks the text to show. The new choices are then those
    // for the style's type, use and direction.
    if (shown != CB_ERR) {
        m_blockCombo.SetCurSel(shown);
    } else {
        m_blockCombo.SetCurSel(m_blockCombo.AddString(display));
        CStringArray blocks, texts;
        env.blockClasses.GetTempletBlocks(blocks, info.GetStyleType(), use, info.GetDirection());
        KpMTbBlockClasses::MapBlockNames(texts, blocks, env.blockClasses.blockTexts);
        FillComboBox(texts, &m_blockCombo, display, FALSE, TRUE, TRUE);
    }
    ShowValues();
    LayoutTemplateArea(1);
}

// Setting the edits below runs their change handlers, which write the same numbers back into
// m_style. A value that depends on two edits must therefore be read before the first of them is
// set.
void KpMTbStyleDlg::ShowValues() {
    const KpStMTBInfo info = m_style.GetMTBInfo();
    // A whole-table block has no direction to choose and no row height to set, so the direction
    // buttons are hidden and the row height is disabled.
    const bool wholeTable = KpStMTBInfo::GetBlockTempletStyle(info.GetTempletBlockName()) == kWholeTableBlock;
    for (int id : {IDC_STYLE_DIRECTION_LABEL, IDC_STYLE_DOWNWARD, IDC_STYLE_UPWARD})
        GetDlgItem(id)->ShowWindow(wholeTable ? SW_HIDE : SW_SHOW);
    m_lastDirection = info.GetDirection() == 1 ? IDC_STYLE_DOWNWARD : IDC_STYLE_UPWARD;
    CheckRadioButton(IDC_STYLE_DOWNWARD, IDC_STYLE_UPWARD, m_lastDirection);

    // The language is 0 for English, 1 for Chinese and 2 for both, so 2 checks both boxes.
    // OnLanguage turns the boxes back into the same numbers.
    const int language = m_style.GetLanguage();
    CheckDlgButton(IDC_STYLE_CHINESE, language != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_STYLE_ENGLISH, language == 0 || language == 2 ? BST_CHECKED : BST_UNCHECKED);

    m_rowHeightEdit.SetWindowText(KpStr::FormatDouble(m_style.GetTxtRowH()));
    CString rows;
    rows.Format("%d", m_style.GetMaxRowNo());
    m_rowsEdit.SetWindowText(rows);
    m_rowHeightEdit.EnableWindow(!wholeTable);
    GetDlgItem(IDC_STYLE_ROW_HEIGHT_LABEL)->EnableWindow(!wholeTable);

    m_textStyleCombo.SetWindowText(m_style.GetTxtStyle());
    const int textStyle = m_textStyleCombo.FindStringExact(-1, m_style.GetTxtStyle());
    if (textStyle != CB_ERR) m_textStyleCombo.SetCurSel(textStyle);

    // The big font is selected before the font is applied, because ApplyFontChoice stores whatever
    // the big-font list has selected. In the other order the style would get the big font of the
    // style shown before.
    const int bigFont = m_bigFontCombo.FindStringExact(-1, m_style.GetBigFont());
    if (bigFont != CB_ERR) m_bigFontCombo.SetCurSel(bigFont);
    const int font = m_fontCombo.FindStringExact(-1, m_style.GetFont());
    if (font != CB_ERR) m_fontCombo.SetCurSel(font);
    // A font this machine lacks stays the style's: the lists show another
    // one, but opening the dialog changes nothing of the style.
    if (font != CB_ERR) ApplyFontChoice();
    else if (m_fontCombo.GetCount() > 0) m_bigFontCombo.EnableWindow(m_style.GetFont().Right(4).CompareNoCase(".shx") == 0);

    // Both sizes are read before an edit is set. With height 4, width 3 and an old factor of 0.5
    // still on show, setting the height runs OnTextSizeChange and makes the style's width 2.
    // Setting the factor 0.75 afterwards makes it 3 again. A width read in between would be wrong.
    const double height = m_style.GetTxtHeight(), width = m_style.GetTxtWidth();
    // The 0.75 stands in when a size is zero or negative, which also avoids the division by zero.
    const double factor = width > 0 && height > 0 ? width / height : 0.75;
    m_heightEdit.SetWindowText(KpStr::FormatDouble(height));
    m_heightEEdit.SetWindowText(KpStr::FormatDouble(m_style.GetTxtHeightE()));
    m_widthFactorEdit.SetWindowText(KpStr::FormatDouble(factor));
}

// GetWindowRect gives screen coordinates, but MoveWindow on a child takes those of the parent's
// client area, hence the conversions.
void KpMTbStyleDlg::TakeAreaRects() {
    GetDlgItem(IDC_STYLE_TEMPLATE_FRAME)->GetWindowRect(&m_templateRect);
    ScreenToClient(&m_templateRect);
    GetDlgItem(IDC_STYLE_PREVIEW)->GetWindowRect(&m_previewRect);
    ScreenToClient(&m_previewRect);
}

// Places are kept relative to the button so that the whole group can follow it. With the button at
// (10, 300), a control at (40, 330) gets the offset (30, 30); when the button moves down to 420,
// ShowParameterArea puts the control at 450. The offsets are measured again after a resize because
// the anchors shift controls sideways.
void KpMTbStyleDlg::TakeParameterOffsets() {
    for (auto& pos : m_parameterPos) {
        CRect place;
        GetDlgItem(pos.id)->GetWindowRect(&place);
        ScreenToClient(&place);
        pos.x = place.left - m_buttonPos.x;
        pos.y = place.top - m_buttonPos.y;
    }
}

// Places the preview and the column grid inside the template frame, then the parameter part below
// it. With keep nonzero the grid is filled from the style. With 0 the titles and alignments now in
// the grid are carried over, which a mere resize needs.
void KpMTbStyleDlg::LayoutTemplateArea(int keep) {
    const int left = m_templateRect.left, top = m_templateRect.top;
    const int width = m_templateRect.Width(), height = m_templateRect.Height();
    GetDlgItem(IDC_STYLE_TEMPLATE_FRAME)->MoveWindow(m_templateRect);
    // The grid's share of the height is fixed and the preview takes the rest. For a frame 200 high
    // the preview gets 144 and runs from top + 8 to top + 152; the grid follows with 200 - 144 - 8
    // = 48 and ends at the frame's bottom.
    const int previewHeight = height - 56;
    const KpStMTBInfo info = m_style.GetMTBInfo();
    int previewTop = top + 8, gridTop = top + previewHeight + 8;
    // An upward regular table has its header at the bottom, so the preview moves down and the grid
    // goes above it. A4 tables keep the preview on top whatever their direction.
    if (info.GetDirection() != 1 && info.GetStyleType() != 0) {
        previewTop = top + height - previewHeight - 2;
        gridTop = top + 8;
    }
    m_preview.MoveWindow(left + 2, previewTop, width - 4, previewHeight);
    CStringArray shown;
    shown.Add(info.GetBlockName());
    m_preview.setDisplayBlocksName(shown);
    m_preview.displayOnePage(0);
    if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(left + 3, gridTop, width - 6, height - previewHeight - 8);
    FillColumnGrid(width - 6, keep);
    // Preview and grid may have swapped places: both are drawn anew, over
    // what the frame around them erased.
    m_preview.Invalidate();
    if (m_grid.GetSafeHwnd()) m_grid.Invalidate();
    ShowParameterArea();
}

void KpMTbStyleDlg::FillColumnGrid(int width, int keep) {
    if (!m_grid.GetSafeHwnd()) return;
    const KpStMTBInfo info = m_style.GetMTBInfo();
    // A header without width spreads nothing: its columns get no pixels.
    const double scale = info.GetBlockWidth() > 0 ? width / info.GetBlockWidth() : 0.0;
    KpDoubleArray widths;
    const int columns = info.GetColWidth(widths);
    CStringArray names, alignments;
    m_style.GetColName(names);
    m_style.GetAligMode(alignments);
    // The style may hold fewer titles or alignments than the block has columns. The lists are
    // filled up with empty texts so that the loops can index by column.
    if (names.GetSize() < columns) names.SetSize(columns);
    if (alignments.GetSize() < columns) alignments.SetSize(columns);
    // Titles and alignments typed in the grid reach the style only in OnSave. They are therefore
    // fetched from the old cells before DeleteAllItems, or a resize would lose them. The row test
    // covers a grid that has not been filled yet.
    if (!keep) {
        for (int i = 0; i < columns && i < m_grid.GetColumnCount() && m_grid.GetRowCount() >= 2; ++i) {
            names[i] = m_grid.GetItemText(0, i);
            alignments[i] = m_grid.GetItemText(1, i);
        }
    }
    m_grid.DeleteAllItems();
    m_grid.SetRowCount(2);
    m_grid.SetColumnCount(columns);
    CStringArray fields, aligns;
    // The title choices depend on the table use, so they are read again for this filling, and the
    // technical-parameter entry is added after them.
    KpStMTb::ReadSegsNameForPurpose(fields, m_settingsFile, m_styleClass, m_style.GetTableUse());
    fields.Add(kTecParamTitle);
    aligns.Add("中对齐");
    aligns.Add("左对齐");
    aligns.Add("右对齐");
    for (int i = 0; i < columns; ++i) {
        const double share = std::floor(scale * widths[i]);
        // The share is limited while it is still a double, because converting a double beyond the
        // range of int is undefined. Negative shares become 0.
        int pixels = share > INT_MAX / 2 ? INT_MAX / 2 : share < 0 ? 0 : (int)share;
        // The last column gives up one pixel, so 50 becomes 49. For a width of 0 the result would
        // be -1, and abs turns it into 1.
        if (i == columns - 1) pixels = std::abs(pixels - 1);
        m_grid.SetColumnWidth(i, pixels);
        const UINT format = formatOf(alignments[i]);
        for (int row = 0; row < 2; ++row) {
            // The cell type has to be set first: the cast on the next line relies on the cell
            // being a CGridCellCombo.
            m_grid.SetCellType(row, i, RUNTIME_CLASS(CGridCellCombo));
            auto* cell = static_cast<CGridCellCombo*>(m_grid.GetCell(row, i));
            // A title may also be typed; an alignment is chosen.
            cell->SetStyle(row == 0 ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
            cell->SetOptions(row == 0 ? fields : aligns);
            m_grid.SetItemText(row, i, row == 0 ? names[i] : alignments[i]);
            m_grid.SetItemFormat(row, i, format);
        }
    }
    m_grid.Refresh();
}

// Puts the button under the template frame and the parameter controls at their offsets from it,
// shown or hidden by m_expanded. It then fits the window's height to the lowest visible part.
void KpMTbStyleDlg::ShowParameterArea() {
    CWnd* button = GetDlgItem(IDC_STYLE_EXPAND);
    m_buttonPos.x = m_templateRect.left;
    m_buttonPos.y = m_templateRect.bottom + 3;
    button->MoveWindow(m_buttonPos.x, m_buttonPos.y, m_buttonPos.width, m_buttonPos.height);
    button->SetWindowText(m_expanded ? "<<参数设置" : ">>参数设置");
    // Folded, the button is the lowest part. Unfolded, the lowest control counts: with the button
    // at 300 and 20 high, a control at offset 90 and 22 high moves the bottom from 320 to 412.
    int bottom = m_buttonPos.y + m_buttonPos.height;
    for (const auto& pos : m_parameterPos) {
        CWnd* control = GetDlgItem(pos.id);
        control->MoveWindow(m_buttonPos.x + pos.x, m_buttonPos.y + pos.y, pos.width, pos.height);
        control->ShowWindow(m_expanded ? SW_SHOW : SW_HIDE);
        if (m_expanded) bottom = std::max(bottom, m_buttonPos.y + pos.y + pos.height);
    }
    // Stored before the window is resized, because Windows asks OnGetMinMaxInfo for the least
    // height during SetWindowPos. With the old, larger value still in place, folding could not
    // make the window smaller.
    m_wantedHeight = bottom + 30;
    CRect window;
    GetWindowRect(&window);
    // Moving to the same size sends no size message: the layout settles.
    if (window.Height() != m_wantedHeight)
        SetWindowPos(nullptr, 0, 0, window.Width(), m_wantedHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The base class moves the anchored controls first, then the new places are measured, and only
// then is the template area laid out from them. Passing 0 keeps what is typed in the grid.
void KpMTbStyleDlg::OnSize(UINT nType, int cx, int cy) {
    CAnchorDialog::OnSize(nType, cx, cy);
    // Before m_initialised is set the grid and the measured places are not ready, and a minimised
    // window has no useful places to measure.
    if (!m_initialised || nType == SIZE_MINIMIZED) return;
    TakeAreaRects();
    TakeParameterOffsets();
    LayoutTemplateArea(0);
}

void KpMTbStyleDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CAnchorDialog::OnGetMinMaxInfo(lpMMI);
    // The designed size is the least for the width; the height may shrink
    // to what the folded parameter part asks for.
    if (m_wantedHeight > 0) lpMMI->ptMinTrackSize.y = m_wantedHeight;
}

void KpMTbStyleDlg::OnKind() {
    int use, styleType, direction;
    ReadRadioChoices(use, styleType, direction);
    // A click on the use already shown must not reset the style, since SetDefault below discards
    // what was edited.
    if (m_style.GetTableUse() == use) return;
    m_style.SetDefault(use, styleType, direction);
    CStringArray& names = NamesOfUse(use);
    // A use without saved styles starts from the defaults and the default block. Otherwise the
    // first saved name is loaded, and LoadStyle sets the defaults again from the same buttons
    // before it reads.
    if (names.GetSize() == 0) {
        const KpStMTBInfo info = m_style.GetMTBInfo();
        AnalyseBlock(info.GetBlockNameA4().IsEmpty() ? info.GetBlockName() : info.GetBlockNameA4());
    } else {
        m_styleName = names[0];
        LoadStyle();
    }
    RefreshAll();
}

void KpMTbStyleDlg::OnStyleType() {
    const int id = GetCheckedRadioButton(IDC_STYLE_REGULAR, IDC_STYLE_A4);
    // A click on the button already checked also arrives here. Without the comparison it would
    // replace the chosen block with the default one.
    if (id == 0 || id == m_lastType) return;
    m_lastType = id;
    KeepCurrentBlock();
    const KpStMTBInfo info = m_style.GetMTBInfo();
    // A type is changed by changing the block: the default block for the new type is analysed and
    // its head updates the style. If it can't be read the style keeps its old block, and
    // RefreshAll checks the old button again.
    AnalyseBlock(TheMTbEnv().blockClasses.GetDefBlockName(id == IDC_STYLE_REGULAR ? 1 : 0, m_style.GetTableUse(),
                                                          info.GetDirection()));
    RefreshAll();
}

void KpMTbStyleDlg::OnDirection() {
    const KpStMTBInfo info = m_style.GetMTBInfo();
    // A direction can be chosen for regular tables alone, which are type 1.
    if (info.GetStyleType() != 1) return;
    const int id = GetCheckedRadioButton(IDC_STYLE_DOWNWARD, IDC_STYLE_UPWARD);
    const int direction = id == IDC_STYLE_DOWNWARD ? 1 : 0;
    if (id == 0 || id == m_lastDirection || direction == info.GetDirection()) return;
    m_lastDirection = id;
    KeepCurrentBlock();
    // The type is passed as 1 because the test above let nothing else through. As with the type,
    // the new direction comes with the default block for it.
    AnalyseBlock(TheMTbEnv().blockClasses.GetDefBlockName(1, m_style.GetTableUse(), direction));
    RefreshAll();
}

void KpMTbStyleDlg::OnBlockChange() {
    const int at = m_blockCombo.GetCurSel();
    if (at == CB_ERR) return;
    CString display, block;
    m_blockCombo.GetLBText(at, display);
    KpMTbEnv& env = TheMTbEnv();
    // The list holds display texts, so the choice is turned back into a block name. A text without
    // a block changes nothing, nor does the block already in use.
    if (!env.blockClasses.blockNames.Lookup(display, block)) return;
    if (block == m_style.GetMTBInfo().GetTempletBlockName()) return;
    KeepCurrentBlock();
    int shown = m_blockCombo.FindStringExact(-1, display);
    if (shown == CB_ERR) shown = m_blockCombo.AddString(display);
    m_blockCombo.SetCurSel(shown);
    AnalyseBlock(block);
    RefreshAll();
}

void KpMTbStyleDlg::OnNameChange() {
    const int at = m_nameCombo.GetCurSel();
    if (at == CB_ERR) return;
    CString name;
    // The name is read from the list entry, because the edit part of a combo box still holds the
    // old text when CBN_SELCHANGE arrives.
    m_nameCombo.GetLBText(at, name);
    m_nameCombo.SetWindowText(name);
    m_styleName = name;
    // Loading starts from the defaults, so edits of the previous style that were not saved are
    // gone after this.
    LoadStyle();
    RefreshAll();
}

// Typing renames the style in hand and loads nothing; m_styleName keeps the name last chosen. An
// empty text is passed over, so the style holds its last name until a new one is typed.
void KpMTbStyleDlg::OnNameEdit() {
    CString name;
    m_nameCombo.GetWindowText(name);
    name.Trim();
    if (!name.IsEmpty()) m_style.SetStyleName(name);
}

void KpMTbStyleDlg::Say(const CString& text) { MessageBox(text, kCaption, MB_OK | MB_ICONEXCLAMATION); }

int KpMTbStyleDlg::AskYesNo(const CString& text) {
    return MessageBox(text, kCaption, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The other controls have already written their values into m_style through their handlers. What
// is left to collect here is the name and the two rows of the grid.
void KpMTbStyleDlg::OnSave() {
    CString name;
    m_nameCombo.GetWindowText(name);
    name.Trim();
    if (name.IsEmpty()) {
        Say("样式名称不能为空!");
        return;
    }
    m_style.SetStyleName(name);
    // Ends the editing of an open cell before the cells are read, so that the text being typed is
    // saved too.
    m_grid.EndEditing();
    CStringArray names, alignments;
    for (int i = 0; i < m_grid.GetColumnCount() && m_grid.GetRowCount() >= 2; ++i) {
        names.Add(m_grid.GetItemText(0, i));
        alignments.Add(m_grid.GetItemText(1, i));
    }
    m_style.SetColName(names);
    m_style.SetAligMode(alignments);
    // A new name joins the list on show. A name that differs only in case counts as present, since
    // the search ignores case.
    if (m_nameCombo.FindStringExact(-1, name) == CB_ERR) m_nameCombo.AddString(name);
    m_style.WriteStyleDataToFile(m_styleFile, m_styleClass);
    KpIniFile::WriteKey(m_styleClass, kExpandedKey, m_expanded, m_styleFile);
    // Read back from the file, so that the lists OnKind and RefreshAll use contain the saved name
    // under its use.
    ReadNameLists();
}

void KpMTbStyleDlg::OnDelete() {
    // The name comes from the style and not from the box, so clearing the box does not change
    // which style is meant.
    CString name = m_style.GetStyleName();
    name.Trim();
    if (name.IsEmpty()) {
        Say("没有选定需要删除的样式名称!");
        return;
    }
    int at = m_nameCombo.FindStringExact(-1, name);
    if (at == CB_ERR) {
        Say("当前样式不在列表中!");
        return;
    }
    CString question;
    question.Format("当前正要删除的样式: %s\n\n确实要删除吗?", name.GetString());
    if (!AskYesNo(question)) return;
    // The entry's own spelling is used for the deletion, because the search that found it ignores
    // case.
    CString listed;
    m_nameCombo.GetLBText(at, listed);
    KpStMTb::DeleteStyleDataFromFile(m_styleFile, m_styleClass, listed);
    m_nameCombo.DeleteString(at);
    m_nameCombo.SetWindowText("");
    ReadNameLists();
    // The entry that moves up into the gap is selected next. If the last of three entries (index
    // 2) is deleted, two remain and index 1 is taken. If the only one is deleted, the index
    // becomes -1 and the dialog stays with an empty name.
    if (at >= m_nameCombo.GetCount()) at = m_nameCombo.GetCount() - 1;
    if (at < 0) return;
    CString next;
    m_nameCombo.SetCurSel(at);
    m_nameCombo.GetLBText(at, next);
    m_nameCombo.SetWindowText(next);
    // The name must be set before LoadStyle, which reads the style that m_styleName gives.
    m_styleName = next;
    m_style.SetStyleName(next);
    LoadStyle();
    RefreshAll();
}

// Only the view changes here; the state reaches the file with the next OnSave.
void KpMTbStyleDlg::OnExpand() {
    m_expanded = !m_expanded;
    ShowParameterArea();
}

void KpMTbStyleDlg::OnLanguage() {
    bool chinese = IsDlgButtonChecked(IDC_STYLE_CHINESE) == BST_CHECKED;
    const bool english = IsDlgButtonChecked(IDC_STYLE_ENGLISH) == BST_CHECKED;
    // At least one language has to stay. Clearing the last checked box brings Chinese back, so
    // clearing English alone switches to Chinese.
    if (!chinese && !english) {
        CheckDlgButton(IDC_STYLE_CHINESE, BST_CHECKED);
        chinese = true;
    }
    // Both boxes give 2, Chinese alone 1, English alone 0.
    m_style.SetLanguage(chinese && english ? 2 : chinese ? 1 : 0);
}

// The number of a rows or row-height edit when it is 1 or more and at
// most most; else the edit's message is said and false, and the style
// keeps its old value.
bool KpMTbStyleDlg::PositiveNumberOf(CEdit& edit, double& value, double most) {
    CString text;
    edit.GetWindowText(text);
    if (!finiteNumber(text, value)) {
        Say("请输入数字!");
        return false;
    }
    // The bound is 1 and not 0, so 0.5 is refused as well.
    if (value < 1) {
        Say("请输入正数!");
        return false;
    }
    if (value > most) {
        CString message;
        message.Format("请输入不大于%g的数!", most);
        Say(message);
        return false;
    }
    return true;
}

void KpMTbStyleDlg::OnRowsChange() {
    double value = 0;
    if (!PositiveNumberOf(m_rowsEdit, value, stylelimits::kMostRowsPerPage)) return;
    // A fraction is cut off, so 12.7 gives 12 rows. The test above has kept the value between 1
    // and the limit, so the result is at least 1 and the conversion to int is in range.
    const int rows = (int)std::floor(value);
    m_style.SetMaxRowNo(rows);
    m_style.SetEndRowNo(rows);
}

void KpMTbStyleDlg::OnRowHeightChange() {
    double value = 0;
    if (PositiveNumberOf(m_rowHeightEdit, value, stylelimits::kMostSize)) m_style.SetTxtRowH(value);
}

// The style stores a width while the dialog shows a factor, so a change of either edit sets both
// sizes: height 4 with factor 0.75 gives width 3. Unlike the row edits it reports nothing. An
// unfinished number leaves the style's old sizes in place.
void KpMTbStyleDlg::OnTextSizeChange() {
    CString heightText, factorText;
    m_heightEdit.GetWindowText(heightText);
    m_widthFactorEdit.GetWindowText(factorText);
    double height = 0, factor = 0;
    if (!KpStr::IsDigit(&height, heightText) || !KpStr::IsDigit(&factor, factorText)) return;
    if (!std::isfinite(height) || !std::isfinite(factor) || height <= 0 || factor <= 0) return;
    // The product is tested as well, since an allowed height with a large factor can still give a
    // width above the limit.
    if (height > stylelimits::kMostSize || factor * height > stylelimits::kMostSize) return;
    m_style.SetTxtHeight(height);
    m_style.SetTxtWidth(factor * height);
}

void KpMTbStyleDlg::OnHeightEChange() {
    CString text;
    m_heightEEdit.GetWindowText(text);
    double height = 0;
    if (KpStr::IsDigit(&height, text) && std::isfinite(height) && height > 0 && height <= stylelimits::kMostSize)
        m_style.SetTxtHeightE(height);
}

// CBN_EDITCHANGE arrives after the edit part has changed, so the window text is the new one.
// OnTextStyleChange has to read the list entry instead.
void KpMTbStyleDlg::OnTextStyleEdit() {
    CString text;
    m_textStyleCombo.GetWindowText(text);
    text.Trim();
    if (!text.IsEmpty()) m_style.SetTxtStyle(text);
}

void KpMTbStyleDlg::OnTextStyleChange() {
    const int at = m_textStyleCombo.GetCurSel();
    if (at == CB_ERR) return;
    CString text;
    m_textStyleCombo.GetLBText(at, text);
    text.Trim();
    if (!text.IsEmpty()) m_style.SetTxtStyle(text);
}

void KpMTbStyleDlg::OnFontChange() { ApplyFontChoice(); }

void KpMTbStyleDlg::OnBigFontChange() {
    const int at = m_bigFontCombo.GetCurSel();
    if (at == CB_ERR) return;
    CString text;
    m_bigFontCombo.GetLBText(at, text);
    m_style.SetBigFont(text);
}

// Stores the font together with all that depends on it: the big font, the character set and the
// pitch family. Both OnFontChange and ShowValues use it, so a font picked by hand and one loaded
// with a style end in the same state.
void KpMTbStyleDlg::ApplyFontChoice() {
    CString font;
    m_fontCombo.GetWindowText(font);
    font.Trim();
    // A font the list does not offer changes nothing, and neither does an empty list.
    if (font.IsEmpty() || m_fontCombo.GetCount() == 0 || m_fontCombo.FindString(-1, font) == CB_ERR) return;
    KpMTbEnv& env = TheMTbEnv();
    // A font without the .shx ending is taken as a Windows face, which has no big font: the box is
    // set to "无" and disabled before the selection is stored below.
    if (font.Right(4).CompareNoCase(".shx") != 0) {
        const int none = m_bigFontCombo.FindString(-1, "无");
        if (none != CB_ERR) m_bigFontCombo.SetCurSel(none);
        m_bigFontCombo.EnableWindow(FALSE);
        const int face = findNoCase(env.windowsFaces, font);
        // The three lists are parallel, index by index. Unless their lengths agree, an index found
        // among the faces may not be used in the other two.
        if (face >= 0 && env.windowsCharSets.GetSize() == env.windowsFaces.GetSize() &&
            env.windowsPitchFamilies.GetSize() == env.windowsFaces.GetSize()) {
            env.currentCharSet = env.windowsCharSets[face];
            env.currentPitchFamily = env.windowsPitchFamilies[face];
        }
    } else {
        m_bigFontCombo.EnableWindow(TRUE);
    }
    m_style.SetFont(font);
    const int big = m_bigFontCombo.GetCurSel();
    if (big != CB_ERR) {
        CString bigFont;
        m_bigFontCombo.GetLBText(big, bigFont);
        m_style.SetBigFont(bigFont);
    }
    // These come from the shared environment. For a .shx font, or a face not found in the lists,
    // they are the values that were current before.
    m_style.SetCharSet(env.currentCharSet);
    m_style.SetPitchFamily(env.currentPitchFamily);
}

BOOL KpMTbStyleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The id alone is not enough; the message must also come from the grid's own window before
    // lParam is read as the grid's structure.
    if (hdr && hdr->idFrom == IDC_STYLE_COLUMN_GRID && m_grid.GetSafeHwnd() && hdr->hwndFrom == m_grid.GetSafeHwnd()) {
        const auto* view = reinterpret_cast<const NM_GRIDVIEW*>(lParam);
        const int row = view->iRow, column = view->iColumn;
        // The title is remembered before editing starts, because EditTecParam puts it back when
        // the user cancels the parameter dialog.
        if (hdr->code == GVN_BEGINLABELEDIT && row == 0) {
            m_editedTitle = m_grid.GetItemText(row, column);
        } else if (hdr->code == GVN_ENDLABELEDIT && row == 0) {
            if (m_grid.GetItemText(row, column) == kTecParamTitle) EditTecParam(column);
        } else if (hdr->code == GVN_ENDLABELEDIT && row == 1) {
            // A changed alignment is shown at once in both cells of the column. The style itself
            // gets it in OnSave, or when the grid's texts are stored there with the titles.
            const UINT format = formatOf(m_grid.GetItemText(1, column));
            m_grid.SetItemFormat(0, column, format);
            m_grid.SetItemFormat(1, column, format);
            m_grid.RedrawCell(0, column);
            m_grid.RedrawCell(1, column);
        }
    }
    return CAnchorDialog::OnNotify(wParam, lParam, pResult);
}

void KpMTbStyleDlg::EditTecParam(int column) {
    if (column < 0) return;
    KpStMTCmbParamColumns params;
    m_style.GetTecParam(params);
    // The array may be shorter than the table has columns. It only grows: for column 4 an array of
    // 2 becomes 5, and the entries in between are new.
    if (params.GetSize() <= column) params.SetSize(column + 1);
    KpStMTCmbParamArray templet;
    TheMTbEnv().GetTecParamTemplet(templet);
    KpTecParamDlg dialog(this);
    dialog.SetLists(params[column], templet);
    dialog.SetFieldSource(m_settingsFile, m_styleClass);
    if (dialog.DoModal() == IDOK) {
        // The edited list goes into the local copy and the whole array back into the style. On
        // Cancel the copy is dropped and the style's parameters stay as they were.
        params[column] = dialog.GetList();
        m_style.SetTecParam(params);
        return;
    }
    // The modal dialog has run its own message loop, so the grid window and the cell are checked
    // again before the old title replaces the technical-parameter entry.
    if (::IsWindow(m_grid.GetSafeHwnd()) && m_grid.IsValid(0, column)) {
        m_grid.SetItemText(0, column, m_editedTitle);
        m_grid.RedrawCell(0, column);
    }
}

BOOL KpMTbStyleDlg::PreTranslateMessage(MSG* pMsg) {
    // Enter presses no button and closes nothing.
    if (IsEnterOutsideGrid(pMsg, m_grid)) return TRUE;
    // The tooltip control learns of mouse movement only through the messages relayed to it. The
    // test covers messages that arrive before it is created.
    if (m_tooltip.GetSafeHwnd()) m_tooltip.RelayEvent(pMsg);
    return CAnchorDialog::PreTranslateMessage(pMsg);
}

// Cancel withdraws the pointer but does not undo anything: m_style keeps the edits made so far.
void KpMTbStyleDlg::OnCancel() {
    TheMTbEnv().editedStyle = nullptr;
    CAnchorDialog::OnCancel();
}

void KpMTbStyleDlg::OnDestroy() {
    // However the dialog ends, the grid's tips no longer read its style.
    KpMTbEnv& env = TheMTbEnv();
    if (env.editedStyle == &m_style) env.editedStyle = nullptr;
    // From here on a size message must not touch the controls, so OnSize is switched off again.
    m_initialised = 0;
    // The preview lets go of the drawing before the dialog releases its own hold on it, so that it
    // keeps no pointer to a database that may be gone.
    m_preview.setDwgDb(nullptr);
    m_templateDb.release();
    CAnchorDialog::OnDestroy();
}
