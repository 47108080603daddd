// The find and replace dialog; see FindReplaceDlg.h.
#include "scribe/dialogs/FindReplaceDlg.h"

#include "DbEntity.h"
#include "GeExtents3d.h"
#include "KpGeo.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpIniFileBatch.h"
#include "dialogs/scribe_resource.h"
#include "odre.h"
#include "scribe/dialogs/DialogServices.h"
#include "scribe/drawing/LayerLocks.h"
#include "scribe/drawing/ObjectAccess.h"
#include "scribe/module/TextModule.h"
#include "scribe/settings/DialogSettings.h"
#include "scribe/text/FindReplace.h"
#include "sds.h"

namespace {

// Finds text in drawing entities, lists the hits and replaces the found text in the selected rows
// or in the whole list. A search fills m_results and gives each hit the number of its list row;
// replacing, selecting and zooming go between hit and row by that number. The texts and option
// boxes reach the members through UpdateData, and searching and replacing work from the members.
// The settings section is named by the window caption, so settings are read once the window exists
// and written before it is destroyed, after which the object deletes itself.
const char kHelpTopic[] = "书写汉字/文字书写编辑.html#专业词汇库";

// The tests run left to right, so a null document manager or a missing current document ends the
// check before the next call is made. Handlers that reach into the drawing return at once when
// this is false.
bool DrawingIsOpen() {
    OdApDocManager* documents = odreGetDocManager();
    return documents && documents->curDocument() && odreGetDatabase();
}

const char* KindLabel(int kind) { return kind == kFoundInAttribute ? "块属性" : "文字"; }

// Draws temporary vectors, not entities, so nothing is added to the drawing and a redraw wipes
// them. The index wraps with % 4: the last edge runs from corner 3 back to corner 0.
void DrawRectangle(const OdGePoint3d& low, const OdGePoint3d& high) {
    const sds_point corners[4] = {{low.x, low.y, 0.0}, {low.x, high.y, 0.0}, {high.x, high.y, 0.0}, {high.x, low.y, 0.0}};
    for (int i = 0; i < 4; ++i) sds_grdraw(corners[i], corners[(i + 1) % 4], 7, 0);
}

}  // namespace

BEGIN_MESSAGE_MAP(FindReplaceDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_HELPINFO()
    ON_BN_CLICKED(IDC_FIND_ALL, OnFindAll)
    ON_BN_CLICKED(IDC_FIND_IN_WINDOW, OnFindInWindow)
    ON_BN_CLICKED(IDC_REPLACE_IN_WINDOW, OnReplaceInWindow)
    ON_BN_CLICKED(IDC_REPLACE_ALL_IN_DRAWING, OnReplaceAllInDrawing)
    ON_BN_CLICKED(IDC_REPLACE_SELECTED, OnReplaceSelected)
    ON_BN_CLICKED(IDC_REPLACE_ALL, OnReplaceAll)
    ON_BN_CLICKED(IDC_SHOW_RESULTS, OnShowResults)
    ON_NOTIFY(NM_DBLCLK, IDC_FIND_RESULTS, OnResultDblClk)
    ON_EN_CHANGE(IDC_FIND_TEXT, OnFindTextChange)
    ON_MESSAGE(WM_SCRIBE_PING, OnPing)
END_MESSAGE_MAP()

FindReplaceDlg::FindReplaceDlg(CWnd* parent) : CDialog(IDD_FIND_REPLACE, parent) {}

void FindReplaceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The first exchange, run by CDialog::OnInitDialog, attaches the two control members; neither
    // can be used before that.
    DDX_Control(pDX, IDC_FIND_RESULTS, m_resultList);
    DDX_Control(pDX, IDC_SHOW_RESULTS, m_showResults);
    DDX_Check(pDX, IDC_MATCH_CASE, m_matchCase);
    DDX_Check(pDX, IDC_MATCH_WORD, m_matchWord);
    DDX_Check(pDX, IDC_SEARCH_ATTRIBUTES, m_searchAttributes);
    DDX_Check(pDX, IDC_SEARCH_TEXTS, m_searchTexts);
    DDX_Text(pDX, IDC_FIND_TEXT, m_findText);
    DDX_Text(pDX, IDC_REPLACE_TEXT, m_replacement);
}

// The caption doubles as the section name, so the window must exist when this is called, and a
// changed caption leads to another section.
CString FindReplaceDlg::SettingsSection() const {
    CString caption;
    GetWindowText(caption);
    return caption;
}

BOOL FindReplaceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (HICON icon = ::LoadIcon(AfxFindResourceHandle("KPICON", RT_GROUP_ICON), "KPICON"))
        SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    // The position comes back before LoadSettings, because OnShowResults, called from there, keeps
    // the window's place and width and sets the height itself.
    KpIniFile::LoadWindowPos(this, SettingsSection(), DialogSettingsFile());
    LoadSettings();
    m_resultList.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_resultList.InsertColumn(0, "位置", LVCFMT_LEFT);
    m_resultList.InsertColumn(1, "内容", LVCFMT_LEFT);
    CRect client;
    m_resultList.GetClientRect(&client);
    m_resultList.SetColumnWidth(0, (int)(client.Width() * 0.3));
    m_resultList.SetColumnWidth(1, (int)(client.Width() * 0.7));
    return TRUE;
}

void FindReplaceDlg::LoadSettings() {
    const CString section = SettingsSection();
    // SetCheck sends no BN_CLICKED, so OnShowResults is called by hand to fold or unfold the
    // window to match the restored tick.
    m_showResults.SetCheck(ReadDialogInt(section, "DisplayResult", 0) ? BST_CHECKED : BST_UNCHECKED);
    OnShowResults();
    // Each member first takes what its control shows; that value is then the fallback for a key
    // the settings file lacks.
    UpdateData(TRUE);
    m_findText = ReadDialogString(section, "sFind", m_findText);
    m_replacement = ReadDialogString(section, "sReplace", m_replacement);
    m_matchCase = ReadDialogInt(section, "bMatchCase", m_matchCase);
    m_matchWord = ReadDialogInt(section, "bMatchWord", m_matchWord);
    m_searchAttributes = ReadDialogInt(section, "bSelBlock", m_searchAttributes);
    m_searchTexts = ReadDialogInt(section, "bSerText", m_searchTexts);
    UpdateData(FALSE);
}

void FindReplaceDlg::SaveSettings() {
    const CString section = SettingsSection();
    KpIniFileBatch batch(DialogSettingsFile());
    KpIniFile::SaveWindowPos(this, section, DialogSettingsFile());
    UpdateData(TRUE);
    UpdateData(FALSE);
    WriteDialogInt(section, "DisplayResult", m_showResults.GetCheck() == BST_CHECKED);
    WriteDialogString(section, "sFind", m_findText);
    WriteDialogString(section, "sReplace", m_replacement);
    WriteDialogInt(section, "bMatchCase", m_matchCase);
    WriteDialogInt(section, "bMatchWord", m_matchWord);
    WriteDialogInt(section, "bSelBlock", m_searchAttributes);
    WriteDialogInt(section, "bSerText", m_searchTexts);
    batch.Commit();
}

BOOL FindReplaceDlg::DestroyWindow() {
    // Saving comes before the base call, while the caption and the controls can still be read.
    if (::IsWindow(GetSafeHwnd())) SaveSettings();
    if (TextModule().globals.findDialog == this) TextModule().globals.findDialog = nullptr;
    return CDialog::DestroyWindow();
}

// Runs after the last window message, so the object must have been made with new and no member may
// be touched afterwards.
void FindReplaceDlg::PostNcDestroy() { delete this; }

// Destroys the window directly: the default close would arrive as a cancel, and CDialog's cancel
// ends a modal loop but merely hides a modeless dialog.
void FindReplaceDlg::OnClose() { DestroyWindow(); }

// Return and Escape do nothing anywhere in the dialog.
BOOL FindReplaceDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && (message->wParam == VK_RETURN || message->wParam == VK_ESCAPE)) return TRUE;
    return CDialog::PreTranslateMessage(message);
}

BOOL FindReplaceDlg::OnHelpInfo(HELPINFO*) {
    OpenHelpTopic(nullptr, kHelpTopic);
    return TRUE;
}

LRESULT FindReplaceDlg::OnPing(WPARAM, LPARAM) { return 1; }

FindOptions FindReplaceDlg::Options() const {
    FindOptions options;
    options.matchCase = m_matchCase;
    options.wholeWord = m_matchWord;
    options.searchAttributes = m_searchAttributes;
    options.searchTexts = m_searchTexts;
    return options;
}

// Replaces the hits of the last search, also with an empty list when ids is empty. The :: picks
// the free function, which this method's own name would otherwise hide.
void FindReplaceDlg::SearchEntities(const OdDbObjectIdArray& ids, const CString& find) {
    m_results = ::SearchEntities(ids, find, Options());
    FillResultList();
}

void FindReplaceDlg::FillResultList() {
    m_resultList.DeleteAllItems();
    for (size_t i = 0; i < m_results.size(); ++i) {
        FindResult& result = m_results[i];
        // The row kept in the hit is what selection, double click and replacement go by later. It
        // stays right as long as rows are neither moved nor removed without a new fill.
        result.row = (int)i;
        m_resultList.InsertItem(result.row, KindLabel(result.kind));
        m_resultList.SetItemText(result.row, 1, result.text);
    }
}

// The free function returns one new text for each hit passed in, in the same order, and the hit's
// row tells where it goes. With hits of rows 2 and 5 passed, rows[1] is written to list row 5, not
// to row 1.
void FindReplaceDlg::ReplaceInResults(const std::vector<FindResult>& results, const CString& find,
                                      const CString& replacement) {
    const std::vector<CString> rows = ::ReplaceInResults(results, find, replacement, Options());
    for (size_t i = 0; i < rows.size(); ++i) m_resultList.SetItemText(results[i].row, 1, rows[i]);
}

void FindReplaceDlg::OnShowResults() {
    UpdateData(TRUE);
    UpdateData(FALSE);
    CRect window;
    GetWindowRect(&window);
    const bool shown = m_showResults.GetCheck() == BST_CHECKED;
    // SWP_NOMOVE makes the call ignore left and top, and the width goes back in unchanged, so just
    // the height switches between the two constants.
    SetWindowPos(nullptr, window.left, window.top, window.Width(), shown ? kUnfoldedHeight : kFoldedHeight,
                 SWP_NOZORDER | SWP_NOMOVE);
    m_showResults.SetWindowText(shown ? "隐藏查找结果" : "显示查找结果");
}

void FindReplaceDlg::OnFindTextChange() {
    UpdateData(TRUE);
    UpdateData(FALSE);
    // The whole-word box can be used only while IsWordText accepts the text being typed.
    GetDlgItem(IDC_MATCH_WORD)->EnableWindow(IsWordText(m_findText));
}

void FindReplaceDlg::OnFindAll() {
    if (!DrawingIsOpen()) return;
    UpdateData(TRUE);
    OdDbObjectIdArray ids;
    KpGlb::SelectObjects(ids, "\n请选择", nullptr, nullptr, nullptr, 1);
    OdDbObjectIdArray unlocked;
    // Holds the layers unlocked for the search, so that RelockLayers can lock the same ones again;
    // an early return between the two calls would leave them open.
    UnlockEntityLayers(unlocked, ids);
    SearchEntities(ids, m_findText);
    RelockLayers(unlocked);
    if (ids.isEmpty()) sds_printf("\n图中没有实体！");
}

void FindReplaceDlg::StartWindowSelection(int mode) {
    UpdateData(TRUE);
    UpdateData(FALSE);
    // The mode is stored before the command starts, since both window buttons start the same
    // command: 0 stands for finding, 1 for finding and replacing. The blank at the end of the
    // command name acts as Enter.
    m_selectionMode = mode;
    if (!DrawingIsOpen()) return;
    StartSubCommand("QMX_HZ_FIND_SEL ");
}

void FindReplaceDlg::OnFindInWindow() { StartWindowSelection(0); }
void FindReplaceDlg::OnReplaceInWindow() { StartWindowSelection(1); }

// The search refreshes both the members and m_results, so the replacement works on the new hits
// and not on those of an earlier search.
void FindReplaceDlg::OnReplaceAllInDrawing() {
    if (!DrawingIsOpen()) return;
    OnFindAll();
    OnReplaceAll();
}

void FindReplaceDlg::OnReplaceAll() {
    if (!DrawingIsOpen()) return;
    ReplaceInResults(m_results, m_findText, m_replacement);
    FocusHostWindow();
}

void FindReplaceDlg::OnReplaceSelected() {
    if (!DrawingIsOpen()) return;
    // The chosen hits are copies that keep their original row numbers, which lets ReplaceInResults
    // update the right cells from a shorter vector.
    std::vector<FindResult> chosen;
    for (const FindResult& result : m_results)
        if (m_resultList.GetItemState(result.row, LVIS_SELECTED) & LVIS_SELECTED) chosen.push_back(result);
    ReplaceInResults(chosen, m_findText, m_replacement);
    FocusHostWindow();
}

void FindReplaceDlg::OnResultDblClk(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    if (!DrawingIsOpen()) return;
    // The mark is -1 when no row has been marked; no hit has that row, so the loop ends without a
    // zoom.
    const int mark = m_resultList.GetSelectionMark();
    for (const FindResult& hit : m_results) {
        if (hit.row != mark) continue;
        // The list can outlive its entities: one erased since the search fails this test and is
        // passed over.
        if (IsLiveId(hit.entity)) ZoomToEntity(hit.entity, 1.0);
        return;
    }
}

void FindReplaceDlg::ZoomToEntity(OdDbObjectId id, double margin) {
    OdDbEntityPtr entity = OpenForRead<OdDbEntity>(id);
    if (entity.isNull()) return;
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) != eOk) return;
    // The extents are copied out by now, so the entity is let go before any command is cancelled
    // or sent.
    entity.release();
    const double height = extents.maxPoint().y - extents.minPoint().y;
    const double width = extents.maxPoint().x - extents.minPoint().x;
    // A flat entity (a horizontal line) is pushed apart by its width, so
    // that the view still has a height.
    const double push = 7.5 * (height > 0.0 ? height : width);
    // Each corner moves outward at 45 degrees, and both become UCS points because typed
    // coordinates are read in the UCS. For a height of 2 the push is 15, about 10.6 along each
    // axis, so with the UCS equal to the WCS the window is about 23.2 high before the margin.
    const OdGePoint3d low = KpGeo::Wcs2Ucs(KpGeo::Polar(extents.minPoint(), M_PI / 4, -push), false);
    const OdGePoint3d high = KpGeo::Wcs2Ucs(KpGeo::Polar(extents.maxPoint(), M_PI / 4, push), false);
    FocusHostWindow();
    // The running command is cancelled before the zoom is typed: a cancel
    // typed after it would end the zoom itself.
    KpGlb::CancelLastZwCadCommand();
    CString zoom;
    // The underscore asks for the English command name and the dot for the built-in command; each
    // blank acts as Enter. The margin keeps the window open even for a single point, whose push is
    // 0: a margin of 1 gives a window 2 by 2.
    zoom.Format("_.zoom W %f,%f %f,%f ", low.x - margin, low.y - margin, high.x + margin, high.y + margin);
    KpGlb::SendCommandToZwCad(zoom, 1);
    DrawRectangle(low, high);
}
