// The batch modification of luminaires; see CBatchLightDlg.h.
#include "CBatchLightDlg.h"

#include "CSelLightCurveDlg.h"
#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "KpAccess.h"
#include "KpScale.h"
#include "KpStr.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/DialogTools.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/sql_text.h"
#include "odre.h"
#include "suite_caption.h"

namespace {

const COLORREF kBackground = RGB(224, 255, 255);

// The order matters twice. The values index kColumns, m_nCol and m_cellTexts, and the two lamp
// groups list the same five properties in the same order, so code can take a group's first field
// and add 1 to 4: kLamp1Name is 6 and its count 10, kLamp2Name is 11 and its count 15.
enum Field {
    kName, kModel, kHeight, kRotation, kTiltX, kTiltY,
    kLamp1Name, kLamp1Model, kLamp1Power, kLamp1Ballast, kLamp1Count,
    kLamp2Name, kLamp2Model, kLamp2Power, kLamp2Ballast, kLamp2Count,
    kFlux, kCurve, kFields
};
// How AllEqual compares a column's texts over the records. The kNone columns, name and model, are
// not compared: FillGrid takes them from the first record.
enum Mode { kText = 0, kWhole = 1, kReal = 2, kNone = 3 };

struct Column {
    const char* header;
    int width;   // 0: the grid's default
    int mode;    // the common-value test
};
// One entry for each Field value, in the same order. A field added to the enum needs its entry at
// the same position here, or the headers and widths after it shift.
const Column kColumns[kFields] = {
    {"灯具名称", 85, kNone},   {"灯具型号", 45, kNone},   {"高度", 45, kReal},      {"Z轴旋转", 45, kReal},
    {"X轴倾角", 45, kReal},    {"Y轴倾角", 45, kReal},    {"第一光源名称", 0, kText}, {"光源类型", 0, kText},
    {"功率", 45, kReal},       {"镇流器功率", 55, kReal}, {"数量", 45, kWhole},     {"第二光源名称", 0, kText},
    {"光源类型", 0, kText},    {"功率", 45, kReal},       {"镇流器功率", 55, kReal}, {"数量", 45, kWhole},
    {"总光通量", 45, kReal},   {"改变配光曲线", 65, kText},
};

// Suggestions only: the angle cells are CBS_DROPDOWN, so another angle can be typed. The counts
// below sit in CBS_DROPDOWNLIST cells and cannot be extended by typing.
const char* const kAngles[] = {"0", "5", "10", "15", "30", "45", "90", "-5", "-10", "-15", "-30", "-45", "-90"};
const char* const kCounts[] = {"1", "2", "3", "4", "5", "0"};

CString Integer(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

// Rounds to whole degrees. FillGrid compares these texts and not the stored doubles, so 14.8 and
// 15.1 both become "15" and count as a common value.
CString Angle(double degrees) {
    CString text;
    text.Format("%.0f", degrees);
    return text;
}

double ArchScale() { return KpScale::GetArchScale(odreGetDatabase()); }

// A property of a record as its cell shows it.
CString CellText(const LuminaireRecord& r, int field, double scale) {
    CString text;
    switch (field) {
    case kName: return r.name;
    case kModel: return r.model;
    // Drawing units times the scale are millimetres, and the cell shows metres: z = 28 at scale
    // 100 gives 28 * 100 * 0.001 = "2.8". ApplyTemplate does the reverse, so the two formulas must
    // change together.
    case kHeight: text.Format("%.1f", r.position.z * scale * 0.001); return text;
    case kRotation: return Angle(r.rotationZ);
    case kTiltX: return Angle(r.tiltX);
    case kTiltY: return Angle(r.tiltY);
    case kLamp1Name: return r.lamp1.lampName;
    case kLamp1Model: return r.lamp1.lampModel;
    case kLamp1Power: return Integer(r.lamp1.power);
    case kLamp1Ballast: return Integer(r.lamp1.ballastPower);
    case kLamp1Count: return Integer(r.lamp1.count);
    case kLamp2Name: return r.lamp2.lampName;
    case kLamp2Model: return r.lamp2.lampModel;
    case kLamp2Power: return Integer(r.lamp2.power);
    case kLamp2Ballast: return Integer(r.lamp2.ballastPower);
    case kLamp2Count: return Integer(r.lamp2.count);
    case kFlux: return Integer(r.flux);
    case kCurve: return r.curveTable;
    default: return "";
    }
}

// The array is emptied first, so a query that finds nothing leaves no choices of an earlier one
// behind.
void Query(KpAccess& db, const CString& sql, CStringArray& values, bool removeSame) {
    values.RemoveAll();
    db.GetSelData(values, sql);
    if (removeSame) KpStr::RemoveSameStr(values, 1);
}

}  // namespace

// The two buttons have ids of their own instead of IDOK and IDCANCEL, so the standard dialog
// commands do not reach OnConfirm or OnDiscard.
BEGIN_MESSAGE_MAP(CBatchLightDlg, CDialog)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_BATCH_OK, OnConfirm)
    ON_BN_CLICKED(IDC_BATCH_CANCEL, OnDiscard)
    ON_NOTIFY(NM_CLICK, IDC_BATCH_GRID, OnGridClick)
    ON_MESSAGE(GVM_COMBOPICKED, OnComboPicked)
END_MESSAGE_MAP()

CBatchLightDlg::CBatchLightDlg(CWnd* parent) : CDialog(IDD, parent) {
    // Maps a field to its grid column, one to one at present. The lamp handlers also step to
    // neighbouring columns with + 1 and - 1, so the fields of a lamp group must stay side by side
    // if the map changes.
    for (int k = 0; k < kFields; ++k) m_nCol[k] = k;
    // ReadGrid assigns by index, which does not grow the array, so it gets its full size here.
    m_cellTexts.SetSize(kFields);
}

// The dialog owns the grid object that CreateGrid makes; deleting a null pointer is harmless if
// the dialog never ran.
CBatchLightDlg::~CBatchLightDlg() { delete m_grid; }

// The dialog edits its own copy in m_lights, and the caller's array is not written here. IDOK
// comes from OnConfirm, IDCANCEL from the cancel button or the close box.
int CBatchLightDlg::RunBatchModify(LuminaireArray& selection) {
    m_lights.Copy(selection);
    return (int)DoModal();
}

// Compares each text with the first one. No texts give false and a single text gives true. Text
// mode ignores case and outer blanks, so "LED" equals " led "; the number modes compare the parsed
// values, so "2.80" equals "2.8".
bool CBatchLightDlg::AllEqual(const CStringArray& texts, int mode) {
    if (texts.GetSize() == 0) return false;
    for (INT_PTR i = 1; i < texts.GetSize(); ++i) {
        const CString& a = texts[0];
        const CString& b = texts[i];
        bool same = true;
        if (mode == kText) {
            CString x = a, y = b;
            x.Trim();
            y.Trim();
            same = x.CompareNoCase(y) == 0;
        } else if (mode == kWhole) {
            same = atoi(a) == atoi(b);
        } else {
            same = atof(a) == atof(b);
        }
        if (!same) return false;
    }
    return true;
}

// The grid must exist before it is filled, and both need the dialog's controls, so they follow the
// base call.
BOOL CBatchLightDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIconA(LuxGlobals().instance, IDI_KPICON)) SetIcon(icon, FALSE);
    const ControlTip tips[] = {{IDC_BATCH_OK, "确定修改"}, {IDC_BATCH_CANCEL, "取消修改"}};
    CreateControlTips(m_toolTip, *this, tips);
    CreateGrid();
    FillGrid();
    return TRUE;
}

BOOL CBatchLightDlg::PreTranslateMessage(MSG* pMsg) {
    // The tooltip control shows a tip only when it sees the mouse messages of the tools, so each
    // message is passed to it before anything else can consume it.
    if (::IsWindow(m_toolTip.GetSafeHwnd())) m_toolTip.RelayEvent(pMsg);
    // The dialog ends through its buttons and its close box only; a key
    // that ends an in-place edit of the grid belongs to the grid.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        const HWND focus = ::GetFocus();
        // An in-place editor is a child window of the grid. IsChild is false for the grid itself,
        // so with the focus on the grid but no cell being edited the key is swallowed.
        if (m_grid && focus && ::IsChild(m_grid->GetSafeHwnd(), focus)) return CDialog::PreTranslateMessage(pMsg);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// The close box arrives here. Nothing is read from the grid, so m_lights keeps the values it was
// given.
void CBatchLightDlg::OnCancel() { EndDialog(IDCANCEL); }

void CBatchLightDlg::CreateGrid() {
    CRect place;
    // The frame control only marks the place. Its client rectangle is converted to dialog
    // coordinates, because the grid is a child of the dialog and not of the frame.
    if (CWnd* frame = GetDlgItem(IDC_BATCH_FRAME)) {
        frame->GetClientRect(&place);
        frame->MapWindowPoints(this, &place);
    }
    m_grid = new CGridCtrl;
    if (!m_grid->Create(place, this, IDC_BATCH_GRID, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP)) return;
    m_grid->SetEditable(TRUE);
    m_grid->SetTextBkColor(kBackground);
    // For columns of width 0 in kColumns: a frame 900 pixels wide gives 900 / 10 - 5 = 85.
    const int defaultWidth = place.Width() / 10 - 5;
    m_grid->SetDefCellWidth(defaultWidth);
    m_grid->SetDefCellHeight(20);
    m_grid->SetColumnCount(kFields);
    // Only the header exists at first. FillGrid adds the data row, and ReadGrid and
    // RecalculateFlux take a row count above 1 as the sign that there is one.
    m_grid->SetRowCount(1);
    m_grid->SetFixedRowCount(1);
    m_grid->SetFixedColumnCount(0);
    m_grid->SetRowHeight(0, 20);
    for (int k = 0; k < kFields; ++k) {
        m_grid->SetItemText(0, m_nCol[k], kColumns[k].header);
        m_grid->SetColumnWidth(m_nCol[k], kColumns[k].width ? kColumns[k].width : defaultWidth);
    }
    // Over the group box, which would draw its frame across the header.
    m_grid->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// A cell that is not a combo, as when FillGrid stopped for lack of a connection, gets no list but
// still gets the text. Only the grid is written; m_template and m_cellTexts follow at the next
// ReadGrid.
void CBatchLightDlg::SetChoices(int column, const CStringArray& choices, bool takeFirst) {
    if (auto* cell = dynamic_cast<CGridCellCombo*>(m_grid->GetCell(1, column))) cell->SetOptions(choices);
    if (takeFirst && choices.GetSize() > 0) m_grid->SetItemText(1, column, choices[0]);
}

// Condenses the whole selection into one row. A cell shows a value when all records agree on it
// and is blank when they differ, and ApplyTemplate leaves a property alone when its cell is blank.
void CBatchLightDlg::FillGrid() {
    if (!m_grid || m_lights.GetSize() == 0) return;
    m_grid->SetRowCount(2);
    m_grid->SetRowHeight(1, 20);
    KpAccess* db = GetDbConnection(KpDataPath());
    // The data row stays blank in this case, so confirming it unedited changes no record.
    if (!db) return;
    const double scale = ArchScale();
    CGridCtrl& grid = *m_grid;

    grid.SetItemText(1, m_nCol[kName], m_lights[0].name);
    grid.SetItemText(1, m_nCol[kModel], m_lights[0].model);
    for (int field : {kName, kModel})
        grid.SetItemState(1, m_nCol[field], grid.GetItemState(1, m_nCol[field]) | GVIS_READONLY);
    for (int field = kHeight; field < kFields; ++field) {
        CStringArray texts;
        for (INT_PTR i = 0; i < m_lights.GetSize(); ++i) texts.Add(CellText(m_lights[i], field, scale));
        // Heights "2.8" and "2.8" show "2.8"; "2.8" and "3.0" show a blank cell.
        grid.SetItemText(1, m_nCol[field], AllEqual(texts, kColumns[field].mode) ? texts[0] : CString());
    }

    CStringArray lampNames, angles, ballasts, counts;
    Query(*db, "SELECT [光源名称] FROM [光源] ORDER BY [光源名称]", lampNames, true);
    for (const char* a : kAngles) angles.Add(a);
    for (const char* c : kCounts) counts.Add(c);
    for (int digit = 0; digit <= 9; ++digit) ballasts.Add(Integer(digit));
    auto combo = [&](int field, const CStringArray& options, DWORD style) {
        const int column = m_nCol[field];
        // The cell must be turned into a combo cell before it is fetched: the static_cast below
        // relies on that type.
        grid.SetCellType(1, column, RUNTIME_CLASS(CGridCellCombo));
        auto* cell = static_cast<CGridCellCombo*>(grid.GetCell(1, column));
        cell->SetOptions(options);
        cell->SetStyle(style);
    };
    for (int field : {kRotation, kTiltX, kTiltY}) combo(field, angles, CBS_DROPDOWN);
    // The model list depends on the lamp name and the power list on both. When the records differ,
    // the name cell is blank and the queries look for a blank name; OnComboPicked refills the
    // lists once a name is picked.
    for (int first : {(int)kLamp1Name, (int)kLamp2Name}) {
        const CString name = grid.GetItemText(1, m_nCol[first]);
        const CString model = grid.GetItemText(1, m_nCol[first + 1]);
        CStringArray models, powers;
        CString sql;
        sql.Format("SELECT [光源型号] FROM [光源] WHERE [光源名称] = '%s'", (LPCSTR)SqlQuoted(name));
        Query(*db, sql, models, true);
        sql.Format("SELECT [功率] FROM [光源] WHERE [光源名称] = '%s'AND [光源型号] = '%s'", (LPCSTR)SqlQuoted(name),
                   (LPCSTR)SqlQuoted(model));
        Query(*db, sql, powers, false);
        combo(first, lampNames, CBS_DROPDOWNLIST);
        combo(first + 1, models, CBS_DROPDOWNLIST);
        combo(first + 2, powers, CBS_DROPDOWNLIST);
        combo(first + 3, ballasts, CBS_DROPDOWN);
        combo(first + 4, counts, CBS_DROPDOWNLIST);
    }
    grid.Invalidate();
}

// Refreshes m_cellTexts and m_template together. The texts are needed beside the template because
// a blank cell and a typed "0" both parse to 0, and only the text tells "leave alone" from "set to
// zero". A false return leaves both as they were.
bool CBatchLightDlg::ReadGrid() {
    if (!m_grid || m_grid->GetRowCount() < 1 || m_grid->GetColumnCount() < kFields) return false;
    const bool hasRow = m_grid->GetRowCount() > 1;
    for (int field = 0; field < kFields; ++field)
        m_cellTexts[field] = hasRow ? m_grid->GetItemText(1, m_nCol[field]) : CString();
    auto text = [&](int field) { return m_cellTexts[field]; };
    LuminaireRecord& t = m_template;
    t.name = text(kName);
    t.model = text(kModel);
    t.position.z = atof(text(kHeight));   // metres until applied
    t.rotationZ = atof(text(kRotation));
    t.tiltX = atof(text(kTiltX));
    t.tiltY = atof(text(kTiltY));
    // The pairs hold pointers, so the loop writes into the template's own lamp1 and lamp2 rather
    // than into copies.
    for (auto [lamp, first] : {std::pair{&t.lamp1, (int)kLamp1Name}, std::pair{&t.lamp2, (int)kLamp2Name}}) {
        lamp->lampName = text(first);
        lamp->lampModel = text(first + 1);
        lamp->power = atoi(text(first + 2));
        lamp->ballastPower = atoi(text(first + 3));
        lamp->count = atoi(text(first + 4));
    }
    t.flux = atoi(text(kFlux));
    t.curveTable = text(kCurve);
    return true;
}

// Copies each property whose cell is not blank to all records. The height is tested before any
// other property is written, so a refused height leaves the first record, and with it the whole
// selection, untouched.
void CBatchLightDlg::ApplyTemplate() {
    const double scale = ArchScale();
    auto given = [&](int field) { return !m_cellTexts[field].IsEmpty(); };
    const LuminaireRecord& t = m_template;
    for (INT_PTR i = 0; i < m_lights.GetSize(); ++i) {
        LuminaireRecord& r = m_lights[i];
        if (given(kHeight)) {
            // Metres back to drawing units: 2.8 at scale 100 gives 2.8 * 1000 / 100 = 28. Text
            // that is no number parses as 0 and is refused by the test below.
            const double z = t.position.z * 1000.0 / scale;
            if (z <= 0.0) {
                // One height for all: the first record stops the loop.
                MessageBox("灯具安装高度有误!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
                return;
            }
            r.position.z = z;
        }
        if (given(kName)) r.name = t.name;
        if (given(kModel)) r.model = t.model;
        if (given(kRotation)) r.rotationZ = t.rotationZ;
        if (given(kTiltX)) r.tiltX = t.tiltX;
        if (given(kTiltY)) r.tiltY = t.tiltY;
        if (given(kLamp1Name)) r.lamp1.lampName = t.lamp1.lampName;
        if (given(kLamp1Model)) r.lamp1.lampModel = t.lamp1.lampModel;
        if (given(kLamp1Power)) r.lamp1.power = t.lamp1.power;
        if (given(kLamp1Count)) r.lamp1.count = t.lamp1.count;
        if (given(kLamp2Name)) r.lamp2.lampName = t.lamp2.lampName;
        if (given(kLamp2Model)) r.lamp2.lampModel = t.lamp2.lampModel;
        if (given(kLamp2Power)) r.lamp2.power = t.lamp2.power;
        if (given(kLamp2Count)) r.lamp2.count = t.lamp2.count;
        if (given(kFlux)) r.flux = t.flux;
        if (given(kCurve)) r.curveTable = t.curveTable;
        if (given(kLamp1Ballast)) r.lamp1.ballastPower = t.lamp1.ballastPower;
        if (given(kLamp2Ballast)) r.lamp2.ballastPower = t.lamp2.ballastPower;
    }
}

// Reads the grid afresh, so cells typed into since the last combo pick are included. The dialog
// ends with IDOK even when the height was refused, with the records unchanged.
void CBatchLightDlg::OnConfirm() {
    if (ReadGrid()) ApplyTemplate();
    EndDialog(IDOK);
}

void CBatchLightDlg::OnDiscard() { EndDialog(IDCANCEL); }

void CBatchLightDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before CreateGrid has run, and on
    // minimizing there is no useful size to follow.
    if (nType == SIZE_MINIMIZED || !m_grid || !::IsWindow(m_grid->GetSafeHwnd())) return;
    if (CWnd* frame = GetDlgItem(IDC_BATCH_FRAME)) {
        CRect place;
        frame->GetClientRect(&place);
        frame->MapWindowPoints(this, &place);
        m_grid->MoveWindow(&place);
    }
}

// The reverse of m_nCol. A column that belongs to no field gives -1, which falls into the default
// case of OnComboPicked.
int CBatchLightDlg::FieldOfColumn(int column) const {
    for (int k = 0; k < kFields; ++k)
        if (m_nCol[k] == column) return k;
    return -1;
}

// Sums luminous flux times count over both lamps: a first lamp of 3200 with count 2 and a second
// with count 0 give 6400. A lamp whose flux text is no number adds 0. The result replaces whatever
// was typed in the flux cell.
void CBatchLightDlg::RecalculateFlux() {
    KpAccess* db = GetDbConnection(KpDataPath());
    if (!db || !m_grid || m_grid->GetRowCount() < 2) return;
    int total = 0;
    for (int first : {(int)kLamp1Name, (int)kLamp2Name}) {
        // Read from the grid and not from m_template, because SetChoices may have changed model
        // and power in the grid since the last ReadGrid.
        const CString name = m_grid->GetItemText(1, m_nCol[first]);
        const CString model = m_grid->GetItemText(1, m_nCol[first + 1]);
        const int power = atoi(m_grid->GetItemText(1, m_nCol[first + 2]));
        const int count = atoi(m_grid->GetItemText(1, m_nCol[first + 4]));
        CString sql;
        sql.Format("SELECT [光通量] FROM [光源] WHERE [光源名称] = '%s' AND [光源型号] = '%s' AND [功率] = %d",
                   (LPCSTR)SqlQuoted(name), (LPCSTR)SqlQuoted(model), power);
        total += atoi(FirstValue(*db, sql)) * count;
    }
    // The cell, the template and the cell text are set together so that the three stay in step.
    m_grid->SetItemText(1, m_nCol[kFlux], Integer(total));
    m_template.flux = total;
    m_cellTexts[kFlux] = Integer(total);
    m_grid->Invalidate();
}

LRESULT CBatchLightDlg::OnComboPicked(WPARAM, LPARAM lParam) {
    // The message packs the row into the low word and the column into the high word. The casts to
    // short keep a negative value negative, so the test below can reject it.
    const int row = (short)LOWORD(lParam), column = (short)HIWORD(lParam);
    if (row < 1 || column < 0 || !m_grid) return 0;
    ReadGrid();
    KpAccess* db = GetDbConnection(KpDataPath());
    const int field = FieldOfColumn(column);
    // A model decides the powers offered, and the first power is taken so that the flux can be
    // looked up at once. The name is read from the column to the left and the powers go to the
    // column to the right. Without matching powers the old list and value stay.
    auto modelPicked = [&](int modelColumn) {
        if (db) {
            CStringArray powers;
            CString sql;
            sql.Format("SELECT [功率] FROM [光源] WHERE [光源名称] = '%s' AND [光源型号] = '%s'",
                       (LPCSTR)SqlQuoted(m_grid->GetItemText(1, modelColumn - 1)),
                       (LPCSTR)SqlQuoted(m_grid->GetItemText(1, modelColumn)));
            Query(*db, sql, powers, true);
            if (powers.GetSize() > 0) SetChoices(modelColumn + 1, powers, true);
        }
        RecalculateFlux();
    };
    switch (field) {
    case kLamp1Name:
    case kLamp2Name:
        if (db) {
            CStringArray models;
            CString sql;
            sql.Format("SELECT [光源型号] FROM [光源] WHERE [光源名称] = '%s'",
                       (LPCSTR)SqlQuoted(m_grid->GetItemText(1, column)));
            Query(*db, sql, models, true);
            if (models.GetSize() > 0) SetChoices(column + 1, models, true);
        }
        // Runs after the new model is in the grid, since it reads the model from there. One picked
        // name thus carries on to model, power and total flux.
        modelPicked(column + 1);
        break;
    case kLamp1Model:
    case kLamp2Model: modelPicked(column); break;
    case kLamp1Power:
    case kLamp2Power:
    case kLamp1Count:
    case kLamp2Count: RecalculateFlux(); break;
    // Angles and ballast powers do not enter the flux, so a pick there needs no more than the
    // ReadGrid above.
    default: break;
    }
    return 0;
}

void CBatchLightDlg::OnGridClick(NMHDR* pNMHDR, LRESULT* pResult) {
    if (pResult) *pResult = 0;
    const NM_GRIDVIEW* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    // Only a click on the curve cell of the data row opens the chooser; the header row is row 0.
    if (item->iRow < 1 || item->iColumn != m_nCol[kCurve]) return;
    // Brings the template up to date so that the chooser starts from the curve shown in the cell,
    // which is blank when the records have different curves.
    ReadGrid();
    CResourceOverride resources;
    CSelLightCurveDlg chooser(nullptr);
    chooser.m_sMessage = "你正在:\n改变配光曲线";
    chooser.m_sCurveTable = m_template.curveTable;
    if (chooser.DoModal() != IDOK) return;
    m_template.curveTable = chooser.m_sCurveTable;
    // OnConfirm reads the grid again, so the cell is what carries the chosen curve to the records;
    // a cancelled chooser leaves it as it was.
    m_grid->SetItemText(1, m_nCol[kCurve], chooser.m_sCurveTable);
    m_cellTexts[kCurve] = chooser.m_sCurveTable;
    m_grid->Invalidate();
}
